#include "core/pixels/MP_interpol.h"

#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"

#include <cmath>
#include <cstdio>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

int MP_iinterpoltable[256];

void MP_UI_CalcZoomTable(int type)
{
    if (MP_show_executeKernel_output)
        std::printf("MP_UI_CalcZoomTable: %d\r\n", type);
    const double pi = 3.14159265358979323846;
    for (int k = 0; k < 256; ++k) {
        const double t = double(k) / 255.0;
        const double s = t - 0.5;
        const double sg = s < 0.0 ? -1.0 : (s > 0.0 ? 1.0 : 0.0);
        const double a = std::fabs(2.0 * s);
        double c;
        switch (type) {
        case 1: c = t; break;
        case 2: c = (sg * std::sqrt(a) + 1.0) / 2.0; break;
        case 3: c = (sg * std::pow(a, 0.333) + 1.0) / 2.0; break;
        case 4: c = (1.0 + std::sin(pi * s)) / 2.0; break;
        case 5: c = (1.0 + std::sin(sg * std::sqrt(a) * pi / 2.0)) / 2.0; break;
        case 6: c = (1.0 + std::sin(sg * std::pow(a, 0.333) * pi / 2.0)) / 2.0; break;
        default: c = 0.0; break;
        }
        c = c < 0.0 ? 0.0 : (c > 1.0 ? 1.0 : c);
        MP_iinterpoltable[k] = int(16384.0 * c);
    }
}

namespace {

using mp_interpol::safeCoord;

// Table weight for the fraction of x (negative for x in (-1, 0)).
inline int tableWeight(float x)
{
    const float f = x - float(int(x));
    return MP_iinterpoltable[int(double(f) * 255.0) & 255];
}

inline std::uint16_t blend(const std::uint16_t *r0, const std::uint16_t *r1, int o0, int o1, int wx, int wy)
{
    const int left = (wy * int(r1[o0]) + (16384 - wy) * int(r0[o0])) >> 14;
    const int right = (wy * int(r1[o1]) + (16384 - wy) * int(r0[o1])) >> 14;
    return std::uint16_t((wx * right + (16384 - wx) * left) >> 14);
}

// Row pointers and vertical weight of source row y, clamp rule.
struct Rows {
    const std::uint16_t *r0, *r1;
    int wy;
};

inline Rows rowsFor(int w, int h, const std::uint16_t *src, float y)
{
    y = safeCoord(y);
    const int y0 = MP_iclamp(int(y), 0, h - 1);
    const int y1 = y0 + 1 < h ? y0 + 1 : h - 1;
    return {src + std::int64_t(y0) * w * 3, src + std::int64_t(y1) * w * 3, tableWeight(y)};
}

inline void pixel(const Rows &rows, int x0, int x1, int wx, std::uint16_t *out)
{
    const int o0 = x0 * 3, o1 = x1 * 3;
    out[0] = blend(rows.r0, rows.r1, o0, o1, wx, rows.wy);
    out[1] = blend(rows.r0, rows.r1, o0 + 1, o1 + 1, wx, rows.wy);
    out[2] = blend(rows.r0, rows.r1, o0 + 2, o1 + 2, wx, rows.wy);
}

template <bool Clip>
void alignLine(int w, int h, const std::uint16_t *src, std::uint16_t *dst, float xstart, float xstep, float y)
{
    if (w <= 0 || h <= 0 || src == nullptr || dst == nullptr)
        return;
    const Rows rows = rowsFor(w, h, src, y);
    float x = xstart;
    for (int i = 0; i < w; ++i, x += xstep) {
        const float sx = safeCoord(x);
        const int ix = int(sx);
        if (Clip && (ix < 0 || ix >= w))
            continue;
        const int x0 = MP_iclamp(ix, 0, w - 1);
        const int x1 = x0 + 1 < w ? x0 + 1 : w - 1;
        pixel(rows, x0, x1, tableWeight(sx), dst + std::int64_t(i) * 3);
    }
}

template <bool Clip>
void alignLineRemap(int w, int h, const std::uint16_t *src, std::uint16_t *dst, const int *remap, float y)
{
    if (w <= 0 || h <= 0 || src == nullptr || dst == nullptr || remap == nullptr)
        return;
    const Rows rows = rowsFor(w, h, src, y);
    // Offsets outside the row (a table made for a wider row) are skipped.
    const unsigned lastOffset = unsigned(w - 1) * 3u;
    for (int i = 0; i < w; ++i) {
        const int *e = remap + std::int64_t(i) * 4;
        if (Clip && e[3] != 1)
            continue;
        if (unsigned(e[0]) > lastOffset || unsigned(e[1]) > lastOffset)
            continue;
        std::uint16_t *out = dst + std::int64_t(i) * 3;
        const int wx = e[2];
        out[0] = blend(rows.r0, rows.r1, e[0], e[1], wx, rows.wy);
        out[1] = blend(rows.r0, rows.r1, e[0] + 1, e[1] + 1, wx, rows.wy);
        out[2] = blend(rows.r0, rows.r1, e[0] + 2, e[1] + 2, wx, rows.wy);
    }
}

// The source positions of n pixels i0, i0 + 1, ... of a turned row (see
// MP_lineturn2D16intAlignToUShort), computed as the one-pixel sampler does:
// the truncated column and row, or column -1 where the position lies
// outside the picture, and the table indices of both fractions. A position
// is inside exactly when its truncation is: x > -1 and x < w (NaN is
// neither). Outside positions are replaced by 0 before they are truncated,
// so that no conversion leaves the int range.
MP_SIMD_BODY void turnTapsBody(int i0, int n, float w, float h, float fx, float fy, float dx, float dy,
                               int *__restrict ix, int *__restrict iy, int *__restrict kx, int *__restrict ky)
{
    for (int k = 0; k < n; ++k) {
        const float t = float(i0 + k) / w;
        const float sx = fx + dx * t, sy = fy + dy * t;
        const bool in = sx > -1.0f && sx < w && sy > -1.0f && sy < h;
        const float cx = in ? sx : 0.0f, cy = in ? sy : 0.0f;
        const int x = int(cx), y = int(cy);
        ix[k] = in ? x : -1;
        iy[k] = y;
        kx[k] = int(double(cx - float(x)) * 255.0) & 255;
        ky[k] = int(double(cy - float(y)) * 255.0) & 255;
    }
}
MP_SIMD_DISPATCH_SELECTS(turnTaps, turnTapsBody);

// The taps of a turned row: per pixel the truncated source column (-1:
// outside) and row and the table indices of both fractions.
struct TurnTaps {
    static constexpr int kChunk = 128;
    alignas(64) int ix[kChunk], iy[kChunk], kx[kChunk], ky[kChunk];
};

#ifndef __SSE2__
// Blends the n pixels of one chunk of taps as the one-pixel sampler does.
void turnBlendPlain(int w, int h, const std::uint16_t *src, std::uint16_t *out, const TurnTaps &t, int n)
{
    const std::int64_t stride = std::int64_t(w) * 3;
    for (int k = 0; k < n; ++k, out += 3) {
        const int x0 = t.ix[k];
        if (x0 < 0)
            continue;
        const int y0 = t.iy[k];
        const std::uint16_t *r0 = src + std::int64_t(y0) * stride;
        const std::uint16_t *r1 = y0 + 1 < h ? r0 + stride : r0;
        const int o0 = x0 * 3, o1 = x0 + 1 < w ? o0 + 3 : o0;
        const int wx = MP_iinterpoltable[t.kx[k]], wy = MP_iinterpoltable[t.ky[k]];
        out[0] = blend(r0, r1, o0, o1, wx, wy);
        out[1] = blend(r0, r1, o0 + 1, o1 + 1, wx, wy);
        out[2] = blend(r0, r1, o0 + 2, o1 + 2, wx, wy);
    }
}
#endif

#ifdef __SSE2__
// Blends the n pixels of one chunk of taps as the one-pixel sampler does,
// with the three channels of a pixel in one vector (SSE2, so on every
// vector path). Each blend (a * (16384 - wt) + b * wt) >> 14 of two 16-bit
// values takes one multiply-add of 16-bit pairs: the values enter less
// 32768 (signed), the weights (at most 16384) as they are, and
// 32768 * 16384 is added back, so the sum is the exact non-negative integer
// the plain form shifts. A pixel reads four 16-bit values from each tap
// (one past its blue); pixels of the last two columns, whose fourth value
// may lie past the picture, take the plain form.
void turnBlendSse2(int w, int h, const std::uint16_t *src, std::uint16_t *out, const TurnTaps &t, int n)
{
    const std::int64_t stride = std::int64_t(w) * 3;
    const __m128i flip = _mm_set1_epi16(std::int16_t(-32768));
    const __m128i back = _mm_set1_epi32(32768 * 16384);
    const __m128i half = _mm_set1_epi32(32768);
    const __m128i low = _mm_set1_epi32(0xFFFF);
    auto load4 = [](const std::uint16_t *p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p)); };
    // (a - 32768, b - 32768) pairs times (16384 - wt, wt), shifted back.
    auto blend2 = [&](__m128i pairs, int wt) {
        const __m128i weights = _mm_set1_epi32(int((unsigned(wt) << 16) | unsigned(16384 - wt)));
        return _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, weights), back), 14);
    };
    for (int k = 0; k < n; ++k, out += 3) {
        const int x0 = t.ix[k];
        if (x0 < 0)
            continue;
        const int y0 = t.iy[k];
        const std::uint16_t *r0 = src + std::int64_t(y0) * stride;
        const std::uint16_t *r1 = y0 + 1 < h ? r0 + stride : r0;
        const int wx = MP_iinterpoltable[t.kx[k]], wy = MP_iinterpoltable[t.ky[k]];
        const int o0 = x0 * 3;
        if (x0 + 2 >= w) {
            const int o1 = x0 + 1 < w ? o0 + 3 : o0;
            out[0] = blend(r0, r1, o0, o1, wx, wy);
            out[1] = blend(r0, r1, o0 + 1, o1 + 1, wx, wy);
            out[2] = blend(r0, r1, o0 + 2, o1 + 2, wx, wy);
            continue;
        }
        // Words: the left tap's R G B x, then the right tap's.
        const __m128i top = _mm_xor_si128(_mm_unpacklo_epi64(load4(r0 + o0), load4(r0 + o0 + 3)), flip);
        const __m128i bottom = _mm_xor_si128(_mm_unpacklo_epi64(load4(r1 + o0), load4(r1 + o0 + 3)), flip);
        const __m128i left = blend2(_mm_unpacklo_epi16(top, bottom), wy);
        const __m128i right = blend2(_mm_unpackhi_epi16(top, bottom), wy);
        const __m128i pairs = _mm_or_si128(_mm_and_si128(_mm_sub_epi32(left, half), low),
                                           _mm_slli_epi32(_mm_sub_epi32(right, half), 16));
        const __m128i v = blend2(pairs, wx);
        out[0] = std::uint16_t(_mm_cvtsi128_si32(v));
        out[1] = std::uint16_t(_mm_extract_epi16(v, 2));
        out[2] = std::uint16_t(_mm_extract_epi16(v, 4));
    }
}
#endif

} // namespace

void MP_tex2D16intAlignToUShort(int w, int h, const std::uint16_t *src, std::uint16_t *out, float x, float y)
{
    if (out == nullptr)
        return;
    if (w <= 0 || h <= 0 || src == nullptr) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    const Rows rows = rowsFor(w, h, src, y);
    const float sx = safeCoord(x);
    const int x0 = MP_iclamp(int(sx), 0, w - 1);
    const int x1 = x0 + 1 < w ? x0 + 1 : w - 1;
    pixel(rows, x0, x1, tableWeight(sx), out);
}

void MP_line2D16intAlignToUShort(int w, int h, const std::uint16_t *src, std::uint16_t *dst, float xstart, float xstep,
                                 float y)
{
    alignLine<false>(w, h, src, dst, xstart, xstep, y);
}

void MP_lineclip2D16intAlignToUShort(int w, int h, const std::uint16_t *src, std::uint16_t *dst, float xstart,
                                     float xstep, float y)
{
    alignLine<true>(w, h, src, dst, xstart, xstep, y);
}

void MP_calcremaptablezoomAlignToUShort(int count, int *remap, float xstart, float xstep)
{
    if (count <= 0 || remap == nullptr)
        return;
    float x = xstart;
    for (int i = 0; i < count; ++i, x += xstep) {
        const float sx = safeCoord(x);
        const int ix = int(sx);
        int *e = remap + std::int64_t(i) * 4;
        // Invalid entries get the clamped columns too, so that the unclipped
        // resampler, which writes every entry, never reads unset offsets and
        // behaves like MP_line2D16intAlignToUShort at the row's ends.
        const int x0 = MP_iclamp(ix, 0, count - 1);
        const int x1 = x0 + 1 < count ? x0 + 1 : count - 1;
        e[0] = x0 * 3;
        e[1] = x1 * 3;
        e[2] = tableWeight(sx);
        e[3] = (ix >= 0 && ix < count) ? 1 : 0;
    }
}

void MP_line2D16intAlignToUShortRemapTable(int w, int h, const std::uint16_t *src, std::uint16_t *dst,
                                           const int *remap, float y)
{
    alignLineRemap<false>(w, h, src, dst, remap, y);
}

void MP_lineclip2D16intAlignToUShortRemapTable(int w, int h, const std::uint16_t *src, std::uint16_t *dst,
                                               const int *remap, float y)
{
    alignLineRemap<true>(w, h, src, dst, remap, y);
}

void MP_lineturn2D16intAlignToUShort(int w, int h, const std::uint16_t *src, std::uint16_t *dst, float fx, float fy,
                                     float lx, float ly, bool bilinear)
{
    if (w <= 0 || h <= 0 || src == nullptr || dst == nullptr)
        return;
    TurnTaps t;
    const std::int64_t stride = std::int64_t(w) * 3;
    for (int i0 = 0; i0 < w; i0 += TurnTaps::kChunk) {
        const int n = w - i0 < TurnTaps::kChunk ? w - i0 : TurnTaps::kChunk;
        turnTaps(i0, n, float(w), float(h), fx, fy, lx - fx, ly - fy, t.ix, t.iy, t.kx, t.ky);
        std::uint16_t *out = dst + std::int64_t(i0) * 3;
        if (!bilinear) {
            for (int k = 0; k < n; ++k, out += 3)
                if (t.ix[k] >= 0) {
                    const std::uint16_t *p = src + std::int64_t(t.iy[k]) * stride + std::int64_t(t.ix[k]) * 3;
                    out[0] = p[0], out[1] = p[1], out[2] = p[2];
                }
            continue;
        }
#ifdef __SSE2__
        turnBlendSse2(w, h, src, out, t, n);
#else
        turnBlendPlain(w, h, src, out, t, n);
#endif
    }
}
