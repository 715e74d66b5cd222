#pragma once

#include <QByteArray>
#include <QString>
#include <list>
#include <optional>

// What the undo list needs of the edited map: its whole state as a saved
// map archive, and loading such a state back.
class IUndoDocument
{
public:
    virtual ~IUndoDocument() = default;
    virtual QByteArray SaveSnapshot() const = 0;
    virtual void LoadSnapshot(const QByteArray& snapshot) = 0;
};

// Undo and redo of whole map states, at most kMaxEntries snapshots. Each
// entry's description names the edit leading from its state to the next.
class UndoStack
{
public:
    static constexpr int kMaxEntries = 20;

    explicit UndoStack(IUndoDocument& document) : m_document(document) {}

    // A snapshot of the present document, for a step recorded later.
    QByteArray TakeSnapshot() const { return m_document.SaveSnapshot(); }
    // Records a step: the present document, or the snapshot taken earlier.
    void RecordUndo(const QString& description,
                    std::optional<QByteArray> snapshot = std::nullopt);
    void ClearUndo();
    bool Undo();
    bool Redo();

    bool CanUndo() const { return m_current != m_entries.end(); }
    bool CanRedo() const { return m_redo != m_entries.end(); }
    QString UndoDescription() const { return CanUndo() ? m_current->description : QString(); }
    QString RedoDescription() const { return CanRedo() ? m_redo->description : QString(); }
    // The Edit menu's texts.
    QString UndoMenuText() const;
    // Renames the step the next Undo reverts (a resize that only moved).
    void RenameUndo(const QString& description)
    {
        if (CanUndo())
            m_current->description = description;
    }
    QString RedoMenuText() const;
    int EntryCount() const { return int(m_entries.size()); }

private:
    struct Entry
    {
        QByteArray snapshot;
        QString description;
    };
    using Position = std::list<Entry>::iterator;

    void Append(Entry entry);
    void Load(const QByteArray& snapshot);

    IUndoDocument& m_document;
    std::list<Entry> m_entries;
    Position m_current = m_entries.end();
    Position m_redo = m_entries.end();
    bool m_recording = true;
};
