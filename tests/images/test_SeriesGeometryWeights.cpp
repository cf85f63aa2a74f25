// Series geometry (turns, flip, mirror, crop), the global weight rules,
// the manual weight maps and the congruence of a further image.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "SeriesFakes.h"
#include "core/pixels/MP_zoom.h"
#include "core/pixels/MP_zoomweight.h"
#include "core/runtime/MP_settings.h"
#include "images/exposureseries.h"

using namespace seriesfakes;

namespace {

// A grey exposure whose preview measures the luminance l.
CExposure *AtLuminance(float l, const QString &name = "a.jpg")
{
    const auto level = static_cast<std::uint16_t>(std::lround(l * 65535.0f));
    return MakeGreyExposure(16, 12, 8, 6, level, l, name);
}

} // namespace

TEST(SeriesGeometry, QuarterTurnsSwapTheSizes)
{
    // Without exposures there are no pixels to turn, but the sizes of the series still have to
    // swap.
    CExposureSeries empty;
    empty.m_iWidth = 6000;
    empty.m_iHeight = 4000;
    empty.m_iWidthPrev = 1224;
    empty.m_iHeightPrev = 816;
    empty.RotateRight();
    EXPECT_EQ(QSize(empty.m_iWidth, empty.m_iHeight), QSize(4000, 6000));
    EXPECT_EQ(QSize(empty.m_iWidthPrev, empty.m_iHeightPrev), QSize(816, 1224));
    empty.RotateRight();
    EXPECT_EQ(QSize(empty.m_iWidth, empty.m_iHeight), QSize(6000, 4000));

    CExposureSeries series;
    CExposure *e = MakeGreyExposure(60, 40, 30, 20, 100, 0.4f);
    // The marked sample is followed through all four operations: the left turn puts it in row 59,
    // column 0 of the 40 wide picture, the right turn brings it back to the top left, the mirror
    // moves it to column 59 and the flip to row 39, which is pixel 39 x 60 + 59 = 2399.
    e->m_pBuffer[0] = 9; // top left
    Fill(series, {e});
    EXPECT_EQ(series.RotateLeft(), 0);
    EXPECT_EQ(QSize(series.m_iWidth, series.m_iHeight), QSize(40, 60));
    EXPECT_EQ(QSize(e->m_iWidth, e->m_iHeight), QSize(40, 60));
    EXPECT_EQ(e->m_pBuffer[(59 * 40) * 3], 9); // now bottom left
    EXPECT_EQ(series.RotateRight(), 0);
    EXPECT_EQ(series.Mirror(), 0);
    EXPECT_EQ(e->m_pBuffer[59 * 3], 9); // top right
    EXPECT_EQ(series.Flip(), 0);
    EXPECT_EQ(e->m_pBuffer[(39 * 60 + 59) * 3], 9);
    EXPECT_EQ(QSize(series.m_iWidth, series.m_iHeight), QSize(60, 40));
    EXPECT_EQ(QSize(series.m_iWidthPrev, series.m_iHeightPrev), QSize(30, 20));
}

// The rectangle is given as left, top, right, bottom with the last two exclusive: 1100 - 100 =
// 1000 and 850 - 50 = 800. Since the first channel holds x + y, the new corner must read 100 + 50
// = 150 if the crop starts at the right place.
TEST(SeriesGeometry, ResizeCropsEveryExposureAndRebuildsThePreview)
{
    CExposureSeries series;
    CExposure *a = MakeGreyExposure(1200, 900, 600, 450, 100, 0.3f);
    CExposure *b = MakeGreyExposure(1200, 900, 600, 450, 200, 0.5f);
    for (CExposure *e : {a, b})
        for (int y = 0; y < 900; ++y)
            for (int x = 0; x < 1200; ++x)
                e->m_pBuffer[(static_cast<std::size_t>(y) * 1200 + x) * 3] = static_cast<std::uint16_t>(x + y);
    Fill(series, {a, b});
    // Gives the series its own result buffers, so that the checks after the crop can tell whether
    // it has them again.
    ASSERT_TRUE(series.IExposure::CreateBuffer());
    ASSERT_EQ(series.Resize(100, 50, 1100, 850, true), 0);
    EXPECT_EQ(QSize(series.m_iWidth, series.m_iHeight), QSize(1000, 800));
    float pw = 0, ph = 0;
    MP_UI_calcPreviewResolution(&pw, &ph, nullptr, 1000.0f, 800.0f, MP_UI_GetPreviewSize());
    EXPECT_EQ(QSize(series.m_iWidthPrev, series.m_iHeightPrev), QSize(int(pw), int(ph)));
    EXPECT_GE(IExposure::DisplayBufferSize(), 1000u * 800u * 4u);
    for (CExposure *e : {a, b}) {
        EXPECT_EQ(QSize(e->m_iWidth, e->m_iHeight), QSize(1000, 800));
        EXPECT_EQ(e->m_pBuffer[0], 150);
        // Job 28 rebuilds the preview from the cropped picture.
        std::vector<std::uint16_t> preview(static_cast<std::size_t>(e->m_iWidthPrev) * e->m_iHeightPrev * 3);
        MP_UI_zoomWholePicture(e->m_pBuffer, preview.data(), e->m_iWidthPrev, e->m_iHeightPrev, 1000, 800);
        EXPECT_EQ(std::memcmp(preview.data(), e->m_pBufferPrev, preview.size() * 2), 0);
    }
    EXPECT_NE(series.m_pBuffer, nullptr);
    EXPECT_NE(series.m_pBufferPrev, nullptr);

    // A series without result buffers gets none.
    CExposureSeries bare;
    Fill(bare, {MakeGreyExposure(600, 500, 300, 250, 1, 0.3f)});
    ASSERT_EQ(bare.Resize(0, 0, 550, 500, false), 0);
    EXPECT_EQ(bare.m_pBuffer, nullptr);
    EXPECT_EQ(bare.m_pBufferPrev, nullptr);
}

TEST(SeriesGeometry, ResizeRefusesARectangleOutsideTheImage)
{
    CExposureSeries series;
    CExposure *e = MakeGreyExposure(600, 500, 300, 250, 7, 0.3f);
    Fill(series, {e});
    // Right and bottom may equal the image size but not exceed it, hence 601 and 501. The next two
    // have no width or no height, and the last is reversed. One series serves all seven, since a
    // refusal must leave the sizes as they were.
    const int rects[][4] = {{-1, 0, 100, 100}, {0, -1, 100, 100}, {0, 0, 601, 100}, {0, 0, 100, 501},
                            {50, 0, 50, 100},  {0, 60, 100, 60},  {200, 0, 100, 100}};
    for (const auto &r : rects) {
        EXPECT_EQ(series.Resize(r[0], r[1], r[2], r[3], true), -1) << r[0] << "," << r[1] << "," << r[2] << "," << r[3];
        EXPECT_EQ(QSize(series.m_iWidth, series.m_iHeight), QSize(600, 500));
        EXPECT_EQ(QSize(e->m_iWidth, e->m_iHeight), QSize(600, 500));
    }
}

TEST(SeriesGeometry, DisplayBufferStaysLargeEnoughAfterACrop)
{
    CExposureSeries series;
    CExposure *small = MakeGreyExposure(600, 500, 300, 250, 7, 0.3f);
    Fill(series, {small});
    // A larger picture shown before the crop.
    std::unique_ptr<CExposure> large(MakeGreyExposure(1400, 1000, 700, 500, 900, 0.3f));
    // The display buffer is static, so pictures outside the series share it. The crop needs 500 x
    // 500 x 4 = 1000000 bytes and must not cut the buffer down from 5600000, or the larger picture
    // would be written past its end.
    const std::size_t largeBytes = 1400u * 1000u * 4u;
    ASSERT_NE(IExposure::DisplayBuffer(largeBytes), nullptr);
    ASSERT_EQ(series.Resize(0, 0, 500, 500, true), 0);
    EXPECT_GE(IExposure::DisplayBufferSize(), largeBytes);
    // Rendering the larger picture again must stay inside the buffer.
    const QPixmap pixmap = IExposure::CreatePixmap(large->m_pBuffer, 1400, 1000, 1400, 1000);
    EXPECT_EQ(pixmap.width(), 1400);
}

// Each row is a rule number with the weights expected for luminances 0.2 and 0.7: rule 6 favours
// the dark frame, 8 the bright one, and 1 treats both alike. A new series for each rule keeps
// earlier weights out.
TEST(SeriesWeights, RulesOnTwoExposures)
{
    struct {
        int index;
        float dark, light;
    } cases[] = {{6, 1.0f, 0.1667f}, {8, 0.178f, 1.0f}, {7, 0.632f, 0.775f}, {2, 0.553f, 0.452f}, {1, 0.5f, 0.5f}};
    for (const auto &c : cases) {
        CExposureSeries series;
        CExposure *dark = AtLuminance(0.2f);
        CExposure *light = AtLuminance(0.7f);
        Fill(series, {dark, light});
        series.CalcGlobalHDRWeights(c.index);
        EXPECT_NEAR(dark->m_fGlobalWeight, c.dark, 2e-3f) << c.index;
        EXPECT_NEAR(light->m_fGlobalWeight, c.light, 2e-3f) << c.index;
    }
}

TEST(SeriesWeights, MasterDominantAndSingleExposure)
{
    CExposureSeries four;
    std::vector<CExposure *> e;
    for (int i = 0; i < 4; ++i)
        e.push_back(AtLuminance(0.1f + 0.2f * i));
    Fill(four, e);
    e[1]->m_bMaster = true;
    four.CalcGlobalHDRWeights(5);
    // The luminances are 0.1, 0.3, 0.5 and 0.7 with the master at 0.3. The first and third are
    // both 0.2 away and get the same 0.646; the last is 0.4 away and drops to 0.405.
    const float expected[] = {0.646f, 1.0f, 0.646f, 0.405f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(e[i]->m_fGlobalWeight, expected[i], 1e-3f) << i;

    struct {
        int index;
        float weight;
    } single[] = {{1, 0.5f}, {5, 1.0f}, {6, 1.0f}, {8, 0.1778f}, {0, 0.33f}, {9, 0.33f}};
    for (const auto &c : single) {
        CExposureSeries series;
        CExposure *x = AtLuminance(0.4f);
        // None of the other expected weights equals this preset, so finding 0.33 afterwards means
        // that indexes 0 and 9 left the weight alone.
        x->m_fGlobalWeight = 0.33f;
        Fill(series, {x});
        series.CalcGlobalHDRWeights(c.index);
        EXPECT_NEAR(x->m_fGlobalWeight, c.weight, 1e-3f) << c.index;
    }
}

TEST(SeriesWeights, LuminanceRulesBeyondTheirTableGiveEqualWeights)
{
    // The luminances run from 0.1 to 0.7 in steps of 0.15, so the equal weights cannot come from
    // equal input.
    for (int index : {6, 7, 8}) {
        CExposureSeries series;
        std::vector<CExposure *> e;
        for (int i = 0; i < 5; ++i)
            e.push_back(AtLuminance(0.1f + 0.15f * i));
        Fill(series, e);
        series.CalcGlobalHDRWeights(index);
        for (int i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(e[i]->m_fGlobalWeight, 0.5f) << index << " " << i;
    }
}

TEST(SeriesWeights, CongruenceRules)
{
    {
        // Without the bitmap measures the weights stay.
        CExposureSeries series;
        // Being the master is not enough for a weight of 1 here. This block has to end before the
        // runner below exists, as the runner supplies a congruence.
        CExposure *m = AtLuminance(0.4f);
        m->m_bMaster = true;
        m->m_fGlobalWeight = 0.3f;
        Fill(series, {m});
        series.CalcGlobalHDRWeights(3);
        EXPECT_FLOAT_EQ(m->m_fGlobalWeight, 0.3f);
    }
    CRecordingRunner runner;
    runner.congruence = 0.5f;
    CExposureSeries series;
    CExposure *master = AtLuminance(0.4f);
    CExposure *other = AtLuminance(0.9f);
    CExposure *synthetic = AtLuminance(0.1f);
    master->m_bMaster = true;
    synthetic->m_bSynthetic = true;
    // The synthetic exposure comes first, so the master has to be found by its flag and not by its
    // position. The 0.25 expected for the other exposure is the square of the runner's 0.5.
    Fill(series, {synthetic, master, other});
    series.CalcGlobalHDRWeights(3);
    EXPECT_FLOAT_EQ(master->m_fGlobalWeight, 1.0f);
    EXPECT_FLOAT_EQ(synthetic->m_fGlobalWeight, 1.0f);
    EXPECT_FLOAT_EQ(other->m_fGlobalWeight, 0.25f);
    series.CalcGlobalHDRWeights(4);
    EXPECT_FLOAT_EQ(master->m_fGlobalWeight, 1.0f);
    // b is 0.8 for luminance 0.9, its fourth root 0.9457 and the factor 0.9729, which gives
    // 0.2432. At mid-grey b is 0 and the formula would leave half, 0.125.
    const float b = 2.0f * std::fabs(0.5f - 0.9f);
    EXPECT_NEAR(other->m_fGlobalWeight, (std::pow(b, 0.25f) * 0.5f + 0.5f) * 0.25f, 2e-3f);
}

TEST(SeriesWeights, ClearManualWeightmaps)
{
    CExposureSeries series;
    CExposure *e = AtLuminance(0.4f);
    std::fill(e->m_pMWeight, e->m_pMWeight + 16 * 12, 5);
    std::fill(e->m_pMWeightPrev, e->m_pMWeightPrev + 8 * 6, 5);
    Fill(series, {e});
    series.ClearManualWeightmaps();
    EXPECT_EQ(std::count(e->m_pMWeight, e->m_pMWeight + 16 * 12, 0), 16 * 12);
    EXPECT_EQ(std::count(e->m_pMWeightPrev, e->m_pMWeightPrev + 8 * 6, 0), 8 * 6);
}

TEST(SeriesWeights, CongruenceOfACandidate)
{
    CRecordingRunner runner;
    runner.congruence = 0.5f;
    CExposureSeries series;
    std::vector<CExposure *> e;
    for (int i = 0; i < 3; ++i) {
        e.push_back(AtLuminance(0.3f + 0.1f * i, QString("img%1.jpg").arg(i)));
        e.back()->m_iDateTimeStamp = 36000 + 150 * i; // 10:00:00 .. 10:05:00
    }
    Fill(series, e);
    // 20 pixels wide against 16 in the series. A different size, like an extension that differs in
    // case alone, gives 0 even though the runner is set to 0.5.
    std::unique_ptr<CExposure> other(MakeGreyExposure(20, 12, 10, 6, 1, 0.3f, "x.jpg"));
    EXPECT_EQ(series.CalcCongruence(other.get()), 0.0f); // another size
    std::unique_ptr<CExposure> upper(AtLuminance(0.3f, "x.JPG"));
    EXPECT_EQ(series.CalcCongruence(upper.get()), 0.0f); // another extension
    std::unique_ptr<CExposure> late(AtLuminance(0.3f, "x.jpg"));
    late->m_iDateTimeStamp = 36000 + 900; // 10:15:00
    // The stamp is 600 s after the last frame of a series that spans 300 s, and the 0.5 is lowered
    // to 0.3536. A stamp inside the span or one of -1 lowers nothing.
    EXPECT_NEAR(series.CalcCongruence(late.get()), 0.5f * std::sqrt(0.5f), 1e-5f);
    late->m_iDateTimeStamp = 36000 + 200; // inside the span
    EXPECT_NEAR(series.CalcCongruence(late.get()), 0.5f, 1e-5f);
    late->m_iDateTimeStamp = -1;
    EXPECT_NEAR(series.CalcCongruence(late.get()), 0.5f, 1e-5f);
}

// A preview rebuild shrinks the painted map as a signed map: the preview
// map is the core's box shrink of the full one, and a pattern of -300 and
// +100 averages to a negative mean, not to a value near 32767.
TEST(SeriesWeights, PreviewRebuildShrinksThePaintedMapSigned)
{
    std::unique_ptr<CExposure> e(AtLuminance(0.4f));
    // Even columns hold 100 and odd ones -300, stored as 65236. A 2 x 2 block averages to -100
    // when read as signed, but to 32668 when read as unsigned.
    for (int i = 0; i < 16 * 12; ++i)
        e->m_pMWeight[i] = static_cast<std::uint16_t>(static_cast<std::int16_t>(i % 2 ? -300 : 100));
    ASSERT_TRUE(e->RebuildPreviewFromFullSize());
    // Started at 7, so a cell the shrink left out would not match a negative value in the preview
    // map.
    std::vector<std::int16_t> expected(8 * 6, 7);
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(reinterpret_cast<const std::int16_t *>(e->m_pMWeight),
                                                     expected.data(), 8, 6, 8, 16, 12, 0, 0, 16, 12);
    const auto *preview = reinterpret_cast<const std::int16_t *>(e->m_pMWeightPrev);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), preview));
    for (int i = 0; i < 8 * 6; ++i)
        EXPECT_LT(preview[i], 0) << i;
}
