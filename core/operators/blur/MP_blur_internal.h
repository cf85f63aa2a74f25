#pragma once
// What the blur operators share inside their folder.

#include "core/operators/blur/MP_blur.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/frame/MP_framewalk.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/execution/toolkit/MP_spline.h"

#include <cmath>
#include <vector>

// Test hook: the bokeh gathers every reduced pixel on its own, as it does
// near the picture's edges and under a selection, instead of four side by
// side; false lifts it.
void MP_bokehPerPixelForTest(bool on);

// One task of a bokeh gather round: columns [first, end) of the rows
// of piece `piece` of `pieces` equal pieces of the round's rows.
struct MP_BokehGatherPart {
    int first, end, piece, pieces;
};
// The tasks of a gather round over `width` columns of which
// [cheapFirst, cheapEnd) gather four windows together and the rest pixel by
// pixel: the cheap columns in `tasks` runs, the others on either side in
// `tasks` pieces of rows each. Together they cover every pixel of a round
// once.
std::vector<MP_BokehGatherPart> MP_bokehGatherParts(int width, int cheapFirst, int cheapEnd, int tasks);
// The rows [*first, *end) of a part in a round of rows [y0, y1).
void MP_bokehPartRows(const MP_BokehGatherPart &part, int y0, int y1, int *first, int *end);

namespace blur {

// Line and position end points are fractions of the image size; values
// further out than this many image sizes are cut so that positions stay
// representable.
constexpr float LINE_REACH = 64.0f;

// Float `k` of `row` as a fraction of the image, within +-LINE_REACH.
inline float fraction(const MP_Params *params, int row, int k)
{
    return MP_frameSlider(params, row, k, -LINE_REACH, LINE_REACH);
}

// Tone spline of `row` into table entries [from, to).
inline void splinePiece(const MP_Params *params, int row, int from, int to, float *table)
{
    const float *r = params->p[row];
    MP_cubicSplineTable(from, to, table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7], r[9], r[11]);
    for (int i = from; i < to; ++i)
        if (std::isnan(table[i]))
            table[i] = 0.0f;
}

// Glow mix of the line blurs: c x (1 - m) + (b x (1 - g) + q x g) x m per
// channel with the glow q = min(1, 0.707 x (c^2 + b^2)).
inline float glowMix(float c, float b, float m, float g)
{
    const float q = fminf(1.0f, (c * c + b * b) * 0.707f);
    return c * (1.0f - m) + (b * (1.0f - g) + q * g) * m;
}

// Runs `task` over the rows of a pass in the chunks of the main pass;
// false when a cancel request dropped a band.
inline bool runMain(MP_TaskFunction task, MP_Params *params, int height, int cadence = 1)
{
    return MP_frameRunMain(task, MP_frameTask(params), height, cadence);
}

} // namespace blur
