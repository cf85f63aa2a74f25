#pragma once
// Band tasks of "Intensives Leuchten": every channel overlaid with its own
// blurred copy. The driver
//   1. sets the task block (TaskParamsV, passed as the task's value block):
//      the values below (MP_frameSetValues), aux the three planes, source the
//      image the tasks read and output the image the layer task writes (the
//      same image when it works in place);
//   2. runs MP_TaskPre1_calcPixelSoftRGBContrast over the 65536 mask-table
//      entries (tone spline of row 2 into MP_temp2_table);
//   3. runs MP_TaskPre2_calcPixelSoftRGBContrast over row bands: the planes;
//   4. blurs each plane (signed 16-bit, 0..32767);
//   5. runs MP_TaskLayer_calcPixelSoftRGBContrastReduced over row bands.
//
// Planes: one buffer of width x height x 3 signed 16-bit values, the red,
// green and blue planes one after the other, each in row order.

#include "core/operators/frame/MP_operatorframe.h"

#include <cstdint>

struct MP_SoftRGBContrastValues {
    float glow = 0.0f; // l = 2 x "Leuchten"; negative when a caller writes a negative slider
};

// Mask-table piece [y_start, y_end) of MP_temp2_table from the spline of row 2.
void MP_TaskPre1_calcPixelSoftRGBContrast(TaskFuncParams tp);
// Rows [y_start, y_end) of the three planes from the block's source: each
// channel halved (C >> 1), or 32767 - (C >> 1) when the glow is negative.
void MP_TaskPre2_calcPixelSoftRGBContrast(TaskFuncParams tp);
// Rows [y_start, y_end) of the block's output from its source and the
// blurred planes, mixed in by the mask over the channel mean.
void MP_TaskLayer_calcPixelSoftRGBContrastReduced(TaskFuncParams tp);

// One channel of the effect: c the channel (0..1), P its blurred plane
// value, lambda = |glow|. The overlay of c with P / 32767, its ratio to c
// scaled by lambda around 1, times c.
inline float MP_softRGBContrastChannel(float c, std::int16_t P, float lambda)
{
    const float beta = float(P) * 0x8001p-30f;
    const float o = c < 0.5f ? 2.0f * c * beta : 1.0f - 2.0f * (1.0f - c) * (1.0f - beta);
    const float g = o / (c + 0.001f) * lambda + (1.0f - lambda);
    return (g > 0.0f ? g : 0.0f) * c;
}

// The reduced task's colour of a pixel: x the image's colour, pr, pg, pb
// its blurred plane values, m its mask value.
inline MP_float3 MP_softRGBContrastPixel(MP_float3 x, std::int16_t pr, std::int16_t pg, std::int16_t pb, float lambda,
                                         float m)
{
    const float dr = MP_softRGBContrastChannel(x.x, pr, lambda);
    const float dg = MP_softRGBContrastChannel(x.y, pg, lambda);
    const float db = MP_softRGBContrastChannel(x.z, pb, lambda);
    const float u = 1.0f - m;
    return {x.x * u + (dr < 1.0f ? dr : 1.0f) * m, x.y * u + (dg < 1.0f ? dg : 1.0f) * m,
            x.z * u + (db < 1.0f ? db : 1.0f) * m};
}
