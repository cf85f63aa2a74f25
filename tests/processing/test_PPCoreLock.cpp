// Copying the result into the exposures makes their previews small by bands
// on the core's task pool, and the sharpening panel's de-blur buttons set a
// core setting, while a full-size run in the background may hold the core:
// each asks that run to yield and waits until it has given the core back
// first.

#include "images/exposureseries.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "tests/images/SeriesFakes.h"
#include "tests/processing/SharpenPanelUtil.h"
#include "tests/support/CoreHolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_PPCoreLock_local {

using seriesfakes::Fill;
using seriesfakes::MakeGreyExposure;

TEST(PPCoreLock, CopyingTheResultIntoTheSeriesWaitsForTheBackgroundRunToGiveWay)
{
    CExposureSeries series;
    Fill(series, {MakeGreyExposure(160, 120, 80, 60, 20000, 0.3f)});
    const std::vector<std::uint16_t> result(std::size_t(160) * 120 * 3, 40000);
    testsupport::CYieldingCoreHolder holder;
    ASSERT_TRUE(holder.Start()) << "the background run took the core";
    const auto copied = HDRPostProcessingDockWidget::CopyResultToSeries(series, result.data(), 160, 120);
    const std::vector<std::string> events = holder.Finish();
    EXPECT_EQ(copied, HDRPostProcessingDockWidget::ECopyToSeries::eCOPIED);
    EXPECT_EQ(events, testsupport::CYieldingCoreHolder::GaveWay());
    EXPECT_EQ(series.GetExposure(0)->m_pBufferPrev[0], 40000);
}

class PPCoreLockPanel : public sharpentest::PanelTest
{
};

// The de-blur size, its kernel's division step and the luminance weights
// are read by the background run's sharpening: the panel writes each only
// once that run has given the core back.
TEST_F(PPCoreLockPanel, TheDeBlurSettingsWaitForTheBackgroundRunToGiveWay)
{
    MP_UI_SetDeBlurSize(99);
    MP_UI_SetDeBlurKernelDivStep(99);
    MP_UI_SetLuminanzConvRGB(0.9f, 0.05f, 0.05f);
    const struct {
        const char *what;
        std::function<void()> act;
        std::function<bool()> written;
    } cases[] = {
        {"a de-blur button", [&] { dock->m_pSharpenCat2PrimeButtonInf->click(); },
         [] { return MP_UI_GetDeBlurSize() == 25; }},
        {"the gradient's division step", [&] { dock->SetSharpenCat2PSFKernelDivStepByValues(); },
         [] { return MP_UI_GetDeBlurKernelDivStep() != 99; }},
        {"the luminance weights buttons put back", [&] { dock->ResetSharpenRGBButtons(); },
         [] {
             float r = 0.0f, g = 0.0f, b = 0.0f;
             MP_UI_GetLuminanzConvRGB(&r, &g, &b);
             return r != 0.9f;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::CYieldingCoreHolder holder;
        ASSERT_TRUE(holder.Start()) << "the background run took the core";
        c.act();
        EXPECT_EQ(holder.Finish(), testsupport::CYieldingCoreHolder::GaveWay());
        EXPECT_TRUE(c.written());
    }
}

} // namespace test_PPCoreLock_local
