// 3 x 3 median denoise on a 24-megapixel RGB48 buffer on 8 and on 1 thread,
// beside a copy of the same buffer on the same number of pool threads (the
// floor) and, when OpenCV is installed, cv::medianBlur on as many threads.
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

// Full strength, tone spline flat at 1, layer block off: the result is the
// plain median.
MP_Params medianParams()
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.299f, p.lumg = 0.587f, p.lumb = 0.114f;
    p.p[0][0] = 1.0f;
    const float xs[6] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    for (int k = 0; k < 6; ++k)
        p.p[1][2 * k] = xs[k], p.p[1][2 * k + 1] = 1.0f;
    p.p[2][1] = 100.0f;
    return p;
}

void BM_Median3x3(benchmark::State &state)
{
    CoreThreads threads(int(state.range(0)));
    std::vector<std::uint16_t> src = makeRGB48(kPixels), dst(kPixels * 3);
    const MP_Params p = medianParams();
    MP_panoramamode = int(state.range(1));
    for (auto _ : state) {
        MP_Params q = p;
        MP_calcPixelDeNoiseMedian(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q);
        benchmark::DoNotOptimize(dst.data());
    }
    MP_panoramamode = 0;
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_Median3x3)
    ->ArgNames({"threads", "panorama"})
    ->Args({8, 0})
    ->Args({1, 0})
    ->Args({8, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#ifdef MP_BENCH_OPENCV
void BM_OpenCVMedianBlur3(benchmark::State &state)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(int(state.range(0)));
    std::vector<std::uint16_t> src = makeRGB48(kPixels), dst(kPixels * 3);
    const cv::Mat in(kHeight, kWidth, CV_16UC3, src.data());
    cv::Mat out(kHeight, kWidth, CV_16UC3, dst.data());
    for (auto _ : state) {
        cv::medianBlur(in, out, 3);
        benchmark::DoNotOptimize(dst.data());
    }
    cv::setNumThreads(saved);
    // The operator at full strength is the plain median: the same image.
    std::vector<std::uint16_t> ours(kPixels * 3);
    {
        CoreThreads threads(8);
        MP_Params q = medianParams();
        MP_calcPixelDeNoiseMedian(kWidth, kHeight, src.data(), ours.data(), 6, 6, &q);
    }
    if (ours != dst)
        state.SkipWithError("the median differs from cv::medianBlur");
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVMedianBlur3)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

BENCHMARK_MAIN();
