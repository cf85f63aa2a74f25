// Preview zoom and display conversion on a 24-megapixel RGB48 image, beside
// a plain copy of the same buffer. Megapixels are source megapixels.
#include "core/MP_display.h"
#include "core/MP_settings.h"
#include "core/MP_zoom.h"

#include <FreeImage.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000; // 24 megapixels
constexpr std::size_t kPixels = std::size_t(kWidth) * kHeight;
constexpr int kViewWidth = 1920, kViewHeight = 1080;

// Runs with the thread count given as the benchmark argument and restores
// the machine's count afterwards.
struct Threads {
    int saved = MP_UI_GetIdealThreadCount();
    explicit Threads(const benchmark::State &state) { MP_UI_SetIdealThreadCount(int(state.range(0))); }
    ~Threads() { MP_UI_SetIdealThreadCount(saved); }
};

void setMegapixels(benchmark::State &state)
{
    state.counters["MP/s"] = benchmark::Counter(double(kPixels) / 1e6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

const std::vector<std::uint16_t> &source()
{
    static const std::vector<std::uint16_t> src = [] {
        std::vector<std::uint16_t> v(kPixels * 3);
        std::mt19937 rng(1);
        for (auto &s : v)
            s = std::uint16_t(rng());
        return v;
    }();
    return src;
}

void BM_CopyRGB48(benchmark::State &state)
{
    const auto &src = source();
    std::vector<std::uint16_t> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(std::uint16_t));
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state);
}
BENCHMARK(BM_CopyRGB48)->Unit(benchmark::kMillisecond)->UseRealTime();

// The view-sized preview: 3.125 x 3.7 reduction, the box path.
void BM_ZoomToView(benchmark::State &state)
{
    const Threads threads(state);
    const auto &src = source();
    std::vector<std::uint16_t> dst(std::size_t(kViewWidth) * kViewHeight * 3);
    for (auto _ : state) {
        MP_MT_zoomPreviewPicture(src.data(), dst.data(), kViewWidth, kViewHeight, kViewWidth, kWidth, kHeight, 0, 0,
                                 kWidth, kHeight);
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state);
}
BENCHMARK(BM_ZoomToView)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 1.5:1 reduction, the bilinear path (4000 x 2666 target).
void BM_ZoomBilinear(benchmark::State &state)
{
    const Threads threads(state);
    const auto &src = source();
    std::vector<std::uint16_t> dst(std::size_t(4000) * 2666 * 3);
    for (auto _ : state) {
        MP_MT_zoomPreviewPicture(src.data(), dst.data(), 4000, 2666, 4000, kWidth, kHeight, 0, 0, kWidth, kHeight);
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state);
}
BENCHMARK(BM_ZoomBilinear)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConvertRGB48toARGB8888(benchmark::State &state)
{
    const Threads threads(state);
    const auto &src = source();
    std::vector<std::uint32_t> dst(kPixels);
    for (auto _ : state) {
        MP_UI_ConvertRGB48toARGB8888(kWidth, kHeight, src.data(), dst.data());
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state);
}
BENCHMARK(BM_ConvertRGB48toARGB8888)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same view-sized reduction through FreeImage's box filter (single-threaded).
void BM_FreeImageRescaleToView(benchmark::State &state)
{
    const auto &src = source();
    FIBITMAP *bmp = FreeImage_AllocateT(FIT_RGB16, kWidth, kHeight);
    if (!bmp) {
        state.SkipWithError("FreeImage_AllocateT failed");
        return;
    }
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(FreeImage_GetScanLine(bmp, y), src.data() + std::size_t(y) * kWidth * 3,
                    std::size_t(kWidth) * 6);
    for (auto _ : state) {
        FIBITMAP *out = FreeImage_Rescale(bmp, kViewWidth, kViewHeight, FILTER_BOX);
        benchmark::DoNotOptimize(out);
        FreeImage_Unload(out);
    }
    FreeImage_Unload(bmp);
    setMegapixels(state);
}
BENCHMARK(BM_FreeImageRescaleToView)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
