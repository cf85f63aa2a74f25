// "Wave Distort" moves the picture by crossed sine waves whose phase follows
// the animation counter and brightens it by a second, luminance-shifted wave
// pattern whose strength per luminance is a curve; "Glasscheibe" looks
// through structured glass: the glass texture of slot 2, tiled across the
// picture, bends the line of sight by its red and blue channels and shades
// the result by the angle to a light position. Both report progress after
// every 4th chunk.
#include "core/operators/geometry/MP_geometryops.h"
#include "core/operators/geometry/MP_geometry_internal.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/pixels/MP_gather_avx2.h"
#include "core/runtime/MP_textures.h"

#include <cstdint>
#include <immintrin.h>

namespace {

// ---- Samples and stores of a row ------------------------------------------------
// The samples of n source points (sx, sy) of a w x h picture: inside[i] 1
// where the point lies inside (MP_geoInside), and there the channels of
// MP_geoSampleInside as floats (k / 65535 as the core's samplers give
// them); 0 and 0 outside.
void sampleRowPlain(const unsigned short *img, int w, int h, int n, const float *sx, const float *sy, float *r,
                    float *g, float *b, int *inside)
{
    const float W = float(w), H = float(h);
    for (int i = 0; i < n; ++i) {
        int v[3] = {0, 0, 0};
        inside[i] = MP_geoInside(sx[i], sy[i], W, H) ? 1 : 0;
        if (inside[i])
            MP_geoSampleInside(img, w, h, sx[i], sy[i], v);
        r[i] = float(v[0]) * mp_interpol::kToFloat;
        g[i] = float(v[1]) * mp_interpol::kToFloat;
        b[i] = float(v[2]) * mp_interpol::kToFloat;
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
// The same, eight points at a time with gathers for those with both taps of
// each row inside (0 <= sx < w - 1, 0 <= sy < h - 1; the others take the
// plain sample), the tap rows of the points two groups ahead asked for
// first (core/pixels/MP_gather_avx2.h).
__attribute__((target("avx2"))) void sampleRowAvx2(const unsigned short *img, int w, int h, int n, const float *sx,
                                                   const float *sy, float *r, float *g, float *b, int *inside)
{
    const __m256 zero = _mm256_setzero_ps(), xi = _mm256_set1_ps(float(w - 1)), yi = _mm256_set1_ps(float(h - 1));
    const __m256 toFloat = _mm256_set1_ps(mp_interpol::kToFloat);
    const __m256i one = _mm256_set1_epi32(1);
    constexpr int ahead = 8 * mp_gather::kPrefetchGroups;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        if (i + ahead + 8 <= n)
            mp_gather::prefetchTapRows(img, w, sx + i + ahead, sy + i + ahead, float(w - 1), float(h - 1));
        const __m256 x = _mm256_loadu_ps(sx + i), y = _mm256_loadu_ps(sy + i);
        const __m256 inner = _mm256_and_ps(
            _mm256_and_ps(_mm256_cmp_ps(x, zero, _CMP_GE_OQ), _mm256_cmp_ps(x, xi, _CMP_LT_OQ)),
            _mm256_and_ps(_mm256_cmp_ps(y, zero, _CMP_GE_OQ), _mm256_cmp_ps(y, yi, _CMP_LT_OQ)));
        // Points with a tap outside take the plain sample after the others'
        // gathers (which skip them).
        const int innerLanes = _mm256_movemask_ps(inner);
        if (innerLanes == 0) {
            sampleRowPlain(img, w, h, 8, sx + i, sy + i, r + i, g + i, b + i, inside + i);
            continue;
        }
        __m256i cr, cg, cb;
        mp_gather::bilinear8(img, w, x, y, _mm256_castps_si256(inner), cr, cg, cb);
        _mm256_storeu_ps(r + i, _mm256_mul_ps(_mm256_cvtepi32_ps(cr), toFloat));
        _mm256_storeu_ps(g + i, _mm256_mul_ps(_mm256_cvtepi32_ps(cg), toFloat));
        _mm256_storeu_ps(b + i, _mm256_mul_ps(_mm256_cvtepi32_ps(cb), toFloat));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(inside + i), one);
        if (innerLanes != 0xFF)
            for (int k = 0; k < 8; ++k)
                if (!(innerLanes & (1 << k)))
                    sampleRowPlain(img, w, h, 1, sx + i + k, sy + i + k, r + i + k, g + i + k, b + i + k,
                                   inside + i + k);
    }
    sampleRowPlain(img, w, h, n - i, sx + i, sy + i, r + i, g + i, b + i, inside + i);
}
#endif

// The row sampler of this processor's vector path.
void sampleRow(const unsigned short *img, int w, int h, int n, const float *sx, const float *sy, float *r, float *g,
               float *b, int *inside)
{
#if defined(__GNUC__) && defined(__x86_64__)
    if (MP_simdPath() >= MP_SIMD_AVX2 && w < (1 << 24) && h < (1 << 24) &&
        std::uint64_t(w) * std::uint64_t(h) * 3u + 8u < (std::uint64_t(1) << 31)) {
        sampleRowAvx2(img, w, h, n, sx, sy, r, g, b, inside);
        return;
    }
#endif
    sampleRowPlain(img, w, h, n, sx, sy, r, g, b, inside);
}

// n pixels (o0, o1, o2) stored as MP_frameStore does, the branches written
// as selects of the same values so that the loop runs on vectors.
MP_GEO_ROW_OPTIONS MP_SIMD_BODY void storeRowBody(int n, const float *__restrict o0, const float *__restrict o1,
                                                  const float *__restrict o2, unsigned short *__restrict out)
{
    for (int x = 0; x < n; ++x) {
        const float e[3] = {o0[x], o1[x], o2[x]};
        for (int c = 0; c < 3; ++c) {
            const float v = e[c];
            float q = v * 65535.0f;
            q = v >= 1.0f ? 65535.0f : q;
            q = v > 0.0f ? q : 0.0f;
            out[3 * x + c] = (unsigned short)int(q);
        }
    }
}
constexpr auto storeRow = &MP_GeoRowBuilds<&storeRowBody>::call;

// The full task's ending of a row, the layer mode chosen once for it.
void storeFullRow(TaskFuncParams tp, int y, int x0, int n, const float *o0, const float *o1, const float *o2)
{
    MP_geoStoreFullRow(tp.params, y, x0, n, o0, o1, o2);
}

// ---- Wave Distort --------------------------------------------------------------
// MP_temp_table: the curve "Wellenreflektion" over 0..1; MP_temp2_table and
// MP_temp3_table: one period of sine and cosine over the entries 0..65535.
// The points of a render's lattices at most (MP_RenderScale::lattice).
constexpr std::size_t kWaveLatticePoints = std::size_t(1) << 23;
struct WaveValues {
    float waveZoomDivisor = 1.0f;        // Zi = 1 / (1 + "Zoom")
    float waveFreqH = 0.0f, waveFreqV = 0.0f; // Fh, Fv: radians over the width and height
    float waveAmpH = 0.0f, waveAmpV = 0.0f;   // Ah, Av: fractions of the width and height
    float waveCounter = 0.0f;            // the record's anim_count
    // Below the full size: the full size the render stands for and the
    // points a side of each render pixel's lattice (1: the render's own
    // pixel centres).
    MP_RenderScale scale;
    int lattice = 1;
};

void wavePiece(TaskFuncParams tp)
{
    // The curve's points are limited to 0..1 like every slider value.
    float s[12];
    for (int i = 0; i < 12; ++i)
        s[i] = MP_frameSlider(tp.params, 5, i);
    MP_cubicSplineTable(tp.y_start, tp.y_end, MP_temp_table, s[0], s[2], s[4], s[6], s[8], s[10], s[1], s[3], s[5],
                        s[7], s[9], s[11]);
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float a = ((float(i) * (1.0f / 65535.0f)) * MP_GEO_PI) * 2.0f;
        MP_temp2_table[i] = std::sin(a);
        MP_temp3_table[i] = std::cos(a);
    }
}

// The rule of a picture of W x H pixels (the run's own size, or below the
// full size the full size's): where the line of sight of point (X, Y)
// meets the picture, and the brightening the waves give it there for a
// source of luminance L.
struct WaveRule {
    float W, H, iW, iH, Zi, ampX, ampY, kx1, ky1, kx3, ky3, kx17, ky21, p5, p67, p21, p25, p13, p19;
    const float *SIN = MP_temp2_table, *COS = MP_temp3_table;
    WaveRule(const WaveValues &v, float width, float height) : W(width), H(height)
    {
        const float A = v.waveCounter;
        Zi = v.waveZoomDivisor;
        iW = 1.0f / W, iH = 1.0f / H;
        const float a = iW * v.waveFreqH, bb = iH * v.waveFreqV;
        kx1 = 65535.0f * (a / MP_GEO_TWO_PI), ky1 = 65535.0f * (bb / MP_GEO_TWO_PI);
        kx3 = 65535.0f * (3.0f * a / MP_GEO_TWO_PI), ky3 = 65535.0f * (3.0f * bb / MP_GEO_TWO_PI);
        kx17 = 65535.0f * (1.7f * a / MP_GEO_TWO_PI), ky21 = 65535.0f * (2.1f * bb / MP_GEO_TWO_PI);
        ampX = W * v.waveAmpH, ampY = H * v.waveAmpV;
        p5 = 5.0f * A, p67 = -6.7f * A, p21 = 2.1f * A, p25 = -2.5f * A, p13 = -1.3f * A, p19 = 1.9f * A;
    }
    float Zx(float X) const { return (((X * iW) - 0.5f) * Zi + 0.5f) * W; }
    float Zy(float Y) const { return (((Y * iH) - 0.5f) * Zi + 0.5f) * H; }
    // The source point of (X, Y); false when the line of sight leaves the
    // picture.
    bool sight(float X, float Y, float *sx, float *sy) const
    {
        const float cv = COS[MP_geoWrap16(((Y - X) + p67) * ky1)];
        const float sh = SIN[MP_geoWrap16(((X + Y) + p5) * kx1)];
        *sx = Zx(ampX * sh + X), *sy = Zy(cv * ampY + Y);
        return MP_geoInside(*sx, *sy, W, H);
    }
    // The gain of the brightening at (X, Y) for a source of luminance L.
    float brightening(float X, float Y, float L) const
    {
        const float u = W * L * 0.1f + X, vv = H * L * -0.1f + Y;
        const float X2 = Zx(ampX * SIN[MP_geoWrap16((u + vv + p21) * kx3)] * 1.5f + u);
        const float Y2 = Zy(ampY * COS[MP_geoWrap16(((vv - u) + p25) * ky3)] * 1.5f + vv);
        const float t =
            std::fabs(SIN[MP_geoWrap16((X2 + Y2 + p13) * kx17)] + COS[MP_geoWrap16(((Y2 - X2) + p19) * ky21)]) * -0.5f +
            1.0f;
        const float t2 = t * t;
        const float m = t2 * t2 * 0.5f;
        return (m + 0.001f) + 1.0f;
    }
};

// The columns x0 .. x1 - 1 of one row by the rule, pixel by pixel: the
// rows whose table phases leave the range of int (a far animation counter)
// take this path.
template <bool FULL> void waveRowExact(TaskFuncParams tp, int y, int x0, int x1)
{
    const TaskParamsV &b = MP_frameBlock;
    const int w = b.width, h = b.height;
    // The picture's coordinates are whole numbers below 2^24: their sums
    // and differences as floats are those of the integers.
    const WaveRule rule(MP_frameValues<WaveValues>(), float(w), float(h));
    const float *SPL = MP_temp_table;
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const std::size_t rowLen = std::size_t(w) * 3;
    for (int x = x0; x < x1; ++x) {
        const std::size_t i = std::size_t(y) * rowLen + 3 * std::size_t(x);
        unsigned short *op = b.output + i;
        MP_float3 s{0.0f, 0.0f, 0.0f};
        float wt = 1.0f;
        if (FULL) {
            s = MP_frameLoad(b.source + i);
            if (!MP_entrySelected<true>(tp.params, x, y, op, s, &wt))
                continue;
        }
        MP_float3 out{0.0f, 0.0f, 0.0f};
        float sx, sy;
        if (rule.sight(float(x), float(y), &sx, &sy)) {
            const MP_float3 c = MP_tex2D16intBilinear(w, h, b.source, sx, sy);
            const float L = lw.x * c.x + lw.y * c.y + lw.z * c.z;
            const float gain = rule.brightening(float(x), float(y), L);
            const float sp = SPL[MP_geoClamp16(L * 65535.0f)];
            out = {c.x * (1.0f - sp) + c.x * gain * sp, c.y * (1.0f - sp) + c.y * gain * sp,
                   c.z * (1.0f - sp) + c.z * gain * sp};
        }
        if (FULL)
            MP_entryStoreFull(op, s, out, wt);
        else
            MP_frameStore(op, out);
    }
}

// A render below the full size, pixel by pixel: the mean of the rule run
// in the full size's coordinates at the lattice's points of each render
// pixel, each source point taken back to the render. The full size's
// edges, where the waves move the line of sight off the picture, and its
// brightening, whose pattern the waves bend within a render pixel, cut
// across the render's pixels; a render that took one point a pixel drew a
// whole pixel black at an edge the full size made small shows as a grey
// share, and the pattern's peaks blockwise (on a coffee photograph the
// first render of a card lay 10.1 levels from the saved result made small
// against a floor of 5.9).
template <bool FULL> void waveRowsFine(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const WaveValues v = MP_frameValues<WaveValues>();
    const MP_RenderScale &rs = v.scale;
    const int w = b.width, h = b.height, S = v.lattice;
    const WaveRule rule(v, float(rs.fullWidth), float(rs.fullHeight));
    const float *SPL = MP_temp_table;
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const float step = 1.0f / float(S), share = 1.0f / float(S * S);
    const std::size_t rowLen = std::size_t(w) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * rowLen + 3 * std::size_t(x);
            unsigned short *op = b.output + i;
            MP_float3 s{0.0f, 0.0f, 0.0f};
            float wt = 1.0f;
            if (FULL) {
                s = MP_frameLoad(b.source + i);
                if (!MP_entrySelected<true>(tp.params, x, y, op, s, &wt))
                    continue;
            }
            MP_float3 out{0.0f, 0.0f, 0.0f};
            for (int j = 0; j < S; ++j) {
                const float Y = rs.toFullY(float(y) + (float(j) + 0.5f) * step - 0.5f);
                for (int k = 0; k < S; ++k) {
                    const float X = rs.toFullX(float(x) + (float(k) + 0.5f) * step - 0.5f);
                    float sx, sy;
                    if (!rule.sight(X, Y, &sx, &sy))
                        continue;
                    const float rx = MP_clamp(rs.toRenderX(sx), 0.0f, float(w - 1));
                    const float ry = MP_clamp(rs.toRenderY(sy), 0.0f, float(h - 1));
                    const MP_float3 c = MP_tex2D16intBilinear(w, h, b.source, rx, ry);
                    const float L = lw.x * c.x + lw.y * c.y + lw.z * c.z;
                    const float sp = SPL[MP_geoClamp16(L * 65535.0f)];
                    const float gain = rule.brightening(X, Y, L) * sp + (1.0f - sp);
                    out = {out.x + c.x * gain * share, out.y + c.y * gain * share, out.z + c.z * gain * share};
                }
            }
            if (FULL)
                MP_entryStoreFull(op, s, out, wt);
            else
                MP_frameStore(op, out);
        }
    }
}

// The quantities of a run that the row loops read.
struct WaveRow {
    int w, h;
    float W, H, iW, iH, Zi;
    float kx1, ky1, kx3, ky3, kx17, ky21, ampX, ampY;
    float p5, p67, p21, p25, p13, p19;
    float lr, lg, lb;
};

// The wave values of a band of rows y0 .. y1 - 1: the horizontal shift's
// sine depends on x + y alone, the vertical one's cosine on y - x alone,
// so a band reads each once: sh[s] for x + y = y0 + s, cv[k] for
// y - x = y1 - 1 - k (a row's columns then read both rows forward), s and
// k below `count` = width + rows - 1. True when every table phase stayed
// where int() and MP_geoWrap16 agree.
MP_GEO_ROW_OPTIONS MP_SIMD_BODY bool waveBandBody(const WaveRow *__restrict k, int y0, int y1, int count,
                                                  const float *__restrict SIN, const float *__restrict COS,
                                                  float *__restrict sh, float *__restrict cv)
{
    const WaveRow q = *k;
    int bad = 0;
    for (int s = 0; s < count; ++s) {
        const float a2 = (float(y0 + s) + q.p5) * q.kx1;
        const bool ok = (a2 > -2.0e9f) & (a2 < 2.0e9f);
        bad |= ok ? 0 : 1;
        sh[s] = SIN[int(ok ? a2 : 0.0f) & 0xffff];
    }
    for (int s = 0; s < count; ++s) {
        const float a1 = (float((y1 - 1) - s) + q.p67) * q.ky1;
        const bool ok = (a1 > -2.0e9f) & (a1 < 2.0e9f);
        bad |= ok ? 0 : 1;
        cv[s] = COS[int(ok ? a1 : 0.0f) & 0xffff];
    }
    return bad == 0;
}

// Source points of the columns x0 .. x0 + n - 1 of row y from the band's
// wave values of the row (sh[x] and cv[x] for column x).
MP_GEO_ROW_OPTIONS MP_SIMD_BODY void wavePointsBody(const WaveRow *__restrict k, int x0, int n, int y,
                                                    const float *__restrict sh, const float *__restrict cv,
                                                    float *__restrict sx, float *__restrict sy)
{
    const WaveRow q = *k;
    for (int i = 0; i < n; ++i) {
        const int x = x0 + i;
        const float X = q.ampX * sh[x] + float(x), Y = cv[x] * q.ampY + float(y);
        sx[i] = (((X * q.iW) - 0.5f) * q.Zi + 0.5f) * q.W;
        sy[i] = (((Y * q.iH) - 0.5f) * q.Zi + 0.5f) * q.H;
    }
}

// Rows of table indices and of the values read with them, for the
// brightening.
struct WaveLookRows {
    int *i0, *i1, *i2;
    float *v0, *v1, *v2;
};

// The table values of the brightening of the columns x0 .. x0 + n - 1 of
// row y from the samples (r, g, b, 0 outside the picture): the moved
// pattern point (X2, Y2), then the sine, cosine and curve values at it
// into the value rows of `look`, for waveShadeBody. The arithmetic runs on
// vectors in loops of its own; the table reads, which the compiler does
// not put into vectors beside it, run in loops between them (through the
// index rows of `look`). True when every table phase stayed in range.
MP_GEO_ROW_OPTIONS MP_SIMD_BODY bool waveLightBody(const WaveRow *__restrict k, int x0, int n, int y,
                                                   const float *__restrict SIN, const float *__restrict COS,
                                                   const float *__restrict SPL, const float *__restrict r,
                                                   const float *__restrict g, const float *__restrict b,
                                                   const WaveLookRows *__restrict look, float *__restrict o0,
                                                   float *__restrict o1)
{
    const WaveRow q = *k;
    int *__restrict i0 = look->i0, *__restrict i1 = look->i1, *__restrict i2 = look->i2;
    float *__restrict v0 = look->v0, *__restrict v1 = look->v1, *__restrict v2 = look->v2;
    int bad = 0;
    // The pattern point's phases; u and vv wait in o0 and o1.
    for (int x = 0; x < n; ++x) {
        const float L = q.lr * r[x] + q.lg * g[x] + q.lb * b[x];
        const float u = q.W * L * 0.1f + float(x0 + x), vv = q.H * L * -0.1f + float(y);
        const float a1 = (u + vv + q.p21) * q.kx3;
        const float a2 = ((vv - u) + q.p25) * q.ky3;
        const bool ok = (a1 > -2.0e9f) & (a1 < 2.0e9f) & (a2 > -2.0e9f) & (a2 < 2.0e9f);
        bad |= ok ? 0 : 1;
        i0[x] = int(ok ? a1 : 0.0f) & 0xffff;
        i1[x] = int(ok ? a2 : 0.0f) & 0xffff;
        o0[x] = u;
        o1[x] = vv;
    }
    for (int x = 0; x < n; ++x) {
        v0[x] = SIN[i0[x]];
        v1[x] = COS[i1[x]];
    }
    for (int x = 0; x < n; ++x) {
        o0[x] = (((q.ampX * v0[x] * 1.5f + o0[x]) * q.iW - 0.5f) * q.Zi + 0.5f) * q.W;
        o1[x] = (((q.ampY * v1[x] * 1.5f + o1[x]) * q.iH - 0.5f) * q.Zi + 0.5f) * q.H;
    }
    // The brightening's phases and the curve's index.
    for (int x = 0; x < n; ++x) {
        const float L = q.lr * r[x] + q.lg * g[x] + q.lb * b[x];
        const float X2 = o0[x], Y2 = o1[x];
        const float a3 = (X2 + Y2 + q.p13) * q.kx17;
        const float a4 = ((Y2 - X2) + q.p19) * q.ky21;
        const bool ok = (a3 > -2.0e9f) & (a3 < 2.0e9f) & (a4 > -2.0e9f) & (a4 < 2.0e9f);
        bad |= ok ? 0 : 1;
        i0[x] = int(ok ? a3 : 0.0f) & 0xffff;
        i1[x] = int(ok ? a4 : 0.0f) & 0xffff;
        const float lq = L * 65535.0f;
        const float lp = lq > 0.0f ? lq : 0.0f; // no number: 0
        i2[x] = int(lp < 65535.0f ? lp : 65535.0f);
    }
    for (int x = 0; x < n; ++x) {
        v0[x] = SIN[i0[x]];
        v1[x] = COS[i1[x]];
        v2[x] = SPL[i2[x]];
    }
    return bad == 0;
}

// The brightening of row y by the values the tables gave (waveLightBody's
// look rows), 0 outside the picture.
MP_GEO_ROW_OPTIONS MP_SIMD_BODY void waveShadeBody(int w, const int *__restrict inside, const float *__restrict r,
                                                   const float *__restrict g, const float *__restrict b,
                                                   const float *__restrict v0, const float *__restrict v1,
                                                   const float *__restrict v2, float *__restrict o0,
                                                   float *__restrict o1, float *__restrict o2)
{
    for (int x = 0; x < w; ++x) {
        const float cx = r[x], cy = g[x], cz = b[x];
        const float t = __builtin_fabsf(v0[x] + v1[x]) * -0.5f + 1.0f;
        const float t2 = t * t;
        const float m = t2 * t2 * 0.5f;
        const float sp = v2[x];
        const float gain = (m + 0.001f) + 1.0f;
        // 0 outside, by the bits, so that the loads and the arithmetic
        // need no condition and run on vectors.
        const int keep = inside[x] != 0 ? -1 : 0;
        const float e0 = cx * (1.0f - sp) + cx * gain * sp;
        const float e1 = cy * (1.0f - sp) + cy * gain * sp;
        const float e2 = cz * (1.0f - sp) + cz * gain * sp;
        o0[x] = __builtin_bit_cast(float, __builtin_bit_cast(int, e0) & keep);
        o1[x] = __builtin_bit_cast(float, __builtin_bit_cast(int, e1) & keep);
        o2[x] = __builtin_bit_cast(float, __builtin_bit_cast(int, e2) & keep);
    }
}

constexpr auto waveBand = &MP_GeoRowBuilds<&waveBandBody>::call;
constexpr auto wavePoints = &MP_GeoRowBuilds<&wavePointsBody>::call;
constexpr auto waveLight = &MP_GeoRowBuilds<&waveLightBody>::call;
constexpr auto waveShade = &MP_GeoRowBuilds<&waveShadeBody>::call;

// Each row in three steps: the source points on vectors, the bilinear
// samples one by one (inside the picture the clamped sampler's arithmetic
// without its edge rules), the brightening on vectors; then the stores.
// The same bits as the rule pixel by pixel (waveRowExact), which takes a
// row whose phases leave the range of int. The rows run in blocks of 256
// columns, so that the source points of a band's rows, which the waves
// move by up to a tenth of the picture, stay in the second-level cache.
template <bool FULL> void waveRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const WaveValues v = MP_frameValues<WaveValues>();
    const int w = b.width, h = b.height;
    WaveRow q;
    q.w = w, q.h = h;
    q.W = float(w), q.H = float(h);
    const float A = v.waveCounter;
    q.Zi = v.waveZoomDivisor;
    q.iW = 1.0f / q.W, q.iH = 1.0f / q.H;
    const float a = q.iW * v.waveFreqH, bb = q.iH * v.waveFreqV;
    q.kx1 = 65535.0f * (a / MP_GEO_TWO_PI), q.ky1 = 65535.0f * (bb / MP_GEO_TWO_PI);
    q.kx3 = 65535.0f * (3.0f * a / MP_GEO_TWO_PI), q.ky3 = 65535.0f * (3.0f * bb / MP_GEO_TWO_PI);
    q.kx17 = 65535.0f * (1.7f * a / MP_GEO_TWO_PI), q.ky21 = 65535.0f * (2.1f * bb / MP_GEO_TWO_PI);
    q.ampX = q.W * v.waveAmpH, q.ampY = q.H * v.waveAmpV;
    q.p5 = 5.0f * A, q.p67 = -6.7f * A, q.p21 = 2.1f * A, q.p25 = -2.5f * A, q.p13 = -1.3f * A, q.p19 = 1.9f * A;
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    q.lr = lw.x, q.lg = lw.y, q.lb = lw.z;
    const float *SIN = MP_temp2_table, *COS = MP_temp3_table, *SPL = MP_temp_table;
    MP_GeoRowScratch &row = MP_geoRowScratch(w);
    float *sx = row.sx.data(), *sy = row.sy.data();
    float *cr = row.radius.data(), *cg = row.add.data(), *cb = row.blue.data();
    float *o0 = row.out0.data(), *o1 = row.out1.data(), *o2 = row.out2.data();
    int *inside = row.index.data();
    // The source points are read by the time the brightening runs, so their
    // rows take the table values beside the look row.
    const WaveLookRows look{row.index1.data(), row.index2.data(), row.index3.data(), sx, sy, row.look.data()};
    const std::size_t rowLen = std::size_t(w) * 3;
    // The band's wave values; a band whose phases leave the range of int
    // takes the rule pixel by pixel.
    const int y0 = tp.y_start, y1 = tp.y_end;
    if (y1 <= y0)
        return;
    const std::size_t count = std::size_t(w) + std::size_t(y1 - y0) - 1;
    if (row.band0.size() < count)
        row.band0.resize(count), row.band1.resize(count);
    const bool band = w <= 16777216 && waveBand(&q, y0, y1, int(count), SIN, COS, row.band0.data(), row.band1.data());
    constexpr int kBlock = 256;
    for (int x0 = 0; x0 < w; x0 += kBlock) {
        const int n = kBlock < w - x0 ? kBlock : w - x0;
        for (int y = y0; y < y1; ++y) {
            if (!band) {
                waveRowExact<FULL>(tp, y, x0, x0 + n);
                continue;
            }
            wavePoints(&q, x0, n, y, row.band0.data() + (y - y0), row.band1.data() + (y1 - 1 - y), sx, sy);
            sampleRow(b.source, w, h, n, sx, sy, cr, cg, cb, inside);
            if (!waveLight(&q, x0, n, y, SIN, COS, SPL, cr, cg, cb, &look, o0, o1)) {
                waveRowExact<FULL>(tp, y, x0, x0 + n);
                continue;
            }
            waveShade(n, inside, cr, cg, cb, look.v0, look.v1, look.v2, o0, o1, o2);
            if (FULL)
                storeFullRow(tp, y, x0, n, o0, o1, o2);
            else
                storeRow(n, o0, o1, o2, b.output + std::size_t(y) * rowLen + 3 * std::size_t(x0));
        }
    }
}

// ---- Glass ---------------------------------------------------------------------
struct GlassValues {
    float glassTiling = 0.6f;  // S = 2.5 "Struktur" + 0.1
    float glassRefraction = 0.5f; // B = "Brechung"
    float lightX = 0.0f, lightY = 0.0f; // lx = x - 0.5, ly = y - 0.5
    const unsigned short *texture = nullptr;
    int textureW = 0, textureH = 0;
};

// The quantities of a run that the glass's row loop reads.
struct GlassRow {
    float lx, ly, ql, B2, dxs, dys;
};

// The shading factor f and the source point (px, py) of the columns x0 ..
// x0 + n - 1 of row y from the glass's red and blue there (gr, gb).
MP_GEO_ROW_OPTIONS MP_SIMD_BODY void glassShadeBody(const GlassRow *__restrict k, int x0, int n, int y,
                                                    const float *__restrict gr, const float *__restrict gb,
                                                    float *__restrict f, float *__restrict px, float *__restrict py)
{
    const GlassRow q = *k;
    for (int i = 0; i < n; ++i) {
        const int x = x0 + i;
        const float gx = gr[i], gz = gb[i];
        const float nx = -(4.0f * gx - 2.0f), ny = -(4.0f * gz - 2.0f);
        const float dot = q.lx * nx + q.ly * ny + 1.0f;
        const float lit = dot / __builtin_sqrtf((nx * nx + ny * ny + 1.0f) * q.ql) - 0.5f;
        const float shade = dot > 0.0f ? lit : -0.5f;
        f[i] = q.B2 * shade + 1.0f;
        px[i] = float(x) + (gx - 0.5f) * q.dxs;
        py[i] = float(y) + (gz - 0.5f) * q.dys;
    }
}
constexpr auto glassShade = &MP_GeoRowBuilds<&glassShadeBody>::call;

// The glass's red and blue at n pixels of a row, as the wrapped bilinear
// sampler reads them (MP_tex2D16intBilinearSeemlessRB): a and b are the
// texture rows of the pixels' upper and lower taps, fy the lower one's
// weight; left[i] and right[i] the sample offsets of pixel i's columns in
// a row, fx[i] the right one's weight. The weights of the wrap rule are
// not negative, so every step fits 32 bits.
MP_GEO_ROW_OPTIONS MP_SIMD_BODY void glassTextureBody(int n, const unsigned short *__restrict a,
                                                      const unsigned short *__restrict b, int fy,
                                                      const int *__restrict left, const int *__restrict right,
                                                      const int *__restrict fx, float *__restrict gr,
                                                      float *__restrict gb)
{
    const int gy = 16384 - fy;
    for (int i = 0; i < n; ++i) {
        const int l = left[i], r = right[i], f = fx[i];
        const int rl = (fy * int(b[l]) + gy * int(a[l])) >> 14, rr = (fy * int(b[r]) + gy * int(a[r])) >> 14;
        const int bl = (fy * int(b[l + 2]) + gy * int(a[l + 2])) >> 14,
                  br = (fy * int(b[r + 2]) + gy * int(a[r + 2])) >> 14;
        gr[i] = float((f * rr + (16384 - f) * rl) >> 14) * mp_interpol::kToFloat;
        gb[i] = float((f * br + (16384 - f) * bl) >> 14) * mp_interpol::kToFloat;
    }
}
constexpr auto glassTexels = &MP_GeoRowBuilds<&glassTextureBody>::call;

// The shaded samples of n pixels: o = c x f per channel, in place.
MP_GEO_ROW_OPTIONS MP_SIMD_BODY void glassLightBody(int n, const float *__restrict f, float *__restrict o0,
                                                    float *__restrict o1, float *__restrict o2)
{
    for (int i = 0; i < n; ++i) {
        const float fi = f[i];
        o0[i] = o0[i] * fi, o1[i] = o1[i] * fi, o2[i] = o2[i] * fi;
    }
}
constexpr auto glassLight = &MP_GeoRowBuilds<&glassLightBody>::call;

// Each row in steps: the glass texture's red and blue from the taps of the
// block's columns (found once a block) and of the row, the shading and
// the source points, the samples (the clamped bilinear one; inside the
// picture its arithmetic without the edge rules, eight at a time with
// gathers on processors with AVX2), the shading applied, then the stores.
// The rows run in blocks of 256 columns: the glass moves the source points
// by up to a twentieth of the picture, and a block keeps what the band's
// rows read within the second-level cache.
template <bool FULL> void glassRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const GlassValues v = MP_frameValues<GlassValues>();
    const int w = b.width, h = b.height;
    const float W = float(w), H = float(h);
    const float lx = v.lightX, ly = v.lightY, B = v.glassRefraction, S = v.glassTiling;
    const int tw = v.textureW, th = v.textureH;
    const float su = (1.0f / W) * S * float(tw), sv = (1.0f / H) * S * float(th);
    const float uc = 0.5f * W * su, vc = 0.5f * H * sv;
    GlassRow q;
    q.lx = lx, q.ly = ly;
    q.ql = lx * lx + ly * ly + 1.0f;
    q.B2 = B * B, q.dxs = W * 0.05f * B, q.dys = H * 0.05f * B;
    MP_GeoRowScratch &row = MP_geoRowScratch(w);
    float *gr = row.radius.data(), *gb = row.add.data(), *f = row.blue.data();
    float *px = row.sx.data(), *py = row.sy.data();
    float *c0 = row.out0.data(), *c1 = row.out1.data(), *c2 = row.out2.data();
    int *inside = row.index.data();
    const std::size_t rowLen = std::size_t(w) * 3, texRow = std::size_t(tw) * 3;
    constexpr int kBlock = 256;
    int left[kBlock], right[kBlock], weight[kBlock];
    for (int x0 = 0; x0 < w; x0 += kBlock) {
        const int n = kBlock < w - x0 ? kBlock : w - x0;
        // The wrap rule's columns and weights (mp_interpol::wrapTaps).
        for (int i = 0; i < n; ++i) {
            const float u = mp_interpol::wrapCoord(float(x0 + i) * su - uc, tw);
            const int t = int(u);
            weight[i] = int(16384.0f * (u - float(t)));
            const int k0 = mp_interpol::wrapIndex(t, tw);
            left[i] = 3 * k0, right[i] = 3 * (k0 + 1 == tw ? 0 : k0 + 1);
        }
        for (int y = tp.y_start; y < tp.y_end; ++y) {
            const float t = mp_interpol::wrapCoord(float(y) * sv - vc, th);
            const int ty = int(t);
            const int fy = int((t - float(ty)) * 16384.0f);
            const int r0 = mp_interpol::wrapIndex(ty, th), r1 = r0 + 1 == th ? 0 : r0 + 1;
            glassTexels(n, v.texture + std::size_t(r0) * texRow, v.texture + std::size_t(r1) * texRow, fy, left,
                         right, weight, gr, gb);
            glassShade(&q, x0, n, y, gr, gb, f, px, py);
            sampleRow(b.source, w, h, n, px, py, c0, c1, c2, inside);
            for (int i = 0; i < n; ++i)
                if (!inside[i]) {
                    const MP_float3 c = MP_tex2D16intBilinear(w, h, b.source, px[i], py[i]);
                    c0[i] = c.x, c1[i] = c.y, c2[i] = c.z;
                }
            glassLight(n, f, c0, c1, c2);
            if (FULL)
                storeFullRow(tp, y, x0, n, c0, c1, c2);
            else
                storeRow(n, c0, c1, c2, b.output + std::size_t(y) * rowLen + 3 * std::size_t(x0));
        }
    }
}

// Glass by its rule pixel by pixel (the wrapped texture sampler and the
// clamped source sampler of the core at every pixel): the reference of
// glassRows.
template <bool FULL> void glassRule(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const GlassValues v = MP_frameValues<GlassValues>();
    const int w = b.width, h = b.height;
    const float W = float(w), H = float(h);
    const float lx = v.lightX, ly = v.lightY, B = v.glassRefraction, S = v.glassTiling;
    const float su = (1.0f / W) * S * float(v.textureW), sv = (1.0f / H) * S * float(v.textureH);
    const float uc = 0.5f * W * su, vc = 0.5f * H * sv;
    const float ql = lx * lx + ly * ly + 1.0f, B2 = B * B, dxs = W * 0.05f * B, dys = H * 0.05f * B;
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t at = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3;
            unsigned short *op = b.output + at;
            MP_float3 s{0.0f, 0.0f, 0.0f};
            float wt = 1.0f;
            if (FULL) {
                s = MP_frameLoad(b.source + at);
                if (!MP_entrySelected<true>(tp.params, x, y, op, s, &wt))
                    continue;
            }
            const MP_float2 g =
                MP_tex2D16intBilinearSeemlessRB(v.textureW, v.textureH, v.texture, float(x) * su - uc, float(y) * sv - vc);
            const float nx = -(4.0f * g.x - 2.0f), ny = -(4.0f * g.y - 2.0f);
            const float dot = lx * nx + ly * ny + 1.0f;
            const float shade = dot > 0.0f ? dot / std::sqrt((nx * nx + ny * ny + 1.0f) * ql) - 0.5f : -0.5f;
            const float f = B2 * shade + 1.0f;
            MP_float3 c = MP_tex2D16intBilinear(w, h, b.source, float(x) + (g.x - 0.5f) * dxs,
                                                float(y) + (g.y - 0.5f) * dys);
            c = {c.x * f, c.y * f, c.z * f};
            if (FULL)
                MP_entryStoreFull(op, s, c, wt);
            else
                MP_frameStore(op, c);
        }
}

} // namespace

void MP_Task_calcPixelWaveDistortRule(TaskFuncParams tp)
{
    for (int y = tp.y_start; y < tp.y_end; ++y)
        waveRowExact<true>(tp, y, 0, MP_frameBlock.width);
}
void MP_Task_calcPixelGlasStructRule(TaskFuncParams tp) { glassRule<true>(tp); }

void MP_TaskPre1_calcPixelWaveDistort(TaskFuncParams tp) { wavePiece(tp); }
void MP_Task_calcPixelWaveDistort(TaskFuncParams tp)
{
    if (MP_frameValues<WaveValues>().lattice > 1)
        waveRowsFine<true>(tp);
    else
        waveRows<true>(tp);
}
void MP_Task_calcPixelWaveDistortReduced(TaskFuncParams tp)
{
    if (MP_frameValues<WaveValues>().lattice > 1)
        waveRowsFine<false>(tp);
    else
        waveRows<false>(tp);
}
void MP_Task_calcPixelGlasStruct(TaskFuncParams tp) { glassRows<true>(tp); }
void MP_Task_calcPixelGlasStructReduced(TaskFuncParams tp) { glassRows<false>(tp); }

MP_GEOMETRY_ENTRY(WaveDistort)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return MP_geoEntry(
        width, height, source, destination, params, 6, 7,
        [&](TaskFuncParams tp) {
            if (!MP_frameRunTable(MP_TaskPre1_calcPixelWaveDistort, tp))
                return false;
            WaveValues v;
            v.waveZoomDivisor = 1.0f / (1.0f + MP_frameSlider(params, 4));
            v.waveFreqH = MP_frameSlider(params, 0) * 3.0f * 2.0f * MP_GEO_PI;
            v.waveFreqV = MP_frameSlider(params, 1) * 3.0f * 2.0f * MP_GEO_PI;
            v.waveAmpH = 0.1f * MP_frameSlider(params, 2);
            v.waveAmpV = 0.1f * MP_frameSlider(params, 3);
            // A counter that is not a number runs as 0; a far one is used as
            // it is, its table indices brought into the period.
            const float A = params->anim_count;
            v.waveCounter = (A > -3.0e38f && A < 3.0e38f) ? A : 0.0f;
            // A render below the full size takes the mean of a lattice of
            // points a pixel, its work bounded as the shared rule bounds it.
            v.scale = MP_runRenderScale(params, width, height);
            v.lattice = v.scale.lattice(kWaveLatticePoints);
            MP_frameSetValues(v);
            return true;
        },
        MP_Task_calcPixelWaveDistort, MP_Task_calcPixelWaveDistortReduced, 4);
}

// The glass texture of slot 2, or false when the slot holds none fit to
// read: empty, not 16-bit RGB, or smaller than 2 x 2 texels.
static bool glassTexture(GlassValues *v)
{
    const void *t = MP_UI_GetTexturePointer(2);
    const int tw = MP_UI_GetTextureSizeX(2), th = MP_UI_GetTextureSizeY(2);
    if (!t || MP_UI_GetTextureItemsize(2) != 6 || tw < 2 || th < 2)
        return false;
    v->texture = static_cast<const unsigned short *>(t);
    v->textureW = tw;
    v->textureH = th;
    return true;
}

MP_GEOMETRY_ENTRY(GlasStruct)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    GlassValues v;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    if (!glassTexture(&v))
        return -1;
    return MP_geoEntry(
        width, height, source, destination, params, 3, 4,
        [&](TaskFuncParams) {
            v.glassTiling = 2.5f * MP_frameSlider(params, 0) + 0.1f;
            v.glassRefraction = MP_frameSlider(params, 1);
            v.lightX = MP_frameSlider(params, 2, 0) - 0.5f;
            v.lightY = MP_frameSlider(params, 2, 1) - 0.5f;
            MP_frameSetValues(v);
            return true;
        },
        MP_Task_calcPixelGlasStruct, MP_Task_calcPixelGlasStructReduced, 4);
}
