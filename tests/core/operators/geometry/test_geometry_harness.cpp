// Every geometric operator keeps the frame's rules: one thread and eight,
// in place and separate buffers, cancel and a failed buffer leave the
// destination as it was, missing images, bad values on tiny pictures, the
// full task against the reduced one, the selection. Besides: an
// all-covering selection gives the reduced picture within 1, and values
// no front door has clamped (infinite, negative, huge sliders, positions,
// animation counter and preview scale) run cleanly on 1 x 1, 1 x 7, 2 x 2
// and 4000 x 3 pictures.

#include "GeometryTestUtil.h"
#include "core/execution/toolkit/MP_kernelparameters.h"

#include <random>

using namespace exposuretest;
using geotest::Buffer16;

namespace test_geometry_harness_local {

// Settings away from the neutral ones, on top of the table's defaults.
Op op(const char *name, MP_KernelFunction fn, std::vector<int> sliders, int layer,
      std::function<void(MP_Params &)> tweak)
{
    return {name, fn, sliders, layer, [name, tweak](MP_Params &p) {
                p = geotest::defaults(name);
                tweak(p);
            }};
}

std::vector<Op> ops()
{
    return {
        op("Offset", MP_calcPixelOffset, {0, 1}, 2, [](MP_Params &p) { p.p[0][0] = 0.3f, p.p[1][0] = 0.62f; }),
        op("HorMirror", MP_calcPixelHorMirror, {0}, 2, [](MP_Params &p) { p.p[0][0] = 0.8f; }),
        op("VerMirror", MP_calcPixelVerMirror, {0}, 2, [](MP_Params &p) { p.p[0][0] = 0.2f; }),
        op("Stretch", MP_calcPixelStretch, {0, 1, 2}, 4, [](MP_Params &p) { p.p[0][0] = 0.3f, p.p[2][0] = 0.4f; }),
        op("Scissor", MP_calcPixelScissor, {0, 1, 2}, 4, [](MP_Params &p) { p.p[0][0] = 0.8f, p.p[1][0] = 0.3f; }),
        op("Perspective", MP_calcPixelPerspective, {0, 1, 2}, 4,
           [](MP_Params &p) { p.p[0][0] = 0.8f, p.p[1][0] = 0.3f; }),
        op("Trapez", MP_calcPixelTrapez, {0, 1, 2, 3}, 4,
           [](MP_Params &p) { p.p[0][0] = 0.1f, p.p[1][0] = 0.7f, p.p[2][0] = 0.6f, p.p[3][0] = 0.3f; }),
        op("Rotate", MP_calcPixelRotate, {0, 1, 2}, 4, [](MP_Params &p) { p.p[0][0] = 0.6f, p.p[1][0] = 0.4f; }),
        op("Horizon", MP_calcPixelHorizon, {0, 1}, 3, [](MP_Params &p) { p.p[0][0] = 0.9f; }),
        op("AddFrame", MP_calcPixelAddFrame, {0}, 2, [](MP_Params &) {}),
        op("Twirl", MP_calcPixelTwirl, {0, 1, 2}, 4, [](MP_Params &p) { p.p[1][0] = 0.9f; }),
        op("Airbag", MP_calcPixelAirbag, {0, 1}, 3, [](MP_Params &p) { p.p[0][0] = 0.8f; }),
        op("Magnet", MP_calcPixelMagnet, {0, 1, 2}, 4, [](MP_Params &p) { p.p[0][0] = 0.0f; }),
        op("WaveDistort", MP_calcPixelWaveDistort, {0, 1, 2, 3, 4}, 6,
           [](MP_Params &p) {
               p.anim_count = 3.0f;
               fixtures::setFlatSpline(p, 5, 0.7f);
           }),
        op("GlasStruct", MP_calcPixelGlasStruct, {0, 1}, 3, [](MP_Params &p) { p.p[1][0] = 0.8f; }),
        op("Dissolve", MP_calcPixelDissolve, {0, 1, 2}, 3, [](MP_Params &p) { p.p[0][0] = 0.05f; }),
        op("LensCorrection", MP_calcPixelLensCorrection, {0}, 2, [](MP_Params &p) { p.p[0][0] = 0.2f; }),
        op("ChromaticMove", MP_calcPixelChromaticMove, {0, 1, 2, 3}, 5, [](MP_Params &p) { p.p[0][0] = 0.6f; }),
    };
}

class GeometryFrame : public ::testing::Test
{
protected:
    void SetUp() override { geotest::glassSlot(64, 48); }
    void TearDown() override { geotest::glassSlot(0, 0); }
};

TEST_F(GeometryFrame, EveryOperatorKeepsTheFrameRules)
{
    for (const Op &o : ops())
        checkFrameRules(o);
}

// The family registers each operator once, under its kernel name.
TEST_F(GeometryFrame, RegistersEveryOperatorByName)
{
    const auto k = registeredKernels(registerGeometryKernels);
    EXPECT_EQ(k.size(), ops().size());
    for (const Op &o : ops())
        EXPECT_EQ(k.at(std::string("MP_calcPixel") + o.name), o.fn) << o.name;
}

// A selection that covers the whole picture at full weight runs the full
// task; its picture is the reduced task's within 1.
TEST_F(GeometryFrame, FullTaskUnderAnAllCoveringSelectionEqualsReduced)
{
    const int w = 41, h = 33;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 51);
    const float everywhere[8] = {1.0f, 20.0f, 20.0f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
    for (const Op &o : ops()) {
        SCOPED_TRACE(o.name);
        const MP_Params p = baseParams(o);
        Buffer16 reduced(src.size()), full(src.size());
        ASSERT_EQ(run(o, p, src, reduced, w, h), 0);
        MP_Params s = p;
        std::memcpy(s.p[o.layerRow + 1], everywhere, sizeof everywhere);
        ASSERT_EQ(run(o, s, src, full, w, h), 0);
        EXPECT_LE(fixtures::maxAbsDiff(full, reduced), 1);
    }
}

// Values straight from a direct caller: every slider and position at the
// value, the animation counter and the preview scale too, on tiny pictures
// and on a wide one (rows shorter than the thread count's bands).
TEST_F(GeometryFrame, UnclampedValuesRunCleanly)
{
    const float inf = std::numeric_limits<float>::infinity();
    for (const Op &o : ops())
        checkBadValuesOnSizes(o.name, {std::numeric_limits<float>::quiet_NaN(), inf, -inf, -5.0f, 1.0e9f},
                              {{1, 1}, {1, 7}, {2, 2}, {4000, 3}}, [&](float v, int w, int h) {
                                  MP_Params b = baseParams(o);
                                  for (int row = 0; row < o.layerRow; ++row)
                                      for (int e = 0; e < 12; ++e)
                                          b.p[row][e] = v;
                                  b.anim_count = v;
                                  b.previewscalingfactor = v;
                                  const Buffer16 img = fixtures::noiseRGB48(w, h, 2);
                                  Buffer16 s = img, d(img.size());
                                  return o.fn(w, h, s.data(), d.data(), 6, 6, &b);
                              });
}

// A cancel request raised by the first progress report stops each operator
// with MP_ERR_CANCELLED, the destination untouched.
TEST_F(GeometryFrame, CancelDuringTheRunLeavesTheDestination)
{
    for (const Op &o : ops()) {
        SCOPED_TRACE(o.name);
        static int reports;
        reports = 0;
        MP_SetProgressSink([](int, float) {
            if (reports++ == 0)
                MP_UI_SetIsCalculatingCancelRequest(1);
        });
        const int oldCategory = mp_progress::_category;
        mp_progress::_category = 1;
        const int w = 5, h = 3100;
        const Buffer16 src = fixtures::noiseRGB48(w, h, 5);
        Buffer16 s = src, dst(src.size(), 4242);
        MP_Params p = baseParams(o);
        int rc;
        {
            fixtures::ThreadCountGuard t(1);
            rc = o.fn(w, h, s.data(), dst.data(), 6, 6, &p);
        }
        MP_UI_SetIsCalculatingCancelRequest(0);
        MP_SetProgressSink(nullptr);
        mp_progress::_category = oldCategory;
        EXPECT_GT(reports, 0);
        EXPECT_EQ(rc, MP_ERR_CANCELLED);
        EXPECT_EQ(dst, Buffer16(src.size(), 4242));
    }
}

} // namespace test_geometry_harness_local

namespace test_geometry_harness_local {

// Positions from a direct caller that lie outside 0 .. 1 (or are not a
// number) are taken at the nearest edge: the picture is the one of the
// edge's position.
TEST_F(GeometryFrame, PositionsOutsideAreTakenAtTheNearestEdge)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const int w = 23, h = 17;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 52);
    const std::pair<float, float> outside[] = {{-5.0f, 0.0f}, {nan, 0.0f}, {-inf, 0.0f}, {2.0f, 1.0f}, {1.0e9f, 1.0f}};
    int positions = 0;
    for (const Op &o : ops()) {
        const MP_Params base = baseParams(o);
        for (const MP_ParameterValue &v : MP_KernelParameterValues((std::string("MP_calcPixel") + o.name).c_str())) {
            if (v.element != 1 || v.row >= o.layerRow) // a y element below the layer row marks a position
                continue;
            ++positions;
            for (const auto &[bad, edge] : outside) {
                SCOPED_TRACE(std::string(o.name) + " row " + std::to_string(v.row) + " at " + std::to_string(bad));
                MP_Params a = base, b = base;
                a.p[v.row][0] = a.p[v.row][1] = bad;
                b.p[v.row][0] = b.p[v.row][1] = edge;
                Buffer16 got(src.size()), want(src.size());
                ASSERT_EQ(run(o, a, src, got, w, h), 0);
                ASSERT_EQ(run(o, b, src, want, w, h), 0);
                EXPECT_EQ(got, want);
            }
        }
    }
    EXPECT_EQ(positions, 14);
}

// A preview scale that is not a positive number counts as 1: the twists,
// which refer to the full-size picture, turn as at full size.
TEST_F(GeometryFrame, PreviewScaleThatIsNotPositiveCountsAsOne)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const int w = 31, h = 25;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 53);
    for (const Op &o : ops()) {
        if (std::string(o.name) != "Rotate" && std::string(o.name) != "Twirl")
            continue;
        MP_Params p = baseParams(o);
        p.p[1][0] = 0.0f; // strongest twist
        Buffer16 want(src.size());
        ASSERT_EQ(run(o, p, src, want, w, h), 0);
        for (float s : {0.0f, -5.0f, nan, inf, -inf}) {
            MP_Params q = p;
            q.previewscalingfactor = s;
            Buffer16 got(src.size());
            ASSERT_EQ(run(o, q, src, got, w, h), 0);
            EXPECT_EQ(got, want) << o.name << " at " << s;
        }
    }
}

// Source points that are not a number or lie on or beyond the far edge are
// outside; half a pixel before the edge is inside.
TEST_F(GeometryFrame, InsideTestOfSourcePoints)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        float sx, sy;
        bool inside;
    } cases[] = {{0.0f, 0.0f, true},  {7.5f, 4.5f, true},   {8.0f, 1.0f, false}, {1.0f, 5.0f, false},
                 {-0.001f, 1.0f, false}, {nan, 1.0f, false}, {1.0f, nan, false},  {inf, 1.0f, false},
                 {-inf, 1.0f, false}};
    for (const auto &c : cases)
        EXPECT_EQ(MP_geoInside(c.sx, c.sy, 8.0f, 5.0f), c.inside) << c.sx << "," << c.sy;
}

} // namespace test_geometry_harness_local

namespace test_geometry_harness_local {

// The warps' sampler for points inside the picture gives the core's clamped
// bilinear sample bit for bit: at random points, on the last column and row,
// on whole pixels and on pictures one pixel wide or high.
TEST_F(GeometryFrame, InsideSamplerEqualsTheCoreSampler)
{
    std::mt19937 rng(61u);
    for (const auto &[w, h] : {std::pair{17, 11}, std::pair{1, 5}, std::pair{6, 1}, std::pair{1, 1}}) {
        const Buffer16 img = fixtures::noiseRGB48(w, h, 62);
        std::uniform_real_distribution<float> ux(0.0f, float(w)), uy(0.0f, float(h));
        std::vector<std::pair<float, float>> points = {{0.0f, 0.0f}, {float(w) - 0.5f, float(h) - 0.5f},
                                                       {std::nextafter(float(w), 0.0f), 0.25f}};
        for (int i = 0; i < 2000; ++i)
            points.emplace_back(ux(rng), uy(rng));
        for (const auto &[sx, sy] : points) {
            if (!MP_geoInside(sx, sy, float(w), float(h)))
                continue;
            std::uint16_t r, g, b;
            MP_tex2D16intBilinearToUShort(w, h, img.data(), &r, &g, &b, sx, sy);
            int v[3];
            MP_geoSampleInside(img.data(), w, h, sx, sy, v);
            ASSERT_EQ((std::array<int, 3>{v[0], v[1], v[2]}), (std::array<int, 3>{r, g, b})) << sx << "," << sy;
        }
    }
}

} // namespace test_geometry_harness_local
