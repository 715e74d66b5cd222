/*
 * Checks the status pipe between a helper and the client, from cutting the byte stream into
 * messages to who may be at either end. A zero byte ends each message and 2048 bytes is the
 * longest content kept. The server listens under a process id, and a client finds it by the same
 * id through NamedPipe::name(). The remaining tests try paths where connecting must fail: a plain
 * file, another user's socket and no socket.
 */
#include "NamedPipe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QLocalServer>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(NamedPipe, SplitsMessagesAtTheirEnds)
{
    // Unfinished text stays in the buffer for the next read, as the "4" after "45" and "46" does.
    // Overlong text is cut at 2048 bytes: of 3000 'y' bytes the other 952 are dropped up to the
    // zero byte, and "z" is left as the start of the next message.
    const struct
    {
        QByteArray received;
        QByteArrayList messages;
        QByteArray left;
    } cases[] = {
        {QByteArray("SUCCESS: up\0", 12), {"SUCCESS: up"}, ""},
        {QByteArray("45\0" "46\0" "4", 7), {"45", "46"}, "4"},
        {QByteArray("\0", 1), {""}, ""},
        {"no end yet", {}, "no end yet"},
        {QByteArray(2049, 'x'), {QByteArray(2048, 'x')}, ""},
        {QByteArray(3000, 'y') + QByteArray("\0z", 2), {QByteArray(2048, 'y')}, "z"},
    };
    for (const auto& c : cases) {
        QByteArray pending = c.received;
        EXPECT_EQ(NamedPipe::takeMessages(pending), c.messages) << c.received.left(20).toStdString();
        EXPECT_EQ(pending, c.left);
    }
    // Framing stops at the first zero byte inside the text, so "tail" can't pass as a second
    // message. 3000 bytes become 2048 plus the ending zero, 2049 in all.
    EXPECT_EQ(NamedPipe::frame(QByteArray("FAILED: x\0tail", 14)), QByteArray("FAILED: x\0", 10));
    EXPECT_EQ(NamedPipe::frame(QByteArray(3000, 'a')).size(), 2049);
}

TEST(NamedPipe, CarriesMessagesFromAHelperToTheClientOwnerOnly)
{
    const qint64 pid = QCoreApplication::applicationPid();
    NamedPipeServer server;
    ASSERT_TRUE(server.listen(pid)) << server.errorText().toStdString();
    QSignalSpy messages(&server, &NamedPipeServer::messageReceived);
    QSignalSpy ended(&server, &NamedPipeServer::clientDisconnected);

    // The client runs in its own thread, because this thread has to keep its event loop turning
    // for the server. Leaving the lambda destroys the client, which ends the connection awaited
    // below.
    std::thread helper([pid] {
        NamedPipeClient client;
        ASSERT_TRUE(client.connectTo(pid));
        EXPECT_TRUE(client.send("Connecting to ward"));
        EXPECT_TRUE(client.send("45"));
        EXPECT_TRUE(client.send("SUCCESS: up"));
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.size() == 1; }, 5000));
    helper.join();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0][0].toByteArray(), "Connecting to ward");
    EXPECT_EQ(messages[2][0].toByteArray(), "SUCCESS: up");

    // In the user's private runtime folder, not the shared temporary one.
    const QFileInfo socket(NamedPipe::name(pid));
    ASSERT_TRUE(socket.exists());
    EXPECT_NE(socket.absolutePath(), QDir::tempPath());
    EXPECT_FALSE(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    // The mask 0x0077 covers Qt's permission bits for group and others, so the folder must grant
    // them nothing at all.
    EXPECT_EQ(QFileInfo(socket.absolutePath()).permissions() & QFileDevice::Permissions(0x0077), QFileDevice::Permissions());
    server.close();
    EXPECT_FALSE(QFileInfo::exists(socket.filePath()));
}

// A helper talks to nothing but a socket of its user's own at the pipe's
// name: not a file planted there, not another user's socket.
TEST(NamedPipe, AHelperTalksOnlyToASocketOfItsOwnUser)
{
    // Linux process ids don't reach this number, so the name can't collide with a running client's
    // pipe.
    const qint64 pid = 999999990;
    const QString path = NamedPipe::name(pid);
    {
        QFile planted(path);
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    }
    NamedPipeClient toFile;
    EXPECT_FALSE(toFile.connectTo(pid, 200));
    QFile::remove(path);

    // Giving the socket to another user needs root, so this half runs just there.
    if (::geteuid() == 0) {
        QLocalServer other;
        ASSERT_TRUE(other.listen(path));
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        NamedPipeClient toOther;
        EXPECT_FALSE(toOther.connectTo(pid, 200));
        // A false result alone would not show that the helper kept away; the server must not have
        // seen a connection either.
        EXPECT_FALSE(other.hasPendingConnections() || other.waitForNewConnection(200));
    }
}

TEST(NamedPipe, AClientWithoutAServerIsRefused)
{
    NamedPipeClient client;
    EXPECT_FALSE(client.connectTo(999999999, 200));
    EXPECT_FALSE(client.send("SUCCESS: x"));
}

} // namespace
