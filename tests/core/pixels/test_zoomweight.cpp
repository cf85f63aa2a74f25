// Bilinear resampling of 16-bit weight maps.

#include "core/pixels/MP_zoomweight.h"
#include "core/runtime/MP_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

TEST(ZoomWeight, SameSizeCopiesAndUpscaleInterpolates)
{
    std::vector<std::uint16_t> src(7 * 5);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = std::uint16_t(i * 1000);
    std::vector<std::uint16_t> dst(src.size(), 1);
    ASSERT_EQ(MP_MT_zoomWeightBufferInterpolate(src.data(), dst.data(), 7, 5, 7, 7, 5, 0, 0, 7, 5), 0);
    EXPECT_EQ(dst, src);

    // 2 x 2 onto 4 x 4: halfway samples are the means, the last row and
    // column repeat the source's edge (clamped, never read beyond it).
    const std::uint16_t s2[4] = {0, 16384, 32768, 49152};
    std::vector<std::uint16_t> d2(16, 1);
    ASSERT_EQ(MP_MT_zoomWeightBufferInterpolate(s2, d2.data(), 4, 4, 4, 2, 2, 0, 0, 2, 2), 0);
    EXPECT_EQ(d2[0], 0);
    EXPECT_EQ(d2[1], 8192);
    EXPECT_EQ(d2[2], 16384);
    EXPECT_EQ(d2[3], 16384);
    EXPECT_EQ(d2[4], 16384);
    EXPECT_EQ(d2[15], 49152);
}

TEST(ZoomWeight, UnusableArgumentsOrCancelLeaveTheTarget)
{
    const std::uint16_t s[4] = {1, 2, 3, 4};
    std::vector<std::uint16_t> d(16, 7);
    EXPECT_EQ(MP_MT_zoomWeightBufferInterpolate(s, d.data(), 0, 4, 4, 2, 2, 0, 0, 2, 2), -1);
    EXPECT_EQ(MP_MT_zoomWeightBufferInterpolate(s, d.data(), 4, 4, 3, 2, 2, 0, 0, 2, 2), -1);
    EXPECT_EQ(MP_MT_zoomWeightBufferInterpolate(nullptr, d.data(), 4, 4, 4, 2, 2, 0, 0, 2, 2), -1);
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(MP_MT_zoomWeightBufferInterpolate(s, d.data(), 4, 4, 4, 2, 2, 0, 0, 2, 2), -1);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(d, std::vector<std::uint16_t>(16, 7));
}

// Box shrink of signed painted maps: a copy at the same size, signed means
// (a naive unsigned mean of -1 and 1 gives 32767), the box reaching half a
// step either side, and nothing written without buffers or size.
TEST(ZoomWeight, BoxShrinkOfSignedMaps)
{
    std::vector<std::int16_t> src(6 * 4);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = std::int16_t((i % 2 ? -1 : 1) * int(i) * 1000);
    std::vector<std::int16_t> same(src.size(), 7);
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(src.data(), same.data(), 6, 4, 6, 6, 4, 0, 0, 6, 4);
    EXPECT_EQ(same, src);

    const std::int16_t pm[16] = {-1, 1, -1, 1, 1, -1, 1, -1, -3, -3, 5, 5, -3, -3, 5, 5};
    std::vector<std::int16_t> half(4, 7);
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(pm, half.data(), 2, 2, 2, 4, 4, 0, 0, 4, 4);
    // Target (0, 0): rows 0..1, columns 0..1; (0, 1): rows 0..1, columns
    // 1..3; (1, 0): rows 1..3, columns 0..1.
    EXPECT_EQ(half[0], 0);
    EXPECT_EQ(half[1], 0);
    EXPECT_EQ(half[2], int((1 - 1 - 3 - 3 - 3 - 3) / 6.0));
    EXPECT_EQ(half[3], int((-1 + 1 - 1 - 3 + 5 + 5 - 3 + 5 + 5) / 9.0));

    std::vector<std::int16_t> keep(4, 7);
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(nullptr, keep.data(), 2, 2, 2, 4, 4, 0, 0, 4, 4);
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(pm, keep.data(), 0, 2, 2, 4, 4, 0, 0, 4, 4);
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(pm, keep.data(), 2, 2, 2, 4, 4, NAN, 0, 4, 4);
    EXPECT_EQ(keep, std::vector<std::int16_t>(4, 7));
}
