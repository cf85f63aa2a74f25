// Per-channel tone curves and points: the channel gradation (a spline per
// channel applied as a gain at the pixel's luminance) and its twin with
// squared control points, manual black and white points per channel, and
// the automatic black point per channel from its histogram.
//
// None of them writes into the caller's record: the squared control points
// and the per-channel points are kept in a private copy or in the task
// block, so that a preset's record renders the same way every time.
#include "core/operators/color/MP_color.h"
#include "core/operators/color/MP_color_internal.h"
#include "core/execution/toolkit/MP_renderfigures.h"
#include "core/execution/toolkit/MP_renderscale.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// ---- Gradation ------------------------------------------------------------------
// Gain tables of red, green, blue (3 x 65536 floats) in the block's aux
// slot: curve(x) / x, entry 0 = 0.

void gradationPiece(TaskFuncParams tp)
{
    float *g = static_cast<float *>(MP_frameBlock.aux);
    for (int c = 0; c < 3; ++c) {
        float *t = g + std::size_t(c) * 65536;
        MP_colorSplinePiece(tp.y_start, tp.y_end, t, tp.params, c);
        for (int i = tp.y_start; i < tp.y_end; ++i)
            t[i] = i > 0 ? t[i] / (float(i) * MP_FRAME_C) : 0.0f;
    }
}

template <bool FULL> void gradationRows(TaskFuncParams tp)
{
    const float *g = static_cast<const float *>(MP_frameBlock.aux);
    const MP_float3 lw = MP_frameLumFloat(tp.params);
    MP_colorPointRowsRaw<FULL>(
        tp,
        [&](const unsigned short *, MP_float3 c) {
            const int l = MP_colorIndex(MP_colorLum(lw, c));
            return MP_float3{MP_min(1.0f, c.x * g[l]), MP_min(1.0f, c.y * g[65536 + l]),
                             MP_min(1.0f, c.z * g[131072 + l])};
        },
        [&](const unsigned short *sp, unsigned short *op) {
            const int l = MP_colorIndexRaw(lw.x * float(sp[0]) + lw.y * float(sp[1]) + lw.z * float(sp[2]));
            op[0] = MP_frameRaw2S(float(sp[0]) * g[l]);
            op[1] = MP_frameRaw2S(float(sp[1]) * g[65536 + l]);
            op[2] = MP_frameRaw2S(float(sp[2]) * g[131072 + l]);
        });
}

// Runs the gradation on `record` (rows 0..2 the splines).
int gradation(int width, int height, unsigned short *source, unsigned short *destination, MP_Params *record,
              MP_TaskFunction pre, MP_TaskFunction full, MP_TaskFunction reduced)
{
    const int check = MP_entryCheck(width, height, source, destination, record);
    if (check != 1)
        return check;
    float *gains = static_cast<float *>(MP_frameAlloc(3u * 65536u * sizeof(float)));
    if (!gains)
        return -1;
    const int rc = MP_colorEntry(
        width, height, source, destination, record, 3, 4, -1,
        [&](TaskFuncParams tp) {
            MP_frameBlock.aux = gains;
            return MP_frameRunTable(pre, tp);
        },
        full, reduced);
    MP_frameFree(gains);
    return rc;
}

} // namespace

void MP_TaskPre1_calcPixelColorGradation(TaskFuncParams tp) { gradationPiece(tp); }
void MP_TaskPre1_calcPixelLogColorGradation(TaskFuncParams tp) { gradationPiece(tp); }
void MP_Task_calcPixelColorGradation(TaskFuncParams tp) { gradationRows<true>(tp); }
void MP_Task_calcPixelColorGradationReduced(TaskFuncParams tp) { gradationRows<false>(tp); }
void MP_Task_calcPixelLogColorGradation(TaskFuncParams tp) { gradationRows<true>(tp); }
void MP_Task_calcPixelLogColorGradationReduced(TaskFuncParams tp) { gradationRows<false>(tp); }

MP_COLOR_ENTRY(ColorGradation)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return gradation(width, height, source, destination, params, MP_TaskPre1_calcPixelColorGradation,
                     MP_Task_calcPixelColorGradation, MP_Task_calcPixelColorGradationReduced);
}

MP_COLOR_ENTRY(LogColorGradation)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    if (!params)
        return -2;
    // The squared control points live in a copy of the record: the caller's
    // splines stay as they are, and a re-render squares them once again
    // from the same values instead of raising them to ever higher powers.
    // The selection is prepared on the copy as well.
    MP_Params local = *params;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 12; ++k)
            local.p[r][k] = local.p[r][k] * local.p[r][k];
    return gradation(width, height, source, destination, &local, MP_TaskPre1_calcPixelLogColorGradation,
                     MP_Task_calcPixelLogColorGradation, MP_Task_calcPixelLogColorGradationReduced);
}

// ---- ManualRGBpoint -------------------------------------------------------------------
// Point tables of red, green, blue (3 x 65536 unsigned 16-bit) in aux; the
// pre-pass fills table i[0] from the black point f[0] and white point f[1].

void MP_TaskPre1_calcPixelManualRGBpoint(TaskFuncParams tp)
{
    unsigned short *t = static_cast<unsigned short *>(MP_frameBlock.aux) + std::size_t(MP_frameBlock.i[0]) * 65536;
    const float lo = MP_frameBlock.f[0], hi = MP_frameBlock.f[1];
    const float d = hi - lo;
    const float k = d > 0.0f ? 1.0f / d : 1.0f;
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float v = (float(i) * MP_FRAME_C - lo) * k;
        t[i] = v < 0.0f ? 0 : (v > 1.0f ? 65535 : (unsigned short)int(v * 65535.0f));
    }
}

template <bool FULL> static void manualPointRows(TaskFuncParams tp)
{
    const unsigned short *t = static_cast<const unsigned short *>(MP_frameBlock.aux);
    MP_colorPointRowsRaw<FULL>(
        tp,
        [&](const unsigned short *sp, MP_float3) {
            return MP_float3{MP_frameS2F(t[sp[0]]), MP_frameS2F(t[65536 + sp[1]]), MP_frameS2F(t[131072 + sp[2]])};
        },
        [&](const unsigned short *sp, unsigned short *op) {
            op[0] = t[sp[0]];
            op[1] = t[65536 + sp[1]];
            op[2] = t[131072 + sp[2]];
        });
}
void MP_Task_calcPixelManualRGBpoint(TaskFuncParams tp) { manualPointRows<true>(tp); }
void MP_Task_calcPixelManualRGBpointReduced(TaskFuncParams tp) { manualPointRows<false>(tp); }

MP_COLOR_ENTRY(ManualRGBpoint)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    // A run that cannot have its tables reports it rather than returning 0
    // with nothing written.
    auto *tables = static_cast<unsigned short *>(MP_frameAlloc(3u * 65536u * sizeof(unsigned short)));
    if (!tables)
        return -1;
    MP_EntryPass pass;
    int rc = -1;
    if (MP_entryBegin(&pass, width, height, source, params, 6, 7, -1, false)) {
        MP_frameBlock.aux = tables;
        const TaskFuncParams tp = MP_frameTask(params);
        bool ok = true;
        // The points of each channel stay in the task block; the caller's
        // lummin and lummax are not touched.
        for (int c = 0; c < 3 && ok; ++c) {
            MP_frameBlock.i[0] = c;
            MP_frameBlock.f[0] = 0.499f * MP_frameSlider(params, 2 * c);
            MP_frameBlock.f[1] = 0.501f + 0.499f * MP_frameSlider(params, 2 * c + 1);
            ok = MP_frameRunTable(MP_TaskPre1_calcPixelManualRGBpoint, tp);
        }
        // One round of bands, no progress.
        ok = ok && MP_frameRunRows(MP_entryIsFull(params) ? MP_Task_calcPixelManualRGBpoint
                                                          : MP_Task_calcPixelManualRGBpointReduced,
                                   tp, height, MP_frameBands());
        rc = MP_entryFinish(&pass, ok, destination, width, height);
    }
    MP_frameFree(tables);
    return rc;
}

// ---- WeighedRGB ------------------------------------------------------------------------
// The work image (aux) holds each channel stretched from its black point
// f[c] with the gain f[3 + c]; i[0] is the channel a pre-pass writes.

namespace {
// WeighedRGB's figures: the black point of each channel.
constexpr std::uint32_t kWeighedRGBTag = MP_figureTag("WRGB");
} // namespace

void MP_TaskPre_calcPixelWeighedRGB(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    unsigned short *work = static_cast<unsigned short *>(b.aux);
    const int c = b.i[0];
    const float g = b.f[c], h = b.f[3 + c];
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3 + std::size_t(c);
        for (std::size_t x = 0; x < width; ++x) {
            const float v = (MP_frameS2F(b.source[row + 3 * x]) - g) * h;
            work[row + 3 * x] = v < 0.0f ? 0 : (v > 1.0f ? 65535 : (unsigned short)int(65535.0f * v));
        }
    }
}

void MP_Task_calcPixelWeighedRGB(TaskFuncParams tp)
{
    const unsigned short *work = static_cast<const unsigned short *>(MP_frameBlock.aux);
    const unsigned short *src = MP_frameBlock.source;
    MP_colorPointRows<true>(tp, [&](const unsigned short *sp, MP_float3) {
        return MP_frameLoad(work + (sp - src));
    });
}

MP_COLOR_ENTRY(WeighedRGB)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    MP_EntryPass pass;
    if (!MP_entryBegin(&pass, width, height, source, params, 3, 4, -1, false))
        return -1;
    const bool full = MP_entryIsFull(params);
    const std::size_t npix = MP_framePixels(width, height);
    // Without a blend the stretched image is the result: it is built in the
    // output image directly.
    unsigned short *work = full ? static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u)) : pass.out;
    if (!work) {
        MP_entryFinish(&pass, false, destination, width, height);
        return -1;
    }
    MP_frameBlock.aux = work;
    const TaskFuncParams tp = MP_frameTask(params);
    std::vector<std::uint32_t> hist(65536);
    const float invN = 1.0f / float(npix);
    // Each channel's black point lies at the darkest share of its pixels,
    // which a smaller render, each of its pixels the mean of many, does not
    // hold: below the full size the points are the full size's where the
    // run hands them in, else the render's own (and the run reports them
    // missing).
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    const MP_RenderFigures *given = rs.full() ? nullptr : MP_runFullSizeFigures(kWeighedRGBTag, 3, width, height);
    float points[3] = {0.0f, 0.0f, 0.0f};
    bool ok = true;
    for (int c = 0; c < 3 && ok; ++c) {
        const float q = 0.0001f + powf(MP_frameSlider(params, c), 1.5f) * 0.25f;
        std::fill(hist.begin(), hist.end(), 0u);
        for (std::size_t i = 0; i < npix; ++i)
            ++hist[source[3 * i + std::size_t(c)]];
        // The black point: the highest level whose cumulative share does not
        // exceed q.
        float g = 0.0f;
        std::uint64_t cum = 0;
        for (int i = 0; i < 65536; ++i) {
            cum += hist[std::size_t(i)];
            if (q >= float(cum) * invN)
                g = float(i) / 65535.0f;
        }
        if (given)
            g = given->value[c];
        else if (rs.full())
            points[c] = g;
        MP_frameBlock.f[c] = g;
        MP_frameBlock.f[3 + c] = 1.0f - g > 0.0f ? 1.0f / (1.0f - g) : 1.0f;
        MP_frameBlock.i[0] = c;
        ok = MP_frameRunRows(MP_TaskPre_calcPixelWeighedRGB, tp, height, MP_imax(1, MP_idealThreadCount));
    }
    if (ok && rs.full())
        MP_runPublishFigures(kWeighedRGBTag, points, 3, width, height);
    if (ok) {
        C_AddMessage(mp_progress::_category, mp_progress::_progressstart + 0.5f * mp_progress::_progressdelta);
        if (full)
            ok = MP_frameRunMain(MP_Task_calcPixelWeighedRGB, tp, height, 0);
    }
    const int rc = MP_entryFinish(&pass, ok, destination, width, height);
    if (full)
        MP_frameFree(work);
    if (rc == 0)
        C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta);
    return rc;
}
