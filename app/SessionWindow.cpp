/*
 * Builds one session window and connects its parts: document, view and frame, the dispatcher for
 * host commands, the temporary views for maps, and the link to the host. The constructor registers
 * handlers by lead byte or routine code, and the window itself serves several parts as
 * environment, host frame or station connection. Create must succeed before Show, as it places the
 * view in the frame; OpenSession opens a session by name through the link. Menu actions and posted
 * commands meet in OnCommand, which passes them on to the application, the frame, the view or a
 * shown map.
 */
#include "SessionWindow.h"

#include "AppLog.h"
#include "FileTransferStarter.h"
#include "LocalCommandRunner.h"
#include "SecureCopyStarter.h"
#include "SignOffHostCommands.h"
#include "HalvaneApp.h"
#include "MainFrame.h"
#include "NoticeDlg.h"
#include "SoundEvents.h"
#include "SessionHostCommands.h"
#include "TemporaryViews.h"

#include <HalvaneView.h>
#include <HostCommandDispatcher.h>
#include <LvEditDoc.h>
#include <LvEditView.h>
#include <IniFile.h>
#include <LoginConn.h>
#include <MessageBox.h>
#include <Printing.h>
#include <ShellOpen.h>
#include <WordAutomation.h>
#include <SessionLink.h>
#include <SlavePrintHandler.h>
#include <Sound.h>

#include "FrameIds.h"
#include "LocalProgramNames.h"
#include "PhysiciansWebUrl.h"
#include "ScreenSizeSheet.h"

#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QTimer>

CSessionWindow::CSessionWindow(CHalvaneApp& app, IniFile& profile, SessionDialogs& dialogs, Kind kind)
    : m_app(app), m_profile(profile),
      m_doc(std::make_unique<CHalvaneDoc>(app.settings().options().stationFunction)),
      m_frame(std::make_unique<CMainFrame>(profile, app.settings().options().stationFunction,
                                           app.commandLine().timeClock))
{
    // The frame is the view's Qt parent and so deletes it; m_view is a plain pointer that must not
    // be used once the frame is gone.
    m_view = new CHalvaneView(m_doc.get(), &profile, kind == Kind::Primary, m_frame.get());
    m_view->screenPictures().SetMediaSearchPath(app.settings().mediaSearchFolders());
    m_view->fonts().SetUsePropFont(app.settings().options().usePropFont);
    SessionEnvironment& environment = *this;
    HostFrame& hostFrame = *this;
    m_doc->setEnvironment(&environment);
    m_dispatcher = std::make_unique<CHostCommandDispatcher>(*m_doc, app.hostRequests(), hostFrame, OpenBlockGuard());
    m_dispatcher->setEnvironment(&environment);
    m_dispatcher->setStationConnection(this);
    m_slavePrint = std::make_unique<SlavePrintHandler>(theRawPrinter(), profile);
    // The dispatcher gets bare pointers here and in the registrations below, so the handlers must
    // live until it has been destroyed.
    m_dispatcher->setPrivateByteHandler(0x12, m_slavePrint.get());
    m_dispatcher->setPrivateByteHandler(0x18, m_slavePrint.get());
    connect(m_doc.get(), &CHalvaneDoc::screenReset, this, [this] { m_slavePrint->capture().Reset(); });
    connect(m_doc.get(), &CHalvaneDoc::helpTargetChanged, this, &CSessionWindow::SetScreenHelp);
    const StationConnection& station = *this;
    m_temporaryViews = std::make_unique<CTemporaryViews>(*m_doc, app);
    m_temporaryViews->SetLocalEditorParts(hostFrame, profile, m_view);
    // A shown map's frame commands run in the primary window's frame.
    connect(m_temporaryViews.get(), &CTemporaryViews::frameCommandRequested, this, [this](int id) {
        CSessionWindow* primary = m_app.mainWindow();
        (primary ? primary : this)->postCommand(id);
    });
    // Alt+Delete in a shown map is the terminal's (it honours UseAltDEL);
    // the plain Delete key does the same while UseAltDEL is off.
    connect(m_temporaryViews.get(), &CTemporaryViews::altDeleteRequested, this, &CSessionWindow::SendAltDelete);
    connect(m_temporaryViews.get(), &CTemporaryViews::screenHelpChanged, this, &CSessionWindow::SetScreenHelp);
    // The views are reset in the destructor while the terminal view still exists, so the callback
    // checks for them and answers with an empty list.
    m_view->SetWebOrigins([this] { return m_temporaryViews ? m_temporaryViews->WebOrigins() : QList<QUrl>(); });
    connect(m_temporaryViews.get(), &CTemporaryViews::deleteKeyPressed, this, [this] {
        if (m_view->settings().options().useAltDel)
            return;
        // The option is switched on just for this call, because the terminal's handler honours it,
        // and put back to off right after.
        m_view->settings().SetUseAltDel(true);
        SendAltDelete();
        m_view->settings().SetUseAltDel(false);
    });
    // Comes after the dispatcher and the temporary views, because it takes both.
    m_hostCommands = std::make_unique<CSessionHostCommands>(*m_doc, app, hostFrame, *m_dispatcher,
                                                            profile, m_view, &station,
                                                            m_temporaryViews.get());
    m_link = std::make_unique<CSessionLink>(*m_doc, app.sessionRequests(), dialogs);
    m_transfers = std::make_unique<FileTransferStarter>(*this, app);
    for (unsigned char lead : {0xFD, 0xFE})
        m_dispatcher->setPrivateByteHandler(lead, m_transfers.get());
    m_doc->transfers().setTransferStarter(&m_transfers->leadByteStarter());
    m_secureCopy = std::make_unique<SecureCopyStarter>(*this, app);
    m_dispatcher->setRoutine(0x9A, m_secureCopy.get());
    m_localCommands = std::make_unique<LocalCommandRunner>(*this, app, *m_transfers);
    for (unsigned char lead : {0xD8, 0xFB})
        m_dispatcher->setPrivateByteHandler(lead, m_localCommands.get());
    m_signOffCommands = std::make_unique<SignOffHostCommands>(app.signOff());
    for (unsigned char code : SignOffHostCommands::Codes)
        m_dispatcher->setRoutine(code, m_signOffCommands.get());
    connect(m_view, &CHalvaneView::closeWindowRequested, m_frame.get(), &QWidget::close);
    connect(m_view, &CHalvaneView::chartCartLogoutRunning, m_link.get(), &CSessionLink::OnChartCartLogout);
}

CSessionWindow::~CSessionWindow()
{
    // The connection goes before the document it feeds.
    m_doc->transfers().setTransferStarter(nullptr);
    m_link.reset();
    // The host commands hold the temporary views and the dispatcher, so they go before either. The
    // handlers registered with the dispatcher are left to member destruction, which runs after
    // this body and thus after the dispatcher is gone.
    m_hostCommands.reset();
    m_temporaryViews.reset();
    m_dispatcher.reset();
}

HostWindows& CSessionWindow::hostWindows()
{
    return m_hostCommands->commands().windows();
}

bool CSessionWindow::Create()
{
    if (!m_frame->OnCreate())
        return false;
    FrameViewInterface& viewHooks = *this;
    // A window smaller than the grid scrolls the view.
    auto* scroller = new QScrollArea(m_frame.get());
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(m_view);
    m_frame->SetTerminalView(scroller, &viewHooks);
    m_temporaryViews->Attach(scroller, m_view, m_frame.get());
    m_frame->SetDocument(m_doc.get());
    connect(m_view, &CHalvaneView::frameLayoutRequested, m_frame.get(), &CMainFrame::RecalcLayout);
    // These menu actions take the same path as posted commands; an id the frame has no action for
    // is skipped.
    for (int id : {FrameId::ScreenSize, FrameId::CycleFullScreen, FrameId::SetWorkstationPrinter,
                   FrameId::ActivateAutoSignoff, FrameId::TimeClockStatus, FrameId::CloseMapWindows})
        if (QAction* action = m_frame->FindCommand(id))
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    ConnectOptionCommands();
    return true;
}

void CSessionWindow::Show()
{
    m_frame->ActivateFrame(m_frame->GetInitialShowCommand());
    m_view->setFocus();
}

bool CSessionWindow::OpenSession(const QByteArray& name)
{
    return m_link->OnOpenDocument(name);
}

QSize CSessionWindow::gridPixelSize() const
{
    return m_view->cellGeometry().gridSize();
}

int CSessionWindow::columns() const
{
    return m_doc->screen.screenCols;
}

bool CSessionWindow::isKeyboardLocked() const
{
    return m_view->keyboardLocked();
}

bool CSessionWindow::isSecureSession() const
{
    // Stricter than isSecure(), which asks the link alone: here the document must be connected
    // too.
    return m_link->secureConnection() && m_doc->connected;
}

void CSessionWindow::recalcFont(bool fitToWindow)
{
    m_view->fonts().SetFitToWindow(fitToWindow);
    m_view->fonts().RecalcFont(false, -1, -1, -1, -1);
}

QWidget* CSessionWindow::mainWindow() const
{
    return m_frame.get();
}

void CSessionWindow::bringToForeground()
{
    m_frame->raise();
    m_frame->activateWindow();
}

void CSessionWindow::onSystemDashboard()
{
    if (!m_dashboardTarget.isEmpty())
        OpenWebLink(m_dashboardTarget);
}

void CSessionWindow::setDashboardTarget(const QByteArray& target)
{
    m_dashboardTarget = target;
}

void CSessionWindow::buildPhysiciansWebUrl(const QByteArray& address)
{
    // In a secondary window the call changes nothing, so its web address stays as it was.
    if (m_frame->IsSecondaryWindow())
        return;
    // Three cases: an empty address falls back to the one in the profile; "runbx5:abc" loses its
    // 7-character prefix and becomes "abc"; other text is combined with the station's window id.
    if (address.isEmpty())
        m_physiciansWebUrl = m_profile.readString("Options Section", "PhyWeb URL", {});
    else if (address.startsWith("runbx5:"))
        // The login markers stay as they are: no sign-on secret goes into a
        // web address here.
        m_physiciansWebUrl = address.mid(7);
    else
        m_physiciansWebUrl = WithWindowIdLabel(address, m_app.station().windowId);
    UpdateChartCartBar();
}

void CSessionWindow::SetScreenHelp(const QByteArray& name, int flags)
{
    // Flags of 0 keep the help target set earlier; bit 1 clears it; bit 4 marks a web page;
    // without either the name is a media file.
    if (flags == 0)
        return;
    m_helpFlags = flags;
    m_helpTarget = flags & 1 ? QByteArray() : name;
    if (m_helpTarget.isEmpty())
        return;
    if (flags & 4) {
        // A web page, with flag 8 on the help server, or else on the login
        // server (the session's host, which the map settings take as theirs).
        QByteArray server = m_app.settings().options().helpServer;
        if (server.isEmpty())
            server = m_app.station().loginServer;
        // With server "srv" and name "a/b.htm", flags 12 (4 + 8) give srv as the host and a/b.htm
        // as the path; flags 4 alone take the name's own first part, a, as the host.
        m_helpTarget = flags & 8 ? "http://" + server + '/' + name : "http://" + name;
        return;
    }
    // A media file on the multimedia search path; none when it is missing.
    m_helpTarget = FindMultimediaFile(name, m_app.settings().mediaSearchFolders()).isEmpty() ? QByteArray() : name;
}

void CSessionWindow::ShowWelcome()
{
    // Flag 2 sets neither bit 1 nor bit 4, so the name is looked up as media and becomes the help
    // target only when the file is found.
    SetScreenHelp("tvwelcom.avi", 2);
}

void CSessionWindow::OnOnlineHelp()
{
    if (m_helpTarget.isEmpty())
        return;
    // The flags kept with the target decide how it opens: bit 4 as a web link, otherwise as media,
    // by its plain name since SetScreenHelp stores no path.
    if (m_helpFlags & 4)
        OpenWebLink(m_helpTarget);
    else
        m_app.settings().PlayMediaFile(m_helpTarget);
}

// Must match what OnPhysiciansWeb and onSystemDashboard test before opening a link, so that a
// command is offered only when it would act; unknown names give false.
bool CSessionWindow::frameOffers(const QByteArray& command) const
{
    if (command == "PHYWEB")
        return !m_physiciansWebUrl.isEmpty() && m_frame->IsPhyWebEnabled();
    if (command == "DASHBOARD")
        return !m_dashboardTarget.isEmpty();
    return false;
}

void CSessionWindow::OnPhysiciansWeb()
{
    if (!m_physiciansWebUrl.isEmpty() && m_frame->IsPhyWebEnabled())
        OpenWebLink(m_physiciansWebUrl);
}

void CSessionWindow::setMapSecurityAllowed(int allowed)
{
    m_app.mapSecurity().SetMapSecurityAllowed(allowed != 0);
}

void CSessionWindow::setMapGroupList(CHalvaneDoc&, const QByteArray& text)
{
    if (CLvEditDoc* map = m_temporaryViews->GetMapDoc())
        map->SetGroupList(text);
}

bool CSessionWindow::newMapsEnabled() const
{
    return m_app.NewMapsEnabled();
}

void CSessionWindow::clearProportionalText(CHalvaneDoc&)
{
    m_view->painter().SetProportionalText(false);
}

void CSessionWindow::reloadBackground(CHalvaneDoc&)
{
    // The mode is set to its present value, so the reload leaves the chosen mode alone.
    m_view->screenPictures().SetBackgroundMode(m_view->screenPictures().GetBackgroundMode());
}

void CSessionWindow::useWallpaperMap(CHalvaneDoc&)
{
    m_view->screenPictures().UseWallpaperMap();
}

bool CSessionWindow::useWindowsControls(const CHalvaneDoc&) const
{
    return m_view->overlays().useWindowsControls();
}

void CSessionWindow::runLocalProgram(const QByteArray& commandLine)
{
    m_view->programs().RunLocalProgram(LinuxCommandLine(commandLine), false, true);
}

bool CSessionWindow::playSoundEvent(int event)
{
    return m_app.settings().PlaySoundEvent(event, false);
}

void CSessionWindow::messageBeep(int)
{
    theSound().beep();
}

void CSessionWindow::playMediaFile(const QByteArray& name)
{
    m_app.settings().PlayMediaFile(name);
}

int CSessionWindow::showNotice(const QByteArray& text)
{
    CNoticeDlg notice(text, m_profile, m_frame.get());
    return notice.exec();
}

void CSessionWindow::closeScreenSaver()
{
    NotYetSupported("closing the screen saver");
}

void CSessionWindow::postCommand(int id)
{
    // A zero delay still waits for the event loop, so the command runs after the caller has
    // returned; with this window as context, it is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this, id] { OnCommand(id); });
}

void CSessionWindow::signOffNow()
{
    m_app.signOff().SignOffNow();
}

bool CSessionWindow::takeMapDown(CHalvaneDoc& doc)
{
    // This window's map closes first; the result comes from the window list alone and does not say
    // whether a map was open here.
    m_temporaryViews->CloseTemporaryView();
    return m_app.windows().ActivateWindowsOf(doc);
}

void CSessionWindow::OnCloseMapWindows()
{
    if (MessageBox::show(QStringLiteral("This will close all new map windows.  Are you sure?"), MessageBox::YesNo,
                         MessageBox::Question)
        != MessageBox::IdYes)
        return;
    // The primary window's link is used, even when the command came from a secondary window.
    if (CSessionWindow* primary = m_app.mainWindow())
        m_app.windows().ActivateWindowsOf(primary->link());
}

void CSessionWindow::SendAltDelete()
{
    OnCloseMapWindows();
    m_view->OnAltDelete();
}

bool CSessionWindow::isMainWindowDocument(const CHalvaneDoc&) const
{
    // The document passed in is not compared; the answer is about this window's frame.
    return !m_frame->IsSecondaryWindow();
}

bool CSessionWindow::isFocusedMapEditModified(const CHalvaneDoc&) const
{
    const CLvEditView* map = m_temporaryViews->GetMapView();
    return map && map->IsFocusedEditModified();
}

WordAutomation* CSessionWindow::wordAutomation()
{
    // m_hostCommands is null until the constructor creates it and again once the destructor drops
    // it; callers then get null.
    return m_hostCommands ? m_hostCommands->commands().word() : nullptr;
}

bool CSessionWindow::watchedWordDocumentOpen(bool quiet)
{
    WordAutomation* word = wordAutomation();
    return word && word->WatchWordDocument(quiet) == 0;
}

void CSessionWindow::OnCommand(int id)
{
    // Recent sites own 100 ids in a row: offsets 0 to 99 from the first go to the menu, offset 100
    // falls through.
    if (id >= CHalvaneApp::FirstRecentSiteCommand && id < CHalvaneApp::FirstRecentSiteCommand + 100) {
        m_app.recentSites().OnOpenRecentSite(id);
        return;
    }
    // Option commands are tried before the switch, so an id handled there does not reach a case
    // below.
    if (OnOptionCommand(id))
        return;
    switch (id) {
    case FrameId::FilePrint:
        // While the primary window shows a map, printing prints the map.
        if (CSessionWindow* primary = m_app.mainWindow(); primary && primary->temporaryViews().GetMapView())
            primary->temporaryViews().GetMapView()->Printer().OnFilePrint();
        else
            m_view->OnFilePrint();
        break;
    case FrameId::CycleFullScreen:
        m_frame->OnCycleFullScreen();
        break;
    case FrameId::ScreenSize:
        OnScreenSize();
        break;
    case FrameId::CloseMapWindows:
        OnCloseMapWindows();
        break;
    case FrameId::SetWorkstationPrinter:
        m_slavePrint->SelectSlavePrinter(*m_doc, true);
        break;
    // A map shown in this window takes the command; without one the document sends the sign-off
    // keys. Unlike printing, the primary window's map is not considered.
    case CHalvaneDoc::SignOffKeysCommand:
        if (CLvEditView* map = m_temporaryViews->GetMapView())
            map->OnSignOffCommand();
        else
            m_doc->OnSendSignOffKeys();
        break;
    case FrameId::FileClose:
        m_link->OnFileClose();
        break;
    case FrameId::ActivateAutoSignoff:
        m_app.signOff().SignOffNow();
        break;
    case FrameId::TimeClockStatus:
        m_app.timeClockStatus().OnTimeClockStatus();
        break;
    default:
        qCWarning(lcApp) << "not yet supported: command" << id;
        break;
    }
}

void CSessionWindow::SetHoverMode(bool on)
{
    m_frame->SetHoverMode(on);
    m_temporaryViews->SetHoverMode(on);
}

QByteArray CSessionWindow::localAddress() const
{
    const CLoginConn* connection = m_link->connection();
    // Without a connection the caller still gets text in address form, not an empty array.
    return connection ? connection->GetLocalAddress() : QByteArray("0.0.0.0");
}

bool CSessionWindow::isSecure() const
{
    return m_link->secureConnection();
}

void CSessionWindow::OnScreenSize()
{
    CScreenSizeSheet sheet(m_frame->GetMaxWindowMode(), m_frame.get());
    // A negative mode means there is no size to apply, so even an accepted sheet then leaves the
    // screen mode alone.
    if (sheet.exec() == QDialog::Accepted && sheet.mode() >= 0)
        m_frame->SetScreenMode(sheet.mode());
}
