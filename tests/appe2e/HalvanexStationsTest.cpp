/*
 * Starts the client with a profile that points at loopback addresses and checks what it does
 * around the connection. For the listening stations the test plays the host and connects to the
 * client; for the helper programs it puts a recording shell script in their place and reads the
 * arguments back. The listening port and the program paths are process-wide settings, so they must
 * be set before StartLocal() and are put back in TearDown().
 */
#include "HalvanexFixture.h"

#include <ConnectionContext.h>

#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// Stations that listen for the host (PC backup, time clock) and the local
// programs the connection starts, in the real program.
class HalvanexStations : public HalvanexSession
{
protected:
    // The port and the environment variables outlive a test, so they are reset here; otherwise the
    // next test would start with this one's port or script.
    void TearDown() override
    {
        HalvanexSession::TearDown();
        theConnectionContext().stationListenPort = 2000;
        qunsetenv("BRINDLEPAX_CARDREADERPROGRAM");
        qunsetenv("BRINDLEPAX_LOCALSERVERPROGRAM");
    }

    // The profile "Demo" for that host, and the station function.
    void WriteStation(int function, const QByteArray& host, bool secure)
    {
        IniFile ini(startIn.filePath(QStringLiteral("halvane.ini")));
        CCommOptsDlg profile(ini);
        profile.NewProfile();
        profile.profileName = "Demo";
        profile.host = host;
        profile.secure = secure;
        ASSERT_TRUE(profile.SaveProfile());
        ini.writeInt("Options Section", "Use Login Dialog", 0);
        // The numbers used here are 2 for the PC backup, 3 for the time clock and 0 for the local
        // server test.
        ini.writeInt("Options Section", "Function", function);
    }

    // Starts the client without a demo host. WriteStation() must have saved the profile "Demo"
    // first, as the command line names it.
    bool StartLocal()
    {
        app = std::make_unique<CHalvaneApp>(&dialogs);
        return app->InitInstance({QStringLiteral("-x"), QStringLiteral("Demo")}, startIn.path());
    }

    // A program that writes its arguments into a file of the start-in
    // folder; its path.
    QString RecordingProgram(const QString& name)
    {
        const QString path = startIn.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The script writes beside itself: called with the argument 3, cardreader leaves "ran 3"
        // in cardreader.out. Without arguments a trailing blank remains, which the tests trim.
        file.write("#!/bin/sh\necho \"ran $*\" > '" + path.toLocal8Bit() + ".out'\n");
        // Closing writes out the buffered text, and Linux refuses to execute a file that is still
        // open for writing.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Listening on port 0 lets the system choose a free port. The server closes on return, which
    // frees the port for the client; 0 means that listening failed.
    static int FreePort()
    {
        QTcpServer server;
        return server.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0) ? server.serverPort() : 0;
    }
};

struct ListeningCase
{
    const char* name;
    int function;
};
// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const ListeningCase& c, std::ostream* out)
{
    *out << c.name;
}

class HalvanexListeningStation : public HalvanexStations, public ::testing::WithParamInterface<ListeningCase>
{
};

TEST_P(HalvanexListeningStation, ListensForTheHostEvenWithASecureProfile)
{
    const int port = FreePort();
    ASSERT_GT(port, 0);
    theConnectionContext().stationListenPort = port;
    WriteStation(GetParam().function, "127.0.0.2", true);
    ASSERT_TRUE(StartLocal());
    QTcpSocket host;
    // The client may not be listening yet. A refused attempt puts the socket back into the
    // unconnected state, so the next poll calls again; an attempt still under way just gets
    // another 100 ms.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (host.state() == QAbstractSocket::UnconnectedState)
                host.connectToHost(QStringLiteral("127.0.0.2"), quint16(port));
            return host.waitForConnected(100);
        },
        10000));
    EXPECT_FALSE(boxes.contains(QStringLiteral("Secure connection module does not exist.")))
        << boxes.join(" | ").toStdString();
    if (GetParam().function == 3) {
        QDialog* status = app->timeClockStatus().currentConnectStatus();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->windowTitle(), QStringLiteral("TORV TimeClock Connect Status"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // The window is fetched anew at each poll and checked for null first, since the
                // pointer becomes null once the window has closed.
                return app->timeClockStatus().currentConnectStatus()
                    && app->timeClockStatus().currentConnectStatus()->findChild<QLabel*>()->text() == QStringLiteral("Connection Complete!");
            },
            5000));
        // It closes two seconds later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return app->timeClockStatus().currentConnectStatus() == nullptr; }, 5000));
    }
}

// The last argument names the cases, so a test ends in /PcBackup or /TimeClock instead of /0 or
// /1.
INSTANTIATE_TEST_SUITE_P(Stations, HalvanexListeningStation,
                         ::testing::Values(ListeningCase{"PcBackup", 2}, ListeningCase{"TimeClock", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HalvanexStations, TimeClockStationStartsTheCardReader)
{
    const int port = FreePort();
    theConnectionContext().stationListenPort = port;
    WriteStation(3, "127.0.0.2", false);
    IniFile ini(startIn.filePath(QStringLiteral("halvane.ini")));
    ini.writeInt("TimeClock", "RFReader", 1);
    ini.writeString("TimeClock", "ComPort", "COM3");
    const QString reader = RecordingProgram(QStringLiteral("cardreader"));
    qputenv("BRINDLEPAX_CARDREADERPROGRAM", reader.toLocal8Bit());
    ASSERT_TRUE(StartLocal());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(reader + ".out"); }, 10000))
        << boxes.join(" | ").toStdString();
    // Of the setting "COM3" only the number reaches the card reader.
    EXPECT_EQ(ReadFile(reader + ".out").trimmed(), "ran 3");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

TEST_F(HalvanexStations, ConnectingToThisMachineStartsTheLocalServer)
{
    // 127.0.0.1 below port 3000 (the host's port 2003): the local server
    // program starts before the connect.
    WriteStation(0, "127.0.0.1", false);
    // The script stands in for the local server and has to be named in the environment before the
    // client starts.
    const QString server = RecordingProgram(QStringLiteral("localserver"));
    qputenv("BRINDLEPAX_LOCALSERVERPROGRAM", server.toLocal8Bit());
    ASSERT_TRUE(StartLocal());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(server + ".out"); }, 10000));
    EXPECT_EQ(ReadFile(server + ".out").trimmed(), "ran");
}

} // namespace
