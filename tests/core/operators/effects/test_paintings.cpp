// The painting looks' worked numbers: flat pictures whose light follows by
// hand from the looks' formulas, and the faults a plain version would have:
// distance weights missing for the odd middle row of an even disc (stale
// values of another radius read instead), a relief step that fails
// silently.

#include "EffectsTestUtil.h"

#include "core/operators/effects/MP_paintings.h"
#include "core/runtime/MP_textures.h"
#include "core/pixels/MP_boxblur.h"
#include "resources/generate/TextureShapes.h"
#include "tests/support/CancelLooks.h"
#include "tests/support/FastPathCheck.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <pthread.h>

namespace test_paintings_local {

using effectstest::Buffer16;
using effectstest::flat;

// A wax or foil record: the disc of the run's K in the kernel table, the
// sliders as given, Normal at 100 %.
MP_Params waxRecord(float radius, float sharp, float lx, float ly, float scale = 1.0f, float unit = 0.5f)
{
    MP_Params p = effectstest::params();
    p.previewscalingfactor = scale;
    p.unit_kernel_multiplier = unit;
    p.kernel_exponent = 2.0f;
    p.p[0][0] = radius, p.p[1][0] = sharp, p.p[2][0] = lx, p.p[2][1] = ly;
    fixtures::setLayer(p, 3);
    MP_setKernelSuperquadricTable(MP_waxKernelRadius(radius, &p), &p);
    return p;
}

struct FlatCase {
    const char *name;
    MP_KernelFunction fn;
    float radius, sharp, lx, ly;
    std::uint16_t in, out;
    int tolerance;
};

// Flat pictures take the light of a level surface everywhere, the border
// included: cos = Lz / |L|, the light S(|trunc(65535 cos)|).
TEST(WaxFoil, FlatPicturesTakeTheLevelLight)
{
    const FlatCase cases[] = {
        {"wax defaults", MP_calcPixelWaxPaint, 0.5f, 0.5f, 0.4f, 0.4f, 40000, 34632, 0},
        {"wax light above", MP_calcPixelWaxPaint, 0.5f, 0.5f, 0.5f, 0.5f, 40000, 60020, 1},
        {"wax light above saturates", MP_calcPixelWaxPaint, 0.5f, 0.5f, 0.5f, 0.5f, 50000, 65535, 0},
        {"foil defaults", MP_calcPixelPlastics, 0.5f, 0.6f, 0.75f, 0.25f, 10000, 21976, 0},
    };
    const int W = 40, H = 31;
    for (const FlatCase &c : cases)
        for (int pano : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (pano ? " panorama" : ""));
            MP_panoramamode = pano;
            const MP_Params p = waxRecord(c.radius, c.sharp, c.lx, c.ly);
            EXPECT_EQ(MP_waxKernelRadius(c.radius, &p), 12);
            const Buffer16 out = effectstest::apply(c.fn, p, flat(W, H, c.in, c.in, c.in), W, H);
            for (std::size_t i = 0; i < out.size(); ++i)
                ASSERT_NEAR(out[i], c.out, c.tolerance) << i / 3 % W << ", " << i / 3 / W;
        }
    MP_panoramamode = 0;
}

TEST(WaxFoil, DiscRadiusStaysWithinOneToFifty)
{
    MP_Params p = effectstest::params();
    p.previewscalingfactor = 1.0f, p.unit_kernel_multiplier = 1.0f;
    EXPECT_EQ(MP_waxKernelRadius(0.0f, &p), 1);
    EXPECT_EQ(MP_waxKernelRadius(1.0f, &p), 50);
    p.unit_kernel_multiplier = 8.0f;
    EXPECT_EQ(MP_waxKernelRadius(1.0f, &p), 50);
    // A record scale that is not a number is a full-size run.
    p.unit_kernel_multiplier = 1.0f;
    p.previewscalingfactor = std::nanf("");
    EXPECT_EQ(MP_waxKernelRadius(0.5f, &p), 25);
}

// For an even K the middle row of the disc reaches K + 1 columns. Its
// outer samples must weigh what the run's K gives them, whatever radius
// ran before: the same bits after runs of other radii.
TEST(WaxFoil, OddMiddleRowIgnoresEarlierRadii)
{
    const int W = 48, H = 40;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 31);
    const MP_Params p12 = waxRecord(0.5f, 0.5f, 0.3f, 0.2f); // K = 12, middle row 13
    ASSERT_EQ(p12.lx[500], 13);
    Buffer16 before, after;
    for (Buffer16 *out : {&before, &after}) {
        const float other = out == &before ? 1.0f : 0.6f; // K = 25, then 15
        effectstest::apply(MP_calcPixelWaxPaint, waxRecord(other, 0.5f, 0.3f, 0.2f), src, W, H);
        *out = effectstest::apply(MP_calcPixelWaxPaint, p12, src, W, H);
    }
    EXPECT_EQ(before, after);
}

// K = 50 with its middle row reaching 51 columns reads no weight outside
// its table (the sanitizer build checks) and gives a lit picture that the
// thread count does not change.
TEST(WaxFoil, LargestDiscIsClean)
{
    const int W = 120, H = 110;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 7);
    const MP_Params p = waxRecord(1.0f, 0.5f, 0.3f, 0.6f, 1.0f, 1.0f);
    ASSERT_EQ(p.lx[500], 51);
    Buffer16 one, eight;
    {
        fixtures::ThreadCountGuard t(1);
        one = effectstest::apply(MP_calcPixelWaxPaint, p, src, W, H);
    }
    {
        fixtures::ThreadCountGuard t(8);
        eight = effectstest::apply(MP_calcPixelWaxPaint, p, src, W, H);
    }
    EXPECT_EQ(one, eight);
    EXPECT_NE(one, src);
}

// The prefix sums give the light of the sample-by-sample sum, at the
// border, in panorama mode and for the largest disc.
TEST(WaxFoil, PrefixSumsMatchTheSampleSums)
{
    const int W = 70, H = 50;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 13);
    for (float radius : {0.0f, 0.25f, 0.5f, 1.0f})
        for (int pano : {0, 1}) {
            MP_panoramamode = pano;
            const MP_Params p = waxRecord(radius, 0.5f, 0.3f, 0.7f, 1.0f, 1.0f);
            const Buffer16 fast = effectstest::apply(MP_calcPixelWaxPaint, p, src, W, H);
            MP_waxSumSampleBySampleForTest(true);
            const Buffer16 direct = effectstest::apply(MP_calcPixelWaxPaint, p, src, W, H);
            MP_waxSumSampleBySampleForTest(false);
            EXPECT_LE(fixtures::maxAbsDiff(fast, direct), 2) << radius << " " << pano;
        }
    MP_panoramamode = 0;
}

// The slopes of the inner pixels, taken over runs of a row, and the light
// of tiles of rows give the picture of the term-by-term reference on every
// vector path: wax and foil, disc radii 1, 12 and 50, with and without
// panorama, the full task (half opacity) too, at 1 and 8 threads, in place
// and not, on a picture of several tiles (the last one partly filled) and
// one too narrow for any inner pixel. The wax and the foil look are each a
// test of its own: the table is long.
struct WaxFoilLook {
    const char *name;
    MP_KernelFunction fn;
};

// One case a look and a vector path, so that the cases run in test entries
// of their own share.
class WaxFoilRows : public ::testing::TestWithParam<std::tuple<WaxFoilLook, int>>
{
};

TEST_P(WaxFoilRows, RowRunsEqualTheTermByTermReference)
{
    struct Size {
        int w, h;
    } const sizes[] = {{600, 37}, {9, 40}};
    const WaxFoilLook look = std::get<0>(GetParam());
    const int path = std::get<1>(GetParam());
    if (path > int(MP_simdWidestPath()))
        GTEST_SKIP() << "the processor does not run " << mptest::rowPathName(path);
    for (const Size &z : sizes)
        for (const mptest::CheckPicture &pic : mptest::checkPictures(z.w, z.h))
            for (float radius : {0.0f, 0.25f, 1.0f})
                for (int pano : {0, 1})
                    for (float opacity : {100.0f, 50.0f}) {
                            SCOPED_TRACE(pic.name + " " + std::to_string(z.w) + " " + look.name + " radius " +
                                         std::to_string(radius) + " pano " + std::to_string(pano) + " opacity " +
                                         std::to_string(opacity) + " " + mptest::rowPathName(path));
                            mptest::RowPath forced(path);
                            MP_panoramamode = pano;
                            MP_Params p = waxRecord(radius, 0.6f, 0.3f, 0.7f, 1.0f, 1.0f);
                            p.p[3][1] = opacity;
                            MP_waxSlopeRowsByReferenceForTest(true);
                            const Buffer16 want = mptest::runEntry(look.fn, p, pic.pixels, z.w, z.h, 1, false);
                            MP_waxSlopeRowsByReferenceForTest(false);
                            ASSERT_NE(want, pic.pixels);
                            for (int threads : {1, 8})
                                for (bool inPlace : {false, true})
                                    EXPECT_EQ(mptest::countDiffering(mptest::runEntry(look.fn, p, pic.pixels, z.w,
                                                                                      z.h, threads, inPlace),
                                                                     want),
                                              0u)
                                        << threads << " " << inPlace;
                        }
    MP_panoramamode = 0;
}

INSTANTIATE_TEST_SUITE_P(Looks, WaxFoilRows,
                         ::testing::Combine(::testing::Values(WaxFoilLook{"wax", MP_calcPixelWaxPaint},
                                                              WaxFoilLook{"foil", MP_calcPixelPlastics}),
                                            ::testing::Values(int(MP_SIMD_PLAIN), int(MP_SIMD_AVX2),
                                                              int(MP_SIMD_AVX512))),
                         [](const ::testing::TestParamInfo<std::tuple<WaxFoilLook, int>> &info) {
                             const int path = std::get<1>(info.param);
                             return std::string(std::string(std::get<0>(info.param).name) == "wax" ? "Wax" : "Foil") +
                                    (path == MP_SIMD_PLAIN ? "Plain" : path == MP_SIMD_AVX2 ? "Avx2" : "Avx512");
                         });

// The relief step in place on its caller's plane gives the picture of the
// step with a working image of its own.
TEST(WaxFoil, ReliefOnAPlaneEqualsTheReliefInPlace)
{
    MP_panoramamode = 0;
    const int W = 157, H = 83;
    const Buffer16 photo = mptest::photoRGB48(W, H);
    ASSERT_FALSE(photo.empty());
    MP_Params p = effectstest::params();
    p.kernel_exponent = 2.0f;
    for (int threads : {1, 8}) {
        const int saved = MP_UI_GetIdealThreadCount();
        MP_UI_SetIdealThreadCount(threads);
        Buffer16 own = photo, onPlane = photo;
        std::vector<float> plane(std::size_t(W) * H, -1.0f);
        ASSERT_EQ(MP_paintingRelief(W, H, own.data(), &p, 0.25f, 0.5f, 12.5f), 0);
        ASSERT_EQ(MP_paintingRelief(W, H, onPlane.data(), &p, 0.25f, 0.5f, 12.5f, plane.data()), 0);
        MP_UI_SetIdealThreadCount(saved);
        EXPECT_NE(own, photo);
        EXPECT_EQ(mptest::countDiffering(onPlane, own), 0u) << threads;
    }
}

// The relief step of the other paintings: in place on their work image,
// their record unchanged; a failed step reports -1 and leaves the image.
TEST(WaxFoil, ReliefStepReportsFailureAndLeavesTheImage)
{
    const int W = 30, H = 20;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 3);
    MP_Params p = effectstest::params();
    p.kernel_exponent = 2.0f;
    const MP_Params keep = p;
    Buffer16 img = src;
    ASSERT_EQ(MP_paintingRelief(W, H, img.data(), &p, 0.25f, 0.5f, 12.5f), 0);
    EXPECT_NE(img, src);
    EXPECT_EQ(std::memcmp(&p, &keep, sizeof p), 0);
    // The same as the wax look itself with the relief's settings.
    MP_Params q = waxRecord(0.25f, 0.5f, 0.42f, 0.42f, 1.0f, 1.0f);
    EXPECT_EQ(effectstest::apply(MP_calcPixelWaxPaint, q, src, W, H), img);

    img = src;
    MP_ClearBuffer();
    MP_frameSetAllocLimit(64);
    EXPECT_EQ(MP_paintingRelief(W, H, img.data(), &p, 0.25f, 0.5f, 12.5f), -1);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(img, src);
}

// ---- Polygon cells --------------------------------------------------------------

MP_Params polygonRecord(float fineness, float corners, float border = 0.0f, float relief = 0.0f,
                        float structure = 0.0f, float merge = 0.0f)
{
    MP_Params p = effectstest::params();
    p.kernel_exponent = 2.0f;
    MP_setKernelSuperquadricTable(1, &p);
    p.p[0][0] = 0.0f, p.p[1][0] = fineness, p.p[2][0] = relief, p.p[3][0] = corners, p.p[4][0] = border;
    p.p[5][0] = structure, p.p[6][0] = merge;
    p.p[7][2] = p.p[7][3] = p.p[7][4] = 0.1f;
    fixtures::setLayer(p, 8);
    return p;
}

// Cells of a result: pixels of one colour, numbered in order of appearance.
std::vector<int> cellsOf(const Buffer16 &img)
{
    std::map<std::array<int, 3>, int> seen;
    std::vector<int> cells(img.size() / 3);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = seen.emplace(std::array<int, 3>{img[3 * i], img[3 * i + 1], img[3 * i + 2]}, int(seen.size()))
                       .first->second;
    return cells;
}

int cellCount(const Buffer16 &img)
{
    const std::vector<int> c = cellsOf(img);
    return int(std::set<int>(c.begin(), c.end()).size());
}

TEST(Polygons, GridSizeFollowsTheFineness)
{
    struct Case {
        int w, h;
        float F;
        int c, nx, ny;
    } cases[] = {
        {200, 100, 0.0f, 5, 5, 2},
        {200, 100, 1.0f, 200, 200, 100},
        {100, 200, 1.0f, 200, 100, 200},
        {1000, 10, 0.0f, 5, 5, 1}, // no row of cells would fit: raised to one
        {2, 2000, 0.505f, 54, 1, 54},
    };
    for (const Case &c : cases) {
        const MP_PolygonGrid g = MP_polygonGrid(c.w, c.h, c.F);
        EXPECT_EQ(g.c, c.c) << c.w << " x " << c.h;
        EXPECT_EQ(g.nx, c.nx) << c.w << " x " << c.h;
        EXPECT_EQ(g.ny, c.ny) << c.w << " x " << c.h;
    }
}

// 5 x 2 grid cells on 200 x 100 at "Feinheit" 0: 20 triangles, or 10
// quadrilaterals with four corners, each painted in its own mean colour.
TEST(Polygons, TrianglesOrQuadrilateralsPerGridCell)
{
    const int W = 200, H = 100;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 5);
    EXPECT_EQ(cellCount(effectstest::apply(MP_calcPixelPolygonize, polygonRecord(0.0f, 0.0f), src, W, H)), 20);
    EXPECT_EQ(cellCount(effectstest::apply(MP_calcPixelPolygonize, polygonRecord(0.0f, 1.0f), src, W, H)), 10);
}

TEST(Polygons, FlatPictureWithoutReliefOutlineOrStructureStays)
{
    const int W = 90, H = 70;
    const Buffer16 src = flat(W, H, 12000, 30000, 51000);
    for (float F : {0.0f, 0.505f, 1.0f})
        for (float corners : {0.0f, 1.0f})
            EXPECT_EQ(effectstest::apply(MP_calcPixelPolygonize, polygonRecord(F, corners), src, W, H), src) << F;
}

// Outline 1 in (0.1, 0.1, 0.1): exactly the pixels with a differently
// labelled 4-neighbour become (6553, 6553, 6553), all others keep their
// cell's colour.
TEST(Polygons, OutlineMarksExactlyTheCellEdges)
{
    const int W = 120, H = 80;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 9);
    const Buffer16 plain = effectstest::apply(MP_calcPixelPolygonize, polygonRecord(0.2f, 0.0f), src, W, H);
    const Buffer16 outlined = effectstest::apply(MP_calcPixelPolygonize, polygonRecord(0.2f, 0.0f, 1.0f), src, W, H);
    const std::vector<int> cell = cellsOf(plain);
    int edges = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int l = cell[std::size_t(y * W + x)];
            auto at = [&](int xx, int yy) { return cell[std::size_t(MP_iclamp(yy, 0, H - 1) * W + MP_iclamp(xx, 0, W - 1))]; };
            const bool edge = at(x - 1, y) != l || at(x + 1, y) != l || at(x, y - 1) != l || at(x, y + 1) != l;
            edges += edge;
            const auto expect = edge ? std::array<int, 3>{6553, 6553, 6553} : effectstest::px(plain, W, x, y);
            ASSERT_EQ(effectstest::px(outlined, W, x, y), expect) << x << ", " << y;
        }
    EXPECT_GT(edges, 0);
}

// "Auflösen" 1 merges every cell of a flat picture into one: no outline.
TEST(Polygons, MergingAFlatPictureLeavesOneCell)
{
    const int W = 100, H = 60;
    const Buffer16 src = flat(W, H, 20000, 20000, 20000);
    EXPECT_NE(effectstest::apply(MP_calcPixelPolygonize, polygonRecord(0.5f, 0.0f, 1.0f), src, W, H), src);
    EXPECT_EQ(effectstest::apply(MP_calcPixelPolygonize, polygonRecord(0.5f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f), src, W, H),
              src);
}

// The merge gives the labels of the plain sweep: for every root in order,
// every later unmerged cell closer than D in each channel joins it.
TEST(Polygons, MergeMatchesThePlainSweep)
{
    std::mt19937 noise{17};
    for (int D : {1, 300, 2500, 4096})
        for (int spread : {65536, 6000}) {
            const int n = 1500;
            std::vector<unsigned short> rgb(3 * n);
            for (auto &c : rgb)
                c = (unsigned short)(noise() % unsigned(spread));
            std::vector<int> fast(n), plain(n);
            MP_polygonMerge(rgb.data(), n, D, fast.data());
            for (int i = 0; i < n; ++i)
                plain[i] = i;
            for (int i = 0; i < n; ++i) {
                if (plain[i] != i)
                    continue;
                for (int l = i + 1; l < n; ++l)
                    if (plain[l] == l && std::abs(rgb[3 * l] - rgb[3 * i]) < D &&
                        std::abs(rgb[3 * l + 1] - rgb[3 * i + 1]) < D && std::abs(rgb[3 * l + 2] - rgb[3 * i + 2]) < D)
                        plain[l] = i;
            }
            EXPECT_EQ(fast, plain) << D << " " << spread;
        }
}

// Pictures under two pixels come back unchanged; a picture too flat for a
// row of cells still gets one.
TEST(Polygons, ThinPicturesAreDefined)
{
    const Buffer16 thin = fixtures::noiseRGB48(1, 40, 4);
    EXPECT_EQ(effectstest::apply(MP_calcPixelPolygonize, polygonRecord(0.5f, 1.0f, 0.3f, 0.5f), thin, 1, 40), thin);
    const Buffer16 wide = fixtures::noiseRGB48(1000, 10, 4);
    EXPECT_EQ(cellCount(effectstest::apply(MP_calcPixelPolygonize, polygonRecord(0.0f, 1.0f), wide, 1000, 10)), 5);
}

// The edge map's inner pixels, summed a tap at a time over whole runs of a
// row, equal the walk pixel by pixel on every vector path, for discs of
// several radii and a picture too narrow for any inner pixel; the cells'
// colours, summed in row bands, give the same picture at 1 and 8 threads,
// in place and not.
TEST(Polygons, EdgeRunsAndBandSumsEqualThePixelWalk)
{
    struct Size {
        int w, h;
    } const sizes[] = {{131, 67}, {9, 40}};
    for (const Size &z : sizes)
        for (const mptest::CheckPicture &pic : mptest::checkPictures(z.w, z.h))
            for (float radius : {0.0f, 0.3f})
                for (int path : mptest::rowPaths()) {
                    SCOPED_TRACE(pic.name + " " + std::to_string(z.w) + " radius " + std::to_string(radius) + " " +
                                 mptest::rowPathName(path));
                    mptest::RowPath forced(path);
                    MP_Params p = polygonRecord(1.0f, 0.0f, 0.3f, 0.0f, 0.0f, 0.2f);
                    p.p[0][0] = radius;
                    MP_setKernelSuperquadricTable(MP_waxKernelRadius(radius, &p), &p);
                    std::vector<unsigned short> walked, fast;
                    MP_polygonKeepEdgesForTest(&walked);
                    MP_polygonEdgeSampleBySampleForTest(true);
                    const Buffer16 want = mptest::runEntry(MP_calcPixelPolygonize, p, pic.pixels, z.w, z.h, 1, false);
                    MP_polygonEdgeSampleBySampleForTest(false);
                    ASSERT_EQ(walked.size(), std::size_t(z.w) * std::size_t(z.h));
                    for (int threads : {1, 8}) {
                        MP_polygonKeepEdgesForTest(&fast);
                        const Buffer16 got =
                            mptest::runEntry(MP_calcPixelPolygonize, p, pic.pixels, z.w, z.h, threads, threads == 8);
                        MP_polygonKeepEdgesForTest(nullptr);
                        EXPECT_EQ(fast, walked) << threads;
                        EXPECT_EQ(mptest::countDiffering(got, want), 0u) << threads;
                    }
                }
}

// A relief that cannot be had fails the run: -1, the destination as it was.
// The relief keeps its luminance in the cells' plane; on a wide and low
// picture its rows of sums are the largest block the run asks for.
TEST(Polygons, FailedReliefFailsTheRun)
{
    const int W = 4000, H = 20;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 6);
    MP_Params p = polygonRecord(0.3f, 1.0f, 0.2f, 0.5f);
    Buffer16 s = src, d(src.size(), 4242);
    MP_ClearBuffer();
    MP_frameSetAllocLimit(1000000);
    EXPECT_EQ(MP_calcPixelPolygonize(W, H, s.data(), d.data(), 6, 6, &p), -1);
    // The same run without the relief gets all it asks for.
    MP_Params flat = polygonRecord(0.3f, 1.0f, 0.2f, 0.0f);
    Buffer16 d2(src.size(), 4242);
    EXPECT_EQ(MP_calcPixelPolygonize(W, H, s.data(), d2.data(), 6, 6, &flat), 0);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(d, Buffer16(src.size(), 4242));
}

// ---- Abstract painting ----------------------------------------------------------

MP_Params abstractRecord(float brush, float smoothing)
{
    MP_Params p = effectstest::params();
    p.p[0][0] = brush, p.p[1][0] = smoothing;
    fixtures::setLayer(p, 2);
    return p;
}

TEST(AbstractPainting, PassesFollowTheBrush)
{
    EXPECT_EQ(MP_pointilizePasses(0.505f, 1.0f), 25);
    EXPECT_EQ(MP_pointilizePasses(0.0f, 1.0f), 1);
    EXPECT_EQ(MP_pointilizePasses(1.0f, 0.5f), 13);
    EXPECT_EQ(MP_pointilizePasses(1.0f, std::nanf("")), 1);
}

// One red pixel in grey spreads one ring a pass, up to where the blurred
// map stops rising: 3 x 3 after one pass, 5 x 5 after two, 7 x 7 after 25.
TEST(AbstractPainting, RedSpreadsUphillRingByRing)
{
    const int W = 21, H = 21;
    Buffer16 src = flat(W, H, 20000, 20000, 20000);
    const std::size_t c = 3 * std::size_t(10 * W + 10);
    src[c] = 65535, src[c + 1] = 0, src[c + 2] = 0;
    struct Case {
        float brush;
        int half;
    } cases[] = {{0.0f, 1}, {0.0205f, 2}, {0.505f, 3}};
    for (const Case &k : cases) {
        const Buffer16 out = effectstest::apply(MP_calcPixelPointilize, abstractRecord(k.brush, 0.0f), src, W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool red = std::abs(x - 10) <= k.half && std::abs(y - 10) <= k.half;
                ASSERT_EQ(effectstest::px(out, W, x, y), (red ? std::array<int, 3>{65535, 0, 0} : std::array<int, 3>{20000, 20000, 20000}))
                    << k.brush << ": " << x << ", " << y;
            }
    }
}

// The looks' passes one after the other, as plainly as they read: the map,
// its blur, then n passes between two images.
Buffer16 abstractReference(const Buffer16 &src, int W, int H, int n, int k)
{
    const MP_Params rec = effectstest::params();
    const MP_FrameLumWeights q = MP_frameLumWeights(&rec);
    std::vector<std::uint16_t> map(std::size_t(W * H));
    for (std::size_t i = 0; i < map.size(); ++i) {
        const int r = src[3 * i], g = src[3 * i + 1], b = src[3 * i + 2];
        map[i] = std::uint16_t(((r * q.r + g * q.g + b * q.b) >> 15) + ((std::max({r, g, b}) - std::min({r, g, b})) >> 1));
    }
    MP_MT_BlurUnsignedShortBufferKernelSize(2, 2, W, H, map.data(), map.data(), 2, 2);
    Buffer16 in = src, out = src;
    static const int dx[8] = {-1, 0, 1, -1, 1, -1, 0, 1}, dy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
    for (int pass = 0; pass < n; ++pass) {
        for (int y = 1; y < H - 1; ++y)
            for (int x = 1; x < W - 1; ++x) {
                int bx = x, by = y, top = map[std::size_t(y * W + x)];
                for (int j = 0; j < 8; ++j)
                    if (map[std::size_t((y + dy[j]) * W + x + dx[j])] > top)
                        top = map[std::size_t((y + dy[j]) * W + x + dx[j])], bx = x + dx[j], by = y + dy[j];
                for (int ch = 0; ch < 3; ++ch)
                    out[3 * std::size_t(y * W + x) + ch] = std::uint16_t(
                        ((256 - k) * in[3 * std::size_t(by * W + bx) + ch] + k * in[3 * std::size_t(y * W + x) + ch]) >> 8);
            }
        in = out;
    }
    return out;
}

// Following the links at once gives the passes' result, with and without
// smoothing.
TEST(AbstractPainting, EqualsThePassesOneAfterTheOther)
{
    const int W = 48, H = 36;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 19);
    for (float smoothing : {0.0f, 0.5f, 1.0f})
        for (float brush : {0.0f, 0.2f, 0.505f, 1.0f}) {
            const int k = int(256.0f * (0.98f * powf(smoothing, 0.9f)));
            EXPECT_EQ(effectstest::apply(MP_calcPixelPointilize, abstractRecord(brush, smoothing), src, W, H),
                      abstractReference(src, W, H, MP_pointilizePasses(brush, 1.0f), k))
                << brush << " " << smoothing;
        }
}

TEST(AbstractPainting, BordersKeepTheSource)
{
    for (auto [W, H] : {std::pair{40, 30}, std::pair{2, 30}, std::pair{30, 2}}) {
        const Buffer16 src = fixtures::noiseRGB48(W, H, 8);
        const Buffer16 out = effectstest::apply(MP_calcPixelPointilize, abstractRecord(0.505f, 0.3f), src, W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (x == 0 || y == 0 || x == W - 1 || y == H - 1) {
                    ASSERT_EQ(effectstest::px(out, W, x, y), effectstest::px(src, W, x, y)) << x << ", " << y;
                }
        if (W > 2 && H > 2) {
            EXPECT_NE(out, src);
        }
    }
}

// ---- Region paintings -------------------------------------------------------------

// The growths as plain recursions, as the looks describe them.
struct RecursiveRegions {
    const unsigned short *img; // RGB48 (colour) or Grey16 (luminance)
    int W, H, Dmax;
    std::vector<int> labels;
    int r0 = 0, g0 = 0, b0 = 0, tau = 0, n = 0;

    int &at(int x, int y) { return labels[std::size_t(y * W + x)]; }
    bool colourFails(int x, int y, float t) const
    {
        const unsigned short *p = img + 3 * std::size_t(y * W + x);
        const int ti = int(t);
        return std::abs(r0 - p[0]) > ti || std::abs(g0 - p[1]) > ti || std::abs(b0 - p[2]) > ti;
    }
    void colour(int x, int y, int label, int depth, float t)
    {
        if (depth >= Dmax)
            return;
        for (;;) {
            if (colourFails(x, y, t))
                return;
            at(x, y) = label;
            depth += 1;
            t *= 0.998f;
            if (y > 0 && at(x, y - 1) == -1)
                colour(x, y - 1, label, depth, t);
            if (x > 0 && at(x - 1, y) == -1)
                colour(x - 1, y, label, depth, t);
            if (x + 1 < W && at(x + 1, y) == -1)
                colour(x + 1, y, label, depth, t);
            y += 1;
            if (y >= H || at(x, y) != -1 || depth == Dmax)
                return;
        }
    }
    void colourPano(int x, int y, int label, int depth, float t)
    {
        while (y >= 0 && y < H && depth < Dmax) {
            x = ((x % W) + W) % W;
            if (at(x, y) != -1 || colourFails(x, y, t))
                return;
            at(x, y) = label;
            depth += 1;
            t *= 0.998f;
            colourPano(x, y - 1, label, depth, t);
            colourPano(x - 1, y, label, depth, t);
            colourPano(x + 1, y, label, depth, t);
            y += 1;
        }
    }
    void lum(int x, int y, int depth, int parent, bool pano)
    {
        if (y < 0 || y >= H)
            return;
        if (pano)
            x = ((x % W) + W) % W;
        else if (x < 0 || x >= W)
            return;
        if (depth >= Dmax || at(x, y) != -1 || std::abs(parent - int(img[y * W + x])) > tau - depth)
            return;
        at(x, y) = n;
        static const int xa[8] = {-1, 0, 1, -1, 1, -1, 0, 1}, ya[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
        int cand[8], val[8], c = 0;
        for (int k = 0; k < 8; ++k) {
            int xx = x + xa[k], yy = y + ya[k];
            if (pano) {
                if (yy < 0 || yy >= H)
                    continue;
                xx = ((xx % W) + W) % W;
            } else {
                xx = MP_iclamp(xx, 0, W - 1), yy = MP_iclamp(yy, 0, H - 1);
            }
            if (at(xx, yy) == -1)
                cand[c] = k, val[c] = img[yy * W + xx], ++c;
        }
        for (int i = 0; i < c; ++i)
            for (int j = 0; j + 1 < c - i; ++j)
                if (val[j + 1] < val[j])
                    std::swap(val[j], val[j + 1]), std::swap(cand[j], cand[j + 1]);
        for (int i = 0; i < c; ++i)
            lum(x + xa[cand[i]], y + ya[cand[i]], depth + 1, img[y * W + x], pano);
    }
    // Seeds ring by ring from the centre.
    template <class Seed> void scan(Seed &&seed)
    {
        labels.assign(std::size_t(W * H), -1);
        const int cx = W >> 1, cy = H >> 1;
        for (int k = 0; k < (std::max(W, H) >> 1) + 1; ++k)
            for (int y = std::max(0, cy - k); y <= std::min(cy + k, H - 1); ++y)
                for (int x = std::max(0, cx - k); x <= std::min(cx + k, W - 1);
                     x += (y == std::max(0, cy - k) || y == std::min(cy + k, H - 1)) ? 1 : std::max(1, 2 * k))
                    if (at(x, y) == -1 && std::max(std::abs(cx - x), std::abs(cy - y)) == k)
                        seed(x, y), ++n;
    }
};

std::vector<int> grey16Of(const Buffer16 &rgb)
{
    std::vector<int> l(rgb.size() / 3);
    for (std::size_t i = 0; i < l.size(); ++i)
        l[i] = (rgb[3 * i] + 2 * rgb[3 * i + 1] + rgb[3 * i + 2]) >> 2;
    return l;
}

// A noise picture smoothed into patches, so that regions grow to many sizes.
Buffer16 patches(int W, int H, std::uint32_t seed)
{
    const Buffer16 noise = fixtures::noiseRGB48(W / 4 + 1, H / 4 + 1, seed);
    Buffer16 img(std::size_t(W * H * 3));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int ch = 0; ch < 3; ++ch)
                img[3 * std::size_t(y * W + x) + ch] =
                    std::uint16_t(noise[3 * std::size_t((y / 4) * (W / 4 + 1) + x / 4) + ch] / 4 + (x * 37 + y * 11) % 997);
    return img;
}

TEST(RegionPaintings, DepthLimitFollowsTheBrush)
{
    EXPECT_EQ(MP_regionDepthLimit(1.0f, 1.0f), 1001);
    EXPECT_EQ(MP_regionDepthLimit(0.0f, 1.0f), 1);
    EXPECT_EQ(MP_regionDepthLimit(0.5f, 1.0f), 436);
    EXPECT_EQ(MP_regionDepthLimit(1.0f, 64.0f), 1001);
}

// The heap stack visits the pixels in the recursion's order: the same
// labels, with and without panorama, for colour and luminance regions.
TEST(RegionPaintings, LabelsEqualTheRecursiveGrowth)
{
    const int W = 64, H = 64;
    for (std::uint32_t seed : {1u, 2u}) {
        const Buffer16 img = seed == 1 ? fixtures::noiseRGB48(W, H, 44) : patches(W, H, 45);
        const std::vector<int> l32 = grey16Of(img);
        std::vector<unsigned short> lum(l32.begin(), l32.end());
        for (bool pano : {false, true})
            for (int Dmax : {1, 40, 1001}) {
                SCOPED_TRACE(std::to_string(seed) + (pano ? " panorama " : " ") + std::to_string(Dmax));
                for (float tau0 : {0.0f, 0.6f * 0.3f * 65535.0f, 0.6f * 65535.0f}) {
                    RecursiveRegions r{img.data(), W, H, Dmax, {}};
                    r.scan([&](int x, int y) {
                        const unsigned short *p = img.data() + 3 * std::size_t(y * W + x);
                        r.r0 = p[0], r.g0 = p[1], r.b0 = p[2];
                        pano ? r.colourPano(x, y, r.n, 0, tau0) : r.colour(x, y, r.n, 0, tau0);
                    });
                    std::vector<int> labels(std::size_t(W * H));
                    EXPECT_EQ(MP_paintingRegions(img.data(), W, H, Dmax, tau0, pano, labels.data()), r.n);
                    EXPECT_EQ(labels, r.labels) << tau0;
                }
                for (int tau : {0, int(0.04f * 0.3f * 3.0f * 65535.0f), int(0.04f * 3.0f * 65535.0f)}) {
                    RecursiveRegions r{lum.data(), W, H, Dmax, {}};
                    r.tau = tau;
                    r.scan([&](int x, int y) { r.lum(x, y, 0, lum[std::size_t(y * W + x)], pano); });
                    std::vector<int> labels(std::size_t(W * H));
                    EXPECT_EQ(MP_oelbildRegions(lum.data(), W, H, Dmax, tau, pano, labels.data()), r.n);
                    EXPECT_EQ(labels, r.labels) << tau;
                }
            }
    }
}

MP_Params paintingRecord(float brush, float sharp)
{
    MP_Params p = effectstest::params();
    p.p[0][0] = brush, p.p[1][0] = sharp;
    fixtures::setLayer(p, 2);
    return p;
}

MP_Params oelbildRecord(float relief, float brush, float sharp)
{
    MP_Params p = effectstest::params();
    p.kernel_exponent = 2.0f;
    p.p[0][0] = relief, p.p[1][0] = brush, p.p[2][0] = sharp, p.p[3][0] = p.p[3][1] = 0.2f;
    fixtures::setLayer(p, 4);
    return p;
}

// Every pixel its own region: "Pinsel" 0, or the baroque "Schärfe" 0; a
// region of one colour comes back as that colour.
TEST(RegionPaintings, SingleColourRegionsComeBackUnchanged)
{
    const int W = 50, H = 40;
    const Buffer16 noise = fixtures::noiseRGB48(W, H, 12);
    EXPECT_EQ(effectstest::apply(MP_calcPixelPainting, paintingRecord(0.0f, 0.5f), noise, W, H), noise);
    Buffer16 twoTone = flat(W, H, 10000, 10000, 10000);
    for (int y = 0; y < H; ++y)
        for (int x = W / 2; x < W; ++x)
            for (int ch = 0; ch < 3; ++ch)
                twoTone[3 * std::size_t(y * W + x) + ch] = 50000;
    for (float brush : {0.3f, 0.5f, 1.0f})
        EXPECT_EQ(effectstest::apply(MP_calcPixelPainting, paintingRecord(brush, 0.1f), twoTone, W, H), twoTone);
    const std::vector<int> l32 = grey16Of(noise);
    const std::vector<unsigned short> lum(l32.begin(), l32.end());
    std::vector<int> labels(std::size_t(W * H));
    EXPECT_EQ(MP_oelbildRegions(lum.data(), W, H, 1001, 0, false, labels.data()), W * H);
    EXPECT_EQ(MP_paintingRegions(noise.data(), W, H, 1, 65535.0f, false, labels.data()), W * H);
    const Buffer16 one = fixtures::noiseRGB48(1, 1, 3);
    EXPECT_EQ(MP_paintingRegions(one.data(), 1, 1, 1001, 0.0f, true, labels.data()), 1);
    EXPECT_EQ(MP_oelbildRegions(lum.data(), 1, 1, 1001, 100, true, labels.data()), 1);
}

// In panorama mode the bands at the left and right edges are one region;
// the top and bottom rows, of one colour, never are.
TEST(RegionPaintings, PanoramaJoinsTheSidesOnly)
{
    const int W = 40, H = 30;
    Buffer16 img = flat(W, H, 30000, 30000, 30000);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int ch = 0; ch < 3; ++ch)
                if (y == 0 || y == H - 1)
                    img[3 * std::size_t(y * W + x) + ch] = 5000;
                else if (x < 4 || x >= W - 4)
                    img[3 * std::size_t(y * W + x) + ch] = 50000;
    const std::vector<int> l32 = grey16Of(img);
    const std::vector<unsigned short> lum(l32.begin(), l32.end());
    for (bool pano : {false, true}) {
        std::vector<int> colour(std::size_t(W * H)), grey(std::size_t(W * H));
        MP_paintingRegions(img.data(), W, H, 1001, 1000.0f, pano, colour.data());
        MP_oelbildRegions(lum.data(), W, H, 1001, 1000, pano, grey.data());
        for (const std::vector<int> *l : {&colour, &grey}) {
            EXPECT_EQ((*l)[std::size_t(15 * W)] == (*l)[std::size_t(15 * W + W - 1)], pano);
            for (int x = 0; x < W; ++x)
                EXPECT_NE((*l)[std::size_t(x)], (*l)[std::size_t((H - 1) * W + x)]) << x;
        }
    }
}

// The growth needs no stack of the calling thread: the deepest growth
// (depth 1001 on a flat picture) runs on a thread with a 64 KiB stack.
TEST(RegionPaintings, DeepestGrowthRunsOnASmallStack)
{
    struct Job {
        MP_KernelFunction fn;
        MP_Params p;
        int rc = 1;
    };
    const int W = 1000, H = 1000;
    static Buffer16 img;
    img = flat(W, H, 20000, 20000, 20000);
    for (Job job : {Job{MP_calcPixelPainting, paintingRecord(1.0f, 0.5f)},
                    Job{MP_calcPixelOelbild, oelbildRecord(0.0f, 1.0f, 1.0f)}}) {
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, 64 * 1024);
        pthread_t t;
        ASSERT_EQ(pthread_create(
                      &t, &attr,
                      [](void *arg) -> void * {
                          auto *j = static_cast<Job *>(arg);
                          j->rc = j->fn(W, H, img.data(), img.data(), 6, 6, &j->p);
                          return nullptr;
                      },
                      &job),
                  0);
        pthread_join(t, nullptr);
        pthread_attr_destroy(&attr);
        EXPECT_EQ(job.rc, 0);
    }
    img.clear();
}

// The baroque relief fails the run when it cannot be had: -1, the
// destination as it was.
TEST(RegionPaintings, FailedReliefFailsTheRun)
{
    const int W = 400, H = 300;
    const Buffer16 src = flat(W, H, 9000, 20000, 40000);
    MP_Params p = oelbildRecord(0.2f, 0.5f, 0.3f);
    Buffer16 s = src, d(src.size(), 4242);
    MP_ClearBuffer();
    MP_frameSetAllocLimit(800000);
    EXPECT_EQ(MP_calcPixelOelbild(W, H, s.data(), d.data(), 6, 6, &p), -1);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(d, Buffer16(src.size(), 4242));
}

// ---- Brush strokes -----------------------------------------------------------------

// The brushes and blots in their slots as the program loads them: the
// generator's stamps, RGB48.
void fillBrushes(int side = 32)
{
    for (int slot = 440; slot <= 471; ++slot) {
        const std::vector<std::uint16_t> b = textures::DrawBrush(slot, side, side);
        MP_UI_AllocTextureData(slot, side, side, 6, 0);
        std::memcpy(MP_UI_GetTexturePointer(slot), b.data(), b.size() * 2);
    }
    for (int slot = 770; slot <= 785; ++slot) {
        const std::vector<std::uint16_t> b = textures::DrawWatercolour(slot, 2 * side, 2 * side);
        MP_UI_AllocTextureData(slot, 2 * side, 2 * side, 6, 0);
        std::memcpy(MP_UI_GetTexturePointer(slot), b.data(), b.size() * 2);
    }
}

// Slot 440 as one flat mask value.
void flatBrush(int mask, int side = 16)
{
    MP_UI_AllocTextureData(440, side, side, 6, 0);
    auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(440));
    for (int i = 0; i < side * side * 3; ++i)
        t[i] = std::uint16_t(mask << 8 | 0x55);
}

MP_Params brushRecord(float layers, float size, float cover, float zufall, float relief)
{
    MP_Params p = effectstest::params();
    p.kernel_exponent = 2.0f;
    p.p[0][0] = 0.0f, p.p[1][0] = layers, p.p[2][0] = size, p.p[3][0] = cover, p.p[4][0] = zufall;
    p.p[5][0] = relief, p.p[6][0] = 0.6f, p.p[6][1] = 0.4f;
    fixtures::setLayer(p, 7);
    return p;
}

MP_Params aquaRecord()
{
    MP_Params p = effectstest::params();
    p.p[0][0] = 0.0f, p.p[1][0] = 0.5f, p.p[2][0] = 0.748f, p.p[3][0] = 0.75f, p.p[4][0] = 0.5f;
    p.p[5][0] = 0.25f, p.p[6][0] = 0.5f;
    fixtures::setLayer(p, 7);
    return p;
}

TEST(BrushStrokes, LayersAndStampSizes)
{
    EXPECT_EQ(MP_brushLayers(0.5f), 52);
    EXPECT_EQ(MP_brushLayers(0.0f), 5);
    EXPECT_EQ(MP_brushLayers(1.0f), 100);
    EXPECT_EQ(MP_aquaLayers(0.5f), 11);
    EXPECT_EQ(MP_aquaLayers(1.0f), 21);
    // "Größe" 0: stamps of 2 x 2 on a grid of 2, in every layer.
    for (int it : {1, 26, 52})
        EXPECT_EQ(MP_brushHalfSize(it, 52, 64, 0.0f, 1.0f), 1);
    EXPECT_EQ(MP_brushHalfSize(1, 52, 64, 0.4f, 1.0f), 76);
    EXPECT_EQ(MP_aquaHalfSize(1, 11, 128, 0.5f, 1.0f), 128);
    EXPECT_EQ(MP_aquaHalfSize(11, 11, 128, 0.5f, 0.0f), 2);
}

// On a flat picture the normalised detail mask is 65535 everywhere: at the
// defaults (11 layers, "Glätten" 0.25) only layers 9 to 11 paint.
TEST(BrushStrokes, WatercolourBandsOfAFlatPicture)
{
    std::vector<int> painting;
    for (int it = 1; it <= 11; ++it) {
        int lo, hi;
        MP_aquaBand(it, 11, 0.25f, &lo, &hi);
        if (lo <= 65535 && 65535 < hi)
            painting.push_back(it);
    }
    EXPECT_EQ(painting, (std::vector<int>{9, 10, 11}));
    fillBrushes();
    const int W = 60, H = 50;
    const Buffer16 out = effectstest::apply(MP_calcPixelAquaPaintbrush, aquaRecord(), flat(W, H, 20000, 30000, 40000), W, H);
    // White paper where no blot lies, the picture's colour mixed in elsewhere.
    int painted = 0;
    for (int i = 0; i < W * H; ++i)
        painted += out[3 * std::size_t(i)] < 65535;
    EXPECT_GT(painted, W * H / 2);
}

struct BlendCase {
    int V, mean, A, J, out;
};

// The stamp's blend: mask J of 256 of the paint (mean x 8 at opacity A /
// 16384 over the pixel), the rest the pixel.
TEST(BrushStrokes, StampBlendTable)
{
    const BlendCase cases[] = {
        {40000, 5000, 16384, 255, 40000}, // a flat picture of a multiple of 8 stays
        {40003, 5000, 16384, 255, 40000}, // weight 255 / 256: (255 x 40000 + 40003) >> 8
        {0, 8191, 16384, 255, 65272},
        {60000, 0, 16384, 128, 30000},
        {60000, 0, 8192, 255, 30117},
    };
    for (const BlendCase &c : cases)
        EXPECT_EQ(MP_brushBlend(c.V, (c.mean << 3) * c.A, c.A, c.J), c.out) << c.V << " " << c.J;
}

// "Relief" 0: a flat picture whose value is a multiple of 8 comes back bit
// for bit; a brush of mask 3 leaves every pixel, one of 4 paints.
TEST(BrushStrokes, FlatPicturesAndWeakMasks)
{
    fillBrushes();
    const int W = 80, H = 60;
    const Buffer16 f = flat(W, H, 40000, 40000, 40000);
    EXPECT_EQ(effectstest::apply(MP_calcPixelPaintbrush, brushRecord(0.5f, 0.4f, 0.6f, 0.5f, 0.0f), f, W, H), f);
    const Buffer16 noise = fixtures::noiseRGB48(W, H, 21);
    flatBrush(3);
    EXPECT_EQ(effectstest::apply(MP_calcPixelPaintbrush, brushRecord(0.2f, 0.1f, 1.0f, 0.5f, 0.0f), noise, W, H), noise);
    flatBrush(4);
    EXPECT_NE(effectstest::apply(MP_calcPixelPaintbrush, brushRecord(0.2f, 0.1f, 1.0f, 0.5f, 0.0f), noise, W, H), noise);
    // Mask 255 over a flat 40003: every stamped pixel becomes 40000.
    flatBrush(255);
    const Buffer16 out =
        effectstest::apply(MP_calcPixelPaintbrush, brushRecord(0.0f, 0.0f, 1.0f, 0.5f, 0.0f), flat(W, H, 40003, 40003, 40003), W, H);
    int stamped = 0;
    for (std::uint16_t v : out) {
        ASSERT_TRUE(v == 40000 || v == 40003) << v;
        stamped += v == 40000;
    }
    EXPECT_GT(stamped, int(out.size()) / 2);
    fillBrushes();
}

// "Zufall" picks another stroke pattern at every step of 0.001.
TEST(BrushStrokes, ZufallChangesThePattern)
{
    fillBrushes();
    const int W = 90, H = 70;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 22);
    const Buffer16 a = effectstest::apply(MP_calcPixelPaintbrush, brushRecord(0.1f, 0.2f, 0.6f, 0.5f, 0.0f), src, W, H);
    EXPECT_EQ(effectstest::apply(MP_calcPixelPaintbrush, brushRecord(0.1f, 0.2f, 0.6f, 0.5f, 0.0f), src, W, H), a);
    for (float z : {0.499f, 0.501f})
        EXPECT_NE(effectstest::apply(MP_calcPixelPaintbrush, brushRecord(0.1f, 0.2f, 0.6f, z, 0.0f), src, W, H), a) << z;
    const Buffer16 b = effectstest::apply(MP_calcPixelAquaPaintbrush, aquaRecord(), src, W, H);
    MP_Params q = aquaRecord();
    q.p[6][0] = 0.501f;
    EXPECT_NE(effectstest::apply(MP_calcPixelAquaPaintbrush, q, src, W, H), b);
}

// A brush slot without RGB48 data fails the run; so does a relief that
// cannot be had. The destination stays as it was.
TEST(BrushStrokes, MissingBrushOrReliefFailsTheRun)
{
    const int W = 400, H = 300;
    const Buffer16 src = flat(W, H, 9000, 20000, 40000);
    for (int slot : {440, 770}) {
        fillBrushes();
        MP_UI_FreeTextureData(slot);
        MP_Params p = slot == 440 ? brushRecord(0.1f, 0.2f, 0.6f, 0.5f, 0.5f) : aquaRecord();
        Buffer16 s = src, d(src.size(), 4242);
        EXPECT_EQ((slot == 440 ? MP_calcPixelPaintbrush : MP_calcPixelAquaPaintbrush)(W, H, s.data(), d.data(), 6, 6, &p), -1);
        EXPECT_EQ(d, Buffer16(src.size(), 4242));
    }
    fillBrushes();
    MP_Params p = brushRecord(0.1f, 0.2f, 0.6f, 0.5f, 0.5f);
    Buffer16 s = src, d(src.size(), 4242);
    MP_ClearBuffer();
    MP_frameSetAllocLimit(800000);
    EXPECT_EQ(MP_calcPixelPaintbrush(W, H, s.data(), d.data(), 6, 6, &p), -1);
    MP_frameSetAllocLimit(0);
    EXPECT_EQ(d, Buffer16(src.size(), 4242));
}

// The jitter table and the stamp tables live on the heap: both looks run
// on a thread with a 64 KiB stack.
TEST(BrushStrokes, RunsOnASmallStack)
{
    fillBrushes();
    struct Job {
        MP_KernelFunction fn;
        MP_Params p;
        int rc = 1;
    };
    const int W = 120, H = 90;
    static Buffer16 img;
    img = fixtures::noiseRGB48(W, H, 23);
    for (Job job : {Job{MP_calcPixelPaintbrush, brushRecord(0.1f, 0.2f, 0.6f, 0.5f, 0.5f)}, Job{MP_calcPixelAquaPaintbrush, aquaRecord()}}) {
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, 64 * 1024);
        pthread_t t;
        ASSERT_EQ(pthread_create(
                      &t, &attr,
                      [](void *arg) -> void * {
                          auto *j = static_cast<Job *>(arg);
                          j->rc = j->fn(W, H, img.data(), img.data(), 6, 6, &j->p);
                          return nullptr;
                      },
                      &job),
                  0);
        pthread_join(t, nullptr);
        pthread_attr_destroy(&attr);
        EXPECT_EQ(job.rc, 0);
    }
    img.clear();
}

// Every band of a layer walks the stamp grid of the whole picture, and a
// stamp's colour reads all its pixels: a layer was one stretch without a
// look at the cancel request, a second and more on a large picture. The
// bands look before each grid row: from the first layer's progress message
// on (the detail mask before it is the masks' own) the longest stretch is
// a small part of a layer, and a cancel halfway through ends the run
// within the guard with the destination as it was.
TEST(BrushStrokes, LayersLookAtCancelBeforeEachGridRow)
{
    fillBrushes();
    const int W = 768, H = 576;
    const Buffer16 src = fixtures::noiseRGB48(W, H, 29);
    const MP_Params p = aquaRecord(); // 11 layers
    Buffer16 dst;
    const auto run = cancellooks::entryRun(MP_calcPixelAquaPaintbrush, W, H, src, dst, p);
    fixtures::ThreadCountGuard one(1);
    static cancellooks::Clock::time_point firstMessage;
    firstMessage = {};
    const int oldCategory = mp_progress::_category;
    mp_progress::_category = 1;
    MP_SetProgressSink([](int, float) {
        if (firstMessage == cancellooks::Clock::time_point{})
            firstMessage = cancellooks::Clock::now();
    });
    const cancellooks::Looks looks = cancellooks::timeLooks(run);
    MP_SetProgressSink(nullptr);
    mp_progress::_category = oldCategory;
    ASSERT_EQ(looks.rc, 0);
    ASSERT_FALSE(looks.overflow);
    ASSERT_NE(firstMessage, cancellooks::Clock::time_point{});
    double longest = 0;
    int opens = 0;
    for (std::size_t i = 1; i < looks.times.size(); ++i) {
        const double ms = std::chrono::duration<double, std::milli>(looks.times[i] - looks.times[i - 1]).count();
        if (looks.times[i - 1] >= firstMessage && ms > longest)
            longest = ms, opens = int(i - 1);
    }
    const double runMs = std::chrono::duration<double, std::milli>(looks.times.back() - looks.times.front()).count();
    // A layer was an eleventh of the run or more.
    EXPECT_LT(longest, runMs / 12.0) << "after look " << opens << " of " << looks.looks() << ", run " << runMs << " ms";
    const cancellooks::Answer a = cancellooks::cancelAtLook(std::max(1, looks.looks() / 2), run);
    ASSERT_TRUE(a.requested);
    EXPECT_EQ(a.rc, MP_FRAME_CANCELLED);
    EXPECT_LT(a.answerMs, 1000.0);
    EXPECT_EQ(dst, Buffer16(src.size(), cancellooks::kUntouched));
}

} // namespace test_paintings_local
