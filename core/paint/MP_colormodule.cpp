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
#include "core/runtime/kernelthreads.h"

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
// from the source, later layers leave them.
void layerRow(const unsigned short *src, unsigned short *dst, std::size_t width, bool first, const SLayerShift &sh)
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
        const SLayerShift sh = layerShift(sel, d.m_fDstHue[i], d.m_fDstSat[i], d.m_fDstVal[i], d.m_fDstSatContrast[i],
                                          d.m_fDstValContrast[i]);
        const unsigned short *src = first ? d.m_pSrcBuffer : d.m_pDstBuffer;
        unsigned short *dst = d.m_pDstBuffer;
        const bool copyUnselected = first && src != dst;
        if (W > 0)
            forEveryRowInterleaved(height, [&](int y) {
                const std::size_t o = std::size_t(y) * W * 3;
                layerRow(src + o, dst + o, W, copyUnselected, sh);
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
