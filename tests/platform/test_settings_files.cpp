// Settings files written through a temporary file, local files handed to
// the desktop, and the external editors' desktop entries and programs.

#include "platform/Desktop.h"
#include "platform/ExternalApps.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <limits>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates missing parent folders and replaces what the file held. The assertion ends only this
// helper: a failed open is recorded, but the calling test goes on.
void writeText(const QString &path, const QByteArray &text, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    // The execute bit is added to the permissions the file has. False takes no bit away, it leaves
    // the file as it was created.
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// XDG_DATA_HOME and XDG_DATA_DIRS point into a test folder.
class ScopedDataDirs
{
public:
    // The old values are read in the initialiser list, before the body overwrites them. The
    // environment belongs to the whole process, so objects of this class must nest, and one must
    // live as long as the lookups that depend on it.
    explicit ScopedDataDirs(const QString &root)
        : m_home(qgetenv("XDG_DATA_HOME"))
        , m_dirs(qgetenv("XDG_DATA_DIRS"))
    {
        qputenv("XDG_DATA_HOME", (root + "/home").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (root + "/system").toLocal8Bit());
    }
    ~ScopedDataDirs()
    {
        qputenv("XDG_DATA_HOME", m_home);
        qputenv("XDG_DATA_DIRS", m_dirs);
    }

private:
    QByteArray m_home, m_dirs;
};

} // namespace

// The last argument decides what a write starts from: true keeps the keys in the file, false
// begins with none. So "one" and "two" are both there after the second write, and only "three"
// after the third.
TEST(IniFile, WritesFreshOrKeepsOtherKeysAndLeavesNoScratchFiles)
{
    // The test does not create "new/sub", so the first write succeeds only if the writer makes the
    // folders itself.
    const QString folder = testenv::makeTempDir("ini") + "/new/sub";
    const QString path = folder + "/a.ini";
    ASSERT_TRUE(platform::writeIniFile(path, [](QSettings &s) { s.setValue("one", 1); }, false));
    ASSERT_TRUE(platform::writeIniFile(path, [](QSettings &s) { s.setValue("two", "zwei"); }, true));
    {
        const QSettings s(path, QSettings::IniFormat);
        EXPECT_EQ(s.value("one").toInt(), 1);
        EXPECT_EQ(s.value("two").toString(), "zwei");
    }
    ASSERT_TRUE(platform::writeIniFile(path, [](QSettings &s) { s.setValue("three", 3); }, false));
    const QSettings s(path, QSettings::IniFormat);
    EXPECT_EQ(s.allKeys(), QStringList({"three"}));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"a.ini"}));
}

TEST(IniFile, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    const QString folder = testenv::makeTempDir("ini-fail");
    const QString path = folder + "/blocked.ini";
    // A folder with something in it stands where the file should go. A file cannot be renamed over
    // a folder whatever rights the test runs with, which makes this failure more dependable than
    // permission bits.
    ASSERT_TRUE(QDir().mkpath(path + "/inside"));
    QString error;
    EXPECT_FALSE(platform::writeIniFile(path, [](QSettings &s) { s.setValue("k", 1); }, false, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path + "/inside").isDir());
}

// On a full disk the copy the damage check parses was cut short, and a
// sound file was moved aside as damaged before its failed rewrite.
TEST(IniFile, OnAFullDiskASoundFileStaysInPlace)
{
    const QString folder = testenv::makeTempDir("ini-full");
    const QString path = folder + "/sound.ini";
    ASSERT_TRUE(platform::writeIniFile(
        path,
        [](QSettings &s) {
            // The fixed part of each name has 23 characters and the values at most two, so a line
            // is nearly all key name. That lets the size limit below fall inside a name.
            for (int i = 0; i < 20; ++i)
                s.setValue(QStringLiteral("a_rather_long_key_name_%1").arg(i), i);
        },
        false));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // These bytes serve twice: as the text to compare at the end, and to work out the limit. If
    // the first line break from the middle on is at index p, a limit of p + 5 bytes keeps that
    // break and the next four characters, "a_ra", a line without "=".
    const QByteArray before = file.readAll();
    file.close();
    {
        // The disk takes the file up to the middle of a key's name: a copy
        // cut there does not parse.
        testenv::CFileSizeLimit disk(before.indexOf('\n', before.size() / 2) + 5);
        ASSERT_TRUE(disk.IsSet());
        // Keeping the other keys makes the writer start from the existing file, which is the case
        // where a short copy could be taken for damage. The limit ends with this block, before the
        // file is checked.
        EXPECT_FALSE(platform::writeIniFile(path, [](QSettings &s) { s.setValue("more", 1); }, true));
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // Hidden files are listed too, so neither a temporary nor a ".damaged" copy can go unnoticed.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"sound.ini"}));
}

// iniDamage answers with a text that is empty for a sound file. The flag it sets tells a file that
// cannot be read as settings from one that reads well but breaks a rule for a single value.
TEST(IniFile, WhatCountsAsDamaged)
{
    platform::SIniRules rules;
    // The upper bound is tighter than the integer type: 2147483647 still fits an int and is damage
    // all the same. A key that is missing breaks no rule.
    rules.wholeNumbers.push_back({"Index", 0, 999999999});
    rules.numbers << "gamma";
    // Both ends belong to the range: 0 and 1 pass, 1.5 and -0.1 do not.
    rules.numbersWithin.push_back({"level", 0.0, 1.0});
    // The text is a byte array because two rows contain NUL bytes. They give their length, 13 and
    // 16, since a plain literal would end at the first NUL. The row that is too large has 13 bytes
    // around its run of "a", so it is 13 over the limit.
    const struct {
        const char *name;
        QByteArray text;
        bool damaged, whole; // whole: the file cannot be read as settings at all
    } cases[] = {
        {"sound", "[General]\nIndex=7\ngamma=2.2\nname=Bild \xc3\xa4\n", false, false},
        {"empty", "", false, false},
        {"empty section", "[]\nIndex=1\n", false, false},
        {"rule key missing", "[General]\nother=x\n", false, false},
        {"line without =", "just words\nIndex=1\n", true, true},
        {"unclosed section", "[General\nIndex=1\n", true, true},
        {"NUL byte", QByteArray("Index=1\n\0x=2\n", 13), true, true},
        {"PNG header", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), true, true},
        {"not UTF-8", "[General]\nname=\xff\xfe\n", true, true},
        {"larger than a settings file", "[General]\nx=" + QByteArray(platform::kMaxSettingsFileBytes, 'a') + "\n",
         true, true},
        {"whole number is text", "[General]\nIndex=sieben\n", true, false},
        {"whole number too large", "[General]\nIndex=2147483647\n", true, false},
        {"whole number negative", "[General]\nIndex=-1\n", true, false},
        {"whole number is a list", "[General]\nIndex=1, 2\n", true, false},
        {"number is NaN", "[General]\ngamma=nan\n", true, false},
        {"bounded number at its ends", "[General]\nlevel=0\n[x]\nlevel=1\n", false, false},
        {"bounded number above its range", "[General]\nlevel=1.5\n", true, false},
        {"bounded number below its range", "[General]\nlevel=-0.1\n", true, false},
    };
    const QString folder = testenv::makeTempDir("ini-damage");
    int i = 0;
    for (const auto &c : cases) {
        // A file of its own for each row, case0.ini upwards, keeps one row's text from being read
        // for another.
        const QString path = folder + QString("/case%1.ini").arg(i++);
        writeText(path, c.text);
        bool whole = false;
        EXPECT_EQ(!platform::iniDamage(path, rules, &whole).isEmpty(), c.damaged) << c.name;
        // The flag is compared for damaged rows only; for sound ones the empty text is the whole
        // answer.
        if (c.damaged) {
            EXPECT_EQ(whole, c.whole) << c.name;
        }
    }
    // A file that does not exist yet is no damage, otherwise a first save would have something to
    // move aside.
    EXPECT_TRUE(platform::iniDamage(folder + "/missing.ini").isEmpty());
    EXPECT_TRUE(platform::iniDamage(folder).isEmpty()) << "a folder is left to the writer to refuse";
}

// Each large value shows a different loss in a narrower type: 2147483648 is one more than an int
// holds, and 4294967299 is 2^32 + 3, which would become 3 in 32 bits. Numbers beyond 64 bits stop
// at the nearest limit, surrounding spaces are ignored, and text, fractions and empty input give
// 0.
TEST(IniFile, WholeNumbersAreReadInSixtyFourBits)
{
    const struct {
        const char *text;
        qint64 value;
    } cases[] = {
        {"7", 7},
        {" -12 ", -12},
        {"2147483648", 2147483648LL},
        {"4294967299", 4294967299LL},
        {"99999999999999999999", std::numeric_limits<qint64>::max()},
        {"-99999999999999999999", std::numeric_limits<qint64>::min()},
        {"drei", 0},
        {"3.5", 0},
        {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::iniWholeNumber(QString(c.text)), c.value) << c.text;
}

// Settings written again unchanged (every start writes some of them) leave
// the file as it is; a change replaces it.
TEST(IniFile, UnchangedSettingsLeaveTheFileAlone)
{
    const QString folder = testenv::makeTempDir("ini-same");
    const QString path = folder + "/language.ini";
    // The inode number tells whether the file was replaced, even when the text is the same. Zero
    // stands for a failed stat; the check on the first number keeps two failed calls from passing
    // as "unchanged".
    auto inode = [&path] {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    // Returns the function that fills the settings. It holds only the pointer, which is enough
    // here because the values are string literals.
    auto locale = [](const char *value) { return [value](QSettings &s) { s.setValue("locale", value); }; };
    ASSERT_TRUE(platform::writeIniFile(path, locale("de_DE"), true));
    const ino_t first = inode();
    ASSERT_NE(first, ino_t(0));
    // Having nothing to write still counts as success.
    EXPECT_TRUE(platform::writeIniFile(path, locale("de_DE"), true));
    EXPECT_EQ(inode(), first);
    EXPECT_TRUE(platform::writeIniFile(path, locale("en_GB"), true));
    // The new file is complete beside the old one before it takes the name, so both exist at once
    // and cannot share an inode number.
    EXPECT_NE(inode(), first);
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("locale").toString(), "en_GB");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"language.ini"});
}

// A damaged file is never rewritten silently: it is kept beside the new one
// under the first free "<name>.damaged" name.
TEST(IniFile, ADamagedFileIsKeptAsideBeforeItIsReplaced)
{
    const QString folder = testenv::makeTempDir("ini-keep");
    const QString path = folder + "/statistic.ini";
    writeText(path, "[General\nfirst damage\n");
    ASSERT_TRUE(platform::writeIniFile(path, [](QSettings &s) { s.setValue("k", 1); }, true));
    // The file written by the first save is damaged again, now by a NUL byte instead of an
    // unclosed section. The length of 13 counts it: 6 + 1 + 6.
    writeText(path, QByteArray("second\0damage", 13));
    ASSERT_TRUE(platform::writeIniFile(path, [](QSettings &s) { s.setValue("k", 2); }, true));

    // The first copy has no number and the next one is 2. Both must hold the damaged bytes
    // exactly, so the second save may not overwrite the first copy.
    QFile first(path + ".damaged"), second(path + ".damaged2");
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), "[General\nfirst damage\n");
    EXPECT_EQ(second.readAll(), QByteArray("second\0damage", 13));
    const QSettings s(path, QSettings::IniFormat);
    // Although the save asked to keep other keys, a damaged file gives none, so the new file
    // starts with "k" alone.
    EXPECT_EQ(s.allKeys(), QStringList{"k"});
    EXPECT_EQ(s.value("k").toInt(), 2);
}

// Settings writes in the per-user folder follow no link out of it; links
// that stay inside, and a per-user folder that is itself a link, are fine.
TEST(IniFile, NoWriteThroughALinkOutOfTheUserFolder)
{
    const QString root = testenv::makeTempDir("ini-links");
    const QString home = root + "/home";
    const QString outside = root + "/outside";
    const QString moved = root + "/moved"; // where a linked per-user folder lives
    QDir().mkpath(outside);
    QDir().mkpath(moved);
    const QByteArray precious = "[General]\nkeep=me\n";
    // A relative target counts from the folder that holds the link. From root/home/<user folder>,
    // "../../outside/precious.ini" climbs to root and ends in the outside folder, though its text
    // names no absolute path.
    const struct {
        const char *name;
        bool userFolderIsALink;
        QString link, target; // a link planted at user + link, pointing at target
        QString written;      // the settings file written, in the per-user folder
        bool refused;
    } cases[] = {
        {"file links out", false, "options.ini", outside + "/precious.ini", "options.ini", true},
        {"link to a link out", false, "a.ini", "b.ini", "a.ini", true},
        {"dangling link out", false, "options.ini", outside + "/new.ini", "options.ini", true},
        {"folder links out", false, "History", outside, "History/index.ini", true},
        {"relative link out", false, "options.ini", "../../outside/precious.ini", "options.ini", true},
        {"link loop", false, "options.ini", "options.ini", "options.ini", true},
        {"link inside", false, "options.ini", "kept/options.ini", "options.ini", false},
        {"plain file", false, QString(), QString(), "options.ini", false},
        {"per-user folder is a link", true, QString(), QString(), "History/index.ini", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from fresh folders and a fresh outside file, so a link or file of an
        // earlier row cannot change the result of a later one.
        QDir(home).removeRecursively();
        QDir(moved).removeRecursively();
        QDir(outside).removeRecursively();
        QDir().mkpath(outside);
        writeText(outside + "/precious.ini", precious);
        QDir().mkpath(home);
        // The slash at the end matters: link names and settings files are appended to this path
        // directly.
        const QString user = home + "/Varnook Ostello 3 Pro/";
        if (c.userFolderIsALink) {
            QDir().mkpath(moved);
            ASSERT_TRUE(QFile::link(moved, home + "/Varnook Ostello 3 Pro"));
        } else {
            // The row "link inside" points into this folder at a file that does not exist yet, so
            // a link with a missing target is accepted as long as it stays inside.
            QDir().mkpath(user + "kept");
        }
        // Makes this folder the per-user folder for the writer. Without it the paths below would
        // not be checked for links.
        platform::setUserFolderOverride(user);
        if (!c.link.isEmpty()) {
            // The system call stores the target text as given, so relative targets and the link
            // that points to itself reach the writer unchanged.
            ASSERT_EQ(::symlink(QFile::encodeName(c.target).constData(), QFile::encodeName(user + c.link).constData()),
                      0);
            // The second step of the chain: a.ini leads to b.ini inside the folder, and only b.ini
            // leads out. Looking at the first link alone would let the write through.
            if (QString(c.name) == "link to a link out") {
                ASSERT_TRUE(QFile::link(outside + "/precious.ini", user + "b.ini"));
            }
        }

        QString error;
        const bool written =
            platform::writeIniFile(user + c.written, [](QSettings &s) { s.setValue("keep", "overwritten"); }, true,
                                   &error);
        platform::setUserFolderOverride(QString());
        EXPECT_EQ(written, !c.refused) << error.toStdString();
        // The error text is present exactly when the write was refused.
        EXPECT_EQ(error.isEmpty(), !c.refused);
        QFile kept(outside + "/precious.ini");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), precious);
        // Catches files created through a link as well as changed ones: new.ini from the dangling
        // link or index.ini from the linked folder would show up here.
        EXPECT_EQ(QDir(outside).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"precious.ini"});
        if (!c.refused) {
            EXPECT_EQ(QSettings(user + c.written, QSettings::IniFormat).value("keep").toString(), "overwritten");
        }
    }
    // Paths outside the per-user folder are not its business.
    EXPECT_TRUE(platform::linkLeavingUserFolder(outside + "/precious.ini").isEmpty());
}

// An empty path is refused before the opener is called, which is why one address is seen after two
// calls.
TEST(Desktop, LocalFilesReachTheOpenerAsFileAddresses)
{
    QList<QUrl> seen;
    platform::setUrlOpener([&seen](const QUrl &url) {
        seen << url;
        return true;
    });
    EXPECT_TRUE(platform::openLocalFile("/data/help/varnookhelp3_en_GB.pdf"));
    EXPECT_FALSE(platform::openLocalFile(QString()));
    // The opener holds a reference to the local list, so it must be taken out before the test
    // returns.
    platform::setUrlOpener({});
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].isLocalFile());
    EXPECT_EQ(seen[0].toLocalFile(), "/data/help/varnookhelp3_en_GB.pdf");
}

TEST(ExternalApps, DesktopEntriesBecomeArgumentListsWithoutAShell)
{
    const QString root = testenv::makeTempDir("apps");
    ScopedDataDirs dirs(root);
    // The quotes keep a path with a space as one argument, and %F becomes one argument per file.
    // The Exec line of the action group below must not replace the main one.
    writeText(root + "/system/applications/editor.desktop",
              "[Desktop Entry]\nType=Application\nName=Editor\nExec=\"/opt/my editor/bin/ed\" --new %F\n"
              "[Desktop Action x]\nExec=wrong\n");
    // %c gives the entry's name, %f only the first of the files, and %% a single percent sign. The
    // line is split before the file is put in, so the space in "a b.tif" does not divide it.
    writeText(root + "/system/applications/single.desktop",
              "[Desktop Entry]\nName=Single\nExec=single --title %c %f; rm -rf ~ 100%%\n");
    // An entry in a subfolder is known by an id with a hyphen for the slash, kde-viewer.desktop.
    // %U hands over addresses, so the space becomes %20.
    writeText(root + "/home/applications/kde/viewer.desktop", "[Desktop Entry]\nName=V\nExec=viewer %U\n");
    writeText(root + "/system/applications/hidden.desktop", "[Desktop Entry]\nHidden=true\nExec=hidden\n");
    // These two differ in the execute bit: a program given by its path is accepted only with it.
    writeText(root + "/bin/tool", "#!/bin/sh\n", true);
    writeText(root + "/bin/plain", "text\n", false);

    const QStringList files = {"/tmp/a b.tif", "/tmp/c.tif"};
    struct Case
    {
        // A slot holds a desktop entry's id, or the full path of an entry or a program. A bare
        // program name and an id that climbs out of the folder are refused.
        QString slot;
        bool ok;
        QString program;
        QStringList arguments;
    };
    const Case cases[] = {
        {"editor.desktop", true, "/opt/my editor/bin/ed", {"--new", "/tmp/a b.tif", "/tmp/c.tif"}},
        // A shell would run the second command; an argument list passes it as words.
        {"single.desktop", true, "single", {"--title", "Single", "/tmp/a b.tif;", "rm", "-rf", "~", "100%"}},
        {"kde-viewer.desktop", true, "viewer", {"file:///tmp/a%20b.tif", "file:///tmp/c.tif"}},
        {root + "/system/applications/editor.desktop", true, "/opt/my editor/bin/ed",
         {"--new", "/tmp/a b.tif", "/tmp/c.tif"}},
        {root + "/bin/tool", true, root + "/bin/tool", files},
        {"hidden.desktop", false, {}, {}},
        {"missing.desktop", false, {}, {}},
        {"../editor.desktop", false, {}, {}},
        {root + "/bin/plain", false, {}, {}},
        {"tool", false, {}, {}},
        {"", false, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slot.toStdString());
        platform::SLaunchCommand command;
        ASSERT_EQ(platform::externalCommand(c.slot, files, command), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(command.program, c.program);
        EXPECT_EQ(command.arguments, c.arguments);
    }

    // Program and arguments go into one flat list, so the comparison at the end also proves that
    // the missing entry started nothing.
    QStringList started;
    platform::setProcessStarter([&started](const QString &program, const QStringList &arguments) {
        started << program << arguments;
        return true;
    });
    EXPECT_TRUE(platform::launchExternal("editor.desktop", {"/tmp/x.tif"}));
    EXPECT_FALSE(platform::launchExternal("missing.desktop", {"/tmp/x.tif"}));
    platform::setProcessStarter({});
    EXPECT_EQ(started, QStringList({"/opt/my editor/bin/ed", "--new", "/tmp/x.tif"}));
}

// An entry found in the data folders is stored by its id, and a usable file elsewhere by its full
// path. An entry without Exec, a file that cannot be executed and a missing file give an empty
// value.
TEST(ExternalApps, ChoosingAFileStoresAnIdOrAPath)
{
    const QString root = testenv::makeTempDir("choose");
    ScopedDataDirs dirs(root);
    writeText(root + "/system/applications/editor.desktop", "[Desktop Entry]\nName=E\nExec=ed %f\n");
    writeText(root + "/elsewhere/other.desktop", "[Desktop Entry]\nName=O\nExec=other %f\n");
    writeText(root + "/elsewhere/broken.desktop", "[Desktop Entry]\nName=B\n");
    writeText(root + "/bin/tool", "#!/bin/sh\n", true);
    writeText(root + "/bin/image.png", "png", false);

    EXPECT_EQ(platform::externalSlotValueForFile(root + "/system/applications/editor.desktop"), "editor.desktop");
    // The expected path is resolved too, because the temporary folder may itself be reached
    // through a link.
    EXPECT_EQ(platform::externalSlotValueForFile(root + "/elsewhere/other.desktop"),
              QFileInfo(root + "/elsewhere/other.desktop").canonicalFilePath());
    EXPECT_EQ(platform::externalSlotValueForFile(root + "/bin/tool"), QFileInfo(root + "/bin/tool").canonicalFilePath());
    EXPECT_EQ(platform::externalSlotValueForFile(root + "/elsewhere/broken.desktop"), "");
    EXPECT_EQ(platform::externalSlotValueForFile(root + "/bin/image.png"), "");
    EXPECT_EQ(platform::externalSlotValueForFile(root + "/nothing"), "");
}

// A file replaced by one of the same size and the same time stamp: QSettings
// takes its cached text for it, the snapshot reads what is on disk.
TEST(IniFile, ASnapshotReadsAFileReplacedWithinTheSameTimeStamp)
{
    const QString path = testenv::makeTempDir("ini-snapshot") + "/profile.prf";
    // Both texts are 17 bytes long, so the size does not give the replacement away.
    auto write = [&](const QByteArray &text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(text), text.size());
    };
    write("[General]\nflag=0\n");
    const QDateTime stamp = QFileInfo(path).lastModified();
    // This read is needed: it puts the old text into the cache of QSettings.
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("flag").toInt(), 0);
    write("[General]\nflag=1\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The stamp is set back after the new text is written and closed, since writing would
        // renew it.
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(platform::CIniSnapshot(path).settings().value("flag").toInt(), 1);
    // A file that is missing reads as empty.
    EXPECT_FALSE(platform::CIniSnapshot(path + ".missing").settings().contains("flag"));
}
