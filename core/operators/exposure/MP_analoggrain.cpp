// "Analoges_Korn": seven layers of grains, each grain a copy of a small
// grain texture stamped at a jittered grid position with a random signed
// intensity; the layers get finer one after the other. Their sum, tinted
// per channel, is added to the image and weighted by the luminance curve.
//
// Below the full size the grains are the full size's: laid at the full
// size's places, with its size and draws, on a lattice of points that are
// full-size pixels, a few a side under each render pixel. Each point gets
// the layer sums of its full-size pixel to the bit; the render's pixel is
// the mean of its points' grained values, each clipped as the full size
// clips it. Grain laid at the render's own pixels with the full size's
// amplitude stays as strong as a single full-size pixel's, where the full
// size made small averages it down, and near white it pushed flats below
// white that the saved result made small keeps white.
#include "core/operators/exposure/MP_exposure_grain.h"
#include "core/operators/exposure/MP_grain_rows.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/runtime/MP_textures.h"

#include <algorithm>
#include <cmath>

void MP_TaskPre1_calcPixelAddGrain(TaskFuncParams tp);

namespace {
enum { LAYERS = 7, LAYER_ZERO = 32639 };
// Below the full size: the lattice's points a side of a render pixel at
// most, and the points of a render at most (14 bytes each).
constexpr int kLatticeMost = 6;
constexpr std::size_t kLatticePoints = std::size_t(1) << 24;

struct AnalogGrainRun {
    std::uint16_t *layers = nullptr;       // LAYERS values per pixel, interleaved
    const std::uint16_t *plane = nullptr;  // texture plane tw x th
    int tw = 0, th = 0;
    float s0 = 1.0f;                       // grain size before the layer steps
    float a7 = 0.0f;                       // layer amplitude
    int weights[3] = {16384, 16384, 16384}; // 14-bit channel weights
    // Below the full size: the full size's sides the grains are laid on,
    // the lattice's points a side of a render pixel (1 at full size), and
    // for each full-size column and row its lattice column and row, or -1.
    int fullW = 0, fullH = 0, n = 1, latticeW = 0;
    const int *pointCol = nullptr, *pointRow = nullptr;
    // Below the full size the layers are planar (layer k from k * points)
    // and each layer is laid in `bands` tasks, each on its share of the
    // lattice rows. The tables run over the full size's rows and columns
    // padded by `pad` on both sides (a grain reaches that far beyond), a
    // coordinate v at index v + pad: its lattice row or column (or -1,
    // wrapped as the full size wraps), the next index at or after it that
    // is a lattice row or column (the table's size where none is), and
    // for each band the count of its lattice rows before each index.
    std::size_t points = 0;
    int latticeH = 0, bands = 1, pad = 0, paddedW = 0, paddedH = 0;
    const int *rowPoint = nullptr, *colPoint = nullptr, *rowNext = nullptr, *colNext = nullptr;
    const int *bandRows = nullptr;
};
AnalogGrainRun g_an;

// A coordinate wrapped into 0..n-1: the layers are a torus. Footprints may
// be wider than a small image, so this is a true modulo, not one step.
inline int wrapInto(int v, int n)
{
    v %= n;
    return v < 0 ? v + n : v;
}
} // namespace

void MP_analogGrainWeights(float r, float g, float b, float out[3])
{
    r = MP_clamp(r, 0.0f, 1.0f);
    g = MP_clamp(g, 0.0f, 1.0f);
    b = MP_clamp(b, 0.0f, 1.0f);
    if (r <= 0.0f && g <= 0.0f && b <= 0.0f) {
        out[0] = out[1] = out[2] = 1.0f;
        return;
    }
    // The maximum is taken again after each division, as the weights are
    // replaced one by one.
    out[0] = r / MP_max(r, MP_max(g, b));
    out[1] = g / MP_max(out[0], MP_max(g, b));
    out[2] = b / MP_max(out[0], MP_max(out[1], b));
}

void MP_TaskPre1_calcPixelAnalogGrain(TaskFuncParams tp) { MP_TaskPre1_calcPixelAddGrain(tp); }

// Layer k on the lattice rows of band b: the full size's grains with its
// draws, each stamped on the lattice points its footprint holds as the
// full size stamps their pixels. The stamps add modulo 2^16, so their order
// does not change a bit. A row of grains that reaches none of the band's
// rows is passed over with its draws in one step of the generator.
static void analogGrainLatticeLayer(int k, int b, float s)
{
    const int width = g_an.fullW, height = g_an.fullH, pad = g_an.pad, paddedH = g_an.paddedH;
    const int lyA = int(std::int64_t(b) * g_an.latticeH / g_an.bands);
    const int lyB = int(std::int64_t(b + 1) * g_an.latticeH / g_an.bands);
    const int *count = g_an.bandRows + std::size_t(b) * std::size_t(paddedH + 1);
    const int *rowPoint = g_an.rowPoint, *colPoint = g_an.colPoint, *rowNext = g_an.rowNext,
              *colNext = g_an.colNext;
    std::uint32_t state = std::uint32_t(MP_arrayrandomseed[k].load());
    auto draw = [&state]() {
        state = MP_randStep(state);
        return MP_randOutput(state);
    };
    // A row of grains draws three values a grain: the generator's steps of
    // a row as one affine step.
    int grainsPerRow = 0;
    for (float X0 = -s; X0 < float(width) + s; X0 += 2.0f * s)
        ++grainsPerRow;
    std::uint32_t rowMul = 1u, rowAdd = 0u;
    for (int i = 0; i < 3 * grainsPerRow; ++i) {
        // A step after the row's steps so far: its factor times theirs,
        // and their offset stepped.
        rowMul = MP_randStep(rowMul) - MP_randStep(0u);
        rowAdd = MP_randStep(rowAdd);
    }
    const float intensity = g_an.a7 * (65537.0f / 4294967296.0f) * 32639.0f;
    const int tw = g_an.tw, th = g_an.th;
    const float sx = float(tw) / (2.0f * s), sy = float(th) / (2.0f * s);
    std::uint16_t *layer = g_an.layers + std::size_t(k) * g_an.points;
    const std::size_t lw = std::size_t(g_an.latticeW);
    for (float Y0 = -s; Y0 < float(height) + s; Y0 += 2.0f * s) {
        if (MP_frameCancelled())
            return;
        // A grain's centre lies within s of Y0 and its rows within s of
        // the centre; one row more each side for the truncations.
        const int ya = MP_imax(0, int(std::floor(Y0 - 2.0f * s)) - 1 + pad);
        const int yb = MP_imin(paddedH - 1, int(std::ceil(Y0 + 2.0f * s)) + 1 + pad);
        if (count[yb + 1] == count[ya]) {
            state = state * rowMul + rowAdd;
            continue;
        }
        for (float X0 = -s; X0 < float(width) + s; X0 += 2.0f * s) {
            const int u1 = draw(), u2 = draw(), u3 = draw();
            const float cx = X0 + float(u1 - 16383) * s / 16384.0f;
            const float cy = Y0 + float(u2 - 16383) * s / 16384.0f;
            const int x0 = int(cx - s), x1 = int(cx + s), y0 = int(cy - s), y1 = int(cy + s);
            const int j0 = colNext[x0 + pad];
            if (j0 > x1 + pad)
                continue;
            const int M = int(float(u3 - 16383) * intensity);
            for (int i = rowNext[y0 + pad]; i <= y1 + pad; i = rowNext[i + 1]) {
                const int ly = rowPoint[i];
                if (ly < lyA || ly >= lyB)
                    continue;
                const int Y = i - pad;
                const int ty = MP_iclamp(int(float(th / 2) + (cy - float(Y)) * sy), 0, th - 1);
                const std::uint16_t *texRow = g_an.plane + std::size_t(ty) * tw;
                std::uint16_t *row = layer + std::size_t(ly) * lw;
                for (int j = j0; j <= x1 + pad; j = colNext[j + 1]) {
                    const int X = j - pad;
                    const int tx = MP_iclamp(int(float(tw / 2) + (cx - float(X)) * sx), 0, tw - 1);
                    std::uint16_t &v = row[colPoint[j]];
                    v = std::uint16_t(v + ((M * int(texRow[tx])) >> 14));
                }
            }
        }
    }
}

// Layer tp.band_index over the whole image (below the full size over the
// full size's, on the lattice: layer tp.band_index % LAYERS on band
// tp.band_index / LAYERS), from a private copy of its array generator.
void MP_Task_calcPixelAnalogGrainNoiseMap(TaskFuncParams tp)
{
    const int k = tp.band_index % LAYERS;
    const int width = MP_frameBlock.width, height = MP_frameBlock.height;
    float s = g_an.s0;
    for (int i = 0; i <= k; ++i)
        s = 0.9f * s + 0.1f;
    if (g_an.pointCol) {
        analogGrainLatticeLayer(k, tp.band_index / LAYERS, s);
        return;
    }
    std::uint32_t state = std::uint32_t(MP_arrayrandomseed[k].load());
    auto draw = [&state]() {
        state = MP_randStep(state);
        return MP_randOutput(state);
    };
    const float intensity = g_an.a7 * (65537.0f / 4294967296.0f) * 32639.0f;
    const int tw = g_an.tw, th = g_an.th;
    const float sx = float(tw) / (2.0f * s), sy = float(th) / (2.0f * s);
    std::uint16_t *layers = g_an.layers;
    for (float Y0 = -s; Y0 < float(height) + s; Y0 += 2.0f * s) {
        // A layer is the whole image in one task, seconds on a large
        // picture, and the seven run even after a cancel: each row of
        // grains looks first.
        if (MP_frameCancelled())
            return;
        for (float X0 = -s; X0 < float(width) + s; X0 += 2.0f * s) {
            const int u1 = draw(), u2 = draw(), u3 = draw();
            const float cx = X0 + float(u1 - 16383) * s / 16384.0f;
            const float cy = Y0 + float(u2 - 16383) * s / 16384.0f;
            const int M = int(float(u3 - 16383) * intensity);
            const int x0 = int(cx - s), x1 = int(cx + s), y0 = int(cy - s), y1 = int(cy + s);
            for (int Y = y0; Y <= y1; ++Y) {
                const int ty = MP_iclamp(int(float(th / 2) + (cy - float(Y)) * sy), 0, th - 1);
                const std::size_t row = std::size_t(wrapInto(Y, height)) * std::size_t(width);
                for (int X = x0; X <= x1; ++X) {
                    const int tx = MP_iclamp(int(float(tw / 2) + (cx - float(X)) * sx), 0, tw - 1);
                    std::uint16_t &v = layers[(row + std::size_t(wrapInto(X, width))) * LAYERS + std::size_t(k)];
                    v = std::uint16_t(v + ((M * int(g_an.plane[std::size_t(ty) * tw + tx])) >> 14));
                }
            }
        }
    }
}

// The layers of rows [y_start, y_end) set to their zero level.
// Below the full size each render row holds n lattice rows of n points a
// pixel.
static void analogGrainClearRows(TaskFuncParams tp)
{
    const std::size_t width = std::size_t(MP_frameBlock.width);
    const std::size_t nn = std::size_t(g_an.n) * std::size_t(g_an.n);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        std::uint16_t *row = g_an.layers + std::size_t(y) * width * nn * LAYERS;
        std::fill(row, row + width * nn * LAYERS, std::uint16_t(LAYER_ZERO));
    }
}

// The grained value of one channel from a point's layers, as the full size
// makes it for its pixel.
static inline int analogGrained(const std::uint16_t *l, int weight, int source)
{
    std::int64_t S = -std::int64_t(LAYERS) * LAYER_ZERO;
    for (int k = 0; k < LAYERS; ++k)
        S += l[k];
    // 64-bit: the layer sum reaches about 2^18 before the weight.
    const std::int64_t n = (std::int64_t(weight) * S) >> 14;
    return int(std::min<std::int64_t>(65535, std::max<std::int64_t>(0, source + n)));
}

template <bool FULL> static void analogGrainRows(TaskFuncParams tp)
{
    if (g_an.n == 1 && !g_an.pointCol) {
        MP_grainRows<FULL>(tp, [](std::size_t i, const unsigned short *sp, int v[3]) {
            const std::uint16_t *l = g_an.layers + i * LAYERS;
            for (int ch = 0; ch < 3; ++ch)
                v[ch] = analogGrained(l, g_an.weights[ch], sp[ch]);
        });
        return;
    }
    // Below the full size: the mean of the pixel's lattice points, each
    // grained and clipped on the render's source value.
    const std::size_t width = std::size_t(MP_frameBlock.width), n = std::size_t(g_an.n);
    MP_grainRows<FULL>(tp, [width, n](std::size_t i, const unsigned short *sp, int v[3]) {
        const std::size_t x = i % width, y = i / width, lw = std::size_t(g_an.latticeW), P = g_an.points;
        int sum[3] = {0, 0, 0};
        for (std::size_t py = 0; py < n; ++py)
            for (std::size_t px = 0; px < n; ++px) {
                const std::uint16_t *l = g_an.layers + (y * n + py) * lw + x * n + px;
                std::uint16_t point[LAYERS];
                for (int k = 0; k < LAYERS; ++k)
                    point[k] = l[std::size_t(k) * P];
                for (int ch = 0; ch < 3; ++ch)
                    sum[ch] += analogGrained(point, g_an.weights[ch], sp[ch]);
            }
        const int count = int(n * n);
        for (int ch = 0; ch < 3; ++ch)
            v[ch] = (sum[ch] + count / 2) / count;
    });
}

void MP_Task_calcPixelAnalogGrain(TaskFuncParams tp) { analogGrainRows<true>(tp); }
void MP_Task_calcPixelAnalogGrainReduced(TaskFuncParams tp) { analogGrainRows<false>(tp); }

int MP_calcPixelAnalogGrain(int width, int height, unsigned short *source, unsigned short *destination,
                            int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const int slot = 900 + int(17.0f * MP_frameSlider(params, 0) + 0.05f);
    const int tw = MP_UI_GetTextureSizeX(slot), th = MP_UI_GetTextureSizeY(slot);
    const auto *tex = static_cast<const std::uint16_t *>(MP_UI_GetTexturePointer(slot));
    // Three 16-bit channels a texel; a texture of another layout would be
    // read beyond its end.
    if (!tex || tw <= 0 || th <= 0 || MP_UI_GetTextureItemsize(slot) < 6)
        return -1;
    const float a = sqrtf(MP_frameSlider(params, 1));
    float w[3];
    MP_analogGrainWeights(params->p[5][2], params->p[5][3], params->p[5][4], w);

    // Below the full size the layers are held on the lattice: up to
    // kLatticeMost points a side of a render pixel, never more than the
    // full-size pixels under it (each point is a full-size pixel of its
    // own), and fewer while the points would pass kLatticePoints.
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    const bool lattice = !rs.full();
    const int n = lattice ? MP_imax(1, MP_imin(rs.lattice(kLatticePoints, kLatticeMost), int(1.0f / rs.scale))) : 1;
    const std::size_t nn = std::size_t(n) * std::size_t(n);

    // The output image and the layers share one scratch request.
    const std::size_t npix = MP_framePixels(width, height);
    auto *base = static_cast<unsigned char *>(MP_frameScratch(std::uint64_t(npix) * (6u + 2u * LAYERS * nn)));
    auto *plane = static_cast<std::uint16_t *>(MP_frameAlloc(std::uint64_t(tw) * std::uint64_t(th) * 2u));
    int *points = lattice ? static_cast<int *>(MP_frameAlloc(std::uint64_t(rs.fullWidth + rs.fullHeight) * 4u))
                          : nullptr;
    // The grains have the full size's size in full-size pixels; the first
    // layer's are the largest. Below the full size the tables of padded
    // rows and columns and the bands' counts follow the points' table.
    const float s0 = powf(MP_frameSlider(params, 2), 1.5f) * 10.0f + 1.0f;
    const int pad = lattice ? int(3.0f * s0) + 4 : 0;
    const int paddedW = rs.fullWidth + 2 * pad, paddedH = rs.fullHeight + 2 * pad;
    const int bands = lattice ? MP_imax(1, MP_imin(MP_frameBands(), height * n)) : 1;
    int *tables = lattice ? static_cast<int *>(MP_frameAlloc(
                                (2ull * std::uint64_t(paddedW + paddedH) + 2u +
                                 std::uint64_t(bands) * std::uint64_t(paddedH + 1)) * 4u))
                          : nullptr;
    MP_EntryPass pass;
    if (!base || !plane || (lattice && (!points || !tables)) ||
        !MP_entryBegin(&pass, width, height, source, params, 6, 7, 4, false) ||
        static_cast<void *>(pass.out) != static_cast<void *>(base)) {
        MP_frameFree(plane);
        MP_frameFree(points);
        MP_frameFree(tables);
        return -1;
    }
    int *colPoint = nullptr, *rowPoint = nullptr, *colNext = nullptr, *rowNext = nullptr, *bandRows = nullptr;
    if (lattice) {
        // Point i of render column x is the full-size column under
        // x + (i + 0.5) / n; n points are at least a full-size pixel apart.
        const auto place = [n](int *table, int full, int render, float share) {
            std::fill(table, table + full, -1);
            for (int x = 0; x < render; ++x)
                for (int i = 0; i < n; ++i) {
                    const int X = MP_iclamp(int((float(x) + (float(i) + 0.5f) / float(n)) / share), 0, full - 1);
                    table[X] = x * n + i;
                }
        };
        place(points, rs.fullWidth, width, rs.shareX);
        place(points + rs.fullWidth, rs.fullHeight, height, rs.shareY);
        const auto padded = [pad](const int *table, int full, int *point, int *next) {
            const int size = full + 2 * pad;
            for (int i = 0; i < size; ++i)
                point[i] = table[wrapInto(i - pad, full)];
            next[size] = size;
            for (int i = size - 1; i >= 0; --i)
                next[i] = point[i] >= 0 ? i : next[i + 1];
        };
        colPoint = tables, rowPoint = colPoint + paddedW, colNext = rowPoint + paddedH;
        rowNext = colNext + paddedW + 1, bandRows = rowNext + paddedH + 1;
        padded(points, rs.fullWidth, colPoint, colNext);
        padded(points + rs.fullWidth, rs.fullHeight, rowPoint, rowNext);
        const int latticeH = height * n;
        for (int b = 0; b < bands; ++b) {
            const int lyA = int(std::int64_t(b) * latticeH / bands), lyB = int(std::int64_t(b + 1) * latticeH / bands);
            int *count = bandRows + std::size_t(b) * std::size_t(paddedH + 1);
            count[0] = 0;
            for (int i = 0; i < paddedH; ++i)
                count[i + 1] = count[i] + (rowPoint[i] >= lyA && rowPoint[i] < lyB ? 1 : 0);
        }
    }
    for (std::size_t i = 0, n = std::size_t(tw) * std::size_t(th); i < n; ++i)
        plane[i] = tex[3 * i + 1];

    // Seeding of the seven layer generators.
    MP_UI_SetRandomSeed(305419896);
    const int z = int(253.0f * a) + int(1000.0f * MP_frameSlider(params, 3));
    for (int i = 0; i < LAYERS; ++i) {
        const int hi = MP_rand();
        const int lo = MP_rand();
        MP_UI_SetArrayRandomSeed(i, int(std::uint32_t(hi) << 16) + lo);
        for (int j = 0; j < z; ++j) {
            const int a1 = MP_ArrayRand(i);
            const int a2 = MP_ArrayRand(i);
            MP_UI_SetArrayRandomSeed(i, int(std::uint32_t(a1) << 16) + a2);
        }
    }

    g_an = AnalogGrainRun{};
    g_an.layers = reinterpret_cast<std::uint16_t *>(base + npix * 6u);
    g_an.plane = plane;
    g_an.tw = tw;
    g_an.th = th;
    g_an.s0 = s0;
    if (lattice) {
        g_an.fullW = rs.fullWidth;
        g_an.fullH = rs.fullHeight;
        g_an.n = n;
        g_an.latticeW = width * n;
        g_an.pointCol = points;
        g_an.pointRow = points + rs.fullWidth;
        g_an.points = npix * nn;
        g_an.latticeH = height * n;
        g_an.bands = bands;
        g_an.pad = pad;
        g_an.paddedW = paddedW;
        g_an.paddedH = paddedH;
        g_an.colPoint = colPoint, g_an.rowPoint = rowPoint, g_an.colNext = colNext, g_an.rowNext = rowNext;
        g_an.bandRows = bandRows;
    }
    g_an.a7 = a / 7.0f;
    for (int ch = 0; ch < 3; ++ch)
        g_an.weights[ch] = int(16384.0f * w[ch]);

    // Seven 16-bit layers are 14 bytes a pixel: they are cleared in bands.
    TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunRows(analogGrainClearRows, tp, height, MP_frameBands()) &&
              MP_frameRunTable(MP_TaskPre1_calcPixelAnalogGrain, tp);
    if (ok) {
        for (int task = 0; task < LAYERS * bands; ++task) {
            tp.band_index = task;
            tp.band_count = LAYERS * bands;
            C_AddTask(MP_Task_calcPixelAnalogGrainNoiseMap, tp);
        }
        C_WaitTasks();
        ok = !MP_frameCancelled();
    }
    tp = MP_frameTask(params);
    if (ok)
        ok = MP_entryRunMain(MP_Task_calcPixelAnalogGrain, MP_Task_calcPixelAnalogGrainReduced, tp, height, 8);
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    MP_frameFree(plane);
    MP_frameFree(points);
    MP_frameFree(tables);
    g_an = AnalogGrainRun{};
    return rc;
}
