#pragma once

#include "AppLog.h"
#include "AppOptions.h"
#include "BxCmdInfo.h"
#include "CRTCStatusDlg.h"
#include <MapHistory.h>
#include "SessionWindowTable.h"
#include "SignOffController.h"
#include "SoundEvents.h"

#include <FrameCommands.h>

#include <HostApplication.h>
#include <HostSessionWindows.h>
#include <MapRuntime.h>
#include <MapSecurityApplication.h>
#include <RecentSiteList.h>
#include <SessionApplication.h>
#include <TvDialog.h>

#include <QByteArrayList>
#include <QObject>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

class CCommOptsDlg;
class CMainFrame;
class HotKeyShortcuts;
class KeyboardFirstFilter;
class SessionTableWindow;
struct ViewFontSettings;
class ShownMapView;
class FileDeletions;
class CMapOptions;
class SessionTunnels;
class LocalHelperServer;
class ProcessRunner;

class CSessionWindow;
class SessionDialogs;
class WordAutomation;

// The terminal client's application object: it adopts halvane.ini from the
// start-in folder, checks how it was started, reads the options, makes the
// session window and, at the first idle moment, opens the first session.
class CHalvaneApp : public QObject,
                    public SessionApplication,
                    public HostApplication,
                    public HostSessionWindows,
                    public IMapApplication,
                    public IMapSecurityApplication,
                    public TvDialogRegistry
{
    Q_OBJECT

public:
    static constexpr int FirstRecentSiteCommand = FrameCommand::RecentSite;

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
    // Automatic sign-off and the host's input watch.
    SignOffController& signOff() { return m_signOff; }
    // The LOCK button: the sign-off at once, when automatic sign-off is on.
    void SignOffNow();
    bool IsSessionLocked() const override;

    // Help > About: the About box, modal.
    void OnAppAbout();
    // Ctrl+Shift+A: the modeless ASCII table over the main frame.
    void OnAsciiTable();
    QDialog* asciiTable() const { return m_asciiTable; }
    // The map traffic log of this run; switching it on tells the user where
    // it is written.
    void SetTrafficLogging(bool on);
    bool IsDebugLogEnabled() const { return m_trafficLogging; }

    // The timed deletions' purge, as its timer runs it: " Purging files..."
    // in the first status pane meanwhile.
    void OnPurgeTimer();
    static constexpr int PurgeIntervalMs = 600000;
    const QTimer& purgeTimer() const { return m_purgeTimer; }

    MapHistory& mapHistory() { return m_mapHistory; }
    // "New Maps Enabled" of the shared map settings.
    bool NewMapsEnabled() const;
    // The host the session connected to, as the connection recorded it:
    // the map server when "Use login server" is set.
    const QByteArray& loginServer() const { return m_loginServer; }
    // The "Map History" command: the list of the maps shown, one dialog at
    // a time.
    void OnMapHistory();
    // The "Set Map Security" item: the shown map enters or leaves security
    // set-up mode.
    void OnSetMapSecurity();
    // The open maps list, if any.
    QDialog* mapList() const { return m_mapListDlg; }

    const CAppOptions& options() const { return m_options; }
    // What the Options sheet changes (HalvaneAppOptions.cpp).
    CAppOptions& editOptions() { return m_options; }
    // A new multimedia search path, folders relative to the start-in
    // folder.
    void SetMediaSearchPath(const QByteArray& path);
    const CSoundEvents& soundEvents() const { return m_sounds; }
    // Takes the events and writes them; false when a write failed.
    bool SetSoundEvents(const CSoundEvents& events, IniFile& ini);
    // A sound of that type and name, played to its end.
    bool PlaySoundFile(int type, const QByteArray& name) const;
    CMapOptions* mapOptions() const { return m_mapOptions.get(); }
    const CBxCmdInfo& commandLine() const { return m_commandLine; }
    CSessionWindow* mainWindow() const { return m_window.get(); }
    // What the map objects and map security ask of the application.
    bool IsSettingSecurity() const override { return m_settingSecurity; }
    bool HasSecurityGroups() const override { return !m_securityGroups.isEmpty(); }
    QByteArrayList CurrentSecurityGroups() const override { return m_securityGroups; }
    void SetMapSecurityTarget(int permission) override { m_mapSecurityTarget = permission; }
    int GetMapSecurityTarget() const { return m_mapSecurityTarget; }
    void SetSettingSecurity(bool on) override { m_settingSecurity = on; }
    void UpdateMapSecurityMenu(bool show) override;
    bool IsMapSecurityAllowed() const override { return m_mapSecurityAllowed; }
    bool HasSeveralSessionWindows() const override { return m_table.count() >= 2; }
    // Host command 0xA8: setting map security is allowed or not.
    void SetMapSecurityAllowed(bool allowed) { m_mapSecurityAllowed = allowed; }

    // The session window table. The host opens up to 19 windows besides
    // the primary one; windows of one owner share its connection.
    static constexpr int MapLockObject = 1997;
    static constexpr int MapLockEvent = 146;
    static constexpr int MapUnlockEvent = 147;
    // The new window's frame; null when refused (the user was told).
    CMainFrame* OpenSecondaryWindow(qintptr key, int rows, int cols, const QByteArray& title, qintptr ownerKey,
                                    int viewType, const QByteArray& mapName, bool borderless, int mapArg1,
                                    int mapArg2, bool child);
    // The entry index, or -1 for an unknown key.
    int ActivateSessionWindow(qintptr key) override;
    // 1 when closed; the primary window and unknown keys are refused (0).
    int CloseSessionWindow(qintptr key) override;
    void LockSessionWindows();
    void UnlockSessionWindows();
    // The session's dialogs (every CTvDialog), hidden while the session is
    // locked and ended by a sign-off that drops or reopens the session.
    void RegisterModelessDialog(QDialog* dialog, bool add) override;
    // The session windows follow the primary frame: minimised with it, and
    // restored when it comes back.
    void SyncWindowStates(bool minimised);
    int GetWindowCount();
    CSessionWindow* GetSessionWindow(qintptr key);
    // Every secondary window's view shows the primary view's fonts.
    void ApplyToSecondaryViews(const ViewFontSettings& setting);
    // The map view the primary frame shows (none: null).
    void SetShownMapView(ShownMapView* view) { m_shownMapView = view; }

    // SessionApplication
    bool isSecondaryWindow(const CSessionLink& session) const override;
    CSessionLink* ActivateFirstWindow(CSessionLink& session) override;
    void ActivateWindowsOf(CSessionLink& session) override;
    bool CloseWindowOf(CSessionLink& session) override;
    CCommOptsDlg* GetSessionProfile(const QByteArray& name) override;
    bool GetUseLoginDialog() const override { return m_options.useLoginDialog; }
    QByteArray GetHostAddress() const override { return m_hostAddress; }
    void SetHostAddress(const QByteArray& address) override { m_hostAddress = address; }
    bool isTimeClockRun() const override { return m_commandLine.timeClock; }
    void SetWindowId(const QByteArray& id) override { m_windowId = id; }
    bool windowIdFromCommandLine() const override { return m_commandLine.hasWindowId; }
    void RemoveRecentSite(const QByteArray& name) override;
    void RestartClient() override { restartClient(); }
    void CloseTemporaryView(CSessionLink& session) override;
    void CloseMapServerConnection() override;
    void ShowWaitCursor(CHalvaneDoc& doc) override;
    void ShowPcBackupDialog(CHalvaneDoc& doc) override;
    void ShowTimeClockStatus(CHalvaneDoc& doc, const QByteArray& caption, const QByteArray& text) override;
    void CloseTimeClockStatus(CHalvaneDoc& doc) override;
    // Command 32902 on a remote time clock: shows or hides "Remote TimeClock
    // Status" (made first when there is none).
    void OnTimeClockStatus();
    // The remote time clock's status window, made once when the connection
    // reaches the local server.
    void CreateTimeClockStatusDlg();
    // The time-clock connect status window while it shows.
    QDialog* timeClockStatusWindow() const { return m_timeClockStatus; }
    void SetWorkstationVariable(CHalvaneDoc& doc, unsigned char code, const QByteArray& text) override;
    SecureTunnelService* secureTunnels() override;
    bool WatchedWordDocumentOpen(CHalvaneDoc& doc) override;
    void StopWordWatch(CHalvaneDoc& doc) override;

    // HostSessionWindows
    qintptr OwnerKeyOf(const CHalvaneDoc& doc) override;
    qintptr WindowKeyOf(const CHalvaneDoc& doc) override;
    bool OpenSecondaryWindow(const OpenRequest& request) override;
    bool ActivateWindowsOf(CHalvaneDoc& doc) override;
    void ReconnectWindow(qintptr key, const QByteArray& address, int port) override;
    const CHalvaneDoc* PrimaryDocument() const override;
    QByteArrayList PrimaryHeldEvents() const override;
    void MovePrimaryFrame(int x, int y, int px, int py) override;

    // HostApplication
    void resumeHostTimer() override;
    bool hostTimerFired() const override;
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
    bool isSignOffSuspended() const override { return m_table.IsLocked(); }
    QStringList hostFolders() const override { return m_hostFolders; }
    void lockSessionWindows() override;
    void createTransferMemFile() override;

private:
    void RefreshPrimaryWindow();
    int FindWindowOfSession(const CSessionLink& session) const;
    int FindWindowOfDocument(const CHalvaneDoc& doc) const;
    WordAutomation* WordAutomationOf(const CHalvaneDoc& doc) const;
    void SendPrimaryMapEvent(int event);
    void OnWindowClosed(TableWindow& window);
    SignOffController::Hooks SignOffHooks();
    // After a sign-off that logs on anew or disconnects: the session's
    // dialogs end and the first window comes up; true when the session
    // opens again for the other user.
    bool EndSessionAfterSignOff(bool otherUser);
    void UpdateMapHistoryItem();

    // Start-up steps, in order: halvane.ini from the start-in folder
    // (refreshed from the system copy; its path), the host's deletions and
    // folders, the command line (false: no start switch), the options, the
    // main window.
    QString AdoptProfile(const QString& startInFolder);
    void SetUpHostFiles(const QString& startInFolder);
    bool ReadCommandLine(const QStringList& arguments);
    void ReadOptions(const QString& startInFolder);
    bool OpenMainWindow();
    void SetUpConnectionContext();
    // The shared map settings that hold the tunnel records.
    void OpenTunnelTable(const QString& iniPath);
    void ConnectFrameCommands();
    void NewProfileHolder();
    void ChooseAndOpenProfile();
    void OpenFirstSession();

    // Declared first, so gone last: the map runtime holds this object's map
    // history and logging switch and serves the session windows' maps.
    struct MapClientRelease
    {
        ~MapClientRelease();
    } m_mapClientRelease;
    std::unique_ptr<SessionDialogs> m_ownDialogs;
    SessionDialogs* m_dialogs;
    CBxCmdInfo m_commandLine;
    CAppOptions m_options;
    QString m_startInFolder;
    CRecentSiteList m_recentSites{0, "Recent Site List", "Site%d", 8, 30};
    std::unique_ptr<CCommOptsDlg> m_profile;
    std::unique_ptr<CSessionWindow> m_window;
    QByteArray m_hostAddress;
    QByteArray m_loginServer;
    QByteArray m_windowId;
    QByteArrayList m_securityGroups;
    bool m_mapSecurityAllowed = false;
    int m_mapSecurityTarget = 0;
    bool m_settingSecurity = false;
    std::unique_ptr<FileDeletions> m_deletions;
    QStringList m_hostFolders;
    QTimer m_purgeTimer;
    bool m_trafficLogging = false;
    QPointer<QDialog> m_asciiTable;
    QPointer<QDialog> m_mapListDlg;
    MapHistory m_mapHistory;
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
    QPointer<CRTCStatusDlg> m_rtcStatus;

    SessionWindowTable m_table;
    std::unique_ptr<SessionTableWindow> m_primaryEntry;
    std::vector<std::unique_ptr<SessionTableWindow>> m_secondaryWindows;
    QList<QPointer<QDialog>> m_modelessDialogs;
    QList<QPointer<QDialog>> m_dialogsHiddenByLock;
    ShownMapView* m_shownMapView = nullptr;

    SignOffController m_signOff;
    std::unique_ptr<KeyboardFirstFilter> m_inputFilter;
    std::unique_ptr<HotKeyShortcuts> m_hotKeys;
};
