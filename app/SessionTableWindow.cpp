/*
 * Adapts a session window to the window table's interface, whether the window is borrowed or owned
 * here; each call goes on to its frame, document, link or temporary views.
 */
#include "SessionTableWindow.h"

#include "AppLog.h"
#include "MainFrame.h"
#include "SessionWindow.h"
#include "TemporaryViews.h"

#include <HalvaneView.h>
#include <LoginConn.h>
#include <SessionLink.h>

SessionTableWindow::SessionTableWindow(CSessionWindow& window) : m_window(window) {}

// m_owned is declared before m_window, so it is already set when the reference is bound to it.
SessionTableWindow::SessionTableWindow(std::unique_ptr<CSessionWindow> window)
    : m_owned(std::move(window)), m_window(*m_owned)
{
}

SessionTableWindow::~SessionTableWindow() = default;

void SessionTableWindow::TakeOverConnection(TableWindow& from)
{
    // The cast holds only while both windows are of this class.
    auto& source = static_cast<SessionTableWindow&>(from);
    CSessionLink& link = source.m_window.link();
    m_window.link().TakeOverConnection(&link, link.ReleaseConnection());
}

void SessionTableWindow::SetWindowActive(bool active)
{
    m_window.frame().setEnabled(active);
}

void SessionTableWindow::BringToForeground()
{
    CMainFrame& frame = m_window.frame();
    frame.raise();
    frame.activateWindow();
}

void SessionTableWindow::ResumeHostData()
{
    m_window.document().ProcessHostData();
}

void SessionTableWindow::CloseTemporaryView()
{
    m_window.temporaryViews().CloseTemporaryView();
}

bool SessionTableWindow::HideForLock()
{
    CMainFrame& frame = m_window.frame();
    // False tells the caller this frame was hidden already.
    if (!frame.isVisible())
        return false;
    frame.hide();
    return true;
}

void SessionTableWindow::ShowAfterLock()
{
    m_window.frame().show();
}
