/*
 * Tests the search for rectangles in which noise can be measured, the noise level derived from
 * them, and the display that marks them in the picture. They are linked by global state:
 * NoiseGridam rectangles with a category and edges given as fractions of the picture size, plus
 * the range of categories in use. A search or setGrid has to fill that state before the display
 * reads it. The display tests use setGrid to choose the rectangles themselves, and naiveShow
 * computes the expected picture on one thread.
 */
#include "core/analysis/MP_noiserects.h"
#include "core/pixels/MP_boxblur.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using fixtures::Buffer16;

namespace {

TEST(NoiseRects, FlatDarkAndTinyImagesGetTheCentralFallback)
{
    struct Case {
        int W, H;
        std::uint16_t v;
    } cases[] = {{200, 150, 30000}, {200, 150, 500}, {20, 300, 30000}, {1, 1, 30000}};
    for (const auto &c : cases) {
        // The dark picture gets noise so that flatness is not what rules its cells out.
        Buffer16 img = c.v == 500 ? fixtures::gaussianNoiseRGB48(c.W, c.H, 500, 50, 1)
                                  : fixtures::flatRGB48(c.W, c.H, c.v, c.v, c.v);
        MP_UI_FindBestDeNoiseRectangles(c.W, c.H, img.data());
        ASSERT_EQ(NoiseGridam, 1) << c.W;
        EXPECT_EQ(NoiseGridk[0], 1);
        EXPECT_EQ(NoiseGridkmin, 1);
        // The fallback is a square reaching 20 pixels to each side of the centre. In small
        // pictures it goes beyond the image: a width of 20 gives (10 - 20) / 20 = -0.5, so code
        // that reads these edges has to clamp them.
        EXPECT_FLOAT_EQ(NoiseGridx1[0], float(c.W / 2 - 20) / float(c.W));
        EXPECT_FLOAT_EQ(NoiseGridy2[0], float(c.H / 2 + 20) / float(c.H));
        const float v = MP_MT_GetOptimizeDeNoiseValue(c.W, c.H, img.data(), 1);
        EXPECT_TRUE(std::isfinite(v) && v >= 0.0f && v <= 1.999f);
    }
}

TEST(NoiseRects, NoisyGreyCellsAreCategoryOne)
{
    Buffer16 img = fixtures::gaussianNoiseRGB48(200, 160, 32768, 300, 2);
    MP_UI_FindBestDeNoiseRectangles(200, 160, img.data());
    // Centres start at 10 and step by 20. Those below 190 are 10 .. 170, nine columns; those below
    // 150 are 10 .. 130, seven rows.
    EXPECT_EQ(NoiseGridam, 9 * 7); // cells of 20 x 20 with centres below W - 10 and H - 10
    for (int i = 0; i < NoiseGridam; ++i)
        ASSERT_EQ(NoiseGridk[i], 1) << i;
    EXPECT_EQ(NoiseGridkspread, 0); // more than 15 at spread 0
    EXPECT_FLOAT_EQ(NoiseGridx1[0], 0.0f);
    EXPECT_FLOAT_EQ(NoiseGridx2[0], 20.0f / 200.0f);
}

TEST(NoiseRects, LevelFollowsNoiseAndThreadCount)
{
    // Restored by hand at the end. The checks in between are EXPECT, which carry on after a
    // failure; an ASSERT would leave the test with the changed thread count.
    const int saved = MP_UI_GetIdealThreadCount();
    Buffer16 img = fixtures::gaussianNoiseRGB48(300, 200, 32768, 1000, 4);
    // One search serves all measurements below, so only the thread count varies between them.
    MP_UI_FindBestDeNoiseRectangles(300, 200, img.data());
    MP_UI_SetIdealThreadCount(1);
    const float ref = MP_MT_GetOptimizeDeNoiseValue(300, 200, img.data(), 1);
    EXPECT_GT(ref, 0.0f);
    for (int t : {3, 8}) {
        MP_UI_SetIdealThreadCount(t);
        EXPECT_EQ(MP_MT_GetOptimizeDeNoiseValue(300, 200, img.data(), 1), ref) << t;
    }
    MP_UI_SetIdealThreadCount(saved);
    // A rectangle too small for the normaliser measures 0, never inf.
    EXPECT_EQ(MP_CalcOptimizeDeNoiseValuePattern3x3(10, 12, 10, 12, 300, 200, 1, img.data()), 0.0f);
}

// ---- Display of the best rectangles ------------------------------------------------

struct Rect {
    int k;
    // Edges as fractions of width and height. Values below 0 or above 1 are allowed and are
    // clamped when drawn.
    float x1, x2, y1, y2;
};

// Fills the global state in place of a search. Categories kmin .. kmin + kspread are shown, both
// ends included. The values stay set after a test, so each display test calls this first.
void setGrid(const std::vector<Rect> &rects, int kmin, int kspread)
{
    NoiseGridam = int(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        NoiseGridk[i] = rects[i].k;
        NoiseGridx1[i] = rects[i].x1;
        NoiseGridx2[i] = rects[i].x2;
        NoiseGridy1[i] = rects[i].y1;
        NoiseGridy2[i] = rects[i].y2;
    }
    NoiseGridkmin = kmin;
    NoiseGridkspread = kspread;
}

// The display done plainly on one thread: mask, blur, grey, then every
// outline square painted in turn.
Buffer16 naiveShow(int W, int H, Buffer16 img)
{
    std::vector<std::int16_t> mask(std::size_t(W) * H, 0);
    // Turns a fraction into a valid pixel index: negative values become 0, and values at or past
    // the end become n - 1. For example 0.5 of 30 is 15, and 1.5 of 120 is limited to 119.
    auto edge = [](float f, int n) {
        const float v = float(n) * f;
        return v < 0 ? 0 : (v >= float(n) ? n - 1 : int(v));
    };
    for (int i = 0; i < NoiseGridam; ++i) {
        if (NoiseGridk[i] < NoiseGridkmin || NoiseGridk[i] > NoiseGridkmin + NoiseGridkspread)
            continue;
        // Both edges belong to the rectangle, hence <= in the two loops.
        for (int y = edge(NoiseGridy1[i], H); y <= edge(NoiseGridy2[i], H); ++y)
            for (int x = edge(NoiseGridx1[i], W); x <= edge(NoiseGridx2[i], W); ++x)
                mask[std::size_t(y) * W + x] = 32767;
    }
    // The blur grows with the longer side, 40 for 2003 pixels, and is 0 below 50 pixels. The
    // second size must not exceed K, so it is limited too.
    const int K = std::max(W, H) / 50;
    MP_MT_BlurSignedShortBufferKernelSize(K, std::min(2, K), W, H, mask.data(), mask.data(), 2, 2);
    // 12287 is about three eighths of 32767. A blurred straight edge lies near half, so the marked
    // area reaches slightly past the rectangle.
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i] <= 12287) {
            std::uint16_t *p = &img[i * 3];
            const int g = (p[0] + 2 * p[1] + p[2]) >> 2;
            // Keeps a quarter of the contrast around 32767, so greys fall in 24575 .. 40959. The
            // shift rounds negative values down: for g = 0, -32767 >> 2 is -8192, giving 24575.
            p[0] = p[1] = p[2] = std::uint16_t(((g - 32767) >> 2) + 32767);
        }
    // Extra outline width: 0 below 2000 pixels, 1 at 2003 and 2 at 4001.
    const int d = std::max(W, H) / 2000;
    auto in = [&](int x, int y) { return mask[std::size_t(y) * W + x] > 12287 ? 1 : 0; };
    // The outermost pixels are left out because the test reads all four neighbours. A picture
    // under 3 pixels in either direction therefore gets no outline.
    for (int y = 1; y < H - 1; ++y)
        for (int x = 1; x < W - 1; ++x) {
            // Counts the pixel and its four neighbours. 0 is fully outside and 5 fully inside; 1
            // to 4 means the edge passes here.
            const int c = in(x, y) + in(x - 1, y) + in(x + 1, y) + in(x, y - 1) + in(x, y + 1);
            if (c < 1 || c > 4)
                continue;
            // Paints a square with a side of 3 + 2 * d, cut off at the picture border. This comes
            // after the greying, so the outline stays on top, and it reads only the mask, so the
            // painting order does not matter.
            for (int yy = std::max(0, y - 1 - d); yy <= std::min(H - 1, y + 1 + d); ++yy)
                for (int xx = std::max(0, x - 1 - d); xx <= std::min(W - 1, x + 1 + d); ++xx)
                    for (int ch = 0; ch < 3; ++ch)
                        img[(std::size_t(yy) * W + xx) * 3 + ch] = 53739;
        }
    return img;
}

TEST(NoiseRects, ShowMatchesPlainDisplayWithAnyThreadCount)
{
    const int saved = MP_UI_GetIdealThreadCount();
    // 2003 x 121 has outline squares of 1 + 1 pixels reaching across the
    // borders of bands only a few rows high.
    const int sizes[][2] = {{2003, 121}, {4001, 37}, {333, 217}, {1, 1}, {1, 9}, {9, 1}, {3, 3}};
    // At 4001 x 37 the squares are 7 pixels high, more than the 4 or 5 rows each of 8 equal bands
    // would have. The smallest sizes have no inner pixel, or just one.
    for (const auto &s : sizes) {
        const int W = s[0], H = s[1];
        setGrid({{2, 0.1f, 0.3f, 0.2f, 0.45f},
                 {3, 0.5f, 0.52f, 0.5f, 0.9f},
                 {5, 0.0f, 0.9f, 0.0f, 0.9f}, // outside the shown categories
                 {2, 0.7f, 0.95f, 0.05f, 0.3f}},
                2, 1);
        const Buffer16 img = fixtures::noiseRGB48(W, H, 5);
        const Buffer16 ref = naiveShow(W, H, img);
        for (int t : {1, 3, 8}) {
            MP_UI_SetIdealThreadCount(t);
            Buffer16 out = img;
            MP_UI_ShowDeNoiseRectangles(W, H, out.data());
            EXPECT_EQ(out, ref) << W << "x" << H << " threads " << t;
        }
    }
    MP_UI_SetIdealThreadCount(saved);
}

TEST(NoiseRects, ShowOnSmallImageFollowsRectangleEdgesExactly)
{
    // Under 50 pixels: no blur. Columns 6 .. 15 and rows 5 .. 15 are inside.
    const int W = 30, H = 20;
    setGrid({{1, 0.2f, 0.5f, 0.25f, 0.75f}}, 1, 0);
    const Buffer16 img = fixtures::flatRGB48(W, H, 40000, 20000, 0);
    Buffer16 out = img;
    MP_UI_ShowDeNoiseRectangles(W, H, out.data());
    auto px = [&](int x, int y) { return &out[(std::size_t(y) * W + x) * 3]; };
    // For this colour the weighted grey is 20000, and (-12767 >> 2) + 32767 = 29575.
    const std::uint16_t grey = std::uint16_t(((((40000 + 40000) >> 2) - 32767) >> 2) + 32767);
    EXPECT_EQ(px(10, 10)[0], 40000); // inside keeps its colour
    EXPECT_EQ(px(10, 10)[2], 0);
    EXPECT_EQ(px(2, 2)[0], grey);    // outside is grey
    EXPECT_EQ(px(2, 2)[2], grey);
    // The left edge lies between columns 5 and 6. Both are edge pixels, and their 3 x 3 squares
    // cover columns 4 .. 7; on the right, 15 and 16 cover 14 .. 17. Columns 3 and 8 are the first
    // ones left unpainted.
    for (auto p : {px(6, 10), px(15, 10), px(10, 5), px(10, 15), px(4, 10), px(17, 10)})
        EXPECT_EQ(p[1], 53739);      // outline squares around both sides of the edge
    EXPECT_EQ(px(8, 10)[1], 20000);
    EXPECT_EQ(px(3, 10)[1], grey);
}

TEST(NoiseRects, ShowClampsLargeRectanglesAndGreysAllWithoutGrid)
{
    const int W = 120, H = 80;
    const Buffer16 img = fixtures::noiseRGB48(W, H, 6);
    // A rectangle beyond the image on every side covers it: nothing changes.
    setGrid({{1, -0.5f, 1.5f, -2.0f, 3.0f}}, 1, 0);
    Buffer16 out = img;
    MP_UI_ShowDeNoiseRectangles(W, H, out.data());
    // Every pixel is inside, so each count is 5 and there is neither grey nor outline.
    EXPECT_EQ(out, img);
    // No rectangle: every pixel is flattened grey, no outline.
    setGrid({}, 1, 0);
    out = img;
    MP_UI_ShowDeNoiseRectangles(W, H, out.data());
    for (std::size_t i = 0; i < out.size(); i += 3) {
        const int g = (img[i] + 2 * img[i + 1] + img[i + 2]) >> 2;
        ASSERT_EQ(out[i], ((g - 32767) >> 2) + 32767);
        ASSERT_EQ(out[i + 1], out[i]);
    }
    // A pending cancel leaves the image as it was.
    setGrid({{1, 0.2f, 0.6f, 0.2f, 0.6f}}, 1, 0);
    out = img;
    MP_UI_SetIsCalculatingCancelRequest(1);
    MP_UI_ShowDeNoiseRectangles(W, H, out.data());
    // The request is global and has to be cleared, or the calls below would be cancelled as well.
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(out, img);
    MP_UI_ShowDeNoiseRectangles(W, H, nullptr); // only the timing line

    // An image held in the scratch buffer is not overwritten by the mask.
    setGrid({}, 1, 0);
    // The size is in bytes, two per sample. The picture lives in the shared scratch buffer, so the
    // pointer is used only until MP_ClearBuffer.
    auto *scratchImage = static_cast<std::uint16_t *>(MP_UpdateBuffer(img.size() * 2));
    ASSERT_NE(scratchImage, nullptr);
    std::copy(img.begin(), img.end(), scratchImage);
    MP_UI_ShowDeNoiseRectangles(W, H, scratchImage);
    for (std::size_t i = 0; i < img.size(); i += 3) {
        const int g = (img[i] + 2 * img[i + 1] + img[i + 2]) >> 2;
        ASSERT_EQ(scratchImage[i], ((g - 32767) >> 2) + 32767) << i;
    }
    MP_ClearBuffer();
}

} // namespace
