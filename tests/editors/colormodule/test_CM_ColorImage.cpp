/*
 * Checks the colour wheel: the mapping between colour and position, the limits on edits, mouse
 * handling and the pictures that wheels share. FakePanel stands in for the layer panel and holds
 * the record that the wheel reads and changes. A mouse action changes that record and emits
 * SigUpdate with flags; the panel notes them and passes them back to Update. The tests then read
 * the record, the noted flags or the drawn pixels. The checks on shared pictures need every other
 * wheel to be gone, because the count covers all wheels.
 */
#include "editors/colormodule/CM_ColorImage.h"

#include "editors/colormodule/ColorModule.h"

#include <gtest/gtest.h>

#include <QLineF>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <string>

namespace test_cm_colorimage_local {

using namespace ColorModule;

// A layer panel in miniature: owns the layer record and feeds the wheel's
// SigUpdate back into Update, as the window's dispatch does for an open
// layer.
class FakePanel : public QWidget, public IColorWheelOwner
{
public:
    FakePanel()
    {
        m_Layer.SetActive(true);
        // The panel is given both as Qt parent, which deletes the wheel, and as the owner the
        // wheel asks for its layer.
        wheel = new CColorImage(this, this);
        wheel->setFixedSize(412, 412);
        QObject::connect(wheel, &CColorImage::SigUpdate, wheel, [this](uint f) {
            // Noted before Update runs, so the list keeps the order in which the signals were
            // sent.
            flags.push_back(f);
            wheel->Update(f);
        });
    }
    SLayerData &WheelLayerData() override { return m_Layer; }
    const SLayerData &WheelLayerData() const override { return m_Layer; }
    bool IsWheelPanelEnabled() const override { return isEnabled(); }
    bool IsRealtimeUpdate() const override { return realtime; }

    SLayerData m_Layer;
    CColorImage *wheel = nullptr;
    bool realtime = true;
    std::vector<uint> flags;
};

// The point of the wheel at hue h and saturation s.
QPointF at(const CColorImage &w, float h, float s)
{
    // Starts as a unit line to the right, because QLineF needs a direction before its length can
    // be set. Its angles run anticlockwise from three o'clock, and HueToAngle delivers the same
    // kind.
    QLineF l(w.ColorCircleCenter(), w.ColorCircleCenter() + QPointF(1, 0));
    l.setLength(w.SatToRadius(s));
    l.setAngle(w.HueToAngle(h));
    return l.p2();
}

TEST(CMColorImage, Geometry)
{
    FakePanel panel;
    const CColorImage &w = *panel.wheel;
    EXPECT_EQ(w.ColorCircleRadius(), 200.0f);
    // Half of 412 is 206; the radius of 200 leaves a margin of 6 pixels on each side.
    EXPECT_EQ(w.ColorCircleCenter(), QPointF(206, 206));
    EXPECT_EQ(w.Resolution(), QSize(412, 412));
    // Saturation 0.1 .. 1 is spread evenly over radius 50 .. 200: 0.55 is halfway and gives 125.
    // Values outside are clamped, so saturation 0 still lies on the inner edge.
    struct {
        float sat, radius;
    } radii[] = {{0.1f, 50}, {0.55f, 125}, {1.0f, 200}, {0.0f, 50}, {1.5f, 200}};
    for (const auto &c : radii)
        EXPECT_FLOAT_EQ(w.SatToRadius(c.sat), c.radius) << c.sat;
    EXPECT_FLOAT_EQ(w.RadiusToSat(30), 0.1f);
    EXPECT_FLOAT_EQ(w.RadiusToSat(250), 1.0f);
    EXPECT_FLOAT_EQ(w.RadiusToSat(125), 0.55f);
    // The angle is 90 degrees minus hue times 360, brought into 0 .. 360. Red is therefore at the
    // top and hue grows clockwise: 0.5 gives -90, that is 270.
    struct {
        float hue, angle;
    } angles[] = {{0.0f, 90}, {0.25f, 0}, {0.5f, 270}, {0.75f, 180}};
    for (const auto &c : angles) {
        EXPECT_FLOAT_EQ(w.HueToAngle(c.hue), c.angle) << c.hue;
        EXPECT_FLOAT_EQ(w.AngleToHue(c.angle), c.hue) << c.angle;
    }
    // The reset layer selects 0.95 .. 0.05 around red: centre straight up.
    const QPointF centre = w.ColorSelectionCenter();
    EXPECT_NEAR(centre.x(), 206.0, 1e-3);
    // Saturation 0.9 lies at radius 183.3, so y is about 22.7. A plain mean of 0.95 and 0.05 would
    // be 0.5 and put the centre at the bottom.
    EXPECT_NEAR(centre.y(), 206.0 - w.SatToRadius(0.9f), 1e-3);
}

TEST(CMColorImage, EditLimits)
{
    FakePanel panel;
    CColorImage &w = *panel.wheel;
    SLayerData::SLayerParamData &p = panel.m_Layer.m_ParamData;
    panel.m_Layer.SetSrcHueMin(0.2f);
    panel.m_Layer.SetSrcHueMax(0.3f);
    // A span of 0.6 becomes 0.5.
    EXPECT_TRUE(w.UpdateHueMax(0.8f));
    // The dragged end gives way and the other stays: the maximum stops at 0.7 with the minimum
    // still at 0.2.
    EXPECT_NEAR(panel.m_Layer.SrcHueSpan(), 0.5f, 1e-6f);
    // Dragged backwards across the minimum: minimum + 0.05.
    EXPECT_TRUE(w.UpdateHueMax(0.15f));
    EXPECT_NEAR(p.m_fSrcHueMax, 0.25f, 1e-6f);
    // The value is already there, so the call reports no change.
    EXPECT_FALSE(w.UpdateHueMax(0.25f));
    EXPECT_TRUE(w.UpdateHueMin(0.4f)); // across the maximum: maximum - 0.05
    EXPECT_NEAR(p.m_fSrcHueMin, 0.2f, 1e-6f);
    // Saturation: 0.2 apart, within 0.1 .. 1.
    panel.m_Layer.SetSrcSatMin(0.3f);
    panel.m_Layer.SetSrcSatMax(0.8f);
    // The maximum is 0.8, so the minimum can go no higher than 0.6.
    EXPECT_TRUE(w.UpdateSatMin(0.75f));
    EXPECT_FLOAT_EQ(p.m_fSrcSatMin, 0.6f);
    EXPECT_TRUE(w.UpdateSatMin(0.0f));
    EXPECT_FLOAT_EQ(p.m_fSrcSatMin, 0.1f);
    // The minimum is now 0.1, so the maximum stops at 0.3 instead of 0.2.
    EXPECT_TRUE(w.UpdateSatMax(0.2f));
    EXPECT_FLOAT_EQ(p.m_fSrcSatMax, 0.3f);
    EXPECT_TRUE(w.UpdateSatMax(3.0f));
    EXPECT_EQ(p.m_fSrcSatMax, 1.0f);
    // The middle of 0.1 and 1.0, recalculated as the limits moved.
    EXPECT_FLOAT_EQ(p.m_fSrcSat, 0.55f); // centres follow
    // Moving the whole selection keeps both spans and wraps through red.
    panel.m_Layer.SetSrcSatMin(0.4f);
    panel.m_Layer.SetSrcSatMax(0.6f);
    const float hueSpan = panel.m_Layer.SrcHueSpan();
    w.UpdateColorSelection(0.02f, 0.95f);
    EXPECT_NEAR(panel.m_Layer.SrcHueSpan(), hueSpan, 1e-6f);
    // Saturation 0.95 with a half span of 0.1 would reach 1.05. The range is shifted down to 0.8
    // .. 1.0 instead of being cut, which keeps its width.
    EXPECT_NEAR(p.m_fSrcSatMax, 1.0f, 1e-6f);
    EXPECT_NEAR(p.m_fSrcSatMin, 0.8f, 1e-6f);
    EXPECT_NEAR(p.m_fSrcHueMin, 0.995f, 1e-6f); // 0.02 - 0.025 wrapped
    EXPECT_NEAR(p.m_fSrcHueMax, 0.045f, 1e-6f);
}

// Dragging a hue handle by the mouse, with the dispatch's flags.
TEST(CMColorImage, MouseDragsAndFlags)
{
    FakePanel panel;
    panel.show();
    CColorImage &w = *panel.wheel;
    panel.m_Layer.SetSrcHueMin(0.2f);
    panel.m_Layer.SetSrcHueMax(0.3f);
    panel.m_Layer.SetSrcSatMin(0.3f);
    panel.m_Layer.SetSrcSatMax(0.9f);
    panel.m_Layer.UpdateSrcColor();
    panel.realtime = false;
    // Mouse events take whole pixels, so positions are rounded and the values read back are only
    // close to those asked for.
    auto pt = [&](float h, float s) { return at(w, h, s).toPoint(); };
    // The hue-maximum handle, away from the saturation arcs.
    QTest::mouseMove(&w, pt(0.3f, 0.6f));
    // The element is found while the pointer moves, so each press in this test follows a move to
    // the same spot.
    EXPECT_EQ(w.HitElement(), CColorImage::eELEMENT_HUE_MAX);
    QTest::mousePress(&w, Qt::LeftButton, {}, pt(0.3f, 0.6f));
    EXPECT_EQ(w.DragElement(), CColorImage::eELEMENT_HUE_MAX);
    panel.flags.clear();
    QTest::mouseMove(&w, pt(0.8f, 0.6f)); // span 0.6 asked: 0.5 given
    EXPECT_NEAR(panel.m_Layer.SrcHueSpan(), 0.5f, 0.01f);
    ASSERT_FALSE(panel.flags.empty());
    EXPECT_EQ(panel.flags.back(), 0x10u); // real-time off: the wheel only
    QTest::mouseRelease(&w, Qt::LeftButton, {}, pt(0.8f, 0.6f));
    // Releasing sends the full set of flags even with real-time off, so the rest of the window
    // catches up once the drag ends.
    EXPECT_EQ(panel.flags.back(), 0x73u);
    EXPECT_EQ(w.DragElement(), CColorImage::eELEMENT_NONE);

    // A press outside every element starts no drag; moves send 0.
    QTest::mouseMove(&w, QPoint(5, 5));
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(5, 5));
    panel.flags.clear();
    QTest::mouseMove(&w, QPoint(8, 8));
    EXPECT_EQ(panel.flags, std::vector<uint>{0u});
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(8, 8));

    // Double click on the selection opens the saturation range.
    QTest::mouseMove(&w, pt(0.4f, 0.6f));
    EXPECT_EQ(w.HitElement(), CColorImage::eELEMENT_SELECTION);
    panel.flags.clear();
    QTest::mouseDClick(&w, Qt::LeftButton, {}, pt(0.4f, 0.6f));
    EXPECT_FLOAT_EQ(panel.m_Layer.m_ParamData.m_fSrcSatMin, 0.1f);
    EXPECT_EQ(panel.m_Layer.m_ParamData.m_fSrcSatMax, 1.0f);
    // A simulated double click also delivers presses and releases, so the flag is looked for
    // anywhere in the list and not just at its end.
    EXPECT_NE(std::find(panel.flags.begin(), panel.flags.end(), 0x73u), panel.flags.end());
}

// Where a saturation arc crosses a hue handle the hue handle is hit.
TEST(CMColorImage, HueHandleWinsOverTheArc)
{
    FakePanel panel;
    panel.show();
    CColorImage &w = *panel.wheel;
    panel.m_Layer.SetSrcHueMin(0.2f);
    panel.m_Layer.SetSrcHueMax(0.4f);
    panel.m_Layer.SetSrcSatMin(0.3f);
    panel.m_Layer.SetSrcSatMax(0.9f);
    // This point lies on both the hue handle and the outer arc. The next one, in the middle of the
    // hue range, is on the arc alone.
    QTest::mouseMove(&w, at(w, 0.4f, 0.9f).toPoint());
    EXPECT_EQ(w.HitElement(), CColorImage::eELEMENT_HUE_MAX);
    QTest::mouseMove(&w, at(w, 0.3f, 0.9f).toPoint());
    EXPECT_EQ(w.HitElement(), CColorImage::eELEMENT_SAT_MAX);
    QTest::mouseMove(&w, at(w, 0.3f, 0.3f).toPoint());
    EXPECT_EQ(w.HitElement(), CColorImage::eELEMENT_SAT_MIN);
    // The radius still fits the outer arc, but the arc spans only hue 0.2 .. 0.4.
    QTest::mouseMove(&w, at(w, 0.7f, 0.9f).toPoint()); // outside the hue range
    EXPECT_EQ(w.HitElement(), CColorImage::eELEMENT_NONE);
}

TEST(CMColorImage, TintAndSharedResources)
{
    // Output is captured around the whole inner block, because the messages checked below come
    // when the wheels are destroyed.
    testing::internal::CaptureStdout();
    {
        FakePanel a, b;
        a.m_Layer.SetSrcHueMin(0.2f);
        a.m_Layer.SetSrcHueMax(0.3f);
        // Without softness the selection has a hard edge, so one pixel on either side is enough to
        // tell full from half brightness.
        a.m_Layer.SetSrcSoftness(0.0f);
        // Changing the record does not redraw the wheel; the picture is made by this update.
        a.wheel->Update(eUPDATE_COLOR_CIRCLE);
        const QImage &img = a.wheel->Image();
        ASSERT_FALSE(img.isNull());
        // Inside the selection full brightness (value 1: k = 1), outside half.
        const QColor in = img.pixelColor(at(*a.wheel, 0.25f, 0.9f).toPoint());
        const QColor out = img.pixelColor(at(*a.wheel, 0.75f, 0.9f).toPoint());
        EXPECT_GT(in.valueF(), 0.95);
        EXPECT_NEAR(out.valueF(), 0.5, 0.02);
        // The pixel is about 288 away from the centre, well beyond the radius of 200.
        EXPECT_EQ(img.pixelColor(2, 2).alpha(), 0); // outside the ring
        // Both wheels count, although only the first has been drawn.
        EXPECT_EQ(CColorImage::InitCount(), 2);
        a.wheel->Exit(); // b still uses the shared pictures
        EXPECT_TRUE(CColorImage::IsBaseImageValid(QSize(412, 412)));
    }
    const std::string out = testing::internal::GetCapturedStdout();
    // Each wheel is counted down once, even the one that had gone through Exit before its
    // destruction.
    EXPECT_EQ(CColorImage::InitCount(), 0);
    EXPECT_FALSE(CColorImage::IsBaseImageValid(QSize(412, 412)));
    EXPECT_NE(out.find("ColorModule::CColorImage::CleanUp() -> Shared resources destroyed.\n"), std::string::npos);
    // The size is 412 * 412 pixels at 4 bytes each.
    EXPECT_NE(out.find("CGrowingBuffer::Destroy() -> Size: 678976\n"), std::string::npos);
    testing::internal::CaptureStdout();
    {
        // This wheel is never updated or shown. The shared pictures are made on first drawing and
        // not in the constructor, so there is nothing to destroy.
        FakePanel c;
    }
    EXPECT_NE(testing::internal::GetCapturedStdout().find(
                  "ColorModule::CColorImage::CleanUp() -> Didn't find any shared resources.\n"),
              std::string::npos);
}

TEST(CMColorImage, DisabledWheelIsGrey)
{
    FakePanel panel;
    panel.m_Layer.SetActive(false);
    panel.show();
    panel.wheel->Update(eUPDATE_COLOR_CIRCLE);
    const QImage shot = panel.wheel->grab().toImage();
    // Hue 0 at full saturation is the top of the rim at (206, 6); 3 pixels further down avoids the
    // edge. An active wheel would be red here, so equal channels show that the colour was taken
    // out.
    const QColor c = shot.pixelColor(at(*panel.wheel, 0.0f, 1.0f).toPoint() - QPoint(0, -3));
    EXPECT_EQ(c.red(), c.green());
    EXPECT_EQ(c.green(), c.blue());
}

} // namespace test_cm_colorimage_local
