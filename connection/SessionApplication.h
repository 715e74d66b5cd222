#pragma once

#include "SecureTunnelService.h"

#include <QByteArray>

class CCommOptsDlg;
class CHalvaneDoc;
class CSessionLink;

// What a session's connect road needs of the application, its window table,
// the main frame and the map settings. The application implements it; the
// defaults are a program with one window, no frame and no map runtime.
// Nothing here may delete a session while it calls: windows that close go
// away later.
class SessionApplication
{
public:
    virtual ~SessionApplication() = default;

    // The profile holder loaded with that session profile; null when the
    // profile does not exist.
    virtual CCommOptsDlg* GetSessionProfile(const QByteArray& name) = 0;
    virtual bool GetUseLoginDialog() const = 0;
    virtual QByteArray GetHostAddress() const = 0;
    virtual void SetHostAddress(const QByteArray& address) = 0;
    virtual bool isTimeClockRun() const { return false; }

    // Window table.
    virtual void SetWindowId(const QByteArray& /*id*/) {}
    virtual bool windowIdFromCommandLine() const { return false; }
    virtual bool isSecondaryWindow(const CSessionLink&) const { return false; }
    // Activates the first window that uses this session's connection; its
    // session (this one when no other).
    virtual CSessionLink* ActivateFirstWindow(CSessionLink& session) { return &session; }
    // Activates every window sharing this session's owner, closing their
    // temporary views.
    virtual void ActivateWindowsOf(CSessionLink&) {}
    // Closes the window when it is a secondary one; true when it did.
    virtual bool CloseWindowOf(CSessionLink&) { return false; }
    virtual void RestartClient() {}
    virtual void RemoveRecentSite(const QByteArray& /*name*/) {}

    // Frame and view.
    virtual void CloseTemporaryView(CSessionLink&) {}
    virtual void ShowWaitCursor(CHalvaneDoc&) {}
    virtual void ShowPcBackupDialog(CHalvaneDoc&) {}
    virtual void ShowTimeClockStatus(CHalvaneDoc&, const QByteArray& /*caption*/, const QByteArray& /*text*/) {}
    virtual void CloseTimeClockStatus(CHalvaneDoc&) {}

    // The secure tunnels of this client; none where it cannot record them.
    virtual SecureTunnelService* secureTunnels() { return nullptr; }
    // The secure tunnel: starts it on a free local port (chosen here) and
    // records it with the session host; ends the one of a port; ends those
    // of clients that no longer run.
    virtual SecureTunnel::Outcome StartSecureTunnel(const SecureTunnel::Request& request)
    {
        if (SecureTunnelService* tunnels = secureTunnels())
            return tunnels->Start(request, GetHostAddress());
        return {SecureTunnel::Result::NotStarted, QStringLiteral("Secure connection module failed to start."), 0};
    }
    virtual void KillTunnelHelper(int port)
    {
        if (SecureTunnelService* tunnels = secureTunnels())
            tunnels->KillTunnelHelper(port);
    }
    virtual void KillOrphanTunnelHelpers()
    {
        if (SecureTunnelService* tunnels = secureTunnels())
            tunnels->KillOrphanTunnelHelpers();
    }

    // Map server.
    virtual void CloseMapServerConnection() {}

    // Host commands: the workstation variables reported to the host.
    virtual void SetWorkstationVariable(CHalvaneDoc&, unsigned char /*code*/, const QByteArray& /*text*/) {}
    // The Word document watch: a watched document is still open; stop the
    // watch.
    virtual bool WatchedWordDocumentOpen(CHalvaneDoc&) { return false; }
    virtual void StopWordWatch(CHalvaneDoc&) {}
};
