#pragma once
// What the mask operators share: finding the FX mask buffers for the size
// they are called with, reading sliders from the parameter record, working
// on private copies of the FX buffers and ending a run (commit, pass the
// image through, show the mask) or dropping it under a cancel request.

#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_memory.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/masks/MP_mask_services.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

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

// "Maske invertieren" and "Maske anzeigen" as the pipeline takes them.
inline int invertFlag(float s) { return int(s + 0.4f); }
inline int showStrength(float s) { return int(s * 16384.0f); }

// Mask operators do not change the picture: a separate destination gets
// the source before the overlay is drawn on it.
inline void passImage(const unsigned short *source, unsigned short *destination, int width, int height)
{
    if (source && destination && source != destination && width > 0 && height > 0)
        std::memmove(destination, source, std::size_t(width) * std::size_t(height) * 3 * sizeof(unsigned short));
}

// True while a cancel request stands.
inline bool cancelled() { return MP_UI_GetIsCalculatingCancelRequest() != 0; }

// A run's own Grey16 or RGB48 values: work memory whose pages are touched
// before the run's steps (MP_AllocWorkMemory), so that no step that runs
// whole meets fresh memory. Null when it cannot be had.
struct FreeValues {
    void operator()(std::uint16_t *p) const { std::free(p); }
};
using Values = std::unique_ptr<std::uint16_t[], FreeValues>;
inline Values values(std::size_t count)
{
    if (count > SIZE_MAX / sizeof(std::uint16_t) || !MP_Mask_AllocAllowed(std::uint64_t(count) * sizeof(std::uint16_t)))
        return nullptr;
    return Values(static_cast<std::uint16_t *>(MP_AllocWorkMemory(count * sizeof(std::uint16_t))));
}

// Private working copies of the FX calc buffer and final mask for one run.
// The run's steps write the copies; commit() puts them into the FX mask
// buffers at the end. A cancelled or failed run drops them, so the FX
// buffers stay as they were. The calc copy starts undefined (every mask
// operator writes all of it before reading it), the final-mask copy as the
// final mask.
class FXWork
{
public:
    bool take(const FXBuffers &fx, int width, int height)
    {
        n_ = std::size_t(width) * std::size_t(height);
        calc_ = values(n_);
        final_ = values(n_);
        if (!calc_ || !final_)
            return false;
        std::memcpy(final_.get(), fx.finalMask, n_ * sizeof(std::uint16_t));
        return true;
    }
    std::uint16_t *calc() { return calc_.get(); }
    std::uint16_t *finalMask() { return final_.get(); }
    void commit(const FXBuffers &fx) const
    {
        std::memcpy(fx.calc, calc_.get(), n_ * sizeof(std::uint16_t));
        std::memcpy(fx.finalMask, final_.get(), n_ * sizeof(std::uint16_t));
    }

private:
    std::size_t n_ = 0;
    Values calc_, final_;
};

// The end of every mask run whose steps completed into `work`: a cancel
// request that stands now may have cut a step short (the blurs skip their
// work under one), so the run is dropped with MP_ERR_CANCELLED and nothing
// changes. Otherwise the masks go into the FX buffers, a separate
// destination gets the source and the final mask is shown over it with
// `show` (0 .. 16384). Returns the operator's result.
inline int finishRun(FXWork &work, const FXBuffers &fx, const unsigned short *source, unsigned short *destination,
                     int width, int height, int show, const MP_Params *params)
{
    if (cancelled())
        return MP_ERR_CANCELLED;
    work.commit(fx);
    passImage(source, destination, width, height);
    MP_Mask_Show(destination, fx.finalMask, width, height, show, params);
    return 0;
}

} // namespace maskop
