// Maps and images through the host session: the host leaves a file in the
// transfer's memory file, the document keeps it as the cached copy of the
// item it asks for, and the requests for images and sub-maps go out through
// the view's hold queue.
#include "ClientFixture.h"
#include "LvImage.h"
#include "LvText.h"
#include "MapCommandDispatcher.h"
#include "MapCommandDoubles.h"
#include "MapEventChannel.h"
#include "MapFakes.h"
#include "MapReference.h"
#include "TrafficLog.h"

#include <QBuffer>
#include <QDir>

using namespace MapServerProtocol;

namespace {

// local is stored as the image's resolutuionopt and delayed as its delayload. With local set, the
// picture is found in the multimedia folder; with delayed set, opening the map neither loads nor
// requests it.
struct ImageCase
{
    QByteArray name;
    int local = 0;
    int delayed = 0;
};

// A map archive with one image object per case (IDs from 10) and a text.
QByteArray MapWithImages(const QList<ImageCase>& images, bool withText = true)
{
    CLvObList list;
    // IDs follow the list order, so three images get 10, 11 and 12. The text is added last with
    // the lower ID 5, which lets ids() show that the order of the list is kept and not sorted.
    int id = 10;
    for (const ImageCase& c : images) {
        auto image = std::make_unique<CLvImage>();
        image->ID = id++;
        image->rect = {10, 10, 50, 50};
        image->imagename = c.name;
        image->resolutuionopt = c.local;
        image->delayload = c.delayed;
        list.AddTail(std::move(image));
    }
    if (withText) {
        auto text = std::make_unique<CLvText>();
        text->ID = 5;
        text->rect = {60, 10, 200, 40};
        text->text = "Ward 4B";
        list.AddTail(std::move(text));
    }
    MapHeader header;
    header.mapRect = {0, 0, 640, 400};
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // ASSERT_TRUE needs a function returning void, so a failed write is reported here and the
    // bytes are returned all the same.
    EXPECT_TRUE(WriteMapArchive(out, list, header));
    return out.data();
}

// PNG keeps colours exactly, so one pixel is enough to tell which file a loaded picture came from.
QByteArray PngBytes(QColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return out.data();
}

// The map view's side of host transfers with the real hold queue: texts go
// through the event channel to a recording session, whose memory file the
// host's transfer fills.
class ChannelView : public FakeMapView
{
public:
    explicit ChannelView(MapEventChannel& events, RecordingSession& session) : m_events(events), m_session(session) {}
    void SendToHost(const QByteArray& text) override { m_events.SendToHost(text); }
    // 0 selects the hold mode and other values the outstanding event. SetEventHold splits them the
    // same way, so the document reads and changes the channel's real state.
    bool GetEventHold(int which) const override
    {
        return which == 0 ? m_events.GetHoldMode() != 0 : m_events.GetEventOutstanding() != 0;
    }
    void SetEventHold(int which, bool on) override
    {
        if (which == 0)
            m_events.SetHoldMode(on);
        else
            m_events.SetEventOutstanding(on);
    }
    void QueueHeldEvent(const QByteArray& text) override { m_events.AppendHeld(text); }
    // Taking the file also removes it from the session, so hostFile without a value shows that the
    // document has fetched it.
    std::optional<QByteArray> TakeHostFile() override { return m_session.TakeHostFile(); }

private:
    MapEventChannel& m_events;
    RecordingSession& m_session;
};

class HostMapTransfer : public MapClientFixture
{
protected:
    void SetUp() override
    {
        StartClient(1);
        // This address belongs to a range reserved for documentation, so no map server is expected
        // there. The files in these tests come from the host's transfer, the cache or the media
        // folder.
        options.SetServer("192.0.2.1");
        context->multimediaPath = {dir.filePath(QStringLiteral("media"))};
        QDir().mkpath(context->multimediaPath.first());
        log = std::make_unique<TrafficLog>(dir.path(), 1, [] { return false; });
        events = std::make_unique<MapEventChannel>(*log, [this] { return &session; });
        doc = std::make_unique<CLvEditDoc>(*context);
        view = std::make_unique<ChannelView>(*events, session);
        // The document sends its requests and takes the host's file through the view, so it has to
        // know the view before a command runs.
        doc->SetMapView(view.get());
        dispatcher = std::make_unique<MapCommandDispatcher>(*doc, *events, *log);
    }
    // The view has been laid out with an empty map; nothing is outstanding.
    void LaidOutEmpty()
    {
        // The first flag makes the host the source of files, the second marks a transfer as
        // pending. With the hold mode and the outstanding flag cleared as well, the next text can
        // go out at once.
        doc->SetHostTransfer(true, false);
        view->initialized = true;
        events->SetHoldMode(0);
        events->SetEventOutstanding(0);
    }
    QByteArrayList ids()
    {
        QByteArrayList out;
        for (const auto& o : doc->GetObjects())
            out.append(QByteArray::number(o->ID));
        return out;
    }

    // Later members are built from earlier ones and destroyed before them: the dispatcher goes
    // first and the log last.
    std::unique_ptr<TrafficLog> log;
    RecordingSession session;
    std::unique_ptr<MapEventChannel> events;
    std::unique_ptr<CLvEditDoc> doc;
    std::unique_ptr<ChannelView> view;
    std::unique_ptr<MapCommandDispatcher> dispatcher;
};

} // namespace

TEST_F(HostMapTransfer, LoadCommandTakesTheDeliveredMapAndAsksForItsImagesOneByOne)
{
    LaidOutEmpty();
    const QByteArray map = MapWithImages({{"a.png"}, {"b.png"}, {"c.png"}});
    session.hostFile = map;
    // The literal is split because a hex escape takes in the hex digits after it, so \x0177 would
    // be read as one character too large for a char. The \x01 separates the map name from "77 1",
    // which comes back in the history entry.
    dispatcher->ExecuteMapCommand(QByteArray("0013400000ward/4b\x01") + "77 1");

    EXPECT_EQ(ids(), QByteArrayList({"10", "11", "12", "5"}));
    EXPECT_FALSE(session.hostFile.has_value());
    // A copy delivered by the host is stored with version -1, while an item without a cached copy
    // reads 0.
    EXPECT_EQ(cache->ReadCachedVersion("ward/4b", Map), -1);
    QBuffer cached;
    cached.open(QIODevice::ReadWrite);
    ASSERT_TRUE(cache->ReadCachedFile("ward/4b", cached, Map));
    EXPECT_EQ(cached.data(), map);
    // The first text goes out at once, the rest wait for the host.
    EXPECT_EQ(session.sent, QByteArrayList{"getimg\n"});
    // Three images give three pairs of getimg and name, and done ends them: seven texts, of which
    // one is sent and six are held.
    EXPECT_EQ(events->HeldEvents(),
              QByteArrayList({"a.png\n", "getimg\n", "b.png\n", "getimg\n", "c.png\n", "done\n"}));
    EXPECT_EQ(events->GetHoldMode(), 0);
    EXPECT_FALSE(doc->IsHostTransferPending());
    // The three images and the text make 4.
    EXPECT_EQ(view->shownMerges, (QList<QPair<int, QPoint>>{{4, QPoint()}}));
    ASSERT_EQ(history.GetEntries().size(), 1);
    QBuffer file;
    file.setData(map);
    file.open(QIODevice::ReadOnly);
    // The checksum is taken over the bytes as delivered, so the entry matches the cached copy.
    EXPECT_EQ(history.GetEntries()[0], MapHistory::FormatEntry("ward/4b", ComputeChecksum(file), "77 1", 1));

    // Each of these commands lets one held text go, so six of them empty the queue and bring the
    // sent texts to seven.
    for (int i = 0; i < 6; ++i)
        dispatcher->ExecuteMapCommand("0011200000");
    EXPECT_EQ(session.sent, QByteArrayList({"getimg\n", "a.png\n", "getimg\n", "b.png\n", "getimg\n", "c.png\n",
                                            "done\n"}));
}

TEST_F(HostMapTransfer, LoadThatAddsNothingChangesNothingAndSendsNothing)
{
    struct Case
    {
        const char* what;
        std::optional<QByteArray> hostFile;
        QByteArray command;
    };
    // The map name follows the first ten characters of the command. The last case has none, so its
    // map is not loaded although the file is there.
    const Case cases[] = {
        {"a map without objects", MapWithImages({}, false), "0013400000empty/map"},
        {"a map the host did not deliver", std::nullopt, "0013400000absent/map"},
        {"no map name", MapWithImages({{"a.png"}}), "0013400000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaidOutEmpty();
        // LaidOutEmpty has just cleared the pending flag. It is set again so that the check at the
        // end can show that a load without objects leaves it alone.
        doc->SetHostTransfer(true, true);
        session.hostFile = c.hostFile;
        session.sent.clear();
        dispatcher->ExecuteMapCommand(c.command);
        EXPECT_TRUE(doc->GetObjects().IsEmpty());
        EXPECT_TRUE(session.sent.isEmpty());
        EXPECT_TRUE(events->HeldEvents().isEmpty());
        EXPECT_TRUE(doc->IsHostTransferPending());
        EXPECT_TRUE(view->shownMerges.isEmpty());
    }
}

TEST_F(HostMapTransfer, WhileASubMapLoadIsBusyTheImageRequestsQueueDone)
{
    LaidOutEmpty();
    // With an event outstanding, even the first getimg has to wait, where the load into an idle
    // view sends it at once.
    events->SetEventOutstanding(1);
    doc->SetBusy(true);
    session.hostFile = MapWithImages({{"a.png"}});
    // The result counts the added objects: one image and one text.
    EXPECT_EQ(doc->LoadMapFromHost("sub/map"), 2);
    EXPECT_EQ(events->HeldEvents(), QByteArrayList({"getimg\n", "a.png\n", "done\n"}));
    EXPECT_TRUE(session.sent.isEmpty());
}

TEST_F(HostMapTransfer, ASubMapPendingAfterTheLayoutOnlyCarriesItsImageRequests)
{
    LaidOutEmpty();
    session.hostFile = MapWithImages({}, true);
    ASSERT_EQ(doc->LoadMapFromHost("ward/4b"), 1);
    // An embedded map asked the host for its map: pending and busy again.
    doc->SetHostTransfer(true, true);
    doc->SetBusy(true);
    // An entry found later can then come only from the second load.
    history.Clear();
    session.hostFile = MapWithImages({{"a.png"}, {"b.png"}});
    // 0 means that nothing was added here. The document keeps its single text with ID 5, although
    // the delivered map has two images and a text of its own.
    EXPECT_EQ(doc->LoadMapFromHost("sub/map"), 0);
    EXPECT_EQ(ids(), QByteArrayList{"5"});
    EXPECT_TRUE(doc->IsHostTransferPending());
    EXPECT_TRUE(history.GetEntries().isEmpty());
    EXPECT_EQ(events->HeldEvents().count("done\n"), 2);
    // The embedded map merges the delivered copy from the cache.
    EXPECT_EQ(cache->ReadCachedVersion("sub/map", Map), -1);
}

TEST_F(HostMapTransfer, PendingOpenTakesTheDeliveredMapAndHoldsItsRequests)
{
    QFile local(QDir(context->multimediaPath.first()).filePath(QStringLiteral("logo.png")));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write(PngBytes(Qt::red));
    local.close();
    ASSERT_TRUE(cache->WriteCacheFile("cached.png", PngBytes(Qt::blue), Image, 4));
    // The four images take different ways: logo.png lies in the media folder, ward.png is nowhere
    // yet, cached.png has a cached copy and later.png is delayed.
    session.hostFile = MapWithImages({{"logo.png", 1}, {"ward.png"}, {"cached.png"}, {"later.png", 0, 1}});
    doc->SetHostTransfer(true, true);
    // The map is opened before the view is laid out, so its requests are queued and none is sent
    // yet.
    view->initialized = false;
    ASSERT_TRUE(doc->OnOpenDocument("ward/4b"));

    EXPECT_EQ(ids(), QByteArrayList({"10", "11", "12", "13", "5"}));
    EXPECT_TRUE(session.sent.isEmpty());
    // cached.png is asked for although its cached copy is already shown. logo.png was found
    // locally and later.png is delayed, so neither is requested. No done follows, unlike after a
    // load into a laid-out view.
    EXPECT_EQ(events->HeldEvents(), QByteArrayList({"getimg\n", "ward.png\n", "getimg\n", "cached.png\n"}));
    EXPECT_EQ(events->GetHoldMode(), 0);
    EXPECT_EQ(events->GetEventOutstanding(), 1);
    EXPECT_TRUE(history.GetEntries().isEmpty());
    // The cast is unchecked, so it suits only the IDs 10 to 13, which MapWithImages gave to
    // images; 5 is a text.
    auto image = [this](int id) { return static_cast<CLvImage*>(doc->FindObject(id))->Picture(); };
    EXPECT_EQ(image(10).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(image(11).isNull());
    EXPECT_EQ(image(12).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(image(13).isNull());
}

TEST_F(HostMapTransfer, PendingOpenOfAMapNotDeliveredLeavesAnEmptyMapInHoldMode)
{
    doc->SetHostTransfer(true, true);
    view->initialized = false;
    ASSERT_TRUE(doc->OnOpenDocument("ward/4b"));
    EXPECT_TRUE(doc->GetObjects().IsEmpty());
    // A delivered map ends with hold mode 0. Without one the open still succeeds, but the mode
    // stays at 1 with no request queued.
    EXPECT_EQ(events->GetHoldMode(), 1);
    EXPECT_EQ(events->GetEventOutstanding(), 1);
    EXPECT_TRUE(events->HeldEvents().isEmpty());
}

TEST_F(HostMapTransfer, SubMapWhilePendingIsAskedForThroughTheHost)
{
    doc->SetHostTransfer(true, true);
    // Clearing the flag lets get go out at once. Sending it sets the flag again, so the map name
    // waits in the queue for the host.
    events->SetEventOutstanding(0);
    // Nothing can be merged until the host has delivered the map, so the count is 0.
    EXPECT_EQ(doc->MergeSubMap("clinical/labs", {0, 0, 100, 100}), 0);
    EXPECT_EQ(session.sent, QByteArrayList{"get\n"});
    EXPECT_EQ(events->HeldEvents(), QByteArrayList{"clinical/labs\n"});
    EXPECT_EQ(events->GetHoldMode(), 0);
    EXPECT_EQ(events->GetEventOutstanding(), 1);
}

TEST_F(HostMapTransfer, DeliveredFileBecomesTheCachedCopyOnlyInHostMode)
{
    const QByteArray png = PngBytes(Qt::green);
    doc->SetHostTransfer(true, false);
    session.hostFile = png;
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    ASSERT_TRUE(doc->FetchItem("ward.png", out, Image, 0));
    EXPECT_EQ(out.data(), png);
    EXPECT_EQ(cache->ReadCachedVersion("ward.png", Image), -1);

    // An empty memory file (a transfer that brought nothing) keeps the copy.
    session.hostFile = QByteArray();
    QBuffer again;
    again.open(QIODevice::ReadWrite);
    ASSERT_TRUE(doc->FetchItem("ward.png", again, Image, 0));
    EXPECT_EQ(again.data(), png);
    // An empty array is still a value, unlike nullopt, so it is taken from the session like a full
    // file, but it does not replace the green picture.
    EXPECT_FALSE(session.hostFile.has_value());

    // With a map server the memory file is not the document's.
    doc->SetHostTransfer(false, false);
    session.hostFile = PngBytes(Qt::red);
    QBuffer server;
    server.open(QIODevice::ReadWrite);
    // The result is left unchecked, as no server is there to deliver the item. What counts is that
    // the host's file stays where it is and that no copy of it is cached under this name.
    doc->FetchItem("other.png", server, Image, 0);
    EXPECT_TRUE(session.hostFile.has_value());
    EXPECT_EQ(cache->ReadCachedVersion("other.png", Image), 0);
}
