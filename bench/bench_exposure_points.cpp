// Black and white points and the whole-image exposure operators on a
// 24-megapixel RGB48 buffer beside a plain copy of the same buffer (the
// floor). All of them are per-value tables plus one pass over the image;
// WeighedBW adds a histogram pass and BalanceShadowLight a subsampled
// measurement. No OpenCV comparison: the library is not installed on the
// build machines.
#include "core/runtime/MP_settings.h"
#include "core/operators/exposure/MP_exposure_ev.h"
#include "core/operators/exposure/MP_exposure_points.h"
#include "core/execution/toolkit/MP_Params.h"
#include "bench/BenchCommon.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using mpbench::kHeight;
using mpbench::kPixels;
using mpbench::kWidth;

[[maybe_unused]] auto *const copyFloor = mpbench::registerCopyFloor(kPixels);

template <class Setup> void runOperator(benchmark::State &state, MP_KernelFunction fn, Setup setup)
{
    mpbench::runOperatorOn(state, mpbench::makeRGB48(kPixels, 777), 0, fn, setup);
}

void BM_bwpoint(benchmark::State &state)
{
    runOperator(state, MP_calcPixelbwpoint, [](MP_Params &p) {
        p.lummin = 0.1f;
        p.lummax = 0.9f;
    });
}
BENCHMARK(BM_bwpoint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WeighedBW(benchmark::State &state)
{
    runOperator(state, MP_calcPixelWeighedBW, [](MP_Params &p) {
        p.p[0][0] = 0.5f;
        p.p[1][1] = 100.0f;
    });
}
BENCHMARK(BM_WeighedBW)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExposureValueDarken(benchmark::State &state)
{
    runOperator(state, MP_calcPixelExposureValue, [](MP_Params &p) {
        p.p[0][0] = 0.3f;
        p.p[1][0] = 0.5f;
        p.p[2][1] = 100.0f;
    });
}
BENCHMARK(BM_ExposureValueDarken)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReExposePicture(benchmark::State &state)
{
    runOperator(state, MP_calcPixelReExposePicture, [](MP_Params &p) {
        p.p[0][0] = 0.5f;
        p.p[1][0] = 0.8f;
    });
}
BENCHMARK(BM_ReExposePicture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BalanceShadowLight(benchmark::State &state)
{
    runOperator(state, MP_calcPixelBalanceShadowLight, [](MP_Params &p) {
        p.p[0][0] = 0.5f;
        p.p[1][0] = 0.5f;
        p.p[2][1] = 100.0f;
    });
}
BENCHMARK(BM_BalanceShadowLight)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
