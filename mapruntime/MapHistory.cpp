/*
 * Keeps the list of shown maps and converts entries to and from their byte form. An addition is
 * formatted, put in front, trimmed to the depth and only then signalled, so listeners see the
 * trimmed list.
 */
#include "MapHistory.h"

QByteArray MapHistory::FormatEntry(const QByteArray& name, const QByteArray& displayedChecksum,
                                   const QByteArray& onSiteChecksum, int flag)
{
    QByteArray entry(1, flag ? '\1' : '\0');
    entry += name;
    // One checksum alone is left out, and both then read "NA" when parsed.
    if (!displayedChecksum.isEmpty() && !onSiteChecksum.isEmpty())
        entry += '\0' + displayedChecksum + '\0' + onSiteChecksum;
    return entry;
}

MapHistoryRow MapHistory::ParseEntry(const QByteArray& entry)
{
    MapHistoryRow row;
    if (entry.isEmpty())
        return row;
    row.flag = uchar(entry[0]);
    // The flag is cut off before the search because flag 0 is itself a NUL and would be taken for
    // the end of the name.
    const QByteArray rest = entry.mid(1);
    const qsizetype nameEnd = rest.indexOf('\0');
    if (nameEnd < 0) {
        row.name = rest;
        return row;
    }
    row.name = rest.left(nameEnd);
    const QByteArray checksums = rest.mid(nameEnd + 1);
    const qsizetype displayedEnd = checksums.indexOf('\0');
    if (displayedEnd < 0) {
        row.displayedChecksum = checksums;
        return row;
    }
    row.displayedChecksum = checksums.left(displayedEnd);
    row.onSiteChecksum = checksums.mid(displayedEnd + 1);
    return row;
}

QByteArray MapHistory::AddMapHistory(const QByteArray& name, const QByteArray& displayedChecksum,
                                     const QByteArray& onSiteChecksum, int flag)
{
    QByteArray entry;
    if (!name.isEmpty()) {
        entry = FormatEntry(name, displayedChecksum, onSiteChecksum, flag);
        m_entries.prepend(entry);
    }
    trim();
    if (!entry.isEmpty())
        emit entryAdded(entry, m_depth);
    // With a depth of 0 the new entry is already trimmed away, so the result is empty although the
    // signal was sent.
    return m_entries.contains(entry) ? entry : QByteArray();
}

void MapHistory::SetDepth(int depth)
{
    m_depth = depth;
    trim();
}

void MapHistory::trim()
{
    // A negative depth counts as 0; otherwise the loop would go on removing from an empty list.
    while (m_entries.size() > qMax(0, m_depth))
        m_entries.removeLast();
}
