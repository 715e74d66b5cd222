/*
 * Checks what the dispatcher sends back for host commands that ask something, by feeding a block
 * and taking the bytes that reached the recording connection. A table covers the plain answers
 * together with their force flag; separate tests cover message boxes, capture and the points
 * dialog. Message boxes are answered by a responder each test installs, and the points dialog is a
 * fake that must be handed to the dispatcher before the block is fed.
 */
#include "HostCommandFakes.h"

#include "LogCapture.h"

#include <MessageBox.h>

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct ReplyCase
{
    const char* name;
    QByteArray block;
    // Takes the settings as well as the session, because the Excel answer also depends on a
    // registry key.
    std::function<void(HostCommandSession&, TemporarySettings&)> setup;
    QByteArray reply;
    bool forced;
};

class HostCommandRepliesTest : public ::testing::Test
{
protected:
    // The responder is shared by the whole process, and some tests install one that writes to a
    // local variable. Left in place, it would refer to a dead variable in the next test.
    void TearDown() override { MessageBox::setResponder(nullptr); }
    TemporarySettings settings;
};

// Each reply is checked twice: with no watched Word document open it leaves
// byte for byte; with one open only a forced reply leaves.
TEST_F(HostCommandRepliesTest, RepliesByteForByteWithTheirForceFlag)
{
    // The answer goes to the host as the button's number and a line feed: Yes gives "6\n" here,
    // and No gives "7\n" in a later test.
    MessageBox::setResponder([](const MessageBox::Request&) { return int(MessageBox::IdYes); });
    const auto none = [](HostCommandSession&, TemporarySettings&) {};
    const auto registerXls = [](TemporarySettings& s) {
        s.registry().createKey("HKEY_CLASSES_ROOT\\.xls");
    };
    const QString existing = settings.path("present.txt");
    // The temporary QFile closes at the end of the statement and leaves an empty file behind,
    // which is enough for an existence check.
    QFile(existing).open(QIODevice::WriteOnly);
    // Where two settings matter, the rows show how they combine. Excel needs both the option and
    // the registered .xls key, and either one alone answers EXCELNO. For Acrobat the main option
    // decides first, so the large-file option has no effect once useAcrobat is 0.
    const ReplyCase cases[] = {
        {"timer fired", Block(0x91), [](auto& s, auto&) { s.app.timerFired = true; }, "1\r", true},
        {"timer not fired", Block(0x91), none, "0\r", true},
        {"wait on Acrobat", Block(0xA4), none, "\rACROBATWAIT\r", false},
        {"no wait on Acrobat", Block(0xA4), [](auto& s, auto&) { s.doc.options.waitOnAcrobat = 0; },
         "\rACROBATNOWAIT\r", false},
        {"misc charge PC", Block(0xB5), [](auto& s, auto&) { s.doc.stationFunction = 7; }, "\rMISCYES\r",
         false},
        {"other station", Block(0xB5), none, "\rMISCNO\r", false},
        {"file exists", Block(0xBC, existing.toLocal8Bit()), none, "\rFILEEXISTSYES\r", false},
        {"file missing", Block(0xBC, settings.path("absent.txt").toLocal8Bit()), none,
         "\rFILEEXISTSNO\r", false},
        {"file name empty", Block(0xBC), none, "\rFILEEXISTSNO\r", false},
        {"Excel used and registered", Block(0xC9),
         [&](auto& s, auto& t) { s.doc.options.useExcel = 1; registerXls(t); }, "\rEXCELYES\r", false},
        {"Excel used, not registered", Block(0xC9), [](auto& s, auto&) { s.doc.options.useExcel = 1; },
         "\rEXCELNO\r", false},
        {"Excel registered, not used", Block(0xC9), [&](auto&, auto& t) { registerXls(t); },
         "\rEXCELNO\r", false},
        {"Acrobat", Block(0xCC), none, "\rACROBATYES\r", false},
        {"Acrobat for large files", Block(0xCC), [](auto& s, auto&) { s.doc.options.useAcrobat10MB = 1; },
         "\rACROBATLYES\r", false},
        {"no Acrobat", Block(0xCC), [](auto& s, auto&) { s.doc.options.useAcrobat = 0; }, "\rACROBATNO\r",
         false},
        {"no Acrobat, large files on", Block(0xCC),
         [](auto& s, auto&) {
             s.doc.options.useAcrobat = 0;
             s.doc.options.useAcrobat10MB = 1;
         },
         "\rACROBATNO\r", false},
        {"question answered Yes", Block(0xAD, "Delete?"), none, "6\n", true},
        {"points dialog done", Block(0xF1, "5"), none, "\r", true},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool wordOpen : {false, true}) {
            // Settings and session are new for each pass, so the .xls key from one row cannot turn
            // the following "not registered" row into a yes. The settings are declared first and
            // therefore outlive the session.
            TemporarySettings fresh;
            HostCommandSession session;
            FakePointsDialog points(session.log);
            session.dispatcher.setPointsDialog(&points);
            c.setup(session, fresh);
            session.environment.wordOpen = wordOpen;
            session.feed(c.block);
            EXPECT_EQ(session.connection.take(), wordOpen && !c.forced ? QByteArray() : c.reply)
                << (wordOpen ? "Word document open" : "no Word document");
            EXPECT_TRUE(session.doc.pendingInput.isEmpty());
        }
    }
}

TEST_F(HostCommandRepliesTest, QuestionBoxAsksAndTheAnswerLeaves)
{
    MessageBox::Request seen{};
    MessageBox::setResponder([&seen](const MessageBox::Request& r) {
        seen = r;
        return int(MessageBox::IdNo);
    });
    const QString titleBefore = MessageBox::title();
    HostCommandSession session;
    session.feed(B("\xEB\xAD" "Really delete the chart?" "\xAD\xEB"));
    EXPECT_EQ(seen.caption, QStringLiteral("TORV Confirmation"));
    EXPECT_EQ(seen.text, QStringLiteral("Really delete the chart?"));
    EXPECT_EQ(seen.buttons, MessageBox::YesNo);
    EXPECT_EQ(seen.icon, MessageBox::Question);
    EXPECT_EQ(session.connection.take(), "7\n");
    // The caption belongs to this one box, so the title shared by other boxes must be unchanged
    // afterwards.
    EXPECT_EQ(MessageBox::title(), titleBefore);
}

TEST_F(HostCommandRepliesTest, NotificationBoxSendsNothing)
{
    MessageBox::Request seen{};
    MessageBox::setResponder([&seen](const MessageBox::Request& r) {
        seen = r;
        return int(MessageBox::IdOk);
    });
    HostCommandSession session;
    session.feed(Block(0xE6, "Lab results are ready"));
    EXPECT_EQ(seen.caption, QStringLiteral("TORV Notification"));
    EXPECT_EQ(seen.text, QStringLiteral("Lab results are ready"));
    EXPECT_EQ(seen.buttons, MessageBox::Ok);
    EXPECT_EQ(seen.icon, MessageBox::Information);
    EXPECT_EQ(session.connection.take(), "");
}

TEST_F(HostCommandRepliesTest, RepliesAreCapturedWhileCaptureIsOn)
{
    HostCommandSession session;
    session.doc.captureOn = 1;
    session.feed(Block(0xB5));
    EXPECT_EQ(session.connection.take(), "");
    // Capture takes the reply with both carriage returns, and it is diverted rather than copied:
    // the connection got nothing.
    EXPECT_EQ(session.doc.captureText, "\rMISCNO\r");
}

TEST_F(HostCommandRepliesTest, PointsDialogReadsParameterEightOnceAndStopsOnSignOff)
{
    HostCommandSession session;
    FakePointsDialog points(session.log);
    session.dispatcher.setPointsDialog(&points);
    // The first byte of the 0xD2 text is the parameter's index, 8, and the rest is its value. The
    // next 0xF1 uses it as the file name and puts "coord" back, so a second dialog without a new
    // 0xD2 opens "coord". The blank in " 12" does not reach the dialog's number.
    session.feed(Block(0xD2, B("\x08" "ward7.pts")));
    session.feed(Block(0xF1, " 12"));
    EXPECT_EQ(session.log.take(), "points ward7.pts 12");
    EXPECT_EQ(session.doc.sessionParams[8], "coord");

    // Ended by the automatic sign-off: no reply and the pass stops at once.
    points.result = PointsDialog::EndedBySignOff;
    // Drops the "\r" of the first dialog, so that the empty check below speaks for the second one.
    session.connection.take();
    session.feed(Block(0xF1, "3") + "AB");
    EXPECT_EQ(session.log.take(), "points coord 3");
    EXPECT_EQ(session.connection.take(), "");
    // The command itself is gone, but the 0xEB pair around it and the AB behind it stay queued
    // instead of being processed. The literal is split because a hex escape takes in as many hex
    // digits as follow, and A and B are hex digits.
    EXPECT_EQ(session.doc.pendingInput, B("\xEB\xEB" "AB"));
}

TEST_F(HostCommandRepliesTest, PointsDialogMissingSendsNoInventedReply)
{
    LogCapture log("brindlepax.hostcmd");
    HostCommandSession session;
    session.feed(Block(0xF1, "5"));
    EXPECT_EQ(session.connection.take(), "");
    EXPECT_EQ(session.doc.sessionParams[8], "coord");
    EXPECT_TRUE(log.joined().contains("0xF1")) << log.joined().constData();
}

} // namespace
