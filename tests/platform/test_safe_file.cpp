// The one file writer: the target is replaced only by a whole, synced file,
// a failure at any point keeps the old file and is reported, and the
// temporaries of killed saves do not pile up.

#include "platform/SafeFile.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray sfBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void sfWrite(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList sfEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray sfPattern(int size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7);
    return bytes;
}

struct SfWriteFault
{
    SfWriteFault(std::int64_t beyond, bool sync) { platform::setWriteFaultForTest(beyond, sync); }
    ~SfWriteFault() { platform::setWriteFaultForTest(-1, false); }
};

} // namespace

// A write cut anywhere, or a sync that fails, leaves the old file as it was,
// reports the failure and leaves no temporary.
TEST(SafeFile, EveryCutKeepsTheOldFileAndIsReported)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("photo.bin");
    const QByteArray old = sfPattern(3000, 'a');
    const QByteArray fresh = sfPattern(5 << 20, 'z'); // larger than the write buffer
    struct SCase
    {
        std::int64_t cutAt;
        bool failSync;
    };
    const SCase cases[] = {{0, false}, {1, false}, {4095, false}, {(1 << 20) + 3, false},
                           {fresh.size() - 1, false}, {-1, true}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "cut at " << c.cutAt << " sync fails " << c.failSync);
        sfWrite(target, old);
        QString error;
        {
            SfWriteFault fault(c.cutAt, c.failSync);
            EXPECT_FALSE(platform::writeFileSafely(target, fresh, &error));
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(sfBytes(target), old);
        EXPECT_EQ(sfEntries(dir.path()), QStringList{"photo.bin"});
    }
    ASSERT_TRUE(platform::writeFileSafely(target, fresh));
    EXPECT_EQ(sfBytes(target), fresh);
    EXPECT_EQ(sfEntries(dir.path()), QStringList{"photo.bin"});
}

// The disk itself cuts the file (a file size limit through the system's own
// write path): small files too, which a buffered writer hands to the disk
// only in its last flush.
TEST(SafeFile, ADiskThatCutsTheWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    for (const int size : {1000, 9700, 3 << 20}) {
        SCOPED_TRACE(size);
        const QString target = dir.filePath(QStringLiteral("file%1.ini").arg(size));
        sfWrite(target, "old");
        QString error;
        {
            testenv::CFileSizeLimit limit(size / 2);
            ASSERT_TRUE(limit.IsSet());
            EXPECT_FALSE(platform::writeFileSafely(target, sfPattern(size, 'q'), &error));
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(sfBytes(target), "old");
    }
}

// A folder that refuses the move over the old file and the removal of the
// temporary: the save fails with the system's reason, the old file stays
// and the temporary left behind is named. Only errors that may mean a full
// disk count as one.
TEST(SafeFile, AFolderThatTurnsUnwritableKeepsTheOldFileAndNamesTheTemporary)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("photo.bin");
    for (const int error : {EACCES, EROFS}) {
        SCOPED_TRACE(error);
        sfWrite(target, "old");
        QString reason;
        platform::setFolderFaultForTest(error);
        EXPECT_FALSE(platform::writeFileSafely(target, sfPattern(5000, 'n'), &reason));
        platform::setFolderFaultForTest(0);
        EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(error)) + "\n" +
                              platform::leftTemporaryText(target + ".part"));
        EXPECT_EQ(sfBytes(target), "old");
        EXPECT_EQ(sfEntries(dir.path()), (QStringList{"photo.bin", "photo.bin.part"}));
        // The next save, in a folder that is writable again, takes the
        // leftover away.
        ASSERT_TRUE(platform::writeFileSafely(target, "new"));
        EXPECT_EQ(sfEntries(dir.path()), QStringList{"photo.bin"});
    }
    const struct {
        int error;
        bool full;
    } kinds[] = {{ENOSPC, true}, {EDQUOT, true}, {EFBIG, true}, {EACCES, false}, {EPERM, false}, {EROFS, false}, {EIO, false}};
    for (const auto &k : kinds)
        EXPECT_EQ(platform::isDiskFullError(k.error), k.full) << k.error;
}

// Encoders go back and patch what they wrote (a header, a table of
// offsets), and read it back.
TEST(SafeFile, SeekBackRewritesAndReadsWhatWasWritten)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("patched.tif");
    platform::CSafeFile file(target);
    ASSERT_TRUE(file.open());
    file.write(QByteArray(8, '?'));
    file.write(sfPattern(2 << 20, 'b'));
    const std::int64_t end = file.pos();
    ASSERT_TRUE(file.seek(2));
    file.write(QByteArray("HEAD"));
    ASSERT_TRUE(file.seek(0));
    char head[8] = {};
    EXPECT_EQ(file.read(head, 8), 8);
    EXPECT_EQ(QByteArray(head, 8), QByteArray("??HEAD??"));
    EXPECT_EQ(file.size(), end);
    EXPECT_FALSE(QFileInfo::exists(target));
    ASSERT_TRUE(file.commit());
    const QByteArray written = sfBytes(target);
    ASSERT_EQ(written.size(), end);
    EXPECT_EQ(written.left(8), QByteArray("??HEAD??"));
    EXPECT_EQ(written.mid(8), sfPattern(2 << 20, 'b'));
}

// A save killed just before its rename leaves the old file whole; the next
// save of the same file removes the killed one's temporary, but never the
// temporary of a save that is still running.
TEST(SafeFile, AKilledSaveKeepsTheOldFileAndItsLeftoverGoesWithTheNextSave)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("project.ini");
    sfWrite(target, "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::setBeforeRenameHookForTest([](const QString &, const QString &) { ::_exit(7); });
        platform::writeFileSafely(target, "new");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 7);
    EXPECT_EQ(sfBytes(target), "old");
    EXPECT_EQ(sfEntries(dir.path()), (QStringList{"project.ini", "project.ini.part"}));

    // A temporary of the same target held by a running save stays.
    const QString running = dir.filePath(".project.ini.0123456789abcdef.part");
    sfWrite(running, "running");
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(platform::writeFileSafely(target, "newer"));
    EXPECT_EQ(sfBytes(target), "newer");
    EXPECT_EQ(sfEntries(dir.path()), (QStringList{".project.ini.0123456789abcdef.part", "project.ini"}));
    ::close(held);
    ASSERT_TRUE(platform::writeFileSafely(target, "newest"));
    EXPECT_EQ(sfEntries(dir.path()), QStringList{"project.ini"});
}

// Two files change names in one rename, announced to the rename hook; a
// swap that cannot be made changes nothing and says why.
TEST(SafeFile, ExchangeSwapsTwoFilesInOneRename)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.ini"), b = dir.filePath("b.ini");
    sfWrite(a, "first");
    sfWrite(b, "second");
    int renames = 0;
    platform::setBeforeRenameHookForTest([&renames](const QString &, const QString &) { ++renames; });
    QString error;
    EXPECT_TRUE(platform::exchangeDurably(a, b, &error)) << error.toStdString();
    EXPECT_EQ(sfBytes(a), "second");
    EXPECT_EQ(sfBytes(b), "first");
    EXPECT_EQ(renames, 1);
    EXPECT_FALSE(platform::exchangeDurably(a, dir.filePath("missing.ini"), &error));
    EXPECT_FALSE(error.isEmpty());
    platform::setBeforeRenameHookForTest(nullptr);
    EXPECT_EQ(sfBytes(a), "second");
    EXPECT_EQ(sfEntries(dir.path()), (QStringList{"a.ini", "b.ini"}));
}

// While CKeepExistingFiles lives on the thread, a commit never replaces a
// file: a target that exists by then stays as it is and the commit fails
// with EEXIST, leaving no temporary; a free name is written as ever. Other
// threads and later commits replace as before.
TEST(SafeFile, KeepingExistingFilesNeverReplacesOne)
{
    QTemporaryDir dir;
    const QString taken = dir.filePath("taken.jpg"), free = dir.filePath("free.jpg");
    sfWrite(taken, "theirs");
    {
        const platform::CKeepExistingFiles keep;
        platform::CSafeFile over(taken);
        ASSERT_TRUE(over.open());
        ASSERT_TRUE(over.write(QByteArray("ours")));
        EXPECT_FALSE(over.commit());
        EXPECT_EQ(over.error(), EEXIST);
        platform::CSafeFile fresh(free);
        ASSERT_TRUE(fresh.open());
        ASSERT_TRUE(fresh.write(QByteArray("ours")));
        EXPECT_TRUE(fresh.commit());
    }
    EXPECT_EQ(sfBytes(taken), "theirs");
    EXPECT_EQ(sfBytes(free), "ours");
    EXPECT_EQ(sfEntries(dir.path()), (QStringList{"free.jpg", "taken.jpg"}));
    platform::CSafeFile later(taken);
    ASSERT_TRUE(later.open());
    ASSERT_TRUE(later.write(QByteArray("replaced")));
    EXPECT_TRUE(later.commit());
    EXPECT_EQ(sfBytes(taken), "replaced");
}

// A second name for a file replaces the target in one rename, announced to
// the rename hook, and is kept where the target is that file already; a link or a missing file in the existing file's place, or
// a sync that fails, changes nothing and says why; no temporary is left.
TEST(SafeFile, ASecondNameReplacesTheTargetWhole)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("part.dat"), target = dir.filePath("copy.dat");
    sfWrite(existing, "pixels");
    sfWrite(target, "old");
    int renames = 0;
    platform::setBeforeRenameHookForTest([&renames](const QString &, const QString &) { ++renames; });
    QString error;
    EXPECT_TRUE(platform::linkDurably(existing, target, &error)) << error.toStdString();
    platform::setBeforeRenameHookForTest(nullptr);
    EXPECT_EQ(sfBytes(target), "pixels");
    EXPECT_EQ(QFileInfo(target).size(), QFileInfo(existing).size());
    EXPECT_EQ(renames, 1);
    // A name the file has already stays as it is, with no temporary left.
    EXPECT_TRUE(platform::linkDurably(existing, target, &error)) << error.toStdString();
    EXPECT_EQ(sfEntries(dir.path()), (QStringList{"copy.dat", "part.dat"}));

    ASSERT_TRUE(QFile::link(existing, dir.filePath("link.dat")));
    sfWrite(target, "old");
    EXPECT_FALSE(platform::linkDurably(dir.filePath("link.dat"), target, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(platform::linkDurably(dir.filePath("missing.dat"), target));
    {
        SfWriteFault fault(-1, true);
        EXPECT_FALSE(platform::linkDurably(existing, target));
    }
    EXPECT_EQ(sfBytes(target), "old");
    EXPECT_EQ(sfEntries(dir.path()), (QStringList{"copy.dat", "link.dat", "part.dat"}));
}
