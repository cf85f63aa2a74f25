#include "core/views/MP_weightpreview.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "tests/core/views/ViewTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace test_weightpreview_local {

namespace {

using Argb = std::vector<std::uint32_t>;

class WeightPreview : public ViewSettingsTest
{
protected:
    WeightPreview() : ViewSettingsTest(4) {}
    void SetUp() override
    {
        ViewSettingsTest::SetUp();
        std::copy(MP_mwtemp_table, MP_mwtemp_table + MP_MWTEMP_TABLE_SIZE, m_savedTable.begin());
        // Manual values 0 .. 3 add nothing, 2 x 1000, 2 x 32767 and
        // 2 x (-20000).
        MP_mwtemp_table[32768] = 0;
        MP_mwtemp_table[32768 + 1] = 1000;
        MP_mwtemp_table[32768 + 2] = 32767;
        MP_mwtemp_table[32768 + 3] = -20000;
    }
    void TearDown() override
    {
        std::copy(m_savedTable.begin(), m_savedTable.end(), MP_mwtemp_table);
        ViewSettingsTest::TearDown();
    }

private:
    std::vector<std::int16_t> m_savedTable = std::vector<std::int16_t>(MP_MWTEMP_TABLE_SIZE);
};

std::uint32_t grey(int v) { return 0xFF000000u | std::uint32_t(v) << 16 | std::uint32_t(v) << 8 | std::uint32_t(v); }
int red(std::uint32_t p) { return int(p >> 16 & 255); }
int green(std::uint32_t p) { return int(p >> 8 & 255); }
int blue(std::uint32_t p) { return int(p & 255); }

} // namespace

// The effective weight (automatic + 2 x table[manual]) as grey: black below
// 0, white at 65536 and above.
TEST_F(WeightPreview, GreyPreviewOfTheEffectiveWeight)
{
    const std::vector<std::uint16_t> automatic = {0, 25600, 40000, 30000, 65535};
    const std::vector<std::int16_t> manual = {0, 1, 2, 3, 0};
    Argb out(5, 0);
    MP_UI_previewWeightmap(automatic.data(), manual.data(), out.data(), 5, 1, 5, 5, 0, 0, 5, 1);
    EXPECT_EQ(out[0], grey(0));
    EXPECT_EQ(out[1], grey((25600 + 2000) >> 8));
    EXPECT_EQ(out[2], grey(255)); // 40000 + 65534: above 255
    EXPECT_EQ(out[3], grey(0));   // 30000 - 40000: below 0
    EXPECT_EQ(out[4], grey(255)); // exactly 65535 >> 8
    EXPECT_EQ(out[3] >> 24, 0xFFu);

    // Missing maps or a non-positive size write nothing.
    Argb untouched(5, 7);
    MP_UI_previewWeightmap(nullptr, manual.data(), untouched.data(), 5, 1, 5, 5, 0, 0, 5, 1);
    MP_UI_previewWeightmap(automatic.data(), nullptr, untouched.data(), 5, 1, 5, 5, 0, 0, 5, 1);
    MP_UI_previewWeightmap(automatic.data(), manual.data(), untouched.data(), 0, 1, 5, 5, 0, 0, 5, 1);
    EXPECT_EQ(untouched, Argb(5, 7));
}

// Nearest sample in 14-bit fixed point: a 6 x 4 map shown at 3 x 2 takes
// every second column and row; target rows are the stride apart.
TEST_F(WeightPreview, GreyPreviewSamplingAndStride)
{
    std::vector<std::uint16_t> automatic(24);
    for (int i = 0; i < 24; ++i)
        automatic[std::size_t(i)] = std::uint16_t(i * 256);
    const std::vector<std::int16_t> manual(24, 0);
    Argb out(2 * 4, 9);
    MP_UI_previewWeightmap(automatic.data(), manual.data(), out.data(), 3, 2, 4, 6, 0, 0, 6, 4);
    EXPECT_EQ(out, (Argb{grey(0), grey(2), grey(4), 9, grey(12), grey(14), grey(16), 9}));
}

// Blend 0 shows the picture, blend 1 the weights; a missing pair gives its
// channel from the picture alone; a negative effective weight counts 0.
TEST_F(WeightPreview, FusionBlendAndMissingPairs)
{
    const std::vector<std::uint16_t> image = {51200, 25600, 12800, 0, 65535, 65535};
    const std::vector<std::uint16_t> a1 = {65535, 30000}, a2 = {12800, 0};
    const std::vector<std::int16_t> m1 = {0, 3};
    auto render = [&](float blend) {
        Argb out(2, 0);
        MP_UI_previewWeightmapFusion(2, 1, 2, 2, 1, image.data(), 0, 0, 2, 1, blend, a1.data(), a2.data(), nullptr,
                                     m1.data(), nullptr, nullptr, out.data(), 0);
        return out;
    };
    const Argb base = render(0.0f);
    EXPECT_EQ(base[0], 0xFF000000u | 200u << 16 | 100u << 8 | 50u); // (v x 16384) >> 22
    const Argb weights = render(1.0f);
    EXPECT_EQ(red(weights[0]), 255);
    EXPECT_EQ(green(weights[0]), 50);
    EXPECT_EQ(blue(weights[0]), 0);     // no third pair: weight 0
    EXPECT_EQ(red(weights[1]), 0);      // 30000 - 40000 clamped to 0
    const Argb half = render(0.5f);
    EXPECT_EQ(red(half[0]), (65535 * 8192 + 51200 * 8192) >> 22);
    EXPECT_EQ(blue(half[0]), (12800 * 8192) >> 22); // picture only, halved
    EXPECT_EQ(half[0] >> 24, 0xFFu);

    Argb untouched(2, 3);
    MP_UI_previewWeightmapFusion(2, 1, 2, 2, 1, nullptr, 0, 0, 2, 1, 0.5f, a1.data(), nullptr, nullptr, nullptr,
                                 nullptr, nullptr, untouched.data(), 0);
    MP_UI_previewWeightmapFusion(0, 1, 2, 2, 1, image.data(), 0, 0, 2, 1, 0.5f, a1.data(), nullptr, nullptr,
                                 nullptr, nullptr, nullptr, untouched.data(), 0);
    EXPECT_EQ(untouched, Argb(2, 3));
}

// In the limit-pixel mode the picture shows the warning colours of the
// colour preview under the weights.
TEST_F(WeightPreview, FusionLimitPixelColours)
{
    MP_UI_SetLimitPixelMode(1);
    const std::vector<std::uint16_t> image = {1000, 1000, 1000, 30000, 30000, 30000, 65535, 65535, 65535};
    Argb out(3, 0);
    MP_UI_previewWeightmapFusion(3, 1, 3, 3, 1, image.data(), 0, 0, 3, 1, 0.0f, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, out.data(), 0);
    MP_UI_SetLimitPixelMode(0);
    EXPECT_EQ(out[0], 0xFF000000u | std::uint32_t(4000 >> 7) << 16 | 255u); // blue to magenta
    EXPECT_EQ(out[1], grey(120000 >> 10));
    EXPECT_EQ(red(out[2]), 255);
    EXPECT_EQ(green(out[2]), 0);
    EXPECT_EQ(blue(out[2]), 0);
    // The highlights fade from yellow to red: green 255 - ((C - 229376) >> 7).
    MP_UI_SetLimitPixelMode(1);
    const std::vector<std::uint16_t> bright = {57344, 57344, 57344, 61440, 61440, 61440};
    Argb fade(2, 0);
    MP_UI_previewWeightmapFusion(2, 1, 2, 2, 1, bright.data(), 0, 0, 2, 1, 0.0f, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, fade.data(), 0);
    MP_UI_SetLimitPixelMode(0);
    EXPECT_EQ(fade[0], 0xFFFFFF00u) << "yellow at the start of the range";
    EXPECT_EQ(green(fade[1]), 255 - ((245760 - 229376) >> 7));
    EXPECT_EQ(red(fade[1]), 255);
}

// A larger picture gives the same result with one and with many bands, and
// the gamma flag rebuilds the display gamma table.
TEST_F(WeightPreview, FusionSameForAnyThreadCount)
{
    const int W = 37, H = 23;
    std::vector<std::uint16_t> image(std::size_t(W) * H * 3), a1(std::size_t(W) * H), a3(a1.size());
    std::vector<std::int16_t> m1(a1.size());
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = std::uint16_t(i * 7919 % 65536);
    for (std::size_t i = 0; i < a1.size(); ++i) {
        a1[i] = std::uint16_t(i * 4099 % 65536);
        a3[i] = std::uint16_t(i * 131 % 65536);
        m1[i] = std::int16_t(i % 4);
    }
    auto render = [&](int threads) {
        MP_idealThreadCount = threads;
        Argb out(std::size_t(20) * 15, 0);
        MP_UI_previewWeightmapFusion(20, 15, 20, W, H, image.data(), 0, 0, float(W), float(H), 0.3f, a1.data(),
                                     nullptr, a3.data(), m1.data(), nullptr, nullptr, out.data(), 1);
        return out;
    };
    const Argb one = render(1);
    EXPECT_EQ(render(6), one);
    EXPECT_EQ(MP_itemp_table[65535], 65535);
    EXPECT_EQ(MP_itemp_table[32768], int(std::pow(32768.0f / 65535.0f, MP_hdrgammavalue) * 65535.0f));
}

} // namespace test_weightpreview_local
