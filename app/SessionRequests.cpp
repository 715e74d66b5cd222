/*
 * Forwards the requests of a session's connect road to the application parts handed in at
 * construction. Many methods pass straight through to the window list, the station state or a
 * service; the map server and workstation variable calls first look for their target and do
 * nothing without one. The wait cursor is the one state kept here, raised at a document's request
 * and lowered by its signal or by the destructor.
 */
#include "SessionRequests.h"

#include "AppOptions.h"
#include "BxCmdInfo.h"
#include "MapClient.h"
#include "RecentSitesMenu.h"
#include "SessionProfileHolder.h"
#include "SessionWindow.h"
#include "SessionWindowList.h"
#include "StationState.h"
#include "TimeClockStatusWindows.h"

#include <HostCommandDispatcher.h>
#include <WordAutomation.h>

#include <QApplication>

// Parts holds references, so the application parts must outlive this object.
SessionRequests::SessionRequests(Parts parts) : m_parts(std::move(parts))
{
}

SessionRequests::~SessionRequests()
{
    // Override cursors stack application-wide, so one still shown must be popped here or it would
    // outlast this object.
    if (m_waitCursorShown)
        QApplication::restoreOverrideCursor();
}

CCommOptsDlg* SessionRequests::GetSessionProfile(const QByteArray& name)
{
    return m_parts.profiles.Find(name);
}

bool SessionRequests::GetUseLoginDialog() const
{
    return m_parts.options.useLoginDialog;
}

QByteArray SessionRequests::GetHostAddress() const
{
    return m_parts.station.hostAddress;
}

void SessionRequests::SetHostAddress(const QByteArray& address)
{
    m_parts.station.hostAddress = address;
}

bool SessionRequests::isTimeClockRun() const
{
    return m_parts.commandLine.timeClock;
}

void SessionRequests::SetWindowId(const QByteArray& id)
{
    m_parts.station.windowId = id;
}

bool SessionRequests::windowIdFromCommandLine() const
{
    return m_parts.commandLine.hasWindowId;
}

bool SessionRequests::isSecondaryWindow(const CSessionLink& session) const
{
    return m_parts.windows.isSecondaryWindow(session);
}

CSessionLink* SessionRequests::ActivateFirstWindow(CSessionLink& session)
{
    return m_parts.windows.ActivateFirstWindow(session);
}

void SessionRequests::ActivateWindowsOf(CSessionLink& session)
{
    m_parts.windows.ActivateWindowsOf(session);
}

bool SessionRequests::CloseWindowOf(CSessionLink& session)
{
    return m_parts.windows.CloseWindowOf(session);
}

void SessionRequests::RestartClient()
{
    m_parts.restart();
}

void SessionRequests::RemoveRecentSite(const QByteArray& name)
{
    m_parts.recentSites.Remove(name);
}

void SessionRequests::CloseTemporaryView(CSessionLink& session)
{
    m_parts.windows.CloseTemporaryView(session);
}

void SessionRequests::ShowWaitCursor(CHalvaneDoc& doc)
{
    // One override at a time: a second request while the cursor is up adds neither a cursor nor a
    // connection, so the first document's signal ends the wait.
    if (m_waitCursorShown)
        return;
    m_waitCursorShown = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    connect(&doc, &CHalvaneDoc::waitCursorEnded, this, [this] {
        // Clearing the flag while reading it keeps each set paired with one restore.
        if (!std::exchange(m_waitCursorShown, false))
            return;
        QApplication::restoreOverrideCursor();
    }, Qt::SingleShotConnection);
}

void SessionRequests::ShowPcBackupDialog(CHalvaneDoc& doc)
{
    m_parts.windows.ShowPcBackupDialog(doc);
}

void SessionRequests::ShowTimeClockStatus(CHalvaneDoc&, const QByteArray& caption, const QByteArray& text)
{
    m_parts.timeClockStatus.ShowConnectStatus(caption, text);
}

void SessionRequests::CloseTimeClockStatus(CHalvaneDoc&)
{
    m_parts.timeClockStatus.CloseConnectStatus();
}

SecureTunnelService* SessionRequests::secureTunnels()
{
    return m_parts.tunnels();
}

void SessionRequests::CloseMapServerConnection()
{
    if (MapClient* client = MapClient::existing())
        client->server().CloseMapServerConnection();
}

void SessionRequests::SetWorkstationVariable(CHalvaneDoc&, unsigned char code, const QByteArray& text)
{
    // The variable goes through the primary window's dispatcher, whichever document asked; with no
    // primary window it is dropped.
    if (CSessionWindow* primary = m_parts.primaryWindow())
        primary->dispatcher().SetWorkstationVariable(code, text);
}

bool SessionRequests::WatchedWordDocumentOpen(CHalvaneDoc& doc)
{
    WordAutomation* word = m_parts.windows.WordAutomationOf(doc);
    // Only a result of 0 counts as open; no Word automation for the document gives false.
    return word && word->WatchWordDocument(true) == 0;
}

void SessionRequests::StopWordWatch(CHalvaneDoc& doc)
{
    if (WordAutomation* word = m_parts.windows.WordAutomationOf(doc))
        word->StopWatch();
}
