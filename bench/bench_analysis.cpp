// Histogram and luminance statistics of a 24-megapixel RGB48 buffer, beside
// a plain read of the same buffer (the floor any full-image statistic pays).
#include "core/analysis/MP_histogram.h"
#include "core/analysis/MP_lumstats.h"
#include "core/kernelthreads.h"
#include "core/MP_settings.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000; // 24 megapixels
constexpr std::size_t kPixels = std::size_t(kWidth) * kHeight;

void setMegapixels(benchmark::State &state)
{
    state.counters["MP/s"] = benchmark::Counter(double(kPixels) / 1e6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

const std::vector<std::uint16_t> &image()
{
    static std::vector<std::uint16_t> img = [] {
        std::vector<std::uint16_t> v(kPixels * 3);
        std::uint32_t s = 12345;
        for (auto &x : v) {
            s = s * 1664525u + 1013904223u;
            x = std::uint16_t(s >> 16);
        }
        return v;
    }();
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
    setMegapixels(state);
}
BENCHMARK(BM_PlainSumRGB48)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Histogram512x256(benchmark::State &state)
{
    const auto &img = image();
    std::vector<std::uint32_t> pic(512 * 256);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            MP_UI_calcHistogram(img.data(), pic.data(), 512, kWidth, kHeight, 512, 256, 1, 1, 1, 1, 0, 1));
    setMegapixels(state);
}
BENCHMARK(BM_Histogram512x256)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Percentiles(benchmark::State &state)
{
    const auto &img = image();
    float a, b, c;
    for (auto _ : state)
        MP_UI_CalcHistogramPercentil(img.data(), kWidth, kHeight, &a, &b, &c, 0.05f, 0.5f, 0.95f, 1);
    setMegapixels(state);
}
BENCHMARK(BM_Percentiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AverageLuminanceFull(benchmark::State &state)
{
    const auto &img = image();
    for (auto _ : state)
        benchmark::DoNotOptimize(MP_UI_GetAverageLuminanceFull(img.data(), kWidth, kHeight));
    setMegapixels(state);
}
BENCHMARK(BM_AverageLuminanceFull)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MT_AverageLumRGBFull(benchmark::State &state)
{
    const auto &img = image();
    float l, r, g, b;
    for (auto _ : state)
        MP_MT_GetAverageLumRGBFull(img.data(), kWidth, kHeight, &l, &r, &g, &b);
    setMegapixels(state);
}
BENCHMARK(BM_MT_AverageLumRGBFull)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MinMaxLuminance(benchmark::State &state)
{
    const auto &img = image();
    float mn, mx;
    for (auto _ : state)
        MP_UI_GetMinMaxLuminance(img.data(), &mn, &mx, kWidth, kHeight);
    setMegapixels(state);
}
BENCHMARK(BM_MinMaxLuminance)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MidtoneLuminance(benchmark::State &state)
{
    const auto &img = image();
    for (auto _ : state)
        benchmark::DoNotOptimize(MP_UI_GetAverageMidtoneLuminanceFull(img.data(), kWidth, kHeight));
    setMegapixels(state);
}
BENCHMARK(BM_MidtoneLuminance)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
