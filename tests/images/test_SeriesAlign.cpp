// The series alignment driver, the exposure latitude optimisation and the
// entry that takes the RAW development window's options, with the
// program's job runner on real photographs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "SeriesFakes.h"
#include "core/analysis/MP_lumstats.h"
#include "core/execution/MP_dispatcher.h"
#include "core/operators/exposure/MP_exposure_ev.h"
#include "core/runtime/MP_settings.h"
#include "images/AlignmentJobRunner.h"
#include "images/exposureseries.h"
#include "tests/support/PhotoFixture.h"

using namespace seriesfakes;

namespace test_seriesalign_local {

constexpr int kSW = 640, kSH = 560, kSPW = 160, kSPH = 140;

// Loaded on the first call and shared by the tests, so it is handed out as const. SetUp stops a
// test when it is empty, because Shifted would index into it.
const std::vector<std::uint16_t> &photo()
{
    static const std::vector<std::uint16_t> p = mptest::photoRGB48(kSW, kSH, "/usr/share/backgrounds/mate/nature/Garden.jpg");
    return p;
}

// An exposure showing the photo moved by (dx, dy): image(x + dx, y + dy) =
// photo(x, y), edges repeated.
CExposure *Shifted(int dx, int dy, const QString &name)
{
    CExposure *e = MakeGreyExposure(kSW, kSH, kSPW, kSPH, 0, 0.5f, name);
    // Each target pixel fetches its source, so no holes appear: with dx = 3, x = 10 takes photo
    // column 7 and x = 0 is clamped from -3 to column 0.
    for (int y = 0; y < kSH; ++y)
        for (int x = 0; x < kSW; ++x)
            std::copy_n(&photo()[(std::size_t(std::clamp(y - dy, 0, kSH - 1)) * kSW + std::clamp(x - dx, 0, kSW - 1)) * 3],
                        3, e->m_pBuffer + (std::size_t(y) * kSW + x) * 3);
    // The preview was made while the picture was still level 0 and has to follow the photo now.
    e->RebuildPreviewFromFullSize();
    return e;
}

// Installs the job runner and the re-exposure kernel for the process and removes them afterwards.
// googletest calls TearDown even when SetUp or the body stops at a fatal assertion, so both are
// removed in that case too.
struct SeriesAlign : ::testing::Test {
    int output = MP_UI_GetShowExecuteKernelOutput();
    void SetUp() override
    {
        ASSERT_FALSE(photo().empty());
        ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelReExposePicture", MP_calcPixelReExposePicture));
        CAlignmentThread::SetJobRunner(&CAlignmentJobRunner::Production());
        MP_UI_SetAlignMTBSize(4);
    }
    void TearDown() override
    {
        CAlignmentThread::SetJobRunner(nullptr);
        MP_ClearKernelRegistry();
        MP_UI_SetShowExecuteKernelOutput(output);
    }
};

std::size_t Count(const std::string &out, const char *what)
{
    std::size_t n = 0;
    for (std::size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1))
        ++n;
    return n;
}

} // namespace test_seriesalign_local
using namespace test_seriesalign_local;

// The horizontal shifts 0, 3 and -4 span 7 pixels, and so do the vertical ones 0, -2 and 5. The
// area held by all three frames is therefore 633 x 553.
TEST_F(SeriesAlign, ThreeFramesAreShiftedBackAndCroppedToWhatAllHold)
{
    for (bool crop : {true, false}) {
        SCOPED_TRACE(crop);
        CExposureSeries series;
        CExposure *master = Shifted(0, 0, "a.tif");
        master->m_bMaster = true;
        Fill(series, {master, Shifted(3, -2, "b.tif"), Shifted(-4, 5, "c.tif")});
        MP_UI_SetShowExecuteKernelOutput(0);
        testing::internal::CaptureStdout();
        series.Align(2, true, false, false, false, false, 1.0f, 1.0f, crop, 1, false, nullptr, true, 1);
        const std::string out = testing::internal::GetCapturedStdout();
        // The kernel-output setting is as it was.
        EXPECT_EQ(MP_UI_GetShowExecuteKernelOutput(), 0);
        // One search result for each of the two frames that are not the master.
        EXPECT_EQ(Count(out, "Error:0"), 2u) << out;
        if (crop) {
            EXPECT_EQ(series.m_iWidth, kSW - 7);
            EXPECT_EQ(series.m_iHeight, kSH - 7);
            // The cropped frames show the same scene at the same place.
            const CExposure *b = series.m_vExposures[1], *a = series.m_vExposures[0];
            // x ends below 620 and y below 540, inside the cropped 633 x 553. Rows are indexed
            // with the new width; the old one would skew the comparison. A difference of 600 is
            // about 0.9 % of the 16-bit range.
            for (int y = 10; y < kSH - 20; y += 37)
                for (int x = 10; x < kSW - 20; x += 41)
                    EXPECT_NEAR(b->m_pBuffer[(std::size_t(y) * (kSW - 7) + x) * 3],
                                a->m_pBuffer[(std::size_t(y) * (kSW - 7) + x) * 3], 600)
                        << x << "," << y;
        } else {
            EXPECT_EQ(series.m_iWidth, kSW);
            EXPECT_EQ(series.m_iHeight, kSH);
        }
    }
}

// The crop is switched on here too. With no second frame the shared area is the whole picture, so
// the width stays 640.
TEST_F(SeriesAlign, AMasterAloneRunsNoSearchAndKeepsItsPicture)
{
    CExposureSeries series;
    CExposure *master = Shifted(0, 0, "a.tif");
    master->m_bMaster = true;
    Fill(series, {master});
    // A copy is needed because Align works on the exposure's own buffer.
    const std::vector<std::uint16_t> before(master->m_pBuffer, master->m_pBuffer + std::size_t(kSW) * kSH * 3);
    testing::internal::CaptureStdout();
    series.Align(2, true, true, true, true, true, 1.0f, 1.0f, true, 3, true, nullptr, true, 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Count(out, "to Master"), 0u) << out;
    EXPECT_NE(out.find("0 Pictures found for alignment"), std::string::npos);
    EXPECT_EQ(series.m_iWidth, kSW);
    // Re-exposed forth and back through 16-bit tables: close, not exact.
    int worst = 0;
    // 97 is not a multiple of 3, so the samples step through all three channels. The 512 allowed
    // below is about 0.8 % of the range.
    for (std::size_t i = 0; i < before.size(); i += 97)
        worst = std::max(worst, std::abs(int(before[i]) - int(master->m_pBuffer[i])));
    EXPECT_LE(worst, 512);
}

TEST_F(SeriesAlign, DarkAndBrightFramesAreReExposedForTheSearchOnly)
{
    // Means of 0.02 and below (or 0.98 and above) are lifted for the
    // search; 0.021 is left alone.
    for (float l : {0.02f, 0.021f}) {
        CExposureSeries series;
        CExposure *master = Shifted(0, 0, "a.tif");
        master->m_bMaster = true;
        // The grey level and the luminance stated for the exposure have to agree: 0.02 gives 1311
        // and 0.021 gives 1376.
        const std::uint16_t level = std::uint16_t(std::lround(l * 65535.0f));
        CExposure *dark = MakeGreyExposure(kSW, kSH, kSPW, kSPH, level, l, "dark.tif");
        Fill(series, {master, dark});
        testing::internal::CaptureStdout();
        series.Align(2, true, false, false, false, false, 1.0f, 1.0f, false, 1, false, nullptr, true, 1);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(Count(out, "Umbelichtung von"), l <= 0.02f ? 1u : 0u) << l;
    }
}

// In the first case the middle frame lies halfway, (0.45 - 0.30) / 0.30 = 0.5, and 0.5^1.7 =
// 0.3078 puts it at 0.3923. In the second, 0.40^(5/3) = 0.2171 and 0.45^0.6 = 0.6194 become the
// new ends.
TEST_F(SeriesAlign, LatitudeTargetsFollowThePowerCurve)
{
    struct Case {
        float l[3];
        const char *expect;
    };
    // 0.30 / 0.45 / 0.60: the middle target is 0.30 + 0.30 x 0.5^1.7.
    // 0.40 / 0.42 / 0.45: the range is widened to 0.40^(5/3) .. 0.45^0.6.
    const Case cases[] = {{{0.30f, 0.45f, 0.60f}, "dlum: 0.3923"},
                          {{0.40f, 0.42f, 0.45f}, "Belichtungsdistanz vergrößern Min: 0.217"}};
    MP_UI_SetLuminanzConvRGB(1.0f / 3, 1.0f / 3, 1.0f / 3);
    for (const Case &c : cases) {
        CExposureSeries series;
        std::vector<CExposure *> es;
        for (int i = 0; i < 3; ++i)
            es.push_back(MakeGreyExposure(64, 48, 64, 48, std::uint16_t(std::lround(c.l[i] * 65535.0f)), c.l[i],
                                          QString("e%1.tif").arg(i)));
        es[0]->m_bMaster = true;
        Fill(series, es);
        MP_UI_SetShowExecuteKernelOutput(1);
        testing::internal::CaptureStdout();
        series.OptimizeLatitudeExpose_ByExposureValue();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.expect), std::string::npos) << out;
        EXPECT_EQ(MP_UI_GetShowExecuteKernelOutput(), 1);
        // Selects the first case, since the second has 0.42 in the middle. The exact comparison
        // works because both sides come from the same literal.
        if (c.l[1] == 0.45f) {
            EXPECT_NEAR(MP_UI_GetAverageLuminanceFull(es[1]->m_pBufferPrev, 64, 48), 0.3923f, 0.01f);
        }
    }
    // The luminance weights are process-wide and TearDown does not touch them, so they are set
    // here for later tests. The loop uses EXPECT checks alone, which do not return early, so this
    // line is reached after a failed check too.
    MP_UI_SetLuminanzConvRGB(0.299f, 0.587f, 0.114f);
}

TEST_F(SeriesAlign, TheEntryFollowsTheWindowsGroups)
{
    CExposureSeries series;
    CExposure *master = Shifted(0, 0, "a.tif");
    master->m_bMaster = true;
    Fill(series, {master, Shifted(3, -2, "b.tif")});
    SRawImportOptions options;
    options.alignmentGroup = true; // but no search checked: nothing aligns
    testing::internal::CaptureStdout();
    series.AlignAndOptimize(options, nullptr, true);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("Pictures found for alignment"), std::string::npos);
    // The group and a search inside it are both needed before anything aligns. The same series can
    // be used again because the first call left it unaligned. The master is not counted, so two
    // frames give one picture to align.
    options.alignDisplacement = true;
    testing::internal::CaptureStdout();
    series.AlignAndOptimize(options, nullptr, true);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("1 Pictures found for alignment"), std::string::npos);
    EXPECT_EQ(Count(out, "Error:0"), 1u) << out;
}
