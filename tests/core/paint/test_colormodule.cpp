/*
 * Checks the colour selection and recolouring functions against hand-worked numbers, against the
 * selection rule written out in the tests, and against each other across vector paths and thread
 * counts. Most tests push a row of seven patches or a seeded noise picture through a mask function
 * or through MP_UI_CalcCMEffects, then compare 16-bit samples. Small guard objects set the
 * process-wide thread count, trace switch or vector path and put the old value back when they
 * leave scope. The selection tables are also shared state: a test that reads MP_CM_RGBtable has to
 * fill it first, and any later build replaces it.
 */
#include "core/paint/MP_colormodule.h"
#include "core/paint/MP_paint_services.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"

#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <regex>
#include <string>
#include <vector>

namespace test_colormodule_local {

using fixtures::Buffer16;

class ColorModuleEngine : public testing::Test
{
protected:
    // GoogleTest runs this once before the first test of the suite, so the tests share one
    // conversion table and must not depend on building it themselves.
    static void SetUpTestSuite() { MP_CM_CreateRGB2HSVtable(); }
};

class ThreadCount
{
public:
    // The old count is read in the initialiser list, which runs before the body changes it;
    // reading it in the body after the call would save the new value. The destructor restores it
    // even when a failed ASSERT returns early.
    explicit ThreadCount(int n) : m_saved(MP_UI_GetIdealThreadCount()) { MP_UI_SetIdealThreadCount(n); }
    ~ThreadCount() { MP_UI_SetIdealThreadCount(m_saved); }

private:
    int m_saved;
};

class KernelOutput
{
public:
    // Trace lines need this switch as well as the work itself, so the tests that capture stdout
    // keep one of these alive around their calls.
    KernelOutput() : m_saved(MP_UI_GetShowExecuteKernelOutput()) { MP_UI_SetShowExecuteKernelOutput(1); }
    ~KernelOutput() { MP_UI_SetShowExecuteKernelOutput(m_saved); }

private:
    int m_saved;
};

// Forces one vector path for its lifetime.
class SimdPath
{
public:
    // EXPECT is used because a fatal ASSERT cannot return from a constructor. A path that is
    // refused therefore fails the test but does not stop it.
    explicit SimdPath(int path) : m_saved(MP_simdPath()) { EXPECT_TRUE(MP_simdForcePath(MP_SimdPath(path))); }
    ~SimdPath() { MP_simdForcePath(m_saved); }

private:
    MP_SimdPath m_saved;
};

// The vector paths this processor runs.
std::vector<int> simdPaths()
{
    std::vector<int> paths;
    // Relies on the path values being consecutive integers from the plain path up to the widest
    // one, both ends included.
    for (int p = MP_SIMD_PLAIN; p <= int(MP_simdWidestPath()); ++p)
        paths.push_back(p);
    return paths;
}

struct Sel {
    float hMin, hMax, sMin, sMax, vMin, softness;
    int invert;
};

// Lets the cases be written in HSV although the tested function takes RGB. The colour is converted
// here and back again inside, so results carry a little rounding and are compared with a
// tolerance. The 0 after invert leaves the trace off.
float direct(const Sel &s, float h, float sat, float v)
{
    float r, g, b;
    MP_UI_HSVtoRGB(&r, &g, &b, h, sat, v);
    return MP_CM_GetColorIntensityFromRGB(s.invert, 0, r, g, b, s.hMin, s.hMax, s.sMin, s.sMax, s.vMin, s.softness);
}

// Worked numbers of the direct selection: hue tolerance softness / 4 pi,
// saturation tolerance softness / 2, quadratic fade, value factor.
TEST_F(ColorModuleEngine, DirectIntensityCases)
{
    // About 0.0796 of the hue circle, so a hue 0.05 outside the window is still in the fade while
    // one 0.1 outside is not.
    const float t = 1.0f / (4.0f * 3.14159265f); // hue tolerance at softness 1
    // 1 - 0.05 / 0.0796 is about 0.372, and the squared fade used below is about 0.138.
    const float aHue = 1.0f - 0.05f / t;
    // Saturation example: 0.3 lies 0.2 below the minimum of 0.5 and the tolerance is 0.5, so the
    // fade is (1 - 0.4)^2 = 0.36. Value example: 0.4 against a minimum of 0.8 gives 1 - (1 -
    // 0.5)^4 = 0.9375. Where hue and saturation both fade, 0.138 and 0.36 give 0.138, not their
    // product.
    struct Case {
        const char *name;
        Sel sel;
        float h, s, v;
        float expected;
    } cases[] = {
        {"red window through 0 takes hue 0.95", {0.9f, 0.1f, 0.5f, 1.0f, 0.0f, 0.0f, 0}, 0.95f, 1.0f, 1.0f, 1.0f},
        {"red window through 0 takes hue 0.05", {0.9f, 0.1f, 0.5f, 1.0f, 0.0f, 0.0f, 0}, 0.05f, 1.0f, 1.0f, 1.0f},
        {"red window through 0 takes hue 0", {0.9f, 0.1f, 0.5f, 1.0f, 0.0f, 0.0f, 0}, 0.0f, 1.0f, 1.0f, 1.0f},
        {"red window through 0 leaves green", {0.9f, 0.1f, 0.5f, 1.0f, 0.0f, 0.0f, 0}, 1.0f / 3.0f, 1.0f, 1.0f, 0.0f},
        {"softness 0 is hard just outside", {0.2f, 0.4f, 0.5f, 1.0f, 0.0f, 0.0f, 0}, 0.41f, 1.0f, 1.0f, 0.0f},
        {"vMin 0 keeps a dark colour whole", {0.2f, 0.4f, 0.5f, 1.0f, 0.0f, 0.0f, 0}, 0.3f, 1.0f, 0.05f, 1.0f},
        {"hue fade above the window", {0.2f, 0.4f, 0.5f, 1.0f, 0.0f, 1.0f, 0}, 0.45f, 1.0f, 1.0f, aHue * aHue},
        {"hue fade across the wrap", {0.9f, 0.1f, 0.5f, 1.0f, 0.0f, 1.0f, 0}, 0.85f, 1.0f, 1.0f, aHue * aHue},
        {"saturation fade below", {0.2f, 0.4f, 0.5f, 1.0f, 0.0f, 1.0f, 0}, 0.3f, 0.3f, 1.0f, 0.6f * 0.6f},
        {"both fade: the smaller", {0.2f, 0.4f, 0.5f, 1.0f, 0.0f, 1.0f, 0}, 0.45f, 0.3f, 1.0f, aHue * aHue},
        {"beyond the hue margin", {0.2f, 0.4f, 0.5f, 1.0f, 0.0f, 1.0f, 0}, 0.5f, 1.0f, 1.0f, 0.0f},
        // At the very end of the saturation margin the colour is out, whatever
        // the hue fade says (no jump from 0 to the hue's fade there).
        {"end of the saturation margin", {0.01f, 0.2f, 0.5f, 1.0f, 0.0f, 0.5f, 0}, 0.0f, 0.25f, 1.0f, 0.0f},
        {"value factor", {0.2f, 0.4f, 0.5f, 1.0f, 0.8f, 1.0f, 0}, 0.3f, 1.0f, 0.4f, 1.0f - 0.0625f},
        {"invert of full", {0.2f, 0.4f, 0.5f, 1.0f, 0.0f, 0.0f, 1}, 0.3f, 1.0f, 1.0f, 0.0f},
        {"invert of none", {0.2f, 0.4f, 0.5f, 1.0f, 0.0f, 0.0f, 1}, 0.7f, 1.0f, 1.0f, 1.0f},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(direct(c.sel, c.h, c.s, c.v), c.expected, 2e-3f) << c.name;
}

// Outside input never crashes the selection and softness 0 never divides by
// its zero tolerance: the result stays a plain 0 or 1.
TEST_F(ColorModuleEngine, DirectIntensityOutsideInput)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float a = MP_CM_GetColorIntensityFromRGB(0, 0, nan, 0.5f, inf, nan, 2.0f, -1.0f, nan, nan, nan);
    // A NaN result would fail here too, because NaN compares unequal to both numbers.
    EXPECT_TRUE(a == 0.0f || a == 1.0f) << a;
    // Pure red has hue 0, inside the window that wraps from 0.9 to 0.1, so a negative softness
    // must not shrink the window or lower the full result.
    const float b = MP_CM_GetColorIntensityFromRGB(0, 0, 1.0f, 0.0f, 0.0f, 0.9f, 0.1f, 0.5f, 1.0f, 0.0f, -3.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(ColorModuleEngine, DirectTraceLines)
{
    KernelOutput on;
    testing::internal::CaptureStdout();
    // The second argument asks for the trace of this one call; the switch held by the guard is on
    // as well.
    MP_CM_GetColorIntensityFromRGB(0, 1, 1.0f, 0.0f, 0.0f, 0.9f, 0.1f, 0.5f, 1.0f, 0.25f, 0.5f);
    const std::string out = testing::internal::GetCapturedStdout();
    std::string expected(68, '-');
    expected += " \r\n";
    expected += "In -> h:(0.900000,0.100000), s:(0.500000,1.000000), v:1.000000 - sm:0.500000 \r\n";
    expected += "   -> rgb(1.000000,0.000000,0.000000) -> hsv(0.000000,1.000000,1.000000) \r\n";
    // The comparison is exact, so the dashes, the blank before each line end and the six decimals
    // are all part of the expected output.
    EXPECT_EQ(out, expected);
}

// Seven colour patches in a row: red, red at hue 0.95, red at hue 0.05,
// green, grey, dark red (value 0.05) and blue.
Buffer16 patches()
{
    // The order matters: the tests address these patches by index, and the expected masks list one
    // entry per patch in this order.
    const float hsv[7][3] = {{0.0f, 1.0f, 1.0f},        {0.95f, 1.0f, 1.0f}, {0.05f, 1.0f, 1.0f},
                             {1.0f / 3.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.5f},  {0.0f, 1.0f, 0.05f},
                             {2.0f / 3.0f, 1.0f, 1.0f}};
    Buffer16 img(7 * 3);
    for (int i = 0; i < 7; ++i) {
        float r, g, b;
        MP_UI_HSVtoRGB(&r, &g, &b, hsv[i][0], hsv[i][1], hsv[i][2]);
        // Adding 0.5 before the truncating cast rounds to nearest: 0.05 becomes 3276.75 and is
        // stored as 3277. At 1.0 the sum is 65535.5, which still truncates to 65535 and does not
        // overflow.
        img[i * 3 + 0] = std::uint16_t(r * 65535.0f + 0.5f);
        img[i * 3 + 1] = std::uint16_t(g * 65535.0f + 0.5f);
        img[i * 3 + 2] = std::uint16_t(b * 65535.0f + 0.5f);
    }
    return img;
}

TEST_F(ColorModuleEngine, Grey16MaskOfRedsThroughHueZero)
{
    const Buffer16 img = patches();
    // The filler is neither 0 nor 65535, so an entry the function failed to write would show up in
    // the comparison.
    Buffer16 mask(7, 0x1234), inverted(7, 0x1234);
    ASSERT_EQ(0, MP_CM_CreateGrey16MaskBySelection(0, img.data(), mask.data(), 7, 1, 0.9f, 0.1f, 0.5f, 1.0f, 0.0f, 0.0f));
    // Grey drops out because its saturation of 0 is below 0.5. Dark red stays at full strength
    // because a value minimum of 0 applies no fade.
    EXPECT_EQ(mask, (Buffer16{65535, 65535, 65535, 0, 0, 65535, 0}));
    ASSERT_EQ(0, MP_CM_CreateGrey16MaskBySelection(1, img.data(), inverted.data(), 7, 1, 0.9f, 0.1f, 0.5f, 1.0f, 0.0f,
                                                   0.0f));
    // With a hard edge each entry is the exact complement, 65535 minus the plain mask.
    EXPECT_EQ(inverted, (Buffer16{0, 0, 0, 65535, 65535, 0, 65535}));
    // A value minimum fades the dark red, not the bright ones.
    ASSERT_EQ(0, MP_CM_CreateGrey16MaskBySelection(0, img.data(), mask.data(), 7, 1, 0.9f, 0.1f, 0.5f, 1.0f, 0.5f, 0.0f));
    EXPECT_EQ(mask[0], 65535);
    // Value 0.05 against a minimum of 0.5 leaves a factor of about 1 - 0.9^4 = 0.34, so only the
    // upper bound is checked and not an exact sample.
    EXPECT_LT(mask[5], 65535);
    // A null source and a null mask are each reported as -2.
    EXPECT_EQ(-2, MP_CM_CreateGrey16MaskBySelection(0, nullptr, mask.data(), 7, 1, 0, 1, 0, 1, 0, 0));
    EXPECT_EQ(-2, MP_CM_CreateGrey16MaskBySelection(0, img.data(), nullptr, 7, 1, 0, 1, 0, 1, 0, 0));
}

// The table cell of a colour agrees with the direct intensity of the cell's
// colour, soft edges included (quantisation of the table's HSV aside).
TEST_F(ColorModuleEngine, TableAgreesWithDirectIntensity)
{
    // The hue window wraps through 0 and both softness and the value minimum are in play, so the
    // wrap, the fades and the value factor are compared together.
    const Sel s{0.9f, 0.05f, 0.4f, 0.9f, 0.6f, 0.6f, 0};
    // The V table has to be filled for the same minimum first: the table lookup below takes no
    // vMin argument, while the direct call does.
    MP_CM_CreateVTable(s.vMin);
    MP_CM_CreateRGBTable(s.invert, s.hMin, s.hMax, s.sMin, s.sMax, s.vMin, s.softness);
    int compared = 0;
    // The steps visit 26 x 19 x 43 = 21242 of the 128^3 cells, a spread over the whole cube that
    // stays quick to run.
    for (int i = 0; i < 128; i += 5)
        for (int j = 0; j < 128; j += 7)
            for (int k = 0; k < 128; k += 3) {
                // Level 127 stands for full intensity, so a cell index is divided by 127 and not
                // 128 to get the colour it represents.
                const float d = MP_CM_GetColorIntensityFromRGB(0, 0, i / 127.0f, j / 127.0f, k / 127.0f, s.hMin, s.hMax,
                                                               s.sMin, s.sMax, s.vMin, s.softness);
                const float v = MP_CM_GetColorIntensityFromRGBvTable(i, j, k, 0, s.hMin, s.hMax, s.sMin, s.sMax,
                                                                     s.softness);
                EXPECT_NEAR(v, d, 0.02f) << i << " " << j << " " << k;
                // The index packs seven bits per channel, red highest, so (1, 2, 3) lands at 16384
                // + 256 + 3 = 16643. The stored value is truncated and not rounded: 0.5 becomes
                // 32767.
                EXPECT_EQ(MP_CM_RGBtable[(i << 14) | (j << 7) | k], std::uint16_t(int(v * 65535.0f)));
                ++compared;
            }
    EXPECT_GT(compared, 1000);
}

TEST_F(ColorModuleEngine, Argb8888MaskRepeatsTheHighByte)
{
    const Buffer16 img = patches();
    std::vector<unsigned int> argb(7, 0);
    ASSERT_EQ(0, MP_CM_CreateArgb8888MaskBySelection(0, img.data(), argb.data(), 7, 1, 0.9f, 0.1f, 0.5f, 1.0f, 0.0f,
                                                     0.0f));
    // The hard edge gives only 0 and 65535, so each pixel is either all zero bits or four 0xFF
    // bytes, the topmost byte included.
    EXPECT_EQ(argb, (std::vector<unsigned int>{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0}));
}

TEST_F(ColorModuleEngine, PickabilityMask)
{
    const Buffer16 img = patches();
    Buffer16 mask(7, 0x1234);
    // The sense is the reverse of the selection masks: 65535 marks a colour that cannot be picked
    // and 0 one that can.
    ASSERT_EQ(0, MP_CM_CreateGrey16MaskByPickablilty(img.data(), mask.data(), 7, 1, 0.1f, 1.0f, 0.1f, 1.0f));
    // Grey (saturation 0) and dark red (value 0.05) are not pickable.
    EXPECT_EQ(mask, (Buffer16{0, 0, 0, 0, 65535, 65535, 0}));
    EXPECT_EQ(-2, MP_CM_CreateGrey16MaskByPickablilty(nullptr, mask.data(), 7, 1, 0, 1, 0, 1));
}

// One layer: reds to blue at full selection, the rest untouched.
ColorModule::SData redToHue(Buffer16 &src, Buffer16 &dst, int slot, float hue)
{
    // The struct holds plain pointers into src and dst, so both buffers must outlive its use and
    // must not be resized.
    ColorModule::SData d;
    // The buffer is treated as a single row of RGB pixels; tests with a real picture set width and
    // height again afterwards.
    d.m_iWidth = int(src.size() / 3);
    d.m_iHeight = 1;
    d.m_pSrcBuffer = src.data();
    d.m_pDstBuffer = dst.data();
    // Only this slot is switched on. LayerTraceLines expects trace lines for its two slots alone,
    // so a fresh SData has to start with the other slots off.
    d.m_iActive[slot] = 1;
    // The window from 0.95 to 0.05 has its centre at hue 0, so the hue shift equals the target
    // hue.
    d.m_fSrcHueMin[slot] = 0.95f;
    d.m_fSrcHueMax[slot] = 0.05f;
    d.m_fSrcSatMin[slot] = 0.8f;
    d.m_fSrcSatMax[slot] = 1.0f;
    d.m_fSrcVal[slot] = 1.0f;
    d.m_fSrcSoftness[slot] = 0.0f;
    d.m_fDstHue[slot] = hue;
    // 0.9 is the middle of the source range 0.8 to 1.0, so saturation is not shifted; the equal
    // source and target values likewise leave value alone.
    d.m_fDstSat[slot] = 0.9f;
    d.m_fDstVal[slot] = 1.0f;
    // 0.5 is neutral for both contrasts. By the rule in LayerMatchesTheRuleExactly the saturation
    // gain is 2 x 0.5 = 1 and the other factor is sqrt(1.9 x 0.5 + 0.05) = 1.
    d.m_fDstSatContrast[slot] = 0.5f;
    d.m_fDstValContrast[slot] = 0.5f;
    return d;
}

TEST_F(ColorModuleEngine, LayerTurnsRedBlueAndKeepsTheRest)
{
    // The destination starts as 7s, so the unselected patches only match the source if they are
    // really copied.
    Buffer16 src = patches(), dst(src.size(), 7);
    ColorModule::SData d = redToHue(src, dst, 2, 2.0f / 3.0f);
    const ColorModule::SData before = d;
    ASSERT_EQ(0, MP_UI_CalcCMEffects(&d));
    // The caller's parameters, buffer pointers included, must come back unchanged.
    EXPECT_TRUE(d == before);
    // Red (hue 0, centre 0): hue + 2/3 is blue; saturation 1 stays 1.
    EXPECT_LE(dst[0], 2);
    EXPECT_LE(dst[1], 2);
    EXPECT_GE(dst[2], 65533);
    // Green, grey, dark red (value factor 1 - 0.95^4 is small but not 0) and
    // blue: green, grey and blue unchanged.
    for (int p : {3, 4, 6})
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(dst[p * 3 + c], src[p * 3 + c]) << p;
}

// Later layers work on the destination: red to blue, then blue to green.
TEST_F(ColorModuleEngine, LayersChainInSlotOrder)
{
    Buffer16 src = patches(), dst(src.size(), 0);
    ColorModule::SData d = redToHue(src, dst, 1, 2.0f / 3.0f);
    // Only the two neutral contrast values of this second set are used; the other figures for slot
    // 4 are written out below.
    const ColorModule::SData blueToGreen = redToHue(src, dst, 4, 1.0f / 3.0f);
    d.m_iActive[4] = 1;
    // Centred on blue: the hue moves by target - centre.
    d.m_fSrcHueMin[4] = 2.0f / 3.0f - 0.05f;
    d.m_fSrcHueMax[4] = 2.0f / 3.0f + 0.05f;
    d.m_fSrcSatMin[4] = 0.8f;
    d.m_fSrcSatMax[4] = 1.0f;
    d.m_fSrcVal[4] = 1.0f;
    // The centre is 2/3 and the target 1/3, a shift of -1/3 that takes blue to green.
    d.m_fDstHue[4] = 1.0f / 3.0f;
    d.m_fDstSat[4] = 0.9f;
    d.m_fDstVal[4] = 1.0f;
    d.m_fDstSatContrast[4] = blueToGreen.m_fDstSatContrast[4];
    d.m_fDstValContrast[4] = blueToGreen.m_fDstValContrast[4];
    ASSERT_EQ(0, MP_UI_CalcCMEffects(&d));
    // The red patch (blue after layer 1) and the blue patch end green.
    for (int p : {0, 6}) {
        // The slack is wider than in the single-layer test because this patch may go through two
        // conversions, each with its own rounding.
        EXPECT_LE(dst[p * 3 + 0], 4) << p;
        EXPECT_GE(dst[p * 3 + 1], 65531) << p;
        EXPECT_LE(dst[p * 3 + 2], 4) << p;
    }
}

TEST_F(ColorModuleEngine, EmptySelectionAndNoLayerCopyTheSource)
{
    const Buffer16 img = fixtures::noiseRGB48(33, 17, 7);
    Buffer16 src = img, dst(img.size(), 0);
    ColorModule::SData d = redToHue(src, dst, 0, 0.5f);
    d.m_iWidth = 33;
    d.m_iHeight = 17;
    // A saturation window no colour reaches with a hard edge.
    d.m_fSrcSatMin[0] = d.m_fSrcSatMax[0] = 1.0f;
    // The hue window is a single point as well, so a colour would need hue exactly 0.5 and
    // saturation exactly 1 to be selected.
    d.m_fSrcHueMin[0] = d.m_fSrcHueMax[0] = 0.5f;
    ASSERT_EQ(0, MP_UI_CalcCMEffects(&d));
    EXPECT_EQ(dst, img);

    // Clearing the destination makes the next comparison prove that the copy also happens with no
    // layer active.
    std::fill(dst.begin(), dst.end(), 0);
    d.m_iActive[0] = 0;
    ASSERT_EQ(0, MP_UI_CalcCMEffects(&d));
    EXPECT_EQ(dst, img);
    d.m_pDstBuffer = d.m_pSrcBuffer; // in place, nothing to copy
    ASSERT_EQ(0, MP_UI_CalcCMEffects(&d));
    EXPECT_EQ(src, img);

    EXPECT_EQ(-2, MP_UI_CalcCMEffects(nullptr));
    // The other pointer and the sizes are still valid here, so the error comes from the missing
    // source alone.
    d.m_pSrcBuffer = nullptr;
    EXPECT_EQ(-2, MP_UI_CalcCMEffects(&d));
}

// Soft layers on a noisy picture: the same at 1 and 8 threads, in place and
// not; the core's shared float table is left alone (the V table is the
// module's own).
TEST_F(ColorModuleEngine, SameOnAnyThreadCountAndInPlace)
{
    const Buffer16 img = fixtures::noiseRGB48(64, 41, 3);
    // Each run works on its own copy of the picture, so an in-place run cannot spoil the input of
    // the next one.
    auto run = [&](int threads, bool inPlace) {
        ThreadCount tc(threads);
        Buffer16 src = img, dst(img.size(), 0);
        ColorModule::SData d = redToHue(src, inPlace ? src : dst, 0, 0.4f);
        d.m_iWidth = 64;
        d.m_iHeight = 41;
        d.m_fSrcSoftness[0] = 0.8f;
        d.m_fSrcVal[0] = 0.7f;
        d.m_fSrcSatMin[0] = 0.2f;
        d.m_iActive[3] = 1;
        d.m_fSrcHueMin[3] = 0.3f;
        d.m_fSrcHueMax[3] = 0.6f;
        d.m_fSrcSatMin[3] = 0.1f;
        d.m_fSrcSatMax[3] = 0.7f;
        d.m_fSrcSoftness[3] = 0.3f;
        // An inverted second layer selects what lies outside its window, so a large part of the
        // picture passes through both layers.
        d.m_iInverted[3] = 1;
        d.m_fDstHue[3] = 0.1f;
        d.m_fDstSat[3] = 0.3f;
        d.m_fDstVal[3] = 0.6f;
        d.m_fDstSatContrast[3] = 0.2f;
        d.m_fDstValContrast[3] = 0.8f;
        EXPECT_EQ(0, MP_UI_CalcCMEffects(&d));
        return inPlace ? src : dst;
    };
    // A recognisable value in all 65536 entries lets the last check notice a single overwritten
    // one.
    std::fill(MP_temp_table, MP_temp_table + 65536, 0.25f);
    const Buffer16 one = run(1, false);
    // Without this the comparisons below would also pass if the layers did nothing.
    EXPECT_NE(one, img);
    EXPECT_EQ(run(8, false), one);
    EXPECT_EQ(run(8, true), one);
    EXPECT_EQ(run(3, true), one);
    EXPECT_TRUE(std::all_of(MP_temp_table, MP_temp_table + 65536, [](float v) { return v == 0.25f; }));
}

// The layer's pixel loop against the rule written out with the core's own
// conversions, sample for sample.
TEST_F(ColorModuleEngine, LayerMatchesTheRuleExactly)
{
    // The whole check is repeated per path, and the guard inside the loop restores the former path
    // before the next one is forced.
    for (int path : simdPaths()) {
        SCOPED_TRACE(MP_simdPathName(MP_SimdPath(path)));
        SimdPath forced(path);
        const Buffer16 img = fixtures::noiseRGB48(57, 23, 11);
        Buffer16 src = img, dst(img.size(), 0);
        ColorModule::SData d = redToHue(src, dst, 0, 0.4f);
        d.m_iWidth = 57;
        d.m_iHeight = 23;
        d.m_fSrcHueMin[0] = 0.8f;
        d.m_fSrcHueMax[0] = 0.3f;
        d.m_fSrcSatMin[0] = 0.2f;
        d.m_fSrcSoftness[0] = 0.7f;
        d.m_fSrcVal[0] = 0.6f;
        d.m_fDstSat[0] = 0.3f;
        d.m_fDstVal[0] = 0.8f;
        d.m_fDstSatContrast[0] = 0.8f;
        d.m_fDstValContrast[0] = 0.3f;
        ASSERT_EQ(0, MP_UI_CalcCMEffects(&d));
        // The selection table of the same layer, built alone.
        MP_CM_CreateVTable(0.6f);
        // MP_CM_RGBtable is shared, so it is rebuilt here from the layer's own figures; dst is
        // already finished by then and is not affected.
        MP_CM_CreateRGBTable(0, 0.8f, 0.3f, 0.2f, 1.0f, 0.6f, 0.7f);
        // The window wraps, so 1 is added before halving: (0.8 + 0.3 + 1) / 2 = 1.05, and fmod
        // brings the centre to 0.05. The plain mean of 0.55 would lie on the opposite side of the
        // circle.
        const float c = std::fmod((0.8f + 0.3f + 1.0f) / 2.0f, 1.0f);
        // In numbers: dh = 0.35, ds = 1.4 x (0.3 - 0.6) = -0.42 and dv = 0.2. The factor 1.4 is
        // half the width of the saturation window plus 1.
        const float dh = 0.4f - c, ds = ((1.0f - 0.2f) / 2.0f + 1.0f) * (0.3f - (1.0f + 0.2f) / 2.0f), dv = 0.8f - 0.6f;
        // g = 1.6 steepens saturation around 0.5, while k = sqrt(0.62), about 0.787, pulls the RGB
        // channels towards 0.5.
        const float g = 2.0f * 0.8f, k = std::sqrt(1.9f * 0.3f + 0.05f);
        int selected = 0;
        for (std::size_t i = 0; i < img.size(); i += 3) {
            const std::uint16_t *p = &img[i];
            // The shift by 9 keeps the top seven bits of each sample, so 65535 falls in cell 127
            // and 511 in cell 0.
            const unsigned short t = MP_CM_RGBtable[((p[0] >> 9) << 14) | ((p[1] >> 9) << 7) | (p[2] >> 9)];
            Buffer16 want(p, p + 3);
            // Unselected pixels must equal the source exactly, so they skip the float conversion,
            // whose truncation could cost a step.
            if (t != 0) {
                ++selected;
                const float m = t / 65535.0f;
                const float x[3] = {p[0] / 65535.0f, p[1] / 65535.0f, p[2] / 65535.0f};
                float h, s, v;
                MP_UI_RGBtoHSV(&h, &s, &v, x[0], x[1], x[2]);
                h = h + dh;
                // Brings the hue back into the circle: 0.9 + 0.35 = 1.25 becomes 0.25.
                h -= std::floor(h);
                // For a tiny negative sum the subtraction can round up to exactly 1.0, which
                // stands for hue 0. The shift in this test is positive, but the guard belongs to
                // the rule.
                if (h >= 1.0f)
                    h = 0.0f;
                // The shift comes before the gain: saturation 0.9 gives (-0.42 + 0.9 - 0.5) x 1.6
                // + 0.5 = 0.468.
                s = std::clamp((ds + s - 0.5f) * g + 0.5f, 0.0f, 1.0f);
                v = std::clamp(v + dv, 0.0f, 1.0f);
                float o[3];
                MP_UI_HSVtoRGB(&o[0], &o[1], &o[2], h, s, v);
                // Contrast is applied around 0.5, then the result is mixed with the source by the
                // selection strength m, clamped and truncated. A channel at 1 with m = 1 ends at
                // about 0.894.
                for (int j = 0; j < 3; ++j)
                    want[j] = std::uint16_t(
                        int(std::clamp(((o[j] - 0.5f) * k + 0.5f) * m + x[j] * (1.0f - m), 0.0f, 1.0f) * 65535.0f));
            }
            ASSERT_EQ(Buffer16(&dst[i], &dst[i] + 3), want) << i / 3;
        }
        // Makes sure the recolouring branch was really exercised and the test did not just compare
        // copied pixels.
        EXPECT_GT(selected, 100);
    }
}

// Every vector path gives the samples of the one-pixel loop (the plain
// path), on noise and on every combination of a few levels per channel
// (greys, ties, pure hues), for hard and soft, plain and inverted layers
// chained, at 1 and 8 threads, in place and not. 203 pixels a row leave
// three beyond the last whole block of eight.
TEST_F(ColorModuleEngine, VectorPathsGiveTheSamplesOfTheReference)
{
    const int W = 203, H = 37;
    Buffer16 levels(std::size_t(W) * H * 3);
    // Several levels sit on cell borders: 511 and 512 fall in cells 0 and 1, 32767 and 32768 in
    // cells 63 and 64, and 65024 is the first sample of cell 127. 21845 and 43690 are exact thirds
    // of the range.
    static const std::uint16_t level[] = {0, 1, 511, 512, 21845, 32767, 32768, 43690, 65024, 65534, 65535};
    // k counts like an odometer in base 11, red fastest. All 11^3 = 1331 combinations appear
    // within the 7511 pixels, and they repeat at different column positions.
    for (std::size_t i = 0, k = 0; i < levels.size(); i += 3, ++k) {
        levels[i] = level[k % 11];
        levels[i + 1] = level[(k / 11) % 11];
        levels[i + 2] = level[(k / 121) % 11];
    }
    auto run = [&](const Buffer16 &img, int threads, bool inPlace, bool soft) {
        ThreadCount tc(threads);
        Buffer16 src = img, dst(img.size(), 0x5A5A);
        ColorModule::SData d = redToHue(src, inPlace ? src : dst, 1, 0.4f);
        d.m_iWidth = W;
        d.m_iHeight = H;
        d.m_fSrcHueMax[1] = 0.15f;
        d.m_fSrcSatMin[1] = 0.3f;
        d.m_fSrcSoftness[1] = soft ? 0.6f : 0.0f;
        d.m_fSrcVal[1] = 0.5f;
        d.m_iActive[4] = 1;
        d.m_iInverted[4] = 1;
        d.m_fSrcHueMin[4] = 0.4f;
        d.m_fSrcHueMax[4] = 0.7f;
        d.m_fSrcSatMin[4] = 0.2f;
        d.m_fSrcSatMax[4] = 0.9f;
        d.m_fSrcSoftness[4] = soft ? 0.3f : 0.0f;
        d.m_fDstHue[4] = 0.95f;
        d.m_fDstSat[4] = 0.1f;
        d.m_fDstVal[4] = 0.0f;
        d.m_fDstSatContrast[4] = 0.0f;
        d.m_fDstValContrast[4] = 1.0f;
        EXPECT_EQ(0, MP_UI_CalcCMEffects(&d));
        return inPlace ? src : dst;
    };
    for (const Buffer16 &img : {fixtures::noiseRGB48(W, H, 29), levels})
        for (bool soft : {false, true}) {
            Buffer16 want;
            {
                // The reference is the plain path on one thread with separate buffers; the inner
                // block ends the forcing before the loop below chooses its own paths.
                SimdPath plain(MP_SIMD_PLAIN);
                want = run(img, 1, false, soft);
            }
            EXPECT_NE(want, img);
            for (int path : simdPaths()) {
                SimdPath forced(path);
                for (int threads : {1, 8})
                    for (bool inPlace : {false, true})
                        ASSERT_EQ(run(img, threads, inPlace, soft), want)
                            << MP_simdPathName(MP_SimdPath(path)) << ", " << threads << " threads, "
                            << (inPlace ? "in place" : "separate") << (soft ? ", soft" : ", hard");
            }
        }
}

// The vector path computes a pixel's selection from its cell instead of
// reading the selection table: every one of the 128^3 cells (two pictures
// of a megapixel, a pixel per cell, the low bits of each channel seeded)
// gives the samples of the one-pixel loop, for hard, soft, wrapping and
// inverted selections.
TEST_F(ColorModuleEngine, VectorPathAgreesWithTheTableOnEveryCell)
{
    // The comparison needs two different loops, so on a processor without AVX2 there is nothing to
    // compare.
    if (MP_simdWidestPath() < MP_SIMD_AVX2)
        GTEST_SKIP() << "no vector path here";
    // 1024 x 1024 = 2^20 pixels, so the two halves hold exactly the 2^21 = 128^3 cells.
    const int W = 1024, H = 1024;
    struct {
        float hMin, hMax, sMin, sMax, vMin, softness;
        int invert;
    } cases[] = {{0.95f, 0.1f, 0.4f, 1.0f, 0.3f, 0.5f, 0},
                 {0.2f, 0.45f, 0.0f, 0.6f, 0.0f, 0.0f, 0},
                 {0.6f, 0.3f, 0.25f, 0.75f, 0.9f, 1.3f, 1},
                 {0.0f, 1.0f, 0.1f, 0.2f, 0.5f, 0.05f, 0}};
    // The fixed start value makes the pictures the same on every run, so a failing sample can be
    // found again.
    std::uint32_t seed = 12345;
    for (int half = 0; half < 2; ++half) {
        Buffer16 img(std::size_t(W) * H * 3);
        for (std::size_t k = 0; k < std::size_t(W) * H; ++k) {
            // The running cell number holds the three levels in seven bits each, in the table's
            // index order. The second half starts at 1048576, which is level (64, 0, 0).
            const std::size_t c = std::size_t(half) * W * H + k;
            const std::size_t levels[3] = {c >> 14, (c >> 7) & 127, c & 127};
            for (int j = 0; j < 3; ++j) {
                // The unsigned product wraps at 2^32, which is well defined. The top nine bits are
                // taken because the low bits of such a generator repeat quickly; they fill the
                // space under the level without changing the cell.
                seed = seed * 1664525u + 1013904223u;
                img[k * 3 + j] = std::uint16_t((levels[j] << 9) | (seed >> 23));
            }
        }
        for (const auto &c : cases) {
            auto run = [&](int path) {
                SimdPath forced(path);
                Buffer16 src = img, dst(img.size(), 0);
                ColorModule::SData d = redToHue(src, dst, 2, 0.7f);
                d.m_iWidth = W;
                d.m_iHeight = H;
                d.m_fSrcHueMin[2] = c.hMin;
                d.m_fSrcHueMax[2] = c.hMax;
                d.m_fSrcSatMin[2] = c.sMin;
                d.m_fSrcSatMax[2] = c.sMax;
                d.m_fSrcVal[2] = c.vMin;
                d.m_fSrcSoftness[2] = c.softness;
                d.m_iInverted[2] = c.invert;
                EXPECT_EQ(0, MP_UI_CalcCMEffects(&d));
                return dst;
            };
            const Buffer16 want = run(MP_SIMD_PLAIN), got = run(MP_SIMD_AVX2);
            ASSERT_EQ(got.size(), want.size());
            // Counting differences keeps a failure to one message in place of up to three million.
            // The count rises only on a mismatch, and the first one stores its index.
            std::size_t differ = 0, first = 0;
            for (std::size_t i = 0; i < got.size(); ++i)
                if (got[i] != want[i] && differ++ == 0)
                    first = i;
            // The index counts samples, so dividing it by 3 gives the pixel; adding half x 1048576
            // to that gives the cell.
            EXPECT_EQ(differ, 0u) << "half " << half << ", hue " << c.hMin << " .. " << c.hMax << ", first at sample "
                                  << first;
        }
    }
}

TEST_F(ColorModuleEngine, LayerTraceLines)
{
    Buffer16 src = patches(), dst(src.size(), 0);
    ColorModule::SData d = redToHue(src, dst, 1, 0.5f);
    // Slot 5 keeps its default figures, because only its two trace lines matter here.
    d.m_iActive[5] = 1;
    KernelOutput on;
    testing::internal::CaptureStdout();
    ASSERT_EQ(0, MP_UI_CalcCMEffects(&d));
    const std::string out = testing::internal::GetCapturedStdout();
    // Two characters that may be blanks or digits, then at least one digit and two decimals, so
    // both "  0.12" and "123.45" match whatever the time measured.
    const std::string t = "[ 0-9]{2}[0-9]+\\.[0-9]{2}";
    const std::regex lines("-{51}\r\n" + t + " ms - Time since last MP_UI_CalcCMEffects\r\n" + " Layer  1: " + t +
                           " ms - MP_CM_CreateRGBTable \r\n" + " Layer  1: " + t + " ms - MP_CM_CalcCMLayer \r\n" +
                           " Layer  5: " + t + " ms - MP_CM_CreateRGBTable \r\n" + " Layer  5: " + t +
                           " ms - MP_CM_CalcCMLayer \r\n" + t + " ms - MP_UI_CalcCMEffects Full \r\n");
    // regex_match has to cover the whole text, so an extra, missing or reordered line fails. The
    // layers must report in slot order, table before pixels.
    EXPECT_TRUE(std::regex_match(out, lines)) << out;

    testing::internal::CaptureStdout();
    Buffer16 mask(7);
    MP_CM_CreateGrey16MaskBySelection(0, src.data(), mask.data(), 7, 1, 0, 1, 0, 1, 0, 0);
    MP_CM_CreateGrey16MaskByPickablilty(src.data(), mask.data(), 7, 1, 0, 1, 0, 1);
    std::vector<unsigned int> argb(7);
    MP_CM_CreateArgb8888MaskBySelection(0, src.data(), argb.data(), 7, 1, 0, 1, 0, 1, 0, 0);
    const std::string masks = testing::internal::GetCapturedStdout();
    // The pattern expects one extra blank before the time on the pickability line only.
    EXPECT_TRUE(std::regex_match(masks, std::regex(t + " ms - MP_CM_CreateGrey16MaskBySelection \r\n " + t +
                                                   " ms - MP_CM_CreateGrey16MaskByPickablilty \r\n" + t +
                                                   " ms - MP_CM_CreateArgb8888MaskBySelection \r\n")))
        << masks;
}

TEST_F(ColorModuleEngine, HslBlendCases)
{
    const Buffer16 src{13107, 26214, 39321, 0, 0, 0, 65535, 0, 0};       // (0.2, 0.4, 0.6), black, red
    const Buffer16 dstIn{30000, 32768, 50000, 20000, 40000, 60000, 9000, 32768, 1000};
    // Opacity 0 must leave the destination exact for the types 0 to 4 and for the out-of-range
    // values -1 and 5.
    for (int type = -1; type <= 5; ++type) {
        Buffer16 dst = dstIn;
        MP_UI_HslBlend(3, 1, src.data(), dst.data(), type, 0.0f);
        EXPECT_EQ(dst, dstIn) << "opacity 0, type " << type;
    }
    for (int type : {-1, 5}) {
        Buffer16 dst = dstIn;
        MP_UI_HslBlend(3, 1, src.data(), dst.data(), type, 1.0f);
        EXPECT_EQ(dst, dstIn) << "type " << type;
    }
    // The black source pixel is the edge case: a ratio to its brightness, as in type 1, would
    // divide by zero. The result has to be plain black.
    for (int type = 1; type <= 4; ++type) {
        Buffer16 dst = dstIn;
        MP_UI_HslBlend(3, 1, src.data(), dst.data(), type, 1.0f);
        EXPECT_EQ(dst[3], 0) << type;
        EXPECT_EQ(dst[4], 0) << type;
        EXPECT_EQ(dst[5], 0) << type;
    }
    // Type 1: k = 0.5 / 0.4 = 1.25 on (0.2, 0.4, 0.6).
    Buffer16 dst = dstIn;
    MP_UI_HslBlend(3, 1, src.data(), dst.data(), 1, 1.0f);
    // The 0.5 is the destination's green and the 0.4 the source's: the scaled colour is (0.25,
    // 0.5, 0.75), or 16384, 32768 and 49151.
    EXPECT_NEAR(dst[0], 16384, 3);
    EXPECT_NEAR(dst[1], 32768, 3);
    EXPECT_NEAR(dst[2], 49151, 3);
    // Type 0: red's hue and saturation at the destination's green (0.5), half
    // opacity: (0.5 x 0.5 + 9000 / 65535 x 0.5, 0.5 x 0.5, 1000 / 65535 x 0.5).
    dst = dstIn;
    MP_UI_HslBlend(3, 1, src.data(), dst.data(), 0, 0.5f);
    // Half of red at 0.5 gives 16384, and half of the old 9000 adds 4500. Green and blue get
    // nothing from red, so they are just half of their old values.
    EXPECT_NEAR(dst[6], 16384 + 4500, 3);
    EXPECT_NEAR(dst[7], 16384, 3);
    EXPECT_NEAR(dst[8], 500, 3);
}

} // namespace test_colormodule_local
