// The painting looks' worked numbers: flat pictures whose light follows by
// hand from the looks' formulas, and the faults a plain version would have:
// distance weights missing for the odd middle row of an even disc (stale
// values of another radius read instead), a relief step that fails
// silently.

#include "EffectsTestUtil.h"

#include "core/operators/effects/MP_paintings.h"

#include <cmath>

namespace test_paintings_local {

using effectstest::Buffer16;
using effectstest::flat;

// A wax or foil record: the disc of the run's K in the kernel table, the
// sliders as given, Normal at 100 %.
MP_Params waxRecord(float radius, float sharp, float lx, float ly, float scale = 1.0f, float unit = 0.5f)
{
    MP_Params p = effectstest::params();
    p.previewscalingfactor = scale;
    p.unit_kernel_multiplier = unit;
    p.kernel_exponent = 2.0f;
    p.p[0][0] = radius, p.p[1][0] = sharp, p.p[2][0] = lx, p.p[2][1] = ly;
    fixtures::setLayer(p, 3);
    MP_setKernelSuperquadricTable(MP_waxKernelRadius(radius, &p), &p);
    return p;
}

struct FlatCase {
    const char *name;
    MP_KernelFunction fn;
    float radius, sharp, lx, ly;
    std::uint16_t in, out;
    int tolerance;
};

// Flat pictures take the light of a level surface everywhere, the border
// included: cos = Lz / |L|, the light S(|trunc(65535 cos)|).
TEST(WaxFoil, FlatPicturesTakeTheLevelLight)
{
    const FlatCase cases[] = {
        {"wax defaults", MP_calcPixelWaxPaint, 0.5f, 0.5f, 0.4f, 0.4f, 40000, 34632, 0},
        {"wax light above", MP_calcPixelWaxPaint, 0.5f, 0.5f, 0.5f, 0.5f, 40000, 60020, 1},
        {"wax light above saturates", MP_calcPixelWaxPaint, 0.5f, 0.5f, 0.5f, 0.5f, 50000, 65535, 0},
        {"foil defaults", MP_calcPixelPlastics, 0.5f, 0.6f, 0.75f, 0.25f, 10000, 21976, 0},
    };
    const int W = 40, H = 31;
    for (const FlatCase &c : cases)
        for (int pano : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (pano ? " panorama" : ""));
            MP_panoramamode = pano;
            const MP_Params p = waxRecord(c.radius, c.sharp, c.lx, c.ly);
            EXPECT_EQ(MP_waxKernelRadius(c.radius, &p), 12);
            const Buffer16 out = effectstest::apply(c.fn, p, flat(W, H, c.in, c.in, c.in), W, H);
            for (std::size_t i = 0; i < out.size(); ++i)
                ASSERT_NEAR(out[i], c.out, c.tolerance) << i / 3 % W << ", " << i / 3 / W;
        }
    MP_panoramamode = 0;
}

TEST(WaxFoil, DiscRadiusStaysWithinOneToFifty)
{
    MP_Params p = effectstest::params();
    p.previewscalingfactor = 1.0f, p.unit_kernel_multiplier = 1.0f;
    EXPECT_EQ(MP_waxKernelRadius(0.0f, &p), 1);
    EXPECT_EQ(MP_waxKernelRadius(1.0f, &p), 50);
    p.unit_kernel_multiplier = 8.0f;
    EXPECT_EQ(MP_waxKernelRadius(1.0f, &p), 50);
    p.previewscalingfactor = std::nanf("");
    EXPECT_EQ(MP_waxKernelRadius(0.5f, &p), 1);
}

// For an even K the middle row of the disc reaches K + 1 columns. Its
// outer samples must weigh what the run's K gives them, whatever radius
// ran before: the same bits after runs of other radii.
TEST(WaxFoil, OddMiddleRowIgnoresEarlierRadii)
{
    const int W = 48, H = 40;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 31);
    const MP_Params p12 = waxRecord(0.5f, 0.5f, 0.3f, 0.2f); // K = 12, middle row 13
    ASSERT_EQ(p12.lx[500], 13);
    Buffer16 before, after;
    for (Buffer16 *out : {&before, &after}) {
        const float other = out == &before ? 1.0f : 0.6f; // K = 25, then 15
        effectstest::apply(MP_calcPixelWaxPaint, waxRecord(other, 0.5f, 0.3f, 0.2f), src, W, H);
        *out = effectstest::apply(MP_calcPixelWaxPaint, p12, src, W, H);
    }
    EXPECT_EQ(before, after);
}

// K = 50 with its middle row reaching 51 columns reads no weight outside
// its table (the sanitizer build checks) and gives a lit picture that the
// thread count does not change.
TEST(WaxFoil, LargestDiscIsClean)
{
    const int W = 120, H = 110;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 7);
    const MP_Params p = waxRecord(1.0f, 0.5f, 0.3f, 0.6f, 1.0f, 1.0f);
    ASSERT_EQ(p.lx[500], 51);
    Buffer16 one, eight;
    {
        fixtures::ThreadCountGuard t(1);
        one = effectstest::apply(MP_calcPixelWaxPaint, p, src, W, H);
    }
    {
        fixtures::ThreadCountGuard t(8);
        eight = effectstest::apply(MP_calcPixelWaxPaint, p, src, W, H);
    }
    EXPECT_EQ(one, eight);
    EXPECT_NE(one, src);
}

// The relief step of the other paintings: in place on their work image,
// their record unchanged; a failed step reports -1 and leaves the image.
TEST(WaxFoil, ReliefStepReportsFailureAndLeavesTheImage)
{
    const int W = 30, H = 20;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 3);
    MP_Params p = effectstest::params();
    p.kernel_exponent = 2.0f;
    const MP_Params keep = p;
    Buffer16 img = src;
    ASSERT_EQ(MP_paintingRelief(W, H, img.data(), &p, 0.25f, 0.5f, 12.5f), 0);
    EXPECT_NE(img, src);
    EXPECT_EQ(std::memcmp(&p, &keep, sizeof p), 0);
    // The same as the wax look itself with the relief's settings.
    MP_Params q = waxRecord(0.25f, 0.5f, 0.42f, 0.42f, 1.0f, 1.0f);
    EXPECT_EQ(effectstest::apply(MP_calcPixelWaxPaint, q, src, W, H), img);

    img = src;
    MP_ClearBuffer();
    MP_frameSetAllocLimit(64);
    EXPECT_EQ(MP_paintingRelief(W, H, img.data(), &p, 0.25f, 0.5f, 12.5f), -1);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(img, src);
}

} // namespace test_paintings_local
