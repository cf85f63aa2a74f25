/*
 * Drives the line edit, combo box and colour element with simulated keys, clicks and wheel events,
 * and counts their signals with spies. Most checks separate silent changes made by code from
 * changes that must be reported to listeners. Focus tests wait for an active window first, because
 * key and focus handling depend on it. The colour tests also need fake services in place before
 * the elements under test are built.
 */
#include "gui/widgets/GUI_ColorElement.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/GUI_SpinBox.h"
#include "tests/gui/GuiFakes.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

TEST(LineEdit, ClearButtonFollowsText)
{
    GUI::CLineEdit edit(GUI::CLineEdit::eFLAGS_CLEARBUTTON, QString(), nullptr);
    // isVisible is true only for children of a shown window, so the edit must be shown before the
    // button's state means anything.
    edit.show();
    auto *clear = edit.GetClearButton();
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isVisible());
    QTest::keyClicks(&edit, "a");
    EXPECT_TRUE(clear->isVisible());
    EXPECT_TRUE(clear->isEnabled());
    clear->click();
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_FALSE(clear->isVisible());
}

TEST(LineEdit, ReturnReportsOnceAndNeverPressesDefaultButton)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *edit = new GUI::CLineEdit(GUI::CLineEdit::eFLAGS_NONE, QString(), &dialog);
    auto *other = new QPushButton("ok", &dialog);
    // A dialog passes an unhandled Return to its default button. With this button as default, a
    // leaked key would show up in the pressed spy.
    other->setDefault(true);
    layout->addWidget(edit);
    layout->addWidget(other);
    QSignalSpy pressed(other, &QPushButton::clicked);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();
    QSignalSpy spy(edit, &GUI::CLineEdit::SigEditingFinished);
    QTest::keyClicks(edit, "abc");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_TRUE(dialog.isVisible());

    // Text typed and then left by mouse focus is not reported. The later Tab adds one report, so
    // the count goes from 1 to 2.
    QTest::keyClicks(edit, "d");
    other->setFocus(Qt::MouseFocusReason); // a click elsewhere: nothing
    EXPECT_EQ(spy.count(), 1);
    edit->setFocus();
    QTest::keyClicks(edit, "e");
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(spy.count(), 2);
}

TEST(LineEdit, PaddingForIconAndClearButton)
{
    GUI::CLineEdit edit(GUI::CLineEdit::eFLAGS_CLEARBUTTON, "help", nullptr);
    edit.setFixedHeight(22);
    edit.show();
    // The edit has both an icon and a clear button, so room is reserved on both sides: 28 px left
    // and 24 px right.
    EXPECT_EQ(edit.styleSheet(), "QLineEdit {padding-left: 28px;padding-right: 24px;}");
    EXPECT_EQ(edit.GetIconLabel()->size(), QSize(20, 20));
}

TEST(ComboBox, SilentDataSelectionAndSelectableEntries)
{
    GUI::CComboBox box(nullptr);
    for (int i = 0; i < 4; ++i) box.addItem(QString("Item %1").arg(i), QString("d%1").arg(i));
    // The spy starts after the entries are added, because the first addItem already moves the
    // current index from -1 to 0.
    QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
    box.SetCurrentIndexByData(QString("D2"), false); // case-sensitive: no entry
    EXPECT_EQ(box.currentIndex(), 0);
    box.SetCurrentIndexByData(QString("d2"), true);
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_EQ(changed.count(), 0);
    // The second argument false asks for the signal; the silent move to index 2 before it added
    // nothing, so the total is 1.
    box.SetCurrentIndex(3, false);
    EXPECT_EQ(changed.count(), 1);

    EXPECT_EQ(box.NumSelectableItems(), 4);
    box.EnableEntry(2, false);
    EXPECT_FALSE(box.IsItemSelectable(2));
    EXPECT_EQ(box.NumSelectableItems(), 3);
    // An index past the last entry counts as not selectable.
    EXPECT_FALSE(box.IsItemSelectable(9));
}

TEST(ComboBox, ListSignalsAndWheel)
{
    QWidget panel;
    auto *layout = new QVBoxLayout(&panel);
    auto *box = new GUI::CComboBox(&panel);
    for (int i = 0; i < 4; ++i) box->addItem(QString("Item %1").arg(i));
    layout->addWidget(box);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    box->clearFocus();
    ASSERT_FALSE(box->hasFocus());

    // A wheel step down would move an ordinary combo box from entry 0 to 1. Without focus the
    // index must stay.
    QWheelEvent wheel(QPointF(5, 5), QPointF(box->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    EXPECT_EQ(box->currentIndex(), 0);

    QSignalSpy closed(box, &GUI::CComboBox::SigListClosed);
    QSignalSpy menu(box, &GUI::CComboBox::SigContextMenu);
    box->showPopup();
    EXPECT_TRUE(box->IsListOpen());
    auto *view = box->view();
    const QRect r1 = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, r1.center());
    // The request is emitted directly with the position of row 1, and the box turns that position
    // into the row number it reports.
    emit view->customContextMenuRequested(r1.center());
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(view->isVisible()); // the right click kept the list open
    EXPECT_EQ(box->currentIndex(), 0);
    box->hidePopup();
    // Closing an already closed list must not report a second time.
    box->hidePopup();
    EXPECT_EQ(closed.count(), 1);
}

TEST(ColorElement, HslValuesSwatchAndEdits)
{
    {
        // This element lives in its own scope before any services are installed, and its colour
        // field is then not valid.
        GUI::CColorElement noMain(GUI::CColorElement::eMODE_RGB, true, nullptr);
        EXPECT_FALSE(noMain.IsColorFieldVald());
    }
    fakes::FakeMainWindow main;
    fakes::FakeOptions options;
    fakes::FakeInfoDock dock;
    // Declared after the fakes, the services object is destroyed before them.
    fakes::ScopedServices services(&main, &options, &dock);

    GUI::CColorElement hsl(GUI::CColorElement::eMODE_HSL, true, nullptr);
    EXPECT_TRUE(hsl.IsColorFieldVald());
    // Hue runs in degrees, saturation and lightness up to 255. Pure blue gives 240, 255, 128. Grey
    // has no hue, which QColor reports as -1, yet the component shows 0.
    struct
    {
        QColor colour;
        int h, s, l;
    } table[] = {{Qt::red, 0, 255, 128}, {Qt::blue, 240, 255, 128}, {QColor(0, 255, 0), 120, 255, 128},
                 {QColor(128, 128, 128), 0, 0, 128}};
    for (const auto &c : table) {
        hsl.Set(c.colour);
        EXPECT_EQ(hsl.GetComponent(0)->GetValue(), c.h) << c.colour.name().toStdString();
        EXPECT_EQ(hsl.GetComponent(1)->GetValue(), c.s);
        EXPECT_EQ(hsl.GetComponent(2)->GetValue(), c.l);
    }

    GUI::CColorElement rgb(GUI::CColorElement::eMODE_RGB, true, nullptr);
    QSignalSpy spy(&rgb, &GUI::CColorElement::SigValueChanged);
    rgb.Set(QColor(10, 20, 30));
    rgb.Set(QColor(10, 20, 30));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(rgb.GetComponent(1)->GetValue(), 20);
    auto swatch = [&]() { return rgb.GetColorField()->pixmap().toImage().pixelColor(0, 0); };
    EXPECT_EQ(swatch(), QColor(10, 20, 30));
    // Disabling paints the swatch black but keeps the stored colour, so enabling again brings back
    // 10, 20, 30.
    rgb.SetEnabled(false);
    EXPECT_EQ(swatch(), QColor(Qt::black));
    rgb.SetEnabled(true);
    EXPECT_EQ(swatch(), QColor(10, 20, 30));

    // Only red changes; Get combines it with the green and blue set earlier.
    rgb.GetComponent(0)->SetValue(200, false); // a user edit of red
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(rgb.Get(), QColor(200, 20, 30));
    rgb.SetReadOnly(true);
    EXPECT_TRUE(rgb.GetComponent(2)->isReadOnly());
}
