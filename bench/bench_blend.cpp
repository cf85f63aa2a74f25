// Layer blend modes over a 24-megapixel RGB48 buffer: the per-call form
// (one switch per pixel) against the compile-time form (one switch per band),
// beside a plain band copy and a plain copy of the same buffer.
#include "core/execution/toolkit/MP_blend.h"
#include "core/runtime/kernelthreads.h"
#include "bench/BenchCommon.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace mpbench;

// Counts 16-bit samples, not bytes: it indexes the vectors directly, while memcpy needs it
// doubled.
constexpr std::size_t kRow = std::size_t(kWidth) * 3;

struct Buffers {
    std::vector<std::uint16_t> src, res, dst;
    // Two views of one seeded sequence: its high and its middle bits.
    Buffers() : src(makeRGB48(kPixels, 12345, 16)), res(makeRGB48(kPixels, 12345, 8)), dst(kPixels * 3) {}
};

// Built on the first call, which each benchmark makes before its timed loop, so filling the
// buffers is never measured; all of them then share the same inputs and overwrite the same dst.
Buffers &buffers()
{
    static Buffers b;
    return b;
}

inline MP_float3 load(const std::uint16_t *p)
{
    const float k = 1.0f / 65535.0f;
    return {p[0] * k, p[1] * k, p[2] * k};
}
// Adding 0.5 before the truncating cast rounds to nearest: 0.5 gives 32767.5 + 0.5 = 32768, and
// 1.0 gives 65535.5, cut to 65535. There is no clamp, so components must lie in 0..1.
inline void store(std::uint16_t *p, MP_float3 c)
{
    p[0] = std::uint16_t(c.x * 65535.0f + 0.5f);
    p[1] = std::uint16_t(c.y * 65535.0f + 0.5f);
    p[2] = std::uint16_t(c.z * 65535.0f + 0.5f);
}

void BM_BandCopy(benchmark::State &state)
{
    Buffers &b = buffers();
    for (auto _ : state) {
        MP_ForEachBand(0, kHeight, MP_GetBandCount(), [&](int y0, int y1, int) {
            std::memcpy(b.dst.data() + y0 * kRow, b.src.data() + y0 * kRow, (y1 - y0) * kRow * 2);
        });
        benchmark::DoNotOptimize(b.dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_BandCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pointer is never read; its initialiser registers the plain copy before main runs.
[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

void BM_BlendPerCall(benchmark::State &state)
{
    Buffers &b = buffers();
    const int mode = int(state.range(0));
    for (auto _ : state) {
        MP_ForEachBand(0, kHeight, MP_GetBandCount(), [&](int y0, int y1, int) {
            // Whole rows per band keep the writes of different bands apart; the mode is passed as
            // a runtime value for every pixel.
            for (std::size_t i = y0 * kRow; i < y1 * kRow; i += 3)
                store(&b.dst[i], MP_calcLayerMethodOpacity(mode, load(&b.src[i]), load(&b.res[i]), 0.8f));
        });
        benchmark::DoNotOptimize(b.dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_BlendPerCall)->Arg(0)->Arg(3)->Arg(12)->Arg(35)->Arg(52)->Arg(62)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BlendCompileTime(benchmark::State &state)
{
    Buffers &b = buffers();
    const int mode = int(state.range(0));
    for (auto _ : state) {
        MP_ForEachBand(0, kHeight, MP_GetBandCount(), [&](int y0, int y1, int) {
            // The mode is resolved here, outside the pixel loop: m carries it in its type, so
            // decltype(m)::value is a constant and the loop is instantiated per mode.
            MP_withLayerMethod(mode, [&](auto m) {
                for (std::size_t i = y0 * kRow; i < y1 * kRow; i += 3)
                    store(&b.dst[i], MP_calcLayerMethodOpacityT<decltype(m)::value>(
                                         load(&b.src[i]), load(&b.res[i]), 0.8f));
            });
        });
        benchmark::DoNotOptimize(b.dst.data());
    }
    setMegapixels(state, kPixels);
}
// Keep these modes equal to those of BM_BlendPerCall, or the two forms cannot be compared pair by
// pair.
BENCHMARK(BM_BlendCompileTime)->Arg(0)->Arg(3)->Arg(12)->Arg(35)->Arg(52)->Arg(62)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
