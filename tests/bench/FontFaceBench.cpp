// Making the font faces labels ask for: three pixel sizes of the Japanese
// fallback font (4 MB of TrueType), from nothing cached. The text is empty,
// so what is timed is opening the faces, not drawing. heap_MiB: the heap the
// three faces hold while alive.
#include <benchmark/benchmark.h>
#include <malloc.h>  // mallinfo2, for the heap the faces hold

#include <string>

#include "engine/render/TextRasterizer.h"

namespace {

const char* const kJapanese = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_ThreeSizesOfTheJapaneseFallback(benchmark::State& state) {
    engine::TextStyle style;
    style.fontFile = kJapanese;
    engine::RasterizedText out;
    double heldMiB = 0.0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        for (int size : {24, 32, 48}) {
            style.fontSize = size;
            if (!engine::rasterizeText("", style, out)) state.SkipWithError("no Japanese fallback font");
        }
        state.PauseTiming();
        heldMiB = double(heapInUse() - before) / (1 << 20);
        engine::releaseUnusedFonts();
        state.ResumeTiming();
    }
    state.counters["heap_MiB"] = heldMiB;
}
BENCHMARK(BM_ThreeSizesOfTheJapaneseFallback)->Unit(benchmark::kMillisecond);

}  // namespace
