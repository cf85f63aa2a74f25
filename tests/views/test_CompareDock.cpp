// The compare dock, its view and divider: the letterbox frame, divider
// margins and rails, jump-and-drag, hover, flipping, the luminance mode
// cycle, locking and sizing.

#include "tests/views/MouseEvents.h"
#include "tests/views/ViewFakes.h"
#include "views/CCompareDivider.h"
#include "views/CCompareDockWidget.h"
#include "views/CCompareLabel.h"
#include "views/CLuminanceLabel.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <cstdio>

using namespace viewfakes;

namespace {

// Each axis gets the rectangle's own edges as its range, before the values are set.
Helper::SRangedRect<int> rect(int l, int t, int r, int b)
{
    Helper::SRangedRect<int> out;
    out.SetRange(Helper::SRange<int>(l, r), Helper::SRange<int>(t, b));
    out.Set(l, t, r, b);
    return out;
}

// Member order matters: the host registers before the label is built, and the label is destroyed
// while the host is still registered.
struct View
{
    CoreSettings settings;
    FakeViewHost host;
    CCompareLabel label{nullptr};
    View(int iw, int ih, int vw, int vh)
    {
        host.SetBuffers(iw, ih);
        label.resize(vw, vh);
        label.SetOrientation(CCompareDivider::eORIENTATION_VERTICAL);
        // Draws from the buffers, size and orientation set above, so it has to come last.
        label.Update(0, false, false, nullptr);
    }
    CCompareDivider &d() { return *label.Divider(); }
};

} // namespace

TEST(CompareView, A400x300ImageInA300x300ViewFillsRows37To261)
{
    View v(400, 300, 300, 300);
    const auto &f = v.d().GetImageFrame();
    // Scaled to a width of 300, the image is 300 * 300 / 400 = 225 rows high. Of the 75 rows left
    // over, 37 go above it, so it covers rows 37 to 37 + 225 - 1 = 261.
    EXPECT_EQ(QRect(f), QRect(QPoint(0, 37), QPoint(299, 261)));
    EXPECT_EQ(f.GetYRange().Min(), 37);
    EXPECT_TRUE(v.label.IsCompareAvailable());
    const QImage img = v.label.pixmap().toImage();
    ASSERT_EQ(img.size(), QSize(300, 300));
    // Outside the frame the background colour; inside master (left) and HDR (right).
    EXPECT_EQ(img.pixel(150, 10) & 0xFFFFFF, QRgb(MP_UI_GetBackgroundColor()));
    // The label shows the high byte of each 16-bit value: 31 for the master and 117 for HDR. Both
    // columns are far from the divider in the middle.
    EXPECT_EQ(qRed(img.pixel(20, 150)), 8000 >> 8);
    EXPECT_EQ(qRed(img.pixel(280, 150)), 30000 >> 8);
}

TEST(CompareView, MissingOrMismatchedImagesKeepThePictureAndFrame)
{
    View v(400, 300, 300, 300);
    const QRect before(v.d().GetImageFrame());
    // The host now returns null for the HDR image. The label is resized as well, so an unwanted
    // redraw would show up as a 200x200 picture.
    v.host.hdrBuf.clear();
    v.label.resize(200, 200);
    v.label.Update(0, false, false, nullptr);
    EXPECT_EQ(QRect(v.d().GetImageFrame()), before);
    EXPECT_EQ(v.label.pixmap().size(), QSize(300, 300));
}

TEST(CompareView, TinyFrameLeavesTheDividerUnavailable)
{
    CCompareDivider d;
    // These two widths sit on either side of the limit: a right edge of 9 is too narrow, 10 is
    // just enough.
    d.SetImageFrame(rect(0, 0, 9, 100));
    EXPECT_FALSE(d.IsAvailable());
    d.SetImageFrame(rect(0, 0, 10, 100));
    EXPECT_TRUE(d.IsAvailable());
}

TEST(CompareDivider, StaysInsideTheFrameByItsMargin)
{
    CCompareDivider d;
    d.SetImageFrame(rect(0, 37, 300, 262)); // frame (0,37)-(299,261)
    struct Case { CCompareDivider::EOrientation o; float pos; QLine want; };
    // With a margin of 10 the vertical divider runs from 0 + 10 = 10 to 299 - 10 = 289, and
    // halfway is 149.5, expected as 150. Horizontal positions count from the bottom: 0 gives 261 -
    // 10 = 251 and 1 gives 37 + 10 = 47.
    const Case cases[] = {
        {CCompareDivider::eORIENTATION_VERTICAL, 0.0f, QLine(10, 37, 10, 261)},
        {CCompareDivider::eORIENTATION_VERTICAL, 1.0f, QLine(289, 37, 289, 261)},
        {CCompareDivider::eORIENTATION_VERTICAL, 0.5f, QLine(150, 37, 150, 261)},
        {CCompareDivider::eORIENTATION_HORIZONTAL, 0.0f, QLine(0, 251, 299, 251)},
        {CCompareDivider::eORIENTATION_HORIZONTAL, 1.0f, QLine(0, 47, 299, 47)},
    };
    for (const Case &c : cases) {
        // The orientation comes first because the position is relative to the rail that belongs to
        // it.
        d.SetOrientation(c.o);
        d.SetPosRel(c.pos);
        EXPECT_EQ(d.GetDividerPoints(), c.want) << int(c.o) << " " << c.pos;
    }
    // The diagonals stop 20 pixels from the ends of their rail.
    d.SetOrientation(CCompareDivider::eORIENTATION_DIAGONAL2);
    const float rail = d.GetDividerRailLen();
    d.SetPosRel(0.0f);
    // The centre of the frame is about (149, 149), half a rail from either end. At position 0 the
    // divider is therefore half the rail minus 20 away from it; the absolute value leaves open on
    // which side.
    EXPECT_NEAR(std::abs(d.GetDistance(QPoint(149, 149))), rail / 2 - 20, 2.0f);
}

TEST(CompareDivider, NarrowRailKeepsTheDividerInTheMiddle)
{
    CCompareDivider d;
    d.SetImageFrame(rect(0, 0, 16, 100)); // 15 wide after the inclusive edge
    d.SetOrientation(CCompareDivider::eORIENTATION_VERTICAL);
    d.SetPosRel(0.0f);
    const QLine a = d.GetDividerPoints();
    // Two margins of 10 do not fit into 15 pixels, so both end positions fall together in the
    // middle, at 7.5, expected as 8.
    d.SetPosRel(1.0f);
    EXPECT_EQ(d.GetDividerPoints(), a);
    EXPECT_EQ(a.x1(), 8);
}

TEST(CompareDivider, PressAwayFromTheDividerJumpsAndDrags)
{
    View v(400, 300, 300, 300);
    v.label.show();
    // A move without buttons first settles the hover state, so the press that follows is known to
    // land away from the divider.
    move(&v.label, QPoint(60, 150));
    EXPECT_FALSE(v.d().IsMouseOver());
    press(&v.label, QPoint(60, 150));
    EXPECT_TRUE(v.d().IsActive());
    EXPECT_NEAR(v.d().GetDividerPoints().x1(), 60, 1);
    // The held button has to be passed along, as it is what makes this move a drag.
    move(&v.label, QPoint(200, 150), Qt::LeftButton);
    EXPECT_NEAR(v.d().GetDividerPoints().x1(), 200, 1);
    // Dragging far out keeps the position within 0..1.
    move(&v.label, QPoint(5000, 150), Qt::LeftButton);
    EXPECT_FLOAT_EQ(v.d().GetPosRel(), 1.0f);
    release(&v.label, QPoint(5000, 150));
    EXPECT_FALSE(v.d().IsActive());
    // A press outside the frame does nothing.
    const float pos = v.d().GetPosRel();
    // Row 10 lies above the first image row, 37.
    press(&v.label, QPoint(60, 10));
    EXPECT_FALSE(v.d().IsActive());
    EXPECT_EQ(v.d().GetPosRel(), pos);
}

TEST(CompareDivider, GrabbedPointStaysUnderThePointer)
{
    View v(400, 300, 300, 300);
    move(&v.label, QPoint(155, 150)); // 5 px right of the divider at 150
    ASSERT_TRUE(v.d().IsMouseOver());
    press(&v.label, QPoint(155, 150));
    // The 5 pixels between pointer and divider at the press are kept, so 185 leads to 180. Had the
    // press made the divider jump to the pointer, it would now be at 185.
    move(&v.label, QPoint(185, 150), Qt::LeftButton);
    EXPECT_NEAR(v.d().GetDividerPoints().x1(), 180, 1);
}

TEST(CompareDivider, HoverOnlyWithoutButtonsAndReevaluatedOnRelease)
{
    View v(400, 300, 300, 300);
    // Right on the divider, but with a button held, so it must not count as hovering.
    move(&v.label, QPoint(150, 150), Qt::RightButton);
    EXPECT_FALSE(v.d().IsMouseOver());
    move(&v.label, QPoint(150, 150));
    EXPECT_TRUE(v.d().IsMouseOver());
    move(&v.label, QPoint(162, 150)); // 12 pixels: still on it
    EXPECT_TRUE(v.d().IsMouseOver());
    // 13 pixels away, the first distance that no longer counts.
    move(&v.label, QPoint(163, 150));
    EXPECT_FALSE(v.d().IsMouseOver());
    // The pointer was last seen off the divider and no move follows, so the hover state has to
    // come from the press and release themselves.
    press(&v.label, QPoint(150, 150));
    release(&v.label, QPoint(150, 150));
    EXPECT_TRUE(v.d().IsMouseOver());
}

namespace {

// The dock docked in a main window, as the program holds it.
struct Dock
{
    CoreSettings settings;
    FakeViewHost host;
    QMainWindow window;
    // The window is the parent and deletes the dock; the reference is only a shorthand.
    CCompareDockWidget &dock = *new CCompareDockWidget(&window);
    Dock()
    {
        host.SetBuffers(400, 300);
        window.setCentralWidget(new QWidget);
        window.addDockWidget(Qt::LeftDockWidgetArea, &dock);
        window.resize(900, 700);
        window.show();
        // An ASSERT would not compile here, because it returns from the function and a constructor
        // cannot return a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // A hidden dock refuses to refresh, so this waits until the window is exposed.
        dock.Refresh();
    }
};

} // namespace

TEST(CompareDock, DockedIs312Square)
{
    Dock d;
    EXPECT_EQ(d.dock.size(), QSize(312, 312));
    EXPECT_EQ(d.dock.windowTitle(), "Compare Window");
    EXPECT_TRUE(d.dock.OrientationButton(0)->isChecked());
    EXPECT_TRUE(d.dock.OrientationButton(0)->isEnabled());
}

TEST(CompareDock, FlippingSwapsTheSidesWithoutMovingTheDivider)
{
    Dock d;
    CCompareLabel *label = d.dock.CompareLabel();
    const QLine before = label->Divider()->GetDividerPoints();
    const QImage plain = label->pixmap().toImage();
    const QIcon icon0 = d.dock.OrientationButton(2)->icon();
    d.dock.FlipButton()->click();
    EXPECT_TRUE(d.dock.IsFlipped());
    EXPECT_EQ(label->Divider()->GetDividerPoints(), before);
    const QImage flipped = label->pixmap().toImage();
    const int y = plain.height() / 2;
    // What was 20 pixels left of the divider must now be 20 pixels right of it. The next check
    // makes sure the two sides differ at all, since equal colours would pass this one unnoticed.
    EXPECT_EQ(qRed(plain.pixel(before.x1() - 20, y)), qRed(flipped.pixel(before.x1() + 20, y)));
    EXPECT_NE(qRed(plain.pixel(before.x1() - 20, y)), qRed(flipped.pixel(before.x1() - 20, y)));
    // Icons cannot be compared directly, so a changed cache key shows that the button got another
    // one.
    EXPECT_NE(d.dock.OrientationButton(2)->icon().cacheKey(), icon0.cacheKey());
}

TEST(CompareDock, LuminanceModeButtonCyclesBackAfterThreePresses)
{
    Dock d;
    // The mode button is disabled while luminance is off, so it is switched on first.
    d.dock.LuminanceToggleButton()->click();
    EXPECT_TRUE(d.dock.LuminanceModeButton()->isEnabled());
    EXPECT_TRUE(d.dock.LuminanceLabel()->isEnabled());
    // The mode starts at 0, so three presses give 1, 2 and 0 again.
    for (unsigned want : {1u, 2u, 0u}) {
        QTest::mousePress(d.dock.LuminanceModeButton(), Qt::LeftButton);
        QTest::mouseRelease(d.dock.LuminanceModeButton(), Qt::LeftButton);
        EXPECT_EQ(d.dock.GetLuminanceMode(), want);
    }
}

TEST(CompareDock, OrientationChangePutsTheDividerBackToTheMiddle)
{
    Dock d;
    CCompareDivider *div = d.dock.CompareLabel()->Divider();
    div->SetPosRel(0.2f);
    // No release follows: the orientation already changes on the press.
    QTest::mousePress(d.dock.OrientationButton(1), Qt::LeftButton);
    EXPECT_EQ(div->GetOrientation(), CCompareDivider::eORIENTATION_HORIZONTAL);
    EXPECT_FLOAT_EQ(div->GetPosRel(), 0.5f);
}

TEST(CompareDock, ResetTurnsEverythingOffAndDisablesTheBarAtTheNextUpdate)
{
    Dock d;
    d.dock.LuminanceToggleButton()->click();
    d.dock.FlipButton()->click();
    QTest::mousePress(d.dock.LuminanceModeButton(), Qt::LeftButton);
    // Luminance, flipping and mode have all left their defaults by now, so each check below has
    // something to prove.
    d.dock.Reset();
    EXPECT_FALSE(d.dock.IsFlipped());
    EXPECT_FALSE(d.dock.IsLuminanceEnabled());
    EXPECT_EQ(d.dock.GetLuminanceMode(), 0u);
    EXPECT_TRUE(d.dock.OrientationButton(0)->isChecked());
    EXPECT_TRUE(d.dock.Refresh());
    EXPECT_FALSE(d.dock.LuminanceLabel()->isEnabled());
    EXPECT_FALSE(d.dock.LuminanceModeButton()->isEnabled());
}

TEST(CompareDock, HiddenDockRefreshesNothing)
{
    Dock d;
    d.dock.hide();
    const qint64 key = d.dock.CompareLabel()->pixmap().cacheKey();
    // An equal cache key means the label still holds the very same picture.
    EXPECT_FALSE(d.dock.Refresh());
    EXPECT_EQ(d.dock.CompareLabel()->pixmap().cacheKey(), key);
}

TEST(CompareDock, UpdateLockLogsOnlyChanges)
{
    Dock d;
    testing::internal::CaptureStdout();
    d.dock.SetUpdateLocked(true, false);
    // Repeats the same state and must print nothing, which is why the expected output has a single
    // line for the lock.
    d.dock.SetUpdateLocked(true, false);
    const qint64 key = d.dock.CompareLabel()->pixmap().cacheKey();
    EXPECT_TRUE(d.dock.Refresh()); // locked: no new picture
    EXPECT_EQ(d.dock.CompareLabel()->pixmap().cacheKey(), key);
    // With true as the second argument, unlocking brings a new picture without a call to Refresh
    // here; the key check below relies on it.
    d.dock.SetUpdateLocked(false, true);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "CCompareDockWidget::SetUpdateLocked(): 1\nCCompareDockWidget::SetUpdateLocked(): 0\n");
    EXPECT_NE(d.dock.CompareLabel()->pixmap().cacheKey(), key);
    // A lock cleared by Reset makes the later unlock a no-op.
    d.dock.SetUpdateLocked(true, false);
    d.dock.Reset();
    // Capturing starts after the lock and the reset, so only output of the unlock could appear.
    testing::internal::CaptureStdout();
    d.dock.SetUpdateLocked(false, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(CompareDock, WithoutImagesTheOrientationAndFlipButtonsAreDisabled)
{
    CoreSettings settings;
    // Its buffers stay empty, so every image is reported as missing; the Dock struct would have
    // filled them.
    FakeViewHost host;
    QMainWindow window;
    auto *dock = new CCompareDockWidget(&window);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(dock->OrientationButton(0)->isEnabled());
    EXPECT_FALSE(dock->FlipButton()->isEnabled());
    EXPECT_TRUE(dock->LuminanceToggleButton()->isEnabled());
}

TEST(CompareDock, PostProcessingActionChoosesTheImagesAndGamma)
{
    CoreSettings settings;
    FakeViewHost host;
    host.SetBuffers(40, 30);
    host.gamma = true;
    CCompareLabel label(nullptr);
    int w = 0, h = 0;
    // Comparing addresses shows which buffer was chosen, whatever its pixels are. The label asks
    // the host on each call, so a changed flag takes effect without an update.
    EXPECT_EQ(label.GetLeftBuffer(w, h), host.masterBuf.data());
    EXPECT_EQ(label.GetRightBuffer(w, h), host.hdrBuf.data());
    EXPECT_TRUE(label.GetRightShowGamma());
    host.postProcessing = true;
    EXPECT_EQ(label.GetLeftBuffer(w, h), host.hdrBuf.data());
    EXPECT_EQ(label.GetRightBuffer(w, h), host.ppBuf.data());
    // Gamma belongs to the HDR image, so it moves with it from the right side to the left.
    EXPECT_TRUE(label.GetLeftShowGamma());
    EXPECT_FALSE(label.GetRightShowGamma());
}
