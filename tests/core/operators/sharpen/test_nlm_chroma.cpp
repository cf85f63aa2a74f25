/*
 * Checks the sharpening and denoising kernels that filter each colour channel by itself. A slow
 * reference computes the non-local mean in doubles, pixel by pixel, and the first test compares
 * the kernels with it at several sizes and quality steps. The other tests need no reference: they
 * look at pictures that must not change, at the noise left over, at threads and in-place runs, at
 * progress messages and at failed or cancelled runs. Random pictures come from fixed seeds, so a
 * failure can be repeated.
 */
#include "core/operators/sharpen/MP_nlm.h"
#include "core/operators/sharpen/MP_nlm_core.h"

#include "nlm_testutil.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace nlmtest;
using fixtures::Buffer16;

namespace {

// Per-channel filter straight from its definition: full diamond patches cut
// to the pixel's extents, candidates whose cut patch lies in the image.
Buffer16 referenceChroma(const Buffer16 &src, int W, int H, int K, int L, float h, bool denoise)
{
    const float C = 1.0f / 65535.0f;
    auto I = [&](int x, int y, int c) { return double(float(src[(std::size_t(y) * W + x) * 3 + c]) * C); };
    Buffer16 out(src.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The patch is cut by the borders around the filtered pixel, not around the candidate,
            // so both patches have the same shape. With K = 2 and y = 1 the rows run from -1 to 2;
            // in a picture one row high pt and pb are both 0.
            const int pt = std::max(-K, -y), pb = std::min(K, H - 1 - y);
            const int xl = std::max(-K, -x), xr = std::min(K, W - 1 - x);
            double s[3] = {0, 0, 0}, n[3] = {0, 0, 0};
            for (int yp = y - L; yp <= y + L; ++yp)
                for (int xp = x - L; xp <= x + L; ++xp) {
                    if (std::abs(xp - x) + std::abs(yp - y) > L)
                        continue;
                    // The pixel itself passes this test, since pt >= -y and xl >= -x. Its distance
                    // is 0 and its weight 1, so for a non-zero h the sum n[c] is at least 1 and
                    // the division below is defined.
                    if (yp + pt < 0 || yp + pb > H - 1 || xp + xl < 0 || xp + xr > W - 1)
                        continue;
                    double D[3] = {0, 0, 0}, S = 0;
                    for (int di = pt; di <= pb; ++di)
                        for (int dj = xl; dj <= xr; ++dj) {
                            if (std::abs(di) + std::abs(dj) > K)
                                continue;
                            const double g = std::exp(-double(di * di + dj * dj));
                            for (int c = 0; c < 3; ++c) {
                                const double t = I(xp + dj, yp + di, c) - I(x + dj, y + di, c);
                                D[c] += g * t * t;
                            }
                            // Sums only the taps that were used, so a patch cut at the border
                            // still gives a weighted mean and not a smaller distance.
                            S += g;
                        }
                    for (int c = 0; c < 3; ++c) {
                        // The mean squared difference is cut down to a whole 1/65535 before it is
                        // weighted. Two patches 200 levels apart throughout give 200 * 200 / 65535
                        // = 0.61, which becomes 0 and weight 1; 300 levels apart give 1.37, which
                        // becomes 1. Leaving out this step would shift the weights of near
                        // matches.
                        const double q = std::min(65535, int(D[c] * 65535.0 / S)) / 65535.0;
                        const double w = std::exp(-q * q / (double(h) * double(h)));
                        s[c] += w * I(xp, yp, c);
                        n[c] += w;
                    }
                }
            // One tone value, looked up by the luminance of the unfiltered pixel, serves all three
            // channels, although their weights are separate. The table is only read here, so it
            // must already hold the values that the kernel used.
            const float lum = float(I(x, y, 0)) * 0.25f + float(I(x, y, 1)) * 0.5f + float(I(x, y, 2)) * 0.25f;
            const double t = MP_temp2_table[int(lum * 65535.0f) & 0xFFFF];
            for (int c = 0; c < 3; ++c) {
                const double cc = I(x, y, c), m = s[c] / n[c];
                // Denoising moves the pixel towards the mean, sharpening moves it away by the same
                // amount. With cc = 0.5, m = 0.4 and t = 0.5 the results are 0.45 and 0.55. Only
                // sharpening can leave the range 0 to 1, but the clamp is applied to both.
                double v = denoise ? cc * (1 - t) + m * t : cc + t * (cc - m);
                v = std::min(1.0, std::max(0.0, v));
                out[(std::size_t(y) * W + x) * 3 + c] = std::uint16_t(int(v * 65535.0));
            }
        }
    return out;
}

} // namespace

TEST(NlmChroma, MatchesReference)
{
    // The thin sizes cut the patch to a single row or column. At 1x1 the pixel is its own sole
    // candidate, so the mean equals the pixel.
    struct Size {
        int w, h;
    } sizes[] = {{1, 1}, {11, 1}, {1, 6}, {9, 7}, {29, 21}};
    for (bool denoise : {false, true})
        for (const Size &s : sizes)
            for (const QualityStep &q : kQualitySteps) {
                const Buffer16 src = fixtures::gaussianNoiseRGB48(s.w, s.h, 30000, 3000, 13);
                MP_Params p = makeParams(0.6f, q.q);
                // The kernel runs before the reference, which reads the shared tone table without
                // setting it.
                const Buffer16 dst = run(denoise ? MP_calcPixelDeNoiseHD : MP_calcPixelHDSharpen, src, s.w, s.h, p);
                const Buffer16 ref =
                    referenceChroma(src, s.w, s.h, q.K, q.L, MP_nlmFilterParameter(0.6f, 1.0f, 0.27f), denoise);
                // Two levels are allowed because the reference works in doubles and cuts its
                // result down to a whole level, so rounding alone can make the two differ.
                EXPECT_LE(fixtures::maxAbsDiff(ref, dst), 2)
                    << (denoise ? "denoise " : "sharpen ") << s.w << "x" << s.h << " q " << q.q;
            }
}

// Two ways to get no change: in a flat picture the mean equals the pixel, and with a tone of 0 the
// mean has no influence even on noise. One level is left for rounding.
TEST(NlmChroma, UniformImageAndToneZeroUnchanged)
{
    for (MP_KernelFunction f : {MP_calcPixelHDSharpen, MP_calcPixelDeNoiseHD}) {
        const Buffer16 flat = fixtures::flatRGB48(19, 13, 60000, 300, 30000);
        EXPECT_LE(fixtures::maxAbsDiff(flat, run(f, flat, 19, 13, makeParams(1.0f, 1.0f))), 1);
        const Buffer16 noisy = fixtures::gaussianNoiseRGB48(19, 13, 30000, 5000, 1);
        EXPECT_LE(fixtures::maxAbsDiff(noisy, run(f, noisy, 19, 13, makeParams(1.0f, 0.5f, 0.0f))), 1);
    }
}

TEST(NlmChroma, DenoiseLowersNoise)
{
    const int W = 48, H = 40;
    const Buffer16 noisy = fixtures::gaussianNoiseRGB48(W, H, 30000, 1500, 17);
    const Buffer16 out = run(MP_calcPixelDeNoiseHD, noisy, W, H, makeParams(1.0f, 0.5f));
    // Six pixels are left out on each side, where patches and search areas are cut by the border.
    // Each channel must lose at least 30 % of its spread by itself, so one well filtered channel
    // cannot hide another.
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_LT(channelStd(out, W, 6, 6, W - 6, H - 6, ch), 0.7 * channelStd(noisy, W, 6, 6, W - 6, H - 6, ch));
}

TEST(NlmChroma, ThreadsInPlaceAndClamps)
{
    const int W = 37, H = 29;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 5000, 2);
    for (MP_KernelFunction f : {MP_calcPixelHDSharpen, MP_calcPixelDeNoiseHD}) {
        MP_Params p = makeParams(0.8f, 0.4f);
        ASSERT_NO_FATAL_FAILURE(expectThreadsAndInPlaceAgree(f, src, W, H, p));
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // A strength that is not a number must act as 0, and a quality of 12 as 1. Whole pictures
        // are compared for equality, so the values must be replaced before they reach any
        // arithmetic.
        EXPECT_EQ(run(f, src, W, H, makeParams(nan, 12.0f)), run(f, src, W, H, makeParams(0.0f, 1.0f)));
    }
}

TEST(NlmChroma, ProgressCadenceAndFailures)
{
    ThreadGuard g(1);
    const int W = 10, H = 100; // six chunks of about 16 rows
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 5000, 2);
    {
        ProgressRecorder rec;
        run(MP_calcPixelHDSharpen, src, W, H, makeParams(0.5f, 0.223f)); // quality 2: every fourth chunk
        const std::vector<float> v = rec.get();
        ASSERT_EQ(v.size(), 2u);
        // With six chunks, the first ends at row 100 / 6 = 16 and the fifth at 500 / 6 = 83.
        // Counted from 0 these are chunks 0 and 4, so the last chunk sends no message at this
        // quality.
        EXPECT_FLOAT_EQ(v[0], 16.0f / 100.0f);
        EXPECT_FLOAT_EQ(v[1], 83.0f / 100.0f); // chunk 4 ends at row 83
    }
    {
        ProgressRecorder rec;
        run(MP_calcPixelHDSharpen, src, W, H, makeParams(0.5f, 0.6f)); // quality 5: every chunk
        const std::vector<float> v = rec.get();
        ASSERT_EQ(v.size(), 6u);
        EXPECT_FLOAT_EQ(v.back(), 1.0f);
    }
    {
        LimitGuard limit(100);
        int rc = 0;
        // The failed run must hand back 7 in each sample, with no filtered row among them.
        EXPECT_EQ(run(MP_calcPixelDeNoiseHD, src, W, H, makeParams(0.5f, 0.5f), &rc), Buffer16(src.size(), 7));
        EXPECT_EQ(rc, -1);
    }
    {
        ProgressRecorder rec(1); // cancel after the first message
        Buffer16 img = src;
        MP_Params p = makeParams(0.9f, 0.9f);
        // Source and destination are the same buffer, so the picture survives a cancel only if
        // nothing was written to it before the kernel gave up.
        EXPECT_EQ(MP_calcPixelDeNoiseHD(W, H, img.data(), img.data(), 6, 6, &p), MP_FRAME_CANCELLED);
        EXPECT_EQ(img, src);
    }
}
