/*
 * Checks two tone curves that re-expose a picture, one by a linear factor and one by gamma, and
 * the searches that pick a curve's strength to move brightness towards a target. The curves run on
 * five grey levels, the searches on photographs or a uniform picture. A search rewrites a full
 * image and its smaller preview in place, so the tests hand it copies and measure the brightness
 * again afterwards.
 */
#include "core/analysis/MP_lumstats.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/operators/align/MP_align_latitude.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace test_align_latitude_local {

using mptest::Buffer16;

// Row 1 carries the strength v; row 0 is 0 for the exposure curve and 0.5 for the gamma curve.
// Every other field is zero.
std::unique_ptr<MP_Params> record(float row0, float row1)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->p[0][0] = row0;
    p->p[1][0] = row1;
    return p;
}

// The levels 0, 1000, 5000, 40000, 65535 in one row.
Buffer16 levels()
{
    Buffer16 b;
    for (std::uint16_t v : {0, 1000, 5000, 40000, 65535})
        b.insert(b.end(), {v, v, v});
    return b;
}

// Strength 0.5 means a factor of 1, so this is the mean of the picture as it stands.
float meanLum(const Buffer16 &img, int w, int h)
{
    auto p = record(0, 0.5f);
    return MP_getAvgLum_OptimizeReExposePicture_ByExposureValue(w, h, img.data(), p.get());
}

} // namespace test_align_latitude_local
using namespace test_align_latitude_local;

TEST(LatitudeCurves, ExposureFactorsAndGammaEnds)
{
    struct Case {
        float v;
        std::uint16_t expect[5];
    };
    // k = 11 at v = 1, 1 at 0.5, 1/11 at 0; capped at 65535.
    const Case cases[] = {
        {1.0f, {0, 11000, 55000, 65535, 65535}},
        {0.5f, {0, 1000, 5000, 40000, 65535}},
        {0.0f, {0, 90, 454, 3636, 5957}},
    };
    // Products are cut off, not rounded: at v = 0 the level 65535 gives 65535 / 11 = 5957.7,
    // stored as 5957.
    for (const Case &c : cases) {
        Buffer16 b = levels();
        auto p = record(0, c.v);
        EXPECT_EQ(MP_calcOptimizeReExposePicture_ByExposureValue(5, 1, b.data(), b.data(), 6, 6, p.get()), 0);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(b[std::size_t(i) * 3 + 1], c.expect[i]) << c.v << " level " << i;
    }
    // The gamma curve keeps black and white for any v; above 0.5 it
    // brightens, below it darkens.
    for (float v : {0.0f, 0.3f, 0.5f, 0.9f, 1.4f}) {
        Buffer16 b = levels();
        auto p = record(0.5f, v);
        ASSERT_EQ(MP_calcOptimizeReExposePicture_ByGammaCorrection(5, 1, b.data(), b.data(), 6, 6, p.get()), 0);
        // With three values per pixel, index 0 is the black pixel, 6 the level 5000 and 12 white.
        EXPECT_EQ(b[0], 0) << v;
        EXPECT_EQ(b[12], 65535) << v;
        if (v > 0.5f) {
            EXPECT_GT(b[6], 5000) << v;
        } else if (v < 0.5f) {
            EXPECT_LT(b[6], 5000) << v;
        }
    }
}

TEST(LatitudeOptimise, TargetsAreReachedAndNearTargetsChangeNothing)
{
    const int w = 240, h = 160, pw = 120, ph = 80;
    const Buffer16 photo = mptest::photoRGB48(w, h);
    const Buffer16 small = mptest::photoRGB48(pw, ph);
    ASSERT_FALSE(photo.empty());
    const float current = meanLum(small, pw, ph);
    for (int byGamma = 0; byGamma < 2; ++byGamma) {
        SCOPED_TRACE(byGamma);
        auto run = [&](Buffer16 &image, Buffer16 &preview, float target) {
            return byGamma ? MP_UI_OptimizeSingleExpose_ByGammaCorrection(w, h, pw, ph, image.data(), nullptr,
                                                                          current, target, preview.data(), nullptr)
                           : MP_UI_OptimizeSingleExpose_ByExposureValue(w, h, pw, ph, image.data(), nullptr, current,
                                                                        target, preview.data(), nullptr);
        };
        // Within 0.001 of the target: nothing changes.
        Buffer16 image = photo, preview = small;
        EXPECT_EQ(run(image, preview, current + 0.0009f), 0);
        EXPECT_EQ(image, photo);
        EXPECT_EQ(preview, small);
        // Brighter and darker targets move both images the same way.
        for (float delta : {0.12f, -0.12f}) {
            // The run before rewrote both buffers; without fresh copies the second delta would
            // start from an already shifted picture.
            image = photo;
            preview = small;
            EXPECT_EQ(run(image, preview, current + delta), 0);
            // The gamma search is judged by midtone luminance, the exposure search by the plain
            // mean. The margin of 0.04 is a third of the requested 0.12, so this asks for a clear
            // move in the right direction, not an exact hit.
            const float got = byGamma ? MP_UI_GetAverageMidtoneLuminanceFull(preview.data(), pw, ph)
                                      : meanLum(preview, pw, ph);
            const float was = byGamma ? MP_UI_GetAverageMidtoneLuminanceFull(small.data(), pw, ph) : current;
            if (delta > 0) {
                EXPECT_GT(got, was + 0.04f);
                EXPECT_GT(meanLum(image, w, h), meanLum(photo, w, h));
            } else {
                EXPECT_LT(got, was - 0.04f);
                EXPECT_LT(meanLum(image, w, h), meanLum(photo, w, h));
            }
        }
    }
    // The exposure search lands near its target on the analysis copy.
    Buffer16 image = photo, preview = small;
    ASSERT_EQ(MP_UI_OptimizeSingleExpose_ByExposureValue(w, h, pw, ph, image.data(), nullptr, current, current * 0.5f,
                                                         preview.data(), nullptr),
              0);
    EXPECT_NEAR(meanLum(preview, pw, ph), current * 0.5f, 0.01f);
}

TEST(LatitudeOptimise, TinyPreviewsAreAnalysedAtTwoPixels)
{
    // A 7 x 3 preview gives a 2 x 2 analysis copy; the search still runs.
    Buffer16 preview(7 * 3 * 3, 20000), image(14 * 6 * 3, 20000);
    // All pixels are 20000, so a reduced copy keeps the same mean, and doubling gives about 40000,
    // below the cap of 65535, which leaves the target reachable.
    const float current = meanLum(preview, 7, 3);
    EXPECT_EQ(MP_UI_OptimizeSingleExpose_ByExposureValue(14, 6, 7, 3, image.data(), nullptr, current, current * 2,
                                                         preview.data(), nullptr),
              0);
    EXPECT_NEAR(meanLum(preview, 7, 3), current * 2, 0.01f);
    // Equal inputs end equal only if image and preview got the same curve.
    EXPECT_EQ(image[0], preview[0]);
}
