// halvanex against the demo host's local-editor scenario: private byte 0xDA
// opens the local screen editor on WKMAP in the current folder, the user
// types and moves a block, and "Save and Quit" writes the screen file that
// the terminal replays.
#include "AnsweringDialogs.h"
#include "DemoHost.h"
#include "HalvanexFixture.h"
#include "ScreenText.h"

#include <CommOptsDlg.h>
#include <HalvaneApp.h>
#include <HalvaneView.h>
#include <MainFrame.h>
#include <IniFile.h>
#include <MessageBox.h>
#include <SessionWindow.h>
#include <TemporaryViews.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Searches the whole widget tree below frame and gives null when no bar has the name; the test
// relies on that null to show that the editor's bar is gone after the save, not merely hidden.
QToolBar* FindToolBar(QWidget* frame, const char* id)
{
    for (QToolBar* bar : frame->findChildren<QToolBar*>())
        if (bar->objectName() == QLatin1String(id))
            return bar;
    return nullptr;
}

QAction* FindAction(QToolBar* bar, const char* id)
{
    for (QAction* a : bar->actions())
        if (a->objectName() == QLatin1String(id))
            return a;
    return nullptr;
}

// The characters of one row of a document's screen.
QByteArray Row(const CHalvaneDoc& doc, int row)
{
    // Each cell gives exactly one byte, with a space for an empty (zero) cell, so an index into
    // the result is a column: mid(30) starts at column 30.
    QByteArray text;
    for (int col = 0; col < doc.screen.screenCols; ++col)
        text += char(doc.screen.charAt(col, row) ? doc.screen.charAt(col, row) : ' ');
    return text;
}

TEST(HalvanexLocalEditor, OpensFromTheHostEditsAndSavesTheScreenFile)
{
    QStringList boxes;
    MessageBox::setResponder([&](const MessageBox::Request& r) {
        boxes.append(r.text);
        return int(MessageBox::IdOk);
    });
    QTemporaryDir startIn;
    const QString folder = QDir::currentPath();
    // The process works inside the temporary folder, so the editor finds and overwrites the copy
    // of WKMAP there, not the test data.
    QDir::setCurrent(startIn.path());
    ASSERT_TRUE(QFile::copy(QStringLiteral(BP_TEST_DATA "/localedit/WKMAP"), startIn.filePath("WKMAP")));
    ASSERT_TRUE(WriteDemoProfile(startIn.filePath(QStringLiteral("halvane.ini")), true, false));
    DemoHost host(ReadFile(QStringLiteral(BP_TEST_DATA "/../../tools/demohost/scripts/local-editor.txt")),
                  {QStringLiteral("--user"), QStringLiteral("demo"), QStringLiteral("--password"),
                   QStringLiteral("demo")});
    ASSERT_TRUE(host.started());
    // The port is known only once the host has started, and has to be in the environment before
    // InitInstance opens the session.
    qputenv("BRINDLEPAX_RLOGINPORT", QByteArray::number(host.port()));
    AnsweringDialogs dialogs;
    auto app = std::make_unique<CHalvaneApp>(&dialogs);
    ASSERT_TRUE(app->InitInstance({QStringLiteral("-x"), QStringLiteral("Demo")}, startIn.path()));
    CSessionWindow& window = *app->mainWindow();
    CTemporaryViews& views = window.temporaryViews();

    // qWaitFor keeps the event loop running, so the host's bytes are handled while the test waits;
    // type 1 is the open editor and 0, awaited after the save, the plain session.
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.TempViewType() == 1; }, 20000))
        << ScreenText(window.document()).constData();
    QMainWindow* frame = &window.frame();
    QWidget* editor = frame->centralWidget();
    ASSERT_EQ(editor->objectName(), QStringLiteral("localEditView"));
    auto* editorView = qobject_cast<CHalvaneView*>(editor);
    ASSERT_NE(editorView, nullptr);
    // The editor works on a document of its own, apart from window.document(), so the checks below
    // can look at both. This reference is used only until the save closes the editor.
    const CHalvaneDoc& edited = *editorView->GetDocument();
    // The screen file came in: its text, hot spot and zone.
    EXPECT_TRUE(Row(edited, 0).startsWith("    WARD 4B CENSUS")) << Row(edited, 0).constData();
    ASSERT_EQ(edited.hotSpots.GetCount(), 1);
    EXPECT_EQ(edited.hotSpots.At(0).command, "HELP\r");
    EXPECT_EQ(edited.screen.getTextSize(8, 8), 2);
    // The terminal's screen stays as the host left it.
    EXPECT_TRUE(ScreenText(window.document()).contains("Ward screen before the editor"));

    QToolBar* main = FindToolBar(frame, "173");
    QToolBar* tools = FindToolBar(frame, "179");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(tools, nullptr);
    ASSERT_TRUE(main->isVisible());

    // Typing at a clicked cell.
    editor->setFocus();
    // Aims at the middle of a cell, half a cell in from its top left corner, so that rounding at
    // an edge can't pick a neighbour.
    const auto centre = [&](int col, int row) {
        return editorView->cellGeometry().CellToPixel(col, row)
            + QPoint(editorView->cellGeometry().cellWidth / 2, editorView->cellGeometry().cellHeight / 2);
    };
    QTest::mouseClick(editor, Qt::LeftButton, {}, centre(30, 12));
    QTest::keyClicks(editor, "Edited on the PC");
    EXPECT_TRUE(Row(edited, 12).mid(30).startsWith("Edited on the PC")) << Row(edited, 12).constData();

    // A horizontal line drawn with the line tool.
    QAction* horizontal = FindAction(tools, "32842");
    ASSERT_NE(horizontal, nullptr);
    horizontal->trigger();
    QTest::mousePress(editor, Qt::LeftButton, {}, centre(30, 14));
    // The drag needs a move with the left button held: a move event names no button of its own, so
    // the left one goes into the set of held buttons. sendEvent delivers it at once, before the
    // release.
    QMouseEvent move(QEvent::MouseMove, centre(45, 14), editor->mapToGlobal(centre(45, 14)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(editor, &move);
    QTest::mouseRelease(editor, Qt::LeftButton, {}, centre(45, 14));
    // Column 37 lies between the ends 30 and 45, so the drag has to fill the cells on its way, not
    // just its ends.
    EXPECT_EQ(edited.screen.charAt(37, 14), 196);
    // The editor draws the line, where a session screen leaves box cells blank.
    const QImage lineCell =
        editor->grab(QRect(editorView->cellGeometry().CellToPixel(37, 14), QSize(editorView->cellGeometry().cellWidth, editorView->cellGeometry().cellHeight)))
            .toImage();
    bool lineShown = false;
    for (int y = 0; y < lineCell.height() && !lineShown; ++y)
        for (int x = 0; x < lineCell.width() && !lineShown; ++x)
            lineShown = lineCell.pixel(x, y) != lineCell.pixel(0, 0);
    EXPECT_TRUE(lineShown);

    QAction* save = FindAction(main, "32823");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->toolTip(), QStringLiteral("Save and Quit"));
    save->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.TempViewType() == 0; }, 5000));
    EXPECT_EQ(frame->centralWidget(), window.view().parentWidget()->parentWidget());
    EXPECT_EQ(FindToolBar(frame, "173"), nullptr);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // The saved file replays through the terminal to the edited screen.
    const QByteArray saved = ReadFile(startIn.filePath("WKMAP"));
    ASSERT_GT(saved.size(), 100);
    EXPECT_EQ(saved.left(4), "Y  Y");
    // The replay starts after the first 100 bytes and feeds the rest in as if the host had sent
    // it. The old host text has to vanish, which shows that the saved data replaces the screen
    // instead of adding to it.
    window.document().ProcessHostData(saved.mid(100));
    EXPECT_TRUE(ScreenText(window.document()).contains("WARD 4B CENSUS"));
    EXPECT_TRUE(ScreenText(window.document()).contains("Edited on the PC"));
    EXPECT_FALSE(ScreenText(window.document()).contains("Ward screen before the editor"));
    int helpSpots = 0;
    for (int i = 0; i < window.document().hotSpots.GetCount(); ++i)
        helpSpots += window.document().hotSpots.At(i).command == "HELP\r";
    EXPECT_EQ(helpSpots, 1);

    // The program ends while the dialogs, the responder and the temporary folder still exist. The
    // responder refers to the local boxes, so it is cleared before they go.
    app.reset();
    QDir::setCurrent(folder);
    MessageBox::setResponder(nullptr);
}

} // namespace
