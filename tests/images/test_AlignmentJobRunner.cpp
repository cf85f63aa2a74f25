// The program's job runner: the series' recalculation with its real job
// bodies, the kind table, the brush kinds across the panorama seam and a
// runner without threshold-bitmap measures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "SeriesFakes.h"
#include "core/execution/MP_dispatcher.h"
#include "core/init/MP_init.h"
#include "core/operators/hdr/MP_hdrfusion.h"
#include "core/paint/MP_weight_brush.h"
#include "core/runtime/MP_settings.h"
#include "images/AlignmentJobRunner.h"
#include "images/ImageServices.h"
#include "images/RawImportOptions.h"
#include "images/exposureseries.h"

using namespace seriesfakes;

namespace {

// Installs the program's runner for one test.
struct SProductionRunner {
    // The runner is static state of CAlignmentThread and is held by pointer. Tests declare this
    // object before their series, so the series is destroyed first, while the runner is still
    // installed.
    SProductionRunner() { CAlignmentThread::SetJobRunner(&CAlignmentJobRunner::Production()); }
    ~SProductionRunner() { CAlignmentThread::SetJobRunner(nullptr); }
};

struct SSettingsGuard {
    // The member initialisers take the snapshot at construction, so the guard has to be declared
    // before a test changes one of these settings.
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

// Fills the full and the preview buffer with the same samples, so both must be w x h. The
// generator wraps at 32 bits and its upper 16 bits are used: seed 1 gives 1015568748 and a first
// sample of 15496. Equal seeds give equal pictures.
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
    // Three 16-bit channels make 6 bytes per pixel, 17202 bytes in all.
    EXPECT_EQ(std::memcmp(series.GetResultBufferPreview(), e->m_pBufferPrev, 61 * 47 * 6), 0);

    MP_UI_SetHeatmapMode(1);
    ASSERT_TRUE(series.HDR(true));
    // Starts at 1 rather than 0, so that rows the map leaves out do not pass as black.
    std::vector<unsigned short> whole(61 * 47 * 3, 1);
    SHDRFusionData r{};
    r.iWidth = 61;
    r.iHeight = 47;
    r.pImage = e->m_pBufferPrev;
    r.pResult = whole.data();
    // Computes rows 0 to 47 in one call as the reference for the banded jobs. 47 is prime, so the
    // rows do not split evenly into bands of several rows.
    MP_UI_calcHDRLuminanceMap(&r, 0, 47);
    EXPECT_EQ(std::memcmp(series.GetResultBufferPreview(), whole.data(), whole.size() * 2), 0);
}

TEST(AlignmentJobRunner, KindTableAndMissingBodies)
{
    // A separate runner, not the shared Production one, so replacing bodies and measures below
    // does not reach other tests.
    CAlignmentJobRunner runner;
    CAlignmentThread job;
    // The kinds the scheduler performs itself have no body here.
    for (int kind : {eCropExposure, eRebuildPreview, eLoadImage, eSaveDataBuffer}) {
        job.m_eType = static_cast<EAlignmentType>(kind);
        // -2 is the answer for a kind without a body; otherwise Run passes on the body's own
        // result, as the 17 below shows.
        EXPECT_EQ(runner.Run(job), -2) << kind;
    }
    for (int kind : {eAlignScroll, eAlignDetail, eAlignMicroDetail, eBlurMap, eOptimizeByGamma,
                     eOptimizeByExposureValue, eZoomPreviewWeightmap, eAlignRotate, eAlignZoom,
                     eAlignRotateScrollZoom, eAlignScrollRotateZoom, eSaveJpeg})
        EXPECT_NE(runner.JobBody(kind), nullptr) << kind;
    runner.SetJobBody(eAlignScroll, [](CAlignmentThread &j) { return j.m_iTag; });
    job.m_eType = eAlignScroll;
    job.m_iTag = 17;
    EXPECT_EQ(runner.Run(job), 17);
    // 99 lies outside the kind table. Setting it must neither fail nor store anything, so the
    // lookup still gives null.
    runner.SetJobBody(99, [](CAlignmentThread &) { return 1; }); // ignored
    EXPECT_EQ(runner.JobBody(99), nullptr);
    EXPECT_NE(runner.JobBody(eLuminanceMap), nullptr);
    EXPECT_TRUE(runner.HasThresholdMeasures());
    runner.SetThresholdMeasures({});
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
        // The job paints straight into this vector, which therefore has to outlive the run.
        job.m_pWeightMap = viaJob.data();
        job.m_fBrushX = 1.0f;
        job.m_fBrushY = 6.0f;
        job.m_fBrushSize = 3.0f;
        job.m_fBrushStrength = -0.5f;
        EXPECT_EQ(runner.Run(job), 0);
        // Repeats the dab by direct calls, so the two maps can be compared sample by sample.
        MP_UI_BrushPaint(w, h, direct.data(), 1.0f, 6.0f, 3.0f, -0.5f);
        // The dab left of the seam shows at the right edge only in panorama mode.
        EXPECT_EQ(viaJob[6 * w + w - 1] != 0, panorama == 1);
        // Panorama mode paints the dab two more times, one picture width to each side. With x = 1
        // and w = 40 they lie at -39 and 41; the one at 41 is two columns from the last column,
        // 39, and reaches it with size 3.
        if (panorama)
            MP_UI_BrushPaint(w, h, direct.data(), 1.0f - w, 6.0f, 3.0f, -0.5f),
                MP_UI_BrushPaint(w, h, direct.data(), 1.0f + w, 6.0f, 3.0f, -0.5f);
        EXPECT_EQ(viaJob, direct);
    }
}

TEST(AlignmentJobRunner, WithoutMeasuresTheCongruenceWeightsStay)
{
    CAlignmentJobRunner bare;
    bare.SetThresholdMeasures({});
    // The installed pointer refers to a local object, so it is cleared before the test ends. The
    // checks in between use EXPECT, which does not return early and skip that.
    CAlignmentThread::SetJobRunner(&bare);
    CExposureSeries series;
    CExposure *a = Noise(16, 12, 1, 0.3f), *b = Noise(16, 12, 2, 0.6f);
    Fill(series, {a, b});
    a->m_bMaster = true;
    // Two different weights show that each exposure keeps its own and that neither is reset to a
    // common value.
    a->m_fGlobalWeight = 0.7f;
    b->m_fGlobalWeight = 0.8f;
    series.CalcGlobalHDRWeightsCongruence();
    EXPECT_FLOAT_EQ(a->m_fGlobalWeight, 0.7f);
    EXPECT_FLOAT_EQ(b->m_fGlobalWeight, 0.8f);
    EXPECT_FLOAT_EQ(series.CalcCongruence(b), 0.0f);
    CAlignmentThread::SetJobRunner(nullptr);
}

namespace {

// A textured exposure of 320 x 240 (preview 160 x 120) with a bright
// 24 x 24 square at (sx, sy) of the preview (twice that at full size).
CExposure *Scene(int sx, int sy, float luminance)
{
    const int W = 320, H = 240, PW = 160, PH = 120;
    CExposure *e = MakeGreyExposure(W, H, PW, PH, 0, luminance);
    // Dividing by scale maps a pixel to preview coordinates, so pattern and square match at both
    // sizes: a square at 40..63 in the preview covers 80..127 at full size.
    auto paint = [&](std::uint16_t *rgb, int w, int h, int scale) {
        std::uint32_t seed = 777;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Advances for each pixel, inside the square too, so moving the square leaves the
                // texture elsewhere unchanged.
                seed = seed * 1664525u + 1013904223u;
                const int px = x / scale, py = y / scale;
                const bool square = px >= sx && px < sx + 24 && py >= sy && py < sy + 24;
                // Ranges from 16000 to 48095, which fits 16 bits and stays below the square's
                // 64000.
                const double v = 30000.0 + 14000.0 * std::sin(px * 0.37) * std::cos(py * 0.29) + double(seed >> 20);
                for (int c = 0; c < 3; ++c)
                    rgb[(std::size_t(y) * w + x) * 3 + c] = std::uint16_t(square ? 64000 : v);
            }
    };
    paint(e->m_pBuffer, W, H, 2);
    paint(e->m_pBufferPrev, PW, PH, 1);
    return e;
}

bool AllZero(const std::uint16_t *map, std::size_t n)
{
    return std::all_of(map, map + n, [](std::uint16_t v) { return v == 0; });
}

} // namespace

TEST(AlignmentJobRunner, DeGhostingMarksOnlyTheExposureWithTheMovedObject)
{
    MP_UI_Init("", 2); // the brush's tables, as at the program's start
    SSettingsGuard guard;
    SProductionRunner runner;
    ImageServices::SetPreviewMode(false);
    const SRawImportOptions saved = GetRawImportOptions();
    SRawImportOptions global = saved;
    global.deGhostLocal = false;
    SetRawImportOptions(global);
    const float scale = MP_UI_GetPreviewScalingFactor();
    // Matches the scenes, whose preview is half the full size. The guard does not cover this
    // factor or the import options, so both are put back at the end.
    MP_UI_SetPreviewScalingFactor(0.5f);

    {
        // One exposure: nothing to compare, no job.
        CExposureSeries single;
        single.AddExposure(Scene(40, 40, 0.4f));
        single.UpdateMaster();
        single.CalcDeGhostWeights(0.5f);
        EXPECT_TRUE(AllZero(single.GetExposure(0)->m_pMWeightPrev, 160 * 120));
    }

    CExposureSeries series;
    // The luminance argument does not alter the painted pixels, so still and master have the same
    // picture. The third square covers columns 90..113 and does not overlap the master's 40..63.
    CExposure *still = Scene(40, 40, 0.3f), *master = Scene(40, 40, 0.4f), *moved = Scene(90, 40, 0.5f);
    series.AddExposure(still);
    series.AddExposure(master);
    series.AddExposure(moved);
    ASSERT_EQ(series.GetCount(), 3);
    series.SetMaster(master);
    // A value other than the jobs' own brush, so a brush mode left behind by them would be
    // noticed.
    MP_UI_SetBrushTypeMode(5);
    series.CalcDeGhostWeights(0.5f);
    EXPECT_EQ(MP_UI_GetBrushTypeMode(), 5); // the jobs' round brush is undone once they end
    EXPECT_TRUE(AllZero(still->m_pMWeightPrev, 160 * 120));
    EXPECT_TRUE(AllZero(still->m_pMWeight, 320 * 240));
    EXPECT_FALSE(AllZero(moved->m_pMWeightPrev, 160 * 120));
    EXPECT_FALSE(AllZero(moved->m_pMWeight, 320 * 240));

    // The fusion record holds the reference: the result is its copy.
    ASSERT_TRUE(series.HDR(true));
    EXPECT_EQ(std::memcmp(series.GetResultBufferFull(), master->m_pBuffer, 320 * 240 * 6), 0);

    MP_UI_SetPreviewScalingFactor(scale);
    SetRawImportOptions(saved);
}
