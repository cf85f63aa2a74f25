// A preview or a preset card renders a blur on the photograph made smaller
// and is to show the full-size result made smaller: a render at preview
// scale s on the picture made s times smaller against the full-size result
// made as small by area, at the preview's 0.4, an eighth, a card's tenth
// and a card's first render of about a thirtieth. The mean difference
// (8-bit levels over every channel) is held to what the render can hold:
// its floor, the blur run at the full size on the photograph holding only
// the detail the render sees and made as small, lies that far from the full
// size made small because of detail finer than the render's pixel, which no
// render of that size sees.

#include "BlurTestUtil.h"

#include "resources/generate/TextureShapes.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/PhotoFixture.h"

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace blurtest;

namespace {

const char *const kLadyBird = "/usr/share/backgrounds/mate/nature/LadyBird.jpg";
const char *const kForest = "/usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg";

// The aperture of `slot` as the program draws and loads it.
void installAperture(int slot, int n = 64)
{
    const std::vector<std::uint16_t> px = textures::DrawAperture(slot, n, n);
    auto *copy = static_cast<std::uint16_t *>(std::malloc(px.size() * sizeof(std::uint16_t)));
    std::copy(px.begin(), px.end(), copy);
    MP_UI_SetTextureData(slot, n, n, copy, 6);
}

struct Look {
    const char *name;
    MP_KernelFunction fn;
    const char *photo; // shown 640 pixels wide
    int height;
    std::function<MP_Params(float psf)> preset; // the add-on preset's values
};

// The levels a render may lie beyond its floor: the floor's photograph is
// the render's picture enlarged bilinearly between its pixel centres, which
// smooths what the floor's run sees by a fraction of a render pixel, and
// both runs round to 16-bit steps.
constexpr double kBeyondFloor = 2.0;

std::vector<Look> looks()
{
    return {
        // Bokeh: a smaller render gathered on a working grid of 0.4 of its
        // own pixels, coarser than the full size's made small, and a first
        // render's aperture of two grid pixels read at the aperture's
        // corners gathered almost nothing. What is left is the aperture's
        // edge, which the render draws to its whole pixel.
        {"BokehBlur", MP_calcPixelBokehBlur, kLadyBird, 400,
         [](float psf) {
             MP_Params p = params();
             p.previewscalingfactor = psf;
             p.p[0][0] = 0.0f, p.p[1][0] = 0.5f, p.p[2][0] = 0.5f, p.p[3][0] = 0.25f;
             p.p[4][0] = 0.5f, p.p[5][0] = 0.5f;
             fixtures::setLayer(p, 6);
             return p;
         },
        },
        // Radial blur: below the full size the samples read the pixel up
        // and left of each position (half a render pixel aside) and the
        // count was truncated (7 of 7.5 at 80 pixels, the arc a fifteenth
        // short). What is left is the render's own raster along the arc.
        {"RadialBlur", MP_calcPixelRadialBlur, kForest, 426,
         [](float psf) {
             MP_Params p = params();
             p.previewscalingfactor = psf;
             p.p[0][0] = 0.3f, p.p[1][0] = 0.55f;
             fixtures::setLayer(p, 2);
             return p;
         },
        },
        // Direction blur: below the full size every sample read the pixel
        // up and left of its step's start, the blur a render pixel aside.
        // What is left is the render's raster along the segment.
        {"DirBlur", MP_calcPixelDirBlur, kForest, 426,
         [](float psf) {
             MP_Params p = params();
             p.previewscalingfactor = psf;
             fixtures::setLayer(p, 3);
             p.p[0][0] = 0.8f;
             p.p[1][0] = 0.4f, p.p[1][1] = 0.55f, p.p[1][2] = 0.6f, p.p[1][3] = 0.45f;
             fixtures::setFlatSpline(p, 2);
             return p;
         },
        },
    };
}

} // namespace

TEST(BlurRenderScale, SmallRendersShowTheFullSizeMadeSmaller)
{
    const int W = 640;
    installAperture(68);
    // Other photographs, shown 640 x 426, when asked for.
    const bool asked = !lookmeasure::photosFromEnvironment().empty();
    for (const Look &look : looks()) {
        for (const auto &[path, H] : lookmeasure::casePhotos(look.photo, look.height)) {
            SCOPED_TRACE(testing::Message() << look.name << " on " << path);
            const Buffer16 photo = mptest::photoRGB48(W, H, path.c_str());
            ASSERT_FALSE(photo.empty()) << path;
            const auto atFullSize = [&](const Buffer16 &src) { return apply(look.fn, look.preset(1.0f), src, W, H); };
            const Buffer16 full = atFullSize(photo);
            for (const int w : {256, 80, 64, 24}) {
                const int h = w * H / W;
                const float psf = float(w) / float(W);
                SCOPED_TRACE(testing::Message() << w << " x " << h);
                const Buffer16 shown = apply(look.fn, look.preset(psf), fixtures::madeSmaller(photo, W, H, w, h), w, h);
                const Buffer16 expected = fixtures::madeSmaller(full, W, H, w, h);
                const double floor =
                    fixtures::meanLevels(lookmeasure::floorOf(atFullSize, photo, W, H, w, h), expected);
                const double render = fixtures::meanLevels(shown, expected);
                if (asked)
                    std::printf("%s %s %d: render %.2f floor %.2f\n", look.name, path.c_str(), w, render, floor);
                EXPECT_LT(render, floor + kBeyondFloor) << "floor " << floor;
            }
        }
    }
    MP_UI_FreeTextureData(68);
}
