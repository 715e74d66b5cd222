#pragma once

#include <QByteArray>
#include <QByteArrayList>

// The maps shown in this run, newest first, at most depth entries (none for
// a depth below 1). An entry is a flag byte (1 or 0), the map name and, when
// both are known, a NUL, the displayed checksum, a NUL and the on-site
// checksum.
class MapHistory
{
public:
    explicit MapHistory(int depth = 0) : m_depth(depth) {}

    static QByteArray FormatEntry(const QByteArray& name, const QByteArray& displayedChecksum,
                                  const QByteArray& onSiteChecksum, int flag);

    // Adds the entry for a non-empty name, then trims to the depth; the
    // entry kept, or empty.
    QByteArray AddMapHistory(const QByteArray& name, const QByteArray& displayedChecksum = {},
                             const QByteArray& onSiteChecksum = {}, int flag = 0);
    void SetDepth(int depth);
    int GetDepth() const { return m_depth; }
    void Clear() { m_entries.clear(); }
    const QByteArrayList& GetEntries() const { return m_entries; }

private:
    void trim();

    QByteArrayList m_entries;
    int m_depth;
};
