/*
 * Computes the hue and palette operators one pixel at a time as a reference for exact comparison.
 * A named wrapper picks the template variant, MP_colorPointRows hands each colour to the lambda,
 * and the lambda splits it into hue, saturation and value and returns the changed colour.
 * Parameters come from MP_frameBlock and, for some tasks, curves from the shared MP_temp tables;
 * both are only read here, so they must be filled before a task runs. The order of float
 * operations and the exact constants are part of the result, so even an algebraically equal
 * rewrite can break the comparison.
 */
#pragma once
// The row tasks of the hue and palette operators pixel by pixel, as they
// were before their rows were computed in vector lanes: the tests run an
// entry with these tasks in place of its own (MP_frameSubstituteMainTaskForTest) and ask for
// the same pixels bit for bit.

#include "core/operators/color/MP_color_internal.h"
#include "core/operators/color/MP_colorhsv.h"

#include <cmath>

namespace mptest::hueref {


// ---- HSL and AdjustHSL ------------------------------------------------------------
// Block: f[0] hue turn in turns (s0 - 0.5), f[1] saturation offset, f[2]
// value offset; AdjustHSL adds f[3] the tolerance and f[4..6] the hue,
// saturation and value of the chosen colour.
enum { kTurn = 0, kSat = 1, kVal = 2, kTol = 3, kRefH = 4, kRefS = 5, kRefV = 6 };

// Applies the same turn and offsets to every pixel, then blends with the input colour. A turn of
// 0.25 in the block is 90 degrees.
template <bool FULL> void hslRows(TaskFuncParams tp)
{
    const float *f = MP_frameBlock.f;
    const float turn = 360.0f * f[kTurn];
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c) {
        const MP_Hsv x = splitHsv(c);
        // The floor of 0.001 applies to greys as well, so a pixel never reaches the rebuild with
        // zero saturation.
        const float S = MP_clamp(x.s + f[kSat], 0.001f, 1.0f);
        const float h = MP_wrapHue(x.h + turn);
        const float V = MP_clamp(x.v + f[kVal], 0.0f, 1.0f);
        const MP_float3 n = rebuildHsv(h, S, V, c);
        // The blend weight is looked up by the luminance of the input colour, not of the changed
        // one.
        return MP_frameToneMix(c, n, MP_temp2_table[MP_colorIndex(MP_colorLum(lw, c))]);
    });
}

// Changes a pixel by its closeness to the chosen colour. There is no luminance blend as in
// hslRows; the weight w alone limits the effect.
template <bool FULL> void adjustRows(TaskFuncParams tp)
{
    const float *f = MP_frameBlock.f;
    const float tol = f[kTol];
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c) {
        const MP_Hsv x = splitHsv(c);
        float d = std::fabs(f[kRefH] - x.h);
        // Takes the shorter way round the hue circle: 350 against 10 gives 340, then 20.
        d = MP_min(d, 360.0f - d);
        // A product of three closeness factors, so a large miss in one is enough to suppress the
        // change. With equal saturation and value, tol = 0.5 and d = 36, w is (1 - 0.1 - 0.5) /
        // 0.5 = 0.8. A larger tol narrows the hue range, and it must stay below 1 because of the
        // division.
        const float w = (1.0f - std::fabs(f[kRefV] - x.v)) *
                        ((1.0f - std::fabs(f[kRefS] - x.s)) * (MP_max(0.0f, 1.0f - d / 360.0f - tol) / (1.0f - tol)));
        // The offset is scaled by the pixel's own saturation, so greys are not tinted: an offset
        // of 0.5 at w = 1 doubles the saturation.
        const float S = MP_clamp(x.s + 2.0f * f[kSat] * w * x.s, 0.001f, 1.0f);
        const float h = MP_wrapHue(x.h + 360.0f * f[kTurn] * w);
        const float V = MP_clamp(x.v + 0.25f * f[kVal] * w, 0.0f, 1.0f);
        return rebuildHsv(h, S, V, c);
    });
}

// ---- HueShift and HueExpose -------------------------------------------------------
// Sector of hue h: 0 red (h >= 330 or h < 30), 1 yellow, ..., 5 violet, and
// the distance from its centre in degrees; -1 for a hue outside them all.
struct Sector {
    int k;
    float dist;
};
// Ranges are half open, so hue 90 belongs to sector 2 at distance 30, not to sector 1. Together
// they cover every number; -1 is left for NaN, which fails each comparison.
inline Sector sectorOf(float h)
{
    if (h >= 330.0f)
        return {0, 360.0f - h};
    if (h < 30.0f)
        return {0, h};
    for (int k = 1; k < 6; ++k)
        if (h >= 60.0f * float(k) - 30.0f && h < 60.0f * float(k) + 30.0f)
            return {k, std::fabs(60.0f * float(k) - h)};
    return {-1, 0.0f};
}

// Works on squared channels and takes the result through MP_temp4_table before blending it with
// the unsquared input.
template <bool FULL> void shiftRows(TaskFuncParams tp)
{
    const float *f = MP_frameBlock.f;
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c) {
        const MP_float3 q = {c.x * c.x, c.y * c.y, c.z * c.z};
        MP_Hsv x = splitHsv(q);
        float a = 0.0f, turn = 0.0f;
        // Black has no hue of its own, so it takes the red turn at full strength with its
        // saturation set to zero.
        if (x.v == 0.0f) {
            a = 1.0f, turn = f[0], x.s = 0.0f;
        } else {
            const Sector s = sectorOf(x.h);
            if (s.k >= 0) {
                // Falls from 1 at the sector's centre to about 0 at its edge: hue 75 is 15 degrees
                // from 60, giving 0.5. The switch then shapes this fall-off by sector.
                const float tau = 1.0f - s.dist * 0.033333335f;
                turn = f[s.k];
                switch (s.k) {
                case 2: a = MP_temp3_table[MP_colorIndex(tau)]; break;
                case 3: case 5: a = MP_temp2_table[MP_colorIndex(tau)]; break;
                // The max keeps a tau just below zero, possible by rounding at the edge, from
                // turning into NaN.
                case 4: a = sqrtf(MP_max(0.0f, tau)); break;
                default: a = tau; break;
                }
            }
        }
        const float h = MP_wrapHue(x.h + turn);
        int si;
        // Saturation and table index are clamped together: 0.001 goes with index 65, and 1 with
        // 65535.
        if (x.s > 1.0f)
            x.s = 1.0f, si = 65535;
        else if (x.s < 0.001f)
            x.s = 0.001f, si = 65;
        else
            si = MP_colorIndex(x.s);
        const float W = a * MP_temp_table[si];
        const MP_float3 n2 = rebuildHsv(h, x.s, x.v, q);
        const MP_float3 n = {MP_temp4_table[MP_colorIndex(n2.x)], MP_temp4_table[MP_colorIndex(n2.y)],
                             MP_temp4_table[MP_colorIndex(n2.z)]};
        return MP_frameToneMix(c, n, W);
    });
}

template <bool FULL> void exposeRows(TaskFuncParams tp)
{
    const float *f = MP_frameBlock.f;
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c) {
        const float L = MP_colorLum(lw, c);
        // The squares serve only to find hue and saturation; the gain is applied to the unsquared
        // channels.
        MP_Hsv x = splitHsv(c.x * c.x, c.y * c.y, c.z * c.z);
        float a = 0.0f, e = 0.0f;
        if (x.v == 0.0f) {
            a = 1.0f, e = f[0], x.s = 0.0f;
        } else {
            // The slope below differs from the one in shiftRows in its last digits, so sharing one
            // constant would change the bits.
            const Sector s = sectorOf(x.h);
            if (s.k >= 0)
                a = 1.0f - s.dist * 0.0333333f, e = f[s.k];
        }
        // The last factor fades the gain near black and avoids dividing by zero: at L = 0.001 it
        // is one half. With a = 1, saturation 1, e = 0.5 and L = 0.5, k is about 1.497.
        const float k = (1.0f + sqrtf(MP_max(a, 0.0f)) * x.s * e) * L / (L + 0.001f);
        return MP_float3{MP_clamp(c.x * k, 0.0f, 1.0f), MP_clamp(c.y * k, 0.0f, 1.0f), MP_clamp(c.z * k, 0.0f, 1.0f)};
    });
}

// ---- ColorPalette and ColorSpectrum -----------------------------------------------
// Block: f[0..7] the family strengths 2 s - 1.
constexpr float kPaletteRef[8][3] = {{1.0f, 0.01f, 0.01f}, {1.0f, 0.5f, 0.01f}, {1.0f, 1.0f, 0.01f},
                                     {0.01f, 1.0f, 0.01f}, {0.01f, 1.0f, 1.0f}, {0.01f, 0.01f, 1.0f},
                                     {1.0f, 0.01f, 1.0f},  {1.0f, 0.05f, 0.5f}};

inline MP_float3 unitLength(const float (&v)[3])
{
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len > 0.0f)
        return {v[0] / len, v[1] / len, v[2] / len};
    return {0.57734996f, 0.57734996f, 0.57734996f};
}

// A higher power makes a family respond to a narrower range of colours: a similarity of 0.9 gives
// 0.81 when squared but about 0.28 at the twelfth power.
inline float familyPower(int k, float c)
{
    const float c2 = c * c;
    switch (k) {
    case 0: return c2 * c2;                   // 4
    case 3: return c2 * c;                    // 3
    case 4: return c * c * c * c * c * c * c; // 7
    case 5: return c2;                        // 2
    default: {
        const float c6 = c2 * c2 * c2;
        return c6 * c6; // 12
    }
    }
}

// Sums the family strengths, weighted by how close the pixel's direction is to each reference,
// into M. With all strengths zero, M is 0 and saturation changes only by its clamp.
template <bool FULL, bool SPECTRUM> void paletteRows(TaskFuncParams tp)
{
    MP_float3 ref[8];
    for (int k = 0; k < 8; ++k)
        ref[k] = unitLength(kPaletteRef[k]);
    const float *e = MP_frameBlock.f;
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c) {
        // The small offset gives black a neutral direction and keeps the length above zero.
        const float a0 = c.x + 0.001f, a1 = c.y + 0.001f, a2 = c.z + 0.001f;
        const float inv = 1.0f / std::sqrt(a0 * a0 + a1 * a1 + a2 * a2);
        const MP_float3 u = {a0 * inv, a1 * inv, a2 * inv};
        float M = 0.0f;
        for (int k = 0; k < 8; ++k) {
            const float s =
                1.0f - 0.3333f * (std::fabs(u.x - ref[k].x) + std::fabs(u.y - ref[k].y) + std::fabs(u.z - ref[k].z));
            M += e[k] * familyPower(k, s);
        }
        const MP_Hsv x = splitHsv(c);
        // A saturation of 0.25 with M = 0.5 becomes 0.5 * 0.5 + 0.25 = 0.5, while a pure grey
        // gains nothing from M. The negated comparison below also sends NaN to the floor.
        float S = std::sqrt(x.s) * M + x.s;
        if (S > 1.0f)
            S = 1.0f;
        else if (!(S >= 0.001f))
            S = 0.001f;
        // Only the spectrum variant alters value, and a positive M darkens: 0.8 with M = 0.5 gives
        // 0.55.
        const float V = SPECTRUM ? MP_clamp(x.v - 0.5f * M, 0.001f, 1.0f) : x.v;
        // This rebuild takes hue in sectors of 60 degrees, so hue 90 is passed as 1.5.
        return rebuildHsvSector(x.h / 60.0f, S, V, c);
    });
}

inline void hslFull(TaskFuncParams tp) { hslRows<true>(tp); }
inline void hslReduced(TaskFuncParams tp) { hslRows<false>(tp); }
inline void adjustFull(TaskFuncParams tp) { adjustRows<true>(tp); }
inline void adjustReduced(TaskFuncParams tp) { adjustRows<false>(tp); }
inline void shiftFull(TaskFuncParams tp) { shiftRows<true>(tp); }
inline void shiftReduced(TaskFuncParams tp) { shiftRows<false>(tp); }
inline void exposeFull(TaskFuncParams tp) { exposeRows<true>(tp); }
inline void exposeReduced(TaskFuncParams tp) { exposeRows<false>(tp); }
inline void paletteFull(TaskFuncParams tp) { paletteRows<true, false>(tp); }
inline void paletteReduced(TaskFuncParams tp) { paletteRows<false, false>(tp); }
inline void spectrumFull(TaskFuncParams tp) { paletteRows<true, true>(tp); }
inline void spectrumReduced(TaskFuncParams tp) { paletteRows<false, true>(tp); }

} // namespace mptest::hueref
