// Position picker label.

#include "core/views/MP_positionbox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_tables.h"
#include "core/pixels/MP_zoom.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/paint/MP_paint_services.h"
#include "core/views/MP_drawings.h"

namespace {

// Builds the picker's label in a 16-bit RGB scratch picture and converts it to ARGB at the end.
// The main function clears the scratch, adds background and image, then runs the overlay of each
// mode flag that is set, in a fixed order, so later overlays lie on top of earlier ones. The flags
// are independent, and all modes read the same values array from index 0. The helpers draw in
// place; the curve helper also overwrites the shared MP_temp_table, so code that needs that table
// must not run at the same time.
const unsigned short kGuide = 52000;

// Draws a white cross with arms of 8 pixels and then the point marker on its centre.
void crosshairAndPoint(unsigned short *pic, int W, int H, float px, float py)
{
    MP_lineToBuffer(pic, W, H, 65535, 65535, 65535, px, py - 8.0f, px, py + 8.0f);
    MP_lineToBuffer(pic, W, H, 65535, 65535, 65535, px - 8.0f, py, px + 8.0f, py);
    // Converting NaN or a huge float to int is undefined, so non-finite values become 0 and others
    // are limited first. The limit of a million still lies far outside usual pictures.
    const int ix = std::isfinite(px) ? int(std::clamp(px, -1.0e6f, 1.0e6f)) : 0;
    const int iy = std::isfinite(py) ? int(std::clamp(py, -1.0e6f, 1.0e6f)) : 0;
    MP_paintPoint(ix, iy, W, H, W, MP_UI_GetDisplayPointSize(), pic);
}

void pointAt(unsigned short *pic, int W, int H, float x, float y)
{
    const int ix = std::isfinite(x) ? int(std::clamp(x, -1.0e6f, 1.0e6f)) : 0;
    const int iy = std::isfinite(y) ? int(std::clamp(y, -1.0e6f, 1.0e6f)) : 0;
    MP_paintPoint(ix, iy, W, H, W, MP_UI_GetDisplayPointSize(), pic);
}

// Turns the picture into a dim grey preview of the curve, adds a ramp strip at the bottom and
// draws the curve last, over both. v holds six interleaved pairs; the spline takes the even
// entries first, then the odd ones.
void curveMode(unsigned short *pic, int W, int H, const float *v, int colourMode, int identityLine)
{
    float wr, wg, wb;
    MP_UI_GetLuminanzConvRGB(&wr, &wg, &wb);
    // Weights in units of 1 / 16384, undone by the shift by 14 below. Being 64-bit, they also make
    // the products 64-bit.
    const std::int64_t iwR = int(16384.0f * wr), iwG = int(16384.0f * wg), iwB = int(16384.0f * wb);
    float *table = MP_temp_table;
    for (int i = 0; i < 256; ++i)
        table[i] = MP_cubicSpline(1, float(i) / 255.0f, v[0], v[2], v[4], v[6], v[8], v[10], v[1], v[3], v[5], v[7],
                                  v[9], v[11]);
    const std::int64_t n = std::int64_t(W) * H;
    for (std::int64_t i = 0; i < n; ++i) {
        unsigned short *p = pic + i * 3;
        // The limit keeps l >> 8 within the 256 table entries even if the weights add up to
        // slightly more than 1.
        const std::int64_t l = std::min<std::int64_t>(65535, (p[0] * iwR + p[1] * iwG + p[2] * iwB) >> 14);
        // Mixes 10% of the original brightness with 90% of the curve's result. Scaling by 32767
        // makes white half bright, so that the lines drawn later stand out.
        const float f = float(l) / 65535.0f * 0.1f + table[l >> 8] * 0.9f;
        const unsigned short g = (unsigned short)std::clamp(int(f * 32767.0f), 0, 65535);
        p[0] = p[1] = p[2] = g;
    }
    int tint[3] = {255, 255, 255};
    switch (colourMode) {
    case 1: case 5: tint[0] = 255, tint[1] = 96, tint[2] = 64; break;
    case 2: case 6: tint[0] = 96, tint[1] = 255, tint[2] = 96; break;
    case 3: case 7: tint[0] = 96, tint[1] = 96, tint[2] = 255; break;
    default: break;
    }
    // The strip takes the last 12 rows, or the whole picture if it is lower than that.
    const int stripTop = std::max(0, H - 12);
    const float q = float(W) / 11.0f;
    for (int x = 0; x < W; ++x) {
        bool tick = false;
        int value;
        // Modes up to 3 get an even ramp with ticks at ten columns, which cut the width into 11
        // parts: W = 220 puts them at 20, 40 and so on up to 200. Higher modes get a squared ramp
        // without ticks, where the middle column reaches a quarter of full brightness.
        if (colourMode <= 3) {
            value = int(float(x) / float(W) * 65535.0f);
            for (int k = 1; k <= 10; ++k)
                tick = tick || int(float(k) * q) == x;
        } else {
            value = int(float(x) * (float(x) / float(W)) / float(W) * 65535.0f);
        }
        for (int y = stripTop; y < H; ++y) {
            unsigned short *p = pic + (std::int64_t(y) * W + x) * 3;
            if (y == stripTop || tick) {
                // Runs against the ramp to stay visible: 38911 at the dark end, 6144 at the bright
                // end.
                p[0] = p[1] = p[2] = (unsigned short)((77823 - value) >> 1);
            } else {
                for (int c = 0; c < 3; ++c)
                    p[c] = (unsigned short)((tint[c] * value) >> 8);
            }
        }
    }
    if (identityLine)
        MP_lineToBufferOpacity(pic, W, H, 65535, 65535, 65535, 0.0f, float(H), float(W), 0.0f, 0.4f);
    MP_UI_paintGradationsSpline(pic, W, H, W, v, colourMode);
}

} // namespace

int MP_UI_positionBox(int sourceWidth, int sourceHeight, const unsigned short *source, int width, int height,
                      std::uint32_t *out, const float *values, int backgroundRed, int backgroundGreen,
                      int backgroundBlue, int fillBackground, int showImage, int modePosition, int modeTwoPoints,
                      int modeThreePoints, int modeCurve, int modeColour, int positionType, int colourMode,
                      int identityLine)
{
    if (!out || width <= 0 || height <= 0)
        return -2;
    const int W = width, H = height;
    // Three channels of two bytes per pixel, multiplied in 64 bits so that a large box does not
    // overflow int.
    const std::uint64_t bytes = std::uint64_t(W) * std::uint64_t(H) * 6;
    unsigned short *pic = static_cast<unsigned short *>(MP_UpdateBuffer(bytes));
    if (!pic)
        return -2;
    // Pixels that no later step touches come out black instead of showing earlier scratch content.
    std::memset(pic, 0, bytes);
    const std::int64_t n = std::int64_t(W) * H;
    if (fillBackground)
        for (std::int64_t i = 0; i < n; ++i) {
            pic[i * 3] = (unsigned short)backgroundRed;
            pic[i * 3 + 1] = (unsigned short)backgroundGreen;
            pic[i * 3 + 2] = (unsigned short)backgroundBlue;
        }
    if (showImage && source && sourceWidth > 0 && sourceHeight > 0)
        MP_UI_zoomPreviewPicture(source, pic, float(W), float(H), float(W), float(sourceWidth), float(sourceHeight),
                                 0, 0, float(sourceWidth), float(sourceHeight));
    static const float kNoValues[12] = {};
    // Without values all modes read zeros. A caller's array must be long enough for the modes set:
    // 2 floats for a position, 4 for two points, 5 for a colour, 6 for three points and 12 for a
    // curve.
    const float *v = values ? values : kNoValues;
    const float fW = float(W), fH = float(H);

    if (modePosition) {
        const float px = fW * v[0], py = fH * v[1];
        MP_UI_paintGrid(pic, W, H, W, 4);
        switch (positionType) {
        case 0:
            crosshairAndPoint(pic, W, H, px, py);
            break;
        case 1:
            // A sun marker: 64 black rays of 9 pixels form a dark disc, and 16 yellow rays go on
            // top, so the black loop has to come first.
            for (int i = 0; i < 64; ++i) {
                const float a = float(i) * 3.1415927f / 32.0f;
                MP_lineToBuffer(pic, W, H, 0, 0, 0, px + float(int(9.0f * std::sin(a))),
                                py + float(int(9.0f * std::cos(a))), px, py);
            }
            for (int i = 0; i < 16; ++i) {
                const float a = float(i) * 3.1415927f / 8.0f;
                MP_lineToBuffer(pic, W, H, 65535, 65535, 0, px + float(int(9.0f * std::sin(a))),
                                py + float(int(9.0f * std::cos(a))), px, py);
            }
            break;
        case 2:
            MP_UI_zoomPreviewPicture(MP_pic_mandelbrot, pic, fW, fH, fW, float(MP_MANDELBROT_SIZE),
                                     float(MP_MANDELBROT_SIZE), 0, 0, float(MP_MANDELBROT_SIZE),
                                     float(MP_MANDELBROT_SIZE));
            crosshairAndPoint(pic, W, H, px, py);
            break;
        case 3:
            MP_lineToBuffer3x3(pic, W, H, kGuide, kGuide, kGuide, 0.0f, py, fW, py);
            crosshairAndPoint(pic, W, H, px, py);
            break;
        default:
            break;
        }
    }
    if (modeTwoPoints) {
        const float ax = fW * v[0], ay = fH * v[1], bx = fW * v[2], by = fH * v[3];
        MP_UI_paintGrid(pic, W, H, W, 4);
        const float dx = bx - ax, dy = by - ay, len = std::sqrt(dx * dx + dy * dy);
        // Lengthens the line by 1000 pixels beyond both points. For a = (10, 20) and b = (40, 60)
        // the length is 50, the extension (600, 800), and the line runs from (-590, -780) to (640,
        // 860).
        const float ex = dx * 1000.0f / len, ey = dy * 1000.0f / len; // NaN for coinciding points: no line
        MP_lineToBuffer3x3(pic, W, H, kGuide, kGuide, kGuide, ax - ex, ay - ey, bx + ex, by + ey);
        pointAt(pic, W, H, ax, ay);
        pointAt(pic, W, H, bx, by);
    }
    if (modeThreePoints) {
        const float ax = fW * v[0], ay = fH * v[1], bx = fW * v[2], by = fH * v[3], cx = fW * v[4], cy = fH * v[5];
        MP_lineToBuffer(pic, W, H, kGuide, kGuide, kGuide, ax, ay, bx, by);
        MP_lineToBuffer(pic, W, H, kGuide, kGuide, kGuide, bx, by, cx, cy);
        MP_lineToBuffer(pic, W, H, kGuide, kGuide, kGuide, cx, cy, ax, ay);
        pointAt(pic, W, H, ax, ay);
        pointAt(pic, W, H, bx, by);
        pointAt(pic, W, H, cx, cy);
    }
    // Comes after the position and point modes, so their marks are turned to grey as well.
    if (modeCurve)
        curveMode(pic, W, H, v, colourMode, identityLine);
    if (modeColour) {
        MP_UI_zoomPreviewPicture(MP_pic_colorcicle, pic, fW, fH, fW, float(MP_COLORCIRCLE_SIZE),
                                 float(MP_COLORCIRCLE_SIZE), 0, 0, float(MP_COLORCIRCLE_SIZE),
                                 float(MP_COLORCIRCLE_SIZE));
        auto channel = [](float c) {
            // NaN counts as 0, and the clamp keeps the product within 16 bits.
            return (unsigned short)(int(65535.0f * (c == c ? std::clamp(c, 0.0f, 1.0f) : 0.0f)) & 0xFFFF);
        };
        const unsigned short r = channel(v[2]), g = channel(v[3]), b = channel(v[4]);
        // Paints the chosen colour as a diamond around each corner of the box, 61 pixels wide in
        // its middle row. Much of each diamond lies outside the picture, and this loop leaves the
        // bounds test to MP_paintPixel.
        for (int dy = -30; dy <= 30; ++dy) {
            const int span = 30 - std::abs(dy);
            for (int dx = -span; dx <= span; ++dx) {
                MP_paintPixel(dx, dy, W, H, W, pic, r, g, b);
                MP_paintPixel(W + dx, dy, W, H, W, pic, r, g, b);
                MP_paintPixel(dx, H + dy, W, H, W, pic, r, g, b);
                MP_paintPixel(W + dx, H + dy, W, H, W, pic, r, g, b);
            }
        }
        crosshairAndPoint(pic, W, H, fW * v[0], fH * v[1]);
    }
    for (std::int64_t i = 0; i < n; ++i) {
        const unsigned short *p = pic + i * 3;
        out[i] = 0xFF000000u | (std::uint32_t(p[0] >> 8) << 16) | (std::uint32_t(p[1] >> 8) << 8) |
                 std::uint32_t(p[2] >> 8);
    }
    return 0;
}
