/*
 * Opens the colour window on small synthetic pictures and drives its picture view as a user would,
 * with wheel steps, mouse moves and clicks. PatchHost supplies the pixels, and OpenWindow brings a
 * non-modal window up on them and exits it again when the test ends. A pick passes from the mouse
 * through the view's signal into the layer data, and the window's lock tells whether it is still
 * running. The last test runs the window modally instead, steered by a timer, and compares the
 * recoloured pixels with those of a second window loaded from the saved section.
 */
#include "editors/colormodule/CM_Image.h"

#include "core/paint/MP_paint_services.h"
#include "editors/colormodule/CM_ColorBaseControls.h"
#include "editors/colormodule/CM_ColorControls.h"
#include "editors/colormodule/CM_ColorLayer.h"
#include "editors/colormodule/CM_Host.h"
#include "editors/colormodule/ColorModule.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace test_cm_image_local {

using namespace ColorModule;

// Red, green and grey patches side by side.
class PatchHost : public IColorModuleHost
{
public:
    // Three 16-bit values per pixel, rows without padding. In each test the host is declared
    // before the window that gets its address, so it is destroyed after it.
    PatchHost(int w, int h) : m_iW(w), m_iH(h), m_Buffer(std::size_t(w) * h * 3)
    {
        // Column x takes patch x * 3 / w: at width 60, columns 0 to 19 are red, 20 to 39 green and
        // 40 to 59 grey.
        const unsigned short c[3][3] = {{60000, 3000, 2000}, {2000, 50000, 4000}, {30000, 30000, 30000}};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < 3; ++k)
                    m_Buffer[(std::size_t(y) * w + x) * 3 + k] = c[x * 3 / w][k];
    }
    Helper::SImageMetric GetSourceImage() const override
    {
        return Helper::SImageMetric(const_cast<unsigned short *>(m_Buffer.data()), Helper::CSize(m_iW, m_iH));
    }
    int m_iW, m_iH;
    std::vector<unsigned short> m_Buffer;
};

// A window opened and laid out, not modal.
struct OpenWindow {
    explicit OpenWindow(IColorModuleHost *host) : w(nullptr, host, false)
    {
        // Unlike the window's own start, this table is made by the caller, before the window
        // computes a picture.
        MP_CM_CreateRGB2HSVtable();
        w.resize(w.WindowSize());
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot
        // be used in a constructor.
        EXPECT_TRUE(w.Init());
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        view = w.ImageView();
    }
    // Being a destructor, this also runs when an ASSERT leaves the test early.
    ~OpenWindow() { w.Exit(); }
    // The widget position of a relative image position.
    QPoint at(double rx, double ry) const
    {
        // Relative to the drawn image, not to the widget, so margins around the picture do not
        // shift the point.
        const QRectF r = view->ImageRect();
        return QPointF(r.x() + rx * r.width(), r.y() + ry * r.height()).toPoint();
    }
    CColorModule w;
    CImage *view = nullptr;
};

// A step in multiplies the factor by 1.1, a step out by 0.90909088. Only the sign of the wheel
// delta counts, not its size: 120 and 0 each give one step in, -3 a whole step out.
TEST(CMImage, ZoomStepsAndBounds)
{
    PatchHost host(300, 200);
    OpenWindow o(&host);
    CImage *v = o.view;
    ASSERT_FALSE(v->Image().isNull());
    EXPECT_EQ(v->ZoomFactor(), 1.0f);
    v->OnWheel(120);
    EXPECT_FLOAT_EQ(v->ZoomFactor(), 1.1f);
    v->OnWheel(0); // a delta of 0 zooms in
    EXPECT_FLOAT_EQ(v->ZoomFactor(), 1.1f * 1.1f);
    v->OnWheel(-3);
    EXPECT_FLOAT_EQ(v->ZoomFactor(), 1.1f * 1.1f * 0.90909088f);
    const QRectF S = v->SafeContentsRect();
    // Ten times the ratio of image to contents size, the larger of both directions, and never
    // below 1. A contents area of 600 by 400 gives 300 / 600 * 10 = 5 and 200 / 400 * 10 = 5, so
    // the limit is 5.
    const float max = std::max({float(300 / S.width() * 10), float(200 / S.height() * 10), 1.0f});
    EXPECT_FLOAT_EQ(v->GetZoomFactorMax(), max);
    // 1.1 to the power of 200 is over a hundred million, so the loop runs into the limit and must
    // stop exactly on it.
    for (int i = 0; i < 200; ++i)
        v->OnZoomIn();
    EXPECT_FLOAT_EQ(v->ZoomFactor(), max);
    for (int i = 0; i < 200; ++i)
        v->OnZoomOut();
    EXPECT_FLOAT_EQ(v->ZoomFactor(), 1.0f);
    // The whole image fits at 1: the visible area is all of it.
    EXPECT_NEAR(v->ZoomAreaRel().width(), 1.0, 1e-6);
    // A tiny image cannot be zoomed beyond 1.
    PatchHost tiny(6, 4);
    // 60 / width and 40 / height drop to 1 or less once the contents area is at least 60 by 40,
    // which leaves the floor of 1 as the limit.
    OpenWindow t(&tiny);
    t.view->OnZoomIn();
    EXPECT_EQ(t.view->ZoomFactor(), 1.0f);
}

// One pick stays open across three gestures: a drag, a click on grey and a click on red. The spy
// counts colours taken, the lock shows whether the pick still runs.
TEST(CMImage, PickRulesAndMoveSuppression)
{
    PatchHost host(60, 40);
    OpenWindow o(&host);
    CColorControls *list = o.w.ColorControls();
    list->OnAddLayer();
    list->Layer(0)->OnPickSrcColor(true);
    QSignalSpy picks(o.view, &CImage::SigSetSrcColor);
    // Grey (saturation 0) is not pickable, red is.
    EXPECT_FALSE(o.view->IsColorPickable(QPointF(0.9, 0.5)));
    EXPECT_TRUE(o.view->IsColorPickable(QPointF(0.1, 0.5)));
    // A move between press and release suppresses the pick.
    QTest::mouseMove(o.view, o.at(0.1, 0.5) + QPoint(3, 3));
    // The first move went 3 pixels aside, so this one changes the position even if the pointer
    // already rested here.
    QTest::mouseMove(o.view, o.at(0.1, 0.5));
    QTest::mousePress(o.view, Qt::LeftButton, {}, o.at(0.1, 0.5));
    // 0.12 of 60 columns is still in the red patch, so the drag is the only reason left for
    // refusing the colour.
    QTest::mouseMove(o.view, o.at(0.12, 0.5));
    QTest::mouseRelease(o.view, Qt::LeftButton, {}, o.at(0.12, 0.5));
    EXPECT_EQ(picks.count(), 0);
    EXPECT_TRUE(o.w.IsLocked());
    // A click on grey picks nothing and keeps the pick running.
    QTest::mouseMove(o.view, o.at(0.9, 0.5));
    QTest::mouseClick(o.view, Qt::LeftButton, {}, o.at(0.9, 0.5));
    EXPECT_EQ(picks.count(), 0);
    EXPECT_TRUE(o.w.IsLocked());
    // A click on red picks it and ends the pick.
    QTest::mouseMove(o.view, o.at(0.1, 0.5));
    QTest::mouseClick(o.view, Qt::LeftButton, {}, o.at(0.1, 0.5));
    ASSERT_EQ(picks.count(), 1);
    EXPECT_FALSE(o.w.IsLocked());
    const SLayerData l = list->GetData(0);
    EXPECT_TRUE(l.m_bActive);
    // 60000, 3000, 2000 has the hue (3000 - 2000) / 58000 / 6, about 0.003. It lies just above 0,
    // so the comparison does not meet the wrap at 1.
    EXPECT_NEAR(l.m_ParamData.m_fSrcHue, 0.0f, 0.01f);
    // The tolerance covers the rounding of the click to a whole widget pixel.
    EXPECT_NEAR(l.m_pntSrcImagePosRel.x(), 0.1, 0.05);
}

// Pick red in the picture, send it to blue: red turns blue, green and grey
// stay; saved and reopened, the section gives the same picture.
TEST(CMImage, EndToEndRedToBlue)
{
    MP_CM_CreateRGB2HSVtable();
    PatchHost host(60, 40);
    // The timer handler fills these, and they are checked only after Show() has returned, so a
    // failed check cannot leave the modal window open.
    bool picked = false;
    std::vector<unsigned short> result;
    const QString data = testenv::makeTempDir("cm_e2e");
    {
        CColorModule w(nullptr, &host, false);
        w.resize(w.WindowSize());
        QTimer driver;
        int step = 0;
        // Show() blocks in its own event loop, so the window can only be worked from a timer
        // firing inside it. Ticks before the window is the active modal one do nothing.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() != &w)
                return;
            CImage *v = w.ImageView();
            CColorControls *list = w.ColorControls();
            const QRectF r = v->ImageRect();
            const QPoint red = QPointF(r.x() + 0.1 * r.width(), r.y() + 0.5 * r.height()).toPoint();
            if (step == 0) {
                list->OnAddLayer();
                list->Layer(0)->PickSrcButton()->click();
                QTest::mouseMove(v, red + QPoint(3, 3)); // a move, wherever the pointer was
                QTest::mouseMove(v, red);
                QTest::mouseClick(v, Qt::LeftButton, {}, red);
                CColorLayer *l = list->Layer(0);
                picked = l->Data().m_bActive && !w.IsLocked();
                // 2/3 of the hue circle is blue. The finished signal is emitted by hand because no
                // slider is dragged here.
                l->DstControls()->SetHueF(2.0f / 3.0f);
                emit l->DstControls()->HueSlider()->SigControlFinished();
                const Helper::SImageMetric d = w.GetDestImage();
                // Copied out, because the window is gone when the values are compared.
                result.assign(d.buffer, d.buffer + 60 * 40 * 3);
                QSettings unused;
                w.SaveProject(unused, data);
                // Closing is left to the next tick.
                step = 1;
                return;
            }
            w.StopPickingColor(); // a failed pick must not keep the window open
            w.Update(0);
            w.PageControls()->CloseButton()->click();
            driver.stop();
        });
        driver.start(5);
        EXPECT_TRUE(w.Show());
    }
    EXPECT_TRUE(picked);
    // Guards the indexing below: the vector is still empty if the handler never reached its first
    // step.
    ASSERT_EQ(result.size(), std::size_t(60 * 40 * 3));
    auto px = [&](const std::vector<unsigned short> &b, int x, int y) { return &b[(std::size_t(y) * 60 + x) * 3]; };
    // Column 5 is in the red patch, which starts with 60000 red and 2000 blue; the two must have
    // changed places roughly.
    EXPECT_GT(px(result, 5, 20)[2], 40000);
    EXPECT_LT(px(result, 5, 20)[0], 10000);
    // Columns 30 and 55 are green and grey. They lie outside the layer's source range and must be
    // untouched to the last bit.
    for (int x : {30, 55})
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(px(result, x, 20)[k], px(host.m_Buffer, x, 20)[k]) << x;

    // This window is never shown: loading, Init() and CalcImage() are enough to get the picture.
    CColorModule again(nullptr, &host, false);
    QSettings unused;
    again.LoadProject(unused, data);
    ASSERT_TRUE(again.Init());
    ASSERT_TRUE(again.CalcImage(again.GetDataInternal(-1, false)));
    const Helper::SImageMetric d = again.GetDestImage();
    // Exact equality, so saving and loading may not shift a parameter enough to change even one
    // value.
    EXPECT_EQ(std::vector<unsigned short>(d.buffer, d.buffer + 60 * 40 * 3), result);
    again.Exit();
}

} // namespace test_cm_image_local
