// The program's job runner: the series' recalculation with its real job
// bodies, the kind table, the brush kinds across the panorama seam and a
// runner without threshold-bitmap measures.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SeriesFakes.h"
#include "core/execution/MP_dispatcher.h"
#include "core/operators/hdr/MP_hdrfusion.h"
#include "core/paint/MP_weight_brush.h"
#include "core/runtime/MP_settings.h"
#include "images/AlignmentJobRunner.h"
#include "images/ImageServices.h"
#include "images/exposureseries.h"

using namespace seriesfakes;

namespace {

// Installs the program's runner for one test.
struct SProductionRunner {
    SProductionRunner() { CAlignmentThread::SetJobRunner(&CAlignmentJobRunner::Production()); }
    ~SProductionRunner() { CAlignmentThread::SetJobRunner(nullptr); }
};

struct SSettingsGuard {
    bool preview = ImageServices::IsPreviewMode();
    int heat = MP_UI_GetHeatmapMode();
    int painter = MP_UI_GetPainterPanoramaMode();
    int brush = MP_UI_GetBrushTypeMode();
    ~SSettingsGuard()
    {
        ImageServices::SetPreviewMode(preview);
        MP_UI_SetHeatmapMode(heat);
        MP_UI_SetPainterPanoramaMode(painter);
        MP_UI_SetBrushTypeMode(brush);
        MP_ClearKernelRegistry();
    }
};

CExposure *Noise(int w, int h, unsigned seed, float luminance)
{
    CExposure *e = MakeGreyExposure(w, h, w, h, 0, luminance);
    std::uint32_t s = seed;
    for (std::size_t i = 0; i < std::size_t(w) * h * 3; ++i)
        e->m_pBuffer[i] = e->m_pBufferPrev[i] = static_cast<std::uint16_t>((s = s * 1664525u + 1013904223u) >> 16);
    return e;
}

} // namespace

TEST(AlignmentJobRunner, HeatMapBandsEqualOneMapOverAllRows)
{
    SSettingsGuard guard;
    SProductionRunner runner;
    ImageServices::SetPreviewMode(true);
    CExposureSeries series;
    CExposure *e = Noise(61, 47, 3, 0.4f);
    Fill(series, {e});
    series.UpdateMaster();

    // Without heat-map mode the result is the reference (no sharpening kernel here).
    ASSERT_TRUE(series.HDR(true));
    EXPECT_EQ(std::memcmp(series.GetResultBufferPreview(), e->m_pBufferPrev, 61 * 47 * 6), 0);

    MP_UI_SetHeatmapMode(1);
    ASSERT_TRUE(series.HDR(true));
    std::vector<unsigned short> whole(61 * 47 * 3, 1);
    SHDRFusionData r{};
    r.iWidth = 61;
    r.iHeight = 47;
    r.pImage = e->m_pBufferPrev;
    r.pResult = whole.data();
    MP_UI_calcHDRLuminanceMap(&r, 0, 47);
    EXPECT_EQ(std::memcmp(series.GetResultBufferPreview(), whole.data(), whole.size() * 2), 0);
}

TEST(AlignmentJobRunner, KindTableAndMissingBodies)
{
    CAlignmentJobRunner runner;
    CAlignmentThread job;
    for (int kind : {eAlignScroll, eOptimizeByGamma, eZoomPreviewWeightmap, eAlignRotate}) {
        job.m_eType = static_cast<EAlignmentType>(kind);
        EXPECT_EQ(runner.Run(job), -2) << kind;
    }
    runner.SetJobBody(eAlignScroll, [](CAlignmentThread &j) { return j.m_iTag; });
    job.m_eType = eAlignScroll;
    job.m_iTag = 17;
    EXPECT_EQ(runner.Run(job), 17);
    runner.SetJobBody(99, [](CAlignmentThread &) { return 1; }); // ignored
    EXPECT_EQ(runner.JobBody(99), nullptr);
    EXPECT_NE(runner.JobBody(eLuminanceMap), nullptr);
    EXPECT_FALSE(runner.HasThresholdMeasures());
}

TEST(AlignmentJobRunner, BrushKindsPaintAcrossThePanoramaSeam)
{
    SSettingsGuard guard;
    MP_UI_SetBrushTypeMode(1);
    const int w = 40, h = 12;
    for (int panorama : {0, 1}) {
        MP_UI_SetPainterPanoramaMode(panorama);
        std::vector<short> viaJob(w * h, 0), direct(w * h, 0);
        CAlignmentJobRunner runner;
        CAlignmentThread job;
        job.m_eType = eBrushPaint;
        job.m_iWidth = w;
        job.m_iHeight = h;
        job.m_pWeightMap = viaJob.data();
        job.m_fBrushX = 1.0f;
        job.m_fBrushY = 6.0f;
        job.m_fBrushSize = 3.0f;
        job.m_fBrushStrength = -0.5f;
        EXPECT_EQ(runner.Run(job), 0);
        MP_UI_BrushPaint(w, h, direct.data(), 1.0f, 6.0f, 3.0f, -0.5f);
        // The dab left of the seam shows at the right edge only in panorama mode.
        EXPECT_EQ(viaJob[6 * w + w - 1] != 0, panorama == 1);
        if (panorama)
            MP_UI_BrushPaint(w, h, direct.data(), 1.0f - w, 6.0f, 3.0f, -0.5f),
                MP_UI_BrushPaint(w, h, direct.data(), 1.0f + w, 6.0f, 3.0f, -0.5f);
        EXPECT_EQ(viaJob, direct);
    }
}

TEST(AlignmentJobRunner, WithoutMeasuresTheCongruenceWeightsStay)
{
    SProductionRunner runner;
    CExposureSeries series;
    CExposure *a = Noise(16, 12, 1, 0.3f), *b = Noise(16, 12, 2, 0.6f);
    Fill(series, {a, b});
    a->m_bMaster = true;
    a->m_fGlobalWeight = 0.7f;
    b->m_fGlobalWeight = 0.8f;
    series.CalcGlobalHDRWeightsCongruence();
    EXPECT_FLOAT_EQ(a->m_fGlobalWeight, 0.7f);
    EXPECT_FLOAT_EQ(b->m_fGlobalWeight, 0.8f);
    EXPECT_FLOAT_EQ(series.CalcCongruence(b), 0.0f);
}
