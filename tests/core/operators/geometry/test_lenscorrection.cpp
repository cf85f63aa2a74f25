// Lens correction and chromatic shift against the points their distance
// law gives; "Stärke" 0.5 copies the picture exactly, its last row and
// column included; the chromatic reader gives 0 for a channel read outside
// and keeps the others.

#include "GeometryTestUtil.h"

#include <cmath>
#include <limits>

using namespace geotest;

namespace test_lenscorrection_local {

TEST(GeometryLens, NeutralStrengthCopiesEveryPixelIncludingTheLastRowAndColumn)
{
    for (const auto &[w, h] : {std::pair{13, 9}, std::pair{1, 1}, std::pair{2, 7}, std::pair{40, 3}}) {
        const Buffer16 src = fixtures::noiseRGB48(w, h, 101);
        EXPECT_EQ(apply(MP_calcPixelLensCorrection, defaults("LensCorrection", w, h), src, w, h), src) << w << "x" << h;
    }
}

// "Stärke" s -> c = 10 - K, the zoom zf, barrel or pincushion: the source
// point of (x, y) on a 40 x 30 picture is (x - 20) f + 20, f = (L / c or c
// / L) zf, L = sqrt(nx^2 + ny^2 + c^2) with the offsets in units of the
// shorter side.
TEST(GeometryLens, WorkedConstantsGiveTheSourcePoints)
{
    const struct {
        float s;
        double c, zf;
        bool barrel;
    } cases[] = {{0.0f, 0.5, 1.0 / 1.4, true},
                 {1.0f, 0.5, 1.4, false},
                 {0.25f, 1.2884616, 1.0 / 1.025, true},
                 {0.75f, 1.2884616, 1.025, false}};
    const int w = 40, h = 30;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.s);
        MP_Params p = defaults("LensCorrection", w, h);
        p.p[0][0] = c.s;
        const Buffer16 out = apply(MP_calcPixelLensCorrection, p, coords(w, h), w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double nx = (x / 40.0 - 0.5) * 40 / 30, ny = (y / 30.0 - 0.5);
                const double L = std::sqrt(nx * nx + ny * ny + c.c * c.c);
                const double f = (c.barrel ? L / c.c : c.c / L) * c.zf;
                const double sx = (x - 20) * f + 20, sy = (y - 15) * f + 15;
                if (std::fabs(sx - (w - 1)) < 0.01 || std::fabs(sy - (h - 1)) < 0.01)
                    continue;
                if (!(sx >= 0 && sx <= w - 1 && sy >= 0 && sy <= h - 1)) {
                    EXPECT_EQ(px(out, w, x, y), black()) << x << "," << y;
                    continue;
                }
                const auto o = px(out, w, x, y);
                EXPECT_NEAR(o[0], 1000 + 1000 * sx, 3.0) << x << "," << y;
                EXPECT_NEAR(o[1], 1000 + 1000 * sy, 3.0) << x << "," << y;
            }
    }
}

// The defaults: K = 8 q with q = 0.301^(1/8), red c = 1 x 0.25 / q + 10 - K,
// green and blue 10 - K; each channel read at its own point.
TEST(GeometryLens, ChromaticDefaultsReadEachChannelAtItsOwnPoint)
{
    const double K = 6.8851085, cR = 3.405373, cG = 3.1148915;
    EXPECT_NEAR(8.0 * std::pow(0.301, 0.125), K, 1e-5);
    EXPECT_NEAR(0.25 / std::pow(0.301, 0.125) + 10 - K, cR, 1e-5);
    const int w = 40, h = 30;
    const Buffer16 out = apply(MP_calcPixelChromaticMove, defaults("ChromaticMove", w, h), coords(w, h), w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double nx = (x / 40.0 - 0.5) * 40 / 30, ny = (y / 30.0 - 0.5), d2 = nx * nx + ny * ny;
            const double fR = cR / std::sqrt(cR * cR + d2), fG = cG / std::sqrt(cG * cG + d2);
            EXPECT_NEAR(px(out, w, x, y)[0], 1000 + 1000 * ((x - 20) * fR + 20), 3.0) << x << "," << y;
            EXPECT_NEAR(px(out, w, x, y)[1], 1000 + 1000 * ((y - 15) * fG + 15), 3.0) << x << "," << y;
        }
}

// The chromatic reader: a channel whose point truncates outside the picture
// is 0, the others of the same pixel keep their values; a point in (-1, 0)
// truncates to column 0 and extrapolates.
TEST(GeometryLens, ChromaticChannelReadOutsideIsZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Buffer16 src = coords(6, 4);
    const struct {
        float sx, sy;
        int red; // -1: 0 expected
    } cases[] = {{2.0f, 1.0f, 3000}, {5.5f, 1.0f, 6000}, {-0.5f, 1.0f, 500}, {6.0f, 1.0f, -1},
                 {-1.0f, 1.0f, -1},  {2.0f, 4.0f, -1},   {2.0f, -1.5f, -1},  {nan, 1.0f, -1},
                 {3.0e9f, 1.0f, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(MP_geoChromaticRead(src.data(), 6, 4, 0, c.sx, c.sy), c.red < 0 ? 0 : c.red) << c.sx << "," << c.sy;
    // One pixel, its channels read at three points: only the one outside is 0.
    EXPECT_EQ(MP_geoChromaticRead(src.data(), 6, 4, 0, 6.2f, 1.0f), 0);
    EXPECT_EQ(MP_geoChromaticRead(src.data(), 6, 4, 1, 5.9f, 1.0f), 2000);
    EXPECT_EQ(MP_geoChromaticRead(src.data(), 6, 4, 2, 5.0f, 1.0f), 7 * 5 + 3 + 5);
}

} // namespace test_lenscorrection_local
