// The fusion record's fusions (one exposure or none), the float bitmap and
// its normalisation, the metric, the sigmoid curve and its picture, the heat
// map, the depth map and the fusion sums over several images.

#include "core/operators/hdr/MP_hdrfusion.h"

#include "core/execution/toolkit/MP_luts.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace hdrfusiontest {

using fixtures::Buffer16;

// Fixture whose settings are program-wide, not per record. SetUp puts multiplier, metric and light
// protection back to 0 before each test, because some tests change them and leave them changed; a
// test added here can rely on the zeros and need not clean up.
class HdrFusion : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite. Init comes first, then the table calculation
    // with 0.5.
    static void SetUpTestSuite()
    {
        MP_UI_Init("/tmp/textures/", 4);
        MP_Pre_calcPixelMWtable(0.5f);
    }
    void SetUp() override
    {
        MP_UI_SetIntegralHDRMultiplier(0.0f);
        MP_UI_SetIntegralHDRFusionMetric(0);
        MP_UI_SetIntegralHDRFusionLightProtect(0.0f);
    }
};

// One exposure with its weights, its result and a record for the operators. The record borrows
// pointers into the vectors, so these must not be resized once built, and a Slot must not be
// copied: the copy's record would still point into the source's buffers.
struct Slot {
    int w, h;
    Buffer16 image, autoW, result;
    std::vector<std::int16_t> manual;
    SHDRFusionData r{};
    Slot(int w_, int h_, Buffer16 img) : w(w_), h(h_), image(std::move(img))
    {
        autoW = fixtures::noiseGrey16(w, h, 11);
        manual.assign(std::size_t(w) * h, 0);
        // Gives manual weights of both signs, repeatable and spread over -10000..10000: i = 0
        // gives -10000, i = 1 gives -2081, i = 2 gives 15838 - 10000 = 5838.
        for (std::size_t i = 0; i < manual.size(); ++i)
            manual[i] = std::int16_t(int(i * 7919 % 20001) - 10000);
        // The result starts at 4242, neither black nor a computed value, so that a value the
        // operator did not write shows up in the comparison.
        result.assign(fixtures::rgbSize(w, h), 4242);
        r.iWidth = w;
        r.iHeight = h;
        r.pImage = image.data();
        r.pAutoWeight = autoW.data();
        r.pManualWeight = manual.data();
        r.pResult = result.data();
    }
};

using FiPtr = std::unique_ptr<FIBITMAP, decltype(&FreeImage_Unload)>;
// The deleter frees the bitmap even when an ASSERT leaves the test early. The record gets the bare
// pointer from get(), so the FiPtr has to outlive each run that uses it.
FiPtr floatBitmap(int w, int h) { return FiPtr(FreeImage_AllocateT(FIT_RGBF, w, h), &FreeImage_Unload); }

// The bitmap's values top-down as floats.
std::vector<float> readBitmap(FIBITMAP *b, int w, int h)
{
    std::vector<float> out;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const FIRGBF *>(FreeImage_GetScanLine(b, h - 1 - y));
        for (int x = 0; x < w; ++x) {
            out.push_back(line[x].red);
            out.push_back(line[x].green);
            out.push_back(line[x].blue);
        }
    }
    return out;
}

// ---- Integer fusions ----------------------------------------------------------

using Fusion = void (*)(SHDRFusionData *, int, int);
// One integer fusion under test. halvedWeights picks which of the two error bounds withinRounding
// applies.
struct FusionCase {
    const char *name;
    Fusion run;
    bool halvedWeights; // the 32-bit fixed point drops the low bit of the weight
};

// The largest error the fixed point allows at a pixel (w the integer
// weight, at least 32): the 64-bit factor 2^31 / w loses up to w / 2^31 of
// the value, plus one level; with halved weights 1 / w of the value plus
// two truncations of the 13-bit factor.
bool withinRounding(const Slot &s, bool halved)
{
    for (std::size_t i = 0; i < s.result.size(); ++i) {
        // i counts channel values and i / 3 the pixel, since the three channels share one weight.
        // The manual value is signed, so adding 32768 turns it into a table index: -10000 reads
        // entry 22768, and 0 reads entry 32768.
        const int w = std::max(32, int(s.autoW[i / 3]) + 2 * MP_mwtemp_table[s.manual[i / 3] + 32768]);
        // At weight 32 and value 65535 the halved bound is 2 + 65535 * (1/32 + 2/8192), about 2066
        // levels, and the other about 1.001. The two run in opposite directions: at weight 65535
        // the 64-bit bound grows to about 3 levels, while the halved one shrinks.
        const double allowed = halved ? 2.0 + double(s.image[i]) * (1.0 / w + 2.0 / 8192.0)
                                      : 1.0 + double(s.image[i]) * w / 2147483648.0;
        // Stops at the first value out of bounds, so a broken fusion reports one value with its
        // weight and not one for each pixel. The values are widened to int before subtracting,
        // which keeps the sign.
        if (std::abs(int(s.result[i]) - int(s.image[i])) > allowed) {
            ADD_FAILURE() << "value " << i << ": " << s.result[i] << " for " << s.image[i] << " at weight " << w;
            return false;
        }
    }
    return true;
}

// With a single exposure the weighted mean is the exposure itself, whatever the weight, so the
// input serves as the expected output and only the fixed-point loss has to be allowed for.
TEST_F(HdrFusion, OneExposureIsReproducedAndNoExposureIsBlack)
{
    const FusionCase cases[] = {{"64", MP_UI_64_calcHDRfusion, false},
                                {"entry", MP_UI_calcHDRfusion, false},
                                {"32", MP_UI_32_calcHDRfusion, true},
                                {"integral", MP_UI_calcHDRfusionIntegral, true}};
    for (const FusionCase &c : cases) {
        SCOPED_TRACE(c.name);
        Slot s(37, 9, fixtures::noiseRGB48(37, 9, 5));
        // Two bands, as the jobs run it.
        c.run(&s.r, 0, 4);
        // The end row is exclusive: the bands cover rows 0 to 3 and 4 to 8. A row left out between
        // them would keep 4242, and a bound that ignored the start row would not show in a single
        // run from 0.
        c.run(&s.r, 4, 9);
        EXPECT_TRUE(withinRounding(s, c.halvedWeights));

        // Automatic weight 0 and no manual adjustment: the weight is 32, not 0.
        Slot z(5, 3, fixtures::noiseRGB48(5, 3, 6));
        std::fill(z.autoW.begin(), z.autoW.end(), 0);
        std::fill(z.manual.begin(), z.manual.end(), 0);
        // Checks the premise of this case: entry 32768 belongs to the manual value 0, so the sum 0
        // + 2 * 0 really is 0 and withinRounding has to lift it to 32.
        ASSERT_EQ(MP_mwtemp_table[32768], 0);
        c.run(&z.r, 0, 3);
        EXPECT_TRUE(withinRounding(z, c.halvedWeights));

        // A null manual map: N = 0, black.
        Slot n(5, 3, fixtures::flatRGB48(5, 3, 30000, 40000, 50000));
        n.r.pManualWeight = nullptr;
        c.run(&n.r, 0, 3);
        // The buffer held 4242 before the run, so zeros prove that black was written and the
        // pixels were not just skipped.
        EXPECT_EQ(n.result, Buffer16(n.result.size(), 0));
    }
}

// ---- Float bitmap --------------------------------------------------------------

// ((v - min mean) / (max mean - min mean))^2.2 of the normalised colours.
std::vector<float> expectedFloat(const Buffer16 &img)
{
    // The range starts inverted, so the first pixel sets both ends. The picture needs at least two
    // different means, as hi - lo is the divisor further down.
    double lo = 1e9, hi = -1e9;
    for (std::size_t i = 0; i < img.size(); i += 3) {
        const double m = (img[i] / 65535.0 + img[i + 1] / 65535.0 + img[i + 2] / 65535.0) / 3.0;
        lo = std::min(lo, m);
        hi = std::max(hi, m);
    }
    std::vector<float> out;
    // A single channel can lie below the smallest mean; it is held to 0 because a negative base
    // has no real power 2.2. The upper side is open: with lo = 0.2 and hi = 0.6 a channel at 0.8
    // gives 1.5^2.2, about 2.44.
    for (std::uint16_t v : img)
        out.push_back(float(std::pow(std::max(0.0, (v / 65535.0 - lo) / (hi - lo)), 2.2)));
    return out;
}

TEST_F(HdrFusion, FloatBitmapHoldsTheNormalisedColoursBottomUp)
{
    Slot s(23, 11, fixtures::gradientRGB48(23, 11));
    FiPtr b = floatBitmap(23, 11);
    s.r.pBitmap = b.get();
    MP_UI_calcHDRfusionIntegralf32toFiBitmap(&s.r, 0, 11, 4);
    const std::vector<float> got = readBitmap(b.get(), 23, 11), want = expectedFloat(s.image);
    // Must stop the test on a mismatch, since the loop below indexes both vectors with one
    // counter.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_NEAR(got[i], want[i], 2e-4) << i;

    // The double-precision twin writes the same picture (its range runs
    // over the channels, which for this gradient span 0..1 as well).
    FiPtr d = floatBitmap(23, 11);
    s.r.pBitmap = d.get();
    MP_UI_calcHDRfusionf64toFiBitmap(&s.r, 0, 11, 4);
    const std::vector<float> twin = readBitmap(d.get(), 23, 11);
    // Only the two ends are compared: front() is the red of the top left pixel and back() the blue
    // of the bottom right one. A picture written upside down or mirrored would move these corners.
    EXPECT_NEAR(twin.front(), 0.0f, 1e-6);
    EXPECT_GT(twin.back(), 0.99f);

    // Multiplier 2 with metric 3 on one exposure: the plain path all the same.
    MP_UI_SetIntegralHDRMultiplier(2.0f);
    MP_UI_SetIntegralHDRFusionMetric(3);
    FiPtr m = floatBitmap(23, 11);
    s.r.pBitmap = m.get();
    MP_UI_calcHDRfusionIntegralf32toFiBitmap(&s.r, 0, 11, 4);
    // Compared for equality, not within a tolerance: for a single exposure, multiplier and metric
    // must not change the floats at all.
    EXPECT_EQ(readBitmap(m.get(), 23, 11), got);
}

// Runs the same input with 1 and 7 threads and demands equal floats. 29 rows do not divide evenly
// by 7, so the bands differ in height and a result that depends on the split would show.
TEST_F(HdrFusion, FloatBitmapIsTheSameOnOneAndManyThreads)
{
    const int saved = MP_UI_GetIdealThreadCount();
    std::vector<float> results[2];
    const int counts[2] = {1, 7};
    for (int k = 0; k < 2; ++k) {
        MP_UI_SetIdealThreadCount(counts[k]);
        Slot s(31, 29, fixtures::noiseRGB48(31, 29, 8));
        FiPtr b = floatBitmap(31, 29);
        s.r.pBitmap = b.get();
        MP_UI_calcHDRfusionIntegralf32toFiBitmap(&s.r, 0, 29, 4);
        results[k] = readBitmap(b.get(), 31, 29);
    }
    // Restored before the comparison. The loop holds no ASSERT that could return early and leave 7
    // threads set for later tests.
    MP_UI_SetIdealThreadCount(saved);
    EXPECT_EQ(results[0], results[1]);
}

// Both float fusions have to cope with a range of width 0: in a flat picture the smallest and the
// largest mean are equal, so the usual normalisation would divide by 0.
TEST_F(HdrFusion, FlatPictureIsNotBlackAndNoExposureIs)
{
    using FloatFusion = void (*)(SHDRFusionData *, int, int, int);
    for (FloatFusion run : {MP_UI_calcHDRfusionIntegralf32toFiBitmap, MP_UI_calcHDRfusionf64toFiBitmap}) {
        Slot s(6, 4, fixtures::flatRGB48(6, 4, 32768, 32768, 32768));
        std::fill(s.autoW.begin(), s.autoW.end(), 20000);
        std::fill(s.manual.begin(), s.manual.end(), 0);
        FiPtr b = floatBitmap(6, 4);
        s.r.pBitmap = b.get();
        run(&s.r, 0, 4, 4);
        // The expected value skips the normalisation and applies only the power: 32768 / 65535 is
        // about 0.5, and 0.5^2.2 is about 0.2176.
        const float v = float(std::pow(32768.0 / 65535.0, 2.2));
        for (float got : readBitmap(b.get(), 6, 4))
            ASSERT_NEAR(got, v, 1e-5);

        // The same bitmap is used again and still holds the grey of the first run, so the zeros
        // below must come from the second call.
        s.r.pManualWeight = nullptr;
        run(&s.r, 0, 4, 4);
        for (float got : readBitmap(b.get(), 6, 4))
            ASSERT_EQ(got, 0.0f);
    }
}

// ---- Metric, sigmoid, dynamic range ---------------------------------------------

TEST_F(HdrFusion, MetricTable)
{
    const float a = 0.2f, b = 0.5f, c = 0.8f;
    // With these inputs m is about 0.5, p is 0.08 and s, the root of 0.505, about 0.711. The
    // factor 0.33333 is repeated as it stands, since the values are compared within 1e-6.
    const float m = (a + b + c) * 0.33333f, p = a * b * c, s = std::sqrt(0.99f * m + 0.01f);
    // The position in the array is the metric number, so the order of the entries matters. Entry 7
    // is 0, which leaves only the light protection.
    const float want[8] = {1 - m,
                           (1 - p) * (1 - p),
                           1 - a,
                           (1 - s) * (1 - m),
                           0.1f * (1 - m) + 0.9f * s * (1 - p),
                           0.1f * (1 - m) + 0.9f * m * (1 - p),
                           (1 - m) * (1 - m) * s * (1 - p),
                           0.0f};
    MP_UI_SetIntegralHDRFusionLightProtect(0.25f);
    // Light protection lifts each metric from below: 0.25 + 0.75 * metric. Metric 0 thus becomes
    // about 0.625 and metric 1, 0.92^2 = 0.8464, about 0.885.
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR(MP_calcHDRfusionMetricValue(k, a, b, c), 0.25f + 0.75f * want[k], 1e-6f) << k;
    EXPECT_FLOAT_EQ(MP_calcHDRfusionMetricValue(7, a, b, c), 0.25f);
}

TEST_F(HdrFusion, SigmoidCoefficientsAndCurveEnds)
{
    float k, c, lo, hi;
    MP_calcHDRSigmoidCoefficients(&k, &c, &lo, &hi, 0.5f);
    EXPECT_FLOAT_EQ(k, 0.1f);
    EXPECT_NEAR(c, 0.871f, 1e-6f);
    // The first argument shapes the curve, the second is the position on it. Whatever the shape,
    // the curve has to run from 0 to 1, which is the purpose of the normalisation with lo and hi.
    for (float x : {0.0f, 0.3f, 0.5f, 1.0f}) {
        EXPECT_NEAR(MP_hdrSigmoidAt(x, 0.0f), 0.0f, 1e-5f) << x;
        EXPECT_NEAR(MP_hdrSigmoidAt(x, 1.0f), 1.0f, 1e-5f) << x;
    }
    float b = -1, d = -1;
    // A null record is accepted and answered with 1.0.
    EXPECT_EQ(MP_UI_calcHDRDynamik(nullptr, &b, &d), 1.0);
}

// Draws the expected picture one pixel at a time from the formulas and compares each pixel
// exactly. The float expressions are therefore sensitive: another order of operations can move a
// truncation by one level or row.
TEST_F(HdrFusion, SigmoidPictureMatchesAPixelByPixelDrawing)
{
    std::vector<std::uint32_t> px(300 * 150, 7);
    EXPECT_EQ(MP_UI_argb_paintHDRsigmoidCurve(nullptr, 255, 150, 255, 0.5f), -2);
    EXPECT_EQ(MP_UI_argb_paintHDRsigmoidCurve(px.data(), 1, 150, 300, 0.5f), -2);
    EXPECT_EQ(MP_UI_argb_paintHDRsigmoidCurve(px.data(), 255, 1, 300, 0.5f), -2);
    // A refused call must leave the picture alone: the null picture, the width of 1 and the height
    // of 1 are turned down before a pixel is written. At width 1 the position x / (W - 1) would
    // have no value.
    EXPECT_EQ(px, std::vector<std::uint32_t>(px.size(), 7));

    const int W = 255, H = 150, S = 300;
    ASSERT_EQ(MP_UI_argb_paintHDRsigmoidCurve(px.data(), W, H, S, 0.5f), 0);
    const std::uint32_t bg = 0xFF000000u | (std::uint32_t(MP_UI_GetBackgroundColor()) & 0xFFFFFF);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The layers go from back to front and the last one that applies wins: background,
            // dotted grid, filled area under the curve.
            std::uint32_t want = bg;
            for (int i = 0; i <= 4; ++i) {
                // Horizontal grid lines stand at quarters of H - 1, truncated: rows 149, 111, 74,
                // 37 and 0. Only even columns are set, which makes the line dotted.
                if (y == int(float(H - 1) - float(i) * float(H - 1) * 0.25f) && x % 2 == 0)
                    want = 0xFF808080u;
                // Vertical lines likewise stand at columns 0, 63, 127, 190 and 254, dotted over
                // the even rows.
                if (x == int(float(i) * float(W - 1) * 0.25f) && y % 2 == 0)
                    want = 0xFF808080u;
            }
            float kk, cc, lo, hi;
            MP_calcHDRSigmoidCoefficients(&kk, &cc, &lo, &hi, 0.5f);
            const float t = float(x) / float(W - 1);
            // t from 0 to 1 is stretched to -5..5 for the logistic function; subtracting lo and
            // dividing by hi - lo makes the ends 0 and 1 before scaling to the height.
            const float v = (1.0f / (cc * std::exp(-kk * (10.0f * t - 5.0f)) + 1.0f) - lo) / (hi - lo) * float(H);
            // Row 0 is the top, so a column of height v fills the rows from H - int(v) down. At x
            // = 0 the height is about 0 and nothing is filled.
            if (y >= H - int(v)) {
                const std::uint32_t g = std::uint32_t(int(float(x) / float(W) * 255.0f));
                want = 0xFF000000u | g << 16 | g << 8 | g;
            }
            ASSERT_EQ(px[std::size_t(y) * S + x], want) << x << "," << y;
        }
    // The stride's spare columns stay untouched.
    EXPECT_EQ(px[W], 7u);
}

// Values the slider cannot hold: a value that is no number draws the default
// curve (0.5), one beyond either end the curve of that end.
TEST_F(HdrFusion, SigmoidPictureOfValuesOutsideTheSliderIsTheDefaultOrTheNearestEnd)
{
    const int W = 255, H = 150;
    // Stride and width are equal here, so the whole vector is picture and two paintings can be
    // compared as they are.
    auto paint = [&](float x) {
        std::vector<std::uint32_t> px(std::size_t(W) * H, 7);
        EXPECT_EQ(MP_UI_argb_paintHDRsigmoidCurve(px.data(), W, H, W, x), 0) << x;
        return px;
    };
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // 3e38 is still a finite float and goes to the end of the slider, while infinity counts as no
    // number and gives the default. A clamp alone would send infinity to the end as well.
    const struct {
        float x, like;
    } cases[] = {{nan, 0.5f}, {-nan, 0.5f}, {inf, 0.5f}, {-inf, 0.5f}, {1.2f, 1.0f}, {1e30f, 1.0f},
                 {3e38f, 1.0f}, {-0.7f, 0.0f}, {-1e30f, 0.0f}};
    for (const auto &c : cases)
        EXPECT_EQ(paint(c.x), paint(c.like)) << c.x;
}

// ---- Heat map and depth map --------------------------------------------------------

TEST_F(HdrFusion, LuminanceMapRampEnds)
{
    unsigned short top[3], bottom[3];
    MP_hdrLuminanceRamp(255, top);
    MP_hdrLuminanceRamp(0, bottom);
    // The colour for level 0 is pinned by value. The colour for 255 is taken from the ramp
    // function itself, so the white case tests that the map uses the ramp, not which colour it
    // holds.
    EXPECT_EQ(bottom[0], 65535);
    EXPECT_EQ(bottom[1], 0);
    EXPECT_EQ(bottom[2], 65535);
    struct Case {
        const char *name;
        std::uint16_t level;
        bool nullImage;
        const unsigned short *want;
    } cases[] = {{"white", 65535, false, top}, {"black", 0, false, bottom}, {"no image", 65535, true, bottom}};
    // The picture in the null case is white, so a map that still read it would give the top
    // colour; the bottom colour shows that the missing image counts as black.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Slot s(4, 3, fixtures::flatRGB48(4, 3, c.level, c.level, c.level));
        if (c.nullImage)
            s.r.pImage = nullptr;
        MP_UI_calcHDRLuminanceMap(&s.r, 0, 3);
        for (std::size_t i = 0; i < s.result.size(); ++i)
            ASSERT_EQ(s.result[i], c.want[i % 3]);
    }
}

TEST_F(HdrFusion, DepthMapIsConstant)
{
    Slot s(4, 3, fixtures::noiseRGB48(4, 3, 2));
    Buffer16 depth(12, 4242);
    s.r.pDepthMap = depth.data();
    // The depth map has one value per pixel, 4 * 3 = 12. Rows 0 and 1 are 8 values, so depth[8] is
    // the first one outside the band. The last argument decides the constant: 1 writes 65535, 0
    // writes 0.
    MP_UI_calcDepthMapFusion(&s.r, 0, 2, 1);
    EXPECT_EQ(Buffer16(depth.begin(), depth.begin() + 8), Buffer16(8, 65535));
    EXPECT_EQ(depth[8], 4242); // rows past the band untouched
    MP_UI_calcDepthMapFusion(&s.r, 0, 3, 0);
    EXPECT_EQ(depth, Buffer16(12, 0));
}

// ---- Fusion sums ---------------------------------------------------------------------

void runTask(MP_TaskFunction task, const std::vector<const unsigned short *> &images, Buffer16 &out, int w, int h)
{
    // Both parameter blocks live on this stack frame and only borrow the image pointers. That
    // works because the task is called directly and is done with them when it returns.
    SFusionSumsParams b{images.data(), out.data(), w, h, int(images.size())};
    TaskFuncParams t;
    t.y_start = 0;
    t.y_end = h;
    t.values = &b;
    task(t);
}

TEST_F(HdrFusion, FusionSumsOverThreeImages)
{
    const int w = 9, h = 7;
    const Buffer16 a = fixtures::flatRGB48(w, h, 1000, 2000, 3000);
    const Buffer16 b = fixtures::flatRGB48(w, h, 4000, 5000, 6000);
    Buffer16 sharp(fixtures::rgbSize(w, h));
    // i / 3 is the pixel, its remainder by w the column and its quotient the row. An odd sum is
    // bright: pixel 1 gives 60000, pixel 10 (column 1, row 1) gives 0. All direct neighbours thus
    // differ by 60000.
    for (std::size_t i = 0; i < sharp.size(); ++i)
        sharp[i] = (i / 3 % w + i / 3 / w) % 2 ? 60000 : 0; // a checkerboard
    const std::vector<const unsigned short *> three = {a.data(), b.data(), sharp.data()};

    Buffer16 out(fixtures::rgbSize(w, h));
    MP_MT_calcFusionSums_Average(three.data(), out.data(), w, h, 3);
    // The average truncates: the red of a bright checkerboard pixel is (1000 + 4000 + 60000) / 3 =
    // 21666. Widening to int avoids a 16-bit overflow of the sum.
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], (int(a[i]) + b[i] + sharp[i]) / 3) << i;

    // The noisy image has all the local contrast: it dominates.
    runTask(MP_task_calcFusionSums_sharpness, three, out, w, h);
    EXPECT_LE(fixtures::maxAbsDiff(out, sharp), 64);
    MP_MT_calcFusionSums_Sharpest(three.data(), out.data(), w, h, 3);
    EXPECT_LE(fixtures::maxAbsDiff(out, sharp), 64);
    runTask(MP_task_calcFusionSums_maxsharpness, three, out, w, h);
    // Exact here, unlike the tolerance of 64 above: this variant takes the winning image alone,
    // while the weighted ones still mix in a small share of the flat images.
    EXPECT_EQ(out, sharp);

    // Two flat images tie: the first wins.
    runTask(MP_task_calcFusionSums_maxsharpness, {b.data(), a.data()}, out, w, h);
    // b is listed first although its values are the higher ones, so a tie settled by the lowest
    // value would give a and fail.
    EXPECT_EQ(out, b);
    runTask(MP_task_calcFusionSums_normminmaxsharpness, {a.data(), b.data()}, out, w, h);
    // Two flat images have no contrast to tell them apart, so they count equally: (1000 + 4000) /
    // 2 = 2500.
    EXPECT_EQ(out[0], 2500);
}

TEST_F(HdrFusion, OnePixelWideImageIsItsOwnSideNeighbour)
{
    // A column whose rows are equal: no neighbour differs, so both images
    // weigh 0.001 and average; a neighbour outside would be read as memory.
    const Buffer16 a = fixtures::flatRGB48(1, 3, 1000, 1000, 1000);
    const Buffer16 b = fixtures::flatRGB48(1, 3, 3000, 3000, 3000);
    Buffer16 out(9);
    runTask(MP_task_calcFusionSums_sharpness, {a.data(), b.data()}, out, 1, 3);
    // (1000 + 3000) / 2 = 2000 in all nine values. A read beyond the single column would bring in
    // the row above or below or leave the buffer, and in a picture with differing rows that would
    // change the weights.
    EXPECT_EQ(out, Buffer16(9, 2000));
    runTask(MP_task_calcFusionSums_normmaxsharpness, {a.data(), b.data()}, out, 1, 3);
    EXPECT_EQ(out, Buffer16(9, 2000));
}

} // namespace hdrfusiontest
