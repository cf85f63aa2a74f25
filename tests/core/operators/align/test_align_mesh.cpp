/*
 * Checks the mesh alignment, which warps an image in place until it fits a reference picture. The
 * test images are made from the shared reference by a known displacement, so the search has a true
 * answer to find. Each search gets the reference's pixels together with its threshold bitmap, and
 * is judged by its result code, the congruence before and after, and in places the pixels
 * themselves.
 */
#include "core/operators/align/MP_align_mtb.h"
#include "core/operators/align/MP_align_search.h"
#include "core/operators/align/MP_align_settings.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_settings.h"
#include "tests/core/operators/align/AlignFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace test_align_mesh_local {

using namespace alignfix;

// image(p) = reference(p - bump(p)): a smooth local displacement of up to
// (3, -2) pixels around the picture's centre, as a lens or parallax makes.
Buffer16 locallyWarped()
{
    const Buffer16 &ref = reference();
    Buffer16 out(ref.size());
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The displacement fades as a Gaussian with a sigma of 120 pixels. At the centre b =
            // 1, so pixel (500, 250) is read from (497, 252); 120 pixels away b is about 0.61 and
            // the shift in x about 1.8 pixels.
            const float r2 = float((x - 500) * (x - 500) + (y - 250) * (y - 250));
            const float b = std::exp(-r2 / (2.0f * 120.0f * 120.0f));
            std::uint16_t px[3];
            MP_tex2D16intAlignToUShort(kW, kH, ref.data(), px, float(x) - 3.0f * b, float(y) + 2.0f * b);
            std::copy(px, px + 3, out.begin() + std::ptrdiff_t((std::size_t(y) * kW + std::size_t(x)) * 3));
        }
    return out;
}

// Moves the content right by dx and down by dy: with (2, 1), pixel (10, 10) comes from (8, 9).
// Positions outside the picture repeat its border pixels.
Buffer16 shiftedBy(int dx, int dy)
{
    const Buffer16 &ref = reference();
    Buffer16 out(ref.size());
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int c = 0; c < 3; ++c)
                out[(std::size_t(y) * kW + std::size_t(x)) * 3 + std::size_t(c)] =
                    ref[(std::size_t(std::clamp(y - dy, 0, kH - 1)) * kW + std::size_t(std::clamp(x - dx, 0, kW - 1))) *
                            3 +
                        std::size_t(c)];
    return out;
}

struct MeshSearch : ::testing::Test {
    void SetUp() override
    {
        ASSERT_FALSE(reference().empty());
        // This must come before the first call of referenceMtb(): that bitmap is built once and
        // keeps the level count in force at that moment.
        MP_UI_SetAlignMTBSize(4);
        MP_UI_SetAlignQualityValues(1);
        MP_UI_CalcZoomTable(1);
        MP_UI_SetAlignMeshSmooth(1);
    }
    Outcome detail(Buffer16 &image, int spacing, float patch = 0.5f, float range = 1.0f, float match = 0.8f)
    {
        Outcome o;
        o.code = MP_UI_buildAlignmentDetail(1, nullptr, reference().data(), image.data(), kW, kH, patch, range, match,
                                            1, spacing, &o.before, &o.after, referenceMtb().data());
        return o;
    }
};

} // namespace test_align_mesh_local
using namespace test_align_mesh_local;

TEST(MeshFigures, PointsPatchAndMatch)
{
    EXPECT_EQ(MP_alignMeshPoints(1000, 800, 10), 89);
    EXPECT_EQ(MP_alignMeshPoints(2000, 2000, 10), 101);
    EXPECT_EQ(MP_alignMeshPoints(1000, 500, 5000), 2);
    EXPECT_EQ(MP_alignMeshPoints(1000, 500, 0), 101); // no division by zero
    EXPECT_EQ(MP_alignMeshPatchRadius(0.0f), 10);
    EXPECT_EQ(MP_alignMeshPatchRadius(0.5f), 37);
    EXPECT_EQ(MP_alignMeshPatchRadius(1.0f), 64);
    // Requests below 0.8 are raised to it, and 1 is held just below 1.
    EXPECT_EQ(MP_alignMeshMatch(0.5f), 0.8f);
    EXPECT_EQ(MP_alignMeshMatch(0.85f), 0.85f);
    EXPECT_EQ(MP_alignMeshMatch(1.0f), 0.9999999f);
}

TEST_F(MeshSearch, ALocallyWarpedCopyIsWarpedBack)
{
    Buffer16 image = locallyWarped();
    const Buffer16 original = image;
    const Outcome o = detail(image, 25);
    ASSERT_EQ(o.code, MP_ALIGN_FOUND);
    EXPECT_GT(o.after, o.before + 0.001f);
    // Measured afresh from the pixels, so the gain does not rest on the search's own figures
    // alone.
    EXPECT_GT(MP_UI_CalcImageCongruence(image.data(), reference().data(), kW, kH),
              MP_UI_CalcImageCongruence(original.data(), reference().data(), kW, kH));
}

TEST_F(MeshSearch, MicroDetailFindsASmallShift)
{
    Buffer16 image = shiftedBy(2, 1);
    Outcome o;
    o.code = MP_UI_buildAlignmentMicroDetail(-1, nullptr, reference().data(), image.data(), kW, kH, 0, &o.before,
                                             &o.after, referenceMtb().data());
    ASSERT_EQ(o.code, MP_ALIGN_FOUND);
    EXPECT_GT(o.after, o.before + 0.01f);
}

TEST_F(MeshSearch, NothingToMoveLeavesTheImage)
{
    Buffer16 same = reference();
    EXPECT_EQ(detail(same, 25).code, MP_ALIGN_ALREADY_EQUAL);
    // A spacing beyond the picture: four corner points that cannot move.
    Buffer16 image = locallyWarped();
    const Buffer16 original = image;
    // Spacing 5000 gives two points per side, as in MeshFigures.
    const Outcome o = detail(image, 5000);
    EXPECT_EQ(o.code, MP_ALIGN_NOT_BETTER);
    EXPECT_EQ(o.after, o.before);
    EXPECT_EQ(image, original);
    Buffer16 black(reference().size(), 0);
    EXPECT_EQ(detail(black, 25).code, MP_ALIGN_FLAT);
}
