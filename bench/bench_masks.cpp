// Mask services on a 24-megapixel image: the luminance map, the
// normalisation, the mask blur at radii 10, 100 and 600 and the detail
// mask, beside a plain copy of the RGB48 image (the floor). When OpenCV is
// installed the same jobs run through it on the same 16-bit data: its box
// blur (two passes of the same radii as ours) and, for the detail mask, the
// local 3 x 3 mean and mean of squares (boxFilter plus sqrBoxFilter) that a
// local variance needs. The mask blur keeps running sums: its time must not
// grow with the radius.
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/masks/MP_mask_services.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace mpbench;

// The machine's thread count for the core's bands, as the program sets it.
struct ThreadSetup {
    ThreadSetup() { MP_UI_SetIdealThreadCount(int(std::max(1u, std::thread::hardware_concurrency()))); }
};
const ThreadSetup threadSetup;

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

std::unique_ptr<MP_Params> record()
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->lumr = 0.299f;
    p->lumg = 0.587f;
    p->lumb = 0.114f;
    return p;
}

const std::vector<std::uint16_t> &image()
{
    static const std::vector<std::uint16_t> img = makeRGB48Mt(kPixels, 7);
    return img;
}

// The luminance map of the image: the input of every mask below.
const std::vector<std::uint16_t> &luminance()
{
    static const std::vector<std::uint16_t> lum = [] {
        std::vector<std::uint16_t> l(kPixels);
        MP_Mask_LuminanceMap(image().data(), nullptr, l.data(), kWidth, kHeight, record().get());
        return l;
    }();
    return lum;
}

void BM_MaskLuminanceMap(benchmark::State &state)
{
    const auto params = record();
    luminance(); // the seeded image is made before timing starts
    std::vector<std::uint16_t> lum(kPixels, 1);
    for (auto _ : state) {
        MP_Mask_LuminanceMap(image().data(), nullptr, lum.data(), kWidth, kHeight, params.get());
        benchmark::DoNotOptimize(lum.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_MaskLuminanceMap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MaskNormalize(benchmark::State &state)
{
    const auto params = record();
    std::vector<std::uint16_t> mask = luminance();
    for (auto _ : state) {
        MP_Mask_Normalize(mask.data(), kWidth, kHeight, params.get());
        benchmark::DoNotOptimize(mask.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_MaskNormalize)->Unit(benchmark::kMillisecond)->UseRealTime();

// The mask blur of the tone and detail masks: radius R in two passes of
// R / 2, with the caller's temporary.
void BM_MaskBlur(benchmark::State &state)
{
    const float radius = float(state.range(0));
    std::vector<std::uint16_t> mask = luminance(), temp(kPixels);
    for (auto _ : state) {
        MP_Mask_BlurNoAlloc(mask.data(), kWidth, kHeight, temp.data(), radius);
        benchmark::DoNotOptimize(mask.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_MaskBlur)->Arg(10)->Arg(100)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MaskDetail(benchmark::State &state)
{
    const auto params = record();
    std::vector<std::uint16_t> mask(kPixels, 1);
    for (auto _ : state) {
        MP_Mask_CalcDetailMask(1, MP_GetBandCount(), kWidth, kHeight, luminance().data(), mask.data(), 0.5f, 0.0f,
                               1.0f, params.get());
        benchmark::DoNotOptimize(mask.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_MaskDetail)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
// OpenCV's box blur on the same 16-bit mask, two passes of radius R / 2.
void BM_OpenCVBlur16(benchmark::State &state)
{
    const int half = int(state.range(0)) / 2;
    std::vector<std::uint16_t> mask = luminance();
    cv::Mat m(kHeight, kWidth, CV_16UC1, mask.data());
    const cv::Size k(2 * half + 1, 2 * half + 1);
    for (auto _ : state) {
        cv::blur(m, m, k, cv::Point(-1, -1), cv::BORDER_REPLICATE);
        cv::blur(m, m, k, cv::Point(-1, -1), cv::BORDER_REPLICATE);
        benchmark::DoNotOptimize(mask.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVBlur16)->Arg(10)->Arg(100)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// The local mean and mean of squares of the 3 x 3 neighbourhood and the
// variance from them: the part of the detail mask OpenCV has.
void BM_OpenCVBoxAndSqrBox(benchmark::State &state)
{
    const cv::Mat lum(kHeight, kWidth, CV_16UC1, const_cast<std::uint16_t *>(luminance().data()));
    cv::Mat mean, sq, var;
    auto run = [&] {
        cv::boxFilter(lum, mean, CV_32F, cv::Size(3, 3), cv::Point(-1, -1), true, cv::BORDER_REPLICATE);
        cv::sqrBoxFilter(lum, sq, CV_32F, cv::Size(3, 3), cv::Point(-1, -1), true, cv::BORDER_REPLICATE);
        var = sq - mean.mul(mean);
    };
    run(); // the float images are allocated and touched before timing starts
    for (auto _ : state) {
        run();
        benchmark::DoNotOptimize(var.data);
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVBoxAndSqrBox)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

BENCHMARK_MAIN();
