#include "SessionWindow.h"

#include "AppLog.h"
#include "HalvaneApp.h"
#include "MainFrame.h"
#include "SessionHostCommands.h"

#include <HalvaneView.h>
#include <HostCommandDispatcher.h>
#include <IniFile.h>
#include <LoginConn.h>
#include <Printing.h>
#include <SessionLink.h>
#include <SlavePrintHandler.h>

#include <QApplication>

CSessionWindow::CSessionWindow(CHalvaneApp& app, IniFile& profile, SessionDialogs& dialogs)
    : m_app(app), m_profile(profile),
      m_doc(std::make_unique<CHalvaneDoc>(app.options().stationFunction)),
      m_frame(std::make_unique<CMainFrame>(profile, app.options().stationFunction,
                                           app.isTimeClockRun()))
{
    m_view = new CHalvaneView(m_doc.get(), &profile, true, m_frame.get());
    SessionEnvironment& environment = *this;
    HostFrame& hostFrame = *this;
    m_doc->setEnvironment(&environment);
    m_dispatcher = std::make_unique<CHostCommandDispatcher>(*m_doc, app, hostFrame);
    m_dispatcher->setEnvironment(&environment);
    m_dispatcher->setStationConnection(this);
    m_slavePrint = std::make_unique<SlavePrintHandler>(theRawPrinter(), profile);
    m_dispatcher->setPrivateByteHandler(0x12, m_slavePrint.get());
    m_dispatcher->setPrivateByteHandler(0x18, m_slavePrint.get());
    connect(m_doc.get(), &CHalvaneDoc::screenReset, this, [this] { m_slavePrint->capture().Reset(); });
    const StationConnection& station = *this;
    m_hostCommands = std::make_unique<CSessionHostCommands>(*m_doc, app, hostFrame, *m_dispatcher,
                                                            profile, m_view, &station);
    m_link = std::make_unique<CSessionLink>(*m_doc, app, dialogs);
    connect(m_view, &CHalvaneView::closeWindowRequested, m_frame.get(), &QWidget::close);
}

CSessionWindow::~CSessionWindow()
{
    // The connection goes before the document it feeds.
    m_link.reset();
    m_hostCommands.reset();
    m_dispatcher.reset();
}

bool CSessionWindow::Create()
{
    if (!m_frame->OnCreate())
        return false;
    FrameViewInterface& viewHooks = *this;
    m_frame->SetTerminalView(m_view, &viewHooks);
    m_frame->SetDocument(m_doc.get());
    connect(m_view, &CHalvaneView::frameLayoutRequested, m_frame.get(), &CMainFrame::RecalcLayout);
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
    return m_view->gridSize();
}

int CSessionWindow::columns() const
{
    return m_doc->screen.screenCols;
}

bool CSessionWindow::isKeyboardLocked() const
{
    return m_view->keyboardLocked();
}

void CSessionWindow::recalcFont(bool fitToWindow)
{
    m_view->SetFitToWindow(fitToWindow);
    m_view->RecalcFont(false, -1, -1, -1, -1);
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
    NotYetSupported("system dashboard");
}

void CSessionWindow::setDashboardTarget(const QByteArray&)
{
    NotYetSupported("dashboard target");
}

void CSessionWindow::buildPhysiciansWebUrl(const QByteArray&)
{
    NotYetSupported("physicians' web address");
}

void CSessionWindow::setMapSecurityAllowed(int)
{
    NotYetSupported("map security");
}

void CSessionWindow::setMapGroupList(CHalvaneDoc&, const QByteArray&)
{
    NotYetSupported("map group list");
}

void CSessionWindow::clearProportionalText(CHalvaneDoc&)
{
    m_view->SetProportionalText(false);
}

void CSessionWindow::reloadBackground(CHalvaneDoc&)
{
    m_view->SetBackgroundMode(m_view->GetBackgroundMode());
}

void CSessionWindow::useWallpaperMap(CHalvaneDoc&)
{
    m_view->UseWallpaperMap();
}

bool CSessionWindow::useWindowsControls(const CHalvaneDoc&) const
{
    return m_profile.readInt("Options Section", "UseWindowsControls", 0) != 0;
}

void CSessionWindow::runLocalProgram(const QByteArray& commandLine)
{
    m_view->programs().RunLocalProgram(commandLine, false, true);
}

void CSessionWindow::messageBeep(int)
{
    QApplication::beep();
}

QByteArray CSessionWindow::localAddress() const
{
    const CLoginConn* connection = m_link->connection();
    return connection ? connection->GetLocalAddress() : QByteArray("0.0.0.0");
}

bool CSessionWindow::isSecure() const
{
    return m_link->secureConnection();
}
