// "Dynamische Helligkeit" and its double twin: an intensity slider bends a
// six-point gradation curve, GradationLagrange applies it into an
// intermediate image, and the weighed black and white stretch (spread 0)
// then spreads the result over the full tonal range. The operator's own
// layer block and selection blend the intermediate image over the source.
//
// Both sub-runs go through local copies of the caller's record, so the
// caller's rows stay as they were. Every sub-run's result is checked: a
// cancelled or failed sub-run ends the operator with that result and the
// destination untouched.
#include "core/operators/exposure/MP_exposure_curves.h"
#include "core/operators/exposure/MP_exposure_points.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/exposure/MP_exposure_internal.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {
const unsigned short *g_dynInter = nullptr; // intermediate image of the full task

// Row 0 the six curve points, row 1 Normal at opacity 100, row 2 (the
// selection) cleared: a sub-run over the whole image.
void curveRecord(MP_Params *local, const MP_Params *caller, const float ys[6])
{
    static const float xs[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    std::memcpy(local, caller, sizeof(MP_Params));
    for (int k = 0; k < 6; ++k) {
        local->p[0][2 * k] = xs[k];
        local->p[0][2 * k + 1] = ys[k];
    }
    local->p[1][0] = 0.0f;
    local->p[1][1] = 100.0f;
    std::memset(local->p[2], 0, sizeof(local->p[2]));
}

// The weighed stretch with spread 0 over the whole image.
void stretchRecord(MP_Params *local, const MP_Params *caller)
{
    std::memcpy(local, caller, sizeof(MP_Params));
    local->p[0][0] = 0.0f;
    local->p[1][0] = 0.0f;
    local->p[1][1] = 100.0f;
    std::memset(local->p[2], 0, sizeof(local->p[2]));
}

int runDynamic(bool twice, int width, int height, unsigned short *source, unsigned short *destination,
               MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    auto *inter = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
    if (!inter)
        return -1;
    // The records are large; one heap copy serves every sub-run.
    std::unique_ptr<MP_Params> local(new (std::nothrow) MP_Params);
    if (!local) {
        MP_frameFree(inter);
        return -1;
    }

    // The intermediate image is fresh memory, whose first touch takes long
    // on a large picture; filled in bands that look at a cancel request
    // before each row, it is not first touched by the sub-run's final
    // copy, which runs to its end.
    if (!MP_frameCopyRows(inter, source, std::size_t(width) * 6u, height)) {
        MP_frameFree(inter);
        return MP_ERR_CANCELLED;
    }

    float ys[6];
    MP_dynamicLuminanceCurve(params, ys);
    curveRecord(local.get(), params, ys);
    int rc = MP_calcPixelGradationLagrange(width, height, source, inter, 6, 6, local.get());
    if (rc == 0 && twice) {
        curveRecord(local.get(), params, ys);
        rc = MP_calcPixelGradationLagrange(width, height, inter, inter, 6, 6, local.get());
    }
    if (rc != 0) {
        MP_frameFree(inter);
        return rc;
    }

    const int layer = MP_frameLayerMode(params, 2);
    const float opacity = MP_frameOpacity(params, 2);
    // Preparing a selection rewrites its row in place, so the caller's
    // record is prepared once, after the sub-runs; whether the selection is
    // active is learnt from a prepared copy.
    std::memcpy(local.get(), params, sizeof(MP_Params));
    MP_calcPrepareGeometry(width, height, 3, local.get());
    const bool full = MP_frameIsFull(layer, opacity, local.get());

    stretchRecord(local.get(), params);
    if (!full && twice) {
        // The stretch writes the destination only when it completes.
        rc = MP_calcPixelWeighedBW(width, height, inter, destination, 6, 6, local.get());
        MP_frameFree(inter);
        if (rc == 0)
            MP_calcPrepareGeometry(width, height, 3, params);
        return rc;
    }
    rc = MP_calcPixelWeighedBW(width, height, inter, inter, 6, 6, local.get());
    if (rc != 0) {
        MP_frameFree(inter);
        return rc;
    }
    MP_calcPrepareGeometry(width, height, 3, params);
    if (!full) {
        rc = MP_frameFinish(true, inter, destination, npix);
        MP_frameFree(inter);
        return rc;
    }
    unsigned short *out = nullptr;
    if (!MP_frameWorkImages(width, height, true, false, &out, nullptr)) {
        MP_frameFree(inter);
        return -1;
    }
    MP_frameBegin(width, height, source, 3, 0);
    MP_frameBlock.output = out;
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    g_dynInter = inter;
    const bool ok = MP_frameRunMain(MP_Task_calcPixelDynamicLuminance, MP_frameTask(params), height, 0);
    rc = MP_frameFinish(ok, out, destination, npix);
    g_dynInter = nullptr;
    MP_frameFree(inter);
    return rc;
}
} // namespace

void MP_dynamicLuminanceCurve(const MP_Params *params, float ys[6])
{
    const float I = MP_frameSlider(params, 0);
    const float K = MP_frameSlider(params, 1);
    const float h = (I - 0.5f) * 2.0f;
    const float f = std::fabs(I - 0.5f) * 2.0f * K;
    ys[0] = 0.0f;
    ys[5] = 1.0f;
    if (h >= 0.0f) {
        ys[1] = (0.2f + 0.16f * f) + 0.16f * h;
        ys[2] = (0.4f + 0.08f * f) + 0.21f * h;
        ys[3] = (0.6f - 0.08f * f) + 0.19f * h;
        ys[4] = (0.8f - 0.16f * f) + 0.14f * h;
    } else {
        ys[1] = (0.2f + 0.16f * f) + 0.15f * h;
        ys[2] = (0.4f + 0.08f * f) + 0.24f * h;
        ys[3] = (0.6f - 0.08f * f) + 0.26f * h;
        ys[4] = (0.8f - 0.16f * f) + 0.19f * h;
    }
}

// The intermediate image as the operator value, through the layer block and
// the selection of row 3.
void MP_Task_calcPixelDynamicLuminance(TaskFuncParams tp) { MP_exposureLayerRows(tp, g_dynInter); }

int MP_calcPixelDynamicLuminance(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return runDynamic(false, width, height, source, destination, params);
}

int MP_calcPixelDoubleDynamicLuminance(int width, int height, unsigned short *source, unsigned short *destination,
                                       int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return runDynamic(true, width, height, source, destination, params);
}
