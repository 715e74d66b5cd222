#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>

// One history entry taken apart for display: a checksum that the entry does
// not hold reads "NA".
struct MapHistoryRow
{
    int flag = 0;
    QByteArray name;
    QByteArray displayedChecksum = "NA";
    QByteArray onSiteChecksum = "NA";
};

// The maps shown in this run, newest first, at most depth entries (none for
// a depth below 1). An entry is a flag byte (1 or 0), the map name and, when
// both are known, a NUL, the displayed checksum, a NUL and the on-site
// checksum. Flag 1 marks a map that may be opened in the editor.
class MapHistory : public QObject
{
    Q_OBJECT

public:
    explicit MapHistory(int depth = 0) : m_depth(depth) {}

    static QByteArray FormatEntry(const QByteArray& name, const QByteArray& displayedChecksum,
                                  const QByteArray& onSiteChecksum, int flag);
    // The flag is the first byte; the rest splits at its first NUL into the
    // name and the checksums, which split at their first NUL.
    static MapHistoryRow ParseEntry(const QByteArray& entry);

    // Adds the entry for a non-empty name, then trims to the depth; the
    // entry kept, or empty.
    QByteArray AddMapHistory(const QByteArray& name, const QByteArray& displayedChecksum = {},
                             const QByteArray& onSiteChecksum = {}, int flag = 0);
    void SetDepth(int depth);
    int GetDepth() const { return m_depth; }
    void Clear() { m_entries.clear(); }
    const QByteArrayList& GetEntries() const { return m_entries; }

signals:
    // A map was added (whether or not the depth keeps it).
    void entryAdded(const QByteArray& entry, int depth);

private:
    void trim();

    QByteArrayList m_entries;
    int m_depth;
};
