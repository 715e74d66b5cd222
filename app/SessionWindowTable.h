#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>
#include <functional>

// One session window as the window table drives it.
class TableWindow
{
public:
    virtual ~TableWindow() = default;

    // Takes the live connection, the pending host input and the function-key
    // strings over from that window of the same owner.
    virtual void TakeOverConnection(TableWindow& from) = 0;
    // The frame's state: the active window is enabled, the others disabled.
    virtual void SetWindowActive(bool active) = 0;
    virtual void BringToForeground() = 0;
    // The host-data processor runs again with no new data.
    virtual void ResumeHostData() = 0;
    virtual void CloseTemporaryView() = 0;
    // Hidden while the session is locked; true when it was visible.
    virtual bool HideForLock() = 0;
    virtual void ShowAfterLock() = 0;
};

// The session windows: entry 0 the primary window, then up to 19 windows
// the host opened. Windows sharing an owner key share one connection, held
// by the owner's one active window.
class SessionWindowTable
{
public:
    static constexpr int MaxWindows = 20;
    // Keys of closing windows are moved out of the host's range.
    static constexpr qintptr ClosingKeyOffset = 1000;

    struct Entry
    {
        qintptr key = 0;
        TableWindow* window = nullptr;
        qintptr ownerKey = 0;
        bool active = false;
        bool borderless = false;
    };

    enum class AddResult { Added, TooMany, Duplicate };

    // Entry 0, active, its key its own owner key.
    void SetPrimary(TableWindow& window, qintptr key);
    AddResult Add(qintptr key, TableWindow& window, qintptr ownerKey, bool borderless);

    // -1 when nothing matches. Owner 0 is the primary window's owner.
    int FindWindowByOwner(qintptr ownerKey) const;
    int FindWindowById(qintptr key) const;
    int FindWindowByObject(const TableWindow* window) const;
    // The first entry of that owner, active or not.
    int FirstWindowOf(qintptr ownerKey) const;

    // The entry index, or -1 for an unknown key.
    int Activate(qintptr key);
    // The window of that key is its own owner under a new key, not yet
    // active; false for an unknown key.
    bool SetOwnKey(qintptr key, qintptr newKey);
    // The window leaves the table (its owner deletes it through onClosed);
    // false for the primary window and unknown keys.
    bool Close(qintptr key);
    // Activates the first window of the window's owner and closes the
    // windows after it: all when that is the primary window, else those of
    // the same owner. True when the window itself was closed.
    bool ActivateWindowsOf(const TableWindow& window, bool closeTempView);

    // Hides every visible secondary window; Unlock shows them again.
    void Lock();
    void Unlock();
    bool IsLocked() const { return m_locked; }

    int count() const { return int(m_entries.size()); }
    const Entry& at(int index) const { return m_entries[index]; }
    TableWindow* lastActivated() const { return m_lastActivated; }

    // Runs for each window that left the table.
    std::function<void(TableWindow&)> onClosed;

private:
    QVector<Entry> m_entries;
    QVector<TableWindow*> m_hiddenByLock;
    TableWindow* m_lastActivated = nullptr;
    bool m_locked = false;
};

// The text of a map event: object and event, five digits each.
QByteArray FormatMapEvent(int object, int event);
