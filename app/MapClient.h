#pragma once

#include <MapCache.h>
#include <MapClientContext.h>
#include <MapHistory.h>
#include <MapOptions.h>
#include <MapServerClient.h>
#include <TrafficLog.h>

#include <QByteArray>
#include <functional>
#include <memory>

// The process's map runtime: the shared map settings (halvane.ini in the
// start-in folder), the map-server connection, the cache, the map history
// and the traffic log. Made when the first map is shown.
class MapClient
{
public:
    // history: the application's map history; logging: its traffic-log switch.
    MapClient(const QByteArray& windowId, MapHistory& history, std::function<bool()> logging);

    // The process's one map runtime, made by the first call.
    static MapClient& instance(const QByteArray& windowId, MapHistory& history,
                               std::function<bool()> logging);
    // The process's map runtime when one was made.
    static MapClient* existing();
    // Ends the runtime with the application object whose history and
    // switch it holds; a later application object makes a new one.
    static void release();

    MapClientContext& context() { return *m_context; }
    MapCache& cache() { return *m_cache; }
    CMapOptions& options() { return m_options; }
    MapServerClient& server() { return *m_server; }
    TrafficLog& trafficLog() { return m_log; }

private:
    CMapOptions m_options;
    std::unique_ptr<MapServerClient> m_server;
    std::unique_ptr<MapCache> m_cache;
    std::unique_ptr<MapClientContext> m_context;
    TrafficLog m_log;
};
