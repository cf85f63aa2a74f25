// The series' number searches: start files are checked before anything is
// allocated, and the searches find the known palindromes.

#include <gtest/gtest.h>

#include <QFile>

#include "images/exposureseries.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnv.h"

namespace {

QString WriteText(const QString &dir, const QString &name, const QString &text)
{
    QFile f(dir + "/" + name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return f.fileName();
}

QString ReadText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(SeriesLychrel, BadStartFilesAreRefused)
{
    const QString dir = testenv::makeTempDir("lychrel_bad");
    CExposureSeries series;
    EXPECT_FALSE(series.LychrelCalculateSingle(dir + "/missing.txt"));
    const char *bad[] = {"x\n0\n30\n0\n-\n",                 // no number line
                         "x\n5\n3\n0\n-\n89\n",              // maximum below the start
                         "x\n-1\n30\n0\n-\n89\n",            // negative start
                         "x\n0\n30\n0\n-\n8a9\n",            // not a number
                         "x\n0\n9999999999999\n0\n-\n89\n"}; // more memory than the search may take
    for (const char *text : bad) {
        const QString path = WriteText(dir, "start.txt", text);
        EXPECT_FALSE(series.LychrelCalculateSingle(path)) << text;
        EXPECT_FALSE(series.LychrelCalculateSingle4Bit(path, 2)) << text;
    }
    // The range search: its buffer must hold the longest number it reaches.
    const QString small = WriteText(dir, "range.txt", "10\n20\n1\n3\n" + dir + "/out.txt\n");
    EXPECT_FALSE(series.LychrelCalculate(small));
    EXPECT_FALSE(QFile::exists(dir + "/out.txt"));
}

TEST(SeriesLychrel, SingleSearchesFindThePalindromeOf89)
{
    for (int packed = 0; packed < 2; ++packed) {
        const QString dir = testenv::makeTempDir(QString("lychrel89_%1").arg(packed));
        const QString path = WriteText(dir, "start.txt", "ignored\n0\n30\n0\n-\n89\n");
        CExposureSeries series;
        EXPECT_TRUE(packed ? series.LychrelCalculateSingle4Bit(path, 2) : series.LychrelCalculateSingle(path));
        EXPECT_EQ(ReadText(dir + "/0000000013.txt"), QString("Iteration: 24 (30) -> (13 digits) 8813200023188\r\n"))
            << packed;
    }
}

TEST(SeriesLychrel, AResultThatCannotBeWrittenFailsTheSearch)
{
    const QString dir = testenv::makeTempDir("lychrel_full");
    const QString path = WriteText(dir, "start.txt", "ignored\n0\n30\n0\n-\n89\n");
    CExposureSeries series;
    testenv::CFileSizeLimit limit(20); // the result line is 50 bytes
    ASSERT_TRUE(limit.IsSet());
    EXPECT_FALSE(series.LychrelCalculateSingle(path));
}

TEST(SeriesLychrel, BuffersHoldTheNumberWhateverTheMaximumSays)
{
    // A maximum of 3 iterations is also a buffer of 3 digits in the file's
    // terms; the ten-digit number and its growth must still fit.
    const QString dir = testenv::makeTempDir("lychrel_short");
    const QString path = WriteText(dir, "start.txt", "ignored\n0\n3\n0\n-\n1234567891\n");
    CExposureSeries series;
    EXPECT_TRUE(series.LychrelCalculateSingle(path));
    EXPECT_TRUE(series.LychrelCalculateSingle4Bit(path, 2));
}

TEST(SeriesLychrel, CheckpointOf196)
{
    const QString dir = testenv::makeTempDir("lychrel196");
    const QString path = WriteText(dir, "start.txt", "ignored\n0\n10\n0\n-\n196\n");
    CExposureSeries series;
    EXPECT_TRUE(series.LychrelCalculateSingle(path));
    const QStringList lines = ReadText(dir + "/0000000008.txt").split("\r\n");
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], dir + "/");
    EXPECT_EQ(lines[1], "9");
    EXPECT_EQ(lines[2], "10");
    EXPECT_EQ(lines[4], "8 digits");
    EXPECT_EQ(lines[5], "10755470");
}

TEST(SeriesLychrel, RangeSearchLogsNewIterationCounts)
{
    const QString dir = testenv::makeTempDir("lychrel_range");
    const QString out = dir + "/out.txt";
    const QString path = WriteText(dir, "range.txt", "10\n100\n20\n3\n" + out + "\n");
    CExposureSeries series;
    EXPECT_TRUE(series.LychrelCalculate(path));
    const QString text = ReadText(out);
    EXPECT_TRUE(text.contains("NUMBER: 89 --- Iteration: 24 (34) -> (13 digits) 8813200023188\r\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("NUMBER: 98 ")); // 24 was logged already
    EXPECT_TRUE(text.contains("FINISHED "));
}
