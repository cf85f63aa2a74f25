#pragma once
// Arctangent of two arguments and sine in single precision from short
// polynomials, for loops that take an angle at every pixel.
//
// Both are plain float operations and selects, without branches, tables or
// calls, so a loop that uses them vectorises (under MP_SIMD_BODY with
// MP_SIMD_SELECTS or no-trapping-math), and they give the same bits on
// every vector path and in scalar code: the core is built without
// contraction and every operation is rounded as written.
//
// Both are exactly odd: MP_polyAtan2(-y, x) == -MP_polyAtan2(y, x) and
// MP_polySin(-t) == -MP_polySin(t) bit for bit (zeros and NaN included),
// since every step is either sign-symmetric rounding or works on magnitudes
// whose sign is put back at the end.
//
// Accuracy against the double-precision library functions (the tests in
// tests/core/pixels/test_polytrig.cpp hold both to 2.5e-7): MP_polyAtan2
// within 1.8e-7 over all quadrants, MP_polySin within 1.3e-7 for |t| up to
// 25000 (the reduction's products stay exact) and 1e-6 up to 65536.

// The builtins of fabs and copysign rather than std::fabs and std::copysign:
// a row loop built with optimisation attributes of its own does not inline
// the library's functions (an out-of-line call per pixel keeps it scalar).

// The special values follow the library's atan2: atan2(+-0, +0) = +-0,
// atan2(+-0, -0) = +-pi, atan2(+-0, x < 0) = +-pi, atan2(y != 0, +-0) =
// +-pi/2, two infinities give +-pi/4 or +-3pi/4, NaN gives NaN.
//
// The smaller magnitude over the larger gives an angle a in [0, pi/4]; above
// tan(pi/8) it is taken as pi/4 + atan((mn - mx) / (mn + mx)), so that the
// polynomial works on [-tan(pi/8), tan(pi/8)]. The angle of the quadrant
// is then c + s x atan(r) with c a multiple m of pi/4 (m in 0..4) and s +-1,
// added in one rounding: c's high part m x 0.78515625 is exact, its low
// part joins the small term first.
inline __attribute__((always_inline)) float MP_polyAtan2(float y, float x)
{
    constexpr float kTanPi8 = 0.414213562373095f;
    constexpr float kPi4Hi = 0.78515625f, kPi4Lo = 2.4191339744830963e-4f;
    constexpr float kMax = 3.40282347e38f;
    constexpr float A1 = -0.33333301544189453f, A2 = 0.19997894763946533f, A3 = -0.14234508574008942f,
                    A4 = 0.1053612008690834f, A5 = -0.05948363244533539f;
    const float ax = __builtin_fabsf(x), ay = __builtin_fabsf(y);
    const bool swap = ay > ax;
    float mx = swap ? ay : ax, mn = swap ? ax : ay;
    // An infinite side: the ratio is 1 for two infinities, else 0 (NaN
    // stays NaN).
    const bool inf = mx > kMax;
    mn = inf ? (mn > kMax ? 1.0f : mn * 0.0f) : mn;
    mx = inf ? 1.0f : mx;
    const bool big = mn > kTanPi8 * mx;
    const float num = big ? mn - mx : mn;
    float den = big ? mn + mx : mx;
    den = den == 0.0f ? 1.0f : den; // two zeros: r = 0
    const float r = num / den;
    const float z = r * r;
    const float p = r + r * (z * (A1 + z * (A2 + z * (A3 + z * (A4 + z * A5)))));
    const float m0 = big ? 1.0f : 0.0f;
    const float mA = swap ? 2.0f - m0 : m0, sA = swap ? -1.0f : 1.0f;
    const bool neg = __builtin_copysignf(1.0f, x) < 0.0f;
    const float m = neg ? 4.0f - mA : mA, s = neg ? -sA : sA;
    const float angle = m * kPi4Hi + (s * p + m * kPi4Lo);
    return __builtin_copysignf(angle, y);
}

// sin(t): t less the nearest multiple k x pi (pi in three parts, the first
// two products exact for |k| below 8192), a polynomial on [-pi/2, pi/2],
// negated for odd k. Beyond |t| = 65536 the result is +-0; infinities and
// NaN give NaN, and sin(+-0) = +-0.
inline __attribute__((always_inline)) float MP_polySin(float t)
{
    constexpr float kInvPi = 0.318309886183790671538f;
    constexpr float kPiA = 3.140625f, kPiB = 9.67502593994140625e-4f, kPiC = 1.509957990978376432e-7f;
    // Adding and taking away 1.5 x 2^23 rounds to the nearest whole number
    // (ties to even, symmetric about 0) for magnitudes up to 2^22.
    constexpr float kRound = 12582912.0f;
    constexpr float S1 = -0.16666656732559204f, S2 = 0.008333017118275166f, S3 = -0.00019806614727713168f,
                    S4 = 2.6000548132287804e-06f;
    const float u = __builtin_fabsf(t) <= 65536.0f ? t : t * 0.0f;
    const float k = (u * kInvPi + kRound) - kRound;
    const float r = ((u - k * kPiA) - k * kPiB) - k * kPiC;
    const float z = r * r;
    // The sign of r put back: at r = +-0 the sum would give +0 for both.
    const float v = __builtin_copysignf(r + r * (z * (S1 + z * (S2 + z * (S3 + z * S4)))), r);
    const float h = k * 0.5f;
    const bool odd = (h + kRound) - kRound != h;
    return odd ? -v : v;
}
