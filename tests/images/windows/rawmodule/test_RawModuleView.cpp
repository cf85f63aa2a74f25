// The RAW adjustment window's preview: the zoom, rotation and brightness
// maths, mouse sequences on a view of its own (drag, double click, wheel,
// colour and rotation picks), the cached paint, and the picks through the
// whole window; screenshots of the grid and of a rotation pick on a photo.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/ShortcutHelper.h"
#include "images/windows/rawmodule/RawModuleCustomControls.h"
#include "images/windows/rawmodule/RawModuleGroup.h"
#include "images/windows/rawmodule/RawModuleImage.h"
#include "images/windows/rawmodule/RawModuleOptions.h"
#include "tests/images/windows/rawmodule/RawModuleFakes.h"

namespace test_RawModuleView_local {

using namespace rawmodulefakes;
using V = CRawModuleImage;

// ---- Pure tables ----------------------------------------------------------------------------

TEST(RawModuleViewMaths, ZoomLimitsAndStrength)
{
    // The picture is fitted at the smaller of the two ratios of view to picture, and the largest
    // zoom is 10 divided by that fit, but at least 1. For 54 x 40 the fit is min(7.41, 7.5), so
    // the maximum is 10 / 7.41 = 1.35. For 20 x 10 the fit is 20, and 10 / 20 is raised to 1.
    // Zooming is allowed only below a fit of 7.5.
    struct SCase {
        QSizeF view, picture;
        float max;
        bool enabled;
    } cases[] = {
        {{400, 300}, {40, 30}, 1.0f, false},     // fitted at 10 screen px per pixel
        {{400, 300}, {20, 10}, 1.0f, false},     // even larger
        {{400, 300}, {53, 40}, 10.0f / 7.5f, false}, // 7.5: zoom off
        {{400, 300}, {54, 40}, 1.35f, true},     // just under 7.5
        {{400, 300}, {4000, 3000}, 100.0f, true}, // fit 0.1
        {{400, 300}, {4000, 1000}, 100.0f, true}, // the wide side decides
        {{0, 300}, {4000, 3000}, 0.0f, false},   // nothing to show
        {{400, 300}, {0, 0}, 0.0f, false},
    };
    for (const SCase &c : cases) {
        EXPECT_NEAR(V::sZoomFactorMax(c.view, c.picture), c.max, 1e-4) << c.picture.width();
        EXPECT_EQ(V::sIsZoomEnabled(c.view, c.picture), c.enabled) << c.picture.width();
    }
    // With a maximum of 1 there is no range to measure against, so the strength is 0 whatever the
    // factor.
    EXPECT_FLOAT_EQ(V::sZoomStrengthRel(1.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(V::sZoomStrengthRel(1.5f, 1.0f), 0.0f);
    // The scale is logarithmic: log(10) / log(100) = 0.5. Half the slider therefore means ten
    // times when the maximum is a hundred, and the inverse below gives 100 to the power 0.5 = 10.
    EXPECT_NEAR(V::sZoomStrengthRel(10.0f, 100.0f), 0.5f, 1e-5);
    EXPECT_NEAR(V::sZoomStrengthRel(100.0f, 100.0f), 1.0f, 1e-5);
    EXPECT_NEAR(V::sZoomFactorFromStrength(0.5f, 100.0f), 10.0f, 1e-3);
    EXPECT_NEAR(V::sZoomFactorFromStrength(0.0f, 100.0f), 1.0f, 1e-6);
}

TEST(RawModuleViewMaths, ImageRectCoversTheViewOrIsCentred)
{
    const QRectF view(3, 3, 400, 300);
    // Both are passed by reference. `centre` goes in as the wanted position and comes back
    // corrected; `fit` is only written.
    QPointF centre(0.0, 1.0), fit;
    // Fitted: centred on both axes whatever the centre was.
    QRectF r = V::sImageRect(view, QSizeF(800, 600), 1.0f, centre, fit);
    EXPECT_NEAR(r.left(), 3.0, 1e-9);
    EXPECT_NEAR(r.width(), 400.0, 1e-4);
    EXPECT_NEAR(r.height(), 300.0, 1e-4);
    EXPECT_EQ(centre, QPointF(0.5, 0.5));
    // A wide picture zoomed 2x: 800 x 150, movable across, centred down.
    centre = QPointF(0.0, 0.0);
    r = V::sImageRect(view, QSizeF(800, 150), 2.0f, centre, fit);
    // Fitted, the picture is 400 x 75, and the factor of 2 doubles that. `fit` receives the view's
    // size divided by the fitted size, 400 / 400 = 1 across and 300 / 75 = 4 down, the factors at
    // which each axis fills the view. At 2 only the first is exceeded, so the picture can move
    // across but not down.
    EXPECT_NEAR(r.width(), 800.0, 1e-3);
    EXPECT_NEAR(r.height(), 150.0, 1e-3);
    EXPECT_NEAR(r.left(), 3.0, 1e-9); // held at the left edge
    EXPECT_NEAR(r.center().y(), view.center().y(), 1e-9);
    EXPECT_NEAR(fit.x(), 1.0, 1e-6);
    EXPECT_NEAR(fit.y(), 4.0, 1e-5);
    centre = QPointF(1.0, 0.5);
    r = V::sImageRect(view, QSizeF(800, 150), 2.0f, centre, fit);
    EXPECT_NEAR(r.right(), view.right(), 1e-3); // held at the right edge
    // A factor of zero gives an empty rectangle at the origin, not one at the view's position.
    EXPECT_EQ(V::sImageRect(view, QSizeF(800, 600), 0.0f, centre, fit), QRectF(0, 0, 0, 0));
}

TEST(RawModuleViewMaths, RotationAgainstTheNearestAxis)
{
    // The deviation is the nearest axis minus the angle, in sixtieths of a degree. For 100 degrees
    // the nearest axis is 90, so (90 - 100) * 60 = -600. The halfway angles belong to the next
    // axis: 45 gives (90 - 45) * 60 = 2700, while 44 still gives -2640.
    struct SCase {
        float angle, deviation;
    } cases[] = {{0.0f, 0.0f},      {44.0f, -2640.0f}, {45.0f, 2700.0f}, {90.0f, 0.0f},    {100.0f, -600.0f},
                 {135.0f, 2700.0f}, {170.0f, 600.0f},  {200.0f, -1200.0f}, {225.0f, 2700.0f}, {300.0f, -1800.0f},
                 {315.0f, 2700.0f}, {359.0f, 60.0f},   {360.0f, 0.0f}};
    for (const SCase &c : cases) {
        EXPECT_NEAR(V::sRotateDeviation(c.angle), c.deviation, 0.01) << c.angle;
        // The new rotation is the current one minus the deviation. Starting from 300 with an angle
        // of 100 degrees, this is 300 + 600 = 900.
        EXPECT_EQ(V::sCalcRotate(c.angle, 300), 300 - Helper::MathRound(c.deviation)) << c.angle;
    }
    // The third argument is optional and receives the number of the nearest axis, counted in
    // quarter turns: 100 degrees is nearest to 90, which is 1.
    int sector = -1;
    V::sCalcRotate(100.0f, 0, &sector);
    EXPECT_EQ(sector, 1);
    V::sCalcRotate(40.0f, 600, &sector); // 10 degrees already turned: 50
    EXPECT_EQ(sector, 1);
}

TEST(RawModuleViewMaths, BrightnessFromTheSliderAndItsTable)
{
    // The middle of the slider is neutral, a factor of exactly 1. The ends are not equally far
    // from it: the view can be darkened to 0.36 and brightened to 3.8416.
    EXPECT_NEAR(V::sBrightnessFromRel(0.0f), 0.36f, 1e-6);
    EXPECT_FLOAT_EQ(V::sBrightnessFromRel(0.5f), 1.0f);
    EXPECT_NEAR(V::sBrightnessFromRel(1.0f), 3.8416f, 1e-5);
    // Converting there and back must return the same slider position, or the slider would drift
    // each time it is set from the view.
    for (const float rel : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(V::sBrightnessRel(V::sBrightnessFromRel(rel)), rel, 1e-5) << rel;
    for (const float b : {0.36f, 0.7f, 1.5f, 3.8416f}) {
        // Whatever the brightness, black and white stay fixed and the entries never fall, so the
        // order of tones in the picture is kept.
        std::array<unsigned, 256> t{};
        V::sBrightnessTable(b, t);
        EXPECT_EQ(t[0], 0u) << b;
        EXPECT_EQ(t[255], 255u) << b;
        EXPECT_TRUE(std::is_sorted(t.begin(), t.end())) << b;
        // Compares two conditions: the middle entry must exceed 128 for 1.5 and 3.8416, and must
        // not for 0.36 and 0.7.
        EXPECT_EQ(t[128] > 128, b > 1.0f) << b; // above 1 the middle tones rise
    }
}

// ---- A view of its own ------------------------------------------------------------------

// A 406 x 306 view (safe contents 400 x 300 at (3, 3)) with a picture.
struct SView {
    explicit SView(const QImage &picture, QSize size = QSize(406, 306))
    {
        view.resize(size);
        view.setPixmap(QPixmap::fromImage(picture));
        // Works out the geometry from the size and the picture, so it comes after both. Tests that
        // read ImageRect() after changing the zoom call it again for the same reason.
        view.CalcParam();
    }
    // Paints as the window's refresh does.
    void Paint() { view.grab(); }
    CRawModuleImage view{nullptr};
};

QImage Filled(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

void Wheel(QWidget &w, int delta)
{
    // 120 is the usual amount for one notch of a wheel, positive for zooming in. The event is sent
    // directly and handled before the function returns, so a test can read the zoom right after
    // it.
    QWheelEvent event(QPointF(200, 150), w.mapToGlobal(QPointF(200, 150)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &event);
}

TEST(RawModuleView, AFittedSmallPictureCannotZoom)
{
    // 40 x 30 in 400 x 300 is fitted at 10 screen pixels per pixel, so the maximum factor is 1.
    // Both the wheel and the zoom command have to respect that.
    SView s(Filled(40, 30, Qt::gray));
    EXPECT_FLOAT_EQ(s.view.GetZoomFactorMax(), 1.0f);
    EXPECT_FALSE(s.view.IsZoomEnabled());
    Wheel(s.view, 120);
    s.view.OnZoomIn();
    EXPECT_FLOAT_EQ(s.view.GetZoomFactor(), 1.0f);
    EXPECT_FLOAT_EQ(s.view.GetZoomStrengthRel(), 0.0f);
}

TEST(RawModuleView, DraggingNeverShowsBeyondAnEdge)
{
    SView s(Filled(800, 600, Qt::gray));
    // At 4 the picture is 1600 x 1200 in a view of 400 x 300, so centred it reaches 600 pixels
    // beyond the left and right edges and 450 beyond the top and bottom.
    s.view.SetZoomFactor(4.0f);
    s.view.CalcParam();
    const QRectF sc = s.view.SafeContentsRect();
    // Drag right, then down-left, far more than the picture allows.
    for (const QPoint step : {QPoint(40, 0), QPoint(-40, 30)}) {
        // A round drags four steps, 160 pixels across. Twelve rounds make 1920, more than the 600
        // available to the right and also more than the 1200 needed to come back; downwards 1440
        // exceeds 450.
        for (int round = 0; round < 12; ++round) {
            const QPoint from(200, 150);
            QTest::mousePress(&s.view, Qt::LeftButton, Qt::NoModifier, from);
            EXPECT_EQ(s.view.Mode(), V::eM_DRAG);
            for (int i = 1; i <= 4; ++i) {
                QTest::mouseMove(&s.view, from + step * i);
                // Checked after every single move, since a gap that appears during a drag and
                // closes on release would be missed at the end.
                const QRectF r = s.view.ImageRect();
                EXPECT_LE(r.left(), sc.left() + 1e-6);
                EXPECT_GE(r.right(), sc.right() - 1e-6);
                EXPECT_LE(r.top(), sc.top() + 1e-6);
                EXPECT_GE(r.bottom(), sc.bottom() - 1e-6);
            }
            QTest::mouseRelease(&s.view, Qt::LeftButton, Qt::NoModifier, from + step * 4);
            EXPECT_EQ(s.view.Mode(), V::eM_NONE);
        }
        s.view.CalcParam();
    }
    // The picture was moved as far as it goes: its right and top edges lie
    // on the view's.
    EXPECT_NEAR(s.view.ImageRect().top(), sc.top(), 1e-6);
    EXPECT_NEAR(s.view.ImageRect().right(), sc.right(), 1e-3);
}

TEST(RawModuleView, DoubleClickZoomsToOneToOneAroundThePointElseBackToFit)
{
    // A 800 x 200 picture: fitted 400 x 100, with empty bands above and below.
    SView s(Filled(800, 200, Qt::gray));
    QSignalSpy updates(&s.view, &CRawModuleLabel::SigUpdate);
    QTest::mouseDClick(&s.view, Qt::LeftButton, Qt::NoModifier, QPoint(103, 153));
    // The fit is 0.5, so a factor of 2 shows the picture at its own size. The fitted picture
    // starts at (3, 103) and is 400 x 100, which puts the point (103, 153) at 100 / 400 = 0.25
    // across and 50 / 100 = 0.5 down.
    EXPECT_FLOAT_EQ(s.view.GetZoomFactor(), 2.0f); // 1 screen pixel per pixel
    EXPECT_NEAR(s.view.GetZoomCenterRel().x(), 0.25, 1e-9);
    EXPECT_NEAR(s.view.GetZoomCenterRel().y(), 0.5, 1e-9);
    s.view.CalcParam();
    // At a factor of 2 the picture is 200 pixels high and covers y from 53 to 253, so this point
    // lies in the empty band above it and leads back to the fit.
    QTest::mouseDClick(&s.view, Qt::LeftButton, Qt::NoModifier, QPoint(390, 20));
    EXPECT_FLOAT_EQ(s.view.GetZoomFactor(), 1.0f);
    s.view.CalcParam();
    updates.clear();
    QTest::mouseDClick(&s.view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 20)); // off the picture
    EXPECT_FLOAT_EQ(s.view.GetZoomFactor(), 1.0f);
    // The last double click may send several updates; it is enough that one of them carries flag 4
    // alone.
    bool four = false;
    for (const auto &args : updates)
        four = four || args.at(0).toUInt() == 4u;
    EXPECT_TRUE(four);
}

TEST(RawModuleView, WheelZoomsOnlyWhenIdle)
{
    SView s(Filled(800, 600, Qt::gray));
    Wheel(s.view, 120);
    // One notch multiplies the factor by 1.1, and the notch back returns it to 1 up to rounding.
    EXPECT_FLOAT_EQ(s.view.GetZoomFactor(), 1.1f);
    Wheel(s.view, -120);
    EXPECT_NEAR(s.view.GetZoomFactor(), 1.0f, 1e-6);
    s.view.CalcParam();
    // Pressing the button starts the drag without a move, so the wheel must already be ignored
    // here.
    QTest::mousePress(&s.view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    Wheel(s.view, 120);
    EXPECT_NEAR(s.view.GetZoomFactor(), 1.0f, 1e-6) << "while dragging";
    QTest::mouseRelease(&s.view, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    s.view.OnPickColor(true);
    Wheel(s.view, 120);
    s.view.OnZoomIn();
    EXPECT_NEAR(s.view.GetZoomFactor(), 1.0f, 1e-6) << "while picking";
    // The colour pick is ended first, so that only the rotation pick can be what blocks the wheel
    // below.
    s.view.OnPickColor(false);
    s.view.OnPickRotate(true);
    Wheel(s.view, 120);
    EXPECT_NEAR(s.view.GetZoomFactor(), 1.0f, 1e-6) << "while picking a rotation";
}

TEST(RawModuleView, ColourPickAtTheRightEdgeTakesTheLastColumn)
{
    // 40 x 30 at 10 screen pixels per pixel; the last column is red.
    QImage picture = Filled(40, 30, QColor(10, 20, 30));
    for (int y = 0; y < 30; ++y)
        picture.setPixelColor(39, y, QColor(200, 100, 50));
    SView s(picture);
    QSignalSpy pick(&s.view, &V::SigPickColor);
    QSignalSpy colour(&s.view, &V::SigSetColor);
    s.view.OnPickColor(true);
    ASSERT_TRUE(s.view.IsPickingColor());
    // The contents begin at x = 3, so this point is (402 - 3) / 10 = 39.9 pixels into the picture.
    // It has to be cut to column 39; rounding to 40 would fall outside.
    QTest::mousePress(&s.view, Qt::LeftButton, Qt::NoModifier, QPoint(402, 150));
    ASSERT_EQ(colour.count(), 1);
    EXPECT_EQ(colour.at(0).at(0).value<QColor>(), QColor(200, 100, 50));
    // One press completes the pick: the colour is sent, and SigPickColor with false reports that
    // picking has ended.
    ASSERT_EQ(pick.count(), 1);
    EXPECT_FALSE(pick.at(0).at(0).toBool());
}

TEST(RawModuleView, AFailedSampleIsReportedAsInvalidNotAsBlack)
{
    SView s(Filled(40, 30, QColor(90, 90, 90)));
    QSignalSpy mouse(&s.view, &V::SigMouseColor);
    QTest::mouseMove(&s.view, QPoint(200, 150)); // the mouse is on the picture
    s.view.setPixmap(QPixmap());                 // and then nothing can be sampled
    // No mouse event arrives here. Update() has to sample again at the remembered position, find
    // nothing, and report that with false as the first argument.
    s.view.Update(false, 0, SRawModuleData());
    ASSERT_FALSE(mouse.isEmpty());
    EXPECT_FALSE(mouse.last().at(0).toBool());
}

TEST(RawModuleView, RotationPickWithoutAMoveIsOutOfBoundsAndARightPressCancels)
{
    SView s(Filled(800, 600, Qt::gray));
    QSignalSpy pick(&s.view, &V::SigPickRotate);
    QSignalSpy value(&s.view, &V::SigSetRotate);
    s.view.OnPickRotate(true);
    ASSERT_TRUE(s.view.IsPickingRotate());
    testing::internal::CaptureStdout();
    // Press and release on the same point give a line without length and therefore no usable
    // angle. The pick still ends, but no rotation is sent.
    QTest::mousePress(&s.view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseRelease(&s.view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("CRawModuleImage::PickRotate -> Skipping rotate since angle is out of bounds.\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(value.count(), 0);
    ASSERT_EQ(pick.count(), 1);
    EXPECT_FALSE(pick.at(0).at(0).toBool());
    s.view.OnPickRotate(false);

    pick.clear();
    s.view.OnPickRotate(true);
    QTest::mousePress(&s.view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(&s.view, QPoint(250, 120));
    // The left button is still held at this moment: the press set the first point and the move
    // gave the line its second.
    EXPECT_EQ(s.view.RotatePickState(), 2);
    QTest::mousePress(&s.view, Qt::RightButton, Qt::NoModifier, QPoint(250, 120));
    ASSERT_EQ(pick.count(), 1);
    EXPECT_FALSE(pick.at(0).at(0).toBool());
    // This spy was not cleared between the two halves, so it covers both: neither the line without
    // length nor the cancelled one sent a rotation.
    EXPECT_EQ(value.count(), 0);
}

TEST(RawModuleView, MouseMovesRepaintFromTheCachedPicture)
{
    // A grey ramp: brightness 1 must leave every value as it is.
    QImage ramp(256, 10, QImage::Format_RGB32);
    // The grey value equals the column number, so any pixel on screen tells which column it came
    // from and what brightness did to it.
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 10; ++y)
            ramp.setPixel(x, y, qRgb(x, x, x));
    SView s(ramp, QSize(262, 200)); // one screen pixel per pixel across
    s.Paint();
    EXPECT_EQ(s.view.OverlayBuilds(), 1);
    const int row = int(s.view.ImageRect().center().y());
    const QImage shot = s.view.grab().toImage();
    // The contents start 3 pixels in, so column x of the picture is found at 3 + x of the
    // screenshot. Asserted, to stop at the first wrong column and not report up to 256 of them.
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ(qRed(shot.pixel(3 + x, row)), x) << x;
    for (int i = 0; i < 5; ++i) {
        QTest::mouseMove(&s.view, QPoint(20 + 10 * i, row));
        s.Paint();
    }
    // Includes the extra grab for the screenshot and the five moves with a repaint each: none of
    // them built the picture again.
    EXPECT_EQ(s.view.OverlayBuilds(), 1);
    s.view.SetBrignessRel(0.75f);
    s.Paint();
    // A new brightness makes the cached picture outdated, and the next paint builds it once more.
    EXPECT_EQ(s.view.OverlayBuilds(), 2);
    const QImage bright = s.view.grab().toImage();
    EXPECT_GT(qRed(bright.pixel(3 + 100, row)), 100);
    EXPECT_EQ(qRed(bright.pixel(3 + 255, row)), 255);
    // Setting the value already in force must not discard the cached picture.
    s.view.SetBrignessRel(0.75f);
    s.Paint();
    EXPECT_EQ(s.view.OverlayBuilds(), 2);
}

TEST(RawModuleView, ZoomShortcutsFromTheShippedShortcutsFile)
{
    CShortcutHelper helper(QStringLiteral(MP_SOURCE_DIR "/resources/settings/shortcuts.ini"));
    helper.SetCategory("RawModule");
    SView s(Filled(800, 600, Qt::gray));
    s.view.CreateShortcuts(&helper);
    // Without a helper the call must add nothing, which the count of two shortcuts below confirms.
    s.view.CreateShortcuts(nullptr);
    const QList<QShortcut *> shortcuts = s.view.findChildren<QShortcut *>();
    ASSERT_EQ(shortcuts.size(), 2);
    QShortcut *in = nullptr;
    // Found by its key, since the order in which the children are returned should not matter here.
    for (QShortcut *sc : shortcuts)
        if (sc->key() == QKeySequence(QKeySequence::ZoomIn))
            in = sc;
    ASSERT_NE(in, nullptr);
    // The signal is emitted directly because a real key press would need the window to be active.
    // The step is the same 1.1 as one wheel notch.
    emit in->activated();
    EXPECT_FLOAT_EQ(s.view.GetZoomFactor(), 1.1f);
}

// ---- Through the window ----------------------------------------------------------------

TEST_F(RawModuleTest, ARotationLineMovesTheRotationSlider)
{
    RunOpen([this] {
        CRawModuleControls &c = *dialog->Controls();
        CRawModuleImage &view = *dialog->Image();
        // The lookup returns a more general control, so the cast doubles as a check that this item
        // really is a slider.
        auto *slider =
            dynamic_cast<CRawModuleSlider *>(c.FindControlPrivate(CRawModuleGroupData::eITEM_DISTORTION_ROTATE));
        ASSERT_NE(slider, nullptr);
        const int before = slider->GetValue();
        c.OnPickRotate(true);
        ASSERT_TRUE(view.IsPickingRotate());
        // Brings ImageRect() up to date before the points of the line are derived from it.
        view.CalcParam();
        const QPoint a = view.ImageRect().center().toPoint() - QPoint(100, 0);
        // Screen y grows downwards, so -35 makes the line rise to the right. atan(35 / 200) is
        // 9.93 degrees, and 9.93 * 60 rounds to 596, the amount by which the slider has to move
        // below.
        const QPoint b = a + QPoint(200, -35); // about 9.93 degrees
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, a);
        QTest::mouseMove(&view, b);
        EXPECT_TRUE(view.IsRotateInRange());
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, b);
        WaitIdle();
        EXPECT_FALSE(view.IsPickingRotate());
        EXPECT_EQ(slider->GetValue(), before + 596);
        // Once the line is finished the controls must be usable again, since the pick is over.
        EXPECT_FALSE(dialog->AreControlsDisabled());
    });
}

TEST_F(RawModuleTest, TheOptionsDriveTheViewsZoomAndBrightnessWithoutARecalculation)
{
    RunOpen([this] {
        CRawModuleOptions &options = *dialog->Options();
        CRawModuleImage &view = *dialog->Image();
        ASSERT_TRUE(view.IsZoomEnabled());
        QSignalSpy updates(&options, &CRawModuleOptions::SigUpdate);
        // Taken before the sliders move, so that calculations from opening the window are not
        // charged to them.
        const int runs = ChainLog().Runs();
        options.BrightnessSlider()->SetValue(options.BrightnessSlider()->GetMaximum(), false);
        EXPECT_NEAR(view.GetBrightness(), 3.8416f, 1e-4);
        // The end of the slider corresponds to a strength of 1, which is the largest factor this
        // picture allows and not a fixed number.
        options.ZoomSlider()->SetValue(options.ZoomSlider()->GetMaximum(), false);
        EXPECT_NEAR(view.GetZoomFactor(), view.GetZoomFactorMax(), 1e-3);
        WaitIdle();
        ASSERT_FALSE(updates.isEmpty());
        for (const auto &args : updates)
            EXPECT_EQ(args.at(0).toUInt(), 4u);
        EXPECT_EQ(ChainLog().Runs(), runs) << "no new calculation";
    });
}

QString ShotPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("MP_SHOTS_DIR", QStringLiteral(MP_BUILD_DIR "/shots"));
    // Saving an image does not create folders, so the target has to exist first.
    QDir().mkpath(dir);
    return dir + "/" + name;
}

TEST_F(RawModuleTest, ScreenshotsOfTheGridAndOfARotationPickOnAPhoto)
{
    const QImage photo(QStringLiteral(MP_SOURCE_DIR "/tests/data/photo_board.jpg"));
    ASSERT_FALSE(photo.isNull());
    RunOpen([this, &photo] {
        CRawModuleControls &c = *dialog->Controls();
        CRawModuleImage &view = *dialog->Image();
        auto *grid =
            dynamic_cast<CRawModuleGridControl *>(c.FindControlPrivate(CRawModuleGroupData::eITEM_DISTORTION_GRID));
        ASSERT_NE(grid, nullptr);
        // Shows group 8 alone, so the controls that belong to the grid appear in the screenshots.
        c.OnGroupSelected(8);
        // Replaces only the displayed pixmap; the series behind the dialog remains the fixture's.
        view.setPixmap(QPixmap::fromImage(photo));
        grid->GridButton()->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(view.IsGridDrawn());
        // The size slider has a use only while the grid is drawn, so switching the grid on must
        // enable it.
        EXPECT_TRUE(grid->SizeSlider()->IsEnabled());
        EXPECT_TRUE(dialog->grab().toImage().save(ShotPath("rawmodule_grid.png")));

        // The second click switches the grid off again, so that the next screenshot shows the
        // rotation line without it.
        grid->GridButton()->click();
        c.OnPickRotate(true);
        view.CalcParam();
        // Starts 150 pixels left of the centre and 40 below it. The move ends 300 further right
        // and 45 higher, a slope of about 8.5 degrees. The button is not released, so the line is
        // still being drawn when the window is grabbed.
        const QPoint a = view.ImageRect().center().toPoint() - QPoint(150, -40);
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, a);
        QTest::mouseMove(&view, a + QPoint(300, -45));
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog->grab().toImage().save(ShotPath("rawmodule_rotation_pick.png")));
        // Cancels the pick, so the line made for the picture does not change the rotation.
        QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, a + QPoint(300, -45));
        WaitIdle();
        EXPECT_FALSE(view.IsPickingRotate());
        c.OnGroupSelected(-1);
    });
}

} // namespace test_RawModuleView_local
