// Local-PSF sharpening: a single pass of the camera-shake reduction in which
// every pixel and channel gets its own PSF, the shift similarity of its
// neighbourhood, used unshaped as the blur of the gain.
//
// The cost per pixel and channel is (2R + 1)^4 differences, so the radius is
// limited to MP_LOCALKERNEL_MAX_RADIUS (about 2 x 10^4 differences per pixel
// at the limit; the full radius 50 would need 10^8 and take hours on a
// 24-megapixel image).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_colormap.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/masks/MP_mask_services.h"
#include "core/operators/sharpen/MP_kernelsharpen_tasks.h"
#include "core/operators/sharpen/MP_sharpen.h"

namespace {

constexpr int kGeometryRow = 5;

MP_KernelSharpenValues g_localValues;

} // namespace

int MP_KernelSharpen_LocalRadius(float slider, float previewScale)
{
    const float s = MP_clamp(slider, 0.0f, 1.0f);
    const float scale = MP_clamp(previewScale, 0.0f, 1.0f);
    const int R = int(1.0f + s * 49.0f * scale + 0.05f);
    return std::clamp(R, 1, int(MP_LOCALKERNEL_MAX_RADIUS));
}

void MP_Task_calcPixelLocalKernelRGBSharpen(TaskFuncParams p)
{
    const MP_KernelSharpenValues *v = static_cast<const MP_KernelSharpenValues *>(p.values);
    const int w = v->width, h = v->height;
    const int R = std::clamp(v->radius, 1, int(MP_LOCALKERNEL_MAX_RADIUS));
    const int e = R;
    const bool gate = p.params && p.params->geometry_needed != 0;
    const int n = std::max(1, p.band_count);
    const float k2 = 1.5259022e-05f * 1.5259022e-05f;

    for (int y = std::max(0, p.y_start); y < std::min(h, p.y_end); ++y) {
        for (int x = std::max(0, p.band_index); x < w; x += n) {
            if (gate && !(MP_calcGeometryMethodOpacity(x, y, w, h, v->geometryRow, p.params) > 0.0f))
                continue;
            const std::int64_t idx = std::int64_t(y) * w + x;
            const float t = MP_temp_table[v->mask[idx]];
            for (int c = 0; c < 3; ++c) {
                const std::uint16_t *I = v->source + c;
                auto at = [&](int xx, int yy) -> int { return I[3 * (std::int64_t(yy) * w + xx)]; };
                float B = 0.0f, W = 0.0f;
                for (int dy = -R; dy <= R; ++dy) {
                    const int py = y + dy;
                    // Rows k' with y + k' and py + k' inside the image.
                    const int r0 = std::max({-e, -y, -py});
                    const int r1 = std::min({e, h - 1 - y, h - 1 - py});
                    for (int dx = -R; dx <= R; ++dx) {
                        const int px = x + dx;
                        const int c0 = std::max({-e, -x, -px});
                        const int c1 = std::min({e, w - 1 - x, w - 1 - px});
                        std::uint64_t S = 0;
                        std::int64_t count = 0;
                        if (r0 <= r1 && c0 <= c1) {
                            for (int kr = r0; kr <= r1; ++kr)
                                for (int kc = c0; kc <= c1; ++kc) {
                                    const std::int64_t d = at(px + kc, py + kr) - at(x + kc, y + kr);
                                    S += std::uint64_t(d * d);
                                }
                            count = std::int64_t(r1 - r0 + 1) * (c1 - c0 + 1);
                        }
                        const float tp = 1.0f - std::sqrt(float(S) * k2 / float(std::max<std::int64_t>(1, count)));
                        if (px >= 0 && px < w && py >= 0 && py < h) {
                            B += tp * float(at(px, py));
                            W += tp;
                        }
                    }
                }
                const int X = at(x, y);
                const float F = MP_KernelSharpen_FactorF(X, B, W, t, v->strength, v->artefacts);
                const float out = float(X) * F;
                v->destination[3 * idx + c] = out > 65535.0f ? 65535 : std::uint16_t(out);
            }
        }
    }
}

int MP_calcPixelLocalKernelSharpen(int width, int height, unsigned short *source, unsigned short *destination,
                                   int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)
{
    if (!source || !destination || !params)
        return -2;
    const std::size_t npix = MP_framePixels(width, height);
    if (npix == 0)
        return 0;
    MP_Params saved;
    std::memcpy(&saved, params, sizeof(MP_Params));
    MP_Params local;
    std::memcpy(&local, &saved, sizeof(MP_Params));

    const float slider = MP_frameSlider(&saved, 0);
    const int R = MP_KernelSharpen_LocalRadius(slider, saved.previewscalingfactor);
    const float strength = MP_frameSlider(&saved, 1);
    const float artefacts = MP_frameSlider(&saved, 2);
    const float noise = MP_frameSlider(&saved, 3);
    const int layerMode = MP_frameLayerMode(&saved, 4);
    const float opacity = MP_frameOpacity(&saved, 4);
    const bool adaptive = MP_UI_GetAdaptiveLumPerPixelMode() > 0;
    const int bands = MP_frameBands();

    // Output (RGB48), luminance image, detail mask, colour map in adaptive mode.
    MP_KernelSharpenImages images;
    if (!MP_KernelSharpen_TakeImages(npix, adaptive, &images))
        return MP_FRAME_NOBUFFER;
    unsigned short *output = images.output;
    unsigned short *lum = images.lum;
    unsigned short *mask = images.mask;
    unsigned short *colmap = images.colmap;

    MP_frameBegin(width, height, source, kGeometryRow, 0);
    MP_KernelSharpenValues &v = g_localValues;
    MP_KernelSharpen_InitValues(&v, width, height, strength, artefacts, noise, kGeometryRow, images, source,
                                layerMode, opacity);
    v.radius = R;
    v.source = source; // every pixel from the unchanged source

    TaskFuncParams tp{};
    tp.params = &local;
    tp.values = &v;
    std::memcpy(output, source, npix * 6u);
    bool complete = MP_frameRunTable(MP_TaskPre4_calcPixelKernelSharpen, tp);
    if (complete && adaptive)
        MP_calcTMcalcColmap(source, colmap, width, height, bytesPerPixelIn, bytesPerPixelOut, slider);
    complete = complete && MP_frameRunRows(MP_TaskPre2_calcPixelKernelSharpen, tp, height, bands);
    if (complete) {
        MP_Mask_CalcDetailMask(1, MP_idealThreadCount, width, height, lum, mask, 0.5f, 0.0f, 1.0f, &local);
        MP_Mask_Normalize(mask, width, height, &local);
        std::memcpy(&local, &saved, sizeof(MP_Params));
        MP_calcPrepareGeometry(width, height, kGeometryRow, &local);
    }

    for (int r = 0; r < 20 && complete; ++r) {
        const int y0 = std::min(height, int(float(r) / 20.0f * float(height)));
        const int y1 = std::min(height, int(float(r + 1) / 20.0f * float(height)));
        if (y1 > y0) {
            tp.y_start = y0;
            tp.y_end = y1;
            tp.band_count = bands;
            for (int b = 0; b < bands && complete; ++b) {
                if (MP_frameCancelled()) {
                    complete = false;
                    break;
                }
                tp.band_index = b;
                tp.x_start = b;
                C_AddTask(MP_Task_calcPixelLocalKernelRGBSharpen, tp);
            }
            C_WaitTasks();
            if (MP_frameCancelled())
                complete = false;
        }
        if (complete)
            C_AddMessage(mp_progress::_category, float(r + 1) / 20.0f * mp_progress::_progressdelta + mp_progress::_progressstart);
    }

    if (complete)
        complete = MP_KernelSharpen_RunLayer(tp, &local, saved, kGeometryRow);
    return MP_frameFinish(complete, output, destination, npix);
}
