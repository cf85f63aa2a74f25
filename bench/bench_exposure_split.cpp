// The split tasks of the neighbourhood operators of the exposure family
// (local contrast, local contour, veiling glare, light tuner) beside their
// plain reduced tasks, which apply the edge tests at every column, on a
// 24-megapixel RGB48 buffer with a radius of 5 on 1 and 4 threads, and a plain
// copy of the same buffer as the floor. Both forms give the same pixels.
// cpu_ms is the processor time of all threads per run.
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/exposure/MP_exposure_LightTuner.h"
#include "core/operators/exposure/MP_exposure_contour.h"
#include "core/operators/filters/MP_filters.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "bench/BenchCommon.h"

#include <sys/resource.h>

#include <cstdint>
#include <vector>

namespace {

// Processor seconds of every thread of the process so far: on a loaded
// machine the wall time says more about the neighbours than the code.
double processCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec) + double(u.ru_stime.tv_sec) +
           1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

using mpbench::kHeight;
using mpbench::kPixels;
using mpbench::kWidth;

[[maybe_unused]] auto *const copyFloor = mpbench::registerCopyFloor(kPixels);

struct SplitOp {
    MP_KernelFunction fn;
    MP_TaskFunction split, plain;
    float radiusSlider;
    int kernelRadius;
};
const SplitOp kOps[] = {
    {MP_calcPixelLocalContrast, MP_Task_calcPixelLocalContrastReduced_split, MP_Task_calcPixelLocalContrastReduced,
     0.01f, 6},
    {MP_calcPixelLocalContour, MP_Task_calcPixelLocalContourReduced_split, MP_Task_calcPixelLocalContourReduced, 0.01f,
     6},
    {MP_calcPixelVeilingGlare, MP_Task_calcPixelVeilingGlareReduced_split, MP_Task_calcPixelVeilingGlareReduced, 0.01f,
     6},
    {MP_calcPixelLightTuner, MP_Task_calcPixelLightTunerReduced_split, MP_Task_calcPixelLightTunerReduced, 0.11f, 5},
};

// Stands in for the main pass, so that the rest of a run (pre-passes, mask,
// copies) can be taken off the times above.
void skipMainPass(TaskFuncParams) {}

// range(0): operator; range(1): 1 split task, 0 its plain twin, 2 no main
// pass; range(2): threads.
void BM_ExposureSplitTask(benchmark::State &state)
{
    const SplitOp &op = kOps[state.range(0)];
    const int mode = int(state.range(1));
    mpbench::CoreThreads threads(int(state.range(2)));
    const std::vector<std::uint16_t> src = mpbench::makeTexture(kWidth, kHeight);
    std::vector<std::uint16_t> dst(src.size());
    MP_Params p = mpbench::baseParams();
    p.kernel_exponent = 2.0f;
    p.p[0][0] = op.radiusSlider;
    p.p[1][0] = 0.8f;
    p.p[2][0] = 0.3f;
    p.p[2][1] = 0.6f;
    for (int k = 0; k < 6; ++k) { // flat tone spline at 1 in row 2 (the light tuner reads its light position there)
        if (op.fn != MP_calcPixelLightTuner) {
            p.p[2][2 * k] = 0.2f * float(k);
            p.p[2][2 * k + 1] = 1.0f;
        }
    }
    p.p[3][1] = 100.0f;
    MP_setKernelSuperquadricTable(op.kernelRadius, &p);
    if (mode != 1)
        MP_frameSubstituteMainTaskForTest(op.split, mode == 0 ? op.plain : skipMainPass);
    const double cpu0 = processCpuSeconds();
    for (auto _ : state) {
        MP_Params q = p;
        benchmark::DoNotOptimize(op.fn(kWidth, kHeight, const_cast<std::uint16_t *>(src.data()), dst.data(), 6, 6, &q));
    }
    state.counters["cpu_ms"] = 1000.0 * (processCpuSeconds() - cpu0) / double(state.iterations());
    MP_frameSubstituteMainTaskForTest(nullptr, nullptr);
    state.SetLabel(mode == 1 ? "split" : mode == 0 ? "plain" : "no main pass");
    mpbench::setMegapixels(state, kPixels);
}
BENCHMARK(BM_ExposureSplitTask)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}, {1, 4}})
    ->ArgNames({"op", "split", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
