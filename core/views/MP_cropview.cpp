// Crop view and caption shadow.

#include "core/views/MP_cropview.h"

#include <algorithm>

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "core/views/MP_letterbox.h"

namespace {

struct CropViewValues {
    std::uint32_t *target = nullptr;
    int viewWidth = 0;
    int imageWidth = 0, imageHeight = 0;
    const unsigned short *image = nullptr;
    MP_LetterboxRect box;
    int Lc = 0, Tc = 0, Rc = 0, Bc = 0;
};
CropViewValues CropTaskParamsV;

struct ShadowValues {
    unsigned short *image = nullptr;
    const unsigned short *mask = nullptr;
    int imageWidth = 0, maskWidth = 0, maskHeight = 0;
    int x0 = 0, x1 = 0, boxLeft = 0, boxTop = 0;
};
ShadowValues ShadowTaskParamsV;

void writePlacement(const MP_LetterboxRect &r, int viewWidth, int viewHeight, float *outLeft, float *outTop,
                    float *outRight, float *outBottom)
{
    if (outLeft)
        *outLeft = float(r.left) / float(viewWidth);
    if (outTop)
        *outTop = float(r.top) / float(viewHeight);
    if (outRight)
        *outRight = float(r.right) / float(viewWidth);
    if (outBottom)
        *outBottom = float(r.bottom) / float(viewHeight);
}

inline int nearInt(float v)
{
    if (!(v == v))
        return 0;
    return MP_f2int(std::max(-1.0e9f, std::min(v, 1.0e9f)));
}

} // namespace

int MP_UI_previewCropView(int viewWidth, int viewHeight, std::uint32_t *target, int imageWidth, int imageHeight,
                          const unsigned short *image, float cropLeft, float cropTop, float cropRight,
                          float cropBottom, float *outLeft, float *outTop, float *outRight, float *outBottom)
{
    if (!target || !image || viewWidth <= 0 || viewHeight <= 0 || imageWidth <= 0 || imageHeight <= 0) {
        for (float *o : {outLeft, outTop, outRight, outBottom})
            if (o)
                *o = -1.0f;
        return 0;
    }
    const MP_LetterboxRect box = MP_letterbox(viewWidth, viewHeight, imageWidth, imageHeight);
    if (outLeft && outTop && outRight) {
        writePlacement(box, viewWidth, viewHeight, outLeft, outTop, outRight, outBottom);
        return 1;
    }
    const std::uint32_t background = MP_viewBackgroundARGB();
    std::fill_n(target, std::int64_t(viewWidth) * viewHeight, background);
    const int W = box.width(), H = box.height();
    if (W > 0 && H > 0) {
        CropViewValues &v = CropTaskParamsV;
        v.target = target;
        v.viewWidth = viewWidth;
        v.imageWidth = imageWidth;
        v.imageHeight = imageHeight;
        v.image = image;
        v.box = box;
        v.Lc = box.left + nearInt(float(W - 1) * cropLeft) - (cropLeft >= 0.5f ? 1 : 0);
        v.Tc = box.top + nearInt(float(H - 1) * cropTop) - (cropTop >= 0.5f ? 1 : 0);
        v.Rc = box.left + nearInt(float(W - 1) * cropRight) + (cropRight <= 0.5f ? 1 : 0);
        v.Bc = box.top + nearInt(float(H - 1) * cropBottom) + (cropBottom <= 0.5f ? 1 : 0);
        TaskFuncParams params;
        params.values = &v;
        MP_RunBands(MP_task_previewCropView, params, box.top, H, MP_idealThreadCount);
    }
    writePlacement(box, viewWidth, viewHeight, outLeft, outTop, outRight, outBottom);
    return 1;
}

void MP_task_previewCropView(TaskFuncParams params)
{
    const CropViewValues &v = *static_cast<const CropViewValues *>(params.values);
    const MP_LetterboxRect &b = v.box;
    const float W = float(b.width()), H = float(b.height());
    for (int y = params.y_start; y < params.y_end; ++y) {
        const int sy = std::min(int(float(y - b.top) / H * float(v.imageHeight)), v.imageHeight - 1);
        const unsigned short *srow = v.image + std::int64_t(sy) * v.imageWidth * 3;
        std::uint32_t *out = v.target + std::int64_t(y) * v.viewWidth;
        const bool rowInside = v.Tc < y && y < v.Bc;
        for (int x = b.left; x < b.right; ++x) {
            const int sx = std::min(int(float(x - b.left) / W * float(v.imageWidth)), v.imageWidth - 1);
            const unsigned short *p = srow + std::int64_t(sx) * 3;
            const int r = p[0] >> 8, g = p[1] >> 8, bl = p[2] >> 8;
            if (rowInside && v.Lc < x && x < v.Rc) {
                out[x] = 0xFF000000u | std::uint32_t(r << 16) | std::uint32_t(g << 8) | std::uint32_t(bl);
            } else {
                const std::uint32_t grey = std::uint32_t((((r + 2 * g + bl) >> 2) + 32) >> 1);
                out[x] = 0xFF000000u | grey * 0x010101u;
            }
        }
    }
}

void MP_UI_calcCropViewShadowedText(unsigned short *image, const unsigned short *mask, int imageWidth,
                                    int maskWidth, int maskHeight, int textLeft, int textRight, int textTop,
                                    int textBottom, int boxLeft, int boxRight, int boxTop, int boxBottom)
{
    const int radius = 5;
    if (!image || !mask || imageWidth <= 0 || maskWidth <= 0 || maskHeight <= 0)
        return;
    int x0 = std::clamp(textLeft - radius, boxLeft, boxRight);
    int x1 = std::clamp(textRight + radius, boxLeft, boxRight);
    int y0 = std::clamp(textTop - radius, boxTop, boxBottom);
    int y1 = std::clamp(textBottom + radius, boxTop, boxBottom);
    // Only where both the image row and the mask exist.
    x0 = std::max({x0, 0, boxLeft});
    x1 = std::min({x1, imageWidth, boxLeft + maskWidth});
    y0 = std::max({y0, 0, boxTop});
    y1 = std::min(y1, boxTop + maskHeight);
    if (x0 >= x1 || y0 >= y1)
        return;
    ShadowValues &v = ShadowTaskParamsV;
    v.image = image;
    v.mask = mask;
    v.imageWidth = imageWidth;
    v.maskWidth = maskWidth;
    v.maskHeight = maskHeight;
    v.x0 = x0;
    v.x1 = x1;
    v.boxLeft = boxLeft;
    v.boxTop = boxTop;
    TaskFuncParams params;
    params.values = &v;
    MP_RunBands(MP_task_calcCropViewShadowedText, params, y0, y1 - y0, MP_GetBandCount());
}

void MP_task_calcCropViewShadowedText(TaskFuncParams params)
{
    const ShadowValues &v = *static_cast<const ShadowValues *>(params.values);
    const int radius = 5;
    auto letter = [&](int mx, int my) { return v.mask[(std::int64_t(my) * v.maskWidth + mx) * 3] != 0; };
    for (int y = params.y_start; y < params.y_end; ++y) {
        const int my = y - v.boxTop;
        for (int x = v.x0; x < v.x1; ++x) {
            const int mx = x - v.boxLeft;
            if (letter(mx, my))
                continue;
            const int ry0 = std::max(0, my - radius), ry1 = std::min(v.maskHeight - 1, my + radius);
            const int rx0 = std::max(0, mx - radius), rx1 = std::min(v.maskWidth - 1, mx + radius);
            const int a = (ry1 - ry0 + 1) * (rx1 - rx0 + 1);
            int n = 0;
            for (int wy = ry0; wy <= ry1; ++wy)
                for (int wx = rx0; wx <= rx1; ++wx)
                    n += letter(wx, wy);
            if (a <= 0)
                continue;
            const int w = int(float(a - n) / float(a) * 256.0f);
            unsigned short *p = v.image + (std::int64_t(y) * v.imageWidth + x) * 3;
            for (int c = 0; c < 3; ++c)
                p[c] = (unsigned short)((int(p[c]) * w) >> 8);
        }
    }
}
