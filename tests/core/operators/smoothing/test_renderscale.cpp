// A preview or a preset card renders a look on the photograph made smaller
// and is to show the full-size result made smaller. The reflector light and
// the soft relief at their add-on presets' values (the operator table's
// defaults) with the record the execution layer hands them (the calculation
// quality's kernel multiplier of 0.5, the superquadric table of exponent 4
// of the dispatcher's radius), each run told the full size it stands for as
// the pipeline tells it, against the full size made small (the mean
// difference in 8-bit levels).

#include "SmoothTestUtil.h"

#include "core/execution/toolkit/MP_renderscale.h"
#include "tests/support/Checksum.h"
#include "tests/support/KernelRecords.h"
#include "tests/support/LookMeasure.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/PhotoFixture.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace test_smoothing_renderscale_local {

using smoothtest::Buffer16;

struct Look {
    const char *name;
    MP_KernelFunction fn;
};

const Look kLooks[] = {
    {"AddReflector", MP_calcPixelAddReflector},
    {"SoftRelief", MP_calcPixelSoftRelief},
};

// The preset's record for a w x h run at preview scale psf, with the
// dispatcher's disc for that scale.
MP_Params preset(const Look &look, int w, int h, float psf)
{
    const std::string kernel = std::string("MP_calcPixel") + look.name;
    const kernelrecords::ParamRow dock{"defaults", true, 0.0f, 0, 100.0f, {}, false};
    MP_Params p = kernelrecords::makeKernelRecord(kernel, dock, w, h);
    p.previewscalingfactor = psf;
    p.unit_kernel_multiplier = 0.5f;
    p.kernel_exponent = 4.0f;
    const int K = int(float(MP_UI_getKernelSize(kernel.c_str(), &p)) * p.unit_kernel_multiplier);
    MP_setKernelSuperquadricTable(std::clamp(K, 1, int(MP_KERNEL_RADIUS_MAX)), &p);
    return p;
}

// The look of `photo` (W x H) rendered at w x h as the pipeline renders it.
Buffer16 renderedSmaller(const Look &look, const Buffer16 &photo, int W, int H, int w, int h)
{
    const MP_RenderScaleRun run(MP_RenderScale::of(W, H, w, h));
    return smoothtest::apply(look.fn, preset(look, w, h, float(w) / float(W)), fixtures::madeSmaller(photo, W, H, w, h),
                             w, h);
}

// A picture with nothing finer than a render's pixel, soft waves across and
// down, lit by the looks' light from the upper left: a render sees all of
// it, and lies from the full size made small by its 16-bit roundings and
// the bend of the shade across one of its pixels. The render's disc read
// its offsets in its own pixels (the reflector's spread and the relief's
// "+ 1" a render pixel, not a full-size one), and the relief took one slope
// gain for both axes, where a disc of odd row half-widths reaches across
// and down by different shares: at 0.4 the relief's waves lay 4.9 levels
// off, at a fifth and an eighth 3.1 and 4.4, the reflector's 3.2 and 5.1.
TEST(RenderScale, SoftPictureRenderedSmallerShowsTheFullSizeMadeSmaller)
{
    const int W = 640, H = 400;
    Buffer16 photo(std::size_t(W) * std::size_t(H) * 3u);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c)
                photo[3 * (std::size_t(y) * std::size_t(W) + std::size_t(x)) + std::size_t(c)] = std::uint16_t(
                    30000 + 12000 * std::sin(x / 23.0 + c) * std::cos(y / 31.0) + 8000 * std::sin((x + y) / 57.0));
    for (const Look &look : kLooks) {
        const Buffer16 full = smoothtest::apply(look.fn, preset(look, W, H, 1.0f), photo, W, H);
        for (const int w : {320, 256, 128, 80}) {
            const int h = w * H / W;
            EXPECT_LT(fixtures::meanLevels(renderedSmaller(look, photo, W, H, w, h),
                                           fixtures::madeSmaller(full, W, H, w, h)),
                      2.5)
                << look.name << " at " << w << " x " << h;
        }
    }
}

// On a photograph each render lies from the full size made small by its
// floor, the full size run on the photograph holding only the detail the
// render sees and made as small (detail finer than the render's pixel),
// and what the render still does otherwise: a level for the 16-bit
// roundings and the floor's bilinear enlargement, which the render reads
// its luminance through at a few places of each pixel where the full size
// reads every pixel (the reflector at the preview's 0.4, an eighth and a
// card's first render, a thirtieth; the relief at 0.4 and a fifth). With
// its Gaussian's spread a render pixel a card's first render of the
// reflector on a mountain lay 6.2 levels off against a floor of 3.0; the
// relief, whose disc weighed the render's own offsets and whose
// smoothing was the render's long side times the slider, truncated, lay
// 6.8 and 10.8 levels off against floors of 1.4 and 2.7; read at each
// pixel's centre alone and smoothed by two passes of one radius, 3.5 at
// 0.4.
TEST(RenderScale, ReliefsRenderedSmallerShowTheFullSizeMadeSmaller)
{
    struct Case {
        const Look &look;
        std::vector<int> widths;
        double beyondFloor;
    };
    const Case cases[] = {{kLooks[0], {256, 80, 21}, 1.0}, {kLooks[1], {256, 128}, 1.0}};
    const int W = 640;
    for (const Case &c : cases)
        for (const auto &[path, H] :
             lookmeasure::casePhotos("/usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg", 426)) {
            SCOPED_TRACE(testing::Message() << c.look.name << " on " << path);
            const Buffer16 photo = mptest::photoRGB48(W, H, path.c_str());
            ASSERT_FALSE(photo.empty()) << path;
            const auto atFullSize = [&](const Buffer16 &src) {
                return smoothtest::apply(c.look.fn, preset(c.look, W, H, 1.0f), src, W, H);
            };
            const Buffer16 full = atFullSize(photo);
            for (const int w : c.widths) {
                const int h = w * H / W;
                const Buffer16 expected = fixtures::madeSmaller(full, W, H, w, h);
                const double floor =
                    fixtures::meanLevels(lookmeasure::floorOf(atFullSize, photo, W, H, w, h), expected);
                EXPECT_LT(fixtures::meanLevels(renderedSmaller(c.look, photo, W, H, w, h), expected),
                          floor + c.beyondFloor)
                    << w << " x " << h << ": floor " << floor;
            }
        }
}

// The full size keeps every bit: each look's preset on a seeded picture of
// soft gradients, hard edges and grain, against the hash of its result
// before the smaller renders followed the full size.
TEST(RenderScale, FullSizeKeepsItsBits)
{
    const int W = 96, H = 64;
    const Buffer16 src = fixtures::gradientsEdgesAndGrain(W, H, 7);
    const std::uint64_t expected[] = {0x93d78121dda00bceull, 0xee4fd4531431e862ull};
    static_assert(std::size(expected) == std::size(kLooks));
    for (std::size_t i = 0; i < std::size(kLooks); ++i) {
        const Look &look = kLooks[i];
        const std::uint64_t h = fixtures::checksum(smoothtest::apply(look.fn, preset(look, W, H, 1.0f), src, W, H));
        EXPECT_EQ(h, expected[i]) << look.name << ": 0x" << std::hex << h;
    }
}

} // namespace test_smoothing_renderscale_local
