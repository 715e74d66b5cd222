/*
 * Opens secondary session windows in a running client and follows the single host connection as it
 * passes between them. A window opened with an owner takes the connection over and gives it back
 * when it closes. Windows are found by key, and the primary window's key is its own address.
 * Open() must run first, since it brings up the primary window and the host.
 */
#include "HalvanexFixture.h"

#include <HalvaneView.h>
#include <MainFrame.h>
#include <SessionLink.h>

#include <QImage>

namespace {

// Secondary session windows of the running client, offscreen.
class HalvanexWindowTable : public HalvanexSession
{
protected:
    void Open()
    {
        WriteProfile(true, false);
        // The script waits for "k" before it sends AFTER, so a test decides when the second output
        // comes and which window is active by then.
        host = std::make_unique<DemoHost>("send \"\\xdd\\e*READY\"\nexpect \"k\"\nsend \"AFTER\"\n", DemoLogin());
        ASSERT_TRUE(host->started());
        ASSERT_TRUE(Start(*host));
        ASSERT_TRUE(WaitForScreen("READY")) << Screen().constData();
    }
    qintptr PrimaryOwner() { return qintptr(app->mainWindow()); }
    // Returns null when the window table refuses the window. The title is passed with blanks
    // around it, and the window shows it without them: key 7 gives "Window 7".
    CMainFrame* OpenWindow(qintptr key, qintptr owner)
    {
        return app->windows().OpenSecondaryWindow(key, 24, 80, "  Window " + QByteArray::number(qlonglong(key)) + " ",
                                        owner, 0, {}, false, 0, 0, false);
    }

    std::unique_ptr<DemoHost> host;
};

TEST_F(HalvanexWindowTable, TwentyWindowsOpenTheTwentyFirstIsRefused)
{
    Open();
    // Keys 1 to 19 make 19 windows; with the primary one that is the limit of 20.
    for (int key = 1; key < 20; ++key)
        ASSERT_TRUE(OpenWindow(key, 0)) << key;
    EXPECT_EQ(app->windows().GetWindowCount(), 20);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(OpenWindow(20, 0), nullptr);
    EXPECT_EQ(boxes, QStringList({"Too many windows."}));
    EXPECT_EQ(app->windows().GetWindowCount(), 20);
    CMainFrame& seventh = app->windows().GetSessionWindow(7)->frame();
    EXPECT_EQ(seventh.windowTitle(), QStringLiteral("Window 7"));
    EXPECT_TRUE(seventh.IsSecondaryWindow());
    EXPECT_TRUE(seventh.isVisible());
}

TEST_F(HalvanexWindowTable, DuplicateIdActivatesTheWindowThatHasIt)
{
    Open();
    ASSERT_TRUE(OpenWindow(5, PrimaryOwner()));
    ASSERT_TRUE(OpenWindow(6, PrimaryOwner()));
    ASSERT_TRUE(app->windows().GetSessionWindow(6)->link().connection());
    // The call opens nothing and returns null, but it still has an effect: the connection moves
    // from window 6, the last one opened, to window 5. The count stays at 3, the primary window
    // included.
    EXPECT_EQ(OpenWindow(5, PrimaryOwner()), nullptr);
    EXPECT_EQ(boxes, QStringList({"Duplicate window ID."}));
    EXPECT_EQ(app->windows().GetWindowCount(), 3);
    EXPECT_TRUE(app->windows().GetSessionWindow(5)->link().connection());
    EXPECT_FALSE(app->windows().GetSessionWindow(6)->link().connection());
}

TEST_F(HalvanexWindowTable, HostOutputFollowsTheActiveWindowAndReturnsWhenItCloses)
{
    Open();
    ASSERT_TRUE(OpenWindow(3, PrimaryOwner()));
    CSessionWindow* second = app->windows().GetSessionWindow(3);
    ASSERT_TRUE(second);
    // While the owned window is open, its owner has no connection and is disabled.
    EXPECT_FALSE(app->mainWindow()->link().connection());
    EXPECT_FALSE(app->mainWindow()->frame().isEnabled());
    second->document().Send("k");
    EXPECT_TRUE(QTest::qWaitFor([&] { return ScreenText(second->document()).contains("AFTER"); }, 10000));
    EXPECT_FALSE(Screen().contains("AFTER"));
    EXPECT_EQ(app->windows().CloseSessionWindow(3), 1);
    // The primary window can't be closed this way: the call returns 0 and the window still counts
    // below.
    EXPECT_EQ(app->windows().CloseSessionWindow(qintptr(app->mainWindow())), 0);
    EXPECT_TRUE(app->mainWindow()->link().connection());
    EXPECT_TRUE(app->mainWindow()->frame().isEnabled());
    EXPECT_EQ(app->windows().GetWindowCount(), 1);
}

TEST_F(HalvanexWindowTable, LockHidesTheSecondaryWindowsUntilUnlocked)
{
    Open();
    CMainFrame* frame = OpenWindow(2, 0);
    ASSERT_TRUE(frame);
    // Whether the primary view's picture holds more than one colour: the
    // screen's text shows.
    const auto showsScreen = [&] {
        const QImage picture = app->mainWindow()->view().grab().toImage();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != picture.pixel(0, 0))
                    return true;
        return false;
    };
    // The text has to be seen before the lock, or finding a single colour afterwards would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitFor(showsScreen, 5000));
    app->hostRequests().lockSessionWindows();
    EXPECT_TRUE(app->hostRequests().isSignOffSuspended());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(app->mainWindow()->frame().isVisible());
    // The primary window stays visible when locked, but its view is painted in one colour, so the
    // screen's text can't be read until Unlock().
    EXPECT_FALSE(showsScreen());
    app->windows().Unlock();
    EXPECT_FALSE(app->hostRequests().isSignOffSuspended());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(showsScreen());
}

} // namespace
