// The image preview: zoom steps, fit to screen, scroll keeping, the
// right-button swap, panning, the refresh protocol, the label's pixel
// mapping, navigator rules, overlay texts, the magnifier block and the
// status-bar readout.

#include "tests/views/MouseEvents.h"
#include "tests/views/ViewFakes.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"
#include "views/PreviewScrollArea.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

using namespace viewfakes;

namespace {

// A plain pixmap in one colour. Most tests need no more than its size; the colour serves to tell
// two pictures of equal size apart.
QPixmap picture(int w, int h, QColor c = QColor(90, 120, 150))
{
    QPixmap p(w, h);
    p.fill(c);
    return p;
}

// A preview inside a real main window with a faked host. Members are built in the order written,
// so the settings and the host exist before the view and outlive it. The view is a reference to a
// heap object that the window owns as its central widget, so nothing here deletes it.
struct Preview
{
    CoreSettings settings;
    FakeViewHost host;
    QMainWindow window;
    QToolBar *toolBar = window.addToolBar("view");
    HDRImagePreview &view = *new HDRImagePreview(&window, toolBar, nullptr);
    Preview()
    {
        window.setCentralWidget(&view);
        window.resize(1200, 900);
        window.show();
        // Scroll bar ranges and sizes depend on the finished layout, so the constructor waits
        // until the window is really on the screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QScrollBar *hbar() { return view.ScrollArea()->horizontalScrollBar(); }
    QScrollBar *vbar() { return view.ScrollArea()->verticalScrollBar(); }
    // Mouse events of a scroll area arrive at its viewport, so the panning and button tests send
    // theirs here.
    QWidget *viewport() { return view.ScrollArea()->viewport(); }
};

} // namespace

TEST(ImagePreview, ZoomStepsAndWheel)
{
    Preview p;
    struct Case { int from; void (HDRImagePreview::*step)(); int want; };
    // The buttons move along fixed steps, not by an amount: from 110, which lies between two of
    // them, in goes to 125 and out to 100. At the ends, 1000 and 5, the zoom stays as it is.
    const Case cases[] = {
        {1000, &HDRImagePreview::zoomInClicked, 1000}, {100, &HDRImagePreview::zoomInClicked, 125},
        {110, &HDRImagePreview::zoomInClicked, 125},   {5, &HDRImagePreview::zoomOutClicked, 5},
        {10, &HDRImagePreview::zoomOutClicked, 5},     {25, &HDRImagePreview::zoomOutClicked, 5},
        {100, &HDRImagePreview::zoomOutClicked, 75},   {110, &HDRImagePreview::zoomOutClicked, 100},
    };
    for (const Case &c : cases) {
        p.view.SetZoom(c.from);
        // Checked before every step, because a step by hand must end fitting to the screen, even
        // at 1000 or 5 where the zoom itself does not change.
        p.view.FitToScreenButton()->setChecked(true);
        (p.view.*c.step)();
        EXPECT_EQ(p.view.GetZoom(), c.want) << c.from;
        EXPECT_FALSE(p.view.IsFitToScreenChecked());
    }
    struct Wheel { int from, delta, want; };
    // The wheel moves in finer steps that grow with the zoom: one notch changes 100 by 10 but 5 by
    // 1. A delta of 0 changes nothing, and 5 and 1000 are the limits here too.
    for (const Wheel w : {Wheel{5, 120, 6}, Wheel{5, -120, 5}, Wheel{100, 120, 110}, Wheel{100, -120, 90},
                          Wheel{100, 0, 100}, Wheel{1000, 120, 1000}}) {
        p.view.SetZoom(w.from);
        p.view.wheelZoom(w.delta, QPoint(0, 0));
        EXPECT_EQ(p.view.GetZoom(), w.want) << w.from << " " << w.delta;
    }
    p.view.actualSizeClicked();
    EXPECT_EQ(p.view.GetZoom(), 100);
}

TEST(ImagePreview, WheelOverTheLabelZoomsAndNeverScrolls)
{
    Preview p;
    p.view.SetPixmap(picture(3000, 3000));
    // A quarter of the way down is neither the start nor the middle, so both a jump to the top and
    // a new centring would show up in the final comparison.
    p.vbar()->setValue(p.vbar()->maximum() / 4);
    const float before = float(p.vbar()->value()) / float(p.vbar()->maximum());
    wheel(p.view.PreviewLabel(), QPoint(10, 10), 120);
    EXPECT_EQ(p.view.GetZoom(), 110);
    // One notch out undoes one notch in: 110 returns to exactly 100 and not to 99, as taking ten
    // percent off would give.
    wheel(p.view.PreviewLabel(), QPoint(10, 10), -120);
    EXPECT_EQ(p.view.GetZoom(), 100);
    // The relative position stays: the wheel zooms and does not scroll.
    EXPECT_NEAR(float(p.vbar()->value()) / float(p.vbar()->maximum()), before, 0.01f);
}

TEST(ImagePreview, FitToScreenUsesNinetyNinePercentOfTheTighterSide)
{
    Preview p;
    p.view.SetPixmap(picture(3000, 2000));
    // The scroll area is resized directly, so the result does not depend on how the window lays it
    // out.
    p.view.ScrollArea()->resize(1000, 500);
    p.view.fitToScreenClicked();
    // The height is the tighter side: 500 / 2000 * 99 = 24.75, truncated to 24. The width alone
    // would have allowed 33.
    EXPECT_EQ(p.view.GetZoom(), 24);
    p.view.ScrollArea()->resize(500, 1000);
    p.view.fitToScreenClicked();
    EXPECT_EQ(p.view.GetZoom(), 16); // truncate(500 / 3000 * 99)
}

TEST(ImagePreview, FitBeforeAnyPixmapOrOnAnEmptyOneKeepsTheZoom)
{
    Preview p;
    // Without a picture there is no size to divide by, so the zoom has to stay at its starting
    // value of 100.
    p.view.fitToScreenClicked();
    EXPECT_EQ(p.view.GetZoom(), 100);
    // A null pixmap is 0 x 0, the same problem in another form. The label shrinks to nothing and
    // the zoom still stays.
    p.view.SetPixmap(QPixmap());
    p.view.FitToScreen();
    EXPECT_EQ(p.view.GetZoom(), 100);
    EXPECT_EQ(p.view.PreviewLabel()->size(), QSize(0, 0));
}

TEST(ImagePreview, SameSizePixmapKeepsTheScrollPositionNewSizeCentres)
{
    Preview p;
    p.view.SetPixmap(picture(3000, 2500));
    // Makes sure there is room to scroll; with a smaller range the bars would limit the value 123
    // and the test would say nothing.
    ASSERT_GT(p.hbar()->maximum(), 300);
    p.hbar()->setValue(123);
    p.vbar()->setValue(45);
    // Same size but another colour, as after a new calculation of the same image: the user's place
    // in it must not move.
    p.view.SetPixmap(picture(3000, 2500, Qt::red));
    EXPECT_EQ(p.hbar()->value(), 123);
    EXPECT_EQ(p.vbar()->value(), 45);
    p.view.SetPixmap(picture(3200, 2600));
    EXPECT_EQ(p.hbar()->value(), p.hbar()->maximum() / 2);
    EXPECT_EQ(p.vbar()->value(), p.vbar()->maximum() / 2);
}

// The zoom and 1:1 refer to the working image, whether the series' picture
// comes at its preview size or at its own: a small photograph enlarged to
// 752 x 500 and previewed at half size shows 752 x 500 screen pixels at
// 1:1, and the full-size picture of a save keeps the size on the screen.
// Pictures of another size (a histogram) are zoomed on their own pixels.
TEST(ImagePreview, ZoomRefersToTheWorkingImageAtPreviewAndFullSize)
{
    Preview p;
    // The working image is 752 x 500 and its preview half of that, 376 x 250.
    p.host.SetSeries(752, 500, 376, 250);
    p.host.previewMode = true;
    p.view.SetPixmap(picture(376, 250));
    p.view.actualSizeClicked();
    EXPECT_EQ(p.view.GetZoom(), 100);
    EXPECT_EQ(p.view.PreviewLabel()->size(), QSize(752, 500));
    // The full-size picture arrives with the zoom unchanged. If the zoom counted the pixmap's own
    // pixels, the label would have been 376 wide before and would double now.
    p.view.SetPixmap(picture(752, 500, Qt::red));
    EXPECT_EQ(p.view.PreviewLabel()->size(), QSize(752, 500));

    p.view.ScrollArea()->resize(1000, 400);
    p.view.FitToScreen();
    EXPECT_EQ(p.view.GetZoom(), 79); // truncate(400 / 500 * 99)
    const QSize fitted = p.view.PreviewLabel()->size();
    // 752 * 0.79 = 594.08 and 500 * 0.79 = 395, cut to whole pixels.
    EXPECT_EQ(fitted, QSize(594, 395));
    p.view.SetPixmap(picture(376, 250));
    EXPECT_EQ(p.view.PreviewLabel()->size(), fitted);

    // Matches neither size of the series, so 1:1 means one screen pixel for each of its own
    // pixels.
    p.view.SetPixmap(picture(300, 200));
    p.view.actualSizeClicked();
    EXPECT_EQ(p.view.PreviewLabel()->size(), QSize(300, 200));
}

TEST(ImagePreview, RightPressShowsTheSourceUntilRelease)
{
    Preview p;
    p.host.source = picture(400, 300, Qt::blue);
    p.host.result = picture(400, 300, Qt::yellow);
    p.view.SetPixmap(p.host.result);
    press(p.viewport(), QPoint(50, 50), Qt::RightButton);
    // The source is requested from the host at the moment of the press, and the release requests
    // the result again in the same way.
    EXPECT_EQ(p.host.calls.last(), "GetSourceImage");
    // Compares what the label really holds; the host's call list alone would not show whether the
    // picture was put on the screen.
    EXPECT_EQ(p.view.PreviewLabel()->pixmap().toImage().pixel(0, 0), QColor(Qt::blue).rgb());
    release(p.viewport(), QPoint(50, 50), Qt::RightButton);
    EXPECT_EQ(p.host.calls.last(), "GetResultImage");
    EXPECT_EQ(p.view.PreviewLabel()->pixmap().toImage().pixel(0, 0), QColor(Qt::yellow).rgb());
}

TEST(ImagePreview, DragPansFromThePressPosition)
{
    Preview p;
    p.view.SetPixmap(picture(3000, 3000));
    // Away from zero, so that the bars can move either way without being stopped at an end.
    p.hbar()->setValue(300);
    p.vbar()->setValue(300);
    press(p.viewport(), QPoint(200, 200));
    move(p.viewport(), QPoint(150, 180), Qt::LeftButton);
    // The picture follows the mouse, so the bars move against it: 50 pixels to the left raise 300
    // to 350, and 20 up raise it to 320.
    EXPECT_EQ(p.hbar()->value(), 350);
    EXPECT_EQ(p.vbar()->value(), 320);
    // The drag distance is kept squared: 2500 + 400 = 2900.
    EXPECT_EQ(p.view.ScrollArea()->GetDragDistance2(), 50 * 50 + 20 * 20);
    release(p.viewport(), QPoint(150, 180));
}

TEST(ImagePreview, DoubleClickAlternatesFitAndActualSize)
{
    Preview p;
    p.view.SetPixmap(picture(3000, 2000));
    // The first double click switches fitting on; 3000 x 2000 is larger than the window, so the
    // zoom drops below 100. The second one switches it off and returns to actual size.
    mouse(p.viewport(), QEvent::MouseButtonDblClick, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(p.view.IsFitToScreenChecked());
    EXPECT_LT(p.view.GetZoom(), 100);
    mouse(p.viewport(), QEvent::MouseButtonDblClick, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(p.view.IsFitToScreenChecked());
    EXPECT_EQ(p.view.GetZoom(), 100);
}

TEST(ImagePreview, RefreshButtonIgnoresOneDisableAfterTheFlag)
{
    Preview p;
    p.view.SetRefreshButtonEnabled(true);
    EXPECT_TRUE(p.view.GetRefreshButtonEnabled());
    // Enabling the button also tells the host, which is asked to enable saving the project and to
    // update the window title.
    EXPECT_TRUE(p.host.calls.contains("SetSaveProjectEnabled(1)"));
    EXPECT_TRUE(p.host.calls.contains("updateWindowTitle"));
    // The flag swallows a single disable: the first call below leaves the button enabled, and the
    // second one goes through.
    p.view.SetNextRefreshButtonEnabledIgnore(true);
    p.view.SetRefreshButtonEnabled(false);
    EXPECT_TRUE(p.view.GetRefreshButtonEnabled());
    p.view.SetRefreshButtonEnabled(false);
    EXPECT_FALSE(p.view.GetRefreshButtonEnabled());
    // The timeline is unselected once the change counter passes 2.
    EXPECT_FALSE(p.host.calls.contains("SetTimelineAllUnselected"));
    p.view.SetRefreshButtonEnabled(true);
    p.view.SetRefreshButtonEnabled(true);
    // Exactly one call after five switches in all, so going past the limit is reported once here.
    EXPECT_EQ(p.host.calls.count("SetTimelineAllUnselected"), 1);
}

TEST(ImagePreview, ButtonsReachTheMainWindow)
{
    Preview p;
    p.view.SetAdditionalChecked(true);
    p.view.updateMirror();
    p.view.updateFlip();
    p.view.updateRotateLeft();
    p.view.updateRotateRight();
    p.view.saveResultImage();
    // The whole list is compared, so the order counts, and a call to the host that is not expected
    // would fail the test as well.
    EXPECT_EQ(p.host.calls, (QStringList{"Mirror", "Flip", "RotateLeft", "RotateRight", "saveResultImage(,0)"}));
    // Emptied so that the next comparison sees nothing but the calls made by the real-time switch.
    p.host.calls.clear();
    p.view.realTimeModeClicked();
    EXPECT_EQ(p.host.calls, (QStringList{"realTimeModeToggled(0)"}));
    EXPECT_FALSE(p.view.GetRefreshButtonEnabled());
}

TEST(ImagePreview, BorderPixelsSwitchTheCoreModeAndCount)
{
    Preview p;
    QSignalSpy limits(&p.view, &HDRImagePreview::showLimitsClicked);
    p.view.EnableShowLimits();
    QPushButton *border = nullptr;
    // The view is not asked for this button; it is found among the window's buttons by a part of
    // its tooltip, so a change of that text would break the search.
    for (QPushButton *b : p.window.findChildren<QPushButton *>())
        if (b->toolTip().contains("Grenzpixel"))
            border = b;
    // Stops the test here instead of clicking through a null pointer when no tooltip matched.
    ASSERT_NE(border, nullptr);
    border->click();
    // The mode lives in the core and not in the view, so it is read back through the core's
    // function. DisableShowLimits below has to reset both: the core's mode and the button's state.
    EXPECT_EQ(MP_UI_GetLimitPixelMode(), 1);
    EXPECT_EQ(limits.count(), 1);
    EXPECT_TRUE(p.host.calls.contains("HandleStatisticValue(m_iBorderPixelViewed,1)"));
    p.view.DisableShowLimits();
    EXPECT_EQ(MP_UI_GetLimitPixelMode(), 0);
    EXPECT_FALSE(border->isChecked());
}

TEST(ImagePreview, LabelReportsPixmapPixelsAtHalfZoom)
{
    Preview p;
    QImage img(4000, 400, QImage::Format_RGB32);
    img.fill(QColor(10, 20, 30));
    // A single pixel of another colour: a mapping that is off by one in either direction would
    // report the background instead.
    img.setPixel(600, 80, qRgb(255, 128, 0));
    p.view.SetPixmap(QPixmap::fromImage(img));
    p.view.SetZoom(50);
    // The label takes on its new size here; at 50 percent the 4000 pixels become 2000, which the
    // next line makes sure of before positions are converted.
    p.view.resizeLabel(false);
    ASSERT_EQ(p.view.PreviewLabel()->width(), 2000);
    QSignalSpy spy(p.view.PreviewLabel(), &_QPreviewLabel::moveSignal);
    move(p.view.PreviewLabel(), QPoint(300, 40));
    ASSERT_EQ(spy.count(), 1);
    // Half zoom doubles the label position: (300, 40) becomes (600, 80) in the pixmap.
    EXPECT_EQ(spy.at(0).at(0).toPoint(), QPoint(600, 80));
    // The mask removes the alpha byte, so that red, green and blue alone are compared; 0xFF8000 is
    // 255, 128, 0.
    EXPECT_EQ(spy.at(0).at(1).value<QRgb>() & 0xFFFFFF, 0xFF8000u);
}

TEST(ImagePreview, LabelOfWidthZeroReportsNothing)
{
    Preview p;
    p.view.SetPixmap(picture(10, 10));
    // 5 percent of 10 pixels is half a pixel, which is cut to a width of 0. A label without width
    // gives no scale to convert by, so the move must send no signal and MapToPixel must return
    // false.
    p.view.SetZoom(5);
    p.view.resizeLabel(false);
    ASSERT_EQ(p.view.PreviewLabel()->width(), 0);
    QSignalSpy spy(p.view.PreviewLabel(), &_QPreviewLabel::moveSignal);
    move(p.view.PreviewLabel(), QPoint(0, 0));
    EXPECT_EQ(spy.count(), 0);
    QPoint q;
    EXPECT_FALSE(p.view.PreviewLabel()->MapToPixel(QPoint(3, 3), q));
}

TEST(ImagePreview, NavigatorAtOnceForLeftAfterADragForRight)
{
    Preview p;
    p.host.source = picture(3000, 3000, Qt::green);
    p.view.SetPixmap(picture(3000, 3000));
    _QPreviewLabel *label = p.view.PreviewLabel();
    press(p.viewport(), QPoint(300, 300));
    // repaint() paints at once instead of queuing it. The navigator's state is read after painting
    // in each step of this test.
    label->repaint();
    EXPECT_TRUE(label->IsOverviewShown());
    release(p.viewport(), QPoint(300, 300));
    label->repaint();
    EXPECT_FALSE(label->IsOverviewShown());

    press(p.viewport(), QPoint(300, 300), Qt::RightButton);
    // The drag distance is compared squared: 3 * 3 + 3 * 3 = 18 is still too short for the right
    // button.
    move(p.viewport(), QPoint(303, 303), Qt::RightButton); // 18
    label->repaint();
    EXPECT_FALSE(label->IsOverviewShown());
    // Measured from the press at (300, 300): 5 * 5 = 25 is enough. From the previous position it
    // would be just 4 + 9 = 13.
    move(p.viewport(), QPoint(305, 300), Qt::RightButton); // 25
    label->repaint();
    EXPECT_TRUE(label->IsOverviewShown());
    // Once shown it stays for the rest of the drag.
    move(p.viewport(), QPoint(300, 300), Qt::RightButton);
    label->repaint();
    EXPECT_TRUE(label->IsOverviewShown());
    release(p.viewport(), QPoint(300, 300), Qt::RightButton);

    // An image that fits the view never gets one.
    p.view.SetPixmap(picture(100, 100));
    press(p.viewport(), QPoint(10, 10));
    label->repaint();
    EXPECT_FALSE(label->IsOverviewShown());
    release(p.viewport(), QPoint(10, 10));
}

TEST(PreviewLabel, PreviewGenerationTexts)
{
    QString l1, l2, l3;
    // Half done after 20 seconds leaves another 20. The expected times fit that plain estimate
    // plus ten percent plus one second: 20 gives 23, 60 gives 67 and 180 gives 199, which is 3
    // minutes 19 seconds.
    _QPreviewLabel::PreviewGenerationLines(1, 0.5f, 20000.0f, l1, l2, l3);
    // The percentage is padded to three places, hence two spaces before 50 and one before 100
    // further down, so the text keeps its length.
    EXPECT_EQ(l1, "Vorschaubilder werden erzeugt ...  50%");
    EXPECT_EQ(l2, ". . . . . Bitte einen Moment Geduld . . . . .");
    EXPECT_EQ(l3, "verbleibende Berechnungszeit: 23 Sekunden");
    struct Case { float p, t; const char *want; };
    // The cases also cover the singular "Minute" next to "Minuten". With no progress or no elapsed
    // time there is nothing to estimate from, and the third line stays empty.
    for (const Case c : {Case{0.25f, 60000.0f, "verbleibende Berechnungszeit: 3 Minuten 19 Sekunden"},
                         Case{0.5f, 60000.0f, "verbleibende Berechnungszeit: 1 Minute 7 Sekunden"},
                         Case{0.0f, 60000.0f, ""}, Case{0.5f, 0.0f, ""}}) {
        _QPreviewLabel::PreviewGenerationLines(2, c.p, c.t, l1, l2, l3);
        EXPECT_EQ(l3, c.want) << c.p << " " << c.t;
        EXPECT_TRUE(l1.startsWith("Galerie wird erstellt ... "));
        EXPECT_TRUE(l1.endsWith("%")) << l1.toStdString();
    }
    _QPreviewLabel::PreviewGenerationLines(1, 1.0f, 100.0f, l1, l2, l3);
    EXPECT_EQ(l1, "Vorschaubilder werden erzeugt ... 100%");
    // The value 3 has no headline of its own, so the first line is empty and the second shows dots
    // alone.
    _QPreviewLabel::PreviewGenerationLines(3, 0.35f, 0.0f, l1, l2, l3);
    EXPECT_EQ(l1, "");
    EXPECT_EQ(l2, ". . .  . . .");
}

TEST(PreviewLabel, MagnifierBlockStaysInsideTheImage)
{
    QImage img(20, 12, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb(x, y, 0));
    // Seven rows of seven pixels: index 0 is the top left corner and 24, from 3 * 7 + 3, the
    // centre.
    std::uint32_t block[49] = {};
    struct Case { QPoint at; QPoint centre; };
    // Near an edge the whole block moves inwards, so that three pixels fit on each side of its
    // centre. In 20 x 12 the centre stays within 3 to 16 and 3 to 8, so (19, 11) becomes (16, 8).
    for (const Case c : {Case{{10, 6}, {10, 6}}, Case{{0, 0}, {3, 3}}, Case{{19, 11}, {16, 8}}}) {
        ASSERT_TRUE(_QPreviewLabel::ReadMagnifierBlock(img, c.at, block));
        EXPECT_EQ(block[24] & 0xFFFFFF, qRgb(c.centre.x(), c.centre.y(), 0) & 0xFFFFFF) << c.at.x();
        EXPECT_EQ(block[0] & 0xFFFFFF, qRgb(c.centre.x() - 3, c.centre.y() - 3, 0) & 0xFFFFFF);
    }
    // Narrower and lower than 7 pixels: every read inside, edges repeated.
    QImage tiny(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            tiny.setPixel(x, y, qRgb(10 * x, 10 * y, 7));
    for (const QPoint at : {QPoint(0, 0), QPoint(4, 2), QPoint(2, 1), QPoint(50, -5)}) {
        ASSERT_TRUE(_QPreviewLabel::ReadMagnifierBlock(tiny, at, block));
        for (std::uint32_t v : block)
            EXPECT_EQ(qBlue(v), 7);
    }
    ASSERT_TRUE(_QPreviewLabel::ReadMagnifierBlock(tiny, QPoint(4, 2), block));
    // An image smaller than the block cannot give way by moving it, so the centre stays on the
    // pixel asked for: (4, 2) holds 40 and 20.
    EXPECT_EQ(block[24] & 0xFFFFFF, qRgb(40, 20, 7) & 0xFFFFFF);
    EXPECT_FALSE(_QPreviewLabel::ReadMagnifierBlock(QImage(), QPoint(0, 0), block));
}

TEST(PreviewLabel, MagnifierFollowsTheColourPickOnATinyImage)
{
    Preview p;
    p.view.SetPixmap(picture(5, 4));
    // At 1000 percent the label is 50 x 40, and the point (45, 35) lies on the last pixel, (4, 3),
    // where most of the block would reach past the picture.
    p.view.SetZoom(1000);
    p.view.resizeLabel(false);
    _QPreviewLabel::SetColourPickActive(true);
    QApplication::setOverrideCursor(Qt::CrossCursor);
    move(p.view.PreviewLabel(), QPoint(45, 35));
    EXPECT_TRUE(p.view.PreviewLabel()->Loupe()->isVisible());
    // 105 is 7 * 15, so each pixel of the block is drawn 15 screen pixels wide.
    EXPECT_EQ(p.view.PreviewLabel()->Loupe()->pixmap().size(), QSize(105, 105));
    // The cursor and the pick flag belong to the whole program and not to this preview, so both
    // are reset. The next move then has to hide the magnifier again.
    QApplication::restoreOverrideCursor();
    _QPreviewLabel::SetColourPickActive(false);
    move(p.view.PreviewLabel(), QPoint(45, 35));
    EXPECT_FALSE(p.view.PreviewLabel()->Loupe()->isVisible());
}

TEST(PixelReadout, SizeCameraPositionAndColour)
{
    Preview p;
    // The preview is a quarter of the full size in each direction, which is the factor behind the
    // position below.
    p.host.SetSeries(6000, 4000, 1500, 1000);
    p.host.master->m_sFilePath = "/photos/<b>a</b>.jpg";
    p.host.master->m_iISOSpeedRatings = 200;
    p.host.master->m_sCameraModel = "Cam X";
    p.host.previewMode = true;
    p.view.updateStatusBar(QPoint(749, 499), qRgb(255, 128, 0));
    EXPECT_EQ(p.view.FileLabel()->text(), "/photos/<b>a</b>.jpg - 6000x4000 Pixel (24.00 Abkürzung Megapixel)");
    EXPECT_EQ(p.view.DetailsLabel()->text(), " - ISO 200 - Cam X");
    EXPECT_EQ(p.view.PositionCaptionLabel()->text(), "Position");
    // The middle of the preview pixel is scaled: 749.5 * 4 = 2998 and 499.5 * 4 = 1998.
    EXPECT_EQ(p.view.PositionLabel()->text(), "(2998,1998) -");
    EXPECT_EQ(p.view.RedLabel()->text(), "255");
    EXPECT_EQ(p.view.GreenLabel()->text(), "128");
    EXPECT_EQ(p.view.BlueLabel()->text(), "0");
    EXPECT_EQ(p.view.ColorSwatchLabel()->styleSheet(),
              "QLabel { background: rgb(255, 128, 0); border: 1px solid; border-color: #6f6f7f; }");
    ASSERT_FALSE(p.host.radar.isEmpty());
    // The radar gets the position as a fraction of the preview width, measured to the middle of
    // the pixel as well.
    EXPECT_FLOAT_EQ(p.host.radar.last().first, 749.5f / 1500.0f);
    // Texts from the file are shown as they are, never as markup.
    EXPECT_EQ(p.view.FileLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(p.view.DetailsLabel()->textFormat(), Qt::PlainText);

    MP_UI_SetImageSizeMode(2);
    p.view.updateStatusBar(QPoint(749, 499), qRgb(255, 128, 0));
    // The same preview point now counts twice as far, 2998 * 2 = 5996 and 1998 * 2 = 3996, so the
    // position follows the chosen image size.
    EXPECT_EQ(p.view.PositionLabel()->text(), "(5996,3996) -");

    p.host.master->m_iISOSpeedRatings = -1;
    p.host.master->m_sCameraModel.clear();
    p.view.updateStatusBar(QPoint(0, 0), qRgb(0, 0, 0));
    // An ISO value of -1 and an empty model each drop out together with their dash, so no
    // separators are left standing.
    EXPECT_EQ(p.view.DetailsLabel()->text(), "");

    p.view.clearStatusBar();
    for (QLabel *l : {p.view.FileLabel(), p.view.PositionLabel(), p.view.RedLabel(), p.view.BlueLabel()})
        EXPECT_TRUE(l->text().isEmpty());
    EXPECT_TRUE(p.view.ColorSwatchLabel()->styleSheet().isEmpty());
}

// A notice has the whole row (the readout's empty labels step aside until
// the next readout); a row too narrow for its text shows it shortened in
// the middle with an ellipsis and keeps the whole text in the tooltip.
TEST(PixelReadout, ANoticeShowsWholeOrShortenedInTheMiddleWithItsTextInTheTooltip)
{
    Preview p;
    p.host.SetSeries(600, 400, 600, 400);
    const QString notice = "Speichern erfolgreich: aitzgorri_by_Aitzol_Berasateg.jpg";
    auto *label = qobject_cast<GUI::CElidingLabel *>(p.view.FileLabel());
    // FileLabel() has to be the eliding kind of label for the checks below; the cast gives null
    // for another type.
    ASSERT_NE(label, nullptr);
    // Measured in the label's own font, so the window widths in the table suit whatever font the
    // machine has.
    const int needed = label->fontMetrics().horizontalAdvance(notice);
    const struct {
        int width; // of the window
        // The last case widens the window again after the narrow one, so the whole text has to
        // come back and the tooltip has to go.
        bool whole;
    } cases[] = {{needed + 100, true}, {needed / 2, false}, {1200, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        p.window.resize(c.width, 900);
        p.view.ShowStatusNotice(notice);
        // Lets the new window width and the hidden labels reach the layout before the label is
        // painted.
        QCoreApplication::processEvents();
        label->grab(); // painted as the screen shows it
        EXPECT_FALSE(p.view.PositionLabel()->isVisible());
        EXPECT_EQ(label->text(), notice);
        const QString shown = label->ShownText();
        if (c.whole) {
            EXPECT_EQ(shown, notice);
            EXPECT_TRUE(label->toolTip().isEmpty()) << label->toolTip().toStdString();
        } else {
            const int dots = int(shown.indexOf(QChar(0x2026)));
            // Greater than 0 rules out two things: no ellipsis at all, which gives -1, and one at
            // the very start with nothing of the text before it.
            ASSERT_GT(dots, 0) << shown.toStdString();
            // What stands before the ellipsis must be the beginning of the notice and what follows
            // it the end, so just the middle is missing and the file extension stays readable.
            EXPECT_TRUE(notice.startsWith(shown.left(dots))) << shown.toStdString();
            EXPECT_TRUE(notice.endsWith(shown.mid(dots + 1))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(".jpg")) << shown.toStdString();
            EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
            EXPECT_EQ(label->toolTip(), notice);
        }
    }
    // The next readout ends the notice: the position label returns and the file text takes its
    // place, with 600 * 400 pixels giving 0.24.
    p.view.updateStatusBar(QPoint(1, 1), qRgb(1, 2, 3));
    EXPECT_TRUE(p.view.PositionLabel()->isVisible());
    EXPECT_TRUE(p.view.FileLabel()->text().endsWith("600x400 Pixel (0.24 Abkürzung Megapixel)"));
}

TEST(PixelReadout, NothingWithoutASeries)
{
    Preview p;
    // A colour is passed in, but without a series even the red value stays empty, not just the
    // texts that need the file.
    p.view.updateStatusBar(QPoint(1, 1), qRgb(1, 2, 3));
    EXPECT_TRUE(p.view.FileLabel()->text().isEmpty());
    EXPECT_TRUE(p.view.RedLabel()->text().isEmpty());
}

TEST(ImagePreview, InitialButtonStateFollowsTheOptions)
{
    Preview p;
    p.host.realTime = false;
    p.host.previewMode = true;
    // Hidden on purpose, so that finding it visible afterwards proves that SetInitialButtonState
    // did it because of the preview mode.
    p.view.SetPreviewButtonVisible(false);
    p.view.SetInitialButtonState();
    EXPECT_TRUE(p.view.IsPreviewButtonVisible());
    EXPECT_FALSE(p.view.IsRealTimeChecked());
    // With real-time mode off the user has to start the calculation, so the refresh button must be
    // available from the start.
    EXPECT_TRUE(p.view.GetRefreshButtonEnabled());
    EXPECT_EQ(MP_UI_GetDisplayQualityMode(), 1);
    EXPECT_EQ(MP_UI_GetLimitPixelMode(), 0);
}
