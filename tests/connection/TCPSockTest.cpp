/*
 * Runs the socket class against real Qt sockets and servers on the loopback interface and checks
 * what its owner is told. Events, data and close codes reach the recorder through the callback,
 * and error texts land in the captured message boxes. A test acts on one end, lets the event loop
 * turn and compares these records. Connecting, holding and sending come first, then failures and
 * the listening side, and towards the end what RLConnectTo adds to a plain connect.
 */
#include "TCPSock.h"
#include "DemoHost.h"
#include "TestSupport.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

const QHostAddress DemoAddress(QStringLiteral("127.0.0.2"));

// Listens on address at a free port below 3000 (the ports of real hosts).
bool ListenBelow3000(QTcpServer& server, const QHostAddress& address)
{
    // Tries 2999 down to 2901 and skips ports that are taken; the caller gets false if none of the
    // 99 is free.
    for (int port = 2999; port > 2900; --port)
        if (server.listen(address, quint16(port)))
            return true;
    return false;
}

// Sockets made in a test body are destroyed before these members, so the recorder outlives the
// callbacks that point to it. The order of server and peer matters: peer is a child object of
// server, and being declared later it is deleted first. The other way round, server would delete
// it and the unique_ptr would delete it again.
class TCPSockTest : public ::testing::Test
{
protected:
    std::unique_ptr<CTCPSock> Socket(bool showErrors = true)
    {
        auto socket = std::make_unique<CTCPSock>(showErrors);
        socket->SetCallback(TransportRecorder::Callback, &recorder);
        return socket;
    }
    // A plain connection to the test's server; its end of it in peer.
    std::unique_ptr<CTCPSock> Connected()
    {
        EXPECT_TRUE(server.listen(DemoAddress, 0));
        auto socket = Socket();
        // The result 1 only means that the attempt has started; a refused connection returns it
        // too. The writable event is what shows that the connection stands.
        EXPECT_EQ(socket->ConnectTo("127.0.0.2", server.serverPort()), 1);
        EXPECT_TRUE(recorder.waitForEvent(TransportWritable));
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 5000));
        peer.reset(server.nextPendingConnection());
        return socket;
    }

    ContextGuard context;
    MessageBoxCapture boxes;
    TransportRecorder recorder;
    QTcpServer server;
    std::unique_ptr<QTcpSocket> peer;
};

TEST_F(TCPSockTest, PlainConnectSendsAndReceives)
{
    auto socket = Connected();
    ASSERT_TRUE(peer);
    EXPECT_EQ(socket->Send("hello", 5), 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->bytesAvailable() >= 5; }, 5000));
    EXPECT_EQ(peer->readAll(), "hello"); // no greeting
    // The length is given because the text starts with a NUL; without it the array would be empty.
    peer->write(QByteArray("\0screen", 7));
    ASSERT_TRUE(recorder.waitForReceived("screen"));
    EXPECT_EQ(recorder.received, QByteArray("\0screen", 7)); // NULs are data here
    EXPECT_EQ(socket->GetLocalAddress(), peer->peerAddress().toString().toLatin1());
}

TEST_F(TCPSockTest, LocalPortComesFromTheCounter)
{
    auto socket = Connected();
    ASSERT_TRUE(peer);
    // A user who may not take ports below 1024 gets one the system chooses.
    const bool fromCounter = peer->peerPort() >= 600 && peer->peerPort() <= 1024;
    // A port from 600 to 1024 passes for everyone. Any other port passes only when the test does
    // not run as root, since root may take the low ones.
    EXPECT_TRUE(fromCounter || geteuid() != 0) << peer->peerPort();
}

TEST_F(TCPSockTest, HeldDataArrivesWhenReleased)
{
    auto socket = Connected();
    ASSERT_TRUE(peer);
    socket->SetHold(true);
    peer->write("while held");
    peer->flush();
    // Turns the event loop long enough for the data to arrive, so that a count of 0 shows the hold
    // at work and not just a slow delivery.
    QTest::qWait(200);
    EXPECT_EQ(recorder.count(TransportReceived), 0);
    // Releasing delivers within the call itself, which is why the next line compares without
    // waiting.
    socket->SetHold(false);
    EXPECT_EQ(recorder.received, "while held");
}

TEST_F(TCPSockTest, ABacklogArrivesOnePiecePerPassOfTheLoopInOrder)
{
    // Held, the whole backlog waits in the socket; released, one piece goes
    // at once and the rest follows in later passes, nothing lost or reordered.
    auto socket = Connected();
    ASSERT_TRUE(peer);
    socket->SetHold(true);
    QByteArray backlog;
    // Counting numbers make each stretch of the text different, so lost or swapped pieces would
    // show. The loop ends at exactly 40000 bytes.
    for (int i = 0; backlog.size() < 40000; ++i)
        backlog += QByteArray::number(i) + ' ';
    peer->write(backlog);
    peer->flush();
    QTest::qWait(200);
    socket->SetHold(false);
    EXPECT_EQ(recorder.received.size(), 4096); // the rest waits for the loop
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.received.size() == backlog.size(); }, 5000));
    EXPECT_EQ(recorder.received, backlog);
    // Rounds up to whole pieces: 40000 bytes are nine of 4096 and one of 3136, ten events in all.
    EXPECT_EQ(recorder.count(TransportReceived), int((backlog.size() + 4095) / 4096));
}

TEST_F(TCPSockTest, CloseDeliversWhatIsLeftEvenWhileHeld)
{
    auto socket = Connected();
    ASSERT_TRUE(peer);
    socket->SetHold(true);
    peer->write("tail");
    peer->disconnectFromHost();
    ASSERT_TRUE(recorder.waitForEvent(TransportClosed));
    EXPECT_EQ(recorder.received, "tail");
    EXPECT_EQ(recorder.events.back(), TransportClosed);
    // An orderly end by the peer is no error: the code is 0 and no message box appears.
    EXPECT_EQ(recorder.closeCodes, std::vector<int>{0});
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(TCPSockTest, WriteThatWouldBlockReturnsZeroAndKeepsNothing)
{
    auto socket = Connected();
    ASSERT_TRUE(peer);
    const int writableBefore = recorder.count(TransportWritable);
    const QByteArray block(4096, 'x');
    qint64 taken = 0;
    int result = 0;
    // The event loop does not turn here and nobody reads at the other end, so the unsent data
    // piles up until a block is refused with 0. The bound of 100 blocks ends the loop if that
    // never happens, and the check on result then fails.
    for (int i = 0; i < 100 && (result = socket->Send(block.constData(), int(block.size()))) > 0; ++i)
        taken += result;
    EXPECT_EQ(result, 0);
    EXPECT_GE(taken, CTCPSock::SendBufferLimit);
    qint64 arrived = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        arrived += peer->readAll().size();
        return recorder.count(TransportWritable) > writableBefore && arrived == taken;
    }, 10000));
    // A refused block must not be sent later. All accepted bytes have arrived by now, so anything
    // that still turns up would make the sum larger than taken.
    QTest::qWait(100);
    EXPECT_EQ(arrived + peer->readAll().size(), taken);
}

TEST_F(TCPSockTest, OwnerMayDeleteTheSocketFromItsCallback)
{
    auto socket = Connected();
    ASSERT_TRUE(peer);
    // The socket is destroyed while its own callback is still running, so it must not touch its
    // members once the callback returns. The later "second" finds no receiver, and the count stays
    // at 1.
    recorder.onEvent = [&](unsigned event) {
        if (event == TransportReceived)
            socket.reset();
    };
    peer->write("first");
    ASSERT_TRUE(recorder.waitForEvent(TransportReceived));
    peer->write("second");
    QTest::qWait(100);
    EXPECT_FALSE(socket);
    EXPECT_EQ(recorder.count(TransportReceived), 1);
}

// Lets a test fail a connected socket the way the system would.
class FailingSocket : public CTCPSock
{
public:
    using CTCPSock::CTCPSock;
    using CTCPSock::OnReceiveFailed;
};

TEST_F(TCPSockTest, ReceiveFailureEndsTheConnectionAndTellsTheOwner)
{
    // Connected() is repeated by hand because it makes a plain CTCPSock, on which the test could
    // not call OnReceiveFailed.
    ASSERT_TRUE(server.listen(DemoAddress, 0));
    FailingSocket socket(true);
    socket.SetCallback(TransportRecorder::Callback, &recorder);
    ASSERT_EQ(socket.ConnectTo("127.0.0.2", server.serverPort()), 1);
    ASSERT_TRUE(recorder.waitForEvent(TransportWritable));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 5000));
    peer.reset(server.nextPendingConnection());

    socket.OnReceiveFailed(10060);
    EXPECT_EQ(boxes.texts, QStringList{"WinSock error 10060: Connection timed out\n on Receive() in OnReceive()"});
    EXPECT_EQ(recorder.events.back(), TransportClosed);
    // The error number goes into the message box only; the owner sees a close with code 0. A
    // refused connect differs: there the owner gets 10061.
    EXPECT_EQ(recorder.closeCodes, std::vector<int>{0});
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer->state() == QAbstractSocket::UnconnectedState; }, 5000));
}

TEST_F(TCPSockTest, RefusedPlainConnectIsReportedAndNotRetried)
{
    auto socket = Socket();
    ASSERT_EQ(socket->ConnectTo("127.0.0.2", RefusingPort()), 1);
    ASSERT_TRUE(recorder.waitForEvent(TransportClosed));
    // One close code and one message box: a second attempt would have left two of each.
    EXPECT_EQ(recorder.closeCodes, std::vector<int>{10061});
    EXPECT_EQ(boxes.texts, QStringList{"WinSock error 10061: Connection refused\n in OnConnect()"});
}

TEST_F(TCPSockTest, SocketWithoutShowErrorsStaysQuiet)
{
    auto socket = Socket(false);
    ASSERT_EQ(socket->ConnectTo("127.0.0.2", RefusingPort()), 1);
    ASSERT_TRUE(recorder.waitForEvent(TransportClosed));
    EXPECT_EQ(recorder.closeCodes, std::vector<int>{10061});
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(TCPSockTest, SendWithoutConnectionFails)
{
    auto socket = Socket();
    EXPECT_EQ(socket->Send("x", 1), -1);
    EXPECT_EQ(boxes.texts, QStringList{"WinSock error 10057: Socket is not connected\n on Send() in Send()"});
    // Without a connection, Send reports the close before it returns, so no waiting is needed.
    EXPECT_EQ(recorder.events, std::vector<unsigned>{TransportClosed});
}

TEST_F(TCPSockTest, ListenerTakesOnePeerAtATime)
{
    auto listener = Socket();
    ASSERT_EQ(listener->Listen(0, DemoAddress), 1);
    EXPECT_EQ(recorder.events, std::vector<unsigned>{TransportListening});
    // Unlike a socket that never connected, a listener without a peer raises no closed event here;
    // the exact event list further down would show it.
    EXPECT_EQ(listener->Send("x", 1), -1); // nobody to send to

    QTcpSocket first;
    first.connectToHost(DemoAddress, quint16(listener->listeningPort()));
    ASSERT_TRUE(recorder.waitForEvent(TransportAccepted));
    // A new peer can be written to at once: the writable event follows the accepted one without
    // another wait.
    EXPECT_EQ(recorder.events, (std::vector<unsigned>{TransportListening, TransportAccepted, TransportWritable}));
    first.write("station");
    ASSERT_TRUE(recorder.waitForReceived("station"));
    EXPECT_EQ(listener->Send("host", 4), 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.bytesAvailable() >= 4; }, 5000));
    EXPECT_EQ(first.readAll(), "host");

    // A second station replaces the first.
    QTcpSocket second;
    second.connectToHost(DemoAddress, quint16(listener->listeningPort()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.count(TransportAccepted) == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.state() == QAbstractSocket::UnconnectedState; }, 5000));

    // The list still holds the listening event from the start, which would satisfy the wait below
    // before the station has left.
    recorder.events.clear();
    second.disconnectFromHost();
    ASSERT_TRUE(recorder.waitForEvent(TransportListening));
    // Losing the station is told as a closed peer, not as a closed connection, and the listener
    // goes straight back to waiting for the next one.
    EXPECT_EQ(recorder.events, (std::vector<unsigned>{TransportPeerClosed, TransportListening}));
    EXPECT_EQ(listener->acceptedChild(), nullptr);
    EXPECT_EQ(listener->Send("x", 1), -1);
}

TEST_F(TCPSockTest, ListenerHoldsItsPeer)
{
    auto listener = Socket();
    ASSERT_EQ(listener->Listen(0, DemoAddress), 1);
    listener->SetHold(true); // no peer yet: nothing happens
    QTcpSocket station;
    station.connectToHost(DemoAddress, quint16(listener->listeningPort()));
    ASSERT_TRUE(recorder.waitForEvent(TransportAccepted));
    // The hold is set again now that a station is there for it to act on.
    listener->SetHold(true);
    station.write("held");
    QTest::qWait(200);
    EXPECT_EQ(recorder.count(TransportReceived), 0);
    listener->SetHold(false);
    EXPECT_EQ(recorder.received, "held");
}

TEST_F(TCPSockTest, ListeningOnABusyPortFails)
{
    ASSERT_TRUE(server.listen(DemoAddress, 0));
    auto listener = Socket();
    // A failed Listen shows in the result 0 and the message box; the owner gets no event.
    EXPECT_EQ(listener->Listen(server.serverPort(), DemoAddress), 0);
    EXPECT_EQ(boxes.texts, QStringList{"Error creating socket.\n"});
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(TCPSockTest, LocalServerIsStartedBeforeConnectingToItsPort)
{
    std::vector<int> starts;
    theConnectionContext().startLocalServer = [&](int count) { starts.push_back(count); };
    const QHostAddress local(QHostAddress::LocalHost);
    ASSERT_TRUE(ListenBelow3000(server, local));
    auto socket = Socket();
    ASSERT_EQ(socket->RLConnectTo("127.0.0.1", server.serverPort()), 1);
    // Checked right after the call: the server start is requested before RLConnectTo returns. The
    // number passed is 0 the first time and 1 for the second connect below.
    EXPECT_EQ(starts, std::vector<int>{0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 5000));
    peer.reset(server.nextPendingConnection());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->bytesAvailable() >= 6; }, 5000));
    // The greeting that a plain ConnectTo does not send: four NULs and two spaces, compared with
    // an explicit length because of the NULs.
    EXPECT_EQ(peer->readAll(), QByteArray("\0\0\0\0  ", 6));
    ASSERT_EQ(socket->RLConnectTo("127.0.0.1", server.serverPort()), 1);
    EXPECT_EQ(starts, (std::vector<int>{0, 1}));

    QTcpServer high;
    ASSERT_TRUE(high.listen(local, 0));
    // The system picks this port, so the test makes sure it lies outside the range that starts the
    // local server. The count of starts then has to stay at 2.
    ASSERT_GE(high.serverPort(), 3000);
    auto other = Socket();
    ASSERT_EQ(other->RLConnectTo("127.0.0.1", high.serverPort()), 1);
    EXPECT_EQ(starts.size(), 2u);
}

TEST_F(TCPSockTest, LoginServerIsThePeerBelowPort3000ElseTheSessionHost)
{
    QByteArrayList recorded;
    theConnectionContext().setLoginServer = [&](const QByteArray& address) { recorded << address; };
    theConnectionContext().sessionHostAddress = [] { return QByteArray("10.1.2.3"); };

    ASSERT_TRUE(ListenBelow3000(server, DemoAddress));
    auto socket = Socket();
    ASSERT_EQ(socket->RLConnectTo("127.0.0.2", server.serverPort()), 1);
    ASSERT_TRUE(recorder.waitForEvent(TransportWritable));
    // The peer's port is below 3000, so its own address is recorded and the session host is not
    // used.
    EXPECT_EQ(recorded, QByteArrayList{"127.0.0.2"});

    QTcpServer tunnel;
    ASSERT_TRUE(tunnel.listen(DemoAddress, 0));
    auto tunnelled = Socket();
    ASSERT_EQ(tunnelled->RLConnectTo("127.0.0.2", tunnel.serverPort()), 1);
    // This port is chosen by the system, and the address recorded is the one returned by
    // sessionHostAddress instead of the peer's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.size() == 2; }, 5000));
    EXPECT_EQ(recorded.last(), "10.1.2.3");
}

TEST_F(TCPSockTest, ReportErrorShowsTheTextOnlyWhenAsked)
{
    Socket(false)->ReportError(10054, " on Receive() in OnReceive()");
    EXPECT_TRUE(boxes.texts.isEmpty());
    // A number without a known text is still shown, followed by a general phrase and the place
    // given by the caller.
    Socket(true)->ReportError(12345, " on Receive() in OnReceive()");
    EXPECT_EQ(boxes.texts, QStringList{"WinSock error 12345: Not a WinSock error\n on Receive() in OnReceive()"});
}

} // namespace
