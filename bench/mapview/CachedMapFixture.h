#pragma once
// The client side of the map benchmarks: map settings that read maps from
// a cache only, and a session that swallows what the map sends.
#include "IniFile.h"
#include "LvEditDoc.h"
#include "MapCache.h"
#include "MapHistory.h"
#include "MapOptions.h"
#include "MapServerClient.h"
#include "MapServerProtocol.h"
#include "MapSession.h"
#include "SharedBlock.h"
#include "TrafficLog.h"

#include <QTemporaryDir>
#include <QUuid>
#include <sys/mman.h>

inline const QByteArray kCachedMapName = "clinical/bench";

class QuietSession : public IMapSession
{
public:
    void Send(const QByteArray& text) override { bytes += text.size(); }
    bool IsShowMapEvents() const override { return false; }
    void SetStatusText(const QByteArray&) override {}
    void PutTransferText(const QByteArray& text) override { bytes += text.size(); }
    std::optional<QByteArray> TakeHostFile() override { return std::nullopt; }
    void SignOffNow() override {}
    qsizetype bytes = 0;
};

// Map settings with no map server (maps from the cache only); the map given
// is stored in the cache as kCachedMapName.
struct CachedMap
{
    QTemporaryDir dir;
    SharedMapOptions::Names names;
    CMapOptions options;
    std::unique_ptr<MapServerClient> server;
    std::unique_ptr<MapCache> cache;
    MapHistory history{5};
    std::unique_ptr<MapClientContext> context;
    TrafficLog log{dir.path(), 1};

    explicit CachedMap(const QByteArray& mapBytes)
    {
        const QByteArray tag = QUuid::createUuid().toByteArray(QUuid::Id128);
        names.block = "mapbench-" + tag;
        names.lock = "mapbench-lock-" + tag;
        const QString ini = dir.filePath(QStringLiteral("halvane.ini"));
        IniFile settings(ini);
        settings.writeString("Maps", "Server", "localhost");
        settings.writeInt("Maps", "ServerOption", 0);
        settings.writeInt("Maps", "Check Version", 2);
        settings.writeString("Maps", "Cache Dir", dir.filePath(QStringLiteral("cache")).toLocal8Bit());
        options.CreateSharedSettings(ini, names);
        server = std::make_unique<MapServerClient>(options, "BENCH");
        cache = std::make_unique<MapCache>(options);
        context.reset(new MapClientContext{options, *server, *cache, history, {}, false, {}});
        cache->WriteCacheFile(kCachedMapName, mapBytes, MapServerProtocol::Map, 1);
    }
    ~CachedMap()
    {
        for (const QByteArray& n : {names.block, names.lock, names.lock + ".users"})
            shm_unlink(("/" + SharedBlock::userName(n)).constData());
    }
};
