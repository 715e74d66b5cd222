#pragma once

#include <QByteArray>

class CMapOptions;
class QIODevice;

// The local cache of map items: maps, images and backdrops as MapCacheFile
// (a 4-byte little-endian version, then the item's bytes) under the Cache
// Dir setting; security files, without a version, in their own folder.
// Every item name is confined below its folder: "\" counts as "/", and a
// name that is absolute after that, or has a ".." part, has no cache path.
class MapCache
{
public:
    static constexpr char kSecurityFolder[] = "cache/.security";

    explicit MapCache(CMapOptions& options, QByteArray securityFolder = kSecurityFolder);

    // The item's file, or empty when the name cannot be cached.
    QByteArray GetCachePath(const QByteArray& name, int type);
    // The cached version; 0 when not cached or not versioned (security).
    int ReadCachedVersion(const QByteArray& name, int type);
    // The cached bytes into out (rewound); the file is touched so that it
    // counts as recently used, and the other instances are told.
    bool ReadCachedFile(const QByteArray& name, QIODevice& out, int type);
    // Stores the bytes with the version (security: without one). False when
    // the file cannot be made.
    bool WriteCacheFile(const QByteArray& name, const QByteArray& data, int type, int version);
    bool DeleteCachedFile(const QByteArray& name);

    // The name as a relative path below a folder, or empty when it must not
    // become one.
    static QByteArray ConfineName(const QByteArray& name);

private:
    // The folder of the type's cache files.
    QByteArray cacheRoot(int type);
    CMapOptions& m_options;
    QByteArray m_securityFolder;
};
