#pragma once
// Interleaved RGB48 channels to and from float arrays, written with SSE2
// intrinsics for the plain x86-64 builds of the compiled row loops.
//
// There the compiler reads and writes the three interleaved channels one
// value at a time (the shuffles it would need come with SSSE3 and SSE4.1)
// and turns the clamp before a store into branches. These forms take four
// pixels at a time in registers and compute the same values: a 16-bit
// level as a float is exact, and the stored word is the integer part of
// the clamped value, as the loops compute them.

#include <cstdint>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

// c0[i], c1[i], c2[i] = the channels of pixel i as floats, i < n.
inline void MP_rgb48ToFloats(const std::uint16_t *p, int n, float *c0, float *c1, float *c2)
{
    int i = 0;
#if defined(__x86_64__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const std::uint16_t *q = p + 3 * i;
        // Words q0 .. q11 as three vectors of four.
        const __m128i A = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q));
        const __m128i B = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(q + 8));
        const __m128 X = _mm_cvtepi32_ps(_mm_unpacklo_epi16(A, zero)); // q0 q1 q2 q3
        const __m128 Y = _mm_cvtepi32_ps(_mm_unpackhi_epi16(A, zero)); // q4 q5 q6 q7
        const __m128 Z = _mm_cvtepi32_ps(_mm_unpacklo_epi16(B, zero)); // q8 q9 q10 q11
        // Red: q0 q3 q6 q9; green: q1 q4 q7 q10; blue: q2 q5 q8 q11.
        const __m128 r = _mm_shuffle_ps(_mm_shuffle_ps(X, Y, _MM_SHUFFLE(3, 2, 3, 0)),
                                        _mm_shuffle_ps(Y, Z, _MM_SHUFFLE(1, 1, 2, 2)), _MM_SHUFFLE(2, 0, 1, 0));
        const __m128 g = _mm_shuffle_ps(_mm_shuffle_ps(X, Y, _MM_SHUFFLE(0, 0, 1, 1)),
                                        _mm_shuffle_ps(Y, Z, _MM_SHUFFLE(2, 2, 3, 3)), _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 b = _mm_shuffle_ps(_mm_shuffle_ps(X, Y, _MM_SHUFFLE(1, 1, 2, 2)),
                                        _mm_shuffle_ps(Z, Z, _MM_SHUFFLE(3, 3, 0, 0)), _MM_SHUFFLE(2, 0, 2, 0));
        _mm_storeu_ps(c0 + i, r);
        _mm_storeu_ps(c1 + i, g);
        _mm_storeu_ps(c2 + i, b);
    }
#endif
    for (; i < n; ++i)
        c0[i] = float(p[3 * i]), c1[i] = float(p[3 * i + 1]), c2[i] = float(p[3 * i + 2]);
}

#if defined(__x86_64__)
// The three channels of four pixels from q as 32-bit lanes.
inline void MP_sse2LoadRGB48x4(const std::uint16_t *q, __m128i *r, __m128i *g, __m128i *b)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i A = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q));
    const __m128i B = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(q + 8));
    const __m128 X = _mm_castsi128_ps(_mm_unpacklo_epi16(A, zero));
    const __m128 Y = _mm_castsi128_ps(_mm_unpackhi_epi16(A, zero));
    const __m128 Z = _mm_castsi128_ps(_mm_unpacklo_epi16(B, zero));
    *r = _mm_castps_si128(_mm_shuffle_ps(_mm_shuffle_ps(X, Y, _MM_SHUFFLE(3, 2, 3, 0)),
                                         _mm_shuffle_ps(Y, Z, _MM_SHUFFLE(1, 1, 2, 2)), _MM_SHUFFLE(2, 0, 1, 0)));
    *g = _mm_castps_si128(_mm_shuffle_ps(_mm_shuffle_ps(X, Y, _MM_SHUFFLE(0, 0, 1, 1)),
                                         _mm_shuffle_ps(Y, Z, _MM_SHUFFLE(2, 2, 3, 3)), _MM_SHUFFLE(2, 0, 2, 0)));
    *b = _mm_castps_si128(_mm_shuffle_ps(_mm_shuffle_ps(X, Y, _MM_SHUFFLE(1, 1, 2, 2)),
                                         _mm_shuffle_ps(Z, Z, _MM_SHUFFLE(3, 3, 0, 0)), _MM_SHUFFLE(2, 0, 2, 0)));
}

// Integer weights of the three channels for MP_sse2WeightedRGB48x4.
struct MP_Sse2Weights {
    __m128i rg, b, bias;
};
// Whether the weights suit MP_sse2WeightedRGB48x4: none negative, their
// sum below 32768 (so every weighted sum of 16-bit channels holds in 31
// bits).
inline bool MP_sse2WeightsFit(int wr, int wg, int wb)
{
    return wr >= 0 && wg >= 0 && wb >= 0 && wr + wg + wb < 32768;
}
inline MP_Sse2Weights MP_sse2Weights(int wr, int wg, int wb)
{
    return {_mm_set1_epi32(wr | (wg << 16)), _mm_set1_epi32(wb), _mm_set1_epi32(32768 * (wr + wg + wb))};
}
// wr r + wg g + wb b of four pixels from q, exactly, as 32-bit lanes. The
// multiply-adds take signed 16-bit values: the channels go in less 32768
// and the weights' share of it is added back.
inline __m128i MP_sse2WeightedRGB48x4(const std::uint16_t *q, const MP_Sse2Weights &w)
{
    __m128i r, g, b;
    MP_sse2LoadRGB48x4(q, &r, &g, &b);
    const __m128i half = _mm_set1_epi32(32768), low = _mm_set1_epi32(0xFFFF);
    const __m128i rg = _mm_or_si128(_mm_and_si128(_mm_sub_epi32(r, half), low), _mm_slli_epi32(_mm_sub_epi32(g, half), 16));
    const __m128i b0 = _mm_and_si128(_mm_sub_epi32(b, half), low);
    return _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(rg, w.rg), _mm_madd_epi16(b0, w.b)), w.bias);
}
#endif

// p[3 i + c] = the integer part of v > 0 ? (v < 65535 ? v : 65535) : 0 for
// the values v of v0, v1, v2 at i < n (0 for a NaN).
inline void MP_storeClampedRGB48(const float *v0, const float *v1, const float *v2, int n, std::uint16_t *p)
{
    int i = 0;
#if defined(__x86_64__)
    const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(65535.0f);
    // The maximum gives 0 unless v is above 0 (a NaN included), the
    // minimum v unless it is not below 65535.
    auto words = [&](const float *v) { return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(_mm_loadu_ps(v), zero), top)); };
    // Each pixel goes out as eight bytes: its three words and a 0 that the
    // next pixel's store replaces, so a group's last pixel needs a pixel
    // after it within the n.
    for (; i + 4 < n; i += 4) {
        const __m128i rg = _mm_or_si128(words(v0 + i), _mm_slli_epi32(words(v1 + i), 16));
        const __m128i b = words(v2 + i);
        const __m128i lo = _mm_unpacklo_epi32(rg, b), hi = _mm_unpackhi_epi32(rg, b);
        std::uint16_t *q = p + 3 * i;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(q), lo);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(q + 3), _mm_unpackhi_epi64(lo, lo));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(q + 6), hi);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(q + 9), _mm_unpackhi_epi64(hi, hi));
    }
#endif
    for (; i < n; ++i) {
        const float a = v0[i], g = v1[i], b = v2[i];
        p[3 * i] = (std::uint16_t)int(a > 0.0f ? (a < 65535.0f ? a : 65535.0f) : 0.0f);
        p[3 * i + 1] = (std::uint16_t)int(g > 0.0f ? (g < 65535.0f ? g : 65535.0f) : 0.0f);
        p[3 * i + 2] = (std::uint16_t)int(b > 0.0f ? (b < 65535.0f ? b : 65535.0f) : 0.0f);
    }
}
