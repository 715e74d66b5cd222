/*
 * Carries out on the session windows what the host's commands and the connect code ask for. A
 * method finds the window by key, session or document, and the table then decides which windows
 * activate, hand over the connection or close. RefreshPrimaryWindow runs first where the primary
 * must already be in the table; once there it is index 0, a secondary window has a higher index,
 * and -1 means not found. The table holds bare pointers, while m_primaryEntry and
 * m_secondaryWindows own the wrappers. When the table drops a window, its onClosed callback leads
 * back here, where the window is hidden and deleted later.
 */
#include "SessionWindowList.h"

#include "AppLog.h"
#include "MainFrame.h"
#include "SessionDialogList.h"
#include "SessionTableWindow.h"
#include "SessionWindow.h"
#include "ShownMapView.h"
#include "TemporaryViews.h"

#include <HalvaneView.h>
#include <HostWindows.h>
#include <SessionLink.h>
#include <MessageBox.h>

#include <QCursor>
#include <QScreen>

SessionWindowList::SessionWindowList(SessionDialogList& dialogs, std::function<CSessionWindow*()> primaryWindow,
                                     std::function<std::unique_ptr<CSessionWindow>()> makeSecondary)
    : m_dialogs(dialogs), m_primaryWindow(std::move(primaryWindow)), m_makeSecondary(std::move(makeSecondary))
{
}

SessionWindowList::~SessionWindowList() = default;

// The provider may still return null, so the join is tried again on later calls. Once
// m_primaryEntry exists the call returns at once, which makes it cheap to repeat at the head of
// other methods.
void SessionWindowList::RefreshPrimaryWindow()
{
    CSessionWindow* primary = m_primaryWindow();
    if (!primary || m_primaryEntry)
        return;
    m_primaryEntry = std::make_unique<SessionTableWindow>(*primary);
    // The window's address serves as its key and, through SetPrimary, as its owner key. A
    // secondary window shares the primary's connection by carrying that same value as its owner
    // key.
    m_table.SetPrimary(*m_primaryEntry, qintptr(primary));
    m_table.onClosed = [this](TableWindow& window) { OnWindowClosed(window); };
}

// The cast holds because this class hands the table SessionTableWindow objects and nothing else.
// The index must lie between 0 and count() - 1.
CSessionWindow& SessionWindowList::WindowAt(int index) const
{
    return static_cast<SessionTableWindow*>(m_table.at(index).window)->window();
}

void SessionWindowList::Clear()
{
    // The table goes first, as its entries point at the wrappers freed below. The fresh table has
    // no onClosed either; resetting m_primaryEntry lets the next RefreshPrimaryWindow set up both
    // again.
    m_table = SessionWindowTable();
    m_secondaryWindows.clear();
    m_primaryEntry.reset();
}

CMainFrame* SessionWindowList::OpenSecondaryWindow(qintptr key, int rows, int cols, const QByteArray& title,
                                                   qintptr ownerKey, int viewType, const QByteArray& mapName,
                                                   bool borderless, int mapArg1, int mapArg2, bool child)
{
    RefreshPrimaryWindow();
    // The count includes the primary, so with it in the table the twentieth secondary window is
    // refused.
    if (m_table.count() >= SessionWindowTable::MaxWindows) {
        MessageBox::show(QStringLiteral("Too many windows."));
        return nullptr;
    }
    if (m_table.FindWindowById(key) >= 0) {
        MessageBox::show(QStringLiteral("Duplicate window ID."));
        ActivateSessionWindow(key);
        return nullptr;
    }
    std::unique_ptr<CSessionWindow> window = m_makeSecondary();
    CMainFrame& frame = window->frame();
    frame.SetSecondaryWindow(true);
    // Neither the table nor the list knows the window yet, so after a failed Create the unique_ptr
    // simply destroys it.
    if (!window->Create())
        return nullptr;
    CSessionWindow* primary = m_primaryWindow();
    if (child && primary)
        frame.setParent(&primary->frame(), Qt::Window);
    // Must follow setParent, which replaces the window flags with Qt::Window and would drop a
    // frameless flag set earlier.
    if (borderless)
        frame.setWindowFlag(Qt::FramelessWindowHint);
    frame.setWindowTitle(QString::fromLatin1(title.trimmed()));
    window->document().screen.statusLineMode = 0;
    window->document().ResetScreen(rows, cols);
    if (primary)
        window->view().fonts().TakeFontSettings(primary->view().fonts().FontSettings());
    if (viewType == 2 && !mapName.isEmpty()) {
        // A borderless map window is a pop-up over the pointer: it follows it.
        window->SetHoverMode(borderless);
        window->temporaryViews().SwitchView(viewType, mapName, mapArg1 != 0, mapArg2 != 0);
    }
    // The reference survives growth of the vector, whose elements are pointers. Add's result goes
    // unread because its two refusals, a full table and a known key, were ruled out above.
    auto& entry = *m_secondaryWindows.emplace_back(std::make_unique<SessionTableWindow>(std::move(window)));
    m_table.Add(key, entry, ownerKey, borderless);
    frame.showMaximized();
    // Add leaves the entry inactive. With an owner, activation moves the connection over from that
    // owner's active window; without one there is nothing to take, and the window waits for a
    // later activation or ReconnectWindow.
    if (ownerKey != 0)
        ActivateSessionWindow(key);
    return &frame;
}

int SessionWindowList::ActivateSessionWindow(qintptr key)
{
    RefreshPrimaryWindow();
    return m_table.Activate(key);
}

int SessionWindowList::CloseSessionWindow(qintptr key)
{
    RefreshPrimaryWindow();
    return m_table.Close(key) ? 1 : 0;
}

// The table's Close calls this after the entry is gone. The erase destroys the wrapper that closed
// refers to, so neither closed nor the iterator may be used after it; release() has moved the
// session window out before that.
void SessionWindowList::OnWindowClosed(TableWindow& closed)
{
    for (auto it = m_secondaryWindows.begin(); it != m_secondaryWindows.end(); ++it) {
        if (it->get() != &closed)
            continue;
        // A caller may still run inside the window: it goes once the loop runs again.
        std::unique_ptr<CSessionWindow> window = (*it)->release();
        m_secondaryWindows.erase(it);
        window->frame().hide();
        window.release()->deleteLater();
        return;
    }
}

void SessionWindowList::ApplyToSecondaryViews(const ViewFontSettings& setting)
{
    RefreshPrimaryWindow();
    // Entry 0 is the primary window, where the setting comes from, so the loop starts after it.
    for (int i = 1; i < m_table.count(); ++i)
        WindowAt(i).view().fonts().TakeFontSettings(setting);
}

int SessionWindowList::GetWindowCount()
{
    RefreshPrimaryWindow();
    return m_table.count();
}

CSessionWindow* SessionWindowList::GetSessionWindow(qintptr key)
{
    RefreshPrimaryWindow();
    const int index = m_table.FindWindowById(key);
    return index < 0 ? nullptr : &WindowAt(index);
}

// Being const, it cannot join the primary itself: until RefreshPrimaryWindow has done so, the
// primary's session gives -1.
int SessionWindowList::FindWindowOfSession(const CSessionLink& session) const
{
    for (int i = 0; i < m_table.count(); ++i)
        if (&WindowAt(i).link() == &session)
            return i;
    return -1;
}

bool SessionWindowList::isSecondaryWindow(const CSessionLink& session) const
{
    return FindWindowOfSession(session) > 0;
}

CSessionLink* SessionWindowList::ActivateFirstWindow(CSessionLink& session)
{
    RefreshPrimaryWindow();
    const int index = FindWindowOfSession(session);
    // A window on a connection of its own keeps its drop: the primary
    // window's session is not the one that failed.
    if (index <= 0 || m_table.at(index).ownerKey != m_table.at(0).ownerKey)
        return &session;
    // The primary takes the connection over from the owner's active window, and the caller goes on
    // with the primary's link.
    m_table.Activate(m_table.at(0).key);
    return &m_primaryWindow()->link();
}

void SessionWindowList::ActivateWindowsOf(CSessionLink& session)
{
    RefreshPrimaryWindow();
    const int index = FindWindowOfSession(session);
    // Passing true also closes the temporary view of the window that stays; the overload for a
    // document passes false.
    if (index >= 0)
        m_table.ActivateWindowsOf(*m_table.at(index).window, true);
}

void SessionWindowList::CloseTemporaryView(CSessionLink& session)
{
    RefreshPrimaryWindow();
    const int index = FindWindowOfSession(session);
    if (index >= 0)
        m_table.at(index).window->CloseTemporaryView();
}

bool SessionWindowList::CloseWindowOf(CSessionLink& session)
{
    RefreshPrimaryWindow();
    const int index = FindWindowOfSession(session);
    return index > 0 && m_table.Close(m_table.at(index).key);
}

void SessionWindowList::SyncWindowStates(bool minimised)
{
    CSessionWindow* primary = m_primaryWindow();
    for (int i = 0; i < m_table.count(); ++i) {
        CMainFrame& frame = WindowAt(i).frame();
        if (primary && &frame == &primary->frame())
            continue;
        // Restoring touches just the frames that are minimised: showNormal would take a maximised
        // one, as new windows are opened, out of that state.
        if (minimised)
            frame.showMinimized();
        else if (frame.isMinimized())
            frame.showNormal();
    }
}

void SessionWindowList::SendPrimaryMapEvent(int event)
{
    // Without a shown map the event is logged and dropped, not kept for later.
    if (!m_shownMapView) {
        qCInfo(lcApp) << "no map view shown for map event" << event;
        return;
    }
    m_shownMapView->SendMapEvent(FormatMapEvent(MapLockObject, event));
}

// The map hears of the lock before the windows are hidden and the painter is suspended. Unlock
// sends its event last, when the primary paints again and has been raised.
void SessionWindowList::Lock()
{
    RefreshPrimaryWindow();
    SendPrimaryMapEvent(MapLockEvent);
    m_table.Lock();
    m_dialogs.HideVisible();
    // The screen shows nothing of the session while it is locked.
    if (CSessionWindow* primary = m_primaryWindow())
        primary->view().painter().SetSignOffSuspended(true);
}

void SessionWindowList::Unlock()
{
    RefreshPrimaryWindow();
    m_table.Unlock();
    m_dialogs.ShowHidden();
    if (CSessionWindow* primary = m_primaryWindow()) {
        primary->view().painter().SetSignOffSuspended(false);
        primary->frame().raise();
        primary->frame().activateWindow();
    }
    SendPrimaryMapEvent(MapUnlockEvent);
}

void SessionWindowList::ActivateFirstWindows()
{
    RefreshPrimaryWindow();
    // Starting from entry 0 makes the table close the windows of all owners, not just the
    // primary's. An empty table has no entry 0, hence the check.
    if (m_table.count() > 0)
        m_table.ActivateWindowsOf(*m_table.at(0).window, false);
}

int SessionWindowList::FindWindowOfDocument(const CHalvaneDoc& doc) const
{
    for (int i = 0; i < m_table.count(); ++i)
        if (&WindowAt(i).document() == &doc)
            return i;
    return -1;
}

void SessionWindowList::ShowPcBackupDialog(CHalvaneDoc& doc)
{
    // The primary is matched without the table, so its dialog opens even before it has joined.
    CSessionWindow* primary = m_primaryWindow();
    if (primary && &primary->document() == &doc) {
        primary->hostWindows().ShowPcBackup();
        return;
    }
    const int index = FindWindowOfDocument(doc);
    if (index >= 0)
        WindowAt(index).hostWindows().ShowPcBackup();
}

WordAutomation* SessionWindowList::WordAutomationOf(const CHalvaneDoc& doc) const
{
    const int index = FindWindowOfDocument(doc);
    return index < 0 ? nullptr : WindowAt(index).wordAutomation();
}

qintptr SessionWindowList::OwnerKeyOf(const CHalvaneDoc& doc)
{
    RefreshPrimaryWindow();
    const int index = FindWindowOfDocument(doc);
    if (index < 0)
        return 0;
    const SessionWindowTable::Entry& entry = m_table.at(index);
    // A window without an owner answers with its own key, which leaves 0 for a document that is
    // not in the table.
    return entry.ownerKey != 0 ? entry.ownerKey : entry.key;
}

qintptr SessionWindowList::WindowKeyOf(const CHalvaneDoc& doc)
{
    RefreshPrimaryWindow();
    const int index = FindWindowOfDocument(doc);
    return index < 0 ? 0 : m_table.at(index).key;
}

bool SessionWindowList::OpenSecondaryWindow(const OpenRequest& r)
{
    // mapViaHost and transferPending travel as the ints mapArg1 and mapArg2, where non-zero means
    // true.
    return OpenSecondaryWindow(r.key, r.rows, r.cols, r.title, r.ownerKey, r.viewType, r.mapName, r.borderless,
                               r.mapViaHost, r.transferPending, r.child) != nullptr;
}

bool SessionWindowList::ActivateWindowsOf(CHalvaneDoc& doc)
{
    RefreshPrimaryWindow();
    const int index = FindWindowOfDocument(doc);
    // True when the document's own window was closed, that is, when it was not the first of its
    // owner.
    return index >= 0 && m_table.ActivateWindowsOf(*m_table.at(index).window, false);
}

void SessionWindowList::ReconnectWindow(qintptr key, const QByteArray& address, int port)
{
    CSessionWindow* window = GetSessionWindow(key);
    if (!window)
        return;
    // The owner's connection stays with the owner: another of its windows
    // takes it over before this one connects anew.
    const int index = m_table.FindWindowById(key);
    const SessionWindowTable::Entry entry = m_table.at(index);
    // An inactive window holds no connection to hand over, and one without an owner shares none.
    // The lowest index with the same owner is picked, so the primary comes first if it shares the
    // connection.
    for (int i = 0; entry.active && entry.ownerKey != 0 && i < m_table.count(); ++i)
        if (i != index && m_table.at(i).ownerKey == entry.ownerKey) {
            m_table.Activate(m_table.at(i).key);
            break;
        }
    const CLoginConn* connection = window->link().ConnectByName(address, port);
    // Without a connection the window keeps its old key and, after a handover, stays inactive.
    // Otherwise the connection's address becomes its key and owner key, and the host's old key no
    // longer finds it.
    if (!connection || !m_table.SetOwnKey(key, qintptr(connection)))
        return;
    m_table.Activate(qintptr(connection));
}

const CHalvaneDoc* SessionWindowList::PrimaryDocument() const
{
    CSessionWindow* primary = m_primaryWindow();
    return primary ? &primary->document() : nullptr;
}

QByteArrayList SessionWindowList::PrimaryHeldEvents() const
{
    CSessionWindow* primary = m_primaryWindow();
    return primary ? primary->temporaryViews().HeldEvents() : QByteArrayList();
}

void SessionWindowList::MovePrimaryFrame(int x, int y, int px, int py)
{
    CSessionWindow* primary = m_primaryWindow();
    if (!primary)
        return;
    // QRect::right() is the last pixel column, hence the + 1. On a screen spanning 0 to 1919, a
    // frame 800 wide asked for at 1500 lands at 1920 - 800 = 1120; one 2000 wide gives -80, which
    // qMax raises to 0. y is used as given.
    CMainFrame& frame = primary->frame();
    // Shifted left where the frame would reach past the screen's right edge.
    if (const QScreen* screen = frame.screen())
        x = qMax(0, qMin(x, screen->availableGeometry().right() + 1 - frame.width()));
    frame.move(x, y);
    QCursor::setPos(px, py);
}
