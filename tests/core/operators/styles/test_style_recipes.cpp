// The recipes of the chain styles (Low-Key and High-Key have their own
// table), seen through the recorder: every
// step's kernel, the blocks written into the working copy, its layer and
// zeroed selection block and whether the kernel table was rebuilt.

#include "core/execution/toolkit/MP_luts.h"
#include "core/operators/styles/MP_styles.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"
#include "tests/core/operators/styles/StyleTestUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using fixtures::Buffer16;
using namespace styletest;

// Writes each style's chain down as data and compares it with the calls the recorder saw. cases()
// pairs a style and a change to its record with a list of steps, built by small lambdas that take
// the intensity, so one formula serves the default, 0 and 1. The test runs the style on a flat
// picture and walks the recorded calls beside that list. Pixels play no part: what counts is the
// order of the kernels, the blocks in the working copy, the layer values, the table and the image
// each step reads.
struct WantWrite {
    char kind; // 's' slider, 'c' curve, 'k' colour, 'p' position
    int block;
    std::array<float, 6> v;
};
// layer and selection are block numbers in the step's own record, and the selection follows the
// layer directly in the steps below. table is a size before preview scaling. An ordinary step
// leaves out method and opacity and so expects 0 and 100.
struct WantStep {
    const char *kernel;
    int layer, selection, table; // table 0: the caller's
    std::vector<WantWrite> writes;
    int method = 0;
    float opacity = 100.0f;
};
// set changes the record after dock has filled it; a null set runs the style as docked.
struct RecipeCase {
    const char *label;
    const char *style;
    MP_KernelFunction fn;
    std::function<void(MP_Params &)> set;
    std::vector<WantStep> steps;
};

// Six heights over positions 0, 0.2 and so on to 1; here each height equals its position.
constexpr std::array<float, 6> kId{0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
constexpr std::array<float, 6> kFlatY{1, 1, 1, 1, 1, 1};
constexpr std::array<float, 6> kMid{0, 0.8f, 1, 1, 0.8f, 0};
constexpr std::array<float, 6> kGlow{0, 0.6f, 1, 1, 0.6f, 0};

WantWrite S(int b, float v) { return {'s', b, {v}}; }
WantWrite C(int b, std::array<float, 6> y) { return {'c', b, y}; }
// The colour sits in v[0] to v[2] here but is compared with entries 2 to 4 of the block.
WantWrite K(int b, float r, float g, float bl) { return {'k', b, {r, g, bl}}; }
WantWrite P(int b, float x, float y) { return {'p', b, {x, y}}; }

// Expected even at strength 0, where the chain still runs the grain step; Indian Summer leaves it
// out instead.
WantStep grain(float g) { return {"MP_calcPixelAddGrain", 3, 4, 0, {S(0, g), S(1, 0.1f), C(2, kMid)}}; }
WantStep dynamic(float h) { return {"MP_calcPixelDynamicLuminance", 2, 3, 0, {S(0, h), S(1, 0)}}; }

std::vector<RecipeCase> cases()
{
    // Both curves follow 0.2 + 0.195 d, 0.4 + 0.095 d, 0.6 - 0.095 d and 0.8 - 0.195 d between
    // fixed ends. For d = 0.5 that gives 0.2975 and 0.4475, and d = 0 gives the identity. Red at 1
    // steepens or flattens by d = 0.5 in its own curve and by -0.125 in the other two.
    const std::array<float, 6> up{0, 0.2975f, 0.4475f, 0.5525f, 0.7025f, 1};             // d = 0.5
    const std::array<float, 6> down{0, 0.175625f, 0.388125f, 0.611875f, 0.824375f, 1};   // d = -0.125
    // One value fills the four blocks 2 to 5, so a block that the style forgets shows up by its
    // number.
    auto border = [](float v) {
        return WantStep{"MP_calcPixelSoftBorderlight", 7, 8, 0,
                        {S(0, 0.75f), S(1, 0.05f), S(2, v), S(3, v), S(4, v), S(5, v), C(6, kFlatY)}};
    };
    // At the default 0.6 the contrast slider is 0.25 - 0.15 = 0.1 and the bloom strength 0.18. The
    // colour filter runs twice with different blocks, so the two steps can be told apart only by
    // their order.
    auto infrared = [](float I) {
        return std::vector<WantStep>{
            {"MP_calcPixelLocalContrast", 3, 4, 50, {S(0, 0.1f), S(1, 0.25f - 0.25f * I), C(2, kFlatY)}},
            dynamic(0.5f),
            {"MP_calcPixelColorFilter", 3, 4, 0, {S(0, 0), S(1, 0.5f * I), S(2, 0)}},
            {"MP_calcPixelColorFilter", 3, 4, 0, {S(0, 0.291f), S(1, 0.95f * I), S(2, 1)}},
            {"MP_calcPixelImageBloom", 4, 5, 50, {S(0, 0.1f), S(1, 0.3f * I), S(2, 0.348148f), C(3, kGlow)}},
            grain(0)};
    };
    // The caller passes the curve as plain numbers, which keeps it independent of a formula. They
    // lie on straight lines in I: the second height is 0.2 - 0.18 I, so 0.065 at 0.75 and 0.02 at
    // 1. The two contrast steps move apart from 0.25, to 0.0625 with the small table and 0.625
    // with the large one at 0.75.
    auto lith = [](float I, std::array<float, 6> curve) {
        return std::vector<WantStep>{
            {"MP_calcPixelGradationLagrange", 1, 2, 0, {C(0, curve)}},
            {"MP_calcPixelLocalContrast", 3, 4, 50, {S(0, 0.1f), S(1, 0.25f - 0.25f * I), C(2, kMid)}},
            {"MP_calcPixelLocalContrast", 3, 4, 500, {S(0, 1), S(1, 0.25f + 0.5f * I), C(2, kMid)}},
            {"MP_calcPixelSepia", 2, 3, 0, {C(0, kFlatY), K(1, 0.98f, 0.82f, 0.63f)}},
            {"MP_calcPixelImageBloom", 4, 5, 75, {S(0, 0.15f), S(1, I), S(2, 0.353852f), C(3, {0, 0.04f, 0.1f, 0.6f, 0.8f, 1})}},
            dynamic(0.5f),
            grain(0.4f)};
    };
    // Lomo and Holga with the centre moved to (0.2, 0.7).
    auto lomo = [](float I) {
        // The centre lands in a different block for each kernel: 3 for the centre light and 2 for
        // the focus. The focus sliders stay fixed and the intensity acts through the layer's
        // opacity, so at intensity 0 the step still runs, with opacity 0.
        return std::vector<WantStep>{
            {"MP_calcPixelCenterLight", 4, 5, 0, {S(0, 0.5f + 0.15f * I), S(1, 0.5f - 0.5f * I), S(2, 1), P(3, 0.2f, 0.7f)}},
            {"MP_calcPixelBasicTools", 4, 5, 0, {S(0, 0.5f - 0.05f * I), S(1, 0.5f + 0.25f * I), S(2, 0.5f), C(3, kMid)}},
            {"MP_calcPixelFocus", 3, 4, 0, {S(0, 0.2f), S(1, 0.7f), P(2, 0.2f, 0.7f)}, 6, 100.0f * I},
            {"MP_calcPixelGammaColor", 3, 4, 0, {S(0, 0.5f + 0.15f * I), S(1, 0.5f + 0.1f * I), S(2, 0.5f - 0.075f * I)}},
            {"MP_calcPixelGradationLagrange", 1, 2, 0, {C(0, {0, 0.2f + 0.04f * I, 0.4f + 0.03f * I, 0.6f, 0.8f, 1})}},
            dynamic(0.5f),
            grain(0.15f)};
    };
    auto holga = [](float I) {
        // Two steps take the intensity as opacity, 75 at the default 0.75. Light and shadow move
        // apart from 0.5, to 0.275 and 0.6875 there.
        return std::vector<WantStep>{
            {"MP_calcPixelChromaticMove", 5, 6, 0, {S(0, 1), S(1, 1), S(2, 0), S(3, 0), P(4, 0.2f, 0.7f)}, 1, 100.0f * I},
            {"MP_calcPixelFocus", 3, 4, 0, {S(0, 0.16f), S(1, 0.7f), P(2, 0.2f, 0.7f)}, 6, 100.0f * I},
            {"MP_calcPixelLightShadow", 4, 5, 0, {S(0, 1), S(1, 0), S(2, 0.5f - 0.3f * I), S(3, 0.5f + 0.25f * I)}},
            {"MP_calcPixelCenterLight", 4, 5, 0, {S(0, 0.5f + 0.25f * I), S(1, 0.5f - 0.4f * I), S(2, 1), P(3, 0.2f, 0.7f)}},
            dynamic(0.5f),
            grain(0.25f)};
    };
    auto orton = [](float I) {
        // The contrast step asks for no table of its own here, unlike the same kernel in the
        // infrared, lith and Dragan chains. At the default 0.5 the smoothing is laid over at
        // opacity 50.
        return std::vector<WantStep>{
            {"MP_calcPixelBasicTools", 4, 5, 0, {S(0, 0.5f), S(1, 0.5f), S(2, 0.5f + 0.1f * I), C(3, kMid)}},
            {"MP_calcPixelImageSmooth", 3, 4, 0, {S(0, 0.2f), S(1, 0.5f), C(2, kMid)}, 0, 100.0f * I},
            {"MP_calcPixelLocalContrast", 3, 4, 0, {S(0, 0.2f), S(1, 0.25f + 0.5f * I), C(2, kMid)}},
            {"MP_calcPixelSoftRGBContrast", 3, 4, 0, {S(0, 0.5f), S(1, I), C(2, {0, 0.8f, 1, 0.9f, 0.5f, 0})}},
            dynamic(0.5f),
            grain(0.1f)};
    };
    auto dragan = [](float I, float F) {
        return std::vector<WantStep>{
            {"MP_calcPixelBleachBypass", 3, 4, 0, {S(0, 0.3f * I), S(1, 1 - F), C(2, kMid)}},
            {"MP_calcPixelLocalContrast", 3, 4, 50, {S(0, 0.1f), S(1, 0.25f - 0.125f * I), C(2, kFlatY)}},
            {"MP_calcPixelEnhance", 4, 5, 50, {S(0, 0.1f), S(1, 0.1f * I + 0.25f), S(2, I), C(3, kFlatY)}},
            {"MP_calcPixelLocalContrast", 3, 4, 150, {S(0, 0.3f), S(1, 0.25f + 0.5f * I), C(2, kMid)}},
            {"MP_calcPixelLocalContrast", 3, 4, 500, {S(0, 1), S(1, 0.25f + 0.5f * I), C(2, kMid)}},
            {"MP_calcPixelSharpen", 2, 3, 0, {S(0, I), C(1, kFlatY)}},
            {"MP_calcPixelDeNoiseAverage", 2, 3, 0, {S(0, I), C(1, kFlatY)}},
            {"MP_calcPixelSharpen", 2, 3, 0, {S(0, I), C(1, kFlatY)}},
            dynamic(0.5f)};
    };
    auto butter = [](float I) {
        // At intensity 0 the light and shadow sliders rest at 0.5, and the colour mix slider and
        // the sepia opacity are both 0, yet the list keeps all seven steps.
        return std::vector<WantStep>{
            {"MP_calcPixelLightShadow", 4, 5, 0, {S(0, 1), S(1, 0), S(2, 0.5f - 0.25f * I), S(3, 0.5f + 0.25f * I)}},
            {"MP_calcPixelColorMix", 2, 3, 0, {S(0, 0.8f * I), K(1, 0.63f, 0.4f, 0.4f)}},
            {"MP_calcPixelSepia", 2, 3, 0, {C(0, {1, 0.8f, 0.2f, 0.04f, 0.02f, 0}), K(1, 0.1f, 0.1f, 0.8f)}, 0, 100.0f * I},
            {"MP_calcPixelLocalContrast", 3, 4, 0, {S(0, 0.1f), S(1, 0.25f - 0.25f * I), C(2, kMid)}},
            {"MP_calcPixelBasicTools", 4, 5, 0, {S(0, 0.5f), S(1, 0.5f), S(2, 0.5f + 0.25f * I), C(3, kFlatY)}},
            dynamic(0.5f),
            grain(0.1f)};
    };
    auto centre = [](float I) {
        return [I](MP_Params &p) {
            if (I >= 0)
                p.p[0][0] = I;
            p.p[3][0] = 0.2f;
            p.p[3][1] = 0.7f;
        };
    };
    auto intensity = [](float I) { return [I](MP_Params &p) { p.p[0][0] = I; }; };
    // In the rows that leave the intensity alone, the number given to the step list is the style's
    // own default: 0.5 for Lomo, Orton, Dragan and Buttercream, 0.6 for Infrared, 0.75 for Holga
    // and Lith-Print. A changed default has to be changed here too.
    return {
        {"Lomo defaults", "StyleLomo", MP_calcPixelStyleLomo, centre(-1), lomo(0.5f)},
        {"Lomo intensity 0", "StyleLomo", MP_calcPixelStyleLomo, centre(0), lomo(0)},
        {"Lomo intensity 1", "StyleLomo", MP_calcPixelStyleLomo, centre(1), lomo(1)},
        {"Holga defaults", "StyleHolga", MP_calcPixelStyleHolga, centre(-1), holga(0.75f)},
        {"Holga intensity 0", "StyleHolga", MP_calcPixelStyleHolga, centre(0), holga(0)},
        {"Holga intensity 1", "StyleHolga", MP_calcPixelStyleHolga, centre(1), holga(1)},
        {"Orton defaults", "StyleOrton", MP_calcPixelStyleOrton, nullptr, orton(0.5f)},
        {"Orton intensity 0", "StyleOrton", MP_calcPixelStyleOrton, intensity(0), orton(0)},
        {"Orton intensity 1", "StyleOrton", MP_calcPixelStyleOrton, intensity(1), orton(1)},
        {"Dragan defaults", "StyleDragan", MP_calcPixelStyleDragan, nullptr, dragan(0.5f, 0.5f)},
        {"Dragan intensity 0, colour 0", "StyleDragan", MP_calcPixelStyleDragan,
         [](MP_Params &p) {
             p.p[0][0] = 0;
             p.p[3][0] = 0;
         },
         dragan(0, 0)},
        {"Dragan intensity 1", "StyleDragan", MP_calcPixelStyleDragan, intensity(1), dragan(1, 0.5f)},
        {"Buttercream defaults", "StyleButtercream", MP_calcPixelStyleButtercream, nullptr, butter(0.5f)},
        {"Buttercream intensity 0", "StyleButtercream", MP_calcPixelStyleButtercream, intensity(0), butter(0)},
        {"Buttercream intensity 1", "StyleButtercream", MP_calcPixelStyleButtercream, intensity(1), butter(1)},
        {"Cross defaults: three identity curves", "StyleCross", MP_calcPixelStyleCross, nullptr,
         {{"MP_calcPixelColorGradation", 3, 4, 0, {C(0, kId), C(1, kId), C(2, kId)}}, dynamic(0.55f), grain(0.2f),
          border(0.3f)}},
        {"Cross red up", "StyleCross", MP_calcPixelStyleCross, [](MP_Params &p) { p.p[0][0] = 1; },
         {{"MP_calcPixelColorGradation", 3, 4, 0, {C(0, up), C(1, down), C(2, down)}}, dynamic(0.55f), grain(0.2f),
          border(0.3f)}},
        {"Infrared defaults", "StyleInfrared", MP_calcPixelStyleInfrared, nullptr, infrared(0.6f)},
        {"Infrared intensity 0", "StyleInfrared", MP_calcPixelStyleInfrared, [](MP_Params &p) { p.p[0][0] = 0; },
         infrared(0)},
        {"Infrared intensity 1", "StyleInfrared", MP_calcPixelStyleInfrared, [](MP_Params &p) { p.p[0][0] = 1; },
         infrared(1)},
        {"Lith-Print defaults", "StyleLithPrint", MP_calcPixelStyleLithPrint, nullptr,
         lith(0.75f, {0, 0.065f, 0.31f, 0.6375f, 0.875f, 1})},
        {"Lith-Print intensity 0", "StyleLithPrint", MP_calcPixelStyleLithPrint, [](MP_Params &p) { p.p[0][0] = 0; },
         lith(0, kId)},
        {"Lith-Print intensity 1", "StyleLithPrint", MP_calcPixelStyleLithPrint, [](MP_Params &p) { p.p[0][0] = 1; },
         lith(1, {0, 0.02f, 0.28f, 0.65f, 0.9f, 1})},
    };
}

TEST(StyleRecipes, ChainStylesWriteTheirStepsBlocks)
{
    const int w = 5, h = 4;
    for (const RecipeCase &c : cases()) {
        SCOPED_TRACE(c.label);
        MP_Params p = dock(c.style, w, h);
        if (c.set)
            c.set(p);
        p.lx_max = -7; // the caller's table, so that a rebuild shows
        RecorderScope rec;
        Buffer16 src(fixtures::rgbSize(w, h), 20000), dst(src.size());
        ASSERT_EQ(c.fn(w, h, src.data(), dst.data(), 6, 6, &p), 0);
        // Stops the test on a missing or extra step, before the loop indexes g_calls by the wanted
        // list.
        ASSERT_EQ(g_calls.size(), c.steps.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const WantStep &want = c.steps[i];
            const MP_Params &q = g_calls[i].work;
            EXPECT_EQ(g_calls[i].kernel, want.kernel);
            EXPECT_EQ(q.p[want.layer][0], float(want.method));
            EXPECT_NEAR(q.p[want.layer][1], want.opacity, 1e-4f);
            EXPECT_TRUE(zeroBlock(q, want.selection));
            // The first step reads the caller's source, and the later ones read the image that the
            // first step wrote.
            EXPECT_EQ(g_calls[i].source, i == 0 ? src.data() : g_calls[0].destination);
            if (want.table > 0) {
                // Rebuilds the table in a copy of the caller's record, with the size scaled and
                // then cut to an int as the style must do it.
                MP_Params t = p;
                MP_setKernelSuperquadricTable(int(float(want.table) * p.previewscalingfactor *
                                                  p.unit_kernel_multiplier), &t);
                EXPECT_EQ(q.lx_max, t.lx_max);
            } else if (i == 0) {
                // Only a first step can be held to the caller's -7. For a later step with table 0,
                // such as the one after the contrast step in Infrared, nothing is checked about
                // the table.
                EXPECT_EQ(q.lx_max, -7);
            }
            // Only the listed blocks are compared; a slider is checked by entry 0 alone.
            for (const WantWrite &wr : want.writes) {
                if (wr.kind == 's')
                    EXPECT_NEAR(q.p[wr.block][0], wr.v[0], 1e-6f) << "block " << wr.block;
                else if (wr.kind == 'c')
                    expectCurve(q, wr.block, wr.v, "block " + std::to_string(wr.block));
                else if (wr.kind == 'p')
                    for (int k = 0; k < 2; ++k)
                        EXPECT_FLOAT_EQ(q.p[wr.block][k], wr.v[k]) << "position entry " << k;
                else
                    for (int k = 0; k < 3; ++k)
                        EXPECT_FLOAT_EQ(q.p[wr.block][2 + k], wr.v[k]) << "colour entry " << 2 + k;
            }
        }
    }
}

} // namespace
