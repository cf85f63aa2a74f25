/*
 * Runs the mask blur, inversion, intersection and blend steps on tiny 16-bit buffers whose results
 * can be worked out by hand. The calls change the mask or image they are given in place, so each
 * test builds its own data and compares the buffer afterwards. The last test runs one inversion
 * under two thread counts, which are a global setting, and expects equal masks.
 */
#include "core/operators/masks/MP_mask_pipeline.h"
#include "core/runtime/MP_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using Mask = std::vector<std::uint16_t>;

// One impulse in the middle of a 21x21 mask: the blurred extent tells the
// radius of each pass (a pass of radius r spreads r pixels each way).
int spreadAfterBlur(float radius)
{
    Mask m(21 * 21, 0);
    m[10 * 21 + 10] = 65535;
    MP_Mask_Blur(m.data(), 21, 21, radius);
    // Scans only to the right from the impulse, so the result can be at most 10; the largest
    // spread tested here, 4 + 3 = 7, stays clear of that limit.
    int right = 0;
    for (int x = 10; x < 21; ++x)
        if (m[10 * 21 + x] != 0)
            right = x - 10;
    return right;
}

TEST(MaskPipeline, BlurRadiusTable)
{
    EXPECT_EQ(spreadAfterBlur(0.9f), 0);
    EXPECT_EQ(spreadAfterBlur(NAN), 0);
    EXPECT_EQ(spreadAfterBlur(1.0f), 1);
    EXPECT_EQ(spreadAfterBlur(1.5f), 1); // one pass of radius 1
    EXPECT_EQ(spreadAfterBlur(7.9f), 7); // passes of radius 4 and 3
}

TEST(MaskPipeline, InvertAtTheSliderThreshold)
{
    for (float slider : {0.59f, 0.6f}) {
        Mask m = {0, 1000, 65535};
        MP_Mask_Invert(m.data(), 3, 1, int(slider + 0.4f), nullptr);
        if (slider < 0.6f)
            EXPECT_EQ(m, (Mask{0, 1000, 65535}));
        else
            EXPECT_EQ(m, (Mask{65535, 64535, 0}));
    }
}

TEST(MaskPipeline, ToFinalIntersects)
{
    Mask finalMask = {65535, 100, 5000, 0};
    const Mask calc = {300, 200, 4000, 9};
    // Intersecting keeps the smaller value per pixel: 65535 with 300 gives 300, while 100 with 200
    // stays 100.
    MP_Mask_ToFinal(finalMask.data(), calc.data(), 2, 2, nullptr);
    EXPECT_EQ(finalMask, (Mask{300, 100, 4000, 0}));
}

TEST(MaskPipeline, BlendThroughTheMask)
{
    const Mask before = {0, 0, 0, 1000, 2000, 3000};
    Mask result = {65535, 65535, 65535, 9000, 9000, 9000};
    const Mask mask = {65535, 0};
    MP_MT_BlendMaskToImage(2, 1, before.data(), result.data(), mask.data());
    EXPECT_EQ(result[0], 65531); // (0 + 16383 * 65535) >> 14
    EXPECT_EQ(result[3], 1000);  // mask 0: exactly the before image
    EXPECT_EQ(result[5], 3000);
    MP_MT_BlendMaskToImage(2, 1, nullptr, result.data(), mask.data()); // nothing
    EXPECT_EQ(result[0], 65531);
}

TEST(MaskPipeline, SameResultWithOneAndManyThreads)
{
    // The odd factor 7919 makes the 3007 start values distinct, so a pixel taken from the wrong
    // place shows.
    Mask base(97 * 31);
    for (std::size_t i = 0; i < base.size(); ++i)
        base[i] = std::uint16_t((i * 7919u) & 0xFFFF);
    Mask a = base, b = base;
    MP_UI_SetIdealThreadCount(1);
    MP_Mask_Invert(a.data(), 97, 31, 1, nullptr);
    MP_UI_SetIdealThreadCount(8);
    MP_Mask_Invert(b.data(), 97, 31, 1, nullptr);
    EXPECT_EQ(a, b);
}

} // namespace
