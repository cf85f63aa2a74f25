/*
 * Cuts kernel row offsets into tasks for the threads and derives the kernels and gains that window
 * operators use. A kernel worked out from the parameters goes to the weight pre-pass, which shares
 * it with its tasks and waits for them. The slope gain stands apart and compares how two discs
 * read one ramp.
 */
#include "core/operators/frame/MP_framewalk.h"

bool MP_frameRunOffsets(MP_TaskFunction task, TaskFuncParams tp, int extent)
{
    extent = MP_iclamp(extent, 0, MP_FRAME_RADIUS_MAX);
    const int rows = 2 * extent + 1;
    const int n = MP_imax(1, MP_idealThreadCount);
    bool complete = true;
    int first = 0;
    for (int i = 1; i <= n; ++i) {
        // With extent 2 and 4 threads the 5 rows end at 1, 2, 3 and 5, so the tasks get offsets
        // -2, -1, 0 and 1..2.
        const int end = MP_imin(rows, int(float(i) * float(rows) / float(n)));
        if (end <= first)
            continue;
        tp.y_start = first - extent;
        tp.y_end = end - extent;
        if (MP_frameCancelled())
            complete = false;
        else
            C_AddTask(task, tp);
        first = end;
    }
    C_WaitTasks();
    return complete && !MP_frameCancelled();
}

#include "core/execution/toolkit/MP_luts.h"

#include <cmath>
#include <cstdlib>

MP_FrameKernel MP_frameEffectKernel(float factor, float slider, const MP_Params *params, bool flatWeights)
{
    MP_FrameKernel kernel;
    const int k0 = MP_frameKernelRadius(factor, slider, params, MP_FRAME_RADIUS_MAX);
    int k = k0;
    kernel.step = MP_frameLoopstep(&k, params);
    kernel.k = k;
    if (flatWeights)
        kernel.kernelScale = 1.0f / float(k * k);
    else
        kernel.kernelScale = k0 < 1 ? 32767.5f : 65535.0f / float(k * (k + k));
    kernel.extent = MP_localexpExtent(k, params);
    return kernel;
}

namespace {
MP_FrameKernel g_weightKernel;
void effectWeightRows(TaskFuncParams tp)
{
    MP_localexpFillGaussian(tp.y_start, tp.y_end - 1, g_weightKernel.extent, g_weightKernel.kernelScale);
}
} // namespace

bool MP_frameRunEffectWeights(const MP_FrameKernel &kernel, TaskFuncParams tp)
{
    // Tasks receive only TaskFuncParams, so they read the kernel from here; two runs must not
    // overlap.
    g_weightKernel = kernel;
    g_weightKernel.extent = MP_iclamp(kernel.extent, 0, MP_FRAME_RADIUS_MAX);
    return MP_frameRunOffsets(effectWeightRows, tp, g_weightKernel.extent);
}

double MP_frameRampResponse(const MP_Params *table, int K, bool rows)
{
    double offsets = 0.0, weights = 0.0;
    for (int dy = -K; dy <= K; ++dy) {
        const int s = MP_frameRowHalfWidth(table, dy, K + 1);
        for (int dx = -s; dx <= s; ++dx) {
            const int j = std::abs(rows ? dy : dx);
            if (j == 0)
                continue;
            // A single row of half-width 2, read across, gives (2 x 1/2 + 2 x 2/3) / (2 x 1/2 + 2
            // x 1/3) = 1.4.
            const double w = 1.0 / double(j + 1);
            offsets += double(j) * w, weights += w;
        }
    }
    // Counted offsets are at least 1, so the result is too and MP_frameSlopeGain can divide by it.
    return weights > 0.0 ? offsets / weights : 1.0;
}

float MP_frameSlopeGain(const MP_Params *params, int K, int Kfull, const MP_RenderScale &rs)
{
    if (rs.full())
        return 1.0f;
    // The full size's record (its disc's kernel table), kept for the thread
    // (13 KB, copied over on every call rather than allocated).
    thread_local MP_Params full;
    // The table for Kfull goes into a copy because params must still hold the one for K below.
    full = *params;
    MP_setKernelSuperquadricTable(Kfull, &full);
    const double across = MP_frameRampResponse(&full, Kfull, false) / MP_frameRampResponse(params, K, false);
    const double down = MP_frameRampResponse(&full, Kfull, true) / MP_frameRampResponse(params, K, true);
    return float(double(rs.scale) * std::sqrt(across * down));
}
