// Sine-table indices of the turning warps without atan2f on every pixel.
//
// The index of a pixel is int(((atan2f(dy, dx) + c0) + add) x K) & 0xffff.
// Every step after atan2f rounds monotonically, so the index never falls
// when the angle grows. A polynomial arctangent lies within 1e-6 radians of
// atan2f (measured over every ratio of the smaller to the larger coordinate
// in 0..1 and over pixel grids about several centres: at most 4.8e-7); the
// index of its angle less
// kSlack and the index of its angle plus kSlack enclose the exact one, and
// when they agree that is the exact index. Only the pixels whose bracket
// straddles an index boundary (some 8 %) call atan2f. The result is the same
// bits as atan2f everywhere.

#include "core/operators/geometry/MP_geometry_internal.h"

#include "core/runtime/MP_simd.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Four times the bound on the distance of the polynomial angle from atan2f.
constexpr float kSlack = 4.0e-6f;
constexpr int kNeedsExact = -1;

inline bool negativeSign(float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    return (u >> 31) != 0;
}

// The loop calls nothing (a build with MP_SIMD_SELECTS inlines no function
// without it), so that it runs on vectors. Per pixel: the polynomial
// angle, then the index of the angle less and plus kSlack, which must agree
// and stay where int() and the table wrap agree with MP_geoWrap16 (values
// that are no numbers fail that test); kNeedsExact otherwise, and at the
// centre itself.
MP_SIMD_BODY void angleIndexBody(int n, float x0, float cx, float ay, float ySign, const float *__restrict add,
                                 float c0, float K, int *__restrict idx)
{
    for (int i = 0; i < n; ++i) {
        const float dx = (x0 + float(i)) - cx;
        const float ax = __builtin_fabsf(dx);
        const bool steep = ay > ax;
        const float hiv = steep ? ay : ax, lov = steep ? ax : ay;
        const float t = lov / (hiv > 0.0f ? hiv : 1.0f);
        // atan on [0, 1]: about pi/4 the argument moves to (t - 1) / (t + 1).
        const bool upper = t > 0.41421357f;
        const float u = upper ? (t - 1.0f) / (t + 1.0f) : t;
        const float z = u * u;
        float a = ((((8.05374449538e-2f * z - 1.38776856032e-1f) * z + 1.99777106478e-1f) * z - 3.33329491539e-1f) * z) * u + u;
        a = upper ? a + 0.78539816f : a;
        a = steep ? 1.5707964f - a : a;
        a = dx < 0.0f ? 3.1415927f - a : a;
        a = a * ySign;
        const float lo = (((a - kSlack) + c0) + add[i]) * K;
        const float hi = (((a + kSlack) + c0) + add[i]) * K;
        const bool ok = hiv > 0.0f && hiv < 1.0e30f && lo > -2.0e9f && hi < 2.0e9f;
        const int il = int(ok ? lo : 0.0f), ih = int(ok ? hi : 0.0f);
        idx[i] = ok && il == ih ? (il & 0xffff) : kNeedsExact;
    }
}
MP_SIMD_DISPATCH_SELECTS(angleIndexRun, angleIndexBody);

} // namespace

void MP_geoAngleIndices(int n, int x0, float cx, float dy, const float *add, float c0, float K, int *idx)
{
    if (n <= 0)
        return;
    // Columns stay whole numbers in single precision up to 2^24.
    if (x0 >= 0 && std::int64_t(x0) + n <= 16777216)
        angleIndexRun(n, float(x0), cx, std::fabs(dy), negativeSign(dy) ? -1.0f : 1.0f, add, c0, K, idx);
    else
        for (int i = 0; i < n; ++i)
            idx[i] = kNeedsExact;
    for (int i = 0; i < n; ++i)
        if (idx[i] == kNeedsExact) {
            const float dx = float(x0 + i) - cx;
            idx[i] = MP_geoWrap16(((std::atan2(dy, dx) + c0) + add[i]) * K);
        }
}

MP_GeoRowScratch &MP_geoRowScratch(int width)
{
    thread_local MP_GeoRowScratch scratch;
    const std::size_t n = width > 0 ? std::size_t(width) : 1;
    if (scratch.radius.size() < n) {
        scratch.radius.resize(n);
        scratch.add.resize(n);
        scratch.index.resize(n);
        scratch.sx.resize(n);
        scratch.sy.resize(n);
        scratch.blue.resize(n);
        scratch.out0.resize(n);
        scratch.out1.resize(n);
        scratch.out2.resize(n);
        scratch.look.resize(n);
        scratch.index1.resize(n);
        scratch.index2.resize(n);
        scratch.index3.resize(n);
        scratch.wide0.resize(n);
        scratch.wide1.resize(n);
    }
    return scratch;
}

namespace {

MP_GEO_ROW_OPTIONS MP_SIMD_BODY void radiusRowBody(int n, float x0, float cx, float dy2, float m, float *__restrict r)
{
    for (int i = 0; i < n; ++i) {
        const float dx = (x0 + float(i)) - cx;
        r[i] = __builtin_sqrtf(dx * dx + dy2) * m;
    }
}
constexpr auto radiusRow = &MP_GeoRowBuilds<&radiusRowBody>::call;

} // namespace

void MP_geoRadiusRow(int n, int x0, float cx, float dy2, float m, float *r)
{
    if (n <= 0)
        return;
    if (x0 >= 0 && std::int64_t(x0) + n <= 16777216) {
        radiusRow(n, float(x0), cx, dy2, m, r);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const float dx = float(x0 + i) - cx;
        r[i] = std::sqrt(dx * dx + dy2) * m;
    }
}

namespace {

// The C library's logf (glibc since 2.28) reduces x = 2^k z with z within
// a sixteenth of the subinterval's centre c, reads 1/c and log(c) from a
// table of 16 and sums log(c) + k ln 2 + log1p(z / c - 1) by a polynomial
// in double precision, rounded to single precision once at the end. These
// are its table and coefficients; the row below repeats the sum on vectors
// (without fused multiply-adds: a build of the library with them differs
// by a few units in the last place of the double sum) and keeps the float
// only where every double within a generous bound of its sum rounds to
// the same float. The other points go to logf itself.
constexpr double kLogInvC[16] = {
    0x1.661ec79f8f3bep+0, 0x1.571ed4aaf883dp+0, 0x1.49539f0f010b0p+0, 0x1.3c995b0b80385p+0,
    0x1.30d190c8864a5p+0, 0x1.25e227b0b8ea0p+0, 0x1.1bb4a4a1a343fp+0, 0x1.12358f08ae5bap+0,
    0x1.0953f419900a7p+0, 0x1.0000000000000p+0, 0x1.e608cfd9a47acp-1, 0x1.ca4b31f026aa0p-1,
    0x1.b2036576afce6p-1, 0x1.9c2d163a1aa2dp-1, 0x1.886e6037841edp-1, 0x1.767dcf5534862p-1,
};
constexpr double kLogC[16] = {
    -0x1.57bf7808caadep-2, -0x1.2bef0a7c06ddbp-2, -0x1.01eae7f513a67p-2, -0x1.b31d8a68224e9p-3,
    -0x1.6574f0ac07758p-3, -0x1.1aa2bc79c8100p-3, -0x1.a4e76ce8c0e5ep-4, -0x1.1973c5a611cccp-4,
    -0x1.252f438e10c1ep-5, 0.0,                   0x1.aa5aa5df25984p-5,  0x1.c5e53aa362eb4p-4,
    0x1.526e57720db08p-3,  0x1.bc2860d224770p-3,  0x1.1058bc8a07ee1p-2,  0x1.4043057b6ee09p-2,
};
constexpr double kLogLn2 = 0x1.62e42fefa39efp-1;
constexpr double kLogA0 = -0x1.00ea348b88334p-2, kLogA1 = 0x1.5575b0be00b6ap-2, kLogA2 = -0x1.ffffef20a4123p-2;

// The table entries of the points a[i] into (invc[i], logc[i]). Loops
// that read a table and load floats as well are not put into vectors by
// the compiler; this one loads the indices it computed in a loop before.
MP_GEO_ROW_OPTIONS MP_SIMD_BODY void logEntriesBody(int n, const float *__restrict a, int *__restrict j,
                                                    double *__restrict invc, double *__restrict logc)
{
    for (int i = 0; i < n; ++i)
        j[i] = int(((__builtin_bit_cast(unsigned, a[i]) - 0x3f330000u) >> 19) & 15u);
    for (int i = 0; i < n; ++i) {
        invc[i] = kLogInvC[j[i]];
        logc[i] = kLogC[j[i]];
    }
}
constexpr auto logEntries = &MP_GeoRowBuilds<&logEntriesBody>::call;

// log of a[i] into out[i] where certain (sure[i] = 1), else sure[i] = 0;
// true when every point was certain. Only positive normal numbers other
// than 1 can be: the rest (0, 1, subnormals, negatives, infinities, NaN)
// go to logf.
MP_GEO_ROW_OPTIONS MP_SIMD_BODY bool logRowBody(int n, const float *__restrict a, const double *__restrict invc,
                                                const double *__restrict logc, float *__restrict out,
                                                int *__restrict sure)
{
    int unsure = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned ix = __builtin_bit_cast(unsigned, a[i]);
        const bool normal = (ix - 0x00800000u < 0x7f000000u) & (ix != 0x3f800000u);
        const unsigned tmp = ix - 0x3f330000u;
        const int k = int(tmp) >> 23;
        const double z = double(__builtin_bit_cast(float, ix - (tmp & 0xff800000u)));
        const double r = z * invc[i] - 1.0;
        const double y0 = logc[i] + double(k) * kLogLn2;
        const double r2 = r * r;
        double y = kLogA1 * r + kLogA2;
        y = kLogA0 * r2 + y;
        y = y * r2 + (y0 + r);
        // The two sums differ by a few units of 2^-53 times |y0| + |r|, or
        // 2^-53 where z / c - 1 rounds near 0.
        const double m = (__builtin_fabs(y0) + __builtin_fabs(r)) * 0x1p-44 + 0x1p-50;
        const bool ok = normal & (float(y - m) == float(y + m));
        out[i] = float(y);
        sure[i] = ok ? 1 : 0;
        unsure |= ok ? 0 : 1;
    }
    return unsure == 0;
}
constexpr auto logRow = &MP_GeoRowBuilds<&logRowBody>::call;

} // namespace

void MP_geoLogRow(int n, const float *a, float *out, int *work, double *invc, double *logc)
{
    if (n <= 0)
        return;
    logEntries(n, a, work, invc, logc);
    if (logRow(n, a, invc, logc, out, work))
        return;
    for (int i = 0; i < n; ++i)
        if (!work[i])
            out[i] = std::log(a[i]);
}

void MP_geoWarpByPixelForTest(bool on) { MP_geoWarpByPixel = on; }
