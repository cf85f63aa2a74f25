/*
 * Hands every style entry point declared in the header to a caller's callback, paired with its
 * name as text.
 */
#include "core/operators/styles/MP_styles.h"

void registerStyleKernels(MP_RegisterKernelFn reg)
{
    if (!reg)
        return;
// One token makes both string and function: StyleLomo gives "MP_calcPixelStyleLomo" and
// MP_calcPixelStyleLomo, so the two cannot differ.
#define MP_STYLE_REG(name) reg("MP_calcPixel" #name, MP_calcPixel##name)
    MP_STYLE_REG(StyleLowKey);
    MP_STYLE_REG(StyleHighKey);
    MP_STYLE_REG(StyleIndianSummer);
    MP_STYLE_REG(StyleCross);
    MP_STYLE_REG(StyleInfrared);
    MP_STYLE_REG(StyleLithPrint);
    MP_STYLE_REG(StyleLomo);
    MP_STYLE_REG(StyleHolga);
    MP_STYLE_REG(StyleOrton);
    MP_STYLE_REG(StyleDragan);
    MP_STYLE_REG(StyleButtercream);
    MP_STYLE_REG(Daytime);
    MP_STYLE_REG(Yeartime);
#undef MP_STYLE_REG
}
