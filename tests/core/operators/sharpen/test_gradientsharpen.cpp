#include "core/operators/sharpen/MP_gradientsharpen.h"

#include "nlm_testutil.h"
#include "tests/support/Checksum.h"
#include "tests/support/Fixtures.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace nlmtest;
using fixtures::Buffer16;

namespace {

// Radius, strength, smoothing, artefacts, noise, colour; layer row 6.
MP_Params gradParams(float radius, float amount, float smooth, float artefacts, float noise, float colour)
{
    MP_Params p = makeParams(0.0f, 0.0f, 1.0f, 10, 6);
    const float v[6] = {radius, amount, smooth, artefacts, noise, colour};
    for (int i = 0; i < 6; ++i)
        p.p[i][0] = v[i];
    return p;
}

Buffer16 run(const Buffer16 &src, int w, int h, MP_Params p, int *rc = nullptr)
{
    return nlmtest::run(MP_calcPixelGradientSharpen, src, w, h, p, rc);
}

Buffer16 greyRamp(int w, int h)
{
    Buffer16 img(fixtures::rgbSize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint16_t v = std::uint16_t(x < w / 2 ? 8000 + 100 * y : 52000 - 50 * x);
            for (int c = 0; c < 3; ++c)
                img[(std::size_t(y) * w + x) * 3 + c] = v;
        }
    return img;
}

} // namespace

TEST(GradientSharpen, AmountZeroAndFlatImagesAreIdentity)
{
    struct Size {
        int w, h;
    } sizes[] = {{1, 1}, {23, 1}, {1, 9}, {41, 33}};
    for (const Size &s : sizes) {
        const Buffer16 src = fixtures::gaussianNoiseRGB48(s.w, s.h, 30000, 6000, 3);
        EXPECT_LE(fixtures::maxAbsDiff(src, run(src, s.w, s.h, gradParams(0.5f, 0.0f, 0.5f, 0.75f, 0.75f, 0.5f))), 1)
            << s.w << "x" << s.h;
        const Buffer16 flat = fixtures::flatRGB48(s.w, s.h, 40000, 12000, 3000);
        EXPECT_LE(fixtures::maxAbsDiff(flat, run(flat, s.w, s.h, gradParams(1.0f, 1.0f, 0.5f, 0.75f, 0.0f, 0.5f))), 1);
    }
}

TEST(GradientSharpen, FullColourCorrectionKeepsGreyGrey)
{
    const int W = 48, H = 32;
    Buffer16 src = greyRamp(W, H);
    for (int i = 0; i < 3 * W; ++i)
        src[i] = 0; // a black first row stays black
    const Buffer16 out = run(src, W, H, gradParams(1.0f, 1.0f, 0.1f, 0.0f, 0.0f, 1.0f));
    EXPECT_GT(fixtures::maxAbsDiff(src, out), 100); // it did sharpen
    for (std::size_t i = 0; i < out.size(); i += 3) {
        ASSERT_LE(std::abs(int(out[i]) - int(out[i + 1])), 1) << i / 3;
        ASSERT_LE(std::abs(int(out[i]) - int(out[i + 2])), 1) << i / 3;
    }
    for (int i = 0; i < 3 * W; ++i)
        ASSERT_EQ(out[i], 0);
}

TEST(GradientSharpen, SteepensAnEdge)
{
    const int W = 60, H = 20;
    const Buffer16 src = fixtures::stepEdgeRGB48(W, H, 30, 20000, 40000);
    const Buffer16 out = run(src, W, H, gradParams(0.5f, 0.5f, 0.05f, 0.0f, 0.0f, 0.0f));
    const std::size_t row = std::size_t(10) * W * 3;
    EXPECT_LT(out[row + 29 * 3], 20000);
    EXPECT_GT(out[row + 30 * 3], 40000);
}

TEST(GradientSharpen, ThreadsInPlaceAndClampedSliders)
{
    const int W = 53, H = 37;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 8000, 5);
    MP_Params p = gradParams(0.6f, 0.7f, 0.3f, 0.5f, 0.5f, 0.5f);
    ASSERT_NO_FATAL_FAILURE(expectThreadsAndInPlaceAgree(MP_calcPixelGradientSharpen, src, W, H, p));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(run(src, W, H, gradParams(nan, 5.0f, -1.0f, nan, 2.0f, nan)),
              run(src, W, H, gradParams(0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f)));
}

TEST(GradientSharpen, LayerOpacityHalfway)
{
    const int W = 31, H = 21;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 8000, 6);
    MP_Params p = gradParams(0.5f, 0.5f, 0.3f, 0.0f, 0.0f, 0.0f);
    const Buffer16 full = run(src, W, H, p);
    p.p[6][1] = 50.0f;
    const Buffer16 half = run(src, W, H, p);
    for (std::size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(double(half[i]), (double(src[i]) + double(full[i])) / 2.0, 1.5) << i;
}

TEST(GradientSharpen, FailuresLeaveDestination)
{
    const int W = 16, H = 16;
    const Buffer16 src = fixtures::gaussianNoiseRGB48(W, H, 30000, 8000, 7);
    MP_Params p = gradParams(0.5f, 0.5f, 0.5f, 0.75f, 0.75f, 0.5f);
    {
        LimitGuard limit(W * H * 2 - 1);
        int rc = 0;
        EXPECT_EQ(run(src, W, H, p, &rc), Buffer16(src.size(), 7));
        EXPECT_EQ(rc, -1);
    }
    {
        ProgressRecorder rec;
        MP_UI_SetIsCalculatingCancelRequest(1);
        int rc = 0;
        EXPECT_EQ(run(src, W, H, p, &rc), Buffer16(src.size(), 7));
        EXPECT_EQ(rc, MP_FRAME_CANCELLED);
    }
}

// A render below the full size shows the full size's sharpening made as
// small: the add-on preset's radius of 13 pixels is 5 pixels of the
// preview at 0.4, 1.6 and 1.3 of renders at an eighth and a tenth and 0.4
// of a card's first render at a thirtieth. On the mountains with sky the
// render lies within 4.5 levels of the full size made small (now 1.7, 3.7,
// 3.9 and 3.0; the picture made small lies 7.7, 5.2, 4.7 and 2.4 off: the
// full size sharpens the snow's and the rocks' detail finer than the
// render's pixel) and lights at most 1.5 points more blown white (now 0.2
// to 1.1). Sharpened with a window of whole pixels and damped by the
// deviation of its own steeper neighbourhood, the renders lit the snow's
// and the clouds' edges white (old: 2.0, 6.9, 8.9 and 13.6 levels, 0.4,
// 2.2, 2.4 and 3.2 points). The full size keeps its bits.
TEST(GradientSharpen, ASmallerRenderShowsTheFullSizeMadeSmaller)
{
    const int W = 640, H = 480;
    const Buffer16 photo = mptest::photoRGB48(W, H, "/usr/share/backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg");
    ASSERT_FALSE(photo.empty());
    const MP_Params preset = gradParams(0.5f, 0.5f, 0.5f, 0.75f, 0.75f, 0.5f);
    const Buffer16 full = run(photo, W, H, preset);
    EXPECT_EQ(fixtures::checksum(full), 9566537694866108384u);
    const auto blown = [](const Buffer16 &b) { return 100.0 * lookmeasure::whiteShare(lookmeasure::rgb(b)); };
    for (const int w : {256, 80, 64, 21}) {
        const int h = w * H / W;
        MP_Params p = preset;
        p.previewscalingfactor = float(w) / float(W);
        const Buffer16 small = fixtures::madeSmaller(photo, W, H, w, h);
        const Buffer16 shown = run(small, w, h, p), look = fixtures::madeSmaller(full, W, H, w, h);
        const double off = fixtures::meanLevels(shown, look);
        EXPECT_LT(off, 4.5) << w;
        EXPECT_LT(blown(shown), blown(look) + 1.5) << w;
    }
}
