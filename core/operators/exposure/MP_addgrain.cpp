// "Körnung hinzufügen": a signed noise image from an integer hash of the
// pixel position and the core's random state, box-blurred to the grain
// size, added to the three channels and weighted by the luminance curve.
#include "core/operators/exposure/MP_exposure_grain.h"
#include "core/operators/exposure/MP_grain_rows.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/pixels/MP_boxblur.h"

#include <cstring>

namespace {
struct AddGrainRun {
    std::int16_t *noise = nullptr;
    std::int32_t seed = 0;
    int amplitude = 1;
};
AddGrainRun g_ag;
} // namespace

int MP_addGrainAmplitude(float grain, int longSide)
{
    const float a = MP_clamp(grain, 0.0f, 1.0f) * 32766.0f * float(longSide) / 4000.0f + 1.0f;
    return a >= 32767.0f ? 32767 : int(a);
}

std::int16_t MP_addGrainNoise(int j, int i, std::int32_t seed, int amplitude)
{
    // 32-bit wrapping arithmetic throughout.
    const std::uint32_t ui = std::uint32_t(i), uj = std::uint32_t(j);
    const std::uint32_t g = 7u * ui + 236u + uj * (ui + 17u);
    const std::uint32_t h = 667927u * ui + 12639234u + uj * (51379u * ui + 565169u);
    const std::uint32_t hash = g * h + std::uint32_t(seed) * 2134756169u;
    const std::int64_t u = std::int64_t((hash >> 16) & 0x7FFFu);
    return std::int16_t(((u * 2 * amplitude) >> 15) - amplitude);
}

// Weight tables of the grain application: the spline as floats in
// MP_temp_table, and as 14-bit integers in MP_itemp_table.
void MP_TaskPre1_calcPixelAddGrain(TaskFuncParams tp)
{
    const int row = MP_iclamp(MP_frameBlock.splineRow, 0, MP_MAX_PARAMETER - 1);
    const float *r = tp.params->p[row];
    MP_cubicSplineTable(tp.y_start, tp.y_end, MP_temp_table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5],
                        r[7], r[9], r[11]);
    for (int i = tp.y_start; i < tp.y_end; ++i)
        MP_itemp_table[i] = std::int32_t(16384.0f * MP_temp_table[i]);
}

// Noise rows.
void MP_TaskPre2_calcPixelAddGrain(TaskFuncParams tp)
{
    const std::size_t width = std::size_t(MP_frameBlock.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        std::int16_t *row = g_ag.noise + std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x)
            row[x] = MP_addGrainNoise(int(x), y, g_ag.seed, g_ag.amplitude);
    }
}

template <bool FULL> static void addGrainRows(TaskFuncParams tp)
{
    MP_grainRows<FULL>(tp, [](std::size_t i, const unsigned short *sp, int v[3]) {
        const int n = g_ag.noise[i];
        for (int ch = 0; ch < 3; ++ch)
            v[ch] = MP_iclamp(sp[ch] + n, 0, 65535);
    });
}

void MP_Task_calcPixelAddGrain(TaskFuncParams tp) { addGrainRows<true>(tp); }
void MP_Task_calcPixelAddGrainReduced(TaskFuncParams tp) { addGrainRows<false>(tp); }

int MP_calcPixelAddGrain(int width, int height, unsigned short *source, unsigned short *destination,
                         int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    return MP_calcPixelAddGrainSeeded(width, height, source, destination, bytesPerPixelIn, bytesPerPixelOut, params,
                                      MP_randomseed.load());
}

int MP_calcPixelAddGrainSeeded(int width, int height, unsigned short *source, unsigned short *destination,
                               int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params, std::int32_t seed)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const int longSide = MP_imax(width, height);
    const float smooth = MP_frameSlider(params, 1);
    // In panorama mode the cyclic blur's temporary lies behind the noise.
    const std::size_t npix = MP_framePixels(width, height);
    const bool pano = MP_framePanorama();
    auto *noise = static_cast<std::int16_t *>(MP_frameAlloc(std::uint64_t(npix) * (pano ? 4u : 2u)));
    if (!noise)
        return -1;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, 2, false)) {
        MP_frameFree(noise);
        return -1;
    }
    g_ag = AddGrainRun{};
    g_ag.noise = noise;
    g_ag.seed = seed;
    g_ag.amplitude = MP_addGrainAmplitude(MP_frameSlider(params, 0), longSide);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelAddGrain, tp) &&
              MP_frameRunMain(MP_TaskPre2_calcPixelAddGrain, tp, height, 0);
    if (ok) {
        const float r = MP_max(float(longSide) * (smooth * 0.05f) * 0.48f - 1.0f, 1.0f);
        const int P = r >= 3.0f ? 3 : (r >= 2.0f ? 2 : 1);
        int rc;
        if (pano) {
            // Radius trunc(r / P) in single precision, as the record-steered
            // cyclic blur reads it; the bands look at cancel.
            rc = MP_frameCyclicBlur(noise, noise + npix, width, height, int(r / float(P)), P);
        } else {
            // The P passes of radius int(r) / P, one blur call each: a call
            // looks at the cancel request when it starts and then runs to
            // its end, and all P were a long stretch on a large picture.
            // The passes of one call store their result between passes as
            // separate calls do: the same bits.
            rc = 0;
            for (int pass = 0; pass < P && rc == 0; ++pass)
                rc = MP_MT_BlurSignedShortBufferKernelSize(int(r) / P, 1, width, height, noise, noise, 2, 2);
        }
        if (rc < 0 && rc != MP_ERR_CANCELLED && MP_frameBlock.failure)
            MP_frameBlock.failure->set(); // the blur's temporary could not be had
        ok = rc >= 0 && !MP_frameCancelled();
    }
    if (ok)
        ok = MP_entryRunMain(MP_Task_calcPixelAddGrain, MP_Task_calcPixelAddGrainReduced, tp, height, 8);
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    MP_frameFree(noise);
    g_ag = AddGrainRun{};
    return rc;
}

void registerExposureGrainKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelAddGrain", MP_calcPixelAddGrain);
    reg("MP_calcPixelAnalogGrain", MP_calcPixelAnalogGrain);
    reg("MP_calcPixelFractalGrain", MP_calcPixelFractalGrain);
}
