// A typed key's byte leaves the client's socket inside Send(), not in a later
// pass of the loop behind host data; a write failing there is reported to the
// owner only after its Send() returned.
#include <ConnectionContext.h>
#include <MessageBox.h>
#include <TCPSock.h>
#include <TransportEvent.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

class TypedKeyWriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBox::setResponder([this](const MessageBox::Request& request) {
            messages.append(request.text);
            return int(MessageBox::IdOk);
        });
        ASSERT_TRUE(server.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0));
        socket->SetCallback(&TypedKeyWriteTest::Callback, this);
        ASSERT_EQ(socket->ConnectTo("127.0.0.2", server.serverPort()), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Count(TransportWritable) > 0 && server.hasPendingConnections(); },
                                    5000));
        peer.reset(server.nextPendingConnection());
    }
    void TearDown() override
    {
        socket.reset();
        MessageBox::setResponder(nullptr);
        theConnectionContext() = savedContext;
    }

    static void Callback(unsigned event, void*, void* user)
    {
        auto* self = static_cast<TypedKeyWriteTest*>(user);
        self->events.push_back(event);
        if (self->insideSend && event == TransportClosed)
            ++self->closedInsideSend;
    }
    int Count(unsigned event) const { return int(std::count(events.begin(), events.end(), event)); }
    int SendKey(char key)
    {
        insideSend = true;
        const int sent = socket->Send(&key, 1);
        insideSend = false;
        return sent;
    }

    ConnectionContext savedContext = theConnectionContext();
    QStringList messages;
    QTcpServer server;
    std::unique_ptr<QTcpSocket> peer;
    std::unique_ptr<CTCPSock> socket = std::make_unique<CTCPSock>(true);
    std::vector<unsigned> events;
    bool insideSend = false;
    int closedInsideSend = 0;
};

TEST_F(TypedKeyWriteTest, KeyReachesThePeerWithoutAnotherPassOfTheLoop)
{
    ASSERT_TRUE(peer);
    EXPECT_EQ(SendKey('k'), 1);
    // Only the peer's socket is waited on: the client's loop does not run.
    ASSERT_TRUE(peer->waitForReadyRead(2000));
    EXPECT_EQ(peer->readAll(), "k");
}

TEST_F(TypedKeyWriteTest, WriteFailingInsideSendClosesAfterItReturns)
{
    ASSERT_TRUE(peer);
    // The peer resets the connection (it closes with the first key unread);
    // the client's loop does not run, so only the next write finds out.
    EXPECT_EQ(SendKey('a'), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    peer->abort();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(SendKey('b'), 1); // taken; the write then fails
    EXPECT_EQ(SendKey('c'), -1); // the failed socket takes nothing more
    EXPECT_EQ(closedInsideSend, 0);
    EXPECT_EQ(Count(TransportClosed), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Count(TransportClosed) > 0; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(Count(TransportClosed), 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString(); // a reset is no error to show
}

} // namespace
