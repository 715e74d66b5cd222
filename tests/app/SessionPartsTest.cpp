// The application's small parts on their own: the recent sites of the File
// menu, the list of the session's dialogs that a lock hides, the timer of
// the host's file deletions and the map security state.
#include <AppOptions.h>
#include <DeletionPurge.h>
#include <MapSecurityState.h>
#include <ProcessRunner.h>
#include <RecentSitesMenu.h>
#include <SessionDialogList.h>
#include <SessionWindowTable.h>
#include <SignOffController.h>

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The cases share one menu and run in order, so each sees what the earlier ones left. The list
// starts as LAB, WARD. When LAB fails to open it is dropped, and the same first command then opens
// WARD.
TEST(RecentSitesMenu, OpensTheEntryOfTheCommandAndForgetsOneThatDoesNotOpen)
{
    QByteArrayList opened;
    QByteArrayList failing;
    // The return value tells the menu whether the site opened; false makes it forget the entry.
    RecentSitesMenu menu([&](const QByteArray& name) {
        opened.append(name);
        return !failing.contains(name);
    });
    menu.Add("WARD");
    menu.Add("LAB"); // the latest is the first entry
    const int first = RecentSitesMenu::FirstCommand;

    struct Case
    {
        const char* name;
        int command;
        QByteArray failingName;
        QByteArray expectedOpen; // empty: nothing is opened
    };
    for (const Case& c : {Case{"first entry", first, {}, "LAB"},
                          Case{"second entry", first + 1, {}, "WARD"},
                          Case{"an entry that opens stays", first, {}, "LAB"},
                          Case{"no entry at that place", first + 2, {}, {}},
                          Case{"before the list", first - 1, {}, {}},
                          Case{"an entry that fails to open", first, "LAB", "LAB"},
                          Case{"the failed entry is forgotten", first, {}, "WARD"}}) {
        SCOPED_TRACE(c.name);
        opened.clear();
        // Cases without a failing name put one empty name in this list, which matches neither
        // entry.
        failing = {c.failingName};
        menu.OnOpenRecentSite(c.command);
        EXPECT_EQ(opened, c.expectedOpen.isEmpty() ? QByteArrayList() : QByteArrayList{c.expectedOpen});
    }
}

// No site has been added, so the answer depends on the command's range and not on the entries
// present. The range holds eight commands, from first to first + 7.
TEST(RecentSitesMenu, EntryCommandsSpanTheListFromTheFirstCommand)
{
    RecentSitesMenu menu([](const QByteArray&) { return true; });
    const int first = RecentSitesMenu::FirstCommand;
    EXPECT_FALSE(menu.IsEntryCommand(first - 1));
    EXPECT_TRUE(menu.IsEntryCommand(first));
    EXPECT_TRUE(menu.IsEntryCommand(first + 7));
    EXPECT_FALSE(menu.IsEntryCommand(first + 8));
}

// Three dialogs in the states that matter to a lock: registered and shown, registered but never
// shown, and shown after being taken off the list again.
struct Dialogs
{
    SessionDialogList list;
    std::unique_ptr<QDialog> shown = std::make_unique<QDialog>();
    std::unique_ptr<QDialog> closed = std::make_unique<QDialog>();
    std::unique_ptr<QDialog> unregistered = std::make_unique<QDialog>();

    Dialogs()
    {
        for (QDialog* dialog : {shown.get(), closed.get(), unregistered.get()})
            list.RegisterModelessDialog(dialog, true);
        // The same call with false removes the dialog, so the list must leave it alone from here
        // on.
        list.RegisterModelessDialog(unregistered.get(), false);
        shown->show();
        unregistered->show();
    }
};

TEST(SessionDialogList, TheLockHidesTheShownDialogsAndTheUnlockShowsOnlyThose)
{
    Dialogs d;
    d.list.HideVisible();
    EXPECT_FALSE(d.shown->isVisible());
    EXPECT_FALSE(d.closed->isVisible());
    // A dialog that was taken off the list stays on the screen during a lock.
    EXPECT_TRUE(d.unregistered->isVisible());

    d.list.ShowHidden();
    EXPECT_TRUE(d.shown->isVisible());
    EXPECT_FALSE(d.closed->isVisible());

    // Once shown again, a dialog the user closes stays closed.
    d.shown->hide();
    // The first ShowHidden has used up the list of hidden dialogs, so a second one has nothing to
    // bring back.
    d.list.ShowHidden();
    EXPECT_FALSE(d.shown->isVisible());
}

TEST(SessionDialogList, ADialogGoneWhileHiddenIsLeftOut)
{
    Dialogs d;
    d.list.HideVisible();
    // Destroys the dialog while the list still has it noted as hidden. Neither ShowHidden nor
    // EndAll may touch it afterwards, and the remaining dialog must still be ended.
    d.shown.reset();
    d.list.ShowHidden();
    d.list.EndAll(7);
    EXPECT_EQ(d.closed->result(), 7);
}

TEST(SessionDialogList, EndingEndsEveryDialogWithTheResultAndNoneComesBack)
{
    Dialogs d;
    d.list.HideVisible();
    d.list.EndAll(7);
    EXPECT_EQ(d.shown->result(), 7);
    EXPECT_EQ(d.closed->result(), 7);
    EXPECT_NE(d.unregistered->result(), 7);
    // Ending also clears what the lock had noted, otherwise this would bring back a dialog that
    // has already been ended.
    d.list.ShowHidden();
    EXPECT_FALSE(d.shown->isVisible());
}

TEST(SessionDialogList, SessionDialogsJoinTheListWhileItLives)
{
    auto list = std::make_unique<SessionDialogList>();
    // No registration call is made here: the dialog has to join the existing list by itself, which
    // the hiding below shows.
    auto dialog = std::make_unique<CTvDialog>(1, nullptr);
    dialog->show();
    list->HideVisible();
    EXPECT_FALSE(dialog->isVisible());
    // The list goes first: the dialog must not tell it it is gone.
    list.reset();
    // Destroyed after its list, so its destructor must cope with the list being gone.
    dialog.reset();
    auto later = std::make_unique<CTvDialog>(2, nullptr);
    later->show();
    // This list is created after the dialog. The dialog joined nothing when it was made and is not
    // picked up later, so it stays visible.
    SessionDialogList other;
    other.HideVisible();
    EXPECT_TRUE(later->isVisible());
}

TEST(DeletionPurge, ThePurgeGivesThePaneItsTextBackAndArmsTheTimerAgain)
{
    QLabel pane(QStringLiteral(" Ready"));
    // The pane is handed over as a function, so it is looked up when needed rather than fixed at
    // construction.
    DeletionPurge purge([&pane] { return &pane; });
    EXPECT_FALSE(purge.timer().isActive());
    // Calls the timer's handler directly instead of waiting for the timer, which has not been
    // started at this point.
    purge.OnPurgeTimer();
    EXPECT_EQ(pane.text(), QStringLiteral(" Ready"));
    EXPECT_TRUE(purge.timer().isActive());
    // The purge at exit leaves the timer stopped, unlike the one before it, which armed it again.
    purge.PurgeAtExit();
    EXPECT_FALSE(purge.timer().isActive());
}

TEST(MapSecurityState, AnswersForTheMapsWhileItLives)
{
    CAppOptions options;
    SessionWindowTable windows;
    ProcessRunner programs;
    SignOffController signOff(options, windows, programs, {});
    {
        // The inner block sets the lifetime: while this object exists the two global getters
        // return it, and after the block they must return null, not a dangling pointer.
        MapSecurityState security(signOff, windows, [] { return nullptr; });
        EXPECT_EQ(GetMapApplication(), &security);
        EXPECT_EQ(GetMapSecurityApplication(), &security);
        EXPECT_FALSE(security.HasSecurityGroups());
        // Groups are separated by blanks, and the blank at the end must not produce a third, empty
        // group.
        security.SetSecurityGroups("NURSE ADMIN ");
        EXPECT_TRUE(security.HasSecurityGroups());
        EXPECT_EQ(security.CurrentSecurityGroups(), QByteArrayList({"NURSE", "ADMIN"}));
        security.SetSecurityGroups("");
        EXPECT_FALSE(security.HasSecurityGroups());
        // No frame: the menu item and the set-up command do nothing.
        security.UpdateMapSecurityMenu(true);
        security.OnSetMapSecurity();
        EXPECT_FALSE(security.IsSettingSecurity());
    }
    EXPECT_EQ(GetMapApplication(), nullptr);
    EXPECT_EQ(GetMapSecurityApplication(), nullptr);
}

} // namespace
