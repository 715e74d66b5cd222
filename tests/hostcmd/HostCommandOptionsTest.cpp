/*
 * Feeds host command blocks into a fresh session and compares the run options the dispatcher ends
 * up with against expected ones. Describe turns both sides into text, so a mismatch prints names
 * and values, and With builds the expected side from the defaults plus the fields a case changes.
 * Later tests follow how long options last: through a screen reset, through the two resets meant
 * for their consumers, and for the screen-output flag until a host byte clears it.
 */
#include "HostCommandFakes.h"

#include <gtest/gtest.h>

namespace {

// The options as one comparable text.
QByteArray Describe(const RunOptions& o)
{
    // A field missing from this text would drop out of the comparisons below unnoticed. Order and
    // spacing count too, since one test matches the text against a literal.
    return "wait=" + QByteArray::number(o.runWait) + " hidden=" + QByteArray::number(o.runHidden)
           + " showTransfer=" + QByteArray::number(o.runShowTransfer)
           + " deleteReceived=" + QByteArray::number(o.runDeleteReceived)
           + " deleteSent=" + QByteArray::number(o.runDeleteSent) + " status=[" + o.runStatusText
           + "] reply=[" + o.runReplyText + "] compressReceive=" + QByteArray::number(o.compressReceive)
           + " compressSend=" + QByteArray::number(o.compressSend)
           + " paced=" + QByteArray::number(o.transferPaced)
           + " hiddenTransfer=" + QByteArray::number(o.transferHidden) + " pcBackup=[" + o.pcBackupText
           + "]";
}

RunOptions With(const std::function<void(RunOptions&)>& change)
{
    RunOptions o;
    change(o);
    return o;
}

class HostCommandOptionsTest : public ::testing::Test
{
protected:
    TemporarySettings settings;
};

TEST_F(HostCommandOptionsTest, EachBlockSetsItsOptions)
{
    // The first row puts two commands in one block: 0xEB opens and closes it, and each code byte
    // stands on both sides of its text, empty here. For 0xC1 a T or t turns on receiving and an R
    // sending, so "xR" passes over the x and sets compressSend alone. 0xC5 stores its text between
    // carriage returns, and 0x41 leaves the defaults as they were.
    const std::pair<QByteArray, RunOptions> cases[] = {
        {B("\xEB\x93\x93\xE5\xE5\xEB"), With([](RunOptions& o) { o.runWait = 0; o.runHidden = 1; })},
        {Block(0xE8), With([](RunOptions& o) { o.runShowTransfer = 1; })},
        {Block(0xD8), With([](RunOptions& o) { o.runDeleteReceived = 1; })},
        {Block(0xD7), With([](RunOptions& o) { o.runDeleteSent = 1; })},
        {Block(0xBF, "Printing labels"), With([](RunOptions& o) { o.runStatusText = "Printing labels"; })},
        {Block(0xC5, "DONE"), With([](RunOptions& o) { o.runReplyText = "\rDONE\r"; })},
        {Block(0xC1, "TR"), With([](RunOptions& o) { o.compressReceive = 1; o.compressSend = 1; })},
        {Block(0xC1, "t"), With([](RunOptions& o) { o.compressReceive = 1; })},
        {Block(0xC1, "xR"), With([](RunOptions& o) { o.compressSend = 1; })},
        {Block(0xC3), With([](RunOptions& o) { o.transferPaced = 1; })},
        {Block(0xC4), With([](RunOptions& o) { o.transferHidden = 1; })},
        {Block(0xE1, "backup set 3"), With([](RunOptions& o) { o.pcBackupText = "backup set 3"; })},
        {Block(0x41, "abc"), RunOptions()},
    };
    for (const auto& [block, expected] : cases) {
        HostCommandSession session;
        session.feed(block);
        EXPECT_EQ(Describe(session.dispatcher.state().runOptions), Describe(expected))
            << block.toHex(' ').constData();
        // The block must be used up and unanswered, even for a code that sets nothing.
        EXPECT_TRUE(session.doc.pendingInput.isEmpty());
        EXPECT_EQ(session.connection.take(), "");
    }
}

TEST_F(HostCommandOptionsTest, OptionsStayUntilAScreenResetWhichKeepsPcBackupText)
{
    HostCommandSession session;
    session.feed(B("\xEB") + Command(0x93) + Command(0xC1, "TR") + Command(0xE1, "set") + Command(0xC4)
                 + Command(0xC5, "R") + B("\xEB"));
    session.feed("text"); // ordinary output changes nothing
    const QByteArray before = Describe(session.dispatcher.state().runOptions);
    EXPECT_EQ(before, "wait=0 hidden=0 showTransfer=0 deleteReceived=0 deleteSent=0 status=[] reply=[\rR\r] "
                      "compressReceive=1 compressSend=1 paced=0 hiddenTransfer=1 pcBackup=[set]");
    session.doc.ResetScreen();
    EXPECT_EQ(Describe(session.dispatcher.state().runOptions),
              Describe(With([](RunOptions& o) { o.pcBackupText = "set"; })));
}

TEST_F(HostCommandOptionsTest, ConsumersResetTheirOwnOptions)
{
    RunOptions o = With([](RunOptions& r) {
        r.runWait = 0;
        r.runReplyText = "x";
        r.compressSend = 1;
        r.pcBackupText = "p";
    });
    // The first reset restores runWait and runReplyText but leaves compressSend to the second one.
    // pcBackupText belongs to neither and survives both.
    o.resetRunOptions();
    EXPECT_EQ(Describe(o), Describe(With([](RunOptions& r) { r.compressSend = 1; r.pcBackupText = "p"; })));
    o.resetTransferOptions();
    EXPECT_EQ(Describe(o), Describe(With([](RunOptions& r) { r.pcBackupText = "p"; })));
}

TEST_F(HostCommandOptionsTest, ScreenOutputOffUntilTheHostWaitEnds)
{
    HostCommandSession session;
    session.feed(Block(0xF0));
    EXPECT_EQ(session.doc.terminal().screenOutputOff, 1);
    // This byte arrives bare, without the 0xEB frame that 0xF0 came in.
    session.feed(B("\xDD"));
    EXPECT_EQ(session.doc.terminal().screenOutputOff, 0);
}

} // namespace
