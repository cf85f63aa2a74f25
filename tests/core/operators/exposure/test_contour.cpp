// Local contour and veiling glare: the frame's checks for both operators,
// the neutral settings, what each does at an edge, and a plain reference of
// the reduced computation.
#include "core/operators/exposure/MP_exposure_contour.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "tests/core/operators/enhance/EnhanceTestUtil.h"
#include "tests/core/operators/exposure/ExposureTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

using namespace enhancetest;

namespace {

// Runs two edge-dependent operators, local contour and veiling glare, through shared checks and
// compares them with a plain double-precision computation. Both use one slider layout: row 0 sets
// the radius, row 1 the strength, row 2 a tone spline, and column 1 of row 3 the opacity in
// percent. The opacity from makeParams takes the reduced task and a value below 100 the full one,
// so several tests run both. The reference reads the tone table as the operator's run left it, so
// that run has to come first.
const OpInfo kContour = {"MP_calcPixelLocalContour", MP_calcPixelLocalContour, 2, 3, -1, false,
                         {{0, 0.02f}, {1, 0.75f}}};
const OpInfo kGlare = {"MP_calcPixelVeilingGlare", MP_calcPixelVeilingGlare, 2, 3, -1, false,
                       {{0, 0.02f}, {1, 0.5f}}};
const OpInfo *const kOps[] = {&kContour, &kGlare};

constexpr int W = 41, H = 33;
std::uint16_t at(const Buffer16 &b, int w, int x, int y, int c) { return b[3 * (std::size_t(y) * w + x) + c]; }

// A difference of one level counts as none, but a larger one is returned whole: 1 gives 0, 2 gives
// 2. A caller can thus demand exactly 0 and still allow the conversion's loss.
int maxDiffBeyondLoss(const Buffer16 &a, const Buffer16 &b)
{
    int m = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int d = std::abs(int(a[i]) - int(b[i]));
        m = std::max(m, d <= 1 ? 0 : d);
    }
    return m;
}

} // namespace

TEST(ContourFrame, InPlaceEqualsSeparateAndThreadsDoNotMatter)
{
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, 150, 30000, 6000, 3);
    for (const OpInfo *op : kOps) {
        for (int pano = 0; pano < 2; ++pano) {
            for (int full = 0; full < 2; ++full) {
                Panorama pm(pano);
                MP_Params p = makeParams(*op);
                if (full)
                    p.p[3][1] = 70.0f;
                Buffer16 one;
                exposuretest::checkThreadsAndInPlace(
                    op->name + std::to_string(pano) + std::to_string(full), src, one,
                    [&](Buffer16 &d) { return run(*op, p, src, d, W, 150); },
                    [&](Buffer16 &img) { return runInPlace(*op, p, img, W, 150); });
                // An operator that merely copied its input would pass the comparisons above, so
                // the result must also differ from the source by more than 100 levels somewhere.
                EXPECT_GT(fixtures::maxAbsDiff(one, src), 100) << op->name << pano << full;
            }
        }
    }
}

TEST(ContourFrame, FullAndReducedTasksAgree)
{
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 25000, 5000, 8);
    for (const OpInfo *op : kOps) {
        MP_Params p = makeParams(*op);
        Buffer16 red(src.size()), full(src.size());
        ASSERT_EQ(run(*op, p, src, red, W, H), 0);
        // At 99.9999 percent the source keeps a share of one millionth, at most 0.07 of a level,
        // so the full task's blend must land on the reduced result within rounding.
        p.p[3][1] = 99.9999f;
        ASSERT_EQ(run(*op, p, src, full, W, H), 0);
        EXPECT_LE(fixtures::maxAbsDiff(red, full), 3) << op->name;
    }
}

TEST(ContourFrame, CancelFailureAndMissingBuffersLeaveDestination)
{
    const Buffer16 src = fixtures::noiseRGB48(W, H, 5);
    for (const OpInfo *op : kOps) {
        Buffer16 dst(src.size(), 4242);
        // The column table fails first, then the working images.
        exposuretest::checkCancelAndFailure(op->name, dst, {16, std::uint64_t(W) * H * 4}, [&](Buffer16 &d) {
            return run(*op, makeParams(*op), src, d, W, H);
        });
        MP_Params p = makeParams(*op);
        exposuretest::checkMissingImageOrRecord(op->fn, p, W, H, dst.data());
        EXPECT_EQ(op->fn(W, H, dst.data(), nullptr, 6, 6, &p), -2);
    }
}

TEST(ContourFrame, HugeRadiiAndBadSlidersStayInBounds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int sizes[][2] = {{1, 1}, {5, 1}, {1, 4}, {W, H}};
    for (const OpInfo *op : kOps) {
        // The same value goes into the sliders, the spline, the opacity, a luminance weight and
        // the kernel multiplier at once. The check is on the return code, not on the pixels.
        for (float v : {nan, -5.0f, 1e9f, 1.0f}) {
            MP_Params p = makeParams(*op);
            p.p[0][0] = v;
            p.p[1][0] = v;
            p.p[2][1] = v;
            p.p[3][0] = v;
            p.p[3][1] = v;
            p.lumr = v;
            p.unit_kernel_multiplier = v == 1.0f ? 3.0f : v;
            // A kernel table built beyond 500 holds half-widths of 501.
            p.lx_max = 501;
            for (int i = 0; i < 1001; ++i)
                p.lx[i] = 501;
            for (int pano = 0; pano < 2; ++pano) {
                Panorama pm(pano);
                for (const auto &sz : sizes) {
                    const Buffer16 src = fixtures::noiseRGB48(sz[0], sz[1], 21);
                    Buffer16 dst(src.size());
                    EXPECT_EQ(run(*op, p, src, dst, sz[0], sz[1]), 0)
                        << op->name << " " << v << " " << sz[0] << "x" << sz[1];
                }
            }
        }
    }
}

TEST(ContourFrame, Registry)
{
    std::map<std::string, MP_KernelFunction> seen = exposuretest::registeredKernels(registerExposureContourKernels);
    // The count must be read before the lookups: operator[] inserts a null entry for a name that
    // was not registered, which would raise the size.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen["MP_calcPixelLocalContour"], MP_calcPixelLocalContour);
    EXPECT_EQ(seen["MP_calcPixelVeilingGlare"], MP_calcPixelVeilingGlare);
}

// Strength 0 ("Stärke" 0.5 for Local Contour, 0 for Veiling Glare), a flat
// image and a tone spline at 0 all leave the image as it was, up to the
// conversion's one-level loss.
TEST(Contour, NeutralCasesChangeNothing)
{
    const Buffer16 noise = fixtures::gaussianNoiseRGB48(W, H, 30000, 8000, 4);
    const Buffer16 flat = fixtures::flatRGB48(W, H, 12000, 30000, 50000);
    struct Case {
        const OpInfo *op;
        float strength;
        float spline;
        bool flatImage;
    };
    // The settings are neutral for different reasons, as the reference below shows: contour's
    // factor (strength - 0.5) * 3 is 0 at 0.5, and glare at 0 mixes in nothing of the pushed
    // value; a flat image has no distance between pixel and local mean; a spline at 0 gives K = 0,
    // which returns the source.
    const Case cases[] = {
        {&kContour, 0.5f, 1.0f, false}, {&kGlare, 0.0f, 1.0f, false}, {&kContour, 1.0f, 1.0f, true},
        {&kGlare, 1.0f, 1.0f, true},    {&kContour, 1.0f, 0.0f, false}, {&kGlare, 1.0f, 0.0f, false},
    };
    for (const Case &c : cases) {
        for (int full = 0; full < 2; ++full) {
            MP_Params p = makeParams(*c.op);
            p.p[1][0] = c.strength;
            flatSpline(p, 2, c.spline);
            if (full)
                p.p[3][1] = 99.9999f;
            const Buffer16 &src = c.flatImage ? flat : noise;
            Buffer16 dst(src.size());
            ASSERT_EQ(run(*c.op, p, src, dst, W, H), 0);
            EXPECT_EQ(maxDiffBeyondLoss(dst, src), 0) << c.op->name << " " << c.strength << " " << full;
        }
    }
}

// Local Contour lightens both sides of an edge at high strength and darkens
// them at low strength, dark channels far less than bright ones; Veiling
// Glare pushes the bright side up and the dark side down.
TEST(Contour, EdgeResponse)
{
    const int w = 40, h = 12;
    Buffer16 src = fixtures::flatRGB48(w, h, 0, 0, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool bright = x >= 20;
            src[3 * (std::size_t(y) * w + x) + 0] = bright ? 50000 : 20000;
            src[3 * (std::size_t(y) * w + x) + 1] = bright ? 50000 : 20000;
            src[3 * (std::size_t(y) * w + x) + 2] = 3000;
        }
    for (int full = 0; full < 2; ++full) {
        MP_Params p = makeParams(kContour);
        if (full)
            p.p[3][1] = 99.9999f;
        p.p[1][0] = 1.0f;
        Buffer16 up(src.size());
        ASSERT_EQ(run(kContour, p, src, up, w, h), 0);
        EXPECT_GT(at(up, w, 19, 6, 0), 20000 + 200);
        EXPECT_GT(at(up, w, 20, 6, 0), 50000 + 200);
        // The contour offset grows with the square of the channel value, so blue should move (3000
        // / 20000)^2 = 0.0225 times as far as red, well inside the allowed quarter.
        EXPECT_LT(at(up, w, 19, 6, 2) - 3000, (at(up, w, 19, 6, 0) - 20000) / 4); // dark channel hardly moves
        // Column 2 is 18 columns from the first bright one. An unchanged value requires that the
        // window does not reach the edge and that the nearby image border does not act as one.
        EXPECT_NEAR(at(up, w, 2, 6, 0), 20000, 1); // flat area far from the edge
        p.p[1][0] = 0.0f;
        Buffer16 down(src.size());
        ASSERT_EQ(run(kContour, p, src, down, w, h), 0);
        EXPECT_LT(at(down, w, 19, 6, 0), 20000 - 200);
        EXPECT_LT(at(down, w, 20, 6, 0), 50000 - 200);

        MP_Params g = makeParams(kGlare);
        if (full)
            g.p[3][1] = 99.9999f;
        g.p[1][0] = 1.0f;
        Buffer16 glare(src.size());
        ASSERT_EQ(run(kGlare, g, src, glare, w, h), 0);
        EXPECT_LT(at(glare, w, 19, 6, 0), 20000 - 200);
        EXPECT_GT(at(glare, w, 20, 6, 0), 50000 + 200);
        EXPECT_NEAR(at(glare, w, 2, 6, 0), 20000, 1);
    }
}

// Plain reference of both reduced computations: every sample of the
// superquadric window inside the image (loop step 1), Gaussian spatial
// weight and range weight 1 / (|Ln - Lc| / 65535 + 0.01).
TEST(Contour, MatchesReference)
{
    const int w = 19, h = 15;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(w, h, 30000, 10000, 12);
    for (const OpInfo *op : kOps) {
        MP_Params p = makeParams(*op);
        p.p[0][0] = 0.008f; // radius 4
        p.p[1][0] = op == &kContour ? 0.8f : 0.7f;
        const float ys[6] = {0.2f, 0.5f, 1.0f, 1.0f, 0.8f, 0.3f};
        fixtures::setSpline(p, 2, ys);
        MP_setKernelSuperquadricTable(4, &p);
        Buffer16 dst(src.size());
        ASSERT_EQ(run(*op, p, src, dst, w, h), 0);
        const int r = 4;
        // With r = 4 this is 65535 / 32, about 2048, so one step aside weighs exp(-2047 / 65535) =
        // 0.97, and a squared distance of 32 reaches exp(-1) = 0.37, where the cap holds any
        // farther sample.
        const double Wf = 65535.0 / (2.0 * r * r);
        // The weights are truncated to 14-bit fractions, 4898 + 9617 + 1867 = 16382, slightly
        // under 16384, so white gives 65527 and not 65535. The sum stays below 2^31 and fits an
        // int.
        auto lumOf = [&](int x, int y) {
            return (int(16384 * 0.299f) * at(src, w, x, y, 0) + int(16384 * 0.587f) * at(src, w, x, y, 1) +
                    int(16384 * 0.114f) * at(src, w, x, y, 2)) >>
                   14;
        };
        const double t = (p.p[1][0] - 0.5) * 3.0, s = p.p[1][0];
        int worst = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int Lc = lumOf(x, y);
                double sw = 0, sl = 0, sc[3] = {0, 0, 0};
                for (int dy = -r; dy <= r; ++dy) {
                    const int J = std::min(p.lx[500 + dy], p.lx_max);
                    for (int dx = -J; dx <= J; ++dx) {
                        const int xx = x + dx, yy = y + dy;
                        // Samples outside are left out, not clamped to the border; dividing by sw
                        // later keeps the mean correct for the smaller window.
                        if (xx < 0 || yy < 0 || xx >= w || yy >= h)
                            continue;
                        const int Ln = lumOf(xx, yy);
                        const double sp =
                            std::exp(-std::min(65535.0, std::floor((dx * dx + dy * dy) * Wf)) / 65535.0);
                        // Equal luminance gives a range weight of 100, a difference of 655 levels
                        // about 50, so the mean leans to the pixel's own side of an edge. The
                        // centre sample adds 100, which keeps sw above 0.
                        const double wt = sp / (std::abs(Ln - Lc) / 65535.0 + 0.01);
                        sw += wt;
                        sl += Ln * wt;
                        for (int k = 0; k < 3; ++k)
                            sc[k] += at(src, w, xx, yy, k) * wt;
                    }
                }
                const double K = std::clamp(double(MP_temp2_table[Lc]), 0.0, 1.0);
                for (int k = 0; k < 3; ++k) {
                    const double V = at(src, w, x, y, k);
                    double out;
                    if (op == &kContour) {
                        const double v = V / 65535.0;
                        // Example at strength 0.8: t = 0.9, and a mean 0.01 of the range away
                        // gives kk = 0.18, which lifts a channel at 0.5 by 0.18 * 0.25 = 0.045.
                        // The absolute value makes both sides of an edge move the same way.
                        const double kk = std::fabs(Lc / 65535.0 - sl / sw / 65535.0) * 20.0 * t;
                        out = 65535.0 * (v * (1 - K) + std::clamp(kk * v * v + v, 0.0, 1.0) * K);
                    } else {
                        const double mu = sc[k] / sw;
                        const double e = 1.0 - 0.5 * s;
                        const double P = std::pow(std::floor(std::fabs(mu - V)) / 65535.0, e);
                        // The push runs away from the local mean. At strength 0.7 the exponent is
                        // 0.65, so a distance of 655 levels gives P = 0.05, a move of about 3300
                        // levels before s mixes it in.
                        const double Vp = mu > V ? V - 65535.0 * P : V + 65535.0 * P;
                        const double M = std::clamp(s * Vp + (1 - s) * V, 0.0, 65535.0);
                        out = V * (1 - K) + M * K;
                    }
                    worst = std::max(worst, std::abs(int(out) - int(at(dst, w, x, y, k))));
                }
            }
        }
        EXPECT_LE(worst, 12) << op->name;
    }
}
