#pragma once
// The machinery the large-radius neighbourhood denoisers share (banding,
// colour clouds, surface flattening, colour): radius and sampling step, the
// luminance image, the spatial weights in `localexp`, the walk over the
// superquadric window that leaves out what lies beyond the image (or wraps
// the columns round in panorama mode), the split of each row into two
// border zones and an interior zone, and the output image that is copied to
// the destination only when the run is complete.

#include "core/operators/enhance/MP_enhance_internal.h"
#include "core/operators/frame/MP_framewalk.h"
#include "core/execution/toolkit/MP_luts.h"

// Radius, step, spatial scale and the reach of the window's columns.
struct MP_NbhKernel {
    int r = 1;
    int step = 1;
    int extent = 1; // largest column offset the walk reads (<= 500)
    float sigma = 32767.5f;
};
// rho = MP_frameKernelRadius(K, radius slider) limited to 0..500, step
// MP_calcLoopstep, rho cut to a multiple of the step, radius 1 when that is
// 0; sigma = 65535 / (r x 2r).
MP_NbhKernel MP_nbhKernel(float K, const MP_Params *params);
// The colour denoiser's rule: rho = int(50 x slider / 3 x ...) cut to a
// multiple of 4; radius 1 step 1 below 4, else step 4.
MP_NbhKernel MP_nbhKernelColor(const MP_Params *params);

// What an operator hands the shared entry.
struct MP_NbhPlan {
    MP_TaskFunction tables = nullptr;  // table pre-pass (65536 pieces), reads f[1]
    bool spatial = true;               // fill localexp for the kernel
    MP_TaskFunction full = nullptr;    // full main task
    MP_TaskFunction reduced = nullptr; // reduced main task
    int cadence = 1;                   // progress after every cadence-th chunk
    float strength = 0.0f;             // f[1] of the task block
};

// The usual plan: table pre-pass, full and reduced main tasks, strength;
// spatial weights filled, progress after every chunk.
inline MP_NbhPlan MP_nbhPlan(MP_TaskFunction tables, MP_TaskFunction full, MP_TaskFunction reduced, float strength)
{
    MP_NbhPlan plan;
    plan.tables = tables;
    plan.full = full;
    plan.reduced = reduced;
    plan.strength = strength;
    return plan;
}

// The shared entry: rows 0 radius, 1 strength, 2 tone spline, 3 layer block,
// 4 selection. Task block: radius, step, i[0] extent, f[0] sigma, f[1]
// strength, f[2..4] the float luminance weights, output, luminance image,
// column table, panorama.
int MP_nbhRun(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
              const MP_NbhKernel &kernel, const MP_NbhPlan &plan);

// Rows of a main task. Op::pixel<FULL, INTERIOR>(block, params, x, y, out)
// computes one pixel (after the selection gate of the full task, whose
// weight it receives) and writes its three samples.
template <class Op, bool FULL, bool SPLIT> inline void MP_nbhRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width;
    MP_FrameZones z{width, width};
    if (SPLIT)
        z = MP_frameZones(width, MP_frameMaxHalfWidth(params, b.radius, b.i[0]));
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (std::size_t(y) * width + x) * 3;
            float w = 1.0f;
            if (!MP_entrySelected<FULL>(params, x, y, b.output + i, MP_frameLoad(b.source + i), &w))
                continue;
            if (SPLIT && x >= z.left && x < z.right)
                Op::template pixel<FULL, true>(b, params, x, y, w, b.output + i);
            else
                Op::template pixel<FULL, false>(b, params, x, y, w, b.output + i);
        }
    }
}

// The walk of one pixel: edge handling, or none in the interior zone.
template <bool INTERIOR, class F>
inline void MP_nbhWalk(const TaskParamsV &b, const MP_Params *params, int x, int y, F &&f)
{
    if (INTERIOR)
        MP_frameWalkInterior(x, y, b.height, b.radius, b.step, b.i[0], params, b.panorama != 0, f);
    else
        MP_frameWalk(x, y, b.width, b.height, b.radius, b.step, b.i[0], params, b.panorama != 0, b.columns, f);
}

inline float MP_nbhSpatial(int dy, int dx)
{
    return localexp[std::size_t(dy + 500) * MP_LOCALEXP_SIDE + 500 + dx];
}

// Main tasks of the neighbourhood denoisers: the single-zone reduced forms
// give the same pixels as the split forms the entries queue.
void MP_Task_calcPixelDeNoiseBandingReduced(TaskFuncParams tp);
void MP_Task_calcPixelDeNoiseBandingReduced_split(TaskFuncParams tp);
void MP_TaskPre1_calcPixelDeNoiseBanding(TaskFuncParams tp);
void MP_Task_calcPixelColorCloudsReduced(TaskFuncParams tp);
void MP_Task_calcPixelColorCloudsReduced_split(TaskFuncParams tp);
void MP_TaskPre1_calcPixelColorClouds(TaskFuncParams tp);
void MP_Task_calcPixelDeNoiseFlattenReduced(TaskFuncParams tp);
void MP_Task_calcPixelDeNoiseFlattenReduced_split(TaskFuncParams tp);
void MP_TaskPre1_calcPixelDeNoiseFlatten(TaskFuncParams tp);
