// Device twins of the program ":/kernels/MP_calc.cl" against their CPU
// operators: every run goes through the front door twice, once kept on the
// CPU (no device memory limit) and once on PoCL's CPU device, on the whole
// image and in stripes, and the two results must agree within a stated
// tolerance.
#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>

#include "core/execution/MP_dispatcher.h"
#include "core/execution/openclmanager.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/runtime/MP_settings.h"
#include "core/operators/enhance/MP_enhance.h"
#include "core/operators/sharpen/MP_nlm.h"
#include "tests/core/execution/opencl/opencl_testutil.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using fixtures::Buffer16;

// Where an operator keeps its values in the record.
struct Twin {
    const char *name;
    int strengthRow;
    int qualityRow; // -1: none
    int splineRow;
    int layerRow;
    int geometryRow;
    // Largest difference in 16-bit levels allowed between device and CPU.
    // The median is integer work followed by the same float steps: 2 levels
    // for the rounding of pow and exp. The non-local means add up hundreds
    // of exp weights; a distance that lands on the other side of a weight
    // table entry changes one weight by a few parts in a million, which
    // stays well below one level, so the same bound holds.
    int tolerance;
};

const Twin kMedian{"MP_calcPixelDeNoiseMedian", 0, -1, 1, 2, 3, 2};
const Twin kNlm[] = {
    {"MP_calcPixelDeNoiseLumHD", 0, 1, 2, 3, 4, 2},
    {"MP_calcPixelDeNoiseLumUHD", 0, 1, 2, 3, 4, 2},
    {"MP_calcPixelDeNoiseLumU2HD", 0, 1, 2, 3, 4, 2},
    {"MP_calcPixelHDLumSharpen", 0, 1, 2, 3, 4, 2},
};

// A tone curve that is not flat, so the curve's coefficients matter.
void curvedSpline(MP_Params &p, int row)
{
    const float ys[6] = {0.35f, 0.6f, 1.0f, 0.85f, 0.5f, 0.3f};
    fixtures::setSpline(p, row, ys);
}

// An additive ellipse with a subtractive hole in it, reaching the left edge
// so that the panorama wrap changes the weights.
void selection(MP_Params &p, int row)
{
    OpenCLManager::SetGeometryToParams(&p, row, 0, 1, 0.45f, 0.35f, 0.5f, 0.5f, 1.0f, 0.2f, 0.5f);
    OpenCLManager::SetGeometryToParams(&p, row, 3, 2, 0.12f, 0.2f, 0.3f, 0.7f, 0.8f, 0.3f, 0.45f);
}

MP_Params record(const Twin &t, float strength, float quality, int layerMode = 0, float opacity = 100.0f)
{
    MP_Params p = fixtures::makeOperatorParams(0.299f, 0.587f, 0.114f);
    p.loopstep = 1;
    p.lummax = 1.0f;
    p.kernel_exponent = 2.0f;
    p.p[t.strengthRow][0] = strength;
    if (t.qualityRow >= 0)
        p.p[t.qualityRow][0] = quality;
    curvedSpline(p, t.splineRow);
    fixtures::setLayer(p, t.layerRow, layerMode, opacity);
    return p;
}

class OpenCLTwins : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!opencltest::haveCpuDevice())
            GTEST_SKIP() << "no OpenCL CPU device on this machine";
        opencltest::beginDeviceTest();
        registerEnhanceKernels(MP_RegisterKernel);
        registerNlmKernels(MP_RegisterKernel);
        OpenCLManager::destroy();
        std::string log;
        ASSERT_TRUE(opencltest::initCpuDevice(&log)) << log;
        m = OpenCLManager::getInstance();
        deviceLimit = MP_UI_GetMaxMemAllocSize(2);
        ASSERT_GT(deviceLimit, 0.0);
    }
    void TearDown() override
    {
        opencltest::endDeviceTest();
    }

    enum Route { Cpu, DeviceWhole, DeviceStripes };

    // Runs the operator through the front door on a copy of the source;
    // checks from the timing line that the run took the route asked for, and
    // that the run left the caller's record as it was.
    Buffer16 run(const char *name, int w, int h, const Buffer16 &src, const MP_Params &rec, Route route)
    {
        auto p = std::make_unique<MP_Params>(rec);
        double limit = 0.0;
        const char *label = "/CPU/komplett";
        if (route == DeviceWhole) {
            limit = deviceLimit;
            label = "/OCL_CPU/komplett";
        } else if (route == DeviceStripes) {
            // Just above what one stripe needs, so the whole image does not
            // fit into 90 % of the limit.
            const double S = std::max(1, MP_UI_getKernelSize(name, p.get()));
            limit = 12.0 * w * (2.0 * S + 500.0) + 1.0;
            EXPECT_LT(0.9 * limit, 12.0 * w * h) << "image too small for the stripe path";
            label = "/OCL_CPU/zerlegt";
        }
        MP_UI_SetMaxMemAllocSize(2, limit);
        Buffer16 in = src, out(src.size(), 0x5a5a);
        testing::internal::CaptureStdout();
        const int r = m->executeKernel(name, unsigned(w), unsigned(h), reinterpret_cast<float *>(in.data()),
                                       reinterpret_cast<float *>(out.data()), 6, 6, p.get(), -1, 0.0f, 1.0f);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(r, 0) << log;
        EXPECT_NE(log.find(std::string(name) + label), std::string::npos) << log;
        EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
        EXPECT_EQ(std::memcmp(p.get(), &rec, sizeof(MP_Params)), 0) << name << " changed the caller's record";
        return out;
    }

    // CPU against the device on one image; returns the largest difference.
    int compare(const Twin &t, int w, int h, const MP_Params &rec, Route route, std::uint32_t seed)
    {
        const Buffer16 src = fixtures::noiseRGB48(w, h, seed);
        const Buffer16 cpu = run(t.name, w, h, src, rec, Cpu);
        const Buffer16 dev = run(t.name, w, h, src, rec, route);
        if (w * h >= 16) {
            EXPECT_NE(cpu, src) << t.name << " changed nothing: the comparison would prove little";
        }
        const int d = fixtures::maxAbsDiff(cpu, dev);
        EXPECT_LE(d, t.tolerance) << t.name << " " << w << "x" << h << " route " << route;
        return d;
    }

    OpenCLManager *m = nullptr;
    double deviceLimit = 0.0;
};

struct Panorama {
    explicit Panorama(int on) { MP_UI_SetPanoramaMode(on); }
    ~Panorama() { MP_UI_SetPanoramaMode(0); }
};

// ---- Median -------------------------------------------------------------------

TEST_F(OpenCLTwins, MedianWholeImageOfOddSizes)
{
    // Normal at full opacity takes the CPU's reduced path (raw samples),
    // a layer mode its full path.
    const MP_Params reduced = record(kMedian, 0.8f, 0.0f);
    const MP_Params layered = record(kMedian, 0.8f, 0.0f, 13, 70.0f);
    const int sizes[][2] = {{1, 1}, {2, 1}, {1, 3}, {7, 5}, {37, 29}};
    for (const auto &s : sizes) {
        compare(kMedian, s[0], s[1], reduced, DeviceWhole, 100 + s[0]);
        compare(kMedian, s[0], s[1], layered, DeviceWhole, 200 + s[1]);
    }
}

TEST_F(OpenCLTwins, MedianStripesMatchTheCpu)
{
    // 1234 rows: stripes at 0, 500 and 1000, each reading the image rows
    // just above and below it.
    compare(kMedian, 37, 1234, record(kMedian, 1.0f, 0.0f), DeviceStripes, 7);
    compare(kMedian, 37, 1234, record(kMedian, 0.6f, 0.0f, 9, 55.0f), DeviceStripes, 8);
}

TEST_F(OpenCLTwins, MedianPanoramaWrapsColumnsAndSelection)
{
    Panorama on(1);
    MP_Params rec = record(kMedian, 1.0f, 0.0f);
    compare(kMedian, 37, 17, rec, DeviceWhole, 31);
    selection(rec, kMedian.geometryRow);
    compare(kMedian, 37, 17, rec, DeviceWhole, 32);
    compare(kMedian, 37, 1234, rec, DeviceStripes, 33);
    // The wrap is real: without panorama mode the CPU gives another image.
    const Buffer16 src = fixtures::noiseRGB48(37, 17, 31);
    const Buffer16 wrapped = run(kMedian.name, 37, 17, src, record(kMedian, 1.0f, 0.0f), Cpu);
    MP_UI_SetPanoramaMode(0);
    EXPECT_NE(run(kMedian.name, 37, 17, src, record(kMedian, 1.0f, 0.0f), Cpu), wrapped);
}

TEST_F(OpenCLTwins, MedianGeometrySetsOnWholeImageAndStripes)
{
    MP_Params rec = record(kMedian, 1.0f, 0.0f, 3, 90.0f);
    selection(rec, kMedian.geometryRow);
    compare(kMedian, 37, 29, rec, DeviceWhole, 41);
    compare(kMedian, 37, 1234, rec, DeviceStripes, 42);
    // The selection leaves pixels outside it as they were, on both sides.
    const Buffer16 src = fixtures::noiseRGB48(37, 29, 41);
    const Buffer16 dev = run(kMedian.name, 37, 29, src, rec, DeviceWhole);
    const size_t corner = (size_t(28) * 37 + 36) * 3; // bottom right: outside the ellipse
    EXPECT_EQ(dev[corner], src[corner]);
}

TEST_F(OpenCLTwins, MedianEveryLayerMode)
{
    // Every mode number the record can carry, including the numbers that
    // name no mode (48, 49, 59: Normal).
    for (int mode = 0; mode <= 70; ++mode) {
        SCOPED_TRACE(mode);
        compare(kMedian, 7, 5, record(kMedian, 0.9f, 0.0f, mode, 65.0f), DeviceWhole, 500 + mode);
    }
}

TEST_F(OpenCLTwins, MedianOutOfRangeValues)
{
    // Strength above 1, NaN opacity, weights that sum above 1: the front door
    // and both operators clamp the same way.
    MP_Params rec = record(kMedian, 3.0f, 0.0f, 7, std::numeric_limits<float>::quiet_NaN());
    rec.lumr = rec.lumg = rec.lumb = 0.8f;
    compare(kMedian, 7, 5, rec, DeviceWhole, 61);
    rec.p[kMedian.layerRow][1] = 400.0f;
    compare(kMedian, 7, 5, rec, DeviceWhole, 62);
}

// ---- Non-local means -----------------------------------------------------------

TEST_F(OpenCLTwins, NlmWholeImageOfOddSizes)
{
    // Quality 0.5 is patch size 2 with a search radius of 5 (HD), 15 (UHD)
    // and 25 (U2HD): windows larger than the small images, so the border
    // path with its cut windows is what most pixels take.
    const int sizes[][2] = {{1, 1}, {3, 2}, {7, 5}, {37, 29}};
    for (const Twin &t : kNlm)
        for (const auto &s : sizes) {
            SCOPED_TRACE(t.name);
            compare(t, s[0], s[1], record(t, 0.7f, 0.5f), DeviceWhole, 300 + s[0]);
        }
}

TEST_F(OpenCLTwins, NlmInteriorAndBorderPathsOnALargerImage)
{
    // Low quality: small windows, so most pixels take the interior path
    // (UHD, with its wider search window, in a band in the middle).
    for (const Twin &t : kNlm) {
        SCOPED_TRACE(t.name);
        compare(t, 37, 53, record(t, 0.9f, 0.0f), DeviceWhole, 71);
        compare(t, 37, 53, record(t, 0.4f, 0.15f, 0, 100.0f), DeviceWhole, 72);
    }
}

TEST_F(OpenCLTwins, NlmStripesMatchTheCpu)
{
    // Reach L + K: HD 2 + 1, UHD 12 + 2, U2HD 6 + 2, all within the 40 or
    // 50 context rows a stripe carries.
    for (const Twin &t : kNlm) {
        SCOPED_TRACE(t.name);
        compare(t, 37, 1234, record(t, 0.8f, 0.12f), DeviceStripes, 81);
    }
}

TEST_F(OpenCLTwins, NlmStripeContextCoversTheWholeSearchWindow)
{
    // U2HD at full quality reaches L + K = 52 rows, more than the 50 rows
    // its kernel size scaled by the calculation quality gives. A stripe
    // carries the unscaled kernel size (100 rows) as context, so the rows
    // next to a seam see their whole window as on the CPU.
    compare(kNlm[2], 7, 1234, record(kNlm[2], 0.8f, 1.0f), DeviceStripes, 3);
}

TEST_F(OpenCLTwins, NlmGeometryAndLayerMode)
{
    for (const Twin &t : kNlm) {
        SCOPED_TRACE(t.name);
        MP_Params rec = record(t, 0.9f, 0.3f, 14, 75.0f);
        selection(rec, t.geometryRow);
        compare(t, 37, 29, rec, DeviceWhole, 91);
    }
    MP_Params rec = record(kNlm[0], 0.9f, 0.3f, 30, 80.0f);
    selection(rec, kNlm[0].geometryRow);
    compare(kNlm[0], 37, 1234, rec, DeviceStripes, 92);
}

TEST_F(OpenCLTwins, NlmPanoramaSelection)
{
    Panorama on(1);
    for (const Twin &t : {kNlm[0], kNlm[3]}) {
        SCOPED_TRACE(t.name);
        MP_Params rec = record(t, 0.9f, 0.2f, 0, 60.0f);
        selection(rec, t.geometryRow);
        compare(t, 37, 29, rec, DeviceWhole, 95);
    }
}

// ---- Chains that change sides ------------------------------------------------

int halveImage(int w, int h, unsigned short *s, unsigned short *d, int, int, MP_Params *)
{
    for (size_t i = 0; i < size_t(w) * size_t(h) * 3; ++i)
        d[i] = static_cast<unsigned short>(s[i] / 2);
    return 0;
}

double meanOf(const Buffer16 &b)
{
    double sum = 0.0;
    for (unsigned short v : b)
        sum += v;
    return sum / double(b.size());
}

TEST_F(OpenCLTwins, CpuStepInsideADeviceChainSeesTheCurrentImage)
{
    // Median on the device, keeping its result there; a CPU step that halves
    // the image; the median again, fetching the result. The CPU step runs on
    // the CPU because the catalogue says so, or because the force mode does.
    ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelCombinedPrePass", halveImage)); // always on the CPU
    ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelPencilPaint", halveImage));
    struct Case {
        const char *cpuStep;
        int forceMode;
    };
    const Case cases[] = {{"MP_calcPixelCombinedPrePass", 0}, {"MP_calcPixelPencilPaint", 1}};
    const int w = 37, h = 29;
    const Buffer16 src = fixtures::noiseRGB48(w, h, 17);
    const MP_Params rec = record(kMedian, 0.8f, 0.0f);
    const int forced = MP_UI_GetCalcForceMode();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cpuStep);
        auto chain = [&](double limit, std::string *log) {
            MP_UI_SetMaxMemAllocSize(2, limit);
            Buffer16 image = src;
            auto *f = reinterpret_cast<float *>(image.data());
            MP_Params p = rec;
            testing::internal::CaptureStdout();
            EXPECT_EQ(m->executeKernel(kMedian.name, w, h, f, f, 6, 6, &p, -1, 0, 0, true, false), 0);
            MP_UI_SetCalcForceMode(c.forceMode);
            EXPECT_EQ(m->executeKernel(c.cpuStep, w, h, f, f, 6, 6, &p, -1, 0, 0, false, false), 0);
            MP_UI_SetCalcForceMode(forced);
            EXPECT_EQ(m->executeKernel(kMedian.name, w, h, f, f, 6, 6, &p, -1, 0, 0, false, true), 0);
            *log = testing::internal::GetCapturedStdout();
            return image;
        };
        std::string cpuLog, devLog;
        const Buffer16 onCpu = chain(0.0, &cpuLog);
        const Buffer16 onDevice = chain(deviceLimit, &devLog);
        EXPECT_NE(devLog.find(std::string(kMedian.name) + "/OCL_CPU/komplett"), std::string::npos) << devLog;
        EXPECT_NE(devLog.find(std::string(c.cpuStep) + "/CPU/komplett"), std::string::npos) << devLog;
        EXPECT_EQ(devLog.find("ERROR"), std::string::npos) << devLog;
        // Two medians, each within the twin tolerance, around a halving.
        EXPECT_LE(fixtures::maxAbsDiff(onCpu, onDevice), 2 * kMedian.tolerance);
        EXPECT_NEAR(meanOf(onDevice), meanOf(onCpu), 1.0);
        EXPECT_LT(meanOf(onDevice), 0.6 * meanOf(src));
    }
}

TEST_F(OpenCLTwins, DisabledTwinsStayOutOfTheProgram)
{
    // The luminance sharpeners with the larger windows are left out by the
    // program's define lines; their runs fall back to the CPU.
    MP_UI_SetCalcMode(2);
    for (const char *name : {"MP_calcPixelUHDLumSharpen", "MP_calcPixelU2HDLumSharpen"})
        EXPECT_FALSE(m->deviceHasKernel(name)) << name;
    for (const char *name : {"MP_calcPixelDeNoiseMedian"})
        EXPECT_TRUE(m->deviceHasKernel(name)) << name;
}

} // namespace
