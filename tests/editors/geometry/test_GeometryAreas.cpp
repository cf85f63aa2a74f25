// One geometry: reading and writing the 8-float form, the pixel geometry on
// the image frame, the interaction state machine, the hit tests and what
// goes into the preview array.
#include "tests/editors/geometry/GeometryTestUtil.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>
#include <limits>

using namespace geometrytest;

namespace test_GeometryAreas_local {

struct TypeCase
{
    float value;
    int type;
};

TEST(GeometryData, TheFirstFloatRoundsToATypeAndTheValuesClamp)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const TypeCase cases[] = {{1.0f, 1}, {2.0f, 2}, {1.5f, 2}, {0.6f, 1}, {2.5f, 0}, {0.4f, 0},
                              {-1.0f, 0}, {3.0f, 0}, {nan, 0},  {inf, 0},  {1e20f, 0}};
    for (const TypeCase &c : cases) {
        SGeometryData d;
        const float v[8] = {c.value, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
        d.FromFloats(v);
        EXPECT_EQ(d.iType, c.type) << c.value;
    }
    // Beyond 0..1 the values clamp; a value that is no number reads as 0.
    SGeometryData d;
    const float v[8] = {1.0f, -0.5f, 1.5f, nan, inf, -inf, 1.2f, 0.25f};
    d.FromFloats(v);
    float out[8];
    d.ToFloats(out);
    const float expected[8] = {1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.25f};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;
}

TEST(GeometryData, PickerExchangeWritesEveryFloatAndFreeSlotsAsZeros)
{
    Rig rig;
    CGeometry *g = rig.geometry(3);
    // A free slot over old picker values: eight zeros go back.
    rig.picker->SetGeometry(1, 1, 1, 1, 1, 1, 1, 1, 3);
    g->Reset();
    g->GetData(rig.picker.get());
    float v[8];
    rig.picker->GetGeometry(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], 3);
    for (float x : v)
        EXPECT_EQ(x, 0.0f);
    // A geometry in use goes through the picker unchanged and comes back
    // idle.
    g->SetDefaults(false);
    g->Select();
    g->GetData(rig.picker.get());
    rig.picker->GetGeometry(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], 3);
    const float defaults[8] = {2.0f, 0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(v[i], defaults[i]) << i;
    CGeometry *other = rig.geometry(4);
    rig.picker->SetGeometry(1.5f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1.2f, -0.3f, 4);
    other->Select(true);
    other->SetData(rig.picker.get());
    EXPECT_EQ(other->State(), CGeometry::eIDLE);
    EXPECT_EQ(other->GetData().iType, SGeometryData::eNEGATIVE);
    EXPECT_EQ(float(other->GetData().fCenterX), 1.0f);
    EXPECT_EQ(float(other->GetData().fCenterY), 0.0f);
    other->SetData(static_cast<const HDRPositionPicker *>(nullptr));
    EXPECT_FALSE(other->IsInUse());
}

TEST(GeometryArea, PixelGeometryFollowsTheImageFrameAndClampsIntoIt)
{
    Rig rig;
    CGeometry *g = rig.geometry(0);
    // No frame yet: everything is (0, 0) and setters change nothing.
    g->SetDefaults(true);
    EXPECT_EQ(g->GetCenter(), QPoint(0, 0));
    EXPECT_EQ(g->GetRadius(), QPoint(0, 0));
    g->SetPos(QPoint(100, 100));
    g->SetRadius(QPoint(30, 30));
    EXPECT_EQ(float(g->GetData().fCenterX), 0.5f);
    EXPECT_EQ(float(g->GetData().fRadiusX), 0.25f);

    rig.layout();
    const TGeometryRect &f = rig.canvas()->GetImageFrame();
    ASSERT_EQ(QRect(f), QRect(QPoint(6, 6), QPoint(405, 305)));
    ASSERT_EQ(QRect(rig.canvas()->GetFrame()), QRect(QPoint(0, 0), QPoint(411, 311)));
    // Halves round away from zero: 0.5 x 399 = 199.5 -> 200.
    EXPECT_EQ(g->GetCenter(), QPoint(206, 156));
    EXPECT_EQ(g->GetRadius(), QPoint(100, 75));
    EXPECT_EQ(QRect(g->GetDimension()), QRect(QPoint(106, 81), QPoint(306, 231)));
    // A centre stored at 1.2 lies on the right edge; the shape is clipped.
    SGeometryData d = g->GetData();
    d.fCenterX = 1.2f;
    g->SetData(d);
    EXPECT_EQ(g->GetCenter().x(), 405);
    EXPECT_EQ(g->GetDimension().Right(), 405);
    // Dragging beyond the image stops at its edge, the values stay in 0..1.
    g->SetPos(QPoint(-50, 900));
    EXPECT_EQ(float(g->GetData().fCenterX), 0.0f);
    EXPECT_EQ(float(g->GetData().fCenterY), 1.0f);
    EXPECT_EQ(g->GetCenter(), QPoint(6, 305));
}

TEST(GeometryArea, StateMachineAndHitTests)
{
    Rig rig;
    rig.layout();
    CGeometry *g = rig.geometry(0);
    g->SetDefaults(true);
    QSignalSpy selection(g, &CGeometry::SigSelectionChanged);
    QSignalSpy finished(g, &CGeometry::SigUpdateGeometry);
    const QPoint c = g->GetCenter();

    // Hover within 30 pixels of the centre, inside the interaction frame.
    EXPECT_TRUE(g->IsHittingCenter(c + QPoint(21, 21))); // 29.7 -> 29
    EXPECT_TRUE(g->IsHittingCenter(c + QPoint(30, 0)));
    EXPECT_FALSE(g->IsHittingCenter(c + QPoint(22, 22))); // 31.1
    send(rig.canvas(), QEvent::MouseMove, c + QPoint(10, 0));
    EXPECT_EQ(g->State(), CGeometry::eCENTER_HOVERED);
    // Select() only acts from idle.
    g->Select();
    EXPECT_EQ(g->State(), CGeometry::eCENTER_HOVERED);
    send(rig.canvas(), QEvent::MouseMove, c + QPoint(40, 0));
    EXPECT_EQ(g->State(), CGeometry::eIDLE);

    // Press on a hovered centre: selected (one signal), then moving.
    send(rig.canvas(), QEvent::MouseMove, c);
    send(rig.canvas(), QEvent::MouseButtonPress, c + QPoint(2, 1), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(g->State(), CGeometry::eMOVING);
    EXPECT_EQ(selection.count(), 1);
    send(rig.canvas(), QEvent::MouseMove, c + QPoint(22, 11), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(g->GetCenter(), c + QPoint(20, 10)); // the grab offset is kept
    EXPECT_EQ(finished.count(), 0);
    send(rig.canvas(), QEvent::MouseButtonRelease, c + QPoint(22, 11), Qt::LeftButton);
    EXPECT_EQ(g->State(), CGeometry::eSELECTED);
    EXPECT_EQ(finished.count(), 1);

    // A press inside the shape away from the centre starts a move; a press
    // outside deselects without a selection signal.
    const QPoint c2 = g->GetCenter();
    send(rig.canvas(), QEvent::MouseButtonPress, c2 + QPoint(60, 40), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(g->State(), CGeometry::eMOVING);
    send(rig.canvas(), QEvent::MouseButtonRelease, c2 + QPoint(60, 40), Qt::LeftButton);
    EXPECT_EQ(finished.count(), 2);
    send(rig.canvas(), QEvent::MouseButtonPress, QPoint(8, 8), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(g->State(), CGeometry::eIDLE);
    EXPECT_EQ(selection.count(), 1);
    // The right button does nothing.
    send(rig.canvas(), QEvent::MouseMove, c2);
    send(rig.canvas(), QEvent::MouseButtonPress, c2, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(g->State(), CGeometry::eCENTER_HOVERED);
    // Reset, defaults and copies leave the geometry idle.
    g->Select(true);
    g->CopyData(*rig.geometry(1));
    EXPECT_EQ(g->State(), CGeometry::eIDLE);
}

TEST(GeometryArea, ThePreviewArrayHoldsWhatTheDisplayModeShows)
{
    Rig rig;
    rig.layout();
    CGeometry *a = rig.geometry(0);
    CGeometry *b = rig.geometry(1);
    a->SetDefaults(true);
    b->SetDefaults(false);
    a->Select();
    CGePaBottomControls *bottom = rig.painter->BottomControls();
    for (int mode : {1, 2}) {
        bottom->OnDisplayGeometriesChanged(mode);
        float values[256] = {};
        a->GetData(values);
        b->GetData(values);
        EXPECT_EQ(values[0], 1.0f) << mode;
        // In mode 1 an idle geometry leaves its floats at 0.
        EXPECT_EQ(values[8], mode == 2 ? 2.0f : 0.0f) << mode;
        EXPECT_EQ(values[13], mode == 2 ? 1.0f : 0.0f) << mode;
    }
    a->GetData(static_cast<float *>(nullptr));
}

} // namespace test_GeometryAreas_local
