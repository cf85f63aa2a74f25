// Band pool overhead and the copy floor every core benchmark compares with.
#include "core/runtime/kernelthreads.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/init/MP_init.h"
#include "core/operators/tonemap/MP_tonemap.h"
#include "bench/BenchCommon.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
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

// The pool copy and a heavy kernel on 1, 6 and 8 threads, to read the
// pool's own cost and the thread scaling: the pool copy moves the 24
// megapixels in one band a thread; the heavy kernel is the iterative
// contrast tone mapping at its defaults on 4 megapixels (noise on a
// gradient), many passes of row bands.
void BM_PoolCopy(benchmark::State &state) { poolCopyFloor(state, kPixels); }
BENCHMARK(BM_PoolCopy)->ArgName("threads")->Arg(1)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeavyKernel(benchmark::State &state)
{
    static bool initialised = false;
    if (!initialised) {
        MP_UI_Init("", int(std::thread::hardware_concurrency()));
        initialised = true;
    }
    constexpr int w = 2448, h = 1632;
    std::vector<std::uint16_t> src = makeRGB48(std::size_t(w) * h, 7, 20), dst(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                std::uint16_t &v = src[3 * (std::size_t(y) * w + x) + c];
                v = std::uint16_t(std::min(65535, (x * 50000) / w + (y * 10000) / h + v));
            }
    CoreThreads threads(int(state.range(0)));
    MP_Params p = baseParams();
    p.cpu_loopstep_mulitplier = 17.5f;
    p.kernel_exponent = 2.0f;
    p.p[1][0] = 0.501f;
    p.p[2][0] = 0.25f;
    for (int k = 0; k < 6; ++k) {
        p.p[5][2 * k] = 0.2f * k;
        p.p[5][2 * k + 1] = 1.0f;
    }
    p.p[6][1] = 100.0f;
    MP_setKernelSuperquadricTable(MP_clampKernelRadius(1), &p);
    MP_Params q = p;
    MP_calcPixelTMitercontrast(w, h, src.data(), dst.data(), 6, 6, &q); // warm
    for (auto _ : state) {
        q = p;
        MP_calcPixelTMitercontrast(w, h, src.data(), dst.data(), 6, 6, &q);
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, std::size_t(w) * h);
}
BENCHMARK(BM_HeavyKernel)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(6)
    ->Arg(8)
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
