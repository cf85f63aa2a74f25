// Artistic looks on a 24-megapixel RGB48 buffer on 8 threads, beside a copy
// of the same buffer on the same pool (the floor): the local
// black-and-white threshold at its defaults (radius 250 px, sampling step
// 15) beside OpenCV's medianBlur of the 8-bit luminance with the same
// 501-pixel window, Solarize, Posterize and Halftone at their defaults, and
// the core's start-up with and without the Mandelbrot picture it draws.
// The looks along the picture's gradients (Kirlian glow, soft and fluid
// Kirlian, smoke, fire) at their operator-table defaults on a picture of
// soft blocks, full size and at preview scale 0.25 (a quarter of each side),
// each with the resident peak it adds; soft Kirlian beside OpenCV's
// edgePreservingFilter on the 8-bit picture, Kirlian's gradient pass and
// smoothing beside Sobel and five box blurs, and the glow streaks alone at
// 8 threads and at 1.
#include "core/runtime/MP_settings.h"
#include "core/init/MP_init.h"
#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_kirlian_internal.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "bench/BenchCommon.h"
#include "bench/BenchLooks.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#ifdef MP_BENCH_OPENCV_PHOTO
#include <opencv2/photo.hpp>
#endif
#endif

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace mpbench;

[[maybe_unused]] auto *const copyFloor = registerPoolCopyFloor(kPixels);

MP_Params lookParams(int layerRow)
{
    MP_Params p = baseParams();
    p.cpu_loopstep_mulitplier = 17.5f; // as the execution layer sets it for a CPU run
    p.p[layerRow][1] = 100.0f;
    return p;
}

void runLook(benchmark::State &state, MP_KernelFunction fn, const MP_Params &p)
{
    runLookOn(state, fn, p, makeRGB48(kPixels));
}

void BM_BlackWhite(benchmark::State &state)
{
    MP_Params p = lookParams(3);
    p.p[0][0] = 0.5f, p.p[1][0] = 0.5f;
    flatSpline(p, 2);
    p.kernel_exponent = 2.0f;
    MP_setKernelSuperquadricTable(250, &p);
    runLook(state, MP_calcPixelBlackWhite, p);
}
BENCHMARK(BM_BlackWhite)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
void BM_OpenCVMedianBlurLuma501(benchmark::State &state)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(int(state.range(0)));
    std::vector<std::uint16_t> src = makeRGB48(kPixels);
    cv::Mat luma(kHeight, kWidth, CV_8UC1), out(kHeight, kWidth, CV_8UC1);
    for (std::size_t i = 0; i < kPixels; ++i)
        luma.data[i] = std::uint8_t((4899 * src[3 * i] + 9617 * src[3 * i + 1] + 1868 * src[3 * i + 2]) >> 22);
    for (auto _ : state) {
        cv::medianBlur(luma, out, 501);
        benchmark::DoNotOptimize(out.data);
    }
    cv::setNumThreads(saved);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVMedianBlurLuma501)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

void BM_Solarize(benchmark::State &state)
{
    MP_Params p = lookParams(1);
    p.p[0][0] = 0.2f;
    runLook(state, MP_calcPixelColorSolarize, p);
}
BENCHMARK(BM_Solarize)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Posterize(benchmark::State &state)
{
    MP_Params p = lookParams(1);
    p.p[0][0] = 0.48f;
    runLook(state, MP_calcPixelPosterize, p);
}
BENCHMARK(BM_Posterize)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Halftone(benchmark::State &state)
{
    MP_Params p = lookParams(3);
    p.p[0][0] = 0.49f, p.p[1][0] = 0.5f, p.p[2][0] = 0.5f;
    runLook(state, MP_calcPixelHalftone, p);
}
BENCHMARK(BM_Halftone)->ArgName("threads")->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole start-up (MP_UI_Init) with every family, and with the
// Mandelbrot operator left out (its picture then stays black).
void BM_CoreInit(benchmark::State &state)
{
    const bool withMandelbrot = state.range(0) != 0;
    const MP_RegisterKernelFn withoutMandelbrot = [](const char *name, MP_KernelFunction fn) {
        return std::string(name) == "MP_calcPixelMandelbrot" ? true : MP_RegisterKernel(name, fn);
    };
    MP_UI_SetFamilyRegistration(withMandelbrot ? nullptr : withoutMandelbrot);
    for (auto _ : state) {
        MP_UI_Init(nullptr, 8);
        state.PauseTiming();
        MP_UI_Release();
        state.ResumeTiming();
    }
    MP_UI_SetFamilyRegistration(nullptr);
}
BENCHMARK(BM_CoreInit)->ArgName("mandelbrot")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The start-up picture alone: 250 x 250, 256 iterations, on 8 threads.
void BM_StartupMandelbrot(benchmark::State &state)
{
    CoreThreads threads(8);
    std::vector<std::uint16_t> pic(250 * 250 * 3);
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.p[0][0] = 0.0241f, p.p[2][0] = 0.25f, p.p[3][0] = 0.5f, p.p[3][1] = 0.5f;
    p.p[4][2] = 0.5f, p.p[4][3] = 0.7f, p.p[4][4] = 0.7f, p.p[5][1] = 100.0f;
    for (auto _ : state) {
        MP_Params q = p;
        MP_calcPixelMandelbrot(250, 250, pic.data(), pic.data(), 6, 6, &q);
        benchmark::DoNotOptimize(pic.data());
    }
    setMegapixels(state, 250 * 250);
}
BENCHMARK(BM_StartupMandelbrot)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The looks along the picture's gradients --------------------------------------

// Soft blocks of 150 x 100 pixels in six tones with a little noise: edges
// for the streaks, flat areas between them, as in a photograph.
std::vector<std::uint16_t> softBlocks(int w, int h)
{
    std::vector<std::uint16_t> v(std::size_t(w) * std::size_t(h) * 3);
    std::uint32_t s = 4711;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                s = s * 1664525u + 1013904223u;
                const int tone = ((x / 150) * 7 + (y / 100) * 3 + c) % 6;
                v[3 * (std::size_t(y) * w + x) + c] = std::uint16_t(6000 + 10000 * tone + (s >> 23));
            }
    return v;
}

// The record the dock hands over for `kernel` at its table defaults.
MP_Params tableDefaults(const char *kernel, float psf)
{
    MP_Params p = baseParams();
    p.cpu_loopstep_mulitplier = 17.5f; // as the execution layer sets it for a CPU run
    p.previewscalingfactor = psf;
    p.kernel_exponent = 2.0f;
    MP_setKernelSuperquadricTable(std::max(1, int(25.0f * psf)), &p);
    int row = 0;
    const auto controls = MP_OperatorTableControls(MP_OperatorTableFind(kernel));
    for (const MP_OperatorRow &c : controls)
        if (c.kind == MP_OperatorRow::Slider)
            p.p[row++][0] = c.values[0];
    for (const MP_OperatorRow &c : controls)
        if (c.kind == MP_OperatorRow::Color)
            p.p[row][2] = c.values[0], p.p[row][3] = c.values[1], p.p[row][4] = c.values[2], ++row;
    p.p[row][1] = 100.0f; // the layer: Normal at 100 %
    return p;
}

long statusKb(const char *key)
{
    std::ifstream f("/proc/self/status");
    std::string k;
    long v = 0;
    while (f >> k)
        if (k == std::string(key) + ":" && f >> v)
            return v;
    return 0;
}

// Standard output to /dev/null while a look prints its timing lines, unless
// MP_BENCH_STAGES is set (then the lines show where a look spends its time).
struct QuietStdout {
    int saved = -1;
    QuietStdout()
    {
        if (std::getenv("MP_BENCH_STAGES"))
            return;
        std::fflush(stdout);
        saved = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~QuietStdout()
    {
        if (saved < 0)
            return;
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
    }
};

// One look on the soft blocks at its defaults, 8 threads; range(0) is 100
// x the preview scale (the picture's sides scale with it).
void runGradientLook(benchmark::State &state, const char *kernel, MP_KernelFunction fn)
{
    CoreThreads threads(8);
    const float psf = float(state.range(0)) / 100.0f;
    const int w = int(float(kWidth) * psf), h = int(float(kHeight) * psf);
    const std::vector<std::uint16_t> src = softBlocks(w, h);
    std::vector<std::uint16_t> dst(src.size());
    const MP_Params p = tableDefaults(kernel, psf);
    long peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        { std::ofstream("/proc/self/clear_refs") << "5"; }
        const long before = statusKb("VmRSS");
        std::vector<std::uint16_t> s = src;
        MP_Params q = p;
        state.ResumeTiming();
        int rc;
        {
            QuietStdout quiet;
            rc = fn(w, h, s.data(), dst.data(), 6, 6, &q);
        }
        if (rc != 0)
            state.SkipWithError("the look failed");
        benchmark::DoNotOptimize(dst.data());
        state.PauseTiming();
        peakKb = std::max(peakKb, statusKb("VmHWM") - before);
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = double(peakKb) / 1024.0;
    setMegapixels(state, std::size_t(w) * std::size_t(h));
}

#define MP_GRADIENT_LOOK(Name)                                                                                      \
    void BM_##Name(benchmark::State &state) { runGradientLook(state, "MP_calcPixel" #Name, MP_calcPixel##Name); }  \
    BENCHMARK(BM_##Name)->ArgName("psf%")->Arg(100)->Arg(25)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()
MP_GRADIENT_LOOK(Kirlian);
MP_GRADIENT_LOOK(SoftKirlian);
MP_GRADIENT_LOOK(FluidKirlian);
MP_GRADIENT_LOOK(Smoke);
MP_GRADIENT_LOOK(Fire);

// Kirlian's gradient picture at full size: the luminance plane, the window
// pass of radius 25 and the smoothing of its two gradient channels (size
// 5 x 5 at the default "Glättung" 0.2), on 8 threads.
struct GradientState {
    std::vector<std::uint16_t> src, grad;
    std::vector<float> lum;
    MP_Params p;
};
GradientState &gradientState()
{
    static GradientState g;
    if (g.src.empty()) {
        g.src = softBlocks(kWidth, kHeight);
        g.grad.resize(g.src.size());
        g.lum.resize(kPixels);
        g.p = tableDefaults("MP_calcPixelKirlian", 1.0f);
    }
    return g;
}

int gradientPicture(GradientState &g)
{
    MP_frameBegin(kWidth, kHeight, g.src.data(), 9, -1);
    KirlianValues v;
    v.lumPlane = g.lum.data();
    v.gradPicture = g.grad.data();
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(&g.p);
    MP_kirlianWeights(25);
    int rc = MP_kirlianLumPass(tp, g.src.data());
    if (rc == 0)
        rc = MP_kirlianGradientPass(tp, g.src.data(), 25);
    if (rc == 0)
        rc = MP_kirlianSmoothGradient(g.grad.data(), kWidth, kHeight, 5);
    return rc;
}

void BM_KirlianGradientAndSmoothing(benchmark::State &state)
{
    CoreThreads threads(8);
    GradientState &g = gradientState();
    for (auto _ : state) {
        if (gradientPicture(g) != 0)
            state.SkipWithError("the gradient pass failed");
        benchmark::DoNotOptimize(g.grad.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_KirlianGradientAndSmoothing)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The glow streaks alone at the defaults, from the gradient picture of the
// soft blocks (the base picture is the source itself), on range(0) threads.
// The streaks start from the top quarter of the rows (6 megapixels) and
// run through the whole picture, so that one thread finishes in minutes.
constexpr int kStreakRows = kHeight / 4;
void BM_KirlianStreaks(benchmark::State &state)
{
    GradientState &g = gradientState();
    {
        CoreThreads eight(8);
        if (gradientPicture(g) != 0) {
            state.SkipWithError("the gradient pass failed");
            return;
        }
    }
    CoreThreads threads(int(state.range(0)));
    std::vector<std::int64_t> glow(kPixels * 3);
    std::vector<std::int16_t> field(kPixels * 2);
    MP_UI_SetRandomSeed(305419896);
    for (auto &q : field)
        q = std::int16_t(2 * MP_rand() - 32767);
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(glow.begin(), glow.end(), 0);
        MP_frameBegin(kWidth, kHeight, g.src.data(), 9, -1);
        KirlianValues v;
        v.gradPicture = g.grad.data();
        v.basePicture = g.src.data();
        v.glowBuffer = glow.data();
        v.randomField = field.data();
        v.glowStart = 0.5f * 2.0f * 0.006f + 0.001f;                   // "Leuchten" 0.5
        v.glowDecay = 0.01f * std::sqrt(0.5f) + 0.989f;                // "Länge" 0.5
        v.streakDirection = 5.0f * 0.5f;                               // "Basis" -50 %
        v.hueColour[0] = v.hueColour[1] = v.hueColour[2] = 0.57735f;   // white
        v.maxLen = MP_kirlianMaxLen(v.glowStart, v.glowDecay, 5000);
        MP_frameSetValues(v);
        const TaskFuncParams tp = MP_frameTask(&g.p);
        state.ResumeTiming();
        MP_kirlianRunRounds(MP_Task_calcPixelKirlianStreaks, tp, kStreakRows, 2 * MP_imax(1, MP_idealThreadCount));
        benchmark::DoNotOptimize(glow.data());
    }
    setMegapixels(state, std::size_t(kWidth) * kStreakRows);
}
BENCHMARK(BM_KirlianStreaks)->ArgName("threads")->Arg(8)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
// Sobel in x and y of the 8-bit luminance and five box blurs of radius 5
// on both gradients: the work of Kirlian's gradient picture in its plainest
// form.
void BM_OpenCVSobelAndFiveBlurs(benchmark::State &state)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(8);
    const std::vector<std::uint16_t> src = softBlocks(kWidth, kHeight);
    cv::Mat luma(kHeight, kWidth, CV_8UC1), gx, gy;
    for (std::size_t i = 0; i < kPixels; ++i)
        luma.data[i] = std::uint8_t((4899 * src[3 * i] + 9617 * src[3 * i + 1] + 1868 * src[3 * i + 2]) >> 22);
    for (auto _ : state) {
        cv::Sobel(luma, gx, CV_16S, 1, 0);
        cv::Sobel(luma, gy, CV_16S, 0, 1);
        for (int k = 0; k < 5; ++k) {
            cv::blur(gx, gx, cv::Size(11, 11));
            cv::blur(gy, gy, cv::Size(11, 11));
        }
        benchmark::DoNotOptimize(gx.data);
    }
    cv::setNumThreads(saved);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVSobelAndFiveBlurs)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV_PHOTO
// OpenCV's edge-preserving filter on the 8-bit picture, beside soft Kirlian.
void BM_OpenCVEdgePreservingFilter(benchmark::State &state)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(8);
    const std::vector<std::uint16_t> src = softBlocks(kWidth, kHeight);
    cv::Mat img(kHeight, kWidth, CV_8UC3), out;
    for (std::size_t i = 0; i < kPixels * 3; ++i)
        img.data[i] = std::uint8_t(src[i] >> 8);
    for (auto _ : state) {
        cv::edgePreservingFilter(img, out, cv::RECURS_FILTER);
        benchmark::DoNotOptimize(out.data);
    }
    cv::setNumThreads(saved);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVEdgePreservingFilter)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
#endif

} // namespace

BENCHMARK_MAIN();
