/*
 * Keeps whole-document snapshots in one list with two positions: m_current, the state the next
 * undo loads, and m_redo, the state the next redo loads, with end() meaning none. While a redo
 * exists, the entry just before m_redo holds the state on show. RecordUndo must run before the
 * edit, or be given a snapshot taken before it.
 */
#include "UndoStack.h"

void UndoStack::Append(Entry entry)
{
    while (int(m_entries.size()) >= kMaxEntries)
        m_entries.pop_front();
    m_entries.push_back(std::move(entry));
}

void UndoStack::RecordUndo(const QString& description, std::optional<QByteArray> snapshot)
{
    Entry entry{snapshot ? std::move(*snapshot) : m_document.SaveSnapshot(), description};
    // A new step drops the entries past the current one, redo states included; with nothing to
    // undo the whole list goes.
    const Position keepUpTo = CanUndo() ? std::next(m_current) : m_entries.begin();
    m_entries.erase(keepUpTo, m_entries.end());
    m_redo = m_entries.end();
    Append(std::move(entry));
    m_current = std::prev(m_entries.end());
}

void UndoStack::ClearUndo()
{
    // Load sets the flag to false, so a document that clears the history while loading a snapshot
    // does not lose it.
    if (!m_recording)
        return;
    m_entries.clear();
    m_current = m_redo = m_entries.end();
}

bool UndoStack::Undo()
{
    if (!CanUndo())
        return false;
    const Position e = m_current;
    const QByteArray target = e->snapshot;
    m_current = e == m_entries.begin() ? m_entries.end() : std::prev(e);
    if (!CanRedo()) {
        // Without a redo position the undone entry is the last one, so the
        // oldest entry that may go is never the current one.
        Append({m_document.SaveSnapshot(), e->description});
        m_redo = std::prev(m_entries.end());
    } else {
        m_redo = std::prev(m_redo);
        // After edits a and b, two undos make the middle entry the redo target, so it takes the
        // label a from the entry before it; Redo gives it b again.
        if (m_redo != m_entries.begin())
            m_redo->description = std::prev(m_redo)->description;
    }
    Load(target);
    return true;
}

bool UndoStack::Redo()
{
    if (!CanRedo())
        return false;
    const Position e = m_redo;
    m_redo = std::next(e);
    if (CanUndo()) {
        m_current = std::next(m_current);
        if (std::next(m_current) != m_entries.end())
            m_current->description = std::next(m_current)->description;
    } else {
        m_current = m_entries.begin();
    }
    Load(e->snapshot);
    // The current position stays one entry behind the loaded last one.
    if (!CanRedo())
        m_entries.pop_back();
    return true;
}

void UndoStack::Load(const QByteArray& snapshot)
{
    m_recording = false;
    m_document.LoadSnapshot(snapshot);
    m_recording = true;
}

QString UndoStack::UndoMenuText() const
{
    return QStringLiteral("&Undo %1\tCtrl+Z").arg(UndoDescription());
}

QString UndoStack::RedoMenuText() const
{
    return QStringLiteral("&Redo %1\tCtrl+Y").arg(RedoDescription());
}
