#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QList>

#include <memory>
#include <vector>

class CLvObject;
class CLvObList;
class QBuffer;
class QIODevice;
struct MapClientContext;

// Where a map's items (maps, images, security files) come from: local
// images from the multimedia folders, everything else from the cache, whose
// copy the map server's version check keeps current by the version-check
// policy. While the host session delivers the items, the cache is the only
// source. Within one pass each item's version is asked for once.
class MapItemFetcher
{
public:
    explicit MapItemFetcher(MapClientContext& context);
    ~MapItemFetcher();

    // The items come through the host session: only the cache is read.
    void SetViaHost(bool on) { m_viaHost = on; }
    bool IsViaHost() const { return m_viaHost; }
    // A new pass: every item's version may be asked for again.
    void ForgetChecked() { m_checkedNames.clear(); }

    // The cached copy when it is current (or cannot be checked), else the
    // server's copy, which the cache then keeps.
    bool FetchItem(const QByteArray& name, QIODevice& out, int type);
    // The images of every object from index first, version checks pipelined.
    void CheckCachedVersions(const CLvObList& objects, int first);
    // The server's copy of the item over the open connection; a whole copy
    // goes into the cache with the known version (0: asked for).
    bool RequestItem(const QByteArray& name, QIODevice& out, int type, int knownVersion);
    // A local image: the first multimedia folder that holds the name.
    bool CopyLocalFile(const QByteArray& name, QIODevice& out);
    // The client's one upload, a security file; the cache keeps the copy.
    bool UploadFile(const QByteArray& name, const QByteArray& data);

private:
    // The cache's copy, with the server's version when none is given.
    void WriteCacheFile(const QByteArray& name, const QByteArray& data, int type, int version);

    // One image request of an object while its versions are checked.
    struct ImageRequest
    {
        QByteArray name;
        CLvObject* object;
        std::unique_ptr<QBuffer> file;
        int type;
        int cachedVersion;
        int knownVersion;
        bool satisfied = false;
    };
    using ImageRequests = std::vector<ImageRequest>;

    // The fetch policy for one item: the version taken as known without
    // asking the server (0: ask).
    int knownWithoutAsking(const QByteArray& name, int type, int cachedVersion, int policy);
    void noteChecked(const QByteArray& name, int type);
    // The objects' image requests from index first; local images are
    // delivered at once.
    ImageRequests collectImageRequests(const CLvObList& objects, int first);
    // Sends the version questions in one burst; the requests asked about.
    QList<int> askVersions(ImageRequests& requests);
    // Delivers the cached copy when its version is the known one.
    void deliverIfCurrent(ImageRequest& request);
    // Reads the burst's replies in order and delivers the current copies.
    void readVersionReplies(ImageRequests& requests, const QList<int>& asked);
    // Fetches each item not delivered yet once from the server (when asking
    // it) and delivers every request left.
    void fetchRemaining(ImageRequests& requests, bool ask);
    // The map server is connected, or connects now.
    bool connected() const;

    MapClientContext& m_context;
    QByteArrayList m_checkedNames;
    bool m_viaHost = false;
};
