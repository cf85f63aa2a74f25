// "Schraffur" covers the picture with seeded, slanted, tapered pencil
// strokes; "Lichtzeichnung" lets the edges glow as light over black or the
// photo.
//
// The strokes are drawn into a private working copy of the source (the
// caller's source is never written), batch by batch: four row bands on
// every machine draw the strokes that lie wholly inside them, then one pass
// alone draws the rest. The bands are independent and their number never
// follows the thread count, so overlapping strokes are drawn in the same
// order and one thread gives the same bits as eight.
#include "core/operators/effects/MP_drawings.h"
#include "core/operators/effects/MP_effects_internal.h"

#include "core/execution/toolkit/MP_renderscale.h"
#include "core/pixels/MP_boxblur.h"

namespace {

constexpr int kHatchBands = 4;
constexpr int kHatchBatch = 65536;
constexpr int kWaiting = 65535;

struct HatchingValues {
    float slope = 0.0f;                 // sigma, columns per row
    MP_HatchStroke *strokes = nullptr;  // the batch
    int count = 0;                      // strokes in the batch
};

void hatchRows(TaskFuncParams tp)
{
    const HatchingValues v = MP_frameValues<HatchingValues>();
    // The strokes that cross the bands' edges are drawn on the calling
    // thread after the bands, a fifth of a second of a batch at the top
    // density of a large picture: every 16th stroke looks at the cancel
    // request.
    for (int j = 0; j < v.count; ++j) {
        if ((j & 15) == 0 && MP_frameCancelled())
            return;
        MP_hatchingDrawStroke(MP_frameBlock.output, MP_frameBlock.width, MP_frameBlock.height, v.strokes[j], v.slope,
                              tp.y_start, tp.y_end);
    }
}

// ---- Light drawing ---------------------------------------------------------------
struct LightValues {
    float edgeThreshold = 0.0f; // theta
    float addFactor = 0.0f;
    float greyShare = 0.0f;     // f
    float lightGain = 0.0f;     // e
    float blendAmount = 0.0f;   // s4
    unsigned short *light = nullptr; // E
    unsigned short *edges = nullptr; // S
};

// Edges of the source into S, and the first iteration's light into E
// (E starts black, so its first add pass is the edge times the factor).
void lightEdgeRows(TaskFuncParams tp)
{
    const LightValues v = MP_frameValues<LightValues>();
    const unsigned short *src = MP_frameBlock.source;
    const int W = MP_frameBlock.width, H = MP_frameBlock.height;
    // The grey of rows y - 1, y and y + 1 (clamped), a row at a time.
    auto *grey = static_cast<float *>(MP_frameAlloc(sizeof(float) * 3 * std::uint64_t(W + 2)));
    if (!grey) {
        MP_frameBlock.failure->set();
        return;
    }
    auto fill = [&](float *g, int y) {
        const unsigned short *p = src + 3 * std::size_t(MP_frameClampRow(y, H)) * std::size_t(W);
        for (int x = 0; x < W; ++x)
            g[x + 1] = float(int(p[3 * x]) + int(p[3 * x + 1]) + int(p[3 * x + 2])) * MP_FRAME_C / 3.0f;
        g[0] = g[1], g[W + 1] = g[W]; // columns clamped to the picture
    };
    float *up = grey, *mid = grey + (W + 2), *down = grey + 2 * (W + 2);
    const float theta = v.edgeThreshold;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        fill(up, y - 1), fill(mid, y), fill(down, y + 1);
        for (int x = 0; x < W; ++x) {
            const float a = up[x], b = up[x + 2], c = down[x], d = down[x + 2];
            const float l = mid[x], r = mid[x + 2], t = up[x + 1], u = down[x + 1];
            const float gx = a - b + 3.0f * l - 3.0f * r + c - d;
            const float gy = 3.0f * t + a + b - c - 3.0f * u - d;
            float e = (sqrtf(gx * gx + gy * gy) - theta) / (1.0f - theta);
            e = e > 0.0f ? MP_min(e, 1.0f) : 0.0f;
            const std::size_t i = 3 * (std::size_t(y) * std::size_t(W) + std::size_t(x));
            for (int ch = 0; ch < 3; ++ch) {
                const unsigned short edge = (unsigned short)int(float(src[i + ch]) * e);
                v.edges[i + ch] = edge;
                v.light[i + ch] = MP_frameRaw2S(0.0f + float(edge) * v.addFactor);
            }
        }
    }
    MP_frameFree(grey);
}

void lightAddRows(TaskFuncParams tp)
{
    const LightValues v = MP_frameValues<LightValues>();
    const std::size_t W3 = 3 * std::size_t(MP_frameBlock.width);
    for (std::size_t i = std::size_t(tp.y_start) * W3; i < std::size_t(tp.y_end) * W3; ++i)
        v.light[i] = MP_frameRaw2S(float(v.light[i]) + float(v.edges[i]) * v.addFactor);
}

void lightBlendRows(TaskFuncParams tp)
{
    const LightValues v = MP_frameValues<LightValues>();
    const std::size_t W = std::size_t(MP_frameBlock.width);
    const float f = v.greyShare, e = v.lightGain, s4 = v.blendAmount;
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < W; ++x) {
            const std::size_t i = 3 * (std::size_t(y) * W + x);
            const MP_float3 s = MP_frameLoad(MP_frameBlock.source + i);
            unsigned short *op = MP_frameBlock.output + i;
            const float w = MP_frameSelection(tp.params, int(x), y);
            if (!(w > 0.0f)) {
                MP_frameStore(op, s);
                continue;
            }
            const float m = 1.0f - w;
            const MP_float3 L = MP_frameLoad(v.light + i);
            const float D = (L.x + L.y + L.z) * 0.3333f * f;
            MP_float3 C;
            const float *sc = &s.x, *lc = &L.x;
            float *cc = &C.x;
            for (int ch = 0; ch < 3; ++ch) {
                const float val = sc[ch] * m + (sc[ch] * s4 + (lc[ch] * (1.0f - f) + D) * e) * w;
                cc[ch] = val > 1.0f || val != val ? 1.0f : val;
            }
            MP_entryStoreFull(op, s, C, w);
        }
}

} // namespace

std::int64_t MP_hatchingStrokeCount(int width, int height, float s0)
{
    const float n = float(std::int64_t(height) + width) * 250.0f * (0.01f + 0.99f * s0);
    return n > 0.0f ? std::int64_t(n) : 0;
}

std::int64_t MP_hatchingBatchEnd(std::int64_t start, std::int64_t n)
{
    return start + kHatchBatch < n ? start + kHatchBatch : n - 1;
}

void MP_hatchingDrawStroke(unsigned short *image, int width, int height, MP_HatchStroke &s, float slope, int yStart,
                           int yEnd)
{
    // Only strokes wholly inside the rows, and only once.
    const int ys = int(s.y0);
    if (ys < yStart)
        return;
    const float L2 = s.len + s.len;
    const int ye = int(L2) + ys;
    if (ye >= yEnd || s.state != kWaiting)
        return;
    s.state = 0;
    if (ys >= height || ye < 0)
        return;
    const int cx = MP_iclamp(int(slope * L2 * 0.5f + s.x0), 0, width - 1);
    const int cy = MP_iclamp(int(L2 * 0.5f + s.y0), 0, height - 1);
    int colour[3];
    for (int ch = 0; ch < 3; ++ch)
        colour[ch] = image[3 * (std::size_t(cy) * std::size_t(width) + std::size_t(cx)) + ch];
    const int last = MP_imin(ye, height - 1);
    if (last <= ys)
        return;
    const float invL2 = 1.0f / L2;
    float x = s.x0;
    for (int y = ys, k = 0; y < last; ++y, ++k, x += slope) {
        const int px = int(x);
        if (px < 0 || px >= width || y < 0)
            continue;
        const float t = float(k) * invL2;
        const float g = t < 0.8f ? 1.25f * t : (t - 0.8f) * -5.0f + 1.0f;
        const float w1 = (1.0f - (x - float(px))) * s.a * g;
        auto blend = [&](unsigned short *p, float wgt) {
            const int A = int(wgt * 16383.0f);
            for (int ch = 0; ch < 3; ++ch)
                p[ch] = (unsigned short)((int(p[ch]) * (16383 - A) + colour[ch] * A) >> 14);
        };
        unsigned short *p = image + 3 * (std::size_t(y) * std::size_t(width) + std::size_t(px));
        blend(p, w1);
        if (px + 1 < width)
            blend(p + 3, (1.0f - w1) * s.a * g);
    }
}

void MP_Task_calcPixelHatching(TaskFuncParams tp) { hatchRows(tp); }
void MP_TaskLayer_calcPixelHatching(TaskFuncParams tp) { MP_entryLayerRows(tp); }
void MP_TaskSobel_calcPixelLightPaint(TaskFuncParams tp) { lightEdgeRows(tp); }
void MP_TaskAdd_calcPixelLightPaint(TaskFuncParams tp) { lightAddRows(tp); }
void MP_TaskBlend_calcPixelLightPaint(TaskFuncParams tp) { lightBlendRows(tp); }

MP_EFFECT_ENTRY(Hatching)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s0 = MP_frameSlider(params, 0), s1 = MP_frameSlider(params, 1), s2 = MP_frameSlider(params, 2),
                s3 = MP_frameSlider(params, 3);
    const std::int64_t N = MP_hatchingStrokeCount(width, height, s0);
    const float L0 = (0.01f + 0.99f * s1) * powf(float(height), 0.6f) * sqrtf(MP_runRenderScale(params, width, height).scale);
    const float i3 = 1.0f - (1.0f - s3);
    const std::size_t npix = MP_framePixels(width, height);
    // The working copy and the stroke store of one batch.
    unsigned short *work = nullptr;
    if (!MP_frameWorkImages(width, height, true, false, &work, nullptr))
        return -1;
    auto *strokes = static_cast<MP_HatchStroke *>(MP_frameAlloc(sizeof(MP_HatchStroke) * kHatchBatch));
    if (!strokes)
        return -1;
    std::memcpy(work, source, npix * 6);
    const int layer = MP_frameLayerMode(params, 4);
    const float opacity = MP_frameOpacity(params, 4);
    MP_calcPrepareGeometry(width, height, 5, params);
    MP_frameBegin(width, height, source, 5, -1);
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    MP_frameBlock.output = work;
    HatchingValues v;
    v.slope = (s2 - 0.5f) * 4.0f;
    v.strokes = strokes;
    const TaskFuncParams tp = MP_frameTask(params);
    MP_UI_SetRandomSeed(305419896);
    bool ok = true;
    for (std::int64_t i = 0; ok && i < N; i += kHatchBatch) {
        const std::int64_t e = MP_hatchingBatchEnd(i, N);
        if (e <= i)
            continue;
        const int count = int(e - i);
        for (int j = 0; j < count; ++j) {
            MP_HatchStroke &s = strokes[j];
            const int r1 = MP_rand() & 32767, r2 = MP_rand() & 32767, r3 = MP_rand() & 32767;
            s.x0 = (float(r1) / 32768.0f * 1.2f - 0.1f) * float(width);
            s.y0 = (float(j) / float(count + 1) * 1.4f - 0.2f) * float(height);
            s.a = float(r2) / 32768.0f * 0.4f * i3;
            s.len = L0 * (float(r3) / 32768.0f * 0.5f + 0.5f);
            if (!(s.len >= 1.0f))
                s.len = 1.0f;
            s.state = kWaiting;
        }
        v.count = count;
        MP_frameSetValues(v);
        ok = MP_frameRunRows(MP_Task_calcPixelHatching, tp, height, kHatchBands);
        if (ok) {
            // The strokes that cross a band's edge, alone.
            TaskFuncParams rest = tp;
            rest.y_start = -height, rest.y_end = 2 * height;
            MP_Task_calcPixelHatching(rest);
            ok = !MP_frameCancelled();
            C_AddMessage(mp_progress::_category,
                         mp_progress::_progressstart + float(i) / float(N) * mp_progress::_progressdelta);
        }
    }
    if (ok && MP_entryIsFull(params)) {
        // The layer pass: the source below, the strokes as the effect, per
        // pixel into the working copy itself.
        MP_frameBlock.input = work;
        ok = MP_frameRunMain(MP_TaskLayer_calcPixelHatching, tp, height, 8);
    }
    MP_frameFree(strokes);
    return MP_frameFinish(ok, work, destination, npix);
}

MP_EFFECT_ENTRY(LightPaint)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s0 = MP_frameSlider(params, 0), s1 = MP_frameSlider(params, 1), s2 = MP_frameSlider(params, 2),
                s3 = MP_frameSlider(params, 3), s4 = MP_frameSlider(params, 4);
    const float psf = MP_runRenderScale(params, width, height).scale;
    const std::size_t npix = MP_framePixels(width, height);
    LightValues v;
    v.light = static_cast<unsigned short *>(MP_frameAlloc(npix * 6));
    v.edges = static_cast<unsigned short *>(MP_frameAlloc(npix * 6));
    auto release = [&](int rc) {
        MP_frameFree(v.light), MP_frameFree(v.edges);
        return rc;
    };
    if (!v.light || !v.edges)
        return release(-1);
    const int layer = MP_frameLayerMode(params, 5);
    const float opacity = MP_frameOpacity(params, 5);
    MP_calcPrepareGeometry(width, height, 6, params);
    MP_frameBegin(width, height, source, 6, -1);
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    v.edgeThreshold = 0.95f * s1;
    v.greyShare = (1.0f - s2) * 2.0f - 1.0f;
    v.lightGain = (s0 * 6.0f) * (1.0f + psf * -0.3f);
    v.blendAmount = s4;
    v.addFactor = 0.3f * powf(psf, 0.85f);
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    // The edge pass adds the first iteration's light as well.
    bool ok = MP_frameRunMain(MP_TaskSobel_calcPixelLightPaint, tp, height, 0);
    const int n = int(1.0f + 9.0f * s3);
    for (int it = 0; ok && it < n; ++it) {
        if (it > 0) {
            v.addFactor = (float(it) * -0.01f + 0.3f) * powf(psf, 0.85f);
            MP_frameSetValues(v);
            ok = MP_frameRunMain(MP_TaskAdd_calcPixelLightPaint, tp, height, 0);
        }
        // One blur call a pass: the two in one call were a stretch of a
        // third of a second at 24 megapixels.
        if (ok && it != n - 1)
            ok = MP_frameBlurPasses(v.edges, width, height, int(30.0f * psf), 2) == 0 && !MP_frameCancelled();
    }
    // The blend reads and writes the light image pixel by pixel.
    MP_frameBlock.output = v.light;
    ok = ok && MP_frameRunMain(MP_TaskBlend_calcPixelLightPaint, tp, height, 1);
    return release(MP_frameFinish(ok, v.light, destination, npix));
}
