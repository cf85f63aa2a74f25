/*
 * Checks the luminance non-local means sharpen and denoise entries against a plain per-pixel
 * filter written here, against each other's code paths and against fixed expectations for sliders,
 * chunks, progress and failures. Most tests build a parameter block with makeParams, pass noise,
 * flat or edge images through an entry and compare 16-bit buffers. An entry leaves its working
 * image, settings block and tone table in globals. The reference filter and the path comparison
 * read those globals, so they must follow a run with the matching parameters.
 */
#include "core/operators/sharpen/MP_nlm.h"
#include "core/operators/sharpen/MP_nlm_core.h"
#include "core/operators/sharpen/MP_gradientsharpen.h"

#include "nlm_testutil.h"
#include "tests/support/FastPathCheck.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace nlmtest;
using fixtures::Buffer16;

namespace {

// Membership of an offset in the patch, a diamond of radius K. K = 1 gives 5 points and K = 2
// gives 13. For K = 3 the second condition cuts off the four tips such as (3, 0), so 21 of the 25
// points remain.
bool inShape(int K, int di, int dj)
{
    if (std::abs(di) + std::abs(dj) > K)
        return false;
    return K != 3 || (std::abs(di) <= 2 && std::abs(dj) <= 2);
}

// Straightforward filter: every candidate of the diamond window whose patch
// (cut to the pixel's own extents in the image) lies in the image; the
// distance is renormalised to the points taken. Tone weights are read from
// the tone table the entry left behind.
Buffer16 referenceNlm(const Buffer16 &src, int W, int H, int K, int L, float h, bool denoise)
{
    // Brings 16-bit samples to 0..1, the range in which the distances, the filter parameter h and
    // the final clamp are expressed.
    const float C = 1.0f / 65535.0f;
    std::vector<float> lum(std::size_t(W) * H), col(std::size_t(W) * H * 3);
    for (std::size_t i = 0; i < lum.size(); ++i) {
        for (int c = 0; c < 3; ++c)
            col[i * 3 + c] = float(src[i * 3 + c]) * C;
        // The luminance weights 1/4, 1/2, 1/4 sum to 1, so luminance also stays within 0..1 and
        // can index the tone table below.
        lum[i] = col[i * 3] * 0.25f + col[i * 3 + 1] * 0.5f + col[i * 3 + 2] * 0.25f;
    }
    // No bounds check here: the cut patch extents and the candidate test below keep each
    // coordinate inside the image.
    auto Lm = [&](int x, int y) { return lum[std::size_t(y) * W + x]; };
    Buffer16 out(src.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The patch is cut once, by the position of the filtered pixel, and the same cut then
            // applies to each candidate. With K = 2 and y = 1, pt is -1: one row above instead of
            // two.
            const int pt = std::max(-K, -y), pb = std::min(K, H - 1 - y);
            const int xl = std::max(-K, -x), xr = std::min(K, W - 1 - x);
            double sw = 0, s[3] = {0, 0, 0};
            for (int yp = y - L; yp <= y + L; ++yp)
                for (int xp = x - L; xp <= x + L; ++xp) {
                    // The search window is a diamond too. L = 1 leaves 5 candidates, L = 3 leaves
                    // 25 and L = 10 leaves 221, before the border test removes more.
                    if (std::abs(xp - x) + std::abs(yp - y) > L)
                        continue;
                    // A candidate counts only if the cut patch around it fits completely. The
                    // pixel itself passes this test at any position, with distance 0 and weight 1,
                    // so sw is at least 1 and the division by it below is defined even for a 1 x 1
                    // image.
                    if (yp + pt < 0 || yp + pb > H - 1 || xp + xl < 0 || xp + xr > W - 1)
                        continue;
                    double D = 0, S = 0;
                    for (int di = pt; di <= pb; ++di)
                        for (int dj = xl; dj <= xr; ++dj) {
                            if (!inShape(K, di, dj))
                                continue;
                            // Gaussian falloff inside the patch: 1 at the centre, about 0.37 for
                            // direct neighbours and 0.14 for diagonal ones.
                            const double g = std::exp(-double(di * di + dj * dj));
                            const double t = double(Lm(xp + dj, yp + di)) - double(Lm(x + dj, y + di));
                            D += g * t * t;
                            // S sums the weights of the points really used. Dividing D by it keeps
                            // distances at the border, where the patch has fewer points, on the
                            // same scale as those inside.
                            S += g;
                        }
                    // The mean squared difference is truncated to a step of 1/65535 before it is
                    // weighted. A uniform luminance difference of 0.1 gives 0.01 and thus index
                    // 655; anything below one step counts as identical.
                    const int idx = std::min(65535, int(D * 65535.0 / S));
                    const double q = idx / 65535.0;
                    // q is already a squared difference and is squared again, so the weight falls
                    // with the fourth power of the luminance difference. For h = 0.09, q = 0.09 (a
                    // difference of 0.3) gives 1/e.
                    const double w = std::exp(-q * q / (double(h) * double(h)));
                    sw += w;
                    for (int c = 0; c < 3; ++c)
                        s[c] += w * col[(std::size_t(yp) * W + xp) * 3 + c];
                }
            const std::size_t i = std::size_t(y) * W + x;
            // The table still holds the curve of the last entry that ran. Calling this filter
            // before the entry, or after one with other parameters, would blend with the wrong
            // tone weights.
            const double t = MP_temp2_table[int(lum[i] * 65535.0f) & 0xFFFF];
            for (int c = 0; c < 3; ++c) {
                const double cc = col[i * 3 + c], m = s[c] / sw;
                // Denoise moves the pixel towards the window mean by t; sharpen pushes it away by
                // 1.2 t. With cc = 0.5, m = 0.45 and t = 1 the results are 0.45 and 0.56.
                double v = denoise ? cc * (1 - t) + m * t : cc + 1.2 * t * (cc - m);
                v = std::min(1.0, std::max(0.0, v));
                // Truncates rather than rounds. The clamp above must come first, since sharpening
                // can leave 0..1 and the value would wrap in 16 bits.
                out[i * 3 + c] = std::uint16_t(int(v * 65535.0));
            }
        }
    return out;
}

} // namespace

// Slider positions become quality steps 0 to 9 by truncation: 0.223 x 9 = 2.007 gives 2, 0.195 x 9
// = 1.755 gives 1. Values beyond the ends take the nearest step, and NaN takes step 0.
TEST(NlmParameters, QualityTablesAndClamps)
{
    struct Case {
        float q;
        // Expected step, patch radius, window radius and U2HD radius. The last is listed because
        // no single multiple fits: steps 1, 4 and 9 give five times L, but step 0 gives 1 and step
        // 2 gives 11.
        int quality, K, L, u2hd;
    } cases[] = {
        {0.0f, 0, 1, 1, 1},     {0.223f, 2, 2, 3, 11},   {1.0f, 9, 2, 10, 50},
        {0.195f, 1, 1, 2, 10},  {0.5f, 4, 2, 5, 25},     {-3.0f, 0, 1, 1, 1},
        {7.0f, 9, 2, 10, 50},   {std::numeric_limits<float>::quiet_NaN(), 0, 1, 1, 1},
        {std::numeric_limits<float>::infinity(), 9, 2, 10, 50},
    };
    for (const Case &c : cases) {
        MP_Params p = makeParams(0.5f, c.q);
        const int quality = MP_nlmQuality(&p, 1);
        EXPECT_EQ(quality, c.quality) << c.q;
        EXPECT_EQ(MP_nlmPatchSize(quality), c.K) << c.q;
        EXPECT_EQ(quality + 1, c.L) << c.q;
        EXPECT_EQ(MP_nlmU2HDRadius(&p, 1), c.u2hd) << c.q;
    }
    // Steps outside the table get the patch size of its nearest end instead of indexing past it.
    EXPECT_EQ(MP_nlmPatchSize(-5), 1);
    EXPECT_EQ(MP_nlmPatchSize(99), 2);
}

TEST(NlmParameters, FilterParameter)
{
    // Strength 0 still leaves a small positive value. The parameter's square is a divisor in the
    // weight, so a true 0 would turn the pixel's own weight into 0/0.
    EXPECT_FLOAT_EQ(MP_nlmFilterParameter(0.0f, 1.0f, 0.09f), 0.000001f);
    // Half strength gives a quarter of the range, 0.0225 of 0.09, so the slider does not act
    // linearly.
    EXPECT_NEAR(MP_nlmFilterParameter(0.5f, 1.0f, 0.09f), 0.0225f + 0.000001f, 1e-7);
    EXPECT_NEAR(MP_nlmFilterParameter(1.0f, 0.75f, 0.09f), 0.5f * 0.75f * 0.09f + 0.000001f, 1e-6);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(MP_nlmFilterParameter(nan, 1.0f, 0.09f), 0.000001f);
    // Strength above 1 counts as 1, and NaN as the second argument counts as 1, whereas NaN as the
    // strength counts as 0.
    EXPECT_NEAR(MP_nlmFilterParameter(3.0f, nan, 0.09f), 0.09f + 0.000001f, 1e-7);
}

TEST(NlmParameters, ChunkCounts)
{
    struct Case {
        int threads, w, h, chunks;
    } cases[] = {{8, 6000, 4000, 9}, {1, 100000, 1, 4}, {4, 200, 100, 1}, {1, 200, 100, 2}, {8, 1, 1, 1}};
    for (const Case &c : cases) {
        // The thread count has to be set before the query because the result depends on it: 200 x
        // 100 pixels give 2 chunks on one thread but 1 on four. The count never falls below 1 in
        // these cases, even for a single pixel.
        ThreadGuard g(c.threads);
        EXPECT_EQ(MP_nlmChunkCount(c.w, c.h), c.chunks) << c.w << "x" << c.h;
    }
}

// Flat images come back unchanged whatever strength and quality; so do the
// 1x1 image and the flat one-row image.
TEST(NlmLum, FlatAndTinyImagesUnchanged)
{
    const MP_KernelFunction fns[] = {MP_calcPixelHDLumSharpen, MP_calcPixelUHDLumSharpen, MP_calcPixelU2HDLumSharpen,
                                     MP_calcPixelDeNoiseLumHD, MP_calcPixelDeNoiseLumIterHD,
                                     MP_calcPixelDeNoiseLumUHD, MP_calcPixelDeNoiseLumU2HD};
    struct Size {
        int w, h;
    } sizes[] = {{1, 1}, {17, 1}, {1, 13}, {23, 19}};
    for (MP_KernelFunction f : fns)
        for (const Size &s : sizes)
            for (float q : {0.0f, 0.223f, 1.0f}) {
                // The iterating variant reads its tone spline from row 3.
                MP_Params p = makeParams(1.0f, q, 1.0f, f == MP_calcPixelDeNoiseLumIterHD ? 3 : 2,
                                         f == MP_calcPixelDeNoiseLumIterHD ? 4 : 3);
                // Three different channel values, so that a mix-up of channels would show as well
                // as a change in level.
                const Buffer16 src = fixtures::flatRGB48(s.w, s.h, 40000, 20000, 5000);
                const Buffer16 dst = run(f, src, s.w, s.h, p);
                // A weighted mean of equal values is that value, so denoise has nothing to move
                // and sharpen has no difference to amplify. One level is allowed for the trip
                // through float and back.
                EXPECT_LE(fixtures::maxAbsDiff(src, dst), 1) << s.w << "x" << s.h << " q " << q;
            }
}

// The entries against the straightforward reference, for border-heavy
// shapes (one row, one column, odd sizes) and all three patch/radius steps.
TEST(NlmLum, MatchesReference)
{
    struct Size {
        int w, h;
    } sizes[] = {{1, 1}, {9, 1}, {1, 7}, {7, 5}, {31, 23}};
    for (bool denoise : {false, true})
        for (const Size &s : sizes)
            for (const QualityStep &q : kQualitySteps) {
                const Buffer16 src = fixtures::gaussianNoiseRGB48(s.w, s.h, 30000, 3000, 11);
                MP_Params p = makeParams(0.8f, q.q);
                // The entry has to run before the reference is computed, because it fills the tone
                // table the reference reads.
                const Buffer16 dst =
                    run(denoise ? MP_calcPixelDeNoiseLumHD : MP_calcPixelHDLumSharpen, src, s.w, s.h, p);
                // Strength 0.8 must match the value given to makeParams above, or the two filters
                // would weight their candidates differently.
                const float h = MP_nlmFilterParameter(0.8f, 1.0f, 0.09f);
                const Buffer16 ref = referenceNlm(src, s.w, s.h, q.K, q.L, h, denoise);
                // Tiny rounding differences can land on either side of a whole level before
                // truncation: 1234.9999 becomes 1234 and 1235.0001 becomes 1235.
                EXPECT_LE(fixtures::maxAbsDiff(ref, dst), 2)
                    << (denoise ? "denoise " : "sharpen ") << s.w << "x" << s.h << " q " << q.q;
            }
}

// On pixels that qualify for the interior path both paths give the same
// sums (for every patch size, including 3).
TEST(NlmLum, InteriorPathEqualsBorderPath)
{
    const int W = 40, H = 36;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 4000, 5);
    MP_Params p = makeParams(0.6f, 1.0f);
    run(MP_calcPixelDeNoiseLumHD, src, W, H, p); // leaves the working image and tables behind
    for (int K = 1; K <= 3; ++K)
        for (int L : {1, 3, 10}) {
            // Patch and window size are written straight into the shared block, since the quality
            // steps checked above yield patch sizes 1 and 2 but not 3. The working image and
            // weight table of the run above stay in use.
            MP_nlmBlock.K = K;
            MP_nlmBlock.L = L;
            int checked = 0;
            // Starting K + L away from each border keeps the window and the patches around its
            // candidates inside the image. The largest case, 3 + 10 = 13, still leaves rows 13 to
            // 22 and columns 13 to 26.
            for (int y = K + L; y < H - K - L; y += 3)
                for (int x = K + L; x < W - K - L; x += 2) {
                    const MP_NlmSums a = MP_nlmPixelSums(x, y, false);
                    const MP_NlmSums b = MP_nlmPixelSums(x, y, true);
                    // The weight sum grows with the window, so its tolerance is relative. The
                    // colour sums are compared after division by the weight, as means, to within
                    // little more than one 16-bit level.
                    ASSERT_NEAR(a.w, b.w, 1e-3f * b.w) << K << " " << L << " " << x << "," << y;
                    ASSERT_NEAR(a.r / a.w, b.r / b.w, 2e-5f);
                    ASSERT_NEAR(a.g / a.w, b.g / b.w, 2e-5f);
                    ++checked;
                }
            // Guards against an image too small for K + L, where the loops would run zero times
            // and the comparison would pass without testing anything.
            EXPECT_GT(checked, 0);
        }
}

TEST(NlmLum, ThreadsAndInPlaceGiveSameResult)
{
    const int W = 67, H = 41;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 25000, 5000, 3);
    for (MP_KernelFunction f : {MP_calcPixelHDLumSharpen, MP_calcPixelDeNoiseLumUHD}) {
        MP_Params p = makeParams(0.7f, 0.5f);
        // A fatal assertion inside a helper only leaves the helper. The macro makes it end this
        // test too, before the next entry is tried.
        ASSERT_NO_FATAL_FAILURE(expectThreadsAndInPlaceAgree(f, src, W, H, p));
    }
}

TEST(NlmLum, DenoiseLowersNoiseAndKeepsEdge)
{
    const int W = 64, H = 48;
    const Buffer16 noisy = fixtures::gaussianNoiseRGB48(W, H, 30000, 1500, 21);
    MP_Params p = makeParams(1.0f, 0.5f);
    const Buffer16 out = run(MP_calcPixelDeNoiseLumHD, noisy, W, H, p);
    // Quality 0.5 means patch 2 and window 5, a reach of 7 pixels. The margin of 8 therefore
    // measures pixels whose windows are not cut by the border.
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_LT(channelStd(out, W, 8, 8, W - 8, H - 8, ch), 0.6 * channelStd(noisy, W, 8, 8, W - 8, H - 8, ch));

    const Buffer16 step = fixtures::stepEdgeRGB48(W, H, 32, 10000, 50000);
    const Buffer16 kept = run(MP_calcPixelDeNoiseLumHD, step, W, H, p);
    // The step stays a step: every pixel within 1 % of the 40000-level jump
    // of its source value (patches across the edge carry some weight at
    // full strength, so the pixels next to it move a little).
    EXPECT_LE(fixtures::maxAbsDiff(step, kept), 400);
    // Columns 31 and 32 lie on either side of the edge. Each may move by 400 levels, so at least
    // 40000 - 2 x 400 = 39200 of the jump must remain.
    for (int y = 0; y < H; ++y)
        EXPECT_GE(int(kept[(std::size_t(y) * W + 32) * 3]) - int(kept[(std::size_t(y) * W + 31) * 3]), 39200);
}

TEST(NlmLum, ToneWeightZeroGivesSourceOneGivesMean)
{
    const int W = 21, H = 15;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 4000, 8);
    for (MP_KernelFunction f : {MP_calcPixelDeNoiseLumHD, MP_calcPixelHDLumSharpen}) {
        // The third argument is the tone weight. At 0 both blend formulas reduce to the source,
        // whatever the strength.
        MP_Params p0 = makeParams(1.0f, 0.223f, 0.0f);
        EXPECT_LE(fixtures::maxAbsDiff(src, run(f, src, W, H, p0)), 1);
    }
    MP_Params p1 = makeParams(1.0f, 0.223f, 1.0f);
    // This run must precede the reference below, which would otherwise pick up the tone weights of
    // 0 left by the loop above. Quality 0.223 corresponds to K = 2 and L = 3 there.
    const Buffer16 out = run(MP_calcPixelDeNoiseLumHD, src, W, H, p1);
    EXPECT_LE(fixtures::maxAbsDiff(out, referenceNlm(src, W, H, 2, 3, MP_nlmFilterParameter(1.0f, 1.0f, 0.09f), true)),
              2);
}

// Opacity 50 takes the full task: half way between source and the filter.
TEST(NlmLum, OpacityTakesFullTask)
{
    const int W = 19, H = 17;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 4000, 9);
    MP_Params p = makeParams(1.0f, 0.223f);
    const Buffer16 full = run(MP_calcPixelDeNoiseLumHD, src, W, H, p);
    // Row 3, column 1 holds the layer opacity in percent; everything else stays as in the full
    // run.
    p.p[3][1] = 50.0f;
    const Buffer16 half = run(MP_calcPixelDeNoiseLumHD, src, W, H, p);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(double(half[i]), (double(src[i]) + double(full[i])) / 2.0, 2.0) << i;
}

// Quality and strength outside 0..1 or NaN are clamped before they index
// the tables: the result equals that of the nearest valid value.
TEST(NlmLum, OutOfRangeSlidersAreClamped)
{
    const int W = 25, H = 20;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 4000, 4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        // The raw sliders s and q, and the in-range pair that must give the same picture. NaN maps
        // to 0 for both.
        float s, q, sRef, qRef;
    } cases[] = {{0.5f, nan, 0.5f, 0.0f}, {0.5f, 40.0f, 0.5f, 1.0f}, {0.5f, -2.0f, 0.5f, 0.0f},
                 {nan, 0.5f, 0.0f, 0.5f}, {9.0f, 0.5f, 1.0f, 0.5f}};
    for (MP_KernelFunction f : {MP_calcPixelHDLumSharpen, MP_calcPixelUHDLumSharpen, MP_calcPixelU2HDLumSharpen,
                                MP_calcPixelDeNoiseLumHD, MP_calcPixelDeNoiseLumIterHD})
        for (const Case &c : cases) {
            MP_Params p = makeParams(c.s, c.q);
            MP_Params r = makeParams(c.sRef, c.qRef);
            // Exact equality is required: once clamped, both runs compute with identical values,
            // so no rounding tolerance applies.
            EXPECT_EQ(run(f, src, W, H, p), run(f, src, W, H, r)) << c.s << " " << c.q;
        }
}

TEST(NlmLum, ProgressOnePerChunk)
{
    // Progress steps are 1 / chunks, and the chunk count depends on the threads. One thread fixes
    // it at 2 for 200 x 100 and at 4 for 100000 x 1.
    ThreadGuard g(1);
    {
        ProgressRecorder rec;
        const Buffer16 src = fixtures::flatRGB48(200, 100, 1000, 2000, 3000);
        MP_Params p = makeParams(0.5f, 0.223f);
        run(MP_calcPixelHDLumSharpen, src, 200, 100, p);
        EXPECT_EQ(rec.get(), (std::vector<float>{0.5f, 1.0f}));
    }
    {
        // UHD at quality 1: radius 20, twice the chunks.
        ProgressRecorder rec;
        const Buffer16 src = fixtures::flatRGB48(200, 100, 1000, 2000, 3000);
        MP_Params p = makeParams(0.5f, 1.0f);
        run(MP_calcPixelUHDLumSharpen, src, 200, 100, p);
        EXPECT_EQ(rec.get().size(), 4u);
    }
    {
        // Only the last of 4 chunks holds the row; every chunk posts.
        ProgressRecorder rec;
        const Buffer16 src = fixtures::gaussianNoiseRGB48(100000, 1, 30000, 3000, 2);
        MP_Params p = makeParams(0.5f, 0.0f);
        const Buffer16 out = run(MP_calcPixelHDLumSharpen, src, 100000, 1, p);
        EXPECT_EQ(rec.get(), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
        // An untouched destination would still hold the fill value 7, so this shows that the row
        // was really filtered.
        EXPECT_NE(out, Buffer16(src.size(), 7));
    }
}

// Failures leave the destination as it was.
TEST(NlmLum, FailuresAndCancelLeaveDestination)
{
    // The image size and the quality below fix the buffer sizes that the first limit is fitted to:
    // 1750 lies between 1728 and 1828. Changing W, H or the quality would move the failure to
    // another allocation or remove it.
    const int W = 8, H = 8;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 4000, 6);
    MP_Params p = makeParams(0.5f, 1.0f); // radius 10: 441 distances
    {
        // The working images (1728 bytes) fit, the distance buffer (1828) does not.
        LimitGuard limit(1750);
        int rc = 0;
        const Buffer16 dst = run(MP_calcPixelDeNoiseLumHD, src, W, H, p, &rc);
        EXPECT_EQ(rc, -1);
        EXPECT_EQ(dst, Buffer16(src.size(), 7));
    }
    {
        // Too small even for the working images, so the very first allocation fails.
        LimitGuard limit(100);
        int rc = 0;
        const Buffer16 dst = run(MP_calcPixelHDLumSharpen, src, W, H, p, &rc);
        EXPECT_EQ(rc, -1);
        EXPECT_EQ(dst, Buffer16(src.size(), 7));
    }
    {
        ProgressRecorder rec;
        MP_UI_SetIsCalculatingCancelRequest(1);
        int rc = 0;
        const Buffer16 dst = run(MP_calcPixelHDLumSharpen, src, W, H, p, &rc);
        EXPECT_EQ(rc, MP_FRAME_CANCELLED);
        EXPECT_EQ(dst, Buffer16(src.size(), 7));
        EXPECT_EQ(rec.get().size(), 1u); // the chunk still reports
    }
    {
        // Cancel after the first of two chunks, in place.
        ThreadGuard g(1);
        ProgressRecorder rec(1);
        Buffer16 img = fixtures::gaussianNoiseRGB48(200, 100, 30000, 4000, 6);
        const Buffer16 before = img;
        MP_Params q = makeParams(0.9f, 0.5f);
        EXPECT_EQ(MP_calcPixelDeNoiseLumHD(200, 100, img.data(), img.data(), 6, 6, &q), MP_FRAME_CANCELLED);
        // Source and destination are the same buffer, so a chunk that wrote its result directly
        // would already have changed the picture before the cancel.
        EXPECT_EQ(img, before);
        EXPECT_EQ(rec.get().size(), 2u);
    }
    // Missing buffers have their own code, -2, distinct from -1 for a failed allocation.
    int rc = MP_calcPixelHDLumSharpen(W, H, nullptr, nullptr, 6, 6, &p);
    EXPECT_EQ(rc, -2);
}

TEST(NlmLum, ClassPrePass)
{
    const int W = 5, H = 4;
    // Five floats per pixel: first groups of four for all pixels, then a separate plane with one
    // value each.
    std::vector<float> work(std::size_t(W) * H * 5);
    for (int i = 0; i < W * H; ++i) {
        work[i * 4 + 3] = 0.5f;
        work[W * H * 4 + i] = 0.5f;
    }
    // Only the fourth value of the group is raised; the separate plane stays at 0.5. The brighter
    // readings expected below can therefore only come from the groups.
    work[(2 * W + 2) * 4 + 3] = 0.75f; // one brighter pixel in the middle
    // Two values per pixel, range and mean. Starting from 1 makes sure that an expected 0 was
    // written.
    std::vector<std::uint16_t> cls(std::size_t(W) * H * 2, 1);
    // Clears whatever settings an earlier run left in the shared block before the fields for this
    // image are set.
    MP_nlmBlock = MP_NlmBlock{};
    MP_nlmBlock.work = work.data();
    MP_nlmBlock.width = W;
    MP_nlmBlock.height = H;
    MP_nlmBlock.classImage = cls.data();
    TaskFuncParams tp;
    tp.y_start = 0;
    tp.y_end = H;
    MP_TaskPre1_calcPixelDeNoiseLumClassHD(tp);
    // 32767 and 49151, so the range around the bright pixel is 16384 and the mean of twelve dark
    // and one bright reading is 442355 / 13 = 34027.
    const int half = int(0.5f * 65535.0f), bright = int(0.75f * 65535.0f);
    EXPECT_EQ(cls[0], 0);                          // corner: range 0
    EXPECT_EQ(cls[1], half);                       // mean of 13 equal reads
    EXPECT_EQ(cls[(2 * W + 2) * 2], bright - half); // centre sees the bright pixel
    EXPECT_EQ(cls[(2 * W + 2) * 2 + 1], (12 * half + bright) / 13);
    EXPECT_EQ(cls[(0 * W + 2) * 2], bright - half); // two rows up still reaches it
}

TEST(NlmRegistration, EveryEntryByItsKernelName)
{
    // Static, because a lambda that captures something cannot become a plain function pointer. The
    // clear below keeps a repeated run from seeing old entries.
    static std::vector<std::pair<std::string, MP_KernelFunction>> seen;
    seen.clear();
    registerNlmKernels([](const char *name, MP_KernelFunction f) {
        seen.emplace_back(name, f);
        return true;
    });
    const std::pair<const char *, MP_KernelFunction> expected[] = {
        {"MP_calcPixelHDLumSharpen", MP_calcPixelHDLumSharpen},
        {"MP_calcPixelUHDLumSharpen", MP_calcPixelUHDLumSharpen},
        {"MP_calcPixelU2HDLumSharpen", MP_calcPixelU2HDLumSharpen},
        {"MP_calcPixelDeNoiseLumHD", MP_calcPixelDeNoiseLumHD},
        {"MP_calcPixelDeNoiseLumIterHD", MP_calcPixelDeNoiseLumIterHD},
        {"MP_calcPixelDeNoiseLumUHD", MP_calcPixelDeNoiseLumUHD},
        {"MP_calcPixelDeNoiseLumU2HD", MP_calcPixelDeNoiseLumU2HD},
        {"MP_calcPixelGradientSharpen", MP_calcPixelGradientSharpen},
        {"MP_calcPixelHDSharpen", MP_calcPixelHDSharpen},
        {"MP_calcPixelDeNoiseHD", MP_calcPixelDeNoiseHD},
        {"MP_calcPixelMaskHDLumSharpen", MP_calcPixelMaskHDLumSharpen},
        {"MP_calcPixelMaskDeNoiseLumHD", MP_calcPixelMaskDeNoiseLumHD},
    };
    // Fatal, since the loop indexes expected by the size of seen and would read past its end if
    // more names were registered. Order matters too: entries are compared position by position.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, expected[i].first);
        EXPECT_EQ(seen[i].second, expected[i].second);
    }
}

// Sixteen pixels side by side against every pixel on its own: bit for bit,
// for sharpen and denoise at three window sizes and both patch sizes, a
// bent tone curve, a blend mode and a selection, on noise, a photograph
// and corner colours, on 1 thread into a fresh destination and on 8 in
// place.
TEST(NlmLum, SixteenPixelsSideBySideEqualThePixelByPixelSums)
{
    // 97 = 6 x 16 + 1, so each row also leaves a remainder after whole groups of sixteen.
    const int W = 97, H = 61;
    struct Case {
        const char *name;
        MP_KernelFunction fn;
        float quality;
    };
    const Case cases[] = {
        {"HD sharpen, patch 1", MP_calcPixelHDLumSharpen, 0.1f},
        {"HD denoise, patch 2", MP_calcPixelDeNoiseLumHD, 0.5f},
        {"UHD sharpen", MP_calcPixelUHDLumSharpen, 0.0f},
        {"U2HD denoise", MP_calcPixelDeNoiseLumU2HD, 0.2f},
    };
    for (const mptest::CheckPicture &pic : mptest::checkPictures(W, H))
        for (const Case &cs : cases)
            for (int setting = 0; setting < 3; ++setting) {
                MP_Params p = makeParams(0.7f, cs.quality);
                if (setting == 1) {
                    const float ys[6] = {0.2f, 1.0f, 0.6f, 1.0f, 0.9f, 0.4f};
                    fixtures::setSpline(p, 2, ys);
                    fixtures::setLayer(p, 3, 3, 60.0f);
                }
                if (setting == 2) {
                    const float half[8] = {1.0f, 5.0f, 5.0f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f};
                    // Fills row 4, the selection row here, with one set of eight values; setting 0
                    // leaves the defaults of makeParams.
                    std::memcpy(p.p[4], half, sizeof half);
                }
                // The pixel-by-pixel result, once for both runs.
                MP_nlmPerPixelForTest(true);
                // Starts at a value different from success, so a return code that was never stored
                // fails the check.
                int rcRef = -9;
                const Buffer16 want =
                    mptest::runEntry(cs.fn, p, pic.pixels, W, H, 8, false, nullptr, nullptr, &rcRef);
                // Switched back before the assertion: a failing ASSERT leaves the test at once,
                // and later tests would then run pixel by pixel.
                MP_nlmPerPixelForTest(false);
                ASSERT_EQ(rcRef, 0);
                for (const auto &[threads, inPlace] : {std::pair{1, false}, std::pair{8, true}}) {
                        int rcFast = -9;
                        const Buffer16 got =
                            mptest::runEntry(cs.fn, p, pic.pixels, W, H, threads, inPlace, nullptr, nullptr, &rcFast);
                        ASSERT_EQ(rcFast, 0);
                        std::size_t first = 0;
                        EXPECT_EQ(mptest::countDiffering(want, got, &first), 0u)
                            << cs.name << " on " << pic.name << ", setting " << setting << ", " << threads
                            << " threads" << (inPlace ? ", in place" : "") << "; first at sample " << first;
                    }
            }
}
