// "Schnee" scatters snow flakes cut out of the snow atlas of texture slot
// 32 over the picture, in ten layers from small, far flakes to large, near
// ones. The flake table is filled from the seeded generator on the calling
// thread; band tasks draw every flake's rows of their band into the run's
// work image, which starts as a copy of the source, looking at the cancel
// request as they go. Flakes leaving the picture continue at the opposite
// edge. A render below the full size (a preview, a card) draws the full
// size's flakes at the same places with their cells made as small as the
// render, so it shows the full size's snow made smaller; the full size
// keeps every bit of its result.
#include "core/operators/nature/MP_natureops.h"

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

struct SnowValues {
    const unsigned short *atlas = nullptr;
    int atlasW = 0;
    const Flake *flakes = nullptr;
    int records = 0;
    // Below the full size: the flakes' cells made as small as the render,
    // side x side pixels each (see snowScaledCells).
    const float *cells = nullptr;
    int side = 0;
    float scale = 1.0f;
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

// The side of a flake's cell rendered at the scale s (0 < s < 1): the 64
// pixels of the full size's cell cover 64 s pixels.
inline int snowScaledSide(float s)
{
    const int side = int(std::ceil(64.0 * double(s)));
    return side < 1 ? 1 : (side > 64 ? 64 : side);
}

// Every cell of the atlas (the product of the halved green samples of a
// shape row and a modulation row, as the full size adds it before the
// flake's weight) made as small as a render at the scale s: each texel
// spreads over the pixels its square of s x s covers, by the area it
// covers there, so a pixel holds the mean of the texels under it. Cell
// (size class v, shape c, modulation m) starts at ((v x 8 + c) x 10 + m) x
// side x side.
void snowScaledCells(float *cells, int side, float s, const unsigned short *atlas, int atlasW)
{
    const std::size_t aw = std::size_t(atlasW);
    auto green = [&](int tx, int ty) { return int(atlas[3 * (std::size_t(ty) * aw + std::size_t(tx)) + 1]); };
    // Texel t covers [t s, (t + 1) s): pixel p[t] with weight a[t], and
    // pixel p[t] + 1 with weight b[t] where it reaches into that.
    int p[64];
    double a[64], b[64];
    for (int t = 0; t < 64; ++t) {
        const double lo = double(t) * double(s), hi = double(t + 1) * double(s);
        p[t] = int(std::floor(lo));
        const double edge = double(p[t] + 1);
        a[t] = (hi < edge ? hi : edge) - lo;
        b[t] = hi > edge && p[t] + 1 < side ? hi - edge : 0.0;
    }
    const std::size_t area = std::size_t(side) * std::size_t(side);
    std::vector<double> acc(area);
    for (int v = 0; v < kSnowClasses; ++v) {
        const int border = snowBorder(v);
        for (int c = 0; c < kSnowShapes; ++c)
            for (int mod = 0; mod < kSnowModulations; ++mod) {
                std::fill(acc.begin(), acc.end(), 0.0);
                for (int l = border; l <= 63 - border; ++l)
                    for (int m = border; m <= 63 - border; ++m) {
                        const int A = green(64 * c + m, 64 * v + l), B = green(512 + m, 64 * mod + l);
                        const double AB = double(((A >> 1) * (B >> 1)) >> 14);
                        double *r0 = acc.data() + std::size_t(p[l]) * std::size_t(side);
                        r0[p[m]] += AB * a[l] * a[m];
                        if (b[m] > 0.0)
                            r0[p[m] + 1] += AB * a[l] * b[m];
                        if (b[l] > 0.0) {
                            double *r1 = r0 + side;
                            r1[p[m]] += AB * b[l] * a[m];
                            if (b[m] > 0.0)
                                r1[p[m] + 1] += AB * b[l] * b[m];
                        }
                    }
                float *out = cells + std::size_t((v * kSnowShapes + c) * kSnowModulations + mod) * area;
                for (std::size_t i = 0; i < area; ++i)
                    out[i] = float(acc[i]);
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

// The flakes of a render below the full size: the full size's flake table
// (same flakes, same places as shares of the picture) with each flake's
// cell made as small as the render, so the render shows the full size's
// snow made smaller. A flake adds the weighted sum of its three scaled
// cells, rounded, to each pixel it covers, cut at 65535.
void snowRowsScaled(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const SnowValues v = MP_frameValues<SnowValues>();
    const int w = b.width, h = b.height, side = v.side;
    const std::size_t area = std::size_t(side) * std::size_t(side);
    const float s = v.scale;
    snowWalk(v, [&](const Flake &f, int border, std::int64_t *drawn) {
        // The pixels the cell's texels border .. 63 - border reach.
        const int p0 = int(std::floor(float(border) * s));
        int p1 = int(std::ceil(float(64 - border) * s)) - 1;
        p1 = p1 < side - 1 ? p1 : side - 1;
        const float *cell[3];
        float k[3];
        for (int n = 0; n < 3; ++n) {
            cell[n] = v.cells + std::size_t((f.v * kSnowShapes + f.c[n]) * kSnowModulations + f.m[n]) * area;
            k[n] = float(f.k[n]) * (1.0f / 16384.0f);
        }
        for (int piece = 0; piece < 2; ++piece) {
            const int shift = piece == 0 ? 0 : h;
            int lo, hi;
            snowBandRows(f.y, p0, p1, shift, h, tp, p1 - p0 + 1, &lo, &hi, drawn);
            for (int y = lo; y <= hi; ++y) {
                const std::size_t l = std::size_t(y - f.y + shift) * std::size_t(side);
                std::uint16_t *row = b.output + std::size_t(y) * std::size_t(w) * 3;
                for (int px = p0; px <= p1; ++px) {
                    int x = f.x + px;
                    x = x >= w ? x - w : x;
                    if (x < 0 || x >= w)
                        continue;
                    const float add = k[0] * cell[0][l + px] + k[1] * cell[1][l + px] + k[2] * cell[2][l + px];
                    const std::int32_t S = std::int32_t(add + 0.5f);
                    std::uint16_t *o = row + 3 * std::size_t(x);
                    for (int ch = 0; ch < 3; ++ch) {
                        const std::int32_t sum = std::int32_t(o[ch]) + S;
                        o[ch] = (std::uint16_t)(sum < 65535 ? sum : 65535);
                    }
                }
            }
        }
    });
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
    const float ps = params->previewscalingfactor;
    const float s = (ps > 0.0f && ps <= 1.0f) ? ps : 1.0f;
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
    float *cells = nullptr;
    const TaskFuncParams tp = MP_frameTask(params);
    if (haveAtlas) {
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
                f.x = int(float(r[10]) * float(width) / 32768.0f);
                f.y = int(float(r[11]) * float(height) / 32768.0f);
            }
        v.atlas = static_cast<const unsigned short *>(atlas);
        v.atlasW = MP_UI_GetTextureSizeX(MP_SNOW_TEXTURE_SLOT);
        v.flakes = flakes;
        v.records = count * 10;
        if (s < 1.0f) {
            v.side = snowScaledSide(s);
            v.scale = s;
            const std::uint64_t area = std::uint64_t(v.side) * std::uint64_t(v.side);
            cells = static_cast<float *>(MP_frameAlloc(std::uint64_t(kSnowCells) * area * sizeof(float)));
            if (cells)
                snowScaledCells(cells, v.side, s, v.atlas, v.atlasW);
            else if (MP_frameBlock.failure)
                MP_frameBlock.failure->set(); // no memory for the cells: a failure, not a cancel
            v.cells = cells;
        }
        MP_frameSetValues(v);
        if (s < 1.0f)
            ok = cells && MP_frameRunRows(snowRowsScaled, tp, height, MP_frameBands());
        else
            ok = MP_frameRunRows(MP_natureReference() ? snowRows : snowRowsFast, tp, height, MP_frameBands());
    }
    MP_frameFree(cells);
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
