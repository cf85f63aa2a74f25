// What every benchmark program shares: the 24-megapixel image size, seeded
// RGB48 buffers, the megapixels-per-second counter and the plain-copy floor
// each operator is read against.
#pragma once

#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace mpbench {

constexpr int kWidth = 6000, kHeight = 4000; // 24 megapixels
constexpr std::size_t kPixels = std::size_t(kWidth) * kHeight;

// An RGB48 buffer of `pixels` pixels from a seeded linear congruential
// generator: each sample is offset + (state >> shift).
inline std::vector<std::uint16_t> makeRGB48(std::size_t pixels, std::uint32_t seed = 12345, int shift = 16,
                                            std::uint16_t offset = 0)
{
    std::vector<std::uint16_t> v(pixels * 3);
    std::uint32_t s = seed;
    for (auto &x : v) {
        s = s * 1664525u + 1013904223u;
        x = std::uint16_t(offset + (s >> shift));
    }
    return v;
}

// The same from std::mt19937, full-range samples.
inline std::vector<std::uint16_t> makeRGB48Mt(std::size_t pixels, std::uint32_t seed)
{
    std::vector<std::uint16_t> v(pixels * 3);
    std::mt19937 gen(seed);
    for (auto &x : v)
        x = std::uint16_t(gen());
    return v;
}

// Megapixels per second. Register the benchmark with UseRealTime(): the rate
// is then taken over wall time, which is what a multi-threaded operator saves.
inline void setMegapixels(benchmark::State &state, std::size_t pixels)
{
    state.counters["MP/s"] =
        benchmark::Counter(double(pixels) / 1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The floor: a plain memcpy of an RGB48 buffer of `pixels` pixels. Both
// buffers are touched before timing starts.
inline void copyFloor(benchmark::State &state, std::size_t pixels)
{
    std::vector<std::uint16_t> src(pixels * 3, 1000), dst(pixels * 3);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(std::uint16_t));
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, pixels);
}

// Registers the floor as "BM_CopyRGB48" for a program whose images have
// `pixels` pixels. Call it once per program, at namespace scope, where the
// floor should appear in the run order.
inline benchmark::internal::Benchmark *registerCopyFloor(std::size_t pixels)
{
    return benchmark::RegisterBenchmark("BM_CopyRGB48", [pixels](benchmark::State &state) { copyFloor(state, pixels); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// Sets the core's thread count for one benchmark run; `threads` <= 0 keeps
// the machine's count. The previous count comes back with the object.
class CoreThreads
{
public:
    explicit CoreThreads(int threads) : m_saved(MP_UI_GetIdealThreadCount())
    {
        if (threads > 0)
            MP_UI_SetIdealThreadCount(threads);
    }
    ~CoreThreads() { MP_UI_SetIdealThreadCount(m_saved); }
    CoreThreads(const CoreThreads &) = delete;
    CoreThreads &operator=(const CoreThreads &) = delete;

private:
    int m_saved;
};

// The floor for a kernel on the core's pool: a copy of an RGB48 buffer of
// `pixels` pixels in one band per thread on the same pool with
// state.range(0) threads, so that a kernel on N threads is read against a
// copy on N threads.
inline void poolCopyFloor(benchmark::State &state, std::size_t pixels)
{
    CoreThreads threads(int(state.range(0)));
    std::vector<std::uint16_t> src(pixels * 3, 1000), dst(pixels * 3);
    const int n = MP_UI_GetIdealThreadCount();
    const std::size_t samples = src.size();
    for (auto _ : state) {
        MP_ForEveryBand(0, n, n, [&](int b0, int b1, int) {
            const std::size_t a = samples * std::size_t(b0) / std::size_t(n), e = samples * std::size_t(b1) / std::size_t(n);
            std::memcpy(dst.data() + a, src.data() + a, (e - a) * sizeof(std::uint16_t));
        });
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, pixels);
}

// Registers the pool floor as "BM_CopyRGB48Pool/threads:N" for 8 and 1
// threads.
inline benchmark::internal::Benchmark *registerPoolCopyFloor(std::size_t pixels)
{
    return benchmark::RegisterBenchmark("BM_CopyRGB48Pool", [pixels](benchmark::State &state) { poolCopyFloor(state, pixels); })
        ->ArgName("threads")
        ->Arg(8)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
}

// The parameter record most operator benchmarks start from: everything 0,
// Rec. 601 luminance weights, full-size run, one sample step.
inline MP_Params baseParams()
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.299f, p.lumg = 0.587f, p.lumb = 0.114f;
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.loopstep = 1;
    return p;
}

// Runs the kernel `fn` from `src` into a destination of its own at every
// iteration, each run on a fresh copy of the record `setup` filled (as the
// execution layer hands one over), on `threads` core threads (0: as set).
template <class Fn, class Setup>
void runOperatorOn(benchmark::State &state, std::vector<std::uint16_t> src, int threads, Fn fn, Setup setup)
{
    const int saved = MP_UI_GetIdealThreadCount();
    if (threads > 0)
        MP_UI_SetIdealThreadCount(threads);
    std::vector<std::uint16_t> dst(kPixels * 3);
    MP_Params p = baseParams();
    setup(p);
    for (auto _ : state) {
        MP_Params q = p;
        fn(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q);
        benchmark::DoNotOptimize(dst.data());
    }
    MP_UI_SetIdealThreadCount(saved);
    setMegapixels(state, kPixels);
}

// A textured RGB48 picture: a few waves and fine grain, so that estimators
// and stacks find structure everywhere.
inline std::vector<std::uint16_t> makeTexture(int w, int h)
{
    std::vector<std::uint16_t> img(std::size_t(w) * h * 3);
    std::uint32_t s = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            const double v = 30000 + 12000 * std::sin(x * 0.05) + 8000 * std::sin(y * 0.07 + x * 0.02) +
                             double(s >> 20) - 2048;
            for (int c = 0; c < 3; ++c)
                img[3 * (std::size_t(y) * w + x) + c] =
                    std::uint16_t(std::max(0.0, std::min(65535.0, v * (0.8 + 0.1 * c))));
        }
    return img;
}

} // namespace mpbench
