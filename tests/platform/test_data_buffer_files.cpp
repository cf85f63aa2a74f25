#include "platform/DataBufferFiles.h"
#include "platform/SafeFile.h"
#include "tests/support/AllocationMeter.h"
#include "tests/support/CpuTime.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include <zlib.h>

#include <sys/stat.h>

namespace test_data_buffer_files_local {

namespace {

std::vector<unsigned char> noise(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<unsigned char> v(n);
    for (auto &b : v) b = static_cast<unsigned char>(rng());
    return v;
}

// Raw parts (mode 0) or compressed ones (mode 1).
platform::SDataBufferFormat formatOf(int mode)
{
    platform::SDataBufferFormat format;
    format.compressed = mode != 0;
    return format;
}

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
    const platform::SDataBufferFormat format = formatOf(0);
    const auto data = noise(10, 1);
    struct Case
    {
        int threads;
        std::vector<qint64> sizes;
    } cases[] = {{4, {3, 3, 3, 1}}, {16, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, {1, {10}}};
    int n = 0;
    for (const Case &c : cases) {
        const QString name = dir + QString("/buf%1.dat").arg(n++);
        ASSERT_FALSE(platform::SaveDataBuffer(data.data(), data.size(), name, c.threads, format));
        for (size_t j = 0; j < c.sizes.size(); ++j)
            EXPECT_EQ(QFileInfo(platform::DataBufferPartName(name, int(j))).size(), c.sizes[j]) << c.threads << " " << j;
        EXPECT_FALSE(QFile::exists(platform::DataBufferPartName(name, int(c.sizes.size()))));
    }
    // Only the parts remain: no temporary files are left behind.
    EXPECT_EQ(partFiles(dir).size(), 4 + 10 + 1);
}

// Written with 8 parts, read back by a reader that would write 2: the reader
// follows the parts on disk. Both with and without compression.
TEST(DataBufferFiles, WriteEightPartsReadBackAfterTwoPartSave)
{
    for (int mode : {0, 1}) {
        const platform::SDataBufferFormat format = formatOf(mode);
        const QString dir = testenv::makeTempDir(QString("eight%1").arg(mode));
        const QString name = dir + "/CMap0000.dat";
        const auto data = noise(6 * 97 * 31, 7 + mode);
        ASSERT_FALSE(platform::SaveDataBuffer(data.data(), data.size(), name, 8, format));
        EXPECT_TRUE(QFile::exists(name + "7"));
        std::vector<unsigned char> back(data.size(), 0);
        ASSERT_FALSE(platform::LoadDataBuffer(back.data(), back.size(), name, format.compressed));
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
        ASSERT_FALSE(platform::SaveDataBuffer(data2.data(), data2.size(), name, 2, format));
        ASSERT_FALSE(platform::LoadDataBuffer(back.data(), back.size(), name, format.compressed));
        EXPECT_EQ(back, data2);
    }
}

// A missing or truncated part is an error and the destination keeps what it
// held; a set of the wrong size is an error too.
TEST(DataBufferFiles, MissingOrTruncatedPartIsAnError)
{
    for (int mode : {0, 1}) {
        const platform::SDataBufferFormat format = formatOf(mode);
        const QString dir = testenv::makeTempDir(QString("trunc%1").arg(mode));
        const QString name = dir + "/buf.dat";
        const auto data = noise(4000, 3);
        ASSERT_FALSE(platform::SaveDataBuffer(data.data(), data.size(), name, 4, format));

        const std::vector<unsigned char> sentinel(data.size(), 0xAB);
        std::vector<unsigned char> back = sentinel;
        // Larger than what was saved: the set holds too few bytes.
        std::vector<unsigned char> bigger(data.size() + 10, 0xAB);
        EXPECT_TRUE(platform::LoadDataBuffer(bigger.data(), bigger.size(), name, format.compressed));
        EXPECT_EQ(std::vector<unsigned char>(bigger.begin(), bigger.begin() + 4000), sentinel);
        // Smaller: the last part read overshoots.
        EXPECT_TRUE(platform::LoadDataBuffer(back.data(), back.size() - 10, name, format.compressed));

        // Truncate part 2.
        {
            QFile f(name + "2");
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.resize(f.size() / 2));
        }
        back = sentinel;
        EXPECT_TRUE(platform::LoadDataBuffer(back.data(), back.size(), name, format.compressed));
        if (mode == 0) {
            EXPECT_EQ(back, sentinel); // found short before anything was copied
        }

        // Missing part 3.
        ASSERT_FALSE(platform::SaveDataBuffer(data.data(), data.size(), name, 4, format));
        ASSERT_TRUE(QFile::remove(name + "3"));
        back = sentinel;
        EXPECT_TRUE(platform::LoadDataBuffer(back.data(), back.size(), name, format.compressed));
        EXPECT_EQ(back, sentinel);
    }
}

// A part that cannot be written is a failure and the old file stays whole.
TEST(DataBufferFiles, WriteErrorIsReportedAndOldFileStays)
{
    const platform::SDataBufferFormat format = formatOf(0);
    const QString dir = testenv::makeTempDir("werr");
    const QString name = dir + "/buf.dat";
    const auto data = noise(100, 5);
    ASSERT_FALSE(platform::SaveDataBuffer(data.data(), data.size(), name, 1, format));
    EXPECT_TRUE(platform::SaveDataBuffer(data.data(), data.size(), dir + "/missing/sub/buf.dat", 1, format));
    // A read-only folder: the temporary file cannot be created.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto other = noise(100, 6);
    const bool failed = platform::SaveDataBuffer(other.data(), other.size(), name, 1, format);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (QFileInfo(dir).isWritable() && failed) { // not running as root
        std::vector<unsigned char> back(100);
        ASSERT_FALSE(platform::LoadDataBuffer(back.data(), back.size(), name, format.compressed));
        EXPECT_EQ(back, data);
    }
    EXPECT_FALSE(platform::SaveDataBuffer(data.data(), 0, name, 4, format)); // nothing to write
}

namespace {

// A compressed part as the writer lays it out: the length the part must give
// (4 bytes, big-endian), then a zlib stream.
QByteArray compressedPart(quint32 claimed, const QByteArray &stream)
{
    QByteArray part(4, '\0');
    qToBigEndian(claimed, reinterpret_cast<uchar *>(part.data()));
    return part + stream;
}

// A zlib stream of `bytes` zero bytes (whole MiB, at least three), made
// without deflating them all, so that the picture it inflates to never
// exists in memory here either: every MiB is deflated on its own and
// flushed, and once one gives the same compressed bytes as the one before
// (the window then holds only zeros), those bytes stand for each further
// MiB but the last; the trailer's checksum is that of all the bytes.
QByteArray zeroStream(uint64_t bytes)
{
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, 15, 9, Z_RLE), Z_OK);
    std::vector<unsigned char> zeros(1 << 20, 0), out(1 << 16);
    const uint64_t slices = bytes / zeros.size();
    EXPECT_EQ(slices * zeros.size(), bytes);
    EXPECT_GE(slices, 3u);
    int ret = Z_OK;
    auto deflateSlice = [&](int flush) {
        QByteArray piece;
        zs.next_in = zeros.data();
        zs.avail_in = uInt(zeros.size());
        do {
            zs.next_out = out.data();
            zs.avail_out = uInt(out.size());
            ret = deflate(&zs, flush);
            piece.append(reinterpret_cast<const char *>(out.data()), qsizetype(out.size() - zs.avail_out));
        } while (zs.avail_out == 0);
        return piece;
    };
    QByteArray stream, previous;
    uint64_t done = 0;
    for (; done + 1 < slices; ++done) {
        const QByteArray piece = deflateSlice(Z_SYNC_FLUSH);
        stream += piece;
        if (piece == previous) {
            for (++done; done + 1 < slices; ++done)
                stream += piece;
            break;
        }
        previous = piece;
    }
    stream += deflateSlice(Z_FINISH);
    EXPECT_EQ(ret, Z_STREAM_END);
    deflateEnd(&zs);
    // The trailer: Adler-32 of every byte, big-endian.
    const uLong slice = adler32(adler32(0, nullptr, 0), zeros.data(), uInt(zeros.size()));
    uLong sum = slice;
    for (uint64_t i = 1; i < slices; ++i)
        sum = adler32_combine(sum, slice, z_off_t(zeros.size()));
    stream.chop(4);
    QByteArray trailer(4, '\0');
    qToBigEndian(quint32(sum), reinterpret_cast<uchar *>(trailer.data()));
    return stream + trailer;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

// A compressed part must inflate to exactly the length it names, and the
// stream must end with the file. Parts written by qCompress at any level
// read back bit-exact.
TEST(DataBufferFiles, CompressedPartsInflateToExactlyTheirLength)
{
    const platform::SDataBufferFormat format = formatOf(1);
    const QString dir = testenv::makeTempDir("inflate");
    const auto data = noise(5000, 11);
    const QByteArray raw(reinterpret_cast<const char *>(data.data()), qsizetype(data.size()));
    const QByteArray stream = qCompress(raw, 5).mid(4);
    QByteArray corrupt = stream;
    corrupt[corrupt.size() / 2] = char(corrupt[corrupt.size() / 2] ^ 0x5A);
    const struct {
        const char *name;
        QByteArray part;
        bool loads;
    } cases[] = {
        {"qCompress level 0", qCompress(raw, 0), true},
        {"qCompress level 5", qCompress(raw, 5), true},
        {"stream gives fewer bytes than named", compressedPart(5000, qCompress(raw.left(4000), 5).mid(4)), false},
        {"stream gives more bytes than named", compressedPart(5000, qCompress(raw + raw, 5).mid(4)), false},
        {"bytes after the stream", qCompress(raw, 5) + QByteArray("x"), false},
        {"damaged stream", compressedPart(5000, corrupt), false},
        {"stream cut short", qCompress(raw, 5).chopped(9), false},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = dir + QString("/part%1.dat").arg(n++);
        writeBytes(name, c.part);
        std::vector<unsigned char> back(data.size(), 0xAB);
        EXPECT_EQ(platform::LoadDataBuffer(back.data(), back.size(), name, format.compressed), !c.loads);
        if (c.loads) {
            EXPECT_EQ(back, data);
        }
    }
}

// A part of about 1 MB that inflates to 1 GiB while it names 4 MiB is refused
// at once: the loader inflates into the destination and stops at the first
// byte too many, holding no more memory than the part must give.
TEST(DataBufferFiles, ZipBombPartIsRefusedAtOnce)
{
    const platform::SDataBufferFormat format = formatOf(1);
    const QString dir = testenv::makeTempDir("bomb");
    const QString name = dir + "/CMap0000.dat";
    constexpr quint32 kNamed = 4u << 20;
    writeBytes(name, compressedPart(kNamed, zeroStream(uint64_t(1) << 30)));
    ASSERT_LT(QFileInfo(name).size(), 2 << 20);
    ASSERT_TRUE(platform::DataBufferHolds(name, kNamed, format.compressed)); // the length field alone looks right

    std::vector<unsigned char> destination(kNamed, 0xAB);
    testsupport::AllocationMeter meter;
    testsupport::ThreadCpuTimer cpu;
    EXPECT_TRUE(platform::LoadDataBuffer(destination.data(), destination.size(), name, format.compressed));
    EXPECT_LT(cpu.elapsedMs(), 1000);
    if (testsupport::AllocationMeter::Available()) {
        EXPECT_LE(meter.PeakBytes(), int64_t(kNamed));
    }
}

namespace {

// Data whose deflate finds matches far back: runs of one byte and copies of
// a 3000-byte noise block between noise.
std::vector<unsigned char> matchable(size_t n, unsigned seed)
{
    const auto block = noise(3000, seed);
    const auto fill = noise(n, seed + 1);
    std::vector<unsigned char> v(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t round = i / 9000, at = i % 9000;
        v[i] = at < 3000 ? block[at] : at < 5000 ? static_cast<unsigned char>(round) : fill[i];
    }
    return v;
}

platform::SDataBufferSource memorySource(const std::vector<unsigned char> &data, const QString &name)
{
    const unsigned char *p = data.data();
    return {name, data.size(), [p](uint64_t offset, uint64_t, unsigned char *) { return p + offset; }, {}};
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void runInOrder(int count, const std::function<void(int)> &job)
{
    for (int i = 0; i < count; ++i) job(i);
}

void runBackwards(int count, const std::function<void(int)> &job)
{
    for (int i = count - 1; i >= 0; --i) job(i);
}

void runOnThreads(int count, const std::function<void(int)> &job)
{
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) threads.emplace_back(job, i);
    for (auto &t : threads) t.join();
}

} // namespace

// A part deflated in slices is one zlib stream that any reader inflates
// (qUncompress here) to exactly its bytes, at every level and slice size,
// and the parts are those SaveDataBuffer lays out. Unsliced (slice 0) the
// part is byte for byte what qCompress makes.
TEST(DataBufferFiles, SlicedPartsAreOneStreamEach)
{
    const QString dir = testenv::makeTempDir("sliced");
    const auto data = matchable(20000, 3);
    const qint64 partSize = (qint64(data.size()) + 2) / 3;
    int n = 0;
    for (int level : {0, 1, -1, 9}) {
        platform::SDataBufferFormat format = formatOf(1);
        format.level = level;
        for (uint64_t slice : {0, 50, 777, 4096}) {
            SCOPED_TRACE("level " + std::to_string(level) + " slice " + std::to_string(slice));
            const QString name = dir + QString("/set%1.dat").arg(n++);
            ASSERT_EQ(platform::SaveDataBuffers({memorySource(data, name)}, 3, format, slice, runInOrder), 0);
            std::vector<unsigned char> back(data.size(), 0);
            ASSERT_FALSE(platform::LoadDataBuffer(back.data(), back.size(), name, true));
            EXPECT_EQ(back, data);
            for (int j = 0; j < 3; ++j) {
                const QByteArray part = fileBytes(platform::DataBufferPartName(name, j));
                const QByteArray expected(reinterpret_cast<const char *>(data.data()) + j * partSize,
                                          std::min<qint64>(partSize, qint64(data.size()) - j * partSize));
                EXPECT_EQ(qUncompress(part), expected) << j;
                if (slice == 0) {
                    EXPECT_EQ(part, qCompress(expected, level)) << j;
                }
            }
            EXPECT_FALSE(QFile::exists(platform::DataBufferPartName(name, 3)));
        }
    }
    EXPECT_EQ(partFiles(dir).size(), size_t(3 * 4 * 4)); // no temporaries left
}

// Each slice starts with the window of the bytes before it: a noise block
// repeated over many slices is stored about once, not once per slice.
TEST(DataBufferFiles, SlicesContinueWithTheWindowBeforeThem)
{
    const QString dir = testenv::makeTempDir("window");
    const auto block = noise(3000, 4);
    std::vector<unsigned char> data;
    for (int i = 0; i < 20; ++i) data.insert(data.end(), block.begin(), block.end());
    ASSERT_EQ(platform::SaveDataBuffers({memorySource(data, dir + "/whole.dat")}, 1, formatOf(1), 0, runInOrder), 0);
    ASSERT_EQ(platform::SaveDataBuffers({memorySource(data, dir + "/sliced.dat")}, 1, formatOf(1), 4096, runInOrder),
              0);
    const qint64 whole = QFileInfo(dir + "/whole.dat").size(), sliced = QFileInfo(dir + "/sliced.dat").size();
    EXPECT_LT(whole, 4000);
    EXPECT_LT(sliced, whole + 15 * 100); // 15 slices; without the window each would hold ~3000 bytes
    std::vector<unsigned char> back(data.size(), 0);
    ASSERT_FALSE(platform::LoadDataBuffer(back.data(), back.size(), dir + "/sliced.dat", true));
    EXPECT_EQ(back, data);
}

// The files do not depend on the order or the threads the jobs run on.
TEST(DataBufferFiles, SlicedSaveIsTheSameOnOneThreadAndMany)
{
    const QString dir = testenv::makeTempDir("threads");
    const auto image = matchable(30000, 5), map = noise(9000, 6);
    for (int compressed : {0, 1}) {
        SCOPED_TRACE(compressed);
        const platform::DataBufferJobs runners[] = {runInOrder, runBackwards, runOnThreads};
        std::vector<QByteArray> first;
        for (int r = 0; r < 3; ++r) {
            const QString a = dir + QString("/a%1%2.dat").arg(compressed).arg(r);
            const QString b = dir + QString("/b%1%2.dat").arg(compressed).arg(r);
            ASSERT_EQ(platform::SaveDataBuffers({memorySource(image, a), memorySource(map, b)}, 4,
                                                formatOf(compressed), 1000, runners[r]),
                      0);
            std::vector<QByteArray> files;
            for (const QString &name : {a, b})
                for (int j = 0; j < 4; ++j) files.push_back(fileBytes(platform::DataBufferPartName(name, j)));
            if (r == 0) {
                first = files;
            } else {
                EXPECT_EQ(files, first) << r;
            }
        }
    }
}

// A source that cannot give its bytes, or a part that cannot be written,
// fails its set without a temporary left behind; the other sets are written.
// Reading, a set with a part missing fails and keeps its destination, the
// others are read.
TEST(DataBufferFiles, SetsFailOneByOne)
{
    const QString dir = testenv::makeTempDir("setsfail");
    const auto good = noise(5000, 8);
    for (int compressed : {0, 1}) {
        SCOPED_TRACE(compressed);
        const QString ok = dir + QString("/ok%1.dat").arg(compressed);
        const QString broken = dir + QString("/broken%1.dat").arg(compressed);
        platform::SDataBufferSource failing{broken, 5000,
                                            [&good](uint64_t offset, uint64_t length, unsigned char *) {
                                                return offset + length > 4000 ? nullptr : good.data() + offset;
                                            },
                                            {}};
        EXPECT_EQ(platform::SaveDataBuffers({failing, memorySource(good, ok)}, 2, formatOf(compressed), 700,
                                            runOnThreads),
                  1);
        EXPECT_FALSE(QFile::exists(platform::DataBufferPartName(broken, 1)));

        std::vector<unsigned char> a(5000, 0xAB), b(5000, 0xAB);
        EXPECT_EQ(platform::LoadDataBuffers({{broken, a.data(), 5000}, {ok, b.data(), 5000}}, compressed != 0,
                                            runOnThreads),
                  1);
        EXPECT_EQ(a, std::vector<unsigned char>(5000, 0xAB));
        EXPECT_EQ(b, good);
    }
    platform::setWriteFaultForTest(-1, true);
    const int failed = platform::SaveDataBuffers({memorySource(good, dir + "/sync.dat")}, 2, formatOf(1), 700,
                                                 runOnThreads);
    platform::setWriteFaultForTest(-1, false);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(QFile::exists(dir + "/sync.dat"));
    // Both parts of each good set and the first part of each broken one.
    EXPECT_EQ(partFiles(dir).size(), size_t(2 * 3));
}

namespace {

// The file (inode) a name stands for; 0 when there is none.
ino_t fileOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

// Saving again with an earlier save of the set named, the parts that hold
// exactly the new bytes are that save's files (the same inode), raw or
// compressed; a part with one byte changed, a damaged earlier part, one of
// another level class or a link in the earlier set's place is written
// anew. Every save reads back as its own bytes.
TEST(DataBufferFiles, EarlierPartsThatHoldTheBytesAreTakenOver)
{
    for (int compressed : {0, 1}) {
        SCOPED_TRACE(compressed);
        const QString dir = testenv::makeTempDir(QString("earlier%1").arg(compressed));
        auto data = matchable(40000, 9);
        const QString first = dir + "/first.dat";
        ASSERT_EQ(platform::SaveDataBuffers({memorySource(data, first)}, 4, formatOf(compressed), 3000, runOnThreads),
                  0);
        auto saveAgain = [&](const QString &name, const QString &earlier, int level = -1) {
            platform::SDataBufferSource source = memorySource(data, name);
            source.earlier = earlier;
            platform::SDataBufferFormat format = formatOf(compressed);
            format.level = level;
            EXPECT_EQ(platform::SaveDataBuffers({source}, 4, format, 3000, runOnThreads), 0);
            std::vector<unsigned char> back(data.size(), 0);
            EXPECT_FALSE(platform::LoadDataBuffer(back.data(), back.size(), name, compressed != 0));
            EXPECT_EQ(back, data);
            std::vector<bool> same;
            for (int j = 0; j < 4; ++j)
                same.push_back(fileOf(platform::DataBufferPartName(name, j)) ==
                               fileOf(platform::DataBufferPartName(earlier, j)));
            return same;
        };
        EXPECT_EQ(saveAgain(dir + "/same.dat", first), std::vector<bool>(4, true));

        data[25000] ^= 1; // in part 2 of 10000 bytes each
        EXPECT_EQ(saveAgain(dir + "/changed.dat", first), (std::vector<bool>{true, true, false, true}));
        data[25000] ^= 1;

        // Part 1 of the earlier save damaged in place (a copy, so that the
        // other saves keep their file).
        const QString damaged = dir + "/damaged.dat";
        for (int j = 0; j < 4; ++j)
            ASSERT_TRUE(QFile::copy(platform::DataBufferPartName(first, j), platform::DataBufferPartName(damaged, j)));
        {
            QFile f(platform::DataBufferPartName(damaged, 1));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            const qint64 at = f.size() / 2;
            f.seek(at);
            char c = 0;
            f.getChar(&c);
            f.seek(at);
            f.putChar(char(c ^ 0x10));
        }
        EXPECT_EQ(saveAgain(dir + "/repaired.dat", damaged), (std::vector<bool>{true, false, true, true}));

        if (compressed) { // level 9 writes another level class than the default
            EXPECT_EQ(saveAgain(dir + "/level.dat", first, 9), std::vector<bool>(4, false));
        }
        ASSERT_TRUE(QFile::link(platform::DataBufferPartName(first, 3), dir + "/linked.dat3"));
        for (int j = 0; j < 3; ++j)
            ASSERT_TRUE(QFile::copy(platform::DataBufferPartName(first, j),
                                    platform::DataBufferPartName(dir + "/linked.dat", j)));
        EXPECT_EQ(saveAgain(dir + "/vialink.dat", dir + "/linked.dat"), (std::vector<bool>{true, true, true, false}));
        EXPECT_NE(fileOf(dir + "/vialink.dat3"), fileOf(platform::DataBufferPartName(first, 3)));
        EXPECT_FALSE(QFileInfo(dir + "/vialink.dat3").isSymLink());
    }
}

} // namespace test_data_buffer_files_local

namespace test_data_buffer_files_local {

namespace {

// Saves data as a set of four parts at name, an earlier set named or not;
// true when it succeeded and reads back as data.
bool saveSet(const std::vector<unsigned char> &data, const QString &name, int compressed,
             const QString &earlier = QString())
{
    platform::SDataBufferSource source = memorySource(data, name);
    source.earlier = earlier;
    if (platform::SaveDataBuffers({source}, 4, formatOf(compressed), 3000, runOnThreads) != 0) return false;
    std::vector<unsigned char> back(data.size(), 0);
    return !platform::LoadDataBuffer(back.data(), back.size(), name, compressed != 0) && back == data;
}

bool readsAs(const QString &name, const std::vector<unsigned char> &data, int compressed)
{
    std::vector<unsigned char> back(data.size(), 0);
    return !platform::LoadDataBuffer(back.data(), back.size(), name, compressed != 0) && back == data;
}

} // namespace

// A taken-over part is one file under two names; saving either set again
// replaces its own files and never changes the other's, whichever of the
// two is written. An earlier set on another file system (no link possible)
// is written instead.
TEST(DataBufferFiles, ASetTakenOverStaysApartFromTheEarlierOne)
{
    for (int compressed : {0, 1}) {
        SCOPED_TRACE(compressed);
        const QString dir = testenv::makeTempDir(QString("apart%1").arg(compressed));
        const auto data = matchable(40000, 11);
        auto other = data;
        for (size_t i = 0; i < other.size(); i += 7) other[i] ^= 0x5A;
        const QString first = dir + "/first.dat", second = dir + "/second.dat";
        ASSERT_TRUE(saveSet(data, first, compressed));
        ASSERT_TRUE(saveSet(data, second, compressed, first));
        ASSERT_EQ(fileOf(second), fileOf(first));

        ASSERT_TRUE(saveSet(other, first, compressed)); // the earlier set rewritten
        EXPECT_TRUE(readsAs(second, data, compressed));
        ASSERT_TRUE(saveSet(data, first, compressed));
        ASSERT_TRUE(saveSet(data, second, compressed, first));
        ASSERT_EQ(fileOf(second + "3"), fileOf(first + "3"));
        ASSERT_TRUE(saveSet(other, second, compressed)); // the later set rewritten
        EXPECT_TRUE(readsAs(first, data, compressed));

        if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable()) continue;
        QTemporaryDir shm(QStringLiteral("/dev/shm/apart-XXXXXX"));
        ASSERT_TRUE(shm.isValid());
        struct stat a {}, b {};
        if (::stat("/dev/shm", &a) != 0 || ::stat(QFile::encodeName(dir).constData(), &b) != 0 || a.st_dev == b.st_dev)
            continue;
        const QString elsewhere = shm.path() + "/elsewhere.dat", across = dir + "/across.dat";
        ASSERT_TRUE(saveSet(data, elsewhere, compressed));
        ASSERT_TRUE(saveSet(data, across, compressed, elsewhere));
        for (int j = 0; j < 4; ++j)
            EXPECT_NE(fileOf(platform::DataBufferPartName(across, j)),
                      fileOf(platform::DataBufferPartName(elsewhere, j)));
    }
}

// The earlier part is read, then linked by its name: a file that takes the
// name in between (another program saving into the folder) was not checked
// and is not taken over; the new set holds its own bytes.
TEST(DataBufferFiles, AnEarlierPartReplacedWhileCheckedIsNotTakenOver)
{
    for (int compressed : {0, 1}) {
        SCOPED_TRACE(compressed);
        const QString dir = testenv::makeTempDir(QString("replaced%1").arg(compressed));
        const auto data = matchable(40000, 12);
        auto other = data;
        other[15000] ^= 1; // in part 1 of 10000 bytes each
        const QString first = dir + "/first.dat", intruder = dir + "/intruder.dat", second = dir + "/second.dat";
        ASSERT_TRUE(saveSet(data, first, compressed));
        ASSERT_TRUE(saveSet(other, intruder, compressed));
        std::atomic<bool> replaced{false};
        const unsigned char *p = data.data();
        platform::SDataBufferSource source{
            second, data.size(),
            [&](uint64_t offset, uint64_t length, unsigned char *) {
                // As the check of part 1 reaches its end, another file takes
                // the earlier part's name.
                if (offset + length == 20000 && !replaced.exchange(true)) {
                    EXPECT_EQ(std::rename(QFile::encodeName(intruder + "1").constData(),
                                          QFile::encodeName(first + "1").constData()),
                              0);
                }
                return p + offset;
            },
            first};
        ASSERT_EQ(platform::SaveDataBuffers({source}, 4, formatOf(compressed), 3000, runOnThreads), 0);
        ASSERT_TRUE(replaced);
        EXPECT_TRUE(readsAs(second, data, compressed));
        EXPECT_NE(fileOf(second + "1"), fileOf(first + "1"));
        EXPECT_EQ(fileOf(second + "2"), fileOf(first + "2"));
    }
}

} // namespace test_data_buffer_files_local
