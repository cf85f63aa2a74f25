// Border light and highlight recovery.
//
// Border light: a guide holding one value per image border and mid-grey
// (16384) inside is blurred into a soft field; the overlay gain of the soft
// contrast family applies it, weighted by the tone spline.
//
// Highlight recovery: four iterations in 14-bit fixed point move each
// channel towards its square by a blurred highlight amount, weighted by the
// square root of the pixel's grey level; a saturation measure then decides
// between the per-channel result (saturated pixels) and the input's colour
// ratios at the new mean brightness (pale pixels).
#include "core/operators/exposure/MP_exposure_Highlight.h"
#include "core/operators/exposure/MP_exposure_Soft.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/pixels/MP_boxblur.h"
#include "core/runtime/MP_tables.h"
#include "core/execution/toolkit/MP_colormap.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/operators/exposure/MP_exposure_internal.h"
#include "core/execution/toolkit/MP_renderscale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr float kGuideScale = 3.0518509e-5f; // 1 / 32767 in single precision

struct BorderRun {
    std::int16_t *guide = nullptr;
    float a = 0.0f;
};
BorderRun g_border;

struct HighlightRun {
    unsigned short *work = nullptr;         // RGB48 work copy
    unsigned short *map = nullptr;          // highlight map
    const unsigned short *colmap = nullptr; // null: fixed weights
    MP_FrameLumWeights iw = {0, 0, 0};
    float exponent = 2.0f;
    int S = 0; // 14-bit strength
};
HighlightRun g_hl;

int blurSize(int width, int height, float fraction)
{
    return 2 * int(double(MP_imax(width, height)) * double(fraction) * 0.5);
}

// The share of a picture's level that MP_frameBlurPasses(plane, ..., K,
// passes) keeps: each box pass of radius r, along the rows and along the
// columns, weighs its window sums by 65536 / (2r + 1) truncated, so that a
// flat field comes out darker by the part the truncation cut off, which
// depends on the radius.
double blurPassesShare(int width, int height, int K, int passes)
{
    const int r = passes > 0 ? K / passes : 0;
    if (r <= 0)
        return 1.0;
    const auto share = [](int radius) {
        const int n = 2 * radius + 1;
        return double(65536 / n) * double(n) / 65536.0;
    };
    return std::pow(share(MP_imin(r, width - 1)) * share(MP_imin(r, height - 1)), passes);
}

template <bool FULL> void borderRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const std::size_t width = std::size_t(b.width);
    const float a = g_border.a;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            const unsigned short *sp = b.source + 3 * i;
            unsigned short *op = b.output + 3 * i;
            float sel = 1.0f;
            if (!MP_exposureSelectedRaw<FULL>(params, int(x), y, sp, op, &sel))
                continue;
            const float B = float(g_border.guide[i]) * kGuideScale;
            if (FULL) {
                const MP_float3 c = MP_frameLoad(sp);
                const float L = (c.x + c.y + c.z) * 0.33333f;
                const float k = MP_softOverlayGain(L, B, a);
                const float T = MP_temp2_table[int(65535.0f * L) & 0xFFFF];
                auto ch = [&](float v) { return v * (1.0f - T) + std::fmin(1.0f, k * v) * T; };
                MP_frameStore(op, MP_frameLayerBlend(c, {ch(c.x), ch(c.y), ch(c.z)}, sel));
            } else {
                const float L = float(int(sp[0]) + int(sp[1]) + int(sp[2])) * 0.33333f * MP_FRAME_C;
                const float k = MP_softOverlayGain(L, B, a);
                const float T = MP_temp2_table[int(65535.0f * L) & 0xFFFF];
                const float f = (1.0f - T) + T * k;
                op[0] = MP_frameRaw2S(float(sp[0]) * f);
                op[1] = MP_frameRaw2S(float(sp[1]) * f);
                op[2] = MP_frameRaw2S(float(sp[2]) * f);
            }
        }
    }
}

void hlCurvePiece(TaskFuncParams tp)
{
    const double e = double(g_hl.exponent);
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float x = MP_frameS2F((unsigned short)i);
        MP_itemp_table[i] = int(65535.0 * std::pow(double(x), e));
        MP_itemp2_table[i] = int((x * x) * 65535.0f);
    }
}

void hlMapRows(TaskFuncParams tp)
{
    const std::size_t width = std::size_t(MP_frameBlock.width);
    const HighlightRun &r = g_hl;
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            const unsigned short *px = r.work + 3 * i;
            std::uint32_t Y;
            if (r.colmap) {
                const unsigned short *m = r.colmap + 3 * i;
                const std::uint64_t v =
                    (std::uint64_t(m[0]) * px[0] + std::uint64_t(m[1]) * px[1] + std::uint64_t(m[2]) * px[2]) >> 15;
                Y = v > 65535u ? 65535u : std::uint32_t(v);
            } else {
                Y = std::uint32_t(MP_frameLum14(r.iw, px[0], px[1], px[2])) & 0xFFFFu;
            }
            r.map[i] = (unsigned short)MP_iclamp(MP_itemp_table[Y], 0, 65535);
        }
}

void hlIterationRows(TaskFuncParams tp)
{
    const std::size_t width = std::size_t(MP_frameBlock.width);
    const HighlightRun &r = g_hl;
    const int S = r.S;
    const int *Q = MP_itemp2_table;
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            unsigned short *px = r.work + 3 * i;
            const int d = (int(r.map[i]) * S) >> 16;
            const int R = px[0], G = px[1], Bc = px[2];
            const int v = int(16384.0f * MP_sqrt_table[(R + 2 * G + Bc) >> 2]);
            int out[3];
            const int in[3] = {R, G, Bc};
            for (int c = 0; c < 3; ++c) {
                const int X = in[c];
                const int X1 = (X * (16384 - d) + d * MP_iclamp(Q[X], 0, 65535)) >> 14;
                out[c] = (v * X1 + X * (16384 - v)) >> 14;
            }
            const int mn = MP_imin(out[0], MP_imin(out[1], out[2]));
            const int mx = MP_imax(out[0], MP_imax(out[1], out[2]));
            const float F = std::sqrt(float(mx - mn) / float(MP_imax(1, mx)));
            const float Min = std::fmax(0.001f, float(R + G + Bc) * 0.3333f);
            const float A = 0.3333f * float(out[0] + out[1] + out[2]);
            for (int c = 0; c < 3; ++c)
                px[c] = MP_frameRaw2S(float(out[c]) * F + float(in[c]) * (1.0f / Min) * (1.0f - F) * A);
        }
}

void hlMergeRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const std::size_t width = std::size_t(b.width);
    for (int y = tp.y_start; y < tp.y_end; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            const unsigned short *sp = b.source + 3 * i;
            unsigned short *wp = g_hl.work + 3 * i;
            const float sel = MP_frameSelection(params, int(x), y);
            if (!(sel > 0.0f)) {
                wp[0] = sp[0];
                wp[1] = sp[1];
                wp[2] = sp[2];
                continue;
            }
            MP_frameStore(wp, MP_frameLayerBlend(MP_frameLoad(sp), MP_frameLoad(wp), sel));
        }
}
} // namespace

// ---- Border light ----------------------------------------------------------------
void MP_TaskPre1_calcPixelSoftBorderlight(TaskFuncParams tp) { MP_frameSplinePiece(tp); }

// The border guide, one task over all rows: the top value fills row 0, the
// bottom value the last row, the left and right values the first and last
// pixel of every other row (right wins in a one-pixel-wide image), 16384
// elsewhere. i[0..3] of the task block hold left, right, top and bottom.
void MP_TaskPre2_calcPixelSoftBorderlight(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    std::int16_t *g = g_border.guide;
    const auto left = std::int16_t(b.i[0]), right = std::int16_t(b.i[1]), top = std::int16_t(b.i[2]),
               bottom = std::int16_t(b.i[3]);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        std::int16_t *row = g + std::size_t(y) * width;
        if (y == 0 || y == b.height - 1) {
            const std::int16_t v = y == 0 ? top : bottom;
            for (std::size_t x = 0; x < width; ++x)
                row[x] = v;
            continue;
        }
        for (std::size_t x = 0; x < width; ++x)
            row[x] = 16384;
        row[0] = left;
        row[width - 1] = right;
    }
}

void MP_TaskLayer_calcPixelSoftBorderlight(TaskFuncParams tp) { borderRows<true>(tp); }
void MP_TaskLayer_calcPixelSoftBorderlightReduced(TaskFuncParams tp) { borderRows<false>(tp); }

int MP_calcPixelSoftBorderlight(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                                MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    const float fraction = MP_frameSlider(params, 0) * 0.25f + 0.05f;
    const int K = blurSize(width, height, fraction);
    const float s = 8.0f * MP_frameSlider(params, 1) - 4.0f;
    int border[4];
    for (int k = 0; k < 4; ++k) {
        const int v = int(32767.0f * (1.0f - MP_frameSlider(params, 2 + k)));
        border[k] = s < 0.0f ? 32767 - v : v;
    }
    const int layer = MP_frameLayerMode(params, 7);
    const float opacity = MP_frameOpacity(params, 7);

    // One scratch request: the output image followed by the guide.
    unsigned short *out = nullptr, *guide16 = nullptr;
    if (!MP_frameWorkImages(width, height, true, true, &out, &guide16))
        return MP_FRAME_NOBUFFER;
    auto *guide = reinterpret_cast<std::int16_t *>(guide16);

    MP_calcPrepareGeometry(width, height, 8, params);
    MP_frameBegin(width, height, source, 8, 6);
    MP_frameBlock.output = out;
    for (int k = 0; k < 4; ++k)
        MP_frameBlock.i[k] = border[k];
    g_border = BorderRun{guide, std::fabs(s)};
    TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelSoftBorderlight, tp);
    if (ok) {
        TaskFuncParams one = tp;
        one.y_start = 0;
        one.y_end = height;
        one.band_index = 0;
        one.band_count = 1;
        ok = MP_frameRunRows(MP_TaskPre2_calcPixelSoftBorderlight, one, height, 1);
    }
    if (ok) {
        // Edge-replicating even in panorama mode; a failed blur leaves the
        // guide unblurred. One blur call a pass: the two in one call were
        // a stretch of a quarter of a second at 24 megapixels.
        MP_frameBlurPasses(guide, nullptr, width, height, K, 2);
        // The full size's passes are wider than a smaller render's, and the
        // share of the guide their weights keep differs: at 2880 pixels
        // wide a field of mid-grey comes out 2.8 % darker, a render's at
        // 0.4 of that 0.1 %, and the overlay's steep gain about mid-grey
        // made the whole render 9 levels lighter than the saved result made
        // small. A smaller render's guide keeps the full size's share.
        const MP_RenderScale rs = MP_runRenderScale(params, width, height);
        if (!rs.full()) {
            const double fullShare = blurPassesShare(rs.fullWidth, rs.fullHeight,
                                                     blurSize(rs.fullWidth, rs.fullHeight, fraction), 2);
            const float f = float(fullShare / blurPassesShare(width, height, K, 2));
            for (std::size_t i = 0; i < npix; ++i)
                guide[i] = std::int16_t(std::clamp(std::lround(float(guide[i]) * f), -32768L, 32767L));
        }
        MP_frameBlock.layerMode = layer;
        MP_frameBlock.opacity = opacity;
        ok = MP_frameRunMain(MP_frameIsFull(layer, opacity, params) ? MP_TaskLayer_calcPixelSoftBorderlight
                                                                    : MP_TaskLayer_calcPixelSoftBorderlightReduced,
                             tp, height, 8);
    }
    const int rc = MP_frameFinish(ok, out, destination, npix);
    g_border = BorderRun{};
    return rc;
}

// ---- Highlight recovery ----------------------------------------------------------
void MP_TaskPre1_calcPixelHighlightRecover(TaskFuncParams tp) { hlCurvePiece(tp); }
void MP_TaskPre2_calcPixelHighlightRecover(TaskFuncParams tp) { hlMapRows(tp); }
void MP_TaskLayer_calcPixelHighlightRecoverReduced(TaskFuncParams tp) { hlIterationRows(tp); }
void MP_TaskMerge_calcPixelHighlightRecover(TaskFuncParams tp) { hlMergeRows(tp); }

int MP_calcPixelHighlightRecover(int width, int height, unsigned short *source, unsigned short *destination, int, int,
                                 MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    const float p0 = MP_frameSlider(params, 0);
    const float p1 = MP_frameSlider(params, 1);
    const int K = blurSize(width, height, p1 * p1 * 0.15f + 0.001f);
    const int layer = MP_frameLayerMode(params, 3);
    const float opacity = MP_frameOpacity(params, 3);

    auto *map = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 2u));
    auto *colmap = map ? static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(npix) * 6u)) : nullptr;
    unsigned short *work = nullptr;
    if (!map || !colmap || !MP_frameWorkImages(width, height, true, false, &work, nullptr)) {
        MP_frameFree(map);
        MP_frameFree(colmap);
        return MP_FRAME_NOBUFFER;
    }
    MP_calcPrepareGeometry(width, height, 4, params);
    MP_frameBegin(width, height, source, 4, 1);
    MP_frameBlock.output = work;
    g_hl = HighlightRun{};
    g_hl.work = work;
    g_hl.map = map;
    g_hl.iw = MP_frameLumWeights(params);
    g_hl.exponent = 1.0f + MP_frameSlider(params, 2);
    g_hl.S = int(16384.0f * p0);
    TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelHighlightRecover, tp);
    std::memcpy(work, source, npix * 6u);
    // The colour map is taken from the input image, which the iterations do
    // not change: one map serves all four.
    if (ok && MP_exposureAdaptiveColmap()) {
        MP_calcTMcalcColmap(source, colmap, width, height, 6, 6, p0);
        g_hl.colmap = colmap;
    }
    for (int it = 1; ok && it <= 4; ++it) {
        ok = MP_frameRunMain(MP_TaskPre2_calcPixelHighlightRecover, tp, height, 0);
        if (!ok)
            break;
        if (MP_framePanorama()) {
            // The bands look at cancel; a failed blur (no temporary) leaves
            // the map unblurred.
            if (MP_frameCyclicBlurSplit(map, nullptr, width, height, K, 2) == MP_FRAME_CANCELLED) {
                ok = false;
                break;
            }
        } else {
            MP_MT_BlurUnsignedShortBufferKernelSize(K, 2, width, height, map, map, 2, 2);
        }
        ok = MP_frameRunMain(MP_TaskLayer_calcPixelHighlightRecoverReduced, tp, height, 0);
        C_AddMessage(mp_progress::_category, mp_progress::_progressstart + float(it) * mp_progress::_progressdelta * 0.25f);
    }
    if (ok && MP_frameIsFull(layer, opacity, params)) {
        MP_frameBlock.layerMode = layer;
        MP_frameBlock.opacity = opacity;
        ok = MP_frameRunMain(MP_TaskMerge_calcPixelHighlightRecover, tp, height, 0);
    }
    const int rc = MP_frameFinish(ok, work, destination, npix);
    MP_frameFree(map);
    MP_frameFree(colmap);
    g_hl = HighlightRun{};
    return rc;
}

void registerExposureHighlightKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
    reg("MP_calcPixelSoftBorderlight", MP_calcPixelSoftBorderlight);
    reg("MP_calcPixelHighlightRecover", MP_calcPixelHighlightRecover);
}
