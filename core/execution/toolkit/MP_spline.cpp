/*
 * Evaluates curves through control points in single precision: natural cubic splines, Lagrange
 * polynomials and blended parabolas, as single values or as tables. The six-point spline calls
 * first bring their input into range (SixPoints), solve it in NaturalSpline::build and then
 * evaluate the segments or copy their coefficients out. The N-point spline calls use the same
 * solver in its multiply form and raise negative results to 0. Nothing is kept between calls, so
 * each spline call that needs coefficients solves its curve anew; for many values a table is
 * cheaper.
 */
#include "core/execution/toolkit/MP_spline.h"

#include "core/runtime/MP_math.h"

#include <cmath>
#include <cstdint>

namespace {

// The end knots lie just outside 0..1, so an inner point clamped to 0 or 1 still keeps a gap of
// about 0.01 to them.
constexpr float kFirstX = -0.01f;
constexpr float kLastX = 1.01f;
constexpr float kTableStep = 1.0f / 65535.0f;   // 1.5259022e-05

// Coefficients of a natural cubic spline through n points, segment i
// running from x[i] to x[i+1]; c[n-1] = 0 so that arrays of n entries hold
// the last knot as well. Single precision throughout.
struct NaturalSpline {
    float x[MP_SPLINE_MAX_POINTS];
    float a[MP_SPLINE_MAX_POINTS];
    float b[MP_SPLINE_MAX_POINTS];
    float c[MP_SPLINE_MAX_POINTS];
    float d[MP_SPLINE_MAX_POINTS];
    int n = 0;

    // multiplyForm: the N-point variant, which divides by h and by 3 as
    // multiplications by 1/h and 0.333333.
    void build(int count, const float *xs, const float *ys, bool multiplyForm)
    {
        // Needs 1 <= count <= MP_SPLINE_MAX_POINTS, as the arrays are fixed, and x values in
        // ascending order.
        n = count;
        float h[MP_SPLINE_MAX_POINTS];
        float alpha[MP_SPLINE_MAX_POINTS];
        float l[MP_SPLINE_MAX_POINTS];
        float mu[MP_SPLINE_MAX_POINTS];
        float z[MP_SPLINE_MAX_POINTS];
        for (int i = 0; i < n; ++i) {
            x[i] = xs[i];
            a[i] = ys[i];
            b[i] = c[i] = d[i] = 0.0f;
        }
        // Coinciding points would divide by zero in the system below; a gap
        // of exactly 0 counts as 0.001, as the back substitution does.
        for (int i = 0; i + 1 < n; ++i) {
            h[i] = x[i + 1] - x[i];
            if (h[i] == 0.0f)
                h[i] = 0.001f;
        }
        for (int i = 1; i + 1 < n; ++i) {
            // Zero gaps are already 0.001 here, so this product is 0 only by underflow, as with
            // two gaps of 1e-30.
            float den = h[i - 1] * h[i];
            if (den == 0.0f)
                den = 0.000001f;
            // Three times the change of slope at knot i, over a common denominator. Points (0, 0),
            // (0.5, 1), (1, 0) have slopes 2 and -2, so alpha[1] = 3 * -1 / 0.25 = -12.
            alpha[i] = 3.0f * (a[i + 1] * h[i - 1] - a[i] * (x[i + 1] - x[i - 1]) + a[i - 1] * h[i]) / den;
        }
        // This first row makes c[0] come out as 0: with c[n-1] = 0 it is the natural end
        // condition, no curvature at either end.
        l[0] = 1.0f;
        mu[0] = 0.0f;
        z[0] = 0.0f;
        // Forward elimination of the tridiagonal system for c. In the example l[1] = 2, mu[1] =
        // 0.25 and z[1] = -6.
        for (int i = 1; i + 1 < n; ++i) {
            l[i] = 2.0f * (x[i + 1] - x[i - 1]) - h[i - 1] * mu[i - 1];
            // The span uses the raw x values, so three coinciding points at the start give a pivot
            // of 0 although their gaps were replaced.
            if (l[i] == 0.0f)
                l[i] = 0.001f;
            mu[i] = h[i] / l[i];
            z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
        }
        c[n - 1] = 0.0f;
        // Runs backwards because c[j] needs c[j+1]. The example gives c[1] = -6, c[0] = 0, then
        // b[0] = 2 + 1 = 3 and d[0] = -4; at t = 0.5 that is 1.5 - 0.5 = 1, the middle point.
        for (int j = n - 2; j >= 0; --j) {
            c[j] = z[j] - mu[j] * c[j + 1];
            const float hj = h[j];
            // The two forms round differently, so merging them would change the low bits of
            // results.
            if (multiplyForm) {
                const float inv = 1.0f / hj;
                b[j] = (a[j + 1] - a[j]) * inv + hj * (c[j + 1] + 2.0f * c[j]) * -0.333333f;
                d[j] = (c[j + 1] - c[j]) * inv * 0.333333f;
            } else {
                b[j] = (a[j + 1] - a[j]) / hj - hj * (c[j + 1] + 2.0f * c[j]) / 3.0f;
                d[j] = (c[j + 1] - c[j]) / (3.0f * hj);
            }
        }
    }

    // The largest i < last with v >= x[i], 0 when there is none.
    int segment(float v, int last) const
    {
        // The scan goes on after a match, so of two coinciding knots the later one wins. A NaN
        // matches none and gives 0.
        int s = 0;
        for (int i = 1; i < last; ++i)
            if (v >= x[i])
                s = i;
        return s;
    }

    float horner(int s, float v) const
    {
        // t counts from the segment's left knot, where the result is exactly a[s].
        const float t = v - x[s];
        return ((d[s] * t + c[s]) * t + b[s]) * t + a[s];
    }
};

// The six points as the spline uses them: forced end positions, inner x
// clamped to 0..1, non-finite y read as 0.
struct SixPoints {
    float x[6];
    float y[6];
    SixPoints(float x2, float x3, float x4, float x5,
              float y1, float y2, float y3, float y4, float y5, float y6)
    {
        x[0] = kFirstX;
        x[1] = MP_clamp(x2, 0.0f, 1.0f);
        x[2] = MP_clamp(x3, 0.0f, 1.0f);
        x[3] = MP_clamp(x4, 0.0f, 1.0f);
        x[4] = MP_clamp(x5, 0.0f, 1.0f);
        x[5] = kLastX;
        // One non-finite height would spread through the linear system into the coefficients of
        // other segments, so it is replaced before the solve.
        const float ys[6] = {y1, y2, y3, y4, y5, y6};
        for (int i = 0; i < 6; ++i)
            y[i] = std::isfinite(ys[i]) ? ys[i] : 0.0f;
    }
    bool flat() const
    {
        return y[1] == y[0] && y[2] == y[0] && y[3] == y[0] && y[4] == y[0] && y[5] == y[0];
    }
};

// Six-point spline: all six knots take part in the segment search, the last
// one being the constant y6 (its b, c, d are 0).
struct SixSpline : NaturalSpline {
    explicit SixSpline(const SixPoints &pts) { build(6, pts.x, pts.y, false); }
    // With 6 as the limit, v >= 1.01 selects the last knot and yields y6; below -0.01 the first
    // segment's cubic runs on.
    int segmentOf(float v) const { return segment(v, 6); }
};

template <typename Store>
void fillSixTable(int from, int to, Store store,
                  float x2, float x3, float x4, float x5,
                  float y1, float y2, float y3, float y4, float y5, float y6)
{
    // The range is half open and cut to the table; entries outside it stay untouched, so a table
    // can be filled in separate ranges.
    if (from < 0)
        from = 0;
    if (to > MP_SPLINE_TABLE_SIZE)
        to = MP_SPLINE_TABLE_SIZE;
    if (from >= to)
        return;
    const SixSpline s(SixPoints(x2, x3, x4, x5, y1, y2, y3, y4, y5, y6));
    for (int i = from; i < to; ++i) {
        // x comes from the index, not from a running sum, so an entry does not depend on where its
        // range starts.
        const float v = static_cast<float>(i) * kTableStep;
        store(i, s.horner(s.segmentOf(v), v));
    }
}

inline float raiseNegative(float v) { return v >= 0.0f ? v : 0.0f; }   // NaN gives 0

bool validPoints(int n, const float *xs, const float *ys)
{
    // build writes n entries into fixed arrays, so this check has to come before it.
    return n > 0 && n <= MP_SPLINE_MAX_POINTS && xs && ys;
}

} // namespace

void MP_cubicSplineCoefficients(MP_Params *params,
                                float, float x2, float x3, float x4, float x5, float,
                                float y1, float y2, float y3, float y4, float y5, float y6)
{
    if (!params)
        return;
    const SixPoints pts(x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
    const SixSpline s(pts);
    // The record has one entry more than the spline has knots: entry 0 is a zero segment from
    // -0.02, and spline segment i goes to entry i + 1.
    params->xp[0] = -0.02f;
    params->a[0] = params->b[0] = params->c[0] = params->d[0] = 0.0f;
    for (int i = 0; i < 5; ++i) {
        params->xp[i + 1] = s.x[i];
        params->a[i + 1] = s.a[i];
        params->b[i + 1] = s.b[i];
        params->c[i + 1] = s.c[i];
        params->d[i + 1] = s.d[i];
    }
    // The closing entry holds the constant y6 from 1.01 on, as the last knot of SixSpline does.
    params->xp[6] = kLastX;
    params->a[6] = s.a[5];
    params->b[6] = params->c[6] = params->d[6] = 0.0f;
}

void MP_cubicSplineTable(int from, int to, float *table,
                         float, float x2, float x3, float x4, float x5, float,
                         float y1, float y2, float y3, float y4, float y5, float y6)
{
    if (!table)
        return;
    // A cubic can overshoot its points even when all heights lie in 0..1, hence the clamp on the
    // result.
    fillSixTable(from, to, [table](int i, float v) { table[i] = MP_clamp(v, 0.0f, 1.0f); },
                 x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
}

void MP_cubicSplineSegments(MP_SplineSegments *out,
                            float, float x2, float x3, float x4, float x5, float,
                            float y1, float y2, float y3, float y4, float y5, float y6)
{
    if (!out)
        return;
    const SixSpline s(SixPoints(x2, x3, x4, x5, y1, y2, y3, y4, y5, y6));
    for (int i = 0; i < 6; ++i) {
        out->x[i] = s.x[i];
        out->a[i] = s.a[i];
        out->b[i] = s.b[i];
        out->c[i] = s.c[i];
        out->d[i] = s.d[i];
    }
    // Evaluating at x = i * step gives the values the table forms compute before they limit them.
    out->step = kTableStep;
}

void MP_cubicSplineTableUShort(int from, int to, unsigned short *table,
                               float, float x2, float x3, float x4, float x5, float,
                               float y1, float y2, float y3, float y4, float y5, float y6)
{
    if (!table)
        return;
    fillSixTable(from, to,
                 [table](int i, float v) {
                     // The negated test also catches NaN, which must not reach the conversion to
                     // int. In-range values are truncated: 0.5 gives 32767.5 and is stored as
                     // 32767.
                     if (!(v >= 0.0f))
                         table[i] = 0;
                     else if (v > 1.0f)
                         table[i] = 65535;
                     else
                         table[i] = static_cast<unsigned short>(static_cast<int>(v * 65535.0f));
                 },
                 x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
}

float MP_cubicSpline(int clamp, float x,
                     float, float x2, float x3, float x4, float x5, float,
                     float y1, float y2, float y3, float y4, float y5, float y6)
{
    const SixPoints pts(x2, x3, x4, x5, y1, y2, y3, y4, y5, y6);
    if (pts.flat())
        return pts.y[0];
    const SixSpline s(pts);
    const int i = s.segmentOf(x);
    const float t = x - s.x[i];
    // The same cubic as horner, summed term by term, so its last bits can differ from a table's.
    const float v = s.a[i] + s.b[i] * t + s.c[i] * t * t + s.d[i] * t * t * t;
    return clamp ? MP_clamp(v, 0.0f, 1.0f) : v;
}

float MP_CubicNPtSpline(int n, const float *xs, const float *ys, float x)
{
    if (!validPoints(n, xs, ys))
        return 0.0f;
    // From here on n >= 2, so there is at least one real segment.
    if (n == 1)
        return raiseNegative(ys[0]);
    NaturalSpline s;
    s.build(n, xs, ys, true);
    // Never beyond segment n - 2: at or past the last point the last
    // segment runs on to its end.
    return raiseNegative(s.horner(s.segment(x, n - 1), x));
}

void MP_CubicNPtSplineTable(int count, float *table, int n, const float *xs, const float *ys,
                            float xfrom, float xto)
{
    if (count < 0 || !table)
        return;
    // Both ends are included, so the table must hold count + 1 floats. The 64-bit count keeps
    // INT_MAX + 1 from overflowing.
    const std::int64_t entries = static_cast<std::int64_t>(count) + 1;
    if (!validPoints(n, xs, ys)) {
        for (std::int64_t j = 0; j < entries; ++j)
            table[j] = 0.0f;
        return;
    }
    if (n == 1) {
        for (std::int64_t j = 0; j < entries; ++j)
            table[j] = raiseNegative(ys[0]);
        return;
    }
    NaturalSpline s;
    s.build(n, xs, ys, true);
    // A count of 4 over 0..1 steps by 0.25 and fills five entries; a count of 0 fills one, at
    // xfrom.
    const float step = count > 0 ? (1.0f / static_cast<float>(count)) * (xto - xfrom) : 0.0f;
    const int last = n - 2;
    int seg = s.segment(xfrom, n - 1);
    float x = xfrom;
    for (std::int64_t j = 0; j < entries; ++j) {
        // Carries the segment over from the previous entry instead of searching again. The cap at
        // n - 2 lets the last cubic run on past the last knot, as in MP_CubicNPtSpline.
        while (seg < last && x >= s.x[seg + 1])
            ++seg;
        while (seg > 0 && x < s.x[seg])   // a falling range walks back
            --seg;
        table[j] = raiseNegative(s.horner(seg, x));
        // A running sum, so late entries can differ in the last bits from a single evaluation at
        // the exact position.
        x += step;
    }
}

float MP_NptLagrangePolynom(int n, const float *xs, const float *ys, float x)
{
    if (n <= 0 || !xs || !ys)
        return 0.0f;
    float sum = 0.0f;
    // Each weight is 1 at its own point and 0 at the others, so the curve meets every point. The
    // xs must be distinct, as their differences are divisors. For (0, 0), (0.5, 1), (1, 0) at x =
    // 0.25 the middle weight is 0.5 * 1.5 = 0.75.
    for (int i = 0; i < n; ++i) {
        float w = 1.0f;
        for (int j = 0; j < n; ++j)
            if (j != i)
                w *= (x - xs[j]) / (xs[i] - xs[j]);
        sum += ys[i] * w;
    }
    return sum;
}

float MP_LagrangeNPtSpline(int n, const float *xs, const float *ys, float x)
{
    return raiseNegative(MP_NptLagrangePolynom(n, xs, ys, x));
}

void MP_LagrangeNPtSplineTable(int count, float *table, int n, const float *xs, const float *ys,
                               float xfrom, float xto)
{
    if (count < 0 || !table)
        return;
    const std::int64_t entries = static_cast<std::int64_t>(count) + 1;
    for (std::int64_t j = 0; j < entries; ++j) {
        // x is worked out from j each time, so rounding does not build up along the table.
        const float x = count > 0
                            ? static_cast<float>(j) / static_cast<float>(count) * (xto - xfrom) + xfrom
                            : xfrom;
        table[j] = MP_LagrangeNPtSpline(n, xs, ys, x);
    }
}

float MP_lagrangePolynom(float x,
                         float x1, float x2, float x3, float x4, float x5, float x6,
                         float y1, float y2, float y3, float y4, float y5, float y6)
{
    const float xs[6] = {x1, x2, x3, x4, x5, x6};
    const float ys[6] = {y1, y2, y3, y4, y5, y6};
    // Unlike the six-point spline, this uses x1 and x6 as given. A fifth-degree polynomial can
    // swing well past its points, so the result is clamped.
    return MP_clamp(MP_NptLagrangePolynom(6, xs, ys, x), 0.0f, 1.0f);
}

float MP_parabelPolynom(float x,
                        float x1, float x2, float x3, float x4, float x5, float x6,
                        float y1, float y2, float y3, float y4, float y5, float y6)
{
    const float xs[6] = {x1, x2, x3, x4, x5, x6};
    const float ys[6] = {y1, y2, y3, y4, y5, y6};
    // P(k): the parabola through points k, k + 1, k + 2 (k from 0).
    auto P = [&](int k) { return MP_NptLagrangePolynom(3, xs + k, ys + k, x); };
    // Stays 0 for an x outside x1..x6 or a NaN.
    float v = 0.0f;
    // The first and last gaps are covered by one parabola each; only the last includes its right
    // end, so x6 itself still counts.
    if (x >= xs[0] && x < xs[1]) {
        v = P(0);
    } else if (x >= xs[4] && x <= xs[5]) {
        v = P(3);
    } else {
        for (int k = 1; k <= 3; ++k) {
            if (x >= xs[k] && x < xs[k + 1]) {
                const float w = x - xs[k];   // the plain distance, not scaled to the gap
                // Both parabolas pass through points k and k + 1, so the blend meets them whatever
                // w is, and the curve stays continuous although w need not reach 1.
                v = (1.0f - w) * P(k - 1) + w * P(k);
                break;
            }
        }
    }
    return MP_clamp(v, 0.0f, 1.0f);
}
