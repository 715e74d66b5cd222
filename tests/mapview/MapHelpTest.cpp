/*
 * Drives the hover tracker of a map view and the two ways it shows help, a tip in the view and a
 * popup window. Many tests replace the real pointer and clock: TrackMouseOver stands for a move
 * and OnHoverTimer for the end of the delay, so a test has to enter an object before it ends the
 * timer. The end of the delay can also report mouse-over to the host, read from session.sent, but
 * first it may step the focus out of edit fields. The popup tests at the end need only a plain
 * owner widget.
 */
#include "MapViewFixture.h"

#include <HelpPopup.h>
#include <LvButton.h>
#include <LvText.h>
#include <MapCanvas.h>
#include <MapToolTip.h>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QTest>

namespace {

class MapHelp : public MapView
{
protected:
    void TearDown() override
    {
        // The popup and the application pointer belong to the whole program, not to a view, so
        // both are reset here or they would reach the next test.
        CHelpWnd2::CloseHelpWindow();
        // The application object may be a local of the test body and gone by now, so the pointer
        // is cleared before the base class takes the map down.
        SetMapApplication(nullptr);
        MapView::TearDown();
    }

    // The option picks the hover delay: 1 waits 500 ms and 3 waits 200 ms, while 2 starts no timer
    // and leaves the help to a request.
    CLvText* AddHelpText(int id, MapRect rect, int option, const QByteArray& help)
    {
        CLvText* t = Add<CLvText>(id, rect);
        t->helptextoption = option;
        t->SetHelpText(help);
        return t;
    }

    // For tests that need the focus or real pointer moves: QApplication::focusWidget() is null
    // until one of the program's windows is active. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void ShowActive()
    {
        Show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    // Also false when the view has no tip at all. The text must match exactly, line breaks
    // included.
    bool TipShows(const QString& text) const
    {
        MapToolTip* tip = view->hover().ToolTip();
        return tip && tip->isVisible() && tip->text() == text;
    }
};

TEST_F(MapHelp, HelpTextOptionChoosesTheDelay)
{
    // Pairs of option and milliseconds. A delay of 0 means that no timer is started, not that the
    // help comes at once.
    const std::pair<int, int> cases[] = {{1, 500}, {3, 200}, {2, 0}, {0, 0}, {4, 0}};
    for (auto [option, delay] : cases)
        EXPECT_EQ(MapHoverTracker::HoverDelay(option), delay) << option;
}

TEST_F(MapHelp, RestingOnAnObjectShowsItsHelpAfterTheDelay)
{
    struct Case
    {
        int option;
        int interval; // 0: no timer
    };
    for (const Case c : {Case{1, 500}, Case{3, 200}, Case{2, 0}}) {
        // Each round enters a new object, because resting on one whose help was already shown
        // starts no timer.
        doc->GetObjects().RemoveAll();
        AddHelpText(7, {10, 10, 110, 40}, c.option, "Patient's ward\nand bed");
        Show();
        view->hover().TrackMouseOver({20, 20});
        if (!c.interval) {
            EXPECT_FALSE(view->hover().HoverTimer().isActive()) << c.option;
            continue;
        }
        ASSERT_TRUE(view->hover().HoverTimer().isActive()) << c.option;
        EXPECT_EQ(view->hover().HoverTimer().interval(), c.interval);
        EXPECT_EQ(view->hover().HoverObject()->ID, 7);
        EXPECT_FALSE(TipShows("Patient's ward\nand bed"));
        // Ends the delay by hand. The check just before shows that the move alone did not bring up
        // the tip.
        view->hover().OnHoverTimer();
        EXPECT_TRUE(TipShows("Patient's ward\nand bed")) << c.option;
        EXPECT_TRUE(view->hover().ToolTip()->DisplayTimer().isActive());
        EXPECT_EQ(view->hover().ToolTip()->DisplayTimer().interval(), 5000);
        EXPECT_LE(view->hover().ToolTip()->width(), MapToolTip::kMaxWidth);
        // Stands for the end of the 5000 ms for which the tip stays up.
        view->hover().ToolTip()->OnDisplayTimeOver();
        EXPECT_FALSE(view->hover().ToolTip()->isVisible());
        // Resting on the object whose help was shown starts nothing new.
        view->hover().TrackMouseOver({21, 21});
        EXPECT_FALSE(view->hover().HoverTimer().isActive());
    }
}

TEST_F(MapHelp, PointerMovesReachTheTimerAndTheTipShowsItself)
{
    AddHelpText(7, {10, 10, 110, 40}, 3, "Bed 12");
    ShowActive();
    // The only hover test that runs on the real timer: the move goes through the canvas, the 200
    // ms pass, and 3000 ms is just the limit of the wait.
    QTest::mouseMove(view->canvas(), {20, 20});
    EXPECT_TRUE(QTest::qWaitFor([&] { return TipShows("Bed 12"); }, 3000));
}

TEST_F(MapHelp, MovingToAnotherObjectBeforeTheTimerShowsNothing)
{
    AddHelpText(7, {10, 10, 110, 40}, 1, "First");
    AddHelpText(8, {10, 60, 110, 90}, 2, "Second");
    Show();
    view->hover().TrackMouseOver({20, 20});
    // Object 7 has started a 500 ms timer. Object 8 has option 2 and so no delay: entering it must
    // stop the running timer and start none.
    view->hover().TrackMouseOver({20, 70});
    EXPECT_FALSE(view->hover().HoverTimer().isActive());
    // Even a timer end that still arrives must find nothing to show.
    view->hover().OnHoverTimer();
    EXPECT_FALSE(view->hover().ToolTip()->isVisible());
}

TEST_F(MapHelp, DisabledObjectStartsNoTimer)
{
    // With option 3 an enabled object would start a 200 ms timer, so the idle timer is the work of
    // Enable(0).
    AddHelpText(7, {10, 10, 110, 40}, 3, "Help")->Enable(0);
    Show();
    view->hover().TrackMouseOver({20, 20});
    EXPECT_FALSE(view->hover().HoverTimer().isActive());
}

TEST_F(MapHelp, ObjectGoneBeforeTheTimerShowsNothing)
{
    CLvText* text = AddHelpText(7, {10, 10, 110, 40}, 3, "Help");
    Show();
    view->hover().TrackMouseOver({20, 20});
    // The object goes while the timer for it is running, so the handler has to notice that it is
    // no longer there before it shows or reports anything.
    doc->RemoveObject(text);
    view->hover().OnHoverTimer();
    EXPECT_FALSE(view->hover().ToolTip()->isVisible());
    EXPECT_TRUE(session.sent.isEmpty());
}

TEST_F(MapHelp, RightClickShowsTheHelpOfADrawnObject)
{
    AddHelpText(7, {10, 10, 110, 40}, 2, "Only on request");
    Show();
    // Option 2 has no hover delay, so the tip can only come from this request. sendEvent delivers
    // it before it returns, and no waiting is needed.
    QContextMenuEvent request(QContextMenuEvent::Mouse, {20, 20}, view->canvas()->mapToGlobal(QPoint(20, 20)));
    QCoreApplication::sendEvent(view->canvas(), &request);
    EXPECT_TRUE(TipShows("Only on request"));
    EXPECT_EQ(view->hover().ToolTip()->DisplayTimer().interval(), 5000);
}

TEST_F(MapHelp, ObjectWithoutHelpTextShowsNothing)
{
    AddHelpText(7, {10, 10, 110, 40}, 3, "");
    Show();
    // The first point is on the object, whose help is empty; the second is on no object.
    view->hover().ShowObjectHelp({20, 20});
    view->hover().ShowObjectHelp({300, 250});
    EXPECT_FALSE(view->hover().ToolTip()->isVisible());
}

TEST_F(MapHelp, ViewWithoutItsTipShowsTheHelpPopup)
{
    AddHelpText(7, {10, 10, 110, 40}, 3, "In a popup");
    // A view made here directly, without the fixture's Show(), has no tip of its own, so the help
    // falls back to the popup, which carries the text as its window title.
    view = std::make_unique<CLvEditView>(*doc, *events);
    view->resize(400, 300);
    view->show();
    view->hover().ShowObjectHelp({20, 20});
    ASSERT_NE(CHelpWnd2::Current(), nullptr);
    EXPECT_EQ(CHelpWnd2::Current()->windowTitle(), QStringLiteral("In a popup"));
}

TEST_F(MapHelp, EnteringAnotherObjectClosesTheHelpPopup)
{
    AddHelpText(7, {10, 10, 110, 40}, 3, "First");
    AddHelpText(8, {10, 60, 110, 90}, 3, "Second");
    Show();
    view->hover().TrackMouseOver({20, 20});
    view->hover().OnHoverTimer();
    // Opened by hand, because this view has a tip and shows its help there. The QPointer turns
    // null once the popup is deleted, which is how the test sees it close.
    QPointer<CHelpWnd2> popup = CHelpWnd2::Open("Open", view->mapToGlobal(QPoint(5, 5)), view.get());
    view->hover().TrackMouseOver({22, 22}); // still the object whose help shows
    EXPECT_TRUE(popup);
    view->hover().TrackMouseOver({20, 70});
    // The closed popup is deleted later, from the event loop. Delivering the deferred deletion
    // here makes the result visible at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(view->hover().ToolTip()->isVisible());
}

TEST_F(MapHelp, MouseOverReportsTheCornerOnTheScreen)
{
    // A text reports C with x and R with y, a button R with x and C with y.
    auto* text = Add<CLvText>(9, {30, 40, 130, 70});
    text->sendmoevent = 1;
    auto* button = Add<CLvButton>(10, {30, 140, 130, 170});
    button->sendmouseover = 1;
    for (CLvObject* o : std::initializer_list<CLvObject*>{text, button}) {
        // Option 3 gives both objects a delay, and without hover tabs the end of the delay reports
        // at once, wherever the focus is.
        o->helptextoption = 3;
        o->sendhovertabs = 0;
    }
    ShowActive();
    // The reported corner is the lower left one: x 30 and y 70 for the text, x 30 and y 170 for
    // the button.
    const QPoint textCorner = view->canvas()->mapToGlobal(QPoint(30, 70));
    const QPoint buttonCorner = view->canvas()->mapToGlobal(QPoint(30, 170));
    view->hover().TrackMouseOver({40, 50});
    view->hover().OnHoverTimer();
    // The button's own window hands the pointer to the view.
    ASSERT_NE(button->Control(), nullptr);
    QTest::mouseMove(button->Control(), {10, 10});
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->hover().HoverObject() == button; }, 3000));
    view->hover().OnHoverTimer();
    // A report is the object's ID in five digits, 00016, and the coordinates padded to four
    // digits. A text corner at 130, 210 on the screen gives 0000900016C0130R0210A and a carriage
    // return.
    EXPECT_EQ(session.sent,
              (QByteArrayList{QString::asprintf("0000900016C%04dR%04dA\r", textCorner.x(), textCorner.y()).toLatin1(),
                              QString::asprintf("0001000016R%04dC%04dA\r", buttonCorner.x(), buttonCorner.y()).toLatin1()}));
}

TEST_F(MapHelp, NoMouseOverReportWhileAHostTransferIsPending)
{
    CLvText* t = AddHelpText(9, {30, 40, 130, 70}, 3, "Help");
    t->sendmoevent = 1;
    t->sendhovertabs = 0;
    doc->SetHostTransfer(true, true);
    Show();
    // Forgets what showing the map may have sent, so that only the hover counts.
    session.sent.clear();
    events->SetHoldMode(0);
    doc->SetHostTransfer(true, true);
    view->hover().TrackMouseOver({40, 50});
    view->hover().OnHoverTimer();
    EXPECT_TRUE(session.sent.isEmpty());
    // An event could also be held back for later, so the held ones are searched too: the report
    // has to be dropped, not delayed.
    for (const QByteArray& held : events->HeldEvents())
        EXPECT_FALSE(held.startsWith("0000900016")) << held.toStdString();
    EXPECT_TRUE(TipShows("Help"));
}

TEST_F(MapHelp, NoMouseOverReportWhileATransferIsPendingOrSecurityIsSetUp)
{
    // Only the answer about security is true, so a missing report can have no other cause among
    // these three.
    struct SettingUp : IMapApplication
    {
        bool IsSettingSecurity() const override { return true; }
        bool IsSessionLocked() const override { return false; }
        bool HasSecurityGroups() const override { return false; }
    } settingUp;
    CLvText* t = AddHelpText(9, {30, 40, 130, 70}, 3, "Still helps");
    t->sendmoevent = 1;
    Show();
    SetMapApplication(&settingUp);
    view->hover().TrackMouseOver({40, 50});
    view->hover().OnHoverTimer();
    EXPECT_TRUE(session.sent.isEmpty());
    // Only the report is left out; the help is shown as usual.
    EXPECT_TRUE(TipShows("Still helps"));
}

TEST_F(MapHelp, HoverTabsMoveTheFocusOutOfEditFieldsFirst)
{
    CLvText* t = AddHelpText(9, {30, 40, 130, 70}, 3, "");
    t->sendmoevent = 1;
    ShowActive();
    // Qt's tab order follows the order of creation: first, second, then the combo box. Creating
    // them in another order would change the steps below.
    auto* first = new QLineEdit(view->canvas());
    auto* second = new QLineEdit(view->canvas());
    auto* combo = new QComboBox(view->canvas());
    for (QWidget* w : std::initializer_list<QWidget*>{first, second, combo}) {
        w->move(200, 10);
        w->show();
    }
    first->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), first);
    // Three timer ends follow. The first moves the focus from first to second, the next from
    // second to the combo box, both without a report; the third leaves the focus alone and
    // reports.
    view->hover().TrackMouseOver({40, 50});
    // Every 200 ms the focus moves on while it is in an edit field; the
    // combo box it reaches then is not left again for this object.
    view->hover().OnHoverTimer();
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_TRUE(view->hover().HoverTimer().isActive());
    EXPECT_EQ(view->hover().HoverTimer().interval(), 200);
    view->hover().OnHoverTimer();
    EXPECT_EQ(QApplication::focusWidget(), combo);
    EXPECT_TRUE(session.sent.isEmpty());
    view->hover().OnHoverTimer();
    EXPECT_EQ(QApplication::focusWidget(), combo);
    // An ASSERT, since the next line reads element 0.
    ASSERT_EQ(session.sent.size(), 1);
    EXPECT_TRUE(session.sent[0].startsWith("0000900016C"));
}

TEST_F(MapHelp, HoverTabsLeaveAComboBoxOncePerObjectEntered)
{
    CLvText* t = AddHelpText(9, {30, 40, 130, 70}, 3, "");
    t->sendmoevent = 1;
    ShowActive();
    auto* combo = new QComboBox(view->canvas());
    auto* after = new QComboBox(view->canvas());
    for (QWidget* w : std::initializer_list<QWidget*>{combo, after}) {
        w->move(200, 10);
        w->show();
    }
    combo->setFocus();
    view->hover().TrackMouseOver({40, 50});
    // Here the focus starts in a combo box, and that one is left. The next timer end stays in the
    // second combo box and reports, since this object has used up its one step.
    view->hover().OnHoverTimer();
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_TRUE(session.sent.isEmpty());
    view->hover().OnHoverTimer();
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(session.sent.size(), 1);
}

TEST_F(MapHelp, PointerIntoTheEdgeBandReportsLeavingTheMapOnce)
{
    AddHelpText(9, {30, 40, 130, 70}, 2, "");
    Show();
    view->hover().TrackMouseOver({3, 3}); // never inside yet: nothing
    view->hover().SetHoverTracking(true);
    view->hover().TrackMouseOver({3, 3});
    EXPECT_TRUE(session.sent.isEmpty());
    // The point 100, 100 counts as inside, which arms the report. At width - 5 the pointer is in
    // the right-hand band and 0000000017 goes out, with 0 for the object; at width - 4 it is still
    // in the band, so nothing is added.
    view->hover().TrackMouseOver({100, 100});
    view->hover().TrackMouseOver({view->width() - 5, 100});
    view->hover().TrackMouseOver({view->width() - 4, 100});
    EXPECT_EQ(session.sent, QByteArrayList{"0000000017"});
    // With tracking off, the same way in and out leaves the count at 1.
    view->hover().SetHoverTracking(false);
    view->hover().TrackMouseOver({100, 100});
    view->hover().TrackMouseOver({3, 3});
    EXPECT_EQ(session.sent.size(), 1);
}

TEST_F(MapHelp, MouseOverLookFollowsThePointer)
{
    CLvText* t = AddHelpText(9, {30, 40, 130, 70}, 2, "");
    t->changecolormouse = 1;
    Show();
    // Option 2 starts no timer, so the look has to change with the move itself.
    view->hover().TrackMouseOver({40, 50});
    EXPECT_TRUE(t->WantsHandCursor());
    view->hover().TrackMouseOver({300, 250});
    EXPECT_FALSE(t->WantsHandCursor());
}

TEST_F(MapHelp, ClosingTheViewStopsTheTimer)
{
    AddHelpText(7, {10, 10, 110, 40}, 1, "Help");
    Show();
    view->hover().TrackMouseOver({20, 20});
    // Stops the timer and also forgets the object, so nothing is left for a late timer end to act
    // on.
    view->hover().KillHoverTimer();
    EXPECT_FALSE(view->hover().HoverTimer().isActive());
    EXPECT_EQ(view->hover().HoverObject(), nullptr);
}

// --- the help popup ---

class HelpPopup : public ::testing::Test
{
protected:
    QWidget owner;
    void SetUp() override
    {
        owner.setGeometry(100, 100, 600, 400);
        owner.show();
    }
    void TearDown() override { CHelpWnd2::CloseHelpWindow(); }
    // In screen coordinates and without the window's frame, as PopupRect places the popup on the
    // screen.
    QRect ownerRect() const { return {owner.mapToGlobal(QPoint(0, 0)), owner.size()}; }
};

TEST_F(HelpPopup, SizeFollowsTheWrappedText)
{
    const QFont font = owner.font();
    const QFontMetrics metrics(font);
    const QRect shortRect = CHelpWnd2::PopupRect("Bed", font, {150, 150}, ownerRect());
    EXPECT_EQ(shortRect.topLeft(), QPoint(150, 150));
    // Lines wrap at 300 pixels, and 14 are added to the text in each direction: a text 24 wide
    // gives a popup 38 wide.
    EXPECT_EQ(shortRect.width(), metrics.boundingRect(QRect(0, 0, 300, 1000), Qt::TextWordWrap, "Bed").width() + 14);
    EXPECT_EQ(shortRect.height(), metrics.height() + 14);
    // 20 times 12 characters, enough to wrap onto more than two lines.
    const QString longText = QString("Observation ").repeated(20);
    const QRect longRect = CHelpWnd2::PopupRect(longText, font, {150, 150}, ownerRect());
    EXPECT_LE(longRect.width(), 300 + 14);
    EXPECT_GT(longRect.height(), 2 * metrics.height());
}

TEST_F(HelpPopup, PopupNearTheCornerEndsAtTheOwnersEdges)
{
    const QRect owned = ownerRect();
    // Starting 5 pixels from the corner, the popup would stick out on both sides, so it has to be
    // moved back. The edges are compared as position plus size because QRect's right() and
    // bottom() are one less.
    const QRect r = CHelpWnd2::PopupRect("Near the corner", owner.font(), owned.bottomRight() - QPoint(5, 5), owned);
    EXPECT_EQ(r.x() + r.width(), owned.x() + owned.width());
    EXPECT_EQ(r.y() + r.height(), owned.y() + owned.height());
}

TEST_F(HelpPopup, OpeningASecondClosesTheFirst)
{
    QPointer<CHelpWnd2> first = CHelpWnd2::Open("One", {150, 150}, &owner);
    QPointer<CHelpWnd2> second = CHelpWnd2::Open("Two", {160, 160}, &owner);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(CHelpWnd2::Current(), second.data());
    EXPECT_TRUE(second->isVisible());
}

TEST_F(HelpPopup, ClickOrKeyClosesIt)
{
    // Round 0 clicks left, round 1 clicks right and round 2 presses a key.
    for (int way = 0; way < 3; ++way) {
        QPointer<CHelpWnd2> popup = CHelpWnd2::Open("Closes", {150, 150}, &owner);
        if (way == 0)
            QTest::mouseClick(popup, Qt::LeftButton, {}, {5, 5});
        else if (way == 1)
            QTest::mouseClick(popup, Qt::RightButton, {}, {5, 5});
        else
            QTest::keyClick(popup, Qt::Key_A);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(popup) << way;
        EXPECT_EQ(CHelpWnd2::Current(), nullptr);
    }
}

TEST_F(HelpPopup, LosingTheFocusClosesIt)
{
    QPointer<CHelpWnd2> popup = CHelpWnd2::Open("Closes", {150, 150}, &owner);
    // Sent directly, so the result does not depend on how the desktop hands out the focus.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(popup, &out);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(popup);
}

TEST_F(HelpPopup, LooksLikeAFramedNoteWithAShadow)
{
    CHelpWnd2* popup = CHelpWnd2::Open("Looks", {150, 150}, &owner);
    const QImage look = popup->grab().toImage();
    const int w = look.width();
    const int h = look.height();
    EXPECT_EQ(look.pixelColor(0, 0), QColor(Qt::black));               // frame
    // The last six columns and rows belong to the shadow. In a popup 100 wide the shadow takes
    // columns 94 to 99 and the frame ends at 93, which is w - 7.
    EXPECT_EQ(look.pixelColor(w - 7, h - 7), QColor(Qt::black));       // frame corner
    EXPECT_EQ(look.pixelColor(2, h - 9), QColor(255, 255, 224));        // background
    EXPECT_EQ(look.pixelColor(2, 2), QColor(255, 255, 224));
    int dark = 0;
    for (int x = w - 6; x < w; ++x)
        dark += look.pixelColor(x, h / 2) == QColor(Qt::black);
    // Dotted means that some of the six shadow pixels in this row are black, but not all.
    EXPECT_GT(dark, 0);                                                 // dotted shadow
    EXPECT_LT(dark, 6);
}

} // namespace
