// The render scale of a run: its rules (MP_renderscale.h) and the value the
// calling thread's run carries.

#include "core/execution/toolkit/MP_renderscale.h"

#include "core/execution/toolkit/MP_Params.h"

#include <algorithm>
#include <cmath>

namespace {

// Sides are kept within what an image of the core can have, so that a
// length or a side derived from them stays an int.
constexpr int kMaxSide = 1 << 30;

int side(int s) { return std::clamp(s, 1, kMaxSide); }

thread_local const MP_RenderScale *t_run = nullptr;

} // namespace

MP_RenderScale MP_RenderScale::of(int fullWidth, int fullHeight, int width, int height)
{
    MP_RenderScale r;
    r.width = side(width), r.height = side(height);
    const int longRender = std::max(r.width, r.height);
    const int longFull = std::max(fullWidth, fullHeight);
    if (fullWidth < 1 || fullHeight < 1 || longFull <= longRender) {
        r.fullWidth = r.width, r.fullHeight = r.height;
        return r;
    }
    r.fullWidth = side(fullWidth), r.fullHeight = side(fullHeight);
    r.scale = float(longRender) / float(longFull);
    r.shareX = float(r.width) / float(r.fullWidth);
    r.shareY = float(r.height) / float(r.fullHeight);
    return r;
}

MP_RenderScale MP_RenderScale::fromScale(float scale, int width, int height)
{
    const int w = side(width), h = side(height);
    if (!(scale > 0.0f && scale < 1.0f))
        return of(w, h, w, h);
    // The full sides the record's scale makes, rounded; the scale itself is
    // the record's, to the bit, even where a side so small rounds back to
    // the render's own.
    const auto full = [scale](int s) {
        return std::max(s, side(int(std::min(double(s) / double(scale) + 0.5, double(kMaxSide)))));
    };
    MP_RenderScale r;
    r.width = w, r.height = h;
    r.fullWidth = full(w), r.fullHeight = full(h);
    r.scale = scale;
    r.shareX = float(w) / float(r.fullWidth);
    r.shareY = float(h) / float(r.fullHeight);
    return r;
}

int MP_RenderScale::length(float fullPixels) const
{
    if (!(fullPixels > 0.0f))
        return 0;
    // In single precision as the kernels' radii always were: the product
    // of the full-size length and the scale, cut to whole pixels.
    const float scaled = full() ? fullPixels : fullPixels * scale;
    return int(std::min(double(scaled), double(kMaxSide)));
}

int MP_RenderScale::lengthNearest(float fullPixels) const
{
    if (!(fullPixels > 0.0f))
        return 0;
    const float whole = float(int(std::min(double(fullPixels), double(kMaxSide))));
    if (full())
        return int(whole);
    return int(std::lround(whole * scale));
}

int MP_RenderScale::passes(int fullPasses) const
{
    if (fullPasses <= 0 || full())
        return std::max(fullPasses, 0);
    return int(std::floor(double(fullPasses) * double(scale) * double(scale) + 0.5));
}

int MP_RenderScale::lattice(std::size_t maxPoints, int most) const
{
    if (full())
        return 1;
    int S = std::clamp(int(std::ceil(1.0f / scale)), 1, std::max(1, most));
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    while (S > 1 && pixels * std::size_t(S) * std::size_t(S) > maxPoints)
        --S;
    return S;
}

MP_RenderScale MP_runRenderScale(const MP_Params *params, int width, int height)
{
    const float scale = params ? params->previewscalingfactor : 1.0f;
    if (const MP_RenderScale *run = t_run) {
        // The run's own value, where the operator works on the run's
        // buffer with the run's record.
        if (run->width == width && run->height == height && (run->full() ? !(scale > 0.0f && scale < 1.0f) : run->scale == scale))
            return *run;
    }
    return MP_RenderScale::fromScale(scale, width, height);
}

MP_RenderScaleRun::MP_RenderScaleRun(const MP_RenderScale &scale) : previous_(t_run), scale_(scale) { t_run = &scale_; }

MP_RenderScaleRun::~MP_RenderScaleRun() { t_run = previous_; }
