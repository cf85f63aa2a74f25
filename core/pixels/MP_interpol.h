#pragma once
// Texel samplers: bilinear reads of RGB48, RGB24 and Grey16 images at a
// fractional position, in 14-bit fixed point, with three edge rules (clamp to
// the image, wrap around, black outside), the nearest-texel readers of the
// same kinds, and the row resamplers of the exposure alignment, which take
// their horizontal and vertical weights from MP_iinterpoltable.
//
// Pixel (i, j) sits at x = i, y = j. The integer part of a coordinate is
// taken by truncation toward zero and the fraction is x - (int)x, so under
// the clamp rule a coordinate in (-1, 0) extrapolates from columns 0 and 1.
// Float results are the 16-bit value times 1/65535.
//
// Every sampler is pure apart from its outputs: no state, no allocation, safe
// from any number of band tasks at once. The per-pixel samplers are inline
// so operator kernels in other libraries get them without a call.
//
// Robustness: NaN coordinates are taken as 0 (the first column or row; black
// under the black-outside rule) and coordinates beyond +-2^30 are limited
// before truncation, so no input makes the integer conversion undefined.
// The wrap rule reduces far coordinates with fmod. An empty image (w or h
// below 1) or a null buffer samples as 0.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/runtime/MP_math.h"

struct MP_float2 {
    float x, y;
};

// ---- Alignment interpolation curve -------------------------------------------
// Weight 0 .. 16384 for a fraction quantised to (int)(fraction * 255.0) & 255.
extern int MP_iinterpoltable[256];
// Fills MP_iinterpoltable with (int)(16384 * clamp(curve(k / 255), 0, 1)):
// 1 linear, 2 square root, 3 cube root, 4 sine, 5 sine of square root,
// 6 sine of cube root (each odd-symmetric about 0.5); any other type gives 0.
void MP_UI_CalcZoomTable(int type);

// ---- Bilinear samplers (declared here, defined inline below) ------------------
// RGB48, clamp rule.
inline MP_float3 MP_tex2D16intBilinear(int w, int h, const std::uint16_t *buf, float x, float y);
inline float MP_tex2D16intBilinearR(int w, int h, const std::uint16_t *buf, float x, float y);
inline float MP_tex2D16intBilinearG(int w, int h, const std::uint16_t *buf, float x, float y);
inline float MP_tex2D16intBilinearB(int w, int h, const std::uint16_t *buf, float x, float y);
inline void MP_tex2D16intBilinearToInt(int w, int h, const std::uint16_t *buf, int *r, int *g, int *b, float x, float y);
inline void MP_tex2D16intBilinearAddToInt(int w, int h, const std::uint16_t *buf, int *r, int *g, int *b, float x, float y);
// The 16-bit stores clamp to 0 .. 65535 (extrapolation at negative
// coordinates can leave that range).
inline void MP_tex2D16intBilinearToUShort(int w, int h, const std::uint16_t *buf, std::uint16_t *r, std::uint16_t *g,
                                          std::uint16_t *b, float x, float y);
inline void MP_tex2D16intBilinearToUShortRG(int w, int h, const std::uint16_t *buf, std::uint16_t *r, std::uint16_t *g,
                                            float x, float y);
// Black outside: the last column and row count as outside.
inline void MP_tex2D16intBilinearToUShortBlackBorder(int w, int h, const std::uint16_t *buf, std::uint16_t *r,
                                                     std::uint16_t *g, std::uint16_t *b, float x, float y);
inline int MP_tex2D16intBilinearGreenToInt(int w, int h, const std::uint16_t *buf, float x, float y);
// ((R + G + B) * 0.3333 - mean)^2 of the sample, channels as floats.
inline float MP_tex2D16intBilinearAddVar(int w, int h, const std::uint16_t *buf, float mean, float x, float y);
// RGB48, wrap rule.
inline MP_float3 MP_tex2D16intBilinearSeemless(int w, int h, const std::uint16_t *buf, float x, float y);
inline void MP_tex2D16intBilinearSeemlessToInt(int w, int h, const std::uint16_t *buf, int *r, int *g, int *b, float x,
                                               float y);
inline float MP_tex2D16intBilinearSeemlessG(int w, int h, const std::uint16_t *buf, float x, float y);
inline MP_float2 MP_tex2D16intBilinearSeemlessRB(int w, int h, const std::uint16_t *buf, float x, float y);
// Grey16, clamp rule.
inline float MP_tex2D16ushortBilinearGrey(int w, int h, const std::uint16_t *buf, float x, float y);
// RGB48, 64-bit clamp: any coordinate at or beyond the size, and any negative
// one, reads the last column or row; offsets in 64-bit arithmetic.
inline void MP_ui64_tex2D16intBilinearToInt(int w, int h, const std::uint16_t *buf, int *r, int *g, int *b, float x,
                                            float y);
// RGB24 (8-bit channels scaled by 256: 255 becomes 65280), clamp rule.
inline MP_float3 MP_tex2D8intBilinear(int w, int h, const std::uint8_t *buf, float x, float y);
inline MP_float2 MP_tex2D8intBilinearRG(int w, int h, const std::uint8_t *buf, float x, float y);
inline int MP_tex2D8intBilinearGreenToInt(int w, int h, const std::uint8_t *buf, float x, float y);
// RGB24, wrap rule.
inline MP_float3 MP_tex2D8intBilinearSeemless(int w, int h, const std::uint8_t *buf, float x, float y);
inline float MP_tex2D8intBilinearSeemlessG(int w, int h, const std::uint8_t *buf, float x, float y);
inline int MP_tex2D8intBilinearSeemlessGToInt(int w, int h, const std::uint8_t *buf, float x, float y);
inline MP_float2 MP_tex2D8intBilinearSeemlessRB(int w, int h, const std::uint8_t *buf, float x, float y);
// Two RGB24 textures of the same size, wrap rule: adds R, G, B of the first
// and R, B of the second (as 16-bit scaled ints) to five accumulators.
inline void MP_tex2D8intBilinearSeemlessRGBUVaddToInt(int w, int h, const std::uint8_t *buf, const std::uint8_t *uv,
                                                      int *r, int *g, int *b, int *u, int *v, float x, float y);

// ---- Nearest-texel readers ------------------------------------------------------
inline MP_float3 MP_tex2D16intClip(int x, int y, int w, int h, const std::uint16_t *buf);
inline float MP_tex2D16intClipAddVar(int x, int y, int w, int h, const std::uint16_t *buf, float mean);
inline MP_float3 MP_tex2D16intSeemless(int w, int h, const std::uint16_t *buf, float x, float y);
inline void MP_tex2D16intToInt(int w, int h, const std::uint16_t *buf, int *r, int *g, int *b, float x, float y);
inline int MP_tex2D16intGreenToInt(int w, int h, const std::uint16_t *buf, float x, float y);
inline void MP_tex2D8intToInt(int w, int h, const std::uint8_t *buf, int *r, int *g, int *b, float x, float y);
inline void MP_ui64_tex2D16intToInt(int w, int h, const std::uint16_t *buf, int *r, int *g, int *b, float x, float y);
// float3 buffer (three floats per pixel) and float buffer; sizes as floats.
inline MP_float3 MP_tex2D(const float *buf, float x, float y, float w, float h);
inline float MP_val2D(const float *buf, float x, float y, float w, float h);

// ---- Alignment resamplers (RGB48 in, 16-bit out, weights from MP_iinterpoltable) ----
// One pixel, clamp rule; out receives three 16-bit values.
void MP_tex2D16intAlignToUShort(int w, int h, const std::uint16_t *src, std::uint16_t *out, float x, float y);
// One destination row of w pixels at x = xstart + i * xstep (accumulated)
// from source row y.
void MP_line2D16intAlignToUShort(int w, int h, const std::uint16_t *src, std::uint16_t *dst, float xstart, float xstep,
                                 float y);
// The same, leaving out (not writing) pixels whose (int)x lies outside the row.
void MP_lineclip2D16intAlignToUShort(int w, int h, const std::uint16_t *src, std::uint16_t *dst, float xstart,
                                     float xstep, float y);
// Remap table: four ints per output column: x0 * 3, x1 * 3 (channel offsets
// within a row), the weight of x1 and a valid flag (1 when the column lies
// inside the row). Invalid entries also carry the clamped columns and
// weight, so the unclipped resampler reads defined offsets for them.
void MP_calcremaptablezoomAlignToUShort(int count, int *remap, float xstart, float xstep);
// One destination row of w pixels with columns and weights from the table
// (w entries); the clip variant writes only valid entries.
void MP_line2D16intAlignToUShortRemapTable(int w, int h, const std::uint16_t *src, std::uint16_t *dst,
                                           const int *remap, float y);
void MP_lineclip2D16intAlignToUShortRemapTable(int w, int h, const std::uint16_t *src, std::uint16_t *dst,
                                               const int *remap, float y);
// One destination row of a turned picture (w x h, both source and
// destination): pixel i samples the source at (fx + (lx - fx) * t,
// fy + (ly - fy) * t) with t = float(i) / float(w). Pixels whose truncated
// source position lies outside the picture are left out (not written).
// Bilinear: each written pixel equals MP_tex2D16intAlignToUShort at that
// position; otherwise the pixel at the truncated position is copied.
void MP_lineturn2D16intAlignToUShort(int w, int h, const std::uint16_t *src, std::uint16_t *dst, float fx, float fy,
                                     float lx, float ly, bool bilinear);

// =================================================================================
// Inline definitions
// =================================================================================
namespace mp_interpol {

constexpr float kToFloat = 1.5259022e-05f; // 1 / 65535
constexpr float kCoordLimit = 1073741824.0f; // 2^30

// NaN becomes 0; values beyond +-2^30 are limited so truncation stays defined
// (under the clamp rules they read the same edge pixel either way).
inline float safeCoord(float x)
{
    if (x >= -kCoordLimit)
        return x <= kCoordLimit ? x : kCoordLimit;
    return x != x ? 0.0f : -kCoordLimit;
}

// Offsets (in buffer elements) of the four neighbours and the 14-bit weights.
struct Taps {
    std::int64_t o00, o01, o10, o11; // (x0, y0), (x0, y1), (x1, y0), (x1, y1)
    int fx, fy;
};

inline void setOffsets(Taps &t, int w, int x0, int x1, int y0, int y1, int channels)
{
    const std::int64_t r0 = std::int64_t(y0) * w;
    const std::int64_t r1 = std::int64_t(y1) * w;
    t.o00 = (r0 + x0) * channels;
    t.o01 = (r1 + x0) * channels;
    t.o10 = (r0 + x1) * channels;
    t.o11 = (r1 + x1) * channels;
}

// Clamp rule; fractions from the unclamped truncation.
inline Taps clampTaps(int w, int h, float x, float y, int channels)
{
    x = safeCoord(x);
    y = safeCoord(y);
    const int ix = int(x), iy = int(y);
    Taps t;
    t.fx = int(16384.0f * (x - float(ix)));
    t.fy = int((y - float(iy)) * 16384.0f);
    const int x0 = MP_iclamp(ix, 0, w - 1), y0 = MP_iclamp(iy, 0, h - 1);
    const int x1 = x0 + 1 < w ? x0 + 1 : w - 1;
    const int y1 = y0 + 1 < h ? y0 + 1 : h - 1;
    setOffsets(t, w, x0, x1, y0, y1, channels);
    return t;
}

// 64-bit clamp: the truncated coordinate compared as unsigned 64-bit.
inline Taps clamp64Taps(int w, int h, float x, float y, int channels)
{
    x = safeCoord(x);
    y = safeCoord(y);
    const std::int64_t ix = std::int64_t(x), iy = std::int64_t(y);
    Taps t;
    t.fx = int(16384.0f * (x - float(ix)));
    t.fy = int((y - float(iy)) * 16384.0f);
    const std::uint64_t ux = std::uint64_t(ix) >= std::uint64_t(w) ? std::uint64_t(w - 1) : std::uint64_t(ix);
    const std::uint64_t uy = std::uint64_t(iy) >= std::uint64_t(h) ? std::uint64_t(h - 1) : std::uint64_t(iy);
    const std::uint64_t ux1 = ux + 1 < std::uint64_t(w) ? ux + 1 : std::uint64_t(w - 1);
    const std::uint64_t uy1 = uy + 1 < std::uint64_t(h) ? uy + 1 : std::uint64_t(h - 1);
    const std::uint64_t uw = std::uint64_t(w), c = std::uint64_t(channels);
    t.o00 = std::int64_t((uy * uw + ux) * c);
    t.o01 = std::int64_t((uy1 * uw + ux) * c);
    t.o10 = std::int64_t((uy * uw + ux1) * c);
    t.o11 = std::int64_t((uy1 * uw + ux1) * c);
    return t;
}

// Brings a coordinate into [0, size]: one addition for the common case just
// below 0, fmod for far positions (adding the size to a large float changes
// nothing, so repeated addition would never end). NaN and infinities give 0.
inline float wrapCoord(float x, int size)
{
    const float s = float(size);
    if (x >= 0.0f && x < s)
        return x;
    if (x < 0.0f && x >= -s)
        return x + s;
    x = std::fmod(x, s);
    if (x != x)
        return 0.0f;
    if (x < 0.0f)
        x += s;
    return x;
}

inline int wrapIndex(int i, int size)
{
    if (i >= size) {
        i -= size;
        if (i >= size)
            i = 0; // only when the size is not exact as a float
    }
    return i;
}

// Wrap rule; fractions from the adjusted coordinates, never negative.
inline Taps wrapTaps(int w, int h, float x, float y, int channels)
{
    x = wrapCoord(x, w);
    y = wrapCoord(y, h);
    const int tx = int(x), ty = int(y);
    Taps t;
    t.fx = int(16384.0f * (x - float(tx)));
    t.fy = int((y - float(ty)) * 16384.0f);
    const int x0 = wrapIndex(tx, w), y0 = wrapIndex(ty, h);
    const int x1 = x0 + 1 == w ? 0 : x0 + 1;
    const int y1 = y0 + 1 == h ? 0 : y0 + 1;
    setOffsets(t, w, x0, x1, y0, y1, channels);
    return t;
}

// One channel of a 16-bit source. The vertical step fits 32 bits even with
// negative weights; the horizontal one is widened because an extrapolated
// column value can exceed 65535 and the opposite weight 16384.
inline int lerp16(const std::uint16_t *p, const Taps &t)
{
    const int left = (t.fy * int(p[t.o01]) + (16384 - t.fy) * int(p[t.o00])) >> 14;
    const int right = (t.fy * int(p[t.o11]) + (16384 - t.fy) * int(p[t.o10])) >> 14;
    return int((std::int64_t(t.fx) * right + std::int64_t(16384 - t.fx) * left) >> 14);
}

// One channel of an 8-bit source: the vertical shift by 6 also scales by 256.
inline int lerp8(const std::uint8_t *p, const Taps &t)
{
    const int left = (t.fy * int(p[t.o01]) + (16384 - t.fy) * int(p[t.o00])) >> 6;
    const int right = (t.fy * int(p[t.o11]) + (16384 - t.fy) * int(p[t.o10])) >> 6;
    return int((std::int64_t(t.fx) * right + std::int64_t(16384 - t.fx) * left) >> 14);
}

inline std::uint16_t toUShort(int v) { return std::uint16_t(v < 0 ? 0 : (v > 65535 ? 65535 : v)); }

inline bool empty(int w, int h, const void *buf) { return w <= 0 || h <= 0 || buf == nullptr; }

inline std::int64_t nearestClamp(int w, int h, int ix, int iy)
{
    return std::int64_t(MP_iclamp(iy, 0, h - 1)) * w + MP_iclamp(ix, 0, w - 1);
}

inline std::int64_t nearestClamp64(int w, int h, float x, float y)
{
    const std::uint64_t ux = std::uint64_t(std::int64_t(safeCoord(x)));
    const std::uint64_t uy = std::uint64_t(std::int64_t(safeCoord(y)));
    const std::uint64_t cx = ux >= std::uint64_t(w) ? std::uint64_t(w - 1) : ux;
    const std::uint64_t cy = uy >= std::uint64_t(h) ? std::uint64_t(h - 1) : uy;
    return std::int64_t(cy * std::uint64_t(w) + cx);
}

inline float variance(int r, int g, int b, float mean)
{
    const float d = (float(r) * kToFloat + float(g) * kToFloat + float(b) * kToFloat) * 0.3333f - mean;
    return d * d;
}

} // namespace mp_interpol

// ---- RGB48, clamp rule -----------------------------------------------------------
inline MP_float3 MP_tex2D16intBilinear(int w, int h, const std::uint16_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return {0.0f, 0.0f, 0.0f};
    const Taps t = clampTaps(w, h, x, y, 3);
    return {float(lerp16(buf, t)) * kToFloat, float(lerp16(buf + 1, t)) * kToFloat,
            float(lerp16(buf + 2, t)) * kToFloat};
}

inline float MP_tex2D16intBilinearR(int w, int h, const std::uint16_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return 0.0f;
    return float(lerp16(buf, clampTaps(w, h, x, y, 3))) * kToFloat;
}

inline float MP_tex2D16intBilinearG(int w, int h, const std::uint16_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return 0.0f;
    return float(lerp16(buf + 1, clampTaps(w, h, x, y, 3))) * kToFloat;
}

inline float MP_tex2D16intBilinearB(int w, int h, const std::uint16_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return 0.0f;
    return float(lerp16(buf + 2, clampTaps(w, h, x, y, 3))) * kToFloat;
}

inline void MP_tex2D16intBilinearToInt(int w, int h, const std::uint16_t *buf, int *r, int *g, int *b, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf)) {
        *r = *g = *b = 0;
        return;
    }
    const Taps t = clampTaps(w, h, x, y, 3);
    *r = lerp16(buf, t);
    *g = lerp16(buf + 1, t);
    *b = lerp16(buf + 2, t);
}

inline void MP_tex2D16intBilinearAddToInt(int w, int h, const std::uint16_t *buf, int *r, int *g, int *b, float x,
                                          float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return;
    const Taps t = clampTaps(w, h, x, y, 3);
    *r += lerp16(buf, t);
    *g += lerp16(buf + 1, t);
    *b += lerp16(buf + 2, t);
}

inline void MP_tex2D16intBilinearToUShort(int w, int h, const std::uint16_t *buf, std::uint16_t *r, std::uint16_t *g,
                                          std::uint16_t *b, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf)) {
        *r = *g = *b = 0;
        return;
    }
    const Taps t = clampTaps(w, h, x, y, 3);
    *r = toUShort(lerp16(buf, t));
    *g = toUShort(lerp16(buf + 1, t));
    *b = toUShort(lerp16(buf + 2, t));
}

inline void MP_tex2D16intBilinearToUShortRG(int w, int h, const std::uint16_t *buf, std::uint16_t *r, std::uint16_t *g,
                                            float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf)) {
        *r = *g = 0;
        return;
    }
    const Taps t = clampTaps(w, h, x, y, 3);
    *r = toUShort(lerp16(buf, t));
    *g = toUShort(lerp16(buf + 1, t));
}

inline void MP_tex2D16intBilinearToUShortBlackBorder(int w, int h, const std::uint16_t *buf, std::uint16_t *r,
                                                     std::uint16_t *g, std::uint16_t *b, float x, float y)
{
    using namespace mp_interpol;
    // NaN fails the range test below and so counts as outside.
    if (empty(w, h, buf) || !(x > -kCoordLimit && x < kCoordLimit && y > -kCoordLimit && y < kCoordLimit)) {
        *r = *g = *b = 0;
        return;
    }
    const int ix = int(x), iy = int(y);
    if (ix < 0 || iy < 0 || ix >= w - 1 || iy >= h - 1) {
        *r = *g = *b = 0;
        return;
    }
    Taps t;
    t.fx = int(16384.0f * (x - float(ix)));
    t.fy = int((y - float(iy)) * 16384.0f);
    setOffsets(t, w, ix, ix + 1, iy, iy + 1, 3);
    *r = toUShort(lerp16(buf, t));
    *g = toUShort(lerp16(buf + 1, t));
    *b = toUShort(lerp16(buf + 2, t));
}

inline int MP_tex2D16intBilinearGreenToInt(int w, int h, const std::uint16_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return 0;
    return lerp16(buf + 1, clampTaps(w, h, x, y, 3));
}

inline float MP_tex2D16intBilinearAddVar(int w, int h, const std::uint16_t *buf, float mean, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return 0.0f;
    const Taps t = clampTaps(w, h, x, y, 3);
    return variance(lerp16(buf, t), lerp16(buf + 1, t), lerp16(buf + 2, t), mean);
}

// ---- RGB48, wrap rule ------------------------------------------------------------
inline MP_float3 MP_tex2D16intBilinearSeemless(int w, int h, const std::uint16_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return {0.0f, 0.0f, 0.0f};
    const Taps t = wrapTaps(w, h, x, y, 3);
    return {float(lerp16(buf, t)) * kToFloat, float(lerp16(buf + 1, t)) * kToFloat,
            float(lerp16(buf + 2, t)) * kToFloat};
}

inline void MP_tex2D16intBilinearSeemlessToInt(int w, int h, const std::uint16_t *buf, int *r, int *g, int *b, float x,
                                               float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf)) {
        *r = *g = *b = 0;
        return;
    }
    const Taps t = wrapTaps(w, h, x, y, 3);
    *r = lerp16(buf, t);
    *g = lerp16(buf + 1, t);
    *b = lerp16(buf + 2, t);
}

inline float MP_tex2D16intBilinearSeemlessG(int w, int h, const std::uint16_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return 0.0f;
    return float(lerp16(buf + 1, wrapTaps(w, h, x, y, 3))) * kToFloat;
}

inline MP_float2 MP_tex2D16intBilinearSeemlessRB(int w, int h, const std::uint16_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return {0.0f, 0.0f};
    const Taps t = wrapTaps(w, h, x, y, 3);
    return {float(lerp16(buf, t)) * kToFloat, float(lerp16(buf + 2, t)) * kToFloat};
}

// ---- Grey16 and 64-bit -------------------------------------------------------------
inline float MP_tex2D16ushortBilinearGrey(int w, int h, const std::uint16_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return 0.0f;
    return float(lerp16(buf, clampTaps(w, h, x, y, 1))) * kToFloat;
}

inline void MP_ui64_tex2D16intBilinearToInt(int w, int h, const std::uint16_t *buf, int *r, int *g, int *b, float x,
                                            float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf)) {
        *r = *g = *b = 0;
        return;
    }
    const Taps t = clamp64Taps(w, h, x, y, 3);
    *r = lerp16(buf, t);
    *g = lerp16(buf + 1, t);
    *b = lerp16(buf + 2, t);
}

// ---- RGB24 -------------------------------------------------------------------------
inline MP_float3 MP_tex2D8intBilinear(int w, int h, const std::uint8_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return {0.0f, 0.0f, 0.0f};
    const Taps t = clampTaps(w, h, x, y, 3);
    return {float(lerp8(buf, t)) * kToFloat, float(lerp8(buf + 1, t)) * kToFloat, float(lerp8(buf + 2, t)) * kToFloat};
}

inline MP_float2 MP_tex2D8intBilinearRG(int w, int h, const std::uint8_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return {0.0f, 0.0f};
    const Taps t = clampTaps(w, h, x, y, 3);
    return {float(lerp8(buf, t)) * kToFloat, float(lerp8(buf + 1, t)) * kToFloat};
}

inline int MP_tex2D8intBilinearGreenToInt(int w, int h, const std::uint8_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return 0;
    return lerp8(buf + 1, clampTaps(w, h, x, y, 3));
}

inline MP_float3 MP_tex2D8intBilinearSeemless(int w, int h, const std::uint8_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return {0.0f, 0.0f, 0.0f};
    const Taps t = wrapTaps(w, h, x, y, 3);
    return {float(lerp8(buf, t)) * kToFloat, float(lerp8(buf + 1, t)) * kToFloat, float(lerp8(buf + 2, t)) * kToFloat};
}

inline float MP_tex2D8intBilinearSeemlessG(int w, int h, const std::uint8_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return 0.0f;
    return float(lerp8(buf + 1, wrapTaps(w, h, x, y, 3))) * kToFloat;
}

inline int MP_tex2D8intBilinearSeemlessGToInt(int w, int h, const std::uint8_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return 0;
    return lerp8(buf + 1, wrapTaps(w, h, x, y, 3));
}

inline MP_float2 MP_tex2D8intBilinearSeemlessRB(int w, int h, const std::uint8_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return {0.0f, 0.0f};
    // (value * 256) >> 14 equals value >> 6 for every integer, so the shared
    // 8-bit step gives the same result.
    const Taps t = wrapTaps(w, h, x, y, 3);
    return {float(lerp8(buf, t)) * kToFloat, float(lerp8(buf + 2, t)) * kToFloat};
}

inline void MP_tex2D8intBilinearSeemlessRGBUVaddToInt(int w, int h, const std::uint8_t *buf, const std::uint8_t *uv,
                                                      int *r, int *g, int *b, int *u, int *v, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf) || uv == nullptr)
        return;
    // The column form c0 * 256 + (((c1 - c0) * fy) >> 6) is algebraically the
    // 8-bit step of lerp8 (both round toward minus infinity). Far positions
    // are reduced by fmod inside the wrap.
    const Taps t = wrapTaps(w, h, x, y, 3);
    *r += lerp8(buf, t);
    *g += lerp8(buf + 1, t);
    *b += lerp8(buf + 2, t);
    *u += lerp8(uv, t);
    *v += lerp8(uv + 2, t);
}

// ---- Nearest-texel readers -----------------------------------------------------------
inline MP_float3 MP_tex2D16intClip(int x, int y, int w, int h, const std::uint16_t *buf)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return {0.0f, 0.0f, 0.0f};
    const std::uint16_t *p = buf + nearestClamp(w, h, x, y) * 3;
    return {float(p[0]) * kToFloat, float(p[1]) * kToFloat, float(p[2]) * kToFloat};
}

inline float MP_tex2D16intClipAddVar(int x, int y, int w, int h, const std::uint16_t *buf, float mean)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return 0.0f;
    const std::uint16_t *p = buf + nearestClamp(w, h, x, y) * 3;
    return variance(p[0], p[1], p[2], mean);
}

inline MP_float3 MP_tex2D16intSeemless(int w, int h, const std::uint16_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return {0.0f, 0.0f, 0.0f};
    int ix = int(safeCoord(x)) % w, iy = int(safeCoord(y)) % h;
    if (ix < 0)
        ix += w;
    if (iy < 0)
        iy += h;
    const std::uint16_t *p = buf + (std::int64_t(iy) * w + ix) * 3;
    return {float(p[0]) * kToFloat, float(p[1]) * kToFloat, float(p[2]) * kToFloat};
}

inline void MP_tex2D16intToInt(int w, int h, const std::uint16_t *buf, int *r, int *g, int *b, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf)) {
        *r = *g = *b = 0;
        return;
    }
    const std::uint16_t *p = buf + nearestClamp(w, h, int(safeCoord(x)), int(safeCoord(y))) * 3;
    *r = p[0];
    *g = p[1];
    *b = p[2];
}

inline int MP_tex2D16intGreenToInt(int w, int h, const std::uint16_t *buf, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf))
        return 0;
    return buf[nearestClamp(w, h, int(safeCoord(x)), int(safeCoord(y))) * 3 + 1];
}

inline void MP_tex2D8intToInt(int w, int h, const std::uint8_t *buf, int *r, int *g, int *b, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf)) {
        *r = *g = *b = 0;
        return;
    }
    const std::uint8_t *p = buf + nearestClamp(w, h, int(safeCoord(x)), int(safeCoord(y))) * 3;
    *r = int(p[0]) * 256;
    *g = int(p[1]) * 256;
    *b = int(p[2]) * 256;
}

inline void MP_ui64_tex2D16intToInt(int w, int h, const std::uint16_t *buf, int *r, int *g, int *b, float x, float y)
{
    using namespace mp_interpol;
    if (empty(w, h, buf)) {
        *r = *g = *b = 0;
        return;
    }
    const std::uint16_t *p = buf + nearestClamp64(w, h, x, y) * 3;
    *r = p[0];
    *g = p[1];
    *b = p[2];
}

inline MP_float3 MP_tex2D(const float *buf, float x, float y, float w, float h)
{
    using namespace mp_interpol;
    const int iw = int(safeCoord(w)), ih = int(safeCoord(h));
    if (empty(iw, ih, buf))
        return {0.0f, 0.0f, 0.0f};
    const float *p = buf + nearestClamp(iw, ih, int(safeCoord(x)), int(safeCoord(y))) * 3;
    return {p[0], p[1], p[2]};
}

inline float MP_val2D(const float *buf, float x, float y, float w, float h)
{
    using namespace mp_interpol;
    const int iw = int(safeCoord(w)), ih = int(safeCoord(h));
    if (empty(iw, ih, buf))
        return 0.0f;
    return buf[nearestClamp(iw, ih, int(safeCoord(x)), int(safeCoord(y)))];
}
