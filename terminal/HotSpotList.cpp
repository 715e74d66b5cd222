/*
 * Keeps the hot spots packed at the front of a fixed array, so an entry's index is also the basis
 * of its hot key id. Adding first clears whatever the new rectangle touches, and removing closes
 * the gap and moves the hot keys of the entries that slide down. Queries by cell come down to one
 * search for the first rectangle holding the cell, then test that entry's enabled flag, ids or
 * label. Changes to the table can shift entries, so pointers from the lookups are only good until
 * the next change.
 */
#include "HotSpotList.h"

int CHotSpotList::Add(int left, int top, int right, int bottom, int idColumn, int idRow,
                      const QByteArray& command, const QByteArray& label, int enabled,
                      const QByteArray& picture)
{
    // An all-zero rectangle counts as no hot spot and leaves the table as it was.
    if (left == 0 && top == 0 && right == 0 && bottom == 0)
        return 0;
    // Overlapping entries go before the capacity test, so a full table still takes a hot spot that
    // replaces one. When 0 is returned below, nothing was removed.
    RemoveInRect({left, top, right, bottom});
    if (m_count >= MaxEntries)
        return 0;
    HotSpot& e = m_entries[m_count++];
    // The reset gives the slot kind 6 and no hot key; a label passed to Add is stored without
    // registering a key, which is SetLabel's work.
    e = HotSpot{};
    e.command = command;
    e.left = left;
    e.top = top;
    e.right = right;
    e.bottom = bottom;
    e.idColumn = idColumn;
    e.idRow = idRow;
    e.valid = 1;
    e.label = label;
    e.enabled = enabled;
    e.picture = picture;
    return 1;
}

// The index must lie within the used entries, since the shift and the count below don't check it.
void CHotSpotList::RemoveAtIndex(int index)
{
    // Frees the id of this index first, because the entry sliding into its place may need it.
    UnregisterHotKeyAt(index);
    for (int i = index; i + 1 < m_count; ++i) {
        m_entries[i] = m_entries[i + 1];
        // The entry moved up: its hot key moves to the id of its new index.
        if (m_entries[i].hotKeyChar != 0) {
            // The old id is released before the new one is taken, which also leaves it free for
            // the next round. Removing index 2 moves the key of entry 3 from id 1003 to 1002, then
            // that of entry 4 from 1004 to 1003.
            if (unregisterHotKey)
                unregisterHotKey(HotKeyBase + i + 1);
            if (registerHotKey)
                registerHotKey(HotKeyBase + i, m_entries[i].hotKeyChar);
        }
    }
    m_entries[--m_count] = HotSpot{};
}

bool CHotSpotList::RemoveInRect(CellRect rect)
{
    rect = rect.normalized();
    bool removed = false;
    for (int i = 0; i < m_count;) {
        if (m_entries[i].rect().normalized().intersects(rect)) {
            // The next entry has slid into i, so i stays; advancing here would skip it.
            RemoveAtIndex(i);
            removed = true;
        } else {
            ++i;
        }
    }
    return removed;
}

void CHotSpotList::RemoveAll()
{
    // Must come before the entries are blanked, as they tell which ids hold a key.
    UnregisterAllHotKeys();
    for (HotSpot& e : m_entries)
        e = HotSpot{};
    m_count = 0;
}

// Cuts each hot spot to the source and adds the piece at the same offset in the destination. With
// source 2,1,6,3 and destination 10,5,14,7 the shift is 8,4, so a hot spot 4,1,8,2 is cut to
// 4,1,6,2 and lands at 12,5,14,6.
void CHotSpotList::MoveRect(CellRect source, CellRect destination, bool keepSource)
{
    // The removals below would drop entries that are still to be read, above all when the two
    // areas overlap, so the loop reads a snapshot. Its callbacks stay unset.
    const CHotSpotList copy = [this] {
        CHotSpotList c;
        c.m_entries = m_entries;
        c.m_count = m_count;
        return c;
    }();
    source = source.normalized();
    destination = destination.normalized();
    RemoveInRect(destination);
    if (!keepSource)
        RemoveInRect(source);
    const int dx = destination.left - source.left;
    const int dy = destination.top - source.top;
    for (int i = 0; i < copy.m_count; ++i) {
        const HotSpot& e = copy.m_entries[i];
        if (!e.rect().intersects(source))
            continue;
        const CellRect cut = e.rect().intersected(source);
        Add(cut.left + dx, cut.top + dy, cut.right + dx, cut.bottom + dy, e.idColumn, e.idRow,
            e.command, e.label, e.enabled, {});
    }
}

void CHotSpotList::ReplaceIds(int oldColumn, int oldRow, int newColumn, int newRow)
{
    for (int i = 0; i < m_count; ++i)
        if (m_entries[i].idColumn == oldColumn && m_entries[i].idRow == oldRow) {
            m_entries[i].idColumn = newColumn;
            m_entries[i].idRow = newRow;
        }
}

void CHotSpotList::CopyFrom(const CHotSpotList& other)
{
    // Releases this list's own keys while its entries still name them. The callbacks aren't
    // copied, and other must be a different list, or it would be emptied here.
    RemoveAll();
    m_entries = other.m_entries;
    m_count = other.m_count;
}

int CHotSpotList::IndexAt(int col, int row) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_entries[i].rect().contains(col, row))
            return i;
    return -1;
}

const HotSpot* CHotSpotList::RectAt(int col, int row) const
{
    const int i = IndexAt(col, row);
    return i < 0 ? nullptr : &m_entries[i];
}

const HotSpot* CHotSpotList::FindAt(int col, int row, int idColumn, int idRow) const
{
    const HotSpot* e = RectAt(col, row);
    if (e && e->enabled && e->idColumn == idColumn && e->idRow == idRow)
        return e;
    return nullptr;
}

const QByteArray* CHotSpotList::LabelAt(int col, int row) const
{
    const HotSpot* e = RectAt(col, row);
    if (e && e->enabled && !e->label.isEmpty())
        return &e->label;
    return nullptr;
}

int CHotSpotList::GetKindAt(int col, int row) const
{
    const HotSpot* e = RectAt(col, row);
    // Without a hot spot the answer is 6, the same as the default kind.
    return e ? e->kind : 6;
}

void CHotSpotList::SetKindAt(int col, int row, int kind)
{
    const int i = IndexAt(col, row);
    if (i >= 0)
        m_entries[i].kind = kind;
}

void CHotSpotList::SetEnabledAt(int col, int row, int enabled)
{
    const int i = IndexAt(col, row);
    if (i >= 0)
        m_entries[i].enabled = enabled;
}

int CHotSpotList::GetHotKeyAt(int col, int row) const
{
    const HotSpot* e = RectAt(col, row);
    return e ? e->hotKeyChar : 0;
}

QByteArray CHotSpotList::PictureAt(int col, int row) const
{
    const HotSpot* e = RectAt(col, row);
    return e ? e->picture : QByteArray();
}

void CHotSpotList::GetIds(int index, int& idColumn, int& idRow) const
{
    if (index < 0 || index >= m_count) {
        // The pair -1, -1 is also what a hot spot tied to no cursor position carries.
        idColumn = idRow = -1;
        return;
    }
    idColumn = m_entries[index].idColumn;
    idRow = m_entries[index].idRow;
}

bool CHotSpotList::SameHotSpot(int col1, int row1, int col2, int row2) const
{
    const int a = IndexAt(col1, row1);
    const int b = IndexAt(col2, row2);
    if (a == b)
        return true;
    // Cells with no hot spot and cells with a disabled one count as the same nothing, so only a
    // change that involves an enabled hot spot gives false.
    const bool aOff = a < 0 || !m_entries[a].enabled;
    const bool bOff = b < 0 || !m_entries[b].enabled;
    return aOff && bOff;
}

const HotSpot* CHotSpotList::FindByText(int idColumn, int idRow, const QByteArray& text) const
{
    for (int i = 0; i < m_count; ++i) {
        const HotSpot& e = m_entries[i];
        if (e.enabled && e.idColumn == idColumn && e.idRow == idRow
            && (e.command == text || e.command == text + '\r'))
            return &e;
    }
    return nullptr;
}

const HotSpot* CHotSpotList::FindByTextNoCase(int idColumn, int idRow, const QByteArray& text,
                                              bool lower) const
{
    // Tries the all-lower form, then the text as given: "PU" finds "pu" or "PU", each with or
    // without a carriage return, but not "Pu".
    if (lower)
        if (const HotSpot* e = FindByText(idColumn, idRow, text.toLower()))
            return e;
    return FindByText(idColumn, idRow, text);
}

void CHotSpotList::SetLabel(int index, const QByteArray& text)
{
    if (index < 0 || index >= m_count)
        return;
    HotSpot& e = m_entries[index];
    // Only a three-character label with a dot in the middle makes a hot key: "3.k" gives number 3
    // and character 107. A first character that is no digit gives number 0.
    if (text.size() == 3 && text[1] == '.') {
        // The new key uses the same id, so the old one is released first.
        UnregisterHotKeyAt(index);
        e.hotKeyNumber = text[0] >= '0' && text[0] <= '9' ? text[0] - '0' : 0;
        e.hotKeyChar = static_cast<unsigned char>(text[2]);
        if (registerHotKey)
            registerHotKey(HotKeyBase + index, e.hotKeyChar);
    }
    e.label = text;
}

void CHotSpotList::SetLabelAt(int col, int row, const QByteArray& text)
{
    SetLabel(IndexAt(col, row), text);
}

void CHotSpotList::UnregisterHotKeyAt(int index)
{
    // A character of 0 means no key is held, so a second call does nothing.
    if (index < 0 || index >= m_count || m_entries[index].hotKeyChar == 0)
        return;
    if (unregisterHotKey)
        unregisterHotKey(HotKeyBase + index);
    m_entries[index].hotKeyNumber = 0;
    m_entries[index].hotKeyChar = 0;
}

void CHotSpotList::UnregisterAllHotKeys()
{
    for (int i = 0; i < m_count; ++i)
        UnregisterHotKeyAt(i);
}
