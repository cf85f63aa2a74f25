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
