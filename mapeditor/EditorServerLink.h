#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "PersistentSock.h"
#include "UploadProgress.h"

class MapCache;

// The editor's connection failure as the user sees it: the system's text,
// then the server and port tried and where they are set.
QString ConnectErrorText(const QByteArray& host, int port);

// The editor's connection to its map server (any name, "localhost" too):
// the server's protocol version, fetches and the Put side of the protocol.
// Server error texts and connection failures are shown to the user.
class EditorServerLink
{
public:
    static constexpr int kConnectTries = 199;
    // Items of 2 GiB or more cannot be announced in the length line.
    static constexpr qint64 kMaxItemSize = 0x7FFFFFFF;
    // Upload data goes out in pieces of this size.
    static constexpr int kUploadPiece = 4096;

    EditorServerLink(QByteArray host, int port, QByteArray windowId,
                     int guardMs = CPersistentSock::kGuardMs);
    ~EditorServerLink();

    // The server to use from now on; the next request connects there.
    void SetServer(const QByteArray& host, int port);
    const QByteArray& Host() const { return m_host; }
    int Port() const { return m_port; }
    const QByteArray& WindowId() const { return m_windowId; }

    // Connect shows the connection failure; TryConnect leaves that to
    // the caller.
    bool Connect();
    bool TryConnect();
    void Close();
    bool HasConnection() const { return m_socket != nullptr; }
    int ServerVersion() const { return m_serverVersion; }
    void QueryServerVersion();

    // One item; false (the server's text shown, except for a missing item)
    // when it is not delivered whole. missing tells a missing item apart.
    bool FetchItem(const QByteArray& name, int type, QByteArray* data, bool* missing = nullptr);
    // Keeps every item fetched or uploaded (but PostScript) in the cache
    // from now on, which tells the other running clients and editors.
    void SetCache(MapCache* cache) { m_cache = cache; }
    // Shows each upload's progress from now on ("Saving " and the name).
    void SetProgressFactory(UploadProgressFactory factory) { m_progress = std::move(factory); }
    // The announced upload of one item: false when the header is refused
    // (the server's text shown) or the data could not be written whole.
    bool UploadFile(const QByteArray& name, const QByteArray& data, int type);
    // One folder of the server's maps or images ("." or "./a/b"); false
    // (the server's text shown) when the listing is refused or cut off.
    bool ListFolder(bool images, const QByteArray& path,
                    QList<MapServerProtocol::ListEntry>* entries);
    // The description record (server version 6 on; older ones get none).
    bool PutDescription(const QByteArray& name, const QByteArray& description,
                        const QByteArray& appcode, const QByteArray& custcode, bool torv);

private:
    bool ensureVersion();
    bool transact(const QByteArray& request, MapServerProtocol::ReplyReader& reader);
    bool statusAccepted(const QByteArray& request);
    void keepInCache(const QByteArray& name, const QByteArray& data, int type);

    QByteArray m_host;
    int m_port;
    QByteArray m_windowId;
    int m_guardMs;
    std::unique_ptr<CPersistentSock> m_socket;
    int m_serverVersion = 0;
    UploadProgressFactory m_progress;
    MapCache* m_cache = nullptr;
};

// Text that would break the request lines: control bytes (CR, LF, ...).
bool HoldsControlBytes(const QByteArray& text);

inline constexpr char kControlBytesMessage[] =
    "Map names, descriptions and codes cannot hold control characters.";
inline constexpr char kItemTooLargeMessage[] =
    "The item is too large to send to the map server (2 GB or more).";
