// The edge enhancer and the bilateral banding denoiser on a 4-megapixel
// RGB48 buffer beside a plain copy of the same buffer (the floor). Both run
// with radius 10 px at full quality (every window sample taken). No OpenCV
// comparison: the library is not installed on the build machines.
#include "core/runtime/MP_settings.h"
#include "core/operators/enhance/MP_enhance.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_luts.h"
#include "bench/BenchCommon.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 2400, kHeight = 1700; // about 4 megapixels
constexpr std::size_t kPixels = std::size_t(kWidth) * kHeight;

using mpbench::makeRGB48;
using mpbench::setMegapixels;

// Mid-grey with 12 bits of noise.
std::vector<std::uint16_t> noise()
{
    return makeRGB48(kPixels, 12345, 20, 20000);
}

// Radius slider for 10 px on a factor-500 kernel, tone spline flat at 1,
// layer block off, kernel window built for the radius.
MP_Params params(int splineRow, int layerRow, float strength)
{
    MP_Params p = mpbench::baseParams();
    p.cpu_loopstep_mulitplier = 17.5f;
    p.kernel_exponent = 2.0f;
    p.p[0][0] = 10.0f / 500.0f;
    p.p[1][0] = strength;
    const float xs[6] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    for (int k = 0; k < 6; ++k)
        p.p[splineRow][2 * k] = xs[k], p.p[splineRow][2 * k + 1] = 1.0f;
    p.p[layerRow][1] = 100.0f;
    MP_setKernelSuperquadricTable(10, &p);
    return p;
}

[[maybe_unused]] auto *const copyFloor = mpbench::registerCopyFloor(kPixels);

void BM_EdgeEnhance(benchmark::State &state)
{
    std::vector<std::uint16_t> src = noise(), dst(kPixels * 3);
    const MP_Params p = params(3, 4, 0.6f);
    for (auto _ : state) {
        MP_Params q = p;
        MP_calcPixelEnhance(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q);
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_EdgeEnhance)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BandingDenoise(benchmark::State &state)
{
    std::vector<std::uint16_t> src = noise(), dst(kPixels * 3);
    const MP_Params p = params(2, 3, 0.5f);
    for (auto _ : state) {
        MP_Params q = p;
        MP_calcPixelDeNoiseBanding(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q);
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_BandingDenoise)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
