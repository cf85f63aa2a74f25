// Cross development, infrared and lith print: darkroom and film processes
// as chains of colour, contrast, glow and grain steps.

#include "core/operators/frame/MP_operatorframe.h"
#include "core/operators/styles/MP_stylechain.h"
#include "core/operators/styles/MP_styles.h"

namespace {

using namespace stylechain;

const char *const kFilter = "MP_calcPixelColorFilter";
const char *const kBloom = "MP_calcPixelImageBloom";

// A channel's curve: d > 0 lifts its shadows and lowers its lights.
Curve channelCurve(float d)
{
    return Curve{{0.0f, 0.2f + 0.195f * d, 0.4f + 0.095f * d, 0.6f - 0.095f * d, 0.8f - 0.195f * d, 1.0f}};
}

std::vector<Step> crossRecipe(const MP_Params *params)
{
    // Maps a slider of 0 .. 1 to -0.5 .. 0.5, so the middle position leaves the channel unbent.
    const float r = (2.0f * MP_frameSlider(params, 0) - 1.0f) * 0.5f;
    const float g = (2.0f * MP_frameSlider(params, 1) - 1.0f) * 0.5f;
    const float b = (2.0f * MP_frameSlider(params, 2) - 1.0f) * 0.5f;
    const float H = MP_frameSlider(params, 3), G = MP_frameSlider(params, 4), V = MP_frameSlider(params, 5);
    // Each channel is bent against the mean of the other two, at half weight. Red alone at 0.5
    // gives dR = 0.5 and dG = dB = -0.125; all three at 0.5 still give 0.25 each. With sliders in
    // 0 .. 1 the result stays within -0.75 .. 0.75.
    const float dR = r - 0.25f * (g + b), dG = g - 0.25f * (b + r), dB = b - 0.25f * (r + g);
    return {
        Step{"MP_calcPixelColorGradation",
             {spline(0, channelCurve(dR)), spline(1, channelCurve(dG)), spline(2, channelCurve(dB))}, 3, 4, 0},
        dynamicStep(H),
        grainStep(G),
        Step{"MP_calcPixelSoftBorderlight",
             {slider(0, 0.75f), slider(1, 0.05f), slider(2, V), slider(3, V), slider(4, V), slider(5, V),
              spline(6, kFlatMask)},
             7, 8, 0},
    };
}

std::vector<Step> infraredRecipe(const MP_Params *params)
{
    const float I = MP_frameSlider(params, 0), H = MP_frameSlider(params, 1), G = MP_frameSlider(params, 2);
    return {
        Step{kLocalContrast, {slider(0, 0.1f), slider(1, 0.25f - 0.25f * I), spline(2, kFlatMask)}, 3, 4, 50},
        dynamicStep(H),
        Step{kFilter, {slider(0, 0.0f), slider(1, 0.5f * I), slider(2, 0.0f)}, 3, 4, 0},
        Step{kFilter, {slider(0, 0.291f), slider(1, 0.95f * I), slider(2, 1.0f)}, 3, 4, 0},
        Step{kBloom, {slider(0, 0.1f), slider(1, 0.3f * I), slider(2, 0.348148f), spline(3, kGlowMask)}, 4, 5, 50},
        grainStep(G),
    };
}

std::vector<Step> lithRecipe(const MP_Params *params)
{
    const float I = MP_frameSlider(params, 0), H = MP_frameSlider(params, 1), G = MP_frameSlider(params, 2);
    const float cr = MP_frameSlider(params, 3, 2), cg = MP_frameSlider(params, 3, 3), cb = MP_frameSlider(params, 3, 4);
    // I = 0 leaves the straight line; I = 1 gives 0, 0.02, 0.28, 0.65, 0.9, 1, which crushes the
    // shadows far more than it lifts the lights.
    const Curve curve{{0.0f, 0.2f - 0.18f * I, 0.4f - 0.12f * I, 0.6f + 0.05f * I, 0.8f + 0.1f * I, 1.0f}};
    // The two local contrast steps start alike at 0.25 and part with I: the first falls to 0, the
    // second rises to 0.75.
    return {
        Step{"MP_calcPixelGradationLagrange", {spline(0, curve)}, 1, 2, 0},
        Step{kLocalContrast, {slider(0, 0.1f), slider(1, 0.25f - 0.25f * I), spline(2, kMidtoneMask)}, 3, 4, 50},
        Step{kLocalContrast, {slider(0, 1.0f), slider(1, 0.25f + 0.5f * I), spline(2, kMidtoneMask)}, 3, 4, 500},
        Step{"MP_calcPixelSepia", {spline(0, kFlatMask), colour(1, cr, cg, cb)}, 2, 3, 0},
        Step{kBloom,
             {slider(0, 0.15f), slider(1, I), slider(2, 0.353852f), spline(3, Curve{{0.0f, 0.04f, 0.1f, 0.6f, 0.8f, 1.0f}})},
             4, 5, 75},
        dynamicStep(H),
        grainStep(G),
    };
}

} // namespace

MP_STYLE_ENTRY(StyleCross)
{
    // The recipe reads its sliders from params before run is entered, so the null test has to come
    // first.
    if (!params)
        return -2;
    return stylechain::run(crossRecipe(params), width, height, source, destination, bytesPerPixelIn,
                           bytesPerPixelOut, params, 6, 7);
}

MP_STYLE_ENTRY(StyleInfrared)
{
    if (!params)
        return -2;
    return stylechain::run(infraredRecipe(params), width, height, source, destination, bytesPerPixelIn,
                           bytesPerPixelOut, params, 3, 4);
}

MP_STYLE_ENTRY(StyleLithPrint)
{
    if (!params)
        return -2;
    // The recipe uses entries 0 to 3 of params; 4 and 5 are the next ones after them.
    return stylechain::run(lithRecipe(params), width, height, source, destination, bytesPerPixelIn,
                           bytesPerPixelOut, params, 4, 5);
}
