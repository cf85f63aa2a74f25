/*
 * Derives a window radius, sampling step and Gaussian scale from the parameters, then drives a
 * neighbourhood denoiser through its passes. The caller builds the kernel first and hands it to
 * the runner with a plan naming the operator's tasks. The stages share their settings through
 * MP_frameBlock, so the block is filled before the first of them is queued.
 */
#include "core/operators/enhance/MP_neighbourhood.h"

MP_NbhKernel MP_nbhKernel(float K, const MP_Params *params)
{
    MP_NbhKernel k;
    if (!params)
        return k; // the entry refuses the call
    // Radii beyond the 500 offsets the tables hold are cut to them.
    int rho = MP_frameKernelRadius(K, MP_frameSlider(params, 0), params, MP_FRAME_RADIUS_MAX);
    k.step = MP_calcLoopstep(MP_iclamp(params->loopstep, 1, 64), rho, params);
    // A rho of 50 with step 4 becomes 48, so sigma is 65535 / (48 x 96), about 14.2.
    rho -= rho % k.step;
    if (rho <= 0) {
        k.r = 1;
        // This is 65535 / (1 x 2), the general formula at radius 1; dividing by a rho of 0 is
        // avoided.
        k.sigma = 32767.5f;
    } else {
        k.r = rho;
        k.sigma = 65535.0f / float(rho * (rho + rho));
    }
    k.extent = MP_localexpExtent(k.r, params);
    return k;
}

MP_NbhKernel MP_nbhKernelColor(const MP_Params *params)
{
    MP_NbhKernel k;
    if (!params)
        return k;
    int rho = MP_frameKernelRadius(50.0f * MP_frameSlider(params, 0) / 3.0f, 1.0f, params, MP_FRAME_RADIUS_MAX);
    // A rho of 18 becomes 16; 3 becomes 0 and takes the radius 1 branch.
    rho -= rho % 4;
    if (rho <= 0) {
        k.r = 1;
        k.step = 1;
        k.sigma = 32767.5f;
    } else {
        k.r = rho;
        k.step = 4;
        k.sigma = 65535.0f / float(rho * (rho + rho));
    }
    k.extent = MP_localexpExtent(k.r, params);
    return k;
}

static void nbhSpatialRows(TaskFuncParams tp)
{
    // The task range is half open, while the fill takes its last index inclusively, hence the - 1.
    MP_localexpFillGaussian(tp.y_start, tp.y_end - 1, MP_frameBlock.i[0], MP_frameBlock.f[0]);
}

int MP_nbhRun(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
              const MP_NbhKernel &k, const MP_NbhPlan &plan)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, 2, true, k.extent))
        return -1;
    MP_frameBlock.radius = k.r;
    MP_frameBlock.step = k.step;
    MP_frameBlock.i[0] = k.extent;
    MP_frameBlock.f[0] = k.sigma;
    MP_frameBlock.f[1] = plan.strength;
    const MP_float3 lw = MP_frameLumFloat(params);
    MP_frameBlock.f[2] = lw.x;
    MP_frameBlock.f[3] = lw.y;
    MP_frameBlock.f[4] = lw.z;
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunRows(MP_frameLumRows, tp, height, MP_imax(1, MP_idealThreadCount));
    if (ok && plan.spatial)
        ok = MP_frameRunOffsets(nbhSpatialRows, tp, k.extent);
    if (ok)
        ok = MP_frameRunTable(plan.tables, tp);
    if (ok)
        ok = MP_entryRunMain(plan.full, plan.reduced, tp, height, plan.cadence);
    // Reached even when a stage failed: the later stages are skipped and ok carries the failure
    // here.
    return MP_entryFinish(&pass, ok, destination, width, height);
}
