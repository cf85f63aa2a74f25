// Smoothing operators on RGB48 pictures beside the pool copy of the same
// run: the edge-preserving smoothing at radius 0.5 and 1 of a quality-0.5
// run (k = 120 step 12 and k = 230 step 23, about 350 samples a pixel)
// beside OpenCV's bilateralFilter on the same picture in 32-bit float with
// d = 21 (about 350 samples a pixel); the Gauss blur at its default radius
// beside OpenCV's GaussianBlur on the same 16-bit input with the sigma of
// the four box passes; on 24 megapixels, the bloom at its defaults; the
// reflector and the soft relief at full size (a disc of radius 25); the
// chromatic aberration removal and the edge enhancer.
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/smoothing/MP_smoothing.h"
#include "core/execution/toolkit/MP_Params.h"
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using mpbench::kHeight;
using mpbench::kPixels;
using mpbench::kWidth;

[[maybe_unused]] auto *const copyFloor = mpbench::registerPoolCopyFloor(kPixels);

// The record of a quality-0.5 run as the execution layer fills it: kernel
// multiplier 0.5, loop-step divisor 11, the disc window for the radius.
MP_Params qualityHalf(float radius)
{
    MP_Params p = mpbench::baseParams();
    p.unit_kernel_multiplier = 0.5f;
    p.cpu_loopstep_mulitplier = 17.5f * 0.65f;
    p.kernel_exponent = 1.0f;
    p.p[0][0] = radius;
    MP_setKernelSuperquadricTable(int(500.0f * radius * p.unit_kernel_multiplier), &p);
    return p;
}

template <class Setup> void runOperator(benchmark::State &state, MP_KernelFunction fn, Setup setup)
{
    mpbench::runOperatorOn(state, mpbench::makeRGB48(kPixels, 777, 17, 8000), int(state.range(0)), fn, setup);
}

// The chromatic aberration removal at its defaults (radius 0.4: k = 12,
// every pixel of the disc) and the two-walk edge enhancer at radius 0.5.
void BM_ChromaticAberration(benchmark::State &state)
{
    runOperator(state, MP_calcPixelChromaticAberration, [](MP_Params &p) {
        p.kernel_exponent = 1.0f;
        p.p[0][0] = 0.4f, p.p[1][0] = 0.5f;
        MP_setKernelSuperquadricTable(12, &p);
        p.p[2][1] = 100.0f;
    });
}
BENCHMARK(BM_ChromaticAberration)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ArtworkEnhance(benchmark::State &state)
{
    runOperator(state, MP_calcPixelArtworkEnhance, [](MP_Params &p) {
        p = qualityHalf(0.5f);
        p.p[1][0] = 0.5f;
        p.p[2][1] = 100.0f;
    });
}
BENCHMARK(BM_ArtworkEnhance)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageBloom(benchmark::State &state)
{
    runOperator(state, MP_calcPixelImageBloom, [](MP_Params &p) {
        p = qualityHalf(0.5f);
        p.p[1][0] = 0.5f, p.p[2][0] = 0.387097f;
        for (int i = 0; i < 6; ++i)
            p.p[3][2 * i] = 0.2f * float(i), p.p[3][2 * i + 1] = 1.0f;
        p.p[4][1] = 100.0f;
    });
}
BENCHMARK(BM_ImageBloom)->Arg(8)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reflector at full size: a disc of radius 25 around every pixel.
void BM_AddReflector(benchmark::State &state)
{
    runOperator(state, MP_calcPixelAddReflector, [](MP_Params &p) {
        p.kernel_exponent = 1.0f;
        MP_setKernelSuperquadricTable(25, &p);
        p.p[0][0] = 0.25f, p.p[0][1] = 0.25f;
        p.p[1][2] = 0.9f, p.p[1][3] = 0.9f, p.p[1][4] = 0.6f;
        p.p[2][1] = 100.0f;
    });
}
BENCHMARK(BM_AddReflector)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The soft relief at its defaults: a disc of radius 25 over the blurred
// luminance.
void BM_SoftRelief(benchmark::State &state)
{
    runOperator(state, MP_calcPixelSoftRelief, [](MP_Params &p) {
        p.kernel_exponent = 1.0f;
        MP_setKernelSuperquadricTable(25, &p);
        p.p[0][0] = 0.5f, p.p[1][0] = 0.75f, p.p[2][0] = 0.35f, p.p[3][0] = 0.5f;
        p.p[4][0] = 0.4f, p.p[4][1] = 0.4f;
        p.p[5][2] = 0.47f, p.p[5][3] = 0.33f, p.p[5][4] = 0.16f;
        p.p[6][1] = 100.0f;
    });
}
BENCHMARK(BM_SoftRelief)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Side by side with OpenCV -----------------------------------------------------
// Every job warm, on 8 and on 1 thread, at least five times, beside the
// pool copy of the same run (mpbench::registerComparison). The
// edge-preserving smoothing runs on a 4-megapixel picture (noise and a
// natural photograph) so that the 1-thread rounds stay within minutes; its
// ratios per pixel are those of 24 megapixels.
constexpr int kW4 = 2448, kH4 = 1632;

#ifdef MP_BENCH_OPENCV
[[maybe_unused]] const bool peerThreads = mpbench::addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

std::vector<mpbench::CompareJob> smoothJobs(std::vector<std::uint16_t> picture, int w, int h)
{
    auto src = std::make_shared<std::vector<std::uint16_t>>(std::move(picture));
    std::vector<mpbench::CompareJob> jobs;
#ifdef MP_BENCH_OPENCV
    // The same picture in 32-bit float (OpenCV's bilateral filter takes
    // 8-bit or float input only), d = 21: a disc of about 350 samples.
    auto in = std::make_shared<cv::Mat>(), out = std::make_shared<cv::Mat>();
    cv::Mat(h, w, CV_16UC3, src->data()).convertTo(*in, CV_32FC3, 1.0 / 65535.0);
    jobs.push_back({"bilateralFilter float d = 21", true, [in, out] {
                        cv::bilateralFilter(*in, *out, 21, 0.1, 40.0);
                        benchmark::DoNotOptimize(out->data);
                    }});
#endif
    for (int r10 : {5, 10}) {
        MP_Params p = qualityHalf(float(r10) / 10.0f);
        p.p[1][0] = 0.25f;
        for (int i = 0; i < 6; ++i)
            p.p[2][2 * i] = 0.2f * float(i), p.p[2][2 * i + 1] = 1.0f;
        p.p[3][1] = 100.0f;
        jobs.push_back(mpbench::operatorJob(r10 == 5 ? "ImageSmooth radius 0.5" : "ImageSmooth radius 1",
                                            MP_calcPixelImageSmooth, p, src, w, h));
    }
    return jobs;
}

[[maybe_unused]] auto *const smoothNoise = mpbench::registerComparison(
    "edge-preserving smoothing, noise, 4 MP",
    [] { return smoothJobs(mpbench::makeRGB48(std::size_t(kW4) * kH4, 777, 17, 8000), kW4, kH4); },
    std::size_t(kW4) * kH4);
[[maybe_unused]] auto *const smoothPhoto = mpbench::registerComparison(
    "edge-preserving smoothing, photograph, 4 MP",
    [] {
        std::vector<std::uint16_t> v =
            mpbench::loadPhotoRGB48("/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg", kW4, kH4);
        if (v.empty())
            v = mpbench::makeRGB48(std::size_t(kW4) * kH4, 4242);
        return smoothJobs(std::move(v), kW4, kH4);
    },
    std::size_t(kW4) * kH4);

// The Gauss blur at its default radius beside GaussianBlur on the same
// 16-bit input: four box passes of radius r / 4 (r = 0.1^1.3 x 4000 x 0.48)
// have the variance of a Gaussian with sigma^2 = 4 ((2 r/4 + 1)^2 - 1) / 12.
[[maybe_unused]] auto *const gauss = mpbench::registerComparison("Gauss blur, noise", [] {
    auto src = std::make_shared<std::vector<std::uint16_t>>(mpbench::makeRGB48(kPixels, 777, 17, 8000));
    std::vector<mpbench::CompareJob> jobs;
#ifdef MP_BENCH_OPENCV
    auto dst = std::make_shared<std::vector<std::uint16_t>>(kPixels * 3);
    jobs.push_back({"GaussianBlur 16-bit", true, [src, dst] {
                        const cv::Mat in(kHeight, kWidth, CV_16UC3, src->data());
                        cv::Mat out(kHeight, kWidth, CV_16UC3, dst->data());
                        const int r = int(std::pow(0.1f, 1.3f) * 4000.0f * 0.48f) / 4;
                        const double sigma = std::sqrt(4.0 * ((2.0 * r + 1) * (2.0 * r + 1) - 1.0) / 12.0);
                        cv::GaussianBlur(in, out, cv::Size(0, 0), sigma);
                        benchmark::DoNotOptimize(out.data);
                    }});
#endif
    MP_Params p = mpbench::baseParams();
    p.p[0][0] = 0.1f;
    p.p[1][1] = 100.0f;
    jobs.push_back(mpbench::operatorJob("GaussSmooth", MP_calcPixelGaussSmooth, p, src));
    return jobs;
});

} // namespace

BENCHMARK_MAIN();
