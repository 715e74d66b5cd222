#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <cstdint>

#include "CacheList.h"
#include "InstanceChannel.h"
#include "SharedBlock.h"
#include "SharedMapOptions.h"

class IniFile;

// The map settings of a running client or editor: the shared block that all
// instances see at once, this instance's channel to the others (for cache
// changes), the cache list, the items version-checked in this session and
// the map server the host or the login gave.
class CMapOptions : public QObject
{
    Q_OBJECT

public:
    explicit CMapOptions(QObject* parent = nullptr);
    ~CMapOptions() override;

    // Opens the channel and the shared block (initialised from the settings
    // file by the first instance), registers this instance and scans the
    // cache. False when the block or the channel cannot be made.
    bool CreateSharedSettings(const QString& iniPath, const SharedMapOptions::Names& names = {});
    bool CreatedBlock() const { return m_block.created(); }
    std::uint32_t WindowId() const { return m_channel.id(); }
    // This instance is in the shared window list.
    bool IsRegistered() const { return m_registered; }

    int GetServerOption();
    void SetServerOption(int value);
    QByteArray GetServer();
    void SetServer(const QByteArray& name);
    QByteArray GetCacheDir();
    void SetCacheDir(const QByteArray& dir);
    int GetPort();
    void SetPort(int port);
    bool GetCacheEnabled() const { return true; }
    void SetCacheEnabled(int on);
    int GetCacheSize();
    void SetCacheSize(int kilobytes);
    int GetCheckVersion();
    void SetCheckVersion(int policy);
    int GetNewMapsEnabled();
    void SetNewMapsEnabled(int on);

    QByteArray GetMapServer();
    int GetMapServerPort();
    void SetHostServer(const QByteArray& name);
    void SetHostPort(int port);
    void SetLoginServer(const QByteArray& host) { m_loginServer = host; }
    const QByteArray& GetLoginServer() const { return m_loginServer; }

    // TRUE when the path was version-checked in this session; otherwise
    // records it and returns FALSE.
    bool CheckedThisSession(const QByteArray& path);
    bool IsCheckedThisSession(const QByteArray& path) const { return m_checked.contains(path); }
    void ForgetCheckedItems() { m_checked.clear(); }

    void SaveMapSettings(const QString& iniPath);

    // The cache list and the other instances' copies of it.
    void NoteCacheFile(const QByteArray& path, bool notify);
    void RemoveCacheEntry(const QByteArray& path, bool notify);
    void RebuildCacheList();
    void BroadcastCacheChange(const QByteArray& path, int code);
    const CacheList& GetCacheList() const { return m_cache; }

    // The shared window list: the live instances, in order.
    QList<std::uint32_t> GetWindowList();

    // The tunnel table.
    bool FindTunnel(int localPort);
    bool AddTunnel(int localPort, int clientPid, int tunnelPid);
    struct TunnelRecord
    {
        int localPort = 0;
        int clientPid = 0;
        int tunnelPid = 0;
    };
    // The records in use.
    QList<TunnelRecord> Tunnels();
    // Clears every record of that port.
    void RemoveTunnel(int localPort);

    // Cache change codes.
    enum { CacheFileStored = 1, CacheFileRemoved = 2 };

private:
    void OnCopyData(std::uint32_t sender, int code, const QByteArray& path);
    void loadInto(char* block, const QString& iniPath);
    bool appendWindow(char* block, std::uint32_t id);
    int readInt(int offset);
    void writeInt(int offset, int value);
    QByteArray readText(int offset);
    void writeText(int offset, const QByteArray& text, int maxBytes);

    SharedBlock m_block;
    InstanceChannel m_channel;
    CacheList m_cache;
    QSet<QByteArray> m_checked;
    QByteArray m_loginServer;
    QByteArray m_hostServer;
    int m_hostPort = 0;
    bool m_registered = false;
};
