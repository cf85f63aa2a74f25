/*
 * Pins down how CSpinBoxExt and CSpinBox take a value from code, keyboard and wheel, and when they
 * report it. A value set from code is limited to the range, and the second argument of SetValue
 * chooses between a reported and a silent change; QSignalSpy counts the signals. The typing and
 * wheel tests send events to shown widgets and give them the focus first where the behaviour
 * depends on it.
 */
#include "gui/widgets/GUI_SpinBox.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

TEST(SpinBox, StartValuesAndSilentSet)
{
    GUI::CSpinBoxExt ext(nullptr, 0, 255);
    GUI::CSpinBox plain(nullptr, 0, 255);
    // 127 is the middle of 0 to 255 rounded down, (0 + 255) / 2, while the plain box starts at 0.
    EXPECT_EQ(ext.GetValue(), 127);
    EXPECT_EQ(plain.value(), 0);
    EXPECT_EQ(ext.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(ext.keyboardTracking());

    QSignalSpy spy(&ext, &GUI::CSpinBoxExt::SigValueChanged);
    // 300 is cut to the maximum 255, a change from 127, hence true and one signal. The second call
    // ends at 255 again, so it returns false and emits nothing.
    EXPECT_TRUE(ext.SetValue(300, false));
    EXPECT_EQ(ext.GetValue(), 255);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(ext.SetValue(300, false));
    EXPECT_EQ(spy.count(), 1);

    QSignalSpy plainSpy(&plain, &QSpinBox::valueChanged);
    plain.blockSignals(true); // blocked before the call: unblocked afterwards
    // The result tells whether the value moved, here from 0 to 5, independently of the suppressed
    // signal.
    EXPECT_TRUE(plain.SetValue(5, true));
    EXPECT_FALSE(plain.signalsBlocked());
    EXPECT_EQ(plainSpy.count(), 0);
}

TEST(SpinBox, TypedValueCountsOnReturnAndSilentValueIsNotReportedAgain)
{
    GUI::CSpinBoxExt ext(nullptr, 0, 255);
    ext.show();
    ext.activateWindow();
    ext.setFocus();
    QSignalSpy spy(&ext, &GUI::CSpinBoxExt::SigValueChanged);
    ext.SetValue(42, true);
    EXPECT_EQ(spy.count(), 0);

    auto type = [&](const QString &text) {
        auto *edit = ext.findChild<QLineEdit *>();
        // With the old text selected, the typed digits replace it instead of being inserted into
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    type("42");
    QTest::keyClick(&ext, Qt::Key_Return);
    EXPECT_EQ(spy.count(), 0); // same value as the silent change

    type("77");
    EXPECT_EQ(spy.count(), 0); // nothing until editing ends
    QTest::keyClick(&ext, Qt::Key_Return);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(ext.GetValue(), 77);

    // Reset returns from 77 to the start value 127 and reports that; the second one finds 127
    // already set and stays silent.
    ext.Reset(false);
    EXPECT_EQ(ext.GetValue(), 127);
    EXPECT_EQ(spy.count(), 2);
    ext.Reset(false);
    EXPECT_EQ(spy.count(), 2);
}

TEST(SpinBox, NeutralValueColouring)
{
    GUI::CSpinBoxExt ext(nullptr, -100, 100);
    ext.SetNeutralValue(0);
    ext.show();
    // 5 differs from the neutral 0, but colouring has not been enabled yet.
    ext.SetValue(5, true);
    EXPECT_FALSE(ext.styleSheet().contains("color"));
    ext.SetNeutralValueEnabled(true);
    // Moving on to 6 gives the box a real change with colouring enabled; going back to the neutral
    // 0 then removes the colour rule.
    ext.SetValue(6, true);
    EXPECT_TRUE(ext.styleSheet().contains("QSpinBox { color: #ff0000; }"));
    ext.SetValue(0, true);
    EXPECT_FALSE(ext.styleSheet().contains("color"));
    EXPECT_TRUE(ext.HasNeutralValue());
}

TEST(SpinBox, WheelOnlyWhileFocused)
{
    QScrollArea area;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *box = new GUI::CSpinBox(content, 0, 100);
    // The layout places the box in the content widget, which the scroll area owns after setWidget.
    layout->addWidget(box);
    content->setMinimumHeight(2000);
    area.setWidget(content);
    area.resize(200, 200);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));

    const QPointF at = box->rect().center();
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    EXPECT_EQ(box->value(), 0);

    area.activateWindow();
    // A widget has the keyboard focus only in an active window, so setFocus has to wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->focusPolicy(), Qt::WheelFocus);
    // An angle delta of 120 is one wheel notch upwards, which takes the value from 0 to 1.
    QWheelEvent up(at, box->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &up);
    EXPECT_EQ(box->value(), 1);
}
