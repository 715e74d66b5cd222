// Automatic sign-off and biometric validation in halvanex, configured by
// the demo host.
#include "BiometricService.h"
#include "HalvanexFixture.h"
#include "LockLogService.h"

#include <CASODlg.h>
#include <FrameIds.h>
#include <MainFrame.h>
#include <RegistryValue.h>
#include <Registry.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <csignal>

namespace {

// A host command block with one command.
QByteArray Block(unsigned char code, const QByteArray& argument)
{
    // Gives script text, not raw bytes: Block(0x9C, "x") is the characters \xeb\x9cx\x9c\xeb, with
    // the code before and after the argument. number() does not pad, so a code below 0x10 would
    // get a single digit.
    return "\\xeb\\x" + QByteArray::number(code, 16) + argument + "\\x" + QByteArray::number(code, 16) + "\\xeb";
}

// The twelve fields: user, password, time-out, retries, first and last
// name, employee number, biometric, score, digest, lock-log path, host timer.
QByteArray Config(const QByteArray& biometric = "N", const QByteArray& digest = {})
{
    // The defaults mean one second of idle time, three tries, no biometric check and no digest;
    // the score stays empty. The backslashes are doubled because these are escapes for the host's
    // script.
    return "nurse\\nhostpw\\n1\\n3\\nAnn\\nLee\\n12-3456\\n" + biometric + "\\n\\n" + digest
           + "\\n/var/log/locks\\n0\\n";
}

// Shared steps for the tests below: a test opens a session with the rest of the host's script,
// types go to release it, and then answers the sign-off dialog if the configuration brings one up.
class HalvanexAutoSignoff : public HalvanexSession
{
protected:
    void TearDown() override
    {
        HalvanexSession::TearDown();
        // Points away from this test's registry file, so that a later test does not read what was
        // set here.
        SetSystemRegistryFile(startIn.filePath(QStringLiteral("no-system-registry.ini")));
    }

    // Logs in; the host shows READY, waits for "go" and then plays the rest.
    void OpenWith(const QByteArray& script, const QStringList& more = {})
    {
        SetSystemRegistryFile(startIn.filePath(QStringLiteral("system-registry.ini")));
        Open("expect \"go\\r\"\n" + script, more);
    }
    void Type(const QByteArray& text) { QTest::keyClicks(&view(), QString::fromLatin1(text)); }

    // Waits for the sign-off dialog and runs answer on it.
    bool AnswerSignOff(const std::function<void(CASODlg&)>& answer, int timeoutMs = 8000)
    {
        bool seen = false;
        QTimer poll;
        // The dialog appears at a time the test cannot know, so a timer looks for it every 50 ms.
        // Other modal windows fail the cast and are passed over.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<CASODlg*>(QApplication::activeModalWidget()); dialog && !seen) {
                // Set before answer runs: answer may process events, and a timer tick must not run
                // it a second time then.
                seen = true;
                answer(*dialog);
            }
        });
        poll.start(50);
        return QTest::qWaitFor([&] { return seen; }, timeoutMs);
    }
    static void Enter(CASODlg& dialog, const QString& password)
    {
        auto* edit = dialog.findChild<QLineEdit*>(QString::number(CASODlg::IdPassword));
        // The text has to come first, because Resume is disabled while the field is empty and
        // click() does nothing on a disabled button.
        edit->setText(password);
        dialog.findChild<QPushButton*>(QString::number(CASODlg::IdResume))->click();
    }
    static void Click(CASODlg& dialog, int id) { dialog.findChild<QPushButton*>(QString::number(id))->click(); }
    void UseBiometricServer(int port) { StartInIni().writeInt("Options Section", "BioSrvPort", port); }
};

TEST_F(HalvanexAutoSignoff, TheRightPasswordResumesTheLockedSession)
{
    LockLogService log;
    OpenWith("send \"" + Block(0x9C, Config()) + "\"\nexpect \"back\\r\"\ndrop\n");
    Type("go\r");
    QString message;
    bool lockedMeanwhile = false;
    bool stayed = false;
    ASSERT_TRUE(AnswerSignOff([&](CASODlg& dialog) {
        message = dialog.findChild<QLabel*>(QString::number(CASODlg::IdMessage))->text();
        lockedMeanwhile = app->signOff().IsSessionLocked() && app->hostRequests().isSignOffSuspended();
        // Neither Escape nor the window manager's close ends it; Resume
        // waits for a password.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        QTest::keyClick(&dialog, Qt::Key_Return);
        stayed = dialog.isVisible() && !dialog.findChild<QPushButton*>(QString::number(CASODlg::IdResume))->isEnabled();
        // 0x9C: the login's own password, not the host's field.
        Enter(dialog, QStringLiteral("demo"));
    }));
    EXPECT_EQ(message, QStringLiteral("Your session has been inactive for 1 second.  You may disconnect or enter "
                                      "your signon password to resume this session."));
    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app->hostRequests().isSignOffSuspended(); }, 3000));
    EXPECT_FALSE(app->signOff().IsSessionLocked());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    Type("back\r");
    // The script waits for back, so a zero result shows that typed keys reach the host again after
    // the unlock.
    EXPECT_EQ(host->finish(), 0) << host->errors().constData();
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.received.endsWith("X\n"); }, 3000));
    // The login name "demo" replaced the employee number.
    EXPECT_EQ(log.received.toStdString(),
              "/var/log/locks\ndemo           tty000               Ndemo  Brindlepax    Session Timeout Session Lock             NY              X\n");
}

// A Qt message handler is a plain function without a user pointer, so the list it fills has to be
// reached through a global. Null means nobody is collecting.
QStringList* theWarnings = nullptr;

void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg && theWarnings)
        theWarnings->append(text);
}

TEST_F(HalvanexAutoSignoff, ThreeWrongPasswordsDisconnect)
{
    // Nothing listens on the log service port: the lock goes on, and the
    // lost record is logged.
    qputenv("BRINDLEPAX_LOCKLOGPORT", QByteArray::number(RefusingPort()));
    QStringList warnings;
    theWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    OpenWith("send \"" + Block(0xB9, Config()) + "\"\n");
    Type("go\r");
    ASSERT_TRUE(AnswerSignOff([&](CASODlg& dialog) {
        // 0xB9 keeps the host's password; the login's is wrong here.
        for (int i = 0; i < 3; ++i)
            Enter(dialog, QStringLiteral("demo"));
    }));
    EXPECT_EQ(boxes, QStringList({QStringLiteral("Authentication Failed"), QStringLiteral("Authentication Failed"),
                                  QStringLiteral("Authentication Failed, disconnecting")}));
    // The session closes: the host sees the line go.
    EXPECT_EQ(host->finish(), 0) << host->errors().constData();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !doc().connection(); }, 3000));
    EXPECT_FALSE(app->hostRequests().isSignOffSuspended());
    // The old handler returns before the pointer is cleared and before the local list goes out of
    // scope.
    qInstallMessageHandler(previous);
    theWarnings = nullptr;
    qunsetenv("BRINDLEPAX_LOCKLOGPORT");
    EXPECT_EQ(warnings.filter(QStringLiteral("session lock record not delivered to 127.0.0.2")).size(), 1)
        << warnings.join('\n').toStdString();
}

TEST_F(HalvanexAutoSignoff, TheHostsDigestChecksTheFirstTwentyCharacters)
{
    // SHA-1 of "abcdefghijklmnopqrst".
    OpenWith("send \"" + Block(0xB9, Config("N", "14a23ad70f2a5dd725575de6c43e1cdd8b15e3e5")) + "\"\n"
             "expect \"back\\r\"\ndrop\n");
    Type("go\r");
    ASSERT_TRUE(AnswerSignOff([&](CASODlg& dialog) {
        // With a digest in the block, hostpw fails although the block carries it as the password.
        // The 26 letters then pass, since u to z are beyond the twentieth character.
        Enter(dialog, QStringLiteral("hostpw"));
        Enter(dialog, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app->hostRequests().isSignOffSuspended(); }, 3000));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Authentication Failed")});
    Type("back\r");
    EXPECT_EQ(host->finish(), 0) << host->errors().constData();
}

TEST_F(HalvanexAutoSignoff, LogOnAsADifferentUserOpensTheProfileAgain)
{
    OpenWith("send \"" + Block(0xB9, Config()) + "\"\n", {QStringLiteral("--connections"), QStringLiteral("2")});
    Type("go\r");
    ASSERT_TRUE(AnswerSignOff([&](CASODlg& dialog) { Click(dialog, CASODlg::IdOtherUser); }));
    // A new connection logs in again and shows the host's first screen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host->recorded().count("demo\rdemo\r") == 2; }, 10000))
        << host->recorded().constData();
    EXPECT_TRUE(WaitForScreen("READY"));
    EXPECT_FALSE(app->hostRequests().isSignOffSuspended());
}

// The second 0xB9 block, with an empty argument, does the switching off. The script's pause of
// 2500 outlasts the one-second idle time before it looks for SIGNOFF.
TEST_F(HalvanexAutoSignoff, WithSignOffOffTheIdleTimeSendsTheSignOffKeys)
{
    // Enabled with one second, then switched off: the time stays, and the
    // host's sign-off keys (enabled, touch mode on) go out instead.
    OpenWith("send \"\\xf3" + Block(0xB9, Config()) + Block(0xB9, "")
             + "\"\npause 2500\nsend \"\\xf9\"\nexpect \"SIGNOFF\\r\"\ndrop\n");
    Type("go\r");
    EXPECT_EQ(host->finish(), 0) << host->errors().constData();
    EXPECT_FALSE(app->mainWindow()->frame().FindCommand(FrameId::ActivateAutoSignoff)->isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(HalvanexAutoSignoff, BiometricSignOffResumesOnAMatchAndEndsTheSessionOtherwise)
{
    struct Case
    {
        const char* reply;
        bool resumes;
    };
    for (const Case& c : {Case{"99,MATCH", true}, Case{"0,NOMATCH", false}}) {
        SCOPED_TRACE(c.reply);
        // The framework has already run SetUp() once, so each case first takes that session down
        // and builds a new one; the last is left for the framework's own TearDown().
        TearDown();
        SetUp();
        BiometricService service({QString::fromLatin1(c.reply)});
        ASSERT_GT(service.port(), 0);
        WriteProfile(true, false);
        UseBiometricServer(service.port());
        // A match clears the lock, so that script goes on to expect typed text; without one the
        // script ends after the block, because the session is about to close.
        OpenWith("send \"" + Block(0x9C, Config("Y")) + "\"\n" + (c.resumes ? "expect \"back\\r\"\ndrop\n" : ""));
        Type("go\r");
        EXPECT_TRUE(QTest::qWaitFor([&] { return service.requests().endsWith(">\n"); }, 8000));
        // FILENAME and EMPNO are the login name demo, not 12-3456 from the block, and the empty
        // score field goes out as 250.
        EXPECT_EQ(service.requests(),
                  "<COMMAND=MATCH1|FILENAME=demo|EMPNO=demo|FIRSTNAME=Ann|LASTNAME=Lee|REQSCORE=250|"
                  "TIMEOUT=99999|INDEXTIME=0|MIDDLETIME=0|PHOTOTIME=0|>\n");
        if (c.resumes) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !app->hostRequests().isSignOffSuspended(); }, 3000));
            Type("back\r");
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.contains(QStringLiteral("Session Ended")); }, 3000));
        }
        EXPECT_EQ(host->finish(), 0) << host->errors().constData();
        if (!c.resumes)
            EXPECT_TRUE(QTest::qWaitFor([&] { return !doc().connection(); }, 3000));
        host.reset();
    }
}

// Y asks for a biometric check, but with 7 as the employee number and both names empty the number
// counts as missing. The password dialog comes up instead, which is why AnswerSignOff() can find
// it.
TEST_F(HalvanexAutoSignoff, BiometricSignOffNeedsAnEmployeeNumber)
{
    OpenWith("send \"" + Block(0xB9, "nurse\\npw\\n1\\n3\\n\\n\\n7\\nY\\n\\n\\n\\n0\\n") + "\"\n");
    Type("go\r");
    ASSERT_TRUE(AnswerSignOff([&](CASODlg& dialog) { Click(dialog, CASODlg::IdDisconnect); }));
    EXPECT_EQ(boxes.value(0), QStringLiteral("Missing Employee Number for Biometric Authentication for "
                                             "Auto-Signoff, reverting to password authentication."));
}

// 0xBE: the host's request goes to the biometric server unchanged and its
// answer (or what went wrong) goes back.
class HalvanexBiometricValidate : public HalvanexAutoSignoff
{
protected:
    // Sends one request through the whole chain and has the host's script check the reply, so the
    // zero result of finish() is the main test. The script's drop causes one more box; it is
    // waited for and removed, so that callers see just the boxes of the validation itself.
    void Validate(const QByteArray& expectedReply)
    {
        OpenWith("send \"" + Block(0xBE, "<COMMAND=ENROLLED|EMPNO=1234|>") + "\"\nexpect \"" + expectedReply
                     + "\"\ndrop\n",
                 {QStringLiteral("--timeout"), QStringLiteral("30")});
        Type("go\r");
        EXPECT_EQ(host->finish(40000), 0) << host->errors().constData();
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.contains(QStringLiteral("The connection has dropped.")); }, 3000));
        boxes.removeAll(QStringLiteral("The connection has dropped."));
    }
};

// An answer comes back between a constant prefix and a closing return. An empty one turns into
// NODATA, and a long one is cut: y repeated 300 times arrives as 260. Prefix and closing return
// stand in one expected string, so a longer answer would not match.
TEST_F(HalvanexBiometricValidate, TheServersAnswerGoesToTheHost)
{
    struct Case
    {
        const char* name;
        QStringList replies;
        QStringList more;
        QByteArray expected;
    };
    const QByteArray long300(300, 'x');
    for (const Case& c : {Case{"answer", {QStringLiteral("1,ENROLLED")}, {}, "\\rbiometricsrule\\r1,ENROLLED\\r"},
                          Case{"no answer", {QString()}, {}, "\\rbiometricsrule\\rNODATA,\\r"},
                          Case{"answer cut at 260 bytes", {QStringLiteral("y")}, {QStringLiteral("--repeat=300")},
                               "\\rbiometricsrule\\r" + QByteArray(260, 'y') + "\\r"}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BiometricService service(c.replies, c.more);
        ASSERT_GT(service.port(), 0);
        WriteProfile(true, false);
        UseBiometricServer(service.port());
        Validate(c.expected);
        EXPECT_EQ(service.requests(), "<COMMAND=ENROLLED|EMPNO=1234|>\n");
        if (c.expected.contains("260"))
            EXPECT_FALSE(host->recorded().contains(QByteArray(261, 'y')));
        host.reset();
    }
}

// Nothing listens and the registry names a folder without the program. The host is told NOSTART
// and the user sees one box.
TEST_F(HalvanexBiometricValidate, AProgramThatCannotStartRepliesNoStart)
{
    UseBiometricServer(RefusingPort());
    // OpenWith() makes this same file the system registry, so the entry is written before
    // Validate() opens the session.
    Registry system(startIn.filePath(QStringLiteral("system-registry.ini")));
    system.setValue("HKEY_LOCAL_MACHINE\\Software\\TORV\\TORV Biometric Validation", "Path",
                    startIn.filePath(QStringLiteral("missing")).toLocal8Bit());
    Validate("\\rbiometricsrule\\rNOSTART,\\r");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Unable to start the TORV Biometric Validation application.  "
                                                "Please re-install this application.")});
}

// Unlike the test before, no program path is set in the registry; the host gets NOCONNECT and the
// user sees no box.
TEST_F(HalvanexBiometricValidate, NoServerRepliesNoConnectAfterTheRetries)
{
    UseBiometricServer(RefusingPort());
    Validate("\\rbiometricsrule\\rNOCONNECT,\\r");
    EXPECT_TRUE(boxes.isEmpty());
}

// The foreign server would answer 99,MATCH, yet the host must get NOCONNECT, as if nothing were
// listening. Changing to another account needs privileges, so the test is skipped where the server
// gives no port.
TEST_F(HalvanexBiometricValidate, AListenerOfAnotherUserIsNotBelieved)
{
    BiometricService foreign({QStringLiteral("99,MATCH")}, {}, QStringLiteral("nobody"));
    if (foreign.port() <= 0)
        GTEST_SKIP() << "cannot run the biometric service as the user nobody: " << foreign.errors().constData();
    UseBiometricServer(foreign.port());
    Validate("\\rbiometricsrule\\rNOCONNECT,\\r");
    EXPECT_FALSE(host->recorded().contains("99,MATCH"));
}

} // namespace

namespace {

// Nothing listens: halvanex starts the validation program that the system
// registry names (our kxBioValidate, through a wrapper that notes its
// process id) and asks again until it answers.
TEST_F(HalvanexBiometricValidate, TheValidationProgramIsStartedWhenNothingListens)
{
    // Nothing listens on this port yet; halvanex looks for a server there, and the wrapper passes
    // the same number to the program it starts.
    const int port = RefusingPort();
    UseBiometricServer(port);
    const QString pidFile = startIn.filePath(QStringLiteral("validator.pid"));
    QDir().mkpath(startIn.filePath(QStringLiteral("validator")));
    QFile wrapper(startIn.filePath(QStringLiteral("validator/kxBioValidate")));
    ASSERT_TRUE(wrapper.open(QIODevice::WriteOnly));
    // $$ is the shell's process id, and exec keeps it for the program that replaces the shell, so
    // the file names the validator itself. "$@" hands on the arguments halvanex gave.
    wrapper.write("#!/bin/sh\necho $$ > '" + pidFile.toLocal8Bit() + "'\nexec '" BP_BINARY_DIR
                  "/bin/kxBioValidate' \"$@\" --port " + QByteArray::number(port) + "\n");
    // Must be closed before it is run: the text has to be on disk, and Linux refuses to execute a
    // file still open for writing.
    wrapper.close();
    wrapper.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Registry system(startIn.filePath(QStringLiteral("system-registry.ini")));
    system.setValue("HKEY_LOCAL_MACHINE\\Software\\TORV\\TORV Biometric Validation", "Path",
                    startIn.filePath(QStringLiteral("validator")).toLocal8Bit());
    Validate("\\rbiometricsrule\\r9,UNKNOWN COMMAND\\r");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const qint64 validator = pid.readAll().trimmed().toLongLong();
    // kill() with 0 would signal the test's own process group, and a negative number other
    // processes too; text that is no number converts to 0, so this check has to stop the test
    // first.
    ASSERT_GT(validator, 0);
    ::kill(pid_t(validator), SIGTERM);
}

} // namespace
