// The map view's first frame for a 200-object map from the cache, and one
// host object command against a shown map.
#include <benchmark/benchmark.h>

#include "IniFile.h"
#include "LvButton.h"
#include "LvEditDoc.h"
#include "LvEditView.h"
#include "LvLine.h"
#include "LvObList.h"
#include "LvRect.h"
#include "LvText.h"
#include "MapArchive.h"
#include "MapCache.h"
#include "MapCanvas.h"
#include "MapCommandDispatcher.h"
#include "MapEventChannel.h"
#include "MapHistory.h"
#include "MapOptions.h"
#include "MapServerClient.h"
#include "MapServerProtocol.h"
#include "MapSession.h"
#include "MessageBox.h"
#include "SharedBlock.h"
#include "TrafficLog.h"

#include <QApplication>
#include <QBuffer>
#include <QTemporaryDir>
#include <QUuid>
#include <sys/mman.h>

namespace {

constexpr int kObjects = 200;
const QByteArray kMapName = "clinical/bench";

class QuietSession : public IMapSession
{
public:
    void Send(const QByteArray& text) override { bytes += text.size(); }
    bool IsShowMapEvents() const override { return false; }
    void SetStatusText(const QByteArray&) override {}
    void PutTransferText(const QByteArray& text) override { bytes += text.size(); }
    std::optional<QByteArray> TakeHostFile() override { return std::nullopt; }
    void SignOffNow() override {}
    qsizetype bytes = 0;
};

// Map settings with no map server (maps from the cache only) and the bench
// map stored in the cache.
struct CachedMap
{
    QTemporaryDir dir;
    SharedMapOptions::Names names;
    CMapOptions options;
    std::unique_ptr<MapServerClient> server;
    std::unique_ptr<MapCache> cache;
    MapHistory history{5};
    std::unique_ptr<MapClientContext> context;
    TrafficLog log{dir.path(), 1};

    CachedMap()
    {
        const QByteArray tag = QUuid::createUuid().toByteArray(QUuid::Id128);
        names.block = "mapbench-" + tag;
        names.lock = "mapbench-lock-" + tag;
        const QString ini = dir.filePath(QStringLiteral("halvane.ini"));
        IniFile settings(ini);
        settings.writeString("Maps", "Server", "localhost");
        settings.writeInt("Maps", "ServerOption", 0);
        settings.writeInt("Maps", "Check Version", 2);
        settings.writeString("Maps", "Cache Dir", dir.filePath(QStringLiteral("cache")).toLocal8Bit());
        options.CreateSharedSettings(ini, names);
        server = std::make_unique<MapServerClient>(options, "BENCH");
        cache = std::make_unique<MapCache>(options);
        context.reset(new MapClientContext{options, *server, *cache, history, {}, false, {}});
        cache->WriteCacheFile(kMapName, MapBytes(), MapServerProtocol::Map, 1);
    }
    ~CachedMap()
    {
        for (const QByteArray& n : {names.block, names.lock, names.lock + ".users"})
            shm_unlink(("/" + SharedBlock::userName(n)).constData());
    }

    static QByteArray MapBytes()
    {
        CLvObList list;
        for (int i = 0; i < kObjects; ++i) {
            const int x = (i % 10) * 60;
            const int y = (i / 10) * 30;
            std::unique_ptr<CLvObject> o;
            if (i % 4 == 0) {
                auto b = std::make_unique<CLvButton>();
                b->caption = "Button " + QByteArray::number(i);
                o = std::move(b);
            } else if (i % 4 == 1) {
                auto t = std::make_unique<CLvText>();
                t->text = "Text " + QByteArray::number(i);
                t->hastext = 1;
                o = std::move(t);
            } else if (i % 4 == 2) {
                o = std::make_unique<CLvLine>();
            } else {
                o = std::make_unique<CLvRect>();
            }
            o->ID = i + 1;
            o->rect = {x, y, x + 55, y + 25};
            o->logFont.height = -12;
            list.AddTail(std::move(o));
        }
        MapHeader header;
        header.mapRect = {0, 0, 600, 600};
        header.mapFont.height = -12;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        WriteMapArchive(buffer, list, header);
        return buffer.data();
    }
};

CachedMap& Map()
{
    static CachedMap map;
    return map;
}

void BM_FirstFrameFromCache(benchmark::State& state)
{
    CachedMap& m = Map();
    QuietSession session;
    MapEventChannel events(m.log, [&session] { return &session; });
    for (auto _ : state) {
        CLvEditDoc doc(*m.context);
        CLvEditView view(doc, events);
        view.resize(640, 640);
        doc.OnOpenDocument(kMapName);
        view.OnInitialUpdate();
        view.show();
        const QPixmap frame = view.canvas()->grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        if (doc.GetObjects().GetCount() != kObjects)
            state.SkipWithError("the map did not load from the cache");
    }
}
BENCHMARK(BM_FirstFrameFromCache)->Unit(benchmark::kMillisecond);

void BM_HostObjectCommand(benchmark::State& state)
{
    CachedMap& m = Map();
    QuietSession session;
    MapEventChannel events(m.log, [&session] { return &session; });
    CLvEditDoc doc(*m.context);
    CLvEditView view(doc, events);
    doc.OnOpenDocument(kMapName);
    view.OnInitialUpdate();
    view.show();
    MapCommandDispatcher commands(doc, events, m.log);
    commands.SetView(&view);
    int n = 0;
    for (auto _ : state) {
        commands.ExecuteObjectCommand("0000100002Changed text " + QByteArray::number(++n % 10));
    }
    QApplication::processEvents();
}
BENCHMARK(BM_HostObjectCommand)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageBox::setResponder([](const MessageBox::Request&) { return int(MessageBox::IdOk); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
