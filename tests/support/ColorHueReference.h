#pragma once
// The hue operators' row tasks pixel by pixel, as they were before their
// rows were computed in vector lanes: the tests run an entry with these
// tasks in place of its own (MP_frameSubstituteMainTaskForTest) and ask for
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

template <bool FULL> void hslRows(TaskFuncParams tp)
{
    const float *f = MP_frameBlock.f;
    const float turn = 360.0f * f[kTurn];
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c) {
        const MP_Hsv x = splitHsv(c);
        const float S = MP_clamp(x.s + f[kSat], 0.001f, 1.0f);
        const float h = MP_wrapHue(x.h + turn);
        const float V = MP_clamp(x.v + f[kVal], 0.0f, 1.0f);
        const MP_float3 n = rebuildHsv(h, S, V, c);
        return MP_frameToneMix(c, n, MP_temp2_table[MP_colorIndex(MP_colorLum(lw, c))]);
    });
}

template <bool FULL> void adjustRows(TaskFuncParams tp)
{
    const float *f = MP_frameBlock.f;
    const float tol = f[kTol];
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c) {
        const MP_Hsv x = splitHsv(c);
        float d = std::fabs(f[kRefH] - x.h);
        d = MP_min(d, 360.0f - d);
        const float w = (1.0f - std::fabs(f[kRefV] - x.v)) *
                        ((1.0f - std::fabs(f[kRefS] - x.s)) * (MP_max(0.0f, 1.0f - d / 360.0f - tol) / (1.0f - tol)));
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

template <bool FULL> void shiftRows(TaskFuncParams tp)
{
    const float *f = MP_frameBlock.f;
    MP_colorPointRows<FULL>(tp, [&](const unsigned short *, MP_float3 c) {
        const MP_float3 q = {c.x * c.x, c.y * c.y, c.z * c.z};
        MP_Hsv x = splitHsv(q);
        float a = 0.0f, turn = 0.0f;
        if (x.v == 0.0f) {
            a = 1.0f, turn = f[0], x.s = 0.0f;
        } else {
            const Sector s = sectorOf(x.h);
            if (s.k >= 0) {
                const float tau = 1.0f - s.dist * 0.033333335f;
                turn = f[s.k];
                switch (s.k) {
                case 2: a = MP_temp3_table[MP_colorIndex(tau)]; break;
                case 3: case 5: a = MP_temp2_table[MP_colorIndex(tau)]; break;
                case 4: a = sqrtf(MP_max(0.0f, tau)); break;
                default: a = tau; break;
                }
            }
        }
        const float h = MP_wrapHue(x.h + turn);
        int si;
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
        MP_Hsv x = splitHsv(c.x * c.x, c.y * c.y, c.z * c.z);
        float a = 0.0f, e = 0.0f;
        if (x.v == 0.0f) {
            a = 1.0f, e = f[0], x.s = 0.0f;
        } else {
            const Sector s = sectorOf(x.h);
            if (s.k >= 0)
                a = 1.0f - s.dist * 0.0333333f, e = f[s.k];
        }
        const float k = (1.0f + sqrtf(MP_max(a, 0.0f)) * x.s * e) * L / (L + 0.001f);
        return MP_float3{MP_clamp(c.x * k, 0.0f, 1.0f), MP_clamp(c.y * k, 0.0f, 1.0f), MP_clamp(c.z * k, 0.0f, 1.0f)};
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

} // namespace mptest::hueref
