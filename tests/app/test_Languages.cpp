// The main window in the language of the system locale: English under an
// English locale, German under a German one. A walk shows every dock, every
// window the main window holds and every window its commands open, before
// and after a photograph is opened, and fails on any text that is a
// translation key, a source text shown untranslated, a text without an
// entry in the language, or a text of the other language.

#include "LanguageWalk.h"

namespace test_Languages_local {

class LanguageTest : public langwalk::LanguageWalk
{
};

TEST_P(LanguageTest, LanguageFollowsTheSystemLocale)
{
    EXPECT_EQ(locale(), QLatin1String(GetParam()));
    EXPECT_EQ(w->exitAct->text(), german() ? "Beenden" : "Quit");
    // The built-in presets' names are our own texts: shown in the language.
    QStringList cards;
    for (HDRPresetGroupBox *card : w->m_pPresetsDockWidget->findChildren<HDRPresetGroupBox *>())
        cards << card->title();
    for (const char *name : {"Klar und frisch", "Sanfte Tiefe", "Weite Landschaft", "Goldene Stunde"})
        EXPECT_EQ(cards.contains(QLatin1String(name)), german()) << name << " in " << cards.join(", ").toStdString();
    if (!german()) {
        for (const char *name : {"Clear and fresh", "Gentle depth", "Wide landscape", "Golden hour"})
            EXPECT_TRUE(cards.contains(QLatin1String(name))) << name << " in " << cards.join(", ").toStdString();
    }
}

// The walk before a photograph is opened and the walk with one, each in a
// window of its own: either is long.
TEST_P(LanguageTest, EveryWindowAndDockShowsOnlyTextsOfTheLanguage)
{
    setState("start:");
    collectWindowAndDocks();
    collectHeldWindows();
    collectCommandWindows();
    expectOnlyTextsOfTheLanguage(300);
}

TEST_P(LanguageTest, EveryWindowAndDockWithAPhotographShowsOnlyTextsOfTheLanguage)
{
    openPhoto();
    setState("photo:");
    collectWindowAndDocks();
    collectCommandWindows();
    expectOnlyTextsOfTheLanguage(300);
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageTest, ::testing::Values("en_GB", "de_DE"), langwalk::languageName);

} // namespace test_Languages_local
