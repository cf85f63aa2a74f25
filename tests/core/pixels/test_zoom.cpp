#include "core/runtime/MP_settings.h"
#include "core/pixels/MP_zoom.h"
#include "tests/support/Fixtures.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace test_zoom_local {

namespace {

using fixtures::Buffer16;

// ---- Naive references, written straight from the rules ------------------------

struct Geo {
    int sw, sh;
    float tw, th, trow;
    float left, top, right, bottom;
};

int clampi(int v, int n) { return v < 0 ? 0 : (v >= n ? n - 1 : v); }

Buffer16 refBilinear(const Buffer16 &src, const Geo &g)
{
    const int tw = int(g.tw), th = int(g.th), trow = int(g.trow);
    Buffer16 out(std::size_t(trow) * th * 3, 0xABCD);
    const float sx = (g.right - g.left) / g.tw, sy = (g.bottom - g.top) / g.th;
    for (int i = 0; i < th; ++i) {
        const float y = g.top + float(i) * sy;
        const int yi = int(y);
        const int p = clampi(yi, g.sh), q = clampi(p + 1, g.sh);
        const int wy = int((y - float(yi)) * 16384.0f);
        for (int j = 0; j < tw; ++j) {
            const float x = g.left + float(j) * sx;
            const int xi = int(x);
            const int a = clampi(xi, g.sw), b = clampi(a + 1, g.sw);
            const int wx = int((x - float(xi)) * 16384.0f);
            for (int c = 0; c < 3; ++c) {
                auto S = [&](int r, int col) { return int(src[(std::size_t(r) * g.sw + col) * 3 + c]); };
                const int L = (S(q, a) * wy + S(p, a) * (16384 - wy)) >> 14;
                const int R = (S(q, b) * wy + S(p, b) * (16384 - wy)) >> 14;
                out[(std::size_t(i) * trow + j) * 3 + c] = std::uint16_t((R * wx + L * (16384 - wx)) >> 14);
            }
        }
    }
    return out;
}

Buffer16 refBox(const Buffer16 &src, const Geo &g)
{
    const int tw = int(g.tw), th = int(g.th), trow = int(g.trow);
    Buffer16 out(std::size_t(trow) * th * 3, 0xABCD);
    const float sx = (g.right - g.left) / g.tw, sy = (g.bottom - g.top) / g.th;
    const int hx = int(sx * 0.5f), hy = int(sy * 0.5f);
    for (int i = 0; i < th; ++i) {
        const int cy = int(g.top) + int(float(i) * sy);
        const int y0 = std::max(0, cy - hy), y1 = std::min(g.sh, cy + hy);
        for (int j = 0; j < tw; ++j) {
            const int cx = int(g.left) + int(float(j) * sx);
            const int x0 = std::max(0, cx - hx), x1 = std::min(g.sw, cx + hx);
            int sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += src[(std::size_t(y) * g.sw + x) * 3 + c];
            const float recip = 1.0f / float((x1 - x0) * (y1 - y0));
            for (int c = 0; c < 3; ++c)
                out[(std::size_t(i) * trow + j) * 3 + c] = std::uint16_t(int(float(sum[c]) * recip));
        }
    }
    return out;
}

using ZoomFn = int (*)(const std::uint16_t *, std::uint16_t *, float, float, float, float, float, float, float,
                       float, float);

int runZoom(ZoomFn fn, const Buffer16 &src, Buffer16 &dst, const Geo &g)
{
    return fn(src.data(), dst.data(), g.tw, g.th, g.trow, float(g.sw), float(g.sh), g.left, g.top, g.right,
              g.bottom);
}

Buffer16 zoomed(ZoomFn fn, const Buffer16 &src, const Geo &g)
{
    Buffer16 dst(std::size_t(g.trow) * std::size_t(g.th) * 3, 0xABCD);
    EXPECT_EQ(runZoom(fn, src, dst, g), 0);
    return dst;
}

std::uint16_t px(const Buffer16 &b, int rowLen, int x, int y, int c = 0)
{
    return b[(std::size_t(y) * rowLen + x) * 3 + c];
}

// Restores the thread count after a test that changes it.
struct ThreadCountGuard {
    int saved = MP_UI_GetIdealThreadCount();
    ~ThreadCountGuard() { MP_UI_SetIdealThreadCount(saved); }
};

// ---- Preview size ---------------------------------------------------------------

TEST(PreviewResolution, FitsTheMegapixelLimit)
{
    float w = 0, h = 0, f = 0;
    MP_UI_calcPreviewResolution(&w, &h, &f, 4000.0f, 3000.0f, 1.0f);
    EXPECT_EQ(w, 1154.0f);
    EXPECT_EQ(h, 865.0f);
    EXPECT_NEAR(f, 0.28864f, 1e-4f);
    EXPECT_FLOAT_EQ(MP_UI_GetPreviewScalingFactor(), f);
    EXPECT_LE(double(4000.0f * f) * double(3000.0f * f), 1.0e6);

    MP_UI_calcPreviewResolution(&w, &h, nullptr, 1000.0f, 1000.0f, 1.0f);
    EXPECT_EQ(w, 1000.0f);
    EXPECT_EQ(h, 1000.0f);
    EXPECT_EQ(MP_UI_GetPreviewScalingFactor(), 1.0f);
}

TEST(PreviewResolution, UnusableSizesGiveZero)
{
    float w = -1, h = -1, f = -1;
    MP_UI_calcPreviewResolution(&w, &h, &f, std::numeric_limits<float>::quiet_NaN(), 300.0f, 1.0f);
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(h, 300.0f);
    EXPECT_EQ(f, 1.0f);
    MP_UI_calcPreviewResolution(&w, &h, &f, 1e30f, std::numeric_limits<float>::infinity(), 1.0f);
    EXPECT_TRUE(std::isfinite(w) && std::isfinite(h) && std::isfinite(f));
    MP_UI_calcPreviewResolution(nullptr, nullptr, nullptr, 5000.0f, 5000.0f, 1.0f); // no outputs: no crash
}

// ---- Dispatch and paths ------------------------------------------------------------

enum class Expect { Copy, Bilinear, Box };

struct DispatchCase {
    const char *name;
    Geo g;
    Expect path;
};

class ZoomDispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(ZoomDispatch, MatchesReferenceSingleAndBanded)
{
    ThreadCountGuard guard;
    const DispatchCase &c = GetParam();
    const Buffer16 src = fixtures::noiseRGB48(c.g.sw, c.g.sh, 7);
    Buffer16 expect;
    if (c.path == Expect::Bilinear)
        expect = refBilinear(src, c.g);
    else if (c.path == Expect::Box)
        expect = refBox(src, c.g);
    else {
        expect.assign(std::size_t(c.g.trow) * std::size_t(c.g.th) * 3, 0xABCD);
        for (int y = 0; y < int(c.g.th); ++y)
            for (int x = 0; x < int(c.g.tw); ++x)
                for (int k = 0; k < 3; ++k)
                    expect[(std::size_t(y) * int(c.g.trow) + x) * 3 + k] =
                        px(src, c.g.sw, int(c.g.left) + x, int(c.g.top) + y, k);
    }
    EXPECT_EQ(zoomed(MP_UI_zoomPreviewPicture, src, c.g), expect);
    for (int threads : {1, 8}) {
        MP_UI_SetIdealThreadCount(threads);
        EXPECT_EQ(zoomed(MP_MT_zoomPreviewPicture, src, c.g), expect) << threads << " threads";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomDispatch,
    ::testing::Values(
        DispatchCase{"EqualSizeRegion", {9, 7, 4, 3, 6, 2, 3, 6, 6}, Expect::Copy},
        DispatchCase{"Ratio2Both", {16, 12, 8, 6, 8, 0, 0, 16, 12}, Expect::Box},
        DispatchCase{"Ratio199And4", {199, 40, 100, 10, 100, 0, 0, 199, 40}, Expect::Bilinear},
        DispatchCase{"Ratio4And199", {40, 199, 10, 100, 10, 0, 0, 40, 199}, Expect::Bilinear},
        DispatchCase{"Ratio4Both", {41, 33, 10, 8, 11, 0, 0, 40, 32}, Expect::Box},
        DispatchCase{"Step3", {31, 29, 10, 9, 10, 1, 2, 31, 29}, Expect::Box},
        DispatchCase{"Enlarge", {5, 3, 17, 11, 17, 0, 0, 5, 3}, Expect::Bilinear},
        DispatchCase{"OddReduction", {37, 23, 25, 15, 27, 0.5f, 1.25f, 36.0f, 22.5f}, Expect::Bilinear},
        DispatchCase{"OnePixelSource", {1, 1, 3, 2, 3, 0, 0, 1, 1}, Expect::Bilinear},
        DispatchCase{"OnePixelTarget", {13, 9, 1, 1, 1, 0, 0, 13, 9}, Expect::Box},
        DispatchCase{"OneRowSource", {20, 1, 7, 3, 7, 0, 0, 20, 1}, Expect::Bilinear},
        DispatchCase{"ManyBandsFewRows", {64, 64, 30, 2, 30, 0, 0, 64, 64}, Expect::Box},
        // The bokeh's reduction to 0.4, and the same from an offset region
        // into a longer target row.
        DispatchCase{"Reduction04", {41, 23, 16, 9, 16, 0, 0, 41, 23}, Expect::Box},
        DispatchCase{"Reduction04Region", {57, 31, 22, 12, 25, 1, 2, 56, 31}, Expect::Box}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ZoomBilinear, WeightsAtOneAndAHalfToOne)
{
    // Red ramps by 100 per column: columns are sampled at 0, 1.5, 3, ...
    // with weights 0 and 8192 in turn.
    const int sw = 12, sh = 2;
    Buffer16 src(fixtures::rgbSize(sw, sh));
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            src[(std::size_t(y) * sw + x) * 3] = std::uint16_t(100 * x);
    const Geo g{sw, sh, 8, 2, 8, 0, 0, 12, 2};
    const Buffer16 out = zoomed(MP_MT_zoomPreviewPicture, src, g);
    // 100 * 1.5 j: a source value for even j (weight 0), the midpoint of two
    // source values for odd j (weight 8192).
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(px(out, 8, j, 0), 150 * j) << j;

    // 2:1 horizontally, 1:1 vertically: bilinear with weight 0, every second column.
    const Geo half{sw, sh, 6, 2, 6, 0, 0, 12, 2};
    const Buffer16 h = zoomed(MP_MT_zoomPreviewPicture, src, half);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(px(h, 6, j, 1), 200 * j);
}

TEST(ZoomBilinear, EnlargementRepeatsLastColumnAndRow)
{
    const Buffer16 src = fixtures::noiseRGB48(3, 2, 11);
    const Geo g{3, 2, 12, 8, 12, 0, 0, 3, 2};
    const Buffer16 out = zoomed(MP_MT_zoomPreviewPicture, src, g);
    // x = j * 0.25: columns 8..11 sit at or past the last source column.
    for (int j = 8; j < 12; ++j)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(px(out, 12, j, 7, c), px(src, 3, 2, 1, c));
    // Rows 4..7 sit at or past the last source row.
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(px(out, 12, 0, i), px(src, 3, 0, 1));
}

TEST(ZoomBox, StepThreeWindow)
{
    const int sw = 9, sh = 9;
    const Buffer16 src = fixtures::noiseRGB48(sw, sh, 5);
    const Geo g{sw, sh, 3, 3, 3, 0, 0, 9, 9};
    const Buffer16 out = zoomed(MP_UI_zoomPreviewPicture, src, g);
    // Corner: the window [-1, 1) shrinks to the single pixel (0, 0).
    EXPECT_EQ(px(out, 3, 0, 0), px(src, sw, 0, 0));
    // Target (1, 1) averages source columns and rows 2 and 3.
    const int sum = px(src, sw, 2, 2) + px(src, sw, 3, 2) + px(src, sw, 2, 3) + px(src, sw, 3, 3);
    EXPECT_EQ(px(out, 3, 1, 1), int(float(sum) * 0.25f));
    // Target (2, 0): columns 5 and 6 of row 0 only.
    EXPECT_EQ(px(out, 3, 2, 0), int(float(px(src, sw, 5, 0) + px(src, sw, 6, 0)) * 0.5f));
}

// The window sums of a natural photograph (long runs of near-equal
// samples, unlike noise) at an odd size and the bokeh's 0.4, on 1 and 8
// threads.
TEST(ZoomBox, APhotographEqualsTheReference)
{
    ThreadCountGuard guard;
    const int sw = 613, sh = 411;
    const Buffer16 src = mptest::photoRGB48(sw, sh);
    ASSERT_FALSE(src.empty());
    const Geo g{sw, sh, 245, 164, 245, 0, 0, float(sw), float(sh)};
    const Buffer16 expect = refBox(src, g);
    for (int threads : {1, 8}) {
        MP_UI_SetIdealThreadCount(threads);
        EXPECT_EQ(zoomed(MP_MT_zoomPreviewPicture, src, g), expect) << threads << " threads";
    }
}

TEST(ZoomBox, LargeWindowsDoNotOverflow)
{
    // 300:1 in both axes: 90,000 pixels of 65535 per window, beyond 32-bit sums.
    const Buffer16 src = fixtures::flatRGB48(600, 600, 65535, 40000, 1);
    const Geo g{600, 600, 2, 2, 2, 0, 0, 600, 600};
    const Buffer16 out = zoomed(MP_MT_zoomPreviewPicture, src, g);
    for (std::size_t i = 0; i < out.size(); i += 3) {
        EXPECT_EQ(out[i], 65535);
        EXPECT_EQ(out[i + 1], 40000);
        EXPECT_EQ(out[i + 2], 1);
    }
}

TEST(ZoomCopy, RowLengthLeavesTheGapAlone)
{
    const Buffer16 src = fixtures::noiseRGB48(8, 5, 3);
    const Geo g{8, 5, 3, 2, 7, 4, 2, 7, 4};
    const Buffer16 out = zoomed(MP_MT_zoomPreviewPicture, src, g);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(px(out, 7, x, y), px(src, 8, 4 + x, 2 + y));
        for (int x = 3; x < 7; ++x)
            EXPECT_EQ(px(out, 7, x, y), 0xABCD);
    }
}

// Regions reaching outside the source: the copy and nearest paths used to
// read past the source here; every path now repeats the edge pixels.
TEST(ZoomRegion, OutsideTheSourceStaysInBounds)
{
    const int sw = 6, sh = 4;
    const Buffer16 src = fixtures::noiseRGB48(sw, sh, 9);
    const Geo cases[] = {
        {sw, sh, 6, 4, 6, 3, 2, 9, 6},            // copy, shifted right and down
        {sw, sh, 6, 4, 6, -3, -2, 3, 2},          // copy, shifted left and up
        {sw, sh, 4, 4, 4, 100, 100, 104, 104},    // copy, wholly outside
        {sw, sh, 5, 3, 5, -4, -4, 20, 20},        // bilinear over a larger area
        {sw, sh, 2, 2, 2, -50, -50, 50, 50},      // box, mostly outside
        {sw, sh, 3, 3, 3, 1e8f, 1e8f, 3e8f, 3e8f}, // box, far away
    };
    for (const Geo &g : cases) {
        for (ZoomFn fn : {MP_MT_zoomPreviewPicture, MP_UI_zoomPreviewPicture, MP_UI_zoomPreviewPictureSimple}) {
            Buffer16 dst(std::size_t(g.trow) * std::size_t(g.th) * 3, 0xABCD);
            ASSERT_EQ(runZoom(fn, src, dst, g), 0);
            for (std::size_t i = 0; i < dst.size(); i += 3) {
                // Every output is one of the source's values or an average of them.
                EXPECT_NE(dst[i], 0xABCD);
            }
        }
    }
    // The shifted copy repeats the last column and row.
    const Geo shifted{sw, sh, 6, 4, 6, 3, 2, 9, 6};
    const Buffer16 out = zoomed(MP_UI_zoomPreviewPictureSimple, src, shifted);
    EXPECT_EQ(px(out, 6, 0, 0), px(src, sw, 3, 2));
    EXPECT_EQ(px(out, 6, 5, 3), px(src, sw, 5, 3));
    EXPECT_EQ(px(out, 6, 4, 1), px(src, sw, 5, 3));
}

TEST(ZoomSimple, NearestSampleWhenSizesDiffer)
{
    const Buffer16 src = fixtures::noiseRGB48(10, 6, 4);
    const Geo g{10, 6, 4, 3, 4, 1, 0, 9, 6}; // steps 2 and 2
    const Buffer16 out = zoomed(MP_UI_zoomPreviewPictureSimple, src, g);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(px(out, 4, j, i, 1), px(src, 10, 1 + 2 * j, 2 * i, 1));
}

TEST(ZoomInput, BadArgumentsWriteNothing)
{
    const Buffer16 src = fixtures::noiseRGB48(8, 8, 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Bad {
        Geo g;
        int err;
    };
    const Bad cases[] = {
        {{8, 8, 0, 4, 4, 0, 0, 8, 8}, -99},     // zero target width
        {{8, 8, 4, -1, 4, 0, 0, 8, 8}, -99},    // negative target height
        {{8, 8, 4, 4, 3, 0, 0, 8, 8}, -99},     // row length below width
        {{8, 8, 4, 4, nan, 0, 0, 8, 8}, -99},   // NaN row length
        {{8, 8, 4, 4, 4, nan, 0, 8, 8}, -99},   // NaN region
        {{8, 8, 4, 4, 4, 0, 0, inf, 8}, -99},   // infinite region
        {{0, 8, 4, 4, 4, 0, 0, 8, 8}, -99},     // empty source
        {{8, 8, 4e9f, 4, 4e9f, 0, 0, 8, 8}, -99}, // absurd size
    };
    for (const Bad &b : cases)
        for (ZoomFn fn : {MP_MT_zoomPreviewPicture, MP_UI_zoomPreviewPicture, MP_UI_zoomPreviewPictureSimple,
                          MP_MT_zoomPreviewPictureInterpolate, MP_UI_zoomPreviewPictureInterpolateLowQuantize}) {
            Buffer16 dst(64 * 3, 0xABCD);
            EXPECT_EQ(fn(src.data(), dst.data(), b.g.tw, b.g.th, b.g.trow, float(b.g.sw), float(b.g.sh), b.g.left,
                         b.g.top, b.g.right, b.g.bottom),
                      b.err);
            EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](std::uint16_t v) { return v == 0xABCD; }));
        }
    Buffer16 dst(16 * 3, 0xABCD);
    EXPECT_EQ(MP_MT_zoomPreviewPicture(nullptr, dst.data(), 4, 4, 4, 8, 8, 0, 0, 8, 8), -2);
    EXPECT_EQ(MP_UI_zoomPreviewPicture(src.data(), nullptr, 4, 4, 4, 8, 8, 0, 0, 8, 8), -2);
}

TEST(ZoomBanded, CancelRequestWritesNothing)
{
    const Buffer16 src = fixtures::noiseRGB48(40, 40, 2);
    Buffer16 dst(20 * 20 * 3, 0xABCD);
    MP_UI_SetIsCalculatingCancelRequest(1);
    const int rc = MP_MT_zoomPreviewPicture(src.data(), dst.data(), 20, 20, 20, 40, 40, 0, 0, 40, 40);
    const int rc2 = MP_MT_zoomPreviewPictureInterpolate(src.data(), dst.data(), 20, 20, 20, 40, 40, 0, 0, 30, 30);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(rc2, 1);
    EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](std::uint16_t v) { return v == 0xABCD; }));
}

TEST(ZoomBanded, LargeImageSameWithOneAndEightThreads)
{
    ThreadCountGuard guard;
    const Buffer16 src = fixtures::noiseRGB48(301, 203, 17);
    for (const Geo &g : {Geo{301, 203, 97, 61, 100, 3.5f, 1, 300, 200}, Geo{301, 203, 450, 300, 450, 0, 0, 301, 203},
                         Geo{301, 203, 60, 40, 60, 0, 0, 301, 203}}) {
        MP_UI_SetIdealThreadCount(1);
        const Buffer16 one = zoomed(MP_MT_zoomPreviewPicture, src, g);
        MP_UI_SetIdealThreadCount(8);
        EXPECT_EQ(zoomed(MP_MT_zoomPreviewPicture, src, g), one);
        EXPECT_EQ(zoomed(MP_UI_zoomPreviewPicture, src, g), one);
    }
}

// ---- Supersampled float3 zoom ---------------------------------------------------------

std::vector<MP_float3> rampFloat3(int w, int h)
{
    std::vector<MP_float3> v(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            v[std::size_t(y) * w + x] = {float(x), float(y), 1.0f};
    return v;
}

TEST(ZoomQuantize, AveragesAroundTheFootprintCorner)
{
    const int sw = 40, sh = 30;
    const std::vector<MP_float3> src = rampFloat3(sw, sh);
    // Step 4 in both axes: 5 x 5 samples at +-0.5 target pixel, symmetric, so
    // inside the image a linear ramp gives its value at the corner position.
    std::vector<MP_float3> dst(10 * 7);
    ASSERT_EQ(MP_UI_zoomPreviewPictureInterpolateQuantize(src.data(), dst.data(), 10, 7, 10, sw, sh, 0, 0, 40, 28),
              0);
    const MP_float3 p = dst[3 * 10 + 4];
    EXPECT_NEAR(p.x, 16.0f, 1e-4f);
    EXPECT_NEAR(p.y, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, 1.0f, 1e-5f);

    // Step below 2: one bilinear sample per pixel.
    std::vector<MP_float3> up(30 * 1);
    ASSERT_EQ(MP_UI_zoomPreviewPictureInterpolateQuantize(src.data(), up.data(), 30, 1, 30, sw, sh, 2, 5, 17, 6), 0);
    EXPECT_NEAR(up[3].x, 3.5f, 1e-5f);
    EXPECT_NEAR(up[29].x, 16.5f, 1e-5f);
    EXPECT_NEAR(up[29].y, 5.0f, 1e-5f);

    // Edges and regions outside the source clamp; a 1 x 1 source is flat.
    const std::vector<MP_float3> one{{2.0f, 3.0f, 4.0f}};
    std::vector<MP_float3> flat(5 * 4);
    ASSERT_EQ(MP_UI_zoomPreviewPictureInterpolateQuantize(one.data(), flat.data(), 5, 4, 5, 1, 1, -20, -20, 30, 30),
              0);
    for (const MP_float3 &f : flat) {
        EXPECT_FLOAT_EQ(f.x, 2.0f);
        EXPECT_FLOAT_EQ(f.z, 4.0f);
    }
    EXPECT_EQ(MP_UI_zoomPreviewPictureInterpolateQuantize(nullptr, flat.data(), 5, 4, 5, 1, 1, 0, 0, 1, 1), -2);
}

// ---- Area average -------------------------------------------------------------------

// Straight from the rule: the mean over the footprint in doubles, every
// source pixel weighed by the length it shares with the footprint per axis.
Buffer16 refArea(const Buffer16 &src, int sw, int sh, int tw, int th)
{
    Buffer16 out(std::size_t(tw) * th * 3);
    auto share = [](int c, double a, double b) { return std::max(0.0, std::min(b, c + 1.0) - std::max(a, double(c))); };
    const double fx = double(sw) / tw, fy = double(sh) / th;
    for (int i = 0; i < th; ++i)
        for (int j = 0; j < tw; ++j)
            for (int ch = 0; ch < 3; ++ch) {
                double sum = 0.0;
                for (int y = 0; y < sh; ++y) {
                    const double wy = share(y, i * fy, (i + 1) * fy);
                    for (int x = 0; wy > 0.0 && x < sw; ++x)
                        sum += wy * share(x, j * fx, (j + 1) * fx) * src[(std::size_t(y) * sw + x) * 3 + ch];
                }
                out[(std::size_t(i) * tw + j) * 3 + ch] = std::uint16_t(std::lround(sum / (fx * fy)));
            }
    return out;
}

TEST(ZoomArea, EverySourcePixelCountsByItsShareOfTheFootprint)
{
    ThreadCountGuard guard;
    struct Case {
        int sw, sh, tw, th;
    };
    // Whole steps, a step of 3.2 (a card from a preview), a step below 2,
    // the same size, a single target pixel, and a long side whose
    // footprint edges need more than a float's precision.
    using AreaFn = int (*)(const std::uint16_t *, std::uint16_t *, int, int, int, int);
    const struct {
        AreaFn fn;
        const char *name;
    } fns[] = {{MP_MT_zoomAreaAverage, "MT area"},
               {MP_UI_zoomAreaAverage, "UI area"},
               {MP_MT_zoomWholePicture, "MT whole"},
               {MP_UI_zoomWholePicture, "UI whole"}};
    for (const Case c : {Case{12, 9, 4, 3}, Case{719, 539, 226, 170}, Case{31, 17, 20, 11}, Case{7, 5, 7, 5},
                         Case{9, 6, 1, 1}, Case{2400, 2, 1497, 1}}) {
        const Buffer16 src = fixtures::noiseRGB48(c.sw, c.sh, 5);
        const Buffer16 want = refArea(src, c.sw, c.sh, c.tw, c.th);
        for (const auto &f : fns)
            for (int threads : {1, 8}) {
                MP_UI_SetIdealThreadCount(threads);
                Buffer16 dst(std::size_t(c.tw) * c.th * 3, 0xABCD);
                ASSERT_EQ(f.fn(src.data(), dst.data(), c.tw, c.th, c.sw, c.sh), 0);
                int worst = 0;
                for (std::size_t k = 0; k < dst.size(); ++k)
                    worst = std::max(worst, std::abs(int(dst[k]) - int(want[k])));
                // Single-precision sums of up to a few hundred weighted values.
                EXPECT_LE(worst, 1) << c.sw << "x" << c.sh << " -> " << c.tw << "x" << c.th << ", " << f.name
                                    << ", " << threads;
            }
    }
}

TEST(ZoomArea, ARampKeepsItsPlace)
{
    // A linear ramp made small by area gives each pixel the ramp's value at
    // its footprint's centre: no shift towards the corner.
    Buffer16 src(std::size_t(100) * 10 * 3);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; ++x)
            for (int ch = 0; ch < 3; ++ch)
                src[(std::size_t(y) * 100 + x) * 3 + ch] = std::uint16_t(100 * x + 50);
    Buffer16 dst(std::size_t(8) * 2 * 3);
    ASSERT_EQ(MP_MT_zoomAreaAverage(src.data(), dst.data(), 8, 2, 100, 10), 0);
    // A pixel cut by a footprint's edge holds its one value over its part:
    // up to 1 level on a ramp of 100 a pixel, at a step of 12.5.
    for (int j = 0; j < 8; ++j)
        EXPECT_NEAR(dst[std::size_t(8 + j) * 3], 100.0 * ((j + 0.5) * 12.5), 1.5) << j;
}

TEST(ZoomArea, UnusableArgumentsAndCancelWriteNothing)
{
    const Buffer16 src = fixtures::noiseRGB48(20, 20, 3);
    Buffer16 dst(10 * 10 * 3, 0xABCD);
    EXPECT_EQ(MP_MT_zoomAreaAverage(nullptr, dst.data(), 10, 10, 20, 20), -2);
    EXPECT_EQ(MP_MT_zoomAreaAverage(src.data(), nullptr, 10, 10, 20, 20), -2);
    EXPECT_EQ(MP_MT_zoomAreaAverage(src.data(), dst.data(), 0, 10, 20, 20), -99);
    EXPECT_EQ(MP_MT_zoomAreaAverage(src.data(), dst.data(), 10, 30, 20, 20), -99); // an enlargement
    EXPECT_EQ(MP_MT_zoomAreaAverage(src.data(), dst.data(), 10, 10, -5, 20), -99);
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(MP_MT_zoomAreaAverage(src.data(), dst.data(), 10, 10, 20, 20), 1);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_TRUE(std::all_of(dst.begin(), dst.end(), [](std::uint16_t v) { return v == 0xABCD; }));
}

// The whole-picture call stands for its source (an exposure's preview for
// its picture): a cancel request does not leave the target unwritten, for a
// reduction by area, an enlargement or a copy.
TEST(ZoomArea, TheWholePictureIsWrittenUnderACancelRequest)
{
    struct Case {
        int sw, sh, tw, th;
    };
    for (const Case c : {Case{20, 20, 10, 10}, Case{10, 10, 20, 20}, Case{12, 9, 12, 9}}) {
        const Buffer16 src = fixtures::noiseRGB48(c.sw, c.sh, 3);
        Buffer16 want(std::size_t(c.tw) * c.th * 3), dst(want.size(), 0xABCD);
        ASSERT_EQ(MP_MT_zoomWholePicture(src.data(), want.data(), c.tw, c.th, c.sw, c.sh), 0);
        MP_UI_SetIsCalculatingCancelRequest(1);
        const int rc = MP_MT_zoomWholePicture(src.data(), dst.data(), c.tw, c.th, c.sw, c.sh);
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_EQ(rc, 0) << c.sw << "x" << c.sh << " -> " << c.tw << "x" << c.th;
        EXPECT_EQ(dst, want) << c.sw << "x" << c.sh << " -> " << c.tw << "x" << c.th;
    }
}

} // namespace

} // namespace test_zoom_local
