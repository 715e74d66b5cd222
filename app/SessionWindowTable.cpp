/*
 * Keeps the order, owner and active state of the session windows and drives them through
 * TableWindow. Position matters: entry 0 is the primary, and the first entry with an owner key
 * leads that owner's group. Activate passes the connection on within a group, while Close and
 * ActivateWindowsOf call each other so that a group's later windows close before its first. Since
 * these calls change the table, entries are found again by key afterwards.
 */
#include "SessionWindowTable.h"

void SessionWindowTable::SetPrimary(TableWindow& window, qintptr key)
{
    // The primary starts active, so Activate on it returns at once until another window of its
    // owner has taken the connection.
    Entry primary{key, &window, key, true, false};
    if (m_entries.isEmpty())
        m_entries.append(primary);
    else
        m_entries[0] = primary;
    if (!m_lastActivated)
        m_lastActivated = &window;
}

SessionWindowTable::AddResult SessionWindowTable::Add(qintptr key, TableWindow& window, qintptr ownerKey,
                                                      bool borderless)
{
    if (count() >= MaxWindows)
        return AddResult::TooMany;
    if (FindWindowById(key) >= 0)
        return AddResult::Duplicate;
    m_entries.append(Entry{key, &window, ownerKey, false, borderless});
    return AddResult::Added;
}

int SessionWindowTable::FindWindowByOwner(qintptr ownerKey) const
{
    if (ownerKey == 0 && !m_entries.isEmpty())
        ownerKey = m_entries[0].ownerKey;
    for (int i = 0; i < count(); ++i)
        if (m_entries[i].ownerKey == ownerKey && m_entries[i].active)
            return i;
    return -1;
}

int SessionWindowTable::FindWindowById(qintptr key) const
{
    for (int i = 0; i < count(); ++i)
        if (m_entries[i].key == key)
            return i;
    return -1;
}

int SessionWindowTable::FindWindowByObject(const TableWindow* window) const
{
    for (int i = 0; i < count(); ++i)
        if (m_entries[i].window == window)
            return i;
    return -1;
}

int SessionWindowTable::FirstWindowOf(qintptr ownerKey) const
{
    for (int i = 0; i < count(); ++i)
        if (m_entries[i].ownerKey == ownerKey)
            return i;
    return -1;
}

int SessionWindowTable::Activate(qintptr key)
{
    const int index = FindWindowById(key);
    // A window that is already active is not brought to the foreground again.
    if (index < 0 || m_entries[index].active)
        return index;
    Entry& entry = m_entries[index];
    // A window without an owner shares no connection.
    const int previousIndex = entry.ownerKey == 0 ? -1 : FindWindowByOwner(entry.ownerKey);
    TableWindow* previous = previousIndex >= 0 ? m_entries[previousIndex].window : nullptr;
    // Both active flags are switched before any call into the windows, so a lookup by owner made
    // from there finds the new holder.
    if (previousIndex >= 0)
        m_entries[previousIndex].active = false;
    entry.active = true;
    m_lastActivated = entry.window;
    // The connection moves while the old window is still enabled. Host data resumes last, once the
    // new window holds the connection and is enabled.
    if (previous)
        entry.window->TakeOverConnection(*previous);
    entry.window->BringToForeground();
    if (previous)
        previous->SetWindowActive(false);
    entry.window->SetWindowActive(true);
    entry.window->ResumeHostData();
    return index;
}

bool SessionWindowTable::SetOwnKey(qintptr key, qintptr newKey)
{
    const int index = FindWindowById(key);
    if (index < 0)
        return false;
    Entry& entry = m_entries[index];
    entry.key = entry.ownerKey = newKey;
    // Cleared so that the next Activate with newKey runs in full instead of returning early.
    entry.active = false;
    return true;
}

bool SessionWindowTable::Close(qintptr key)
{
    int index = FindWindowById(key);
    if (index <= 0)
        return false;
    const qintptr owner = m_entries[index].ownerKey;
    // Closing the first window of an owner closes the later ones too. In those nested calls the
    // window is not its owner's first, so they go no deeper.
    if (FirstWindowOf(owner) == index) {
        ActivateWindowsOf(*m_entries[index].window, false);
        index = FindWindowById(key);
    }
    if (m_entries[index].active) {
        // Key 5 becomes 1005 while the connection changes hands, so a lookup of 5 from inside
        // those calls finds nothing. The successor is another window of the same owner, else an
        // active one, for which Activate returns at once, else the primary.
        m_entries[index].key += ClosingKeyOffset;
        int next = -1;
        for (int i = 0; i < count() && next < 0; ++i)
            if (i != index && m_entries[i].ownerKey == owner)
                next = i;
        for (int i = 0; i < count() && next < 0; ++i)
            if (i != index && m_entries[i].active)
                next = i;
        if (next < 0)
            next = 0;
        // The next window takes the connection from the closing one, the
        // active window of its owner.
        Activate(m_entries[next].key);
        index = FindWindowById(key + ClosingKeyOffset);
    }
    TableWindow* window = m_entries[index].window;
    window->CloseTemporaryView();
    m_entries.remove(index);
    // Unlock calls every window on this list, so a removed one must not stay there.
    m_hiddenByLock.removeAll(window);
    if (m_lastActivated == window)
        m_lastActivated = m_entries.isEmpty() ? nullptr : m_entries[0].window;
    // Comes after all other use of the window, since the handler may destroy it.
    if (onClosed)
        onClosed(*window);
    return true;
}

bool SessionWindowTable::ActivateWindowsOf(const TableWindow& window, bool closeTempView)
{
    const int own = FindWindowByObject(&window);
    if (own < 0)
        return false;
    const int first = FirstWindowOf(m_entries[own].ownerKey);
    const qintptr firstKey = m_entries[first].key;
    const qintptr owner = m_entries[first].ownerKey;
    Activate(firstKey);
    // Keys are collected rather than indexes, because each Close shifts the entries behind it.
    QVector<qintptr> closing;
    for (int i = FindWindowById(firstKey) + 1; i < count(); ++i)
        if (first == 0 || m_entries[i].ownerKey == owner)
            closing.append(m_entries[i].key);
    const qintptr ownKey = m_entries[own].key;
    // One Close can remove several listed windows. If A and B share an owner and follow the
    // primary, closing A takes B along, and B's key is then skipped.
    for (qintptr key : std::as_const(closing))
        if (FindWindowById(key) > 0)
            Close(key);
    const int firstNow = FindWindowById(firstKey);
    if (firstNow >= 0) {
        if (closeTempView)
            m_entries[firstNow].window->CloseTemporaryView();
        m_entries[firstNow].window->ResumeHostData();
    }
    return closing.contains(ownKey);
}

void SessionWindowTable::Lock()
{
    m_locked = true;
    // Windows that were already hidden are not remembered, so Unlock leaves them hidden.
    for (int i = 1; i < count(); ++i)
        if (m_entries[i].window->HideForLock())
            m_hiddenByLock.append(m_entries[i].window);
}

void SessionWindowTable::Unlock()
{
    m_locked = false;
    // The list is emptied before the first window is shown, ready for the next Lock.
    for (TableWindow* window : std::exchange(m_hiddenByLock, {}))
        window->ShowAfterLock();
    for (const Entry& entry : std::as_const(m_entries))
        entry.window->ResumeHostData();
}

QByteArray FormatMapEvent(int object, int event)
{
    // Object 1997 with event 146 gives "0199700146". rightJustified pads but does not cut, so both
    // numbers must stay below 100000 to keep the fields at five digits.
    return QByteArray::number(object).rightJustified(5, '0') + QByteArray::number(event).rightJustified(5, '0');
}
