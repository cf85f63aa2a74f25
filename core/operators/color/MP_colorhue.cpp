// Operators that work by hue: "Farbton Sättigung Belichtung" (hue turn,
// saturation and value offsets under a tone mask), "Farbton korrigieren"
// (the same confined to colours near a chosen one), "Farbtöne anpassen"
// (a hue turn per hue sector) and "Farbtöne belichten" (an exposure per
// hue sector). The sector operators measure hue on squared channels.
#include "core/operators/color/MP_color.h"
#include "core/operators/color/MP_color_internal.h"
#include "core/operators/color/MP_colorhsv.h"

namespace {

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

void readOffsets(MP_Params *params)
{
    MP_frameBlock.f[kTurn] = MP_frameSlider(params, 0) - 0.5f;
    MP_frameBlock.f[kSat] = 2.0f * MP_frameSlider(params, 1) - 1.0f;
    MP_frameBlock.f[kVal] = 2.0f * MP_frameSlider(params, 2) - 1.0f;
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

// Block: f[0..5] the sector turns in degrees (HueShift) or exposures
// (HueExpose). Shape tables (x = i / 65535): MP_temp_table x^0.1,
// MP_temp2_table x^0.6, MP_temp3_table x^0.8, MP_temp4_table sqrt(x).
void shapePiece(TaskFuncParams tp)
{
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float x = float(i) * MP_FRAME_C;
        MP_temp_table[i] = powf(x, 0.1f);
        MP_temp2_table[i] = powf(x, 0.6f);
        MP_temp3_table[i] = powf(x, 0.8f);
        MP_temp4_table[i] = sqrtf(x);
    }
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

} // namespace

void MP_TaskPre1_calcPixelHSL(TaskFuncParams tp) { MP_colorSplinePiece(tp.y_start, tp.y_end, MP_temp2_table, tp.params, 3); }
void MP_Task_calcPixelHSL(TaskFuncParams tp) { hslRows<true>(tp); }
void MP_Task_calcPixelHSLReduced(TaskFuncParams tp) { hslRows<false>(tp); }
void MP_Task_calcPixelAdjustHSL(TaskFuncParams tp) { adjustRows<true>(tp); }
void MP_Task_calcPixelAdjustHSLReduced(TaskFuncParams tp) { adjustRows<false>(tp); }
void MP_TaskPre2_calcPixelHueShift(TaskFuncParams tp) { shapePiece(tp); }
void MP_Task_calcPixelHueShift(TaskFuncParams tp) { shiftRows<true>(tp); }
void MP_Task_calcPixelHueShiftReduced(TaskFuncParams tp) { shiftRows<false>(tp); }
void MP_Task_calcPixelHueExpose(TaskFuncParams tp) { exposeRows<true>(tp); }
void MP_Task_calcPixelHueExposeReduced(TaskFuncParams tp) { exposeRows<false>(tp); }

MP_COLOR_ENTRY(HSL)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 4, 5, 3,
        [&](TaskFuncParams tp) {
            readOffsets(params);
            return MP_frameRunTable(MP_TaskPre1_calcPixelHSL, tp);
        },
        MP_Task_calcPixelHSL, MP_Task_calcPixelHSLReduced, 8);
}

MP_COLOR_ENTRY(AdjustHSL)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 5, 6, -1,
        [&](TaskFuncParams) {
            readOffsets(params);
            MP_frameBlock.f[kTol] = powf(MP_frameSlider(params, 3), 0.1f) * 0.4f + 0.55f;
            const MP_Hsv t = splitHsv(MP_frameSlider(params, 4, 2), MP_frameSlider(params, 4, 3),
                                      MP_frameSlider(params, 4, 4));
            MP_frameBlock.f[kRefH] = t.h, MP_frameBlock.f[kRefS] = t.s, MP_frameBlock.f[kRefV] = t.v;
            return true;
        },
        MP_Task_calcPixelAdjustHSL, MP_Task_calcPixelAdjustHSLReduced, 8);
}

MP_COLOR_ENTRY(HueShift)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 6, 7, -1,
        [&](TaskFuncParams tp) {
            for (int k = 0; k < 6; ++k)
                MP_frameBlock.f[k] = MP_frameSlider(params, k) * 360.0f - 180.0f;
            return MP_frameRunTable(MP_TaskPre2_calcPixelHueShift, tp);
        },
        MP_Task_calcPixelHueShift, MP_Task_calcPixelHueShiftReduced, 8);
}

MP_COLOR_ENTRY(HueExpose)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return MP_colorEntry(
        width, height, source, destination, params, 6, 7, -1,
        [&](TaskFuncParams) {
            for (int k = 0; k < 6; ++k)
                MP_frameBlock.f[k] = 2.0f * MP_frameSlider(params, k) - 1.0f;
            return true;
        },
        MP_Task_calcPixelHueExpose, MP_Task_calcPixelHueExposeReduced, 8);
}
