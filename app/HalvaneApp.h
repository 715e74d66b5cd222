#pragma once

#include "AppLog.h"
#include "BxCmdInfo.h"
#include "ClientSettings.h"
#include "DeletionPurge.h"
#include "HostRequests.h"
#include "MapHistoryMenu.h"
#include "MapSecurityState.h"
#include "RecentSitesMenu.h"
#include "SessionDialogList.h"
#include "SessionProfileHolder.h"
#include "SessionRequests.h"
#include "SessionWindowList.h"
#include "SignOffController.h"
#include "StationState.h"
#include "TimeClockStatusWindows.h"

#include <QObject>
#include <QDialog>
#include <QPointer>
#include <memory>

class CCommOptsDlg;
class HotKeyShortcuts;
class KeyboardFirstFilter;
class CMapOptions;
class SessionTunnels;
class LocalHelperServer;
class ProcessRunner;
class CSessionWindow;
class SessionDialogs;

// The terminal client's application object: it adopts halvane.ini from the
// start-in folder, checks how it was started, reads the options, makes the
// session window and, at the first idle moment, opens the first session.
// What the sessions, the host and the maps ask of the client is answered by
// its parts.
class CHalvaneApp : public QObject
{
    Q_OBJECT

public:
    static constexpr int FirstRecentSiteCommand = RecentSitesMenu::FirstCommand;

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
    // The File menu's recent sites (commands 57616 and up).
    RecentSitesMenu& recentSites() { return m_recentSites; }

    // The options, the sound events and the multimedia search folders.
    const ClientSettings& settings() const { return m_settings; }
    ClientSettings& settings() { return m_settings; }
    // Automatic sign-off and the host's input watch.
    SignOffController& signOff() { return m_signOff; }

    // Help > About: the About box, modal.
    void OnAppAbout();
    // Ctrl+Shift+A: the modeless ASCII table over the main frame.
    void OnAsciiTable();
    QDialog* asciiTable() const { return m_asciiTable; }
    // The map traffic log of this run; switching it on tells the user where
    // it is written.
    void SetTrafficLogging(bool on);
    bool IsDebugLogEnabled() const { return m_trafficLogging; }

    // The host's file deletions and their purge.
    DeletionPurge& deletionPurge() { return m_deletions; }
    MapHistoryMenu& mapHistory() { return m_mapHistory; }
    // "New Maps Enabled" of the shared map settings.
    bool NewMapsEnabled() const;
    // The session host, the login server and the window id.
    const StationState& station() const { return m_station; }

    CMapOptions* mapOptions() const { return m_mapOptions.get(); }
    const CBxCmdInfo& commandLine() const { return m_commandLine; }
    CSessionWindow* mainWindow() const { return m_window.get(); }
    TimeClockStatusWindows& timeClockStatus() { return m_timeClockStatus; }
    // What the map objects and map security ask of the application.
    MapSecurityState& mapSecurity() { return m_mapSecurity; }
    // The session windows: the primary one and those the host opens.
    SessionWindowList& windows() { return m_windows; }
    // What the sessions' connect road and the host commands ask.
    SessionRequests& sessionRequests() { return m_sessionRequests; }
    HostRequests& hostRequests() { return m_hostRequests; }

private:
    // The session windows and what watches their input go (at exit).
    void CloseWindows();
    SignOffController::Hooks SignOffHooks();
    // After a sign-off that logs on anew or disconnects: the session's
    // dialogs end and the first window comes up; true when the session
    // opens again for the other user.
    bool EndSessionAfterSignOff(bool otherUser);
    void Restart();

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
    // The Session Profile dialog over profile, then the chosen profile.
    void ChooseAndOpenProfile(CCommOptsDlg& profile);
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
    ClientSettings m_settings;
    StationState m_station;
    RecentSitesMenu m_recentSites{[this](const QByteArray& name) { return OpenDocumentFile(name); }};
    SessionProfileHolder m_profiles;
    // Declared before the windows, so gone after them: the sessions ask
    // them until they go.
    SessionRequests m_sessionRequests;
    HostRequests m_hostRequests;
    std::unique_ptr<CSessionWindow> m_window;
    DeletionPurge m_deletions;
    bool m_trafficLogging = false;
    QPointer<QDialog> m_asciiTable;
    MapHistoryMenu m_mapHistory{m_settings.editOptions(), [this] { return m_window.get(); }, [this] { return m_station.windowId; }};
    QStringList m_arguments;
    bool m_firstIdleDone = false;
    std::unique_ptr<ProcessRunner> m_programs;
    std::unique_ptr<LocalHelperServer> m_localServer;
    qint64 m_cardReaderPid = 0;
    std::unique_ptr<CMapOptions> m_mapOptions;
    std::unique_ptr<SessionTunnels> m_tunnels;
    TimeClockStatusWindows m_timeClockStatus{m_settings.options(), m_commandLine, *m_programs, [this] { return m_window.get(); },
                                             [this](const QByteArray& name) { OpenDocumentFile(name); }};

    SessionWindowList m_windows;
    // Declared after the windows, so gone before them: the dialogs they
    // hold leave no trace here as they go.
    SessionDialogList m_dialogList;

    SignOffController m_signOff;
    MapSecurityState m_mapSecurity;
    std::unique_ptr<KeyboardFirstFilter> m_inputFilter;
    std::unique_ptr<HotKeyShortcuts> m_hotKeys;
};
