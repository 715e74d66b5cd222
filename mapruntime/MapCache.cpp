/*
 * Stores items as files in one folder per type, under names confined to that folder. Maps, images
 * and backdrops start with a four-byte version that readers of the data never see; security files
 * hold the data alone. Reads, writes and deletions go through GetCachePath and then tell the
 * options object, which is how its record of cache files follows the disk.
 */
#include "MapCache.h"

#include "ContainedFiles.h"
#include "MapOptions.h"
#include "MapServerProtocol.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

using namespace MapServerProtocol;

namespace {

const char* typeFolder(int type)
{
    switch (type) {
    case Map: return "maps";
    case Image: return "images";
    case Backdrop: return "bd";
    default: return nullptr;
    }
}

QString local(const QByteArray& path)
{
    return QString::fromLocal8Bit(path);
}

} // namespace

MapCache::MapCache(CMapOptions& options, QByteArray securityFolder)
    : m_options(options), m_securityFolder(std::move(securityFolder))
{
}

// Turns a\.\b//c into a/b/c. A leading slash, a zero byte or a part equal to .. gives an empty
// name, which callers take as a refusal.
QByteArray MapCache::ConfineName(const QByteArray& name)
{
    QByteArray cleaned = name;
    cleaned.replace('\\', '/');
    if (cleaned.startsWith('/') || cleaned.contains('\0'))
        return {};
    QByteArrayList parts;
    for (const QByteArray& part : cleaned.split('/')) {
        if (part == "..")
            return {};
        if (!part.isEmpty() && part != ".")
            parts.append(part);
    }
    return parts.join('/');
}

QByteArray MapCache::GetCachePath(const QByteArray& name, int type)
{
    const QByteArray confined = ConfineName(name);
    if (confined.isEmpty())
        return {};
    const QByteArray root = cacheRoot(type);
    return root.isEmpty() ? QByteArray() : root + '/' + confined;
}

// Empty for a type without a folder. Security is handled first, because typeFolder knows no folder
// for it.
QByteArray MapCache::cacheRoot(int type)
{
    if (type == Security)
        return m_securityFolder;
    const char* folder = typeFolder(type);
    if (!folder)
        return {};
    QByteArray dir = m_options.GetCacheDir();
    dir.replace('\\', '/');
    return dir + '/' + folder;
}

// 0 means no version: a security item, a missing file or one shorter than four bytes.
int MapCache::ReadCachedVersion(const QByteArray& name, int type)
{
    if (type == Security)
        return 0;
    const QByteArray path = GetCachePath(name, type);
    if (path.isEmpty())
        return 0;
    QFile file(local(path));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(4);
    return head.size() == 4 ? qFromLittleEndian<std::int32_t>(head.constData()) : 0;
}

// The file is opened for writing too, because its header is rewritten, so a file that cannot be
// written counts as not cached.
bool MapCache::ReadCachedFile(const QByteArray& name, QIODevice& out, int type)
{
    const QByteArray path = GetCachePath(name, type);
    if (path.isEmpty())
        return false;
    QFile file(local(path));
    // A missing item stays missing: opening must not create it.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    if (type != Security) {
        const QByteArray head = file.read(4);
        if (head.size() != 4)
            return false;
        // Writing the same bytes again makes the file the most recently used.
        file.seek(0);
        file.write(head);
        file.flush();
        // Only the data behind the header goes to out.
        file.seek(4);
    }
    out.write(file.readAll());
    // Rewound so that the caller reads the item from its start.
    out.seek(0);
    file.close();
    m_options.NoteCacheFile(path, true);
    return true;
}

bool MapCache::WriteCacheFile(const QByteArray& name, const QByteArray& data, int type, int version)
{
    const QByteArray path = GetCachePath(name, type);
    if (path.isEmpty())
        return false;
    QByteArray bytes;
    if (type != Security) {
        char head[4];
        // Version 3 is stored as the bytes 03 00 00 00, the order ReadCachedVersion expects on
        // every platform.
        qToLittleEndian(std::int32_t(version), head);
        bytes = QByteArray(head, 4);
    }
    // Owner-only, and never through a link planted below the cache folder.
    const QByteArray root = cacheRoot(type);
    QString error;
    // The write takes a path relative to the root: with root c/maps, c/maps/a/b becomes a/b. If
    // the root cannot be made, nothing is written.
    const bool ok = QDir().mkpath(local(root)) &&
                    ContainedFiles::Write(local(root), path.mid(root.size() + 1), bytes + data, &error, 0600, 0700);
    m_options.NoteCacheFile(path, true);
    return ok;
}

// Works on maps only. The list entry goes even when there was no file to remove, and the result
// tells only about the file.
bool MapCache::DeleteCachedFile(const QByteArray& name)
{
    const QByteArray path = GetCachePath(name, Map);
    if (path.isEmpty())
        return false;
    const bool removed = QFile::remove(local(path));
    m_options.RemoveCacheEntry(path, true);
    return removed;
}
