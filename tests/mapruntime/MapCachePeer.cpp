// A second instance for the cache announcement tests: joins the shared map
// settings named on the command line, stores a map in the cache, waits for
// a line on stdin, removes the map and ends.
//   map_cache_peer BLOCK LOCK INI NAME
#include "MapCache.h"
#include "MapOptions.h"
#include "MapServerProtocol.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    SharedMapOptions::Names names;
    names.block = args[1].toLocal8Bit();
    names.lock = args[2].toLocal8Bit();
    CMapOptions options;
    if (!options.CreateSharedSettings(args[3], names))
        return 1;
    MapCache cache(options);
    const QByteArray name = args[4].toLocal8Bit();
    if (!cache.WriteCacheFile(name, "MAP", MapServerProtocol::Map, 1))
        return 1;
    std::printf("stored\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 1;
    cache.DeleteCachedFile(name);
    std::printf("removed\n");
    std::fflush(stdout);
    return 0;
}
