#pragma once
// Helpers that one-pass operator entries of every family share on top of the
// operator frame: the entry check, the selection gate, the pixel endings,
// the 3 x 3 neighbourhood, and the start, main pass and end of a one-pass
// entry.

#include "core/operators/frame/MP_operatorframe.h"

// 1 when the entry goes on; otherwise the entry's result: -2 for a missing
// image or record, 0 for an empty image (nothing to compute).
inline int MP_entryCheck(int width, int height, const void *source, const void *destination,
                           const MP_Params *params)
{
    if (!source || !destination || !params)
        return -2;
    if (MP_framePixels(width, height) == 0)
        return 0;
    return 1;
}

// Full-task ending of one pixel: written back as S when the selection
// weight is not above 0, else layer step and selection blend of M.
inline void MP_entryStoreFull(unsigned short *o, MP_float3 s, MP_float3 m, float w)
{
    if (!(w > 0.0f))
        MP_frameStore(o, s);
    else
        MP_frameStore(o, MP_frameLayerBlend(s, m, w));
}

// Selection gate of a pixel in the full task: the selection weight in *w,
// and false when it is not above 0, the pixel then written back as s. The
// reduced task (FULL false) takes every pixel and leaves *w alone.
template <bool FULL>
inline bool MP_entrySelected(const MP_Params *params, int x, int y, unsigned short *o, MP_float3 s, float *w)
{
    if (FULL) {
        *w = MP_frameSelection(params, x, y);
        if (!(*w > 0.0f)) {
            MP_frameStore(o, s);
            return false;
        }
    }
    return true;
}

// Ending of one pixel: the full task's layer step and selection blend of m
// over s, or m as it is in the reduced task.
template <bool FULL> inline void MP_entryStore(unsigned short *o, MP_float3 s, MP_float3 m, float w)
{
    if (FULL)
        MP_entryStoreFull(o, s, m, w);
    else
        MP_frameStore(o, m);
}

// A pixel that stays: through the full task's layer step and selection
// blend of s over itself, or its raw samples copied in the reduced task.
template <bool FULL> inline void MP_entryStoreUnchanged(unsigned short *o, const unsigned short *src, MP_float3 s,
                                                          float w)
{
    if (FULL)
        MP_entryStoreFull(o, s, s, w);
    else
        o[0] = src[0], o[1] = src[1], o[2] = src[2];
}

// Rows y - 1, y and y + 1 of an image with `channels` samples a pixel, the
// outer two clamped to the image.
inline void MP_entryRows3(const unsigned short *image, int y, int width, int height, int channels,
                            const unsigned short *rows[3])
{
    const std::size_t stride = std::size_t(width) * std::size_t(channels);
    rows[0] = image + std::size_t(MP_frameClampRow(y - 1, height)) * stride;
    rows[1] = image + std::size_t(y) * stride;
    rows[2] = image + std::size_t(MP_frameClampRow(y + 1, height)) * stride;
}

// Largest, smallest and summed value of the 3 x 3 neighbourhood in the
// Grey16 rows `rows` at columns xl, x, xr.
struct MP_EntryRange {
    int hi, lo, sum;
};
inline MP_EntryRange MP_entryRange3x3(const unsigned short *const rows[3], int xl, int x, int xr)
{
    MP_EntryRange g{0, 65535, 0};
    for (int r = 0; r < 3; ++r) {
        const int v0 = rows[r][xl], v1 = rows[r][x], v2 = rows[r][xr];
        g.hi = MP_imax(g.hi, MP_imax(v0, MP_imax(v1, v2)));
        g.lo = MP_imin(g.lo, MP_imin(v0, MP_imin(v1, v2)));
        g.sum += v0 + v1 + v2;
    }
    return g;
}

// Neighbour columns of x: clamped, or wrapped round in panorama mode.
inline void MP_entrySideColumns(int x, int width, bool wrap, int *left, int *right)
{
    *left = x > 0 ? x - 1 : (wrap ? width - 1 : 0);
    *right = x + 1 < width ? x + 1 : (wrap ? 0 : width - 1);
}

// Final layer pass of the iterating operators: rows of MP_frameBlock.output
// from the source (base) and MP_frameBlock.input (the effect), with the
// block's layer mode, opacity and selection.
inline void MP_entryLayerRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const std::size_t row = std::size_t(y) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = row + 3 * x;
            const MP_float3 c = MP_frameLoad(b.source + i);
            const MP_float3 r = MP_frameLoad(b.input + i);
            const float a = MP_frameSelection(tp.params, int(x), y);
            MP_entryStoreFull(b.output + i, c, r, a);
        }
    }
}

// Working set of a one-pass entry: its output image, the luminance image
// when asked for and the column table when asked for.
struct MP_EntryPass {
    unsigned short *out = nullptr;
    unsigned short *lum = nullptr;
    MP_FrameColumns cols;
    // Set before MP_entryBegin: whether the pass needs its own output image
    // (not when the final pass writes straight to the destination), and
    // how many bytes of row arrays it wants beside the images (extra).
    // MP_entryBegin turns wantOutput back on, without the extra bytes, when
    // the run needs the full task.
    bool wantOutput = true;
    std::uint64_t extraBytes = 0;
    void *extra = nullptr;
};

// Start of a one-pass entry: the output image (and the luminance image when
// wantLum), a column table reaching columnExtent when that is not negative
// (wrapped round when pano), the selection of geometryRow, and the task
// block on source with output, lum, panorama, and the layer mode and
// opacity of layerRow (Normal at 100 % for a layerRow below 0) set (and
// columns with a column table). false when a buffer cannot be had; nothing
// is held then.
inline bool MP_entryBegin(MP_EntryPass *p, int width, int height, unsigned short *source, MP_Params *params,
                            int layerRow, int geometryRow, int splineRow, bool wantLum, int columnExtent = -1,
                            bool pano = MP_framePanorama())
{
    const int layer = layerRow >= 0 ? MP_frameLayerMode(params, layerRow) : 0;
    const float opacity = layerRow >= 0 ? MP_frameOpacity(params, layerRow) : 1.0f;
    MP_calcPrepareGeometry(width, height, geometryRow, params);
    // The full task (layer step, selection) works on an output image of its own.
    if (!p->wantOutput && MP_frameIsFull(layer, opacity, params)) {
        p->wantOutput = true;
        p->extraBytes = 0;
    }
    // A pass that writes straight into the destination and reads nothing
    // but the source asks for no working buffer at all.
    const bool wantsBuffer = p->wantOutput || wantLum || p->extraBytes > 0;
    if (wantsBuffer &&
        !MP_frameWorkImages(width, height, p->wantOutput, wantLum, &p->out, &p->lum, p->extraBytes, &p->extra))
        return false;
    if (columnExtent >= 0 && MP_frameColumnsInit(&p->cols, width, columnExtent, pano) != 0)
        return false;
    MP_frameBegin(width, height, source, geometryRow, splineRow);
    MP_frameBlock.output = p->out;
    MP_frameBlock.lum = p->lum;
    if (columnExtent >= 0)
        MP_frameBlock.columns = p->cols.at();
    MP_frameBlock.panorama = pano;
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    return true;
}

// Whether the task block's layer mode and opacity or the selection need
// the full task.
inline bool MP_entryIsFull(const MP_Params *params)
{
    return MP_frameIsFull(MP_frameBlock.layerMode, MP_frameBlock.opacity, params);
}

// Main pass of a one-pass entry: the full task where MP_entryIsFull,
// else the reduced one.
inline bool MP_entryRunMain(MP_TaskFunction full, MP_TaskFunction reduced, TaskFuncParams tp, int height,
                              int cadence)
{
    return MP_frameRunMain(MP_entryIsFull(tp.params) ? full : reduced, tp, height, cadence);
}

// Final pass that writes straight to the destination, for entries whose
// destination shares no memory with the source and whose pass cannot fail
// (its row arrays come from MP_EntryPass::extra, one set per task of
// `bands`). Every task runs whatever a cancel request says once the pass
// has started, so the destination ends either untouched or complete.
// False, with nothing written, when a cancel request or a failed earlier
// pass stood before it. With a cadence the pass runs in the main pass's
// chunks over MP_frameMainTasks() tasks (`bands` must be that many) and sends
// its progress messages, so that it reports as the main pass of a run in
// place does.
inline bool MP_entryRunDirect(MP_TaskFunction task, TaskFuncParams tp, int height, int bands, int cadence = 0)
{
    if (MP_frameCancelled() || (MP_frameBlock.failure && MP_frameBlock.failure->isSet()))
        return false;
    if (cadence > 0 && bands == MP_frameMainTasks())
        MP_frameRunMainEveryBand(task, tp, height, cadence);
    else
        MP_RunEveryBand(task, tp, 0, height, bands);
    return true;
}

// MP_entryRunDirect over MP_frameMainTasks() bands in the main pass's
// chunks, all queued at once under a single wait, the progress messages
// sent as the bands end (MP_frameRunMainEveryBandMerged): for tasks that
// keep nothing per band.
inline bool MP_entryRunDirectMerged(MP_TaskFunction task, TaskFuncParams tp, int height, int cadence)
{
    if (MP_frameCancelled() || (MP_frameBlock.failure && MP_frameBlock.failure->isSet()))
        return false;
    MP_frameRunMainEveryBandMerged(task, tp, height, cadence);
    return true;
}

// End of an entry whose final pass ran (or did not) through
// MP_entryRunDirect: the entry's result, the column table freed.
inline int MP_entryFinishDirect(MP_EntryPass *p, bool ran, int width, int height)
{
    const int rc = ran ? MP_FRAME_OK : MP_frameFinish(false, nullptr, nullptr, MP_framePixels(width, height));
    MP_frameColumnsFree(&p->cols);
    return rc;
}

// End of a one-pass entry: the output copied to destination when the run
// is complete, the column table freed; the entry's result.
inline int MP_entryFinish(MP_EntryPass *p, bool ok, unsigned short *destination, int width, int height)
{
    const int rc = MP_frameFinish(ok, p->out, destination, MP_framePixels(width, height));
    MP_frameColumnsFree(&p->cols);
    return rc;
}
