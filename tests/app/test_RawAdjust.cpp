// The main window's RAW development: a loaded photograph developed with
// the real kernels under the "RAW-Entwicklung" progress report.

#include "AppTestUtil.h"
#include "images/exposureseries.h"
#include "tests/images/RawChainFakes.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

using namespace apptest;

namespace {

double Mean(const std::uint16_t *p, std::size_t samples)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < samples; ++i)
        sum += p[i];
    return samples ? sum / double(samples) : 0.0;
}

class RawAdjustTest : public WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("rawadjust", QStringList{"varnookpp_v3_000_neutral.ini"});
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
        HDRMainWindow::SetProgressTitleObserver([this](const QString &t) { titles << t; });
    }
    void TearDown() override
    {
        HDRMainWindow::SetProgressTitleObserver({});
        w.reset();
        m_pWorld.reset();
    }
    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<HDRMainWindow> w;
    QStringList titles;
};

} // namespace

TEST_F(RawAdjustTest, ExposureBrightensTheSeriesItsPreviewAndTheResult)
{
    w->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    CExposureSeries *series = w->m_pExposureSeries;
    ASSERT_NE(series, nullptr);
    CExposure *master = series->GetMaster();
    ASSERT_NE(master, nullptr);
    const std::size_t full = std::size_t(series->m_iWidth) * series->m_iHeight * 3;
    const std::size_t prev = std::size_t(series->m_iWidthPrev) * series->m_iHeightPrev * 3;
    const double before = Mean(master->m_pBuffer, full);
    const double beforePrev = Mean(master->m_pBufferPrev, prev);
    const QSize resultSize = series->GetResultSize(true);
    const double beforeResult =
        Mean(series->GetResultBufferPreview(), std::size_t(resultSize.width()) * resultSize.height() * 3);

    SRawModuleData d = rawfakes::Neutral();
    d.SetValue(SRawModuleData::eEXPOSE_EV, 0.6f);
    titles.clear();
    w->UpdateRAWAdjust(d);

    EXPECT_GT(Mean(master->m_pBuffer, full), before * 1.05);
    EXPECT_GT(Mean(master->m_pBufferPrev, prev), beforePrev * 1.05);
    ASSERT_EQ(series->GetResultSize(true), resultSize);
    EXPECT_GT(Mean(series->GetResultBufferPreview(), std::size_t(resultSize.width()) * resultSize.height() * 3),
              beforeResult * 1.05);
    EXPECT_TRUE(titles.contains("RAW-Entwicklung")) << titles.join(", ").toStdString();
}

TEST_F(RawAdjustTest, WithoutASeriesNothingHappens)
{
    ASSERT_EQ(w->m_pExposureSeries, nullptr);
    SRawModuleData d = rawfakes::Neutral();
    d.SetValue(SRawModuleData::eEXPOSE_EV, 0.6f);
    w->UpdateRAWAdjust(d);
    EXPECT_EQ(w->m_pExposureSeries, nullptr);
    EXPECT_TRUE(titles.isEmpty()) << titles.join(", ").toStdString();
}
