// Artistic looks on a 24-megapixel RGB48 buffer on 8 threads, beside a copy
// of the same buffer on the same pool (the floor): the local
// black-and-white threshold at its defaults (radius 250 px, sampling step
// 15) beside OpenCV's medianBlur of the 8-bit luminance with the same
// 501-pixel window, Solarize, Posterize and Halftone at their defaults, and
// the core's start-up with and without the Mandelbrot picture it draws.
#include "core/runtime/MP_settings.h"
#include "core/init/MP_init.h"
#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/effects/MP_effects.h"
#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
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

void flatSpline(MP_Params &p, int row)
{
    for (int k = 0; k < 6; ++k)
        p.p[row][2 * k] = 0.2f * float(k), p.p[row][2 * k + 1] = 1.0f;
}

void runLook(benchmark::State &state, MP_KernelFunction fn, const MP_Params &p)
{
    CoreThreads threads(int(state.range(0)));
    std::vector<std::uint16_t> src = makeRGB48(kPixels), dst(kPixels * 3);
    for (auto _ : state) {
        MP_Params q = p;
        if (fn(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q) != 0)
            state.SkipWithError("the look failed");
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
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

} // namespace

BENCHMARK_MAIN();
