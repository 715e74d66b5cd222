// A drag of one object across a 2,000-object map (hit test, snap, repaint
// of the damaged area) and one undo snapshot of that map; the editor's first
// full paint of a 2,000-object map of every class beside the client's map
// view painting the same map, and one drag step of 200 selected objects in
// the editing view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "CachedMapFixture.h"
#include "EditController.h"
#include "EditDocument.h"
#include "EditView.h"
#include "EditorServerLink.h"
#include "EditorWindow.h"
#include "LvEditView.h"
#include "LvRect.h"
#include "LvText.h"
#include "MapCanvas.h"
#include "MapDC.h"
#include "MapEventChannel.h"
#include "MapObjectFactory.h"
#include "MessageBox.h"

namespace {

// The objects stand in 50 columns and 40 rows, rectangles at even indexes and texts at odd ones.
// Steps of 20 by 15 around 18 by 13 objects leave a gap of 2, so neighbours never overlap. Index
// 1000 lands at x = 0, y = 20 * 15 = 300.
void FillMap(EditDocument& doc)
{
    for (int i = 0; i < 2000; ++i) {
        const int x = (i % 50) * 20, y = (i / 50) * 15;
        std::unique_ptr<CLvRect> o;
        if (i % 2) {
            auto t = std::make_unique<CLvText>();
            t->text = "Item " + QByteArray::number(i);
            o = std::move(t);
        } else {
            o = std::make_unique<CLvRect>();
        }
        o->rect = {x, y, x + 18, y + 13};
        doc.AddObject(std::move(o), nullptr);
    }
}

// Paints the objects that meet the damaged area into the offscreen view.
void Repaint(QImage& screen, const EditDocument& doc, const QRect& damaged)
{
    // The clip keeps an object that reaches beyond the damaged area from drawing outside it, where
    // the background has not been cleared.
    QPainter painter(&screen);
    painter.setClipRect(damaged);
    painter.fillRect(damaged, Qt::white);
    MapDC dc{painter};
    for (const auto& object : doc.Objects())
        if (object->rect.ToQRect().intersects(damaged))
            object->DrawIfVisible(dc);
}

void BM_DragStep(benchmark::State& state)
{
    EditDocument doc;
    FillMap(doc);
    UndoStack undo(doc);
    EditController edit(doc, undo);
    edit.Snapper().options.snapToGrid = 1;
    QImage screen(1024, 768, QImage::Format_RGB32);
    // Index 1000 is even, so this is a rectangle, at {0, 300, 18, 313}. The grab point below is
    // then (5, 305), inside it.
    CLvObject* target = doc.Objects().GetAt(1000);
    edit.Select(target, true);
    const QPoint grab(target->rect.left + 5, target->rect.top + 5);
    edit.Press(grab, false, false);
    int step = 0;
    for (auto _ : state) {
        // MouseMove changes the target's rectangle, so the old one is copied first. The repaint
        // needs both: the old place to erase the object and the new one to draw it.
        const MapRect before = target->rect;
        // Offsets count from the grab point, not from the last position, so the drag stays within
        // 399 by 299 however many iterations run. Step 399 gives (399, 99) and step 400 jumps back
        // to (0, 100).
        const QPoint p = grab + QPoint(step % 400, step % 300);
        benchmark::DoNotOptimize(edit.HitTestObject(p, false));
        edit.MouseMove(p);
        Repaint(screen, doc, before.ToQRect().united(target->rect.ToQRect()).adjusted(-6, -6, 6, 6));
        ++step;
    }
    edit.Release(grab);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

void BM_UndoSnapshot(benchmark::State& state)
{
    EditDocument doc;
    FillMap(doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.SaveSnapshot());
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMicrosecond);

constexpr int kEveryClassObjects = 2000;

// A 2,000-object map cycling through every class, in a 1,000 x 700 area.
QByteArray EveryClassMap()
{
    // Serializes the map to bytes instead of returning a document, so the editor and the client
    // can each load it by their own path.
    EditDocument doc;
    QByteArrayList classes = MapObjectClassNames();
    // These two names must go before the loop, because the modulo below would otherwise hand them
    // out in turn with the rest.
    classes.removeAll("CLvObject");
    classes.removeAll("CLvUnknown");
    for (int i = 0; i < kEveryClassObjects; ++i) {
        std::unique_ptr<ArchiveObject> made = CreateMapObject(classes[i % classes.size()]);
        // The cast is unchecked: each name left in the list must create an object derived from
        // CLvObject. Ownership passes straight from one pointer to the other.
        std::unique_ptr<CLvObject> object(static_cast<CLvObject*>(made.release()));
        // The grid has 40 columns and 50 rows. The last object, 1999, starts at (975, 686) and
        // ends at (999, 699), just inside the area.
        const int x = (i % 40) * 25, y = (i / 40) * 14;
        object->rect = {x, y, x + 24, y + 13};
        doc.AddObject(std::move(object), nullptr);
    }
    doc.Header().view.designWidth = 800;
    doc.Header().view.designHeight = 600;
    return doc.Serialize();
}

const QByteArray& EveryClassBytes()
{
    // Built on the first call and kept for the whole run, so the benchmarks that use it load
    // identical bytes.
    static const QByteArray bytes = EveryClassMap();
    return bytes;
}

struct EditorOnScreen
{
    // The window takes the link at construction, so the link must be declared first; it is then
    // also destroyed last.
    EditorServerLink nowhere{"127.0.0.2", 1, "BENCH", 100};
    EditorWindow window{nowhere, true};
    EditorOnScreen()
    {
        window.resize(1100, 800);
        window.show();
    }
};

void BM_EditorFirstPaint(benchmark::State& state)
{
    EditorOnScreen editor;
    for (auto _ : state) {
        // The window is reused, so each pass empties the document before loading into it. grab()
        // renders the viewport at once, without waiting for a paint event.
        editor.window.Document().DeleteContents();
        editor.window.Document().Deserialize(EveryClassBytes());
        editor.window.View()->OnInitialUpdate();
        const QPixmap frame = editor.window.View()->viewport()->grab();
        benchmark::DoNotOptimize(frame.cacheKey());
    }
    if (editor.window.Document().Objects().GetCount() != kEveryClassObjects)
        state.SkipWithError("the map did not load");
}
BENCHMARK(BM_EditorFirstPaint)->Unit(benchmark::kMillisecond);

void BM_ClientFirstPaint(benchmark::State& state)
{
    // The library may call this function several times while it settles on an iteration count;
    // being static, the cached map is set up only once.
    static CachedMap map(EveryClassBytes());
    QuietSession session;
    MapEventChannel events(map.log, [&session] { return &session; });
    for (auto _ : state) {
        // Document and view are new in each pass, so their construction and destruction count in
        // the time, unlike the editor's window, which is made before its loop.
        CLvEditDoc doc(*map.context);
        CLvEditView view(doc, events);
        view.resize(1100, 800);
        doc.OnOpenDocument(kCachedMapName);
        view.OnInitialUpdate();
        view.show();
        const QPixmap frame = view.canvas()->grab();
        benchmark::DoNotOptimize(frame.cacheKey());
        if (doc.GetObjects().GetCount() != kEveryClassObjects)
            state.SkipWithError("the map did not load from the cache");
    }
}
BENCHMARK(BM_ClientFirstPaint)->Unit(benchmark::kMillisecond);

void BM_EditorDragOf200(benchmark::State& state)
{
    EditorOnScreen editor;
    EditDocument& doc = editor.window.Document();
    doc.Deserialize(EveryClassBytes());
    EditView* view = editor.window.View();
    view->OnInitialUpdate();
    EditController& edit = editor.window.Controller();
    for (int i = 0; i < 200; ++i)
        edit.Select(doc.Objects().GetAt(i), true);
    // rectangles are taken at their edges
    CLvObject* target = doc.Objects().GetAt(0);
    const QPoint grab = view->MapToClient({target->rect.left, target->rect.top + 5});
    QWidget* surface = view->viewport();
    // Handles what showing and loading have queued, so that the first measured step does not pay
    // for it.
    QApplication::processEvents();
    QMouseEvent press(QEvent::MouseButtonPress, grab, surface->mapToGlobal(grab), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &press);
    // Without a drag the moves below would measure nothing useful. After SkipWithError the timed
    // loop runs no iteration.
    if (!edit.Dragging())
        state.SkipWithError("the selection is not dragged");
    // Moves start one unit off the press point: step 0 goes to (1, 1), step 199 to (200, 50), and
    // step 200 back to (1, 51).
    int step = 0;
    for (auto _ : state) {
        // one mouse move and the paint it causes
        const QPoint to = grab + QPoint(1 + step % 200, 1 + step % 150);
        QMouseEvent move(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        // sendEvent delivers the move directly, but widget updates are queued; they must be
        // handled here to count in the same step.
        QApplication::processEvents();
        ++step;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, grab, surface->mapToGlobal(grab), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &release);
}
BENCHMARK(BM_EditorDragOf200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is constructed, so this must come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Answers each message box request with OK, so that no box waits for a user during a run.
    MessageBox::setResponder([](const MessageBox::Request&) { return int(MessageBox::IdOk); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
