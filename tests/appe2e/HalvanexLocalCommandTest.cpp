// The host's local commands 0xD8 (a program from its argument vector) and
// 0xFB (a command through /bin/sh) with the session's credentials filled in.
#include "HalvanexFixture.h"

namespace {

class HalvanexLocalCommand : public HalvanexSession, public ::testing::WithParamInterface<QByteArray>
{
};

TEST_P(HalvanexLocalCommand, RunsWithTheCredentialAsOneArgumentAndAnswersTheExitCode)
{
    const QByteArray password = GetParam();
    const QByteArray viaShell = QFile::encodeName(startIn.filePath(QStringLiteral("shell.txt")));
    const QByteArray viaArgv = QFile::encodeName(startIn.filePath(QStringLiteral("argv.txt")));
    const QString marker = QStringLiteral("/tmp/bp-injected-marker");
    // A marker left by an earlier run would fail the check at the end, so it goes first.
    QFile::remove(marker);
    // A request starts and ends with its own command byte; NONE NONE stands where the transfer
    // test names its two files. The Python call shows whether {PASSWORD} stays one argument: were
    // "two words" split, argv[1] would be two and argv[2] words, and the text would land in a file
    // named words instead of argv.txt.
    const QByteArray script =
        "send \"\\xdd\\e*\\e=  WARD\"\n"
        "send \"\\xd8NONE NONE /bin/sh -c \\\"exit 7\\\"\\xd8\"\n"
        "expect \"7\\r\"\n"
        "send \"\\xfbNONE NONE printf '%s' {PASSWORD} > " + viaShell + "; exit 3\\xfb\"\n"
        "expect \"3\\r\"\n"
        "send \"\\xd8NONE NONE python3 -c \\\"import sys; open(sys.argv[2], 'w').write(sys.argv[1])\\\" {PASSWORD} "
        + viaArgv + "\\xd8\"\n"
        "expect \"0\\r\"\n"
        "send \"\\xd8NONE NONE /nonexistent/program {LOGNAME}\\xd8\"\n"
        "expect \"NOTFOUND\\r\"\n"
        "send \"LOCAL OVER\"\npause 2000\n";
    DemoHost host(script, {QStringLiteral("--user"), QStringLiteral("nurse")});
    ASSERT_TRUE(host.started());
    {
        IniFile ini(startIn.filePath(QStringLiteral("halvane.ini")));
        CCommOptsDlg profile(ini);
        profile.NewProfile();
        profile.profileName = "Demo";
        profile.host = "127.0.0.2";
        profile.autoLogin = true;
        profile.loginName = "nurse";
        profile.password = password;
        ASSERT_TRUE(profile.SaveProfile());
        ini.writeInt("Options Section", "Use Login Dialog", 0);
    }
    ASSERT_TRUE(Start(host));
    ASSERT_TRUE(WaitForScreen("LOCAL OVER", 30000)) << Screen().constData() << host.errors().constData();
    // Neither printf '%s' nor write() adds a newline, so both files must match the password byte
    // for byte; a shell that expanded $(id) or * would leave other text.
    EXPECT_EQ(ReadFile(QString::fromLocal8Bit(viaShell)), password);
    EXPECT_EQ(ReadFile(QString::fromLocal8Bit(viaArgv)), password);
    // The third password closes a single quote and starts a touch of this file, which appears only
    // if a shell took that part as a command.
    EXPECT_FALSE(QFile::exists(marker));
    // The answers lie side by side in what the host recorded, in the order of the requests and
    // with nothing between them.
    EXPECT_TRUE(host.recorded().contains("7\r3\r0\rNOTFOUND\r")) << host.recorded().right(80).constData();
}

INSTANTIATE_TEST_SUITE_P(Passwords, HalvanexLocalCommand,
                         ::testing::Values(QByteArray("plain"), QByteArray("two words"),
                                           QByteArray("x'; touch /tmp/bp-injected-marker #"),
                                           QByteArray("$(id)`id`;|&<>*")),
                         [](const ::testing::TestParamInfo<QByteArray>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // index stands in for the password: password0 is plain, password3 the
                             // one full of shell characters.
                             return "password" + std::to_string(info.index);
                         });

// A request with a receive and a send file: the host's file arrives before
// the run, the program's output goes back after the exit code, and the
// files are deleted afterwards when the host asked for it.
TEST_F(HalvanexSession, LocalCommandReceivesRunsAndSendsBack)
{
    QTemporaryDir hostSide;
    const QString hostFile = hostSide.filePath(QStringLiteral("orders.txt"));
    const QString backFile = hostSide.filePath(QStringLiteral("back.txt"));
    {
        QFile file(hostFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ward 7 orders\n");
    }
    // Both names are relative, so the process id keeps test processes that share a working
    // directory off each other's files.
    const QByteArray tag = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray inbox = "bp-inbox-" + tag + ".txt", outbox = "bp-outbox-" + tag + ".txt";
    // The request names its files before either transfer: tr reads inbox and writes outbox, so the
    // second transfer has nothing to fetch until the 0 has come back.
    const QByteArray script = "send \"\\xdd\\e*\\e=  WARD\"\n"
                              "send \"\\xeb\\xd7\\xd7\\xeb\\xeb\\xd8\\xd8\\xeb\"\n"
                              "send \"\\xd8" + inbox + " " + outbox + " /bin/sh -c \\\"tr a-z A-Z < " + inbox
                              + " > " + outbox + "\\\"\\xd8\"\n"
                              "transfer send " + QFile::encodeName(hostFile) + " " + inbox + " bare\n"
                              "expect \"0\\r\"\n"
                              "transfer receive " + QFile::encodeName(backFile) + " " + outbox + " bare\n"
                              "send \"LOCAL OVER\"\npause 2000\n";
    DemoHost host(script, DemoLogin());
    ASSERT_TRUE(host.started());
    WriteProfile(true, false);
    ASSERT_TRUE(Start(host));
    ASSERT_TRUE(WaitForScreen("LOCAL OVER", 30000)) << Screen().constData() << host.errors().constData();
    EXPECT_EQ(ReadFile(backFile), "WARD 7 ORDERS\n");
    EXPECT_FALSE(QFile::exists(QString::fromLatin1(inbox)));
    EXPECT_FALSE(QFile::exists(QString::fromLatin1(outbox)));
}

} // namespace
