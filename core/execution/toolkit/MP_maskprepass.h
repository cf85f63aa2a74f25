#pragma once
// Band tasks the mask operators share to prepare and show their masks: the
// luminance picture of the source, the overlay that paints a detail mask
// over the result, and the range (minimum and maximum, stretch, invert) of
// a detail mask. The operator fills an MP_MaskPrepassValues block, passes
// it in the `values` field of TaskFuncParams (with its record in `params`),
// queues the tasks over its row bands and waits.

#include <cstdint>

#include "core/runtime/kernelthreads.h"

struct MP_Params;

struct MP_MaskPrepassValues {
    std::int32_t width = 0;
    std::int32_t height = 0;
    const unsigned short *source = nullptr; // RGB48
    unsigned short *lumpic = nullptr;       // Grey16 luminance picture
    const unsigned short *colmap = nullptr; // RGB48 colour map, may be null
    unsigned short *mask = nullptr;         // Grey16 detail mask
    unsigned short *image = nullptr;        // RGB48 image the overlay draws on
    std::int32_t strength = 0;              // overlay strength, 0 .. 16384
    std::int32_t geometryRow = 0;           // the operator's geometry row
    std::int32_t lo = 0, hi = 0;            // mask range for the stretch
    std::int32_t *minima = nullptr;         // one entry per band
    std::int32_t *maxima = nullptr;
};

// Luminance picture of the band's rows: with a colour map and the adaptive
// per-pixel luminance setting above 0, (R cR + G cG + B cB) >> 15, else
// (R wR + G wG + B wB) >> 14 with w = (int)(16384 * lumr, lumg, lumb); the
// low 16 bits are stored.
void MP_TaskPreLumPic_calcPixelMask(TaskFuncParams params);
// Overlay of the detail mask on `image`, in place (see MP_maskOverlayPixel);
// with geometry_needed the selection weight of each pixel limits it.
void MP_TaskPreDetShow_calcPixelMask(TaskFuncParams params);
// Smallest and largest non-zero mask value of the band's rows, into
// minima / maxima[band_index] (65535 and 0 when the band has none).
void MP_TaskPreDetMinMax_calcPixelMask(TaskFuncParams params);
// Stretches lo .. hi to 0 .. 65532 in place (hi raised to lo + 1 when it is
// not above lo), limited to 0 .. 65535.
void MP_TaskPreDetNorm_calcPixelMask(TaskFuncParams params);
// v -> 65535 - v, in place.
void MP_TaskPreDetInvert_calcPixelMask(TaskFuncParams params);

// One pixel of the overlay. The grey g = ((int)(16383 * table[lum]) * mask)
// >> 14 replaces the channels by the share strength / 16384; the result is
// mixed with the original by the selection weight v (1: full; 0 or less:
// the pixel is left alone). Channels are scaled to 0..1 and back with
// rounding, so a pixel the overlay does not change keeps its exact value.
inline void MP_maskOverlayPixel(unsigned short *rgb, unsigned short lum, unsigned short mask, int strength,
                                const float *table, float v)
{
    const float k = 1.5259022e-05f;
    float copy[3] = {rgb[0] * k, rgb[1] * k, rgb[2] * k};
    float out[3] = {copy[0], copy[1], copy[2]};
    if (v > 0.0f) {
        const std::int64_t d = strength;
        const std::int64_t D = 16384 - d;
        float t = table[lum];
        if (!(t >= -2.0f && t <= 2.0f))
            t = t > 2.0f ? 2.0f : (t < -2.0f ? -2.0f : 0.0f); // keep the int conversion defined
        const std::int64_t g = (std::int64_t(int(16383.0f * t)) * mask) >> 14;
        const std::int64_t B = d * g;
        for (int c = 0; c < 3; ++c) {
            const float r = float((B + std::int64_t(rgb[c]) * D) >> 14) * k;
            out[c] = v * r + (1.0f - v) * copy[c];
        }
    }
    for (int c = 0; c < 3; ++c) {
        const float s = out[c] * 65535.0f + 0.5f;
        rgb[c] = (unsigned short)(s <= 0.0f ? 0 : (s >= 65535.0f ? 65535 : int(s)));
    }
}
