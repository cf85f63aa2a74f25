/*
 * Drives the slider with its inner slider and value field through mouse, wheel, key and direct
 * calls, and checks how the three stay in step. Values travel as integer positions or as floats
 * from 0 to 1, and a drag normally reaches the model only on release. Tests that need real
 * geometry use a shown window, and those that depend on the time between inputs replace the
 * platform clock. The radius test also works on settings outside the slider, and the last test
 * saves a picture of a whole dialog.
 */
#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_SpinBox.h"
#include "gui/widgets/HDRSlider.h"
#include "platform/Machine.h"
#include "tests/gui/GuiFakes.h"
#include "tests/gui/GuiTestUtil.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

using guitest::sliderHandleRect;

// A shown slider of the given range with the mid area, 300 px wide.
struct ShownSlider
{
    // Owns the slider, which is created as its child, so the raw pointer below is valid as long as
    // this struct lives.
    QWidget window;
    HDRSlider *slider;
    ShownSlider(int min, int max, unsigned grating = 1)
    {
        slider = new HDRSlider(&window, "Radius", "klein", "groß", "px", min, max, 5, grating, false, " ", true);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(slider);
        window.resize(300, 60);
        window.show();
        // Mouse tests take the handle position from the laid out widget, so the window must be
        // exposed first. EXPECT is used because the ASSERT macros return from the function, which
        // a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

// The platform clock, stepped by the test: the slider's double press and
// key repeat rules are about the time between two inputs, which a busy
// machine would stretch.
class SteppedClock
{
public:
    // From here on time stands still until Advance is called, so inputs without a step between
    // them are 0 ms apart.
    SteppedClock() { platform::setClock(&Read); }
    ~SteppedClock() { platform::setClock(nullptr); }
    void Advance(double ms) { s_dNow += ms; }

private:
    // Static because setClock receives a plain function. The time is therefore shared as well: a
    // later SteppedClock continues where the previous one stopped.
    static double Read() { return s_dNow; }
    static inline double s_dNow = 1.0e9; // far past any reading of the real clock
};

} // namespace

TEST(HDRSlider, AutomaticStepTable)
{
    // The step argument works as a percentage of the range: 5 gives 2 for 0..40 and 10 for
    // -100..100, and 0..1 still gets 1. Wide ranges come out below the plain percentage: 250
    // instead of 320 for 6400, and 8000 instead of 10000 for 200000.
    struct { int min, max, step, want; } cases[] = {{0, 100, 5, 5},   {-100, 100, 5, 10}, {0, 6400, 5, 250},
                                                  {0, 1, 5, 1},     {0, 40, 5, 2},      {0, 200000, 5, 8000},
                                                  {0, 100, 3, 3},   {0, 20, 5, 1}};
    for (const auto &c : cases) {
        HDRSlider s(nullptr, "n", "l", "r", "u", c.min, c.max, c.step, 1, false, " ", false);
        EXPECT_EQ(s.singleStep(), c.want) << c.min << ".." << c.max;
        EXPECT_EQ(s.GetInnerSlider()->singleStep(), c.want);
        EXPECT_EQ(s.pageStep(), 0);
    }
}

TEST(HDRSlider, TheTwoScalings)
{
    HDRSlider s100(nullptr, "l", "r", 0, 100);
    // SetValueF multiplies by the range plus one, truncates and clamps: 1.0 gives 101 and is
    // capped at 100, 0.5 gives 50.5 and becomes 50.
    s100.SetValueF(1.0f);
    EXPECT_EQ(s100.GetValueInt(), 100);
    s100.SetValueF(0.5f);
    EXPECT_EQ(s100.GetValueInt(), 50);
    s100.SetValueF(1.5f);
    EXPECT_EQ(s100.GetValueInt(), 100);
    s100.SetValueF(-0.5f);
    EXPECT_EQ(s100.GetValueInt(), 0);
    // Converting NaN to int is undefined in C++, so it has to be caught before the scaling; the
    // slider stays at 0.
    s100.SetValueF(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s100.GetValueInt(), 0);

    HDRSlider s255(nullptr, "l", "r", 0, 255);
    s255.SetCenterValueF(0.5f);
    EXPECT_EQ(s255.GetCenterValueInt(), 127); // x 255, truncated
    s255.SetValueF(0.5f);
    EXPECT_EQ(s255.GetValueInt(), 128); // x 256, truncated
    s255.SetValueFloat(0.5f);
    EXPECT_EQ(s255.GetValueInt(), 128); // 127.5 rounded away from zero
    s255.SetCenterValueFloat(0.5f);
    EXPECT_EQ(s255.GetCenterValueInt(), 128);
    // The +1 scaling gives the same position back through the float form.
    for (int p : {0, 1, 37, 128, 254, 255}) {
        s255.SetValueInt(p);
        // Truncation after a plain x 255 could lose a position whenever the float falls just below
        // a whole number; the extra one leaves room for that.
        s255.SetValueF(s255.GetValueF());
        EXPECT_EQ(s255.GetValueInt(), p);
    }
    // The value field and the inner slider follow, silently.
    EXPECT_EQ(s255.GetValueField()->value(), 255);
    EXPECT_EQ(s255.GetInnerSlider()->value(), 255);

    // With equal limits the range is 0 and a division by it has no usable result, so both float
    // getters have to answer 0.
    HDRSlider empty(nullptr, "l", "r", 5, 5);
    EXPECT_EQ(empty.GetValueF(), 0.0f);
    EXPECT_EQ(empty.GetCenterValueF(), 0.0f);
}

TEST(HDRSlider, Grating)
{
    HDRSlider s(nullptr, "Winkel", "0", "360", "°", 0, 360, 5, 90, false, " ", false);
    // Values snap to the nearest multiple of 90, halves upwards: 130 / 90 = 1.44 goes to 90, 140 /
    // 90 = 1.56 to 180, and 45 to 90. 400 ends at the maximum of 360.
    struct { int in, want; } cases[] = {{130, 90}, {140, 180}, {44, 0}, {45, 90}, {359, 360}, {400, 360}};
    for (const auto &c : cases) {
        s.SetValueInt(c.in);
        EXPECT_EQ(s.GetValueInt(), c.want) << c.in;
        EXPECT_EQ(s.GetInnerSlider()->value(), c.want);
    }
    // A grating of 0 is raised to 1, as there are no multiples of 0 to snap to.
    HDRSlider zero(nullptr, "n", "l", "r", "u", 0, 10, 5, 0, false, " ", false);
    EXPECT_EQ(zero.GetGrating(), 1u);
}

TEST(HDRSlider, OneValueSignalPerDrag)
{
    ShownSlider w(0, 100);
    HDRSlider *s = w.slider;
    // Puts the model at 20 before the spies are attached, which is the value it must still hold
    // during the drag.
    s->SetResetToValueF(0.2f);
    QSignalSpy value(s, &HDRSlider::valueUpdated);
    QSignalSpy updated(s, &HDRSlider::controlUpdated);
    QSignalSpy finished(s, &HDRSlider::controlFinished);
    _QSlider *inner = s->GetInnerSlider();
    const QPoint start = sliderHandleRect(inner).center();
    QTest::mousePress(inner, Qt::LeftButton, Qt::NoModifier, start);
    // Ten separate moves, so a slider reporting each of them would show up as ten signals instead
    // of one.
    for (int dx = 10; dx <= 100; dx += 10) QTest::mouseMove(inner, start + QPoint(dx, 0));
    const int dragged = inner->value();
    EXPECT_GT(dragged, 20);
    EXPECT_EQ(s->GetValueField()->value(), dragged); // the field follows the drag
    EXPECT_EQ(s->GetValueInt(), 20);                 // the model waits for the release
    EXPECT_EQ(value.count(), 0);
    EXPECT_EQ(updated.count(), 0);
    QTest::mouseRelease(inner, Qt::LeftButton, Qt::NoModifier, start + QPoint(100, 0));
    EXPECT_EQ(value.count(), 1);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(s->GetValueInt(), dragged);

    // With continuous update every move is reported.
    s->m_bContinuousUpdate = true;
    // The first drag moved the handle, so its position has to be measured again or the press would
    // miss it.
    const QPoint again = sliderHandleRect(inner).center();
    QTest::mousePress(inner, Qt::LeftButton, Qt::NoModifier, again);
    QTest::mouseMove(inner, again - QPoint(30, 0));
    // The spy was not cleared: one signal is from the first drag, the second from this move,
    // before any release.
    EXPECT_EQ(value.count(), 2);
    EXPECT_GE(updated.count(), 1);
    QTest::mouseRelease(inner, Qt::LeftButton, Qt::NoModifier, again - QPoint(30, 0));
}

TEST(HDRSlider, DoublePressRestoresTheCentre)
{
    ShownSlider w(0, 100);
    HDRSlider *s = w.slider;
    _QSlider *inner = s->GetInnerSlider();
    QSignalSpy value(s, &HDRSlider::valueUpdated);
    SteppedClock clock;
    // Finds the handle anew on each call, since a reset moves it between two presses.
    auto pressRelease = [&] {
        const QPoint at = sliderHandleRect(inner).center();
        QTest::mousePress(inner, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(inner, Qt::LeftButton, Qt::NoModifier, at);
    };
    s->SetResetToValueF(0.8f);
    // The call sets the value to 80 but leaves the centre at 50, and the centre is where a double
    // press goes.
    ASSERT_EQ(s->GetValueInt(), 80);
    pressRelease();
    EXPECT_EQ(value.count(), 0); // a single press on the handle changes nothing
    // No time has passed since the first press, so the two form a pair.
    pressRelease();
    EXPECT_EQ(s->GetValueInt(), 50);
    EXPECT_EQ(value.count(), 1);

    // Already at the centre: the reset is still reported.
    clock.Advance(250);
    // The 250 ms before this press keep it from pairing with the last one. The press after it
    // comes exactly 200 ms later, which still counts as a double press; 201 ms further down does
    // not.
    pressRelease();
    clock.Advance(200);
    pressRelease();
    EXPECT_EQ(value.count(), 2);

    // Presses further apart than 200 ms do not reset.
    s->SetResetToValueF(0.8f);
    clock.Advance(250);
    pressRelease();
    clock.Advance(201);
    pressRelease();
    EXPECT_EQ(s->GetValueInt(), 80);

    s->m_bResetOnDoubleClick = false;
    // The clock is not advanced, so these presses would reset the value if the flag were still on.
    pressRelease();
    pressRelease();
    EXPECT_EQ(s->GetValueInt(), 80);
}

TEST(HDRSlider, WheelOnlyWhileFocusedAndKeyInterval)
{
    ShownSlider w(0, 100);
    HDRSlider *s = w.slider;
    _QSlider *inner = s->GetInnerSlider();
    s->SetValueInt(50);
    const QPointF at = inner->rect().center();
    // 120 is one notch of a usual wheel. Both wheel events go straight to event(), because
    // QApplication::sendEvent would hand an ignored one on to the parent. The cast is needed as
    // event() is public in QObject but protected in QWidget; being virtual, it still runs the
    // slider's own handler.
    QWheelEvent wheel(at, inner->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Delivered to the slider alone: unfocused, it leaves the event for the
    // panel around it.
    static_cast<QObject *>(inner)->event(&wheel);
    EXPECT_FALSE(wheel.isAccepted());
    EXPECT_EQ(inner->value(), 50);
    QWheelEvent outer(at, s->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    static_cast<QObject *>(s)->event(&outer);
    EXPECT_FALSE(outer.isAccepted());
    EXPECT_EQ(s->GetValueInt(), 50);

    w.window.activateWindow();
    // A widget has keyboard focus only while its window is active, so the activation is awaited
    // before setFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    inner->setFocus();
    ASSERT_TRUE(inner->hasFocus());

    // A held key moves at most one step per 100 ms.
    SteppedClock clock;
    // One step is 5 in this range. The keys arrive at 0, 50, 99 and 119 ms: the first moves to 55,
    // the next two are dropped and the last moves to 60. Dropped keys do not restart the interval,
    // or the last one, only 20 ms after its predecessor, would be dropped too.
    s->SetValueInt(50);
    QSignalSpy value(s, &HDRSlider::valueUpdated);
    QTest::keyClick(inner, Qt::Key_Right);
    clock.Advance(50);
    QTest::keyClick(inner, Qt::Key_Right);
    clock.Advance(49);
    QTest::keyClick(inner, Qt::Key_Right);
    EXPECT_EQ(s->GetValueInt(), 55);
    clock.Advance(20);
    QTest::keyClick(inner, Qt::Key_Right);
    EXPECT_EQ(s->GetValueInt(), 60);
    EXPECT_EQ(value.count(), 2);
}

TEST(HDRSlider, ValueFieldCommitsOnReturn)
{
    ShownSlider w(0, 100);
    HDRSlider *s = w.slider;
    QSignalSpy value(s, &HDRSlider::valueUpdated);
    QSignalSpy finished(s, &HDRSlider::controlFinished);
    s->GetValueField()->setValue(42); // as when editing ended on 42
    EXPECT_EQ(s->GetValueInt(), 42);
    EXPECT_EQ(s->GetInnerSlider()->value(), 42);
    // The inner slider is moved along silently; an echo from it would show up here as a second
    // signal.
    EXPECT_EQ(value.count(), 1);
    EXPECT_EQ(finished.count(), 1);
}

TEST(HDRSlider, RadiusRescaleOnlyThroughTheExplicitCall)
{
    // Declared before the services that are given its address, so it is destroyed after them.
    fakes::FakeMainWindow main;
    fakes::ScopedServices services(&main, nullptr, nullptr);
    ShownSlider w(0, 100);
    HDRSlider *s = w.slider;
    s->m_bIsRadiusSlider = true;
    s->SetValueInt(25);
    const float before = s->GetValueF();

    // At quality 1.0 this slider's maximum becomes 200, at 0.5 it is 100. Setting the quality
    // alone does not touch the slider; UpdateRadiusRange applies it.
    MP_UI_SetCalculationQuality(1.0f);
    s->grab(); // painting leaves the range alone
    s->repaint();
    EXPECT_EQ(s->maximum(), 100);

    testing::internal::CaptureStdout();
    EXPECT_TRUE(s->UpdateRadiusRange());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "SliderMax from 100 to 200\n");
    EXPECT_EQ(s->maximum(), 200);
    EXPECT_EQ(s->GetInnerSlider()->maximum(), 200);
    EXPECT_EQ(s->GetValueField()->maximum(), 200);
    // The centre moves with the range, from 50 of 100 to 100 of 200.
    EXPECT_EQ(s->GetCenterValueInt(), 100);
    // The relative value is kept, so 25 of 100 becomes about 50 of 200. The tolerance is just over
    // one position of the new range, 1 / 200 = 0.005.
    EXPECT_NEAR(s->GetValueF(), before, 0.006f);
    EXPECT_EQ(main.radiusText, QString("Radius"));
    // The radius setting is brought up to date too: it holds the float value times the new
    // maximum.
    EXPECT_FLOAT_EQ(MP_UI_GetActualRadiusSize(), s->GetValueF() * 200.0f);
    EXPECT_FALSE(s->UpdateRadiusRange()); // nothing changed

    MP_UI_SetCalculationQuality(0.5f);
    // The call prints a line when the range changes; capturing it here only keeps it out of the
    // test output.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(s->UpdateRadiusRange());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(s->maximum(), 100);
    EXPECT_EQ(s->GetCenterValueInt(), 50);
}

TEST(HDRSlider, DisabledSliderHidesItsNumber)
{
    HDRSlider s(nullptr, "Stärke", "schwach", "stark", false);
    QSignalSpy value(&s, &HDRSlider::valueUpdated);
    s.SetEnabled(false);
    EXPECT_FALSE(s.isEnabled());
    EXPECT_FALSE(s.GetInnerSlider()->isEnabled());
    // Disabling works through a text colour in the field's style sheet. Enabling must remove that
    // rule again, and neither step may count as a value change.
    EXPECT_TRUE(s.GetValueField()->styleSheet().contains("QSpinBox { color : rgba("));
    s.SetEnabled(true);
    EXPECT_FALSE(s.GetValueField()->styleSheet().contains("color"));
    EXPECT_EQ(value.count(), 0);
}

// Renders a panel of sliders in the dark theme to <build>/screenshots for a
// look at the result.
TEST(HDRSlider, ScreenshotOfADialogWithSliders)
{
    // Colours are numbers of the form 0xRRGGBB. The padding to six digits matters: a colour with
    // little red would otherwise lose its leading zeros and no longer be valid in a style sheet.
    const QString bg = QString::asprintf("#%06x", MP_UI_GetBackgroundColor());
    const QString border = QString::asprintf("#%06x", MP_UI_GetBorderColor(1));
    const QString light = QString::asprintf("#%06x", MP_UI_GetLineColor(1));
    const QString changed = QString::asprintf("#%06x", MP_UI_GetSliderIsChangedColor());

    QDialog dialog(nullptr);
    dialog.setWindowTitle("Schieberegler");
    dialog.setStyleSheet(
        "QWidget { background-color: " + bg + "; color: #d8d8d8; font-size: 11px; }"
        "QWidget:disabled { color: #707070; }"
        "QGroupBox { border: 1px solid " + border + "; border-radius: 4px; margin-top: 14px; padding: 8px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; color: #ffffff; }"
        "QSpinBox { background-color: #242424; border: 1px solid " + border + "; border-radius: 3px;"
        " color: #e8e8e8; padding: 0px 2px; }"
        "QSlider::groove:horizontal { height: 4px; border-radius: 2px; background: #1c1c1c;"
        " border: 1px solid " + border + "; }"
        "QSlider::sub-page:horizontal { background: " + light + "; border-radius: 2px; }"
        "QSlider::handle:horizontal { width: 10px; margin: -5px 0; border-radius: 5px; background: #e0e0e0;"
        " border: 1px solid " + border + "; }"
        "QSlider::handle:horizontal:disabled { background: #5a5a5a; }"
        "QLabel { background: transparent; }");

    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(14, 10, 14, 14);
    auto *group = new QGroupBox("Tonwerte", &dialog);
    auto *inner = new QVBoxLayout(group);
    inner->setSpacing(10);
    layout->addWidget(group);

    auto *strength = new HDRSlider(group, "Stärke", "schwach", "stark", true);
    strength->SetValueF(0.65f);
    auto *radius = new HDRSlider(group, "Radius", "klein", "groß", "px", 1, 200, true);
    radius->SetValueInt(48);
    auto *angle = new HDRSlider(group, "Winkel", "0°", "360°", "°", 0, 360, 5, 90, false, " ", true);
    angle->SetValueInt(180);
    // Colour stops are passed where the other sliders have a blank, to get a hue gradient.
    auto *hue = new HDRSlider(group, "Farbton", "", "", "°", 0, 360, 5, 1, false,
                              "stop:0 #ff0000, stop:0.17 #ffff00, stop:0.33 #00ff00, stop:0.5 #00ffff, "
                              "stop:0.67 #0000ff, stop:0.83 #ff00ff, stop:1 #ff0000",
                              true);
    hue->SetValueInt(200);
    auto *plain = new HDRSlider(group, "Belichtung", "-2 EV", "+2 EV", "EV", -20, 20, false);
    plain->SetValueInt(5);
    auto *disabled = new HDRSlider(group, "Körnung", "fein", "grob", false);
    disabled->SetValueF(0.3f);
    disabled->SetEnabled(false);
    auto *bare = new HDRSlider(group, "links", "rechts");
    bare->SetValueF(0.8f);
    for (HDRSlider *s : {strength, radius, angle, hue, plain, disabled, bare}) inner->addWidget(s);
    auto *note = new QLabel("Doppelklick auf den Regler stellt den Mittelwert her", group);
    note->setStyleSheet("color: " + changed + ";");
    inner->addWidget(note);

    // The width is fixed, while the height is asked of the layout and so must be read after all
    // rows are added.
    dialog.resize(380, dialog.sizeHint().height());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // A group box without a focus policy passes the focus on to a child, which would put the
    // cursor in a value field after all.
    group->setFocusPolicy(Qt::StrongFocus);
    group->setFocus(); // no text cursor in the first value field
    const QImage image = dialog.grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + "/../screenshots";
    // Creates missing parent folders too and also succeeds when the folder already exists, so
    // repeated runs work.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/sliders.png";
    ASSERT_TRUE(image.save(path));
    // This pixel lies in the 14 pixel layout margin at the lower left, where only the dialog
    // background shows; it proves that the style sheet was applied.
    EXPECT_EQ(image.pixelColor(2, image.height() - 3), QColor(MP_UI_GetBackgroundColor()));
    dialog.hide();
}
