#include "SessionWindowTable.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window that writes what the table does to it into a shared journal;
// "connection" follows the take-overs.
struct JournalWindow : TableWindow
{
    JournalWindow(QString name, QStringList& journal) : name(std::move(name)), journal(journal) {}
    void TakeOverConnection(TableWindow& from) override
    {
        auto& source = static_cast<JournalWindow&>(from);
        journal << name + " takes from " + source.name;
        // Moves the flag and clears it at the source in one step, so a take-over never leaves two
        // windows with the connection. Taking from a window without it passes on false.
        connection = std::exchange(source.connection, false);
    }
    void SetWindowActive(bool active) override { journal << name + (active ? " enabled" : " disabled"); }
    void BringToForeground() override { journal << name + " front"; }
    void ResumeHostData() override { journal << name + " resumes"; }
    void CloseTemporaryView() override { journal << name + " temp closed"; }
    bool HideForLock() override
    {
        journal << name + " hidden";
        // The result tells the table whether the window was visible, and so whether the unlock
        // should show it again.
        return visible;
    }
    void ShowAfterLock() override { journal << name + " shown"; }

    QString name;
    QStringList& journal;
    bool connection = false;
    bool visible = true;
};

class SessionWindowTableTest : public ::testing::Test
{
protected:
    static constexpr qintptr Primary = 0x5000;

    void SetUp() override
    {
        primary = Make("primary");
        primary->connection = true;
        // The table is given references, so the windows have to outlive their use in it. They are
        // held by pointer, and a growing vector does not move them.
        table.SetPrimary(*primary, Primary);
        table.onClosed = [this](TableWindow& window) { closed << static_cast<JournalWindow&>(window).name; };
    }
    JournalWindow* Make(const QString& name)
    {
        windows.push_back(std::make_unique<JournalWindow>(name, journal));
        return windows.back().get();
    }
    JournalWindow* Add(const QString& name, qintptr key, qintptr owner)
    {
        JournalWindow* window = Make(name);
        EXPECT_EQ(table.Add(key, *window, owner, false), SessionWindowTable::AddResult::Added);
        return window;
    }
    // Lists the keys in table order and marks the active one with a star, so one comparison covers
    // order, content and activation.
    QStringList Keys() const
    {
        QStringList keys;
        for (int i = 0; i < table.count(); ++i)
            keys << QString::number(table.at(i).key) + (table.at(i).active ? "*" : "");
        return keys;
    }

    QStringList journal;
    QStringList closed;
    std::vector<std::unique_ptr<JournalWindow>> windows;
    JournalWindow* primary = nullptr;
    SessionWindowTable table;
};

TEST_F(SessionWindowTableTest, TwentyWindowsFitTheTwentyFirstAndDuplicatesAreRefused)
{
    // Keys 1 to 19 together with the primary window make 20.
    for (int key = 1; key < SessionWindowTable::MaxWindows; ++key)
        Add(QString::number(key), key, Primary);
    EXPECT_EQ(table.count(), 20);
    JournalWindow* extra = Make("extra");
    EXPECT_EQ(table.Add(99, *extra, Primary, false), SessionWindowTable::AddResult::TooMany);
    // Makes room first: in a full table the refusal of key 5 could come from the count instead of
    // the duplicate key.
    ASSERT_TRUE(table.Close(19));
    EXPECT_EQ(table.Add(5, *extra, Primary, false), SessionWindowTable::AddResult::Duplicate);
    EXPECT_EQ(table.Add(99, *extra, Primary, false), SessionWindowTable::AddResult::Added);
}

TEST_F(SessionWindowTableTest, ActivatingMovesTheConnectionWithinTheOwner)
{
    JournalWindow* a = Add("a", 1, Primary);
    JournalWindow* b = Add("b", 2, Primary);
    EXPECT_EQ(table.Activate(1), 1);
    EXPECT_TRUE(a->connection);
    EXPECT_FALSE(primary->connection);
    // The connection moves before the new window comes to the front, the old one is disabled
    // before the new one is enabled, and host data resumes last.
    EXPECT_EQ(journal, QStringList({"a takes from primary", "a front", "primary disabled", "a enabled", "a resumes"}));
    journal.clear();
    EXPECT_EQ(table.Activate(1), 1);
    // Activating the window that is already active must have no effect at all.
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(table.Activate(2), 2);
    EXPECT_TRUE(b->connection);
    // Activation moves the mark and leaves the order of the windows as it was.
    EXPECT_EQ(Keys(), QStringList({QString::number(Primary), "1", "2*"}));
    EXPECT_EQ(table.lastActivated(), b);
    EXPECT_EQ(table.Activate(77), -1);
}

TEST_F(SessionWindowTableTest, ClosingTheActiveWindowHandsTheConnectionToTheOwnersFirst)
{
    Add("a", 1, Primary);
    Add("b", 2, Primary);
    table.Activate(2);
    ASSERT_TRUE(table.Close(2));
    // Window b held the connection when it was closed. It goes back to the first window of the
    // same owner, which is the primary one, not to a.
    EXPECT_TRUE(primary->connection);
    EXPECT_EQ(closed, QStringList({"b"}));
    EXPECT_EQ(Keys(), QStringList({QString::number(Primary) + "*", "1"}));
    EXPECT_TRUE(journal.contains("b temp closed"));
}

TEST_F(SessionWindowTableTest, PrimaryAndUnknownKeysAreNotClosed)
{
    Add("a", 1, Primary);
    for (qintptr key : {Primary, qintptr(42)})
        EXPECT_FALSE(table.Close(key)) << key;
    EXPECT_EQ(table.count(), 2);
    EXPECT_TRUE(closed.isEmpty());
}

TEST_F(SessionWindowTableTest, ClosingTheFirstWindowOfAnOwnerClosesTheOwnersOthers)
{
    Add("a", 1, Primary);
    // Its key equals its owner, which makes it the first window of a second group; 11 and 12
    // belong to it.
    Add("other1", 10, 10);
    Add("other2", 11, 10);
    Add("other3", 12, 10);
    table.Activate(12);
    ASSERT_TRUE(table.Close(10));
    // The others of the group close first, in table order, and the group's first window closes
    // last.
    EXPECT_EQ(closed, QStringList({"other2", "other3", "other1"}));
    // The active window was in the closed group, so the primary window becomes active.
    EXPECT_EQ(Keys(), QStringList({QString::number(Primary) + "*", "1"}));
}

TEST_F(SessionWindowTableTest, WindowsOfThePrimaryOwnerAllCloseForThePrimary)
{
    Add("a", 1, Primary);
    Add("other", 10, 10);
    Add("b", 2, Primary);
    table.Activate(2);
    EXPECT_FALSE(table.ActivateWindowsOf(*primary, true));
    EXPECT_EQ(table.count(), 1);
    EXPECT_TRUE(primary->connection);
    EXPECT_TRUE(journal.contains("primary temp closed"));
    // All three added windows are closed, including the one with an owner of its own.
    EXPECT_EQ(closed.size(), 3);
}

TEST_F(SessionWindowTableTest, LockHidesVisibleSecondaryWindowsAndUnlockShowsThoseAgain)
{
    Add("a", 1, Primary);
    // A window that is already invisible when the lock comes must not appear at the unlock.
    Add("b", 2, Primary)->visible = false;
    table.Lock();
    EXPECT_TRUE(table.IsLocked());
    // The primary window is not hidden by the table itself.
    EXPECT_FALSE(journal.contains("primary hidden"));
    journal.clear();
    table.Unlock();
    EXPECT_FALSE(table.IsLocked());
    EXPECT_TRUE(journal.contains("a shown"));
    EXPECT_FALSE(journal.contains("b shown"));
    // Resuming host data is independent of hiding: the primary window and the invisible one get it
    // too.
    for (const char* name : {"primary resumes", "a resumes", "b resumes"})
        EXPECT_TRUE(journal.contains(name)) << name;
}

TEST(MapEventText, ObjectAndEventInFiveDigitsEach)
{
    // Each number is padded with zeros to five digits: 1997 gives "01997" and 146 gives "00146".
    EXPECT_EQ(FormatMapEvent(1997, 146), "0199700146");
    EXPECT_EQ(FormatMapEvent(1997, 147), "0199700147");
}

} // namespace
