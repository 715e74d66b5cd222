/*
 * Drives a map view offscreen with synthetic clicks, key presses and host commands, then checks
 * what the session recorded, the state of the objects or the painted pixels. Objects are added
 * first and Show() comes after them, because it builds the view and the command dispatcher on the
 * filled document. QTest delivers its input before it returns, so session.sent can be read on the
 * next line.
 */
#include "MapViewFixture.h"

#include <LvButton.h>
#include <LvButtonCtrl.h>
#include <LvEditView.h>
#include <LvTab.h>
#include <LvText.h>
#include <MapCanvas.h>
#include <MapCommandDispatcher.h>
#include <MapEvent.h>
#include <MapEventChannel.h>
#include <TrafficLog.h>

#include <QTabBar>
#include <QTest>

namespace {

TEST_F(MapView, ClicksOnDrawnObjectsFollowTheirClickOption)
{
    struct Case
    {
        int option;
        Qt::MouseButton button;
        QByteArrayList sent;
    };
    // A sent event is the object id in five digits followed by a five-digit code: a left click on
    // object 7 gives 00007 and 00001, a right click 00007 and 00014. Option 2 answers the right
    // button, options 1 and 3 the left one, and option 0 leaves the left click unsent.
    const Case cases[] = {
        {1, Qt::LeftButton, {"0000700001"}},
        {1, Qt::RightButton, {}},
        {2, Qt::RightButton, {"0000700014"}},
        {3, Qt::LeftButton, {"0000700001"}},
        {0, Qt::LeftButton, {}},
    };
    CLvText* text = Add<CLvText>(7, {10, 10, 110, 40});
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // The recorder keeps adding to its list, so each case starts from an empty one.
        session.sent.clear();
        text->SetClickOption(c.option);
        QTest::mouseClick(view->canvas(), c.button, {}, QPoint(50, 20));
        EXPECT_EQ(session.sent, c.sent);
    }
    // A disabled object stays silent even with option 1, which did send on the same click in the
    // first case.
    text->Enable(0);
    session.sent.clear();
    text->SetClickOption(1);
    QTest::mouseClick(view->canvas(), Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_TRUE(session.sent.isEmpty());
}

TEST_F(MapView, LaterObjectWinsAHitAtTheSamePoint)
{
    Add<CLvText>(1, {0, 0, 100, 100});
    Add<CLvText>(2, {50, 50, 150, 150});
    Show();
    // (75, 75) lies in both rectangles and goes to the object added last, (25, 25) lies only in
    // the first, and a point outside both gives null.
    EXPECT_EQ(view->ObjectFromPoint(75, 75, 0)->ID, 2);
    EXPECT_EQ(view->ObjectFromPoint(25, 25, 0)->ID, 1);
    EXPECT_EQ(view->ObjectFromPoint(300, 300, 0), nullptr);
}

TEST_F(MapView, ButtonWindowSendsItsClick)
{
    CLvButton* button = Add<CLvButton>(42, {10, 10, 110, 40});
    button->caption = "Admit";
    Show();
    // The click needs a real widget, so the test stops here if Show() made none for the button.
    ASSERT_NE(button->Control(), nullptr);
    QTest::mouseClick(button->Control(), Qt::LeftButton);
    EXPECT_EQ(session.sent, QByteArrayList{"0004200001"});
}

TEST_F(MapView, EnterClicksTheFocusedButtonBeforeTheDesignatedDefault)
{
    Add<CLvButton>(4, {10, 10, 110, 40});
    CLvButton* second = Add<CLvButton>(5, {10, 60, 110, 90});
    Show();
    // A command has its code first and the object id second, the reverse of a sent event: 00012 is
    // applied to object 4.
    commands->ExecuteObjectCommand("0001200004");
    view->canvas()->setFocus();
    QTest::keyClick(view->canvas(), Qt::Key_Return);
    view->SetDefaultButton(5, 1);
    QTest::keyClick(view->canvas(), Qt::Key_Return);
    second->Enable(0);
    QTest::keyClick(view->canvas(), Qt::Key_Return);
    // Three presses give two events: object 4 first, then object 5 once it is the default. With
    // object 5 disabled the last press sends nothing and does not fall back to object 4.
    EXPECT_EQ(session.sent, (QByteArrayList{"0000400001", "0000500001"}));
}

TEST_F(MapView, EscapeInADrawnMapIsTheMapEscape)
{
    Add<CLvText>(3, {10, 10, 110, 40});
    Show();
    QTest::keyClick(view->canvas(), Qt::Key_Escape);
    EXPECT_EQ(session.sent, QByteArrayList{MapEvent::kEscape});
}

TEST_F(MapView, EscapeWithControlWindowsClicksObjectTwo)
{
    // One button with a control window is enough to turn Escape from the map's own event into a
    // click on id 2.
    Add<CLvButton>(2, {10, 10, 110, 40});
    Show();
    QTest::keyClick(view->canvas(), Qt::Key_Escape);
    EXPECT_EQ(session.sent, QByteArrayList{"0000200001"});
}

TEST_F(MapView, TabPagesShowOnlyTheirObjects)
{
    CLvTab* tab = Add<CLvTab>(10, {0, 0, 300, 30});
    tab->pages = {"One", "Two"};
    CLvText* first = Add<CLvText>(11, {10, 40, 100, 60});
    // The first argument is the id of the tab object and the second a page index counted from 0.
    // Both texts share one rectangle, so page visibility alone separates them.
    first->SetTabPosition(10, 0);
    CLvText* second = Add<CLvText>(12, {10, 40, 100, 60});
    second->SetTabPosition(10, 1);
    Show();
    EXPECT_TRUE(first->GetPageVisible());
    EXPECT_FALSE(second->GetPageVisible());
    view->SelectTab(10, 1);
    EXPECT_FALSE(first->GetPageVisible());
    EXPECT_TRUE(second->GetPageVisible());
    EXPECT_TRUE(session.sent.isEmpty()); // the host chose the page
}

TEST_F(MapView, HostTextCommandRepaintsTheText)
{
    CLvText* text = Add<CLvText>(9, {0, 0, 200, 40});
    text->text = "Before";
    text->hastext = 1;
    text->logFont.height = -16;
    text->transparent = 1;
    Show();
    const QImage before = view->canvas()->grab().toImage();
    // Code 00001 and object id 00009 take up the first ten characters, and the rest is the new
    // text.
    commands->ExecuteObjectCommand("0000100009After the change");
    QCoreApplication::processEvents();
    EXPECT_EQ(text->text, "After the change");
    EXPECT_NE(view->canvas()->grab().toImage(), before);
}

TEST_F(MapView, MapThroughTheSessionSaysDoneBehindTheOutstandingEvent)
{
    Add<CLvText>(3, {10, 10, 110, 40});
    // The transfer flags must be set before Show(), since the initial update is what produces the
    // "done" checked below.
    doc->SetHostTransfer(true, true);
    Show();
    EXPECT_TRUE(session.sent.isEmpty());
    // "done" waits in the channel although the hold mode is 0. The view already counts it as sent
    // and the transfer is no longer pending, while the document still remembers that it came from
    // the host.
    EXPECT_EQ(events->HeldEvents(), QByteArrayList{"done\n"});
    EXPECT_EQ(events->GetHoldMode(), 0);
    EXPECT_TRUE(view->IsDoneSent());
    EXPECT_FALSE(doc->IsHostTransferPending());
    EXPECT_TRUE(doc->IsHostTransfer());
}

TEST_F(MapView, BackgroundHasTheMapsColour)
{
    Add<CLvText>(3, {10, 10, 110, 40});
    Show();
    const QImage frame = view->canvas()->grab().toImage();
    // Pixel (2, 2) lies outside the text, which begins at (10, 10), so only the background can
    // have painted it.
    EXPECT_EQ(frame.pixelColor(2, 2),
              ToQColor(doc->GetHeader().view.backgroundColor));
}

} // namespace
