// "Pinselstriche" and "Pinselstriche (Aquarell)": the photo repainted with
// brush stamps, layer by layer from large stamps to small ones. Each stamp
// is laid on a jittered grid point and filled with the mean colour of the
// source under its mask, so layers never feed each other; a stamp that
// crosses a band edge is painted by every band it touches, each only in
// its own rows, so the result does not depend on the thread count.
//
// The jitter table and the stamp tables live on the heap and are taken
// once a run; a run that cannot have them fails instead of leaving layers
// out. The relief of the oil strokes runs on the working image, so a relief
// that fails leaves the destination as it was.
#include "core/operators/effects/MP_paintings.h"
#include "core/operators/effects/MP_effects_internal.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_renderfigures.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/masks/MP_mask_services.h"
#include "core/runtime/MP_textures.h"

#include <cmath>

namespace paint_brush {

// The watercolour's picture-wide figures: its raw detail at kShares shares
// of the picture's pixels, the least and the most at the ends. The shares
// lie closer towards the most detail, where the fine layers' bands are
// narrow and hold few pixels.
constexpr std::uint32_t kAquaDetailTag = MP_figureTag("AQDT");
constexpr int kShares = 9;
constexpr double kShareAt[kShares] = {0.0, 0.25, 0.5, 0.7, 0.8, 0.9, 0.95, 0.99, 1.0};
// The counts of the raw detail, 16 values a bin, one table a band.
constexpr int kDetailBins = 4096;

struct DetailValues {
    unsigned short *detail = nullptr;
    std::uint32_t *counts = nullptr;
    float own[kShares] = {}, full[kShares] = {};
};

void detailCountRows(TaskFuncParams tp)
{
    const DetailValues v = MP_frameValues<DetailValues>();
    const std::size_t W = std::size_t(MP_frameBlock.width);
    std::uint32_t *c = v.counts + std::size_t(tp.band_index) * kDetailBins;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *row = v.detail + std::size_t(y) * W;
        for (std::size_t x = 0; x < W; ++x)
            ++c[row[x] >> 4];
    }
}

// The raw detail at each share of the counted pixels (the middle of the
// bin the share ends in), `lo` and `hi` at the ends.
void detailAtShares(const std::uint32_t *counts, int bands, std::size_t npix, int lo, int hi, float *at)
{
    std::uint64_t seen = 0;
    int k = 1;
    for (int b = 0; b < kDetailBins && k < kShares - 1; ++b) {
        for (int band = 0; band < bands; ++band)
            seen += counts[std::size_t(band) * kDetailBins + std::size_t(b)];
        while (k < kShares - 1 && double(seen) >= kShareAt[k] * double(npix))
            at[k++] = float(MP_iclamp(16 * b + 8, lo, hi));
    }
    while (k < kShares - 1)
        at[k++] = float(hi);
    at[0] = float(lo), at[kShares - 1] = float(hi);
}

// A smaller render's detail taken from its own value at each share to the
// full size's, linearly between them.
void detailMapRows(TaskFuncParams tp)
{
    const DetailValues v = MP_frameValues<DetailValues>();
    const std::size_t W = std::size_t(MP_frameBlock.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        unsigned short *row = v.detail + std::size_t(y) * W;
        for (std::size_t x = 0; x < W; ++x) {
            const float m = float(row[x]);
            int k = 0;
            while (k < kShares - 2 && m > v.own[k + 1])
                ++k;
            const float span = v.own[k + 1] - v.own[k];
            const float t = span > 0.0f ? MP_clamp((m - v.own[k]) / span, 0.0f, 1.0f) : 1.0f;
            row[x] = (unsigned short)MP_clamp(v.full[k] + t * (v.full[k + 1] - v.full[k]) + 0.5f, 0.0f, 65535.0f);
        }
    }
}

struct StampValues {
    const unsigned short *texture = nullptr; // RGB48 brush
    int texX = 0, texY = 0;
    int half = 1, step = 2; // h and the grid step S
    int A = 0;              // stamp opacity x 16384
    const int *jitter = nullptr;
    int *columns = nullptr; // one texture-column table of `width` ints per band
    const unsigned short *detail = nullptr; // the watercolour's detail mask
    int lo = 0, hi = 0;
    // Below the full size, a layer laid on the full size's grid (placedRows,
    // whose `half` and `step` are full-size pixels): the full size's sides
    // and the render's share of each.
    int fullW = 0, fullH = 0;
    float shareX = 1.0f, shareY = 1.0f;
};

inline int brushMask(const unsigned short *texture, int texX, int tx, int ty)
{
    return texture[3 * (std::size_t(ty) * std::size_t(texX) + std::size_t(tx)) + 1] >> 8;
}

// Paints one blot on the band's rows: its colour the mean of the source
// under its mask, each pixel blended by the mask's value there. `col` holds
// each column's texel column and `texRow` gives a row's texel row.
template <class TexRow>
inline void paintBlot(const StampValues &v, const unsigned short *src, unsigned short *out, int W, const int *col,
                      TexRow texRow, int x0, int x1, int y0, int y1, const TaskFuncParams &tp)
{
    std::int64_t sum[3] = {0, 0, 0}, n = 0;
    for (int y = y0; y < y1; ++y) {
        const int ty = texRow(y);
        const unsigned short *s = src + 3 * std::size_t(y) * std::size_t(W);
        for (int x = x0; x < x1; ++x)
            if (brushMask(v.texture, v.texX, col[x], ty) > 3) {
                ++n;
                for (int ch = 0; ch < 3; ++ch)
                    sum[ch] += s[3 * x + ch] >> 3;
            }
    }
    if (n == 0)
        return;
    int P[3];
    for (int ch = 0; ch < 3; ++ch)
        P[ch] = int((sum[ch] / n) << 3) * v.A;
    for (int y = MP_imax(y0, tp.y_start); y < MP_imin(y1, tp.y_end); ++y) {
        const int ty = texRow(y);
        unsigned short *o = out + 3 * std::size_t(y) * std::size_t(W);
        for (int x = x0; x < x1; ++x) {
            const int J = brushMask(v.texture, v.texX, col[x], ty);
            if (J <= 3)
                continue;
            for (int ch = 0; ch < 3; ++ch)
                o[3 * x + ch] = (unsigned short)MP_brushBlend(o[3 * x + ch], P[ch], v.A, J);
        }
    }
}

template <bool AQUA> void stampRows(TaskFuncParams tp)
{
    const StampValues v = MP_frameValues<StampValues>();
    const int W = MP_frameBlock.width, H = MP_frameBlock.height, h = v.half, S = v.step;
    const unsigned short *src = MP_frameBlock.source;
    unsigned short *out = MP_frameBlock.output;
    int *col = v.columns + std::size_t(tp.band_index) * std::size_t(W);
    const float sy = float(v.texY) * (1.0f / float(2 * h)), sx = float(v.texX) * (1.0f / float(2 * h));
    for (int gy = -h; gy < H + h; gy += S) {
        // Every band walks the grid of the whole picture, and the mean
        // colour of a stamp reads all its pixels: a row of the largest
        // stamps is many milliseconds. A cancel is looked at before each
        // grid row; the layer's pass then reports it.
        if (MP_frameCancelled())
            return;
        for (int gx = -h; gx < W + h; gx += S) {
            const int q = int(float(gx) * 0.1415926f * 17.0f + float(gy) * 0.71281826f * 31.0f);
            const int cy = gy + v.jitter[(~q) & 65535], cx = gx + v.jitter[q & 65535];
            const int y0 = MP_imax(0, cy - h), y1 = MP_imin(H, cy + h);
            if (y1 < tp.y_start || y0 > tp.y_end || y1 <= y0)
                continue;
            const int x0 = MP_imax(0, cx - h), x1 = MP_imin(W, cx + h);
            if (x1 <= x0)
                continue;
            if (AQUA) {
                const int M = v.detail[std::size_t(MP_iclamp(gy, 0, H - 1)) * std::size_t(W) +
                                       std::size_t(MP_iclamp(gx, 0, W - 1))];
                if (M < v.lo || M >= v.hi)
                    continue;
            }
            for (int x = x0; x < x1; ++x)
                col[x] = MP_iclamp(int(float(x - (cx - h)) * sx), 0, v.texX - 1);
            auto texRow = [&](int y) { return MP_iclamp(int(float(y - (cy - h)) * sy), 0, v.texY - 1); };
            paintBlot(v, src, out, W, col, texRow, x0, x1, y0, y1, tp);
        }
    }
}

// The first render pixel whose centre lies at or right of the full-size
// edge `e` (a full-size pixel's left edge is its index).
inline int firstCentreFrom(float e, float share) { return int(std::ceil(e * share - 0.5f)); }

// A watercolour layer below the full size, laid where the full size lays
// it: the full size's grid and jitter, each blot's centre and sides taken
// to the render by the render's share of each side, its texels read at the
// full-size positions of the render's pixel centres and its layer chosen
// by the detail under its grid point. A render of its own grid would draw
// every blot elsewhere, and blots a hundred full-size pixels across at
// other places stay apart when made small. Its blots cover a render pixel
// or more (the entry lays finer layers on the render's own grid), so the
// grid has no more points than the render has pixels.
void placedRows(TaskFuncParams tp)
{
    const StampValues v = MP_frameValues<StampValues>();
    const int W = MP_frameBlock.width, H = MP_frameBlock.height, h = v.half, S = v.step;
    const unsigned short *src = MP_frameBlock.source;
    unsigned short *out = MP_frameBlock.output;
    int *col = v.columns + std::size_t(tp.band_index) * std::size_t(W);
    const float sy = float(v.texY) * (1.0f / float(2 * h)), sx = float(v.texX) * (1.0f / float(2 * h));
    const float bx = 0.5f / v.shareX - 0.5f, by = 0.5f / v.shareY - 0.5f; // render pixel 0's centre, full size
    for (int gy = -h; gy < v.fullH + h; gy += S) {
        if (MP_frameCancelled())
            return;
        const int my = MP_iclamp(int(std::lround((float(gy) + 0.5f) * v.shareY - 0.5f)), 0, H - 1);
        for (int gx = -h; gx < v.fullW + h; gx += S) {
            const int q = int(float(gx) * 0.1415926f * 17.0f + float(gy) * 0.71281826f * 31.0f);
            const int cy = gy + v.jitter[(~q) & 65535], cx = gx + v.jitter[q & 65535];
            const int y0 = MP_imax(0, firstCentreFrom(float(cy - h), v.shareY));
            const int y1 = MP_imin(H, firstCentreFrom(float(cy + h), v.shareY));
            if (y1 < tp.y_start || y0 > tp.y_end || y1 <= y0)
                continue;
            const int x0 = MP_imax(0, firstCentreFrom(float(cx - h), v.shareX));
            const int x1 = MP_imin(W, firstCentreFrom(float(cx + h), v.shareX));
            if (x1 <= x0)
                continue;
            const int mx = MP_iclamp(int(std::lround((float(gx) + 0.5f) * v.shareX - 0.5f)), 0, W - 1);
            const int M = v.detail[std::size_t(my) * std::size_t(W) + std::size_t(mx)];
            if (M < v.lo || M >= v.hi)
                continue;
            for (int x = x0; x < x1; ++x)
                col[x] = MP_iclamp(int((float(x) / v.shareX + bx - float(cx - h)) * sx), 0, v.texX - 1);
            auto texRow = [&](int y) {
                return MP_iclamp(int((float(y) / v.shareY + by - float(cy - h)) * sy), 0, v.texY - 1);
            };
            paintBlot(v, src, out, W, col, texRow, x0, x1, y0, y1, tp);
        }
    }
}

// The watercolour's white work image, rows [y_start, y_end). Its memory is
// fresh, whose first touch takes long on a large picture: the bands look
// at a cancel request before each row.
void whiteRows(TaskFuncParams tp)
{
    const std::size_t W = std::size_t(MP_frameBlock.width);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        if (MP_frameCancelled())
            return;
        unsigned short *row = MP_frameBlock.output + 3 * std::size_t(y) * W;
        std::fill(row, row + 3 * W, (unsigned short)65535);
    }
}

// The brush of `slot`: RGB48 texels, or null.
const unsigned short *brushTexture(int slot, int *texX, int *texY)
{
    *texX = MP_UI_GetTextureSizeX(slot), *texY = MP_UI_GetTextureSizeY(slot);
    const void *t = MP_UI_GetTexturePointer(slot);
    if (!t || *texX < 1 || *texY < 1 || MP_UI_GetTextureItemsize(slot) != 6)
        return nullptr;
    return static_cast<const unsigned short *>(t);
}

// The generator's start for "Zufall": the fixed seed, re-seeded `count`
// times from two draws each.
void randomStart(float zufall)
{
    MP_UI_SetRandomSeed(305419896);
    const int count = int(zufall * 1000.0f);
    for (int i = 0; i < count; ++i) {
        const int a = MP_rand(), b = MP_rand();
        MP_UI_SetRandomSeed(((a & 32767) << 16) + (b & 32767));
    }
}

void progress(int it, int nL)
{
    if ((it - 1) % 4 == 0)
        C_AddMessage(mp_progress::_category,
                     mp_progress::_progressstart + float(it) / float(nL) * mp_progress::_progressdelta * 0.9f);
}

struct Run {
    unsigned short *work = nullptr, *lum = nullptr, *detail = nullptr;
    int *jitter = nullptr, *columns = nullptr;
    std::uint32_t *counts = nullptr;
    MP_Params *relief = nullptr;
    ~Run()
    {
        MP_frameFree(work), MP_frameFree(lum), MP_frameFree(detail), MP_frameFree(jitter), MP_frameFree(columns);
        MP_frameFree(counts), MP_frameFree(relief);
    }
};

// The layer pass over the source and the result, when the layer mode,
// opacity or selection ask for it.
bool layerPass(TaskFuncParams tp, unsigned short *work, int height)
{
    if (!MP_entryIsFull(tp.params))
        return true;
    MP_frameBlock.input = work;
    MP_frameBlock.output = work;
    return MP_frameRunMain(MP_entryLayerRows, tp, height, 0);
}

} // namespace paint_brush

int MP_brushLayers(float s1) { return int(MP_clamp(s1, 0.0f, 1.0f) * 95.0f + 5.0f); }
int MP_aquaLayers(float s1) { return int(MP_clamp(s1, 0.0f, 1.0f) * 19.0f + 2.0f); }

int MP_brushHalfSize(int it, int nL, int texSize, float size, float scale)
{
    const float T0 = float(texSize) * (size * scale) * 3.0f;
    const int w = int((float(it - 1) / float(nL) * -0.8f + 1.0f) * T0);
    return w < 1 ? 1 : w;
}

int MP_aquaHalfSize(int it, int nL, int texSize, float fineness, float scale)
{
    const int d = int(powf(float(it - 1) / float(nL) * -0.99f + 1.0f, 1.0f + fineness) * (float(texSize) * scale));
    return d <= 1 ? 2 : d;
}

void MP_aquaBand(int it, int nL, float s5, int *lo, int *hi)
{
    const float g = 1.0f - 0.9f * s5;
    *lo = int((float(it - 1) + float(nL) * -0.25f * g) / float(nL) * 65535.0f);
    *hi = int((float(it) + float(nL) * 0.25f * g) / float(nL) * 65535.0f);
}

void MP_Task_calcPixelPaintbrush(TaskFuncParams tp) { paint_brush::stampRows<false>(tp); }
void MP_Task_calcPixelAquaPaintbrush2(TaskFuncParams tp) { paint_brush::stampRows<true>(tp); }

MP_EFFECT_ENTRY(Paintbrush)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s0 = MP_frameSlider(params, 0), s1 = MP_frameSlider(params, 1), s2 = MP_frameSlider(params, 2),
                s3 = MP_frameSlider(params, 3), s4 = MP_frameSlider(params, 4), s5 = MP_frameSlider(params, 5);
    int texX, texY;
    const unsigned short *texture = paint_brush::brushTexture(440 + int(31.0f * s0 + 0.05f), &texX, &texY);
    if (!texture)
        return -1;
    const std::size_t npix = MP_framePixels(width, height);
    const int bands = MP_imax(1, MP_idealThreadCount);
    paint_brush::Run run;
    run.work = static_cast<unsigned short *>(MP_frameAlloc(npix * 6));
    run.jitter = static_cast<int *>(MP_frameAlloc(65536 * sizeof(int)));
    run.columns = static_cast<int *>(MP_frameAlloc(std::uint64_t(bands) * std::uint64_t(width) * sizeof(int)));
    run.relief = static_cast<MP_Params *>(MP_frameAlloc(sizeof(MP_Params)));
    if (!run.work || !run.jitter || !run.columns || !run.relief)
        return -1;
    std::memcpy(run.relief, params, sizeof(MP_Params));
    const int layer = MP_frameLayerMode(params, 7);
    const float opacity = MP_frameOpacity(params, 7);
    MP_calcPrepareGeometry(width, height, 8, params);
    std::memcpy(run.work, source, npix * 6);
    MP_frameBegin(width, height, source, 8, -1);
    MP_frameBlock.layerMode = layer, MP_frameBlock.opacity = opacity;
    MP_frameBlock.output = run.work;
    const TaskFuncParams tp = MP_frameTask(params);
    paint_brush::randomStart(s4);
    paint_brush::StampValues v;
    v.texture = texture, v.texX = texX, v.texY = texY, v.jitter = run.jitter, v.columns = run.columns;
    v.A = int(16384.0f * s3);
    const int nL = MP_brushLayers(s1);
    const float psf = MP_runRenderScale(params, width, height).scale;
    bool ok = true;
    for (int it = 1; ok && it <= nL; ++it) {
        const int w = MP_brushHalfSize(it, nL, texX, s2, psf);
        for (int i = 0; i < 65536; ++i)
            run.jitter[i] = MP_rand() % (2 * w) - w;
        v.half = w, v.step = 2 * w;
        MP_frameSetValues(v);
        ok = MP_frameRunRows(MP_Task_calcPixelPaintbrush, tp, height, bands);
        paint_brush::progress(it, nL);
    }
    ok = ok && paint_brush::layerPass(tp, run.work, height);
    if (!ok)
        return MP_frameFinish(false, nullptr, destination, npix);
    if (s5 > 0.01f) {
        // The relief on the working image: radius 0.1, sharpness 0.5, the
        // light at "Position", strength "Relief", the look's selection.
        MP_Params *r = run.relief;
        r->p[0][0] = 0.1f, r->p[1][0] = 0.5f;
        r->p[2][0] = MP_frameSlider(params, 6, 0), r->p[2][1] = MP_frameSlider(params, 6, 1);
        r->p[3][0] = 0.0f, r->p[3][1] = s5 * 100.0f;
        std::memcpy(r->p[4], r->p[8], sizeof r->p[4]);
        MP_setKernelSuperquadricTable(MP_waxKernelRadius(0.1f, r), r);
        const int rc = MP_calcPixelWaxPaint(width, height, run.work, run.work, 6, 6, r);
        if (rc != 0)
            return rc;
    }
    return MP_frameFinish(true, run.work, destination, npix);
}

MP_EFFECT_ENTRY(AquaPaintbrush)
{
    (void)bytesPerPixelIn, (void)bytesPerPixelOut;
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const float s0 = MP_frameSlider(params, 0), s1 = MP_frameSlider(params, 1), s2 = MP_frameSlider(params, 2),
                s3 = MP_frameSlider(params, 3), s4 = MP_frameSlider(params, 4), s5 = MP_frameSlider(params, 5),
                s6 = MP_frameSlider(params, 6);
    int texX, texY;
    const unsigned short *texture = paint_brush::brushTexture(770 + int(15.0f * s0 + 0.05f), &texX, &texY);
    if (!texture)
        return -1;
    const std::size_t npix = MP_framePixels(width, height);
    const int bands = MP_imax(1, MP_idealThreadCount);
    paint_brush::Run run;
    run.work = static_cast<unsigned short *>(MP_frameAlloc(npix * 6));
    run.lum = static_cast<unsigned short *>(MP_frameAlloc(npix * 2));
    run.detail = static_cast<unsigned short *>(MP_frameAlloc(npix * 2));
    run.jitter = static_cast<int *>(MP_frameAlloc(65536 * sizeof(int)));
    run.columns = static_cast<int *>(MP_frameAlloc(std::uint64_t(bands) * std::uint64_t(width) * sizeof(int)));
    run.counts = static_cast<std::uint32_t *>(
        MP_frameAlloc(std::uint64_t(bands) * paint_brush::kDetailBins * sizeof(std::uint32_t)));
    if (!run.work || !run.lum || !run.detail || !run.jitter || !run.columns || !run.counts)
        return -1;
    const int layer = MP_frameLayerMode(params, 7);
    const float opacity = MP_frameOpacity(params, 7);
    MP_calcPrepareGeometry(width, height, 8, params);
    MP_frameBegin(width, height, source, 8, -1);
    MP_frameBlock.mask.width = width, MP_frameBlock.mask.height = height;
    MP_frameBlock.mask.source = source, MP_frameBlock.mask.lumpic = run.lum, MP_frameBlock.mask.colmap = nullptr;
    const TaskFuncParams tp = MP_frameTask(params);
    if (!MP_frameRunRows(MP_TaskPreLumPic_calcPixelMask, tp, height, MP_frameBands()))
        return MP_frameFinish(false, nullptr, destination, npix);
    // The mask's steps run to their ends; a cancel is looked at between
    // them. The detail is the variance of each pixel's neighbourhood, a
    // slope squared: below the full size a render pixel spans 1 / scale of
    // the full size's, so its steps are read that much less steep, as
    // across the full size's pixels.
    const MP_RenderScale rs = MP_runRenderScale(params, width, height);
    MP_Mask_CalcDetailMaskOfSlopes(MP_frameBands(), width, height, run.lum, run.detail, s3, 0.0f, 1.0f, rs.scale);
    if (MP_frameCancelled())
        return MP_frameFinish(false, nullptr, destination, npix);
    // The mask is stretched from its least to its most detail, and each
    // layer takes the grid points of its share of it. The shares of detail
    // are the whole full-size picture's: its finest detail is texture below
    // a smaller render's pixel and its most lies at its sharpest edge, both
    // of which the render averages away. Stretched by its own range a
    // render read its smooth parts as the full size's fine detail and laid
    // small blots where the full size lays large ones. The full size
    // publishes the detail at fixed shares of its pixels; a smaller render
    // maps its own detail at those shares onto the full size's (so that as
    // many of its pixels fall in every layer's band) and stretches by the
    // full size's range; without them it stretches by its own.
    int range[2] = {65535, 0};
    if (!MP_Mask_Range(run.detail, width, height, &range[0], &range[1]))
        return MP_frameFinish(false, nullptr, destination, npix);
    const MP_RenderFigures *fullShares = nullptr;
    if (rs.full() || (fullShares = MP_runFullSizeFigures(paint_brush::kAquaDetailTag, paint_brush::kShares, width,
                                                         height))) {
        paint_brush::DetailValues dv;
        dv.detail = run.detail, dv.counts = run.counts;
        std::fill(run.counts, run.counts + std::size_t(bands) * paint_brush::kDetailBins, 0u);
        MP_frameSetValues(dv);
        if (!MP_frameRunRows(paint_brush::detailCountRows, tp, height, bands))
            return MP_frameFinish(false, nullptr, destination, npix);
        paint_brush::detailAtShares(run.counts, bands, npix, range[0], range[1], dv.own);
        if (rs.full()) {
            MP_runPublishFigures(paint_brush::kAquaDetailTag, dv.own, paint_brush::kShares, width, height);
        } else {
            std::copy(fullShares->value, fullShares->value + paint_brush::kShares, dv.full);
            MP_frameSetValues(dv);
            if (!MP_frameRunRows(paint_brush::detailMapRows, tp, height, bands))
                return MP_frameFinish(false, nullptr, destination, npix);
            range[0] = int(dv.full[0]), range[1] = int(dv.full[paint_brush::kShares - 1]);
        }
    }
    MP_Mask_Stretch(run.detail, width, height, range[0], range[1]);
    if (MP_frameCancelled())
        return MP_frameFinish(false, nullptr, destination, npix);
    // A mask without any spread (a flat picture) counts as full detail.
    if (range[1] <= range[0])
        std::fill(run.detail, run.detail + npix, (unsigned short)65535);
    MP_frameBegin(width, height, source, 8, -1);
    MP_frameBlock.layerMode = layer, MP_frameBlock.opacity = opacity;
    MP_frameBlock.output = run.work;
    if (!MP_frameRunRows(paint_brush::whiteRows, tp, height, MP_frameBands()))
        return MP_frameFinish(false, nullptr, destination, npix);
    paint_brush::randomStart(s6);
    paint_brush::StampValues v;
    v.texture = texture, v.texX = texX, v.texY = texY, v.jitter = run.jitter, v.columns = run.columns;
    v.detail = run.detail;
    v.A = int(16384.0f * (0.01f + 0.99f * s2));
    const int nL = MP_aquaLayers(s1);
    v.fullW = rs.fullWidth, v.fullH = rs.fullHeight, v.shareX = rs.shareX, v.shareY = rs.shareY;
    bool ok = !MP_frameCancelled();
    for (int it = 1; ok && it <= nL; ++it) {
        // Below the full size a layer whose grid step spans a render pixel
        // or more lies on the full size's grid; a finer one on the render's
        // own, whose blots of two pixels and more stand for the full size's
        // many smaller ones.
        const int full = MP_aquaHalfSize(it, nL, texX, s4, 1.0f);
        const bool placed = !rs.full() && rs.lengthF(float(full / 2)) >= 1.0f;
        const int d = placed ? full : MP_aquaHalfSize(it, nL, texX, s4, rs.scale);
        for (int i = 0; i < 65536; ++i)
            run.jitter[i] = MP_rand() % (d >> 1) - (d >> 2);
        v.half = d, v.step = d / 2;
        MP_aquaBand(it, nL, s5, &v.lo, &v.hi);
        MP_frameSetValues(v);
        ok = MP_frameRunRows(placed ? paint_brush::placedRows : MP_Task_calcPixelAquaPaintbrush2, tp, height, bands);
        paint_brush::progress(it, nL);
    }
    ok = ok && paint_brush::layerPass(tp, run.work, height);
    return MP_frameFinish(ok, run.work, destination, npix);
}
