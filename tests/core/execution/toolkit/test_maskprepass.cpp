/*
 * Checks the mask preparation steps: luminance picture, overlay pixel arithmetic, and the range
 * search, stretch and inversion of a 16-bit mask. The picture-wide tasks run through MP_RunBands,
 * which hands them one shared values record by pointer, while the overlay arithmetic is called
 * directly on single pixels. Expected numbers are exact integers with their truncation, except
 * where the blend ends in a float.
 */
#include "core/execution/toolkit/MP_maskprepass.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using fixtures::Buffer16;

namespace {

// All other bytes of the record are zero, so a result depends on these three weights alone.
std::unique_ptr<MP_Params> lumParams(float r, float g, float b)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->lumr = r;
    p->lumg = g;
    p->lumb = b;
    return p;
}

// Runs the luminance task over h rows in three bands and returns one value per pixel; src holds
// three per pixel. A null colmap leaves only the weights. The output starts at 0, so a skipped row
// shows as a mismatch in non-black pictures.
Buffer16 lumPicture(const Buffer16 &src, const Buffer16 *colmap, int w, int h, MP_Params *p)
{
    Buffer16 lum(std::size_t(w) * h, 0);
    MP_MaskPrepassValues v;
    v.width = w;
    v.height = h;
    v.source = src.data();
    v.colmap = colmap ? colmap->data() : nullptr;
    v.lumpic = lum.data();
    TaskFuncParams tp;
    tp.values = &v;
    tp.params = p;
    MP_RunBands(MP_TaskPreLumPic_calcPixelMask, tp, 0, h, 3);
    return lum;
}

} // namespace

// In 14-bit fixed point the weights truncate to 4898, 9617 and 1867, in sum 16382 and not 16384,
// so white gives 65535 * 16382 >> 14 = 65527.
TEST(MaskPrepass, LuminanceByFixedWeights)
{
    auto p = lumParams(0.299f, 0.587f, 0.114f);
    const Buffer16 lum = lumPicture(fixtures::flatRGB48(5, 3, 65535, 65535, 65535), nullptr, 5, 3, p.get());
    EXPECT_EQ(lum, Buffer16(15, 65527));
}

// The two paths must give different greys to be told apart: the map entries sum to 32766, and
// 30000 * 32766 / 32768 truncates to 29998, while the weights give 29996.
TEST(MaskPrepass, LuminanceByColourMap)
{
    auto p = lumParams(0.299f, 0.587f, 0.114f);
    const Buffer16 grey = fixtures::flatRGB48(4, 4, 30000, 30000, 30000);
    const Buffer16 map = fixtures::flatRGB48(4, 4, 10922, 10922, 10922);
    MP_UI_SetAdaptiveLumPerPixelMode(0x100);
    EXPECT_EQ(lumPicture(grey, &map, 4, 4, p.get()), Buffer16(16, 29998));
    // Without a map the weights apply even in adaptive mode.
    const int byWeights = (30000 * 4898 + 30000 * 9617 + 30000 * 1867) >> 14;
    EXPECT_EQ(lumPicture(grey, nullptr, 4, 4, p.get()), Buffer16(16, byWeights));
    // The mode outlives the call, so it is set back here; the last check shows that a map alone
    // does not replace the weights.
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    EXPECT_EQ(lumPicture(grey, &map, 4, 4, p.get()), Buffer16(16, byWeights));
}

// The NaN weight must count as 0, which leaves green at weight 1 and so 200.
TEST(MaskPrepass, LuminanceWithNaNWeightsStaysDefined)
{
    auto p = lumParams(NAN, 1.0f, 0.0f);
    const Buffer16 lum = lumPicture(fixtures::flatRGB48(2, 1, 100, 200, 300), nullptr, 2, 1, p.get());
    EXPECT_EQ(lum, Buffer16(2, 200));
}

TEST(MaskPrepass, OverlayStrengthZeroChangesNothing)
{
    // Every 16-bit value, with full, partial and no selection weight.
    std::vector<float> table(65536, 0.7f);
    for (float weight : {1.0f, 0.37f, 0.0f}) {
        // The counter is an int because an unsigned short would wrap after 65535 and never end the
        // loop.
        for (int c = 0; c < 65536; ++c) {
            unsigned short px[3] = {(unsigned short)c, (unsigned short)(65535 - c), (unsigned short)(c / 2)};
            const unsigned short before[3] = {px[0], px[1], px[2]};
            MP_maskOverlayPixel(px, (unsigned short)c, 40000, 0, table.data(), weight);
            ASSERT_EQ(std::memcmp(px, before, sizeof(px)), 0) << c << " weight " << weight;
        }
    }
}

TEST(MaskPrepass, OverlayFullStrengthGivesTheGrey)
{
    std::vector<float> table(65536);
    for (int i = 0; i < 65536; ++i)
        table[i] = float(i) / 65535.0f;
    struct Case {
        unsigned short lum, mask;
    };
    // At strength 16384, which is one in 14 bits, the old channels vanish. For luminance 30000 and
    // mask 16384 the grey is 7499; mask 0 gives black.
    for (const Case c : {Case{65535, 65535}, Case{30000, 16384}, Case{1000, 65535}, Case{50000, 0}}) {
        unsigned short px[3] = {123, 45678, 65535};
        MP_maskOverlayPixel(px, c.lum, c.mask, 16384, table.data(), 1.0f);
        const int g = (int(16383.0f * table[c.lum]) * c.mask) >> 14;
        for (unsigned short ch : px)
            EXPECT_EQ(ch, g);
    }
}

TEST(MaskPrepass, OverlayHalfStrengthAndHalfSelection)
{
    std::vector<float> table(65536, 1.0f);
    unsigned short px[3] = {0, 20000, 65535};
    MP_maskOverlayPixel(px, 0, 65535, 8192, table.data(), 0.5f);
    // g = (16383 * 65535) >> 14 = 65531; half way there, then half of that.
    const int orig[3] = {0, 20000, 65535};
    for (int c = 0; c < 3; ++c) {
        const int mixed = (8192 * 65531 + orig[c] * 8192) >> 14;
        const float expect = 0.5f * float(mixed) + 0.5f * float(orig[c]);
        // Channel 0 mixes to 32765 and expects 16382.5, so the tolerance accepts rounding either
        // way.
        EXPECT_NEAR(px[c], expect, 0.51f) << c;
    }
}

// The overlay task itself reads the geometry selection weights and is
// tested with the geometry sets; MP_maskOverlayPixel above is its per-pixel
// arithmetic.

TEST(MaskPrepass, RangeMinMaxStretchInvert)
{
    const int w = 4, h = 4;
    Buffer16 mask = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1000, 1001, 999, 0, 30000, 0, 0};
    std::int32_t minima[2] = {-1, -1}, maxima[2] = {-1, -1};
    MP_MaskPrepassValues v;
    v.width = w;
    v.height = h;
    v.mask = mask.data();
    v.minima = minima;
    v.maxima = maxima;
    TaskFuncParams tp;
    tp.values = &v;
    // Each band writes its own minima and maxima slot, so the arrays need one entry per band.
    // Zeros do not count towards the minimum: the second band holds some but reports 999.
    EXPECT_EQ(MP_RunBands(MP_TaskPreDetMinMax_calcPixelMask, tp, 0, h, 2), 2);
    EXPECT_EQ(minima[0], 65535); // rows 0..1 hold only zeros
    EXPECT_EQ(maxima[0], 0);
    EXPECT_EQ(minima[1], 999);
    EXPECT_EQ(maxima[1], 30000);

    v.lo = v.hi = 1000; // hi becomes 1001
    MP_RunBands(MP_TaskPreDetNorm_calcPixelMask, tp, 0, h, 2);
    EXPECT_EQ(mask[9], 0);
    EXPECT_EQ(mask[10], 65532);
    EXPECT_EQ(mask[11], 0);     // below lo
    EXPECT_EQ(mask[13], 65535); // far above hi
    EXPECT_EQ(mask[0], 0);

    // Inverts the stretched mask in place, so it must follow the stretch: 65535 - 65532 = 3.
    MP_RunBands(MP_TaskPreDetInvert_calcPixelMask, tp, 0, h, 3);
    EXPECT_EQ(mask[0], 65535);
    EXPECT_EQ(mask[10], 3);
}
