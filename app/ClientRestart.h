#pragma once

#include <QStringList>

class CSessionWindow;
class SecureTunnelService;

// Starts a fresh client: the launcher in the client's own folder, or where
// none is installed the client itself with arguments, as it was started.
// Once it runs, the tunnel helpers of this client (and of clients that no
// longer run) end and the primary frame closes.
void RestartClient(const QStringList& arguments, SecureTunnelService* tunnels, CSessionWindow* primary);
