// The polynomial arctangent and sine against the double-precision library
// functions: the largest error over dense sweeps of the arguments the
// pictures give them (pixel offsets in every quadrant and on the axes,
// angles at tiny and huge radii; sines up to 50 rays x pi and a little
// more), exact oddness bit for bit, and the library's special values.

#include "core/pixels/MP_polytrig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace test_polytrig_local {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::uint32_t bitsOf(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Largest |MP_polyAtan2 - atan2| seen, and the arguments where the negated
// y did not give the negated angle bit for bit.
struct Atan2Sweep {
    double worst = 0.0;
    float worstY = 0.0f, worstX = 0.0f;
    int notOdd = 0;
    void check(float y, float x)
    {
        const float a = MP_polyAtan2(y, x);
        const double e = std::fabs(double(a) - std::atan2(double(y), double(x)));
        if (!(e <= worst))
            worst = e, worstY = y, worstX = x;
        if (bitsOf(MP_polyAtan2(-y, x)) != bitsOf(-a))
            ++notOdd;
    }
};


TEST(PolyTrig, Atan2FollowsTheLibraryInEveryQuadrant)
{
    Atan2Sweep s;
    // Offsets of pixels from a light centre, whole and fractional, both
    // axes and zero included.
    for (int iy = -800; iy <= 800; ++iy)
        for (int ix = -800; ix <= 800; ++ix)
            s.check(float(iy) * 0.75f + float(iy % 3) * 0.125f, float(ix) * 0.75f - float(ix % 5) * 0.0625f);
    // Every direction at radii from tiny to huge.
    const int n = 200000;
    for (int k = 0; k <= n; ++k) {
        const double th = -M_PI + 2.0 * M_PI * k / n;
        for (double r : {1e-30, 1e-3, 1.0, 7.3, 1e5, 1e30})
            s.check(float(r * std::sin(th)), float(r * std::cos(th)));
    }
    EXPECT_LE(s.worst, 2.5e-7) << "at y " << s.worstY << ", x " << s.worstX;
    EXPECT_EQ(s.notOdd, 0);
}

// Zeros of both signs, the axes, infinities and NaN give what atan2 gives
// (rounded to float), bit for bit: atan2(+-0, +0) = +-0, atan2(+-0, -0) =
// +-pi, atan2(+-y, +-0) = +-pi/2, two infinities +-pi/4 or +-3pi/4.
TEST(PolyTrig, Atan2SpecialValuesAsTheLibrary)
{
    const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-45f, -3e38f, kInf, -kInf, kNaN};
    for (float y : values)
        for (float x : values) {
            const float got = MP_polyAtan2(y, x), want = float(std::atan2(double(y), double(x)));
            if (std::isnan(want))
                EXPECT_TRUE(std::isnan(got)) << "y " << y << ", x " << x;
            else
                EXPECT_EQ(bitsOf(got), bitsOf(want)) << "y " << y << ", x " << x << ": " << got << " for " << want;
        }
}

// The glow's arguments are angles times up to 50 rays: |t| <= 50 pi.
TEST(PolyTrig, SinFollowsTheLibraryUpToFiftyTimesPi)
{
    double worst = 0.0;
    float worstT = 0.0f;
    int notOdd = 0;
    auto check = [&](float t) {
        const float v = MP_polySin(t);
        const double e = std::fabs(double(v) - std::sin(double(t)));
        if (!(e <= worst))
            worst = e, worstT = t;
        if (bitsOf(MP_polySin(-t)) != bitsOf(-v))
            ++notOdd;
    };
    const int n = 4000000;
    for (int k = 0; k <= n; ++k)
        check(float(160.0 * k / n));
    // Near each multiple of pi/2, where the reduction and the polynomial's
    // ends meet.
    for (int q = 0; q <= 102; ++q)
        for (int d = -2000; d <= 2000; ++d)
            check(std::nextafter(float(q * M_PI / 2.0), 0.0f) + float(d) * 3e-6f);
    EXPECT_LE(worst, 2.5e-7) << "at " << worstT;
    EXPECT_EQ(notOdd, 0);
    // Zeros keep their sign; infinities and NaN give NaN.
    EXPECT_EQ(bitsOf(MP_polySin(0.0f)), bitsOf(0.0f));
    EXPECT_EQ(bitsOf(MP_polySin(-0.0f)), bitsOf(-0.0f));
    for (float t : {kInf, -kInf, kNaN})
        EXPECT_TRUE(std::isnan(MP_polySin(t))) << t;
}

} // namespace test_polytrig_local
