/*
 * Builds the sample list of one image row and runs the two halves of the shared operator entry.
 * MP_bilateralRun calls the begin half, stores the operator's values in MP_frameBlock, then calls
 * the passes half, whose row tasks read that block. A separate helper counts one row's samples
 * without running a pass.
 */
#include "core/operators/smoothing/MP_bilateral.h"

void MP_bilateralRowSamples(int y, int width, const TaskParamsV &b, const MP_Params *params, MP_BilRowSamples *s)
{
    s->off.clear();
    s->sw.clear();
    MP_frameWalkInterior(0, y, b.height, b.radius, b.step, b.extent, params, b.panorama != 0,
                         [&](int dy, int dx, int) {
                             // Widening dy first keeps the product in 64 bits; at width 100, dy =
                             // -2 and dx = 3 give -197.
                             s->off.push_back(std::int64_t(dy) * width + dx);
                             s->sw.push_back(MP_bilateralSpatial(dy, dx));
                         });
}

int MP_bilateralBegin(MP_EntryPass *pass, int width, int height, unsigned short *source, unsigned short *destination,
                      MP_Params *params, const MP_BilPlan &plan)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    if (!MP_entryBegin(pass, width, height, source, params, plan.layerRow, plan.geometryRow, plan.splineRow, true,
                       plan.kernel.extent))
        return MP_FRAME_NOBUFFER;
    MP_frameSetKernel(plan.kernel);
    MP_frameBlock.aux = plan.aux;
    return 1;
}

int MP_bilateralPasses(MP_EntryPass *pass, int width, int height, unsigned short *destination, MP_Params *params,
                       const MP_BilPlan &plan)
{
    const MP_FrameKernel &k = plan.kernel;
    const TaskFuncParams tp = MP_frameTask(params);
    const int bands = MP_frameBands();
    bool ok = true;
    if (plan.lumFirst)
        ok = MP_frameRunRows(plan.lum, tp, height, bands);
    ok = ok && MP_frameRunEffectWeights(k, tp) && MP_frameRunTable(plan.tables, tp);
    if (ok && !plan.lumFirst)
        ok = MP_frameRunRows(plan.lum, tp, height, bands);
    ok = ok && MP_entryRunMain(plan.full, plan.split, tp, height, 1);
    // Reached after a failed pass too: each && skips the passes still to come, and ok carries the
    // outcome here.
    return MP_entryFinish(pass, ok, destination, width, height);
}

int MP_smoothInteriorSamples(const MP_Params *params, float slider, MP_FrameKernel *kernel)
{
    const MP_FrameKernel k = MP_frameEffectKernel(500.0f, slider, params);
    if (kernel)
        *kernel = k;
    TaskParamsV b;
    // The row walked below is 2 * MP_FRAME_RADIUS_MAX + 4, so a radius up to that maximum meets
    // neither top nor bottom edge.
    b.height = 4 * MP_FRAME_RADIUS_MAX + 8;
    b.radius = k.k;
    b.step = k.step;
    b.extent = k.extent;
    MP_BilRowSamples s;
    MP_bilateralRowSamples(b.height / 2, 4096, b, params, &s);
    return int(s.off.size());
}
