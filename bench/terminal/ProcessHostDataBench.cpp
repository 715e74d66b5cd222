// Throughput of the host-data processor beside libvterm's screen layer in
// the same run: busy curses screens (the same screens painted for a VT102
// for libvterm), plain text lines, and a long scrolling listing, all fed in
// the 4096-byte pieces of a socket read. Each case runs five times,
// interleaved with the others, so that load on the machine falls on both
// sides of a ratio alike; flags on the command line override that.
#include "AnchorReport.h"
#include "BenchStreams.h"

#include <HalvaneDoc.h>

#include <benchmark/benchmark.h>
#include <vterm.h>

#include <QCoreApplication>

namespace {

using namespace BenchStreams;

const QList<QByteArray>& PlainTextReads()
{
    static const QList<QByteArray> reads{PlainTextRead()};
    return reads;
}

// One pass over reads per iteration.
void FeedOurs(benchmark::State& state, const QList<QByteArray>& reads)
{
    if (reads.isEmpty()) {
        state.SkipWithError("no host stream");
        return;
    }
    CHalvaneDoc doc;
    for (auto _ : state) {
        for (const QByteArray& r : reads)
            doc.ProcessHostData(r);
        benchmark::DoNotOptimize(doc.screen.screenChars.data());
    }
    state.SetBytesProcessed(state.iterations() * TotalSize(reads));
}

void FeedLibvterm(benchmark::State& state, const QList<QByteArray>& reads)
{
    if (reads.isEmpty()) {
        state.SkipWithError("no host stream");
        return;
    }
    VTerm* vt = vterm_new(24, 80);
    vterm_set_utf8(vt, 0);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
    for (auto _ : state) {
        for (const QByteArray& r : reads)
            vterm_input_write(vt, r.constData(), size_t(r.size()));
        VTermScreenCell cell;
        vterm_screen_get_cell(screen, VTermPos{0, 0}, &cell);
        benchmark::DoNotOptimize(cell);
    }
    vterm_free(vt);
    state.SetBytesProcessed(state.iterations() * TotalSize(reads));
}

void BM_ProcessHostData(benchmark::State& state)
{
    FeedOurs(state, BusyScreensWyse());
}
BENCHMARK(BM_ProcessHostData)->Unit(benchmark::kMillisecond);

void BM_ProcessHostData_libvterm(benchmark::State& state)
{
    FeedLibvterm(state, BusyScreensVt());
}
BENCHMARK(BM_ProcessHostData_libvterm)->Unit(benchmark::kMillisecond);

void BM_PlainText(benchmark::State& state)
{
    FeedOurs(state, PlainTextReads());
}
BENCHMARK(BM_PlainText);

void BM_PlainText_libvterm(benchmark::State& state)
{
    FeedLibvterm(state, PlainTextReads());
}
BENCHMARK(BM_PlainText_libvterm);

void BM_ScrollHeavy(benchmark::State& state)
{
    FeedOurs(state, ScrollHeavy());
}
BENCHMARK(BM_ScrollHeavy)->Unit(benchmark::kMillisecond);

void BM_ScrollHeavy_libvterm(benchmark::State& state)
{
    FeedLibvterm(state, ScrollHeavy());
}
BENCHMARK(BM_ScrollHeavy_libvterm)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char interleaving[] = "--benchmark_enable_random_interleaving=true";
    char minTime[] = "--benchmark_min_time=0.3";
    args.insert(args.begin() + 1, {repetitions, interleaving, minTime});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    argc = count;
    argv = args.data();
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    AnchorReport report({
        {"busy screens (mixed)", "BM_ProcessHostData", "BM_ProcessHostData_libvterm",
         TotalSize(BusyScreensWyse()), TotalSize(BusyScreensVt())},
        {"plain text", "BM_PlainText", "BM_PlainText_libvterm", TotalSize(PlainTextReads()),
         TotalSize(PlainTextReads())},
        {"scroll heavy", "BM_ScrollHeavy", "BM_ScrollHeavy_libvterm", TotalSize(ScrollHeavy()),
         TotalSize(ScrollHeavy())},
    });
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();
    return 0;
}
