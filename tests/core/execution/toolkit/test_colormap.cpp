#include "core/execution/toolkit/MP_colormap.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using fixtures::Buffer16;

namespace {

// Restores the settings the tests change.
class ColmapTest : public ::testing::Test
{
protected:
    void SetUp() override { threads_ = MP_UI_GetIdealThreadCount(); }
    void TearDown() override
    {
        MP_UI_SetAdaptiveLumPerPixelMode(0);
        MP_UI_SetIdealThreadCount(threads_);
        MP_SetColmapMaskServices(nullptr);
        MP_free_TMcalcColmap();
    }
    int threads_ = 1;
};

// The box blur written the slow way: output x averages the 2r samples
// x - r + 1 .. x + r (indices limited to the image) with the same
// fixed-point division, horizontally then vertically, `passes` times.
Buffer16 naiveBlur(const Buffer16 &src, int w, int h, int radius, int passes)
{
    int r = std::min(radius / passes, w - 1);
    Buffer16 cur = src;
    if (r < 1)
        return cur;
    const std::uint64_t f = 65536 / (2 * r);
    auto avg = [f](std::uint64_t sum) { return (unsigned short)((f * (sum >> 8)) >> 8); };
    for (int p = 0; p < passes; ++p) {
        Buffer16 tmp(cur.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    std::uint64_t s = 0;
                    for (int k = x - r + 1; k <= x + r; ++k)
                        s += cur[(std::size_t(y) * w + std::clamp(k, 0, w - 1)) * 3 + c];
                    tmp[(std::size_t(y) * w + x) * 3 + c] = avg(s);
                }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    std::uint64_t s = 0;
                    for (int k = y - r + 1; k <= y + r; ++k)
                        s += tmp[(std::size_t(std::clamp(k, 0, h - 1)) * w + x) * 3 + c];
                    cur[(std::size_t(y) * w + x) * 3 + c] = avg(s);
                }
    }
    return cur;
}

Buffer16 colourMapOf(const Buffer16 &src, int w, int h, int mode, float scale = 1.0f)
{
    MP_UI_SetAdaptiveLumPerPixelMode(mode);
    Buffer16 map(src.size(), 7);
    MP_calcTMcalcColmap(src.data(), map.data(), w, h, 6, 6, scale);
    return map;
}

} // namespace

// ---- Colour map ---------------------------------------------------------------

TEST_F(ColmapTest, ModeZeroLeavesMapAndAllocatesNothing)
{
    const Buffer16 src = fixtures::noiseRGB48(9, 5, 1);
    const Buffer16 map = colourMapOf(src, 9, 5, 0);
    EXPECT_EQ(map, Buffer16(src.size(), 7));
    EXPECT_EQ(MP_getColmapBuffers().pixels, 0);
    EXPECT_EQ(MP_getColmapBuffers().colmapb, nullptr);
}

TEST_F(ColmapTest, ProportionsOfKnownPixels)
{
    struct Case {
        unsigned short r, g, b;
        unsigned short mr, mg, mb;
    };
    const Case cases[] = {
        {65535, 0, 0, 32701, 32, 32},
        {0, 0, 0, 10922, 10922, 10922},
        {65535, 65535, 65535, 10922, 10922, 10922},
        {0, 65535, 0, 32, 32701, 32},
    };
    for (const Case &c : cases) {
        const Buffer16 map = colourMapOf(fixtures::flatRGB48(3, 2, c.r, c.g, c.b), 3, 2, 0x100);
        for (std::size_t i = 0; i < map.size(); i += 3) {
            EXPECT_EQ(map[i], c.mr);
            EXPECT_EQ(map[i + 1], c.mg);
            EXPECT_EQ(map[i + 2], c.mb);
        }
    }
}

TEST_F(ColmapTest, HighestExponentWinsAndMatchesFormula)
{
    const Buffer16 src = fixtures::noiseRGB48(17, 3, 5);
    const Buffer16 map = colourMapOf(src, 17, 3, 0x100 | 0x400);
    for (std::size_t i = 0; i < src.size(); i += 3) {
        float c[3], s = 0;
        for (int k = 0; k < 3; ++k)
            s += c[k] = powf(float(src[i + k]) * 1.5259022e-05f + 0.001f, 3.0f);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(map[i + k], int(c[k] * (32767.0f / s)));
    }
}

TEST_F(ColmapTest, ModeDecoding)
{
    EXPECT_EQ(MP_decodeColmapMode(0x20 | 0x80).passes, 4);
    EXPECT_EQ(MP_decodeColmapMode(0x40).passes, 3);
    EXPECT_EQ(MP_decodeColmapMode(0).passes, 1);
    EXPECT_EQ(MP_decodeColmapMode(0x100 | 0x800).exponent, 4);
    EXPECT_FLOAT_EQ(MP_decodeColmapMode(0x1000 | 0x4000).blurFraction, 0.075f);
    EXPECT_FLOAT_EQ(MP_decodeColmapMode(0x20000).detailFraction, 0.05f);
    EXPECT_FLOAT_EQ(MP_decodeColmapMode(0x100).blurFraction, 0.0f);
}

TEST_F(ColmapTest, BlurRadiusOfThePart)
{
    const MP_ColmapMode m = MP_decodeColmapMode(0x100 | 0x1000);
    EXPECT_EQ(m.passes, 1);
    EXPECT_EQ(MP_colmapBlurRadius(400, 300, m, 1.0f), 7);
    // Tiny images and NaN scales fall back to one step per pass.
    EXPECT_EQ(MP_colmapBlurRadius(4, 3, m, 1.0f), 1);
    EXPECT_EQ(MP_colmapBlurRadius(400, 300, MP_decodeColmapMode(0x1000 | 0x80), NAN), 4);
}

TEST_F(ColmapTest, BlurredMapMatchesNaiveReference)
{
    // 400 x 300 with 0x100 | 0x1000: radius 7, one pass.
    const int w = 400, h = 300;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 11);
    const Buffer16 sharp = colourMapOf(src, w, h, 0x100);
    const Buffer16 blurred = colourMapOf(src, w, h, 0x100 | 0x1000);
    EXPECT_EQ(blurred, naiveBlur(sharp, w, h, 7, 1));
}

TEST_F(ColmapTest, BlurCasesMatchReference)
{
    struct Case {
        int w, h, radius, passes;
    };
    const Case cases[] = {
        {31, 17, 6, 2},  // two passes
        {5, 9, 100, 1},  // radius beyond the width: width - 1
        {40, 3, 9, 1},   // radius beyond the height
        {1, 7, 5, 1},    // one column: identity
        {1, 1, 3, 1},    // 1 x 1
        {13, 1, 4, 4},   // one row, four passes
    };
    for (const Case &c : cases) {
        const Buffer16 src = fixtures::noiseRGB48(c.w, c.h, 3);
        Buffer16 dst(src.size(), 1), tmp(src.size());
        ASSERT_EQ(MP_MT_BlurColmap(c.radius, c.passes, c.w, c.h, src.data(), dst.data(), tmp.data(), 6, 6), 0);
        EXPECT_EQ(dst, naiveBlur(src, c.w, c.h, c.radius, c.passes)) << c.w << "x" << c.h << " r" << c.radius;
        // In place gives the same.
        Buffer16 inplace = src;
        MP_MT_BlurColmap(c.radius, c.passes, c.w, c.h, inplace.data(), inplace.data(), tmp.data(), 6, 6);
        EXPECT_EQ(inplace, dst);
    }
}

TEST_F(ColmapTest, BlurMissingBuffersReportAndChangeNothing)
{
    Buffer16 src = fixtures::noiseRGB48(4, 4, 2), dst(src.size(), 9);
    EXPECT_EQ(MP_MT_BlurColmap(2, 1, 4, 4, src.data(), dst.data(), nullptr, 6, 6), -2);
    EXPECT_EQ(dst, Buffer16(src.size(), 9));
}

TEST_F(ColmapTest, OneAndManyThreadsAgree)
{
    const int w = 123, h = 77;
    const Buffer16 src = fixtures::gradientRGB48(w, h);
    MP_UI_SetIdealThreadCount(1);
    const Buffer16 one = colourMapOf(src, w, h, 0x200 | 0x2000 | 0x40);
    MP_UI_SetIdealThreadCount(7);
    const Buffer16 many = colourMapOf(src, w, h, 0x200 | 0x2000 | 0x40);
    EXPECT_EQ(one, many);
}

TEST_F(ColmapTest, BuffersOnlyGrowAndFreeResets)
{
    MP_alloc_TMcalcColmap(10, 10);
    const MP_ColmapBuffers a = MP_getColmapBuffers();
    EXPECT_EQ(a.pixels, 100);
    MP_alloc_TMcalcColmap(5, 20);
    EXPECT_EQ(MP_getColmapBuffers().colmapb, a.colmapb);
    MP_alloc_TMcalcColmap(11, 10);
    EXPECT_EQ(MP_getColmapBuffers().pixels, 110);
    MP_free_TMcalcColmap();
    EXPECT_EQ(MP_getColmapBuffers().pixels, 0);
    EXPECT_EQ(MP_getColmapBuffers().lumpic, nullptr);
}

namespace {
// Fake mask services: the detail mask is 65535 in the left half and 0 in
// the right half; normalising and blurring leave it alone.
int g_fakeWidth = 0;
void fakeLum(const unsigned short *, const unsigned short *, unsigned short *out, int w, int h, MP_Params *)
{
    std::memset(out, 0, std::size_t(w) * h * 2);
}
void fakeDetail(int, int, int w, int h, unsigned short *, unsigned short *det, float, float, float, MP_Params *)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            det[std::size_t(y) * w + x] = x < g_fakeWidth / 2 ? 65535 : 0;
}
void fakeNormalize(unsigned short *, int, int, MP_Params *) {}
void fakeBlur(unsigned short *, int, int, unsigned short *, float) {}
} // namespace

TEST_F(ColmapTest, DetailBlendKeepsSharpMapWhereDetailIs)
{
    const int w = 40, h = 30;
    g_fakeWidth = w;
    const MP_ColmapMaskServices services = {fakeLum, fakeDetail, fakeNormalize, fakeBlur};
    MP_SetColmapMaskServices(&services);
    const Buffer16 src = fixtures::noiseRGB48(w, h, 21);
    const Buffer16 sharp = colourMapOf(src, w, h, 0x100);
    // 0x8000: radius max(1, (int)(30 * 0.1)) = 3.
    const Buffer16 blurred = naiveBlur(sharp, w, h, 3, 1);
    const Buffer16 map = colourMapOf(src, w, h, 0x100 | 0x8000 | 0x10000);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = (std::size_t(y) * w + x) * 3 + c;
                const std::uint32_t wgt = (x < w / 2 ? 65535u : 0u) >> 1;
                EXPECT_EQ(map[i], (blurred[i] * (32767u - wgt) + sharp[i] * wgt) >> 15);
            }
}

TEST_F(ColmapTest, DetailBitWithoutServicesFallsBackToPlainBlur)
{
    const int w = 20, h = 20;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 8);
    EXPECT_EQ(colourMapOf(src, w, h, 0x100 | 0x8000 | 0x10000), colourMapOf(src, w, h, 0x100 | 0x8000));
}

// ---- Lookup tables ----------------------------------------------------------

TEST(OperatorTables, ToneCompressionCurve)
{
    MP_Pre_calcPixelLItable(0.0f);
    for (int i : {0, 1, 1000, 32768, 65535})
        EXPECT_EQ(MP_litemp_table[i], powf(float(i) * 1.5259022e-05f, 1.001f)) << i;
    MP_Pre_calcPixelLItable(0.5f);
    EXPECT_EQ(MP_litemp_table[30000], powf(30000 * 1.5259022e-05f, 0.5f * 0.999f + 1.0f + 0.001f));
    EXPECT_EQ(licomp_act, 0.5f);
}

TEST(OperatorTables, EdgeProtectionFollowsItsKeys)
{
    auto curve = [](int i, float e, float m) { return 1.0f - powf(float(i) * 1.5259022e-05f, e) * m; };
    MP_Pre_calcPixelEPtable(2.0f, 0.5f);
    EXPECT_EQ(MP_eptemp_table[40000], curve(40000, 2.0f, 0.5f));
    // A tiny multiplier used to keep the old table while the keys moved on,
    // so the table no longer matched its keys.
    MP_Pre_calcPixelEPtable(2.0f, 0.0005f);
    EXPECT_EQ(MP_eptemp_table[40000], curve(40000, 2.0f, 0.0005f));
    EXPECT_EQ(MP_eptemp_table[65535], curve(65535, 2.0f, 0.0005f));
    EXPECT_EQ(exponent_act, 2.0f);
    EXPECT_EQ(multiplier_act, 0.0005f);
    // Same keys: nothing is rebuilt.
    MP_eptemp_table[123] = 42.0f;
    MP_Pre_calcPixelEPtable(2.0f, 0.0005f);
    EXPECT_EQ(MP_eptemp_table[123], 42.0f);
    // And back to the first curve.
    MP_Pre_calcPixelEPtable(2.0f, 0.5f);
    EXPECT_EQ(MP_eptemp_table[123], curve(123, 2.0f, 0.5f));
}

TEST(OperatorTables, HdrWeighting)
{
    MP_Pre_calcPixelMWtable(0.25f);
    EXPECT_EQ(MP_mwtemp_table[32768], 0);
    EXPECT_EQ(MP_mwtemp_table[65535], 16383);
    EXPECT_EQ(MP_mwtemp_table[0], -16383);
    MP_Pre_calcPixelMWtable(1.0f); // c = 2: linear, clamped
    EXPECT_EQ(MP_mwtemp_table[65535], 32767);
    EXPECT_EQ(MP_mwtemp_table[32768 + 8192], int(0.5f * 32767.0f));
    EXPECT_EQ(MP_mwtemp_table[0], -32767);
    MP_Pre_calcPixelMWtable(NAN);
    EXPECT_EQ(MP_mwtemp_table[65535], 0);
}

TEST(OperatorTables, IndicesClampInsteadOfWrapping)
{
    MP_Pre_calcPixelLItable(0.25f);
    MP_Pre_calcPixelEPtable(1.5f, 0.75f);
    const float liTop = MP_litemp_table[65535], epTop = MP_eptemp_table[65535];
    ASSERT_NE(liTop, MP_litemp_table[0]);
    // Values just above 1 and indices past the end read the last entry.
    EXPECT_EQ(MP_litemp_lookup(1.00002f), liTop);
    EXPECT_EQ(MP_eptemp_lookup(1.5f), epTop);
    EXPECT_EQ(MP_litemp_at(65536), liTop);
    EXPECT_EQ(MP_eptemp_at(70000), epTop);
    EXPECT_EQ(MP_litemp_table[65536], liTop);
    EXPECT_EQ(MP_eptemp_table[MP_EPTEMP_TABLE_SIZE - 1], epTop);
    // Below 0 and NaN read the first entry.
    EXPECT_EQ(MP_litemp_lookup(-0.2f), MP_litemp_table[0]);
    EXPECT_EQ(MP_eptemp_lookup(NAN), MP_eptemp_table[0]);
    EXPECT_EQ(MP_mwtemp_at(-5), MP_mwtemp_table[0]);
    EXPECT_EQ(MP_lutIndex(0.5f), 32767);
}

TEST(OperatorTables, NaNArgumentsBuildDefinedTables)
{
    MP_Pre_calcPixelLItable(NAN);
    EXPECT_EQ(MP_litemp_table[30000], powf(30000 * 1.5259022e-05f, 1.001f));
    MP_Pre_calcPixelEPtable(NAN, NAN);
    EXPECT_EQ(MP_eptemp_table[30000], 1.0f);
}

// ---- Superquadric kernel and spatial weights ---------------------------------

namespace {
std::unique_ptr<MP_Params> freshParams(float exponent)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->kernel_exponent = exponent;
    for (auto &v : p->lx)
        v = 77; // left over from an earlier operator
    return p;
}
} // namespace

TEST(Superquadric, TableCases)
{
    struct Case {
        int K;
        float e;
        std::vector<int> rows; // half-widths of rows 0, 1, ...
        int lxMax;
    };
    const Case cases[] = {
        {0, 2.0f, {1}, 1},
        {4, 2.0f, {5, 3, 3, 1, 1}, 5},
        {4, 1.0f, {5, 3, 3, 3, 1}, 5},
        {-3, 2.0f, {1}, 1}, // negative radius: the smallest kernel
    };
    for (const Case &c : cases) {
        auto p = freshParams(c.e);
        MP_setKernelSuperquadricTable(c.K, p.get());
        const int K = int(c.rows.size()) - 1;
        for (int dy = -500; dy <= 500; ++dy) {
            const int want = std::abs(dy) <= K ? c.rows[std::abs(dy)] : 0;
            ASSERT_EQ(p->lx[500 + dy], want) << "K " << c.K << " dy " << dy;
        }
        EXPECT_EQ(p->lx_max, c.lxMax);
    }
}

TEST(Superquadric, RadiusAboveTableIsLimitedToIt)
{
    // 501 used to leave every row 0 with a maximum of 501, past the table.
    auto big = freshParams(2.0f), limit = freshParams(2.0f);
    MP_setKernelSuperquadricTable(501, big.get());
    MP_setKernelSuperquadricTable(500, limit.get());
    EXPECT_EQ(std::memcmp(big->lx, limit->lx, sizeof(big->lx)), 0);
    EXPECT_EQ(big->lx_max, limit->lx_max);
    EXPECT_EQ(big->lx[500], 501);
    EXPECT_EQ(big->lx[0], 1);
    EXPECT_EQ(big->lx[1000], 1);
}

TEST(Superquadric, DegenerateExponentsGiveWidthsWithinRadius)
{
    for (float e : {0.0f, -1.0f, NAN, 1e-6f, 50.0f}) {
        auto p = freshParams(e);
        MP_setKernelSuperquadricTable(10, p.get());
        for (int dy = -10; dy <= 10; ++dy) {
            EXPECT_GE(p->lx[500 + dy], 1);
            EXPECT_LE(p->lx[500 + dy], 11);
        }
        EXPECT_EQ(p->lx[500 + 11], 0);
    }
}

TEST(SpatialWeights, ExtentCoversTheWalkedWidths)
{
    auto p = freshParams(2.0f);
    MP_setKernelSuperquadricTable(4, p.get());
    EXPECT_EQ(MP_localexpExtent(4, p.get()), 5);  // widths are odd: 5 > 4
    EXPECT_EQ(MP_localexpExtent(9, p.get()), 9);
    EXPECT_EQ(MP_localexpExtent(900, p.get()), 500);
    EXPECT_EQ(MP_localexpExtent(-2, nullptr), 0);
}

TEST(SpatialWeights, FilledSquareFollowsFormulaNotAnEarlierRun)
{
    auto at = [](int dx, int dy) { return localexp[(dy + 500) * 1001 + dx + 500]; };
    auto weight = [](int dx, int dy, float q) {
        return expf(-float(std::min(65535, int(float(dx * dx + dy * dy) * q))) / 65535.0f);
    };
    MP_localexpFillGaussian(-20, 20, 20, 1.0f); // an earlier operator
    auto p = freshParams(2.0f);
    MP_setKernelSuperquadricTable(4, p.get());
    const int extent = MP_localexpExtent(4, p.get());
    const float q = 65535.0f / (2 * 4 * 4);
    MP_localexpFillGaussian(-extent, extent, extent, q);
    for (int dy = -extent; dy <= extent; ++dy)
        for (int dx = -extent; dx <= extent; ++dx)
            ASSERT_EQ(at(dx, dy), weight(dx, dy, q)) << dx << "," << dy;
    // Row and column 5 lie beyond the radius 4 and were filled all the same.
    EXPECT_EQ(at(5, 0), weight(5, 0, q));
    EXPECT_NE(at(5, 0), weight(5, 0, 1.0f));
    // Extents and rows beyond the table are limited to it.
    MP_localexpFillGaussian(-800, 800, 800, 0.0f);
    EXPECT_EQ(at(500, -500), 1.0f);
    EXPECT_EQ(at(-500, 500), 1.0f);
}
