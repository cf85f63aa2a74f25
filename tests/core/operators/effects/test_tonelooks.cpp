// Solarize, Posterize, Unter Wasser and C64 Farben on pixels and flat
// pictures whose results are known.

#include "EffectsTestUtil.h"
#include "tests/support/FastPathCheck.h"

#include <atomic>
#include <cmath>
#include <set>

using namespace effectstest;

namespace {

MP_Params tone()
{
    MP_Params p = params();
    fixtures::setLayer(p, 1);
    return p;
}

// A slider value s with (5 s + 0.999) x c == target exactly in single
// precision, searched around the real solution; -1 when none is near.
float sliderForFold(float c, float target)
{
    float s = (target / c - 0.999f) / 5.0f;
    for (int i = 0; i < 64; ++i, s = std::nextafter(s, 0.0f))
        ;
    for (int i = 0; i < 128; ++i, s = std::nextafter(s, 1.0f))
        if ((5.0f * s + 0.999f) * c == target)
            return s;
    return -1.0f;
}

} // namespace

TEST(ToneLooks, SolarizeKeepsBlackLiftsAtOneAndKeepsTheColourAtTwo)
{
    MP_Params p = tone();
    p.lumr = 1.0f, p.lumg = 0.0f, p.lumb = 0.0f; // L is the red channel
    // Black stays black at any strength.
    for (float s : {0.0f, 0.2f, 1.0f}) {
        p.p[0][0] = s;
        EXPECT_EQ(apply(MP_calcPixelColorSolarize, p, flat(3, 2, 0, 0, 0), 3, 2), flat(3, 2, 0, 0, 0)) << s;
    }
    int found = 0;
    for (std::uint16_t r = 30000; r < 30200 && found < 2; ++r) {
        const float c = MP_frameS2F(r);
        const float one = sliderForFold(c, 1.0f), two = sliderForFold(c, 2.0f);
        if (one < 0.0f || two < 0.0f)
            continue;
        ++found;
        const Buffer16 src = flat(1, 1, r, 20000, 9000);
        p.p[0][0] = one;
        const Buffer16 lifted = apply(MP_calcPixelColorSolarize, p, src, 1, 1);
        EXPECT_GE(lifted[0], 65534) << r; // the largest channel goes to 1
        EXPECT_LT(lifted[1], lifted[0]);
        p.p[0][0] = two;
        const Buffer16 kept = apply(MP_calcPixelColorSolarize, p, src, 1, 1);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_EQ(kept[ch], exposuretest::frameConv(src[ch])) << r;
    }
    EXPECT_EQ(found, 2);
}

TEST(ToneLooks, PosterizeKeepsBlackAndStepsTheLuminanceDown)
{
    MP_Params p = tone();
    p.lumr = p.lumg = p.lumb = 1.0f / 3.0f;
    for (float s : {1.0f, 0.0f}) { // q = 0.005 and q = 0.302
        p.p[0][0] = s;
        EXPECT_EQ(apply(MP_calcPixelPosterize, p, flat(2, 2, 0, 0, 0), 2, 2), flat(2, 2, 0, 0, 0)) << s;
    }
    // A grey of 0.5 falls to the step below it: 0.99 x 0.302 + 0.005 x 0.5.
    p.p[0][0] = 0.0f;
    const Buffer16 out = apply(MP_calcPixelPosterize, p, flat(1, 1, 32768, 32768, 32768), 1, 1);
    EXPECT_NEAR(out[0] / 65535.0, 0.99 * 0.302 + 0.005 * 0.5, 0.002);
    EXPECT_EQ(out[0], out[1]);
    EXPECT_EQ(out[1], out[2]);
}

TEST(ToneLooks, UnderWaterDepthZeroAndOne)
{
    const int W = 2, H = 60;
    const Buffer16 src = flat(W, H, 60000, 50000, 40000);
    MP_Params p = tone();
    p.p[0][0] = 0.0f;
    const Buffer16 shallow = apply(MP_calcPixelUnderWater, p, src, W, H);
    EXPECT_EQ(px(shallow, W, 1, 0), (std::array<int, 3>{60000, 50000, 40000}));
    const auto bottom = px(shallow, W, 0, H - 1);
    EXPECT_NEAR(bottom[0] / 60000.0, 1.0 - 0.3 * (H - 1) / H, 0.001); // red loses about 30 %
    EXPECT_EQ(bottom[1], 50000);
    EXPECT_EQ(bottom[2], 40000);
    p.p[0][0] = 1.0f;
    const Buffer16 deep = apply(MP_calcPixelUnderWater, p, src, W, H);
    for (int y = 0; y < H; ++y) {
        const auto c = px(deep, W, 0, y);
        ASSERT_EQ(c[0], 0) << y;
        ASSERT_EQ(c[1], 0) << y;
        if (y >= H * 5 / 6 + 1) {
            ASSERT_EQ(c[2], 0) << y;
        }
    }
    EXPECT_EQ(px(deep, W, 0, 0)[2], 10000); // blue keeps 25 % on the top row
}

TEST(ToneLooks, C64TiesSmallPicturesAndPurePaletteColours)
{
    MP_Params p = tone();
    // Grey 88 lies exactly between entries 11 (68) and 12 (108): the lower wins.
    p.p[0][0] = 0.0f;
    EXPECT_EQ(apply(MP_calcPixelC64, p, flat(3, 3, 88 * 256, 88 * 256, 88 * 256), 3, 3),
              flat(3, 3, 68 * 256, 68 * 256, 68 * 256));
    // c = 3: a 5 x 2 picture is one block, painted in the colour nearest to
    // its mean (here white).
    p.p[0][0] = 0.2222f;
    Buffer16 two = flat(5, 2, 65535, 65535, 65535);
    two[0] = two[1] = two[2] = 30000;
    EXPECT_EQ(apply(MP_calcPixelC64, p, two, 5, 2), flat(5, 2, 65280, 65280, 65280));
    // Opacity 100 without a selection paints nothing but palette colours.
    const int W = 31, H = 17;
    const Buffer16 noise = fixtures::noiseRGB48(W, H, 3);
    fixtures::setLayer(p, 1);
    std::set<int> values;
    for (std::uint16_t v : apply(MP_calcPixelC64, p, noise, W, H))
        values.insert(v);
    const std::set<int> palette = {0,   255, 104, 55,  43,  112, 164, 178, 111, 61,  134, 88,  141, 67, 53, 40,
                                   121, 184, 199, 79,  37,  57,  154, 103, 89,  68,  108, 210, 132, 94, 181, 149};
    for (int v : values)
        EXPECT_TRUE(v % 256 == 0 && palette.count(v / 256)) << v;
    // Below 100 % every pixel is blended with its own source.
    fixtures::setLayer(p, 1, 0, 99.0f);
    const Buffer16 blended = apply(MP_calcPixelC64, p, noise, W, H);
    int off = 0;
    for (std::uint16_t v : blended)
        off += v % 256 != 0;
    EXPECT_GT(off, 0);
}

namespace {

std::atomic<int> g_c64Bands{0}, g_c64BandsOffThePool{0};

void c64BandProbe(TaskFuncParams tp)
{
    ++g_c64Bands;
    if (!MP_OnBandTask())
        ++g_c64BandsOffThePool;
    MP_Task_calcPixelC64Smaller(tp);
}

} // namespace

// Below the full size C64 colours take the blocks' colours and then the
// pixels in row bands on the task pool, where both whole-picture loops ran
// on the calling thread: every pixel row is painted by a band task, and
// the picture is the loops' own, bit for bit, on one thread and six, in
// place and not: blocks larger than the pixel (0.6 and 0.4 of the side),
// smaller (at "Raster" 0 and on a card at 0.05) and blended at 80 %.
TEST(ToneLooks, C64BelowTheFullSizeRunsInBandsOnThePool)
{
    const int W = 97, H = 61;
    Buffer16 src(std::size_t(W) * H * 3);
    std::uint32_t seed = 11;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c) {
                seed = seed * 1664525u + 1013904223u;
                const int soft = (x * 500 + y * 300 + c * 9000) % 40000;
                const int edge = ((x / 7 + y / 5) % 2) * 18000;
                src[3 * (std::size_t(y) * W + x) + c] = std::uint16_t(4000 + soft + edge + int(seed >> 20));
            }
    const struct {
        float psf, slider, opacity;
        std::uint64_t bits; // of the whole-picture loops
    } cases[] = {
        {0.6f, 0.2222f, 100.0f, 0x8d4941604b183b9aull}, {0.4f, 0.2222f, 100.0f, 0x9eef5f24afe5a3feull},
        {0.4f, 0.0f, 100.0f, 0xe19d2335ce80e3efull},    {0.05f, 0.2222f, 100.0f, 0x226a01667aa8aab2ull},
        {0.1f, 1.0f, 80.0f, 0x70e56dbe1a36a301ull},
    };
    for (const auto &c : cases) {
        MP_Params p = tone();
        fixtures::setLayer(p, 1, 0, c.opacity);
        p.p[0][0] = c.slider;
        p.previewscalingfactor = c.psf;
        for (int threads : {1, 6})
            for (bool inPlace : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.psf << " " << c.slider << " " << c.opacity << ", " << threads
                                                << " threads" << (inPlace ? ", in place" : ""));
                g_c64Bands = 0, g_c64BandsOffThePool = 0;
                int rc = -9;
                const Buffer16 got = mptest::runEntry(MP_calcPixelC64, p, src, W, H, threads, inPlace,
                                                      MP_Task_calcPixelC64Smaller, c64BandProbe, &rc);
                EXPECT_EQ(rc, 0);
                EXPECT_EQ(fixtures::checksum(got), c.bits) << std::hex << fixtures::checksum(got);
                EXPECT_GE(g_c64Bands.load(), threads > 1 ? 2 : 1);
                EXPECT_EQ(g_c64BandsOffThePool.load(), 0);
            }
    }
}

// The render below the full size searches only the palette entries that
// can be nearest within a colour's cell of the 8-bit cube: every colour
// gets the entry of the search of all 16, ties to the lower entry (grey 88
// lies between entries 11 and 12) included.
TEST(ToneLooks, C64CandidatesGiveTheNearestEntryOfEveryColour)
{
    ASSERT_EQ(MP_c64NearestEntryForTest(88, 88, 88, true), 11);
    int differing = 0;
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b)
                differing += MP_c64NearestEntryForTest(r, g, b, true) != MP_c64NearestEntryForTest(r, g, b, false);
    EXPECT_EQ(differing, 0);
}
