// Soft contrast, soft detail, soft contour and luminance contrast. Each
// pixel is compared with a blurred guide image (its luminance, the
// inverted luminance, or a map of the sign of its difference from its
// 7 x 7 neighbourhood) and brightened or darkened by a gain from that
// comparison, weighted over the luminance by the tone spline.
//
// The guide holds 0..32767 (half the 16-bit scale) in a signed 16-bit
// buffer so the core's signed box blurs can smooth it.
#include "core/operators/exposure/MP_exposure_Soft.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/pixels/MP_boxblur.h"
#include "core/execution/toolkit/MP_colormap.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/exposure/MP_exposure_internal.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/MP_simd_rows.h"
#include "core/runtime/MP_rgb48_sse2.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
enum SoftKind { kSoftContrast, kSoftDetail, kSoftContour, kLumContrast };

constexpr float kGuideScale = 3.0518509e-5f; // 1 / 32767 in single precision

// Run values beyond the frame's task block.
struct SoftRun {
    const std::int16_t *guide = nullptr;
    std::int16_t *guideOut = nullptr;
    const unsigned short *colmap = nullptr; // null: fixed luminance weights
    MP_float3 lw = {0.0f, 0.0f, 0.0f};      // float luminance weights
    MP_FrameLumWeights iw = {0, 0, 0};      // 14-bit luminance weights
    float s = 0.0f;                         // signed strength
    float a = 0.0f;                         // |s|
    float q = 0.0f;                         // screen weight (luminance contrast)
    float m = 1.0f;                         // power-curve exponent (luminance contrast)
    bool invert = false;                    // guide inverted
    int contourRadius = 3;                  // the contour window's half side
    float contourWeight = 1.0f;             // the contour sign's weight
};
SoftRun g_soft;

// What distinguishes one entry's run from another's.
struct SoftSetup {
    int kind = kSoftContrast;
    int K = 0;           // blur size
    int passes = 2;      // blur passes
    float s = 0.0f;      // signed strength
    int splineRow = 2;
    int layerRow = 3;
    int geometryRow = 4;
    float colmapArg = 0; // smoothing argument of the colour map
    float q = 0.0f;
    float m = 1.0f;
    int cadence = 8;     // progress interval of the main pass (0: none)
    int contourRadius = 3;      // contour guide: the window's half side
    float contourWeight = 1.0f; // contour guide: the sign's weight
};

int blurSize(int width, int height, float fraction)
{
    const double v = double(MP_imax(width, height)) * double(fraction) * 0.5;
    return 2 * int(v);
}

// Guide luminance Y (0..32767) of one pixel.
inline std::uint32_t guideLum(const unsigned short *px, const unsigned short *m, MP_FrameLumWeights w)
{
    std::uint32_t Y;
    if (m) {
        const std::uint64_t v = ((std::uint64_t(m[0]) * px[0]) >> 1) + ((std::uint64_t(m[1]) * px[1]) >> 1) +
                                ((std::uint64_t(m[2]) * px[2]) >> 1);
        const std::uint64_t y = v >> 15;
        Y = y > 32767u ? 32767u : std::uint32_t(y);
    } else {
        Y = (std::uint32_t(w.r) * px[0] + std::uint32_t(w.g) * px[1] + std::uint32_t(w.b) * px[2]) >> 15;
    }
    return Y > 32767u ? 32767u : Y;
}

// One row of the guide by the fixed weights (guideLum without a colour
// map), in a loop that the compiler gives vector registers.
MP_SIMD_BODY void guideRowByWeightsBody(const unsigned short *__restrict px, std::int16_t *__restrict out,
                                      std::size_t width, MP_FrameLumWeights w, bool invert)
{
    const std::uint32_t wr = std::uint32_t(w.r), wg = std::uint32_t(w.g), wb = std::uint32_t(w.b);
    for (std::size_t x = 0; x < width; ++x) {
        const std::uint32_t v = (wr * px[3 * x] + wg * px[3 * x + 1] + wb * px[3 * x + 2]) >> 15;
        const std::uint32_t Y = v > 32767u ? 32767u : v;
        out[x] = std::int16_t(invert ? 32767u - Y : Y);
    }
}
MP_SIMD_DISPATCH(guideRowByWeights, guideRowByWeightsBody);

#ifdef MP_HAVE_AVX2_ROWS
// The same for AVX2, eight pixels at a time (the rest as above).
MP_AVX2_FN void guideRowByWeightsAvx2(const unsigned short *px, std::int16_t *out, std::size_t width,
                                      MP_FrameLumWeights w, bool invert)
{
    const __m256i wr = _mm256_set1_epi32(w.r), wg = _mm256_set1_epi32(w.g), wb = _mm256_set1_epi32(w.b);
    const __m256i top = _mm256_set1_epi32(32767);
    std::size_t x = 0;
    for (; x + 8 <= width; x += 8) {
        __m128i r, g, b;
        MP_avx2LoadRGB48(px + 3 * x, &r, &g, &b);
        __m256i v = _mm256_mullo_epi32(wr, _mm256_cvtepu16_epi32(r));
        v = _mm256_add_epi32(v, _mm256_mullo_epi32(wg, _mm256_cvtepu16_epi32(g)));
        v = _mm256_add_epi32(v, _mm256_mullo_epi32(wb, _mm256_cvtepu16_epi32(b)));
        __m256i Y = _mm256_min_epu32(_mm256_srli_epi32(v, 15), top);
        if (invert)
            Y = _mm256_sub_epi32(top, Y);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x),
                         _mm_packs_epi32(_mm256_castsi256_si128(Y), _mm256_extracti128_si256(Y, 1)));
    }
    if (x < width)
        guideRowByWeights(px + 3 * x, out + x, width - x, w, invert);
}
#endif

#if defined(__x86_64__)
// The same with SSE2 for the plain x86-64 path, eight pixels at a time
// (the rest as above), for weights that MP_sse2WeightsFit.
void guideRowByWeightsSse2(const unsigned short *px, std::int16_t *out, std::size_t width, MP_FrameLumWeights w,
                           bool invert)
{
    const MP_Sse2Weights k = MP_sse2Weights(w.r, w.g, w.b);
    const __m128i top = _mm_set1_epi16(32767);
    std::size_t x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m128i a = _mm_srli_epi32(MP_sse2WeightedRGB48x4(px + 3 * x, k), 15);
        const __m128i c = _mm_srli_epi32(MP_sse2WeightedRGB48x4(px + 3 * x + 12, k), 15);
        // The minimum with 32767 is the signed saturation (no value is
        // negative).
        __m128i Y = _mm_packs_epi32(a, c);
        if (invert)
            Y = _mm_sub_epi16(top, Y);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + x), Y);
    }
    if (x < width)
        guideRowByWeights(px + 3 * x, out + x, width - x, w, invert);
}
#endif

// Test hook: the reduced soft detail and soft contrast, and their guide,
// pixel by pixel instead of in rows.
std::atomic<bool> g_softPerPixel{false};

void guideRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    const SoftRun &r = g_soft;
    const bool rows = !r.colmap && !g_softPerPixel.load(std::memory_order_relaxed);
#if defined(__x86_64__)
    const bool plain = MP_simdPath() == MP_SIMD_PLAIN && MP_sse2WeightsFit(r.iw.r, r.iw.g, r.iw.b);
#endif
#ifdef MP_HAVE_AVX2_ROWS
    const bool avx2 = MP_UseAvx2Rows();
#endif
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        const std::size_t row = std::size_t(y) * width;
        if (rows) {
#ifdef MP_HAVE_AVX2_ROWS
            if (avx2) {
                guideRowByWeightsAvx2(b.source + 3 * row, r.guideOut + row, width, r.iw, r.invert);
                continue;
            }
#endif
#if defined(__x86_64__)
            if (plain) {
                guideRowByWeightsSse2(b.source + 3 * row, r.guideOut + row, width, r.iw, r.invert);
                continue;
            }
#endif
            guideRowByWeights(b.source + 3 * row, r.guideOut + row, width, r.iw, r.invert);
            continue;
        }
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = row + x;
            const std::uint32_t Y = guideLum(b.source + 3 * i, r.colmap ? r.colmap + 3 * i : nullptr, r.iw);
            r.guideOut[i] = std::int16_t(r.invert ? 32767u - Y : Y);
        }
    }
}

// Contour guide: the sign of the mean difference between a pixel's grey
// value and those of its window (7 x 7 at full size; bounds clamped into
// the image), times the sign's weight (1 at full size).
void contourRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width, height = b.height;
    const SoftRun &r = g_soft;
    auto grey = [&](int x, int y) {
        const unsigned short *p = b.source + 3 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
        return (int(p[0]) + 2 * int(p[1]) + int(p[2])) >> 2;
    };
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        const int R = r.contourRadius;
        const int y0 = MP_imax(0, y - R), y1 = MP_imin(height - 1, y + R);
        for (int x = 0; x < width; ++x) {
            const int x0 = MP_imax(0, x - R), x1 = MP_imin(width - 1, x + R);
            const int g0 = grey(x, y);
            std::int64_t sum = 0;
            int n = 0;
            for (int v = y0; v <= y1; ++v)
                for (int u = x0; u <= x1; ++u) {
                    if (u == x && v == y)
                        continue;
                    sum += g0 - grey(u, v);
                    ++n;
                }
            const std::int64_t h = n > 0 ? sum / n : 0;
            const int full = h < 0 ? -16383 : (h > 0 ? 16383 : 0);
            const int sv = r.contourWeight == 1.0f ? full : int(float(full) * r.contourWeight);
            r.guideOut[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                std::int16_t(r.invert ? 16383 - sv : sv + 16384);
        }
    }
}

void powerCurvePiece(TaskFuncParams tp)
{
    const double m = double(g_soft.m);
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] = float(std::pow(double(MP_frameS2F((unsigned short)i)), m));
}

inline float toneAt(float L)
{
    const float v = 65535.0f * L;
    if (!(v > 0.0f))
        return MP_temp2_table[0];
    return MP_temp2_table[std::int64_t(std::fmin(v, 1e9f)) & 0xFFFF];
}


// The reduced soft detail of n pixels of a row side by side (at most
// kSoftPiece): the per-pixel form's operations in its order, every branch
// computed as a select, in loops that the compiler gives vector registers
// (AVX-512, AVX2 or the plain x86-64 build, chosen at run time), so that
// every lane computes the same values as one pixel at a time. colmap null:
// the fixed luminance weights. Errno is never read, so the roots need not
// set it.
constexpr int kSoftPiece = 256;
// The pieces' builds carry the pieces' options (core/runtime/MP_simd.h).
#define MP_SOFT_PIECE_OPTIONS __attribute__((optimize("no-trapping-math", "no-math-errno")))
MP_SIMD_DEFINE_BUILDS(SoftPieceBuilds, MP_SOFT_PIECE_OPTIONS)
MP_SOFT_PIECE_OPTIONS MP_SIMD_BODY void
softDetailPieceBody(const unsigned short *__restrict sp, const unsigned short *__restrict colmap,
                    const std::int16_t *__restrict guide, unsigned short *__restrict op, int n, float lwx, float lwy,
                    float lwz, float s, const float *__restrict tone)
{
    alignas(64) float raw[kSoftPiece], T[kSoftPiece], f[kSoftPiece], c0[kSoftPiece], c1[kSoftPiece],
        c2[kSoftPiece];
    alignas(64) std::int32_t index[kSoftPiece];
    // The channels once, for the luminance and the stores (the plain
    // x86-64 build reads and writes them with MP_rgb48_sse2.h).
    const bool plain = MP_simdPath() == MP_SIMD_PLAIN;
    if (plain)
        MP_rgb48ToFloats(sp, n, c0, c1, c2);
    else
        for (int i = 0; i < n; ++i)
            c0[i] = float(sp[3 * i]), c1[i] = float(sp[3 * i + 1]), c2[i] = float(sp[3 * i + 2]);
    if (colmap) {
        for (int i = 0; i < n; ++i)
            raw[i] = float(colmap[3 * i]) * kGuideScale * c0[i] + float(colmap[3 * i + 1]) * kGuideScale * c1[i] +
                     float(colmap[3 * i + 2]) * kGuideScale * c2[i];
    } else {
        for (int i = 0; i < n; ++i)
            raw[i] = lwx * c0[i] + lwy * c1[i] + lwz * c2[i];
    }
    // The table index: the integer part of min(raw, 1e9) (1e9 for a raw
    // that is not a number, as fmin gives), its low 16 bits. The weights
    // and samples are not negative, so raw lies in 0 .. 1e9, where the
    // 32-bit integer part is the 64-bit one (and has vector lanes).
    for (int i = 0; i < n; ++i) {
        const float c = raw[i] < 1e9f ? raw[i] : 1e9f;
        index[i] = std::int32_t(c) & 0xFFFF;
    }
    for (int i = 0; i < n; ++i)
        T[i] = tone[index[i]];
    for (int i = 0; i < n; ++i) {
        const float B = float(guide[i]) * kGuideScale;
        const float L = raw[i] * MP_FRAME_C;
        const float q = L / (B + 0.001f);
        const float ratio = q > 0.0f ? q : 0.0f;
        // The builtin, not std::sqrt: the clones do not inline the
        // library's wrapper (other target flags), and a call keeps the loop
        // scalar. Both give the correctly rounded root.
        const float k = (1.0f - s) + s * __builtin_sqrtf(ratio);
        const float u = 1.0f - T[i];
        f[i] = u + T[i] * k;
    }
    // MP_frameRaw2S of every channel.
    if (plain) {
        for (int i = 0; i < n; ++i)
            c0[i] *= f[i], c1[i] *= f[i], c2[i] *= f[i];
        MP_storeClampedRGB48(c0, c1, c2, n, op);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const float v0 = c0[i] * f[i], v1 = c1[i] * f[i], v2 = c2[i] * f[i];
        op[3 * i] = (unsigned short)int(v0 > 0.0f ? (v0 < 65535.0f ? v0 : 65535.0f) : 0.0f);
        op[3 * i + 1] = (unsigned short)int(v1 > 0.0f ? (v1 < 65535.0f ? v1 : 65535.0f) : 0.0f);
        op[3 * i + 2] = (unsigned short)int(v2 > 0.0f ? (v2 < 65535.0f ? v2 : 65535.0f) : 0.0f);
    }
}
constexpr auto softDetailPiece = &SoftPieceBuilds<&softDetailPieceBody>::call;

// The reduced soft contrast of n pixels of a row side by side (at most
// kSoftPiece) in the same manner: the per-pixel form's operations in its
// order (the tone lookup, MP_softOverlayGain, the gain and the stores),
// every branch computed as a select. colmap null: the fixed luminance
// weights.
MP_SOFT_PIECE_OPTIONS MP_SIMD_BODY void
softContrastPieceBody(const unsigned short *__restrict sp, const unsigned short *__restrict colmap,
                      const std::int16_t *__restrict guide, unsigned short *__restrict op, int n, float lwx, float lwy,
                      float lwz, float a, const float *__restrict tone)
{
    alignas(64) float L[kSoftPiece], T[kSoftPiece], f[kSoftPiece];
    alignas(64) std::int32_t index[kSoftPiece];
    const float C = MP_FRAME_C;
    // The plain x86-64 build reads and writes the channels with
    // MP_rgb48_sse2.h.
    const bool plain = MP_simdPath() == MP_SIMD_PLAIN;
    alignas(64) float c0[kSoftPiece], c1[kSoftPiece], c2[kSoftPiece];
    if (plain)
        MP_rgb48ToFloats(sp, n, c0, c1, c2);
    if (plain && !colmap) {
        for (int i = 0; i < n; ++i)
            L[i] = lwx * (c0[i] * C) + lwy * (c1[i] * C) + lwz * (c2[i] * C);
    } else if (colmap) {
        for (int i = 0; i < n; ++i)
            L[i] = float(colmap[3 * i]) * kGuideScale * (float(sp[3 * i]) * C) +
                   float(colmap[3 * i + 1]) * kGuideScale * (float(sp[3 * i + 1]) * C) +
                   float(colmap[3 * i + 2]) * kGuideScale * (float(sp[3 * i + 2]) * C);
    } else {
        for (int i = 0; i < n; ++i)
            L[i] = lwx * (float(sp[3 * i]) * C) + lwy * (float(sp[3 * i + 1]) * C) + lwz * (float(sp[3 * i + 2]) * C);
    }
    // toneAt: entry 0 for a level that is not above 0, else the low 16
    // bits of the integer part of min(level, 1e9).
    for (int i = 0; i < n; ++i) {
        const float v = 65535.0f * L[i];
        const float m = v < 1e9f ? v : 1e9f;
        index[i] = v > 0.0f ? std::int32_t(m) & 0xFFFF : 0;
    }
    for (int i = 0; i < n; ++i)
        T[i] = tone[index[i]];
    for (int i = 0; i < n; ++i) {
        const float B = float(guide[i]) * kGuideScale;
        const float l = L[i];
        // MP_softOverlayGain(l, B, a).
        const float ov = l < 0.5f ? 2.0f * l * B : 1.0f - 2.0f * (1.0f - l) * (1.0f - B);
        const float k0 = (1.0f - a) + a * ov / (0.001f + l);
        const float k = k0 > 0.0f ? k0 : 0.0f;
        const float u = 1.0f - T[i];
        f[i] = u + T[i] * k;
    }
    if (plain) {
        for (int i = 0; i < n; ++i)
            c0[i] *= f[i], c1[i] *= f[i], c2[i] *= f[i];
        MP_storeClampedRGB48(c0, c1, c2, n, op);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const float v0 = float(sp[3 * i]) * f[i], v1 = float(sp[3 * i + 1]) * f[i], v2 = float(sp[3 * i + 2]) * f[i];
        op[3 * i] = (unsigned short)int(v0 > 0.0f ? (v0 < 65535.0f ? v0 : 65535.0f) : 0.0f);
        op[3 * i + 1] = (unsigned short)int(v1 > 0.0f ? (v1 < 65535.0f ? v1 : 65535.0f) : 0.0f);
        op[3 * i + 2] = (unsigned short)int(v2 > 0.0f ? (v2 < 65535.0f ? v2 : 65535.0f) : 0.0f);
    }
}
constexpr auto softContrastPiece = &SoftPieceBuilds<&softContrastPieceBody>::call;

#ifdef MP_HAVE_AVX2_ROWS
// The reduced soft detail of a row of n pixels with the fixed luminance
// weights for AVX2: softDetailPiece's operations in its order, eight pixels
// at a time in registers (see core/runtime/MP_simd_rows.h); the rest
// through softDetailPiece.
MP_AVX2_FN void softDetailRowAvx2(const unsigned short *sp, const std::int16_t *guide, unsigned short *op, int n,
                                  float lwx, float lwy, float lwz, float s, const float *tone)
{
    const __m256 wx = _mm256_set1_ps(lwx), wy = _mm256_set1_ps(lwy), wz = _mm256_set1_ps(lwz);
    const __m256 sv = _mm256_set1_ps(s), oneMinusS = _mm256_set1_ps(1.0f - s), one = _mm256_set1_ps(1.0f);
    const __m256 gs = _mm256_set1_ps(kGuideScale), C = _mm256_set1_ps(MP_FRAME_C), eps = _mm256_set1_ps(0.001f);
    const __m256 limit = _mm256_set1_ps(1e9f), top = _mm256_set1_ps(65535.0f), zero = _mm256_setzero_ps();
    const __m256i low16 = _mm256_set1_epi32(0xFFFF);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i r, g, b;
        MP_avx2LoadRGB48(sp + 3 * i, &r, &g, &b);
        const __m256 c0 = MP_avx2WordsToFloat(r), c1 = MP_avx2WordsToFloat(g), c2 = MP_avx2WordsToFloat(b);
        const __m256 raw =
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(wx, c0), _mm256_mul_ps(wy, c1)), _mm256_mul_ps(wz, c2));
        // raw < 1e9 ? raw : 1e9 is the minimum (1e9 for a NaN).
        const __m256i index = _mm256_and_si256(_mm256_cvttps_epi32(_mm256_min_ps(raw, limit)), low16);
        const __m256 T = MP_avx2Lookup(tone, index);
        const __m256 B = _mm256_mul_ps(
            _mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(guide + i)))),
            gs);
        const __m256 L = _mm256_mul_ps(raw, C);
        const __m256 q = _mm256_div_ps(L, _mm256_add_ps(B, eps));
        // q > 0 ? q : 0 is the maximum.
        const __m256 ratio = _mm256_max_ps(q, zero);
        const __m256 k = _mm256_add_ps(oneMinusS, _mm256_mul_ps(sv, _mm256_sqrt_ps(ratio)));
        const __m256 f = _mm256_add_ps(_mm256_sub_ps(one, T), _mm256_mul_ps(T, k));
        MP_avx2StoreRGB48(op + 3 * i, MP_avx2FloatToWords(MP_avx2Clamp(_mm256_mul_ps(c0, f), top)),
                          MP_avx2FloatToWords(MP_avx2Clamp(_mm256_mul_ps(c1, f), top)),
                          MP_avx2FloatToWords(MP_avx2Clamp(_mm256_mul_ps(c2, f), top)));
    }
    if (i < n)
        softDetailPiece(sp + 3 * i, nullptr, guide + i, op + 3 * i, n - i, lwx, lwy, lwz, s, tone);
}

// The reduced soft contrast likewise (softContrastPiece).
MP_AVX2_FN void softContrastRowAvx2(const unsigned short *sp, const std::int16_t *guide, unsigned short *op, int n,
                                    float lwx, float lwy, float lwz, float a, const float *tone)
{
    const __m256 wx = _mm256_set1_ps(lwx), wy = _mm256_set1_ps(lwy), wz = _mm256_set1_ps(lwz);
    const __m256 av = _mm256_set1_ps(a), oneMinusA = _mm256_set1_ps(1.0f - a), one = _mm256_set1_ps(1.0f);
    const __m256 two = _mm256_set1_ps(2.0f), half = _mm256_set1_ps(0.5f), eps = _mm256_set1_ps(0.001f);
    const __m256 gs = _mm256_set1_ps(kGuideScale), C = _mm256_set1_ps(MP_FRAME_C);
    const __m256 limit = _mm256_set1_ps(1e9f), top = _mm256_set1_ps(65535.0f), zero = _mm256_setzero_ps();
    const __m256i low16 = _mm256_set1_epi32(0xFFFF);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i r, g, b;
        MP_avx2LoadRGB48(sp + 3 * i, &r, &g, &b);
        const __m256 c0 = MP_avx2WordsToFloat(r), c1 = MP_avx2WordsToFloat(g), c2 = MP_avx2WordsToFloat(b);
        const __m256 L = _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(wx, _mm256_mul_ps(c0, C)),
                                                     _mm256_mul_ps(wy, _mm256_mul_ps(c1, C))),
                                       _mm256_mul_ps(wz, _mm256_mul_ps(c2, C)));
        // toneAt: entry 0 unless 65535 L is above 0, else the low 16 bits
        // of the integer part of its minimum with 1e9.
        const __m256 v = _mm256_mul_ps(top, L);
        const __m256i index = _mm256_and_si256(
            _mm256_and_si256(_mm256_cvttps_epi32(_mm256_min_ps(v, limit)), low16),
            _mm256_castps_si256(_mm256_cmp_ps(v, zero, _CMP_GT_OQ)));
        const __m256 T = MP_avx2Lookup(tone, index);
        const __m256 B = _mm256_mul_ps(
            _mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(guide + i)))),
            gs);
        // MP_softOverlayGain(L, B, a).
        const __m256 below = _mm256_mul_ps(_mm256_mul_ps(two, L), B);
        const __m256 above =
            _mm256_sub_ps(one, _mm256_mul_ps(_mm256_mul_ps(two, _mm256_sub_ps(one, L)), _mm256_sub_ps(one, B)));
        const __m256 ov = _mm256_blendv_ps(above, below, _mm256_cmp_ps(L, half, _CMP_LT_OQ));
        const __m256 k0 = _mm256_add_ps(oneMinusA, _mm256_div_ps(_mm256_mul_ps(av, ov), _mm256_add_ps(eps, L)));
        // k0 > 0 ? k0 : 0 is the maximum.
        const __m256 k = _mm256_max_ps(k0, zero);
        const __m256 f = _mm256_add_ps(_mm256_sub_ps(one, T), _mm256_mul_ps(T, k));
        MP_avx2StoreRGB48(op + 3 * i, MP_avx2FloatToWords(MP_avx2Clamp(_mm256_mul_ps(c0, f), top)),
                          MP_avx2FloatToWords(MP_avx2Clamp(_mm256_mul_ps(c1, f), top)),
                          MP_avx2FloatToWords(MP_avx2Clamp(_mm256_mul_ps(c2, f), top)));
    }
    if (i < n)
        softContrastPiece(sp + 3 * i, nullptr, guide + i, op + 3 * i, n - i, lwx, lwy, lwz, a, tone);
}
#endif

template <int KIND, bool FULL> void softRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const std::size_t width = std::size_t(b.width);
    const SoftRun &r = g_soft;
    const bool pieces = (KIND == kSoftDetail || KIND == kSoftContrast) && !FULL &&
                        !g_softPerPixel.load(std::memory_order_relaxed);
#ifdef MP_HAVE_AVX2_ROWS
    const bool avx2 = pieces && !r.colmap && MP_UseAvx2Rows();
#endif
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
#ifdef MP_HAVE_AVX2_ROWS
        if (avx2) {
            const std::size_t i = std::size_t(y) * width;
            if (KIND == kSoftDetail)
                softDetailRowAvx2(b.source + 3 * i, r.guide + i, b.output + 3 * i, int(width), r.lw.x, r.lw.y,
                                  r.lw.z, r.s, MP_temp2_table);
            else
                softContrastRowAvx2(b.source + 3 * i, r.guide + i, b.output + 3 * i, int(width), r.lw.x, r.lw.y,
                                    r.lw.z, r.a, MP_temp2_table);
            continue;
        }
#endif
        if (pieces) {
            const std::size_t row = std::size_t(y) * width;
            for (std::size_t x = 0; x < width; x += kSoftPiece) {
                const int n = int(std::min<std::size_t>(kSoftPiece, width - x));
                const std::size_t i = row + x;
                if (KIND == kSoftDetail)
                    softDetailPiece(b.source + 3 * i, r.colmap ? r.colmap + 3 * i : nullptr, r.guide + i,
                                    b.output + 3 * i, n, r.lw.x, r.lw.y, r.lw.z, r.s, MP_temp2_table);
                else
                    softContrastPiece(b.source + 3 * i, r.colmap ? r.colmap + 3 * i : nullptr, r.guide + i,
                                      b.output + 3 * i, n, r.lw.x, r.lw.y, r.lw.z, r.a, MP_temp2_table);
            }
            continue;
        }
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            const unsigned short *sp = b.source + 3 * i;
            unsigned short *op = b.output + 3 * i;
            const MP_float3 c = MP_frameLoad(sp);
            float sel = 1.0f;
            if (!MP_exposureSelectedRaw<FULL>(params, int(x), y, sp, op, &sel))
                continue;
            const float B = float(r.guide[i]) * kGuideScale;
            float L, T;
            if (KIND == kSoftContour) {
                L = (c.x + 2.0f * c.y + c.z) * 0.25f;
                T = toneAt(L);
            } else if (KIND == kSoftDetail && !FULL) {
                // Luminance on the 16-bit scale; the table index is its
                // integer part.
                float raw;
                if (r.colmap) {
                    const unsigned short *m = r.colmap + 3 * i;
                    raw = float(m[0]) * kGuideScale * float(sp[0]) + float(m[1]) * kGuideScale * float(sp[1]) +
                          float(m[2]) * kGuideScale * float(sp[2]);
                } else {
                    raw = r.lw.x * float(sp[0]) + r.lw.y * float(sp[1]) + r.lw.z * float(sp[2]);
                }
                L = raw * MP_FRAME_C;
                T = MP_temp2_table[std::int64_t(std::fmin(raw, 1e9f)) & 0xFFFF];
            } else {
                if (r.colmap) {
                    const unsigned short *m = r.colmap + 3 * i;
                    L = float(m[0]) * kGuideScale * c.x + float(m[1]) * kGuideScale * c.y +
                        float(m[2]) * kGuideScale * c.z;
                } else {
                    L = r.lw.x * c.x + r.lw.y * c.y + r.lw.z * c.z;
                }
                T = toneAt(L);
            }
            float k;
            if (KIND == kSoftDetail) {
                float ratio = L / (B + 0.001f);
                if (!(ratio > 0.0f))
                    ratio = 0.0f;
                k = (1.0f - r.s) + r.s * std::sqrt(ratio);
            } else {
                k = MP_softOverlayGain(L, B, r.a);
            }
            const float u = 1.0f - T;
            if (KIND == kSoftContrast || KIND == kSoftDetail) {
                if (FULL) {
                    auto ch = [&](float v) {
                        float t = k * v;
                        if (KIND == kSoftDetail)
                            t = MP_clamp(t, 0.0f, 1.0f);
                        else
                            t = std::fmin(1.0f, t);
                        return v * u + t * T;
                    };
                    MP_frameStore(op, MP_frameLayerBlend(c, {ch(c.x), ch(c.y), ch(c.z)}, sel));
                } else {
                    const float f = u + T * k;
                    op[0] = MP_frameRaw2S(float(sp[0]) * f);
                    op[1] = MP_frameRaw2S(float(sp[1]) * f);
                    op[2] = MP_frameRaw2S(float(sp[2]) * f);
                }
            } else if (KIND == kSoftContour) {
                auto ch = [&](float v) { return v * u + std::fmin(1.0f, k * v) * T; };
                const MP_float3 e = {ch(c.x), ch(c.y), ch(c.z)};
                if (FULL)
                    MP_frameStore(op, MP_frameLayerBlend(c, e, sel));
                else
                    MP_frameStore(op, e);
            } else {
                const float q = r.q;
                auto ch = [&](float v) {
                    const float kc = k * v;
                    int idx;
                    if (kc < 0.0f)
                        idx = 0;
                    else if (kc > 1.0f)
                        idx = 65535;
                    else
                        idx = int(65535.0f * kc) & 0xFFFF;
                    const float xv = v * u + T * MP_temp_table[idx];
                    const float yv = 1.0f - (1.0f - v) * (1.0f - xv);
                    return v * (1.0f - q) + yv * q;
                };
                const MP_float3 e = {ch(c.x), ch(c.y), ch(c.z)};
                if (FULL)
                    MP_frameStore(op, MP_frameLayerBlend(c, e, sel));
                else
                    MP_frameStore(op, e);
            }
        }
    }
}

struct SoftTasks {
    MP_TaskFunction pre1, pre2, full, reduced;
};
} // namespace

void MP_softPerPixelForTest(bool on) { g_softPerPixel.store(on); }

float MP_softOverlayGain(float L, float B, float a)
{
    const float ov = L < 0.5f ? 2.0f * L * B : 1.0f - 2.0f * (1.0f - L) * (1.0f - B);
    const float k = (1.0f - a) + a * ov / (0.001f + L);
    return k > 0.0f ? k : 0.0f; // NaN gives 0
}

// ---- Tasks -----------------------------------------------------------------------
void MP_TaskPre1_calcPixelSoftContrast(TaskFuncParams tp) { MP_frameSplinePiece(tp); }
void MP_TaskPre2_calcPixelSoftContrast(TaskFuncParams tp) { guideRows(tp); }
void MP_TaskLayer_calcPixelSoftContrast(TaskFuncParams tp) { softRows<kSoftContrast, true>(tp); }
void MP_TaskLayer_calcPixelSoftContrastReduced(TaskFuncParams tp) { softRows<kSoftContrast, false>(tp); }
void MP_TaskPre1_calcPixelSoftDetail(TaskFuncParams tp) { MP_frameSplinePiece(tp); }
void MP_TaskPre2_calcPixelSoftDetail(TaskFuncParams tp) { guideRows(tp); }
void MP_TaskLayer_calcPixelSoftDetail(TaskFuncParams tp) { softRows<kSoftDetail, true>(tp); }
void MP_TaskLayer_calcPixelSoftDetailReduced(TaskFuncParams tp) { softRows<kSoftDetail, false>(tp); }
void MP_TaskPre1_calcPixelSoftContour(TaskFuncParams tp) { MP_frameSplinePiece(tp); }
void MP_TaskPre2_calcPixelSoftContour(TaskFuncParams tp) { contourRows(tp); }
void MP_TaskLayer_calcPixelSoftContour(TaskFuncParams tp) { softRows<kSoftContour, true>(tp); }
void MP_TaskLayer_calcPixelSoftContourReduced(TaskFuncParams tp) { softRows<kSoftContour, false>(tp); }
void MP_TaskPre1_calcPixelLuminanceContrast(TaskFuncParams tp) { MP_frameSplinePiece(tp); }
void MP_TaskPre2_calcPixelLuminanceContrast(TaskFuncParams tp) { guideRows(tp); }
void MP_TaskPre3_calcPixelLuminanceContrast(TaskFuncParams tp) { powerCurvePiece(tp); }
void MP_TaskLayer_calcPixelLuminanceContrast(TaskFuncParams tp) { softRows<kLumContrast, true>(tp); }
void MP_TaskLayer_calcPixelLuminanceContrastReduced(TaskFuncParams tp) { softRows<kLumContrast, false>(tp); }

namespace {
const SoftTasks kTasks[] = {
    {MP_TaskPre1_calcPixelSoftContrast, MP_TaskPre2_calcPixelSoftContrast, MP_TaskLayer_calcPixelSoftContrast,
     MP_TaskLayer_calcPixelSoftContrastReduced},
    {MP_TaskPre1_calcPixelSoftDetail, MP_TaskPre2_calcPixelSoftDetail, MP_TaskLayer_calcPixelSoftDetail,
     MP_TaskLayer_calcPixelSoftDetailReduced},
    {MP_TaskPre1_calcPixelSoftContour, MP_TaskPre2_calcPixelSoftContour, MP_TaskLayer_calcPixelSoftContour,
     MP_TaskLayer_calcPixelSoftContourReduced},
    {MP_TaskPre1_calcPixelLuminanceContrast, MP_TaskPre2_calcPixelLuminanceContrast,
     MP_TaskLayer_calcPixelLuminanceContrast, MP_TaskLayer_calcPixelLuminanceContrastReduced},
};

SoftSetup setupSoftContrast(int width, int height, const MP_Params *params)
{
    SoftSetup su;
    su.kind = kSoftContrast;
    const float p0 = MP_frameSlider(params, 0);
    su.K = blurSize(width, height, p0 * 0.25f);
    su.s = 8.0f * MP_frameSlider(params, 1) - 4.0f;
    su.colmapArg = p0;
    return su;
}

SoftSetup setupSoftDetail(int width, int height, const MP_Params *params)
{
    SoftSetup su;
    su.kind = kSoftDetail;
    const float p0 = MP_frameSlider(params, 0);
    su.K = blurSize(width, height, 0.01f + p0 * 0.25f);
    su.s = 2.0f * MP_frameSlider(params, 1) - 1.0f;
    su.colmapArg = p0;
    return su;
}

// The task block and run values of a run over source.
void beginSoft(const SoftSetup &su, int width, int height, const unsigned short *source, MP_Params *params,
               std::int16_t *guide, const unsigned short *colmap)
{
    MP_frameBegin(width, height, source, su.geometryRow, su.splineRow);
    g_soft = SoftRun{};
    g_soft.guide = guide;
    g_soft.guideOut = guide;
    g_soft.colmap = colmap;
    g_soft.lw = MP_frameLumFloat(params);
    g_soft.iw = MP_frameLumWeights(params);
    g_soft.s = su.s;
    g_soft.a = std::fabs(su.s);
    g_soft.q = su.q;
    g_soft.m = su.m;
    g_soft.contourRadius = su.contourRadius;
    g_soft.contourWeight = su.contourWeight;
    g_soft.invert = su.kind != kSoftDetail && su.s < 0.0f; // the detail guide is never inverted
}

// The shared run: pre-passes, guide blur and main pass on the given
// buffers. blurScratch null with ownBlur uses the allocating blur.
int softRun(const SoftSetup &su, int width, int height, const unsigned short *source, unsigned short *destination,
            MP_Params *params, std::int16_t *guide, unsigned short *colmap, std::int16_t *blurScratch, bool ownBlur)
{
    const std::size_t npix = MP_framePixels(width, height);
    const int layer = MP_frameLayerMode(params, su.layerRow);
    const float opacity = MP_frameOpacity(params, su.layerRow);
    MP_calcPrepareGeometry(width, height, su.geometryRow, params);
    const bool useMap = colmap && su.kind != kSoftContour && MP_exposureAdaptiveColmap();
    if (useMap)
        MP_calcTMcalcColmap(source, colmap, width, height, 6, 6, su.colmapArg);

    beginSoft(su, width, height, source, params, guide, useMap ? colmap : nullptr);
    const SoftTasks &tasks = kTasks[su.kind];
    TaskFuncParams tp = MP_frameTask(params);
    bool ok = true;
    if (su.kind == kLumContrast)
        ok = MP_frameRunTable(MP_TaskPre3_calcPixelLuminanceContrast, tp);
    ok = ok && MP_frameRunTable(tasks.pre1, tp) && MP_frameRunMain(tasks.pre2, tp, height, 0);
    if (ok) {
        // A failed blur (no temporary) leaves the guide unblurred.
        if (MP_framePanorama()) {
            // Radius trunc(K / passes) in single precision, as the
            // record-steered cyclic blur reads it; the bands look at cancel.
            const int radius = int(float(su.K) / float(su.passes));
            ok = MP_frameCyclicBlur(guide, blurScratch, width, height, radius, su.passes) != MP_FRAME_CANCELLED;
        } else {
            // One blur call a pass: the passes in one call were a stretch
            // of a quarter of a second at 24 megapixels. Without its own
            // blur and without a scratch the guide stays unblurred.
            if (ownBlur || blurScratch)
                MP_frameBlurPasses(guide, ownBlur ? nullptr : blurScratch, width, height, su.K, su.passes);
        }
    }
    unsigned short *out = nullptr;
    if (ok && !MP_frameWorkImages(width, height, true, false, &out, nullptr)) {
        g_soft = SoftRun{};
        return MP_FRAME_NOBUFFER;
    }
    if (ok) {
        MP_frameBlock.output = out;
        MP_frameBlock.layerMode = layer;
        MP_frameBlock.opacity = opacity;
        ok = MP_frameRunMain(MP_frameIsFull(layer, opacity, params) ? tasks.full : tasks.reduced, tp, height,
                             su.cadence);
    }
    const int rc = MP_frameFinish(ok, out, destination, npix);
    g_soft = SoftRun{};
    return rc;
}

inline void reportEnd() { C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta); }

// The allocating entries: own guide and (optionally) colour map.
int softEntry(const SoftSetup &su, bool withMap, bool reportOnFailure, bool reportAtEnd, int width, int height,
              unsigned short *source, unsigned short *destination, MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    auto *guide = static_cast<std::int16_t *>(MP_frameAlloc(std::uint64_t(npix) * 2u));
    unsigned short *colmap = nullptr;
    if (guide && withMap)
        colmap = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
    if (!guide || (withMap && !colmap)) {
        MP_frameFree(guide);
        MP_frameFree(colmap);
        if (reportOnFailure)
            reportEnd();
        return MP_FRAME_NOBUFFER;
    }
    const int rc = softRun(su, width, height, source, destination, params, guide, colmap, nullptr, true);
    MP_frameFree(guide);
    MP_frameFree(colmap);
    if (reportAtEnd)
        reportEnd();
    return rc;
}
} // namespace

// ---- Entries ---------------------------------------------------------------------
int MP_calcPixelSoftContrast(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                             MP_Params *params)
{
    if (!params)
        return -2;
    return softEntry(setupSoftContrast(width, height, params), true, true, true, width, height, source, destination,
                     params);
}

int MP_calcPixelSoftDetail(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                           MP_Params *params)
{
    if (!params)
        return -2;
    return softEntry(setupSoftDetail(width, height, params), true, true, true, width, height, source, destination,
                     params);
}

int MP_calcPixelSoftContour(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                            MP_Params *params)
{
    if (!params)
        return -2;
    SoftSetup su;
    su.kind = kSoftContour;
    su.K = blurSize(width, height, 0.05f + 0.05f * MP_frameSlider(params, 0));
    su.s = 6.0f * MP_frameSlider(params, 1) - 3.0f;
    // The guide's window is 7 x 7 full-size pixels, 3 s render pixels to
    // each side at render scale s. It is one render pixel at least,
    // which sees the picture coarser than the full size's window does: the
    // sign of texture finer than a render pixel, which the full size's
    // guide averages over its blur, is not there, and the coarser sign
    // counts by the share 3 s of its window that the full size's spans.
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    if (!rs.full()) {
        su.contourRadius = MP_imax(1, int(3.0f * rs.scale + 0.5f));
        su.contourWeight = std::fmin(1.0f, 3.0f * rs.scale);
    }
    return softEntry(su, false, false, false, width, height, source, destination, params);
}

int MP_calcPixelLuminanceContrast(int width, int height, unsigned short *source, unsigned short *destination, int,
                                  int, MP_Params *params)
{
    if (!params)
        return -2;
    SoftSetup su;
    su.kind = kLumContrast;
    const float p0 = MP_frameSlider(params, 0);
    su.s = -2.0f * p0;
    su.q = std::sqrt(p0);
    su.K = blurSize(width, height, (MP_frameSlider(params, 1) + 0.001f) * 0.25f);
    su.passes = 3;
    const float e0 = (1.0f - MP_frameSlider(params, 2)) * 2.0f;
    su.m = e0 <= 1.0f ? 0.9f * e0 + 0.1f : e0 * e0 * e0;
    su.splineRow = 3;
    su.layerRow = 4;
    su.geometryRow = 5;
    su.colmapArg = p0;
    return softEntry(su, true, false, false, width, height, source, destination, params);
}

int MP_ITER_calcPixelSoftContrast(int width, int height, unsigned short *source, unsigned short *destination, int,
                                  int, MP_Params *params, std::int16_t *guide, unsigned short *colmap,
                                  std::int16_t *blurScratch)
{
    if (!guide || !colmap)
        return MP_FRAME_NOBUFFER;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    return softRun(setupSoftContrast(width, height, params), width, height, source, destination, params, guide,
                   colmap, blurScratch, false);
}

int MP_ITER_calcPixelSoftDetail(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                                MP_Params *params, std::int16_t *guide, unsigned short *colmap,
                                std::int16_t *blurScratch)
{
    if (!guide || !colmap || !blurScratch) {
        reportEnd();
        return MP_FRAME_NOBUFFER;
    }
    if (!source || !destination || !params)
        return -2;
    int rc = 0;
    if (MP_framePixels(width, height) != 0) {
        SoftSetup su = setupSoftDetail(width, height, params);
        su.cadence = 0;
        rc = softRun(su, width, height, source, destination, params, guide, colmap, blurScratch, false);
    }
    reportEnd();
    return rc;
}

bool MP_ITER_softBegin(bool detail, int width, int height, const unsigned short *source, unsigned short *destination,
                       MP_Params *params, std::int16_t *guide, bool withTable, int *blurRadius, int *blurPasses)
{
    if (!source || !destination || !params || !guide || MP_framePixels(width, height) == 0)
        return false;
    // The colour map and the panorama blur are left to the entries.
    if (MP_exposureAdaptiveColmap() || MP_framePanorama())
        return false;
    SoftSetup su = detail ? setupSoftDetail(width, height, params) : setupSoftContrast(width, height, params);
    // The reduced pass only: no layer mode, full opacity, no selection.
    if (MP_frameIsFull(MP_frameLayerMode(params, su.layerRow), MP_frameOpacity(params, su.layerRow), params))
        return false;
    beginSoft(su, width, height, source, params, guide, nullptr);
    MP_frameBlock.output = destination;
    if (withTable && !MP_frameRunTable(kTasks[su.kind].pre1, MP_frameTask(params))) {
        MP_ITER_softEnd();
        return false;
    }
    // The guide blur's passes as MP_MT_BlurSignedShortBufferKernelSize
    // splits them: K / P each, limited to the width.
    const int r = su.K / su.passes;
    *blurRadius = r > 0 ? MP_imin(r, width - 1) : 0;
    *blurPasses = r > 0 ? su.passes : 0;
    return true;
}

void MP_ITER_softGuideRows(int y0, int y1)
{
    TaskFuncParams tp;
    tp.y_start = y0;
    tp.y_end = y1;
    guideRows(tp);
}

void MP_ITER_softRows(bool detail, MP_Params *params, int y0, int y1)
{
    TaskFuncParams tp = MP_frameTask(params);
    tp.y_start = y0;
    tp.y_end = y1;
    if (detail)
        softRows<kSoftDetail, false>(tp);
    else
        softRows<kSoftContrast, false>(tp);
}

void MP_ITER_softEnd() { g_soft = SoftRun{}; }

void registerExposureSoftKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelSoftContrast", MP_calcPixelSoftContrast);
    reg("MP_calcPixelSoftDetail", MP_calcPixelSoftDetail);
    reg("MP_calcPixelSoftContour", MP_calcPixelSoftContour);
    reg("MP_calcPixelLuminanceContrast", MP_calcPixelLuminanceContrast);
}
