// A drag of one object across a 2,000-object map (hit test, snap, repaint
// of the damaged area) and one undo snapshot of that map.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "EditController.h"
#include "EditDocument.h"
#include "LvRect.h"
#include "LvText.h"
#include "MapDC.h"

namespace {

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
    CLvObject* target = doc.Objects().GetAt(1000);
    edit.Select(target, true);
    const QPoint grab(target->rect.left + 5, target->rect.top + 5);
    edit.Press(grab, false, false);
    int step = 0;
    for (auto _ : state) {
        const MapRect before = target->rect;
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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
