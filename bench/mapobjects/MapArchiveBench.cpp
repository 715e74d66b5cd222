/*
 * Measures writing a 2,000-object map to an archive in memory and reading it back. Both benchmarks
 * build their map with the same filler and writer, so the loader reads just what the write
 * benchmark produces. The map is built before the timed loop, which leaves only the archive work
 * and its buffers inside it.
 */
#include <benchmark/benchmark.h>

#include <QBuffer>

#include "LvLine.h"
#include "LvObList.h"
#include "LvRect.h"
#include "LvText.h"
#include "MapArchive.h"

namespace {

constexpr int kObjects = 2000;

// A map of rectangles, text areas and lines in turn.
void fillMap(CLvObList& list)
{
    for (int i = 0; i < kObjects; ++i) {
        std::unique_ptr<CLvObject> object;
        switch (i % 3) {
        case 0: object = std::make_unique<CLvRect>(); break;
        case 1: {
            auto text = std::make_unique<CLvText>();
            text->hastext = 1;
            text->text = "Label " + QByteArray::number(i);
            object = std::move(text);
            break;
        }
        default: object = std::make_unique<CLvLine>(); break;
        }
        object->ID = i + 1;
        // The grid is 40 objects wide: index 85 is column 5, row 2, which gives {100, 24, 118,
        // 34}.
        object->rect = {i % 40 * 20, i / 40 * 12, i % 40 * 20 + 18, i / 40 * 12 + 10};
        object->helptext = "Help for object " + QByteArray::number(i);
        list.AddTail(std::move(object));
    }
}

QByteArray writeMap(const CLvObList& list, const MapHeader& header)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    WriteMapArchive(buffer, list, header);
    return data;
}

void BM_WriteMap(benchmark::State& state)
{
    CLvObList list;
    fillMap(list);
    const MapHeader header;
    for (auto _ : state)
        benchmark::DoNotOptimize(writeMap(list, header));
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_LoadMap(benchmark::State& state)
{
    CLvObList source;
    fillMap(source);
    // Not const, because QBuffer takes a pointer to a modifiable array even when it is opened for
    // reading.
    QByteArray data = writeMap(source, MapHeader{});
    for (auto _ : state) {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        // A new list for each pass, so the count below covers this load alone; destroying its
        // objects is part of the measured time.
        CLvObList list;
        MapHeader header;
        const MapReadResult result = ReadMapArchive(buffer, list, header);
        if (!result.objects.ok || list.GetCount() != kObjects)
            state.SkipWithError("map did not load");
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.SetBytesProcessed(state.iterations() * data.size());
}

} // namespace

BENCHMARK(BM_WriteMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
