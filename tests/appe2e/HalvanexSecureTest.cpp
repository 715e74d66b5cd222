// halvanex with a secure profile: the session runs through our tunnel
// program and a real sshd to the demo host; a tunnel that does not come up
// leaves the session disconnected.
#include "HalvanexFixture.h"
#include "SshServer.h"

#include <HelperInput.h>
#include <MapOptions.h>
#include <SessionLink.h>

#include <QDir>

namespace {

class HalvanexSecure : public HalvanexSession
{
protected:
    void TearDown() override
    {
        HalvanexSession::TearDown();
        qunsetenv("BRINDLEPAX_SSHDIRECTORY");
        qunsetenv("BRINDLEPAX_CONFIG_DIR");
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
    bool StartSecure(const DemoHost& host, const QString& sshDir)
    {
        const QProcessEnvironment env = sshd.helperEnvironment(sshDir);
        for (const char* name : {"BRINDLEPAX_SSHDIRECTORY", "BRINDLEPAX_CONFIG_DIR"})
            qputenv(name, env.value(QString::fromLatin1(name)).toLocal8Bit());
        return Start(host, {QStringLiteral("-x"), QStringLiteral("Secure")});
    }

    // Every process command line of this machine.
    static QByteArray CommandLines()
    {
        QByteArray all;
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile file(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
            if (entry.toInt() > 0 && file.open(QIODevice::ReadOnly))
                all += file.readAll() + '\n';
        }
        return all;
    }

    SshServer sshd;
};

TEST_F(HalvanexSecure, LogsInThroughTheTunnelAndEndsItOnDisconnect)
{
    ASSERT_TRUE(sshd.error().isEmpty()) << sshd.error().toStdString();
    const QByteArray user = sshd.userName().toLocal8Bit();
    const QByteArray password = "Tunnel-pw-" + QByteArray::number(QCoreApplication::applicationPid());
    // sshd forwards to localhost: the demo host listens there. It takes any
    // password, so that none stands on its command line.
    DemoHost host("send \"\\e*\\e=  SECURE WARD\"\nexpect \"\\x04\"\n",
                  {QStringLiteral("--address"), QStringLiteral("127.0.0.1"), QStringLiteral("--user"),
                   QString::fromLocal8Bit(user)});
    ASSERT_TRUE(host.started());
    WriteSecureProfile();
    dialogs.answers = {{true, user, password, false}};
    ASSERT_TRUE(StartSecure(host, sshd.clientDir()));

    ASSERT_TRUE(WaitForScreen("SECURE WARD", 60000)) << Screen().constData() << boxes.join('|').toStdString();
    EXPECT_TRUE(host.recorded().contains(user + '\r' + password + '\r'));
    EXPECT_TRUE(app->mainWindow()->link().secureConnection());
    const int port = doc().hostPort;
    EXPECT_GE(port, 3000);

    CMapOptions table;
    ASSERT_TRUE(table.CreateSharedSettings(startIn.filePath(QStringLiteral("halvane.ini"))));
    qint64 tunnelPid = 0;
    for (const CMapOptions::TunnelRecord& record : table.Tunnels())
        if (record.localPort == port && record.clientPid == QCoreApplication::applicationPid())
            tunnelPid = record.tunnelPid;
    ASSERT_GT(tunnelPid, 0);
    EXPECT_TRUE(QFile::exists(QStringLiteral("/proc/%1").arg(tunnelPid)));
    const QByteArray lines = CommandLines();
    EXPECT_TRUE(lines.contains("halvanes"));
    EXPECT_FALSE(lines.contains(password));
    for (const QByteArray& encoded : EncodeHelperInput(user, password, nullptr).split('\n'))
        if (!encoded.isEmpty())
            EXPECT_FALSE(lines.contains(encoded));

    app->mainWindow()->link().OnFileClose();
    EXPECT_FALSE(table.FindTunnel(port));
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
    QTest::qWait(300);
    EXPECT_TRUE(host.recorded().isEmpty());
}

} // namespace
