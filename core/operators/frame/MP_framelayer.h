#pragma once
// The layer step of the operator frame: the processed pixel is combined
// with the source by the operator's layer mode, mixed by its opacity and
// clamped to 0..1. The toolkit's blend modes do the combining when they are
// built in; without them every mode acts as the normal mode (the processed
// pixel itself).

#include "core/MP_math.h"

#if __has_include("core/execution/toolkit/MP_blend.h")
#include "core/execution/toolkit/MP_blend.h"
#define MP_FRAME_HAVE_BLEND 1
#else
#define MP_FRAME_HAVE_BLEND 0
#endif

// Largest layer mode an operator record may ask for; larger values are cut.
#ifndef MP_FRAME_LAYERMODE_MAX
#define MP_FRAME_LAYERMODE_MAX 64
#endif

inline float MP_frameClamp01(float v) { return MP_clamp(v, 0.0f, 1.0f); }

inline MP_float3 MP_frameLayerOpacity(int layerMode, MP_float3 s, MP_float3 m, float opacity)
{
#if MP_FRAME_HAVE_BLEND
    return MP_calcLayerMethodOpacity(layerMode, s, m, opacity);
#else
    (void)layerMode;
    if (opacity < 1.0f) {
        const float u = 1.0f - opacity;
        m = {m.x * opacity + s.x * u, m.y * opacity + s.y * u, m.z * opacity + s.z * u};
    }
    return {MP_frameClamp01(m.x), MP_frameClamp01(m.y), MP_frameClamp01(m.z)};
#endif
}
