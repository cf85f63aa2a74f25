/*
 * Hands a caller's callback one name and function pair for each colour operator listed, so that
 * operators can be looked up by name. With a null callback nothing is registered.
 */
#include "core/operators/color/MP_color.h"

void registerColorKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
// The one token makes both the string and the symbol: Sepia becomes reg("MP_calcPixelSepia",
// MP_calcPixelSepia). The two cannot drift apart, and a misspelt operator does not compile.
#define MP_COLOR_REG(name) reg("MP_calcPixel" #name, MP_calcPixel##name)
    MP_COLOR_REG(ColorIntensity);
    MP_COLOR_REG(ColorVibrance);
    MP_COLOR_REG(ColorTemperature);
    MP_COLOR_REG(Whitebalance);
    MP_COLOR_REG(ColorBalance);
    MP_COLOR_REG(GammaColor);
    MP_COLOR_REG(SigmoidColor);
    MP_COLOR_REG(ColorGradation);
    MP_COLOR_REG(LogColorGradation);
    MP_COLOR_REG(ManualRGBpoint);
    MP_COLOR_REG(WeighedRGB);
    MP_COLOR_REG(BalanceRGBShadowLight);
    MP_COLOR_REG(ColorLightShadow);
    MP_COLOR_REG(ColorExchange);
    MP_COLOR_REG(Negative);
    MP_COLOR_REG(Sepia);
    MP_COLOR_REG(ColorTint);
    MP_COLOR_REG(ColorMix);
    MP_COLOR_REG(OriginalBlend);
    MP_COLOR_REG(RedEyes);
    MP_COLOR_REG(TiltColor);
    MP_COLOR_REG(ColorSpaceConversion);
    MP_COLOR_REG(HSL);
    MP_COLOR_REG(AdjustHSL);
    MP_COLOR_REG(HueShift);
    MP_COLOR_REG(HueExpose);
    MP_COLOR_REG(ColorPalette);
    MP_COLOR_REG(ColorSpectrum);
    MP_COLOR_REG(SinCity);
    MP_COLOR_REG(InvSinCity);
    MP_COLOR_REG(ColorFilter);
    MP_COLOR_REG(BalanceChroma);
    MP_COLOR_REG(RGBTransform);
    MP_COLOR_REG(AutoRGBTransform);
#undef MP_COLOR_REG
}
