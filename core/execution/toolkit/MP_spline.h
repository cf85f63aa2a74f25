#pragma once
// Gradation curves of the pixel toolkit: the six-point natural cubic spline
// (as MP_Params coefficients, as a 65536-entry table and as a single value),
// the natural cubic spline through up to 501 points, and Lagrange and
// blended-parabola interpolation.
//
// Six-point curves: the x of the first and the last point are accepted and
// ignored (the curve always starts at -0.01 and ends at 1.01, so only the y
// values of the end points count). The other x positions are clamped to
// 0..1 and a NaN or infinite y reads as 0, because the points come from
// presets and projects.

#include "core/execution/toolkit/MP_Params.h"

// Entries of a curve table: entry i holds the curve at i / 65535.
#define MP_SPLINE_TABLE_SIZE 65536
// Most points the N-point spline takes.
#define MP_SPLINE_MAX_POINTS 501

// Writes a, b, c, d and xp of params: index 0 a guard segment (start -0.02,
// coefficients 0), 1..5 the curve's segments, 6 the last knot (constant y6).
void MP_cubicSplineCoefficients(MP_Params *params,
                                float x1, float x2, float x3, float x4, float x5, float x6,
                                float y1, float y2, float y3, float y4, float y5, float y6);

// Fills entries from <= i < to of a 65536-entry table with the curve clamped
// to 0..1; the range is cut to the table.
void MP_cubicSplineTable(int from, int to, float *table,
                         float x1, float x2, float x3, float x4, float x5, float x6,
                         float y1, float y2, float y3, float y4, float y5, float y6);

// The six-point curve's segments as the table evaluates them: table entry
// i is, for v = float(i) * step, the segment s = the largest j in 1..5
// with v >= x[j] (0 when there is none) and t = v - x[s], the value
// ((d[s] * t + c[s]) * t + b[s]) * t + a[s] clamped to 0..1 (NaN to 0), in
// single precision in that order. Loops that evaluate many pixels at once
// compute entries from it instead of looking them up.
struct MP_SplineSegments {
    float x[6], a[6], b[6], c[6], d[6];
    float step;
};
void MP_cubicSplineSegments(MP_SplineSegments *out,
                            float x1, float x2, float x3, float x4, float x5, float x6,
                            float y1, float y2, float y3, float y4, float y5, float y6);

// The same with 16-bit entries: 0 below 0, 65535 above 1, else v * 65535
// truncated.
void MP_cubicSplineTableUShort(int from, int to, unsigned short *table,
                               float x1, float x2, float x3, float x4, float x5, float x6,
                               float y1, float y2, float y3, float y4, float y5, float y6);

// The curve at x, clamped to 0..1 when clamp is not 0. Six equal y values
// give y1 at once, unclamped.
float MP_cubicSpline(int clamp, float x,
                     float x1, float x2, float x3, float x4, float x5, float x6,
                     float y1, float y2, float y3, float y4, float y5, float y6);

// The natural cubic spline through n points (x ascending, n <= 501) at x;
// negative values (and NaN) give 0. 0 for n <= 0, a null array or n > 501.
float MP_CubicNPtSpline(int n, const float *xs, const float *ys, float x);

// count + 1 entries of the N-point spline from xfrom in steps of
// (xto - xfrom) / count, added up; negative values give 0. Fills nothing
// for a negative count or a null array; zeros for invalid points.
void MP_CubicNPtSplineTable(int count, float *table, int n, const float *xs, const float *ys,
                            float xfrom, float xto);

// The Lagrange polynomial through n points at x, unclamped; 0 for n <= 0.
float MP_NptLagrangePolynom(int n, const float *xs, const float *ys, float x);
// The same with negative results (and NaN) raised to 0.
float MP_LagrangeNPtSpline(int n, const float *xs, const float *ys, float x);
// count + 1 entries of MP_LagrangeNPtSpline at j / count * (xto - xfrom) + xfrom.
void MP_LagrangeNPtSplineTable(int count, float *table, int n, const float *xs, const float *ys,
                               float xfrom, float xto);

// The Lagrange polynomial through the six points at x, clamped to 0..1.
float MP_lagrangePolynom(float x,
                         float x1, float x2, float x3, float x4, float x5, float x6,
                         float y1, float y2, float y3, float y4, float y5, float y6);

// Blended parabolas through the six points, clamped to 0..1; 0 outside x1..x6.
float MP_parabelPolynom(float x,
                        float x1, float x2, float x3, float x4, float x5, float x6,
                        float y1, float y2, float y3, float y4, float y5, float y6);
