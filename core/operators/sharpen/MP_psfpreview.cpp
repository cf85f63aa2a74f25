// PSF picture of the sharpening panel: the shake PSF of an image estimated
// once at a single radius, drawn as an opaque ARGB32 picture on black (grey
// in luminance mode, one colour per channel in colour mode).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/pixels/MP_zoom.h"
#include "core/execution/toolkit/MP_colormap.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/masks/MP_mask_services.h"
#include "core/operators/sharpen/MP_kernelsharpen_tasks.h"
#include "core/operators/sharpen/MP_sharpen.h"

namespace {

// Task parameters carry a pointer to this one block, and a preview run resets and refills it, so
// two runs must not overlap.
MP_KernelSharpenValues g_previewValues;

} // namespace

int MP_KernelSharpen_PreviewRadius(float shake, float renderScale, int dbSize, int width, int height)
{
    // The preview radius is limited to dbSize: a larger one would reach
    // beyond the PSF window and the picture.
    const float e0 = MP_KernelSharpen_StartRadius(shake, renderScale, dbSize);
    // The floor of 1 comes before the quarter limit, so a side below 4 pixels still ends at radius
    // 0. From 4 pixels up, that limit leaves the sample grid at least one point per axis: width 4
    // gives radius 1 and 4 / 2 - 1 - 1 = 0, one column.
    int R = std::max(1, int(e0));
    R = std::min(R, std::min(width / 4, height / 4));
    // Beyond 20 the excess counts with the power 0.8, which holds down the tap count (2R + 1)^2:
    // 40 becomes int(20^0.8) + 20 = 30, so 3721 taps instead of 6561.
    if (R > 20)
        R = int(std::pow(float(R - 20), 0.8f)) + 20;
    return std::max(0, std::min(R, dbSize));
}

// Makes one pass in grey mode or three in colour mode; a pass prepares the planes, estimates,
// shapes, thresholds and draws before the next begins. Without params, pixels or buffers it skips
// the work and returns 0, yet the start message and the timing line still go out.
float MP_calcPixelKernelSharpenPSFtobuffer(int rgb, int width, int height, const unsigned short *image,
                                           std::uint32_t *picture, const MP_Params *params, float progressStart,
                                           float progressDelta, int category)
{
    const double start = MP_UI_GetActualTime();
    C_AddMessage(category, progressStart);
    float fill = 0.0f;
    const float typ = params ? MP_frameSlider(params, 1) : 0.0f;
    const int DB = std::max(1, MP_UI_GetDeBlurSize());
    const std::int64_t N = 2 * std::int64_t(DB) + 1;
    const std::size_t npix = MP_framePixels(width, height);

    MP_Params local;
    float *window = nullptr;
    unsigned short *lum = nullptr, *mask = nullptr, *colmap = nullptr;
    const bool adaptive = !rgb && MP_UI_GetAdaptiveLumPerPixelMode() > 0;
    if (params && image && npix > 0) {
        std::memcpy(&local, params, sizeof(MP_Params));
        // Per pixel 2 bytes of luminance, 2 of mask and, in adaptive grey mode, 6 of colour map,
        // laid end to end in one block. Unlike the window, this block is not freed here.
        auto *scratch =
            static_cast<unsigned short *>(MP_frameScratch(std::uint64_t(npix) * (4u + (adaptive ? 6u : 0u))));
        window = static_cast<float *>(MP_frameAlloc(std::uint64_t(N * N) * 4u));
        if (scratch) {
            lum = scratch;
            mask = lum + npix;
            colmap = adaptive ? mask + npix : nullptr;
        }
    }

    if (lum && window) {
        // Opaque black goes in first: the final OR relies on it, and a later allocation failure
        // then leaves a black picture.
        if (picture)
            std::fill(picture, picture + N * N, 0xFF000000u);
        const float shake = MP_frameSlider(params, 0);
        const float quality = MP_frameSlider(params, 4);
        const float scale = MP_runRenderScale(params, width, height).scale;
        const int R = MP_KernelSharpen_PreviewRadius(shake, scale, DB, width, height);
        const int divStep = std::max(1, MP_DB_kerneldivstep);
        // Aims at about 0.6 x divStep samples along the shorter side: 1210 pixels with divStep 100
        // give step 20.
        const int step = std::max(1, int(float(std::min(width, height)) / (float(divStep) * 0.6f)));
        // Type 0 (luminance) gives power 3, type 1 (mask) 1.5; quality 0 to 1 moves the kept area
        // from 0.2 to 0.4.
        const float power = 1.0f + (1.0f + 3.0f * (1.0f - typ)) * 0.5f;
        const float area = 0.2f + quality * quality * 0.2f;
        const int t = 2 * R + 1;
        auto *psfPicture = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(t) * t * 6u));
        auto *zoomed = static_cast<unsigned short *>(MP_frameAlloc(std::uint64_t(N * N) * 6u));
        if (psfPicture && zoomed) {
            std::fill(psfPicture, psfPicture + std::size_t(t) * t * 3, 0);
            MP_KernelSharpenValues &v = g_previewValues;
            v = MP_KernelSharpenValues{};
            v.width = width;
            v.height = height;
            v.dbSize = DB;
            v.radius = R;
            v.step = step;
            v.typ = typ;
            v.source = image;
            v.lum = lum;
            v.mask = mask;
            v.colmap = colmap;
            v.psf = window;
            TaskFuncParams tp{};
            tp.params = &local;
            tp.values = &v;
            const int bands = MP_frameBands();
            const int passes = rgb ? 3 : 1;
            for (int c = 0; c < passes; ++c) {
                v.channel = c;
                if (rgb) {
                    MP_frameRunRows(MP_TaskPre2_calcPixelKernelRGBSharpen, tp, height, bands);
                } else {
                    if (adaptive)
                        MP_calcTMcalcColmap(image, colmap, width, height, 6, 6, shake);
                    MP_frameRunRows(MP_TaskPre2_calcPixelKernelSharpen, tp, height, bands);
                }
                // Below 0.001 the estimate reads the luminance alone, so the mask is left
                // uncomputed.
                if (typ >= 0.001f)
                    MP_Mask_CalcDetailMask((!rgb || c == 0) ? 1 : 0, MP_idealThreadCount, width, height, lum, mask,
                                           0.5f, 0.0f, 1.0f, &local);
                // A cancelled estimate returns with taps unwritten; they have to read as 0, not as
                // the previous channel's values.
                std::fill(window, window + N * N, 0.0f);
                MP_KernelSharpen_RunEstimate(&v, &local);
                MP_KernelSharpen_ShapeWindow(window, DB, R, power);

                // Threshold keeping a share of the window's area.
                auto tapAt = [&](int dx, int dy) -> float & { return window[(dy + DB) * N + dx + DB]; };
                float thr = 1.0f;
                // Counts taps where MP_KernelSharpen_ShapeKernel sums mass: with R = 2 and area
                // 0.2, the threshold falls in 5 % steps until 5 of 25 taps reach it. If shaping
                // left zeros throughout, no tap qualifies and the cap of 200 steps ends the loop.
                for (int i = 0; i < 200; ++i) {
                    thr *= 0.95f;
                    int count = 0;
                    for (int dy = -R; dy <= R; ++dy)
                        for (int dx = -R; dx <= R; ++dx)
                            if (tapAt(dx, dy) >= thr)
                                ++count;
                    if (float(count) / float(t * t) >= area)
                        break;
                }
                std::int64_t H = 0;
                for (int dy = -R; dy <= R; ++dy)
                    for (int dx = -R; dx <= R; ++dx) {
                        float &tap = tapAt(dx, dy);
                        if (tap < thr)
                            tap = 0.0f;
                        if (!picture)
                            continue;
                        // The tap's 0..255 value lands in the high byte, which the ARGB step reads
                        // back: 0.5 gives 127, stored as 32512.
                        const int q = tap > 0.0f ? int(std::min(255.0f * tap, 255.0f)) : 0;
                        unsigned short *px = psfPicture + 3 * (std::size_t(dy + R) * t + (dx + R));
                        const unsigned short value = (unsigned short)(q * 256);
                        if (rgb)
                            px[c] = value;
                        else
                            px[0] = px[1] = px[2] = value;
                        H += q;
                    }
                // Five full taps in a 5 x 5 window give 1275 / 6375 = 0.2. Colour mode adds a
                // third of that per channel.
                const float denom = 255.0f * float(t) * float(t);
                if (rgb) {
                    fill += float(H) * 0.33333334f / denom;
                    // The last third of the progress is left to the closing message after the
                    // picture is done.
                    if (c < 2)
                        C_AddMessage(category, float(c + 1) / 3.0f * progressDelta + progressStart);
                } else {
                    fill = float(H) / denom;
                }
            }
            if (picture) {
                MP_MT_zoomPreviewPicture(psfPicture, zoomed, float(N), float(N), float(N), float(t), float(t), 0.0f,
                                         0.0f, float(t), float(t));
                for (std::int64_t i = 0; i < N * N; ++i) {
                    const std::uint32_t r16 = zoomed[3 * i], g16 = zoomed[3 * i + 1], b16 = zoomed[3 * i + 2];
                    // High bytes move to bits 16, 8 and 0 beneath the alpha already there: red
                    // 0x7F00 becomes 0x7F0000.
                    picture[i] |= ((r16 & 0xFF00u) << 8) | (g16 & 0xFF00u) | (b16 >> 8);
                }
            }
            C_AddMessage(category, progressStart + progressDelta);
        }
        MP_frameFree(psfPicture);
        MP_frameFree(zoomed);
    }
    MP_frameFree(window);
    // The panel's PSF view is drawn outside the dispatcher, so its timing
    // line is printed whatever the kernel-output setting says.
    std::printf("%11.4f ms Create PSF Kernel - %f - rgb:%d, type: %f \r\n", MP_UI_CalcTimeDifference(start),
                double(fill), rgb, double(typ));
    return fill;
}
