// Indian Summer: the colour step's worked pixels, when a temporary image is
// taken and which steps follow.

#include "core/operators/styles/MP_styles.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_progress.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"
#include "tests/core/operators/styles/StyleTestUtil.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using fixtures::Buffer16;
using namespace styletest;

// Holds the Indian Summer style to worked numbers at two levels. MP_styleIndianSummerPixelForTest
// takes one pixel, and MP_calcPixelStyleIndianSummer takes a picture with its glow and grain
// steps, which the recorder lists in g_calls. The pixel cases fix the arithmetic, and the
// default-settings picture test then uses the same pixel function as its reference, so an
// arithmetic error shows only in the pixel cases. The remaining tests follow the record, the
// progress share and the cancel request through the steps after the colour.
struct PixelCase {
    const char *label;
    std::array<unsigned short, 3> in;
    std::array<unsigned short, 3> want; // {} with changed = false: the input
    bool changed;
};

TEST(StyleIndianSummer, ColourStepWorkedPixelsAtTheDefaults)
{
    // Worked through for the first row: 0.4, 0.6, 0.2 of full scale has green largest and a spread
    // of 0.4, so the hue is 60 * (2 - 0.2 / 0.4) = 90. The wanted pixel has red largest and hue 60
    // * 27483 / 29526 = 55.85, with the value up from 0.6 to 0.62. The grey row has hue 60, inside
    // the band, and still has to stay as it is.
    const PixelCase cases[] = {
        {"yellow-green, hue 90 to 55.85", {26214, 39321, 13107}, {40631, 38588, 11105}, true},
        // Hue 120 at value 1: sqrt(1 - v) = 0 keeps the hue; value and
        // saturation are already at their tops.
        {"pure green", {0, 65535, 0}, {0, 65535, 0}, true},
        {"blue the largest", {20000, 30000, 30000}, {}, false},
        {"grey", {30000, 30000, 29000}, {}, false},
        {"near black", {60, 30, 10}, {}, false},
    };
    for (const PixelCase &c : cases) {
        SCOPED_TRACE(c.label);
        unsigned short out[3];
        // The result says whether the pixel was taken by the colour step, not whether it differs:
        // pure green returns 1 with its three samples unchanged.
        EXPECT_EQ(MP_styleIndianSummerPixelForTest(c.in.data(), out, 0.6f, 0.55f, 0.65f), c.changed ? 1 : 0);
        // An untouched pixel must still be written to out, which starts uninitialised, so the
        // input is compared sample by sample.
        const auto want = c.changed ? c.want : c.in;
        EXPECT_EQ(out[0], want[0]);
        EXPECT_EQ(out[1], want[1]);
        EXPECT_EQ(out[2], want[2]);
    }
}

// The hue band is [50, 130): at 50 the hue shift is 0 but value and
// saturation move; at 130 nothing moves.
TEST(StyleIndianSummer, HueBandEnds)
{
    unsigned short out[3];
    // r = v, (g - b) / d = 5/6: hue 50; value 60000 raised by 0.02.
    const unsigned short at50[3] = {60000, 50000, 0};
    // The value goes from 0.91554 to 0.93554, which is 61310 after int cuts the fraction off.
    ASSERT_EQ(MP_styleIndianSummerPixelForTest(at50, out, 1.0f, 0.55f, 0.5f), 1);
    EXPECT_EQ(out[0], int(65535.0f * (60000.0f * 1.5259022e-5f + 0.02f)));
    // Blue is 0, so green over red is the hue fraction itself, and cutting both samples to
    // integers moves it far less than 2e-4.
    EXPECT_NEAR(double(out[1]) / out[0], 50000.0 / 60000.0, 2e-4) << "hue kept";
    // g = v, (b - r) / d = 1/6: hue 130.
    const unsigned short at130[3] = {0, 60000, 10000};
    // The upper end is checked by the samples alone, within one count, so it holds whether the
    // pixel is copied or converted to hue and back.
    MP_styleIndianSummerPixelForTest(at130, out, 1.0f, 0.55f, 0.65f);
    EXPECT_NEAR(out[0], 0, 1);
    EXPECT_NEAR(out[1], 60000, 1);
    EXPECT_NEAR(out[2], 10000, 1);
}

TEST(StyleIndianSummer, AtTheDefaultsTheDestinationIsTheColourStepWithoutATemporaryImage)
{
    RecorderScope rec;
    const int w = 40, h = 30;
    const Buffer16 src = mptest::photoRGB48(w, h);
    MP_Params p = dock("StyleIndianSummer", w, h);
    Buffer16 s = src, d(src.size(), 4242);
    // The counter runs on across tests, so only its difference over the call tells whether a
    // temporary image was taken.
    const int temporaries = MP_styleTemporaryImagesForTest();
    ASSERT_EQ(MP_calcPixelStyleIndianSummer(w, h, s.data(), d.data(), 6, 6, &p), 0);
    EXPECT_EQ(MP_styleTemporaryImagesForTest(), temporaries);
    EXPECT_TRUE(g_calls.empty());
    int changed = 0;
    for (std::size_t i = 0; i < src.size(); i += 3) {
        unsigned short want[3];
        // Adds the 0 or 1 of each pixel. The three settings repeat the style's defaults and have
        // to follow them if they change.
        changed += MP_styleIndianSummerPixelForTest(&src[i], want, 0.6f, 0.55f, 0.65f);
        ASSERT_EQ(d[i], want[0]) << i;
        ASSERT_EQ(d[i + 1], want[1]) << i;
        ASSERT_EQ(d[i + 2], want[2]) << i;
    }
    // Without at least one changed pixel in the photograph a plain copy would pass the loop above.
    EXPECT_GT(changed, 0);
}

TEST(StyleIndianSummer, GlowAndGrainGetTheirBlocksAndProgressShares)
{
    struct Case {
        float glow, grain;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {0.4f, 0.5f, {"MP_calcPixelImageBloom", "MP_calcPixelAddGrain"}},
        {0.0f, 0.5f, {"MP_calcPixelAddGrain"}},
        {0.4f, 0.0f, {"MP_calcPixelImageBloom"}},
    };
    const int w = 8, h = 6;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.glow) + " " + std::to_string(c.grain));
        RecorderScope rec;
        MP_Params p = dock("StyleIndianSummer", w, h);
        p.p[3][0] = c.grain;
        p.p[4][0] = c.glow;
        Buffer16 s = mptest::photoRGB48(w, h), d(s.size(), 4242);
        // A share of 0.3 from 0.1 splits into three parts of 0.1: the colour step starts at 0.1,
        // the glow at 0.2 and the grain at 0.3.
        mp_progress::_progressstart = 0.1f;
        mp_progress::_progressdelta = 0.3f;
        ASSERT_EQ(MP_calcPixelStyleIndianSummer(w, h, s.data(), d.data(), 6, 6, &p), 0);
        // The caller's progress values must come back exactly, since the style narrows them for
        // each step.
        EXPECT_EQ(mp_progress::_progressstart, 0.1f);
        EXPECT_EQ(mp_progress::_progressdelta, 0.3f);
        ASSERT_EQ(g_calls.size(), c.steps.size());
        for (std::size_t i = 0; i < g_calls.size(); ++i) {
            const Call &call = g_calls[i];
            const MP_Params &q = call.work;
            EXPECT_EQ(call.kernel, c.steps[i]);
            // Each step works in place, with one image as both source and destination.
            EXPECT_EQ(call.source, call.destination);
            EXPECT_NE(call.destination, d.data()) << "steps work on the temporary image";
            if (call.kernel == "MP_calcPixelImageBloom") {
                EXPECT_NEAR(call.progressStart, 0.2f, 1e-6f);
                EXPECT_FLOAT_EQ(q.p[0][0], 0.05f);
                EXPECT_FLOAT_EQ(q.p[1][0], 0.75f * c.glow);
                EXPECT_FLOAT_EQ(q.p[2][0], 0.348148f);
                expectCurve(q, 3, {0, 0.6f, 1, 1, 0.6f, 0});
                EXPECT_EQ(q.p[4][0], 0.0f);
                EXPECT_EQ(q.p[4][1], 100.0f);
                EXPECT_TRUE(zeroBlock(q, 5));
                // The wanted table is built in a copy of the record with the same truncated size,
                // and the two are compared by lx_max.
                MP_Params t = p;
                MP_setKernelSuperquadricTable(int(25.0f * p.previewscalingfactor * p.unit_kernel_multiplier), &t);
                EXPECT_EQ(q.lx_max, t.lx_max);
            } else {
                EXPECT_NEAR(call.progressStart, 0.3f, 1e-6f) << "the skipped glow took its share too";
                EXPECT_FLOAT_EQ(q.p[0][0], c.grain);
                EXPECT_FLOAT_EQ(q.p[1][0], 0.1f);
                expectCurve(q, 2, {0.3f, 0.8f, 1, 1, 0.8f, 0.3f});
                EXPECT_EQ(q.p[3][0], 0.0f);
                EXPECT_EQ(q.p[3][1], 100.0f);
                EXPECT_TRUE(zeroBlock(q, 4));
            }
        }
    }
}

// A cancel, in the colour step or in a step after it, leaves the user's
// picture and record as they were.
TEST(StyleIndianSummer, CancelLeavesTheDestinationAlone)
{
    const int w = 12, h = 9;
    const Buffer16 src = mptest::photoRGB48(w, h);
    for (int grain : {0, 1}) {
        SCOPED_TRACE(grain ? "cancel in the grain step" : "cancel in the colour step");
        RecorderScope rec;
        MP_Params p = dock("StyleIndianSummer", w, h);
        p.p[3][0] = grain ? 0.5f : 0.0f;
        const MP_Params before = p;
        Buffer16 s = src, d(src.size(), 4242);
        if (grain) {
            // Glow is off at the defaults, so the grain step is the first recorded call and the
            // one that fails.
            g_failAt = 1;
            g_failCode = MP_ERR_CANCELLED;
        } else {
            // Set before the call. With grain 0 there is no temporary image to protect the
            // destination, so the request must be noticed before the first pixel is written.
            MP_UI_SetIsCalculatingCancelRequest(1);
        }
        const int rc = MP_calcPixelStyleIndianSummer(w, h, s.data(), d.data(), 6, 6, &p);
        // The request is global and is cleared before the checks, or it would cancel whatever runs
        // next.
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_EQ(rc, MP_ERR_CANCELLED);
        EXPECT_EQ(d, Buffer16(src.size(), 4242));
        EXPECT_EQ(0, std::memcmp(&p, &before, sizeof p));
    }
}

} // namespace
