/*
 * Carries requests to the map server over one socket and turns the replies into values, with
 * message boxes for refusals. Group and security requests and the upload open the connection when
 * needed; item and version requests need one that is already open. A single exchange goes through
 * transact, while item version requests can be sent in a row and read back in the same order. The
 * server's version decides the form of item requests and is asked for on first need.
 */
#include "MapServerClient.h"

#include "MapOptions.h"
#include "MessageBox.h"

using namespace MapServerProtocol;

namespace {

constexpr int kConnectTries = 199;

} // namespace

MapServerClient::MapServerClient(CMapOptions& options, QByteArray windowId, int guardMs)
    : m_options(options), m_windowId(std::move(windowId)), m_guardMs(guardMs)
{
}

MapServerClient::~MapServerClient() = default;

bool MapServerClient::IsLocalServer(const QByteArray& name)
{
    return name == "127.0.0.1" || name == "localhost";
}

bool MapServerClient::IsLocalServer()
{
    return IsLocalServer(m_options.GetMapServer());
}

void MapServerClient::showServerText(const QByteArray& text)
{
    if (!text.isEmpty())
        MessageBox::show(QString::fromLatin1(text));
}

bool MapServerClient::ConnectMapServer(bool hostTransfer)
{
    if (hostTransfer)
        return false;
    const QByteArray server = m_options.GetMapServer();
    if (IsLocalServer(server)) {
        m_options.SetCheckVersion(SharedMapOptions::CheckNever);
        return false;
    }
    if (m_socket)
        return true;
    // A new connection may reach another server, so the version becomes unknown again.
    m_serverVersion = 0;
    auto socket = std::make_unique<CPersistentSock>(m_guardMs);
    // Set before the first Connect so that this connection can trigger it too.
    socket->SetOnConnect([this] { m_options.ForgetCheckedItems(); });
    for (int attempt = 0; attempt < kConnectTries; ++attempt) {
        if (socket->Connect(server, m_options.GetMapServerPort())) {
            m_socket = std::move(socket);
            return true;
        }
        // Only an address in use is tried again; another error ends the loop at once.
        if (!socket->AddressInUse())
            break;
    }
    CloseMapServerConnection();
    MessageBox::show(QString::fromLatin1(kErrorConnecting));
    return false;
}

void MapServerClient::CloseMapServerConnection()
{
    m_socket.reset();
}

bool MapServerClient::transact(const QByteArray& request, ReplyReader& reader)
{
    // A request and its reply never overlap replies still to be read.
    if (!m_socket || m_socket->OutstandingCount() > 0)
        return false;
    // A refusal by the server can also be a complete reply, so callers test the reader's status as
    // well as this result.
    return m_socket->Send(request) && m_socket->ReadReply(reader);
}

void MapServerClient::QueryServerVersion(bool hostTransfer)
{
    if (hostTransfer) {
        // Below 7, so requests built with it take the short form.
        m_serverVersion = 4;
        return;
    }
    if (!m_socket && !ConnectMapServer(false))
        return;
    // Holds if the query fails: version 2 is assumed and, being non-zero, keeps ensureVersion from
    // asking again.
    m_serverVersion = 2;
    ReplyReader reader(ReplyReader::ServerVersion);
    if (!transact(BuildServerVersionRequest(m_windowId), reader))
        return;
    m_serverVersion = reader.IsOldServer() ? 2 : reader.GetVersion();
}

bool MapServerClient::ensureVersion()
{
    if (m_serverVersion == 0)
        QueryServerVersion(false);
    return m_socket != nullptr;
}

bool MapServerClient::RequestItemVersion(const QByteArray& name, int type)
{
    // The version has to be known before the first of several requests, since transact refuses to
    // ask while replies are outstanding.
    if (!m_socket || !ensureVersion())
        return false;
    return m_socket->Send(BuildRequest(VersionCommand(type), name, m_serverVersion, m_windowId));
}

// 0 stands alike for no connection, a failed read and a refusal.
int MapServerClient::ReadVersionReply()
{
    ReplyReader reader(ReplyReader::Version);
    if (!m_socket || !m_socket->ReadReply(reader))
        return 0;
    if (reader.Succeeded())
        return reader.GetVersion();
    showServerText(reader.GetText());
    return 0;
}

int MapServerClient::QueryItemVersion(const QByteArray& name, int type)
{
    return RequestItemVersion(name, type) ? ReadVersionReply() : 0;
}

void MapServerClient::DropPendingReplies()
{
    if (m_socket)
        m_socket->DropOutstanding();
}

bool MapServerClient::FetchItem(const QByteArray& name, int type, QByteArray* data)
{
    if (!m_socket || !ensureVersion())
        return false;
    ReplyReader reader(ReplyReader::Item);
    const bool whole = transact(BuildRequest(FetchCommand(type), name, m_serverVersion, m_windowId), reader);
    *data = reader.GetData();
    // By now data holds whatever arrived, so a broken transfer leaves a partial item along with
    // the false result.
    if (reader.HasStatus() && reader.GetStatus() != 0) {
        if (type != Security && !reader.GetText().contains("Error opening"))
            showServerText(reader.GetText());
        return false;
    }
    // The status byte came, but the four length bytes did not.
    if (reader.HasStatus() && reader.GetLength() < 0)
        MessageBox::show(QStringLiteral("Error reading map size"));
    return whole;
}

bool MapServerClient::RequestGroups(QByteArray* groups)
{
    if (!m_socket && !ConnectMapServer(false))
        return false;
    ReplyReader reader(ReplyReader::Text);
    if (!transact(kGroupsRequest, reader))
        return false;
    if (!reader.Succeeded()) {
        showServerText(reader.GetText());
        return false;
    }
    *groups = reader.GetText();
    return true;
}

bool MapServerClient::UploadSecurity(const QByteArray& name, const QByteArray& data)
{
    if (!m_socket && !ConnectMapServer(false))
        return false;
    ReplyReader reader(ReplyReader::Status);
    if (!transact(BuildSecurityUpload(name, data.size()), reader))
        return false;
    if (!reader.Succeeded()) {
        showServerText(reader.GetText());
        return false;
    }
    // The data follows only after the server has accepted name and length. True means sent; no
    // reply to the data is read here.
    return m_socket->SendData(data);
}

bool MapServerClient::RequestSecurity(const QByteArray& mapName, const QByteArrayList& groups,
                                      QByteArray* answer)
{
    if (!m_socket && !ConnectMapServer(false))
        return false;
    ReplyReader reader(ReplyReader::Text);
    if (!transact(BuildSecurityQuery(mapName, groups), reader))
        return false;
    if (!reader.Succeeded()) {
        showServerText(reader.GetText());
        return false;
    }
    *answer = reader.GetText();
    return true;
}
