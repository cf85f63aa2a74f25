// The recipe frame of the chain styles and the step table.

#include "core/operators/styles/MP_stylechain.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/blur/MP_blur.h"
#include "core/operators/color/MP_color.h"
#include "core/operators/enhance/MP_enhance.h"
#include "core/operators/exposure/MP_exposure_grey.h"
#include "core/operators/exposure/MP_exposure_tone.h"
#include "core/operators/exposure/MP_exposure_vignette.h"
#include "core/operators/geometry/MP_geometryops.h"
#include "core/operators/exposure/MP_exposure_curves.h"
#include "core/operators/exposure/MP_exposure_grain.h"
#include "core/operators/exposure/MP_exposure_Highlight.h"
#include "core/operators/exposure/MP_exposure_points.h"
#include "core/operators/filters/MP_filters.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/smoothing/MP_smoothing.h"
#include "core/operators/styles/MP_styles.h"

using mp_progress::_progressdelta;
using mp_progress::_progressstart;

namespace {

// The grain step of a style draws its pattern from the core's initial random
// state, the one a fresh process starts with, never from the state that
// earlier operators left behind (the grain operators and the scattering
// effects reseed it): a style's look then depends on its picture and
// record alone, whatever ran before it.
constexpr std::int32_t kStyleGrainSeed = 2134756169;

int styleGrain(int width, int height, unsigned short *source, unsigned short *destination, int bppIn, int bppOut,
               MP_Params *params)
{
    return MP_calcPixelAddGrainSeeded(width, height, source, destination, bppIn, bppOut, params, kStyleGrainSeed);
}

struct StepEntry {
    const char *kernel;
    MP_KernelFunction fn;
};

// Every operator a recipe runs, by kernel name.
const StepEntry kStepTable[] = {
    {"MP_calcPixelColorIntensity", MP_calcPixelColorIntensity},
    {"MP_calcPixelColorTint", MP_calcPixelColorTint},
    {"MP_calcPixelLocalContrast", MP_calcPixelLocalContrast},
    {"MP_calcPixelGradationLagrange", MP_calcPixelGradationLagrange},
    {"MP_calcPixelWeighedBW", MP_calcPixelWeighedBW},
    {"MP_calcPixelImageBloom", MP_calcPixelImageBloom},
    {"MP_calcPixelAddGrain", styleGrain},
    {"MP_calcPixelColorGradation", MP_calcPixelColorGradation},
    {"MP_calcPixelDynamicLuminance", MP_calcPixelDynamicLuminance},
    {"MP_calcPixelSoftBorderlight", MP_calcPixelSoftBorderlight},
    {"MP_calcPixelColorFilter", MP_calcPixelColorFilter},
    {"MP_calcPixelSepia", MP_calcPixelSepia},
    {"MP_calcPixelCenterLight", MP_calcPixelCenterLight},
    {"MP_calcPixelBasicTools", MP_calcPixelBasicTools},
    {"MP_calcPixelFocus", MP_calcPixelFocus},
    {"MP_calcPixelGammaColor", MP_calcPixelGammaColor},
    {"MP_calcPixelChromaticMove", MP_calcPixelChromaticMove},
    {"MP_calcPixelLightShadow", MP_calcPixelLightShadow},
    {"MP_calcPixelImageSmooth", MP_calcPixelImageSmooth},
    {"MP_calcPixelSoftRGBContrast", MP_calcPixelSoftRGBContrast},
    {"MP_calcPixelBleachBypass", MP_calcPixelBleachBypass},
    {"MP_calcPixelEnhance", MP_calcPixelEnhance},
    {"MP_calcPixelSharpen", MP_calcPixelSharpen},
    {"MP_calcPixelDeNoiseAverage", MP_calcPixelDeNoiseAverage},
    {"MP_calcPixelColorMix", MP_calcPixelColorMix},
    {"MP_calcPixelColorPalette", MP_calcPixelColorPalette},
    {"MP_calcPixelColorTemperature", MP_calcPixelColorTemperature},
};

MP_StyleStepRecorder g_recorder = nullptr;
int g_temporaryImages = 0;

constexpr float kCurveX[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};

float unit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

int callStep(const char *kernel, int width, int height, unsigned short *source, unsigned short *destination,
             int bppIn, int bppOut, MP_Params *work)
{
    if (g_recorder)
        return g_recorder(kernel, width, height, source, destination, bppIn, bppOut, work);
    MP_KernelFunction fn = MP_styleStepFunction(kernel);
    if (!fn)
        return -1;
    return fn(width, height, source, destination, bppIn, bppOut, work);
}

// Blend of the source with the styled image (MP_frameBlock.aux) into the
// destination (MP_frameBlock.output), rows [y_start, y_end).
void blendRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const auto *styled = static_cast<const unsigned short *>(b.aux);
    const std::size_t w = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * w + x);
            const MP_float3 s = MP_frameLoad(b.source + i);
            MP_float3 r = s;
            const float sel = MP_frameSelection(params, int(x), y);
            if (sel > 0.0f)
                r = MP_frameLayerBlend(s, MP_frameLoad(styled + i), sel);
            MP_frameStore(b.output + i, r);
        }
}

} // namespace

void MP_styleSetStepRecorderForTest(MP_StyleStepRecorder recorder) { g_recorder = recorder; }

int MP_styleTemporaryImagesForTest() { return g_temporaryImages; }

MP_KernelFunction MP_styleStepFunction(const char *kernel)
{
    if (!kernel)
        return nullptr;
    for (const StepEntry &e : kStepTable)
        if (std::strcmp(e.kernel, kernel) == 0)
            return e.fn;
    return nullptr;
}

namespace stylechain {

void writeBlock(MP_Params &work, const Write &w)
{
    if (w.block < 0 || w.block >= MP_MAX_PARAMETER)
        return;
    float *p = work.p[w.block];
    switch (w.kind) {
    case Write::Slider:
        p[0] = unit(w.v[0]);
        break;
    case Write::Spline:
        for (int k = 0; k < 6; ++k) {
            p[2 * k] = kCurveX[k];
            p[2 * k + 1] = unit(w.v[k]);
        }
        break;
    case Write::Colour:
        for (int k = 0; k < 3; ++k)
            p[2 + k] = unit(w.v[k]);
        break;
    case Write::Position:
        p[0] = unit(w.v[0]);
        p[1] = unit(w.v[1]);
        break;
    }
}

unsigned short *allocTemporary(std::size_t npix)
{
    ++g_temporaryImages;
    return static_cast<unsigned short *>(MP_frameAlloc(npix * 6));
}

int runStep(const Step &step, MP_Params &work, int width, int height, unsigned short *source,
            unsigned short *destination, int bppIn, int bppOut)
{
    for (const Write &w : step.writes)
        writeBlock(work, w);
    if (step.layerBlock >= 0 && step.layerBlock < MP_MAX_PARAMETER) {
        work.p[step.layerBlock][0] = float(step.layerMethod);
        work.p[step.layerBlock][1] = step.opacity;
    }
    if (step.selectionBlock >= 0 && step.selectionBlock < MP_MAX_PARAMETER)
        std::memset(work.p[step.selectionBlock], 0, sizeof(work.p[0]));
    if (step.table > 0) {
        // The table's radius by the frame's rule, as the step's own kernel
        // takes it.
        MP_setKernelSuperquadricTable(MP_frameKernelRadius(float(step.table), 1.0f, &work, MP_MAX_KERNEL_HEIGHT), &work);
    }
    const int r = callStep(step.kernel, width, height, source, destination, bppIn, bppOut, &work);
    if (r == MP_ERR_CANCELLED || (r == 0 && MP_frameCancelled()))
        return MP_ERR_CANCELLED;
    return r == 0 ? 0 : -1;
}

int blendAndFinish(int width, int height, const unsigned short *source, unsigned short *destination,
                   unsigned short *styled, MP_Params *params, int layerMethod, float opacity, int selectionBlock)
{
    bool complete = true;
    MP_frameBegin(width, height, source, selectionBlock, 0);
    if (MP_frameIsFull(layerMethod, opacity, params)) {
        // The blend goes into the styled image (each pixel is read before
        // it is written) and reaches the destination only whole.
        MP_frameBlock.output = styled;
        MP_frameBlock.aux = styled;
        MP_frameBlock.layerMode = layerMethod;
        MP_frameBlock.opacity = opacity;
        complete = MP_frameRunMain(blendRows, MP_frameTask(params), height, 0);
    }
    return MP_frameFinish(complete, styled, destination, MP_framePixels(width, height));
}

int run(const std::vector<Step> &steps, int width, int height, unsigned short *source, unsigned short *destination,
        int bppIn, int bppOut, MP_Params *params, int layerBlock, int selectionBlock)
{
    const std::size_t npix = MP_framePixels(width, height);
    if (npix == 0 || !source || !destination || !params)
        return -2;
    const int layerMethod = MP_frameLayerMode(params, layerBlock);
    const float opacity = MP_frameOpacity(params, layerBlock);

    unsigned short *temp = allocTemporary(npix);
    if (!temp)
        return -1;
    // The temporary image starts as the source, so that no step ever sees
    // memory nobody wrote. It is fresh memory, whose first touch takes
    // long on a large picture: the copy goes in bands that look at a
    // cancel request before each row.
    if (!MP_frameCopyRows(temp, source, std::size_t(width) * 6u, height)) {
        MP_frameFree(temp);
        return MP_ERR_CANCELLED;
    }

    ProgressGuard progress;
    MP_Params work;
    std::memcpy(&work, params, sizeof(MP_Params));
    if (!steps.empty())
        _progressdelta = progress.delta / float(steps.size());

    bool first = true;
    for (const Step &step : steps) {
        const int r = runStep(step, work, width, height, first ? source : temp, temp, bppIn, bppOut);
        first = false;
        if (r != 0) {
            MP_frameFree(temp);
            return r;
        }
        _progressstart += _progressdelta;
    }

    // The selection is prepared on the caller's record only now: every
    // step's own preparation rebuilt the shared selection tables.
    MP_Params entry;
    std::memcpy(&entry, params, sizeof(MP_Params));
    MP_calcPrepareGeometry(width, height, selectionBlock, params);
    const int rc = blendAndFinish(width, height, source, destination, temp, params, layerMethod, opacity,
                                  selectionBlock);
    MP_frameFree(temp);
    if (rc != 0)
        std::memcpy(params, &entry, sizeof(MP_Params));
    return rc;
}

} // namespace stylechain
