// The textures the structure operators read, as the texture generator draws
// them: each fills its system table row's size and depth, is the same on
// every draw, and shows what its operator needs (beams over black, a
// coloured field, a scene), drawn only for the slots of its kind.

#include "editors/SystemTextures.h"
#include "resources/generate/TextureShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <functional>
#include <vector>

namespace test_structure_textures_local {

const textures::SSystemTexture *row(int slot)
{
    for (const textures::SSystemTexture &t : textures::SystemTextureTable())
        if (t.iSlot == slot)
            return &t;
    return nullptr;
}

using Draw = std::function<std::vector<std::uint16_t>(int, int, int)>;

// Spread of all samples and the share of dark texels (green below 1/16 of
// the range).
struct Stats {
    int lo, hi;
    double darkShare;
};
Stats stats(const std::vector<std::uint16_t> &px)
{
    Stats s{65535, 0, 0.0};
    std::size_t dark = 0;
    for (std::size_t i = 0; i < px.size(); ++i) {
        s.lo = std::min(s.lo, int(px[i]));
        s.hi = std::max(s.hi, int(px[i]));
        dark += i % 3 == 1 && px[i] < 4096;
    }
    s.darkShare = double(dark) / double(px.size() / 3);
    return s;
}

// The first and last slot of each range: the row's size and depth, the
// same pixels on two draws (at a quarter of the size), a picture rather than a flat field; nothing for
// a slot of another kind or an empty size.
TEST(StructureTextures, EachRangeFillsItsRowsAndRepeats)
{
    const struct {
        const char *kind;
        Draw draw;
        int first, last, w, h;
        bool rgb888;
        double minDark, maxDark; // share of dark texels
    } cases[] = {
        {"light", textures::DrawStructureLight, 110, 139, 512, 512, false, 0.2, 1.0},
        {"tone", textures::DrawStructureTone, 140, 171, 128, 128, false, 0.0, 0.0},
        {"double", textures::DrawStructureDouble, 280, 291, 768, 768, true, 0.0, 0.9},
        {"fabric", textures::DrawRelief, 4, 10, 512, 512, true, 0.0, 0.3},
        {"crack", textures::DrawRelief, 11, 17, 512, 512, true, 0.0, 0.3},
        {"paper", textures::DrawRelief, 18, 24, 512, 512, true, 0.0, 0.0},
        {"metal", textures::DrawRelief, 25, 31, 512, 512, true, 0.0, 0.0},
        {"puzzle", textures::DrawRelief, 33, 39, 0, 0, true, 0.0, 0.0},
        {"linen", textures::DrawRelief, 46, 52, 512, 512, true, 0.0, 0.3},
        {"stone", textures::DrawRelief, 200, 227, 512, 512, true, 0.0, 0.3},
        {"wave", textures::DrawRelief, 400, 403, 1024, 1024, true, 0.0, 0.0},
        {"vignette", textures::DrawFrameTexture, 240, 260, 320, 320, true, 0.0, 0.5},
        {"film frame", textures::DrawFrameTexture, 300, 329, 1024, 1024, true, 0.05, 0.5},
        {"projection", textures::DrawFrameTexture, 340, 345, 1024, 1024, true, 0.0, 0.5},
        {"dust", textures::DrawDustSheet, 61, 67, 512, 512, false, 0.001, 0.2},
        {"glow", textures::DrawLightTexture, 600, 623, 1000, 1000, true, 0.3, 1.0},
        {"light frame", textures::DrawLightTexture, 630, 653, 1000, 1000, true, 0.3, 1.0},
        {"exposure fault", textures::DrawLightTexture, 680, 689, 1024, 1024, true, 0.0, 1.0},
        {"firework", textures::DrawLightTexture, 720, 737, 512, 512, true, 0.3, 1.0},
        {"spot", textures::DrawLightTexture, 740, 763, 600, 600, true, 0.1, 1.0},
        {"window", textures::DrawLightTexture, 790, 799, 1000, 1000, true, 0.05, 1.0},
        {"laser", textures::DrawLightTexture, 930, 941, 1000, 1000, true, 0.3, 1.0},
    };
    for (const auto &c : cases)
        for (int slot : {c.first, c.last}) {
            SCOPED_TRACE(testing::Message() << c.kind << " slot " << slot);
            const textures::SSystemTexture *r = row(slot);
            ASSERT_NE(r, nullptr);
            if (c.w > 0) {
                EXPECT_EQ(r->iWidth, c.w);
                EXPECT_EQ(r->iHeight, c.h);
            }
            EXPECT_EQ(r->bRGB888, c.rgb888);
            // Drawn at a quarter of the size: the drawing is a function of
            // slot and size, and the full sizes are slow under the
            // sanitizers.
            const int w = r->iWidth / 4, h = r->iHeight / 4;
            const auto px = c.draw(slot, w, h);
            ASSERT_EQ(px.size(), std::size_t(w) * h * 3);
            EXPECT_EQ(px, c.draw(slot, w, h));
            const Stats s = stats(px);
            EXPECT_GT(s.hi - s.lo, 65535 / 8);
            EXPECT_GE(s.darkShare, c.minDark);
            EXPECT_LE(s.darkShare, c.maxDark);
            if (c.first != 11 && c.first != 18 && c.first != 25 && c.first != 630)
                EXPECT_TRUE(c.draw(c.first - 1, 8, 8).empty());
            if (c.last != 10 && c.last != 17 && c.last != 24 && c.last != 623)
                EXPECT_TRUE(c.draw(c.last + 1, 8, 8).empty());
            EXPECT_TRUE(c.draw(slot, 0, 8).empty());
        }
    // Two slots of a range differ.
    EXPECT_NE(textures::DrawStructureTone(140, 32, 32), textures::DrawStructureTone(141, 32, 32));
}

// The dust sheets: every tile holds dust (below 65000) inside a clear
// margin, and every clear texel is at or above 65000.
TEST(StructureTextures, DustSheetsHoldOneSpeckATile)
{
    for (int slot : {61, 67}) {
        const auto px = textures::DrawDustSheet(slot, 512, 512);
        for (int t = 0; t < 16; ++t) {
            int dust = 0, margin = 65535;
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 128; ++x) {
                    const int g = px[3 * (std::size_t((t / 4) * 128 + y) * 512 + (t % 4) * 128 + x) + 1];
                    dust += g < 65000;
                    if (x < 4 || y < 4 || x > 123 || y > 123)
                        margin = std::min(margin, g);
                }
            EXPECT_GT(dust, 20) << slot << " tile " << t;
            EXPECT_GE(margin, 65000) << slot << " tile " << t;
        }
    }
}

// Only the first and last slot of a range count as its ends (what a test
// build draws).
TEST(StructureTextures, RangeEndsAreTheFirstAndLastSlots)
{
    for (int slot : {4, 10, 11, 110, 139, 200, 227, 740, 763, 930, 941})
        EXPECT_TRUE(textures::IsStructureRangeEnd(slot)) << slot;
    for (int slot : {5, 32, 125, 201, 750, 935, 999})
        EXPECT_FALSE(textures::IsStructureRangeEnd(slot)) << slot;
    EXPECT_TRUE(textures::IsStructureSlot(201));
    EXPECT_FALSE(textures::IsStructureSlot(32));
}

// The textures are drawn at build time: no file of the source tree (build
// folders and the repository's own aside) carries the name of a system
// texture.
TEST(StructureTextures, NoTexturePixelsInTheSourceTree)
{
    std::set<std::string> names;
    for (const textures::SSystemTexture &t : textures::SystemTextureTable()) {
        const std::string base = t.sName.substr(0, t.sName.size() - 4);
        for (const char *ext : {".dat", ".tif", ".tiff", ".png"})
            names.insert(base + ext);
    }
    namespace fs = std::filesystem;
    const fs::path root(MP_SOURCE_DIR);
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        const std::string name = it->path().filename().string();
        if (it->is_directory() && it.depth() == 0 && (name.rfind("build", 0) == 0 || name == ".git")) {
            it.disable_recursion_pending();
            continue;
        }
        EXPECT_FALSE(names.count(name)) << it->path().string();
    }
}

// The tone field tiles: its left and right columns, and its top and bottom
// rows, join as closely as neighbouring columns inside it do.
TEST(StructureTextures, ToneFieldTilesSeamlessly)
{
    const int n = 128;
    const auto px = textures::DrawStructureTone(150, n, n);
    auto g = [&](int x, int y) { return int(px[3 * (std::size_t(y) * n + x) + 1]); };
    int seam = 0, inside = 0;
    for (int y = 0; y < n; ++y) {
        seam = std::max(seam, std::abs(g(n - 1, y) - g(0, y)));
        inside = std::max(inside, std::abs(g(n / 2, y) - g(n / 2 - 1, y)));
    }
    for (int x = 0; x < n; ++x)
        seam = std::max(seam, std::abs(g(x, n - 1) - g(x, 0)));
    EXPECT_LE(seam, 2 * inside + 64);
}

} // namespace test_structure_textures_local
