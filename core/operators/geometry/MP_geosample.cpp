// The samples and the full task's ending of the warps' shared row loop, a
// piece of a row at a time: the clamped bilinear samples of the source
// points as interleaved 16-bit pixels, by 16-bit multiply-adds on the two
// tap rows of each point (eight points at a time on the AVX2 path, one by
// one with SSE2 on the other x86-64 processors), and the layer step of the
// plain Normal mode without a selection on vectors of channels. Both give
// the bits of the pixel-by-pixel steps (MP_geoSampleInside,
// MP_geoStoreFullRow).
#include "core/operators/geometry/MP_geometry_internal.h"
#include "core/pixels/MP_gather_avx2.h"
#include "core/runtime/MP_simd_rows.h"

#include <cstdint>

#if defined(__GNUC__) && defined(__x86_64__)
#include <emmintrin.h>
#define MP_GEO_TAPS_SSE2 1
#endif

namespace {

// The samples of n points, one by one.
void sampleRow16Plain(const unsigned short *img, int w, int h, int n, const float *sx, const float *sy,
                      unsigned short *out)
{
    const float W = float(w), H = float(h);
    for (int i = 0; i < n; ++i) {
        int v[3] = {0, 0, 0};
        if (MP_geoInside(sx[i], sy[i], W, H))
            MP_geoSampleInside(img, w, h, sx[i], sy[i], v);
        out[3 * i] = (unsigned short)v[0];
        out[3 * i + 1] = (unsigned short)v[1];
        out[3 * i + 2] = (unsigned short)v[2];
    }
}

#if MP_GEO_TAPS_SSE2
// The bilinear sample of one point from its two tap rows, t (upper) and b
// (lower), each the 16-bit samples of the left and the right tap (red,
// green, blue, red, green, blue) and two more: the vertical step on the
// pairs (upper, lower) with the weights wy = (16384 - fy, fy), then the
// horizontal one on the pairs (left, right) with wx = (16384 - fx, fx), by
// multiply-adds of signed 16-bit pairs. The samples are moved into the
// signed range by -32768 (the sign bit flipped); the weights of a pair add
// up to 16384, so adding 32768 x 16384 = 2^29 gives back the exact sum of
// products of the one-pixel sampler, which the shift by 14 truncates as
// it does. The red, green and blue results in the low three 32-bit lanes.
// SSE2 alone, which every x86-64 processor runs.
inline __m128i bilinearTaps(__m128i t, __m128i b, __m128i wy, __m128i wx)
{
    const __m128i sign = _mm_set1_epi16(short(0x8000)), back = _mm_set1_epi32(1 << 29);
    const __m128i half = _mm_set1_epi32(32768);
    t = _mm_xor_si128(t, sign);
    b = _mm_xor_si128(b, sign);
    const __m128i v03 = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t, b), wy), back), 14);
    const __m128i v47 = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t, b), wy), back), 14);
    // Vertical results 0 .. 7 (left red, green, blue, right red, green,
    // blue, two more), all in 0 .. 65535, less 32768 as signed words (the
    // signed packing keeps them), paired (left, right).
    const __m128i v = _mm_packs_epi32(_mm_sub_epi32(v03, half), _mm_sub_epi32(v47, half));
    const __m128i pairs = _mm_unpacklo_epi16(v, _mm_srli_si128(v, 6));
    return _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, wx), back), 14);
}

// Point by point, those with both taps of each row inside by
// bilinearTaps (the one whose lower load would reach past the picture's
// last sample, and the others, by the one-point sampler): the sampler of
// the processors without AVX2.
void sampleRow16Sse2(const unsigned short *img, int w, int h, int n, const float *sx, const float *sy,
                     unsigned short *out)
{
    const float xInner = float(w - 1), yInner = float(h - 1);
    const std::int64_t lastLoad = 3 * std::int64_t(w) * h - 8 - 3 * std::int64_t(w);
    const std::size_t rowSamples = 3 * std::size_t(w);
    for (int i = 0; i < n; ++i) {
        const float x = sx[i], y = sy[i];
        if (x >= 0.0f && x < xInner && y >= 0.0f && y < yInner) {
            const int ix = int(x), iy = int(y);
            const std::int64_t at = (std::int64_t(iy) * w + ix) * 3;
            if (at <= lastLoad) {
                const int fx = int(16384.0f * (x - float(ix))), fy = int((y - float(iy)) * 16384.0f);
                const unsigned short *p = img + at;
                const __m128i rgb = bilinearTaps(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)),
                                                 _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + rowSamples)),
                                                 _mm_set1_epi32((16384 - fy) | (fy << 16)),
                                                 _mm_set1_epi32((16384 - fx) | (fx << 16)));
                out[3 * i] = (unsigned short)_mm_cvtsi128_si32(rgb);
                out[3 * i + 1] = (unsigned short)_mm_extract_epi16(rgb, 2);
                out[3 * i + 2] = (unsigned short)_mm_extract_epi16(rgb, 4);
                continue;
            }
        }
        sampleRow16Plain(img, w, h, 1, sx + i, sy + i, out + 3 * i);
    }
}

// The full task's ending of four channel values of the Normal mode at
// `opacity` with the selection weight 1 on every pixel, as normalEnding8
// of the AVX2 path takes it: MP_frameLoad,
// MP_calcLayerMethodOpacityT<0>, MP_calcGeometryMethodBlend and
// MP_frameStore on each channel, with SSE2.
inline __m128i normalEnding4(__m128i s32, __m128i v32, bool mix, float o, float io)
{
    const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps(), top = _mm_set1_ps(65535.0f);
    const __m128 s = _mm_mul_ps(_mm_cvtepi32_ps(s32), _mm_set1_ps(MP_FRAME_C));
    __m128 r = _mm_mul_ps(_mm_cvtepi32_ps(v32), _mm_set1_ps(mp_interpol::kToFloat));
    if (mix)
        r = _mm_add_ps(_mm_mul_ps(r, _mm_set1_ps(o)), _mm_mul_ps(s, _mm_set1_ps(io)));
    r = _mm_min_ps(_mm_max_ps(r, zero), one);
    const float wt = 1.0f;
    const __m128 b = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(wt), r), _mm_mul_ps(_mm_set1_ps(1.0f - wt), s));
    const __m128 ge = _mm_cmpge_ps(b, one);
    __m128 q = _mm_or_ps(_mm_and_ps(ge, top), _mm_andnot_ps(ge, _mm_mul_ps(b, top)));
    q = _mm_and_ps(q, _mm_cmpgt_ps(b, zero));
    return _mm_cvttps_epi32(q);
}

void normalEndingRowSse2(const unsigned short *src, const unsigned short *v, unsigned short *out, std::size_t count,
                         float opacity)
{
    const bool mix = opacity < 1.0f;
    const float o = opacity > 0.0f ? opacity : 0.0f, io = 1.0f - o;
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi32(32768), sign = _mm_set1_epi16(short(0x8000));
    for (std::size_t k = 0; k < count; k += 8) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + k));
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i *>(v + k));
        const __m128i lo = normalEnding4(_mm_unpacklo_epi16(s, zero), _mm_unpacklo_epi16(m, zero), mix, o, io);
        const __m128i hi = normalEnding4(_mm_unpackhi_epi16(s, zero), _mm_unpackhi_epi16(m, zero), mix, o, io);
        // 0 .. 65535 less 32768 as signed words, the sign bit put back.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k),
                         _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(lo, half), _mm_sub_epi32(hi, half)), sign));
    }
}
#endif

#if MP_HAVE_AVX2_ROWS
// bilinearTaps with the byte shuffle and the unsigned packing of the AVX2
// processors, two steps fewer: the same sums and shifts.
MP_AVX2_FN inline __m128i bilinearTapsAvx2(__m128i t, __m128i b, __m128i wy, __m128i wx)
{
    const __m128i sign = _mm_set1_epi16(short(0x8000)), back = _mm_set1_epi32(1 << 29);
    t = _mm_xor_si128(t, sign);
    b = _mm_xor_si128(b, sign);
    const __m128i v03 = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t, b), wy), back), 14);
    const __m128i v47 = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t, b), wy), back), 14);
    const __m128i v = _mm_packus_epi32(v03, v47);
    const __m128i pairs = _mm_xor_si128(
        _mm_shuffle_epi8(v, _mm_setr_epi8(0, 1, 6, 7, 2, 3, 8, 9, 4, 5, 10, 11, -1, -1, -1, -1)), sign);
    return _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(pairs, wx), back), 14);
}

// Eight points at a time: those with both taps of each row inside
// (0 <= sx < w - 1, 0 <= sy < h - 1) read their two tap rows with one load
// each (eight samples, never past the picture's last sample: the one
// point whose load would reach past it takes the one-point sampler) and
// take the steps of bilinearTapsAvx2; the others are sampled one by one after
// them. The tap rows of the points two groups ahead are asked for first
// (core/pixels/MP_gather_avx2.h).
MP_AVX2_FN void sampleRow16Avx2(const unsigned short *img, int w, int h, int n, const float *sx, const float *sy,
                                unsigned short *out)
{
    const float xInner = float(w - 1), yInner = float(h - 1);
    const __m256 zero = _mm256_setzero_ps(), xi = _mm256_set1_ps(xInner), yi = _mm256_set1_ps(yInner);
    const __m256 scale = _mm256_set1_ps(16384.0f);
    const __m256i full = _mm256_set1_epi32(16384), width = _mm256_set1_epi32(w), three = _mm256_set1_epi32(3);
    // The last upper tap row whose load of eight samples stays inside.
    const __m256i lastLoad = _mm256_set1_epi32(int(3 * std::int64_t(w) * h - 8 - 3 * std::int64_t(w)));
    const std::size_t rowSamples = 3 * std::size_t(w);
    constexpr int ahead = 8 * mp_gather::kPrefetchGroups;
    for (int i = 0; i < ahead && i + 8 <= n; i += 8)
        mp_gather::prefetchTapRows(img, w, sx + i, sy + i, xInner, yInner);
    alignas(32) int at[8], wys[8], wxs[8];
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        if (i + ahead + 8 <= n)
            mp_gather::prefetchTapRows(img, w, sx + i + ahead, sy + i + ahead, xInner, yInner);
        const __m256 x = _mm256_loadu_ps(sx + i), y = _mm256_loadu_ps(sy + i);
        const __m256 inner = _mm256_and_ps(
            _mm256_and_ps(_mm256_cmp_ps(x, zero, _CMP_GE_OQ), _mm256_cmp_ps(x, xi, _CMP_LT_OQ)),
            _mm256_and_ps(_mm256_cmp_ps(y, zero, _CMP_GE_OQ), _mm256_cmp_ps(y, yi, _CMP_LT_OQ)));
        int innerLanes = _mm256_movemask_ps(inner);
        if (innerLanes == 0) {
            sampleRow16Plain(img, w, h, 8, sx + i, sy + i, out + 3 * i);
            continue;
        }
        // The one-pixel sampler's integers (the lanes outside are not used).
        const __m256i ix = _mm256_cvttps_epi32(_mm256_and_ps(x, inner)), iy = _mm256_cvttps_epi32(_mm256_and_ps(y, inner));
        const __m256i fx = _mm256_cvttps_epi32(_mm256_mul_ps(scale, _mm256_sub_ps(x, _mm256_cvtepi32_ps(ix))));
        const __m256i fy = _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_sub_ps(y, _mm256_cvtepi32_ps(iy)), scale));
        const __m256i o00 = _mm256_mullo_epi32(_mm256_add_epi32(_mm256_mullo_epi32(iy, width), ix), three);
        innerLanes &= _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_add_epi32(lastLoad, _mm256_set1_epi32(1)), o00)));
        _mm256_store_si256(reinterpret_cast<__m256i *>(at), o00);
        _mm256_store_si256(reinterpret_cast<__m256i *>(wys),
                           _mm256_or_si256(_mm256_sub_epi32(full, fy), _mm256_slli_epi32(fy, 16)));
        _mm256_store_si256(reinterpret_cast<__m256i *>(wxs),
                           _mm256_or_si256(_mm256_sub_epi32(full, fx), _mm256_slli_epi32(fx, 16)));
        unsigned short *o = out + 3 * i;
        for (int k = 0; k < 8; ++k) {
            if (!(innerLanes & (1 << k)))
                continue;
            const unsigned short *p = img + std::size_t(at[k]);
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + rowSamples));
            const __m128i rgb = bilinearTapsAvx2(t, b, _mm_set1_epi32(wys[k]), _mm_set1_epi32(wxs[k]));
            const __m128i words = _mm_packus_epi32(rgb, rgb);
            // Red and green as one 32-bit word, then blue: nothing is
            // written past the point's three samples.
            _mm_storeu_si32(o + 3 * k, words);
            o[3 * k + 2] = (unsigned short)_mm_extract_epi16(words, 2);
        }
        if (innerLanes != 0xFF)
            for (int k = 0; k < 8; ++k)
                if (!(innerLanes & (1 << k)))
                    sampleRow16Plain(img, w, h, 1, sx + i + k, sy + i + k, out + 3 * (i + k));
    }
    sampleRow16Plain(img, w, h, n - i, sx + i, sy + i, out + 3 * i);
}

// The full task's ending of sixteen channel values (five and a third
// pixels) of the Normal mode at `opacity` with the selection weight 1 on
// every pixel: MP_frameLoad, MP_calcLayerMethodOpacityT<0>,
// MP_calcGeometryMethodBlend and MP_frameStore on each channel.
struct NormalEnding {
    __m256 c, k, o, io, wt, inv, top, one, zero;
    bool mix;
};

MP_AVX2_FN inline __m256i normalEnding8(const NormalEnding &e, __m256i s16, __m256i v16)
{
    const __m256 s = _mm256_mul_ps(_mm256_cvtepi32_ps(s16), e.c);
    __m256 r = _mm256_mul_ps(_mm256_cvtepi32_ps(v16), e.k);
    if (e.mix)
        r = _mm256_add_ps(_mm256_mul_ps(r, e.o), _mm256_mul_ps(s, e.io));
    // MP_clamp(r, 0, 1): r is no NaN, and a zero's sign is lost in the
    // store below.
    r = _mm256_min_ps(_mm256_max_ps(r, e.zero), e.one);
    const __m256 b = _mm256_add_ps(_mm256_mul_ps(e.wt, r), _mm256_mul_ps(e.inv, s));
    // MP_frameF2S: 0 unless above 0, 65535 from 1 on, else the truncated
    // product.
    __m256 q = _mm256_blendv_ps(_mm256_mul_ps(b, e.top), e.top, _mm256_cmp_ps(b, e.one, _CMP_GE_OQ));
    q = _mm256_and_ps(q, _mm256_cmp_ps(b, e.zero, _CMP_GT_OQ));
    return _mm256_cvttps_epi32(q);
}

MP_AVX2_FN void normalEndingRowAvx2(const unsigned short *src, const unsigned short *v, unsigned short *out,
                                    std::size_t count, float opacity)
{
    NormalEnding e;
    e.c = _mm256_set1_ps(MP_FRAME_C);
    e.k = _mm256_set1_ps(mp_interpol::kToFloat);
    e.mix = opacity < 1.0f;
    const float o = opacity > 0.0f ? opacity : 0.0f;
    e.o = _mm256_set1_ps(o);
    e.io = _mm256_set1_ps(1.0f - o);
    const float wt = 1.0f;
    e.wt = _mm256_set1_ps(wt);
    e.inv = _mm256_set1_ps(1.0f - wt);
    e.top = _mm256_set1_ps(65535.0f);
    e.one = _mm256_set1_ps(1.0f);
    e.zero = _mm256_setzero_ps();
    for (std::size_t k = 0; k < count; k += 16) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + k));
        const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(v + k));
        const __m256i lo = normalEnding8(e, _mm256_cvtepu16_epi32(_mm256_castsi256_si128(s)),
                                         _mm256_cvtepu16_epi32(_mm256_castsi256_si128(m)));
        const __m256i hi = normalEnding8(e, _mm256_cvtepu16_epi32(_mm256_extracti128_si256(s, 1)),
                                         _mm256_cvtepu16_epi32(_mm256_extracti128_si256(m, 1)));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + k),
                            _mm256_permute4x64_epi64(_mm256_packus_epi32(lo, hi), 0xD8));
    }
}
#endif

} // namespace

void MP_geoSampleRow16(const unsigned short *img, int w, int h, int n, const float *sx, const float *sy,
                       unsigned short *out)
{
    // Columns and rows as exact floats, so that sx < w - 1 keeps the right
    // tap inside; the gathers' indices within 32 bits.
    const bool exact = w < (1 << 24) && h < (1 << 24);
#if MP_HAVE_AVX2_ROWS
    if (MP_simdPath() >= MP_SIMD_AVX2 && exact &&
        std::uint64_t(w) * std::uint64_t(h) * 3u + 8u < (std::uint64_t(1) << 31)) {
        sampleRow16Avx2(img, w, h, n, sx, sy, out);
        return;
    }
#endif
#if MP_GEO_TAPS_SSE2
    if (exact) {
        sampleRow16Sse2(img, w, h, n, sx, sy, out);
        return;
    }
#endif
    sampleRow16Plain(img, w, h, n, sx, sy, out);
}

void MP_geoStoreFullRow16(const MP_Params *params, int y, int x0, int n, const unsigned short *v)
{
    const TaskParamsV &b = MP_frameBlock;
    int done = 0;
#if MP_GEO_TAPS_SSE2
    // The Normal mode (and the numbers that act as it) without a selection:
    // every channel takes the same steps, sixteen pixels at a time on the
    // AVX2 path, eight on the others.
    const bool normal = MP_withLayerMethod(b.layerMode, [](auto m) { return decltype(m)::value == 0; });
    if (normal && params->geometry_needed == 0) {
        const std::size_t at = (std::size_t(y) * std::size_t(b.width) + std::size_t(x0)) * 3;
#if MP_HAVE_AVX2_ROWS
        if (MP_simdPath() >= MP_SIMD_AVX2) {
            done = n / 16 * 16;
            normalEndingRowAvx2(b.source + at, v, b.output + at, 3 * std::size_t(done), b.opacity);
        } else
#endif
        {
            done = n / 8 * 8;
            normalEndingRowSse2(b.source + at, v, b.output + at, 3 * std::size_t(done), b.opacity);
        }
    }
#endif
    if (done == n)
        return;
    constexpr int kPiece = MP_GEO_PIECE;
    float o0[kPiece], o1[kPiece], o2[kPiece];
    for (int i = done; i < n; ++i) {
        o0[i - done] = float(v[3 * i]) * mp_interpol::kToFloat;
        o1[i - done] = float(v[3 * i + 1]) * mp_interpol::kToFloat;
        o2[i - done] = float(v[3 * i + 2]) * mp_interpol::kToFloat;
    }
    MP_geoStoreFullRow(params, y, x0 + done, n - done, o0, o1, o2);
}
