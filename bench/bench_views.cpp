// The pictures the views render from a 24-megapixel RGB48 image: the compare
// dock's split picture (312 x 312, and full screen when the dock floats
// maximised), the full-screen colour preview (1920 x 1080) and the crop
// window's update (1536 x 864), on 2 threads, beside OpenCV's nearest-neighbour resize plus 16-to-8-bit convertTo of the
// same region, and the plain copy of the source as the floor.
#include "core/runtime/MP_settings.h"
#include "core/views/MP_compareview.h"
#include "core/views/MP_cropview.h"
#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

struct Threads {
    int saved = MP_UI_GetIdealThreadCount();
    explicit Threads(int n) { MP_UI_SetIdealThreadCount(n); }
    ~Threads() { MP_UI_SetIdealThreadCount(saved); }
};

const std::vector<std::uint16_t> &first()
{
    static const std::vector<std::uint16_t> v = makeRGB48Mt(kPixels, 1);
    return v;
}
const std::vector<std::uint16_t> &second()
{
    static const std::vector<std::uint16_t> v = makeRGB48Mt(kPixels, 2);
    return v;
}

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

// Arguments: view width, view height, luminance mode.
void BM_CompareView(benchmark::State &state)
{
    MP_UI_InitSettings(2);
    const Threads threads(2);
    const int w = int(state.range(0)), h = int(state.range(1));
    std::vector<std::uint32_t> out(std::size_t(w) * h);
    // The sources are made (and touched) before the timing starts.
    benchmark::DoNotOptimize(first().data());
    benchmark::DoNotOptimize(second().data());
    for (auto _ : state) {
        MP_UI_previewCompareViewLumMode(w, h, out.data(), kWidth, kHeight, first().data(), 0.5f, 0.0f, 0.5f, 1.0f,
                                        0.3f, 0.7f, second().data(), 0, 0, 0, int(state.range(2)), 1);
        benchmark::DoNotOptimize(out.data());
    }
    setMegapixels(state, std::size_t(w) * h);
}
BENCHMARK(BM_CompareView)
    ->Args({312, 312, 0})
    ->Args({312, 312, 2})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The image preview's display picture: the whole image fitted into
// 1920 x 1080 (1620 x 1080).
void BM_PreviewColorFullScreen(benchmark::State &state)
{
    MP_UI_InitSettings(2);
    const Threads threads(2);
    const int w = 1620, h = 1080;
    std::vector<std::uint32_t> out(std::size_t(w) * h);
    benchmark::DoNotOptimize(first().data());
    for (auto _ : state) {
        MP_UI_previewColor(first().data(), out.data(), 0, float(w), float(h), float(w), float(kWidth),
                           float(kHeight), 0.0f, 0.0f, float(kWidth), float(kHeight));
        benchmark::DoNotOptimize(out.data());
    }
    setMegapixels(state, std::size_t(w) * h);
}
BENCHMARK(BM_PreviewColorFullScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// One update of the crop window on a 1536 x 864 view (a 1920 x 1080 screen):
// the measure pass that places the image and the render pass that draws it
// with the area outside the crop dimmed.
void BM_CropViewUpdate(benchmark::State &state)
{
    MP_UI_InitSettings(2);
    const Threads threads(2);
    const int w = 1536, h = 864;
    std::vector<std::uint32_t> out(std::size_t(w) * h);
    benchmark::DoNotOptimize(first().data());
    for (auto _ : state) {
        float l = 0, t = 0, r = 0, b = 0;
        MP_UI_previewCropView(w, h, out.data(), kWidth, kHeight, first().data(), 0.0f, 0.0f, 1.0f, 1.0f, &l, &t, &r,
                              &b);
        MP_UI_previewCropView(w, h, out.data(), kWidth, kHeight, first().data(), 0.1f, 0.1f, 0.9f, 0.9f, nullptr,
                              nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    setMegapixels(state, std::size_t(w) * h);
}
BENCHMARK(BM_CropViewUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
// OpenCV on the same job: nearest-neighbour resize of the fitted region and
// the 16-to-8-bit conversion. Arguments: target width, target height.
void BM_OpenCVNearestConvert(benchmark::State &state)
{
    cv::setNumThreads(2);
    const cv::Mat src(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(first().data()));
    const cv::Size size(int(state.range(0)), int(state.range(1)));
    cv::Mat small, out;
    for (auto _ : state) {
        cv::resize(src, small, size, 0, 0, cv::INTER_NEAREST);
        small.convertTo(out, CV_8UC3, 1.0 / 256.0);
        benchmark::DoNotOptimize(out.data);
    }
    setMegapixels(state, std::size_t(size.width) * size.height);
}
// 6000 x 4000 fitted into 312 x 312, into the crop window's 1536 x 864 and
// into 1920 x 1080.
BENCHMARK(BM_OpenCVNearestConvert)->Args({312, 208})->Args({1296, 864})->Args({1620, 1080})->Unit(benchmark::kMillisecond)->UseRealTime();

[[maybe_unused]] const bool peerThreads = addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

// One crop window update beside OpenCV's nearest-neighbour resize and
// 16-to-8-bit conversion of the same image to the same 1296 x 864 picture,
// with a copy of the view's pixels in RGB48 as the floor. MP_BENCH_THREADS=2
// gives the two-core figure.
[[maybe_unused]] auto *const cropCompare = registerComparison(
    "crop view update, 1536 x 864 from 24 MP",
    [] {
        MP_UI_InitSettings(2);
        auto out = std::make_shared<std::vector<std::uint32_t>>(std::size_t(1536) * 864);
        benchmark::DoNotOptimize(first().data());
        std::vector<CompareJob> jobs;
#ifdef MP_BENCH_OPENCV
        auto small = std::make_shared<cv::Mat>();
        auto converted = std::make_shared<cv::Mat>();
        jobs.push_back({"OpenCV resize nearest + convertTo", true, [small, converted] {
                            const cv::Mat src(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(first().data()));
                            cv::resize(src, *small, cv::Size(1296, 864), 0, 0, cv::INTER_NEAREST);
                            small->convertTo(*converted, CV_8UC3, 1.0 / 256.0);
                            benchmark::DoNotOptimize(converted->data);
                        }});
#endif
        jobs.push_back({"measure + render", false, [out] {
                            float l = 0, t = 0, r = 0, b = 0;
                            MP_UI_previewCropView(1536, 864, out->data(), kWidth, kHeight, first().data(), 0.0f,
                                                  0.0f, 1.0f, 1.0f, &l, &t, &r, &b);
                            MP_UI_previewCropView(1536, 864, out->data(), kWidth, kHeight, first().data(), 0.1f,
                                                  0.1f, 0.9f, 0.9f, nullptr, nullptr, nullptr, nullptr);
                            benchmark::DoNotOptimize(out->data());
                        }});
        return jobs;
    },
    std::size_t(1536) * 864);

} // namespace

BENCHMARK_MAIN();
