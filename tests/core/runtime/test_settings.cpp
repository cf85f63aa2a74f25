/*
 * Checks the runtime settings, which live in process-wide state, through their setters, getters
 * and a few directly read globals. The fixture resets them before and after each test, so no test
 * depends on what another one set. Only the first test calls MP_UI_InitSettings; the others start
 * from the initial values, which differ from those Init leaves. Within a test the order of calls
 * often matters, because a later step builds on the state left by an earlier one.
 */
#include "core/runtime/MP_settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Settings : public ::testing::Test
{
protected:
    void SetUp() override { MP_UI_ResetSettingsToInitial(); }
    void TearDown() override { MP_UI_ResetSettingsToInitial(); }
};

// Masking after the shift also removes copied sign bits, so a negative colour value still gives 0
// to 255.
int channel(int color, int shift) { return (color >> shift) & 0xFF; }

TEST_F(Settings, InitialAndAfterInitValues)
{
    EXPECT_EQ(MP_UI_GetKernelExponent(), 1.0f);
    EXPECT_EQ(MP_UI_GetKernelSampleRate(), 0.5f);
    EXPECT_EQ(MP_UI_GetDeBlurKernelDivStep(), 53);
    EXPECT_EQ(MP_UI_GetLoadedIsHDRMode(), 1);
    EXPECT_EQ(MP_UI_GetHDRGammaValue(), 1.0f);
    EXPECT_FLOAT_EQ(MP_LuminanzConv[1], 0.7154f);

    // Set before Init, because the check below has to show that this value survives while others
    // are overwritten.
    MP_UI_SetPixelPerKernelPack(4096); // Init leaves it
    MP_UI_InitSettings(6);
    EXPECT_EQ(MP_UI_GetKernelExponent(), 4.0f);
    EXPECT_EQ(MP_UI_GetKernelSampleRate(), 0.65f);
    EXPECT_EQ(MP_UI_GetDeBlurKernelDivStep(), 93);
    EXPECT_EQ(MP_UI_GetLoadedIsHDRMode(), 0);
    EXPECT_EQ(MP_UI_GetHDRGammaValue(), 2.2f);
    EXPECT_EQ(MP_UI_GetCompressionLevel(), 1);
    EXPECT_EQ(MP_UI_GetDisplayPointSize(), 4);
    EXPECT_EQ(MP_UI_GetIdealThreadCount(), 6);
    EXPECT_EQ(MP_UI_GetPixelPerKernelPack(), 4096);
    EXPECT_FLOAT_EQ(MP_LuminanzConv[0], 0.3333f);
    EXPECT_FLOAT_EQ(MP_LuminanzConv[1], 0.3334f);
    int it = 0;
    float soft = 0, pw = 0;
    // Only the first three outputs are read; the null pointers show that a caller may leave out
    // the rest.
    MP_UI_GetToneMappingStyleModeParameters(&it, &soft, &pw, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(it, 4);
    EXPECT_EQ(soft, 3.0f);
    EXPECT_EQ(pw, 1.0f);
}

TEST_F(Settings, SetterClamps)
{
    // Each lambda captures nothing and so converts to a plain function pointer. It applies the
    // setter and returns the stored or returned value as float, which lets integer and float
    // settings share one table.
    struct Case {
        const char *what;
        float (*apply)(float);
        float in, expected;
    };
    // The inputs lie mostly outside the accepted range and must come back as the nearest limit,
    // for example deblur 5 as 20 and 20000 as 16383. NaN fails every ordered comparison, so a
    // limit test such as v < 0.1 would let it through; it has to end at 0.1. Preview size 2 is in
    // range and stays.
    const Case cases[] = {
        {"preview size 0", [](float v) { MP_UI_SetPreviewSize(v); return MP_UI_GetPreviewSize(); }, 0.0f, 0.1f},
        {"preview size NaN", [](float v) { MP_UI_SetPreviewSize(v); return MP_UI_GetPreviewSize(); }, NAN, 0.1f},
        {"preview size 2", [](float v) { MP_UI_SetPreviewSize(v); return MP_UI_GetPreviewSize(); }, 2.0f, 2.0f},
        {"scaling 1.5", [](float v) { MP_UI_SetPreviewScalingFactor(v); return MP_UI_GetPreviewScalingFactor(); }, 1.5f, 1.0f},
        {"scaling -1", [](float v) { MP_UI_SetPreviewScalingFactor(v); return MP_UI_GetPreviewScalingFactor(); }, -1.0f, 0.0f},
        {"gamma 0", [](float v) { MP_UI_SetHDRGammaValue(v); return MP_UI_GetHDRGammaValue(); }, 0.0f, 0.01f},
        {"gamma 12", [](float v) { MP_UI_SetHDRGammaValue(v); return MP_UI_GetHDRGammaValue(); }, 12.0f, 9.99f},
        {"compression 9", [](float v) { MP_UI_SetCompressionLevel(int(v)); return float(MP_UI_GetCompressionLevel()); }, 9, 5},
        {"compression -2", [](float v) { MP_UI_SetCompressionLevel(int(v)); return float(MP_UI_GetCompressionLevel()); }, -2, 0},
        {"deblur 5", [](float v) { return float(MP_UI_SetDeBlurSize(int(v))); }, 5, 20},
        {"deblur 20000", [](float v) { return float(MP_UI_SetDeBlurSize(int(v))); }, 20000, 16383},
        {"divstep 0", [](float v) { return float(MP_UI_SetDeBlurKernelDivStep(int(v))); }, 0, 1},
        {"tm3d -4", [](float v) { return float(MP_UI_SetTM3dIterations(int(v))); }, -4, 0},
        {"integral mult 40", [](float v) { MP_UI_SetIntegralHDRMultiplier(v); return MP_UI_GetIntegralHDRMultiplier(); }, 40, 31},
        {"light protect 2", [](float v) { MP_UI_SetIntegralHDRFusionLightProtect(v); return MP_UI_GetIntegralHDRFusionLightProtect(); }, 2, 1},
        {"threads 0", [](float v) { MP_UI_SetIdealThreadCount(int(v)); return float(MP_UI_GetIdealThreadCount()); }, 0, 1},
        {"threads -3", [](float v) { MP_UI_SetIdealThreadCount(int(v)); return float(MP_UI_GetIdealThreadCount()); }, -3, 1},
    };
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(c.apply(c.in), c.expected) << c.what;
}

TEST_F(Settings, CalcModeFallsBackWithoutDeviceMemory)
{
    MP_UI_SetCalcMode(1);
    MP_UI_SetCalcMode(3);
    // No allocation size has been recorded since the reset, so the request for mode 3 ends at 1.
    EXPECT_EQ(MP_UI_GetCalcMode(), 1);
    MP_UI_SetCalcMode(7);
    EXPECT_EQ(MP_UI_GetCalcMode(), 1);
    // With a size recorded for 2 but not for 3, the same request steps down to 2. It is granted
    // once 3 has a size as well.
    MP_UI_SetMaxMemAllocSize(2, 1e9);
    MP_UI_SetCalcMode(3);
    EXPECT_EQ(MP_UI_GetCalcMode(), 2);
    MP_UI_SetMaxMemAllocSize(3, 1e9);
    MP_UI_SetCalcMode(3);
    EXPECT_EQ(MP_UI_GetCalcMode(), 3);
    MP_UI_SetMaxMemAllocSize(1, 1073741824.0);
    // The divisor is 12 bytes per pixel times a million pixels, so 2^30 bytes give about 89.48
    // megapixels.
    EXPECT_NEAR(MP_UI_GetMegapixelMaxMemAllocSize(1), 1073741824.0 / 12e6, 1e-9);
}

TEST_F(Settings, ProgressNeverGoesBack)
{
    MP_UI_SetGlobalCalculationProgress(0.6f);
    MP_UI_SetGlobalCalculationProgress(0.4f);
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.6f);
    // Without the reset the next 0.4 would be dropped too, since the stored 0.6 is higher.
    MP_UI_ResetGlobalCalculationProgress();
    MP_UI_SetGlobalCalculationProgress(0.4f);
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 0.4f);
    MP_UI_SetGlobalCalculationProgress(7.0f);
    EXPECT_FLOAT_EQ(MP_UI_GetGlobalCalculationProgress(), 1.0f);
}

TEST_F(Settings, CalcImageSize)
{
    unsigned w = 0, h = 0;
    MP_UI_SetImageSizeMode(3);
    MP_UI_CalcImageSize(300, 200, &w, &h);
    EXPECT_EQ(w, 300u);
    EXPECT_EQ(h, 200u);
    EXPECT_EQ(MP_UI_GetImageSizeMode(), 3); // small images leave the mode
    // Both sides are divided by 4, which keeps the 4:3 shape. The call also changes the stored
    // size mode from 3 to 4, so calculating a size is not a pure query.
    MP_UI_CalcImageSize(40000, 30000, &w, &h);
    EXPECT_EQ(w, 10000u);
    EXPECT_EQ(h, 7500u);
    EXPECT_EQ(MP_UI_GetImageSizeMode(), 4);
    // This call starts from the mode 4 that the previous one stored; each side is halved.
    MP_UI_CalcImageSize(25000, 25000, &w, &h); // 625 MP: area rule, then side rule
    EXPECT_EQ(w, 12500u);
    EXPECT_EQ(h, 12500u);
    EXPECT_FLOAT_EQ(MP_UI_GetPreviewScalingFactorFromResolution(4000, 3000, 1000, 750), 0.25f);
}

TEST_F(Settings, LuminanceWeights)
{
    // The weights are scaled to sum to 1: 2, 2 and 4 are each divided by 8.
    MP_UI_SetLuminanzConvRGB(2, 2, 4);
    float r, g, b;
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    EXPECT_FLOAT_EQ(r, 0.25f);
    EXPECT_FLOAT_EQ(g, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    // A zero sum cannot be scaled. The weights must become 0, as a division would give NaN and
    // fail the comparison below.
    MP_UI_SetLuminanzConvRGB(0, 0, 0);
    MP_UI_GetLuminanzConvRGB(&r, &g, &b);
    EXPECT_EQ(r + g + b, 0.0f);
    MP_UI_GetLuminanzConvFromType(1, &r, &g, &b);
    EXPECT_FLOAT_EQ(g, 0.3333f); // the preset form, not the stored 0.3334
    MP_UI_SetLuminanzConv(3);
    EXPECT_FLOAT_EQ(MP_LuminanzConv[2], 0.114f);
    MP_UI_SetLuminanzConv(9); // unknown type changes nothing
    EXPECT_FLOAT_EQ(MP_LuminanzConv[2], 0.114f);
}

TEST_F(Settings, ThemeColours)
{
    const int line0 = MP_UI_GetLineColor(0), line2 = MP_UI_GetLineColor(2), line3 = MP_UI_GetLineColor(3);
    // These theme colours are greys, so the same level is expected in all three channels.
    for (int shift : {0, 8, 16}) {
        EXPECT_EQ(channel(line0, shift), 71);
        EXPECT_EQ(channel(line2, shift), 214);
        EXPECT_EQ(channel(line3, shift), 255);
        EXPECT_EQ(channel(MP_UI_GetCheckerBoardColor(100), shift), 53);
        EXPECT_EQ(channel(MP_UI_GetCheckerBoardColor(5000), shift), 255); // level clamps to 1000
        EXPECT_EQ(channel(MP_UI_GetFillColor(3), shift), 0x9F);
    }
    // This colour is not grey, so its channels are checked one by one, from the highest bits down.
    const int changed = MP_UI_GetSliderIsChangedColor();
    EXPECT_EQ(channel(changed, 16), 192);
    EXPECT_EQ(channel(changed, 8), 106);
    EXPECT_EQ(channel(changed, 0), 41);
}

TEST_F(Settings, SmallFeatures)
{
    MP_UI_SetTestMode(3);
    // The getter returns the masked bit, 1 << 3 = 8, rather than 0 or 1.
    EXPECT_EQ(MP_UI_GetTestMode(3), 8);
    EXPECT_EQ(MP_UI_GetTestMode(32), 0);
    MP_UI_SetTestMode(40); // ignored
    // A shift count that wrapped at 32 would turn 40 into 8 and set bit 8, giving 264.
    EXPECT_EQ(MP_testmode, 8u);

    // Coordinates are limited to 0 to 1, so 1.5 becomes 1 and -0.2 becomes 0; NaN becomes 0.
    MP_UI_SetPOIData(1, 1.5f, -0.2f, NAN);
    int active;
    float x, y, s;
    MP_UI_GetPOIData(&active, &x, &y, &s);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(s, 0.0f);
    MP_UI_GetPOIData(nullptr, nullptr, nullptr, nullptr); // null pointers are skipped

    MP_UI_SetTMEdgeProtectExponentBySliderValue(1.0f);
    EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectExponent(), 0.3f);
    // The slider getter inverts the setter's mapping: exponent 0.3 leads back to position 1.
    EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectExponentSlider(), 1.0f);

    // The order matters: 3 comes right after 6, so a setter that merely kept the old value on bad
    // input would return 6 and fail.
    for (int levels : {2, 4, 6, 3, 12, -1}) {
        MP_UI_SetAlignMTBSize(levels);
        EXPECT_EQ(MP_UI_GetAlignMTBSize(), (levels == 2 || levels == 6) ? levels : 4);
    }
    EXPECT_EQ(MP_FXMaskBufferGetMask(), nullptr);
    EXPECT_EQ(MP_FXMaskBufferGetWidth(), 0u);
}

} // namespace
