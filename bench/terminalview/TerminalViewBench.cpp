// Full-screen repaint of a busy 132-column screen, the repaint after one
// scrolled line, and the path of a key from the view's key handler to the
// connection.

#include "HalvaneDoc.h"
#include "HalvaneView.h"
#include "HostConnection.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// Each case runs five times; the fastest run is the one least disturbed by
// other load on the machine.
double Fastest(const std::vector<double>& runs)
{
    return *std::min_element(runs.begin(), runs.end());
}

void Repeated(benchmark::internal::Benchmark* b)
{
    b->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics("min", Fastest);
}

class CountingConnection : public HostConnection
{
public:
    int send(const char*, int length) override
    {
        bytes += length;
        return length;
    }
    void setHold(bool) override {}
    void dropLine() override {}
    long long bytes = 0;
};

// 132 columns, every row with normal, reverse, underlined, coloured and
// blinking stretches.
QByteArray BusyScreen()
{
    QByteArray out = "\x1b`;";
    const char attrs[] = {'0', '4', '8', '<', 'p', 0x42, 0x45, '2'};
    for (int row = 1; row <= 24; ++row) {
        out += "\x1b" "a" + QByteArray::number(row) + "R1C";
        for (int block = 0; block < 8; ++block) {
            out += "\x1bG";
            out += attrs[(row + block) % 8];
            for (int i = 0; i < 15; ++i)
                out += char('A' + (row * 7 + block * 3 + i) % 26);
        }
    }
    return out;
}

struct Session
{
    Session() : doc(0)
    {
        doc.setConnection(&connection);
        doc.OnConnectionWritable();
        view = std::make_unique<CHalvaneView>(&doc);
        doc.ProcessHostData(BusyScreen());
        view->resize(view->cellGeometry().gridSize());
        view->show();
        view->RepaintChanged();
    }
    CHalvaneDoc doc;
    CountingConnection connection;
    std::unique_ptr<CHalvaneView> view;
};

void BM_FullRepaint132(benchmark::State& state)
{
    Session s;
    for (auto _ : state) {
        s.doc.screen.screenChanged.fill(1);
        s.view->RepaintChanged();
    }
    state.SetItemsProcessed(state.iterations() * 132 * 25);
}
BENCHMARK(BM_FullRepaint132)->Unit(benchmark::kMillisecond)->Apply(Repeated);

// A listing scrolling one line: the region's rows change, the label line
// does not.
void BM_ScrollRepaint132(benchmark::State& state)
{
    Session s;
    s.doc.ProcessHostData("\x1b" "a24R1C");
    int n = 0;
    for (auto _ : state) {
        s.doc.ProcessHostData("\r\nline " + QByteArray::number(++n) + " of the census listing");
        s.view->RepaintChanged();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScrollRepaint132)->Unit(benchmark::kMillisecond)->Apply(Repeated);

void BM_KeyToSend(benchmark::State& state)
{
    Session s;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent fkey(QEvent::KeyPress, Qt::Key_F3, Qt::ShiftModifier);
    for (auto _ : state) {
        QApplication::sendEvent(s.view.get(), &key);
        QApplication::sendEvent(s.view.get(), &fkey);
    }
    benchmark::DoNotOptimize(s.connection.bytes);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_KeyToSend)->Apply(Repeated);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
