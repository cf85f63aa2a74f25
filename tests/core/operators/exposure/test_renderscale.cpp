// A preview or a preset card renders a look on the photograph made smaller
// and is to show the full-size result made smaller: each look with the
// dock's values at preview scale s on the picture made s times smaller
// against the full-size result made as small by area, at the preview's
// 0.4, a card's tenth and a card's first render (a 27th). The mean
// difference in 8-bit levels is held to what the render can hold; the full
// size keeps its bits.

#include "core/operators/exposure/MP_exposure_points.h"
#include "tests/support/KernelRecords.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/PhotoFixture.h"
#include "tests/support/RenderFigures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace exposure_renderscale {

using fixtures::Buffer16;

// The dock's record of the kernel at preview scale psf, with the kernel
// window the dispatcher sets for that scale.
MP_Params dockAt(const char *kernel, int w, int h, float psf)
{
    const kernelrecords::ParamRow row{"defaults", true, 0.0f, 0, 100.0f, {}, false};
    MP_Params p = kernelrecords::makeKernelRecord(kernel, row, w, h);
    p.previewscalingfactor = psf;
    const int K = int(float(MP_UI_getKernelSize(kernel, &p)) * p.unit_kernel_multiplier);
    MP_setKernelSuperquadricTable(std::clamp(K, 1, int(MP_KERNEL_RADIUS_MAX)), &p);
    return p;
}

Buffer16 apply(MP_KernelFunction fn, MP_Params p, const Buffer16 &src, int w, int h)
{
    Buffer16 s = src, d(src.size(), 0);
    EXPECT_EQ(fn(w, h, s.data(), d.data(), 6, 6, &p), 0);
    return d;
}

const char *const kMeadow = "/usr/share/backgrounds/mate/nature/GreenMeadow.jpg";
const char *const kInterior = "/usr/share/backgrounds/Wine_by_Jakkub_Mede.jpg";

struct Look {
    const char *name; // kernel
    MP_KernelFunction fn;
    double levels; // mean difference allowed
};

std::vector<Look> looks()
{
    return {
        // Percentiles: the lights' point is the largest luminance, which a
        // small render, each of whose pixels is the mean of many, holds
        // lower than the full size; with its own points the render
        // stretched its lights too far. It takes the full size's points;
        // what is left is the full size's detail under the render's pixel,
        // which the soft curve bends otherwise than its mean.
        {"MP_calcPixelpercentbwpoint", MP_calcPixelpercentbwpoint, 8.5},
        // The weighed stretch's points are the darkest and the lightest few
        // of all channel values, which a small render holds nearer the
        // middle. With the full size's points the stretch is the full
        // size's table; what is left is where the full size clips detail
        // under a render pixel that the pixel's mean does not reach.
        {"MP_calcPixelWeighedBW", MP_calcPixelWeighedBW, 4.0},
    };
}

TEST(RenderScale, SmallRendersShowTheFullSizeMadeSmaller)
{
    for (const char *photoPath : {kMeadow, kInterior}) {
        const int W = 640, H = photoPath == kMeadow ? 512 : 959;
        const Buffer16 photo = mptest::photoRGB48(W, H, photoPath);
        ASSERT_FALSE(photo.empty()) << photoPath;
        for (const Look &look : looks()) {
            SCOPED_TRACE(testing::Message() << look.name << " on " << photoPath);
            // The full size publishes its points; each smaller render takes
            // them, as the pipeline hands them in.
            Buffer16 full;
            const MP_RenderFigures points = fixtures::withFigures(W, H, W, H, nullptr, [&] {
                full = apply(look.fn, dockAt(look.name, W, H, 1.0f), photo, W, H);
            });
            ASSERT_TRUE(points.known());
            for (const int w : {256, 64, 24}) {
                const int h = w * H / W;
                SCOPED_TRACE(testing::Message() << w << " x " << h);
                Buffer16 shown;
                bool missing = true;
                fixtures::withFigures(W, H, w, h, &points, [&] {
                    shown = apply(look.fn, dockAt(look.name, w, h, float(w) / float(W)),
                                  fixtures::madeSmaller(photo, W, H, w, h), w, h);
                }, &missing);
                EXPECT_FALSE(missing);
                EXPECT_LT(fixtures::meanLevels(shown, fixtures::madeSmaller(full, W, H, w, h)), look.levels);
            }
        }
    }
}

// The full size keeps every bit: each look with the dock's values on a
// seeded picture of blocks and grain at preview scale 1, against the hash
// of the result before the smaller renders followed their scale.
TEST(RenderScale, FullSizeKeepsItsBits)
{
    const int W = 96, H = 64;
    const Buffer16 src = fixtures::blocksWithGrain(W, H, 12, 3000, 11);
    const std::map<std::string, std::uint64_t> expected = {
        {"MP_calcPixelpercentbwpoint", 0x41a2ee5d15dbc973ull},
        {"MP_calcPixelWeighedBW", 0x5fe16f119c989ff0ull},
    };
    for (const Look &look : looks()) {
        const Buffer16 out = apply(look.fn, dockAt(look.name, W, H, 1.0f), src, W, H);
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint16_t v : out)
            h = (h ^ v) * 1099511628211ull;
        EXPECT_EQ(h, expected.at(look.name)) << look.name << ": 0x" << std::hex << h;
    }
}

} // namespace exposure_renderscale
