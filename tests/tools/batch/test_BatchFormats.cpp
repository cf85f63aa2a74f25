// The output formats per mode and "batchsaveformat.ini": defaults, the
// round trip of both keys, clamping, damaged files and failed writes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include "platform/Paths.h"
#include "tests/tools/batch/BatchTestUtil.h"
#include "tools/batch/BatchFormats.h"

namespace test_BatchFormats_local {

// Gives each test an empty user folder, since the settings file lives there and a leftover would
// change the defaults the next test expects.
class BatchFormatsTest : public ::testing::Test
{
protected:
    // The recursive removal also clears a folder standing at the settings path, which
    // QFile::remove cannot delete. The folder is then made again for the tests that write into it
    // directly.
    void SetUp() override
    {
        ASSERT_TRUE(platform::ensureUserFolder());
        QFile::remove(BatchFormats::SettingsPath());
        QDir(platform::userFolder()).removeRecursively();
        ASSERT_TRUE(platform::ensureUserFolder());
    }
    void TearDown() override { QDir(platform::userFolder()).removeRecursively(); }
};

} // namespace test_BatchFormats_local

using namespace test_BatchFormats_local;

TEST(BatchFormats, ListsPerMode)
{
    // Fatal checks, because the lines below index into these lists.
    ASSERT_EQ(BatchFormats::FormatList(1).size(), 4);
    ASSERT_EQ(BatchFormats::FormatList(0).size(), 5);
    EXPECT_STREQ(BatchFormats::FormatList(1)[0].caption, "Radiance RGBE (*.hdr)");
    EXPECT_STREQ(BatchFormats::FormatList(1)[2].extension, ".tif32");
    EXPECT_STREQ(BatchFormats::FormatList(0)[1].caption, "Jpeg 8-Bit (*.jpg)");
    EXPECT_STREQ(BatchFormats::FormatList(0)[4].extension, ".jp2");
    EXPECT_EQ(BatchFormats::SettingsKey(2), "saveformat_fusion");
    EXPECT_EQ(BatchFormats::SettingsKey(0), "saveformat_pp");
    // Five formats in mode 0 make 4 the last index, four in mode 1 make it 3; a negative index
    // goes to 0.
    struct {
        int mode, index, clamped;
    } const rows[] = {{0, 3, 3}, {0, 99, 4}, {0, -1, 0}, {1, 99, 3}, {1, 2, 2}};
    for (const auto &row : rows)
        EXPECT_EQ(BatchFormats::ClampIndex(row.mode, row.index), row.clamped) << row.mode << " " << row.index;
    EXPECT_EQ(BatchFormats::ExtensionOf(0, 99), ".jp2") << "never an empty extension";
}

TEST_F(BatchFormatsTest, NoFileGivesTheDefaults)
{
    EXPECT_EQ(BatchFormats::SaveFormatFromSettings(0), 1); // "Jpeg 8-Bit (*.jpg)"
    EXPECT_EQ(BatchFormats::SaveFormatFromSettings(1), 0); // "Radiance RGBE (*.hdr)"
    EXPECT_TRUE(BatchFormats::SettingsPath().endsWith("/Varnook Ostello 3 Pro/batchsaveformat.ini"));
}

TEST_F(BatchFormatsTest, RoundTripKeepsTheOtherMode)
{
    QString error;
    ASSERT_TRUE(BatchFormats::SaveFormatToSettings(0, 3, &error)) << error.toStdString(); // PNG
    {
        // Reads the file with plain QSettings, so a key wrongly named in both saving and loading
        // would still show. The block ends this reader before the next save changes the file.
        QSettings s(BatchFormats::SettingsPath(), QSettings::IniFormat);
        EXPECT_EQ(s.value("saveformat_pp").toInt(), 3);
        EXPECT_FALSE(s.contains("saveformat_fusion"));
    }
    ASSERT_TRUE(BatchFormats::SaveFormatToSettings(1, 2));
    EXPECT_EQ(BatchFormats::SaveFormatFromSettings(0), 3);
    EXPECT_EQ(BatchFormats::SaveFormatFromSettings(1), 2);
    // An empty selection is not stored.
    EXPECT_TRUE(BatchFormats::SaveFormatToSettings(0, -1));
    // Still 3: had -1 been clamped and stored, this would read 0.
    EXPECT_EQ(BatchFormats::SaveFormatFromSettings(0), 3);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(platform::userFolder()).entryList(QDir::Files), QStringList({"batchsaveformat.ini"}));
}

TEST_F(BatchFormatsTest, StoredValuesOutOfRangeOrDamaged)
{
    // A missing key and an unreadable one differ: without saveformat_pp the result is the default
    // 1, while "abc" gives 0. The explicit length 12 keeps the bytes after the embedded NUL. The
    // damaged row must stay last, as the save after the loop needs its file in place.
    struct {
        QByteArray text;
        int pp, fusion;
    } const rows[] = {
        {"saveformat_pp=99\nsaveformat_fusion=-4\n", 4, 0}, // clamped into the lists
        {"saveformat_pp=abc\n", 0, 0},                      // no number reads as 0
        {"saveformat_fusion=4\n", 1, 3},
        {QByteArray("\x01\x02garbage\x00\xff\xfe", 12), 1, 0}, // damaged: the defaults
    };
    for (const auto &row : rows) {
        // Each write replaces the previous row's text, so no key carries over.
        ASSERT_TRUE(batchtest::WriteText(BatchFormats::SettingsPath(), row.text));
        EXPECT_EQ(BatchFormats::SaveFormatFromSettings(0), row.pp) << row.text.toStdString();
        EXPECT_EQ(BatchFormats::SaveFormatFromSettings(1), row.fusion) << row.text.toStdString();
    }
    // Writing over the damaged file keeps it aside and stores the choice.
    ASSERT_TRUE(BatchFormats::SaveFormatToSettings(0, 2));
    EXPECT_EQ(BatchFormats::SaveFormatFromSettings(0), 2);
    // The old content survives under this second name, so a user's damaged file is not lost by
    // saving.
    EXPECT_TRUE(QFileInfo::exists(BatchFormats::SettingsPath() + ".damaged"));
}

TEST_F(BatchFormatsTest, AFailedWriteIsReported)
{
    // A folder in the file's place: nothing can be renamed over it.
    ASSERT_TRUE(QDir().mkpath(BatchFormats::SettingsPath()));
    QString error;
    // Index 0 differs from the default 1, so the last check can tell a refused choice from a
    // stored one.
    EXPECT_FALSE(BatchFormats::SaveFormatToSettings(0, 0, &error));
    EXPECT_FALSE(error.isEmpty());
    // The failed save must leave the obstacle as it was, and reading then falls back to the
    // default.
    EXPECT_TRUE(QFileInfo(BatchFormats::SettingsPath()).isDir());
    EXPECT_EQ(BatchFormats::SaveFormatFromSettings(0), 1);
}
