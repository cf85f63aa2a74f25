// The resort-only copy: the mask filter, name patterns, subfolder names
// that stay inside the target, numbering by slot, no overwrite, and
// originals deleted only after a verified copy.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/support/TestEnv.h"
#include "tests/tools/batch/BatchTestUtil.h"
#include "tools/batch/BatchResort.h"

namespace test_BatchResort_local {

// Lists the files under a folder as paths relative to it, joined with "/". Each level is sorted by
// name, so the result can be compared with a fixed list. A folder shows up only through the files
// in it; an empty one leaves no entry.
QStringList FilesBelow(const QString &folder)
{
    QStringList names;
    // NoDotAndDotDot is needed for the recursion: with "." and ".." in the list it would enter the
    // same folder again and climb out to the parent.
    const QFileInfoList infos = QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &info : infos) {
        if (info.isDir())
            for (const QString &inner : FilesBelow(info.absoluteFilePath()))
                names.append(info.fileName() + "/" + inner);
        else
            names.append(info.fileName());
    }
    return names;
}

} // namespace test_BatchResort_local

using namespace test_BatchResort_local;

TEST(BatchResort, MaskFilterPatternAndNames)
{
    EXPECT_EQ(BatchResort::FilterMask("a/b.c%"), "a_b_c_");
    EXPECT_EQ(BatchResort::FilterMask("Urlaub (1) #&$+-"), "Urlaub (1) #&$+-");
    // The replacement counts characters, not bytes: each umlaut gives one underscore, though it
    // takes two bytes in UTF-8.
    EXPECT_EQ(BatchResort::FilterMask("Ä%ö"), "___");
    EXPECT_EQ(BatchResort::DefaultMask(), "Name_###_##");
    // A run of "#" is one field, and its length is the minimum number of digits. The first field
    // takes the series, the second the image. Whatever has no field is appended, the series with
    // three digits and the image with two: "Serie##" with 1, 1 gives "Serie01" and then "_01".
    struct {
        const char *mask;
        int series, image;
        const char *name;
        int fields;
    } const rows[] = {
        {"Name_###_##", 1, 1, "Name_001_01", 2},
        {"", 1, 1, "_001_01", 0},
        {"Urlaub", 1, 1, "Urlaub_001_01", 0},
        {"Serie##", 1, 1, "Serie01_01", 1},
        {"###", 1000, 2, "1000_02", 1},         // wider numbers in full
        {"#_#_#", 7, 3, "7_3_0", 3},            // further fields get 0
        {"100%_#", 5, 1, "100%_5_01", 1},        // a "%" stays a character
        {"%d%s%n", 1, 1, "%d%s%n_001_01", 0},    // never a format of printf
    };
    for (const auto &row : rows) {
        // Starts at -1 because 0 is a valid count, so a call that leaves it unset fails the
        // comparison.
        int fields = -1;
        const QString pattern = BatchResort::PatternOfMask(row.mask, &fields);
        EXPECT_EQ(fields, row.fields) << row.mask;
        EXPECT_EQ(BatchResort::BaseName(pattern, row.series, row.image), row.name) << row.mask;
    }
    // A title made of dots alone would name the target itself or its parent, so its dots are
    // replaced. Between other characters the dots may stay, because the separators around them are
    // gone.
    struct {
        const char *title;
        const char *folder;
    } const titles[] = {{"IMG_1", "IMG_1"}, {"..", "__"}, {".", "_"}, {"a/../b", "a_.._b"}, {"", "_"}, {"x\\y", "x_y"}};
    for (const auto &row : titles)
        EXPECT_EQ(BatchResort::SubfolderName(row.title), row.folder) << row.title;
}

TEST(BatchResort, CopiesNumberedBySlotIntoSubfolders)
{
    const QString source = testenv::makeTempDir("resort_src");
    const QString target = testenv::makeTempDir("resort_dst");
    for (const char *name : {"a1.CR2", "a2.CR2", "b1.jpg", "c1.jpg", "c2.tif"})
        ASSERT_TRUE(batchtest::WriteText(source + "/" + name, QByteArray("content of ") + name));
    // Three slots; the top box is the last slot.
    QVector<BatchResort::SResortItem> items = {
        {0, "C", true, {source + "/c1.jpg", source + "/c2.tif"}},
        {1, "B", false, {source + "/b1.jpg"}},
        {2, "A", true, {source + "/a1.CR2", source + "/a2.CR2"}},
    };
    // The two flags are deleting the originals, here off, and one subfolder per title, here on.
    BatchResort::SResortOptions options{target, BatchResort::DefaultMask(), false, true};
    QVector<quint32> removed;
    QVector<float> fractions;
    const auto report = BatchResort::Run(items, 3, options, [&](quint32 i) { removed.append(i); },
                                         [&](float f) { fractions.append(f); });
    EXPECT_TRUE(report.failures.isEmpty()) << report.failures.join("\n").toStdString();
    // The series number counts from the last slot: slot 2 of 3 becomes 001 and slot 0 becomes 003.
    // The unticked slot 1 is not copied but still uses up 002.
    EXPECT_EQ(FilesBelow(target), QStringList({"A/Name_001_01.CR2", "A/Name_001_02.CR2", "C/Name_003_01.jpg",
                                               "C/Name_003_02.tif"}));
    // The callback runs from the last slot to the first and also reports the unticked one.
    EXPECT_EQ(removed, QVector<quint32>({2, 1, 0}));
    // Must stop the test on a wrong size, since the lines below index into the vector.
    ASSERT_EQ(fractions.size(), 4);
    EXPECT_FLOAT_EQ(fractions[0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(fractions.last(), 1.0f);
    QFile copy(target + "/A/Name_001_02.CR2");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "content of a2.CR2");
    EXPECT_EQ(QDir(source).entryList(QDir::Files).size(), 5) << "originals kept";
}

TEST(BatchResort, NeverOverwritesAndDeletesOnlyVerifiedCopies)
{
    const QString source = testenv::makeTempDir("resort_src2");
    const QString target = testenv::makeTempDir("resort_dst2");
    ASSERT_TRUE(batchtest::WriteText(source + "/one.jpg", "one"));
    ASSERT_TRUE(batchtest::WriteText(source + "/two.jpg", "two"));
    // Occupies the name the first image would get: slot 0 of 1, image 1, without a subfolder.
    ASSERT_TRUE(batchtest::WriteText(target + "/Name_001_01.jpg", "older file"));
    QVector<BatchResort::SResortItem> items = {{0, "S", true, {source + "/one.jpg", source + "/two.jpg"}}};
    BatchResort::SResortOptions options{target, BatchResort::DefaultMask(), true, false};
    const auto report = BatchResort::Run(items, 1, options);
    // The existing destination stays and its source too.
    QFile older(target + "/Name_001_01.jpg");
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "older file");
    EXPECT_TRUE(QFileInfo::exists(source + "/one.jpg"));
    EXPECT_EQ(report.failures.size(), 1);
    // value(0) gives an empty string for an empty list, so a missing failure is reported here
    // instead of reading out of range.
    EXPECT_TRUE(report.failures.value(0).startsWith("one.jpg: "));
    // The second was copied, verified and only then deleted.
    EXPECT_EQ(report.deleted, QStringList({source + "/two.jpg"}));
    EXPECT_FALSE(QFileInfo::exists(source + "/two.jpg"));
    // The image number follows the position in the series, so the second file stays 02 although 01
    // was not written.
    QFile copy(target + "/Name_001_02.jpg");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "two");
}

TEST(BatchResort, ATitleOfDotsStaysInsideTheTarget)
{
    const QString source = testenv::makeTempDir("resort_src3");
    const QString parent = testenv::makeTempDir("resort_parent");
    // The target lies one level down so that the listing of the parent shows anything written
    // outside it.
    const QString target = parent + "/target";
    ASSERT_TRUE(QDir().mkpath(target));
    // A file "..jpg" gives the title "." and "...jpg" the title "..".
    ASSERT_TRUE(batchtest::WriteText(source + "/...jpg", "dots"));
    QVector<BatchResort::SResortItem> items = {{0, "..", true, {source + "/...jpg"}}};
    const auto report = BatchResort::Run(items, 1, {target, "", true, true});
    EXPECT_TRUE(report.failures.isEmpty()) << report.failures.join("\n").toStdString();
    EXPECT_EQ(QDir(parent).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"target"}));
    // The folder comes from the title "..", the base name from the empty mask, and the extension
    // from the text after the last dot of "...jpg".
    EXPECT_EQ(FilesBelow(target), QStringList({"__/_001_01.jpg"}));
}
