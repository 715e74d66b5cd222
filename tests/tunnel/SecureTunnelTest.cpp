/*
 * Checks the client's side of the secure connection: choosing a local port, building the command
 * line, judging status messages and starting the program. The judging tests need no process, as
 * they feed in message texts directly. The SecureTunnelStart tests run programs through a
 * ProcessRunner against an SSH server, where start() returns either a running tunnel or a failure
 * with its reason. After each failure no program may be left running.
 */
#include "SecureTunnel.h"

#include "ProcessRunner.h"
#include "HelperInput.h"
#include "SecureCopyReplies.h"
#include "SshServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

TEST(SecureTunnel, ChoosesTheFirstFreeTunnelPort)
{
    // The callback says whether a port is taken, and the search begins at 3000. With 3000 and 3002
    // taken the answer is 3001, the lowest gap and not the number after the highest.
    const std::set<int> none, two{3000, 3001}, gap{3000, 3002};
    EXPECT_EQ(SecureTunnel::choosePort([&](int p) { return none.count(p) > 0; }), 3000);
    EXPECT_EQ(SecureTunnel::choosePort([&](int p) { return two.count(p) > 0; }), 3002);
    EXPECT_EQ(SecureTunnel::choosePort([&](int p) { return gap.count(p) > 0; }), 3001);
}

TEST(SecureTunnel, CommandLineCarriesNoCredentials)
{
    SecureTunnel::Request r;
    r.login = "nurse1\r";
    r.password = "pw\r\r";
    r.host = "ward.example";
    r.localPort = 3002;
    // Without a secure port in the request there is no -P at all, which leaves the choice to the
    // program. The host port 2003 is the request's own default.
    EXPECT_EQ(SecureTunnel::arguments(77, r).join(' '),
              "-2 -l2 - -pw2 - -pipe 77 -N -L 3002:localhost:2003 ward.example");
    r.securePort = 2200;
    EXPECT_EQ(SecureTunnel::arguments(77, r).join(' '),
              "-2 -l2 - -pw2 - -pipe 77 -P 2200 -N -L 3002:localhost:2003 ward.example");
    const QByteArray input = EncodeHelperInput(r.login, r.password, nullptr);
    // One newline per credential, so neither encoded value may contain a line break of its own.
    EXPECT_EQ(input.count('\n'), 2);
    EXPECT_FALSE(input.contains("nurse1"));
}

TEST(SecureTunnel, JudgesStatusMessages)
{
    using R = SecureTunnel::Result;
    // A reason starts after the first 8 characters, the length of "FAILED: ", wherever the word
    // stands. In "x FAILED: odd" those 8 are "x FAILED", which leaves ": odd". A message without
    // either word gives no outcome, so the wait goes on.
    const struct
    {
        QByteArray message;
        std::optional<R> result;
        QString reason;
    } cases[] = {
        {"SUCCESS: port 3000", R::Up, {}},
        {"FAILED: Unable to authenticate", R::Failed, QStringLiteral("Unable to authenticate")},
        {"x FAILED: odd", R::Failed, QStringLiteral(": odd")},
        {"Connecting to ward", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        const auto outcome = SecureTunnel::judge(c.message);
        ASSERT_EQ(outcome.has_value(), c.result.has_value()) << c.message.toStdString();
        if (outcome) {
            EXPECT_EQ(outcome->result, *c.result);
            EXPECT_EQ(outcome->reason, c.reason);
        }
    }
}

TEST(SecureCopyReplies, JudgesCopyMessagesAndKnowsACompleteCopy)
{
    using M = SecureCopyReplies::Meaning;
    // "Disconnected" means Failed before any percentage but Over after one, so the same text is
    // judged by what came earlier. Over alone doesn't mean success: completed() tells the "100"
    // from the broken copy. The last number is too large even for 64 bits and still has to count
    // as complete.
    const struct
    {
        QByteArrayList messages;
        M last;
        int percent;
        bool completed;
    } cases[] = {
        {{"Connecting to ward", "45"}, M::Percent, 45, false},
        {{"100"}, M::Over, 0, true},
        {{"12", "Disconnected: /x cannot be read on the host"}, M::Over, 0, false},
        {{"Disconnected: Unable to authenticate"}, M::Failed, 0, false},
        {{"Failed to connect to ward: refused"}, M::Failed, 0, false},
        {{"Connecting to ward"}, M::Ignored, 0, false},
        {{"0"}, M::Percent, 0, false},
        {{"99999999999999999999"}, M::Over, 0, true},
    };
    for (const auto& c : cases) {
        // A new object for each case, because it remembers the messages it has judged.
        SecureCopyReplies replies;
        SecureCopyReplies::Judgement j;
        for (const QByteArray& m : c.messages)
            j = replies.judge(m);
        EXPECT_EQ(j.meaning, c.last) << c.messages.join('|').toStdString();
        EXPECT_EQ(j.percent, c.percent) << c.messages.join('|').toStdString();
        EXPECT_EQ(replies.completed(), c.completed) << c.messages.join('|').toStdString();
    }
}

class SecureTunnelStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!sshd.error().isEmpty())
            FAIL() << sshd.error().toStdString();
        // start() takes no environment, so the settings are made in the test's own process for the
        // program to pick up.
        qputenv("BRINDLEPAX_CONFIG_DIR", QFile::encodeName(sshd.folder() + QStringLiteral("/etc")));
        qputenv("BRINDLEPAX_SSHDIRECTORY", QFile::encodeName(sshd.clientDir()));
        qunsetenv("SSH_AUTH_SOCK");
        far.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&far, &QTcpServer::newConnection, [this] {
            // The far end speaks first, so a test can tell that the tunnel leads there without
            // sending anything.
            while (QTcpSocket* s = far.nextPendingConnection())
                s->write("login: ");
        });
        request.login = sshd.userName().toUtf8() + '\r';
        request.password = "unused-secret\r";
        request.host = "127.0.0.2";
        request.securePort = sshd.port();
        // The probe is closed when SetUp ends, which frees its port for the tunnel to listen on.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        request.localPort = probe.serverPort();
        request.hostPort = far.serverPort();
    }
    // GoogleTest calls this after a failed assertion too, so the variables don't reach later tests
    // in the same process.
    void TearDown() override
    {
        qunsetenv("BRINDLEPAX_SSHDIRECTORY");
        qunsetenv("BRINDLEPAX_CONFIG_DIR");
    }

    SshServer sshd;
    QTcpServer far;
    SecureTunnel::Request request;
    ProcessRunner runner;
};

TEST_F(SecureTunnelStart, TheTunnelComesUpAndLeadsToTheHost)
{
    SecureTunnel tunnel(runner);
    const auto outcome = tunnel.start(QStringLiteral(BP_HALVANES_PATH), request);
    ASSERT_EQ(outcome.result, SecureTunnel::Result::Up) << outcome.reason.toStdString();
    EXPECT_TRUE(runner.isRunning(outcome.pid));
    QTcpSocket session;
    session.connectToHost(QHostAddress::LocalHost, quint16(request.localPort));
    ASSERT_TRUE(session.waitForConnected(5000));
    QByteArray greeting;
    // Each check adds what has arrived and compares the whole, so a greeting that comes in pieces
    // is accepted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (greeting += session.readAll()) == "login: "; }, 5000));
    tunnel.stop();
    // stop() may return before the program has gone, so its end is awaited separately.
    EXPECT_TRUE(runner.waitForFinished(outcome.pid, 5000));
}

TEST_F(SecureTunnelStart, FailuresComeBackWithTheirReasonAndNoProgramIsLeft)
{
    QTemporaryDir dir;
    const QString silent = dir.filePath(QStringLiteral("silent"));
    QFile script(silent);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec sleep 30\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile known(sshd.clientDir() + QStringLiteral("/known_hosts"));
    ASSERT_TRUE(known.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A wrong recorded key makes the real program refuse the host, which gives the first case its
    // reason.
    known.write(sshd.foreignKnownHostsLine() + '\n');
    known.close();

    using R = SecureTunnel::Result;
    // The cases fail at different stages: a refusal reported by the program, no program to start,
    // an end without a report, and silence. For the last one the wait of 1000 ms appears in the
    // reason as 1 second.
    const struct
    {
        QString program;
        int waitMs;
        R result;
        const char* reason;
    } cases[] = {
        {QStringLiteral(BP_HALVANES_PATH), 20000, R::Failed, "The host key of 127.0.0.2 has changed"},
        {dir.filePath(QStringLiteral("missing")), 20000, R::NotStarted, "Secure connection module does not exist."},
        {QStringLiteral("/bin/true"), 20000, R::Failed, "The secure connection program ended without a report."},
        {silent, 1000, R::Failed, "The secure connection did not report within 1 seconds."},
    };
    for (const auto& c : cases) {
        SecureTunnel tunnel(runner);
        const auto outcome = tunnel.start(c.program, request, c.waitMs);
        EXPECT_EQ(outcome.result, c.result) << c.program.toStdString();
        EXPECT_TRUE(outcome.reason.startsWith(QString::fromLatin1(c.reason))) << outcome.reason.toStdString();
        // The silent script would sleep for 30 seconds, so a count of zero within 5 shows that the
        // failed start ended it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return runner.runningCount() == 0; }, 5000)) << c.program.toStdString();
    }
}

} // namespace
