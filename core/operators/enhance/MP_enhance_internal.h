#pragma once
// Helpers the enhance operators share on top of the operator frame.

#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/enhance/MP_enhance.h"

// 1 when the entry goes on; otherwise the entry's result: -2 for a missing
// image or record, 0 for an empty image (nothing to compute).
inline int MP_enhanceCheck(int width, int height, const void *source, const void *destination,
                           const MP_Params *params)
{
    if (!source || !destination || !params)
        return -2;
    if (MP_framePixels(width, height) == 0)
        return 0;
    return 1;
}

// Full-task ending of one pixel: written back as S when the selection
// weight is not above 0, else layer step and selection blend of M.
inline void MP_enhanceStoreFull(unsigned short *o, MP_float3 s, MP_float3 m, float w)
{
    if (!(w > 0.0f))
        MP_frameStore(o, s);
    else
        MP_frameStore(o, MP_frameLayerBlend(s, m, w));
}

// Neighbour columns of x: clamped, or wrapped round in panorama mode.
inline void MP_enhanceSideColumns(int x, int width, bool wrap, int *left, int *right)
{
    *left = x > 0 ? x - 1 : (wrap ? width - 1 : 0);
    *right = x + 1 < width ? x + 1 : (wrap ? 0 : width - 1);
}

// Final layer pass of the iterating operators: rows of MP_frameBlock.output
// from the source (base) and MP_frameBlock.input (the effect), with the
// block's layer mode, opacity and selection.
inline void MP_enhanceLayerRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = row + 3 * x;
            const MP_float3 c = MP_frameLoad(b.source + i);
            const MP_float3 r = MP_frameLoad(b.input + i);
            const float a = MP_frameSelection(tp.params, int(x), y);
            MP_enhanceStoreFull(b.output + i, c, r, a);
        }
    }
}
