/*
 * Opens the window on a colour gradient and checks that the radar, the small overview picture, and
 * the main view stay in step both ways: a wheel event over the radar zooms the view, and the
 * view's visible area comes back to the radar. It then looks at the drawn zoom frame, at the
 * sections that stay usable during a pick, and at the colour display off the image. All steps
 * share one window and build on the state left by the ones before.
 */
#include "editors/colormodule/CM_RadarHistogram.h"

#include "core/paint/MP_paint_services.h"
#include "editors/colormodule/CM_ColorControls.h"
#include "editors/colormodule/CM_ColorLayer.h"
#include "editors/colormodule/CM_Host.h"
#include "editors/colormodule/CM_Image.h"
#include "editors/colormodule/ColorModule.h"
#include "gui/widgets/GUI_ColorElement.h"
#include "gui/widgets/GUI_Slider.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <vector>

namespace test_cm_radarhistogram_local {

using namespace ColorModule;

class GradientHost : public IColorModuleHost
{
public:
    GradientHost() : m_Buffer(std::size_t(400) * 300 * 3)
    {
        // Red rises by 160 per column to 63840 and green by 200 per row to 59800, both below
        // 65535, so the casts lose nothing.
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                unsigned short *p = &m_Buffer[(std::size_t(y) * 400 + x) * 3];
                p[0] = (unsigned short)(x * 160);
                p[1] = (unsigned short)(y * 200);
                p[2] = 20000;
            }
    }
    Helper::SImageMetric GetSourceImage() const override
    {
        return Helper::SImageMetric(const_cast<unsigned short *>(m_Buffer.data()), Helper::CSize(400, 300));
    }
    std::vector<unsigned short> m_Buffer;
};

TEST(CMRadarHistogram, RadarFollowsAndSteersTheView)
{
    MP_CM_CreateRGB2HSVtable();
    GradientHost host;
    CColorModule w(nullptr, &host, false);
    w.resize(w.WindowSize());
    ASSERT_TRUE(w.Init());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    CRadarImage *radar = w.RadarControls()->Radar();
    CImage *view = w.ImageView();
    ASSERT_FALSE(radar->Image().isNull());
    EXPECT_EQ(radar->ZoomAreaRel(), QRectF(0, 0, 1, 1));
    // Each wheel event over the radar is one zoom step of the view.
    QWheelEvent wheel(QPointF(100, 100), radar->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 360),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // A delta of 360 is three notches of 120, yet the factor becomes 1.1 and not 1.331.
    // sendEvent() delivers at once, so the next line already sees the result.
    QApplication::sendEvent(radar, &wheel);
    EXPECT_FLOAT_EQ(view->ZoomFactor(), 1.1f);
    EXPECT_LT(radar->ZoomAreaRel().width(), 1.0);
    // The button is enabled only while the view is not at 1:1.
    EXPECT_TRUE(w.RadarControls()->OneToOneButton()->isEnabled() != view->Is1To1Zoom());
    // The slider follows the view silently; moving it zooms.
    w.Update(0);
    EXPECT_NEAR(w.RadarControls()->ZoomSlider()->GetValueFloat(), view->GetZoomStrengthRel(), 0.01f);
    // A zoom area under 5 pixels on the radar is drawn as a cross.
    radar->OnSetZoomArea(QRectF(0.5, 0.5, 0.004, 0.004));
    const QImage shot = radar->grab().toImage();
    const QPoint c = radar->MapToImageArea(QRectF(0.5, 0.5, 0.004, 0.004)).center().toPoint();
    // Counts bright pixels in a 9 by 9 patch around the centre. Two one-pixel lines through all of
    // it share one pixel and give 9 + 9 - 1 = 17, so 11 leaves room for shorter arms.
    int white = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            if (shot.pixelColor(c + QPoint(dx, dy)).lightness() > 200)
                ++white;
    EXPECT_GE(white, 11); // two crossing lines, not a small square
    radar->OnSetZoomArea(QRectF(0, 0, 1, 1));
    const QImage whole = radar->grab().toImage();
    // With the whole image visible the frame runs along the image's top edge, probed 20 pixels in
    // from the corner.
    EXPECT_EQ(whole.pixelColor(radar->ImageRect().topLeft().toPoint() + QPoint(20, 0)), QColor(255, 255, 255));
    // Neither section follows the lock.
    w.ColorControls()->OnAddLayer();
    // The pick belongs to layer 0, so the layer has to be added first.
    w.StartPickingColor(0, true);
    EXPECT_TRUE(w.RadarControls()->isEnabled());
    EXPECT_TRUE(w.HistogrammControls()->isEnabled());
    w.StopPickingColor();
    // Off the image the colour elements show black, disabled.
    w.HistogrammControls()->OnSetMouseColor(false, QColor(200, 10, 10));
    EXPECT_FALSE(w.HistogrammControls()->Swatch()->isEnabled());
    EXPECT_EQ(w.HistogrammControls()->Swatch()->Get(), QColor(0, 0, 0));
    w.Update(0x20);
    EXPECT_FALSE(w.HistogrammControls()->Histogram()->Image().isNull());
    w.Exit();
}

} // namespace test_cm_radarhistogram_local
