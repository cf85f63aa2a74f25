// Box blurs on a 24-megapixel RGB48 image beside a plain copy of the same
// buffer. One blur pass is a horizontal and a vertical box; its cost should
// not depend on the radius.
#include "core/MP_boxblur.h"
#include "core/kernelthreads.h"
#include "core/MP_settings.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 6000, kHeight = 4000; // 24 megapixels
constexpr std::size_t kPixels = std::size_t(kWidth) * kHeight;

void setMegapixels(benchmark::State &state)
{
    state.counters["MP/s"] = benchmark::Counter(double(kPixels) / 1e6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

std::vector<std::uint16_t> noiseRGB48()
{
    std::vector<std::uint16_t> v(kPixels * 3);
    std::mt19937 gen(1);
    for (auto &e : v)
        e = std::uint16_t(gen());
    return v;
}

void BM_CopyRGB48(benchmark::State &state)
{
    std::vector<std::uint16_t> src = noiseRGB48(), dst(kPixels * 3);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(std::uint16_t));
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state);
}
BENCHMARK(BM_CopyRGB48)->Unit(benchmark::kMillisecond)->UseRealTime();

// One pass (P = 1) of radius state.range(0), in place, with a reused temporary.
void BM_BoxBlurRGB48NoAlloc(benchmark::State &state)
{
    const int r = int(state.range(0));
    std::vector<std::uint16_t> img = noiseRGB48(), temp(kPixels * 3);
    for (auto _ : state) {
        MP_MT_BlurUnsignedShort3BufferKernelSizeNoAlloc(r, 1, kWidth, kHeight, img.data(), img.data(), 6, 6, temp.data());
        benchmark::DoNotOptimize(img.data());
    }
    setMegapixels(state);
}
BENCHMARK(BM_BoxBlurRGB48NoAlloc)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same through the allocating driver (a fresh temporary per call).
void BM_BoxBlurRGB48Alloc(benchmark::State &state)
{
    const int r = int(state.range(0));
    std::vector<std::uint16_t> img = noiseRGB48();
    for (auto _ : state) {
        MP_MT_BlurUnsignedShort3BufferKernelSize(r, 1, kWidth, kHeight, img.data(), img.data(), 6, 6);
        benchmark::DoNotOptimize(img.data());
    }
    setMegapixels(state);
}
BENCHMARK(BM_BoxBlurRGB48Alloc)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    setMegapixels(state);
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
    setMegapixels(state);
}
BENCHMARK(BM_HorPassRGB48)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_VerPassRGB48(benchmark::State &state)
{
    std::vector<std::uint16_t> src = noiseRGB48(), dst(kPixels * 3);
    for (auto _ : state) {
        MP_MT_VerBlurUnsignedShort3BufferKernelSize(int(state.range(0)), kWidth, kHeight, src.data(), dst.data());
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state);
}
BENCHMARK(BM_VerPassRGB48)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
