/*
 * Cuts a 16-bit, three-channel picture to the crop rectangle, burns the caption into it and scales
 * the result to the save size. CreateCropLRTBvaluesFromData turns the relative edges into pixels,
 * and Apply runs the steps on a private copy, so the input picture is not changed. One zeroed
 * buffer of crop size serves first as the caption's mask and then, overwritten in place, as the
 * cropped picture; everything that needs the mask therefore has to run before the final copy loop.
 * Scaling comes last and also works when no crop was made.
 */
#include "images/CropOnSave.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/views/MP_cropview.h"
#include "images/CropData.h"

// The edges are half-open: right and bottom lie one past the last pixel, so the sizes are plain
// differences. Without a record or with an empty image the full size is returned. Each output
// pointer may be null.
void CreateCropLRTBvaluesFromData(const SCropData *crop, int width, int height, int *left, int *right, int *top,
                                  int *bottom, int *cropWidth, int *cropHeight)
{
    int l = 0, r = width, t = 0, b = height;
    if (crop && width > 0 && height > 0) {
        l = std::clamp(int(crop->fRRectCropRel.Left() * width), 0, width - 1);
        r = std::clamp(int(crop->fRRectCropRel.Right() * width), 1, width);
        t = std::clamp(int(crop->fRRectCropRel.Top() * height), 0, height - 1);
        b = std::clamp(int(crop->fRRectCropRel.Bottom() * height), 1, height);
        const float ratio = crop->fAspectRatio;
        if (ratio > 0.0f && std::isfinite(ratio) && r > l && b > t) {
            // The ratio is met by shrinking one side around the centre. A full 4000 x 3000 crop at
            // ratio 1.5 keeps its width; the height becomes 2666.67, rounded to 2667, and top =
            // 1500 - 1333.33 rounds to 167, so bottom is 2834.
            const double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
            double w = r - l, h = b - t;
            // Near 1 both sides take the same number, so they round alike and the result is
            // exactly square.
            if (std::fabs(ratio - 1.0f) < 0.001f) {
                w = h = std::min(w, h);
            } else if (w / h > ratio) {
                w = h * ratio;
            } else {
                h = w / ratio;
            }
            l = int(std::lround(cx - w / 2.0));
            t = int(std::lround(cy - h / 2.0));
            const int iw = std::max(1, int(std::lround(w))), ih = std::max(1, int(std::lround(h)));
            // Back inside the image when rounding pushed it out.
            l = std::clamp(l, 0, std::max(0, width - iw));
            t = std::clamp(t, 0, std::max(0, height - ih));
            r = std::min(width, l + iw);
            b = std::min(height, t + ih);
        }
    }
    if (left) *left = l;
    if (right) *right = r;
    if (top) *top = t;
    if (bottom) *bottom = b;
    if (cropWidth) *cropWidth = r - l;
    if (cropHeight) *cropHeight = b - t;
}

namespace CropOnSave {

// Halves both sides together until neither exceeds the limit. Odd sizes lose their remainder, so
// 9001 halves to 4500 and factor is only a nominal scale. The output pointers must not be null.
void RasterSize(int cropWidth, int cropHeight, int *rasterWidth, int *rasterHeight, int *factor)
{
    int w = cropWidth, h = cropHeight, f = 1;
    while (w > kMaxRasterSide || h > kMaxRasterSide) {
        w /= 2;
        h /= 2;
        f *= 2;
    }
    *rasterWidth = std::max(1, w);
    *rasterHeight = std::max(1, h);
    *factor = f;
}

namespace {

// Marks every crop pixel whose raster sample carries any light as a text
// pixel (65535 in all channels). False when the raster cannot be made.
bool RasterCaption(const SCropData &crop, int cropWidth, int cropHeight, std::uint16_t *mask)
{
    int rw = 0, rh = 0, factor = 1;
    RasterSize(cropWidth, cropHeight, &rw, &rh, &factor);
    std::printf("QImage scaling Faktor: %d - %d,%d\n", factor, rw, rh);
    QImage raster(rw, rh, QImage::Format_RGB32);
    if (raster.isNull())
        return false;
    raster.fill(0xff000000u);
    {
        // The enclosing block ends the painter before the raster's lines are read.
        QPainter painter(&raster);
        CropCaption::DrawTextOnDevice(painter, crop);
    }
    // Uses the true size ratio instead of 1 / factor, because the halving may have dropped
    // remainders.
    const float sx = float(rw) / float(cropWidth), sy = float(rh) / float(cropHeight);
    for (int y = 0; y < cropHeight; ++y) {
        const int ry = factor == 1 ? y : std::min(rh - 1, int(y * sy));
        const QRgb *line = reinterpret_cast<const QRgb *>(raster.constScanLine(ry));
        std::uint16_t *row = mask + std::size_t(y) * cropWidth * 3;
        for (int x = 0; x < cropWidth; ++x) {
            const int rx = factor == 1 ? x : std::min(rw - 1, int(x * sx));
            // The alpha byte is masked off; the fill set it to ff, and it would mark every pixel.
            // Only text pixels are written, so the mask must arrive zeroed.
            if (line[rx] & 0x00ffffffu)
                row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = 65535;
        }
    }
    return true;
}

} // namespace

// The flags bIsCropUsed and bIsScaleUsed are not consulted here; the rectangle, the caption and
// iSizeSave alone decide what happens. On false, out and the two sizes are left as they were.
bool Apply(const std::uint16_t *image, int width, int height, const SCropData &crop, std::vector<std::uint16_t> &out,
           int *outWidth, int *outHeight, bool *memoryShortage)
{
    if (memoryShortage)
        *memoryShortage = false;
    if (!image || width < 1 || height < 1)
        return false;
    int left = 0, right = 0, top = 0, bottom = 0, cw = 0, ch = 0;
    CreateCropLRTBvaluesFromData(&crop, width, height, &left, &right, &top, &bottom, &cw, &ch);

    const std::uint16_t *current = image;
    int curW = width, curH = height;
    std::vector<std::uint16_t> cropped;
    if (cw >= 1 && ch >= 1) {
        std::vector<std::uint16_t> work;
        try {
            cropped.assign(std::size_t(cw) * ch * 3, 0);
            work.assign(image, image + std::size_t(width) * height * 3);
        } catch (const std::bad_alloc &) {
            cropped.clear();
            cropped.shrink_to_fit();
            if (memoryShortage)
                *memoryShortage = true;
        }
        // An empty work buffer means that an allocation failed. The crop is then skipped, and
        // current still points at the whole input, which the scaling step may yet use.
        if (!work.empty()) {
            double start = MP_UI_GetActualTime();
            const bool hasText = !crop.strText.isEmpty();
            if (hasText) {
                RasterCaption(crop, cw, ch, cropped.data());
                std::printf("CropData.strText=%s\n%d ms - Paint subtitle to QImage\n",
                            crop.strText.toLatin1().constData(), int(MP_UI_CalcTimeDifference(start)));
            }
            std::printf("Crop Dimension: %d,%d to %d,%d\n", width, height, cw, ch);
            const std::size_t stride = std::size_t(width) * 3;
            if (hasText) {
                start = MP_UI_GetActualTime();
                // The bounds start inverted so that the first text pixel sets all four. They are
                // in image coordinates, while the mask is addressed relative to the crop's corner.
                int minX = right, maxX = left, minY = bottom, maxY = top;
                for (int y = top; y < bottom; ++y) {
                    const std::uint16_t *m = cropped.data() + std::size_t(y - top) * cw * 3;
                    for (int x = left; x < right; ++x)
                        if (m[(x - left) * 3]) {
                            minX = std::min(minX, x);
                            maxX = std::max(maxX, x);
                            minY = std::min(minY, y);
                            maxY = std::max(maxY, y);
                        }
                }
                std::printf("%d ms - Find minimum rectangle of Text (%d,%d)-(%d,%d)\n",
                            int(MP_UI_CalcTimeDifference(start)), minX, minY, maxX, maxY);
                start = MP_UI_GetActualTime();
                MP_UI_calcCropViewShadowedText(work.data(), cropped.data(), width, cw, ch, minX, maxX, minY, maxY,
                                               left, right, top, bottom);
                std::printf("%d ms - Paint Text Shadows\n", int(MP_UI_CalcTimeDifference(start)));
                if (crop.bHasBackground) {
                    start = MP_UI_GetActualTime();
                    int e = 2;
                    // The border around the text is derived from the text's height and is at least
                    // 2 pixels.
                    if (maxY >= minY)
                        e = std::max(2, int(MP_pow(float(maxY - minY) / 6.0f, 0.8f)) + 1);
                    int x0 = minX - e, x1 = maxX + e, y0 = minY - e, y1 = maxY + e;
                    // Each pass darkens the rectangle to 240/256 and then widens it by one pixel
                    // per side. The inner area is darkened four times, to about 77 percent, and
                    // the outermost ring once, to about 94, which gives a stepped edge. The limits
                    // are pulled back into the crop before each pass.
                    for (int pass = 0; pass < 4; ++pass) {
                        x0 = std::max(x0, left);
                        y0 = std::max(y0, top);
                        x1 = std::min(x1, right - 1);
                        y1 = std::min(y1, bottom - 1);
                        for (int y = y0; y < y1; ++y) {
                            std::uint16_t *p = work.data() + std::size_t(y) * stride;
                            for (int x = x0 * 3; x < x1 * 3; ++x)
                                p[x] = std::uint16_t((std::uint32_t(p[x]) * 240u) >> 8);
                        }
                        --x0;
                        --y0;
                        ++x1;
                        ++y1;
                    }
                    std::printf("%d ms - Paint Text Background\n", int(MP_UI_CalcTimeDifference(start)));
                }
            }
            start = MP_UI_GetActualTime();
            // Reads work only after shadows and darkening are in it. Text pixels mix 180 parts
            // white with 76 parts picture; the weights add up to 256, so white on white stays
            // 65535 and white on black gives 46079.
            for (int y = 0; y < ch; ++y) {
                std::uint16_t *c = cropped.data() + std::size_t(y) * cw * 3;
                const std::uint16_t *w = work.data() + std::size_t(y + top) * stride + std::size_t(left) * 3;
                for (int i = 0; i < cw * 3; i += 3) {
                    if (c[i]) {
                        for (int k = 0; k < 3; ++k)
                            c[i + k] = std::uint16_t((std::uint32_t(c[i + k]) * 180u + std::uint32_t(w[i + k]) * 76u) >> 8);
                    } else {
                        c[i] = w[i];
                        c[i + 1] = w[i + 1];
                        c[i + 2] = w[i + 2];
                    }
                }
            }
            std::printf("%d ms - Copy Text to Image\n", int(MP_UI_CalcTimeDifference(start)));
            current = cropped.data();
            curW = cw;
            curH = ch;
        }
    }

    const QSize save = crop.iSizeSave;
    // An unset save size or one equal to the current size needs no scaling.
    if (save.width() >= 1 && save.height() >= 1 && (save.width() != curW || save.height() != curH)) {
        std::vector<std::uint16_t> scaled;
        try {
            scaled.resize(std::size_t(save.width()) * save.height() * 3);
        } catch (const std::bad_alloc &) {
            scaled.clear();
        }
        // If the scaled buffer could not be allocated, the unscaled crop is handed back below,
        // provided there is one.
        if (!scaled.empty()) {
            MP_MT_zoomPreviewPicture(current, scaled.data(), float(save.width()), float(save.height()),
                                     float(save.width()), float(curW), float(curH), 0.0f, 0.0f, float(curW),
                                     float(curH));
            out.swap(scaled);
            *outWidth = save.width();
            *outHeight = save.height();
            return true;
        }
    }
    // Neither cropped nor scaled, so there is no new picture to hand over.
    if (current == image)
        return false;
    out.swap(cropped);
    *outWidth = curW;
    *outHeight = curH;
    return true;
}

} // namespace CropOnSave
