// Light textures: laser light, light frames, exposure faults, window light
// and a placed glow laid over the picture as added light with a soft aura.
// The texture is widened to 16 bits and turned in a buffer of the run's
// own, mapped onto an image-sized light map (stretched over the picture, or
// scaled and centred on a position), and added in two passes of the light
// tint: the sharp light, then, after the light map is blurred, the aura.
#include "core/operators/structure/MP_structure_internal.h"

#include "core/pixels/MP_boxblur.h"
#include "core/pixels/MP_interpol.h"
#include "core/pixels/MP_rotate.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <immintrin.h>

namespace {

enum LightFormula { Additive, Darkening, Plain };

struct TintValues {
    const unsigned short *light = nullptr; // the light map, RGB48 of the image's size
    float intensity = 0.0f;                // t of the pass
    float phi = 0.0f;                      // hue turn in turns
    float sigma = 0.0f;                    // saturation shift
    MP_float3 lum{0.0f, 0.0f, 0.0f};
    bool masked = true;
};

// The light pixel turned in hue and shifted in saturation; bright parts of
// the light keep their own colour when the saturation rises.
inline MP_float3 tint(MP_float3 l, float sigma, float phi)
{
    if (!(l.x > 0.0f || l.y > 0.0f || l.z > 0.0f))
        return l;
    MP_float3 c = MP_structureRecolour(l, sigma, phi, true, true);
    if (sigma > 0.0f) {
        const float m = (l.x + l.y + l.z) * 0.33333f;
        c = {c.x * (1.0f - m) + l.x * m, c.y * (1.0f - m) + l.y * m, c.z * (1.0f - m) + l.z * m};
    }
    return c;
}

inline float litChannel(int formula, float x, float a, float M)
{
    const int j = int(x * 65535.0f);
    float out;
    if (formula == Additive)
        out = x * (1.0f - M) + ((1.0f - a) * x + a * MP_temp_table[j] + a) * M;
    else if (formula == Darkening)
        out = x * (1.0f - M) + ((1.0f - a) * MP_temp3_table[j] + a * MP_temp_table[j] + a) * M;
    else
        out = (1.0f - a) * x + a * MP_temp_table[j] + a;
    return fminf(out, 1.0f);
}

#if defined(__GNUC__) && defined(__x86_64__)
// Eight pixels at a time on AVX2: the same operations in the same order as
// tint and litChannel, with every branch of the hue, saturation and value
// step computed and selected, so that the time does not depend on what the
// light looks like. Pixels are taken apart into their channels and put back
// by blends and lane permutations of 24 samples.
namespace tintavx2 {

struct Planar {
    __m256 x, y, z;
};

// Lanes of the three blended vectors in pixel order, and back.
__attribute__((target("avx2"))) inline __m256i idxR() { return _mm256_setr_epi32(0, 3, 6, 1, 4, 7, 2, 5); }
__attribute__((target("avx2"))) inline __m256i idxGIn() { return _mm256_setr_epi32(1, 4, 7, 2, 5, 0, 3, 6); }
__attribute__((target("avx2"))) inline __m256i idxGOut() { return _mm256_setr_epi32(5, 0, 3, 6, 1, 4, 7, 2); }
__attribute__((target("avx2"))) inline __m256i idxB() { return _mm256_setr_epi32(2, 5, 0, 3, 6, 1, 4, 7); }

// Eight RGB48 pixels as floats s x MP_FRAME_C, one vector a channel.
__attribute__((target("avx2"))) inline Planar load8(const unsigned short *p)
{
    const __m256i a = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
    const __m256i b = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 8)));
    const __m256i c = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16)));
    const __m256i r = _mm256_permutevar8x32_epi32(_mm256_blend_epi32(_mm256_blend_epi32(a, b, 0x92), c, 0x24), idxR());
    const __m256i g = _mm256_permutevar8x32_epi32(_mm256_blend_epi32(_mm256_blend_epi32(a, b, 0x24), c, 0x49), idxGIn());
    const __m256i bl = _mm256_permutevar8x32_epi32(_mm256_blend_epi32(_mm256_blend_epi32(a, b, 0x49), c, 0x92), idxB());
    const __m256 k = _mm256_set1_ps(MP_FRAME_C);
    return {_mm256_mul_ps(_mm256_cvtepi32_ps(r), k), _mm256_mul_ps(_mm256_cvtepi32_ps(g), k),
            _mm256_mul_ps(_mm256_cvtepi32_ps(bl), k)};
}

// MP_frameF2S of eight values.
__attribute__((target("avx2"))) inline __m256i toSamples(__m256 v)
{
    __m256i r = _mm256_cvttps_epi32(_mm256_mul_ps(v, _mm256_set1_ps(65535.0f)));
    r = _mm256_blendv_epi8(r, _mm256_set1_epi32(65535),
                           _mm256_castps_si256(_mm256_cmp_ps(v, _mm256_set1_ps(1.0f), _CMP_GE_OQ)));
    return _mm256_and_si256(r, _mm256_castps_si256(_mm256_cmp_ps(v, _mm256_setzero_ps(), _CMP_GT_OQ)));
}

// Eight pixels stored from their channels.
__attribute__((target("avx2"))) inline void store8(unsigned short *p, __m256 x, __m256 y, __m256 z)
{
    const __m256i tr = _mm256_permutevar8x32_epi32(toSamples(x), idxR());
    const __m256i tg = _mm256_permutevar8x32_epi32(toSamples(y), idxGOut());
    const __m256i tb = _mm256_permutevar8x32_epi32(toSamples(z), idxB());
    const __m256i a = _mm256_blend_epi32(_mm256_blend_epi32(tr, tg, 0x92), tb, 0x24);
    const __m256i b = _mm256_blend_epi32(_mm256_blend_epi32(tb, tr, 0x92), tg, 0x24);
    const __m256i c = _mm256_blend_epi32(_mm256_blend_epi32(tg, tb, 0x92), tr, 0x24);
    const __m256i ab = _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8);
    const __m256i cc = _mm256_permute4x64_epi64(_mm256_packus_epi32(c, c), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), ab);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p + 16), _mm256_castsi256_si128(cc));
}

__attribute__((target("avx2"))) inline __m256 select(__m256 no, __m256 yes, __m256 mask)
{
    return _mm256_blendv_ps(no, yes, mask);
}

// The colour of the sixth n of the hue where the sector is n.
__attribute__((target("avx2"))) inline void pick(Planar &c, __m256i sector, int n, __m256 cx, __m256 cy, __m256 cz)
{
    const __m256 m = _mm256_castsi256_ps(_mm256_cmpeq_epi32(sector, _mm256_set1_epi32(n)));
    c.x = select(c.x, cx, m), c.y = select(c.y, cy, m), c.z = select(c.z, cz, m);
}

// tint of eight light pixels.
__attribute__((target("avx2"))) inline Planar tint8(const Planar &l, float sigma, float phi)
{
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f), k360 = _mm256_set1_ps(360.0f);
    const __m256 lit = _mm256_or_ps(_mm256_or_ps(_mm256_cmp_ps(l.x, zero, _CMP_GT_OQ), _mm256_cmp_ps(l.y, zero, _CMP_GT_OQ)),
                                    _mm256_cmp_ps(l.z, zero, _CMP_GT_OQ));
    const __m256 mx = _mm256_max_ps(l.x, _mm256_max_ps(l.y, l.z)), mn = _mm256_min_ps(l.x, _mm256_min_ps(l.y, l.z));
    __m256 d = _mm256_sub_ps(mx, mn);
    d = select(_mm256_set1_ps(0.001f), d, _mm256_cmp_ps(d, zero, _CMP_GT_OQ));
    const __m256 s = _mm256_div_ps(d, mx);
    // The branch's difference divided once; the first branch adds 0, which
    // can only turn a -0 into +0, and the hue turn below adds to h before
    // anything tells the two apart.
    const __m256 isX = _mm256_cmp_ps(mx, l.x, _CMP_EQ_OQ), isY = _mm256_cmp_ps(mx, l.y, _CMP_EQ_OQ);
    const __m256 num = select(select(_mm256_sub_ps(l.x, l.y), _mm256_sub_ps(l.z, l.x), isY), _mm256_sub_ps(l.y, l.z), isX);
    const __m256 off = select(select(_mm256_set1_ps(4.0f), _mm256_set1_ps(2.0f), isY), _mm256_setzero_ps(), isX);
    __m256 h = _mm256_add_ps(_mm256_div_ps(num, d), off);
    h = _mm256_mul_ps(_mm256_set1_ps(60.0f), h);
    h = select(h, _mm256_add_ps(h, k360), _mm256_cmp_ps(h, zero, _CMP_LT_OQ));
    const __m256 V = select(zero, select(one, mx, _mm256_cmp_ps(mx, one, _CMP_LE_OQ)), _mm256_cmp_ps(mx, zero, _CMP_GE_OQ));
    __m256 s2 = _mm256_add_ps(s, _mm256_set1_ps(sigma));
    const __m256 lo = _mm256_set1_ps(0.001f);
    s2 = select(select(s2, one, _mm256_cmp_ps(s2, one, _CMP_GT_OQ)), lo, _mm256_cmp_ps(s2, lo, _CMP_LT_OQ));
    h = _mm256_add_ps(h, _mm256_set1_ps(360.0f * phi));
    h = select(h, _mm256_add_ps(h, k360), _mm256_cmp_ps(h, zero, _CMP_LT_OQ));
    h = select(h, _mm256_sub_ps(h, k360), _mm256_cmp_ps(h, k360, _CMP_GE_OQ));
    const __m256 h6 = _mm256_div_ps(h, _mm256_set1_ps(60.0f));
    const __m256 fi = _mm256_floor_ps(h6);
    const __m256 f = _mm256_sub_ps(h6, fi);
    const __m256 p = _mm256_mul_ps(V, _mm256_sub_ps(one, s2));
    const __m256 q = _mm256_mul_ps(V, _mm256_sub_ps(one, _mm256_mul_ps(s2, f)));
    const __m256 k = _mm256_mul_ps(V, _mm256_sub_ps(one, _mm256_mul_ps(_mm256_sub_ps(one, f), s2)));
    const __m256i sector = _mm256_cvttps_epi32(fi);
    Planar c = l;
    pick(c, sector, 0, V, k, p);
    pick(c, sector, 1, q, V, p);
    pick(c, sector, 2, p, V, k);
    pick(c, sector, 3, p, q, V);
    pick(c, sector, 4, k, p, V);
    pick(c, sector, 5, V, p, q);
    if (sigma > 0.0f) {
        const __m256 m = _mm256_mul_ps(_mm256_add_ps(_mm256_add_ps(l.x, l.y), l.z), _mm256_set1_ps(0.33333f));
        const __m256 u = _mm256_sub_ps(one, m);
        c.x = _mm256_add_ps(_mm256_mul_ps(c.x, u), _mm256_mul_ps(l.x, m));
        c.y = _mm256_add_ps(_mm256_mul_ps(c.y, u), _mm256_mul_ps(l.y, m));
        c.z = _mm256_add_ps(_mm256_mul_ps(c.z, u), _mm256_mul_ps(l.z, m));
    }
    return {select(l.x, c.x, lit), select(l.y, c.y, lit), select(l.z, c.z, lit)};
}

// litChannel of eight values.
template <int FORMULA>
__attribute__((target("avx2"))) inline __m256 lit8(__m256 x, __m256 a, __m256 M)
{
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256i j = _mm256_cvttps_epi32(_mm256_mul_ps(x, _mm256_set1_ps(65535.0f)));
    const __m256 T = _mm256_i32gather_ps(MP_temp_table, j, 4);
    const __m256 oneA = _mm256_sub_ps(one, a);
    __m256 out;
    if (FORMULA == Plain) {
        out = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(oneA, x), _mm256_mul_ps(a, T)), a);
    } else {
        const __m256 base = FORMULA == Additive ? x : _mm256_i32gather_ps(MP_temp3_table, j, 4);
        const __m256 lift = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(oneA, base), _mm256_mul_ps(a, T)), a);
        out = _mm256_add_ps(_mm256_mul_ps(x, _mm256_sub_ps(one, M)), _mm256_mul_ps(lift, M));
    }
    return _mm256_min_ps(out, one);
}

// The pixels [0, n) of a row of the reduced task, n the largest multiple
// of eight not above width; returns n.
template <int FORMULA>
__attribute__((target("avx2"))) int rows(const TintValues &v, const unsigned short *in, const unsigned short *light,
                                         unsigned short *out, int width)
{
    const __m256 I = _mm256_set1_ps(v.intensity);
    const __m256 lx = _mm256_set1_ps(v.lum.x), ly = _mm256_set1_ps(v.lum.y), lz = _mm256_set1_ps(v.lum.z);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const std::size_t i = 3 * std::size_t(x);
        const Planar s = load8(in + i);
        const Planar c = tint8(load8(light + i), v.sigma, v.phi);
        __m256 M = _mm256_set1_ps(1.0f);
        if (FORMULA != Plain) {
            const __m256 L = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(lx, s.x), _mm256_mul_ps(ly, s.y)), _mm256_mul_ps(lz, s.z));
            const __m256i m = _mm256_and_si256(_mm256_cvttps_epi32(_mm256_mul_ps(L, _mm256_set1_ps(65535.0f))),
                                               _mm256_set1_epi32(0xFFFF));
            M = _mm256_i32gather_ps(MP_temp2_table, m, 4);
        }
        store8(out + i, lit8<FORMULA>(s.x, _mm256_mul_ps(I, c.x), M), lit8<FORMULA>(s.y, _mm256_mul_ps(I, c.y), M),
               lit8<FORMULA>(s.z, _mm256_mul_ps(I, c.z), M));
    }
    return x;
}

} // namespace tintavx2

// Four pixels at a time on any x86-64 (SSE2): tint8's operations on four
// lanes, with the selects spelt as and, andnot and or of the all-ones or
// all-zero compare masks, and the floor of the hue's sixth as its
// truncation less one where that lies above it. Where the two floors differ
// (beyond 2^31 or NaN) both sectors are INT_MIN, which picks no colour, and
// a -0 for +0 in f changes neither 1 - s2 f nor 1 - (1 - f) s2. The light
// map is read, the tables looked up and the result written per pixel.
namespace tintsse2 {

struct Planar {
    __m128 x, y, z;
};

inline __m128 select(__m128 no, __m128 yes, __m128 mask)
{
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

inline void pick(Planar &c, __m128i sector, int n, __m128 cx, __m128 cy, __m128 cz)
{
    const __m128 m = _mm_castsi128_ps(_mm_cmpeq_epi32(sector, _mm_set1_epi32(n)));
    c.x = select(c.x, cx, m), c.y = select(c.y, cy, m), c.z = select(c.z, cz, m);
}

// tint of four light pixels.
inline __attribute__((always_inline)) Planar tint4(const Planar &l, float sigma, float phi)
{
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), k360 = _mm_set1_ps(360.0f);
    const __m128 lit = _mm_or_ps(_mm_or_ps(_mm_cmpgt_ps(l.x, zero), _mm_cmpgt_ps(l.y, zero)), _mm_cmpgt_ps(l.z, zero));
    const __m128 mx = _mm_max_ps(l.x, _mm_max_ps(l.y, l.z)), mn = _mm_min_ps(l.x, _mm_min_ps(l.y, l.z));
    __m128 d = _mm_sub_ps(mx, mn);
    d = select(_mm_set1_ps(0.001f), d, _mm_cmpgt_ps(d, zero));
    const __m128 s = _mm_div_ps(d, mx);
    const __m128 isX = _mm_cmpeq_ps(mx, l.x), isY = _mm_cmpeq_ps(mx, l.y);
    const __m128 num = select(select(_mm_sub_ps(l.x, l.y), _mm_sub_ps(l.z, l.x), isY), _mm_sub_ps(l.y, l.z), isX);
    const __m128 off = select(select(_mm_set1_ps(4.0f), _mm_set1_ps(2.0f), isY), _mm_setzero_ps(), isX);
    __m128 h = _mm_add_ps(_mm_div_ps(num, d), off);
    h = _mm_mul_ps(_mm_set1_ps(60.0f), h);
    h = select(h, _mm_add_ps(h, k360), _mm_cmplt_ps(h, zero));
    const __m128 V = select(zero, select(one, mx, _mm_cmple_ps(mx, one)), _mm_cmpge_ps(mx, zero));
    __m128 s2 = _mm_add_ps(s, _mm_set1_ps(sigma));
    const __m128 lo = _mm_set1_ps(0.001f);
    s2 = select(select(s2, one, _mm_cmpgt_ps(s2, one)), lo, _mm_cmplt_ps(s2, lo));
    h = _mm_add_ps(h, _mm_set1_ps(360.0f * phi));
    h = select(h, _mm_add_ps(h, k360), _mm_cmplt_ps(h, zero));
    h = select(h, _mm_sub_ps(h, k360), _mm_cmpge_ps(h, k360));
    const __m128 h6 = _mm_div_ps(h, _mm_set1_ps(60.0f));
    const __m128 t = _mm_cvtepi32_ps(_mm_cvttps_epi32(h6));
    const __m128 fi = _mm_sub_ps(t, _mm_and_ps(_mm_cmpgt_ps(t, h6), one));
    const __m128 f = _mm_sub_ps(h6, fi);
    const __m128 p = _mm_mul_ps(V, _mm_sub_ps(one, s2));
    const __m128 q = _mm_mul_ps(V, _mm_sub_ps(one, _mm_mul_ps(s2, f)));
    const __m128 k = _mm_mul_ps(V, _mm_sub_ps(one, _mm_mul_ps(_mm_sub_ps(one, f), s2)));
    const __m128i sector = _mm_cvttps_epi32(fi);
    Planar c = l;
    pick(c, sector, 0, V, k, p);
    pick(c, sector, 1, q, V, p);
    pick(c, sector, 2, p, V, k);
    pick(c, sector, 3, p, q, V);
    pick(c, sector, 4, k, p, V);
    pick(c, sector, 5, V, p, q);
    if (sigma > 0.0f) {
        const __m128 m = _mm_mul_ps(_mm_add_ps(_mm_add_ps(l.x, l.y), l.z), _mm_set1_ps(0.33333f));
        const __m128 u = _mm_sub_ps(one, m);
        c.x = _mm_add_ps(_mm_mul_ps(c.x, u), _mm_mul_ps(l.x, m));
        c.y = _mm_add_ps(_mm_mul_ps(c.y, u), _mm_mul_ps(l.y, m));
        c.z = _mm_add_ps(_mm_mul_ps(c.z, u), _mm_mul_ps(l.z, m));
    }
    return {select(l.x, c.x, lit), select(l.y, c.y, lit), select(l.z, c.z, lit)};
}

// Four RGB48 pixels as floats s x MP_FRAME_C, one vector a channel.
inline Planar load4(const unsigned short *p)
{
    alignas(16) float x[4], y[4], z[4];
    for (int k = 0; k < 4; ++k)
        x[k] = MP_frameS2F(p[3 * k]), y[k] = MP_frameS2F(p[3 * k + 1]), z[k] = MP_frameS2F(p[3 * k + 2]);
    return {_mm_load_ps(x), _mm_load_ps(y), _mm_load_ps(z)};
}

// MP_frameF2S of four values.
inline __m128i toSamples(__m128 v)
{
    const __m128i r = _mm_cvttps_epi32(_mm_mul_ps(v, _mm_set1_ps(65535.0f)));
    const __m128i top = _mm_castps_si128(_mm_cmpge_ps(v, _mm_set1_ps(1.0f)));
    const __m128i clamped = _mm_or_si128(_mm_and_si128(top, _mm_set1_epi32(65535)), _mm_andnot_si128(top, r));
    return _mm_and_si128(clamped, _mm_castps_si128(_mm_cmpgt_ps(v, _mm_setzero_ps())));
}

// Four pixels stored from their channels.
inline void store4(unsigned short *p, __m128 x, __m128 y, __m128 z)
{
    alignas(16) int r[4], g[4], b[4];
    _mm_store_si128(reinterpret_cast<__m128i *>(r), toSamples(x));
    _mm_store_si128(reinterpret_cast<__m128i *>(g), toSamples(y));
    _mm_store_si128(reinterpret_cast<__m128i *>(b), toSamples(z));
    for (int k = 0; k < 4; ++k)
        p[3 * k] = (unsigned short)r[k], p[3 * k + 1] = (unsigned short)g[k], p[3 * k + 2] = (unsigned short)b[k];
}

// table[j] of four indices.
inline __m128 lookup(const float *table, __m128i j)
{
    alignas(16) int k[4];
    _mm_store_si128(reinterpret_cast<__m128i *>(k), j);
    return _mm_setr_ps(table[k[0]], table[k[1]], table[k[2]], table[k[3]]);
}

// litChannel of four values.
template <int FORMULA> inline __m128 lit4(__m128 x, __m128 a, __m128 M)
{
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128i j = _mm_cvttps_epi32(_mm_mul_ps(x, _mm_set1_ps(65535.0f)));
    const __m128 T = lookup(MP_temp_table, j);
    const __m128 oneA = _mm_sub_ps(one, a);
    __m128 out;
    if (FORMULA == Plain) {
        out = _mm_add_ps(_mm_add_ps(_mm_mul_ps(oneA, x), _mm_mul_ps(a, T)), a);
    } else {
        const __m128 base = FORMULA == Additive ? x : lookup(MP_temp3_table, j);
        const __m128 lift = _mm_add_ps(_mm_add_ps(_mm_mul_ps(oneA, base), _mm_mul_ps(a, T)), a);
        out = _mm_add_ps(_mm_mul_ps(x, _mm_sub_ps(one, M)), _mm_mul_ps(lift, M));
    }
    return _mm_min_ps(out, one);
}

// The pixels [0, n) of a row of the reduced task, n the largest multiple
// of four not above width; returns n.
template <int FORMULA>
int rows(const TintValues &v, const unsigned short *in, const unsigned short *light, unsigned short *out, int width)
{
    const __m128 I = _mm_set1_ps(v.intensity);
    const __m128 lx = _mm_set1_ps(v.lum.x), ly = _mm_set1_ps(v.lum.y), lz = _mm_set1_ps(v.lum.z);
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const std::size_t i = 3 * std::size_t(x);
        const Planar s = load4(in + i);
        const Planar c = tint4(load4(light + i), v.sigma, v.phi);
        __m128 M = _mm_set1_ps(1.0f);
        if (FORMULA != Plain) {
            const __m128 L = _mm_add_ps(_mm_add_ps(_mm_mul_ps(lx, s.x), _mm_mul_ps(ly, s.y)), _mm_mul_ps(lz, s.z));
            M = lookup(MP_temp2_table,
                       _mm_and_si128(_mm_cvttps_epi32(_mm_mul_ps(L, _mm_set1_ps(65535.0f))), _mm_set1_epi32(0xFFFF)));
        }
        store4(out + i, lit4<FORMULA>(s.x, _mm_mul_ps(I, c.x), M), lit4<FORMULA>(s.y, _mm_mul_ps(I, c.y), M),
               lit4<FORMULA>(s.z, _mm_mul_ps(I, c.z), M));
    }
    return x;
}

} // namespace tintsse2
#endif

// One pass of the light tint over the rows of the task block's input into
// its output (which may be the same image: each pixel is read before it is
// written by the same task). The reduced task runs eight pixels at a time
// where the processor has AVX2, four at a time on any other x86-64.
template <int FORMULA, bool FULL> void tintRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const TintValues v = MP_frameValues<TintValues>();
#if defined(__GNUC__) && defined(__x86_64__)
    const bool fast = !FULL && !MP_structureReferenceRows();
    const bool avx2 = fast && MP_simdPath() >= MP_SIMD_AVX2;
#endif
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        int x0 = 0;
#if defined(__GNUC__) && defined(__x86_64__)
        if (fast) {
            const std::size_t row = 3 * std::size_t(y) * std::size_t(b.width);
            x0 = avx2 ? tintavx2::rows<FORMULA>(v, b.input + row, v.light + row, b.output + row, b.width)
                      : tintsse2::rows<FORMULA>(v, b.input + row, v.light + row, b.output + row, b.width);
        }
#endif
        for (int x = x0; x < b.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(b.width) + std::size_t(x));
            const MP_float3 s = MP_frameLoad(b.input + i);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, x, y, b.output + i, s, &w))
                continue;
            const MP_float3 c = tint(MP_frameLoad(v.light + i), v.sigma, v.phi);
            const float M = FORMULA == Plain ? 1.0f : MP_structureMask(v.lum.x * s.x + v.lum.y * s.y + v.lum.z * s.z);
            const MP_float3 out{litChannel(FORMULA, s.x, v.intensity * c.x, M),
                                litChannel(FORMULA, s.y, v.intensity * c.y, M),
                                litChannel(FORMULA, s.z, v.intensity * c.z, M)};
            MP_entryStore<FULL>(b.output + i, s, out, w);
        }
    }
}

// ---- Tables -----------------------------------------------------------------------------

struct TableValues {
    float e1 = 1.0f, e3 = 1.0f;
    bool base = false; // T3 as well
};

void tablePiece(TaskFuncParams tp)
{
    const TableValues v = MP_frameValues<TableValues>();
    if (MP_frameBlock.splineRow >= 0)
        MP_frameSplinePiece(tp);
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        MP_temp_table[i] = powf(float(i) * MP_FRAME_C, v.e1);
        if (v.base)
            MP_temp3_table[i] = powf(float(i) * MP_FRAME_C, v.e3);
    }
}

// ---- Mapping ----------------------------------------------------------------------------

struct MapValues {
    const std::uint16_t *texture = nullptr; // the working texture, RGB48
    int textureW = 0, textureH = 0;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0; // the texture's rectangle on the image
    int xs = 0, xe = 0;                 // its columns within the image
    bool testColumns = true;            // columns whose u reaches an edge stay black
    unsigned short *light = nullptr;
};

void mapRows(TaskFuncParams tp)
{
    const MapValues v = MP_frameValues<MapValues>();
    const int width = MP_frameBlock.width;
    const float th = float(v.textureH), tw = float(v.textureW);
    const float ku = 1.0f / float(v.x1 - v.x0) * tw;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // Every pixel is a bilinear texture read: a band of a large picture
        // is a long stretch, so each row looks first.
        if (MP_frameCancelled())
            return;
        const float tv = float(y - v.y0) / float(v.y1 - v.y0) * th;
        if (!(tv >= 0.0f && tv < th - 1.0f))
            continue;
        unsigned short *row = v.light + std::size_t(y) * std::size_t(width) * 3;
        for (int x = v.xs; x < v.xe; ++x) {
            const float u = float(x - v.x0) * ku;
            if (v.testColumns && !(u > 0.0f && u < tw - 1.0f))
                continue;
            unsigned short *p = row + 3 * std::size_t(x);
            MP_tex2D16intBilinearToUShort(v.textureW, v.textureH, v.texture, &p[0], &p[1], &p[2], u, tv);
        }
    }
}

// The whole light map, rows [y_start, y_end) of the image, with zeros where
// no texel lands: the per-pixel rows of mapRows with the steps that a row
// or a column shares taken once. A row's vertical lerp of every texel of
// its two texture rows is the lerp16 left or right term of each pixel
// that reads them, and the columns' taps and weights are those of
// clampTaps, so every pixel is the one mapRows writes. Without the memory
// for the rows the band falls back to mapRows.
struct ColumnTap {
    int left, right, fx; // texel offsets of the two columns, the weight of the right one
    int lit;             // 0 for a column whose u leaves it black
};

void mapRowsWhole(TaskFuncParams tp)
{
    const MapValues v = MP_frameValues<MapValues>();
    const int width = MP_frameBlock.width;
    const std::size_t rowLen = std::size_t(width) * 3;
    const int tw = v.textureW, th = v.textureH;
    const std::size_t texRow = std::size_t(tw) * 3;
    const std::size_t columns = v.xe > v.xs ? std::size_t(v.xe - v.xs) : 0;
    int *lerped = static_cast<int *>(std::malloc(texRow * sizeof(int)));
    auto *taps = static_cast<ColumnTap *>(std::malloc(columns * sizeof(ColumnTap) + 1));
    if (!taps) {
        std::free(lerped);
        lerped = nullptr;
    } else {
        const float ku = 1.0f / float(v.x1 - v.x0) * float(tw);
        for (std::size_t k = 0; k < columns; ++k) {
            const float u = float(v.xs + int(k) - v.x0) * ku;
            ColumnTap &t = taps[k];
            t.lit = !v.testColumns || (u > 0.0f && u < float(tw) - 1.0f);
            int c0, c1;
            MP_structureClampAxis(u, tw, &c0, &c1, &t.fx, true);
            t.left = 3 * c0, t.right = 3 * c1;
        }
    }
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            break;
        unsigned short *row = v.light + std::size_t(y) * rowLen;
        std::memset(row, 0, rowLen * sizeof(unsigned short));
        if (y < v.y0 || y >= v.y1 || v.xe <= v.xs)
            continue;
        if (!lerped) {
            TaskFuncParams one = tp;
            one.y_start = y, one.y_end = y + 1;
            mapRows(one);
            continue;
        }
        const float tv = float(y - v.y0) / float(v.y1 - v.y0) * float(th);
        if (!(tv >= 0.0f && tv < float(th) - 1.0f))
            continue;
        int r0, r1, fy;
        MP_structureClampAxis(tv, th, &r0, &r1, &fy, false);
        const std::uint16_t *a = v.texture + std::size_t(r0) * texRow, *b = v.texture + std::size_t(r1) * texRow;
        for (std::size_t k = 0; k < texRow; ++k)
            lerped[k] = (fy * int(b[k]) + (16384 - fy) * int(a[k])) >> 14;
        unsigned short *p = row + 3 * std::size_t(v.xs);
        for (std::size_t k = 0; k < columns; ++k, p += 3) {
            const ColumnTap &t = taps[k];
            if (!t.lit)
                continue;
            const int *left = lerped + t.left, *right = lerped + t.right;
            const std::int64_t fx = t.fx;
            for (int c = 0; c < 3; ++c)
                p[c] = mp_interpol::toUShort(int((fx * right[c] + (16384 - fx) * left[c]) >> 14));
        }
    }
    std::free(lerped);
    std::free(taps);
}

// ---- Members ----------------------------------------------------------------------------

enum Member { Laser, Border, Fault, Window, Glow };

struct MemberSpec {
    int first, last;
    int intensityRow, auraRow, hueRow, saturationRow, positionRow, splineRow, layerRow; // -1: none
};

constexpr MemberSpec kSpecs[] = {
    {930, 941, 3, 4, 5, 6, -1, 7, 8}, // Laser
    {630, 653, 3, 4, 5, 6, -1, 7, 8}, // Border
    {680, 689, 3, 4, 5, 6, -1, 7, 8}, // Fault
    {790, 799, 3, 4, -1, -1, -1, 5, 6}, // Window
    {600, 623, 3, -1, 4, 5, 6, 7, 8}, // Glow
};

void progress(float share) { MP_structureProgress(share); }

int runLight(Member member, int width, int height, unsigned short *source, unsigned short *destination,
             MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const MemberSpec &spec = kSpecs[member];
    MP_StructureTexture tex;
    if (!MP_structureTexture(params, 0, spec.first, spec.last, 3, &tex))
        return -1;
    const float groesse = MP_frameSlider(params, 1), winkel = MP_frameSlider(params, 2);
    const float intensity = MP_frameSlider(params, spec.intensityRow);
    const float aura = spec.auraRow >= 0 ? MP_frameSlider(params, spec.auraRow) : 0.0f;

    // The working texture: the texels widened to 16 bits (k << 8), turned
    // about its centre by "Winkel" (Glow: "Winkel" - 0.5) of a full turn.
    const std::size_t tn = std::size_t(tex.width) * std::size_t(tex.height) * 3;
    const std::size_t npix = MP_framePixels(width, height);
    auto *work = static_cast<std::uint16_t *>(MP_frameAlloc(std::uint64_t(tn) * 2u));
    auto *light = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
    auto done = [&](int rc) {
        MP_frameFree(work);
        MP_frameFree(light);
        return rc;
    };
    if (!work || !light)
        return done(-1);
    const auto *texels = static_cast<const std::uint8_t *>(tex.texels);
    for (std::size_t k = 0; k < tn; ++k)
        work[k] = std::uint16_t(texels[k] << 8);
    const float turn = member == Glow ? 1.0f - winkel : 0.5f - winkel;
    const int rotated = MP_UI_RotateBuffer(tex.width, tex.height, work, work, 0, turn, 0.5f, 0.0f, 0.5f, 0.5f);
    if (rotated != 0)
        return done(rotated == MP_ERR_CANCELLED ? MP_FRAME_CANCELLED : -1);

    // The scratch output after the turn, which may take the scratch buffer.
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, spec.layerRow, spec.layerRow + 1, spec.splineRow, false))
        return done(-1);
    const int userLayer = MP_frameBlock.layerMode;
    const float userOpacity = MP_frameBlock.opacity;
    const TaskFuncParams tp = MP_frameTask(params);

    TableValues tv;
    tv.e1 = 1.2f * intensity + 1.0f;
    tv.e3 = 0.8f * intensity + 1.0f;
    tv.base = member == Window;
    MP_frameSetValues(tv);
    bool ok = MP_frameRunTable(tablePiece, tp);

    // The texture's rectangle on the image.
    MapValues mv;
    mv.texture = work, mv.textureW = tex.width, mv.textureH = tex.height, mv.light = light;
    mv.testColumns = member != Fault;
    const float W = float(width), H = float(height), tw = float(tex.width), th = float(tex.height);
    if (member == Glow) {
        const float k = float(width > height ? width : height) * (0.01f + 2.49f * groesse) / tw;
        const float px = MP_frameSlider(params, spec.positionRow, 0), py = MP_frameSlider(params, spec.positionRow, 1);
        mv.x0 = int(W * px - 0.5f * tw * k), mv.x1 = int(W * px + 0.5f * tw * k);
        mv.y0 = int(H * py - 0.5f * th * k), mv.y1 = int(H * py + 0.5f * th * k);
    } else {
        const float s = member == Laser ? 1.0f + 0.999f * groesse : (member == Window ? 1.0f + groesse : 1.0f + 0.5f * groesse);
        const float kx = W * s / tw, ky = H * s / th;
        mv.x0 = int(0.5f * W - 0.5f * tw * kx), mv.x1 = int(0.5f * W + 0.5f * tw * kx);
        mv.y0 = int(0.5f * H - 0.5f * th * ky), mv.y1 = int(0.5f * H + 0.5f * th * ky);
    }
    mv.xs = MP_iclamp(mv.x0, 0, width), mv.xe = MP_iclamp(mv.x1, 0, width);
    const int ys = MP_iclamp(mv.y0, 0, height), ye = MP_iclamp(mv.y1, 0, height);
    const bool mapped = mv.x1 > mv.x0 && mv.y1 > mv.y0 && ye > ys;
    if (ok && mapped && !MP_structureReferenceRows()) {
        // The whole light map in one pass over every row.
        MP_frameSetValues(mv);
        ok = MP_frameRunRows(mapRowsWhole, tp, height, MP_frameBands());
    } else if (ok && mapped) {
        std::memset(light, 0, npix * 6u);
        MP_frameSetValues(mv);
        // Rows ys .. ye - 1 of the light map, as a pass over them.
        TaskFuncParams mt = tp;
        struct Offset {
            static void rows(TaskFuncParams p)
            {
                const int first = MP_frameBlock.i[0];
                p.y_start += first, p.y_end += first;
                mapRows(p);
            }
        };
        MP_frameBlock.i[0] = ys;
        ok = MP_frameRunRows(Offset::rows, mt, ye - ys, MP_frameBands());
    } else {
        std::memset(light, 0, npix * 6u);
    }
    if (ok)
        progress(0.25f);

    // Pass 0: the light from the source into the working image.
    TintValues v;
    v.light = light;
    v.intensity = intensity;
    v.phi = spec.hueRow >= 0 ? MP_frameSlider(params, spec.hueRow) - 0.5f : 0.0f;
    v.sigma = spec.saturationRow >= 0 ? 2.0f * MP_frameSlider(params, spec.saturationRow) - 1.0f : 0.0f;
    v.lum = MP_frameLumFloat(params);
    const int formula = member == Window ? Darkening : Additive;
    // Both passes take the full task when the user's layer mode, opacity or
    // selection ask for it.
    const bool full = MP_entryIsFull(params);
    auto runPass = [&](const unsigned short *input) {
        MP_frameBlock.input = input;
        MP_frameSetValues(v);
        MP_TaskFunction task = formula == Darkening ? (full ? tintRows<Darkening, true> : tintRows<Darkening, false>)
                                                    : (full ? tintRows<Additive, true> : tintRows<Additive, false>);
        return MP_frameRunMain(task, tp, height, 0);
    };
    ok = ok && runPass(source);
    if (ok)
        progress(0.5f);

    // The aura: the light map blurred in place, added onto the lit image.
    const int shortSide = width < height ? width : height;
    int radius, repeats;
    if (member == Glow) {
        radius = int(float(shortSide) * 0.48f), repeats = 3;
        v.intensity = intensity;
    } else {
        const float a = member == Window ? 0.25f * aura : 3.0f * aura;
        radius = int(float(shortSide) * 0.3f * 0.5f * a), repeats = 4;
        v.intensity = a;
    }
    // One blur call a pass: the glow's three passes in one call were half
    // a second in one stretch at 24 megapixels.
    bool blurFailed = false;
    if (ok && radius > 0) {
        const int blurred = MP_frameBlurPasses(light, width, height, radius, repeats);
        ok = blurred == 0;
        blurFailed = blurred == -1;
    }
    if (ok)
        progress(0.75f);
    MP_frameBlock.layerMode = 0;
    MP_frameBlock.opacity = member == Glow ? userOpacity : 1.0f;
    ok = ok && runPass(pass.out);
    MP_frameBlock.layerMode = userLayer;
    if (ok)
        progress(1.0f);
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    // A blur that could not have its work buffer is a failure, not an aura
    // left sharp.
    return done(blurFailed ? -1 : rc);
}

} // namespace

MP_STRUCTURE_ENTRY(StructureLaser)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return runLight(Laser, width, height, source, destination, params);
}

MP_STRUCTURE_ENTRY(LightBorder)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return runLight(Border, width, height, source, destination, params);
}

MP_STRUCTURE_ENTRY(FaultExposure)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return runLight(Fault, width, height, source, destination, params);
}

MP_STRUCTURE_ENTRY(LightWindow)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return runLight(Window, width, height, source, destination, params);
}

MP_STRUCTURE_ENTRY(StructureGlow)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    return runLight(Glow, width, height, source, destination, params);
}

// ---- Spot light ---------------------------------------------------------------------------

namespace {

enum { kCanvas = 1174, kCanvasCorner = 1099 };

struct SpotValues {
    const unsigned short *light = nullptr;
    float intensity = 0.0f; // I' = "Intensität"^0.8
    float colour[3] = {1.0f, 1.0f, 1.0f};
};

void contrastPiece(TaskFuncParams tp)
{
    const float e = MP_frameBlock.f[0];
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_itemp_table[i] = int(powf(float(i) * MP_FRAME_C, e) * 65535.0f);
}

template <bool FULL> void spotRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const SpotValues v = MP_frameValues<SpotValues>();
    const int m = int(32767.0f * v.intensity);
    const int f[3] = {int(32767.0f * v.colour[0]), int(32767.0f * v.colour[1]), int(32767.0f * v.colour[2])};
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (int x = 0; x < b.width; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(b.width) + std::size_t(x));
            const unsigned short *l = v.light + i;
            if (FULL) {
                const MP_float3 s = MP_frameLoad(b.source + i);
                float w = 1.0f;
                if (!MP_entrySelected<true>(tp.params, x, y, b.output + i, s, &w))
                    continue;
                const MP_float3 L = MP_frameLoad(l);
                MP_entryStoreFull(b.output + i, s,
                                  {fminf(1.0f, s.x + L.x * v.colour[0] * v.intensity),
                                   fminf(1.0f, s.y + L.y * v.colour[1] * v.intensity),
                                   fminf(1.0f, s.z + L.z * v.colour[2] * v.intensity)},
                                  w);
            } else {
                for (int c = 0; c < 3; ++c) {
                    const int out = ((m * ((f[c] * int(l[c])) >> 15)) >> 15) + int(b.source[i + c]);
                    b.output[i + c] = (unsigned short)(out < 65535 ? out : 65535);
                }
            }
        }
}

// The light map rows ys .. ye - 1 mapped from the texture of mv.
bool mapLight(TaskFuncParams tp, const MapValues &mv, int height, MP_TaskFunction rows)
{
    const int ys = MP_iclamp(mv.y0, 0, height), ye = MP_iclamp(mv.y1, 0, height);
    if (!(mv.x1 > mv.x0 && mv.y1 > mv.y0 && ye > ys))
        return !MP_frameCancelled();
    MP_frameSetValues(mv);
    MP_frameBlock.i[0] = ys;
    return MP_frameRunRows(rows, tp, ye - ys, MP_frameBands());
}

void mapRowsFrom(TaskFuncParams p)
{
    const int first = MP_frameBlock.i[0];
    p.y_start += first, p.y_end += first;
    mapRows(p);
}

} // namespace

MP_STRUCTURE_ENTRY(StructureSpot)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_StructureTexture tex;
    // The texture sits in the canvas with its bottom-right corner at
    // (1099, 1099): a larger one is no spot texture.
    if (!MP_structureTexture(params, 0, 740, 763, 3, &tex) || tex.width > kCanvasCorner || tex.height > kCanvasCorner)
        return -1;
    const std::size_t npix = MP_framePixels(width, height);
    const std::size_t cn = std::size_t(kCanvas) * kCanvas * 3;
    auto *canvas = static_cast<std::uint16_t *>(MP_frameAlloc(std::uint64_t(cn) * 2u));
    auto *light = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
    auto done = [&](int rc) {
        MP_frameFree(canvas);
        MP_frameFree(light);
        return rc;
    };
    if (!canvas || !light)
        return done(-1);
    const float groesse = MP_frameSlider(params, 1), winkel = MP_frameSlider(params, 2);
    SpotValues v;
    v.light = light;
    v.intensity = powf(MP_frameSlider(params, 3), 0.8f);
    const float e = powf(MP_frameSlider(params, 4), 0.75f) * 3.0f + 1.0f;
    for (int c = 0; c < 3; ++c)
        v.colour[c] = MP_frameSlider(params, 6, 2 + c);

    // The contrast curve, then the texture through it into the canvas.
    MP_frameBegin(width, height, source, 8, -1);
    MP_frameBlock.f[0] = e;
    const TaskFuncParams tp0 = MP_frameTask(params);
    if (!MP_frameRunTable(contrastPiece, tp0))
        return done(MP_FRAME_CANCELLED);
    std::memset(canvas, 0, cn * 2u);
    const auto *texels = static_cast<const std::uint8_t *>(tex.texels);
    for (int y = 0; y < tex.height; ++y) {
        std::uint16_t *row = canvas + (std::size_t(kCanvasCorner - tex.height + y) * kCanvas +
                                       std::size_t(kCanvasCorner - tex.width)) * 3;
        const std::uint8_t *t = texels + std::size_t(y) * std::size_t(tex.width) * 3;
        for (int k = 0; k < tex.width * 3; ++k)
            row[k] = std::uint16_t(MP_itemp_table[t[k] << 8]);
    }
    // Turned about the canvas centre, the point that lands on the position.
    const int rotated = MP_UI_RotateBuffer(kCanvas, kCanvas, canvas, canvas, 0, winkel - 0.125f, 0.5f, 0.0f, 0.5f, 0.5f);
    if (rotated != 0)
        return done(rotated == MP_ERR_CANCELLED ? MP_FRAME_CANCELLED : -1);

    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 7, 8, -1, false))
        return done(-1);
    const TaskFuncParams tp = MP_frameTask(params);
    std::memset(light, 0, npix * 6u);
    MapValues mv;
    mv.texture = canvas, mv.textureW = kCanvas, mv.textureH = kCanvas, mv.light = light;
    const float k = float(width > height ? width : height) * (0.01f + 2.99f * groesse) / float(kCanvas);
    const float px = MP_frameSlider(params, 5, 0), py = MP_frameSlider(params, 5, 1);
    mv.x0 = int(float(width) * px - 587.0f * k), mv.x1 = int(float(width) * px + 587.0f * k);
    mv.y0 = int(float(height) * py - 587.0f * k), mv.y1 = int(float(height) * py + 587.0f * k);
    mv.xs = MP_iclamp(mv.x0, 0, width), mv.xe = MP_iclamp(mv.x1, 0, width);
    bool ok = mapLight(tp, mv, height, mapRowsFrom);
    if (ok)
        progress(0.4f);
    MP_frameSetValues(v);
    ok = ok && MP_frameRunMain(MP_entryIsFull(params) ? spotRows<true> : spotRows<false>, tp, height, 0);
    if (ok)
        progress(0.9f);
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    if (rc == 0)
        progress(1.0f);
    return done(rc);
}

// ---- Firework -----------------------------------------------------------------------------

namespace {

struct JitterValues {
    MapValues map;
    const std::uint16_t *jitter = nullptr; // displacement codes, 3 values a texel
};

// The jitter codes' samples of a row without the per-pixel clamp rule: the
// vertical lerp of the row's two jitter rows taken once for every texel
// (the lerp16 left and right terms), the column taps once a band, as
// mapRowsWhole does. Null, and the rows sample each pixel, without memory.
struct JitterRow {
    int *lerped = nullptr;    // 2 entries a texel: codes 1 and 2
    ColumnTap *taps = nullptr; // columns xs .. xe - 1
    JitterRow(const MapValues &v, float ku)
    {
        const std::size_t columns = v.xe > v.xs ? std::size_t(v.xe - v.xs) : 0;
        if (MP_structureReferenceRows())
            return;
        lerped = static_cast<int *>(std::malloc(std::size_t(v.textureW) * 2 * sizeof(int)));
        taps = static_cast<ColumnTap *>(std::malloc(columns * sizeof(ColumnTap) + 1));
        if (!lerped || !taps) {
            std::free(lerped), std::free(taps);
            lerped = nullptr, taps = nullptr;
            return;
        }
        const float tw = float(v.textureW);
        for (std::size_t k = 0; k < columns; ++k) {
            const float u = float(v.xs + int(k) - v.x0) * ku;
            ColumnTap &t = taps[k];
            t.lit = u > 0.0f && u < tw - 1.0f;
            int c0, c1;
            MP_structureClampAxis(u, v.textureW, &c0, &c1, &t.fx, true);
            t.left = 2 * c0, t.right = 2 * c1;
        }
    }
    ~JitterRow() { std::free(lerped), std::free(taps); }
    JitterRow(const JitterRow &) = delete;
    JitterRow &operator=(const JitterRow &) = delete;
    void lerpRows(const std::uint16_t *jitter, int tw, int th, float tv)
    {
        int r0, r1, fy;
        MP_structureClampAxis(tv, th, &r0, &r1, &fy, false);
        const std::uint16_t *a = jitter + std::size_t(r0) * std::size_t(tw) * 3, *b = jitter + std::size_t(r1) * std::size_t(tw) * 3;
        for (int k = 0; k < tw; ++k)
            for (int c = 0; c < 2; ++c)
                lerped[2 * k + c] = (fy * int(b[3 * k + c]) + (16384 - fy) * int(a[3 * k + c])) >> 14;
    }
    void codes(std::size_t column, std::uint16_t *c1, std::uint16_t *c2) const
    {
        const ColumnTap &t = taps[column];
        const std::int64_t fx = t.fx;
        *c1 = mp_interpol::toUShort(int((fx * lerped[t.right] + (16384 - fx) * lerped[t.left]) >> 14));
        *c2 = mp_interpol::toUShort(int((fx * lerped[t.right + 1] + (16384 - fx) * lerped[t.left + 1]) >> 14));
    }
};

void fireworkMapRows(TaskFuncParams tp)
{
    const JitterValues jv = MP_frameValues<JitterValues>();
    const MapValues &v = jv.map;
    const int width = MP_frameBlock.width, first = MP_frameBlock.i[0];
    const float tw = float(v.textureW), th = float(v.textureH);
    const float ku = tw * (1.0f / float(v.x1 - v.x0)), kv = th * (1.0f / float(v.y1 - v.y0));
    constexpr float kCode = 3.0518509e-05f; // 1 / 32767
    JitterRow jr(v, ku);
    // A large firework's rows are the whole picture of texture samples, on
    // one thread a band was half a second at 24 megapixels: each row looks
    // at the cancel request first (the rows go into the light map).
    for (int y = tp.y_start + first; y < tp.y_end + first; ++y) {
        if (MP_frameCancelled())
            return;
        const float tv = float(y - v.y0) * kv;
        if (!(tv > 0.0f && tv < th - 1.0f))
            continue;
        if (jr.lerped)
            jr.lerpRows(jv.jitter, v.textureW, v.textureH, tv);
        unsigned short *row = v.light + std::size_t(y) * std::size_t(width) * 3;
        for (int x = v.xs; x < v.xe; ++x) {
            const float u = float(x - v.x0) * ku;
            if (!(u > 0.0f && u < tw - 1.0f))
                continue;
            std::uint16_t c1, c2;
            if (jr.lerped)
                jr.codes(std::size_t(x - v.xs), &c1, &c2);
            else
                MP_tex2D16intBilinearToUShortRG(v.textureW, v.textureH, jv.jitter, &c1, &c2, u, tv);
            const float u2 = u + float(c1) * kCode * 10.0f - 5.0f, v2 = tv + float(c2) * kCode * 10.0f - 5.0f;
            if (!(u2 > 0.0f && u2 < tw - 1.0f && v2 > 0.0f && v2 < th - 1.0f))
                continue;
            unsigned short *p = row + 3 * std::size_t(x);
            MP_tex2D16intBilinearToUShort(v.textureW, v.textureH, v.texture, &p[0], &p[1], &p[2], u2, v2);
        }
    }
}

// Columns [c0, c1) of rows [y0, y0 + rows) of the light map into a compact
// buffer of their own, or back.
struct CropValues {
    unsigned short *light = nullptr, *crop = nullptr;
    int width = 0, c0 = 0, c1 = 0, y0 = 0;
    bool back = false;
};

void cropRows(TaskFuncParams tp)
{
    const CropValues v = MP_frameValues<CropValues>();
    const std::size_t n = std::size_t(v.c1 - v.c0) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        unsigned short *image = v.light + (std::size_t(v.y0 + y) * std::size_t(v.width) + std::size_t(v.c0)) * 3;
        unsigned short *crop = v.crop + std::size_t(y) * n;
        if (v.back)
            std::memcpy(image, crop, n * sizeof(unsigned short));
        else
            std::memcpy(crop, image, n * sizeof(unsigned short));
    }
}

// Rows [y0, y1) of the light map blurred in place as an image of their own,
// one blur call a pass (a call looks at the cancel request when it starts),
// where the three passes over a large firework were one stretch.
// Only columns [c0, c1) of it can be lit when the blur ends, and where c0
// and c1 - 1 are no edge of the image they are black in every pass: the
// blur then runs on those columns alone, as an image of their own, whose
// edge columns repeat the black that the columns beyond them hold. Every
// window sum is the one the whole rows give, so the pixels are the same.
int blurBand(TaskFuncParams tp, unsigned short *light, int width, int y0, int y1, int radius, int c0, int c1)
{
    if (radius <= 0 || y1 <= y0)
        return 0;
    unsigned short *band = light + std::size_t(y0) * std::size_t(width) * 3;
    const int cropWidth = c1 - c0;
    // The passes' radius, radius / 3, is limited by the width of the image
    // the blur sees: the crop must not limit it where the whole rows do not.
    if (MP_structureReferenceRows() || (c0 <= 0 && c1 >= width) || cropWidth - 1 < radius / 3)
        return MP_frameBlurPasses(band, width, y1 - y0, radius, 3);
    const int rows = y1 - y0;
    auto *crop = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(cropWidth) * std::uint64_t(rows) * 6u));
    if (!crop)
        return -1;
    CropValues cv;
    cv.light = light, cv.crop = crop, cv.width = width, cv.c0 = c0, cv.c1 = c1, cv.y0 = y0;
    MP_frameSetValues(cv);
    int rc = MP_frameRunRows(cropRows, tp, rows, MP_frameBands()) ? 0 : MP_ERR_CANCELLED;
    if (rc == 0)
        rc = MP_frameBlurPasses(crop, cropWidth, rows, radius, 3);
    if (rc == 0) {
        cv.back = true;
        MP_frameSetValues(cv);
        rc = MP_frameRunRows(cropRows, tp, rows, MP_frameBands()) ? 0 : MP_ERR_CANCELLED;
    }
    MP_frameFree(crop);
    return rc;
}

} // namespace

MP_STRUCTURE_ENTRY(StructureFirework)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_StructureTexture tex;
    if (!MP_structureTexture(params, 0, 720, 737, 3, &tex))
        return -1;
    const std::size_t tn = std::size_t(tex.width) * std::size_t(tex.height) * 3;
    const std::size_t npix = MP_framePixels(width, height);
    auto *work = static_cast<std::uint16_t *>(MP_frameAlloc(std::uint64_t(tn) * 2u));
    auto *jitter = static_cast<std::uint16_t *>(MP_frameAlloc(std::uint64_t(tn) * 2u));
    auto *light = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
    auto done = [&](int rc) {
        MP_frameFree(work);
        MP_frameFree(jitter);
        MP_frameFree(light);
        return rc;
    };
    if (!work || !jitter || !light)
        return done(-1);
    const float groesse = MP_frameSlider(params, 1), winkel = MP_frameSlider(params, 2);
    const float t = 1.9f * MP_frameSlider(params, 3);
    const int N = int(MP_frameSlider(params, 6) * 1000.0f);
    const auto *texels = static_cast<const std::uint8_t *>(tex.texels);
    for (std::size_t k = 0; k < tn; ++k)
        work[k] = std::uint16_t(texels[k] << 8);
    const int rotated = MP_UI_RotateBuffer(tex.width, tex.height, work, work, 0, 1.0f - winkel, 0.5f, 0.0f, 0.5f, 0.5f);
    if (rotated != 0)
        return done(rotated == MP_ERR_CANCELLED ? MP_FRAME_CANCELLED : -1);

    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 8, 9, -1, false))
        return done(-1);
    const int userLayer = MP_frameBlock.layerMode;
    const bool full = MP_entryIsFull(params);
    const TaskFuncParams tp = MP_frameTask(params);
    TableValues tv;
    tv.e1 = 1.2f * t + 1.0f;
    MP_frameBlock.splineRow = -1;
    MP_frameSetValues(tv);
    bool ok = MP_frameRunTable(tablePiece, tp);
    std::memset(light, 0, npix * 6u);

    // The jitter map from the seeded generator, on this thread, texel by
    // texel in row order: "Zufall" sets both the pattern and its reach.
    MP_UI_SetRandomSeed(305419896);
    for (int s = 0; s < N; ++s) {
        const int a = MP_rand(), b = MP_rand();
        MP_UI_SetRandomSeed(b * 32768 + a);
    }
    for (std::size_t k = 0; k < tn; k += 3) {
        int d[2];
        for (int &dd : d) {
            dd = ((MP_rand() & 0x3FFF) * N) / 1000;
            if (MP_rand() & 1)
                dd = -dd;
        }
        jitter[k] = std::uint16_t(16384 + d[0]);
        jitter[k + 1] = std::uint16_t(16384 + d[1]);
        jitter[k + 2] = 16384;
    }

    JitterValues jv;
    MapValues &mv = jv.map;
    jv.jitter = jitter;
    mv.texture = work, mv.textureW = tex.width, mv.textureH = tex.height, mv.light = light;
    const float k = float(width > height ? width : height) * (0.01f + 0.39f * groesse) / float(tex.width);
    const float px = MP_frameSlider(params, 7, 0), py = MP_frameSlider(params, 7, 1);
    mv.x0 = int(float(width) * px - 0.5f * float(tex.width) * k), mv.x1 = int(float(width) * px + 0.5f * float(tex.width) * k);
    mv.y0 = int(float(height) * py - 0.5f * float(tex.height) * k), mv.y1 = int(float(height) * py + 0.5f * float(tex.height) * k);
    mv.xs = MP_iclamp(mv.x0, 0, width), mv.xe = MP_iclamp(mv.x1, 0, width);
    const int ys = MP_iclamp(mv.y0, 0, height), ye = MP_iclamp(mv.y1, 0, height);
    if (ok && mv.x1 > mv.x0 && mv.y1 > mv.y0 && ye > ys) {
        MP_frameSetValues(jv);
        MP_frameBlock.i[0] = ys;
        ok = MP_frameRunRows(fireworkMapRows, tp, ye - ys, MP_frameBands());
    }
    if (ok)
        progress(0.25f);

    // Three passes of plain light, the light map blurred wider after the
    // first and the second.
    TintValues v;
    v.light = light;
    v.intensity = t;
    v.phi = MP_frameSlider(params, 4) - 0.5f;
    v.sigma = 2.0f * MP_frameSlider(params, 5) - 1.0f;
    v.lum = MP_frameLumFloat(params);
    v.masked = false;
    MP_frameSetValues(v);
    const int shortSide = width < height ? width : height;
    const int g0 = int(float(shortSide) * 0.02f), g1 = int(float(shortSide) * 0.06f);
    const int ys0 = std::max(0, ys - g0), ye0 = std::min(height, ye + g0);
    const int ys1 = std::max(0, ys0 - g1), ye1 = std::min(height, ye0 + g1);
    bool blurFailed = false;
    for (int j = 0; j < 3 && ok; ++j) {
        MP_frameBlock.input = j == 0 ? source : pass.out;
        MP_frameBlock.layerMode = j == 0 ? userLayer : 0;
        ok = MP_frameRunMain(full ? tintRows<Plain, true> : tintRows<Plain, false>, tp, height, 0);
        if (!ok || j == 2)
            break;
        // The lit columns: those of the texture's rectangle, widened by the
        // reach of the blurs so far (three passes of radius g / 3 each), and
        // one black column on either side.
        const int reach = 3 * (g0 / 3) + (j == 0 ? 0 : 3 * (g1 / 3));
        const int c0 = std::max(0, mv.xs - reach - 1), c1 = std::min(width, mv.xe + reach + 1);
        const int blurred = j == 0 ? blurBand(tp, light, width, ys0, ye0, g0, c0, c1)
                                   : blurBand(tp, light, width, ys1, ye1, g1, c0, c1);
        MP_frameSetValues(v);
        ok = blurred == 0;
        blurFailed = blurred == -1;
        if (ok)
            progress(j == 0 ? 0.5f : 0.75f);
    }
    MP_frameBlock.layerMode = userLayer;
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    if (rc == 0)
        progress(1.0f);
    return done(blurFailed ? -1 : rc);
}
