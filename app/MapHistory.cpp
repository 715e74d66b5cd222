/*
 * Keeps a bounded list of byte-string entries, adding at the front and trimming from the back.
 */
#include "MapHistory.h"

#include <algorithm>

QByteArray MapHistory::Entry(const QByteArray& name, const QByteArray& displayedChecksum,
                             const QByteArray& onSiteChecksum, bool flag)
{
    QByteArray entry(1, flag ? '\1' : '\0');
    entry += name;
    // Checksums go in as a pair or not at all: flag true, name M, checksums A and B give \1 M \0 A
    // \0 B.
    if (!displayedChecksum.isEmpty() && !onSiteChecksum.isEmpty())
        entry += '\0' + displayedChecksum + '\0' + onSiteChecksum;
    return entry;
}

QByteArray MapHistory::Add(const QByteArray& name, const QByteArray& displayedChecksum,
                           const QByteArray& onSiteChecksum, bool flag)
{
    QByteArray entry;
    if (!name.isEmpty()) {
        entry = Entry(name, displayedChecksum, onSiteChecksum, flag);
        m_entries.prepend(entry);
    }
    Trim();
    // At depth 0 the new entry is already trimmed, so the result is empty.
    return m_entries.contains(entry) ? entry : QByteArray();
}

void MapHistory::SetDepth(int depth)
{
    m_depth = depth;
    Trim();
}

void MapHistory::Trim()
{
    // A negative depth counts as zero, so the loop ends once the list is empty.
    while (m_entries.size() > std::max(m_depth, 0))
        m_entries.removeLast();
}
