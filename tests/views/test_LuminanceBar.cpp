// The luminance bar: handle pushing, dragging limits, the 8-pixel grab,
// double click back to the default, and the rendered gradient.

#include "tests/views/MouseEvents.h"
#include "tests/views/ViewFakes.h"
#include "views/CLuminanceHandle.h"
#include "views/CLuminanceLabel.h"

#include <gtest/gtest.h>

using namespace viewfakes;

namespace {

struct Bar
{
    CoreSettings settings;
    CLuminanceLabel bar{nullptr};
    Bar()
    {
        bar.resize(230, 29); // gradient columns 4..225
        bar.Update(1);
    }
    float pos(unsigned i) const { return bar.GetPosRel(i).Get(); }
};

} // namespace

TEST(LuminanceBar, SetHandlePosPushesTheOtherHandle)
{
    Bar b;
    struct Case { unsigned moved; float value, other0, other1; float want0, want1; };
    const Case cases[] = {
        {0, 0.5f, 0.0f, 0.52f, 0.5f, 0.55f}, // pushed up by the minimum distance
        {0, 1.0f, 0.0f, 0.96f, 1.0f, 1.0f},  // pushed to the end
        {1, 0.0f, 0.3f, 1.0f, 0.0f, 0.0f},   // pushed down to 0
        {1, 0.6f, 0.3f, 1.0f, 0.3f, 0.6f},   // far enough: untouched
        {0, 2.0f, 0.0f, 0.5f, 1.0f, 1.0f},   // value clamped into 0..1
    };
    for (const Case &c : cases) {
        b.bar.SetHandlePos(0, c.other0);
        b.bar.SetHandlePos(1, c.other1);
        b.bar.SetHandlePos(c.moved, c.value);
        EXPECT_NEAR(b.pos(0), c.want0, 1e-6f) << c.moved << " " << c.value;
        EXPECT_NEAR(b.pos(1), c.want1, 1e-6f) << c.moved << " " << c.value;
    }
    b.bar.SetHandlePos(2, 0.3f); // no such handle
    EXPECT_NEAR(b.pos(0), 1.0f, 1e-6f);
    EXPECT_NEAR(b.pos(1), 1.0f, 1e-6f);
}

TEST(LuminanceBar, DraggingHandleZeroRightStopsAt095AndPushesHandleOne)
{
    Bar b;
    const int x0 = b.bar.GetPos(b.bar.GetPosRel(0));
    move(&b.bar, QPoint(x0, 10));
    ASSERT_EQ(b.bar.GetMouseOverHandle(), 0u);
    press(&b.bar, QPoint(x0, 10));
    ASSERT_EQ(b.bar.GetActiveHandle(), 0u);
    move(&b.bar, QPoint(500, 10), Qt::LeftButton);
    EXPECT_NEAR(b.pos(0), 0.95f, 1e-6f);
    EXPECT_NEAR(b.pos(1), 1.0f, 1e-6f);
    release(&b.bar, QPoint(500, 10));
    EXPECT_EQ(b.bar.GetActiveHandle(), ~0u);
}

TEST(LuminanceBar, DraggingHandleOneLeftStopsAt005AndPushesHandleZero)
{
    Bar b;
    const int x1 = b.bar.GetPos(b.bar.GetPosRel(1));
    move(&b.bar, QPoint(x1, 10));
    press(&b.bar, QPoint(x1, 10));
    move(&b.bar, QPoint(-50, 10), Qt::LeftButton);
    EXPECT_NEAR(b.pos(1), 0.05f, 1e-6f);
    EXPECT_NEAR(b.pos(0), 0.0f, 1e-6f);
}

TEST(LuminanceBar, HandleIsGrabbedAtEightPixelsNotNine)
{
    Bar b;
    const int x0 = b.bar.GetPos(b.bar.GetPosRel(0));
    move(&b.bar, QPoint(x0 + 8, 10));
    EXPECT_EQ(b.bar.GetMouseOverHandle(), 0u);
    move(&b.bar, QPoint(x0 + 9, 10));
    EXPECT_EQ(b.bar.GetMouseOverHandle(), ~0u);
    // Hover is not evaluated while a button is held.
    move(&b.bar, QPoint(x0, 10), Qt::RightButton);
    EXPECT_EQ(b.bar.GetMouseOverHandle(), ~0u);
}

TEST(LuminanceBar, DoubleClickSendsAHandleBackToItsDefault)
{
    Bar b;
    b.bar.SetHandlePos(1, 0.5f);
    const int x1 = b.bar.GetPos(b.bar.GetPosRel(1));
    move(&b.bar, QPoint(x1, 10));
    mouse(&b.bar, QEvent::MouseButtonDblClick, QPoint(x1, 10), Qt::LeftButton, Qt::LeftButton);
    EXPECT_NEAR(b.pos(1), CLuminanceLabel::pfHANDLE_DEFAULT_POS[1], 1e-6f);
}

TEST(LuminanceBar, WithoutPixmapTheMouseIsIgnored)
{
    CoreSettings settings;
    CLuminanceLabel bar(nullptr);
    bar.resize(230, 29);
    int updates = 0;
    QObject::connect(&bar, &CLuminanceLabel::SigUpdate, [&] { ++updates; });
    move(&bar, QPoint(bar.GetPos(bar.GetPosRel(0)), 10));
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(bar.GetMouseOverHandle(), ~0u);
    // Too small for a gradient: the update keeps the missing pixmap.
    bar.resize(8, 12);
    bar.Update(0);
    EXPECT_TRUE(bar.pixmap().isNull());
}

TEST(LuminanceBar, UpdateRendersTheGradientIntoTheGradientRect)
{
    Bar b;
    b.bar.Update(0);
    const QImage img = b.bar.pixmap().toImage();
    ASSERT_EQ(img.size(), QSize(222, 17));
    // Mode 0: the dimmed ramp, g / 4 + 63 from black at the left to white.
    EXPECT_EQ(qGray(img.pixel(1, 0)), 63);
    EXPECT_EQ(qGray(img.pixel(200, 0)), 229 / 4 + 63);
    EXPECT_EQ(b.bar.GetGradientRect(), QRect(QPoint(4, 1), QPoint(225, 17)));
}
