// The colour module's selection tables, masks, layers and HSL blends.

#include "core/paint/MP_colormodule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/paint/MP_paint_services.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/kernelthreads.h"

#include <immintrin.h>

unsigned short MP_CM_RGBtable[128 * 128 * 128];
float MP_CM_Vtable[65536];

namespace {

constexpr float kPi = 3.14159265358979f;

// End of the previous MP_UI_CalcCMEffects, for its trace line; negative
// before the first call.
double s_lastCMEffectsEnd = -1.0;

bool showTimes() { return MP_UI_GetShowExecuteKernelOutput() != 0; }

// Parameters come from projects and controls: NaN becomes lo, the rest is
// clamped into lo .. hi.
float cleanParam(float x, float lo, float hi)
{
    if (!(x >= lo))
        return lo;
    return x > hi ? hi : x;
}

// A selection with every bound cleaned once, so that the per-colour code
// needs no checks.
struct SSelection {
    float hMin, hMax, sMin, sMax, vMin, softness;
    bool invert;

    SSelection(int inv, float h0, float h1, float s0, float s1, float v, float soft)
        : hMin(cleanParam(h0, 0.0f, 1.0f)), hMax(cleanParam(h1, 0.0f, 1.0f)), sMin(cleanParam(s0, 0.0f, 1.0f)),
          sMax(cleanParam(s1, 0.0f, 1.0f)), vMin(cleanParam(v, 0.0f, 1.0f)), softness(cleanParam(soft, 0.0f, 1e6f)),
          invert(inv != 0)
    {
    }
};

// x moved by whole turns into 0 .. 1 (1 excluded).
inline float cyclic(float x)
{
    x -= std::floor(x);
    return x >= 1.0f ? 0.0f : x;
}

// Selection of the hue h and saturation s before the value factor and the
// invert: 1 inside both windows, a quadratic fade within the tolerances
// (hue softness / 4 pi, saturation softness / 2), 0 beyond. A hue outside the
// window is measured to the nearer edge across the wrap. Softness 0 selects
// hard and never divides by its zero tolerances.
inline float selectionHS(const SSelection &sel, float h, float s)
{
    const bool inHue = sel.hMin <= sel.hMax ? (h >= sel.hMin && h <= sel.hMax) : (h >= sel.hMin || h <= sel.hMax);
    const bool inSat = s >= sel.sMin && s <= sel.sMax;
    if (inHue && inSat)
        return 1.0f;
    if (!(sel.softness > 0.0f))
        return 0.0f;
    const float t = sel.softness / 2.0f / (2.0f * kPi);
    const float u = sel.softness / 2.0f;
    float a = 0.0f, w = 0.0f;
    if (!inHue) {
        const float d = std::min(cyclic(sel.hMin - h), cyclic(h - sel.hMax));
        if (d > t)
            return 0.0f;
        a = 1.0f - d / t;
    }
    if (!inSat) {
        float d = std::numeric_limits<float>::infinity();
        if (s < sel.sMin)
            d = sel.sMin - s;
        if (s > sel.sMax)
            d = std::min(d, s - sel.sMax);
        if (d > u)
            return 0.0f;
        w = 1.0f - d / u;
    }
    // Which window a colour lies outside decides the fade, not the sign of
    // the fade: a colour at the very end of the saturation margin (w = 0)
    // with a hue just outside its window is out, instead of jumping back to
    // the hue's fade.
    const float q = inSat ? a : inHue ? w : std::min(a, w);
    return q * q;
}

// 1 - ((vMin - v) / vMin)^4 for colours darker than vMin, else 1.
inline float valueFactor(float vMin, float v)
{
    if (!(vMin > v))
        return 1.0f;
    const float r = (vMin - v) / std::max(0.001f, vMin);
    const float r2 = r * r;
    return 1.0f - r2 * r2;
}

inline float finish(const SSelection &sel, float q) { return sel.invert ? 1.0f - q : q; }

inline std::size_t cellOf(const unsigned short *p)
{
    return (std::size_t(p[0] >> 9) << 14) | (std::size_t(p[1] >> 9) << 7) | std::size_t(p[2] >> 9);
}

void fillVTable(float vMin)
{
    MP_ForEveryBand(0, 65536, MP_GetBandCount(), [vMin](int first, int last, int) {
        for (int i = first; i < last; ++i)
            MP_CM_Vtable[i] = valueFactor(vMin, float(i) / 65535.0f);
    });
}

// Which cells of MP_CM_RGBtable are not 0, 32 cells a word: 256 kB, which
// the level-2 cache keeps beside a picture streaming through, where the
// 4 MB table itself is read from memory when noisy pictures hit it at
// random. The vector path of the layer skips the pixels of unselected
// cells by it and computes the selection of the others from their cells.
std::uint32_t s_cellUsed[128 * 128 * 128 / 32];

void fillRGBTable(const SSelection &sel)
{
    MP_ForEveryBand(0, 128, MP_GetBandCount(), [&sel](int first, int last, int) {
        for (int i = first; i < last; ++i)
            for (int j = 0; j < 128; ++j)
                for (int k = 0; k < 128; ++k) {
                    const std::size_t c = (std::size_t(i) << 14) | (std::size_t(j) << 7) | std::size_t(k);
                    const unsigned short *hsv = MP_CM_RGB2HSVtable + c * 3;
                    float q = selectionHS(sel, float(hsv[0]) / 65535.0f, float(hsv[1]) / 65535.0f);
                    if (q > 0.0f)
                        q *= MP_CM_Vtable[hsv[2]];
                    MP_CM_RGBtable[c] = (unsigned short)int(finish(sel, q) * 65535.0f);
                }
        // One bit per cell, set where the cell selects anything.
        for (std::size_t c = std::size_t(first) << 14; c < std::size_t(last) << 14; c += 32) {
            std::uint32_t word = 0;
            for (int b = 0; b < 32; ++b)
                word |= std::uint32_t(MP_CM_RGBtable[c + std::size_t(b)] != 0) << b;
            s_cellUsed[c >> 5] = word;
        }
    });
}

// Runs fn(y) for every row of an image of `height` rows, task k of n taking
// rows k, k + n, k + 2n, ...
template <typename Fn> void forEveryRowInterleaved(int height, const Fn &fn)
{
    const int n = std::max(1, std::min(MP_UI_GetIdealThreadCount(), height));
    MP_ForEveryBand(0, n, n, [&](int first, int last, int) {
        for (int k = first; k < last; ++k)
            for (int y = k; y < height; y += n)
                fn(y);
    });
}

} // namespace

void MP_CM_CreateVTable(float vMin)
{
    MP_CoreLock lock;
    fillVTable(cleanParam(vMin, 0.0f, 1.0f));
}

void MP_CM_CreateRGBTable(int invert, float hMin, float hMax, float sMin, float sMax, float vMin, float softness)
{
    MP_CoreLock lock;
    fillRGBTable(SSelection(invert, hMin, hMax, sMin, sMax, vMin, softness));
}

float MP_CM_GetColorIntensityFromRGB(int invert, int trace, float r, float g, float b, float hMin, float hMax,
                                     float sMin, float sMax, float vMin, float softness)
{
    const SSelection sel(invert, hMin, hMax, sMin, sMax, vMin, softness);
    r = cleanParam(r, 0.0f, 1.0f);
    g = cleanParam(g, 0.0f, 1.0f);
    b = cleanParam(b, 0.0f, 1.0f);
    float h, s, v;
    MP_UI_RGBtoHSV(&h, &s, &v, r, g, b);
    h = cyclic(h);
    if (trace) {
        std::printf("-------------------------------------------------------------------- \r\n");
        std::printf("In -> h:(%f,%f), s:(%f,%f), v:%f - sm:%f \r\n", double(sel.hMin), double(sel.hMax),
                    double(sel.sMin), double(sel.sMax), double(v), double(sel.softness));
        std::printf("   -> rgb(%f,%f,%f) -> hsv(%f,%f,%f) \r\n", double(r), double(g), double(b), double(h), double(s),
                    double(v));
    }
    float q = selectionHS(sel, h, s);
    if (q > 0.0f)
        q *= valueFactor(sel.vMin, v);
    return finish(sel, q);
}

float MP_CM_GetColorIntensityFromRGBvTable(int r7, int g7, int b7, int invert, float hMin, float hMax, float sMin,
                                           float sMax, float softness)
{
    const SSelection sel(invert, hMin, hMax, sMin, sMax, 0.0f, softness);
    const std::size_t c = (std::size_t(std::clamp(r7, 0, 127)) << 14) | (std::size_t(std::clamp(g7, 0, 127)) << 7) |
                          std::size_t(std::clamp(b7, 0, 127));
    const unsigned short *hsv = MP_CM_RGB2HSVtable + c * 3;
    float q = selectionHS(sel, float(hsv[0]) / 65535.0f, float(hsv[1]) / 65535.0f);
    if (q > 0.0f)
        q *= MP_CM_Vtable[hsv[2]];
    return finish(sel, q);
}

namespace {

// Builds both tables for a selection; the caller holds the lock.
void buildSelection(const SSelection &sel)
{
    fillVTable(sel.vMin);
    fillRGBTable(sel);
}

bool badImage(int width, int height) { return width <= 0 || height <= 0; }

} // namespace

int MP_CM_CreateGrey16MaskBySelection(int invert, const unsigned short *rgb48, unsigned short *grey16, int width,
                                      int height, float hMin, float hMax, float sMin, float sMax, float vMin,
                                      float softness)
{
    if (!rgb48 || !grey16)
        return -2;
    MP_CoreLock lock;
    const double t = MP_UI_GetActualTime();
    if (!badImage(width, height)) {
        buildSelection(SSelection(invert, hMin, hMax, sMin, sMax, vMin, softness));
        const std::size_t W = std::size_t(width);
        forEveryRowInterleaved(height, [&](int y) {
            const unsigned short *s = rgb48 + std::size_t(y) * W * 3;
            unsigned short *m = grey16 + std::size_t(y) * W;
            for (std::size_t x = 0; x < W; ++x, s += 3)
                m[x] = MP_CM_RGBtable[cellOf(s)];
        });
    }
    if (showTimes())
        std::printf("%6.2f ms - MP_CM_CreateGrey16MaskBySelection \r\n", MP_UI_CalcTimeDifference(t));
    return 0;
}

int MP_CM_CreateArgb8888MaskBySelection(int invert, const unsigned short *rgb48, unsigned int *argb, int width,
                                        int height, float hMin, float hMax, float sMin, float sMax, float vMin,
                                        float softness)
{
    if (!rgb48 || !argb)
        return -2;
    MP_CoreLock lock;
    const double t = MP_UI_GetActualTime();
    if (!badImage(width, height)) {
        buildSelection(SSelection(invert, hMin, hMax, sMin, sMax, vMin, softness));
        const std::size_t W = std::size_t(width);
        forEveryRowInterleaved(height, [&](int y) {
            const unsigned short *s = rgb48 + std::size_t(y) * W * 3;
            unsigned int *m = argb + std::size_t(y) * W;
            for (std::size_t x = 0; x < W; ++x, s += 3) {
                const unsigned int h = MP_CM_RGBtable[cellOf(s)] >> 8;
                m[x] = (h << 24) | (h << 16) | (h << 8) | h;
            }
        });
    }
    if (showTimes())
        std::printf("%6.2f ms - MP_CM_CreateArgb8888MaskBySelection \r\n", MP_UI_CalcTimeDifference(t));
    return 0;
}

int MP_CM_CreateGrey16MaskByPickablilty(const unsigned short *rgb48, unsigned short *grey16, int width, int height,
                                        float sMin, float sMax, float vMin, float vMax)
{
    if (!rgb48 || !grey16)
        return -2;
    MP_CoreLock lock;
    const double t = MP_UI_GetActualTime();
    if (!badImage(width, height)) {
        const std::size_t W = std::size_t(width);
        forEveryRowInterleaved(height, [&](int y) {
            const unsigned short *p = rgb48 + std::size_t(y) * W * 3;
            unsigned short *m = grey16 + std::size_t(y) * W;
            for (std::size_t x = 0; x < W; ++x, p += 3) {
                float s, v;
                MP_UI_RGBtoSV(&s, &v, float(p[0]) / 65535.0f, float(p[1]) / 65535.0f, float(p[2]) / 65535.0f);
                m[x] = (s >= sMin && s <= sMax && v >= vMin && v <= vMax) ? 0 : 65535;
            }
        });
    }
    if (showTimes())
        std::printf(" %6.2f ms - MP_CM_CreateGrey16MaskByPickablilty \r\n", MP_UI_CalcTimeDifference(t));
    return 0;
}

namespace {

// The shifts of one layer, derived from its selection and its targets.
struct SLayerShift {
    float dh, ds, dv, gain, contrast;
    // For the vector path: the layer's selection, and the value factor of
    // the cells whose largest channel level is i (0 .. 127).
    const SSelection *sel = nullptr;
    float vOfMax[128] = {};
};

SLayerShift layerShift(const SSelection &sel, float dstHue, float dstSat, float dstVal, float satGain,
                       float contrast)
{
    const float c = sel.hMin > sel.hMax ? std::fmod((sel.hMin + sel.hMax + 1.0f) / 2.0f, 1.0f)
                                        : (sel.hMin + sel.hMax) / 2.0f;
    SLayerShift s;
    s.dh = cleanParam(dstHue, 0.0f, 1.0f) - c;
    s.ds = ((sel.sMax - sel.sMin) / 2.0f + 1.0f) * (cleanParam(dstSat, 0.0f, 1.0f) - (sel.sMax + sel.sMin) / 2.0f);
    s.dv = cleanParam(dstVal, 0.0f, 1.0f) - sel.vMin;
    s.gain = 2.0f * cleanParam(satGain, 0.0f, 1.0f);
    if (s.gain < 1.0f)
        s.gain = std::sqrt(s.gain);
    s.contrast = 1.9f * cleanParam(contrast, 0.0f, 1.0f) + 0.05f;
    if (s.contrast < 1.0f)
        s.contrast = std::sqrt(s.contrast);
    return s;
}

inline unsigned short toSample(float x) { return (unsigned short)int(std::clamp(x, 0.0f, 1.0f) * 65535.0f); }

// MP_UI_RGBtoHSV and MP_UI_HSVtoRGB, operation for operation, inlined into
// the pixel loop: the layer converts every selected pixel both ways.
inline void rgbToHsv(float &h, float &s, float &v, float r, float g, float b)
{
    float k = 0.0f;
    if (g < b) {
        std::swap(g, b);
        k = -1.0f;
    }
    if (r < g) {
        std::swap(r, g);
        k = -1.0f / 3.0f - k;
    }
    const float chroma = r - (g < b ? g : b);
    h = std::fabs(k + (g - b) / (6.0f * chroma + 1e-20f));
    s = chroma / (r + 1e-20f);
    v = r;
}

inline void hsvToRgb(float &r, float &g, float &b, float h, float s, float v)
{
    if (s == 0.0f) {
        r = g = b = v;
        return;
    }
    if (!(h >= 0.0f && h < 1.0f)) {
        h = h - std::floor(h);
        if (!(h >= 0.0f && h < 1.0f))
            h = 0.0f;
    }
    const float h6 = h * 6.0f;
    int i = int(std::floor(h6));
    if (i > 5)
        i = 5;
    const float f = h6 - float(i);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - f * s);
    const float t = v * (1.0f - (1.0f - f) * s);
    switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
}

// How many pixels ahead the selection cell is fetched: the 4 MB table
// lies beyond the level-2 cache, and noisy pictures hit it at random.
constexpr std::size_t kPrefetchAhead = 16;

// One layer over rows of the picture; `first` copies the unselected pixels
// from the source, later layers leave them. The reference of the vector
// path below, and the path of processors without AVX2.
void layerRowScalar(const unsigned short *src, unsigned short *dst, std::size_t width, bool first,
                    const SLayerShift &sh)
{
    for (std::size_t x = 0; x < width; ++x, src += 3, dst += 3) {
        if (x + kPrefetchAhead < width)
            __builtin_prefetch(&MP_CM_RGBtable[cellOf(src + kPrefetchAhead * 3)]);
        const unsigned short sel = MP_CM_RGBtable[cellOf(src)];
        if (sel == 0) {
            if (first) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
            }
            continue;
        }
        const float m = float(sel) / 65535.0f;
        const float r = float(src[0]) / 65535.0f, g = float(src[1]) / 65535.0f, b = float(src[2]) / 65535.0f;
        float h, s, v;
        rgbToHsv(h, s, v, r, g, b);
        h = cyclic(h + sh.dh);
        s = std::clamp((sh.ds + s - 0.5f) * sh.gain + 0.5f, 0.0f, 1.0f);
        v = std::clamp(v + sh.dv, 0.0f, 1.0f);
        float cr, cg, cb;
        hsvToRgb(cr, cg, cb, h, s, v);
        const float k = sh.contrast, n = 1.0f - m;
        dst[0] = toSample(((cr - 0.5f) * k + 0.5f) * m + r * n);
        dst[1] = toSample(((cg - 0.5f) * k + 0.5f) * m + g * n);
        dst[2] = toSample(((cb - 0.5f) * k + 0.5f) * m + b * n);
    }
}

// The same layer eight pixels at a time in AVX2 registers, operation for
// operation as layerRowScalar (no fused multiply-adds, the same selects and
// divisions), so that both give the same samples; the pixels beyond the
// last whole eight go through layerRowScalar. Pictures of noise select
// pixels at random, which costs the one-pixel loop a mispredicted branch or
// two per pixel and a read of the selection table from memory; here every
// pixel of a block takes the same road, a block without a selected pixel
// is only copied, and the selections of the others are computed from their
// cells as the table was (cellSelections).
namespace layer256 {
#pragma GCC push_options
#pragma GCC target("avx2")

// mask ? a : b, lane by lane.
inline __m256 pick(__m256 mask, __m256 a, __m256 b) { return _mm256_blendv_ps(b, a, mask); }
inline __m256 lt(__m256 a, __m256 b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }

// std::clamp(x, 0, 1): x < 0 ? 0 : 1 < x ? 1 : x.
inline __m256 clamp01(__m256 x)
{
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    return pick(lt(x, zero), zero, pick(lt(one, x), one, x));
}

inline __m256 unitOf(__m256i x) { return _mm256_div_ps(_mm256_cvtepi32_ps(x), _mm256_set1_ps(65535.0f)); }

// toSample: the clamped value times 65535, truncated.
inline __m256i samplesOf(__m256 x) { return _mm256_cvttps_epi32(_mm256_mul_ps(clamp01(x), _mm256_set1_ps(65535.0f))); }

inline __m256i perm(__m256i v, int a, int b, int c, int d, int e, int f, int g, int h)
{
    return _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(a, b, c, d, e, f, g, h));
}

// Eight interleaved RGB48 pixels as three planes of 32-bit samples.
inline void load8(const unsigned short *s, __m256i &r, __m256i &g, __m256i &b)
{
    const __m256i v0 = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s)));
    const __m256i v1 = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 8)));
    const __m256i v2 = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 16)));
    r = perm(_mm256_blend_epi32(_mm256_blend_epi32(v0, v1, 0x92), v2, 0x24), 0, 3, 6, 1, 4, 7, 2, 5);
    g = perm(_mm256_blend_epi32(_mm256_blend_epi32(v0, v1, 0x24), v2, 0x49), 1, 4, 7, 2, 5, 0, 3, 6);
    b = perm(_mm256_blend_epi32(_mm256_blend_epi32(v0, v1, 0x49), v2, 0x92), 2, 5, 0, 3, 6, 1, 4, 7);
}

// The inverse of load8 for samples 0 .. 65535.
inline void store8(unsigned short *d, __m256i r, __m256i g, __m256i b)
{
    const __m256i rt = perm(r, 0, 3, 6, 1, 4, 7, 2, 5);
    const __m256i gt = perm(g, 5, 0, 3, 6, 1, 4, 7, 2);
    const __m256i bt = perm(b, 2, 5, 0, 3, 6, 1, 4, 7);
    const __m256i v0 = _mm256_blend_epi32(_mm256_blend_epi32(rt, gt, 0x92), bt, 0x24);
    const __m256i v1 = _mm256_blend_epi32(_mm256_blend_epi32(rt, gt, 0x24), bt, 0x49);
    const __m256i v2 = _mm256_blend_epi32(_mm256_blend_epi32(rt, gt, 0x49), bt, 0x92);
    const __m256i p01 = _mm256_permute4x64_epi64(_mm256_packus_epi32(v0, v1), 0xD8);
    const __m256i p2 = _mm256_permute4x64_epi64(_mm256_packus_epi32(v2, v2), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(d), p01);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(d + 16), _mm256_castsi256_si128(p2));
}

// The table cells of eight pixels.
inline __m256i cellsOf(__m256i r, __m256i g, __m256i b)
{
    return _mm256_or_si256(
        _mm256_or_si256(_mm256_slli_epi32(_mm256_srli_epi32(r, 9), 14), _mm256_slli_epi32(_mm256_srli_epi32(g, 9), 7)),
        _mm256_srli_epi32(b, 9));
}

// All bits set in the lanes whose cell selects anything.
inline __m256i usedCells(__m256i cell)
{
    const __m256i word =
        _mm256_i32gather_epi32(reinterpret_cast<const int *>(s_cellUsed), _mm256_srli_epi32(cell, 5), 4);
    const __m256i bit = _mm256_and_si256(_mm256_srlv_epi32(word, _mm256_and_si256(cell, _mm256_set1_epi32(31))),
                                         _mm256_set1_epi32(1));
    return _mm256_sub_epi32(_mm256_setzero_si256(), bit);
}

// cyclic(x): x moved by whole turns into 0 .. 1.
inline __m256 cyclic8(__m256 x)
{
    x = _mm256_sub_ps(x, _mm256_floor_ps(x));
    return pick(_mm256_cmp_ps(x, _mm256_set1_ps(1.0f), _CMP_GE_OQ), _mm256_setzero_ps(), x);
}

// rgbToHsv of eight colours.
inline void hsv8(__m256 r, __m256 g, __m256 b, __m256 &h, __m256 &s, __m256 &v)
{
    const __m256 m1 = lt(g, b);
    const __m256 g1 = pick(m1, b, g), b1 = pick(m1, g, b);
    __m256 k = pick(m1, _mm256_set1_ps(-1.0f), _mm256_setzero_ps());
    const __m256 m2 = lt(r, g1);
    const __m256 r2 = pick(m2, g1, r), g2 = pick(m2, r, g1);
    k = pick(m2, _mm256_sub_ps(_mm256_set1_ps(-1.0f / 3.0f), k), k);
    const __m256 chroma = _mm256_sub_ps(r2, pick(lt(g2, b1), g2, b1));
    const __m256 eps = _mm256_set1_ps(1e-20f);
    h = _mm256_add_ps(
        k, _mm256_div_ps(_mm256_sub_ps(g2, b1), _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(6.0f), chroma), eps)));
    h = _mm256_andnot_ps(_mm256_set1_ps(-0.0f), h);
    s = _mm256_div_ps(chroma, _mm256_add_ps(r2, eps));
    v = r2;
}

// The table entry of the cell, 65535 * MP_clamp(x, 0, 1) truncated, as the
// HSV table stores it, back as a float 0 .. 1.
inline __m256 tableUnit(__m256 x)
{
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    x = pick(_mm256_cmp_ps(x, zero, _CMP_GE_OQ), pick(_mm256_cmp_ps(x, one, _CMP_LE_OQ), x, one), zero);
    const __m256i e = _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_set1_ps(65535.0f), x));
    return _mm256_div_ps(_mm256_cvtepi32_ps(e), _mm256_set1_ps(65535.0f));
}

// The selection table's entries of the cells of eight pixels, computed as
// fillRGBTable computes them from the HSV table (the cells' levels / 127
// through rgbToHsv), instead of read from the 4 MB table at random.
inline __m256i cellSelections(__m256i ri, __m256i gi, __m256i bi, const SLayerShift &sh)
{
    const SSelection &sel = *sh.sel;
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f), c127 = _mm256_set1_ps(127.0f);
    const __m256i r7 = _mm256_srli_epi32(ri, 9), g7 = _mm256_srli_epi32(gi, 9), b7 = _mm256_srli_epi32(bi, 9);
    __m256 h, s, v;
    hsv8(_mm256_div_ps(_mm256_cvtepi32_ps(r7), c127), _mm256_div_ps(_mm256_cvtepi32_ps(g7), c127),
         _mm256_div_ps(_mm256_cvtepi32_ps(b7), c127), h, s, v);
    (void)v;
    h = tableUnit(h);
    s = tableUnit(s);

    // selectionHS.
    const __m256 hMin = _mm256_set1_ps(sel.hMin), hMax = _mm256_set1_ps(sel.hMax);
    const __m256 sMin = _mm256_set1_ps(sel.sMin), sMax = _mm256_set1_ps(sel.sMax);
    const __m256 ge0 = _mm256_cmp_ps(h, hMin, _CMP_GE_OQ), le1 = _mm256_cmp_ps(h, hMax, _CMP_LE_OQ);
    const __m256 inHue = sel.hMin <= sel.hMax ? _mm256_and_ps(ge0, le1) : _mm256_or_ps(ge0, le1);
    const __m256 inSat = _mm256_and_ps(_mm256_cmp_ps(s, sMin, _CMP_GE_OQ), _mm256_cmp_ps(s, sMax, _CMP_LE_OQ));
    const __m256 inBoth = _mm256_and_ps(inHue, inSat);
    __m256 q;
    if (!(sel.softness > 0.0f)) {
        q = _mm256_and_ps(inBoth, one);
    } else {
        const float tS = sel.softness / 2.0f / (2.0f * kPi);
        const float uS = sel.softness / 2.0f;
        const __m256 t = _mm256_set1_ps(tS), u = _mm256_set1_ps(uS);
        const __m256 d1 = cyclic8(_mm256_sub_ps(hMin, h)), d2 = cyclic8(_mm256_sub_ps(h, hMax));
        const __m256 dh = pick(lt(d2, d1), d2, d1);
        const __m256 a = _mm256_sub_ps(one, _mm256_div_ps(dh, t));
        const __m256 hueGone = _mm256_andnot_ps(inHue, _mm256_cmp_ps(dh, t, _CMP_GT_OQ));
        __m256 ds = _mm256_set1_ps(std::numeric_limits<float>::infinity());
        ds = pick(lt(s, sMin), _mm256_sub_ps(sMin, s), ds);
        const __m256 above = _mm256_sub_ps(s, sMax);
        ds = pick(_mm256_cmp_ps(s, sMax, _CMP_GT_OQ), pick(lt(above, ds), above, ds), ds);
        const __m256 w = _mm256_sub_ps(one, _mm256_div_ps(ds, u));
        const __m256 satGone = _mm256_andnot_ps(inSat, _mm256_cmp_ps(ds, u, _CMP_GT_OQ));
        __m256 f = pick(inSat, a, pick(inHue, w, pick(lt(w, a), w, a)));
        f = _mm256_mul_ps(f, f);
        q = pick(inBoth, one, pick(_mm256_or_ps(hueGone, satGone), zero, f));
    }
    // The value factor and the invert.
    const __m256i level = _mm256_max_epi32(r7, _mm256_max_epi32(g7, b7));
    const __m256 vf = _mm256_i32gather_ps(sh.vOfMax, level, 4);
    q = pick(_mm256_cmp_ps(q, zero, _CMP_GT_OQ), _mm256_mul_ps(q, vf), q);
    if (sel.invert)
        q = _mm256_sub_ps(one, q);
    return _mm256_cvttps_epi32(_mm256_mul_ps(q, _mm256_set1_ps(65535.0f)));
}

void layerRow(const unsigned short *src, unsigned short *dst, std::size_t width, bool first, const SLayerShift &sh)
{
    const __m256 c65535 = _mm256_set1_ps(65535.0f), zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 dh = _mm256_set1_ps(sh.dh), ds = _mm256_set1_ps(sh.ds), dv = _mm256_set1_ps(sh.dv);
    const __m256 gain = _mm256_set1_ps(sh.gain), contrast = _mm256_set1_ps(sh.contrast);
    const __m256i five = _mm256_set1_epi32(5);
    std::size_t x = 0;
    for (; x + 8 <= width; x += 8, src += 24, dst += 24) {
        __m256i ri, gi, bi;
        load8(src, ri, gi, bi);
        const __m256i cell = cellsOf(ri, gi, bi);
        const __m256i used = usedCells(cell);
        if (_mm256_testz_si256(used, used)) {
            // Nothing selected: copied where the first layer writes another
            // buffer; elsewhere source and destination are the same.
            if (first)
                std::memcpy(dst, src, 24 * sizeof(unsigned short));
            continue;
        }
        const __m256i seli = cellSelections(ri, gi, bi, sh);
        const __m256 m = _mm256_div_ps(_mm256_cvtepi32_ps(seli), c65535);
        const __m256 r = unitOf(ri), g = unitOf(gi), b = unitOf(bi);

        // rgbToHsv.
        const __m256 m1 = lt(g, b);
        const __m256 g1 = pick(m1, b, g), b1 = pick(m1, g, b);
        __m256 k = pick(m1, _mm256_set1_ps(-1.0f), zero);
        const __m256 m2 = lt(r, g1);
        const __m256 r2 = pick(m2, g1, r), g2 = pick(m2, r, g1);
        k = pick(m2, _mm256_sub_ps(_mm256_set1_ps(-1.0f / 3.0f), k), k);
        const __m256 chroma = _mm256_sub_ps(r2, pick(lt(g2, b1), g2, b1));
        const __m256 eps = _mm256_set1_ps(1e-20f);
        __m256 h = _mm256_add_ps(
            k, _mm256_div_ps(_mm256_sub_ps(g2, b1), _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(6.0f), chroma), eps)));
        h = _mm256_andnot_ps(_mm256_set1_ps(-0.0f), h);
        __m256 s = _mm256_div_ps(chroma, _mm256_add_ps(r2, eps));
        __m256 v = r2;

        // The shifts.
        h = _mm256_add_ps(h, dh);
        h = _mm256_sub_ps(h, _mm256_floor_ps(h));
        h = pick(_mm256_cmp_ps(h, one, _CMP_GE_OQ), zero, h);
        s = clamp01(_mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(_mm256_add_ps(ds, s), half), gain), half));
        v = clamp01(_mm256_add_ps(v, dv));

        // hsvToRgb.
        const __m256 inUnit = _mm256_and_ps(_mm256_cmp_ps(h, zero, _CMP_GE_OQ), lt(h, one));
        h = pick(inUnit, h, _mm256_sub_ps(h, _mm256_floor_ps(h)));
        h = pick(_mm256_and_ps(_mm256_cmp_ps(h, zero, _CMP_GE_OQ), lt(h, one)), h, zero);
        const __m256 h6 = _mm256_mul_ps(h, _mm256_set1_ps(6.0f));
        const __m256i i = _mm256_min_epi32(_mm256_cvttps_epi32(_mm256_floor_ps(h6)), five);
        const __m256 f = _mm256_sub_ps(h6, _mm256_cvtepi32_ps(i));
        const __m256 p = _mm256_mul_ps(v, _mm256_sub_ps(one, s));
        const __m256 q = _mm256_mul_ps(v, _mm256_sub_ps(one, _mm256_mul_ps(f, s)));
        const __m256 t = _mm256_mul_ps(v, _mm256_sub_ps(one, _mm256_mul_ps(_mm256_sub_ps(one, f), s)));
        auto is = [&](int n) { return _mm256_castsi256_ps(_mm256_cmpeq_epi32(i, _mm256_set1_epi32(n))); };
        const __m256 i0 = is(0), i1 = is(1), i2 = is(2), i3 = is(3), i4 = is(4);
        __m256 cr = pick(i0, v, pick(i1, q, pick(i2, p, pick(i3, p, pick(i4, t, v)))));
        __m256 cg = pick(i0, t, pick(i1, v, pick(i2, v, pick(i3, q, p))));
        __m256 cb = pick(i0, p, pick(i1, p, pick(i2, t, pick(i3, v, pick(i4, v, q)))));
        const __m256 grey = _mm256_cmp_ps(s, zero, _CMP_EQ_OQ);
        cr = pick(grey, v, cr);
        cg = pick(grey, v, cg);
        cb = pick(grey, v, cb);

        // Contrast and the blend by the selection.
        const __m256 n = _mm256_sub_ps(one, m);
        auto mix = [&](__m256 c, __m256 o) {
            return samplesOf(_mm256_add_ps(
                _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(c, half), contrast), half), m),
                _mm256_mul_ps(o, n)));
        };
        const __m256i keep = _mm256_cmpeq_epi32(seli, _mm256_setzero_si256());
        store8(dst, _mm256_blendv_epi8(mix(cr, r), ri, keep), _mm256_blendv_epi8(mix(cg, g), gi, keep),
               _mm256_blendv_epi8(mix(cb, b), bi, keep));
    }
    if (x < width)
        layerRowScalar(src, dst, width - x, first, sh);
}

#pragma GCC pop_options
} // namespace layer256

// The row function of the vector path that runs (the AVX-512 path runs the
// AVX2 one).
using LayerRowFn = void (*)(const unsigned short *, unsigned short *, std::size_t, bool, const SLayerShift &);
LayerRowFn layerRowFunction()
{
    return MP_simdPath() >= MP_SIMD_AVX2 ? layer256::layerRow : layerRowScalar;
}

} // namespace

int MP_UI_CalcCMEffects(ColorModule::SData *data)
{
    if (!data || !data->m_pSrcBuffer || !data->m_pDstBuffer)
        return -2;
    MP_CoreLock lock;
    const bool times = showTimes();
    const double t0 = MP_UI_GetActualTime();
    if (times) {
        std::printf("---------------------------------------------------\r\n");
        std::printf("%6.2f ms - Time since last MP_UI_CalcCMEffects\r\n",
                    s_lastCMEffectsEnd < 0.0 ? 0.0 : t0 - s_lastCMEffectsEnd);
    }
    const ColorModule::SData &d = *data;
    const int height = std::max(0, d.m_iHeight);
    const std::size_t W = std::size_t(std::max(0, d.m_iWidth));
    bool first = true;
    for (int i = 0; i < ColorModule::SData::eLAYERS; ++i) {
        if (d.m_iActive[i] == 0)
            continue;
        double t = MP_UI_GetActualTime();
        const SSelection sel(d.m_iInverted[i], d.m_fSrcHueMin[i], d.m_fSrcHueMax[i], d.m_fSrcSatMin[i],
                             d.m_fSrcSatMax[i], d.m_fSrcVal[i], d.m_fSrcSoftness[i]);
        buildSelection(sel);
        if (times)
            std::printf(" Layer % 2d: %6.2f ms - MP_CM_CreateRGBTable \r\n", i, MP_UI_CalcTimeDifference(t));
        t = MP_UI_GetActualTime();
        SLayerShift sh = layerShift(sel, d.m_fDstHue[i], d.m_fDstSat[i], d.m_fDstVal[i], d.m_fDstSatContrast[i],
                                          d.m_fDstValContrast[i]);
        sh.sel = &sel;
        for (int m = 0; m < 128; ++m)
            sh.vOfMax[m] = MP_CM_Vtable[int(65535.0f * MP_clamp(float(m) / 127.0f, 0.0f, 1.0f))];
        const unsigned short *src = first ? d.m_pSrcBuffer : d.m_pDstBuffer;
        unsigned short *dst = d.m_pDstBuffer;
        const bool copyUnselected = first && src != dst;
        const LayerRowFn rowFn = layerRowFunction();
        if (W > 0)
            forEveryRowInterleaved(height, [&](int y) {
                const std::size_t o = std::size_t(y) * W * 3;
                rowFn(src + o, dst + o, W, copyUnselected, sh);
            });
        first = false;
        if (times)
            std::printf(" Layer % 2d: %6.2f ms - MP_CM_CalcCMLayer \r\n", i, MP_UI_CalcTimeDifference(t));
    }
    if (first && d.m_pSrcBuffer != d.m_pDstBuffer && W > 0 && height > 0)
        MP_CopyInBands(d.m_pDstBuffer, d.m_pSrcBuffer, W * std::size_t(height) * 3 * sizeof(unsigned short));
    s_lastCMEffectsEnd = MP_UI_GetActualTime();
    if (times)
        std::printf("%6.2f ms - MP_UI_CalcCMEffects Full \r\n", s_lastCMEffectsEnd - t0);
    return 0;
}

namespace {

inline float unit(unsigned short x) { return float(x) / 65535.0f; }
inline unsigned short blendSample(float x) { return (unsigned short)int(std::min(1.0f, std::max(0.0f, x)) * 65535.0f); }

// One pixel of the HSL blend `type` (0 .. 4) at opacity p.
inline void hslBlendPixel(const unsigned short *s, unsigned short *d, int type, float p)
{
    const float sr = unit(s[0]), sg = unit(s[1]), sb = unit(s[2]);
    const float dr = unit(d[0]), dg = unit(d[1]), db = unit(d[2]);
    const float q = 1.0f - p;
    if (type == 0) {
        float h, sat, v;
        MP_UI_RGBtoHSV(&h, &sat, &v, sr, sg, sb);
        float r, g, b;
        MP_UI_HSVtoRGB(&r, &g, &b, cyclic(h), std::max(0.001f, sat), std::clamp(dg, 0.0f, 1.0f));
        d[0] = blendSample(r * p + dr * q);
        d[1] = blendSample(g * p + dg * q);
        d[2] = blendSample(b * p + db * q);
        return;
    }
    float k;
    switch (type) {
    case 1: k = std::max(0.001f, dg) / std::max(0.001f, (sr + sg + sb) / 3.0f); break;
    case 2: k = std::max(0.001f, dg) / std::max(0.001f, 0.2126f * sr + 0.7152f * sg + 0.0722f * sb); break;
    case 3: k = (dr * dr + dg * dg + db * db) / std::max(0.001f, sr * sr + sg * sg + sb * sb); break;
    default:
        k = std::sqrt(dr * dr + dg * dg + db * db) / std::max(0.001f, std::sqrt(sr * sr + sg * sg + sb * sb));
        break;
    }
    d[0] = blendSample(sr * k * p + dr * q);
    d[1] = blendSample(sg * k * p + dg * q);
    d[2] = blendSample(sb * k * p + db * q);
}

} // namespace

void MP_UI_HslBlend(int width, int height, const unsigned short *source, unsigned short *destination, int type,
                    float opacity)
{
    // Opacity 0 (or NaN) keeps the destination exactly; another type changes
    // nothing.
    if (!source || !destination || badImage(width, height) || type < 0 || type > 4 || !(opacity > 0.0f))
        return;
    const float p = std::min(1.0f, opacity);
    MP_CoreLock lock;
    const std::size_t W = std::size_t(width);
    MP_ForEveryBand(0, height, MP_GetBandCount(), [&](int first, int last, int) {
        for (int y = first; y < last; ++y) {
            const unsigned short *s = source + std::size_t(y) * W * 3;
            unsigned short *d = destination + std::size_t(y) * W * 3;
            for (std::size_t x = 0; x < W; ++x)
                hslBlendPixel(s + x * 3, d + x * 3, type, p);
        }
    });
}
