/*
 * Drives a CMainFrame with a fake view and a real document, and checks its bars, panes, menu
 * commands, stored options and window sizes. MakeFrame puts the parts together in the order the
 * frame needs; the tests then change the document, the view's fields or the window and look at the
 * pane texts, the settings file or the view's record of font recalculations. Changes to plain
 * fields send no signal, so those tests call UpdatePanes or let the event loop run. Window changes
 * need processEvents before they can be checked.
 */
#include "FakeTerminalView.h"

#include "FrameIds.h"
#include "MainFrame.h"

#include <HalvaneDoc.h>
#include <IniFile.h>
#include <MessageBox.h>
#include <Monitors.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QEventLoop>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QByteArray windowState = "Window State 80";
const QByteArray optionsSection = "Options Section";

class MainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Message boxes are answered with OK at once and their text is kept, so a failing frame
        // cannot block the test run and the tests can compare what was reported.
        MessageBox::setResponder([this](const MessageBox::Request& request) {
            messages.append(request.text);
            return int(MessageBox::IdOk);
        });
    }
    // The responder captures this fixture, so it must not outlive the test.
    void TearDown() override { MessageBox::setResponder(nullptr); }

    // The secondary flag is set before OnCreate because it decides whether bars and menu are made.
    // The view becomes the central widget and is deleted with the frame, so the view member is
    // valid only while the latest frame lives. OnCreate is checked with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    std::unique_ptr<CMainFrame> MakeFrame(int station = 0, bool secondary = false,
                                          bool timeClockRun = false)
    {
        auto frame = std::make_unique<CMainFrame>(ini, station, timeClockRun);
        frame->SetSecondaryWindow(secondary);
        EXPECT_TRUE(frame->OnCreate());
        view = new FakeTerminalView(doc);
        frame->SetTerminalView(view, view);
        frame->SetDocument(&doc);
        return frame;
    }

    QString PaneText(const CMainFrame& frame, int id) const
    {
        const QLabel* pane = frame.Pane(id);
        // The placeholder tells a missing pane from one whose text is empty.
        return pane ? pane->text() : QStringLiteral("<no pane>");
    }

    // The event goes to the view, where the keyboard focus would be, so these tests also show that
    // the frame learns of keys meant for its view. It is delivered before the call returns.
    void SendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = {})
    {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(view, &event);
    }

    QTemporaryDir dir;
    IniFile ini{dir.filePath("halvane.ini")};
    CHalvaneDoc doc;
    FakeTerminalView* view = nullptr;
    QStringList messages;
};

TEST_F(MainFrameTest, PrimaryWindowHasItsBarsAndPanes)
{
    auto frame = MakeFrame();
    EXPECT_TRUE(messages.isEmpty());
    for (int id : {FrameId::ReBar, FrameId::ChartCartToolBar, FrameId::EditToolBar,
                   FrameId::ResourceToolBar})
        EXPECT_NE(frame->findChild<QToolBar*>(QString::number(id)), nullptr) << id;
    for (int id : {FrameId::TopStatusBar, FrameId::BottomStatusBar})
        EXPECT_NE(frame->findChild<QStatusBar*>(QString::number(id)), nullptr) << id;
    // QMainWindow::statusBar() creates an empty bar when none is set, so the name is compared and
    // not just the pointer.
    EXPECT_EQ(frame->statusBar()->objectName(), QString::number(FrameId::BottomStatusBar));
    for (int id : FrameId::TopPanes)
        EXPECT_NE(frame->findChild<QLabel*>(QString::number(id)), nullptr) << id;
    for (int i = 0; i < FrameId::LabelPaneCount; ++i)
        EXPECT_NE(frame->findChild<QLabel*>(QString::number(FrameId::FirstLabelPane + i)),
                  nullptr);
    // The local screen editor's toolbars stay hidden until it shows them.
    EXPECT_TRUE(frame->findChild<QToolBar*>(QString::number(FrameId::EditToolBar))->isHidden());
    EXPECT_EQ(frame->toolBarArea(frame->findChild<QToolBar*>(QString::number(FrameId::EditToolBar))),
              Qt::LeftToolBarArea);
    EXPECT_EQ(frame->toolBarArea(
                  frame->findChild<QToolBar*>(QString::number(FrameId::ResourceToolBar))),
              Qt::RightToolBarArea);
    EXPECT_EQ(frame->centralWidget(), view);
    EXPECT_EQ(view->objectName(), QString::number(FrameId::FirstPane));

    for (int id : {FrameId::FileOpen, FrameId::RecentSite, FrameId::AppExit, FrameId::ScreenSize,
                   FrameId::CycleFullScreen, FrameId::VoiceTraining}) {
        const QAction* action = frame->FindCommand(id);
        ASSERT_NE(action, nullptr) << id;
        // The action carries its command id as data, which lets one handler serve several
        // commands.
        EXPECT_EQ(action->data().toInt(), id);
    }
}

TEST_F(MainFrameTest, SecondaryWindowIsBare)
{
    auto frame = MakeFrame(0, true);
    EXPECT_TRUE(frame->IsSecondaryWindow());
    // menuWidget() is asked because menuBar() would create a menu bar where there is none.
    EXPECT_EQ(frame->menuWidget(), nullptr);
    EXPECT_TRUE(frame->findChildren<QToolBar*>().isEmpty());
    EXPECT_TRUE(frame->findChildren<QStatusBar*>().isEmpty());
    // A secondary window uses mode 0, while a primary one on the same station and settings starts
    // in mode 1.
    EXPECT_EQ(frame->GetMaxWindowMode(), 0);
}

// A frame that refuses to make one chosen bar and records those made before it, to reach error
// paths that real toolbars would hardly ever take.
class FailingFrame : public CMainFrame
{
public:
    FailingFrame(IniFile& ini, Bar failing) : CMainFrame(ini, 0, false), m_failing(failing) {}
    QList<Bar> made;

protected:
    bool CreateBar(Bar which) override
    {
        if (which == m_failing)
            return false;
        made.append(which);
        return CMainFrame::CreateBar(which);
    }

private:
    Bar m_failing;
};

// The cases stand in the order of creation, so the index is also the number of bars made before
// the failure: for the top status bar, index 3, these are the chart-cart, edit and resource
// toolbars.
TEST_F(MainFrameTest, BarFailureIsReportedAndStopsCreation)
{
    using Bar = CMainFrame::Bar;
    const std::pair<Bar, const char*> cases[] = {
        {Bar::ChartCart, "Failed to create chart cart toolbar"},
        {Bar::Edit, "Failed to create edit toolbar"},
        {Bar::Resource, "Failed to create resource toolbar"},
        {Bar::TopStatus, "Failed to create top status bar"},
        {Bar::BottomStatus, "Failed to create bottom status bar"},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        messages.clear();
        FailingFrame frame(ini, cases[i].first);
        EXPECT_FALSE(frame.OnCreate());
        // Comparing the whole list also proves that the failure is reported once, with no
        // follow-up message.
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(cases[i].second)});
        EXPECT_EQ(frame.made.size(), i) << "bars after the failing one are not made";
    }
}

TEST_F(MainFrameTest, TopPanesFollowTheDocument)
{
    auto frame = MakeFrame();
    EXPECT_EQ(PaneText(*frame, FrameId::ModePane), "FDX");
    EXPECT_EQ(PaneText(*frame, FrameId::CapsPane), " ");
    EXPECT_EQ(PaneText(*frame, FrameId::MessagePane), " ");
    EXPECT_EQ(PaneText(*frame, FrameId::TouchPane), " ");
    EXPECT_EQ(PaneText(*frame, FrameId::SecurePane), "");

    doc.terminal().SetLocalMode(true);
    EXPECT_EQ(PaneText(*frame, FrameId::ModePane), "BLK");
    doc.terminal().SetLocalMode(false);
    EXPECT_EQ(PaneText(*frame, FrameId::ModePane), "FDX");

    // The literal is split after \x1b because F is a hex digit and would otherwise become part of
    // the escape. ESC F sets the message up to the carriage return.
    doc.ProcessHostData("\x1b" "FRESULTS PENDING\r");
    EXPECT_EQ(PaneText(*frame, FrameId::MessagePane), "RESULTS PENDING");
    // An empty message shows as a single space, unlike the secure pane, which becomes truly empty.
    doc.ProcessHostData("\x1b" "F\r");
    EXPECT_EQ(PaneText(*frame, FrameId::MessagePane), " ");

    // secure is a plain field of the fake view, so nothing tells the frame about the change and
    // UpdatePanes has to be called.
    view->secure = true;
    frame->UpdatePanes();
    EXPECT_EQ(PaneText(*frame, FrameId::SecurePane), "SECURE");
    view->secure = false;
    frame->UpdatePanes();
    EXPECT_EQ(PaneText(*frame, FrameId::SecurePane), "");
}

TEST_F(MainFrameTest, CursorPaneShowsRowAndColumn)
{
    auto frame = MakeFrame();
    // With the 25th line shown, grid row 1 is the host's row 1.
    doc.screen.statusLineMode = 1;
    // The arguments are column and row, both counted from 0, while the pane shows the row first.
    // Column 4 shows as 5; row 9 stays 9 here because the status line takes up grid row 0.
    doc.terminal().SetCursorPos(4, 9);
    EXPECT_EQ(PaneText(*frame, FrameId::CursorPane), " 9  5");
    doc.screen.statusLineMode = 0;
    // Without the status line both numbers are raised by one: row 23 becomes 24 and column 79
    // becomes 80.
    doc.terminal().SetCursorPos(79, 23);
    EXPECT_EQ(PaneText(*frame, FrameId::CursorPane), "24 80");

    // A cursor moved without any signal shows once the event loop is idle.
    doc.screen.cursorRow = 2;
    doc.screen.cursorCol = 0;
    // A short run of the event loop gives the frame the idle moment in which it refreshes its
    // panes; plain test code never reaches one.
    QEventLoop idle;
    QTimer::singleShot(20, &idle, &QEventLoop::quit);
    idle.exec();
    EXPECT_EQ(PaneText(*frame, FrameId::CursorPane), " 3  1");
}

// The pane has room for one word, and LOCK wins over CAPS. Caps Lock is still remembered
// meanwhile, so CAPS returns by itself once the keyboard is unlocked.
TEST_F(MainFrameTest, CapsPaneShowsLockBeforeCaps)
{
    auto frame = MakeFrame();
    SendKey(QEvent::KeyPress, Qt::Key_CapsLock);
    EXPECT_EQ(PaneText(*frame, FrameId::CapsPane), "CAPS");
    view->locked = true;
    // The fake view does not work out the lock from the host's data; locked is set by hand above,
    // and the control byte only makes the frame read it again.
    doc.ProcessHostData("\x0f"); // SI: the host locks the keyboard
    EXPECT_EQ(PaneText(*frame, FrameId::CapsPane), "LOCK");
    view->locked = false;
    doc.ProcessHostData("\x0e");
    EXPECT_EQ(PaneText(*frame, FrameId::CapsPane), "CAPS");
    SendKey(QEvent::KeyPress, Qt::Key_CapsLock);
    EXPECT_EQ(PaneText(*frame, FrameId::CapsPane), " ");
}

TEST_F(MainFrameTest, TouchTextBlinksOnTheTimer)
{
    auto frame = MakeFrame();
    EXPECT_FALSE(frame->IsBlinkTimerActive());
    // The timer runs while there is a touch text, even one that does not blink. The tests call
    // OnTimer themselves, so the phases do not depend on real time.
    doc.OnPause();
    EXPECT_EQ(PaneText(*frame, FrameId::TouchPane), "PAUSE");
    EXPECT_TRUE(frame->IsBlinkTimerActive());

    // Not blinking: the text stays.
    frame->OnTimer();
    EXPECT_EQ(PaneText(*frame, FrameId::TouchPane), "PAUSE");
    doc.OnResume();

    // ESC A12 turns blinking on. A is a hex digit too, hence the split literal.
    doc.ProcessHostData("\x1b" "A12");
    ASSERT_TRUE(doc.terminal().touchBlink);
    doc.OnPause();
    // The text is shown when it is set, so the first tick hides it.
    const char* phases[] = {" ", "PAUSE", " ", "PAUSE"};
    for (const char* expected : phases) {
        frame->OnTimer();
        EXPECT_EQ(PaneText(*frame, FrameId::TouchPane), expected);
        frame->UpdatePanes(); // an idle update keeps the phase
        EXPECT_EQ(PaneText(*frame, FrameId::TouchPane), expected);
    }
    // Four ticks ended with the text shown; this fifth one hides it, so that the PAUSE expected at
    // the end proves that a new text resets the phase.
    frame->OnTimer();
    doc.OnResume();
    EXPECT_EQ(PaneText(*frame, FrameId::TouchPane), " ");
    EXPECT_FALSE(frame->IsBlinkTimerActive());

    // A new text starts with the text shown.
    doc.OnPause();
    EXPECT_EQ(PaneText(*frame, FrameId::TouchPane), "PAUSE");
}

TEST_F(MainFrameTest, LabelPanesFollowColumnsAndShift)
{
    auto frame = MakeFrame();
    frame->show();
    frame->resize(1024, 700);
    auto visibleLabels = [&frame] {
        int n = 0;
        // isVisibleTo asks whether the pane would show if the frame did, so the count does not
        // depend on the window being on screen.
        for (int i = 0; i < FrameId::LabelPaneCount; ++i)
            n += frame->Pane(FrameId::FirstLabelPane + i)->isVisibleTo(frame.get());
        return n;
    };
    EXPECT_EQ(visibleLabels(), 10);
    // The frame's actual width is used because the window may not get the size asked for. At 1024
    // pixels each of the 10 panes is (1024 - 70) / 10 = 95 wide.
    EXPECT_EQ(frame->Pane(FrameId::FirstLabelPane)->width(), (frame->width() - 70) / 10);

    doc.ProcessHostData("\x1b`;"); // 132 columns
    ASSERT_EQ(doc.screen.screenCols, 132);
    EXPECT_EQ(visibleLabels(), 16);
    EXPECT_EQ(frame->Pane(FrameId::FirstLabelPane + 15)->width(), (frame->width() - 112) / 16);
    doc.ProcessHostData("\x1b`:");
    EXPECT_EQ(visibleLabels(), 10);

    doc.terminal().fkeyLabels[0] = "HELP";
    // The shifted labels follow the 16 plain ones, so index 16 is the shifted label of the first
    // key. Writing the array directly sends no signal, hence UpdatePanes.
    doc.terminal().fkeyLabels[16] = "SHIFT HELP";
    frame->UpdatePanes();
    EXPECT_EQ(PaneText(*frame, FrameId::FirstLabelPane), "HELP");
    EXPECT_EQ(PaneText(*frame, FrameId::FirstLabelPane + 1), " ");
    // No UpdatePanes here: the Shift key itself has to switch the labels. The release below still
    // carries the Shift modifier, as a real one does.
    SendKey(QEvent::KeyPress, Qt::Key_Shift);
    EXPECT_EQ(PaneText(*frame, FrameId::FirstLabelPane), "SHIFT HELP");
    SendKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(PaneText(*frame, FrameId::FirstLabelPane), "HELP");
}

TEST_F(MainFrameTest, NarrowWindowKeepsLabelPanesAt25Pixels)
{
    auto frame = MakeFrame();
    doc.ProcessHostData("\x1b`;");
    frame->show();
    frame->resize(200, 400);
    // Below 16 * 25 + 112 = 512 pixels the computed width would fall under 25. The check makes
    // sure that the platform really made the window that narrow; at 200 pixels the formula alone
    // would give 5.
    ASSERT_LT(frame->width(), 16 * 25 + 112);
    for (int i = 0; i < FrameId::LabelPaneCount; ++i)
        EXPECT_EQ(frame->Pane(FrameId::FirstLabelPane + i)->width(), 25) << i;
}

TEST_F(MainFrameTest, PlacementIsWrittenAndReadBack)
{
    {
        auto frame = MakeFrame();
        EXPECT_FALSE(frame->IsPlacementSaved());
        EXPECT_EQ(frame->GetInitialShowCommand(), CMainFrame::Show);
        frame->ActivateFrame(CMainFrame::Show);
        frame->setGeometry(QRect(50, 60, 700, 500));
        // Lets the move and resize reach the frame before it is destroyed at the end of the block;
        // the settings are read after that.
        QApplication::processEvents();
    }
    EXPECT_EQ(ini.readInt(windowState, "WPSaved", 0), 1);
    EXPECT_EQ(ini.readInt(windowState, "Show Cmd", 0), 1);
    EXPECT_EQ(ini.readInt(windowState, "Rect X1", 0), 50);
    EXPECT_EQ(ini.readInt(windowState, "Rect Y1", 0), 60);
    // The right edge is stored as left plus width, 50 + 700, and the bottom as 60 + 500.
    EXPECT_EQ(ini.readInt(windowState, "Rect X2", 0), 750);
    EXPECT_EQ(ini.readInt(windowState, "Rect Y2", 0), 560);

    {
        auto frame = MakeFrame();
        EXPECT_TRUE(frame->IsPlacementSaved());
        EXPECT_EQ(frame->geometry(), QRect(50, 60, 700, 500));
        EXPECT_EQ(frame->GetInitialShowCommand(), CMainFrame::Show);
        frame->ActivateFrame(CMainFrame::ShowMaximize);
        QApplication::processEvents();
        EXPECT_TRUE(frame->isMaximized());
    }
    EXPECT_EQ(ini.readInt(windowState, "Show Cmd", 0), 3);
    // The restored rectangle is kept while the window is maximised.
    EXPECT_EQ(ini.readInt(windowState, "Rect X1", 0), 50);
    EXPECT_EQ(ini.readInt(windowState, "Rect X2", 0), 750);

    // A third frame on the same file finds the stored command 3 and asks to be maximised.
    auto frame = MakeFrame();
    EXPECT_EQ(frame->GetInitialShowCommand(), CMainFrame::ShowMaximize);
}

// Geometry set while the window is still being built is not the user's choice, so a frame that was
// never shown must leave the section unwritten.
TEST_F(MainFrameTest, PlacementIsNotTakenBeforeTheFirstShow)
{
    {
        auto frame = MakeFrame();
        frame->setGeometry(QRect(10, 10, 600, 400));
        QApplication::processEvents();
    }
    EXPECT_FALSE(ini.hasSection(windowState));
}

// Moves and maximises the window as a user would, since a secondary window shares the settings
// file with the primary one and would overwrite its placement and mode.
TEST_F(MainFrameTest, SecondaryWindowNeverWritesPlacement)
{
    {
        auto frame = MakeFrame(0, true);
        frame->show();
        frame->setGeometry(QRect(40, 40, 500, 300));
        frame->showMaximized();
        QApplication::processEvents();
    }
    EXPECT_FALSE(ini.hasSection(windowState));
    EXPECT_FALSE(ini.hasKey(optionsSection, "MaxWindow"));
}

TEST_F(MainFrameTest, MaxWindowOption)
{
    struct
    {
        int station;
        const char* stored; // nullptr: no key
        int mode;
    } cases[] = {
        {0, nullptr, 1}, {0, "0", 0}, {0, "2", 2}, {0, "7", 1},
        {1, "0", 2},     {3, nullptr, 2}, {5, "0", 0},
    };
    for (const auto& c : cases) {
        // Removes what the previous case stored, so that nullptr really means no key.
        ini.deleteKey(optionsSection, "MaxWindow");
        if (c.stored)
            ini.writeString(optionsSection, "MaxWindow", c.stored);
        CMainFrame frame(ini, c.station, false);
        EXPECT_EQ(frame.GetMaxWindowMode(), c.mode) << c.station << " " << (c.stored ? c.stored : "-");
    }

    ini.deleteKey(optionsSection, "MaxWindow");
    {
        CMainFrame frame(ini, 0, false);
        frame.SetScreenMode(2);
    }
    EXPECT_EQ(ini.readInt(optionsSection, "MaxWindow", -1), 2);
    ini.writeInt(optionsSection, "MaxWindow", 0);
    {
        // The chart cart runs in its forced mode 2, but creating and destroying it must leave the
        // stored 0 alone.
        CMainFrame chartCart(ini, 1, false);
    }
    EXPECT_EQ(ini.readInt(optionsSection, "MaxWindow", -1), 0);
}

// Each temporary frame reads the option anew, so the value written in between is seen by the
// second one.
TEST_F(MainFrameTest, PhyWebOption)
{
    EXPECT_FALSE(CMainFrame(ini, 0, false).IsPhyWebEnabled());
    ini.writeInt(optionsSection, "PhyWeb", 1);
    EXPECT_TRUE(CMainFrame(ini, 0, false).IsPhyWebEnabled());
}

// The time clock item appears on station 5 unless the time clock flag is set; stations 0 and 3
// lack it even without the flag. The voice training item exists after creation but is gone once
// the frame has been activated.
TEST_F(MainFrameTest, ToolsMenuItems)
{
    struct
    {
        int station;
        bool timeClockRun;
        bool timeClockItem;
    } cases[] = {{5, false, true}, {5, true, false}, {0, false, false}, {3, false, false}};
    for (const auto& c : cases) {
        auto frame = MakeFrame(c.station, false, c.timeClockRun);
        EXPECT_EQ(frame->FindCommand(FrameId::TimeClockStatus) != nullptr, c.timeClockItem)
            << c.station << " " << c.timeClockRun;
        EXPECT_NE(frame->FindCommand(FrameId::VoiceTraining), nullptr);
        frame->ActivateFrame(CMainFrame::Show);
        EXPECT_EQ(frame->FindCommand(FrameId::VoiceTraining), nullptr);
    }
}

TEST_F(MainFrameTest, ANewStationFunction)
{
    struct
    {
        int from;
        int to;
        int mode;
        bool timeClockItem;
    } cases[] = {{5, 0, 0, false}, {5, 3, 2, false}, {1, 6, 0, false}, {0, 1, 2, false}};
    for (const auto& c : cases) {
        // Stored anew in each round, because the frame of the round before may have written its
        // own mode.
        ini.writeInt(optionsSection, "MaxWindow", 0);
        auto frame = MakeFrame(c.from);
        frame->SetStationFunction(c.to);
        EXPECT_EQ(frame->GetMaxWindowMode(), c.mode) << c.from << " to " << c.to;
        EXPECT_EQ(frame->FindCommand(FrameId::TimeClockStatus) != nullptr, c.timeClockItem)
            << c.from << " to " << c.to;
    }
    // A chart cart keeps the mode saved before it became one.
    ini.writeInt(optionsSection, "MaxWindow", 0);
    {
        auto frame = MakeFrame(0);
        frame->SetStationFunction(1);
    }
    EXPECT_EQ(ini.readInt(optionsSection, "MaxWindow", -1), 0);
}

// The mode runs 1, 2, 0, 1, with one recalculation per step. GetMaxWindowMode is the mode used
// when maximised; GetScreenMode is the one in effect, which stays 0 for this window.
TEST_F(MainFrameTest, CycleFullScreenRecomputesTheFont)
{
    auto frame = MakeFrame();
    ASSERT_EQ(frame->GetMaxWindowMode(), 1);
    frame->OnCycleFullScreen();
    EXPECT_EQ(frame->GetMaxWindowMode(), 2);
    frame->OnCycleFullScreen();
    EXPECT_EQ(frame->GetMaxWindowMode(), 0);
    frame->OnCycleFullScreen();
    EXPECT_EQ(frame->GetMaxWindowMode(), 1);
    // Not maximised: the screen mode is 0 and the font keeps its size.
    EXPECT_EQ(frame->GetScreenMode(), 0);
    EXPECT_EQ(view->recalcCalls, (QList<bool>{false, false, false}));
    frame->SetScreenMode(1);
    EXPECT_EQ(view->recalcCalls.size(), 3) << "an unchanged mode does nothing";
}

// In mode 0 a restored window may not outgrow the rectangle that holds the grid and its bars. An
// oversized one shrinks but keeps its top left corner.
TEST_F(MainFrameTest, RestoredWindowStaysWithinTheModeZeroRectangle)
{
    ini.writeInt(optionsSection, "MaxWindow", 0);
    auto frame = MakeFrame();
    frame->show();
    const QSize limit = frame->GetFullScreenRect().size();
    ASSERT_LT(limit.width(), 800);
    frame->setGeometry(QRect(30, 40, 780, 700));
    QApplication::processEvents();
    EXPECT_EQ(frame->frameGeometry().size(), limit);
    EXPECT_EQ(frame->geometry().topLeft(), QPoint(30, 40));
    EXPECT_EQ(view->size(), view->grid) << "the window holds exactly the grid and its bars";

    // A window that fits is left alone.
    frame->setGeometry(QRect(30, 40, 500, 300));
    QApplication::processEvents();
    EXPECT_EQ(frame->geometry(), QRect(30, 40, 500, 300));
}

TEST_F(MainFrameTest, MaximisedWindowFollowsTheScreenMode)
{
    auto frame = MakeFrame();
    frame->GetInitialShowCommand();
    frame->ActivateFrame(CMainFrame::ShowMaximize);
    QApplication::processEvents();
    ASSERT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->GetScreenMode(), 1);
    // value(0) gives false for an empty list, so a recalculation that never came fails the check
    // without reading past the end.
    EXPECT_EQ(view->recalcCalls.value(0), true) << "maximised in mode 1: the font fits the window";
    // maximumSize() leaves out the window's borders and caption, while GetFullScreenRect includes
    // them, so their difference is added before the two are compared.
    const QSize decoration = frame->frameGeometry().size() - frame->geometry().size();
    const QSize screen = CMonitor::FromWindow(frame.get()).GetScreenResolution();
    EXPECT_EQ(frame->maximumSize() + decoration, frame->GetFullScreenRect().size());
    // Mode 1 pushes the borders outside the screen, so the rectangle is at least as wide as the
    // screen itself.
    EXPECT_GE(frame->GetFullScreenRect().width(), screen.width());

    // Mode 2: the whole screen without caption, the menu out of sight.
    frame->SetScreenMode(2);
    QApplication::processEvents();
    EXPECT_TRUE(frame->isFullScreen());
    EXPECT_TRUE(frame->menuWidget()->isHidden());
    EXPECT_EQ(frame->GetScreenMode(), 2);
    EXPECT_EQ(view->recalcCalls.last(), true);

    // Mode 0: maximised no bigger than the grid and the bars around it.
    frame->SetScreenMode(0);
    QApplication::processEvents();
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_FALSE(frame->menuWidget()->isHidden());
    EXPECT_EQ(view->recalcCalls.last(), false);
    EXPECT_EQ(frame->maximumSize() + decoration, frame->GetFullScreenRect().size());
    // Nothing stands beside the grid in this layout, so the widths match exactly. The menu and
    // bars above and below it make the height larger.
    EXPECT_EQ(frame->maximumWidth(), view->grid.width());
    EXPECT_GT(frame->maximumHeight(), view->grid.height());

    // Restored: screen mode 0, the font keeps its size.
    frame->SetScreenMode(1);
    frame->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(frame->GetScreenMode(), 0);
    EXPECT_EQ(view->recalcCalls.last(), false);
}

} // namespace
