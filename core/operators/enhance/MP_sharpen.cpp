// "Schärfen": stretches each pixel's luminance against the darkest and the
// brightest luminance of its 3 x 3 neighbourhood and scales R, G and B by
// the resulting ratio.
#include "core/operators/enhance/MP_enhance_internal.h"
#include "core/runtime/MP_simd.h"

void MP_TaskPre2_calcPixelSharpen(TaskFuncParams tp) { MP_frameLumRows(tp); }
void MP_TaskPre1_calcPixelSharpen(TaskFuncParams tp) { MP_frameSplinePiece(tp); }

#include <algorithm>
#include <atomic>
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#include <immintrin.h>
#endif
#include <cstdint>
#include <memory>
#include <new>

namespace {
std::atomic<int> g_sharpenBlockBits{512};
} // namespace

// The reduced task works along each row in pieces of this many pixels, so
// that its per-sample arrays stay in the first-level cache; the AVX2
// blocks keep the factors of this many pixels at a time.
enum { kSharpenPiece = 512, kSharpenBlockPiece = 256 };

void MP_sharpenBlockBitsForTest(int bits) { g_sharpenBlockBits.store(bits); }

// The row loops below select between values computed for every lane and
// come in builds for AVX-512, AVX2 and any x86-64 (core/runtime/MP_simd.h).

// Largest and smallest value of the vertical triple of every column, with
// the top bit flipped and read as signed (value - 32768): the order is the
// same, and signed 16-bit min and max are single instructions on every
// x86-64, where the unsigned ones are not.
MP_SIMD_BODY static void columnRangeBody(const unsigned short *__restrict a, const unsigned short *__restrict b,
                          const unsigned short *__restrict c, short *__restrict hi, short *__restrict lo, int n)
{
    for (int i = 0; i < n; ++i) {
        const short x = short(a[i] ^ 0x8000u), y = short(b[i] ^ 0x8000u), z = short(c[i] ^ 0x8000u);
        hi[i] = std::max(std::max(x, y), z);
        lo[i] = std::min(std::min(x, y), z);
    }
}
MP_SIMD_DISPATCH(columnRange, columnRangeBody);

// Stretch factor of every pixel from its luminance Y and the range lo..hi
// of its 3 x 3 neighbourhood (the columns' ranges at x - 1, x, x + 1 for
// x in [0, n)), spread to the pixel's three samples. A pixel whose
// neighbourhood is flat, or a black pixel, which would divide 0 by 0, gets
// 1 and keeps its colour. The operations are those of the per-pixel form
// in the same order; the loop vectorises.
MP_SIMD_SELECTS MP_SIMD_BODY static void stretchFactorsBody(const short *__restrict chi, const short *__restrict clo,
                             const unsigned short *__restrict lum, float *__restrict f3, int n, float s)
{
    const float c = MP_FRAME_C;
    const float kq = 20.0f / 65535.0f;
    for (int x = 0; x < n; ++x) {
        const int hi = std::max(std::max(chi[x - 1], chi[x]), chi[x + 1]) + 32768;
        const int lo = std::min(std::min(clo[x - 1], clo[x]), clo[x + 1]) + 32768;
        const int Y = lum[x];
        float q = float(hi - lo) * kq;
        q = q > 1.0f ? 1.0f : q;
        const float num = float(Y - (lo >> 1));
        const float den = (float(Y) * c) * float((hi >> 1) + 32768 - (lo >> 1));
        const float f = (1.0f - s) + s * (num / den * q + (1.0f - q));
        const float v = ((hi - lo > 0) & (Y > 0)) ? f : 1.0f;
        f3[3 * x] = f3[3 * x + 1] = f3[3 * x + 2] = v;
    }
}
MP_SIMD_DISPATCH_SELECTS(stretchFactors, stretchFactorsBody);

// One piece of a row of the reduced task, sample by sample: S = v / 65535,
// E = S x f, the tone weight t of the pixel mixing them as S x (1 - t) +
// E x t. f3 and t3 hold one value per sample.
MP_SIMD_SELECTS MP_SIMD_BODY static void sharpenSamplesBody(const unsigned short *__restrict src,
                                                            const float *__restrict factor,
                                                            const float *__restrict tone,
                                                            unsigned short *__restrict out, std::size_t n)
{
    const float c = MP_FRAME_C;
    for (std::size_t i = 0; i < n; ++i) {
        const float S = float(src[i]) * c;
        const float E = float(src[i]) * c * factor[i];
        const float t = tone[i];
        const float M = S * (1.0f - t) + E * t;
        // Limited to 0 .. 1 first (NaN to 0), then scaled and truncated: the
        // same value as 0 / 65535 / int(M x 65535), with the product outside
        // any branch, so that the loop vectorises.
        const float limited = M > 0.0f ? (M < 1.0f ? M : 1.0f) : 0.0f;
        out[i] = (unsigned short)int(limited * 65535.0f);
    }
}
MP_SIMD_DISPATCH_SELECTS(sharpenSamples, sharpenSamplesBody);

// The same under a tone weight of 1 everywhere: S x 0 + E x 1 is E (up to
// the sign of a zero, which stores as 0 either way).
MP_SIMD_SELECTS MP_SIMD_BODY static void sharpenSamplesFlatBody(const unsigned short *__restrict src,
                                                      const float *__restrict factor, unsigned short *__restrict out,
                                                      std::size_t n)
{
    const float c = MP_FRAME_C;
    for (std::size_t i = 0; i < n; ++i) {
        const float E = float(src[i]) * c * factor[i];
        const float limited = E > 0.0f ? (E < 1.0f ? E : 1.0f) : 0.0f;
        out[i] = (unsigned short)int(limited * 65535.0f);
    }
}
MP_SIMD_DISPATCH_SELECTS(sharpenSamplesFlat, sharpenSamplesFlatBody);

// The tone weight of every pixel, spread to its three samples.
MP_SIMD_BODY static void spreadToneBody(const unsigned short *__restrict lum, const float *__restrict table,
                                       float *__restrict t3, int n)
{
    for (int x = 0; x < n; ++x)
        t3[3 * x] = t3[3 * x + 1] = t3[3 * x + 2] = table[lum[x]];
}
MP_SIMD_DISPATCH(spreadTone, spreadToneBody);

// stretchFactors and sharpenSamples (or sharpenSamplesFlat) in one sweep
// of sixteen pixels at a time, for x in [0, n - n % 16): each block's
// factors (and tone weights) are spread to its 48 samples in registers
// instead of through the per-sample arrays. Every lane computes the
// operations of the two loops in the same order, so the samples come out
// bit for bit the same; the caller leaves the last n % 16 pixels to the two
// loops. Built for AVX-512 only (x86-64-v4) and called on the AVX-512
// vector path (core/runtime/MP_simd.h) where the processor has it: the
// compiler lowers these 16-lane vectors well only when the function's own
// target has them.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define MP_SHARPEN_BLOCKS 1
typedef short SharpenS16 __attribute__((vector_size(32)));
typedef unsigned short SharpenU16 __attribute__((vector_size(32)));
typedef int SharpenI16 __attribute__((vector_size(64)));
typedef float SharpenF16 __attribute__((vector_size(64)));

template <bool FLAT>
MP_SIMD_SELECTS __attribute__((target("arch=x86-64-v4"))) static void
sharpenBlocks(const short *__restrict chi, const short *__restrict clo, const unsigned short *__restrict lum,
              const unsigned short *__restrict src, const float *__restrict table, unsigned short *__restrict out,
              int n, float s, std::uintptr_t nextSrc, std::uintptr_t nextOut)
{
    const float c = MP_FRAME_C;
    const float kq = 20.0f / 65535.0f;
    const SharpenF16 zero = {}, one = zero + 1.0f;
    for (int x = 0; x + 16 <= n; x += 16) {
        // The 3 x 3 range from the column ranges at x - 1, x and x + 1.
        SharpenS16 a, b, m;
        __builtin_memcpy(&a, chi + x - 1, sizeof a);
        __builtin_memcpy(&m, chi + x, sizeof m);
        __builtin_memcpy(&b, chi + x + 1, sizeof b);
        SharpenS16 h = a > m ? a : m;
        h = h > b ? h : b;
        __builtin_memcpy(&a, clo + x - 1, sizeof a);
        __builtin_memcpy(&m, clo + x, sizeof m);
        __builtin_memcpy(&b, clo + x + 1, sizeof b);
        SharpenS16 l = a < m ? a : m;
        l = l < b ? l : b;
        const SharpenI16 hi = __builtin_convertvector(h, SharpenI16) + 32768;
        const SharpenI16 lo = __builtin_convertvector(l, SharpenI16) + 32768;
        SharpenU16 yv;
        __builtin_memcpy(&yv, lum + x, sizeof yv);
        const SharpenI16 Y = __builtin_convertvector(yv, SharpenI16);
        SharpenF16 q = __builtin_convertvector(hi - lo, SharpenF16) * kq;
        q = q > 1.0f ? one : q;
        const SharpenF16 num = __builtin_convertvector(Y - (lo >> 1), SharpenF16);
        const SharpenF16 den = (__builtin_convertvector(Y, SharpenF16) * c) *
                               __builtin_convertvector((hi >> 1) + 32768 - (lo >> 1), SharpenF16);
        const SharpenF16 f = (1.0f - s) + s * (num / den * q + (1.0f - q));
        const SharpenF16 v = ((hi - lo > 0) & (Y > 0)) ? f : one;
        // The factor of each of the block's 48 samples, in three vectors.
        SharpenF16 fk[3] = {
            __builtin_shufflevector(v, v, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5),
            __builtin_shufflevector(v, v, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10),
            __builtin_shufflevector(v, v, 10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15)};
        SharpenF16 tk[3] = {one, one, one};
        if (!FLAT) {
            SharpenF16 t;
            for (int j = 0; j < 16; ++j)
                t[j] = table[lum[x + j]];
            tk[0] = __builtin_shufflevector(t, t, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
            tk[1] = __builtin_shufflevector(t, t, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
            tk[2] = __builtin_shufflevector(t, t, 10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
        }
        const unsigned short *sp = src + 3 * std::size_t(x);
        unsigned short *op = out + 3 * std::size_t(x);
        // The block's 96 bytes of the source row the next row's luminance
        // comes from and of the next output row, asked for now: the
        // processor's own prefetching falls behind these row sweeps.
        if (nextSrc) {
            const std::uintptr_t at = 6 * std::uintptr_t(x);
            __builtin_prefetch(reinterpret_cast<const void *>(nextSrc + at), 0, 3);
            __builtin_prefetch(reinterpret_cast<const void *>(nextSrc + at + 64), 0, 3);
        }
        if (nextOut) {
            const std::uintptr_t at = 6 * std::uintptr_t(x);
            __builtin_prefetch(reinterpret_cast<const void *>(nextOut + at), 1, 3);
            __builtin_prefetch(reinterpret_cast<const void *>(nextOut + at + 64), 1, 3);
        }
        for (int k = 0; k < 3; ++k) {
            SharpenU16 raw;
            __builtin_memcpy(&raw, sp + 16 * k, sizeof raw);
            const SharpenF16 S = __builtin_convertvector(__builtin_convertvector(raw, SharpenI16), SharpenF16) * c;
            const SharpenF16 E = S * fk[k];
            SharpenF16 M = E;
            if (!FLAT)
                M = S * (1.0f - tk[k]) + E * tk[k];
            const SharpenF16 limited = M > 0.0f ? (M < 1.0f ? M : one) : zero;
            const SharpenU16 o =
                __builtin_convertvector(__builtin_convertvector(limited * 65535.0f, SharpenI16), SharpenU16);
            __builtin_memcpy(op + 16 * k, &o, sizeof o);
        }
    }
}

// The same in blocks of eight pixels (24 samples) for processors with AVX2
// but without AVX-512, in intrinsics: the limit to 0 .. 1 is the maximum
// with 0 and the minimum with 1 (NaN to 0, as in the loops), the factors
// are spread to their samples by lane permutes. A block's factors take a
// long chain of dependent steps (the division among them), longer than a
// processor's window of instructions in flight holds for a whole block:
// the factors of a piece of the row come first, in a loop of their own,
// then its samples, so that many blocks' chains overlap.
template <bool FLAT>
__attribute__((target("avx2"))) static void
sharpenBlocksAvx2(const short *__restrict chi, const short *__restrict clo, const unsigned short *__restrict lum,
                  const unsigned short *__restrict src, const float *__restrict table, unsigned short *__restrict out,
                  int n, float s, std::uintptr_t nextSrc, std::uintptr_t nextOut)
{
    const __m256 c = _mm256_set1_ps(MP_FRAME_C), kq = _mm256_set1_ps(20.0f / 65535.0f);
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f), k65535 = _mm256_set1_ps(65535.0f);
    const __m256 sv = _mm256_set1_ps(s), keep = _mm256_set1_ps(1.0f - s);
    const __m256i half = _mm256_set1_epi32(32768), zeroi = _mm256_setzero_si256();
    // Sample k of the block takes the factor of pixel k / 3.
    const __m256i spread0 = _mm256_setr_epi32(0, 0, 0, 1, 1, 1, 2, 2);
    const __m256i spread1 = _mm256_setr_epi32(2, 3, 3, 3, 4, 4, 4, 5);
    const __m256i spread2 = _mm256_setr_epi32(5, 5, 6, 6, 6, 7, 7, 7);
#define MP_LOAD128(p) _mm_loadu_si128(reinterpret_cast<const __m128i *>(p))
    alignas(32) float factors[kSharpenBlockPiece];
    for (int x0 = 0; x0 + 8 <= n; x0 += kSharpenBlockPiece) {
        const int end = std::min(n - n % 8, x0 + int(kSharpenBlockPiece));
        for (int x = x0; x < end; x += 8) {
            // The 3 x 3 range from the column ranges at x - 1, x and x + 1.
            const __m128i h = _mm_max_epi16(_mm_max_epi16(MP_LOAD128(chi + x - 1), MP_LOAD128(chi + x)),
                                            MP_LOAD128(chi + x + 1));
            const __m128i l = _mm_min_epi16(_mm_min_epi16(MP_LOAD128(clo + x - 1), MP_LOAD128(clo + x)),
                                            MP_LOAD128(clo + x + 1));
            const __m256i hi = _mm256_add_epi32(_mm256_cvtepi16_epi32(h), half);
            const __m256i lo = _mm256_add_epi32(_mm256_cvtepi16_epi32(l), half);
            const __m256i Y = _mm256_cvtepu16_epi32(MP_LOAD128(lum + x));
            const __m256i range = _mm256_sub_epi32(hi, lo);
            const __m256 q = _mm256_min_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(range), kq), one);
            const __m256i lo2 = _mm256_srai_epi32(lo, 1);
            const __m256 num = _mm256_cvtepi32_ps(_mm256_sub_epi32(Y, lo2));
            const __m256 den = _mm256_mul_ps(
                _mm256_mul_ps(_mm256_cvtepi32_ps(Y), c),
                _mm256_cvtepi32_ps(_mm256_sub_epi32(_mm256_add_epi32(_mm256_srai_epi32(hi, 1), half), lo2)));
            const __m256 f = _mm256_add_ps(
                keep,
                _mm256_mul_ps(sv, _mm256_add_ps(_mm256_mul_ps(_mm256_div_ps(num, den), q), _mm256_sub_ps(one, q))));
            const __m256i use = _mm256_and_si256(_mm256_cmpgt_epi32(range, zeroi), _mm256_cmpgt_epi32(Y, zeroi));
            _mm256_store_ps(factors + (x - x0), _mm256_blendv_ps(one, f, _mm256_castsi256_ps(use)));
        }
        for (int x = x0; x < end; x += 8) {
            const __m256 v = _mm256_load_ps(factors + (x - x0));
            const __m256 fk[3] = {_mm256_permutevar8x32_ps(v, spread0), _mm256_permutevar8x32_ps(v, spread1),
                                  _mm256_permutevar8x32_ps(v, spread2)};
            __m256 tk[3] = {one, one, one};
            if (!FLAT) {
                const __m256 t = _mm256_setr_ps(table[lum[x]], table[lum[x + 1]], table[lum[x + 2]],
                                                table[lum[x + 3]], table[lum[x + 4]], table[lum[x + 5]],
                                                table[lum[x + 6]], table[lum[x + 7]]);
                tk[0] = _mm256_permutevar8x32_ps(t, spread0);
                tk[1] = _mm256_permutevar8x32_ps(t, spread1);
                tk[2] = _mm256_permutevar8x32_ps(t, spread2);
            }
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            // The block's 48 bytes of the source row the next row's
            // luminance comes from and of the next output row, asked for
            // now (every line is reached, the steps being shorter than a
            // line).
            if (nextSrc)
                _mm_prefetch(reinterpret_cast<const char *>(nextSrc + 6 * std::uintptr_t(x)), _MM_HINT_T0);
            if (nextOut)
                _mm_prefetch(reinterpret_cast<const char *>(nextOut + 6 * std::uintptr_t(x)), _MM_HINT_T0);
            __m256i o[3];
            for (int k = 0; k < 3; ++k) {
                const __m256 S =
                    _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(MP_LOAD128(sp + 8 * k))), c);
                const __m256 E = _mm256_mul_ps(S, fk[k]);
                __m256 M = E;
                if (!FLAT)
                    M = _mm256_add_ps(_mm256_mul_ps(S, _mm256_sub_ps(one, tk[k])), _mm256_mul_ps(E, tk[k]));
                const __m256 limited = _mm256_min_ps(_mm256_max_ps(M, zero), one);
                o[k] = _mm256_cvttps_epi32(_mm256_mul_ps(limited, k65535));
            }
            // Values in 0 .. 65535: the unsigned saturation keeps them.
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(op),
                                _mm256_permute4x64_epi64(_mm256_packus_epi32(o[0], o[1]), 0xD8));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(op + 16),
                             _mm_packus_epi32(_mm256_castsi256_si128(o[2]), _mm256_extracti128_si256(o[2], 1)));
        }
    }
#undef MP_LOAD128
}

// The same in blocks of eight pixels (24 samples) with SSE2 alone, which
// every x86-64 has: the plain vector path. The compiler leaves the factor
// loop scalar there. The integer part of the factors stays in 16 bits,
// eight pixels a register, where it is exact: hi - lo (0 .. 65535),
// Y - (lo >> 1) (0 .. 65535: lo, the darkest of the nine, is at most Y)
// and (hi >> 1) + 32768 - (lo >> 1) (32768 .. 65535) as unsigned values;
// only what the float steps read is widened.
//
// A pixel whose neighbourhood is flat (hi equals lo: hi is never below lo)
// keeps its colour without a select: q is 0, num / den is finite, and
// (1 - s) + s x (num / den x 0 + (1 - 0)) is exactly 1 for every float s
// in 0 .. 1 (the slider is limited to it): 1 - s is exact from s = 0.5 up,
// and below it off by at most half a unit of its last place, 2^-25, which
// the sum with s rounds away. A black pixel (Y = 0, and so lo = 0 and
// num = 0) is made to take the same way: its hi - lo is taken as 0 and
// its Y in the divisor as 1.
//
// SSE2 has no unsigned pack and no widening loads: the factors go to
// their samples by shuffles and the samples are widened by interleaving
// with zeros. A sample is int(M x 65535), 32768 lower, packed with signed
// saturation and put back by flipping the top bit: the saturation takes
// every value from 65535 up to 65535. That is the value of the loops'
// limit to 0 .. 1 before the product: below 1 the product is the same,
// from 1 up it is at least 65535. M is never below 0 nor NaN, nor large
// enough to leave 32 bits: S is 0 .. 1, the factor 0 .. about 2 (num /
// den is at most about 2, s in 0 .. 1), the tone weights 0 .. 1 (the
// spline table is limited to them, NaN to 0). Under a tone mix the
// maximum with 0 stays, as the loops have it, since its weights come from
// elsewhere.
template <bool FLAT>
static void sharpenBlocksSse2(const short *__restrict chi, const short *__restrict clo,
                              const unsigned short *__restrict lum, const unsigned short *__restrict src,
                              const float *__restrict table, unsigned short *__restrict out, int n, float s,
                              std::uintptr_t nextSrc, std::uintptr_t nextOut)
{
    const __m128 c = _mm_set1_ps(MP_FRAME_C), kq = _mm_set1_ps(20.0f / 65535.0f);
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), k65535 = _mm_set1_ps(65535.0f);
    const __m128 sv = _mm_set1_ps(s), keep = _mm_set1_ps(1.0f - s);
    const __m128i half = _mm_set1_epi32(32768), zeroi = _mm_setzero_si128(), flip = _mm_set1_epi16(short(0x8000));
#define MP_LOAD128(p) _mm_loadu_si128(reinterpret_cast<const __m128i *>(p))
    alignas(16) float factors[kSharpenBlockPiece];
    for (int x0 = 0; x0 + 8 <= n; x0 += kSharpenBlockPiece) {
        const int end = std::min(n - n % 8, x0 + int(kSharpenBlockPiece));
        for (int x = x0; x < end; x += 8) {
            // The 3 x 3 range from the column ranges at x - 1, x and x + 1,
            // as unsigned values.
            const __m128i h = _mm_xor_si128(
                _mm_max_epi16(_mm_max_epi16(MP_LOAD128(chi + x - 1), MP_LOAD128(chi + x)), MP_LOAD128(chi + x + 1)),
                flip);
            const __m128i l = _mm_xor_si128(
                _mm_min_epi16(_mm_min_epi16(MP_LOAD128(clo + x - 1), MP_LOAD128(clo + x)), MP_LOAD128(clo + x + 1)),
                flip);
            const __m128i Y = MP_LOAD128(lum + x);
            const __m128i black = _mm_cmpeq_epi16(Y, zeroi);
            const __m128i range = _mm_andnot_si128(black, _mm_sub_epi16(h, l));
            const __m128i lo2 = _mm_srli_epi16(l, 1);
            const __m128i numI = _mm_sub_epi16(Y, lo2);
            const __m128i denI = _mm_xor_si128(_mm_sub_epi16(_mm_srli_epi16(h, 1), lo2), flip);
            const __m128i Yd = _mm_or_si128(Y, _mm_srli_epi16(black, 15));
            for (int k = 0; k < 2; ++k) {
                auto widen = [&](__m128i v) {
                    return k == 0 ? _mm_unpacklo_epi16(v, zeroi) : _mm_unpackhi_epi16(v, zeroi);
                };
                const __m128 q = _mm_min_ps(_mm_mul_ps(_mm_cvtepi32_ps(widen(range)), kq), one);
                const __m128 num = _mm_cvtepi32_ps(widen(numI));
                const __m128 den = _mm_mul_ps(_mm_mul_ps(_mm_cvtepi32_ps(widen(Yd)), c), _mm_cvtepi32_ps(widen(denI)));
                const __m128 f = _mm_add_ps(
                    keep, _mm_mul_ps(sv, _mm_add_ps(_mm_mul_ps(_mm_div_ps(num, den), q), _mm_sub_ps(one, q))));
                _mm_store_ps(factors + (x - x0) + 4 * k, f);
            }
        }
        for (int x = x0; x < end; x += 8) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            // As in the AVX2 blocks, every 48 bytes (every line reached).
            if (nextSrc)
                _mm_prefetch(reinterpret_cast<const char *>(nextSrc + 6 * std::uintptr_t(x)), _MM_HINT_T0);
            if (nextOut)
                _mm_prefetch(reinterpret_cast<const char *>(nextOut + 6 * std::uintptr_t(x)), _MM_HINT_T0);
            const __m128i raw[3] = {MP_LOAD128(sp), MP_LOAD128(sp + 8), MP_LOAD128(sp + 16)};
            __m128i o[6];
            for (int g = 0; g < 2; ++g) {
                // Pixels 4g .. 4g + 3, samples 12g .. 12g + 11: sample k of
                // the four takes the factor of pixel k / 3.
                const __m128 v = _mm_load_ps(factors + (x - x0) + 4 * g);
                const __m128 fk[3] = {_mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 0, 0)),
                                      _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 1, 1)),
                                      _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 2))};
                __m128 tk[3] = {one, one, one};
                if (!FLAT) {
                    const int p = x + 4 * g;
                    const __m128 t =
                        _mm_setr_ps(table[lum[p]], table[lum[p + 1]], table[lum[p + 2]], table[lum[p + 3]]);
                    tk[0] = _mm_shuffle_ps(t, t, _MM_SHUFFLE(1, 0, 0, 0));
                    tk[1] = _mm_shuffle_ps(t, t, _MM_SHUFFLE(2, 2, 1, 1));
                    tk[2] = _mm_shuffle_ps(t, t, _MM_SHUFFLE(3, 3, 3, 2));
                }
                for (int k = 0; k < 3; ++k) {
                    const int i = 3 * g + k; // four samples 4i .. 4i + 3 of the 24
                    const __m128i r = i % 2 == 0 ? _mm_unpacklo_epi16(raw[i / 2], zeroi)
                                                 : _mm_unpackhi_epi16(raw[i / 2], zeroi);
                    const __m128 S = _mm_mul_ps(_mm_cvtepi32_ps(r), c);
                    const __m128 E = _mm_mul_ps(S, fk[k]);
                    __m128 M = E;
                    if (!FLAT)
                        M = _mm_add_ps(_mm_mul_ps(S, _mm_sub_ps(one, tk[k])), _mm_mul_ps(E, tk[k]));
                    const __m128 scaled = _mm_mul_ps(M, k65535);
                    o[i] = _mm_sub_epi32(_mm_cvttps_epi32(FLAT ? scaled : _mm_max_ps(scaled, zero)), half);
                }
            }
            for (int k = 0; k < 3; ++k)
                _mm_storeu_si128(reinterpret_cast<__m128i *>(op + 8 * k),
                                 _mm_xor_si128(_mm_packs_epi32(o[2 * k], o[2 * k + 1]), flip));
        }
    }
#undef MP_LOAD128
}

// The widest blocks the processor, the vector path (core/runtime/MP_simd.h)
// and the test hook allow: 512, 256, 128 (SSE2, every x86-64), or 0 for
// none.
static int sharpenBlockBits()
{
    static const int cpu = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                   __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq")
                               ? 512
                           : __builtin_cpu_supports("avx2") ? 256
                                                            : 128;
    const MP_SimdPath path = MP_simdPath();
    const int bits = std::min(cpu, path >= MP_SIMD_AVX512 ? 512 : path >= MP_SIMD_AVX2 ? 256 : 128);
    return std::min(bits, g_sharpenBlockBits.load(std::memory_order_relaxed));
}
#endif


// Bytes of one band's row arrays of the reduced task (three luminance
// rows, the column ranges with a margin column on either side, factor and
// tone weight of every sample of a piece), on 64-byte steps.
static std::size_t sharpenBandBytes(int width)
{
    const std::size_t w = std::size_t(width);
    const std::size_t lumBytes = (3 * w * sizeof(unsigned short) + 63) / 64 * 64;
    const std::size_t rangeBytes = (2 * (w + 2) * sizeof(short) + 63) / 64 * 64;
    return lumBytes + rangeBytes + 6 * std::size_t(kSharpenPiece) * sizeof(float);
}

// The luminance rows of a band that works without the luminance image:
// three rows computed from the source as the band reaches them.
class LumRing
{
public:
    LumRing(unsigned short *storage, const unsigned short *source, int width, MP_FrameLumWeights w)
        : m_source(source), m_width(width), m_weights(w)
    {
        for (int k = 0; k < 3; ++k)
            m_rows[k] = storage + std::size_t(k) * std::size_t(width), m_y[k] = -1;
    }
    // Rows y0, y1 and y2, each computed once.
    void get(int y0, int y1, int y2, const unsigned short *rows[3])
    {
        const int want[3] = {y0, y1, y2};
        bool keep[3] = {false, false, false};
        for (int k = 0; k < 3; ++k)
            keep[k] = m_y[k] == y0 || m_y[k] == y1 || m_y[k] == y2;
        for (int j = 0; j < 3; ++j) {
            int slot = -1;
            for (int k = 0; k < 3; ++k)
                if (m_y[k] == want[j])
                    slot = k;
            if (slot < 0) {
                for (int k = 0; k < 3 && slot < 0; ++k)
                    if (!keep[k])
                        slot = k;
                MP_frameLumRow(m_source + std::size_t(want[j]) * std::size_t(m_width) * 3, m_rows[slot],
                               std::size_t(m_width), m_weights);
                m_y[slot] = want[j];
                keep[slot] = true;
            }
            rows[j] = m_rows[slot];
        }
    }

private:
    const unsigned short *m_source;
    int m_width;
    MP_FrameLumWeights m_weights;
    unsigned short *m_rows[3];
    int m_y[3];
};

// The sets of row arrays the pass holds (one a task of a main-pass chunk)
// that no running task has taken, one bit a set (the first 64 sets). The
// bands of the direct pass all go to the pool at once, so two bands with
// the same index can run at the same time: a band takes whichever set is
// free and gives it back when it ends. The arrays are scratch that every
// band fills before it reads them, so which set a band takes changes no
// result.
static std::atomic<std::uint64_t> g_sharpenFreeSets{0};

static int takeSharpenSet()
{
    std::uint64_t m = g_sharpenFreeSets.load(std::memory_order_relaxed);
    while (m != 0) {
        const int k = __builtin_ctzll(m);
        if (g_sharpenFreeSets.compare_exchange_weak(m, m & ~(std::uint64_t(1) << k), std::memory_order_acquire,
                                                    std::memory_order_relaxed))
            return k;
    }
    return -1;
}

namespace {
struct SharpenSetBack {
    int set;
    ~SharpenSetBack()
    {
        if (set >= 0)
            g_sharpenFreeSets.fetch_or(std::uint64_t(1) << set, std::memory_order_release);
    }
};
} // namespace

// The reduced task (no layer step, no selection) in row loops: the 3 x 3
// luminance range from column ranges, the stretch factors, then the
// samples. The luminance rows come from the luminance image when the pass
// has one, else the band computes them from the source itself.
static void sharpenRowsReduced(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width, height = b.height;
    const float s = b.f[0];
    const bool wrap = b.panorama != 0;
    const bool flatTone = b.i[0] != 0;
    // The band's row arrays: a free set of the pass's own when it has
    // them, else allocated here.
    const std::size_t w = std::size_t(width);
    const std::size_t bytes = sharpenBandBytes(width);
    std::unique_ptr<unsigned char[]> own;
    unsigned char *arrays;
    const SharpenSetBack set{b.aux ? takeSharpenSet() : -1};
    if (set.set >= 0) {
        arrays = static_cast<unsigned char *>(b.aux) + std::size_t(set.set) * bytes;
    } else {
        own.reset(new (std::nothrow) unsigned char[bytes + 64]);
        if (!own) {
            if (b.failure)
                b.failure->set();
            return;
        }
        arrays = reinterpret_cast<unsigned char *>((reinterpret_cast<std::uintptr_t>(own.get()) + 63) / 64 * 64);
    }
    unsigned short *ring = reinterpret_cast<unsigned short *>(arrays);
    short *chi = reinterpret_cast<short *>(arrays + (3 * w * sizeof(unsigned short) + 63) / 64 * 64) + 1;
    short *clo = chi + (w + 2);
    float *f3 = reinterpret_cast<float *>(reinterpret_cast<unsigned char *>(chi - 1) +
                                          (2 * (w + 2) * sizeof(short) + 63) / 64 * 64);
    float *t3 = f3 + 3 * kSharpenPiece;
    LumRing lumRing(ring, b.source, width, MP_frameLumWeights(tp.params));
#ifdef MP_SHARPEN_BLOCKS
    const int blockBits = sharpenBlockBits();
    const int blockPixels = blockBits >= 512 ? 16 : blockBits >= 128 ? 8 : 0;
#endif
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *rows[3];
        if (b.lum)
            MP_entryRows3(b.lum, y, width, height, 1, rows);
        else
            lumRing.get(MP_frameClampRow(y - 1, height), y, MP_frameClampRow(y + 1, height), rows);
        const unsigned short *src = b.source + std::size_t(y) * w * 3;
        unsigned short *out = b.output + std::size_t(y) * w * 3;
        columnRange(rows[0], rows[1], rows[2], chi, clo, width);
        // The margins: the neighbour columns of the first and last pixel,
        // clamped or wrapped round.
        int xl, xr;
        MP_entrySideColumns(0, width, wrap, &xl, &xr);
        chi[-1] = chi[xl], clo[-1] = clo[xl];
        MP_entrySideColumns(width - 1, width, wrap, &xl, &xr);
        chi[width] = chi[xr], clo[width] = clo[xr];
        int x0 = 0;
#ifdef MP_SHARPEN_BLOCKS
        // Blocks of sixteen (or eight) pixels in one sweep, the rest
        // through the factor and sample loops.
        if (blockPixels > 0) {
            x0 = width - width % blockPixels;
            // The source row whose luminance the ring computes next (when
            // it computes them) and the next output row.
            const std::uintptr_t nextSrc =
                !b.lum && y + 2 < height ? std::uintptr_t(b.source + std::size_t(y + 2) * w * 3) : 0;
            const std::uintptr_t nextOut = y + 1 < tp.y_end ? std::uintptr_t(out + w * 3) : 0;
            if (blockPixels == 16) {
                if (flatTone)
                    sharpenBlocks<true>(chi, clo, rows[1], src, MP_temp2_table, out, x0, s, nextSrc, nextOut);
                else
                    sharpenBlocks<false>(chi, clo, rows[1], src, MP_temp2_table, out, x0, s, nextSrc, nextOut);
            } else if (blockBits >= 256) {
                if (flatTone)
                    sharpenBlocksAvx2<true>(chi, clo, rows[1], src, MP_temp2_table, out, x0, s, nextSrc, nextOut);
                else
                    sharpenBlocksAvx2<false>(chi, clo, rows[1], src, MP_temp2_table, out, x0, s, nextSrc, nextOut);
            } else if (flatTone) {
                sharpenBlocksSse2<true>(chi, clo, rows[1], src, MP_temp2_table, out, x0, s, nextSrc, nextOut);
            } else {
                sharpenBlocksSse2<false>(chi, clo, rows[1], src, MP_temp2_table, out, x0, s, nextSrc, nextOut);
            }
        }
#endif
        for (; x0 < width; x0 += kSharpenPiece) {
            const int n = MP_imin(int(kSharpenPiece), width - x0);
            const std::size_t at = 3 * std::size_t(x0);
            stretchFactors(chi + x0, clo + x0, rows[1] + x0, f3, n, s);
            if (flatTone) {
                sharpenSamplesFlat(src + at, f3, out + at, 3 * std::size_t(n));
            } else {
                spreadTone(rows[1] + x0, MP_temp2_table, t3, n);
                sharpenSamples(src + at, f3, t3, out + at, 3 * std::size_t(n));
            }
        }
    }
}

template <bool FULL> static void sharpenRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width, height = b.height;
    const float s = b.f[0];
    const float c = MP_FRAME_C;
    const float kq = 20.0f / 65535.0f;
    const bool wrap = b.panorama != 0;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *rows[3];
        MP_entryRows3(b.lum, y, width, height, 1, rows);
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            const MP_float3 S = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(params, x, y, op, S, &w))
                continue;
            int xl, xr;
            MP_entrySideColumns(x, width, wrap, &xl, &xr);
            const MP_EntryRange nb = MP_entryRange3x3(rows, xl, x, xr);
            const int hi = nb.hi, lo = nb.lo;
            const int Y = rows[1][x];
            MP_float3 E = S;
            // A black pixel in a non-flat neighbourhood would divide 0 by 0; it keeps its colour.
            if (hi - lo > 0 && Y > 0) {
                float q = float(hi - lo) * kq;
                if (q > 1.0f)
                    q = 1.0f;
                const float num = float(Y - (lo >> 1));
                const float den = (float(Y) * c) * float((hi >> 1) + 32768 - (lo >> 1));
                const float f = (1.0f - s) + s * (num / den * q + (1.0f - q));
                E = {float(sp[0]) * c * f, float(sp[1]) * c * f, float(sp[2]) * c * f};
            }
            const MP_float3 M = MP_frameToneMix(S, E, MP_temp2_table[Y]);
            MP_entryStore<FULL>(op, S, M, w);
        }
    }
}

void MP_Task_calcPixelSharpen(TaskFuncParams tp) { sharpenRows<true>(tp); }
void MP_Task_calcPixelSharpenReduced(TaskFuncParams tp) { sharpenRowsReduced(tp); }

MP_ENHANCE_ENTRY(MP_calcPixelSharpen)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    float s = MP_frameSlider(params, 0);
    // Below the full size the 3 x 3 neighbourhood spans many full-size
    // pixels: the full size sharpens detail of a pixel or two, which
    // making it smaller averages away, so its result made smaller holds
    // about scale^2 of the sharpening the render's own 3 x 3 window gives
    // (the difference from a small blur falls with the square of the
    // blur's width against the render's pixel). The strength blends the
    // pixel with its sharpened value, so the render takes that share of it.
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    if (!rs.full())
        s *= rs.scale * rs.scale;
    // The reduced task reads the source row it writes and the luminance of
    // the rows about it, so it writes straight into a destination that is
    // the source itself or shares no memory with it: no output image and
    // no copy of it afterwards. Apart from the source, its bands compute
    // their luminance rows themselves; in place, where a band's neighbours
    // overwrite the rows about it, they read the luminance image. One set
    // of row arrays per task of a main-pass chunk, more than run at once.
    const int bands = MP_frameMainTasks();
    const bool inPlace = source == destination;
    MP_EntryPass pass;
    pass.extraBytes = std::uint64_t(bands) * sharpenBandBytes(width);
    if (inPlace || !MP_frameOverlap(source, destination, MP_framePixels(width, height)))
        pass.wantOutput = false;
    if (!MP_entryBegin(&pass, width, height, source, params, 2, 3, 1, true))
        return -1;
    const bool direct = !pass.wantOutput;
    MP_frameBlock.f[0] = s;
    MP_frameBlock.aux = pass.extra;
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelSharpen, tp);
    if (direct && !inPlace)
        MP_frameBlock.lum = nullptr;
    else if (ok)
        ok = MP_frameRunRows(MP_TaskPre2_calcPixelSharpen, tp, height, MP_frameBands());
    // A tone spline at 1 everywhere (the usual setting) lets the reduced
    // task leave out the tone mix.
    MP_frameBlock.i[0] = std::all_of(MP_temp2_table, MP_temp2_table + 65536, [](float w) { return w == 1.0f; });
    g_sharpenFreeSets.store(pass.extra == nullptr ? 0
                            : bands >= 64         ? ~std::uint64_t(0)
                                                  : (std::uint64_t(1) << bands) - 1);
    if (direct) {
        // Every band is queued at once under a single wait: a wait a chunk
        // would hold every thread until the slowest band before it ended.
        MP_frameBlock.output = destination;
        const bool ran = ok && MP_entryRunDirectMerged(MP_Task_calcPixelSharpenReduced, tp, height, 8);
        return MP_entryFinishDirect(&pass, ran, width, height);
    }
    if (ok)
        ok = MP_entryRunMain(MP_Task_calcPixelSharpen, MP_Task_calcPixelSharpenReduced, tp, height, 8);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
