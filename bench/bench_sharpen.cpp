// "Schärfen" (the 3 x 3 luminance-range sharpen) on a 24-megapixel RGB48
// buffer on 8 and on 1 thread, beside a copy of the same buffer on the same
// number of pool threads and, when OpenCV is installed, a float 3 x 3
// cv::filter2D including the conversions from and back to 16 bits.
#include "core/runtime/MP_settings.h"
#include "core/operators/enhance/MP_enhance.h"
#include "core/execution/toolkit/MP_Params.h"
#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace mpbench;

[[maybe_unused]] auto *const copyFloor = registerPoolCopyFloor(kPixels);

// Strength 0.5, tone spline flat at 1, layer block off.
MP_Params sharpenParams()
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.299f, p.lumg = 0.587f, p.lumb = 0.114f;
    p.p[0][0] = 0.5f;
    const float xs[6] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    for (int k = 0; k < 6; ++k)
        p.p[1][2 * k] = xs[k], p.p[1][2 * k + 1] = 1.0f;
    p.p[2][1] = 100.0f;
    return p;
}

void BM_Sharpen(benchmark::State &state)
{
    CoreThreads threads(int(state.range(0)));
    std::vector<std::uint16_t> src = makeRGB48(kPixels), dst(kPixels * 3);
    const MP_Params p = sharpenParams();
    for (auto _ : state) {
        MP_Params q = p;
        MP_calcPixelSharpen(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q);
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_Sharpen)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
// 16-bit to float, a 3 x 3 sharpening kernel, float back to 16 bits.
void BM_OpenCVFilter2DFloat3x3(benchmark::State &state)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(int(state.range(0)));
    std::vector<std::uint16_t> src = makeRGB48(kPixels), dst(kPixels * 3);
    const cv::Mat in(kHeight, kWidth, CV_16UC3, src.data());
    cv::Mat out(kHeight, kWidth, CV_16UC3, dst.data());
    const float k[9] = {0, -0.25f, 0, -0.25f, 2.0f, -0.25f, 0, -0.25f, 0};
    const cv::Mat kernel(3, 3, CV_32F, const_cast<float *>(k));
    cv::Mat f, g;
    in.convertTo(f, CV_32F, 1.0 / 65535.0); // the float images are allocated before timing starts
    cv::filter2D(f, g, CV_32F, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
    for (auto _ : state) {
        in.convertTo(f, CV_32F, 1.0 / 65535.0);
        cv::filter2D(f, g, CV_32F, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
        g.convertTo(out, CV_16U, 65535.0);
        benchmark::DoNotOptimize(dst.data());
    }
    cv::setNumThreads(saved);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVFilter2DFloat3x3)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

BENCHMARK_MAIN();
