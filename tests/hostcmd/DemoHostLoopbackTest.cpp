#include "HostCommandFakes.h"

#include <LoginConn.h>
#include <MessageBox.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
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
    explicit LoginConnLink(CHalvaneDoc& doc) : m_doc(doc) {}

    bool connectTo(const QByteArray& host, int port)
    {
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

class DemoHostLoopbackTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        MessageBox::setResponder(nullptr);
        if (demohost.state() != QProcess::NotRunning) {
            demohost.kill();
            demohost.waitForFinished();
        }
    }

    int StartDemoHost(const QString& script)
    {
        demohost.start(QStringLiteral("python3"),
                       {QStringLiteral(BP_TEST_DATA "/../../tools/demohost/demohost.py"),
                        QStringLiteral("--address"), QStringLiteral("127.0.0.2"), QStringLiteral("--port"),
                        QStringLiteral("0"), QStringLiteral("--no-greeting"), QStringLiteral("--no-login"),
                        QStringLiteral("--script"), script, QStringLiteral("--record"), recordFile(),
                        QStringLiteral("--timeout"), QStringLiteral("10"), QStringLiteral("--accept-timeout"),
                        QStringLiteral("20")});
        if (!demohost.waitForStarted(5000))
            return 0;
        while (!demohost.canReadLine())
            if (!demohost.waitForReadyRead(10000))
                return 0;
        return demohost.readLine().trimmed().toInt();
    }

    QString recordFile() const { return settings.path("sent.bin"); }

    TemporarySettings settings;
    QProcess demohost;
};

TEST_F(DemoHostLoopbackTest, BlocksFromTheHostGetTheirRepliesOverTcp)
{
    MessageBox::setResponder([](const MessageBox::Request&) { return int(MessageBox::IdYes); });
    const int port = StartDemoHost(QStringLiteral(BP_TEST_DATA "/hostcmd/block_replies.txt"));
    ASSERT_GT(port, 0) << demohost.readAllStandardError().constData();

    HostCommandSession session;
    LoginConnLink link(session.doc);
    session.doc.setConnection(&link);
    session.dispatcher.setStationConnection(&link);
    ASSERT_TRUE(link.connectTo("127.0.0.2", port));
    QTRY_VERIFY_WITH_TIMEOUT(link.closed, 20000);
    ASSERT_TRUE(demohost.state() == QProcess::NotRunning || demohost.waitForFinished(10000));
    EXPECT_EQ(demohost.exitCode(), 0) << demohost.readAllStandardError().constData();

    QFile record(recordFile());
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(record.readAll(),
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
