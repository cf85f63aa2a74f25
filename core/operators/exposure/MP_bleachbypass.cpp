// "Bleach Bypass": an S-curve of the given strength, applied to the colour
// as a gain taken at the pixel's luminance, then mixed towards the
// luminance of the boosted colour; a curve over the luminance weights the
// whole look.
#include "core/operators/exposure/MP_exposure_grey.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/execution/toolkit/MP_spline.h"

#include <cmath>

// Gain table K[i] = curve(x) / x (entry 0 divided by 1/65535) in
// MP_temp_table, and the weight curve M in MP_temp2_table.
void MP_TaskPre1_calcPixelBleachBypass(TaskFuncParams tp)
{
    // Exponent 1 plus the strength. Strength 0 gives a = 0.2 and b = 0.4, so the points lie on the
    // straight line; strength 1 gives 0.04 and 0.16, mirrored as 0.84 and 0.96, which darkens the
    // lower half and lightens the upper.
    const float e = 1.0f + MP_frameBlock.f[0];
    const float a = powf(0.2f, e), b = powf(0.4f, e);
    MP_cubicSplineTable(tp.y_start, tp.y_end, MP_temp_table, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.0f, a, b,
                        1.0f - b, 1.0f - a, 1.0f);
    // Runs after the spline has filled this band's entries, since it divides them in place. At
    // strength 1, x = 0.2 has the curve value 0.04 and so the gain 0.2.
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_temp_table[i] /= float(i > 0 ? i : 1) / 65535.0f;
    MP_frameSplinePiece(tp);
}

// FULL works on floats in 0..1, the reduced form on raw values in 0..65535. K, M and e are ratios,
// so both share them; just the clip limit and the index scale differ.
template <bool FULL> static void bleachBypassRows(TaskFuncParams tp)
{
    const TaskParamsV &blk = MP_frameBlock;
    const MP_Params *params = tp.params;
    const std::size_t width = std::size_t(blk.width);
    const MP_float3 lw = MP_frameLumFloat(params);
    const float e = blk.f[1];
    const float *K = MP_temp_table;
    const float *M = MP_temp2_table;
    const float top = FULL ? 1.0f : 65535.0f;
    const float toIndex = FULL ? 65535.0f : 1.0f;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *sp = blk.source + row + 3 * x;
            unsigned short *op = blk.output + row + 3 * x;
            const MP_float3 c = MP_frameLoad(sp);
            float sel = 1.0f;
            if (!MP_entrySelected<FULL>(params, int(x), y, op, c, &sel))
                continue;
            const MP_float3 v = FULL ? c : MP_float3{float(sp[0]), float(sp[1]), float(sp[2])};
            const float L = lw.x * v.x + lw.y * v.y + lw.z * v.z;
            // L lies within 0..top: the weights sum to at most 1.
            const int idx = int(L * toIndex) & 0xFFFF;
            // One index for the three channels: a common gain keeps their proportions until the
            // clip below.
            const float k = K[idx], m = M[idx];
            // Gains exceed 1 in the upper half: at strength 1, luminance 0.6 gives 1.4, so a
            // channel of 0.9 would reach 1.26 and is cut to top.
            const MP_float3 b = {MP_min(top, v.x * k), MP_min(top, v.y * k), MP_min(top, v.z * k)};
            const float Lb = lw.x * b.x + lw.y * b.y + lw.z * b.z;
            // Two mixes in one: e pulls the boosted t towards Lb, then m sets how much of that
            // replaces s. With s = 0.5, t = 0.7, Lb = 0.6, e = 0.5 and m = 0.5 the result is
            // 0.575; m = 0 returns s.
            auto mix = [&](float s, float t) { return s * (1.0f - m) + (t * (1.0f - e) + Lb * e) * m; };
            const MP_float3 r = {mix(v.x, b.x), mix(v.y, b.y), mix(v.z, b.z)};
            if (FULL) {
                MP_entryStore<true>(op, c, r, sel);
            } else {
                op[0] = MP_frameRaw2S(r.x);
                op[1] = MP_frameRaw2S(r.y);
                op[2] = MP_frameRaw2S(r.z);
            }
        }
    }
}

void MP_Task_calcPixelBleachBypass(TaskFuncParams tp) { bleachBypassRows<true>(tp); }
void MP_Task_calcPixelBleachBypassReduced(TaskFuncParams tp) { bleachBypassRows<false>(tp); }

int MP_calcPixelBleachBypass(int width, int height, unsigned short *source, unsigned short *destination,
                             int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, 2, false))
        return -1;
    // Both must be set before the passes start: the table pass reads f[0], the rows read f[1].
    MP_frameBlock.f[0] = MP_frameSlider(params, 0);
    MP_frameBlock.f[1] = MP_frameSlider(params, 1);
    const TaskFuncParams tp = MP_frameTask(params);
    // The rows index the finished tables, so they start only after the table pass succeeds.
    const bool ok =
        MP_frameRunTable(MP_TaskPre1_calcPixelBleachBypass, tp) &&
        MP_entryRunMain(MP_Task_calcPixelBleachBypass, MP_Task_calcPixelBleachBypassReduced, tp, height, 4);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
