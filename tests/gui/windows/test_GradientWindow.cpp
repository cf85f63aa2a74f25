/*
 * Clicks through the preset window and checks which index it reports afterwards. A click on a
 * preset stores its index and closes the window; showing the window again puts the index back to
 * -1, meaning nothing chosen. The close button and CloseControlled leave it at -1.
 */
#include "gui/windows/HDRGradientWindow.h"
#include "tests/gui/GuiFakes.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QPushButton>
#include <QTest>

TEST(GradientWindow, ClickedPresetIsChosenAndClosesTheWindow)
{
    QIcon::setThemeName("silk");
    HDRGradientWindow w(nullptr);
    EXPECT_EQ(w.windowTitle(), "Select a Gradient Preset");
    EXPECT_EQ(w.GetChosenIndex(), -1);
    // Valid indexes run from 0 to 55, seven rows of eight; the neighbours on both sides yield
    // null.
    EXPECT_EQ(w.GetPresetButton(-1), nullptr);
    EXPECT_EQ(w.GetPresetButton(56), nullptr);

    // Third button of the second row, the first and the last.
    for (int index : {10, 0, 55}) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // From the second pass on, this shows that show() dropped the choice of the pass before.
        EXPECT_EQ(w.GetChosenIndex(), -1);
        QPushButton *b = w.GetPresetButton(index);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->size(), QSize(72, 72));
        EXPECT_FALSE(b->icon().isNull()) << index;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(w.GetChosenIndex(), index);
        EXPECT_FALSE(w.isVisible());
    }
    // Eight per row: button 10 sits right of button 9, below button 2.
    EXPECT_EQ(w.GetPresetButton(10)->y(), w.GetPresetButton(9)->y());
    EXPECT_GT(w.GetPresetButton(10)->x(), w.GetPresetButton(9)->x());
    // Equal columns follow from 10 % 8 = 2 and 2 % 8 = 2.
    EXPECT_EQ(w.GetPresetButton(10)->x(), w.GetPresetButton(2)->x());
    EXPECT_GT(w.GetPresetButton(10)->y(), w.GetPresetButton(2)->y());

    // Shown again and closed with the close button: nothing chosen.
    w.show();
    QPushButton *close = nullptr;
    // The presets are push buttons too, so the close button is told apart by its text.
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == "Schließen") close = b;
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.GetChosenIndex(), -1);

    // Not shown: closing from code changes nothing.
    w.CloseControlled();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.GetChosenIndex(), -1);
}

TEST(GradientWindow, CloseControlledRejectsAModalRun)
{
    HDRGradientWindow w(nullptr);
    const auto answer =
        fakes::whenModal([](QWidget *modal) { static_cast<HDRGradientWindow *>(modal)->CloseControlled(); });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_EQ(w.GetChosenIndex(), -1);
}
