/*
 * Checks the terminal view as the session window really shows it: painting after the window was
 * hidden, scrolling when it is too small, and settings that reach the view from the ini file and
 * the start-in folder. Painting is judged by counting colours in a grabbed picture, so no test
 * depends on exact glyphs.
 */
#include "HalvanexFixture.h"

#include <HalvaneView.h>
#include <MainFrame.h>

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

namespace {

// The terminal view inside the real session window.
class HalvanexView : public HalvanexSession
{
protected:
    // How many colours the cells show: one for blank cells, more with text.
    int Colours(int left, int row, int right)
    {
        const QImage shot = view().grab().toImage();
        // The cell rectangle covers one row, from column left up to right. QRect's right() and
        // bottom() are the last pixels inside, hence <= in the loops.
        const QRect r = view().cellGeometry().CellRectToPixels({left, row, right, row + 1});
        QSet<QRgb> colours;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                colours.insert(shot.pixel(x, y));
        return int(colours.size());
    }

};

TEST_F(HalvanexView, OutputWrittenWhileTheWindowWasHiddenShowsWhenItReturns)
{
    // The pause leaves time to see the blank row and hide the window before the text comes. The
    // escape sequence addresses row 7, column 1, where Colours() looks.
    Open("pause 1500\nsend \"\\e=& LATE TEXT\"\n");
    QTest::qWait(200);
    EXPECT_EQ(Colours(1, 7, 12), 1);
    frame().hide();
    ASSERT_TRUE(WaitForScreen("LATE TEXT")) << Screen().constData();
    QTest::qWait(200);
    frame().show();
    QTest::qWait(200);
    EXPECT_GT(Colours(1, 7, 12), 1);
}

TEST_F(HalvanexView, WindowSmallerThanTheGridScrolls)
{
    Open("");
    auto* scroller = qobject_cast<QScrollArea*>(frame().centralWidget());
    ASSERT_NE(scroller, nullptr);
    frame().resize(view().cellGeometry().gridSize() / 2);
    QTest::qWait(200);
    EXPECT_GT(scroller->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0);
    // The view keeps the full grid size; only the visible part shrinks.
    EXPECT_EQ(view().size(), view().cellGeometry().gridSize());
}

TEST_F(HalvanexView, OptionsAndSearchPathReachTheView)
{
    StartInIni().writeInt("Options Section", "UsePropFont", 1);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(startIn.filePath(QStringLiteral("ward.png"))));
    Open("send \"\\xeeward.png\\xee\"\n");
    EXPECT_TRUE(view().fonts().usePropFont());
    // The background picture is found on the multimedia search path (".\"
    // is the start-in folder).
    ASSERT_TRUE(QTest::qWaitFor([&] { return view().screenPictures().hasBackgroundPicture(); }, 5000));
}

} // namespace
