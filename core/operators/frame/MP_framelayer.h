#pragma once
// The layer step of the operator frame: the processed pixel is combined
// with the source by the operator's layer mode (the toolkit's blend modes),
// mixed by its opacity and clamped to 0..1.

#include "core/runtime/MP_math.h"
#include "core/execution/toolkit/MP_blend.h"

// Largest layer mode an operator record may ask for; larger values are cut.
// Highest layer mode number (the 66 modes are numbered 0 .. 68 with gaps).
#define MP_FRAME_LAYERMODE_MAX 68

inline MP_float3 MP_frameLayerOpacity(int layerMode, MP_float3 s, MP_float3 m, float opacity)
{
    return MP_calcLayerMethodOpacity(layerMode, s, m, opacity);
}
