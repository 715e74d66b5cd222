/*
 * Builds the map runtime and keeps one instance per process in a function-local static, which
 * instance, existing and release all reach through theClient. The settings are loaded first, then
 * the server and cache are made from them, and the context ties these together with the caller's
 * history and the log.
 */
#include "MapClient.h"

#include <QCoreApplication>
#include <QDir>

MapClient::MapClient(const QByteArray& windowId, MapHistory& history, std::function<bool()> logging)
    : m_log(QDir::currentPath(), QCoreApplication::applicationPid(), std::move(logging))
{
    m_options.CreateSharedSettings(QDir::current().filePath(QStringLiteral("halvane.ini")));
    m_server = std::make_unique<MapServerClient>(m_options, windowId);
    m_cache = std::make_unique<MapCache>(m_options);
    m_context.reset(new MapClientContext{m_options, *m_server, *m_cache, history, {}, false, {}, &m_log});
}

namespace {

std::unique_ptr<MapClient>& theClient()
{
    static std::unique_ptr<MapClient> client;
    return client;
}

} // namespace

// Only the call that creates the runtime uses the arguments; later calls ignore them. References
// obtained here dangle after release.
MapClient& MapClient::instance(const QByteArray& windowId, MapHistory& history,
                               std::function<bool()> logging)
{
    std::unique_ptr<MapClient>& client = theClient();
    if (!client)
        client = std::make_unique<MapClient>(windowId, history, std::move(logging));
    return *client;
}

MapClient* MapClient::existing()
{
    return theClient().get();
}

void MapClient::release()
{
    theClient().reset();
}
