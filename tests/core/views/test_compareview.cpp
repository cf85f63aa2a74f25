#include "core/views/MP_compareview.h"
#include "core/views/MP_letterbox.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/core/views/ViewTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using fixtures::Buffer16;

namespace {

using Argb = std::vector<std::uint32_t>;

class CompareView : public ViewSettingsTest
{
protected:
    CompareView() : ViewSettingsTest(4) {}
};

std::uint32_t previewOne(unsigned short r, unsigned short g, unsigned short b, int gamma = 0)
{
    Buffer16 src = fixtures::flatRGB48(1, 1, r, g, b);
    std::uint32_t out = 0;
    MP_UI_previewColor(src.data(), &out, gamma, 1, 1, 1, 1, 1, 0, 0, 1, 1);
    return out;
}

TEST_F(CompareView, LimitPixelColours)
{
    MP_UI_SetLimitPixelMode(1);
    EXPECT_EQ(previewOne(65535, 65535, 65535), 0xFFFF0000u); // white: pure red
    EXPECT_EQ(previewOne(57344, 57344, 57344), 0xFFFFFF00u); // l = 57344: yellow
    EXPECT_EQ(previewOne(0, 0, 0), 0xFF0000FFu);             // black: pure blue
    EXPECT_EQ(previewOne(32768, 32768, 32768), 0xFF808080u); // mid-grey 128
    EXPECT_EQ(previewOne(8191, 8191, 8191), 0xFFFF00FFu);    // just below the shadow limit: magenta
    // Limit mode wins over the gamma flag.
    EXPECT_EQ(previewOne(0, 0, 0, 1), 0xFF0000FFu);
    MP_UI_SetLimitPixelMode(0);
    EXPECT_EQ(previewOne(0x1234, 0x5678, 0x9ABC), 0xFF12569Au);
    MP_UI_SetHDRGammaValue(2.0f);
    EXPECT_EQ(previewOne(32768, 65535, 0, 1), 0xFF40FF00u); // (32768 / 65535)^2 * 65535 >> 8 = 64
}

TEST_F(CompareView, PreviewSamplesNearestAndSplits)
{
    const int sw = 8, sh = 4;
    Buffer16 src = fixtures::gradientRGB48(sw, sh);
    Argb out(6 * 2, 0);
    // Region [2, 6) x [0, 4) into 4 x 2 pixels, target rows 6 apart.
    MP_UI_previewColorSimple(src.data(), out.data(), 4, 2, 6, sw, sh, 2, 0, 6, 4);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j) {
            const unsigned short *p = &src[((i * 2) * sw + 2 + j) * 3];
            EXPECT_EQ(out[i * 6 + j], 0xFF000000u | ((p[0] >> 8) << 16) | ((p[1] >> 8) << 8) | (p[2] >> 8));
        }
    EXPECT_EQ(out[4], 0u); // beyond the target width
    Buffer16 a = fixtures::flatRGB48(4, 4, 0xFFFF, 0, 0), b = fixtures::flatRGB48(4, 4, 0, 0, 0xFFFF);
    Argb split(5, 0);
    MP_UI_previewColorSplit(a.data(), b.data(), split.data(), 0, 5, 1, 5, 4, 4, 0, 0, 4, 4);
    EXPECT_EQ(split[1], 0xFF0000FFu); // left half: the second source
    EXPECT_EQ(split[2], 0xFFFF0000u);
    // Missing buffers or empty sizes draw nothing.
    MP_UI_previewColor(nullptr, split.data(), 0, 5, 1, 5, 4, 4, 0, 0, 4, 4);
    MP_UI_previewColor(a.data(), split.data(), 0, 0, 1, 5, 4, 4, 0, 0, 4, 4);
    EXPECT_EQ(split[1], 0xFF0000FFu);
}

// The pixel-by-pixel walk of the nearest-sample previews, kept as the
// reference for the banded form: every target pixel reads its own source
// pixel through the same clamps.
Argb referencePreview(const unsigned short *rightSource, const unsigned short *leftSource, int mode, int tw, int th,
                      int pitch, int sw, int sh, float left, float top, float right, float bottom, int splitColumn)
{
    Argb out(std::size_t(pitch) * std::size_t(th) + std::size_t(tw), 0x12345678u);
    auto table = [](unsigned short v) { return unsigned(MP_itemp_table[v]) >> 8; };
    const std::int64_t start = std::int64_t(left * 16384.0f);
    const std::int64_t step = std::int64_t((right - left) / float(tw) * 16384.0f);
    for (int i = 0; i < th; ++i) {
        const int sy = std::clamp(int(top + float(i) * (bottom - top) / float(th)), 0, sh - 1);
        std::int64_t pos = start;
        for (int j = 0; j < tw; ++j, pos += step) {
            const std::int64_t sx = std::clamp<std::int64_t>(pos >> 14, 0, sw - 1);
            const unsigned short *p = (j < splitColumn ? leftSource : rightSource) + (std::int64_t(sy) * sw + sx) * 3;
            std::uint32_t v;
            if (mode == 2) {
                const int s = int(p[0]) + 2 * int(p[1]) + int(p[2]), l = s >> 2;
                if (l > 57343)
                    v = 0xFF000000u | (255u << 16) | (unsigned((2047 - (s >> 7)) & 255) << 8);
                else if (l >= 8192)
                    v = 0xFF000000u | (unsigned((s >> 10) & 255) * 0x010101u);
                else
                    v = 0xFF000000u | (unsigned((s >> 7) & 255) << 16) | 255u;
            } else if (mode == 1) {
                v = 0xFF000000u | (table(p[0]) << 16) | (table(p[1]) << 8) | table(p[2]);
            } else {
                v = 0xFF000000u | (unsigned(p[0] >> 8) << 16) | (unsigned(p[1] >> 8) << 8) | unsigned(p[2] >> 8);
            }
            out[std::size_t(i) * std::size_t(pitch) + std::size_t(j)] = v;
        }
    }
    return out;
}

// The colour previews written in row bands give the pixels of the
// pixel-by-pixel walk, for every display mode, scale, region and split, on
// one thread and on eight.
TEST_F(CompareView, BandedPreviewsMatchThePixelWalk)
{
    const int sw = 640, sh = 480;
    Buffer16 a = fixtures::noiseRGB48(sw, sh, 7), b = fixtures::noiseRGB48(sw, sh, 8);
    // A stretch of near-white and near-black rows, so the limit colours show.
    for (int i = 0; i < sw * 20 * 3; ++i) {
        a[std::size_t(i)] = std::uint16_t(60000 + i % 5000);
        a[std::size_t(sw * 40 * 3 + i)] = std::uint16_t(i % 9000);
    }
    struct Case {
        int tw, th, pitch;
        float left, top, right, bottom;
        bool split; // the split preview: the left half reads the second source
    };
    const Case cases[] = {
        {640, 480, 640, 0, 0, 640, 480, false},    // one to one
        {333, 251, 340, 0, 0, 640, 480, false},    // smaller, rows further apart than the width
        {900, 700, 900, 0, 0, 640, 480, true},     // larger
        {500, 300, 500, 100, 50, 400, 300, false}, // a region
        {400, 300, 400, -50, -30, 700, 520, true}  // a region that leaves the source
    };
    for (const Case &c : cases)
        for (int mode = 0; mode < 3; ++mode)
            for (int threads : {1, 8}) {
                MP_UI_SetIdealThreadCount(threads);
                MP_UI_SetLimitPixelMode(mode == 2 ? 1 : 0);
                MP_UI_SetHDRGammaValue(2.2f);
                Argb got(std::size_t(c.pitch) * std::size_t(c.th) + std::size_t(c.tw), 0x12345678u);
                if (c.split)
                    MP_UI_previewColorSplit(a.data(), b.data(), got.data(), mode == 1 ? 1 : 0, float(c.tw), float(c.th),
                                            float(c.pitch), sw, sh, c.left, c.top, c.right, c.bottom);
                else
                    MP_UI_previewColor(a.data(), got.data(), mode == 1 ? 1 : 0, float(c.tw), float(c.th),
                                       float(c.pitch), sw, sh, c.left, c.top, c.right, c.bottom);
                const Argb want = referencePreview(a.data(), c.split ? b.data() : a.data(), mode, c.tw, c.th, c.pitch,
                                                   sw, sh, c.left, c.top, c.right, c.bottom, c.split ? c.tw / 2 : 0);
                EXPECT_EQ(got, want) << c.tw << "x" << c.th << " mode " << mode << " threads " << threads;
            }
    MP_UI_SetLimitPixelMode(0);
}

TEST_F(CompareView, LoupeSevenBySevenIntoOneHundredFive)
{
    Argb patch(49);
    for (int i = 0; i < 49; ++i)
        patch[i] = 0x00010203u * std::uint32_t(i + 1);
    Argb out(105 * 105, 0);
    MP_UI_previewPixelGrid(105, 105, 7, 7, patch.data(), out.data());
    auto at = [&](int x, int y) { return out[y * 105 + x]; };
    // Inside of cell (1, 2): its patch pixel with alpha 255.
    EXPECT_EQ(at(15 + 7, 30 + 7), patch[2 * 7 + 1] | 0xFF000000u);
    // Edge of an ordinary cell: grey 46; of the centre cell (3, 3): white.
    EXPECT_EQ(at(15, 37), 0xFF2E2E2Eu);
    EXPECT_EQ(at(29, 37), 0xFF2E2E2Eu);
    EXPECT_EQ(at(45, 50), 0xFFFFFFFFu);
    EXPECT_EQ(at(59, 52), 0xFFFFFFFFu);
    EXPECT_EQ(at(52, 52), patch[24] | 0xFF000000u);
    // The outer edge of the whole grid is white.
    EXPECT_EQ(at(0, 50), 0xFFFFFFFFu);
    EXPECT_EQ(at(104, 7), 0xFFFFFFFFu);
    EXPECT_EQ(at(50, 104), 0xFFFFFFFFu);
}

TEST_F(CompareView, LetterboxAndPlacement)
{
    struct Case { int vw, vh, iw, ih, l, t, r, b; };
    const Case cases[] = {
        {100, 50, 40, 80, 37, 0, 62, 50},  // portrait in landscape: bars left and right
        {50, 100, 80, 40, 0, 37, 50, 62},  // landscape in portrait: bars above and below
        {64, 48, 640, 480, 0, 0, 64, 48},  // same aspect
        {10, 10, 0, 5, 0, 0, 0, 0},        // no image
    };
    for (const Case &c : cases) {
        const MP_LetterboxRect r = MP_letterbox(c.vw, c.vh, c.iw, c.ih);
        EXPECT_EQ(r.left, c.l) << c.vw << "x" << c.vh;
        EXPECT_EQ(r.top, c.t);
        EXPECT_EQ(r.right, c.r);
        EXPECT_EQ(r.bottom, c.b);
    }
    float l = 0, t = 0, r = 0;
    EXPECT_EQ(MP_UI_previewCompareViewCalcValues(100, 50, 40, 80, &l, &t, &r, nullptr), 1);
    EXPECT_FLOAT_EQ(l, 0.37f);
    EXPECT_FLOAT_EQ(t, 0.0f);
    EXPECT_FLOAT_EQ(r, 0.62f);
}

struct TwoImages {
    int w = 16, h = 8;
    Buffer16 left = fixtures::flatRGB48(16, 8, 0x4000, 0x4000, 0x4000);
    Buffer16 right = fixtures::flatRGB48(16, 8, 0xC000, 0xC000, 0xC000);
};

TEST_F(CompareView, PortraitImageBarsAndHorizontalDivider)
{
    TwoImages im;
    const int vw = 40, vh = 12;
    Argb out(vw * vh, 0);
    // 16 x 8 image in 40 x 12: fitW = 24, left 8 .. 32.
    ASSERT_EQ(MP_UI_previewCompareViewLumMode(vw, vh, out.data(), im.w, im.h, im.left.data(), 0.2f, 0.5f, 0.8f, 0.5f,
                                              0, 1, im.right.data(), 0, 0, 0, 0, 1),
              1);
    const std::uint32_t bg = 0xFF2E2E2Eu, L = 0xFF404040u, R = 0xFFC0C0C0u;
    EXPECT_EQ(out[0], bg);
    EXPECT_EQ(out[7], bg);
    EXPECT_EQ(out[32], bg);
    EXPECT_EQ(out[5 * vw + 39], bg);
    // r1 = (int)(11 * 0.5) = 5: rows above show the left image, from 5 on the right one.
    EXPECT_EQ(out[0 * vw + 8], L);
    EXPECT_EQ(out[4 * vw + 30], L);
    EXPECT_EQ(out[4 * vw + 31], R); // the last column always shows the right side
    EXPECT_EQ(out[5 * vw + 8], R);
    EXPECT_EQ(out[11 * vw + 20], R);
    // Swapped: the sides exchange.
    MP_UI_previewCompareViewLumMode(vw, vh, out.data(), im.w, im.h, im.left.data(), 0.2f, 0.5f, 0.8f, 0.5f, 0, 1,
                                    im.right.data(), 0, 0, 1, 0, 1);
    EXPECT_EQ(out[0 * vw + 8], R);
    EXPECT_EQ(out[5 * vw + 8], L);
    // Missing image: 0, nothing drawn.
    EXPECT_EQ(MP_UI_previewCompareViewLumMode(vw, vh, out.data(), im.w, im.h, nullptr, 0, 0, 1, 1, 0, 1,
                                              im.right.data(), 0, 0, 0, 0, 1),
              0);
}

TEST_F(CompareView, VerticalAndSlantedDividers)
{
    TwoImages im;
    const int vw = 16, vh = 8;
    Argb out(vw * vh, 0);
    // Points given bottom first are exchanged; vertical divider at x = 0.5.
    MP_UI_previewCompareViewLumMode(vw, vh, out.data(), im.w, im.h, im.left.data(), 0.5f, 1.0f, 0.5f, 0.0f, 0, 1,
                                    im.right.data(), 0, 0, 0, 0, 1);
    const int c1 = int(15 * 0.5f);
    for (int y = 0; y < vh; ++y) {
        EXPECT_EQ(out[y * vw + c1 - 1], 0xFF404040u);
        EXPECT_EQ(out[y * vw + c1], 0xFFC0C0C0u);
    }
    // Slanted from (0, 0) to (1, 1): row r splits at (int)(r * 15 / 6).
    MP_UI_previewCompareViewLumMode(vw, vh, out.data(), im.w, im.h, im.left.data(), 0.0f, 0.0f, 1.0f, 1.0f, 0, 1,
                                    im.right.data(), 0, 0, 0, 0, 1);
    for (int r = 0; r < vh; ++r) {
        const float f = 1.0f / 6.0f;
        const int s = std::min(15, std::max(0, int((1 - r * f) * 0 + r * f * 15)));
        if (s > 0) {
            EXPECT_EQ(out[r * vw + s - 1], 0xFF404040u) << r;
        }
        EXPECT_EQ(out[r * vw + s], 0xFFC0C0C0u) << r;
    }
}

// A ramp image: column x has luminance index x * 4096 (exactly).
Buffer16 lumRamp(int w, int h)
{
    Buffer16 b(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                b[(std::size_t(y) * w + x) * 3 + c] = (unsigned short)std::min(65535, x * 4096);
    return b;
}

TEST_F(CompareView, ZoneModesHatchTheRange)
{
    const int w = 17, h = 4;
    Buffer16 img = lumRamp(w, h);
    Argb out(w * h, 0);
    // A pixel is hatched when its zone flag is set and (x % 4 == y % 4 or (x + y) % 4 == 2).
    auto hatchedPattern = [](int x, int y) { return (x % 4 == y % 4) || ((x + y) % 4 == 2); };
    struct Case { int mode; float lo, hi; int from, to; bool inside; };
    const Case cases[] = {
        {0, 0.25f, 0.75f, 0, -1, true},    // no zone
        {2, 0.25f, 0.75f, 16383, 49151, true},
        {3, 0.25f, 0.75f, 16383, 49151, false}, // outside (with both ends)
    };
    for (const Case &c : cases) {
        MP_UI_previewCompareViewLumMode(w, h, out.data(), w, h, img.data(), 0.5f, 0.0f, 0.5f, 1.0f, c.lo, c.hi,
                                        img.data(), 0, 0, 0, c.mode, 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int k = std::min(65535, x * 4096);
                const int g = k >> 8;
                bool zone = c.inside ? (k >= c.from && k <= c.to) : (k <= c.from || k >= c.to);
                if (c.mode == 0)
                    zone = false;
                const int v = zone && hatchedPattern(x, y) ? 255 - g : g;
                EXPECT_EQ(out[y * w + x], 0xFF000000u | std::uint32_t(v * 0x010101)) << c.mode << " " << x << "," << y;
            }
    }
    // Mode 1: narrow bands round the handles only.
    MP_UI_previewCompareViewLumMode(w, h, out.data(), w, h, img.data(), 0.5f, 0.0f, 0.5f, 1.0f, 0.25f, 0.75f,
                                    img.data(), 0, 0, 0, 1, 1);
    EXPECT_EQ(MP_itemp2_table[16384], 1);
    EXPECT_EQ(MP_itemp2_table[32768], 0);
    EXPECT_EQ(MP_itemp2_table[49152], 1);
    EXPECT_EQ(MP_itemp2_table[int((0.25f + 0.045454547f) * 65535)], 0);
    // Slices: 4 slices, mask 0b0101 flags the first and third quarter.
    MP_UI_previewCompareView(w, h, out.data(), w, h, img.data(), 0.5f, 0, 0.5f, 1, img.data(), 0, 0, 0, 4, 5, 1);
    EXPECT_EQ(MP_itemp2_table[0], 1);
    EXPECT_EQ(MP_itemp2_table[16384], 0);
    EXPECT_EQ(MP_itemp2_table[32768], 1);
    EXPECT_EQ(MP_itemp2_table[65535], 0);
}

TEST_F(CompareView, GreyOutputAndGammaPerSide)
{
    const int w = 4, h = 2;
    Buffer16 a = fixtures::flatRGB48(w, h, 0xFF00, 0x0000, 0x3000);
    Argb out(w * h, 0);
    MP_UI_SetHDRGammaValue(1.0f);
    MP_UI_previewCompareViewLumMode(w, h, out.data(), w, h, a.data(), 0.5f, 0, 0.5f, 1, 0, 1, a.data(), 1, 0, 0, 0, 0);
    const int g = (0xFF + 0x00 + 0x30) / 3;
    EXPECT_EQ(out[0], 0xFF000000u | std::uint32_t(g * 0x010101));
}

TEST_F(CompareView, LuminanceBar)
{
    const int W = 255, H = 6;
    Argb bar(W * H, 0);
    ASSERT_EQ(MP_UI_previewCompareViewBarLumMode(W, H, bar.data(), 2, 2, 0.25f, 0.75f), 1);
    // Mode 2 hatches levels 64 .. 191 (63 excluded); column i has level i here.
    auto isHatchRow = [&](int i, int j) { return (2 + j) % 6 == i % 6 || (2 + j) % 6 == 5 - ((i + 1) % 6); };
    auto expectColumn = [&](int i, bool zone) {
        for (int j = 0; j < H; ++j) {
            const int a = i;
            const int e = zone ? (a * 176 + (255 - a) * 80) >> 8 : a;
            const int v = isHatchRow(i, j) ? e : a;
            EXPECT_EQ(bar[j * W + i], 0xFF000000u | std::uint32_t(v * 0x010101)) << i << "," << j;
        }
    };
    expectColumn(63, false);
    expectColumn(64, true);
    expectColumn(191, true);
    expectColumn(192, false);
    // Tick columns (k * W / 11) show (303 - a) >> 1, also in mode 0.
    const int tick = int(3 * (W / 11.0f));
    MP_UI_previewCompareViewBarLumMode(W, H, bar.data(), 0, 2, 0.25f, 0.75f);
    const int a = 255 * tick / W;
    bool sawTick = false;
    for (int j = 0; j < H; ++j)
        if (!isHatchRow(tick, j)) {
            EXPECT_EQ(bar[j * W + tick], 0xFF000000u | std::uint32_t(((303 - a) >> 1) * 0x010101));
            sawTick = true;
        }
    EXPECT_TRUE(sawTick);
    EXPECT_EQ(bar[10] & 0xFF, std::uint32_t(10 / 4 + 63)); // dimmed in mode 0
    EXPECT_EQ(MP_UI_previewCompareViewBarLumMode(W, 0, bar.data(), 2, 2, 0, 1), 0);
    EXPECT_EQ(MP_UI_previewCompareViewBarLumMode(W, H, nullptr, 2, 2, 0, 1), 0);
}

TEST_F(CompareView, RadarOfSmallImageIsCentred)
{
    const int W = 20, H = 10, pitch = 22;
    const int iw = 8, ih = 4;
    Buffer16 src = fixtures::flatRGB48(iw, ih, 0x8000, 0x8000, 0x8000);
    Buffer16 res = fixtures::flatRGB48(iw, ih, 0x2000, 0x2000, 0x2000);
    Argb out(pitch * H, 0x12345678u);
    ASSERT_EQ(MP_UI_argb_paintRadarCompare(out.data(), W, H, pitch, iw, ih, 0.5f, 0.5f, src.data(), res.data(), 0, 0),
              0);
    // Mode 0: x0 = (8 - 20) / 2 = -6, y0 = (4 - 10) / 2 = -3.
    EXPECT_EQ(out[3 * pitch + 6], 0xFF808080u);          // image (0, 0), left half: source
    EXPECT_EQ(out[3 * pitch + 11], 0xFF202020u);         // right half: result
    EXPECT_EQ(out[5 * pitch + 3], 0x3F000000u);          // outside: translucent black
    EXPECT_EQ(out[4 * pitch + 20], 0x12345678u);         // beyond the width untouched
    // Centre column blended with the line colour (2).
    const int line = MP_UI_GetLineColor(2);
    const int expectedBlue = ((line & 255) >> 1) + (0x20 >> 1); // column 10 is in the result half
    EXPECT_EQ(out[4 * pitch + 10] & 0xFF, std::uint32_t(expectedBlue));
    // Frame: first and last column and row halved.
    Argb big(pitch * H);
    Buffer16 large = fixtures::flatRGB48(40, 40, 0x8000, 0x8000, 0x8000);
    MP_UI_argb_paintRadarCompare(big.data(), W, H, pitch, 40, 40, 0.5f, 0.5f, large.data(), large.data(), 1, 0);
    EXPECT_EQ(big[4 * pitch + 0], 0xFF404040u);
    EXPECT_EQ(big[0 * pitch + 5], 0xFF404040u);
    EXPECT_EQ(big[0], 0xFF202020u); // corner halved twice
    EXPECT_EQ(big[4 * pitch + 5], 0xFF808080u);
    // Locked frame: dashed border of line colour 3.
    MP_UI_argb_paintRadarCompare(big.data(), W, H, pitch, 40, 40, 0.5f, 0.5f, large.data(), large.data(), 1, 1);
    const std::uint32_t dash = 0xFF000000u | std::uint32_t(MP_UI_GetLineColor(3));
    EXPECT_EQ(big[1 * pitch + 1], dash);
    EXPECT_EQ(big[0 * pitch + 5], 0xFF404040u); // (5 + 0) % 8 > 3
    EXPECT_EQ(MP_UI_argb_paintRadarCompare(nullptr, W, H, pitch, iw, ih, 0, 0, src.data(), res.data(), 0, 0), -2);
}

TEST_F(CompareView, RadarSideBySideShowsTheSameRegionTwice)
{
    const int W = 8, H = 4, iw = 32, ih = 16;
    Buffer16 src = fixtures::gradientRGB48(iw, ih), res = fixtures::noiseRGB48(iw, ih, 3);
    Argb out(W * H);
    MP_UI_argb_paintRadarCompare(out.data(), W, H, W, iw, ih, 0.5f, 0.5f, src.data(), res.data(), 1, 0);
    const int x0 = int(iw * 0.5f - W * 0.25f), y0 = int(ih * 0.5f - H * 0.5f);
    auto word = [](const Buffer16 &b, int w, int x, int y) {
        const unsigned short *p = &b[(std::size_t(y) * w + x) * 3];
        return 0xFF000000u | std::uint32_t((p[0] >> 8) << 16) | std::uint32_t((p[1] >> 8) << 8) | (p[2] >> 8);
    };
    EXPECT_EQ(out[1 * W + 2], word(src, iw, x0 + 2, y0 + 1));
    EXPECT_EQ(out[1 * W + 6], word(res, iw, x0 + 2, y0 + 1));
    Argb clear(W * H);
    EXPECT_EQ(MP_UI_argb_clearRadarCompare(clear.data(), W, H, W), 0);
    EXPECT_EQ(clear[0], 0xFF2E2E2Eu);
    EXPECT_EQ(MP_UI_argb_clearRadarCompare(nullptr, W, H, W), -2);
}

} // namespace
