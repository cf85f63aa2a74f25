// The snow: the whole picture against a plain reference (every flake of
// the table drawn in order), across densities, sizes and thread counts; a
// preview shows the full size's snow made smaller, and smaller renders of
// a photograph's bright parts blow no more white than the full size made
// small, and smaller renders place the flakes where the full size made
// small has them; the layer sizes; an empty or too small atlas draws
// nothing; a missing flake table, or a preview's missing cells, leave the
// destination as it was.

#include "NatureTestUtil.h"

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "resources/generate/TextureShapes.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/PhotoFixture.h"

#include <algorithm>

#include <vector>

using namespace naturetest;

namespace test_snow_local {

constexpr int kSlot = MP_SNOW_TEXTURE_SLOT;

struct Snowfall {
    float density = 0.495f, size = 0.495f, intensity = 0.75f, scale = 1.0f;
};

MP_Params snowRecord(const Snowfall &s, int w, int h)
{
    MP_Params p = defaults("Snow", w, h);
    p.p[0][0] = s.density, p.p[1][0] = s.size, p.p[2][0] = s.intensity;
    p.previewscalingfactor = s.scale;
    return p;
}

Buffer16 referenceSnow(const Snowfall &s, const Buffer16 &src, int w, int h)
{
    const auto *atlas = static_cast<const std::uint16_t *>(MP_UI_GetTexturePointer(kSlot));
    const int aw = MP_UI_GetTextureSizeX(kSlot);
    auto green = [&](int x, int y) { return int(atlas[3 * (std::size_t(y) * aw + x) + 1]); };
    const int count = int((0.99f * s.density + 0.01f) * 40000.0f);
    Buffer16 img = src;
    MP_UI_SetRandomSeed(305419896);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < count; ++j) {
            int r[12];
            for (int &n : r)
                n = MP_rand() & 0x7FFF;
            const int v =
                std::max(0, 9 - int(float(i) * float(r[0]) * (1.0f / 32768.0f) * (0.99f * s.size + 0.01f)));
            int k[3];
            for (int n = 0; n < 3; ++n)
                k[n] = int(float(r[7 + n]) * (s.intensity * 5.0659178e-06f) * 16384.0f);
            const int fx = int(float(r[10]) * float(w) / 32768.0f), fy = int(float(r[11]) * float(h) / 32768.0f);
            const int b = std::min(31, 3 * v);
            for (int l = b; l <= 63 - b; ++l)
                for (int m = b; m <= 63 - b; ++m) {
                    int x = fx + m, y = fy + l;
                    x = x >= w ? x - w : x;
                    y = y >= h ? y - h : y;
                    if (x >= w || y >= h)
                        continue;
                    int S = 0;
                    for (int n = 0; n < 3; ++n) {
                        const int A = green(64 * (r[1 + n] & 7) + m, 64 * v + l);
                        const int B = green(512 + m, 64 * (r[4 + n] % 10) + l);
                        S += ((((A >> 1) * (B >> 1)) >> 14) * k[n]) >> 14;
                    }
                    for (int c = 0; c < 3; ++c) {
                        std::uint16_t &o = img[3 * (std::size_t(y) * w + x) + c];
                        o = std::uint16_t(std::min(65535, int(o) + S));
                    }
                }
        }
    return img;
}

class Snow : public ::testing::Test
{
protected:
    void SetUp() override { fillSlot(kSlot, 576, 640, 6, -1); }
    void TearDown() override { fillSlot(kSlot, 0, 0, 6, 0); }
};

TEST_F(Snow, MatchesThePlainReferenceEverywhere)
{
    const int w = 97, h = 71;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 71);
    const Snowfall cases[] = {
        {0.0f, 0.495f, 0.75f, 1.0f}, // 400 flakes a layer
        {0.02f, 1.0f, 1.0f, 1.0f},   // large near flakes, wrapping
        {0.05f, 0.3f, 0.5f, 1.0f},   // small flakes, weaker
    };
    for (const Snowfall &s : cases)
        for (int threads : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << "density " << s.density << " scale " << s.scale << " threads " << threads);
            fixtures::ThreadCountGuard t(threads);
            const Buffer16 want = referenceSnow(s, src, w, h);
            EXPECT_NE(want, src);
            EXPECT_EQ(apply(MP_calcPixelSnow, snowRecord(s, w, h), src, w, h), want);
        }
}

// A preview a quarter as wide as the picture shows the full size's snow
// made a quarter as wide: on a plain grey picture the snow a preview adds,
// over the whole picture and block by block, is what the full size adds to
// the 4 x 4 pixels each preview pixel stands for (now within 0.4 % and
// 26 % of it). Flakes that kept their 64 pixels, with a count following
// the scale and the smallest size classes, added 1.7 times the snow,
// placed unlike the full size's (off by 1.3 times what it adds). The
// result does not depend on the number of threads.
TEST_F(Snow, APreviewShowsTheFullSizeMadeSmaller)
{
    const int W = 1024, H = 640, w = W / 4, h = H / 4;
    const std::uint16_t grey = 8000;
    const Snowfall full{0.0f, 0.495f, 0.1f, 1.0f};
    Snowfall preview = full;
    preview.scale = 0.25f;
    const Buffer16 plainBig(std::size_t(W) * H * 3, grey), plainSmall(std::size_t(w) * h * 3, grey);
    const Buffer16 big = apply(MP_calcPixelSnow, snowRecord(full, W, H), plainBig, W, H);
    const Buffer16 small = apply(MP_calcPixelSnow, snowRecord(preview, w, h), plainSmall, w, h);
    double addedBig = 0.0, addedSmall = 0.0, off = 0.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double mean = 0.0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i)
                    mean += double(big[3 * (std::size_t(4 * y + j) * W + 4 * x + i) + 1]) / 16.0;
            const double shown = double(small[3 * (std::size_t(y) * w + x) + 1]);
            addedBig += mean - grey, addedSmall += shown - grey, off += std::abs(shown - mean);
        }
    ASSERT_GT(addedBig, 0.0);
    EXPECT_NEAR(addedSmall / addedBig, 1.0, 0.05) << "added " << addedSmall << ", the full size " << addedBig;
    EXPECT_LT(off / addedBig, 0.4) << "off by " << off << ", the full size added " << addedBig;
    for (int threads : {1, 3}) {
        fixtures::ThreadCountGuard t(threads);
        EXPECT_EQ(apply(MP_calcPixelSnow, snowRecord(preview, w, h), plainSmall, w, h), small) << threads << " threads";
    }
}

// Snow over a photograph rendered smaller (a preview at a quarter, a card
// at an eighth, a card's first render at a thirty-second) against the full
// size made as small, with the program's snow atlas: the full size cuts
// each pixel at white as its flakes add up, so a bright part under snow
// keeps its colour between the flakes' bright texels; a render that added
// the mean of the texels under its pixels cut the sum at white only, and
// blew bright parts white (old: 2.0, 3.3 and 5.4 points more than the full
// size made small under the heavier snow). Blown white stays within 1.5
// points of the full size's made small: the normal spread a render takes
// for the sums under its pixel strays from the full size's by about a
// point (0.8 at most here). What the mean difference keeps (up to 5.3
// levels) are the flakes' places on the render's own raster.
TEST_F(Snow, SmallerRendersOfBrightPartsBlowNoMoreWhite)
{
    const int W = 640, H = 426;
    const std::vector<std::uint16_t> atlas = textures::DrawSnowAtlas(kSlot, 576, 640);
    ASSERT_EQ(atlas.size(), std::size_t(576 * 640 * 3));
    MP_UI_AllocTextureData(kSlot, 576, 640, 6, 0);
    std::copy(atlas.begin(), atlas.end(), static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(kSlot)));
    const auto blown = [](const Buffer16 &b) { return 100.0 * lookmeasure::whiteShare(lookmeasure::rgb(b)); };
    const Buffer16 photo = mptest::photoRGB48(W, H, "/usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg");
    ASSERT_FALSE(photo.empty());
    for (const float density : {0.01f, 0.04f}) {
        const Snowfall full{density, 0.495f, 0.75f, 1.0f};
        const Buffer16 big = apply(MP_calcPixelSnow, snowRecord(full, W, H), photo, W, H);
        for (const int w : {160, 80, 20}) {
            const int h = w * H / W;
            Snowfall small = full;
            small.scale = float(w) / float(W);
            const Buffer16 shown =
                apply(MP_calcPixelSnow, snowRecord(small, w, h), fixtures::madeSmaller(photo, W, H, w, h), w, h);
            const Buffer16 expected = fixtures::madeSmaller(big, W, H, w, h);
            SCOPED_TRACE(testing::Message() << "density " << density << ", " << w << " x " << h);
            EXPECT_LT(fixtures::meanLevels(shown, expected), 6.0);
            EXPECT_NEAR(blown(shown), blown(expected), 1.5) << blown(expected) << " % blown at full size made small";
        }
    }
}

// Renders below the full size (a preview at 0.4 of the side, a card at a
// fifth, a card's first render at a twentieth) add the snow where the full
// size made as small has it: on a plain grey picture, what a render adds
// lies within a tenth of a pixel of the full size's made small and is off
// by less than a fifth of what it adds (now 0.05 to 0.14). A render holds
// each flake's cell at the full size's place to a sixth of its pixel at
// most; with the cell's corner moved to the render pixel's edge every
// flake lay up to a pixel up and to the left (a card's snow 0.45 pixels,
// off by 0.54 of what it adds).
TEST_F(Snow, SmallerRendersPlaceTheFlakesWhereTheFullSizeDoes)
{
    const int W = 1224, H = 816;
    const std::vector<std::uint16_t> atlas = textures::DrawSnowAtlas(kSlot, 576, 640);
    ASSERT_EQ(atlas.size(), std::size_t(576 * 640 * 3));
    MP_UI_AllocTextureData(kSlot, 576, 640, 6, 0);
    std::copy(atlas.begin(), atlas.end(), static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(kSlot)));
    const std::uint16_t grey = 4000;
    const Snowfall full{0.2f, 0.495f, 0.75f, 1.0f};
    const Buffer16 big = apply(MP_calcPixelSnow, snowRecord(full, W, H), Buffer16(std::size_t(W) * H * 3, grey), W, H);
    for (const int w : {490, 254, 63}) {
        const int h = w * H / W;
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        Snowfall small = full;
        small.scale = float(w) / float(W);
        const Buffer16 plain(std::size_t(w) * h * 3, grey);
        const Buffer16 shown = apply(MP_calcPixelSnow, snowRecord(small, w, h), plain, w, h);
        const Buffer16 expected = fixtures::madeSmaller(big, W, H, w, h);
        ASSERT_EQ(expected.size(), shown.size());
        // The snow added (green), and its overlap with the full size's
        // moved by a pixel each way: the shift of the overlap's peak.
        const auto added = [&](const Buffer16 &b, int x, int y) {
            return double(b[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x)) + 1]) - double(grey);
        };
        const auto overlap = [&](int dx, int dy) {
            double sum = 0.0;
            for (int y = 1; y < h - 1; ++y)
                for (int x = 1; x < w - 1; ++x)
                    sum += added(shown, x + dx, y + dy) * added(expected, x, y);
            return sum;
        };
        const double c = overlap(0, 0), l = overlap(-1, 0), r = overlap(1, 0), u = overlap(0, -1), d = overlap(0, 1);
        EXPECT_NEAR(0.5 * (r - l) / (2.0 * c - l - r), 0.0, 0.1) << "across";
        EXPECT_NEAR(0.5 * (d - u) / (2.0 * c - u - d), 0.0, 0.1) << "down";
        double addedFull = 0.0, off = 0.0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            addedFull += double(expected[i]) - grey;
            off += std::abs(double(shown[i]) - double(expected[i]));
        }
        ASSERT_GT(addedFull, 0.0);
        EXPECT_LT(off / addedFull, 0.2);
    }
}

// Each layer holds (0.99 "Dichte" + 0.01) x 40000 flakes at every scale:
// 400 at "Dichte" 0 and 40,000 at 1, "Dichte" held in [0, 1].
TEST_F(Snow, LayerSizes)
{
    const struct {
        float density;
        int count;
    } cases[] = {{0.0f, 400}, {1.0f, 40000}, {-1.0f, 400}, {7.0f, 40000}};
    for (const auto &c : cases)
        EXPECT_EQ(MP_snowLayerCount(c.density), c.count) << c.density;
}

// An empty slot, or an atlas smaller than its 9 x 10 tiles, draws nothing
// and returns 0; without room for the flake table the snow is refused with
// -1 and the destination stays as it was.
TEST_F(Snow, EmptyAtlasAndMissingTable)
{
    const int w = 30, h = 20;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 3);
    for (int side : {0, 64}) {
        fillSlot(kSlot, side, side, 6, 200);
        EXPECT_EQ(apply(MP_calcPixelSnow, snowRecord(Snowfall{}, w, h), src, w, h), src) << side;
    }
    Buffer16 s = src, d(src.size(), 4242);
    MP_Params p = snowRecord(Snowfall{}, w, h);
    MP_ClearBuffer();
    MP_frameSetAllocLimit(100000); // room for the work image, not the table
    const int rc = MP_calcPixelSnow(w, h, s.data(), d.data(), 6, 6, &p);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(d, Buffer16(src.size(), 4242));
    EXPECT_EQ(s, src);
    // On a preview, room for the flake table (400 flakes) but not for the
    // flakes' shrunk cells (about 10 MB at scale 0.9): refused as a failure
    // too, not reported as a cancel.
    fillSlot(kSlot, 576, 640, 6, -1);
    s = src;
    d.assign(src.size(), 4242);
    MP_Params q = snowRecord(Snowfall{0.0f, 0.495f, 0.75f, 0.9f}, w, h);
    MP_frameSetAllocLimit(1 << 20);
    const int previewRc = MP_calcPixelSnow(w, h, s.data(), d.data(), 6, 6, &q);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(previewRc, -1);
    EXPECT_EQ(d, Buffer16(src.size(), 4242));
}

} // namespace test_snow_local

