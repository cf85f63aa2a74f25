// Focus stacking: the sliding window sum against the direct one, uniform
// pictures, sharp against blurred, the block length, the threshold's
// resolution rule, a radius held to the half-width table, in place.

#include "core/operators/hdr/MP_hdrfocus.h"

#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace hdrfocustest {

using fixtures::Buffer16;
using Entry = int (*)(int, int, unsigned short *, unsigned short *, int, int, MP_Params *);

struct SNamed {
    const char *name;
    Entry run;
};
// The entries share one signature, so the tests can loop over them; the name labels a failure
// through SCOPED_TRACE.
const SNamed kEntries[] = {{"lum", MP_calcPixelHDRfocusstacklum},
                           {"lin", MP_calcPixelHDRfocusstacklin},
                           {"mce", MP_calcPixelHDRfocusstackmce},
                           {"mse", MP_calcPixelHDRfocusstackmse},
                           {"var", MP_calcPixelHDRfocusstackvar},
                           {"rgb", MP_calcPixelHDRfocusstackrgb},
                           {"pyramid mce", MP_calcPixelHDRfocusstackpyramidmce},
                           {"pyramid mse", MP_calcPixelHDRfocusstackpyramidmse},
                           {"pyramid var", MP_calcPixelHDRfocusstackpyramidvar},
                           {"pyramid rgb", MP_calcPixelHDRfocusstackpyramidrgb}};

class HdrFocus : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MP_UI_Init("/tmp/textures/", 4); }
};

// Builds the parameters for one run, with the window's half-width table already filled for the
// radius asked for.
MP_Params Record(float radius, float weight, float threshold)
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.p[0][0] = radius;
    p.p[1][0] = 0.5f;
    p.p[2][0] = weight;
    p.p[3][0] = threshold;
    // With both factors at 1 a radius of 0.1 gives 5 pixels; a radius of 0 is raised to 1, so the
    // table has a window.
    const int K = std::max(1, int(int(50.0f * radius * p.previewscalingfactor) * p.unit_kernel_multiplier));
    MP_setKernelSuperquadricTable(K, &p);
    return p;
}

// A seeded picture blurred by a box of `blur` (0: as it is).
Buffer16 Picture(int w, int h, int blur)
{
    // The noise seed is fixed, so the sharp and the blurred picture show the same content.
    const Buffer16 noise = fixtures::noiseRGB48(w, h, 9);
    if (blur == 0)
        return noise;
    Buffer16 out(noise.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                long sum = 0, n = 0;
                for (int dy = -blur; dy <= blur; ++dy)
                    for (int dx = -blur; dx <= blur; ++dx) {
                        // Repeats the border pixels, so each mean takes the full count, 25 samples
                        // for a blur of 2.
                        const int qx = std::clamp(x + dx, 0, w - 1), qy = std::clamp(y + dy, 0, h - 1);
                        sum += noise[(std::size_t(qy) * w + qx) * 3 + c];
                        ++n;
                    }
                out[(std::size_t(y) * w + x) * 3 + c] = std::uint16_t(sum / n);
            }
    return out;
}

double Mean(const Buffer16 &m)
{
    double s = 0;
    for (auto v : m)
        s += v;
    return s / double(m.size());
}

// Runs the incremental task and the direct one on the same plane and table, so a difference can
// only come from the way the sums are formed.
TEST_F(HdrFocus, SlidingSumsEqualTheDirectWindowOnRandomData)
{
    const int w = 71, h = 29;
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> u(0.0f, 0.05f);
    for (int R : {1, 3, 9}) {
        SCOPED_TRACE(R);
        MP_Params p = Record(0.0f, 0.5f, 0.0f);
        // Record built the table for a radius of 1; this rebuilds it for the R under test.
        MP_setKernelSuperquadricTable(R, &p);
        SFocusValues v;
        v.width = w;
        v.height = h;
        v.R = R;
        v.S = 4;
        v.wf = 20.0f;
        v.T = 0.1f;
        // The table is centred on index 500, so row offset k is found at 500 + k, and only the
        // rows -R to R are needed.
        for (int k = -R; k <= R; ++k)
            v.lx[500 + k] = p.lx[500 + k];
        // Two floats per pixel: the value, then the sum of the S values starting there.
        std::vector<float> plane(std::size_t(w) * h * 2);
        for (std::size_t i = 0; i < plane.size(); i += 2)
            plane[i] = u(rng);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x <= w - v.S - 2; ++x) {
                float b = 0;
                for (int k = 0; k < v.S; ++k)
                    b += plane[(std::size_t(y) * w + x + k) * 2];
                plane[(std::size_t(y) * w + x) * 2 + 1] = b;
            }
        v.plane = plane.data();
        Buffer16 sliding(std::size_t(w) * h, 0), direct(std::size_t(w) * h, 0);
        TaskFuncParams t;
        t.y_start = 0;
        t.y_end = h;
        t.values = &v;
        // Only the map changes between the two calls; both tasks take everything else from v.
        v.map = sliding.data();
        MP_Task_focuscalcweightsincremental(t);
        v.map = direct.data();
        MP_Task_focuscalcweights(t);
        // A running float sum rounds differently from a fresh one, so a difference of 2 steps is
        // allowed.
        EXPECT_LE(fixtures::maxAbsDiff(sliding, direct), 2);
        // Without this, two nearly constant maps would pass the comparison and prove little.
        EXPECT_GT(*std::max_element(direct.begin(), direct.end()), 1000); // the weights vary
        // The maps start at 0, so this also shows that the sliding task wrote every pixel.
        EXPECT_EQ(std::count(sliding.begin(), sliding.end(), 0), 0);
    }
}

TEST_F(HdrFocus, UniformPictureWeighsOneAndSharpOutweighsBlurred)
{
    const int w = 48, h = 40;
    const Buffer16 flat = fixtures::flatRGB48(w, h, 20000, 30000, 40000);
    const Buffer16 sharp = Picture(w, h, 0), blurred = Picture(w, h, 2);
    for (const SNamed &e : kEntries) {
        SCOPED_TRACE(e.name);
        MP_Params p = Record(0.1f, 0.6f, 0.1f);
        Buffer16 src = flat, map(std::size_t(w) * h, 4242);
        ASSERT_EQ(e.run(w, h, src.data(), map.data(), 6, 2, &p), 0);
        // A picture without detail gets the weight 1 and not 0.
        EXPECT_EQ(map, Buffer16(map.size(), 1));

        Buffer16 a = sharp, b = blurred, ma(map.size()), mb(map.size());
        // The entries take a non-const source, so they work on copies, which are compared with the
        // original afterwards.
        ASSERT_EQ(e.run(w, h, a.data(), ma.data(), 6, 2, &p), 0);
        ASSERT_EQ(e.run(w, h, b.data(), mb.data(), 6, 2, &p), 0);
        EXPECT_GT(Mean(ma), Mean(mb) + 100.0);
        EXPECT_EQ(a, sharp); // the source stays

        // In place: the map over the picture's first third gives the same.
        Buffer16 inPlace = sharp;
        // The map needs one value per pixel, 1920 against the picture's 5760, so it overwrites the
        // first third of its own source. An entry must have finished reading those pixels before
        // it writes there.
        ASSERT_EQ(e.run(w, h, inPlace.data(), inPlace.data(), 6, 2, &p), 0);
        EXPECT_TRUE(std::equal(ma.begin(), ma.end(), inPlace.begin()));
    }
}

TEST_F(HdrFocus, BlockLengthAndThreshold)
{
    // The exponent is a global setting; it is kept here and put back below so that other tests see
    // their own value.
    const float exponent = MP_UI_GetKernelExponent();
    MP_UI_SetKernelExponent(4.0f);
    for (int R : {1, 4, 50, 60}) {
        SetFocusSumElements(R);
        EXPECT_EQ(FOCUS_SUM_ELEMENTS, 4) << R;
    }
    // At exponent 4 the block grows from 4 to 5 between the radii 60 and 61; smaller radii stay at
    // 4.
    SetFocusSumElements(61);
    EXPECT_EQ(FOCUS_SUM_ELEMENTS, 5);
    MP_UI_SetKernelExponent(exponent);

    EXPECT_FLOAT_EQ(CalcThresholdByResolution(1000, 1000, 0.3f, 0.08f), 0.3f);
    // The divisor is 16 to the power 0.08, since 4000 x 4000 has 16 times the pixels of 1000 x
    // 1000; the threshold falls to about 0.2403.
    EXPECT_NEAR(CalcThresholdByResolution(4000, 4000, 0.3f, 0.08f), 0.3f / 1.248331f, 1e-5f);
    EXPECT_FLOAT_EQ(CalcFocusScaling(10, 10, 5.0f, 0.3f), 1.0f);
}

TEST_F(HdrFocus, RadiusBeyondTheHalfWidthTableIsHeldTo500)
{
    // A kernel multiplier of 40 asks for a radius of 2000: the window stays
    // inside the 1001 half-widths (the sanitiser sees any read beyond).
    const int w = 9, h = 7;
    for (const SNamed &e : kEntries) {
        SCOPED_TRACE(e.name);
        MP_Params p = Record(1.0f, 0.5f, 0.0f);
        // Set after Record, so the table there was built with the old multiplier and the entry
        // itself has to hold the enlarged radius.
        p.unit_kernel_multiplier = 40.0f;
        Buffer16 src = Picture(w, h, 0), map(std::size_t(w) * h, 0);
        ASSERT_EQ(e.run(w, h, src.data(), map.data(), 6, 2, &p), 0);
        // The window is far larger than the 9 x 7 picture and hangs over every edge, yet each
        // pixel must still get a weight above 0.
        EXPECT_EQ(std::count(map.begin(), map.end(), 0), 0);
    }
}

} // namespace hdrfocustest
