// The drawing looks' worked numbers: flat pictures, single strokes, edges
// and small neighbourhoods whose results follow by hand from the looks'
// formulas, and the faults a plain version of them would have: strokes
// drawn into the caller's source or in a thread-dependent order, chalk
// marks lost between tasks, a missing paper or a failed min-max step
// taken as success, and panorama columns read outside their table.

#include "EffectsTestUtil.h"

#include "core/operators/effects/MP_drawings.h"
#include "core/runtime/MP_textures.h"
#include "resources/generate/TextureShapes.h"

#include <cmath>
#include <cstdlib>
#include <random>

namespace test_drawings_local {

using effectstest::apply;
using effectstest::Buffer16;
using effectstest::flat;
using effectstest::px;

// A record as the execution layer hands it over: luminance weights
// 0.299 / 0.587 / 0.114, the kernel table of radius K, Normal at 100 %.
MP_Params record(int layerRow, int K, float scale = 1.0f)
{
    MP_Params p = effectstest::params();
    p.previewscalingfactor = scale;
    p.kernel_exponent = 2.0f;
    MP_setKernelSuperquadricTable(K, &p);
    fixtures::setLayer(p, layerRow);
    return p;
}

MP_Params pencilRecord(float curve, float scale = 1.0f, float unit = 1.0f)
{
    MP_Params p = record(3, int(25.0f * scale), scale);
    p.unit_kernel_multiplier = unit;
    p.p[0][0] = 0.75f, p.p[1][0] = 0.5f;
    fixtures::setFlatSpline(p, 2, curve);
    return p;
}

MP_Params comicRecord(float radius = 0.5f, float scale = 0.1f)
{
    MP_Params p = record(5, int(50.0f * radius * scale), scale);
    p.p[0][0] = radius, p.p[1][0] = 0.2f, p.p[2][0] = 0.15f, p.p[3][0] = 0.48f;
    p.p[4][2] = p.p[4][3] = p.p[4][4] = 0.01f;
    return p;
}

// The chalk papers in slots 510 .. 513 as the program loads them: the
// generator's papers, side x side, in 8 bits.
void fillPapers(int side = 64)
{
    for (int slot = 510; slot <= 513; ++slot) {
        const std::vector<std::uint16_t> paper = textures::DrawChalk(slot, side, side);
        MP_UI_AllocTextureData(slot, side, side, 3, 0);
        auto *t = static_cast<std::uint8_t *>(MP_UI_GetTexturePointer(slot));
        for (std::size_t i = 0; i < paper.size(); ++i)
            t[i] = std::uint8_t(paper[i] >> 8);
    }
}

MP_Params chalkRecord()
{
    MP_Params p = record(6, 1);
    p.p[0][0] = 0.0f, p.p[1][0] = 0.75f, p.p[2][0] = 0.5f, p.p[3][0] = 1.0f, p.p[4][0] = 0.0f;
    p.p[5][2] = 0.05f, p.p[5][3] = 0.25f, p.p[5][4] = 0.2f;
    return p;
}

MP_Params hatchingRecord()
{
    MP_Params p = record(4, 1);
    p.p[0][0] = 0.495f, p.p[1][0] = 0.7f, p.p[2][0] = 0.28f, p.p[3][0] = 0.5f;
    return p;
}

MP_Params lightRecord(float smooth = 0.0f, float blend = 0.0f)
{
    MP_Params p = record(5, 1);
    p.p[0][0] = 0.75f, p.p[1][0] = 0.25f, p.p[2][0] = 0.5f, p.p[3][0] = smooth, p.p[4][0] = blend;
    return p;
}

// Seeded picture with soft regions and hard edges, so that detail, chalk
// marks and strokes all find work.
Buffer16 photoLike(int w, int h, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    Buffer16 img(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const int base = ((x / 7 + y / 5) % 3) * 20000 + 4000 * c;
                img[3 * (std::size_t(y) * w + x) + c] = std::uint16_t(std::clamp(base + int(rng() % 6000), 0, 65535));
            }
    return img;
}

int maxDiffTo(const Buffer16 &b, std::uint16_t v)
{
    int d = 0;
    for (std::uint16_t s : b)
        d = std::max(d, std::abs(int(s) - int(v)));
    return d;
}


// ---- Pencil and colour pencil -------------------------------------------------------

// Flat 20000: every difference is 0, so the line strength is 0 and the
// tone curve mixes white paper in.
TEST(Drawings, PencilOnAFlatPicture)
{
    struct Case {
        MP_KernelFunction fn;
        float curve;
        int expected;
    };
    const Case cases[] = {
        {MP_calcPixelPencilPaint, 1.0f, 65535},      {MP_calcPixelPencilPaint, 0.0f, 20000},
        {MP_calcPixelPencilPaint, 0.5f, 42767},      {MP_calcPixelColorPencilPaint, 1.0f, 65535},
        {MP_calcPixelColorPencilPaint, 0.0f, 20000}, {MP_calcPixelColorPencilPaint, 0.5f, 42767},
    };
    for (const Case &c : cases) {
        const Buffer16 out = apply(c.fn, pencilRecord(c.curve), flat(9, 7, 20000, 20000, 20000), 9, 7);
        EXPECT_LE(maxDiffTo(out, std::uint16_t(c.expected)), 1) << c.curve;
    }
}

// The difference table after a run: a neighbour brighter by d reads the
// entry of d, one darker by d the entry of d - 1 (exponent p + 0.001,
// p = 1 - (0.16 x 0.75 + 0.74)).
TEST(Drawings, PencilDifferenceTableEntries)
{
    (void)apply(MP_calcPixelPencilPaint, pencilRecord(1.0f), flat(4, 4, 100, 100, 100), 4, 4);
    const float e = 1.0f - (0.16f * 0.75f + 0.74f) + 0.001f;
    const int a = 30000;
    for (int d : {1, 2, 100, 20000, 35535}) {
        EXPECT_EQ(MP_temp_table[65536 - a + (a + d)], powf(float(d) * MP_FRAME_C, e)) << d;
        EXPECT_EQ(MP_temp_table[65536 - a + (a - d)], powf(float(d - 1) * MP_FRAME_C, e)) << d;
    }
}

// The pencil's reduced task by hand, straight from the formulas: the
// window of radius r with the record's row widths, columns clipped or
// wrapped modulo the width.
Buffer16 pencilByHand(const Buffer16 &src, int w, int h, const MP_Params &p, int r, bool wrap)
{
    const float e = 1.0f - (0.16f * p.p[0][0] + 0.74f) + 0.001f, hx = (1.0f - p.p[1][0]) * 0.5f + 0.4f;
    const float v = p.p[2][1];
    std::vector<int> lum(std::size_t(w) * h);
    for (std::size_t i = 0; i < lum.size(); ++i)
        lum[i] = (4898 * src[3 * i] + 9617 * src[3 * i + 1] + 1867 * src[3 * i + 2]) >> 14;
    auto T = [&](int a, int b) { return powf(float(b >= a ? b - a : a - b - 1) * MP_FRAME_C, e); };
    Buffer16 out(src.size());
    const int extent = std::max(r, int(p.lx_max));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = lum[std::size_t(y) * w + x];
            // The window's sum, exact in double (every value a float of at
            // least 2^-5 or 0), rounded once.
            double S = 0.0;
            float N = 0.0f;
            for (int dy = std::max(-r, -y); dy <= std::min(r, h - 1 - y); ++dy) {
                const int k = std::clamp(int(p.lx[500 + dy]), 0, extent);
                const int lo = wrap ? -k : std::max(-k, -x), hi = wrap ? k : std::min(k, w - 1 - x);
                for (int dx = lo; dx <= hi; ++dx)
                    S += double(T(a, lum[std::size_t(y + dy) * w + ((x + dx) % w + w) % w]));
                N += float(hi - lo + 1);
            }
            const float E = (float(S) / N - 0.4f) * 1.66666f;
            const float paper = E < 0.0f ? 65535.0f : (1.0f - powf(float(int(E * 65535.0f)) * MP_FRAME_C, hx)) * 65535.0f;
            for (int c = 0; c < 3; ++c)
                out[3 * (std::size_t(y) * w + x) + c] =
                    std::uint16_t(int(float(src[3 * (std::size_t(y) * w + x) + c]) * (1.0f - v) + v * paper));
        }
    return out;
}

// The radius is max(2, trunc(25 x preview scale x unit multiplier)): a
// window of another radius gives other lines. In panorama mode a picture
// narrower than the window (3 columns against a radius of 12) wraps round
// as often as it needs, read from one table per run.
TEST(Drawings, PencilWindowRadiusAndPanorama)
{
    struct Case {
        float scale, unit;
        int r;
        int w, h;
        int pano;
    };
    const Case cases[] = {
        {0.1f, 0.5f, 2, 23, 17, 0}, {0.5f, 1.0f, 12, 31, 29, 0}, {0.5f, 1.0f, 12, 3, 29, 1}, {0.2f, 1.0f, 5, 2, 9, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << " " << c.w << "x" << c.h << " pano " << c.pano);
        MP_panoramamode = c.pano;
        std::mt19937 rng(7);
        Buffer16 src(std::size_t(c.w) * c.h * 3);
        for (auto &s : src)
            s = std::uint16_t(rng() % 9000 + ((&s - src.data()) % 5 == 0 ? 30000 : 0));
        MP_Params p = pencilRecord(0.8f, c.scale, c.unit);
        MP_setKernelSuperquadricTable(int(25.0f * c.scale), &p);
        const Buffer16 out = apply(MP_calcPixelPencilPaint, p, src, c.w, c.h);
        EXPECT_EQ(out, pencilByHand(src, c.w, c.h, p, c.r, c.pano != 0));
        EXPECT_NE(out, pencilByHand(src, c.w, c.h, p, c.r + 1, c.pano != 0));
    }
    MP_panoramamode = 0;
}

// ---- Comic ------------------------------------------------------------------------

// Flat pictures at the defaults: no lines, the brightened, solarized and
// stepped grey.
TEST(Drawings, ComicOnFlatPictures)
{
    const int cases[][2] = {{19660, 16547}, {40000, 43282}};
    for (const auto &c : cases) {
        const auto v = std::uint16_t(c[0]);
        const Buffer16 out = apply(MP_calcPixelComicPaint, comicRecord(), flat(12, 10, v, v, v), 12, 10);
        EXPECT_LE(maxDiffTo(out, std::uint16_t(c[1])), 2) << c[0];
    }
}

// "Abstufungen" 0: the step q is 0.302, so a value times its step factor
// is one of 0, 0.302, 0.604, 0.906 (0 standing for the 0.001 floor).
TEST(Drawings, ComicFewestToneSteps)
{
    MP_Params p = comicRecord();
    p.p[3][0] = 0.0f;
    (void)apply(MP_calcPixelComicPaint, p, flat(4, 4, 100, 100, 100), 4, 4);
    for (int i = 1; i < 65536; i += 7) {
        const float x = float(i) * MP_FRAME_C, stepped = x * MP_temp5_table[i];
        const float nearest = std::round(stepped / 0.302f) * 0.302f;
        ASSERT_NEAR(stepped, x < 0.302f ? MP_min(x, 0.001f) : nearest, 2e-4f) << i;
        ASSERT_LE(nearest, 0.907f);
    }
}

// At the full size, with r = 1 and row half-widths 1, an interior pixel
// samples its four diagonal neighbours and the top-left pixel only itself:
// changing the pixels it does not sample leaves its result, changing one
// it samples does not. Differences stay small, so no line is drawn.
TEST(Drawings, ComicSamplingGridShiftsAtTheBorder)
{
    MP_Params p = comicRecord(0.02f, 1.0f);
    p.p[1][0] = 0.0f;
    MP_setKernelSuperquadricTable(1, &p);
    ASSERT_EQ(p.lx[499], 1);
    const int W = 5, H = 5;
    // A neighbour changed to a slightly redder colour of about the same
    // luminance moves the hue of the average where it is sampled.
    auto run = [&](std::initializer_list<std::array<int, 2>> changed) {
        Buffer16 img = flat(W, H, 20000, 20000, 20000);
        for (const auto &c : changed) {
            unsigned short *q = &img[3 * (c[1] * W + c[0])];
            q[0] = 21500, q[1] = 19500, q[2] = 20000;
        }
        return apply(MP_calcPixelComicPaint, p, img, W, H);
    };
    const Buffer16 base = run({});
    // (2, 2): the orthogonal neighbours are not read, a diagonal one is.
    EXPECT_EQ(px(run({{2, 1}, {1, 2}, {3, 2}, {2, 3}}), W, 2, 2), px(base, W, 2, 2));
    EXPECT_NE(px(run({{1, 1}}), W, 2, 2), px(base, W, 2, 2));
    // (0, 0): only itself.
    EXPECT_EQ(px(run({{1, 0}, {0, 1}, {1, 1}}), W, 0, 0), px(base, W, 0, 0));
}

// A black centre (luminance 0) keeps the plain average of its samples (at
// the full size with r = 1 its four diagonal neighbours), only brightened:
// log2(1 + A).
TEST(Drawings, ComicBlackCentreKeepsThePlainAverage)
{
    MP_Params p = comicRecord(0.02f, 1.0f);
    p.p[1][0] = 0.0f;
    MP_setKernelSuperquadricTable(1, &p);
    const int W = 5, H = 5;
    Buffer16 img = flat(W, H, 1000, 500, 200);
    img[3 * (2 * W + 2)] = img[3 * (2 * W + 2) + 1] = img[3 * (2 * W + 2) + 2] = 0;
    const Buffer16 out = apply(MP_calcPixelComicPaint, p, img, W, H);
    const int in[3] = {1000, 500, 200};
    for (int c = 0; c < 3; ++c) {
        const float A = float(4 * in[c]) * (MP_FRAME_C * (1.0f / 4.0f));
        const float expected = logf(float(int(A * 65535.0f)) * MP_FRAME_C + 1.0f) * (1.0f / logf(2.0f));
        EXPECT_NEAR(out[3 * (2 * W + 2) + c], int(expected * 65535.0f), 1) << c;
    }
}

// ---- Chalk ------------------------------------------------------------------------

// A flat picture has no detail, hence no marks: the paper is the hue
// (0.05, 0.25, 0.2), and "Blenden" 1 gives the source instead.
TEST(Drawings, ChalkOnAFlatPictureIsThePaper)
{
    fillPapers();
    const Buffer16 src = flat(11, 9, 20000, 30000, 40000);
    Buffer16 out = apply(MP_calcPixelChalkPaint, chalkRecord(), src, 11, 9);
    for (int x : {0, 5, 10})
        EXPECT_EQ(px(out, 11, x, 4), (std::array<int, 3>{3276, 16383, 13107}));
    MP_Params p = chalkRecord();
    p.p[4][0] = 1.0f;
    EXPECT_EQ(apply(MP_calcPixelChalkPaint, p, src, 11, 9), src);
}

// The four papers: grey, within 0.3 .. 1, the same on every call, each
// its own, and tileable: the step across the seam (last column to the
// first, last row to the first) is no larger than a step inside.
TEST(Drawings, ChalkPapersTileAndDiffer)
{
    const int S = 512;
    std::vector<std::vector<std::uint16_t>> papers;
    for (int slot = 510; slot <= 513; ++slot) {
        SCOPED_TRACE(slot);
        const std::vector<std::uint16_t> p = textures::DrawChalk(slot, S, S);
        ASSERT_EQ(p.size(), std::size_t(S) * S * 3);
        EXPECT_EQ(p, textures::DrawChalk(slot, S, S));
        auto g = [&](int x, int y) { return int(p[3 * (std::size_t(y) * S + x) + 1]); };
        double inner = 0.0, seamX = 0.0, seamY = 0.0;
        for (int i = 0; i < S; ++i) {
            inner += std::abs(g(S / 2, i) - g(S / 2 + 1, i)) + std::abs(g(i, S / 2) - g(i, S / 2 + 1));
            seamX += std::abs(g(S - 1, i) - g(0, i));
            seamY += std::abs(g(i, S - 1) - g(i, 0));
        }
        EXPECT_LE(seamX, inner);
        EXPECT_LE(seamY, inner);
        for (std::size_t i = 0; i < p.size(); i += 3) {
            ASSERT_EQ(p[i], p[i + 1]);
            ASSERT_EQ(p[i + 2], p[i + 1]);
            ASSERT_GE(p[i], 19660);
        }
        for (const auto &other : papers)
            EXPECT_NE(p, other);
        papers.push_back(p);
    }
    EXPECT_TRUE(textures::DrawChalk(509, S, S).empty());
}

// The colour map: "Bleichen" 1 (k = 16384) gives white chalk whatever the
// colour, "Bleichen" 0 keeps the hue with the largest channel at 65535.
TEST(Drawings, ChalkColourMap)
{
    struct Case {
        std::array<unsigned short, 3> in;
        int k;
        std::array<int, 3> out;
    };
    const Case cases[] = {
        {{30000, 15000, 0}, 16384, {65535, 65535, 65535}},
        {{0, 0, 0}, 16384, {65535, 65535, 65535}},
        {{0, 0, 0}, 0, {65535, 65535, 65535}},
        {{30000, 15000, 0}, 0, {65535, 32769, 2}},
    };
    for (const Case &c : cases) {
        unsigned short out[3];
        MP_chalkColourMap(c.in.data(), out, c.k);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(out[ch], c.out[ch], 1) << c.k << " " << ch;
    }
}

// Types 1 and 2 scale the paper pattern by 0.4.
TEST(Drawings, ChalkPaperScaleByType)
{
    const float s2 = 0.5f, sigma = 20.0f * s2 + 2.0f;
    const float expected[4] = {sigma, sigma * 0.4f, sigma * 0.4f, sigma};
    for (int t = 0; t < 4; ++t)
        EXPECT_FLOAT_EQ(MP_chalkTextureScale(t, s2), expected[t]) << t;
}

// A mark of radius 3 is a cone trunc((1 - d2 / 9) o); at a corner it is
// cut at the two sides it touches and nowhere else.
TEST(Drawings, ChalkMarkIsCutAtTheBorderOnly)
{
    const int W = 9, H = 9;
    const float c = 3.0f * 65535.0f / 65535.0f + 0.01f; // rho = trunc(o / 65535 c) = 3 for o = 65535
    for (const auto &at : {std::array<int, 2>{0, 0}, {8, 8}, {4, 4}, {0, 4}}) {
        std::vector<unsigned short> detail(W * H, 0), chalk(W * H, 0);
        detail[at[1] * W + at[0]] = 65535;
        MP_chalkStampRows(detail.data(), chalk.data(), W, H, 0, H, c);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int d2 = (x - at[0]) * (x - at[0]) + (y - at[1]) * (y - at[1]);
                const int expected = d2 < 9 ? int((1.0f - float(d2) * (1.0f / 9.0f)) * 65535.0f) : 0;
                ASSERT_EQ(chalk[y * W + x], expected) << at[0] << "," << at[1] << " at " << x << "," << y;
            }
    }
}

// Marks reach rows of other tasks; the chalk map is the maximum of all
// marks whatever order the tasks run in: eight threads give the bits of
// one, run after run.
TEST(Drawings, ChalkMarksDoNotDependOnTheThreads)
{
    fillPapers();
    const int W = 40, H = 300;
    const Buffer16 src = photoLike(W, H, 3);
    MP_Params p = chalkRecord();
    p.p[1][0] = 1.0f, p.p[2][0] = 0.0f;
    Buffer16 one;
    {
        fixtures::ThreadCountGuard t(1);
        one = apply(MP_calcPixelChalkPaint, p, src, W, H);
    }
    fixtures::ThreadCountGuard t(8);
    for (int run = 0; run < 6; ++run)
        ASSERT_EQ(apply(MP_calcPixelChalkPaint, p, src, W, H), one) << run;
}

// No paper in the slot (empty or of no size) and a min-max step that
// cannot get its buffer end the run with -1, the destination untouched.
TEST(Drawings, ChalkWithoutPaperOrMinMaxStepFails)
{
    const int W = 12, H = 10;
    const Buffer16 src = photoLike(W, H, 4);
    auto runOnce = [&](const MP_Params &p) {
        Buffer16 s = src, d(src.size(), 4242);
        const int rc = MP_calcPixelChalkPaint(W, H, s.data(), d.data(), 6, 6, const_cast<MP_Params *>(&p));
        if (rc != 0) {
            EXPECT_EQ(d, Buffer16(src.size(), 4242));
        }
        return rc;
    };
    MP_Params p = chalkRecord();
    fillPapers();
    MP_UI_FreeTextureData(510);
    EXPECT_EQ(runOnce(p), -1) << "empty slot";
    MP_UI_SetTextureData(510, 0, 0, std::malloc(16), 3);
    EXPECT_EQ(runOnce(p), -1) << "no size";
    fillPapers();
    // The chalk's own images fit, the min-max step's larger one does not.
    MP_ClearBuffer();
    MP_frameSetAllocLimit(std::uint64_t(W) * H * 6);
    EXPECT_EQ(runOnce(p), -1) << "min-max step";
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(runOnce(p), 0);
}

// ---- Hatching ---------------------------------------------------------------------

TEST(Drawings, HatchingStrokeCountAndBatches)
{
    EXPECT_EQ(MP_hatchingStrokeCount(100, 100, 0.0f), 500);
    EXPECT_EQ(MP_hatchingBatchEnd(0, 500), 499); // one batch, 499 strokes
    EXPECT_EQ(MP_hatchingStrokeCount(300, 200, 1.0f), 125000);
    EXPECT_EQ(MP_hatchingBatchEnd(0, 125000), 65536);
    EXPECT_EQ(MP_hatchingBatchEnd(65536, 125000), 124999);
}

// One stroke (x0 = 10, y0 = 5, half-length 4, opacity 0.4, upright) on
// black with a white pixel at (10, 9) under its middle: white, tapered in
// 14-bit steps, split between columns 10 and 11.
TEST(Drawings, HatchingOneStroke)
{
    const int W = 30, H = 30;
    Buffer16 img(std::size_t(W) * H * 3, 0);
    for (int c = 0; c < 3; ++c)
        img[3 * (9 * W + 10) + c] = 65535;
    MP_HatchStroke s{10.0f, 5.0f, 0.4f, 4.0f, 65535};
    MP_hatchingDrawStroke(img.data(), W, H, s, 0.0f, 0, H);
    EXPECT_EQ(s.state, 0);
    const int col10[8] = {0, 4091, 8187, 12283, 65531, 20475, 24571, 16379};
    const int col11[8] = {0, 3835, 7163, 9979, 12283, 14075, 15355, 12283};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(px(img, W, 10, 5 + k), (std::array<int, 3>{col10[k], col10[k], col10[k]})) << 5 + k;
        EXPECT_EQ(px(img, W, 11, 5 + k), (std::array<int, 3>{col11[k], col11[k], col11[k]})) << 5 + k;
    }
    EXPECT_EQ(px(img, W, 10, 13)[0], 0);
    // Drawn once only.
    const Buffer16 again = img;
    MP_hatchingDrawStroke(img.data(), W, H, s, 0.0f, 0, H);
    EXPECT_EQ(img, again);
}

// Four bands on every machine: one thread and eight draw overlapping
// strokes in the same order; the caller's source is never drawn into.
TEST(Drawings, HatchingDoesNotDependOnTheThreadsAndKeepsTheSource)
{
    const int W = 60, H = 200;
    const Buffer16 src = photoLike(W, H, 5);
    MP_Params p = hatchingRecord();
    p.p[0][0] = 1.0f;
    Buffer16 one, eight;
    for (int threads : {1, 8}) {
        fixtures::ThreadCountGuard t(threads);
        Buffer16 s = src, d(src.size(), 0);
        MP_Params q = p;
        ASSERT_EQ(MP_calcPixelHatching(W, H, s.data(), d.data(), 6, 6, &q), 0);
        EXPECT_EQ(s, src) << threads;
        (threads == 1 ? one : eight) = d;
    }
    EXPECT_EQ(one, eight);
    EXPECT_NE(one, src);
    // Without its working copy the run fails and writes nothing.
    MP_ClearBuffer();
    MP_frameSetAllocLimit(64);
    Buffer16 s = src, d(src.size(), 4242);
    EXPECT_EQ(MP_calcPixelHatching(W, H, s.data(), d.data(), 6, 6, &p), -1);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(d, Buffer16(src.size(), 4242));
    EXPECT_EQ(s, src);
}

// ---- Light drawing ----------------------------------------------------------------

// "Glätten" 0: one add pass, no blur. A flat picture has no edges (black
// light); "Blenden" 1 shows the source under it. On an edge 0 | 65535 only
// the first bright column lights: 65535 x 0.3 added once, times the gain
// 0.75 x 6 x 0.7.
TEST(Drawings, LightDrawingWorkedNumbers)
{
    const Buffer16 grey = flat(8, 6, 12000, 23000, 34000);
    EXPECT_EQ(apply(MP_calcPixelLightPaint, lightRecord(), grey, 8, 6), Buffer16(grey.size(), 0));
    EXPECT_LE(fixtures::maxAbsDiff(apply(MP_calcPixelLightPaint, lightRecord(0.0f, 1.0f), grey, 8, 6), grey), 1);
    const int W = 10, H = 6;
    Buffer16 edge(std::size_t(W) * H * 3, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 5; x < W; ++x)
            for (int c = 0; c < 3; ++c)
                edge[3 * (y * W + x) + c] = 65535;
    const Buffer16 out = apply(MP_calcPixelLightPaint, lightRecord(), edge, W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c) {
                const int v = out[3 * (y * W + x) + c];
                if (x == 5)
                    ASSERT_NEAR(v, 61929, 2) << x << "," << y;
                else
                    ASSERT_EQ(v, 0) << x << "," << y;
            }
}

// ---- Oil painting -----------------------------------------------------------------

// "Radius" 0 at loop step 1: a 3 x 3 window. One bright pixel among 10000
// makes its block the mean 15555; the rest keeps its (equal) mean; a pixel
// at the exact median of its window keeps its colour.
TEST(Drawings, OilWorkedNumbers)
{
    MP_Params p = record(1, 1);
    p.p[0][0] = 0.0f;
    const int W = 9, H = 9;
    Buffer16 img = flat(W, H, 10000, 10000, 10000);
    for (int c = 0; c < 3; ++c)
        img[3 * (4 * W + 4) + c] = 60000;
    const Buffer16 out = apply(MP_calcPixelOilpaint, p, img, W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int expected = std::abs(x - 4) <= 1 && std::abs(y - 4) <= 1 ? 15555 : 10000;
            ASSERT_EQ(px(out, W, x, y), (std::array<int, 3>{expected, expected, expected})) << x << "," << y;
        }
    // The median: four darker and four brighter samples around 30000.
    Buffer16 med = flat(3, 3, 10000, 10000, 10000);
    for (int i : {5, 6, 7, 8})
        for (int c = 0; c < 3; ++c)
            med[3 * i + c] = 50000;
    for (int c = 0; c < 3; ++c)
        med[3 * 4 + c] = 30000;
    EXPECT_EQ(px(apply(MP_calcPixelOilpaint, p, med, 3, 3), 3, 1, 1), (std::array<int, 3>{30000, 30000, 30000}));
}

} // namespace test_drawings_local
