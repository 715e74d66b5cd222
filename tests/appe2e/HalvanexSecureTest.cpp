// halvanex with a secure profile: the session runs through our tunnel
// program and a real sshd to the demo host; a tunnel that does not come up
// leaves the session disconnected.
#include "HalvanexFixture.h"
#include "SshServer.h"

#include <FrameIds.h>
#include <HelperInput.h>
#include <MapOptions.h>
#include <SessionLink.h>

#include <QDir>
#include <QLabel>

namespace {

// Adds an sshd and a secure profile to the session fixture. The client runs inside the test
// process, so its settings are passed by changing this process's own environment, which TearDown()
// restores for the next test.
class HalvanexSecure : public HalvanexSession
{
protected:
    void TearDown() override
    {
        // The session is taken down while the variables are still set. Unsetting one that a test
        // never set does nothing.
        HalvanexSession::TearDown();
        qunsetenv("BRINDLEPAX_SSHDIRECTORY");
        qunsetenv("BRINDLEPAX_CONFIG_DIR");
        qunsetenv("BRINDLEPAX_SECURECOPYACCOUNT");
    }

    // The profile "Secure" to the sshd's address; its secure shell port.
    void WriteSecureProfile()
    {
        IniFile ini(startIn.filePath(QStringLiteral("halvane.ini")));
        CCommOptsDlg profile(ini);
        profile.useLoginDialog = true;
        profile.NewProfile();
        profile.profileName = "Secure";
        profile.host = "127.0.0.2";
        profile.secure = true;
        profile.securePort = sshd.port();
        ASSERT_TRUE(profile.SaveProfile());
        ini.writeInt("Options Section", "Use Login Dialog", 1);
    }

    // The tunnel program finds its keys and known hosts in sshDir.
    bool StartSecure(const DemoHost& host, const QString& sshDir, const QString& profile = QStringLiteral("Secure"))
    {
        // Only the two folder variables are taken over from the helper's environment. They must be
        // in place before Start(), since the client and the programs it starts read this process's
        // environment.
        const QProcessEnvironment env = sshd.helperEnvironment(sshDir);
        for (const char* name : {"BRINDLEPAX_SSHDIRECTORY", "BRINDLEPAX_CONFIG_DIR"})
            qputenv(name, env.value(QString::fromLatin1(name)).toLocal8Bit());
        return Start(host, {QStringLiteral("-x"), profile});
    }

    // Every process command line of this machine.
    static QByteArray CommandLines()
    {
        QByteArray all;
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile file(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
            // toInt() gives 0 for names such as "self" or "meminfo", so only process folders are
            // read. A process that ended since the listing fails to open and is skipped.
            if (entry.toInt() > 0 && file.open(QIODevice::ReadOnly))
                all += file.readAll() + '\n';
        }
        return all;
    }

    // A fresh fixture is built for each test, so each gets its own server. The tests check its
    // error() before they rely on it.
    SshServer sshd;
};

TEST_F(HalvanexSecure, LogsInThroughTheTunnelAndEndsItOnDisconnect)
{
    ASSERT_TRUE(sshd.error().isEmpty()) << sshd.error().toStdString();
    const QByteArray user = sshd.userName().toLocal8Bit();
    // The process id makes the password distinctive, for example "Tunnel-pw-4711", so that finding
    // it in a command line cannot be a chance match.
    const QByteArray password = "Tunnel-pw-" + QByteArray::number(QCoreApplication::applicationPid());
    // sshd forwards to localhost: the demo host listens there. It takes any
    // password, so that none stands on its command line.
    DemoHost host("send \"\\e*\\e=  SECURE WARD\"\nexpect \"\\x04\"\n",
                  {QStringLiteral("--address"), QStringLiteral("127.0.0.1"), QStringLiteral("--user"),
                   QString::fromLocal8Bit(user)});
    ASSERT_TRUE(host.started());
    WriteSecureProfile();
    // One answer for one login dialog: the same name and password have to serve both the tunnel
    // and the host's own login, as the host's record shows below.
    dialogs.answers = {{true, user, password, false}};
    ASSERT_TRUE(StartSecure(host, sshd.clientDir()));

    ASSERT_TRUE(WaitForScreen("SECURE WARD", 60000)) << Screen().constData() << boxes.join('|').toStdString();
    EXPECT_TRUE(host.recorded().contains(user + '\r' + password + '\r'));
    EXPECT_TRUE(app->mainWindow()->link().secureConnection());
    const QLabel* securePane = frame().Pane(FrameId::SecurePane);
    ASSERT_NE(securePane, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return securePane->text() == QLatin1String("SECURE"); }, 5000));
    // With a tunnel, the document's port is the local end of the tunnel, and that is the key to
    // its record below.
    const int port = doc().hostPort;
    EXPECT_GE(port, 3000);

    // The tunnel table is opened on the client's own ini file, so the test sees the records the
    // client shares.
    CMapOptions table;
    ASSERT_TRUE(table.CreateSharedSettings(startIn.filePath(QStringLiteral("halvane.ini"))));
    qint64 tunnelPid = 0;
    // Port and client must both match, so that another client's tunnel is not taken for this one.
    // The client's process id is the test's own. Without a match tunnelPid stays 0 and the next
    // check fails.
    for (const CMapOptions::TunnelRecord& record : table.Tunnels())
        if (record.localPort == port && record.clientPid == QCoreApplication::applicationPid())
            tunnelPid = record.tunnelPid;
    ASSERT_GT(tunnelPid, 0);
    EXPECT_TRUE(QFile::exists(QStringLiteral("/proc/%1").arg(tunnelPid)));
    // One snapshot, taken while the tunnel is up, serves the checks below. Finding "halvanes" in
    // it shows that the tunnel program is included; without that, the missing password would prove
    // nothing.
    const QByteArray lines = CommandLines();
    EXPECT_TRUE(lines.contains("halvanes"));
    EXPECT_FALSE(lines.contains(password));
    // The helper's encoded input must not show on a command line either. Empty pieces of the split
    // are skipped because every byte array contains the empty one.
    for (const QByteArray& encoded : EncodeHelperInput(user, password, nullptr).split('\n'))
        if (!encoded.isEmpty())
            EXPECT_FALSE(lines.contains(encoded));

    app->mainWindow()->link().OnFileClose();
    // The record must be gone as soon as the disconnect returns, while the process itself gets up
    // to 10 seconds to end.
    EXPECT_FALSE(table.FindTunnel(port));
    // The panes follow at the next idle moment.
    frame().UpdatePanes();
    EXPECT_TRUE(securePane->text().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(QStringLiteral("/proc/%1").arg(tunnelPid)); }, 10000));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

TEST_F(HalvanexSecure, RefusedLoginShowsTheReasonAndNeverConnectsStraight)
{
    ASSERT_TRUE(sshd.error().isEmpty()) << sshd.error().toStdString();
    // The profile's host itself listens: a clear-text fallback would reach it.
    DemoHost host("send \"WARD\"\n");
    ASSERT_TRUE(host.started());
    WriteSecureProfile();
    // This folder has the known hosts but no keys. The server is still recognised, so what fails
    // is the login and not the check of the server.
    const QString noKeys = sshd.folder() + QStringLiteral("/nokeys");
    QDir().mkpath(noKeys);
    QFile::copy(sshd.clientDir() + QStringLiteral("/known_hosts"), noKeys + QStringLiteral("/known_hosts"));
    dialogs.answers = {{true, "bpnosuchuser", "wrong", false}};
    ASSERT_TRUE(StartSecure(host, noKeys));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 60000));
    EXPECT_EQ(boxes, QStringList({QStringLiteral("Unable to authenticate")}));
    EXPECT_EQ(doc().connected, 0);
    EXPECT_EQ(app->mainWindow()->link().connection(), nullptr);
    EXPECT_EQ(doc().hostPort, 2003);
    // A straight connection could come a little after the message, so the host gets a moment
    // before its record is checked for being empty.
    QTest::qWait(300);
    EXPECT_TRUE(host.recorded().isEmpty());
}

// The host's secure copy in a plain session: the copy program goes to the
// session's host with the site's copy account and the profile's secure port.
TEST_F(HalvanexSecure, HostSecureCopyBothWaysAndAFailedOne)
{
    ASSERT_TRUE(sshd.error().isEmpty()) << sshd.error().toStdString();
    QByteArray content;
    // The bytes step through the values 0 to 250 in a scattered order (0, 138, 25, ...) and repeat
    // after 251. Zeros, line ends and high bytes all occur, and a lost or swapped block of 256 or
    // 4096 bytes would not line up again.
    for (int i = 0; i < 200000; ++i)
        content += char((i * 7919) % 251);
    const QString original = sshd.folder() + QStringLiteral("/original.bin");
    const QString local = startIn.filePath(QStringLiteral("copy.bin"));
    const QString back = sshd.folder() + QStringLiteral("/back.bin");
    QFile file(original);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // Builds the host's copy command. Direction 1 fetches the remote file to the local one, and 2
    // sends the local file to the remote one. The fields are separated by "|", with direction and
    // host joined by a comma.
    const auto copy = [](int direction, const QString& remote, const QString& localFile) {
        return "send \"\\xeb\\x9a" + QByteArray::number(direction) + ",127.0.0.2|" + remote.toLocal8Bit() + '|'
               + localFile.toLocal8Bit() + "|1\\x9a\\xeb\"\n";
    };
    // Each expect holds back the next command until the result of the copy before it has come. The
    // second copy sends back what the first one fetched, so back.bin matches the original only if
    // both worked. The last pause keeps the session up while the screen is read.
    const QByteArray script = "send \"\\xdd\\e*\\e=  WARD\"\n" + copy(1, original, local) + "expect \"DONE\\n\"\n"
                              + copy(2, back, local) + "expect \"DONE\\n\"\n"
                              + copy(1, sshd.folder() + QStringLiteral("/missing.bin"), local + QStringLiteral(".2"))
                              + "expect \"FAIL\\n\"\nsend \"COPIES OVER\"\npause 2000\n";
    DemoHost host(script, DemoLogin({QStringLiteral("--timeout"), QStringLiteral("60")}));
    ASSERT_TRUE(host.started());
    WriteProfile(true, false);
    {
        // The plain profile is opened again to add the sshd's port. The block ends the IniFile's
        // life before the client starts on the same file.
        IniFile ini(startIn.filePath(QStringLiteral("halvane.ini")));
        CCommOptsDlg profile(ini);
        ASSERT_TRUE(profile.FindProfile("Demo"));
        profile.securePort = sshd.port();
        ASSERT_TRUE(profile.SaveProfile());
    }
    qputenv("BRINDLEPAX_SECURECOPYACCOUNT", sshd.userName().toLocal8Bit());
    ASSERT_TRUE(StartSecure(host, sshd.clientDir(), QStringLiteral("Demo")));

    ASSERT_TRUE(WaitForScreen("COPIES OVER", 60000)) << Screen().constData() << host.errors().constData();
    EXPECT_EQ(ReadFile(local), content);
    EXPECT_EQ(ReadFile(back), content);
    // The failed copy must not leave an empty or partial file behind.
    EXPECT_FALSE(QFile::exists(local + QStringLiteral(".2")));
    EXPECT_TRUE(host.recorded().contains("DONE\nDONE\nFAIL\n")) << host.recorded().right(200).constData();
}

} // namespace
