/*
 * Checks the rotation and zoom alignment of 16-bit RGB pictures by making a picture with a known
 * turn or zoom and asking the search to undo it. The inputs come from the same remap functions
 * that are tested further down, so the remap tests also support the search tests. The searches
 * work in place: the picture passed in is the picture inspected afterwards, next to the returned
 * code, scores and rectangle. Bitmap size, quality, zoom table and vector path are set through
 * global calls, so the fixture sets the first three before each of its tests and the last test
 * puts back what it changed.
 */
#include "core/operators/align/MP_align_mtb.h"
#include "core/operators/align/MP_align_search.h"
#include "core/operators/align/MP_align_settings.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_settings.h"
#include "tests/core/operators/align/AlignFixture.h"
#include "core/runtime/MP_simd.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace test_align_rotzoom_local {

using namespace alignfix;

constexpr float kPi = 3.14159265358979f;

// The reference turned so that turning it back by `degrees` about the
// image centre gives the reference again.
Buffer16 turned(float degrees)
{
    // The angle is negated because the remap maps destination pixels to source positions: the
    // corners say where to read, so the picture content turns the other way.
    const float a = -degrees / 180.0f * kPi, cx = kW * 0.5f, cy = kH * 0.5f;
    float c[8];
    // Corner order is top left, top right, bottom left, bottom right, stored as x, y pairs. The
    // remap reads them in this order, so swapping two would mirror or shear the picture.
    const float px[4] = {0, kW, 0, kW}, py[4] = {0, 0, kH, kH};
    for (int k = 0; k < 4; ++k) {
        c[2 * k] = cx + std::cos(a) * (px[k] - cx) - std::sin(a) * (py[k] - cy);
        c[2 * k + 1] = cy + std::sin(a) * (px[k] - cx) + std::cos(a) * (py[k] - cy);
    }
    // Starting from a copy of the reference matters: destination pixels whose source lies outside
    // are not written, so the uncovered edges keep reference content instead of being black.
    Buffer16 out = reference();
    MP_calc_remapAlignmentRotate(1, kW, kH, 0, kH, out.data(), c, reference().data());
    return out;
}

// The reference scaled so that zooming it by `factor` about the centre
// gives the reference again.
Buffer16 scaled(float factor)
{
    // The source rectangle is the inverse of the zoom. For factor 1.05, f is about 0.952 and x
    // runs from about 23.8 to 976.2, so the sources stay inside the picture. For 0.95, x0 is about
    // -26.3 and the border pixels keep the reference values copied into the output.
    const float f = 1.0f / factor, cx = kW * 0.5f, cy = kH * 0.5f;
    const float x0 = cx * (1 - f), y0 = cy * (1 - f), x1 = cx + (kW - cx) * f, y1 = cy + (kH - cy) * f;
    const float c[8] = {x0, y0, x1, y0, x0, y1, x1, y1};
    Buffer16 out = reference();
    MP_calc_remapAlignmentZoom(1, kW, kH, 0, kH, out.data(), c, reference().data(), nullptr);
    return out;
}

Outcome rotate(Buffer16 &image)
{
    Outcome o;
    // The image is changed in place when a turn is found, so a caller that needs the input
    // afterwards must copy it first or build it again.
    o.code = MP_UI_buildAlignmentRotate(1, 2, nullptr, reference().data(), image.data(), kW, 0, 0, 0, kH, 1,
                                        &o.before, &o.after, &o.left, &o.top, &o.right, &o.bottom,
                                        referenceMtb().data());
    return o;
}

Outcome zoom(Buffer16 &image)
{
    Outcome o;
    o.code = MP_UI_buildAlignmentZoom(1, 2, nullptr, reference().data(), image.data(), kW, 0, 0, 0, kH, 1, &o.before,
                                      &o.after, &o.left, &o.top, &o.right, &o.bottom, referenceMtb().data());
    return o;
}

struct RotZoom : ::testing::Test {
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on with an
        // empty reference.
        ASSERT_FALSE(reference().empty());
        // These settings outlive a single test. CandidatesOfQualityOne, for one, ends with quality
        // 4, and the next test of this fixture depends on the reset to 1 made here.
        MP_UI_SetAlignMTBSize(4);
        MP_UI_SetAlignQualityValues(1);
        MP_UI_CalcZoomTable(1);
    }
};

} // namespace test_align_rotzoom_local
using namespace test_align_rotzoom_local;

TEST_F(RotZoom, CandidatesOfQualityOne)
{
    EXPECT_EQ(MP_alignRotateCoarseStep(), 2);
    // The angle grows with the square of the index, 0.05 x i x i degrees: index 2 gives 0.2, index
    // 6 gives 1.8 and index 10 gives 5.0. With a coarse step of 2 only the even indices are
    // visited, hence 2 * (k + 1).
    const float coarse[5] = {0.2f, 0.8f, 1.8f, 3.2f, 5.0f};
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(MP_alignRotateAngle(2 * (k + 1)) * 180.0f / kPi, coarse[k], 1e-4f) << k;
    EXPECT_NEAR(MP_alignRotateAngle(1) * 180.0f / kPi, 0.05f, 1e-5f);
    // 25 centres: 0, -1/3, +1/3, -2/3, +2/3 of the half sides.
    MP_AlignCentre centres[30];
    ASSERT_EQ(MP_alignCentres(MP_align_rotate_centersteps, 1.0f, 900, 600, centres, 30), 25);
    // The horizontal offset varies fastest. Entry 7 is t = 1, u = 2, so x = 450 + 150 = 600 and y
    // = 300 - 100 = 200.
    const float off[5] = {0, -1.0f / 3, 1.0f / 3, -2.0f / 3, 2.0f / 3};
    for (int t = 0; t < 5; ++t)
        for (int u = 0; u < 5; ++u) {
            EXPECT_NEAR(centres[t * 5 + u].x, 450 + off[u] * 450, 1e-3f);
            EXPECT_NEAR(centres[t * 5 + u].y, 300 + off[t] * 300, 1e-3f);
        }
    // Zoom 0.9 .. 1.1 in steps of 0.005, refined by 0.00025.
    EXPECT_NEAR(MP_alignZoomFactor(20), 0.9f, 1e-6f);
    // The sign is inverted: the factor is 1 - 0.005 x index, so negative indices enlarge. The fine
    // step follows the same direction, which is why -1 leads from 1.05 to 1.05025.
    EXPECT_NEAR(MP_alignZoomFactor(-20), 1.1f, 1e-6f);
    EXPECT_NEAR(MP_alignZoomFactor(-1), 1.005f, 1e-6f);
    EXPECT_NEAR(MP_alignZoomFineFactor(1.05f, -1), 1.05025f, 1e-6f);
    // Quality 4: 25 angle steps, coarse step 3.
    MP_UI_SetAlignQualityValues(4);
    EXPECT_EQ(MP_alignRotateCoarseStep(), 3);
}

TEST_F(RotZoom, ATurnOfTheCameraIsTurnedBack)
{
    // 1.8 degrees is one of the coarse angles of quality 1, so the search has a candidate that
    // matches the turn.
    Buffer16 image = turned(1.8f);
    const Outcome o = rotate(image);
    ASSERT_EQ(o.code, MP_ALIGN_FOUND);
    EXPECT_GT(o.after, o.before + 0.05f);
    // The frame the turned picture fills: the corners turned by 1.8 degrees
    // about the centre.
    const float a = 1.8f / 180.0f * kPi, cx = kW * 0.5f, cy = kH * 0.5f;
    // These give the position of a picture corner after the turn. Each side of the expected frame
    // takes the inner one of its two corners, which comes to about left 8, top 15, right 991 and
    // bottom 484.
    auto sx = [&](float x, float y) { return cx + std::cos(a) * (x - cx) - std::sin(a) * (y - cy); };
    auto sy = [&](float x, float y) { return cy + std::sin(a) * (x - cx) + std::cos(a) * (y - cy); };
    EXPECT_NEAR(o.left, int(std::max(sx(0, 0), sx(0, kH))), 1);
    EXPECT_NEAR(o.right, int(std::min(sx(kW, 0), sx(kW, kH))), 1);
    EXPECT_NEAR(o.top, int(std::max(sy(0, 0), sy(kW, 0))), 1);
    EXPECT_NEAR(o.bottom, int(std::min(sy(0, kH), sy(kW, kH))), 1);
    // The input has to be made again with turned(), because rotate() has already overwritten image
    // with the aligned picture.
    EXPECT_GT(MP_UI_CalcImageCongruence(image.data(), reference().data(), kW, kH),
              MP_UI_CalcImageCongruence(turned(1.8f).data(), reference().data(), kW, kH) + 0.05f);
}

TEST_F(RotZoom, AZoomAboveOneIsFoundWithinAFineStepAndFramed)
{
    Buffer16 image = scaled(1.05f);
    const Outcome o = zoom(image);
    ASSERT_EQ(o.code, MP_ALIGN_FOUND);
    // x0 = 500 x (1 - 1.05) = -25, y0 = -12.5, x1 = 1025, y1 = 512.5.
    EXPECT_NEAR(o.left, 25, 1);
    EXPECT_NEAR(o.top, 12, 1);
    EXPECT_NEAR(o.right, 975, 1);
    EXPECT_NEAR(o.bottom, 488, 1);
}

TEST_F(RotZoom, AZoomBelowOneLeavesTheRectangleAlone)
{
    Buffer16 image = scaled(0.95f);
    const Outcome o = zoom(image);
    ASSERT_EQ(o.code, MP_ALIGN_FOUND);
    // For a factor below one the source corners lie inside the picture, at about 25 and 975 in x,
    // so there is nothing to cut off. The -7 values are what the Outcome holds when the search
    // does not write the rectangle; callers must not read it as a frame in this case.
    EXPECT_EQ(std::vector<int>({o.left, o.top, o.right, o.bottom}), std::vector<int>({-7, -7, -7, -7}));
}

TEST_F(RotZoom, CodesWithoutATransform)
{
    Buffer16 same = reference();
    // The same buffer goes through both searches, so the second check also depends on the first
    // one having left the pixels as they were.
    EXPECT_EQ(rotate(same).code, MP_ALIGN_ALREADY_EQUAL);
    EXPECT_EQ(zoom(same).code, MP_ALIGN_ALREADY_EQUAL);
    Buffer16 black(reference().size(), 0);
    EXPECT_EQ(rotate(black).code, MP_ALIGN_FLAT);
    EXPECT_EQ(zoom(black).code, MP_ALIGN_FLAT);
    // Mid-grey passes the rotation's and zoom's spread test and is measured.
    Buffer16 grey(reference().size(), 32768);
    // Only FLAT is ruled out, not a particular code. The scroll search differs here: it reports
    // the same grey as flat.
    EXPECT_NE(rotate(grey).code, MP_ALIGN_FLAT);
    EXPECT_NE(zoom(grey).code, MP_ALIGN_FLAT);
    // Patches painted into the reference: no turn does better than none.
    Buffer16 patched = reference();
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 400; ++x)
            for (int c = 0; c < 3; ++c)
                patched[(std::size_t(y) * kW + std::size_t(x)) * 3 + std::size_t(c)] = 65535;
    // The copy is needed to prove that NOT_BETTER leaves the pixels alone, since the search gets
    // the only other buffer.
    const Buffer16 original = patched;
    const Outcome o = rotate(patched);
    EXPECT_EQ(o.code, MP_ALIGN_NOT_BETTER);
    EXPECT_EQ(patched, original);
    EXPECT_EQ(o.left, -7);
}

TEST(AlignScores, NothingComparableScoresZero)
{
    Bytes a(64 * 32, 1), b = a;
    // Both bitmaps hold the same bytes, so a compared pixel would count as agreement and raise the
    // score. A result of exactly 0 therefore shows that nothing was compared, and also that no 0 /
    // 0 came through, because NaN would fail the comparison.
    std::vector<int> table(MP_ALIGN_ZOOM_TABLE);
    EXPECT_EQ(MP_buildAlignmentZoomSingle(table.data(), a.data(), b.data(), 64, 32, 1.0f, 32, 16, 0.0f), 1.0f);
    EXPECT_EQ(MP_buildAlignmentZoomSingle(table.data(), a.data(), b.data(), 64, 32, 1e6f, 0.5f, 0.5f, 0.0f), 0.0f);
    EXPECT_EQ(MP_buildAlignmentRotateSingle_noSkip(a.data(), b.data(), 64, 32, 0.0f, 32, 16), 1.0f);
    EXPECT_EQ(MP_buildAlignmentRotateSingle_noSkip(a.data(), b.data(), 64, 32, 3.0f, 1e7f, 1e7f), 0.0f);
    // With height 0 there are no rows at all, which must give 0 as well although the angle and
    // centre are ordinary.
    EXPECT_EQ(MP_buildAlignmentRotateSingle_noSkip(a.data(), b.data(), 64, 0, 0.5f, 32, 16), 0.0f);
}

TEST(AlignRemaps, NearestAndOutsidePixels)
{
    // 4 x 3, value = index.
    const int w = 4, h = 3;
    Buffer16 src(std::size_t(w) * h * 3);
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < 3; ++c)
            src[std::size_t(i) * 3 + std::size_t(c)] = std::uint16_t(i);
    // Rotation by 0: a copy.
    const float ident[8] = {0, 0, float(w), 0, 0, float(h), float(w), float(h)};
    // 99 is larger than the highest source value, 11, so a pixel that was not written stands out.
    Buffer16 dst(src.size(), 99);
    MP_calc_remapAlignmentRotate(0, w, h, 0, h, dst.data(), ident, src.data());
    EXPECT_EQ(dst, src);
    // A zoom whose sources reach left of the picture: those pixels stay.
    const float left[8] = {-2, 0, 2, 0, -2, float(h), 2, float(h)};
    Buffer16 z(src.size(), 99);
    MP_calc_remapAlignmentZoom(0, w, h, 0, h, z.data(), left, src.data(), nullptr);
    std::vector<int> row;
    for (int x = 0; x < w; ++x)
        row.push_back(z[std::size_t(x) * 3]);
    EXPECT_EQ(row, std::vector<int>({99, 99, 0, 1}));
}

// The turned remap goes row by row; every pixel it writes equals the
// one-pixel sampler at the pixel's source position, and it leaves the
// pixels whose truncated source lies outside untouched, on every vector
// path and in one band or eight. Sizes around the row chunk and odd ones,
// turns reaching past every edge, sources just left of or above the
// picture (negative fractions), and positions beyond the int range or NaN.
TEST(AlignRemaps, TurnedRowsEqualTheOnePixelSampler)
{
    MP_UI_CalcZoomTable(4); // an uneven weight table shows a wrong index
    const MP_SimdPath savedPath = MP_simdPath();
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{1, 1}, {1, 7}, {9, 1}, {37, 23}, {127, 5}, {129, 66}, {300, 3}};
    auto turn = [](int w, int h, float degrees, float cx, float cy, float sx, float sy, float *c) {
        const float a = degrees / 180.0f * kPi;
        const float px[4] = {0, float(w), 0, float(w)}, py[4] = {0, 0, float(h), float(h)};
        for (int k = 0; k < 4; ++k) {
            // The corners are turned about (cx, cy) first and then moved by (sx, sy), so the shift
            // is not turned along.
            c[2 * k] = sx + cx + std::cos(a) * (px[k] - cx) - std::sin(a) * (py[k] - cy);
            c[2 * k + 1] = sy + cy + std::sin(a) * (px[k] - cx) + std::cos(a) * (py[k] - cy);
        }
    };
    for (const Size &s : sizes) {
        const int w = s.w, h = s.h;
        const Buffer16 src = fixtures::noiseRGB48(w, h, 99);
        std::vector<std::vector<float>> cornerSets;
        for (const float deg : {0.0f, 1.8f, -5.0f, 30.0f, 180.0f}) {
            std::vector<float> c(8);
            turn(w, h, deg, w * 0.5f, h * 0.5f, 0.0f, 0.0f, c.data());
            cornerSets.push_back(c);
            turn(w, h, deg, w * 0.3f, h * 0.8f, -0.6f, -0.4f, c.data()); // sources left of and above the picture
            cornerSets.push_back(c);
        }
        // These corners give positions that do not fit an int, and the next set gives NaN
        // positions. Both must end as untouched pixels, not as wild reads.
        cornerSets.push_back({-3e9f, 1e9f, 4e9f, -2e9f, 1e9f, 5e9f, -1e9f, 2.0f});
        cornerSets.push_back({NAN, 0.0f, float(w), NAN, 0.0f, float(h), float(w), float(h)});
        for (const auto &c : cornerSets)
            for (const int interpolation : {0, 1}) {
                // The one-pixel reference.
                Buffer16 expected(src.size(), 0x5A5A);
                for (int d = 0; d < h; ++d) {
                    // The fraction is taken over the full height and never reaches 1: row 0 lies
                    // on the top corners, while the last row stops one step short of the bottom
                    // ones. The interpolation order, down both sides and then across, is kept the
                    // same as in the remap because float rounding could otherwise change a pixel.
                    const float f = float(d) / float(h);
                    const float fx = c[0] + (c[4] - c[0]) * f, fy = c[1] + (c[5] - c[1]) * f;
                    const float lx = c[2] + (c[6] - c[2]) * f, ly = c[3] + (c[7] - c[3]) * f;
                    for (int i = 0; i < w; ++i) {
                        const float t = float(i) / float(w);
                        const float sx = fx + (lx - fx) * t, sy = fy + (ly - fy) * t;
                        // Inside when the truncated position is.
                        const float tx = std::trunc(sx), ty = std::trunc(sy);
                        // The test is written as a negated conjunction so that NaN, which fails
                        // every comparison, is skipped. A position of -0.6 truncates to zero and
                        // counts as inside, while -1.0 does not. It has to come before the int
                        // casts below, which are undefined for values out of range.
                        if (!(tx >= 0.0f && tx < float(w) && ty >= 0.0f && ty < float(h)))
                            continue;
                        std::uint16_t *o = &expected[(std::size_t(d) * w + i) * 3];
                        if (interpolation > 0)
                            MP_tex2D16intAlignToUShort(w, h, src.data(), o, sx, sy);
                        else
                            std::memcpy(o, &src[(std::size_t(int(sy)) * w + std::size_t(int(sx))) * 3], 6);
                    }
                }
                for (int path = MP_SIMD_PLAIN; path <= int(MP_simdWidestPath()); ++path) {
                    ASSERT_TRUE(MP_simdForcePath(MP_SimdPath(path)));
                    for (const int bands : {1, 8}) {
                        // The fill value must equal that of expected, since the comparison also
                        // covers the pixels neither side writes.
                        Buffer16 got(src.size(), 0x5A5A);
                        MP_alignForBands(bands > 1 ? 2 : -1, 0, h, bands, [&](int a, int b) {
                            // A band passes only its rows a to b but the full height h. The source
                            // position of a row must come from h, or eight bands would not give
                            // the same picture as one.
                            MP_calc_remapAlignmentRotate(interpolation, w, h, a, b, got.data(), c.data(), src.data());
                        });
                        EXPECT_EQ(got, expected) << w << " x " << h << " corners " << c[0] << "," << c[1]
                                                 << " interpolation " << interpolation << " "
                                                 << MP_simdPathName(MP_SimdPath(path)) << " bands " << bands;
                    }
                }
            }
    }
    // The forced path and the zoom table are global, so both are put back for the tests that run
    // afterwards.
    MP_simdForcePath(savedPath);
    MP_UI_CalcZoomTable(1);
}
