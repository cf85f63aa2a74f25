#pragma once
// Layer blend modes: how an operator's result e is combined with the pixel
// it replaces (the source s), per channel, the way an image editor combines
// a layer with the one below it. Colours are three floats, normally 0 .. 1.
//
// Two ways to call them:
//  - MP_calcLayerMethodOpacity(mode, s, e, opacity): one switch per call.
//  - MP_withLayerMethod(mode, fn): switches once and calls fn with the mode
//    as a compile-time constant (std::integral_constant), so a pixel loop
//    written inside fn is compiled per mode and calls
//    MP_calcLayerMethodOpacityT<Mode> without any branch on the mode:
//
//      MP_withLayerMethod(mode, [&](auto m) {
//          for (...) out = MP_calcLayerMethodOpacityT<m.value>(s, e, opacity);
//      });
//
// Mode numbers that name no mode (below 0, 48, 49, 59, above 68) act as
// Normal. Everything here is inline, allocates nothing and keeps no state.

#include <cmath>
#include <type_traits>

#include "core/runtime/MP_math.h"

#define MP_LAYER_METHOD_COUNT 66

// Every mode number that names a mode, in ascending order.
#define MP_LAYER_METHOD_LIST(X)                                                                    \
    X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15) X(16)   \
    X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31)     \
    X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) X(46)     \
    X(47) X(50) X(51) X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(60) X(61) X(62) X(63) X(64)     \
    X(65) X(66) X(67) X(68)

struct MP_LayerMethodLabel {
    int mode;
    const char *label; // source text of the translator, UTF-8
};

// The modes in ascending order with the labels the post-processing dock
// lists them under.
extern const MP_LayerMethodLabel MP_layerMethodLabels[MP_LAYER_METHOD_COUNT];
// The label of a mode, or nullptr for a number that names no mode.
const char *MP_layerMethodLabel(int mode);

namespace mp_blend_detail {

template <class F>
inline MP_float3 perChannel(MP_float3 s, MP_float3 e, F f)
{
    return {f(s.x, e.x), f(s.y, e.y), f(s.z, e.z)};
}

// w x e + (1 - w) x s with one weight for all channels.
inline MP_float3 mix(MP_float3 s, MP_float3 e, float w)
{
    const float iw = 1.0f - w;
    return {w * e.x + iw * s.x, w * e.y + iw * s.y, w * e.z + iw * s.z};
}

inline float grey(MP_float3 c) { return 0.333f * (c.x + c.y + c.z); }

// How far a colour is from its grey value.
inline float greyDistance(MP_float3 c)
{
    const float q = grey(c);
    return std::fabs(q - c.x) + std::fabs(q - c.y) + std::fabs(q - c.z);
}

inline float vividLight(float s, float e)
{
    if (s <= 0.5f)
        return 1.0f - (1.0f - e) / (2.0f * s + 0.001f);
    return e / (2.0f * (1.0f - s) + 0.001f);
}

// Modes 50 .. 58 (HSV) and 60 .. 68 (HSL) share their mixing rules; k is
// the mode minus 50 or 60.
inline void mixHSx(int k, float he, float se, float ve, float hs, float ss, float vs, float *h,
                   float *sat, float *val)
{
    *h = hs;
    *sat = ss;
    *val = vs;
    switch (k) {
    case 0: *h = he; break;
    case 1: *sat = se; break;
    case 2: *h = he; *sat = se; break;
    case 3: *val = ve; break;
    case 4: *sat = std::sqrt(se * ss); *val = std::sqrt(ve * vs); break;
    case 5: *val = MP_min(ve, vs); break;
    case 6: *val = MP_max(ve, vs); break;
    case 7: *sat = MP_min(se, ss); break;
    default: *sat = MP_max(se, ss); break;
    }
}

template <int K>
inline MP_float3 hsvMode(MP_float3 s, MP_float3 e)
{
    float he, se, ve, hs, ss, vs, h, sat, val;
    MP_UI_RGBtoHSV(&he, &se, &ve, e.x, e.y, e.z);
    MP_UI_RGBtoHSV(&hs, &ss, &vs, s.x, s.y, s.z);
    mixHSx(K, he, se, ve, hs, ss, vs, &h, &sat, &val);
    MP_float3 out;
    MP_UI_HSVtoRGB(&out.x, &out.y, &out.z, h, sat, val);
    return out;
}

template <int K>
inline MP_float3 hslMode(MP_float3 s, MP_float3 e)
{
    float he, se, le, hs, ss, ls, h, sat, lum;
    MP_UI_RGBtoHSL(&he, &se, &le, e.x, e.y, e.z);
    MP_UI_RGBtoHSL(&hs, &ss, &ls, s.x, s.y, s.z);
    mixHSx(K, he, se, le, hs, ss, ls, &h, &sat, &lum);
    MP_float3 out;
    MP_UI_HSLtoRGB(&out.x, &out.y, &out.z, h, sat, lum);
    return out;
}

} // namespace mp_blend_detail

// Mode `Mode` without opacity and without clamping; a number that names no
// mode returns the result unchanged.
template <int Mode>
inline MP_float3 MP_calcLayerMethodT(MP_float3 s, MP_float3 e)
{
    using namespace mp_blend_detail;
    if constexpr (Mode == 1) {
        return perChannel(s, e, [](float a, float b) { return MP_max(a, b); });
    } else if constexpr (Mode == 2) {
        return perChannel(s, e, [](float a, float b) { return MP_min(a, b); });
    } else if constexpr (Mode == 3) {
        return perChannel(s, e, [](float a, float b) { return a * b; });
    } else if constexpr (Mode == 4) {
        return perChannel(s, e, [](float a, float b) { return (a + b) * 0.5f; });
    } else if constexpr (Mode == 5) {
        return perChannel(s, e, [](float a, float b) { return std::sqrt(a * b * (a + b) * 0.5f); });
    } else if constexpr (Mode == 6) {
        return perChannel(s, e, [](float a, float b) { return (b - a) * 2.0f + a; });
    } else if constexpr (Mode == 7) {
        return perChannel(s, e, [](float a, float b) { return std::fabs(b - a); });
    } else if constexpr (Mode == 8) {
        return perChannel(s, e, [](float a, float b) { return 1.0f - std::fabs((1.0f - b) - a); });
    } else if constexpr (Mode == 9) {
        return perChannel(s, e, [](float a, float b) { return 1.0f - (1.0f - a) * (1.0f - b); });
    } else if constexpr (Mode == 10) {
        return perChannel(s, e, [](float a, float b) { return a + b - 2.0f * a * b; });
    } else if constexpr (Mode == 11) {
        return perChannel(s, e, [](float a, float b) {
            return b > a ? a * a / (b + 0.001f) : b * b / (a + 0.001f);
        });
    } else if constexpr (Mode == 12) {
        return perChannel(s, e, [](float a, float b) {
            const float ep = MP_max(0.0f, b);
            if (a <= 0.5f)
                return ep + (2.0f * a - 1.0f) * (ep - ep * ep);
            return ep + (2.0f * a - 1.0f) * (std::sqrt(ep) - ep);
        });
    } else if constexpr (Mode == 13) {
        return perChannel(s, e, [](float a, float b) {
            return a <= 0.5f ? 2.0f * a * b : 1.0f - 2.0f * (1.0f - a) * (1.0f - b);
        });
    } else if constexpr (Mode == 14) {
        return perChannel(s, e, [](float a, float b) { return b / (1.0f - a + 0.001f); });
    } else if constexpr (Mode == 15) {
        return perChannel(s, e, [](float a, float b) { return 1.0f - (1.0f - b) / (a + 0.001f); });
    } else if constexpr (Mode == 16) {
        return perChannel(s, e, [](float a, float b) { return a + b; });
    } else if constexpr (Mode == 17) {
        return perChannel(s, e, [](float a, float b) { return a + b - 1.0f; });
    } else if constexpr (Mode == 18) {
        return perChannel(s, e, [](float a, float b) { return 2.0f * a + b - 1.0f; });
    } else if constexpr (Mode == 19) {
        return perChannel(s, e, vividLight);
    } else if constexpr (Mode == 20) {
        return perChannel(s, e, [](float a, float b) {
            const float lo = 2.0f * a - 1.0f;
            return b < lo ? lo : MP_min(b, 2.0f * a);
        });
    } else if constexpr (Mode == 21) {
        return perChannel(s, e, [](float a, float b) { return vividLight(a, b) >= 0.5f ? 1.0f : 0.0f; });
    } else if constexpr (Mode == 22) {
        return perChannel(s, e, [](float a, float b) { return b * b / (1.0f - a + 0.001f); });
    } else if constexpr (Mode == 23) {
        return perChannel(s, e, [](float a, float b) { return a * a / (MP_max(0.0f, 1.0f - b) + 0.001f); });
    } else if constexpr (Mode == 24) {
        return perChannel(s, e, [](float a, float b) { return MP_min(a, b) - MP_max(a, b) + 1.0f; });
    } else if constexpr (Mode == 25) {
        return perChannel(s, e, [](float a, float b) { return b / (a + 0.001f); });
    } else if constexpr (Mode == 26) {
        return perChannel(s, e, [](float a, float b) { return std::sqrt(a * a * a + b * b * b); });
    } else if constexpr (Mode == 27) {
        return perChannel(s, e, [](float a, float b) { return std::sqrt(0.5f * (a * a + b * b)); });
    } else if constexpr (Mode == 28) {
        const float qe = grey(e);
        return perChannel(s, e, [qe](float a, float b) { return b - 0.5f * (qe - a); });
    } else if constexpr (Mode == 29) {
        const float qe = grey(e);
        return perChannel(s, e, [qe](float a, float b) { return b + 0.5f * (qe - a); });
    } else if constexpr (Mode == 30) {
        const bool dark = 0.33333f * (e.x + e.y + e.z) < 0.5f;
        return perChannel(s, e, [dark](float a, float b) {
            return dark ? 2.0f * a * b : 1.0f - 2.0f * (1.0f - a) * (1.0f - b);
        });
    } else if constexpr (Mode == 31) {
        return perChannel(s, e, [](float a, float b) { return a + b * (1.0f - b); });
    } else if constexpr (Mode == 32) {
        return mix(s, e, 1.0f - grey(s));
    } else if constexpr (Mode == 33) {
        return mix(s, e, 1.0f - 2.0f * std::fabs(0.5f - grey(s)));
    } else if constexpr (Mode == 34) {
        return mix(s, e, grey(s));
    } else if constexpr (Mode == 35) {
        const float g = 1.0f - 0.333f * greyDistance(s);
        const float g2 = g * g;
        return mix(s, e, g2 * g2);
    } else if constexpr (Mode == 36) {
        return mix(s, e, std::sqrt(std::sqrt(0.333f * greyDistance(s))));
    } else if constexpr (Mode == 37) {
        return {e.x, s.y, s.z};
    } else if constexpr (Mode == 38) {
        return {s.x, e.y, s.z};
    } else if constexpr (Mode == 39) {
        return {s.x, s.y, e.z};
    } else if constexpr (Mode == 40) {
        return {s.x, e.y, e.z};
    } else if constexpr (Mode == 41) {
        return {e.x, s.y, e.z};
    } else if constexpr (Mode == 42) {
        return {e.x, e.y, s.z};
    } else if constexpr (Mode == 43) {
        const float w = 1.0f - grey(s);
        return mix(s, e, w * w);
    } else if constexpr (Mode == 44) {
        const float w = grey(s);
        return mix(s, e, w * w);
    } else if constexpr (Mode == 45) {
        return perChannel(s, e, [](float a, float b) { return MP_min(1.0f, a + b); });
    } else if constexpr (Mode == 46) {
        const float w = 1.0f - grey(s);
        return perChannel(s, e, [w](float a, float b) { return MP_min(1.0f, a + b * w); });
    } else if constexpr (Mode == 47) {
        return perChannel(s, e, [](float a, float b) { return MP_min(1.0f, b + std::fabs(b - a)); });
    } else if constexpr (Mode >= 50 && Mode <= 58) {
        return hsvMode<Mode - 50>(s, e);
    } else if constexpr (Mode >= 60 && Mode <= 68) {
        return hslMode<Mode - 60>(s, e);
    } else {
        (void)s;
        return e; // Normal, and every number that names no mode
    }
}

// Calls fn(std::integral_constant<int, M>) with M the mode, or 0 (Normal)
// for a number that names no mode, and returns what fn returns.
template <class F>
inline decltype(auto) MP_withLayerMethod(int mode, F &&fn)
{
    switch (mode) {
#define MP_LAYER_METHOD_CASE(N)                                                                    \
    case N:                                                                                        \
        return fn(std::integral_constant<int, N>{});
        MP_LAYER_METHOD_LIST(MP_LAYER_METHOD_CASE)
#undef MP_LAYER_METHOD_CASE
    default:
        return fn(std::integral_constant<int, 0>{});
    }
}

// The blended colour without opacity and without clamping.
inline MP_float3 MP_calcLayerMethod(int mode, MP_float3 source, MP_float3 result)
{
    return MP_withLayerMethod(mode, [&](auto m) { return MP_calcLayerMethodT<decltype(m)::value>(source, result); });
}

// The blended colour mixed with the source by the opacity and clamped to
// 0 .. 1 per channel. Opacity from a preset is outside input: a value below
// 0 counts as 0, a NaN or a value above 1 as 1 (no mixing). A channel that
// is not a number clamps to 0.
template <int Mode>
inline MP_float3 MP_calcLayerMethodOpacityT(MP_float3 source, MP_float3 result, float opacity)
{
    if constexpr (Mode > 0)
        result = MP_calcLayerMethodT<Mode>(source, result);
    if (opacity < 1.0f) {
        const float o = opacity > 0.0f ? opacity : 0.0f;
        const float io = 1.0f - o;
        result = {result.x * o + source.x * io, result.y * o + source.y * io,
                  result.z * o + source.z * io};
    }
    return {MP_clamp(result.x, 0.0f, 1.0f), MP_clamp(result.y, 0.0f, 1.0f),
            MP_clamp(result.z, 0.0f, 1.0f)};
}

inline MP_float3 MP_calcLayerMethodOpacity(int mode, MP_float3 source, MP_float3 result, float opacity)
{
    return MP_withLayerMethod(mode, [&](auto m) {
        return MP_calcLayerMethodOpacityT<decltype(m)::value>(source, result, opacity);
    });
}
