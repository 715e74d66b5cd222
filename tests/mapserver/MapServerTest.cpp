/*
 * Runs raw request bytes through RequestParser and RequestHandler against a temporary ItemStore
 * and compares the reply bytes, with no socket involved. Answers does the work a connection would
 * do: it parses, answers, and passes the data of an accepted upload to the store. The last test
 * calls EvaluateSecurity directly to pin down how group lists turn into access levels.
 */
#include "ItemStore.h"
#include "RequestHandler.h"
#include "SecurityRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

const QHostAddress kLoopback(QStringLiteral("127.0.0.2"));
const QHostAddress kOutside(QStringLiteral("10.1.2.3"));

QByteArray le32(int v)
{
    char b[4];
    qToLittleEndian(std::int32_t(v), b);
    return QByteArray(b, 4);
}

class Server : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ItemStore store;

    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(store.Open(dir.filePath("items.sqlite"), &error)) << error.toStdString();
    }
    // The replies to the requests, as one server of the version answers them.
    QByteArray Answers(const QByteArray& requests, int version = 7, const QHostAddress& peer = kLoopback,
                       QList<QPair<QHostAddress, int>> editors = {})
    {
        // Handler and parser are new for each call, so only the store carries anything from one
        // call to the next.
        RequestHandler server(store, {version, std::move(editors)});
        RequestParser parser;
        parser.Feed(requests);
        RequestParser::Request r;
        QByteArray out;
        // Upload data arrives as a separate request after its header, so the header must be kept
        // to know which item the bytes belong to.
        RequestParser::Request upload;
        while (parser.Next(r)) {
            if (r.kind == RequestParser::UploadData) {
                EXPECT_TRUE(server.StoreUpload(upload, r.data));
                continue;
            }
            // An upload is answered at its header, and storing the data adds no reply. Only an
            // accepted one calls AcceptData; after a refusal the parser reads the data bytes as
            // further requests.
            bool accept = false;
            out += server.Answer(r, peer, &accept);
            if (accept) {
                upload = r;
                parser.AcceptData(r.length);
            }
        }
        return out;
    }
};

} // namespace

TEST_F(Server, AnswersByProtocolVersion)
{
    store.Put(1, "clinical/menu", "MAP");
    const int v = store.GetVersion(1, "clinical/menu");
    struct Case
    {
        int version;
        QByteArray request, reply;
    };
    // A zero status byte, the length 3 in big-endian order, then the data.
    const QByteArray item = QByteArray("\x00\x00\x00\x00\x03", 5) + "MAP";
    // Get3 needs version 7, while version 2 lacks Version, GetGrps and PutDesc2 and reports a
    // missing item's version as an error instead of 0. In listings "d" marks a folder and "f" an
    // item, and an empty line ends the list. "\x01" stands apart from "Error" because E is a hex
    // digit and would otherwise become part of the escape.
    const Case cases[] = {
        {7, "Version\n1\n", QByteArray(1, '\0') + le32(7)},
        {6, "Version\n1\n", QByteArray(1, '\0') + le32(6)},
        {2, "Version\n1\n", "\x01Unrecognized command Version\n"},
        {7, "Get3\nclinical/menu\n       ABC", item},
        {7, "Get\nclinical/menu\n", item},
        {6, "Get3\nclinical/menu\n       ABC", "\x01Unrecognized command Get3\n"},
        {2, "Get\nclinical/menu\n", item},
        {7, "Get\nclinical/none\n", "\x01" "Error opening clinical/none\n"},
        {7, "GetVersion3\nclinical/menu\n       ABC", QByteArray(1, '\0') + le32(v)},
        {7, "GetVersion\nunknown\n", QByteArray(5, '\0')},
        {2, "GetVersion\nunknown\n", "\x01" "Error opening unknown\n"},
        {7, "GetImage\nclinical/menu\n", "\x01" "Error opening clinical/menu\n"},
        {7, "GetGrps\n", QByteArray("\x00\n", 2)},
        {2, "GetGrps\n", "\x01Unrecognized command GetGrps\n"},
        {7, "GetSec\nclinical/menu\n1\nGRPA1", QByteArray(1, '\0') + "nosec\n"},
        {7, "Frob\n", "\x01Unrecognized command Frob\n"},
        {6, "PutDesc2\nm\nd\nA\nC\nN\n", QByteArray(1, '\0')},
        {2, "PutDesc2\nm\nd\nA\nC\nN\n", "\x01Unrecognized command PutDesc2\n"},
        {7, "list\n.\n", QByteArray(1, '\0') + "dclinical\n\n"},
        {7, "list\n./clinical\n", QByteArray(1, '\0') + "fmenu\n\n"},
        {7, "listimage\n.\n", QByteArray(1, '\0') + "\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Answers(c.request, c.version), c.reply) << c.version << " " << c.request.constData();
}

TEST_F(Server, SecurityIsKeptPerMapAndAnsweredForTheGroupsSent)
{
    // Lines of the group list end in CR LF: the client drops each line's last character.
    store.AddGroup("NURSE Nurses");
    // Added last but listed first: the reply is sorted by name, not by order of entry.
    store.AddGroup("ADMIN Administrators");
    EXPECT_EQ(Answers("GetGrps\n"), QByteArray(1, '\0') + "ADMIN Administrators\r\nNURSE Nurses\r\n");

    // After the title line come the switch for security, the map's three group lists, the number
    // of objects, and for each object its line and two lists. Here the map grants NURSE full
    // access and object 5 has no lists; in the ward file it is the other way round.
    const QByteArray menu = "1Menu \n1\n1NURSE\n0\n0\n1\n5Button \n0\n0\n";
    const QByteArray ward = "1Ward \n1\n0\n0\n0\n1\n5Button \n1NURSE\n0\n";
    const QHostAddress stranger(QStringLiteral("10.9.9.9"));
    // Only an editor address stores.
    EXPECT_TRUE(Answers("putsec2\nmenu\n" + QByteArray::number(menu.size()) + "\n" + menu, 7, stranger)
                    .startsWith("\x01Uploads are accepted only from editor addresses"));
    EXPECT_FALSE(store.Get(5, "menu"));
    EXPECT_EQ(Answers("putsec2\nmenu\n" + QByteArray::number(menu.size()) + "\n" + menu), QByteArray(1, '\0'));
    EXPECT_EQ(Answers("putsec2\nward\n" + QByteArray::number(ward.size()) + "\n" + ward), QByteArray(1, '\0'));
    struct Case
    {
        QByteArray request, reply;
    };
    // Group codes are five characters each with nothing between them, so "DOCTRADMIN" with count 2
    // is DOCTR and ADMIN. The answer's first line tells whether security may be set, followed by
    // each object's number and level.
    const Case cases[] = {
        {"GetSec\nmenu\n1\nNURSE", "0\n5\n2\n"}, // the map's list decides
        {"GetSec\nmenu\n1\nDOCTR", "0\n5\n0\n"},
        {"GetSec\nward\n1\nNURSE", "0\n5\n2\n"}, // the object's list decides
        {"GetSec\nward\n2\nDOCTRADMIN", "0\n5\n0\n"},
        {"GetSec\nother\n1\nNURSE", "nosec\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Answers(c.request), QByteArray(1, '\0') + c.reply) << c.request.constData();
}

TEST_F(Server, EveryUploadGetsANewVersionThatIsNever0)
{
    // The data has no terminator: after exactly 3 bytes the next request begins. In the Put3 form
    // the ten-byte window id stands between the length and the data.
    EXPECT_EQ(Answers("Put2\nm\n3\nONE" "Put3\nm\n3\n       ABCTWO"), QByteArray(2, '\0'));
    const std::optional<ItemStore::Item> item = store.Get(1, "m");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->data, "TWO");
    const int second = item->version;
    // 0 is what GetVersion answers for an item that does not exist, so a stored item must never
    // have it.
    EXPECT_NE(second, 0);
    Answers("PutImage2\nm\n1\nI");
    EXPECT_EQ(store.Get(1, "m")->version, second);
    EXPECT_NE(store.GetVersion(2, "m"), second);
    // An upload of length 0 is a real change: it empties the item and gives it a new version.
    Answers("Put2\nm\n0\n");
    EXPECT_EQ(store.Get(1, "m")->data, "");
    EXPECT_NE(store.GetVersion(1, "m"), second);
    EXPECT_NE(store.GetVersion(1, "m"), 0);
    EXPECT_EQ(Answers("Get\nm\n"), QByteArray(5, '\0'));
}

TEST_F(Server, UploadsOnlyFromEditorAddresses)
{
    QPair<QHostAddress, int> editors;
    ASSERT_TRUE(RequestHandler::ParseSubnet("10.1.0.0/16", &editors));
    struct Case
    {
        QHostAddress peer;
        QList<QPair<QHostAddress, int>> editors;
        bool accepted;
    };
    // With no editors given, local addresses may upload, including the IPv6 loopback and the IPv4
    // one in mapped form. A given list replaces that rule instead of adding to it, so the last
    // case refuses loopback.
    const Case cases[] = {
        {kLoopback, {}, true},
        {QHostAddress("::1"), {}, true},
        {QHostAddress("::ffff:127.0.0.1"), {}, true},
        {kOutside, {}, false},
        {kOutside, {editors}, true},
        {kLoopback, {editors}, false},
    };
    for (const Case& c : cases) {
        store.Put(1, "m", "OLD");
        // When refused, the three data bytes run into the next line and "NEWPutDesc2" is an
        // unknown command, as are the lines after it. The parser is back in step at Get, so the
        // reply still ends with the stored data.
        const QByteArray reply = Answers("Put2\nm\n3\nNEW" "PutDesc2\nm\nd\nA\nC\nN\n" "Get\nm\n", 7,
                                         c.peer, c.editors);
        SCOPED_TRACE(c.peer.toString().toStdString());
        EXPECT_EQ(store.Get(1, "m")->data, c.accepted ? "NEW" : "OLD");
        if (!c.accepted)
            EXPECT_TRUE(reply.startsWith("\x01Uploads are accepted only from editor addresses; " +
                                         c.peer.toString().toLatin1() + " is not one\n"));
        EXPECT_TRUE(reply.endsWith(c.accepted ? "NEW" : "OLD"));
    }
}

TEST(SecurityRules, LevelsFromTheSecurityFile)
{
    // Map lists: full GRPA1, read only RDR01, set security ADMIN; object 5
    // has lists of its own, object 6 none.
    const QByteArray file = "1Clinical menu \n1\n1GRPA1\n1RDR01\n1ADMIN\n2\n5Button \n0\n1GRPB1\n6Text \n0\n0\n";
    struct Case
    {
        QByteArrayList groups;
        QByteArray answer;
    };
    // Level 2 is full access, 1 read only and 0 none. An object with a list of its own ignores the
    // map's lists: GRPA1 gets 0 for object 5 but 2 for object 6, and GRPB1 gets 1 and 0.
    const Case cases[] = {
        {{"GRPA1"}, "0\n5\n0\n6\n2\n"},
        {{"GRPB1"}, "0\n5\n1\n6\n0\n"},
        {{"RDR01"}, "0\n5\n0\n6\n1\n"},
        {{"ADMIN", "GRPA1"}, "1\n5\n0\n6\n2\n"},
        {{}, "0\n5\n0\n6\n0\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EvaluateSecurity(file, c.groups), c.answer) << c.groups.join(',').constData();
    EXPECT_EQ(EvaluateSecurity("", {"GRPA1"}), "nosec\n");
    // The 0 after the title switches security off, which gives the same answer as having no
    // security file.
    EXPECT_EQ(EvaluateSecurity("1x\n0\n0\n0\n0\n0\n", {"GRPA1"}), "nosec\n");
    // A group that begins with a digit stands on a line of its own.
    EXPECT_EQ(EvaluateSecurity("1x\n1\n1\n12345\n0\n0\n0\n", {"12345"}), "0\n");
}
