// The tunnel records of the shared map settings: which tunnel programs the
// kill helpers end, and which they leave alone.
#include "PrivateSharedNames.h"

#include <MapOptions.h>
#include <OwnProcesses.h>
#include <ProcessRunner.h>
#include <SessionTunnels.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A harmless long-running process whose program file has that name.
class NamedSleeper
{
public:
    // The first sleeper of a name copies /bin/sleep to that file and later ones run the same copy,
    // so several processes can share one program name. QFile::copy keeps the permissions, which
    // leaves the copy executable. The wait for the start makes pid() usable as soon as the
    // constructor returns.
    NamedSleeper(const QTemporaryDir& dir, const QString& name)
    {
        const QString file = dir.filePath(name);
        if (!QFile::exists(file))
            QFile::copy(QStringLiteral("/bin/sleep"), file);
        m_process.start(file, {QStringLiteral("60")});
        m_process.waitForStarted();
    }
    // Killing and then waiting reaps the child before QProcess is destroyed. It is also harmless
    // for a sleeper the tested code has already ended.
    ~NamedSleeper()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    int pid() const { return int(m_process.processId()); }
    // A wait of 0 ms lets QProcess notice an exit that has just happened. It also returns false
    // for a process that finished earlier, so the state has to be checked as well.
    bool running() { return !m_process.waitForFinished(0) && m_process.state() == QProcess::Running; }
    bool ends() { return m_process.waitForFinished(5000); }

private:
    QProcess m_process;
};

int EndedPid()
{
    QProcess done;
    done.start(QStringLiteral("/bin/true"));
    done.waitForFinished();
    return int(done.processId());
}

class SessionTunnelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(options.CreateSharedSettings(dir.filePath(QStringLiteral("halvane.ini")), names.names));
    }
    QList<int> Ports()
    {
        QList<int> ports;
        for (const auto& record : options.Tunnels())
            ports.append(record.localPort);
        return ports;
    }

    // The order of the members matters: tunnels is built from runner, options and dir, so it comes
    // last and is destroyed first. names outlives options, so the shared memory is unlinked after
    // its user is gone.
    QTemporaryDir dir;
    PrivateSharedNames names;
    CMapOptions options;
    ProcessRunner runner;
    SessionTunnels tunnels{runner, options, dir.filePath(QStringLiteral("halvanes"))};
};

// Five records, two survivors: 3001 belongs to this process and 3002 to a running halvanex. The
// other three records go, but only 3000 and 3004 have a halvanes process to end; behind 3003
// stands a program of another name, which must stay alive.
TEST_F(SessionTunnelsTest, OrphansAreEndedAndLiveClientsKeepTheirTunnels)
{
    NamedSleeper liveClient(dir, QStringLiteral("halvanex"));
    NamedSleeper ofDeadClient(dir, QStringLiteral("halvanes"));
    NamedSleeper ofSelf(dir, QStringLiteral("halvanes"));
    NamedSleeper ofLiveClient(dir, QStringLiteral("halvanes"));
    NamedSleeper strangerOfDeadClient(dir, QStringLiteral("other"));
    NamedSleeper notAClient(dir, QStringLiteral("notclient"));
    NamedSleeper ofStrangeClient(dir, QStringLiteral("halvanes"));
    const int self = int(QCoreApplication::applicationPid());
    ASSERT_TRUE(options.AddTunnel(3000, EndedPid(), ofDeadClient.pid()));
    ASSERT_TRUE(options.AddTunnel(3001, self, ofSelf.pid()));
    ASSERT_TRUE(options.AddTunnel(3002, liveClient.pid(), ofLiveClient.pid()));
    // A pid that runs no tunnel program is never signalled.
    ASSERT_TRUE(options.AddTunnel(3003, EndedPid(), strangerOfDeadClient.pid()));
    // A live process that is no client does not keep its record.
    ASSERT_TRUE(options.AddTunnel(3004, notAClient.pid(), ofStrangeClient.pid()));

    tunnels.KillOrphanTunnelHelpers();
    EXPECT_EQ(Ports(), QList<int>({3001, 3002}));
    EXPECT_TRUE(ofDeadClient.ends());
    EXPECT_TRUE(ofStrangeClient.ends());
    EXPECT_TRUE(ofSelf.running());
    EXPECT_TRUE(ofLiveClient.running());
    EXPECT_TRUE(strangerOfDeadClient.running());
    // Ending the tunnel on 3004 must not touch the process that was recorded as its client.
    EXPECT_TRUE(notAClient.running());
}

TEST_F(SessionTunnelsTest, KillTunnelHelperEndsThatPortOnly)
{
    NamedSleeper first(dir, QStringLiteral("halvanes"));
    NamedSleeper second(dir, QStringLiteral("halvanes"));
    const int self = int(QCoreApplication::applicationPid());
    ASSERT_TRUE(options.AddTunnel(3000, self, first.pid()));
    ASSERT_TRUE(options.AddTunnel(3001, self, second.pid()));
    tunnels.KillTunnelHelper(3000);
    EXPECT_EQ(Ports(), QList<int>({3001}));
    EXPECT_TRUE(first.ends());
    EXPECT_TRUE(second.running());
    // The same pid gives two answers because the program name has to match too; this is what
    // protects a process that has been given a reused pid.
    EXPECT_TRUE(OwnProcesses::IsRunning(second.pid(), QStringLiteral("halvanes")));
    EXPECT_FALSE(OwnProcesses::IsRunning(second.pid(), QStringLiteral("halvanex")));
}

// No NamedSleeper runs in this test, so the halvanes file that tunnels points at was never created
// in dir.
TEST_F(SessionTunnelsTest, MissingProgramIsReportedWithoutARecord)
{
    SecureTunnel::Request request;
    request.login = "nurse";
    request.password = "pw";
    request.host = "127.0.0.2";
    const SecureTunnel::Outcome outcome = tunnels.Start(request, "127.0.0.2");
    EXPECT_EQ(outcome.result, SecureTunnel::Result::NotStarted);
    EXPECT_EQ(outcome.reason, QStringLiteral("Secure connection module does not exist."));
    EXPECT_TRUE(options.Tunnels().isEmpty());
}

} // namespace
