#pragma once
// What the detail, shape, sky and skin mask operators share: finding the FX
// mask buffers for the size they are called with, reading sliders from the
// parameter record and passing the image through.

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace maskop {

struct FXBuffers {
    std::uint16_t *calc = nullptr;
    std::uint16_t *finalMask = nullptr;
};

// The calc buffer and the final mask, only when both exist and were made
// for width x height: buffers left over from an image of another size would
// be read and written out of bounds.
inline bool fxBuffers(int width, int height, FXBuffers &fx)
{
    fx.calc = MP_FXMaskBufferGetCalcBuffer();
    fx.finalMask = MP_FXMaskBufferGetMask();
    if (!fx.calc || !fx.finalMask || width <= 0 || height <= 0)
        return false;
    return std::int64_t(MP_FXMaskBufferGetWidth()) == std::int64_t(width) &&
           std::int64_t(MP_FXMaskBufferGetHeight()) == std::int64_t(height);
}

// Slider position of block `row`, element `elem`, limited to 0..1 (NaN 0).
inline float slider(const MP_Params *params, int row, int elem = 0)
{
    return MP_clamp(params->p[row][elem], 0.0f, 1.0f);
}

// A position or line coordinate: NaN and infinities give the default,
// other values are kept within a range that keeps the arithmetic finite.
inline float coordinate(const MP_Params *params, int row, int elem, float fallback)
{
    const float v = params->p[row][elem];
    return std::isfinite(v) ? MP_clamp(v, -1000.0f, 1000.0f) : fallback;
}

// Preview scale limited to 0..1 (NaN 0): a length never grows beyond the
// full-size one.
inline float previewScale(const MP_Params *params) { return MP_clamp(params->previewscalingfactor, 0.0f, 1.0f); }

// "Maske invertieren" and "Maske anzeigen" as the pipeline takes them.
inline int invertFlag(float s) { return int(s + 0.4f); }
inline int showStrength(float s) { return int(s * 16384.0f); }

// Mask operators do not change the picture: a separate destination gets
// the source before the overlay is drawn on it.
inline void passImage(const unsigned short *source, unsigned short *destination, int width, int height)
{
    if (destination && source != destination)
        std::memmove(destination, source, std::size_t(width) * std::size_t(height) * 3 * sizeof(unsigned short));
}

} // namespace maskop
