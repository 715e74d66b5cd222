/*
 * Starts secure tunnels and keeps their records in the shared map settings, from which they are
 * later ended. Start picks a port, launches the program and adds a record with the client's and
 * the tunnel's process ids; the kill methods work from those records alone, so they also reach
 * tunnels that other clients started.
 */
#include "SessionTunnels.h"

#include <MapOptions.h>
#include <MessageBox.h>
#include <OwnProcesses.h>
#include <ProcessRunner.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>

SessionTunnels::SessionTunnels(ProcessRunner& runner, CMapOptions& options, QString tunnelProgram)
    : m_runner(runner), m_options(options), m_program(std::move(tunnelProgram))
{
}

SessionTunnels::~SessionTunnels() = default;

bool SessionTunnels::PortTaken(int port)
{
    if (m_options.FindTunnel(port))
        return true;
    // A port some other program holds would only make the tunnel fail.
    QTcpServer probe;
    // The probe listens on the port just for this test and frees it when it goes out of scope.
    return !probe.listen(QHostAddress::LocalHost, quint16(port));
}

SecureTunnel::Outcome SessionTunnels::Start(SecureTunnel::Request request, const QByteArray& mapServer)
{
    request.localPort = SecureTunnel::choosePort([this](int port) { return PortTaken(port); });
    // A tunnel handed to a record is the record's; this object forgets it.
    m_tunnel = std::make_unique<SecureTunnel>(m_runner);
    SecureTunnel::Outcome outcome = m_tunnel->start(m_program, request);
    if (outcome.result != SecureTunnel::Result::Up)
        return outcome;
    m_options.SetServer(mapServer);
    // Without a record nothing could end the tunnel later, so a full table stops it again and
    // reports failure.
    if (!m_options.AddTunnel(request.localPort, int(QCoreApplication::applicationPid()), int(outcome.pid))) {
        m_tunnel->stop();
        return {SecureTunnel::Result::Failed, QStringLiteral("The table of secure connections is full."), 0};
    }
    m_tunnel.reset();
    return outcome;
}

void SessionTunnels::KillTunnelHelper(int port)
{
    const QString program = QString::fromLatin1(TunnelProgramName);
    for (const CMapOptions::TunnelRecord& record : m_options.Tunnels()) {
        if (record.localPort != port)
            continue;
        QString error;
        if (!OwnProcesses::Terminate(record.tunnelPid, program, &error))
            MessageBox::show(error, MessageBox::Ok, MessageBox::Error);
    }
    m_options.RemoveTunnel(port);
}

void SessionTunnels::KillOrphanTunnelHelpers()
{
    const qint64 self = QCoreApplication::applicationPid();
    // The program name is checked along with the process id, as the system may give an ended
    // client's id to another program.
    const QString client = QString::fromLatin1(ClientProgramName);
    for (const CMapOptions::TunnelRecord& record : m_options.Tunnels())
        if (record.clientPid != self && !OwnProcesses::IsRunning(record.clientPid, client))
            KillTunnelHelper(record.localPort);
}
