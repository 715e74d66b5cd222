// The remote time clock's status window and its "halvanex -tc" runs: the
// client hands its line to a hidden run of itself, which talks to the host
// over the station's serial line (a pseudo terminal here, carried to a demo
// host) and ends with an exit code.
#include "FakeProgramOnPath.h"
#include "HalvanexFixture.h"
#include "PtyPair.h"

#include <CRTCStatusDlg.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <csignal>
#include <unistd.h>

namespace {

// Carries the serial line's bytes to a demo host over TCP and back. The
// host is called when the station first speaks on the line: what a host
// sends before the line is opened would be lost.
class LineToHost
{
public:
    LineToHost(PtyPair& line, int port) : m_line(line), m_port(port), m_reader(line.masterFd(), QSocketNotifier::Read)
    {
        QObject::connect(&m_reader, &QSocketNotifier::activated, [this] {
            char buffer[4096];
            const ssize_t n = ::read(m_line.masterFd(), buffer, sizeof buffer);
            if (n <= 0)
                return;
            if (m_socket.state() == QAbstractSocket::UnconnectedState) {
                m_socket.connectToHost(QStringLiteral("127.0.0.2"), quint16(m_port));
                m_socket.waitForConnected(5000);
            }
            m_socket.write(buffer, n);
        });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { m_line.write(m_socket.readAll()); });
    }

private:
    PtyPair& m_line;
    int m_port;
    QSocketNotifier m_reader;
    QTcpSocket m_socket;
};

// This process's child whose command line holds the argument; 0 when none.
qint64 ChildWithArgument(const QByteArray& argument)
{
    const QStringList threads = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& thread : threads) {
        QFile children(QStringLiteral("/proc/self/task/%1/children").arg(thread));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& pid : children.readAll().split(' ')) {
            QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(QString::fromLatin1(pid.trimmed())));
            if (!pid.trimmed().isEmpty() && commandLine.open(QIODevice::ReadOnly)
                && commandLine.readAll().split('\0').contains(argument))
                return pid.trimmed().toLongLong();
        }
    }
    return 0;
}

class HalvanexTimeClock : public HalvanexSession
{
protected:
    void TearDown() override
    {
        QDir::setCurrent(m_savedFolder);
        HalvanexSession::TearDown();
    }

    // A remote time clock whose profile "Demo" names the serial line of the
    // time-clock runs and the plan (Interval "Never": only Update Now runs).
    void OpenStation(const QByteArray& runScript)
    {
        ASSERT_TRUE(line.ok());
        WriteProfile(true, false);
        IniFile ini = StartInIni();
        // A remote time clock keeps its profiles in a list of their own.
        ini.writeString("RTCSessionList", "Session0", "Demo");
        // The run opens the start-up session.
        ini.writeString("RTCSessionList", "Startup Session", "Demo");
        ini.writeString("Session Demo", "Device", line.slavePath());
        ini.writeInt("Session Demo", "StartTime", 9);
        ini.writeInt("Session Demo", "Interval", 0);
        ini.writeInt("Options Section", "Function", 5);
        ini.writeInt("Options Section", "ShowSplash", 0);
        runHost = std::make_unique<DemoHost>(runScript, DemoLogin({QStringLiteral("--no-greeting")}));
        ASSERT_TRUE(runHost->started());
        bridge = std::make_unique<LineToHost>(line, runHost->port());
        host = std::make_unique<DemoHost>("send \"\\xdd\\e*STATION\"\n",
                                          QStringList{QStringLiteral("--no-login"), QStringLiteral("--connections"),
                                                      QStringLiteral("2")});
        ASSERT_TRUE(host->started());
        ASSERT_TRUE(Start(*host));
        ASSERT_TRUE(WaitForScreen("STATION")) << Screen().constData();
        // The run reads halvane.ini in its start-in folder.
        QDir::setCurrent(startIn.path());
    }

    void RunUpdate(const char* endCode, const char* statusText, bool retry);
    QString Text(int id) { return status()->findChild<QLabel*>(QString::number(id))->text(); }
    CRTCStatusDlg* status() { return frame().findChild<CRTCStatusDlg*>(QString::number(CRTCStatusDlg::DialogId)); }

    PtyPair line;
    std::unique_ptr<DemoHost> runHost;
    std::unique_ptr<LineToHost> bridge;
    QString m_savedFolder = QDir::currentPath();
};

// Update Now: the station gives up its line, a hidden run of the client
// logs in over the serial line and ends as the host says (0xBB done, 0xBA
// errors); the window shows how it went and the station connects again.
void HalvanexTimeClock::RunUpdate(const char* endCode, const char* statusText, bool retry)
{
    OpenStation(QByteArray("send \"\\e*TIME CLOCK RUN\"\npause 300\nsend \"\\xeb\\x") + endCode + "\\x"
                + endCode + "\\xeb\"\n");
    QAction* command = frame().FindCommand(32902);
    ASSERT_NE(command, nullptr);
    command->trigger();
    ASSERT_NE(status(), nullptr);
    EXPECT_TRUE(status()->isVisible());
    EXPECT_EQ(status()->windowTitle(), QStringLiteral("Remote TimeClock Status"));
    EXPECT_EQ(Text(CRTCStatusDlg::IdStatus), QStringLiteral("Waiting for next update time."));
    // "Never": the plan lies a day before today's start time.
    const QDateTime yesterdayAtEight(QDate::currentDate().addDays(-1), QTime(8, 0));
    EXPECT_EQ(status()->plan().nextRun(), yesterdayAtEight.toSecsSinceEpoch());

    status()->findChild<QPushButton*>(QString::number(CRTCStatusDlg::IdUpdateNow))->click();
    EXPECT_EQ(Text(CRTCStatusDlg::IdStatus), QStringLiteral("Running update now..."));
    EXPECT_FALSE(status()->isVisible());
    EXPECT_TRUE(status()->isRunning());
    // The station's line is free for the run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !doc().connection(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !status()->isRunning(); }, 30000));
    const qint64 ended = QDateTime::currentSecsSinceEpoch();
    EXPECT_EQ(runHost->finish(), 0) << runHost->errors().constData();
    EXPECT_TRUE(runHost->recorded().contains("demo\rdemo\r"));
    EXPECT_EQ(Text(CRTCStatusDlg::IdStatus), QString::fromLatin1(statusText));
    if (retry)
        EXPECT_NEAR(status()->plan().nextRun(), ended + 300, 3);
    // The station connects again after the run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host->recorded().count("wyse/9600") == 2; }, 10000));
}

TEST_F(HalvanexTimeClock, ACompletedRunWaitsForTheNextUpdate)
{
    RunUpdate("bb", "Completed Update.  Waiting on next update.", false);
}

TEST_F(HalvanexTimeClock, ARunWithErrorsIsTriedAgainInFiveMinutes)
{
    RunUpdate("ba", "Errors with the update.  I will try again in 5 minutes.", true);
}

TEST_F(HalvanexTimeClock, ARunThatEndsAnyOtherWayIsReportedAsADroppedConnection)
{
    // The host keeps the run's line open: the run ends only when it is killed.
    OpenStation("send \"\\e*TIME CLOCK RUN\"\npause 20000\n");
    frame().FindCommand(32902)->trigger();
    ASSERT_NE(status(), nullptr);
    status()->findChild<QPushButton*>(QString::number(CRTCStatusDlg::IdUpdateNow))->click();
    ASSERT_TRUE(status()->isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return runHost->recorded().contains("demo\rdemo\r"); }, 30000))
        << runHost->recorded().constData();
    const qint64 run = ChildWithArgument("-tc");
    ASSERT_GT(run, 0);
    ASSERT_EQ(::kill(pid_t(run), SIGKILL), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !status()->isRunning(); }, 10000));
    const qint64 ended = QDateTime::currentSecsSinceEpoch();
    EXPECT_EQ(Text(CRTCStatusDlg::IdStatus),
              QStringLiteral("Connection dropped unexpectedly.  I will try again in 5 minutes."));
    EXPECT_NEAR(status()->plan().nextRun(), ended + 300, 3);
    // The station connects again after the run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host->recorded().count("wyse/9600") == 2; }, 10000));
}

TEST_F(HalvanexTimeClock, ClosingTheWindowHidesIt)
{
    OpenStation("pause 100\n");
    frame().FindCommand(32902)->trigger();
    ASSERT_NE(status(), nullptr);
    status()->close();
    EXPECT_FALSE(status()->isVisible());
    EXPECT_NE(status(), nullptr);
    frame().FindCommand(32902)->trigger();
    EXPECT_TRUE(status()->isVisible());
}

// A remote time clock's connection to 127.0.0.1 below port 3000 starts the
// local server first, with "-t"; the socket's second start, its
// fallback port after the first was refused because the server was not up
// yet, opens the remote time clock's status window.
TEST_F(HalvanexSession, ATimeClocksLocalServerStartsAndTheStatusOpensOnItsSecondStart)
{
    const struct
    {
        bool firstPortAnswers;
        QByteArrayList serverArguments;
        bool statusWindow;
    } cases[] = {
        {false, {"-t", "-t"}, true},
        {true, {"-t"}, false},
    };
    // Free ports below 3000 on 127.0.0.1: the local server listens on the
    // fallback port, and on the first port where it answers at once.
    QTcpServer first, fallback;
    for (quint16 port = 2100; port < 3000 && !fallback.isListening(); ++port) {
        if (!first.isListening())
            first.listen(QHostAddress::LocalHost, port);
        else
            fallback.listen(QHostAddress::LocalHost, port);
    }
    ASSERT_TRUE(fallback.isListening());
    const quint16 firstPort = first.serverPort();
    const QString saved = QDir::currentPath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstPortAnswers);
        if (!c.firstPortAnswers)
            first.close();
        else if (!first.isListening())
            ASSERT_TRUE(first.listen(QHostAddress::LocalHost, firstPort));
        QTemporaryDir folder;
        IniFile ini(QDir(folder.path()).filePath(QStringLiteral("halvane.ini")));
        CCommOptsDlg profile(ini);
        profile.NewProfile();
        profile.profileName = "Demo";
        profile.host = "127.0.0.1";
        ASSERT_TRUE(profile.SaveProfile());
        ini.writeInt("Options Section", "Use Login Dialog", 0);
        ini.writeInt("Options Section", "Function", 5);
        ini.writeInt("Options Section", "ShowSplash", 0);
        ini.writeString("RTCSessionList", "Session0", "Demo");
        ini.writeInt("Session Demo", "StartTime", 9);
        ini.writeInt("Session Demo", "Interval", 0);
        // the client's update has run here before
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("acu")));
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        FakeProgramOnPath server("ambrolet");
        qputenv("BRINDLEPAX_RLOGINPORT", QByteArray::number(firstPort));
        qputenv("BRINDLEPAX_RLOGINFALLBACKPORT", QByteArray::number(fallback.serverPort()));
        app = std::make_unique<CHalvaneApp>(&dialogs);
        EXPECT_TRUE(app->InitInstance({QStringLiteral("-x"), QStringLiteral("Demo")}, folder.path()));
        QTcpServer& reached = c.firstPortAnswers ? first : fallback;
        EXPECT_TRUE(QTest::qWaitFor([&] { return reached.hasPendingConnections(); }, 10000))
            << "the connection reaches the local server";
        for (const QByteArray& argument : c.serverArguments)
            EXPECT_TRUE(server.waitFor(argument));
        const auto* status = frame().findChild<CRTCStatusDlg*>(QString::number(CRTCStatusDlg::DialogId));
        EXPECT_EQ(status != nullptr, c.statusWindow);
        if (status)
            EXPECT_TRUE(status->isVisible());
        delete reached.nextPendingConnection();
        app->ExitInstance(0);
        app.reset();
        qunsetenv("BRINDLEPAX_RLOGINFALLBACKPORT");
        QDir::setCurrent(saved);
    }
}

} // namespace
