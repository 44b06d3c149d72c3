// The picture: one whole composition and the cutting of the tile sheet,
// each against a plain memcpy of the bytes it moves.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/PictureWork.h"
#include "picture/Picture.h"
#include "ui/Unit1.h"

namespace {

void MemcpyFloor(benchmark::State& state, std::size_t bytes)
{
    std::vector<unsigned char> from(bytes, 0x5A), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}

void ComposePicture(benchmark::State& state)
{
    RunningProgram program;
    for (auto _ : state) {
        ::ComposePicture(AllLayers, wtRain, 1);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(ComposedBytes());
}

void ComposePicture_floor(benchmark::State& state)
{
    std::size_t bytes;
    {
        RunningProgram program;
        bytes = ComposedBytes();
    }
    MemcpyFloor(state, bytes);
}

// The cutting of BuildTileSheet on a sheet already read, into a fresh image
// list (made and freed outside the timed part, as it belongs to the
// window, not to the cutting).
//
// Each iteration also times the floor, a memcpy of the sheet, right after:
// the two then run under the same load and clock, and the ratio of the two
// times is taken per iteration. Ratios of two benchmarks run apart swung
// with the other work on the machine (3.0x in one run, 6.0x in another).
void CutTiles(benchmark::State& state)
{
    TBitmap sheet;
    sheet.LoadFromFile("pat.bmp");
    std::size_t sheetBytes = SheetBytes();
    std::vector<unsigned char> from(sheetBytes, 0x5A), to(sheetBytes);
    std::vector<double> ratios;
    for (auto _ : state) {
        auto list = std::make_unique<TImageList>(nullptr, TileSize, TileSize);
        auto start = NowSeconds();
        CutTileSheet(sheet, *list);
        benchmark::ClobberMemory();
        auto cut = NowSeconds();
        std::memcpy(to.data(), from.data(), sheetBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        auto copied = NowSeconds();
        state.SetIterationTime(cut - start);
        ratios.push_back((cut - start) / (copied - cut));
        if (list->Count() != TileCount) state.SkipWithError("the list did not get 27 tiles");
    }
    std::sort(ratios.begin(), ratios.end());
    if (!ratios.empty()) state.counters["paired_ratio"] = ratios[ratios.size() / 2];
}

void CutTiles_floor(benchmark::State& state) { MemcpyFloor(state, SheetBytes()); }

// Reading and decoding pat.bmp (from the page cache), the part of
// BuildTileSheet that the cutting leaves out.
void LoadTileSheet(benchmark::State& state)
{
    for (auto _ : state) {
        TBitmap sheet;
        sheet.LoadFromFile("pat.bmp");
        benchmark::DoNotOptimize(sheet.Canvas);
    }
}

// BuildTileSheet itself, reading and cutting, into a fresh image list
// each time (swapped in for the window's own).
void BuildTileSheet(benchmark::State& state)
{
    RunningProgram program;
    TImageList* own = Form1->ImageList1;
    for (auto _ : state) {
        auto list = std::make_unique<TImageList>(nullptr, TileSize, TileSize);
        Form1->ImageList1 = list.get();
        auto start = NowSeconds();
        ::BuildTileSheet();
        benchmark::ClobberMemory();
        state.SetIterationTime(NowSeconds() - start);
    }
    Form1->ImageList1 = own;
}

}  // namespace

BENCHMARK(ComposePicture)->Unit(benchmark::kMicrosecond)->Apply(Repeated);
BENCHMARK(ComposePicture_floor)->Unit(benchmark::kMicrosecond)->Apply(Repeated);
BENCHMARK(CutTiles)->Unit(benchmark::kMicrosecond)->UseManualTime()->Apply(Repeated);
BENCHMARK(CutTiles_floor)->Unit(benchmark::kMicrosecond)->Apply(Repeated);
BENCHMARK(LoadTileSheet)->Unit(benchmark::kMicrosecond)->Apply(Repeated);
BENCHMARK(BuildTileSheet)->Unit(benchmark::kMicrosecond)->UseManualTime()->Apply(Repeated);
