// The position picker: the minimum-distance rules per mode, the spin-box
// round trip, the pick mode on the image preview and the display height.
#include "processing/HDRPositionPicker.h"

#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRCursor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

namespace {

TEST(PositionPicker, SplinePointsKeepTheirDistance)
{
    HDRPositionPicker p(HDRPositionPicker::eModeSpline, QStringLiteral("Kurve"), nullptr,
                        HDRPositionPicker::eSplEffect);
    p.SetSplineMode(HDRPositionPicker::eSplEffect, 1);
    // Points at x = 0, 0.2 .. 1 (the flat preset).
    float x = 0.3f, y = 0.9f;
    p.ClampMinDist(x, y, 0);
    EXPECT_EQ(x, 0.0f); // the first point stays at the left edge
    x = 0.42f, y = 0.1f;
    p.ClampMinDist(x, y, 3); // within 0.05 of point 2 (0.4): x stays, y follows
    EXPECT_FLOAT_EQ(x, 0.6f);
    EXPECT_FLOAT_EQ(y, 0.1f);
    x = 0.5f;
    p.ClampMinDist(x, y, 3);
    EXPECT_FLOAT_EQ(x, 0.5f);
    x = 0.2f;
    p.ClampMinDist(x, y, 5);
    EXPECT_EQ(x, 1.0f);
}

TEST(PositionPicker, LinePointNeverDroppedNearTheOther)
{
    HDRPositionPicker p(HDRPositionPicker::eModeLine, QStringLiteral("Linie"), nullptr);
    p.SetPos(0.1f, 0.5f, 0);
    p.SetPos(0.9f, 0.5f, 1);
    p.setPos(0.12f, 0.52f, 1); // 0.028 from point 0: refused
    float x, y;
    p.GetPos(&x, &y, 1);
    EXPECT_FLOAT_EQ(x, 0.9f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    p.setPos(0.2f, 0.5f, 1);
    p.GetPos(&x, &y, 1);
    EXPECT_FLOAT_EQ(x, 0.2f);
    // Colour mode: outside the circle goes to its rim.
    HDRPositionPicker c(HDRPositionPicker::eModeColor, QStringLiteral("Farbe"), nullptr);
    x = 1.0f, y = 0.5f + 1.0f;
    c.ClampMinDist(x, y, 0);
    EXPECT_NEAR(std::hypot(x - 0.5f, y - 0.5f), 0.5f, 1e-5f);
}

TEST(PositionPicker, SpinBoxRoundTrip)
{
    HDRPositionPicker p(HDRPositionPicker::eModePosition, QStringLiteral("Position"), nullptr);
    p.UpdateExposureSeries(1000, 800);
    QSignalSpy spy(&p, &HDRPositionPicker::valueUpdated);
    p.SpinBox(0)->setValue(500);
    float x;
    p.GetPos(&x, nullptr, 0);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(p.SpinBox(0)->value(), 500); // trunc(1001 * 0.5)
    EXPECT_EQ(spy.count(), 1);
    p.SpinBox(0)->setValue(1000);
    EXPECT_EQ(p.SpinBox(0)->value(), 1000);
}

TEST(PositionPicker, DisplayHeightFollowsTheImage)
{
    HDRPositionPicker p(HDRPositionPicker::eModePosition, QStringLiteral("Position"), nullptr);
    p.UpdateExposureSeries(3000, 2000);
    EXPECT_EQ(p.Display()->width(), 262);
    EXPECT_EQ(p.Display()->height(), 196);
    p.UpdateExposureSeries(2000, 3000);
    EXPECT_EQ(p.Display()->height(), 262);
}

// The pick mode as the application runs it: events go to the receiver, a
// true answer ends the mode.
struct PickMode {
    IGlobalStateReceiver *receiver = nullptr;
    bool deliver(QObject *target, QEvent *e)
    {
        if (!receiver)
            return false;
        if (receiver->eventFilter(target, e)) {
            IGlobalStateReceiver *r = receiver;
            receiver = nullptr;
            r->eventDeactivate();
            return true;
        }
        return false;
    }
};

TEST(PositionPicker, PickModeTakesClicksUntilAnotherEvent)
{
    HDRCursor::Init();
    PickMode mode;
    GUI::SetPickModeStarter([&mode](IGlobalStateReceiver *r) {
        mode.receiver = r;
        r->eventActivate();
    });
    QLabel preview;
    preview.resize(200, 100);
    HDRPositionPicker::s_pPreviewLabel = &preview;
    HDRPositionPicker p(HDRPositionPicker::eModePosition, QStringLiteral("Position"), nullptr);
    QSignalSpy spy(&p, &HDRPositionPicker::valueUpdated);
    p.PositionButton()->click(); // checks it and starts the mode
    ASSERT_EQ(mode.receiver, &p);
    EXPECT_EQ(HDRPositionPicker::s_ePickingMode, 0);
    const QPointF clicks[3] = {{20, 10}, {100, 50}, {180, 90}};
    for (const QPointF &at : clicks) {
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        EXPECT_FALSE(mode.deliver(&preview, &press));
        EXPECT_FALSE(mode.deliver(&preview, &release));
    }
    EXPECT_EQ(spy.count(), 3);
    float x, y;
    p.GetPos(&x, &y, 0);
    EXPECT_FLOAT_EQ(x, 0.9f);
    EXPECT_FLOAT_EQ(y, 0.9f);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_TRUE(mode.deliver(&preview, &key)); // a key ends the pick
    EXPECT_EQ(mode.receiver, nullptr);
    EXPECT_FALSE(p.PositionButton()->isChecked());
    EXPECT_EQ(HDRPositionPicker::s_ePickingMode, -1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A right click ends it without a position.
    p.PositionButton()->click();
    ASSERT_EQ(mode.receiver, &p);
    const QPointF at(10, 10);
    QMouseEvent right(QEvent::MouseButtonPress, at, at, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    EXPECT_TRUE(mode.deliver(&preview, &right));
    EXPECT_EQ(spy.count(), 3);
    p.GetPos(&x, &y, 0);
    EXPECT_FLOAT_EQ(x, 0.9f);
    HDRPositionPicker::s_pPreviewLabel = nullptr;
    GUI::SetPickModeStarter({});
}

// Spline presets: the default preset is applied and becomes the default
// curve; a chosen preset is applied with one value signal; a curve within
// 0.05 of a preset shows that preset, any other the custom entry.
TEST(PositionPicker, SplinePresetsApplyMatchAndReset)
{
    HDRPositionPicker p(HDRPositionPicker::eModeSpline, QStringLiteral("Maskierung"), nullptr,
                        HDRPositionPicker::eSplEffect);
    p.SetSplineMode(HDRPositionPicker::eSplEffect, 1);
    float v[256], d[256];
    p.GetValues(v);
    p.GetDefaultValues(d);
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(v[2 * k], 0.2f * float(k)) << k;
        EXPECT_FLOAT_EQ(v[2 * k + 1], 1.0f) << k; // flat: the effect everywhere
        EXPECT_EQ(d[2 * k + 1], v[2 * k + 1]) << k;
    }
    GUI::CComboBox *box = p.PresetComboBox(HDRPositionPicker::eSplEffect);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(p.PresetComboBox(HDRPositionPicker::eSplGradation), nullptr);
    EXPECT_EQ(box->count(), 12);
    EXPECT_EQ(box->currentIndex(), 1);

    QSignalSpy spy(&p, &HDRPositionPicker::valueUpdated);
    box->setCurrentIndex(4); // "shadows"
    EXPECT_EQ(spy.count(), 1);
    float x, y;
    p.GetPos(&x, &y, 2);
    EXPECT_FLOAT_EQ(x, 0.4f);
    EXPECT_FLOAT_EQ(y, 0.2f);

    // A stored curve near preset 3 ("midtones") shows it without applying it.
    const float mid[6][2] = {{0, 0}, {0.2f, 0.18f}, {0.4f, 0.82f}, {0.6f, 0.85f}, {0.8f, 0.15f}, {1, 0.04f}};
    for (unsigned k = 0; k < 6; ++k)
        p.SetPos(mid[k][0], mid[k][1], k);
    p.RefreshComboBox();
    EXPECT_EQ(box->currentIndex(), 3);
    EXPECT_EQ(spy.count(), 1);
    p.GetPos(&x, &y, 1);
    EXPECT_FLOAT_EQ(y, 0.18f);
    p.SetPos(0.2f, 0.5f, 1);
    p.RefreshComboBox();
    EXPECT_EQ(box->currentIndex(), 0);

    // Reset goes back to the default preset.
    p.ResetToDefaultValues(true);
    p.GetValues(v);
    for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ(v[2 * k + 1], 1.0f) << k;

    // A gradation picker starts from its own family's preset: 10 "Artwork".
    HDRPositionPicker g(HDRPositionPicker::eModeSpline, QStringLiteral("Kurve"), nullptr);
    g.SetSplineMode(HDRPositionPicker::eSplGradation, 10);
    g.GetPos(&x, &y, 2);
    EXPECT_FLOAT_EQ(x, 0.27f);
    EXPECT_FLOAT_EQ(y, 0.33f);
}

} // namespace
