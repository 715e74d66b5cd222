/*
 * Checks the gates that HostOutput puts between a send and the connection: the hold, a running
 * transfer, a connection not yet writable and a connection that takes less than offered. Each test
 * builds its own Output, sends through it and compares the returned count with what
 * RecordingConnection received and what was kept back.
 */
#include "TerminalFakes.h"

#include <HostOutput.h>

#include <gtest/gtest.h>

namespace {

// The held text and the two flags live outside HostOutput and are passed to it, so tests can check
// them directly. They, the log and the connection are declared before the object that uses them,
// because members are built in that order.
struct Output
{
    QByteArray heldText;
    int holdOn = 0;
    int connected = 0;
    CallLog log;
    RecordingConnection connection{log};
    HostOutput output{heldText, holdOn, connected};

    Output()
    {
        output.setConnection(&connection);
        // A new connection takes nothing until it is reported writable; the last test relies on
        // that.
        output.writable();
    }
};

TEST(HostOutput, ARunningTransferKeepsWhatIsNotForcedUntilItEnds)
{
    Output o;
    o.output.setTransferRunning(true);
    EXPECT_EQ(o.output.send("key", 3, false, false), 0);
    // The third argument forces a send past a running transfer, so these bytes arrive although
    // "key" was kept.
    EXPECT_EQ(o.output.send("ack", 3, true, false), 3);
    EXPECT_EQ(o.connection.take(), "ack");
    o.output.setTransferRunning(false);
    EXPECT_EQ(o.output.takeHeldDuringTransfer(), "key");
    EXPECT_TRUE(o.output.takeHeldDuringTransfer().isEmpty());
}

TEST(HostOutput, TheHoldComesBeforeEveryOtherGate)
{
    Output o;
    o.output.setTransferRunning(true);
    o.output.hold();
    EXPECT_TRUE(o.output.isHeld());
    EXPECT_EQ(o.holdOn, 1);
    // Forcing would get past the transfer, but the hold is asked first and captures the text.
    EXPECT_EQ(o.output.send("ab", 2, true, false), 0);
    EXPECT_EQ(o.heldText, "ab");
    EXPECT_TRUE(o.output.takeHeldDuringTransfer().isEmpty());
    // Sends that are not to be captured pass the hold and meet the others.
    EXPECT_EQ(o.output.send("cd", 2, false, true), 0);
    EXPECT_EQ(o.output.takeHeldDuringTransfer(), "cd");
}

TEST(HostOutput, ReleasingReturnsWhatWasHeldAndDroppingForgetsIt)
{
    Output o;
    o.output.hold();
    o.output.send("one", 3, false, false);
    EXPECT_EQ(o.output.release(), "one");
    EXPECT_FALSE(o.output.isHeld());
    EXPECT_TRUE(o.heldText.isEmpty());
    EXPECT_EQ(o.output.send("two", 3, false, false), 3);

    o.output.hold();
    o.output.send("three", 5, false, false);
    o.output.drop();
    EXPECT_EQ(o.holdOn, 0);
    EXPECT_TRUE(o.heldText.isEmpty());
    // drop() ended the hold and cleared its text, so nothing is left to hand back.
    EXPECT_TRUE(o.output.release().isEmpty());
}

TEST(HostOutput, ANewConnectionStartsUnconnectedWithoutTheOldQueue)
{
    Output o;
    // Taking no bytes makes the connection look full, so "abc" goes to the queue.
    o.connection.capacity = 0;
    EXPECT_EQ(o.output.send("abc", 3, false, false), 0);
    EXPECT_EQ(o.output.queuedSize(), 3);
    CallLog log;
    RecordingConnection next(log);
    o.output.setConnection(&next);
    EXPECT_EQ(o.connected, 0);
    EXPECT_EQ(o.output.queuedSize(), 0);
    // Even with both bypass arguments set, nothing goes out before writable(), and the check on
    // next.sent shows it is not delivered later either.
    EXPECT_EQ(o.output.send("x", 1, true, true), 0);
    o.output.writable();
    EXPECT_EQ(o.connected, 1);
    EXPECT_EQ(next.sent, "");
    EXPECT_EQ(o.output.send("y", 1, false, false), 1);
    EXPECT_EQ(next.sent, "y");
}

} // namespace
