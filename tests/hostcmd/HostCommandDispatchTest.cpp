/*
 * Feeds raw host bytes to a session and checks how command blocks are cut out of the stream, run
 * and removed. A block is the lead byte 0xEB, then commands written as code, argument and the same
 * code again, then 0xEB. Unfinished bytes stay in the document's pendingInput, and screen output
 * behind them waits. Handlers and fakes write to one shared log, which take() returns joined by "
 * | " and empties, so the order of calls across objects can be compared. Later tests cover
 * dropping commands that stay open and the private bytes outside blocks.
 */
#include "HostCommandFakes.h"
#include "LogCapture.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class HostCommandDispatchTest : public ::testing::Test
{
protected:
    // The text of the top region row from column 0.
    static QByteArray ScreenText(const CHalvaneDoc& doc, int length)
    {
        QByteArray text;
        for (int col = 0; col < length; ++col)
            text += char(doc.screen.charAt(col, doc.screen.regionTopRow));
        return text;
    }

    // Created before the test body runs, so sessions made there read a fresh profile.
    TemporarySettings settings;
};

// The input is cut inside the argument and again just before the closing lead byte. The routine
// must wait for the second 0xB4 and then get the argument in one piece. The text AB ahead of the
// block is consumed at once and does not wait for it.
TEST_F(HostCommandDispatchTest, BlockSplitAcrossReadsRunsOnceComplete)
{
    HostCommandSession session;
    RecordingRoutine registry(session.log);
    session.dispatcher.setRoutine(0xB4, &registry);

    session.feed(B("AB\xEB\xB4" "HKEY_LOCAL"));
    EXPECT_EQ(session.doc.pendingInput, B("\xEB\xB4" "HKEY_LOCAL"));
    EXPECT_EQ(session.log.take(), "");
    session.feed(B("_MACHINE\\X"));
    EXPECT_EQ(session.log.take(), "");
    session.feed(B("\xB4"));
    EXPECT_EQ(session.log.take(), "routine 0xB4 HKEY_LOCAL_MACHINE\\X");
    // The command is gone but its block is still open: the next byte may be another code or the
    // closing 0xEB.
    EXPECT_EQ(session.doc.pendingInput, B("\xEB"));
    session.feed(B("\xEB" "CD"));
    EXPECT_TRUE(session.doc.pendingInput.isEmpty());
    EXPECT_EQ(ScreenText(session.doc, 4), "ABCD");
}

// 0x93 is handled by the dispatcher itself and leaves no log entry; its effect is runWait going to
// 0. The argument "a\0b" shows that a NUL does not end an argument, since just the repeated code
// does.
TEST_F(HostCommandDispatchTest, EveryCommandOfABlockInOrderThenOutputResumes)
{
    HostCommandSession session;
    RecordingRoutine routine(session.log);
    for (unsigned char code : {0x97, 0xB4, 0xEA})
        session.dispatcher.setRoutine(code, &routine);
    session.feed(B("\xEB") + Command(0x97, "pw") + Command(0x93) + Command(0xB4, B("a\0b"))
                 + Command(0xEA, "file.pdf") + B("\xEB" "OK"));
    EXPECT_EQ(session.log.take(), B("routine 0x97 pw | routine 0xB4 a\0b | routine 0xEA file.pdf"));
    EXPECT_EQ(session.dispatcher.state().runOptions.runWait, 0);
    EXPECT_EQ(ScreenText(session.doc, 2), "OK");
}

TEST_F(HostCommandDispatchTest, SecondLeadByteOpensANewBlock)
{
    HostCommandSession session;
    session.feed(Block(0x93) + B("\xEB" "Xhello"));
    // 'X' is taken as a code; everything up to the next 'X' is its argument.
    EXPECT_EQ(session.doc.pendingInput, B("\xEB" "Xhello"));
    // The second X closes the command, which has no handler and vanishes, and the 0xEB closes the
    // block, so Z is plain text again.
    session.feed(B("X\xEB" "Z"));
    EXPECT_TRUE(session.doc.pendingInput.isEmpty());
    EXPECT_EQ(ScreenText(session.doc, 1), "Z");
}

// 0xB4 is a known code without a routine and is logged; 0x41 and 0xCA have no entry and leave no
// line. All three are removed together with their arguments, so none of that text reaches the
// screen or sends a reply.
TEST_F(HostCommandDispatchTest, CodesWithoutHandlerAreLoggedAndConsumed)
{
    LogCapture log("brindlepax.hostcmd");
    HostCommandSession session;
    session.feed(B("\xEB") + Command(0xB4, "SOFTWARE\\X") + Command(0x41, "abc") + Command(0xCA, "q")
                 + B("\xEB" "Z"));
    EXPECT_EQ(session.connection.take(), "");
    EXPECT_EQ(session.log.take(), "");
    EXPECT_EQ(ScreenText(session.doc, 1), "Z");
    EXPECT_TRUE(log.joined().contains("0xB4 (OnHostCmdReadRegistry) not yet supported"))
        << log.joined().constData();
    EXPECT_EQ(LogCapture::lines().size(), 1) << "codes without an entry are consumed silently";
}

// One routine may serve several codes and tells them apart by the code passed in. 0xBD first
// brings the window forward and then runs the 0xB9 routine as 0xB9. 0xDF with an empty argument
// does not run its routine, so just the second one is logged.
TEST_F(HostCommandDispatchTest, SharedHandlersSeeTheirCode)
{
    HostCommandSession session;
    RecordingRoutine signOff(session.log);
    RecordingRoutine word(session.log);
    session.dispatcher.setRoutine(0x9C, &signOff);
    session.dispatcher.setRoutine(0xB9, &signOff);
    session.dispatcher.setRoutine(0xDF, &word);
    session.feed(B("\xEB") + Command(0x9C, "a") + Command(0xB9, "b") + Command(0xBD, "c") + Command(0xDF)
                 + Command(0xDF, "\x01" "notes.rtf") + B("\xEB"));
    EXPECT_EQ(session.log.take(), "routine 0x9C a | routine 0xB9 b | bringToForeground | routine 0xB9 c | "
                                  "routine 0xDF \x01notes.rtf");
}

// A handler that returns EndPass stops the loop after its own command has been removed. The lead
// byte stays in front of the remaining commands, so the rest is again a whole block: EB 93 93 EB.
// Calling ProcessHostData without new bytes picks it up there.
TEST_F(HostCommandDispatchTest, AHandlerThatEndsThePassLeavesTheRestPending)
{
    HostCommandSession session;
    RecordingRoutine frame(session.log);
    frame.result = HostCommandHandler::EndPass;
    session.dispatcher.setRoutine(0xB8, &frame);
    session.feed(B("\xEB") + Command(0xB8, "2") + Command(0x93) + B("\xEB"));
    EXPECT_EQ(session.log.take(), "routine 0xB8 2");
    EXPECT_EQ(session.doc.pendingInput, B("\xEB") + Command(0x93) + B("\xEB"));
    // Still 1, because the waiting 0x93 has not run yet.
    EXPECT_EQ(session.dispatcher.state().runOptions.runWait, 1);
    frame.result = HostCommandHandler::Continue;
    session.doc.ProcessHostData();
    EXPECT_TRUE(session.doc.pendingInput.isEmpty());
    EXPECT_EQ(session.dispatcher.state().runOptions.runWait, 0);
}

// A row gives one block and the log it must produce; empty calls mean that nothing was forwarded.
struct ForwardCase
{
    const char* name;
    QByteArray block;
    QByteArray calls;
};

// These codes need no routine of their own. The window id is cut to ten characters and is followed
// by a rebuild of the physicians web address from the frame's current one. Numbers are read up to
// the first character that does not fit, so " 12x" gives 12. Codes that need a view, a map or a
// time-clock run do nothing without it.
TEST_F(HostCommandDispatchTest, InlineCodesForwardToApplicationFrameAndView)
{
    const ForwardCase cases[] = {
        {"resume host timer", Block(0x90), "resumeHostTimer"},
        {"dashboard", Block(0x92), "onSystemDashboard"},
        {"window id", Block(0x94, "ABCDEFGHIJKLM"),
         "setWindowId ABCDEFGHIJ | buildPhysiciansWebUrl http://phyweb/?w=W1"},
        {"dashboard target", Block(0x96, "http://dash"), "setDashboardTarget http://dash"},
        {"recent site", Block(0x9B), "postCommand 57616"},
        {"security groups", Block(0xA6, "GRP001GRP002"), "setSecurityGroups GRP001GRP002"},
        {"map group list without map", Block(0xA7, "g1"), ""},
        {"map security", Block(0xA8, " 12x"), "setMapSecurityAllowed 12"},
        {"restart", Block(0xAA), "restartClient"},
        {"create folder", Block(0xB0, "data\\in"), "createDirectoryPath data\\in"},
        {"help server", Block(0xB1, "helpsrv"), "setHelpServer helpsrv write"},
        {"timed deletion", Block(0xB6, "a.tmp"), "addTimedDeletion a.tmp"},
        {"exit outside a time-clock run", Block(0xBB), ""},
        {"physicians web", Block(0xCE, "10.0.0.9"), "buildPhysiciansWebUrl 10.0.0.9"},
        {"map history depth", Block(0xCF, "-3"), "setMapHistoryDepth -3"},
        {"map history", Block(0xD0, "MAP01"), "addMapHistory MAP01"},
        {"delete now", Block(0xD1, "b.tmp"), "deleteFileNow b.tmp"},
        {"proportional text without view", Block(0xDA), ""},
        {"transfer memory file", Block(0xE2), "createTransferMemFile"},
        {"background without view", Block(0xEE), ""},
        {"wallpaper without view", Block(0xF9), ""},
    };
    for (const ForwardCase& c : cases) {
        // A new session per row keeps a changed window id or setting out of the next one.
        HostCommandSession session;
        session.feed(c.block);
        EXPECT_EQ(session.log.take(), c.calls) << c.name;
        EXPECT_EQ(session.connection.take(), "") << c.name;
    }
}

// The same codes that did nothing before are forwarded once a view and a map are set. A plain
// QObject is enough as the map, since the dispatcher merely has to find one.
TEST_F(HostCommandDispatchTest, ViewAndMapCommandsNeedTheirWindow)
{
    HostCommandSession session;
    FakeViewHooks view;
    QObject map;
    session.doc.setViewHooks(&view);
    session.doc.SetMapDoc(&map);
    session.feed(B("\xEB") + Command(0xDA) + Command(0xEE) + Command(0xF9) + Command(0xA7, "g1") + B("\xEB"));
    EXPECT_EQ(session.log.take(), "clearProportionalText | reloadBackground | useWallpaperMap | setMapGroupList g1");
}

// 0xBA ends the program with code 1 and 0xBB with code 0; the fake just records the call, so the
// test can go on. With station function 0, 0xBA no longer ends it, although the time-clock flag is
// still set.
TEST_F(HostCommandDispatchTest, TimeClockRunEndsWithItsExitCode)
{
    HostCommandSession session(5);
    session.app.timeClockRun = true;
    session.feed(Block(0xBA));
    session.feed(Block(0xBB));
    EXPECT_EQ(session.log.take(), "exitProgram 1 | exitProgram 0");
    session.doc.stationFunction = 0;
    session.feed(Block(0xBA));
    EXPECT_EQ(session.log.take(), "");
}

// 0xA3 changes the current folder of the whole process, so the old one is saved first and set
// again at the end. Backslashes in the host's path are accepted, and a folder that does not exist
// leaves the current one unchanged.
TEST_F(HostCommandDispatchTest, CurrentFolderFollowsTheHost)
{
    const QString before = QDir::currentPath();
    HostCommandSession session;
    QDir(settings.dir.path()).mkdir(QStringLiteral("work"));
    session.feed(Block(0xA3, (settings.dir.path() + QStringLiteral("\\work")).toLocal8Bit()));
    // The expected path is resolved too, because the temporary folder may itself be reached
    // through a link.
    EXPECT_EQ(QDir::currentPath(), QDir(settings.path("work")).canonicalPath());
    session.feed(Block(0xA3, "/no/such/folder"));
    EXPECT_EQ(QDir::currentPath(), QDir(settings.path("work")).canonicalPath());
    // Outside the folders the host may use the folder stays, even when a
    // link inside them points there.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc"), settings.path("work/etc")));
    for (const QByteArray& outside : {QByteArray("/etc"), QByteArray("etc"), QByteArray("..\..\..\..\etc")}) {
        session.feed(Block(0xA3, outside));
        EXPECT_EQ(QDir::currentPath(), QDir(settings.path("work")).canonicalPath()) << outside.constData();
    }
    // With work as the sole permitted folder, its parent is now out of bounds, although it was
    // within bounds a moment ago.
    session.app.folders = {settings.path("work")};
    session.feed(Block(0xA3, ".."));
    EXPECT_EQ(QDir::currentPath(), QDir(settings.path("work")).canonicalPath());
    QDir::setCurrent(before);
}

// While sign-off is suspended, each step asks quietly whether the watched Word document is open
// and locks the windows if it is. With the document closed the question remains but the lock does
// not; once the suspension ends, even the question stops.
TEST_F(HostCommandDispatchTest, SignOffLockIsAppliedAgainWhileWordIsOpen)
{
    HostCommandSession session;
    session.app.signOffSuspended = true;
    session.environment.wordOpen = true;
    session.feed(Block(0x93)); // two steps: the command and the block end
    EXPECT_EQ(session.log.take(),
              "quiet word watch | lockSessionWindows | quiet word watch | lockSessionWindows");
    session.environment.wordOpen = false;
    session.feed(Block(0x93));
    EXPECT_EQ(session.log.take(), "quiet word watch | quiet word watch");
    session.app.signOffSuspended = false;
    session.feed(Block(0x93));
    EXPECT_EQ(session.log.take(), "");
}

// The guard allows 16 bytes. The first read leaves 12 pending and is held; eight more make 20, and
// the command is given up. Lead byte and code are removed, and the 18 bytes that looked like an
// argument are shown as text, so no output is lost beyond those two.
TEST_F(HostCommandDispatchTest, OverlongOpenCommandIsDroppedAndOutputFlowsAgain)
{
    LogCapture log("brindlepax.hostcmd");
    HostCommandSession session(0, OpenBlockGuard({16, 60000}));
    // The literal is split because the digits would otherwise be read as part of the escape \x41.
    session.feed(B("\xEB\x41" "0123456789"));
    EXPECT_EQ(session.doc.pendingInput, B("\xEB\x41" "0123456789"));
    session.feed("abcdefgh");
    EXPECT_TRUE(session.doc.pendingInput.isEmpty());
    EXPECT_EQ(ScreenText(session.doc, 18), "0123456789abcdefgh");
    EXPECT_TRUE(log.joined().contains("0x41 dropped: too long")) << log.joined().constData();
}

// The test's own clock replaces real time, so the limit can be checked to the millisecond. At
// 59999 the bytes are still held, at 60000 they are released. The h was taken for the code, 0x68,
// and is lost with the lead byte, which leaves "ello world!".
TEST_F(HostCommandDispatchTest, OpenCommandIsDroppedWhenItStaysOpenTooLong)
{
    LogCapture log("brindlepax.hostcmd");
    qint64 now = 1000;
    HostCommandSession session(0, OpenBlockGuard({}, [&now] { return now; }));
    session.feed(B("\xEB" "hello "));
    now += 59999;
    session.feed("world");
    EXPECT_EQ(session.doc.pendingInput, B("\xEB" "hello world"));
    now += 1;
    session.feed("!");
    EXPECT_TRUE(session.doc.pendingInput.isEmpty());
    EXPECT_EQ(ScreenText(session.doc, 11), "ello world!");
    EXPECT_TRUE(log.joined().contains("0x68 dropped: no closing code in time")) << log.joined().constData();

    // A command that closes resets the watch: the next one gets its own time.
    session.feed(B("\xEB\x93"));
    now += 50000;
    // This closes 0x93 and opens 0xB4 in one read. The next read comes 100000 ms after the first
    // command was opened but 50000 after this one, so the bytes are still held.
    session.feed(B("\x93\xB4" "x"));
    now += 50000;
    session.feed(B("y"));
    EXPECT_EQ(session.doc.pendingInput, B("\xEB\xB4" "xy"));
}

// No further bytes arrive here, so the release has to come from a timer. The limit is 30 ms of
// real time, and the wait runs the event loop in which the timer can fire.
TEST_F(HostCommandDispatchTest, QuietLineReleasesHeldOutputAfterTheTimeout)
{
    HostCommandSession session(0, OpenBlockGuard({OpenBlockGuard::DefaultMaxBytes, 30}));
    session.feed(B("\xEB" "Login: "));
    EXPECT_FALSE(session.doc.pendingInput.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(session.doc.pendingInput.isEmpty(), 5000);
    EXPECT_EQ(ScreenText(session.doc, 6), "ogin: ");
}

// Between two commands no command is open, so there is nothing for the guard to time. Even after
// ten times the default limit the lead byte stays, and the next command, 0xE5, still runs as part
// of the same block.
TEST_F(HostCommandDispatchTest, LeadByteAloneBetweenCommandsNeverTimesOut)
{
    qint64 now = 0;
    HostCommandSession session(0, OpenBlockGuard({}, [&now] { return now; }));
    session.feed(B("\xEB\x93\x93"));
    now += 600000;
    session.doc.ProcessHostData();
    EXPECT_EQ(session.doc.pendingInput, B("\xEB"));
    session.feed(B("\xE5\xE5\xEB"));
    EXPECT_TRUE(session.doc.pendingInput.isEmpty());
    EXPECT_EQ(session.dispatcher.state().runOptions.runHidden, 1);
}

// A private-byte handler that takes the lead byte and records it.
class RecordingPrivateBytes : public HostCommandHandler
{
public:
    explicit RecordingPrivateBytes(CallLog& log) : m_log(log) {}
    int handleHostCommand(CHalvaneDoc& doc, unsigned char lead) override
    {
        m_log.add("private 0x" + QByteArray::number(lead, 16).toUpper());
        // The handler has to remove the lead byte itself; left in place it would still be at the
        // front of the pending input after the return.
        doc.pendingInput.remove(0, 1);
        return Continue;
    }
    // The other entry point: here the handler gets the byte and an argument and leaves
    // pendingInput alone.
    void handleTakenCommand(CHalvaneDoc&, unsigned char lead, int argument) override
    {
        m_log.add("taken 0x" + QByteArray::number(lead, 16).toUpper() + " " + QByteArray::number(argument));
    }

private:
    CallLog& m_log;
};

// Without a handler 0xFD is dropped by itself, so the A after it is shown, whereas 0xDE takes the
// following byte with it and logs it as 1. With handlers set, 0xFD arrives through
// handleHostCommand and 0xDA through handleTakenCommand with the argument -1. Outside a block
// these values are not the block codes of the same number.
TEST_F(HostCommandDispatchTest, PrivateBytesGoToTheirHandlerOrAreDroppedWithALogLine)
{
    LogCapture log("brindlepax.hostcmd");
    HostCommandSession session;
    session.feed(B("\xFD" "A"));
    EXPECT_EQ(ScreenText(session.doc, 1), "A");
    EXPECT_TRUE(log.joined().contains("0xFD (file transfer (receive)) not yet supported"))
        << log.joined().constData();
    session.feed(B("\xDE\x01"));
    EXPECT_TRUE(log.joined().contains("0xDE (Word automation, 1) not yet supported"))
        << log.joined().constData();

    RecordingPrivateBytes handler(session.log);
    session.dispatcher.setPrivateByteHandler(0xFD, &handler);
    session.dispatcher.setPrivateByteHandler(0xDA, &handler);
    session.feed(B("\xFD\xDA"));
    EXPECT_EQ(session.log.take(), "private 0xFD | taken 0xDA -1");
}

} // namespace
