// The sequence player window over a fake series of three small flat
// images: its size on a full-HD screen, the defaults button, cut versus
// cross-fade, the strip's press and drag, and play with a stepped clock.
// A screenshot of the window goes to <build>/screenshots/.

#include "views/SequencePlayer.h"

#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/HDRSlider.h"
#include "platform/Machine.h"
#include "tests/support/PhotoFixture.h"
#include "tests/views/MouseEvents.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QSlider>

#include <vector>

namespace {

// Time in milliseconds as the player sees it. It stands still until a test moves it, so results do
// not depend on the speed of the machine.
double g_playerNow = 1000.0;
double playerClock() { return g_playerNow; }

// Three 8 x 6 images: red, green, blue; no fusion weights.
struct FakePlayerSeries : ISequenceSource
{
    int w = 8, h = 6, count = 3;
    std::vector<std::vector<unsigned short>> images;
    std::vector<unsigned short> autoWeights;
    std::vector<short> manualWeights;

    FakePlayerSeries()
    {
        // Image k gets full 16-bit values in channel k of its interleaved RGB pixels. The images
        // are made once, for the initial count: a test may lower count later, but raising it would
        // make Image read past the vector.
        for (int k = 0; k < count; ++k) {
            std::vector<unsigned short> img(size_t(w) * h * 3, 0);
            for (size_t i = 0; i < size_t(w) * h; ++i)
                img[i * 3 + size_t(k)] = 65535;
            images.push_back(img);
        }
        autoWeights.assign(size_t(w) * h, 0);
        manualWeights.assign(size_t(w) * h, 0);
    }
    int ImageCount() const override { return count; }
    QSize ImageSize() const override { return QSize(w, h); }
    // The pointer belongs to the series and holds only until that image's vector is replaced or
    // resized, so tests swap the pixels before the window opens.
    const unsigned short *Image(int i) const override { return images[size_t(i)].data(); }
    const unsigned short *AutoWeights(int) const override { return autoWeights.data(); }
    const short *ManualWeights(int) const override { return manualWeights.data(); }
    QString FileName(int i) const override { return QStringLiteral("image_%1.tif").arg(i); }
};

class SequencePlayerWindow : public ::testing::Test
{
protected:
    // The player is given the address of this member, so the series must outlive it. TearDown
    // deletes the player while the fixture still exists.
    FakePlayerSeries series;
    CSequencePlayer *player = nullptr;

    void SetUp() override
    {
        // The time is reset for each test and the fake clock is installed before the player is
        // built, so the player starts on the fake time.
        g_playerNow = 1000.0;
        platform::setClock(&playerClock);
        player = new CSequencePlayer(nullptr, QRect(0, 0, 1920, 1080), &series);
    }
    void TearDown() override
    {
        // The player goes first, while the fake clock is still in place.
        delete player;
        platform::setClock(nullptr);
    }
    void open()
    {
        player->show();
        QCoreApplication::processEvents();
    }
    void tick(double ms)
    {
        // The clock moves first, then the slot is called by name as a timer would do it. The call
        // returns false if there is no such slot, and the ASSERT then leaves only this helper, not
        // the test.
        g_playerNow += ms;
        ASSERT_TRUE(QMetaObject::invokeMethod(player, "OnTimer"));
    }
    QRgb centrePixel() const
    {
        const QImage img = player->ImageLabel()->pixmap().toImage();
        // A missing pixmap gives 0, which is transparent black and so differs from each opaque
        // colour the tests expect.
        return img.isNull() ? 0 : img.pixel(img.width() / 2, img.height() / 2);
    }
    void moveSpeedSlider(int position)
    {
        // Setting the inner slider sends its change signal, so the value takes the same path as a
        // move by the user. Positions are percent of the speed range.
        player->SpeedSlider()->GetInnerSlider()->setValue(position);
    }
};

TEST_F(SequencePlayerWindow, SizesOnAFullHdScreen)
{
    open();
    // The window takes 80 % of the screen in each direction: 0.8 * 1920 = 1536 and 0.8 * 1080 =
    // 864.
    EXPECT_EQ(player->size(), QSize(1536, 864));
    EXPECT_EQ(player->TimelineLabel()->height(), 54);
    EXPECT_EQ(player->objectName(), QString());
    EXPECT_TRUE(player->SequenceMetric().IsValid());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(player->ModeButton(0)->isChecked());
    EXPECT_FALSE(player->ModeButton(1)->isChecked());
}

TEST_F(SequencePlayerWindow, DefaultsButtonFollowsTheParameters)
{
    open();
    EXPECT_FALSE(player->BottomControls()->DefaultButton()->isEnabled());
    // Three images: speeds 0.24 .. 6, default 1.2 at (1.2 - 0.24) / 5.76.
    moveSpeedSlider(17); // 0.99 % off the default's 16.67 %
    EXPECT_FALSE(player->BottomControls()->DefaultButton()->isEnabled());
    // Position 40 means 0.24 + 5.76 * 0.4 = 2.544, far more than 1 % of the range (0.0576) from
    // the default 1.2.
    moveSpeedSlider(40);
    EXPECT_TRUE(player->BottomControls()->DefaultButton()->isEnabled());
    EXPECT_NEAR(player->PlayParam().fSpeed, 0.24f + 5.76f * 0.4f, 1e-5f);
    player->BottomControls()->DefaultButton()->click();
    EXPECT_FALSE(player->BottomControls()->DefaultButton()->isEnabled());
    EXPECT_FLOAT_EQ(player->PlayParam().fSpeed, 1.2f);
}

TEST_F(SequencePlayerWindow, CutShowsTheLargerShareAndFadeMixes)
{
    open();
    // With the default weight blend of 0.75 the fusion weights would change the colours, and the
    // pixel sums below hold only for plain images.
    player->TopControls()->WeightSlider()->SetValueFloat(0.0f, false); // plain images
    EXPECT_EQ(player->PlayParam().fWeightBlend, 0.0f);
    // A press at 30 % of the strip: step 153 of 511, share 153/256 of green.
    CSequenceTimelineLabel *strip = player->TimelineLabel();
    const QRectF area = strip->PixmapArea();
    // The added pixel makes up for the fraction that the cast to int cuts off.
    const QPoint at(int(area.x() + area.width() * 0.3) + 1, int(area.center().y()));
    viewfakes::press(strip, at);
    viewfakes::release(strip, at);
    // The press only sets the position. The large image follows once 50 ms have gathered, and
    // since the player is paused, 60 ms do not move the position.
    tick(60.0);
    ASSERT_EQ(player->SequenceMetric().uiImageIdx, 0u);
    // The share is read back because the exact step depends on the strip's width in pixels. It
    // must exceed one half, or the cut further down would show red instead of green.
    const float share = player->SequenceMetric().fBlendRel;
    ASSERT_GT(share, 0.5f);
    const int k = int(share * 256.0f);
    // With k = 153 red is 255 * 103 >> 8 = 102, and green is 65535 * 153 >> 8 = 39167, then >> 8 =
    // 152. The multiplication binds tighter than the shift.
    EXPECT_EQ(qRed(centrePixel()), (255 * (256 - k)) >> 8);
    EXPECT_EQ(qGreen(centrePixel()), (65535 * k >> 8) >> 8);

    player->TopControls()->BlendButton()->click(); // blending off
    EXPECT_FALSE(player->PlayParam().bImageBlend);
    // No tick lies between the click and this check, so the button itself must redraw the image.
    EXPECT_EQ(centrePixel(), qRgb(0, 255, 0));
    player->TopControls()->BlendButton()->click();
    EXPECT_NE(qRed(centrePixel()), 0);
}

TEST_F(SequencePlayerWindow, StripPressAndDrag)
{
    open();
    CSequenceTimelineLabel *strip = player->TimelineLabel();
    const QRectF area = strip->PixmapArea();
    ASSERT_GT(area.width(), 0.0);
    const int midY = int(area.center().y());
    // The border (3 pixels) is outside the strip: no drag.
    viewfakes::press(strip, QPoint(1, midY));
    EXPECT_FALSE(strip->IsDragging());
    // The left button is held, but the press outside the strip started no drag, so the move must
    // not set a position.
    viewfakes::move(strip, QPoint(int(area.width() / 2), midY), Qt::LeftButton);
    EXPECT_EQ(player->PlayParam().fSequencePos, 0.0f);
    viewfakes::release(strip, QPoint(1, midY));
    // The last pixel column does not count either.
    viewfakes::press(strip, QPoint(int(area.right()) - 1 + 1, midY));
    EXPECT_FALSE(strip->IsDragging());

    viewfakes::press(strip, QPoint(int(area.x()) + 10, midY));
    EXPECT_TRUE(strip->IsDragging());
    // The mouse may leave the widget during a drag; the position is then clamped to the end of the
    // range.
    viewfakes::move(strip, QPoint(strip->width() + 50, midY), Qt::LeftButton);
    EXPECT_EQ(player->PlayParam().fSequencePos, 1.0f);
    // While dragging, play does not move the position.
    player->PlayButton()->click();
    tick(500.0);
    EXPECT_EQ(player->PlayParam().fSequencePos, 1.0f);
    viewfakes::release(strip, QPoint(strip->width() + 50, midY));
    EXPECT_FALSE(strip->IsDragging());
}

TEST_F(SequencePlayerWindow, PlaysWithTheClockAndRendersEveryFiftyMilliseconds)
{
    open();
    player->PlayButton()->click();
    ASSERT_TRUE(player->IsPlaying());
    tick(20.0);
    // 1.2 images per second over 3 images: 0.0004 per millisecond.
    EXPECT_NEAR(player->PlayParam().fSequencePos, 0.008f, 1e-6f);
    // A pixmap's cache key changes when its content is replaced, so comparing keys shows whether
    // the large image was rendered again. After 40 ms in total it must be the same.
    const qint64 before = player->ImageLabel()->pixmap().cacheKey();
    tick(20.0);
    EXPECT_EQ(player->ImageLabel()->pixmap().cacheKey(), before);
    tick(20.0); // 60 ms: the large image is due
    EXPECT_NE(player->ImageLabel()->pixmap().cacheKey(), before);

    // Hidden, the tick changes nothing; shown again, the player is paused.
    player->hide();
    // Read after hiding, so it is the position that the hidden tick and the second opening must
    // both keep. Only Clear takes it back to 0.
    const float pos = player->PlayParam().fSequencePos;
    tick(100.0);
    EXPECT_EQ(player->PlayParam().fSequencePos, pos);
    open();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->PlayParam().fSequencePos, pos);
    player->Clear();
    EXPECT_EQ(player->PlayParam().fSequencePos, 0.0f);
}

TEST_F(SequencePlayerWindow, ModeButtonsAndFileName)
{
    open();
    player->ModeButton(2)->click(); // backward
    EXPECT_EQ(player->PlayParam().ePlayMode, SPlayParam::ePM_BACKWARD);
    EXPECT_TRUE(player->ModeButton(2)->isChecked());
    EXPECT_FALSE(player->ModeButton(0)->isChecked());
    player->ModeButton(0)->click(); // ping-pong keeps going backward
    EXPECT_EQ(player->PlayParam().fDirection, -1.0f);
    // No button sends 7, so the slot is called directly. A number outside the modes must leave the
    // current mode as it is.
    ASSERT_TRUE(QMetaObject::invokeMethod(player, "OnModeChanged", Q_ARG(int, 7)));
    EXPECT_EQ(player->PlayParam().ePlayMode, SPlayParam::ePM_PINGPONG);

    // The name overlay follows the mouse over the strip.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the result can be checked on the next line.
    QCoreApplication::sendEvent(player->TimelineLabel(), &enter);
    EXPECT_TRUE(player->ImageLabel()->IsShowingFileName());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(player->TimelineLabel(), &leave);
    EXPECT_FALSE(player->ImageLabel()->IsShowingFileName());
}

TEST_F(SequencePlayerWindow, FewerThanTwoImagesShowNothing)
{
    // The player was built while the series still had three images, so the lower count must be
    // noticed when the window opens.
    series.count = 1;
    open();
    EXPECT_FALSE(player->IsEnabled());
    EXPECT_FALSE(player->SequenceMetric().IsValid());
    EXPECT_TRUE(player->ImageLabel()->pixmap().isNull());
    // Without a valid sequence a press on the strip must leave the position alone.
    viewfakes::press(player->TimelineLabel(), QPoint(30, 20));
    EXPECT_EQ(player->PlayParam().fSequencePos, 0.0f);
}

// Three photographs at 640 x 427 with even fusion weights.
TEST_F(SequencePlayerWindow, Screenshot)
{
    const char *const photos[] = {"/usr/share/backgrounds/mate/nature/LadyBird.jpg",
                                  "/usr/share/backgrounds/mate/nature/Storm.jpg",
                                  "/usr/share/backgrounds/mate/nature/YellowFlower.jpg"};
    // The size must change before the photographs are loaded, since they are scaled to it, and
    // before the window opens and reads it.
    series.w = 640;
    series.h = 427;
    for (int i = 0; i < 3; ++i) {
        series.images[size_t(i)] = mptest::photoRGB48(series.w, series.h, photos[i]);
        if (series.images[size_t(i)].empty())
            GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds)";
    }
    // The weights need one value per pixel. The old buffers hold 48 values, while 640 * 427 asks
    // for 273280.
    series.autoWeights.assign(size_t(series.w) * series.h, 43690); // shading factor 1
    series.manualWeights.assign(size_t(series.w) * series.h, 0);
    open();
    // Two clicks switch blending off and on again, so the picture shows the default state.
    player->TopControls()->BlendButton()->click();
    player->TopControls()->BlendButton()->click();
    QCoreApplication::processEvents();
    tick(60.0);
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    // The folder has to exist first, because save does not create it and would return false.
    QDir().mkpath(dir);
    EXPECT_TRUE(player->grab().save(dir + "/sequence_player.png"));
}

} // namespace
