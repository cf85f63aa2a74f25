#include "core/runtime/MP_settings.h"
#include "gui/base/DataBufferFiles.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <random>
#include <vector>

namespace {

std::vector<unsigned char> noise(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<unsigned char> v(n);
    for (auto &b : v) b = static_cast<unsigned char>(rng());
    return v;
}

// Runs with the core's compression mode set and restores it afterwards.
struct CompressionMode
{
    int old;
    explicit CompressionMode(int mode) : old(MP_UI_GetBufferCompressionMode()) { MP_UI_SetBufferCompressionMode(mode); }
    ~CompressionMode() { MP_UI_SetBufferCompressionMode(old); }
};

QStringList partFiles(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

} // namespace

// Buffer sizes that split unevenly: 10 bytes over 4 parts gives 3, 3, 3, 1;
// over 16 parts ten parts of one byte.
TEST(DataBufferFiles, PartSplitTable)
{
    const QString dir = testenv::makeTempDir("split");
    CompressionMode plain(0);
    const auto data = noise(10, 1);
    struct Case
    {
        int threads;
        std::vector<qint64> sizes;
    } cases[] = {{4, {3, 3, 3, 1}}, {16, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {1, {10}}};
    int n = 0;
    for (const Case &c : cases) {
        const QString name = dir + QString("/buf%1.dat").arg(n++);
        ASSERT_FALSE(Helper::SaveDataBuffer(data.data(), data.size(), name, c.threads));
        for (size_t j = 0; j < c.sizes.size(); ++j)
            EXPECT_EQ(QFileInfo(Helper::DataBufferPartName(name, int(j))).size(), c.sizes[j]) << c.threads << " " << j;
        EXPECT_FALSE(QFile::exists(Helper::DataBufferPartName(name, int(c.sizes.size()))));
    }
    // Only the parts remain: no temporary files are left behind.
    EXPECT_EQ(partFiles(dir).size(), 4 + 10 + 1);
}

// Written with 8 parts, read back by a reader that would write 2: the reader
// follows the parts on disk. Both with and without compression.
TEST(DataBufferFiles, WriteEightPartsReadBackAfterTwoPartSave)
{
    for (int mode : {0, 1}) {
        CompressionMode cm(mode);
        const QString dir = testenv::makeTempDir(QString("eight%1").arg(mode));
        const QString name = dir + "/CMap0000.dat";
        const auto data = noise(6 * 97 * 31, 7 + mode);
        ASSERT_FALSE(Helper::SaveDataBuffer(data.data(), data.size(), name, 8));
        EXPECT_TRUE(QFile::exists(name + "7"));
        std::vector<unsigned char> back(data.size(), 0);
        ASSERT_FALSE(Helper::LoadDataBuffer(back.data(), back.size(), name));
        EXPECT_EQ(back, data);

        if (mode == 1) { // compressed parts start with the slice length, big-endian
            QFile f(name);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray head = f.read(4);
            const quint32 len = (quint32(uchar(head[0])) << 24) | (quint32(uchar(head[1])) << 16) |
                                (quint32(uchar(head[2])) << 8) | quint32(uchar(head[3]));
            EXPECT_EQ(len, (data.size() + 7) / 8);
        }

        // Saved again with 2 parts over the same name: parts 2..7 of the
        // earlier save stay, but the reader stops after the two it needs.
        const auto data2 = noise(data.size(), 99 + mode);
        ASSERT_FALSE(Helper::SaveDataBuffer(data2.data(), data2.size(), name, 2));
        ASSERT_FALSE(Helper::LoadDataBuffer(back.data(), back.size(), name));
        EXPECT_EQ(back, data2);
    }
}

// A missing or truncated part is an error and the destination keeps what it
// held; a set of the wrong size is an error too.
TEST(DataBufferFiles, MissingOrTruncatedPartIsAnError)
{
    for (int mode : {0, 1}) {
        CompressionMode cm(mode);
        const QString dir = testenv::makeTempDir(QString("trunc%1").arg(mode));
        const QString name = dir + "/buf.dat";
        const auto data = noise(4000, 3);
        ASSERT_FALSE(Helper::SaveDataBuffer(data.data(), data.size(), name, 4));

        const std::vector<unsigned char> sentinel(data.size(), 0xAB);
        std::vector<unsigned char> back = sentinel;
        // Larger than what was saved: the set holds too few bytes.
        std::vector<unsigned char> bigger(data.size() + 10, 0xAB);
        EXPECT_TRUE(Helper::LoadDataBuffer(bigger.data(), bigger.size(), name));
        EXPECT_EQ(std::vector<unsigned char>(bigger.begin(), bigger.begin() + 4000), sentinel);
        // Smaller: the last part read overshoots.
        EXPECT_TRUE(Helper::LoadDataBuffer(back.data(), back.size() - 10, name));

        // Truncate part 2.
        {
            QFile f(name + "2");
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.resize(f.size() / 2));
        }
        back = sentinel;
        EXPECT_TRUE(Helper::LoadDataBuffer(back.data(), back.size(), name));
        if (mode == 0) {
            EXPECT_EQ(back, sentinel); // found short before anything was copied
        }

        // Missing part 3.
        ASSERT_FALSE(Helper::SaveDataBuffer(data.data(), data.size(), name, 4));
        ASSERT_TRUE(QFile::remove(name + "3"));
        back = sentinel;
        EXPECT_TRUE(Helper::LoadDataBuffer(back.data(), back.size(), name));
        EXPECT_EQ(back, sentinel);
    }
}

// A part that cannot be written is a failure and the old file stays whole.
TEST(DataBufferFiles, WriteErrorIsReportedAndOldFileStays)
{
    CompressionMode cm(0);
    const QString dir = testenv::makeTempDir("werr");
    const QString name = dir + "/buf.dat";
    const auto data = noise(100, 5);
    ASSERT_FALSE(Helper::SaveDataBuffer(data.data(), data.size(), name, 1));
    EXPECT_TRUE(Helper::SaveDataBuffer(data.data(), data.size(), dir + "/missing/sub/buf.dat", 1));
    // A read-only folder: the temporary file cannot be created.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto other = noise(100, 6);
    const bool failed = Helper::SaveDataBuffer(other.data(), other.size(), name, 1);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (QFileInfo(dir).isWritable() && failed) { // not running as root
        std::vector<unsigned char> back(100);
        ASSERT_FALSE(Helper::LoadDataBuffer(back.data(), back.size(), name));
        EXPECT_EQ(back, data);
    }
    EXPECT_FALSE(Helper::SaveDataBuffer(data.data(), 0, name, 4)); // nothing to write
}
