// Tone mapping beside the pool copy of the same run and, when OpenCV is
// installed, the nearest jobs there in float: the local tone mapping (the
// two iterative operators at their defaults, fattal at a small radius)
// beside TonemapDrago and TonemapReinhard, side by side (see below); on 24
// megapixels, fattal at large radii, the two iterative operators and the
// luminance retinex on their own, and GaussianBlur at each of the
// retinex's scales.
#include "core/init/MP_init.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/tonemap/MP_tm_internal.h"
#include "core/operators/tonemap/MP_tonemap.h"
#include "core/operators/tonemap/MP_retinex_internal.h"
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#ifdef MP_BENCH_OPENCV_PHOTO
#include <opencv2/photo.hpp>
#endif
#endif

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace mpbench;

// A smooth picture with detail: a gradient with seeded noise on top.
const std::vector<std::uint16_t> &picture()
{
    static std::vector<std::uint16_t> img;
    if (img.empty()) {
        img = makeRGB48(kPixels, 7, 20);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                std::uint16_t *p = img.data() + 3 * (std::size_t(y) * kWidth + x);
                const int base = (x * 50000) / kWidth + (y * 10000) / kHeight;
                for (int c = 0; c < 3; ++c)
                    p[c] = std::uint16_t(std::min(65535, base + p[c]));
            }
    }
    return img;
}

void initCore()
{
    static bool done = false;
    if (!done) {
        MP_UI_Init("", int(std::thread::hardware_concurrency()));
        done = true;
    }
}

MP_Params record(float radius, int K)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.299f;
    p.lumg = 0.587f;
    p.lumb = 0.114f;
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.loopstep = 1;
    p.cpu_loopstep_mulitplier = 17.5f;
    p.kernel_exponent = 2.0f;
    p.p[0][0] = radius;
    p.p[1][0] = 0.5f;
    p.p[2][0] = 0.5f;
    for (int k = 0; k < 6; ++k) {
        p.p[5][2 * k] = 0.2f * k;
        p.p[5][2 * k + 1] = 1.0f;
    }
    p.p[6][1] = 100.0f;
    MP_setKernelSuperquadricTable(MP_clampKernelRadius(K), &p);
    return p;
}

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

void BM_TMfattal(benchmark::State &state)
{
    initCore();
    const float factor = float(state.range(0)) / 100.0f;
    MP_Params p = record(factor, int(500 * factor));
    std::vector<std::uint16_t> src = picture(), dst(src.size());
    for (auto _ : state) {
        MP_calcPixelTMfattal(kWidth, kHeight, src.data(), dst.data(), 6, 6, &p);
        benchmark::DoNotOptimize(dst.data());
    }
    const int side = 2 * MP_tmBlock.radius / MP_tmBlock.step + 1;
    state.counters["r"] = MP_tmBlock.radius;
    state.counters["step"] = MP_tmBlock.step;
    state.counters["samples"] = double(side) * side;
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_TMfattal)->ArgName("factor%")->Arg(50)->Arg(100)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TMiter(benchmark::State &state)
{
    initCore();
    MP_Params p = record(0.0f, 1);
    p.p[1][0] = 0.501f;
    p.p[2][0] = 0.25f;
    std::vector<std::uint16_t> src = picture(), dst(src.size());
    for (auto _ : state) {
        if (state.range(0) == 0)
            MP_calcPixelTMitercontrast(kWidth, kHeight, src.data(), dst.data(), 6, 6, &p);
        else
            MP_calcPixelTMiterbrillance(kWidth, kHeight, src.data(), dst.data(), 6, 6, &p);
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_TMiter)->ArgName("brillance")->Arg(0)->Arg(1)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LumRetinex(benchmark::State &state)
{
    initCore();
    MP_Params p = record(float(state.range(0)) / 100.0f, 1);
    p.p[1][0] = 0.35f;
    std::vector<std::uint16_t> src = picture(), dst(src.size());
    for (auto _ : state) {
        MP_calcPixelLumRetinex(kWidth, kHeight, src.data(), dst.data(), 6, 6, &p);
        benchmark::DoNotOptimize(dst.data());
    }
    state.counters["scales"] = MP_RX_lastScaleCount();
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_LumRetinex)->ArgName("radius%")->Arg(0)->Arg(50)->Arg(100)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Side by side with OpenCV -----------------------------------------------------
// Local tone mapping as a user runs it (the two iterative operators at their
// catalogue defaults) and the fattal method at a small radius, beside
// OpenCV's global tone mappers on the same picture in float: Drago (the
// peer the ratios are read against) and Reinhard. Every job warm, on 8 and
// on 1 thread, at least five times, beside the pool copy of the same run
// (mpbench::registerComparison), on a 4-megapixel picture (noise on a
// gradient, and a natural photograph) so that the 1-thread rounds stay
// within minutes.
constexpr int kW4 = 2448, kH4 = 1632;

#ifdef MP_BENCH_OPENCV
[[maybe_unused]] const bool peerThreads = addPeerThreadSetter([](int n) { cv::setNumThreads(n); });
#endif

std::vector<CompareJob> toneJobs(std::vector<std::uint16_t> picture)
{
    initCore();
    auto src = std::make_shared<std::vector<std::uint16_t>>(std::move(picture));
    std::vector<CompareJob> jobs;
#if defined(MP_BENCH_OPENCV) && defined(MP_BENCH_OPENCV_PHOTO)
    auto in = std::make_shared<cv::Mat>();
    cv::Mat(kH4, kW4, CV_16UC3, src->data()).convertTo(*in, CV_32FC3, 1.0 / 65535.0);
    for (int k = 0; k < 2; ++k) {
        cv::Ptr<cv::Tonemap> tm = k == 0 ? cv::Ptr<cv::Tonemap>(cv::createTonemapDrago())
                                         : cv::Ptr<cv::Tonemap>(cv::createTonemapReinhard());
        auto out = std::make_shared<cv::Mat>();
        jobs.push_back({k == 0 ? "TonemapDrago float" : "TonemapReinhard float", true, [tm, in, out] {
                            tm->process(*in, *out);
                            benchmark::DoNotOptimize(out->data);
                        }});
    }
#endif
    // The catalogue defaults: radius 0 (the 3 x 3 neighbourhood),
    // "Intensität" 0.501, "Lichtkompression" 0.25, the mask curve flat.
    MP_Params iter = record(0.0f, 1);
    iter.p[1][0] = 0.501f;
    iter.p[2][0] = 0.25f;
    jobs.push_back(operatorJob("Iter Tonemapping Kontrast", MP_calcPixelTMitercontrast, iter, src, kW4, kH4));
    jobs.push_back(operatorJob("Iter Tonemapping Brillanz", MP_calcPixelTMiterbrillance, iter, src, kW4, kH4));
    MP_Params fattal = record(0.05f, 25);
    jobs.push_back(operatorJob("TMfattal radius 0.05", MP_calcPixelTMfattal, fattal, src, kW4, kH4));
    return jobs;
}

[[maybe_unused]] auto *const toneNoise = registerComparison(
    "local tone mapping, gradient and noise, 4 MP",
    [] {
        std::vector<std::uint16_t> v(std::size_t(kW4) * kH4 * 3);
        const std::vector<std::uint16_t> &big = picture();
        for (int y = 0; y < kH4; ++y)
            std::memcpy(v.data() + std::size_t(y) * kW4 * 3, big.data() + std::size_t(y) * kWidth * 3,
                        std::size_t(kW4) * 6);
        return toneJobs(std::move(v));
    },
    std::size_t(kW4) * kH4);
[[maybe_unused]] auto *const tonePhoto = registerComparison(
    "local tone mapping, photograph, 4 MP",
    [] {
        std::vector<std::uint16_t> v =
            loadPhotoRGB48("/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg", kW4, kH4);
        if (v.empty())
            v = makeRGB48(std::size_t(kW4) * kH4, 4242);
        return toneJobs(std::move(v));
    },
    std::size_t(kW4) * kH4);

#ifdef MP_BENCH_OPENCV
cv::Mat floatPicture()
{
    const std::vector<std::uint16_t> &img = picture();
    cv::Mat m16(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(img.data())), f;
    m16.convertTo(f, CV_32FC3, 1.0 / 65535.0);
    return f;
}

// The luminance plane blurred at the retinex's scales for radius 0.5 (three
// scales) and 1 (five) on a 6000 x 4000 picture (size 250). Beside the
// retinex, which has no peer of its own.
void BM_OpenCVGaussianBlurFloat(benchmark::State &state)
{
    cv::setNumThreads(MP_UI_GetIdealThreadCount());
    cv::Mat grey;
    cv::cvtColor(floatPicture(), grey, cv::COLOR_RGB2GRAY);
    const float sigma = float(state.range(0)) / 100.0f;
    cv::Mat dst;
    cv::GaussianBlur(grey, dst, cv::Size(0, 0), sigma); // warm
    for (auto _ : state) {
        cv::GaussianBlur(grey, dst, cv::Size(0, 0), sigma);
        benchmark::DoNotOptimize(dst.data);
    }
    state.counters["sigma"] = sigma;
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVGaussianBlurFloat)
    ->ArgName("sigma%")
    ->Arg(200)
    ->Arg(1006)
    ->Arg(3325)
    ->Arg(7225)
    ->Arg(12700)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
#endif

} // namespace
BENCHMARK_MAIN();
