// The recipes of the darkroom styles, seen through the recorder: every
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

struct WantWrite {
    char kind; // 's' slider, 'c' curve, 'k' colour
    int block;
    std::array<float, 6> v;
};
struct WantStep {
    const char *kernel;
    int layer, selection, table; // table 0: the caller's
    std::vector<WantWrite> writes;
};
struct RecipeCase {
    const char *label;
    const char *style;
    MP_KernelFunction fn;
    std::function<void(MP_Params &)> set;
    std::vector<WantStep> steps;
};

constexpr std::array<float, 6> kId{0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
constexpr std::array<float, 6> kFlatY{1, 1, 1, 1, 1, 1};
constexpr std::array<float, 6> kMid{0, 0.8f, 1, 1, 0.8f, 0};
constexpr std::array<float, 6> kGlow{0, 0.6f, 1, 1, 0.6f, 0};

WantWrite S(int b, float v) { return {'s', b, {v}}; }
WantWrite C(int b, std::array<float, 6> y) { return {'c', b, y}; }
WantWrite K(int b, float r, float g, float bl) { return {'k', b, {r, g, bl}}; }

WantStep grain(float g) { return {"MP_calcPixelAddGrain", 3, 4, 0, {S(0, g), S(1, 0.1f), C(2, kMid)}}; }
WantStep dynamic(float h) { return {"MP_calcPixelDynamicLuminance", 2, 3, 0, {S(0, h), S(1, 0)}}; }

std::vector<RecipeCase> cases()
{
    const std::array<float, 6> up{0, 0.2975f, 0.4475f, 0.5525f, 0.7025f, 1};             // d = 0.5
    const std::array<float, 6> down{0, 0.175625f, 0.388125f, 0.611875f, 0.824375f, 1};   // d = -0.125
    auto border = [](float v) {
        return WantStep{"MP_calcPixelSoftBorderlight", 7, 8, 0,
                        {S(0, 0.75f), S(1, 0.05f), S(2, v), S(3, v), S(4, v), S(5, v), C(6, kFlatY)}};
    };
    auto infrared = [](float I) {
        return std::vector<WantStep>{
            {"MP_calcPixelLocalContrast", 3, 4, 50, {S(0, 0.1f), S(1, 0.25f - 0.25f * I), C(2, kFlatY)}},
            dynamic(0.5f),
            {"MP_calcPixelColorFilter", 3, 4, 0, {S(0, 0), S(1, 0.5f * I), S(2, 0)}},
            {"MP_calcPixelColorFilter", 3, 4, 0, {S(0, 0.291f), S(1, 0.95f * I), S(2, 1)}},
            {"MP_calcPixelImageBloom", 4, 5, 50, {S(0, 0.1f), S(1, 0.3f * I), S(2, 0.348148f), C(3, kGlow)}},
            grain(0)};
    };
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
    return {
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

TEST(StyleRecipes, DarkroomStylesWriteTheirStepsBlocks)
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
        ASSERT_EQ(g_calls.size(), c.steps.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const WantStep &want = c.steps[i];
            const MP_Params &q = g_calls[i].work;
            EXPECT_EQ(g_calls[i].kernel, want.kernel);
            EXPECT_EQ(q.p[want.layer][0], 0.0f);
            EXPECT_EQ(q.p[want.layer][1], 100.0f);
            EXPECT_TRUE(zeroBlock(q, want.selection));
            EXPECT_EQ(g_calls[i].source, i == 0 ? src.data() : g_calls[0].destination);
            if (want.table > 0) {
                MP_Params t = p;
                MP_setKernelSuperquadricTable(int(float(want.table) * p.previewscalingfactor *
                                                  p.unit_kernel_multiplier), &t);
                EXPECT_EQ(q.lx_max, t.lx_max);
            } else if (i == 0) {
                EXPECT_EQ(q.lx_max, -7);
            }
            for (const WantWrite &wr : want.writes) {
                if (wr.kind == 's')
                    EXPECT_NEAR(q.p[wr.block][0], wr.v[0], 1e-6f) << "block " << wr.block;
                else if (wr.kind == 'c')
                    expectCurve(q, wr.block, wr.v, "block " + std::to_string(wr.block));
                else
                    for (int k = 0; k < 3; ++k)
                        EXPECT_FLOAT_EQ(q.p[wr.block][2 + k], wr.v[k]) << "colour entry " << 2 + k;
            }
        }
    }
}

} // namespace
