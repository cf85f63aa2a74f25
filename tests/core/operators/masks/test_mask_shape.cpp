/*
 * Drives the seven mask kernels through their common call signature and checks the masks they
 * leave behind. A kernel reads the image and its parameter record, computes a mask and intersects
 * it with the final mask held in the global FX buffers, so most tests create fresh buffers, run
 * the kernel and copy the final mask out before freeing them. Expected values come from the
 * formulas of the shapes, restated here, or from known flat responses. The closing tests put the
 * seven kernels through the same checks on buffer sizes, thread counts, a separate destination and
 * registration.
 */
#include "core/operators/masks/MP_masks_shape.h"
#include "core/operators/masks/MP_mask_services.h"

#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/paint/MP_paint_services.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace test_mask_shape_local {

namespace {

using fixtures::Buffer16;

// Scope guard for the global panorama mode; the destructor restores the old mode even when a fatal
// assertion returns from the test early.
struct Panorama {
    explicit Panorama(int on) : old(MP_UI_GetPanoramaMode()) { MP_UI_SetPanoramaMode(on); }
    ~Panorama() { MP_UI_SetPanoramaMode(old); }
    int old;
};

// FX buffers of the given size: the final mask full, the calc buffer
// filled with a value no operator writes by chance.
class MaskShape : public ::testing::Test
{
protected:
    // The FX buffers are global, so they are freed on both sides of a test: before, in case
    // something else left a set behind, and after, so that a test ended early by an assertion
    // leaves none.
    void SetUp() override { MP_FXMaskBufferFree(); }
    void TearDown() override { MP_FXMaskBufferFree(); }

    void makeFX(int w, int h)
    {
        MP_FXMaskBufferCreate(unsigned(w), unsigned(h));
        // A fatal assertion inside a helper ends the helper alone, not the calling test, so here
        // it mainly keeps the fill below from writing through a null pointer.
        ASSERT_NE(MP_FXMaskBufferGetMask(), nullptr);
        std::fill(MP_FXMaskBufferGetCalcBuffer(), MP_FXMaskBufferGetCalcBuffer() + std::size_t(w) * h,
                  std::uint16_t(0x1234));
    }
    static Buffer16 finalMask(int w, int h)
    {
        // Returns a copy, so a result stays usable after the buffers are freed or another kernel
        // has run.
        const std::uint16_t *m = MP_FXMaskBufferGetMask();
        return Buffer16(m, m + std::size_t(w) * h);
    }
    static Buffer16 calcBuffer(int w, int h)
    {
        const std::uint16_t *m = MP_FXMaskBufferGetCalcBuffer();
        return Buffer16(m, m + std::size_t(w) * h);
    }
};

MP_Params params() { return fixtures::makeOperatorParams(0.299f, 0.587f, 0.114f); }

// Detail and non-detail sliders at their defaults.
MP_Params detailParams(float amount, float smooth = 0.1f, float invert = 0.0f)
{
    MP_Params p = params();
    // For the two detail kernels, p[0][0] is the amount, p[1][0] the smoothing, p[3][0] the
    // inversion and p[4][0] the overlay switch, which stays off here. The same slots mean other
    // things to the other kernels.
    p.p[0][0] = amount;
    p.p[1][0] = smooth;
    p.p[2][0] = 0.5f;
    p.p[3][0] = invert;
    p.p[4][0] = 0.0f;
    return p;
}

MP_Params vignetteParams(float radius, float px, float py)
{
    MP_Params p = params();
    // The vignette and gradient take their position from row 3: one point here, two end points in
    // gradientParams. Their overlay switch is p[2][0].
    p.p[0][0] = radius;
    p.p[3][0] = px;
    p.p[3][1] = py;
    return p;
}

MP_Params gradientParams(float spread, float x1, float y1, float x2, float y2)
{
    MP_Params p = params();
    p.p[0][0] = spread;
    p.p[3][0] = x1;
    p.p[3][1] = y1;
    p.p[3][2] = x2;
    p.p[3][3] = y2;
    return p;
}

MP_Params colourParams(float amount, float horizonY = 0.5f)
{
    MP_Params p = params();
    p.p[0][0] = amount;
    // The horizon sits in p[4][1] as a fraction of the height, 0 at the top row. The sky kernel
    // uses it; for the skin kernels these tests leave it at the default.
    p.p[4][1] = horizonY;
    return p;
}

int run(MP_KernelFunction k, int w, int h, Buffer16 &img, MP_Params &p)
{
    // Source and destination are the same buffer, so an overlay would show up in img itself.
    return k(w, h, img.data(), img.data(), 6, 6, &p);
}

// The vignette and gradient values as the formulas give them, in float.
int vignetteRef(int x, int y, int w, int h, float r, float px, float py)
{
    // The mask falls to zero at a distance of 1.4142 * r + 0.01 from the centre, in fractions of
    // the image size. The 0.01 keeps the divisor above zero for radius 0.
    const float g = 1.0f / (1.4142135f * r + 0.01f);
    const float a = (float(x) * (1.0f / float(w)) - px) * g, b = (float(y) * (1.0f / float(h)) - py) * g;
    // Capping the squared distance at 1 holds pixels beyond the radius at 0 instead of letting
    // them go negative.
    return int(65535.0f * (1.0f - std::sqrt(std::min(1.0f, a * a + b * b))));
}

int gradientRef(int x, int y, int w, int h, float d, float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1, dy = y2 - y1, G = dx * dx + dy * dy;
    // G is the squared length of the line. For equal points it is 0 and the fallback avoids a
    // division by zero; dx and dy are 0 too, so its value has no effect on the result.
    const float hh = G > 0.0f ? 1.0f / G : 999.99994f;
    const float u = float(x) * (1.0f / float(w)), v = float(y) * (1.0f / float(h));
    // t is the foot of the pixel on the line and is not limited to 0..1, so the band runs on past
    // both end points. With equal points t is 0, and ex, ey become the plain offset from that
    // point, which makes a round spot.
    const float t = ((u - x1) * dx + (v - y1) * dy) * hh;
    const float ex = u - x1 - t * dx, ey = v - y1 - t * dy;
    const float e = std::pow(ex * ex + ey * ey, 0.75f * d + 0.25f);
    // The cut c sets the width of the band. At d = 1 it is 0 and the value is 65535 * (1 -
    // distance squared). At d = 0 it is 0.99 and the exponent 0.25, so only distances under 0.0001
    // give more than 0.
    const float c = 0.99f - 0.99f * d;
    return int(65535.0f * std::max(0.0f, (e > 1.0f ? 0.0f : 1.0f - e) - c) / (1.0f - c));
}

// ---- Detail masks ------------------------------------------------------------------

TEST_F(MaskShape, DetailOnAFlatImageGivesTheFlatResponse)
{
    struct Case {
        MP_KernelFunction kernel;
        float amount, invert;
        int expected;
    };
    // Without smoothing the final mask holds the flat detail response.
    const Case cases[] = {
        {MP_calcPixelMaskDetail, 0.5f, 0.0f, 6203},  {MP_calcPixelMaskDetail, 0.0f, 0.0f, 41},
        {MP_calcPixelMaskDetail, 1.0f, 0.0f, 61354}, {MP_calcPixelMaskDetail, 0.5f, 1.0f, 65535 - 6203},
        // Non-detail: amount 1 - 0.5, inverted unless the slider is set;
        // the erosion keeps a flat mask.
        {MP_calcPixelMaskNonDetail, 0.5f, 0.0f, 65535 - 6203}, {MP_calcPixelMaskNonDetail, 0.5f, 1.0f, 6203},
        {MP_calcPixelMaskNonDetail, 1.0f, 0.0f, 65535 - 41},
    };
    const int w = 19, h = 11;
    for (const Case &c : cases) {
        // New buffers per case: the kernels intersect with what the final mask already holds, so
        // without this a case would be compared with the minimum over the cases before it.
        makeFX(w, h);
        Buffer16 img = fixtures::flatRGB48(w, h, 30000, 20000, 10000);
        const Buffer16 before = img;
        // Smoothing 0 keeps the blur out, so the value can be compared exactly.
        MP_Params p = detailParams(c.amount, 0.0f, c.invert);
        ASSERT_EQ(run(c.kernel, w, h, img, p), 0);
        EXPECT_EQ(finalMask(w, h), Buffer16(std::size_t(w) * h, std::uint16_t(c.expected)))
            << "amount " << c.amount << " invert " << c.invert;
        EXPECT_EQ(img, before); // no overlay asked for
        MP_FXMaskBufferFree();
    }
    // The default smoothing (radius 5) passes the flat response through the
    // fixed-point box blur, which darkens a constant mask a little.
    makeFX(w, h);
    Buffer16 img = fixtures::flatRGB48(w, h, 30000, 20000, 10000);
    MP_Params p = detailParams(0.5f, 0.1f);
    ASSERT_EQ(run(MP_calcPixelMaskDetail, w, h, img, p), 0);
    // The expectation is made with the same blur on a constant mask instead of a fixed number. The
    // EXPECT_LT below confirms that this blur really changes the mask, so a kernel that skipped
    // the smoothing would fail.
    Buffer16 expected(std::size_t(w) * h, 6203), temp(expected.size());
    MP_Mask_BlurNoAlloc(expected.data(), w, h, temp.data(), 5.0f);
    EXPECT_LT(expected[0], 6203);
    EXPECT_EQ(finalMask(w, h), expected);
}

TEST_F(MaskShape, DetailOfASingleBrightPixelStaysInItsNeighbourhood)
{
    const int w = 15, h = 13, cx = 7, cy = 6;
    makeFX(w, h);
    Buffer16 img = fixtures::flatRGB48(w, h, 0, 0, 0);
    for (int c = 0; c < 3; ++c)
        img[(std::size_t(cy) * w + cx) * 3 + c] = 65535;
    MP_Params p = detailParams(0.5f, 0.0f);
    ASSERT_EQ(run(MP_calcPixelMaskDetail, w, h, img, p), 0);
    const Buffer16 m = finalMask(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool near = std::abs(x - cx) <= 1 && std::abs(y - cy) <= 1;
            // Outside the neighbourhood the mask is 0, not the flat response of 6203: once a mask
            // has structure, its lowest level ends up at 0, as with the stretch of
            // MP_Mask_Normalize, while a flat mask keeps its value.
            EXPECT_EQ(m[std::size_t(y) * w + x] > 0, near) << x << "," << y;
        }
}

// The non-detail mask is the inverted detail mask worn by one soft
// erosion pass of the full size's pixels. Below the full size it runs the
// passes that spread as far (the scale squared times one, rounded): none
// at a quarter and at 0.6, one at 0.75, where a pass of the render's
// pixels wore the edges around a detail by as many full-size pixels as
// one of them stands for.
TEST_F(MaskShape, NonDetailErodesAsFarAsTheFullSizesPass)
{
    const int w = 15, h = 13;
    Buffer16 img = fixtures::flatRGB48(w, h, 0, 0, 0);
    for (int c = 0; c < 3; ++c)
        img[(std::size_t(6) * w + 7) * 3 + c] = 65535;
    // The pass count is the squared scale, rounded: 0.75 gives 0.5625 and so one pass, 0.6 gives
    // 0.36 and so none, 0.25 gives 0.0625 and so none.
    for (const auto &[psf, eroded] : {std::pair{1.0f, true}, {0.75f, true}, {0.6f, false}, {0.25f, false}}) {
        SCOPED_TRACE(testing::Message() << "scale " << psf);
        // Indexed by the bool below: masks[true] is the non-detail result, masks[false] the
        // inverted detail result.
        Buffer16 masks[2];
        for (const bool non : {true, false}) {
            makeFX(w, h);
            // The same amount and inversion: the detail mask inverted.
            MP_Params p = detailParams(0.5f, 0.0f, non ? 0.0f : 1.0f);
            p.previewscalingfactor = psf;
            Buffer16 in = img;
            ASSERT_EQ(run(non ? MP_calcPixelMaskNonDetail : MP_calcPixelMaskDetail, w, h, in, p), 0);
            masks[non] = finalMask(w, h);
            MP_FXMaskBufferFree();
        }
        EXPECT_EQ(masks[true] != masks[false], eroded);
    }
}

TEST_F(MaskShape, DetailPanoramaWrapsTheFirstAndLastColumns)
{
    // Only column 0 is bright: the last column has structure only when it
    // sees column 0 as its right neighbour.
    const int w = 12, h = 6;
    for (int pano : {0, 1}) {
        Panorama mode(pano);
        makeFX(w, h);
        // The buffers are not freed between the two modes, so the final mask is filled by hand.
        // The second run then starts from a full mask whatever creation does with buffers that
        // already exist.
        std::fill(MP_FXMaskBufferGetMask(), MP_FXMaskBufferGetMask() + w * h, std::uint16_t(65535));
        Buffer16 img = fixtures::stepEdgeRGB48(w, h, 1, 60000, 1000);
        MP_Params p = detailParams(0.5f, 0.0f);
        ASSERT_EQ(run(MP_calcPixelMaskDetail, w, h, img, p), 0);
        const Buffer16 m = finalMask(w, h);
        for (int y = 0; y < h; ++y) {
            // Column 1 lies beside the bright column inside the image, so it shows structure in
            // both modes and proves that the kernel ran.
            EXPECT_GT(m[std::size_t(y) * w + 1], 0);
            if (pano)
                EXPECT_GT(m[std::size_t(y) * w + w - 1], 0) << y;
            else
                EXPECT_EQ(m[std::size_t(y) * w + w - 1], 0) << y;
        }
    }
}

TEST_F(MaskShape, DetailOnNarrowAndTinyImages)
{
    // These sizes have no interior columns, or no row with neighbours both above and below, or
    // neither, so the border code does the work.
    const int sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {2, 3}};
    for (int pano : {0, 1}) {
        Panorama mode(pano);
        for (const auto &s : sizes) {
            const int w = s[0], h = s[1];
            makeFX(w, h);
            Buffer16 img = fixtures::noiseRGB48(w, h, 7);
            for (MP_KernelFunction k : {MP_calcPixelMaskDetail, MP_calcPixelMaskNonDetail}) {
                MP_Params p = detailParams(0.5f, 1.0f);
                // The overlay is switched on so that writing to the image is exercised as well.
                // The second kernel then starts from the altered image, which does not matter
                // because only the return code is checked.
                p.p[4][0] = 1.0f;
                EXPECT_EQ(run(k, w, h, img, p), 0) << w << "x" << h;
            }
            MP_FXMaskBufferFree();
        }
    }
}

TEST_F(MaskShape, DetailReadsNaNAndOutOfRangeSlidersSafely)
{
    const int w = 9, h = 9;
    makeFX(w, h);
    Buffer16 img = fixtures::flatRGB48(w, h, 30000, 30000, 30000);
    // An amount read as 0 gives table index 52 and the value 41. That it is not 65535 - 41 = 65494
    // also shows that a NaN inversion slider counts as not set.
    MP_Params p = detailParams(NAN, NAN, NAN);
    p.p[2][0] = 7.0f;
    p.p[4][0] = -3.0f;
    p.previewscalingfactor = NAN;
    ASSERT_EQ(run(MP_calcPixelMaskDetail, w, h, img, p), 0);
    EXPECT_EQ(finalMask(w, h), Buffer16(std::size_t(w) * h, std::uint16_t(41))); // amount NaN counts as 0
}

// ---- Vignette and gradient ---------------------------------------------------------

TEST_F(MaskShape, VignetteMatchesItsFormula)
{
    const int w = 64, h = 48;
    struct Case {
        float r, px, py;
    };
    // Radius 1 covers the whole image, 0.01 is nearly a point, and the third case moves the centre
    // away from the middle, with different x and y so that swapping them would show.
    for (const Case c : {Case{1.0f, 0.5f, 0.5f}, Case{0.01f, 0.5f, 0.5f}, Case{0.3f, 0.2f, 0.9f}}) {
        makeFX(w, h);
        Buffer16 img = fixtures::flatRGB48(w, h, 100, 100, 100);
        MP_Params p = vignetteParams(c.r, c.px, c.py);
        ASSERT_EQ(run(MP_calcPixelMaskVignette, w, h, img, p), 0);
        const Buffer16 m = finalMask(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_NEAR(m[std::size_t(y) * w + x], vignetteRef(x, y, w, h, c.r, c.px, c.py), 1)
                    << x << "," << y;
        if (c.r == 1.0f) {
            EXPECT_NEAR(m[0], 33000, 100); // the corner, distance 0.7071 of 1.4242
            // The pixel at (32, 24) of 64x48 lies at exactly 0.5, 0.5, so its distance is 0 and it
            // gets full strength.
            EXPECT_EQ(m[std::size_t(h / 2) * w + w / 2], 65535);
        }
        if (c.r == 0.01f) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const float du = float(x) / w - 0.5f, dv = float(y) / h - 0.5f;
                    // The radius works out as 1.4142 * 0.01 + 0.01 = 0.02414; the limit is set
                    // just above it, so the pixels tested must be exactly 0.
                    if (std::sqrt(du * du + dv * dv) > 0.0242f) {
                        ASSERT_EQ(m[std::size_t(y) * w + x], 0) << x << "," << y;
                    }
                }
        }
        MP_FXMaskBufferFree();
    }
}

TEST_F(MaskShape, TwoVignettesLeaveTheMinimumOfBoth)
{
    const int w = 40, h = 30;
    makeFX(w, h);
    Buffer16 img = fixtures::flatRGB48(w, h, 1, 2, 3);
    MP_Params a = vignetteParams(0.3f, 0.25f, 0.5f), b = vignetteParams(0.3f, 0.75f, 0.5f);
    ASSERT_EQ(run(MP_calcPixelMaskVignette, w, h, img, a), 0);
    // Runs on the same buffers as the first vignette, with no new makeFX between them. Each shape
    // reaches 1.4142 * 0.3 + 0.01 = 0.434 from its centre and the centres are 0.5 apart, so they
    // overlap in the middle.
    ASSERT_EQ(run(MP_calcPixelMaskVignette, w, h, img, b), 0);
    const Buffer16 m = finalMask(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(m[std::size_t(y) * w + x], std::min(vignetteRef(x, y, w, h, 0.3f, 0.25f, 0.5f),
                                                          vignetteRef(x, y, w, h, 0.3f, 0.75f, 0.5f)));
}

TEST_F(MaskShape, GradientMatchesItsFormula)
{
    const int w = 50, h = 40;
    struct Case {
        float d, x1, y1, x2, y2;
    };
    const Case cases[] = {
        {0.5f, 0.1f, 0.5f, 0.9f, 0.5f}, // the default line
        {1.0f, 0.2f, 0.1f, 0.7f, 0.8f}, // 65535 (1 - delta^2)
        {0.0f, 0.3f, 0.3f, 0.6f, 0.4f}, // narrowest band
        {1.0f, 0.5f, 0.5f, 0.5f, 0.5f}, // equal points: a spot
    };
    for (const Case &c : cases) {
        makeFX(w, h);
        Buffer16 img = fixtures::flatRGB48(w, h, 1, 2, 3);
        MP_Params p = gradientParams(c.d, c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(run(MP_calcPixelMaskGradient, w, h, img, p), 0);
        const Buffer16 m = finalMask(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_NEAR(m[std::size_t(y) * w + x], gradientRef(x, y, w, h, c.d, c.x1, c.y1, c.x2, c.y2), 1)
                    << x << "," << y;
        MP_FXMaskBufferFree();
    }
}

TEST_F(MaskShape, GradientWithEqualPointsIsASpot)
{
    // Width and height are equal because distances are fractions of each side; on another shape,
    // ten pixels across and ten pixels down would not give the same value.
    const int w = 40, h = 40;
    makeFX(w, h);
    Buffer16 img = fixtures::flatRGB48(w, h, 1, 2, 3);
    MP_Params p = gradientParams(1.0f, 0.5f, 0.5f, 0.5f, 0.5f);
    ASSERT_EQ(run(MP_calcPixelMaskGradient, w, h, img, p), 0);
    const Buffer16 m = finalMask(w, h);
    EXPECT_EQ(m[20 * w + 20], 65535);
    // Falls off equally in every direction from the point.
    EXPECT_EQ(m[20 * w + 30], m[30 * w + 20]);
    EXPECT_EQ(m[20 * w + 10], m[10 * w + 20]);
    // Ten pixels are 0.25 of the side, so the value is about 65535 * (1 - 0.0625) = 61439. The
    // corner, 0.5 away on both axes, gets about half of full strength.
    EXPECT_LT(m[20 * w + 30], 65535);
    EXPECT_LT(m[0], m[20 * w + 30]);
}

TEST_F(MaskShape, ShapesReadNaNParametersSafely)
{
    const int w = 16, h = 12;
    makeFX(w, h);
    Buffer16 img = fixtures::flatRGB48(w, h, 1, 2, 3);
    MP_Params v = vignetteParams(NAN, NAN, INFINITY);
    ASSERT_EQ(run(MP_calcPixelMaskVignette, w, h, img, v), 0);
    // Radius NaN counts as 0, the position falls back to the centre.
    EXPECT_EQ(finalMask(w, h)[std::size_t(h / 2) * w + w / 2], 65535);
    MP_FXMaskBufferFree();
    makeFX(w, h);
    // The reference call below shows the fallbacks: spread 0 and the default line from (0.1, 0.5)
    // to (0.9, 0.5). At spread 0 the band is so thin that only row 6, lying exactly on the line,
    // is lit.
    MP_Params g = gradientParams(NAN, NAN, NAN, NAN, NAN);
    g.p[1][0] = NAN;
    g.p[2][0] = NAN;
    ASSERT_EQ(run(MP_calcPixelMaskGradient, w, h, img, g), 0);
    const Buffer16 m = finalMask(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(m[std::size_t(y) * w + x], gradientRef(x, y, w, h, 0.0f, 0.1f, 0.5f, 0.9f, 0.5f));
}

// ---- Sky and skin ------------------------------------------------------------------

TEST_F(MaskShape, SkyOnlyAboveTheHorizon)
{
    const int w = 20, h = 100;
    const std::uint16_t R = 26000, G = 40000, B = 60000; // a sky blue
    {
        makeFX(w, h);
        Buffer16 img = fixtures::flatRGB48(w, h, R, G, B);
        MP_Params p = colourParams(0.5f, 0.0f); // horizon 0: only the first row can be sky
        ASSERT_EQ(run(MP_calcPixelMaskSky, w, h, img, p), 0);
        const Buffer16 m = finalMask(w, h);
        EXPECT_GT(m[0], 0);
        for (int y = 1; y < h; ++y)
            ASSERT_EQ(m[std::size_t(y) * w], 0) << y;
        MP_FXMaskBufferFree();
    }
    {
        makeFX(w, h);
        Buffer16 img = fixtures::flatRGB48(w, h, R, G, B);
        MP_Params p = colourParams(0.5f, 1.0f); // every row, weighted 1 - v^4
        ASSERT_EQ(run(MP_calcPixelMaskSky, w, h, img, p), 0);
        const Buffer16 m = finalMask(w, h);
        float hue, s, v;
        MP_UI_RGBtoHSV(&hue, &s, &v, R / 65535.0f, G / 65535.0f, B / 65535.0f);
        // The slider does not enter directly: 0.5 is raised to the power 0.75, about 0.595, before
        // it reaches the sky rating.
        const float sky = MP_UI_HSVToSkyIntensity(hue, s, v, std::pow(0.5f, 0.75f));
        // Without a positive rating the loop below would compare zeros with zeros and pass without
        // testing the weighting.
        ASSERT_GT(sky, 0.0f);
        for (int y = 1; y < h - 1; ++y) { // the median keeps a monotone column
            // The weight falls slowly at first: at row 50, q is 0.5 and the weight 1 - 0.0625 =
            // 0.9375. Because the image is flat, one column stands for the rest.
            const float q = float(y) * (1.0f / float(h));
            EXPECT_NEAR(m[std::size_t(y) * w + 5], int(sky * (1.0f - q * q * q * q) * 65535.0f), 1) << y;
        }
    }
}

TEST_F(MaskShape, SkinSelectsSkinAndProtectSkinKeepsItOut)
{
    const int w = 12, h = 10;
    const Buffer16 skin = fixtures::flatRGB48(w, h, 59000, 46000, 36000);
    const Buffer16 blue = fixtures::flatRGB48(w, h, 5000, 9000, 60000);
    Buffer16 img = skin;
    makeFX(w, h);
    MP_Params p = colourParams(0.5f);
    ASSERT_EQ(run(MP_calcPixelMaskSkin, w, h, img, p), 0);
    // Kept by value, since the buffers are freed before the protecting kernel runs and its result
    // is expected to be the exact complement.
    const std::uint16_t skinValue = finalMask(w, h)[0];
    EXPECT_GT(skinValue, 1000);
    MP_FXMaskBufferFree();

    makeFX(w, h);
    ASSERT_EQ(run(MP_calcPixelMaskProtectSkin, w, h, img, p), 0);
    EXPECT_EQ(finalMask(w, h), Buffer16(std::size_t(w) * h, std::uint16_t(65535 - skinValue)));
    MP_FXMaskBufferFree();

    // No skin: the final mask stays as it was, whatever it held.
    makeFX(w, h);
    std::uint16_t *fm = MP_FXMaskBufferGetMask();
    // A varying pattern, not a full mask, so that a kernel that replaced the final mask instead of
    // intersecting with it would be caught.
    for (int i = 0; i < w * h; ++i)
        fm[i] = std::uint16_t(i * 611);
    const Buffer16 before = finalMask(w, h);
    img = blue;
    // The protecting kernel must come first. It yields a full mask for blue, which leaves the
    // pattern alone; the skin kernel afterwards yields 0 and wipes the final mask, after which the
    // first check would have nothing to compare.
    ASSERT_EQ(run(MP_calcPixelMaskProtectSkin, w, h, img, p), 0);
    EXPECT_EQ(finalMask(w, h), before);
    ASSERT_EQ(run(MP_calcPixelMaskSkin, w, h, img, p), 0);
    EXPECT_EQ(finalMask(w, h), Buffer16(std::size_t(w) * h, 0));
}

// ---- All seven operators -----------------------------------------------------------

struct Kernel {
    const char *name;
    MP_KernelFunction fn;
    int showRow; // the "Maske anzeigen" block
};
const Kernel kKernels[] = {
    {"Detail", MP_calcPixelMaskDetail, 4},   {"NonDetail", MP_calcPixelMaskNonDetail, 4},
    {"Vignette", MP_calcPixelMaskVignette, 2}, {"Gradient", MP_calcPixelMaskGradient, 2},
    {"Sky", MP_calcPixelMaskSky, 3},          {"Skin", MP_calcPixelMaskSkin, 3},
    {"ProtectSkin", MP_calcPixelMaskProtectSkin, 3},
};

// Builds one record that suits each kernel although they read the slots differently. Row 3 holds
// positions for the vignette and gradient but the inversion for the detail kernels, so that slot
// is cleared for them. The overlay is written last because it shares a slot with earlier values:
// p[2][0] for the shapes, p[3][0] for sky and skin.
MP_Params defaultsFor(const Kernel &k)
{
    MP_Params p = params();
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.1f;
    p.p[2][0] = 0.5f;
    p.p[3][0] = 0.5f;
    p.p[3][1] = 0.5f;
    p.p[3][2] = 0.9f;
    p.p[3][3] = 0.5f;
    p.p[4][1] = 0.6f;
    if (k.showRow == 4)
        p.p[3][0] = 0.0f;
    p.p[k.showRow][0] = 1.0f; // overlay on, so any write to the image shows
    return p;
}

TEST_F(MaskShape, MissingOrWrongSizeBuffersGiveMinusTwoAndTouchNothing)
{
    const int w = 21, h = 17;
    const Buffer16 source = fixtures::noiseRGB48(w, h, 3);
    for (const Kernel &k : kKernels) {
        // No FX buffers at all.
        MP_FXMaskBufferFree();
        Buffer16 img = source;
        MP_Params p = defaultsFor(k);
        EXPECT_EQ(run(k.fn, w, h, img, p), -2) << k.name;
        EXPECT_EQ(img, source) << k.name;

        // Buffers of another size (left over from another image): neither
        // read nor written.
        for (const auto &other : {std::pair<int, int>{w + 1, h}, std::pair<int, int>{w, h - 1},
                                  std::pair<int, int>{h, w}}) {
            makeFX(other.first, other.second);
            const std::size_t n = std::size_t(other.first) * other.second;
            // The buffers' contents are recorded before the run, the calc buffer with its fill
            // pattern and the final mask as 777, so a single written pixel is noticed.
            const Buffer16 calc = calcBuffer(other.first, other.second);
            std::fill(MP_FXMaskBufferGetMask(), MP_FXMaskBufferGetMask() + n, std::uint16_t(777));
            img = source;
            EXPECT_EQ(run(k.fn, w, h, img, p), -2) << k.name;
            EXPECT_EQ(img, source) << k.name;
            EXPECT_EQ(calcBuffer(other.first, other.second), calc) << k.name;
            EXPECT_EQ(finalMask(other.first, other.second), Buffer16(n, 777)) << k.name;
            MP_FXMaskBufferFree();
        }

        // A missing parameter record or bad size.
        makeFX(w, h);
        img = source;
        // With matching buffers in place, the refusal can only come from the missing record or the
        // bad width. The final mask is still full at the end, as creation left it.
        EXPECT_EQ(k.fn(w, h, img.data(), img.data(), 6, 6, nullptr), -2) << k.name;
        EXPECT_EQ(k.fn(0, h, img.data(), img.data(), 6, 6, &p), -2) << k.name;
        EXPECT_EQ(k.fn(-w, h, img.data(), img.data(), 6, 6, &p), -2) << k.name;
        EXPECT_EQ(img, source) << k.name;
        EXPECT_EQ(finalMask(w, h), Buffer16(std::size_t(w) * h, 65535)) << k.name;
    }
}

TEST_F(MaskShape, SameResultWithOneAndEightThreads)
{
    // With chunks of 64 rows, 601 rows make nine full chunks and a rest of 25, so the seams and a
    // short last chunk are both covered.
    const int w = 67, h = 601; // several chunks of 64 rows with one thread
    const Buffer16 source = fixtures::noiseRGB48(w, h, 11);
    for (const Kernel &k : kKernels) {
        Buffer16 results[2], images[2];
        const int threads[2] = {1, 8};
        for (int i = 0; i < 2; ++i) {
            // Lives for one pass of the loop, so the previous thread count is back before the next
            // one is set.
            fixtures::ThreadCountGuard guard(threads[i]);
            makeFX(w, h);
            images[i] = source;
            MP_Params p = defaultsFor(k);
            ASSERT_EQ(run(k.fn, w, h, images[i], p), 0) << k.name;
            results[i] = finalMask(w, h);
            MP_FXMaskBufferFree();
        }
        EXPECT_EQ(results[0], results[1]) << k.name;
        EXPECT_EQ(images[0], images[1]) << k.name;
    }
}

TEST_F(MaskShape, SeparateDestinationGetsTheImageAndTheOverlay)
{
    const int w = 13, h = 9;
    const Buffer16 source = fixtures::noiseRGB48(w, h, 5);
    for (const Kernel &k : kKernels) {
        for (float show : {0.0f, 1.0f}) {
            makeFX(w, h);
            // The destination starts with a marker value, so samples the kernel fails to write do
            // not pass for image data.
            Buffer16 src = source, dst(source.size(), 0xABCD);
            MP_Params p = defaultsFor(k);
            p.p[k.showRow][0] = show;
            ASSERT_EQ(k.fn(w, h, src.data(), dst.data(), 6, 6, &p), 0) << k.name;
            EXPECT_EQ(src, source) << k.name;
            if (show == 0.0f) {
                EXPECT_EQ(dst, source) << k.name;
            } else {
                const Buffer16 m = finalMask(w, h);
                // At strength 1 the overlay replaces the image completely, so the sample equals
                // the mask value itself. Only the first of the three channels is compared.
                for (std::size_t i = 0; i < m.size(); ++i)
                    ASSERT_EQ(dst[3 * i], m[i]) << k.name; // full strength shows the mask in grey
            }
            MP_FXMaskBufferFree();
        }
    }
}

TEST_F(MaskShape, RegistersTheSevenKernels)
{
    // Static so that the callback can use it without capturing: a lambda converts to a plain
    // function pointer only when it captures nothing. It outlives a run, hence the clear() for
    // repeated runs.
    static std::vector<std::string> names;
    names.clear();
    registerShapeMaskKernels([](const char *name, MP_KernelFunction f) {
        names.push_back(name);
        return f != nullptr;
    });
    const std::vector<std::string> expected = {
        "MP_calcPixelMaskDetail", "MP_calcPixelMaskNonDetail", "MP_calcPixelMaskVignette",
        "MP_calcPixelMaskGradient", "MP_calcPixelMaskSky", "MP_calcPixelMaskSkin", "MP_calcPixelMaskProtectSkin"};
    // Compares the order as well as the names, so registering the kernels in another sequence
    // fails here.
    EXPECT_EQ(names, expected);
    registerShapeMaskKernels(nullptr); // nothing
}

} // namespace

} // namespace test_mask_shape_local
