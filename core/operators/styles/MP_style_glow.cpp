// Orton, Dragan and Buttercream: looks built round local contrast, a soft
// glow over a brightened image, a gritty desaturated portrait and a flat
// pastel with cool shadows.

#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/styles/MP_stylechain.h"
#include "core/operators/styles/MP_styles.h"

namespace {

using namespace stylechain;

const char *const kBasicTools = "MP_calcPixelBasicTools";
const char *const kSharpen = "MP_calcPixelSharpen";

Step gamma(float g, const Curve &mask)
{
    // Only g and the mask vary; the other two sliders stay at 0.5. Both callers reach g = 0.5 at I
    // = 0 and only raise it from there.
    return Step{kBasicTools, {slider(0, 0.5f), slider(1, 0.5f), slider(2, g), spline(3, mask)}, 4, 5, 0};
}

std::vector<Step> ortonRecipe(const MP_Params *params)
{
    const float I = MP_frameSlider(params, 0), H = MP_frameSlider(params, 1), G = MP_frameSlider(params, 2);
    return {
        gamma(0.5f + 0.1f * I, kMidtoneMask),
        Step{"MP_calcPixelImageSmooth", {slider(0, 0.2f), slider(1, 0.5f), spline(2, kMidtoneMask)}, 3, 4, 0, 0,
             100.0f * I},
        Step{kLocalContrast, {slider(0, 0.2f), slider(1, 0.25f + 0.5f * I), spline(2, kMidtoneMask)}, 3, 4, 0},
        Step{"MP_calcPixelSoftRGBContrast",
             {slider(0, 0.5f), slider(1, I), spline(2, Curve{{0.0f, 0.8f, 1.0f, 0.9f, 0.5f, 0.0f}})}, 3, 4, 0},
        dynamicStep(H),
        grainStep(G),
    };
}

std::vector<Step> draganRecipe(const MP_Params *params)
{
    // F is used inverted below: F = 0 hands the bleach step 1, F = 1 hands it 0.
    const float I = MP_frameSlider(params, 0), H = MP_frameSlider(params, 1), Dt = MP_frameSlider(params, 2),
                F = MP_frameSlider(params, 3);
    // The first local contrast value falls from 0.25 to 0.125 with I, while the two with the
    // larger last numbers, 150 and 500, rise to 0.75. Dt adds up to 0.5 to the enhance value, on
    // top of at most 0.1 from I. The averaging sits between two equal sharpening steps, so the
    // second one sharpens an already averaged picture; moving it changes the look.
    return {
        Step{"MP_calcPixelBleachBypass", {slider(0, 0.3f * I), slider(1, 1.0f - F), spline(2, kMidtoneMask)}, 3, 4, 0},
        Step{kLocalContrast, {slider(0, 0.1f), slider(1, 0.25f - 0.125f * I), spline(2, kFlatMask)}, 3, 4, 50},
        Step{"MP_calcPixelEnhance",
             {slider(0, 0.1f), slider(1, 0.1f * I + 0.5f * Dt), slider(2, I), spline(3, kFlatMask)}, 4, 5, 50},
        Step{kLocalContrast, {slider(0, 0.3f), slider(1, 0.25f + 0.5f * I), spline(2, kMidtoneMask)}, 3, 4, 150},
        Step{kLocalContrast, {slider(0, 1.0f), slider(1, 0.25f + 0.5f * I), spline(2, kMidtoneMask)}, 3, 4, 500},
        Step{kSharpen, {slider(0, I), spline(1, kFlatMask)}, 2, 3, 0},
        Step{"MP_calcPixelDeNoiseAverage", {slider(0, I), spline(1, kFlatMask)}, 2, 3, 0},
        Step{kSharpen, {slider(0, I), spline(1, kFlatMask)}, 2, 3, 0},
        dynamicStep(H),
    };
}

std::vector<Step> buttercreamRecipe(const MP_Params *params)
{
    const float I = MP_frameSlider(params, 0), H = MP_frameSlider(params, 1), G = MP_frameSlider(params, 2);
    // The colour is read from three components of entry 3, which is why the entries passed to run
    // start at 4.
    const float cr = MP_frameSlider(params, 3, 2), cg = MP_frameSlider(params, 3, 3), cb = MP_frameSlider(params, 3, 4);
    return {
        Step{"MP_calcPixelLightShadow",
             {slider(0, 1.0f), slider(1, 0.0f), slider(2, 0.5f - 0.25f * I), slider(3, 0.5f + 0.25f * I)}, 4, 5, 0},
        Step{"MP_calcPixelColorMix", {slider(0, 0.8f * I), colour(1, cr, cg, cb)}, 2, 3, 0},
        Step{"MP_calcPixelSepia",
             {spline(0, Curve{{1.0f, 0.8f, 0.2f, 0.04f, 0.02f, 0.0f}}), colour(1, 0.1f, 0.1f, 0.8f)}, 2, 3, 0, 0,
             100.0f * I},
        Step{kLocalContrast, {slider(0, 0.1f), slider(1, 0.25f - 0.25f * I), spline(2, kMidtoneMask)}, 3, 4, 0},
        gamma(0.5f + 0.25f * I, kFlatMask),
        dynamicStep(H),
        grainStep(G),
    };
}

} // namespace

MP_STYLE_ENTRY(StyleOrton)
{
    // Tested here because building the recipe already reads params, before run could look at it.
    if (!params)
        return -2;
    return stylechain::run(ortonRecipe(params), width, height, source, destination, bytesPerPixelIn,
                           bytesPerPixelOut, params, 3, 4);
}

MP_STYLE_ENTRY(StyleDragan)
{
    if (!params)
        return -2;
    return stylechain::run(draganRecipe(params), width, height, source, destination, bytesPerPixelIn,
                           bytesPerPixelOut, params, 4, 5);
}

MP_STYLE_ENTRY(StyleButtercream)
{
    if (!params)
        return -2;
    return stylechain::run(buttercreamRecipe(params), width, height, source, destination, bytesPerPixelIn,
                           bytesPerPixelOut, params, 4, 5);
}
