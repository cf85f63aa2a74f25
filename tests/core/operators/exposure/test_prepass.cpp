// Loading pre-pass and RAW geometry: identity settings, the single steps of
// the pre-pass, the geometry's neutral mapping and automatic zoom, and the
// frame's rules (in place, threads, cancel, failure, bad rows).
#include "core/operators/exposure/MP_exposure_prepass.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace test_prepass_local {

using fixtures::Buffer16;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Samples are interleaved, three to a pixel, row by row. The cast comes before the product, so y *
// w is worked out in std::size_t; x, y and c are not range checked.
std::uint16_t at(const Buffer16 &b, int w, int x, int y, int c) { return b[3 * (std::size_t(y) * w + x) + c]; }

// Fills the first nine elements of a row as a 3 x 3 matrix stored row by row: the elements
// divisible by four, 0, 4 and 8, are its diagonal.
void identity(MP_Params &p, int row)
{
    for (int k = 0; k < 9; ++k)
        p.p[row][k] = (k % 4 == 0) ? 1.0f : 0.0f;
}

// Pre-pass record that changes nothing: noise reduction off, no dark-area
// optimisation, neutral white values, identity matrices.
MP_Params neutralPrePass()
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.p[0][0] = -1.0f;
    p.p[1][0] = 0.0f;
    p.p[2][0] = p.p[2][1] = p.p[2][2] = 1.0f;
    identity(p, 3);
    identity(p, 4);
    return p;
}

// Geometry record at the neutral setting.
MP_Params neutralGeometry()
{
    // The neutral value differs by row: most settings are centred, so 0.5 means no change, while
    // rows 4 and 8 are neutral at 0. Row 8 switches the automatic zoom, which the tests turn on
    // with 1.
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    for (int r : {0, 1, 2, 3, 5})
        p.p[r][0] = 0.5f;
    p.p[4][0] = 0.0f;
    p.p[6][0] = p.p[6][1] = 0.5f;
    p.p[7][0] = p.p[7][1] = 0.5f;
    p.p[8][0] = 0.0f;
    for (int k = 0; k < 4; ++k)
        p.p[9][k] = 0.5f;
    return p;
}

// The record is taken by value and the source is copied, because an entry gets writable pointers
// to both. Callers can therefore reuse one record and one source for several runs, but never see
// what a run writes into the record.
int runOp(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, Buffer16 &dst, int w, int h)
{
    Buffer16 s = src;
    return fn(w, h, s.data(), dst.data(), 6, 6, &p);
}

// Sets the global panorama mode for one scope. The member initializer reads the old mode before
// the constructor body overwrites it, and the destructor puts it back even when a failed ASSERT
// leaves the test early, so later tests are not affected.
struct Panorama {
    int old = MP_panoramamode;
    explicit Panorama(int on) { MP_panoramamode = on; }
    ~Panorama() { MP_panoramamode = old; }
};
} // namespace

// ---- CombinedPrePass ---------------------------------------------------------------

TEST(CombinedPrePass, NeutralSettingsLeaveTheImageUnchanged)
{
    // The white balance divides the white values' sum by three exactly, so
    // that white values 1, 1, 1 keep every sample (a factor 0.99999 would
    // take one level off each).
    for (auto [w, h] : {std::pair{37, 23}, {1, 1}, {5, 1}, {1, 4}}) {
        const Buffer16 src = fixtures::noiseRGB48(w, h, 11);
        // The fill of 7 makes a sample that was never written show up as a difference.
        Buffer16 dst(src.size(), 7);
        ASSERT_EQ(runOp(MP_calcPixelCombinedPrePass, neutralPrePass(), src, dst, w, h), 0);
        EXPECT_EQ(dst, src) << w << "x" << h;
    }
    // A scale error shows most at the largest value, and the noise need not contain 65535, so full
    // white is tried on its own.
    const Buffer16 white = fixtures::flatRGB48(3, 3, 65535, 65535, 65535);
    Buffer16 dst(white.size());
    ASSERT_EQ(runOp(MP_calcPixelCombinedPrePass, neutralPrePass(), white, dst, 3, 3), 0);
    EXPECT_EQ(dst, white);
}

TEST(CombinedPrePass, FlatNeighbourhoodSkipsTheNoiseReduction)
{
    MP_Params p = neutralPrePass();
    // The noise reduction is switched on here, unlike in the neutral record. The comparison is
    // exact, so even one level of rounding from averaging equal neighbours would fail.
    p.p[0][0] = 0.3f;
    const Buffer16 src = fixtures::flatRGB48(9, 7, 30000, 20000, 10000);
    Buffer16 dst(src.size());
    ASSERT_EQ(runOp(MP_calcPixelCombinedPrePass, p, src, dst, 9, 7), 0);
    EXPECT_EQ(dst, src);
}

TEST(CombinedPrePass, NoiseReductionPullsLuminanceTowardsTheNeighbourhoodMean)
{
    const int w = 32, h = 32;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(w, h, 30000, 300, 4);
    MP_Params p = neutralPrePass();
    p.p[0][0] = 0.8f;
    Buffer16 dst(src.size());
    ASSERT_EQ(runOp(MP_calcPixelCombinedPrePass, p, src, dst, w, h), 0);
    // Variance of the green samples (index 1, then every third) as the mean of squares less the
    // squared mean. Doubles hold these sums of whole numbers exactly: 1024 squares of at most
    // 65535 stay far below 2^53.
    auto variance = [&](const Buffer16 &b) {
        double s = 0, s2 = 0;
        for (std::size_t i = 1; i < b.size(); i += 3) {
            s += b[i];
            s2 += double(b[i]) * b[i];
        }
        const double n = double(b.size() / 3);
        return s2 / n - (s / n) * (s / n);
    };
    // A variance below 0.8 of the source's means the deviation fell to less than about 0.89 of it.
    EXPECT_LT(variance(dst), 0.8 * variance(src));
}

TEST(CombinedPrePass, DarkAreasKeepGreyAndPullColoursTowardsLuminance)
{
    MP_Params p = neutralPrePass();
    p.p[1][0] = 1.0f;
    // Weights that are exact in binary give round luminances: the second pixel has 0.25 * 16000 +
    // 0.5 * 4000 + 0.25 * 8000 = 8000, the third 40000. In the grey pixel each channel already
    // equals the luminance, so pulling towards it moves nothing beyond rounding.
    p.lumr = 0.25f;
    p.lumg = 0.5f;
    p.lumb = 0.25f;
    Buffer16 src = {8000, 8000, 8000, 16000, 4000, 8000, 50000, 40000, 30000};
    Buffer16 dst(src.size());
    ASSERT_EQ(runOp(MP_calcPixelCombinedPrePass, p, src, dst, 3, 1), 0);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(dst[c], 8000, 1);
    // Luminance of the coloured pixel is 8000: its channels move towards it.
    EXPECT_LT(dst[3], 16000);
    EXPECT_GT(dst[3], 8000);
    EXPECT_GT(dst[4], 4000);
    EXPECT_LT(dst[4], 8000);
    // Bright pixels are left alone.
    EXPECT_EQ(dst[6], 50000);
    EXPECT_EQ(dst[8], 30000);
}

TEST(CombinedPrePass, WhiteBalanceAndMatrices)
{
    MP_Params p = neutralPrePass();
    p.p[2][0] = 0.8f;
    p.p[2][1] = 1.0f;
    p.p[2][2] = 1.2f;
    // M1 swaps red and blue, M2 doubles green.
    for (int k = 0; k < 9; ++k)
        p.p[3][k] = 0.0f;
    // Stored row by row, element 2 feeds blue into red, 4 keeps green and 6 feeds red into blue.
    p.p[3][2] = p.p[3][4] = p.p[3][6] = 1.0f;
    p.p[4][4] = 2.0f;
    // The white balance acts before the swap. In the first pixel red 10000 * 1.2 = 12000 ends up
    // in blue, blue 30000 * 0.8 = 24000 ends up in red, and green 20000 is doubled to 40000.
    // Dividing by the white value instead would give 10000 / 0.8 = 12500, outside the tolerance.
    const Buffer16 src = {10000, 20000, 30000, 60000, 40000, 100};
    Buffer16 dst(src.size());
    ASSERT_EQ(runOp(MP_calcPixelCombinedPrePass, p, src, dst, 2, 1), 0);
    // a = 2: red x 1.2, green x 1, blue x 0.8.
    EXPECT_NEAR(dst[0], 24000, 1);
    EXPECT_NEAR(dst[1], 40000, 1);
    EXPECT_NEAR(dst[2], 12000, 1);
    EXPECT_EQ(dst[4], 65535); // clamped
    // Red 60000 * 1.2 = 72000 arrives in blue above the range, so the expected value is the
    // clamped 65535.
    EXPECT_NEAR(dst[5], 72000 > 65535 ? 65535 : 72000, 1);
}

TEST(CombinedPrePass, PanoramaWrapsTheNeighbourhoodColumns)
{
    const int w = 6, h = 3;
    // Only the last column differs. Column 0 can see it solely by wrapping round the left edge, so
    // without panorama its neighbourhood is flat and the sample stays exactly 20000.
    Buffer16 src = fixtures::flatRGB48(w, h, 20000, 20000, 20000);
    for (int y = 0; y < h; ++y)
        for (int c = 0; c < 3; ++c)
            src[3 * (std::size_t(y) * w + w - 1) + c] = 20600;
    MP_Params p = neutralPrePass();
    p.p[0][0] = 1.0f;
    Buffer16 plain(src.size()), wrapped(src.size());
    {
        Panorama pm(0);
        ASSERT_EQ(runOp(MP_calcPixelCombinedPrePass, p, src, plain, w, h), 0);
    }
    {
        Panorama pm(1);
        ASSERT_EQ(runOp(MP_calcPixelCombinedPrePass, p, src, wrapped, w, h), 0);
    }
    EXPECT_EQ(at(plain, w, 0, 1, 1), 20000);
    EXPECT_NE(at(wrapped, w, 0, 1, 1), 20000);
    // Column 2 lies away from both edges, so wrapping must not change it.
    EXPECT_EQ(at(plain, w, 2, 1, 1), at(wrapped, w, 2, 1, 1));
}

// ---- RAWGeometry -------------------------------------------------------------------

TEST(RAWGeometry, NeutralSettingsSampleAtSlightlyReducedDistance)
{
    const int w = 40, h = 30;
    // The record is static because the lambda returns its address, which has to stay valid after
    // the lambda ends.
    const MP_RAWGeometryValues v = MP_RAWGeometryDerive(w, h, [] {
        static MP_Params p = neutralGeometry();
        return &p;
    }());
    EXPECT_FALSE(v.distort);
    EXPECT_FALSE(v.autoZoom);
    for (auto [x, y] : {std::pair{0, 0}, {39, 29}, {7, 22}, {20, 15}, {39, 0}}) {
        float C, A;
        EXPECT_TRUE(MP_RAWGeometryMap(v, x, y, &C, &A)) << x << "," << y;
        // Distances from the centre shrink by 0.9995, which keeps the corners inside the image:
        // column 0 samples at 20 - 19.99 = 0.01 and column 39 at 20 + 18.9905 = 38.9905.
        EXPECT_NEAR(C, 20.0f + 0.9995f * (float(x) - 20.0f), 2e-3f);
        EXPECT_NEAR(A, 15.0f + 0.9995f * (float(y) - 15.0f), 2e-3f);
    }
    // The whole image: no black pixel, and close to the source.
    const Buffer16 src = fixtures::gradientRGB48(w, h);
    Buffer16 dst(src.size());
    ASSERT_EQ(runOp(MP_calcPixelRAWGeometry, neutralGeometry(), src, dst, w, h), 0);
    int maxd = 0;
    for (std::size_t i = 0; i < src.size(); ++i)
        maxd = std::max(maxd, std::abs(int(dst[i]) - int(src[i])));
    // Integer division gives 65535 / 40 = 1638, then 1638 / 50 = 32, plus 2 for rounding:
    // differences must stay below 34. No sample moves sideways by more than about 0.01 pixel.
    EXPECT_LT(maxd, 65535 / 40 / 50 + 2);
}

TEST(RAWGeometry, AutomaticZoomFindsTheSmallestZoomWithoutBorder)
{
    const int w = 48, h = 32;
    MP_Params p = neutralGeometry();
    p.p[8][0] = 1.0f;
    // A start value other than 0 shows that the search itself wrote the status.
    int status = -9;
    const float zn = MP_RAWGeometryAutoZoom(MP_RAWGeometryDerive(w, h, &p), &p, &status);
    EXPECT_EQ(status, 0);
    EXPECT_GT(zn, 0.99f);
    EXPECT_LT(zn, 1.01f);

    // A rotated image needs a zoom above 1 to fill its corners; without the
    // automatic zoom the corners turn black.
    p.p[3][0] = 0.9f;
    // The geometry is derived again after each change to the record, since the search works on the
    // derived values.
    const float zr = MP_RAWGeometryAutoZoom(MP_RAWGeometryDerive(w, h, &p), &p, &status);
    EXPECT_GT(zr, 1.05f);
    // 5.01 is the value reported when no zoom fits, so a result below it means that one was found.
    EXPECT_LT(zr, 5.01f);
    // On a flat picture a sample taken inside gives 30000 wherever it falls, so a corner shows
    // only whether its position was inside.
    const Buffer16 src = fixtures::flatRGB48(w, h, 30000, 30000, 30000);
    Buffer16 zoomed(src.size()), plain(src.size());
    ASSERT_EQ(runOp(MP_calcPixelRAWGeometry, p, src, zoomed, w, h), 0);
    for (int x : {0, w - 1})
        for (int y : {0, h - 1})
            EXPECT_EQ(at(zoomed, w, x, y, 0), 30000) << x << "," << y;
    p.p[8][0] = 0.0f;
    ASSERT_EQ(runOp(MP_calcPixelRAWGeometry, p, src, plain, w, h), 0);
    EXPECT_EQ(at(plain, w, 0, 0, 0), 0);

    // An image one pixel wide has no inside position at any trial zoom:
    // the search reports its start value and the run gives black.
    MP_Params thin = neutralGeometry();
    thin.p[8][0] = 1.0f;
    const float zf = MP_RAWGeometryAutoZoom(MP_RAWGeometryDerive(1, 5, &thin), &thin, &status);
    EXPECT_FLOAT_EQ(zf, 5.01f);
    const Buffer16 col = fixtures::flatRGB48(1, 5, 100, 200, 300);
    Buffer16 out(col.size(), 9);
    ASSERT_EQ(runOp(MP_calcPixelRAWGeometry, thin, col, out, 1, 5), 0);
    EXPECT_EQ(out, Buffer16(col.size(), 0));
}

TEST(RAWGeometry, DistortionAndKeystoneMoveSamples)
{
    const int w = 40, h = 40;
    const Buffer16 src = fixtures::gradientRGB48(w, h);
    Buffer16 ref(src.size());
    ASSERT_EQ(runOp(MP_calcPixelRAWGeometry, neutralGeometry(), src, ref, w, h), 0);
    // One setting at a time leaves neutral, with row 0 tried on both sides of 0.5. The check asks
    // only that some sample differs from the neutral run, not in which direction it moved.
    for (auto [row, elem, value] : {std::tuple{0, 0, 0.8f}, {0, 0, 0.2f}, {1, 0, 0.7f}, {2, 0, 0.3f},
                                    {9, 0, 0.2f}, {9, 1, 0.8f}, {9, 2, 0.7f}, {9, 3, 0.3f}, {5, 0, 0.9f}}) {
        MP_Params p = neutralGeometry();
        p.p[row][elem] = value;
        Buffer16 dst(src.size());
        ASSERT_EQ(runOp(MP_calcPixelRAWGeometry, p, src, dst, w, h), 0);
        EXPECT_GT(fixtures::maxAbsDiff(dst, ref), 0) << row << "," << elem;
    }
}

// ---- Frame rules of both ---------------------------------------------------------

TEST(Prepass, InPlaceEqualsSeparateAndThreadsDoNotMatter)
{
    // Several steps are active in both records, so the comparison covers more than a plain copy.
    MP_Params pre = neutralPrePass();
    pre.p[0][0] = 0.4f;
    pre.p[1][0] = 1.0f;
    pre.p[2][0] = 0.9f;
    MP_Params geo = neutralGeometry();
    geo.p[0][0] = 0.7f;
    geo.p[3][0] = 0.6f;
    geo.p[8][0] = 1.0f;
    geo.p[9][0] = 0.3f;
    const int w = 33, h = 150;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 9);
    for (auto [fn, p] : {std::pair<MP_KernelFunction, MP_Params>{MP_calcPixelCombinedPrePass, pre}, {MP_calcPixelRAWGeometry, geo}}) {
        Buffer16 one;
        // The lambdas copy fn and p by name because C++17 does not allow capturing structured
        // bindings directly. The in-place one is mutable, as the entry needs a writable pointer to
        // its own record q.
        exposuretest::checkThreadsAndInPlace(
            fn == MP_calcPixelCombinedPrePass ? "MP_calcPixelCombinedPrePass" : "MP_calcPixelRAWGeometry", src, one,
            [&, fn = fn, p = p](Buffer16 &d) { return runOp(fn, p, src, d, w, h); },
            [&, fn = fn, q = p](Buffer16 &img) mutable { return fn(w, h, img.data(), img.data(), 6, 6, &q); });
        // If the settings changed nothing, equal results in place and across threads would prove
        // little.
        EXPECT_NE(one, src);
    }
}

TEST(Prepass, CancelFailureAndMissingBuffersLeaveDestinationUntouched)
{
    const int w = 17, h = 13;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 2);
    MP_Params geo = neutralGeometry();
    geo.p[8][0] = 1.0f;
    for (auto [fn, p] : {std::pair<MP_KernelFunction, MP_Params>{MP_calcPixelCombinedPrePass, neutralPrePass()}, {MP_calcPixelRAWGeometry, geo}}) {
        Buffer16 dst(src.size(), 4242);
        const char *name = fn == MP_calcPixelCombinedPrePass ? "MP_calcPixelCombinedPrePass" : "MP_calcPixelRAWGeometry";
        exposuretest::checkCancelAndFailure(name, dst, {64}, [&, fn = fn, p = p](Buffer16 &d) {
            return runOp(fn, p, src, d, w, h);
        });
        Buffer16 s = src;
        // A missing destination and a missing record are both refused with -2.
        EXPECT_EQ(fn(w, h, s.data(), nullptr, 6, 6, &p), -2);
        EXPECT_EQ(fn(w, h, s.data(), dst.data(), 6, 6, nullptr), -2);
    }
}

TEST(Prepass, NaNAndOutOfRangeRowsOnTinyImages)
{
    for (auto [w, h] : {std::pair{1, 1}, {5, 1}, {1, 4}, {2, 2}}) {
        const Buffer16 src = fixtures::noiseRGB48(w, h, 3);
        // Every element of the ten rows gets the same bad value. Only the return code is checked,
        // as the resulting picture has no expected content.
        for (float bad : {kNaN, -5.0f, 7.0f, std::numeric_limits<float>::infinity()}) {
            MP_Params pre = neutralPrePass();
            MP_Params geo = neutralGeometry();
            for (int r = 0; r < 10; ++r)
                for (int k = 0; k < 9; ++k) {
                    pre.p[r][k] = bad;
                    geo.p[r][k] = bad;
                }
            Buffer16 dst(src.size());
            EXPECT_EQ(runOp(MP_calcPixelCombinedPrePass, pre, src, dst, w, h), 0);
            EXPECT_EQ(runOp(MP_calcPixelRAWGeometry, geo, src, dst, w, h), 0);
        }
        // NaN everywhere reads as the neutral setting.
        MP_Params pre = neutralPrePass();
        pre.p[0][0] = kNaN;
        pre.p[1][0] = kNaN;
        pre.p[2][0] = kNaN;
        // Element 4 is on the diagonal, so NaN must read as 1 here: read as 0 it would turn green
        // black, and the picture would no longer equal its source.
        pre.p[3][4] = kNaN;
        Buffer16 dst(src.size());
        ASSERT_EQ(runOp(MP_calcPixelCombinedPrePass, pre, src, dst, w, h), 0);
        EXPECT_EQ(dst, src) << w << "x" << h;
    }
}

} // namespace test_prepass_local
