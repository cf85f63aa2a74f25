// The stacking pipeline on its production jobs: the files decoded and the
// light frames aligned as jobs of the alignment scheduler, side by side on
// its worker threads, give the same sums, bit for bit, as the same job
// bodies run one after the other on the calling thread.

#include "core/init/MP_init.h"
#include "core/operators/align/MP_align_search.h"
#include "core/operators/align/MP_align_settings.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_settings.h"
#include "images/AlignmentJobRunner.h"
#include "images/ImageFileAccess.h"
#include "images/StackJobs.h"
#include "tests/support/PhotoFixture.h"
#include "tests/support/TestEnv.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

namespace test_StackJobs_local {

constexpr int kW = 320, kH = 240;

// The same job bodies as the production jobs, one after the other on the
// calling thread.
class SequentialJobs : public Stacking::IStackJobs
{
public:
    std::vector<Stacking::SDecoded> DecodeBatch(const QStringList &paths, int) override
    {
        std::vector<Stacking::SDecoded> decoded;
        for (const QString &path : paths) {
            float luminance = -1.0f;
            FIBITMAP *b = LoadImageToFiBitmap(path, &luminance, false).release();
            decoded.push_back({b, b ? luminance : -1.0f});
        }
        return decoded;
    }
    std::vector<int> AlignBatch(const std::vector<Stacking::SAlignJob> &jobs, int) override
    {
        std::vector<int> codes;
        for (const Stacking::SAlignJob &job : jobs) {
            CAlignmentThread thread;
            Stacking::FillAlignmentJob(thread, job);
            thread.m_iTaskIndex = job.worker;
            codes.push_back(Stacking::AlignmentCode(CAlignmentJobRunner::Production().Run(thread)));
        }
        return codes;
    }
};

// The production runner, recording the threads its jobs run on; the first
// `meet` jobs wait for each other (a generous ceiling guards the wait), so
// they can only all finish when they run at the same time.
class RecordingRunner : public IAlignmentJobRunner
{
public:
    explicit RecordingRunner(int meet) : m_iMeet(meet) {}
    int Run(CAlignmentThread &job) override
    {
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            kinds.push_back(job.m_eType);
            threads.insert(QThread::currentThread());
            const int arrived = ++m_iArrived;
            if (arrived <= m_iMeet) {
                m_Met.notify_all();
                if (!m_Met.wait_for(lock, std::chrono::seconds(120), [this] { return m_iArrived >= m_iMeet; }))
                    metTogether = false;
            }
        }
        const int r = CAlignmentJobRunner::Production().Run(job);
        std::lock_guard<std::mutex> lock(m_Mutex);
        results.push_back(r);
        return r;
    }
    void ConvertToMTB(int slot, const std::uint16_t *rgb, std::uint8_t *bitmap, int width, int height) override
    {
        CAlignmentJobRunner::Production().ConvertToMTB(slot, rgb, bitmap, width, height);
    }
    void SmoothMTB(int slot, int radius, int width, int height, std::uint8_t *bitmap, std::uint8_t *scratch) override
    {
        CAlignmentJobRunner::Production().SmoothMTB(slot, radius, width, height, bitmap, scratch);
    }
    float CalcMTBCongruence(const std::uint8_t *a, const std::uint8_t *b, int width, int height) override
    {
        return CAlignmentJobRunner::Production().CalcMTBCongruence(a, b, width, height);
    }
    float CalcImageCongruenceConstantSrc(int slot, const std::uint8_t *smoothed, std::uint8_t *scratch1,
                                         std::uint8_t *scratch2, const std::uint16_t *rgb, int width,
                                         int height) override
    {
        return CAlignmentJobRunner::Production().CalcImageCongruenceConstantSrc(slot, smoothed, scratch1, scratch2,
                                                                               rgb, width, height);
    }
    void ConvertToDeGhostMTB(bool local, const std::uint16_t *rgb, std::uint8_t *bitmap, int width,
                             int height) override
    {
        CAlignmentJobRunner::Production().ConvertToDeGhostMTB(local, rgb, bitmap, width, height);
    }

    std::vector<int> kinds, results;
    std::set<QThread *> threads;
    bool metTogether = true;

private:
    std::mutex m_Mutex;
    std::condition_variable m_Met;
    int m_iMeet, m_iArrived = 0;
};

// A light frame: the photograph shifted by (dx, dy) (edges repeated),
// scaled in brightness and optionally turned by 180 degrees, written as a
// 16-bit TIFF.
void writeFrame(const QString &path, const mptest::Buffer16 &photo, int dx, int dy, float gain, bool turned)
{
    FIBITMAP *b = FreeImage_AllocateT(FIT_RGB16, kW, kH);
    for (int y = 0; y < kH; ++y) {
        auto *row = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(b, kH - 1 - y));
        for (int x = 0; x < kW; ++x) {
            const int tx = turned ? kW - 1 - x : x, ty = turned ? kH - 1 - y : y;
            const int sx = std::clamp(tx - dx, 0, kW - 1), sy = std::clamp(ty - dy, 0, kH - 1);
            const std::uint16_t *p = &photo[(std::size_t(sy) * kW + std::size_t(sx)) * 3];
            const auto scale = [gain](std::uint16_t v) { return std::uint16_t(std::min(65535.0f, float(v) * gain)); };
            row[x].red = scale(p[0]);
            row[x].green = scale(p[1]);
            row[x].blue = scale(p[2]);
        }
    }
    ASSERT_TRUE(FreeImage_Save(FIF_TIFF, b, path.toLocal8Bit().constData()));
    FreeImage_Unload(b);
}

} // namespace test_StackJobs_local

using namespace test_StackJobs_local;

class StackJobsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MP_UI_Init("", 2); }
    static void TearDownTestSuite() { MP_UI_Release(); }
    void SetUp() override
    {
        MP_UI_GetLuminanzConvRGB(&m_fR, &m_fG, &m_fB);
        MP_UI_SetLuminanzConvRGB(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f);
        m_iMultithreading = MP_UI_GetUseMultithreadingMode();
        MP_UI_SetUseMultithreadingMode(1);
        MP_UI_SetAlignMTBSize(4);
        MP_UI_SetAlignQualityValues(1);
        MP_UI_CalcZoomTable(1);
    }
    void TearDown() override
    {
        CAlignmentThread::SetJobRunner(nullptr);
        MP_UI_SetUseMultithreadingMode(m_iMultithreading);
        MP_UI_SetLuminanzConvRGB(m_fR, m_fG, m_fB);
    }
    Stacking::SResult stack(Stacking::IStackJobs &jobs, const QStringList &paths)
    {
        Stacking::SEnvironment env;
        env.jobs = &jobs;
        env.threads = 4;
        env.disk = [](const QString &) { return platform::DiskFigures{}; };
        Stacking::SInput in;
        in.paths = paths;
        in.kind = Stacking::eLight;
        in.search = 0.5f;
        in.accuracy = 0.5f;
        in.artefactReduction = 1;
        return Stacking::CStackPipeline(env).Run(in);
    }
    float m_fR = 0, m_fG = 0, m_fB = 0;
    int m_iMultithreading = 0;
};

// Five light frames (one brighter, one upside down, all but the first
// shifted): in batches of four, the second batch's three alignments run
// side by side off the calling thread, and the sums equal those of the
// sequential jobs bit for bit. The alignment did its work: the stack lies
// far closer to five times the first frame than the unaligned stack.
TEST_F(StackJobsTest, SchedulerJobsStackLikeTheSequentialOnes)
{
    const mptest::Buffer16 photo = mptest::photoRGB48(kW, kH, "/usr/share/backgrounds/mate/nature/Garden.jpg");
    ASSERT_EQ(photo.size(), std::size_t(kW) * kH * 3);
    const QString dir = testenv::makeTempDir("stackjobs");
    struct Frame
    {
        int dx, dy;
        float gain;
        bool turned;
    };
    const Frame frames[] = {{0, 0, 1.0f, false}, {3, -2, 1.0f, false}, {-4, 5, 1.15f, false},
                            {2, 1, 1.0f, true},  {-1, 3, 1.0f, false}};
    QStringList paths;
    for (int i = 0; i < 5; ++i) {
        paths << dir + QString("/IMG_%1.tif").arg(i + 1);
        writeFrame(paths.last(), photo, frames[i].dx, frames[i].dy, frames[i].gain, frames[i].turned);
    }

    CAlignmentThread::SetJobRunner(&CAlignmentJobRunner::Production());
    SequentialJobs sequential;
    const Stacking::SResult reference = stack(sequential, paths);

    test_StackJobs_local::RecordingRunner recorder(3);
    CAlignmentThread::SetJobRunner(&recorder);
    Stacking::CSchedulerStackJobs production(false);
    const Stacking::SResult pooled = stack(production, paths);

    EXPECT_EQ(recorder.kinds, std::vector<int>(4, eAlignScrollRotateZoom));
    EXPECT_TRUE(recorder.metTogether) << "the first batch's alignments did not run side by side";
    EXPECT_EQ(recorder.threads.count(QThread::currentThread()), 0u);
    EXPECT_GE(recorder.threads.size(), 3u);
    for (int r : recorder.results)
        EXPECT_EQ(Stacking::AlignmentCode(r), 0) << r;

    EXPECT_EQ(pooled.count, 5);
    EXPECT_EQ(pooled.count, reference.count);
    EXPECT_EQ(pooled.notAligned, reference.notAligned);
    EXPECT_EQ(std::make_pair(pooled.width, pooled.height), std::make_pair(kW, kH));
    ASSERT_EQ(pooled.sums.size(), reference.sums.size());
    EXPECT_TRUE(pooled.sums == reference.sums) << "the stacks differ";

    // Away from the repeated edges, against five times the first frame.
    const auto distance = [&](const std::vector<std::uint32_t> &sums) {
        double d = 0;
        for (int y = 12; y < kH - 12; ++y)
            for (int x = 12; x < kW - 12; ++x)
                for (int c = 0; c < 3; ++c) {
                    const std::size_t at = (std::size_t(y) * kW + std::size_t(x)) * 3 + std::size_t(c);
                    d += std::abs(double(sums[at]) - 5.0 * double(photo[at]));
                }
        return d;
    };
    struct NoAlignment : SequentialJobs
    {
        std::vector<int> AlignBatch(const std::vector<Stacking::SAlignJob> &jobs, int) override
        {
            return std::vector<int>(jobs.size(), 0);
        }
    } unaligned;
    const Stacking::SResult loose = stack(unaligned, paths);
    ASSERT_EQ(loose.sums.size(), pooled.sums.size());
    EXPECT_LT(distance(pooled.sums), 0.5 * distance(loose.sums));
}

// The codes of a finished alignment job: only a search that could not run
// leaves the frame out; a flat frame, one already in place and one no
// search improved are added.
TEST(StackJobsRules, OnlyASearchThatCouldNotRunLeavesTheFrameOut)
{
    const std::pair<int, int> cases[] = {{MP_ALIGN_FOUND, 0},       {MP_ALIGN_NO_MEMORY, -1},
                                         {MP_ALIGN_NO_IMAGE, -1},   {MP_ALIGN_FLAT, 0},
                                         {MP_ALIGN_ALREADY_EQUAL, 0}, {MP_ALIGN_NOT_BETTER, 0}};
    for (const auto &[result, code] : cases)
        EXPECT_EQ(Stacking::AlignmentCode(result), code) << result;
}
