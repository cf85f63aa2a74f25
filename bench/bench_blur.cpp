// The blur operators on a 24-megapixel RGB48 buffer beside the pool copy of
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
#include "bench/BenchPhoto.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// The disc in the first aperture slot of "Bokeh" (68) and of "Licht-Bokeh"
// (660).
void installDiscAperture()
{
    for (int slot : {68, 660}) {
        auto *px = static_cast<std::uint16_t *>(std::malloc(std::size_t(kAperture) * kAperture * 6));
        for (int y = 0; y < kAperture; ++y)
            for (int x = 0; x < kAperture; ++x) {
                std::uint16_t *p = px + (std::size_t(y) * kAperture + x) * 3;
                p[0] = p[1] = p[2] = inDisc(x, y, kAperture) ? 65535 : 0;
            }
        MP_UI_FreeTextureData(slot);
        MP_UI_SetTextureData(slot, kAperture, kAperture, px, 6);
    }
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
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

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

// ---- Bokeh side by side with OpenCV --------------------------------------------------
// The bokeh at its defaults beside filter2D with the same 64-pixel disc over
// the same reduced copy in float (no highlight weighting, no aperture row
// bounds, no reduction and no blend back), every job warm, on 8 and on 1
// thread, at least five times, beside the pool copy of the same run
// (mpbench::registerComparison): on 24 and on 4 megapixels, noise and a
// natural photograph.
#ifdef MP_BENCH_OPENCV
[[maybe_unused]] const bool peerThreads = addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

std::vector<CompareJob> bokehJobs(std::vector<std::uint16_t> picture, int w, int h)
{
    installDiscAperture();
    auto src = std::make_shared<std::vector<std::uint16_t>>(std::move(picture));
    std::vector<CompareJob> jobs;
#ifdef MP_BENCH_OPENCV
    const int rw = int(0.4f * float(w)), rh = int(0.4f * float(h));
    std::vector<std::uint16_t> reduced(std::size_t(rw) * rh * 3);
    MP_MT_zoomPreviewPicture(src->data(), reduced.data(), float(rw), float(rh), float(rw), float(w), float(h), 0, 0,
                             float(w), float(h));
    auto in = std::make_shared<cv::Mat>(), out = std::make_shared<cv::Mat>();
    cv::Mat(rh, rw, CV_16UC3, reduced.data()).convertTo(*in, CV_32FC3);
    auto kernel = std::make_shared<cv::Mat>(kAperture, kAperture, CV_32F);
    float sum = 0.0f;
    for (int y = 0; y < kAperture; ++y)
        for (int x = 0; x < kAperture; ++x)
            sum += kernel->at<float>(y, x) = inDisc(x, y, kAperture) ? 1.0f : 0.0f;
    *kernel /= sum;
    jobs.push_back({"filter2D disc 64 on the reduced copy, float", true, [in, out, kernel] {
                        cv::filter2D(*in, *out, CV_32F, *kernel, cv::Point(-1, -1), 0.0, cv::BORDER_REPLICATE);
                        benchmark::DoNotOptimize(out->data);
                    }});
#endif
    jobs.push_back(operatorJob("BokehBlur", MP_calcPixelBokehBlur, bokehParams(), src, w, h));
    MP_Params light = bokehParams();
    jobs.push_back(operatorJob("BokehLight", MP_calcPixelBokehLight, light, src, w, h));
    MP_Params noGather = bokehParams();
    noGather.p[1][0] = 0.0f;
    jobs.push_back(operatorJob("BokehBlur without the gather", MP_calcPixelBokehBlur, noGather, src, w, h));
    return jobs;
}

constexpr int kW4 = 2448, kH4 = 1632;
const char *const kPhoto = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg";

[[maybe_unused]] auto *const bokeh24 =
    registerComparison("bokeh, noise, 24 MP", [] { return bokehJobs(makeRGB48(kPixels), kWidth, kHeight); });
[[maybe_unused]] auto *const bokeh24photo =
    registerComparison("bokeh, photograph, 24 MP", [] { return bokehJobs(photo24RGB48(), kWidth, kHeight); });
[[maybe_unused]] auto *const bokeh4photo = registerComparison(
    "bokeh, photograph, 4 MP",
    [] {
        std::vector<std::uint16_t> v = loadPhotoRGB48(kPhoto, kW4, kH4);
        if (v.empty())
            v = makeRGB48(std::size_t(kW4) * kH4, 4242);
        return bokehJobs(std::move(v), kW4, kH4);
    },
    std::size_t(kW4) * kH4);

#ifdef MP_BENCH_OPENCV
// Focus's edge-preserving mean at its default beside OpenCV's bilateral
// filter in float, with a diameter whose window holds about as many samples
// as Focus's thinned footprint at radius 375 (33 x 33 x pi / 4), on 4
// megapixels so that the 1-thread rounds stay within minutes.
[[maybe_unused]] auto *const focus4 = registerComparison(
    "Focus, noise, 4 MP",
    [] {
        auto src = std::make_shared<std::vector<std::uint16_t>>(makeRGB48(std::size_t(kW4) * kH4));
        std::vector<CompareJob> jobs;
        auto in = std::make_shared<cv::Mat>(), out = std::make_shared<cv::Mat>();
        cv::Mat(kH4, kW4, CV_16UC3, src->data()).convertTo(*in, CV_32FC3, 1.0 / 65535.0);
        jobs.push_back({"bilateralFilter float d = 33", true, [in, out] {
                            cv::bilateralFilter(*in, *out, 33, 0.25, 16.5);
                            benchmark::DoNotOptimize(out->data);
                        }});
        MP_Params p = baseParams();
        p.p[0][0] = 0.75f;
        p.p[1][0] = 0.5f;
        p.p[2][0] = p.p[2][1] = 0.5f;
        p.p[3][1] = 100.0f;
        MP_setKernelSuperquadricTable(int(500.0f * p.p[0][0]), &p);
        jobs.push_back(operatorJob("Focus default", MP_calcPixelFocus, p, src, kW4, kH4));
        return jobs;
    },
    std::size_t(kW4) * kH4);
#endif

} // namespace

BENCHMARK_MAIN();
