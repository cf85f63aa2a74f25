// Low-Key and High-Key: reduce the colour, three rounds of local contrast
// at growing radius each followed by the same luminance curve, a smoothing
// pass of local contrast and an automatic black and white point; High-Key
// ends by bleaching toward white.

#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/styles/MP_stylechain.h"
#include "core/operators/styles/MP_styles.h"

namespace {

using namespace stylechain;

std::vector<Step> keyRecipe(const MP_Params *params, bool high)
{
    const float I = MP_frameSlider(params, 0);
    const float D = MP_frameSlider(params, 1);
    const float F = MP_frameSlider(params, 2);
    const float Gl = MP_frameSlider(params, 3);

    const float colourStrength = 0.5f * F;
    const float smoothing = 0.25f - 0.2f * Gl;
    const float detail = 0.25f + 0.5f * D;
    const Curve curve = high ? Curve{{0.0f, 0.2f + 0.08f * I, 0.4f + 0.24f * I, 0.6f + 0.22f * I, 0.8f + 0.13f * I, 1.0f}}
                             : Curve{{0.0f, 0.2f - 0.13f * I, 0.4f - 0.22f * I, 0.6f - 0.24f * I, 0.8f - 0.08f * I, 1.0f}};
    // Local contrast mainly in the lights (High-Key) or the shadows.
    const Curve detailMask = high ? Curve{{0.0f, 0.1f, 0.25f, 0.65f, 1.0f, 0.0f}}
                                  : Curve{{0.0f, 1.0f, 0.35f, 0.1f, 0.05f, 0.0f}};

    const char *LC = "MP_calcPixelLocalContrast";
    const char *GR = "MP_calcPixelGradationLagrange";
    auto contrast = [&](float radius, int table, float strength, const Curve &mask) {
        return Step{LC, {slider(0, radius), slider(1, strength), spline(2, mask)}, 3, 4, table};
    };
    const Step gradation{GR, {spline(0, curve)}, 1, 2, 0};

    std::vector<Step> steps{
        Step{"MP_calcPixelColorIntensity", {slider(0, colourStrength), spline(1, kFlatMask)}, 2, 3, 0},
        contrast(0.05f, 25, smoothing, kFlatMask),
        contrast(0.1f, 50, detail, detailMask),
        gradation,
        contrast(0.2f, 100, detail, detailMask),
        gradation,
        contrast(0.3f, 150, detail, detailMask),
        gradation,
        contrast(0.1f, 50, smoothing, kFlatMask),
        Step{"MP_calcPixelWeighedBW", {slider(0, 0.0f)}, 1, 2, 0},
    };
    if (high)
        steps.push_back(Step{"MP_calcPixelColorTint", {slider(0, 0.5f * MP_frameSlider(params, 4)), spline(1, kFlatMask)},
                             2, 3, 0});
    return steps;
}

} // namespace

MP_STYLE_ENTRY(StyleLowKey)
{
    if (!params)
        return -2;
    return stylechain::run(keyRecipe(params, false), width, height, source, destination, bytesPerPixelIn,
                           bytesPerPixelOut, params, 4, 5);
}

MP_STYLE_ENTRY(StyleHighKey)
{
    if (!params)
        return -2;
    return stylechain::run(keyRecipe(params, true), width, height, source, destination, bytesPerPixelIn,
                           bytesPerPixelOut, params, 5, 6);
}
