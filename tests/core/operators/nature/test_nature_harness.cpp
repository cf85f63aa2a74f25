// Every nature operator keeps the frame's rules: one thread and eight, in
// place and separate buffers, cancel and a failed buffer leave the
// destination as it was, missing images, bad values on tiny pictures, the
// full task against the reduced one, the selection. Values no front door
// has clamped run cleanly on 1 x 1, 2 x 2, 1 x 500 and 4000 x 3 pictures.

#include "NatureTestUtil.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

using namespace exposuretest;
using naturetest::Buffer16;

namespace test_nature_harness_local {

// needsBuffer false: the operator writes straight into the destination
// and allocates nothing.
Op op(const char *name, MP_KernelFunction fn, std::vector<int> sliders, int layer,
      std::function<void(MP_Params &)> tweak, bool needsBuffer = true)
{
    return {name, fn, sliders, layer,
            [name, tweak](MP_Params &p) {
                p = naturetest::defaults(name);
                tweak(p);
            },
            needsBuffer};
}

std::vector<Op> ops()
{
    return {
        op("Moon", MP_calcPixelMoon, {0, 1, 2, 3, 4}, 6, [](MP_Params &p) { p.p[5][1] = 0.5f; }),
        op("Stars", MP_calcPixelStars, {0, 1, 2}, 5, [](MP_Params &p) { p.p[0][0] = 0.5f; }),
        op("Regenbogen", MP_calcPixelRegenbogen, {0, 1, 2, 3, 4}, 6, [](MP_Params &p) { p.p[5][1] = 0.2f; }),
        op("PolarLight", MP_calcPixelPolarLight, {0, 1, 2, 3}, 6, [](MP_Params &p) { p.p[0][0] = 1.0f; }),
        op("Rain", MP_calcPixelRain, {0, 1, 2, 3}, 4, [](MP_Params &) {}),
        // "Dichte" stays at its lowest (400 flakes a layer): at the top the
        // ten layers hold 400,000 flakes, slow under the sanitizers.
        op("Snow", MP_calcPixelSnow, {1, 2}, 3, [](MP_Params &p) { p.p[0][0] = 0.0f; }),
        // "Aura" 0.3 keeps the aura unblurred (kernel 3 on 37 x 29): the
        // selection check wants no light outside the selection.
        op("Flash", MP_calcPixelFlash, {0, 1, 2, 3, 4, 5}, 8, [](MP_Params &p) { p.p[3][0] = 0.3f; }),
        op(
            "TiltFog", MP_calcPixelTiltFog, {0, 1, 2, 3}, 6, [](MP_Params &p) { p.p[4][1] = p.p[4][3] = 0.5f; },
            false),
        // The reduced task into a separate destination writes it straight
        // away; in place it needs its work image (test_nature_fastpaths).
        op(
            "Reflection", MP_calcPixelReflection, {0, 1, 2}, 4, [](MP_Params &p) { p.p[0][0] = 1.0f; }, false),
        op("LensGlow", MP_calcPixelLensGlow, {0, 1, 2, 3, 4}, 7, [](MP_Params &) {}),
        op("LensFlare", MP_calcPixelLensFlare, {0, 1, 2, 3, 4}, 7, [](MP_Params &p) { p.p[5][0] = 0.9f; }),
    };
}

class NatureFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        naturetest::fillSlot(MP_MOON_TEXTURE_SLOT, 64, 64, 3, -1);
        naturetest::fillSlot(MP_SNOW_TEXTURE_SLOT, 576, 640, 6, -1);
        for (int slot = MP_FOG_TEXTURE_FIRST; slot <= MP_FOG_TEXTURE_LAST; ++slot)
            naturetest::fillSlot(slot, 32, 32, 3, -1);
    }
    void TearDown() override
    {
        naturetest::fillSlot(MP_MOON_TEXTURE_SLOT, 0, 0, 3, 0);
        naturetest::fillSlot(MP_SNOW_TEXTURE_SLOT, 0, 0, 6, 0);
        for (int slot = MP_FOG_TEXTURE_FIRST; slot <= MP_FOG_TEXTURE_LAST; ++slot)
            naturetest::fillSlot(slot, 0, 0, 3, 0);
    }
};

TEST_F(NatureFrame, EveryOperatorKeepsTheFrameRules)
{
    for (const Op &o : ops())
        checkFrameRules(o);
}

// One thread, three and eight give the same bits, on a picture whose
// height three threads cannot split evenly.
TEST_F(NatureFrame, ThreeThreadsGiveTheSameBits)
{
    const int W = 61, H = 131;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 31);
    for (const Op &o : ops()) {
        const MP_Params p = baseParams(o);
        Buffer16 one(src.size()), three(src.size()), eight(src.size());
        for (auto [threads, out] : {std::pair{1, &one}, {3, &three}, {8, &eight}}) {
            fixtures::ThreadCountGuard t(threads);
            ASSERT_EQ(run(o, p, src, *out, W, H), 0) << o.name << " " << threads;
        }
        EXPECT_EQ(one, three) << o.name;
        EXPECT_EQ(one, eight) << o.name;
    }
}

// The family registers each operator once, under its kernel name.
TEST_F(NatureFrame, RegistersEveryOperatorByName)
{
    const auto k = registeredKernels(registerNatureKernels);
    EXPECT_EQ(k.size(), ops().size());
    for (const Op &o : ops())
        EXPECT_EQ(k.at(std::string("MP_calcPixel") + o.name), o.fn) << o.name;
}

// Values straight from a direct caller: every slider and position at the
// value, the preview scale too.
TEST_F(NatureFrame, UnclampedValuesRunCleanly)
{
    const float inf = std::numeric_limits<float>::infinity();
    for (const Op &o : ops())
        checkBadValuesOnSizes(o.name, {std::numeric_limits<float>::quiet_NaN(), inf, -inf, -5.0f, 1.0e9f},
                              {{1, 1}, {2, 2}, {1, 500}, {4000, 3}}, [&](float v, int w, int h) {
                                  MP_Params b = baseParams(o);
                                  for (int row = 0; row < o.layerRow; ++row)
                                      for (int e = 0; e < 12; ++e)
                                          b.p[row][e] = v;
                                  b.previewscalingfactor = v;
                                  const Buffer16 img = fixtures::noiseRGB48(w, h, 2);
                                  Buffer16 s = img, d(img.size());
                                  return o.fn(w, h, s.data(), d.data(), 6, 6, &b);
                              });
}

// The same on a 24-megapixel picture: every slider, position, line and the
// preview scale at 10^9, then at minus infinity. Runs as its own entries
// with the label "large", each taking every n-th operator:
// MP_NATURE_LARGE is "k/n" (operators k-1, k-1+n, ...), so that no entry
// runs for minutes.
TEST_F(NatureFrame, TwentyFourMegapixelWithUnclampedValues)
{
    const char *spec = std::getenv("MP_NATURE_LARGE");
    int part = 0, parts = 0;
    if (!spec || std::sscanf(spec, "%d/%d", &part, &parts) != 2 || parts < 1 || part < 1 || part > parts)
        GTEST_SKIP() << "runs as the CTest entries test_core_operators_nature_24mp_*";
    const int w = 6000, h = 4000;
    const Buffer16 img = fixtures::noiseRGB48(w, h, 24);
    Buffer16 d(img.size());
    const auto &all = ops();
    for (float v : {1.0e9f, -std::numeric_limits<float>::infinity()})
        for (std::size_t i = std::size_t(part - 1); i < all.size(); i += std::size_t(parts)) {
            const Op &o = all[i];
            MP_Params b = baseParams(o);
            for (int row = 0; row < o.layerRow; ++row)
                for (int e = 0; e < 12; ++e)
                    b.p[row][e] = v;
            b.previewscalingfactor = v;
            Buffer16 s = img;
            EXPECT_EQ(o.fn(w, h, s.data(), d.data(), 6, 6, &b), 0) << o.name << " " << v;
            EXPECT_TRUE(s == img) << o.name << ": source written";
        }
}

} // namespace test_nature_harness_local
