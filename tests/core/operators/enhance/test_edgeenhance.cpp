// "Farbton Kantenverstärker" rendered smaller: its card and its first
// render blow as much of the picture white as the full size run on the
// photograph holding only the render's detail does, made as small.

#include "EnhanceTestUtil.h"

#include "core/execution/toolkit/MP_renderscale.h"
#include "tests/support/KernelRecords.h"
#include "tests/support/LookMeasure.h"
#include "tests/support/MadeSmaller.h"
#include "tests/support/PhotoFixture.h"

#include <algorithm>
#include <cmath>

using fixtures::Buffer16;

namespace test_edgeenhance_local {

// The operator's add-on preset for a w x h run at preview scale psf, with
// the kernel window the execution layer fills for that scale.
MP_Params preset(int w, int h, float psf)
{
    const kernelrecords::ParamRow dock{"defaults", true, 0.0f, 0, 100.0f, {}, false};
    MP_Params p = kernelrecords::makeKernelRecord("MP_calcPixelColorEnhance", dock, w, h);
    p.p[0][0] = 0.7f, p.p[1][0] = 1.0f, p.p[2][0] = 0.8f;
    p.p[3][2] = p.p[3][3] = p.p[3][4] = 1.0f;
    p.previewscalingfactor = psf;
    const int K = int(float(MP_UI_getKernelSize("MP_calcPixelColorEnhance", &p)) * p.unit_kernel_multiplier);
    MP_setKernelSuperquadricTable(std::clamp(K, 1, int(MP_KERNEL_RADIUS_MAX)), &p);
    return p;
}

Buffer16 run(const MP_Params &p, const Buffer16 &src, int w, int h)
{
    Buffer16 s = src, d(src.size());
    MP_Params q = p;
    EXPECT_EQ(MP_calcPixelColorEnhance(w, h, s.data(), d.data(), 6, 6, &q), 0);
    return d;
}

double whitePoints(const Buffer16 &b) { return 100.0 * lookmeasure::whiteShare(lookmeasure::rgb(b)); }

// On a microscope photograph with a bright neutral background (the grey
// the preset's white hue picks) the full size scales each of its pixels by
// the signed roots of its small differences from its window, the brightest
// beyond white; made small, that speckle reads below white. A render that
// scaled each of its pixels by its centre alone blew the whole pixel white:
// at a card's scale 12.3 % of its pixels against a floor of 10.6 %, at the
// first render's 12.1 % against 8.2 %.
TEST(ColorEnhanceRenderScale, RenderedSmallerBlowsWhiteAsTheFullSizeMadeSmall)
{
    const int W = 512, H = 512;
    const Buffer16 photo = mptest::photoRGB48(W, H, "/usr/lib/python3/dist-packages/skimage/data/ihc.png");
    ASSERT_FALSE(photo.empty());
    const auto atFullSize = [&](const Buffer16 &src) { return run(preset(W, H, 1.0f), src, W, H); };
    for (const int w : {170, 42}) {
        const int h = w * H / W;
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        Buffer16 shown;
        {
            const MP_RenderScaleRun scale(MP_RenderScale::of(W, H, w, h));
            shown = run(preset(w, h, float(w) / float(W)), fixtures::madeSmaller(photo, W, H, w, h), w, h);
        }
        const double floor = whitePoints(lookmeasure::floorOf(atFullSize, photo, W, H, w, h));
        EXPECT_LT(std::fabs(whitePoints(shown) - floor), 1.0) << whitePoints(shown) << " against " << floor;
    }
}

} // namespace test_edgeenhance_local
