#include "MapClient.h"

#include <QCoreApplication>
#include <QDir>

MapClient::MapClient(const QByteArray& windowId, MapHistory& history, std::function<bool()> logging)
    : m_history(&history), m_log(QDir::currentPath(), QCoreApplication::applicationPid(), std::move(logging))
{
    m_options.CreateSharedSettings(QDir::current().filePath(QStringLiteral("halvane.ini")));
    m_server = std::make_unique<MapServerClient>(m_options, windowId);
    m_cache = std::make_unique<MapCache>(m_options);
    m_context.reset(new MapClientContext{m_options, *m_server, *m_cache, history, {}, false, {}});
}

MapClient& MapClient::instance(const QByteArray& windowId, MapHistory& history,
                               std::function<bool()> logging)
{
    static std::unique_ptr<MapClient> client;
    if (!client || client->m_history != &history)
        client = std::make_unique<MapClient>(windowId, history, std::move(logging));
    return *client;
}
