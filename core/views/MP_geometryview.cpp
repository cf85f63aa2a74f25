// Geometry view, weight mask and mask border.

#include "core/views/MP_geometryview.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/runtime/MP_corelock.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "core/views/MP_letterbox.h"

namespace {

struct GeometryViewValues {
    std::uint32_t *target = nullptr;
    int viewWidth = 0;
    MP_LetterboxRect box;
    const unsigned short *image = nullptr;
    int imageWidth = 0, imageHeight = 0;
    int g = 0;
    int overlay = 0; // 0 plain, 1 weight overlay, 2 all sets empty
    const MP_Params *params = nullptr;
};
GeometryViewValues GeometryViewTaskParamsV;

struct MaskValues {
    int width = 0, height = 0;
    unsigned short *mask = nullptr;
    unsigned short *image = nullptr;
    const unsigned short *borderMask = nullptr;
    const MP_Params *params = nullptr;
};
MaskValues MaskTaskParamsV;

// Runs a mask operation over `values` in its passes and bands.
void runMaskPasses(MP_TaskFunction task, const MaskValues &values)
{
    MaskTaskParamsV = values;
    const int width = values.width, height = values.height;
    const int threads = std::max(1, MP_idealThreadCount);
    const int P = std::max(1, int(float(height) / float(64 * threads)));
    const int n = threads * std::max(1, MP_idealThreadMultiplier);
    int start = 0;
    for (int q = 0; q < P; ++q) {
        if (MP_UI_GetIsCalculatingCancelRequest())
            break;
        for (int j = 1; j <= n; ++j) {
            const int end = std::min(height, int(float(j) * float(height) / float(n * P) + float(q) * float(height) /
                                                                                                 float(P)));
            if (end <= start)
                continue;
            TaskFuncParams p;
            p.x_end = width;
            p.y_start = start;
            p.y_end = end;
            p.values = &MaskTaskParamsV;
            C_AddTask(task, p);
            start = end;
        }
        C_WaitTasks();
    }
    // Rows a rounding left over at the end.
    if (start < height && !MP_UI_GetIsCalculatingCancelRequest()) {
        TaskFuncParams p;
        p.x_end = width;
        p.y_start = start;
        p.y_end = height;
        p.values = &MaskTaskParamsV;
        C_AddTask(task, p);
        C_WaitTasks();
    }
}

} // namespace

int MP_UI_previewGeometryViewCalcValues(int viewWidth, int viewHeight, int imageWidth, int imageHeight,
                                        float *left, float *top, float *right, float *bottom)
{
    const float vw = float(viewWidth), vh = float(viewHeight);
    const float iw = float(imageWidth), ih = float(imageHeight);
    float l, t, r, b;
    const float fitW = iw * vh / ih;
    if (vw >= fitW) {
        l = std::max(0.0f, (vw - fitW) * 0.5f);
        r = fitW + (vw - fitW) * 0.5f;
        t = 0;
        b = vh;
    } else {
        const float fitH = ih * vw / iw;
        t = (vh - fitH) * 0.5f;
        b = fitH + t;
        l = 0;
        r = vw;
    }
    if (left)
        *left = std::min(vw, l) / vw;
    if (top)
        *top = std::clamp(t, 0.0f, vh) / vh;
    if (right)
        *right = std::clamp(r, 0.0f, vw) / vw;
    if (bottom)
        *bottom = std::clamp(b, 0.0f, vh) / vh;
    return 1;
}

int MP_UI_previewGeometryViewGeometries(int viewWidth, int viewHeight, std::uint32_t *target, int imageWidth,
                                        int imageHeight, const unsigned short *image, float strength,
                                        const float *geometry, int geometryCount)
{
    if (MP_UI_GetIsCalculatingMode() || !target || !image)
        return 0;
    if (viewWidth <= 0 || viewHeight <= 0 || imageWidth <= 0 || imageHeight <= 0)
        return 0;
    // Preparing the sets rewrites the toolkit's geometry tables, which a
    // calculation on another thread may be reading.
    MP_CoreLock lock;
    if (MP_UI_GetIsCalculatingMode())
        return 0;
    const MP_LetterboxRect box = MP_letterbox(viewWidth, viewHeight, imageWidth, imageHeight);
    MP_fillLetterboxBorder(target, viewWidth, viewHeight, box, MP_viewBackgroundARGB());
    auto params = std::make_unique<MP_Params>();
    std::memset(static_cast<void *>(params.get()), 0, sizeof(MP_Params));
    if (geometry)
        for (int i = 0; i < std::min(geometryCount, int(MP_MAX_PARAMETERSETS)); ++i)
            params->p[0][i] = geometry[i];
    const int W = box.width(), H = box.height();
    if (W <= 0 || H <= 0)
        return 1;
    MP_calcPrepareGeometry(W, H, 0, params.get());
    const float s = strength == strength ? std::clamp(strength, 0.0f, 1.0f) : 0.0f;
    GeometryViewValues &v = GeometryViewTaskParamsV;
    v.target = target;
    v.viewWidth = viewWidth;
    v.box = box;
    v.image = image;
    v.imageWidth = imageWidth;
    v.imageHeight = imageHeight;
    v.g = int(s * 256.0f);
    v.overlay = !geometry ? 0 : (params->geometry_needed ? 1 : 2);
    v.params = params.get();
    TaskFuncParams p;
    p.values = &v;
    MP_RunBands(MP_task_previewGeometryView, p, box.top, H, MP_idealThreadCount);
    return 1;
}

void MP_task_previewGeometryView(TaskFuncParams params)
{
    const GeometryViewValues &v = *static_cast<const GeometryViewValues *>(params.values);
    const MP_LetterboxRect &b = v.box;
    const float sx = float(v.imageWidth) / float(b.width() + 1);
    const std::int64_t g = v.g;
    for (int y = params.y_start; y < params.y_end; ++y) {
        const float ty = float(y - b.top) / float(b.height() + 1) * float(v.imageHeight);
        std::uint32_t *out = v.target + std::int64_t(y) * v.viewWidth;
        for (int x = b.left; x < b.right; ++x) {
            int c[3];
            MP_tex2D16intBilinearToInt(v.imageWidth, v.imageHeight, v.image, &c[0], &c[1], &c[2],
                                       float(x - b.left) * sx, ty);
            int o[3];
            if (v.overlay == 0) {
                for (int k = 0; k < 3; ++k)
                    o[k] = std::clamp(c[k], 0, 65535) >> 8;
            } else {
                const std::int64_t w =
                    v.overlay == 1
                        ? std::int64_t(MP_calcGeometryMethodOpacity(x - b.left, y - b.top, 0, 0, 0, v.params) * 65535.0f)
                        : 0;
                for (int k = 0; k < 3; ++k)
                    o[k] = int(std::clamp<std::int64_t>((w * g + (256 - g) * std::clamp(c[k], 0, 65535)) >> 17, 0, 255));
            }
            out[x] = 0xFF000000u | std::uint32_t(o[0] << 16) | std::uint32_t(o[1] << 8) | std::uint32_t(o[2]);
        }
    }
}

int MP_UI_calcPixelGeomtries(int width, int height, unsigned short *mask, MP_Params *params)
{
    if (!mask || !params || width <= 0 || height <= 0)
        return 0;
    MP_CoreLock lock;
    MP_calcPrepareGeometry(width, height, 0, params);
    runMaskPasses(MP_Task_calcPixelGeomtries, {.width = width, .height = height, .mask = mask, .params = params});
    return 0;
}

void MP_Task_calcPixelGeomtries(TaskFuncParams params)
{
    const MaskValues &v = *static_cast<const MaskValues *>(params.values);
    const bool needed = v.params->geometry_needed != 0;
    for (int y = params.y_start; y < params.y_end; ++y) {
        unsigned short *row = v.mask + std::int64_t(y) * v.width;
        for (int x = 0; x < v.width; ++x)
            row[x] = needed ? (unsigned short)int(MP_calcGeometryMethodOpacity(x, y, v.width, v.height, 0, v.params) *
                                                  65535.0f)
                            : 65535;
    }
}

int MP_UI_calcPixelGeomtriesBorder(int width, int height, unsigned short *image, const unsigned short *mask)
{
    if (!image || !mask || width <= 0 || height <= 0)
        return 0;
    MP_CoreLock lock;
    // The decisions read the mask only, so lightening in place is safe.
    runMaskPasses(MP_Task_calcPixelGeomtriesBorder,
                  {.width = width, .height = height, .image = image, .borderMask = mask});
    return 0;
}

void MP_Task_calcPixelGeomtriesBorder(TaskFuncParams params)
{
    const MaskValues &v = *static_cast<const MaskValues *>(params.values);
    for (int y = params.y_start; y < params.y_end; ++y)
        for (int x = 0; x < v.width; ++x) {
            bool zero = false, nonZero = false;
            for (int dy = -2; dy <= 2; ++dy) {
                const int span = 2 - std::abs(dy);
                const int yy = std::clamp(y + dy, 0, v.height - 1);
                for (int dx = -span; dx <= span; ++dx) {
                    const int xx = std::clamp(x + dx, 0, v.width - 1);
                    if (v.borderMask[std::int64_t(yy) * v.width + xx])
                        nonZero = true;
                    else
                        zero = true;
                }
            }
            if (zero && nonZero) {
                unsigned short *p = v.image + (std::int64_t(y) * v.width + x) * 3;
                for (int c = 0; c < 3; ++c)
                    p[c] = (unsigned short)((int(p[c]) + 65535) >> 1);
            }
        }
}
