#include "SePa_FakeHost.h"

#include "core/paint/SSePa_Data.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using MD = CSePa_MaskDescription;
using P = CSePa_Painter;

const MD kMask(MD::eMT_STANDARD, 0u);

// The paint-tool set of the test mask: a brush of `size` pixels, full
// opacity, no edge detection, no softness.
void setBrush(SePa_FakeHost &host, int size, float opacity = 1.0f)
{
    CSePa_PaintParam &p = host.GetPaintParam(kMask);
    p.SetBrushSizeRel(float(size - 2) / 1022.0f);
    p.SetOpacityRel(opacity);
    p.SetEdgeDetectRel(0.0f);
    p.SetSoftnessRel(0.0f);
    ASSERT_EQ(p.GetParam().iBrushSize, size);
}

struct PainterTest : ::testing::Test
{
    SePa_FakeHost host;
    P &painter = host.Painter();
    CSePa_MaskContainer &masks = host.MaskContainer();

    void SetUp() override
    {
        ASSERT_FALSE(host.m_Source.empty()) << "photograph fixture missing";
        host.Open();
        masks.OnSelectMask(kMask);
        setBrush(host, 9);
    }
    TSePa_MaskBuffer &mask() { return masks.AccessSelectedMaskBuffer(); }
    std::vector<std::uint16_t> samples() { return {mask().GetData(), mask().GetData() + mask().GetPixelCount()}; }
    // One press and release at (x, y) in the given mode, as the image view
    // drives it; returns EndDrawBlock's answer.
    bool dab(P::EMode mode, QPoint pos)
    {
        painter.SetActive(mode, -1);
        painter.GenerateBrush(pos, pos);
        painter.BeginDrawBlock();
        painter.CommitBrush();
        return painter.EndDrawBlock();
    }
    // Marks every result sample so a recalculation shows where it wrote.
    void markResult()
    {
        Helper::SImageMetric r = painter.GetDestImage();
        std::fill_n(r.buffer, std::size_t(r.size.width()) * r.size.height() * 3, 12345);
    }
    bool resultMarkedAt(int x, int y)
    {
        Helper::SImageMetric r = painter.GetDestImage();
        return r.buffer[3 * (std::size_t(y) * r.size.width() + x)] == 12345;
    }
};

TEST_F(PainterTest, OneDabRecalculatesItsWindowOnAnActiveMaskAndTheWholeImageOtherwise)
{
    struct Case
    {
        bool activeBefore;
        const char *line;
        bool farCornerRewritten;
    };
    for (const Case c : {Case{true, "Brush area only: Yes", false}, Case{false, "Brush area only: No", true}}) {
        masks.ClearSelectedMask();
        masks.GetSelectedMaskBufferParam().bActive = c.activeBefore;
        markResult();
        testing::internal::CaptureStdout();
        const bool calculated = dab(P::eMODE_ADD, QPoint(10, 10));
        const std::string out = testing::internal::GetCapturedStdout();
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(calculated);
        EXPECT_EQ(painter.GetCommittedCount(), 1u);
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        EXPECT_NE(out.find("1 Brush(es) has/have been committed."), std::string::npos);
        EXPECT_NE(out.find("Calculation: MP_SUCCESS"), std::string::npos) << out;
        // The dab's own pixel is always recalculated, the far corner only
        // for a whole-image pass.
        EXPECT_FALSE(resultMarkedAt(10, 10));
        EXPECT_EQ(!resultMarkedAt(63, 47), c.farCornerRewritten);
        EXPECT_GT(samples()[10 * 64 + 10], 0);
        EXPECT_TRUE(masks.GetSelectedMaskBufferParam().bActive) << "the first dab switches the mask on";
    }
}

TEST_F(PainterTest, AStrokeOutsideCommitsNothingAndKeepsItsUndoCopy)
{
    painter.SetActive(P::eMODE_ADD, -1);
    painter.BeginDrawBlock();
    for (QPoint p : {QPoint(-5, 3), QPoint(70, 10), QPoint(3, 48)}) {
        painter.GenerateBrush(p, p);
        EXPECT_FALSE(painter.GetBrush().IsValid());
        painter.CommitBrush();
    }
    EXPECT_FALSE(painter.EndDrawBlock());
    EXPECT_EQ(painter.GetBlock(), P::eBLOCK_NONE);
    EXPECT_EQ(masks.UndoCount(), 1);
    EXPECT_EQ(samples(), std::vector<std::uint16_t>(64 * 48, 0));
}

TEST_F(PainterTest, DabSpacingFollowsTheBrushSize)
{
    for (auto [size, distance] : {std::pair{3, 1}, {7, 1}, {12, 3}, {20, 5}, {100, 5}}) {
        setBrush(host, size);
        EXPECT_EQ(painter.MinAddDistance(), distance) << size;
    }
    // Inside a stroke a dab closer than the spacing to the last one is
    // skipped.
    setBrush(host, 100);
    painter.SetActive(P::eMODE_ADD, -1);
    painter.BeginDrawBlock();
    // (23, 24) lies 5 px from (20, 20); (24, 23) only 1.4 px from (23, 24),
    // (25, 20) 4.5 px; (28, 24) 5 px again.
    for (QPoint p : {QPoint(20, 20), QPoint(23, 24), QPoint(24, 23), QPoint(25, 20), QPoint(28, 24)}) {
        painter.GenerateBrush(p, p);
        painter.CommitBrush();
    }
    EXPECT_EQ(painter.GetCommittedCount(), 3u);
    painter.EndDrawBlock();
}

TEST_F(PainterTest, DrawModesAddSubtractClipAndSmoothTheMask)
{
    setBrush(host, 9, 0.5f);
    const int centre = 20 * 64 + 20;
    struct Case
    {
        P::EMode mode;
        std::uint16_t before;
        bool (*check)(std::uint16_t);
    };
    const Case cases[] = {
        {P::eMODE_ADD, 0, [](std::uint16_t v) { return v > 20000; }},
        {P::eMODE_ADD_CLIP, 0, [](std::uint16_t v) { return v > 0 && v <= 32768; }},
        {P::eMODE_SUBTRACT, 65535, [](std::uint16_t v) { return v < 45000; }},
        {P::eMODE_SUBTRACT_CLIP, 65535, [](std::uint16_t v) { return v < 65535 && v >= 32767; }},
    };
    for (const Case &c : cases) {
        std::fill_n(mask().GetData(), mask().GetPixelCount(), c.before);
        dab(c.mode, QPoint(20, 20));
        EXPECT_TRUE(c.check(samples()[centre])) << int(c.mode) << " gave " << samples()[centre];
    }
    // Smoothing a hard edge under the brush softens it.
    std::uint16_t *m = mask().GetData();
    for (int i = 0; i < 64 * 48; ++i)
        m[i] = (i % 64) < 20 ? 65535 : 0;
    dab(P::eMODE_SMOOTH, QPoint(20, 20));
    EXPECT_GT(samples()[centre], 0);
    EXPECT_LT(samples()[centre - 1], 65535);
}

TEST_F(PainterTest, PicksAndFills)
{
    // Preview: the overlay shows the selection, and a position outside
    // clears it.
    painter.SetActive(P::eMODE_PICK, -1);
    host.GetPaintParam(kMask).SetToleranceRel(0.5f);
    painter.Pick(QPoint(30, 30), true);
    const TSePa_MaskBuffer &overlay = masks.AccessOverlayMaskBuffer();
    EXPECT_TRUE(overlay.IsOccupied());
    EXPECT_FALSE(masks.GetOverlayMaskImage().isNull());
    painter.Pick(QPoint(-1, 30), true);
    EXPECT_FALSE(overlay.IsOccupied());
    EXPECT_TRUE(std::all_of(overlay.GetData(), overlay.GetData() + overlay.GetPixelCount(),
                            [](std::uint16_t v) { return v == 0; }));

    // A committed pick merges into the selected mask and recalculates.
    painter.BeginPickBlock();
    painter.Pick(QPoint(30, 30), false);
    EXPECT_GT(samples()[30 * 64 + 30], 30000);
    EXPECT_TRUE(painter.EndPickBlock());
    EXPECT_TRUE(masks.GetSelectedMaskBufferParam().bActive);

    // A fill of an empty mask sets every pixel to the opacity level; a
    // fill outside changes nothing but still recalculates at the release.
    masks.ClearSelectedMask();
    setBrush(host, 9, 0.25f);
    painter.SetActive(P::eMODE_FILL, -1);
    painter.BeginFillBlock();
    painter.Fill(QPoint(64, 0));
    EXPECT_EQ(samples(), std::vector<std::uint16_t>(64 * 48, 0));
    painter.Fill(QPoint(5, 5));
    const auto level = std::uint16_t(std::lround(host.GetPaintParam(kMask).GetParam().fOpacity * 65535.0f));
    EXPECT_GT(level, 16000);
    // The engine fills 192 below the level it is given.
    EXPECT_EQ(samples(), std::vector<std::uint16_t>(64 * 48, std::uint16_t(level - 192)));
    EXPECT_TRUE(painter.EndFillBlock());
    EXPECT_EQ(masks.UndoCount(), 2) << "one undo step per gesture";
}

TEST_F(PainterTest, BlocksOpenOnlyInTheirModeAndReadMaskValues)
{
    painter.SetActive(P::eMODE_PICK, -1);
    painter.BeginDrawBlock();
    painter.BeginFillBlock();
    EXPECT_EQ(painter.GetBlock(), P::eBLOCK_NONE);
    painter.BeginPickBlock();
    // A mode change leaves the block recorded; the new mode's End does not
    // match it.
    painter.SetActive(P::eMODE_FILL, 3);
    EXPECT_FALSE(painter.EndFillBlock());
    EXPECT_EQ(painter.GetBlock(), P::eBLOCK_PICK);
    painter.SetActive(P::eMODE_NONE, 3);
    EXPECT_EQ(painter.GetDataId(), -1);

    mask().GetData()[5 * 64 + 7] = 4242;
    painter.SetActive(P::eMODE_PICK_MASK, 9);
    QSignalSpy picked(&painter, &P::SigPixelPicked);
    QSignalSpy stopped(&painter, &P::SigStopPainting);
    painter.BeginPickMaskBlock();
    painter.PickMask(QPoint(7, 5));
    painter.PickMask(QPoint(64, 5));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][0].toInt(), 9);
    EXPECT_EQ(picked[0][1].value<unsigned short>(), 4242);
    EXPECT_TRUE(painter.EndPickMaskBlock());
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_FALSE(painter.GetBrush().IsValid()) << "no brush outline outside the draw modes";
}

TEST_F(PainterTest, RecordForOutsideUsersHasMasksButNoImages)
{
    dab(P::eMODE_ADD, QPoint(10, 10));
    painter.PrepareData(true);
    EXPECT_NE(painter.Data().pSourceImage, nullptr);
    EXPECT_EQ(painter.Data().iImageWidth, 64);

    painter.PrepareData(false);
    const SSePa_Data &d = *host.GetData();
    EXPECT_EQ(d.pSourceImage, nullptr);
    EXPECT_EQ(d.pDestImage, nullptr);
    EXPECT_EQ(d.pHDRImage, nullptr);
    EXPECT_EQ(d.iImageWidth, 0);
    EXPECT_EQ(d.iImageHeight, 0);
    EXPECT_EQ(d.iMaskWidth, 64);
    EXPECT_EQ(d.iMaskHeight, 48);
    EXPECT_EQ(d.pStandardMask[0], mask().GetData());
    EXPECT_EQ(d.iStandardActive[0], 1);
    // A composite mask that is switched on shows the checkerboard.
    TSePa_MaskBuffer &comp = masks.AccessMaskBuffer(MD(MD::eMT_COMPOSITE, 0u));
    comp.m_pParam->bActive = true;
    painter.PrepareData(false);
    EXPECT_EQ(d.pCompositeImage[0], host.ImageContainer().AccessCheckerboardBuffer().GetData());

    // Whatever frees the masks leaves the record without their pointers.
    masks.DestroyMasks();
    EXPECT_EQ(d.pStandardMask[0], nullptr);
    EXPECT_EQ(d.iMaskWidth, 0);
}

TEST_F(PainterTest, ExitLeavesTheRecordForOutsideUsers)
{
    dab(P::eMODE_ADD, QPoint(10, 10));
    painter.Exit();
    EXPECT_FALSE(painter.GetDestImage().IsValid());
    EXPECT_EQ(host.GetData()->pDestImage, nullptr);
    EXPECT_NE(host.GetData()->pStandardMask[0], nullptr);
}

TEST(Painter, OpeningRefusesMissingOrMismatchedImages)
{
    {
        SePa_FakeHost host;
        EXPECT_THROW(host.Painter().tInit(63), CSePa_ExceptionMasksNotAvailable);
    }
    {
        SePa_FakeHost host;
        host.SetHDRSize(32, 48);
        EXPECT_THROW(host.Open(), Helper::CExceptionInvalidImageMetric);
    }
    {
        SePa_FakeHost host;
        host.MaskContainer().tCreateMasks(Helper::CSize(64, 48));
        host.m_HDR.clear();
        EXPECT_THROW(host.Painter().tInit(63), Helper::CExceptionInvalidImageMetric);
    }
    {
        // The result starts as a copy of the source.
        SePa_FakeHost host;
        host.Open(1);
        const Helper::SImageMetric r = host.Painter().GetDestImage();
        ASSERT_TRUE(r.IsValid());
        EXPECT_TRUE(std::equal(host.m_Source.begin(), host.m_Source.end(), r.buffer));
        EXPECT_EQ(host.Painter().GetTypeMask(), 1u);
    }
}

} // namespace
