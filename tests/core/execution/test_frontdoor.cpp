#include "core/execution/MP_dispatcher.h"
#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <regex>
#include <string>

namespace {

std::unique_ptr<MP_Params> g_seen;
int g_runs = 0;

int recordingSharpen(int w, int h, unsigned short *s, unsigned short *d, int, int, MP_Params *p)
{
    ++g_runs;
    g_seen = std::make_unique<MP_Params>(*p);
    for (size_t i = 0; i < size_t(w) * size_t(h) * 3; ++i)
        d[i] = static_cast<unsigned short>(65535 - s[i]);
    return 0;
}

class FrontDoor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MP_UI_ResetSettingsToInitial();
        MP_UI_InitSettings(4);
        MP_UI_SetCalcMode(1);
        MP_UI_SetMaxMemAllocSize(1, 1073741824.0);
        MP_UI_SetCalcForceMode(1);
        MP_ClearKernelRegistry();
        ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelSharpen", recordingSharpen));
        g_runs = 0;
        g_seen.reset();
        params = std::make_unique<MP_Params>();
        std::memset(params.get(), 0, sizeof(MP_Params));
        params->kernel_exponent = 4.0f;
        params->loopstep = 1;
        params->previewscalingfactor = 1.0f;
        params->lumr = params->lumg = params->lumb = 1.0f / 3.0f;
        src = fixtures::gradientRGB48(W, H);
        dst = fixtures::flatRGB48(W, H, 7, 7, 7);
    }
    void TearDown() override
    {
        MP_ClearKernelRegistry();
        MP_UI_ResetSettingsToInitial();
    }
    int run(const char *name)
    {
        return OpenCLManager::getInstance()->executeKernel(name, W, H, reinterpret_cast<float *>(src.data()),
                                                           reinterpret_cast<float *>(dst.data()), 6, 6,
                                                           params.get());
    }
    static constexpr int W = 24, H = 10;
    std::unique_ptr<MP_Params> params;
    fixtures::Buffer16 src, dst;
};

TEST_F(FrontDoor, NeutralRunWritesNothingAndPrintsNothing)
{
    params->p[0][0] = 0.0f; // sharpen amount 0, Normal blend
    testing::internal::CaptureStdout();
    EXPECT_EQ(run("MP_calcPixelSharpen"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(g_runs, 0);
    EXPECT_EQ(dst, fixtures::flatRGB48(W, H, 7, 7, 7));
}

TEST_F(FrontDoor, CancelOnEntryDoesNothingAndSaysSo)
{
    params->p[0][0] = 0.5f;
    MP_UI_SetIsCalculatingCancelRequest(1);
    EXPECT_EQ(run("MP_calcPixelSharpen"), MP_ERR_CANCELLED);
    MP_UI_SetIsCalculatingCancelRequest(0);
    EXPECT_EQ(g_runs, 0);
    EXPECT_EQ(dst, fixtures::flatRGB48(W, H, 7, 7, 7));
}

// An operator that ends as the test says: 0 after inverting the image, or
// a failure or cancel code with the destination untouched.
int g_operatorResult = 0;
int scriptedSharpen(int w, int h, unsigned short *s, unsigned short *d, int bi, int bo, MP_Params *p)
{
    if (g_operatorResult != 0) {
        ++g_runs;
        return g_operatorResult;
    }
    return recordingSharpen(w, h, s, d, bi, bo, p);
}

TEST_F(FrontDoor, CallersRecordStaysAsItWasAfterEveryRun)
{
    ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelSharpen", scriptedSharpen));
    // A record the run has every reason to touch: the point of interest
    // writes its window into the geometry row, the weights are not
    // normalised, a NaN waits to be cleared, and the run fields are stale.
    MP_UI_SetPOIAllowMode(1);
    MP_UI_SetPOIData(1, 0.3f, 0.6f, 0.2f);
    params->lumr = params->lumg = params->lumb = 1.0f;
    params->p[5][100] = std::nanf("");
    params->width = 3;
    params->y_offset = 17;
    const MP_Params base = *params;
    struct Case {
        const char *what;
        float amount;
        int operatorResult;
        bool cancelFirst;
        int expected;
    };
    const Case cases[] = {
        {"finished", 0.5f, 0, false, 0},
        {"neutral, skipped", 0.0f, 0, false, 0},
        {"operator failed", 0.5f, MP_ERR_NOMEMORY, false, MP_ERR_NOMEMORY},
        {"operator cancelled", 0.5f, MP_ERR_CANCELLED, false, MP_ERR_CANCELLED},
        {"cancelled before the run", 0.5f, 0, true, MP_ERR_CANCELLED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        *params = base;
        params->p[0][0] = c.amount;
        g_operatorResult = c.operatorResult;
        dst = fixtures::flatRGB48(W, H, 7, 7, 7);
        const MP_Params before = *params;
        MP_UI_SetIsCalculatingCancelRequest(c.cancelFirst ? 1 : 0);
        testing::internal::CaptureStdout();
        const int r = run("MP_calcPixelSharpen");
        testing::internal::GetCapturedStdout();
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(std::memcmp(&before, params.get(), sizeof(MP_Params)), 0);
        if (r != 0 || c.amount == 0.0f) {
            EXPECT_EQ(dst, fixtures::flatRGB48(W, H, 7, 7, 7));
        }
    }
    g_operatorResult = 0;
    // The operator itself saw the completed record: the window, cleaned
    // values and fresh run fields.
    ASSERT_TRUE(g_seen);
    EXPECT_EQ(g_seen->geometry_needed, 32);
    EXPECT_EQ(g_seen->p[5][100], 0.0f);
    EXPECT_EQ(g_seen->width, W);
    EXPECT_EQ(g_seen->y_offset, 0);
    EXPECT_FLOAT_EQ(g_seen->lumr, 1.0f / 3.0f);
}

TEST_F(FrontDoor, RunFieldsAndTimingLine)
{
    params->p[0][0] = 0.5f;
    // An identity tone curve in the spline row.
    for (int k = 0; k < 6; ++k)
        params->p[1][2 * k] = params->p[1][2 * k + 1] = 0.2f * float(k);
    params->geometry_needed = 99;
    params->y_offset = 42;
    MP_UI_SetPanoramaMode(1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(run("MP_calcPixelSharpen"), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(g_runs, 1);
    EXPECT_TRUE(std::regex_match(out, std::regex(" *[0-9]+\\.[0-9]{4} ms MP_calcPixelSharpen/CPU/komplett\\(1,500\\),Err:0\n")))
        << out;
    const MP_Params &p = *g_seen;
    EXPECT_EQ(p.width, W);
    EXPECT_EQ(p.height, H);
    EXPECT_EQ(p.y_offset, 0);
    EXPECT_EQ(p.geometry_needed, 0);
    EXPECT_EQ(p.panoramamode, 1);
    EXPECT_FLOAT_EQ(p.unit_kernel_multiplier, 0.5f);
    EXPECT_FLOAT_EQ(p.cpu_loopstep_mulitplier, 1.0f * 0.65f * 17.5f);
    EXPECT_FLOAT_EQ(p.gpu_loopstep_mulitplier, p.cpu_loopstep_mulitplier);
    // K = 1: the three centre rows of the kernel table are 1.
    EXPECT_EQ(p.lx[499], 1);
    EXPECT_EQ(p.lx[500], 1);
    EXPECT_EQ(p.lx[501], 1);
    EXPECT_EQ(p.lx[498], 0);
    EXPECT_EQ(p.lx_max, 1);
    // The spline coefficients of the identity curve: segment 2 starts at the
    // second point (0.2, 0.2) with slope 1; index 0 is the guard segment.
    EXPECT_FLOAT_EQ(p.xp[1], -0.01f);
    EXPECT_FLOAT_EQ(p.xp[2], 0.2f);
    EXPECT_NEAR(p.a[2], 0.2f, 1e-5);
    EXPECT_NEAR(p.b[2], 1.0f, 0.05); // end knots sit at -0.01 and 1.01
    EXPECT_EQ(p.a[0], 0.0f);
    // The destination holds the operator's result.
    EXPECT_EQ(dst[0], 65535 - src[0]);
    EXPECT_EQ(p.depthmapwidth, 0);
}

// Sharpen has no catalogue page the dock builds, yet its rows have ranges
// and defaults: a strength or opacity that is not a number reaches the
// operator as its default, one out of range as the nearest end.
TEST_F(FrontDoor, ValuesThatAreNoNumbersReachTheOperatorAsTheirDefaults)
{
    struct Case {
        float strength, opacity;
        float seenStrength, seenOpacity;
    };
    const Case cases[] = {
        {NAN, NAN, 0.5f, 100.0f},
        {INFINITY, -INFINITY, 0.5f, 100.0f},
        {1.5f, 250.0f, 1.0f, 100.0f},
        {-0.5f, -3.0f, 0.0f, 0.0f},
        {0.25f, 40.0f, 0.25f, 40.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.strength) + ", " + std::to_string(c.opacity));
        params->p[0][0] = c.strength;
        params->p[2][0] = 0.0f;
        params->p[2][1] = c.opacity;
        g_runs = 0;
        g_seen.reset();
        const int rc = run("MP_calcPixelSharpen");
        if (c.seenStrength == 0.0f) {
            // Strength 0 and Normal blend: a neutral run the front door skips.
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(g_runs, 0);
            continue;
        }
        ASSERT_EQ(rc, 0);
        ASSERT_EQ(g_runs, 1);
        EXPECT_EQ(g_seen->p[0][0], c.seenStrength);
        EXPECT_EQ(g_seen->p[2][1], c.seenOpacity);
    }
}

TEST_F(FrontDoor, PointOfInterestFillsTheLastGeometrySets)
{
    params->p[0][0] = 0.5f;
    MP_UI_SetPOIAllowMode(1);
    MP_UI_SetPOIData(1, 0.5f, 0.5f, 0.1f);
    EXPECT_EQ(run("MP_calcPixelSharpen"), 0);
    ASSERT_EQ(g_runs, 1);
    EXPECT_EQ(g_seen->geometry_needed, 32);
    const float d = 0.1f * (1.3f * 0.1f + 0.2f);
    EXPECT_FLOAT_EQ(g_seen->p[3][8 * 31 + 0], 2.0f);
    EXPECT_FLOAT_EQ(g_seen->p[3][8 * 31 + 6], 0.5f - (1.0f + d));
    EXPECT_FLOAT_EQ(g_seen->p[3][8 * 28 + 7], 0.5f + (1.0f + d));
}

TEST_F(FrontDoor, UnknownAndMissingBuffers)
{
    params->p[0][0] = 0.5f;
    testing::internal::CaptureStdout();
    EXPECT_EQ(run("MP_calcPixelSharpn"), MP_ERR_UNKNOWN_KERNEL);
    EXPECT_EQ(run(""), MP_ERR_UNKNOWN_KERNEL);
    EXPECT_EQ(run("MP_calcPixel3dstereo"), MP_ERR_UNKNOWN_KERNEL);
    const std::string longName(400, 'x');
    EXPECT_EQ(run(longName.c_str()), MP_ERR_UNKNOWN_KERNEL);
    EXPECT_EQ(OpenCLManager::getInstance()->executeKernel("MP_calcPixelSharpen", W, H,
                                                          reinterpret_cast<float *>(src.data()), nullptr, 6, 6,
                                                          params.get()),
              -2);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("unknown kernel 'MP_calcPixelSharpn'"), std::string::npos);
    EXPECT_NE(out.find("Err:-2"), std::string::npos);
    EXPECT_EQ(g_runs, 0);
    EXPECT_EQ(dst, fixtures::flatRGB48(W, H, 7, 7, 7));
}

TEST(FrontDoorTables, SuperquadricTable)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->kernel_exponent = 1.0f; // circle rows
    OpenCLManager::setKernelSuperquadricTable(10, p.get());
    for (int i = 0; i <= 10; ++i) {
        int w = int(10.0f * std::sqrt(1.0f - (i / 10.0f) * (i / 10.0f)));
        if (w % 2 == 0)
            ++w;
        EXPECT_EQ(p->lx[500 + i], w) << i;
        EXPECT_EQ(p->lx[500 - i], w) << i;
    }
    EXPECT_EQ(p->lx[511], 0);
    EXPECT_EQ(p->lx_max, 11);
    OpenCLManager::setKernelSuperquadricTable(501, p.get());
    EXPECT_EQ(p->lx_max, 501);
    EXPECT_EQ(p->lx[500], 0);
}

TEST(FrontDoorTables, SetGeometryToParamsGuardsItsIndices)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    OpenCLManager::SetGeometryToParams(p.get(), 2, 5, 1, 2, 3, 4, 5, 6, 7, 8);
    EXPECT_EQ(p->p[2][40], 1.0f);
    EXPECT_EQ(p->p[2][47], 8.0f);
    OpenCLManager::SetGeometryToParams(p.get(), 11, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    OpenCLManager::SetGeometryToParams(p.get(), 0, 32, 1, 1, 1, 1, 1, 1, 1, 1);
    OpenCLManager::SetGeometryToParams(p.get(), -1, -1, 1, 1, 1, 1, 1, 1, 1, 1);
}

} // namespace

// Curve points from presets and projects are outside input: the front door
// keeps every built operator's curve in the unit square, in the row the
// kernel reads it from (for the border-light operator the kernel catalogue
// names a slider row instead).
TEST(FrontDoorTables, EveryOperatorsCurveIsKeptInTheUnitSquare)
{
    int curves = 0;
    for (const MP_OperatorRow &op : MP_OperatorTableRows()) {
        if (op.kind != MP_OperatorRow::Operator || op.version > 3)
            continue;
        const int row = MP_OperatorSplineRow(op.kernel);
        if (row < 0)
            continue;
        SCOPED_TRACE(op.kernel);
        ++curves;
        auto p = std::make_unique<MP_Params>();
        std::memset(p.get(), 0, sizeof(MP_Params));
        for (int k = 0; k < 12; ++k)
            p->p[row][k] = k % 2 ? 3.0f : -2.0f;
        MP_MakeParamsSafe(op.kernel, p.get());
        for (int k = 0; k < 12; ++k) {
            EXPECT_GE(p->p[row][k], 0.0f) << k;
            EXPECT_LE(p->p[row][k], 1.0f) << k;
        }
    }
    EXPECT_GT(curves, 20);
    EXPECT_EQ(MP_OperatorSplineRow("MP_calcPixelSoftBorderlight"), 6);
    EXPECT_EQ(MP_OperatorSplineRow("MP_calcPixelNegative"), -1);
}
