// "Rahmen" and "Halftone" on pictures whose frames and dots are known.

#include "EffectsTestUtil.h"

using namespace effectstest;

namespace {

const std::array<int, 3> kRed = {65535, 0, 0};

MP_Params border(float round, float width)
{
    MP_Params p = params();
    p.p[0][0] = round, p.p[1][0] = width;
    p.p[2][2] = 1.0f, p.p[2][3] = 0.0f, p.p[2][4] = 0.0f;
    fixtures::setLayer(p, 3);
    return p;
}

// Border pixels counted from an edge along row y (dx = +-1) or column x.
int run(const Buffer16 &img, int W, int x, int y, int dx, int dy)
{
    int n = 0;
    while (px(img, W, x, y) == kRed) {
        ++n, x += dx, y += dy;
    }
    return n;
}

} // namespace

// A portrait and a landscape get the same border width on all four sides
// (W x the longer side); with "Rundung" 0 the inner area is the picture
// itself.
TEST(Border, SameWidthOnEverySideAndAnUnchangedInnerArea)
{
    struct Case {
        int w, h;
    };
    for (Case c : {Case{40, 100}, Case{100, 40}}) {
        const Buffer16 src = fixtures::noiseRGB48(c.w, c.h, 7);
        const float W = 0.1f;
        const Buffer16 out = apply(MP_calcPixelBorder, border(0.0f, (W - 0.001f) / 0.32f), src, c.w, c.h);
        const int mx = c.w / 2, my = c.h / 2;
        const int left = run(out, c.w, 0, my, 1, 0), right = run(out, c.w, c.w - 1, my, -1, 0);
        const int top = run(out, c.w, mx, 0, 0, 1), bottom = run(out, c.w, mx, c.h - 1, 0, -1);
        const int expect = int(W * std::max(c.w, c.h));
        for (int side : {left, right, top, bottom})
            EXPECT_NEAR(side, expect, 1) << c.w << "x" << c.h;
        for (int y = top; y < c.h - bottom; ++y)
            for (int x = left; x < c.w - right; ++x)
                ASSERT_EQ(px(out, c.w, x, y), px(src, c.w, x, y)) << x << "," << y;
    }
}

// "Breite" 0 keeps a one-pixel frame on the last row and column, as the
// inner distance of those is below 0 for any width.
TEST(Border, WidthZeroStillPaintsTheLastRowAndColumn)
{
    const int W = 20, H = 12;
    const Buffer16 src = flat(W, H, 30000, 30000, 30000);
    const Buffer16 out = apply(MP_calcPixelBorder, border(0.0f, 0.0f), src, W, H);
    for (int x = 0; x < W; ++x)
        EXPECT_EQ(px(out, W, x, H - 1), kRed) << x;
    for (int y = 0; y < H; ++y)
        EXPECT_EQ(px(out, W, W - 1, y), kRed) << y;
    EXPECT_EQ(px(out, W, 0, 0), px(src, W, 0, 0));
}

// A rounded frame mixes the border colour in softly: every pixel lies
// between its source and the border colour.
TEST(Border, RoundedEdgeMixesTowardsTheBorderColour)
{
    const int W = 60, H = 40;
    const Buffer16 src = flat(W, H, 20000, 40000, 60000);
    const Buffer16 out = apply(MP_calcPixelBorder, border(1.0f, 0.1f), src, W, H);
    int mixed = 0;
    for (int i = 0; i < W * H; ++i) {
        const int r = out[3 * i], g = out[3 * i + 1];
        EXPECT_GE(r, 20000);
        EXPECT_LE(g, 40000);
        mixed += r > 20000 && r < 65535;
    }
    EXPECT_GT(mixed, 0);
    EXPECT_EQ(px(out, W, W / 2, H / 2), px(src, W, W / 2, H / 2));
}

TEST(Halftone, WhiteStaysAndDarkPicturesGetDots)
{
    MP_Params p = params();
    p.p[0][0] = 0.1f, p.p[1][0] = 1.0f, p.p[2][0] = 0.5f;
    fixtures::setLayer(p, 3);
    const int W = 40, H = 30;
    const Buffer16 white = flat(W, H, 65535, 65535, 65535);
    EXPECT_EQ(apply(MP_calcPixelHalftone, p, white, W, H), white);
    // d = 6.8, v = 6: cell rows at -12, 0, 12, 24, their centres from -6,
    // -12, -6, -12 in steps of 12; at "Intensität" 100 % a dot's centre is
    // black.
    const Buffer16 grey = flat(W, H, 20000, 20000, 20000);
    const Buffer16 out = apply(MP_calcPixelHalftone, p, grey, W, H);
    EXPECT_EQ(px(out, W, 12, 0), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(px(out, W, 18, 12), (std::array<int, 3>{0, 0, 0}));
}

// Overlapping dots: in place gives the same picture as separate images
// (each dot reads the source and the dot drawn last decides a pixel), and
// with a selection the pixels outside it keep the source.
TEST(Halftone, OverlappingDotsInPlaceAndWithASelection)
{
    MP_Params p = params();
    p.p[0][0] = 0.1f, p.p[1][0] = 0.6f, p.p[2][0] = 0.0f;
    fixtures::setLayer(p, 3);
    const int W = 40, H = 30;
    const Buffer16 dark = flat(W, H, 3000, 2000, 1000);
    const Buffer16 separate = apply(MP_calcPixelHalftone, p, dark, W, H);
    Buffer16 img = dark;
    MP_Params q = p;
    ASSERT_EQ(MP_calcPixelHalftone(W, H, img.data(), img.data(), 6, 6, &q), 0);
    EXPECT_EQ(img, separate);
    EXPECT_NE(separate, dark);

    MP_Params s = p;
    exposuretest::leftSelection(s, 4);
    const Buffer16 sel = apply(MP_calcPixelHalftone, s, dark, W, H);
    for (int y = 0; y < H; ++y)
        for (int x = W / 2; x < W; ++x)
            for (int ch = 0; ch < 3; ++ch)
                ASSERT_EQ(px(sel, W, x, y)[ch], exposuretest::frameConv(std::uint16_t(px(dark, W, x, y)[ch])))
                    << x << "," << y;
    EXPECT_NE(sel, dark);
}
