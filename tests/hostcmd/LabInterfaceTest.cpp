/*
 * Feeds host bytes into a whole session and plays the instrument at the other end of a pseudo
 * terminal, then checks the answers to the host, the bytes on the line, the files in the session
 * folder, the status window and the message boxes. Environment variables map the COM names to
 * devices; they belong to the whole process, so the fixture clears them after each test.
 * Instrument data arrives through the Qt event loop, so the tests wait for its effect before
 * comparing, while answers to fed commands are compared at once.
 */
#include "HostCommandSetFixture.h"
#include "LogCapture.h"
#include "../connection/PtyPair.h"

#include <LabIF.h>
#include <LabStatusDlg.h>
#include <ScreenText.h>

#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The lab interface of a session with the instrument on a pseudo terminal:
// COM1 is the pty's slave, the test plays the instrument on its master.
class LabInterface : public ::testing::Test
{
protected:
    // The session is a member and already built at this point, so these variables count only
    // because they are read after its construction.
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs without a working
        // pty.
        ASSERT_TRUE(instrument.ok());
        qputenv("BRINDLEPAX_COM1", instrument.slavePath());
        // No device has this path, so COM2 fails to open unless a test sets the variable anew.
        qputenv("BRINDLEPAX_COM2", QByteArray("/nonexistent/tty-of-the-test"));
    }
    // Also clears what single tests set, so a test that stops at a failed ASSERT leaves nothing to
    // the next one.
    void TearDown() override
    {
        qunsetenv("BRINDLEPAX_COM1");
        qunsetenv("BRINDLEPAX_COM2");
        qunsetenv("BRINDLEPAX_LABDIALSCRIPT");
        qunsetenv("BRINDLEPAX_MPCLIBRARY");
    }

    CLabIF& lab() { return session.commands->lab(); }
    QByteArray Sent() { return session.session.connection.take(); }
    // Runs the event loop while it reads the file again and again, for at most five seconds; a
    // plain read could come before the data.
    bool WaitForFile(const char* name, const QByteArray& content)
    {
        return QTest::qWaitFor([&] { return session.readFile(name) == content; }, 5000);
    }
    QByteArray TopRow() { return ScreenText(session.doc()).split('\n').at(session.doc().screen.regionTopRow); }
    // Looks the window up on each call, so the result is null whenever the view has no such child.
    CLabStatusDlg* StatusWindow() { return session.view->findChild<CLabStatusDlg*>(); }
    // The fallback text avoids a null pointer and shows up readably in a failed comparison.
    QByteArray StatusText() { return StatusWindow() ? StatusWindow()->statusText() : "(none)"; }
    // The settings text "096N18" means COM1, 9600 baud, no parity, one stop bit and 8 data bits;
    // 0xF1 then opens the port. The literals are split because a hex escape would swallow the
    // digits after it. A failed ASSERT leaves only this helper, not the calling test.
    void Open()
    {
        EXPECT_EQ(session.feed("\xdb\xf2" "096N18\xf2" "\xdb\xf1"), "");
        ASSERT_TRUE(lab().isPortOpen()) << session.boxes.join('|').constData();
    }

    // Declared before the session and so destroyed after it: the pty outlives the port that uses
    // it.
    PtyPair instrument;
    HandlerSession session;
};

// Follows one connection from open to close. The steps build on each other: the character count
// and the content of WKLAB carry over from one block to the next.
TEST_F(LabInterface, OpenCollectsInWklabCapturesAcknowledgesAndClosesToAalab)
{
    Open();
    // Fatal, since the lines below use the pointer.
    ASSERT_NE(StatusWindow(), nullptr);
    EXPECT_EQ(StatusWindow()->title(), "Receiving from COM1");
    EXPECT_EQ(session.doc().terminal().touchText, "LAB");
    EXPECT_TRUE(session.boxes.isEmpty());
    // A caption strip in the active caption's colour over a light grey body,
    // centred over the view.
    const QImage look = StatusWindow()->grab().toImage();
    EXPECT_EQ(look.size(), QSize(CLabStatusDlg::Width, CLabStatusDlg::Height));
    EXPECT_EQ(look.pixelColor(CLabStatusDlg::Width - 2, 2), StatusWindow()->palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(look.pixelColor(4, CLabStatusDlg::Height - 4), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(StatusWindow()->geometry().center().x(), session.view->rect().center().x());

    // Data in pieces goes to WKLAB while neither capture nor pass-through is on.
    instrument.write("RES");
    instrument.write("ULT 1\r");
    ASSERT_TRUE(WaitForFile("WKLAB", "RESULT 1\r"));
    EXPECT_EQ(StatusText(), "9 Characters Received");

    // Capture on: nothing yet answers NAK and an empty text.
    EXPECT_EQ(session.feed("\xdb\xe9\xdb\xfa"), "\x15");
    instrument.write("VAL");
    instrument.write("UE 2\r");
    // Captured data reaches no file, so the status text is what tells of its arrival. The count
    // runs on: 9 from before plus 8 for "VALUE 2" and its carriage return make 17.
    ASSERT_TRUE(QTest::qWaitFor([&] { return StatusText() == "17 Characters Received"; }, 5000));
    // The answer is ACK followed by the captured text. The command starts with 0xED here, as 0xDB
    // is not the only lead byte.
    EXPECT_EQ(session.feed("\xed\xfa"), "\x06VALUE 2\r");
    EXPECT_EQ(session.feed("\xdb\xfa"), "\x15") << "the capture was emptied";
    EXPECT_EQ(session.readFile("WKLAB"), "RESULT 1\r") << "captured data stays out of WKLAB";

    // Written to the instrument.
    EXPECT_EQ(session.feed("\xdb\xefORDER 3\r\xef"), "");
    EXPECT_EQ(instrument.read(8), "ORDER 3\r");

    // Capture off again: WKLAB; then close copies it to AALAB.
    session.feed("\xdb\xe8");
    instrument.write("TAIL\r");
    ASSERT_TRUE(WaitForFile("WKLAB", "RESULT 1\rTAIL\r"));
    // The first 0xF0 is the lead and the second the sub-command that closes the port.
    session.feed("\xf0\xf0");
    EXPECT_FALSE(lab().isPortOpen());
    EXPECT_EQ(session.readFile("AALAB"), "RESULT 1\rTAIL\r");
    // With no log message to show, the window is gone as soon as the close returns.
    EXPECT_EQ(StatusWindow(), nullptr);
    EXPECT_TRUE(session.doc().terminal().touchText.isEmpty());
    EXPECT_EQ(session.feed("\xdb\xfa"), "") << "no answer with the port closed";
    EXPECT_EQ(session.feed("\xdb\xefLOST\xef"), "") << "writes to a closed port are dropped";
}

// Letters placed between the commands show what passes through to the screen. Two of the commands
// are cut in the middle of their text by the end of a feed, so a half-received command must be
// held back and not drawn.
TEST_F(LabInterface, NoLabByteReachesTheScreen)
{
    session.feed("\e*A\xdb\xe9" "B\xdb\xf8" "par");
    session.feed("tial\xf8" "C\xdb\xf2" "0");
    session.feed("96N18\xf2" "D\xdb" "Q");
    EXPECT_EQ(TopRow().left(6), "ABCDQ ") << "an unknown sub-command gives back all but the lead";
    // 0xEC after a lead: the lead goes, 0xEC is the terminal's own byte
    // (it shows nothing either).
    session.feed("\xdb\xec" "E");
    EXPECT_EQ(TopRow().left(7), "ABCDQE ");
}

// Reads the settings back from the tty itself, so a value that was only stored and not applied
// would show.
TEST_F(LabInterface, PortSettingsTakeEffectOnTheTty)
{
    ASSERT_TRUE(instrument.watchLineSettings());
    Open();
    termios line = instrument.lineSettings();
    EXPECT_EQ(cfgetospeed(&line), speed_t(B9600));
    EXPECT_EQ(line.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB), tcflag_t(0));
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF), tcflag_t(0)) << "no flow digit: XON/XOFF off";

    // (A pseudo terminal keeps 8 bits without parity whatever it is told.)
    session.feed("\xdb\xf2" "038N281\xf2");
    line = instrument.lineSettings();
    EXPECT_EQ(cfgetospeed(&line), speed_t(B38400));
    EXPECT_EQ(line.c_cflag & CSTOPB, tcflag_t(CSTOPB));
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));

    // 0xED closes and opens again, with the settings last given.
    session.feed("\xdb\xed");
    ASSERT_TRUE(lab().isPortOpen()) << session.boxes.join('|').constData();
    line = instrument.lineSettings();
    EXPECT_EQ(cfgetospeed(&line), speed_t(B38400));
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
}

// The leading 1 in "196N18" selects COM2, whose path does not exist. A failed open shows one box
// and leaves no window, no LAB mark and no WKLAB behind.
TEST_F(LabInterface, APortThatCannotOpenSaysSoAndStaysClosed)
{
    session.feed("\xdb\xf2" "196N18\xf2" "\xdb\xf1");
    EXPECT_FALSE(lab().isPortOpen());
    EXPECT_EQ(session.boxes, QByteArrayList{"Can't connect to COM2"});
    EXPECT_EQ(StatusWindow(), nullptr);
    EXPECT_TRUE(session.doc().terminal().touchText.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(session.path("WKLAB")));
}

TEST_F(LabInterface, ALineWhoseDeviceGoesAwayIsClosedAndSaysSo)
{
    Open();
    LogCapture log("brindlepax.hostcmd");
    // Closing the master hangs up the slave, which the interface learns only in the event loop,
    // hence the wait.
    instrument.closeMaster();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lab().isPortOpen(); }, 5000));
    EXPECT_TRUE(log.joined().contains("lost its device")) << log.joined().constData();
}

TEST_F(LabInterface, AResultFileThatCannotBeMadeKeepsThePortClosed)
{
    // A folder with the file's name makes creating WKLAB fail whatever rights the user has. The
    // pty itself is fine, so the file is the only reason for the refusal.
    ASSERT_TRUE(QDir(session.settings.dir.path()).mkdir(QStringLiteral("WKLAB")));
    session.feed("\xdb\xf2" "096N18\xf2" "\xdb\xf1");
    EXPECT_FALSE(lab().isPortOpen());
    EXPECT_EQ(session.boxes, QByteArrayList{"Unable to open WKLAB."});
    EXPECT_EQ(StatusWindow(), nullptr);
}

TEST_F(LabInterface, AnOpenLogIsWrittenWhenTheSessionGoesOrSaysItCouldNotBe)
{
    // The log can start only with an open port and pass-through on, so Open and 0xF9 come before
    // the switch.
    Open();
    session.feed("\xdb\xf9");
    lab().OnToggleLog();
    session.feed("\xdb\xefQ9\xef");
    EXPECT_EQ(instrument.read(2), "Q9");
    // Destroying the command set with the log still on must write it.
    session.commands.reset();
    EXPECT_EQ(session.readFile("iface.log"), "<<<Q9");

    // A log file that cannot be made is said so in the status window.
    session.commands = std::make_unique<HostCommandSet>(HostCommandSet::Parts{
        session.session.doc, session.session.app, session.session.frame, session.session.dispatcher,
        session.dialogs, session.settings.ini(), session.view.get(), &session.station});
    // The file from the first half has to go, or a folder of that name could not be made.
    QFile::remove(session.path("iface.log"));
    ASSERT_TRUE(QDir(session.settings.dir.path()).mkdir(QStringLiteral("iface.log")));
    Open();
    session.feed("\xdb\xf9");
    lab().OnToggleLog();
    // Turning pass-through off also ends the log, and that is when the file is created and fails.
    session.feed("\xdb\xea");
    EXPECT_EQ(StatusText(), "Error creating log file!");
}

TEST_F(LabInterface, PassThroughSendsToTheHostAndTheLogIsWrittenOwnerOnly)
{
    Open();
    // A QPointer turns null when the window is deleted, so it can be tested after the close
    // without a dangling pointer.
    QPointer<CLabStatusDlg> window = StatusWindow();
    session.feed("\xdb\xf9");
    lab().OnToggleLog();
    EXPECT_EQ(StatusText(), "Event logging enabled.");
    session.feed("\xdb\xefQ1\xef");
    EXPECT_EQ(instrument.read(2), "Q1");
    instrument.write("A1");
    // Only looks at the sent bytes; the exact comparison follows once they have arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.session.connection.sent.contains("A1"); }, 5000));
    EXPECT_EQ(Sent(), "A1");

    // Pass-through off runs the log switch: the log is written.
    session.feed("\xdb\xea");
    EXPECT_EQ(session.readFile("iface.log"), "<<<Q1\n>>>A1");
    // Qt reports the owner's rights and the current user's rights separately; both appear here
    // because the test owns the file. No group or other bit may be set.
    EXPECT_EQ(QFileInfo(session.path("iface.log")).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(StatusText(), "Log file created.");

    // The close does not wait for the message: the window goes a little later.
    session.feed("\xdb\xf0");
    EXPECT_FALSE(window.isNull()) << "the message is still readable";
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 6000));
}

// Two interfaces are open at once and only the first gets data, so only its window may hide. The
// second one is opened later, which would expose a timer that acts on the latest interface.
TEST_F(LabInterface, TheHideTimerHidesItsOwnInterfacesWindow)
{
    Open();
    // Declared before the other session so that it is destroyed after it.
    PtyPair second;
    qputenv("BRINDLEPAX_COM2", second.slavePath());
    HandlerSession other;
    other.feed("\xdb\xf2" "196N18\xf2" "\xdb\xf1");
    ASSERT_TRUE(other.commands->lab().isPortOpen());
    CLabStatusDlg* mine = StatusWindow();
    CLabStatusDlg* theirs = other.view->findChild<CLabStatusDlg*>();
    instrument.write("X");
    ASSERT_TRUE(QTest::qWaitFor([&] { return mine->statusText() == "1 Characters Received"; }, 5000));
    EXPECT_TRUE(mine->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mine->isVisible(); }, 8000));
    EXPECT_TRUE(theirs->isVisible()) << "the newer interface's window is not the one that hides";
    other.feed("\xdb\xf0");
}

// The answer is the file name followed by the sub-command byte. The script has run by the time
// feed returns, since the answer is already there.
TEST_F(LabInterface, DialScriptReportsTheLastOpenedFile)
{
    const QString script = session.path("dial.sh");
    session.writeFile("dial.sh", "mkdir -p data\nprintf 'Opening file A.RES\\r\\nOpening file B.RES\\r\\ndone\\r\\n' > data/ref.log\n");
    qputenv("BRINDLEPAX_LABDIALSCRIPT", script.toLocal8Bit());
    EXPECT_EQ(session.feed("\xdb\xeb"), "B.RES\xeb");
    // The log of the first run would still name B.RES, so the second script removes it.
    session.writeFile("dial.sh", "rm -f data/ref.log\n");
    EXPECT_EQ(session.feed("\xdb\xeb"), "NO FILE\xeb");
}

// Each mask is tried first where it must find nothing, then where it must match. The file outside
// also ends in .res, so it would match if a path could leave the folder.
TEST_F(LabInterface, ProbeConcatenateAndDeleteStayInTheCurrentFolder)
{
    QTemporaryDir outside;
    QFile other(outside.filePath(QStringLiteral("x.res")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("outside\n");
    other.close();
    session.writeFile("a.res", "first\n");
    session.writeFile("b.res", "second\n");

    // A match is answered by 0xE6 alone, no match by "NO FILE" before it.
    EXPECT_EQ(session.feed("\xdb\xe6*.res\xe6"), "\xe6");
    EXPECT_EQ(session.feed("\xdb\xe6*.none\xe6"), "NO FILE\xe6");
    EXPECT_EQ(session.feed("\xdb\xe6" + outside.filePath(QStringLiteral("*.res")).toLocal8Bit() + "\xe6"),
              "NO FILE\xe6");

    // 0xF8 joins the matching files into AALAB; it answers 0xF8 on success and 0xF7 if nothing
    // matched.
    EXPECT_EQ(session.feed("\xdb\xf8*.none\xf8"), "\xf7");
    EXPECT_EQ(session.readFile("AALAB"), "");
    // Climbs to the parent and down again, which reaches the outside folder when both temporary
    // folders have the same parent.
    const QByteArray escape = "../" + QFileInfo(outside.path()).fileName().toLocal8Bit() + "/*.res";
    EXPECT_EQ(session.feed("\xdb\xf8" + escape + "\xf8"), "\xf7");
    // 0xF7 deletes the files that the last 0xF8 listed. After a refused mask that list must be
    // empty.
    EXPECT_EQ(session.feed("\xdb\xf7"), "");
    EXPECT_TRUE(other.exists()) << "nothing outside the folder was listed for deletion";

    EXPECT_EQ(session.feed("\xdb\xf8*.res\xf8"), "\xf8");
    EXPECT_EQ(session.readFile("AALAB"), "first\nsecond\n");
    session.feed("\xdb\xf7");
    EXPECT_FALSE(QFileInfo::exists(session.path("a.res")));
    EXPECT_FALSE(QFileInfo::exists(session.path("b.res")));
    EXPECT_TRUE(QFileInfo::exists(session.path("AALAB")));
    EXPECT_TRUE(other.exists());
}

TEST_F(LabInterface, LocalCommandRunsAndTooManyArgumentsAreRefused)
{
    const QString program = session.path("record.sh");
    session.writeFile("record.sh", "#!/bin/sh\necho \"$#:$*\" > ran.txt\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Space, tab and newline all separate arguments, and the trailing spaces add no empty one, so
    // the script counts 3.
    session.feed("\xdb\xf4" + program.toLocal8Bit() + " one\ttwo\nthree   \xf4");
    EXPECT_EQ(session.readFile("ran.txt"), "3:one two three\n");

    // Without the old file, a new ran.txt could come only from the command that should be refused.
    QFile::remove(session.path("ran.txt"));
    QByteArray words;
    for (int i = 0; i < 47; ++i)
        words += " w";
    LogCapture log("brindlepax.hostcmd");
    session.feed("\xdb\xf4" + program.toLocal8Bit() + words + "\xf4");
    EXPECT_FALSE(QFileInfo::exists(session.path("ran.txt")));
    EXPECT_TRUE(log.joined().contains("lab command refused: 50 arguments, at most 49")) << log.joined().constData();
}

// Both commands still answer when the library cannot be loaded, with a count of 0 and an empty
// list, and each shows its own box.
TEST_F(LabInterface, CardLibraryMissingAndPresent)
{
    qputenv("BRINDLEPAX_MPCLIBRARY", session.path("none.so").toLocal8Bit());
    EXPECT_EQ(session.feed("\xdb\xf6"), "0\xf6");
    EXPECT_EQ(session.feed("\xdb\xf3"), "\xf3");
    EXPECT_EQ(session.boxes, (QByteArrayList{"MPC DLL not found", "MPC DLL not found"}));
}

// Each entry is the port's letter, its label and a tilde: port 0 returns 'A' and "WARD 1
// ANALYSER", which gives "AWARD 1 ANALYSER~". The library reports two ports only when it is given
// the firmware name "opsys.mpc".
TEST(LabCard, TheStandInLibraryReportsItsPorts)
{
    qputenv("BRINDLEPAX_MPCLIBRARY", QByteArray(BP_MPC_STANDIN));
    HandlerSession session;
    EXPECT_EQ(session.feed("\xdb\xf6"), "2\xf6");
    EXPECT_EQ(session.feed("\xdb\xf3"), "AWARD 1 ANALYSER~BWARD 2 ANALYSER~\xf3");
    EXPECT_TRUE(session.boxes.isEmpty());
    // No fixture clears this variable here; the checks above do not end the test, so this line is
    // reached even when they fail.
    qunsetenv("BRINDLEPAX_MPCLIBRARY");
}

} // namespace
