/*
 * Tests the composite slider with its optional number entry, plus the check box and the label that
 * paints with opacity. Mouse tests work out pixel positions from the current style and send events
 * straight to the inner slider, so they need a shown window. Spies records both the number and the
 * order of the two slider signals: a value change comes first, then the end of the control action.
 * Silent sets prepare a state without adding to those records.
 */
#include "gui/widgets/GUI_CheckBox.h"
#include "gui/widgets/GUI_Opacity.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/GUI_SpinBox.h"
#include "tests/gui/GuiTestUtil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>

namespace {

QPoint handleCentre(GUI::COpacitySlider *s) { return guitest::sliderHandleRect(s).center(); }

// Maps a value to the pixel where the handle's centre would sit. The handle's left edge travels
// over the groove width less the handle width, and half a handle is added. With a groove of 300
// from x 0 and a handle of 20, value 50 of 0..100 gives 140 + 10 = 150.
QPoint pixelForValue(GUI::COpacitySlider *s, int v)
{
    const QStyleOptionSlider opt = guitest::sliderOption(s);
    const QRect groove = s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, s);
    const QRect handle = s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
    const int span = groove.width() - handle.width();
    const int x = groove.x() + QStyle::sliderPositionFromValue(s->minimum(), s->maximum(), v, span) +
                  handle.width() / 2;
    return QPoint(x, handle.center().y());
}

// Sends one mouse event and returns after it is handled. button is the one that caused the event
// and buttons those still held, so a move passes no button but keeps the left one held, and a
// release leaves none.
void sendMouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Drags the handle of s from its current value to the pixel of value `to`.
void drag(GUI::COpacitySlider *s, int to)
{
    // Both ends are worked out before the press, because the handle moves during the drag.
    const QPoint from = handleCentre(s);
    const QPoint end = pixelForValue(s, to);
    sendMouse(s, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Four equal moves; the last lands exactly on the end point, so the release brings no further
    // movement.
    for (int i = 1; i <= 4; ++i)
        sendMouse(s, QEvent::MouseMove, from + (end - from) * i / 4, Qt::NoButton, Qt::LeftButton);
    sendMouse(s, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
}

// Two separate spies can count but cannot tell which signal came first, so the names are also
// collected in one list.
struct Spies
{
    QSignalSpy changed, finished;
    QStringList order;
    explicit Spies(GUI::CSlider *s)
        : changed(s, &GUI::CSlider::SigValueChanged), finished(s, &GUI::CSlider::SigControlFinished)
    {
        // The lambdas keep this pointer, so the object must stay in place and alive as long as the
        // slider can emit.
        QObject::connect(s, &GUI::CSlider::SigValueChanged, [this]() { order << "changed"; });
        QObject::connect(s, &GUI::CSlider::SigControlFinished, [this]() { order << "finished"; });
    }
    void clear()
    {
        changed.clear();
        finished.clear();
        order.clear();
    }
};

// A 0..100 slider shown at 300 x 60 for the tests that aim the mouse at it.
class CSliderShown : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s.resize(300, 60);
        s.show();
        // A failed ASSERT in SetUp keeps the test body from running, so no mouse event is aimed at
        // a window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    }

    GUI::CSlider s{nullptr, "T", "", "", "", 0, 100, 0};
};

} // namespace

TEST(CSlider, StartValuesAndFloatPositions)
{
    GUI::CSlider a(nullptr, "T", "", "", "px", -5, 0, 0);
    // The start value is the middle of the range, halves going toward zero: -5..0 has its middle
    // at -2.5 and starts at -2. The default 0..100 starts at 50.
    EXPECT_EQ(a.GetValue(), -2);
    EXPECT_EQ(a.GetMinLabel()->text(), "-5");
    EXPECT_EQ(a.GetMaxLabel()->text(), "0");
    GUI::CSlider b(nullptr);
    EXPECT_EQ(b.GetValue(), 50);
    EXPECT_EQ(b.GetTitleLabel()->text(), "Name");
    EXPECT_EQ(b.GetSpinBox(), nullptr);

    // Positions run from 0 to 1 and are rounded to the nearest value: 0.335 of 100 is 33.5 and
    // becomes 34. Anything outside, infinity included, is clamped. The last row leaves the value
    // at 0, which the NaN check then expects unchanged.
    struct
    {
        float pos;
        int value;
    } table[] = {{1.5f, 100}, {-1.0f, 0}, {0.333f, 33}, {0.335f, 34}, {1e30f, 100}, {-INFINITY, 0}};
    for (const auto &c : table) {
        b.SetValueFloat(c.pos, true);
        EXPECT_EQ(b.GetValue(), c.value) << c.pos;
    }
    b.SetValueFloat(NAN, false); // ignored
    EXPECT_EQ(b.GetValue(), 0);
    b.SetValue(25, true);
    EXPECT_FLOAT_EQ(b.GetValueFloat(), 0.25f);
    // With equal limits the position has no range to divide by, and 0 is returned.
    GUI::CSlider flat(nullptr, "T", "", "", "", 7, 7, 0);
    EXPECT_EQ(flat.GetValueFloat(), 0.0f);
}

TEST(CSlider, SilentAndLoudSetValue)
{
    GUI::CSlider s(nullptr, "T", "a", "b");
    Spies spy(&s);
    s.SetValue(70, true);
    // A loud set to the value already held reports nothing, so callers cannot rely on a signal
    // after each call.
    s.SetValue(70, false);
    EXPECT_EQ(spy.changed.count(), 0);
    EXPECT_EQ(spy.finished.count(), 0);
    s.SetValue(80, false);
    EXPECT_EQ(spy.order, QStringList({"changed", "finished"}));
    s.SetValue(500, false); // clamped
    EXPECT_EQ(s.GetValue(), 100);
    EXPECT_EQ(s.GetSlider()->value(), 100);
}

TEST(CSlider, SingleStepTable)
{
    // The automatic step grows with the range. The pairs 29 and 30, then 59 and 60, sit on both
    // sides of a jump: 1 to 2 and 2 to 5.
    struct
    {
        int max, step;
    } table[] = {{100, 5}, {29, 1}, {30, 2}, {255, 10}, {15000, 1000}, {59, 2}, {60, 5}, {1499, 50}};
    for (const auto &c : table) {
        GUI::CSlider s(nullptr, "T", "", "", "", 0, c.max, 0);
        EXPECT_EQ(s.GetSlider()->singleStep(), c.step) << c.max;
    }
}

TEST(CSlider, GratingQuantisesCommittedValues)
{
    GUI::CSlider s(nullptr, "T", "", "", "", 3, 103, 0);
    s.SetGrating(10);
    EXPECT_EQ(s.GetSlider()->singleStep(), 10);
    // The grid is minimum + k x 10: 3, 13, 23, ...
    struct
    {
        int in, out;
    } table[] = {{17, 13}, {18, 23}, {3, 3}, {103, 103}, {99, 103}, {-50, 3}};
    // Values go to the nearest grid point: 17 is 14 above the minimum, nearer to 10, so 13; 18 is
    // halfway and goes up to 23. 99 goes to 103, and -50 is first limited to 3.
    for (const auto &c : table) {
        s.SetValue(c.in, true);
        EXPECT_EQ(s.GetValue(), c.out) << c.in;
    }
    // The range spans 100, so the automatic step is 5, as for 0..100.
    s.SetSingleStep(0); // back to the automatic step, no grid
    EXPECT_EQ(s.GetGrating(), 1);
    EXPECT_EQ(s.GetSlider()->singleStep(), 5);
}

TEST_F(CSliderShown, DragReportsOnceAtRelease)
{
    s.SetValue(10, true);
    Spies spy(&s);

    drag(s.GetSlider(), 40);
    // A pixel stands for a fraction of a value and rounding happens both ways, hence the tolerance
    // of 2.
    EXPECT_NEAR(s.GetValue(), 40, 2);
    // Without smooth update the moves in between stay silent; the single change arrives at
    // release, followed by the finish.
    EXPECT_EQ(spy.order, QStringList({"changed", "finished"}));

    spy.clear(); // a drag that ends where it started reports nothing
    drag(s.GetSlider(), s.GetValue());
    EXPECT_EQ(spy.changed.count(), 0);
    EXPECT_EQ(spy.finished.count(), 0);

    spy.clear(); // smooth update: every step, then one finish at release
    s.SetSmoothUpdate(true);
    drag(s.GetSlider(), 80);
    EXPECT_GE(spy.changed.count(), 2);
    EXPECT_EQ(spy.finished.count(), 1);
    EXPECT_EQ(spy.order.last(), "finished");
}

TEST(CSlider, KeysQuantiseUpwardOnly)
{
    // The minimum of 1 is not a multiple of 5, which tells this rounding from the grating. Right
    // takes 1 to 6, rounded to 5, then to 10. Left takes 5 to 0, limited to the minimum 1.
    GUI::CSlider s(nullptr, "T", "", "", "", 1, 100, 0);
    s.SetSingleStep(5);
    s.SetQuantisationEnabled(true);
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
    Spies spy(&s);
    s.SetValue(1, true);
    QTest::keyClick(s.GetSlider(), Qt::Key_Right);
    EXPECT_EQ(s.GetValue(), 5);
    EXPECT_EQ(spy.order, QStringList({"changed", "finished"}));
    QTest::keyClick(s.GetSlider(), Qt::Key_Right);
    EXPECT_EQ(s.GetValue(), 10);
    s.SetValue(5, true);
    QTest::keyClick(s.GetSlider(), Qt::Key_Left);
    EXPECT_EQ(s.GetValue(), 1);
    s.SetEnabled(false);
    // While disabled, a step request from code is ignored as well.
    s.SingleStepPlus();
    EXPECT_EQ(s.GetValue(), 1);
    EXPECT_FALSE(s.IsEnabled());
}

TEST_F(CSliderShown, DoubleClickOnHandleResets)
{
    s.SetValue(20, true);
    Spies spy(&s);
    auto *in = s.GetSlider();
    // Beside the handle: nothing restored.
    sendMouse(in, QEvent::MouseButtonDblClick, pixelForValue(in, 90), Qt::LeftButton, Qt::LeftButton);
    sendMouse(in, QEvent::MouseButtonRelease, pixelForValue(in, 90), Qt::LeftButton, Qt::NoButton);
    // 50 is the start value a reset would restore, so any other value shows the click beside the
    // handle did not reset.
    EXPECT_NE(s.GetValue(), 50);
    spy.clear();
    s.SetValue(20, true);
    // The centre is read after the silent set, since the handle has just moved to 20.
    const QPoint h = handleCentre(in);
    sendMouse(in, QEvent::MouseButtonDblClick, h, Qt::LeftButton, Qt::LeftButton);
    sendMouse(in, QEvent::MouseButtonRelease, h, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(s.GetValue(), 50);
    EXPECT_EQ(spy.order, QStringList({"changed", "finished"}));
}

TEST(CSlider, ModifiedStyleFollowsNeutralValue)
{
    GUI::CSlider s(nullptr, "T", "", "", "", 0, 100, 0);
    s.SetNeutralValue(50);
    s.SetNeutralValueEnabled(true);
    s.show();
    EXPECT_TRUE(s.HasNeutralValue());
    // The slider starts at 50, equal to the neutral value, so no style is set. Moving to 60 marks
    // the handle red.
    EXPECT_EQ(s.GetSlider()->styleSheet().toStdString(), "");
    s.SetValue(60, true);
    EXPECT_EQ(s.GetSlider()->styleSheet(), "QSlider::handle:horizontal { background: #ff0000; }"
                                           "QSlider::handle:horizontal:hover { background: #ff4c4c; }");
    // The text becomes the stops of the groove gradient. Only the start is compared, because the
    // value is still 60 and the handle rules may follow.
    s.SetStyleSheet("stop:0 #000, stop:1 #fff");
    EXPECT_TRUE(s.GetSlider()->styleSheet().startsWith(
        "QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #000, stop:1 #fff); }"));
    // The groove style must go first, or the sheet would not be empty at the neutral value.
    s.SetStyleSheet("");
    s.SetValue(50, true);
    EXPECT_EQ(s.GetSlider()->styleSheet().toStdString(), "");
}

TEST(CSlider, WheelOverUnfocusedSliderScrollsPanel)
{
    QScrollArea area;
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    auto *s = new GUI::CSlider(panel, "T", "", "", "", 0, 100, 0);
    // The panel is filled before it is handed to the scroll area, which sizes and owns it; the
    // spacing makes it taller than the view.
    layout->addWidget(s);
    layout->addSpacing(2000);
    area.setWidget(panel);
    area.resize(300, 200);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    const QPoint pos = handleCentre(s->GetSlider());
    QWheelEvent wheel(QPointF(pos), QPointF(s->GetSlider()->mapToGlobal(pos)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(s->GetSlider(), &wheel);
    EXPECT_EQ(s->GetValue(), 50);
}

TEST(CSlider, ReturnInEntryCommitsAndMovesFocus)
{
    GUI::CSlider s(nullptr, "T", "", "", "%", 0, 200, 50);
    s.show();
    s.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    Spies spy(&s);
    auto *entry = s.GetSpinBox();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->width(), 50);
    entry->setFocus();
    auto *edit = entry->findChild<QLineEdit *>();
    // Selecting the old number makes the typed digits replace it instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, "123");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(s.GetValue(), 123);
    EXPECT_EQ(s.GetSlider()->value(), 123);
    EXPECT_EQ(spy.order, QStringList({"changed", "finished"}));
    // Return also hands the focus from the entry to the slider.
    EXPECT_TRUE(s.GetSlider()->hasFocus());
}

TEST(CSlider, OpacityFadesOnlyWithoutEntry)
{
    GUI::CSlider plain(nullptr, "T", "a", "b");
    GUI::CSlider entry(nullptr, "T", "", "", "%", 0, 100, 0);
    // The slider with a unit keeps full opacity after the same call, on both its slider and its
    // unit label.
    plain.SetOpacity(0.3f);
    entry.SetOpacity(0.3f);
    EXPECT_FLOAT_EQ(plain.GetSlider()->GetOpacity(), 0.3f);
    EXPECT_FLOAT_EQ(plain.GetTitleLabel()->GetOpacity(), 0.3f);
    EXPECT_FLOAT_EQ(entry.GetSlider()->GetOpacity(), 1.0f);
    EXPECT_FLOAT_EQ(entry.GetUnitLabel()->GetOpacity(), 1.0f);
}

TEST(CheckBox, NeutralColourAndSignals)
{
    GUI::CCheckBox box(nullptr);
    box.SetNeutralValueEnabled(true);
    box.SetNeutralValue(true);
    QSignalSpy spy(&box, &GUI::CCheckBox::SigValueChanged);
    box.SetValue(true, true);
    EXPECT_EQ(spy.count(), 0);
    // The value equals the neutral one, so no style is set; the click below moves away from it and
    // colours both indicator states red.
    EXPECT_EQ(box.styleSheet(), "");
    box.SetValue(true, false); // same state: nothing
    EXPECT_EQ(spy.count(), 0);
    box.click();
    EXPECT_FALSE(box.GetValue());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(box.styleSheet(), "QCheckBox::indicator:checked { background: #ff0000; }"
                                "QCheckBox::indicator:unchecked { background: #ff0000; }");
}

TEST(OpacityLabel, PaintsTextWithOpacityAtTopLeft)
{
    GUI::COpacityLabel label("Hg", nullptr);
    label.setAlignment(Qt::AlignRight | Qt::AlignBottom);
    label.SetStyleSheet("QLabel { color: #000000; background: #ffffff; font: 20px; }");
    label.resize(120, 60);
    label.show();
    EXPECT_EQ(label.styleSheet(), label.GetStoredStyleSheet());
    // Renders the label on white and returns the darkest grey found. where receives the rectangle
    // around pixels below 200, which leaves out faint edge smoothing; it may be null when only the
    // shade matters.
    auto darkest = [&](float opacity, QRect *where) {
        label.SetOpacityValue(opacity);
        QImage img(label.size(), QImage::Format_ARGB32);
        img.fill(Qt::white);
        label.render(&img);
        int best = 255;
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int g = qGray(img.pixel(x, y));
                if (g < 200) box |= QRect(x, y, 1, 1);
                best = std::min(best, g);
            }
        if (where) *where = box;
        return best;
    };
    QRect box;
    EXPECT_LT(darkest(1.0f, &box), 60);
    EXPECT_LT(box.left(), 20);
    EXPECT_LT(box.top(), 20); // top left despite the alignment
    // Black text at half opacity over white gives about 127, so the darkest pixel must lie between
    // 100 and 160.
    const int half = darkest(0.5f, nullptr);
    EXPECT_GT(half, 100);
    EXPECT_LT(half, 160);
}
