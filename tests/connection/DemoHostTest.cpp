/*
 * Runs a real CLoginConn over loopback TCP against a DemoHost that plays a short script of sends,
 * expectations, pauses, drops and resets. Open points the shared connection context at two ports
 * and connects, and the recorder collects the events and bytes on which the tests then wait. The
 * host's own record shows what arrived at the other end, so both directions can be compared. Where
 * a host is used, it is started first, because its port number goes into the context or the
 * connect call.
 */
#include "CommOptsDlg.h"
#include "DemoHost.h"
#include "IniFile.h"
#include "LoginConn.h"
#include "TCPSock.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The length is explicit because the text starts with NULs, at which a plain C string would end.
// It counts three NULs, the nine characters of wyse/9600 and one closing NUL.
const QByteArray Greeting("\0\0\0wyse/9600\0", 13);

class DemoHostTest : public ::testing::Test
{
protected:
    // Both ports go into the context before the connection opens. A result of 1 means only that
    // the attempt began: it is also returned when both ports refuse, so the outcome has to be read
    // from the recorder's events.
    int Open(int rloginPort, int fallbackPort)
    {
        theConnectionContext().rloginPort = rloginPort;
        theConnectionContext().rloginFallbackPort = fallbackPort;
        CCommOptsDlg profile(ini);
        profile.host = "127.0.0.2";
        return connection.Open(profile, TransportRecorder::Callback, &recorder, 2003);
    }
    // Waits for each prompt before it answers. The lengths include the carriage return, so
    // "demo\r" is 5 bytes. A failed assertion leaves only this function, and the calling test goes
    // on.
    void LogIn()
    {
        ASSERT_TRUE(recorder.waitForReceived("login: "));
        connection.Send("demo\r", 5);
        ASSERT_TRUE(recorder.waitForReceived("Password:"));
        connection.Send("secret\r", 7);
        ASSERT_TRUE(recorder.waitForReceived("Last login: "));
    }

    // The order matters: ini takes its path from dir, and connection comes last so that it is
    // destroyed before the recorder its callback writes to.
    QTemporaryDir dir;
    IniFile ini{dir.filePath(QStringLiteral("halvane.ini"))};
    ContextGuard context;
    MessageBoxCapture boxes;
    TransportRecorder recorder;
    CLoginConn connection;
};

TEST_F(DemoHostTest, ConnectionIsGreetedAndReachesTheFirstScreen)
{
    // The doubled backslashes leave the escapes to the script, so \e arrives as the byte 0x1b that
    // is awaited below.
    DemoHost host("send \"\\e*Welcome to the demo host\\r\\n$ \"\n"
                  "expect \"ls\\r\"\n"
                  "send \"file1  file2\\r\\n$ \"\n",
                  {QStringLiteral("--user"), QStringLiteral("demo"), QStringLiteral("--password"),
                   QStringLiteral("secret")});
    ASSERT_TRUE(host.started());
    ASSERT_EQ(Open(host.port(), RefusingPort()), 1);
    ASSERT_TRUE(recorder.waitForEvent(TransportWritable));
    LogIn();
    // The host's acknowledgement NUL is gone: the first bytes are the prompt.
    EXPECT_TRUE(recorder.received.startsWith("login: "));
    EXPECT_FALSE(recorder.received.contains('\0'));
    ASSERT_TRUE(recorder.waitForReceived("\x1b*Welcome to the demo host\r\n$ "));
    connection.Send("ls\r", 3);
    ASSERT_TRUE(recorder.waitForReceived("file1  file2"));

    EXPECT_TRUE(host.recorded().startsWith(Greeting + "demo\rsecret\rls\r"));
    connection.Send("exit\r", 5);
    // The line is closed right after the last send, and the host must still record "exit\r" before
    // it ends with code 0.
    connection.socket()->Close();
    EXPECT_EQ(host.finish(5000), 0) << host.errors().constData();
    EXPECT_TRUE(host.recorded().endsWith("ls\rexit\r"));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(DemoHostTest, SessionKnowsThePcsAddress)
{
    DemoHost host("");
    ASSERT_TRUE(host.started());
    ASSERT_EQ(Open(host.port(), RefusingPort()), 1);
    ASSERT_TRUE(recorder.waitForEvent(TransportWritable));
    const QByteArray address = connection.GetLocalAddress();
    QHostAddress parsed;
    ASSERT_TRUE(parsed.setAddress(QString::fromLatin1(address))) << address.constData();
    EXPECT_EQ(parsed.protocol(), QAbstractSocket::IPv4Protocol);
    EXPECT_FALSE(address.startsWith('0'));
    // Without an address of its own name, the PC answers with the socket's.
    if (parsed.isLoopback())
        EXPECT_EQ(address, connection.socket()->GetLocalAddress());
}

// The first port refuses and the second is the host. The owner must not notice: no close event and
// no message box, only the session itself.
TEST_F(DemoHostTest, RefusedRloginPortFallsBackWithoutAMessage)
{
    DemoHost host("send \"fallback screen\"\n");
    ASSERT_TRUE(host.started());
    ASSERT_EQ(Open(RefusingPort(), host.port()), 1);
    LogIn();
    ASSERT_TRUE(recorder.waitForReceived("fallback screen"));
    EXPECT_TRUE(host.recorded().startsWith(Greeting));
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(recorder.count(TransportClosed), 0);
}

TEST_F(DemoHostTest, RefusalOnBothPortsIsReported)
{
    ASSERT_EQ(Open(RefusingPort(), RefusingPort()), 1);
    ASSERT_TRUE(recorder.waitForEvent(TransportClosed));
    // 10061 is Winsock's code for a refused connection. Comparing the whole list also proves that
    // two refusals end in one close event.
    EXPECT_EQ(recorder.closeCodes, std::vector<int>{10061});
    EXPECT_EQ(boxes.texts, QStringList{"WinSock error 10061: Connection refused\n in OnConnect()"});
}

TEST_F(DemoHostTest, RefusalOnAnotherPortIsNotRetried)
{
    DemoHost host("");
    ASSERT_TRUE(host.started());
    // The fallback leads to a live host, so a mistaken retry would succeed and leave its greeting
    // in the host's record.
    theConnectionContext().rloginFallbackPort = host.port();
    CTCPSock socket(true);
    socket.SetCallback(TransportRecorder::Callback, &recorder);
    ASSERT_EQ(socket.RLConnectTo("127.0.0.2", RefusingPort()), 1);
    ASSERT_TRUE(recorder.waitForEvent(TransportClosed));
    EXPECT_EQ(recorder.closeCodes, std::vector<int>{10061});
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(host.recorded().isEmpty());
}

TEST_F(DemoHostTest, DroppedConnectionDeliversItsLastBytesThenCloses)
{
    DemoHost host("send \"bye\\r\\n\"\ndrop\n");
    ASSERT_TRUE(host.started());
    ASSERT_EQ(Open(host.port(), RefusingPort()), 1);
    LogIn();
    ASSERT_TRUE(recorder.waitForEvent(TransportClosed));
    EXPECT_TRUE(recorder.received.endsWith("bye\r\n"));
    // The close has to be the last event, or an owner that stops reading at the close would lose
    // "bye".
    EXPECT_EQ(recorder.events.back(), TransportClosed);
    EXPECT_EQ(recorder.closeCodes, std::vector<int>{0});
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(host.finish(), 0) << host.errors().constData();
}

TEST_F(DemoHostTest, ResetConnectionClosesWithoutAMessage)
{
    DemoHost host("reset\n", {QStringLiteral("--no-login")});
    ASSERT_TRUE(host.started());
    ASSERT_EQ(Open(host.port(), RefusingPort()), 1);
    ASSERT_TRUE(recorder.waitForEvent(TransportClosed));
    // A reset reports the same code 0 as an orderly drop, unlike a refused connect with its 10061.
    EXPECT_EQ(recorder.closeCodes, std::vector<int>{0});
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(DemoHostTest, UrgentDataIsThrownAway)
{
    // The pauses keep the three sends apart, so the urgent byte travels between A and B.
    DemoHost host("send \"A\"\npause 50\nurgent \"\\x80\"\npause 50\nsend \"B\"\n",
                  {QStringLiteral("--no-login")});
    ASSERT_TRUE(host.started());
    ASSERT_EQ(Open(host.port(), RefusingPort()), 1);
    ASSERT_TRUE(recorder.waitForReceived("B"));
    // Gives a stray byte time to turn up before the exact comparison.
    QTest::qWait(50);
    EXPECT_EQ(recorder.received, "AB");
}

TEST_F(DemoHostTest, PlainConnectionSendsNoGreeting)
{
    DemoHost host("send \"side channel\"\nexpect \"ack\"\n",
                  {QStringLiteral("--no-greeting"), QStringLiteral("--no-login")});
    ASSERT_TRUE(host.started());
    ASSERT_EQ(connection.ConnectTo("127.0.0.2", host.port(), TransportRecorder::Callback, &recorder), 1);
    ASSERT_TRUE(recorder.waitForReceived("side channel"));
    connection.Send("ack", 3);
    connection.socket()->Close(); // what was sent still arrives
    EXPECT_EQ(host.finish(5000), 0) << host.errors().constData();
    // An exact match, so a greeting sent ahead of "ack" would fail here.
    EXPECT_EQ(host.recorded(), "ack");
}

} // namespace
