// CHalvaneApp: the session window table.
#include "HalvaneApp.h"

#include "AppLog.h"
#include "MainFrame.h"
#include "MapClient.h"
#include "SessionTableWindow.h"
#include "SessionWindow.h"
#include "ShownMapView.h"
#include "TemporaryViews.h"

#include <HalvaneView.h>
#include <SessionLink.h>
#include <IniFile.h>
#include <MessageBox.h>
#include <WordAutomation.h>

#include <QCursor>
#include <QDialog>
#include <QScreen>
#include <QTimer>

// Enters the primary window at index 0, with its own address as key, once it exists. Methods that
// need it in the table call this first; later calls do nothing.
void CHalvaneApp::RefreshPrimaryWindow()
{
    if (!m_window || m_primaryEntry)
        return;
    m_primaryEntry = std::make_unique<SessionTableWindow>(*m_window);
    m_table.SetPrimary(*m_primaryEntry, qintptr(m_window.get()));
    m_table.onClosed = [this](TableWindow& window) { OnWindowClosed(window); };
}

// Returns null when the window could not be opened. The limit counts the primary window too. A key
// already in use brings its window to the front instead of opening a second one.
CMainFrame* CHalvaneApp::OpenSecondaryWindow(qintptr key, int rows, int cols, const QByteArray& title,
                                             qintptr ownerKey, int viewType, const QByteArray& mapName,
                                             bool borderless, int mapArg1, int mapArg2, bool child)
{
    RefreshPrimaryWindow();
    if (m_table.count() >= SessionWindowTable::MaxWindows) {
        MessageBox::show(QStringLiteral("Too many windows."));
        return nullptr;
    }
    if (m_table.FindWindowById(key) >= 0) {
        MessageBox::show(QStringLiteral("Duplicate window ID."));
        ActivateSessionWindow(key);
        return nullptr;
    }
    auto window = std::make_unique<CSessionWindow>(*this, IniFile::profile(), *m_dialogs,
                                                   CSessionWindow::Kind::Secondary);
    CMainFrame& frame = window->frame();
    frame.SetSecondaryWindow(true);
    if (!window->Create())
        return nullptr;
    if (child && m_window)
        frame.setParent(&m_window->frame(), Qt::Window);
    // Must follow setParent, which replaces the window flags and would drop this one. Both calls
    // can hide the frame, so it is shown only further down.
    if (borderless)
        frame.setWindowFlag(Qt::FramelessWindowHint);
    frame.setWindowTitle(QString::fromLatin1(title.trimmed()));
    window->document().screen.statusLineMode = 0;
    window->document().ResetScreen(rows, cols);
    // Later font changes arrive through ApplyToSecondaryViews; this gives the new window the
    // present ones.
    if (m_window)
        window->view().fonts().TakeFontSettings(m_window->view().fonts().FontSettings());
    if (viewType == 2 && !mapName.isEmpty()) {
        // A borderless map window is a pop-up over the pointer: it follows it.
        window->SetHoverMode(borderless);
        window->temporaryViews().SwitchView(viewType, mapName, mapArg1 != 0, mapArg2 != 0);
    }
    // m_secondaryWindows owns the entry and the table only refers to it. As the entry is held by
    // pointer, its address stays the same when the list grows.
    auto& entry = *m_secondaryWindows.emplace_back(std::make_unique<SessionTableWindow>(std::move(window)));
    m_table.Add(key, entry, ownerKey, borderless);
    frame.showMaximized();
    // Owner key 0 means no owner, and such a window is not activated here.
    if (ownerKey != 0)
        ActivateSessionWindow(key);
    return &frame;
}

int CHalvaneApp::ActivateSessionWindow(qintptr key)
{
    RefreshPrimaryWindow();
    return m_table.Activate(key);
}

int CHalvaneApp::CloseSessionWindow(qintptr key)
{
    RefreshPrimaryWindow();
    return m_table.Close(key) ? 1 : 0;
}

// Only secondary windows are in this list, so a closed primary window changes nothing here.
void CHalvaneApp::OnWindowClosed(TableWindow& closed)
{
    for (auto it = m_secondaryWindows.begin(); it != m_secondaryWindows.end(); ++it) {
        if (it->get() != &closed)
            continue;
        // A caller may still run inside the window: it goes once the loop runs again.
        std::unique_ptr<CSessionWindow> window = (*it)->release();
        // Erasing destroys the entry that closed refers to, so closed must not be used from here
        // on. The window was released from it first and survives until the event loop deletes it.
        m_secondaryWindows.erase(it);
        window->frame().hide();
        window.release()->deleteLater();
        return;
    }
}

void CHalvaneApp::ApplyToSecondaryViews(const ViewFontSettings& setting)
{
    RefreshPrimaryWindow();
    // Starts at 1 to skip the primary window, where the setting came from. The cast holds because
    // the entries made here are SessionTableWindow objects.
    for (int i = 1; i < m_table.count(); ++i)
        static_cast<SessionTableWindow*>(m_table.at(i).window)->window().view().fonts().TakeFontSettings(setting);
}

int CHalvaneApp::GetWindowCount()
{
    RefreshPrimaryWindow();
    return m_table.count();
}

CSessionWindow* CHalvaneApp::GetSessionWindow(qintptr key)
{
    RefreshPrimaryWindow();
    const int index = m_table.FindWindowById(key);
    return index < 0 ? nullptr : &static_cast<SessionTableWindow*>(m_table.at(index).window)->window();
}

// Compares by address: 0 is the primary window, above 0 a secondary one, and -1 none. Being const,
// it cannot enter the primary window itself, so callers refresh the table first where that
// matters.
int CHalvaneApp::FindWindowOfSession(const CSessionLink& session) const
{
    for (int i = 0; i < m_table.count(); ++i)
        if (&static_cast<SessionTableWindow*>(m_table.at(i).window)->window().link() == &session)
            return i;
    return -1;
}

bool CHalvaneApp::isSecondaryWindow(const CSessionLink& session) const
{
    // Both 0, the primary, and -1, not in the table, give false.
    return FindWindowOfSession(session) > 0;
}

// Returns the session to go on with: the primary one when the given window shares its owner key,
// else the given session, unchanged.
CSessionLink* CHalvaneApp::ActivateFirstWindow(CSessionLink& session)
{
    RefreshPrimaryWindow();
    const int index = FindWindowOfSession(session);
    // A window on a connection of its own keeps its drop: the primary
    // window's session is not the one that failed.
    if (index <= 0 || m_table.at(index).ownerKey != m_table.at(0).ownerKey)
        return &session;
    m_table.Activate(m_table.at(0).key);
    return &m_window->link();
}

void CHalvaneApp::ActivateWindowsOf(CSessionLink& session)
{
    RefreshPrimaryWindow();
    const int index = FindWindowOfSession(session);
    if (index >= 0)
        m_table.ActivateWindowsOf(*m_table.at(index).window, true);
}

void CHalvaneApp::CloseTemporaryView(CSessionLink& session)
{
    RefreshPrimaryWindow();
    const int index = FindWindowOfSession(session);
    if (index >= 0)
        m_table.at(index).window->CloseTemporaryView();
}

void CHalvaneApp::CloseMapServerConnection()
{
    // Asks for an existing client, so that closing does not start one.
    if (MapClient* client = MapClient::existing())
        client->server().CloseMapServerConnection();
}

bool CHalvaneApp::CloseWindowOf(CSessionLink& session)
{
    RefreshPrimaryWindow();
    const int index = FindWindowOfSession(session);
    // Above 0 only: the primary window is not closed this way.
    return index > 0 && m_table.Close(m_table.at(index).key);
}

void CHalvaneApp::RegisterModelessDialog(QDialog* dialog, bool add)
{
    // Removed first even when adding, so a dialog registered twice is listed once.
    m_modelessDialogs.removeAll(dialog);
    if (add)
        m_modelessDialogs.append(dialog);
}

void CHalvaneApp::SyncWindowStates(bool minimised)
{
    for (int i = 0; i < m_table.count(); ++i) {
        CMainFrame& frame = static_cast<SessionTableWindow*>(m_table.at(i).window)->window().frame();
        // The primary frame is the one whose change is being followed, so it is left alone.
        if (m_window && &frame == &m_window->frame())
            continue;
        // Only minimised frames are restored; showNormal on the others would undo a maximised
        // window.
        if (minimised)
            frame.showMinimized();
        else if (frame.isMinimized())
            frame.showNormal();
    }
}

void CHalvaneApp::SendPrimaryMapEvent(int event)
{
    if (!m_shownMapView) {
        qCInfo(lcApp) << "no map view shown for map event" << event;
        return;
    }
    m_shownMapView->SendMapEvent(FormatMapEvent(MapLockObject, event));
}

void CHalvaneApp::LockSessionWindows()
{
    RefreshPrimaryWindow();
    // The map hears of the lock before the windows are locked; on unlocking it hears last, when
    // they are back.
    SendPrimaryMapEvent(MapLockEvent);
    m_table.Lock();
    m_signOff.OnWindowsLocked();
    // Hidden, not ended: a dialog in its modal run goes on, with what the
    // user typed, once the windows are shown again.
    for (const QPointer<QDialog>& dialog : std::as_const(m_modelessDialogs))
        if (dialog && dialog->isVisible()) {
            // Only dialogs visible now are noted, so unlocking does not bring up one that was
            // hidden before.
            dialog->hide();
            m_dialogsHiddenByLock.append(dialog);
        }
    // The screen shows nothing of the session while it is locked.
    if (m_window)
        m_window->view().painter().SetSignOffSuspended(true);
}

void CHalvaneApp::UnlockSessionWindows()
{
    RefreshPrimaryWindow();
    m_table.Unlock();
    // The list is emptied before the dialogs are shown, so the next lock starts afresh. A dialog
    // destroyed meanwhile reads as null and is skipped.
    for (const QPointer<QDialog>& dialog : std::exchange(m_dialogsHiddenByLock, {}))
        if (dialog)
            dialog->show();
    if (m_window) {
        m_window->view().painter().SetSignOffSuspended(false);
        m_window->frame().raise();
        m_window->frame().activateWindow();
    }
    SendPrimaryMapEvent(MapUnlockEvent);
}

int CHalvaneApp::FindWindowOfDocument(const CHalvaneDoc& doc) const
{
    for (int i = 0; i < m_table.count(); ++i)
        if (&static_cast<SessionTableWindow*>(m_table.at(i).window)->window().document() == &doc)
            return i;
    return -1;
}

WordAutomation* CHalvaneApp::WordAutomationOf(const CHalvaneDoc& doc) const
{
    const int index = FindWindowOfDocument(doc);
    return index < 0 ? nullptr
                     : static_cast<SessionTableWindow*>(m_table.at(index).window)->window().wordAutomation();
}

bool CHalvaneApp::WatchedWordDocumentOpen(CHalvaneDoc& doc)
{
    WordAutomation* word = WordAutomationOf(doc);
    // A result of 0 counts as open; a window without Word automation gives false.
    return word && word->WatchWordDocument(true) == 0;
}

void CHalvaneApp::StopWordWatch(CHalvaneDoc& doc)
{
    if (WordAutomation* word = WordAutomationOf(doc))
        word->StopWatch();
}

qintptr CHalvaneApp::OwnerKeyOf(const CHalvaneDoc& doc)
{
    RefreshPrimaryWindow();
    const int index = FindWindowOfDocument(doc);
    if (index < 0)
        return 0;
    const SessionWindowTable::Entry& entry = m_table.at(index);
    // A window without an owner stands for itself: key 7 with owner key 0 gives 7, with owner key
    // 3 it gives 3. An unknown document gives 0.
    return entry.ownerKey != 0 ? entry.ownerKey : entry.key;
}

qintptr CHalvaneApp::WindowKeyOf(const CHalvaneDoc& doc)
{
    RefreshPrimaryWindow();
    const int index = FindWindowOfDocument(doc);
    return index < 0 ? 0 : m_table.at(index).key;
}

bool CHalvaneApp::OpenSecondaryWindow(const OpenRequest& r)
{
    return OpenSecondaryWindow(r.key, r.rows, r.cols, r.title, r.ownerKey, r.viewType, r.mapName, r.borderless,
                               r.mapViaHost, r.transferPending, r.child) != nullptr;
}

bool CHalvaneApp::ActivateWindowsOf(CHalvaneDoc& doc)
{
    RefreshPrimaryWindow();
    const int index = FindWindowOfDocument(doc);
    return index >= 0 && m_table.ActivateWindowsOf(*m_table.at(index).window, false);
}

void CHalvaneApp::ReconnectWindow(qintptr key, const QByteArray& address, int port)
{
    CSessionWindow* window = GetSessionWindow(key);
    if (!window)
        return;
    // The owner's connection stays with the owner: another of its windows
    // takes it over before this one connects anew.
    const int index = m_table.FindWindowById(key);
    // A copy, because activating another window below may change the table's entry.
    const SessionWindowTable::Entry entry = m_table.at(index);
    // Needed only when this window is active and has an owner. The first other window with the
    // same owner key takes over.
    for (int i = 0; entry.active && entry.ownerKey != 0 && i < m_table.count(); ++i)
        if (i != index && m_table.at(i).ownerKey == entry.ownerKey) {
            m_table.Activate(m_table.at(i).key);
            break;
        }
    const CLoginConn* connection = window->link().ConnectByName(address, port);
    // The new connection's address becomes the window's key, so the old key no longer finds it. If
    // connecting fails, the key stays.
    if (!connection || !m_table.SetOwnKey(key, qintptr(connection)))
        return;
    m_table.Activate(qintptr(connection));
}

const CHalvaneDoc* CHalvaneApp::PrimaryDocument() const
{
    return m_window ? &m_window->document() : nullptr;
}

QByteArrayList CHalvaneApp::PrimaryHeldEvents() const
{
    return m_window ? m_window->temporaryViews().HeldEvents() : QByteArrayList();
}

// On a screen 1920 wide starting at 0, right() is 1919, so a frame 800 wide asked to x 1500 goes
// to 1920 - 800 = 1120. A frame wider than the screen goes to 0. The height is not adjusted.
void CHalvaneApp::MovePrimaryFrame(int x, int y, int px, int py)
{
    if (!m_window)
        return;
    CMainFrame& frame = m_window->frame();
    // Shifted left where the frame would reach past the screen's right edge.
    if (const QScreen* screen = frame.screen())
        x = qMax(0, qMin(x, screen->availableGeometry().right() + 1 - frame.width()));
    frame.move(x, y);
    QCursor::setPos(px, py);
}
