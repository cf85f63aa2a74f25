// Twirl, airbag and magnet against the source points of their rules.

#include "GeometryTestUtil.h"

#include <cmath>

using namespace geotest;

namespace test_radialwarps_local {

// One row of the table: the sliders to change, and the rule saying where in the source an output
// pixel (x, y) is read. The mapping runs backwards, so a rule that pulls points towards the centre
// magnifies the picture.
struct RadialCase {
    const char *what;
    const char *name;
    MP_KernelFunction fn;
    std::function<void(MP_Params &)> set;
    // The source point of (x, y) on a 32 x 24 picture centred at (16, 12).
    std::function<void(double x, double y, double *sx, double *sy)> rule;
    // Allowed difference in sample values, not pixels: neighbouring columns of the coordinate
    // picture differ by 1000, so 40 is about 0.04 pixel.
    double tol;
};

TEST(GeometryRadial, SourcePointsOfTheRules)
{
    const double cx = 16, cy = 12, iz = 0.9995;
    const RadialCase cases[] = {
        {"Twirl Twist 0.5: the zoom by 1/0.9995 only", "Twirl", MP_calcPixelTwirl,
         [](MP_Params &p) { p.p[1][0] = 0.5f; },
         [=](double x, double y, double *sx, double *sy) { *sx = cx + (x - cx) * iz, *sy = cy + (y - cy) * iz; }, 3},
        {"Twirl Twist 0: turned by T r (1 - r/R)^2 inside R", "Twirl", MP_calcPixelTwirl,
         [](MP_Params &p) { p.p[1][0] = 0.0f, p.p[0][0] = 1.0f; },
         [=](double x, double y, double *sx, double *sy) {
             // R is half the shorter side times (slider + 0.001), here 12.012 pixels.
             const double dx = x - cx, dy = y - cy, r = std::hypot(dx, dy), R = 24 * 1.001 * 0.5;
             // The angle vanishes both at the centre and at R, so the turned disc joins the still
             // surroundings without a step. At r = 4 it is 0.005 * 4 * 0.667^2, about 0.0089
             // radians.
             const double a = r < R ? 0.005 * r * (1 - r / R) * (1 - r / R) : 0.0;
             *sx = cx + (dx * std::cos(a) - dy * std::sin(a)) * iz, *sy = cy + (dx * std::sin(a) + dy * std::cos(a)) * iz;
         },
         4},
        {"Twirl zoom 2-fach", "Twirl", MP_calcPixelTwirl, [](MP_Params &p) { p.p[1][0] = 0.5f, p.p[2][0] = 1.0f; },
         [=](double x, double y, double *sx, double *sy) {
             *sx = cx + (x - cx) * iz / 2, *sy = cy + (y - cy) * iz / 2;
         },
         3},
        {"Airbag 0 / 0: the identity within the radius steps", "Airbag", MP_calcPixelAirbag,
         [](MP_Params &p) { p.p[0][0] = 0.0f, p.p[1][0] = 0.0f; },
         [](double x, double y, double *sx, double *sy) { *sx = x, *sy = y; }, 40},
        {"Airbag Verzerrung 1: r^1.5 about the position", "Airbag", MP_calcPixelAirbag,
         [](MP_Params &p) { p.p[0][0] = 1.0f; },
         [=](double x, double y, double *sx, double *sy) {
             // Each axis is divided by its own side, so r is 0.5 at the middle of all four edges
             // and lines of equal r are ellipses.
             const double nx = (x - cx) / 32, ny = (y - cy) / 24, r = std::hypot(nx, ny);
             // The int cast reproduces the steps of a table lookup, and 0.0001 keeps the division
             // finite at the centre. For pixel (0, 12), r = 0.5 gives f = 0.707 and a source
             // column of 4.69.
             const double f = std::pow(2.0 * int(r * 32767) / 65535, 1.5) / (r + 0.0001);
             *sx = nx * f * 32 + cx, *sy = ny * f * 24 + cy;
         },
         40},
        {"Magnet Stärke 0.5: nothing moves", "Magnet", MP_calcPixelMagnet, [](MP_Params &p) { p.p[0][0] = 0.5f; },
         [](double x, double y, double *sx, double *sy) { *sx = x, *sy = y; }, 0},
        {"Magnet Stärke 0.5, zoom 2-fach: only the zoom", "Magnet", MP_calcPixelMagnet,
         [](MP_Params &p) { p.p[0][0] = 0.5f, p.p[2][0] = 1.0f; },
         [=](double x, double y, double *sx, double *sy) { *sx = (x - cx) / 2 + cx, *sy = (y - cy) / 2 + cy; }, 1},
        {"Magnet abstoßen: the ring reads nearer the centre", "Magnet", MP_calcPixelMagnet,
         [](MP_Params &p) { p.p[0][0] = 1.0f, p.p[1][0] = 0.25f; },
         [=](double x, double y, double *sx, double *sy) {
             const double vx = cx - x, vy = cy - y, d = std::hypot(vx, vy), R = 24 * 0.25;
             *sx = x, *sy = y;
             // d > 0 avoids dividing by zero at the centre; beyond R the identity set above
             // stands.
             if (d <= R && d > 0) {
                 // t is 1 at the centre and at R but 0 halfway, so the shift peaks at d = 3 with 6
                 // * 0.05 = 0.3 pixel: (19, 12) reads column 18.7.
                 const double t = std::fabs((d / R - 0.5) * 2), w = (1 - std::pow(t, 8)) * R * 0.05;
                 *sx = x + vx / d * w, *sy = y + vy / d * w;
             }
         },
         3},
    };
    for (const RadialCase &c : cases) {
        SCOPED_TRACE(c.what);
        MP_Params p = defaults(c.name, 32, 24);
        // Must follow defaults(), since the setter writes only the sliders its case is about.
        c.set(p);
        const Buffer16 out = apply(c.fn, p, coords(32, 24), 32, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x) {
                double sx, sy;
                c.rule(x, y, &sx, &sy);
                // Close to a border, rounding may decide whether a point counts as inside. Column
                // 0 under the 0.9995 zoom reads 0.008 and is skipped.
                if (std::fabs(sx) < 0.05 || std::fabs(sy) < 0.05 || std::fabs(sx - 32) < 0.05 ||
                    std::fabs(sy - 24) < 0.05)
                    continue;
                expectSample(out, 32, 24, x, y, sx, sy, c.tol);
            }
    }
}

// The pixel at the swirl or magnet centre maps onto itself (zoom aside),
// whatever the settings; a selection weight of 0 keeps a pixel even with a
// zoom set.
TEST(GeometryRadial, CentreStaysAndAnUnselectedPixelIsKept)
{
    const Buffer16 src = fixtures::noiseRGB48(8, 8, 71);
    // None of these is 0.5, the neutral setting of both warps, so each run really turns or shifts
    // the pixels around the centre.
    for (float s : {0.0f, 0.3f, 1.0f}) {
        MP_Params t = defaults("Twirl", 8, 8);
        t.p[1][0] = s;
        EXPECT_EQ(px(apply(MP_calcPixelTwirl, t, src, 8, 8), 8, 4, 4), px(src, 8, 4, 4)) << s;
        MP_Params m = defaults("Magnet", 8, 8);
        // The strength is row 0 for Magnet, while Twirl has its twist in row 1.
        m.p[0][0] = s;
        EXPECT_EQ(px(apply(MP_calcPixelMagnet, m, src, 8, 8), 8, 4, 4), px(src, 8, 4, 4)) << s;
    }
    MP_Params z = defaults("Magnet", 8, 8);
    // With this zoom alone, pixel (7, 7) would read (5.5, 5.5), so a selection that was ignored
    // would show up.
    z.p[2][0] = 1.0f;
    exposuretest::leftSelection(z, 5);
    const Buffer16 out = apply(MP_calcPixelMagnet, z, src, 8, 8);
    const auto kept = px(src, 8, 7, 7);
    // The kept pixel is compared after conv on each channel, not with the raw source values.
    EXPECT_EQ(px(out, 8, 7, 7), (std::array<int, 3>{conv(kept[0]), conv(kept[1]), conv(kept[2])}));
}

} // namespace test_radialwarps_local
