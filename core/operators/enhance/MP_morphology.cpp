// "Erosion" and "Dilatation": a soft, luminance-driven 3 x 3 morphology.
// Each iteration replaces every pixel by the weighted mean of those window
// pixels whose luminance is below (erosion) or above (dilation) its own,
// mixed with the pixel by the tone-spline weight of its luminance.
#include "core/operators/enhance/MP_enhance_internal.h"

#include <cmath>
#include <cstring>

// Iterations of "Qualität" q: int(9 q + 1.01), 1 to 10.
int MP_morphologyIterations(float q) { return int(MP_clamp(q, 0.0f, 1.0f) * 9.0f + 1.01f); }

template <bool ERODE> static void morphRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const int width = b.width, height = b.height;
    const MP_float3 lf = MP_frameLumFloat(tp.params);
    const int *col = b.columns;
    float wt[9];
    const float e = (2.0f * b.f[0] + 1.0f) * 0.5f;
    const float share = b.f[1]; // of the spline's mix, 1 at full size
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            wt[(dy + 1) * 3 + dx + 1] = expf(-float(dx * dx + dy * dy) * e) * MP_FRAME_C;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            const float cR = sp[0], cG = sp[1], cB = sp[2];
            const int Yc = MP_iclamp(int((lf.x * cR + lf.y * cG) + lf.z * cB), 0, 65535);
            float sw = 0.0f, sR = 0.0f, sG = 0.0f, sB = 0.0f;
            for (int dy = -1; dy <= 1; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= height)
                    continue;
                const unsigned short *lrow = b.lum + std::size_t(yy) * width;
                const unsigned short *srow = b.source + std::size_t(yy) * width * 3;
                for (int dx = -1; dx <= 1; ++dx) {
                    int xx = x + dx;
                    if (b.panorama)
                        xx = col[xx];
                    else if (xx < 0 || xx >= width)
                        continue;
                    const int Yn = lrow[xx];
                    if (ERODE ? !(Yn < Yc) : !(Yn > Yc))
                        continue;
                    const float w = wt[(dy + 1) * 3 + dx + 1];
                    const unsigned short *q = srow + 3 * std::size_t(xx);
                    sw += w;
                    sR += w * float(q[0]);
                    sG += w * float(q[1]);
                    sB += w * float(q[2]);
                }
            }
            unsigned short *op = out + 3 * std::size_t(x);
            if (sw > 0.0f) {
                const float Q = share == 1.0f ? MP_temp2_table[Yc] : MP_temp2_table[Yc] * share;
                const float qs = Q / sw;
                op[0] = MP_frameRaw2S(cR * (1.0f - Q) + sR * qs);
                op[1] = MP_frameRaw2S(cG * (1.0f - Q) + sG * qs);
                op[2] = MP_frameRaw2S(cB * (1.0f - Q) + sB * qs);
            } else {
                op[0] = sp[0], op[1] = sp[1], op[2] = sp[2];
            }
        }
    }
}

void MP_TaskPre1_calcPixelErode(TaskFuncParams tp) { MP_frameSplinePiece(tp); }
void MP_TaskPre2_calcPixelErode(TaskFuncParams tp) { MP_frameLumRows(tp); }
void MP_Task_calcPixelErodeReduced(TaskFuncParams tp) { morphRows<true>(tp); }
void MP_TaskLayer_calcPixelErode(TaskFuncParams tp) { MP_entryLayerRows(tp); }
void MP_TaskPre1_calcPixelDilate(TaskFuncParams tp) { MP_frameSplinePiece(tp); }
void MP_TaskPre2_calcPixelDilate(TaskFuncParams tp) { MP_frameLumRows(tp); }
void MP_Task_calcPixelDilateReduced(TaskFuncParams tp) { morphRows<false>(tp); }
void MP_TaskLayer_calcPixelDilate(TaskFuncParams tp) { MP_entryLayerRows(tp); }

static int runMorphology(int width, int height, unsigned short *source, unsigned short *destination,
                         MP_Params *params, bool erode)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float c = 0.98f * MP_frameSlider(params, 1);
    int n = MP_morphologyIterations(MP_frameSlider(params, 0));
    // Each iteration reaches a pixel further. At render scale s the full
    // size's n iterations reach n s render pixels: the render takes as
    // many whole iterations as that rounds up to, each mixing in its share
    // of the full size's reach, so that a card does not spread the
    // brighter (darker) neighbours over n of its own pixels, n / s
    // full-size ones. The reach is a length, not a spread: an iteration
    // takes the brighter (darker) of a pixel's neighbours, so a bright
    // edge moves a pixel outward each time and n iterations move it n
    // pixels, where a smoothing pass's variance would add (the render
    // scale's passes, n s^2); the edge's move is what the eye follows.
    float share = 1.0f;
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    if (!rs.full()) {
        const float reach = float(n) * rs.scale;
        const int m = MP_imax(1, int(std::ceil(reach - 1e-3f)));
        share = MP_min(1.0f, reach / float(m));
        n = MP_imin(n, m);
    }
    const int layer = MP_frameLayerMode(params, 3);
    const float opacity = MP_frameOpacity(params, 3);
    const std::size_t npix = MP_framePixels(width, height);
    const bool pano = MP_framePanorama();
    // The working copy lies in the scratch buffer beside the output and the
    // luminance: fresh memory of an image's size costs more to touch than a
    // whole iteration, and the scratch buffer is reused from run to run.
    unsigned short *out = nullptr, *lum = nullptr;
    void *extra = nullptr;
    if (!MP_frameWorkImages(width, height, true, true, &out, &lum, npix * 6u, &extra))
        return -1;
    auto *work = static_cast<unsigned short *>(extra);
    MP_FrameColumns cols;
    if (MP_frameColumnsInit(&cols, width, 1, pano) != 0)
        return -1;
    MP_calcPrepareGeometry(width, height, 4, params);
    MP_frameBegin(width, height, work, 4, 2);
    MP_frameBlock.columns = cols.at();
    MP_frameBlock.panorama = pano;
    MP_frameBlock.radius = 1;
    MP_frameBlock.lum = lum;
    MP_frameBlock.output = out;
    MP_frameBlock.f[0] = c;
    MP_frameBlock.f[1] = share;
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(erode ? MP_TaskPre1_calcPixelErode : MP_TaskPre1_calcPixelDilate, tp);
    // The copies are an image each: they go in bands, and a cancelled
    // iteration is not copied on.
    if (ok)
        MP_CopyInBands(work, source, npix * 6u);
    for (int i = 0; i < n && ok; ++i) {
        ok = MP_frameRunRows(erode ? MP_TaskPre2_calcPixelErode : MP_TaskPre2_calcPixelDilate, tp, height,
                             MP_frameBands());
        if (ok)
            ok = MP_frameRunMain(erode ? MP_Task_calcPixelErodeReduced : MP_Task_calcPixelDilateReduced, tp, height, 0);
        if (ok && i + 1 < n)
            MP_CopyInBands(work, out, npix * 6u);
        C_AddMessage(mp_progress::_category, float(i + 1) / float(n) * mp_progress::_progressdelta + mp_progress::_progressstart);
    }
    const unsigned short *result = out;
    if (ok && MP_frameIsFull(layer, opacity, params)) {
        // The working copy is free after the last iteration: the layer pass
        // writes it, so the destination is touched only by the final copy.
        MP_frameBlock.source = source;
        MP_frameBlock.input = out;
        MP_frameBlock.output = work;
        ok = MP_frameRunMain(erode ? MP_TaskLayer_calcPixelErode : MP_TaskLayer_calcPixelDilate, tp, height, 0);
        result = work;
    }
    const int rc = MP_frameFinish(ok, result, destination, npix);
    MP_frameColumnsFree(&cols);
    return rc;
}

MP_ENHANCE_ENTRY(MP_calcPixelErode)
{
    return runMorphology(width, height, source, destination, params, true);
}

MP_ENHANCE_ENTRY(MP_calcPixelDilate)
{
    return runMorphology(width, height, source, destination, params, false);
}
