// "Maske - Vignette", "Maske - Verlauf", "Maske - Himmelsfarben",
// "Maske - Hauttöne" and "Maske - Hauttöne schützen": masks by position or
// colour class, written row by row into the calc buffer and intersected
// into the final mask without any stretching.

#include "core/operators/masks/MP_masks_shape.h"

#include "core/runtime/kernelthreads.h"
#include "core/operators/masks/MP_mask_operator_support.h"
#include "core/operators/masks/MP_mask_pipeline.h"
#include "core/operators/masks/MP_mask_services.h"
#include "core/paint/MP_grey16_morphology.h"

#include <algorithm>
#include <cmath>

namespace {

// The values the row tasks of one run read; written before the first task
// is queued and not changed while tasks run.
struct ShapeValues {
    int width = 0;
    int height = 0;
    std::uint16_t *calc = nullptr;
    const std::uint16_t *source = nullptr;
    // Vignette: inverse reach and centre.
    float g = 0.0f, px = 0.0f, py = 0.0f;
    // Gradient: first point, direction, inverse squared length, exponent,
    // floor c and 1 - c.
    float x1 = 0.0f, y1 = 0.0f, dx = 0.0f, dy = 0.0f, h = 0.0f, e = 0.0f, c = 0.0f, span = 1.0f;
    // Sky and skin: tolerance and horizon.
    float tolerance = 0.0f, horizon = 1.0f;
};

const ShapeValues &valuesOf(const TaskFuncParams &p) { return *static_cast<const ShapeValues *>(p.values); }

inline std::uint16_t toMask(float v) { return std::uint16_t(MP_clamp(v, 0.0f, 65535.0f)); }

// Rows in chunks of about 64 rows per thread, each chunk split into
// threads x multiplier bands and waited for before the next. Every band
// of a chunk runs; a cancel request stops before the next chunk, and the
// run then drops its private copies (a mask is never merged half-computed).
void runRows(MP_TaskFunction task, ShapeValues *v)
{
    const int H = v->height;
    const int threads = std::max(1, MP_idealThreadCount);
    const int chunks = std::max(1, int(std::int64_t(H) / (std::int64_t(threads) * 64)));
    const int bands = std::max(1, MP_GetBandCount());
    TaskFuncParams p;
    p.values = v;
    int y0 = 0;
    for (int c = 1; c <= chunks; ++c) {
        const int y1 = c == chunks ? H : MP_BandEnd(0, H, c, chunks);
        if (maskop::cancelled())
            return;
        if (y1 > y0)
            MP_RunEveryBand(task, p, y0, y1 - y0, bands);
        y0 = std::max(y0, y1);
    }
}

// Steps after the row tasks: invert, merge, then the run's end (commit,
// pass the image, show), or MP_ERR_CANCELLED with nothing changed.
int finish(maskop::FXWork &work, const maskop::FXBuffers &fx, int width, int height, const unsigned short *source,
           unsigned short *destination, int invert, int show, const MP_Params *params)
{
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;
    MP_Mask_Invert(work.calc(), width, height, invert, params);
    MP_Mask_ToFinal(work.finalMask(), work.calc(), width, height, params);
    return maskop::finishRun(work, fx, source, destination, width, height, show, params);
}

// The start of every shape mask run: the FX buffers of the run's size (-2
// without them), no cancel request (MP_ERR_CANCELLED, nothing touched) and
// the private working copies (-1 without memory). 1 when the run goes on.
int begin(int width, int height, const MP_Params *params, maskop::FXBuffers &fx, maskop::FXWork &work)
{
    if (!params || !maskop::fxBuffers(width, height, fx))
        return -2;
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;
    if (!work.take(fx, width, height))
        return -1;
    return 1;
}

enum class ColourClass { Sky, Skin, ProtectSkin };

int colourClassRun(ColourClass kind, int width, int height, unsigned short *source, unsigned short *destination,
                   MP_Params *params)
{
    maskop::FXBuffers fx;
    maskop::FXWork work;
    if (!source)
        return -2;
    const int go = begin(width, height, params, fx, work);
    if (go != 1)
        return go;
    ShapeValues v;
    v.width = width;
    v.height = height;
    v.calc = work.calc();
    v.source = source;
    v.tolerance = std::pow(maskop::slider(params, 0), 0.75f);
    const float smooth = maskop::slider(params, 1);
    const float scale = MP_runRenderScale(params, width, height).scale;
    const int invert = maskop::invertFlag(maskop::slider(params, 2));
    const int show = maskop::showStrength(maskop::slider(params, 3));
    if (kind == ColourClass::Sky) {
        // Horizon as a fraction of the height; at least 0.001 so the
        // per-row division stays finite.
        const float y = params->p[4][1];
        v.horizon = MP_max(0.001f, std::isfinite(y) ? MP_clamp(y, 0.0f, 1.0f) : 0.5f);
        runRows(MP_Task_calcPixelMaskSky, &v);
    } else {
        runRows(MP_Task_calcPixelMaskSkin, &v);
        if (kind == ColourClass::ProtectSkin)
            MP_Mask_Invert(v.calc, width, height, 1, params);
    }
    // A median without scratch buffer leaves the mask unfiltered.
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;
    MP_MT_CalcSPGrey16Median(1, width, height, v.calc);
    if (maskop::cancelled())
        return MP_ERR_CANCELLED;
    MP_Mask_Blur(v.calc, width, height, smooth * 50.0f * scale);
    return finish(work, fx, width, height, source, destination, invert, show, params);
}

} // namespace

// ---- Row tasks --------------------------------------------------------------------
void MP_Task_calcPixelMaskVignette(TaskFuncParams p)
{
    const ShapeValues &v = valuesOf(p);
    const float iw = 1.0f / float(v.width), ih = 1.0f / float(v.height);
    for (int y = p.y_start; y < p.y_end; ++y) {
        const float b = (float(y) * ih - v.py) * v.g;
        const float bb = b * b;
        std::uint16_t *out = v.calc + std::size_t(y) * std::size_t(v.width);
        for (int x = 0; x < v.width; ++x) {
            const float a = (float(x) * iw - v.px) * v.g;
            const float rho2 = a * a + bb;
            out[x] = toMask(65535.0f * (1.0f - std::sqrt(std::min(1.0f, rho2))));
        }
    }
}

void MP_Task_calcPixelMaskGradient(TaskFuncParams p)
{
    const ShapeValues &v = valuesOf(p);
    const float iw = 1.0f / float(v.width), ih = 1.0f / float(v.height);
    for (int y = p.y_start; y < p.y_end; ++y) {
        const float ry = float(y) * ih - v.y1;
        std::uint16_t *out = v.calc + std::size_t(y) * std::size_t(v.width);
        for (int x = 0; x < v.width; ++x) {
            const float rx = float(x) * iw - v.x1;
            const float t = (rx * v.dx + ry * v.dy) * v.h;
            const float ex = rx - t * v.dx, ey = ry - t * v.dy;
            const float e = std::pow(ex * ex + ey * ey, v.e);
            const float inside = e > 1.0f ? 0.0f : 1.0f - e;
            out[x] = toMask(65535.0f * MP_max(0.0f, inside - v.c) / v.span);
        }
    }
}

void MP_Task_calcPixelMaskSky(TaskFuncParams p)
{
    const ShapeValues &v = valuesOf(p);
    const float ih = 1.0f / float(v.height);
    const float k = 1.0f / 65535.0f;
    for (int y = p.y_start; y < p.y_end; ++y) {
        const float u = float(y) * ih;
        const float q = u / v.horizon;
        const float f = u < v.horizon ? 1.0f - q * q * q * q : 0.0f;
        const std::size_t row = std::size_t(y) * std::size_t(v.width);
        std::uint16_t *out = v.calc + row;
        if (f <= 0.0f) {
            std::fill(out, out + v.width, std::uint16_t(0));
            continue;
        }
        const std::uint16_t *s = v.source + row * 3;
        for (int x = 0; x < v.width; ++x) {
            float hue, sat, val;
            MP_UI_RGBtoHSV(&hue, &sat, &val, float(s[3 * x]) * k, float(s[3 * x + 1]) * k, float(s[3 * x + 2]) * k);
            out[x] = toMask(MP_UI_HSVToSkyIntensity(hue, sat, val, v.tolerance) * f * 65535.0f);
        }
    }
}

void MP_Task_calcPixelMaskSkin(TaskFuncParams p)
{
    const ShapeValues &v = valuesOf(p);
    const float k = 1.0f / 65535.0f;
    for (int y = p.y_start; y < p.y_end; ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(v.width);
        std::uint16_t *out = v.calc + row;
        const std::uint16_t *s = v.source + row * 3;
        for (int x = 0; x < v.width; ++x) {
            float hue, sat, val;
            MP_UI_RGBtoHSV(&hue, &sat, &val, float(s[3 * x]) * k, float(s[3 * x + 1]) * k, float(s[3 * x + 2]) * k);
            out[x] = toMask(MP_UI_HSVToSkinIntensity(hue, sat, val, v.tolerance) * 65535.0f);
        }
    }
}

// ---- Operators --------------------------------------------------------------------
int MP_calcPixelMaskVignette(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                             MP_Params *params)
{
    maskop::FXBuffers fx;
    maskop::FXWork work;
    const int go = begin(width, height, params, fx, work);
    if (go != 1)
        return go;
    ShapeValues v;
    v.width = width;
    v.height = height;
    v.calc = work.calc();
    v.g = 1.0f / (1.4142135f * maskop::slider(params, 0) + 0.01f);
    v.px = maskop::coordinate(params, 3, 0, 0.5f);
    v.py = maskop::coordinate(params, 3, 1, 0.5f);
    runRows(MP_Task_calcPixelMaskVignette, &v);
    return finish(work, fx, width, height, source, destination, maskop::invertFlag(maskop::slider(params, 1)),
                  maskop::showStrength(maskop::slider(params, 2)), params);
}

int MP_calcPixelMaskGradient(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                             MP_Params *params)
{
    maskop::FXBuffers fx;
    maskop::FXWork work;
    const int go = begin(width, height, params, fx, work);
    if (go != 1)
        return go;
    ShapeValues v;
    v.width = width;
    v.height = height;
    v.calc = work.calc();
    v.x1 = maskop::coordinate(params, 3, 0, 0.1f);
    v.y1 = maskop::coordinate(params, 3, 1, 0.5f);
    v.dx = maskop::coordinate(params, 3, 2, 0.9f) - v.x1;
    v.dy = maskop::coordinate(params, 3, 3, 0.5f) - v.y1;
    // Equal points (or a length too short to invert) give t = 0: the band
    // becomes a spot around the first point.
    const float G = v.dx * v.dx + v.dy * v.dy;
    const float inv = G > 0.0f ? 1.0f / G : 0.0f;
    v.h = (G > 0.0f && std::isfinite(inv)) ? inv : 999.99994f;
    const float d = maskop::slider(params, 0);
    v.e = 0.75f * d + 0.25f;
    v.c = 0.99f - 0.99f * d;
    v.span = 1.0f - v.c; // at least 0.01 with d limited to 0..1
    runRows(MP_Task_calcPixelMaskGradient, &v);
    return finish(work, fx, width, height, source, destination, maskop::invertFlag(maskop::slider(params, 1)),
                  maskop::showStrength(maskop::slider(params, 2)), params);
}

int MP_calcPixelMaskSky(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                        MP_Params *params)
{
    return colourClassRun(ColourClass::Sky, width, height, source, destination, params);
}

int MP_calcPixelMaskSkin(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                         MP_Params *params)
{
    return colourClassRun(ColourClass::Skin, width, height, source, destination, params);
}

int MP_calcPixelMaskProtectSkin(int width, int height, unsigned short *source, unsigned short *destination, int,
                                int, MP_Params *params)
{
    return colourClassRun(ColourClass::ProtectSkin, width, height, source, destination, params);
}
