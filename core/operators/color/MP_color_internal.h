#pragma once
// Helpers the colour operators share on top of the operator frame: the
// one-pass entry, the point-operator rows of the full and the reduced task,
// and table indices that never wrap.

#include "core/operators/frame/MP_frameentry.h"
#include "core/execution/toolkit/MP_spline.h"

#include <cmath>
#include <cstddef>

// Table index of a value in 0..1: trunc(65535 x v) limited to 0..65535 (NaN
// gives 0). A luminance a hair above 1 reads the last entry instead of
// wrapping round to the first.
inline int MP_colorIndex(float v)
{
    if (!(v > 0.0f))
        return 0;
    const float s = v * 65535.0f;
    return s >= 65535.0f ? 65535 : int(s);
}
// The same for a value on the 16-bit scale.
inline int MP_colorIndexRaw(float v)
{
    if (!(v > 0.0f))
        return 0;
    return v >= 65535.0f ? 65535 : int(v);
}

// Test hook: the hue operators use vectors of at most `bits` bits (512,
// 256 or 128), so that every width runs on any processor; 0 lifts it.
void MP_colorHueLimitLanesForTest(int bits);

// The rows of ColorPalette (spectrum: ColorSpectrum) in vector lanes, bit
// for bit as pixel by pixel: ref, the eight reference colours at unit
// length; e, the eight strengths; full, the full task (selection and layer
// blend) instead of the reduced one.
void MP_colorPaletteRows(TaskFuncParams tp, const MP_float3 *ref, const float *e, bool full, bool spectrum);

// Luminance of a working colour with the record's weights (normalised by
// the frame to a sum of at most 1).
inline float MP_colorLum(MP_float3 w, MP_float3 c) { return w.x * c.x + w.y * c.y + w.z * c.z; }

// Fills a 65536-entry float table piece [from, to) with the tone spline of
// parameter row `row`.
inline void MP_colorSplinePiece(int from, int to, float *table, const MP_Params *params, int row)
{
    const float *r = params->p[row];
    MP_cubicSplineTable(from, to, table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7], r[9], r[11]);
}

// The segments that table is computed from.
inline void MP_colorSplineSegments(MP_SplineSegments *out, const MP_Params *params, int row)
{
    const float *r = params->p[row];
    MP_cubicSplineSegments(out, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7], r[9], r[11]);
}

// Rows of a point operator. value(sp, c) gives the operator's colour for
// the source samples sp (c: sp converted to 0..1). The full task gates by
// the selection (pixels outside it are written back converted), then
// blends by the layer mode, opacity and selection; the reduced task stores
// the value clamped to 0..65535.
template <bool FULL, class F> inline void MP_colorPointRows(TaskFuncParams tp, F &&value)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // The iterating point operators take tens of milliseconds a row
        // on a large picture, and a band holds many rows: a cancel is
        // looked at before each row. A cancelled pass is never copied on.
        if (MP_frameCancelled())
            return;
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned short *sp = b.source + row + 3 * x;
            unsigned short *op = b.output + row + 3 * x;
            const MP_float3 c = MP_frameLoad(sp);
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(tp.params, int(x), y, op, c, &w))
                continue;
            MP_entryStore<FULL>(op, c, value(sp, c), w);
        }
    }
}

// Rows of a point operator whose reduced task writes 16-bit values of its
// own: the full task as MP_colorPointRows with value(sp, c), the reduced
// task calls raw(sp, op) for every pixel.
template <bool FULL, class F, class R> inline void MP_colorPointRowsRaw(TaskFuncParams tp, F &&value, R &&raw)
{
    if (FULL) {
        MP_colorPointRows<true>(tp, value);
        return;
    }
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t n = std::size_t(b.width) * 3;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        const unsigned short *sp = b.source + std::size_t(y) * n;
        unsigned short *op = b.output + std::size_t(y) * n;
        for (std::size_t i = 0; i < n; i += 3)
            raw(sp + i, op + i);
    }
}

// A one-pass colour entry: checks, working image, selection, task block
// (layer row, geometry row, spline row), then prepare() (fills the block's
// values and runs the pre-passes; false when cancelled), the main pass with
// the full or reduced task and progress every `cadence` chunks, and the
// copy to the destination when everything ran.
template <class P>
inline int MP_colorEntry(int width, int height, unsigned short *source, unsigned short *destination,
                         MP_Params *params, int layerRow, int geometryRow, int splineRow, P &&prepare,
                         MP_TaskFunction full, MP_TaskFunction reduced, int cadence = 8)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, layerRow, geometryRow, splineRow, false))
        return -1;
    const TaskFuncParams tp = MP_frameTask(params);
    const bool ok = prepare(tp) && MP_entryRunMain(full, reduced, tp, height, cadence);
    return MP_entryFinish(&pass, ok, destination, width, height);
}
