/*
 * Checks the lookup of the user id that owns the server end of a loopback TCP connection. The
 * first test uses handwritten socket tables with known owners, and the second a live connection
 * within this process. The second also checks which owners are accepted.
 */
#include "LoopbackPeerOwner.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void Write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

const QByteArray Titles = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";

// Socket tables as the kernel writes them (little-endian words).
TEST(LoopbackPeerOwner, TheServerEndOfTheConnectionNamesItsOwner)
{
    QTemporaryDir proc;
    // Port 1B6D is 7021. Row 0 only listens (state 0A) and row 2 is the client's end, so the
    // answer must be 65534 from row 1, not 500 or 0.
    Write(proc.filePath(QStringLiteral("tcp")),
          Titles + "   0: 0100007F:1B6D 00000000:0000 0A 00000000:00000000 00:00000000 00000000   500        0 1 1\n"
                   "   1: 0100007F:1B6D 0100007F:A000 01 00000000:00000000 00:00000000 00000000    65534   0 2 1\n"
                   "   2: 0100007F:A000 0100007F:1B6D 01 00000000:00000000 00:00000000 00000000     0      0 3 1\n");
    // Here the addresses are IPv4 ones mapped into IPv6, and port 1B6E is 7022.
    Write(proc.filePath(QStringLiteral("tcp6")),
          Titles + "   0: 0000000000000000FFFF00000100007F:1B6E 0000000000000000FFFF00000100007F:A001 01 "
                   "00000000:00000000 00:00000000 00000000  1001  0 4 1\n");
    EXPECT_EQ(LoopbackPeerOwner(7021, 0xA000, proc.path()), std::optional<uint>(65534));
    EXPECT_EQ(LoopbackPeerOwner(7022, 0xA001, proc.path()), std::optional<uint>(1001));
    // Both ports must match within one row: A001 does occur, but only together with 7022.
    EXPECT_EQ(LoopbackPeerOwner(7021, 0xA001, proc.path()), std::nullopt);
    EXPECT_EQ(LoopbackPeerOwner(7021, 0xA000, proc.filePath(QStringLiteral("none"))), std::nullopt);
}

TEST(LoopbackPeerOwner, AServerOfThisProcessIsTrusted)
{
    QTcpServer server;
    // Port 0 lets the system choose a free one.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(client.waitForConnected(3000));
    const std::optional<uint> owner = LoopbackPeerOwner(server.serverPort(), client.localPort());
    ASSERT_TRUE(owner.has_value());
    EXPECT_EQ(*owner, uint(geteuid()));
    EXPECT_TRUE(IsTrustedLocalOwner(*owner));
    EXPECT_TRUE(IsTrustedLocalOwner(0));
    // Worked out at run time, because 65534 is accepted when the tests themselves run as that
    // user.
    EXPECT_EQ(IsTrustedLocalOwner(65534), geteuid() == 65534);
}

} // namespace
