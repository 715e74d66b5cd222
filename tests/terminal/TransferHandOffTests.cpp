/*
 * Hands host bytes to a document's transfer hand-off and checks what stays in the buffer, which
 * start was asked for and which text the transfer got. One recorder plays both the starter and the
 * transfer that the start sets. The parameterised cases make one call each on a fresh document,
 * while the last test makes several calls on one buffer, each working on what the one before left.
 */
#include "TerminalFakes.h"

#include <TransferHandOff.h>

#include <gtest/gtest.h>

namespace {

// Records each start and, when asked to, sets a transfer that takes the
// host text after the lead byte.
class RecordingStarter : public TransferStarter, public TransferHook
{
public:
    void startTransfer(CHalvaneDoc& doc, const QByteArray& name, bool receiving) override
    {
        started.append((receiving ? "receive " : "send ") + name);
        // Set during the start, so that the same TakeHostText call can go on to pass the text
        // behind the name.
        if (setsTransfer)
            doc.transfers().setTransferHook(this);
    }
    void pumpSend() override {}
    void processHostText(QByteArray& pending) override
    {
        // The lead byte still stands in front of the text, so it is skipped and left in the
        // buffer.
        taken += pending.mid(1);
        pending.truncate(1);
    }
    void connectionLost() override {}

    bool setsTransfer = true;
    QByteArrayList started;
    QByteArray taken;
};

struct HandOffCase
{
    const char* name;
    QByteArray pending;
    bool withStarter;
    bool setsTransfer;
    QByteArray pendingAfter;
    const char* started;
    QByteArray taken;
    bool inProgress;
};

// The lead byte also closes the name. The literals are split because a hex escape takes in the hex
// digits that follow it, such as the A after FD.
const HandOffCase HandOffCases[] = {
    {"AnIncompleteNameWaits", "\xFD" "REPORT.TX", true, true, "\xFD" "REPORT.TX", "", "", false},
    {"TheNameStartsAReceiveAndTheTransferTakesTheText", "\xFD" "REPORT.TXT\xFD" "data", true,
     true, "\xFD", "receive REPORT.TXT", "data", true},
    {"TheSendLeadByteStartsASend", "\xFE" "UP.DAT\xFE", true, true, "\xFE", "send UP.DAT", "",
     true},
    {"AStartThatSetsNoTransferDropsTheLeadByte", "\xFD" "A\xFD" "rest", true, false, "rest",
     "receive A", "", false},
    {"WithoutAStarterTheLeadByteGoes", "\xFE" "B\xFE" "rest", false, false, "rest", "", "",
     false},
};

class TransferHandOffCases : public testing::TestWithParam<HandOffCase>
{
};

TEST_P(TransferHandOffCases, TakesTheLeadByteNameAndText)
{
    const HandOffCase& c = GetParam();
    CHalvaneDoc doc;
    RecordingStarter starter;
    starter.setsTransfer = c.setsTransfer;
    if (c.withStarter)
        doc.transfers().setTransferStarter(&starter);
    QByteArray pending = c.pending;
    doc.transfers().TakeHostText(pending);
    EXPECT_EQ(pending, c.pendingAfter);
    EXPECT_EQ(starter.started.join(" | "), c.started);
    EXPECT_EQ(starter.taken, c.taken);
    EXPECT_EQ(doc.transfers().fileTransferInProgress(), c.inProgress);
}

INSTANTIATE_TEST_SUITE_P(LeadBytes, TransferHandOffCases, testing::ValuesIn(HandOffCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransferHandOff, AfterTheTransferEndsItsLeadByteGoesAndTheNextNameStartsAgain)
{
    CHalvaneDoc doc;
    RecordingStarter starter;
    doc.transfers().setTransferStarter(&starter);
    QByteArray pending = "\xFD" "ONE\xFD";
    doc.transfers().TakeHostText(pending);
    doc.transfers().setTransferHook(nullptr); // the transfer ended
    // The buffer still holds the FD left by the first transfer, so it is now FD FD TWO FD. The
    // next call drops just the first byte, and one more call starts TWO.
    pending += "\xFD" "TWO\xFD";
    doc.transfers().TakeHostText(pending);
    EXPECT_EQ(pending, "\xFD" "TWO\xFD");
    EXPECT_FALSE(doc.transfers().fileTransferInProgress());
    doc.transfers().TakeHostText(pending);
    EXPECT_EQ(starter.started.join(" | "), "receive ONE | receive TWO");
    EXPECT_TRUE(doc.transfers().fileTransferInProgress());
}

} // namespace
