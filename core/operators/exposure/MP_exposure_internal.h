#pragma once
// Helpers the exposure operators share on top of the operator frame.

#include "core/operators/frame/MP_operatorframe.h"
#include "core/execution/toolkit/MP_colormap.h"

// Start of an entry with no geometry and no spline row: the RGB48 output
// image in *out and the task block on source with that output. false when
// the image cannot be had; nothing is held then.
inline bool MP_exposureBeginOutput(int width, int height, const unsigned short *source, unsigned short **out)
{
    if (!MP_frameWorkImages(width, height, true, false, out, nullptr))
        return false;
    MP_frameBegin(width, height, source, 0, 0);
    MP_frameBlock.output = *out;
    return true;
}

// Task block of a layered main pass: the selection of geometryRow prepared,
// the block on source (no spline row) with output out and the given layer
// mode and opacity.
inline void MP_exposureBeginLayered(int width, int height, const unsigned short *source, MP_Params *params,
                                    int geometryRow, unsigned short *out, int layerMode, float opacity)
{
    MP_calcPrepareGeometry(width, height, geometryRow, params);
    MP_frameBegin(width, height, source, geometryRow, 0);
    MP_frameBlock.output = out;
    MP_frameBlock.layerMode = layerMode;
    MP_frameBlock.opacity = opacity;
}

// Whether the adaptive setting asks for a colour map that
// MP_calcTMcalcColmap actually computes: without an exponent bit it leaves
// the map as it was, so the fixed weights serve instead of stale memory.
inline bool MP_exposureAdaptiveColmap()
{
    const int mode = MP_UI_GetAdaptiveLumPerPixelMode();
    return mode > 0 && MP_decodeColmapMode(mode).exponent > 0;
}

// Selection gate of a pixel in the full task that keeps unselected pixels
// bit for bit: the selection weight in *w, and false when it is not above 0,
// the source samples sp then copied to op as they are. The reduced task
// (FULL false) takes every pixel and leaves *w alone.
template <bool FULL>
inline bool MP_exposureSelectedRaw(const MP_Params *params, int x, int y, const unsigned short *sp,
                                   unsigned short *op, float *w)
{
    if (FULL) {
        *w = MP_frameSelection(params, x, y);
        if (!(*w > 0.0f)) {
            op[0] = sp[0];
            op[1] = sp[1];
            op[2] = sp[2];
            return false;
        }
    }
    return true;
}

// Rows of a layer pass: the RGB48 image inter (the operator's value, laid
// out as the source) over the source through the block's layer mode,
// opacity and the selection, into the block's output.
inline void MP_exposureLayerRows(TaskFuncParams tp, const unsigned short *inter)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3u;
        const unsigned short *s = b.source + row;
        const unsigned short *m = inter + row;
        unsigned short *o = b.output + row;
        for (std::size_t x = 0; x < width; ++x, s += 3, m += 3, o += 3) {
            const MP_float3 c = MP_frameLoad(s);
            const float w = MP_frameSelection(tp.params, int(x), y);
            MP_frameStore(o, w > 0.0f ? MP_frameLayerBlend(c, MP_frameLoad(m), w) : c);
        }
    }
}
