// Kirlian's and fire's glow below the full size: normalised by a figure of
// the full size that the full-size run publishes and a smaller render
// takes (fire's peak over its mean glow, Kirlian's mean merged glow), the
// render's glow is as bright as the full size's made small. A picture's
// mean survives averaging into fewer pixels, its peak does not: the
// render's mean light is the full size's, held to what the 16-bit outputs
// round away.
#include "EffectsTestUtil.h"
#include "core/operators/effects/MP_kirlian_internal.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/RenderFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace glowfigures {

using effectstest::Buffer16;

constexpr int W = 480, H = 320;

// The record the execution layer hands over at preview scale psf.
MP_Params record(float psf, const float (&sliders)[7], const float (&colour)[3])
{
    MP_Params p = effectstest::params();
    p.previewscalingfactor = psf;
    p.unit_kernel_multiplier = 1.0f;
    p.kernel_exponent = 2.0f;
    MP_setKernelSuperquadricTable(std::max(1, int(float(int(25.0f * psf)))), &p);
    for (int r = 0; r < 7; ++r)
        p.p[r][0] = sliders[r];
    p.p[7][2] = colour[0], p.p[7][3] = colour[1], p.p[7][4] = colour[2];
    fixtures::setLayer(p, 8);
    return p;
}

Buffer16 run(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w, int h)
{
    Buffer16 s = src, d(src.size(), 0);
    EXPECT_EQ(fn(w, h, s.data(), d.data(), 6, 6, &p), 0);
    return d;
}

// Blocks and grain kept dark (at most 0.4 of white), so that no merge
// reaches white and every output pixel tells its light.
Buffer16 darkPicture()
{
    Buffer16 b = fixtures::blocksWithGrain(W, H, 24, 3000, 5);
    for (auto &v : b)
        v = std::uint16_t(v * 2 / 5);
    return b;
}

// The light a pixel holds, per look, from its output and its source:
// Kirlian with "Original" 0 writes its glow itself; fire's base merge
// writes s + a l with a = (sum l + 1) / (sum s + 1), whose sum over the
// channels gives sum l back.
using Light = std::function<double(const std::uint16_t *out, const std::uint16_t *src)>;

double kirlianLight(const std::uint16_t *out, const std::uint16_t *)
{
    return (double(out[0]) + out[1] + out[2]) / 65535.0;
}

double fireLight(const std::uint16_t *out, const std::uint16_t *src)
{
    double added = 0.0, base = 0.0;
    for (int c = 0; c < 3; ++c) {
        const double s = double(float(src[c]) * 1.5259022e-05f);
        added += out[c] / 65535.0 - s;
        base += s;
    }
    const double X = std::max(0.0, added * (base + 1.0));
    return (std::sqrt(1.0 + 4.0 * X) - 1.0) / 2.0;
}

double meanLight(const Buffer16 &out, const Buffer16 &src, const Light &light)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < out.size(); i += 3)
        sum += light(&out[i], &src[i]);
    return sum / double(out.size() / 3);
}

struct SGlowCase {
    const char *name;
    MP_KernelFunction fn;
    std::uint32_t tag;
    float sliders[7];
    float colour[3];
    Light light;
    // What the 16-bit outputs round away from a pixel's light: Kirlian's
    // merge truncates each channel (under a level each); fire's light is
    // read back through its merge, the base merge's and the final merge's
    // truncation (two levels a channel) weighted by sum s + 1 (at most 2.2).
    double rounding;
    bool white; // the glow passes white somewhere
};

const SGlowCase kCases[] = {
    // "Original" 0 and "Leuchten" 0.1: the glow alone, its peak at 0.49.
    {"Kirlian", MP_calcPixelKirlian, kKirlianGlowTag, {0.2f, 0.5f, 0.1f, 0.0f, 0.25f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f},
     kirlianLight, 3.0 / 65535.0, false},
    // "Leuchten" 0.5: peaks far past white, which the full size loses and
    // a render's glow, spread by the averaging, would keep.
    {"KirlianPastWhite", MP_calcPixelKirlian, kKirlianGlowTag, {0.2f, 0.5f, 0.5f, 0.0f, 0.25f, 0.5f, 0.0f},
     {1.0f, 1.0f, 1.0f}, kirlianLight, 3.0 / 65535.0, true},
    // "Hitze" 0 (peak 0.25 a channel) and "Aura" 0: the base merge alone.
    {"Fire", MP_calcPixelFire, kFireGlowTag, {0.1f, 0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f}, {0.7f, 0.22f, 0.05f},
     fireLight, 6.0 * 2.2 / 65535.0, false},
};

class GlowFigures : public ::testing::TestWithParam<SGlowCase>
{
};

// The full size publishes its figure; a render at a half, a quarter and an
// eighth that takes it holds the full size's mean light within what the
// outputs round away, also where the full size's glow passes white. With
// its own largest value in place of the full size's figure (or any share
// fitted to photographs) it does not: the render's peak over its mean lies
// below the full size's by as much as the averaging takes from the peak.
TEST_P(GlowFigures, SmallRenderWithTheFullSizesFigureIsAsBright)
{
    const SGlowCase &tc = GetParam();
    const Buffer16 photo = darkPicture();
    Buffer16 full;
    const MP_RenderFigures figure = fixtures::withFigures(W, H, W, H, nullptr, [&] {
        full = run(tc.fn, record(1.0f, tc.sliders, tc.colour), photo, W, H);
    });
    ASSERT_TRUE(figure.known());
    ASSERT_EQ(figure.tag, tc.tag);
    ASSERT_GT(figure.value[0], 0.0f); // something glows
    ASSERT_EQ(*std::max_element(full.begin(), full.end()) == 65535, tc.white);
    const double fullLight = meanLight(full, photo, tc.light);
    ASSERT_GT(fullLight, 100.0 * tc.rounding);
    for (const int div : {2, 4, 8}) {
        const int w = W / div, h = H / div;
        SCOPED_TRACE(testing::Message() << tc.name << " at " << w << " x " << h);
        const Buffer16 small = fixtures::madeSmaller(photo, W, H, w, h);
        Buffer16 given, own;
        bool missing = true;
        fixtures::withFigures(W, H, w, h, &figure, [&] {
            given = run(tc.fn, record(1.0f / float(div), tc.sliders, tc.colour), small, w, h);
        }, &missing);
        EXPECT_FALSE(missing);
        if (!tc.white)
            ASSERT_LT(*std::max_element(given.begin(), given.end()), 65000);
        EXPECT_NEAR(meanLight(given, small, tc.light), fullLight, tc.rounding);
        // Without the figure the render normalises by its own peak and
        // says so.
        fixtures::withFigures(W, H, w, h, nullptr, [&] {
            own = run(tc.fn, record(1.0f / float(div), tc.sliders, tc.colour), small, w, h);
        }, &missing);
        EXPECT_TRUE(missing);
        EXPECT_GT(std::fabs(meanLight(own, small, tc.light) - fullLight), 10.0 * tc.rounding);
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, GlowFigures, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SGlowCase> &info) { return std::string(info.param.name); });

} // namespace glowfigures
