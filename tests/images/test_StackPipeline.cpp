// The stacking frame pipeline with a fake decoder and runner: batches,
// progress titles, the first decoded frame as size and reference, frames
// of another size, the 180 degree test, the batch size from the memory
// figures, a failed alignment left out, and the sum buffer checked
// against the available memory.

#include "core/init/MP_init.h"
#include "images/StackPipeline.h"
#include "platform/StdoutCapture.h"
#include "tests/support/TestEnv.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMap>

#include <random>

namespace test_StackPipeline_local {

struct SFrame
{
    int width = 64, height = 48;
    bool readable = true;
    bool turned = false;   // the texture turned by 180 degrees
    int flat = -1;         // a flat grey value instead of the texture
};

// The texture of every light frame: seeded blocks of light and dark.
std::uint16_t texture(int x, int y)
{
    const unsigned v = unsigned((x / 6) * 7919 + (y / 6) * 104729 + (x / 6) * (y / 6) * 31);
    return std::uint16_t(8000 + (v * 2654435761u >> 16) % 40000);
}

class FakeJobs : public Stacking::IStackJobs
{
public:
    QMap<QString, SFrame> frames;
    std::vector<int> batches;        // job count of every batch
    std::vector<int> workers;        // worker index of every alignment
    std::set<int> failingAlignments; // by call number
    int alignCalls = 0;

    std::vector<Stacking::SDecoded> DecodeBatch(const QStringList &paths, int) override
    {
        batches.push_back(int(paths.size()));
        std::vector<Stacking::SDecoded> decoded;
        for (const QString &path : paths)
            decoded.push_back(decode(path));
        return decoded;
    }
    std::vector<int> AlignBatch(const std::vector<Stacking::SAlignJob> &jobs, int) override
    {
        batches.push_back(int(jobs.size()));
        std::vector<int> codes;
        for (const Stacking::SAlignJob &job : jobs) {
            workers.push_back(job.worker);
            codes.push_back(failingAlignments.count(alignCalls++) ? -1 : 0);
        }
        return codes;
    }

private:
    Stacking::SDecoded decode(const QString &path)
    {
        const SFrame f = frames.value(path);
        if (!f.readable)
            return {};
        FIBITMAP *b = FreeImage_AllocateT(FIT_RGB16, f.width, f.height);
        for (int y = 0; y < f.height; ++y) {
            // FreeImage keeps the bottom row first.
            auto *row = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(b, f.height - 1 - y));
            for (int x = 0; x < f.width; ++x) {
                const int sx = f.turned ? f.width - 1 - x : x, sy = f.turned ? f.height - 1 - y : y;
                const std::uint16_t v = f.flat >= 0 ? std::uint16_t(f.flat) : texture(sx, sy);
                row[x].red = row[x].green = row[x].blue = v;
            }
        }
        return {b, -1.0f};
    }
};

} // namespace test_StackPipeline_local

using namespace test_StackPipeline_local;

class StackPipelineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MP_UI_Init("", 2); }
    static void TearDownTestSuite() { MP_UI_Release(); }

    Stacking::SEnvironment environment(int threads)
    {
        Stacking::SEnvironment env;
        env.jobs = &m_Jobs;
        env.threads = threads;
        env.memory = [this] {
            platform::MemoryFigures m;
            m.ok = true;
            m.installedBytes = std::uint64_t(16) << 30;
            m.availableBytes = m_iAvailable;
            return m;
        };
        env.disk = [](const QString &) { return platform::DiskFigures{}; };
        env.title = [this](const QString &t) { m_lTitles << t; };
        env.error = [this](const QString &t) { m_lErrors << t; };
        return env;
    }
    QStringList paths(int count, const SFrame &frame = SFrame())
    {
        QStringList list;
        for (int i = 1; i <= count; ++i) {
            list << QString("C:\\frames\\IMG_%1.tif").arg(i);
            m_Jobs.frames[list.last()] = frame;
        }
        return list;
    }
    Stacking::SResult run(int threads, const QStringList &list, int kind, QString *log = nullptr)
    {
        Stacking::SInput in;
        in.paths = list;
        in.kind = kind;
        Stacking::CStackPipeline pipeline(environment(threads));
        const QString file = testenv::makeTempDir("stackpipeline") + "/out.txt";
        platform::StdoutCapture capture;
        EXPECT_TRUE(capture.start(file));
        Stacking::SResult r = pipeline.Run(in);
        capture.stop();
        QFile f(file);
        if (log && f.open(QIODevice::ReadOnly))
            *log = QString::fromLocal8Bit(f.readAll());
        return r;
    }
    static QString tx(const char *key) { return QCoreApplication::translate("HDRMainWindow", key); }

    FakeJobs m_Jobs;
    QStringList m_lTitles, m_lErrors;
    std::uint64_t m_iAvailable = std::uint64_t(8) << 30;
};

TEST(StackPipelineRules, BatchSizeAndSearchPreview)
{
    struct Case
    {
        int threads;
        std::int64_t w, h;
        double usableMB;
        int T;
    };
    const Case cases[] = {
        {4, 4000, 3000, 16000.0, 4},  // 72 MB a frame, room for 111
        {64, 100, 100, 16000.0, 32},  // at most 32
        {0, 100, 100, 16000.0, 1},    // at least 1
        {8, 4000, 3000, 100.0, 1},    // K = 0
        {8, 4000, 3000, 300.0, 2},    // K = 2
    };
    for (const Case &c : cases)
        EXPECT_EQ(Stacking::BatchSize(c.threads, c.w, c.h, c.usableMB), c.T) << c.threads << " " << c.usableMB;
    EXPECT_EQ(Stacking::SearchPreviewSide(100), 32);
    EXPECT_EQ(Stacking::SearchPreviewSide(400), 100);
    EXPECT_EQ(Stacking::SearchPreviewSide(20), 32);
}

// Ten bias frames with T = 4: batches of 4, 4 and 2, the first title ends
// in 0/10, all ten in the sums.
TEST_F(StackPipelineTest, TenBiasFramesInBatchesOfFour)
{
    SFrame flat;
    flat.flat = 1000;
    const Stacking::SResult r = run(4, paths(10, flat), Stacking::eBias);
    EXPECT_EQ(m_Jobs.batches, (std::vector<int>{4, 4, 2}));
    ASSERT_FALSE(m_lTitles.isEmpty());
    EXPECT_TRUE(m_lTitles.first().endsWith(" - 0/10")) << m_lTitles.first().toStdString();
    EXPECT_TRUE(m_lTitles.contains(QString(m_lTitles.first()).replace(" - 0/10", " - 10/10")));
    EXPECT_EQ(r.count, 10);
    EXPECT_EQ(r.width, 64);
    EXPECT_EQ(r.height, 48);
    EXPECT_EQ(r.firstPath, "C:\\frames\\IMG_1.tif");
    ASSERT_EQ(r.sums.size(), size_t(64 * 48 * 3));
    EXPECT_TRUE(std::all_of(r.sums.begin(), r.sums.end(), [](std::uint32_t s) { return s == 10000; })) << r.sums[0];
    EXPECT_TRUE(m_lErrors.isEmpty());
}

// The first decoded frame fixes the size: a frame turned to portrait is
// left out, and the message names it.
TEST_F(StackPipelineTest, FrameOfAnotherSizeIsLeftOutAndNamed)
{
    QStringList list = paths(2);
    m_Jobs.frames[list[0]].width = 40;
    m_Jobs.frames[list[0]].height = 30;
    m_Jobs.frames[list[1]].width = 30;
    m_Jobs.frames[list[1]].height = 40;
    const Stacking::SResult r = run(2, list, Stacking::eDark);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(std::make_pair(r.width, r.height), std::make_pair(40, 30));
    EXPECT_EQ(r.otherSize, QStringList{list[1]});
    EXPECT_EQ(m_lErrors,
              QStringList{tx("Das Bild hat eine andere Größe als das erste Bild und wird ausgelassen:") + " IMG_2.tif"});
}

// An unreadable first light: the second is the reference (not aligned);
// the others are aligned with worker indices wrapping at T; an upside-down
// frame is turned back before its alignment and then adds like the others.
TEST_F(StackPipelineTest, LightFramesReferenceTurnAndAlignment)
{
    QStringList list = paths(5);
    m_Jobs.frames[list[0]].readable = false;
    m_Jobs.frames[list[3]].turned = true;
    QString log;
    const Stacking::SResult r = run(2, list, Stacking::eLight, &log);
    EXPECT_EQ(r.firstPath, list[1]);
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(m_Jobs.workers, (std::vector<int>{0, 1, 0}));
    EXPECT_NE(log.indexOf(QRegularExpression("IMG_4\\.tif: 180 Congruence: [0-9.]+ - [0-9.]+ - flipped")), -1)
        << log.toStdString();
    EXPECT_NE(log.indexOf(QRegularExpression("IMG_3\\.tif: 180 Congruence: [0-9.]+ - [0-9.]+ - not flipped")), -1);
    // Every frame shows the same texture, so the sums are four times it
    // (the brightness steps round by a few units).
    ASSERT_EQ(r.sums.size(), size_t(64 * 48 * 3));
    int off = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            off += std::abs(int(r.sums[(size_t(y) * 64 + x) * 3]) - 4 * int(texture(x, y))) > 400;
    EXPECT_EQ(off, 0);
}

// A frame whose alignment failed is left out of the sums and of n and
// named; the sum buffer is checked against the available memory.
TEST_F(StackPipelineTest, FailedAlignmentAndNoMemory)
{
    const QStringList list = paths(3);
    m_Jobs.failingAlignments = {1};
    Stacking::SResult r = run(4, list, Stacking::eLight);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.notAligned, QStringList{list[2]});
    ASSERT_EQ(m_lErrors.size(), 1);
    EXPECT_TRUE(m_lErrors[0].endsWith("IMG_3.tif")) << m_lErrors[0].toStdString();

    m_lErrors.clear();
    m_iAvailable = 64 * 48 * 12 - 1;
    r = run(4, list, Stacking::eLight);
    EXPECT_TRUE(r.sums.empty());
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(m_lErrors, QStringList{tx("Nicht genug Speicher für das Stacking-Ergebnisbild")});
}

// Frames narrower than 32 pixels: the brightness search works on a
// 32-pixel preview, larger than the frame, and must stay inside its
// buffers (the sanitizer build catches a write past them).
TEST_F(StackPipelineTest, FramesSmallerThanTheSearchPreview)
{
    SFrame tiny;
    tiny.width = 20;
    tiny.height = 16;
    QStringList list = paths(3, tiny);
    m_Jobs.frames[list[1]].flat = 30000;
    QString log;
    const Stacking::SResult r = run(2, list, Stacking::eLight, &log);
    EXPECT_EQ(r.count, 3);
    EXPECT_NE(log.indexOf("-> "), -1) << log.toStdString();
}
