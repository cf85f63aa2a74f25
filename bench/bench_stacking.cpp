// Stacking and the series analysis on 24-megapixel RGB48 buffers: the
// stack accumulator on 8 and 1 threads beside a plain one-thread loop and
// the pool copy (the floor), and a batch of frames added in one pass; the
// median of 15 frames by the combiner beside
// a per-pixel std::nth_element; the sharpness and contribution measures of
// the series analysis beside an OpenCV Laplacian variance when installed.
#include "app/SeriesAnalysis.h"
#include "bench/BenchCommon.h"
#include "core/operators/align/MP_align_stack.h"
#include "core/runtime/MP_settings.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using namespace mpbench;

[[maybe_unused]] auto *const copyFloor = registerPoolCopyFloor(kPixels);

void BM_AddToStack(benchmark::State &state)
{
    CoreThreads threads(int(state.range(0)));
    const std::vector<std::uint16_t> frame = makeRGB48(kPixels);
    std::vector<std::uint32_t> sums(kPixels * 3, 7);
    for (auto _ : state) {
        MP_UI_calcAddToStack(kWidth, kHeight, sums.data(), frame.data());
        benchmark::DoNotOptimize(sums.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_AddToStack)
    ->ArgName("threads")
    ->Arg(8)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The same sums by a plain loop on one thread.
void BM_AddToStackPlainLoop(benchmark::State &state)
{
    const std::vector<std::uint16_t> frame = makeRGB48(kPixels);
    std::vector<std::uint32_t> sums(kPixels * 3, 7), check(kPixels * 3, 7);
    MP_UI_calcAddToStack(kWidth, kHeight, check.data(), frame.data());
    for (auto _ : state) {
        for (std::size_t i = 0; i < sums.size(); ++i)
            sums[i] += frame[i];
        benchmark::DoNotOptimize(sums.data());
    }
    std::fill(sums.begin(), sums.end(), 7u);
    for (std::size_t i = 0; i < sums.size(); ++i)
        sums[i] += frame[i];
    if (sums != check)
        state.SkipWithError("the accumulator differs from the plain loop");
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_AddToStackPlainLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

// Median of 15 frames (the combiner in row bands on the core's threads,
// on one processor when pinned to one).
constexpr int kFrames = 15;

std::vector<std::vector<std::uint16_t>> &frames()
{
    static std::vector<std::vector<std::uint16_t>> f = [] {
        std::vector<std::vector<std::uint16_t>> v;
        for (int i = 0; i < kFrames; ++i)
            v.push_back(makeRGB48(kPixels, 1000u + std::uint32_t(i)));
        return v;
    }();
    return f;
}

// A batch of eight frames added in one pass, as the stacking pipeline adds
// the frames of a batch: "frame" is the time per frame.
constexpr int kBatch = 8;

void BM_AddBatchToStack(benchmark::State &state)
{
    CoreThreads threads(int(state.range(0)));
    std::vector<const std::uint16_t *> pointers;
    for (int k = 0; k < kBatch; ++k)
        pointers.push_back(frames()[size_t(k)].data());
    std::vector<std::uint32_t> sums(kPixels * 3, 7), check(kPixels * 3, 7);
    for (auto _ : state) {
        MP_UI_calcAddFramesToStack(kWidth, kHeight, sums.data(), pointers.data(), kBatch);
        benchmark::DoNotOptimize(sums.data());
    }
    // The same sums as frame after frame.
    std::fill(sums.begin(), sums.end(), 7u);
    MP_UI_calcAddFramesToStack(kWidth, kHeight, sums.data(), pointers.data(), kBatch);
    for (const std::uint16_t *f : pointers)
        for (std::size_t i = 0; i < check.size(); ++i)
            check[i] += f[i];
    if (sums != check)
        state.SkipWithError("the batch sums differ from frame after frame");
    state.counters["frame"] = benchmark::Counter(double(state.iterations()) * kBatch,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    setMegapixels(state, kPixels * kBatch);
}
BENCHMARK(BM_AddBatchToStack)
    ->ArgName("threads")
    ->Arg(8)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_Median15Combiner(benchmark::State &state)
{
    std::vector<const std::uint16_t *> pointers;
    for (auto &f : frames())
        pointers.push_back(f.data());
    std::vector<std::int32_t> out(kPixels * 3);
    int r = 0, g = 0, b = 0;
    for (auto _ : state) {
        MP_MT_CalcSigmaClipping(1, kFrames, 0, kHeight, kWidth, pointers.data(), 1.0f, 1.0f, out.data(), &r, &g, &b);
        benchmark::DoNotOptimize(out.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_Median15Combiner)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_Median15NthElement(benchmark::State &state)
{
    std::vector<std::int32_t> out(kPixels * 3);
    std::uint16_t samples[kFrames];
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPixels * 3; ++i) {
            for (int k = 0; k < kFrames; ++k)
                samples[k] = frames()[size_t(k)][i];
            std::nth_element(samples, samples + kFrames / 2, samples + kFrames);
            out[i] = samples[kFrames / 2];
        }
        benchmark::DoNotOptimize(out.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_Median15NthElement)->Unit(benchmark::kMillisecond)->UseRealTime();

// The analysis measures on one thread (they run on the calling thread).
void BM_SharpnessMeasure(benchmark::State &state)
{
    const std::vector<std::uint16_t> image = makeRGB48(kPixels, 7, 17, 8000);
    const std::vector<std::uint16_t> detail(kPixels, 40000);
    double s = 0;
    for (auto _ : state) {
        s = SeriesAnalysis::DetailLumSharpness(image.data(), detail.data(), kWidth, kHeight,
                                               {0, kWidth, 0, kHeight});
        benchmark::DoNotOptimize(s);
    }
    state.counters["step"] = SeriesAnalysis::SamplingStep(std::int64_t(kPixels));
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_SharpnessMeasure)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ContributionMeasure(benchmark::State &state)
{
    const std::vector<std::uint16_t> image = makeRGB48(kPixels, 7, 17, 8000);
    const std::vector<std::uint16_t> weights(kPixels, 40000);
    double s = 0;
    for (auto _ : state) {
        s = SeriesAnalysis::AverageWeightSharpness(image.data(), weights.data(), kWidth, kHeight);
        benchmark::DoNotOptimize(s);
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_ContributionMeasure)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
// The usual sharpness figure: the variance of the Laplacian of the grey
// picture, grey conversion included.
void BM_OpenCVLaplacianVariance(benchmark::State &state)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(1);
    std::vector<std::uint16_t> image = makeRGB48(kPixels, 7, 17, 8000);
    const cv::Mat in(kHeight, kWidth, CV_16UC3, image.data());
    cv::Mat grey, lap;
    for (auto _ : state) {
        cv::cvtColor(in, grey, cv::COLOR_RGB2GRAY);
        cv::Laplacian(grey, lap, CV_32F);
        cv::Scalar mean, dev;
        cv::meanStdDev(lap, mean, dev);
        benchmark::DoNotOptimize(dev[0]);
    }
    cv::setNumThreads(saved);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVLaplacianVariance)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

BENCHMARK_MAIN();
