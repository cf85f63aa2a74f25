// The split tasks of the neighbourhood operators walk the interior columns
// without edge tests: every operator gives the same pixels with its split
// task as with the plain reduced task, on narrow and wide images, with the
// columns cut at the edges and wrapped round.
#include "core/operators/exposure/MP_exposure_LightTuner.h"
#include "core/operators/exposure/MP_exposure_contour.h"
#include "core/operators/filters/MP_filters.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "tests/core/operators/enhance/EnhanceTestUtil.h"

#include <gtest/gtest.h>

using namespace enhancetest;

namespace {

struct SplitCase {
    const char *name;
    MP_KernelFunction fn;
    MP_TaskFunction split, plain;
    int splineRow, layerRow; // -1: none
    float radiusSlider;      // gives a radius of 5
    int kernelRadius;
};

MP_Params caseParams(const SplitCase &c)
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.kernel_exponent = 2.0f;
    p.p[0][0] = c.radiusSlider;
    p.p[1][0] = 0.8f;
    p.p[2][0] = 0.3f; // the light tuner's light position
    p.p[2][1] = 0.6f;
    if (c.splineRow >= 0)
        fixtures::setFlatSpline(p, c.splineRow);
    fixtures::setLayer(p, c.layerRow);
    MP_setKernelSuperquadricTable(c.kernelRadius, &p);
    return p;
}

} // namespace

TEST(SplitTasks, ZonesGiveThePixelsOfThePlainTask)
{
    const SplitCase cases[] = {
        {"LocalContrast", MP_calcPixelLocalContrast, MP_Task_calcPixelLocalContrastReduced_split,
         MP_Task_calcPixelLocalContrastReduced, 2, 3, 0.01f, 6},
        {"LocalContour", MP_calcPixelLocalContour, MP_Task_calcPixelLocalContourReduced_split,
         MP_Task_calcPixelLocalContourReduced, 2, 3, 0.01f, 6},
        {"VeilingGlare", MP_calcPixelVeilingGlare, MP_Task_calcPixelVeilingGlareReduced_split,
         MP_Task_calcPixelVeilingGlareReduced, 2, 3, 0.01f, 6},
        {"LightTuner", MP_calcPixelLightTuner, MP_Task_calcPixelLightTunerReduced_split,
         MP_Task_calcPixelLightTunerReduced, -1, 3, 0.11f, 5},
    };
    for (const SplitCase &c : cases)
        for (int w : {3, 11, 12, 50})
            for (int pano = 0; pano < 2; ++pano) {
                Panorama pm(pano);
                const int h = 9;
                const Buffer16 src = fixtures::gaussianNoiseRGB48(w, h, 30000, 6000, 21 + w);
                Buffer16 split(src.size()), plain(src.size());
                Buffer16 s = src;
                MP_Params p = caseParams(c);
                ASSERT_EQ(c.fn(w, h, s.data(), split.data(), 6, 6, &p), 0) << c.name;
                MP_frameSubstituteMainTaskForTest(c.split, c.plain);
                p = caseParams(c);
                const int rc = c.fn(w, h, s.data(), plain.data(), 6, 6, &p);
                MP_frameSubstituteMainTaskForTest(nullptr, nullptr);
                ASSERT_EQ(rc, 0) << c.name;
                EXPECT_NE(split, src) << c.name << " w " << w << " pano " << pano;
                EXPECT_EQ(split, plain) << c.name << " w " << w << " pano " << pano;
            }
    // The masked form of local contrast queues its own split task.
    MP_Params m = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    m.kernel_exponent = 2.0f;
    m.p[0][0] = 0.01f;
    m.p[1][0] = 0.8f;
    m.p[2][0] = 0.8f;
    m.p[3][0] = 0.4f;
    m.p[4][0] = 0.5f;
    fixtures::setFlatSpline(m, 7);
    fixtures::setLayer(m, 8);
    MP_setKernelSuperquadricTable(6, &m);
    const Buffer16 src = fixtures::gaussianNoiseRGB48(40, 9, 30000, 6000, 5);
    Buffer16 s = src, split(src.size()), plain(src.size());
    MP_Params q = m;
    ASSERT_EQ(MP_calcPixelMaskLocalContrast(40, 9, s.data(), split.data(), 6, 6, &q), 0);
    // Swapped for its plain twin, the masked split task gives the same pixels.
    MP_frameSubstituteMainTaskForTest(MP_Task_calcPixelMaskLocalContrastReduced_split,
                                      MP_Task_calcPixelMaskLocalContrastReduced);
    q = m;
    ASSERT_EQ(MP_calcPixelMaskLocalContrast(40, 9, s.data(), plain.data(), 6, 6, &q), 0);
    MP_frameSubstituteMainTaskForTest(nullptr, nullptr);
    EXPECT_EQ(split, plain);
}
