/*
 * Runs the client against a live mapserver and judges it by the bytes it sends, the items it
 * delivers and the cache files it leaves. Items are seeded and imported before the server starts,
 * and in most tests the client then connects through a relay that records its requests. Reading
 * that record also empties it, so tests read it once to drop set-up traffic and again to see what
 * a single step sent. The remaining tests connect directly, to a server started with special
 * arguments, and look only at results and messages.
 */
#include "ClientFixture.h"
#include "LvObject.h"
#include "MapArchiveBytes.h"
#include "MapItemFetcher.h"
#include "MapServerPeers.h"

#include <QBuffer>

using namespace MapServerProtocol;

namespace {

// The client opens with two questions, one for the server's version and one about an item called
// unknown. The second draws an answer even from a server that does not know the first.
const QByteArray kHello = QByteArray(kVersionHello) + "GetVersion\nunknown\n";
const QByteArray kName = "clinical/menu";
const QByteArray kGet = "Get3\nclinical/menu\n       ABC";
const QByteArray kAskVersion = "GetVersion3\nclinical/menu\n       ABC";

// mapserver seeded with the clinical menu, reached through a relay that
// records what the client sends.
class RealServer : public MapClientFixture
{
protected:
    // Members are destroyed in reverse order, so the relay goes away before the server it forwards
    // to.
    RunningMapServer mapserver;
    RecordingRelay relay;
    QByteArray mapBytes = MapBytes(false);

    // The order is fixed: the import must precede the start, the relay needs the server's port,
    // and the client needs the relay's. A failed ASSERT leaves only this function, which is why
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void StartAll(int checkVersion)
    {
        mapserver.Seed(QStringLiteral("maps/clinical/menu"), mapBytes);
        const QByteArray imported = mapserver.Import();
        ASSERT_TRUE(imported.startsWith("imported ")) << imported.constData();
        ASSERT_TRUE(mapserver.Start());
        StartClient(relay.Start(mapserver.port), checkVersion);
    }
    // What the client sent since the last call, without the version handshake.
    QByteArray Sent()
    {
        QByteArray sent = relay.TakeSent();
        // Only a handshake at the very front is removed. One that comes after other requests stays
        // in the result and has to be expected there.
        if (sent.startsWith(kHello))
            sent.remove(0, kHello.size());
        return sent;
    }
};

} // namespace

TEST_F(RealServer, FetchesLoadsCachesAndThenAsksOnlyForTheVersion)
{
    ASSERT_NO_FATAL_FAILURE(StartAll(SharedMapOptions::CheckEveryTime));
    {
        CLvEditDoc doc(*context);
        ASSERT_TRUE(doc.OnOpenDocument(kName));
        EXPECT_EQ(doc.GetObjects().GetCount(), 2);
        EXPECT_EQ(doc.GetHeader().view.description, "Clinical menu");
        EXPECT_TRUE(doc.IsSecurityEnabled());
    }
    // The version is asked for after the fetch because the item reply does not carry one, and the
    // cache file needs it.
    EXPECT_EQ(Sent(), kGet + kAskVersion);
    // A cache file is the version as four little-endian bytes followed by the item unchanged.
    EXPECT_EQ(CacheFile("maps/clinical/menu"), Le32(1) + mapBytes);
    ASSERT_EQ(history.GetEntries().size(), 1);

    CLvEditDoc again(*context);
    ASSERT_TRUE(again.OnOpenDocument(kName));
    EXPECT_EQ(again.GetObjects().GetCount(), 2);
    // The cached version 1 equals the server's, so one question is enough and the map is read from
    // the cache.
    EXPECT_EQ(Sent(), kAskVersion);
    EXPECT_EQ(history.GetEntries().size(), 2);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(RealServer, FetchPolicy)
{
    struct Case
    {
        const char* what;
        int policy;
        int cachedVersion; // 0: not cached; the server's version is 1
        QByteArray sent;
        QByteArray cachedAfter; // the cache file's version afterwards
    };
    // Any difference counts as stale, even a higher number: cached 5 against the server's 1 is
    // fetched again. The question then comes before the fetch and is not repeated, as its answer
    // already supplies the version to store. Under policy 2 a cached copy is used without asking,
    // so version 5 stays in the file, but an item that is not cached is still fetched.
    const Case cases[] = {
        {"once, not cached", 0, 0, kGet + kAskVersion, Le32(1)},
        {"once, cached current", 0, 1, kAskVersion, Le32(1)},
        {"once, cached stale", 0, 5, kAskVersion + kGet, Le32(1)},
        {"every time, not cached", 1, 0, kGet + kAskVersion, Le32(1)},
        {"every time, cached current", 1, 1, kAskVersion, Le32(1)},
        {"every time, cached stale", 1, 5, kAskVersion + kGet, Le32(1)},
        {"never, not cached", 2, 0, kGet + kAskVersion, Le32(1)},
        {"never, cached current", 2, 1, "", Le32(1)},
        {"never, cached stale", 2, 5, "", Le32(5)},
    };
    ASSERT_NO_FATAL_FAILURE(StartAll(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options.SetCheckVersion(c.policy);
        // The memory of checked items outlives a document. Left in place, it would let a "once"
        // case skip the question because an earlier case had asked it.
        options.ForgetCheckedItems();
        QFile::remove(QString::fromLocal8Bit(cache->GetCachePath(kName, Map)));
        if (c.cachedVersion != 0)
            ASSERT_TRUE(cache->WriteCacheFile(kName, mapBytes, Map, c.cachedVersion));
        // Discards what was sent before this case, so that the comparison below sees only its own
        // requests.
        Sent();
        // Each case needs a new document, since one document asks about the same item only once.
        CLvEditDoc doc(*context);
        QBuffer out;
        out.open(QIODevice::ReadWrite);
        ASSERT_TRUE(doc.FetchItem(kName, out, Map, 0));
        EXPECT_EQ(out.data(), mapBytes);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(CacheFile("maps/clinical/menu").left(4), c.cachedAfter);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(RealServer, OncePerSessionAsksAgainAfterANewPort)
{
    ASSERT_NO_FATAL_FAILURE(StartAll(SharedMapOptions::CheckOncePerSession));
    ASSERT_TRUE(cache->WriteCacheFile(kName, mapBytes, Map, 1));
    // A new document for each display leaves the session-wide memory as the only thing that can
    // suppress the question.
    auto display = [&] {
        CLvEditDoc doc(*context);
        QBuffer out;
        out.open(QIODevice::ReadWrite);
        return doc.FetchItem(kName, out, Map, 0);
    };
    ASSERT_TRUE(display());
    EXPECT_EQ(Sent(), kAskVersion);
    ASSERT_TRUE(display());
    EXPECT_EQ(Sent(), "");
    // Setting the port forgets the checked items even when the number stays the same.
    options.SetHostPort(options.GetPort());
    ASSERT_TRUE(display());
    EXPECT_EQ(Sent(), kAskVersion);
}

TEST_F(RealServer, ItemNamedTwiceInOneLoadIsAskedAboutOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartAll(SharedMapOptions::CheckEveryTime));
    ASSERT_TRUE(cache->WriteCacheFile(kName, mapBytes, Map, 1));
    CLvEditDoc doc(*context);
    // Both fetches go through one document. Although the policy is to check every time, the second
    // relies on the answer the first one got.
    for (int i = 0; i < 2; ++i) {
        QBuffer out;
        out.open(QIODevice::ReadWrite);
        ASSERT_TRUE(doc.FetchItem(kName, out, Map, 0));
    }
    EXPECT_EQ(Sent(), kAskVersion);
}

TEST_F(RealServer, UploadsAndSecurityRoundTrip)
{
    ASSERT_NO_FATAL_FAILURE(StartAll(SharedMapOptions::CheckEveryTime));
    ASSERT_TRUE(server->ConnectMapServer(false));
    // GRPA1 is listed in the map's part and GRPB1 in the button's. The two answers below therefore
    // differ only in their last line, 0 for GRPA1 and 1 for GRPB1.
    const QByteArray file = "1Clinical menu \n1\n1GRPA1\n0\n0\n1\n1Button \n0\n1GRPB1\n";
    ASSERT_TRUE(server->UploadSecurity(kName, file));
    QByteArray data;
    ASSERT_TRUE(server->FetchItem(kName, Security, &data));
    EXPECT_EQ(data, file);
    QByteArray answer;
    ASSERT_TRUE(server->RequestSecurity(kName, {"GRPA1"}, &answer));
    EXPECT_EQ(answer, "0\n1\n0\n"); // the object's own lists decide
    ASSERT_TRUE(server->RequestSecurity(kName, {"GRPB1"}, &answer));
    EXPECT_EQ(answer, "0\n1\n1\n");
    // No security was stored for this map, which has an answer of its own and is not a failed
    // request.
    ASSERT_TRUE(server->RequestSecurity("other/map", {"GRPB1"}, &answer));
    EXPECT_EQ(answer, "nosec\n");
    QByteArray groups;
    ASSERT_TRUE(server->RequestGroups(&groups));
    EXPECT_EQ(groups, "\n");
}

TEST_F(RealServer, SilentClientDoesNotHoldUpTheOthers)
{
    ASSERT_NO_FATAL_FAILURE(StartAll(SharedMapOptions::CheckEveryTime));
    // This socket goes straight to the server and stays open until the test ends. A server that
    // finished one connection before turning to the next would still be waiting for the rest of
    // the request when the document is opened.
    QTcpSocket silent;
    silent.connectToHost(kPeerAddress, mapserver.port);
    ASSERT_TRUE(silent.waitForConnected(5000));
    silent.write("Get\nclin"); // half a request, and then nothing
    ASSERT_TRUE(silent.waitForBytesWritten(5000));
    CLvEditDoc doc(*context);
    ASSERT_TRUE(doc.OnOpenDocument(kName));
    EXPECT_EQ(doc.GetObjects().GetCount(), 2);
}

namespace {

class OtherServers : public MapClientFixture
{
protected:
    // There is no relay here, so the client is given the server's own port.
    RunningMapServer mapserver;
};

} // namespace

TEST_F(OtherServers, OldServerIsVersion2AndMapsStillLoad)
{
    mapserver.Seed(QStringLiteral("maps/clinical/menu"), MapBytes(false));
    ASSERT_EQ(mapserver.Import(), "imported 1 items\n");
    ASSERT_TRUE(mapserver.Start({QStringLiteral("--protocol"), QStringLiteral("2")}));
    StartClient(mapserver.port, SharedMapOptions::CheckEveryTime);
    CLvEditDoc doc(*context);
    ASSERT_TRUE(doc.OnOpenDocument(kName));
    EXPECT_EQ(server->GetServerVersion(), 2);
    // The same map reports security as enabled on a current server. With version 2 it must load
    // without it, and the refusals during the handshake must not reach the user as messages.
    EXPECT_FALSE(doc.IsSecurityEnabled());
    EXPECT_EQ(doc.GetObjects().GetCount(), 2);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(OtherServers, UploadsFromOtherThanEditorAddressesAreRefused)
{
    // The tests connect from a loopback address, which is not the one editor address given here.
    ASSERT_TRUE(mapserver.Start({QStringLiteral("--editors"), QStringLiteral("10.1.2.3")}));
    StartClient(mapserver.port);
    ASSERT_TRUE(server->ConnectMapServer(false));
    EXPECT_FALSE(server->UploadSecurity(kName, "1x\n1\n"));
    ASSERT_EQ(messages.size(), 1);
    // The text is compared only up to the last part of the address, which is left open.
    EXPECT_TRUE(messages[0].startsWith("Uploads are accepted only from editor addresses; 127.0.0."))
        << messages[0].toStdString();
    QByteArray data;
    // The refused upload must have stored nothing. This failed fetch adds no message, so the count
    // stays at the one from the upload.
    EXPECT_FALSE(server->FetchItem(kName, Security, &data));
    EXPECT_EQ(messages.size(), 1);
}

namespace {

// An object that shows one image, as the image classes do.
class ImageObject : public CLvObject
{
public:
    explicit ImageObject(QByteArray image, int checkServer = 0) : m_image(std::move(image))
    {
        checkserver = checkServer;
    }
    // Hands out its single request once and then null, which ends the asking. The open buffer
    // passes to the caller, to be filled and handed back through OnImageData.
    std::unique_ptr<QBuffer> GetNextImageRequest(QByteArray* name, int* type, int* option) override
    {
        if (m_asked)
            return nullptr;
        m_asked = true;
        *name = m_image;
        *type = Image;
        *option = 0;
        auto file = std::make_unique<QBuffer>();
        file->open(QIODevice::ReadWrite);
        return file;
    }
    // Also called when no image could be had, with an empty buffer, so deliveries tells an empty
    // answer from no answer.
    int OnImageData(std::unique_ptr<QBuffer> file) override
    {
        received = file->data();
        ++deliveries;
        return 1;
    }
    QByteArray received;
    int deliveries = 0;

private:
    QByteArray m_image;
    bool m_asked = false;
};

} // namespace

TEST_F(RealServer, ImagesOfAMapAreAskedAboutInOneBurstAndFetchedOnce)
{
    // Seeding has to come before StartAll, which does the import.
    mapserver.Seed(QStringLiteral("images/logo.bmp"), "LOGO");
    mapserver.Seed(QStringLiteral("images/cached.bmp"), "CACHED");
    ASSERT_NO_FATAL_FAILURE(StartAll(SharedMapOptions::CheckEveryTime));
    ASSERT_TRUE(server->ConnectMapServer(false));
    // The server is asked for the version so that the cache file written next counts as current
    // whatever number the import gave.
    const int cachedVersion = server->QueryItemVersion("cached.bmp", Image);
    ASSERT_TRUE(cache->WriteCacheFile("cached.bmp", "CACHED", Image, cachedVersion));
    Sent();
    CLvEditDoc doc(*context);
    // The list owns the objects; these pointers stay valid because the document lives until the
    // end of the test.
    std::vector<ImageObject*> logos;
    for (int i = 0; i < 5; ++i) {
        auto object = std::make_unique<ImageObject>("logo.bmp");
        logos.push_back(object.get());
        doc.GetObjects().AddTail(std::move(object));
    }
    auto cachedObject = std::make_unique<ImageObject>("cached.bmp");
    ImageObject* cached = cachedObject.get();
    doc.GetObjects().AddTail(std::move(cachedObject));
    MapItemFetcher(*context).CheckCachedVersions(doc.GetObjects(), 0);
    // The question about the cached image goes out first although its object was added last. The
    // five logo objects share one fetch, followed by the version question that the cache file
    // needs.
    EXPECT_EQ(Sent(), "GetImageVersion3\ncached.bmp\n       ABC"
                      "Get" "Image3\nlogo.bmp\n       ABC"
                      "GetImageVersion3\nlogo.bmp\n       ABC");
    EXPECT_EQ(cached->received, "CACHED");
    EXPECT_EQ(logos[0]->received, "LOGO");
    for (ImageObject* logo : logos)
        EXPECT_EQ(logo->deliveries, 1);
    // The first four bytes are the version and are skipped.
    EXPECT_EQ(CacheFile("images/logo.bmp").mid(4), "LOGO");
}

TEST_F(RealServer, ImageComesFromTheCacheOrTheServerByPolicyAndSource)
{
    const QByteArray askLogo = "GetImageVersion3\nlogo.bmp\n       ABC";
    const QByteArray getLogo = "GetImage3\nlogo.bmp\n       ABC";
    enum Cached { None, Current, Stale };
    struct Case
    {
        const char* what;
        int policy;
        bool viaHost;
        int checkServer;
        Cached cached;
        QByteArray sent;
        QByteArray received;
    };
    // The server holds LOGO and the cache CACHED, so the received bytes show which of them was
    // used. An object with checkServer 1 overrides the policy of never asking. Through the host
    // nothing is sent to the map server: a stale copy is used as it is, and an image that is not
    // cached arrives empty.
    const Case cases[] = {
        {"every time, not cached", SharedMapOptions::CheckEveryTime, false, 0, None, getLogo + askLogo, "LOGO"},
        {"every time, cached current", SharedMapOptions::CheckEveryTime, false, 0, Current, askLogo, "CACHED"},
        {"every time, cached stale", SharedMapOptions::CheckEveryTime, false, 0, Stale, askLogo + getLogo, "LOGO"},
        {"never, cached stale", SharedMapOptions::CheckNever, false, 0, Stale, "", "CACHED"},
        {"never, but the object checks the server", SharedMapOptions::CheckNever, false, 1, Stale, askLogo + getLogo,
         "LOGO"},
        {"through the host, cached stale", SharedMapOptions::CheckEveryTime, true, 0, Stale, "", "CACHED"},
        {"through the host, not cached", SharedMapOptions::CheckEveryTime, true, 0, None, "", ""},
    };
    mapserver.Seed(QStringLiteral("images/logo.bmp"), "LOGO");
    ASSERT_NO_FATAL_FAILURE(StartAll(SharedMapOptions::CheckEveryTime));
    ASSERT_TRUE(server->ConnectMapServer(false));
    const int serverVersion = server->QueryItemVersion("logo.bmp", Image);
    ASSERT_NE(serverVersion, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options.SetCheckVersion(c.policy);
        options.ForgetCheckedItems();
        QFile::remove(QString::fromLocal8Bit(cache->GetCachePath("logo.bmp", Image)));
        // Stale is one above the server's version, which is enough because the versions only have
        // to differ.
        if (c.cached != None)
            ASSERT_TRUE(cache->WriteCacheFile("logo.bmp", "CACHED", Image,
                                              c.cached == Current ? serverVersion : serverVersion + 1));
        Sent();
        CLvObList objects;
        auto object = std::make_unique<ImageObject>("logo.bmp", c.checkServer);
        ImageObject* image = object.get();
        objects.AddTail(std::move(object));
        MapItemFetcher items(*context);
        // The source must be chosen before the check, which fetches and delivers the images in the
        // same call.
        items.SetViaHost(c.viaHost);
        items.CheckCachedVersions(objects, 0);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(image->received, c.received);
        // One delivery is expected in every case, including the one where nothing was found.
        EXPECT_EQ(image->deliveries, 1);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(RealServer, MergedSubMapGetsFreeIdsAndKeepsTheMapRectangle)
{
    HandHeader sub;
    // The sub-map differs from the open map in size and application code, so the header checks
    // below can tell whose values survived.
    sub.right = 200;
    sub.bottom = 100;
    sub.appcode = "sub";
    mapserver.Seed(QStringLiteral("maps/clinical/sub"), MapBytes(false, sub));
    ASSERT_NO_FATAL_FAILURE(StartAll(SharedMapOptions::CheckEveryTime));
    CLvEditDoc doc(*context);
    ASSERT_TRUE(doc.OnOpenDocument(kName));
    // The objects stand at 10,20 - 110,70; a rectangle elsewhere keeps them.
    EXPECT_EQ(doc.MergeSubMapIndex("clinical/sub", {500, 500, 300, 300}), 2);
    EXPECT_EQ(doc.GetObjects().GetCount(), 4);
    // The merged objects came with IDs 1 and 2, both taken, and move to 3 and 4. The earlier
    // objects keep theirs, and each change is reported.
    EXPECT_EQ(doc.GetObjects().GetAt(2)->ID, 3);
    EXPECT_EQ(doc.GetObjects().GetAt(3)->ID, 4);
    EXPECT_EQ(messages, QStringList({"Duplicate ID, changing 1 to 3", "Duplicate ID, changing 2 to 4"}));
    // The merge keeps the rectangle of the open map but takes the application code of the sub-map,
    // in upper case.
    EXPECT_EQ(doc.GetHeader().mapRect, (MapRect{0, 0, 640, 480}));
    EXPECT_EQ(doc.GetHeader().appcode, "SUB");
    EXPECT_EQ(history.GetEntries().size(), 2);

    // A rectangle around the objects replaces them.
    messages.clear();
    // All four objects lie inside this rectangle and are removed first. The new ones therefore
    // start at index 0 and keep their IDs, so no message appears.
    EXPECT_EQ(doc.MergeSubMapIndex("clinical/sub", {0, 0, 200, 100}), 0);
    EXPECT_EQ(doc.GetObjects().GetCount(), 2);
    EXPECT_TRUE(messages.isEmpty());
    // The result is the index of the first merged object. As 0 is a valid index, failure has to be
    // -1.
    EXPECT_EQ(doc.MergeSubMapIndex("clinical/missing", {0, 0, 1, 1}), -1);

    // What the map objects see: how many objects came.
    IMapDocument& objectsSee = doc;
    // Through the interface the same merge returns a count, so 0 here means that nothing came.
    EXPECT_EQ(objectsSee.MergeSubMap("clinical/sub", {0, 0, 200, 100}), 2);
    EXPECT_EQ(objectsSee.MergeSubMap("clinical/missing", {0, 0, 1, 1}), 0);
}

TEST_F(RealServer, SecurityUploadKeepsACachedCopy)
{
    ASSERT_NO_FATAL_FAILURE(StartAll(SharedMapOptions::CheckEveryTime));
    MapItemFetcher items(*context);
    ASSERT_TRUE(server->ConnectMapServer(false));
    // Unlike the upload call on the server object, this one is also expected to leave the file in
    // the cache.
    ASSERT_TRUE(items.UploadFile(kName, "1x\n1\n0\n0\n0\n0\n"));
    QByteArray stored; // a round trip after the data: the relay has seen them
    ASSERT_TRUE(server->FetchItem(kName, Security, &stored));
    EXPECT_EQ(stored, "1x\n1\n0\n0\n0\n0\n");
    // The record starts with the upload, so Sent leaves the later handshake in place. The 13 is
    // the file's length in bytes: 3 for 1x and its newline and 2 for each of the five lines after
    // it.
    const QByteArray sent = Sent();
    // The upload needs no protocol version; the fetch asks for it first.
    EXPECT_EQ(sent, "putsec2\nclinical/menu\n13\n1x\n1\n0\n0\n0\n0\n" + kHello +
                        "GetEditSec3\nclinical/menu\n       ABC");
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    // Reads the cache directly, so the match cannot come from the server's copy.
    ASSERT_TRUE(cache->ReadCachedFile(kName, out, Security));
    EXPECT_EQ(out.data(), "1x\n1\n0\n0\n0\n0\n");
}
