#include "core/operators/enhance/MP_neighbourhood.h"

MP_NbhKernel MP_nbhKernel(float K, const MP_Params *params)
{
    MP_NbhKernel k;
    if (!params)
        return k; // the entry refuses the call
    // Radii beyond the 500 offsets the tables hold are cut to them.
    int rho = MP_frameKernelRadius(K, MP_frameSlider(params, 0), params, MP_FRAME_RADIUS_MAX);
    k.step = MP_calcLoopstep(MP_iclamp(params->loopstep, 1, 64), rho, params);
    rho -= rho % k.step;
    if (rho <= 0) {
        k.r = 1;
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
    const float v = 50.0f * MP_frameSlider(params, 0) / 3.0f * params->previewscalingfactor *
                    params->unit_kernel_multiplier;
    int rho = int(MP_clamp(v, 0.0f, float(MP_FRAME_RADIUS_MAX)));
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
    MP_localexpFillGaussian(tp.y_start, tp.y_end - 1, MP_frameBlock.i[0], MP_frameBlock.f[0]);
}

int MP_nbhRun(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *params,
              const MP_NbhKernel &k, const MP_NbhPlan &plan)
{
    const int check = MP_enhanceCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const int layer = MP_frameLayerMode(params, 3);
    const float opacity = MP_frameOpacity(params, 3);
    const bool pano = MP_framePanorama();
    unsigned short *out = nullptr, *lum = nullptr;
    if (!MP_frameWorkImages(width, height, true, true, &out, &lum))
        return -1;
    MP_FrameColumns cols;
    if (MP_frameColumnsInit(&cols, width, k.extent, pano) != 0)
        return -1;
    MP_calcPrepareGeometry(width, height, 4, params);
    MP_frameBegin(width, height, source, 4, 2);
    MP_frameBlock.output = out;
    MP_frameBlock.lum = lum;
    MP_frameBlock.columns = cols.at();
    MP_frameBlock.panorama = pano;
    MP_frameBlock.radius = k.r;
    MP_frameBlock.step = k.step;
    MP_frameBlock.i[0] = k.extent;
    MP_frameBlock.f[0] = k.sigma;
    MP_frameBlock.f[1] = plan.strength;
    const MP_float3 lw = MP_frameLumFloat(params);
    MP_frameBlock.f[2] = lw.x;
    MP_frameBlock.f[3] = lw.y;
    MP_frameBlock.f[4] = lw.z;
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunRows(MP_frameLumRows, tp, height, MP_imax(1, MP_idealThreadCount));
    if (ok && plan.spatial)
        ok = MP_frameRunOffsets(nbhSpatialRows, tp, k.extent);
    if (ok)
        ok = MP_frameRunTable(plan.tables, tp);
    if (ok)
        ok = MP_frameRunMain(MP_frameIsFull(layer, opacity, params) ? plan.full : plan.reduced, tp, height,
                             plan.cadence);
    const int rc = MP_frameFinish(ok, out, destination, MP_framePixels(width, height));
    MP_frameColumnsFree(&cols);
    return rc;
}
