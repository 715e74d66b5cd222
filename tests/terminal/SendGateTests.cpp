/*
 * Drives CHalvaneDoc directly, mostly through FakeSession, and checks what reaches the connection,
 * the call log and the document's own fields. The first tests cover what holds bytes back in Send:
 * capture, an open word document, a connection not yet writable, partial takes and errors. The
 * rest cover transfer hooks, the mode pane, station switching, default strings and stored options.
 */
#include "TerminalFakes.h"

#include <IniFile.h>

#include <gtest/gtest.h>

namespace {

TEST(SendGates, CaptureTakesTheTextEvenWithoutConnection)
{
    CHalvaneDoc doc;
    doc.captureOn = 1;
    // The captured text does not show in the return value, which stays 0 without a connection.
    EXPECT_EQ(doc.Send("abc"), 0);
    EXPECT_EQ(doc.captureText, "abc");
}

TEST(SendGates, NoCaptureBypassesCapture)
{
    FakeSession s;
    s.doc.captureOn = 1;
    // The third argument skips the capture, so the bytes reach the connection and count in the
    // result.
    EXPECT_EQ(s.doc.Send("abc", 0, 1), 3);
    EXPECT_EQ(s.connection.sent, "abc");
    EXPECT_TRUE(s.doc.captureText.isEmpty());
}

TEST(SendGates, WordWatchBlocksUnlessForced)
{
    FakeSession s;
    s.environment.wordOpen = true;
    EXPECT_EQ(s.doc.Send("abc"), 0);
    EXPECT_EQ(s.log.take(), "word reminder");
    // The second argument passes the gate while wordOpen is still true. Only xy arrives, so the
    // blocked abc was not kept for later.
    EXPECT_EQ(s.doc.Send("xy", 1), 2);
    EXPECT_EQ(s.connection.sent, "xy");
}

TEST(SendGates, NothingLeavesBeforeTheConnectionMaySend)
{
    CallLog log;
    RecordingConnection connection(log);
    CHalvaneDoc doc;
    EXPECT_EQ(doc.Send("abc"), 0);
    doc.setConnection(&connection);
    // Setting a connection is not enough: until it has reported itself writable, it is not even
    // called.
    EXPECT_EQ(doc.Send("abc"), 0);
    EXPECT_EQ(connection.sendCalls, 0);
    doc.OnConnectionWritable();
    EXPECT_EQ(doc.SendChar('x'), 1);
    // Both refused abc texts were dropped rather than queued, or they would come out ahead of the
    // x.
    EXPECT_EQ(connection.sent, "x");
}

TEST(SendGates, PartialTakesAreLoopedUntilAllIsSent)
{
    FakeSession s;
    s.connection.capacity = 3;
    EXPECT_EQ(s.doc.Send("abcdefgh"), 8);
    EXPECT_EQ(s.connection.sent, "abcdefgh");
    // With 3 bytes taken per call, the 8 bytes leave as 3, 3 and 2.
    EXPECT_EQ(s.connection.sendCalls, 3);
}

TEST(SendGates, AConnectionThatTakesNothingDoesNotSpinAndTheRestLeavesLater)
{
    FakeSession s;
    s.connection.capacity = 0;
    s.connection.sendCalls = 0;
    EXPECT_EQ(s.doc.Send("abc"), 0);
    // One call that takes nothing ends the loop, and the three bytes wait in the queue.
    EXPECT_EQ(s.connection.sendCalls, 1);
    EXPECT_EQ(s.doc.output().queuedSize(), 3);
    // Later bytes keep their order behind the waiting ones.
    EXPECT_EQ(s.doc.Send("de"), 0);
    // With -1 the connection takes all it is offered, so the writable notice flushes abc and then
    // de.
    s.connection.capacity = -1;
    s.doc.OnConnectionWritable();
    EXPECT_EQ(s.connection.sent, "abcde");
    EXPECT_EQ(s.doc.output().queuedSize(), 0);
}

TEST(SendGates, AConnectionErrorEndsTheSend)
{
    FakeSession s;
    s.connection.failWith = -1;
    EXPECT_EQ(s.doc.Send("abc"), 0);
    // Unlike a connection that takes nothing, an error leaves no bytes queued for a later attempt.
    EXPECT_EQ(s.doc.output().queuedSize(), 0);
}

TEST(SendGates, WritableNoticeLetsARunningTransferSend)
{
    // Declared before the session, so it outlives the document that is given its address.
    struct CountingTransfer : TransferHook
    {
        int pumps = 0;
        void pumpSend() override { ++pumps; }
        void processHostText(QByteArray&) override {}
        void connectionLost() override {}
    } transfer;
    FakeSession s;
    // Set after FakeSession's constructor has given its own writable notice, so the one pump
    // counted below belongs to the explicit call.
    s.doc.transfers().setTransferHook(&transfer);
    s.doc.OnConnectionWritable();
    EXPECT_EQ(transfer.pumps, 1);
    EXPECT_EQ(s.doc.connected, 1);
}

TEST(SendGates, FileTransferBytesAreNoPasswordBanner)
{
    // The transfer takes the text; a banner phrase inside the file's bytes
    // must not arm the login automation.
    struct TakingTransfer : TransferHook
    {
        void pumpSend() override {}
        void processHostText(QByteArray& pending) override { pending.truncate(1); }
        void connectionLost() override {}
    } transfer;
    FakeSession s;
    // Makes the fake accept this name, so that a refusal cannot be the reason loginArmed stays 0.
    s.login.acceptName = "carl";
    s.doc.transfers().setTransferHook(&transfer);
    s.doc.ProcessHostData("\xFD" "X:passwd: INFO: Changing password for carl\n");
    EXPECT_FALSE(s.log.take().contains("password"));
    EXPECT_EQ(s.doc.loginArmed, 0);
    s.doc.transfers().setTransferHook(nullptr);
    // The same banner outside a transfer must reach the login hook, which shows that the transfer,
    // not the wording, kept it away before.
    s.doc.ProcessHostData("\nX:passwd: INFO: Changing password for carl\n");
    EXPECT_TRUE(s.log.take().contains("password 0 carl"));
}

TEST(PauseAndLocalMode, LocalModeShowsBlkAndRestoresThePane)
{
    CHalvaneDoc doc;
    // This sequence puts INS in the pane, which gives local mode a text to restore.
    doc.ProcessHostData("\x1bq");
    doc.terminal().SetLocalMode(true);
    EXPECT_EQ(doc.terminal().modePaneText, "BLK");
    doc.terminal().SetLocalMode(false);
    EXPECT_EQ(doc.terminal().modePaneText, "INS");
}

TEST(StationFunction, SwitchingSelectsTablesAndCaret)
{
    FakeSession s;
    QList<bool> caret;
    QObject::connect(&s.doc.terminal(), &TerminalState::caretVisibleChanged, [&](bool v) { caret.append(v); });
    // Each call names the current station function first and the new one second, so the three
    // calls form a chain from 0 back to 0.
    s.doc.SetStationType(0, 2);
    EXPECT_EQ(s.doc.screen.charTable, &s.doc.screen.blankTable);
    s.doc.SetStationType(2, 3);
    EXPECT_EQ(s.doc.screen.charTable, &s.doc.screen.identityTable);
    s.doc.SetStationType(3, 0);
    // The signal comes on each switch, even from 2 to 3 where the caret is already hidden.
    EXPECT_EQ(caret, (QList<bool>{false, false, true}));
    EXPECT_EQ(s.doc.stationFunction, 0);
}

TEST(DocumentDefaults, FunctionKeysAndSessionParameters)
{
    CHalvaneDoc doc;
    EXPECT_EQ(doc.terminal().fkeyStrings[0], "\x15");
    EXPECT_EQ(doc.terminal().fkeyStrings[2], ":w\r");
    EXPECT_EQ(doc.terminal().fkeyStrings[10], "cW");
    EXPECT_EQ(doc.terminal().fkeyStrings[26], ":!A\r");
    EXPECT_EQ(doc.terminal().fkeyStrings[30], "!}Y\r");
    EXPECT_TRUE(doc.terminal().fkeyLabels[5].isEmpty());
    EXPECT_EQ(doc.terminal().homeKeyString, "\x1e");
    EXPECT_EQ(doc.hostPort, 2003);
    EXPECT_EQ(doc.hostData.processNesting, 1);
    EXPECT_EQ(doc.sessionParams[7], "SIGNOFF\r");

    const QByteArray file = "notes.txt";
    EXPECT_TRUE(doc.SetSessionParameter(3, &file));
    EXPECT_FALSE(doc.SetSessionParameter(15, &file));
    EXPECT_FALSE(doc.SetSessionParameter(-1, &file));
    // True reads the value just set, while false still gives acpfile.txt for the same index.
    EXPECT_EQ(doc.GetSessionParameter(3, true), "notes.txt");
    EXPECT_EQ(doc.GetSessionParameter(3, false), "acpfile.txt");
    EXPECT_EQ(doc.GetSessionParameter(20, true), "");
}

TEST(DocumentOptions, ReadAtConstructionAndWrittenForThePrimaryWindow)
{
    IniFile& ini = IniFile::profile();
    // The document reads its options while it is constructed, so these values must be stored
    // first.
    ini.writeString("Options Section", "BellOn", "0");
    ini.writeString("Options Section", "PrinterPort", "LPT2");
    ini.writeString("Multi Media", "ClickSound", "tick.wav");
    {
        CHalvaneDoc doc;
        EXPECT_EQ(doc.options.bellOn, 0);
        EXPECT_EQ(doc.options.printerPort, "LPT2");
        EXPECT_EQ(doc.options.clickSound, "tick.wav");
        EXPECT_EQ(doc.options.disconnectOn255, 1);
        doc.ToggleWorkstationPrint();
    }
    EXPECT_EQ(ini.readInt("Options Section", "DisableWSPrint", 0), 1);

    CallLog log;
    FakeEnvironment secondary(log);
    secondary.mainWindow = false;
    CHalvaneDoc doc;
    doc.setEnvironment(&secondary);
    doc.ToggleWorkstationPrint();
    // A toggle from the stored 1 would write 0, so the remaining 1 shows that a secondary window
    // does not write.
    EXPECT_EQ(ini.readInt("Options Section", "DisableWSPrint", 0), 1);
    // The profile is shared, so the values would otherwise reach later tests. EXPECT checks do not
    // end a test, so a failed one still gets here.
    ini.deleteSection("Options Section");
    ini.deleteSection("Multi Media");
}

} // namespace
