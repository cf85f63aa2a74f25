// 3 x 3 median denoise on a 24-megapixel RGB48 buffer beside a plain copy of
// the same buffer (the floor). No OpenCV comparison: the library is not
// installed on the build machines.
#include "core/runtime/MP_settings.h"
#include "core/operators/enhance/MP_enhance.h"
#include "core/execution/toolkit/MP_Params.h"
#include "bench/BenchCommon.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace mpbench;

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

void BM_Median3x3(benchmark::State &state)
{
    std::vector<std::uint16_t> src = makeRGB48(kPixels), dst(kPixels * 3);
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.299f, p.lumg = 0.587f, p.lumb = 0.114f;
    p.p[0][0] = 1.0f;
    const float xs[6] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    for (int k = 0; k < 6; ++k)
        p.p[1][2 * k] = xs[k], p.p[1][2 * k + 1] = 1.0f;
    p.p[2][1] = 100.0f;
    MP_panoramamode = int(state.range(0));
    for (auto _ : state) {
        MP_Params q = p;
        MP_calcPixelDeNoiseMedian(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q);
        benchmark::DoNotOptimize(dst.data());
    }
    MP_panoramamode = 0;
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_Median3x3)->Arg(0)->Arg(1)->ArgName("panorama")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
