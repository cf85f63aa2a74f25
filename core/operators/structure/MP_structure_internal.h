#pragma once
// What the structure operators share: the texture of a "Typ" slider, the
// start of a run on a working image of the run's choice, and the hue,
// saturation and value recolouring of a texture sample.

#include "core/operators/structure/MP_structureops.h"

#include "core/operators/frame/MP_frameentry.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_textures.h"

#include <cmath>
#include <cstdint>

// A texture slot's texels as the operator reads them.
struct MP_StructureTexture {
    const void *texels = nullptr;
    int width = 0, height = 0;
    int slot = -1;
};

// Texture slots hold at most this many texels a side; a larger size is no
// texture the operators read.
enum { MP_STRUCTURE_TEXTURE_SIDE_MAX = 16384 };

// The slot first + int(n "Typ" + 0.05) of first..last (n = last - first)
// for the slider of row `row`, and its texels. False when the slot is
// empty, its texels are not `itemSize` bytes (3 for 8-bit, 6 for 16-bit
// RGB) or its size is not a picture the operator can read.
inline bool MP_structureTexture(const MP_Params *params, int row, int first, int last, int itemSize,
                                MP_StructureTexture *t)
{
    const float typ = MP_frameSlider(params, row);
    const int slot = MP_iclamp(first + int(float(last - first) * typ + 0.05f), first, last);
    t->slot = slot;
    t->texels = MP_UI_GetTexturePointer(slot);
    t->width = MP_UI_GetTextureSizeX(slot);
    t->height = MP_UI_GetTextureSizeY(slot);
    return t->texels && MP_UI_GetTextureItemsize(slot) == itemSize && t->width >= 1 && t->height >= 1 &&
           t->width <= MP_STRUCTURE_TEXTURE_SIDE_MAX && t->height <= MP_STRUCTURE_TEXTURE_SIDE_MAX;
}

// Start of a run whose main pass writes `output` (the scratch image or a
// buffer of the run's own): the selection of geometryRow prepared, the
// task block on source with the layer mode and opacity of layerRow and the
// spline row set.
inline void MP_structureBegin(int width, int height, const unsigned short *source, MP_Params *params, int layerRow,
                              int geometryRow, int splineRow, unsigned short *output)
{
    const int layer = MP_frameLayerMode(params, layerRow);
    const float opacity = MP_frameOpacity(params, layerRow);
    MP_calcPrepareGeometry(width, height, geometryRow, params);
    MP_frameBegin(width, height, source, geometryRow, splineRow);
    MP_frameBlock.output = output;
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
}

// The masking curve at the pixel's luminance L (0..1): the entry of the
// 65536-entry table at int(65535 L) taken modulo 65536.
inline float MP_structureMask(float L) { return MP_temp2_table[unsigned(int(L * 65535.0f)) & 0xFFFFu]; }

// Hue, saturation and value of the sample t, the saturation shifted by
// sigma (limited to 0.001..1), back to RGB. `lit` (light and tone) limits
// the value to 0..1 and turns the hue by 360 phi, kept within 0..360; the
// double exposure keeps its hue and value. The sixth of the hue is h x
// 0.0166666657 (a float slightly below 1/60), or h / 60 for the light
// tint of the light textures (bySixty).
inline MP_float3 MP_structureRecolour(MP_float3 t, float sigma, float phi, bool lit, bool bySixty = false)
{
    const float mx = fmaxf(t.x, fmaxf(t.y, t.z)), mn = fminf(t.x, fminf(t.y, t.z));
    float d = mx - mn;
    if (!(d > 0.0f))
        d = 0.001f;
    float h = 0.0f, s = 0.0f, V = 0.0f;
    if (mx != 0.0f) {
        s = d / mx;
        if (mx == t.x)
            h = (t.y - t.z) / d;
        else if (mx == t.y)
            h = (t.z - t.x) / d + 2.0f;
        else
            h = (t.x - t.y) / d + 4.0f;
        h = 60.0f * h;
        if (h < 0.0f)
            h += 360.0f;
        V = lit ? MP_clamp(mx, 0.0f, 1.0f) : mx;
    }
    float s2 = s + sigma;
    s2 = s2 < 0.001f ? 0.001f : (s2 > 1.0f ? 1.0f : s2);
    if (lit) {
        h += 360.0f * phi;
        if (h < 0.0f)
            h += 360.0f;
        if (h >= 360.0f)
            h -= 360.0f;
    }
    const float h6 = bySixty ? h / 60.0f : h * 0.0166666657f;
    const float fi = std::floor(h6);
    const float f = h6 - fi;
    const float p = V * (1.0f - s2), q = V * (1.0f - s2 * f), k = V * (1.0f - (1.0f - f) * s2);
    switch (int(fi)) {
    case 0: return {V, k, p};
    case 1: return {q, V, p};
    case 2: return {p, V, k};
    case 3: return {p, q, V};
    case 4: return {k, p, V};
    case 5: return {V, p, q};
    default: return t;
    }
}

// Texel pair and weight of the clamp rule of the bilinear samplers along
// one axis (mp_interpol::clampTaps): the weight from the unclamped
// truncation, x-style (16384 (c - i), `across`) or y-style ((c - i) 16384).
inline void MP_structureClampAxis(float c, int size, int *i0, int *i1, int *f, bool across)
{
    c = mp_interpol::safeCoord(c);
    const int i = int(c);
    *f = across ? int(16384.0f * (c - float(i))) : int((c - float(i)) * 16384.0f);
    *i0 = MP_iclamp(i, 0, size - 1);
    *i1 = *i0 + 1 < size ? *i0 + 1 : size - 1;
}

// Whether the plain tasks run their per-pixel reference rows
// (MP_structureReferenceRowsForTest).
bool MP_structureReferenceRows();

// Sends the progress message for the share 0..1 of the run.
inline void MP_structureProgress(float share)
{
    C_AddMessage(mp_progress::_category, mp_progress::_progressstart + share * mp_progress::_progressdelta);
}
