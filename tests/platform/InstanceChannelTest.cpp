/*
 * Tests messages between two real processes by starting a small helper program and talking to it
 * through InstanceChannel. The helper's standard output gives its id and then each message it got,
 * while its replies come back over the channel, so both directions are checked separately.
 */
#include "InstanceChannel.h"

#include <QProcess>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct Peer
{
    QProcess process;
    std::uint32_t id = 0;

    // The helper prints its id as the first line once it listens. Text that is not a number
    // converts to 0, which counts as a failed start.
    bool start()
    {
        process.start(QStringLiteral(BP_BINARY_DIR "/tests/platform/instance_channel_peer"), {});
        if (!process.waitForStarted(5000) || !process.waitForReadyRead(5000))
            return false;
        id = process.readLine().trimmed().toUInt();
        return id != 0;
    }
    // Output can arrive in pieces, so this waits for a whole line. After five seconds without new
    // output it gives an empty array.
    QByteArray nextLine()
    {
        while (!process.canReadLine())
            if (!process.waitForReadyRead(5000))
                return {};
        return process.readLine().trimmed();
    }
    // The helper runs an endless event loop and has to be killed.
    ~Peer()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

} // namespace

TEST(InstanceChannel, MessagesGoBothWaysBetweenTwoProcesses)
{
    Peer peer;
    ASSERT_TRUE(peer.start());
    InstanceChannel mine;
    ASSERT_TRUE(mine.listen());
    EXPECT_NE(mine.id(), 0u);
    EXPECT_NE(mine.id(), peer.id);
    EXPECT_TRUE(InstanceChannel::isAlive(peer.id));

    // The spy must exist before send(), or an early reply would go unrecorded.
    QSignalSpy answers(&mine, &InstanceChannel::received);
    ASSERT_TRUE(mine.send(peer.id, 1, QByteArray("cache/maps/clinical/menu")));
    EXPECT_EQ(peer.nextLine(), "1 cache/maps/clinical/menu");
    if (answers.isEmpty()) // it may arrive while send() waits
        ASSERT_TRUE(answers.wait(5000));
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers.at(0).at(0).value<std::uint32_t>(), peer.id);
    EXPECT_EQ(answers.at(0).at(1).toInt(), 101);
    EXPECT_EQ(answers.at(0).at(2).toByteArray(), "cache/maps/clinical/menu");
}

TEST(InstanceChannel, EndedInstanceIsNotAliveAndCannotBeReached)
{
    Peer peer;
    ASSERT_TRUE(peer.start());
    const std::uint32_t id = peer.id;
    peer.process.kill();
    // A killed process keeps its entry in the process table until its parent has waited for it.
    peer.process.waitForFinished(5000);
    EXPECT_FALSE(InstanceChannel::isAlive(id));
    InstanceChannel mine;
    ASSERT_TRUE(mine.listen());
    EXPECT_FALSE(mine.send(id, 2, "x"));
    EXPECT_FALSE(InstanceChannel::isAlive(0));
}
