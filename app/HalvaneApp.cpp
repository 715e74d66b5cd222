#include "HalvaneApp.h"

#include "MapClient.h"

#include "AboutDlg.h"
#include "AppLog.h"
#include "AsciiDlg.h"
#include "FileDeletions.h"
#include "HotKeyShortcuts.h"
#include "KeyboardFirstFilter.h"
#include "FrameIds.h"
#include "LocalHelperServer.h"
#include "MainFrame.h"
#include "ProfileLocation.h"
#include "SessionTableWindow.h"
#include "SessionTunnels.h"
#include "SessionWindow.h"
#include "TemporaryViews.h"
#include "SplashWnd.h"

#include <CommOptsDlg.h>
#include <HalvaneView.h>
#include <LvEditView.h>
#include <ConnectionContext.h>
#include <DefaultFonts.h>
#include <Folders.h>
#include <HostCommandDispatcher.h>
#include <HostWindows.h>
#include <IniFile.h>
#include <MapHistoryDlg.h>
#include <MapOptions.h>
#include <MessageBox.h>
#include <ProcessRunner.h>
#include <Sound.h>
#include <SystemSettings.h>
#include <TransferMemFile.h>
#include <WidgetSessionDialogs.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTimer>

CHalvaneApp::CHalvaneApp(SessionDialogs* dialogs, QObject* parent)
    : QObject(parent),
      m_ownDialogs(dialogs ? nullptr : std::make_unique<WidgetSessionDialogs>()),
      m_dialogs(dialogs ? dialogs : m_ownDialogs.get()),
      m_programs(std::make_unique<ProcessRunner>()),
      m_localServer(std::make_unique<LocalHelperServer>(*m_programs)),
      m_signOff(m_options, m_table, *m_programs, SignOffHooks())
{
    m_purgeTimer.setSingleShot(true);
    m_purgeTimer.setInterval(PurgeIntervalMs);
    connect(&m_purgeTimer, &QTimer::timeout, this, &CHalvaneApp::OnPurgeTimer);
    SetMapApplication(this);
    SetMapSecurityApplication(this);
    CTvDialog::setRegistry(this);
}

CHalvaneApp::MapClientRelease::~MapClientRelease()
{
    MapClient::release();
}

CHalvaneApp::~CHalvaneApp()
{
    if (GetMapApplication() == this)
        SetMapApplication(nullptr);
    if (GetMapSecurityApplication() == this)
        SetMapSecurityApplication(nullptr);
    // The session's dialogs outlive this object by a moment (the frames go
    // after it): they must not tell it they are gone.
    CTvDialog::setRegistry(nullptr);
    if (m_waitCursorShown)
        QApplication::restoreOverrideCursor();
    // The connection code must not call back into an application that is gone.
    ConnectionContext& context = theConnectionContext();
    context.sessionHostAddress = nullptr;
    context.setLoginServer = nullptr;
    context.removeRecentSite = nullptr;
    context.startLocalServer = nullptr;
    context.cardReaderRunning = nullptr;
    context.startProgram = nullptr;
    delete m_timeClockStatus;
    delete m_rtcStatus;
}

bool CHalvaneApp::InitInstance(const QStringList& arguments, const QString& startInFolder)
{
    if (ProfileLocation::IsNetworkFolder(startInFolder)) {
        MessageBox::show(QStringLiteral("Invalid startin directory.  Please contact system administrator."));
        return false;
    }
    const QString iniPath = AdoptProfile(startInFolder);
    SetUpHostFiles(startInFolder);
    OpenTunnelTable(iniPath);
    if (!ReadCommandLine(arguments))
        return false;
    ReadOptions(startInFolder);
    SetUpConnectionContext();
    if (!OpenMainWindow())
        return false;
    // The failed deletions are retried whenever the loop falls idle (at
    // most every 30 minutes).
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (m_deletions)
                m_deletions->PurgeFiles(false, false);
        });
    return true;
}

QString CHalvaneApp::AdoptProfile(const QString& startInFolder)
{
    const QString iniPath = QDir(startInFolder).filePath(QLatin1String(ProfileLocation::fileName));
    const QString systemCopy = QDir(Folders::systemConfig()).filePath(QLatin1String(ProfileLocation::fileName));
    if (!ProfileLocation::RefreshFromSystemCopy(iniPath, systemCopy))
        qCWarning(lcApp) << "could not copy" << systemCopy << "to" << iniPath;
    IniFile::setProfile(iniPath);
    CCommOptsDlg(IniFile::profile()).UpgradeStoredPasswords();
    return iniPath;
}

void CHalvaneApp::SetUpHostFiles(const QString& startInFolder)
{
    // Deletions the host asks for reach only the start-in and temporary folders.
    m_deletions = std::make_unique<FileDeletions>(IniFile::profile(), QStringList{startInFolder, QDir::tempPath()});
    m_deletions->PurgeFiles(true, true);
    // The host moves the current folder only among the session's own folders
    // and those the site lists (site setting "HostFolders", ";" separated).
    m_hostFolders = QStringList{startInFolder, QDir::tempPath(), QDir::homePath()}
        + QString::fromLocal8Bit(SystemSettings::value("HostFolders", {})).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    m_purgeTimer.start();
}

bool CHalvaneApp::ReadCommandLine(const QStringList& arguments)
{
    m_commandLine.Parse(arguments);
    m_arguments = arguments;
    m_windowId = m_commandLine.windowId;
    if (m_commandLine.HasStartSwitch())
        return true;
    MessageBox::show(QStringLiteral("Invalid startup program.  Please correct shortcut"));
    return false;
}

void CHalvaneApp::ReadOptions(const QString& startInFolder)
{
    IniFile& ini = IniFile::profile();
    m_recentSites.ReadList(ini);
    m_options.Read(ini);
    CSplashWnd::EnableSplash(m_options.showSplash);
    m_sounds.LoadSaveSounds(ini, true);
    m_startInFolder = startInFolder;
    m_mediaFolders = MediaSearchFolders(m_options.searchPath, startInFolder);
    InitDefaultColorsAndFonts(ini);
}

bool CHalvaneApp::OpenMainWindow()
{
    m_window = std::make_unique<CSessionWindow>(*this, IniFile::profile(), *m_dialogs,
                                                CSessionWindow::Kind::Primary);
    if (!m_window->Create())
        return false;
    CHalvaneView& view = m_window->view();
    connect(&view.fonts(), &ViewFonts::fontSettingsChanged, this,
            [this, &view] { ApplyToSecondaryViews(view.fonts().FontSettings()); });
    ConnectFrameCommands();
    m_hotKeys = std::make_unique<HotKeyShortcuts>(m_window->document(), m_window->frame());
    m_inputFilter = std::make_unique<KeyboardFirstFilter>([this] { m_signOff.OnUserInput(); },
                                                          [this] { return m_shownMapView; });
    qApp->installEventFilter(m_inputFilter.get());
    m_window->Show();
    m_window->ShowWelcome();
    CSplashWnd::ShowSplash(&m_window->frame());
    QTimer::singleShot(0, this, &CHalvaneApp::OnIdle);
    return true;
}

void CHalvaneApp::SetUpConnectionContext()
{
    ConnectionContext& context = theConnectionContext();
    context.stationFunction = m_options.stationFunction;
    context.timeClockRun = m_commandLine.timeClock;
    context.useLoginDialog = m_options.useLoginDialog;
    // The host's ports are site settings, so that a site (or the demo) can
    // move them.
    context.rloginPort = SystemSettings::value("RloginPort", "2003").toInt();
    context.rloginFallbackPort = SystemSettings::value("RloginFallbackPort", "513").toInt();
    context.sessionHostAddress = [this] { return m_hostAddress; };
    context.setLoginServer = [this](const QByteArray& address) { m_loginServer = address; };
    context.removeRecentSite = [this](const QByteArray& name) { RemoveRecentSite(name); };
    context.quit = [](int code) { QCoreApplication::exit(code); };
    context.startLocalServer = [this](int startCount) {
        if (m_localServer->Start(m_options.stationFunction, startCount))
            CreateTimeClockStatusDlg();
    };
    // The card reader is the one program the connection code starts.
    context.startProgram = [this](const QString& program, const QStringList& arguments) {
        const ProcessRunner::StartResult started = m_programs->start(QStringList{program} + arguments);
        if (started.started())
            m_cardReaderPid = started.pid;
        return started.started();
    };
    context.cardReaderRunning = [this] { return m_cardReaderPid > 0 && m_programs->isRunning(m_cardReaderPid); };
}

bool CHalvaneApp::NewMapsEnabled() const
{
    return m_mapOptions && m_mapOptions->GetNewMapsEnabled() != 0;
}

void CHalvaneApp::ConnectFrameCommands()
{
    CMainFrame& frame = m_window->frame();
    connect(&frame, &CMainFrame::minimisedChanged, this, &CHalvaneApp::SyncWindowStates);
    if (QAction* command = frame.FindCommand(FrameId::ActivateAutoSignoff))
        connect(&m_signOff, &SignOffController::enabledChanged, command, &QAction::setEnabled);
    m_mapHistory.SetDepth(m_options.mapHistoryDepth);
    UpdateMapHistoryItem();
    if (QAction* about = frame.FindCommand(FrameId::AppAbout))
        connect(about, &QAction::triggered, this, &CHalvaneApp::OnAppAbout);
    if (QAction* ascii = frame.FindCommand(FrameId::AsciiTable))
        connect(ascii, &QAction::triggered, this, &CHalvaneApp::OnAsciiTable);
    QAction* placeholder = frame.FindCommand(FrameId::RecentSite);
    auto* fileMenu = placeholder ? qobject_cast<QMenu*>(placeholder->parent()) : nullptr;
    if (!fileMenu)
        return;
    connect(fileMenu, &QMenu::aboutToShow, this, [this, fileMenu, placeholder] {
        m_recentSites.UpdateMenu(*fileMenu, *placeholder, FirstRecentSiteCommand);
    });
    connect(fileMenu, &QMenu::triggered, this, [this, placeholder](QAction* action) {
        const int id = action->data().toInt();
        if (id == FrameId::FileOpen)
            OnFileOpen();
        else if (id == FrameId::AppExit)
            m_window->frame().close();
        else if (action != placeholder && id >= FirstRecentSiteCommand
                 && id < FirstRecentSiteCommand + m_recentSites.GetSize())
            OnOpenRecentSite(id);
    });
}

void CHalvaneApp::OnFileOpen()
{
    NewProfileHolder();
    ChooseAndOpenProfile();
}

void CHalvaneApp::NewProfileHolder()
{
    m_profile = std::make_unique<CCommOptsDlg>(IniFile::profile());
    m_profile->useLoginDialog = m_options.useLoginDialog;
}

void CHalvaneApp::ChooseAndOpenProfile()
{
    if (m_dialogs->runSessionProfileDialog(*m_profile))
        OpenDocumentFile(m_profile->profileName);
}

void CHalvaneApp::OnOpenRecentSite(int id)
{
    QByteArray name;
    if (!m_recentSites.GetDisplayName(id - FirstRecentSiteCommand, name))
        return;
    if (!OpenDocumentFile(name))
        m_recentSites.RemoveSite(name);
}

void CHalvaneApp::OnIdle()
{
    if (m_firstIdleDone)
        return;
    m_firstIdleDone = true;
    OpenFirstSession();
}

void CHalvaneApp::OpenFirstSession()
{
    if (!m_commandLine.profileName.isEmpty()) {
        OpenDocumentFile(m_commandLine.profileName);
        return;
    }
    NewProfileHolder();
    if (m_profile->LoadStartupProfile())
        OpenDocumentFile(m_profile->profileName);
    else
        ChooseAndOpenProfile();
}

bool CHalvaneApp::OpenDocumentFile(const QByteArray& profileName)
{
    if (!m_window || !m_window->OpenSession(profileName))
        return false;
    m_recentSites.Add(profileName);
    return true;
}

int CHalvaneApp::ExitInstance(int exitCode)
{
    m_inputFilter.reset();
    m_hotKeys.reset();
    m_table = SessionWindowTable();
    m_secondaryWindows.clear();
    m_primaryEntry.reset();
    m_window.reset();
    m_recentSites.WriteList(IniFile::profile());
    m_purgeTimer.stop();
    if (m_deletions)
        m_deletions->PurgeFiles(true, false);
    m_profile.reset();
    return exitCode;
}

CCommOptsDlg* CHalvaneApp::GetSessionProfile(const QByteArray& name)
{
    if (!m_profile || m_profile->profileName != name) {
        auto profile = std::make_unique<CCommOptsDlg>(IniFile::profile());
        if (!profile->FindProfile(name))
            return nullptr;
        m_profile = std::move(profile);
    }
    return m_profile.get();
}

void CHalvaneApp::RemoveRecentSite(const QByteArray& name)
{
    m_recentSites.RemoveSite(name);
}

void CHalvaneApp::SetWorkstationVariable(CHalvaneDoc&, unsigned char code, const QByteArray& text)
{
    if (m_window)
        m_window->dispatcher().SetWorkstationVariable(code, text);
}


void CHalvaneApp::setSecurityGroups(const QByteArray& list)
{
    m_securityGroups = SplitSecurityGroups(list);
}

void CHalvaneApp::setHelpServer(const QByteArray& server, bool write)
{
    m_options.SetHelpServer(IniFile::profile(), server, write);
}

void CHalvaneApp::createDirectoryPath(const QByteArray& path)
{
    CreateDirectoryPath(path);
}

void CHalvaneApp::addTimedDeletion(const QByteArray& file)
{
    if (m_deletions)
        m_deletions->AddTimedDeletion(QFile::decodeName(file));
}

void CHalvaneApp::deleteFileNow(const QByteArray& file)
{
    if (m_deletions)
        m_deletions->DeleteFileNow(QFile::decodeName(file));
}

void CHalvaneApp::OnPurgeTimer()
{
    QLabel* pane = m_window ? m_window->frame().Pane(FrameId::TopPanes[0]) : nullptr;
    const QString saved = pane ? pane->text() : QString();
    if (pane) {
        pane->setText(QStringLiteral(" Purging files..."));
        pane->repaint();
    }
    if (m_deletions)
        m_deletions->PurgeFiles(true, true);
    if (pane)
        pane->setText(saved);
    m_purgeTimer.start();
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
    m_asciiTable->setAttribute(Qt::WA_DeleteOnClose);
    m_asciiTable->show();
}

void CHalvaneApp::SetTrafficLogging(bool on)
{
    m_trafficLogging = on;
    if (on)
        MessageBox::show(TrafficLogNotice(QDir::currentPath(), QCoreApplication::applicationPid()));
}

void CHalvaneApp::setMapHistoryDepth(int depth)
{
    m_options.mapHistoryDepth = depth;
    IniFile::profile().writeInt("Options Section", "Map History Depth", depth);
    m_mapHistory.SetDepth(depth);
    UpdateMapHistoryItem();
}

void CHalvaneApp::UpdateMapHistoryItem()
{
    if (!m_window)
        return;
    CMainFrame& frame = m_window->frame();
    frame.ShowMapHistoryItem(m_mapHistory.GetDepth() >= 1);
    if (QAction* history = frame.FindCommand(FrameId::MapHistory))
        connect(history, &QAction::triggered, this, &CHalvaneApp::OnMapHistory, Qt::UniqueConnection);
}

void CHalvaneApp::UpdateMapSecurityMenu(bool show)
{
    if (!m_window)
        return;
    CMainFrame& frame = m_window->frame();
    frame.ShowMapSecurityItem(show);
    if (QAction* item = frame.FindCommand(FrameId::SetMapSecurity))
        connect(item, &QAction::triggered, this, &CHalvaneApp::OnSetMapSecurity, Qt::UniqueConnection);
}

void CHalvaneApp::OnSetMapSecurity()
{
    if (m_window)
        if (CLvEditView* map = m_window->temporaryViews().GetMapView())
            map->ToggleSecuritySetupMode();
}

void CHalvaneApp::addMapHistory(const QByteArray& name)
{
    m_mapHistory.AddMapHistory(name);
}

void CHalvaneApp::OnMapHistory()
{
    if (!m_mapListDlg)
        m_mapListDlg = new CMapListDlg(m_mapHistory, [this] { return m_windowId; },
                                       m_window ? &m_window->frame() : nullptr);
    m_mapListDlg->show();
    m_mapListDlg->raise();
}

void CHalvaneApp::restartClient()
{
    // The launcher in the client's own folder starts a fresh client; where
    // none is installed the client starts itself again, as it was started.
    const QString folder = QCoreApplication::applicationDirPath();
    const QString launcher = QDir(folder).filePath(QStringLiteral("fennick"));
    const QStringList argv = QFileInfo(launcher).isExecutable()
        ? QStringList{launcher}
        : QStringList{QCoreApplication::applicationFilePath()} + m_arguments;
    ProcessRunner runner;
    const ProcessRunner::StartResult started = runner.start(argv);
    if (!started.started()) {
        qCWarning(lcApp) << "could not restart" << argv.first() << started.errorText;
        return;
    }
    KillOrphanTunnelHelpers();
    if (m_window && m_window->document().hostPort > 2999)
        KillTunnelHelper(m_window->document().hostPort);
    if (m_window)
        QMetaObject::invokeMethod(&m_window->frame(), &QWidget::close, Qt::QueuedConnection);
}

bool CHalvaneApp::PlaySoundEvent(int event, bool wait) const
{
    return m_sounds.PlaySoundEvent(event, wait, m_mediaFolders, theSound());
}

void CHalvaneApp::PlayMediaFile(const QByteArray& name) const
{
    const QString path = FindMultimediaFile(name, m_mediaFolders);
    if (!path.isEmpty() && !theSound().playFile(path, false))
        qCWarning(lcApp) << "could not play" << path;
}


void CHalvaneApp::ShowWaitCursor(CHalvaneDoc& doc)
{
    if (m_waitCursorShown)
        return;
    m_waitCursorShown = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    connect(&doc, &CHalvaneDoc::waitCursorEnded, this, [this] {
        if (!std::exchange(m_waitCursorShown, false))
            return;
        QApplication::restoreOverrideCursor();
    }, Qt::SingleShotConnection);
}

void CHalvaneApp::ShowPcBackupDialog(CHalvaneDoc& doc)
{
    if (m_window && &m_window->document() == &doc) {
        m_window->hostWindows().ShowPcBackup();
        return;
    }
    const int index = FindWindowOfDocument(doc);
    if (index >= 0)
        static_cast<SessionTableWindow*>(m_table.at(index).window)->window().hostWindows().ShowPcBackup();
}

void CHalvaneApp::exitProgram(int code)
{
    QCoreApplication::exit(code);
}

void CHalvaneApp::lockSessionWindows()
{
    LockSessionWindows();
}

void CHalvaneApp::createTransferMemFile()
{
    CreateTransferMemFile();
}
