/*
 * Runs the real tunnel and copy programs against an SSH server and judges them by their pipe
 * messages, exit codes and the bytes that arrive. HelperRun serves the status pipe, starts one
 * program and hands it the credentials on standard input; tunnelArgs() and copyArgs() name the
 * test's own process id, so the program reports to that pipe. A tunnel stays up until HelperRun is
 * destroyed, whereas a copy or a refused tunnel ends by itself and is awaited with finish(). The
 * known_hosts file and the key folder are varied to bring about each refusal.
 */
#include "SshServer.h"

#include "Base64.h"
#include "HelperCipher.h"
#include "NamedPipe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray encoded(const QByteArray& clear)
{
    // Each credential must be a single line on standard input, so the line breaks that
    // Base64Encode puts in are taken out.
    return Base64Encode(*EncryptForHelper(clear)).replace('\n', "");
}

// A server that sends back what it receives, as the forwarding's far end.
class EchoServer : public QTcpServer
{
public:
    EchoServer()
    {
        // Port 0 lets the system pick a free port, which the tests read back with serverPort().
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting sockets, so the loop takes
            // them all.
            while (QTcpSocket* s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [s] { s->write(s->readAll()); });
        });
    }
};

// One run of a helper program with the client's status pipe served.
class HelperRun
{
public:
    // The pipe listens before any program is started, so a helper finds it at its first attempt.
    // The environment is set here as well; a test that wants another variable has to change it
    // before start().
    HelperRun(const SshServer& sshd, const QString& sshDir)
    {
        EXPECT_TRUE(pipe.listen(QCoreApplication::applicationPid())) << pipe.errorText().toStdString();
        QObject::connect(&pipe, &NamedPipeServer::messageReceived,
                         [this](const QByteArray& m) { messages.append(m); });
        process.setProcessEnvironment(sshd.helperEnvironment(sshDir));
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    // A tunnel that came up doesn't end by itself, so it is asked to terminate here and given 5
    // seconds. This also covers a test that stops early at a failed assertion.
    ~HelperRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            process.waitForFinished(5000);
        }
    }
    void start(const char* program, const QStringList& args, const QByteArray& input)
    {
        process.start(QString::fromLatin1(program), args);
        ASSERT_TRUE(process.waitForStarted());
        process.write(input);
        // The channel closes once the written bytes have gone out, so the helper sees the end of
        // its input after the credentials.
        process.closeWriteChannel();
    }
    // Messages that came earlier count too, because the whole list is searched at each check. The
    // word may stand anywhere in a message, and false means that the time ran out.
    bool waitForMessage(const char* word, int ms = 20000)
    {
        return QTest::qWaitFor([&] {
            for (const QByteArray& m : messages)
                if (m.contains(word))
                    return true;
            return false;
        }, ms);
    }
    // Waits for the program's end with the event loop running, since the pipe's messages are
    // delivered through it. The result is the exit code, or -1 if the program still runs after 30
    // seconds.
    int finish()
    {
        QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000);
        QTest::qWait(50); // the last pipe messages
        return process.state() == QProcess::NotRunning ? process.exitCode() : -1;
    }

    NamedPipeServer pipe;
    QByteArrayList messages;
    QProcess process;
};

// Builds a tunnel from localPort on this machine to farPort as seen from the SSH server. Both
// credentials are "-", so start() has to be given stdinCredentials() as its input.
QStringList tunnelArgs(const SshServer& sshd, quint16 localPort, quint16 farPort)
{
    return {QStringLiteral("-2"), QStringLiteral("-l2"), QStringLiteral("-"), QStringLiteral("-pw2"),
            QStringLiteral("-"), QStringLiteral("-pipe"), QString::number(QCoreApplication::applicationPid()),
            QStringLiteral("-P"), QString::number(sshd.port()), QStringLiteral("-N"), QStringLiteral("-L"),
            QStringLiteral("%1:127.0.0.1:%2").arg(localPort).arg(farPort), QStringLiteral("127.0.0.2")};
}

// The order matters: with "-" for both, the first line is taken as the login and the second as the
// password.
QByteArray stdinCredentials(const QByteArray& user, const QByteArray& password)
{
    return encoded(user) + '\n' + encoded(password) + '\n';
}

// The probe binds a port chosen by the system and gives it up on return, so that the helper can
// listen on that number itself.
quint16 freeLocalPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Every process's command line, as other users of the machine can read it.
QByteArray allCommandLines()
{
    QByteArray all;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // Folders in /proc that aren't processes have no such file and are skipped, as are
        // processes that ended meanwhile.
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll() + '\n';
    }
    return all;
}

class SecureHelpers : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so a server that didn't start is
    // reported once with its own reason.
    void SetUp() override
    {
        if (!sshd.error().isEmpty())
            FAIL() << sshd.error().toStdString();
    }
    SshServer sshd;
};

TEST_F(SecureHelpers, TunnelCarriesBytesBothWaysAndKeepsCredentialsOffCommandLines)
{
    EchoServer far;
    const quint16 local = freeLocalPort();
    HelperRun run(sshd, sshd.clientDir());
    // The random number makes the password unique to this run, so a match in /proc can't come from
    // some other process. The login succeeds without this password being valid.
    const QByteArray password = "no-such-password-" + QByteArray::number(QRandomGenerator::global()->generate());
    run.start(BP_HALVANES_PATH, tunnelArgs(sshd, local, far.serverPort()),
              stdinCredentials(sshd.userName().toUtf8(), password));
    ASSERT_TRUE(run.waitForMessage("SUCCESS: ")) << run.messages.join('|').toStdString();

    // Taken while the tunnel is up, because a process's command line vanishes from /proc when it
    // ends.
    const QByteArray lines = allCommandLines();
    EXPECT_FALSE(lines.contains(password));
    EXPECT_FALSE(lines.contains(encoded(password)));

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, local);
    ASSERT_TRUE(client.waitForConnected(5000));
    QByteArray sent;
    // The rows add up to 28890 bytes: 11 fixed bytes in each of 2000 rows and 6890 digits.
    for (int i = 0; i < 2000; ++i)
        sent += "ward row " + QByteArray::number(i) + "\r\n";
    client.write(sent);
    QByteArray back;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The echo may come back in pieces, so they are gathered across checks. Waiting for the
        // size and comparing afterwards makes a changed byte show as a difference and not as a
        // timeout.
        back += client.readAll();
        return back.size() >= sent.size();
    }, 10000));
    EXPECT_EQ(back, sent);
}

TEST_F(SecureHelpers, TunnelRefusesUnknownAndChangedHostKeys)
{
    // The second case allows new host keys and is still refused: the setting admits a host without
    // a record, not one whose recorded key differs.
    const struct
    {
        QByteArray knownHosts;
        const char* acceptNew;
        const char* reason;
    } cases[] = {
        {"", "0", "is not known"},
        {sshd.foreignKnownHostsLine() + "\n", "1", "has changed"},
    };
    for (const auto& c : cases) {
        QFile known(sshd.clientDir() + QStringLiteral("/known_hosts"));
        ASSERT_TRUE(known.open(QIODevice::WriteOnly | QIODevice::Truncate));
        known.write(c.knownHosts);
        known.close();
        HelperRun run(sshd, sshd.clientDir());
        // The environment prepared by HelperRun is extended, not replaced, so its other settings
        // still reach the program.
        QProcessEnvironment env = run.process.processEnvironment();
        env.insert(QStringLiteral("BRINDLEPAX_ACCEPTNEWHOSTKEY"), QString::fromLatin1(c.acceptNew));
        run.process.setProcessEnvironment(env);
        run.start(BP_HALVANES_PATH, tunnelArgs(sshd, freeLocalPort(), 9), stdinCredentials(sshd.userName().toUtf8(), ""));
        EXPECT_EQ(run.finish(), 1);
        // A refused tunnel reports once; a second message would mean that it went on after the
        // refusal.
        ASSERT_EQ(run.messages.size(), 1) << run.messages.join('|').toStdString();
        EXPECT_TRUE(run.messages[0].startsWith("FAILED: ")) << run.messages[0].toStdString();
        EXPECT_TRUE(run.messages[0].contains(c.reason)) << run.messages[0].toStdString();
    }
}

TEST_F(SecureHelpers, AFirstHostKeyIsRecordedWhenTheSiteAllowsIt)
{
    // Without the file the host has no record, which is the one state in which a new key may be
    // written.
    QFile::remove(sshd.clientDir() + QStringLiteral("/known_hosts"));
    HelperRun run(sshd, sshd.clientDir());
    QProcessEnvironment env = run.process.processEnvironment();
    env.insert(QStringLiteral("BRINDLEPAX_ACCEPTNEWHOSTKEY"), QStringLiteral("1"));
    run.process.setProcessEnvironment(env);
    EchoServer far;
    run.start(BP_HALVANES_PATH, tunnelArgs(sshd, freeLocalPort(), far.serverPort()),
              stdinCredentials(sshd.userName().toUtf8(), ""));
    ASSERT_TRUE(run.waitForMessage("SUCCESS: ")) << run.messages.join('|').toStdString();
    QFile known(sshd.clientDir() + QStringLiteral("/known_hosts"));
    ASSERT_TRUE(known.open(QIODevice::ReadOnly));
    // Just the last field of the expected line is looked for, so the host may be recorded in
    // another form.
    EXPECT_TRUE(known.readAll().contains(sshd.knownHostsLine().split(' ').last()));
}

TEST_F(SecureHelpers, PasswordLoginAndAWrongPassword)
{
    TestAccount account;
    if (!account.made())
        GTEST_SKIP() << "password logins are tested where the tests run as root";
    const struct
    {
        QByteArray password;
        const char* status;
    } cases[] = {
        {account.password(), "SUCCESS: "},
        {"wrong", "FAILED: Unable to authenticate"},
    };
    for (const auto& c : cases) {
        EchoServer far;
        // This folder gets the known host but no login key, so the password alone decides between
        // the two cases.
        const QString emptyKeys = sshd.folder() + QStringLiteral("/nokeys");
        QDir().mkpath(emptyKeys);
        // QFile::copy() doesn't overwrite, so the file from the first round has to go before the
        // second.
        QFile::remove(emptyKeys + QStringLiteral("/known_hosts"));
        QFile::copy(sshd.clientDir() + QStringLiteral("/known_hosts"), emptyKeys + QStringLiteral("/known_hosts"));
        HelperRun run(sshd, emptyKeys);
        run.start(BP_HALVANES_PATH, tunnelArgs(sshd, freeLocalPort(), far.serverPort()),
                  stdinCredentials(account.name(), c.password));
        EXPECT_TRUE(run.waitForMessage(c.status)) << run.messages.join('|').toStdString();
    }
}

// Source comes before target, and the one written as "host:path" tells the program which way to
// copy.
QStringList copyArgs(const SshServer& sshd, const QString& from, const QString& to)
{
    return {QStringLiteral("-1"), QStringLiteral("-l2"), QStringLiteral("-"), QStringLiteral("-pw2"),
            QStringLiteral("-"), QStringLiteral("-P"), QString::number(sshd.port()), QStringLiteral("-batch"),
            QStringLiteral("-pipe"), QString::number(QCoreApplication::applicationPid()), from, to};
}

TEST_F(SecureHelpers, CopyBothWaysComparesEqual)
{
    QByteArray content;
    // Random bytes include zeros, line ends and values above 127, so a conversion of text on the
    // way would show.
    for (int i = 0; i < 300000; ++i)
        content += char(QRandomGenerator::global()->bounded(256));
    const QString original = sshd.folder() + QStringLiteral("/original.bin");
    const QString onHost = sshd.folder() + QStringLiteral("/on host.bin");
    const QString back = sshd.folder() + QStringLiteral("/back.bin");
    QFile f(original);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    // The order is fixed: the second copy fetches the file that the first one put on the host. The
    // space in that file's name is tested in both directions.
    const struct
    {
        QString from, to, result;
    } copies[] = {
        {original, QStringLiteral("127.0.0.2:") + onHost, onHost},
        {QStringLiteral("127.0.0.2:") + onHost, back, back},
    };
    for (const auto& c : copies) {
        HelperRun run(sshd, sshd.clientDir());
        run.start(BP_HALVANET_PATH, copyArgs(sshd, c.from, c.to), stdinCredentials(sshd.userName().toUtf8(), ""));
        EXPECT_EQ(run.finish(), 0);
        // The least a good copy reports is the connection, "0" and "100"; further percentages may
        // lie between them.
        ASSERT_GE(run.messages.size(), 3) << run.messages.join('|').toStdString();
        EXPECT_EQ(run.messages.first(), "Connecting to 127.0.0.2");
        EXPECT_EQ(run.messages[1], "0");
        EXPECT_EQ(run.messages.last(), "100");
        QFile result(c.result);
        ASSERT_TRUE(result.open(QIODevice::ReadOnly));
        EXPECT_EQ(result.readAll(), content);
    }
}

TEST_F(SecureHelpers, FailedCopiesSayWhyAndLeaveNoFile)
{
    const QString target = sshd.folder() + QStringLiteral("/never.bin");
    const QString emptyKeys = sshd.folder() + QStringLiteral("/nokeys");
    QDir().mkpath(emptyKeys);
    QFile::copy(sshd.clientDir() + QStringLiteral("/known_hosts"), emptyKeys + QStringLiteral("/known_hosts"));
    // The first case logs in and fails at the file; the second has neither a key nor a password
    // and fails before the file matters.
    const struct
    {
        QString keys;
        QString from;
        const char* last;
    } cases[] = {
        {sshd.clientDir(), QStringLiteral("127.0.0.2:/no/such/file"), "Disconnected: /no/such/file cannot be read on the host"},
        {emptyKeys, QStringLiteral("127.0.0.2:/etc/hostname"), "Disconnected: Unable to authenticate"},
    };
    for (const auto& c : cases) {
        HelperRun run(sshd, c.keys);
        run.start(BP_HALVANET_PATH, copyArgs(sshd, c.from, target), stdinCredentials(sshd.userName().toUtf8(), ""));
        EXPECT_EQ(run.finish(), 1);
        ASSERT_FALSE(run.messages.isEmpty());
        EXPECT_TRUE(run.messages.last().startsWith(c.last)) << run.messages.last().toStdString();
        // An empty or partial target must not remain, since it could be taken for a finished copy.
        EXPECT_FALSE(QFile::exists(target));
    }
}

} // namespace
