// Wave and glass: the animation counter moves the waves and nothing else
// does, a zero curve brightens nothing, "Brechung" 0 shows the source, the
// glass refuses a texture it cannot read, both report every 4th chunk, and
// table indices of far phases keep their low 16 bits; the waves rendered
// smaller show what the full size made small shows.

#include "GeometryTestUtil.h"

#include "core/execution/toolkit/MP_renderscale.h"
#include "tests/support/LookMeasure.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/PhotoFixture.h"

#include <cmath>
#include <limits>

using namespace geotest;

namespace test_waveglass_local {

// The index of a periodic table: the low 16 bits of int(v), also where v
// is beyond what an int holds (reduced by whole periods first), 0 for what
// is not a number.
TEST(GeometryWave, TableIndexKeepsTheLow16BitsOfFarPhases)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float v;
        int index;
    } cases[] = {{0.0f, 0},         {65535.9f, 65535}, {65536.0f, 0},      {-1.0f, 65535},    {-0.5f, 0},
                 {-65537.0f, 65535}, {1.0e9f, 51712},   {-1.0e9f, 13824},   {3.0e9f, 24064},   {-3.0e9f, 41472},
                 {1.0e30f, int(std::fmod(1.0e30f, 65536.0f))},              {inf, 0},          {-inf, 0},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto &c : cases)
        EXPECT_EQ(MP_geoWrap16(c.v), c.index) << c.v;
}

MP_Params wave(float counter)
{
    MP_Params p = defaults("WaveDistort", 40, 30);
    p.anim_count = counter;
    return p;
}

TEST(GeometryWave, TheCounterMovesTheWaves)
{
    const Buffer16 src = fixtures::noiseRGB48(40, 30, 81);
    const Buffer16 a = apply(MP_calcPixelWaveDistort, wave(7.0f), src, 40, 30);
    EXPECT_EQ(apply(MP_calcPixelWaveDistort, wave(7.0f), src, 40, 30), a);
    EXPECT_NE(apply(MP_calcPixelWaveDistort, wave(8.0f), src, 40, 30), a);
    // A counter far beyond the table's period still gives one picture.
    const Buffer16 far = apply(MP_calcPixelWaveDistort, wave(1.0e9f), src, 40, 30);
    EXPECT_EQ(apply(MP_calcPixelWaveDistort, wave(1.0e9f), src, 40, 30), far);
}

// On a flat picture every displaced sample is the flat colour (or black
// outside): a zero curve leaves it so, a full one brightens.
TEST(GeometryWave, ZeroCurveBrightensNothing)
{
    const int w = 24, h = 16;
    const Buffer16 src = exposuretest::Buffer16(fixtures::rgbSize(w, h), 30000);
    MP_Params p = wave(3.0f);
    fixtures::setFlatSpline(p, 5, 0.0f);
    const Buffer16 plain = apply(MP_calcPixelWaveDistort, p, src, w, h);
    int inside = 0;
    for (std::size_t i = 0; i < src.size(); ++i) {
        ASSERT_TRUE(plain[i] == conv(30000) || plain[i] == 0) << i;
        inside += plain[i] != 0;
    }
    EXPECT_GT(inside, int(src.size()) / 2);
    fixtures::setFlatSpline(p, 5, 1.0f);
    const Buffer16 bright = apply(MP_calcPixelWaveDistort, p, src, w, h);
    int brighter = 0;
    for (std::size_t i = 0; i < src.size(); ++i) {
        ASSERT_GE(bright[i], plain[i]) << i;
        brighter += bright[i] > plain[i];
    }
    EXPECT_GT(brighter, inside / 2);
}

class GeometryGlass : public ::testing::Test
{
protected:
    void TearDown() override { glassSlot(0, 0); }
};

TEST_F(GeometryGlass, NoRefractionShowsTheSource)
{
    glassSlot(16, 12);
    const Buffer16 src = fixtures::noiseRGB48(21, 13, 83);
    MP_Params p = defaults("GlasStruct", 21, 13);
    p.p[1][0] = 0.0f;
    const Buffer16 out = apply(MP_calcPixelGlasStruct, p, src, 21, 13);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], conv(src[i])) << i;
    p.p[1][0] = 1.0f;
    EXPECT_NE(apply(MP_calcPixelGlasStruct, p, src, 21, 13), out);
}

// Slot 2 must hold 16-bit RGB of at least 2 x 2 texels: otherwise -1 and
// the destination untouched.
TEST_F(GeometryGlass, UnreadableTextureIsRefused)
{
    const struct {
        const char *what;
        int w, h, itemsize, rc;
    } cases[] = {{"empty", 0, 0, 6, -1},  {"8-bit", 16, 16, 3, -1}, {"1 x 1", 1, 1, 6, -1},
                 {"1 x 5", 1, 5, 6, -1},  {"5 x 1", 5, 1, 6, -1},   {"2 x 2", 2, 2, 6, 0}};
    const Buffer16 src = fixtures::noiseRGB48(9, 7, 84);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        glassSlot(c.w, c.h, c.itemsize);
        MP_Params p = defaults("GlasStruct", 9, 7);
        Buffer16 s = src, d(src.size(), 4242);
        EXPECT_EQ(MP_calcPixelGlasStruct(9, 7, s.data(), d.data(), 6, 6, &p), c.rc);
        if (c.rc != 0) {
            EXPECT_EQ(d, Buffer16(src.size(), 4242));
        }
    }
}

// Wave and glass report after every 4th chunk of rows, the others after
// every 8th: 9 chunks on one thread give 3 reports and 2.
TEST_F(GeometryGlass, WaveAndGlassReportEveryFourthChunk)
{
    glassSlot(16, 16);
    static int reports;
    MP_SetProgressSink([](int, float) { ++reports; });
    const int oldCategory = mp_progress::_category;
    mp_progress::_category = 1;
    const int w = 3, h = 64 * 9;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 85);
    const struct {
        const char *name;
        MP_KernelFunction fn;
        int reports;
    } cases[] = {{"WaveDistort", MP_calcPixelWaveDistort, 3},
                 {"GlasStruct", MP_calcPixelGlasStruct, 3},
                 {"Rotate", MP_calcPixelRotate, 2}};
    for (const auto &c : cases) {
        fixtures::ThreadCountGuard t(1);
        reports = 0;
        apply(c.fn, defaults(c.name, w, h), src, w, h);
        EXPECT_EQ(reports, c.reports) << c.name;
    }
    MP_SetProgressSink(nullptr);
    mp_progress::_category = oldCategory;
}

} // namespace test_waveglass_local

namespace test_waveglass_local {

// A card's first renders (a thirtieth and a fifteenth of the photograph's
// side) of the waves lie no further from the full size made small than the
// full size run on the photograph holding only the render's detail does,
// beyond a level for the roundings: the full size's edges, where the waves
// move the line of sight off the picture, and its brightening cut across a
// render's pixels, which a render of one point a pixel drew whole (on the
// ladybird 4.7 and 8.8 levels beyond that floor).
TEST(GeometryWave, RenderedSmallerShowsTheFullSizeMadeSmall)
{
    const int W = 640;
    for (const auto &[path, H] : lookmeasure::casePhotos("/usr/share/backgrounds/mate/nature/LadyBird.jpg", 400)) {
        SCOPED_TRACE(path);
        const Buffer16 photo = mptest::photoRGB48(W, H, path.c_str());
        ASSERT_FALSE(photo.empty()) << path;
        const auto atFullSize = [&](const Buffer16 &src) {
            return apply(MP_calcPixelWaveDistort, defaults("WaveDistort", W, H), src, W, H);
        };
        const Buffer16 full = atFullSize(photo);
        for (const int w : {42, 21}) {
            const int h = w * H / W;
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            MP_Params p = defaults("WaveDistort", w, h);
            p.previewscalingfactor = float(w) / float(W);
            Buffer16 shown;
            {
                const MP_RenderScaleRun run(MP_RenderScale::of(W, H, w, h));
                shown = apply(MP_calcPixelWaveDistort, p, fixtures::madeSmaller(photo, W, H, w, h), w, h);
            }
            const Buffer16 expected = fixtures::madeSmaller(full, W, H, w, h);
            const double floor = fixtures::meanLevels(lookmeasure::floorOf(atFullSize, photo, W, H, w, h), expected);
            EXPECT_LT(fixtures::meanLevels(shown, expected), floor + 1.0);
        }
    }
}

} // namespace test_waveglass_local
