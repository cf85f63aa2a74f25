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

// The de-blur size is read by the background run's sharpening: a click on a
// de-blur button writes it only once that run has given the core back.
TEST_F(PPCoreLockPanel, TheDeBlurButtonWaitsForTheBackgroundRunToGiveWay)
{
    MP_UI_SetDeBlurSize(99);
    testsupport::CYieldingCoreHolder holder;
    ASSERT_TRUE(holder.Start()) << "the background run took the core";
    dock->m_pSharpenCat2PrimeButtonInf->click();
    EXPECT_EQ(holder.Finish(), testsupport::CYieldingCoreHolder::GaveWay());
    EXPECT_EQ(MP_UI_GetDeBlurSize(), 25);
}

} // namespace test_PPCoreLock_local
