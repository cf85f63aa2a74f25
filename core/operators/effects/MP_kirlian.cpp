// "Kirlian Leuchten": glowing coloured streaks from every edge. The source
// is smoothed edge-preservingly (base picture A), a gradient picture B is
// taken from A, every pixel whose local contrast is high enough sends a
// streak along the gradient that fades towards the hue colour, and the
// normalised glow is added to A x "Original". Also the passes the whole
// family shares.
#include "core/operators/effects/MP_kirlian_internal.h"
#include "core/operators/effects/MP_kirlianregions.h"

#include "core/operators/filters/MP_filters.h"
#include "core/operators/smoothing/MP_smoothing.h"
#include "core/pixels/MP_boxblur.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_simd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

#include <immintrin.h>

// ---- Shared -------------------------------------------------------------------------

namespace {

constexpr int kSide = 51; // offsets -(50 + 1) .. 50 + 1
float g_k[2 * kSide + 1];  // sign(i) R / (|i| + 1)
float g_ka[2 * kSide + 1]; // its absolute value

std::atomic<int> g_failAt{0};

bool failNow()
{
    int n = g_failAt.load();
    if (n <= 0)
        return false;
    g_failAt.store(n - 1);
    return n == 1;
}

inline float sliderOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

} // namespace

void MP_kirlianFailAllocationForTest(int n) { g_failAt.store(n > 0 ? n : 0); }
void *MP_kirlianAlloc(std::uint64_t bytes) { return failNow() ? nullptr : MP_frameAlloc(bytes); }
void *MP_kirlianScratch(std::uint64_t bytes) { return failNow() ? nullptr : MP_frameScratch(bytes); }
void *MP_kirlianAllocZeroed(std::uint64_t bytes) { return failNow() ? nullptr : MP_frameAllocZeroed(bytes); }

namespace {
std::atomic<bool> g_referenceWalk{false};
} // namespace

void MP_kirlianReferenceWalkForTest(bool reference) { g_referenceWalk.store(reference); }
bool MP_kirlianReferenceWalk() { return g_referenceWalk.load(std::memory_order_relaxed); }

KirlianScale MP_kirlianScale(const MP_Params *params, int width, int height)
{
    return MP_kirlianScale(MP_runRenderScale(params, width, height), params->unit_kernel_multiplier);
}

KirlianScale MP_kirlianScale(const MP_RenderScale &scale, float unitKernelMultiplier)
{
    KirlianScale s;
    // The glow's rules divide by the scale and take its powers: a card of
    // a picture beyond a thousand times its size keeps the thousandth's.
    s.psf = scale.full() ? 1.0f : MP_max(scale.scale, 0.001f);
    s.sqrtPsf = std::sqrt(s.psf);
    const float ukm = sliderOr(unitKernelMultiplier, 1.0f);
    const float r = 25.0f * s.psf * ukm;
    s.R = r >= 50.0f ? 50 : (r >= 1.0f ? int(r) : 1);
    return s;
}

KirlianGlowScale MP_kirlianGlowScale(const KirlianScale &sc, float smoothing, float strength, float length)
{
    KirlianGlowScale g;
    if (sc.psf >= 1.0f) {
        g.smoothing = int(25.0f * smoothing * sc.sqrtPsf);
        g.glowStart = (strength / sc.sqrtPsf) * 2.0f * 0.006f + 0.001f;
        g.glowDecay = 0.01f * (std::sqrt(length) * sc.sqrtPsf) + 0.989f;
        return g;
    }
    g.fullSmoothing = int(25.0f * smoothing);
    g.fineSmoothing = MP_kirlianFineRadius(g.fullSmoothing, sc.psf);
    g.glowStart = strength * 2.0f * 0.006f + 0.001f;
    g.glowDecay = std::pow(0.01f * std::sqrt(length) + 0.989f, 1.0f / sc.psf);
    return g;
}

float MP_kirlianOwnGlowFactor(float peak, float strength, float psf, float largest)
{
    if (!(largest > 0.0f))
        return 0.0f;
    if (psf >= 1.0f)
        return (peak * strength * strength * (1.0f + psf) + 0.25f) / largest;
    return (peak * strength * strength * 2.0f + 0.25f) / largest;
}

float MP_kirlianGlowFactor(std::uint32_t tag, float peak, float strength, float psf, float largest, double mean,
                           int width, int height)
{
    if (psf >= 1.0f) {
        // The full size's peak over its mean glow; 0 when nothing glows,
        // which tells a smaller render that nothing glows either.
        const float ratio = largest > 0.0f && mean > 0.0 ? float(double(largest) / mean) : 0.0f;
        MP_runPublishFigures(tag, &ratio, 1, width, height);
        return MP_kirlianOwnGlowFactor(peak, strength, psf, largest);
    }
    if (const MP_RenderFigures *full = MP_runFullSizeFigures(tag, 1, width, height)) {
        const double ratio = double(full->value[0]);
        if (!(ratio > 0.0) || !(mean > 0.0))
            return 0.0f;
        return float(double(peak * strength * strength * 2.0f + 0.25f) / (ratio * mean));
    }
    return MP_kirlianOwnGlowFactor(peak, strength, psf, largest);
}

KirlianClock::KirlianClock() : start(MP_UI_GetActualTime()) {}
void KirlianClock::line(const char *stage)
{
    std::printf("%8.2f ms %s\r\n", double(float(MP_UI_CalcTimeDifference(start))), stage);
    std::fflush(stdout);
    start = MP_UI_GetActualTime();
}
void KirlianClock::lineWithFactor(const char *stage, float factor)
{
    std::printf("%8.2f ms %s - %f\r\n", double(float(MP_UI_CalcTimeDifference(start))), stage, double(factor));
    std::fflush(stdout);
    start = MP_UI_GetActualTime();
}

KirlianProgress::KirlianProgress() : start0(mp_progress::_progressstart), delta0(mp_progress::_progressdelta) {}
void KirlianProgress::beforeStep() { mp_progress::_progressdelta = delta0 * 0.1f; }
void KirlianProgress::afterStep()
{
    mp_progress::_progressstart = start0 + delta0 * 0.1f;
    mp_progress::_progressdelta = delta0 * 0.1f * 9.0f;
}
KirlianProgress::~KirlianProgress()
{
    mp_progress::_progressstart = start0;
    mp_progress::_progressdelta = delta0;
}

void MP_kirlianWeights(int R)
{
    for (int i = -kSide; i <= kSide; ++i) {
        const int a = i < 0 ? -i : i;
        const float v = a > R + 1 ? 0.0f : float(MP_sign(float(i))) * float(R) / float(a + 1);
        g_k[i + kSide] = v;
        g_ka[i + kSide] = std::fabs(v);
    }
}

namespace {

void lumRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const MP_FrameLumWeights w = MP_frameLumWeights(tp.params);
    const std::size_t W = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A band of a large picture touches fresh scratch pages for long: a
        // cancel is looked at before each row.
        if (MP_frameCancelled())
            return;
        const unsigned short *s = b.input + std::size_t(y) * W * 3;
        float *l = v.lumPlane + std::size_t(y) * W;
        for (std::size_t x = 0; x < W; ++x)
            l[x] = float(MP_frameLum14(w, s[3 * x], s[3 * x + 1], s[3 * x + 2])) * MP_FRAME_C;
    }
}

// Gradient picture: for every pixel the weighted differences to its window
// (rows -R..R cut at the picture, row dy reaching the record's half-width,
// at most R + 1, cut at the picture). A row the record's kernel does not
// reach (half-width 0) takes its middle sample only.
//
// Columns go in blocks of sixteen: each lane takes the same products and
// sums in the same order as the single column, so every path gives the
// same bits. Sixteen columns keep eight or more independent sums in
// flight, so the adds of one column do not wait for each other; the three
// single-precision additions of every sample (difference, weighted sum,
// row sum) are what the pass costs.
//
// Interior blocks (every window row inside the row) read the luminance
// plane directly; their weight sums and sample count do not depend on the
// column and are taken once a row. Blocks at the left and right ends read
// a copy of their window rows padded with zeros and a mask that sets the
// difference of every sample outside the picture to +0. That difference
// and its product (+-0) leave every sum as it is: each sum starts at +0,
// and a sum of floats is -0 only when both addends are, so no sum is ever
// -0 and adding +-0 to it changes nothing. The lane thus sums what the
// single column sums. Their weight sums and counts depend on the column and on
// how many window rows the picture cuts off; they are taken column by
// column as the single column takes them and kept while the cut stays the
// same.
constexpr int kGradBlock = 16;
constexpr int kGradPad = 52;                        // padding of the end blocks' rows: the widest half-width, 51, + 1
constexpr int kGradPadRow = kGradBlock + 2 * kGradPad; // floats a padded row

struct GradRowSums {
    float sx[kGradBlock], sy[kGradBlock], D[kGradBlock];
};

// The window sums of sixteen columns (c: their centres); rows
// lumAt + m * stride. MASK: the end blocks' mask (all ones inside the
// picture, 0 outside), laid out as the rows.
template <bool MASK>
__attribute__((target("avx2"))) void gradBlockAvx2(const float *lumAt, std::ptrdiff_t stride, int m0, int m1,
                                                   const int *hw, int R, const float *K, const float *c,
                                                   const float *mask, GradRowSums &out)
{
    const __m256 c0 = _mm256_loadu_ps(c), c1 = _mm256_loadu_ps(c + 8);
    __m256 sx0 = _mm256_setzero_ps(), sx1 = _mm256_setzero_ps();
    __m256 sy0 = _mm256_setzero_ps(), sy1 = _mm256_setzero_ps();
    __m256 D0 = _mm256_setzero_ps(), D1 = _mm256_setzero_ps();
    for (int m = m0; m <= m1; ++m) {
        const int h = hw[m + R];
        const float *row = lumAt + std::ptrdiff_t(m) * stride;
        __m256 rs0 = _mm256_setzero_ps(), rs1 = _mm256_setzero_ps();
        // The differences of sample n (the mask sets those outside the
        // picture to +0).
#define MP_GRAD_DIFF(n)                                                                                            \
    __m256 d0 = _mm256_sub_ps(c0, _mm256_loadu_ps(row + (n)));                                                     \
    __m256 d1 = _mm256_sub_ps(c1, _mm256_loadu_ps(row + (n) + 8));                                                 \
    if (MASK) {                                                                                                    \
        d0 = _mm256_and_ps(d0, _mm256_loadu_ps(mask + (n)));                                                       \
        d1 = _mm256_and_ps(d1, _mm256_loadu_ps(mask + (n) + 8));                                                   \
    }
#define MP_GRAD_SAMPLE(n)                                                                                          \
    {                                                                                                              \
        const __m256 k = _mm256_broadcast_ss(K + (n));                                                             \
        MP_GRAD_DIFF(n)                                                                                            \
        sx0 = _mm256_add_ps(sx0, _mm256_mul_ps(d0, k));                                                            \
        sx1 = _mm256_add_ps(sx1, _mm256_mul_ps(d1, k));                                                            \
        rs0 = _mm256_add_ps(rs0, d0);                                                                              \
        rs1 = _mm256_add_ps(rs1, d1);                                                                              \
    }
        for (int n = -h; n <= h; ++n)
            MP_GRAD_SAMPLE(n)
#undef MP_GRAD_SAMPLE
#undef MP_GRAD_DIFF
        const __m256 km = _mm256_broadcast_ss(K + m);
        sy0 = _mm256_add_ps(sy0, _mm256_mul_ps(rs0, km));
        sy1 = _mm256_add_ps(sy1, _mm256_mul_ps(rs1, km));
        D0 = _mm256_add_ps(D0, rs0);
        D1 = _mm256_add_ps(D1, rs1);
    }
    _mm256_storeu_ps(out.sx, sx0), _mm256_storeu_ps(out.sx + 8, sx1);
    _mm256_storeu_ps(out.sy, sy0), _mm256_storeu_ps(out.sy + 8, sy1);
    _mm256_storeu_ps(out.D, D0), _mm256_storeu_ps(out.D + 8, D1);
}

// The same with 4 x J columns in SSE registers, the plain path's
// kernel: it is bound by the additions (two units take them), so it does
// only the additions that change a sum. The weight of the middle sample is
// +0: its product is +-0 and leaves the weighted sum as it is (no sum is
// ever -0, see above), so the middle sample goes into the row sum alone;
// likewise the middle row's row sum into the vertical sum. A row sum
// starts as its first difference (+0 + d is d, d never being -0). KB holds
// every weight four times, so that the products take it from memory.
template <int J, bool MASK>
void gradBlockSse(const float *lumAt, std::ptrdiff_t stride, int m0, int m1, const int *hw, int R, const __m128 *KB,
                  const float *K, const float *c, const float *mask, GradRowSums &out)
{
    __m128 cv[J], sx[J], sy[J], D[J];
    for (int j = 0; j < J; ++j)
        cv[j] = _mm_loadu_ps(c + 4 * j), sx[j] = sy[j] = D[j] = _mm_setzero_ps();
    for (int m = m0; m <= m1; ++m) {
        const int h = hw[m + R];
        const float *row = lumAt + std::ptrdiff_t(m) * stride;
        __m128 rs[J];
        auto diff = [&](int n, int j) {
            const __m128 d = _mm_sub_ps(cv[j], _mm_loadu_ps(row + n + 4 * j));
            return MASK ? _mm_and_ps(d, _mm_loadu_ps(mask + n + 4 * j)) : d;
        };
        auto sample = [&](int n) {
            for (int j = 0; j < J; ++j) {
                const __m128 d = diff(n, j);
                sx[j] = _mm_add_ps(sx[j], _mm_mul_ps(d, KB[n]));
                rs[j] = _mm_add_ps(rs[j], d);
            }
        };
        if (h > 0) {
            for (int j = 0; j < J; ++j) {
                const __m128 d = diff(-h, j);
                sx[j] = _mm_add_ps(sx[j], _mm_mul_ps(d, KB[-h]));
                rs[j] = d;
            }
            for (int n = -h + 1; n < 0; ++n)
                sample(n);
            for (int j = 0; j < J; ++j)
                rs[j] = _mm_add_ps(rs[j], diff(0, j));
            for (int n = 1; n <= h; ++n)
                sample(n);
        } else {
            for (int j = 0; j < J; ++j)
                rs[j] = diff(0, j);
        }
        if (m != 0) {
            const __m128 km = _mm_set1_ps(K[m]);
            for (int j = 0; j < J; ++j)
                sy[j] = _mm_add_ps(sy[j], _mm_mul_ps(rs[j], km));
        }
        for (int j = 0; j < J; ++j)
            D[j] = _mm_add_ps(D[j], rs[j]);
    }
    for (int j = 0; j < J; ++j) {
        _mm_storeu_ps(out.sx + 4 * j, sx[j]);
        _mm_storeu_ps(out.sy + 4 * j, sy[j]);
        _mm_storeu_ps(out.D + 4 * j, D[j]);
    }
}

template <bool MASK>
void gradBlock(bool avx2, const float *lumAt, std::ptrdiff_t stride, int m0, int m1, const int *hw, int R,
               const __m128 *KB, const float *K, const float *c, const float *mask, GradRowSums &out)
{
    if (avx2)
        gradBlockAvx2<MASK>(lumAt, stride, m0, m1, hw, R, K, c, mask, out);
    else
        gradBlockSse<4, MASK>(lumAt, stride, m0, m1, hw, R, KB, K, c, mask, out);
}

// The three samples of sixteen columns of the gradient picture from their
// window sums, four columns at a time: the operations of the single
// column's store (both sides of its choices are computed and one is
// taken), then MP_frameF2S's clamp and truncation.
void storeBlock(unsigned short *o, const float *c, const GradRowSums &s, const float *wx, const float *wy,
                const float *invN)
{
    alignas(16) std::int32_t q[3][kGradBlock];
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), half = _mm_set1_ps(0.5f);
    const __m128 ten = _mm_set1_ps(10.0f), scale = _mm_set1_ps(65535.0f);
    auto select = [](__m128 m, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(m, a), _mm_andnot_ps(m, b)); };
    auto f2s = [&](__m128 v) {
        const __m128i t = _mm_cvttps_epi32(_mm_mul_ps(v, scale));
        const __m128i pos = _mm_castps_si128(_mm_cmpgt_ps(v, zero)); // false for NaN
        const __m128i big = _mm_castps_si128(_mm_cmpge_ps(v, one));
        const __m128i in = _mm_and_si128(pos, t);
        return _mm_or_si128(_mm_and_si128(big, _mm_set1_epi32(65535)), _mm_andnot_si128(big, in));
    };
    auto gradient = [&](__m128 sum, __m128 w) {
        const __m128 scaled = _mm_add_ps(_mm_div_ps(_mm_mul_ps(ten, sum), w), half);
        return select(_mm_cmpgt_ps(w, zero), scaled, _mm_add_ps(sum, half));
    };
    for (int k = 0; k < kGradBlock; k += 4) {
        const __m128 gx = gradient(_mm_loadu_ps(s.sx + k), _mm_loadu_ps(wx + k));
        const __m128 gy = gradient(_mm_loadu_ps(s.sy + k), _mm_loadu_ps(wy + k));
        const __m128 ct = _mm_add_ps(
            _mm_mul_ps(_mm_mul_ps(_mm_div_ps(_mm_loadu_ps(s.D + k), _mm_add_ps(_mm_loadu_ps(c + k), _mm_set1_ps(0.001f))),
                                  _mm_loadu_ps(invN + k)),
                       half),
            half);
        _mm_store_si128(reinterpret_cast<__m128i *>(q[0] + k), f2s(gx));
        _mm_store_si128(reinterpret_cast<__m128i *>(q[1] + k), f2s(ct));
        _mm_store_si128(reinterpret_cast<__m128i *>(q[2] + k), f2s(gy));
    }
    for (int k = 0; k < kGradBlock; ++k) {
        o[3 * k] = (unsigned short)q[0][k];
        o[3 * k + 1] = (unsigned short)q[1][k];
        o[3 * k + 2] = (unsigned short)q[2][k];
    }
}

// The weight sums and the sample count of column x of a W-wide picture
// for window rows m0..m1, in the order the single column takes them.
struct GradWeights {
    float wx, wy;
    int N;
};
GradWeights gradWeights(int x, int W, int m0, int m1, const int *hw, int R, const float *KA)
{
    GradWeights g = {0.0f, 0.0f, 0};
    for (int m = m0; m <= m1; ++m) {
        const int h = hw[m + R];
        const int n0 = MP_imax(-h, -x), n1 = MP_imin(h, W - 1 - x);
        for (int n = n0; n <= n1; ++n)
            g.wx += KA[n];
        const int cnt = MP_imax(0, n1 - n0 + 1);
        g.wy += float(cnt) * KA[m];
        g.N += cnt;
    }
    return g;
}

void gradientRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const int W = b.width, H = b.height, R = v.kernelSize;
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    const float *K = g_k + kSide, *KA = g_ka + kSide;
    __m128 kb[2 * kSide + 1];
    for (int i = 0; i < 2 * kSide + 1; ++i)
        kb[i] = _mm_set1_ps(g_k[i]);
    const __m128 *KB = kb + kSide;
    int hw[2 * 50 + 1];
    for (int dy = -R; dy <= R; ++dy)
        hw[dy + R] = MP_frameRowHalfWidth(tp.params, dy, R + 1);
    const bool avx2 = MP_simdPath() >= MP_SIMD_AVX2;
    const bool blocks = !MP_kirlianReferenceWalk() && W >= kGradBlock;
    // Interior columns [left, interiorEnd) in whole blocks: every window
    // row of theirs lies inside the row. The columns before and after go
    // in end blocks; the last end block of each side is moved back so that
    // it ends at the side's end (its first columns are taken twice, with
    // the same bits).
    const int left = MP_imin(R + 1, W), right = W - R - 1;
    const int interiorEnd = right > left ? left + (right - left) / kGradBlock * kGradBlock : left;
    int endBlocks[2 * ((2 * kGradPad + kGradBlock) / kGradBlock + 1)];
    int nEnd = 0;
    if (blocks) {
        for (int x = 0; x < left; x += kGradBlock)
            endBlocks[nEnd++] = MP_imin(x, W - kGradBlock);
        for (int x = interiorEnd; x < W; x += kGradBlock)
            endBlocks[nEnd++] = MP_imin(x, W - kGradBlock);
    }
    // The end blocks' padded window rows and mask, and the weight sums of
    // their columns for the window rows [wm0, wm1].
    alignas(32) float padded[(2 * 50 + 1) * kGradPadRow];
    alignas(32) float maskRow[kGradPadRow * (sizeof(endBlocks) / sizeof(int))];
    float endWx[kGradBlock * (sizeof(endBlocks) / sizeof(int))], endWy[sizeof(endWx) / sizeof(float)];
    float endInvN[sizeof(endWx) / sizeof(float)];
    int wm0 = 1, wm1 = 0;
    for (int e = 0; e < nEnd; ++e)
        for (int i = 0; i < kGradPadRow; ++i) {
            const int x = endBlocks[e] - kGradPad + i;
            std::uint32_t bits = x >= 0 && x < W ? 0xffffffffu : 0u;
            std::memcpy(&maskRow[e * kGradPadRow + i], &bits, sizeof bits);
        }
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        const int m0 = MP_imax(-R, -y), m1 = MP_imin(R, H - 1 - y);
        // The weight sums and the count of an interior column, in the
        // order the single column takes them.
        float wxIn = 0.0f, wyIn = 0.0f;
        int NIn = 0;
        for (int m = m0; m <= m1; ++m) {
            const int h = hw[m + R];
            for (int n = -h; n <= h; ++n)
                wxIn += KA[n];
            const int cnt = 2 * h + 1;
            wyIn += float(cnt) * KA[m];
            NIn += cnt;
        }
        float wxRow[kGradBlock], wyRow[kGradBlock], invNRow[kGradBlock];
        for (int k = 0; k < kGradBlock; ++k)
            wxRow[k] = wxIn, wyRow[k] = wyIn, invNRow[k] = NIn > 0 ? 1.0f / float(NIn) : 0.0f;
        if (nEnd > 0 && (m0 != wm0 || m1 != wm1)) {
            for (int e = 0; e < nEnd; ++e)
                for (int k = 0; k < kGradBlock; ++k) {
                    const GradWeights g = gradWeights(endBlocks[e] + k, W, m0, m1, hw, R, KA);
                    const int i = e * kGradBlock + k;
                    endWx[i] = g.wx, endWy[i] = g.wy, endInvN[i] = g.N > 0 ? 1.0f / float(g.N) : 0.0f;
                }
            wm0 = m0, wm1 = m1;
        }
        auto lumAt = [&](int x) {
            const unsigned short *p = b.input + 3 * (std::size_t(y) * std::size_t(W) + std::size_t(x));
            return MP_frameS2F(p[0]) * lw.x + MP_frameS2F(p[1]) * lw.y + MP_frameS2F(p[2]) * lw.z;
        };
        auto store = [&](int x, float c, float sx, float wx, float sy, float wy, float D, int N) {
            const float gx = wx > 0.0f ? 10.0f * sx / wx + 0.5f : sx + 0.5f;
            const float gy = wy > 0.0f ? 10.0f * sy / wy + 0.5f : sy + 0.5f;
            const float invN = N > 0 ? 1.0f / float(N) : 0.0f;
            const float ct = D / (c + 0.001f) * invN * 0.5f + 0.5f;
            unsigned short *o = v.gradPicture + 3 * (std::size_t(y) * std::size_t(W) + std::size_t(x));
            o[0] = MP_frameF2S(gx);
            o[1] = MP_frameF2S(ct);
            o[2] = MP_frameF2S(gy);
        };
        if (blocks) {
            float cs[kGradBlock];
            GradRowSums s;
            for (int x = left; x < interiorEnd; x += kGradBlock) {
                for (int k = 0; k < kGradBlock; ++k)
                    cs[k] = lumAt(x + k);
                const float *at = v.lumPlane + std::size_t(y) * std::size_t(W) + std::size_t(x);
                gradBlock<false>(avx2, at, std::ptrdiff_t(W), m0, m1, hw, R, KB, K, cs, nullptr, s);
                storeBlock(v.gradPicture + 3 * (std::size_t(y) * std::size_t(W) + std::size_t(x)), cs, s, wxRow,
                           wyRow, invNRow);
            }
            for (int e = 0; e < nEnd; ++e) {
                const int x = endBlocks[e];
                // Window row m of the block, padded: position i holds column
                // x - kGradPad + i, 0 outside the picture.
                const int a = MP_imax(0, x - kGradPad), z = MP_imin(W, x + kGradBlock + kGradPad);
                for (int m = m0; m <= m1; ++m) {
                    float *prow = padded + std::size_t(m - m0) * kGradPadRow;
                    const float *src = v.lumPlane + std::size_t(y + m) * std::size_t(W);
                    int i = 0;
                    for (; i < a - (x - kGradPad); ++i)
                        prow[i] = 0.0f;
                    std::memcpy(prow + i, src + a, std::size_t(z - a) * sizeof(float));
                    for (i += z - a; i < kGradPadRow; ++i)
                        prow[i] = 0.0f;
                }
                for (int k = 0; k < kGradBlock; ++k)
                    cs[k] = lumAt(x + k);
                gradBlock<true>(avx2, padded + kGradPad - std::ptrdiff_t(m0) * kGradPadRow, kGradPadRow, m0, m1,
                                hw, R, KB, K, cs, maskRow + e * kGradPadRow + kGradPad, s);
                storeBlock(v.gradPicture + 3 * (std::size_t(y) * std::size_t(W) + std::size_t(x)), cs, s,
                           endWx + e * kGradBlock, endWy + e * kGradBlock, endInvN + e * kGradBlock);
            }
            continue;
        }
        for (int x = 0; x < W; ++x) {
            const float c = lumAt(x);
            float sx = 0.0f, wx = 0.0f, sy = 0.0f, wy = 0.0f, D = 0.0f;
            int N = 0;
            for (int m = m0; m <= m1; ++m) {
                const int h = hw[m + R];
                const int n0 = MP_imax(-h, -x), n1 = MP_imin(h, W - 1 - x);
                const float *row = v.lumPlane + std::size_t(y + m) * std::size_t(W) + x;
                float rs = 0.0f;
                for (int n = n0; n <= n1; ++n) {
                    const float d = c - row[n];
                    sx += d * K[n];
                    wx += KA[n];
                    rs += d;
                }
                const int cnt = MP_imax(0, n1 - n0 + 1);
                sy += rs * K[m];
                wy += float(cnt) * KA[m];
                D += rs;
                N += cnt;
            }
            store(x, c, sx, wx, sy, wy, D, N);
        }
    }
}

void gradientBands(TaskFuncParams tp)
{
    if (!MP_frameCancelled())
        gradientRows(tp);
}

// Largest value of the band's cells into the band's slot.
float g_bandMax[256];
double g_bandSum[256];
const std::int64_t *g_maxCells = nullptr;
std::size_t g_maxCount = 0;

// The cells go in 65536 pieces, with a look at the cancel request before
// every 64th: the glow of a large picture is hundreds of megabytes, and a
// look a piece would be thousands of looks on a small one. A cancelled
// run's largest value is not used; the pass after it looks again.
void maxRows(TaskFuncParams tp)
{
    const std::size_t n = g_maxCount;
    std::int64_t m = 0;
    double sum = 0.0;
    for (int k = tp.y_start; k < tp.y_end; ++k) {
        if ((k - tp.y_start) % 64 == 0 && MP_frameCancelled())
            break;
        const std::size_t a = n * std::size_t(k) / 65536u, e = n * std::size_t(k + 1) / 65536u;
        // A piece's cells sum exactly in 64 bits (a cell holds far less
        // than 2^52 units); the pieces add in the band's double.
        std::uint64_t piece = 0;
        for (std::size_t i = a; i < e; ++i) {
            m = g_maxCells[i] > m ? g_maxCells[i] : m;
            piece += std::uint64_t(g_maxCells[i]);
        }
        sum += double(std::int64_t(piece));
    }
    g_bandMax[tp.band_index & 255] = MP_kirlianGlow(m);
    g_bandSum[tp.band_index & 255] = sum;
}

} // namespace

int MP_kirlianLumPass(TaskFuncParams tp, const unsigned short *picture)
{
    MP_frameBlock.input = picture;
    return MP_frameRunRows(lumRows, tp, MP_frameBlock.height, MP_frameBands()) ? 0 : MP_ERR_CANCELLED;
}

int MP_kirlianGradientPass(TaskFuncParams tp, const unsigned short *picture, int R)
{
    KirlianValues v = MP_frameValues<KirlianValues>();
    v.kernelSize = R;
    MP_frameSetValues(v);
    MP_frameBlock.input = picture;
    // Every band is queued at once under a single wait: a wait a chunk
    // would hold every thread until the slowest band before it ended, and
    // a thread that other work slows holds them all. The bands keep
    // nothing per band index. A band that starts after a cancel request
    // does nothing; the callers drop the part-made picture.
    MP_frameRunMainEveryBandMerged(gradientBands, tp, MP_frameBlock.height, 0);
    return MP_frameCancelled() ? MP_ERR_CANCELLED : 0;
}

namespace {

// The contrast channel of the gradient picture kept aside while the three
// channels are blurred, rows [y_start, y_end).
unsigned short *g_keepGrad = nullptr;
unsigned short *g_keepContrast = nullptr;
std::size_t g_keepWidth = 0;

void keepContrastRows(TaskFuncParams tp)
{
    const std::size_t W = g_keepWidth;
    for (std::size_t i = std::size_t(tp.y_start) * W, e = std::size_t(tp.y_end) * W; i < e; ++i)
        g_keepContrast[i] = g_keepGrad[3 * i + 1];
}

void restoreContrastRows(TaskFuncParams tp)
{
    const std::size_t W = g_keepWidth;
    for (std::size_t i = std::size_t(tp.y_start) * W, e = std::size_t(tp.y_end) * W; i < e; ++i)
        g_keepGrad[3 * i + 1] = g_keepContrast[i];
}

} // namespace

int MP_kirlianSmoothGradient(unsigned short *grad, int width, int height, int S)
{
    if (S <= 0)
        return 0;
    auto result = [](int rc) { return rc == 0 ? 0 : (rc == MP_ERR_CANCELLED ? MP_ERR_CANCELLED : -1); };
    // The blur of all three channels runs its passes fused and vectorised,
    // and gives channels 0 and 2 the same integer sums as the blur of those
    // two alone: it takes less than a third of the time. The contrast
    // channel is kept in the core's scratch memory (free while the
    // gradient picture is smoothed: the luminance plane is no longer read)
    // and put back. Without the scratch the two channels are blurred alone.
    const std::size_t npix = std::size_t(width) * std::size_t(height);
    auto *keep = MP_kirlianReferenceWalk() || width < 1 || height < 1
                     ? nullptr
                     : static_cast<unsigned short *>(MP_frameScratch(npix * 2u));
    // The five passes of radius S, one blur call each: a call looks at the
    // cancel request when it starts and then runs to its end, and all five
    // were seconds on a large picture. The passes of one call store their
    // result between passes as separate calls do: the same bits.
    auto passes = [&](int (*blur)(int, int, int, int, const std::uint16_t *, std::uint16_t *, int, int)) {
        for (int pass = 0; pass < 5; ++pass)
            if (const int rc = blur(S, 1, width, height, grad, grad, 6, 6); rc != 0)
                return rc;
        return 0;
    };
    if (!keep)
        return result(passes(MP_MT_BlurUnsignedShort3RBBufferKernelSize));
    g_keepGrad = grad, g_keepContrast = keep, g_keepWidth = std::size_t(width);
    TaskFuncParams tp = {};
    if (!MP_frameRunRows(keepContrastRows, tp, height, MP_frameBands()))
        return MP_ERR_CANCELLED;
    const int rc = passes(MP_MT_BlurUnsignedShort3BufferKernelSize);
    if (rc != 0)
        return result(rc);
    // A cancel leaves the gradient picture part-smoothed, as one within
    // the blur does; the callers then drop it.
    return MP_frameRunRows(restoreContrastRows, tp, height, MP_frameBands()) ? 0 : MP_ERR_CANCELLED;
}

namespace {

// The fine smoothing's run: channels 0 and 2 of the gradient picture as
// two float planes, the box radius split into its whole part and the
// weight of the taps just beyond it.
struct FineSmooth {
    unsigned short *grad = nullptr;
    float *plane = nullptr; // channel 0, then channel 2, width x height each
    double *pads = nullptr; // the running sums of a line, padLength a band
    std::size_t padLength = 0;
    int width = 0, height = 0;
    int whole = 0;          // n
    double edge = 0.0;      // t, 0 <= t < 1
};
FineSmooth g_fine;

// Five box passes over `n` values at `line` (stride `step`): each value
// becomes the mean of the 2 whole + 1 values about it and `edge` times the
// two beyond them, the ends repeated (as the integer blur repeats them).
// `pad` holds n + 2 whole + 3 sums.
void fineBoxLine(float *line, std::size_t step, int n, double *pad)
{
    const int r = g_fine.whole + 1;
    const double t = g_fine.edge, norm = 1.0 / (2.0 * g_fine.whole + 1.0 + 2.0 * t);
    for (int pass = 0; pass < 5; ++pass) {
        // pad[k] = sum of the first k values of the line extended by r on
        // either side.
        double sum = 0.0;
        pad[0] = 0.0;
        for (int k = 0; k < n + 2 * r; ++k) {
            const int i = MP_iclamp(k - r, 0, n - 1);
            sum += double(line[std::size_t(i) * step]);
            pad[std::size_t(k) + 1u] = sum;
        }
        for (int i = 0; i < n; ++i) {
            // Extended index of value i is i + r; the whole window spans
            // i + 1 .. i + 2r - 1, the edge taps are i and i + 2r.
            const std::size_t k = std::size_t(i);
            const double inner = pad[k + 2u * std::size_t(r)] - pad[k + 1u];
            const double outer = (pad[k + 1u] - pad[k]) + (pad[k + 2u * std::size_t(r) + 1u] - pad[k + 2u * std::size_t(r)]);
            line[std::size_t(i) * step] = float((inner + t * outer) * norm);
        }
    }
}

void fineRows(TaskFuncParams tp)
{
    const FineSmooth &f = g_fine;
    const std::size_t W = std::size_t(f.width), npix = W * std::size_t(f.height);
    double *pad = f.pads + std::size_t(tp.band_index) * f.padLength;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        const unsigned short *g = f.grad + 3 * std::size_t(y) * W;
        for (int c = 0; c < 2; ++c) {
            float *line = f.plane + std::size_t(c) * npix + std::size_t(y) * W;
            for (std::size_t x = 0; x < W; ++x)
                line[x] = float(g[3 * x + 2 * std::size_t(c)]);
            fineBoxLine(line, 1, f.width, pad);
        }
    }
}

// Columns [y_start, y_end): blurred down, then back into the picture.
void fineColumns(TaskFuncParams tp)
{
    const FineSmooth &f = g_fine;
    const std::size_t W = std::size_t(f.width), H = std::size_t(f.height), npix = W * H;
    double *pad = f.pads + std::size_t(tp.band_index) * f.padLength;
    for (int x = tp.y_start; x < tp.y_end; ++x) {
        if (MP_frameCancelled())
            return;
        for (int c = 0; c < 2; ++c) {
            float *column = f.plane + std::size_t(c) * npix + std::size_t(x);
            fineBoxLine(column, W, f.height, pad);
            for (std::size_t y = 0; y < H; ++y) {
                const float v = std::nearbyint(column[y * W]);
                f.grad[3 * (y * W + std::size_t(x)) + 2 * std::size_t(c)] =
                    (unsigned short)(v <= 0.0f ? 0 : (v >= 65535.0f ? 65535 : int(v)));
            }
        }
    }
}

} // namespace

int MP_kirlianSmoothGradientFine(unsigned short *grad, int width, int height, float radius)
{
    if (!(radius > 0.0f) || width < 1 || height < 1)
        return 0;
    // Two float planes and a line of running sums a band, in the core's
    // scratch memory (the luminance plane there is no longer read).
    const int bands = MP_frameBands();
    const int whole = int(MP_min(radius, 1000.0f));
    const std::size_t npix = std::size_t(width) * std::size_t(height);
    const std::size_t padLength = std::size_t(MP_imax(width, height)) + 2u * std::size_t(whole) + 3u;
    auto *plane = static_cast<float *>(MP_kirlianScratch(npix * 8u + std::size_t(bands) * padLength * 8u));
    if (!plane)
        return -1;
    g_fine.grad = grad, g_fine.plane = plane, g_fine.width = width, g_fine.height = height;
    g_fine.pads = reinterpret_cast<double *>(plane + 2u * npix), g_fine.padLength = padLength;
    g_fine.whole = whole;
    g_fine.edge = double(radius) - double(whole);
    TaskFuncParams tp = {};
    if (!MP_frameRunRows(fineRows, tp, height, bands) || !MP_frameRunRows(fineColumns, tp, width, bands))
        return MP_ERR_CANCELLED;
    return 0;
}

float MP_kirlianFineRadius(int S, float psf)
{
    if (S <= 0)
        return 0.0f;
    // A box of 2n + 1 taps and taps of weight t beyond it has the variance
    // (n (n + 1) (2n + 1) / 3 + 2t (n + 1)^2) / (2n + 1 + 2t), from
    // n (n + 1) / 3 at t = 0 up to (n + 1) (n + 2) / 3 at t = 1; the pass
    // of radius S in full-size pixels has S (S + 1) / 3, psf^2 times that
    // in the render's.
    const double v = double(psf) * double(psf) * double(S) * double(S + 1) / 3.0;
    int n = 0;
    while (double(n + 1) * double(n + 2) / 3.0 <= v)
        ++n;
    const double a = double(n) * double(n + 1) * double(2 * n + 1) / 3.0;
    const double t = (v * double(2 * n + 1) - a) / (2.0 * double(n + 1) * double(n + 1) - 2.0 * v);
    return float(double(n) + std::min(std::max(t, 0.0), 0.999999));
}

namespace {

// The mean offset, in pixels, that the gradient window of radius R (row
// half-widths from `params`) weighs: a ramp of slope k gives the
// horizontal gradient 10 k ex and the vertical 10 k ey.
struct WindowReach {
    double ex = 1.0, ey = 1.0;
};

WindowReach windowReach(const MP_Params *params, int R)
{
    // The weights of MP_kirlianWeights: R / (|i| + 1) out to R + 1.
    auto weight = [R](int i) {
        const int a = i < 0 ? -i : i;
        return a > R + 1 ? 0.0 : double(R) / double(a + 1);
    };
    double sx = 0.0, wx = 0.0, sy = 0.0, wy = 0.0;
    for (int dy = -R; dy <= R; ++dy) {
        const int J = MP_frameRowHalfWidth(params, dy, R + 1);
        for (int dx = -J; dx <= J; ++dx)
            sx += std::fabs(double(dx)) * weight(dx), wx += weight(dx);
        const double columns = double(2 * J + 1);
        sy += columns * std::fabs(double(dy)) * weight(dy), wy += columns * weight(dy);
    }
    WindowReach r;
    if (sx > 0.0 && wx > 0.0)
        r.ex = sx / wx;
    if (sy > 0.0 && wy > 0.0)
        r.ey = sy / wy;
    return r;
}

struct GradientGains {
    unsigned short *grad = nullptr;
    std::size_t width = 0;
    float gx = 1.0f, gy = 1.0f;
    int fullSmoothing = 0;
};
GradientGains g_gains;

// Channels 0 and 2 of rows [y_start, y_end) about their zero 32767.5,
// then lowered as the full size's passes lower a flat region.
void gainRows(TaskFuncParams tp)
{
    const GradientGains &k = g_gains;
    const int S = k.fullSmoothing;
    auto scaled = [S](unsigned short v, float g) {
        const float t = 32767.5f + (float(v) - 32767.5f) * g;
        return MP_kirlianFlatAfterPasses((unsigned short)(t <= 0.0f ? 0 : (t >= 65535.0f ? 65535 : int(t + 0.5f))), S);
    };
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        unsigned short *row = k.grad + 3 * std::size_t(y) * k.width;
        for (std::size_t x = 0; x < k.width; ++x)
            row[3 * x] = scaled(row[3 * x], k.gx), row[3 * x + 2] = scaled(row[3 * x + 2], k.gy);
    }
}

} // namespace

unsigned short MP_kirlianFlatAfterPasses(unsigned short value, int S)
{
    if (S <= 0)
        return value;
    // Each pass sums the 2S + 1 values of a row (then of a column) and
    // takes (sum >> 8) x w >> 8, w = 65536 / (2S + 1): both shifts
    // truncate.
    const std::uint32_t n = std::uint32_t(2 * S + 1), w = 65536u / n;
    std::uint32_t v = value;
    for (int k = 0; k < 10; ++k)
        v = (((n * v) >> 8) * w) >> 8;
    return (unsigned short)v;
}

int MP_kirlianGradientAtScale(TaskFuncParams tp, unsigned short *grad, int width, int height, const MP_Params *params,
                              const KirlianScale &sc, const KirlianGlowScale &gs)
{
    if (sc.psf >= 1.0f || width < 1 || height < 1)
        return 0;
    // The full size's window: the kernel table the execution layer builds
    // for psf 1.
    auto *full = static_cast<MP_Params *>(MP_kirlianAlloc(sizeof(MP_Params)));
    if (!full)
        return -1;
    *full = *params;
    const KirlianScale fs = MP_kirlianScale(MP_RenderScale(), params->unit_kernel_multiplier);
    MP_setKernelSuperquadricTable(fs.R, full);
    const WindowReach rf = windowReach(full, fs.R), rs = windowReach(params, sc.R);
    MP_frameFree(full);
    // A render's pixel is 1 / psf full-size pixels: the full size's reach
    // is psf times as many of the render's. That is the factor of a smooth
    // ramp; a step edge keeps its gradient at every scale (the share of
    // the window across it stays), and photographs hold both: the factor
    // is their geometric mean.
    g_gains.grad = grad, g_gains.width = std::size_t(width), g_gains.fullSmoothing = gs.fullSmoothing;
    g_gains.gx = float(std::sqrt(double(sc.psf) * rf.ex / rs.ex));
    g_gains.gy = float(std::sqrt(double(sc.psf) * rf.ey / rs.ey));
    return MP_frameRunRows(gainRows, tp, height, MP_frameBands()) ? 0 : MP_ERR_CANCELLED;
}

int MP_kirlianSmoothGradientAt(unsigned short *grad, int width, int height, const KirlianGlowScale &gs)
{
    return gs.fineSmoothing > 0.0f ? MP_kirlianSmoothGradientFine(grad, width, height, gs.fineSmoothing)
                                   : MP_kirlianSmoothGradient(grad, width, height, gs.smoothing);
}

int MP_kirlianRunRounds(MP_TaskFunction task, TaskFuncParams tp, int M, int divisor)
{
    // As many tasks a round as the main pass queues a chunk: streaks are
    // dense near edges and sparse in flat areas, so the column stretches
    // differ in work; more stretches than threads let a free thread take the
    // next one instead of waiting for the slowest. Every streak depends on
    // its start pixel alone, reads only pictures no round writes, and the
    // deposits are integer sums, so neither the split nor the order in
    // which the tasks end changes a bit. The rounds are therefore queued
    // all at once, without a wait between them (a thread the system holds
    // back would stop every round's end on a busy machine); the progress
    // message of a round follows when its tasks and those before it have
    // ended. A task that meets a cancel request returns at once.
    const int T = MP_frameMainTasks();
    int m = int(float(M) / float(MP_imax(1, divisor)));
    if (m < 1)
        m = 1;
    if (MP_frameCancelled())
        return MP_ERR_CANCELLED;
    struct Message {
        int queued; // tasks queued up to the round's end
        float value;
    };
    std::vector<Message> messages;
    messages.reserve(std::size_t(m));
    int start = 0, queued = 0;
    for (int i = 1; i <= m; ++i) {
        int e = int((float(i) / float(m)) * float(M));
        if (e > M)
            e = M;
        if (e > start) {
            for (int k = 0; k < T; ++k) {
                TaskFuncParams t = tp;
                t.y_start = start;
                t.y_end = e;
                t.band_index = k;
                t.band_count = T;
                C_AddTask(task, t);
            }
            queued += T;
            start = e;
        }
        messages.push_back({queued, mp_progress::_progressstart + float(e) / float(M) * mp_progress::_progressdelta});
    }
    for (const Message &msg : messages) {
        CKernelThreads::WaitTasksDownTo(queued - msg.queued);
        C_AddMessage(mp_progress::_category, msg.value);
    }
    C_WaitTasks();
    return MP_frameCancelled() ? MP_ERR_CANCELLED : 0;
}

float MP_kirlianGlowMax(TaskFuncParams tp, const std::int64_t *cells, std::size_t n, double *mean)
{
    g_maxCells = cells;
    g_maxCount = n;
    const int bands = MP_imin(256, MP_imax(1, MP_frameBands()));
    for (int k = 0; k < bands; ++k)
        g_bandMax[k] = 0.0f, g_bandSum[k] = 0.0;
    MP_RunEveryBand(maxRows, tp, 0, 65536, bands);
    float m = 0.0f;
    double sum = 0.0;
    for (int k = 0; k < bands; ++k)
        m = MP_max(m, g_bandMax[k]), sum += g_bandSum[k];
    if (mean)
        *mean = n > 0 ? sum / kKirlianFix / double(n) : 0.0;
    return m;
}

namespace {

// The merged glow of the band's cells into the band's slot: for each
// channel min(1, base x "Original" + glow x factor) - base x "Original",
// in the merge's own single-precision steps.
double g_bandMerged[256];
const unsigned short *g_mergedBase = nullptr;
float g_mergedOriginal = 0.0f, g_mergedFactor = 0.0f;

void mergedRows(TaskFuncParams tp)
{
    const std::size_t n = g_maxCount;
    double sum = 0.0;
    for (int k = tp.y_start; k < tp.y_end; ++k) {
        if ((k - tp.y_start) % 64 == 0 && MP_frameCancelled())
            break;
        const std::size_t a = n * std::size_t(k) / 65536u, e = n * std::size_t(k + 1) / 65536u;
        float piece = 0.0f;
        for (std::size_t i = a; i < e; ++i) {
            const float b = MP_frameS2F(g_mergedBase[i]) * g_mergedOriginal;
            piece += MP_min(1.0f, b + MP_kirlianGlow(g_maxCells[i]) * g_mergedFactor) - b;
        }
        sum += double(piece);
    }
    g_bandMerged[tp.band_index & 255] = sum;
}

double mergedMean(TaskFuncParams tp, float factor)
{
    g_mergedFactor = factor;
    const int bands = MP_imin(256, MP_imax(1, MP_frameBands()));
    for (int k = 0; k < bands; ++k)
        g_bandMerged[k] = 0.0;
    MP_RunEveryBand(mergedRows, tp, 0, 65536, bands);
    double sum = 0.0;
    for (int k = 0; k < bands; ++k)
        sum += g_bandMerged[k];
    return g_maxCount > 0 ? sum / double(g_maxCount) : 0.0;
}

} // namespace

double MP_kirlianMergedGlowMean(TaskFuncParams tp, const unsigned short *base, const std::int64_t *cells,
                                std::size_t n, float original, float factor)
{
    g_maxCells = cells, g_maxCount = n;
    g_mergedBase = base, g_mergedOriginal = original;
    return mergedMean(tp, factor);
}

float MP_kirlianFactorForMergedMean(TaskFuncParams tp, const unsigned short *base, const std::int64_t *cells,
                                    std::size_t n, float original, double target, float guess)
{
    if (!(target > 0.0) || !(guess > 0.0f))
        return 0.0f;
    g_maxCells = cells, g_maxCount = n;
    g_mergedBase = base, g_mergedOriginal = original;
    // The merged mean grows with the factor and bends where channels
    // reach white: the guess (the factor of the unclipped mean) holds
    // where nothing clips; else the root lies above it and is bracketed
    // and found by false position (the Illinois rule).
    const auto rel = [target](double v) { return (v - target) / target; };
    double lo = guess, flo = rel(mergedMean(tp, guess));
    if (std::fabs(flo) <= 1e-6 || MP_frameCancelled())
        return guess;
    double hi = lo, fhi = flo;
    if (flo < 0.0) {
        for (int k = 0; k < 40 && fhi < 0.0 && !MP_frameCancelled(); ++k)
            hi *= 2.0, fhi = rel(mergedMean(tp, float(hi)));
        if (fhi < 0.0)
            return float(hi); // white everywhere the glow reaches: as near as it goes
    } else {
        for (int k = 0; k < 40 && flo > 0.0 && !MP_frameCancelled(); ++k)
            lo *= 0.5, flo = rel(mergedMean(tp, float(lo)));
    }
    int side = 0;
    for (int k = 0; k < 60 && hi - lo > 1e-7 * hi && !MP_frameCancelled(); ++k) {
        const double x = (lo * fhi - hi * flo) / (fhi - flo);
        const double fx = rel(mergedMean(tp, float(x)));
        if (std::fabs(fx) <= 1e-7)
            return float(x);
        if (fx < 0.0) {
            lo = x, flo = fx;
            if (side == -1)
                fhi *= 0.5;
            side = -1;
        } else {
            hi = x, fhi = fx;
            if (side == 1)
                flo *= 0.5;
            side = 1;
        }
    }
    return float(0.5 * (lo + hi));
}

namespace {

// The spread's run: `outer` lines of `inner` pixels of three cells, the
// weight of each neighbour and of the pixel itself.
struct GlowSpread {
    std::int64_t *cells = nullptr;
    std::size_t inner = 0, outer = 0;
    double side = 0.0, middle = 1.0;
};
GlowSpread g_spread;

inline std::int64_t spreadCell(std::int64_t a, std::int64_t b, std::int64_t c)
{
    return std::llround(g_spread.side * (double(a) + double(c)) + g_spread.middle * double(b));
}

// Lines [y_start, y_end), each along itself, the ends repeated.
void spreadLines(TaskFuncParams tp)
{
    const std::size_t n = g_spread.inner;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        std::int64_t *line = g_spread.cells + 3 * std::size_t(y) * n;
        for (int c = 0; c < 3; ++c) {
            std::int64_t before = line[c];
            for (std::size_t i = 0; i < n; ++i) {
                const std::int64_t here = line[3 * i + std::size_t(c)];
                const std::int64_t after = line[3 * (i + 1 < n ? i + 1 : i) + std::size_t(c)];
                line[3 * i + std::size_t(c)] = spreadCell(before, here, after);
                before = here;
            }
        }
    }
}

// Pixels [y_start, y_end) of every line, across the lines, the first and
// last line repeated.
void spreadAcross(TaskFuncParams tp)
{
    const std::size_t n = g_spread.inner, m = g_spread.outer;
    // The cells in stretches of 384 (128 pixels): the cell before each,
    // already overwritten in the line above, is kept here.
    constexpr std::size_t kStretch = 384;
    std::int64_t before[kStretch];
    for (std::size_t a = 3 * std::size_t(tp.y_start), e0 = 3 * std::size_t(tp.y_end); a < e0; a += kStretch) {
        const std::size_t e = std::min(a + kStretch, e0);
        std::copy(g_spread.cells + a, g_spread.cells + e, before);
        for (std::size_t y = 0; y < m; ++y) {
            if (MP_frameCancelled())
                return;
            std::int64_t *line = g_spread.cells + 3 * y * n;
            const std::int64_t *next = g_spread.cells + 3 * (y + 1 < m ? y + 1 : y) * n;
            for (std::size_t k = a; k < e; ++k) {
                const std::int64_t here = line[k];
                line[k] = spreadCell(before[k - a], here, next[k]);
                before[k - a] = here;
            }
        }
    }
}

} // namespace

int MP_kirlianSpreadGlow(std::int64_t *cells, int inner, int outer, float psf)
{
    if (!(psf < 1.0f) || inner < 1 || outer < 1)
        return 0;
    const double w = 1.0 - double(MP_max(psf, 0.0f));
    g_spread.cells = cells, g_spread.inner = std::size_t(inner), g_spread.outer = std::size_t(outer);
    g_spread.side = w / 8.0, g_spread.middle = 1.0 - w / 4.0;
    TaskFuncParams tp = {};
    if (!MP_frameRunRows(spreadLines, tp, outer, MP_frameBands()) ||
        !MP_frameRunRows(spreadAcross, tp, inner, MP_frameBands()))
        return MP_ERR_CANCELLED;
    return 0;
}

namespace {

// The merge task of the running merge, which mergeRowByRow calls on spans
// of g_mergeRows rows (one row but for fire's merges).
std::atomic<MP_TaskFunction> g_mergeTask{nullptr};
std::atomic<int> g_mergeRows{1}; // rows a call of the task

void mergeRowByRow(TaskFuncParams tp)
{
    const MP_TaskFunction task = g_mergeTask.load(std::memory_order_relaxed);
    const int rows = g_mergeRows.load(std::memory_order_relaxed);
    for (int y = tp.y_start; y < tp.y_end; y += rows) {
        if (MP_frameCancelled())
            return;
        TaskFuncParams row = tp;
        row.y_start = y;
        row.y_end = MP_imin(tp.y_end, y + rows);
        task(row);
    }
}

} // namespace

int MP_kirlianRunMerge(MP_TaskFunction task, TaskFuncParams tp, int height, unsigned short *work,
                       unsigned short *destination)
{
    return MP_kirlianRunMergeRows(task, tp, height, work, destination, 1);
}

int MP_kirlianRunMergeRows(MP_TaskFunction task, TaskFuncParams tp, int height, unsigned short *work,
                           unsigned short *destination, int rows)
{
    // The merge took a third of a second and more on a large picture, all
    // of it without a look at the cancel request while it wrote the
    // destination. It now writes the work picture, looking before each row
    // or span of rows (every merge row depends on its own pixels alone, so
    // a row at a time gives the same bits), and the destination gets the whole result in
    // one copy or, on a cancel, nothing.
    if (MP_frameCancelled())
        return MP_ERR_CANCELLED;
    MP_frameBlock.output = work;
    g_mergeTask.store(task);
    g_mergeRows.store(MP_imax(1, rows));
    if (!MP_frameRunRows(mergeRowByRow, tp, height, MP_frameBands()))
        return MP_ERR_CANCELLED;
    if (destination)
        MP_CopyInBands(destination, work, MP_framePixels(MP_frameBlock.width, height) * 6u);
    return 0;
}

int MP_kirlianMaxLen(float glowStart, float glowDecay, int cap)
{
    if (!(glowStart >= 0.0001f))
        return 0;
    int n = 0;
    float a = glowStart;
    while (a >= 0.0001f && n < cap) {
        a *= glowDecay;
        ++n;
    }
    return n;
}

int MP_kirlianReduceContrast(int width, int height, unsigned short *source, unsigned short *dst,
                             const MP_Params *params)
{
    MP_Params local = *params;
    local.p[0][0] = 0.2f;
    local.p[1][0] = 0.0f;
    fixedSplineOnes(local, 2);
    local.p[3][0] = 0.0f, local.p[3][1] = 100.0f;
    std::memset(local.p[4], 0, sizeof local.p[4]);
    return MP_calcPixelLocalContrast(width, height, source, dst, 6, 6, &local);
}

namespace {

// The generator's state after n steps from `state`: the recurrence
// s -> a s + c (mod 2^32) applied n times is s -> A s + C, whose A and C
// come from the binary digits of n by squaring the step.
std::uint32_t randJump(std::uint32_t state, std::uint64_t n)
{
    std::uint32_t A = 1u, C = 0u;                // the steps taken so far
    std::uint32_t a = 214013u, c = 2531011u;     // 2^k steps
    for (; n != 0; n >>= 1) {
        if (n & 1u)
            A *= a, C = C * a + c;
        c = c * a + c, a *= a;
    }
    return A * state + C;
}

struct RandomFieldJob {
    std::int16_t *field;
    int width;
    std::uint32_t seed;
};

// Rows [y_start, y_end) of the random field: each band starts from the
// generator's state after the draws of the rows above it, so the field is
// the one the draws in pixel order give.
void randomFieldRows(TaskFuncParams tp)
{
    const RandomFieldJob &job = *static_cast<const RandomFieldJob *>(tp.band_data2);
    const std::size_t a = std::size_t(tp.y_start) * std::size_t(job.width);
    const std::size_t e = std::size_t(tp.y_end) * std::size_t(job.width);
    std::uint32_t s = randJump(job.seed, 2u * std::uint64_t(a));
    for (std::size_t i = a; i < e; ++i) {
        s = MP_randStep(s);
        job.field[2 * i] = std::int16_t(2 * MP_randOutput(s) - 32767);
        s = MP_randStep(s);
        job.field[2 * i + 1] = std::int16_t(2 * MP_randOutput(s) - 32767);
    }
}

} // namespace

int MP_kirlianClearGlow(std::int64_t *cells, int rows, std::size_t perRow)
{
    return MP_frameTouchRows(cells, perRow * sizeof(std::int64_t), rows) ? 0 : MP_ERR_CANCELLED;
}

int MP_kirlianRandomField(TaskFuncParams tp, std::int16_t *field, int width, int height)
{
    const std::size_t npix = MP_framePixels(width, height);
    MP_UI_SetRandomSeed(305419896);
    if (MP_kirlianReferenceWalk()) {
        for (std::size_t i = 0; i < npix; ++i) {
            field[2 * i] = std::int16_t(2 * MP_rand() - 32767);
            field[2 * i + 1] = std::int16_t(2 * MP_rand() - 32767);
        }
        return 0;
    }
    RandomFieldJob job{field, width, std::uint32_t(305419896)};
    tp.band_data2 = &job;
    if (!MP_frameRunRows(randomFieldRows, tp, height, MP_frameBands()))
        return MP_ERR_CANCELLED;
    // The generator ends where the draws one by one leave it.
    MP_UI_SetRandomSeed(int(randJump(job.seed, 2u * std::uint64_t(npix))));
    return 0;
}

// ---- "Kirlian Leuchten" ---------------------------------------------------------------

namespace {

// What every streak of a run shares: the length scale, whether streaks
// bend, and the fixed-point factors of their bend.
struct StreakRule {
    float q4;
    bool straight, useNoise, useCoh;
    std::int64_t nF, cF;
};
StreakRule streakRule(const KirlianValues &v, int W, int H)
{
    StreakRule r;
    r.q4 = 0.5f * std::sqrt(std::sqrt(float(W) * float(H)));
    r.straight = std::fabs(v.cohesion) < 0.001f && v.streakNoise < 0.001f;
    r.useNoise = v.streakNoise >= 0.001f, r.useCoh = std::fabs(v.cohesion) >= 0.001f;
    r.nF = std::int64_t(v.streakNoise * MP_FRAME_C * 16383.0f * 32767.0f);
    r.cF = std::int64_t(v.cohesion * MP_FRAME_C * 16383.0f * 32767.0f);
    return r;
}

// The streak from pixel (x, y): its number of deposits, its colour, which
// fades from the base picture's towards the hue colour, and its first
// step; false when the pixel's contrast starts none.
struct StreakStart {
    int n;
    MP_float3 col, step;
    float dx, dy;
};
inline bool streakStart(const KirlianValues &v, const StreakRule &r, int W, int x, int y, StreakStart &s)
{
    const std::size_t i0 = std::size_t(y) * std::size_t(W) + std::size_t(x);
    const unsigned short *g = v.gradPicture + 3 * i0;
    const float c = MP_frameS2F(g[1]) - 0.5f;
    const float len0 = (2.0f * std::fabs(c) - 0.005f) * r.q4 * 5000.0f;
    if (!(len0 >= 1.0f))
        return false;
    const float len = MP_min(float(v.maxLen), len0);
    s.n = int(len);
    if (s.n <= 0)
        return false;
    s.dx = (MP_frameS2F(g[0]) - 0.5f) * v.streakDirection;
    s.dy = (MP_frameS2F(g[2]) - 0.5f) * v.streakDirection;
    s.col = MP_frameLoad(v.basePicture + 3 * i0);
    s.step = {(v.hueColour[0] - s.col.x) / len, (v.hueColour[1] - s.col.y) / len, (v.hueColour[2] - s.col.z) / len};
    return true;
}

// A curved streak's turn after its deposit on pixel j: the random field
// and the gradients there bend its step.
template <bool FIXED>
inline void streakBend(const KirlianValues &v, const StreakRule &r, std::size_t j, std::int64_t &idx, std::int64_t &idy,
                       float &dx, float &dy)
{
    const unsigned short *gg = v.gradPicture + 3 * j;
    const std::int16_t *q = v.randomField + 2 * j;
    if (FIXED) {
        if (r.useNoise)
            idx += (std::int64_t(q[0]) * r.nF) >> 14, idy += (std::int64_t(q[1]) * r.nF) >> 14;
        if (r.useCoh) {
            idx += (std::int64_t(int(gg[0]) - 32767) * r.cF) >> 14;
            idy += (std::int64_t(int(gg[2]) - 32767) * r.cF) >> 14;
        }
    } else {
        dx += float(q[0]) * v.streakNoise / 65535.0f + float(int(gg[0]) - 32767) * v.cohesion / 65535.0f;
        dy += float(q[1]) * v.streakNoise / 65535.0f + float(int(gg[2]) - 32767) * v.cohesion / 65535.0f;
    }
}

// The plain rule: straight or curved streaks from the start pixels of the
// task's share, each on its own, every deposit added to the glow buffer on
// its own. The region walk below makes the same streaks.
template <bool FIXED> void streakRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const int W = b.width, H = b.height;
    const std::size_t SW = std::size_t(W);
    if (v.maxLen <= 0)
        return;
    const StreakRule rule = streakRule(v, W, H);
    int x0, x1;
    MP_kirlianColumns(tp, W, &x0, &x1);
    MP_KirlianDeposits deposits;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // The streaks of a row reach thousands of pixels each: a cancel is
        // looked at before each row. The deposits made stay in the glow
        // buffer, which a cancelled run drops.
        if (MP_frameCancelled())
            return;
        for (int x = x0; x < x1; ++x) {
            StreakStart st;
            if (!streakStart(v, rule, W, x, y, st))
                continue;
            const int n = st.n;
            float dx = st.dx, dy = st.dy;
            MP_float3 col = st.col;
            const MP_float3 step = st.step;
            float a = v.glowStart;
            // The streak starts at the centre of its pixel.
            float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            std::int64_t ix = std::int64_t(fx * float(kKirlianPosScale)), iy = std::int64_t(fy * float(kKirlianPosScale));
            std::int64_t idx = std::int64_t(dx * float(kKirlianPosScale)), idy = std::int64_t(dy * float(kKirlianPosScale));
            int px = FIXED ? int(ix >> 15) : int(fx), py = FIXED ? int(iy >> 15) : int(fy);
            float sr = 0.0f, sg = 0.0f, sb = 0.0f; // deposits on the current pixel
            auto flush = [&] {
                std::int64_t *cell = v.glowBuffer + 3 * (std::size_t(py) * SW + std::size_t(px));
                deposits.add(cell, sr);
                deposits.add(cell + 1, sg);
                deposits.add(cell + 2, sb);
                sr = sg = sb = 0.0f;
            };
            for (int k = 0;;) {
                sr += col.x * a, sg += col.y * a, sb += col.z * a;
                a *= v.glowDecay;
                col.x += step.x, col.y += step.y, col.z += step.z;
                if (++k >= n)
                    break;
                if (!rule.straight)
                    streakBend<FIXED>(v, rule, std::size_t(py) * SW + std::size_t(px), idx, idy, dx, dy);
                int nx, ny;
                if (FIXED) {
                    ix += idx;
                    nx = int(ix >> 15);
                } else {
                    fx += dx;
                    nx = int(fx);
                }
                if (nx < 0 || nx >= W)
                    break;
                if (FIXED) {
                    iy += idy;
                    ny = int(iy >> 15);
                } else {
                    fy += dy;
                    ny = int(fy);
                }
                if (ny < 0 || ny >= H)
                    break;
                if (nx != px || ny != py) {
                    flush();
                    px = nx, py = ny;
                }
            }
            flush();
        }
    }
}

// The streaks worked region by region (MP_kirlianregions.h): the glow
// buffer's rows are the picture's rows. Each streak makes the steps and
// deposits of the plain rule; colour, its sum on the current pixel and
// the intensity go four lanes wide (the fourth 0), each lane the
// operations of the plain rule's channel.
template <bool FIXED> struct KirlianRegionStreaks {
    using Pos = std::conditional_t<FIXED, std::int64_t, float>;
    struct Walker {
        Pos x, y, dx, dy;      // where the streak is and its step (fixed point: 1/32767 pixel)
        float a;               // intensity of its next deposit
        float col[3], step[3]; // colour of its next deposit, its change a deposit
        int left;              // deposits still to make
        int round;
    };
    static constexpr bool kSweepDown = false; // streaks go every way
    static constexpr int kBatch = 256;        // streaks a batch, for the lanes of kirlianWalkLanes16
    // A streak's position and step along the glow rows and across them.
    template <class K> static auto axes(K &k) { return std::tie(k.x, k.y, k.dx, k.dy); }

    KirlianValues v;
    StreakRule rule;
    int W = 0, H = 0;

    static int pixelOf(Pos p)
    {
        if constexpr (FIXED)
            return int(p >> 15);
        else
            return int(p);
    }
    void pixel(const Walker &k, int *outer, int *inner) const { *outer = pixelOf(k.y), *inner = pixelOf(k.x); }

    template <class Emit> void starts(int yLo, int yHi, int xLo, int xHi, Emit &&emit) const
    {
        for (int y = yLo; y < yHi; ++y)
            for (int x = xLo; x < xHi; ++x) {
                StreakStart st;
                if (!streakStart(v, rule, W, x, y, st))
                    continue;
                Walker k;
                const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
                if constexpr (FIXED) {
                    k.x = std::int64_t(fx * float(kKirlianPosScale)), k.y = std::int64_t(fy * float(kKirlianPosScale));
                    k.dx = std::int64_t(st.dx * float(kKirlianPosScale));
                    k.dy = std::int64_t(st.dy * float(kKirlianPosScale));
                } else {
                    k.x = fx, k.y = fy, k.dx = st.dx, k.dy = st.dy;
                }
                k.a = v.glowStart;
                k.col[0] = st.col.x, k.col[1] = st.col.y, k.col[2] = st.col.z;
                k.step[0] = st.step.x, k.step[1] = st.step.y, k.step[2] = st.step.z;
                k.left = st.n;
                k.round = 0;
                emit(k, y);
            }
    }

    // The streaks side by side in the lanes of vector registers (fixed
    // point, every position, step and turn within 32 bits): 16 lanes on
    // AVX-512, 8 on AVX2, 0 for one streak after another.
    int lanes = 0;

    void walk(Walker *w, int n, const MP_RegionBox &box, unsigned char *left) const;

    template <bool STRAIGHT> int walkOne(Walker &k, const MP_RegionBox &box) const
    {
        const std::size_t SW = std::size_t(W);
        std::int64_t *glow = v.glowBuffer;
        Pos x = k.x, y = k.y, dx = k.dx, dy = k.dy;
        int px = pixelOf(x), py = pixelOf(y);
        std::size_t j = std::size_t(py) * SW + std::size_t(px);
        __m128 a = _mm_set1_ps(k.a);
        __m128 col = _mm_setr_ps(k.col[0], k.col[1], k.col[2], 0.0f);
        const __m128 step = _mm_setr_ps(k.step[0], k.step[1], k.step[2], 0.0f);
        const __m128 decay = _mm_set1_ps(v.glowDecay);
        __m128 s = _mm_setzero_ps();
        int left = k.left;
        for (;;) {
            s = _mm_add_ps(s, _mm_mul_ps(col, a));
            a = _mm_mul_ps(a, decay);
            col = _mm_add_ps(col, step);
            if (--left == 0)
                break;
            if (!STRAIGHT) {
                if constexpr (FIXED) {
                    float unusedX = 0.0f, unusedY = 0.0f;
                    streakBend<true>(v, rule, j, dx, dy, unusedX, unusedY);
                } else {
                    std::int64_t unusedX = 0, unusedY = 0;
                    streakBend<false>(v, rule, j, unusedX, unusedY, dx, dy);
                }
            }
            // Both axes move before either is looked at: a streak that
            // leaves the picture along x ends where it is whatever its move
            // along y. The tile lies in the picture, so one test finds both
            // a streak leaving the picture and one leaving the tile.
            x += dx;
            y += dy;
            const int nx = pixelOf(x), ny = pixelOf(y);
            if (!box.contains(ny, nx)) {
                if (nx < 0 || nx >= W || ny < 0 || ny >= H)
                    break;
                MP_regionDeposit3(glow + 3 * j, s);
                k.x = x, k.y = y, k.dx = dx, k.dy = dy;
                k.a = _mm_cvtss_f32(a);
                alignas(16) float c[4];
                _mm_store_ps(c, col);
                k.col[0] = c[0], k.col[1] = c[1], k.col[2] = c[2];
                k.left = left;
                return 1;
            }
            if (nx != px || ny != py) {
                MP_regionDeposit3(glow + 3 * j, s);
                s = _mm_setzero_ps();
                px = nx, py = ny;
                j = std::size_t(py) * SW + std::size_t(px);
            }
        }
        MP_regionDeposit3(glow + 3 * j, s);
        return 0;
    }
};

// GCC 12 takes the undefined upper halves its AVX-512 headers leave on
// purpose for uninitialised values.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// Sixteen streaks side by side in the lanes of AVX-512 registers, each
// lane making the operations of walkOne on its streak in the same order, in
// 32-bit integers where walkOne has 64-bit ones (the pass takes this walk
// only where every position, step and turn stays within 32 bits), so every
// lane gives the bits of the streak walked alone. The three sums of the
// lanes are quantised in the registers (as MP_regionDeposit3 does), and
// each lane that leaves its pixel adds its three to its cell (red and green
// in one 128-bit addition, blue on its own), one lane after the other: a
// streak moves on every third or fourth step, so most lanes of a step make
// none. A lane without a streak keeps the tile's first cell, so that the
// turns read in the picture.
template <bool STRAIGHT>
__attribute__((target("arch=x86-64-v4"))) void kirlianWalkLanes16(const KirlianRegionStreaks<true> &o,
                                                                  KirlianRegionStreaks<true>::Walker *w, int n,
                                                                  const MP_RegionBox &box, unsigned char *left)
{
    constexpr int L = 16;
    const int W = o.W, H = o.H;
    std::int64_t *glow = o.v.glowBuffer;
    const int *field = reinterpret_cast<const int *>(o.v.randomField); // qx (low half), qy a pixel
    const unsigned short *grad = o.v.gradPicture;
    MP_WalkLanes<L, KirlianRegionStreaks<true>> s(w, n, box, W, H);
    const __m512i oLo = _mm512_set1_epi32(box.outerLo), oHi = _mm512_set1_epi32(box.outerHi);
    const __m512i iLo = _mm512_set1_epi32(box.innerLo), iHi = _mm512_set1_epi32(box.innerHi);
    const __m512i width = _mm512_set1_epi32(W), one = _mm512_set1_epi32(1), zero = _mm512_setzero_si512();
    const __m512i bias = _mm512_set1_epi32(32767), low = _mm512_set1_epi32(0xffff);
    const __m512i nF = _mm512_set1_epi32(int(o.rule.nF)), cF = _mm512_set1_epi32(int(o.rule.cF));
    const bool useNoise = o.rule.useNoise, useCoh = o.rule.useCoh;
    const __m512 decay = _mm512_set1_ps(o.v.glowDecay);
    MP_LaneRegs16 r;
    auto &[X, Y, DX, DY, J, R, A, CR, CG, CB, SR, SG, SB, TR, TG, TB] = r;
    while (s.active > 0) {
        MP_lanesLoad(s, r);
        const __mmask16 live = _mm512_cmpgt_epi32_mask(_mm512_load_si512(s.which), _mm512_set1_epi32(-1));
        __mmask16 events;
        for (;;) {
            SR = _mm512_add_ps(SR, _mm512_mul_ps(CR, A));
            SG = _mm512_add_ps(SG, _mm512_mul_ps(CG, A));
            SB = _mm512_add_ps(SB, _mm512_mul_ps(CB, A));
            A = _mm512_mul_ps(A, decay);
            CR = _mm512_add_ps(CR, TR), CG = _mm512_add_ps(CG, TG), CB = _mm512_add_ps(CB, TB);
            R = _mm512_sub_epi32(R, one);
            const __mmask16 ended = _mm512_mask_cmpeq_epi32_mask(live, R, zero);
            if (!STRAIGHT) {
                // streakBend on the pixel the streak is on (every lane's
                // cell lies in the picture).
                if (useNoise) {
                    const __m512i q = _mm512_i32gather_epi32(J, field, 4);
                    const __m512i qx = _mm512_srai_epi32(_mm512_slli_epi32(q, 16), 16);
                    const __m512i qy = _mm512_srai_epi32(q, 16);
                    DX = _mm512_add_epi32(DX, _mm512_srai_epi32(_mm512_mullo_epi32(qx, nF), 14));
                    DY = _mm512_add_epi32(DY, _mm512_srai_epi32(_mm512_mullo_epi32(qy, nF), 14));
                }
                if (useCoh) {
                    const __m512i J3 = _mm512_add_epi32(J, _mm512_add_epi32(J, J));
                    const __m512i g01 = _mm512_i32gather_epi32(J3, grad, 2);                   // gx, contrast
                    const __m512i g12 = _mm512_i32gather_epi32(_mm512_add_epi32(J3, one), grad, 2); // contrast, gy
                    const __m512i gx = _mm512_sub_epi32(_mm512_and_si512(g01, low), bias);
                    const __m512i gy = _mm512_sub_epi32(_mm512_srli_epi32(g12, 16), bias);
                    DX = _mm512_add_epi32(DX, _mm512_srai_epi32(_mm512_mullo_epi32(gx, cF), 14));
                    DY = _mm512_add_epi32(DY, _mm512_srai_epi32(_mm512_mullo_epi32(gy, cF), 14));
                }
            }
            X = _mm512_add_epi32(X, DX);
            Y = _mm512_add_epi32(Y, DY);
            const __m512i NX = _mm512_srai_epi32(X, 15), NY = _mm512_srai_epi32(Y, 15);
            __mmask16 inside = _mm512_mask_cmpge_epi32_mask(live, NY, oLo);
            inside = _mm512_mask_cmplt_epi32_mask(inside, NY, oHi);
            inside = _mm512_mask_cmpge_epi32_mask(inside, NX, iLo);
            inside = _mm512_mask_cmplt_epi32_mask(inside, NX, iHi);
            const __m512i NJ = _mm512_add_epi32(_mm512_mullo_epi32(NY, width), NX);
            const __mmask16 moved = _mm512_mask_cmpneq_epi32_mask(live, NJ, J);
            // A lane ends, leaves its tile or moves: its sum goes out.
            events = __mmask16(ended | (live & ~inside));
            const __mmask16 out = __mmask16(moved | events);
            if (out) {
                alignas(64) std::int64_t rg[2 * L], qB[L];
                alignas(64) int oj[L];
                MP_regionQuantise16(out, SR, SG, SB, rg, qB);
                // The cells and sums go through memory (loads where taking
                // them out of the registers would take shuffles); the cell a
                // lane moves to is asked for now, for its next deposit.
                alignas(64) int nj[L];
                _mm512_store_si512(oj, J);
                _mm512_store_si512(nj, NJ);
                asm volatile("" : "+m"(oj), "+m"(qB), "+m"(nj));
                for (unsigned m = out; m != 0; m &= m - 1) {
                    const int l = __builtin_ctz(m);
                    _mm_prefetch(reinterpret_cast<const char *>(glow + 3 * std::size_t(unsigned(nj[l]))), _MM_HINT_T0);
                    std::int64_t *cell = glow + 3 * std::size_t(unsigned(oj[l]));
                    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(cell));
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(cell),
                                     _mm_add_epi64(c, _mm_load_si128(reinterpret_cast<const __m128i *>(rg + 2 * l))));
                    MP_kirlianAddOwned(cell + 2, qB[l]);
                }
                SR = _mm512_maskz_mov_ps(__mmask16(~out), SR);
                SG = _mm512_maskz_mov_ps(__mmask16(~out), SG);
                SB = _mm512_maskz_mov_ps(__mmask16(~out), SB);
                J = _mm512_mask_mov_epi32(J, live, NJ);
            }
            if (events)
                break;
        }
        // A lane ended or left its tile: the state of every lane to the
        // arrays, the streak of that lane out, a new one in.
        MP_lanesStore(r, s);
        s.handBack(events, left);
    }
}

#pragma GCC diagnostic pop

// Eight streaks side by side in the lanes of AVX2 registers, with the
// operations of kirlianWalkLanes16 lane by lane in the same order, so the
// same bits. The deposits of the lanes that leave their pixel go out one
// by one, in lane order.
template <bool STRAIGHT>
__attribute__((target("avx2"))) void kirlianWalkLanes8(const KirlianRegionStreaks<true> &o,
                                                       KirlianRegionStreaks<true>::Walker *w, int n,
                                                       const MP_RegionBox &box, unsigned char *left)
{
    constexpr int L = 8;
    const int W = o.W, H = o.H;
    std::int64_t *glow = o.v.glowBuffer;
    const int *field = reinterpret_cast<const int *>(o.v.randomField); // qx (low half), qy a pixel
    const int *grad = reinterpret_cast<const int *>(o.v.gradPicture);  // read at 2-byte steps
    MP_WalkLanes<L, KirlianRegionStreaks<true>> s(w, n, box, W, H);
    const __m256i oLo = _mm256_set1_epi32(box.outerLo - 1), oHi = _mm256_set1_epi32(box.outerHi);
    const __m256i iLo = _mm256_set1_epi32(box.innerLo - 1), iHi = _mm256_set1_epi32(box.innerHi);
    const __m256i width = _mm256_set1_epi32(W), one = _mm256_set1_epi32(1), zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi32(-1), bias = _mm256_set1_epi32(32767), low = _mm256_set1_epi32(0xffff);
    const __m256i nF = _mm256_set1_epi32(int(o.rule.nF)), cF = _mm256_set1_epi32(int(o.rule.cF));
    const bool useNoise = o.rule.useNoise, useCoh = o.rule.useCoh;
    const __m256 decay = _mm256_set1_ps(o.v.glowDecay), fix = _mm256_set1_ps(4294967296.0f);
    MP_LaneRegs8 r;
    auto &[X, Y, DX, DY, J, R, A, CR, CG, CB, SR, SG, SB, TR, TG, TB] = r;
    while (s.active > 0) {
        MP_lanesLoad(s, r);
        const __m256i live = _mm256_cmpgt_epi32(_mm256_load_si256((const __m256i *)s.which), ones);
        int events;
        for (;;) {
            SR = _mm256_add_ps(SR, _mm256_mul_ps(CR, A));
            SG = _mm256_add_ps(SG, _mm256_mul_ps(CG, A));
            SB = _mm256_add_ps(SB, _mm256_mul_ps(CB, A));
            A = _mm256_mul_ps(A, decay);
            CR = _mm256_add_ps(CR, TR), CG = _mm256_add_ps(CG, TG), CB = _mm256_add_ps(CB, TB);
            R = _mm256_sub_epi32(R, one);
            const __m256i ended = _mm256_and_si256(_mm256_cmpeq_epi32(R, zero), live);
            if (!STRAIGHT) {
                if (useNoise) {
                    const __m256i q = _mm256_mask_i32gather_epi32(zero, field, J, live, 4);
                    const __m256i qx = _mm256_srai_epi32(_mm256_slli_epi32(q, 16), 16);
                    const __m256i qy = _mm256_srai_epi32(q, 16);
                    DX = _mm256_add_epi32(DX, _mm256_srai_epi32(_mm256_mullo_epi32(qx, nF), 14));
                    DY = _mm256_add_epi32(DY, _mm256_srai_epi32(_mm256_mullo_epi32(qy, nF), 14));
                }
                if (useCoh) {
                    const __m256i J3 = _mm256_add_epi32(J, _mm256_add_epi32(J, J));
                    const __m256i g01 = _mm256_mask_i32gather_epi32(zero, grad, J3, live, 2);
                    const __m256i g12 = _mm256_mask_i32gather_epi32(zero, grad, _mm256_add_epi32(J3, one), live, 2);
                    const __m256i gx = _mm256_sub_epi32(_mm256_and_si256(g01, low), bias);
                    const __m256i gy = _mm256_sub_epi32(_mm256_srli_epi32(g12, 16), bias);
                    DX = _mm256_add_epi32(DX, _mm256_srai_epi32(_mm256_mullo_epi32(gx, cF), 14));
                    DY = _mm256_add_epi32(DY, _mm256_srai_epi32(_mm256_mullo_epi32(gy, cF), 14));
                }
            }
            X = _mm256_add_epi32(X, DX);
            Y = _mm256_add_epi32(Y, DY);
            const __m256i NX = _mm256_srai_epi32(X, 15), NY = _mm256_srai_epi32(Y, 15);
            const __m256i inside = _mm256_and_si256(
                _mm256_and_si256(_mm256_cmpgt_epi32(NY, oLo), _mm256_cmpgt_epi32(oHi, NY)),
                _mm256_and_si256(_mm256_cmpgt_epi32(NX, iLo), _mm256_cmpgt_epi32(iHi, NX)));
            const __m256i NJ = _mm256_add_epi32(_mm256_mullo_epi32(NY, width), NX);
            const __m256i moved = _mm256_andnot_si256(_mm256_cmpeq_epi32(NJ, J), live);
            // A lane ends, leaves its tile or moves: its sum goes out.
            const __m256i rare = _mm256_and_si256(_mm256_or_si256(ended, _mm256_xor_si256(inside, ones)), live);
            const __m256i out = _mm256_or_si256(moved, rare);
            const int deposits = _mm256_movemask_ps(_mm256_castsi256_ps(out));
            events = _mm256_movemask_ps(_mm256_castsi256_ps(rare));
            if (deposits) {
                alignas(32) float qr[L], qg[L], qb[L];
                alignas(32) int oj[L];
                _mm256_store_ps(qr, _mm256_mul_ps(SR, fix));
                _mm256_store_ps(qg, _mm256_mul_ps(SG, fix));
                _mm256_store_ps(qb, _mm256_mul_ps(SB, fix));
                _mm256_store_si256((__m256i *)oj, J);
                for (int m = deposits; m != 0; m &= m - 1) {
                    const int l = __builtin_ctz(unsigned(m));
                    std::int64_t *cell = glow + 3 * std::size_t(unsigned(oj[l]));
                    MP_kirlianAddOwned(cell, _mm_cvttss_si64(_mm_set_ss(qr[l])));
                    MP_kirlianAddOwned(cell + 1, _mm_cvttss_si64(_mm_set_ss(qg[l])));
                    MP_kirlianAddOwned(cell + 2, _mm_cvttss_si64(_mm_set_ss(qb[l])));
                }
                const __m256 keep = _mm256_castsi256_ps(out);
                SR = _mm256_andnot_ps(keep, SR), SG = _mm256_andnot_ps(keep, SG), SB = _mm256_andnot_ps(keep, SB);
                J = _mm256_blendv_epi8(J, NJ, live);
            }
            if (events)
                break;
        }
        MP_lanesStore(r, s);
        s.handBack(unsigned(events), left);
    }
}

template <bool FIXED>
void KirlianRegionStreaks<FIXED>::walk(Walker *w, int n, const MP_RegionBox &box, unsigned char *left) const
{
    if constexpr (FIXED) {
        if (lanes == 16) {
            if (rule.straight)
                kirlianWalkLanes16<true>(*this, w, n, box, left);
            else
                kirlianWalkLanes16<false>(*this, w, n, box, left);
            return;
        }
        if (lanes == 8) {
            if (rule.straight)
                kirlianWalkLanes8<true>(*this, w, n, box, left);
            else
                kirlianWalkLanes8<false>(*this, w, n, box, left);
            return;
        }
    }
    if (rule.straight)
        for (int i = 0; i < n; ++i)
            left[i] = (unsigned char)walkOne<true>(w[i], box);
    else
        for (int i = 0; i < n; ++i)
            left[i] = (unsigned char)walkOne<false>(w[i], box);
}

// Whether the lanes' 32-bit integers hold every streak of the run: a
// position within the picture stays below 2^30 (sides up to 32766), a
// streak's first step is at most half a gradient times the direction, and
// each turn adds at most 2^15 times a factor over 2^14. With steps below
// 2^29 a position plus a step stays within 32 bits, and with factors below
// 2^16 each product does.
inline bool kirlianLanesHold(const KirlianValues &v, const StreakRule &r)
{
    const double first = 0.5 * std::fabs(double(v.streakDirection)) * kKirlianPosScale + 2.0;
    const double nF = r.useNoise ? std::fabs(double(r.nF)) : 0.0, cF = r.useCoh ? std::fabs(double(r.cF)) : 0.0;
    if (!(nF < 65536.0 && cF < 65536.0))
        return false;
    const double turn = r.straight ? 0.0 : (32768.0 * (nF + cF)) / 16384.0 + 2.0;
    return first + turn * double(MP_imax(0, v.maxLen)) < double(1 << 29);
}

template <bool FIXED> int streakRegionPass(int divisor)
{
    static MP_RegionWalk<KirlianRegionStreaks<FIXED>> walk; // its threads' lists are kept from run to run
    KirlianRegionStreaks<FIXED> ops;
    ops.v = MP_frameValues<KirlianValues>();
    ops.W = MP_frameBlock.width, ops.H = MP_frameBlock.height;
    ops.rule = streakRule(ops.v, ops.W, ops.H);
    if (ops.v.maxLen <= 0)
        return MP_frameCancelled() ? MP_ERR_CANCELLED : 0;
    if (FIXED && MP_simdPath() >= MP_SIMD_AVX2 && kirlianLanesHold(ops.v, ops.rule))
        ops.lanes = MP_simdPath() >= MP_SIMD_AVX512 ? 16 : 8;
    return walk.run(ops, ops.H, ops.W, MP_regionRowsFor(ops.H), MP_tileCellsFor(ops.W), divisor);
}

void streakTask(TaskFuncParams tp)
{
    if (MP_kirlianFixed(MP_frameBlock.width, MP_frameBlock.height))
        streakRows<true>(tp);
    else
        streakRows<false>(tp);
}

// e = min(1, base x "Original" + glow) per channel; the full task blends
// it over the source by layer mode, opacity and selection.
template <bool FULL> void mergeRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const KirlianValues v = MP_frameValues<KirlianValues>();
    const std::size_t W = std::size_t(b.width);
    const float f = v.glowFactor;
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = std::size_t(y) * W + x;
            const MP_float3 base = MP_frameLoad(v.basePicture + 3 * i);
            const std::int64_t *g = v.glowBuffer + 3 * i;
            const MP_float3 e = {MP_min(1.0f, base.x * v.originalFactor + MP_kirlianGlow(g[0]) * f),
                                 MP_min(1.0f, base.y * v.originalFactor + MP_kirlianGlow(g[1]) * f),
                                 MP_min(1.0f, base.z * v.originalFactor + MP_kirlianGlow(g[2]) * f)};
            unsigned short *o = b.output + 3 * i;
            if (FULL) {
                const MP_float3 s = MP_frameLoad(b.source + 3 * i);
                MP_entryStoreFull(o, s, e, MP_frameSelection(tp.params, int(x), y));
            } else {
                MP_frameStore(o, e);
            }
        }
}

} // namespace

void fixedSplineOnes(MP_Params &p, int row)
{
    for (int k = 0; k < 6; ++k)
        p.p[row][2 * k] = 0.2f * float(k), p.p[row][2 * k + 1] = 1.0f;
}

void MP_TaskPre2_calcPixelKirlian(TaskFuncParams tp) { lumRows(tp); }
void MP_Task_calcPixelKirlianData(TaskFuncParams tp) { gradientRows(tp); }
void MP_Task_calcPixelKirlianStreaks(TaskFuncParams tp)
{
    if (!MP_frameCancelled())
        streakTask(tp);
}
void MP_Task_calcPixelKirlianMergeAdditive(TaskFuncParams tp) { mergeRows<true>(tp); }
void MP_Task_calcPixelKirlianMergeAdditiveReduced(TaskFuncParams tp) { mergeRows<false>(tp); }

MP_EFFECT_ENTRY(Kirlian)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float Gl = MP_frameSlider(params, 0), La = MP_frameSlider(params, 1), Le = MP_frameSlider(params, 2);
    const float Og = MP_frameSlider(params, 3), Ba = MP_frameSlider(params, 4), Ko = MP_frameSlider(params, 5);
    const float Un = MP_frameSlider(params, 6);
    const float hr = MP_frameSlider(params, 7, 2), hg = MP_frameSlider(params, 7, 3), hb = MP_frameSlider(params, 7, 4);
    const KirlianScale sc = MP_kirlianScale(params, width, height);
    const std::size_t npix = MP_framePixels(width, height);
    KirlianClock clock;
    KirlianProgress progress;

    auto *A = static_cast<unsigned short *>(MP_kirlianAlloc(npix * 6u));
    if (!A)
        return -1;
    // Edge-preserving smoothing into A, on a record of its own.
    {
        MP_Params *local = static_cast<MP_Params *>(MP_kirlianAlloc(sizeof(MP_Params)));
        if (!local) {
            MP_frameFree(A);
            return -1;
        }
        *local = *params;
        local->p[0][0] = 0.1f;
        MP_setKernelSuperquadricTable(MP_clampKernelRadius(int(50.0f * sc.psf * sliderOr(params->unit_kernel_multiplier, 1.0f))), local);
        local->p[1][0] = Gl;
        fixedSplineOnes(*local, 2);
        local->p[3][0] = 0.0f, local->p[3][1] = 100.0f;
        std::memset(local->p[4], 0, sizeof local->p[4]);
        progress.beforeStep();
        const int rc = MP_calcPixelImageSmooth(width, height, source, A, 6, 6, local);
        progress.afterStep();
        MP_frameFree(local);
        if (rc != 0) {
            MP_frameFree(A);
            return rc == MP_ERR_CANCELLED ? MP_ERR_CANCELLED : -1;
        }
    }
    clock.line("reduce LocalContrast");

    auto *lum = static_cast<float *>(MP_kirlianScratch(npix * 4u));
    auto *B = lum ? static_cast<unsigned short *>(MP_kirlianAlloc(npix * 6u)) : nullptr;
    auto *G = B ? static_cast<std::int64_t *>(MP_kirlianAlloc(npix * 24u)) : nullptr;
    auto freeAll = [&] {
        MP_frameFree(A);
        MP_frameFree(B);
        MP_frameFree(G);
    };
    if (!G) {
        freeAll();
        return -1;
    }
    MP_calcPrepareGeometry(width, height, 9, params);
    MP_frameBegin(width, height, source, 9, -1);
    MP_frameBlock.layerMode = MP_frameLayerMode(params, 8);
    MP_frameBlock.opacity = MP_frameOpacity(params, 8);
    KirlianValues v;
    v.lumPlane = lum;
    v.gradPicture = B;
    v.glowBuffer = G;
    v.basePicture = A;
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    int rc = MP_kirlianLumPass(tp, A);
    MP_kirlianWeights(sc.R);
    if (rc == 0)
        clock.line("create tables"), rc = MP_kirlianGradientPass(tp, A, sc.R);
    const KirlianGlowScale gs = MP_kirlianGlowScale(sc, Gl, Le, La);
    if (rc == 0)
        clock.line("create gradient data"), rc = MP_kirlianSmoothGradientAt(B, width, height, gs);
    if (rc == 0)
        rc = MP_kirlianGradientAtScale(tp, B, width, height, params, sc, gs);
    if (rc != 0) {
        freeAll();
        return rc;
    }
    clock.line("smooth gradient data");

    // Random field, in the luminance plane's memory.
    auto *field = static_cast<std::int16_t *>(MP_kirlianScratch(npix * 4u));
    if (!field) {
        freeAll();
        return -1;
    }
    rc = MP_kirlianRandomField(tp, field, width, height);
    if (rc != 0) {
        freeAll();
        return rc;
    }
    clock.line("create random vector field");

    rc = MP_kirlianClearGlow(G, height, 3 * std::size_t(width));
    if (rc != 0) {
        freeAll();
        return rc;
    }
    v = MP_frameValues<KirlianValues>();
    v.randomField = field;
    v.glowStart = gs.glowStart;
    v.glowDecay = gs.glowDecay;
    const float g = (1.0f - Ba) * 2.0f - 1.0f;
    const float s = g > 0.0f ? -1.0f : (g < 0.0f ? 1.0f : 0.0f);
    v.cohesion = 0.01f * (s * (2.0f * Ko - 1.0f)) * 5.0f;
    v.streakDirection = 5.0f * g;
    v.streakNoise = 0.02f * Un;
    if (sc.psf < 1.0f) {
        // A smaller render's streak makes psf times as many steps of the
        // same length: it bends 1 / psf times as much a step, and its
        // random turns, which add up like a random walk, 1 / sqrt(psf)
        // times as much, to take the full-size course made smaller.
        v.cohesion /= sc.psf;
        v.streakNoise /= sc.sqrtPsf;
    }
    const float hn = std::sqrt(MP_max(hr * hr + hg * hg + hb * hb, 0.001f));
    v.hueColour[0] = hr / hn, v.hueColour[1] = hg / hn, v.hueColour[2] = hb / hn;
    v.maxLen = MP_kirlianMaxLen(v.glowStart, v.glowDecay, 5000);
    v.originalFactor = Og;
    MP_frameSetValues(v);
    const int C = MP_imax(1, MP_idealThreadCount);
    if (MP_kirlianReferenceWalk())
        rc = MP_kirlianRunRounds(MP_Task_calcPixelKirlianStreaks, tp, height, 2 * C);
    else
        rc = MP_kirlianFixed(width, height) ? streakRegionPass<true>(2 * C) : streakRegionPass<false>(2 * C);
    if (rc != 0) {
        freeAll();
        return rc;
    }
    clock.line("calc streaks");

    double mean = 0.0;
    const float m = MP_kirlianGlowMax(tp, G, npix * 3u, &mean);
    float f = MP_kirlianOwnGlowFactor(12.0f, Le, sc.psf, m);
    const MP_RenderFigures *given =
        sc.psf < 1.0f ? MP_runFullSizeFigures(kKirlianGlowTag, 1, width, height) : nullptr;
    rc = MP_kirlianSpreadGlow(G, width, height, sc.psf);
    if (rc != 0) {
        freeAll();
        return rc;
    }
    if (sc.psf >= 1.0f) {
        // The full size's merged glow: its mean over every channel of every
        // pixel, what the merge adds to the base below white.
        const float merged = float(MP_kirlianMergedGlowMean(tp, A, G, npix * 3u, Og, f));
        MP_runPublishFigures(kKirlianGlowTag, &merged, 1, width, height);
    } else if (given) {
        // The factor that gives the render the full size's merged glow; its
        // unclipped mean gives the first guess.
        const double target = double(given->value[0]);
        const float guess = mean > 0.0 ? float(target / mean) : 0.0f;
        f = MP_kirlianFactorForMergedMean(tp, A, G, npix * 3u, Og, target, guess);
    }
    v.glowFactor = f;
    MP_frameSetValues(v);
    clock.lineWithFactor("normalize glow", f);

    // The gradient picture, no longer read, takes the merge's result.
    const bool full = MP_frameIsFull(MP_frameBlock.layerMode, MP_frameBlock.opacity, params);
    rc = MP_kirlianRunMerge(full ? MP_Task_calcPixelKirlianMergeAdditive : MP_Task_calcPixelKirlianMergeAdditiveReduced,
                            tp, height, B, destination);
    if (rc == 0)
        clock.line("merge");
    freeAll();
    return rc;
}
