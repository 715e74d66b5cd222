#pragma once

#include <SessionApplication.h>

#include <QObject>
#include <functional>

class CAppOptions;
class CBxCmdInfo;
class CSessionWindow;
class RecentSitesMenu;
class SessionProfileHolder;
class SessionWindowList;
class TimeClockStatusWindows;
struct StationState;

// What a session's connect road asks of the client, each answered by the
// part that holds it: the session profiles, the station's host and window
// id, the session windows, the recent sites, the time clock's status, the
// secure tunnels and the primary window's host commands. It also keeps the
// wait cursor a host asks for until the document ends the wait.
class SessionRequests : public QObject, public SessionApplication
{
    Q_OBJECT

public:
    struct Parts
    {
        SessionWindowList& windows;
        StationState& station;
        const CAppOptions& options;
        const CBxCmdInfo& commandLine;
        RecentSitesMenu& recentSites;
        SessionProfileHolder& profiles;
        TimeClockStatusWindows& timeClockStatus;
        // The primary session window (none: null).
        std::function<CSessionWindow*()> primaryWindow;
        // None where the tunnels cannot be recorded.
        std::function<SecureTunnelService*()> tunnels;
        // Starts a fresh client and ends this one.
        std::function<void()> restart;
    };

    explicit SessionRequests(Parts parts);
    ~SessionRequests() override;

    CCommOptsDlg* GetSessionProfile(const QByteArray& name) override;
    bool GetUseLoginDialog() const override;
    QByteArray GetHostAddress() const override;
    void SetHostAddress(const QByteArray& address) override;
    bool isTimeClockRun() const override;
    void SetWindowId(const QByteArray& id) override;
    bool windowIdFromCommandLine() const override;
    bool isSecondaryWindow(const CSessionLink& session) const override;
    CSessionLink* ActivateFirstWindow(CSessionLink& session) override;
    void ActivateWindowsOf(CSessionLink& session) override;
    bool CloseWindowOf(CSessionLink& session) override;
    void RestartClient() override;
    void RemoveRecentSite(const QByteArray& name) override;
    void CloseTemporaryView(CSessionLink& session) override;
    void ShowWaitCursor(CHalvaneDoc& doc) override;
    void ShowPcBackupDialog(CHalvaneDoc& doc) override;
    void ShowTimeClockStatus(CHalvaneDoc& doc, const QByteArray& caption, const QByteArray& text) override;
    void CloseTimeClockStatus(CHalvaneDoc& doc) override;
    SecureTunnelService* secureTunnels() override;
    void CloseMapServerConnection() override;
    void SetWorkstationVariable(CHalvaneDoc& doc, unsigned char code, const QByteArray& text) override;
    bool WatchedWordDocumentOpen(CHalvaneDoc& doc) override;
    void StopWordWatch(CHalvaneDoc& doc) override;

private:
    Parts m_parts;
    bool m_waitCursorShown = false;
};
