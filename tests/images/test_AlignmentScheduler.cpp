// The alignment scheduler: batch order and limit, task lists, the kinds
// built here and the hand-over of the others to the job runner.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "SeriesFakes.h"
#include "core/runtime/MP_settings.h"
#include "images/AlignmentScheduler.h"

using namespace seriesfakes;

namespace {

// Drives CAlignmentScheduler through Enqueue, Process and AllFinished and reads the outcome from
// the job objects or, where a CRecordingRunner exists, from the records it kept. RunForty supplies
// the same forty jobs to the ordering tests, which differ in the multithreading mode and so in the
// expected batches. That mode is a global setting: MultithreadingScope stores the old value and
// its destructor writes it back, also when an ASSERT leaves the test early.
struct MultithreadingScope {
    explicit MultithreadingScope(int on) : saved(MP_UI_GetUseMultithreadingMode()) { MP_UI_SetUseMultithreadingMode(on); }
    ~MultithreadingScope() { MP_UI_SetUseMultithreadingMode(saved); }
    int saved;
};

// Queues 40 luminance-map jobs tagged 0..39 whose task list is preset to
// their tag, as callers that use the exposure index do.
std::vector<SJobRecord> RunForty(CRecordingRunner &runner)
{
    CAlignmentScheduler scheduler(4);
    for (int i = 0; i < 40; ++i) {
        CAlignmentThread *job = scheduler.Enqueue(eLuminanceMap);
        job->m_iTag = i;
        // The preset runs up to 39, so a caller can tell from the records whether the scheduler
        // replaced it: job 39 has to come back with a list below 32.
        job->m_iTaskIndex = i;
    }
    EXPECT_TRUE(scheduler.Process());
    EXPECT_TRUE(scheduler.AllFinished());
    std::vector<SJobRecord> jobs = runner.jobs;
    // With several threads the order of the records need not be the queue order. Sorting by tag
    // makes jobs[i] the i-th queued job, which the callers' index loops rely on.
    std::sort(jobs.begin(), jobs.end(), [](const SJobRecord &a, const SJobRecord &b) { return a.tag < b.tag; });
    return jobs;
}

} // namespace

TEST(AlignmentScheduler, EmptyProcessReturnsAtOnce)
{
    CAlignmentScheduler scheduler(1);
    EXPECT_TRUE(scheduler.AllFinished());
    EXPECT_TRUE(scheduler.Process());
}

TEST(AlignmentScheduler, WithoutMultithreadingFortyJobsRunOneAfterAnother)
{
    MultithreadingScope mt(0);
    CRecordingRunner runner;
    const std::vector<SJobRecord> jobs = RunForty(runner);
    EXPECT_EQ(runner.maxRunning, 1);
    ASSERT_EQ(jobs.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        // A batch of one has only position 0, so even job 39, preset to 39, must have run on list
        // 0.
        EXPECT_EQ(jobs[i].taskIndex, 0) << i;
        if (i > 0) {
            EXPECT_GT(jobs[i].startSeq, jobs[i - 1].endSeq) << i; // strictly after, in queue order
        }
    }
}

TEST(AlignmentScheduler, WithMultithreadingBatchesOfThirtyTwo)
{
    MultithreadingScope mt(1);
    CRecordingRunner runner;
    runner.gate = 32;
    const std::vector<SJobRecord> jobs = RunForty(runner);
    EXPECT_EQ(runner.maxRunning, 32);
    ASSERT_EQ(jobs.size(), 40u);
    // Neutral starting values for the maximum and minimum below; 1 << 60 lies far above the
    // sequence numbers of forty jobs.
    long long firstBatchEnd = 0, secondBatchStart = 1LL << 60;
    for (int i = 0; i < 32; ++i)
        firstBatchEnd = std::max(firstBatchEnd, jobs[i].endSeq);
    for (int i = 32; i < 40; ++i)
        secondBatchStart = std::min(secondBatchStart, jobs[i].startSeq);
    EXPECT_LT(firstBatchEnd, secondBatchStart) << "the last 8 start only after the first 32 ended";
}

TEST(AlignmentScheduler, TaskListIsThePositionInTheBatch)
{
    // A series of 40 exposures: the exposure index would name task lists 32
    // to 39, past the core's 32 lists.
    MultithreadingScope mt(1);
    CRecordingRunner runner;
    const std::vector<SJobRecord> jobs = RunForty(runner);
    ASSERT_EQ(jobs.size(), 40u);
    // Sets drop duplicates: 32 different values within 0..31 mean that the first batch used each
    // list exactly once. For the last 8 jobs only the range and the absence of duplicates are
    // checked.
    std::set<int> first, second;
    for (int i = 0; i < 40; ++i) {
        EXPECT_GE(jobs[i].taskIndex, 0) << i;
        EXPECT_LT(jobs[i].taskIndex, 32) << i;
        (i < 32 ? first : second).insert(jobs[i].taskIndex);
    }
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(second.size(), 8u);
}

TEST(AlignmentScheduler, KindsOutsideTheTableDoNothingOthersGoToTheRunner)
{
    MultithreadingScope mt(1);
    {
        CRecordingRunner runner;
        CAlignmentScheduler scheduler(1);
        CAlignmentThread *zero = scheduler.Enqueue(static_cast<EAlignmentType>(0));
        CAlignmentThread *beyond = scheduler.Enqueue(static_cast<EAlignmentType>(35));
        CAlignmentThread *deghost = scheduler.Enqueue(eDeGhost);
        scheduler.Process();
        EXPECT_EQ(zero->m_iResult, 0);
        EXPECT_EQ(beyond->m_iResult, 0);
        EXPECT_EQ(deghost->m_iResult, 1); // the runner's answer
        // One record for three jobs: kinds 0 and 35 ended with result 0 without reaching the
        // runner.
        ASSERT_EQ(runner.jobs.size(), 1u);
        EXPECT_EQ(runner.jobs[0].kind, eDeGhost);
    }
    // Without a runner a kind whose work is not built reports a missing
    // part instead of pretending success.
    CAlignmentScheduler scheduler(1);
    CAlignmentThread *map = scheduler.Enqueue(eLuminanceMap);
    CAlignmentThread *crop = scheduler.Enqueue(eCropExposure); // no exposure
    scheduler.Process();
    // The same code for two different causes: the map job finds no runner, the crop job has no
    // picture to work on.
    EXPECT_EQ(map->m_iResult, -2);
    EXPECT_EQ(crop->m_iResult, -2);
}

TEST(AlignmentScheduler, GhostMapBlurWithoutRunnerUsesTheRecordBlur)
{
    std::vector<std::int16_t> map(16 * 8, 0);
    map[4 * 16 + 8] = 16000;
    MP_Params params;
    std::memset(&params, 0, sizeof(params));
    params.p[0][0] = 4.0f;
    params.p[1][0] = 2.0f;
    CAlignmentScheduler scheduler(1);
    CAlignmentThread *job = scheduler.Enqueue(eBlurGhostMap);
    job->m_pWeightMap = map.data();
    job->m_iWidth = 16;
    job->m_iHeight = 8;
    // The job holds plain pointers to the local map and params, so both must stay alive until
    // Process has returned.
    job->m_pBlurParams = &params;
    scheduler.Process();
    EXPECT_EQ(job->m_iResult, 0);
    // The blur works in place on the single peak at x 8, y 4 (index 72): the peak must lose height
    // and its left neighbour, index 71, must gain some.
    EXPECT_LT(map[4 * 16 + 8], 16000);
    EXPECT_GT(map[4 * 16 + 7], 0);
}

TEST(AlignmentScheduler, UnprocessedJobsAreDeletedWithoutRunning)
{
    CRecordingRunner runner;
    {
        CAlignmentScheduler scheduler(1);
        for (int i = 0; i < 5; ++i)
            scheduler.Enqueue(eLuminanceMap);
        EXPECT_FALSE(scheduler.AllFinished());
    }
    // The runner outlives the scheduler, so a job started by the scheduler's destructor would
    // still show up here.
    EXPECT_TRUE(runner.jobs.empty());
}

TEST(AlignmentScheduler, BuiltInKindsTurnMirrorFlipAndCropTheExposure)
{
    // 3 x 2 picture, each pixel's red value its index.
    std::unique_ptr<CExposure> e(MakeGreyExposure(3, 2, 3, 2, 0, 0.5f));
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 6; ++i)
        e->m_pBuffer[i * 3] = static_cast<std::uint16_t>(i);
    // Reads m_iWidth at each call, so the row stride stays right after a quarter turn has changed
    // the width from 3 to 2.
    auto red = [&](int x, int y) { return e->m_pBuffer[(y * e->m_iWidth + x) * 3]; };
    // Each step works on the result of the one before. From rows 012/345 the right turn gives
    // 30/41/52, the left turn restores 012/345, the mirror gives 210/543 and the flip 543/210; the
    // last column lists the first value of each.
    struct {
        EAlignmentType kind;
        int w, h;
        std::uint16_t topLeft;
    } steps[] = {{eRotateRight, 2, 3, 3}, {eRotateLeft, 3, 2, 0}, {eMirror, 3, 2, 2}, {eFlip, 3, 2, 5}};
    for (const auto &s : steps) {
        CAlignmentScheduler scheduler(1);
        // The job only borrows the exposure; the unique_ptr keeps it alive for all four
        // schedulers.
        scheduler.Enqueue(s.kind)->m_pExposure = e.get();
        scheduler.Process();
        EXPECT_EQ(e->m_iWidth, s.w) << s.kind;
        EXPECT_EQ(e->m_iHeight, s.h) << s.kind;
        EXPECT_EQ(red(0, 0), s.topLeft) << s.kind;
    }
}
