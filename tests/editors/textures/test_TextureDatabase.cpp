/*
 * Checks saving all user textures to one database file and loading such a file back as the
 * complete set. Saving takes its bytes from the loaded slots and needs the texture file as well;
 * loading writes new texture files through a staging folder inside the textures folder. Most tests
 * take a snapshot of that folder, provoke a failure by broken input, a file size limit, a write
 * fault or a killed child process, and then compare. What they demand throughout is that a failure
 * leaves the old set or database whole, and that FinishInterruptedLoads turns a killed load into
 * one complete set.
 */
#include "editors/textures/TextureDatabase.h"

#include "platform/SafeFile.h"
#include "tests/editors/textures/TextureTestUtil.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDirIterator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>

using namespace usertextures;

namespace {

// The slots live in the core's store, which outlasts a single test. They are freed before and
// after each one, so that no texture of another test ends up in a saved database.
class TextureDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FreeSlots();
        user = textest::userFolder("tdb");
    }
    void TearDown() override { FreeSlots(); }

    // A user texture with its file and a loaded slot of value base + i.
    void addTexture(int k, int base)
    {
        // A texture is saved only when it has both the file and the loaded slot, so both are made
        // here. The content of the file does not matter for saving. The different bases let a test
        // tell from a byte which slot it came from.
        textest::writeFile(FilePath(user, k), "file");
        textest::fillSlot(kFirstSlot + k, [base](qint64 i) { return (base + i) & 255; });
    }
    QByteArray database(std::int32_t count, const QByteArray &flags, qint64 blockBytes)
    {
        // The layout is a 4-byte count, one flag byte per entry, then the blocks of the present
        // entries. Count, flags and block length are independent of each other, so that
        // contradictory and cut files can be built as well.
        QByteArray d(reinterpret_cast<const char *>(&count), 4);
        d += flags;
        d += QByteArray(blockBytes, char(200));
        return d;
    }
    // Every file of the textures folder with its content.
    QMap<QString, QByteArray> snapshot()
    {
        // Hidden files and folders are included, so a forgotten staging folder makes two snapshots
        // differ. A folder cannot be opened as a file and is entered with empty content.
        QMap<QString, QByteArray> files;
        QDirIterator it(Folder(user), QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            files[p] = textest::readFile(p);
        }
        return files;
    }
    QStringList stagingFolders()
    {
        return QDir(Folder(user)).entryList({".tdb-staging-*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QString user;
};

TEST_F(TextureDatabaseTest, SavedFilesHoldCountFlagsAndPresentBlocks)
{
    struct {
        std::vector<int> textures;
        std::vector<int> fileOnly; // file without a loaded slot
        // 4 + 64 = 68 bytes without any texture; two blocks of 3145728 bytes make 68 + 6291456 =
        // 6291524. Texture 9 has only its file and adds nothing.
        qint64 size;
    } const cases[] = {{{}, {}, 68}, {{0, 63}, {}, 6291524}, {{5}, {9}, 68 + kBlockBytes}};
    for (const auto &c : cases) {
        // The cases share the fixture, so the slots and files of the previous one must go first.
        FreeSlots();
        QDir(Folder(user)).removeRecursively();
        for (int k : c.textures)
            addTexture(k, k);
        for (int k : c.fileOnly)
            textest::writeFile(FilePath(user, k), "file");
        const QString path = user + "set.tdb";
        std::vector<float> progress;
        ASSERT_EQ(SaveDatabase(path, user, [&](float v) { progress.push_back(v); }), kOk);
        const QByteArray d = textest::readFile(path);
        ASSERT_EQ(d.size(), c.size);
        // The count is 64 however many textures are present; the flags tell which of them have a
        // block.
        EXPECT_EQ(*reinterpret_cast<const std::int32_t *>(d.constData()), 64);
        for (int k = 0; k < 64; ++k) {
            const bool stored = std::find(c.textures.begin(), c.textures.end(), k) != c.textures.end();
            EXPECT_EQ(d[4 + k], stored ? 1 : 0) << k;
        }
        if (!c.textures.empty()) { // slot 800 + first comes first
            // Byte 1 of the first block is its base plus 1: for the textures 0 and 63 it must be
            // 1, where 64 would mean the wrong order.
            EXPECT_EQ(std::uint8_t(d[68 + 1]), std::uint8_t(c.textures[0] + 1));
        }
        // Progress is reported once per possible texture, also for the absent ones.
        EXPECT_EQ(progress.size(), 64u);
    }
}

TEST_F(TextureDatabaseTest, SaveFailuresAreReported)
{
    EXPECT_EQ(SaveDatabase(QString(), user, {}), kErrNoPath);
    EXPECT_EQ(SaveDatabase(user + "missing/folder/set.tdb", user, {}), kErrFailed);
    // A missing target folder is an error and is not created on the way.
    EXPECT_FALSE(QFileInfo::exists(user + "missing"));
}

TEST_F(TextureDatabaseTest, PathsGetTheSuffixAndDialogsTheirFolder)
{
    // The suffix is compared without regard to case and must be the whole ending, so .TDB is kept
    // while .tdbx gets another .tdb.
    EXPECT_EQ(WithDatabaseSuffix("set1"), "set1.tdb");
    EXPECT_EQ(WithDatabaseSuffix("/a/set1.TDB"), "/a/set1.TDB");
    EXPECT_EQ(WithDatabaseSuffix("/a/set1.tdb"), "/a/set1.tdb");
    EXPECT_EQ(WithDatabaseSuffix("set1.tdbx"), "set1.tdbx.tdb");
    // The first folder counts only while the second argument is empty; otherwise the third one is
    // used.
    EXPECT_EQ(DatabaseStartFolder("/rem", "", "/presets"), "/rem");
    EXPECT_EQ(DatabaseStartFolder("/rem", "/single", "/presets"), "/presets");
}

TEST_F(TextureDatabaseTest, LoadWidensTheBytesAndReplacesTheWholeSet)
{
    // High byte h of a value h x 256 + l is kept in the slot and the
    // database, and becomes h x 257 on loading.
    addTexture(2, 0);
    addTexture(40, 77);
    const QString path = user + "set.tdb";
    ASSERT_EQ(SaveDatabase(path, user, {}), kOk);
    // This file is not in the database just saved, so it shows whether loading replaces the set or
    // merely adds to it.
    textest::writeFile(FilePath(user, 3), "other set");
    ASSERT_EQ(LoadDatabase(path, user, {}), kOk);
    EXPECT_FALSE(QFileInfo::exists(FilePath(user, 3))) << "textures not in the database go";
    for (int k : {2, 40}) {
        const QByteArray f = textest::readFile(FilePath(user, k));
        ASSERT_EQ(f.size(), kFileBytes);
        const auto *v = reinterpret_cast<const std::uint16_t *>(f.constData());
        // The slots still hold the bytes that were saved and serve as the reference. Multiplying
        // by 257 repeats the byte in both halves, so 255 becomes 65535 and the full range is
        // reached.
        const auto *slot = static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(kFirstSlot + k));
        for (qint64 i : {qint64(0), qint64(1), qint64(255), kBlockBytes - 1})
            EXPECT_EQ(v[i], slot[i] * 257) << k << " " << i;
    }

    // A database of three entries writes only its present one.
    textest::writeFile(path, database(3, QByteArray("\0\1\0", 3), kBlockBytes));
    std::vector<float> progress;
    ASSERT_EQ(LoadDatabase(path, user, [&](float v) { progress.push_back(v); }), kOk);
    EXPECT_EQ(QDir(Folder(user)).entryList(QDir::Files), QStringList{"sp_001.dat"});
    // The value is 200 * 257, so both of its bytes are 200 and reading the first one is enough.
    EXPECT_EQ(std::uint16_t(textest::readFile(FilePath(user, 1))[0] & 0xff), 200);
    // Progress follows the count in the file, here 3, not the 64 possible textures.
    EXPECT_EQ(progress.size(), 3u);
}

TEST_F(TextureDatabaseTest, BrokenDatabasesKeepTheOldSet)
{
    addTexture(0, 1);
    textest::writeFile(FilePath(user, 9), QByteArray(1000, 'q'));
    // The database files lie beside the textures folder, not in it, so writing the bad ones does
    // not change the snapshot.
    const QMap<QString, QByteArray> before = snapshot();
    // Two flags promise two blocks. The case cut mid-block holds the first one whole and 1000
    // bytes of the second, so it fails only after a good texture has been read, and that one must
    // not reach the set either.
    QByteArray flags64(64, 0);
    flags64[0] = 1;
    flags64[1] = 1;
    const QString path = user + "bad.tdb";
    struct {
        const char *what;
        QByteArray bytes;
    } const cases[] = {
        {"count -1", database(-1, QByteArray(), 0)},
        {"count 65", database(65, QByteArray(64, 0) + QByteArray(1, 1), kBlockBytes)},
        {"count 2^31-1", database(2147483647, QByteArray(100, 1), kBlockBytes)},
        {"count cut", QByteArray("\100\0", 2)},
        {"cut in the flags", database(64, QByteArray(20, 0), 0)},
        {"cut mid-block", database(64, flags64, kBlockBytes + 1000)},
        {"empty file", QByteArray()},
    };
    for (const auto &c : cases) {
        textest::writeFile(path, c.bytes);
        EXPECT_EQ(LoadDatabase(path, user, {}), kErrFailed) << c.what;
        // Comparing the whole folder also covers leftovers, since a staging folder that stayed
        // would appear in the snapshot.
        EXPECT_EQ(snapshot(), before) << c.what;
    }
    EXPECT_EQ(LoadDatabase(user + "missing.tdb", user, {}), kErrFailed) << "unreadable";
    EXPECT_EQ(LoadDatabase(user, user, {}), kErrFailed) << "a folder";
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(LoadDatabase(QString(), user, {}), kErrNoPath);
}

TEST_F(TextureDatabaseTest, AStagedFileThatCannotBeWrittenKeepsTheOldSet)
{
    addTexture(0, 1);
    textest::writeFile(FilePath(user, 9), QByteArray(1000, 'q'));
    const QMap<QString, QByteArray> before = snapshot();
    QByteArray flags64(64, 0);
    flags64[0] = flags64[5] = 1;
    const QString path = user + "good.tdb";
    // The database is larger than the limit set below, so it must be written first.
    textest::writeFile(path, database(64, flags64, 2 * kBlockBytes));
    // Files may grow to 1 MB only: the first staged file stops short, as on
    // a full disk.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process when a file outgrows its limit. Ignored, it lets the
    // write fail with an error that the loader can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
    // again. A texture file of 6291456 bytes is well above 1 MB.
    small.rlim_cur = 1 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = LoadDatabase(path, user, {});
    // Limit and signal are restored before anything is checked, so the checks and the second load
    // run under normal conditions.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(result, kErrFailed);
    EXPECT_EQ(snapshot(), before);
    // Without the limit the same file loads.
    EXPECT_EQ(LoadDatabase(path, user, {}), kOk);
    EXPECT_EQ(QDir(Folder(user)).entryList(QDir::Files), (QStringList{"sp_000.dat", "sp_005.dat"}));
}

// A save that the disk cuts anywhere, or whose sync fails, reports the
// failure and keeps the old database whole; without the cut the new one is
// written whole.
TEST_F(TextureDatabaseTest, ASaveCutAnywhereKeepsTheOldDatabaseAndIsReported)
{
    const QString path = user + "set.tdb";
    addTexture(3, 10);
    ASSERT_EQ(SaveDatabase(path, user, {}), kOk);
    const QByteArray old = textest::readFile(path);
    ASSERT_EQ(old.size(), 68 + kBlockBytes);
    // The new set differs from the saved one in its textures, bytes and size, so a partly replaced
    // file cannot pass for the old one.
    FreeSlots();
    QDir(Folder(user)).removeRecursively();
    addTexture(0, 50);
    addTexture(63, 90);
    const qint64 size = 68 + 2 * kBlockBytes;
    struct {
        const char *what;
        std::int64_t diskCut;    // file size limit of the process, -1: none
        std::int64_t writeFault; // writes of the platform writer fail beyond, -1: never
        bool syncFails;
    } const cases[] = {
        {"disk full", 0, -1, false},
        {"in the count", 3, -1, false},
        {"in the flags", 40, -1, false},
        {"in the first block", 68 + 1000, -1, false},
        {"between the blocks", 68 + kBlockBytes, -1, false},
        {"at the last byte", size - 1, -1, false},
        {"write refused mid-block", -1, 68 + kBlockBytes + 5, false},
        {"sync fails", -1, -1, true},
    };
    // The cuts fall into each part of the file: 3 lies in the 4-byte count, 40 in the flags from 4
    // to 67, and the others within a block, exactly between two blocks and one byte before the
    // end.
    for (const auto &c : cases) {
        int result = kOk;
        {
            // The limit lasts only for this block, so reading the result back is not affected. A
            // cut of 0 is a real limit that allows no byte at all; only negative values mean none.
            std::optional<testenv::CFileSizeLimit> limit;
            if (c.diskCut >= 0) {
                limit.emplace(c.diskCut);
                ASSERT_TRUE(limit->IsSet());
            }
            platform::setWriteFaultForTest(c.writeFault, c.syncFails);
            result = SaveDatabase(path, user, {});
            // The fault is a global setting of the writer and must be cleared before the next
            // case.
            platform::setWriteFaultForTest(-1, false);
        }
        EXPECT_EQ(result, kErrFailed) << c.what;
        EXPECT_TRUE(textest::readFile(path) == old) << c.what;
        // Hidden files count too, so a temporary file left beside the database would be found.
        EXPECT_EQ(QDir(user).entryList(QDir::Files | QDir::Hidden), QStringList{"set.tdb"}) << c.what;
    }
    ASSERT_EQ(SaveDatabase(path, user, {}), kOk);
    const QByteArray fresh = textest::readFile(path);
    ASSERT_EQ(fresh.size(), size);
    EXPECT_EQ(std::uint8_t(fresh[4]), 1);
    EXPECT_EQ(std::uint8_t(fresh[4 + 63]), 1);
    EXPECT_EQ(std::uint8_t(fresh[68 + 1]), 51);
    // A block is a multiple of 256 bytes long, so its last byte is (90 - 1) & 255 = 89.
    EXPECT_EQ(std::uint8_t(fresh[size - 1]), std::uint8_t((90 + kBlockBytes - 1) & 255));
}

// A load killed just before any rename of its swap (the staged files, the
// entry list, the files into place) leaves a staging folder; the next start
// finishes or drops it, so that every texture file is whole and of one
// set, the old or the new, and no staging folder is left.
TEST_F(TextureDatabaseTest, ALoadKilledAtEveryRenameEndsWithOneWholeSet)
{
    // Texture 0 is replaced, 9 goes, 40 comes.
    addTexture(0, 5);
    addTexture(40, 7);
    const QString path = user + "new.tdb";
    ASSERT_EQ(SaveDatabase(path, user, {}), kOk);
    const auto writeOldSet = [this] {
        // Removing the whole folder also clears the staging of the previous round. The old files
        // are 1000 bytes long, so they cannot be mistaken for loaded ones.
        QDir(Folder(user)).removeRecursively();
        textest::writeFile(FilePath(user, 0), QByteArray(1000, 'a'));
        textest::writeFile(FilePath(user, 9), QByteArray(1000, 'b'));
    };
    writeOldSet();
    const QMap<QString, QByteArray> oldSet = snapshot();
    // An undisturbed load gives the new set to compare with.
    ASSERT_EQ(LoadDatabase(path, user, {}), kOk);
    const QMap<QString, QByteArray> newSet = snapshot();
    ASSERT_EQ(newSet.keys(), (QStringList{FilePath(user, 0), FilePath(user, 40)}));

    // Differs from 0 and 1, the child's exit codes for a finished and a failed load, so a kill
    // cannot be confused with either.
    constexpr int kKilled = 7;
    int kills = 0;
    bool sawOld = false, sawNew = false;
    // Round n stops the child just before its rename number n. The first child that finishes its
    // load has fewer renames than n and ends the loop; 40 is only an upper bound.
    for (int n = 1; n <= 40; ++n) {
        writeOldSet();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int renames = 0;
            // Set after the fork, so the hook exists in the child alone and the parent's recovery
            // renames freely. Leaving by _exit runs no destructors, so the child cannot tidy up
            // its staging folder, much as after a real kill.
            platform::setBeforeRenameHookForTest([&renames, n](const QString &, const QString &) {
                if (++renames == n)
                    ::_exit(kKilled);
            });
            ::_exit(LoadDatabase(path, user, {}) == kOk ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 0)
            break; // the load has fewer renames
        ASSERT_EQ(WEXITSTATUS(status), kKilled) << n;
        ++kills;
        EXPECT_EQ(stagingFolders().size(), 1) << "killed before rename " << n;
        EXPECT_TRUE(FinishInterruptedLoads(user)) << n;
        // The recovery must leave exactly one of the two sets. A mixture, such as the new texture
        // 0 beside the old 9, equals neither, and nor does a folder with staging left in it.
        const QMap<QString, QByteArray> now = snapshot();
        EXPECT_TRUE(now == oldSet || now == newSet) << "killed before rename " << n << ": "
                                                    << QStringList(now.keys()).join(", ").toStdString();
        sawOld = sawOld || now == oldSet;
        sawNew = sawNew || now == newSet;
    }
    // Fewer kills would mean that the loop ended before every step of the swap had been
    // interrupted.
    EXPECT_GE(kills, 5) << "two staged files, the entry list and two files into place";
    EXPECT_TRUE(sawOld) << "a kill before the entry list keeps the old set";
    EXPECT_TRUE(sawNew) << "a kill after it ends with the new set";
}

// A staging folder without its entry list (a load killed before it was
// done) is removed, the set untouched; one that a running load holds stays.
TEST_F(TextureDatabaseTest, AStagingFolderGoesUnlessALoadHoldsIt)
{
    textest::writeFile(FilePath(user, 2), QByteArray(500, 'c'));
    const QString stage = Folder(user) + ".tdb-staging-Ab12Cd";
    // Writing the file creates the staging folder too. Its content differs from the current
    // texture 2, so a wrong move into place would show at the end.
    textest::writeFile(stage + "/" + FileName(2), QByteArray(700, 'n'));
    // The lock is taken on the folder itself. flock locks belong to the open file description, so
    // a second open conflicts with this one even within the same process, and no second process is
    // needed to play the running load.
    const int held = ::open(QFile::encodeName(stage).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(FinishInterruptedLoads(user));
    // The folder stays while the lock is held, and the call still reports success. Closing the
    // descriptor releases the lock, after which the same call removes the folder.
    EXPECT_EQ(stagingFolders(), QStringList{".tdb-staging-Ab12Cd"});
    ::close(held);
    EXPECT_TRUE(FinishInterruptedLoads(user));
    EXPECT_TRUE(stagingFolders().isEmpty());
    EXPECT_EQ(textest::readFile(FilePath(user, 2)), QByteArray(500, 'c'));
}

} // namespace
