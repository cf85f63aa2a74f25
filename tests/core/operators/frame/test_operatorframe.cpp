#include "core/operators/frame/MP_operatorframe.h"

#include "core/pixels/MP_boxblur.h"
#include "core/pixels/MP_boxblur_looking.h"
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "tests/support/CancelLooks.h"
#include "tests/support/Fixtures.h"
#include "tests/support/PageResidency.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace test_operatorframe_local {

namespace {

// Counts how often each row was visited by a main-pass task.
std::vector<std::atomic<int>> *g_rows = nullptr;
std::atomic<int> g_bandsEnded{0};
void countRows(TaskFuncParams tp)
{
    for (int y = tp.y_start; y < tp.y_end; ++y)
        (*g_rows)[y].fetch_add(1);
    g_bandsEnded.fetch_add(1);
}

// Every message and how many bands had ended when it came.
std::mutex g_msgMutex;
std::vector<float> g_messages;
std::vector<int> g_endedAtMessage;
void sink(int, float v)
{
    std::lock_guard<std::mutex> lock(g_msgMutex);
    g_messages.push_back(v);
    g_endedAtMessage.push_back(g_bandsEnded.load());
}

struct ThreadGuard {
    int old = MP_idealThreadCount;
    explicit ThreadGuard(int n) { MP_UI_SetIdealThreadCount(n); }
    ~ThreadGuard() { MP_UI_SetIdealThreadCount(old); }
};

MP_Params blankParams()
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.3f;
    p.lumg = 0.59f;
    p.lumb = 0.11f;
    return p;
}

} // namespace

TEST(OperatorFrame, EveryRowOnceForAnyBandLayout)
{
    struct Case {
        int threads, height, chunks;
    } cases[] = {{8, 3, 1}, {1, 385, 6}, {8, 3074, 6}, {4, 1000, 3}, {3, 1, 1}, {32, 7, 1}};
    for (const Case &c : cases) {
        ThreadGuard guard(c.threads);
        EXPECT_EQ(MP_frameChunkCount(c.height), c.chunks);
        std::vector<std::atomic<int>> rows(c.height);
        g_rows = &rows;
        MP_Params p = blankParams();
        EXPECT_TRUE(MP_frameRunMain(countRows, MP_frameTask(&p), c.height, 0));
        for (int y = 0; y < c.height; ++y)
            ASSERT_EQ(rows[y].load(), 1) << "threads " << c.threads << " height " << c.height << " row " << y;
        std::vector<std::atomic<int>> rows2(c.height);
        g_rows = &rows2;
        EXPECT_TRUE(MP_frameRunRows(countRows, MP_frameTask(&p), c.height, MP_frameBands()));
        for (int y = 0; y < c.height; ++y)
            ASSERT_EQ(rows2[y].load(), 1);
    }
    g_rows = nullptr;
}

TEST(OperatorFrame, ProgressFollowsChunkEndsAndCadence)
{
    ThreadGuard guard(1);
    MP_SetProgressSink(sink);
    mp_progress::_category = 3;
    mp_progress::_progressstart = 0.25f;
    mp_progress::_progressdelta = 0.5f;
    MP_Params p = blankParams();
    std::vector<std::atomic<int>> rows(1088);
    g_rows = &rows;
    g_messages.clear();
    MP_frameRunMain(countRows, MP_frameTask(&p), 50, 8); // one chunk
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_FLOAT_EQ(g_messages[0], 0.75f);
    g_messages.clear();
    ASSERT_EQ(MP_frameChunkCount(1088), 17);
    MP_frameRunMain(countRows, MP_frameTask(&p), 1088, 8); // messages after chunks 0, 8, 16
    ASSERT_EQ(g_messages.size(), 3u);
    EXPECT_NEAR(g_messages[0], 0.25f + 0.5f * 64.0f / 1088.0f, 1e-5f);
    EXPECT_FLOAT_EQ(g_messages[2], 0.75f);
    MP_SetProgressSink(nullptr);
    g_rows = nullptr;
    mp_progress::_progressstart = 0.0f;
    mp_progress::_progressdelta = 1.0f;
}

// The merged schedule (every band queued at once, one wait) visits every
// row once and sends the messages of the chunked one, value for value,
// none before as many bands have ended as the chunked one had run.
TEST(OperatorFrame, MergedChunksKeepRowsAndMessages)
{
    MP_SetProgressSink(sink);
    mp_progress::_category = 3;
    MP_Params p = blankParams();
    struct Case {
        int threads, height, cadence;
    } cases[] = {{1, 1088, 8}, {8, 3074, 8}, {6, 4000, 8}, {4, 1000, 1}, {3, 7, 8}, {8, 2000, 0}};
    for (const Case &c : cases) {
        ThreadGuard guard(c.threads);
        std::vector<float> messages[2];
        std::vector<int> ended[2];
        for (int merged = 0; merged < 2; ++merged) {
            std::vector<std::atomic<int>> rows(c.height);
            g_rows = &rows;
            g_messages.clear();
            g_endedAtMessage.clear();
            g_bandsEnded = 0;
            if (merged)
                MP_frameRunMainEveryBandMerged(countRows, MP_frameTask(&p), c.height, c.cadence);
            else
                MP_frameRunMainEveryBand(countRows, MP_frameTask(&p), c.height, c.cadence);
            for (int y = 0; y < c.height; ++y)
                ASSERT_EQ(rows[y].load(), 1) << "threads " << c.threads << " height " << c.height << " row " << y;
            messages[merged] = g_messages;
            ended[merged] = g_endedAtMessage;
        }
        EXPECT_EQ(messages[1], messages[0]) << "threads " << c.threads << " height " << c.height;
        for (std::size_t m = 0; m < ended[0].size() && m < ended[1].size(); ++m)
            EXPECT_GE(ended[1][m], ended[0][m]) << "threads " << c.threads << " height " << c.height << " message " << m;
        EXPECT_EQ(messages[0].empty(), c.cadence == 0);
    }
    MP_SetProgressSink(nullptr);
    g_rows = nullptr;
}

// Under the merged schedule a band of a later chunk starts while the first
// chunk still runs (there is no wait between them, not even for the first
// chunk's progress message): the first band waits for one from the second
// half of the picture, which the chunked schedule would only start after
// the first band ended.
namespace {
std::atomic<bool> g_laterStarted{false}, g_firstSawLater{false};
int g_half = 0;
std::chrono::steady_clock::time_point g_until;
void firstWaitsForLater(TaskFuncParams tp)
{
    if (tp.y_start >= g_half)
        g_laterStarted.store(true);
    if (tp.y_start != 0)
        return;
    while (!g_laterStarted.load() && std::chrono::steady_clock::now() < g_until)
        std::this_thread::yield();
    g_firstSawLater.store(g_laterStarted.load());
}
} // namespace

TEST(OperatorFrame, MergedChunksRunWithoutWaitsBetweenThem)
{
    ThreadGuard guard(4);
    const int height = 2048;
    ASSERT_GE(MP_frameChunkCount(height), 4);
    g_half = height / 2;
    g_until = testsupport::Deadline();
    MP_Params p = blankParams();
    for (int cadence : {0, 8}) {
        g_laterStarted = false, g_firstSawLater = false;
        MP_frameRunMainEveryBandMerged(firstWaitsForLater, MP_frameTask(&p), height, cadence);
        EXPECT_TRUE(g_firstSawLater.load()) << "cadence " << cadence;
    }
}

TEST(OperatorFrame, CancelQueuesNothingAndFinishKeepsDestination)
{
    MP_Params p = blankParams();
    std::vector<std::atomic<int>> rows(100);
    g_rows = &rows;
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_FALSE(MP_frameRunMain(countRows, MP_frameTask(&p), 100, 0));
    EXPECT_FALSE(MP_frameRunTable(countRows, MP_frameTask(&p)));
    unsigned short out[3] = {1, 2, 3}, dst[3] = {7, 8, 9};
    EXPECT_EQ(MP_frameFinish(true, out, dst, 1), MP_FRAME_CANCELLED);
    MP_UI_SetIsCalculatingCancelRequest(0);
    for (int y = 0; y < 100; ++y)
        ASSERT_EQ(rows[y].load(), 0);
    EXPECT_EQ(dst[0], 7);
    EXPECT_EQ(MP_frameFinish(true, out, dst, 1), MP_FRAME_OK);
    EXPECT_EQ(dst[2], 3);
    g_rows = nullptr;
}

// Fresh memory is first touched in rows that look at the cancel request:
// the rows end as 0, and a cancel request stops the pass before the next
// row, with the rows not reached as they were.
TEST(OperatorFrame, TouchRowsClearsEveryRowAndStopsAtACancelRequest)
{
    constexpr int H = 37;
    constexpr std::size_t kRowBytes = 23 * 6;
    std::vector<unsigned char> image;
    auto run = [&] {
        image.assign(H * kRowBytes, 0xA5);
        return MP_frameTouchRows(image.data(), kRowBytes, H) ? 0 : MP_ERR_CANCELLED;
    };
    auto clearedRows = [&] {
        int n = 0;
        for (int y = 0; y < H; ++y) {
            const auto row = image.begin() + std::ptrdiff_t(y * kRowBytes);
            const bool zero = std::all_of(row, row + std::ptrdiff_t(kRowBytes), [](unsigned char c) { return c == 0; });
            const bool kept = std::all_of(row, row + std::ptrdiff_t(kRowBytes), [](unsigned char c) { return c == 0xA5; });
            EXPECT_TRUE(zero || kept) << "row " << y;
            n += zero ? 1 : 0;
        }
        return n;
    };
    for (int threads : {1, 3}) {
        ThreadGuard guard(threads);
        const cancellooks::Looks looks = cancellooks::timeLooks(run);
        EXPECT_EQ(looks.rc, 0);
        EXPECT_EQ(clearedRows(), H);
        // A look before each row, and the bands' own.
        EXPECT_GE(looks.looks(), H);
    }
    ThreadGuard one(1);
    for (int at : {1, H / 2, H}) {
        const cancellooks::Answer a = cancellooks::cancelAtLook(at, run);
        ASSERT_TRUE(a.requested);
        EXPECT_EQ(a.rc, MP_ERR_CANCELLED);
        EXPECT_LT(clearedRows(), at) << "cancel at look " << at;
    }
}

// The row copy that fills fresh temporaries: every row exactly, on one
// thread and on several; a look before each row, so that a request at the
// middle look stops it with rows left uncopied.
TEST(OperatorFrame, RowCopyLooksBeforeEachRowAndStopsOnACancel)
{
    const int rows = 37;
    const std::size_t rowBytes = 14;
    std::vector<unsigned char> src(rows * rowBytes);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = (unsigned char)(i * 7 + 3);
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        ThreadGuard guard(threads);
        std::vector<unsigned char> dst(src.size(), 0);
        constexpr int kMany = 1 << 20;
        MP_SetCancelRequestAfterLooks(kMany);
        EXPECT_TRUE(MP_frameCopyRows(dst.data(), src.data(), rowBytes, rows));
        const int looks = kMany - MP_CancelRequestLooksLeft();
        MP_SetCancelRequestAfterLooks(0);
        EXPECT_EQ(dst, src);
        EXPECT_GE(looks, rows);
        std::vector<unsigned char> part(src.size(), 0);
        MP_SetCancelRequestAfterLooks(looks / 2);
        EXPECT_FALSE(MP_frameCopyRows(part.data(), src.data(), rowBytes, rows));
        MP_SetCancelRequestAfterLooks(0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_NE(part, src);
    }
}

using testsupport::everyPageResident;

// A large work block and a grown scratch buffer come with every page
// touched, in bands that look at the cancel request: a kernel never meets
// fresh memory, whose first touch is a long stretch on a large picture, in
// a pass that runs to its end. A cancel request that stops the touch still
// gives the buffer; the scratch buffer's next request touches it whole,
// keeping what it holds.
TEST(OperatorFrame, LargeBuffersComeWithEveryPageTouchedInBandsThatLook)
{
    constexpr std::size_t kBytes = std::size_t(48) << 20;
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        ThreadGuard guard(threads);
        MP_ClearBuffer();
        void *block = nullptr, *scratch = nullptr;
        const cancellooks::Looks looks = cancellooks::timeLooks([&] {
            block = MP_frameAlloc(kBytes);
            scratch = MP_frameScratch(kBytes);
            return 0;
        });
        ASSERT_NE(block, nullptr);
        ASSERT_NE(scratch, nullptr);
        EXPECT_TRUE(everyPageResident(block, kBytes));
        EXPECT_TRUE(everyPageResident(scratch, kBytes));
        // A look at least every few megabytes of each.
        EXPECT_GE(looks.looks(), 2 * int(kBytes >> 22));
        MP_frameFree(block);

        MP_ClearBuffer();
        MP_SetCancelRequestAfterLooks(2);
        scratch = MP_frameScratch(kBytes);
        MP_SetCancelRequestAfterLooks(0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        ASSERT_NE(scratch, nullptr);
        EXPECT_FALSE(everyPageResident(scratch, kBytes));
        auto *bytes = static_cast<unsigned char *>(scratch);
        bytes[0] = 0x5A;
        bytes[kBytes / 2] = 0xA5;
        EXPECT_EQ(MP_frameScratch(kBytes / 4), scratch);
        EXPECT_TRUE(everyPageResident(scratch, kBytes));
        EXPECT_EQ(bytes[0], 0x5A);
        EXPECT_EQ(bytes[kBytes / 2], 0xA5);
    }
    MP_ClearBuffer();
}

TEST(OperatorFrame, BandFailureReturnsMinusOneAndKeepsDestination)
{
    MP_frameBegin(1, 1, nullptr, 3, 1);
    MP_frameBlock.failure->set();
    unsigned short out[3] = {1, 2, 3}, dst[3] = {7, 8, 9};
    EXPECT_EQ(MP_frameFinish(true, out, dst, 1), MP_FRAME_NOBUFFER);
    EXPECT_EQ(dst[0], 7);
    MP_frameBegin(1, 1, nullptr, 3, 1);
    EXPECT_EQ(MP_frameFinish(true, out, dst, 1), MP_FRAME_OK);
}

namespace {
struct RowValues {
    float gain = 0.0f;
    int offset = 0;
    float colour[3] = {};
};
std::vector<float> *g_rowValues = nullptr;
void writeRowValues(TaskFuncParams tp)
{
    const RowValues v = MP_frameValues<RowValues>();
    for (int y = tp.y_start; y < tp.y_end; ++y)
        (*g_rowValues)[std::size_t(y)] = v.gain * float(y + v.offset) + v.colour[2];
}
} // namespace

// An operator's value struct reaches every band on the pool's threads, and
// the next run starts without it.
TEST(OperatorFrame, ValuesReachEveryBandAndEndWithTheRun)
{
    ThreadGuard threads(4);
    const int H = 37;
    std::vector<float> rows(H, -1.0f);
    g_rowValues = &rows;
    MP_frameBegin(5, H, nullptr, 3, 1);
    RowValues v;
    v.gain = 0.5f, v.offset = 3, v.colour[2] = 0.25f;
    MP_frameSetValues(v);
    MP_Params p = blankParams();
    ASSERT_TRUE(MP_frameRunRows(writeRowValues, MP_frameTask(&p), H, MP_frameBands()));
    g_rowValues = nullptr;
    for (int y = 0; y < H; ++y)
        EXPECT_EQ(rows[std::size_t(y)], 0.5f * float(y + 3) + 0.25f) << y;
    MP_frameBegin(5, H, nullptr, 3, 1);
    EXPECT_EQ(MP_frameBlock.valuesType, nullptr);
    for (unsigned char c : MP_frameBlock.values)
        ASSERT_EQ(c, 0);
}

TEST(OperatorFrame, WorkImagesAndAllocationLimit)
{
    unsigned short *out = nullptr, *lum = nullptr;
    ASSERT_TRUE(MP_frameWorkImages(5, 3, true, true, &out, &lum));
    EXPECT_EQ(lum, out + 5 * 3 * 3);
    EXPECT_FALSE(MP_frameWorkImages(0, 3, true, true, &out, &lum));
    EXPECT_EQ(out, nullptr);
    MP_frameSetAllocLimit(64);
    EXPECT_FALSE(MP_frameWorkImages(5, 3, true, false, &out, &lum));
    EXPECT_EQ(MP_frameAlloc(65), nullptr);
    MP_FrameColumns cols;
    EXPECT_EQ(MP_frameColumnsInit(&cols, 100, 2, false), -1);
    MP_frameSetAllocLimit(0);
}

TEST(OperatorFrame, ColumnTablesClampOrWrap)
{
    MP_FrameColumns c;
    ASSERT_EQ(MP_frameColumnsInit(&c, 3, 4, false), 0);
    const int clampExp[] = {0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2};
    for (int x = -4; x < 7; ++x)
        EXPECT_EQ(c.at()[x], clampExp[x + 4]) << x;
    MP_frameColumnsFree(&c);
    ASSERT_EQ(MP_frameColumnsInit(&c, 3, 4, true), 0);
    const int wrapExp[] = {2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0};
    for (int x = -4; x < 7; ++x)
        EXPECT_EQ(c.at()[x], wrapExp[x + 4]) << x;
    MP_frameColumnsFree(&c);
    // Radii beyond the capacity are cut to it.
    ASSERT_EQ(MP_frameColumnsInit(&c, 2, 100000, true), 0);
    EXPECT_EQ(c.radius, int(MP_FRAME_RADIUS_MAX));
    MP_frameColumnsFree(&c);
}

TEST(OperatorFrame, ParametersAreClampedAndNanSafe)
{
    MP_Params p = blankParams();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    p.p[0][0] = nan;
    EXPECT_EQ(MP_frameSlider(&p, 0), 0.0f);
    p.p[0][0] = 7.0f;
    EXPECT_EQ(MP_frameSlider(&p, 0), 1.0f);
    EXPECT_EQ(MP_frameSlider(&p, 99), 0.0f);
    p.p[2][0] = 0.9f;
    EXPECT_EQ(MP_frameLayerMode(&p, 2), 0);
    // Mode numbers go up to 68; numbers that name no mode blend as Normal.
    for (auto [in, mode] : {std::pair{68.0f, 68}, std::pair{67.5f, 67}, std::pair{66.0f, 66}, std::pair{1e30f, 0},
                            std::pair{69.0f, 0}, std::pair{-3.0f, 0}, std::pair{nan, 0}}) {
        p.p[2][0] = in;
        EXPECT_EQ(MP_frameLayerMode(&p, 2), mode) << in;
    }
    p.p[2][1] = nan;
    EXPECT_EQ(MP_frameOpacity(&p, 2), 1.0f);
    p.p[2][1] = 99.9f;
    EXPECT_LT(MP_frameOpacity(&p, 2), 1.0f);

    // Full or reduced task.
    p.geometry_needed = 0;
    EXPECT_FALSE(MP_frameIsFull(0, 1.0f, &p));
    EXPECT_TRUE(MP_frameIsFull(0, 0.999f, &p));
    EXPECT_TRUE(MP_frameIsFull(1, 1.0f, &p));
    p.geometry_needed = 1;
    EXPECT_TRUE(MP_frameIsFull(0, 1.0f, &p));

    // Radii limited to the table capacity.
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1e9f;
    EXPECT_EQ(MP_frameKernelRadius(500.0f, 1.0f, &p, 500), 500);
    p.unit_kernel_multiplier = nan;
    EXPECT_EQ(MP_frameKernelRadius(500.0f, 1.0f, &p, 500), 0);
    // Made small by the render scale; a record's scale that is not a
    // number in (0, 1) is a full-size run.
    p.unit_kernel_multiplier = 1.0f;
    for (const float scale : {0.5f, 1.0f, 0.0f, -0.5f, nan, 3.0f}) {
        p.previewscalingfactor = scale;
        EXPECT_EQ(MP_frameKernelRadius(50.0f, 0.3f, &p, 500), scale == 0.5f ? 7 : 15) << scale;
    }

    // Luminance weights that sum past 1 never give Y above 65535.
    p.lumr = p.lumg = p.lumb = 1.0f;
    const MP_FrameLumWeights w = MP_frameLumWeights(&p);
    EXPECT_LE(w.r + w.g + w.b, 16384);
    EXPECT_LE(MP_frameLum14(w, 65535, 65535, 65535), 65535);
    p.lumr = nan;
    EXPECT_EQ(MP_frameLumWeights(&p).r, 0);
}

TEST(OperatorFrame, SampleConversions)
{
    // A sample of 257 comes back as 256 through the two conversions.
    EXPECT_EQ(MP_frameF2S(MP_frameS2F(257)), 256);
    EXPECT_EQ(MP_frameF2S(MP_frameS2F(65535)), 65535);
    EXPECT_EQ(MP_frameF2S(1.5f), 65535);
    EXPECT_EQ(MP_frameF2S(-0.5f), 0);
    EXPECT_EQ(MP_frameF2S(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(MP_frameRaw2S(70000.0f), 65535);
    EXPECT_EQ(MP_frameRaw2S(1234.9f), 1234);
}

TEST(OperatorFrame, LuminanceAndSplinePrePasses)
{
    MP_Params p = blankParams();
    const float xs[6] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1};
    for (int k = 0; k < 6; ++k) {
        p.p[1][2 * k] = xs[k];
        p.p[1][2 * k + 1] = 1.0f;
    }
    std::vector<unsigned short> src = {65535, 0, 0, 0, 65535, 0, 1000, 2000, 3000};
    std::vector<unsigned short> lum(3);
    MP_frameBegin(3, 1, src.data(), 3, 1);
    MP_frameBlock.lum = lum.data();
    ASSERT_TRUE(MP_frameRunRows(MP_frameLumRows, MP_frameTask(&p), 1, MP_frameBands()));
    const MP_FrameLumWeights w = MP_frameLumWeights(&p);
    EXPECT_EQ(lum[0], (w.r * 65535) >> 14);
    EXPECT_EQ(lum[2], (w.r * 1000 + w.g * 2000 + w.b * 3000) >> 14);
    MP_temp2_table[12345] = -1.0f;
    ASSERT_TRUE(MP_frameRunTable(MP_frameSplinePiece, MP_frameTask(&p)));
    EXPECT_FLOAT_EQ(MP_temp2_table[0], 1.0f);
    EXPECT_FLOAT_EQ(MP_temp2_table[12345], 1.0f);
    EXPECT_FLOAT_EQ(MP_temp2_table[65535], 1.0f);
}

// The luminance row (a vector path where the processor has one) against
// the per-pixel formula: full-range samples with the extremes, widths
// below, at and past the vector steps, weights on one channel, summing to
// the limit, and weights the vector path does not take.
TEST(OperatorFrame, LuminanceRowEqualsThePerPixelFormula)
{
    const MP_FrameLumWeights weights[] = {{4898, 9617, 1867}, {16384, 0, 0}, {0, 0, 16384}, {5461, 5461, 5462},
                                          {0, 0, 0},          {9000, 9000, 9000}, {-100, 8000, 8000}};
    std::uint32_t state = 12345;
    std::vector<unsigned short> src(3 * 100);
    for (std::size_t i = 0; i < src.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        src[i] = i % 7 == 0 ? 65535 : i % 11 == 0 ? 0 : (unsigned short)(state >> 16);
    }
    // Every vector path this processor runs; on the plain one the SSE2 row
    // and the compiler's loop it replaced.
    struct Restore {
        MP_SimdPath path = MP_simdPath();
        ~Restore()
        {
            MP_frameLumSse2ForTest(true);
            MP_simdForcePath(path);
        }
    } restore;
    for (int path = MP_SIMD_PLAIN; path <= int(MP_simdWidestPath()); ++path)
        for (bool sse2 : {true, false}) {
            ASSERT_TRUE(MP_simdForcePath(MP_SimdPath(path)));
            MP_frameLumSse2ForTest(sse2);
            for (const MP_FrameLumWeights &w : weights)
                for (std::size_t width : {1, 8, 9, 15, 16, 17, 33, 100}) {
                    std::vector<unsigned short> lum(width);
                    MP_frameLumRow(src.data(), lum.data(), width, w);
                    for (std::size_t x = 0; x < width; ++x)
                        ASSERT_EQ(lum[x], (unsigned short)MP_frameLum14(w, src[3 * x], src[3 * x + 1], src[3 * x + 2]))
                            << "weights " << w.r << " " << w.g << " " << w.b << " width " << width << " at " << x
                            << " path " << MP_simdPathName(MP_SimdPath(path)) << " sse2 " << sse2;
                }
        }
}

// The work planes' cyclic blurs in bands, which look at cancel, store the
// single-threaded drivers' values bit for bit on one thread and on
// several, in the caller's temporary or their own: odd sizes, a radius past
// the height and past the width (capped at width - 1), a single row and a
// single column, signed and unsigned extremes; the unsigned split's last
// pass of radius 0 is skipped (K 1 in 2 passes).
TEST(OperatorFrame, TheCyclicBlursInBandsAreTheDriversBitForBit)
{
    struct Case {
        int w, h;
        int size; // the signed radius, the unsigned K
        int passes;
    } cases[] = {{37, 23, 4, 2}, {61, 9, 15, 2}, {12, 40, 30, 3}, {50, 1, 7, 2},
                 {1, 19, 3, 2},  {29, 31, 1, 1}, {20, 20, 1, 2},  {17, 11, 9, 3}};
    for (const Case &c : cases) {
        const std::size_t n = std::size_t(c.w) * std::size_t(c.h);
        std::vector<std::int16_t> s16(n);
        std::vector<std::uint16_t> u16(n);
        std::mt19937 rng(std::uint32_t(c.w * 131 + c.h));
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t v = i % 7 == 0 ? (i % 2 ? 65535u : 0u) : rng() % 65536u;
            u16[i] = std::uint16_t(v);
            s16[i] = std::int16_t(int(v) - 32768);
        }
        std::vector<std::int16_t> expectedS = s16;
        std::vector<std::uint16_t> expectedU = u16;
        ASSERT_EQ(MP_BlurSignedShortBufferNoClipPasses(c.size, c.passes, c.w, c.h, expectedS.data(), expectedS.data()),
                  0);
        ASSERT_EQ(MP_BlurUnsignedShortBufferNoClipSplit(c.size, c.passes, c.w, c.h, expectedU.data(), expectedU.data()),
                  0);
        for (int threads : {1, 4})
            for (bool ownTemp : {false, true}) {
                fixtures::ThreadCountGuard t(threads);
                std::vector<std::int16_t> planeS = s16, tempS(n);
                std::vector<std::uint16_t> planeU = u16, tempU(n);
                ASSERT_EQ(MP_frameCyclicBlur(planeS.data(), ownTemp ? nullptr : tempS.data(), c.w, c.h, c.size,
                                             c.passes),
                          MP_FRAME_OK);
                ASSERT_EQ(MP_frameCyclicBlurSplit(planeU.data(), ownTemp ? nullptr : tempU.data(), c.w, c.h, c.size,
                                                  c.passes),
                          MP_FRAME_OK);
                EXPECT_EQ(planeS, expectedS) << c.w << "x" << c.h << " r " << c.size << " threads " << threads;
                EXPECT_EQ(planeU, expectedU) << c.w << "x" << c.h << " K " << c.size << " threads " << threads;
            }
    }
}

// The work planes' blurs one pass a call store what one call of all passes
// stores, bit for bit, signed with the caller's temporary or the pool's,
// RGB48 and unsigned with its own split: odd sizes, a pass radius past the width (capped at width - 1), K
// below the pass count (no pass). Each call looks when it starts: a cancel
// at the second pass's look ends the blur with the cancel code, the first
// pass done.
TEST(OperatorFrame, TheBlursOnePassACallAreOneCallOfAllPasses)
{
    struct Case {
        int w, h, K, passes;
    } cases[] = {{37, 23, 8, 2}, {12, 40, 60, 3}, {50, 1, 7, 2}, {1, 19, 3, 2}, {29, 31, 1, 2}, {33, 21, 7, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " K " + std::to_string(c.K));
        const std::size_t n = std::size_t(c.w) * std::size_t(c.h);
        std::vector<std::int16_t> s16(n);
        std::vector<std::uint16_t> rgb(3 * n);
        std::mt19937 rng(std::uint32_t(c.w * 31 + c.h));
        for (std::size_t i = 0; i < 3 * n; ++i) {
            const std::uint32_t v = i % 7 == 0 ? (i % 2 ? 65535u : 0u) : rng() % 65536u;
            rgb[i] = std::uint16_t(v);
            if (i < n)
                s16[i] = std::int16_t(int(v) - 32768);
        }
        std::vector<std::int16_t> wantS = s16, tempS(n);
        std::vector<std::uint16_t> wantRgb = rgb;
        ASSERT_EQ(MP_MT_BlurSignedShortBufferKernelSize(c.K, c.passes, c.w, c.h, wantS.data(), wantS.data(), 2, 2), 0);
        ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(c.K, c.passes, c.w, c.h, wantRgb.data(), wantRgb.data(), 6,
                                                           6),
                  0);
        for (bool ownTemp : {false, true}) {
            std::vector<std::int16_t> plane = s16;
            EXPECT_EQ(MP_frameBlurPasses(plane.data(), ownTemp ? nullptr : tempS.data(), c.w, c.h, c.K, c.passes), 0);
            EXPECT_EQ(plane, wantS) << "own temporary " << ownTemp;
        }
        std::vector<std::uint16_t> image = rgb;
        EXPECT_EQ(MP_frameBlurPasses(image.data(), c.w, c.h, c.K, c.passes), 0);
        EXPECT_EQ(image, wantRgb);
        // The unsigned plane's split: the last pass shorter, or none.
        std::vector<std::uint16_t> grey(rgb.begin(), rgb.begin() + std::ptrdiff_t(n)), wantGrey = grey;
        ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(c.K, c.passes, c.w, c.h, wantGrey.data(), wantGrey.data(),
                                                          2, 2),
                  0);
        EXPECT_EQ(MP_frameBlurPassesCeiling(grey.data(), c.w, c.h, c.K, c.passes), 0);
        EXPECT_EQ(grey, wantGrey);
    }
    // A cancel at the look of the second call.
    const int w = 40, h = 30;
    std::vector<std::uint16_t> image(std::size_t(w) * h * 3, 0), onePass;
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = std::uint16_t(i * 2654435761u >> 16);
    onePass = image;
    ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSize(5, 1, w, h, onePass.data(), onePass.data(), 6, 6), 0);
    constexpr int kMany = 1 << 20;
    MP_SetCancelRequestAfterLooks(kMany);
    std::vector<std::uint16_t> counted = image;
    ASSERT_EQ(MP_MT_BlurUnsignedShort3BufferKernelSizeLooking(5, 1, w, h, counted.data(), counted.data()), 0);
    const int looksOfACall = kMany - MP_CancelRequestLooksLeft();
    MP_SetCancelRequestAfterLooks(looksOfACall + 1);
    EXPECT_EQ(MP_frameBlurPasses(image.data(), w, h, 10, 2), MP_ERR_CANCELLED);
    MP_SetCancelRequestAfterLooks(0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(image, onePass);
    // So does the unsigned plane's: K 9 in three passes of 3, the first done.
    std::vector<std::uint16_t> grey(image.begin(), image.begin() + std::ptrdiff_t(w) * h), greyOnePass = grey;
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(3, 1, w, h, greyOnePass.data(), greyOnePass.data(), 2, 2), 0);
    MP_SetCancelRequestAfterLooks(kMany);
    std::vector<std::uint16_t> greyCounted = grey;
    ASSERT_EQ(MP_MT_BlurUnsignedShortBufferKernelSize(3, 1, w, h, greyCounted.data(), greyCounted.data(), 2, 2), 0);
    const int looksOfAGreyCall = kMany - MP_CancelRequestLooksLeft();
    MP_SetCancelRequestAfterLooks(looksOfAGreyCall + 1);
    EXPECT_EQ(MP_frameBlurPassesCeiling(grey.data(), w, h, 9, 3), MP_ERR_CANCELLED);
    MP_SetCancelRequestAfterLooks(0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(grey, greyOnePass);
}

} // namespace test_operatorframe_local
