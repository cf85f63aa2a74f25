#include "core/paint/MP_sp_effects.h"
#include "core/paint/SSePa_Data.h"

#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_tables.h"
#include "tests/support/Fixtures.h"
#include "tests/support/PhotoFixture.h"
#include "tests/support/OperatorParams.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace test_sp_standard_local {

using fixtures::Buffer16;

// One standard effect through the chain on a w x h picture, masks of the
// picture's size.
Buffer16 runEffect(const Buffer16 &src, const Buffer16 &mask, int w, int h, int index, float intensity, int brushX = -1,
                   int brushY = -1, float brushSize = 0.0f)
{
    Buffer16 hdr = src, in = src, out = fixtures::flatRGB48(w, h, 0, 0, 0);
    SSePa_Data d;
    d.SetImageResolution(w, h);
    d.SetMaskResolution(w, h);
    d.SetBrush(brushX, brushY, brushSize);
    d.pHDRImage = hdr.data();
    d.pSourceImage = in.data();
    d.pDestImage = out.data();
    d.pStandardMask[index] = const_cast<std::uint16_t *>(mask.data());
    d.iStandardActive[index] = 1;
    d.fStandardIntensity[index] = intensity;
    EXPECT_EQ(0, MP_UI_CalcSPEffects(&d, MP_SP_GROUP_STANDARD));
    return out;
}

using mptest::photoRGB48;

// The fourth-root table as the core's initialisation fills it.
void fillQurtTable()
{
    for (int i = 0; i < MP_LUT_ENTRIES; ++i)
        MP_qurt_table[i] = std::sqrt(std::sqrt(float(i) / 65535.0f));
}

const int kBuiltEffects[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

std::uint16_t px(const Buffer16 &b, int i, int c) { return b[std::size_t(i) * 3 + c]; }

// Full mask at intensity 1 gives the weight 16383 of 16384.
TEST(SPStandardEffects, ContrastRows)
{
    struct Row {
        const char *name;
        int index;
        std::uint16_t mask;
        std::uint16_t in[3];
        std::uint16_t out[3];
    };
    const Row rows[] = {
        {"contrast +", 10, 65535, {40000, 20000, 32767}, {47232, 7233, 32767}},
        {"contrast + clamps", 10, 65535, {65535, 0, 1000}, {65535, 0, 0}},
        {"contrast + half mask", 10, 32768, {40000, 40000, 40000}, {43616, 43616, 43616}},
        {"contrast -", 11, 65535, {40000, 20000, 65535}, {32767, 32766, 32769}},
        {"contrast + mask 0", 10, 0, {40000, 20000, 1}, {40000, 20000, 1}},
        {"contrast - mask 0", 11, 0, {40000, 20000, 1}, {40000, 20000, 1}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const Buffer16 src = fixtures::flatRGB48(5, 3, r.in[0], r.in[1], r.in[2]);
        const Buffer16 out = runEffect(src, fixtures::flatGrey16(5, 3, r.mask), 5, 3, r.index, 1.0f);
        EXPECT_EQ(fixtures::flatRGB48(5, 3, r.out[0], r.out[1], r.out[2]), out);
    }
}

// The same result whatever the thread count, on noise through a noise mask,
// over the whole picture and over a brush window.
TEST(SPStandardEffects, SameResultAtOneAndEightThreads)
{
    const int w = 67, h = 45;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 3);
    const Buffer16 mask = fixtures::noiseGrey16(w, h, 4);
    fillQurtTable();
    for (int index : kBuiltEffects) {
        for (int brush : {-1, 30}) {
            Buffer16 one, eight;
            {
                fixtures::ThreadCountGuard threads(1);
                one = runEffect(src, mask, w, h, index, 0.7f, brush, brush, 10.0f / 512);
            }
            {
                fixtures::ThreadCountGuard threads(8);
                eight = runEffect(src, mask, w, h, index, 0.7f, brush, brush, 10.0f / 512);
            }
            EXPECT_EQ(one, eight) << index << " " << brush;
            if (index != 0 && index != 5) { // the unprocessed image is the source here
                EXPECT_NE(src, one);
            }
        }
    }
}

// A fully painted mask at intensity 1, one property per effect.
TEST(SPStandardEffects, EffectRowsAtFullMask)
{
    fillQurtTable();
    const int w = 4, h = 2;
    const Buffer16 full = fixtures::flatGrey16(w, h, 65535);
    // Pixel 0 grey, pixel 1 coloured, pixel 2 red-eyed, pixel 3 dark.
    const Buffer16 src = {30000, 30000, 30000, 40000, 20000, 10000, 60000, 10000, 12000, 1000, 2000, 3000,
                          30000, 30000, 30000, 40000, 20000, 10000, 60000, 10000, 12000, 1000, 2000, 3000};
    auto run = [&](int index) { return runEffect(src, full, w, h, index, 1.0f); };

    // 1 darkens and 2 brighten every channel (index 1 is the chain's
    // "expose negative", index 2 its "expose").
    const Buffer16 dark = run(1), bright = run(2);
    for (std::size_t i = 0; i < src.size(); ++i) {
        EXPECT_LT(dark[i], src[i]) << i;
        EXPECT_GT(bright[i], src[i]) << i;
    }
    EXPECT_EQ(int(std::pow(0.999f * 30000.0f / 65535.0f, 4.0f) * 65535.0f), int(dark[0]));

    // 3 spreads the channels about their mean (about three times), 4 makes
    // the pixel almost grey; both leave grey alone.
    const Buffer16 more = run(3), less = run(4);
    EXPECT_EQ(30000, px(more, 0, 0));
    EXPECT_EQ(30000, px(less, 0, 1));
    EXPECT_EQ(65535, px(more, 1, 0));
    EXPECT_EQ(0, px(more, 1, 2));
    EXPECT_EQ((23333 * 16383 + 40000) >> 14, px(less, 1, 0));
    EXPECT_NEAR(23333, px(less, 1, 2), 2);

    // 12 lowers a red eye's red and leaves grey and the other channels.
    const Buffer16 eyes = run(12);
    EXPECT_EQ(30000, px(eyes, 0, 0));
    EXPECT_LT(px(eyes, 2, 0), 60000);
    EXPECT_EQ(10000, px(eyes, 2, 1));
    EXPECT_EQ(12000, px(eyes, 2, 2));

    // 0 blends toward the unprocessed image; 5 takes its colour at the
    // current brightness. The unprocessed image here is the source, so
    // both keep it (within rounding).
    for (int index : {0, 5}) {
        const Buffer16 out = run(index);
        for (std::size_t i = 0; i < src.size(); ++i)
            EXPECT_NEAR(src[i], out[i], 3) << index << " " << i;
    }
}

// The unprocessed image as the target of effects 0 and 5.
TEST(SPStandardEffects, OriginalBlendAndColourReadTheUnprocessedImage)
{
    const int w = 3, h = 2;
    Buffer16 src = fixtures::flatRGB48(w, h, 20000, 20000, 20000);
    Buffer16 hdr = fixtures::flatRGB48(w, h, 40000, 20000, 10000);
    Buffer16 dst(src.size());
    const Buffer16 mask = fixtures::flatGrey16(w, h, 65535);
    for (int index : {0, 5}) {
        SSePa_Data d;
        d.SetImageResolution(w, h);
        d.SetMaskResolution(w, h);
        d.pHDRImage = hdr.data();
        d.pSourceImage = src.data();
        d.pDestImage = dst.data();
        d.pStandardMask[index] = const_cast<std::uint16_t *>(mask.data());
        d.iStandardActive[index] = 1;
        d.fStandardIntensity[index] = 1.0f;
        ASSERT_EQ(0, MP_UI_CalcSPEffects(&d, 1));
        if (index == 0) {
            // (d (16384 - 16383) + o 16383) >> 14
            EXPECT_EQ((20000 + 40000 * 16383) >> 14, dst[0]);
            EXPECT_EQ((20000 + 10000 * 16383) >> 14, dst[2]);
        } else {
            // The unprocessed colour scaled to the current sum 60000 of 70000.
            EXPECT_NEAR(40000.0 * 60000 / 70000, dst[0], 40);
            EXPECT_NEAR(10000.0 * 60000 / 70000, dst[2], 40);
        }
    }
}

// A mask value of 0 leaves every effect's pixel untouched.
TEST(SPStandardEffects, MaskZeroLeavesEveryPixel)
{
    fillQurtTable();
    const int w = 9, h = 7;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 21);
    const Buffer16 none = fixtures::flatGrey16(w, h, 0);
    for (int index : kBuiltEffects)
        EXPECT_EQ(src, runEffect(src, none, w, h, index, 1.0f)) << index;
}

// Sharpen on flat areas keeps every pixel; details and beauty keep the
// ratio of a pixel's channels.
TEST(SPStandardEffects, ScratchEffectRows)
{
    const int w = 40, h = 30;
    const Buffer16 full = fixtures::flatGrey16(w, h, 65535);
    for (std::uint16_t v : {1, 1000, 32767, 40000, 65534, 65535}) {
        const Buffer16 flat = fixtures::flatRGB48(w, h, v, v, v);
        EXPECT_EQ(flat, runEffect(flat, full, w, h, 6, 1.0f)) << v;
    }
    // A step edge: sharpen raises the contrast across it.
    const Buffer16 step = fixtures::stepEdgeRGB48(w, h, w / 2, 20000, 40000);
    const Buffer16 sharp = runEffect(step, full, w, h, 6, 1.0f);
    EXPECT_LT(sharp[(5 * w + w / 2 - 1) * 3], 20000);
    EXPECT_GT(sharp[(5 * w + w / 2) * 3], 40000);
    EXPECT_EQ(step[(5 * w + 2) * 3], sharp[(5 * w + 2) * 3]); // flat away from the edge

    // Coloured noise: channel ratios kept within the rounding of 16 bits.
    Buffer16 src = fixtures::noiseRGB48(w, h, 5);
    for (std::size_t i = 0; i < src.size(); i += 3) {
        src[i] = static_cast<std::uint16_t>(src[i] / 2 + 8000);
        src[i + 1] = static_cast<std::uint16_t>(src[i] / 2);
        src[i + 2] = static_cast<std::uint16_t>(src[i] / 4);
    }
    for (int index : {8, 9, 13}) {
        const Buffer16 out = runEffect(src, full, w, h, index, 1.0f);
        EXPECT_NE(src, out) << index;
        for (std::size_t i = 0; i < src.size(); i += 3) {
            if (out[i] == 65535) // clamped at white
                continue;
            const double scale = double(out[i]) / src[i];
            EXPECT_NEAR(src[i + 1] * scale, out[i + 1], 2.0) << index << " " << i;
            EXPECT_NEAR(src[i + 2] * scale, out[i + 2], 2.0) << index << " " << i;
        }
    }
}

// The luminance map covers the window grown by the margin and nothing else.
TEST(SPStandardEffects, LuminanceMapCoversTheGrownWindow)
{
    const int w = 20, h = 10;
    Buffer16 img = fixtures::noiseRGB48(w, h, 9);
    SSePa_Data d;
    d.SetImageResolution(w, h);
    d.pDestImage = img.data();
    for (int margin : {0, 2, 50}) {
        Buffer16 map(std::size_t(w) * h, 7);
        MP_CalcSPLuminanceMap(&d, map.data(), 5, 3, 9, 6, margin);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= 5 - margin && x < 9 + margin && y >= 3 - margin && y < 6 + margin;
                const std::size_t i = std::size_t(y) * w + x;
                const int expect = inside ? ((img[i * 3] + img[i * 3 + 1] + img[i * 3 + 2]) * 5461) >> 14 : 7;
                EXPECT_EQ(expect, map[i]) << margin << " " << x << "," << y;
            }
    }
}

// A brush run over a picture that already holds the whole-image result of
// the same masks changes no pixel: the window's pre-passes see what the
// whole-image run saw. On a real photograph, for every effect with a
// neighbourhood.
TEST(SPStandardEffects, WindowRunMatchesTheWholeImageRun)
{
    const int w = 160, h = 120;
    Buffer16 src = photoRGB48(w, h);
    ASSERT_FALSE(src.empty());
    // Painted only well inside the brush window, so that the pixels around
    // the window, which its pre-passes read, hold the same in both runs.
    Buffer16 mask = fixtures::noiseGrey16(w, h, 18);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < 60 || x >= 80 || y < 40 || y >= 60)
                mask[std::size_t(y) * w + x] = 0;
    for (int index : {6, 7, 8, 9, 13}) {
        SCOPED_TRACE(index);
        const Buffer16 whole = runEffect(src, mask, w, h, index, 0.8f);
        // Window run: source = the unpainted image, destination = the whole
        // result outside the window; the window is recomputed from the source.
        Buffer16 hdr = src, in = src, out = whole;
        SSePa_Data d;
        d.SetImageResolution(w, h);
        d.SetMaskResolution(w, h);
        d.SetBrush(70, 50, 20.0f / 512);
        d.pHDRImage = hdr.data();
        d.pSourceImage = in.data();
        d.pDestImage = out.data();
        d.pStandardMask[index] = const_cast<std::uint16_t *>(mask.data());
        d.iStandardActive[index] = 1;
        d.fStandardIntensity[index] = 0.8f;
        ASSERT_EQ(0, MP_UI_CalcSPEffects(&d, 1));
        EXPECT_EQ(whole, out);
    }
}

// The blur effect's blurred copy is made over the brush window grown by the
// blur's reach only; inside the window a brush run gives exactly what the
// whole-image run gives, also where the grown window meets the image edge
// and for a brush larger than the picture. Fully painted mask on a photo.
TEST(SPStandardEffects, BlurWindowRunMatchesTheWholeImageRun)
{
    const int w = 300, h = 200;
    const Buffer16 src = photoRGB48(w, h);
    ASSERT_FALSE(src.empty());
    const Buffer16 mask = fixtures::flatGrey16(w, h, 40000);
    const Buffer16 whole = runEffect(src, mask, w, h, 7, 0.9f);
    ASSERT_NE(whole, src);
    struct Brush {
        int x, y;
        float size;
    };
    const Brush brushes[] = {{150, 100, 20.0f / 512}, {4, 6, 30.0f / 512}, {296, 197, 12.0f / 512},
                             {40, 150, 1.0f / 512},   {150, 100, 1.0f}};
    for (const Brush &b : brushes) {
        SCOPED_TRACE(testing::Message() << b.x << "," << b.y << " " << b.size);
        Buffer16 hdr = src, in = src, out = src;
        SSePa_Data d;
        d.SetImageResolution(w, h);
        d.SetMaskResolution(w, h);
        d.SetBrush(b.x, b.y, b.size);
        d.pHDRImage = hdr.data();
        d.pSourceImage = in.data();
        d.pDestImage = out.data();
        d.pStandardMask[7] = const_cast<std::uint16_t *>(mask.data());
        d.iStandardActive[7] = 1;
        d.fStandardIntensity[7] = 0.9f;
        ASSERT_EQ(0, MP_UI_CalcSPEffects(&d, MP_SP_GROUP_STANDARD));
        const MP_SPWindow win = MP_SP_Window(d);
        ASSERT_LT(win.x0, win.x1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inside = x >= win.x0 && x < win.x1 && y >= win.y0 && y < win.y1;
                const std::size_t i = (std::size_t(y) * w + x) * 3;
                const Buffer16 &expect = inside ? whole : src;
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(expect[i + c], out[i + c]) << x << "," << y << " " << c;
            }
    }
}

namespace {
Buffer16 g_blurScratch;
void keepBlurScratch(int index, const unsigned short *scratch, std::size_t values)
{
    if (index == 7)
        g_blurScratch.assign(scratch, scratch + values);
}
} // namespace

// A brush run blurs only the window grown by the blur's reach (two passes
// of max(W, H) / 10 / 2): the scratch outside that region is never written,
// so the cost follows the brush; in the window it holds the whole-image
// blur.
TEST(SPStandardEffects, BlurPrePassCoversOnlyTheGrownWindow)
{
    const int w = 300, h = 200;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 21);
    const Buffer16 mask = fixtures::flatGrey16(w, h, 65535);
    MP_SP_SetScratchObserverForTest(keepBlurScratch);
    g_blurScratch.clear();
    runEffect(src, mask, w, h, 7, 1.0f);
    const Buffer16 whole = g_blurScratch;
    g_blurScratch.clear();
    // Window 130..170 x 80..120; reach 2 x 15.
    runEffect(src, mask, w, h, 7, 1.0f, 150, 100, 20.0f / 512);
    const Buffer16 window = g_blurScratch;
    MP_SP_SetScratchObserverForTest(nullptr);
    ASSERT_EQ(whole.size(), std::size_t(w) * h * 3);
    ASSERT_EQ(window.size(), whole.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool region = x >= 100 && x < 200 && y >= 50 && y < 150;
            const bool inWindow = x >= 130 && x < 170 && y >= 80 && y < 120;
            const std::size_t i = (std::size_t(y) * w + x) * 3;
            for (int c = 0; c < 3; ++c) {
                if (inWindow)
                    ASSERT_EQ(whole[i + c], window[i + c]) << x << "," << y << " " << c;
                else if (region)
                    ASSERT_NE(0xA5A5, window[i + c]) << x << "," << y << " " << c;
                else
                    ASSERT_EQ(0xA5A5, window[i + c]) << x << "," << y << " " << c;
            }
        }
}

// The hue shift, called directly (the chain does not run it): one pixel per
// row, turned by ((m x k) >> 14) / 65535 of a whole circle.
TEST(SPStandardEffects, ColorShiftTable)
{
    struct Row {
        std::uint16_t in[3];
        std::uint16_t m;
        float intensity;
        int out[3];
    };
    const Row rows[] = {
        {{65535, 0, 0}, 65535, 0.5f, {0, 65535, 65532}},         // red by 179.997 degrees: cyan
        {{0, 65535, 0}, 65535, 1.0f / 3, {0, 12, 65535}},         // green by 119.989 degrees: blue
        {{40000, 20000, 10000}, 65535, 1.0f, {40000, 20000, 10000}}, // a whole circle
        {{40000, 20000, 10000}, 0, 1.0f, {40000, 20000, 10000}},  // unpainted
        {{0, 0, 0}, 65535, 0.25f, {0, 0, 0}},                     // black
        // A grey has the smallest saturation 0.001 / value: its lower
        // channels lose 0.001.
        {{30000, 30000, 30000}, 65535, 1.0f, {30000, 29934, 29934}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.in[0] << "," << r.in[1] << "," << r.in[2] << " m " << r.m << " k "
                                        << r.intensity);
        Buffer16 img = {r.in[0], r.in[1], r.in[2]};
        const Buffer16 before = img;
        Buffer16 mask = {r.m};
        SSePa_Data d;
        d.SetImageResolution(1, 1);
        d.SetMaskResolution(1, 1);
        d.pHDRImage = d.pSourceImage = d.pDestImage = img.data();
        d.pStandardMask[5] = mask.data();
        d.iStandardActive[5] = 1;
        d.fStandardIntensity[5] = r.intensity;
        int columnMap[1], rowMap[1];
        MP_SP_BuildMaps(d, columnMap, rowMap);
        MP_CalcSPEffects_ColorShift(&d, 5, 0, 0, 1, 1, columnMap, rowMap);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(r.out[c], img[c], r.m ? 1 : 0) << c;
    }
}

namespace {
Buffer16 g_rescaleScratch;
void keepRescaleScratch(int, const unsigned short *scratch, std::size_t values)
{
    g_rescaleScratch.assign(scratch, scratch + values);
}

std::uint16_t storeRef(float v)
{
    if (v < 0.0f || v != v)
        return 0;
    if (v > 1.0f)
        return 65535;
    return static_cast<std::uint16_t>(static_cast<int>(v * 65535.0f));
}

// The luminance rescale of effects 8, 9 and 13, one pixel at a time as the
// rules state it, over the blurred luminance map `lum`.
void rescaleRef(Buffer16 &img, const Buffer16 &mask, const Buffer16 &lum, int w, int index, float intensity,
                int x0, int y0, int x1, int y1)
{
    const float factor = index == 8 ? 1.0f : index == 9 ? 0.75f : 0.5f;
    const int k = static_cast<int>(factor * intensity * 16384.0f);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int m = mask[std::size_t(y) * w + x];
            if (m == 0)
                continue;
            std::uint16_t *d = &img[(std::size_t(y) * w + x) * 3];
            const float s = static_cast<float>((m * k) >> 14) / 65535.0f;
            const float r = std::max(1.0f / 65535.0f, d[0] * (1.0f / 65535.0f));
            const float g = std::max(1.0f / 65535.0f, d[1] * (1.0f / 65535.0f));
            const float b = std::max(1.0f / 65535.0f, d[2] * (1.0f / 65535.0f));
            const float lb = static_cast<float>(lum[std::size_t(y) * w + x]) / 65535.0f;
            const float C = 1.0f / (lb + 0.001f);
            float L, F;
            if (index == 8) {
                L = (r + g + b) * 0.33333f;
                const float D = (1.0f - s) + s * L * C;
                const float F1 = D * ((1.0f - s) + s * D * L * C);
                const float a = std::fabs(L - std::min(1.0f, F1 * L));
                const float G = a + (1.0f - a) * F1;
                const float P = 1.0f - 4.0f * (0.5f - L) * (0.5f - L);
                F = (1.0f - P) + P * G;
            } else {
                L = (r + g + b) * 0.333333f;
                const float D = 1.0f + s - s * L * C;
                const float P = 1.0f - 2.0f * std::fabs(0.5f - L);
                F = (1.0f - P) + P * D * (1.0f + s - s * D * L * C);
            }
            const float r1 = std::max(0.0f, std::min(1.0f, r * F));
            const float g1 = std::max(0.0f, std::min(1.0f, g * F));
            const float b1 = std::max(0.0f, std::min(1.0f, b * F));
            const float N = (r1 + g1 + b1) * 0.33333f / (L + 0.001f);
            d[0] = storeRef(r * N), d[1] = storeRef(g * N), d[2] = storeRef(b * N);
        }
}
} // namespace

// The details and beauty effects give bit for bit what the rules give one
// pixel at a time, over the luminance map the chain made: on a photograph
// with a partly painted mask, over the whole picture and a brush window.
TEST(SPStandardEffects, RescaleMatchesThePerPixelRules)
{
    const int w = 203, h = 131;
    Buffer16 src = photoRGB48(w, h);
    ASSERT_FALSE(src.empty());
    // Dark and white corners reach the floor of 1 / 65535 and the clamp at 1.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            for (int c = 0; c < 3; ++c) {
                src[(std::size_t(y) * w + x) * 3 + c] = static_cast<std::uint16_t>(c == 0 ? 0 : y * 3);
                src[(std::size_t(h - 1 - y) * w + (w - 1 - x)) * 3 + c] = static_cast<std::uint16_t>(65535 - x * c);
            }
    Buffer16 mask = fixtures::noiseGrey16(w, h, 33);
    for (std::size_t i = 0; i < mask.size(); i += 7)
        mask[i] = 0;
    MP_SP_SetScratchObserverForTest(keepRescaleScratch);
    for (int index : {8, 9, 13})
        for (float intensity : {0.37f, 1.0f})
            for (int brush : {-1, 60}) {
                SCOPED_TRACE(testing::Message() << index << " " << intensity << " " << brush);
                const Buffer16 out = runEffect(src, mask, w, h, index, intensity, brush, brush, 25.0f / 512);
                SSePa_Data d;
                d.SetImageResolution(w, h);
                d.SetMaskResolution(w, h);
                d.SetBrush(brush, brush, 25.0f / 512);
                const MP_SPWindow win = MP_SP_Window(d);
                Buffer16 expect = fixtures::flatRGB48(w, h, 0, 0, 0);
                for (int y = win.y0; y < win.y1; ++y)
                    for (int x = win.x0; x < win.x1; ++x)
                        for (int c = 0; c < 3; ++c)
                            expect[(std::size_t(y) * w + x) * 3 + c] = src[(std::size_t(y) * w + x) * 3 + c];
                rescaleRef(expect, mask, g_rescaleScratch, w, index, intensity, win.x0, win.y0, win.x1, win.y1);
                EXPECT_EQ(expect, out);
            }
    MP_SP_SetScratchObserverForTest(nullptr);
}

// The contrast effects give bit for bit the per-pixel rule, on a photograph
// with a partly painted mask whose pixels reach both clamps.
TEST(SPStandardEffects, ContrastMatchesThePerPixelRule)
{
    const int w = 203, h = 131;
    const Buffer16 src = photoRGB48(w, h);
    ASSERT_FALSE(src.empty());
    Buffer16 mask = fixtures::noiseGrey16(w, h, 35);
    for (std::size_t i = 0; i < mask.size(); i += 5)
        mask[i] = 0;
    for (int index : {10, 11})
        for (float intensity : {0.37f, 1.0f})
            for (int brush : {-1, 70}) {
                SCOPED_TRACE(testing::Message() << index << " " << intensity << " " << brush);
                const Buffer16 out = runEffect(src, mask, w, h, index, intensity, brush, brush, 33.0f / 512);
                SSePa_Data d;
                d.SetImageResolution(w, h);
                d.SetMaskResolution(w, h);
                d.SetBrush(brush, brush, 33.0f / 512);
                const MP_SPWindow win = MP_SP_Window(d);
                const int k = static_cast<int>(16384.0f * intensity);
                Buffer16 expect = fixtures::flatRGB48(w, h, 0, 0, 0);
                for (int y = win.y0; y < win.y1; ++y)
                    for (int x = win.x0; x < win.x1; ++x) {
                        const std::size_t i = std::size_t(y) * w + x;
                        const std::int64_t wt = (std::int64_t(mask[i]) * k) >> 16;
                        const std::int64_t g = index == 10 ? wt + 16384 : 16384 - wt;
                        for (int c = 0; c < 3; ++c) {
                            const std::int64_t v = src[i * 3 + c];
                            expect[i * 3 + c] = static_cast<std::uint16_t>(
                                mask[i] == 0 ? v : std::clamp<std::int64_t>((((v - 32767) * g) >> 14) + 32767, 0, 65535));
                        }
                    }
                EXPECT_EQ(expect, out);
            }
}

} // namespace test_sp_standard_local
