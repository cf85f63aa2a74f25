// Colour operators on a 24-megapixel RGB48 buffer beside a plain copy of
// the same buffer (the floor): colour intensity (two table pre-passes and
// one pass of table look-ups), and the colour-space conversion of the
// loader (10-bit fixed point) beside OpenCV's cv::transform with the same
// 3 x 3 matrix (the product of the two the conversion applies) on the same
// 16-bit input, when OpenCV is installed.
#include "core/runtime/MP_settings.h"
#include "core/operators/color/MP_color.h"
#include "core/operators/color/MP_colorspaces.h"
#include "core/execution/toolkit/MP_Params.h"
#include "bench/BenchCommon.h"

#include <cstdint>
#include <cstring>
#include <vector>

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#endif

namespace {

using mpbench::kHeight;
using mpbench::kPixels;
using mpbench::kWidth;

[[maybe_unused]] auto *const copyFloor = mpbench::registerCopyFloor(kPixels);

template <class Setup> void runOperator(benchmark::State &state, MP_KernelFunction fn, Setup setup)
{
    mpbench::runOperatorOn(state, mpbench::makeRGB48(kPixels, 777), int(state.range(0)), fn, setup);
}

void BM_ColorIntensity(benchmark::State &state)
{
    runOperator(state, MP_calcPixelColorIntensity, [](MP_Params &p) {
        p.p[0][0] = 0.5625f;
        for (int i = 0; i < 6; ++i)
            p.p[1][2 * i] = 0.2f * float(i), p.p[1][2 * i + 1] = 1.0f;
        p.p[2][1] = 100.0f;
    });
}
BENCHMARK(BM_ColorIntensity)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

// Adobe RGB to sRGB, as the loader's import option runs it.
void BM_ColorSpaceConversion(benchmark::State &state)
{
    runOperator(state, MP_calcPixelColorSpaceConversion, [](MP_Params &p) {
        std::memcpy(p.p[3], ColorSpacesRGBXYZ[1], 9 * sizeof(float));
        std::memcpy(p.p[4], ColorSpacesXYZRGB[0], 9 * sizeof(float));
    });
}
BENCHMARK(BM_ColorSpaceConversion)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
void BM_OpenCVTransform(benchmark::State &state)
{
    std::vector<std::uint16_t> src = mpbench::makeRGB48(kPixels, 777), dst(kPixels * 3);
    float m[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            float s = 0.0f;
            for (int k = 0; k < 3; ++k)
                s += ColorSpacesXYZRGB[0][3 * r + k] * ColorSpacesRGBXYZ[1][3 * k + c];
            m[3 * r + c] = s;
        }
    const cv::Mat M(3, 3, CV_32F, m);
    const cv::Mat in(kHeight, kWidth, CV_16UC3, src.data());
    cv::Mat out(kHeight, kWidth, CV_16UC3, dst.data());
    cv::setNumThreads(int(state.range(0)));
    for (auto _ : state) {
        cv::transform(in, out, M);
        benchmark::DoNotOptimize(out.data);
    }
    mpbench::setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVTransform)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

BENCHMARK_MAIN();
