// The textures the nature operators read, as the texture generator draws
// them: the moon face fills its system table row's square, is the same on
// every draw, and shows a surface rather than a flat field.

#include "editors/SystemTextures.h"
#include "resources/generate/TextureShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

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
