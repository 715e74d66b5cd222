/*
 * Checks the texts that carry map events to the host and the queue that holds them back. The first
 * test compares event texts byte for byte. The others drive one MapEventChannel, which asks a
 * callback for its session, and look at what the recording session received. In hold mode one
 * event is outstanding at a time, and a call of SendNextHeldEvent, standing for the host's
 * acknowledgement, releases the next.
 */
#include "MapCommandDoubles.h"
#include "MapEvent.h"
#include "MapEventChannel.h"
#include "TrafficLog.h"

#include <gtest/gtest.h>

namespace {

struct EventCase
{
    QByteArray text;
    QByteArray expected;
};

TEST(MapEventText, EveryEventCodeInItsForm)
{
    using namespace MapEvent;
    // A text is the ID and the event code, each filled with zeros to five digits; a value after
    // them ends with a carriage return. Trailing blanks and tabs are cut from a value unless the
    // last argument is true. An ID of six digits is written in full and makes the text longer.
    const EventCase cases[] = {
        {Prefix(42, Click), "0004200001"},
        {Prefix(42, RightClick), "0004200014"},
        {Prefix(42, Checked), "0004200100"},
        {Prefix(42, Unchecked), "0004200101"},
        {Value(42, EditChanged, "Smith  \t"), "0004200002Smith\r"},
        {Prefix(42, TextByFile), "0004200013"},
        {Value(42, Selection, "00003 "), "000420000300003\r"},
        {Value(42, Selection, "node ", true), "0004200003node \r"},
        {Value(42, ItemSelected, "a"), "0004200004a\r"},
        {Value(42, ItemDeselected, "a"), "0004200005a\r"},
        {Prefix(42, Focus), "0004200006"},
        {Value(42, DoubleClick, "row"), "0004200007row\r"},
        {Value(42, CellChanged, "03" "00002|new "), "000420012503" "00002|new\r"},
        {Value(42, GridClick, "01first"), "000420012601first\r"},
        {Prefix(42, BracketOpen), "0004200106"},
        {Prefix(42, BracketClose), "0004200107"},
        {Prefix(1, SignOff), "0000100015"},
        {Value(42, MouseOver, "100,200"), "0004200016100,200\r"},
        {Prefix(0, PointerLeft), "0000000017"},
        {Prefix(1997, SessionLocked), "0199700146"},
        {Value(42, ImageRequest, "xray.bmp"), "0004200135xray.bmp\r"},
        {Value(42, SubMapRequest, "sub\r\n", true), "0004200136sub\r\n\r"},
        {Value(1, SecurityRequest, "clinical/menu"), "0000100137clinical/menu\r"},
        {Value(0, SecurityWritten, "clinical/menu"), "0000000138clinical/menu\r"},
        {Prefix(1, GroupListRequest), "0000100141"},
        {Value(0, SecurityQuery, "clinical/menu NURSE"), "0000000145clinical/menu NURSE\r"},
        {Prefix(123456, 1), "12345600001"},
    };
    for (const EventCase& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

class HoldQueue : public ::testing::Test
{
protected:
    TrafficLog log{QStringLiteral("/nonexistent"), 1};
    RecordingSession session;
    bool haveSession = true;
    // Declared last because members are built in order and the channel is handed log. The lambda
    // reads haveSession when it is called, so a test can take the session away later.
    MapEventChannel channel{log, [this] { return haveSession ? &session : nullptr; }};
};

TEST_F(HoldQueue, WithoutHoldEveryEventGoesAtOnce)
{
    channel.SendToHost("0000100001");
    channel.SendToHost("0000200001");
    EXPECT_EQ(session.sent, (QByteArrayList{"0000100001", "0000200001"}));
    EXPECT_TRUE(session.status.isEmpty());
}

TEST_F(HoldQueue, HeldEventsWaitForEachAcknowledgement)
{
    channel.HoldEvents();
    channel.SendToHost("A");
    channel.SendToHost("B");
    EXPECT_TRUE(session.sent.isEmpty());
    // HoldEvents counts an event as outstanding, so even A had to wait. The first two calls
    // release A and B; the third finds the queue empty and clears the outstanding mark. C
    // therefore goes straight out, becomes outstanding itself and keeps D waiting.
    channel.SendNextHeldEvent();
    EXPECT_EQ(session.sent, QByteArrayList{"A"});
    channel.SendNextHeldEvent();
    channel.SendNextHeldEvent();
    EXPECT_EQ(session.sent, (QByteArrayList{"A", "B"}));
    EXPECT_EQ(channel.GetEventOutstanding(), 0);
    channel.SendToHost("C");
    channel.SendToHost("D");
    EXPECT_EQ(session.sent, (QByteArrayList{"A", "B", "C"}));
    EXPECT_EQ(channel.HeldEvents(), QByteArrayList{"D"});
}

TEST_F(HoldQueue, DiscardEmptiesTheQueueUnlessATransferIsPending)
{
    channel.HoldEvents();
    channel.SendToHost("A");
    // With true the queue is kept and a mark is left for TakeDiscardMark to collect. With false
    // the queue is emptied and no mark remains. The outstanding event is still counted after both.
    channel.DiscardHeldEvents(true);
    EXPECT_EQ(channel.HeldEvents(), QByteArrayList{"A"});
    EXPECT_TRUE(channel.TakeDiscardMark());
    channel.DiscardHeldEvents(false);
    EXPECT_TRUE(channel.HeldEvents().isEmpty());
    EXPECT_FALSE(channel.TakeDiscardMark());
    EXPECT_EQ(channel.GetEventOutstanding(), 1);
}

TEST_F(HoldQueue, StatusPaneShowsDirectTextsOnly)
{
    session.showEvents = true;
    channel.SendToHost("X");
    channel.HoldEvents();
    channel.SendToHost("Y");
    channel.SendNextHeldEvent();
    EXPECT_EQ(session.sent, (QByteArrayList{"X", "Y"}));
    EXPECT_EQ(session.status, QByteArrayList{"X"});
}

TEST_F(HoldQueue, SendHeldWaitsBehindAnOutstandingEvent)
{
    // Hold mode was not switched on, yet the text goes into the queue, and the mode stays off.
    channel.SendHeld("done\n");
    EXPECT_EQ(channel.HeldEvents(), QByteArrayList{"done\n"});
    EXPECT_EQ(channel.GetHoldMode(), 0);
}

TEST_F(HoldQueue, WithoutASessionTextsAreLost)
{
    haveSession = false;
    // The text is not queued either, so nothing is kept for a later session.
    channel.SendToHost("A");
    EXPECT_TRUE(channel.HeldEvents().isEmpty());
    EXPECT_TRUE(session.sent.isEmpty());
}

} // namespace
