#pragma once
// Bilinear samples of eight points of an RGB48 picture at a time with AVX2
// gathers, for the warps and reliefs that read each pixel from far away.
// The steps are the integers of the one-pixel sampler: weights out of
// 16384 from the truncated fractions, the vertical then the horizontal
// step, each shifted right by 14, so the results are the same bits.
//
// Only for points with both taps of each row inside the picture
// (0 <= x < w - 1, 0 <= y < h - 1): the weights are then not negative,
// every step fits 32 bits, and the two taps of a row are read as three
// 32-bit words, never past the second tap's blue. The picture's samples
// must fit the gathers' 32-bit indices (3 * w * h + 8 < 2^31) and
// w, h < 2^24. The callers check both and take the one-pixel sampler
// otherwise, and for the lanes outside.

#if defined(__GNUC__) && defined(__x86_64__)

#include <cstdint>
#include <immintrin.h>

namespace mp_gather {

// Groups of eight points between a prefetch and the reads it serves.
constexpr int kPrefetchGroups = 2;

// Asks for the two tap rows of eight points, each limited to the picture
// (0 .. xInner, 0 .. yInner), so that every offset fits: points that jump
// about the picture then wait on the memory together, not one by one.
__attribute__((target("avx2"), always_inline)) inline void prefetchTapRows(const unsigned short *img, int w,
                                                                           const float *x, const float *y,
                                                                           float xInner, float yInner)
{
    const __m256 zero = _mm256_setzero_ps();
    const __m256 ax = _mm256_max_ps(_mm256_min_ps(_mm256_loadu_ps(x), _mm256_set1_ps(xInner)), zero);
    const __m256 ay = _mm256_max_ps(_mm256_min_ps(_mm256_loadu_ps(y), _mm256_set1_ps(yInner)), zero);
    alignas(32) int ahead[8];
    _mm256_store_si256(reinterpret_cast<__m256i *>(ahead),
                       _mm256_mullo_epi32(_mm256_add_epi32(_mm256_mullo_epi32(_mm256_cvttps_epi32(ay),
                                                                              _mm256_set1_epi32(w)),
                                                           _mm256_cvttps_epi32(ax)),
                                          _mm256_set1_epi32(3)));
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(img);
    const std::uintptr_t rowBytes = 2u * 3u * std::uintptr_t(w);
    for (int j = 0; j < 8; ++j) {
        const std::uintptr_t at = address + 2u * std::uintptr_t(ahead[j]);
        _mm_prefetch(reinterpret_cast<const char *>(at), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char *>(at + rowBytes), _MM_HINT_T0);
    }
}

// The 32-bit words at base + 2 x at (at in 16-bit samples) of the lanes
// set in `lanes`, 0 in the others, which read nothing.
__attribute__((target("avx2"), always_inline)) inline __m256i maskedGather(const int *base, __m256i at, __m256i lanes)
{
    return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, at, lanes, 2);
}

// The vertical then horizontal step of eight taps' channel.
__attribute__((target("avx2"), always_inline)) inline __m256i bilinearStep(__m256i fx, __m256i gx, __m256i fy,
                                                                           __m256i gy, __m256i p00, __m256i p10,
                                                                           __m256i p01, __m256i p11)
{
    const __m256i left =
        _mm256_srai_epi32(_mm256_add_epi32(_mm256_mullo_epi32(fy, p01), _mm256_mullo_epi32(gy, p00)), 14);
    const __m256i right =
        _mm256_srai_epi32(_mm256_add_epi32(_mm256_mullo_epi32(fy, p11), _mm256_mullo_epi32(gy, p10)), 14);
    return _mm256_srai_epi32(_mm256_add_epi32(_mm256_mullo_epi32(fx, right), _mm256_mullo_epi32(gx, left)), 14);
}

// The red, green and blue samples (0 .. 65535) of the eight points (x, y)
// whose lanes are set in `lanes` (all bits of a lane); the other lanes read
// nothing and hold 0.
__attribute__((target("avx2"), always_inline)) inline void bilinear8(const unsigned short *img, int w, __m256 x,
                                                                     __m256 y, __m256i lanes, __m256i &red,
                                                                     __m256i &green, __m256i &blue)
{
    const auto *base = reinterpret_cast<const int *>(img);
    const __m256 scale = _mm256_set1_ps(16384.0f);
    const __m256i full = _mm256_set1_epi32(16384), low = _mm256_set1_epi32(0xFFFF);
    const __m256i two = _mm256_set1_epi32(2), four = _mm256_set1_epi32(4);
    const __m256i ix = _mm256_cvttps_epi32(x), iy = _mm256_cvttps_epi32(y);
    const __m256i fx = _mm256_cvttps_epi32(_mm256_mul_ps(scale, _mm256_sub_ps(x, _mm256_cvtepi32_ps(ix))));
    const __m256i fy = _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_sub_ps(y, _mm256_cvtepi32_ps(iy)), scale));
    const __m256i gx = _mm256_sub_epi32(full, fx), gy = _mm256_sub_epi32(full, fy);
    const __m256i o00 =
        _mm256_mullo_epi32(_mm256_add_epi32(_mm256_mullo_epi32(iy, _mm256_set1_epi32(w)), ix), _mm256_set1_epi32(3));
    const __m256i o01 = _mm256_add_epi32(o00, _mm256_set1_epi32(w * 3));
    // Samples 0 .. 5 of each row (both taps' red, green and blue) as three
    // 32-bit words.
    const __m256i u0 = maskedGather(base, o00, lanes);
    const __m256i u1 = maskedGather(base, _mm256_add_epi32(o00, two), lanes);
    const __m256i u2 = maskedGather(base, _mm256_add_epi32(o00, four), lanes);
    const __m256i w0 = maskedGather(base, o01, lanes);
    const __m256i w1 = maskedGather(base, _mm256_add_epi32(o01, two), lanes);
    const __m256i w2 = maskedGather(base, _mm256_add_epi32(o01, four), lanes);
    red = bilinearStep(fx, gx, fy, gy, _mm256_and_si256(u0, low), _mm256_srli_epi32(u1, 16), _mm256_and_si256(w0, low),
                       _mm256_srli_epi32(w1, 16));
    green = bilinearStep(fx, gx, fy, gy, _mm256_srli_epi32(u0, 16), _mm256_and_si256(u2, low),
                         _mm256_srli_epi32(w0, 16), _mm256_and_si256(w2, low));
    blue = bilinearStep(fx, gx, fy, gy, _mm256_and_si256(u1, low), _mm256_srli_epi32(u2, 16),
                        _mm256_and_si256(w1, low), _mm256_srli_epi32(w2, 16));
}

} // namespace mp_gather

#endif
