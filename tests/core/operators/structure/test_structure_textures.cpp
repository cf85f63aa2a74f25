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
            if (c.first != 11 && c.first != 18 && c.first != 25 && c.first != 630) {
                EXPECT_TRUE(c.draw(c.first - 1, 8, 8).empty());
            }
            if (c.last != 10 && c.last != 17 && c.last != 24 && c.last != 623) {
                EXPECT_TRUE(c.draw(c.last + 1, 8, 8).empty());
            }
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

// The drawings keep their pixels while they are made faster: a small draw
// of slots of every kind (each kind of light texture, relief, frame
// texture, the dust sheets, light, tone and the scenes) hashes (FNV-1a over
// the samples) to what the straightforward drawing gave with Debian 12's
// libm.
TEST(StructureTextures, SmallDrawsKeepTheirPixels)
{
    const struct {
        int slot;
        std::uint64_t hash;
    } cases[] = {
        {110, 0x2bde0ced7b77b51cull},
        {139, 0xb7a480e85bab6d38ull},
        {140, 0x3798a4cccb2283ccull},
        {171, 0x05d461ff2250c3a6ull},
        {280, 0x66fb154c091abb98ull},
        {291, 0x863ca50ed174ee2full},
        {4, 0x826c249c68632708ull},
        {11, 0x354362190c740077ull},
        {17, 0xee75af40334c5337ull},
        {18, 0x3ff9e6b41e92c5b7ull},
        {25, 0x8b87000f113bf216ull},
        {33, 0x981b7fe2564398e0ull},
        {46, 0x0acbd0e04ab267f9ull},
        {52, 0xcbf8c77013f708b3ull},
        {200, 0x64726ecbaf58dd4bull},
        {201, 0x15230ba6ee5fcd03ull},
        {227, 0xf381678f4a38d7d6ull},
        {400, 0x21f4deb690f83c3bull},
        {403, 0x7d16ed839cf6aa01ull},
        {240, 0xdc73741b4be1bd2eull},
        {260, 0x2285190cb73fa658ull},
        {300, 0x959407e79020258eull},
        {329, 0xf5b8a88bf80cb045ull},
        {340, 0xd2a96303503bcd44ull},
        {345, 0x9efbaa50e84421adull},
        {61, 0xe93ff9538279ee5aull},
        {67, 0x7855797436271488ull},
        {600, 0x4898eb5e6b8816abull},
        {623, 0x41bfc6b05163871bull},
        {630, 0x1e5ce9a9de7eb153ull},
        {653, 0xcda4b54e8c360299ull},
        {680, 0x0267447234b1df2cull},
        {689, 0x88b353d6bb5fd20dull},
        {720, 0x593e70c00c2c3a03ull},
        {737, 0x5fd1445ff5c9a3b3ull},
        {740, 0x2422d55408b6663dull},
        {742, 0x365362fadfae4a88ull},
        {763, 0x91c6d2a348f4df10ull},
        {790, 0x55355f3cbda03569ull},
        {799, 0x427873e8ba9c5e4dull},
        {930, 0x74ba53b3c5345fe2ull},
        {941, 0x8e470fe87c51f032ull},
    };
    const int w = 97, h = 61;
    for (const auto &c : cases) {
        std::vector<std::uint16_t> px;
        const int s = c.slot;
        if (textures::IsStructureLightSlot(s))
            px = textures::DrawStructureLight(s, w, h);
        else if (textures::IsStructureToneSlot(s))
            px = textures::DrawStructureTone(s, w, h);
        else if (textures::IsStructureDoubleSlot(s))
            px = textures::DrawStructureDouble(s, w, h);
        else if (textures::IsReliefSlot(s))
            px = textures::DrawRelief(s, w, h);
        else if (textures::IsFrameTextureSlot(s))
            px = textures::DrawFrameTexture(s, w, h);
        else if (textures::IsDustSheetSlot(s))
            px = textures::DrawDustSheet(s, w, h);
        else
            px = textures::DrawLightTexture(s, w, h);
        std::uint64_t hash = 1469598103934665603ull;
        for (std::uint16_t v : px) {
            hash ^= v;
            hash *= 1099511628211ull;
        }
        EXPECT_EQ(hash, c.hash) << "slot " << s;
    }
}

} // namespace test_structure_textures_local

namespace test_structure_textures_local {

// Every row of the system texture table but the film grains (raw dumps of
// their own) is covered by a drawing: the generator writes flat grey only
// for a row no drawing covers, and an operator reading flat grey shows no
// structure.
TEST(StructureTextures, EveryTableRowIsDrawn)
{
    int rows = 0;
    for (const textures::SSystemTexture &t : textures::SystemTextureTable()) {
        if (t.eFamily == textures::eFamilyGrain)
            continue;
        ++rows;
        EXPECT_TRUE(textures::IsDrawnSlot(t.iSlot)) << t.sName << " slot " << t.iSlot;
    }
    EXPECT_GT(rows, 500);
    EXPECT_FALSE(textures::IsDrawnSlot(0));
    EXPECT_TRUE(textures::DrawSystemTexture(0, 8, 8).empty());
    EXPECT_EQ(textures::DrawSystemTexture(2, 32, 32), textures::DrawGlass(2, 32, 32));
}

// The glass of slot 2: the table's 16-bit 993 x 993 row; red and blue the
// slopes, spread about 0.5 and inside 0.1 .. 0.9; the pane tiles (the seam
// joins like neighbouring inner texels); nothing for other slots.
TEST(StructureTextures, GlassIsATileableSlopeField)
{
    const textures::SSystemTexture *r = row(2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->iWidth, 993);
    EXPECT_EQ(r->iHeight, 993);
    EXPECT_FALSE(r->bRGB888);
    const int n = 248;
    const auto px = textures::DrawGlass(2, n, n);
    ASSERT_EQ(px.size(), std::size_t(n) * n * 3);
    EXPECT_EQ(px, textures::DrawGlass(2, n, n));
    EXPECT_TRUE(textures::DrawGlass(1, n, n).empty());
    EXPECT_TRUE(textures::DrawGlass(2, 0, n).empty());
    auto at = [&](int x, int y, int c) { return int(px[3 * (std::size_t(y) * n + x) + c]); };
    for (int c : {0, 2}) {
        SCOPED_TRACE(c);
        int lo = 65535, hi = 0;
        double seam = 0.0, inside = 0.0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                lo = std::min(lo, at(x, y, c));
                hi = std::max(hi, at(x, y, c));
            }
        for (int k = 0; k < n; ++k) {
            seam += std::abs(at(n - 1, k, c) - at(0, k, c)) + std::abs(at(k, n - 1, c) - at(k, 0, c));
            inside += std::abs(at(n / 2, k, c) - at(n / 2 - 1, k, c)) + std::abs(at(k, n / 2, c) - at(k, n / 2 - 1, c));
        }
        EXPECT_GE(lo, int(0.09 * 65535));
        EXPECT_LE(hi, int(0.91 * 65535));
        EXPECT_GT(hi - lo, 65535 / 2);
        EXPECT_LT(seam, 3.0 * inside + 64.0 * n);
    }
}

} // namespace test_structure_textures_local
