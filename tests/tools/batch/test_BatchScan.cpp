// The batch scan: extension groups, match modes, wave sizes, the order and
// the filters of the collected paths, sub-folders without symbolic links.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include "tests/support/TestEnv.h"
#include "tests/tools/batch/BatchTestUtil.h"
#include "tools/batch/BatchScan.h"

namespace test_BatchScan_local {

// Checks the batch scan in two parts: the pure functions that turn masks, modes and filters into
// lists, numbers and verdicts, and the scan of a small folder tree made for the test. The tables
// run first through ExtensionsOfMask, LoadWaveSize and AcceptPath; the tree test then sees the
// same rules act together in Scan. Scan returns full paths in their final order, so the helper
// here cuts them down to file names and the tests compare order and content at once.
QStringList Names(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

} // namespace test_BatchScan_local

using namespace test_BatchScan_local;

TEST(BatchScan, ExtensionGroupsInTheirOrder)
{
    const QStringList all = BatchScan::ExtensionsOfMask(BatchScan::eGroupAll);
    EXPECT_EQ(all.size(), 50);
    EXPECT_EQ(all.size(), QSet<QString>(all.begin(), all.end()).size()) << "no extension twice";
    // Groups 1, 2, 16, 32, 4, 8.
    EXPECT_EQ(all.first(), ".jpg");
    // Each index is the sum of the sizes of the groups before it: 6, 6 + 3 = 9, 9 + 1 = 10, 10 +
    // 14 = 24 and 24 + 3 = 27. One more extension in a group shifts every later index and the
    // total of 50.
    EXPECT_EQ(all.indexOf(".tif"), 6);
    EXPECT_EQ(all.indexOf(".png"), 9);
    EXPECT_EQ(all.indexOf(".jp2"), 10);
    EXPECT_EQ(all.indexOf(".exr"), 24);
    EXPECT_EQ(all.indexOf(".dng"), 27);
    EXPECT_EQ(all.last(), ".arw");
    // The six single bits add up to the 50 of the full mask (6 + 3 + 3 + 23 + 1 + 14), so no
    // extension belongs to two groups; mask 0 selects nothing.
    struct {
        int mask;
        int count;
    } const rows[] = {{1, 6}, {2, 3}, {4, 3}, {8, 23}, {16, 1}, {32, 14}, {0, 0}};
    for (const auto &row : rows)
        EXPECT_EQ(BatchScan::ExtensionsOfMask(row.mask).size(), row.count) << row.mask;
    // Group 32 is only part of "alle Bilder".
    for (const BatchScan::SFileTypeItem &item : BatchScan::FileTypeItems()) {
        if (item.mask != BatchScan::eGroupAll) {
            EXPECT_FALSE(BatchScan::ExtensionsOfMask(item.mask).contains(".bmp")) << item.caption;
        }
    }
}

TEST(BatchScan, BoxItemsAndWaveSizes)
{
    const auto &types = BatchScan::FileTypeItems();
    ASSERT_EQ(types.size(), 6);
    EXPECT_STREQ(types[0].caption, "alle Bilder");
    // 63 is 1 + 2 + 4 + 8 + 16 + 32, every group bit set.
    EXPECT_EQ(types[0].mask, 63);
    EXPECT_STREQ(types[5].caption, "HDR-Formate");
    EXPECT_EQ(types[5].mask, 4);
    const auto &modes = BatchScan::MatchModeItems();
    ASSERT_EQ(modes.size(), 10);
    EXPECT_EQ(modes[0].caption, "Automatische Zuordnung");
    EXPECT_EQ(modes[1].caption, "Einzelbilder");
    EXPECT_EQ(modes[4].caption, "4-Bilder Gruppierung");
    EXPECT_EQ(modes[9].data, 9);
    // Mode 0 follows the ideal thread count but never drops below 1; the other modes give their
    // own number whatever the threads, so mode 9 with 2 threads still loads 9.
    struct {
        int mode, ideal, wave;
    } const rows[] = {{0, 8, 8}, {0, 0, 1}, {1, 8, 1}, {5, 8, 5}, {9, 2, 9}};
    for (const auto &row : rows)
        EXPECT_EQ(BatchScan::LoadWaveSize(row.mode, row.ideal), row.wave) << row.mode;
}

TEST(BatchScan, FilterTable)
{
    const QStringList jpeg = BatchScan::ExtensionsOfMask(BatchScan::eGroupJpeg);
    // An empty filter leaves the decision to the extension alone. A filter must match right at the
    // start of the file name, so a folder called IMG does not let photo.jpg through.
    struct {
        const char *path;
        const char *filter;
        bool accepted;
    } const rows[] = {
        {"/p/A.JPG", "", true},           // extensions without regard to case
        {"/p/c.png", "", false},
        {"/p/IMG_1.jpg", "/IMG", true},   // the name part starts with "/"
        {"/p/img_2.jpeg", "/IMG", true},
        {"/p/XIMG_3.jpg", "/IMG", false}, // IMG not at the start
        {"/IMG/photo.jpg", "/IMG", false},
        {"/p/photo.jpg.txt", "", false},
        {"/p/a.tif32", "", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(BatchScan::AcceptPath(row.path, jpeg, row.filter), row.accepted) << row.path << " " << row.filter;
    EXPECT_TRUE(BatchScan::caseInsensitiveGreaterThan("b.jpg", "A.JPG"));
    EXPECT_FALSE(BatchScan::caseInsensitiveGreaterThan("A.JPG", "b.jpg"));
}

TEST(BatchScan, GeneratedTreeOrderFiltersAndLinks)
{
    const QString root = testenv::makeTempDir("batchscan");
    for (const char *name : {"b.jpg", "A.JPG", "c.png", "x.bmp", "IMG_9.tif", "noext"})
        ASSERT_TRUE(batchtest::WriteText(root + "/" + name, "x"));
    ASSERT_TRUE(QDir(root).mkdir("sub"));
    ASSERT_TRUE(batchtest::WriteText(root + "/sub/d.jpg", "x"));
    const QString outside = testenv::makeTempDir("batchscan_outside");
    ASSERT_TRUE(batchtest::WriteText(outside + "/linked.jpg", "x"));
    // The target lies outside root, so linked.jpg could only turn up by following the link.
    ASSERT_TRUE(QFile::link(outside, root + "/link"));

    // "Jpeg": b.jpg before A.JPG (descending, lower-cased).
    BatchScan::SScanResult jpeg = BatchScan::Scan(root, false, BatchScan::eGroupJpeg, "");
    EXPECT_EQ(Names(jpeg.accepted), QStringList({"b.jpg", "A.JPG"}));
    // Counted before the type filter: c.png, x.bmp and IMG_9.tif are in, noext is not.
    EXPECT_EQ(jpeg.found, 5) << "files with a dot, no folders";
    // Group 32 only under "alle Bilder".
    EXPECT_TRUE(Names(BatchScan::Scan(root, false, 63, "").accepted).contains("x.bmp"));
    EXPECT_EQ(Names(BatchScan::Scan(root, false, 63, "/IMG").accepted), QStringList({"IMG_9.tif"}));
    // Sub-folders on request; the linked folder never.
    const QStringList deep = Names(BatchScan::Scan(root, true, BatchScan::eGroupJpeg, "").accepted);
    EXPECT_EQ(deep, QStringList({"d.jpg", "b.jpg", "A.JPG"}));
    EXPECT_FALSE(deep.contains("linked.jpg"));
    // No folder, a relative one, a missing one: nothing.
    EXPECT_TRUE(BatchScan::CollectPaths("", true).isEmpty());
    // Qt resolves empty and relative paths against the current directory, so without this rule the
    // result would depend on where the process was started.
    EXPECT_TRUE(BatchScan::CollectPaths("relative/folder", false).isEmpty());
    EXPECT_TRUE(BatchScan::CollectPaths(root + "/missing", false).isEmpty());
}
