/*
 * Drives the welcome window through its own widgets and checks the result both on the window and
 * in the welcome.ini it keeps in the folder it is given. Each test has a temporary folder of its
 * own, so no stored state passes from one to the next. Clicks and Reset() go in at the window, and
 * the file is read back with a separate QSettings. With no readable file the check box starts
 * checked, so the tests store false to prove that the file was read.
 */
#include "gui/windows/HDRWelcomeWindow.h"
#include "tests/gui/GuiFakes.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>

namespace {

QCheckBox *checkBox(HDRWelcomeWindow &w) { return w.findChild<QCheckBox *>(); }

// Finds the button by its visible German label, so a changed or translated label gives null here.
QPushButton *closeButton(HDRWelcomeWindow &w)
{
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == "Schließen") return b;
    return nullptr;
}

// The folder must end with a separator because the file name is appended directly. A missing key
// gives an invalid QVariant, which toBool() turns into false.
QVariant iniValue(const QString &folder, const QString &key)
{
    return QSettings(folder + "welcome.ini", QSettings::IniFormat).value(key);
}

} // namespace

TEST(WelcomeWindow, NoFileStartsCheckedAndWritesOnlyOnClickOrReset)
{
    // The per-user folder does not exist yet either.
    const QString folder = testenv::makeTempDir("welcome_new") + "/user/";
    HDRWelcomeWindow w("<p>Hallo</p>", folder, true, nullptr);
    ASSERT_NE(checkBox(w), nullptr);
    EXPECT_TRUE(w.IsShowAlwaysChecked());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(closeButton(w), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(QFile::exists(folder + "welcome.ini")); // closing writes nothing

    w.show();
    QTest::mouseClick(checkBox(w), Qt::LeftButton);
    EXPECT_FALSE(w.IsShowAlwaysChecked());
    ASSERT_TRUE(QFile::exists(folder + "welcome.ini"));
    // An INI file holds only text, so the expected value is the string "false" and not a bool.
    EXPECT_EQ(iniValue(folder, "ShowAlways"), QVariant("false"));
    // No temporary file left beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"welcome.ini"});

    // A new window reads the stored state.
    HDRWelcomeWindow again("", folder, true, nullptr);
    EXPECT_FALSE(again.IsShowAlwaysChecked());
    again.Reset();
    EXPECT_TRUE(again.IsShowAlwaysChecked());
    EXPECT_TRUE(iniValue(folder, "ShowAlways").toBool());
}

TEST(WelcomeWindow, KeepsTheMainWindowsHash)
{
    const QString folder = testenv::makeTempDir("welcome_hash");
    {
        // The block ends before the window is built: destroying the QSettings writes its pending
        // values to disk, where the window finds them.
        QSettings s(folder + "/welcome.ini", QSettings::IniFormat);
        s.setValue("Hash", "d41d8cd98f00b204");
        s.setValue("ShowAlways", false);
    }
    // The folder given without its separator still finds the file.
    HDRWelcomeWindow w("<p>neu</p>", folder, true, nullptr);
    EXPECT_EQ(w.IniFile(), folder + "/welcome.ini");
    EXPECT_FALSE(w.IsShowAlwaysChecked());
    w.show();
    QTest::mouseClick(checkBox(w), Qt::LeftButton);
    EXPECT_TRUE(iniValue(folder + "/", "ShowAlways").toBool());
    EXPECT_EQ(iniValue(folder + "/", "Hash").toString(), "d41d8cd98f00b204");
    w.Reset();
    // Both ways of writing, the click and Reset(), must leave a key that is not the check box's
    // own untouched.
    EXPECT_EQ(iniValue(folder + "/", "Hash").toString(), "d41d8cd98f00b204");
}

TEST(WelcomeWindow, HiddenCheckBoxIsStillReadAndWritten)
{
    const QString folder = testenv::makeTempDir("welcome_hidden") + "/";
    // The temporary QSettings is destroyed at the end of this statement, so the value is in the
    // file before the window reads it.
    QSettings(folder + "welcome.ini", QSettings::IniFormat).setValue("ShowAlways", false);
    HDRWelcomeWindow w("<b>x</b>", folder, false, nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A child of a window that is not shown is never visible, so this check means something only
    // after show().
    EXPECT_FALSE(checkBox(w)->isVisible());
    EXPECT_FALSE(w.IsShowAlwaysChecked());
    w.Reset();
    EXPECT_TRUE(iniValue(folder, "ShowAlways").toBool());
}

TEST(WelcomeWindow, TextAndAppendText)
{
    HDRWelcomeWindow w("<p><b>Willkommen</b></p>", testenv::makeTempDir("welcome_text"), true, nullptr);
    auto *browser = w.findChild<QTextBrowser *>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->toPlainText(), "Willkommen");
    EXPECT_TRUE(browser->isReadOnly());
    EXPECT_EQ(browser->size(), QSize(640, 670));
    w.AppendText("<p>zweiter Absatz</p>");
    EXPECT_EQ(w.GetText(), "<p><b>Willkommen</b></p><p>zweiter Absatz</p>");
    // GetText() returns the joined HTML as given, while the browser turns the two paragraphs into
    // two lines.
    EXPECT_EQ(browser->toPlainText(), "Willkommen\nzweiter Absatz");
    EXPECT_EQ(w.windowTitle(), "Willkommen");
}

TEST(WelcomeWindow, UnwritableFileIsReported)
{
    // A folder where the file should be: the write fails and says so.
    const QString folder = testenv::makeTempDir("welcome_blocked") + "/";
    // A folder of that name blocks the write for every user, where removed write permission would
    // not stop an administrator.
    ASSERT_TRUE(QDir().mkpath(folder + "welcome.ini"));
    HDRWelcomeWindow w("", folder, true, nullptr);
    EXPECT_TRUE(w.IsShowAlwaysChecked());
    EXPECT_FALSE(w.ShowAlwaysToSettings());
}
