// De-ghosting on a textured 256 x 192 preview: nothing found in an
// identical picture, dabs on the blocks of a moved square only, the
// too-dark stop, the minimum error, the panorama dabs, the block sizes of
// local method 3, the bitmaps and the band tasks.

#include "core/operators/hdr/MP_hdrdeghost.h"
#include "core/operators/hdr/MP_hdrfusion.h"

#include "core/execution/toolkit/MP_luts.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

namespace hdrdeghosttest {

using fixtures::Buffer16;

constexpr int PW = 256, PH = 192;

// One reported dab: map 1 is the full-size map, the other value the preview, and the place and
// size are in pixels of that map.
struct SDab {
    int map;
    float x, y, size, strength;
};
// Guards g_dabs, so that reports from several threads cannot break the vector while it grows.
std::mutex g_mutex;
std::vector<SDab> g_dabs;
// Keeps the dabs in the order they are reported; the tests lean on that order when they compare
// g_dabs[0] with g_dabs[1].
void Record(int map, float x, float y, float size, float strength)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_dabs.push_back({map, x, y, size, strength});
}

// The settings and the observer are global state, so SetUp puts them in place before each test,
// and TearDown takes the observer away so that later tests do not record into g_dabs.
class HdrDeGhost : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MP_UI_Init("/tmp/textures/", 4); }
    void SetUp() override
    {
        g_dabs.clear();
        MP_setDeGhostDabObserverForTest(Record);
        MP_UI_SetDeGhostLocalMode(0);
        MP_UI_SetDeGhostLocalMethod(0);
        MP_UI_SetPainterPanoramaMode(0);
        // Must agree with SMaps, whose full map is twice the preview in each direction; the dab
        // checks divide by the same 0.5.
        MP_UI_SetPreviewScalingFactor(0.5f);
        MP_UI_SetBrushTypeMode(0);
    }
    void TearDown() override
    {
        MP_setDeGhostDabObserverForTest(nullptr);
        MP_UI_SetDeGhostLocalMode(1);
        MP_UI_SetPainterPanoramaMode(0);
        MP_UI_SetPreviewScalingFactor(1.0f);
    }
};

// A seeded texture of mid tones with a bright 32 x 32 square at (sx, sy).
Buffer16 Textured(int sx, int sy)
{
    Buffer16 img(fixtures::rgbSize(PW, PH));
    // The fixed seed gives two calls the same texture, so pictures with different square places
    // differ only on the squares.
    std::uint32_t seed = 12345;
    for (int y = 0; y < PH; ++y)
        for (int x = 0; x < PW; ++x) {
            // Advances for pixels inside the square too, so the noise elsewhere does not depend on
            // where the square lies.
            seed = seed * 1664525u + 1013904223u;
            // The wave spans 16000 to 44000 and the top 12 bits of the seed add 0 to 4095, so the
            // texture ends below 48096, well under the square's 63998 to 64000.
            const double v = 30000.0 + 14000.0 * std::sin(x * 0.37) * std::cos(y * 0.29) + double(seed >> 20);
            const bool square = x >= sx && x < sx + 32 && y >= sy && y < sy + 32;
            for (int c = 0; c < 3; ++c)
                img[(std::size_t(y) * PW + x) * 3 + c] = std::uint16_t(square ? 64000 - (x + y) % 3 : v);
        }
    return img;
}

std::vector<unsigned char> Bitmap(const Buffer16 &img)
{
    std::vector<unsigned char> b(std::size_t(PW) * PH, 9);
    MP_convertToDeGhostMTB(img.data(), b.data(), PW, PH, nullptr, nullptr);
    return b;
}

// The two maps a run paints into, 256 x 192 and 512 x 384. They start at 0, so a run that paints
// nothing leaves them all zero.
struct SMaps {
    std::vector<short> preview = std::vector<short>(std::size_t(PW) * PH, 0);
    std::vector<short> full = std::vector<short>(std::size_t(PW) * 2 * PH * 2, 0);
    // Hands back the result of MP_CalcDeGhost: the tests expect 1 when dabs were painted and 0
    // when none were.
    int run(const Buffer16 &img, const std::vector<unsigned char> &reference, float strength = 0.5f)
    {
        return MP_CalcDeGhost(PW, PH, PW * 2, PH * 2, img.data(), reference.data(), strength, preview.data(),
                              full.data());
    }
};

TEST_F(HdrDeGhost, IdenticalPictureHasNoGhost)
{
    const Buffer16 img = Textured(40, 40);
    SMaps maps;
    EXPECT_EQ(maps.run(img, Bitmap(img)), 0);
    EXPECT_TRUE(g_dabs.empty());
    EXPECT_EQ(maps.preview, std::vector<short>(maps.preview.size(), 0));
}

TEST_F(HdrDeGhost, MovedSquareGetsDabsOnItsBlocksOnly)
{
    // The square is 32 wide and moves by 40, so its places (x 40..71 and 80..111) do not overlap
    // and both differ from the other picture.
    const Buffer16 reference = Textured(40, 40), moved = Textured(80, 40);
    SMaps maps;
    ASSERT_EQ(maps.run(moved, Bitmap(reference), 1.0f), 1);
    ASSERT_FALSE(g_dabs.empty());
    int preview = 0;
    for (const SDab &d : g_dabs) {
        // Full-size dabs lie at doubled coordinates, so the bounds below hold for preview dabs
        // only.
        if (d.map == 1)
            continue;
        ++preview;
        // Every dab centre lies on a block the square covers at one of its
        // two places (x 40..112, y 40..72), never on the still texture.
        EXPECT_GE(d.x, 40.0f - 8.0f) << d.x << "," << d.y;
        // The margin of 8 is half a block of size 16.
        EXPECT_LE(d.x, 112.0f + 8.0f) << d.x << "," << d.y;
        EXPECT_GE(d.y, 40.0f - 8.0f) << d.x << "," << d.y;
        EXPECT_LE(d.y, 72.0f + 8.0f) << d.x << "," << d.y;
        EXPECT_LT(d.strength, 0.0f);
    }
    // Each preview dab has one full-size partner.
    EXPECT_EQ(preview * 2, int(g_dabs.size()));
    // The full-size dab of a preview dab lies at its place over the scale.
    EXPECT_FLOAT_EQ(g_dabs[1].x, g_dabs[0].x / 0.5f);
    // A preview size of 66 becomes 132 in the full map.
    EXPECT_FLOAT_EQ(g_dabs[1].size, g_dabs[0].size / 0.5f);
    // The square's first block at size 16 is painted with size 66.
    EXPECT_FLOAT_EQ(g_dabs[0].size, 66.0f);
    short lowest = 0;
    for (short v : maps.preview)
        lowest = std::min(lowest, v);
    // Dabs of negative strength must pull the map below its starting 0.
    EXPECT_LT(lowest, 0);
}

TEST_F(HdrDeGhost, MostlyBlackPictureIsNotCompared)
{
    // 60 % black: the lower quantile level is 0.
    Buffer16 dark = Textured(40, 40);
    // Blackens 88473 of the 147456 values, which is 115 whole rows and 51 pixels of the next. The
    // square in rows 40 to 71 vanishes with them.
    std::fill(dark.begin(), dark.begin() + std::ptrdiff_t(dark.size() * 6 / 10), 0);
    float lo = -1, hi = -1;
    std::vector<unsigned char> b(std::size_t(PW) * PH);
    MP_convertToDeGhostMTB(dark.data(), b.data(), PW, PH, &lo, &hi);
    EXPECT_LE(lo, 0.02f);
    SMaps maps;
    // The reference differs strongly from this picture, so the 0 comes from the darkness stop and
    // not from a match.
    EXPECT_EQ(maps.run(dark, Bitmap(Textured(80, 40))), 0);
    EXPECT_TRUE(g_dabs.empty());
    EXPECT_EQ(maps.full, std::vector<short>(maps.full.size(), 0));
}

TEST_F(HdrDeGhost, MinimumErrorAndBlockSizes)
{
    // Raising the strength from 0 to 1 lowers the minimum error from 0.14 to 0.08; the flag raises
    // it by 0.04 at strength 0.
    EXPECT_NEAR(MP_deGhostMinError(false, 1.0f), 0.08f, 1e-6f);
    EXPECT_NEAR(MP_deGhostMinError(false, 0.0f), 0.14f, 1e-6f);
    EXPECT_NEAR(MP_deGhostMinError(true, 0.0f), 0.18f, 1e-6f);
    // Nine entries hold the longest list tested, that of method 3; method 0 fills seven and ends
    // at 4.
    int sizes[9];
    ASSERT_EQ(MP_deGhostBlockSizes(0, sizes), 7);
    EXPECT_EQ(sizes[6], 4);
    ASSERT_EQ(MP_deGhostBlockSizes(3, sizes), 9);
    EXPECT_EQ(sizes[7], 2);
    EXPECT_EQ(sizes[8], 1);
}

TEST_F(HdrDeGhost, PanoramaGivesSixDabsPerGhost)
{
    const Buffer16 reference = Textured(40, 40), moved = Textured(80, 40);
    SMaps plain;
    ASSERT_EQ(plain.run(moved, Bitmap(reference)), 1);
    // Without panorama a ghost gives one dab per map, hence the half.
    const std::size_t ghosts = g_dabs.size() / 2;
    // Dabs pile up over runs within a test, so the plain ones must go before the second count.
    g_dabs.clear();
    MP_UI_SetPainterPanoramaMode(1);
    SMaps pano;
    ASSERT_EQ(pano.run(moved, Bitmap(reference)), 1);
    // Three places (as found, one width right, one width left) in each of two maps make six.
    ASSERT_EQ(g_dabs.size(), ghosts * 6);
    EXPECT_FLOAT_EQ(g_dabs[1].x, g_dabs[0].x + PW);
    EXPECT_FLOAT_EQ(g_dabs[2].x, g_dabs[0].x - PW);
    // The first three dabs belong to the preview and the next three to the full map, where a width
    // is 2 * 256 = 512.
    EXPECT_FLOAT_EQ(g_dabs[4].x, g_dabs[3].x + 2 * PW);
}

TEST_F(HdrDeGhost, LocalBitmapHandsBackFixedLevels)
{
    const Buffer16 img = fixtures::noiseRGB48(PW, PH, 77); // colours for method 3
    for (int method : {0, 1, 2, 3}) {
        MP_UI_SetDeGhostLocalMethod(method);
        // The fill of 9 lies outside the classes 0 to 2, so a pixel left unwritten fails the check
        // below.
        std::vector<unsigned char> b(std::size_t(PW) * PH, 9);
        float lo = -1, hi = -1;
        MP_convertToDeGhostMTBlocal(img.data(), b.data(), PW, PH, &lo, &hi);
        EXPECT_FLOAT_EQ(lo, 0.45f);
        EXPECT_FLOAT_EQ(hi, 0.55f);
        int counts[3] = {0, 0, 0};
        for (unsigned char v : b) {
            // An ASSERT, because v indexes the three counts on the next line.
            ASSERT_LE(v, 2) << method;
            ++counts[v];
        }
        // Class 2 means between the levels, so some pixels must have fallen clearly to one side.
        EXPECT_GT(counts[0] + counts[1], 0) << method;
    }
    // A flat picture's diamonds hold one level: every pixel lies between.
    MP_UI_SetDeGhostLocalMethod(3);
    const Buffer16 flat = fixtures::flatRGB48(9, 7, 30000, 20000, 10000);
    std::vector<unsigned char> b(63, 9);
    MP_convertToDeGhostMTBlocal(flat.data(), b.data(), 9, 7, nullptr, nullptr);
    EXPECT_EQ(b, std::vector<unsigned char>(63, 2));
}

TEST_F(HdrDeGhost, MotionMapAndBandTasks)
{
    // One image: no spread, ramp[0] everywhere.
    Buffer16 img = fixtures::noiseRGB48(5, 4, 1), out(60, 7);
    SHDRFusionData r{};
    r.iWidth = 5;
    r.iHeight = 4;
    r.pImage = img.data();
    r.pResult = out.data();
    MP_UI_calcMotionMap(&r, 0, 4);
    for (std::size_t i = 0; i < out.size(); i += 3) {
        // Truncation gives 45874 here and 32767 for the next channel.
        EXPECT_EQ(out[i], int(0.7f * 65535.0f));
        EXPECT_EQ(out[i + 1], int(0.5f * 65535.0f));
    }

    // Fills MP_mwtemp_table, which both the task and the expected values below read, so it has to
    // come first.
    MP_Pre_calcPixelMWtable(0.5f);
    const std::vector<short> a = {0, -1000, 2000}, b = {-3000, -500, 0};
    const short *maps[2] = {a.data(), b.data()};
    std::vector<short> sum(3, 99);
    SDeGhostSumParams sp{maps, 2, sum.data(), 3};
    TaskFuncParams t;
    t.y_start = 0;
    t.y_end = 1;
    t.values = &sp;
    MP_task_CalcDeGhostSumManualWeights(t);
    for (int i = 0; i < 3; ++i) {
        int pos = 0, neg = 0;
        for (const short *m : maps) {
            // The offset moves the short range -32768..32767 to the indices 0..65535; a weight of
            // -3000 reads entry 29768.
            const int v = MP_mwtemp_table[m[i] + 32768];
            // Of the positive entries the largest counts, while the negative ones add up by
            // magnitude.
            v >= 0 ? pos = std::max(pos, v) : neg -= v;
        }
        // Half the negative sum, capped at 32767, less the largest positive entry and never below
        // 0.
        EXPECT_EQ(sum[i], std::max(0, std::min(neg >> 1, 32767) - pos)) << i;
    }

    // Weight 16383: the pixel takes the reference's brightness.
    Buffer16 pixel = {1000, 2000, 3000}, reference = {2000, 4000, 6000};
    const std::vector<short> weight = {16383};
    SDeGhostBalanceParams bp{pixel.data(), reference.data(), weight.data(), 1};
    // Only the values change; t keeps the band of one row set above.
    t.values = &bp;
    MP_task_CalcDeGhostLuminanceBalance(t);
    EXPECT_EQ(pixel, (Buffer16{2000, 4000, 6000}));
    EXPECT_EQ(MP_CalcDeGhostLuminanceBalance(), 0);
}

} // namespace hdrdeghosttest
