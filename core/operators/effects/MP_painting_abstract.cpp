// "Abstrakte Malerei": colours flow uphill on a map of colourfulness. The
// map is built once from the source and blurred by two box passes of
// radius 1; each paint pass then moves every inner pixel's colour to the
// colour of its most colourful neighbour, alternating between two private
// images, so no pass reads what it writes. The number of passes grows with
// the brush and the square of the preview scale.
#include "core/operators/effects/MP_paintings.h"
#include "core/operators/effects/MP_effects_internal.h"

#include "core/pixels/MP_boxblur.h"

namespace paint_abstract {

struct AbstractValues {
    const unsigned short *map = nullptr;
    const unsigned short *from = nullptr;
    unsigned short *to = nullptr;
    int k = 0; // own share of 256
};

void mapRows(TaskFuncParams tp)
{
    const AbstractValues v = MP_frameValues<AbstractValues>();
    const MP_FrameLumWeights q = MP_frameLumWeights(tp.params);
    const std::size_t W = std::size_t(MP_frameBlock.width);
    auto *map = const_cast<unsigned short *>(v.map);
    for (std::size_t i = std::size_t(tp.y_start) * W; i < std::size_t(tp.y_end) * W; ++i) {
        const unsigned short *s = MP_frameBlock.source + 3 * i;
        const int hi = MP_imax(s[0], MP_imax(s[1], s[2])), lo = MP_imin(s[0], MP_imin(s[1], s[2]));
        map[i] = (unsigned short)(((q.r * s[0] + q.g * s[1] + q.b * s[2]) >> 15) + ((hi - lo) >> 1));
    }
}

void paintRows(TaskFuncParams tp)
{
    const AbstractValues v = MP_frameValues<AbstractValues>();
    const int W = MP_frameBlock.width, H = MP_frameBlock.height, k = v.k;
    const std::size_t stride = std::size_t(W);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *in = v.from + 3 * std::size_t(y) * stride;
        unsigned short *o = v.to + 3 * std::size_t(y) * stride;
        // The border rows and columns keep their colours.
        if (y == 0 || y == H - 1 || W < 3) {
            std::memcpy(o, in, 6 * stride);
            continue;
        }
        std::memcpy(o, in, 6);
        std::memcpy(o + 3 * (W - 1), in + 3 * (W - 1), 6);
        const unsigned short *m1 = v.map + std::size_t(y) * stride, *m0 = m1 - stride, *m2 = m1 + stride;
        for (int x = 1; x < W - 1; ++x) {
            // The first of the highest of the 3 x 3 in reading order; the
            // pixel itself unless a neighbour is strictly higher.
            int top = m1[x];
            std::ptrdiff_t best = 0;
            auto take = [&](int value, std::ptrdiff_t offset) {
                if (value > top)
                    top = value, best = offset;
            };
            const std::ptrdiff_t up = -std::ptrdiff_t(stride), down = std::ptrdiff_t(stride);
            take(m0[x - 1], up - 1), take(m0[x], up), take(m0[x + 1], up + 1);
            take(m1[x - 1], -1), take(m1[x + 1], 1);
            take(m2[x - 1], down - 1), take(m2[x], down), take(m2[x + 1], down + 1);
            const unsigned short *own = in + 3 * x;
            const unsigned short *b = own + 3 * best;
            unsigned short *q = o + 3 * x;
            if (k == 0) {
                q[0] = b[0], q[1] = b[1], q[2] = b[2];
            } else {
                for (int ch = 0; ch < 3; ++ch)
                    q[ch] = (unsigned short)(((256 - k) * b[ch] + k * own[ch]) >> 8);
            }
        }
    }
}

} // namespace paint_abstract

int MP_pointilizePasses(float P, float s)
{
    const float scale = s > 0.0f ? MP_min(s, 1.0f) : 0.0f;
    const float brush = P > 0.0f ? MP_min(P, 1.0f) : 0.0f;
    return int(1.0f + 49.0f * brush * scale * scale);
}

void MP_TaskPreSat_calcPixelPointilize(TaskFuncParams tp) { paint_abstract::mapRows(tp); }
void MP_Task_calcPixelPointilize(TaskFuncParams tp) { paint_abstract::paintRows(tp); }
void MP_Taskblend_calcPixelPointilize(TaskFuncParams tp) { MP_entryLayerRows(tp); }

MP_EFFECT_ENTRY(Pointilize)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float P = MP_frameSlider(params, 0), G = MP_frameSlider(params, 1);
    const int k = int(256.0f * (0.98f * powf(G, 0.9f)));
    const int n = MP_pointilizePasses(P, params->previewscalingfactor);
    const std::size_t npix = MP_framePixels(width, height);
    auto *map = static_cast<unsigned short *>(MP_frameAlloc(npix * 2));
    auto *A = static_cast<unsigned short *>(MP_frameAlloc(npix * 6));
    auto *B = static_cast<unsigned short *>(MP_frameAlloc(npix * 6));
    auto release = [&](int rc) {
        MP_frameFree(map), MP_frameFree(A), MP_frameFree(B);
        return rc;
    };
    if (!map || !A || !B)
        return release(-1);
    const int layer = MP_frameLayerMode(params, 2);
    const float opacity = MP_frameOpacity(params, 2);
    MP_frameBegin(width, height, source, 3, -1);
    paint_abstract::AbstractValues v;
    v.map = map, v.k = k;
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunRows(MP_TaskPreSat_calcPixelPointilize, tp, height, MP_frameBands()) &&
              MP_MT_BlurUnsignedShortBufferKernelSize(2, 2, width, height, map, map, 2, 2) == 0 &&
              !MP_frameCancelled();
    unsigned short *final = B;
    for (int i = 0; ok && i < n; ++i) {
        v.from = i == 0 ? source : (i % 2 == 1 ? B : A);
        v.to = i % 2 == 1 ? A : B;
        final = v.to;
        MP_frameSetValues(v);
        ok = MP_frameRunRows(MP_Task_calcPixelPointilize, tp, height, MP_frameBands());
        if (ok && i % 8 == 0)
            C_AddMessage(mp_progress::_category, mp_progress::_progressstart + float(i + 1) * 0.9f / float(n) *
                                                                                  mp_progress::_progressdelta);
    }
    MP_calcPrepareGeometry(width, height, 3, params);
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    if (ok && MP_entryIsFull(params)) {
        MP_frameBlock.input = final;
        MP_frameBlock.output = final;
        ok = MP_frameRunRows(MP_Taskblend_calcPixelPointilize, tp, height, MP_frameBands());
    }
    const int rc = MP_frameFinish(ok, final, destination, npix);
    if (rc == 0)
        C_AddMessage(mp_progress::_category, mp_progress::_progressstart + mp_progress::_progressdelta);
    return release(rc);
}
