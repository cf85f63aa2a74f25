// "Abstrakte Malerei": colours flow uphill on a map of colourfulness. The
// map is built once from the source and blurred by two box passes of
// radius 1 (at full size; a smaller render by fewer); each paint pass then
// moves every inner pixel's colour to the colour of its most colourful
// neighbour, alternating between two private images, so no pass reads
// what it writes. The number of passes grows with the brush and the square
// of the preview scale.
//
// The map never changes, so every pixel's best neighbour is found once.
// Without smoothing a pass only copies colours along those links, and n
// passes give each pixel the source colour n links uphill: one pass
// follows the links instead of running n passes.
//
// The passes run one band of rows a thread, each band hundreds of
// milliseconds on a large picture: every row pass looks at a cancel
// request before each row.
#include "core/operators/effects/MP_paintings.h"
#include "core/operators/effects/MP_effects_internal.h"

#include "core/execution/toolkit/MP_renderscale.h"
#include "core/pixels/MP_boxblur.h"

namespace paint_abstract {

struct AbstractValues {
    const unsigned short *map = nullptr;
    const unsigned short *from = nullptr;
    unsigned short *to = nullptr;
    unsigned char *best = nullptr; // 0 the pixel itself, 1..8 its neighbours in reading order
    int k = 0;                     // own share of 256
    int passes = 0;
    float share = 1.0f; // of the step's colour in a render whose step reaches past the full size's walk
};

// Offsets of the links 0..8 in a picture `width` pixels wide.
inline std::ptrdiff_t linkOffset(int link, std::ptrdiff_t width)
{
    static constexpr int kDx[9] = {0, -1, 0, 1, -1, 1, -1, 0, 1};
    static constexpr int kDy[9] = {0, -1, -1, -1, 0, 0, 1, 1, 1};
    return std::ptrdiff_t(kDy[link]) * width + kDx[link];
}

void mapRows(TaskFuncParams tp)
{
    const AbstractValues v = MP_frameValues<AbstractValues>();
    const MP_FrameLumWeights q = MP_frameLumWeights(tp.params);
    const std::size_t W = std::size_t(MP_frameBlock.width);
    auto *map = const_cast<unsigned short *>(v.map);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (std::size_t i = std::size_t(y) * W; i < std::size_t(y + 1) * W; ++i) {
            const unsigned short *s = MP_frameBlock.source + 3 * i;
            const int hi = MP_imax(s[0], MP_imax(s[1], s[2])), lo = MP_imin(s[0], MP_imin(s[1], s[2]));
            map[i] = (unsigned short)(((q.r * s[0] + q.g * s[1] + q.b * s[2]) >> 15) + ((hi - lo) >> 1));
        }
    }
}

// The link of every pixel: the first of the highest of its 3 x 3 in
// reading order, itself unless a neighbour is strictly higher; the border
// rows and columns link to themselves.
void linkRows(TaskFuncParams tp)
{
    const AbstractValues v = MP_frameValues<AbstractValues>();
    const int W = MP_frameBlock.width, H = MP_frameBlock.height;
    const std::size_t stride = std::size_t(W);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        unsigned char *b = v.best + std::size_t(y) * stride;
        std::memset(b, 0, stride);
        if (y == 0 || y == H - 1)
            continue;
        const unsigned short *m1 = v.map + std::size_t(y) * stride, *m0 = m1 - stride, *m2 = m1 + stride;
        for (int x = 1; x < W - 1; ++x) {
            int top = m1[x], link = 0;
            const int around[8] = {m0[x - 1], m0[x], m0[x + 1], m1[x - 1], m1[x + 1], m2[x - 1], m2[x], m2[x + 1]};
            for (int n = 0; n < 8; ++n)
                if (around[n] > top)
                    top = around[n], link = n + 1;
            b[x] = (unsigned char)link;
        }
    }
}

// One pass with smoothing: the linked colour with k / 256 of the own.
void paintRows(TaskFuncParams tp)
{
    const AbstractValues v = MP_frameValues<AbstractValues>();
    const std::ptrdiff_t W = MP_frameBlock.width;
    const int k = v.k;
    std::ptrdiff_t offset[9];
    for (int l = 0; l < 9; ++l)
        offset[l] = 3 * linkOffset(l, W);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (std::size_t i = std::size_t(y) * std::size_t(W); i < std::size_t(y + 1) * std::size_t(W); ++i) {
            const unsigned short *own = v.from + 3 * i, *b = own + offset[v.best[i]];
            unsigned short *o = v.to + 3 * i;
            for (int ch = 0; ch < 3; ++ch)
                o[ch] = (unsigned short)(((256 - k) * b[ch] + k * own[ch]) >> 8);
        }
    }
}

// All passes without smoothing at once: the source colour `passes` links
// uphill (a pixel linked to itself ends the walk).
void flowRows(TaskFuncParams tp)
{
    const AbstractValues v = MP_frameValues<AbstractValues>();
    const std::ptrdiff_t W = MP_frameBlock.width;
    std::ptrdiff_t offset[9];
    for (int l = 0; l < 9; ++l)
        offset[l] = linkOffset(l, W);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // The walks of a row jump across memory: a band of rows without a
        // look was a long stretch on a large picture.
        if (MP_frameCancelled())
            return;
        for (std::size_t i = std::size_t(y) * std::size_t(W); i < std::size_t(y + 1) * std::size_t(W); ++i) {
            std::size_t j = i;
            for (int n = 0; n < v.passes; ++n) {
                const int l = v.best[j];
                if (l == 0)
                    break;
                j = std::size_t(std::ptrdiff_t(j) + offset[l]);
            }
            const unsigned short *c = v.from + 3 * j;
            unsigned short *o = v.to + 3 * i;
            o[0] = c[0], o[1] = c[1], o[2] = c[2];
        }
    }
}

// The step's colour in `to` kept at its share, the rest the source's.
void shareRows(TaskFuncParams tp)
{
    const AbstractValues v = MP_frameValues<AbstractValues>();
    const std::size_t W3 = 3 * std::size_t(MP_frameBlock.width);
    const float own = 1.0f - v.share;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        for (std::size_t i = std::size_t(y) * W3; i < std::size_t(y + 1) * W3; ++i)
            v.to[i] = (unsigned short)(float(v.from[i]) * own + float(v.to[i]) * v.share + 0.5f);
    }
}

} // namespace paint_abstract

int MP_pointilizePasses(float P, float s)
{
    const float scale = s > 0.0f ? MP_min(s, 1.0f) : 0.0f;
    const float brush = P > 0.0f ? MP_min(P, 1.0f) : 0.0f;
    return int(1.0f + 49.0f * brush * scale * scale);
}

float MP_pointilizeStepShare(float P, float s)
{
    const float scale = s > 0.0f ? MP_min(s, 1.0f) : 0.0f;
    return MP_min(1.0f, float(MP_pointilizePasses(P, 1.0f)) * scale);
}

void MP_TaskPreSat_calcPixelPointilize(TaskFuncParams tp) { paint_abstract::mapRows(tp); }
void MP_Task_calcPixelPointilize(TaskFuncParams tp) { paint_abstract::paintRows(tp); }
void MP_TaskLinks_calcPixelPointilize(TaskFuncParams tp) { paint_abstract::linkRows(tp); }
void MP_TaskFlow_calcPixelPointilize(TaskFuncParams tp) { paint_abstract::flowRows(tp); }
void MP_Taskblend_calcPixelPointilize(TaskFuncParams tp) { MP_entryLayerRows(tp); }
void MP_TaskShare_calcPixelPointilize(TaskFuncParams tp) { paint_abstract::shareRows(tp); }

MP_EFFECT_ENTRY(Pointilize)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float P = MP_frameSlider(params, 0), G = MP_frameSlider(params, 1);
    const int k = int(256.0f * (0.98f * powf(G, 0.9f)));
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    const float scale = rs.scale;
    const int n = MP_pointilizePasses(P, scale);
    const std::size_t npix = MP_framePixels(width, height);
    auto *map = static_cast<unsigned short *>(MP_frameAlloc(npix * 2));
    auto *A = static_cast<unsigned short *>(MP_frameAlloc(npix * 6));
    auto *B = static_cast<unsigned short *>(MP_frameAlloc(npix * 6));
    auto *best = static_cast<unsigned char *>(MP_frameAlloc(npix));
    auto release = [&](int rc) {
        MP_frameFree(map), MP_frameFree(A), MP_frameFree(B), MP_frameFree(best);
        return rc;
    };
    if (!map || !A || !B || !best)
        return release(-1);
    const int layer = MP_frameLayerMode(params, 2);
    const float opacity = MP_frameOpacity(params, 2);
    MP_frameBegin(width, height, source, 3, -1);
    paint_abstract::AbstractValues v;
    v.map = map, v.k = k, v.best = best, v.passes = n;
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    // The map's blur is two passes of radius 1 at full size: a pass's
    // variance adds, so a render made s times smaller spreads the map as
    // far with the render scale's passes (2 s^2, rounded: none at a
    // preview's 0.4, where one pass spread it three times as far). Counted
    // in the render's pixels, the blur reached two render pixels each side,
    // 20 full-size pixels on a card at a tenth, and the map's peaks, where
    // the colours flow to, moved and merged.
    const int blurPasses = rs.passes(2);
    bool ok = MP_frameRunRows(MP_TaskPreSat_calcPixelPointilize, tp, height, MP_frameBands()) &&
              (blurPasses == 0 ||
               MP_MT_BlurUnsignedShortBufferKernelSize(blurPasses, blurPasses, width, height, map, map, 2, 2) == 0) &&
              !MP_frameCancelled() && MP_frameRunRows(MP_TaskLinks_calcPixelPointilize, tp, height, MP_frameBands());
    unsigned short *final = B;
    // The full size's colours walk up to its passes' number of full-size
    // pixels, which a render made s times smaller sees as that many times
    // s of its own. A render's one pass walks a whole pixel of its own:
    // where that is farther than the full size's walk (a first render of
    // a large picture, a full-size walk of a quarter of its pixel), the
    // pass's colour counts by the share of the pixel the full size's walk
    // reaches, the rest the pixel's own. A whole step there brought each
    // pixel the colour of a neighbour up to four times farther than the
    // full size walks.
    v.share = MP_pointilizeStepShare(P, scale);
    if (ok && k == 0) {
        v.from = source, v.to = B;
        MP_frameSetValues(v);
        ok = MP_frameRunRows(MP_TaskFlow_calcPixelPointilize, tp, height, MP_frameBands());
        if (ok)
            C_AddMessage(mp_progress::_category, mp_progress::_progressstart + 0.9f * mp_progress::_progressdelta);
    }
    for (int i = 0; ok && k > 0 && i < n; ++i) {
        v.from = i == 0 ? source : (i % 2 == 1 ? B : A);
        v.to = i % 2 == 1 ? A : B;
        final = v.to;
        MP_frameSetValues(v);
        ok = MP_frameRunRows(MP_Task_calcPixelPointilize, tp, height, MP_frameBands());
        if (ok && i % 8 == 0)
            C_AddMessage(mp_progress::_category, mp_progress::_progressstart + float(i + 1) * 0.9f / float(n) *
                                                                                  mp_progress::_progressdelta);
    }
    if (ok && v.share < 1.0f) {
        v.from = source, v.to = final;
        MP_frameSetValues(v);
        ok = MP_frameRunRows(MP_TaskShare_calcPixelPointilize, tp, height, MP_frameBands());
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
