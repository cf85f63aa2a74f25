/*
 * Checks the drawing helpers for lines, markers, single pixels and circles on RGB48 pictures, then
 * the global mask buffers and lookup tables of the paint code. The main line test draws each case
 * through the library and through a slow reference that walks every step, and requires identical
 * pictures. The buffer, table and stencil tests work on process-wide state, so those that change
 * the thread count, the output flag or the quality mode set it again before they end. Pictures are
 * row-major with three 16 bit samples a pixel.
 */
#include "core/paint/MP_paint_services.h"
#include "core/runtime/kernelthreads.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using fixtures::Buffer16;

namespace {

// Every step of the line, the slow way.
enum LineKind { Plain, Block, Opacity };
// Reference for the three line functions: one sample per unit of length, starting at 0.5, floored
// to a pixel and clipped pixel by pixel. From (2, 3) to (20, 14) the length is 21.1, so 21 steps
// run from pixel (2, 3) to (19, 13); the end point itself is not reached.
Buffer16 naiveLine(Buffer16 pic, int w, int h, float x0, float y0, float x1, float y1, LineKind kind, float m = 0)
{
    const unsigned short col[3] = {1000, 2000, 3000};
    auto put = [&](long x, long y) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        // Opacity mixes in float and truncates: 10000 under colour 1000 at m = 0.5 becomes 5500.
        // Results are compared exactly, so the order of operations counts.
        unsigned short *p = &pic[(std::size_t(y) * w + x) * 3];
        for (int c = 0; c < 3; ++c)
            p[c] = kind == Opacity ? (unsigned short)int(float(p[c]) * (1.0f - m) + float(col[c]) * m) : col[c];
    };
    float ex = x1 - x0, ey = y1 - y0;
    const float len = std::sqrt(ex * ex + ey * ey);
    // A start equal to the end is one pixel, whereas a length between 0 and 1 truncates to no step
    // at all.
    const long count = len == 0.0f ? 1 : long(len);
    if (len > 0) {
        ex /= len;
        ey /= len;
    }
    for (long i = 0; i < count; ++i) {
        const float t = float(i) + 0.5f;
        const long x = len == 0.0f ? long(std::floor(x0)) : long(std::floor(x0 + t * ex));
        const long y = len == 0.0f ? long(std::floor(y0)) : long(std::floor(y0 + t * ey));
        if (kind == Block) {
            for (long dy = -1; dy <= 1; ++dy)
                for (long dx = -1; dx <= 1; ++dx)
                    put(x + dx, y + dy);
        } else {
            // Two steps can fall on one pixel, and Opacity then blends it twice: from (0, 0) along
            // the diagonal, t = 1.5 and 2.5 give 1.06 and 1.77, both pixel (1, 1).
            put(x, y);
        }
    }
    return pic;
}

// Takes the picture by value, which leaves the caller's base intact for the next case. The colour
// literals must equal those in naiveLine, and 0 is the expected return value even if the line
// misses the picture.
Buffer16 drawLine(Buffer16 pic, int w, int h, float x0, float y0, float x1, float y1, LineKind kind, float m = 0)
{
    int rc = 0;
    if (kind == Plain)
        rc = MP_lineToBuffer(pic.data(), w, h, 1000, 2000, 3000, x0, y0, x1, y1);
    else if (kind == Block)
        rc = MP_lineToBuffer3x3(pic.data(), w, h, 1000, 2000, 3000, x0, y0, x1, y1);
    else
        rc = MP_lineToBufferOpacity(pic.data(), w, h, 1000, 2000, 3000, x0, y0, x1, y1, m);
    EXPECT_EQ(rc, 0);
    return pic;
}

} // namespace

TEST(PaintLines, MatchNaiveStepping)
{
    const int w = 23, h = 17;
    const Buffer16 base = fixtures::noiseRGB48(w, h, 9);
    struct Case {
        float x0, y0, x1, y1;
    };
    const Case cases[] = {
        {2, 3, 20, 14},        {20.5f, 1, 0.2f, 16.7f}, {-10, -5, 40, 30},  {5, 5, 5, 5},
        {-30, 8, 60, 8.5f},    {11, -40, 12, 50},       {22.9f, 16.9f, 0, 0}, {0, 16, 22, 0},
        {3, 3, 3.3f, 3.3f}, // length below 1: nothing
    };
    for (LineKind kind : {Plain, Block, Opacity})
        for (const Case &c : cases) {
            // Exact equality means that clipping may skip steps but must not shift the position of
            // those that remain.
            EXPECT_EQ(drawLine(base, w, h, c.x0, c.y0, c.x1, c.y1, kind, 0.4f),
                      naiveLine(base, w, h, c.x0, c.y0, c.x1, c.y1, kind, 0.4f))
                << kind << ": " << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
        }
}

TEST(PaintLines, PointAndShortLine)
{
    Buffer16 pic(5 * 4 * 3, 0);
    // (2.2, 1.7) floors to column 2, row 1, which is pixel 7 of the 5 wide picture; its samples 21
    // to 23 are the only ones set.
    pic = drawLine(pic, 5, 4, 2.2f, 1.7f, 2.2f, 1.7f, Plain);
    for (std::size_t i = 0; i < pic.size(); ++i)
        EXPECT_EQ(pic[i] != 0, i / 3 == 1 * 5 + 2) << i;
    const Buffer16 blank(5 * 4 * 3, 0);
    EXPECT_EQ(drawLine(blank, 5, 4, 1, 1, 1.3f, 1.4f, Plain), blank); // length 0.5
}

TEST(PaintLines, ClippedOnEverySide)
{
    const Buffer16 blank(6 * 5 * 3, 0);
    // Just left of and above the picture: truncation toward zero would have
    // put these on column 0 and row 0.
    EXPECT_EQ(drawLine(blank, 6, 5, -0.9f, 0.5f, -0.9f, 4.5f, Plain), blank);
    EXPECT_EQ(drawLine(blank, 6, 5, 0.5f, -0.6f, 5.5f, -0.6f, Plain), blank);
    EXPECT_EQ(drawLine(blank, 6, 5, 6.0f, 0.5f, 6.0f, 4.5f, Plain), blank);
    // A long line costs only the steps inside and draws row 2.
    Buffer16 pic = drawLine(blank, 6, 5, -1.0e4f, 2.5f, 1.0e4f, 2.5f, Plain);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(pic[(y * 6 + x) * 3], y == 2 ? 1000 : 0) << x << "," << y;
    // An enormous one (two billion steps) returns at once and stays in row 2
    // (single precision spaces its steps far apart out there).
    pic = drawLine(blank, 6, 5, -1.0e9f, 2.5f, 1.0e9f, 2.5f, Plain);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            if (y != 2) {
                // Floats near 1e9 are 64 apart, more than the picture's 6 columns, so how much of
                // row 2 gets painted is left open.
                EXPECT_EQ(pic[(y * 6 + x) * 3], 0) << x << "," << y;
            }
}

TEST(PaintLines, BadInput)
{
    Buffer16 pic(4 * 4 * 3, 0);
    const Buffer16 blank = pic;
    EXPECT_EQ(MP_lineToBuffer(nullptr, 4, 4, 1, 1, 1, 0, 0, 3, 3), -2);
    EXPECT_EQ(MP_lineToBuffer3x3(nullptr, 4, 4, 1, 1, 1, 0, 0, 3, 3), -2);
    EXPECT_EQ(MP_lineToBufferOpacity(nullptr, 4, 4, 1, 1, 1, 0, 0, 3, 3, 0.5f), -2);
    // A coordinate that is not finite is no error: the call returns 0 and draws nothing, unlike
    // the -2 for a null picture.
    for (float bad : {NAN, INFINITY, -INFINITY}) {
        EXPECT_EQ(MP_lineToBuffer(pic.data(), 4, 4, 1, 1, 1, bad, 0, 3, 3), 0);
        EXPECT_EQ(MP_lineToBuffer3x3(pic.data(), 4, 4, 1, 1, 1, 0, 0, 3, bad), 0);
    }
    EXPECT_EQ(pic, blank);
    // A NaN opacity counts as 0: the picture is unchanged.
    Buffer16 noise = fixtures::noiseRGB48(4, 4, 3);
    const Buffer16 before = noise;
    MP_lineToBufferOpacity(noise.data(), 4, 4, 0, 0, 0, 0, 0, 3, 3, NAN);
    EXPECT_EQ(noise, before);
}

TEST(PaintPoints, MarkerAtCornerIsDrawnAroundOneOne)
{
    const int w = 6, h = 5;
    Buffer16 pic(std::size_t(w) * h * 3, 7);
    // The centre moves from (0, 0) to (1, 1), so that a marker of size 1 fits in the picture. It
    // is a plus: of the 3 x 3 block the four corners stay 7, the centre gets 0xFFFF and the arms
    // 0x3FFF.
    MP_paintPoint(0, 0, w, h, w, 1, pic.data());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int want = 7;
            if (x <= 2 && y <= 2 && !((x == 0 || x == 2) && (y == 0 || y == 2)))
                want = (x == 1 && y == 1) ? 0xFFFF : 0x3FFF;
            EXPECT_EQ(pic[(y * w + x) * 3 + 1], want) << x << "," << y;
        }
    // Half opacity: (128 * m + c * 128) >> 8.
    Buffer16 pic2(std::size_t(w) * h * 3, 1000);
    MP_paintPointOpacity(3, 2, w, h, w, 1, 0.5f, pic2.data());
    // An opacity of 0.5 becomes weight 128 of 256 for both parts, so the centre is (8388480 +
    // 128000) >> 8 = 33267.
    EXPECT_EQ(pic2[(2 * w + 3) * 3], (128 * 0xFFFF + 1000 * 128) >> 8);
    EXPECT_EQ(pic2[(1 * w + 3) * 3], (128 * 0x3FFF + 1000 * 128) >> 8);
    EXPECT_EQ(pic2[(1 * w + 2) * 3], 1000);
    // A huge marker stays inside the picture.
    MP_paintPoint(2, 2, w, h, w, INT_MAX / 2, pic.data());
    MP_paintPoint(2, 2, 1, 1, 1, 3, pic.data());
}

TEST(PaintPoints, PixelInsideOnly)
{
    Buffer16 pic(4 * 3 * 3, 0);
    MP_paintPixel(3, 2, 4, 3, 4, pic.data(), 1, 2, 3);
    // Without a column check, x = 4 in row 0 would land on pixel (0, 1), because the picture is 4
    // wide. The colour 9 makes such a write visible.
    MP_paintPixel(4, 0, 4, 3, 4, pic.data(), 9, 9, 9);
    MP_paintPixel(-1, 0, 4, 3, 4, pic.data(), 9, 9, 9);
    MP_paintPixel(0, 3, 4, 3, 4, pic.data(), 9, 9, 9);
    MP_paintPixel(0, 0, 4, 3, 4, nullptr, 9, 9, 9);
    Buffer16 want(4 * 3 * 3, 0);
    want[(2 * 4 + 3) * 3] = 1;
    want[(2 * 4 + 3) * 3 + 1] = 2;
    want[(2 * 4 + 3) * 3 + 2] = 3;
    EXPECT_EQ(pic, want);
}

// Pixels of a circle drawn on a blank picture.
std::vector<std::pair<int, int>> circlePixels(int dash, int w, int h, float x, float y, float r)
{
    Buffer16 pic(std::size_t(w) * h * 3, 0);
    MP_paintCircle(dash, w, h, pic.data(), 10, 20, 30, x, y, r);
    std::vector<std::pair<int, int>> px;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const unsigned short *p = &pic[(std::size_t(j) * w + i) * 3];
            if (p[0] || p[1] || p[2]) {
                // The colour arguments are stored times 256: 10 becomes 2560.
                EXPECT_EQ(p[0], 2560);
                EXPECT_EQ(p[1], 5120);
                EXPECT_EQ(p[2], 7680);
                // The scan runs row by row, so equal pixel sets give equal vectors and can be
                // compared directly.
                px.emplace_back(i, j);
            }
        }
    return px;
}

TEST(PaintCircle, OutlineDashesAndBadInput)
{
    // R = min(41, 61) * 0.5 * 0.5 = 10.25 pixels around (20.5, 30.5).
    const auto solid = circlePixels(0, 41, 61, 0.5f, 0.5f, 0.5f);
    ASSERT_GT(solid.size(), 40u);
    for (const auto &p : solid) {
        const double d = std::hypot(p.first + 0.5 - 20.5, p.second + 0.5 - 30.5);
        EXPECT_NEAR(d, 10.25, 1.5) << p.first << "," << p.second;
    }
    EXPECT_EQ(circlePixels(1, 41, 61, 0.5f, 0.5f, 0.5f), solid); // period 0 is period 1
    const auto dashed = circlePixels(9, 41, 61, 0.5f, 0.5f, 0.5f);
    EXPECT_LT(dashed.size(), solid.size() * 3 / 4);
    EXPECT_GT(dashed.size(), solid.size() / 3);
    // Centred on a corner: only the quarter inside is drawn.
    const auto corner = circlePixels(1, 41, 61, 0.0f, 0.0f, 0.5f);
    EXPECT_FALSE(corner.empty());
    EXPECT_LT(corner.size(), solid.size() / 2 + 4);
    const float nan = std::nanf("");
    EXPECT_TRUE(circlePixels(1, 41, 61, nan, 0.5f, 0.5f).empty());
    EXPECT_TRUE(circlePixels(1, 41, 61, 0.5f, 0.5f, nan).empty());
    // A circle this large encloses the picture without touching it, and its radius is beyond the
    // range of a 64 bit integer.
    EXPECT_TRUE(circlePixels(1, 41, 61, 0.5f, 0.5f, 1e30f).empty());
    EXPECT_TRUE(circlePixels(1, 41, 61, 0.5f, 0.5f, -1.0f).empty());
    MP_paintCircle(1, 41, 61, nullptr, 1, 1, 1, 0.5f, 0.5f, 0.5f); // nothing happens
}

TEST(FXMaskBuffers, CreateReplaceAndFree)
{
    MP_FXMaskBufferCreate(4, 3);
    ASSERT_NE(MP_FXMaskBufferGetImage(), nullptr);
    EXPECT_EQ(MP_FXMaskBufferGetWidth(), 4u);
    EXPECT_EQ(MP_FXMaskBufferGetHeight(), 3u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(MP_FXMaskBufferGetMask()[i], 0xFFFF);
    // Same size: kept with its contents.
    unsigned short *mask = MP_FXMaskBufferGetMask();
    // The marker 17 tells a kept buffer from one that was freed and allocated again at the same
    // address.
    mask[5] = 17;
    MP_FXMaskBufferCreate(4, 3);
    EXPECT_EQ(MP_FXMaskBufferGetMask(), mask);
    EXPECT_EQ(MP_FXMaskBufferGetMask()[5], 17);
    // Another size used to keep the old buffers; now they are replaced.
    MP_FXMaskBufferCreate(20, 10);
    EXPECT_EQ(MP_FXMaskBufferGetWidth(), 20u);
    EXPECT_EQ(MP_FXMaskBufferGetHeight(), 10u);
    MP_FXMaskBufferGetImage()[20 * 10 * 3 - 1] = 1; // last sample is ours
    MP_FXMaskBufferGetCalcBuffer()[199] = 1;
    EXPECT_EQ(MP_FXMaskBufferGetMask()[199], 0xFFFF);
    // A size that cannot be had: nothing left, size 0 x 0.
    MP_FXMaskBufferCreate(0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_EQ(MP_FXMaskBufferGetImage(), nullptr);
    EXPECT_EQ(MP_FXMaskBufferGetMask(), nullptr);
    EXPECT_EQ(MP_FXMaskBufferGetWidth(), 0u);
    MP_FXMaskBufferCreate(0, 5);
    EXPECT_EQ(MP_FXMaskBufferGetCalcBuffer(), nullptr);
    MP_FXMaskBufferCreate(2, 2);
    MP_FXMaskBufferFree();
    EXPECT_EQ(MP_FXMaskBufferGetImage(), nullptr);
    EXPECT_EQ(MP_FXMaskBufferGetHeight(), 0u);
    MP_FXMaskBufferFree(); // twice is fine
}

// The table is filled on several threads: every cell, of every red slice,
// holds what the conversion gives for it, also after a refill over stale
// contents.
TEST(PaintTables, RGB2HSVEveryCellFilled)
{
    std::fill(std::begin(MP_CM_RGB2HSVtable), std::end(MP_CM_RGB2HSVtable), (unsigned short)0x1234);
    const int saved = MP_UI_GetIdealThreadCount();
    MP_UI_SetIdealThreadCount(8); // more bands than one: each slice goes to some band
    MP_CM_CreateRGB2HSVtable();
    MP_UI_SetIdealThreadCount(saved);
    int wrong = 0;
    for (int i = 0; i < 128; ++i)
        for (int j = 0; j < 128; ++j)
            for (int k = 0; k < 128; ++k) {
                float h, s, v;
                MP_UI_RGBtoHSV(&h, &s, &v, float(i) / 127.0f, float(j) / 127.0f, float(k) / 127.0f);
                // Red is the slowest index, with 128 * 128 = 16384 cells a slice, and each cell
                // holds three samples. Cell (1, 2, 3) is number 16643 and starts at sample 49929.
                const unsigned short *e = &MP_CM_RGB2HSVtable[(std::size_t(i) * 16384 + j * 128 + k) * 3];
                wrong += e[0] != (unsigned short)int(65535.0f * MP_clamp(h, 0.0f, 1.0f)) ||
                         e[1] != (unsigned short)int(65535.0f * MP_clamp(s, 0.0f, 1.0f)) ||
                         e[2] != (unsigned short)int(65535.0f * MP_clamp(v, 0.0f, 1.0f));
            }
    EXPECT_EQ(wrong, 0);
}

TEST(PaintTables, RGB2HSV)
{
    MP_CM_CreateRGB2HSVtable();
    auto cell = [](int i, int j, int k) { return &MP_CM_RGB2HSVtable[(std::size_t(i) * 16384 + j * 128 + k) * 3]; };
    // Pure red has hue 0 with full saturation and value; grey has no saturation, and its value is
    // the level itself, 64 / 127 * 65535 = 33025 after truncation.
    EXPECT_EQ(cell(127, 0, 0)[0], 0);
    EXPECT_EQ(cell(127, 0, 0)[1], 65535);
    EXPECT_EQ(cell(127, 0, 0)[2], 65535);
    EXPECT_EQ(cell(0, 0, 0)[2], 0);
    EXPECT_EQ(cell(64, 64, 64)[1], 0);
    EXPECT_EQ(cell(64, 64, 64)[2], int(65535.0f * (64.0f / 127.0f)));
    for (const auto &c : {std::array<int, 3>{0, 127, 0}, {10, 50, 99}, {127, 127, 1}}) {
        float h, s, v;
        MP_UI_RGBtoHSV(&h, &s, &v, c[0] / 127.0f, c[1] / 127.0f, c[2] / 127.0f);
        EXPECT_EQ(cell(c[0], c[1], c[2])[0], int(65535.0f * h));
        EXPECT_EQ(cell(c[0], c[1], c[2])[1], int(65535.0f * s));
    }
}

TEST(PaintTables, StencilChroma)
{
    MP_StencilSetupTables();
    EXPECT_EQ(MP_stencil_rgb[0], 0);
    // The index is red * 1024 + green * 32 + blue with 32 levels each, and the result is packed
    // with red from bit 16. The colour is divided by its length plus 0.001, which spares black a
    // division by zero: 0.96875 / 0.96975 * 255 gives 254.
    const float f = 1.0f / (31.0f / 32.0f + 0.001f);
    EXPECT_EQ(MP_stencil_rgb[31 * 1024], int(f * (31.0f / 32.0f) * 255.0f) << 16);
    EXPECT_EQ(MP_stencil_rgb[5], int((1.0f / (5.0f / 32.0f + 0.001f)) * (5.0f / 32.0f) * 255.0f));
    // Grey at half level has length 0.866, so each channel becomes 0.5 / 0.867 * 255 = 147, near
    // 255 / sqrt(3).
    const int grey = MP_stencil_rgb[16 * 1024 + 16 * 32 + 16];
    EXPECT_EQ(grey >> 16, grey & 0xFF);
    EXPECT_EQ((grey >> 8) & 0xFF, grey & 0xFF);
    EXPECT_NEAR(grey & 0xFF, 255 / std::sqrt(3.0), 1.0);
}

TEST(PaintTables, StencilQualityModes)
{
    struct Case {
        int mode, points;
        float start, end, mul;
    };
    // Modes outside 0 to 4 act as the nearest limit: -4 like 0 and 99 like 4.
    const Case cases[] = {{-4, 3, 0.75f, 1.0f, 0.2f}, {0, 3, 0.75f, 1.0f, 0.2f},  {1, 5, 0.75f, 1.0f, 0.25f},
                          {2, 7, 0.75f, 1.0f, 0.3f},  {3, 9, 0.75f, 1.1f, 0.35f}, {4, 11, 0.75f, 1.2f, 0.4f},
                          {99, 11, 0.75f, 1.2f, 0.4f}};
    for (const Case &c : cases) {
        MP_StencilSetQualityMode(c.mode);
        EXPECT_EQ(stencil_radial_points, c.points) << c.mode;
        EXPECT_FLOAT_EQ(stencil_radial_start, c.start);
        EXPECT_FLOAT_EQ(stencil_radial_end, c.end);
        EXPECT_FLOAT_EQ(stencil_opt_mul, c.mul);
    }
    // The settings are globals, so the values of the last case would otherwise stay in force for
    // whatever runs next.
    MP_StencilSetQualityMode(1);
}

TEST(PaintTables, ReleaseCreateMaskBuffer)
{
    // The global takes over this block; the test does not free it and leaves that to the release
    // call.
    MP_SP_CreateMaskBuffer = static_cast<unsigned short *>(std::malloc(64));
    MP_SP_CreateMaskBufferSizeX = 4;
    MP_SP_CreateMaskBufferSizeY = 2;
    MP_SP_CreateMaskBufferMode = 1;
    const int saved = MP_UI_GetShowExecuteKernelOutput();
    // The flag is switched on for the trace line compared below, and restored only after the
    // capture has been read.
    MP_UI_SetShowExecuteKernelOutput(1);
    testing::internal::CaptureStdout();
    MP_UI_ReleaseCreateMaskBuffer();
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetShowExecuteKernelOutput(saved);
    EXPECT_EQ(out, "MP ---> MP_UI_ReleaseCreateMaskBuffer \r\n");
    EXPECT_EQ(MP_SP_CreateMaskBuffer, nullptr);
    EXPECT_EQ(MP_SP_CreateMaskBufferSizeX, 0u);
    EXPECT_EQ(MP_SP_CreateMaskBufferSizeY, 0);
    EXPECT_EQ(MP_SP_CreateMaskBufferMode, -1);
    MP_UI_ReleaseCreateMaskBuffer(); // nothing to free
}
