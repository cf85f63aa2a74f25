// Bubble looks: the derived counts and factors, fixed places from run to
// run, half radii at half preview scale, radius 0 drawing nothing, each
// picture at its own size, white staying white, the panorama wrap, the
// source never written, progress within the run's span, a missing
// picture refused; Bubble-Tea's black, its lit sphere centres and its
// "Struktur".

#include "EffectsTestUtil.h"
#include "core/execution/toolkit/MP_renderscale.h"
#include "core/operators/effects/MP_bubbles.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "resources/generate/TextureShapes.h"
#include "tests/support/Checksum.h"
#include "tests/support/FastPathCheck.h"
#include "tests/support/KernelRecords.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

using namespace effectstest;

namespace {

struct Traced {
    int cx, cy, R, picture;
};
std::vector<Traced> g_traced;
std::vector<float> g_progress;

// The six bubble pictures, side x side flat `value` (side of slot 40 may
// differ).
void flatBubbles(std::uint16_t value, int side = 32, int side40 = -1)
{
    for (int slot = 40; slot <= 45; ++slot) {
        const int s = slot == 40 && side40 > 0 ? side40 : side;
        MP_UI_AllocTextureData(slot, s, s, 6, 0);
        auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(slot));
        for (int i = 0; i < s * s * 3; ++i)
            t[i] = value;
    }
}

void freeBubbles()
{
    for (int slot = 40; slot <= 45; ++slot)
        MP_UI_FreeTextureData(slot);
}

MP_Params bubbles(float density, float size, float intensity, float emitter, float ex = 0.5f, float ey = 0.5f)
{
    MP_Params p = params();
    p.p[0][0] = density, p.p[1][0] = size, p.p[2][0] = intensity, p.p[3][0] = emitter;
    p.p[4][0] = ex, p.p[4][1] = ey;
    fixtures::setLayer(p, 5);
    return p;
}

// Runs fn into a fresh destination, tracing the bubbles; the source must
// come back unchanged.
Buffer16 traced(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w, int h)
{
    g_traced.clear();
    MP_bubblesTraceForTest([](int cx, int cy, int R, int pic) { g_traced.push_back({cx, cy, R, pic}); });
    Buffer16 s = src, d(src.size(), 0);
    EXPECT_EQ(fn(w, h, s.data(), d.data(), 6, 6, &p), 0);
    MP_bubblesTraceForTest(nullptr);
    EXPECT_EQ(s, src) << "the source was written";
    return d;
}

const MP_KernelFunction kOverlays[] = {MP_calcPixelSoapBubbles, MP_calcPixelAirBubbles};

} // namespace

TEST(Bubbles, SlidersGiveCountSizeAndIntensity)
{
    struct Case {
        float density, size, intensity;
        int count;
        float z;
        int P;
    };
    for (Case c : {Case{0.0f, 0.0f, 0.0f, 10, 0.01f, 0}, Case{1.0f, 1.0f, 1.0f, 1000, 1.0f, 16383},
                   Case{0.495f, 0.8f, 0.5f, 500, 0.802f, 8191}, Case{0.76566f, 0.5f, 0.3f, 768, 0.505f, 4914}}) {
        const BubbleDerived d = MP_bubbleDerived(c.density, c.size, c.intensity);
        EXPECT_EQ(d.count, c.count) << c.density;
        EXPECT_FLOAT_EQ(d.sizeFactor, c.z);
        EXPECT_EQ(d.intensity, c.P);
    }
}

// Two runs give the same picture with the same bubbles, and the source is
// never written; at preview scale 0.5 the bubbles lie at the same places
// with half the radius (those whose radius comes out 0 are skipped), and a
// preview scale that leaves every radius 0 gives the source back.
TEST(Bubbles, FixedPlacesAndHalfRadiiAtHalfScale)
{
    kernelrecords::makeBubbleTextures(64);
    const int W = 120, H = 90;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 3);
    for (MP_KernelFunction fn : kOverlays) {
        const MP_Params p = bubbles(0.1f, 0.3f, 0.5f, 0.7f);
        const Buffer16 a = traced(fn, p, src, W, H);
        const std::vector<Traced> full = g_traced;
        const Buffer16 b = traced(fn, p, src, W, H);
        EXPECT_EQ(a, b);
        EXPECT_NE(a, src);
        ASSERT_GT(full.size(), 10u);
        MP_Params half = p;
        half.previewscalingfactor = 0.5f;
        traced(fn, half, src, W, H);
        const std::vector<Traced> halves = g_traced;
        std::size_t j = 0;
        for (const Traced &t : full) {
            if (t.R < 2)
                continue; // may come out 0 at half scale
            while (j < halves.size() && std::tie(halves[j].cx, halves[j].cy) != std::tie(t.cx, t.cy))
                ++j;
            ASSERT_LT(j, halves.size()) << "bubble at " << t.cx << "," << t.cy << " not drawn at half scale";
            EXPECT_NEAR(2 * halves[j].R, t.R, 1);
            EXPECT_EQ(halves[j].picture, t.picture);
        }
        MP_Params tiny = p;
        tiny.previewscalingfactor = 0.001f;
        const Buffer16 none = traced(fn, tiny, src, W, H);
        EXPECT_TRUE(g_traced.empty());
        EXPECT_EQ(none, src);
    }
}

// Each picture gives its bubbles radii from its own width: picture 0 is 8
// texels wide, the others 64, so only picture 0's soap bubbles stay within
// 2 x 8 x z.
TEST(Bubbles, EachPictureUsesItsOwnSize)
{
    flatBubbles(30000, 64, 8);
    const int W = 100, H = 80;
    traced(MP_calcPixelSoapBubbles, bubbles(0.2f, 1.0f, 0.5f, 0.85f), fixtures::noiseRGB48(W, H, 1), W, H);
    int largest[6] = {};
    for (const Traced &t : g_traced)
        largest[t.picture] = MP_imax(largest[t.picture], t.R);
    EXPECT_LE(largest[0], 16);
    for (int pic = 1; pic < 6; ++pic)
        EXPECT_GT(largest[pic], 16) << pic;
    freeBubbles();
}

// White stays white where bubbles add to it; with the panorama setting a
// bubble at the left edge continues at the right one.
TEST(Bubbles, WhiteStaysAndPanoramaWraps)
{
    flatBubbles(60000);
    const int W = 60, H = 40;
    for (MP_KernelFunction fn : kOverlays) {
        const Buffer16 white = flat(W, H, 65535, 65535, 65535);
        EXPECT_EQ(apply(fn, bubbles(0.5f, 0.5f, 1.0f, 0.5f), white, W, H), white);
    }
    // Soap bubbles from a point emitter at the left edge, middle height.
    const Buffer16 black = flat(W, H, 0, 0, 0);
    auto rightEdgeLit = [&](int pano) {
        MP_panoramamode = pano;
        const Buffer16 out = apply(MP_calcPixelSoapBubbles, bubbles(0.0f, 0.05f, 1.0f, 0.0f, 0.0f, 0.5f), black, W, H);
        MP_panoramamode = 0;
        int lit = 0;
        for (int y = 0; y < H; ++y)
            lit += px(out, W, W - 1, y)[1] > 0;
        return lit;
    };
    EXPECT_EQ(rightEdgeLit(0), 0);
    EXPECT_GT(rightEdgeLit(1), 0);
    freeBubbles();
}

// The soap bubbles report after every 128th bubble, within the span the
// dispatcher gave: start + i / N x span.
TEST(Bubbles, ProgressStaysWithinTheSpan)
{
    kernelrecords::makeBubbleTextures();
    const int oldCategory = mp_progress::_category;
    const float oldStart = mp_progress::_progressstart, oldDelta = mp_progress::_progressdelta;
    mp_progress::_category = 1, mp_progress::_progressstart = 0.3f, mp_progress::_progressdelta = 0.2f;
    g_progress.clear();
    MP_SetProgressSink([](int, float v) { g_progress.push_back(v); });
    apply(MP_calcPixelSoapBubbles, bubbles(1.0f, 0.2f, 0.5f, 0.8f), fixtures::noiseRGB48(20, 16, 2), 20, 16);
    MP_SetProgressSink(nullptr);
    mp_progress::_category = oldCategory, mp_progress::_progressstart = oldStart;
    mp_progress::_progressdelta = oldDelta;
    ASSERT_EQ(g_progress.size(), 8u); // bubbles 0, 128, ..., 896 of 1000
    for (std::size_t i = 0; i < g_progress.size(); ++i)
        EXPECT_FLOAT_EQ(g_progress[i], 0.3f + float(128 * i) / 1000.0f * 0.2f) << i;
}

// A missing bubble picture, or an 8-bit one, ends the run with -1 before
// anything is written.
TEST(Bubbles, MissingPictureIsRefused)
{
    const Buffer16 src = fixtures::noiseRGB48(6, 5, 2);
    for (MP_KernelFunction fn : kOverlays)
        for (int depth : {0, 3}) {
            kernelrecords::makeBubbleTextures();
            MP_UI_FreeTextureData(43);
            if (depth)
                MP_UI_AllocTextureData(43, 16, 16, depth, 0);
            Buffer16 s = src, d(src.size(), 4242);
            MP_Params p = bubbles(0.5f, 0.5f, 0.5f, 0.5f);
            EXPECT_EQ(fn(6, 5, s.data(), d.data(), 6, 6, &p), -1) << depth;
            EXPECT_EQ(d, Buffer16(src.size(), 4242));
        }
    freeBubbles();
}

// The generated bubbles: black outside the disc, clear in the middle,
// colour on the rim.
TEST(Bubbles, GeneratedPicturesAreBlackOutside)
{
    for (int slot = 40; slot <= 45; ++slot) {
        const std::vector<std::uint16_t> b = textures::DrawBubble(slot, 128, 128);
        ASSERT_EQ(b.size(), std::size_t(128 * 128 * 3));
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(b[std::size_t(c)], 0) << slot;                           // corner
            EXPECT_EQ(b[3 * std::size_t(127 * 128 + 127) + std::size_t(c)], 0) << slot;
        }
        const std::size_t rim = 3 * std::size_t(64 * 128 + 124), mid = 3 * std::size_t(64 * 128 + 64);
        EXPECT_GT(b[rim] + b[rim + 1] + b[rim + 2], 3 * 10000) << slot;
        EXPECT_LT(4 * (b[mid] + b[mid + 1] + b[mid + 2]), b[rim] + b[rim + 1] + b[rim + 2]) << slot;
    }
}

// ---- Bubble-Tea ----------------------------------------------------------

namespace {

MP_Params tea(float raster, float structure)
{
    MP_Params p = params();
    p.p[0][0] = raster, p.p[1][0] = structure, p.p[2][0] = 0.65f, p.p[2][1] = 0.35f;
    fixtures::setLayer(p, 3);
    return p;
}

// The light at a sphere's centre: h = 1, d = 1 / (lx^2 + ly^2 + 1), d^16 + 1.
float centreLight()
{
    const float lx = 0.65f - 0.5f, ly = 0.35f - 0.5f;
    float d = 1.0f / (1.0f * (lx * lx + ly * ly + 1.0f));
    d *= d, d *= d, d *= d, d *= d;
    return d + 1.0f;
}

} // namespace

// Black stays black; on flat 26214 at the defaults (raster 3.6, cells of
// 3) every sphere centre is 0.4 x 1.49447 = 39176 (+-2); at "Struktur" 1
// every centre shows its own source pixel lit by the same light.
TEST(BubbleTea, BlackStaysAndCentresAreLit)
{
    const int W = 64, H = 48;
    EXPECT_EQ(apply(MP_calcPixelBubble, tea(0.25f, 0.5f), flat(W, H, 0, 0, 0), W, H), flat(W, H, 0, 0, 0));
    const BubbleTeaDerived d = MP_bubbleTeaDerived(W, H, 0.25f, 0.5f, 0.65f, 0.35f);
    EXPECT_FLOAT_EQ(d.g, 3.6f);
    EXPECT_EQ(d.t, 3);
    EXPECT_NEAR(centreLight(), 1.49447f, 1e-5f);
    const Buffer16 out = apply(MP_calcPixelBubble, tea(0.25f, 0.5f), flat(W, H, 26214, 26214, 26214), W, H);
    const Buffer16 src = fixtures::noiseRGB48(W, H, 5);
    const Buffer16 lit = apply(MP_calcPixelBubble, tea(0.25f, 1.0f), src, W, H);
    for (int y0 = 0; y0 + 3 <= H; y0 += 3)
        for (int x0 = 0; x0 + 3 <= W; x0 += 3) {
            for (int c : px(out, W, x0 + 1, y0 + 1))
                ASSERT_NEAR(c, 39176, 2) << x0 << "," << y0;
            const auto s = px(src, W, x0 + 1, y0 + 1), l = px(lit, W, x0 + 1, y0 + 1);
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(l[std::size_t(c)], MP_frameF2S(MP_frameS2F(std::uint16_t(s[std::size_t(c)])) * 1.0f *
                                                         centreLight()))
                    << x0 << "," << y0;
        }
}

// The spheres drawn in row bands equal the spheres drawn cell row by cell
// row on one thread, at 1 and 8 threads, in place and not, with and without
// the layer step: on a flat picture (every pixel halfway between two
// centres a tie the earlier sphere wins), noise, the photograph and the
// corner colours, for cells of 3, 12 and 31 pixels on a picture whose
// sides are no multiple of them.
TEST(BubbleTea, BandsEqualTheOneThreadSpheres)
{
    const int W = 203, H = 157;
    std::vector<mptest::CheckPicture> pictures = mptest::checkPictures(W, H);
    pictures.push_back({"flat", W, H, flat(W, H, 30000, 20000, 10000)});
    for (const mptest::CheckPicture &pic : pictures)
        for (float raster : {0.0f, 0.25f, 0.8f})
            for (float opacity : {100.0f, 60.0f}) {
                SCOPED_TRACE(pic.name + " raster " + std::to_string(raster) + " opacity " + std::to_string(opacity));
                MP_Params p = tea(raster, 0.4f);
                fixtures::setLayer(p, 3, 0, opacity);
                MP_bubbleTeaOneThreadForTest(true);
                const Buffer16 want = mptest::runEntry(MP_calcPixelBubble, p, pic.pixels, W, H, 1, false);
                MP_bubbleTeaOneThreadForTest(false);
                for (int threads : {1, 8})
                    for (bool inPlace : {false, true}) {
                        int rc = -9;
                        const Buffer16 got =
                            mptest::runEntry(MP_calcPixelBubble, p, pic.pixels, W, H, threads, inPlace, nullptr, nullptr, &rc);
                        EXPECT_EQ(rc, 0);
                        EXPECT_EQ(mptest::countDiffering(got, want), 0u) << threads << " " << inPlace;
                    }
            }
}

// Without memory for its table of cell means Bubble-Tea fails with -1, at
// the full size and on the finer lattice of a smaller render alike, and
// leaves the destination as it was: a failure, never a cancel.
TEST(BubbleTea, NoMemoryForTheCellMeansIsAFailure)
{
    const int W = 64, H = 48;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 5);
    for (float psf : {1.0f, 0.5f}) {
        SCOPED_TRACE(psf);
        MP_Params p = tea(0.25f, 0.5f);
        p.previewscalingfactor = psf;
        Buffer16 s = src, d(src.size(), 0x5A5A);
        MP_bubbleTeaFailMeansForTest(true);
        const int rc = MP_calcPixelBubble(W, H, s.data(), d.data(), 6, 6, &p);
        MP_bubbleTeaFailMeansForTest(false);
        EXPECT_EQ(rc, -1);
        EXPECT_EQ(d, Buffer16(src.size(), 0x5A5A));
    }
}

namespace {

// Bubble-Tea written out pixel by pixel: the cells in reading order, each
// sphere over its whole box, every value from the rule.
Buffer16 teaByRule(const Buffer16 &src, int W, int H, const BubbleTeaDerived &d)
{
    Buffer16 out(src.size(), 0);
    std::vector<float> coverage(std::size_t(W) * std::size_t(H), 0.0f);
    const int t = d.t;
    const float norm = d.lx * d.lx + d.ly * d.ly + 1.0f;
    for (int y0 = 0; y0 < H; y0 += t)
        for (int x0 = 0; x0 < W; x0 += t) {
            const int x1 = std::min(W, x0 + t), y1 = std::min(H, y0 + t);
            double sum[3] = {0.0, 0.0, 0.0};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += src[3 * (std::size_t(y) * W + x) + c];
            const float n = float((y1 - y0) * (x1 - x0));
            float a[3];
            for (int c = 0; c < 3; ++c)
                a[c] = float(sum[c]) * MP_FRAME_C / n;
            const float rho = (a[0] + a[1] + a[2] + 0.5f) * 0.3333f * d.g;
            const float D = rho / d.g * 0.5f;
            const int cxc = (x0 + x1) >> 1, cyc = (y0 + y1) >> 1;
            for (int y = std::max(0, y0 - int(D * float(t))); y < std::min(H, y0 + int((1.0f + D) * float(t))); ++y)
                for (int x = std::max(0, x0 - int(float(t) * D)); x < std::min(W, x0 + int(float(t) * (1.0f + D)));
                     ++x) {
                    const int dx = x - cxc, dy = y - cyc;
                    if (!(float(dx * dx) < rho * rho - float(dy * dy)))
                        continue;
                    const std::size_t p = std::size_t(y) * W + x;
                    const float u = 1.0f - std::sqrt(float(dx * dx + dy * dy)) / (rho + 0.001f);
                    if (!(coverage[p] < u))
                        continue;
                    coverage[p] = u;
                    const float h = std::sqrt(u);
                    const float nx = float(dx) / float(t), ny = float(dy) / float(t);
                    const float dd = (d.lx * nx + d.ly * ny + h) / (std::sqrt(nx * nx + ny * ny + h * h) * norm);
                    float d16 = dd * dd;
                    d16 *= d16, d16 *= d16, d16 *= d16;
                    const float light = d16 + h;
                    for (int c = 0; c < 3; ++c)
                        out[3 * p + c] = MP_frameF2S((MP_frameS2F(src[3 * p + c]) * d.k + a[c] * (1.0f - d.k)) * light);
                }
        }
    return out;
}

} // namespace

// Every pixel as the rule gives it, on every vector path: ties between
// spheres on a flat picture, noise and the photograph, cells of 3, 12
// and 31 pixels.
TEST(BubbleTea, PixelsFollowTheRule)
{
    const int W = 203, H = 157;
    std::vector<mptest::CheckPicture> pictures = mptest::checkPictures(W, H);
    pictures.push_back({"flat", W, H, flat(W, H, 30000, 20000, 10000)});
    for (const mptest::CheckPicture &pic : pictures)
        for (float raster : {0.0f, 0.25f, 0.8f})
            for (int path : mptest::rowPaths()) {
                SCOPED_TRACE(pic.name + " raster " + std::to_string(raster) + " " + mptest::rowPathName(path));
                mptest::RowPath forced(path);
                const MP_Params p = tea(raster, 0.4f);
                const BubbleTeaDerived d = MP_bubbleTeaDerived(W, H, raster, 0.4f, 0.65f, 0.35f);
                const Buffer16 got = mptest::runEntry(MP_calcPixelBubble, p, pic.pixels, W, H, 8, false);
                EXPECT_EQ(mptest::countDiffering(got, teaByRule(pic.pixels, W, H, d)), 0u);
            }
}

// A render at preview scale s shows the full-size spheres made s times
// smaller: a photograph of 600 x 400 at the add-on preset's "Struktur" and
// light, with a raster of 8 and of 15 full-size pixels, rendered at 0.4,
// 0.1 and 0.035 of its side from the photograph made as small, against the
// full-size result made as small by area. The small render takes each
// cell's mean, and so its sphere's size, from the photograph made small,
// and samples the sharp-edged spheres on black at points of its own, so it
// stays within 5 levels (0.8 to 3.1 here), not at 0. The full size keeps
// its bits.
TEST(BubbleTea, RenderedSmallerIsTheFullSizeMadeSmaller)
{
    const int W = 600, H = 400;
    const Buffer16 photo = mptest::photoRGB48(W, H);
    ASSERT_FALSE(photo.empty());
    struct Case {
        float raster;
        std::uint64_t fullSum;
    };
    for (const Case c : {Case{0.25f, 0x924c93ac32813170ull}, Case{0.6f, 0x8d1343d44694a9cdull}}) {
        const Buffer16 full = apply(MP_calcPixelBubble, tea(c.raster, 0.5f), photo, W, H);
        EXPECT_EQ(fixtures::checksum(full), c.fullSum) << std::hex << fixtures::checksum(full);
        for (float s : {0.4f, 0.1f, 0.035f}) {
            const int w = int(float(W) * s + 0.5f), h = int(float(H) * s + 0.5f);
            MP_Params p = tea(c.raster, 0.5f);
            p.previewscalingfactor = s;
            const double levels =
                levelsApart(apply(MP_calcPixelBubble, p, shrinkByArea(photo, W, H, w, h), w, h),
                            shrinkByArea(full, W, H, w, h));
            EXPECT_LT(levels, 5.0) << "raster " << c.raster << " scale " << s;
        }
    }
}

// A render with more pixels than the lattice's bound holds at two points
// a pixel (8 million points: a 24-megapixel photograph's preview at 0.4
// has 3.8 million pixels) draws the full size's cells at one point a
// pixel. It fell back to cells on its own raster and lay 22 levels from the
// saved result made small. Here 1462 x 1462 pixels at 0.9 of a photograph
// of 1624 x 1624: 2.1 million pixels, past the bound at two points across.
TEST(BubbleTea, ARenderPastTheLatticeBoundStillDrawsTheFullSizesCells)
{
    const int W = 1624, H = 1624, w = 1462, h = 1462;
    const Buffer16 photo = mptest::photoRGB48(W, H);
    ASSERT_FALSE(photo.empty());
    const Buffer16 full = apply(MP_calcPixelBubble, tea(0.25f, 0.5f), photo, W, H);
    MP_Params p = tea(0.25f, 0.5f);
    p.previewscalingfactor = float(w) / float(W);
    const double levels =
        levelsApart(apply(MP_calcPixelBubble, p, shrinkByArea(photo, W, H, w, h), w, h), shrinkByArea(full, W, H, w, h));
    EXPECT_LT(levels, 5.0);
}

// A render's short side is truncated: it covers up to a pixel more of the
// full size than the scale (the long side's share) says. Each axis takes
// its own share of the full size the pipeline sets: with the scale for
// both, the spheres of the bottom rows stood most of a render pixel too
// high and their cells' size came from a short side 1 / scale pixels off
// (a card of a 1920 x 1200 photograph lay 33 levels from the saved
// result). Here 1000 x 599 at 0.1 (100 x 59, standing for 6.0 pixels
// across and 10.15 down) and at 0.4 (400 x 239).
TEST(BubbleTea, EachAxisOfASmallerRenderStandsForItsShareOfTheFullSize)
{
    const int W = 1000, H = 599;
    const Buffer16 photo = mptest::photoRGB48(W, H);
    ASSERT_FALSE(photo.empty());
    const Buffer16 full = apply(MP_calcPixelBubble, tea(0.25f, 0.5f), photo, W, H);
    for (const int w : {100, 400}) {
        const float s = float(w) / float(W);
        const int h = int(float(H) * s);
        MP_Params p = tea(0.25f, 0.5f);
        p.previewscalingfactor = s;
        // The run tells the full size, as the pipeline does.
        const MP_RenderScaleRun run(MP_RenderScale::of(W, H, w, h));
        const double levels = levelsApart(apply(MP_calcPixelBubble, p, shrinkByArea(photo, W, H, w, h), w, h),
                                          shrinkByArea(full, W, H, w, h));
        EXPECT_LT(levels, 5.0) << w << " x " << h;
    }
}
