// Throughput of the host-data processor over a recorded host stream: curses
// output of busy screens (several MB, made at start), fed in the 4096-byte
// pieces of a socket read.
#include "CursesPainter.h"
#include "TrimmedWy50.h"

#include <HalvaneDoc.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr qsizetype StreamBytes = 6 * 1024 * 1024;
constexpr qsizetype ReadSize = 4096;

QList<QByteArray> RecordBusyScreens()
{
    QTemporaryDir dir;
    TrimmedWy50 wy50;
    const QString error = wy50.compile(dir.path());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return {};
    }
    CursesPainter painter(wy50.terminfoDir().toStdString(), TrimmedWy50::TermName);
    if (!painter.ok())
        return {};
    std::mt19937 random(4096);
    QByteArray stream;
    while (stream.size() < StreamBytes) {
        painter.paintBusyScreen(random, 200);
        const std::string bytes = painter.takeOutput();
        stream.append(bytes.data(), qsizetype(bytes.size()));
    }
    QList<QByteArray> reads;
    for (qsizetype at = 0; at < stream.size(); at += ReadSize)
        reads.append(stream.mid(at, ReadSize));
    return reads;
}

const QList<QByteArray>& HostStream()
{
    static const QList<QByteArray> reads = RecordBusyScreens();
    return reads;
}

void BM_ProcessHostData(benchmark::State& state)
{
    const QList<QByteArray>& reads = HostStream();
    if (reads.isEmpty()) {
        state.SkipWithError("no recorded host stream");
        return;
    }
    qsizetype total = 0;
    for (const QByteArray& r : reads)
        total += r.size();
    CHalvaneDoc doc;
    for (auto _ : state) {
        for (const QByteArray& r : reads)
            doc.ProcessHostData(r);
        benchmark::DoNotOptimize(doc.screen.screenChars.data());
    }
    state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(BM_ProcessHostData)->Unit(benchmark::kMillisecond);

// Text only: the character-output path without sequences.
void BM_PlainText(benchmark::State& state)
{
    QByteArray line(79, 'x');
    line += "\r\n";
    QByteArray read;
    while (read.size() + line.size() <= ReadSize)
        read += line;
    CHalvaneDoc doc;
    for (auto _ : state)
        doc.ProcessHostData(read);
    state.SetBytesProcessed(state.iterations() * read.size());
}
BENCHMARK(BM_PlainText);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
