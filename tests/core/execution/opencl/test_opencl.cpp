// Checks how the OpenCL manager plans, builds and runs kernels, and when it hands work to the CPU.
// The first tests call its planning and speed functions and need no device. The others use a
// fixture that sets up a CPU device, runs a test kernel through the manager and compares the image
// with a CPU function of the same arithmetic. Since a CPU fallback can give the same image,
// several tests also read the captured log to see which path ran. Settings, kernel registry and
// manager are shared by the process, so the fixture resets them around each test.
#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>

#include "core/execution/MP_dispatcher.h"
#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_settings.h"
#include "platform/Paths.h"
#include "tests/core/execution/opencl/opencl_testutil.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

namespace {

// ---- Pure parts: no device needed -------------------------------------------

TEST(OpenCLPlan, StripesOf1234RowsWithRadius10)
{
    // Each stripe yields up to 500 rows and also uploads the radius on both sides, as far as the
    // image has rows there. The second starts at 500 - 10 = 490 and takes 10 + 500 + 10 = 520
    // rows; the last starts at 990 and takes the remaining 244, of which 1234 - 1000 = 234 are
    // output. The field above counts the uploaded rows before the first output row.
    const auto plan = OpenCLManager::stripePlan(1234, 10);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].firstRow, 0);
    EXPECT_EQ(plan[0].uploadRows, 510);
    EXPECT_EQ(plan[0].outRows, 500);
    EXPECT_EQ(plan[0].above, 0);
    EXPECT_EQ(plan[1].firstRow, 490);
    EXPECT_EQ(plan[1].uploadRows, 520);
    EXPECT_EQ(plan[1].outRows, 500);
    EXPECT_EQ(plan[1].above, 10);
    EXPECT_EQ(plan[2].firstRow, 990);
    EXPECT_EQ(plan[2].uploadRows, 244);
    EXPECT_EQ(plan[2].outRows, 234);
}

TEST(OpenCLPlan, ImageOfExactlyKPlus500Rows)
{
    const int K = 30;
    // The first stripe already uploads all 530 rows but outputs only 500. The second therefore
    // covers the last 30, with 30 rows of context above and none below: 2 x 30 = 60.
    const auto plan = OpenCLManager::stripePlan(K + 500, K);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].uploadRows, K + 500);
    EXPECT_EQ(plan[0].outRows, 500);
    EXPECT_EQ(plan[1].firstRow, 500 - K);
    EXPECT_EQ(plan[1].uploadRows, 2 * K);
    EXPECT_EQ(plan[1].outRows, K);
    for (const auto &s : OpenCLManager::stripePlan(300, 50)) // never past the image
        EXPECT_LE(s.firstRow + s.uploadRows, 300);
}

TEST(OpenCLPlan, LocalSizeSearch)
{
    std::uint64_t x = 0, y = 0;
    // The group may hold at most 256 items and each side must divide its global size. 250 x 1 is
    // the best fit: 250 divides 1000, while three rows would leave room for only 50 columns, or
    // 150 items.
    OpenCLManager::chooseLocalSize(1000, 3, 1024, 1024, 256, &x, &y);
    EXPECT_EQ(x, 250u);
    EXPECT_EQ(y, 1u);
    OpenCLManager::chooseLocalSize(7, 13, 1024, 1024, 256, &x, &y); // primes: 7 x 13 > 256? no: 91
    EXPECT_EQ(x * y, 91u);
    OpenCLManager::chooseLocalSize(1, 1, 1024, 1024, 256, &x, &y);
    EXPECT_EQ(x * y, 1u);
}

TEST(OpenCLPlan, ProgramSourceDefines)
{
    const std::string text = OpenCLManager::buildProgramSource("BODY");
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
    // blank and the \r\n are part of the expected text.
    EXPECT_EQ(text.rfind("#define CL_DISABLE_PixelEnhance \r\n", 0), 0u); // the last added comes first
    EXPECT_NE(text.find("#define FEATURE_FILTERLIST_GEOMETRY \r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 4), "BODY");
    size_t lines = 0;
    // Searching on from p + 1 steps past the match just counted; without it the loop would find
    // the same define for ever.
    for (size_t p = text.find("#define "); p != std::string::npos; p = text.find("#define ", p + 1))
        ++lines;
    EXPECT_EQ(lines, 52u);
}

TEST(OpenCLSpeed, Decisions)
{
    // The quotient is (first + third) / second: (50 + 10) / 60 = 1.0 and (50 + 10) / 70 = 0.857. A
    // result of 1 means CPU, 0 means OpenCL.
    EXPECT_EQ(OpenCLManager::kernelSpeedDecision(50, 60, 10), 0); // q = 1.0: stays on OpenCL
    EXPECT_EQ(OpenCLManager::kernelSpeedDecision(50, 70, 10), 1); // q = 0.857: CPU
    EXPECT_EQ(OpenCLManager::kernelSpeedDecision(0, 0, 0), 0);    // NaN
    EXPECT_EQ(OpenCLManager::kernelSpeedDecision(97.99, 100, 0), 1);
    // The single-precision value nearest to 0.98 is about 0.98000002, slightly above the double
    // 0.98, so a quotient of exactly 0.98 still falls below the limit.
    EXPECT_EQ(OpenCLManager::kernelSpeedDecision(98.0, 100, 0), 1); // 0.98 < single-precision 0.98
    EXPECT_EQ(OpenCLManager::kernelSpeedDecision(98.01, 100, 0), 0);
}

TEST(OpenCLSpeed, KernelIniCounter)
{
    OpenCLManager *m = OpenCLManager::getInstance();
    const QString path = platform::userFolder() + "kernel.ini";
    // A file left by an earlier run would make the first load succeed, so it is removed before the
    // check.
    QFile::remove(path);
    EXPECT_FALSE(m->kernelSpeedFromSettings());
    forceCPU_MP_calcPixelDeNoiseMedian = 1;
    forceCPU_MP_calcPixelHDRsatlig = 1;
    // With 18 stored, the next load is the 19th and still counts; the one after it reaches the
    // limit.
    forceCPU_MP_loaded = 18;
    m->kernelSpeedToSettings();
    // The flag is cleared in memory, so the 1 expected after loading can only come from the file.
    forceCPU_MP_calcPixelDeNoiseMedian = 0;
    EXPECT_TRUE(m->kernelSpeedFromSettings());
    EXPECT_EQ(forceCPU_MP_loaded, 19);
    EXPECT_EQ(forceCPU_MP_calcPixelDeNoiseMedian, 1);
    // A separate settings object reads the file itself: the load has to write the raised counter
    // back, not just raise it in memory.
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("forceCPU_MP_loaded").toUInt(), 19u);
    // The 20th load: the results are stale; the file is left as it was.
    EXPECT_FALSE(m->kernelSpeedFromSettings());
    EXPECT_EQ(forceCPU_MP_loaded, 0);
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("forceCPU_MP_loaded").toUInt(), 19u);
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value("forceCPU_MP_calcPixelHDRsatlig").toUInt(), 1u);
    // These flags are globals that outlive the test, so they go back to 0 for the tests that
    // follow.
    forceCPU_MP_calcPixelDeNoiseMedian = 0;
    forceCPU_MP_calcPixelHDRsatlig = 0;
}

// ---- Device tests (PoCL's CPU device in CI) -----------------------------------

// The test kernel of the device program (opencltest::kTestKernel) with a
// CPU twin of the same arithmetic.
int cpuTwin(int w, int h, unsigned short *s, unsigned short *d, int, int, MP_Params *)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * w + x) * 3 + c;
                // The row number makes equal pixels differ from row to row. The sum can pass 65535
                // and then wraps as in the kernel: s = 0 in row 1 gives 65536, stored as 0.
                d[i] = static_cast<unsigned short>((65535 - s[i] + y) & 0xFFFF);
            }
    return 0;
}

// Each test gets an empty registry holding just the test kernel's CPU function, and a parameter
// record it may change. The device itself is set up only when the test calls initDevice, so limits
// for the device have to be set after that call.
class OpenCLDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a device the skip leaves SetUp at once and the test body does not run; params
        // then stays null, and TearDown is still called.
        if (!opencltest::haveCpuDevice())
            GTEST_SKIP() << "no OpenCL CPU device on this machine";
        opencltest::beginDeviceTest();
        // This has to follow beginDeviceTest, which empties the registry.
        ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelChromaticAberration", cpuTwin));
        OpenCLManager::destroy();
        params = std::make_unique<MP_Params>(fixtures::makeOperatorParams(1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f));
        params->p[0][0] = 0.5f;
        params->kernel_exponent = 4.0f;
        params->loopstep = 1;
    }
    void TearDown() override
    {
        // The sink is removed first, so that a cancelling sink cannot react to the progress of a
        // later test.
        MP_SetProgressSink(nullptr);
        opencltest::endDeviceTest();
    }
    OpenCLManager *initDevice()
    {
        std::string log;
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // pointer, so a failed set-up is recorded here and the test goes on.
        EXPECT_TRUE(opencltest::initCpuDevice(&log)) << log;
        EXPECT_GT(MP_UI_GetMaxMemAllocSize(2), 0.0);
        EXPECT_NE(log.find(" ms - OpenCL Init"), std::string::npos);
        return OpenCLManager::getInstance();
    }
    int run(OpenCLManager *m, unsigned w, unsigned h, fixtures::Buffer16 &src, fixtures::Buffer16 &dst,
            int category = -1, const char *name = "MP_calcPixelChromaticAberration")
    {
        // The images hold 16-bit values; the casts only fit the float pointers of the interface
        // and convert no data.
        return m->executeKernel(name, w, h, reinterpret_cast<float *>(src.data()),
                                reinterpret_cast<float *>(dst.data()), 6, 6, params.get(), category, 0.0f, 1.0f);
    }
    std::unique_ptr<MP_Params> params;
};

TEST_F(OpenCLDevice, ProgramBuildsAndRecordLayoutAgrees)
{
    OpenCLManager *m = initDevice();
    MP_UI_SetCalcMode(2);
    ASSERT_EQ(MP_UI_GetCalcMode(), 2);
    fixtures::Buffer16 src(64 * 3, 0), dst(64 * 3, 0);
    ASSERT_EQ(m->runOnDevice("MP_calcParamsLayout", 8, 8, src.data(), dst.data(), 6, 6, params.get()), 0);
    // The kernel's 32-bit numbers arrive in the 16-bit image buffer as two halves, the low one
    // first: 70000 is 4464 + (1 << 16).
    auto at = [&](int i) { return std::uint32_t(dst[2 * i]) | (std::uint32_t(dst[2 * i + 1]) << 16); };
    // Host and device each compile their own declaration of the record. If an offset differed,
    // kernels would read wrong parameters without any error.
    EXPECT_EQ(at(0), offsetof(MP_Params, lumr));
    EXPECT_EQ(at(1), offsetof(MP_Params, panoramamode));
    EXPECT_EQ(at(2), offsetof(MP_Params, geometry_addidx));
    EXPECT_EQ(at(3), offsetof(MP_Params, geometry_subam));
    EXPECT_EQ(at(4), offsetof(MP_Params, y_offset));
    EXPECT_EQ(at(5), offsetof(MP_Params, a));
    EXPECT_EQ(at(6), offsetof(MP_Params, p));
    EXPECT_EQ(at(7), offsetof(MP_Params, lx));
    EXPECT_EQ(at(8), offsetof(MP_Params, lx_max));
    EXPECT_EQ(at(9), offsetof(MP_Params, depthmapheight));
    EXPECT_EQ(at(10), offsetof(MP_Params, depthmap));
    // The total size also catches a difference after the last field, which the offsets cannot
    // show.
    EXPECT_EQ(at(11), sizeof(MP_Params));
}

TEST_F(OpenCLDevice, StripePathMatchesTheCpuTwin)
{
    OpenCLManager *m = initDevice();
    // Source and destination together take 2 x 64 x 1234 x 6 = 947712 bytes, more than the limit
    // of 900000, while a stripe needs well under half of that.
    const unsigned W = 64, H = 1234;
    // A limit that holds one stripe but not the whole image: the stripe path.
    MP_UI_SetMaxMemAllocSize(2, 900000.0);
    // The two results start with different fills, so a value that neither side writes shows up as
    // a difference.
    fixtures::Buffer16 src = fixtures::noiseRGB48(W, H, 7), viaDevice(src.size(), 1), viaCpu(src.size(), 2);
    testing::internal::CaptureStdout();
    ASSERT_EQ(run(m, W, H, src, viaDevice), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    // The log has to name the stripe path: a fallback to the CPU would give the same image and
    // hide that the device was not used.
    EXPECT_NE(out.find("MP_calcPixelChromaticAberration/OCL_CPU/zerlegt(7,500),Err:0"), std::string::npos) << out;
    cpuTwin(int(W), int(H), src.data(), viaCpu.data(), 6, 6, params.get());
    EXPECT_EQ(fixtures::maxAbsDiff(viaDevice, viaCpu), 0);
}

TEST_F(OpenCLDevice, WholeImagePathMatchesTheCpuTwin)
{
    OpenCLManager *m = initDevice();
    const unsigned W = 37, H = 300; // fewer rows than K + 500: whole image
    fixtures::Buffer16 src = fixtures::noiseRGB48(W, H, 9), viaDevice(src.size(), 1), viaCpu(src.size(), 2);
    testing::internal::CaptureStdout();
    ASSERT_EQ(run(m, W, H, src, viaDevice), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("/OCL_CPU/komplett"), std::string::npos) << out;
    cpuTwin(int(W), int(H), src.data(), viaCpu.data(), 6, 6, params.get());
    EXPECT_EQ(fixtures::maxAbsDiff(viaDevice, viaCpu), 0);
}

TEST_F(OpenCLDevice, VeryWideImagesStillAdvance)
{
    OpenCLManager *m = initDevice();
    MP_UI_SetPixelPerKernelPack(1); // at most 256 pixels per launch, far below the width
    // One row alone needs at least 12 launches of 256 pixels, so the launches have to step along x
    // as well as from row to row.
    const unsigned W = 3000, H = 3;
    fixtures::Buffer16 src = fixtures::noiseRGB48(W, H, 3), viaDevice(src.size(), 1), viaCpu(src.size(), 2);
    testing::internal::CaptureStdout();
    ASSERT_EQ(run(m, W, H, src, viaDevice), 0);
    testing::internal::GetCapturedStdout();
    cpuTwin(int(W), int(H), src.data(), viaCpu.data(), 6, 6, params.get());
    EXPECT_EQ(fixtures::maxAbsDiff(viaDevice, viaCpu), 0);
}

TEST_F(OpenCLDevice, MissingDeviceKernelFallsBackToTheCpu)
{
    OpenCLManager *m = initDevice();
    // An operator without a device twin in the program.
    ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelPencilPaint", cpuTwin));
    const unsigned W = 16, H = 20;
    fixtures::Buffer16 src = fixtures::noiseRGB48(W, H, 5), dst(src.size(), 1), viaCpu(src.size(), 2);
    testing::internal::CaptureStdout();
    // The call still returns 0: a missing device kernel is reported in the log, but it is no
    // failure for the caller once the CPU has done the work.
    ASSERT_EQ(run(m, W, H, src, dst, -1, "MP_calcPixelPencilPaint"), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR checkErr: clCreateKernel"), std::string::npos) << out;
    EXPECT_NE(out.find("/CPU/komplett"), std::string::npos) << out;
    cpuTwin(int(W), int(H), src.data(), viaCpu.data(), 6, 6, params.get());
    EXPECT_EQ(dst, viaCpu);
}

TEST_F(OpenCLDevice, SlotsGrowWhenTheImageGrows)
{
    OpenCLManager *m = initDevice();
    // The image grows and then shrinks. The last run must not show anything of the larger image
    // that went before it.
    for (unsigned side : {8u, 40u, 16u}) {
        fixtures::Buffer16 src = fixtures::noiseRGB48(side, side, side), dst(src.size(), 1), viaCpu(src.size(), 2);
        testing::internal::CaptureStdout();
        ASSERT_EQ(run(m, side, side, src, dst), 0);
        testing::internal::GetCapturedStdout();
        cpuTwin(int(side), int(side), src.data(), viaCpu.data(), 6, 6, params.get());
        EXPECT_EQ(dst, viaCpu) << side;
    }
}

// Counts progress reports down to the cancel request; with 1 the first report sets it.
std::atomic<int> g_cancelAfter{0};
void cancellingSink(int, float)
{
    // The counter goes on below 0, so each later report sets the request again until the sink is
    // removed.
    if (--g_cancelAfter <= 0)
        MP_UI_SetIsCalculatingCancelRequest(1);
}

TEST_F(OpenCLDevice, CancelledStripeRunLeavesTheDestination)
{
    OpenCLManager *m = initDevice();
    MP_UI_SetMaxMemAllocSize(2, 900000.0);
    const unsigned W = 64, H = 1234;
    // The fill 4242 shows any early write: the first stripe is finished when the request comes,
    // yet nothing of it may reach the destination.
    fixtures::Buffer16 src = fixtures::noiseRGB48(W, H, 11), dst(src.size(), 4242);
    const fixtures::Buffer16 before = dst;
    // The kernel takes its row offset from the record, so the bytes are compared after the run:
    // the caller's record must come back unchanged, with no stripe offset left in it.
    const MP_Params record = *params;
    g_cancelAfter = 1; // the report after the first stripe sets the cancel request
    MP_SetProgressSink(cancellingSink);
    testing::internal::CaptureStdout();
    const int r = run(m, W, H, src, dst, 0);
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(r, MP_ERR_CANCELLED) << out;
    EXPECT_NE(out.find("/OCL_CPU/komplett(7,500),Err:-3"), std::string::npos) << out; // not repeated on the CPU
    EXPECT_EQ(dst, before);
    EXPECT_EQ(std::memcmp(&record, params.get(), sizeof(MP_Params)), 0);
}

TEST_F(OpenCLDevice, CancelledWholeImageRunLeavesTheDestination)
{
    OpenCLManager *m = initDevice();
    // 200 launches of 61 one-pixel rows (the smallest launches: pack 1,
    // kernel exponent 0.1), each pixel a chain of a million dependent steps,
    // so that every launch lasts a millisecond or more on any machine: the
    // first progress report, 100 ms into the run, sets the cancel request
    // while launches remain.
    MP_UI_SetPixelPerKernelPack(1);
    params->kernel_exponent = 0.1f;
    // This entry is the number of steps in the kernel's busy loop. With x = 0 the loop value
    // climbs from 0 towards 1000 and never turns negative, so it adds nothing to the row number.
    params->p[5][0] = 1.0e6f;
    const unsigned W = 1, H = 61 * 200;
    fixtures::Buffer16 src = fixtures::noiseRGB48(W, H, 13), dst(src.size(), 4242);
    const fixtures::Buffer16 before = dst;
    const MP_Params record = *params;
    g_cancelAfter = 1;
    MP_SetProgressSink(cancellingSink);
    testing::internal::CaptureStdout();
    const int r = run(m, W, H, src, dst, 0);
    const std::string out = testing::internal::GetCapturedStdout();
    // Only the sink is removed here; the cancel request stays set, because the direct device call
    // below needs it pending.
    MP_SetProgressSink(nullptr);
    EXPECT_EQ(r, MP_ERR_CANCELLED) << out;
    EXPECT_NE(out.find("/OCL_CPU/komplett(7,500),Err:-3"), std::string::npos) << out; // not repeated on the CPU
    EXPECT_EQ(dst, before);
    EXPECT_EQ(std::memcmp(&record, params.get(), sizeof(MP_Params)), 0);

    // A cancel request before the launches: the device path itself says so.
    MP_UI_SetCalcMode(2);
    // The spin count is changed only after the record has been compared, as the comparison would
    // otherwise see this change.
    params->p[5][0] = 0.0f;
    EXPECT_EQ(m->runOnDevice("MP_calcPixelChromaticAberration", W, H, src.data(), dst.data(), 6, 6, params.get()),
              MP_ERR_CANCELLED);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(dst, before);
}

} // namespace

namespace {

// Halving after inverting shows whether both steps ran and in which order: 1000 in row 0 becomes
// 64535 and then 32267, while halving the untouched input would give 500.
int cpuTwinB(int w, int h, unsigned short *s, unsigned short *d, int, int, MP_Params *)
{
    for (size_t i = 0; i < size_t(w) * size_t(h) * 3; ++i)
        d[i] = static_cast<unsigned short>(s[i] / 2);
    return 0;
}

// A chain keeps its intermediate image on the device; when a later operator
// of the chain has no device kernel, the CPU must work on that intermediate
// image, not on the stale host buffer.
TEST_F(OpenCLDevice, CpuFallbackInAChainReadsTheCurrentImage)
{
    OpenCLManager *m = initDevice();
    ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelPencilPaint", cpuTwinB));
    const unsigned W = 20, H = 30;
    fixtures::Buffer16 image = fixtures::noiseRGB48(W, H, 21);
    fixtures::Buffer16 expected(image.size()), tmp(image.size());
    // The expected image is worked out first, because the chain below runs in place and overwrites
    // its input.
    cpuTwin(int(W), int(H), image.data(), tmp.data(), 6, 6, params.get());
    cpuTwinB(int(W), int(H), tmp.data(), expected.data(), 6, 6, params.get());
    auto *f = reinterpret_cast<float *>(image.data());
    testing::internal::CaptureStdout();
    // The closing pair of flags is true, false for the first operator of the chain and false, true
    // for the last. In between, the host buffer need not hold the current image.
    ASSERT_EQ(m->executeKernel("MP_calcPixelChromaticAberration", W, H, f, f, 6, 6, params.get(), -1, 0, 0, true, false), 0);
    ASSERT_EQ(m->executeKernel("MP_calcPixelPencilPaint", W, H, f, f, 6, 6, params.get(), -1, 0, 0, false, true), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("MP_calcPixelPencilPaint/CPU"), std::string::npos) << out;
    EXPECT_EQ(image, expected);
}

TEST_F(OpenCLDevice, SpeedTestSkipsKernelsWithoutADeviceTwin)
{
    OpenCLManager *m = initDevice();
    fixtures::Buffer16 a(16 * 16 * 3, 100), b(a.size(), 0);
    testing::internal::CaptureStdout();
    // The result 1 has the same meaning as in the speed decision: run this kernel on the CPU.
    EXPECT_EQ(m->checkKernelSpeed("MP_calcPixelPencilPaint", 16, 16, reinterpret_cast<float *>(a.data()),
                                  reinterpret_cast<float *>(b.data()), 6, 6, params.get(), true, true, 0.0),
              1);
    // The log must give the missing kernel as the reason, which tells this result from one reached
    // by comparing times.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("MP_calcPixelPencilPaint --> CPU: no device kernel"),
              std::string::npos);
}

} // namespace
