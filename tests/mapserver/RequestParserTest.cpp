/*
 * Feeds request bytes to RequestParser and checks the fields it fills in, for whole requests,
 * single bytes and several requests in a row. Next gives false both when more bytes are needed and
 * when the input is malformed, and Failed tells the two apart. Upload data is taken as data only
 * after the caller has called AcceptData with its length.
 */
#include "RequestParser.h"

#include <gtest/gtest.h>

using Kind = RequestParser::Kind;

TEST(RequestParser, EveryRequestForm)
{
    struct Case
    {
        QByteArray bytes;
        Kind kind;
        int type;
        QByteArray name;
        bool windowForm;
        QByteArray windowId;
        qint64 length;
    };
    // Types run from 1 for maps through 2 for images, 3 for PS and 4 for Bd to 5 for security, and
    // 0 means the request has none. The window id is always ten bytes and keeps its spaces.
    const Case cases[] = {
        {"Version\n1\n", Kind::ServerVersion, 0, "", false, "", 0},
        {"Get\nMENU\n", Kind::GetItem, 1, "MENU", false, "", 0},
        {"Get3\nMENU\n       ABC", Kind::GetItem, 1, "MENU", true, "       ABC", 0},
        {"GetImage\na/b.bmp\n", Kind::GetItem, 2, "a/b.bmp", false, "", 0},
        {"GetBd3\nb\n0123456789", Kind::GetItem, 4, "b", true, "0123456789", 0},
        {"GetEditSec\nclinical/menu\n", Kind::GetItem, 5, "clinical/menu", false, "", 0},
        {"GetVersion\nunknown\n", Kind::GetItemVersion, 1, "unknown", false, "", 0},
        {"GetImageVersion3\ni\n          ", Kind::GetItemVersion, 2, "i", true, "          ", 0},
        {"GetBdVersion\nb\n", Kind::GetItemVersion, 4, "b", false, "", 0},
        {"GetGrps\n", Kind::GetGroups, 0, "", false, "", 0},
        {"Put2\nMENU\n300\n", Kind::PutItem, 1, "MENU", false, "", 300},
        {"Put3\nMENU\n300\n       ABC", Kind::PutItem, 1, "MENU", true, "       ABC", 300},
        {"PutImage2\ni\n1\n", Kind::PutItem, 2, "i", false, "", 1},
        {"PutPS3\np\n0\nWINDOW0001", Kind::PutItem, 3, "p", true, "WINDOW0001", 0},
        {"PutBd2\nb\n7\n", Kind::PutItem, 4, "b", false, "", 7},
        {"PutSecurity2\ns\n7\n", Kind::PutItem, 5, "s", false, "", 7},
        {"putsec2\ns\n7\n", Kind::PutItem, 5, "s", false, "", 7},
        {"list\n./clinical\n", Kind::List, 1, "./clinical", false, "", 0},
        {"listimage\n.\n", Kind::List, 2, ".", false, "", 0},
        {"Frob\n", Kind::Unknown, 0, "", false, "", 0},
    };
    for (const Case& c : cases) {
        // Whole, and one byte at a time.
        for (bool byByte : {false, true}) {
            SCOPED_TRACE(c.bytes.constData());
            RequestParser parser;
            RequestParser::Request r;
            bool got = false;
            if (byByte) {
                for (qsizetype i = 0; i < c.bytes.size(); ++i) {
                    // Checked before each further byte: a request may be complete only with its
                    // last byte. Reporting it earlier would leave the rest to be read as the start
                    // of another request.
                    EXPECT_FALSE(got);
                    parser.Feed(c.bytes.mid(i, 1));
                    got = parser.Next(r);
                }
            } else {
                parser.Feed(c.bytes);
                got = parser.Next(r);
            }
            ASSERT_TRUE(got);
            EXPECT_EQ(r.kind, c.kind);
            EXPECT_EQ(r.type, c.type);
            EXPECT_EQ(r.name, c.name);
            EXPECT_EQ(r.windowForm, c.windowForm);
            EXPECT_EQ(r.windowId, c.windowId);
            EXPECT_EQ(r.length, c.length);
            // Nothing is left over, and running out of input does not count as a failure.
            EXPECT_FALSE(parser.Next(r));
            EXPECT_FALSE(parser.Failed());
        }
    }
}

TEST(RequestParser, SecurityQueryDescriptionAndUploadData)
{
    RequestParser parser;
    // Each group takes five bytes, with the padding removed from the result: "AB   " becomes "AB".
    // HELLO runs straight into Get, so only the length 5 tells where the data ends.
    parser.Feed("GetSec\nclinical/menu\n2\nAB   CDEFG" "PutDesc2\nm\nMain menu\nCLIN\nCU\nY\n" "Put2\nm\n5\nHELLOGet\nm\n");
    RequestParser::Request r;
    ASSERT_TRUE(parser.Next(r));
    EXPECT_EQ(r.kind, Kind::GetSecurity);
    EXPECT_EQ(r.name, "clinical/menu");
    EXPECT_EQ(r.groups, QByteArrayList({"AB", "CDEFG"}));
    ASSERT_TRUE(parser.Next(r));
    EXPECT_EQ(r.kind, Kind::PutDescription);
    EXPECT_EQ(r.fields, QByteArrayList({"Main menu", "CLIN", "CU", "Y"}));
    ASSERT_TRUE(parser.Next(r));
    EXPECT_EQ(r.kind, Kind::PutItem);
    // Has to come before the following Next, which would otherwise read "HELLOGet" as a command.
    parser.AcceptData(r.length);
    ASSERT_TRUE(parser.Next(r));
    EXPECT_EQ(r.kind, Kind::UploadData);
    EXPECT_EQ(r.data, "HELLO");
    ASSERT_TRUE(parser.Next(r));
    EXPECT_EQ(r.kind, Kind::GetItem);
}

TEST(RequestParser, RefusedUploadDataIsNotTakenAsData)
{
    RequestParser parser;
    // Shows the difference clearly: with AcceptData(3) the bytes "Get" would be data and "Grps"
    // the next command.
    parser.Feed("Put2\nm\n3\nGetGrps\n");
    RequestParser::Request r;
    ASSERT_TRUE(parser.Next(r));
    ASSERT_TRUE(parser.Next(r)); // no AcceptData: the next bytes are a request
    EXPECT_EQ(r.kind, Kind::GetGroups);
}

TEST(RequestParser, MalformedRequestsFail)
{
    // The first line never ends, so the parser must give up once it is too long instead of waiting
    // for a newline. The others have a name that is too long, or a length or group count that is
    // negative, not a number or too large.
    const QByteArray cases[] = {
        QByteArray(RequestParser::kMaxLine + 2, 'x'),
        "Get\n" + QByteArray(RequestParser::kMaxLine + 2, 'n') + '\n',
        "Put2\nm\n-1\n",
        "Put2\nm\nlots\n",
        "Put2\nm\n99999999999\n",
        "GetSec\nm\n-3\n",
        "GetSec\nm\n100000\n",
    };
    for (const QByteArray& bytes : cases) {
        // A new parser for each case, so that one failure cannot carry over into the next.
        RequestParser parser;
        parser.Feed(bytes);
        RequestParser::Request r;
        EXPECT_FALSE(parser.Next(r)) << bytes.left(20).constData();
        EXPECT_TRUE(parser.Failed()) << bytes.left(20).constData();
    }
}
