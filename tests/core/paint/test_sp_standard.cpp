#include "core/paint/MP_sp_effects.h"
#include "core/paint/SSePa_Data.h"

#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace test_sp_standard_local {

using fixtures::Buffer16;

// One standard effect through the chain on a w x h picture, masks of the
// picture's size.
Buffer16 runEffect(const Buffer16 &src, const Buffer16 &mask, int w, int h, int index, float intensity,
                   int brushX = -1, int brushY = -1, float brushSize = 0.0f)
{
    Buffer16 hdr = src, in = src, out = fixtures::flatRGB48(w, h, 0, 0, 0);
    SSePa_Data d;
    d.SetImageResolution(w, h);
    d.SetMaskResolution(w, h);
    d.SetBrush(brushX, brushY, brushSize);
    d.pHDRImage = hdr.data();
    d.pSourceImage = in.data();
    d.pDestImage = out.data();
    d.pStandardMask[index] = const_cast<std::uint16_t *>(mask.data());
    d.iStandardActive[index] = 1;
    d.fStandardIntensity[index] = intensity;
    EXPECT_EQ(0, MP_UI_CalcSPEffects(&d, MP_SP_GROUP_STANDARD));
    return out;
}

// Full mask at intensity 1 gives the weight 16383 of 16384.
TEST(SPStandardEffects, ContrastRows)
{
    struct Row {
        const char *name;
        int index;
        std::uint16_t mask;
        std::uint16_t in[3];
        std::uint16_t out[3];
    };
    const Row rows[] = {
        {"contrast +", 10, 65535, {40000, 20000, 32767}, {47232, 7233, 32767}},
        {"contrast + clamps", 10, 65535, {65535, 0, 1000}, {65535, 0, 0}},
        {"contrast + half mask", 10, 32768, {40000, 40000, 40000}, {43616, 43616, 43616}},
        {"contrast -", 11, 65535, {40000, 20000, 65535}, {32767, 32766, 32769}},
        {"contrast + mask 0", 10, 0, {40000, 20000, 1}, {40000, 20000, 1}},
        {"contrast - mask 0", 11, 0, {40000, 20000, 1}, {40000, 20000, 1}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const Buffer16 src = fixtures::flatRGB48(5, 3, r.in[0], r.in[1], r.in[2]);
        const Buffer16 out = runEffect(src, fixtures::flatGrey16(5, 3, r.mask), 5, 3, r.index, 1.0f);
        EXPECT_EQ(fixtures::flatRGB48(5, 3, r.out[0], r.out[1], r.out[2]), out);
    }
}

// The same result whatever the thread count, on noise through a noise mask,
// over the whole picture and over a brush window.
TEST(SPStandardEffects, SameResultAtOneAndEightThreads)
{
    const int w = 67, h = 45;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 3);
    const Buffer16 mask = fixtures::noiseGrey16(w, h, 4);
    for (int index : {10, 11}) {
        for (int brush : {-1, 30}) {
            Buffer16 one, eight;
            {
                fixtures::ThreadCountGuard threads(1);
                one = runEffect(src, mask, w, h, index, 0.7f, brush, brush, 10.0f / 512);
            }
            {
                fixtures::ThreadCountGuard threads(8);
                eight = runEffect(src, mask, w, h, index, 0.7f, brush, brush, 10.0f / 512);
            }
            EXPECT_EQ(one, eight) << index << " " << brush;
            EXPECT_NE(src, one);
        }
    }
}

} // namespace test_sp_standard_local
