/*
 * Starts the client, joins its parts through callbacks and takes them down again. InitInstance
 * runs the start-up steps in a fixed order, because later steps read what earlier ones set: the
 * profile, then the command line and options, then the connection callbacks and the main window.
 * The first session opens later, from a queued call to OnIdle. The command line, the startup
 * profile, the Session Profile dialog and the recent sites lead to OpenDocumentFile, which records
 * a site once it has opened. ExitInstance and the destructor share CloseWindows, which can run
 * twice.
 */
#include "HalvaneApp.h"

#include "MapClient.h"

#include "AboutDlg.h"
#include "AppLog.h"
#include "ClientRestart.h"
#include "AsciiDlg.h"
#include "DeletionPurge.h"
#include "HotKeyShortcuts.h"
#include "KeyboardFirstFilter.h"
#include "FrameIds.h"
#include "LocalHelperServer.h"
#include "MainFrame.h"
#include "ProfileLocation.h"
#include "SessionTunnels.h"
#include "SessionWindow.h"
#include "SplashWnd.h"

#include <CommOptsDlg.h>
#include <HalvaneView.h>
#include <ConnectionContext.h>
#include <DefaultFonts.h>
#include <Folders.h>
#include <IniFile.h>
#include <MapOptions.h>
#include <MessageBox.h>
#include <ProcessRunner.h>
#include <SystemSettings.h>
#include <WidgetSessionDialogs.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTimer>

// Members are built in the order the header declares them, not in the order of this list.
// m_sessionRequests and m_hostRequests are therefore handed m_windows before it is constructed,
// and their constructors must not use it yet. The lambdas read m_window and m_tunnels when called,
// since both are still null here. Dialogs passed in stay the caller's and must outlive this
// object; with none passed, m_ownDialogs holds the real ones.
CHalvaneApp::CHalvaneApp(SessionDialogs* dialogs, QObject* parent)
    : QObject(parent),
      m_ownDialogs(dialogs ? nullptr : std::make_unique<WidgetSessionDialogs>()),
      m_dialogs(dialogs ? dialogs : m_ownDialogs.get()),
      m_sessionRequests({m_windows, m_station, m_settings.options(), m_commandLine, m_recentSites, m_profiles,
                         m_timeClockStatus, [this] { return m_window.get(); },
                         [this]() -> SecureTunnelService* { return m_tunnels.get(); }, [this] { Restart(); }}),
      m_hostRequests({m_signOff, m_station, m_mapSecurity, m_settings.editOptions(), m_deletions, m_mapHistory, m_windows,
                      m_commandLine, [this] { Restart(); }}),
      m_deletions([this] { return m_window ? m_window->frame().Pane(FrameId::TopPanes[0]) : nullptr; }),
      m_programs(std::make_unique<ProcessRunner>()),
      m_localServer(std::make_unique<LocalHelperServer>(*m_programs)),
      m_windows(m_dialogList, [this] { return m_window.get(); },
                [this] {
                    // The profile is looked up when a window is made, not while this constructor
                    // runs, because InitInstance sets it later.
                    return std::make_unique<CSessionWindow>(*this, IniFile::profile(), *m_dialogs,
                                                            CSessionWindow::Kind::Secondary);
                }),
      m_signOff(m_settings.options(), m_windows.table(), *m_programs, SignOffHooks()),
      m_mapSecurity(m_signOff, m_windows.table(), [this] { return m_window.get(); })
{
}

CHalvaneApp::MapClientRelease::~MapClientRelease()
{
    MapClient::release();
}

CHalvaneApp::~CHalvaneApp()
{
    // The windows go first: closing them still reports to the parts
    // declared after them.
    CloseWindows();
    // The connection code must not call back into an application that is gone.
    ConnectionContext& context = theConnectionContext();
    // These callbacks capture this, and the context outlives the application object. Another
    // callback that captures this needs its reset here too; quit captures nothing and can stay
    // set.
    context.sessionHostAddress = nullptr;
    context.setLoginServer = nullptr;
    context.removeRecentSite = nullptr;
    context.startLocalServer = nullptr;
    context.cardReaderRunning = nullptr;
    context.startProgram = nullptr;
}

bool CHalvaneApp::InitInstance(const QStringList& arguments, const QString& startInFolder)
{
    // Checked before the profile is adopted, so a refused folder gets no copy of the ini file.
    if (ProfileLocation::IsNetworkFolder(startInFolder)) {
        MessageBox::show(QStringLiteral("Invalid startin directory.  Please contact system administrator."));
        return false;
    }
    const QString iniPath = AdoptProfile(startInFolder);
    SetUpHostFiles(startInFolder);
    // A failure here does not stop the start: m_tunnels and m_mapOptions stay null, and the client
    // runs without secure sessions.
    OpenTunnelTable(iniPath);
    if (!ReadCommandLine(arguments))
        return false;
    ReadOptions(startInFolder);
    // Needs the parsed command line and the options, whose values it copies into the context, and
    // comes before the window that may open a connection.
    SetUpConnectionContext();
    if (!OpenMainWindow())
        return false;
    m_deletions.RetryWhenIdle();
    return true;
}

QString CHalvaneApp::AdoptProfile(const QString& startInFolder)
{
    const QString iniPath = QDir(startInFolder).filePath(QLatin1String(ProfileLocation::fileName));
    const QString systemCopy = QDir(Folders::systemConfig()).filePath(QLatin1String(ProfileLocation::fileName));
    // A failed refresh is only logged; start-up goes on with whatever is at iniPath.
    if (!ProfileLocation::RefreshFromSystemCopy(iniPath, systemCopy))
        qCWarning(lcApp) << "could not copy" << systemCopy << "to" << iniPath;
    // Must come before the first use of IniFile::profile(), which is on the next line. The stored
    // passwords are upgraded before a session profile is loaded.
    IniFile::setProfile(iniPath);
    CCommOptsDlg(IniFile::profile()).UpgradeStoredPasswords();
    return iniPath;
}

void CHalvaneApp::SetUpHostFiles(const QString& startInFolder)
{
    // Deletions the host asks for reach only the start-in and temporary folders.
    m_deletions.Start(IniFile::profile(), QStringList{startInFolder, QDir::tempPath()});
    // The host moves the current folder only among the session's own folders
    // and those the site lists (site setting "HostFolders", ";" separated).
    m_hostRequests.SetHostFolders(startInFolder);
}

bool CHalvaneApp::ReadCommandLine(const QStringList& arguments)
{
    m_commandLine.Parse(arguments);
    // Kept unparsed as well, because Restart passes the same arguments on.
    m_arguments = arguments;
    m_station.windowId = m_commandLine.windowId;
    if (m_commandLine.HasStartSwitch())
        return true;
    MessageBox::show(QStringLiteral("Invalid startup program.  Please correct shortcut"));
    return false;
}

void CHalvaneApp::ReadOptions(const QString& startInFolder)
{
    IniFile& ini = IniFile::profile();
    m_recentSites.Read(ini);
    m_settings.Read(ini, startInFolder);
    // Has to be set before OpenMainWindow calls ShowSplash.
    CSplashWnd::EnableSplash(m_settings.options().showSplash);
    InitDefaultColorsAndFonts(ini);
}

bool CHalvaneApp::OpenMainWindow()
{
    // m_window is set before Create runs, so the callbacks that hand it out find it already. When
    // Create fails, the object stays until CloseWindows.
    m_window = std::make_unique<CSessionWindow>(*this, IniFile::profile(), *m_dialogs,
                                                CSessionWindow::Kind::Primary);
    if (!m_window->Create())
        return false;
    CHalvaneView& view = m_window->view();
    // The primary view leads: a font change there is copied to the secondary views.
    connect(&view.fonts(), &ViewFonts::fontSettingsChanged, this,
            [this, &view] { m_windows.ApplyToSecondaryViews(view.fonts().FontSettings()); });
    ConnectFrameCommands();
    m_hotKeys = std::make_unique<HotKeyShortcuts>(m_window->document(), m_window->frame());
    m_inputFilter = std::make_unique<KeyboardFirstFilter>([this] { m_signOff.OnUserInput(); },
                                                          [this] { return m_windows.shownMapView(); });
    // Installed on the application object, so the filter sees events for the windows and dialogs
    // alike before they do. Its destruction in CloseWindows also removes it from the application.
    qApp->installEventFilter(m_inputFilter.get());
    m_window->Show();
    m_window->ShowWelcome();
    CSplashWnd::ShowSplash(&m_window->frame());
    // Queued rather than called, so the first session, which may need a dialog, opens from the
    // event loop once start-up has returned.
    QTimer::singleShot(0, this, &CHalvaneApp::OnIdle);
    return true;
}

// The station function, time clock flag and login dialog choice are copied once, so a later change
// of the options does not reach the context. The callbacks read their values at the time of the
// call.
void CHalvaneApp::SetUpConnectionContext()
{
    ConnectionContext& context = theConnectionContext();
    context.stationFunction = m_settings.options().stationFunction;
    context.timeClockRun = m_commandLine.timeClock;
    context.useLoginDialog = m_settings.options().useLoginDialog;
    // The host's ports are site settings, so that a site (or the demo) can
    // move them.
    context.rloginPort = SystemSettings::value("RloginPort", "2003").toInt();
    // Without a site setting the ports are 2003 and 513. A setting that is not a number gives 0.
    context.rloginFallbackPort = SystemSettings::value("RloginFallbackPort", "513").toInt();
    context.sessionHostAddress = [this] { return m_station.hostAddress; };
    context.setLoginServer = [this](const QByteArray& address) { m_station.loginServer = address; };
    context.removeRecentSite = [this](const QByteArray& name) { m_recentSites.Remove(name); };
    context.quit = [](int code) { QCoreApplication::exit(code); };
    context.startLocalServer = [this](int startCount) {
        // The remote status is created only when the server reports a successful start.
        if (m_localServer->Start(m_settings.options().stationFunction, startCount))
            m_timeClockStatus.CreateRemoteStatus();
    };
    // The card reader is the one program the connection code starts.
    context.startProgram = [this](const QString& program, const QStringList& arguments) {
        const ProcessRunner::StartResult started = m_programs->start(QStringList{program} + arguments);
        // A failed start leaves the id of the last reader that did start.
        if (started.started())
            m_cardReaderPid = started.pid;
        return started.started();
    };
    // Until a reader has started the id is 0, and the answer is false without asking m_programs.
    context.cardReaderRunning = [this] { return m_cardReaderPid > 0 && m_programs->isRunning(m_cardReaderPid); };
}

bool CHalvaneApp::NewMapsEnabled() const
{
    // False also when the shared map settings could not be opened, as m_mapOptions is then null.
    return m_mapOptions && m_mapOptions->GetNewMapsEnabled() != 0;
}

void CHalvaneApp::ConnectFrameCommands()
{
    CMainFrame& frame = m_window->frame();
    connect(&frame, &CMainFrame::minimisedChanged, &m_windows, &SessionWindowList::SyncWindowStates);
    // A command the frame does not have comes back null and is skipped.
    if (QAction* command = frame.FindCommand(FrameId::ActivateAutoSignoff))
        connect(&m_signOff, &SignOffController::enabledChanged, command, &QAction::setEnabled);
    m_mapHistory.ShowInFrame();
    if (QAction* about = frame.FindCommand(FrameId::AppAbout))
        connect(about, &QAction::triggered, this, &CHalvaneApp::OnAppAbout);
    if (QAction* ascii = frame.FindCommand(FrameId::AsciiTable))
        connect(ascii, &QAction::triggered, this, &CHalvaneApp::OnAsciiTable);
    QAction* placeholder = frame.FindCommand(FrameId::RecentSite);
    // The File menu is found as the parent of the recent site placeholder. Without either, the
    // rest of the menu stays unconnected.
    auto* fileMenu = placeholder ? qobject_cast<QMenu*>(placeholder->parent()) : nullptr;
    if (!fileMenu)
        return;
    // Filled again each time the menu opens, so sites added or removed since then show up.
    connect(fileMenu, &QMenu::aboutToShow, this, [this, fileMenu, placeholder] {
        m_recentSites.FillMenu(*fileMenu, *placeholder);
    });
    connect(fileMenu, &QMenu::triggered, this, [this, placeholder](QAction* action) {
        // An action without data gives id 0. The placeholder is ruled out before the range test,
        // so choosing it opens no site whatever its id.
        const int id = action->data().toInt();
        if (id == FrameId::FileOpen)
            OnFileOpen();
        else if (id == FrameId::AppExit)
            m_window->frame().close();
        else if (action != placeholder && m_recentSites.IsEntryCommand(id))
            m_recentSites.OnOpenRecentSite(id);
    });
}

void CHalvaneApp::OnFileOpen()
{
    ChooseAndOpenProfile(m_profiles.Renew(m_settings.options().useLoginDialog));
}

void CHalvaneApp::ChooseAndOpenProfile(CCommOptsDlg& profile)
{
    // A cancelled dialog leaves the current session as it is.
    if (m_dialogs->runSessionProfileDialog(profile))
        OpenDocumentFile(profile.profileName);
}

void CHalvaneApp::OnIdle()
{
    if (m_firstIdleDone)
        return;
    // Set before the session opens: a dialog there may run its own event loop, and an idle call
    // from it must not open a second one.
    m_firstIdleDone = true;
    OpenFirstSession();
}

void CHalvaneApp::OpenFirstSession()
{
    // A profile named on the command line wins, then the startup profile, then the user's choice.
    // If the named profile fails to open, no dialog follows.
    if (!m_commandLine.profileName.isEmpty()) {
        OpenDocumentFile(m_commandLine.profileName);
        return;
    }
    CCommOptsDlg& profile = m_profiles.Renew(m_settings.options().useLoginDialog);
    if (profile.LoadStartupProfile())
        OpenDocumentFile(profile.profileName);
    else
        ChooseAndOpenProfile(profile);
}

bool CHalvaneApp::OpenDocumentFile(const QByteArray& profileName)
{
    if (!m_window || !m_window->OpenSession(profileName))
        return false;
    // Reached only after the session opened, so a name that fails does not enter the list.
    m_recentSites.Add(profileName);
    return true;
}

void CHalvaneApp::CloseWindows()
{
    // The filter and the hot keys refer to the windows, so they go first, then the secondary
    // windows, then the primary. While the primary is destroyed m_window already reads null, which
    // callbacks must expect. A second call finds nothing left to do.
    m_inputFilter.reset();
    m_hotKeys.reset();
    m_windows.Clear();
    m_window.reset();
}

int CHalvaneApp::ExitInstance(int exitCode)
{
    CloseWindows();
    // Written after the windows are closed, so that what closing them still changes is saved. The
    // purge then runs without a pane, because m_window is null.
    m_recentSites.Write(IniFile::profile());
    m_deletions.PurgeAtExit();
    m_profiles.Reset();
    return exitCode;
}


void CHalvaneApp::OnAppAbout()
{
    CAboutDlg about(m_trafficLogging, [this](bool on) { SetTrafficLogging(on); },
                    m_window ? &m_window->frame() : nullptr);
    about.exec();
}

void CHalvaneApp::OnAsciiTable()
{
    m_asciiTable = new CAsciiDlg(m_window ? &m_window->frame() : nullptr);
    // The table deletes itself on closing, and the QPointer m_asciiTable then turns null by
    // itself.
    m_asciiTable->setAttribute(Qt::WA_DeleteOnClose);
    m_asciiTable->show();
}

void CHalvaneApp::SetTrafficLogging(bool on)
{
    m_trafficLogging = on;
    // Switching the log off is silent.
    if (on)
        MessageBox::show(TrafficLogNotice(QDir::currentPath(), QCoreApplication::applicationPid()));
}

void CHalvaneApp::Restart()
{
    // The tunnels are null when their table could not be opened, and the window is null before
    // start-up reaches it.
    RestartClient(m_arguments, m_tunnels.get(), m_window.get());
}
