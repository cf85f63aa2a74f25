// "Local Contrast": the difference between each pixel's luminance and a
// bilateral mean of the luminance around it is raised or lowered, and the
// change is carried to R, G and B as one factor so colours keep their hue.
// A detail mask from a slightly denoised copy keeps flat, noisy areas out;
// the tone spline weights the effect over the luminance.
#include "core/operators/filters/MP_filters.h"
#include "core/operators/frame/MP_framewalk.h"
#include "core/operators/masks/MP_mask_pipeline.h"
#include "core/operators/masks/MP_mask_services.h"
#include "core/execution/toolkit/MP_colormap.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/frame/MP_frameentry.h"
#include "core/runtime/MP_simd.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include <immintrin.h>

namespace {
// Run values beyond the shared task block.
struct LocalContrastRun {
    const unsigned short *work = nullptr;   // denoised copy (luminance pre-pass)
    const unsigned short *colmap = nullptr; // colour map or null
    const unsigned short *mask = nullptr;   // detail mask
    float strength = 0.0f;                  // S
};
LocalContrastRun g_run;

inline int lutAbs(float v) { return int(MP_clamp(v, 0.0f, 65535.0f)); }

// The window sums of sixteen interior pixels x0 .. x0 + 15 of row y side by
// side, one pixel a lane: every lane walks the offsets of
// MP_frameWalkInterior in the same order and makes the scalar walk's
// multiplications and additions on its own pixel, so each lane's sums have
// the bits of the pixel walked alone. The luminance weight of a sample
// comes from the pixel's own row of MP_temp4_table (65536 - Lc + Ln).
__attribute__((target("arch=x86-64-v4"))) void windowSums16(const unsigned short *lum, int width, int height,
                                                           int x0, int y, int r, int step, int extent,
                                                           const MP_Params *params, bool wrap, float *sw,
                                                           float *swl)
{
    const __m512i centre = _mm512_cvtepu16_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i *>(lum + std::size_t(y) * width + x0)));
    const __m512i base = _mm512_sub_epi32(_mm512_set1_epi32(65536), centre);
    __m512 W = _mm512_setzero_ps(), WL = _mm512_setzero_ps();
    const int lastRow = MP_imin(r, height - 1 - y);
    int dy = wrap ? MP_imax(-r, -y) : MP_frameGridStart(r, step, -y);
    for (; dy <= lastRow; dy += step) {
        const int J = MP_frameRowHalfWidth(params, dy, extent);
        const unsigned short *row = lum + std::size_t(y + dy) * width + x0;
        const float *e = localexp + std::size_t(dy + 500) * MP_LOCALEXP_SIDE + 500;
        for (int dx = -J; dx <= J; dx += step) {
            const __m512i ln =
                _mm512_cvtepu16_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(row + dx)));
            const __m512 t = _mm512_i32gather_ps(_mm512_add_epi32(base, ln), MP_temp4_table, 4);
            const __m512 w = _mm512_mul_ps(_mm512_set1_ps(e[dx]), t);
            W = _mm512_add_ps(W, w);
            WL = _mm512_add_ps(WL, _mm512_mul_ps(_mm512_cvtepi32_ps(ln), w));
        }
    }
    _mm512_storeu_ps(sw, W);
    _mm512_storeu_ps(swl, WL);
}

// windowSums16 for eight pixels in the lanes of AVX2 registers.
__attribute__((target("avx2"))) void windowSums8(const unsigned short *lum, int width, int height, int x0, int y,
                                                 int r, int step, int extent, const MP_Params *params, bool wrap,
                                                 float *sw, float *swl)
{
    const __m256i centre =
        _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(lum + std::size_t(y) * width + x0)));
    const __m256i base = _mm256_sub_epi32(_mm256_set1_epi32(65536), centre);
    __m256 W = _mm256_setzero_ps(), WL = _mm256_setzero_ps();
    const int lastRow = MP_imin(r, height - 1 - y);
    int dy = wrap ? MP_imax(-r, -y) : MP_frameGridStart(r, step, -y);
    for (; dy <= lastRow; dy += step) {
        const int J = MP_frameRowHalfWidth(params, dy, extent);
        const unsigned short *row = lum + std::size_t(y + dy) * width + x0;
        const float *e = localexp + std::size_t(dy + 500) * MP_LOCALEXP_SIDE + 500;
        for (int dx = -J; dx <= J; dx += step) {
            const __m256i ln = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(row + dx)));
            const __m256 t = _mm256_i32gather_ps(MP_temp4_table, _mm256_add_epi32(base, ln), 4);
            const __m256 w = _mm256_mul_ps(_mm256_set1_ps(e[dx]), t);
            W = _mm256_add_ps(W, w);
            WL = _mm256_add_ps(WL, _mm256_mul_ps(_mm256_cvtepi32_ps(ln), w));
        }
    }
    _mm256_storeu_ps(sw, W);
    _mm256_storeu_ps(swl, WL);
}
} // namespace

float MP_localContrastStrength(float slider)
{
    float s = MP_clamp(slider, 0.0f, 1.0f) - 0.25f;
    if (s > 0.0f)
        s = 2.0f * (0.75f * powf(s / 0.75f, 0.75f));
    return 5.0f * s;
}

void MP_TaskPre1_calcPixelLocalContrast(TaskFuncParams tp)
{
    MP_frameSplinePiece(tp);
    const float q = MP_FRAME_C;
    for (int i = tp.y_start; i < tp.y_end; ++i) {
        const float x = float(i) * q;
        MP_temp3_table[i] = powf(x, float(4 * i) * q + 1.0f);
        const float w = 1.0f / (x + 0.0100000007f);
        MP_temp4_table[65536 + i] = w;
        MP_temp4_table[65535 - i] = w;
    }
}

// Luminance of the denoised copy: the colour map's weights when there is
// one and the adaptive setting is on, else the fixed 14-bit weights.
void MP_TaskPre2_calcPixelLocalContrast(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    const bool useMap = g_run.colmap && MP_UI_GetAdaptiveLumPerPixelMode() > 0;
    const MP_FrameLumWeights w = MP_frameLumWeights(tp.params);
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        const unsigned short *s = g_run.work + std::size_t(y) * width * 3;
        const unsigned short *m = useMap ? g_run.colmap + std::size_t(y) * width * 3 : nullptr;
        unsigned short *l = b.lum + std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x, s += 3) {
            if (useMap) {
                const std::uint32_t v = std::uint32_t(m[0]) * s[0] + std::uint32_t(m[1]) * s[1] +
                                        std::uint32_t(m[2]) * s[2];
                l[x] = (unsigned short)(v >> 15);
                m += 3;
            } else {
                l[x] = (unsigned short)MP_frameLum14(w, s[0], s[1], s[2]);
            }
        }
    }
}

void MP_TaskPre3_calcPixelLocalContrast(TaskFuncParams tp)
{
    MP_localexpFillGaussian(tp.y_start, tp.y_end - 1, MP_frameBlock.i[0], MP_frameBlock.f[0]);
}

// SPLIT: the split task's three column zones, the interior walked without
// edge tests; the sums run in the same order, so the pixels are the same.
template <bool FULL, bool SPLIT = false> static void localContrastRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const MP_Params *params = tp.params;
    const int width = b.width, height = b.height, r = b.radius, step = b.step, extent = b.i[0];
    const bool wrap = b.panorama != 0;
    const float S = g_run.strength;
    const float q = MP_FRAME_C;
    const int maxHalfWidth = SPLIT ? MP_frameMaxHalfWidth(params, r, extent) : width;
    // Interior pixels a block on the vector paths (0: one by one).
    const int lanes = !SPLIT || FULL ? 0 : MP_simdPath() >= MP_SIMD_AVX512 ? 16 : MP_simdPath() >= MP_SIMD_AVX2 ? 8 : 0;
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A row of the widest windows is many milliseconds on a large
        // picture: a cancel is looked at before each.
        if (MP_frameCancelled())
            return;
        const unsigned short *src = b.source + std::size_t(y) * width * 3;
        unsigned short *out = b.output + std::size_t(y) * width * 3;
        const unsigned short *maskRow = g_run.mask + std::size_t(y) * width;
        const unsigned short *lumRow = b.lum + std::size_t(y) * width;
        // The reduced task's ending of pixel x from its window sums.
        auto reduced = [&](int x, float sw, float swl) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            const int k = maskRow[x];
            const int Lc = lumRow[x];
            const float K = (float(k) * MP_temp2_table[Lc]) * q;
            float Ln = float(Lc);
            if (sw > 0.0f) {
                const float mu = swl / sw;
                const float d = float(Lc) - mu;
                const int delta = lutAbs(fabsf(d));
                const float Sp = S * 65535.0f;
                Ln = mu > float(Lc) ? float(Lc) - Sp * MP_temp3_table[delta] : float(Lc) + Sp * MP_temp3_table[delta];
            }
            float f = (1.0f - K) + (Ln / (float(Lc) + 65.536f)) * K;
            if (!(f > 0.0f))
                f = 0.0f;
            op[0] = MP_frameRaw2S(float(sp[0]) * f);
            op[1] = MP_frameRaw2S(float(sp[1]) * f);
            op[2] = MP_frameRaw2S(float(sp[2]) * f);
        };
        auto pixel = [&](int x, auto interior) {
            const unsigned short *sp = src + 3 * std::size_t(x);
            unsigned short *op = out + 3 * std::size_t(x);
            const MP_float3 c = MP_frameLoad(sp);
            float sel = 1.0f;
            if (!MP_entrySelected<FULL>(params, x, y, op, c, &sel))
                return;
            const int k = maskRow[x];
            if (k < 256) {
                if (FULL) {
                    MP_frameStore(op, MP_frameLayerBlend(c, c, sel));
                } else {
                    op[0] = sp[0];
                    op[1] = sp[1];
                    op[2] = sp[2];
                }
                return;
            }
            const int Lc = lumRow[x];
            const float *wtab = MP_temp4_table + 65536 - Lc;
            float sw = 0.0f, swl = 0.0f;
            MP_frameWalkZone<decltype(interior)::value>(x, y, width, height, r, step, extent, params, wrap,
                                                        b.columns, [&](int dy, int dx, int col) {
                             const int Ln = b.lum[std::size_t(y + dy) * width + col];
                             const float w = localexp[std::size_t(dy + 500) * MP_LOCALEXP_SIDE + 500 + dx] * wtab[Ln];
                             sw += w;
                             swl += float(Ln) * w;
                         });
            const float K = (float(k) * MP_temp2_table[Lc]) * q;
            if (FULL) {
                const float Y = float(Lc) * q;
                float Yn = Y;
                if (sw > 0.0f) {
                    const float mu = (1.0f / sw) * (swl * q);
                    const float d = Y - mu;
                    Yn = d < 0.0f ? Y - S * MP_temp3_table[lutAbs(-d * 65535.0f)]
                                  : Y + S * MP_temp3_table[lutAbs(d * 65535.0f)];
                }
                const float f = Yn / (Y + 0.001f);
                auto ch = [&](float v) {
                    float t = v * f;
                    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
                    return v * (1.0f - K) + t * K;
                };
                MP_frameStore(op, MP_frameLayerBlend(c, {ch(c.x), ch(c.y), ch(c.z)}, sel));
            } else {
                reduced(x, sw, swl);
            }
        };
        if (SPLIT && !FULL && lanes > 0) {
            // The interior a block of pixels at a time, the rest one by one.
            const MP_FrameZones z = MP_frameZones(width, maxHalfWidth);
            for (int x = 0; x < z.left; ++x)
                pixel(x, std::false_type{});
            int x = z.left;
            for (; x + lanes <= z.right; x += lanes) {
                bool any = false;
                for (int l = 0; l < lanes; ++l)
                    any = any || maskRow[x + l] >= 256;
                alignas(64) float sw[16], swl[16];
                if (any && lanes == 16)
                    windowSums16(b.lum, width, height, x, y, r, step, extent, params, wrap, sw, swl);
                else if (any)
                    windowSums8(b.lum, width, height, x, y, r, step, extent, params, wrap, sw, swl);
                for (int l = 0; l < lanes; ++l) {
                    const int xl = x + l;
                    if (maskRow[xl] < 256) {
                        const unsigned short *sp = src + 3 * std::size_t(xl);
                        unsigned short *op = out + 3 * std::size_t(xl);
                        op[0] = sp[0], op[1] = sp[1], op[2] = sp[2];
                    } else {
                        reduced(xl, sw[l], swl[l]);
                    }
                }
            }
            for (; x < z.right; ++x)
                pixel(x, std::true_type{});
            for (x = MP_imax(z.left, z.right); x < width; ++x)
                pixel(x, std::false_type{});
        } else if (SPLIT) {
            MP_frameSplitRow(
                width, maxHalfWidth, [&](int x) { pixel(x, std::false_type{}); },
                [&](int x) { pixel(x, std::true_type{}); });
        } else {
            for (int x = 0; x < width; ++x)
                pixel(x, std::false_type{});
        }
    }
}

void MP_Task_calcPixelLocalContrast(TaskFuncParams tp) { localContrastRows<true>(tp); }
void MP_Task_calcPixelLocalContrastReduced(TaskFuncParams tp) { localContrastRows<false>(tp); }
void MP_Task_calcPixelLocalContrastReduced_split(TaskFuncParams tp) { localContrastRows<false, true>(tp); }
void MP_Task_calcPixelMaskLocalContrastReduced(TaskFuncParams tp) { localContrastRows<false>(tp); }
void MP_Task_calcPixelMaskLocalContrastReduced_split(TaskFuncParams tp) { localContrastRows<false, true>(tp); }

namespace {

// What tells the three forms of the operator apart.
struct LocalContrastForm {
    int layerRow = 3, geometryRow = 4, splineRow = 2;
    bool masked = false;    // detail mask under the sliders of rows 2..6
    bool iteration = false; // the caller's buffers, no progress of its own
    unsigned short *mask = nullptr, *colmap = nullptr, *work = nullptr; // iteration form
};

// Mask display of the masked form on the finished output: within the
// selection each channel moves towards the spline-weighted mask by d.
void showMaskRows(TaskFuncParams tp)
{
    const TaskParamsV &b = MP_frameBlock;
    const std::size_t width = std::size_t(b.width);
    const int d = b.i[1];
    for (int y = tp.y_start; y < tp.y_end; ++y) {
        // A band of the display is the whole picture on one thread: a
        // cancel is looked at before each row.
        if (MP_frameCancelled())
            return;
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            const float w = MP_frameSelection(tp.params, int(x), y);
            if (!(w > 0.0f))
                continue;
            const int k = g_run.mask[i];
            const int D = d * ((int(16383.0f * MP_temp2_table[b.lum[i]]) * k) >> 14);
            unsigned short *o = b.output + 3 * i;
            for (int c = 0; c < 3; ++c) {
                const float v = float((D + int(o[c]) * (16384 - d)) >> 14);
                o[c] = MP_frameRaw2S(w * v + (1.0f - w) * float(o[c]));
            }
        }
    }
}

int localContrast(const LocalContrastForm &form, int width, int height, unsigned short *source,
                  unsigned short *destination, MP_Params *params)
{
    const int check = MP_entryCheck(width, height, source, destination, params);
    if (check != 1)
        return check;
    const std::size_t npix = MP_framePixels(width, height);
    const float radiusSlider = MP_frameSlider(params, 0);
    const float S = MP_localContrastStrength(MP_frameSlider(params, 1));
    int h = MP_frameKernelRadius(500.0f, radiusSlider, params, MP_FRAME_RADIUS_MAX);
    const int u = MP_frameLoopstep(&h, params);
    const float W = 65535.0f / float((h * 2) * h);
    const int layer = MP_frameLayerMode(params, form.layerRow);
    const float opacity = MP_frameOpacity(params, form.layerRow);
    const int extent = MP_localexpExtent(h, params);
    const bool pano = MP_framePanorama();
    if (form.iteration && (!form.mask || !form.work))
        return -1;

    // Memory beyond source and destination stays at 16 bytes per pixel:
    // the mask (2) and the work copy (6) first, with the pre-smoothing's
    // scratch images (8); then, with the scratch buffer released, the colour
    // map (6) and the luminance (2). Once the luminance is taken the work
    // copy serves as the mask blur's temporary and then as the output image.
    unsigned short *mask = form.iteration ? form.mask : static_cast<unsigned short *>(MP_frameAlloc(npix * 2u));
    unsigned short *work = form.iteration ? form.work : static_cast<unsigned short *>(MP_frameAlloc(npix * 6u));
    unsigned short *colmap = form.colmap;
    bool ownColmap = false;
    MP_FrameColumns cols;
    auto release = [&]() {
        if (!form.iteration) {
            MP_frameFree(mask);
            MP_frameFree(work);
        }
        if (ownColmap)
            MP_frameFree(colmap);
        MP_frameColumnsFree(&cols);
    };
    if (!mask || !work || MP_frameColumnsInit(&cols, width, extent, pano) != 0) {
        release();
        return -1;
    }
    // The work copy is fresh memory, which the pre-smoothing's final copy,
    // running to its end once started, would touch first: hundreds of
    // milliseconds on a large picture. It is touched here, in rows that
    // look at a cancel request.
    // So is the mask, which the detail mask's pass writes first: on one
    // thread at 24 megapixels that pass was up to 0.39 s in one stretch on
    // fresh pages, 0.11 to 0.14 s on touched ones.
    if (!form.iteration && (!MP_frameTouchRows(work, std::size_t(width) * 6u, height) ||
                            !MP_frameTouchRows(mask, std::size_t(width) * 2u, height))) {
        release();
        return MP_ERR_CANCELLED;
    }

    // Pre-smoothing: the min-max denoiser at 50 % with a flat spline, no
    // layer mode and no selection, on a record of its own.
    {
        MP_Params pre;
        std::memcpy(&pre, params, sizeof pre);
        pre.p[0][0] = 0.5f;
        const float xs[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
        for (int k = 0; k < 6; ++k) {
            pre.p[1][2 * k] = xs[k];
            pre.p[1][2 * k + 1] = 1.0f;
        }
        pre.p[2][0] = 0.0f;
        pre.p[2][1] = 100.0f;
        std::memset(pre.p[3], 0, sizeof pre.p[3]);
        pre.geometry_needed = 0;
        const float delta = mp_progress::_progressdelta;
        if (!form.iteration)
            mp_progress::_progressdelta = delta / 10.0f;
        const int rc = MP_calcPixelDeNoiseMinMax(width, height, source, work, 6, 6, &pre);
        mp_progress::_progressdelta = delta;
        if (rc != 0) {
            release();
            return rc;
        }
    }

    // The pre-smoothing's scratch images are released before the colour
    // map is taken. The luminance comes from the scratch buffer, with the
    // output image too in the iteration form, whose work copy is the
    // caller's and must keep the pre-smoothed source.
    MP_ClearBuffer();
    if (!form.iteration && MP_UI_GetAdaptiveLumPerPixelMode() > 0) {
        colmap = static_cast<unsigned short *>(MP_frameAlloc(npix * 6u)); // optional
        ownColmap = colmap != nullptr;
    }
    unsigned short *out = nullptr, *lum = nullptr;
    if (!MP_frameWorkImages(width, height, form.iteration, true, form.iteration ? &out : nullptr, &lum)) {
        release();
        return -1;
    }
    if (!form.iteration)
        out = work;
    if (colmap && MP_UI_GetAdaptiveLumPerPixelMode() > 0)
        MP_calcTMcalcColmap(work, colmap, width, height, 6, 6, radiusSlider);

    MP_frameBegin(width, height, source, form.geometryRow, form.splineRow);
    MP_frameBlock.output = out;
    MP_frameBlock.lum = lum;
    g_run = LocalContrastRun{};
    g_run.work = work;
    g_run.colmap = colmap;
    TaskFuncParams tp = MP_frameTask(params);
    bool ok = MP_frameRunTable(MP_TaskPre1_calcPixelLocalContrast, tp) &&
              MP_frameRunRows(MP_TaskPre2_calcPixelLocalContrast, tp, height, MP_frameBands());
    // The mask blur's radius.
    float bl = 0.0f;
    if (ok) {
        if (!form.iteration)
            C_AddMessage(mp_progress::_category, mp_progress::_progressstart + 0.2f * mp_progress::_progressdelta);
        // The detail mask reads the steps between neighbouring pixels: a
        // smaller render's pixel spans 1 / scale of the full size's, so its
        // steps are counted scale times as steep to read the full size's
        // slopes, else every edge reads as sharper detail than it is.
        const float scale = MP_runRenderScale(params, width, height).scale;
        bl = 20.0f * scale;
        if (form.masked) {
            // "Details", "Luminanz addieren" (signed, squared), never inverted here.
            const float l = MP_frameSlider(params, 4) - 0.5f;
            const float a = (l > 0.0f ? 1.0f : (l < 0.0f ? -1.0f : 0.0f)) * (l * 2.0f) * (l * 2.0f);
            MP_Mask_CalcDetailMaskOfSlopes(MP_frameBands(), width, height, lum, mask, MP_frameSlider(params, 2), a,
                                           1.0f, scale);
            bl = scale * (50.0f * MP_frameSlider(params, 3));
        } else {
            // Detail mask of the luminance; inverted for a negative strength
            // so that a reduction acts mostly on flat areas.
            MP_Mask_CalcDetailMaskOfSlopes(MP_frameBands(), width, height, lum, mask, 0.8f, 0.0f, S, scale);
        }
        // The mask's steps each go over the whole picture without a look:
        // a cancel is looked at between them.
        ok = !MP_frameCancelled();
    }
    if (ok) {
        // The luminance is taken: the work copy is free to serve as the
        // blur's temporary (the caller's copy in the iteration form is not).
        if (bl >= 0.001f) {
            MP_Mask_Normalize(mask, width, height, params);
            ok = !MP_frameCancelled();
        }
    }
    if (ok) {
        if (bl >= 0.001f) {
            if (form.iteration)
                MP_Mask_Blur(mask, width, height, bl);
            else
                MP_Mask_BlurWithTemp(mask, width, height, work, bl);
        }
        MP_Mask_Normalize(mask, width, height, params);
        ok = !MP_frameCancelled();
    }
    if (ok) {
        if (form.masked)
            MP_Mask_Invert(mask, width, height, int(MP_frameSlider(params, 5) + 0.4f), params);
        ok = !MP_frameCancelled();
    }
    if (ok) {
        MP_frameBlock.i[0] = extent;
        MP_frameBlock.f[0] = W;
        ok = MP_frameRunOffsets(MP_TaskPre3_calcPixelLocalContrast, tp, extent);
    }
    if (ok) {
        if (!form.iteration) {
            C_AddMessage(mp_progress::_category, mp_progress::_progressstart + 0.5f * mp_progress::_progressdelta);
            mp_progress::_progressstart += 0.5f * mp_progress::_progressdelta;
            mp_progress::_progressdelta *= 0.5f;
        }
        MP_calcPrepareGeometry(width, height, form.geometryRow, params);
        MP_frameBegin(width, height, source, form.geometryRow, form.splineRow);
        MP_frameBlock.output = out;
        MP_frameBlock.lum = lum;
        MP_frameBlock.columns = cols.at();
        MP_frameBlock.panorama = pano;
        MP_frameBlock.radius = h;
        MP_frameBlock.step = u;
        MP_frameBlock.i[0] = extent;
        MP_frameBlock.layerMode = layer;
        MP_frameBlock.opacity = opacity;
        g_run.mask = mask;
        g_run.strength = S;
        tp = MP_frameTask(params);
        MP_TaskFunction split = form.masked ? MP_Task_calcPixelMaskLocalContrastReduced_split
                                            : MP_Task_calcPixelLocalContrastReduced_split;
        ok = MP_frameRunMain(MP_frameIsFull(layer, opacity, params) ? MP_Task_calcPixelLocalContrast : split,
                             tp, height, form.iteration ? 0 : 1);
    }
    if (ok && form.masked) {
        const int d = int(16384.0f * MP_frameSlider(params, 6));
        if (d > 2) {
            MP_frameBlock.i[1] = d;
            ok = MP_frameRunRows(showMaskRows, tp, height, MP_frameBands());
        }
    }
    const int rc = MP_frameFinish(ok, out, destination, npix);
    release();
    g_run = LocalContrastRun{};
    return rc;
}

} // namespace

int MP_calcPixelLocalContrast(int width, int height, unsigned short *source, unsigned short *destination,
                              int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    return localContrast(LocalContrastForm{}, width, height, source, destination, params);
}

int MP_calcPixelMaskLocalContrast(int width, int height, unsigned short *source, unsigned short *destination,
                                  int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    LocalContrastForm form;
    form.layerRow = 8;
    form.geometryRow = 9;
    form.splineRow = 7;
    form.masked = true;
    return localContrast(form, width, height, source, destination, params);
}

int MP_ITER_calcPixelLocalContrast(int width, int height, unsigned short *source, unsigned short *destination,
                                   int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params, unsigned short *mask,
                                   unsigned short *colmap, unsigned short *work)
{
    (void)bytesPerPixelIn;
    (void)bytesPerPixelOut;
    LocalContrastForm form;
    form.iteration = true;
    form.mask = mask;
    form.colmap = colmap;
    form.work = work;
    return localContrast(form, width, height, source, destination, params);
}
