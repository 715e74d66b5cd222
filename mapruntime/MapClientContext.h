#pragma once

#include <QSize>
#include <QStringList>

class CMapOptions;
class MapCache;
class MapHistory;
class MapServerClient;
class TrafficLog;

// What a map document of the client works with: the process's map settings,
// map-server connection, cache and map history, and the display options.
struct MapClientContext
{
    CMapOptions& options;
    MapServerClient& server;
    MapCache& cache;
    MapHistory& history;
    // Folders searched for local (multimedia) files, in order.
    QStringList multimediaPath;
    // Scale maps and their fonts from their design size to this one.
    bool scaleNewMaps = false;
    QSize scaleResolution;
    // The traffic log the opened maps are noted in; none in tests that do
    // not look.
    TrafficLog* trafficLog = nullptr;
    // How long a print job the host opened waits for the host's end before
    // it is ended (milliseconds).
    int printJobTimeout = 120000;
};
