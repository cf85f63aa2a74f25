/*
 * Checks the numeric helpers: scalar rounding and clamping, the random generators, the in-place
 * quicksorts and the colour conversions. Edge cases are pinned to constants, while the generator
 * and sort tests compare with a reference worked out beside them. MP_rand and MP_randXY both
 * depend on one shared seed, so the tests that use them set it first instead of relying on what an
 * earlier test left.
 */
#include "core/runtime/MP_math.h"
#include "core/runtime/kernelthreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace {

TEST(Math, ScalarHelpers)
{
    // Negative and positive zero compare equal, so this accepts either; NaN, by contrast, counts
    // as negative.
    EXPECT_EQ(MP_sign(-0.0f), 0.0f);
    EXPECT_EQ(MP_sign(NAN), -1.0f);
    // Halves round away from zero on both sides: 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(MP_f2int(2.5f), 3);
    EXPECT_EQ(MP_f2int(-2.5f), -3);
    EXPECT_EQ(MP_f2int(-0.4f), 0);
    // NaN must come out as the lower bound, so a clamped value is usable as a number.
    EXPECT_EQ(MP_clamp(NAN, 0.2f, 0.8f), 0.2f);
    EXPECT_EQ(MP_clamp(2.0f, 0.2f, 0.8f), 0.8f);
    EXPECT_EQ(MP_clamp(-2.0f, 0.2f, 0.8f), 0.2f);
    EXPECT_EQ(MP_iclamp(7, 0, 5), 5);
    // A zero vector has no direction; the result is still a unit vector, with 1/sqrt(3) = 0.57735
    // in each component.
    const MP_float3 n = MP_normalize({0, 0, 0});
    EXPECT_FLOAT_EQ(n.x, 0.57735f);
    EXPECT_FLOAT_EQ(n.z, 0.57735f);
    EXPECT_FLOAT_EQ(MP_length({3, 4, 0}), 5.0f);
    EXPECT_NEAR(MP_logb(8.0f, 2.0f), 3.0f, 1e-6);
}

TEST(Math, RandSequence)
{
    MP_UI_SetRandomSeed(2134756169);
    EXPECT_EQ(MP_rand(), 20039);
    // The recurrence with wrap-around, computed independently.
    std::uint32_t state = std::uint32_t(MP_UI_GetRandomSeed());
    // The state was read after the draw above, so this loop checks the second draw onwards.
    for (int i = 0; i < 1000; ++i) {
        state = state * 214013u + 2531011u;
        // Bits 16 to 30 of the new state form the result, which keeps it within 0..32767.
        ASSERT_EQ(MP_rand(), int((state >> 16) & 0x7FFF));
    }
    MP_UI_SetRandomSeed(0x12345678);
    const int first = MP_rand();
    MP_UI_SetRandomSeed(0x12345678);
    EXPECT_EQ(MP_rand(), first);
    MP_UI_SetRandomSeed(5);
    MP_UI_SetNewRandomSeed();
    EXPECT_GE(MP_UI_GetRandomSeed(), 0);
    EXPECT_LE(MP_UI_GetRandomSeed(), 32767);
}

TEST(Math, ArrayStreamsAreIndependent)
{
    MP_UI_SetArrayRandomSeed(3, 77);
    MP_UI_SetArrayRandomSeed(4, 77);
    const int a = MP_ArrayRand(3);
    // This extra draw moves stream 3 only; stream 4, seeded alike, must still return its own first
    // value.
    MP_ArrayRand(3);
    EXPECT_EQ(MP_ArrayRand(4), a);
    EXPECT_EQ(MP_UI_GetArrayRandomSeed(2000), 0);
}

TEST(Math, RandXYIsRepeatableAndStateless)
{
    MP_UI_SetRandomSeed(99);
    const int v = MP_randXY(120, 45);
    EXPECT_EQ(MP_randXY(120, 45), v);
    // The seed feeds the result but must not advance, otherwise the value at a pixel would depend
    // on the order of calls.
    EXPECT_EQ(MP_UI_GetRandomSeed(), 99);
    EXPECT_GE(MP_randXY(-5, 1 << 30), 0); // wraps, never negative
    std::set<int> distinct;
    for (int x = 0; x < 64; ++x)
        distinct.insert(MP_randXY(x, 3));
    // Among 64 neighbouring columns at most three values may be repeats.
    EXPECT_GT(distinct.size(), 60u);
}

// Concurrent draws from band tasks must neither race nor lose steps: after
// N draws in total the state equals the state after N sequential draws.
TEST(Math, ConcurrentDrawsAdvanceTheStateExactly)
{
    MP_UI_SetRandomSeed(1234);
    std::uint32_t state = 1234;
    const int perBand = 5000, bands = 8;
    for (int i = 0; i < perBand * bands; ++i)
        state = state * 214013u + 2531011u;
    // Eight rows in eight bands give one row each, so 8 x 5000 = 40000 draws are made whatever the
    // thread count. Every draw applies the same step, so interleaving cannot change the final
    // state, but a lost update would.
    MP_ForEachBand(0, bands, bands, [&](int, int, int) {
        for (int i = 0; i < perBand; ++i)
            MP_rand();
    });
    EXPECT_EQ(std::uint32_t(MP_UI_GetRandomSeed()), state);
}

TEST(Math, SortMatchesStdSort)
{
    std::mt19937 rng(42);
    for (int n = 0; n <= 40; ++n) {
        for (int kind = 0; kind < 4; ++kind) {
            std::vector<unsigned short> v(n);
            for (int i = 0; i < n; ++i) {
                switch (kind) {
                case 0: v[i] = rng() & 0xFFFF; break;           // random
                case 1: v[i] = (unsigned short)(i * 3); break;  // sorted
                case 2: v[i] = 777; break;                      // all equal
                default: v[i] = (unsigned short)(n - i); break; // reversed
                }
            }
            std::vector<unsigned short> ref = v, q = v;
            std::sort(ref.begin(), ref.end());
            // Both bounds are inclusive, so an empty array would pass -1 as its last index.
            if (n > 0) {
                MP_UI_quickSortInsertion_ushort_single(v.data(), 0, n - 1);
                MP_UI_quickSort_ushort_single(q.data(), 0, n - 1);
            }
            EXPECT_EQ(v, ref) << "n=" << n << " kind=" << kind;
            EXPECT_EQ(q, ref) << "plain quicksort n=" << n << " kind=" << kind;
        }
    }
    // 5000 values drawn from only 256 possible ones, so long runs of duplicates are sorted at a
    // larger size too.
    std::vector<unsigned short> big(5000);
    for (auto &x : big)
        x = rng() & 0xFF;
    std::vector<unsigned short> ref = big;
    std::sort(ref.begin(), ref.end());
    MP_UI_quickSortInsertion_ushort_single(big.data(), 0, int(big.size()) - 1);
    EXPECT_EQ(big, ref);
}

TEST(Math, HsvAndHslCases)
{
    float h, s, v, r, g, b;
    MP_UI_RGBtoHSV(&h, &s, &v, 1, 0, 0);
    EXPECT_NEAR(h, 0, 1e-6);
    EXPECT_NEAR(s, 1, 1e-6);
    EXPECT_NEAR(v, 1, 1e-6);
    // Hue is a fraction of the full circle, so green lies at 1/3 and blue at 2/3.
    MP_UI_RGBtoHSV(&h, &s, &v, 0, 1, 0);
    EXPECT_NEAR(h, 1.0 / 3, 1e-6);
    MP_UI_RGBtoHSV(&h, &s, &v, 0, 0, 1);
    EXPECT_NEAR(h, 2.0 / 3, 1e-6);
    // Grey has no hue of its own; 0 is the agreed result.
    MP_UI_RGBtoHSV(&h, &s, &v, 0.5f, 0.5f, 0.5f);
    EXPECT_NEAR(h, 0, 1e-6);
    EXPECT_NEAR(s, 0, 1e-6);
    EXPECT_NEAR(v, 0.5, 1e-6);
    MP_UI_HSVtoRGB(&r, &g, &b, 1.0f / 3, 1, 1);
    EXPECT_NEAR(r, 0, 1e-6);
    EXPECT_NEAR(g, 1, 1e-6);
    EXPECT_NEAR(b, 0, 1e-6);
    MP_UI_HSLtoRGB(&r, &g, &b, 0, 1, 0.5f);
    EXPECT_NEAR(r, 1, 1e-6);
    EXPECT_NEAR(g, 0, 1e-6);
    EXPECT_NEAR(b, 0, 1e-6);
    // With zero saturation the hue has no effect and the channels equal the lightness.
    MP_UI_HSLtoRGB(&r, &g, &b, 0.7f, 0, 0.3f);
    EXPECT_FLOAT_EQ(r, 0.3f);
    EXPECT_FLOAT_EQ(b, 0.3f);
    MP_UI_RGBtoSV(&s, &v, 0.5f, 0.5f, 0.5f);
    // Unlike MP_UI_RGBtoHSV, this variant gives grey a small non-zero saturation.
    EXPECT_NEAR(s, 0.002f, 1e-6);
    EXPECT_NEAR(v, 0.5f, 1e-6);
    MP_UI_HSVtoRGB(&r, &g, &b, 1.25f, 1, 1); // wraps to 0.25
    float r2, g2, b2;
    MP_UI_HSVtoRGB(&r2, &g2, &b2, 0.25f, 1, 1);
    EXPECT_FLOAT_EQ(r, r2);
    EXPECT_FLOAT_EQ(g, g2);
}

TEST(Math, HsvAndHslRoundTrips)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int i = 0; i < 2000; ++i) {
        const float r = u(rng), g = u(rng), b = u(rng);
        float h, s, v, l, r2, g2, b2;
        MP_UI_RGBtoHSV(&h, &s, &v, r, g, b);
        // Hue 1 and hue 0 are the same colour, so a full turn is folded back before converting.
        if (h >= 1.0f)
            h -= 1.0f;
        MP_UI_HSVtoRGB(&r2, &g2, &b2, h, s, v);
        ASSERT_NEAR(r, r2, 2e-4);
        ASSERT_NEAR(g, g2, 2e-4);
        ASSERT_NEAR(b, b2, 2e-4);
        MP_UI_RGBtoHSL(&h, &s, &l, r, g, b);
        MP_UI_HSLtoRGB(&r2, &g2, &b2, h, s, l);
        ASSERT_NEAR(r, r2, 2e-4);
        ASSERT_NEAR(g, g2, 2e-4);
        ASSERT_NEAR(b, b2, 2e-4);
    }
}

TEST(Math, SkyAndSkin)
{
    EXPECT_NEAR(MP_UI_HSVToSkyIntensity(0.6f, 0.7f, 1.0f, 0.0f), 1.0f, 1e-6);
    // Only the hue differs from the full match above: 0.6 is 216 degrees, 0.75 is 270.
    EXPECT_EQ(MP_UI_HSVToSkyIntensity(0.75f, 0.7f, 1.0f, 0.0f), 0.0f);
    EXPECT_EQ(MP_UI_HSVToSkyIntensity(0.6f, 0.7f, 0.05f, 0.0f), 0.0f);
    EXPECT_NEAR(MP_UI_HSVToSkinIntensity(0.083f, 0.35f, 0.8f, 0.0f), 1.0f, 1e-5);
    // 0.98 is about 353 degrees, a red just below the wrap, and scores nothing although saturation
    // and value are unchanged.
    EXPECT_EQ(MP_UI_HSVToSkinIntensity(0.98f, 0.35f, 0.8f, 0.0f), 0.0f);
    // Out-of-range input never turns into NaN.
    EXPECT_FALSE(std::isnan(MP_UI_HSVToSkyIntensity(0.6f, 1.5f, 1.0f, 0.0f)));
    EXPECT_FALSE(std::isnan(MP_UI_HSVToSkinIntensity(0.083f, 1.5f, 0.8f, 0.0f)));
}

} // namespace
