// Neon light, reflector and soft relief.

#include "SmoothTestUtil.h"

#include "core/execution/toolkit/MP_luts.h"
#include "tests/support/Checksum.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/PhotoFixture.h"

#include <array>
#include <cmath>

namespace test_glowrelief_local {

using namespace exposuretest;
using smoothtest::Buffer16;

namespace {

void disc(MP_Params &p, int K)
{
    p.kernel_exponent = 1.0f;
    MP_setKernelSuperquadricTable(K, &p);
}

MP_Params neonParams(float strength, float darken)
{
    MP_Params p = smoothtest::params();
    p.p[0][0] = strength, p.p[1][0] = 0.3f, p.p[2][0] = darken;
    p.p[3][2] = 1.0f, p.p[3][3] = 0.2f, p.p[3][4] = 0.2f;
    fixtures::setLayer(p, 4);
    return p;
}

MP_Params reflectorParams(float r, float g, float b)
{
    MP_Params p = smoothtest::params();
    p.p[0][0] = 0.3f, p.p[0][1] = 0.4f;
    p.p[1][2] = r, p.p[1][3] = g, p.p[1][4] = b;
    fixtures::setLayer(p, 2);
    disc(p, 25);
    return p;
}

MP_Params reliefParams(float radius, float toning)
{
    MP_Params p = smoothtest::params();
    p.p[0][0] = radius, p.p[1][0] = 0.75f, p.p[2][0] = 0.35f, p.p[3][0] = toning;
    p.p[4][0] = 0.4f, p.p[4][1] = 0.4f;
    p.p[5][2] = 0.47f, p.p[5][3] = 0.33f, p.p[5][4] = 0.16f;
    fixtures::setLayer(p, 6);
    disc(p, int(50.0f * radius));
    return p;
}

struct PanoramaGuard {
    int old = MP_panoramamode;
    explicit PanoramaGuard(int v) { MP_panoramamode = v; }
    ~PanoramaGuard() { MP_panoramamode = old; }
};

} // namespace

TEST(GlowRelief, KeepTheFrameRules)
{
    const std::vector<Op> ops = {
        {"NeonLight", MP_calcPixelNeonLight, {0, 1, 2}, 4, [](MP_Params &p) { p = neonParams(0.6f, 0.3f); }},
        {"AddReflector", MP_calcPixelAddReflector, {}, 2, [](MP_Params &p) { p = reflectorParams(0.9f, 0.9f, 0.6f); }},
        {"SoftRelief", MP_calcPixelSoftRelief, {0, 1, 2, 3}, 6, [](MP_Params &p) { p = reliefParams(0.1f, 0.5f); }},
    };
    for (const Op &op : ops) {
        checkFrameRules(op);
        smoothtest::checkBadValuesOnTinyImages(op.name, op.fn, baseParams(op), {0, 1, 2, 3, 4, 5});
        checkCancelAtFirstReport(op.name, op.fn, baseParams(op));
        // A preview scale far above 1 asks for a disc beyond the kernel
        // tables: the radius stops at 50.
        MP_Params big = baseParams(op);
        big.previewscalingfactor = 9.0f;
        disc(big, 500);
        const Buffer16 src = fixtures::noiseRGB48(120, 9, 3);
        smoothtest::apply(op.fn, big, src, 120, 9);
    }
}

// "Stärke" 0 gives the darkened picture, which "Abdunkeln" 0 leaves as it is.
TEST(GlowRelief, NeonWithoutStrengthIsTheDarkenedPicture)
{
    const Buffer16 src = fixtures::noiseRGB48(21, 13, 5);
    EXPECT_EQ(smoothtest::apply(MP_calcPixelNeonLight, neonParams(0.0f, 0.0f), src, 21, 13),
              smoothtest::converted(src));
    const Buffer16 dark = smoothtest::apply(MP_calcPixelNeonLight, neonParams(0.0f, 0.5f), src, 21, 13);
    const float e = 1.0f + 10.0f * 0.25f;
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(dark[i], 65535.0 * std::pow(src[i] / 65535.0, double(e)), 1.0) << i;
}

// A pixel of exactly the chosen colour direction gets the full mask.
TEST(GlowRelief, NeonMaskOfTheChosenColour)
{
    const Buffer16 src = smoothtest::converted(fixtures::flatRGB48(4, 2, 50000, 10000, 10000));
    std::vector<std::int16_t> mask(8, -1);
    MP_Params p = neonParams(0.5f, 0.0f);
    MP_frameBegin(4, 2, src.data(), 5, -1);
    MP_frameBlock.aux = mask.data();
    MP_NeonLightValues v;
    v.refColour[0] = 1.0f, v.refColour[1] = 0.2f, v.refColour[2] = 0.2f;
    MP_frameSetValues(v);
    ASSERT_TRUE(MP_frameRunRows(MP_pre1Task_calcPixelNeonLight, MP_frameTask(&p), 2, 2));
    for (std::int16_t m : mask)
        EXPECT_GE(m, 32700);
}

// On a flat picture the reflector adds a uniform light, 0.95 I cos^q
// (1 + q / 2) |L| in the colour's proportions with cos = Lz / |L|; a black
// colour adds none.
TEST(GlowRelief, ReflectorOnAFlatPicture)
{
    const Buffer16 flat = fixtures::flatRGB48(60, 40, 20000, 20000, 20000);
    const Buffer16 lit = smoothtest::apply(MP_calcPixelAddReflector, reflectorParams(0.9f, 0.9f, 0.6f), flat, 60, 40);
    const double I = ((int(0.299f * 16384) + int(0.587f * 16384) + int(0.114f * 16384)) * 20000 >> 14) / 65535.0;
    const double lx = (0.3 - 0.5) * 0.5, ly = 0.5 * (0.4 - 0.5), lz = 0.15;
    const double len = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double light = 0.95 * I * std::pow(lz / len, 4.001) * (1 + 4.001 / 2) * len;
    const double tint[3] = {0.9 / 0.901, 0.9 / 0.901, 0.6 / 0.901};
    for (std::size_t i = 0; i < lit.size(); ++i)
        ASSERT_NEAR(lit[i], 20000 + 65535.0 * tint[i % 3] * light, 2.0) << i;
    EXPECT_GT(lit[0], 20100);
    EXPECT_EQ(smoothtest::apply(MP_calcPixelAddReflector, reflectorParams(0, 0, 0), flat, 60, 40),
              smoothtest::converted(flat));
}

// With "Farbtonung" 0 the relief is the shaded source c S; inside a flat
// picture S = (Lz / |L|)^q (1 + q / 2).
TEST(GlowRelief, ReliefWithoutToningIsTheShadedSource)
{
    const Buffer16 flat = fixtures::flatRGB48(30, 20, 40000, 30000, 20000);
    const Buffer16 out = smoothtest::apply(MP_calcPixelSoftRelief, reliefParams(0.1f, 0.0f), flat, 30, 20);
    const double q = 0.001 + 1.5 * 0.75;
    const double lx = (0.4 - 0.5) * 0.95, ly = 0.95 * (0.4 - 0.5), lz = 0.1;
    const double S = std::pow(lz / std::sqrt(lx * lx + ly * ly + lz * lz), q) * (1 + q / 2);
    // Away from the border, where the disc is whole and the relief flat.
    for (int y = 6; y < 14; ++y)
        for (int x = 6; x < 24; ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = 3 * std::size_t(y * 30 + x) + c;
                ASSERT_NEAR(out[i], flat[i] * S, 3.0) << x << "," << y;
            }
    // Everywhere one shade for the three channels of a pixel.
    for (std::size_t i = 0; i < out.size(); i += 3)
        ASSERT_NEAR(double(out[i]) / flat[i], double(out[i + 2]) / flat[i + 2], 2e-4) << i / 3;
}

// A relief run after another operator equals one on a fresh core, also
// for an even disc radius whose odd row half-widths reach R + 1.
TEST(GlowRelief, ReliefAfterAnotherOperatorEqualsAFreshRun)
{
    const Buffer16 src = fixtures::noiseRGB48(50, 30, 8);
    const MP_Params p = reliefParams(0.2f, 0.6f); // R = 10, rows reach 11
    const Buffer16 first = smoothtest::apply(MP_calcPixelSoftRelief, p, src, 50, 30);
    smoothtest::apply(MP_calcPixelAddReflector, reflectorParams(0.9f, 0.5f, 0.1f), src, 50, 30);
    EXPECT_EQ(smoothtest::apply(MP_calcPixelSoftRelief, p, src, 50, 30), first);
}

// The split tasks give the plain tasks' pixels, with and without the wrap.
TEST(GlowRelief, SplitTasksEqualPlainTasks)
{
    struct Case {
        MP_KernelFunction fn;
        MP_TaskFunction plain;
        MP_Params p;
    } cases[] = {{MP_calcPixelAddReflector, MP_Task_calcPixelAddReflectorReduced, reflectorParams(0.9f, 0.7f, 0.2f)},
                 {MP_calcPixelSoftRelief, MP_Task_calcPixelSoftReliefReduced_plain, reliefParams(0.15f, 0.5f)}};
    for (int pano : {0, 1}) {
        PanoramaGuard g(pano);
        for (Case &c : cases)
            for (const auto &sz : {std::array<int, 2>{90, 17}, std::array<int, 2>{7, 12}}) {
                const Buffer16 src = fixtures::noiseRGB48(sz[0], sz[1], 13);
                const Buffer16 split = smoothtest::apply(c.fn, c.p, src, sz[0], sz[1]);
                // The entry's planes and tables are still in place.
                Buffer16 plain(src.size());
                MP_FrameColumns cols;
                ASSERT_EQ(MP_frameColumnsInit(&cols, sz[0], MP_frameBlock.radius + 1, pano != 0), 0);
                MP_frameBlock.columns = cols.at();
                MP_frameBlock.source = src.data();
                MP_frameBlock.output = plain.data();
                ASSERT_TRUE(MP_frameRunRows(c.plain, MP_frameTask(&c.p), sz[1], 3));
                MP_frameColumnsFree(&cols);
                EXPECT_EQ(plain, split) << pano << " " << sz[0];
            }
    }
}

namespace {
MP_Params softRGBParams(float smoothing, float glow)
{
    MP_Params p = smoothtest::params();
    p.p[0][0] = smoothing, p.p[1][0] = glow;
    fixtures::setFlatSpline(p, 2);
    fixtures::setLayer(p, 3);
    return p;
}
} // namespace

// The glow overlay reads the source, also when the destination is another
// image: in place equals separate buffers (frame checks), whatever the
// destination held before.
// Soft relief rendered smaller (a preview at 0.4, a card at a tenth, a
// card's first render at a twenty-eighth) shows the full size's relief
// made as small, on a green meadow, at the preset's values with the record
// the execution layer hands it (the calculation quality's kernel
// multiplier of 0.5, the superquadric table of exponent 4 of the
// dispatcher's radius). With the gradient read in the render's own pixels
// a render's slopes were 1 / psf times as steep and lit the meadow's
// relief much harder: 17, 34 and 48 levels off where the photograph made
// small lies 45, 40 and 30 away. What is left is the relief of the grass
// finer than a render pixel, which the full size shades and the render
// cannot see: a render lies nearer the look made small than the
// photograph made small does, by a fifth at least (12, 15 and 21 levels
// now). The full size keeps its bits.
TEST(GlowRelief, ReliefRenderedSmallerShowsTheFullSizeMadeSmaller)
{
    const int W = 560, H = 448;
    const Buffer16 photo = mptest::photoRGB48(W, H, "/usr/share/backgrounds/mate/nature/GreenMeadow.jpg");
    ASSERT_FALSE(photo.empty());
    const auto preset = [](float psf) {
        MP_Params p = reliefParams(0.5f, 0.5f);
        p.previewscalingfactor = psf;
        p.unit_kernel_multiplier = 0.5f;
        p.kernel_exponent = 4.0f;
        MP_setKernelSuperquadricTable(MP_imax(1, int(25.0f * psf * 0.5f)), &p);
        return p;
    };
    const Buffer16 full = smoothtest::apply(MP_calcPixelSoftRelief, preset(1.0f), photo, W, H);
    EXPECT_EQ(fixtures::checksum(full), 0x351ed9c8d48c426bull) << std::hex << fixtures::checksum(full);
    for (const int w : {224, 56, 20}) {
        const int h = w * H / W;
        const Buffer16 small = fixtures::madeSmaller(photo, W, H, w, h);
        const Buffer16 shown = smoothtest::apply(MP_calcPixelSoftRelief, preset(float(w) / float(W)), small, w, h);
        const Buffer16 look = fixtures::madeSmaller(full, W, H, w, h);
        const double off = fixtures::meanLevels(shown, look), apart = fixtures::meanLevels(small, look);
        EXPECT_LT(off, 0.8 * apart) << w << " x " << h << ": " << off << " levels off the look, the photograph "
                                    << apart;
    }
}

// A ramp lights the relief evenly: a render made smaller sees the same
// ramp rise 1 / s times as steeply a pixel over a disc of its own, and
// shades its middle as the full size shades it (the full size's disc's
// slope), at a half, a quarter and a tenth of the full size, on a wide
// and on a tall picture.
TEST(GlowRelief, ReliefOfARampRenderedSmallerIsLitAsTheFullSizes)
{
    const auto preset = [](float psf) {
        MP_Params p = reliefParams(0.4f, 0.0f);
        p.previewscalingfactor = psf;
        p.unit_kernel_multiplier = 1.0f;
        MP_setKernelSuperquadricTable(MP_imax(1, int(20.0f * psf)), &p);
        return p;
    };
    // The mean of the middle half of the picture in each channel.
    const auto middle = [](const Buffer16 &img, int w, int h) {
        double sum[3] = {0, 0, 0};
        int n = 0;
        for (int y = h / 4; y < h - h / 4; ++y)
            for (int x = w / 4; x < w - w / 4; ++x, ++n)
                for (int c = 0; c < 3; ++c)
                    sum[c] += img[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x)) + std::size_t(c)];
        return std::array<double, 3>{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    for (const bool wide : {true, false}) {
        const int W = wide ? 600 : 200, H = wide ? 200 : 600;
        const auto ramp = [&](int w, int h) {
            Buffer16 img(std::size_t(w) * std::size_t(h) * 3u);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const float t = wide ? (float(x) + 0.5f) / float(w) : (float(y) + 0.5f) / float(h);
                    const auto v = static_cast<unsigned short>(65535.0f * (0.2f + 0.6f * t));
                    for (int c = 0; c < 3; ++c)
                        img[3 * (std::size_t(y) * std::size_t(w) + std::size_t(x)) + std::size_t(c)] = v;
                }
            return img;
        };
        const auto full = middle(smoothtest::apply(MP_calcPixelSoftRelief, preset(1.0f), ramp(W, H), W, H), W, H);
        for (const int d : {2, 4, 10}) {
            const int w = W / d, h = H / d;
            const auto shown =
                middle(smoothtest::apply(MP_calcPixelSoftRelief, preset(1.0f / float(d)), ramp(w, h), w, h), w, h);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(shown[std::size_t(c)], full[std::size_t(c)], 0.01 * 65535.0)
                    << (wide ? "wide" : "tall") << " at 1/" << d << ", channel " << c;
        }
    }
}

TEST(GlowRelief, SoftRGBContrastKeepsTheFrameRules)
{
    const Op op{"SoftRGBContrast", MP_calcPixelSoftRGBContrast, {0, 1}, 3,
                [](MP_Params &p) { p = softRGBParams(0.5f, 0.7f); }};
    checkFrameRules(op);
    smoothtest::checkBadValuesOnTinyImages(op.name, op.fn, baseParams(op), {0, 1, 2, 3});
    checkCancelAtFirstReport(op.name, op.fn, baseParams(op));
    const Buffer16 src = fixtures::noiseRGB48(33, 21, 9);
    Buffer16 s = src, garbage(src.size(), 60000), in = src;
    MP_Params p = softRGBParams(0.5f, 0.7f), q = p;
    ASSERT_EQ(MP_calcPixelSoftRGBContrast(33, 21, s.data(), garbage.data(), 6, 6, &p), 0);
    ASSERT_EQ(MP_calcPixelSoftRGBContrast(33, 21, in.data(), in.data(), 6, 6, &q), 0);
    EXPECT_EQ(garbage, in);
}

// "Leuchten" 0 leaves the picture as it is; a direct caller's negative
// glow works on the inverted planes.
TEST(GlowRelief, SoftRGBContrastWithoutGlowKeepsThePicture)
{
    const Buffer16 src = fixtures::noiseRGB48(40, 30, 4);
    EXPECT_EQ(smoothtest::apply(MP_calcPixelSoftRGBContrast, softRGBParams(0.5f, 0.0f), src, 40, 30),
              smoothtest::converted(src));
    const Buffer16 up = smoothtest::apply(MP_calcPixelSoftRGBContrast, softRGBParams(0.5f, 0.4f), src, 40, 30);
    const Buffer16 down = smoothtest::apply(MP_calcPixelSoftRGBContrast, softRGBParams(0.5f, -0.4f), src, 40, 30);
    EXPECT_NE(up, down);
}

} // namespace test_glowrelief_local
