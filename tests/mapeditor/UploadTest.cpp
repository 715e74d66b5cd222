/*
 * Checks what the map server link puts on the wire and which messages it shows, by running it
 * against a scripted peer that lists, per connection, what to expect and what to reply. Most tests
 * build the peer first, point the link at the port Start() returns, make the calls, then reset the
 * link before reading the bytes the peer got. Refusals are judged by the texts collected in
 * messages, which pile up until cleared.
 */
#include "UploadFixture.h"

#include "MapServerProtocol.h"

using namespace MapServerProtocol;

namespace {

const QByteArray kData(300, 'm');

} // namespace

TEST_F(UploadFixture, RequestBytesOfEachUpload)
{
    // Version 7 headers end in a window ID of exactly ten characters: "ABC" gets seven blanks in
    // front, the eleven characters "12345678901" lose their last one, and an empty ID becomes ten
    // blanks. Versions 5 and 6 leave the field out.
    const struct
    {
        int version, type;
        QByteArray windowId, header;
    } cases[] = {
        {7, Map, "ABC", "Put3\nMENU\n300\n       ABC"},
        {6, Map, "ABC", "Put2\nMENU\n300\n"},
        {7, PostScript, "12345678901", "PutPS3\nMENU\n300\n1234567890"},
        {5, Backdrop, "ABC", "PutBd2\nMENU\n300\n"},
        {7, Image, "", "PutImage3\nMENU\n300\n          "},
    };
    for (const auto& c : cases) {
        // The data may follow only after the server has answered the header with a zero byte, so
        // the reply stands between the two expectations.
        ScriptedServer peer({Then(Handshake(c.version), {ExpectOf(c.header), Reply(QByteArray(1, '\0')),
                                                         ExpectOf(kData)})});
        Link(peer.Start(), c.windowId);
        EXPECT_TRUE(link->UploadFile("MENU", kData, c.type)) << c.header.constData();
        const QByteArray expected = kHello + c.header + kData;
        EXPECT_EQ(GotWhenThere(peer, 0, expected.size()).toStdString(), expected.toStdString())
            << c.version;
        link.reset();
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(UploadFixture, RefusedHeaderShowsTheServerText)
{
    // The status byte is a literal of its own because in "\x01Disk" the D would be read as a
    // further hex digit of the escape.
    ScriptedServer peer({Then(Handshake(7), {ExpectOf("Put3\nMENU\n300\n       ABC"),
                                             Reply(QByteArray("\x01") + "Disk full")})});
    Link(peer.Start());
    EXPECT_FALSE(link->UploadFile("MENU", kData, Map));
    link.reset();
    EXPECT_EQ(messages, QStringList{"Disk full"});
    // The received bytes end with the header, so none of the 300 data bytes followed the refusal.
    EXPECT_EQ(peer.Got().value(0), kHello + "Put3\nMENU\n300\n       ABC");
}

TEST_F(UploadFixture, DataCutOffIsNeverSentAgainWithoutItsHeader)
{
    // The server accepts the header and drops the connection at once; the
    // second connection must not receive the data as a new request.
    const QByteArray big(8 << 20, 'x');
    ScriptedServer peer({Then(Handshake(7), {ExpectOf("Put3\nMENU\n8388608\n       ABC"),
                                             Reply(QByteArray(1, '\0')), Drop()}),
                         {Silence(300)}});
    Link(peer.Start());
    EXPECT_FALSE(link->UploadFile("MENU", big, Map));
    EXPECT_FALSE(link->HasConnection());
    link.reset();
    // value(1) yields an empty array if there was no second connection, so the check holds whether
    // the link reconnects silently or not at all.
    EXPECT_TRUE(peer.Got().value(1).isEmpty());
}

TEST_F(UploadFixture, ControlBytesAndHugeItemsAreRefusedBeforeSending)
{
    ScriptedServer peer({{Silence(200)}});
    Link(peer.Start());
    for (const QByteArray name : {QByteArray("MENU\nGet"), QByteArray("ME\rNU"), QByteArray("MEN\x7F"),
                                  QByteArray("M\tENU")}) {
        messages.clear();
        QByteArray data;
        EXPECT_FALSE(link->UploadFile(name, "x", Map)) << name.constData();
        EXPECT_FALSE(link->FetchItem(name, Map, &data)) << name.constData();
        EXPECT_FALSE(link->PutDescription(name, "Menu", "CLIN", "", false)) << name.constData();
        // Three calls with the same bad name give three messages, one for each call.
        EXPECT_EQ(messages, QStringList(3, kControlBytesMessage)) << name.constData();
    }
    const struct
    {
        // Each record puts its control byte in a different field, so a check left out for one
        // field shows up.
        QByteArray description, appcode, custcode;
    } records[] = {{"two\nlines", "CLIN", ""}, {"Menu", "CL\x01N", ""}, {"Menu", "CLIN", "C\r"}};
    for (const auto& r : records) {
        messages.clear();
        EXPECT_FALSE(link->PutDescription("MENU", r.description, r.appcode, r.custcode, false));
        EXPECT_EQ(messages, QStringList{kControlBytesMessage}) << r.description.constData();
    }
    messages.clear();
    QByteArray huge;
    // A size of exactly kMaxItemSize is already refused, so the largest item that can go out is
    // one byte smaller.
    huge.resize(EditorServerLink::kMaxItemSize);
    EXPECT_FALSE(link->UploadFile("MENU", huge, Map));
    EXPECT_EQ(messages, QStringList{kItemTooLargeMessage});
    link.reset();
    EXPECT_TRUE(peer.Got().value(0).isEmpty()) << "nothing went out";
}

TEST_F(UploadFixture, DescriptionRecordByServerVersion)
{
    // The closing Y stands for the true passed as last argument; versions 6 and 7 get the same
    // request.
    const QByteArray request = "PutDesc2\nMENU\nMain menu\nCLIN\nCUST\nY\n";
    {
        ScriptedServer peer({Then(Handshake(6), {ExpectOf(request), Reply(QByteArray(1, '\0'))})});
        Link(peer.Start());
        EXPECT_TRUE(link->PutDescription("MENU", "Main menu", "CLIN", "CUST", true));
        link.reset();
        EXPECT_EQ(peer.Got().value(0), kHello + request);
    }
    {
        ScriptedServer peer({Then(Handshake(5), {Silence(100)})});
        Link(peer.Start());
        // With a version 5 server the call reports success although nothing but the greeting is
        // sent.
        EXPECT_TRUE(link->PutDescription("MENU", "Main menu", "CLIN", "CUST", true));
        link.reset();
        EXPECT_EQ(peer.Got().value(0), kHello);
    }
    {
        ScriptedServer peer({Then(Handshake(7), {ExpectOf(request), Reply("\x02No such code")})});
        Link(peer.Start());
        EXPECT_FALSE(link->PutDescription("MENU", "Main menu", "CLIN", "CUST", true));
        EXPECT_EQ(messages, QStringList{"No such code"});
    }
}

TEST_F(UploadFixture, NoServerShowsTheConnectError)
{
    // A port that was free a moment ago.
    QTcpServer probe;
    // Port 0 lets the system pick a free port. The number must be read before close(), after which
    // nothing listens there and the connect fails.
    probe.listen(kPeerAddress, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    Link(port);
    EXPECT_FALSE(link->UploadFile("MENU", "x", Map));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Error connecting to map server.\n\nMap server %1, port %2 "
                                                   "(keys EditorServer and EditorPort of section [Maps] in "
                                                   "halvane.ini, or View > Options).")
                                        .arg(kPeerAddress.toString())
                                        .arg(port)});
}
