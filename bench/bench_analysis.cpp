// Histogram and luminance statistics of a 24-megapixel RGB48 buffer, beside
// a plain read of the same buffer (the floor any full-image statistic pays)
// and a plain copy of it.
#include "core/analysis/MP_histogram.h"
#include "core/analysis/MP_lumstats.h"
#include "core/runtime/kernelthreads.h"
#include "core/runtime/MP_settings.h"
#include "bench/BenchCommon.h"

#include <cstdint>
#include <vector>

namespace {

using namespace mpbench;

const std::vector<std::uint16_t> &image()
{
    static const std::vector<std::uint16_t> img = makeRGB48(kPixels);
    return img;
}

void BM_PlainSumRGB48(benchmark::State &state)
{
    const auto &img = image();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (std::uint16_t v : img)
            sum += v;
        benchmark::DoNotOptimize(sum);
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_PlainSumRGB48)->Unit(benchmark::kMillisecond)->UseRealTime();

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

void BM_Histogram512x256(benchmark::State &state)
{
    const auto &img = image();
    std::vector<std::uint32_t> pic(512 * 256);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            MP_UI_calcHistogram(img.data(), pic.data(), 512, kWidth, kHeight, 512, 256, 1, 1, 1, 1, 0, 1));
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_Histogram512x256)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Percentiles(benchmark::State &state)
{
    const auto &img = image();
    float a, b, c;
    for (auto _ : state)
        MP_UI_CalcHistogramPercentil(img.data(), kWidth, kHeight, &a, &b, &c, 0.05f, 0.5f, 0.95f, 1);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_Percentiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AverageLuminanceFull(benchmark::State &state)
{
    const auto &img = image();
    for (auto _ : state)
        benchmark::DoNotOptimize(MP_UI_GetAverageLuminanceFull(img.data(), kWidth, kHeight));
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_AverageLuminanceFull)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MT_AverageLumRGBFull(benchmark::State &state)
{
    const auto &img = image();
    float l, r, g, b;
    for (auto _ : state)
        MP_MT_GetAverageLumRGBFull(img.data(), kWidth, kHeight, &l, &r, &g, &b);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_MT_AverageLumRGBFull)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MinMaxLuminance(benchmark::State &state)
{
    const auto &img = image();
    float mn, mx;
    for (auto _ : state)
        MP_UI_GetMinMaxLuminance(img.data(), &mn, &mx, kWidth, kHeight);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_MinMaxLuminance)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MidtoneLuminance(benchmark::State &state)
{
    const auto &img = image();
    for (auto _ : state)
        benchmark::DoNotOptimize(MP_UI_GetAverageMidtoneLuminanceFull(img.data(), kWidth, kHeight));
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_MidtoneLuminance)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
