// A preview or a preset card renders a look on the photograph made smaller
// and is to show the full-size result made smaller: each look with the
// dock's values at preview scale s on the picture made s times smaller
// against the full-size result made as small by area, at the preview's
// 0.4, a card's tenth and a card's first render (a 27th). The mean
// difference in 8-bit levels is held to what the render can hold, its
// floor; the full size keeps its bits.

#include "core/operators/exposure/MP_exposure_Highlight.h"
#include "core/operators/exposure/MP_exposure_points.h"
#include "core/operators/filters/MP_filters.h"
#include "tests/support/KernelRecords.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/PhotoFixture.h"
#include "tests/support/RenderFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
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
};

// The levels a render may lie beyond its floor: the floor's photograph is
// the render's picture enlarged bilinearly between its pixel centres, which
// smooths what the floor's run sees by a fraction of a render pixel, and
// both runs round to 16-bit steps.
constexpr double kBeyondFloor = 2.0;

std::vector<Look> looks()
{
    return {
        // Percentiles: the lights' point is the largest luminance, which a
        // small render, each of whose pixels is the mean of many, holds
        // lower than the full size; with its own points the render
        // stretched its lights too far. It takes the full size's points;
        // what is left is the full size's detail under the render's pixel,
        // which the soft curve bends otherwise than its mean.
        {"MP_calcPixelpercentbwpoint", MP_calcPixelpercentbwpoint},
        // The weighed stretch's points are the darkest and the lightest few
        // of all channel values, which a small render holds nearer the
        // middle. With the full size's points the stretch is the full
        // size's table; what is left is where the full size clips detail
        // under a render pixel that the pixel's mean does not reach.
        {"MP_calcPixelWeighedBW", MP_calcPixelWeighedBW},
    };
}

// The meadow in fog: its tones squeezed into a twentieth of the range
// above mid-grey, under a seeded grain of single pixels of up to +-800
// (the sensor's noise, which fog does not squeeze). The stretch spreads the
// narrow histogram over the whole range, the grain with it, which only the
// full size holds.
Buffer16 inFog(const Buffer16 &photo)
{
    Buffer16 out(photo.size());
    std::uint32_t seed = 5;
    for (std::size_t i = 0; i < photo.size(); i += 3) {
        seed = seed * 1664525u + 1013904223u;
        const int grain = int((seed >> 8) % 1601u) - 800;
        for (std::size_t c = 0; c < 3; ++c)
            out[i + c] = std::uint16_t(std::clamp(30000 + photo[i + c] / 20 + grain, 0, 65535));
    }
    return out;
}

// The render's floor: the stretch run on the photograph holding only the
// detail a w x h render sees, with the full size's points handed in, made
// w x h by area. The stretch is a function of each pixel and its points
// alone (a run standing for twice its sides that takes the full size's
// points is the full size to the bit, checked below), so the floor differs
// from the full size made small only by the detail under the render's
// pixel that the curve bends otherwise than its mean, or clips: no render
// of that size holds it. A render on its own points lies beyond it.
TEST(RenderScale, SmallRendersShowTheFullSizeMadeSmaller)
{
    struct Photo {
        const char *path;
        int height;
        bool fog;
    };
    std::vector<Photo> photos = {{kMeadow, 512, false}, {kInterior, 959, false}, {kMeadow, 512, true}};
    // Other photographs, shown 640 x 426, when asked for.
    const std::vector<std::string> asked = lookmeasure::photosFromEnvironment();
    if (!asked.empty())
        photos.clear();
    for (const std::string &path : asked)
        photos.push_back({path.c_str(), 426, false});
    for (const Photo &ph : photos) {
        const int W = 640, H = ph.height;
        Buffer16 photo = mptest::photoRGB48(W, H, ph.path);
        ASSERT_FALSE(photo.empty()) << ph.path;
        if (ph.fog)
            photo = inFog(photo);
        for (const Look &look : looks()) {
            SCOPED_TRACE(testing::Message() << look.name << " on " << ph.path << (ph.fog ? " in fog" : ""));
            // The full size publishes its points; each smaller render takes
            // them, as the pipeline hands them in.
            Buffer16 full;
            const MP_RenderFigures points = fixtures::withFigures(W, H, W, H, nullptr, [&] {
                full = apply(look.fn, dockAt(look.name, W, H, 1.0f), photo, W, H);
            });
            ASSERT_TRUE(points.known());
            const auto withFullSizePoints = [&](const Buffer16 &src) {
                Buffer16 out;
                fixtures::withFigures(2 * W, 2 * H, W, H, &points,
                                      [&] { out = apply(look.fn, dockAt(look.name, W, H, 0.5f), src, W, H); });
                return out;
            };
            ASSERT_EQ(withFullSizePoints(photo), full);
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
                const Buffer16 expected = fixtures::madeSmaller(full, W, H, w, h);
                const double floor =
                    fixtures::meanLevels(lookmeasure::floorOf(withFullSizePoints, photo, W, H, w, h), expected);
                const double render = fixtures::meanLevels(shown, expected);
                if (!asked.empty())
                    std::printf("%s %s %d: render %.2f floor %.2f\n", look.name, ph.path, w, render, floor);
                EXPECT_LT(render, floor + kBeyondFloor) << "floor " << floor;
            }
        }
    }
}

// Looks that take no picture-wide figure and follow the render's scale by
// themselves.
std::vector<Look> ownLooks()
{
    return {
        // Local contrast keeps flat areas out by a detail mask of the steps
        // between neighbouring pixels. A smaller render's step spans 1 /
        // scale of the full size's pixels, so the same slope is that many
        // times as steep across its pixels: read as it is, every edge of
        // the render counted as fine detail, which the full size's mask
        // keeps out, and the render raised contrast where the full size
        // does not.
        {"MP_calcPixelLocalContrast", MP_calcPixelLocalContrast},
        {"MP_calcPixelMaskLocalContrast", MP_calcPixelMaskLocalContrast},
    };
}

// Each own look's small render against its floor, the full size run on
// the photograph holding only the detail the render sees and made as
// small. The floor's photograph is the render's picture enlarged, which
// made small again lies some levels from the photograph made small with no
// look at all; beyond that a render may lie kBeyondFloor from its floor.
// Held at the preview's 0.4 and a card's tenth.
TEST(RenderScale, SmallRendersOfTheirOwnLieNearTheirFloor)
{
    const int W = 640;
    for (const auto &[path, H] : lookmeasure::casePhotos(kInterior, 959)) {
        const Buffer16 photo = mptest::photoRGB48(W, H, path.c_str());
        ASSERT_FALSE(photo.empty()) << path;
        for (const int w : {256, 64}) {
            const int h = w * H / W;
            const Buffer16 small = fixtures::madeSmaller(photo, W, H, w, h);
            const auto none = [](const Buffer16 &b) { return b; };
            const double enlarged = fixtures::meanLevels(small, lookmeasure::floorOf(none, photo, W, H, w, h));
            for (const Look &look : ownLooks()) {
                SCOPED_TRACE(testing::Message() << look.name << " on " << path << " at " << w << " x " << h);
                const auto fullSize = [&](const Buffer16 &src) {
                    return apply(look.fn, dockAt(look.name, W, H, 1.0f), src, W, H);
                };
                const Buffer16 shown = apply(look.fn, dockAt(look.name, w, h, float(w) / float(W)), small, w, h);
                const double beyond =
                    fixtures::meanLevels(shown, lookmeasure::floorOf(fullSize, photo, W, H, w, h)) - enlarged;
                if (!lookmeasure::photosFromEnvironment().empty())
                    std::printf("%s %s %d: beyond its floor %.2f\n", look.name, path.c_str(), w, beyond);
                EXPECT_LT(beyond, kBeyondFloor);
            }
        }
    }
}

// The border light blurs a guide of its borders' values about mid-grey with
// two box passes whose radius follows the picture's size. The box blur
// weighs its window sums by 65536 / (2r + 1) truncated, so the share of the
// guide a pass keeps depends on its radius, and the overlay's gain about
// mid-grey is steep: a render whose guide kept its own share lay 7 levels
// from the full size made small over the whole of a smooth picture 1888
// pixels wide (whose full-size radius loses most). A smooth picture holds
// no detail under the render's pixel, so the render is to show the full
// size made small; what is left is the border's row of pixels, a render's
// wider than the full size's, and rounding.
TEST(RenderScale, BorderLightKeepsTheFullSizesField)
{
    const int W = 1888, H = 1062;
    Buffer16 photo(std::size_t(W) * std::size_t(H) * 3u);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c)
                photo[(std::size_t(y) * std::size_t(W) + std::size_t(x)) * 3u + std::size_t(c)] =
                    std::uint16_t(12000 + 30000 * x / W + 10000 * y / H + 3000 * c);
    const char *const kernel = "MP_calcPixelSoftBorderlight";
    const Buffer16 full = apply(MP_calcPixelSoftBorderlight, dockAt(kernel, W, H, 1.0f), photo, W, H);
    for (const int w : {755, 378}) {
        const int h = w * H / W;
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const Buffer16 shown = apply(MP_calcPixelSoftBorderlight, dockAt(kernel, w, h, float(w) / float(W)),
                                     fixtures::madeSmaller(photo, W, H, w, h), w, h);
        EXPECT_LT(fixtures::meanLevels(shown, fixtures::madeSmaller(full, W, H, w, h)), 1.5);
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
        {"MP_calcPixelLocalContrast", 0x2478a8e4ede5be4full},
        {"MP_calcPixelMaskLocalContrast", 0xbb3340b9c6389e8full},
    };
    std::vector<Look> all = looks();
    for (const Look &look : ownLooks())
        all.push_back(look);
    for (const Look &look : all) {
        const Buffer16 out = apply(look.fn, dockAt(look.name, W, H, 1.0f), src, W, H);
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint16_t v : out)
            h = (h ^ v) * 1099511628211ull;
        EXPECT_EQ(h, expected.at(look.name)) << look.name << ": 0x" << std::hex << h;
    }
}

} // namespace exposure_renderscale
