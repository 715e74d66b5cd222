#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <memory>

#include "MapServerProtocol.h"
#include "PersistentSock.h"

class CMapOptions;

// The client's side of the map server: the one process-wide connection, the
// server's protocol version (0 while unknown) and the requests of the
// terminal client. The names "127.0.0.1" and "localhost" mean that there is
// no map server.
class MapServerClient
{
public:
    MapServerClient(CMapOptions& options, QByteArray windowId, int guardMs = CPersistentSock::kGuardMs);
    ~MapServerClient();

    static bool IsLocalServer(const QByteArray& name);
    bool IsLocalServer();

    // FALSE in host-transfer mode and for a local server (which also sets
    // Check Version to never); shows "Error connecting to map server." when
    // no connection can be made.
    bool ConnectMapServer(bool hostTransfer);
    void CloseMapServerConnection();
    bool HasConnection() const { return m_socket != nullptr; }

    int GetServerVersion() const { return m_serverVersion; }
    void QueryServerVersion(bool hostTransfer);

    // Version requests: RequestItemVersion sends only, so that several can be
    // sent before their replies are read in order with ReadVersionReply.
    bool RequestItemVersion(const QByteArray& name, int type);
    int ReadVersionReply();
    int QueryItemVersion(const QByteArray& name, int type);
    // Forgets version requests whose replies will not be read.
    void DropPendingReplies();

    // Fetches one item; data receives what arrived. TRUE when the whole
    // announced length arrived. Server error texts are shown, except
    // "Error opening" (a missing item) and all of the security type.
    bool FetchItem(const QByteArray& name, int type, QByteArray* data);

    // The user's groups from "GetGrps\n"; FALSE without a connection.
    bool RequestGroups(QByteArray* groups);
    // The client's security upload ("putsec2").
    bool UploadSecurity(const QByteArray& name, const QByteArray& data);
    // "GetSec": the server's answer for the map and the groups.
    bool RequestSecurity(const QByteArray& mapName, const QByteArrayList& groups, QByteArray* answer);

private:
    bool ensureVersion();
    bool transact(const QByteArray& request, MapServerProtocol::ReplyReader& reader);
    static void showServerText(const QByteArray& text);

    CMapOptions& m_options;
    QByteArray m_windowId;
    int m_guardMs;
    std::unique_ptr<CPersistentSock> m_socket;
    int m_serverVersion = 0;
};

inline constexpr char kErrorConnecting[] = "Error connecting to map server.";
