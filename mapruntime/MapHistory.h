#pragma once

#include <QByteArray>
#include <QByteArrayList>

// The maps shown in this run, newest first, as MapHistoryEntry texts: the
// flag as one character, the name, NUL, the displayed checksum, NUL, the
// on-site checksum. Holds at most depth entries (none for a depth below 1).
class MapHistory
{
public:
    explicit MapHistory(int depth = 0) : m_depth(depth) {}

    void SetDepth(int depth);
    int GetDepth() const { return m_depth; }
    void AddMapHistory(const QByteArray& name, const QByteArray& displayedChecksum,
                       const QByteArray& onSiteChecksum, int flag);
    void Clear() { m_entries.clear(); }
    const QByteArrayList& GetEntries() const { return m_entries; }

    static QByteArray FormatEntry(const QByteArray& name, const QByteArray& displayedChecksum,
                                  const QByteArray& onSiteChecksum, int flag);

private:
    void trim();

    QByteArrayList m_entries;
    int m_depth;
};
