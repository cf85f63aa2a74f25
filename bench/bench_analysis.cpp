// Histogram and luminance statistics of a 24-megapixel RGB48 buffer, beside
// a plain read of the same buffer (the floor any full-image statistic pays)
// and a plain copy of it.
#include "core/analysis/MP_histogram.h"
#include "core/analysis/MP_lumstats.h"
#include "core/runtime/kernelthreads.h"
#include "core/runtime/MP_settings.h"
#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using namespace mpbench;

// The picture is built on the first call and kept for the whole process. Callers take the
// reference before their timing loop, so building it is never counted.
const std::vector<std::uint16_t> &image()
{
    static const std::vector<std::uint16_t> img = makeRGB48(kPixels);
    return img;
}

void BM_PlainSumRGB48(benchmark::State &state)
{
    const auto &img = image();
    for (auto _ : state) {
        // The sum needs 64 bits: about 72 million samples of up to 65535 can reach 4.7e12, far
        // past 32 bits.
        std::uint64_t sum = 0;
        for (std::uint16_t v : img)
            sum += v;
        // Without this use of the result the compiler could drop the whole loop and the floor
        // would read as nearly zero.
        benchmark::DoNotOptimize(sum);
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_PlainSumRGB48)->Unit(benchmark::kMillisecond)->UseRealTime();

// Initialising these two variables registers the copy benchmarks before main runs; the pointers
// themselves are not read again.
[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);
[[maybe_unused]] auto *const poolCopyFloor = registerPoolCopyFloor(kPixels);

void BM_Histogram512x256(benchmark::State &state)
{
    const auto &img = image();
    std::vector<std::uint32_t> pic(512 * 256);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            MP_UI_calcHistogram(img.data(), pic.data(), 512, kWidth, kHeight, 512, 256, 1, 1, 1, 1, 0, 1));
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_Histogram512x256)->Unit(benchmark::kMillisecond)->UseRealTime();

// The luminance histogram of every pixel and three percentiles from it,
// on 8 and on 1 thread.
void BM_Percentiles(benchmark::State &state)
{
    // The benchmark's argument, 8 or 1, is the thread count. The object has to stay in scope for
    // the whole loop.
    CoreThreads threads(int(state.range(0)));
    const auto &img = image();
    float a, b, c;
    for (auto _ : state)
        MP_UI_CalcHistogramPercentil(img.data(), kWidth, kHeight, &a, &b, &c, 0.05f, 0.5f, 0.95f, 1);
    setMegapixels(state, kPixels);
}
// Wall-clock time is needed here, since CPU time counts the calling thread alone and would miss
// work done on other threads.
BENCHMARK(BM_Percentiles)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same count as a plain single-threaded loop, and OpenCV's histogram of
// one 16-bit channel into as many bins, as yardsticks.
void BM_PlainLoopLumHistogram(benchmark::State &state)
{
    const auto &img = image();
    std::vector<std::int32_t> hist(16384);
    for (auto _ : state) {
        // Cleared inside the timed part so that each iteration counts one picture and the bins
        // never add up over iterations. Filling 16384 entries is small beside 24 million pixels.
        std::fill(hist.begin(), hist.end(), 0);
        for (std::size_t i = 0; i < kPixels; ++i) {
            const std::uint16_t *p = img.data() + 3 * i;
            // The weights add up to 16383, so the shift by 16 maps 16-bit samples onto the bins:
            // (1000, 2000, 3000) sums to 29736000 and lands in bin 453, white lands in bin 16382.
            // The upper bound guards the array should the weights change.
            ++hist[std::min<std::int64_t>((p[0] * 4898LL + p[1] * 9617LL + p[2] * 1868LL) >> 16, 16383)];
        }
        benchmark::DoNotOptimize(hist.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_PlainLoopLumHistogram)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
void BM_OpenCVCalcHistOneChannel(benchmark::State &state)
{
    // OpenCV's thread count is global to the process, so it is saved here and put back after the
    // loop.
    const int saved = cv::getNumThreads();
    cv::setNumThreads(int(state.range(0)));
    // The matrix only wraps the shared picture without copying it. The cast is needed because the
    // constructor takes a non-const pointer; calcHist just reads the data.
    const cv::Mat in(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(image().data()));
    const int channel = 1, bins = 16384;
    // The upper bound is exclusive, hence 65536. Each bin spans four values, so a sample of 1000
    // falls in bin 250.
    const float range[2] = {0.0f, 65536.0f};
    const float *ranges = range;
    cv::Mat hist;
    for (auto _ : state) {
        cv::calcHist(&in, 1, &channel, cv::Mat(), hist, 1, &bins, &ranges);
        benchmark::DoNotOptimize(hist.data);
    }
    cv::setNumThreads(saved);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVCalcHistOneChannel)->ArgName("threads")->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

void BM_AverageLuminanceFull(benchmark::State &state)
{
    const auto &img = image();
    for (auto _ : state)
        benchmark::DoNotOptimize(MP_UI_GetAverageLuminanceFull(img.data(), kWidth, kHeight));
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_AverageLuminanceFull)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MT_AverageLumRGBFull(benchmark::State &state)
{
    const auto &img = image();
    float l, r, g, b;
    // The four averages come back through pointers and are overwritten by each iteration.
    for (auto _ : state)
        MP_MT_GetAverageLumRGBFull(img.data(), kWidth, kHeight, &l, &r, &g, &b);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_MT_AverageLumRGBFull)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MinMaxLuminance(benchmark::State &state)
{
    const auto &img = image();
    float mn, mx;
    for (auto _ : state)
        MP_UI_GetMinMaxLuminance(img.data(), &mn, &mx, kWidth, kHeight);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_MinMaxLuminance)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MidtoneLuminance(benchmark::State &state)
{
    const auto &img = image();
    for (auto _ : state)
        benchmark::DoNotOptimize(MP_UI_GetAverageMidtoneLuminanceFull(img.data(), kWidth, kHeight));
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_MidtoneLuminance)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
