/*
 * Checks the client's half of the map server protocol on plain byte arrays, with no socket
 * involved. The request tests compare built requests byte for byte with what goes on the wire for
 * a given server version. The reply tests push canned answers through a ReplyReader, which takes
 * the bytes it can use out of the caller's buffer and keeps status, data, version and text until
 * asked. Since a reply may arrive cut anywhere, the same answers are fed in several piece sizes
 * and must give the same result.
 */
#include "MapServerProtocol.h"

#include <gtest/gtest.h>

using namespace MapServerProtocol;

TEST(MapServerRequests, FormsByServerVersion)
{
    struct Case
    {
        QByteArray built;
        QByteArray expected;
    };
    // Version 7 adds a 3 to the command and ends the request with a window ID of exactly ten bytes
    // and no newline: ABC gets seven leading spaces, WINDOWID12345 is cut to WINDOWID12, and an
    // empty ID becomes ten spaces. Lower versions leave the ID out. Put sizes are written as
    // signed 32-bit numbers, so 0x80000000 appears as -2147483648. In GetSec each group takes five
    // columns behind the count, hence the three spaces after AB.
    const Case cases[] = {
        {BuildRequest(FetchCommand(Map), "MENU", 7, "ABC"), QByteArray("Get3\nMENU\n       ABC")},
        {BuildRequest(FetchCommand(Map), "MENU", 6, "ABC"), "Get\nMENU\n"},
        {BuildRequest(FetchCommand(Image), "a/b.bmp", 1, "W"), "GetImage\na/b.bmp\n"},
        {BuildRequest(FetchCommand(Backdrop), "bd", 7, "WINDOWID12345"), "GetBd3\nbd\nWINDOWID12"},
        {BuildRequest(FetchCommand(Security), "m", 6, ""), "GetEditSec\nm\n"},
        {BuildRequest(VersionCommand(Map), "m", 6, ""), "GetVersion\nm\n"},
        {BuildRequest(VersionCommand(Image), "i", 7, ""), "GetImageVersion3\ni\n          "},
        {BuildRequest(VersionCommand(Backdrop), "b", 6, ""), "GetBdVersion\nb\n"},
        {BuildRequest(VersionCommand(Security), "s", 6, ""), "GetVersion\ns\n"},
        {BuildRequest(VersionCommand(0), "unknown", 2, "X"), "GetVersion\nunknown\n"},
        {BuildPutRequest(PutCommand(Map), "MENU", 300, 7, "ABC"), "Put3\nMENU\n300\n       ABC"},
        {BuildPutRequest(PutCommand(Map), "MENU", 300, 6, "ABC"), "Put2\nMENU\n300\n"},
        {BuildPutRequest(PutCommand(PostScript), "p.ps", 0, 6, ""), "PutPS2\np.ps\n0\n"},
        {BuildPutRequest(PutCommand(Backdrop), "b", 5, 6, ""), "PutBd2\nb\n5\n"},
        {BuildPutRequest(PutCommand(Security), "s", 5, 6, ""), "PutSecurity2\ns\n5\n"},
        {BuildPutRequest(PutCommand(Image), "i", 0x80000000LL, 6, ""), "PutImage2\ni\n-2147483648\n"},
        {BuildSecurityUpload("clinical/menu", 12), "putsec2\nclinical/menu\n12\n"},
        {BuildDescriptionRequest("m", "Main menu", "CLIN", "CU", true), "PutDesc2\nm\nMain menu\nCLIN\nCU\nY\n"},
        {BuildDescriptionRequest("m", "", "", "", false), "PutDesc2\nm\n\n\n\nN\n"},
        {BuildListRequest(false, "./clinical"), "list\n./clinical\n"},
        {BuildListRequest(true, "."), "listimage\n.\n"},
        {BuildSecurityQuery("m", {"AB", "CDEFG"}), "GetSec\nm\n2\nAB   CDEFG"},
        {BuildSecurityQuery("m", {}), "GetSec\nm\n0\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected) << c.expected.constData();
    // Five bytes for Get3 and its newline, five for MENU and its newline, and ten for the padded
    // ID.
    EXPECT_EQ(BuildRequest("Get", "MENU", 7, "ABC").size(), 20);
}

namespace {

// Feeds the bytes in pieces of the given size; whether the reply completed
// and what was left over.
struct Fed
{
    bool complete;
    QByteArray left;
};

// The buffer outlives each Feed call, so bytes the reader could not use yet are joined by the next
// piece. Only the answer of the last call is returned; a reader that finished earlier must
// therefore still report completion when more bytes follow.
Fed feedInPieces(ReplyReader& reader, const QByteArray& bytes, int piece)
{
    QByteArray buffer;
    bool complete = false;
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        buffer += bytes.mid(at, piece);
        complete = reader.Feed(buffer);
    }
    // The loop does not run for empty input; this call makes the reader itself say that nothing is
    // no reply.
    if (bytes.isEmpty())
        complete = reader.Feed(buffer);
    return {complete, buffer};
}

} // namespace

TEST(MapServerReplies, ReadWhatTheReplyAnnouncesWhateverThePieces)
{
    struct Case
    {
        const char* what;
        ReplyReader::Kind kind;
        QByteArray bytes;
        bool complete;
        int status;
        QByteArray data;
        int version;
        QByteArray left;
    };
    // Status 0, the length 5 as four little-endian bytes, then the data. The explicit size is
    // needed because the literal would otherwise end at its first zero byte.
    const QByteArray item = QByteArray("\x00\x00\x00\x00\x05", 5) + "HELLO";
    // The first byte is the status. A number is taken only when all four bytes are there, so a
    // short version leaves 07 00 in the buffer, while item data is taken as it comes and yields HE
    // when cut. A refusal is complete only once some text follows the status. ServerVersion waits
    // for two answers: the first gives the version, or 2 if it was refused, and a refused second
    // one does not change the status.
    const Case cases[] = {
        {"version 7", ReplyReader::Version, QByteArray("\x00\x07\x00\x00\x00", 5), true, 0, {}, 7, {}},
        {"version little-endian", ReplyReader::Version, QByteArray("\x00\x01\x02\x00\x00", 5), true, 0, {}, 0x201, {}},
        {"version short", ReplyReader::Version, QByteArray("\x00\x07\x00", 3), false, 0, {}, 0, QByteArray("\x07\x00", 2)},
        {"version refused", ReplyReader::Version, QByteArray("\x01No such item", 13), true, 1, {}, 0, {}},
        {"item", ReplyReader::Item, item, true, 0, "HELLO", 0, {}},
        {"item and the next reply", ReplyReader::Item, item + '\0', true, 0, "HELLO", 0, QByteArray(1, '\0')},
        {"item of length 0", ReplyReader::Item, QByteArray(5, '\0'), true, 0, {}, 0, {}},
        {"item cut in the middle", ReplyReader::Item, item.left(7), false, 0, "HE", 0, {}},
        {"item length cut", ReplyReader::Item, QByteArray("\x00\x00\x00", 3), false, 0, {}, 0, QByteArray(2, '\0')},
        {"item refused", ReplyReader::Item, QByteArray("\x01") + "Error opening x", true, 1, {}, 0, {}},
        {"nothing", ReplyReader::Item, {}, false, 0, {}, 0, {}},
        {"status ok", ReplyReader::Status, QByteArray(1, '\0'), true, 0, {}, 0, {}},
        {"status refused", ReplyReader::Status, QByteArray("\x02no"), true, 2, {}, 0, {}},
        {"status refused without text yet", ReplyReader::Status, QByteArray("\x02"), false, 2, {}, 0, {}},
        {"new server", ReplyReader::ServerVersion,
         QByteArray("\x00\x07\x00\x00\x00\x00\x00\x00\x00\x00", 10), true, 0, {}, 7, {}},
        {"new server, unknown refused", ReplyReader::ServerVersion,
         QByteArray("\x00\x06\x00\x00\x00\x01", 6) + "Error opening unknown", true, 0, {}, 6, {}},
        {"old server", ReplyReader::ServerVersion,
         QByteArray("\x01") + "Unrecognized command\n" + "\x01" + "Error opening unknown\n", true, 1, {}, 2, {}},
        {"old server, second answer missing", ReplyReader::ServerVersion,
         QByteArray("\x01") + "Unrecognized command\n", false, 1, {}, 2, {}},
    };
    for (const Case& c : cases) {
        for (int piece : {1, 3, 4096}) {
            // A reader carries its state from one Feed to the next, so each run needs a new one.
            ReplyReader reader(c.kind);
            const Fed fed = feedInPieces(reader, c.bytes, piece);
            SCOPED_TRACE(std::string(c.what) + " in pieces of " + std::to_string(piece));
            EXPECT_EQ(fed.complete, c.complete);
            EXPECT_EQ(reader.GetStatus(), c.status);
            EXPECT_EQ(reader.GetData(), c.data);
            EXPECT_EQ(reader.GetVersion(), c.version);
            // The leftover is compared only when everything arrives in one call. With smaller
            // pieces, bytes behind the reply may reach a reader that is already finished, as the
            // item followed by another reply does one byte at a time.
            if (piece == 4096)
                EXPECT_EQ(fed.left, c.left);
        }
    }
}

TEST(MapServerReplies, ErrorTextsAndListings)
{
    ReplyReader refused(ReplyReader::Item);
    // The literal is split after the status byte because the E of Error is a hex digit and would
    // become part of the escape.
    QByteArray buffer = QByteArray("\x01") + "Error opening clinical/x";
    ASSERT_TRUE(refused.Feed(buffer));
    EXPECT_EQ(refused.GetText(), "Error opening clinical/x");
    EXPECT_FALSE(refused.Succeeded());

    ReplyReader old(ReplyReader::ServerVersion);
    buffer = QByteArray("\x01") + "Unrecognized command\n\x01" + "Error opening unknown\n";
    ASSERT_TRUE(old.Feed(buffer));
    EXPECT_TRUE(old.IsOldServer());

    ReplyReader listing(ReplyReader::Listing);
    // A listing ends at its first empty line, and what follows stays in the buffer for the next
    // reply. A leading d marks a folder and the a here an item; the mark is not part of the name,
    // and neither is a carriage return before the newline.
    buffer = QByteArray(1, '\0') + "dclinical\r\ndlab\namenu\n\nrest";
    ASSERT_TRUE(listing.Feed(buffer));
    EXPECT_EQ(buffer, "rest");
    const QList<ListEntry> entries = ParseListing(listing.GetText());
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[0].folder);
    EXPECT_EQ(entries[0].name, "clinical");
    EXPECT_TRUE(entries[1].folder);
    EXPECT_EQ(entries[1].name, "lab");
    EXPECT_FALSE(entries[2].folder);
    EXPECT_EQ(entries[2].name, "menu");
}
