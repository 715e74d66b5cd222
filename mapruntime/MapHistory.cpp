#include "MapHistory.h"

QByteArray MapHistory::FormatEntry(const QByteArray& name, const QByteArray& displayedChecksum,
                                   const QByteArray& onSiteChecksum, int flag)
{
    QByteArray entry(1, flag ? '\1' : '\0');
    entry += name;
    if (!displayedChecksum.isEmpty() && !onSiteChecksum.isEmpty())
        entry += '\0' + displayedChecksum + '\0' + onSiteChecksum;
    return entry;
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
    return m_entries.contains(entry) ? entry : QByteArray();
}

void MapHistory::SetDepth(int depth)
{
    m_depth = depth;
    trim();
}

void MapHistory::trim()
{
    while (m_entries.size() > qMax(0, m_depth))
        m_entries.removeLast();
}
