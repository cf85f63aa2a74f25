#include "core/views/MP_drawings.h"
#include "core/runtime/MP_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Argb = std::vector<std::uint32_t>;
using Rgb = std::vector<unsigned short>;

int red(std::uint32_t w) { return (w >> 16) & 255; }
int green(std::uint32_t w) { return (w >> 8) & 255; }
int blue(std::uint32_t w) { return w & 255; }

TEST(Drawings, GridOfFourDivisionsOnFiveRows)
{
    const int w = 11, h = 5;
    Rgb pic(w * h * 3, 1000);
    MP_UI_paintGrid(pic.data(), w, h, w, 4);
    // Rows 4, 3, 2, 1, 0; outer rows solid, inner rows blended, even columns only.
    EXPECT_EQ(pic[(0 * w + 4) * 3], 0xBFFF);
    EXPECT_EQ(pic[(4 * w + 2) * 3], 0xBFFF);
    const int blended = int(1000 * 0.5f + 24575.625f);
    for (int y = 1; y <= 3; ++y)
        EXPECT_EQ(pic[(y * w + 4) * 3 + 1], blended) << y;
    EXPECT_EQ(pic[(2 * w + 3) * 3], 1000); // odd column untouched on a row line (not a column line)
    // Columns 0, 2, 5, 7, 10: first and last solid on even rows, inner blended.
    EXPECT_EQ(pic[(2 * w + 0) * 3], 0xBFFF);
    EXPECT_EQ(pic[(2 * w + 10) * 3], 0xBFFF);
    EXPECT_EQ(pic[(0 * w + 5) * 3], blended); // odd column: only the column line
    EXPECT_EQ(pic[(1 * w + 5) * 3], 1000);

    Rgb none(w * h * 3, 7);
    MP_UI_paintGrid(none.data(), w, h, w, 0);
    EXPECT_EQ(none, Rgb(w * h * 3, 7));
}

TEST(Drawings, ThemeFieldColourAndMarker)
{
    const int w = 350, h = 150;
    Argb pic(w * h, 0);
    const int c = MP_UI_paintStyleColorSelect(pic.data(), w, h, w, 0, 0.0f, 0.0f);
    EXPECT_EQ(c, (99 << 16) | (53 << 8) | 53);
    // Only the lower-right quarter of the marker lies in the picture.
    EXPECT_EQ(pic[0], 0xFFE5E5E5u);
    EXPECT_EQ(pic[2 * w + 2], 0xFFE5E5E5u);
    EXPECT_EQ(pic[3 * w + 3], 0xFF191919u);
    EXPECT_EQ(pic[0 * w + 3], 0xFF191919u);
    EXPECT_EQ(pic[4 * w + 4] >> 24, 255u);
    EXPECT_NE(pic[4 * w + 4], 0xFF191919u);
    // Bottom rows run toward grey 0.4; bright toward 0.76.
    EXPECT_NEAR(green(pic[(h - 1) * w + 100]), 102, 2);
    const int brightCol = MP_UI_paintStyleColorSelect(pic.data(), w, h, w, 1, 0.5f, 0.999f);
    EXPECT_NEAR(red(std::uint32_t(brightCol)), 193, 3);

    EXPECT_EQ(MP_UI_paintStyleColorSelect(nullptr, w, h, w, 0, 0, 0), 0x5F5F5F);
    EXPECT_EQ(MP_UI_paintStyleColorSelect(pic.data(), w, 0, w, 0, 0, 0), 0x5F5F5F);
    EXPECT_EQ(MP_UI_paintStyleColorSelect(pic.data(), w, h, w, 0, 1.5f, 0.2f), 0x5F5F5F);
}

TEST(Drawings, ThemeSearchFindsFirstOccurrence)
{
    float x = -1, y = -1;
    // Key 0 and key 6 have the same colour: the first in row order wins.
    MP_UI_getStyleColorSelectPos(400, 100, (100 << 16) | (54 << 8) | 54, 0, &x, &y);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    // A colour of the field is found where it was drawn.
    MP_UI_getStyleColorSelectPos(400, 100, (54 << 16) | (100 << 8) | 54, 0, &x, &y);
    EXPECT_NEAR(x, 2.0f / 6.0f, 0.01f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    float keep = 7;
    MP_UI_getStyleColorSelectPos(400, 100, 0, 0, &keep, nullptr);
    EXPECT_EQ(keep, 7);
}

TEST(Drawings, PositionToColour)
{
    struct Case { float x, y, r, g, b; };
    const Case cases[] = {
        {0.5f, 0.5f, 1, 1, 1},      // centre: white
        {0.5f, 0.0f, 0, 0, 0},      // rim: value 0
        {0.0f, 0.0f, 0, 0, 0},      // corners outside the circle
        {1.0f, 1.0f, 0, 0, 0},
        {0.25f, 0.5f, 0.375f, 0.25f, 0.5f}, // hue 270, s 0.5, v 0.5: blue-violet
    };
    for (const Case &c : cases) {
        float r, g, b;
        MP_UI_PostoRGB(&r, &g, &b, c.x, c.y);
        EXPECT_NEAR(r, c.r, 1e-5) << c.x << "," << c.y;
        EXPECT_NEAR(g, c.g, 1e-5);
        EXPECT_NEAR(b, c.b, 1e-5);
    }
    // Red at the top (half radius), hue clockwise: yellow-green to the right.
    float r, g, b;
    MP_UI_PostoRGB(&r, &g, &b, 0.5f, 0.25f);
    EXPECT_NEAR(r, 0.5f, 1e-5);
    EXPECT_NEAR(g, 0.25f, 1e-5);
    MP_UI_PostoRGB(&r, &g, &b, 0.75f, 0.5f);
    EXPECT_GT(g, r);
    EXPECT_GT(g, b);
}

TEST(Drawings, ColourCircleRoundTrip)
{
    float x, y;
    MP_UI_RGBtoPos(&x, &y, 1, 1, 1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    MP_UI_RGBtoPos(&x, &y, 0, 0, 0);
    const float dx = (x - 0.5f) * 2, dy = (y - 0.5f) * 2;
    EXPECT_GE(std::sqrt(dx * dx + dy * dy), 1.0f);
    // Colours from the circle come back to (nearly) their position.
    const float pos[][2] = {{0.3f, 0.4f}, {0.6f, 0.7f}, {0.45f, 0.2f}, {0.7f, 0.45f}};
    for (const auto &p : pos) {
        float r, g, b;
        MP_UI_PostoRGB(&r, &g, &b, p[0], p[1]);
        MP_UI_RGBtoPos(&x, &y, r, g, b);
        EXPECT_NEAR(x, p[0], 1.5f / 256) << p[0];
        EXPECT_NEAR(y, p[1], 1.5f / 256) << p[1];
    }
}

TEST(Drawings, ColourCirclePictures)
{
    const int n = 40;
    Argb pic(n * n), grey(n * n);
    ASSERT_EQ(MP_UI_argb_paintColorCircle(pic.data(), n, n, n), 0);
    EXPECT_EQ(pic[20 * n + 20], 0xFFFFFFFFu);
    EXPECT_EQ(pic[0], 0xFF000000u);
    ASSERT_EQ(MP_UI_argb_paintColorCircleGreyscale(grey.data(), n, n, n, 1, 0, 0), 0);
    EXPECT_EQ(red(grey[10 * n + 20]), red(pic[10 * n + 20]));
    EXPECT_EQ(green(grey[10 * n + 20]), red(pic[10 * n + 20]));
    EXPECT_EQ(MP_UI_argb_paintColorCircle(nullptr, n, n, n), -2);
    EXPECT_EQ(MP_UI_argb_paintColorCircleGreyscale(nullptr, n, n, n, 1, 1, 1), -2);
}

TEST(Drawings, KelvinFactors)
{
    float r, g, b;
    MP_UI_GetRGBFromTemperatur(&r, &g, &b, 6500);
    EXPECT_NEAR(r, 1.0f, 0.02f);
    EXPECT_NEAR(g, 1.0f, 0.02f);
    EXPECT_NEAR(b, 1.0f, 0.02f);
    MP_UI_GetRGBFromTemperatur(&r, &g, &b, 2000);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_NEAR(g, 0.29f, 0.01f);
    EXPECT_NEAR(b, 0.01f, 0.005f);
    MP_UI_GetRGBFromTemperatur(&r, nullptr, nullptr, 700);
    EXPECT_FLOAT_EQ(r, 0.0f);
    MP_UI_GetRGBFromTemperatur(&r, &g, &b, 15000);
    EXPECT_LT(r, 0.7f);
    EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST(Drawings, TemperatureStrip)
{
    const int w = 100, h = 30;
    Argb pic(w * h, 0);
    const float pos = (6500.0f - 1000.0f) / 15500.0f;
    EXPECT_FLOAT_EQ(MP_UI_paintColorTemperatur(pic.data(), w, h, w, 1000, 16500, pos), 1000 + 15500 * pos);
    const int mx = int(w * pos);
    // The marker column is inverted, every row equal.
    float r, g, b;
    MP_UI_GetRGBFromTemperatur(&r, &g, &b, float(mx) / w * 15500 + 1000);
    EXPECT_EQ(red(pic[mx]), int(255 * (1 - r)));
    EXPECT_EQ(pic[mx], pic[(h - 1) * w + mx]);
    MP_UI_GetRGBFromTemperatur(&r, &g, &b, 1000);
    EXPECT_EQ(blue(pic[0]), int(255 * b));
    EXPECT_EQ(MP_UI_paintColorTemperatur(nullptr, w, h, w, 1000, 16500, 0.5f), -2.0f);
    // A marker at the right end stays in the picture.
    MP_UI_paintColorTemperatur(pic.data(), w, h, w, 1000, 16500, 1.0f);
}

TEST(Drawings, ExponentCurveAndKernelShape)
{
    const int w = 20, h = 10;
    Argb pic(w * h, 0);
    ASSERT_EQ(MP_UI_argb_paintOptimizeLatitudeExponent(pic.data(), w, h, w, 1.0f), 0);
    EXPECT_EQ(pic[0], 0xFF2E2E2Eu);                     // column 0: v = 0, nothing under the curve
    EXPECT_EQ(pic[(h - 1) * w + 10], 0xFF7F7F7Fu);      // v = 0.5, level 127
    EXPECT_EQ(pic[4 * w + 10], 0xFF2E2E2Eu);            // top = 5
    EXPECT_EQ(pic[5 * w + 10], 0xFF7F7F7Fu);
    Rgb pic16(w * h * 3, 0);
    ASSERT_EQ(MP_UI_paintOptimizeLatitudeExponent(pic16.data(), w, h, w, 1.0f), 0);
    EXPECT_EQ(pic16[(5 * w + 10) * 3], int(0.5f * 65535));
    EXPECT_EQ(pic16[(4 * w + 10) * 3], 0);

    ASSERT_EQ(MP_UI_argb_paintSuperquadricKernel(pic.data(), w, h, w, 2.0f), 0);
    // e = 2 is a circle-like ellipse: full width at the middle row.
    EXPECT_EQ(pic[5 * w + 0], 0xFFFFFFFFu);
    EXPECT_EQ(pic[0 * w + 10], 0xFFFFFFFFu);             // vertical axis
    EXPECT_EQ(pic[0 * w + 0], 0xFF2E2E2Eu);              // outside the shape
    EXPECT_EQ(pic[5 * w + (w - 1)], 0xFFFFFFFFu);        // shape covers it (h = 10)
    Rgb k16(w * h * 3, 0);
    ASSERT_EQ(MP_UI_paintSuperquadricKernel(k16.data(), w, h, w, 2.0f), 0);
    EXPECT_EQ(k16[(5 * w + 0) * 3], 0xFFFF);
    EXPECT_EQ(k16[(0 * w + 0) * 3], 0);
    EXPECT_EQ(MP_UI_argb_paintSuperquadricKernel(nullptr, w, h, w, 2), -2);
    EXPECT_EQ(MP_UI_paintSuperquadricKernel(nullptr, w, h, w, 2), -2);
    EXPECT_EQ(MP_UI_argb_paintOptimizeLatitudeExponent(nullptr, w, h, w, 2), -2);
    EXPECT_EQ(MP_UI_paintOptimizeLatitudeExponent(nullptr, w, h, w, 2), -2);
    // NaN shape and exponent draw without faults.
    MP_UI_argb_paintSuperquadricKernel(pic.data(), w, h, w, NAN);
    MP_UI_argb_paintOptimizeLatitudeExponent(pic.data(), w, h, w, NAN);
}

TEST(Drawings, GradationCurveColoursAndClamp)
{
    MP_UI_SetDisplayPointSize(1);
    const int w = 30, h = 20;
    Rgb pic(w * h * 3, 0);
    // A curve rising far above 1 at the right end and below 0 at the left.
    const float pts[12] = {0.0f, -0.5f, 0.2f, -0.2f, 0.4f, 0.3f, 0.6f, 0.7f, 0.8f, 1.3f, 1.0f, 2.0f};
    ASSERT_EQ(MP_UI_paintGradationsSpline(pic.data(), w, h, w, pts, 0), 0);
    // Below 0: blue, drawn on the bottom row; above 1: red-orange on the top row.
    const unsigned short *bottom = &pic[((h - 1) * w + 3) * 3];
    EXPECT_EQ(bottom[0], 16000);
    EXPECT_EQ(bottom[2], 52000);
    const unsigned short *top = &pic[(0 * w + 27) * 3];
    EXPECT_EQ(top[0], 52000);
    EXPECT_EQ(top[1], 22000);
    Rgb half(w * h * 3, 0);
    const float flat[12] = {0, 0.5f, 0.2f, 0.5f, 0.4f, 0.5f, 0.6f, 0.5f, 0.8f, 0.5f, 1, 0.5f};
    MP_UI_paintGradationsSpline(half.data(), w, h, w, flat, 1);
    const unsigned short *mid = &half[(10 * w + 15) * 3];
    EXPECT_EQ(mid[0], 52000);
    EXPECT_EQ(mid[1], 26000);
    EXPECT_EQ(mid[2], 26000);
    EXPECT_EQ(MP_UI_paintGradationsSpline(nullptr, w, h, w, pts, 0), -2);
}

TEST(Drawings, LineClippedOnEverySide)
{
    const int pitch = 12, w = 10, h = 4;
    Argb pic(pitch * h, 0);
    // Length 0: the single pixel (x0, y0).
    ASSERT_EQ(MP_lineToArgbPitchBuffer(pic.data(), pitch, w, h, 1, 2, 3, 3.7f, 2.2f, 3.7f, 2.2f), 0);
    EXPECT_EQ(pic[2 * pitch + 3], 0xFF010203u);
    // A horizontal line longer than the picture is high reaches the right
    // edge (the steps are not cut at the height), and nothing spills into
    // the padding columns.
    std::fill(pic.begin(), pic.end(), 0);
    MP_lineToArgbPitchBuffer(pic.data(), pitch, w, h, 255, 0, 0, -5.0f, 1.0f, 40.0f, 1.0f);
    for (int x = 0; x < w; ++x)
        EXPECT_EQ(pic[1 * pitch + x], 0xFFFF0000u) << x;
    EXPECT_EQ(pic[1 * pitch + 10], 0u);
    EXPECT_EQ(pic[1 * pitch + 11], 0u);
    // A vertical line far outside in both directions draws only inside.
    std::fill(pic.begin(), pic.end(), 0);
    MP_lineToArgbPitchBuffer(pic.data(), pitch, w, h, 0, 255, 0, 5.5f, -1e6f, 5.5f, 1e6f);
    int count = 0;
    for (std::uint32_t v : pic)
        count += v != 0;
    EXPECT_EQ(count, h);
    // Against every step walked naively.
    std::fill(pic.begin(), pic.end(), 0);
    const float x0 = -3.2f, y0 = 5.1f, x1 = 13.6f, y1 = -2.3f;
    MP_lineToArgbPitchBuffer(pic.data(), pitch, w, h, 9, 9, 9, x0, y0, x1, y1);
    Argb ref(pitch * h, 0);
    const float dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    for (int i = 0; i < int(len); ++i) {
        const int px = int((i + 0.5f) * dx / len + x0), py = int((i + 0.5f) * dy / len + y0);
        if (px >= 0 && px < w && py >= 0 && py < h)
            ref[py * pitch + px] = 0xFF090909u;
    }
    EXPECT_EQ(pic, ref);
    EXPECT_EQ(MP_lineToArgbPitchBuffer(nullptr, pitch, w, h, 0, 0, 0, 0, 0, 1, 1), -2);
    EXPECT_EQ(MP_lineToArgbPitchBuffer(pic.data(), pitch, w, h, 0, 0, 0, NAN, 0, 1, 1), 0);
}

} // namespace
