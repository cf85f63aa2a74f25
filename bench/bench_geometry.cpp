// Geometry sets on a 24-megapixel image: the preparation, and the per-pixel
// weight with its geometry blend over an RGB48 buffer, beside a plain band
// copy and a plain copy of the same buffer.
#include "core/execution/toolkit/MP_geometry.h"
#include "core/runtime/kernelthreads.h"
#include "bench/BenchCommon.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

// Counts 16-bit values, not bytes, so memcpy sizes need a further factor of 2. Being std::size_t,
// it also widens the `y * kRow` offsets.
constexpr std::size_t kRow = std::size_t(kWidth) * 3;

// Two additive sets and one subtractive, as the painter writes them.
void fillSets(MP_Params *p)
{
    // The first value of each set tells the kinds apart: 1 for the two additive sets, 2 for the
    // subtractive one.
    const float sets[3][8] = {{1, 0.3f, 0.4f, 0.2f, 0.5f, 1.0f, 0.35f, 0.5f},
                              {1, 0.25f, 0.3f, 0.0f, 0.8f, 0.9f, 0.65f, 0.4f},
                              {2, 0.1f, 0.1f, 0.5f, 0.5f, 0.8f, 0.5f, 0.5f}};
    // Set i starts 8 * i floats after p[0][0], so the sets lie end to end at offsets 0, 8 and 16.
    for (int i = 0; i < 3; ++i)
        std::memcpy(&p->p[0][8 * i], sets[i], sizeof sets[i]);
}

void BM_PrepareGeometry(benchmark::State &state)
{
    auto p = std::make_unique<MP_Params>();
    for (auto _ : state) {
        // Wiping and refilling makes each run start from the raw sets, not from a record that is
        // already prepared. Both steps are part of the measured time.
        std::memset(p.get(), 0, sizeof(MP_Params));
        fillSets(p.get());
        // This table lives outside the record, so the memset above doesn't reset it.
        MP_geo_exponent2_par[0][0] = -1.0f; // rebuild one curve per run
        MP_calcPrepareGeometry(kWidth, kHeight, 0, p.get());
    }
    state.counters["runs/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrepareGeometry)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BandCopy(benchmark::State &state)
{
    std::vector<std::uint16_t> src(kPixels * 3, 1000), dst(kPixels * 3);
    for (auto _ : state) {
        // y1 is exclusive and the bands cover separate rows, so they can write to dst without
        // locking.
        MP_ForEachBand(0, kHeight, MP_GetBandCount(), [&](int y0, int y1, int) {
            std::memcpy(dst.data() + y0 * kRow, src.data() + y0 * kRow, (y1 - y0) * kRow * 2);
        });
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_BandCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

void BM_GeometryWeightAndBlend(benchmark::State &state)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    fillSets(p.get());
    // Prepared once, ahead of the timed loop; all bands then share this record.
    MP_calcPrepareGeometry(kWidth, kHeight, 0, p.get());
    std::vector<std::uint16_t> src(kPixels * 3, 20000), dst(kPixels * 3);
    // A constant colour takes the place of an operator's output, so only the weight and the blend
    // add work.
    const MP_float3 result{0.9f, 0.5f, 0.1f};
    for (auto _ : state) {
        MP_ForEachBand(0, kHeight, MP_GetBandCount(), [&](int y0, int y1, int) {
            const float k = 1.0f / 65535.0f;
            for (int y = y0; y < y1; ++y) {
                std::uint16_t *s = src.data() + y * kRow;
                std::uint16_t *d = dst.data() + y * kRow;
                for (int x = 0; x < kWidth; ++x, s += 3, d += 3) {
                    const float o = MP_calcGeometryMethodOpacity(x, y, kWidth, kHeight, 0, p.get());
                    // Zero weight keeps the source values exactly, without the trip through float.
                    // They must still be copied, as dst is a separate buffer.
                    if (o == 0.0f) {
                        d[0] = s[0];
                        d[1] = s[1];
                        d[2] = s[2];
                        continue;
                    }
                    const MP_float3 c = MP_calcGeometryMethodBlend({s[0] * k, s[1] * k, s[2] * k}, result, o);
                    // The cast truncates, so adding 0.5 rounds to nearest: 0.5 gives 32767.5 + 0.5
                    // = 32768. At 1.0 the sum 65535.5 still truncates to 65535, but a larger blend
                    // result would no longer fit 16 bits.
                    d[0] = std::uint16_t(c.x * 65535.0f + 0.5f);
                    d[1] = std::uint16_t(c.y * 65535.0f + 0.5f);
                    d[2] = std::uint16_t(c.z * 65535.0f + 0.5f);
                }
            }
        });
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_GeometryWeightAndBlend)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
