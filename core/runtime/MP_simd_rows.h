#pragma once
// Row kernels written by hand for AVX2.
//
// The compiler's vector loops (MP_SIMD_BODY, core/runtime/MP_simd.h) keep
// every step's values in arrays, read interleaved RGB48 channels through
// long shuffle chains and cannot express a clamp as the processor's
// minimum and maximum. Where that costs most, a row kernel has a form
// written with AVX2 intrinsics beside its loops. It computes the same
// operations in the same order, lane by lane, so every path gives the same
// results.
//
// The AVX2 forms run on the AVX2 vector path; the AVX-512 path runs the
// AVX-512 build of the compiled loops (wider), the plain path their x86-64
// build. Forcing a path (MP_SIMD_PATH, MP_simdForcePath) reaches them.

#include "core/runtime/MP_simd.h"

#include <cstdint>

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#include <immintrin.h>
#define MP_HAVE_AVX2_ROWS 1
#define MP_AVX2_FN __attribute__((target("avx2")))

// Whether the row kernels take their AVX2 forms now: on the AVX2 path,
// which is never chosen or forced on a processor without AVX2.
inline bool MP_UseAvx2Rows() { return MP_simdPath() == MP_SIMD_AVX2; }

// Eight RGB48 pixels as three vectors of eight channel values: each output
// word comes from one of the three loads; blends pick them, a byte shuffle
// puts them in order.
MP_AVX2_FN inline void MP_avx2LoadRGB48(const std::uint16_t *p, __m128i *r, __m128i *g, __m128i *b)
{
    const __m128i A = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i B = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 8));
    const __m128i C = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16));
    // Words: red at A 0 3 6, B 1 4 7, C 2 5; green at A 1 4 7, B 2 5, C 0 3 6;
    // blue at A 2 5, B 0 3 6, C 1 4 7.
    const __m128i tr = _mm_blend_epi16(_mm_blend_epi16(A, B, 0x92), C, 0x24);
    const __m128i tg = _mm_blend_epi16(_mm_blend_epi16(A, B, 0x24), C, 0x49);
    const __m128i tb = _mm_blend_epi16(_mm_blend_epi16(A, B, 0x49), C, 0x92);
    *r = _mm_shuffle_epi8(tr, _mm_setr_epi8(0, 1, 6, 7, 12, 13, 2, 3, 8, 9, 14, 15, 4, 5, 10, 11));
    *g = _mm_shuffle_epi8(tg, _mm_setr_epi8(2, 3, 8, 9, 14, 15, 4, 5, 10, 11, 0, 1, 6, 7, 12, 13));
    *b = _mm_shuffle_epi8(tb, _mm_setr_epi8(4, 5, 10, 11, 0, 1, 6, 7, 12, 13, 2, 3, 8, 9, 14, 15));
}

// The reverse: three vectors of eight channel values stored as eight
// interleaved RGB48 pixels.
MP_AVX2_FN inline void MP_avx2StoreRGB48(std::uint16_t *p, __m128i r, __m128i g, __m128i b)
{
    const __m128i R = _mm_shuffle_epi8(r, _mm_setr_epi8(0, 1, 6, 7, 12, 13, 2, 3, 8, 9, 14, 15, 4, 5, 10, 11));
    const __m128i G = _mm_shuffle_epi8(g, _mm_setr_epi8(10, 11, 0, 1, 6, 7, 12, 13, 2, 3, 8, 9, 14, 15, 4, 5));
    const __m128i B = _mm_shuffle_epi8(b, _mm_setr_epi8(4, 5, 10, 11, 0, 1, 6, 7, 12, 13, 2, 3, 8, 9, 14, 15));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p), _mm_blend_epi16(_mm_blend_epi16(R, G, 0x92), B, 0x24));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p + 8), _mm_blend_epi16(_mm_blend_epi16(R, G, 0x24), B, 0x49));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p + 16), _mm_blend_epi16(_mm_blend_epi16(R, G, 0x49), B, 0x92));
}

// Eight unsigned 16-bit values as floats.
MP_AVX2_FN inline __m256 MP_avx2WordsToFloat(__m128i v) { return _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(v)); }

// Eight floats in 0 .. 65535 as 16-bit words (the integer parts).
MP_AVX2_FN inline __m128i MP_avx2FloatToWords(__m256 v)
{
    const __m256i i = _mm256_cvttps_epi32(v);
    return _mm_packus_epi32(_mm256_castsi256_si128(i), _mm256_extracti128_si256(i, 1));
}

// v > 0 ? (v < hi ? v : hi) : 0, the clamp the kernels write as selects:
// the maximum returns 0 unless v is above 0 (a NaN included), the minimum
// its first operand unless that is not below hi.
MP_AVX2_FN inline __m256 MP_avx2Clamp(__m256 v, __m256 hi)
{
    return _mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), hi);
}

// The table entries at eight indices.
MP_AVX2_FN inline __m256 MP_avx2Lookup(const float *table, __m256i index)
{
    alignas(32) std::int32_t k[8];
    _mm256_store_si256(reinterpret_cast<__m256i *>(k), index);
    return _mm256_setr_ps(table[k[0]], table[k[1]], table[k[2]], table[k[3]], table[k[4]], table[k[5]], table[k[6]],
                          table[k[7]]);
}
#else
inline bool MP_UseAvx2Rows() { return false; }
#endif
