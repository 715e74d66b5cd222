// The map view's first frame for a 200-object map from the cache, and one
// host object command against a shown map.
#include <benchmark/benchmark.h>

#include "CachedMapFixture.h"
#include "LvButton.h"
#include "LvEditView.h"
#include "LvLine.h"
#include "LvObList.h"
#include "LvRect.h"
#include "LvText.h"
#include "MapArchive.h"
#include "MapCanvas.h"
#include "MapCommandDispatcher.h"
#include "MapEventChannel.h"
#include "MessageBox.h"

#include <QApplication>
#include <QBuffer>

namespace {

constexpr int kObjects = 200;

// The bench map: buttons, texts, lines and rectangles.
QByteArray MapBytes()
{
    // Ten columns 60 apart and twenty rows 30 apart. The last object, i = 199, starts at (540,
    // 570) and ends at (595, 595), so the whole grid fits the 600 by 600 map rectangle set below.
    // A larger kObjects needs a taller mapRect.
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

CachedMap& Map()
{
    // Built on the first call, which comes from a benchmark body and so after main has made the
    // QApplication. Both benchmarks share this one cache folder and set of shared memory names
    // until the process exits.
    static CachedMap map(MapBytes());
    return map;
}

void BM_FirstFrameFromCache(benchmark::State& state)
{
    CachedMap& m = Map();
    QuietSession session;
    // The lambda holds a reference to session, so session is declared first and outlives the
    // channel.
    MapEventChannel events(m.log, [&session] { return &session; });
    for (auto _ : state) {
        // Document and view are new in each iteration, so their construction and destruction count
        // towards the frame time.
        CLvEditDoc doc(*m.context);
        CLvEditView view(doc, events);
        view.resize(640, 640);
        doc.OnOpenDocument(kCachedMapName);
        view.OnInitialUpdate();
        view.show();
        const QPixmap frame = view.canvas()->grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        // Without this check a map that failed to open would be timed as a very quick frame.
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
    doc.OnOpenDocument(kCachedMapName);
    view.OnInitialUpdate();
    view.show();
    MapCommandDispatcher commands(doc, events, m.log);
    commands.SetView(&view);
    int n = 0;
    for (auto _ : state) {
        // The last digit runs 1, 2 ... 9, 0, so each command carries a text different from the one
        // before it, while its length stays the same.
        commands.ExecuteObjectCommand("0000100002Changed text " + QByteArray::number(++n % 10));
    }
    // Events the commands left in the queue run here, outside the timed loop and while the
    // document and view still exist.
    QApplication::processEvents();
}
BENCHMARK(BM_HostObjectCommand)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, whose constructor chooses the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageBox::setResponder([](const MessageBox::Request&) { return int(MessageBox::IdOk); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
