#pragma once
// Helpers the smoothing operators share on top of the operator frame.

#include "core/operators/smoothing/MP_smoothing.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/frame/MP_framewalk.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_spline.h"

#include <cmath>
#include <cstddef>

// Table index of a value in 0..1: trunc(65535 x v) limited to 0..65535 (NaN 0).
inline int MP_smoothIndex(float v)
{
    if (!(v > 0.0f))
        return 0;
    const float s = v * 65535.0f;
    return s >= 65535.0f ? 65535 : int(s);
}

// Piece [from, to) of a difference table of 131072 entries: f(k / 65535)
// at entries 65536 + k and 65535 - k. A neighbour d above the centre reads
// entry 65536 + d, one d below it entry 65536 - d = f((d - 1) / 65535).
template <class F> inline void MP_smoothDiffPiece(float *table, int from, int to, F &&f)
{
    for (int k = from; k < to; ++k) {
        const float v = f(float(k) * MP_FRAME_C);
        table[65536 + k] = v;
        table[65535 - k] = v;
    }
}
// Piece [from, to) of a single-sided table: f(k / 65535) at entry k.
template <class F> inline void MP_smoothPlainPiece(float *table, int from, int to, F &&f)
{
    for (int k = from; k < to; ++k)
        table[k] = f(float(k) * MP_FRAME_C);
}
// Tone spline of parameter row `row` into a 65536-entry table piece.
inline void MP_smoothSplinePiece(int from, int to, float *table, const MP_Params *params, int row)
{
    const float *r = params->p[row];
    MP_cubicSplineTable(from, to, table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7], r[9], r[11]);
}
// Blur radius of the Gauss operators: int(radius^1.3 x min(width, height) x 0.48).
inline int MP_smoothGaussRadius(float slider, int width, int height)
{
    const float m = float(width < height ? width : height);
    const float r = std::pow(MP_clamp(slider, 0.0f, 1.0f), 1.3f) * m * 0.48f;
    return r > 0.0f ? int(r) : 0;
}
