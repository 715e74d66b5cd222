#pragma once

#include <SecureTunnelService.h>

#include <QString>
#include <memory>

class CMapOptions;
class ProcessRunner;

// The secure tunnels of this client: each start picks a local port that no
// client's record holds, starts the tunnel program and records it in the
// shared map settings; the records let this and later clients end the
// tunnels again. Only processes of this user that run the tunnel program
// are ever ended.
class SessionTunnels : public SecureTunnelService
{
public:
    static constexpr const char* TunnelProgramName = "halvanes";
    // The clients that keep tunnel records.
    static constexpr const char* ClientProgramName = "halvanex";

    // options: the shared map settings (opened); tunnelProgram: the
    // program's file.
    SessionTunnels(ProcessRunner& runner, CMapOptions& options, QString tunnelProgram);
    ~SessionTunnels() override;

    SecureTunnel::Outcome Start(SecureTunnel::Request request, const QByteArray& mapServer) override;
    void KillTunnelHelper(int port) override;
    void KillOrphanTunnelHelpers() override;

private:
    bool PortTaken(int port);

    ProcessRunner& m_runner;
    CMapOptions& m_options;
    QString m_program;
    std::unique_ptr<SecureTunnel> m_tunnel;
};
