// The luminance and colour retinex: scale counts and sizes, the neutral
// intensity, the colour restoration's lower bound, the recursive Gaussian,
// and the ITER entries' buffers.

#include "core/operators/tonemap/MP_retinex_internal.h"
#include "core/operators/tonemap/MP_tonemap.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_scratch.h"
#include "tests/core/operators/tonemap/TMTestUtil.h"
#include "tests/support/CancelLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using fixtures::Buffer16;

MP_Params retinexRecord(float radius, float intensity, float compression)
{
    MP_Params p = tmtest::record(radius, intensity, compression, 1.0f, 1);
    return p;
}

TEST(Retinex, RadiusGivesTheScaleCountAndTheImageTheSize)
{
    struct Case {
        int w, h;
        float radius;
        int scales;
        float lastSigma;
    };
    const Case cases[] = {
        {12, 9, 0.0f, 1, 2.0f},    {12, 9, 0.5f, 3, 12.0f},     {12, 9, 1.0f, 5, 12.0f},
        {399, 2, 1.0f, 5, 12.0f},  {1000, 2, 1.0f, 5, 27.0f},   {5000, 1, 1.0f, 5, 127.0f},
        {1, 6000, 1.0f, 5, 127.0f},
    };
    for (const Case &c : cases) {
        const Buffer16 src = fixtures::noiseRGB48(c.w, c.h, 3);
        Buffer16 dst(src.size());
        MP_Params p = retinexRecord(c.radius, 0.35f, 0.5f);
        Buffer16 in = src;
        ASSERT_EQ(MP_calcPixelLumRetinex(c.w, c.h, in.data(), dst.data(), 6, 6, &p), 0);
        EXPECT_EQ(MP_RX_lastScaleCount(), c.scales) << c.w << "x" << c.h << " " << c.radius;
        EXPECT_FLOAT_EQ(RetinexScales[c.scales - 1], c.lastSigma) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(RetinexScales[0], 2.0f);
    }
}

TEST(Retinex, ZeroIntensityReturnsTheSourceExactly)
{
    const Buffer16 src = fixtures::noiseRGB48(31, 17, 9);
    for (auto fn : {MP_calcPixelLumRetinex, MP_calcPixelRetinex}) {
        MP_Params p = retinexRecord(0.5f, 0.0f, 0.5f);
        Buffer16 dst(src.size(), 7), in = src;
        ASSERT_EQ(fn(31, 17, in.data(), dst.data(), 6, 6, &p), 0);
        EXPECT_EQ(dst, src);
        // Some intensity changes the picture.
        p.p[1][0] = 0.35f;
        ASSERT_EQ(fn(31, 17, in.data(), dst.data(), 6, 6, &p), 0);
        EXPECT_NE(dst, src);
    }
}

TEST(Retinex, LuminanceVariantLiftsTheSmallestValuesToEight)
{
    const float F = std::log(2000.0f), S = 5.0f;
    for (int v = 0; v <= 7; ++v) {
        EXPECT_EQ(MP_RX_restore(v, F, S, true), MP_RX_restore(7, F, S, true)) << v;
        EXPECT_FLOAT_EQ(MP_RX_restore(v, F, S, false), (std::log(128.0f * (v + 1)) - F) * (std::log(float(v + 1)) - S));
    }
    EXPECT_NE(MP_RX_restore(8, F, S, true), MP_RX_restore(7, F, S, true));
    EXPECT_NE(MP_RX_restore(0, F, S, false), MP_RX_restore(7, F, S, false));
}

TEST(Retinex, RecursiveGaussianCoefficientsAndFlatLines)
{
    MP_RXCoefs lo{}, half{}, big{};
    MP_RX_compute_coefs3(&lo, 0.2f);
    MP_RX_compute_coefs3(&half, 0.5f);
    MP_RX_compute_coefs3(&big, 2.5f);
    // Below 0.5 the fixed values are those of 0.5.
    EXPECT_NEAR(lo.b0, half.b0, 1e-5f);
    EXPECT_NEAR(lo.b1, half.b1, 1e-5f);
    EXPECT_NEAR(lo.b2, half.b2, 1e-6f);
    EXPECT_NEAR(lo.b3, half.b3, 1e-7f);
    const float q = 0.98711f * 2.5f - 0.96330f;
    EXPECT_NEAR(big.b0, 1.57825f + 2.44413f * q + 1.4281f * q * q + 0.422205f * q * q * q, 1e-5f);
    EXPECT_NEAR(big.b3, 0.422205f * q * q * q, 1e-6f);
    // Unit gain: a flat line stays flat; an impulse spreads symmetrically.
    for (float sigma : {0.5f, 2.5f, 40.0f}) {
        MP_RXCoefs c{};
        MP_RX_compute_coefs3(&c, sigma);
        std::vector<float> in(301, 3.0f), out(301), f(304), b(304);
        MP_RX_gausssmooth_hor(in.data(), out.data(), f.data(), b.data(), 301, &c);
        for (float v : out)
            ASSERT_NEAR(v, 3.0f, 0.01f) << sigma; // single-precision gain of wide filters
        std::fill(in.begin(), in.end(), 0.0f);
        in[150] = 1.0f;
        MP_RX_gausssmooth_hor(in.data(), out.data(), f.data(), b.data(), 301, &c);
        EXPECT_NEAR(out[140], out[160], 1e-3f) << sigma;
        EXPECT_GT(out[150], out[151]) << sigma;
    }
}

TEST(Retinex, RowsAndColumnsAreBlurredAlike)
{
    // The retinex of a transposed picture is the transposed retinex.
    const int w = 29, h = 21;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 17);
    Buffer16 t(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                t[3 * (std::size_t(x) * h + y) + c] = src[3 * (std::size_t(y) * w + x) + c];
    MP_Params p = retinexRecord(1.0f, 0.8f, 0.5f);
    Buffer16 a(src.size()), b(src.size()), in = src;
    ASSERT_EQ(MP_calcPixelLumRetinex(w, h, in.data(), a.data(), 6, 6, &p), 0);
    ASSERT_EQ(MP_calcPixelLumRetinex(h, w, t.data(), b.data(), 6, 6, &p), 0);
    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(a[3 * (std::size_t(y) * w + x) + c]) -
                                                 int(b[3 * (std::size_t(x) * h + y) + c])));
    EXPECT_LE(worst, 1);
    EXPECT_NE(a, src);
}

TEST(Retinex, IterEntriesRefuseMissingBuffersAndAFailedStep)
{
    const int w = 13, h = 11;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 2);
    MP_Params p = retinexRecord(0.5f, 0.6f, 0.5f);
    Buffer16 dst(src.size(), 1234), result(src.size(), 999), cm(src.size()), in = src;
    const Buffer16 before = dst;
    EXPECT_EQ(MP_ITER_calcPixelLumRetinex(w, h, in.data(), dst.data(), 6, 6, &p, nullptr, cm.data()), -1);
    EXPECT_EQ(MP_ITER_calcPixelLumRetinex(w, h, in.data(), dst.data(), 6, 6, &p, result.data(), nullptr), -1);
    EXPECT_EQ(MP_ITER_calcPixelRetinex(w, h, in.data(), dst.data(), 6, 6, &p, nullptr, nullptr), -1);
    EXPECT_EQ(dst, before);
    // The multi-scale step cannot get its planes: no blend of the unwritten
    // result buffer.
    MP_ClearBuffer();
    MP_frameSetAllocLimit(64);
    EXPECT_EQ(MP_ITER_calcPixelLumRetinex(w, h, in.data(), dst.data(), 6, 6, &p, result.data(), cm.data()), -1);
    EXPECT_EQ(MP_ITER_calcPixelRetinex(w, h, in.data(), dst.data(), 6, 6, &p, result.data(), nullptr), -1);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(dst, before);
    // In place through the ITER entry equals the kernel entry.
    Buffer16 ref(src.size()), img = src;
    ASSERT_EQ(MP_calcPixelLumRetinex(w, h, in.data(), ref.data(), 6, 6, &p), 0);
    ASSERT_EQ(MP_ITER_calcPixelLumRetinex(w, h, img.data(), img.data(), 6, 6, &p, result.data(), cm.data()), 0);
    EXPECT_EQ(img, ref);
}

// The multi-scale step is some fifty passes over the picture (five scales
// of three blur and sum passes for each channel), each one task a thread:
// on a large picture a pass takes a good part of a second. Every row of a
// pass (every strip of columns, every piece of the per-pixel passes) looks
// at the cancel request, so on one thread no stretch between two looks
// comes near a twenty-fifth of the run (a whole pass was an eighth to a
// fifth of it in every run; the set-up before the first look is no pass),
// and a cancel halfway through the looks ends the run with the cancel code
// and the destination untouched.
TEST(Retinex, CancelIsLookedAtWithinEveryPass)
{
    constexpr double kGuardMs = 1000.0;
    const int w = 1024, h = 1024;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 5);
    fixtures::ThreadCountGuard one(1);
    for (auto fn : {MP_calcPixelRetinex, MP_calcPixelLumRetinex}) {
        MP_Params p = retinexRecord(1.0f, 0.6f, 0.5f);
        Buffer16 dst;
        const auto run = cancellooks::entryRun(fn, w, h, src, dst, p);
        // The shortest of three runs' longest stretches: the processor time
        // of the same stretch varies a little between runs, a pass without
        // a look is long in every run.
        double longest = 1e300, runMs = 0.0;
        int opens = 0, count = 0;
        for (int k = 0; k < 3; ++k) {
            const cancellooks::Looks looks = cancellooks::timeLooks(run);
            ASSERT_EQ(looks.rc, 0);
            ASSERT_FALSE(looks.overflow);
            const auto &t = looks.times;
            auto ms = [](cancellooks::Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
            double l = 0.0;
            int at = 0;
            for (std::size_t i = 2; i + 1 < t.size(); ++i)
                if (ms(t[i] - t[i - 1]) > l)
                    l = ms(t[i] - t[i - 1]), at = int(i - 1);
            if (l < longest)
                longest = l, opens = at, count = looks.looks(), runMs = ms(t.back() - t.front());
        }
        EXPECT_LT(longest, runMs / 25.0) << "after look " << opens << " of " << count << ", run " << runMs << " ms";
        const cancellooks::Answer a = cancellooks::cancelAtLook(std::max(1, count / 2), run);
        ASSERT_TRUE(a.requested);
        EXPECT_EQ(a.rc, MP_ERR_CANCELLED);
        EXPECT_LT(a.answerMs, kGuardMs);
        EXPECT_EQ(dst, Buffer16(src.size(), cancellooks::kUntouched));
    }
}

} // namespace
