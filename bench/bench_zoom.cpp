// Preview zoom, the area average that makes an exposure's preview and a
// card's picture, and display conversion on a 24-megapixel RGB48 image,
// beside a plain copy of the same buffer and OpenCV's area resize.
// Megapixels are source megapixels.
#include "core/pixels/MP_display.h"
#include "core/runtime/MP_settings.h"
#include "core/pixels/MP_zoom.h"
#include "bench/BenchCommon.h"

#include <FreeImage.h>

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace mpbench;

constexpr int kViewWidth = 1920, kViewHeight = 1080;

// Runs with the thread count given as the benchmark argument and restores
// the machine's count afterwards.
struct Threads {
    int saved = MP_UI_GetIdealThreadCount();
    explicit Threads(const benchmark::State &state) { MP_UI_SetIdealThreadCount(int(state.range(0))); }
    ~Threads() { MP_UI_SetIdealThreadCount(saved); }
};

const std::vector<std::uint16_t> &source()
{
    static const std::vector<std::uint16_t> src = makeRGB48Mt(kPixels, 1);
    return src;
}

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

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
    setMegapixels(state, kPixels);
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
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_ZoomBilinear)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The preview picture of a 24-megapixel photograph at 0.4 of its side, made
// by area (every source pixel counts by its share of the footprint).
constexpr int kPreviewWidth = int(kWidth * 0.4), kPreviewHeight = int(kHeight * 0.4);

void BM_AreaToPreview(benchmark::State &state)
{
    const Threads threads(state);
    const auto &src = source();
    std::vector<std::uint16_t> dst(std::size_t(kPreviewWidth) * kPreviewHeight * 3);
    for (auto _ : state) {
        MP_MT_zoomAreaAverage(src.data(), dst.data(), kPreviewWidth, kPreviewHeight, kWidth, kHeight);
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_AreaToPreview)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same preview through the zoom's box reduction it replaces.
void BM_BoxToPreview(benchmark::State &state)
{
    const Threads threads(state);
    const auto &src = source();
    std::vector<std::uint16_t> dst(std::size_t(kPreviewWidth) * kPreviewHeight * 3);
    for (auto _ : state) {
        MP_MT_zoomPreviewPicture(src.data(), dst.data(), kPreviewWidth, kPreviewHeight, kPreviewWidth, kWidth, kHeight,
                                 0, 0, kWidth, kHeight);
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_BoxToPreview)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
// OpenCV's area resize of the same picture, on as many threads.
void BM_OpenCVAreaToPreview(benchmark::State &state)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(int(state.range(0)));
    const auto &src = source();
    const cv::Mat in(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(src.data()));
    cv::Mat out;
    for (auto _ : state) {
        cv::resize(in, out, cv::Size(kPreviewWidth, kPreviewHeight), 0, 0, cv::INTER_AREA);
        benchmark::DoNotOptimize(out.data);
    }
    cv::setNumThreads(saved);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVAreaToPreview)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

void BM_ConvertRGB48toARGB8888(benchmark::State &state)
{
    const Threads threads(state);
    const auto &src = source();
    std::vector<std::uint32_t> dst(kPixels);
    for (auto _ : state) {
        MP_UI_ConvertRGB48toARGB8888(kWidth, kHeight, src.data(), dst.data());
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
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
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_FreeImageRescaleToView)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
