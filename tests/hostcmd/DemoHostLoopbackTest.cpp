/*
 * Connects a session to a scripted demo host over a real TCP loopback connection and compares the
 * bytes the host recorded with the replies expected. Received bytes travel from the connection's
 * callback into the document, whose replies go back out through the same link object. The link
 * replaces the session's recording connection before connecting, since the first events may need
 * the document to answer. The test ends when the host closes the line, and then checks the
 * replies, the screen and the pending input.
 */
#include "DemoHost.h"
#include "HostCommandFakes.h"

#include <LoginConn.h>
#include <MessageBox.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The session's real connection, as the application wires it to the
// document: received bytes go to the host-data processor, event 2 lets the
// document send.
class LoginConnLink : public HostConnection, public StationConnection
{
public:
    // The document is held by reference, so the session that owns it has to be created before the
    // link.
    explicit LoginConnLink(CHalvaneDoc& doc) : m_doc(doc) {}

    bool connectTo(const QByteArray& host, int port)
    {
        // Passing this as the user pointer is what lets the static OnTransport find its object
        // again; a result of 1 counts as success.
        return m_connection.ConnectTo(host, port, &LoginConnLink::OnTransport, this) == 1;
    }
    int send(const char* data, int length) override { return m_connection.Send(data, length); }
    void setHold(bool hold) override { m_connection.SetHold(hold); }
    void dropLine() override {}
    QByteArray localAddress() const override { return m_connection.GetLocalAddress(); }
    bool isSecure() const override { return false; }

    bool closed = false;
    QByteArray addressWhenConnected;

private:
    static void OnTransport(unsigned event, void* data, void* user)
    {
        auto* link = static_cast<LoginConnLink*>(user);
        switch (event) {
        case TransportReceived: link->m_doc.ProcessHostData(TransportBytes(data)); break;
        case TransportWritable:
            // The address is noted while the line is up, because the expected TORVIP reply is
            // compared after the close. It is read before the document is told it may send.
            link->addressWhenConnected = link->localAddress();
            link->m_doc.OnConnectionWritable();
            break;
        case TransportClosed: link->closed = true; break;
        default: break;
        }
    }

    CHalvaneDoc& m_doc;
    CLoginConn m_connection;
};

TEST(DemoHostLoopback, BlocksFromTheHostGetTheirRepliesOverTcp)
{
    TemporarySettings settings;
    const OfficeProgramSetting noOfficeSuite;
    // Message boxes are answered with Yes from here until the responder is reset below, so no step
    // waits for a user.
    MessageBox::setResponder([](const MessageBox::Request&) { return int(MessageBox::IdYes); });
    QFile script(QStringLiteral(BP_TEST_DATA "/hostcmd/block_replies.txt"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    DemoHost host(script.readAll(), {QStringLiteral("--no-greeting"), QStringLiteral("--no-login"),
                                     QStringLiteral("--timeout"), QStringLiteral("10"),
                                     QStringLiteral("--accept-timeout"), QStringLiteral("20")});
    ASSERT_TRUE(host.started()) << host.errors().constData();

    HostCommandSession session;
    LoginConnLink link(session.doc);
    session.doc.setConnection(&link);
    session.dispatcher.setStationConnection(&link);
    ASSERT_TRUE(link.connectTo("127.0.0.2", host.port()));
    // The wait runs the event loop, which is what lets the socket events arrive and the replies
    // leave; it ends early once the closed event sets the flag.
    QTRY_VERIFY_WITH_TIMEOUT(link.closed, 20000);
    EXPECT_EQ(host.finish(10000), 0) << host.errors().constData();
    MessageBox::setResponder(nullptr);

    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The replies are one byte stream in script order. The last literal is split after \x04
    // because a following 0 would otherwise be read as another digit of the hex escape. Folder and
    // screen size are taken from the running process, so the text fits the machine the test runs
    // on.
    EXPECT_EQ(host.recorded(),
              "\rMISCNO\r6\nTORVIP " + link.addressWhenConnected + "\rTORVPORT 000\rBXVERSION 17.0.16\r"
                  "WRNUMBER W1\rSTARTIN " + QDir::currentPath().toLocal8Bit()
                  + "\rAUTOUPDATEBX TRUE\rTORVVOICE NONE\rTORVACCESS 0\rTORVWORD 0\rTORVSCRES "
                  + QByteArray::number(screen.width()) + 'x' + QByteArray::number(screen.height())
                  + "\rTORVPDF N\rCHANGETORVPWD TRUE\rTORVBIOMETRICS NO\rTORVTXHOST 127.0.0.2\r\x04"
                    "0\r");
    QByteArray shown;
    for (int col = 0; col < 5; ++col)
        shown += char(session.doc.screen.charAt(col, session.doc.screen.regionTopRow));
    EXPECT_EQ(shown, "Ready");
    EXPECT_TRUE(session.doc.pendingInput.isEmpty());
}

} // namespace
