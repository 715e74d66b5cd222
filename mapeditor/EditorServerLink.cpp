/*
 * Carries the editor's requests to its map server over one persistent connection, which is opened
 * by the first request that needs it. Requests that depend on the protocol version first make sure
 * it is known; it belongs to the connection and falls back to 0, meaning unknown, when that
 * closes. Each exchange sends one request and reads its reply into a reader, whose status then
 * decides between success and showing the server's text. An upload adds the raw data after an
 * accepted header. Any exchange may drop the connection, so the socket has to be tested again
 * afterwards.
 */
#include "EditorServerLink.h"

#include "MapCache.h"
#include "MapServerClient.h"
#include "MessageBox.h"

using namespace MapServerProtocol;

namespace {

// A refusal without text shows no box; the caller still returns false.
void ShowServerText(const QByteArray& text)
{
    if (!text.isEmpty())
        MessageBox::show(QString::fromLatin1(text));
}

} // namespace

QString ConnectErrorText(const QByteArray& host, int port)
{
    return QStringLiteral("%1\n\nMap server %2, port %3 (keys EditorServer and EditorPort of "
                          "section [Maps] in halvane.ini, or View > Options).")
        .arg(QString::fromLatin1(kErrorConnecting), QString::fromLatin1(host), QString::number(port));
}

bool HoldsControlBytes(const QByteArray& text)
{
    // The cast matters where char is signed: a Latin-1 letter such as 0xE4 would be -28, less than
    // 0x20, and count as a control byte.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

EditorServerLink::EditorServerLink(QByteArray host, int port, QByteArray windowId, int guardMs)
    : m_host(std::move(host)), m_port(port), m_windowId(std::move(windowId)), m_guardMs(guardMs)
{
}

EditorServerLink::~EditorServerLink() = default;

void EditorServerLink::SetServer(const QByteArray& host, int port)
{
    // Setting the same server again keeps the open connection and its known version.
    if (host == m_host && port == m_port)
        return;
    Close();
    m_host = host;
    m_port = port;
}

bool EditorServerLink::Connect()
{
    if (TryConnect())
        return true;
    MessageBox::show(ConnectErrorText(m_host, m_port));
    return false;
}

bool EditorServerLink::TryConnect()
{
    // An existing socket object counts as connected; nothing is sent to test it. A dead connection
    // shows up in the next exchange, which then closes it.
    if (m_socket)
        return true;
    m_serverVersion = 0;
    auto socket = std::make_unique<CPersistentSock>(m_guardMs);
    // Only an address still in use is worth another try. Any other failure leaves the loop at
    // once, so an unreachable server costs one attempt and not 199.
    for (int attempt = 0; attempt < kConnectTries; ++attempt) {
        if (socket->Connect(m_host, m_port)) {
            m_socket = std::move(socket);
            return true;
        }
        if (!socket->AddressInUse())
            break;
    }
    return false;
}

void EditorServerLink::Close()
{
    m_socket.reset();
    m_serverVersion = 0;
}

bool EditorServerLink::transact(const QByteArray& request, ReplyReader& reader)
{
    // While an earlier reply is outstanding, the next bytes read could belong to that one, so the
    // request is refused instead of being paired with the wrong reply.
    if (!m_socket || m_socket->OutstandingCount() > 0)
        return false;
    const bool ok = m_socket->Send(request) && m_socket->ReadReply(reader);
    // Close also forgets the version. The result is kept apart from this: a reply can be complete
    // although the connection is gone afterwards.
    if (!m_socket->IsConnected())
        Close();
    return ok;
}

void EditorServerLink::QueryServerVersion()
{
    if (!Connect())
        return;
    // Version 2 stands in until the server answers. If the query fails but the connection
    // survives, 2 remains and the question is not repeated; if the connection is lost, Close has
    // already put it back to 0.
    m_serverVersion = 2;
    ReplyReader reader(ReplyReader::ServerVersion);
    if (!transact(BuildServerVersionRequest(m_windowId), reader))
        return;
    m_serverVersion = reader.IsOldServer() ? 2 : reader.GetVersion();
}

bool EditorServerLink::ensureVersion()
{
    if (!Connect())
        return false;
    if (m_serverVersion == 0)
        QueryServerVersion();
    // The version query itself can lose the connection, so success of Connect above is not enough.
    return m_socket != nullptr;
}

bool EditorServerLink::FetchItem(const QByteArray& name, int type, QByteArray* data, bool* missing)
{
    if (missing)
        *missing = false;
    if (HoldsControlBytes(name)) {
        MessageBox::show(QString::fromLatin1(kControlBytesMessage));
        return false;
    }
    if (!ensureVersion())
        return false;
    ReplyReader reader(ReplyReader::Item);
    const bool whole =
        transact(BuildRequest(FetchCommand(type), name, m_serverVersion, m_windowId), reader);
    *data = reader.GetData();
    // The status is looked at before completeness, so a refusal shows its text even when the
    // exchange did not end well. By then data already holds whatever was read, also on failure.
    if (reader.HasStatus() && reader.GetStatus() != 0) {
        // A missing item is recognised by the server's wording only. It stays silent, since a
        // caller may treat it as a new map.
        const bool notFound = reader.GetText().contains("Error opening");
        if (missing)
            *missing = notFound;
        if (!notFound)
            ShowServerText(reader.GetText());
        return false;
    }
    const bool fetched = whole && reader.HasStatus() && reader.GetLength() >= 0;
    if (fetched)
        keepInCache(name, *data, type);
    return fetched;
}

void EditorServerLink::keepInCache(const QByteArray& name, const QByteArray& data, int type)
{
    // Version 0: a client asks the server for the item's version before it
    // trusts the copy.
    if (m_cache && type != MapServerProtocol::PostScript)
        m_cache->WriteCacheFile(name, data, type, 0);
}

bool EditorServerLink::ListFolder(bool images, const QByteArray& path,
                                  QList<ListEntry>* entries)
{
    // Cleared before the checks, so a failed call leaves an empty list and not the previous
    // folder.
    entries->clear();
    if (HoldsControlBytes(path)) {
        MessageBox::show(QString::fromLatin1(kControlBytesMessage));
        return false;
    }
    if (!Connect())
        return false;
    ReplyReader reader(ReplyReader::Listing);
    const bool whole = transact(BuildListRequest(images, path), reader);
    if (reader.HasStatus() && reader.GetStatus() != 0) {
        ShowServerText(reader.GetText());
        return false;
    }
    if (!whole)
        return false;
    *entries = ParseListing(reader.GetText());
    return true;
}

bool EditorServerLink::statusAccepted(const QByteArray& request)
{
    ReplyReader reader(ReplyReader::Status);
    if (!transact(request, reader))
        return false;
    if (!reader.Succeeded()) {
        ShowServerText(reader.GetText());
        return false;
    }
    return true;
}

bool EditorServerLink::UploadFile(const QByteArray& name, const QByteArray& data, int type)
{
    if (HoldsControlBytes(name)) {
        MessageBox::show(QString::fromLatin1(kControlBytesMessage));
        return false;
    }
    // Checked before connecting. The limit itself is refused: 2147483646 bytes is the largest size
    // accepted.
    if (data.size() >= kMaxItemSize) {
        MessageBox::show(QString::fromLatin1(kItemTooLargeMessage));
        return false;
    }
    if (!ensureVersion())
        return false;
    if (!statusAccepted(
            BuildPutRequest(PutCommand(type), name, data.size(), m_serverVersion, m_windowId)))
        return false;
    // The data has no reply; a failed write closes the connection, so it is
    // never sent again without its header.
    std::unique_ptr<UploadProgress> progress =
        m_progress ? m_progress(int(data.size()), "Saving " + name) : nullptr;
    // 10000 bytes go out as 4096, 4096 and 1808. An empty item sends no piece, only its header.
    for (qsizetype at = 0; at < data.size(); at += kUploadPiece) {
        const QByteArray piece = data.mid(at, kUploadPiece);
        if (!m_socket || !m_socket->SendData(piece)) {
            Close();
            return false;
        }
        if (progress)
            progress->Step(int(piece.size()), true);
    }
    // For an empty item the loop did not look at the socket, and the header's exchange may have
    // closed it after an accepted status.
    if (!m_socket)
        return false;
    keepInCache(name, data, type);
    return true;
}

bool EditorServerLink::PutDescription(const QByteArray& name, const QByteArray& description,
                                      const QByteArray& appcode, const QByteArray& custcode,
                                      bool torv)
{
    for (const QByteArray* text : {&name, &description, &appcode, &custcode})
        if (HoldsControlBytes(*text)) {
            MessageBox::show(QString::fromLatin1(kControlBytesMessage));
            return false;
        }
    if (!ensureVersion())
        return false;
    // Leaving the record out counts as success, so that working with an older server does not look
    // like a failed save.
    if (m_serverVersion <= 5)
        return true;
    return statusAccepted(BuildDescriptionRequest(name, description, appcode, custcode, torv));
}
