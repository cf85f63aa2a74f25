#pragma once
// Helpers the artistic looks share on top of the operator frame: the
// one-pass entry, the rows of a point look, table indices that never wrap,
// the posterize table and the hue, saturation and value model of the
// hue-rotation looks.

#include "core/operators/frame/MP_frameentry.h"
#include "core/execution/toolkit/MP_spline.h"

#include <cmath>
#include <cstddef>
#include <cstring>

// Index of a value 0..1 into a 65536-entry table: trunc(65535 v), limited
// to 0..65535 (NaN gives 0).
inline int MP_effectIndex(float v)
{
    if (!(v > 0.0f))
        return 0;
    const float s = v * 65535.0f;
    return s >= 65535.0f ? 65535 : int(s);
}


// C64 colours below the full size: the palette entries of rows of blocks
// (a pre-pass over the block rows) and the pixel rows (the main pass).
void MP_TaskPre1_calcPixelC64Smaller(TaskFuncParams tp);
void MP_Task_calcPixelC64Smaller(TaskFuncParams tp);
// Test hook: C64's nearest palette entry of an 8-bit colour, by the search
// of all 16 entries or (candidates) of those its cell of the cube can have
// nearest, which the render below the full size searches.
int MP_c64NearestEntryForTest(int r, int g, int b, bool candidates);

inline float MP_effectLum(MP_float3 w, MP_float3 c) { return w.x * c.x + w.y * c.y + w.z * c.z; }

// Mask-curve table piece [y_start, y_end) of `table` from the six points of
// parameter row `row`, clamped to 0..1.
inline void MP_effectSplinePiece(TaskFuncParams tp, float *table, int row)
{
    const float *r = tp.params->p[row];
    MP_cubicSplineTable(tp.y_start, tp.y_end, table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7], r[9],
                        r[11]);
}

// Posterize table piece of MP_temp_table for the step q: P[0] = 0, else with
// e = i / 65535 the factor that takes e down to the next lower multiple of
// q, (e - fmodf(e, q)) / e x 0.99 + 0.005.
inline void MP_effectPosterizePiece(TaskFuncParams tp, float q)
{
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        if (i == 0) {
            MP_temp_table[0] = 0.0f;
            continue;
        }
        const float e = float(i) * MP_FRAME_C;
        MP_temp_table[i] = (e - fmodf(e, q)) / e * 0.99f + 0.005f;
    }
}

// Rows of a point look: value(sp, c) gives the look's colour for the
// source samples sp (c: sp as 0..1). The full task gates by the selection
// and blends by the layer mode, opacity and selection; the reduced task
// stores the value clamped to 0..65535.
template <bool FULL, class F> inline void MP_effectPointRows(TaskFuncParams tp, F &&value)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *sp = b.source + row + 3 * x;
            unsigned short *op = b.output + row + 3 * x;
            const MP_float3 c = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, int(x), y, op, c, &w))
                continue;
            MP_entryStore<FULL>(op, c, value(sp, c, int(x), y), w);
        }
    }
}

// A one-pass look: checks, output image, selection, task block (layer row,
// geometry row), then prepare(tp) (fills the block's values and runs the
// pre-passes; false when cancelled), the main pass with the full or the
// reduced task and progress every `cadence` rounds, and the copy to the
// destination when everything ran.
template <class P>
inline int MP_effectEntry(int width, int height, unsigned short *source, unsigned short *destination,
                          MP_Params *params, int layerRow, int geometryRow, P &&prepare, MP_TaskFunction full,
                          MP_TaskFunction reduced, int cadence)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, layerRow, geometryRow, -1, false))
        return -1;
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = prepare(tp) && MP_entryRunMain(full, reduced, tp, height, cadence);
    return MP_entryFinish(&pass, ok, destination, width, height);
}

// ---- Hue, saturation and value ----------------------------------------------------
struct MP_EffectHsv {
    float h, s, v;
};

// V = max, C = V - min (0.001 when not above 0), S = C / V, hue in degrees
// 0..360 by the sector of the largest channel; black gives 0, 0, 0.
inline MP_EffectHsv MP_effectToHsv(MP_float3 c)
{
    const float V = MP_max(c.x, MP_max(c.y, c.z));
    if (!(V > 0.0f))
        return {0.0f, 0.0f, 0.0f};
    float C = V - MP_min(c.x, MP_min(c.y, c.z));
    if (!(C > 0.0f))
        C = 0.001f;
    float h;
    if (c.x == V)
        h = (c.y - c.z) / C;
    else if (c.y == V)
        h = (c.z - c.x) / C + 2.0f;
    else
        h = (c.x - c.y) / C + 4.0f;
    float H = 60.0f * h;
    if (H < 0.0f)
        H += 360.0f;
    return {H, C / V, MP_clamp(V, 0.0f, 1.0f)};
}

// Brings a hue into 0 <= h < 360 (finite hues only; anything else is 0).
inline float MP_effectWrapHue(float h)
{
    if (!(std::fabs(h) < 1.0e6f))
        return 0.0f;
    while (h < 0.0f)
        h += 360.0f;
    while (h >= 360.0f)
        h -= 360.0f;
    return h;
}

// The colour of hue H (0..360), saturation S and value V from six hue
// sectors; `keep` is returned for a sector outside 0..5.
inline MP_float3 MP_effectFromHsv(float H, float S, float V, MP_float3 keep)
{
    const float hs = H * 0.016666666f;
    const int i = int(std::floor(hs));
    const float f = hs - float(i);
    const float p = (1.0f - S) * V, q = (1.0f - S * f) * V, t = (1.0f - (1.0f - f) * S) * V;
    switch (i) {
    case 0: return {V, t, p};
    case 1: return {q, V, p};
    case 2: return {p, V, t};
    case 3: return {p, q, V};
    case 4: return {t, p, V};
    case 5: return {V, p, q};
    default: return keep;
    }
}

// The hue-rotation step of both looks: c turned to hue H' (any angle), its
// saturation moved by satOffset and kept within 0.001..1.
inline MP_float3 MP_effectTurnHue(MP_float3 c, MP_EffectHsv hsv, float hue, float satOffset)
{
    const float H = MP_effectWrapHue(hue);
    const float S = MP_clamp(satOffset + hsv.s, 0.001f, 1.0f);
    return MP_effectFromHsv(H, S, hsv.v, c);
}

// Number of the copy that pixel (x, y) shows in Pop-Art's N x N tiling of
// a width x height picture, row by row from 0 at the top left.
int MP_effectPopartTile(int x, int y, int width, int height, int N);
