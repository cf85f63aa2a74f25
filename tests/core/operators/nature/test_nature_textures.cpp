// The textures the nature operators read, as the texture generator draws
// them: the moon face fills its system table row's square, is the same on
// every draw, and shows a surface rather than a flat field.

#include "editors/SystemTextures.h"
#include "resources/generate/TextureShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace test_nature_textures_local {

const textures::SSystemTexture *row(int slot)
{
    for (const textures::SSystemTexture &t : textures::SystemTextureTable())
        if (t.iSlot == slot)
            return &t;
    return nullptr;
}

TEST(NatureTextures, MoonFaceFillsItsSlotsSquare)
{
    const textures::SSystemTexture *r = row(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->iWidth, 1000);
    EXPECT_EQ(r->iHeight, 1000);
    EXPECT_TRUE(r->bRGB888); // loaded as 8-bit RGB, as the moon samples it
    EXPECT_EQ(r->eFamily, textures::eFamilyNat);

    const auto px = textures::DrawMoon(1, r->iWidth, r->iHeight);
    ASSERT_EQ(px.size(), std::size_t(r->iWidth) * r->iHeight * 3);
    EXPECT_EQ(px, textures::DrawMoon(1, r->iWidth, r->iHeight));
    // A lit surface everywhere in the square (the disc's corners included),
    // with maria and craters: a wide spread of grey values.
    const auto [lo, hi] = std::minmax_element(px.begin(), px.end());
    EXPECT_GT(*lo, 65535 / 5);
    EXPECT_GT(*hi - *lo, 65535 / 4);
    EXPECT_TRUE(textures::DrawMoon(2, 8, 8).empty());
    EXPECT_TRUE(textures::DrawMoon(1, 0, 8).empty());
}

} // namespace test_nature_textures_local

namespace test_nature_textures_local {

// The snow atlas: its row's size and 16-bit depth, flakes inside each size
// class's window (dark outside it), bright modulation tiles.
TEST(NatureTextures, SnowAtlasHoldsFlakesAndModulationTiles)
{
    const textures::SSystemTexture *r = row(32);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->iWidth, 576);
    EXPECT_EQ(r->iHeight, 640);
    EXPECT_FALSE(r->bRGB888);
    const auto px = textures::DrawSnowAtlas(32, 576, 640);
    ASSERT_EQ(px.size(), std::size_t(576) * 640 * 3);
    EXPECT_EQ(px, textures::DrawSnowAtlas(32, 576, 640));
    auto green = [&](int x, int y) { return int(px[3 * (std::size_t(y) * 576 + x) + 1]); };
    for (int cls = 0; cls < 10; ++cls)
        for (int col = 0; col < 8; ++col) {
            const int b = 3 * cls;
            EXPECT_GT(green(64 * col + 32, 64 * cls + 32), 65535 / 4) << cls << " " << col;
            if (b > 0) {
                EXPECT_EQ(green(64 * col + b - 1, 64 * cls + 32), 0) << cls << " " << col;
            }
        }
    for (int y = 0; y < 640; y += 7)
        for (int x = 512; x < 576; x += 5)
            EXPECT_GT(green(x, y), 65535 / 3) << x << "," << y;
    EXPECT_TRUE(textures::DrawSnowAtlas(1, 8, 8).empty());
}

} // namespace test_nature_textures_local

namespace test_nature_textures_local {

// The eight fog textures: their rows' size and 8-bit depth, one draw per
// slot that repeats, grey (red and blue equal to green), structure across
// the range, no seam where the texture wraps round, and eight different
// fogs.
TEST(NatureTextures, FogTexturesAreSeamlessGreyClouds)
{
    std::vector<std::vector<std::uint16_t>> fogs;
    for (int slot = 520; slot <= 527; ++slot) {
        SCOPED_TRACE(slot);
        const textures::SSystemTexture *r = row(slot);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->iWidth, 512);
        EXPECT_EQ(r->iHeight, 512);
        EXPECT_TRUE(r->bRGB888);
        EXPECT_EQ(r->eFamily, textures::eFamilyNat);
        const int n = 512;
        const auto px = textures::DrawFog(slot, n, n);
        ASSERT_EQ(px.size(), std::size_t(n) * n * 3);
        EXPECT_EQ(px, textures::DrawFog(slot, n, n));
        auto g = [&](int x, int y) { return int(px[3 * (std::size_t(y) * n + x) + 1]); };
        int lo = 65535, hi = 0, step = 0, seam = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const std::size_t i = 3 * (std::size_t(y) * n + x);
                ASSERT_EQ(px[i], px[i + 1]);
                ASSERT_EQ(px[i + 2], px[i + 1]);
                lo = std::min(lo, g(x, y)), hi = std::max(hi, g(x, y));
                if (x + 1 < n)
                    step = std::max(step, std::abs(g(x + 1, y) - g(x, y)));
                if (y + 1 < n)
                    step = std::max(step, std::abs(g(x, y + 1) - g(x, y)));
            }
        for (int k = 0; k < n; ++k)
            seam = std::max({seam, std::abs(g(0, k) - g(n - 1, k)), std::abs(g(k, 0) - g(k, n - 1))});
        EXPECT_GT(hi - lo, 65535 / 2);
        EXPECT_LE(seam, step); // the wrap is no steeper than the texture's own steps
        for (const auto &other : fogs)
            EXPECT_NE(px, other);
        fogs.push_back(px);
    }
    EXPECT_TRUE(textures::DrawFog(519, 8, 8).empty());
    EXPECT_TRUE(textures::DrawFog(528, 8, 8).empty());
}

} // namespace test_nature_textures_local
