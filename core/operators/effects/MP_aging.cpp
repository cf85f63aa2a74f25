// "Alterung" gives a photograph the look of an old print by running five
// operators one after the other on a work image of its own: a coarse
// fractal grain, less colour intensity, a sepia toning in its colour
// strongest in the shadows, less contrast, and a second fractal grain with
// the complementary randomness. Each step runs on a copy of the record with
// the step's rows written, Normal at 100 % and no selection; the work image
// is then blended over the source with the look's own layer block and
// selection. A step that fails or is cancelled ends the run with the
// destination untouched.
#include "core/operators/effects/MP_aging.h"
#include "core/operators/effects/MP_effects.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/operators/color/MP_color.h"
#include "core/operators/exposure/MP_exposure_grain.h"
#include "core/operators/exposure/MP_exposure_tone.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

MP_AgingStepRunner g_runner = nullptr;

void setCurve(MP_Params &p, int row, const float y[6])
{
    for (int i = 0; i < 6; ++i)
        p.p[row][2 * i] = 0.2f * float(i), p.p[row][2 * i + 1] = y[i];
}

// Normal at 100 % in `layerRow`, the selection row after it cleared.
void plainBlend(MP_Params &p, int layerRow)
{
    p.p[layerRow][0] = 0.0f, p.p[layerRow][1] = 100.0f;
    std::memset(p.p[layerRow + 1], 0, sizeof p.p[layerRow + 1]);
}

void layerPass(TaskFuncParams tp) { MP_entryLayerRows(tp); }

} // namespace

void MP_agingStepRecord(int step, float A, float V, const float colour[3], MP_Params &p)
{
    static const float grainMask[6] = {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f};
    static const float flat[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    switch (step) {
    case 0:
    case 4:
        p.p[0][0] = (step == 0 ? 0.13f : 0.11f) * A;
        p.p[1][0] = step == 0 ? powf(V, 0.81f) : powf(1.0f - V, 0.75f);
        p.p[2][0] = 0.5f + 0.5f * A;
        setCurve(p, 3, grainMask);
        plainBlend(p, 4);
        break;
    case 1:
        p.p[0][0] = 0.5f - 0.25f * A;
        setCurve(p, 1, flat);
        plainBlend(p, 2);
        break;
    case 2: {
        const float sepia[6] = {A, 0.9f * A, 0.6f * A, 0.4f * A, 0.1f * A, 0.0f};
        setCurve(p, 0, sepia);
        for (int c = 0; c < 3; ++c)
            p.p[1][2 + c] = colour[c];
        plainBlend(p, 2);
        break;
    }
    default:
        p.p[0][0] = 0.5f;
        p.p[1][0] = 0.5f - 0.2f * A;
        p.p[2][0] = 0.5f;
        setCurve(p, 3, flat);
        plainBlend(p, 4);
        break;
    }
}

MP_KernelFunction MP_agingStepKernel(int step)
{
    switch (step) {
    case 0:
    case 4: return MP_calcPixelFractalGrain;
    case 1: return MP_calcPixelColorIntensity;
    case 2: return MP_calcPixelSepia;
    default: return MP_calcPixelBasicTools;
    }
}

void MP_agingSetStepRunnerForTest(MP_AgingStepRunner runner) { g_runner = runner; }

void MP_Task_calcPixelAging(TaskFuncParams tp) { layerPass(tp); }

MP_EFFECT_ENTRY(Aging)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float A = MP_frameSlider(params, 0), V = MP_frameSlider(params, 1);
    const float colour[3] = {MP_frameSlider(params, 2, 2), MP_frameSlider(params, 2, 3),
                             MP_frameSlider(params, 2, 4)};
    const std::size_t npix = MP_framePixels(width, height);
    auto *work = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u));
    std::unique_ptr<MP_Params> step(new (std::nothrow) MP_Params(*params));
    if (!work || !step) {
        MP_frameFree(work);
        return MP_FRAME_NOBUFFER;
    }

    // Each step reports within its fifth of the run's span; the caller's
    // span is given back afterwards.
    const float start = mp_progress::_progressstart, span = mp_progress::_progressdelta;
    mp_progress::_progressdelta = span / 5.0f;
    int rc = 0;
    for (int s = 0; s < 5 && rc == 0; ++s) {
        MP_agingStepRecord(s, A, V, colour, *step);
        unsigned short *in = s == 0 ? source : work;
        rc = g_runner ? g_runner(s, width, height, in, work, bytesPerPixelIn, bytesPerPixelOut, step.get())
                      : MP_agingStepKernel(s)(width, height, in, work, bytesPerPixelIn, bytesPerPixelOut, step.get());
        mp_progress::_progressstart += mp_progress::_progressdelta;
    }
    mp_progress::_progressstart = start;
    mp_progress::_progressdelta = span;
    if (rc != 0 || MP_frameCancelled()) {
        MP_frameFree(work);
        return (rc == MP_FRAME_CANCELLED || MP_frameCancelled()) ? MP_FRAME_CANCELLED : MP_FRAME_NOBUFFER;
    }

    // The selection is prepared only now: every step prepared its own empty
    // one in the same tables.
    MP_frameBegin(width, height, source, 4, -1);
    MP_calcPrepareGeometry(width, height, 4, params);
    MP_frameBlock.layerMode = MP_frameLayerMode(params, 3);
    MP_frameBlock.opacity = MP_frameOpacity(params, 3);
    MP_frameBlock.input = work;
    MP_frameBlock.output = work;
    bool ok = true;
    if (MP_entryIsFull(params))
        ok = MP_frameRunRows(MP_Task_calcPixelAging, MP_frameTask(params), height, MP_frameBands());
    rc = MP_frameFinish(ok, work, destination, npix);
    MP_frameFree(work);
    return rc;
}
