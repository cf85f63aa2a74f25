// User preset files through the presets dock: free names, copy, move and
// delete, and the import with its report and the export.

#include "platform/SafeFile.h"
#include "tests/app/ModalWatcher.h"
#include "tests/processing/PresetsDockTestUtil.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnv.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMenu>
#include <QSettings>
#include <QTranslator>

#include <map>

#include <sys/wait.h>
#include <unistd.h>

using namespace pptest;

namespace {

// An unreadable file and an empty one both give an empty array. Tests that must tell them apart
// check that the file exists or compare with bytes read earlier.
QByteArray PfBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Comparing two of these maps finds added, removed and changed files at once. Hidden files are not
// listed, so tests looking for leftover temporary files list the folder themselves.
std::map<QString, QByteArray> PfSnapshot(const QString &folder)
{
    std::map<QString, QByteArray> files;
    for (const QString &f : QDir(folder).entryList(QDir::Files))
        files[f] = PfBytes(folder + "/" + f);
    return files;
}

// Keys of the [General] section are read without a prefix. A missing key gives an empty string.
QString PfValue(const QString &path, const char *key)
{
    return QSettings(path, QSettings::IniFormat).value(key).toString();
}

// A real preset as the program writes it: the stacks of four built-in
// presets one after the other (about 9 kB). Returns its operator count.
int PfWriteRealPreset(const QString &path, const QString &name, const QString &category)
{
    // Read from the source tree, so the size and content follow the built-in presets there.
    const QString folder = QStringLiteral(MP_SOURCE_DIR) + "/resources/settings/";
    CPostProcessing p;
    // The first load fills the record; the loads with a path then append their operators to it.
    // Name and category are set last, because the first load brings its own.
    p.SetSettingsPath(folder + "varnookpp_v3_010_klar.ini");
    EXPECT_TRUE(p.FromSettings());
    for (const char *more :
         {"varnookpp_v3_020_sanft.ini", "varnookpp_v3_100_weite.ini", "varnookpp_v3_110_goldstunde.ini"})
        EXPECT_TRUE(p.FromSettings(folder + more));
    p.SetDisplayName(name);
    p.SetCategory(category);
    // Tests remove the user folder between rounds, so it may not exist yet.
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    EXPECT_TRUE(p.ToSettings(path, false));
    return int(p.Operators().size());
}

// The operator count of the preset file at path; -1 when it does not load.
int PfOperatorsRead(const QString &path)
{
    // A fresh record for each call, so operators from an earlier load cannot hide missing ones.
    // The -1 keeps a refused file apart from a valid one with no operators.
    CPostProcessing p;
    p.SetSettingsPath(path);
    return p.FromSettings() ? int(p.Operators().size()) : -1;
}

// Fixture for the dock tests. The dock reaches dialogs, messages and file operations through the
// functions in Host(), which the tests replace: messages are collected in a list and confirmations
// are off, so no question waits for an answer. user is the user folder with its trailing slash,
// ready for a file name.
class PresetFiles : public PresetsDockTest
{
protected:
    void SetUp() override
    {
        PresetsDockTest::SetUp();
        HDRPresetsDockWidget::Host() = SPresetsDockHost{};
        HDRPresetsDockWidget::Host().showMessage = [this](const QString &, const QString &text) {
            messages << text;
        };
        HDRPresetsDockWidget::Host().confirmationsOn = [] { return false; };
        user = HDRPresetsDockWidget::UserFolder();
    }
    // The showMessage function holds this fixture's address while Host() outlives the fixture, so
    // it is dropped before the fixture goes away.
    void TearDown() override
    {
        HDRPresetsDockWidget::Host() = SPresetsDockHost{};
        PresetsDockTest::TearDown();
    }
    HDRPresetGroupBox *Card(HDRPresetsDockWidget &dock, const QString &title)
    {
        return dock.GetPresetGroupBoxByTitle(title);
    }
    // Titles in the order of the cards, which is what the move tests compare.
    QStringList Titles(HDRPresetsDockWidget &dock)
    {
        QStringList t;
        for (int i = 0; i < dock.GetPresetCount(); ++i)
            t << dock.GetPresetGroupBox(unsigned(i))->title();
        return t;
    }
    // Runs a menu entry of the dock's context menu for `card`.
    void Trigger(HDRPresetsDockWidget &dock, HDRPresetGroupBox *card, const char *name)
    {
        // The menu belongs to the caller and is deleted when this method returns. trigger() runs
        // the connected action before it returns, dialogs included, so callers can check the
        // result at once. A failed ASSERT leaves this method, not the calling test.
        std::unique_ptr<QMenu> menu(dock.CreateContextMenu(card, &dock));
        auto *action = menu->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }
    QStringList messages;
    QString user;
};

} // namespace

// The new number follows the highest one in use and does not fill gaps: 0 and 7 give 8. Names
// without exactly six digits, such as x or 1000000, are passed over. 999999 has no six-digit
// successor and does not count either: alone it gives 0, next to 0 it gives 1.
TEST(PresetNames, NextFreeNameFromTheFolder)
{
    struct Case {
        QStringList files;
        const char *expected;
    };
    const Case cases[] = {
        {{}, "varnookpp_vu_000000.ini"},
        {{"varnookpp_vu_000000.ini", "varnookpp_vu_000007.ini"}, "varnookpp_vu_000008.ini"},
        {{"varnookpp_vu_000000.ini"}, "varnookpp_vu_000001.ini"}, // 7 deleted
        {{"varnookpp_vu_000000.ini", "varnookpp_vu_x.ini"}, "varnookpp_vu_000001.ini"},
        {{"varnookpp_vu_x.ini"}, "varnookpp_vu_000000.ini"},
        {{"varnookpp_vu_999999.ini"}, "varnookpp_vu_000000.ini"},
        {{"varnookpp_vu_000000.ini", "varnookpp_vu_999999.ini"}, "varnookpp_vu_000001.ini"},
        {{"varnookpp_vu_000003.ini", "varnookpp_vu_1000000.ini"}, "varnookpp_vu_000004.ini"},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Each case gets its own folder through n, so files of one case cannot affect the next.
        // The slash is added because the function puts the file name straight behind the folder.
        const QString folder = testenv::makeTempDir(QStringLiteral("names%1").arg(n++)) + "/";
        for (const QString &f : c.files) {
            // Empty files are enough, since the choice depends on names alone.
            QFile file(folder + f);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(HDRPresetsDockWidget::FreePresetFilePath(folder), folder + c.expected) << c.files.join(",").toStdString();
    }
    // A folder that does not exist counts as empty, so the first user preset can be named before
    // the folder is made.
    EXPECT_EQ(HDRPresetsDockWidget::FreePresetFilePath("/nonexistent/folder/"),
              "/nonexistent/folder/varnookpp_vu_000000.ini");
}

// Runs the copy the way a user does: menu entry, name dialog, new file, new card. The source has
// its own category and the old time stamp 1234, so "user" and a current time in the copy show that
// both were set anew. The built-in file is compared byte by byte.
TEST_F(PresetFiles, DuplicateABuiltInPresetThroughTheMenu)
{
    WritePreset(BuiltIn("varnookpp_v3_klar.ini"), "Klar", "natural", QString(), 1234, 0.25f);
    const QByteArray builtInBefore = PfBytes(BuiltIn("varnookpp_v3_klar.ini"));
    auto dock = MakeDock();
    dock->show();
    HDRPresetGroupBox *klar = Card(*dock, "Klar");
    ASSERT_NE(klar, nullptr);
    // Has to exist before the menu entry is triggered, because the name dialog blocks that call
    // until something answers it.
    apptest::ModalWatcher watcher;
    QString proposal;
    // Returning false leaves a widget that is not the name dialog unanswered. The accept is queued
    // so that the dialog closes from its event loop, after this function has returned.
    watcher.m_Answer = [&proposal](QWidget *w) {
        auto *input = qobject_cast<QInputDialog *>(w);
        if (!input)
            return false;
        proposal = input->textValue();
        QMetaObject::invokeMethod(input, "accept", Qt::QueuedConnection);
        return true;
    };
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    Trigger(*dock, klar, "preset_menu_copy");
    EXPECT_EQ(proposal, "Klar (Kopie)");
    const QString copy = user + "varnookpp_vu_000000.ini";
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_EQ(PfValue(copy, "DisplayName"), "Klar (Kopie)");
    EXPECT_EQ(PfValue(copy, "Category"), "user");
    EXPECT_GE(PfValue(copy, "TimeStamp").toLongLong(), before);
    HDRPresetGroupBox *card = Card(*dock, "Klar (Kopie)");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->m_bUserPreset);
    EXPECT_EQ(card->GetPostProcessing()->Operators().size(), klar->GetPostProcessing()->Operators().size());
    // The new card takes over the selection.
    EXPECT_TRUE(card->IsLabelHighlighted());
    EXPECT_EQ(PfBytes(BuiltIn("varnookpp_v3_klar.ini")), builtInBefore);
    EXPECT_FALSE(QFile::exists(user + "temp.ini"));
    EXPECT_TRUE(messages.isEmpty());
}

// For each set the copy must get an unused number: 1 for the first set and 2 for the other three.
// The check does not name the number; it compares the folder before and after the copy.
TEST_F(PresetFiles, CopyNeverTouchesExistingUserFiles)
{
    // Names that make "the last number plus one" an existing file.
    const QStringList sets[] = {
        {"varnookpp_vu_000000.ini", "varnookpp_vu_x.ini"},
        {"varnookpp_vu_000001.ini", "varnookpp_vu_x.ini"},
        {"varnookpp_vu_000001.ini", "varnookpp_vu_999999.ini"},
        {"varnookpp_vu_000000.ini", "varnookpp_vu_000001.ini", "varnookpp_vu_1000000.ini"},
    };
    WritePreset(BuiltIn("varnookpp_v3_klar.ini"), "Klar", "natural");
    for (const QStringList &files : sets) {
        // Starts each set without the files of the one before; writing the presets makes the
        // folder again.
        QDir(user).removeRecursively();
        int k = 0;
        for (const QString &f : files)
            WritePreset(user + f, QStringLiteral("U%1").arg(k++), "user");
        const auto before = PfSnapshot(user);
        auto dock = MakeDock();
        const int cards = dock->GetPresetCount();
        // Takes the new name as an argument, so no dialog opens.
        dock->copyPresetClicked(Card(*dock, "Klar"), "Neu");
        EXPECT_EQ(dock->GetPresetCount(), cards + 1);
        const auto after = PfSnapshot(user);
        EXPECT_EQ(after.size(), before.size() + 1) << files.join(",").toStdString();
        // Old files must keep their names and bytes. With the size check above, exactly one file
        // is new, and the loop below finds it by its absence from the earlier snapshot.
        for (const auto &[name, bytes] : before)
            EXPECT_EQ(after.at(name), bytes) << name.toStdString();
        EXPECT_EQ(after.count("temp.ini"), 0u);
        for (const auto &[name, bytes] : after) {
            if (!before.count(name)) {
                EXPECT_EQ(PfValue(user + name, "DisplayName"), "Neu");
            }
        }
    }
}

// The British catalogue's entries for one built-in preset.
class PfEnglish : public QTranslator
{
public:
    // Knows two texts, told apart by context: a preset name and a category line. For other texts
    // it returns a null string, and Qt then shows the source text.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        const QString c = QString::fromUtf8(context), s = QString::fromUtf8(source);
        if (c == "PPPreset" && s == "Klar und frisch")
            return "Clear and fresh";
        if (c == "PPPresetCategory" && s == QString::fromUtf8("Natürlich, Klar"))
            return "Natural, Clear";
        return QString();
    }
    // A translator with no loaded catalogue reports itself as empty, and Qt sends no language
    // change event when such a one is installed.
    bool isEmpty() const override { return false; }
};

TEST_F(PresetFiles, CopyAndExportOfABuiltInPresetHoldItsTextsInTheInterfaceLanguage)
{
    // A user preset shows its stored texts untranslated: a copy or an
    // export of a built-in one holds them as the interface shows them.
    const struct {
        // What the interface shows for the same stored German texts: translated in the first row,
        // unchanged in the second.
        const char *locale, *name, *tag;
    } rows[] = {{"en_GB", "Clear and fresh", "Natural, Clear"}, {"de_DE", "Klar und frisch", "Natürlich, Klar"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.locale);
        const QString name = QString::fromUtf8(row.name), tag = QString::fromUtf8(row.tag);
        // Both folders are cleared, so the copy gets number 000000 in each row.
        QDir(user).removeRecursively();
        QDir(builtIn).removeRecursively();
        WritePreset(BuiltIn("varnookpp_v3_klar.ini"), "Klar und frisch", "natural", QString::fromUtf8("Natürlich, Klar"));
        // Declared outside the dock's block, so it outlives the dock and is removed from the
        // application before it is destroyed.
        PfEnglish english;
        const bool inEnglish = QString(row.locale).startsWith("en");
        if (inEnglish)
            QCoreApplication::installTranslator(&english);
        // The lambda keeps its own copy of the locale, because the function stays installed after
        // this statement.
        env().uiLocale = [locale = QString(row.locale)] { return locale; };
        {
            auto dock = MakeDock();
            HDRPresetGroupBox *klar = Card(*dock, name);
            ASSERT_NE(klar, nullptr);
            dock->copyPresetClicked(klar, "Mine");
            EXPECT_EQ(PfValue(user + "varnookpp_vu_000000.ini", "SearchTag"), tag);
            HDRPresetGroupBox *copy = Card(*dock, "Mine");
            ASSERT_NE(copy, nullptr);
            // A user preset's tag is shown as stored, so the copy must hold the translated text
            // already; otherwise an English interface would show the German one.
            EXPECT_EQ(copy->GetPostProcessing()->GetTranslatedSearchTag(), tag);

            const QString outside = testenv::makeTempDir(QStringLiteral("export-") + row.locale);
            // Takes the place of the save dialog and returns a fixed path.
            HDRPresetsDockWidget::Host().saveFileName = [&outside](const QString &, const QString &) {
                return outside + "/klar.ini";
            };
            // The export works on the highlighted card. After the copy that is the new card, so
            // the highlight goes back to the built-in one; otherwise the exported name would be
            // "Mine".
            copy->SetLabelHighlight(false);
            klar->SetLabelHighlight(true);
            Trigger(*dock, klar, "preset_menu_export");
            EXPECT_EQ(PfValue(outside + "/klar.ini", "Category"), "user");
            EXPECT_EQ(PfValue(outside + "/klar.ini", "DisplayName"), name);
            EXPECT_EQ(PfValue(outside + "/klar.ini", "SearchTag"), tag);
        }
        if (inEnglish)
            QCoreApplication::removeTranslator(&english);
    }
}

// A move changes which file holds which preset, and the file names give the order, so the new
// order survives a restart. It takes place between two user cards of one category; the other moves
// tried here must leave cards and files untouched.
TEST_F(PresetFiles, MovesSwapUserFilesOnlyAndKeepTheirOrderAfterARestart)
{
    WritePreset(BuiltIn("varnookpp_v3_a.ini"), "A", "natural");
    WritePreset(BuiltIn("varnookpp_v3_b.ini"), "B", "natural");
    // An imported preset keeps its category: a user card of the built-in
    // cards' category right behind them.
    WritePreset(user + "varnookpp_vu_000000.ini", "N", "natural");
    WritePreset(user + "varnookpp_vu_000001.ini", "U1", "user", QString(), 11);
    WritePreset(user + "varnookpp_vu_000002.ini", "U2", "user", QString(), 22);
    const auto builtInBefore = PfSnapshot(builtIn);
    const auto userBefore = PfSnapshot(user);
    {
        auto dock = MakeDock();
        ASSERT_EQ(Titles(*dock), QStringList({"A", "B", "N", "U1", "U2"}));
        // First up, last down, and a user card beside a built-in one: nothing.
        dock->movePresetUpClicked(Card(*dock, "A"));
        dock->movePresetDownClicked(Card(*dock, "U2"));
        dock->movePresetUpClicked(Card(*dock, "N"));
        dock->movePresetDownClicked(Card(*dock, "B"));
        // N stands right before U1 and is a user file too, but belongs to the category "natural",
        // so it is no partner for the swap.
        dock->movePresetUpClicked(Card(*dock, "U1")); // no user card before it
        EXPECT_EQ(Titles(*dock), QStringList({"A", "B", "N", "U1", "U2"}));
        EXPECT_EQ(PfSnapshot(builtIn), builtInBefore);
        EXPECT_EQ(PfSnapshot(user), userBefore);
        std::unique_ptr<QMenu> menu(dock->CreateContextMenu(Card(*dock, "N"), dock.get()));
        // The menu follows the same rule as the move: above N stands a built-in card, so moving up
        // is disabled. Deleting is still on offer, as N is a user file.
        EXPECT_FALSE(menu->findChild<QAction *>("preset_menu_up")->isEnabled());
        EXPECT_FALSE(menu->findChild<QAction *>("preset_menu_delete") == nullptr);

        Trigger(*dock, Card(*dock, "U1"), "preset_menu_down");
        EXPECT_EQ(Titles(*dock), QStringList({"A", "B", "N", "U2", "U1"}));
        // The numbers stay in place and the contents change: 000001 now holds U2 with its stamp
        // 22, and 000002 holds U1.
        EXPECT_EQ(PfValue(user + "varnookpp_vu_000001.ini", "DisplayName"), "U2");
        EXPECT_EQ(PfValue(user + "varnookpp_vu_000001.ini", "TimeStamp"), "22");
        EXPECT_EQ(PfValue(user + "varnookpp_vu_000002.ini", "DisplayName"), "U1");
        // The card's record must follow its file; with the old path, a later save or delete would
        // hit U2's file.
        EXPECT_EQ(Card(*dock, "U1")->GetPostProcessing()->GetSettingsPath(), user + "varnookpp_vu_000002.ini");
        EXPECT_EQ(PfSnapshot(builtIn), builtInBefore);
        EXPECT_EQ(PfSnapshot(user).size(), userBefore.size()); // no file left beside them
    }
    // The first dock is gone by now, so this order can come from the files alone.
    auto restarted = MakeDock();
    EXPECT_EQ(Titles(*restarted), QStringList({"A", "B", "N", "U2", "U1"}));
}

// The file is removed first and the card goes only if that succeeded. In the failing half the
// card, the file and a message naming the preset must all be there.
TEST_F(PresetFiles, DeleteRemovesCardAndFileAndAFailureKeepsBoth)
{
    WritePreset(BuiltIn("varnookpp_v3_a.ini"), "A", "natural");
    WritePreset(user + "varnookpp_vu_000000.ini", "U0", "user");
    WritePreset(user + "varnookpp_vu_000001.ini", "U1", "user");
    auto dock = MakeDock();
    dock->show();
    ASSERT_EQ(dock->GetPresetCount(), 3);

    HDRPresetsDockWidget::Host().removeFile = [](const QString &) { return false; };
    Trigger(*dock, Card(*dock, "U0"), "preset_menu_delete");
    EXPECT_EQ(dock->GetPresetCount(), 3);
    EXPECT_TRUE(QFile::exists(user + "varnookpp_vu_000000.ini"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("U0"));

    // An empty function brings back the dock's own way of removing files.
    HDRPresetsDockWidget::Host().removeFile = nullptr;
    // The card about to be deleted is highlighted, so the deletion has to pass the highlight on to
    // another card.
    Card(*dock, "U0")->SetLabelHighlight(true);
    Trigger(*dock, Card(*dock, "U0"), "preset_menu_delete");
    EXPECT_EQ(Titles(*dock), QStringList({"A", "U1"}));
    EXPECT_FALSE(QFile::exists(user + "varnookpp_vu_000000.ini"));
    EXPECT_EQ(dock->GetPresetGroupBoxByTitle("A")->IsLabelHighlighted(), true); // the first shown one
    // A built-in card offers no deletion.
    std::unique_ptr<QMenu> menu(dock->CreateContextMenu(Card(*dock, "A"), dock.get()));
    EXPECT_FALSE(menu->findChild<QAction *>("preset_menu_delete")->isEnabled());
}

// Each case writes a small file and compares the result code. A file with several faults shows the
// order of the checks: without name and category the code is 3, not 2, and a foreign family
// without a time stamp gives 4, not 1.
TEST_F(PresetFiles, ImportCheckCodes)
{
    const QString outside = testenv::makeTempDir("outside");
    struct Case {
        const char *name;
        std::vector<std::pair<const char *, QVariant>> keys;
        // As the table shows: 0 can be imported, 1 has no time stamp, 2 no display name, 3 no
        // category or no readable file, 4 a newer version or another family, 6 lies in the backup
        // folder.
        int code;
    };
    const std::vector<std::pair<const char *, QVariant>> full = {
        {"TimeStamp", 5}, {"DisplayName", "P"}, {"Category", "user"}};
    // Adds keys to a complete preset, so a code other than 0 comes from the added keys.
    auto with = [&full](std::vector<std::pair<const char *, QVariant>> extra) {
        auto k = full;
        k.insert(k.end(), extra.begin(), extra.end());
        return k;
    };
    auto version = [](int f, int ma, int mi, int b) {
        return std::vector<std::pair<const char *, QVariant>>{
            {"VersionFamily", f}, {"VersionMajor", ma}, {"VersionMinor", mi}, {"VersionBuild", b}};
    };
    // Versions are compared from major to build, and the first difference decides: 2.99.99999 is
    // older than 3.31.3465 in spite of its larger minor and build numbers, while 3.31.3466 is
    // newer by its build alone. A file without version keys counts as importable. Family 10 is
    // refused although its 3.1.1 is lower.
    const std::vector<Case> cases = {
        {"current.ini", with(version(11, 3, 31, 3465)), 0},
        {"newer.ini", with(version(11, 3, 31, 3466)), 4},
        {"older.ini", with(version(11, 2, 99, 99999)), 0},
        {"major215.ini", with(version(11, 215, 0, 0)), 4}, // beyond 32 bits
        {"family10.ini", {{"DisplayName", "P"}, {"Category", "user"}, {"VersionFamily", 10}, {"VersionMajor", 3},
                          {"VersionMinor", 1}, {"VersionBuild", 1}}, 4},
        {"noversion.ini", full, 0},
        {"nonamecategory.ini", {{"TimeStamp", 5}}, 3},
        {"nocategory.ini", {{"TimeStamp", 5}, {"DisplayName", "P"}}, 3},
        {"noname.ini", {{"TimeStamp", 5}, {"Category", "user"}}, 2},
        {"nostamp.ini", {{"DisplayName", "P"}, {"Category", "user"}}, 1},
        {"pp_va_backup/a.ini", full, 6},
    };
    WritePreset(BuiltIn("varnookpp_v3_a.ini"), "A", "natural");
    auto dock = MakeDock();
    for (const Case &c : cases) {
        const QString path = outside + "/" + c.name;
        // One case lies in a subfolder, which has to exist before the file is written.
        QDir().mkpath(path.left(path.lastIndexOf('/')));
        {
            // The block destroys the settings object, which writes the file, before the check
            // reads it.
            QSettings s(path, QSettings::IniFormat);
            for (const auto &[k, v] : c.keys)
                s.setValue(k, v);
        }
        EXPECT_EQ(dock->CheckSettingsImportable(path), c.code) << c.name;
    }
    EXPECT_EQ(dock->CheckSettingsImportable(outside + "/missing.ini"), 3);
}

// The version numbers are whole numbers of any size: one that does not fit
// 32 bits must not wrap round into this family or an old version.
TEST_F(PresetFiles, ImportCheckReadsVersionNumbersInSixtyFourBits)
{
    const QString outside = testenv::makeTempDir("versions");
    // Each row replaces one number of the current version. Cut to 32 bits, 4294967299 would be 3
    // and 4294967307 would be 11, so both would pass as current; they must give 4. A number too
    // large even for 64 bits also counts as newer. Negative numbers and text count as old and give
    // 0.
    const struct {
        const char *key, *value;
        int code;
    } cases[] = {
        {"VersionMajor", "2", 0},
        {"VersionMajor", "2147483648", 4}, // INT_MAX + 1
        {"VersionMajor", "4294967299", 4}, // 2^32 + 3
        {"VersionMajor", "99999999999999999999", 4},
        {"VersionMajor", "-5", 0},
        {"VersionMajor", "drei", 0}, // no number reads as 0
        {"VersionMinor", "4294967299", 4},
        {"VersionMinor", "2147483648", 4},
        {"VersionBuild", "4294967299", 4},
        {"VersionBuild", "-4294967296", 0},
        {"VersionFamily", "4294967307", 4}, // 2^32 + 11
    };
    WritePreset(BuiltIn("varnookpp_v3_a.ini"), "A", "natural");
    auto dock = MakeDock();
    int i = 0;
    for (const auto &c : cases) {
        // Starts from the current version, so the replaced key alone decides the result.
        std::map<QByteArray, QByteArray> keys = {
            {"VersionFamily", "11"}, {"VersionMajor", "3"}, {"VersionMinor", "31"}, {"VersionBuild", "3465"}};
        keys[c.key] = c.value;
        // Written as plain text so that the digits reach the file exactly as in the table.
        QByteArray text = "[General]\nTimeStamp=5\nDisplayName=P\nCategory=user\n";
        for (const auto &[k, v] : keys)
            text += k + "=" + v + "\n";
        const QString path = outside + QString("/case%1.ini").arg(i++);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Closing writes out the buffered text; the check opens the file on its own.
        file.close();
        EXPECT_EQ(dock->CheckSettingsImportable(path), c.code) << c.key << "=" << c.value;
    }
}

// A preset goes out by export and comes back by import as a user card. A second import then meets
// a preset that is already there and one whose copy fails, and the report lists the two under
// separate headings.
TEST_F(PresetFiles, ExportImportReportAndAFailedCopy)
{
    WritePreset(BuiltIn("varnookpp_v3_klar.ini"), "Klar", "natural", QString(), 1234);
    const QString outside = testenv::makeTempDir("exchange");
    auto dock = MakeDock();
    dock->show();
    HDRPresetsDockWidget::Host().saveFileName = [&outside](const QString &, const QString &proposal) {
        // The proposed file name is the preset's display name.
        EXPECT_TRUE(proposal.endsWith("/Klar"));
        return outside + "/klar.ini";
    };
    Card(*dock, "Klar")->SetLabelHighlight(true);
    Trigger(*dock, Card(*dock, "Klar"), "preset_menu_export");
    ASSERT_TRUE(QFile::exists(outside + "/klar.ini"));
    EXPECT_EQ(PfValue(outside + "/klar.ini", "Category"), "user");

    QStringList chosen = {outside + "/klar.ini"};
    // chosen is captured by reference, so assigning a new list below changes what the next import
    // gets.
    HDRPresetsDockWidget::Host().openFileNames = [&chosen](const QString &, const QString &) { return chosen; };
    // No card is needed, as the import does not depend on the one under the mouse.
    Trigger(*dock, nullptr, "preset_menu_import");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].toStdString(), "<font color=\"#5fbf5f\">Importierte Presets:<br/> - klar.ini</font>");
    EXPECT_EQ(dock->GetPresetCount(), 2);
    ASSERT_TRUE(QFile::exists(user + "varnookpp_vu_000000.ini"));
    EXPECT_TRUE(dock->GetPresetGroupBox(1)->m_bUserPreset);

    // The second import finds the first one's copy; a failed copy is faulty
    // and leaves neither card nor file; names are shown as text.
    QFile::copy(outside + "/klar.ini", outside + "/<i>x.ini");
    {
        // The second file is the same preset with another time stamp. That keeps it from counting
        // as already present, so the import goes on to the copy, which is made to fail.
        QSettings s(outside + "/<i>x.ini", QSettings::IniFormat);
        s.setValue("TimeStamp", 99);
    }
    chosen = {outside + "/klar.ini", outside + "/<i>x.ini"};
    // Fails the way a full disk does: part of the target is written, then false is returned. The
    // dock has to remove that part itself, or the next start would find a damaged user preset.
    HDRPresetsDockWidget::Host().copyFile = [](const QString &, const QString &to) {
        QFile part(to);
        if (part.open(QIODevice::WriteOnly))
            part.write("partial");
        return false;
    };
    Trigger(*dock, nullptr, "preset_menu_import");
    ASSERT_EQ(messages.size(), 2);
    // The file name contains a tag, which must appear escaped, as the report is shown as rich
    // text. klar.ini is listed as present and was not copied again.
    EXPECT_EQ(messages[1].toStdString(), "<font color=\"#bf5f5f\">Bereits vorhandene Presets:<br/> - klar.ini</font><br/><br/>"
                           "<font color=\"#bf5f5f\">Fehlerhafte Presets:<br/> - &lt;i&gt;x.ini</font>");
    EXPECT_EQ(dock->GetPresetCount(), 2);
    EXPECT_EQ(QDir(user).entryList({"*.ini"}, QDir::Files), QStringList({"varnookpp_vu_000000.ini"}));
}

// Copy, move and export on a disk that cuts writes at a table of sizes used
// to report success over cut files. Each now ends with the new file whole
// and no message, or the old files as they were and a message.
TEST_F(PresetFiles, AFullDiskNeverLeavesACutPresetBehindASuccess)
{
    // The operator count serves as the measure of a whole preset: a file cut short loads fewer
    // operators or is refused.
    const int ops = PfWriteRealPreset(BuiltIn("varnookpp_v3_klar.ini"), "Klar", "natural");
    const QString exported = testenv::makeTempDir("export-sweep") + "/klar.ini";
    HDRPresetsDockWidget::Host().saveFileName = [&exported](const QString &, const QString &) { return exported; };
    enum { eCopy, eMove, eExport };
    const char *const names[] = {"copy", "move", "export"};
    // Counts the failures per operation, so that the end of the test can show that the small
    // limits really took effect.
    int failures[3] = {};
    // The first three limits lie below the preset's size of about 9 kB, and the last, one
    // megabyte, is far above it. Each operation runs once at each limit.
    for (const std::int64_t limit : {700, 3000, 6000, 1 << 20}) {
        for (const int op : {eCopy, eMove, eExport}) {
            SCOPED_TRACE(std::string(names[op]) + " at " + std::to_string(limit));
            // All files are written anew before the limit is set, so a round starts whole whatever
            // the previous one left.
            QDir(user).removeRecursively();
            PfWriteRealPreset(user + "varnookpp_vu_000000.ini", "U1", "user");
            PfWriteRealPreset(user + "varnookpp_vu_000001.ini", "U2", "user");
            WritePreset(exported, "Alt", "user"); // an earlier export
            const auto before = PfSnapshot(user);
            const QByteArray exportBefore = PfBytes(exported);
            auto dock = MakeDock();
            const int cards = dock->GetPresetCount();
            messages.clear();
            {
                // The limit covers the operation alone; the checks and the next round's files are
                // written and read without it.
                testenv::CFileSizeLimit disk(limit);
                ASSERT_TRUE(disk.IsSet());
                if (op == eCopy)
                    dock->copyPresetClicked(Card(*dock, "Klar"), "Neu");
                if (op == eMove)
                    dock->movePresetDownClicked(Card(*dock, "U1"));
                if (op == eExport) {
                    // The export takes the highlighted card, so that has to be set first.
                    Card(*dock, "Klar")->SetLabelHighlight(true);
                    dock->exportButtonClicked();
                }
            }
            const auto after = PfSnapshot(user);
            // A message marks the failed case. Then the user folder, the earlier export and the
            // number of cards must all be as before, and the checks for success are skipped.
            if (!messages.isEmpty()) {
                ++failures[op];
                EXPECT_EQ(after, before);
                EXPECT_EQ(PfBytes(exported), exportBefore);
                EXPECT_EQ(dock->GetPresetCount(), cards);
                continue;
            }
            if (op == eCopy) {
                EXPECT_EQ(after.size(), before.size() + 1);
                // Numbers 0 and 1 are taken by U1 and U2, so the copy gets 2.
                EXPECT_EQ(PfOperatorsRead(user + "varnookpp_vu_000002.ini"), ops);
                EXPECT_EQ(PfValue(user + "varnookpp_vu_000002.ini", "DisplayName"), "Neu");
                EXPECT_EQ(dock->GetPresetCount(), cards + 1);
            }
            if (op == eMove) {
                // The bytes are exchanged unchanged, which fits a move made of renames and not of
                // newly written presets.
                EXPECT_EQ(after.at("varnookpp_vu_000000.ini"), before.at("varnookpp_vu_000001.ini"));
                EXPECT_EQ(after.at("varnookpp_vu_000001.ini"), before.at("varnookpp_vu_000000.ini"));
                EXPECT_EQ(after.size(), before.size());
                // The first title is the built-in card, which the move leaves alone.
                EXPECT_EQ(Titles(*dock).mid(1), QStringList({"U2", "U1"}));
            }
            if (op == eExport) {
                EXPECT_EQ(PfOperatorsRead(exported), ops);
                EXPECT_EQ(PfValue(exported, "DisplayName"), "Klar");
                // Listing hidden files too shows that no temporary file stays beside the export.
                EXPECT_EQ(QDir(exported.left(exported.lastIndexOf('/'))).entryList(QDir::Files | QDir::Hidden),
                          QStringList{"klar.ini"});
            }
        }
    }
    // The small disks cut every preset written; a move writes nothing.
    EXPECT_EQ(failures[eCopy], 3);
    EXPECT_EQ(failures[eExport], 3);
    EXPECT_EQ(failures[eMove], 0);
}

// A kill between the two renames of a move used to leave both files holding
// the neighbour. The files now change names in one rename: killed at any
// rename of the move, the next start shows every preset once and whole.
TEST_F(PresetFiles, AMoveKilledAtAnyRenameLeavesEveryPresetWhole)
{
    WritePreset(BuiltIn("varnookpp_v3_a.ini"), "A", "natural");
    const int ops = PfWriteRealPreset(user + "varnookpp_vu_000000.ini", "U1", "user");
    PfWriteRealPreset(user + "varnookpp_vu_000001.ini", "U2", "user");
    // Number of the rename at which the child stops: 0 before the first, 1 before the second. It
    // grows until a move finishes without reaching it.
    int kill = 0;
    for (;; ++kill) {
        SCOPED_TRACE("killed at rename " + std::to_string(kill));
        auto dock = MakeDock();
        // The first user card behind A. Which one that is depends on whether an earlier round
        // finished its swap.
        const QString first = Titles(*dock)[1];
        // The child moves the preset in its own copy of the dock and dies there, while the files
        // are shared with the parent, which then looks at what is left on disk.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int renames = 0;
            // Called before each rename. _exit ends the process at once, without destructors or
            // exit handlers, so nothing is tidied up, much as in a kill. Status 7 tells the parent
            // that the hook was reached.
            platform::setBeforeRenameHookForTest([&renames, kill](const QString &, const QString &) {
                if (renames++ == kill)
                    ::_exit(7);
            });
            dock->movePresetDownClicked(Card(*dock, first));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child ended by a signal, for example by a crash, fails here and does not pass for a
        // planned kill.
        ASSERT_TRUE(WIFEXITED(status));
        // The next start.
        auto next = MakeDock();
        QStringList titles = Titles(*next);
        // The kill may come before or after the swap, so either order is right; what counts is
        // that each preset is there once.
        titles.sort();
        EXPECT_EQ(titles, QStringList({"A", "U1", "U2"}));
        EXPECT_EQ(QDir(user).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"varnookpp_vu_000000.ini", "varnookpp_vu_000001.ini"}));
        for (const char *file : {"varnookpp_vu_000000.ini", "varnookpp_vu_000001.ini"})
            EXPECT_EQ(PfOperatorsRead(user + file), ops) << file;
        // Status 0 means the move made no more than kill renames and ran to its end, so there is
        // no later point left to try.
        if (WEXITSTATUS(status) == 0)
            break;
        ASSERT_EQ(WEXITSTATUS(status), 7);
    }
    // The move's renames go through the writer, where a kill can be played.
    EXPECT_GE(kill, 1);
}

// A preset cut short (a full disk, a killed write) or empty used to load as
// a preset with operators missing or none. It is refused with the
// damaged-preset line and its card is not shown; the whole one loads.
TEST_F(PresetFiles, CutPresetsAreRefusedAndTheirCardsNotShown)
{
    WritePreset(BuiltIn("varnookpp_v3_a.ini"), "A", "natural");
    const QString whole = user + "varnookpp_vu_000000.ini";
    const int ops = PfWriteRealPreset(whole, "Ganz", "user");
    const QByteArray bytes = PfBytes(whole);
    const qsizetype n = bytes.size();
    QStringList cut;
    // From an empty file to one that lacks two bytes. The late cuts matter most, as nearly all
    // operators are still there and look sound.
    for (const qsizetype size : {qsizetype(0), qsizetype(9), qsizetype(120), n / 4, n / 2, 3 * n / 4, n - 150, n - 20,
                                 n - 2}) {
        // The list's size before the append gives the number, so the cut files are 1 to 9 beside
        // the whole one at 0.
        cut << user + QString::asprintf("varnookpp_vu_%06d.ini", int(cut.size()) + 1);
        QFile file(cut.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file closes at the end of each round, so the bytes are on disk before the dock reads
        // them.
        ASSERT_EQ(file.write(bytes.left(size)), size);
    }
    // The damaged-preset lines are printed while the dock loads its presets, so the capture
    // encloses its construction.
    testing::internal::CaptureStdout();
    auto dock = MakeDock();
    const std::string out = testing::internal::GetCapturedStdout();
    // Keyed by file path, because a damaged preset may have no usable title.
    std::map<QString, HDRPresetGroupBox *> cards;
    for (int i = 0; i < dock->GetPresetCount(); ++i)
        cards[dock->GetPresetGroupBox(unsigned(i))->GetPostProcessing()->GetSettingsPath()] =
            dock->GetPresetGroupBox(unsigned(i));
    for (const QString &path : cut) {
        SCOPED_TRACE(path.toStdString());
        // The card does exist for a damaged file; it is marked as failed and kept out of view.
        ASSERT_EQ(cards.count(path), 1u);
        EXPECT_TRUE(cards[path]->m_bLoadFailed);
        EXPECT_FALSE(cards[path]->m_bShown);
        EXPECT_NE(out.find((path + " - preset file damaged: ").toStdString()), std::string::npos) << out;
    }
    ASSERT_EQ(cards.count(whole), 1u);
    EXPECT_FALSE(cards[whole]->m_bLoadFailed);
    EXPECT_TRUE(cards[whole]->m_bShown);
    EXPECT_EQ(cards[whole]->GetPostProcessing()->Operators().size(), ops);
    // The whole preset in the same folder must draw no such line, so the refusal is tied to the
    // single file.
    EXPECT_EQ(out.find((whole + " - preset file damaged").toStdString()), std::string::npos);
}

// A preset cut short is faulty at the import, never reported as imported.
TEST_F(PresetFiles, CutPresetsAreNotImported)
{
    WritePreset(BuiltIn("varnookpp_v3_a.ini"), "A", "natural");
    const QString outside = testenv::makeTempDir("cutimport");
    const QString whole = outside + "/whole.ini";
    PfWriteRealPreset(whole, "Ganz", "user");
    const QByteArray bytes = PfBytes(whole);
    const qsizetype n = bytes.size();
    auto dock = MakeDock();
    // The uncut file passes first, so the code 3 below is due to the cut and not to the preset.
    EXPECT_EQ(dock->CheckSettingsImportable(whole), 0);
    // Missing 20 bytes at the end is refused just like an empty file; the import has to look
    // beyond the general keys to notice it.
    for (const qsizetype size : {qsizetype(0), n / 2, n - 20}) {
        const QString path = outside + QString::asprintf("/cut%d.ini", int(size));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.left(size)), size);
        // Closes the file before the check, as the last bytes may still be in the buffer.
        file.close();
        EXPECT_EQ(dock->CheckSettingsImportable(path), 3) << size;
    }
}
