// The RAW development chain with the core's real kernels on a 640 x 480
// picture: every step changes the picture, the neutral settings change
// nothing, and a painted mask follows the lens geometry.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "RawChainFakes.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "images/exposureseries.h"

using namespace rawfakes;

namespace {

// Every buffer in these tests is sized from these two: 640 x 480 is 307200 pixels, so 921600
// values for three interleaved channels. Pixel (x, y) starts at (y * kPicW + x) * 3.
constexpr unsigned kPicW = 640, kPicH = 480;

// The core is started once for the whole suite and released after the last test, so its global
// switches carry over from one test to the next. That is why each test sets the kernel output
// switch itself before it relies on it.
class RawChainKernels : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MP_UI_Init("", 3); }
    static void TearDownTestSuite() { MP_UI_Release(); }
    void SetUp() override
    {
        // The series must report the same size as the buffers handed to it. gtest builds a new
        // fixture object per test, so this is repeated before each one.
        series.m_iWidth = int(kPicW);
        series.m_iHeight = int(kPicH);
    }
    CExposureSeries series;
};

// Colour gradients, a few hard edges and seeded noise: every kind of step
// finds something to change.
std::vector<unsigned short> ChainPicture()
{
    std::vector<unsigned short> p(std::size_t(kPicW) * kPicH * 3);
    // A fixed seed gives the same picture on every run, so a failing step can be reproduced.
    std::uint32_t s = 12345;
    for (unsigned y = 0; y < kPicH; ++y)
        for (unsigned x = 0; x < kPicW; ++x) {
            const std::size_t i = (std::size_t(y) * kPicW + x) * 3;
            // The 32-bit product wraps on purpose, and the top ten bits (0 to 1023) less 512 give
            // noise from -512 to 511. The first pixel gets 20 - 512 = -492.
            const int noise = int((s = s * 1664525u + 1013904223u) >> 22) - 512;
            // A checkerboard of 40-pixel tiles: the tile at (0, 0) gets 0, its neighbour at (40,
            // 0) gets 9000.
            const int edge = ((x / 40 + y / 40) % 2) ? 9000 : 0;
            const int r = int(60000.0 * x / kPicW) + edge + noise;
            const int g = int(50000.0 * y / kPicH) + 4000 + edge - noise;
            const int b = 30000 - edge / 2 + noise * 2 + int(20000.0 * ((x + y) % 97) / 97.0);
            // Red is the channel that can leave the 16-bit range: at the first pixel it is 0 + 0 -
            // 492, which would wrap to 65044 without the clamp, and on the right edge it can pass
            // 69000.
            p[i] = static_cast<unsigned short>(std::clamp(r, 0, 65535));
            p[i + 1] = static_cast<unsigned short>(std::clamp(g, 0, 65535));
            p[i + 2] = static_cast<unsigned short>(std::clamp(b, 0, 65535));
        }
    return p;
}

// One entry of the step table. The number only labels a failure message; the function edits a
// record that starts out neutral.
struct SChainStep {
    int step;
    std::function<void(SRawModuleData &)> set;
};

// Both arguments are captured by value, because the returned function is kept in a static table
// long after this call has ended.
std::function<void(SRawModuleData &)> StepSet(E::EValueFloat e, float v)
{
    return [e, v](SRawModuleData &d) { d.SetValue(e, v); };
}

// The table is built on the first call and then shared. Entries do not build on each other, so one
// that needs several values to show an effect has to set them all itself.
const std::vector<SChainStep> &ChainSteps()
{
    static const std::vector<SChainStep> steps = {
        {1, StepSet(E::eDENOISE_COLOR, 0.8f)},
        {2, StepSet(E::eDENOISE_NOISE, 0.6f)},
        {3, StepSet(E::eDENOISE_COLORCLOUDS, 0.8f)},
        {4, StepSet(E::eDENOISE_BANDING, 0.8f)},
        {5, StepSet(E::eDENOISE_SMOOTH, 0.8f)},
        {6, StepSet(E::eDENOISE_HOTPIXEL, 0.8f)},
        {7, StepSet(E::eWHITEBALANCE_TEMPERATURE, 0.7f)},
        {8, StepSet(E::eWHITEBALANCE_RED, 0.8f)},
        {9, StepSet(E::eCOLOR_CA_RED, 0.8f)},
        {10, StepSet(E::eCOLOR_ABERRATION, 0.8f)},
        {11, StepSet(E::eCOLORBALANCE_CR, 0.9f)},
        {12, StepSet(E::eCOLORBALANCE_WHITE, 0.9f)},
        {13, StepSet(E::eEXPOSE_EV, 0.6f)},
        {14, StepSet(E::eEXPOSE_BRILLIANCE, 0.8f)},
        {15, StepSet(E::eFX_HIGHLIGHTS, 0.8f)},
        {16, StepSet(E::eFX_VEILINGGLARE, 0.8f)},
        {17, StepSet(E::eFX_POLFILTER, 0.8f)},
        {18, StepSet(E::eEXPOSE_CONTRAST, 0.8f)},
        {19, StepSet(E::eEXPOSE_DYN_BRIGHTNESS, 0.9f)},
        {20, StepSet(E::eEXPOSE_SHADOWS, 0.9f)},
        {21, StepSet(E::eEXPOSE_SOFTCONTRAST, 0.9f)},
        {22, StepSet(E::eEXPOSE_BALANCE_SHADOWS, 0.8f)},
        {23, StepSet(E::eEXPOSE_BLACKPOINT, 0.3f)},
        // The strength of the local contrast follows the detail curve, which
        // is flat at 0 unless its three values are set.
        {24,
         [](SRawModuleData &d) {
             d.SetValue(E::eDETAIL_CLARITY, 0.8f);
             for (auto e : {E::eDETAIL_CLARITY_SHADOWS, E::eDETAIL_CLARITY_MIDTONES, E::eDETAIL_CLARITY_LIGHTS})
                 d.SetValue(e, 0.5f);
         }},
        {25,
         [](SRawModuleData &d) {
             // As with clarity, the amount is set together with its three tonal values.
             d.SetValue(E::eDETAIL_MICRODETAIL, 0.8f);
             for (auto e : {E::eDETAIL_MICRODETAIL_SHADOWS, E::eDETAIL_MICRODETAIL_MIDTONES,
                            E::eDETAIL_MICRODETAIL_LIGHTS})
                 d.SetValue(e, 0.5f);
         }},
        {26, StepSet(E::eDETAIL_SOFTDETAIL, 0.9f)},
        {27, StepSet(E::eCOLORFILTER_RED, 1.0f)},
        {28, StepSet(E::eCOLORFILTER_ORANGE, 1.0f)},
        {29, StepSet(E::eCOLORFILTER_YELLOW, 1.0f)},
        {30, StepSet(E::eCOLORFILTER_YELLOGREEN, 1.0f)},
        {31, StepSet(E::eCOLORFILTER_GREEN, 1.0f)},
        {32, StepSet(E::eCOLORFILTER_CYAN, 1.0f)},
        {33, StepSet(E::eCOLORFILTER_BLUE, 1.0f)},
        {34, StepSet(E::eCOLORFILTER_PURPLE, 1.0f)},
        {35, StepSet(E::eCOLOR_DYNAMIC, 0.9f)},
        {36, StepSet(E::eCOLOR_INTENSITY, 0.9f)},
        {37, StepSet(E::eCOLOR_GAMMA_RED, 0.8f)},
        {38, StepSet(E::eCOLOR_HUE, 0.7f)},
        {39, StepSet(E::ePALETTE_RED, 0.9f)},
        {40, StepSet(E::eCOLOR_LIGHTS, 0.9f)},
        {41, StepSet(E::eCOLOR_PASTELL, 0.8f)},
        {42, StepSet(E::eCOLOR_BLEACHBYPASS, 0.8f)},
        {43, StepSet(E::eDISTORTION_VIGNETTE, 0.9f)},
        {44, StepSet(E::eDISTORTION_LENS, 0.7f)},
        {45, StepSet(E::eFX_FOG, 0.8f)},
        {46, StepSet(E::eFX_GAUSS_BLUR, 0.5f)},
        {47, StepSet(E::eFX_AURA, 0.8f)},
        {48, StepSet(E::eFX_GRAIN, 0.8f)},
        {49, StepSet(E::eFX_FRACTALGRAIN, 0.8f)},
        {50, StepSet(E::eFX_SEPIA, 0.8f)},
        {51, StepSet(E::eFX_ND_TOP, 0.9f)},
        {52, StepSet(E::eFX_ND_BOTTOM, 0.9f)},
        {53, StepSet(E::eFX_ND_LEFT, 0.9f)},
        {54, StepSet(E::eFX_ND_RIGHT, 0.9f)},
        {55, StepSet(E::eDENOISE_SHARPEN, 0.8f)},
    };
    return steps;
}

// Centre of the pixels brighter than half of full scale, in the first channel.
bool BrightCentre(const unsigned short *p, int stride, double &cx, double &cy)
{
    // Each bright pixel counts once, whatever its value, so the result is the mean of pixel
    // indices: columns 540 to 549 give 544.5. The stride is 3 for the RGB picture and 1 for the
    // mask.
    double sx = 0, sy = 0, n = 0;
    for (unsigned y = 0; y < kPicH; ++y)
        for (unsigned x = 0; x < kPicW; ++x)
            if (p[(std::size_t(y) * kPicW + x) * stride] > 32768) {
                sx += x;
                sy += y;
                ++n;
            }
    // Without a bright pixel there is nothing to divide by; cx and cy then keep the caller's
    // values.
    if (n == 0)
        return false;
    cx = sx / n;
    cy = sy / n;
    return true;
}

} // namespace

TEST_F(RawChainKernels, EveryStepAloneChangesThePicture)
{
    const std::vector<unsigned short> src = ChainPicture();
    // One output buffer serves all the steps, while src stays the reference and so must not be
    // written through the cast pointer below.
    std::vector<unsigned short> dst(src.size());
    // Stops the test when an entry is added or dropped without this count being updated.
    ASSERT_EQ(ChainSteps().size(), 55u);
    MP_UI_SetShowExecuteKernelOutput(0);
    for (const SChainStep &s : ChainSteps()) {
        // A fresh neutral record per step keeps the settings of the step before out of this run.
        SRawModuleData d = Neutral();
        s.set(d);
        series.CalcRAWAdjustOnBuffer(d, kPicW, kPicH, const_cast<unsigned short *>(src.data()), dst.data(), -1, 0, 1, 1,
                                     {});
        std::size_t changed = 0;
        // Counts channel values, not pixels; a single differing value is enough to pass.
        for (std::size_t i = 0; i < src.size(); ++i)
            changed += src[i] != dst[i];
        // EXPECT rather than ASSERT, so that one run lists all the steps without effect.
        EXPECT_GT(changed, 0u) << "step " << s.step;
    }
}

TEST_F(RawChainKernels, NeutralIsBitIdenticalAndPrintsOnlyTheTearDown)
{
    const std::vector<unsigned short> src = ChainPicture();
    // The output starts at zero, so equality with src also proves that a neutral run still copies
    // the picture across. The second buffer covers the case where input and output are the same
    // memory.
    std::vector<unsigned short> dst(src.size(), 0), inPlace = src;
    MP_UI_SetShowExecuteKernelOutput(1);
    series.CalcRAWAdjustOnBuffer(Neutral(), kPicW, kPicH, const_cast<unsigned short *>(src.data()), dst.data(), -1, 0, 1,
                                 1, {});
    series.CalcRAWAdjustOnBuffer(Neutral(), kPicW, kPicH, inPlace.data(), inPlace.data(), -1, 0, 1, 1, {});
    EXPECT_EQ(dst, src);
    EXPECT_EQ(inPlace, src);

    // With steps on and the kernel output on, only the chain's own lines.
    SRawModuleData d = Neutral();
    d.SetValue(E::eEXPOSE_EV, 0.6f);
    d.SetValue(E::eCOLOR_DYNAMIC, 0.7f);
    // Capturing starts after the two neutral runs, so the lines counted below come from the third
    // call alone.
    testing::internal::CaptureStdout();
    series.CalcRAWAdjustOnBuffer(d, kPicW, kPicH, inPlace.data(), inPlace.data(), -1, 0, 1, 1, {});
    const std::string out = testing::internal::GetCapturedStdout();
    std::istringstream lines(out);
    std::vector<std::string> l;
    for (std::string line; std::getline(lines, line);)
        l.push_back(line);
    // Fatal, because the checks below index l[0] to l[3].
    ASSERT_EQ(l.size(), 4u) << out;
    // rfind with position 0 can match only at the start, which makes it a prefix test. The
    // measured time varies from run to run, so only the text around it is compared.
    EXPECT_EQ(l[0].rfind("CalcRAWAdjustOnBuffer: ", 0), 0u);
    EXPECT_EQ(l[0].substr(l[0].size() - 3), " ms");
    EXPECT_EQ(l[1].rfind(" - GlobalCalculationProgress(End of Calc): ", 0), 0u);
    EXPECT_EQ(l[2], " - Progress: 197 / 197.001");
    EXPECT_EQ(l[3], " - GlobalCalculationProgress(forced to 1): 1");
    // The chain must leave the switch as it was set at the top of this test.
    EXPECT_EQ(MP_UI_GetShowExecuteKernelOutput(), 1);
}

TEST_F(RawChainKernels, AMaskDotMovesWithTheImageDot)
{
    std::vector<unsigned short> image(std::size_t(kPicW) * kPicH * 3, 0);
    // The work buffer has the size of the RGB picture, three values per pixel, although the mask
    // has only one.
    std::vector<unsigned short> mask(std::size_t(kPicW) * kPicH, 0), work(image.size());
    // A 10 x 10 dot centred on (544.5, 104.5), 225 columns and 135 rows from the picture's centre,
    // where a lens correction has something to move.
    for (unsigned y = 100; y < 110; ++y)
        for (unsigned x = 540; x < 550; ++x) {
            const std::size_t i = std::size_t(y) * kPicW + x;
            mask[i] = 65535;
            image[3 * i] = image[3 * i + 1] = image[3 * i + 2] = 65535;
        }
    SRawModuleData d = Neutral();
    d.SetValue(E::eDISTORTION_LENS, 0.7f);
    MP_UI_SetShowExecuteKernelOutput(0);
    series.CalcRAWAdjustOnBuffer(d, kPicW, kPicH, image.data(), image.data(), -1, 0, 1, 1, {});
    // Same record and same size as for the picture, and the result is read back from the mask
    // buffer itself.
    series.CalcRAWAdjustDistortionOnMask(d, int(kPicW), int(kPicH), mask.data(), work.data(), 1);
    double ix = 0, iy = 0, mx = 0, my = 0;
    // Fatal, since a dot that was lost would leave its centre at 0, 0 and make the comparisons
    // meaningless.
    ASSERT_TRUE(BrightCentre(image.data(), 3, ix, iy));
    ASSERT_TRUE(BrightCentre(mask.data(), 1, mx, my));
    // Rules out a lens step that does nothing, which would let the two comparisons below pass
    // trivially.
    EXPECT_GT(std::hypot(ix - 544.5, iy - 104.5), 2.0) << "the lens moved the dot";
    // The tolerance is tight: in a dot of about 100 pixels, one extra pixel five columns from the
    // centre already shifts the mean by about 0.05.
    EXPECT_NEAR(ix, mx, 0.01);
    EXPECT_NEAR(iy, my, 0.01);
}
