// The mapserver program against clients that ask much, read nothing, send
// without pause, stay silent or come many at once: each is bounded, and the
// other clients are served meanwhile.
#include "RunningServer.h"

#include <QElapsedTimer>
#include <memory>
#include <vector>

namespace {

const QByteArray kMegabyte(1024 * 1024, 'M');

// Takes whatever has arrived without waiting.
qint64 drain(QTcpSocket& socket)
{
    qint64 got = 0;
    while (socket.waitForReadyRead(0) || socket.bytesAvailable() > 0)
        got += socket.readAll().size();
    return got;
}

} // namespace

TEST(AbusiveClients, OneThatNeverReadsItsRepliesCannotTakeTheServersMemory)
{
    RunningServer server;
    server.Put(1, "big", kMegabyte);
    ASSERT_TRUE(server.Start({"--threads", "1", "--max-queued", "1048576"}));
    const qint64 before = server.ResidentKb();

    // 300 requests for a megabyte each, and never a byte read.
    Client hostile;
    ASSERT_TRUE(hostile.Connect(server.port));
    hostile.socket.setReadBufferSize(4096);
    hostile.socket.write(QByteArray("Get\nbig\n").repeated(300));
    hostile.socket.waitForBytesWritten(2000);

    Client other;
    ASSERT_TRUE(other.Connect(server.port));
    EXPECT_GT(other.Version("big"), 0);
    EXPECT_EQ(other.Get("big"), kMegabyte);
    // A handful of megabytes queued at most, not 300.
    EXPECT_LT(server.ResidentKb() - before, 64 * 1024);
}

TEST(AbusiveClients, APipeliningClientIsServedInTurnsWithTheOthers)
{
    RunningServer server;
    server.Put(1, "v", "V");
    ASSERT_TRUE(server.Start({"--threads", "1"}));
    Client pipeliner;
    ASSERT_TRUE(pipeliner.Connect(server.port));
    const QByteArray request = "GetVersion\nv\n";
    const int requests = 4 * 1024 * 1024 / int(request.size());
    pipeliner.socket.write(request.repeated(requests));
    pipeliner.socket.waitForBytesWritten(2000);

    Client other;
    ASSERT_TRUE(other.Connect(server.port));
    EXPECT_GT(other.Version("v"), 0);
    // Answered while most of the pipeline still waits for its turns.
    const qint64 answered = drain(pipeliner.socket) / 5;
    EXPECT_LT(answered, requests / 2);
    // And the pipeline is answered whole.
    EXPECT_EQ(pipeliner.Read(qint64(requests - answered) * 5, 30000).size(), (requests - answered) * 5);
}

TEST(AbusiveClients, AnIdleConnectionIsClosedAndTheOthersAreServed)
{
    RunningServer server;
    server.Put(1, "v", "V");
    ASSERT_TRUE(server.Start({"--idle-timeout", "1"}));
    Client idle;
    ASSERT_TRUE(idle.Connect(server.port));
    EXPECT_TRUE(idle.socket.waitForDisconnected(10000));
    Client other;
    ASSERT_TRUE(other.Connect(server.port));
    EXPECT_GT(other.Version("v"), 0);
}

TEST(AbusiveClients, AnAddressBeyondItsLimitIsRefusedUntilOneOfItsConnectionsEnds)
{
    RunningServer server;
    server.Put(1, "v", "V");
    ASSERT_TRUE(server.Start({"--per-address", "2"}));
    std::vector<std::unique_ptr<Client>> open;
    for (int i = 0; i < 2; ++i) {
        open.push_back(std::make_unique<Client>());
        ASSERT_TRUE(open.back()->Connect(server.port));
        EXPECT_GT(open.back()->Version("v"), 0);
    }
    Client refused;
    ASSERT_TRUE(refused.Connect(server.port));
    const QByteArray from = refused.socket.localAddress().toString().toLatin1();
    EXPECT_EQ(refused.Read(64, 5000), "\x01Too many connections from " + from + '\n');
    EXPECT_TRUE(refused.socket.state() == QAbstractSocket::UnconnectedState ||
                refused.socket.waitForDisconnected(5000));

    open.front()->socket.disconnectFromHost();
    open.erase(open.begin());
    // The server counts the end of the connection on its worker; the next
    // one is taken once it has.
    QElapsedTimer clock;
    clock.start();
    bool served = false;
    while (!served && clock.elapsed() < 10000) {
        Client again;
        ASSERT_TRUE(again.Connect(server.port));
        served = again.Version("v") > 0;
    }
    EXPECT_TRUE(served);
}

// Idle connections up to the descriptor limit lock nobody out for good:
// once they time out the server takes new clients again.
TEST(AbusiveClients, ConnectionsUpToTheDescriptorLimitLockNobodyOut)
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    // The sanitizers' own checks need descriptors: they fail where the
    // server has none left.
    GTEST_SKIP() << "not under the sanitizers";
#endif
#endif
    RunningServer server;
    server.Put(1, "v", "V");
    ASSERT_TRUE(server.Start({"--threads", "1", "--idle-timeout", "1", "--per-address", "1000"}, 48));
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 80; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(kServerAddress, server.port);
        idle.back()->waitForConnected(1000);
    }
    QElapsedTimer clock;
    clock.start();
    bool served = false;
    while (!served && clock.elapsed() < 30000) {
        Client again;
        served = again.Connect(server.port) && again.Version("v") > 0;
    }
    EXPECT_TRUE(served);
}

TEST(AbusiveClients, HelpNamesTheLimitsAndTheirDefaults)
{
    QProcess help;
    help.start(RunningServer::Program(), {"--help"});
    ASSERT_TRUE(help.waitForFinished(5000));
    EXPECT_EQ(help.exitCode(), 0);
    const QByteArray text = help.readAllStandardOutput();
    for (const char* expected : {"--max-queued BYTES", "(default 4194304)", "--idle-timeout SECONDS",
                                 "(default 300)", "--per-address N", "(default 128)"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.constData();

    QProcess wrong;
    wrong.start(RunningServer::Program(), {"--db", "x", "--idle-timeout", "0"});
    ASSERT_TRUE(wrong.waitForFinished(5000));
    EXPECT_EQ(wrong.exitCode(), 2);
    EXPECT_EQ(wrong.readAllStandardError(), "mapserver: --idle-timeout takes 1 to 86400\n");
}
