// Band pool overhead and the copy floor every core benchmark compares with.
#include "core/runtime/kernelthreads.h"
#include "core/runtime/MP_settings.h"
#include "bench/BenchCommon.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace mpbench;

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

void BM_BandCopyRGB48(benchmark::State &state)
{
    std::vector<std::uint16_t> src(kPixels * 3, 1000), dst(kPixels * 3);
    const std::size_t row = std::size_t(kWidth) * 3;
    for (auto _ : state) {
        MP_ForEachBand(0, kHeight, MP_GetBandCount(), [&](int y0, int y1, int) {
            std::memcpy(dst.data() + y0 * row, src.data() + y0 * row, (y1 - y0) * row * sizeof(std::uint16_t));
        });
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_BandCopyRGB48)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmptyBands(benchmark::State &state)
{
    for (auto _ : state)
        MP_ForEachBand(0, kHeight, MP_GetBandCount(), [](int, int, int) {});
}
BENCHMARK(BM_EmptyBands)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
