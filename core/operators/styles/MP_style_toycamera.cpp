// Lomo and Holga: toy cameras around a movable centre, a bright sharp
// centre with dark soft corners, shifted colours and grain.

#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/styles/MP_stylechain.h"
#include "core/operators/styles/MP_styles.h"

namespace {

using namespace stylechain;

// Layer methods of the steps that mix their effect in by "Intensität":
// per channel the lighter, and the doubled change.
enum { kLighten = 1, kDoubleStrength = 6 };

struct ToyValues {
    float I, H, G, X, Y;
};

ToyValues toyValues(const MP_Params *params)
{
    return {MP_frameSlider(params, 0), MP_frameSlider(params, 1), MP_frameSlider(params, 2),
            MP_frameSlider(params, 3, 0), MP_frameSlider(params, 3, 1)};
}

Step centreLight(float middle, float edges, const ToyValues &v)
{
    return Step{"MP_calcPixelCenterLight", {slider(0, middle), slider(1, edges), slider(2, 1.0f), position(3, v.X, v.Y)},
                4, 5, 0};
}

// Blur outside a sharp zone round the centre, the change doubled and mixed
// in by "Intensität"; the kernel table is the caller's.
Step focus(float blur, const ToyValues &v)
{
    return Step{"MP_calcPixelFocus", {slider(0, blur), slider(1, 0.7f), position(2, v.X, v.Y)}, 3, 4, 0,
                kDoubleStrength, 100.0f * v.I};
}


std::vector<Step> lomoRecipe(const MP_Params *params)
{
    const ToyValues v = toyValues(params);
    const float I = v.I;
    return {
        centreLight(0.5f + 0.15f * I, 0.5f - 0.5f * I, v),
        Step{"MP_calcPixelBasicTools",
             {slider(0, 0.5f - 0.05f * I), slider(1, 0.5f + 0.25f * I), slider(2, 0.5f), spline(3, kMidtoneMask)}, 4,
             5, 0},
        focus(0.2f, v),
        Step{"MP_calcPixelGammaColor", {slider(0, 0.5f + 0.15f * I), slider(1, 0.5f + 0.1f * I), slider(2, 0.5f - 0.075f * I)},
             3, 4, 0},
        Step{"MP_calcPixelGradationLagrange",
             {spline(0, Curve{{0.0f, 0.2f + 0.04f * I, 0.4f + 0.03f * I, 0.6f, 0.8f, 1.0f}})}, 1, 2, 0},
        dynamicStep(v.H),
        grainStep(v.G),
    };
}

std::vector<Step> holgaRecipe(const MP_Params *params)
{
    const ToyValues v = toyValues(params);
    const float I = v.I;
    return {
        Step{"MP_calcPixelChromaticMove",
             {slider(0, 1.0f), slider(1, 1.0f), slider(2, 0.0f), slider(3, 0.0f), position(4, v.X, v.Y)}, 5, 6, 0,
             kLighten, 100.0f * I},
        focus(0.16f, v),
        Step{"MP_calcPixelLightShadow",
             {slider(0, 1.0f), slider(1, 0.0f), slider(2, 0.5f - 0.3f * I), slider(3, 0.5f + 0.25f * I)}, 4, 5, 0},
        centreLight(0.5f + 0.25f * I, 0.5f - 0.4f * I, v),
        dynamicStep(v.H),
        grainStep(v.G),
    };
}

} // namespace

MP_STYLE_ENTRY(StyleLomo)
{
    if (!params)
        return -2;
    return stylechain::run(lomoRecipe(params), width, height, source, destination, bytesPerPixelIn,
                           bytesPerPixelOut, params, 4, 5);
}

MP_STYLE_ENTRY(StyleHolga)
{
    if (!params)
        return -2;
    return stylechain::run(holgaRecipe(params), width, height, source, destination, bytesPerPixelIn,
                           bytesPerPixelOut, params, 4, 5);
}
