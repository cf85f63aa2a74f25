#pragma once
// How a render stands for the full size: one value a run, made where the
// run is made (the pipeline knows the full size and the buffer it renders)
// and read by every operator that scales a size. A small render is the full
// size made small, so every length, position, count of smoothing passes
// and sampling lattice an operator derives from the full size's settings
// goes through the rules here, said once:
//
// - The scale is the long side's: render long side / full long side, in
//   (0, 1]. A record's scale that is not a number in (0, 1) (NaN, 0, a
//   negative or a value of 1 or more) is a full-size run.
// - Each axis has its own share (render side / full side): a render's short
//   side is truncated, so its share can lie below the long side's scale.
// - A length of L full-size pixels: its whole pixels at the render's scale,
//   L x scale truncated (at full size L's own whole pixels, the truncation
//   the full size's rules use). A kernel's window radius is such a length:
//   the frame's radius helper and every operator that scales one use it.
//   A window that a smaller render reads at every pixel, where the full
//   size reads every second one, keeps its reach only when the full size's
//   whole pixels are made small and rounded to the nearest
//   (lengthNearest): truncating there leaves a preview's window up to a
//   fifth smaller.
// - A position: pixel centres meet, render x = (full x + 0.5) share - 0.5.
// - Smoothing passes of a fixed radius: a pass's variance adds, so the
//   spread of n passes at full size is met by n scale^2 passes, rounded.
// - A supersampled lattice: up to ceil(1 / scale) points a side a render
//   pixel, at most `most`, fewer while the render's pixels times the points
//   would pass the budget: the work stays bounded by the render itself,
//   whatever full size stands behind it.
//
// The value reaches an operator with its run: the pipeline installs it on
// the thread that runs its stages (MP_RenderScaleRun) and an operator's
// entry reads it with MP_runRenderScale(record, width, height). A run that
// came without one (a direct call, a recipe's step on an image of its own)
// gets the value its record's scale makes: the full sides are then the
// render's divided by the scale, rounded.

#include <cstddef>

struct MP_Params;

struct MP_RenderScale {
    int width = 1, height = 1;         // the render's own buffer
    int fullWidth = 1, fullHeight = 1; // the full size it stands for
    float scale = 1.0f;                // the long side's scale, (0, 1]
    float shareX = 1.0f, shareY = 1.0f;

    // The value of a render of width x height standing for fullWidth x
    // fullHeight; a full size that is missing or not larger than the
    // render makes a full-size run of the render's own size.
    static MP_RenderScale of(int fullWidth, int fullHeight, int width, int height);
    // The value a record's scale makes for a render of width x height.
    static MP_RenderScale fromScale(float scale, int width, int height);

    bool full() const { return !(scale < 1.0f); }
    // A full-size length in render pixels, as a float (lengths of blurs and
    // strokes that stay fractional) and in whole pixels (the rules above).
    float lengthF(float fullPixels) const { return full() ? fullPixels : fullPixels * scale; }
    int length(float fullPixels) const;
    int lengthNearest(float fullPixels) const;
    // A full-size position on an axis in render pixels and back, pixel
    // centre on pixel centre.
    float toRenderX(float fullX) const { return (fullX + 0.5f) * shareX - 0.5f; }
    float toRenderY(float fullY) const { return (fullY + 0.5f) * shareY - 0.5f; }
    float toFullX(float x) const { return (x + 0.5f) / shareX - 0.5f; }
    float toFullY(float y) const { return (y + 0.5f) / shareY - 0.5f; }
    // Smoothing passes of a fixed radius that spread as `fullPasses` do at
    // full size.
    int passes(int fullPasses) const;
    // Points a side of a render pixel's lattice under `maxPoints` points.
    int lattice(std::size_t maxPoints, int most = 4) const;
};

// The run's value for an operator's record and buffer (see above).
MP_RenderScale MP_runRenderScale(const MP_Params *params, int width, int height);

// Installs a run's value on the calling thread while it lives; nests.
class MP_RenderScaleRun
{
public:
    explicit MP_RenderScaleRun(const MP_RenderScale &scale);
    ~MP_RenderScaleRun();
    MP_RenderScaleRun(const MP_RenderScaleRun &) = delete;
    MP_RenderScaleRun &operator=(const MP_RenderScaleRun &) = delete;

private:
    const MP_RenderScale *previous_;
    MP_RenderScale scale_;
};
