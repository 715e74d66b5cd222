#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <cstdint>

// The map server's requests (text lines separated by "\n") and the reading
// of its replies (a status byte, 0 for success, then the reply's data or an
// error text). Builds bytes and parses bytes; no socket inside.
namespace MapServerProtocol {

enum ItemType { Map = 1, Image = 2, PostScript = 3, Backdrop = 4, Security = 5 };

inline constexpr char kVersionHello[] = "Version\n1\n";
inline constexpr char kGroupsRequest[] = "GetGrps\n";
inline constexpr int kTextReadLimit = 4096;

// "Get" and the type word: Get, GetImage, GetBd, GetEditSec.
QByteArray FetchCommand(int type);
// The version request word: GetVersion, GetImageVersion, GetBdVersion; the
// security type and the pseudo type 0 ask with GetVersion.
QByteArray VersionCommand(int type);
// "Put" and the type word: Put, PutImage, PutPS, PutBd, PutSecurity.
QByteArray PutCommand(int type);

// A Get-side request in the form of the server's protocol version: "%s\n%s\n"
// up to 6, from 7 on the command with "3" and the window id as "%10.10s".
QByteArray BuildRequest(const QByteArray& command, const QByteArray& name, int serverVersion,
                        const QByteArray& windowId);
// An upload header: the command with "2" and "%s\n%s\n%d\n", from version 7
// with "3" and the window id after the length line.
QByteArray BuildPutRequest(const QByteArray& command, const QByteArray& name, qint64 length,
                           int serverVersion, const QByteArray& windowId);
// The first request of a connection: the hello and the version question
// for the item "unknown", in the version-6 form.
QByteArray BuildServerVersionRequest(const QByteArray& windowId);
// The client's security upload header "putsec2\n%s\n%d\n".
QByteArray BuildSecurityUpload(const QByteArray& name, qint64 length);
QByteArray BuildDescriptionRequest(const QByteArray& name, const QByteArray& description,
                                   const QByteArray& appcode, const QByteArray& custcode, bool torv);
QByteArray BuildListRequest(bool images, const QByteArray& folder);
// The groups as "%-5s" each, cut to their five-character codes, every one
// followed by after (the host's form has ":").
QByteArray FormatSecurityGroups(const QByteArrayList& groups, const QByteArray& after = {});
// "GetSec\n%s\n%d\n%s" with the groups formatted as above.
QByteArray BuildSecurityQuery(const QByteArray& mapName, const QByteArrayList& groups);
QByteArray FormatWindowId(const QByteArray& windowId);

// Reads one reply from the bytes received so far.
class ReplyReader
{
public:
    enum Kind {
        Item,          // length (big-endian) and data
        Version,       // 4-byte little-endian version
        Status,        // the status byte alone (upload and description replies)
        Text,          // one read of text (groups, security answers)
        Listing,       // lines up to an empty line
        ServerVersion, // the reply to "Version\n1\n" and the "unknown" version request
    };

    explicit ReplyReader(Kind kind) : m_kind(kind) {}

    // Takes what it needs from the front of buffer; true once the reply is
    // whole. Bytes of the next reply stay in buffer.
    bool Feed(QByteArray& buffer);
    // Starts again, as for the same request on a new connection.
    void Reset() { *this = ReplyReader(m_kind); }

    bool HasStatus() const { return m_hasStatus; }
    int GetStatus() const { return m_status; }
    bool Succeeded() const { return m_hasStatus && m_status == 0; }
    // Item: the announced length; data holds what arrived of it.
    qint64 GetLength() const { return m_length; }
    const QByteArray& GetData() const { return m_data; }
    // The error text after a non-zero status (Text and Listing: the text).
    const QByteArray& GetText() const { return m_text; }
    std::int32_t GetVersion() const { return m_version; }
    // ServerVersion: the server refused "Version" and is an old one.
    bool IsOldServer() const { return m_oldServer; }

private:
    bool takeStatus(QByteArray& buffer);
    bool takeErrorText(QByteArray& buffer);
    bool feedItem(QByteArray& buffer);
    bool feedVersion(QByteArray& buffer);
    bool feedText(QByteArray& buffer);
    bool feedListing(QByteArray& buffer);
    bool feedServerVersion(QByteArray& buffer);

    Kind m_kind;
    bool m_complete = false;
    bool m_hasStatus = false;
    int m_status = 0;
    qint64 m_length = -1;
    QByteArray m_data;
    QByteArray m_text;
    std::int32_t m_version = 0;
    bool m_oldServer = false;
    int m_stage = 0;
};

// One entry of a listing: 'd' for a folder, anything else for an item.
struct ListEntry
{
    bool folder = false;
    QByteArray name;
};
QList<ListEntry> ParseListing(const QByteArray& text);

} // namespace MapServerProtocol
