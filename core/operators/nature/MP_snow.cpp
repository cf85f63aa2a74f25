// "Schnee" scatters snow flakes cut out of the snow atlas of texture slot
// 32 over the picture, in ten layers from small, far flakes to large, near
// ones. The flake table is filled from the seeded generator on the calling
// thread; band tasks draw every flake's rows of their band into the run's
// work image, which starts as a copy of the source, looking at the cancel
// request as they go. Flakes leaving the picture continue at the opposite
// edge. A render below the full size (a preview, a card) draws the full
// size's flakes at the same places, each cell's corner held between the
// render's pixels, with their cells made as small as the render, and cuts
// at white what the full-size pixels under each of its pixels would hold,
// so it shows the full size's snow made smaller; the full size keeps every
// bit of its result.
#include "core/operators/nature/MP_natureops.h"

#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/nature/MP_nature_internal.h"
#include "core/runtime/MP_simd_rows.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A flake: size class, three shapes, three modulation rows, three
// weights and the cell's top-left pixel.
struct Flake {
    std::int32_t v, c[3], m[3], k[3], x, y;
};
static_assert(sizeof(Flake) == 48, "a flake record is twelve 32-bit integers");

// A pixel of a flake's scaled cell, or of a render's sums: a mean
// addition and a spread (for the sums, the spreads' squares summed), read
// and written as one.
struct SnowPair {
    float mean, spread;
};

struct SnowValues {
    const unsigned short *atlas = nullptr;
    int atlasW = 0;
    const Flake *flakes = nullptr;
    int records = 0;
    // Below the full size: the flakes' cells made as small as the render,
    // at each of the phases x phases places of a cell's corner within a
    // render pixel, as pairs of mean and spread (snowCellRows), each in the
    // window of pixels firstX[v] .. lastX[v] by firstY[v] .. lastY[v] of
    // its size class's sideX x sideY (snowLayout); the render's sums, a pair
    // a pixel (snowRowsScaled); and each axis's share of the full size, the
    // render pixels one full-size pixel covers.
    SnowPair *cells = nullptr;
    SnowPair *sums = nullptr;
    int sideX = 0, sideY = 0, phases = 1;
    float shareX = 1.0f, shareY = 1.0f;
    std::uint8_t firstX[10] = {}, lastX[10] = {}, firstY[10] = {}, lastY[10] = {};
};

// Size classes, shapes and modulation rows of the atlas: a flake's cell
// is one shape row of its size class times one modulation row.
constexpr int kSnowClasses = 10, kSnowShapes = 8, kSnowModulations = 10;
constexpr int kSnowCells = kSnowClasses * kSnowShapes * kSnowModulations;

inline int snowBorder(int sizeClass)
{
    const int border = 3 * sizeClass;
    return border < 0 ? 0 : (border > 31 ? 31 : border);
}

// A render below the full size places a flake's cell where the full size
// draws it: the full size adds texel t of the cell to the pixel at the
// cell's corner plus t, and that pixel covers [corner + t share,
// corner + (t + 1) share) of the render on each axis, share being the
// axis's (render side / full side, below 1). The corner falls between the
// render's pixels; it is held to the nearest of `phases` places a side
// within a render pixel (the render scale's supersampled lattice: a place
// a full-size pixel, as many as the cells' budget holds), and the cells
// are made small once for each place. A corner moved to the render
// pixel's edge shifted every flake by up to a pixel of the render, half of
// one on average, so that a card's small flakes lay beside those of the
// full size made small.
//
// The pixels a cell covers on an axis: at the last of its places the 64
// texels reach (phases - 1) / phases + 64 share.
inline int snowScaledSide(float share, int phases)
{
    const double reach = double(phases - 1) / double(phases) + 64.0 * double(share);
    const int side = int(std::ceil(reach));
    return side < 1 ? 1 : (side > 65 ? 65 : side);
}

// A cell's corner at `corner` (the full-size pixel edge carried onto an
// axis of the render) held to the nearest of the steps of 1 / phases of a
// render pixel, within the render's side (a corner rounded up to the side
// is the first pixel's again, as the flakes wrap round): its pixel times
// four plus its place (phases is at most four), so that the bands that
// walk every flake of the table read both without a division.
inline int snowCorner(float corner, int phases, int side)
{
    const std::int64_t steps = std::int64_t(std::floor(double(corner) * double(phases) + 0.5));
    const std::int64_t all = std::int64_t(side) * phases;
    const std::int64_t held = steps < 0 ? 0 : (steps >= all ? steps - all : steps);
    return int(held / phases) * 4 + int(held % phases);
}

// The layout of the cells of a render below the full size at `phases`
// places a side: each size class keeps the window of pixels its texels
// border .. 63 - border reach at any place, firstX .. lastX by firstY ..
// lastY (the small far flakes a few pixels, the near ones up to 65 x 65).
inline void snowLayout(SnowValues *v, const MP_RenderScale &rs, int phases)
{
    v->phases = phases;
    v->shareX = rs.shareX, v->shareY = rs.shareY;
    v->sideX = snowScaledSide(rs.shareX, phases);
    v->sideY = snowScaledSide(rs.shareY, phases);
    const double late = double(phases - 1) / double(phases);
    const auto window = [late](int border, float share, int side, std::uint8_t *first, std::uint8_t *last) {
        *first = std::uint8_t(std::floor(double(border) * double(share)));
        const int end = int(std::ceil(late + double(64 - border) * double(share))) - 1;
        *last = std::uint8_t(end < side - 1 ? end : side - 1);
    };
    for (int c = 0; c < kSnowClasses; ++c) {
        window(snowBorder(c), rs.shareX, v->sideX, &v->firstX[c], &v->lastX[c]);
        window(snowBorder(c), rs.shareY, v->sideY, &v->firstY[c], &v->lastY[c]);
    }
}

// Where the cells of each size class start in the cells' block, in pixels
// (start[10]: all of them). Class c holds its shape x modulation cells,
// each at every place, in its window: cell (c, shape, modulation) with
// its corner at place (qx, qy) starts at start[c] + (((shape x 10 +
// modulation) x phases + qy) x phases + qx) x its window's pixels.
inline std::size_t snowWindow(const SnowValues &v, int c)
{
    return std::size_t(v.lastX[c] - v.firstX[c] + 1) * std::size_t(v.lastY[c] - v.firstY[c] + 1);
}
inline void snowClassStarts(const SnowValues &v, std::size_t start[kSnowClasses + 1])
{
    const std::size_t places = std::size_t(v.phases) * std::size_t(v.phases);
    start[0] = 0;
    for (int c = 0; c < kSnowClasses; ++c)
        start[c + 1] = start[c] + std::size_t(kSnowShapes * kSnowModulations) * places * snowWindow(v, c);
}

// The places a side of a cell's corner: the render scale's lattice, a
// place a full-size pixel up to four a side, fewer while the cells would
// pass this budget.
constexpr std::uint64_t kSnowCellBudget = std::uint64_t(32) << 20;
inline int snowPhases(const MP_RenderScale &rs)
{
    int phases = rs.lattice(~std::size_t(0), 4);
    for (; phases > 1; --phases) {
        SnowValues v;
        snowLayout(&v, rs, phases);
        std::size_t start[kSnowClasses + 1];
        snowClassStarts(v, start);
        if (std::uint64_t(start[kSnowClasses]) * sizeof(SnowPair) <= kSnowCellBudget)
            break;
    }
    return phases;
}

// Texel t of a cell covers [t share, (t + 1) share) of a render pixel on an
// axis from the cell's corner, [t share S, (t + 1) share S) in steps of
// 1 / S pixel: on the steps first[t] .. first[t] + count[t] - 1 with the
// lengths (in pixels) weight[t][..] it covers there. S is at most
// ceil(1 / scale), so a texel covers less than two steps, three at most.
struct SnowSteps {
    int first[64], count[64];
    double weight[64][3];
};

void snowSteps(SnowSteps *st, double share, int S)
{
    for (int t = 0; t < 64; ++t) {
        const double lo = double(t) * share * double(S), hi = double(t + 1) * share * double(S);
        const int k0 = int(std::floor(lo));
        int n = 0;
        for (int k = k0; n < 3 && double(k) < hi; ++k, ++n) {
            const double a = lo > double(k) ? lo : double(k), b = hi < double(k + 1) ? hi : double(k + 1);
            st->weight[t][n] = (b - a) / double(S);
        }
        st->first[t] = k0, st->count[t] = n;
    }
}

// Every cell of the atlas (the product of the halved green samples of a
// shape row and a modulation row, as the full size adds it before the
// flake's weight) made as small as a render, at each place of its corner:
// each texel spreads over the pixels its rectangle of shareX x shareY
// covers, by the area it covers there. The full size adds a flake's
// texels to its pixels one by one and cuts each pixel at white, so a
// bright part under a flake stays white where the flake's texels are
// bright and keeps its colour between them; the mean of the texels under a
// render pixel alone no longer tells that. A pixel of a cell holds the
// texels under it as their mean and their spread (the root mean square
// difference from the mean over the pixel's area; where the texels cover
// less than the pixel, the rest adds nothing).
//
// The weights of a texel split into a row factor and a column factor, and
// a place moves the cell by whole steps of 1 / S pixel: each texel row is
// gathered into steps across once (the sum and the sum of squares of its
// texels, by the length of each step they cover), each place across sums
// S steps into a pixel column, those rows are gathered into steps down and
// each place down sums S of them into a pixel row. One pass over the
// texels, whatever the number of places.
//
// A band makes the cells [y_start, y_end) of the 800 (size class x 80 +
// shape x 10 + modulation), each at every place, looking at the cancel
// request before each.
void snowCellRows(TaskFuncParams tp)
{
    const SnowValues v = MP_frameValues<SnowValues>();
    const int S = v.phases;
    const std::size_t aw = std::size_t(v.atlasW);
    std::size_t start[kSnowClasses + 1];
    snowClassStarts(v, start);
    SnowSteps sx, sy;
    snowSteps(&sx, double(v.shareX), S);
    snowSteps(&sy, double(v.shareY), S);
    // The steps a window reaches from the corner: up to (side + 1) S.
    const std::size_t stepsX = std::size_t(v.sideX + 1) * std::size_t(S);
    const std::size_t stepsY = std::size_t(v.sideY + 1) * std::size_t(S);
    // across: per texel row, per step across, the sum and the sum of
    // squares of the cell's products; rows: per texel row, per pixel column
    // of the window, the same at one place across; down: per step down,
    // per pixel column.
    std::vector<double> across(64 * stepsX * 2), rows(64 * 65 * 2), down(stepsY * 65 * 2);
    for (int cell = tp.y_start; cell < tp.y_end; ++cell) {
        if (MP_frameCancelled())
            return;
        const int sizeClass = cell / (kSnowShapes * kSnowModulations);
        const int shape = cell / kSnowModulations % kSnowShapes, mod = cell % kSnowModulations;
        const int border = snowBorder(sizeClass);
        const int x0 = v.firstX[sizeClass], y0 = v.firstY[sizeClass];
        const std::size_t wx = std::size_t(v.lastX[sizeClass] - x0 + 1), wy = std::size_t(v.lastY[sizeClass] - y0 + 1);
        const std::size_t area = wx * wy;
        // The steps the texels border .. 63 - border reach.
        const int kx0 = sx.first[border], kx1 = sx.first[63 - border] + sx.count[63 - border];
        const int ky0 = sy.first[border], ky1 = sy.first[63 - border] + sy.count[63 - border];
        for (int l = border; l <= 63 - border; ++l) {
            const unsigned short *A =
                v.atlas + 3 * (std::size_t(64 * sizeClass + l) * aw + std::size_t(64 * shape)) + 1;
            const unsigned short *B = v.atlas + 3 * (std::size_t(64 * mod + l) * aw + 512) + 1;
            double *r = across.data() + std::size_t(l) * stepsX * 2;
            std::fill(r + 2 * kx0, r + 2 * kx1, 0.0);
            for (int m = border; m <= 63 - border; ++m) {
                const int AB = ((int(A[3 * m]) >> 1) * (int(B[3 * m]) >> 1)) >> 14;
                if (AB == 0)
                    continue;
                const double x = double(AB), xx = x * x;
                double *q = r + 2 * std::size_t(sx.first[m]);
                for (int n = 0; n < sx.count[m]; ++n, q += 2)
                    q[0] += x * sx.weight[m][n], q[1] += xx * sx.weight[m][n];
            }
        }
        for (int qx = 0; qx < S; ++qx) {
            // Pixel column j of the window at place qx: the steps from
            // (x0 + j) S - qx, S of them.
            for (int l = border; l <= 63 - border; ++l) {
                const double *r = across.data() + std::size_t(l) * stepsX * 2;
                double *o = rows.data() + std::size_t(l) * wx * 2;
                for (std::size_t j = 0; j < wx; ++j) {
                    const int k0 = std::max(kx0, (x0 + int(j)) * S - qx);
                    const int k1 = std::min(kx1, (x0 + int(j) + 1) * S - qx);
                    double s0 = 0.0, s1 = 0.0;
                    for (int k = k0; k < k1; ++k)
                        s0 += r[2 * k], s1 += r[2 * k + 1];
                    o[2 * j] = s0, o[2 * j + 1] = s1;
                }
            }
            std::fill(down.begin() + std::ptrdiff_t(std::size_t(ky0) * wx * 2),
                      down.begin() + std::ptrdiff_t(std::size_t(ky1) * wx * 2), 0.0);
            for (int l = border; l <= 63 - border; ++l) {
                const double *r = rows.data() + std::size_t(l) * wx * 2;
                double *q = down.data() + std::size_t(sy.first[l]) * wx * 2;
                for (int n = 0; n < sy.count[l]; ++n, q += wx * 2)
                    for (std::size_t i = 0; i < wx * 2; ++i)
                        q[i] += r[i] * sy.weight[l][n];
            }
            for (int qy = 0; qy < S; ++qy) {
                const std::size_t index = std::size_t(cell % (kSnowShapes * kSnowModulations));
                SnowPair *out = v.cells + start[sizeClass] +
                                ((index * std::size_t(S) + std::size_t(qy)) * std::size_t(S) + std::size_t(qx)) * area;
                for (std::size_t i = 0; i < wy; ++i) {
                    const int k0 = std::max(ky0, (y0 + int(i)) * S - qy);
                    const int k1 = std::min(ky1, (y0 + int(i) + 1) * S - qy);
                    for (std::size_t j = 0; j < wx; ++j) {
                        double mean = 0.0, squares = 0.0;
                        for (int k = k0; k < k1; ++k) {
                            const double *d = down.data() + (std::size_t(k) * wx + j) * 2;
                            mean += d[0], squares += d[1];
                        }
                        out[i * wx + j] = {float(mean), float(std::sqrt(std::max(0.0, squares - mean * mean)))};
                    }
                }
            }
        }
    }
}

// A band walks the whole flake table, and each flake draws up to 64 rows of
// 64 pixels: the band looks at the cancel request whenever the flakes
// walked and the pixels drawn since its last look reach this much work, a
// millisecond or so, whatever the picture's size and the flakes' sizes.
constexpr std::int64_t kSnowLookWork = std::int64_t(1) << 18;

// The work of one flake: the flake itself and the pixels it drew in the
// band. True when the band is to stop for a cancel request.
inline bool snowCancelled(std::int64_t *work, std::int64_t drawn)
{
    *work += 1 + drawn;
    if (*work < kSnowLookWork)
        return false;
    *work = 0;
    return MP_frameCancelled();
}

// The image rows of this band that rows first .. last of a flake's cell
// at row fy cover, in the piece shifted up by `shift` (0, or the height for
// the rows that wrap to the top): [*lo, *hi], empty when *hi < *lo. Adds
// the pixels a row of `width` cell columns draws there to *drawn.
inline void snowBandRows(int fy, int first, int last, int shift, int h, const TaskFuncParams &tp, int width,
                         int *lo, int *hi, std::int64_t *drawn)
{
    int a = fy + first - shift, z = fy + last - shift;
    a = a > 0 ? a : 0;
    z = z < h - 1 ? z : h - 1;
    a = a > tp.y_start ? a : tp.y_start;
    z = z < tp.y_end - 1 ? z : tp.y_end - 1;
    if (z >= a)
        *drawn += std::int64_t(z - a + 1) * width;
    *lo = a, *hi = z;
}

// Walks the flake table for a band: draw(flake, its border, &drawn) draws
// the flake's rows of the band and counts the pixels it drew; the walk
// looks at the cancel request as it goes. False when it stopped for one.
template <class Draw> bool snowWalk(const SnowValues &v, Draw draw)
{
    std::int64_t work = 0, drawn = 0;
    for (int r = 0; r < v.records; ++r) {
        if (snowCancelled(&work, drawn))
            return false;
        drawn = 0;
        const Flake &f = v.flakes[r];
        draw(f, snowBorder(f.v), &drawn);
    }
    return true;
}

void snowRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const SnowValues v = MP_frameValues<SnowValues>();
    const int w = b.width, h = b.height;
    const std::size_t aw = std::size_t(v.atlasW);
    auto green = [&](int tx, int ty) { return int(v.atlas[3 * (std::size_t(ty) * aw + std::size_t(tx)) + 1]); };
    snowWalk(v, [&](const Flake &f, int border, std::int64_t *drawn) {
        // The flake's rows f.y + l lie in [f.y + border, f.y + 63 - border];
        // those at or beyond the height wrap once to the top. Only the
        // rows of this band are visited, in the two pieces they can form.
        for (int piece = 0; piece < 2; ++piece) {
            const int shift = piece == 0 ? 0 : h;
            int lo, hi; // image rows
            snowBandRows(f.y, border, 63 - border, shift, h, tp, 64 - 2 * border, &lo, &hi, drawn);
            for (int y = lo; y <= hi; ++y) {
                const int l = y - f.y + shift;
                unsigned short *row = b.output + std::size_t(y) * std::size_t(w) * 3;
                for (int m = border; m <= 63 - border; ++m) {
                    int x = f.x + m;
                    x = x < 0 ? x + w : (x >= w ? x - w : x);
                    if (x < 0 || x >= w)
                        continue;
                    std::int32_t S = 0;
                    for (int n = 0; n < 3; ++n) {
                        const std::int32_t A = green(64 * f.c[n] + m, 64 * f.v + l);
                        const std::int32_t B = green(512 + m, 64 * f.m[n] + l);
                        S += ((((A >> 1) * (B >> 1)) >> 14) * f.k[n]) >> 14;
                    }
                    unsigned short *o = row + 3 * std::size_t(x);
                    for (int ch = 0; ch < 3; ++ch) {
                        const std::int32_t s = std::int32_t(o[ch]) + S;
                        o[ch] = (unsigned short)(s < 65535 ? s : 65535);
                    }
                }
            }
        }
    });
}

// One piece of a flake row without wrap: columns m0 .. m1 of the cell at
// image columns x0 + m. a[n] and b[n] point at the green samples of
// column 0 of the flake's shape rows and modulation rows. Each pixel adds
// S to its three samples, cut at 65535.
inline void snowPieceScalar(std::uint16_t *row, int x0, int m0, int m1, const std::uint16_t *const a[3],
                            const std::uint16_t *const bb[3], const std::int32_t k[3])
{
    for (int m = m0; m <= m1; ++m) {
        std::int32_t S = 0;
        for (int n = 0; n < 3; ++n) {
            const std::int32_t A = a[n][3 * m], B = bb[n][3 * m];
            S += ((((A >> 1) * (B >> 1)) >> 14) * k[n]) >> 14;
        }
        std::uint16_t *o = row + 3 * std::size_t(x0 + m);
        for (int ch = 0; ch < 3; ++ch) {
            const std::int32_t v = std::int32_t(o[ch]) + S;
            o[ch] = (std::uint16_t)(v < 65535 ? v : 65535);
        }
    }
}

#ifdef MP_HAVE_AVX2_ROWS
// The same eight columns at a time: the green samples picked out of eight
// RGB48 texels, the sums in 32-bit lanes (every product fits: the halves
// are below 2^15 and S x k below 2^31), the additions saturating.
MP_AVX2_FN void snowPieceAvx2(std::uint16_t *row, int x0, int m0, int m1, const std::uint16_t *const a[3],
                              const std::uint16_t *const bb[3], const std::int32_t k[3])
{
    int m = m0;
    for (; m + 7 <= m1; m += 8) {
        __m256i S = _mm256_setzero_si256();
        for (int n = 0; n < 3; ++n) {
            __m128i r, g, b;
            MP_avx2LoadRGB48(a[n] - 1 + 3 * m, &r, &g, &b);
            const __m256i A = _mm256_srai_epi32(_mm256_cvtepu16_epi32(g), 1);
            MP_avx2LoadRGB48(bb[n] - 1 + 3 * m, &r, &g, &b);
            const __m256i B = _mm256_srai_epi32(_mm256_cvtepu16_epi32(g), 1);
            const __m256i AB = _mm256_srai_epi32(_mm256_mullo_epi32(A, B), 14);
            S = _mm256_add_epi32(S, _mm256_srai_epi32(_mm256_mullo_epi32(AB, _mm256_set1_epi32(k[n])), 14));
        }
        const __m128i s16 = _mm_packus_epi32(_mm256_castsi256_si128(S), _mm256_extracti128_si256(S, 1));
        std::uint16_t *o = row + 3 * std::size_t(x0 + m);
        __m128i r, g, b;
        MP_avx2LoadRGB48(o, &r, &g, &b);
        MP_avx2StoreRGB48(o, _mm_adds_epu16(r, s16), _mm_adds_epu16(g, s16), _mm_adds_epu16(b, s16));
    }
    if (m <= m1)
        snowPieceScalar(row, x0, m, m1, a, bb, k);
}
#endif

// snowRows with each flake row's texture rows and the wrap worked out once
// a row rather than once a pixel. Every flake adds a value that is not
// negative, cut at 65535, so the sums do not depend on the order of the
// additions.
void snowRowsFast(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const SnowValues v = MP_frameValues<SnowValues>();
    const int w = b.width, h = b.height;
    const std::size_t aw = std::size_t(v.atlasW);
#ifdef MP_HAVE_AVX2_ROWS
    const bool avx2 = MP_UseAvx2Rows();
#endif
    snowWalk(v, [&](const Flake &f, int border, std::int64_t *drawn) {
        for (int piece = 0; piece < 2; ++piece) {
            const int shift = piece == 0 ? 0 : h;
            int lo, hi;
            snowBandRows(f.y, border, 63 - border, shift, h, tp, 64 - 2 * border, &lo, &hi, drawn);
            for (int y = lo; y <= hi; ++y) {
                const int l = y - f.y + shift;
                std::uint16_t *row = b.output + std::size_t(y) * std::size_t(w) * 3;
                const std::uint16_t *a[3], *bb[3];
                for (int n = 0; n < 3; ++n) {
                    a[n] = v.atlas + 3 * (std::size_t(64 * f.v + l) * aw + std::size_t(64 * f.c[n])) + 1;
                    bb[n] = v.atlas + 3 * (std::size_t(64 * f.m[n] + l) * aw + 512) + 1;
                }
                // Columns f.x + m: below 0 they wrap to the right edge, at
                // or beyond the width to the left edge, once; what lies
                // outside after that is passed over.
                const int segs[3][2] = {{-w, w}, {0, 0}, {w, -w}};
                for (const auto &sg : segs) {
                    // Piece of m where f.x + m lies in [sg[0], sg[0] + w):
                    // column f.x + m + sg[1].
                    int m0 = sg[0] - f.x, m1 = sg[0] + w - 1 - f.x;
                    m0 = m0 > border ? m0 : border;
                    m1 = m1 < 63 - border ? m1 : 63 - border;
                    if (m0 > m1)
                        continue;
                    const int x0 = f.x + sg[1];
#ifdef MP_HAVE_AVX2_ROWS
                    if (avx2) {
                        snowPieceAvx2(row, x0, m0, m1, a, bb, f.k);
                        continue;
                    }
#endif
                    snowPieceScalar(row, x0, m0, m1, a, bb, f.k);
                }
            }
        }
    });
}

// How far a pixel's flakes leave it below white on the mean, when they
// spread about that mean as a normal spread of width 1 cut at white z
// widths above the mean: g(z) = E[max(0, Z - z)] = phi(z) - z (1 - Phi(z))
// for a standard normal Z, so the mean of the cut pixels is
// mean - width g(z). The table holds g at every 32nd of a width from -8
// to 8, filled once from erfc and exp; between its entries g is taken
// on the straight line, which strays from it by at most 0.4 / 8 / 32^2,
// below 5e-5 widths. Beyond 8 widths above white the cut takes nothing
// (g below 1e-16), beyond 8 widths below everything (g(z) = -z).
constexpr int kSnowCutSteps = 32, kSnowCutReach = 8;
constexpr int kSnowCutEntries = 2 * kSnowCutReach * kSnowCutSteps + 1;

const float *snowCutTable()
{
    static const std::vector<float> table = [] {
        std::vector<float> g(kSnowCutEntries + 1);
        for (int i = 0; i < kSnowCutEntries; ++i) {
            const double z = double(i) / double(kSnowCutSteps) - double(kSnowCutReach);
            const double tail = 0.5 * std::erfc(z * 0.70710678118654752);
            const double density = 0.39894228040143268 * std::exp(-0.5 * z * z);
            g[std::size_t(i)] = float(std::max(0.0, density - z * tail));
        }
        g[kSnowCutEntries] = g[kSnowCutEntries - 1]; // the step past the last entry
        return g;
    }();
    return table.data();
}

// The mean of a source sample plus a sum spread about `mean` with width
// `spread`, each cut at white, rounded.
inline std::uint16_t snowMeanBelowWhite(float base, float mean, float spread, float perSpread, const float *g)
{
    constexpr float top = 65535.0f;
    const float mu = base + mean;
    float r = mu;
    if (spread > 1e-3f) {
        const float z = (top - mu) * perSpread;
        if (z < float(kSnowCutReach)) {
            if (z <= -float(kSnowCutReach))
                r = top;
            else {
                const float t = (z + float(kSnowCutReach)) * float(kSnowCutSteps);
                const int i = int(t);
                const float f = t - float(i);
                r = mu - spread * (g[i] + f * (g[i + 1] - g[i]));
            }
        }
    }
    r = r < top ? r : top;
    return std::uint16_t((r > 0.0f ? r : 0.0f) + 0.5f);
}

// The flakes of a render below the full size: the full size's flake table
// (same flakes, same places as shares of the picture) with each flake's
// cell made as small as the render, so the render shows the full size's
// snow made smaller. The full size adds a flake's texels to its pixels
// and cuts each pixel at white, and flakes lying over each other put their
// bright texels on different pixels: each render pixel gathers the sum of
// its flakes' mean additions (the weighted sum of their three scaled
// cells' means) and the sum of their spreads squared, and then takes the
// full-size pixels under it as a normal spread about the source plus that
// sum, with the root of the spreads' sum as its width, each cut at white
// (snowMeanBelowWhite). A flake's three cells lie over its one place,
// bright where it is and dark around it, so their spreads add before they
// are squared.
//
// A band clears its rows of the sums, walks the flakes into them and
// turns them into its rows of the render: every flake adds to a pixel in
// the table's order whatever the bands, so the sums do not depend on the
// thread count.
void snowRowsScaled(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const SnowValues v = MP_frameValues<SnowValues>();
    const int w = b.width, h = b.height, S = v.phases;
    const std::size_t stride = std::size_t(w);
    std::size_t start[kSnowClasses + 1];
    snowClassStarts(v, start);
    // The pixels of its window that a size class's texels reach at each
    // place (the window holds those of every place): the steps of its
    // first and its last texel, moved by the place.
    int reachX[kSnowClasses][4][2], reachY[kSnowClasses][4][2];
    {
        SnowSteps sx, sy;
        snowSteps(&sx, double(v.shareX), S);
        snowSteps(&sy, double(v.shareY), S);
        for (int c = 0; c < kSnowClasses; ++c)
            for (int q = 0; q < S; ++q) {
                const int a = snowBorder(c), e = 63 - a;
                reachX[c][q][0] = std::max(int(v.firstX[c]), (sx.first[a] + q) / S);
                reachX[c][q][1] = std::min(int(v.lastX[c]), (sx.first[e] + sx.count[e] - 1 + q) / S);
                reachY[c][q][0] = std::max(int(v.firstY[c]), (sy.first[a] + q) / S);
                reachY[c][q][1] = std::min(int(v.lastY[c]), (sy.first[e] + sy.count[e] - 1 + q) / S);
            }
    }
    SnowPair *const sums = v.sums;
    std::fill(sums + std::size_t(tp.y_start) * stride, sums + std::size_t(tp.y_end) * stride, SnowPair{0.0f, 0.0f});
    const bool walked = snowWalk(v, [&](const Flake &f, int, std::int64_t *drawn) {
        // The cell's corner: its render pixel and its place within it.
        const int x0 = f.x >> 2, qx = f.x & 3, y0 = f.y >> 2, qy = f.y & 3;
        const int c0 = reachX[f.v][qx][0], c1 = reachX[f.v][qx][1];
        const int p0 = reachY[f.v][qy][0], p1 = reachY[f.v][qy][1];
        // The band's rows of the flake's two pieces first: most flakes of
        // the table lie in other bands.
        int lo[2], hi[2];
        for (int piece = 0; piece < 2; ++piece)
            snowBandRows(y0, p0, p1, piece == 0 ? 0 : h, h, tp, c1 - c0 + 1, &lo[piece], &hi[piece], drawn);
        if (hi[0] < lo[0] && hi[1] < lo[1])
            return;
        const int wx0 = v.firstX[f.v], wy0 = v.firstY[f.v];
        const std::size_t wx = std::size_t(v.lastX[f.v] - wx0 + 1), area = snowWindow(v, f.v);
        const SnowPair *cell[3];
        float k[3];
        for (int n = 0; n < 3; ++n) {
            const std::size_t index = std::size_t(f.c[n] * kSnowModulations + f.m[n]);
            cell[n] = v.cells + start[f.v] +
                      ((index * std::size_t(S) + std::size_t(qy)) * std::size_t(S) + std::size_t(qx)) * area;
            k[n] = float(f.k[n]) * (1.0f / 16384.0f);
        }
        for (int piece = 0; piece < 2; ++piece) {
            const int shift = piece == 0 ? 0 : h;
            for (int y = lo[piece]; y <= hi[piece]; ++y) {
                const std::size_t l = std::size_t(y - y0 + shift - wy0) * wx;
                SnowPair *row = sums + std::size_t(y) * stride;
                for (int px = c0; px <= c1; ++px) {
                    int x = x0 + px;
                    x = x >= w ? x - w : x;
                    if (x < 0 || x >= w)
                        continue;
                    const std::size_t i = l + std::size_t(px - wx0);
                    const SnowPair &e0 = cell[0][i], &e1 = cell[1][i], &e2 = cell[2][i];
                    const float spread = k[0] * e0.spread + k[1] * e1.spread + k[2] * e2.spread;
                    SnowPair &o = row[x];
                    o.mean += k[0] * e0.mean + k[1] * e1.mean + k[2] * e2.mean;
                    o.spread += spread * spread;
                }
            }
        }
    });
    if (!walked)
        return;
    const float *g = snowCutTable();
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        std::uint16_t *o = b.output + std::size_t(y) * std::size_t(w) * 3;
        const SnowPair *sum = sums + std::size_t(y) * stride;
        for (int x = 0; x < w; ++x, o += 3, ++sum) {
            const float mean = sum->mean, spread = std::sqrt(sum->spread);
            const float perSpread = spread > 1e-3f ? 1.0f / spread : 0.0f;
            for (int ch = 0; ch < 3; ++ch)
                o[ch] = snowMeanBelowWhite(float(o[ch]), mean, spread, perSpread, g);
        }
    }
}

} // namespace

int MP_snowLayerCount(float density)
{
    const float d = density > 0.0f ? (density < 1.0f ? density : 1.0f) : 0.0f;
    return int((0.99f * d + 0.01f) * 40000.0f);
}

MP_NATURE_ENTRY(Snow)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float density = MP_frameSlider(params, 0);
    const float size = MP_frameSlider(params, 1);
    const float intensity = MP_frameSlider(params, 2);
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    const bool scaled = !rs.full();
    // The table of ten layers of at most 40,000 flakes each, the full
    // size's at every scale: a smaller render draws the same flakes
    // smaller (their size class too is the full size's).
    const int count = MP_snowLayerCount(density);
    Flake *flakes = static_cast<Flake *>(MP_frameAlloc(std::uint64_t(count) * 10u * sizeof(Flake)));
    if (!flakes)
        return -1;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, -1, false)) {
        MP_frameFree(flakes);
        return -1;
    }
    // The work image starts as the source, copied in bands on the pool.
    MP_CopyInBands(pass.out, source, MP_framePixels(width, height) * 3 * sizeof(unsigned short));

    // An atlas too small for its 9 x 10 tiles counts as none: nothing drawn.
    SnowValues v;
    const void *atlas = MP_UI_GetTexturePointer(MP_SNOW_TEXTURE_SLOT);
    const bool haveAtlas = atlas && MP_UI_GetTextureItemsize(MP_SNOW_TEXTURE_SLOT) == 6 &&
                           MP_UI_GetTextureSizeX(MP_SNOW_TEXTURE_SLOT) >= 576 &&
                           MP_UI_GetTextureSizeY(MP_SNOW_TEXTURE_SLOT) >= 640;
    MP_UI_SetRandomSeed(305419896);
    bool ok = true;
    SnowPair *cells = nullptr, *sums = nullptr;
    const TaskFuncParams tp = MP_frameTask(params);
    if (haveAtlas) {
        if (scaled)
            snowLayout(&v, rs, snowPhases(rs));
        const float kScale = intensity * 5.0659178e-06f;
        MP_NatureDraws draws;
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < count; ++j) {
                int r[12];
                for (int n = 0; n < 12; ++n)
                    r[n] = draws.next() & 0x7FFF;
                Flake &f = flakes[std::size_t(i) * std::size_t(count) + std::size_t(j)];
                const int shrink = int(float(i) * float(r[0]) * (1.0f / 32768.0f) * (0.99f * size + 0.01f));
                f.v = 9 - shrink > 0 ? 9 - shrink : 0;
                for (int n = 0; n < 3; ++n) {
                    f.c[n] = r[1 + n] & 7;
                    f.m[n] = r[4 + n] % 10;
                    f.k[n] = int(float(r[7 + n]) * kScale * 16384.0f);
                }
                if (!scaled) {
                    f.x = int(float(r[10]) * float(width) / 32768.0f);
                    f.y = int(float(r[11]) * float(height) / 32768.0f);
                    continue;
                }
                // Below the full size: the full size's corner, its pixel
                // edge carried onto the render by the axis's share.
                const int X = int(float(r[10]) * float(rs.fullWidth) / 32768.0f);
                const int Y = int(float(r[11]) * float(rs.fullHeight) / 32768.0f);
                f.x = snowCorner(rs.toRenderX(float(X) - 0.5f) + 0.5f, v.phases, width);
                f.y = snowCorner(rs.toRenderY(float(Y) - 0.5f) + 0.5f, v.phases, height);
            }
        v.atlas = static_cast<const unsigned short *>(atlas);
        v.atlasW = MP_UI_GetTextureSizeX(MP_SNOW_TEXTURE_SLOT);
        v.flakes = flakes;
        v.records = count * 10;
        if (scaled) {
            std::size_t start[kSnowClasses + 1];
            snowClassStarts(v, start);
            cells = static_cast<SnowPair *>(MP_frameAlloc(std::uint64_t(start[kSnowClasses]) * sizeof(SnowPair)));
            sums = static_cast<SnowPair *>(MP_frameAlloc(std::uint64_t(MP_framePixels(width, height)) * sizeof(SnowPair)));
            if (!cells || !sums) {
                if (MP_frameBlock.failure)
                    MP_frameBlock.failure->set(); // no memory for the cells or sums: a failure, not a cancel
            }
            v.cells = cells;
            v.sums = sums;
        }
        MP_frameSetValues(v);
        if (scaled)
            ok = cells && sums && MP_frameRunRows(snowCellRows, tp, kSnowCells, MP_frameBands()) &&
                 MP_frameRunRows(snowRowsScaled, tp, height, MP_frameBands());
        else
            ok = MP_frameRunRows(MP_natureReference() ? snowRows : snowRowsFast, tp, height, MP_frameBands());
    }
    MP_frameFree(cells);
    MP_frameFree(sums);
    MP_frameFree(flakes);
    if (!ok || !MP_entryIsFull(params))
        return MP_entryFinish(&pass, ok, destination, width, height);
    // Layer mode, opacity or selection: the snow blended over the source
    // straight into the destination (each pixel reads only the pixels it
    // replaces).
    MP_frameBlock.input = pass.out;
    MP_frameBlock.output = destination;
    const bool ran = MP_entryRunDirect(MP_entryLayerRows, tp, height, MP_frameMainTasks(), 0);
    return MP_entryFinishDirect(&pass, ran, width, height);
}
