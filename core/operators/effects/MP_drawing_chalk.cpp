// "Kreidezeichnung": the source, denoised by the min-max step, gives a
// detail map; every pixel stamps a soft cone of detail-dependent size into
// a chalk map, which the paper texture roughens; the chalk is drawn in a
// bleached copy of the photo's colours over a paper of the chosen hue.
//
// Marks reach rows of other tasks, so every stamp is an atomic maximum:
// the chalk map is the maximum of all marks whatever the order the tasks
// run in, and one thread gives the same bits as eight.
#include "core/operators/effects/MP_drawings.h"
#include "core/operators/effects/MP_effects_internal.h"

#include "core/execution/toolkit/MP_renderfigures.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/filters/MP_filters.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_textures.h"

#include <atomic>
#include <vector>

namespace {

// The full size's share of chalk among a run's picture-wide figures.
constexpr std::uint32_t kChalkShareTag = MP_figureTag("CHLK");

struct ChalkValues {
    int bleach = 0;               // k = trunc(16384 s3)
    float detailExponent = 0.0f;  // q
    float markSize = 0.0f;        // c
    float textureScale = 0.0f;    // sigma
    int textureSizeX = 0, textureSizeY = 0;
    const std::uint8_t *textureData = nullptr;
    float blendAmount = 0.0f;     // s4
    float paper[3] = {};          // the paper hue 0..1
    unsigned short *denoised = nullptr; // A: the min-max result, later the chalk picture
    unsigned short *colourMap = nullptr; // B
    unsigned short *detailMap = nullptr; // C
    unsigned short *chalkMap = nullptr;  // D
    float normalise = 0.0f;       // factor of the chalk map's normalisation
    int subPixelMarks = 0;        // below the full size: marks narrower than a pixel kept
    float slopeGain = 1.0f;       // below the full size: differences per full-size pixel
};

void colourMapRows(TaskFuncParams tp)
{
    const ChalkValues v = MP_frameValues<ChalkValues>();
    const std::size_t W = std::size_t(MP_frameBlock.width);
    for (std::size_t i = std::size_t(tp.y_start) * W; i < std::size_t(tp.y_end) * W; ++i)
        MP_chalkColourMap(v.denoised + 3 * i, v.colourMap + 3 * i, v.bleach);
}

void detailTable(TaskFuncParams tp)
{
    const float q = MP_frameValues<ChalkValues>().detailExponent;
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float v = powf(float(i) * MP_FRAME_C, q) - 0.2f;
        MP_temp_table[i] = v < 0.0f ? 0.0f : v / 0.8f * 65535.0f;
    }
}

// Detail: the summed absolute differences of R + G + B to the 8
// neighbours (clamped to the picture), through the detail curve. The curve
// cuts off below a difference per full-size pixel: a render pixel spans
// 1 / scale full-size pixels, so a soft slope rises 1 / scale times as much
// from one render pixel to the next, and the difference is taken back by
// the scale (slopeGain). Read per render pixel, a sky's gradient crossed
// the cut-off and drew chalk where the full size draws none.
void detailRows(TaskFuncParams tp)
{
    const ChalkValues v = MP_frameValues<ChalkValues>();
    const int W = MP_frameBlock.width, H = MP_frameBlock.height;
    auto sum = [&](int x, int y) {
        const unsigned short *p = v.denoised + 3 * (std::size_t(y) * std::size_t(W) + std::size_t(x));
        return int(p[0]) + int(p[1]) + int(p[2]);
    };
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const int yu = MP_imax(0, y - 1), yd = MP_imin(H - 1, y + 1);
        for (int x = 0; x < W; ++x) {
            const int xl = MP_imax(0, x - 1), xr = MP_imin(W - 1, x + 1);
            const int s = sum(x, y);
            const int d8 = std::abs(s - sum(xl, yu)) + std::abs(s - sum(x, yu)) + std::abs(s - sum(xr, yu)) +
                           std::abs(s - sum(xl, y)) + std::abs(s - sum(xr, y)) + std::abs(s - sum(xl, yd)) +
                           std::abs(s - sum(x, yd)) + std::abs(s - sum(xr, yd));
            const int d = v.slopeGain == 1.0f ? (d8 >> 3) / 3 : int(float(d8) * v.slopeGain * (1.0f / 24.0f));
            v.detailMap[std::size_t(y) * std::size_t(W) + std::size_t(x)] = (unsigned short)int(MP_temp_table[d]);
        }
    }
}

// A row of the largest marks is many milliseconds on a large picture: a
// cancel is looked at before each. The marks are maxima, so stamping row
// by row gives the same map.
void stampRows(TaskFuncParams tp)
{
    const ChalkValues v = MP_frameValues<ChalkValues>();
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        MP_chalkStampRows(v.detailMap, v.chalkMap, MP_frameBlock.width, MP_frameBlock.height, y, y + 1, v.markSize,
                          v.subPixelMarks != 0);
    }
}

// The paper: the texture's green channel, bilinear and wrapping, scales
// the chalk map.
void paperRows(TaskFuncParams tp)
{
    const ChalkValues v = MP_frameValues<ChalkValues>();
    const int W = MP_frameBlock.width, H = MP_frameBlock.height;
    const float m = float(MP_imax(W, H));
    const float du = (1.0f / m) * float(v.textureSizeX) * v.textureScale;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const float tv = (float(y) / m - 0.5f) * float(v.textureSizeY) * v.textureScale;
        float u = (0.0f / m - 0.5f) * float(v.textureSizeX) * v.textureScale;
        unsigned short *d = v.chalkMap + std::size_t(y) * std::size_t(W);
        for (int x = 0; x < W; ++x, u += du) {
            if (d[x] == 0)
                continue;
            const int s = MP_tex2D8intBilinearSeemlessGToInt(v.textureSizeX, v.textureSizeY, v.textureData, u, tv);
            d[x] = (unsigned short)((std::int64_t(s >> 2) * d[x]) >> 14);
        }
    }
}

// The chalk map's largest value and its sum, gathered over the bands (a
// whole-number sum, the same in any order).
struct ChalkTotals {
    std::atomic<unsigned> largest{0};
    std::atomic<std::uint64_t> sum{0};
};

void maxRows(TaskFuncParams tp)
{
    const ChalkValues v = MP_frameValues<ChalkValues>();
    const std::size_t W = std::size_t(MP_frameBlock.width);
    unsigned m = 0;
    std::uint64_t sum = 0;
    for (std::size_t i = std::size_t(tp.y_start) * W; i < std::size_t(tp.y_end) * W; ++i)
        m = MP_max(m, unsigned(v.chalkMap[i])), sum += v.chalkMap[i];
    ChalkTotals &totals = *static_cast<ChalkTotals *>(MP_frameBlock.aux);
    totals.sum.fetch_add(sum, std::memory_order_relaxed);
    unsigned cur = totals.largest.load(std::memory_order_relaxed);
    while (cur < m && !totals.largest.compare_exchange_weak(cur, m, std::memory_order_relaxed))
        ;
}

// Composition: chalk shows the colour map, the paper its hue mixed with
// the source by "Blenden".
void composeRows(TaskFuncParams tp)
{
    const ChalkValues v = MP_frameValues<ChalkValues>();
    const unsigned short *src = MP_frameBlock.source;
    const std::size_t W = std::size_t(MP_frameBlock.width);
    for (std::size_t i = std::size_t(tp.y_start) * W; i < std::size_t(tp.y_end) * W; ++i) {
        const unsigned short d = MP_frameRaw2S(float(v.chalkMap[i]) * v.normalise);
        const float cn = float(d) * MP_FRAME_C;
        for (int ch = 0; ch < 3; ++ch) {
            const float paper = float(src[3 * i + ch]) * v.blendAmount + v.paper[ch] * 65535.0f * (1.0f - v.blendAmount);
            v.denoised[3 * i + ch] = MP_frameRaw2S(float(v.colourMap[3 * i + ch]) * cn + paper * (1.0f - cn));
        }
    }
}

} // namespace

void MP_chalkColourMap(const unsigned short *in, unsigned short *out, int k)
{
    MP_float3 f;
    float *fc = &f.x;
    for (int ch = 0; ch < 3; ++ch)
        fc[ch] = float(((int(in[ch]) * (16384 - k) + k * 65535) >> 14) + 1) * MP_FRAME_C;
    const MP_float3 u = MP_normalize(f);
    const float m = MP_max(u.x, MP_max(u.y, u.z));
    const float *uc = &u.x;
    for (int ch = 0; ch < 3; ++ch)
        out[ch] = MP_frameRaw2S(uc[ch] / m * 65535.0f);
}

float MP_chalkTextureScale(int t, float s2)
{
    const float sigma = 20.0f * s2 + 2.0f;
    return (t == 1 || t == 2) ? sigma * 0.4f : sigma;
}

namespace {

void stampMax(unsigned short *cellAt, unsigned short val)
{
    std::atomic_ref<unsigned short> cell(*cellAt);
    unsigned short cur = cell.load(std::memory_order_relaxed);
    while (cur < val && !cell.compare_exchange_weak(cur, val, std::memory_order_relaxed))
        ;
}

} // namespace

void MP_chalkStampRows(const unsigned short *detail, unsigned short *chalk, int width, int height, int y0, int y1,
                       float c, bool subPixel)
{
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < width; ++x) {
            const int o = detail[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            if (o == 0)
                continue;
            const float radius = float(o) * MP_FRAME_C * c;
            const int rho = int(radius);
            if (rho <= 0) {
                // A full-size mark a render shows smaller than its pixel:
                // the pixel takes the cone's mean over its area.
                if (subPixel && radius > 0.0f)
                    stampMax(chalk + std::size_t(y) * std::size_t(width) + std::size_t(x),
                             (unsigned short)int(float(o) * MP_min(1.0f, 1.5707964f * radius * radius)));
                continue;
            }
            const int R2 = rho * rho;
            const float inv = 1.0f / float(R2);
            const int dyLo = MP_imax(-rho, -y), dyHi = MP_imin(rho, height - 1 - y);
            const int dxLo = MP_imax(-rho, -x), dxHi = MP_imin(rho, width - 1 - x);
            for (int dy = dyLo; dy <= dyHi; ++dy) {
                unsigned short *row = chalk + std::size_t(y + dy) * std::size_t(width);
                for (int dx = dxLo; dx <= dxHi; ++dx) {
                    const int d2 = dy * dy + dx * dx;
                    if (d2 >= R2)
                        continue;
                    stampMax(row + x + dx, (unsigned short)int((1.0f - float(d2) * inv) * float(o)));
                }
            }
        }
}

void MP_TaskColMap_calcPixelChalkPaint(TaskFuncParams tp) { colourMapRows(tp); }
void MP_TaskDetMapTab_calcPixelChalkPaint(TaskFuncParams tp) { detailTable(tp); }
void MP_TaskDetMap_calcPixelChalkPaint(TaskFuncParams tp) { detailRows(tp); }
void MP_TaskChaMap_calcPixelChalkPaint(TaskFuncParams tp) { stampRows(tp); }
void MP_TaskTextChaMap_calcPixelChalkPaint(TaskFuncParams tp) { paperRows(tp); }
void MP_TaskMax_calcPixelChalkPaint(TaskFuncParams tp) { maxRows(tp); }
void MP_TaskToImage_calcPixelChalkPaint(TaskFuncParams tp) { composeRows(tp); }
void MP_TaskLayer_calcPixelChalkPaint(TaskFuncParams tp) { MP_entryLayerRows(tp); }

MP_EFFECT_ENTRY(ChalkPaint)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s0 = MP_frameSlider(params, 0), s1 = MP_frameSlider(params, 1), s2 = MP_frameSlider(params, 2),
                s3 = MP_frameSlider(params, 3), s4 = MP_frameSlider(params, 4);
    const int t = MP_iclamp(int(3.0f * s0 + 0.05f), 0, 3);
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    ChalkValues v;
    v.textureData = static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(510 + t));
    v.textureSizeX = MP_UI_GetTextureSizeX(510 + t);
    v.textureSizeY = MP_UI_GetTextureSizeY(510 + t);
    if (!v.textureData || v.textureSizeX <= 0 || v.textureSizeY <= 0)
        return -1;
    const std::size_t npix = MP_framePixels(width, height);
    v.denoised = static_cast<unsigned short *>(MP_frameAlloc(npix * 6));
    v.colourMap = static_cast<unsigned short *>(MP_frameAlloc(npix * 6));
    v.detailMap = static_cast<unsigned short *>(MP_frameAlloc(npix * 2));
    v.chalkMap = static_cast<unsigned short *>(MP_frameAlloc(npix * 2));
    auto release = [&](int rc) {
        MP_frameFree(v.denoised), MP_frameFree(v.colourMap), MP_frameFree(v.detailMap), MP_frameFree(v.chalkMap);
        return rc;
    };
    if (!v.denoised || !v.colourMap || !v.detailMap || !v.chalkMap)
        return release(-1);

    // The min-max step at full strength with a flat tone curve, no layer
    // blend and no selection, on a copy of the record. It moves a pixel
    // toward its 3 x 3 mean, one pass of smoothing of a full-size pixel's
    // reach; a render follows it by the smoothing passes of its scale:
    // none below about 0.7, where the render's pixel already holds that
    // mean and a pass of its own would smooth several full-size pixels.
    {
        MP_Params step = *params;
        step.p[0][0] = 1.0f;
        const float curve[12] = {0.0f, 1.0f, 0.2f, 1.0f, 0.4f, 1.0f, 0.6f, 1.0f, 0.8f, 1.0f, 1.0f, 1.0f};
        std::memcpy(step.p[1], curve, sizeof curve);
        step.p[2][0] = 0.0f, step.p[2][1] = 100.0f;
        std::memset(step.p[3], 0, sizeof step.p[3]);
        int rc = 0;
        if (rs.passes(1) == 0)
            std::memcpy(v.denoised, source, npix * 6);
        else
            rc = MP_calcPixelDeNoiseMinMax(width, height, source, v.denoised, 6, 6, &step);
        if (rc != 0)
            return release(rc == MP_FRAME_CANCELLED ? MP_FRAME_CANCELLED : -1);
    }

    const int layer = MP_frameLayerMode(params, 6);
    const float opacity = MP_frameOpacity(params, 6);
    MP_calcPrepareGeometry(width, height, 7, params);
    MP_frameBegin(width, height, source, 7, -1);
    MP_frameBlock.layerMode = layer;
    MP_frameBlock.opacity = opacity;
    v.bleach = int(16384.0f * s3);
    v.detailExponent = (1.0f - powf(s1, 0.5f)) * 0.65f + 0.25f;
    // The marks' size follows the picture's larger side, so a render made
    // smaller draws the full size's marks made smaller; so does their
    // smallest size factor of 7 full-size pixels, which counted in the
    // render's own pixels made a card's marks many times too large.
    v.markSize = ((1.0f - s2) * 0.5f + 0.5f) * MP_max(rs.lengthF(7.0f), 0.02f * float(MP_imax(width, height)));
    v.textureScale = MP_chalkTextureScale(t, s2);
    v.subPixelMarks = rs.full() ? 0 : 1;
    v.slopeGain = rs.full() ? 1.0f : rs.scale;
    v.blendAmount = s4;
    for (int ch = 0; ch < 3; ++ch)
        v.paper[ch] = MP_frameSlider(params, 5, 2 + ch);
    std::memset(v.chalkMap, 0, npix * 2);
    ChalkTotals totals;
    MP_frameBlock.aux = &totals;
    MP_frameSetValues(v);
    const TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunMain(MP_TaskColMap_calcPixelChalkPaint, tp, height, 0) &&
              MP_frameRunTable(MP_TaskDetMapTab_calcPixelChalkPaint, tp) &&
              MP_frameRunMain(MP_TaskDetMap_calcPixelChalkPaint, tp, height, 0) &&
              MP_frameRunMain(MP_TaskChaMap_calcPixelChalkPaint, tp, height, 1) &&
              MP_frameRunMain(MP_TaskTextChaMap_calcPixelChalkPaint, tp, height, 0) &&
              MP_frameRunMain(MP_TaskMax_calcPixelChalkPaint, tp, height, 0);
    if (ok) {
        // An empty chalk map keeps the factor of 999.99994 on its zeros.
        // The map is normalised by its largest value, a figure of the whole
        // picture: a smaller render's own largest value turned the faint
        // marks of a smooth picture, where the full size draws next to no
        // chalk, into full chalk. The full size publishes the share of
        // chalk it draws (its mean over its largest value; 0: none), which
        // making it small keeps, and a smaller render scales its own mean
        // to that share, but never past its own largest value, beyond which
        // its marks would be cut off white where the full size's stay grey.
        // Without the figure a render takes its own largest value.
        const float M = float(totals.largest.load()) * MP_FRAME_C;
        const float mean = float(double(totals.sum.load()) / double(npix)) * MP_FRAME_C;
        v.normalise = M > 0.0f ? 1.0f / M : 999.99994f;
        if (rs.full()) {
            const float share = M > 0.0f ? mean / M : 0.0f;
            MP_runPublishFigures(kChalkShareTag, &share, 1, width, height);
        } else if (const MP_RenderFigures *fullSize = MP_runFullSizeFigures(kChalkShareTag, 1, width, height)) {
            const float share = fullSize->value[0];
            if (!(share > 0.0f))
                v.normalise = 0.0f;
            else if (mean > 0.0f)
                v.normalise = MP_min(share / mean, v.normalise);
        }
        MP_frameSetValues(v);
        ok = MP_frameRunMain(MP_TaskToImage_calcPixelChalkPaint, tp, height, 0);
    }
    const unsigned short *result = v.denoised;
    if (ok && MP_entryIsFull(params)) {
        // The layer pass blends the chalk picture over the source into the
        // colour map's image, which the composition no longer needs.
        MP_frameBlock.input = v.denoised;
        MP_frameBlock.output = v.colourMap;
        ok = MP_frameRunMain(MP_TaskLayer_calcPixelChalkPaint, tp, height, 0);
        result = v.colourMap;
    }
    return release(MP_frameFinish(ok, result, destination, npix));
}
