#pragma once

#include "AppLog.h"
#include "AppOptions.h"
#include "BxCmdInfo.h"
#include "SoundEvents.h"

#include <HostApplication.h>
#include <RecentSiteList.h>
#include <SessionApplication.h>

#include <QByteArrayList>
#include <QObject>
#include <QDialog>
#include <QPointer>
#include <memory>

class CCommOptsDlg;
class CMapOptions;
class SessionTunnels;
class LocalHelperServer;
class ProcessRunner;

class CSessionWindow;
class SessionDialogs;

// The terminal client's application object: it adopts halvane.ini from the
// start-in folder, checks how it was started, reads the options, makes the
// session window and, at the first idle moment, opens the first session.
class CHalvaneApp : public QObject, public SessionApplication, public HostApplication
{
    Q_OBJECT

public:
    static constexpr int FirstRecentSiteCommand = 57616;

    // dialogs: the connect road's dialogs (none: the real windows).
    explicit CHalvaneApp(SessionDialogs* dialogs = nullptr, QObject* parent = nullptr);
    ~CHalvaneApp() override;

    // Start-up in startInFolder with the arguments after the program name;
    // false ends the process (the user was told why).
    bool InitInstance(const QStringList& arguments, const QString& startInFolder);
    // The first idle call opens the first session.
    void OnIdle();
    // Saves what is kept across runs; the exit code.
    int ExitInstance(int exitCode);

    bool OpenDocumentFile(const QByteArray& profileName);
    // File > Open: the Session Profile dialog, then the chosen profile.
    void OnFileOpen();
    // A recent-site command (57616 and up): opens that entry, and forgets it
    // when it does not open.
    void OnOpenRecentSite(int id);

    // Sound events 0 to 5; true when played (an event without sound counts
    // as played).
    bool PlaySoundEvent(int event, bool wait) const;
    // Plays a media file found on the multimedia search path.
    void PlayMediaFile(const QByteArray& name) const;
    const QStringList& mediaSearchFolders() const { return m_mediaFolders; }
    // The LOCK button: the sign-off at once, when automatic sign-off is on.
    void SignOffNow();

    const CAppOptions& options() const { return m_options; }
    const CBxCmdInfo& commandLine() const { return m_commandLine; }
    CSessionWindow* mainWindow() const { return m_window.get(); }
    const CRecentSiteList& recentSites() const { return m_recentSites; }
    const QByteArrayList& GetSecurityGroups() const { return m_securityGroups; }

    // SessionApplication
    CCommOptsDlg* GetSessionProfile(const QByteArray& name) override;
    bool GetUseLoginDialog() const override { return m_options.useLoginDialog; }
    QByteArray GetHostAddress() const override { return m_hostAddress; }
    void SetHostAddress(const QByteArray& address) override { m_hostAddress = address; }
    bool isTimeClockRun() const override { return m_commandLine.timeClock; }
    void SetWindowId(const QByteArray& id) override { m_windowId = id; }
    bool windowIdFromCommandLine() const override { return m_commandLine.hasWindowId; }
    void RemoveRecentSite(const QByteArray& name) override;
    void RestartClient() override { restartClient(); }
    void ShowWaitCursor(CHalvaneDoc& doc) override;
    void ShowPcBackupDialog(CHalvaneDoc&) override { NotYetSupported("PC backup window"); }
    void ShowTimeClockStatus(CHalvaneDoc& doc, const QByteArray& caption, const QByteArray& text) override;
    void CloseTimeClockStatus(CHalvaneDoc& doc) override;
    // The time-clock connect status window while it shows.
    QDialog* timeClockStatusWindow() const { return m_timeClockStatus; }
    void SetWorkstationVariable(CHalvaneDoc& doc, unsigned char code, const QByteArray& text) override;
    SecureTunnel::Outcome StartSecureTunnel(const SecureTunnel::Request& request) override;
    void KillTunnelHelper(int port) override;
    void KillOrphanTunnelHelpers() override;

    // HostApplication
    void resumeHostTimer() override;
    bool hostTimerFired() const override { return false; }
    void setWindowId(const QByteArray& id) override { m_windowId = id; }
    QByteArray windowId() const override { return m_windowId; }
    QByteArray hostAddress() const override { return m_hostAddress; }
    void setSecurityGroups(const QByteArray& list) override;
    void setHelpServer(const QByteArray& server, bool write) override;
    void createDirectoryPath(const QByteArray& path) override;
    void addTimedDeletion(const QByteArray& file) override;
    void deleteFileNow(const QByteArray& file) override;
    void setMapHistoryDepth(int depth) override;
    void addMapHistory(const QByteArray& entry) override;
    void restartClient() override;
    void exitProgram(int code) override;
    bool isSignOffSuspended() const override { return false; }
    void lockSessionWindows() override;
    void createTransferMemFile() override;

private:
    void SetUpConnectionContext();
    // The shared map settings that hold the tunnel records.
    void OpenTunnelTable(const QString& iniPath);
    void ConnectFrameCommands();
    void NewProfileHolder();
    void ChooseAndOpenProfile();
    void OpenFirstSession();

    std::unique_ptr<SessionDialogs> m_ownDialogs;
    SessionDialogs* m_dialogs;
    CBxCmdInfo m_commandLine;
    CAppOptions m_options;
    CRecentSiteList m_recentSites{0, "Recent Site List", "Site%d", 8, 30};
    std::unique_ptr<CCommOptsDlg> m_profile;
    std::unique_ptr<CSessionWindow> m_window;
    QByteArray m_hostAddress;
    QByteArray m_windowId;
    QByteArrayList m_securityGroups;
    QByteArrayList m_timedDeletions;
    CSoundEvents m_sounds;
    QStringList m_mediaFolders;
    QStringList m_arguments;
    bool m_firstIdleDone = false;
    bool m_waitCursorShown = false;
    std::unique_ptr<ProcessRunner> m_programs;
    std::unique_ptr<LocalHelperServer> m_localServer;
    qint64 m_cardReaderPid = 0;
    std::unique_ptr<CMapOptions> m_mapOptions;
    std::unique_ptr<SessionTunnels> m_tunnels;
    QPointer<QDialog> m_timeClockStatus;
};
