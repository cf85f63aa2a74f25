/*
 * Checks how the interface language is chosen, stored and loaded. The fixture tests open a
 * ScopedHome first, then set up a system locale, a language.ini or a data folder, let COptions
 * decide, and compare its locale with the one on disk or with translated texts. COptions is one
 * shared instance with a static locale override, so it is destroyed before a new init() has to
 * start from changed settings. The last test works on the translation sources alone.
 */
#include "AppTestUtil.h"
#include "app/COptions.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

namespace {

class Options : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The instance and the override outlive a test; left in place, they would decide the
        // language of the next one.
        COptions::destroy();
        COptions::SetSystemLocaleOverride(QString());
    }
    // A first start (no language.ini) on a system with `systemLocale`.
    QString chooseOnSystem(const QString &systemLocale)
    {
        // The old instance goes first, so that getInstance() builds a new one. With language.ini
        // removed, only the override set before init() can steer the choice.
        COptions::destroy();
        QFile::remove(platform::userFolder() + "language.ini");
        COptions::SetSystemLocaleOverride(systemLocale);
        COptions::getInstance()->init();
        return COptions::getInstance()->m_sLocale;
    }
    QString storedLocale() { return apptest::iniValue(platform::userFolder() + "language.ini", "locale").toString(); }
};

// With the built translations (de_DE, en_GB and en_US).
TEST_F(Options, SystemLocaleTable)
{
    apptest::ScopedHome home("options-table");
    const struct {
        const char *system;
        const char *chosen;
    } cases[] = {
        {"de_CH", "de_DE"}, {"de_AT", "de_DE"}, {"en_US", "en_US"}, {"en_AU", "en_GB"}, {"nl_NL", "en_GB"},
        {"ja_JP", "en_GB"}, {"C", "en_GB"},
        // French is in the table but has no translation yet: the first
        // usable locale of the table takes over.
        {"fr_CA", "de_DE"},
    };
    // Both the member and the file are compared: for de_CH, de_DE must be in use and also be
    // stored for the next start.
    for (const auto &c : cases) {
        EXPECT_EQ(chooseOnSystem(QLatin1String(c.system)), QLatin1String(c.chosen)) << c.system;
        EXPECT_EQ(storedLocale(), QLatin1String(c.chosen)) << c.system;
    }
}

TEST_F(Options, LanguageFileWinsAndInvalidTextIsRewritten)
{
    apptest::ScopedHome home("options-file");
    COptions::SetSystemLocaleOverride("de_DE");
    QSettings(platform::userFolder() + "language.ini", QSettings::IniFormat).setValue("locale", "en_GB");
    COptions::getInstance()->init();
    EXPECT_EQ(COptions::getInstance()->m_sLocale, "en_GB");

    // The system locale is still de_DE here, yet "xx" in the file leads to en_GB: invalid text
    // does not fall back to the system's language.
    COptions::destroy();
    QSettings(platform::userFolder() + "language.ini", QSettings::IniFormat).setValue("locale", "xx");
    COptions::getInstance()->init();
    EXPECT_EQ(COptions::getInstance()->m_sLocale, "en_GB");
    EXPECT_EQ(storedLocale(), "en_GB");
}

// The chosen locale's file is missing: the first usable locale of the table
// is taken and stored; with no usable file at all the choice stays.
TEST_F(Options, MissingTranslationFallsBackInTableOrder)
{
    apptest::ScopedHome home("options-missing");
    {
        apptest::ScopedDataFolder data(apptest::dataFolderWith("only-en", {"en_GB"}));
        EXPECT_EQ(chooseOnSystem("de_DE"), "en_GB");
        EXPECT_EQ(storedLocale(), "en_GB");
        EXPECT_FALSE(COptions::getInstance()->IsLocaleAvailable("de_DE"));
        EXPECT_TRUE(COptions::getInstance()->IsLocaleAvailable("en_GB"));
    }
    {
        apptest::ScopedDataFolder data(apptest::dataFolderWith("none", {}));
        // With no file to load, fr_FR is not replaced by a table entry, and the translator stays
        // empty.
        EXPECT_EQ(chooseOnSystem("fr_FR"), "fr_FR");
        EXPECT_TRUE(COptions::getInstance()->m_Translator.isEmpty());
    }
}

TEST_F(Options, TranslatorSpeaksTheChosenLanguage)
{
    apptest::ScopedHome home("options-speak");
    const struct {
        const char *locale;
        const char *splash;
    } cases[] = {{"de_DE", "Initialisiere System"}, {"en_GB", "Initialising system"}, {"en_US", "Initialising system"}};
    for (const auto &c : cases) {
        chooseOnSystem(QLatin1String(c.locale));
        const QTranslator &t = COptions::getInstance()->m_Translator;
        // The translator is asked directly, so the result does not depend on which translators the
        // application has installed.
        EXPECT_EQ(t.translate("Program", "VERSION_NAME VARNOOK"), "Varnook Ostello") << c.locale;
        EXPECT_EQ(t.translate("SplashScreen", "Initialisiere System"), QLatin1String(c.splash)) << c.locale;
    }
}

// Qt's own standard buttons and dialogs follow the chosen language too.
TEST_F(Options, QtsOwnTextsSpeakTheChosenLanguage)
{
    apptest::ScopedHome home("options-qt");
    const struct {
        const char *locale;
        const char *cancel;
    } cases[] = {{"de_DE", "Abbrechen"}, {"en_GB", ""}};
    for (const auto &c : cases) {
        chooseOnSystem(QLatin1String(c.locale));
        // QTranslator returns a null string for a text it lacks, and Qt compares that equal to "".
        // For en_GB, Qt's English source text then stands.
        EXPECT_EQ(COptions::getInstance()->m_QtTranslator.translate("QPlatformTheme", "Cancel"),
                  QString::fromUtf8(c.cancel))
            << c.locale;
    }
}

TEST_F(Options, SetLocaleAcceptsTableEntriesOnly)
{
    apptest::ScopedHome home("options-set");
    COptions *o = COptions::getInstance();
    o->SetLocale("en_US");
    EXPECT_EQ(storedLocale(), "en_US");
    // An unknown locale and a known one in the wrong case are both ignored; file and member keep
    // en_US.
    o->SetLocale("pt_BR");
    o->SetLocale("EN_us");
    EXPECT_EQ(storedLocale(), "en_US");
    EXPECT_EQ(o->m_sLocale, "en_US");
}

// Every source text of the program has a finished German and British
// translation.
TEST(Translations, EveryKeyIsTranslated)
{
    for (const char *locale : {"de_DE", "en_GB"}) {
        const QString ts = apptest::readText(QStringLiteral(MP_SOURCE_DIR) + "/resources/translations/hdrostello_" +
                                             QLatin1String(locale) + ".ts");
        ASSERT_FALSE(ts.isEmpty()) << locale;
        EXPECT_FALSE(ts.contains("type=\"unfinished\"")) << locale;
        EXPECT_FALSE(ts.contains("type=\"vanished\"")) << locale;
        const int messages = int(ts.count("<message>"));
        // The pattern needs a plain tag with at least one character of text, so an empty
        // translation makes this count fall short of the messages.
        const int translated = int(ts.count(QRegularExpression("<translation>[^<]+</translation>")));
        // Without a lower bound, a file with no messages would pass the comparison below as 0 ==
        // 0.
        EXPECT_GT(messages, 50) << locale;
        EXPECT_EQ(translated, messages) << locale;
    }
}

} // namespace
