/*
 * Checks the six-point cubic spline, its float and 16-bit tables, the N-point spline and the
 * interpolating polynomials against independently computed values. Small helpers unpack a curve
 * into the long argument lists, and a double-precision natural spline serves as the yardstick. The
 * six-point tests then tie the forms together: tables against single evaluations, bands against a
 * whole table, and published coefficients against both. Buffers are often prefilled with -7, a
 * value the clamped tables cannot produce, so that an entry left unwritten or written by mistake
 * shows up. Tolerances are used where float meets double or a summed position, and exact equality
 * where two paths must agree bit for bit.
 */
#include "core/execution/toolkit/MP_spline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Distance between neighbouring table entries: entry i stands for x = i * kStep, so entry 0 is x =
// 0 and entry 65535 is x = 1.
constexpr float kStep = 1.0f / 65535.0f;

// A six-point curve: x1..x6, y1..y6.
struct Curve {
    float x[6];
    float y[6];
};

// With clamp 0 the raw polynomial value comes back, which the comparisons with the unclamped
// reference need.
float eval(const Curve &c, float x, int clamp = 1)
{
    return MP_cubicSpline(clamp, x, c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5],
                          c.y[0], c.y[1], c.y[2], c.y[3], c.y[4], c.y[5]);
}

// Fills entries from..to-1 of t; t points at entry 0 of the whole table, not at the first entry of
// the band.
void table(const Curve &c, int from, int to, float *t)
{
    MP_cubicSplineTable(from, to, t, c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5],
                        c.y[0], c.y[1], c.y[2], c.y[3], c.y[4], c.y[5]);
}

std::vector<float> fullTable(const Curve &c)
{
    std::vector<float> t(MP_SPLINE_TABLE_SIZE, -7.0f);
    table(c, 0, MP_SPLINE_TABLE_SIZE, t.data());
    return t;
}

// Naive reference: the natural cubic spline in double precision from its
// second derivatives, solved by plain Gaussian elimination.
double reference(const std::vector<double> &xs, const std::vector<double> &ys, double x)
{
    // Needs at least two points with strictly rising xs, because the interval widths are divisors
    // below. M holds the second derivatives; its first and last element stay 0, which is what
    // makes the spline natural.
    const int n = int(xs.size());
    std::vector<double> M(n, 0.0);
    if (n > 2) {
        // Only the inner points are unknowns. Row r belongs to point r + 1, column col to M[col +
        // 1], and the extra column m holds the right-hand side.
        const int m = n - 2;
        std::vector<std::vector<double>> A(m, std::vector<double>(m + 1, 0.0));
        for (int r = 0; r < m; ++r) {
            const int i = r + 1;
            const double h0 = xs[i] - xs[i - 1], h1 = xs[i + 1] - xs[i];
            if (r > 0)
                A[r][r - 1] = h0;
            // The diagonal is twice the sum of the two off-diagonal widths, so with rising xs it
            // dominates its row and the elimination gets by without swapping rows.
            A[r][r] = 2 * (h0 + h1);
            if (r + 1 < m)
                A[r][r + 1] = h1;
            A[r][m] = 6 * ((ys[i + 1] - ys[i]) / h1 - (ys[i] - ys[i - 1]) / h0);
        }
        for (int k = 0; k < m; ++k)
            for (int r = k + 1; r < m; ++r) {
                const double f = A[r][k] / A[k][k];
                for (int col = k; col <= m; ++col)
                    A[r][col] -= f * A[k][col];
            }
        // Back substitution runs from the last row up, since each row needs the M values of the
        // rows below it.
        for (int k = m - 1; k >= 0; --k) {
            double s = A[k][m];
            for (int col = k + 1; col < m; ++col)
                s -= A[k][col] * M[col + 1];
            M[k + 1] = s / A[k][k];
        }
    }
    // Stops at the last segment, so an x beyond the end extends that segment, and an x before the
    // start uses the first one. An x equal to an inner point belongs to the segment on its right.
    int i = 0;
    while (i < n - 2 && x >= xs[i + 1])
        ++i;
    // l and r are the distances to the right and left end. At x = xs[i], r is 0 and l is h, the
    // M[i] terms cancel and ys[i] remains.
    const double h = xs[i + 1] - xs[i], l = xs[i + 1] - x, r = x - xs[i];
    return M[i] * l * l * l / (6 * h) + M[i + 1] * r * r * r / (6 * h) +
           (ys[i] / h - M[i] * h / 6) * l + (ys[i + 1] / h - M[i + 1] * h / 6) * r;
}

double sixReference(const Curve &c, double x)
{
    // The six-point spline puts its end points at -0.01 and 1.01 whatever x1 and x6 say, so the
    // reference has to use the same positions to be comparable.
    return reference({-0.01, c.x[1], c.x[2], c.x[3], c.x[4], 1.01},
                     {c.y[0], c.y[1], c.y[2], c.y[3], c.y[4], c.y[5]}, x);
}

const Curve kS = {{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, {0.05f, 0.1f, 0.35f, 0.7f, 0.85f, 0.95f}};
// x1 = 0.3 and x6 = 0.4 lie among the inner points on purpose of no order: only x2..x5 and the six
// y values shape the curve, and those four x values do rise.
const Curve kBumpy = {{0.3f, 0.1f, 0.25f, 0.7f, 0.9f, 0.4f}, {0.9f, 0.2f, 0.8f, 0.1f, 0.6f, 0.3f}};

TEST(Spline, FlatCurveIsExactlyItsValue)
{
    const Curve flat = {{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, {0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f}};
    for (float x : {-1.0f, 0.0f, 0.37f, 1.0f, 3.0f})
        for (int clamp : {0, 1})
            EXPECT_EQ(eval(flat, x, clamp), 0.3f) << x;
    const auto t = fullTable(flat);
    for (std::size_t i = 0; i < t.size(); ++i)
        ASSERT_NEAR(t[i], 0.3f, 1e-6f) << i;
    // Flat above 1: MP_cubicSpline returns it unclamped, the table clamps.
    const Curve high = {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {1.2f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f}};
    EXPECT_EQ(eval(high, 0.5f, 1), 1.2f);
    EXPECT_EQ(fullTable(high)[100], 1.0f);
}

TEST(Spline, MatchesNaiveReference)
{
    for (const Curve &c : {kS, kBumpy}) {
        for (int k = 0; k <= 100; ++k) {
            const float x = k / 100.0f;
            ASSERT_NEAR(eval(c, x, 0), sixReference(c, x), 2e-4) << k;
        }
    }
}

TEST(Spline, TableEndsAndMiddle)
{
    EXPECT_EQ(65535.0f * kStep, 1.0f);
    // 32768 / 65535 lies just above one half, so the middle entry must be compared at this x and
    // not at 0.5.
    EXPECT_EQ(32768.0f * kStep, 0.50000763f);
    const auto t = fullTable(kS);
    EXPECT_NEAR(t[0], eval(kS, 0.0f), 1e-6f);
    EXPECT_NEAR(t[65535], eval(kS, 1.0f), 1e-6f);
    EXPECT_NEAR(t[32768], eval(kS, 0.50000763f), 1e-6f);
    EXPECT_NEAR(t[32768], sixReference(kS, 0.50000763), 2e-4);
    // The end y values count, their x positions do not.
    Curve moved = kS;
    moved.x[0] = 0.5f;
    moved.x[5] = 0.1f;
    // Exact comparison is possible because x1 and x6 do not enter the calculation at all.
    EXPECT_EQ(fullTable(moved), t);
}

TEST(Spline, OvershootIsClampedInTablesOnly)
{
    Curve c = kS;
    c.y[2] = 1.5f;   // point 3
    EXPECT_EQ(eval(c, c.x[2], 0), 1.5f);   // at the knot the curve is its y
    EXPECT_EQ(eval(c, c.x[2], 1), 1.0f);
    const auto t = fullTable(c);
    int atOne = 0;
    for (float v : t) {
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        atOne += v == 1.0f;
    }
    // The curve passes through 1.5 at x = 0.4, so a whole stretch of entries around it is cut to
    // 1, not just a single one.
    EXPECT_GT(atOne, 100);
    std::vector<unsigned short> u(MP_SPLINE_TABLE_SIZE);
    MP_cubicSplineTableUShort(0, MP_SPLINE_TABLE_SIZE, u.data(), c.x[0], c.x[1], c.x[2], c.x[3], c.x[4],
                              c.x[5], c.y[0], c.y[1], c.y[2], c.y[3], c.y[4], c.y[5]);
    // The 16-bit table truncates instead of rounding: 0.5 * 65535 = 32767.5 is stored as 32767.
    // Both casts are repeated here so that the comparison can be exact.
    for (std::size_t i = 0; i < u.size(); i += 97)
        ASSERT_EQ(u[i], static_cast<unsigned short>(static_cast<int>(t[i] * 65535.0f))) << i;
    // The index is a float cut to an integer and may land one entry beside the knot; the curve is
    // still far above 1 there, so the entry is saturated either way.
    EXPECT_EQ(u[c.x[2] / kStep], 65535);
}

TEST(Spline, NegativeDipReadsZeroInTables)
{
    const Curve dip = {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0.5f, 0.0f, 0.9f, 0.0f, 0.5f, 0.5f}};
    const auto t = fullTable(dip);
    std::vector<unsigned short> u(MP_SPLINE_TABLE_SIZE);
    MP_cubicSplineTableUShort(0, MP_SPLINE_TABLE_SIZE, u.data(), 0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 0.5f, 0.0f,
                              0.9f, 0.0f, 0.5f, 0.5f);
    int zeros = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        zeros += t[i] == 0.0f;
        // Checked in one direction only: a small positive value such as 0.00001 also becomes 0 in
        // the 16-bit table, because 0.655 is truncated.
        if (t[i] == 0.0f) {
            ASSERT_EQ(u[i], 0);
        }
    }
    EXPECT_GT(zeros, 0);
    float lowest = 1.0f;
    for (int k = 0; k <= 1000; ++k)
        lowest = std::min(lowest, eval(dip, k / 1000.0f, 0));
    EXPECT_LT(lowest, 0.0f);   // unclamped, the curve dips below 0
}

TEST(Spline, BandsFillTheSameTable)
{
    const auto whole = fullTable(kBumpy);
    for (int n : {1, 3, 7, 16}) {
        std::vector<float> t(MP_SPLINE_TABLE_SIZE, -7.0f);
        int start = 0;
        for (int j = 1; j <= n; ++j) {
            // Bands are half open and each starts where the previous one ended. For n = 3 the ends
            // are 21845, 43690 and 65536, so uneven bands are covered too.
            const int end = std::min(65536, int(j * 65536.0 / n));
            table(kBumpy, start, end, t.data());
            start = end;
        }
        // Bit equality requires that an entry's value does not depend on the band it was computed
        // in.
        EXPECT_EQ(t, whole) << n;
    }
}

TEST(Spline, TableRangeIsCutToTheTable)
{
    std::vector<float> t(MP_SPLINE_TABLE_SIZE, -7.0f);
    table(kS, -100, 70000, t.data());   // ASan reports a write past the end
    EXPECT_EQ(t, fullTable(kS));
    std::vector<float> untouched(MP_SPLINE_TABLE_SIZE, -7.0f);
    // A reversed range and an empty one write nothing, and the null table in the call after them
    // is ignored.
    table(kS, 500, 400, untouched.data());
    table(kS, 10, 10, untouched.data());
    MP_cubicSplineTable(0, 10, nullptr, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1);
    EXPECT_EQ(untouched, std::vector<float>(MP_SPLINE_TABLE_SIZE, -7.0f));
}

TEST(Spline, CoefficientsDescribeTheSameCurve)
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    const Curve &c = kBumpy;
    MP_cubicSplineCoefficients(&p, c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1], c.y[2],
                               c.y[3], c.y[4], c.y[5]);
    // Slot 0 is a leading entry with zero coefficients, slots 1 to 5 are the spline's segments,
    // and slot 6 starts at 1.01 and stays constant at y6.
    const float xp[7] = {-0.02f, -0.01f, c.x[1], c.x[2], c.x[3], c.x[4], 1.01f};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(p.xp[i], xp[i]) << i;
    EXPECT_EQ(p.a[0], 0.0f);
    EXPECT_EQ(p.b[0], 0.0f);
    EXPECT_EQ(p.c[0], 0.0f);
    EXPECT_EQ(p.d[0], 0.0f);
    EXPECT_EQ(p.a[1], c.y[0]);
    EXPECT_EQ(p.c[1], 0.0f);   // natural end
    EXPECT_EQ(p.a[6], c.y[5]);
    EXPECT_EQ(p.b[6], 0.0f);
    EXPECT_EQ(p.c[6], 0.0f);
    EXPECT_EQ(p.d[6], 0.0f);
    for (int k = 0; k <= 200; ++k) {
        const float x = k / 200.0f;
        // The last start not above x wins. Beginning with 1 is right for x in 0..1, as segment 1
        // already starts at -0.01.
        int i = 1;
        for (int s = 1; s < 7; ++s)
            if (x >= p.xp[s])
                i = s;
        // The coefficients are powers of the distance from the segment's own start, which is why
        // a[i] is the curve's value at that start.
        const float t = x - p.xp[i];
        const float v = p.a[i] + p.b[i] * t + p.c[i] * t * t + p.d[i] * t * t * t;
        ASSERT_NEAR(v, eval(c, x, 0), 1e-6f) << k;
    }
    MP_cubicSplineCoefficients(nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);   // no crash
}

// The segments evaluated as documented give every table entry bit for bit:
// in order, out of order, coinciding, overshooting and with bad points.
TEST(Spline, SegmentsGiveEveryTableEntry)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Curve curves[] = {
        kBumpy,
        {{0, 0.7f, 0.2f, 0.9f, 0.4f, 1}, {0.1f, 0.9f, 0.0f, 1.0f, 0.3f, 0.6f}},   // inner x out of order
        {{0, 0.5f, 0.5f, 0.5f, 0.5f, 1}, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},   // all inner x equal
        {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0.0f, 1.0f, -0.5f, 1.5f, nan, 1.0f}},   // overshoot, NaN y
    };
    for (const Curve &c : curves) {
        const auto t = fullTable(c);
        MP_SplineSegments s;
        MP_cubicSplineSegments(&s, c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1], c.y[2],
                               c.y[3], c.y[4], c.y[5]);
        for (int i = 0; i < MP_SPLINE_TABLE_SIZE; ++i) {
            const float v = float(i) * s.step;
            // The highest j whose start is not above v wins, even if the starts are out of order
            // or equal; stopping at the first failed comparison would pick other segments for such
            // curves.
            int seg = 0;
            for (int j = 1; j < 6; ++j)
                if (v >= s.x[j])
                    seg = j;
            const float u = v - s.x[seg];
            // This nesting must be kept: another order of the same operations can round
            // differently and break the bit comparison.
            const float e = ((s.d[seg] * u + s.c[seg]) * u + s.b[seg]) * u + s.a[seg];
            // A NaN fails e >= 0 and so becomes 0.
            const float want = e >= 0.0f ? (e <= 1.0f ? e : 1.0f) : 0.0f;
            // Comparing bytes also tells -0 from +0, which == would treat as equal.
            ASSERT_EQ(std::memcmp(&want, &t[std::size_t(i)], sizeof want), 0) << "entry " << i;
        }
    }
    MP_cubicSplineSegments(nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);   // no crash
}

TEST(Spline, CoincidingOrBadPointsStayFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Curve bad[] = {
        {{0, 0.4f, 0.4f, 0.6f, 0.8f, 1}, {0.0f, 0.3f, 0.6f, 0.7f, 0.8f, 1.0f}},   // x2 == x3
        {{0, 0.5f, 0.5f, 0.5f, 0.5f, 1}, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}},   // all inner x equal
        {{0, nan, 0.4f, inf, 0.8f, 1}, {0.0f, nan, 0.6f, 0.7f, -inf, 1.0f}},
    };
    for (const Curve &c : bad) {
        const auto t = fullTable(c);
        // Both comparisons are false for NaN, so this rejects NaN as well as values out of range.
        for (float v : t)
            ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
        for (int k = 0; k <= 20; ++k)
            ASSERT_TRUE(std::isfinite(eval(c, k / 20.0f, 0)));
        MP_Params p;
        std::memset(&p, 0, sizeof p);
        MP_cubicSplineCoefficients(&p, c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1],
                                   c.y[2], c.y[3], c.y[4], c.y[5]);
        for (int i = 0; i < 7; ++i)
            ASSERT_TRUE(std::isfinite(p.a[i]) && std::isfinite(p.b[i]) && std::isfinite(p.c[i]) &&
                        std::isfinite(p.d[i]) && std::isfinite(p.xp[i]));
    }
    // A NaN y reads as 0: the same curve as with 0 there.
    const Curve zero = {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0.0f, 0.0f, 0.6f, 0.7f, 0.8f, 1.0f}};
    const Curve withNan = {{0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, {0.0f, nan, 0.6f, 0.7f, 0.8f, 1.0f}};
    EXPECT_EQ(fullTable(zero), fullTable(withNan));
}

// ---- N-point spline --------------------------------------------------------

const float kXs[10] = {0.0f, 0.1f, 0.2f, 0.3f, 0.45f, 0.55f, 0.7f, 0.8f, 0.9f, 1.0f};
// Unevenly spaced, rising points; index 4, the point (0.45, 0.5), is used on its own further down.
const float kYs[10] = {0.0f, 0.05f, 0.15f, 0.3f, 0.5f, 0.6f, 0.75f, 0.85f, 0.92f, 1.0f};

TEST(NPointSpline, MatchesNaiveReference)
{
    // The N-point spline uses its first and last x as given, so the reference gets the points
    // unchanged, unlike in the six-point case.
    const std::vector<double> xs(kXs, kXs + 10), ys(kYs, kYs + 10);
    for (int k = 0; k <= 100; ++k) {
        const float x = k / 100.0f;
        ASSERT_NEAR(MP_CubicNPtSpline(10, kXs, kYs, x), reference(xs, ys, x), 2e-5) << k;
    }
    // Beyond the last point the last segment runs on.
    EXPECT_NEAR(MP_CubicNPtSpline(10, kXs, kYs, 1.05f), reference(xs, ys, 1.05), 1e-4);
    // Two points: a straight line.
    const float x2[2] = {0.0f, 1.0f}, y2[2] = {0.2f, 0.6f};
    EXPECT_NEAR(MP_CubicNPtSpline(2, x2, y2, 0.5f), 0.4f, 1e-6f);
}

TEST(NPointSpline, TableWritesCountPlusOneEntries)
{
    // A count of 65535 writes entries 0 to 65535; the one extra element behind them is a guard
    // that must keep its -7.
    std::vector<float> t(65537, -7.0f);
    MP_CubicNPtSplineTable(65535, t.data(), 10, kXs, kYs, 0.0f, 1.0f);
    EXPECT_EQ(t[65536], -7.0f);
    EXPECT_EQ(t[0], 0.0f);
    EXPECT_NEAR(t[65535], 1.0f, 1e-3f);   // the value at the last point, up to the summed step
    EXPECT_NEAR(t[32768], MP_CubicNPtSpline(10, kXs, kYs, 32768.0f / 65535.0f), 1e-4f);
    for (std::size_t j = 0; j < 65536; j += 331)
        ASSERT_NEAR(t[j], MP_CubicNPtSpline(10, kXs, kYs, j / 65535.0f), 1e-4f) << j;
}

TEST(NPointSpline, NegativeIsZeroAboveOneIsKept)
{
    const float xs[4] = {0.0f, 0.3f, 0.6f, 1.0f};
    const float ys[4] = {0.1f, -0.5f, 1.4f, 0.9f};
    // The curve is at -0.5 here and comes back as 0, while the 1.4 at the next point is kept: this
    // spline is limited at the bottom only.
    EXPECT_EQ(MP_CubicNPtSpline(4, xs, ys, 0.3f), 0.0f);
    EXPECT_NEAR(MP_CubicNPtSpline(4, xs, ys, 0.6f), 1.4f, 1e-6f);
    std::vector<float> t(101);
    MP_CubicNPtSplineTable(100, t.data(), 4, xs, ys, 0.0f, 1.0f);
    EXPECT_EQ(t[30], 0.0f);
    EXPECT_GT(*std::max_element(t.begin(), t.end()), 1.0f);
}

TEST(NPointSpline, BadCountsAndPoints)
{
    std::vector<float> t(4, -7.0f);
    MP_CubicNPtSplineTable(-1, t.data(), 10, kXs, kYs, 0, 1);
    EXPECT_EQ(t[0], -7.0f);
    // A count of 0 still writes the entry at the start of the range, here the value at x = 0.45.
    MP_CubicNPtSplineTable(0, t.data(), 10, kXs, kYs, 0.45f, 1);   // one entry
    EXPECT_NEAR(t[0], 0.5f, 1e-6f);
    EXPECT_EQ(t[1], -7.0f);
    // Without points the count + 1 entries are set to 0 rather than skipped; t[0] held 0.5 before,
    // so the write is visible.
    MP_CubicNPtSplineTable(2, t.data(), 0, kXs, kYs, 0, 1);
    EXPECT_EQ(t[0], 0.0f);
    EXPECT_EQ(t[2], 0.0f);
    EXPECT_EQ(t[3], -7.0f);
    EXPECT_EQ(MP_CubicNPtSpline(0, kXs, kYs, 0.5f), 0.0f);
    EXPECT_EQ(MP_CubicNPtSpline(3, nullptr, kYs, 0.5f), 0.0f);
    // A single point gives a constant: its y of 0.5 holds at x = 0.9 too.
    EXPECT_EQ(MP_CubicNPtSpline(1, kXs + 4, kYs + 4, 0.9f), 0.5f);
    // 501 points work, 502 are refused.
    std::vector<float> xs(502), ys(502);
    for (int i = 0; i < 502; ++i) {
        xs[i] = i / 501.0f;
        // With equal y values the result depends only on whether the number of points is accepted.
        ys[i] = 0.25f;
    }
    EXPECT_NEAR(MP_CubicNPtSpline(501, xs.data(), ys.data(), 0.3f), 0.25f, 1e-5f);
    EXPECT_EQ(MP_CubicNPtSpline(502, xs.data(), ys.data(), 0.3f), 0.0f);
    // Coinciding points stay finite; a falling range is evaluated on its own segments.
    const float cx[4] = {0.0f, 0.5f, 0.5f, 1.0f}, cy[4] = {0.0f, 0.4f, 0.6f, 1.0f};
    EXPECT_TRUE(std::isfinite(MP_CubicNPtSpline(4, cx, cy, 0.7f)));
    std::vector<float> down(11);
    MP_CubicNPtSplineTable(10, down.data(), 10, kXs, kYs, 1.0f, 0.0f);
    for (int j = 0; j <= 10; ++j)
        ASSERT_NEAR(down[j], MP_CubicNPtSpline(10, kXs, kYs, 1.0f - j / 10.0f), 1e-4f) << j;
}

// ---- Interpolating polynomials --------------------------------------------

TEST(Polynomials, LagrangeReproducesACubic)
{
    // Four distinct points fix a cubic completely, so the polynomial must also agree with f
    // between and beyond them.
    const float xs[4] = {-1.0f, 0.0f, 0.5f, 2.0f};
    float ys[4];
    auto f = [](float x) { return x * x * x - x + 0.25f; };
    for (int i = 0; i < 4; ++i)
        ys[i] = f(xs[i]);
    for (float x : {-0.7f, 0.2f, 1.3f})
        EXPECT_NEAR(MP_NptLagrangePolynom(4, xs, ys, x), f(x), 1e-5f);
    EXPECT_EQ(MP_NptLagrangePolynom(0, xs, ys, 0.2f), 0.0f);
    // f(-1.5) is -1.625. The plain polynomial returns it, the spline-named form cuts it to 0.
    const float neg = MP_NptLagrangePolynom(4, xs, ys, -1.5f);
    ASSERT_LT(neg, 0.0f);
    EXPECT_EQ(MP_LagrangeNPtSpline(4, xs, ys, -1.5f), 0.0f);
    std::vector<float> t(6, -7.0f);
    MP_LagrangeNPtSplineTable(4, t.data(), 4, xs, ys, -1.0f, 1.0f);
    // The position is built with these exact float operations, giving -1, -0.5, 0, 0.5 and 1,
    // because the values are compared without tolerance.
    for (int j = 0; j <= 4; ++j)
        EXPECT_EQ(t[j], MP_LagrangeNPtSpline(4, xs, ys, float(j) / 4.0f * 2.0f + -1.0f)) << j;
    EXPECT_EQ(t[5], -7.0f);
    MP_LagrangeNPtSplineTable(2, t.data(), 0, xs, ys, 0, 1);
    EXPECT_EQ(t[0], 0.0f);
    MP_LagrangeNPtSplineTable(0, t.data(), 4, xs, ys, 0.5f, 1);
    EXPECT_EQ(t[0], MP_LagrangeNPtSpline(4, xs, ys, 0.5f));
    // This 0 was left by the call with no points, which cleared entries 0 to 2; the count of 0
    // must not touch it.
    EXPECT_EQ(t[1], 0.0f);
}

TEST(Polynomials, SixPointLagrangeIsClamped)
{
    const Curve &c = kS;
    EXPECT_NEAR(MP_lagrangePolynom(0.4f, c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1],
                                   c.y[2], c.y[3], c.y[4], c.y[5]),
                0.35f, 1e-6f);
    // The six-point forms use the given x1 and x6.
    EXPECT_NEAR(MP_lagrangePolynom(0.0f, c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1],
                                   c.y[2], c.y[3], c.y[4], c.y[5]),
                0.05f, 1e-6f);
    // Unclamped, the polynomial through these points is about 3.52 at 0.5 and about -0.98 at 0.1,
    // so the two calls reach both limits.
    EXPECT_EQ(MP_lagrangePolynom(0.5f, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 0, 0, 3.0f, 3.0f, 0, 0), 1.0f);
    EXPECT_EQ(MP_lagrangePolynom(0.1f, 0, 0.2f, 0.4f, 0.6f, 0.8f, 1, 0, 0, 3.0f, 3.0f, 0, 0), 0.0f);
}

TEST(Polynomials, BlendedParabolas)
{
    const Curve &c = kS;
    auto par = [&](float x) {
        return MP_parabelPolynom(x, c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1], c.y[2],
                                 c.y[3], c.y[4], c.y[5]);
    };
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(par(c.x[k]), c.y[k], 1e-6f) << k;
    EXPECT_EQ(par(c.x[2]), c.y[2]);   // exactly
    // Outside x1..x6 the result is 0, not a continuation of the outer parabola.
    EXPECT_EQ(par(-0.01f), 0.0f);
    EXPECT_EQ(par(1.01f), 0.0f);
    // Continuous at the inner knots.
    for (int k = 1; k <= 4; ++k)
        EXPECT_NEAR(par(c.x[k] - 1e-5f), par(c.x[k]), 1e-3f) << k;
    // Between x2 and x3: the blend with the plain distance as its weight.
    const float x = 0.3f, w = x - c.x[1];
    // p1 runs through points 1 to 3 and p2 through points 2 to 4. The weight w is 0.1, not the 0.5
    // a share of the interval would give: 0.9 * 0.2 + 0.1 * 0.2125 = 0.20125. Both parabolas meet
    // at x2 and x3, so the curve still hits those points.
    const float p1 = MP_NptLagrangePolynom(3, c.x, c.y, x), p2 = MP_NptLagrangePolynom(3, c.x + 1, c.y + 1, x);
    EXPECT_NEAR(par(x), (1 - w) * p1 + w * p2, 1e-6f);
}

} // namespace
