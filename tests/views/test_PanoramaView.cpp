// The panorama viewer over a small synthetic panorama: its view size, the
// pitch limit, wheel zoom, drags ending the tour, the wheel during a drag,
// idle ticks and the stored drag inversion. A screenshot of a photograph
// goes to <build>/screenshots/.

#include "views/PanoramaView.h"

#include "platform/Machine.h"
#include "tests/support/PhotoFixture.h"
#include "tests/views/MouseEvents.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>

#include <vector>

namespace {

double g_panoramaNow = 0.0;
double panoramaClock() { return g_panoramaNow; }

class PanoramaViewTest : public ::testing::Test
{
protected:
    int w = 64, h = 32;
    std::vector<unsigned short> panorama;
    int results = 0;
    double renderCost = 0.0; // milliseconds the stepped clock moves per fetched result
    HDRPanoramaView *view = nullptr;

    void SetUp() override
    {
        platform::setClock(&panoramaClock);
        QFile::remove(HDRPanoramaView::SettingsPath());
        panorama.assign(size_t(w) * h * 3, 0);
        for (size_t i = 0; i < panorama.size(); ++i)
            panorama[i] = (unsigned short)(i * 997 % 65536);
        // A small screen keeps the rendered view small.
        view = new HDRPanoramaView(nullptr, QRect(0, 0, 320, 200), [this](int &rw, int &rh) -> const std::uint16_t * {
            ++results;
            g_panoramaNow += renderCost;
            rw = w;
            rh = h;
            return panorama.data();
        });
    }
    void TearDown() override
    {
        delete view;
        platform::setClock(nullptr);
        QFile::remove(HDRPanoramaView::SettingsPath());
    }
    // Runs ticks until the view is idle (after a reset it eases for a while).
    void settle()
    {
        SPanoramaMotion &m = view->Motion();
        m.fYawSpeed = m.fPitchSpeed = 0.0f;
        m.fTargetZoom = m.fZoom;
        m.bAuto = false;
        view->calcView();
    }
};

TEST(PanoramaViewSize, FromTheScreen)
{
    struct Case { int sw, sh, w, h; };
    const Case cases[] = {
        {1920, 1080, 1728, 864},
        {1920, 600, 1120, 544},  // f stepped down in floats reaches 0.5999: 1151 and 575 wide and high
        {1000, 10, 96, 32},      // never fits: the last try, 10 % of the width
    };
    for (const Case &c : cases)
        EXPECT_EQ(HDRPanoramaView::ViewSize(c.sw, c.sh), QSize(c.w, c.h)) << c.sw << "x" << c.sh;
}

TEST_F(PanoramaViewTest, FullHdScreenView)
{
    HDRPanoramaView full(nullptr, QRect(0, 0, 1920, 1080), {});
    EXPECT_EQ(full.ViewWidth(), 1728);
    EXPECT_EQ(full.ViewHeight(), 864);
    EXPECT_EQ(full.ScrollArea()->size(), QSize(1728, 864));
    EXPECT_FALSE(full.AutoButton()->isChecked());
}

TEST_F(PanoramaViewTest, PitchStopsAtTheLimitWithSpeedZero)
{
    for (int sign : {1, -1}) {
        view->resetClicked();
        view->Motion().fInterval = 30.0f;
        view->cursorDrag(0, -sign * 4000); // far from the press point: fast
        EXPECT_GT(sign * view->Motion().fPitchSpeed, 0.0f);
        for (int i = 0; i < 200 && view->Motion().fPitchSpeed != 0.0f; ++i)
            view->calcView();
        EXPECT_EQ(view->Motion().fPitch, sign * 1.57079625f);
        EXPECT_EQ(view->Motion().fPitchSpeed, 0.0f);
    }
}

TEST_F(PanoramaViewTest, WheelSetsTheTargetZoomWithinItsRange)
{
    struct Case { float zoom; int delta; float target; };
    const Case cases[] = {
        {1.0f, 120, 1.48f}, {1.0f, -120, 0.52f}, {0.8f, -120, 0.5f}, {4.0f, 120, 5.0f}, {2.0f, -1000, 0.5f},
    };
    for (const Case &c : cases) {
        view->Motion().fZoom = c.zoom;
        view->wheelZoom(c.delta);
        EXPECT_FLOAT_EQ(view->Motion().fTargetZoom, c.target) << c.zoom << " " << c.delta;
    }
}

TEST_F(PanoramaViewTest, DragOrWheelEndsTheTourAndTheWheelWaitsForTheDrag)
{
    view->show();
    // The area takes its input through its viewport.
    QWidget *area = view->ScrollArea()->viewport();
    view->AutoButton()->click();
    EXPECT_TRUE(view->Motion().bAuto);
    viewfakes::press(area, QPoint(100, 50));
    viewfakes::move(area, QPoint(90, 55), Qt::LeftButton);
    EXPECT_FALSE(view->Motion().bAuto);
    EXPECT_FALSE(view->AutoButton()->isChecked());
    EXPECT_GT(view->Motion().fYawSpeed, 0.0f);

    // The wheel with the left button held zooms nothing.
    const float target = view->Motion().fTargetZoom;
    QWheelEvent held(QPointF(100, 50), QPointF(100, 50), QPoint(), QPoint(0, 120), Qt::LeftButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area, &held);
    EXPECT_EQ(view->Motion().fTargetZoom, target);
    viewfakes::release(area, QPoint(90, 55));

    view->AutoButton()->click();
    viewfakes::wheel(area, QPoint(100, 50), 120);
    EXPECT_FALSE(view->Motion().bAuto);
    EXPECT_FALSE(view->AutoButton()->isChecked());
    EXPECT_NE(view->Motion().fTargetZoom, target);
    view->close();
}

TEST_F(PanoramaViewTest, IdleTickRendersNothingAndATourTickDoes)
{
    view->calcView(); // the reset asked for a redraw
    settle();
    const int rendered = view->RenderedTicks(), fetched = results;
    const qint64 key = view->ViewLabel()->pixmap().cacheKey();
    view->calcView();
    EXPECT_EQ(view->RenderedTicks(), rendered);
    EXPECT_EQ(results, fetched);
    EXPECT_EQ(view->ViewLabel()->pixmap().cacheKey(), key);
    view->AutoButton()->click();
    view->calcView();
    EXPECT_EQ(view->RenderedTicks(), rendered + 1);
    EXPECT_EQ(view->Motion().iAutoPhase, 4);
}

TEST_F(PanoramaViewTest, RenderTimeSetsTheInterval)
{
    // The first render on showing takes 20 ms by the clock: ticks of 31 ms,
    // and the animation steps by 31 ms.
    renderCost = 20.0;
    view->show();
    EXPECT_FLOAT_EQ(view->ViewLabel()->m_fRenderTime, 20.0f);
    EXPECT_FLOAT_EQ(view->Motion().fInterval, 31.0f);
    ASSERT_NE(view->Timer(), nullptr);
    EXPECT_EQ(view->Timer()->interval(), 31);
    view->close();
    EXPECT_EQ(view->Timer(), nullptr);
}

// A view hidden without closing (its window kept for the next opening)
// draws no frames; showing it again starts them again.
TEST_F(PanoramaViewTest, HiddenViewDrawsNoFrames)
{
    view->show();
    ASSERT_NE(view->Timer(), nullptr);
    EXPECT_TRUE(view->Timer()->isActive());
    view->hide();
    ASSERT_NE(view->Timer(), nullptr);
    EXPECT_FALSE(view->Timer()->isActive());
    view->show();
    ASSERT_NE(view->Timer(), nullptr);
    EXPECT_TRUE(view->Timer()->isActive());
    view->close();
}

TEST_F(PanoramaViewTest, InvertButtonsAreStoredAndRead)
{
    ASSERT_FALSE(QFile::exists(HDRPanoramaView::SettingsPath()));
    view->show();
    EXPECT_FALSE(view->HorizontalInvertButton()->isChecked());
    EXPECT_FALSE(view->VertikalInvertButton()->isChecked());
    view->HorizontalInvertButton()->click();
    {
        const QSettings ini(HDRPanoramaView::SettingsPath(), QSettings::IniFormat);
        EXPECT_TRUE(ini.contains("mousevertikalinvert"));
        EXPECT_EQ(ini.value("mousehorizontalinvert").toBool(), true);
        EXPECT_EQ(ini.value("mousevertikalinvert").toBool(), false);
    }
    // The horizontal direction is now inverted.
    view->cursorDrag(10, 0);
    EXPECT_LT(view->Motion().fYawSpeed, 0.0f);
    view->close();

    HDRPanoramaView other(nullptr, QRect(0, 0, 320, 200), {});
    other.show();
    EXPECT_TRUE(other.HorizontalInvertButton()->isChecked());
    EXPECT_FALSE(other.VertikalInvertButton()->isChecked());
    other.close();
}

TEST_F(PanoramaViewTest, Screenshot)
{
    const int pw = 1024, ph = 512;
    const mptest::Buffer16 photo = mptest::photoRGB48(pw, ph, "/usr/share/backgrounds/mate/nature/GreenMeadow.jpg");
    if (photo.empty())
        GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds)";
    HDRPanoramaView full(nullptr, QRect(0, 0, 1280, 800), [&](int &rw, int &rh) -> const std::uint16_t * {
        rw = pw;
        rh = ph;
        return photo.data();
    });
    full.show();
    full.Motion().fZoom = full.Motion().fTargetZoom = 1.0f;
    full.Motion().bRedraw = true;
    full.calcView();
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(full.grab().save(dir + "/panorama_viewer.png"));
    full.close();
}

} // namespace
