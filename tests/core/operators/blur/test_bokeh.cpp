// The two bokeh operators: the reduced round trip without blur, grey bokeh,
// the plain shaped mean, the light bokeh's neutral glow, apertures the byte
// bounds cannot hold, apertures without any texel over the threshold,
// cancel between gather and blend, and every aperture the generator draws.

#include "BlurTestUtil.h"

#include <algorithm>

#include "core/operators/blur/MP_blur_internal.h"
#include "core/pixels/MP_interpol.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_scratch.h"
#include "editors/SystemTextures.h"
#include "resources/generate/TextureShapes.h"
#include "tests/support/FastPathCheck.h"

using namespace blurtest;

namespace {

MP_Params bokehParams(float blur)
{
    MP_Params p = params();
    p.p[0][0] = 0.0f;  // texture 68 (660 for the light bokeh)
    p.p[1][0] = blur;
    p.p[2][0] = 0.5f;
    p.p[3][0] = 0.25f;
    p.p[4][0] = 0.5f;
    p.p[5][0] = 0.5f;  // working scale 0.4
    fixtures::setLayer(p, 6);
    return p;
}

// The source reduced to 0.4 of its size and sampled back bilinearly.
Buffer16 downAndUp(const Buffer16 &src, int W, int H)
{
    const int rw = int(0.4f * float(W)), rh = int(0.4f * float(H));
    Buffer16 small(std::size_t(rw) * rh * 3);
    MP_MT_zoomPreviewPicture(src.data(), small.data(), float(rw), float(rh), float(rw), float(W), float(H), 0, 0,
                             float(W), float(H));
    Buffer16 out(src.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            MP_frameStore(&out[(std::size_t(y) * W + x) * 3],
                          MP_tex2D16intBilinear(rw, rh, small.data(), float(x) * float(rw) / float(W),
                                                float(y) * float(rh) / float(H)));
    return out;
}

struct Apertures {
    Apertures()
    {
        installDisc(68);
        installDisc(660);
    }
    ~Apertures()
    {
        MP_UI_FreeTextureData(68);
        MP_UI_FreeTextureData(660);
    }
};

} // namespace

TEST(Bokeh, WithoutBlurTheSourceGoesDownAndUp)
{
    Apertures a;
    const int W = 40, H = 30;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 4);
    const Buffer16 expect = downAndUp(src, W, H);
    EXPECT_EQ(apply(MP_calcPixelBokehBlur, bokehParams(0.0f), src, W, H), expect);
    // An aperture whose green stays below 9 (high byte) skips every row.
    installTexture(68, 32, 32, [](int, int) { return std::uint16_t(8 * 256 + 255); });
    EXPECT_EQ(apply(MP_calcPixelBokehBlur, bokehParams(0.8f), src, W, H), expect);
}

TEST(Bokeh, SaturationGlowAndTheLightBlend)
{
    Apertures a;
    const int W = 40, H = 30;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 5);
    // "Sättigung" 0 gives grey bokeh.
    MP_Params p = bokehParams(0.6f);
    p.p[4][0] = 0.0f;
    const Buffer16 grey = apply(MP_calcPixelBokehBlur, p, src, W, H);
    for (std::size_t i = 0; i < grey.size(); i += 3) {
        ASSERT_NEAR(grey[i], grey[i + 1], 1) << i;
        ASSERT_NEAR(grey[i], grey[i + 2], 1) << i;
    }
    // "Leuchten" 0 weighs every sample alike: a plain shaped mean, so a
    // flat image stays flat, and bright pixels no longer pull the mean up.
    const Buffer16 flat = fixtures::flatRGB48(W, H, 30000, 20000, 10000);
    p = bokehParams(0.6f);
    p.p[3][0] = 0.0f;
    EXPECT_LE(fixtures::maxAbsDiff(apply(MP_calcPixelBokehBlur, p, flat, W, H), flat), 1);
    auto mean = [](const Buffer16 &b) {
        double s = 0;
        for (auto v : b)
            s += v;
        return s / double(b.size());
    };
    const double plain = mean(apply(MP_calcPixelBokehBlur, p, src, W, H));
    p.p[3][0] = 1.0f;
    EXPECT_GT(mean(apply(MP_calcPixelBokehBlur, p, src, W, H)), plain + 1000.0);
    EXPECT_NEAR(plain, mean(src), 800.0);
    // Light bokeh at "Leuchten" 0 leaves the picture as it was.
    p.p[3][0] = 0.0f;
    EXPECT_EQ(apply(MP_calcPixelBokehLight, p, src, W, H), convAll(src));
    // Each column is written once whatever the number of tasks.
    p.p[3][0] = 0.625f;
    Buffer16 one;
    for (int threads = 1; threads <= 8; ++threads) {
        fixtures::ThreadCountGuard t(threads);
        const Buffer16 r = apply(MP_calcPixelBokehLight, p, src, W, H);
        if (threads == 1)
            one = r;
        ASSERT_EQ(r, one) << threads;
    }
}

// A selection weight of 0.5 shrinks the window to a quarter of its width
// and mixes half of the bokeh into the reduced source; the blend then
// takes the weight twice more: 3/4 source, 1/8 reduced source, 1/8 bokeh.
TEST(Bokeh, HalfSelectionGathersAQuarterWideWindow)
{
    Apertures a;
    const int W = 60, H = 50;
    const Buffer16 src = fixtures::gradientRGB48(W, H);
    MP_Params p = bokehParams(0.8f);
    const float half[8] = {1.0f, 5.0f, 5.0f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f};
    std::memcpy(p.p[7], half, sizeof half);
    const Buffer16 sel = apply(MP_calcPixelBokehBlur, p, src, W, H);
    const Buffer16 none = apply(MP_calcPixelBokehBlur, bokehParams(0.0f), src, W, H);
    const Buffer16 quarter = apply(MP_calcPixelBokehBlur, bokehParams(0.2f), src, W, H);
    EXPECT_NE(quarter, none);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(sel[i], 0.75f * src[i] + 0.125f * none[i] + 0.125f * quarter[i], 6.0f) << i;
}

// The aperture is turned in a temporary from the core's scratch buffer. On
// a small picture that temporary is larger than the work images, so the
// scratch buffer grows under them: they are taken only after the turn.
TEST(Bokeh, AScratchBufferThatGrowsUnderTheRunIsNotUsedAfterward)
{
    Apertures a;
    const int W = 9, H = 7;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 8);
    for (const bool light : {false, true}) {
        const MP_KernelFunction op = light ? MP_calcPixelBokehLight : MP_calcPixelBokehBlur;
        const Buffer16 warm = apply(op, bokehParams(0.5f), src, W, H);
        MP_ClearBuffer();
        EXPECT_EQ(apply(op, bokehParams(0.5f), src, W, H), warm) << (light ? "light" : "blur");
    }
}

// The store refuses apertures whose bounds do not fit in bytes or whose
// bound rows would not fit in the mask block; the operators then find no
// aperture and return -1 with the destination untouched.
TEST(Bokeh, AperturesTheByteBoundsCannotHoldAreRefused)
{
    const int W = 12, H = 10;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 1);
    const int sizes[][2] = {{256, 256}, {256, 10}, {32, 33}};
    for (const auto &s : sizes) {
        installTexture(68, s[0], s[1], [](int, int) { return std::uint16_t(65535); });
        EXPECT_EQ(MP_UI_GetTexturePointer(68), nullptr) << s[0] << "x" << s[1];
        MP_UI_AllocTextureData(68, s[0], s[1], 6, 0);
        EXPECT_EQ(MP_UI_GetTexturePointer(68), nullptr) << s[0] << "x" << s[1];
        Buffer16 dst(src.size(), 777);
        MP_Params p = bokehParams(0.5f);
        Buffer16 in = src;
        EXPECT_EQ(MP_calcPixelBokehBlur(W, H, in.data(), dst.data(), 6, 6, &p), -1);
        EXPECT_EQ(dst, Buffer16(src.size(), 777));
    }
    std::vector<std::uint16_t> wide(256 * 4 * 3, 65535);
    std::vector<unsigned char> mask(256 * 6, 0x5A);
    EXPECT_EQ(MP_prepare_calcPixelBokehBlur(wide.data(), mask.data(), 256, 4), -1);
    EXPECT_EQ(mask, std::vector<unsigned char>(256 * 6, 0x5A));
    installDisc(68, 255);
    EXPECT_NE(MP_UI_GetTexturePointer(68), nullptr);
    MP_UI_FreeTextureData(68);
}

TEST(Bokeh, CancelBetweenGatherAndBlendLeavesTheDestination)
{
    Apertures a;
    const int W = 7, H = 700;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 6);
    // With one thread the reduced 280 rows gather in 4 rounds: cancel at
    // the report of the last one.
    static int reports;
    reports = 0;
    MP_SetProgressSink([](int, float) {
        if (++reports == 4)
            MP_UI_SetIsCalculatingCancelRequest(1);
    });
    const int oldCategory = mp_progress::_category;
    mp_progress::_category = 1;
    for (MP_KernelFunction fn : {MP_calcPixelBokehBlur, MP_calcPixelBokehLight}) {
        reports = 0;
        Buffer16 s = src, d(src.size(), 4242);
        MP_Params p = bokehParams(0.5f);
        int rc;
        {
            fixtures::ThreadCountGuard t(1);
            rc = fn(W, H, s.data(), d.data(), 6, 6, &p);
        }
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_EQ(reports, 4);
        EXPECT_EQ(rc, MP_ERR_CANCELLED);
        EXPECT_EQ(d, Buffer16(src.size(), 4242));
    }
    MP_SetProgressSink(nullptr);
    mp_progress::_category = oldCategory;
}

TEST(Bokeh, EveryGeneratedApertureCanBePrepared)
{
    int apertures = 0;
    for (const textures::SSystemTexture &row : textures::SystemTextureTable()) {
        if (!textures::IsApertureSlot(row.iSlot))
            continue;
        ++apertures;
        SCOPED_TRACE(row.sName);
        EXPECT_TRUE(MP_UI_IsApertureSlot(row.iSlot));
        ASSERT_TRUE(MP_UI_ApertureFits(row.iWidth, row.iHeight));
        const auto px = textures::DrawAperture(row.iSlot, row.iWidth, row.iHeight);
        ASSERT_EQ(px.size(), std::size_t(row.iWidth) * row.iHeight * 3);
        std::vector<unsigned char> mask(std::size_t(row.iWidth) * (row.iHeight + 2));
        ASSERT_EQ(MP_prepare_calcPixelBokehBlur(px.data(), mask.data(), row.iWidth, row.iHeight), 0);
        // Some rows are open, the outermost texels are closed, so turning
        // the aperture loses nothing.
        int open = 0;
        for (int i = 0; i < row.iHeight; ++i)
            open += mask[std::size_t(row.iWidth) * row.iHeight + i] < row.iWidth;
        EXPECT_GT(open, row.iHeight / 3);
        EXPECT_EQ(px[1], 0);
    }
    EXPECT_EQ(apertures, 32 + 18);
    // The generator draws the same pictures every time.
    EXPECT_EQ(textures::DrawAperture(70, 64, 64), textures::DrawAperture(70, 64, 64));
    EXPECT_EQ(textures::DrawScheme(951, 50, 50), textures::DrawScheme(951, 50, 50));
}

// The weighted source and its row sums in vectors, the gather of four
// windows side by side and the blend in rows (for "Bokeh" in Normal
// without a selection sixteen and four pixels at once) against every
// pixel on its own (the form the edges and selections
// keep): bit for bit, for both operators, a hard disc and a generated
// aperture with soft edges turned a little, two window sizes, a blend
// mode, Normal at part opacity and a selection, on noise, a photograph and
// corner colours, at 1 and 8 threads, in place and not. At 301 x 131
// (working size 120 x 52) the larger window leaves uncut rows and, on one
// thread, more cheap columns than one block of 64, and the blend on one
// thread takes two rounds of rows.
TEST(Bokeh, FourWindowsSideBySideEqualThePixelByPixelGather)
{
    const int W = 301, H = 131;
    struct Aperture {
        const char *name;
        std::function<void(int)> install;
    };
    const Aperture apertures[] = {
        {"disc", [](int slot) { installDisc(slot, 64); }},
        {"generated", [](int slot) {
             const auto px = textures::DrawAperture(70, 64, 64);
             installTexture(slot, 64, 64, [&px](int x, int y) { return px[(std::size_t(y) * 64 + x) * 3 + 1]; });
         }},
    };
    for (const Aperture &a : apertures) {
        a.install(68);
        a.install(660);
        for (const mptest::CheckPicture &pic : mptest::checkPictures(W, H))
            for (MP_KernelFunction fn : {MP_calcPixelBokehBlur, MP_calcPixelBokehLight})
                for (int setting = 0; setting < 5; ++setting) {
                    // A small and a larger window, a blend mode at part
                    // opacity, a selection, Normal at part opacity.
                    MP_Params p = bokehParams(setting == 0 ? 0.15f : 0.3f);
                    p.p[2][0] = 0.43f; // turned
                    if (setting == 2)
                        fixtures::setLayer(p, 6, 3, 60.0f);
                    if (setting == 4)
                        fixtures::setLayer(p, 6, 0, 37.0f);
                    if (setting == 3) {
                        const float half[8] = {1.0f, 5.0f, 5.0f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f};
                        std::memcpy(p.p[7], half, sizeof half);
                    }
                    // The pixel-by-pixel result, once: every thread count
                    // and in place or not must give it.
                    MP_bokehPerPixelForTest(true);
                    int rcRef = -9;
                    const Buffer16 want =
                        mptest::runEntry(fn, p, pic.pixels, W, H, 8, false, nullptr, nullptr, &rcRef);
                    MP_bokehPerPixelForTest(false);
                    ASSERT_EQ(rcRef, 0);
                    for (int threads : {1, 8})
                        for (bool inPlace : {false, true}) {
                            int rcFast = -9;
                            const Buffer16 got = mptest::runEntry(fn, p, pic.pixels, W, H, threads, inPlace,
                                                                  nullptr, nullptr, &rcFast);
                            ASSERT_EQ(rcFast, 0);
                            std::size_t first = 0;
                            EXPECT_EQ(mptest::countDiffering(want, got, &first), 0u)
                                << a.name << " aperture, " << (fn == MP_calcPixelBokehBlur ? "Bokeh" : "Licht-Bokeh")
                                << " on " << pic.name << ", setting " << setting << ", " << threads << " threads"
                                << (inPlace ? ", in place" : "") << "; first at sample " << first;
                        }
                }
    }
    MP_UI_FreeTextureData(68);
    MP_UI_FreeTextureData(660);
}

// The same against the pixel-by-pixel gather and blend over a table of
// sizes (one pixel, odd widths, rows narrower than four or sixteen pixels,
// a row of groups of eight with a tail of four) and window sizes from a
// few pixels to more than the picture, on noise, a photograph and corner
// colours, at 1 and 8 threads, each size in place and not at both.
TEST(Bokeh, GroupsOfEightEqualThePixelByPixelGatherAtEverySize)
{
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{1, 1}, {3, 2}, {17, 9}, {21, 5}, {97, 61}, {251, 83}, {410, 77}};
    const float blurs[] = {0.05f, 0.2f, 0.45f, 1.0f};
    const auto disc = textures::DrawAperture(70, 64, 64);
    installTexture(68, 64, 64, [&disc](int x, int y) { return disc[(std::size_t(y) * 64 + x) * 3 + 1]; });
    installDisc(660, 64);
    for (const Size &size : sizes)
        for (const mptest::CheckPicture &pic : mptest::checkPictures(size.w, size.h))
            for (MP_KernelFunction fn : {MP_calcPixelBokehBlur, MP_calcPixelBokehLight})
                for (float blur : blurs) {
                    MP_Params p = bokehParams(blur);
                    p.p[2][0] = 0.31f;
                    // The pixel-by-pixel result, once for both thread counts.
                    MP_bokehPerPixelForTest(true);
                    int rcRef = -9;
                    const Buffer16 want =
                        mptest::runEntry(fn, p, pic.pixels, size.w, size.h, 8, false, nullptr, nullptr, &rcRef);
                    MP_bokehPerPixelForTest(false);
                    ASSERT_EQ(rcRef, 0);
                    for (int threads : {1, 8}) {
                        const bool inPlace = (threads == 8) != (blur > 0.3f);
                        int rcFast = -9;
                        const Buffer16 got = mptest::runEntry(fn, p, pic.pixels, size.w, size.h, threads, inPlace,
                                                              nullptr, nullptr, &rcFast);
                        ASSERT_EQ(rcFast, 0);
                        std::size_t first = 0;
                        EXPECT_EQ(mptest::countDiffering(want, got, &first), 0u)
                            << size.w << " x " << size.h << " " << pic.name << ", blur " << blur << ", "
                            << threads << " threads" << (inPlace ? ", in place" : "") << "; first at sample "
                            << first;
                    }
                }
    MP_UI_FreeTextureData(68);
    MP_UI_FreeTextureData(660);
}

// The gather's tasks of a round cover every pixel once, the cheap columns
// go in runs that start four apart from the first cheap column, and the
// columns on either side are split by rows among as many tasks.
TEST(Bokeh, GatherPartsCoverEveryPixelOnce)
{
    struct Case {
        int width, cheapFirst, cheapEnd, tasks, rows;
    };
    const Case cases[] = {
        {120, 10, 111, 8, 37},   // both sides dear, rows not a multiple
        {961, 33, 929, 6, 512},  // the benchmark's proportions
        {100, 0, 100, 3, 5},     // no dear columns
        {50, 20, 30, 4, 9},      // too few cheap columns: plain runs
        {7, 3, 5, 8, 3},         // more tasks than columns
        {64, -5, 80, 2, 4},      // bounds outside the row
    };
    for (const Case &c : cases) {
        const std::vector<MP_BokehGatherPart> parts =
            MP_bokehGatherParts(c.width, c.cheapFirst, c.cheapEnd, c.tasks);
        std::vector<int> seen(std::size_t(c.width) * std::size_t(c.rows), 0);
        const int lo = std::clamp(c.cheapFirst, 0, c.width);
        for (const MP_BokehGatherPart &p : parts) {
            ASSERT_LE(0, p.first);
            ASSERT_LE(p.end, c.width);
            if (p.pieces == 1 && p.first >= lo && p.end - p.first >= 4 && c.cheapEnd - c.cheapFirst >= 4 * c.tasks) {
                EXPECT_EQ((p.first - lo) % 4, 0) << c.width << " part at " << p.first;
            }
            int y0 = 0, y1 = 0;
            MP_bokehPartRows(p, 3, 3 + c.rows, &y0, &y1);
            for (int y = y0 - 3; y < y1 - 3; ++y)
                for (int x = p.first; x < p.end; ++x)
                    ++seen[std::size_t(y) * std::size_t(c.width) + std::size_t(x)];
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), std::ptrdiff_t(seen.size())) << c.width;
        EXPECT_LE(parts.size(), std::size_t(3 * c.tasks));
    }
}
