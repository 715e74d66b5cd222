#include "HalvaneApp.h"

#include "AppLog.h"
#include "FrameIds.h"
#include "MainFrame.h"
#include "ProfileLocation.h"
#include "SessionWindow.h"

#include <CommOptsDlg.h>
#include <ConnectionContext.h>
#include <DefaultFonts.h>
#include <Folders.h>
#include <HostCommandDispatcher.h>
#include <IniFile.h>
#include <MessageBox.h>
#include <SystemSettings.h>
#include <TransferMemFile.h>
#include <WidgetSessionDialogs.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTimer>

CHalvaneApp::CHalvaneApp(SessionDialogs* dialogs, QObject* parent)
    : QObject(parent),
      m_ownDialogs(dialogs ? nullptr : std::make_unique<WidgetSessionDialogs>()),
      m_dialogs(dialogs ? dialogs : m_ownDialogs.get())
{
}

CHalvaneApp::~CHalvaneApp()
{
    // The connection code must not call back into an application that is gone.
    ConnectionContext& context = theConnectionContext();
    context.sessionHostAddress = nullptr;
    context.removeRecentSite = nullptr;
}

bool CHalvaneApp::InitInstance(const QStringList& arguments, const QString& startInFolder)
{
    if (ProfileLocation::IsNetworkFolder(startInFolder)) {
        MessageBox::show(QStringLiteral("Invalid startin directory.  Please contact system administrator."));
        return false;
    }
    const QString iniPath = QDir(startInFolder).filePath(QLatin1String(ProfileLocation::fileName));
    const QString systemCopy = QDir(Folders::systemConfig()).filePath(QLatin1String(ProfileLocation::fileName));
    if (!ProfileLocation::RefreshFromSystemCopy(iniPath, systemCopy))
        qCWarning(lcApp) << "could not copy" << systemCopy << "to" << iniPath;
    IniFile::setProfile(iniPath);
    IniFile& ini = IniFile::profile();
    CCommOptsDlg(ini).UpgradeStoredPasswords();

    m_commandLine.Parse(arguments);
    m_windowId = m_commandLine.windowId;
    if (!m_commandLine.HasStartSwitch()) {
        MessageBox::show(QStringLiteral("Invalid startup program.  Please correct shortcut"));
        return false;
    }

    m_recentSites.ReadList(ini);
    m_options.Read(ini);
    InitDefaultColorsAndFonts(ini);
    SetUpConnectionContext();

    m_window = std::make_unique<CSessionWindow>(*this, ini, *m_dialogs);
    if (!m_window->Create())
        return false;
    ConnectFrameCommands();
    m_window->Show();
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
    context.removeRecentSite = [this](const QByteArray& name) { RemoveRecentSite(name); };
    context.quit = [](int code) { QCoreApplication::exit(code); };
}

void CHalvaneApp::ConnectFrameCommands()
{
    CMainFrame& frame = m_window->frame();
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
    m_window.reset();
    m_recentSites.WriteList(IniFile::profile());
    for (const QByteArray& file : std::as_const(m_timedDeletions))
        QFile::remove(QString::fromLocal8Bit(file));
    m_timedDeletions.clear();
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

void CHalvaneApp::resumeHostTimer()
{
    NotYetSupported("host timer");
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
    if (!m_timedDeletions.contains(file))
        m_timedDeletions.append(file);
}

void CHalvaneApp::deleteFileNow(const QByteArray& file)
{
    QFile::remove(QString::fromLocal8Bit(file));
}

void CHalvaneApp::setMapHistoryDepth(int)
{
    NotYetSupported("map history depth");
}

void CHalvaneApp::addMapHistory(const QByteArray&)
{
    NotYetSupported("map history");
}

void CHalvaneApp::restartClient()
{
    NotYetSupported("restart through the launcher");
}

void CHalvaneApp::exitProgram(int code)
{
    QCoreApplication::exit(code);
}

void CHalvaneApp::lockSessionWindows()
{
    NotYetSupported("automatic sign-off lock");
}

void CHalvaneApp::createTransferMemFile()
{
    CreateTransferMemFile();
}
