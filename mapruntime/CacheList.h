#pragma once

#include <QByteArray>
#include <QList>
#include <cstdint>

// One file of the map cache as the cache list knows it.
struct CCacheEntry
{
    QByteArray path;
    std::int64_t modified = 0; // last write, ms since the epoch
    qint64 size = 0;
};

// The cache files in ascending modification time, with their byte total.
class CacheList
{
public:
    // Inserts the file before the first entry modified later; nothing when
    // the file's status cannot be read.
    void AddCacheEntry(const QByteArray& path);
    // Re-enters the file as the most recent one; false when it is gone.
    bool NoteFile(const QByteArray& path);
    // Removes the most recent entry of that path.
    void Remove(const QByteArray& path);
    void ClearCacheList();
    // Every file below the folder, recursively.
    void ScanCacheDirectory(const QByteArray& folder);

    const QList<CCacheEntry>& entries() const { return m_entries; }
    qint64 totalBytes() const { return m_total; }

private:
    QList<CCacheEntry> m_entries;
    qint64 m_total = 0;
};
