// The main window's RAW development: a loaded photograph developed with
// the real kernels under the "RAW-Entwicklung" progress report.

#include "AppTestUtil.h"
#include "core/paint/SSePa_Data.h"
#include "editors/EditorWindows.h"
#include "editors/selectivepainter/SePa_ImageContainer.h"
#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "images/exposureseries.h"
#include "tests/images/RawChainFakes.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstring>
#include <memory>
#include <vector>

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

// The window hands the series its painter's own masks: the lens warp
// changes them in place, and the checkerboard shown in empty composite
// slots is no picture to warp.
TEST_F(RawAdjustTest, LensWarpReachesThePaintersOwnMasksButNotTheCheckerboard)
{
    auto *painter = w->findChild<CSelectivePainter *>();
    ASSERT_NE(painter, nullptr);
    constexpr int kW = 32, kH = 24;
    CSePa_MaskContainer &masks = painter->MaskContainer();
    CSePa_ImageContainer &images = painter->ImageContainer();
    masks.tCreateMasks(Helper::CSize(kW, kH));
    images.tCreateImages(Helper::CSize(kW, kH));
    const CSePa_MaskDescription contrast(CSePa_MaskDescription::eMT_STANDARD, CSePa_MaskDescription::eST_CONTRAST_POS);
    TSePa_MaskBuffer &buffer = masks.AccessMaskBuffer(contrast);
    ASSERT_TRUE(buffer.IsValidBuffer());
    std::fill(buffer.GetData(), buffer.GetData() + kW * kH, std::uint16_t(300));
    // Painted but switched off: it must still follow the picture.
    masks.GetBufferParam(contrast).bOccupied = true;
    masks.GetBufferParam(contrast).bActive = false;
    // A composite mask whose slot holds no picture: the checkerboard shows.
    const CSePa_MaskDescription composite(CSePa_MaskDescription::eMT_COMPOSITE, 0u);
    TSePa_MaskBuffer &compositeMask = masks.AccessMaskBuffer(composite);
    ASSERT_TRUE(compositeMask.IsValidBuffer());
    std::fill(compositeMask.GetData(), compositeMask.GetData() + kW * kH, std::uint16_t(700));
    masks.GetBufferParam(composite).bOccupied = true;
    masks.GetBufferParam(composite).bActive = true;
    const TSePa_ImageBuffer &checkerboard = images.AccessCheckerboardBuffer();
    ASSERT_TRUE(checkerboard.IsValidBuffer());
    const std::vector<std::uint16_t> boardBefore(checkerboard.GetData(), checkerboard.GetData() + kW * kH * 3);

    rawfakes::CRecordingScope scope;
    // The warp adds 1 to the first channel of every pixel.
    scope.recorder.action = [](const char *, unsigned width, unsigned height, unsigned short *image, MP_Params *) {
        for (std::size_t i = 0; i < std::size_t(width) * height; ++i)
            ++image[3 * i];
        return 0;
    };
    CExposureSeries series;
    series.m_iWidth = kW;
    series.m_iHeight = kH;
    SRawModuleData d = rawfakes::Neutral();
    d.SetValue(SRawModuleData::eDISTORTION_LENS, 0.7f);
    series.CalcRAWAdjustSelectivePainterMasks(d);

    EXPECT_EQ(buffer.GetData()[0], 301);
    EXPECT_EQ(buffer.GetData()[kW * kH - 1], 301);
    EXPECT_EQ(compositeMask.GetData()[0], 701);
    EXPECT_EQ(std::vector<std::uint16_t>(checkerboard.GetData(), checkerboard.GetData() + kW * kH * 3), boardBefore);
    masks.DestroyMasks();
    images.DestroyImages();
}
