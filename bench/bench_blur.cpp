// The blur operators on a 24-megapixel RGB48 buffer beside a plain copy of
// it: the bokeh blur at its defaults (its gather is the heaviest kernel of
// the family), Focus, and the direction blur at its full sample count. With
// OpenCV installed, filter2D with the same disc on the same reduced copy in
// float stands beside the bokeh, and bilateralFilter in float beside Focus.
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/blur/MP_blur.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace mpbench;

[[maybe_unused]] auto *const copyFloor = registerPoolCopyFloor(kPixels);

constexpr int kAperture = 64; // the size of the store's aperture slots

MP_Params baseParams()
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.299f, p.lumg = 0.587f, p.lumb = 0.114f;
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.loopstep = 1;
    p.cpu_loopstep_mulitplier = 17.5f;
    p.kernel_exponent = 2.0f;
    return p;
}

bool inDisc(int x, int y, int n)
{
    const float dx = float(x) + 0.5f - 0.5f * float(n), dy = float(y) + 0.5f - 0.5f * float(n);
    return dx * dx + dy * dy <= 0.25f * float(n) * float(n);
}

void installDiscAperture()
{
    auto *px = static_cast<std::uint16_t *>(std::malloc(std::size_t(kAperture) * kAperture * 6));
    for (int y = 0; y < kAperture; ++y)
        for (int x = 0; x < kAperture; ++x) {
            std::uint16_t *p = px + (std::size_t(y) * kAperture + x) * 3;
            p[0] = p[1] = p[2] = inDisc(x, y, kAperture) ? 65535 : 0;
        }
    MP_UI_SetTextureData(68, kAperture, kAperture, px, 6);
}

// Defaults of "Bokeh": working scale 0.4, window tw x 5 x 0.5 x 0.4 = 64
// reduced pixels.
MP_Params bokehParams()
{
    MP_Params p = baseParams();
    p.p[0][0] = 0.0f, p.p[1][0] = 0.5f, p.p[2][0] = 0.5f, p.p[3][0] = 0.25f, p.p[4][0] = 0.5f, p.p[5][0] = 0.5f;
    p.p[6][1] = 100.0f;
    return p;
}

void BM_BokehBlur(benchmark::State &state)
{
    CoreThreads threads(int(state.range(0)));
    installDiscAperture();
    std::vector<std::uint16_t> src = makeRGB48(kPixels), dst(kPixels * 3);
    for (auto _ : state) {
        MP_Params q = bokehParams();
        q.p[1][0] = float(state.range(1)) / 1000.0f;
        MP_calcPixelBokehBlur(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q);
        benchmark::DoNotOptimize(dst.data());
    }
    int samples = 0;
    for (int y = 0; y < kAperture; ++y)
        for (int x = 0; x < kAperture; ++x)
            samples += inDisc(x, y, kAperture);
    state.counters["samples/reduced px"] = samples;
    setMegapixels(state, kPixels);
    MP_UI_FreeTextureData(68);
}
// "Unschärfe" 0 runs everything but the gather.
BENCHMARK(BM_BokehBlur)
    ->ArgNames({"threads", "blur_permille"})
    ->Args({8, 500})
    ->Args({8, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Default Focus: "Weichzeichnung" 0.75 (radius 375, step 23) about the centre.
void BM_Focus(benchmark::State &state)
{
    CoreThreads threads(int(state.range(0)));
    std::vector<std::uint16_t> src = makeRGB48(kPixels), dst(kPixels * 3);
    MP_Params p = baseParams();
    p.p[0][0] = float(state.range(1)) / 1000.0f;
    p.p[1][0] = 0.5f;
    p.p[2][0] = p.p[2][1] = 0.5f;
    p.p[3][1] = 100.0f;
    MP_setKernelSuperquadricTable(int(500.0f * p.p[0][0]), &p);
    for (auto _ : state) {
        MP_Params q = p;
        MP_calcPixelFocus(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q);
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_Focus)
    ->ArgNames({"threads", "blur_permille"})
    ->Args({8, 750})
    ->Args({8, 30})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// A horizontal line across the whole picture: 500 samples capped, spaced
// two apart (250 reads per pixel).
void BM_DirBlurFullLength(benchmark::State &state)
{
    CoreThreads threads(int(state.range(0)));
    std::vector<std::uint16_t> src = makeRGB48(kPixels), dst(kPixels * 3);
    MP_Params p = baseParams();
    p.p[0][0] = 0.8f;
    p.p[1][0] = 0.0f, p.p[1][1] = 0.5f, p.p[1][2] = 1.0f, p.p[1][3] = 0.5f;
    const float xs[6] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    for (int k = 0; k < 6; ++k)
        p.p[2][2 * k] = xs[k], p.p[2][2 * k + 1] = 1.0f;
    p.p[3][1] = 100.0f;
    for (auto _ : state) {
        MP_Params q = p;
        MP_calcPixelDirBlur(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q);
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_DirBlurFullLength)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
// The bokeh's gather as OpenCV does it: filter2D with the same 64-pixel disc
// over the same reduced copy in float (no highlight weighting, no aperture
// row bounds), megapixels of the full image.
void BM_OpenCVFilter2DDisc(benchmark::State &state)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(int(state.range(0)));
    std::vector<std::uint16_t> src = makeRGB48(kPixels);
    const int rw = int(0.4f * kWidth), rh = int(0.4f * kHeight);
    std::vector<std::uint16_t> reduced(std::size_t(rw) * rh * 3);
    MP_MT_zoomPreviewPicture(src.data(), reduced.data(), float(rw), float(rh), float(rw), float(kWidth),
                             float(kHeight), 0, 0, float(kWidth), float(kHeight));
    cv::Mat in16(rh, rw, CV_16UC3, reduced.data()), in, out;
    in16.convertTo(in, CV_32FC3);
    cv::Mat kernel(kAperture, kAperture, CV_32F);
    float sum = 0.0f;
    for (int y = 0; y < kAperture; ++y)
        for (int x = 0; x < kAperture; ++x)
            sum += kernel.at<float>(y, x) = inDisc(x, y, kAperture) ? 1.0f : 0.0f;
    kernel /= sum;
    for (auto _ : state) {
        cv::filter2D(in, out, CV_32F, kernel, cv::Point(-1, -1), 0.0, cv::BORDER_REPLICATE);
        benchmark::DoNotOptimize(out.data);
    }
    cv::setNumThreads(saved);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVFilter2DDisc)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// Focus's edge-preserving mean beside OpenCV's bilateral filter in float,
// with a diameter whose window holds about as many samples as Focus's
// thinned footprint at radius 375 (33 x 33 x pi / 4).
void BM_OpenCVBilateral(benchmark::State &state)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(int(state.range(0)));
    std::vector<std::uint16_t> src = makeRGB48(kPixels);
    cv::Mat in16(kHeight, kWidth, CV_16UC3, src.data()), in, out;
    in16.convertTo(in, CV_32FC3, 1.0 / 65535.0);
    for (auto _ : state) {
        cv::bilateralFilter(in, out, int(state.range(1)), 0.25, double(state.range(1)) / 2.0);
        benchmark::DoNotOptimize(out.data);
    }
    cv::setNumThreads(saved);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVBilateral)
    ->ArgNames({"threads", "diameter"})
    ->Args({8, 33})
    ->Args({8, 7})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
#endif

} // namespace

BENCHMARK_MAIN();
