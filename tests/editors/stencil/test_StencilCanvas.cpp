// The stencil canvas and the overview: layout and zoom maths, the wheel,
// panning, presses on the margin and on a full list, and the overview's
// frame that turns into a cross at deep zoom.
#include "editors/stencil/StencilRadar.h"
#include "tests/editors/stencil/StencilTestUtil.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace stenciltest;

namespace {

// Also sends releases through the type argument. A release names the left button as its cause but
// reports no button as held, as Qt does for a real one.
void press(QWidget *w, QPoint p, QEvent::Type type = QEvent::MouseButtonPress)
{
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// The caller states which buttons are held, because a drag is only recognisable from them; the
// event itself has no causing button.
void move(QWidget *w, QPoint p, Qt::MouseButtons buttons)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A flat picture: the layout only reads its size.
Buffer16 flat(int w, int h) { return Buffer16(size_t(w) * size_t(h) * 3, 30000); }

TEST(StencilCanvas, OpeningZoomAndLimitsFollowTheSmallestStencil)
{
    // Both canvases have the picture's 3:2 shape, so at zoom 1 it fills them. Editing needs a
    // displayed height of about 666.67 pixels: 800 has it at zoom 1, while 400 needs 1.667 and
    // opens ten percent above that, at 1.833. The largest zoom gives the same displayed height in
    // both cases: 800 * 50 = 400 * 100 = 40000.
    const struct {
        QSize contents;
        float initial, max;
        bool editAtOne;
    } cases[] = {{QSize(1200, 800), 1.0f, 50.0f, true}, {QSize(600, 400), 666.6667f / 400.0f * 1.1f, 100.0f, false}};
    for (const auto &c : cases) {
        auto painter = makePainter();
        Buffer16 image = flat(6000, 4000);
        runShown(
            *painter, image, 6000, 4000,
            [&] {
                CStencilLabel *canvas = painter->Canvas();
                EXPECT_NEAR(canvas->GetZoomFactor(), c.initial, 1e-4f) << c.contents.width();
                EXPECT_FLOAT_EQ(canvas->GetZoomFactorMax(), c.max);
                EXPECT_TRUE(canvas->IsStencilEditEnabled());
                // At zoom 1 the smaller canvas drops below the editing height, although it opened
                // above it.
                canvas->SetZoomFactor(1.0f);
                canvas->Update();
                EXPECT_EQ(canvas->IsStencilEditEnabled(), c.editAtOne);
                EXPECT_EQ(canvas->ImageArea().size(), QSizeF(c.contents));
                EXPECT_EQ(canvas->GetZoomRect(), QRectF(0, 0, 1, 1));
            },
            c.contents);
    }
}

TEST(StencilCanvas, WheelStepsReturnAndStopAtTheLimits)
{
    auto painter = makePainter();
    Buffer16 image = flat(6000, 4000);
    runShown(
        *painter, image, 6000, 4000,
        [&] {
            CStencilLabel *canvas = painter->Canvas();
            const float z = canvas->GetZoomFactor();
            canvas->OnWheel(120, QPoint(300, 200));
            EXPECT_NEAR(canvas->GetZoomFactor(), z * 1.1f, 1e-4f);
            canvas->OnWheel(-120, QPoint(300, 200));
            // The tolerance is tight because a step down must divide by 1.1. Multiplying by 0.9
            // instead would turn 1.833 into 2.017 and then 1.815, and the zoom would drift.
            EXPECT_NEAR(canvas->GetZoomFactor(), z, z * 1e-6f);
            // Far above the limit of 100 for a canvas 400 pixels high, so the setter has to clamp;
            // the wheel step after it must not get past the limit either.
            canvas->SetZoomFactor(1000.0f);
            EXPECT_FLOAT_EQ(canvas->GetZoomFactor(), 100.0f);
            canvas->OnWheel(120, QPoint(300, 200));
            EXPECT_FLOAT_EQ(canvas->GetZoomFactor(), 100.0f);
            EXPECT_FLOAT_EQ(canvas->GetZoomStrengthRel(), 1.0f);
            // Below the editing threshold new-stencil mode is left.
            painter->OnSetNewStencil(true);
            // Editing needs about 1.667 on this canvas, so zoom 1 and the step down from it are
            // both too small.
            canvas->SetZoomFactor(1.0f);
            canvas->OnWheel(-120, QPoint(300, 200));
            EXPECT_FALSE(painter->IsNewStencilMode());
        },
        QSize(600, 400));
}

TEST(StencilCanvas, PanningMovesTheCentreOnlyWhenZoomedIn)
{
    auto painter = makePainter();
    Buffer16 image = flat(1500, 1000);
    runShown(
        *painter, image, 1500, 1000,
        [&] {
            CStencilLabel *canvas = painter->Canvas();
            canvas->SetZoomFactor(1.0f);
            canvas->Update();
            // At zoom 1 the whole picture is visible. The press still starts a pan, but the drag
            // has nothing to uncover and the centre stays put.
            press(canvas, QPoint(600, 400));
            EXPECT_TRUE(canvas->IsPanning());
            move(canvas, QPoint(500, 300), Qt::LeftButton);
            EXPECT_EQ(canvas->ZoomCenter(), QPointF(0.5, 0.5));
            // Ends the first drag before the zoom changes, so that the second one starts from its
            // own press.
            press(canvas, QPoint(500, 300), QEvent::MouseButtonRelease);
            canvas->SetZoomFactor(4.0f);
            canvas->Update();
            press(canvas, QPoint(600, 400));
            move(canvas, QPoint(500, 300), Qt::LeftButton);
            press(canvas, QPoint(500, 300), QEvent::MouseButtonRelease);
            // The picture follows the pointer: dragging left and up brings in what lies to the
            // right and below, so both coordinates of the centre grow.
            EXPECT_GT(canvas->ZoomCenter().x(), 0.5);
            EXPECT_GT(canvas->ZoomCenter().y(), 0.5);
        },
        QSize(1200, 800));
}

TEST(StencilCanvas, PressesOnTheMarginOrOnAFullListAddNothing)
{
    auto painter = makePainter();
    painter->SetStencilData(0u, stencil(0.5, 0.5, 0.04f));
    Buffer16 image = flat(1500, 1000);
    const int b = int(CStencilLabel::fBORDER_SIZE);
    // 1200 x 1000 contents: the image is 800 high with 100 pixels above.
    runShown(
        *painter, image, 1500, 1000,
        [&] {
            CStencilLabel *canvas = painter->Canvas();
            // Smaller than the first stencil, so that the sort leaves the
            // new one in the slot it was added to.
            SStencilData &t = const_cast<SStencilData &>(painter->NewStencilData());
            t.bFindBestMatch = false;
            t.fRadiusRel = 0.02f;
            painter->OnSetNewStencil(true);
            // A stencil is selected first, so that the press on the margin has a selection to
            // clear.
            canvas->Select(0);
            // 50 pixels down is inside the 100 pixel band above the image. New-stencil mode must
            // survive this press, since the next one relies on it.
            press(canvas, QPoint(b + 600, b + 50));
            press(canvas, QPoint(b + 600, b + 50), QEvent::MouseButtonRelease);
            EXPECT_FALSE(canvas->IsSelected());
            EXPECT_EQ(canvas->GetNumStencils(), 1u);
            EXPECT_TRUE(painter->IsNewStencilMode());
            // On the image it adds a stencil there and grabs it.
            const QPoint at(b + 300, b + 100 + 200);
            press(canvas, at);
            EXPECT_FALSE(painter->IsNewStencilMode());
            ASSERT_EQ(canvas->GetNumStencils(), 2u);
            EXPECT_TRUE(canvas->IsSelected());
            const SStencilData &d = canvas->GetStencilData(canvas->SelectedIdx());
            EXPECT_NEAR(d.pntDstPosRel.x(), 0.25, 1e-3);
            EXPECT_NEAR(d.pntDstPosRel.y(), 0.25, 1e-3);
            press(canvas, at, QEvent::MouseButtonRelease);
            // A full list leaves new-stencil mode and adds nothing.
            for (unsigned i = 0; i < 200; ++i)
                canvas->SetStencilData(i, stencil(0.1, 0.1, 0.02f));
            painter->OnSetNewStencil(true);
            // This point is on the image, at 0.75 across and 0.5 down, so only the full list can
            // be the reason that nothing is added.
            press(canvas, QPoint(b + 900, b + 500));
            EXPECT_FALSE(painter->IsNewStencilMode());
            EXPECT_EQ(canvas->GetNumStencils(), 200u);
            // The last entry would read 0.75 here if the press had overwritten it.
            EXPECT_NEAR(canvas->GetStencilData(199).pntDstPosRel.x(), 0.1, 1e-6);
        },
        QSize(1200, 1000));
}

TEST(StencilCanvas, TheOverviewFramesTheVisiblePartOrMarksItWithACross)
{
    auto painter = makePainter();
    Buffer16 image = flat(6000, 4000);
    runShown(
        *painter, image, 6000, 4000,
        [&] {
            CStencilLabel *canvas = painter->Canvas();
            CStencilPainterRadarLabel *radar = painter->Radar();
            canvas->SetZoomFactor(1.0f);
            painter->Update();
            EXPECT_FALSE(radar->DrawsCross());
            const QRectF all = radar->ImageArea();
            // With everything visible the frame encloses the whole overview image; its width is
            // one less than the image's.
            EXPECT_NEAR(radar->ZoomMarker().width(), all.width() - 1, 1e-3);
            // At this zoom only a hundredth of each side is visible, too small a part to frame.
            canvas->SetZoomFactor(100.0f);
            painter->Update();
            EXPECT_TRUE(radar->DrawsCross());
            // A click in the overview moves the canvas's centre there.
            canvas->SetZoomFactor(4.0f);
            painter->Update();
            // The mapping is relative to the contents area, so its corner is added to get widget
            // coordinates. Rounding to whole pixels is why the checks below allow 0.01.
            const QPoint at = (radar->MapToImageAera(QPointF(0.3, 0.7)) + radar->contentsRect().topLeft()).toPoint();
            press(radar, at);
            press(radar, at, QEvent::MouseButtonRelease);
            EXPECT_NEAR(canvas->ZoomCenter().x(), 0.3, 0.01);
            EXPECT_NEAR(canvas->ZoomCenter().y(), 0.7, 0.01);
        },
        QSize(600, 400));
    // Without an image: nothing to map.
    EXPECT_EQ(painter->Radar()->GetImagePosRel(QPoint(10, 10)), QPointF(-1, -1));
}

} // namespace
