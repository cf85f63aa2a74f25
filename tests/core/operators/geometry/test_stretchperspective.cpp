// Stretch, shear, perspective and keystone against the source points their
// rules give, on small pictures whose pixels tell where they were read.

#include "GeometryTestUtil.h"

#include <cmath>

using namespace geotest;

namespace test_stretchperspective_local {

// At the table's defaults every pixel maps onto itself: the reduced task
// copies the source exactly.
TEST(GeometryStretch, DefaultsCopyTheSourceExactly)
{
    const int w = 13, h = 9;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 41);
    const std::pair<const char *, MP_KernelFunction> ops[] = {{"Stretch", MP_calcPixelStretch},
                                                              {"Scissor", MP_calcPixelScissor},
                                                              {"Perspective", MP_calcPixelPerspective},
                                                              {"Trapez", MP_calcPixelTrapez}};
    for (const auto &[name, fn] : ops)
        EXPECT_EQ(apply(fn, defaults(name, w, h), src, w, h), src) << name;
}

// Source points of single settings: (kernel, sliders) -> the point every
// output pixel reads, from the rules written out here.
struct WarpCase {
    const char *what;
    const char *name;
    MP_KernelFunction fn;
    int w, h;
    std::function<void(MP_Params &)> set;
    std::function<void(double x, double y, double *sx, double *sy)> rule;
};

TEST(GeometryStretch, SourcePointsOfTheRules)
{
    const WarpCase cases[] = {
        {"Stretch zoom 2-fach: the middle half magnified twice", "Stretch", MP_calcPixelStretch, 12, 8,
         [](MP_Params &p) { p.p[2][0] = 1.0f; },
         [](double x, double y, double *sx, double *sy) { *sx = (x - 6) * 0.5 + 6, *sy = (y - 4) * 0.5 + 4; }},
        {"Stretch horizontal schmal: 1.5 times the distance", "Stretch", MP_calcPixelStretch, 12, 8,
         [](MP_Params &p) { p.p[0][0] = 0.0f; },
         [](double x, double y, double *sx, double *sy) { *sx = (x - 6) * 1.5 + 6, *sy = y; }},
        {"Stretch vertical breit about the top", "Stretch", MP_calcPixelStretch, 12, 8,
         [](MP_Params &p) { p.p[1][0] = 1.0f, p.p[3][1] = 0.0f; },
         [](double x, double y, double *sx, double *sy) { *sx = x, *sy = y * 0.5; }},
        {"Scissor horizontal: rows shift with their distance", "Scissor", MP_calcPixelScissor, 16, 8,
         [](MP_Params &p) { p.p[0][0] = 1.0f; },
         [](double x, double y, double *sx, double *sy) { *sx = (y - 4) / 8 * 0.5 * 16 + x, *sy = y; }},
        {"Scissor vertical: columns shift", "Scissor", MP_calcPixelScissor, 16, 8,
         [](MP_Params &p) { p.p[1][0] = 0.0f; },
         [](double x, double y, double *sx, double *sy) { *sx = x, *sy = (x - 8) / 16 * 0.5 * 8 + y; }},
        {"Perspective vertical", "Perspective", MP_calcPixelPerspective, 16, 12,
         [](MP_Params &p) { p.p[0][0] = 0.0f; },
         [](double x, double y, double *sx, double *sy) {
             const double u = std::log(0.5 * (y - 6) / 12 + 1);
             *sx = x - (x - 8) * u, *sy = y - (y - 6) * u;
         }},
        {"Trapez top narrowed (tv = -1)", "Trapez", MP_calcPixelTrapez, 16, 8,
         [](MP_Params &p) { p.p[0][0] = 0.0f; },
         [](double x, double y, double *sx, double *sy) {
             const double yA = 8 * (2 / (2 - y / 8) - 1), A = 4 * (1 - yA / 8);
             *sx = x / 16 * (16 - 2 * A) + A, *sy = yA;
         }},
        {"Trapez stretched towards the bottom (gv = 1)", "Trapez", MP_calcPixelTrapez, 16, 8,
         [](MP_Params &p) { p.p[2][0] = 1.0f; },
         [](double x, double y, double *sx, double *sy) { *sx = x, *sy = y * 0.5; }},
    };
    for (const WarpCase &c : cases) {
        SCOPED_TRACE(c.what);
        MP_Params p = defaults(c.name, c.w, c.h);
        c.set(p);
        const Buffer16 out = apply(c.fn, p, coords(c.w, c.h), c.w, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                double sx, sy;
                c.rule(x, y, &sx, &sy);
                expectSample(out, c.w, c.h, x, y, sx, sy, 2.0);
            }
    }
}

// "Horizontal" at "schmal" on 12 columns blackens exactly columns 0, 1, 10
// and 11; tv = -1 shows the top row's middle half over the whole width and
// samples source row H (H - 1) / (H + 1) = 6.222 in the last row of 8.
TEST(GeometryStretch, WorkedFigures)
{
    MP_Params p = defaults("Stretch", 12, 4);
    p.p[0][0] = 0.0f;
    const Buffer16 out = apply(MP_calcPixelStretch, p, fixtures::noiseRGB48(12, 4, 42), 12, 4);
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(px(out, 12, x, 2) == black(), x < 2 || x >= 10) << x;

    MP_Params t = defaults("Trapez", 16, 8);
    t.p[0][0] = 0.0f;
    const Buffer16 k = apply(MP_calcPixelTrapez, t, coords(16, 8), 16, 8);
    EXPECT_EQ(px(k, 16, 0, 0)[0], 1000 + 1000 * 4);   // column W/4 at the left
    EXPECT_EQ(px(k, 16, 15, 0)[0], 1000 + 1000 * 11.5); // near 3W/4 at the right
    EXPECT_NEAR(px(k, 16, 3, 7)[1], 1000 + 1000 * (8.0 * 7 / 9), 1.0);
}

// The edge: a source point exactly at the width is outside (black), one
// at width - 0.5 reads the last column.
TEST(GeometryStretch, SourcePointAtTheWidthIsBlackHalfAPixelInsideIsTheLastColumn)
{
    struct EdgeCase {
        int w, x;
        bool black;
    };
    // Stretch "schmal" about the left edge: sx = 1.5 x.
    const EdgeCase cases[] = {{9, 6, true}, {8, 5, false}, {12, 8, true}};
    for (const EdgeCase &c : cases) {
        MP_Params p = defaults("Stretch", c.w, 2);
        p.p[0][0] = 0.0f, p.p[3][0] = 0.0f;
        const Buffer16 src = fixtures::noiseRGB48(c.w, 2, 43);
        const Buffer16 out = apply(MP_calcPixelStretch, p, src, c.w, 2);
        EXPECT_EQ(px(out, c.w, c.x, 0), c.black ? black() : px(src, c.w, c.w - 1, 0)) << c.w << " " << c.x;
    }
}

} // namespace test_stretchperspective_local
