#include "editors/selectivepainter/SePa_ColorWheel.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace sepa_color_wheel {

using Label = CSePa_ColorWheelLabel;

void sendMouse(QWidget *w, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class SePaColorWheel : public ::testing::Test
{
protected:
    // A page of 400 x 400: a disc label of 300, radius 134, centre (150, 150).
    CSePa_ColorWheel &Make(int index, const QColor &colour, QSize size = QSize(400, 400))
    {
        wheel = std::make_unique<CSePa_ColorWheel>();
        wheel->Init(index, colour);
        wheel->resize(size);
        wheel->show();
        QObject::connect(wheel.get(), &CSePa_ColorWheel::SigColorSelect, [this](int i, QColor c) {
            events << QStringLiteral("select %1 %2").arg(i).arg(c.name(QColor::HexArgb));
        });
        QObject::connect(wheel.get(), &CSePa_ColorWheel::SigClose, [this] { events << QStringLiteral("close"); });
        return *wheel;
    }
    Label &label() { return *wheel->WheelLabel(); }
    // The disc pixel at a distance (share of the radius) and an angle
    // (degrees, 0 straight up, counter-clockwise).
    QPoint At(float share, float degrees)
    {
        const float a = (degrees + 90.0f) * float(M_PI) / 180.0f;
        const float r = share * float(label().Radius());
        return label().Center() + QPoint(int(std::lround(r * std::cos(a))), -int(std::lround(r * std::sin(a))));
    }
    QRgb Pixel(Label::EMode mode, QPoint p) { return label().Image(mode).pixel(p); }

    std::unique_ptr<CSePa_ColorWheel> wheel;
    QStringList events;
};

TEST_F(SePaColorWheel, DiscTakesThreeQuartersOfThePageAndRunsRedBlueGreen)
{
    Make(0, QColor(0, 0, 0, 0));
    EXPECT_EQ(label().size(), QSize(300, 300));
    EXPECT_EQ(label().Radius(), 134);
    EXPECT_EQ(label().Center(), QPoint(150, 150));
    for (Label::EMode mode : {Label::eMODE_CONTINUOUS, Label::eMODE_GRATING}) {
        ASSERT_EQ(label().Image(mode).size(), QSize(300, 300));
        EXPECT_EQ(qAlpha(Pixel(mode, QPoint(2, 2))), 0); // outside the disc
        EXPECT_EQ(Pixel(mode, label().Center()), qRgba(255, 255, 255, 255));
        // The rim carries the full hues (within the few levels of white
        // one pixel inside it): red at the top, blue a third of the way
        // round counter-clockwise, green two thirds, magenta between.
        const auto near = [&](float degrees, QRgb want) {
            const QRgb v = Pixel(mode, At(0.99f, degrees));
            return std::abs(qRed(v) - qRed(want)) <= 8 && std::abs(qGreen(v) - qGreen(want)) <= 8 &&
                   std::abs(qBlue(v) - qBlue(want)) <= 8;
        };
        EXPECT_TRUE(near(0.0f, qRgb(255, 0, 0))) << mode;
        EXPECT_TRUE(near(120.0f, qRgb(0, 0, 255))) << mode;
        EXPECT_TRUE(near(240.0f, qRgb(0, 255, 0))) << mode;
        EXPECT_TRUE(near(60.0f, qRgb(255, 0, 255))) << mode;
    }
    EXPECT_EQ(Pixel(Label::eMODE_GRATING, At(0.99f, 0.0f)), qRgb(255, 0, 0)); // the outer ring is pure
    EXPECT_EQ(label().GetColor(QPoint(-1, 5)), QColor(0, 0, 0, 0));
    EXPECT_FALSE(label().IsHittingImage(QPoint(2, 2)));
    EXPECT_TRUE(label().IsHittingImage(label().Center()));
}

TEST_F(SePaColorWheel, GratingGivesTwelveDegreeSectorsAndSixRings)
{
    Make(0, QColor(0, 0, 0, 0));
    EXPECT_EQ(label().Mode(), Label::eMODE_CONTINUOUS);
    wheel->GratingButton()->click();
    EXPECT_EQ(label().Mode(), Label::eMODE_GRATING);

    // Round a ring: 30 sectors of one colour each, boundaries at 6 + 12k
    // degrees.
    QSet<QRgb> sectors, smooth;
    for (int tenth = 0; tenth < 3600; ++tenth) {
        sectors.insert(Pixel(Label::eMODE_GRATING, At(0.5f, tenth / 10.0f)));
        smooth.insert(Pixel(Label::eMODE_CONTINUOUS, At(0.5f, tenth / 10.0f)));
    }
    EXPECT_EQ(sectors.size(), 30);
    EXPECT_GT(smooth.size(), 200);
    EXPECT_EQ(Pixel(Label::eMODE_GRATING, At(0.6f, 13.0f)), Pixel(Label::eMODE_GRATING, At(0.6f, 16.0f)));
    EXPECT_NE(Pixel(Label::eMODE_GRATING, At(0.6f, 16.0f)), Pixel(Label::eMODE_GRATING, At(0.6f, 20.0f)));

    // Along a radius: six rings from the full hue to white, the innermost
    // a white disc.
    QSet<QRgb> rings;
    for (int i = 0; i <= 1000; ++i)
        rings.insert(Pixel(Label::eMODE_GRATING, At(i / 1000.0f * 0.995f, 36.0f)));
    EXPECT_EQ(rings.size(), 6);
    EXPECT_EQ(Pixel(Label::eMODE_GRATING, At(0.08f, 200.0f)), qRgba(255, 255, 255, 255));

    wheel->GratingButton()->click();
    EXPECT_EQ(label().Mode(), Label::eMODE_CONTINUOUS);
}

TEST_F(SePaColorWheel, PureRedMarksTheTopOfTheRim)
{
    for (bool grating : {false, true}) {
        Make(2, QColor(255, 0, 0));
        if (grating) wheel->GratingButton()->click();
        const QPoint marker = label().CurrentColorPos();
        const QPoint c = label().Center();
        EXPECT_NEAR(marker.x(), c.x(), 1) << grating;
        EXPECT_LT(marker.y(), c.y() - label().Radius() * 0.8) << grating;
        EXPECT_EQ(label().GetColor(marker), QColor(255, 0, 0)) << grating;
    }
    // A darker red is found at full intensity on the grating.
    Make(2, QColor(128, 0, 0));
    wheel->GratingButton()->click();
    EXPECT_LT(label().CurrentColorPos().y(), label().Center().y() - label().Radius() * 0.8);
}

TEST_F(SePaColorWheel, BlackPlacesNoMarker)
{
    for (const QColor &c : {QColor(0, 0, 0), QColor(0, 0, 0, 0)}) {
        Make(0, c);
        EXPECT_EQ(label().CurrentColorPos(), QPoint(0, 0));
    }
    // Init alone redraws nothing; the next show places the marker.
    wheel->Init(1, QColor(0, 0, 255));
    EXPECT_EQ(label().CurrentColorPos(), QPoint(0, 0));
    wheel->hide();
    wheel->show();
    EXPECT_NE(label().CurrentColorPos(), QPoint(0, 0));
}

TEST_F(SePaColorWheel, APressWithoutAMoveSelectsNothing)
{
    Make(7, QColor(0, 0, 0, 0));
    const QPoint p = At(0.99f, 120.0f); // blue on the rim
    sendMouse(&label(), QEvent::MouseButtonPress, p);
    EXPECT_TRUE(events.isEmpty());
    // A move off the disc, then a press: still nothing.
    sendMouse(&label(), QEvent::MouseMove, QPoint(1, 1));
    EXPECT_FALSE(label().IsHitting());
    sendMouse(&label(), QEvent::MouseButtonPress, QPoint(1, 1));
    EXPECT_TRUE(events.isEmpty());
    // A move over the disc, then a press picks the pixel and closes.
    sendMouse(&label(), QEvent::MouseMove, p);
    EXPECT_TRUE(label().IsHitting());
    sendMouse(&label(), QEvent::MouseButtonPress, p);
    EXPECT_EQ(events, QStringList({QStringLiteral("select 7 ") + label().GetColor(p).name(QColor::HexArgb), "close"}));
    EXPECT_GT(label().GetColor(p).blue(), 240);
    // Leaving forgets the hit.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label(), &leave);
    EXPECT_FALSE(label().IsHitting());
    events.clear();
    wheel->CloseButton()->click();
    EXPECT_EQ(events, QStringList({"close"}));
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

TEST_F(SePaColorWheel, TinyDiscIsEmptyAndNoSideIsRefused)
{
    Make(0, QColor(255, 0, 0));
    // A label of 30 pixels leaves no radius: a transparent disc, no marker.
    label().setFixedSize(30, 30);
    ASSERT_NO_THROW(label().CreateImages());
    EXPECT_LE(label().Radius(), 0);
    EXPECT_EQ(label().CurrentColorPos(), QPoint(0, 0));
    EXPECT_EQ(qAlpha(Pixel(Label::eMODE_CONTINUOUS, QPoint(15, 15))), 0);
    sendMouse(&label(), QEvent::MouseMove, QPoint(15, 15));
    EXPECT_FALSE(label().IsHitting());
    // No side at all is refused by the builder; a page squeezed to a
    // pixel survives it (the refusal never leaves an event handler).
    label().setFixedSize(0, 0);
    EXPECT_THROW(label().CreateImages(), Helper::CExceptionInvalidParameter);
    QWidget frame;
    frame.resize(200, 200);
    auto *page = new CSePa_ColorWheel(&frame);
    page->setGeometry(0, 0, 300, 300);
    frame.show();
    EXPECT_NO_THROW(page->setGeometry(0, 0, 1, 1));
    EXPECT_EQ(page->WheelLabel()->size(), QSize(0, 0));
}

// With MP_SP_SHOTS_DIR set, the page in both forms with a marker.
TEST_F(SePaColorWheel, Screenshot)
{
    const QString dir = qEnvironmentVariable("MP_SP_SHOTS_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "MP_SP_SHOTS_DIR not set";
    QIcon::setThemeName(QStringLiteral("silk"));
    Make(0, QColor(80, 160, 240), QSize(640, 560));
    wheel->setStyleSheet(QStringLiteral("QWidget { background: #2e2e2e; color: #d8d8d8; }"
                                        "QPushButton { background: #444; border: 1px solid #666; }"
                                        "QPushButton:checked { background: #4f6f8f; }"));
    QApplication::processEvents(); // the layout places the resized disc
    EXPECT_TRUE(wheel->grab().save(QDir(dir).filePath(QStringLiteral("sp_color_wheel.png"))));
    wheel->GratingButton()->click();
    QApplication::processEvents();
    EXPECT_TRUE(wheel->grab().save(QDir(dir).filePath(QStringLiteral("sp_color_wheel_grating.png"))));
}

} // namespace sepa_color_wheel
