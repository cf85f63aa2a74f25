// Box blurs on a 24-megapixel RGB48 image beside a copy of the same buffer
// on the same number of pool threads and, when OpenCV is installed,
// cv::blur on as many threads. One blur pass is a horizontal and a vertical
// box; its cost should not depend on the radius.
#include "core/pixels/MP_boxblur.h"
#include "core/runtime/kernelthreads.h"
#include "core/runtime/MP_settings.h"
#include "bench/BenchCommon.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdint>
#include <vector>

namespace {

using namespace mpbench;

std::vector<std::uint16_t> noiseRGB48()
{
    return makeRGB48Mt(kPixels, 1);
}

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);
[[maybe_unused]] auto *const poolCopyFloor = registerPoolCopyFloor(kPixels);

// Radius 5 and 50 on 8 and 1 threads.
void radiiAndThreads(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"r", "threads"});
    for (int t : {8, 1})
        for (int r : {5, 50})
            b->Args({r, t});
}

// One pass (P = 1) of radius state.range(0), in place, with a reused temporary.
void BM_BoxBlurRGB48NoAlloc(benchmark::State &state)
{
    CoreThreads threads(int(state.range(1)));
    const int r = int(state.range(0));
    std::vector<std::uint16_t> img = noiseRGB48(), temp(kPixels * 3);
    for (auto _ : state) {
        MP_MT_BlurUnsignedShort3BufferKernelSizeNoAlloc(r, 1, kWidth, kHeight, img.data(), img.data(), 6, 6, temp.data());
        benchmark::DoNotOptimize(img.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_BoxBlurRGB48NoAlloc)->Apply(radiiAndThreads)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same through the driver that finds its own temporary.
void BM_BoxBlurRGB48Alloc(benchmark::State &state)
{
    CoreThreads threads(int(state.range(1)));
    const int r = int(state.range(0));
    std::vector<std::uint16_t> img = noiseRGB48();
    for (auto _ : state) {
        MP_MT_BlurUnsignedShort3BufferKernelSize(r, 1, kWidth, kHeight, img.data(), img.data(), 6, 6);
        benchmark::DoNotOptimize(img.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_BoxBlurRGB48Alloc)->Apply(radiiAndThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

// A Grey16 mask of the same size, two passes through the scratch buffer.
void BM_BoxBlurGrey16MPBuffer(benchmark::State &state)
{
    const int r = int(state.range(0));
    std::vector<std::uint16_t> img = noiseRGB48();
    img.resize(kPixels);
    for (auto _ : state) {
        MP_MT_BlurUnsignedShortBufferKernelSizeMPBuffer(2 * r, 2, kWidth, kHeight, img.data(), img.data(), 2, 2);
        benchmark::DoNotOptimize(img.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_BoxBlurGrey16MPBuffer)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two halves of a pass on their own, between distinct buffers.
void BM_HorPassRGB48(benchmark::State &state)
{
    std::vector<std::uint16_t> src = noiseRGB48(), dst(kPixels * 3);
    for (auto _ : state) {
        MP_MT_HorBlurUnsignedShort3BufferKernelSize(int(state.range(0)), kWidth, kHeight, src.data(), dst.data());
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_HorPassRGB48)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VerPassRGB48(benchmark::State &state)
{
    std::vector<std::uint16_t> src = noiseRGB48(), dst(kPixels * 3);
    for (auto _ : state) {
        MP_MT_VerBlurUnsignedShort3BufferKernelSize(int(state.range(0)), kWidth, kHeight, src.data(), dst.data());
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_VerPassRGB48)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// A Grey16 mask of the same size, two passes through the driver that finds
// its own temporary (the mask services, highlight, soft contrast, grain).
void BM_BoxBlurGrey16Alloc(benchmark::State &state)
{
    CoreThreads threads(int(state.range(1)));
    const int r = int(state.range(0));
    std::vector<std::uint16_t> img = noiseRGB48();
    img.resize(kPixels);
    for (auto _ : state) {
        MP_MT_BlurUnsignedShortBufferKernelSize(2 * r, 2, kWidth, kHeight, img.data(), img.data(), 2, 2);
        benchmark::DoNotOptimize(img.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_BoxBlurGrey16Alloc)->Apply(radiiAndThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
// One box pass of radius r on the RGB48 image, in place.
void BM_OpenCVBlurRGB48(benchmark::State &state)
{
    const int saved = cv::getNumThreads();
    cv::setNumThreads(int(state.range(1)));
    const int r = int(state.range(0));
    std::vector<std::uint16_t> img = noiseRGB48();
    cv::Mat m(kHeight, kWidth, CV_16UC3, img.data());
    for (auto _ : state) {
        cv::blur(m, m, cv::Size(2 * r + 1, 2 * r + 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
        benchmark::DoNotOptimize(img.data());
    }
    cv::setNumThreads(saved);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_OpenCVBlurRGB48)->Apply(radiiAndThreads)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

BENCHMARK_MAIN();
