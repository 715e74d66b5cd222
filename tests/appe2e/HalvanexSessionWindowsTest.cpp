#include "HalvanexFixture.h"

#include <HalvaneView.h>
#include <MainFrame.h>
#include <SessionLink.h>

#include <FontPage.h>
#include <PropertySheet.h>
#include <FrameIds.h>

#include "ModalSteps.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Session windows the demo host opens, activates and closes with host
// commands, in the running client offscreen.
class HalvanexSessionWindows : public HalvanexSession
{
protected:
    // The key of the host's window number in the primary session.
    qintptr Key(int number) { return qintptr(app->mainWindow()) + number; }
    // The document of the session window with that title, other than the
    // primary one.
    CHalvaneDoc* OtherDocument(const QString& title)
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* frame = qobject_cast<CMainFrame*>(widget); frame && frame->windowTitle() == title)
                if (auto* view = frame->findChild<CHalvaneView*>())
                    return view->GetDocument();
        return nullptr;
    }
    bool WaitForWindowScreen(int number, const QByteArray& text)
    {
        return QTest::qWaitFor(
            [&] {
                CSessionWindow* window = app->windows().GetSessionWindow(Key(number));
                return window && ScreenText(window->document()).contains(text);
            },
            15000);
    }
};

// The host waits, so that the session stays while the test looks.
const QByteArray KeepOpen = "expect \"END\"\n";

// The window command's argument: number(3), title(40), map name.
QByteArray WindowArgument(const QByteArray& number, const QByteArray& title)
{
    return number + title.leftJustified(40, ' ');
}

TEST_F(HalvanexSessionWindows, HostOpensAWindowThatTakesTheSessionAndRefusesItsNumberTwice)
{
    const QByteArray open = "send \"\\xeb\\x95" + WindowArgument("007", "Ward window") + "\\x95\\xeb\"\n";
    Open(open + "expect \"\\r\\r\"\n" + open + "expect \"\\r\\r\"\n" + KeepOpen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 15000)) << app->windows().GetWindowCount();
    EXPECT_EQ(boxes, QStringList{"Duplicate window ID."});
    EXPECT_EQ(app->windows().GetWindowCount(), 2);
    CSessionWindow* ward = app->windows().GetSessionWindow(Key(7));
    ASSERT_TRUE(ward);
    EXPECT_EQ(ward->frame().windowTitle(), QStringLiteral("Ward window"));
    EXPECT_TRUE(ward->frame().IsSecondaryWindow());
    EXPECT_TRUE(ward->frame().isVisible());
    EXPECT_TRUE(ward->link().connection());
    EXPECT_FALSE(app->mainWindow()->link().connection());
    // Both commands were acknowledged with the (empty) map name.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host->recorded().endsWith("\r\r\r\r"); }, 5000));
}

// The line drops while a window the host opened has the session: the
// window goes, and the primary window takes the drop and tells the user.
TEST_F(HalvanexSessionWindows, ADropWhileAWindowHasTheSessionIsReportedInThePrimaryWindow)
{
    Open("send \"\\xeb\\x95" + WindowArgument("007", "Ward window") + "\\x95\\xeb\"\nexpect \"\\r\\r\"\n"
         "pause 300\ndrop\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 15000)) << app->windows().GetWindowCount();
    EXPECT_EQ(boxes, QStringList{"The connection has dropped."});
    EXPECT_EQ(app->windows().GetWindowCount(), 1);
    EXPECT_FALSE(app->windows().GetSessionWindow(Key(7)));
    EXPECT_FALSE(app->mainWindow()->link().connection());
    EXPECT_TRUE(app->mainWindow()->frame().isEnabled());
}

TEST_F(HalvanexSessionWindows, BorderlessWindowWithAPositionMovesThePrimaryFrame)
{
    const QByteArray argument = WindowArgument("004", "Popup") + "|P0101R0051";
    Open("send \"\\xeb\\xb3" + argument + "\\xb3\\xeb\"\nexpect \"\\r\\r\"\nsend \"PLACED\"\n" + KeepOpen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->windows().GetSessionWindow(Key(4)); }, 15000)) << Screen().constData();
    CMainFrame& popup = app->windows().GetSessionWindow(Key(4))->frame();
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(popup.parentWidget(), &frame());
    EXPECT_EQ(frame().pos(), QPoint(100, 50));
}

TEST_F(HalvanexSessionWindows, FrameOptionsOpenATerminalWindowAndCloseItAgain)
{
    Open("send \"\\xeb\\xedA00224080Chart\\xed\\xeb\"\n"
         "send \"IN CHART\"\n"
         "expect \"x\"\n"
         "send \"\\xeb\\xb8D002\\xb8\\xeb\"\n"
         "expect \"framecmd=D002\"\n"
         "send \"BACK HOME\"\n" + KeepOpen);
    ASSERT_TRUE(WaitForWindowScreen(2, "IN CHART")) << Screen().constData();
    CSessionWindow* chart = app->windows().GetSessionWindow(Key(2));
    EXPECT_EQ(chart->frame().windowTitle(), QStringLiteral("Chart"));
    EXPECT_EQ(chart->document().screen.screenCols, 80);
    EXPECT_EQ(app->windows().GetWindowCount(), 2);

    chart->document().Send("x");
    ASSERT_TRUE(WaitForScreen("BACK HOME")) << Screen().constData();
    EXPECT_EQ(app->windows().GetWindowCount(), 1);
    EXPECT_FALSE(app->windows().GetSessionWindow(Key(2)));
    EXPECT_TRUE(app->mainWindow()->link().connection());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(HalvanexSessionWindows, ActiveWindowReconnectingLeavesTheSessionWithItsOwner)
{
    DemoHost otherHost("send \"ON THE OTHER HOST\"\n" + KeepOpen,
                       {QStringLiteral("--no-greeting"), QStringLiteral("--no-login")});
    ASSERT_TRUE(otherHost.started());
    // The chart window takes the session, then goes to the other host;
    // what follows shows in the primary window again.
    Open("send \"\\xeb\\xedA00624080Chart\\xed\\xeb\"\n"
         "send \"\\xeb\\xedC006127.0.0.2." + QByteArray::number(otherHost.port()) + "\\xed\\xeb\"\n"
         "send \"BACK ON THE FIRST\"\n" + KeepOpen);
    ASSERT_TRUE(WaitForScreen("BACK ON THE FIRST")) << Screen().constData();
    CHalvaneDoc* chart = OtherDocument("Chart");
    ASSERT_TRUE(chart);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ScreenText(*chart).contains("ON THE OTHER HOST"); }, 15000));
    EXPECT_FALSE(ScreenText(*chart).contains("BACK ON THE FIRST"));
    EXPECT_EQ(app->windows().GetWindowCount(), 2);
    EXPECT_TRUE(app->mainWindow()->link().connection());
    EXPECT_TRUE(app->mainWindow()->frame().isEnabled());
}

TEST_F(HalvanexSessionWindows, WindowReconnectsToAnotherHostOnAConnectionOfItsOwn)
{
    // A reconnected window connects plainly: no greeting, no login.
    DemoHost otherHost("send \"ON THE OTHER HOST\"\n" + KeepOpen,
                       {QStringLiteral("--no-greeting"), QStringLiteral("--no-login")});
    ASSERT_TRUE(otherHost.started());
    Open("send \"\\xeb\\xedI00524080Other\\xed\\xeb\"\n"
         "send \"\\xeb\\xedC005127.0.0.2." + QByteArray::number(otherHost.port()) + "\\xed\\xeb\"\n"
         "send \"FIRST HOST\"\n" + KeepOpen);
    ASSERT_TRUE(WaitForScreen("FIRST HOST")) << Screen().constData();
    EXPECT_FALSE(app->windows().GetSessionWindow(Key(5)));
    ASSERT_EQ(app->windows().GetWindowCount(), 2);
    CHalvaneDoc* other = OtherDocument("Other");
    ASSERT_TRUE(other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ScreenText(*other).contains("ON THE OTHER HOST"); }, 15000))
        << otherHost.errors().constData();
    EXPECT_FALSE(Screen().contains("ON THE OTHER HOST"));
    // The window is its own owner under its connection, and active.
    ASSERT_TRUE(other->connection());
    CSessionWindow* window = app->windows().GetSessionWindow(app->windows().OwnerKeyOf(*other));
    ASSERT_TRUE(window);
    EXPECT_EQ(&window->document(), other);
    EXPECT_TRUE(window->frame().isEnabled());
    EXPECT_TRUE(app->mainWindow()->link().connection());
}

// The ink in the first cells of a screen row in the view's picture, the
// cells found in a grid of that cell size: its width, 0 when there is none.
int InkWidth(CHalvaneView& view, int row, int cells, QSize cell)
{
    const QImage shot = view.grab().toImage();
    const int left = view.cellGeometry().gridOffset();
    const QRgb blank = shot.pixel(left + 1, 0);
    int first = -1, last = -1;
    for (int y = row * cell.height(); y < (row + 1) * cell.height() && y < shot.height(); ++y)
        for (int x = left; x < left + cells * cell.width() && x < shot.width(); ++x)
            if (shot.pixel(x, y) != blank) {
                first = first < 0 ? x : std::min(first, x);
                last = std::max(last, x);
            }
    return first < 0 ? 0 : last - first + 1;
}

// A terminal font chosen in the primary window's Font page: the window the
// host has open paints in it at once, and so does one it opens afterwards.
TEST_F(HalvanexSessionWindows, WindowsOfTheHostPaintInTheFontChosenInThePrimaryWindow)
{
    // Two 24 by 80 windows, each with ten capitals on row 6.
    Open("send \"\\xeb\\xedA00724080Ward\\xed\\xeb\"\n"
         "send \"\\e=& WWWWWWWWWW\"\n"
         "expect \"NEXT\"\n"
         "send \"\\xeb\\xedA00824080Chart\\xed\\xeb\"\n"
         "send \"\\e=& WWWWWWWWWW\"\n" + KeepOpen);
    ASSERT_TRUE(WaitForWindowScreen(7, "WWWWWWWWWW")) << Screen().constData();
    CSessionWindow* ward = app->windows().GetSessionWindow(Key(7));
    const QSize before(view().cellGeometry().cellWidth, view().cellGeometry().cellHeight);
    ASSERT_EQ(ward->view().cellGeometry().cellWidth, before.width());
    const QSize chosen(14, 22);
    ASSERT_NE(chosen, before);

    // View > Font in the primary window: 14 by 22, proportional fonts on.
    QAction* font = frame().FindCommand(FrameId::ViewFont);
    ASSERT_TRUE(font);
    ASSERT_TRUE(RunModalSteps(
        [&](QWidget& sheet) {
            sheet.findChild<QSpinBox*>(QString::number(CFontPage::IdWidth))->setValue(chosen.width());
            sheet.findChild<QSpinBox*>(QString::number(CFontPage::IdHeight))->setValue(chosen.height());
            sheet.findChild<QCheckBox*>(QString::number(CFontPage::IdUsePropFont))->setChecked(true);
            sheet.findChild<QPushButton*>(QString::number(CPropertySheet::IdOk))->click();
            return true;
        },
        [&] { font->trigger(); }));
    ASSERT_EQ(QSize(view().cellGeometry().cellWidth, view().cellGeometry().cellHeight), chosen);

    struct Case
    {
        const char* window;
        int number;
    };
    for (const Case& c : {Case{"open while the font changed", 7}, Case{"opened afterwards", 8}}) {
        SCOPED_TRACE(c.window);
        if (c.number == 8) {
            ward->document().Send("NEXT");
            ASSERT_TRUE(WaitForWindowScreen(8, "WWWWWWWWWW"));
        }
        CHalvaneView& other = app->windows().GetSessionWindow(Key(c.number))->view();
        QTest::qWait(100);
        EXPECT_EQ(other.cellGeometry().gridSize(), QSize(80 * chosen.width(), 24 * chosen.height()));
        // The capitals fill most of their ten cells of the new width, on
        // the row where the new height puts them.
        const int ink = InkWidth(other, 6, 10, chosen);
        EXPECT_GT(ink, 9 * chosen.width());
        EXPECT_LE(ink, 10 * chosen.width());
        EXPECT_TRUE(other.fonts().usePropFont());
    }
}

} // namespace
