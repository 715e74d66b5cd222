/*
 * Gets map items from the cache when their version is current and from the map server otherwise,
 * and caches what it downloads. FetchItem handles a single item. CheckCachedVersions handles the
 * images of many objects in steps: collect the requests, ask for versions, deliver what is
 * current, read the replies, fetch the rest. A version of 0 means not cached or not known. The
 * list of checked names is shared by these paths and is cleared between steps, as its meaning
 * changes.
 */
#include "MapItemFetcher.h"

#include "LvObList.h"
#include "LvObject.h"
#include "MapCache.h"
#include "MapClientContext.h"
#include "MapOptions.h"
#include "MapServerClient.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

using namespace MapServerProtocol;

MapItemFetcher::MapItemFetcher(MapClientContext& context) : m_context(context) {}

MapItemFetcher::~MapItemFetcher() = default;

// Gives the version to take as the server's: the cached one when the cache may be used unasked, or
// 0 when the server must be asked. The name goes on the list either way, so a second call for it
// gives the cached version whatever the policy.
int MapItemFetcher::knownWithoutAsking(const QByteArray& name, int type, int cachedVersion, int policy)
{
    if (m_checkedNames.contains(name))
        policy = SharedMapOptions::CheckNever;
    else
        m_checkedNames.append(name);
    if (policy == SharedMapOptions::CheckNever)
        return cachedVersion;
    // The item counts as checked once its version was asked for (see
    // noteChecked), so the connect that the question makes, which forgets
    // the checked items, does not forget it.
    if (cachedVersion != 0 && policy == SharedMapOptions::CheckOncePerSession &&
        m_context.options.IsCheckedThisSession(m_context.cache.GetCachePath(name, type)))
        return cachedVersion;
    return 0;
}

void MapItemFetcher::noteChecked(const QByteArray& name, int type)
{
    m_context.options.CheckedThisSession(m_context.cache.GetCachePath(name, type));
}

bool MapItemFetcher::FetchItem(const QByteArray& name, QIODevice& out, int type)
{
    MapServerClient& server = m_context.server;
    const int policy = m_context.options.GetCheckVersion();
    const int cachedVersion = m_context.cache.ReadCachedVersion(name, type);
    int knownVersion = knownWithoutAsking(name, type, cachedVersion, policy);
    const bool local = server.IsLocalServer();
    // Only an item that is in the cache needs the version question; without a copy there is
    // nothing to compare, and the item is downloaded below.
    if (cachedVersion != 0 && knownVersion == 0) {
        // A failed connection ends the fetch only when the server is the source; via the host or
        // with a local server the cache is read below anyway.
        if (!server.HasConnection() && !server.ConnectMapServer(m_viaHost) && !m_viaHost && !local)
            return false;
        if (!m_viaHost && !local) {
            knownVersion = server.QueryItemVersion(name, type);
            noteChecked(name, type);
        }
    }
    if (m_viaHost || local)
        return m_context.cache.ReadCachedFile(name, out, type);
    // With version 7 cached, a known 7 is served from here. A known 8 goes on to the download,
    // which is then stored as 8 without asking again. A cache file that cannot be read also leads
    // to the download.
    if (cachedVersion != 0 && knownVersion == cachedVersion && m_context.cache.ReadCachedFile(name, out, type))
        return true;
    if (!server.HasConnection() && !server.ConnectMapServer(m_viaHost))
        return false;
    return RequestItem(name, out, type, knownVersion);
}

bool MapItemFetcher::RequestItem(const QByteArray& name, QIODevice& out, int type, int knownVersion)
{
    MapServerClient& server = m_context.server;
    if (!server.HasConnection())
        return false;
    QByteArray data;
    const bool whole = server.FetchItem(name, type, &data);
    // Whatever arrived is written to out, but only a whole item goes into the cache.
    out.write(data);
    if (whole)
        WriteCacheFile(name, data, type, knownVersion);
    out.seek(0);
    return whole;
}

void MapItemFetcher::WriteCacheFile(const QByteArray& name, const QByteArray& data, int type, int version)
{
    // A stored version of 0 would read back as not cached, so an unknown version is asked for
    // first. Security files carry no version.
    if (type != Security && version == 0)
        version = m_context.server.QueryItemVersion(name, type);
    m_context.cache.WriteCacheFile(name, data, type, version);
}

bool MapItemFetcher::UploadFile(const QByteArray& name, const QByteArray& data)
{
    // The cache is written only after the upload succeeded, so a failed upload leaves the cached
    // copy as it was.
    if (!m_context.server.UploadSecurity(name, data))
        return false;
    WriteCacheFile(name, data, Security, 0);
    return true;
}

bool MapItemFetcher::CopyLocalFile(const QByteArray& name, QIODevice& out)
{
    const QByteArray confined = MapCache::ConfineName(name);
    if (confined.isEmpty())
        return false;
    for (const QString& folder : m_context.multimediaPath) {
        QFile file(QDir(folder).filePath(QString::fromLocal8Bit(confined)));
        // The first folder whose file opens wins, so the order of the folders matters.
        if (file.open(QIODevice::ReadOnly)) {
            out.write(file.readAll());
            out.seek(0);
            return true;
        }
    }
    return false;
}

void MapItemFetcher::CheckCachedVersions(const CLvObList& objects, int first)
{
    ImageRequests requests = collectImageRequests(objects, first);
    const bool ask = !m_context.server.IsLocalServer() && !m_viaHost;
    // The version questions go out in one burst; the replies come in order.
    m_checkedNames.clear();
    // Collecting put names on the list, and askVersions skips listed names, so the list has to be
    // empty before this call.
    const QList<int> asked = ask ? askVersions(requests) : QList<int>();
    // Items that need no answer are delivered before the wait for the replies.
    for (ImageRequest& r : requests)
        deliverIfCurrent(r);
    readVersionReplies(requests, asked);
    m_context.server.DropPendingReplies();
    fetchRemaining(requests, ask);
}

MapItemFetcher::ImageRequests MapItemFetcher::collectImageRequests(const CLvObList& objects, int first)
{
    const int policy = m_context.options.GetCheckVersion();
    ImageRequests requests;
    for (int i = first; i < objects.GetCount(); ++i) {
        CLvObject* object = objects.GetAt(i);
        // One object can want several images; it is asked until it gives no buffer.
        for (;;) {
            QByteArray name;
            int type = Image;
            int localFlag = 0;
            std::unique_ptr<QBuffer> file = object->GetNextImageRequest(&name, &type, &localFlag);
            if (!file)
                break;
            if (localFlag == 1) {
                // The result is not looked at: the object gets its buffer even when no folder has
                // the file.
                CopyLocalFile(name, *file);
                object->OnImageData(std::move(file));
                continue;
            }
            const int cached = m_context.cache.ReadCachedVersion(name, type);
            int known = 0;
            // Via the host no version is asked for, so a cached copy counts as current. An object
            // that wants the server checked keeps 0 and is asked about whatever the policy.
            if (m_viaHost)
                known = cached;
            else if (!object->GetCheckServer())
                known = knownWithoutAsking(name, type, cached, policy);
            requests.push_back({name, object, std::move(file), type, cached, known});
        }
    }
    return requests;
}

QList<int> MapItemFetcher::askVersions(ImageRequests& requests)
{
    MapServerClient& server = m_context.server;
    QList<int> asked;
    for (int i = 0; i < int(requests.size()); ++i) {
        const ImageRequest& r = requests[size_t(i)];
        if (m_checkedNames.contains(r.name))
            continue;
        m_checkedNames.append(r.name);
        // An index is noted only when its question went out, since one reply is read for each
        // index, in this order. If the second of three items is not cached, the list is 0, 2 and
        // the second reply belongs to item 2.
        if (r.cachedVersion != 0 && r.knownVersion == 0 && connected() && server.RequestItemVersion(r.name, r.type))
            asked.append(i);
    }
    return asked;
}

void MapItemFetcher::deliverIfCurrent(ImageRequest& request)
{
    // The cache is read last, after the versions agree. If the read fails, the request stays open
    // and fetchRemaining takes it.
    if (request.satisfied || request.cachedVersion == 0 || request.knownVersion != request.cachedVersion ||
        !m_context.cache.ReadCachedFile(request.name, *request.file, request.type))
        return;
    // The buffer is moved to the object next, so later steps must skip a satisfied request.
    request.satisfied = true;
    request.object->OnImageData(std::move(request.file));
}

void MapItemFetcher::readVersionReplies(ImageRequests& requests, const QList<int>& asked)
{
    for (int i : asked) {
        ImageRequest& r = requests[size_t(i)];
        // A differing version is kept in the request, and a later download is stored under it.
        r.knownVersion = m_context.server.ReadVersionReply();
        noteChecked(r.name, r.type);
        deliverIfCurrent(r);
    }
}

void MapItemFetcher::fetchRemaining(ImageRequests& requests, bool ask)
{
    // From here the list holds the names already requested for download, so that each is requested
    // at most once; the names from the version questions would block them all.
    m_checkedNames.clear();
    for (ImageRequest& r : requests) {
        if (r.satisfied)
            continue;
        if (ask && !m_checkedNames.contains(r.name)) {
            m_checkedNames.append(r.name);
            if (connected())
                RequestItem(r.name, *r.file, r.type, r.knownVersion);
        }
        // Each request still open is answered here, even when there was no connection or the
        // download failed.
        r.object->OnImageData(std::move(r.file));
    }
}

// More than a test: it tries to connect when there is no connection, and after a failure the next
// call tries again.
bool MapItemFetcher::connected() const
{
    MapServerClient& server = m_context.server;
    return server.HasConnection() || server.ConnectMapServer(false);
}
