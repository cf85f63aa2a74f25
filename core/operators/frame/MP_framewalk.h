#pragma once
// Neighbourhood walks of the operator frame: the superquadric window of a
// pixel sampled on the loop-step lattice around it, with the image edges
// handled as the frame says (rows cut, columns cut or wrapped round), and
// the pre-pass that fills tables indexed by kernel row offset.

#include "core/operators/frame/MP_operatorframe.h"
#include "core/execution/toolkit/MP_renderscale.h"

// First offset -r + k x step (k >= 0) that is not below lo; r + step when
// there is none up to r.
inline int MP_frameGridStart(int r, int step, int lo)
{
    int d = -r;
    if (d < lo)
        d += ((lo - d + step - 1) / step) * step;
    return d;
}

// Half-width of kernel row dy from params->lx, limited to 0..extent so that
// a walk never leaves the tables it reads (a kernel table built for more than
// 500 holds 501 there).
inline int MP_frameRowHalfWidth(const MP_Params *params, int dy, int extent)
{
    return MP_iclamp(params->lx[500 + dy], 0, extent);
}

// Walks the window of (x, y): rows dy = -r..r and columns dx =
// -lx[dy]..lx[dy], both in steps of `step`. Without wrap an offset before
// the image is advanced on the lattice until it lies inside and one beyond
// the last row or column is cut; with wrap the rows start at max(-r, -y)
// and the columns wrap round through `cols` (an MP_FrameColumns table
// reaching `extent`). f(dy, dx, column) is called for every sample, rows
// top to bottom, columns left to right. r and extent are at most
// MP_FRAME_RADIUS_MAX.
template <class F>
inline void MP_frameWalk(int x, int y, int width, int height, int r, int step, int extent, const MP_Params *params,
                         bool wrap, const int *cols, F &&f)
{
    const int lastRow = MP_imin(r, height - 1 - y);
    int dy = wrap ? MP_imax(-r, -y) : MP_frameGridStart(r, step, -y);
    for (; dy <= lastRow; dy += step) {
        const int J = MP_frameRowHalfWidth(params, dy, extent);
        if (wrap) {
            for (int dx = -J; dx <= J; dx += step)
                f(dy, dx, cols[x + dx]);
        } else {
            const int last = MP_imin(J, width - 1 - x);
            for (int dx = MP_frameGridStart(J, step, -x); dx <= last; dx += step)
                f(dy, dx, x + dx);
        }
    }
}

// The walk of an interior column x: every window row lies inside the row
// (x - halfwidth >= 0, x + halfwidth < width for every half-width up to the
// one MP_frameMaxHalfWidth gives), so columns are taken directly without
// edge tests or wrap. Rows as in MP_frameWalk.
template <class F>
inline void MP_frameWalkInterior(int x, int y, int height, int r, int step, int extent, const MP_Params *params,
                                 bool wrap, F &&f)
{
    const int lastRow = MP_imin(r, height - 1 - y);
    int dy = wrap ? MP_imax(-r, -y) : MP_frameGridStart(r, step, -y);
    for (; dy <= lastRow; dy += step) {
        const int J = MP_frameRowHalfWidth(params, dy, extent);
        for (int dx = -J; dx <= J; dx += step)
            f(dy, dx, x + dx);
    }
}

// MP_frameWalkInterior for the interior zone of a split task, MP_frameWalk
// everywhere else.
template <bool INTERIOR, class F>
inline void MP_frameWalkZone(int x, int y, int width, int height, int r, int step, int extent,
                             const MP_Params *params, bool wrap, const int *cols, F &&f)
{
    if constexpr (INTERIOR)
        MP_frameWalkInterior(x, y, height, r, step, extent, params, wrap, f);
    else
        MP_frameWalk(x, y, width, height, r, step, extent, params, wrap, cols, f);
}

// Largest half-width of kernel rows -r..r as the walks read them.
inline int MP_frameMaxHalfWidth(const MP_Params *params, int r, int extent)
{
    int m = 0;
    for (int dy = -r; dy <= r; ++dy)
        m = MP_imax(m, MP_frameRowHalfWidth(params, dy, extent));
    return m;
}

// Column zones of a row for the split tasks: [0, left) and [right, width)
// need the edge handling, [left, right) is interior. left = min(L, width),
// right = max(left, width - L - 1) with L the largest half-width.
struct MP_FrameZones {
    int left, right;
};
inline MP_FrameZones MP_frameZones(int width, int maxHalfWidth)
{
    const int left = MP_imin(maxHalfWidth, width);
    return {left, MP_imax(left, width - maxHalfWidth - 1)};
}

// Runs task over the kernel row offsets -extent..extent cut into
// MP_idealThreadCount pieces (empty pieces skipped): each task gets rows
// [y_start, y_end) of offsets. Waits; false when a cancel request dropped a
// piece. extent is limited to 0..MP_FRAME_RADIUS_MAX.
bool MP_frameRunOffsets(MP_TaskFunction task, TaskFuncParams tp, int extent);

// ---- Neighbourhood kernels of the effect operators ------------------------------
// Radius k (a multiple of the sampling step, at least 1), the step, the
// factor that turns a squared offset distance into an index of
// MP_exp_table, and the extent of the spatial weights a walk reads (the
// row half-widths can exceed k by one; both stay within the table).
struct MP_FrameKernel {
    int k = 1;
    int step = 1;
    float kernelScale = 32767.5f;
    int extent = 1;
};
// k0 = MP_frameKernelRadius(factor, slider, params, 500), the step for it,
// k cut to a multiple of the step (at least 1), kernelScale 65535 / (2 k^2)
// (32767.5 when k0 < 1), or 1 / k^2 for operators with flat spatial
// weights.
MP_FrameKernel MP_frameEffectKernel(float factor, float slider, const MP_Params *params, bool flatWeights = false);

// The kernel into the running task block: radius, step, extent and
// kernelScale.
inline void MP_frameSetKernel(const MP_FrameKernel &kernel)
{
    MP_frameBlock.radius = kernel.k;
    MP_frameBlock.step = kernel.step;
    MP_frameBlock.extent = kernel.extent;
    MP_frameBlock.kernelScale = kernel.kernelScale;
}

// Fills the spatial weights localexp for every offset a walk with this
// kernel reads, exp(-min(65535, int((dx^2 + dy^2) x kernelScale)) / 65535),
// in MP_idealThreadCount pieces of kernel rows. False when cancelled.
bool MP_frameRunEffectWeights(const MP_FrameKernel &kernel, TaskFuncParams tp);

// The split form of a neighbourhood task's row: edge(x) for the columns of
// the left and right zones (edge handling), interior(x) for the columns
// between, where no offset up to maxHalfWidth leaves the row.
template <class E, class I> inline void MP_frameSplitRow(int width, int maxHalfWidth, E &&edge, I &&interior)
{
    const MP_FrameZones z = MP_frameZones(width, maxHalfWidth);
    for (int x = 0; x < z.left; ++x)
        edge(x);
    for (int x = z.left; x < z.right; ++x)
        interior(x);
    for (int x = MP_imax(z.left, z.right); x < width; ++x)
        edge(x);
}

// ---- Slopes read over a disc ------------------------------------------------------
// What the disc of the record's table (radius K) reads of a ramp that
// rises one a pixel: the mean offset of its samples along the rows (rows
// false) or down the columns (rows true), each weighted by 1 / (offset + 1),
// the offset 0 left out: the sum of (value - neighbour) x sign(offset) /
// (offset + 1) over the disc, divided by the weights' sum. 1 for a disc
// with no offset.
double MP_frameRampResponse(const MP_Params *table, int K, bool rows);
// The gain that makes a slope read over the render's disc (the record's
// table, radius K in render pixels) the slope the full size's disc (the
// superquadric table of radius Kfull full-size pixels for the record's
// exponent) reads of the same picture: a render pixel spans 1 / scale
// full-size pixels, so a ramp rises more from pixel to pixel, and the two
// discs weigh its offsets differently. The scale times the ratio of the
// discs' responses, across and down (their geometric mean); 1 at the full
// size.
float MP_frameSlopeGain(const MP_Params *params, int K, int Kfull, const MP_RenderScale &rs);
