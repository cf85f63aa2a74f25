/*
 * Drives the CPU dispatcher with small fake operators instead of real image code, so each outcome
 * shows in a call list, a destination sample, a return code or a captured log line. The fixture
 * empties the process-wide kernel registry and zeroes a parameter record before each test; a test
 * then registers the fakes it needs and calls the dispatcher by name. Other tests call the helpers
 * for pixel limits and parameter cleaning directly, without running an operator. Order matters
 * within a test: registration comes before the call, and one stdout capture must be fetched before
 * the next begins.
 */
#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/MP_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

// Leaves 111 in the first destination sample, which proves that the caller's own output buffer
// reached the operator.
int fakeLinen(int, int, unsigned short *, unsigned short *d, int, int, MP_Params *)
{
    g_calls.push_back("StructureLinen");
    d[0] = 111;
    return 0;
}
// Returns -1 so a test can tell an operator's own result from a success code put in its place.
int fakeLast(int, int, unsigned short *, unsigned short *, int, int, MP_Params *)
{
    g_calls.push_back("HDRlinBlurHorVer");
    return -1;
}
int fakeLumHD(int, int, unsigned short *, unsigned short *, int, int, MP_Params *)
{
    g_calls.push_back("DeNoiseLumHD");
    return 0;
}

// Writes into the record it is given, as the selection preparation and
// several operators do, after noting what it was handed.
float g_seenStrength = 0.0f;
// It overwrites the same cell it reads, so a leak between runs would show up as 42 instead of the
// caller's strength.
int fakeRecordWriter(int, int, unsigned short *, unsigned short *, int, int, MP_Params *p)
{
    g_seenStrength = p->p[0][0];
    p->p[0][0] = 42.0f;
    p->p[10][0] = 1.0f;
    return 0;
}

class Dispatcher : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_ClearKernelRegistry();
        g_calls.clear();
        params = std::make_unique<MP_Params>();
        std::memset(params.get(), 0, sizeof(MP_Params));
    }
    void TearDown() override { MP_ClearKernelRegistry(); }
    std::unique_ptr<MP_Params> params;
    // Two pixels of three 16-bit samples, matching the 2 x 1 size the tests pass. The zeroed
    // output makes any write visible.
    unsigned short src[6] = {1, 2, 3, 4, 5, 6}, dst[6] = {0, 0, 0, 0, 0, 0};
};

TEST_F(Dispatcher, ExactNamesRunTheirOperator)
{
    ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelStructureLinen", fakeLinen));
    ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelHDRlinBlurHorVer", fakeLast));
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelStructureLinen", 2, 1, src, dst, 6, 6, params.get(), 4, 0.2f, 0.3f), 0);
    EXPECT_EQ(dst[0], 111);
    EXPECT_EQ(mp_progress::_category, 4);
    EXPECT_FLOAT_EQ(mp_progress::_progressstart, 0.2f);
    EXPECT_FLOAT_EQ(mp_progress::_progressdelta, 0.3f);
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelHDRlinBlurHorVer", 2, 1, src, dst, 6, 6, params.get(), -1, 0, 0), -1);
    // Comparing the whole list checks the order and also that each operator ran exactly once.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"StructureLinen", "HDRlinBlurHorVer"}));
}

// Shortened, longer, mistyped, empty and "3d" names run nothing and are
// reported as errors, never as success.
TEST_F(Dispatcher, InexactNamesAreErrors)
{
    // These four share a prefix, so a lookup by partial match would find a candidate for the
    // shortened name below and leave an entry in the call list.
    for (const char *n : {"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseLumIterHD", "MP_calcPixelDeNoiseLumUHD",
                          "MP_calcPixelDeNoiseLumU2HD"})
        ASSERT_TRUE(MP_RegisterKernel(n, fakeLumHD));
    const char *bad[] = {"MP_calcPixelDeNoiseLum", "MP_calcPixelEnhanceX", "", "MP_calcPixel",
                         "mp_calcpixeldenoiselumhd", "MP_calcPixel3dlight", "MP_calcPixel3duv", nullptr};
    testing::internal::CaptureStdout();
    for (const char *n : bad)
        EXPECT_EQ(MP_UI_executeKernel(n, 2, 1, src, dst, 6, 6, params.get(), -1, 0, 0), MP_ERR_UNKNOWN_KERNEL)
            << (n ? n : "(null)");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(dst[0], 0);
    EXPECT_NE(out.find("unknown kernel 'MP_calcPixelDeNoiseLum'"), std::string::npos);
    // A name of the catalogue whose family is not registered.
    testing::internal::CaptureStdout();
    // Same return code as for a name outside the catalogue, but a different message, so the log
    // tells the two cases apart.
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelSharpen", 2, 1, src, dst, 6, 6, params.get(), -1, 0, 0),
              MP_ERR_UNKNOWN_KERNEL);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("no operator for 'MP_calcPixelSharpen'"), std::string::npos);
    // Registration refuses inexact names too, so an operator cannot be stored under a name the
    // dispatcher would reject.
    EXPECT_FALSE(MP_RegisterKernel("MP_calcPixelDeNoise", fakeLumHD));
    EXPECT_FALSE(MP_RegisterKernel("MP_calcPixel3dlight", fakeLumHD));
}

TEST_F(Dispatcher, MissingBufferGivesMinusTwoEvenForUnknownNames)
{
    ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelStructureLinen", fakeLinen));
    EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelStructureLinen", 2, 1, src, nullptr, 6, 6, params.get(), -1, 0, 0), -2);
    // Both the name and the source are bad here; getting -2 shows that the buffer check wins over
    // the name lookup.
    EXPECT_EQ(MP_UI_executeKernel("no such kernel", 2, 1, nullptr, dst, 6, 6, params.get(), -1, 0, 0), -2);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(Dispatcher, MaxPixelPerKernel)
{
    params->unit_kernel_multiplier = 1.0f;
    params->kernel_exponent = 4.0f;
    params->p[0][0] = 25.0f; // radius slider of the blur: K = 25
    // The expected limits are multiples of this value, so the test does not depend on its actual
    // size.
    const int pack = MP_UI_GetPixelPerKernelPack();
    EXPECT_EQ(MP_UI_getMaxPixelPerKernel("MP_calcPixelHDRlinBlurHorVer", params.get()), 220 * pack);
    params->p[0][0] = 2.0f;
    EXPECT_EQ(MP_UI_getMaxPixelPerKernel("MP_calcPixelHDRlinBlurHorVer", params.get()), 128 * pack);
    params->kernel_exponent = NAN; // a bad exponent cannot leave the range
    params->p[0][0] = 300.0f;
    const int n = MP_UI_getMaxPixelPerKernel("MP_calcPixelHDRlinBlurHorVer", params.get());
    // Only the bounds are checked here, since the exact result for a NaN exponent is not part of
    // the contract.
    EXPECT_GE(n, 2 * pack);
    EXPECT_LE(n, 256 * pack);
}

TEST_F(Dispatcher, ParamsFromOutsideAreMadeSafe)
{
    params->p[3][7] = NAN;
    params->p[4][0] = INFINITY;
    params->p[5][1] = 0.25f;
    // The weights sum to 8 and are scaled to sum to 1: 2 / 8 = 0.25 and 4 / 8 = 0.5.
    params->lumr = 2;
    params->lumg = 2;
    params->lumb = 4;
    params->lummin = -1;
    params->lummax = NAN;
    params->loopstep = 0;
    params->kernel_exponent = -3;
    params->previewscalingfactor = NAN;
    // Unlike a run through the dispatcher, this call changes the record it is given, so the
    // results are read back from the same object.
    MP_MakeParamsSafe("MP_calcPixelSharpen", params.get());
    EXPECT_EQ(params->p[3][7], 0.0f);
    EXPECT_EQ(params->p[4][0], 0.0f);
    EXPECT_EQ(params->p[5][1], 0.25f);
    EXPECT_FLOAT_EQ(params->lumr, 0.25f);
    EXPECT_FLOAT_EQ(params->lumb, 0.5f);
    EXPECT_EQ(params->lummin, 0.0f);
    EXPECT_EQ(params->lummax, 0.0f);
    EXPECT_EQ(params->loopstep, 1);
    EXPECT_EQ(params->kernel_exponent, 1.0f);
    EXPECT_EQ(params->previewscalingfactor, 1.0f);
    // One bad weight discards the good ones as well: green was 0.25 after the first call and
    // becomes a third.
    params->lumr = NAN;
    MP_MakeParamsSafe("MP_calcPixelSharpen", params.get());
    EXPECT_FLOAT_EQ(params->lumg, 1.0f / 3.0f);
    // Sharpen: tone curve in row 1, layer choice in row 2.
    params->p[1][3] = 1.7f;
    // Curve values are clamped to 0..1, so 1.7 becomes 1 and -0.2 becomes 0.
    params->p[1][4] = -0.2f;
    params->p[1][12] = 5.0f; // beyond the curve: untouched
    // The layer row has its own upper limit: 250 is cut to 100, not to 1.
    params->p[2][1] = 250.0f;
    MP_MakeParamsSafe("MP_calcPixelSharpen", params.get());
    EXPECT_EQ(params->p[1][3], 1.0f);
    EXPECT_EQ(params->p[1][4], 0.0f);
    EXPECT_EQ(params->p[1][12], 5.0f);
    EXPECT_EQ(params->p[2][1], 100.0f);
}

} // namespace

TEST_F(Dispatcher, OperatorRunsOnACopyOfTheCallersRecord)
{
    ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelStructureLinen", fakeRecordWriter));
    params->p[0][0] = 0.75f;
    auto before = std::make_unique<MP_Params>();
    // A byte copy also carries over any padding, which the memcmp below would otherwise compare
    // with undefined content.
    std::memcpy(static_cast<void *>(before.get()), params.get(), sizeof(MP_Params));
    for (int run = 0; run < 2; ++run) {
        // Reset before each run, so a 0.75 seen afterwards must come from this run and not from
        // the one before.
        g_seenStrength = 0.0f;
        EXPECT_EQ(MP_UI_executeKernel("MP_calcPixelStructureLinen", 2, 1, src, dst, 6, 6, params.get(), -1, 0, 0), 0);
        // Every run sees the caller's values, never the previous run's leftovers.
        EXPECT_FLOAT_EQ(g_seenStrength, 0.75f);
        // Covers the entire record, including row 10, which the fake sets to 1 in its own copy.
        EXPECT_EQ(std::memcmp(before.get(), params.get(), sizeof(MP_Params)), 0);
    }
}
