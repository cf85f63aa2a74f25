#include "platform/FolderOperations.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace test_folder_operations_local {

namespace {

void WriteFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file (device and inode) a name stands for.
std::pair<dev_t, ino_t> FileOf(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {0, 0};
    return {st.st_dev, st.st_ino};
}

} // namespace

// Removal deletes a link as the link: the folder and file it points to,
// outside the tree, stay whole.
TEST(FolderOperations, RemovalNeverFollowsLinks)
{
    const QString dir = testenv::makeTempDir("links");
    WriteFile(dir + "/outside/keep.txt", "keep");
    WriteFile(dir + "/tree/temp0/undo.dat", "u");
    WriteFile(dir + "/tree/.hidden", "h");
    ASSERT_TRUE(QFile::link(dir + "/outside", dir + "/tree/temp0/folderlink"));
    ASSERT_TRUE(QFile::link(dir + "/outside/keep.txt", dir + "/tree/filelink"));

    EXPECT_TRUE(platform::removeAllFilesInDir(dir + "/tree"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/tree/.hidden"));
    EXPECT_FALSE(QFileInfo(dir + "/tree/filelink").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(dir + "/tree/temp0/undo.dat")); // sub-folders stay

    EXPECT_TRUE(platform::removeDir(dir + "/tree"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/tree"));
    EXPECT_EQ(ReadFile(dir + "/outside/keep.txt"), "keep");

    EXPECT_TRUE(platform::removeDir(dir + "/tree"));           // already gone
    EXPECT_TRUE(platform::removeAllFilesInDir(dir + "/none")); // never existed
}

TEST(FolderOperations, RemovalStopsAtAnUndeletableEntry)
{
    const QString dir = testenv::makeTempDir("locked");
    WriteFile(dir + "/tree/a/locked/file", "x");
    QFile::setPermissions(dir + "/tree/a/locked", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool removed = platform::removeDir(dir + "/tree");
    const bool asRoot = !QFileInfo::exists(dir + "/tree/a/locked/file");
    QFile::setPermissions(dir + "/tree/a/locked",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!asRoot) {
        EXPECT_FALSE(removed);
        EXPECT_TRUE(QFileInfo::exists(dir + "/tree/a/locked/file"));
    }
}

// Copying: a missing source, an existing file with and without overwrite,
// and a nested tree with hidden files.
TEST(FolderOperations, CopyTree)
{
    const QString dir = testenv::makeTempDir("copy");
    EXPECT_FALSE(platform::copyDir(dir + "/missing", dir + "/dest0", true));
    EXPECT_FALSE(QFileInfo::exists(dir + "/dest0"));

    WriteFile(dir + "/src/temp3/undo.dat", "new");
    WriteFile(dir + "/src/temp3/sub/.hidden", "h");
    WriteFile(dir + "/src/datetime.ini", "new ini");
    WriteFile(dir + "/dest/datetime.ini", "old ini");

    EXPECT_FALSE(platform::copyDir(dir + "/src", dir + "/dest", false));
    EXPECT_EQ(ReadFile(dir + "/dest/datetime.ini"), "old ini"); // kept
    EXPECT_EQ(ReadFile(dir + "/dest/temp3/undo.dat"), "new");    // the rest is copied

    EXPECT_TRUE(platform::copyDir(dir + "/src", dir + "/dest", true));
    EXPECT_EQ(ReadFile(dir + "/dest/datetime.ini"), "new ini");
    EXPECT_EQ(ReadFile(dir + "/dest/temp3/sub/.hidden"), "h");
    EXPECT_EQ(QDir(dir + "/dest").entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary left

    // Into a destination that does not exist, sub-folders create it.
    EXPECT_TRUE(platform::copyDir(dir + "/src", dir + "/fresh", true));
    EXPECT_EQ(ReadFile(dir + "/fresh/temp3/undo.dat"), "new");
    // On one file system a copy is the same file under a second name: no
    // bytes are copied.
    EXPECT_EQ(FileOf(dir + "/fresh/temp3/undo.dat"), FileOf(dir + "/src/temp3/undo.dat"));
    EXPECT_EQ(FileOf(dir + "/dest/datetime.ini"), FileOf(dir + "/src/datetime.ini"));

    // From another file system (memory-backed, where there is one) the bytes
    // are copied.
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
        QTemporaryDir other(QStringLiteral("/dev/shm/copytree-XXXXXX"));
        ASSERT_TRUE(other.isValid());
        WriteFile(other.path() + "/temp0/undo.dat", "elsewhere");
        if (FileOf(other.path()).first != FileOf(dir).first) {
            EXPECT_TRUE(platform::copyDir(other.path(), dir + "/across", true));
            EXPECT_EQ(ReadFile(dir + "/across/temp0/undo.dat"), "elsewhere");
            EXPECT_NE(FileOf(dir + "/across/temp0/undo.dat"), FileOf(other.path() + "/temp0/undo.dat"));
        }
    }
}

} // namespace test_folder_operations_local
