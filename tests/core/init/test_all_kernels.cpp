// One table-driven check over every kernel the operator families register
// at core initialisation, run through the dispatcher as the application
// runs them:
//  (a) a cancel request set before the call, from the first progress report
//      or at points spread over the places where the run looks at it ends
//      the run with MP_ERR_CANCELLED and leaves the destination, and for
//      the mask operators the FX mask buffers, as they were (a request
//      that comes after the run finished lets it return 0);
//  (b) in place and a separate destination give the same bits for three
//      parameter rows, and the source of a separate run is never written;
//  (c) the caller's parameter record is byte for byte the same afterwards.
// Every kernel gets what it needs to run: the mask operators FX mask
// buffers of the image's size, the analog grain its grain textures. A
// kernel that needs different treatment is named in kSpecial with the
// reason; no registered kernel is left out.

#include "core/init/MP_families.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/paint/MP_paint_services.h"
#include "tests/support/Fixtures.h"
#include "tests/support/OperatorParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using fixtures::Buffer16;

constexpr int W = 37, H = 23;

// ---- The kernels ----------------------------------------------------------------

// Every name the family table registers, in registration order.
const std::vector<std::string> &registeredNames()
{
    static std::vector<std::string> names;
    if (names.empty()) {
        MP_RegisterOperatorFamilies([](const char *name, MP_KernelFunction) {
            names.emplace_back(name);
            return true;
        });
    }
    return names;
}

enum SpecialFlag : unsigned {
    // The operator takes the current image from its destination and the
    // image before the stack from its source: in place both are the same
    // image, so a separate destination starts as a copy of the source.
    ReadsDestination = 1u << 0,
};

struct Special {
    const char *name;
    unsigned flags;
};

const Special kSpecial[] = {
    {"MP_calcPixelDeNoiseRecover", ReadsDestination},
    {"MP_calcPixelOriginalBlend", ReadsDestination},
};

unsigned specialFlags(const std::string &name)
{
    for (const Special &s : kSpecial)
        if (name == s.name)
            return s.flags;
    return 0;
}

bool isMask(const std::string &name) { return MP_UI_checkKernelIsMask(name.c_str()) != 0; }

// ---- Inputs ---------------------------------------------------------------------

// Seeded noise around a vertical edge: a dark left part and a bright right
// part, so that detail, edge and tone operators all find work.
Buffer16 testImage()
{
    std::mt19937 rng(20240611u);
    Buffer16 img(fixtures::rgbSize(W, H));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c) {
                const int base = x < W / 2 ? 12000 + 3000 * c : 47000 - 4000 * c;
                const int v = base + int(rng() % 12001) - 6000;
                img[3 * (std::size_t(y) * W + x) + c] = std::uint16_t(std::clamp(v, 0, 65535));
            }
    return img;
}

// Parameter rows of the table. The catalogue gives each kernel its layer,
// geometry and spline rows; every other row is a slider row and gets the
// row's value in its first twelve entries (sliders, colour elements and
// small mode numbers alike, so each operator's own clamping is exercised).
// The catalogue has no slider ranges: every slider is a position 0 .. 1
// that the operator maps onto its own range, so the rows take the low end,
// the middle and the top of that span.
struct ParamRow {
    const char *label;
    float slider;       // value of every slider entry
    int layerMode;      // blend mode of the layer row
    float opacity;      // percent
    float spline[6];    // tone curve y values at x = 0, 0.2, .. 1
    bool selection;     // one selection shape in the geometry row
};

const ParamRow kRows[] = {
    {"defaults", 0.25f, 0, 100.0f, {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, false},
    {"mid", 0.5f, 3, 60.0f, {0.1f, 0.35f, 0.5f, 0.62f, 0.75f, 0.9f}, true},
    {"extreme", 1.0f, 0, 100.0f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, false},
};

// One soft additive shape over the left part of the image.
const float kSelection[8] = {1.0f, 0.3f, 0.6f, 0.5f, 0.5f, 1.0f, 0.2f, 0.5f};

// A record as the execution layer hands it to the dispatcher for a CPU run:
// spline coefficients, size, kernel window and loop-step multiplier set.
MP_Params makeRecord(const std::string &name, const ParamRow &row)
{
    MP_Params p = fixtures::makeCpuRunParams(0.299f, 0.587f, 0.114f);
    p.kernel_exponent = 2.0f;
    const int geometry = MP_UI_getKernelGeometryIndex(name.c_str());
    const int spline = MP_UI_getKernelSplineIndex(name.c_str());
    const MP_KernelEntry *e = MP_KernelCatalogueFind(name.c_str());
    const int layer = e ? e->need.layer : -1;
    for (int r = 0; r < MP_MAX_PARAMETER; ++r) {
        if (r == geometry) {
            if (row.selection)
                std::memcpy(p.p[r], kSelection, sizeof kSelection);
            continue;
        }
        if (r == spline) {
            fixtures::setSpline(p, r, row.spline);
            continue;
        }
        if (r == layer) {
            fixtures::setLayer(p, r, row.layerMode, row.opacity);
            continue;
        }
        for (int k = 0; k < 12; ++k)
            p.p[r][k] = row.slider;
    }
    if (spline >= 0) {
        const float *s = p.p[spline];
        MP_cubicSplineCoefficients(&p, s[0], s[2], s[4], s[6], s[8], s[10], s[1], s[3], s[5], s[7], s[9], s[11]);
    }
    p.width = W;
    p.height = H;
    int K = int(float(MP_UI_getKernelSize(name.c_str(), &p)) * p.unit_kernel_multiplier);
    MP_setKernelSuperquadricTable(std::clamp(K, 1, int(MP_KERNEL_RADIUS_MAX)), &p);
    return p;
}

// ---- Textures ---------------------------------------------------------------------

// The analog grain reads its grain from texture slots 900 .. 917, which the
// application loads from its texture folder; the table gives it small
// generated ones.
void makeGrainTextures()
{
    for (int slot = 900; slot <= 917; ++slot) {
        MP_UI_AllocTextureData(slot, 32, 32, 6, 0);
        auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(slot));
        std::mt19937 noise{std::uint32_t(slot)};
        for (int i = 0; i < 32 * 32 * 3; ++i)
            t[i] = std::uint16_t(noise() & 0xFFFF);
    }
}

// The bokeh operators read their apertures from slots 68 .. 99 and
// 660 .. 677 (a disc), the colour scheme its scheme from 950 .. 979 (noise).
void makeApertureAndSchemeTextures()
{
    for (int slot = 0; slot < MP_MAX_TEXTURES; ++slot) {
        const bool aperture = MP_UI_IsApertureSlot(slot), scheme = slot >= 950 && slot <= 979;
        if (!aperture && !scheme)
            continue;
        MP_UI_AllocTextureData(slot, 32, 32, 6, 0);
        auto *t = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(slot));
        std::mt19937 noise{std::uint32_t(slot)};
        for (int i = 0; i < 32 * 32; ++i) {
            const int dx = i % 32 - 16, dy = i / 32 - 16;
            for (int c = 0; c < 3; ++c)
                t[3 * i + c] = aperture ? std::uint16_t(dx * dx + dy * dy < 200 ? 65535 : 0)
                                        : std::uint16_t(noise() & 0xFFFF);
        }
    }
}

// ---- FX mask buffers --------------------------------------------------------------

// The mask operators read and write the FX mask buffers: every run starts
// from the same buffers of the image's size, the final mask a ramp (not the
// fresh all-white mask) so that a change shows.
void resetFxBuffers()
{
    MP_FXMaskBufferCreate(W, H);
    unsigned short *mask = MP_FXMaskBufferGetMask();
    unsigned short *calc = MP_FXMaskBufferGetCalcBuffer();
    unsigned short *image = MP_FXMaskBufferGetImage();
    ASSERT_NE(mask, nullptr);
    for (int i = 0; i < W * H; ++i) {
        mask[i] = std::uint16_t(20000 + 37 * i);
        calc[i] = std::uint16_t(1000 + 11 * i);
    }
    for (int i = 0; i < 3 * W * H; ++i)
        image[i] = std::uint16_t(500 + 7 * i);
}

struct FxState {
    bool present = false;
    Buffer16 mask, calc, image;
    bool operator==(const FxState &o) const
    {
        return present == o.present && mask == o.mask && calc == o.calc && image == o.image;
    }
};

FxState fxState()
{
    FxState s;
    const unsigned short *mask = MP_FXMaskBufferGetMask();
    s.present = mask != nullptr;
    if (!s.present)
        return s;
    const std::size_t n = std::size_t(MP_FXMaskBufferGetWidth()) * MP_FXMaskBufferGetHeight();
    s.mask.assign(mask, mask + n);
    s.calc.assign(MP_FXMaskBufferGetCalcBuffer(), MP_FXMaskBufferGetCalcBuffer() + n);
    s.image.assign(MP_FXMaskBufferGetImage(), MP_FXMaskBufferGetImage() + 3 * n);
    return s;
}

// ---- Runs --------------------------------------------------------------------------

int g_reports = 0;
bool g_cancelAtFirstReport = false;

void progressSink(int, float)
{
    if (g_reports++ == 0 && g_cancelAtFirstReport)
        MP_UI_SetIsCalculatingCancelRequest(1);
}

struct RunResult {
    int rc = 0;
    int reports = 0;
    Buffer16 out;
    FxState fx;
    bool recordKept = true;
    long recordDiffAt = -1; // first byte of the record that changed
    bool sourceKept = true;
};

// One run through the dispatcher on a copy of `src`, in place or into a
// separate destination that starts as `dstStart`.
RunResult runKernel(const std::string &name, const MP_Params &record, const Buffer16 &src, bool inPlace,
                    const Buffer16 &dstStart)
{
    RunResult r;
    if (isMask(name))
        resetFxBuffers();
    MP_Params p = record;
    Buffer16 s = src;
    Buffer16 d = dstStart;
    g_reports = 0;
    r.rc = MP_UI_executeKernel(name.c_str(), W, H, s.data(), inPlace ? s.data() : d.data(), 6, 6, &p, 1, 0.0f, 1.0f);
    r.reports = g_reports;
    r.out = inPlace ? s : d;
    r.sourceKept = inPlace || s == src;
    const auto *after = reinterpret_cast<const unsigned char *>(&p);
    const auto *before = reinterpret_cast<const unsigned char *>(&record);
    const auto differ = std::mismatch(after, after + sizeof p, before);
    r.recordKept = differ.first == after + sizeof p;
    r.recordDiffAt = r.recordKept ? -1 : long(differ.first - after);
    r.fx = fxState();
    return r;
}

class AllKernels : public ::testing::TestWithParam<std::string>
{
protected:
    static void SetUpTestSuite()
    {
        MP_UI_Init("/tmp/textures/", 2);
        makeGrainTextures();
        makeApertureAndSchemeTextures();
        MP_SetProgressSink(progressSink);
    }
    static void TearDownTestSuite()
    {
        MP_SetProgressSink(nullptr);
        MP_FXMaskBufferFree();
        MP_UI_Release();
        MP_UI_ResetSettingsToInitial();
    }
    void TearDown() override
    {
        MP_SetCancelRequestAfterLooks(0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        g_cancelAtFirstReport = false;
        MP_FXMaskBufferFree();
    }
    const std::string &name() const { return GetParam(); }
};

TEST_P(AllKernels, IsRegisteredWithTheDispatcher)
{
    EXPECT_NE(MP_FindKernel(name().c_str()), nullptr);
    EXPECT_NE(MP_KernelCatalogueFind(name().c_str()), nullptr);
}

// (b) and (c): in place equals a separate destination, bit for bit, for
// every parameter row; the record and a separate source stay as they were.
TEST_P(AllKernels, InPlaceEqualsSeparateAndRecordAndSourceStay)
{
    const Buffer16 src = testImage();
    const bool readsDst = specialFlags(name()) & ReadsDestination;
    for (const ParamRow &row : kRows) {
        SCOPED_TRACE(row.label);
        const MP_Params record = makeRecord(name(), row);
        const RunResult sep = runKernel(name(), record, src, false, readsDst ? src : Buffer16(src.size(), 4242));
        const RunResult inp = runKernel(name(), record, src, true, {});
        ASSERT_EQ(sep.rc, 0);
        ASSERT_EQ(inp.rc, 0);
        EXPECT_TRUE(sep.sourceKept) << "the source of a separate run was written";
        EXPECT_TRUE(sep.recordKept) << "the caller's record changed at byte " << sep.recordDiffAt;
        EXPECT_TRUE(inp.recordKept) << "the caller's record changed at byte " << inp.recordDiffAt;
        int maxDiff = 0;
        for (std::size_t i = 0; i < src.size(); ++i)
            maxDiff = std::max(maxDiff, std::abs(int(sep.out[i]) - int(inp.out[i])));
        EXPECT_EQ(maxDiff, 0) << "in place and separate destination differ";
        if (isMask(name())) {
            EXPECT_TRUE(sep.fx == inp.fx) << "the FX mask buffers differ between in place and separate";
        }
    }
}

// (a): a cancel request before the call, and one set by the first progress
// report, end the run with MP_ERR_CANCELLED and change nothing.
TEST_P(AllKernels, CancelLeavesEverythingAsItWas)
{
    const Buffer16 src = testImage();
    const Buffer16 filler(src.size(), 4242);
    const MP_Params record = makeRecord(name(), kRows[1]);
    // The FX mask buffers as a run starts with them.
    FxState fxBefore;
    if (isMask(name())) {
        resetFxBuffers();
        fxBefore = fxState();
        MP_FXMaskBufferFree();
    }
    for (int mode = 0; mode < 2; ++mode) {
        const bool beforeCall = mode == 0;
        SCOPED_TRACE(beforeCall ? "cancel before the call" : "cancel at the first progress report");
        for (bool inPlace : {false, true}) {
            SCOPED_TRACE(inPlace ? "in place" : "separate destination");
            g_cancelAtFirstReport = !beforeCall;
            if (beforeCall)
                MP_UI_SetIsCalculatingCancelRequest(1);
            const RunResult r = runKernel(name(), record, src, inPlace, filler);
            MP_UI_SetIsCalculatingCancelRequest(0);
            g_cancelAtFirstReport = false;
            if (!beforeCall && r.reports == 0) {
                // No progress report: the cancel never came; the run is a
                // plain complete one, which the other tests check.
                EXPECT_EQ(r.rc, 0);
                continue;
            }
            EXPECT_EQ(r.rc, MP_ERR_CANCELLED);
            EXPECT_TRUE(r.out == (inPlace ? src : filler)) << "destination changed";
            EXPECT_TRUE(r.recordKept) << "the caller's record changed at byte " << r.recordDiffAt;
            EXPECT_TRUE(r.sourceKept) << "the source changed";
            if (isMask(name())) {
                EXPECT_TRUE(r.fx == fxBefore) << "the FX mask buffers changed";
            }
        }
    }
}

// (a) at the points where the run looks at the cancel request: the run
// either ends with MP_ERR_CANCELLED and changes nothing, or it finished
// before the request came and returns 0. kLookSamples points spread over
// the run are tried (the first and the last always), in turn into a
// separate destination and in place.
TEST_P(AllKernels, CancelAtEveryLookLeavesEverythingAsItWas)
{
    constexpr int kLookSamples = 7;
    const Buffer16 src = testImage();
    const Buffer16 filler(src.size(), 4242);
    const MP_Params record = makeRecord(name(), kRows[1]);
    FxState fxBefore;
    if (isMask(name())) {
        resetFxBuffers();
        fxBefore = fxState();
        MP_FXMaskBufferFree();
    }
    constexpr int kMany = 1 << 28;
    MP_SetCancelRequestAfterLooks(kMany);
    ASSERT_EQ(runKernel(name(), record, src, false, filler).rc, 0);
    const int looks = kMany - MP_CancelRequestLooksLeft();
    MP_SetCancelRequestAfterLooks(0);
    std::vector<int> points;
    for (int i = 0; i < kLookSamples && looks > 0; ++i)
        points.push_back(1 + int(std::int64_t(looks - 1) * i / (kLookSamples - 1)));
    points.erase(std::unique(points.begin(), points.end()), points.end());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int n = points[i];
        const bool inPlace = i % 2 == 1;
        SCOPED_TRACE(std::string(inPlace ? "in place" : "separate") + ", cancel at look " + std::to_string(n) +
                     " of " + std::to_string(looks));
        MP_SetCancelRequestAfterLooks(n);
        const RunResult r = runKernel(name(), record, src, inPlace, filler);
        const bool requested = MP_CancelRequestLooksLeft() == 0;
        MP_SetCancelRequestAfterLooks(0);
        MP_UI_SetIsCalculatingCancelRequest(0);
        EXPECT_TRUE(r.recordKept) << "the caller's record changed at byte " << r.recordDiffAt;
        EXPECT_TRUE(r.sourceKept) << "the source changed";
        if (!requested) {
            EXPECT_EQ(r.rc, 0);
            continue;
        }
        EXPECT_EQ(r.rc, MP_ERR_CANCELLED);
        EXPECT_TRUE(r.out == (inPlace ? src : filler)) << "destination changed";
        if (isMask(name())) {
            EXPECT_TRUE(r.fx == fxBefore) << "the FX mask buffers changed";
        }
    }
}

// The front door (MP_MakeParamsSafe before the run): a slider value that is
// not finite runs as the operator's default from the operator table, for
// every slider of every registered kernel the table gives sliders.
TEST_P(AllKernels, NonFiniteSliderRunsAsTheDefault)
{
    const int sliders = std::min(MP_OperatorSliderCount(name().c_str()), MP_MAX_PARAMETER);
    if (sliders == 0)
        GTEST_SKIP() << "no sliders in the operator table";
    const Buffer16 src = testImage();
    MP_Params record = makeRecord(name(), kRows[1]);
    for (int r = 0; r < sliders; ++r)
        record.p[r][0] = MP_OperatorSliderDefault(name().c_str(), r);
    MP_Params safe = record;
    MP_MakeParamsSafe(name().c_str(), &safe);
    const RunResult reference = runKernel(name(), safe, src, false, src);
    ASSERT_EQ(reference.rc, 0);
    for (int r = 0; r < sliders; ++r)
        for (float bad : {NAN, INFINITY, -INFINITY}) {
            SCOPED_TRACE("slider " + std::to_string(r) + " = " + std::to_string(bad));
            MP_Params p = record;
            p.p[r][0] = bad;
            MP_MakeParamsSafe(name().c_str(), &p);
            EXPECT_EQ(p.p[r][0], MP_OperatorSliderDefault(name().c_str(), r));
            const RunResult run = runKernel(name(), p, src, false, src);
            ASSERT_EQ(run.rc, 0);
            EXPECT_TRUE(run.out == reference.out) << "differs from the run at the default";
        }
}

INSTANTIATE_TEST_SUITE_P(Registered, AllKernels, ::testing::ValuesIn(registeredNames()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             return info.param.substr(std::strlen(MP_KERNEL_PREFIX));
                         });

// Nothing is registered outside the family table, so the table above covers
// every kernel the dispatcher can run.
TEST(AllKernelsRegistry, TheTableCoversEveryRegisteredKernel)
{
    MP_UI_Init("/tmp/textures/", 2);
    std::vector<std::string> inRegistry;
    for (const MP_KernelEntry &e : MP_KernelCatalogueRows()) {
        if (!e.isOperator)
            continue;
        const std::string full = std::string(MP_KERNEL_PREFIX) + e.name;
        if (MP_FindKernel(full.c_str()))
            inRegistry.push_back(full);
    }
    MP_UI_Release();
    MP_UI_ResetSettingsToInitial();
    std::vector<std::string> table = registeredNames();
    std::sort(table.begin(), table.end());
    std::sort(inRegistry.begin(), inRegistry.end());
    EXPECT_EQ(table, inRegistry);
    EXPECT_GT(table.size(), 90u);
}

} // namespace
