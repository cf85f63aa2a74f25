// The photo styles and the time looks on a 24-megapixel RGB48 buffer on 8
// threads. Each style reports beside its time the time its steps took when
// it ran them (measured round every step call), so that the frame's own
// share (temporary image, working copy, final copy or blend) shows as
// "frame_ms"; the plain copy of the buffer is the floor. Daytime runs
// beside a memcpy and, where OpenCV is installed, cv::transform with a
// 3 x 3 tint on 16UC3.
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/styles/MP_styles.h"
#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#endif

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace mpbench;

[[maybe_unused]] auto *const floorCopy = registerCopyFloor(kPixels);

double g_stepSeconds = 0.0;

// Runs every step through the step table and adds up the time it takes.
int timedStep(const char *kernel, int width, int height, unsigned short *source, unsigned short *destination,
              int bppIn, int bppOut, MP_Params *work)
{
    MP_KernelFunction fn = MP_styleStepFunction(kernel);
    if (!fn)
        return -1;
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = fn(width, height, source, destination, bppIn, bppOut, work);
    g_stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return rc;
}

struct StyleCase {
    const char *name;
    MP_KernelFunction fn;
    int kernelSize; // the caller's table
    int layerRow;
};

const std::vector<StyleCase> &cases()
{
    static const std::vector<StyleCase> c = {
        {"StyleIndianSummer", MP_calcPixelStyleIndianSummer, 500, 5},
        {"StyleLowKey", MP_calcPixelStyleLowKey, 500, 4},
        {"StyleHighKey", MP_calcPixelStyleHighKey, 500, 5},
        {"StyleCross", MP_calcPixelStyleCross, 500, 6},
        {"StyleInfrared", MP_calcPixelStyleInfrared, 500, 3},
        {"StyleLithPrint", MP_calcPixelStyleLithPrint, 500, 4},
        {"StyleLomo", MP_calcPixelStyleLomo, 100, 4},
        {"StyleHolga", MP_calcPixelStyleHolga, 80, 4},
        {"StyleOrton", MP_calcPixelStyleOrton, 100, 3},
        {"StyleDragan", MP_calcPixelStyleDragan, 500, 4},
        {"StyleButtercream", MP_calcPixelStyleButtercream, 50, 4},
        {"Daytime", MP_calcPixelDaytime, 0, 2},
        {"Yeartime", MP_calcPixelYeartime, 0, 1},
    };
    return c;
}

// The operator table's defaults would need the catalogue; the benchmark
// sets the slider positions the table gives by hand where they matter and
// leaves the rest in the middle.
MP_Params styleParams(const StyleCase &c)
{
    MP_Params p = baseParams();
    for (int r = 0; r < c.layerRow; ++r)
        p.p[r][0] = 0.5f;
    p.p[c.layerRow][0] = 0.0f;
    p.p[c.layerRow][1] = 100.0f;
    if (std::string(c.name) == "StyleIndianSummer")
        p.p[3][0] = 0.2f, p.p[4][0] = 0.2f; // grain and glow run
    if (std::string(c.name) == "Daytime")
        for (int k = 0; k < 6; ++k)
            p.p[1][2 * k] = 0.2f * float(k), p.p[1][2 * k + 1] = k == 0 || k == 5 ? 0.0f : 1.0f;
    if (c.kernelSize > 0)
        MP_setKernelSuperquadricTable(int(float(c.kernelSize) * p.previewscalingfactor), &p);
    return p;
}

void runStyle(benchmark::State &state, const StyleCase &c)
{
    CoreThreads threads(8);
    std::vector<std::uint16_t> src = makeRGB48(kPixels), dst(kPixels * 3);
    const MP_Params p = styleParams(c);
    MP_styleSetStepRecorderForTest(timedStep);
    double steps = 0.0, total = 0.0;
    for (auto _ : state) {
        MP_Params q = p;
        g_stepSeconds = 0.0;
        const auto t0 = std::chrono::steady_clock::now();
        if (c.fn(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q) != 0)
            state.SkipWithError("the operator failed");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        steps += g_stepSeconds;
        benchmark::DoNotOptimize(dst.data());
    }
    MP_styleSetStepRecorderForTest(nullptr);
    const double n = double(state.iterations());
    state.counters["steps_ms"] = 1000.0 * steps / n;
    state.counters["frame_ms"] = 1000.0 * (total - steps) / n;
    setMegapixels(state, kPixels);
}

[[maybe_unused]] const bool registered = [] {
    for (const StyleCase &c : cases())
        benchmark::RegisterBenchmark((std::string("BM_") + c.name).c_str(),
                                     [c](benchmark::State &state) { runStyle(state, c); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return true;
}();

#ifdef MP_BENCH_OPENCV
// A 3 x 3 tint on 16-bit RGB, the nearest well-known job to Daytime's
// per-pixel white balance.
void BM_OpenCVTransformTint(benchmark::State &state)
{
    cv::setNumThreads(8);
    std::vector<std::uint16_t> src = makeRGB48(kPixels), dst(kPixels * 3);
    const cv::Mat in(kHeight, kWidth, CV_16UC3, src.data());
    cv::Mat out(kHeight, kWidth, CV_16UC3, dst.data());
    const cv::Matx33f tint(0.9f, 0.05f, 0.0f, 0.03f, 0.95f, 0.02f, 0.0f, 0.05f, 1.05f);
    for (auto _ : state) {
        cv::transform(in, out, tint);
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVTransformTint)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

BENCHMARK_MAIN();
