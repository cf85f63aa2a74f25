// Tone mapping on a 24-megapixel RGB48 image beside a copy of the same
// buffer and, when OpenCV is installed, the nearest jobs there in float:
// fattal beside bilateralFilter with about as many samples per pixel, the
// two iterative operators beside TonemapReinhard and TonemapMantiuk, and the
// luminance retinex beside GaussianBlur at each of its scales.
#include "core/init/MP_init.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/tonemap/MP_tm_internal.h"
#include "core/operators/tonemap/MP_tonemap.h"
#include "core/operators/tonemap/MP_retinex_internal.h"
#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#ifdef MP_BENCH_OPENCV_PHOTO
#include <opencv2/photo.hpp>
#endif
#endif

#include <cstdint>
#include <cstring>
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
BENCHMARK(BM_TMfattal)->ArgName("factor%")->Arg(50)->Arg(100)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(BM_TMiter)->ArgName("brillance")->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(BM_LumRetinex)->ArgName("radius%")->Arg(0)->Arg(50)->Arg(100)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
cv::Mat floatPicture()
{
    const std::vector<std::uint16_t> &img = picture();
    cv::Mat m16(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(img.data())), f;
    m16.convertTo(f, CV_32FC3, 1.0 / 65535.0);
    return f;
}

// d = 33: about the 33 x 33 lattice fattal samples at both factors.
void BM_OpenCVBilateralFloat(benchmark::State &state)
{
    cv::setNumThreads(MP_UI_GetIdealThreadCount());
    const cv::Mat src = floatPicture();
    cv::Mat dst;
    for (auto _ : state) {
        cv::bilateralFilter(src, dst, int(state.range(0)), 0.1, 50.0);
        benchmark::DoNotOptimize(dst.data);
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVBilateralFloat)->ArgName("d")->Arg(33)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The luminance plane blurred at the retinex's scales for radius 0.5 (three
// scales) and 1 (five) on a 6000 x 4000 picture (size 250).
void BM_OpenCVGaussianBlurFloat(benchmark::State &state)
{
    cv::setNumThreads(MP_UI_GetIdealThreadCount());
    cv::Mat grey;
    cv::cvtColor(floatPicture(), grey, cv::COLOR_RGB2GRAY);
    const float sigma = float(state.range(0)) / 100.0f;
    cv::Mat dst;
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
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#ifdef MP_BENCH_OPENCV_PHOTO
void BM_OpenCVTonemap(benchmark::State &state)
{
    cv::setNumThreads(MP_UI_GetIdealThreadCount());
    const cv::Mat src = floatPicture();
    cv::Ptr<cv::Tonemap> tm;
    if (state.range(0) == 0)
        tm = cv::createTonemapReinhard();
    else
        tm = cv::createTonemapMantiuk();
    cv::Mat dst;
    for (auto _ : state) {
        tm->process(src, dst);
        benchmark::DoNotOptimize(dst.data);
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVTonemap)->ArgName("mantiuk")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
#endif

} // namespace
BENCHMARK_MAIN();
