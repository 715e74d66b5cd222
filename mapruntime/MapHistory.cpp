#include "MapHistory.h"

QByteArray MapHistory::FormatEntry(const QByteArray& name, const QByteArray& displayedChecksum,
                                   const QByteArray& onSiteChecksum, int flag)
{
    QByteArray entry = QByteArray::number(flag).left(1) + name;
    entry += '\0';
    entry += displayedChecksum;
    entry += '\0';
    entry += onSiteChecksum;
    return entry;
}

void MapHistory::SetDepth(int depth)
{
    m_depth = depth;
    trim();
}

void MapHistory::AddMapHistory(const QByteArray& name, const QByteArray& displayedChecksum,
                               const QByteArray& onSiteChecksum, int flag)
{
    m_entries.prepend(FormatEntry(name, displayedChecksum, onSiteChecksum, flag));
    trim();
}

void MapHistory::trim()
{
    while (m_entries.size() > qMax(0, m_depth))
        m_entries.removeLast();
}
