/*
 * Passes the name and function of each effect kernel listed here to the caller's callback, one
 * call per effect.
 */
#include "core/operators/effects/MP_effects.h"

void registerEffectKernels(MP_RegisterKernelFn reg)
{
    // A null callback registers nothing, and the caller gets no sign of it.
    if (!reg)
        return;
// One argument makes both the string and the symbol, so they cannot drift apart: Warp becomes
// reg("MP_calcPixelWarp", MP_calcPixelWarp).
#define MP_EFFECT_REG(name) reg("MP_calcPixel" #name, MP_calcPixel##name)
    MP_EFFECT_REG(ColorSolarize);
    MP_EFFECT_REG(Posterize);
    MP_EFFECT_REG(UnderWater);
    MP_EFFECT_REG(C64);
    MP_EFFECT_REG(Border);
    MP_EFFECT_REG(Halftone);
    MP_EFFECT_REG(Warp);
    MP_EFFECT_REG(Mandelbrot);
    MP_EFFECT_REG(Psycho);
    MP_EFFECT_REG(Popart);
    MP_EFFECT_REG(BlackWhite);
    MP_EFFECT_REG(Kirlian);
    MP_EFFECT_REG(SoftKirlian);
    MP_EFFECT_REG(FluidKirlian);
    MP_EFFECT_REG(Smoke);
    MP_EFFECT_REG(Fire);
    MP_EFFECT_REG(Ornament);
    MP_EFFECT_REG(ThemeMosaik);
    MP_EFFECT_REG(FotoMosaik);
    MP_EFFECT_REG(Kaleidoskop);
    MP_EFFECT_REG(Motiv);
    MP_EFFECT_REG(HWMotiv);
    MP_EFFECT_REG(Flags);
    MP_EFFECT_REG(Cubify);
    MP_EFFECT_REG(SoapBubbles);
    MP_EFFECT_REG(AirBubbles);
    MP_EFFECT_REG(Bubble);
    MP_EFFECT_REG(Aging);
#undef MP_EFFECT_REG
}
