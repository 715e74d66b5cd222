/*
 * Plays fixed conversations to the client's map server connection and checks the results as well
 * as the exact bytes sent. A ScriptedServer takes one list of steps per connection, and Got()
 * holds what arrived on each. Handshake and Then put the version exchange in front of a test's own
 * steps; lists for a second connection leave it out, because the client does not negotiate again
 * after a reconnect. The peer has to be started before the client, which needs its port.
 */
#include "ClientFixture.h"
#include "MapServerPeers.h"

#include <QBuffer>

using namespace MapServerProtocol;

namespace {

// The server's version handshake for a version-7 server.
const QByteArray kHello = QByteArray(kVersionHello) + "GetVersion\nunknown\n";
// The first five reply bytes answer Version: a zero status byte, then the number in little-endian
// order, so 7 goes out as 00 07 00 00 00. The five zero bytes after them answer GetVersion for
// "unknown" with status 0 and version 0.
QList<ScriptStep> Handshake(int version)
{
    return {ExpectOf(kHello),
            Reply(QByteArray(1, '\0') + MapClientFixture::Le32(version) + QByteArray(5, '\0'))};
}

QList<ScriptStep> Then(QList<ScriptStep> a, const QList<ScriptStep>& b)
{
    a += b;
    return a;
}

class Transcript : public MapClientFixture
{
protected:
    // Can be called repeatedly on one connection: the error text test fetches three times from a
    // script with a single handshake, so connecting while connected must send nothing.
    bool Fetch(const QByteArray& name, QByteArray* data, int type = Map)
    {
        return server->ConnectMapServer(false) && server->FetchItem(name, type, data);
    }
};

} // namespace

TEST_F(Transcript, Version7MapFetchSendsTheWindowForm)
{
    // The window id fills exactly ten bytes, padded on the left with spaces, and no newline
    // follows it.
    const QByteArray request("Get3\nMENU\n       ABC");
    ScriptedServer peer({Then(Handshake(7), {ExpectOf(request), Reply(QByteArray(1, '\0') + Be32(4) + "DATA")})});
    StartClient(peer.Start());
    QByteArray data;
    EXPECT_TRUE(Fetch("MENU", &data));
    EXPECT_EQ(data, "DATA");
    EXPECT_EQ(server->GetServerVersion(), 7);
    ASSERT_EQ(peer.Got().size(), 1);
    EXPECT_EQ(peer.Got()[0], kHello + request);
}

// Both handshake commands are answered with status 1 and an error text, which the client must take
// as version 2 and not as a failed connection.
TEST_F(Transcript, OldServerIsVersion2AndGetsTheVersion6Form)
{
    ScriptedServer peer({{ExpectOf(kHello),
                          Reply(QByteArray("\x01") + "Unrecognized command Version\n"),
                          Reply(QByteArray("\x01") + "Error opening unknown\n"), ExpectOf("Get\nMENU\n"),
                          Reply(QByteArray(1, '\0') + Be32(1) + "M")}});
    StartClient(peer.Start());
    QByteArray data;
    EXPECT_TRUE(Fetch("MENU", &data));
    EXPECT_EQ(server->GetServerVersion(), 2);
    EXPECT_EQ(peer.Got().value(0), kHello + "Get\nMENU\n");
}

TEST_F(Transcript, VersionReplyBytesGiveTheVersion)
{
    // The version is little-endian, unlike the big-endian length in a Get reply. Read the other
    // way round, these bytes would give 117440512 instead of 7.
    ScriptedServer peer({Then(Handshake(6), {ExpectOf("GetVersion\nMENU\n"), Reply(QByteArray("\x00\x07\x00\x00\x00", 5))})});
    StartClient(peer.Start());
    ASSERT_TRUE(server->ConnectMapServer(false));
    EXPECT_EQ(server->QueryItemVersion("MENU", Map), 7);
    EXPECT_EQ(peer.Got().value(0), kHello + "GetVersion\nMENU\n");
}

TEST_F(Transcript, LengthZeroCachesOnlyTheVersion)
{
    // Five zero bytes are status 0 and length 0. The client then has to ask for the version
    // separately, and the cache file ends up as the four version bytes with no data behind them.
    ScriptedServer peer({Then(Handshake(6), {ExpectOf("Get\nMENU\n"), Reply(QByteArray(5, '\0')), ExpectOf("GetVersion\nMENU\n"),
                                             Reply(QByteArray(1, '\0') + Le32(9))})});
    StartClient(peer.Start());
    MapItemFetcher items(*context);
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    ASSERT_TRUE(server->ConnectMapServer(false));
    EXPECT_TRUE(items.RequestItem("MENU", out, Map, 0));
    EXPECT_EQ(CacheFile("maps/MENU"), Le32(9));
    EXPECT_EQ(peer.Got().value(0), kHello + "Get\nMENU\n" + "GetVersion\nMENU\n");
}

TEST_F(Transcript, DropAfterHalfTheBytesFailsAndLeavesTheCache)
{
    // The length promises 10 bytes but only 5 follow, so the client can tell the reply is cut
    // short.
    const QByteArray half = QByteArray(1, '\0') + Be32(10) + "12345";
    // The request is repeated on a new connection, which drops as well.
    ScriptedServer peer({Then(Handshake(6), {ExpectOf("Get\nMENU\n"), Reply(half), Drop()}),
                         {ExpectOf("Get\nMENU\n"), Reply(half), Drop()}});
    StartClient(peer.Start());
    // An older copy is cached first, so the test can show that a failed transfer neither
    // overwrites nor truncates it.
    ASSERT_TRUE(cache->WriteCacheFile("MENU", "OLD", Map, 3));
    MapItemFetcher items(*context);
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    ASSERT_TRUE(server->ConnectMapServer(false));
    EXPECT_FALSE(items.RequestItem("MENU", out, Map, 0));
    EXPECT_EQ(CacheFile("maps/MENU"), Le32(3) + "OLD");
    EXPECT_EQ(peer.Got().value(1), "Get\nMENU\n");
}

TEST_F(Transcript, BrokenConnectionRepeatsTheRequestOnANewOne)
{
    ScriptedServer peer({Then(Handshake(6), {ExpectOf("Get\nMENU\n"), Drop()}),
                         {ExpectOf("Get\nMENU\n"), Reply(QByteArray(1, '\0') + Be32(2) + "OK")}});
    StartClient(peer.Start());
    QByteArray data;
    EXPECT_TRUE(Fetch("MENU", &data));
    EXPECT_EQ(data, "OK");
    EXPECT_EQ(peer.Got().value(1), "Get\nMENU\n");
}

TEST_F(Transcript, SilenceOfTenSecondsRepeatsTheRequestOnce)
{
    // The silence outlasts the client's wait, so "OK" can only come from the second connection.
    ScriptedServer peer({Then(Handshake(6), {ExpectOf("Get\nMENU\n"), Silence(15000)}),
                         {ExpectOf("Get\nMENU\n"), Reply(QByteArray(1, '\0') + Be32(2) + "OK")}});
    StartClient(peer.Start());
    QByteArray data;
    EXPECT_TRUE(Fetch("MENU", &data));
    EXPECT_EQ(data, "OK");
    const QByteArrayList got = peer.Got();
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0], kHello + "Get\nMENU\n");
    EXPECT_EQ(got[1], "Get\nMENU\n");
}

TEST_F(Transcript, ReconnectDuringABurstResendsTheRestOfTheBurst)
{
    // Both requests go out before a reply is read. The answer for "a" arrives before the drop, so
    // only "b" may be sent again; repeating "a" would shift the replies by one.
    const QByteArray burst = "GetImageVersion\na\nGetImageVersion\nb\n";
    ScriptedServer peer({Then(Handshake(6), {ExpectOf(burst),
                                             Reply(QByteArray(1, '\0') + Le32(11)), Drop()}),
                         {ExpectOf("GetImageVersion\nb\n"), Reply(QByteArray(1, '\0') + Le32(22))}});
    StartClient(peer.Start());
    ASSERT_TRUE(server->ConnectMapServer(false));
    ASSERT_TRUE(server->RequestItemVersion("a", Image));
    ASSERT_TRUE(server->RequestItemVersion("b", Image));
    EXPECT_EQ(server->ReadVersionReply(), 11);
    EXPECT_EQ(server->ReadVersionReply(), 22);
    EXPECT_EQ(peer.Got().value(1), "GetImageVersion\nb\n");
}

TEST_F(Transcript, ARequestDoesNotStartWhileRepliesAreOutstanding)
{
    ScriptedServer peer({Then(Handshake(6), {ExpectOf("GetVersion\na\n"), Reply(QByteArray(1, '\0') + Le32(5))})});
    StartClient(peer.Start());
    ASSERT_TRUE(server->ConnectMapServer(false));
    ASSERT_TRUE(server->RequestItemVersion("a", Map));
    QByteArray data;
    // Replies do not name their item, so the next bytes on the connection belong to "a". The fetch
    // must fail without sending anything, which leaves that reply readable below.
    EXPECT_FALSE(server->FetchItem("b", Map, &data));
    EXPECT_EQ(server->ReadVersionReply(), 5);
}

TEST_F(Transcript, ServerErrorTextsAreShownExceptMissingItems)
{
    // Only "Disk full" reaches the user: a missing item is an ordinary outcome, and for security
    // items even another error text stays hidden.
    ScriptedServer peer({Then(Handshake(6), {ExpectOf("Get\nx\n"), Reply(QByteArray("\x01") + "Error opening x\n"),
                                             ExpectOf("Get\ny\n"), Reply(QByteArray("\x01") + "Disk full\n"),
                                             ExpectOf("GetEditSec\nz\n"), Reply(QByteArray("\x01") + "Secret\n")})});
    StartClient(peer.Start());
    QByteArray data;
    EXPECT_FALSE(Fetch("x", &data));
    EXPECT_FALSE(Fetch("y", &data));
    EXPECT_FALSE(Fetch("z", &data, Security));
    EXPECT_EQ(messages, QStringList({"Disk full\n"}));
}

TEST_F(Transcript, NoServerToConnectTo)
{
    quint16 closedPort;
    {
        // Listening on port 0 lets the system pick a free port. The probe closes at the end of the
        // block, so nothing listens there when the client connects.
        QTcpServer probe;
        probe.listen(kPeerAddress, 0);
        closedPort = probe.serverPort();
    }
    StartClient(closedPort);
    EXPECT_FALSE(server->ConnectMapServer(false));
    EXPECT_FALSE(server->HasConnection());
    EXPECT_EQ(messages, QStringList({kErrorConnecting}));
}

TEST_F(Transcript, LocalServerNamesMeanNoServer)
{
    StartClient(1);
    for (const QByteArray name : {"127.0.0.1", "localhost"}) {
        // Reset in each round, so that the 2 checked below must have been set by this round's
        // connection attempt.
        options.SetCheckVersion(0);
        options.SetServer(name);
        EXPECT_FALSE(server->ConnectMapServer(false)) << name.constData();
        EXPECT_EQ(options.GetCheckVersion(), 2);
    }
    EXPECT_TRUE(messages.isEmpty());
    options.SetServer("127.0.0.2");
    EXPECT_FALSE(server->ConnectMapServer(true)); // host-transfer mode
    server->QueryServerVersion(true);
    EXPECT_EQ(server->GetServerVersion(), 4);
}
