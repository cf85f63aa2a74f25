// Image bloom: frame rules, split against plain task, strength 0, the glow
// of a black pixel next to bright ones, an empty footprint.

#include "SmoothTestUtil.h"

#include "core/execution/toolkit/MP_luts.h"
#include "core/runtime/MP_tables.h"
#include "core/views/MP_drawings.h"

#include <cmath>

using namespace exposuretest;
using smoothtest::Buffer16;

namespace {

MP_Params bloomParams(float radius, float strength)
{
    MP_Params p = smoothtest::params();
    p.p[0][0] = radius, p.p[1][0] = strength, p.p[2][0] = 0.387097f;
    fixtures::setFlatSpline(p, 3);
    fixtures::setLayer(p, 4);
    p.kernel_exponent = 1.0f;
    MP_setKernelSuperquadricTable(int(500.0f * radius), &p);
    return p;
}

struct PanoramaGuard {
    int old = MP_panoramamode;
    explicit PanoramaGuard(int v) { MP_panoramamode = v; }
    ~PanoramaGuard() { MP_panoramamode = old; }
};

} // namespace

TEST(Bloom, KeepsTheFrameRules)
{
    const Op op{"ImageBloom", MP_calcPixelImageBloom, {1, 2}, 4, [](MP_Params &p) { p = bloomParams(0.012f, 0.8f); }};
    checkFrameRules(op);
    smoothtest::checkBadValuesOnTinyImages(op.name, op.fn, baseParams(op), {0, 1, 2, 4});
    checkCancelAtFirstReport(op.name, op.fn, bloomParams(0.02f, 0.8f));
}

TEST(Bloom, SplitTaskEqualsPlainTask)
{
    for (int pano : {0, 1}) {
        PanoramaGuard g(pano);
        MP_Params p = bloomParams(0.03f, 1.0f);
        p.cpu_loopstep_mulitplier = 6.0f;
        for (const auto &sz : {std::array<int, 2>{70, 21}, std::array<int, 2>{6, 9}}) {
            const Buffer16 src = fixtures::noiseRGB48(sz[0], sz[1], 31);
            const Buffer16 split = smoothtest::apply(MP_calcPixelImageBloom, p, src, sz[0], sz[1]);
            Buffer16 plain(src.size());
            MP_FrameColumns cols;
            ASSERT_EQ(MP_frameColumnsInit(&cols, sz[0], MP_frameBlock.extent, pano != 0), 0);
            MP_frameBlock.columns = cols.at();
            MP_frameBlock.source = src.data();
            MP_frameBlock.output = plain.data();
            ASSERT_TRUE(MP_frameRunRows(MP_Task_calcPixelImageBloomReduced, MP_frameTask(&p), sz[1], 4));
            MP_frameColumnsFree(&cols);
            EXPECT_EQ(plain, split) << pano << " " << sz[0];
        }
    }
}

// "Stärke" 0 changes nothing (beyond the frame's conversion).
TEST(Bloom, ZeroStrengthChangesNothing)
{
    const Buffer16 src = fixtures::noiseRGB48(30, 20, 2);
    EXPECT_EQ(smoothtest::apply(MP_calcPixelImageBloom, bloomParams(0.02f, 0.0f), src, 30, 20),
              smoothtest::converted(src));
}

// A black pixel at "Stärke" 1 becomes 0.85 (e f_c)^2, e the mean luminance
// of its window and f_c the tint of the default slider, 7000 K.
TEST(Bloom, BlackPixelGlowsFromItsNeighbours)
{
    const int W = 9, H = 9;
    Buffer16 src = fixtures::flatRGB48(W, H, 0, 0, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 3; ++c)
                src[3 * std::size_t(y * W + x) + c] = 50000;
    MP_Params p = bloomParams(0.002f, 1.0f); // radius 1, step 1: a 3 x 3 window
    const Buffer16 out = smoothtest::apply(MP_calcPixelImageBloom, p, src, W, H);
    // Window of (4, 4): the column x = 3 is bright, the flat weights are
    // exp(-i / 65535) for i = dx^2 + dy^2.
    double sw = 0, sl = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const double w = std::exp(-double(dx * dx + dy * dy) / 65535.0);
            sw += w;
            sl += dx == -1 ? w * ((int(0.299f * 16384) + int(0.587f * 16384) + int(0.114f * 16384)) * 50000 >> 14) : 0;
        }
    const double e = sl / sw / 65535.0;
    float t[3];
    MP_UI_GetRGBFromTemperatur(&t[0], &t[1], &t[2], 7000.0f);
    const double B = (t[0] + t[1] + t[2]) * 0.33333 + 1;
    for (int c = 0; c < 3; ++c) {
        const double f = B - t[c];
        EXPECT_NEAR(out[3 * (4 * W + 4) + c], 65535.0 * std::min(1.0, 0.85 * (e * f) * (e * f)), 3.0) << c;
    }
    EXPECT_GT(out[3 * (4 * W + 4)], 0);
    EXPECT_EQ(out[3 * (4 * W + 8)], 0); // no bright neighbour: stays black
}

// A window whose grid misses every row of the picture (step 2 around a
// radius raised to 1 on a one-row picture) keeps the source pixel.
TEST(Bloom, EmptyFootprintKeepsThePixel)
{
    MP_Params p = bloomParams(0.0f, 1.0f);
    p.loopstep = 2;
    for (const auto &sz : {std::array<int, 2>{1, 1}, std::array<int, 2>{7, 1}}) {
        const Buffer16 src = fixtures::noiseRGB48(sz[0], sz[1], 4);
        EXPECT_EQ(smoothtest::apply(MP_calcPixelImageBloom, p, src, sz[0], sz[1]), src);
    }
}
