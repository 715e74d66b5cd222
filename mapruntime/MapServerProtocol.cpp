/*
 * Builds the request texts for the map server and reads its replies piece by piece. The builders
 * are plain functions, and the server's version picks the form of item requests. ReplyReader is
 * fed the receive buffer as bytes come in: Feed takes off what it can use, remembers how far it
 * got and returns true once a reply of its kind is whole. Replies begin with a status byte, and
 * non-zero means a refusal with a text after it.
 */
#include "MapServerProtocol.h"

#include <QtEndian>

namespace MapServerProtocol {

namespace {

// PostScript has no word when fetched, so its command is the bare "Get", and Security goes by a
// different word in each direction.
QByteArray typeWord(int type, bool put)
{
    switch (type) {
    case Image: return "Image";
    case PostScript: return put ? "PS" : "";
    case Backdrop: return "Bd";
    case Security: return put ? "Security" : "EditSec";
    default: return "";
    }
}

} // namespace

QByteArray FetchCommand(int type)
{
    return "Get" + typeWord(type, false);
}

QByteArray VersionCommand(int type)
{
    const QByteArray word = (type == Image || type == Backdrop) ? typeWord(type, false) : "";
    return "Get" + word + "Version";
}

QByteArray BuildServerVersionRequest(const QByteArray& windowId)
{
    // Two requests go out together, so the ServerVersion reader has to take both answers. Version
    // 2 picks the short form, as the real version is not known yet.
    return kVersionHello + BuildRequest(VersionCommand(0), "unknown", 2, windowId);
}

QByteArray PutCommand(int type)
{
    return "Put" + typeWord(type, true);
}

QByteArray FormatWindowId(const QByteArray& windowId)
{
    // "AB12" becomes six blanks and "AB12"; a longer ID loses its end.
    const QByteArray cut = windowId.left(10);
    return QByteArray(10 - cut.size(), ' ') + cut;
}

QByteArray BuildRequest(const QByteArray& command, const QByteArray& name, int serverVersion,
                        const QByteArray& windowId)
{
    // The window ID has a fixed width of ten, so no LF closes it. A "GetBd" for a.map goes to
    // version 7 as the lines "GetBd3" and "a.map" and then the ID, and to version 6 as "GetBd" and
    // "a.map" alone.
    if (serverVersion >= 7)
        return command + "3\n" + name + '\n' + FormatWindowId(windowId);
    return command + '\n' + name + '\n';
}

QByteArray BuildPutRequest(const QByteArray& command, const QByteArray& name, qint64 length,
                           int serverVersion, const QByteArray& windowId)
{
    const QByteArray size = QByteArray::number(std::int32_t(std::uint32_t(length)));
    if (serverVersion >= 7)
        return command + "3\n" + name + '\n' + size + '\n' + FormatWindowId(windowId);
    return command + "2\n" + name + '\n' + size + '\n';
}

QByteArray BuildSecurityUpload(const QByteArray& name, qint64 length)
{
    return "putsec2\n" + name + '\n' + QByteArray::number(std::int32_t(std::uint32_t(length))) + '\n';
}

QByteArray BuildDescriptionRequest(const QByteArray& name, const QByteArray& description,
                                   const QByteArray& appcode, const QByteArray& custcode, bool torv)
{
    return "PutDesc2\n" + name + '\n' + description + '\n' + appcode + '\n' + custcode + '\n' +
           (torv ? "Y" : "N") + '\n';
}

QByteArray BuildListRequest(bool images, const QByteArray& folder)
{
    return QByteArray(images ? "listimage" : "list") + '\n' + folder + '\n';
}

QByteArray FormatSecurityGroups(const QByteArrayList& groups, const QByteArray& after)
{
    QByteArray text;
    for (const QByteArray& g : groups)
        text += g.left(5).leftJustified(5, ' ') + after;
    return text;
}

QByteArray BuildSecurityQuery(const QByteArray& mapName, const QByteArrayList& groups)
{
    return "GetSec\n" + mapName + '\n' + QByteArray::number(groups.size()) + '\n' +
           FormatSecurityGroups(groups);
}

bool ReplyReader::Feed(QByteArray& buffer)
{
    // A finished reader leaves the buffer alone, since what remains belongs to the next reply.
    if (m_complete)
        return true;
    switch (m_kind) {
    case Item: m_complete = feedItem(buffer); break;
    case Version: m_complete = feedVersion(buffer); break;
    case Status:
        m_complete = takeStatus(buffer) && (m_status == 0 || takeErrorText(buffer));
        break;
    case Text: m_complete = feedText(buffer); break;
    case Listing: m_complete = feedListing(buffer); break;
    case ServerVersion: m_complete = feedServerVersion(buffer); break;
    }
    return m_complete;
}

bool ReplyReader::takeStatus(QByteArray& buffer)
{
    // The status is taken once. When a later Feed brings the rest of a reply, its first byte is
    // not mistaken for another status.
    if (m_hasStatus)
        return true;
    if (buffer.isEmpty())
        return false;
    m_status = quint8(buffer[0]);
    m_hasStatus = true;
    buffer.remove(0, 1);
    return true;
}

// An error text is whatever one read delivers, up to 4096 bytes.
bool ReplyReader::takeErrorText(QByteArray& buffer)
{
    if (buffer.isEmpty())
        return false;
    m_text = buffer.left(kTextReadLimit);
    buffer.remove(0, m_text.size());
    return true;
}

bool ReplyReader::feedItem(QByteArray& buffer)
{
    if (!takeStatus(buffer))
        return false;
    if (m_status != 0)
        return takeErrorText(buffer);
    // A negative length means that the four bytes have not been read. They are big-endian: 0, 0,
    // 1, 0 is 256.
    if (m_length < 0) {
        if (buffer.size() < 4)
            return false;
        m_length = qFromBigEndian<std::uint32_t>(buffer.constData());
        buffer.remove(0, 4);
    }
    // Takes no more than is still missing. A length of 0 completes the item without data.
    const qsizetype take = qsizetype(qMin<qint64>(m_length - m_data.size(), buffer.size()));
    m_data += buffer.left(take);
    buffer.remove(0, take);
    return m_data.size() == m_length;
}

bool ReplyReader::feedVersion(QByteArray& buffer)
{
    if (!takeStatus(buffer))
        return false;
    if (m_status != 0)
        return takeErrorText(buffer);
    if (buffer.size() < 4)
        return false;
    // Little-endian, unlike an item's length: 7, 0, 0, 0 is version 7.
    m_version = qFromLittleEndian<std::int32_t>(buffer.constData());
    buffer.remove(0, 4);
    return true;
}

bool ReplyReader::feedText(QByteArray& buffer)
{
    // A granted text has no length or end mark either, so the first bytes found after the status
    // are taken as the whole.
    return takeStatus(buffer) && takeErrorText(buffer);
}

bool ReplyReader::feedListing(QByteArray& buffer)
{
    if (!takeStatus(buffer))
        return false;
    if (m_status != 0)
        return takeErrorText(buffer);
    // Lines up to an empty one; "\r" does not count.
    for (;;) {
        // An unfinished line waits in the buffer while finished ones are already in m_text.
        const qsizetype end = buffer.indexOf('\n');
        if (end < 0)
            return false;
        QByteArray line = buffer.left(end);
        buffer.remove(0, end + 1);
        line.replace('\r', "");
        if (line.isEmpty())
            return true;
        m_text += line + '\n';
    }
}

// The stages run on within one call when the bytes are there; m_stage keeps the place when they
// are not.
bool ReplyReader::feedServerVersion(QByteArray& buffer)
{
    // Stage 0: the reply to "Version\n1\n".
    if (m_stage == 0) {
        if (!takeStatus(buffer))
            return false;
        if (m_status == 0) {
            if (buffer.size() < 4)
                return false;
            m_version = qFromLittleEndian<std::int32_t>(buffer.constData());
            buffer.remove(0, 4);
            m_stage = 1;
        } else {
            m_oldServer = true;
            m_version = 2;
            m_stage = 2;
        }
    }
    // Stage 1 and 3: a server that knows "Version" answers the "unknown"
    // version request as a version reply of its own: its status byte, then
    // 4 bytes or an error text.
    if (m_stage == 1) {
        if (buffer.isEmpty())
            return false;
        // Read by hand, because takeStatus has already used up its one status in stage 0.
        m_stage = buffer[0] == 0 ? 3 : 4;
        buffer.remove(0, 1);
    }
    if (m_stage == 3) {
        if (buffer.size() < 4)
            return false;
        // Dropped, but taken off so that they do not head the next reply; m_version comes from
        // stage 0.
        buffer.remove(0, 4);
        return true;
    }
    if (m_stage == 4)
        return takeErrorText(buffer);
    // Stage 2: an old server's refusal, then its answer to the "unknown"
    // request, which names the item.
    m_text += buffer;
    buffer.clear();
    // Matches "Unknown" and "unknown" alike. The search runs over all the text gathered so far, so
    // a word split between two reads is found.
    return m_text.contains("nknown");
}

QList<ListEntry> ParseListing(const QByteArray& text)
{
    QList<ListEntry> entries;
    for (const QByteArray& line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        // The first character is a mark and not part of the name: "dSite" gives true and "Site",
        // "-Plan" gives false and "Plan".
        entries.append({line[0] == 'd', line.mid(1)});
    }
    return entries;
}

} // namespace MapServerProtocol
