#include "SePa_FakeHost.h"

#include "editors/selectivepainter/SePa_Image.h"
#include "editors/selectivepainter/SePa_Radar.h"
#include "gui/widgets/HDRCursor.h"
#include "gui/widgets/ShortcutHelper.h"

#include <QFile>
#include <QShortcut>
#include <QTemporaryDir>

#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace test_SePa_Image_local {

using MD = CSePa_MaskDescription;
using P = CSePa_Painter;

const MD kMask(MD::eMT_STANDARD, 0u);

// Records the region of every paint event the view receives.
class PaintRecorder : public QObject
{
public:
    std::vector<QRegion> regions;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent *>(e)->region());
        return false;
    }
};

// The editor window's part in the tests: the fake host, the view and the
// radar, with every SigUpdate handed back to both in the window's order.
struct Rig
{
    std::unique_ptr<SePa_FakeHost> host;
    std::unique_ptr<CSePa_Image> view;
    std::unique_ptr<CSePa_Radar> radar;

    Rig(int w, int h, QSize viewSize = QSize(400, 300), bool open = true)
    {
        host = std::make_unique<SePa_FakeHost>(w, h);
        view = std::make_unique<CSePa_Image>(host.get());
        radar = std::make_unique<CSePa_Radar>(host.get());
        auto distribute = [this](quint32 f) {
            view->Update(f);
            radar->Update(f);
        };
        QObject::connect(view.get(), &CSePa_Image::SigUpdate, distribute);
        QObject::connect(radar.get(), &CSePa_Radar::SigUpdate, distribute);
        QObject::connect(view.get(), &CSePa_Image::SigSetZoomAera, radar.get(), &CSePa_Radar::OnSetZoomAera);
        QObject::connect(radar.get(), &CSePa_Radar::SigSetZoomCenter, view.get(), &CSePa_Image::OnSetZoomCenter);
        QObject::connect(radar.get(), &CSePa_Radar::SigWheel, view.get(), &CSePa_Image::OnWheel);
        if (open) {
            host->Open();
            host->MaskContainer().OnSelectMask(kMask);
        }
        view->resize(viewSize);
        view->show();
        radar->resize(318, 238);
        radar->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->Init();
        radar->Init();
        distribute(eUPDATE_RESULT | eUPDATE_SOURCE);
    }
    P &painter() { return host->Painter(); }
    TSePa_MaskBuffer &mask() { return host->MaskContainer().AccessSelectedMaskBuffer(); }
    std::uint16_t maskAt(QPoint p) { return mask().GetData()[std::size_t(p.y()) * mask().GetWidth() + p.x()]; }
    void setBrush(int size)
    {
        CSePa_PaintParam &p = host->GetPaintParam(kMask);
        p.SetBrushSizeRel(float(size - 2) / 1022.0f);
        p.SetOpacityRel(1.0f);
        p.SetEdgeDetectRel(0.0f);
        p.SetSoftnessRel(0.0f);
        p.SetToleranceRel(0.5f);
    }
};

} // namespace test_SePa_Image_local

using namespace test_SePa_Image_local;

// On a 400 x 300 view: factor 1 fits the image and centres it, the largest
// factor is ten times the 1:1 factor, wheel steps multiply by 1.1 and
// 0.9090909 (a delta of 0 zooms in) and stay within the limits.
TEST(SePaImage, GeometryTable)
{
    struct Row
    {
        int w, h;
        QRect fitted; // the image rectangle at factor 1
        float oneToOne;
    };
    const Row rows[] = {
        {800, 600, QRect(0, 0, 400, 300), 2.0f},
        {1600, 600, QRect(0, 75, 400, 150), 4.0f},
        {200, 600, QRect(150, 0, 100, 300), 2.0f},
        {400, 300, QRect(0, 0, 400, 300), 1.0f},
        {100, 75, QRect(0, 0, 400, 300), 1.0f}, // smaller than the view: shown fitted, 1:1 clamps to 1
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
        Rig rig(r.w, r.h);
        CSePa_Image &v = *rig.view;
        EXPECT_FLOAT_EQ(v.GetZoomFactor(), 1.0f);
        EXPECT_EQ(v.GetImageRect(), r.fitted);
        EXPECT_EQ(v.iPaintingRect(), r.fitted);
        EXPECT_FLOAT_EQ(v.SizeToZoomFactor(1.0f), r.oneToOne);
        EXPECT_FLOAT_EQ(v.GetZoomFactorMax(), std::max(1.0f, 10.0f * std::max(r.w / 400.0f, r.h / 300.0f)));
        EXPECT_NEAR(v.GetZoomAera().width(), 1.0, 0.01);
        EXPECT_NEAR(v.GetZoomAera().height(), 1.0, 0.01);

        QSignalSpy aera(&v, &CSePa_Image::SigSetZoomAera);
        v.OnWheel(120);
        EXPECT_FLOAT_EQ(v.GetZoomFactor(), std::min(1.1f, v.GetZoomFactorMax()));
        v.OnWheel(0);
        EXPECT_FLOAT_EQ(v.GetZoomFactor(), std::min(1.1f * 1.1f, v.GetZoomFactorMax()));
        v.OnWheel(-120);
        EXPECT_FLOAT_EQ(v.GetZoomFactor(), std::min(1.1f * 1.1f, v.GetZoomFactorMax()) * 0.9090909f);
        EXPECT_EQ(aera.count(), 3);
        for (int i = 0; i < 100; ++i)
            v.OnZoomIn();
        EXPECT_FLOAT_EQ(v.GetZoomFactor(), v.GetZoomFactorMax());
        EXPECT_FLOAT_EQ(v.GetZoomStrengthRel(), 1.0f);
        for (int i = 0; i < 100; ++i)
            v.OnZoomOut();
        EXPECT_FLOAT_EQ(v.GetZoomFactor(), 1.0f);
        v.OnZoom1To1();
        EXPECT_TRUE(v.Is1To1Zoom());
        if (r.oneToOne > 1.0f) {
            EXPECT_EQ(v.GetImageRect().size(), QSize(r.w, r.h));
            EXPECT_FLOAT_EQ(v.GetProjectionScale(), 1.0f);
        }
    }
}

// A narrow image stays centred across at any zoom while the other axis
// pans; a centre request is clamped so the view stays on the image.
TEST(SePaImage, NarrowImageStaysCentred)
{
    Rig rig(200, 600);
    CSePa_Image &v = *rig.view;
    v.SetZoomStrengthRel(0.3f); // factor about 3: 300 x 900 display pixels
    ASSERT_GT(v.GetImageRect().height(), 300);
    ASSERT_LE(v.GetImageRect().width(), 400);
    for (const QPointF c : {QPointF(0, 0), QPointF(1, 1), QPointF(0.2, 0.5)}) {
        v.OnSetZoomCenter(c);
        const QRect r = v.GetImageRect();
        EXPECT_DOUBLE_EQ(v.GetZoomCenter().x(), 0.5);
        EXPECT_LE(std::abs(r.left() + r.right() - 399), 1) << "not centred across";
        // The image always covers the view's height.
        EXPECT_LE(r.top(), 0);
        EXPECT_GE(r.bottom(), 299);
    }
    v.OnSetZoomCenter(QPointF(0.5, 0.0));
    EXPECT_EQ(v.GetImageRect().top(), 0);
    EXPECT_DOUBLE_EQ(v.GetZoomAera().y(), 0.0);
    v.OnSetZoomCenter(QPointF(0.5, 1.0));
    EXPECT_EQ(v.GetImageRect().bottom(), 299);
}

// The pixel under the mouse: the view's corners and the image rectangle's
// corners land on the image pixels shown there, at the fitted size, at 1:1
// and magnified.
TEST(SePaImage, GetImagePosMapsCornersExactly)
{
    Rig rig(400, 300);
    CSePa_Image &v = *rig.view;
    using C = Helper::CPoint;
    EXPECT_EQ(v.GetImagePos(C(0, 0)), C(0, 0));
    EXPECT_EQ(v.GetImagePos(C(399, 299)), C(399, 299));
    EXPECT_EQ(v.GetImagePos(C(200, 150)), C(200, 150));
    EXPECT_EQ(v.GetImagePos(C(-1, 5)), C(-1, -1));
    // Magnified 4 x around the centre: every display pixel of image pixel
    // (x, y) maps to it.
    v.SetZoomStrengthRel(Helper::MathLogB(1.1f, 4.0f) / Helper::MathLogB(1.1f, v.GetZoomFactorMax()));
    ASSERT_NEAR(v.GetZoomFactor(), 4.0f, 1e-3f);
    const QRect r = v.GetImageRect();
    ASSERT_EQ(r.size(), QSize(1600, 1200));
    // Image pixel i covers display pixels 4i .. 4i + 3 from the image's edge.
    auto under = [&](int px, int py) { return C((px - r.left()) / 4, (py - r.top()) / 4); };
    for (const QPoint p : {QPoint(0, 0), QPoint(399, 299), QPoint(1, 2), QPoint(2, 1), QPoint(200, 150)})
        EXPECT_EQ(v.GetImagePos(C(p.x(), p.y())), under(p.x(), p.y())) << p.x() << "," << p.y();
    // At the far corner of the image.
    v.OnSetZoomCenter(QPointF(1, 1));
    EXPECT_EQ(v.GetImageRect().bottomRight(), QPoint(399, 299));
    EXPECT_EQ(v.GetImagePos(C(399, 299)), C(399, 299));
    EXPECT_EQ(v.GetImagePos(C(396, 296)), C(399, 299));
    EXPECT_EQ(v.GetImagePos(C(395, 295)), C(398, 298));
    // Fitted larger image: the view's first pixel is the image's first.
    Rig big(800, 600);
    EXPECT_EQ(big.view->GetImagePos(C(0, 0)), C(0, 0));
    EXPECT_EQ(big.view->GetImagePos(C(399, 299)), C(798, 598));
}

// Empty view, no image, or a panorama so long that its fitted height
// rounds to 0: nothing breaks, and the panorama is shown one pixel high.
TEST(SePaImage, DegenerateImagesAndViews)
{
    Rig none(64, 48, QSize(400, 300), false);
    EXPECT_TRUE(none.view->GetImage().isNull());
    EXPECT_FLOAT_EQ(none.view->GetZoomFactorMax(), 0.0f);
    none.view->OnWheel(1);
    EXPECT_TRUE(none.view->GetImageRect().isNull());
    EXPECT_EQ(none.view->GetImagePos(Helper::CPoint(10, 10)), Helper::CPoint(-1, -1));

    Rig pano(20000, 3);
    EXPECT_EQ(pano.view->GetImageRect(), QRect(0, 150, 400, 1));
    EXPECT_EQ(pano.view->GetImagePos(Helper::CPoint(399, 150)), Helper::CPoint(19950, 0));
}

// A press, moves and a release in add mode paint the mask along the path,
// open and close one draw block and recalculate once.
TEST(SePaImage, StrokePaintsTheMaskAlongThePath)
{
    Rig rig(400, 300);
    rig.setBrush(21);
    rig.painter().SetActive(P::eMODE_ADD, -1);
    QSignalSpy updates(rig.view.get(), &CSePa_Image::SigUpdate);
    QTest::mouseMove(rig.view.get(), QPoint(50, 100));
    testing::internal::CaptureStdout();
    QTest::mousePress(rig.view.get(), Qt::LeftButton, {}, QPoint(50, 100));
    for (int x = 54; x <= 250; x += 4)
        QTest::mouseMove(rig.view.get(), QPoint(x, 100));
    QTest::mouseRelease(rig.view.get(), Qt::LeftButton, {}, QPoint(250, 100));
    const std::string out = testing::internal::GetCapturedStdout();
    auto count = [&](const std::string &s) {
        int n = 0;
        for (size_t p = out.find(s); p != std::string::npos; p = out.find(s, p + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("BeginDrawBlock()"), 1);
    EXPECT_EQ(count("EndDrawBlock()"), 1);
    EXPECT_EQ(rig.painter().GetBlock(), P::eBLOCK_NONE);
    EXPECT_EQ(rig.host->MaskContainer().UndoCount(), 1);
    for (int x = 50; x <= 250; x += 5)
        EXPECT_GT(rig.maskAt(QPoint(x, 100)), 0) << x;
    EXPECT_EQ(rig.maskAt(QPoint(150, 130)), 0);
    EXPECT_EQ(rig.maskAt(QPoint(300, 100)), 0);
    EXPECT_EQ(updates.last().at(0).toUInt(), quint32(eUPDATE_RESULT));
    // Moves in a draw mode ask for the brush and a partial repaint.
    EXPECT_EQ(updates.at(2).at(0).toUInt(), quint32(eUPDATE_BRUSH | eUPDATE_PARTIAL));
}

// A stroke dragged out of the image keeps painting along its edge.
TEST(SePaImage, DragOutsideKeepsPaintingOnTheEdge)
{
    Rig rig(200, 300); // shown at 100..299 across the 400-pixel view
    rig.setBrush(150);
    rig.painter().SetActive(P::eMODE_ADD, -1);
    ASSERT_EQ(rig.view->iPaintingRect(), QRect(100, 0, 200, 300));
    QTest::mouseMove(rig.view.get(), QPoint(280, 50));
    QTest::mousePress(rig.view.get(), Qt::LeftButton, {}, QPoint(280, 50));
    for (int y = 50; y <= 250; y += 4)
        QTest::mouseMove(rig.view.get(), QPoint(360, y));
    EXPECT_EQ(rig.view->GetBrushPos(), Helper::CPoint(299, 250));
    QTest::mouseRelease(rig.view.get(), Qt::LeftButton, {}, QPoint(360, 250));
    for (int y = 60; y <= 240; y += 10)
        EXPECT_GT(rig.maskAt(QPoint(199, y)), 0) << y;
    // Outside a stroke a position beside the image places no brush.
    QTest::mouseMove(rig.view.get(), QPoint(360, 100));
    EXPECT_EQ(rig.view->GetBrushPos(), Helper::CPoint(-1, -1));
}

// The second press of a double click (same spot, no move) starts no
// second fill, pick or mask-pick block; a press elsewhere does.
TEST(SePaImage, RepeatedPressStartsNoSecondBlock)
{
    struct Row
    {
        P::EMode mode;
        P::EBlock block;
    };
    for (const Row r : {Row{P::eMODE_FILL, P::eBLOCK_FILL}, Row{P::eMODE_PICK, P::eBLOCK_PICK}}) {
        SCOPED_TRACE(int(r.mode));
        Rig rig(400, 300);
        rig.setBrush(9);
        rig.painter().SetActive(r.mode, -1);
        const QPoint p(120, 80);
        QTest::mousePress(rig.view.get(), Qt::LeftButton, {}, p);
        EXPECT_EQ(rig.painter().GetBlock(), r.block);
        QTest::mouseRelease(rig.view.get(), Qt::LeftButton, {}, p);
        EXPECT_EQ(rig.painter().GetBlock(), P::eBLOCK_NONE);
        EXPECT_GT(rig.maskAt(p), 0);
        const int undo = rig.host->MaskContainer().UndoCount();
        QTest::mousePress(rig.view.get(), Qt::LeftButton, {}, p);
        EXPECT_EQ(rig.painter().GetBlock(), P::eBLOCK_NONE);
        EXPECT_EQ(rig.host->MaskContainer().UndoCount(), undo);
        QTest::mouseRelease(rig.view.get(), Qt::LeftButton, {}, p);
        QTest::mousePress(rig.view.get(), Qt::LeftButton, {}, p + QPoint(1, 0));
        EXPECT_EQ(rig.painter().GetBlock(), r.block);
        QTest::mouseRelease(rig.view.get(), Qt::LeftButton, {}, p + QPoint(1, 0));
    }
}

// Over the image in pick or fill mode the application cursor becomes the
// pipette or the fill cursor; outside those modes and on leaving it is
// restored. (The view loads the cursors itself when no main window did.)
TEST(SePaImage, ToolCursorsOverTheImage)
{
    Rig rig(400, 300);
    QCursor::setPos(rig.view->mapToGlobal(QPoint(100, 100)));
    if (rig.view->mapFromGlobal(QCursor::pos()) != QPoint(100, 100)) GTEST_SKIP() << "no cursor position here";
    rig.painter().SetActive(P::eMODE_FILL, -1);
    rig.view->Update(eUPDATE_REFRESH);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    ASSERT_NE(HDRCursor::Fill.pixmap().cacheKey(), HDRCursor::Pipette.pixmap().cacheKey());
    EXPECT_EQ(QApplication::overrideCursor()->pixmap().cacheKey(), HDRCursor::Fill.pixmap().cacheKey());
    rig.painter().SetActive(P::eMODE_PICK, -1);
    rig.view->Update(eUPDATE_REFRESH);
    EXPECT_EQ(QApplication::overrideCursor()->pixmap().cacheKey(), HDRCursor::Pipette.pixmap().cacheKey());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(rig.view.get(), &leave);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    rig.view->Update(eUPDATE_REFRESH);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    rig.painter().SetActive(P::eMODE_ADD, -1);
    rig.view->Update(eUPDATE_REFRESH);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Holding the right button shows the unedited source and pans; the
// release brings the result back.
TEST(SePaImage, RightButtonShowsTheSource)
{
    Rig rig(400, 300);
    Helper::SImageMetric result = rig.painter().GetDestImage();
    std::fill_n(result.buffer, std::size_t(400) * 300 * 3, std::uint16_t(0x1200));
    rig.view->Update(eUPDATE_RESULT);
    const QPoint p(30, 40);
    EXPECT_EQ(rig.view->GetImage().pixel(p), qRgb(0x12, 0x12, 0x12));
    const std::uint16_t *src = rig.host->m_Source.data() + 3 * (40 * 400 + 30);
    QTest::mousePress(rig.view.get(), Qt::RightButton, {}, p);
    EXPECT_TRUE(rig.view->IsShowingSource());
    EXPECT_TRUE(rig.view->IsPanning());
    EXPECT_EQ(rig.view->GetImage().pixel(p), qRgb(src[0] >> 8, src[1] >> 8, src[2] >> 8));
    QSignalSpy updates(rig.view.get(), &CSePa_Image::SigUpdate);
    QTest::mouseRelease(rig.view.get(), Qt::RightButton, {}, p);
    EXPECT_FALSE(rig.view->IsShowingSource());
    EXPECT_EQ(updates.last().at(0).toUInt(), quint32(eUPDATE_RESULT | eUPDATE_BRUSH));
    EXPECT_EQ(rig.view->GetImage().pixel(p), qRgb(0x12, 0x12, 0x12));
}

// Panning in draw mode: the brush outline stays until the mouse has moved
// more than 8 pixels squared from the press, then hides until the release.
// Zoomed in, the image follows the mouse pixel for pixel.
TEST(SePaImage, PanBeyondThresholdHidesTheBrush)
{
    Rig rig(400, 300);
    rig.setBrush(31);
    rig.painter().SetActive(P::eMODE_ADD, -1);
    const QPoint p(200, 150);
    QTest::mouseMove(rig.view.get(), p);
    ASSERT_TRUE(rig.painter().GetBrush().IsValid());
    auto brushShown = [&] {
        // The outline darkens the image at the brush centre.
        return rig.view->grab().toImage().pixel(rig.painter().GetBrush().ptView) !=
               rig.view->GetImage().pixel(rig.painter().GetBrush().ptView);
    };
    EXPECT_TRUE(brushShown());
    QTest::mousePress(rig.view.get(), Qt::RightButton, {}, p);
    QTest::mouseMove(rig.view.get(), p + QPoint(2, 2)); // 8 px²
    EXPECT_FALSE(rig.view->IsPanMoved());
    EXPECT_TRUE(brushShown());
    QTest::mouseMove(rig.view.get(), p + QPoint(3, 0)); // 9 px²
    EXPECT_TRUE(rig.view->IsPanMoved());
    EXPECT_FALSE(brushShown());
    QTest::mouseRelease(rig.view.get(), Qt::RightButton, {}, p + QPoint(3, 0));
    EXPECT_FALSE(rig.view->IsPanMoved());
    EXPECT_TRUE(brushShown());

    rig.painter().SetActive(P::eMODE_NONE, -1);
    rig.view->OnZoom1To1();
    rig.view->SetZoomStrengthRel(0.5f);
    const QRect before = rig.view->GetImageRect();
    QTest::mousePress(rig.view.get(), Qt::LeftButton, {}, p);
    QTest::mouseMove(rig.view.get(), p + QPoint(-20, 12));
    const QPoint moved = rig.view->GetImageRect().topLeft() - before.topLeft();
    EXPECT_NEAR(moved.x(), -20, 1);
    EXPECT_NEAR(moved.y(), 12, 1);
    QTest::mouseRelease(rig.view.get(), Qt::LeftButton, {}, p + QPoint(-20, 12));
}

// A brush move repaints only the old and the new brush square, each grown
// by two pixels; the square's side is round((size + 40) x scale).
TEST(SePaImage, BrushMoveRepaintsOnlyTheTwoSquares)
{
    Rig rig(800, 600); // scale 0.5
    rig.setBrush(21);
    rig.painter().SetActive(P::eMODE_ADD, -1);
    PaintRecorder rec;
    rig.view->installEventFilter(&rec);
    QTest::mouseMove(rig.view.get(), QPoint(100, 100));
    QTest::mouseMove(rig.view.get(), QPoint(160, 120));
    ASSERT_FALSE(rec.regions.empty());
    const int d = Helper::MathRound((21 + 40) * 0.5f); // 31
    const int h = Helper::MathRound((21 + 40) * 0.5f * 0.5f);
    QRegion expected;
    for (const QPoint c : {QPoint(100, 100), QPoint(160, 120)})
        expected += QRect(c - QPoint(h, h), QSize(d, d)).adjusted(-2, -2, 2, 2);
    EXPECT_EQ(rec.regions.back(), expected);
    EXPECT_EQ(rig.view->GetPartialRepaintRegion(), expected);
    // Outside a draw mode the squares are dropped and the view repaints whole.
    rig.painter().SetActive(P::eMODE_NONE, -1);
    rig.view->Update(eUPDATE_PARTIAL);
    EXPECT_TRUE(rig.view->GetPartialRepaintRegion().isEmpty());
    EXPECT_EQ(rec.regions.back(), QRegion(rig.view->rect()));
}

// After a reset the radar's frame covers the whole overview; a visible
// area under 5 x 5 pixels is marked by a cross of size 6; the radar's wheel
// and clicks steer the view.
TEST(SePaRadar, FrameCrossWheelAndClick)
{
    Rig rig(800, 600);
    CSePa_Radar &radar = *rig.radar;
    QImage shot = radar.grab().toImage();
    const QRect img = radar.GetImageRect();
    // The 317 x 238 overview, fitted into the 312 x 232 inside the 3-pixel
    // border and centred.
    EXPECT_EQ(img, QRect(5, 3, 309, 232));
    EXPECT_EQ(radar.pixmap().size(), QSize(317, 238));
    EXPECT_EQ(radar.iMapToImageAera(radar.GetZoomAera()), QRect(img.topLeft(), img.bottomRight()));
    auto white = [&](QPoint p) { return shot.pixel(p) == qRgb(255, 255, 255); };
    for (const QPoint c : {img.topLeft(), img.topRight(), img.bottomLeft(), img.bottomRight()})
        EXPECT_TRUE(white(c)) << c.x() << "," << c.y();
    EXPECT_FALSE(white(img.center()));
    EXPECT_FALSE(white(img.bottomRight() + QPoint(1, 1)));

    // Under 5 x 5 pixels: a cross at the centre of the mapped area.
    radar.OnSetZoomAera(Helper::CRectF(0.5, 0.5, 0.01, 0.01));
    shot = radar.grab().toImage();
    const QRect tiny = radar.iMapToImageAera(radar.GetZoomAera());
    const QPoint mid((tiny.left() + tiny.right()) / 2, (tiny.top() + tiny.bottom()) / 2);
    QRect whites;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (white(QPoint(x, y))) whites |= QRect(x, y, 1, 1);
    EXPECT_EQ(whites.center(), mid);
    EXPECT_GE(whites.width(), 6);
    EXPECT_LE(whites.width(), 7);
    EXPECT_TRUE(white(mid));
    EXPECT_FALSE(white(mid + QPoint(0, 2)));

    // The radar's wheel zooms the view as the view's wheel does.
    const QPoint at = img.center();
    QWheelEvent wheel(QPointF(at), radar.mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&radar, &wheel);
    EXPECT_FLOAT_EQ(rig.view->GetZoomFactor(), 1.1f);
    // The frame follows the view's visible area.
    EXPECT_NEAR(radar.GetZoomAera().width(), 1.0 / 1.1, 0.01);
    // A click centres the view there; a drag outside is clamped by the view.
    rig.view->SetZoomStrengthRel(0.5f);
    QTest::mousePress(&radar, Qt::LeftButton, {}, QPoint(img.left() + img.width() / 4, img.center().y()));
    EXPECT_NEAR(rig.view->GetZoomCenter().x(), 0.25, 0.01);
    QSignalSpy centres(&radar, &CSePa_Radar::SigSetZoomCenter);
    // (QTest takes the point (0, 0) for the widget's centre.)
    QTest::mouseMove(&radar, QPoint(1, 1));
    ASSERT_EQ(centres.count(), 1);
    const QPointF c = rig.view->GetZoomCenter();
    EXPECT_GT(c.x(), 0.0);
    EXPECT_NEAR(rig.view->GetZoomAera().x(), 0.0, 1e-9);
    EXPECT_NEAR(rig.view->GetZoomAera().y(), 0.0, 1e-9);
    QTest::mouseRelease(&radar, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(radar.IsPressed());
}

// A panorama whose fitted height rounds to 0 gets a one-pixel overview
// instead of an exception thrown into the event loop.
TEST(SePaRadar, PanoramaOverviewIsOnePixelHigh)
{
    Rig rig(20000, 3, QSize(400, 300), false);
    EXPECT_NO_THROW(rig.radar->Update(eUPDATE_SOURCE));
    EXPECT_EQ(rig.radar->pixmap().size(), QSize(318, 1));
    rig.radar->grab();
    EXPECT_EQ(rig.radar->GetImageRect(), QRect(3, 119, 312, 1));
}

// A double click zooms to 1:1 on the clicked point and back to the fitted
// view; outside the image at the fitted size it does nothing, and in a
// painting mode only the context button's double click zooms.
TEST(SePaImage, DoubleClickZoomsToOneToOneAndBack)
{
    Rig rig(200, 600); // 4 x fitted, shown at 150..249 across
    CSePa_Image &v = *rig.view;
    QTest::mouseDClick(&v, Qt::LeftButton, {}, QPoint(20, 150));
    EXPECT_FLOAT_EQ(v.GetZoomFactor(), 1.0f);
    QTest::mouseDClick(&v, Qt::LeftButton, {}, QPoint(200, 75));
    EXPECT_TRUE(v.Is1To1Zoom());
    EXPECT_NEAR(v.GetZoomCenter().y(), 0.25, 0.01);
    QTest::mouseDClick(&v, Qt::LeftButton, {}, QPoint(20, 150));
    EXPECT_FLOAT_EQ(v.GetZoomFactor(), 1.0f);

    rig.painter().SetActive(P::eMODE_ADD, -1);
    QTest::mouseDClick(&v, Qt::LeftButton, {}, QPoint(200, 75));
    EXPECT_FLOAT_EQ(v.GetZoomFactor(), 1.0f);
    QTest::mouseDClick(&v, Qt::RightButton, {}, QPoint(200, 75));
    EXPECT_TRUE(v.Is1To1Zoom());
}

// The zoom shortcuts come from the "SelectivePainter" category; a name
// without a key creates none.
TEST(SePaImage, ZoomShortcutsFromTheShortcutsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shortcuts.ini");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[SelectivePainter]\nzoomIn=Ctrl+Up\nzoom1To1=Ctrl+1\n");
    }
    CShortcutHelper helper(path);
    helper.SetCategory("SelectivePainter");
    Rig rig(800, 600);
    rig.view->CreateShortcuts(nullptr);
    EXPECT_TRUE(rig.view->findChildren<QShortcut *>().isEmpty());
    rig.view->CreateShortcuts(&helper);
    const QList<QShortcut *> shortcuts = rig.view->findChildren<QShortcut *>();
    ASSERT_EQ(shortcuts.size(), 2);
    for (QShortcut *s : shortcuts)
        if (s->key() == QKeySequence("Ctrl+Up")) emit s->activated();
    EXPECT_FLOAT_EQ(rig.view->GetZoomFactor(), 1.1f);
    for (QShortcut *s : shortcuts)
        if (s->key() == QKeySequence("Ctrl+1")) emit s->activated();
    EXPECT_TRUE(rig.view->Is1To1Zoom());
}

// Pictures for a look by eye: with MP_SP_SHOTS_DIR set, the view with a
// stroke painted over a photograph and the radar framing a zoomed view.
TEST(SePaImage, Screenshots)
{
    const QByteArray dir = qgetenv("MP_SP_SHOTS_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "MP_SP_SHOTS_DIR not set";
    Rig rig(960, 640, QSize(720, 480), false);
    rig.host->m_Source = mptest::photoRGB48(960, 640, "/usr/share/backgrounds/mate/nature/FreshFlower.jpg");
    ASSERT_FALSE(rig.host->m_Source.empty());
    rig.host->m_HDR = rig.host->m_Source;
    rig.host->Open();
    rig.host->MaskContainer().OnSelectMask(kMask);
    rig.view->Update(eUPDATE_RESULT);
    rig.radar->Update(eUPDATE_SOURCE);
    rig.setBrush(90);
    rig.host->GetPaintParam(kMask).SetEdgeDetectRel(0.4f);
    rig.painter().SetActive(P::eMODE_ADD, -1);
    QTest::mouseMove(rig.view.get(), QPoint(150, 300));
    QTest::mousePress(rig.view.get(), Qt::LeftButton, {}, QPoint(150, 300));
    for (int i = 0; i <= 100; ++i)
        QTest::mouseMove(rig.view.get(), QPoint(150 + 4 * i, 300 - int(120 * std::sin(i * 0.06))));
    QTest::mouseRelease(rig.view.get(), Qt::LeftButton, {}, QPoint(550, 300));
    QTest::mouseMove(rig.view.get(), QPoint(600, 150));
    EXPECT_TRUE(rig.view->grab().save(QString::fromLocal8Bit(dir) + "/sp_imageview_painted.png"));
    rig.view->SetZoomStrengthRel(0.35f);
    rig.view->OnSetZoomCenter(QPointF(0.3, 0.6));
    EXPECT_TRUE(rig.view->grab().save(QString::fromLocal8Bit(dir) + "/sp_imageview_zoomed.png"));
    EXPECT_TRUE(rig.radar->grab().save(QString::fromLocal8Bit(dir) + "/sp_radar.png"));
    rig.view->SetZoomStrengthRel(1.0f);
    EXPECT_TRUE(rig.radar->grab().save(QString::fromLocal8Bit(dir) + "/sp_radar_cross.png"));
}
