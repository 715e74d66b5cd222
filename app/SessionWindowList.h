#pragma once

#include "SessionWindowTable.h"

#include <HostSessionWindows.h>

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class CMainFrame;
class CSessionLink;
class CSessionWindow;
class SessionDialogList;
class SessionTableWindow;
class ShownMapView;
class WordAutomation;
struct ViewFontSettings;

// The session windows: the primary one and up to 19 the host opens, in
// the window table (windows of one owner share its connection), what the
// host's window commands do to them, and the lock that hides them while
// the session is signed off.
class SessionWindowList : public QObject, public HostSessionWindows
{
    Q_OBJECT

public:
    // The map event of the lock and of its end, sent to the primary view's
    // shown map.
    static constexpr int MapLockObject = 1997;
    static constexpr int MapLockEvent = 146;
    static constexpr int MapUnlockEvent = 147;

    // primaryWindow: the primary session window (none: null);
    // makeSecondary makes a window the host opens.
    SessionWindowList(SessionDialogList& dialogs, std::function<CSessionWindow*()> primaryWindow,
                      std::function<std::unique_ptr<CSessionWindow>()> makeSecondary);
    ~SessionWindowList() override;

    const SessionWindowTable& table() const { return m_table; }
    // The new window's frame; null when refused (the user was told).
    CMainFrame* OpenSecondaryWindow(qintptr key, int rows, int cols, const QByteArray& title, qintptr ownerKey,
                                    int viewType, const QByteArray& mapName, bool borderless, int mapArg1,
                                    int mapArg2, bool child);
    int GetWindowCount();
    CSessionWindow* GetSessionWindow(qintptr key);
    // Every window goes (at exit).
    void Clear();

    // The secondary windows are hidden, the session's dialogs too, and the
    // primary screen shows nothing of the session; Unlock brings it back.
    void Lock();
    void Unlock();
    bool IsLocked() const { return m_table.IsLocked(); }
    // The first window comes up and the windows after it close.
    void ActivateFirstWindows();
    // The session windows follow the primary frame: minimised with it, and
    // restored when it comes back.
    void SyncWindowStates(bool minimised);
    // Every secondary window's view shows the primary view's fonts.
    void ApplyToSecondaryViews(const ViewFontSettings& setting);
    // The map view the primary frame shows (none: null).
    void SetShownMapView(ShownMapView* view) { m_shownMapView = view; }
    ShownMapView* shownMapView() const { return m_shownMapView; }

    // What the connect road asks of the window of a session.
    bool isSecondaryWindow(const CSessionLink& session) const;
    // The first window on the session's connection comes up; its session
    // (this one when no other).
    CSessionLink* ActivateFirstWindow(CSessionLink& session);
    void ActivateWindowsOf(CSessionLink& session);
    bool CloseWindowOf(CSessionLink& session);
    void CloseTemporaryView(CSessionLink& session);
    // The document's window shows the PC backup dialog.
    void ShowPcBackupDialog(CHalvaneDoc& doc);
    // The word processor commands of the document's window (none: null).
    WordAutomation* WordAutomationOf(const CHalvaneDoc& doc) const;

    // HostSessionWindows
    qintptr OwnerKeyOf(const CHalvaneDoc& doc) override;
    qintptr WindowKeyOf(const CHalvaneDoc& doc) override;
    bool OpenSecondaryWindow(const OpenRequest& request) override;
    int ActivateSessionWindow(qintptr key) override;
    int CloseSessionWindow(qintptr key) override;
    bool ActivateWindowsOf(CHalvaneDoc& doc) override;
    void ReconnectWindow(qintptr key, const QByteArray& address, int port) override;
    const CHalvaneDoc* PrimaryDocument() const override;
    QByteArrayList PrimaryHeldEvents() const override;
    void MovePrimaryFrame(int x, int y, int px, int py) override;

private:
    // The primary window joins the table once it exists.
    void RefreshPrimaryWindow();
    CSessionWindow& WindowAt(int index) const;
    int FindWindowOfSession(const CSessionLink& session) const;
    int FindWindowOfDocument(const CHalvaneDoc& doc) const;
    void SendPrimaryMapEvent(int event);
    void OnWindowClosed(TableWindow& window);

    SessionDialogList& m_dialogs;
    std::function<CSessionWindow*()> m_primaryWindow;
    std::function<std::unique_ptr<CSessionWindow>()> m_makeSecondary;
    SessionWindowTable m_table;
    std::unique_ptr<SessionTableWindow> m_primaryEntry;
    std::vector<std::unique_ptr<SessionTableWindow>> m_secondaryWindows;
    ShownMapView* m_shownMapView = nullptr;
};
