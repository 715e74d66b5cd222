/*
 * Turns one parsed request into a reply whose first byte is 0 for success, or 1 for failure
 * followed by a line of text. Answer lets knows filter by protocol version and then reads or
 * writes the store. An item upload takes two steps: Answer checks its header and sets accept, and
 * StoreUpload gets that same header once the data are in. StoreUpload does not repeat the checks,
 * so it must not be called for a header that was not accepted.
 */
#include "RequestHandler.h"

#include "SecurityRules.h"

#include <QtEndian>

namespace {

constexpr char kOk = 0;
constexpr char kFail = 1;
// An upload of exactly 268435456 bytes still passes; the parser by itself allows lengths up to
// 0x7FFFFFFF.
constexpr qint64 kMaxUpload = 256 * 1024 * 1024;

QByteArray failure(const QByteArray& text)
{
    return QByteArray(1, kFail) + text + '\n';
}

// Versions go out little-endian but item lengths big-endian through be32: version 7 is 07 00 00
// 00, length 258 is 00 00 01 02. The explicit size of 4 keeps the zero bytes.
QByteArray le32(std::int32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

QByteArray be32(std::uint32_t v)
{
    char b[4];
    qToBigEndian(v, b);
    return QByteArray(b, 4);
}

// "." or "./a/b" as the folder prefix "" or "a/b/".
QByteArray folderPrefix(const QByteArray& path)
{
    // The closing slash keeps the folder "ward" from also matching "wards/x"; "./ward/" and "ward"
    // both give "ward/".
    QByteArray p = path;
    if (p == ".")
        return {};
    if (p.startsWith("./"))
        p.remove(0, 2);
    while (p.endsWith('/'))
        p.chop(1);
    return p.isEmpty() ? QByteArray() : p + '/';
}

} // namespace

// The store is held by reference and must outlive the handler.
RequestHandler::RequestHandler(ItemStore& store, Options options)
    : m_store(store), m_options(std::move(options))
{
}

bool RequestHandler::StoreUpload(const RequestParser::Request& header, const QByteArray& data)
{
    return m_store.Put(header.type, header.name, data) != 0;
}

bool RequestHandler::ParseSubnet(const QString& text, QPair<QHostAddress, int>* out)
{
    if (text.contains('/')) {
        *out = QHostAddress::parseSubnet(text);
        return !out->first.isNull();
    }
    // A lone address counts as a subnet of one, with the full prefix length of its protocol.
    const QHostAddress address(text);
    if (address.isNull())
        return false;
    *out = {address, address.protocol() == QAbstractSocket::IPv6Protocol ? 128 : 32};
    return true;
}

bool RequestHandler::IsEditor(const QHostAddress& peer) const
{
    // On a dual-stack socket an IPv4 client appears as an IPv4-mapped IPv6 address; it is turned
    // back so that IPv4 subnets match it.
    bool isV4 = false;
    const QHostAddress v4(peer.toIPv4Address(&isV4));
    const QHostAddress& address = isV4 ? v4 : peer;
    // Once editors are listed, loopback has no right of its own and must be listed too.
    if (m_options.editors.isEmpty())
        return address.isLoopback();
    for (const auto& subnet : m_options.editors)
        if (address.isInSubnet(subnet))
            return true;
    return false;
}

bool RequestHandler::knows(const RequestParser::Request& r) const
{
    const int v = m_options.protocolVersion;
    if (r.kind == RequestParser::Unknown)
        return false;
    // At version 6, for example, "Get3" is answered as an unrecognized command while "Get" works.
    if (r.windowForm && v < 7)
        return false;
    if (v <= 2) {
        switch (r.kind) {
        case RequestParser::ServerVersion:
        case RequestParser::GetGroups:
        case RequestParser::GetSecurity:
        case RequestParser::PutDescription:
            return false;
        default:
            break;
        }
        if (r.type == 5)
            return false;
    }
    return true;
}

QByteArray RequestHandler::Answer(const RequestParser::Request& r, const QHostAddress& peer, bool* accept)
{
    *accept = false;
    if (!knows(r))
        return failure("Unrecognized command " + r.command);
    switch (r.kind) {
    case RequestParser::ServerVersion:
        return QByteArray(1, kOk) + le32(m_options.protocolVersion);
    case RequestParser::GetItem: {
        const std::optional<ItemStore::Item> item = m_store.Get(r.type, r.name);
        if (!item)
            return failure("Error opening " + r.name);
        return QByteArray(1, kOk) + be32(std::uint32_t(item->data.size())) + item->data;
    }
    case RequestParser::GetItemVersion:
        // Up to version 2 a missing item is a failure; later versions answer with item version 0.
        if (m_options.protocolVersion <= 2 && !m_store.Get(r.type, r.name))
            return failure("Error opening " + r.name);
        return QByteArray(1, kOk) + le32(m_store.GetVersion(r.type, r.name));
    case RequestParser::GetGroups: {
        // CR LF lines: the client takes each line without its last character.
        const QByteArrayList groups = m_store.Groups();
        return QByteArray(1, kOk) + (groups.isEmpty() ? QByteArray("\n") : groups.join("\r\n") + "\r\n");
    }
    case RequestParser::GetSecurity: {
        const std::optional<ItemStore::Item> file = m_store.Get(5, r.name);
        return QByteArray(1, kOk) + EvaluateSecurity(file ? file->data : QByteArray(), r.groups);
    }
    case RequestParser::PutItem:
    case RequestParser::PutDescription:
        if (!IsEditor(peer))
            return failure("Uploads are accepted only from editor addresses; " +
                           peer.toString().toLatin1() + " is not one");
        if (r.kind == RequestParser::PutDescription) {
            // The parser returns this request only with all four fields, so the indexes hold.
            const ItemStore::Description d{r.fields[0], r.fields[1], r.fields[2], r.fields[3] == "Y"};
            return m_store.PutDescription(r.name, d) ? QByteArray(1, kOk)
                                                     : failure("Error saving description of " + r.name);
        }
        if (r.name.isEmpty())
            return failure("Error opening: no item name");
        if (r.length > kMaxUpload)
            return failure("Error saving " + r.name + ": larger than " +
                           QByteArray::number(kMaxUpload) + " bytes");
        *accept = true;
        // Nothing is stored yet: the data follow this reply and go to StoreUpload.
        return QByteArray(1, kOk);
    case RequestParser::List:
        return answerList(r);
    default:
        return failure("Unrecognized command " + r.command);
    }
}

QByteArray RequestHandler::answerList(const RequestParser::Request& r)
{
    const QByteArray prefix = folderPrefix(r.name);
    QByteArrayList folders, items;
    for (const QByteArray& name : m_store.Names(r.type)) {
        if (!name.startsWith(prefix))
            continue;
        // Only the next level shows: for the prefix "a/", the names "a/b" and "a/c/d" give the
        // lines "dc" and "fb", folders first, and an empty line ends the list.
        const QByteArray rest = name.mid(prefix.size());
        const qsizetype slash = rest.indexOf('/');
        if (slash < 0) {
            items.append(rest);
        } else if (!folders.contains(rest.left(slash))) {
            folders.append(rest.left(slash));
        }
    }
    QByteArray out(1, kOk);
    for (const QByteArray& f : folders)
        out += 'd' + f + '\n';
    for (const QByteArray& i : items)
        out += 'f' + i + '\n';
    return out + '\n';
}
