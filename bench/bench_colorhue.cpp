// Hue operators on a 24-megapixel RGB48 buffer beside a plain copy of the
// same buffer (the floor): HSL (hue, saturation and value per pixel under a
// tone mask), the sector turns (squared channels and four shape tables) and
// the palette (eight similarities per pixel). Beside HSL, when OpenCV is
// installed, its RGB to HSV and back on 32-bit floats (it has no 16-bit HSV):
// once on a float image prepared outside the timing, once with the
// conversions from and to 16 bits that the same job on our buffers needs.
#include "core/runtime/MP_settings.h"
#include "core/operators/color/MP_color.h"
#include "core/execution/toolkit/MP_Params.h"
#include "bench/BenchCommon.h"

#include <cstdint>
#include <vector>

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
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

void BM_HSL(benchmark::State &state)
{
    runOperator(state, MP_calcPixelHSL, [](MP_Params &p) {
        p.p[0][0] = 0.6f, p.p[1][0] = 0.6f, p.p[2][0] = 0.5f;
        for (int i = 0; i < 6; ++i)
            p.p[3][2 * i] = 0.2f * float(i), p.p[3][2 * i + 1] = 1.0f;
        p.p[4][1] = 100.0f;
    });
}
BENCHMARK(BM_HSL)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HueShift(benchmark::State &state)
{
    runOperator(state, MP_calcPixelHueShift, [](MP_Params &p) {
        for (int k = 0; k < 6; ++k)
            p.p[k][0] = 0.3f + 0.08f * float(k);
        p.p[6][1] = 100.0f;
    });
}
BENCHMARK(BM_HueShift)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ColorPalette(benchmark::State &state)
{
    runOperator(state, MP_calcPixelColorPalette, [](MP_Params &p) {
        for (int k = 0; k < 8; ++k)
            p.p[k][0] = 0.1f * float(k + 1);
        p.p[8][1] = 100.0f;
    });
}
BENCHMARK(BM_ColorPalette)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
void BM_OpenCVHsvRoundTripFloat(benchmark::State &state)
{
    std::vector<std::uint16_t> src = mpbench::makeRGB48(kPixels, 777);
    const cv::Mat in16(kHeight, kWidth, CV_16UC3, src.data());
    cv::Mat in, hsv, out;
    in16.convertTo(in, CV_32F, 1.0 / 65535.0);
    cv::setNumThreads(int(state.range(0)));
    for (auto _ : state) {
        cv::cvtColor(in, hsv, cv::COLOR_RGB2HSV);
        cv::cvtColor(hsv, out, cv::COLOR_HSV2RGB);
        benchmark::DoNotOptimize(out.data);
    }
    mpbench::setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVHsvRoundTripFloat)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenCVHsvRoundTripFrom16(benchmark::State &state)
{
    std::vector<std::uint16_t> src = mpbench::makeRGB48(kPixels, 777), dst(kPixels * 3);
    const cv::Mat in16(kHeight, kWidth, CV_16UC3, src.data());
    cv::Mat out16(kHeight, kWidth, CV_16UC3, dst.data());
    cv::Mat in, hsv, out;
    cv::setNumThreads(int(state.range(0)));
    for (auto _ : state) {
        in16.convertTo(in, CV_32F, 1.0 / 65535.0);
        cv::cvtColor(in, hsv, cv::COLOR_RGB2HSV);
        cv::cvtColor(hsv, out, cv::COLOR_HSV2RGB);
        out.convertTo(out16, CV_16U, 65535.0);
        benchmark::DoNotOptimize(out16.data);
    }
    mpbench::setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVHsvRoundTripFrom16)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

BENCHMARK_MAIN();
