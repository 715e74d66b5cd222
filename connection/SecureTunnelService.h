#pragma once

#include "SecureTunnel.h"

#include <QByteArray>

// The secure tunnels of a client: each start picks a free local port,
// starts the tunnel program and records it, so that this and later clients
// can end the tunnel again.
class SecureTunnelService
{
public:
    virtual ~SecureTunnelService() = default;

    // request.localPort is chosen here; mapServer is recorded with it.
    virtual SecureTunnel::Outcome Start(SecureTunnel::Request request, const QByteArray& mapServer) = 0;
    // Ends the tunnel program of that port's records and clears them.
    virtual void KillTunnelHelper(int port) = 0;
    // Ends the tunnels whose client no longer runs.
    virtual void KillOrphanTunnelHelpers() = 0;
};
