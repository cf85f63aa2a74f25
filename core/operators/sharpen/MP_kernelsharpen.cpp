// Camera-shake reduction ("Verwacklungen reduzieren") and its colour variant:
// blind deconvolution over levels of shrinking PSF radius.
//
// Every level estimates the PSF from the image (luminance, or one colour
// channel) and applies the PSF-weighted multiplicative sharpening. All
// levels work on the run's output image in the scratch buffer and compound:
// each level starts from the result of the level before, whether source and
// destination are one image or two, so both give the same bits. The output reaches
// the destination only when the run completed: a cancel request or a failed
// allocation leaves the destination exactly as it was.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_colormap.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/masks/MP_mask_services.h"
#include "core/operators/sharpen/MP_kernelsharpen_tasks.h"
#include "core/operators/sharpen/MP_sharpen.h"

namespace {

constexpr int kGeometryRow = 8;

// The file's task block.
MP_KernelSharpenValues g_values;

// PSF buffers of one run, sized for the largest level radius.
struct PsfBuffers {
    int db = 0;
    std::int64_t N = 0;
    float *psf = nullptr;
    std::int32_t *kernel = nullptr;
    std::int32_t *left = nullptr;
    std::int32_t *right = nullptr;

    bool alloc(int dbSize)
    {
        db = dbSize;
        N = 2 * std::int64_t(db) + 1;
        psf = static_cast<float *>(MP_frameAlloc(std::uint64_t(N * N) * 4u));
        kernel = static_cast<std::int32_t *>(MP_frameAlloc(std::uint64_t(N * N) * 4u));
        left = static_cast<std::int32_t *>(MP_frameAlloc(std::uint64_t(N) * 4u));
        right = static_cast<std::int32_t *>(MP_frameAlloc(std::uint64_t(N) * 4u));
        return psf && kernel && left && right;
    }
    void release()
    {
        MP_frameFree(psf);
        MP_frameFree(kernel);
        MP_frameFree(left);
        MP_frameFree(right);
        psf = nullptr;
        kernel = left = right = nullptr;
    }
};

// Main pass over rows [y0, y1): every task gets all rows, task b the b-th of
// `bands` runs of neighbouring columns (or 8-pixel blocks). False when a
// cancel request dropped a task.
bool runColumnRuns(MP_TaskFunction task, TaskFuncParams tp, int y0, int y1, int bands)
{
    if (y1 <= y0)
        return true;
    tp.y_start = y0;
    tp.y_end = y1;
    tp.band_count = bands;
    for (int b = 0; b < bands; ++b) {
        if (MP_frameCancelled())
            break;
        tp.band_index = b;
        tp.x_start = b;
        C_AddTask(task, tp);
    }
    // The tasks already queued are always waited for: they read the run's
    // buffers, which the entry frees when it returns.
    C_WaitTasks();
    return !MP_frameCancelled();
}

int kernelSharpenRun(bool colour, int width, int height, unsigned short *source, unsigned short *destination,
                     int bppIn, int bppOut, const MP_Params *callerParams)
{
    if (!source || !destination || !callerParams)
        return -2;
    const std::size_t npix = MP_framePixels(width, height);
    if (npix == 0)
        return 0;

    // The caller's record is only read: selections are prepared on a copy.
    MP_Params saved;
    std::memcpy(&saved, callerParams, sizeof(MP_Params));
    MP_Params local;
    std::memcpy(&local, &saved, sizeof(MP_Params));

    // 1. Parameters.
    const float shake = MP_frameSlider(&saved, 0);
    const float typ = MP_frameSlider(&saved, 1);
    const float strength = MP_frameSlider(&saved, 2);
    const float fineness = MP_frameSlider(&saved, 3);
    const float quality = MP_frameSlider(&saved, 4);
    const float artefacts = MP_frameSlider(&saved, 5);
    const float noise = MP_frameSlider(&saved, 6);
    const int layerMode = MP_frameLayerMode(&saved, 7);
    const float opacity = MP_frameOpacity(&saved, 7);
    const int dbSize = std::max(1, MP_UI_GetDeBlurSize());
    const float f = 0.2f + 0.6f * fineness;
    const float power = 1.0f + (1.0f + (1.0f - typ) * 3.0f) * 0.5f;
    const float massFraction = (0.2f * std::pow(quality, 0.8f) + 0.05f) * 3.35f;
    const bool adaptive = !colour && MP_UI_GetAdaptiveLumPerPixelMode() > 0;

    const float e0 = MP_KernelSharpen_StartRadius(shake, MP_runRenderScale(&saved, width, height).scale, dbSize);
    int levels = 0, distinct = 0;
    MP_KernelSharpen_LevelPlan(e0, f, &levels, &distinct);
    const float levelStrength = (1.0f / float(distinct)) * strength * 15.0f;
    // Largest level radius: the PSF buffers need no more.
    const int maxRadius = std::max(1, MP_KernelSharpen_LevelRadius(int(e0), width, height, dbSize));

    // 2. Working images in one scratch request.
    MP_KernelSharpenImages images;
    const bool haveImages = MP_KernelSharpen_TakeImages(npix, adaptive, &images);
    PsfBuffers psf;
    if (!haveImages || !psf.alloc(maxRadius)) {
        psf.release();
        return MP_FRAME_NOBUFFER;
    }
    unsigned short *output = images.output;
    unsigned short *lum = images.lum;
    unsigned short *mask = images.mask;
    unsigned short *colmap = images.colmap;

    MP_frameBegin(width, height, source, kGeometryRow, 0);
    MP_KernelSharpenValues &v = g_values;
    MP_KernelSharpen_InitValues(&v, width, height, levelStrength, artefacts, noise, kGeometryRow, images, source,
                                layerMode, opacity);
    v.dbSize = psf.db;
    v.typ = typ;
    v.psf = psf.psf;
    v.kernel = psf.kernel;
    v.left = psf.left;
    v.right = psf.right;

    TaskFuncParams tp{};
    tp.params = &local;
    tp.values = &v;
    // The passes over the image queue as many tasks as a chunk of the
    // frame's main pass (four a thread), so that a thread held up by other
    // work delays a pass less.
    const int bands = MP_frameMainTasks();
    bool complete = MP_frameRunTable(MP_TaskPre4_calcPixelKernelSharpen, tp);

    MP_CopyInBands(output, source, npix * 6u);
    C_AddMessage(mp_progress::_category, mp_progress::_progressstart);

    const int channels = colour ? 3 : 1;
    bool firstMask = true;
    // The detail mask's curve depends only on its amount, 0.5 in every
    // call here, and nothing else of the run uses its table: it is built
    // once a run.
    bool curveBuilt = false;
    const int divStep = std::max(1, MP_DB_kerneldivstep);
    const int step = std::max(1, std::min(width, height) / divStep);
    const float D = float(distinct);
    for (int c = 0; c < channels && complete; ++c) {
        float e = e0;
        int previous = -1;
        int d = 0;
        firstMask = true;
        for (int level = 0; level < levels && complete; ++level) {
            const int raw = int(e);
            e *= f;
            if (raw == previous)
                continue;
            previous = raw;
            ++d;
            const int R = MP_KernelSharpen_LevelRadius(raw, width, height, psf.db);
            if (R < 1)
                continue; // image too small for a PSF: the level changes nothing

            // Pixels of the level: the previous level's result. The
            // deconvolution reads only a pixel's own colour from it (the
            // neighbours come from the luminance image), so it may write
            // the same image.
            v.source = output;
            v.radius = R;
            v.channel = c;
            if (colour) {
                complete = MP_frameRunRows(MP_TaskPre2_calcPixelKernelRGBSharpen, tp, height, bands);
            } else {
                if (adaptive)
                    MP_calcTMcalcColmap(v.source, colmap, width, height, bppIn, bppOut, shake);
                complete = MP_frameRunRows(MP_TaskPre2_calcPixelKernelSharpen, tp, height, bands);
            }
            if (!complete)
                break;
            // The mask routine's response differs between a rebuilding call
            // and the calls after it; the colour variant rebuilds at the first
            // level of every channel so that every channel runs the same
            // sequence (a grey image keeps equal channels).
            if (firstMask && curveBuilt)
                MP_Mask_CalcDetailMaskOnBuiltCurve(bands, width, height, lum, mask, 0.5f, 0.0f, 1.0f, &local);
            else
                MP_Mask_CalcDetailMask(firstMask ? 1 : 0, bands, width, height, lum, mask, 0.5f, 0.0f, 1.0f, &local);
            curveBuilt = true;
            firstMask = false;

            std::fill(psf.psf, psf.psf + psf.N * psf.N, 0.0f);
            v.step = step;
            MP_KernelSharpen_RunEstimate(&v, &local);
            if (MP_frameCancelled()) {
                complete = false;
                break;
            }
            const int kept = MP_KernelSharpen_ShapeKernel(psf.psf, psf.kernel, psf.left, psf.right, psf.db, R, power,
                                                          massFraction);

            std::memcpy(&local, &saved, sizeof(MP_Params));
            MP_calcPrepareGeometry(width, height, kGeometryRow, &local);
            // A kernel of one tap blurs nothing, so there is nothing to take
            // out: the level is skipped.
            if (kept <= 1)
                continue;

            MP_TaskFunction task;
            if (colour)
                task = local.geometry_needed ? MP_Task_calcPixelKernelRGBSharpen
                                             : MP_Task_calcPixelKernelRGBSharpen_reduced_8px;
            else
                task = local.geometry_needed ? MP_Task_calcPixelKernelSharpen : MP_Task_calcPixelKernelSharpen_reduced_8px;
            const int chunks = std::max(1, 2 * int(height / (std::max(1, MP_idealThreadCount) * 64)));
            for (int k = 1; k <= chunks && complete; ++k) {
                const int y0 = std::min(height, int(float(k - 1) / float(chunks) * float(height)));
                const int y1 = std::min(height, int(float(k) / float(chunks) * float(height)));
                if (y1 <= y0)
                    continue;
                complete = runColumnRuns(task, tp, y0, y1, bands);
                if (v.failure && v.failure->isSet())
                    complete = false;
                if (!complete)
                    break;
                const float rowShare = float(y1) * (1.0f / D) / float(height);
                float progress;
                if (colour)
                    progress = mp_progress::_progressstart + mp_progress::_progressdelta * float(c) / 3.0f +
                               mp_progress::_progressdelta * (float(d - 1) / D) / 3.0f + mp_progress::_progressdelta * rowShare / 3.0f;
                else
                    progress = mp_progress::_progressstart + mp_progress::_progressdelta * float(d - 1) / D + mp_progress::_progressdelta * rowShare;
                C_AddMessage(mp_progress::_category, progress);
            }
        }
    }

    // Layer block and selection, against the colour before the first level.
    if (complete)
        complete = MP_KernelSharpen_RunLayer(tp, &local, saved, kGeometryRow);

    psf.release();
    return MP_frameFinish(complete, output, destination, npix);
}

} // namespace

float MP_KernelSharpen_StartRadius(float shake, float renderScale, int dbSize)
{
    const float s = MP_clamp(shake, 0.0f, 1.0f);
    const float scale = MP_clamp(renderScale, 0.0f, 1.0e6f);
    const float e0 = 1.0f + s * float(dbSize - 1) * scale;
    return std::min(e0, float(std::max(1, dbSize)));
}

void MP_KernelSharpen_LevelPlan(float e0, float f, int *levels, int *distinct)
{
    if (!(e0 >= 1.0f))
        e0 = 1.0f;
    if (!(f >= 0.0f && f < 1.0f))
        f = 0.2f;
    int L = 0, D = 0, previous = -1;
    float e = e0;
    do {
        ++L;
        const int r = int(e);
        if (r > 0 && r != previous)
            ++D;
        previous = r;
        e *= f;
    } while (e >= 1.4f);
    *levels = L;
    *distinct = std::max(1, D);
}

int MP_KernelSharpen_LevelRadius(int raw, int width, int height, int dbSize)
{
    int R = std::max(raw, 1);
    R = std::min(R, std::min(width / 4, height / 4));
    R = std::min(R, dbSize);
    return std::max(R, 0);
}

bool MP_KernelSharpen_TakeImages(std::size_t npix, bool adaptive, MP_KernelSharpenImages *images)
{
    const std::uint64_t bytes = std::uint64_t(npix) * (10u + (adaptive ? 6u : 0u));
    auto *scratch = static_cast<std::uint16_t *>(MP_frameScratch(bytes));
    if (!scratch || !images)
        return false;
    images->output = scratch;
    images->lum = images->output + 3 * npix;
    images->mask = images->lum + npix;
    images->colmap = adaptive ? images->mask + npix : nullptr;
    return true;
}

void MP_KernelSharpen_InitValues(MP_KernelSharpenValues *v, int width, int height, float strength, float artefacts,
                                 float noise, int geometryRow, const MP_KernelSharpenImages &images,
                                 const std::uint16_t *layerSource, int layerMode, float opacity)
{
    *v = MP_KernelSharpenValues{};
    v->width = width;
    v->height = height;
    v->strength = strength;
    v->artefacts = artefacts;
    v->noise = noise;
    v->geometryRow = geometryRow;
    v->destination = images.output;
    v->lum = images.lum;
    v->mask = images.mask;
    v->colmap = images.colmap;
    v->layerSource = layerSource;
    v->layerMode = layerMode;
    v->opacity = opacity;
    v->failure = MP_frameBlock.failure;
}

bool MP_KernelSharpen_RunLayer(TaskFuncParams tp, MP_Params *local, const MP_Params &saved, int geometryRow)
{
    const auto *v = static_cast<const MP_KernelSharpenValues *>(tp.values);
    std::memcpy(local, &saved, sizeof(MP_Params));
    MP_calcPrepareGeometry(v->width, v->height, geometryRow, local);
    if (float(v->layerMode) > 0.0f || v->opacity < 1.0f || local->geometry_needed != 0)
        return MP_frameRunMain(MP_TaskLayer_calcPixelKernelSharpen, tp, v->height, 0);
    return true;
}

int MP_calcPixelKernelSharpen(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    return kernelSharpenRun(false, width, height, source, destination, bytesPerPixelIn, bytesPerPixelOut, params);
}

int MP_calcPixelKernelRGBSharpen(int width, int height, unsigned short *source, unsigned short *destination,
                                 int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    return kernelSharpenRun(true, width, height, source, destination, bytesPerPixelIn, bytesPerPixelOut, params);
}

void registerSharpenKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelKernelSharpen", MP_calcPixelKernelSharpen);
    reg("MP_calcPixelKernelRGBSharpen", MP_calcPixelKernelRGBSharpen);
    reg("MP_calcPixelLocalKernelSharpen", MP_calcPixelLocalKernelSharpen);
    // The non-local-means kernels of this family are registered by
    // registerNlmKernels (their own file), not here.
}
