// The theme the user chooses: stylecode.ini read at start and written by the
// style menus, the window restyled only when the choice changes, and the
// main window's button family on the buttons that use it.

#include "AppTestUtil.h"
#include "Readability.h"
#include "tools/HDROptionsWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>

#include <memory>

using namespace apptest;

namespace {

class StyleSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pWindowHome = std::make_unique<ScopedWindowHome>("style");
    }
    void TearDown() override
    {
        m_pWindowHome.reset();
    }
    QString file() const { return platform::userFolder() + "stylecode.ini"; }
    std::unique_ptr<HDRMainWindow> makeWindow()
    {
        return std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
    }

    std::unique_ptr<ScopedWindowHome> m_pWindowHome;
};

} // namespace

// Without the file the defaults hold; a file with only the code gives the
// other keys their empty values. Each reader says what it read.
TEST_F(StyleSettingsTest, ReadersGiveDefaultsWithoutFileAndEmptyValuesWithout)
{
    auto w = makeWindow();
    testing::internal::CaptureStdout();
    EXPECT_EQ(w->StyleCodeFromFolderSettings(), 2);
    EXPECT_EQ(w->StyleColorFromFolderSettings(), 0x5f5f5f);
    EXPECT_FALSE(w->StyleBorderFromFolderSettings());
    EXPECT_EQ(w->StyleFontSizeFromFolderSettings(), 1);
    EXPECT_EQ(w->StyleFontFamilyFromFolderSettings(), QString());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("StyleCodeFromFolderSettings: 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("StyleColorFromFolderSettings: 5f5f5f\n"), std::string::npos) << out;
    EXPECT_NE(out.find("StyleBorderFromFolderSettings: 0\n"), std::string::npos) << out;
    EXPECT_FALSE(QFileInfo::exists(file()));

    QSettings(file(), QSettings::IniFormat).setValue("stylecode", 3);
    EXPECT_EQ(w->StyleCodeFromFolderSettings(), 3);
    EXPECT_EQ(w->StyleColorFromFolderSettings(), 0);
    EXPECT_FALSE(w->StyleBorderFromFolderSettings());
    EXPECT_EQ(w->StyleFontSizeFromFolderSettings(), 0);
    EXPECT_EQ(w->StyleFontFamilyFromFolderSettings(), QString());
}

// The stored theme is the one in force at the next start: its colours are
// in the window's sheet and its entries carry the marks.
TEST_F(StyleSettingsTest, StoredThemeIsInForceAtStart)
{
    {
        QSettings s(file(), QSettings::IniFormat);
        s.setValue("stylecode", 3);
        s.setValue("stylecolor", 0xbfbfbf);
        s.setValue("styleborder", false);
        s.setValue("stylefontsize", 2);
        s.setValue("stylefontfamily", "DejaVu Sans");
    }
    auto w = makeWindow();
    EXPECT_EQ(w->m_iStyleCode, 3);
    EXPECT_EQ(w->m_iStyleFontSize, 2);
    EXPECT_EQ(w->m_sStyleFontFamily, "DejaVu Sans");
    EXPECT_TRUE(w->styleSheet().contains("#989898")) << "the light theme's background";
    EXPECT_TRUE(w->styleSheet().contains("\"DejaVu Sans\""));
    EXPECT_TRUE(w->styleSheet4Act->isChecked());
    EXPECT_TRUE(w->fontSize3Act->isChecked());
}

// A preset entry stores its code, seed colour and round flag and restyles;
// choosing it again rewrites the file and leaves the window as it is.
TEST_F(StyleSettingsTest, PresetEntryStoresAndRestylesOnlyOnChange)
{
    auto w = makeWindow();
    const QString before = w->styleSheet();
    w->styleSheet4Act->trigger();
    EXPECT_EQ(iniValue(file(), "stylecode").toInt(), 3);
    EXPECT_EQ(iniValue(file(), "stylecolor").toInt(), 0xbfbfbf);
    EXPECT_FALSE(iniValue(file(), "styleborder").toBool());
    EXPECT_NE(w->styleSheet(), before);
    const QString light = w->styleSheet();
    w->setStyleSheet(QStringLiteral("QWidget {}"));
    w->styleSheet4Act->trigger();
    EXPECT_EQ(w->styleSheet(), "QWidget {}") << "nothing changed, nothing restyled";
    EXPECT_TRUE(w->styleSheet4Act->isChecked());
    w->styleSheet1Act->trigger();
    EXPECT_EQ(iniValue(file(), "stylecode").toInt(), 0);
    EXPECT_EQ(iniValue(file(), "stylecolor").toInt(), 0x635f67);
    EXPECT_TRUE(iniValue(file(), "styleborder").toBool());
    EXPECT_NE(w->styleSheet(), light);
    // The reset font entry stores the empty family.
    w->m_pFontFamilyActs[0]->trigger();
    EXPECT_EQ(iniValue(file(), "stylefontfamily").toString(), QString());
    EXPECT_TRUE(iniValue(file(), "styleborder").toBool());
}

// The settings window's cancel and apply buttons take the family's red and
// green faces, with text that reads on them.
TEST_F(StyleSettingsTest, SettingsWindowButtonsTakeTheFamilyStyles)
{
    auto w = makeWindow();
    const QString cancel = w->m_pOptionsWindow->m_pCancelButton->styleSheet();
    const QString apply = w->m_pOptionsWindow->m_pApplyButton->styleSheet();
    EXPECT_TRUE(cancel.contains("#8a6a6a")) << cancel.toStdString();
    EXPECT_TRUE(apply.contains("#6f8f6f")) << apply.toStdString();
    EXPECT_FALSE(cancel.contains("STYLE_"));
    // White reads on the red face, black on the green one.
    EXPECT_TRUE(cancel.startsWith("QPushButton { color: #ffffff;")) << cancel.toStdString();
    EXPECT_TRUE(apply.startsWith("QPushButton { color: #000000;")) << apply.toStdString();
}

// In the light theme the theme's text colour is too dark for the plain
// button's face: the application sheet gives it text that reads (measured
// on the rendered settings window's OK button, enabled and disabled; every
// state of every theme is checked on the resolved sheets).
TEST_F(StyleSettingsTest, PlainButtonsReadInTheLightTheme)
{
    QSettings(file(), QSettings::IniFormat).setValue("stylecode", 3);
    auto w = makeWindow();
    w->show();
    HDROptionsWindow *options = w->m_pOptionsWindow;
    options->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options));
    QPushButton *ok = options->m_pConfirmButton;
    const readability::SMeasure normal = readability::Measure(ok);
    ok->setEnabled(false);
    const readability::SMeasure disabled = readability::Measure(ok);
    ok->setEnabled(true);
    for (const readability::SMeasure *m : {&normal, &disabled}) {
        EXPECT_GE(m->contrast, ButtonStyles::kMinimumContrast)
            << "text " << std::hex << (m->text & 0xffffff) << " on " << (m->face & 0xffffff);
        EXPECT_GT(m->textPixels, 0);
    }
    options->hide();
}
