/*
 * Keeps the cache files in a list, oldest write first, with a running byte total. A folder scan
 * inserts files by time, while NoteFile moves a file to the end without comparing times. The total
 * changes by the size stored in an entry, so it matches the list even if the file has changed on
 * disk since.
 */
#include "CacheList.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool statFile(const QByteArray& path, CCacheEntry& entry)
{
    const QFileInfo info(QString::fromLocal8Bit(path));
    if (!info.exists() || !info.isFile())
        return false;
    entry.path = path;
    entry.modified = info.lastModified().toMSecsSinceEpoch();
    entry.size = info.size();
    return true;
}

} // namespace

void CacheList::AddCacheEntry(const QByteArray& path)
{
    CCacheEntry entry;
    if (!statFile(path, entry))
        return;
    m_total += entry.size;
    qsizetype at = 0;
    // Equal times keep their order of arrival: a new 7 among 5, 7, 7, 9 goes to index 3.
    while (at < m_entries.size() && m_entries[at].modified <= entry.modified)
        ++at;
    m_entries.insert(at, entry);
}

bool CacheList::NoteFile(const QByteArray& path)
{
    // Removed before the status is read, so a file that is gone also leaves the list.
    Remove(path);
    CCacheEntry entry;
    if (!statFile(path, entry))
        return false;
    m_total += entry.size;
    m_entries.append(entry);
    return true;
}

void CacheList::Remove(const QByteArray& path)
{
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries[i].path == path) {
            m_total -= m_entries[i].size;
            m_entries.removeAt(i);
            return;
        }
    }
}

void CacheList::ClearCacheList()
{
    m_entries.clear();
    m_total = 0;
}

void CacheList::ScanCacheDirectory(const QByteArray& folder)
{
    const QDir dir(QString::fromLocal8Bit(folder));
    const auto children = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                            QDir::Name);
    for (const QFileInfo& child : children) {
        const QByteArray path = folder + '/' + child.fileName().toLocal8Bit();
        if (child.isDir())
            ScanCacheDirectory(path);
        else
            AddCacheEntry(path);
    }
}
