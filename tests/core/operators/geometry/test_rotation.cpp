// Rotation, horizon and shrink against the source points of their rules:
// all three scale by (1 / zoom) x 0.9995 about the centre, the turns take
// their sines from the 65536-entry table.

#include "GeometryTestUtil.h"

#include <cmath>

using namespace geotest;

namespace test_rotation_local {

constexpr double kPi = 3.14159265358979;

// (kernel, settings) -> the source point of every pixel: the centre (cx,
// cy), the scale m, and the turn (radians, positive from x towards y).
struct TurnCase {
    const char *what;
    const char *name;
    MP_KernelFunction fn;
    int w, h;
    std::function<void(MP_Params &)> set;
    double m, turn;
};

TEST(GeometryRotation, SourcePointsOfTheTurns)
{
    const double m1 = 0.9995, m2 = 0.5 * 0.9995;
    const TurnCase cases[] = {
        {"Rotate defaults: magnified by 1/0.9995", "Rotate", MP_calcPixelRotate, 24, 16, [](MP_Params &) {}, m1, 0.0},
        {"Rotate Winkel 0: half a turn", "Rotate", MP_calcPixelRotate, 24, 16, [](MP_Params &p) { p.p[0][0] = 0.0f; },
         m1, kPi},
        {"Rotate Winkel 1: half a turn", "Rotate", MP_calcPixelRotate, 24, 16, [](MP_Params &p) { p.p[0][0] = 1.0f; },
         m1, -kPi},
        {"Rotate a quarter, zoom 2-fach", "Rotate", MP_calcPixelRotate, 24, 16,
         [](MP_Params &p) { p.p[0][0] = 0.25f, p.p[2][0] = 1.0f; }, m2, kPi / 2},
        {"Horizon defaults", "Horizon", MP_calcPixelHorizon, 24, 16, [](MP_Params &) {}, m1, 0.0},
        {"Horizon Bogenminuten 0: 10 degrees", "Horizon", MP_calcPixelHorizon, 24, 16,
         [](MP_Params &p) { p.p[0][0] = 0.0f; }, m1, kPi / 18},
        {"Horizon Bogenminuten 1: -10 degrees", "Horizon", MP_calcPixelHorizon, 24, 16,
         [](MP_Params &p) { p.p[0][0] = 1.0f; }, m1, -kPi / 18},
        {"AddFrame 1:1", "AddFrame", MP_calcPixelAddFrame, 24, 16, [](MP_Params &p) { p.p[0][0] = 1.0f; }, m1, 0.0},
        {"AddFrame default: m = 0.9995 / 0.95", "AddFrame", MP_calcPixelAddFrame, 24, 16, [](MP_Params &) {},
         1.0521053, 0.0},
        {"AddFrame halbiert: m = 1.999", "AddFrame", MP_calcPixelAddFrame, 24, 16,
         [](MP_Params &p) { p.p[0][0] = 0.0f; }, 1.999, 0.0},
    };
    for (const TurnCase &c : cases) {
        SCOPED_TRACE(c.what);
        MP_Params p = defaults(c.name, c.w, c.h);
        c.set(p);
        const Buffer16 out = apply(c.fn, p, coords(c.w, c.h), c.w, c.h);
        const double cx = c.w / 2.0, cy = c.h / 2.0, co = std::cos(c.turn), si = std::sin(c.turn);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const double dx = (x - cx) * c.m, dy = (y - cy) * c.m;
                const double sx = cx + dx * co - dy * si, sy = cy + dx * si + dy * co;
                // Points within a hair of the edge may fall either way.
                if (std::fabs(sx) < 0.01 || std::fabs(sy) < 0.01 || std::fabs(sx - c.w) < 0.01 ||
                    std::fabs(sy - c.h) < 0.01)
                    continue;
                expectSample(out, c.w, c.h, x, y, sx, sy, 4.0);
            }
    }
}

// 1:1 is not a copy: the outer pixels read slightly inside the picture.
// The centre pixel of an 8 x 8 picture maps onto itself at every angle and
// twist.
TEST(GeometryRotation, OneToOneIsNotACopyAndTheCentreStays)
{
    const Buffer16 src = fixtures::noiseRGB48(8, 8, 61);
    for (const char *name : {"Rotate", "Horizon", "AddFrame"}) {
        MP_Params p = defaults(name, 8, 8);
        if (std::string(name) == "AddFrame")
            p.p[0][0] = 1.0f;
        MP_KernelFunction fn = std::string(name) == "Rotate"    ? MP_calcPixelRotate
                               : std::string(name) == "Horizon" ? MP_calcPixelHorizon
                                                                : MP_calcPixelAddFrame;
        const Buffer16 out = apply(fn, p, src, 8, 8);
        EXPECT_NE(out, src) << name;
        EXPECT_EQ(px(out, 8, 4, 4), px(src, 8, 4, 4)) << name;
    }
    for (float angle : {0.0f, 0.3f, 0.77f, 1.0f})
        for (float twist : {0.0f, 0.5f, 1.0f}) {
            MP_Params p = defaults("Rotate", 8, 8);
            p.p[0][0] = angle, p.p[1][0] = twist;
            EXPECT_EQ(px(apply(MP_calcPixelRotate, p, src, 8, 8), 8, 4, 4), px(src, 8, 4, 4)) << angle << " " << twist;
        }
}

// The twist turns points further out more, and refers to the full-size
// picture: at a preview scale of 0.5 it turns twice as much per pixel.
TEST(GeometryRotation, TwistGrowsWithTheRadiusAndFollowsThePreviewScale)
{
    const int w = 64, h = 64;
    MP_Params p = defaults("Rotate", w, h);
    p.p[1][0] = 0.0f; // tau = 0.005 radians per pixel
    const Buffer16 full = apply(MP_calcPixelRotate, p, coords(w, h), w, h);
    p.previewscalingfactor = 0.5f;
    const Buffer16 half = apply(MP_calcPixelRotate, p, coords(w, h), w, h);
    for (const auto &[sample, tau] : {std::pair{&full, 0.005}, std::pair{&half, 0.01}})
        for (int r : {4, 12, 24}) {
            const double rr = r * 0.9995, a = tau * rr;
            expectSample(*sample, w, h, 32 + r, 32, 32 + rr * std::cos(a), 32 + rr * std::sin(a), 6.0);
        }
}

} // namespace test_rotation_local
