#pragma once
// The hexcone hue, saturation and value model the hue-sector operators
// share. Hue in degrees 0..360, saturation and value 0..1. The difference
// between the largest and smallest channel never falls below 0.001, so a
// grey of value v comes out with hue 0 (red) and saturation 0.001 / v, and
// rebuilds as (v, v - 0.001, v - 0.001).

#include "core/runtime/MP_math.h"

#include <cmath>

struct MP_Hsv {
    float h, s, v;
};

inline MP_Hsv splitHsv(float r, float g, float b)
{
    const float V = MP_max(r, MP_max(g, b));
    float d = V - MP_min(r, MP_min(g, b));
    if (!(d > 0.0f))
        d = 0.001f;
    if (V == 0.0f)
        return {0.0f, 0.0f, 0.0f};
    float h;
    // Red wins a tie with green or blue, green a tie with blue.
    if (r != V)
        h = g != V ? 60.0f * ((r - g) / d + 4.0f) : 60.0f * ((b - r) / d + 2.0f);
    else
        h = 60.0f * ((g - b) / d);
    if (h < 0.0f)
        h += 360.0f;
    return {h, d / V, V};
}
inline MP_Hsv splitHsv(MP_float3 c) { return splitHsv(c.x, c.y, c.z); }

// The colour of sector position hs (hue / 60), saturation S and value V;
// a position outside the six sectors (hue not below 360, not a number)
// gives `own`, the pixel's own values.
inline MP_float3 rebuildHsvSector(float hs, float S, float V, MP_float3 own)
{
    const float k = std::floor(hs);
    if (!(k >= 0.0f && k <= 5.0f))
        return own;
    const float f = hs - k;
    const float p = (1.0f - S) * V, q = (1.0f - S * f) * V, t = (1.0f - (1.0f - f) * S) * V;
    switch (int(k)) {
    case 0: return {V, t, p};
    case 1: return {q, V, p};
    case 2: return {p, V, t};
    case 3: return {p, q, V};
    case 4: return {t, p, V};
    default: return {V, p, q};
    }
}

inline MP_float3 rebuildHsv(float h, float S, float V, MP_float3 own)
{
    if (S == 0.0f)
        return {V, V, V};
    return rebuildHsvSector(h * 0.016666666f, S, V, own);
}

// A turned hue back into 0..360: one correction each way.
inline float MP_wrapHue(float h)
{
    if (h < 0.0f)
        h += 360.0f;
    if (h >= 360.0f)
        h -= 360.0f;
    return h;
}
