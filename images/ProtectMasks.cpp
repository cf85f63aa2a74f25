#include "images/ProtectMasks.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/masks/MP_masks.h"
#include "core/operators/masks/MP_masks_shape.h"
#include "core/paint/MP_paint_services.h"
#include "core/pixels/MP_boxblur.h"
#include "core/runtime/MP_settings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

void Trace(const char *operation, const char *message, int value)
{
    std::printf("CExposureSeries::%s() -> %s %d\n", operation, message, value);
    std::fflush(stdout);
}

int ClampToInt(unsigned v) { return v > unsigned(INT_MAX) ? INT_MAX : int(v); }

// The layer row: standard layer (blend mode 0, opacity 100); the row after
// it stays cleared.
void SetLayerRow(MP_Params *r, int row)
{
    r->p[row][0] = 0.0f;
    r->p[row][1] = 100.0f;
}

} // namespace

void ProcessProtectMasks(unsigned short *image, QSize size, unsigned fullWidth, unsigned fullHeight, int showMask,
                         int choice, float smoothing)
{
    if (choice <= ProtectMaskNone)
        return;
    const int width = size.width(), height = size.height();
    if (!image || width <= 0 || height <= 0) {
        Trace("ProcessProtectMasks", "no image for protect mask", choice);
        return;
    }
    // Buffers of another size are replaced, so the operator never works on
    // buffers left over from an image of another size.
    MP_FXMaskBufferCreate(unsigned(width), unsigned(height));
    unsigned short *fxImage = MP_FXMaskBufferGetImage();
    if (!fxImage || MP_FXMaskBufferGetWidth() != unsigned(width) || MP_FXMaskBufferGetHeight() != unsigned(height)) {
        Trace("ProcessProtectMasks", "mask buffers cannot be created for protect mask", choice);
        return;
    }
    std::memcpy(fxImage, image, std::size_t(width) * std::size_t(height) * 6);

    auto record = std::make_unique<MP_Params>();
    std::memset(record.get(), 0, sizeof(MP_Params));
    MP_Params *r = record.get();
    r->previewscalingfactor =
        MP_UI_GetPreviewScalingFactorFromResolution(ClampToInt(fullWidth), ClampToInt(fullHeight), width, height);
    MP_UI_GetLuminanzConvRGB(&r->lumr, &r->lumg, &r->lumb);
    r->kernel_exponent = MP_UI_GetKernelExponent();
    r->loopstep = MP_UI_GetLoopstep();

    const float show = showMask ? 1.0f : 0.0f;
    const float smooth = std::isfinite(smoothing) ? std::clamp(smoothing, 0.0f, 1.0f) : 0.0f;
    const int level = (choice - 1) % 3; // light, normal, strong within a group of three
    MP_KernelFunction op = nullptr;
    if (choice <= 3) {
        static const float kSkin[3] = {0.3f, 0.5f, 0.9f};
        r->p[0][0] = kSkin[level];
        r->p[1][0] = smooth;
        r->p[2][0] = 0.0f;
        r->p[3][0] = show;
        SetLayerRow(r, 4);
        op = MP_calcPixelMaskProtectSkin;
    } else if (choice <= 6) {
        static const float kSky[3] = {0.4f, 0.75f, 0.95f};
        r->p[0][0] = kSky[level];
        r->p[1][0] = smooth;
        r->p[2][0] = 1.0f;
        r->p[3][0] = show;
        r->p[4][0] = 0.0f; // horizon at the bottom edge: every row can be sky
        r->p[4][1] = 1.0f;
        SetLayerRow(r, 5);
        op = MP_calcPixelMaskSky;
    } else if (choice <= 12) {
        // Smooth areas: the detail mask at high amounts; detail: the
        // inverted detail mask.
        static const float kSoft[3] = {1.0f, 0.94f, 0.75f};
        static const float kDetail[3] = {0.1f, 0.5f, 0.8f};
        const bool soft = choice <= 9;
        r->p[0][0] = soft ? kSoft[level] : kDetail[level];
        r->p[1][0] = smooth;
        r->p[2][0] = 0.5f;
        r->p[3][0] = soft ? 0.0f : 1.0f;
        r->p[4][0] = show;
        SetLayerRow(r, 5);
        op = MP_calcPixelMaskDetail;
    } else if (choice <= ProtectMaskLast) {
        static const float kCurves[4][6] = {
            {0.0f, 0.8f, 1.0f, 1.0f, 1.0f, 1.0f}, // shadows
            {1.0f, 0.8f, 0.2f, 0.2f, 0.8f, 1.0f}, // midtones
            {1.0f, 1.0f, 1.0f, 1.0f, 0.8f, 0.0f}, // lights
            {0.0f, 0.8f, 1.0f, 1.0f, 0.8f, 0.0f}, // shadows and lights
        };
        r->p[0][0] = smooth;
        r->p[1][0] = 0.5f;
        r->p[2][0] = 0.0f;
        r->p[3][0] = show;
        for (int k = 0; k < 6; ++k) {
            r->p[4][2 * k] = 0.2f * float(k);
            r->p[4][2 * k + 1] = kCurves[choice - ProtectMaskShadow][k];
        }
        SetLayerRow(r, 5);
        op = MP_calcPixelMaskGradation;
    } else {
        Trace("ProcessProtectMasks", "unknown protect mask choice, no mask built:", choice);
        return;
    }
    const int rc = op(width, height, image, image, 6, 6, r);
    if (rc != 0) {
        // The mask buffer holds no mask: it goes, so that nothing blends
        // the picture through it, and the caller sees that no mask exists.
        Trace("ProcessProtectMasks", "protect mask not built, code", rc);
        MP_FXMaskBufferFree();
    }
}

void PrepareDepthMap(unsigned short *map, int width, int height, float blur)
{
    if (!map || width <= 0 || height <= 0)
        return;
    const std::size_t n = std::size_t(width) * std::size_t(height);
    if (blur > 0.0f && std::isfinite(blur)) {
        const float size = float(std::min(width, height)) * blur;
        const int kernel = size >= float(INT_MAX) ? INT_MAX : int(size);
        if (MP_MT_BlurUnsignedShortBufferKernelSize(kernel, 2, width, height, map, map, 2, 2) != 0)
            Trace("PrepareDepthMap", "depth map left unblurred, code", -1);
    }
    // Stretch the range to 0 .. 65535 (the black and white point stretch,
    // in integers so that the largest value reaches 65535 exactly).
    const auto [lo, hi] = std::minmax_element(map, map + n);
    const std::uint32_t black = *lo, range = std::uint32_t(*hi) - black;
    if (range == 0)
        return;
    for (std::size_t i = 0; i < n; ++i)
        map[i] = (unsigned short)((std::uint32_t(map[i]) - black) * 65535u / range);
}
