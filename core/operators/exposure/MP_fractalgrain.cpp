// "Fraktales_Korn": multi-scale grain. Noise is added on a coarse grid, the
// grid is resampled to the next finer one, noise is added again, and so on
// down to full resolution; the map is then added to the three channels,
// weighted by a curve over the luminance.
#include "core/operators/exposure/MP_exposure_grain.h"
#include "core/operators/exposure/MP_grain_rows.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/pixels/MP_zoomweight.h"

#include <cmath>
#include <cstring>

namespace {

// Builds a seeded 16-bit noise map level by level and lays it over the picture. The entry function
// seeds eight random streams, puts buffers, amplitude and seeds into g_fg, then for each grid size
// lets eight tasks write noise, adds it to the map and resamples the map for the next size. Tasks
// read the grid size and pointers from g_fg, so these may change only while no task is running,
// and two runs must not overlap.
struct FractalRun {
    std::int16_t *noise = nullptr;
    std::uint16_t *map = nullptr;
    int gw = 0, gh = 0; // the current grid
    int amplitude = 0;
    std::uint32_t seeds[8] = {};
} g_fg;

} // namespace

void MP_fractalGrainSeed(int z)
{
    // The fixed start makes the grain repeatable: the same z gives the same eight seeds. Each draw
    // has its own statement because the high half must be taken before the low one.
    MP_UI_SetRandomSeed(305419896);
    for (int i = 0; i < 17351; ++i)
        MP_rand();
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t hi = std::uint32_t(MP_rand());
        const std::uint32_t seed = (hi << 16) + std::uint32_t(MP_rand());
        MP_UI_SetArrayRandomSeed(i, std::int32_t(seed));
        // Each round replaces the stream's state with two of its own outputs, so z selects the
        // pattern; z = 0 keeps the seed set above.
        for (int k = 0; k < z; ++k) {
            const std::uint32_t a1 = std::uint32_t(MP_ArrayRand(i));
            const std::uint32_t a2 = std::uint32_t(MP_ArrayRand(i));
            MP_arrayrandomseed[i].store(std::int32_t((a1 << 16) + a2));
        }
    }
}

// Grid noise of task band_index (0..7): its share of the grid rows, from a
// private copy of its array state, one step per grid pixel in row order.
void MP_TaskPre2_calcPixelFractalGrain(TaskFuncParams tp)
{
    const FractalRun &r = g_fg;
    const int l = tp.band_index;
    // The end of one band is computed exactly like the start of the next, so rows are neither
    // missed nor written twice: with gh = 100, band 0 has rows 0 to 11 and band 1 rows 12 to 24.
    const int first = MP_imax(0, int(0.125f * float(l) * float(r.gh)));
    const int last = MP_imin(r.gh, int(0.125f * float(l + 1) * float(r.gh)));
    // The stored seed is not advanced, so each level replays the same sequence over a wider grid,
    // and the result does not depend on which thread runs the band.
    std::uint32_t state = r.seeds[l];
    const int t = r.amplitude;
    for (int y = first; y < last; ++y)
        for (int x = 0; x < r.gw; ++x) {
            state = MP_randStep(state);
            const int draw = MP_randOutput(state);
            // Centres the draw on zero: with t = 1000, a draw of 0 gives -1000, 16384 gives 0 and
            // 24576 gives 500.
            r.noise[std::size_t(y) * std::size_t(r.gw) + std::size_t(x)] = std::int16_t(((t * draw) >> 14) - t);
        }
}

void MP_Task_calcPixelFractalGrainAddToMap(TaskFuncParams tp)
{
    const FractalRun &r = g_fg;
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (int x = 0; x < r.gw; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(r.gw) + std::size_t(x);
            // Levels add up in the map, so the clamp keeps a sum from wrapping: 65000 + 1000 stays
            // at 65535 instead of becoming 464.
            r.map[i] = std::uint16_t(MP_iclamp(int(r.map[i]) + r.noise[i], 0, 65535));
        }
}

// Weight tables of the grain application from the spline of row 3.
void MP_TaskPre1_calcPixelFractalGrain(TaskFuncParams tp)
{
    const float *r = tp.params->p[3];
    // Row 3 holds six points as x, y pairs, while the call takes all x first and then all y.
    MP_cubicSplineTable(tp.y_start, tp.y_end, MP_temp_table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5],
                        r[7], r[9], r[11]);
    // Fixed point with 14 fraction bits: a weight of 0.25 becomes 4096.
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_itemp_table[i] = std::int32_t(16384.0f * MP_temp_table[i]);
}

template <bool FULL> static void fractalGrainRows(TaskFuncParams tp)
{
    MP_grainRows<FULL>(tp, [](std::size_t i, const unsigned short *sp, int v[3]) {
        // 32639 is the map's neutral value from the memset in the entry function; the two must
        // change together.
        const int n = int(g_fg.map[i]) - 32639;
        for (int ch = 0; ch < 3; ++ch)
            v[ch] = MP_iclamp(sp[ch] + n, 0, 65535);
    });
}
void MP_Task_calcPixelFractalGrain(TaskFuncParams tp) { fractalGrainRows<true>(tp); }
void MP_Task_calcPixelFractalGrainReduced(TaskFuncParams tp) { fractalGrainRows<false>(tp); }

int MP_calcPixelFractalGrain(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float iso = MP_frameSlider(params, 0);
    const int z = int(1000.0f * MP_frameSlider(params, 1));
    const int N = int(50.0f * MP_frameSlider(params, 2));
    MP_fractalGrainSeed(z);

    const std::uint64_t npix = MP_framePixels(width, height);
    auto *noise = static_cast<std::int16_t *>(MP_frameAlloc(npix * 2u));
    auto *resample = static_cast<std::uint16_t *>(MP_frameAlloc(npix * 2u));
    auto *map = static_cast<std::uint16_t *>(MP_frameAlloc(npix * 2u));
    auto release = [&]() {
        MP_frameFree(noise);
        MP_frameFree(resample);
        MP_frameFree(map);
        g_fg = FractalRun{};
    };
    MP_EntryPass pass;
    if (!noise || !resample || !map || !MP_entryBegin(&pass, width, height, source, params, 4, 5, 3, false)) {
        release();
        return -1;
    }
    // Two bytes of 0x7F make 0x7F7F = 32639, close to mid-range, which leaves room for noise of
    // either sign.
    std::memset(map, 0x7F, npix * 2u);
    g_fg = FractalRun{};
    g_fg.noise = noise;
    g_fg.map = map;
    const int top = MP_imin(int(powf(iso, 0.75f) * 32766.0f + 1.0f), 32767);
    // The share per level shrinks with the root of the level count: top = 32767 and N = 25 give
    // 32767 / 6 = 5461.
    g_fg.amplitude = int(float(top) / (std::sqrt(float(N)) + 1.0f));
    for (int i = 0; i < 8; ++i)
        g_fg.seeds[i] = std::uint32_t(MP_arrayrandomseed[i].load());
    TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelFractalGrain, tp);
    for (int k = 0; k <= N && ok; ++k) {
        // Divisors fall from N + 1 to 1. For width 3000 and N = 2 the grids are 1000, 1500 and
        // 3000 wide, and nw is always the next pass's gw.
        const int b = N - k;
        const int gw = width / MP_imax(1, b + 1), gh = height / MP_imax(1, b + 1);
        const int nw = width / MP_imax(1, b), nh = height / MP_imax(1, b);
        // Grids only grow, so levels are skipped at the coarse end alone. The map is still uniform
        // then and needs no resampling.
        if (gw <= 15 || gh <= 15 || nw <= 15 || nh <= 15)
            continue;
        g_fg.gw = gw;
        g_fg.gh = gh;
        TaskFuncParams t = tp;
        for (int l = 0; l < 8 && ok; ++l) {
            t.band_index = l;
            if (MP_frameCancelled())
                ok = false;
            else
                C_AddTask(MP_TaskPre2_calcPixelFractalGrain, t);
        }
        // Also reached after a cancel: tasks already queued still use the noise buffer, which must
        // not be freed or read before they end.
        C_WaitTasks();
        ok = ok && MP_frameRunMain(MP_Task_calcPixelFractalGrainAddToMap, tp, gh, 0);
        if (ok && k < N) {
            // The zoom reads map while it writes, hence the second buffer; the last level is
            // already full size and skips this.
            ok = MP_MT_zoomWeightBufferInterpolate(map, resample, float(nw), float(nh), nw, gw, gh, 0.0f, 0.0f,
                                                   float(gw), float(gh)) == 0;
            // A zoom that could not have its column table is a failure of
            // this run, not a cancel.
            if (!ok && !MP_frameCancelled() && MP_frameBlock.failure)
                MP_frameBlock.failure->set();
            if (ok)
                std::memcpy(map, resample, std::size_t(nw) * std::size_t(nh) * 2u);
        }
    }
    if (ok) {
        C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta);
        ok = MP_entryRunMain(MP_Task_calcPixelFractalGrain, MP_Task_calcPixelFractalGrainReduced, tp, height, 8);
    }
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    release();
    return rc;
}
