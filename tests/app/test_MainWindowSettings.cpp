// The settings window inside the main window (language list from the
// installed translations, send-to names, the Settings entry) and the main
// window's remembered dialog folder, filter and sibling choice, the manual
// and the in-memory JPEG.

#include "AppTestUtil.h"
#include "app/COptions.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "platform/Desktop.h"
#include "tools/HDROptionsWindow.h"
#include "tools/OptionsFile.h"

#include <gtest/gtest.h>

#include <QMenu>

#include <FreeImage.h>

#include <QAction>
#include <QFileInfo>
#include <QTimer>

#include <vector>

using namespace apptest;

namespace {

// Warnings and write failures are collected instead of shown.
struct Quiet
{
    // The handlers capture this object, so it must outlive every window that may still warn. The
    // tests that use it declare it first, which destroys it last.
    Quiet()
    {
        HDROptionsWindow::SetWarningHandler([this](const QString &, const QString &text) { warnings << text; });
        OptionsFile::SetWriteFailureReporter([this](const QString &path, const QString &) { failures << path; });
    }
    ~Quiet()
    {
        // Empty handlers go in before the lists die, so that no later warning is appended to a
        // destroyed object.
        HDROptionsWindow::SetWarningHandler({});
        OptionsFile::SetWriteFailureReporter({});
    }
    QStringList warnings, failures;
};

// Reads the combo box through the global settings window, so a main window must have been built
// before the call.
QStringList languageNames()
{
    QStringList names;
    for (int i = 0; i < g_pOptionsWindow->m_pLanguageComboBox->count(); ++i)
        names << g_pOptionsWindow->m_pLanguageComboBox->itemText(i);
    return names;
}

} // namespace

TEST(MainWindowSettings, LanguageListFollowsTheInstalledTranslations)
{
    // One collector spans both blocks, so the single warning counted further down also shows that
    // the first block raised none.
    Quiet quiet;
    {
        ScopedHome home("lang-none");
        ScopedDataFolder data(dataFolderWith("lang-none", {}));
        WatchedMainWindow w;
        // With no translation installed the list is not empty but holds one English entry, with
        // the locale code as its item data.
        EXPECT_EQ(languageNames(), QStringList({"English GB"}));
        EXPECT_EQ(g_pOptionsWindow->m_pLanguageComboBox->itemData(0).toString(), "en_GB");
    }
    {
        ScopedHome home("lang-de-fr");
        const QString folder = dataFolderWith("lang-de-fr", {"de_DE"});
        // A French file that translates the program's name, as a real one would.
        ASSERT_TRUE(QFile::copy(folder + "/translations/hdrostello_de_DE.qm", folder + "/translations/hdrostello_fr_FR.qm"));
        ScopedDataFolder data(folder);
        COptions::getInstance()->m_sLocale = "de_DE";
        WatchedMainWindow w;
        // Two translation files give exactly two entries; the English entry of the first block is
        // not added to them.
        EXPECT_EQ(languageNames(), QStringList({"Deutsch", "French"}));

        // The choice goes to language.ini through the options object only.
        g_pOptionsWindow->m_pLanguageComboBox->setCurrentIndex(1);
        EXPECT_EQ(quiet.warnings.size(), 1) << "a restart notice";
        g_pOptionsWindow->applyClicked();
        EXPECT_EQ(iniValue(home.userFile("language.ini"), "locale").toString(), "fr_FR");
        // The exact count catches the locale being written here as well, which would make it 68
        // keys.
        EXPECT_EQ(QSettings(home.userFile("options.ini"), QSettings::IniFormat).allKeys().size(), 67);
    }
    // The options object outlives both blocks, so it is destroyed here to keep the changed locale
    // out of later tests.
    COptions::destroy();
}

TEST(MainWindowSettings, SendToEntriesCarryTheSlotNamesAndSettingsOpensTheWindow)
{
    Quiet quiet;
    ScopedHome home("sendto");
    WatchedMainWindow w;
    ASSERT_TRUE(g_pOptionsWindow);
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(w.SendResultImageToNoAct(n)->text(), g_pOptionsWindow->m_sExternalName[n]) << n;
    g_pOptionsWindow->m_sExternalName[4] = "Mine";
    // A changed array element announces nothing by itself; the signal makes the action take the
    // new text.
    emit g_pOptionsWindow->externalNamesChanged();
    EXPECT_EQ(w.SendResultImageToNoAct(4)->text(), "Mine");

    bool shown = false;
    // Queued before the trigger, because the trigger returns only once the window has closed. The
    // timer fires inside the window's event loop, notes that it is visible and cancels it.
    QTimer::singleShot(0, [&shown] {
        shown = g_pOptionsWindow->isVisible();
        g_pOptionsWindow->cancelClicked();
    });
    w.propertiesAct->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(g_pOptionsWindow->isVisible());
    EXPECT_EQ(w.SendResultImageToNoAct(4)->text(), "---") << "cancel restores the stored names";
}

TEST(MainWindowSettings, RememberedFolderFilterAndSibling)
{
    Quiet quiet;
    ScopedHome home("folders");
    WatchedMainWindow w;
    const QString folderIni = home.userFile("lastsaveformat.ini");
    // Start from a missing file, whatever building the window may have left there.
    QFile::remove(folderIni);
    EXPECT_EQ(w.pathfromFolderSettings("lastDialogPath"), "");
    EXPECT_FALSE(QFile::exists(folderIni)) << "reading creates no file";

    struct Case
    {
        const char *path;
        bool cut;
        const char *stored;
    };
    // With cut set, the last path part goes and backslashes become slashes: C:\pics\a.jpg is
    // stored as C:/pics. A bare a.jpg has no folder to keep and stays whole. Without cut,
    // /home/u/folder is taken as a folder already and keeps its last part.
    for (const Case c : {Case{"C:\\pics\\a.jpg", true, "C:/pics"}, Case{"a.jpg", true, "a.jpg"},
                         Case{"/home/u/pics/b.tif", true, "/home/u/pics"}, Case{"/home/u/folder", false, "/home/u/folder"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(w.pathToFolderSettings(c.path, "lastDialogPath", c.cut));
        EXPECT_EQ(w.pathfromFolderSettings("lastDialogPath"), c.stored);
    }
    // The file's other keys stay.
    QSettings(folderIni, QSettings::IniFormat).setValue("lastSavedFormat", "png");
    // The temporary QSettings above is destroyed at the end of its statement and has written its
    // key by then, so this call meets a file with a foreign key in it.
    w.pathToFolderSettings("/x/y.jpg", "lastDialogPath", true);
    EXPECT_EQ(iniValue(folderIni, "lastSavedFormat").toString(), "png");

    EXPECT_EQ(w.fileFilterFromSettings(), "");
    EXPECT_TRUE(w.fileFilterToSettings("Jpeg (*.jpg *.jpeg)"));
    EXPECT_EQ(w.fileFilterFromSettings(), "Jpeg (*.jpg *.jpeg)");

    const QString siblingIni = home.userFile("selectedexternal.ini");
    w.SaveSelectedOstelloVersionToIni();
    EXPECT_FALSE(QFile::exists(siblingIni)) << "no siblings, nothing written";
    w.m_slSiblingDisplayNames = QStringList({"One", "Two", "Three"});
    for (const QString &name : w.m_slSiblingDisplayNames)
        w.m_pSiblingComboBox->addItem(name);
    // Changing the selection is enough to write the file; no save call follows. Index 2 stands for
    // the third name, so the box and the name list must keep the same order.
    w.m_pSiblingComboBox->setCurrentIndex(2);
    EXPECT_EQ(iniValue(siblingIni, "Selected").toString(), "Three");
    // Checked before the deliberate failure below, which adds an entry.
    EXPECT_TRUE(quiet.failures.isEmpty());

    // A file that cannot be replaced is reported and stays as it was.
    const QString blocked = home.userFile("lastfilefilter.ini");
    QFile::remove(blocked);
    // A folder with content takes the file's place. It can't be replaced by a file, whatever
    // rights the test runs with.
    ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
    EXPECT_FALSE(w.fileFilterToSettings("PNG (*.png)"));
    EXPECT_EQ(quiet.failures, QStringList({blocked}));
}

TEST(MainWindowSettings, InMemoryJpegOnlyForJpgNames)
{
    // The odd width gives rows of 33 * 3 = 99 bytes, not a multiple of four, so a mix-up between
    // packed rows and padded bitmap rows would skew the picture.
    const int width = 33, height = 32;
    std::vector<unsigned short> rgb(size_t(width) * height * 3, 0);
    // Of 1056 pixels the first 528, which are rows 0 to 15, get full red in channel 0; the others
    // get full blue in channel 2.
    for (size_t p = 0; p < size_t(width) * height; ++p) // top half red, bottom half blue
        rgb[p * 3 + (p < size_t(width) * height / 2 ? 0 : 2)] = 65535;

    FIMEMORY *stream = FreeImage_OpenMemory();
    HDRMainWindow::SaveJpgImageFileToMemorySimple(stream, "photo.JPG", rgb.data(), 95, width, height);
    BYTE *data = nullptr;
    DWORD size = 0;
    FreeImage_AcquireMemory(stream, &data, &size);
    ASSERT_GT(size, 0u);
    // Writing and loading share one stream position, so it goes back to the start before decoding.
    FreeImage_SeekMemory(stream, 0, SEEK_SET);
    FIBITMAP *decoded = FreeImage_LoadFromMemory(FIF_JPEG, stream, 0);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(int(FreeImage_GetWidth(decoded)), width);
    EXPECT_EQ(int(FreeImage_GetHeight(decoded)), height);
    RGBQUAD top, bottom;
    FreeImage_GetPixelColor(decoded, 4, height - 3, &top); // FreeImage counts from the bottom
    FreeImage_GetPixelColor(decoded, 4, 2, &bottom);
    // JPEG is lossy, so the limits are wide, yet swapped channels or an upside-down picture would
    // still fail them.
    EXPECT_GT(top.rgbRed, 150);
    EXPECT_LT(top.rgbBlue, 120);
    EXPECT_GT(bottom.rgbBlue, 150);
    EXPECT_LT(bottom.rgbRed, 120);
    FreeImage_Unload(decoded);
    FreeImage_CloseMemory(stream);

    FIMEMORY *untouched = FreeImage_OpenMemory();
    HDRMainWindow::SaveJpgImageFileToMemorySimple(untouched, "photo.jpeg", rgb.data(), 95, width, height);
    FreeImage_AcquireMemory(untouched, &data, &size);
    EXPECT_EQ(size, 0u);
    FreeImage_CloseMemory(untouched);
    // A null stream with a matching name must simply return; the test only has to survive the
    // call.
    HDRMainWindow::SaveJpgImageFileToMemorySimple(nullptr, "a.jpg", rgb.data(), 95, width, height);
}

TEST(MainWindowSettings, HelpAsksTheOpenerForTheManualOfTheLanguage)
{
    Quiet quiet;
    ScopedHome home("help");
    ScopedDataFolder data(buildDataFolder());
    WatchedMainWindow w;
    QList<QUrl> opened;
    // Records the address and reports success, so no viewer starts during the test.
    platform::setUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    // Set after the window was built, so the manual's name has to be worked out when the action is
    // triggered.
    COptions::getInstance()->m_sLocale = "en_GB";
    // The manual is the first entry of the "Information" menu.
    ASSERT_FALSE(w.m_pInfoMenu->actions().isEmpty());
    EXPECT_EQ(w.m_pInfoMenu->actions().first(), w.helpAct);
    w.helpAct->trigger();
    // The opener refers to a local list, so it is removed before the next assertion can leave the
    // function.
    platform::setUrlOpener({});
    ASSERT_EQ(opened.size(), 1);
    const QString file = opened[0].toLocalFile();
    EXPECT_EQ(QFileInfo(file).fileName(), "varnookhelp3_en_GB.pdf");
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(buildDataFolder() + "help").absoluteFilePath());

    // The build wrote a manual for every language the program ships.
    for (const char *locale : {"de_DE", "en_GB", "en_US"}) {
        QFile pdf(buildDataFolder() + "help/varnookhelp3_" + locale + ".pdf");
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << locale;
        // The signature and a minimum size together rule out an empty or placeholder file.
        EXPECT_TRUE(pdf.read(5) == "%PDF-") << locale;
        EXPECT_GT(pdf.size(), 1000) << locale;
    }
    COptions::destroy();
}
