// The light tuner: a naive reference of the slope, angle and light curve
// (edges cut, or wrapped in panorama mode), the worked flat-image factors,
// and the frame's checks.
#include "core/operators/exposure/MP_exposure_LightTuner.h"
#include "core/runtime/MP_settings.h"
#include "tests/core/operators/enhance/EnhanceTestUtil.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace enhancetest;

namespace {
// Checks the light tuner operator against results worked out separately, on small synthetic
// images. Tests build a parameter record with ltParams and change single values before the
// operator runs through the shared harness. Wherever reference is used, it must get the same
// record and the same radius as the operator, because it reads its row widths from the record's
// table. Panorama mode is set outside the record by a scoped object, so that object has to be
// alive during the run. Tolerances of 2 or 3 levels absorb the difference between the operator's
// arithmetic and the double-precision formulas.
const OpInfo kLT = {"MP_calcPixelLightTuner", MP_calcPixelLightTuner, -1, 3, -1, false, {{0, 0.5f}, {1, 0.5f}}};

// Gives a record whose slider, kernel table and radius all belong to the same R; a caller that
// later changes the radius slider or a scale leaves the table at the old R.
MP_Params ltParams(int R, float sharp = 0.5f, float px = 0.4f, float py = 0.4f)
{
    MP_Params p = makeParams(kLT);
    // Both scales are 1 so that the radius depends on the slider alone.
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    // The added half keeps slider times 50 midway between whole numbers, so float rounding cannot
    // tip the truncated radius: R = 3 gives 0.07, which is 3.5 again after scaling.
    p.p[0][0] = (float(R) + 0.5f) / 50.0f;
    p.p[1][0] = sharp;
    p.p[2][0] = px;
    p.p[2][1] = py;
    MP_setKernelSuperquadricTable(R, &p);
    return p;
}

// Reduced-task result from the formulas, in double precision.
Buffer16 reference(const Buffer16 &src, int w, int h, const MP_Params &p, int R, bool wrap)
{
    // Weights are truncated to 14-bit fixed point and the sum is shifted back, so the luminance is
    // a whole 16-bit level before it is scaled to 0..1.
    const int wr = int(16384 * p.lumr), wg = int(16384 * p.lumg), wb = int(16384 * p.lumb);
    std::vector<double> Y(std::size_t(w) * h);
    for (std::size_t i = 0; i < Y.size(); ++i)
        Y[i] = double((wr * src[3 * i] + wg * src[3 * i + 1] + wb * src[3 * i + 2]) >> 14) / 65535.0;
    const double u = double(R) * R;
    // Odd weight with A(0) = 0, so the centre column adds nothing to the horizontal slope, nor the
    // centre row to the vertical one. For R = 1, A(1) = exp(-1) / pi = 0.117.
    auto A = [&](int d) { return (d > 0 ? 1.0 : d < 0 ? -1.0 : 0.0) / (u * M_PI) * std::exp(-double(d) * d / u); };
    const double P = 2.0 * p.p[1][0] + 0.001;
    // Slider position 0.5 is the middle, with no sideways part. The fixed lz keeps the light
    // vector's length above zero for the division below.
    const double lx = (p.p[2][0] - 0.5) * 0.5, ly = 0.5 * (p.p[2][1] - 0.5), lz = 0.1;
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    Buffer16 out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double Y0 = Y[std::size_t(y) * w + x];
            double sx = 0, sxa = 0, sy = 0, sya = 0;
            // Rows are cut at the top and bottom in both modes; wrapping applies to columns only.
            for (int dy = std::max(-R, -y); dy <= std::min(R, h - 1 - y); ++dy) {
                // Entry 500 is the centre row. The half width is held to 0..R + 1, whatever the
                // table says.
                const int n = std::max(0, std::min(int(p.lx[500 + dy]), R + 1));
                double row = 0;
                int cnt = 0;
                for (int dx = -n; dx <= n; ++dx) {
                    int c = x + dx;
                    if (wrap)
                        c = ((c % w) + w) % w;
                    else if (c < 0 || c >= w)
                        continue;
                    const double d = Y0 - Y[std::size_t(y + dy) * w + c];
                    sx += d * A(dx);
                    sxa += std::fabs(A(dx));
                    row += d;
                    ++cnt;
                }
                // A(dy) is the same for the whole row, so it multiplies the row's summed
                // differences once, and its magnitude counts once per pixel used.
                sy += A(dy) * row;
                sya += cnt * std::fabs(A(dy));
            }
            // Dividing by the weights actually used makes up for pixels cut at the edges; with no
            // weight at all the sum is already 0 and is kept.
            const double gx = sxa > 0 ? sx / sxa : sx, gy = sya > 0 ? sy / sya : sy;
            // Cosine between the surface normal (gx, gy, 1) and the light. On a flat image it
            // reduces to lz / ll.
            const double a = (lx * gx + ly * gy + lz) / (std::sqrt(gx * gx + gy * gy + 1) * ll);
            const double f = std::pow(std::fabs(a), P) * (P * 0.5 + 1.0);
            for (int c = 0; c < 3; ++c) {
                const std::size_t k = 3 * (std::size_t(y) * w + x) + c;
                out[k] = std::uint16_t(std::min(65535.0, std::floor(src[k] * f)));
            }
        }
    return out;
}
} // namespace

TEST(LightTuner, FlatImageFactors)
{
    // Default position (0.4, 0.4): a = 0.1 / |(-0.05, -0.05, 0.1)| = 0.816;
    // centre: a = 1; sharpness 0: factor practically 1.
    struct Case {
        float sharp, px, py, a;
    } cases[] = {{0.5f, 0.4f, 0.4f, 0.1f / std::sqrt(0.015f)}, {0.5f, 0.5f, 0.5f, 1.0f}, {0.0f, 0.4f, 0.4f, 0.816497f}};
    const Buffer16 src = fixtures::flatRGB48(9, 7, 30000, 20000, 10000);
    for (const Case &c : cases) {
        const MP_Params p = ltParams(3, c.sharp, c.px, c.py);
        Buffer16 dst(src.size());
        ASSERT_EQ(run(kLT, p, src, dst, 9, 7), 0);
        const double P = 2.0 * c.sharp + 0.001;
        // The largest factor here is 1.5005, which takes 30000 to about 45015, so the expected
        // values need no clamp at 65535.
        const double f = std::pow(double(c.a), P) * (1.0 + P / 2.0);
        for (std::size_t i = 0; i < 63; ++i) {
            EXPECT_NEAR(dst[3 * i], 30000 * f, 3.0) << c.sharp;
            EXPECT_NEAR(dst[3 * i + 2], 10000 * f, 2.0) << c.sharp;
        }
    }
    EXPECT_NEAR(std::pow(0.816497, 1.001) * 1.5005, 1.2249, 1e-3);
}

TEST(LightTuner, MatchesNaiveReference)
{
    const Buffer16 noise = fixtures::gaussianNoiseRGB48(17, 13, 30000, 9000, 7);
    const Buffer16 edge = fixtures::stepEdgeRGB48(17, 13, 8, 10000, 50000);
    for (const Buffer16 *src : {&noise, &edge})
        for (int R : {1, 4, 10})
            for (int pano = 0; pano < 2; ++pano) {
                Panorama pm(pano);
                // The light offsets become -0.15 and 0.2, unlike in sign and size, so swapped axes
                // or a flipped sign would show. At R = 10 the window is wider than the 17 columns,
                // which makes wrapped columns repeat.
                const MP_Params p = ltParams(R, 0.7f, 0.2f, 0.9f);
                Buffer16 dst(src->size());
                ASSERT_EQ(run(kLT, p, *src, dst, 17, 13), 0);
                EXPECT_LE(fixtures::maxAbsDiff(dst, reference(*src, 17, 13, p, R, pano != 0)), 3)
                    << R << " pano " << pano;
            }
}

TEST(LightTuner, RadiusFormulaAndLimits)
{
    MP_Params p = ltParams(3);
    p.p[0][0] = 0.0f;
    EXPECT_EQ(MP_lightTunerRadius(&p), 1);
    p.p[0][0] = 0.5f;
    // 50 * 0.5 * 0.5 * 0.5 = 6.25, truncated to 6; with the multiplier at 40 below, the product is
    // 500 and the upper limit applies.
    p.previewscalingfactor = 0.5f;
    p.unit_kernel_multiplier = 0.5f;
    EXPECT_EQ(MP_lightTunerRadius(&p), 6);
    p.unit_kernel_multiplier = 40.0f;
    EXPECT_EQ(MP_lightTunerRadius(&p), 49); // weight rows hold offsets down to -50
    p.unit_kernel_multiplier = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(MP_lightTunerRadius(&p), 1);
}

TEST(LightTuner, FullTaskAndSelectionFreeOpacityAgreeWithReduced)
{
    const Buffer16 src = fixtures::gaussianNoiseRGB48(23, 19, 20000, 6000, 9);
    MP_Params p = ltParams(4);
    Buffer16 red(src.size()), full(src.size());
    ASSERT_EQ(run(kLT, p, src, red, 23, 19), 0);
    // An opacity just under 100 percent selects the full task, yet mixes in less than a tenth of a
    // level of the source, so both tasks can be compared directly.
    p.p[3][1] = 99.9999f;
    ASSERT_EQ(run(kLT, p, src, full, 23, 19), 0);
    EXPECT_LE(fixtures::maxAbsDiff(red, full), 2);
}

TEST(LightTuner, InPlaceSeparateAndThreadCountsAgree)
{
    const int w = 37, h = 150;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(w, h, 28000, 9000, 3);
    for (int pano = 0; pano < 2; ++pano)
        for (int full = 0; full < 2; ++full) {
            Panorama pm(pano);
            MP_Params p = ltParams(5);
            if (full)
                p.p[3][1] = 99.9999f;
            Buffer16 one;
            exposuretest::checkThreadsAndInPlace(
                kLT.name, src, one, [&](Buffer16 &d) { return run(kLT, p, src, d, w, h); },
                [&](Buffer16 &img) { return runInPlace(kLT, p, img, w, h); });
            // Agreement between runs would also hold for an operator that did nothing, so the
            // result must differ from the source.
            EXPECT_GT(fixtures::maxAbsDiff(one, src), 0);
        }
}

TEST(LightTuner, CancelAndFailedBuffersLeaveDestinationUntouched)
{
    const int w = 21, h = 13;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 5);
    // The fill value makes a write to the destination by a cancelled or failed run visible.
    Buffer16 dst(src.size(), 4242);
    exposuretest::checkCancelAndFailure(kLT.name, dst, {64, std::uint64_t(w) * h * 10 - 1}, [&](Buffer16 &d) {
        return run(kLT, ltParams(3), src, d, w, h);
    });
    Buffer16 img(6, 0);
    MP_Params p = ltParams(1);
    exposuretest::checkMissingImageOrRecord(MP_calcPixelLightTuner, p, 1, 1, img.data());
}

TEST(LightTuner, BadSlidersWideKernelsAndTinyImagesStayInBounds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int sizes[][2] = {{1, 1}, {5, 1}, {1, 4}, {9, 6}};
    for (float v : {nan, -5.0f, 1e9f, 1.0f})
        for (int pano = 0; pano < 2; ++pano)
            for (const auto &sz : sizes) {
                Panorama pm(pano);
                MP_Params p = ltParams(3);
                for (int r = 0; r < 3; ++r)
                    p.p[r][0] = v;
                p.p[2][1] = v;
                p.p[3][0] = v;
                p.p[3][1] = v;
                // With v = 1 the sliders are in range but the product is 50 * 40 = 2000, far over
                // the radius limit of 49; the other values go into the multiplier directly.
                p.unit_kernel_multiplier = v == 1.0f ? 40.0f : v;
                for (int i = 0; i < 1001; ++i)
                    p.lx[i] = 501; // wider than any radius the weights hold
                const Buffer16 src = fixtures::noiseRGB48(sz[0], sz[1], 2);
                Buffer16 dst(src.size());
                EXPECT_EQ(run(kLT, p, src, dst, sz[0], sz[1]), 0) << v << " " << sz[0] << "x" << sz[1];
            }
}
