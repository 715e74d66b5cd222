// The application's secure tunnels as the connect road reaches them.
#include <SessionApplication.h>

#include <QByteArrayList>
#include <gtest/gtest.h>

namespace {

// Writes each tunnel call down as one line of text, so that a single list comparison checks the
// order and the arguments of all three calls.
class RecordingTunnels : public SecureTunnelService
{
public:
    SecureTunnel::Outcome Start(SecureTunnel::Request request, const QByteArray& mapServer) override
    {
        calls << "start " + request.host + " for " + mapServer;
        // The pid 4321 is what the test looks for to prove that this outcome came back through the
        // application unchanged.
        return {SecureTunnel::Result::Up, {}, 4321};
    }
    void KillTunnelHelper(int port) override { calls << "kill " + QByteArray::number(port); }
    void KillOrphanTunnelHelpers() override { calls << "kill orphans"; }

    QByteArrayList calls;
};

class Application : public SessionApplication
{
public:
    CCommOptsDlg* GetSessionProfile(const QByteArray&) override { return nullptr; }
    bool GetUseLoginDialog() const override { return false; }
    QByteArray GetHostAddress() const override { return "127.0.0.2"; }
    void SetHostAddress(const QByteArray&) override {}
    SecureTunnelService* secureTunnels() override { return tunnels; }

    // Null means the application has no tunnels. The test starts that way and later points this at
    // its recorder, which the application does not own.
    SecureTunnelService* tunnels = nullptr;
};

TEST(SessionApplicationTunnels, GoToTheTunnelsWithTheSessionHostAndFailPlainlyWithoutThem)
{
    Application app;
    SecureTunnel::Request request;
    request.host = "host.example";
    // Without tunnels a start still yields an outcome with a text to show, and the two kill calls
    // below must return quietly instead of using the null pointer.
    const SecureTunnel::Outcome none = app.StartSecureTunnel(request);
    EXPECT_EQ(none.result, SecureTunnel::Result::NotStarted);
    EXPECT_EQ(none.reason, QStringLiteral("Secure connection module failed to start."));
    app.KillTunnelHelper(3000);
    app.KillOrphanTunnelHelpers();

    RecordingTunnels tunnels;
    app.tunnels = &tunnels;
    EXPECT_EQ(app.StartSecureTunnel(request).pid, 4321);
    app.KillTunnelHelper(3000);
    app.KillOrphanTunnelHelpers();
    EXPECT_EQ(tunnels.calls, (QByteArrayList{"start host.example for 127.0.0.2", "kill 3000", "kill orphans"}));
}

} // namespace
