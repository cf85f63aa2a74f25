// The tone-mapping style chooser: the choice it records, how it closes, the
// centred second row, and a picture of it (with the program's English
// texts when the build's translation is there) in <build>/screenshots/.
#include "processing/HDRTMStyleWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

namespace test_TMStyleWindow_local {

// Drives the chooser dialog as a user would and reads the outcome from ChosenStyle(), where -1
// means no choice and 0 to 4 the button clicked. googletest builds a new fixture, and so a new
// window, for each test, so no choice carries over between them. Two tests follow the cycle of
// show, click or close, then read; another compares widget geometry once the window is exposed.
// The screenshot test makes its own window, because a translator has to be installed first.
class TMStyleWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { QIcon::setThemeName(QStringLiteral("silk")); }
    HDRTMStyleWindow window{nullptr};
};

TEST_F(TMStyleWindowTest, ClosingWithoutAClickLeavesNoChoice)
{
    EXPECT_EQ(window.ChosenStyle(), -1);
    window.show();
    ASSERT_TRUE(window.isVisible());
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.ChosenStyle(), -1);
}

TEST_F(TMStyleWindowTest, AClickRecordsTheStyleAndEachOpeningClearsIt)
{
    // One window serves all five passes, so the -1 check also proves that show() clears an earlier
    // choice: at i = 1 it still held 0 until reopened.
    for (int i = 0; i < 5; ++i) {
        window.show();
        EXPECT_EQ(window.ChosenStyle(), -1);
        window.StyleButton(i)->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.ChosenStyle(), i);
    }
    window.show();
    EXPECT_EQ(window.ChosenStyle(), -1);
    window.CloseControlled();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), int(QDialog::Rejected));
    EXPECT_EQ(window.ChosenStyle(), -1);
}

TEST_F(TMStyleWindowTest, SecondRowIsCentredUnderTheFirst)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(window.StyleButton(i)->size(), QSize(370, 250));
        EXPECT_TRUE(window.NameLabel(i)->geometry().bottom() <= window.StyleButton(i)->geometry().top());
    }
    // QRect::right() is left + width - 1, so this midpoint lies half a pixel low, but equally for
    // both rows. The tolerance of 2 below leaves room for layout rounding.
    auto centre = [&](int first, int last) {
        const QRect a = window.StyleButton(first)->geometry();
        const QRect b = window.StyleButton(last)->geometry();
        return (a.left() + b.right()) / 2.0;
    };
    const int rowOne = window.StyleButton(0)->geometry().top();
    EXPECT_EQ(window.StyleButton(2)->geometry().top(), rowOne);
    EXPECT_GT(window.StyleButton(3)->geometry().top(), rowOne + 250);
    EXPECT_EQ(window.StyleButton(3)->geometry().top(), window.StyleButton(4)->geometry().top());
    EXPECT_NEAR(centre(3, 4), centre(0, 2), 2.0);
    // A left-aligned second row would pass this check too; the centre comparison above rules that
    // out.
    EXPECT_LT(window.StyleButton(3)->geometry().left(), window.StyleButton(1)->geometry().left());
    window.close();
}

TEST_F(TMStyleWindowTest, Screenshot)
{
    QTranslator english;
    const QString qm = QCoreApplication::applicationDirPath() + QStringLiteral("/../translations/hdrostello_en_GB.qm");
    const bool translated = english.load(qm) && QCoreApplication::installTranslator(&english);
    // Built after installTranslator() so that texts looked up during construction come out in
    // English.
    HDRTMStyleWindow shown(nullptr);
    shown.setStyleSheet(QStringLiteral("QDialog { background: #3a3a3a; } QLabel { color: #e0e0e0; }"
                                       "QPushButton { background: #4a4a4a; border: 1px solid #666; }"));
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(shown.grab().save(dir + QStringLiteral("/tmstyle_window.png")));
    if (translated) {
        EXPECT_EQ(shown.HeadingLabel()->text(), QStringLiteral("Which HDR style do you prefer?"));
        QCoreApplication::removeTranslator(&english);
    }
    shown.close();
}

} // namespace test_TMStyleWindow_local
