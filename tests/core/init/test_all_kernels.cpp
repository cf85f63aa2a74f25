// One table-driven check over every kernel the operator families register
// at core initialisation, run through the dispatcher as the application
// runs them:
//  (a) a cancel request set before the call, from the first progress report
//      or at every place where the run looks at it ends the run with
//      MP_ERR_CANCELLED and leaves the destination, and for the mask
//      operators the FX mask buffers, as they were (a request that comes
//      after the run finished, or while a pass writes straight into the
//      destination, lets it finish: 0 and the complete result);
//  (b) in place and a separate destination give the same bits and the same
//      progress reports for three parameter rows, and the source of a
//      separate run is never written;
//  (c) the caller's parameter record is byte for byte the same afterwards;
//  (d) every value of the kernel's parameter rows has a range and a default
//      in the tables, and one that is not a number runs as its default;
//      values within their ranges pass the clamping unchanged, and the
//      opacity is kept in 0 .. 100 in the kernel's layer row;
//  (e) the record the post-processing dock hands over for a freshly added
//      operator changes a real photograph by more than a set amount, or the
//      kernel is listed with the reason it does not.
// Every kernel gets what it needs to run: the mask operators FX mask
// buffers of the image's size, the analog grain its grain textures. A
// kernel that needs different treatment is named in kSpecial with the
// reason; no registered kernel is left out.
//
// Cancelling at every place a run looks costs a run per place, so those
// runs use the smallest picture that passes the places (9 x 7), and a tall
// one (32 x 120) only for the places that a larger picture reaches. A place
// is told apart by the calls that lead to it; a run that comes back to a
// place many times (a loop of passes) is cancelled at its first two visits
// and its last: the thousand iterations of the gradient blur would
// otherwise cost a thousand runs each.

#include "core/init/MP_families.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_progress.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_simd.h"
#include "core/runtime/MP_textures.h"
#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/execution/toolkit/MP_kernelparameters.h"
#include "core/execution/toolkit/MP_luts.h"
#include "core/execution/toolkit/MP_operatortable.h"
#include "core/execution/toolkit/MP_spline.h"
#include "core/paint/MP_paint_services.h"
#include "tests/support/Fixtures.h"
#include "tests/support/KernelRecords.h"
#include "tests/support/OperatorParams.h"
#include "tests/support/PhotoFixture.h"

#include <gtest/gtest.h>

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using fixtures::Buffer16;

constexpr int W = 37, H = 23;
// The pictures of the cancel runs: the smallest that passes the places
// where nearly every run looks, and a tall one for the places that only a
// longer side reaches (blurs whose size follows it, grain levels).
struct Picture {
    int w, h;
};
constexpr Picture kCancelPicture{9, 7}, kReachPicture{32, 120};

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
    // The operator writes a Grey16 weight map of width x height values into
    // the start of its destination; the rest of a separate destination keeps
    // what it held, in place the rest of the exposure.
    WritesWeightMap = 1u << 1,
    // A plane filter whose passes read the source: in place they iterate,
    // into a separate destination each gives the one-pass result. In place
    // equals that many separate runs one after the other, each into a copy
    // of its source (a run with nothing to do leaves its destination).
    IteratesInPlace = 1u << 2,
};

struct Special {
    const char *name;
    unsigned flags;
};

const Special kSpecial[] = {
    {"MP_calcPixelDeNoiseRecover", ReadsDestination},
    {"MP_calcPixelOriginalBlend", ReadsDestination},
    {"MP_calcPixelHDRaverage", WritesWeightMap},
    {"MP_calcPixelFastHDRentropy", WritesWeightMap},
    {"MP_calcPixelFastHDRmaxentropy", WritesWeightMap},
    {"MP_calcPixelFastHDRabsdist", WritesWeightMap},
    {"MP_calcPixelFastHDRrgbabsdist", WritesWeightMap},
    {"MP_calcPixelFastHDRdistance", WritesWeightMap},
    {"MP_calcPixelFastHDRrgrbgb", WritesWeightMap},
    {"MP_calcPixelHDRlinear", WritesWeightMap},
    {"MP_calcPixelHDRlumrgb", WritesWeightMap},
    {"MP_calcPixelHDRloglinear", WritesWeightMap},
    {"MP_calcPixelHDRquadriclinear", WritesWeightMap},
    {"MP_calcPixelHDRsatlig", WritesWeightMap},
    {"MP_calcPixelHDRlumentropy", WritesWeightMap},
    {"MP_calcPixelHDRdetail", WritesWeightMap},
    {"MP_calcPixelHDRrgbdetail", WritesWeightMap},
    {"MP_calcPixelHDRlinBlurHorVer", IteratesInPlace},
    {"MP_calcPixelHDRfocusstacklum", WritesWeightMap},
    {"MP_calcPixelHDRfocusstacklin", WritesWeightMap},
    {"MP_calcPixelHDRfocusstackmce", WritesWeightMap},
    {"MP_calcPixelHDRfocusstackmse", WritesWeightMap},
    {"MP_calcPixelHDRfocusstackvar", WritesWeightMap},
    {"MP_calcPixelHDRfocusstackrgb", WritesWeightMap},
    {"MP_calcPixelHDRfocusstackpyramidmce", WritesWeightMap},
    {"MP_calcPixelHDRfocusstackpyramidmse", WritesWeightMap},
    {"MP_calcPixelHDRfocusstackpyramidvar", WritesWeightMap},
    {"MP_calcPixelHDRfocusstackpyramidrgb", WritesWeightMap},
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
Buffer16 testImage(int w = W, int h = H)
{
    std::mt19937 rng(20240611u);
    Buffer16 img(fixtures::rgbSize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const int base = x < w / 2 ? 12000 + 3000 * c : 47000 - 4000 * c;
                const int v = base + int(rng() % 12001) - 6000;
                img[3 * (std::size_t(y) * w + x) + c] = std::uint16_t(std::clamp(v, 0, 65535));
            }
    return img;
}

// The rows: the dock's record, then every slider at the middle and at the
// top of its span (kernelrecords::ParamRow).
using kernelrecords::curveRows;
using kernelrecords::ParamRow;

const ParamRow kRows[] = {
    {"defaults", true, 0.0f, 0, 100.0f, {}, false},
    {"mid", false, 0.5f, 3, 60.0f, {0.1f, 0.35f, 0.5f, 0.62f, 0.75f, 0.9f}, true},
    {"extreme", false, 1.0f, 0, 100.0f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, false},
};

// The dock's record and the rows above (tests/support/KernelRecords.h), on
// the test's picture size unless told otherwise.
MP_Params makeRecord(const std::string &name, const ParamRow &row, int w = W, int h = H)
{
    MP_Params p = kernelrecords::makeKernelRecord(name, row, w, h);
    // The snow's flake count does not follow the picture: a 37 x 23 picture
    // gets the 400,000 flakes of a full-size photograph, and at full scale,
    // each up to 64 pixels square, one run takes seconds. At the scale the
    // dock gives a preview of a photograph each flake is a pixel; every
    // flake path still runs, each flake wrapping round the picture.
    if (name == "MP_calcPixelSnow" && w == W && h == H)
        p.previewscalingfactor = 0.01f;
    return p;
}

// ---- Textures ---------------------------------------------------------------------

using kernelrecords::makeApertureAndSchemeTextures;
using kernelrecords::makeBrushStamps;
using kernelrecords::makeChalkPapers;
using kernelrecords::makeThemeSheets;
using kernelrecords::makeMotifTextures;
using kernelrecords::makeCubeSheet;
using kernelrecords::makeBubbleTextures;
using kernelrecords::makeGrainTextures;
using kernelrecords::makeGlassTexture;
using kernelrecords::makeMoonTexture;
using kernelrecords::makeSnowAtlas;
using kernelrecords::makeFogTextures;
using kernelrecords::makeStructureTextures;

// ---- FX mask buffers --------------------------------------------------------------

// The mask operators read and write the FX mask buffers: every run starts
// from the same buffers of the image's size, the final mask a ramp (not the
// fresh all-white mask) so that a change shows.
void resetFxBuffers(int w = W, int h = H)
{
    MP_FXMaskBufferCreate(w, h);
    unsigned short *mask = MP_FXMaskBufferGetMask();
    unsigned short *calc = MP_FXMaskBufferGetCalcBuffer();
    unsigned short *image = MP_FXMaskBufferGetImage();
    ASSERT_NE(mask, nullptr);
    for (int i = 0; i < w * h; ++i) {
        mask[i] = std::uint16_t(20000 + 37 * i);
        calc[i] = std::uint16_t(1000 + 11 * i);
    }
    for (int i = 0; i < 3 * w * h; ++i)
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
std::vector<float> g_reported;
bool g_cancelAtFirstReport = false;

// With g_cancelAtFirstReport the first report sets the cancel request for
// the next look at it: a run that looks at it after the report sees it
// there, and one that does not could not have seen it anyway.
void progressSink(int, float progress)
{
    g_reported.push_back(progress);
    if (g_reports++ == 0 && g_cancelAtFirstReport)
        MP_SetCancelRequestAfterLooks(1);
}

struct RunResult {
    int rc = 0;
    int reports = 0;
    std::vector<float> reported; // progress values, in order
    Buffer16 out;
    FxState fx;
    bool recordKept = true;
    long recordDiffAt = -1; // first byte of the record that changed
    bool sourceKept = true;
};

// One run through the dispatcher on a copy of `src`, in place or into a
// separate destination that starts as `dstStart`.
RunResult runKernel(const std::string &name, const MP_Params &record, const Buffer16 &src, bool inPlace,
                    const Buffer16 &dstStart, int w = W, int h = H)
{
    RunResult r;
    if (isMask(name))
        resetFxBuffers(w, h);
    MP_Params p = record;
    Buffer16 s = src;
    Buffer16 d = dstStart;
    g_reports = 0;
    g_reported.clear();
    r.rc = MP_UI_executeKernel(name.c_str(), w, h, s.data(), inPlace ? s.data() : d.data(), 6, 6, &p, 1, 0.0f, 1.0f);
    r.reports = g_reports;
    r.reported = g_reported;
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

// Every kernel's suites: the textures the kernels sample, made once, and
// the cancel request taken back after each case.
template <class Param> class KernelSuite : public ::testing::TestWithParam<Param>
{
protected:
    static void SetUpTestSuite()
    {
        MP_UI_Init("/tmp/textures/", 2);
        makeGrainTextures();
        makeApertureAndSchemeTextures();
        makeGlassTexture();
        makeMoonTexture();
        makeSnowAtlas();
        makeFogTextures();
        makeStructureTextures();
        makeChalkPapers();
        makeBrushStamps();
        makeThemeSheets();
        makeMotifTextures();
        makeCubeSheet();
        makeBubbleTextures();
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
};

class AllKernels : public KernelSuite<std::string>
{
protected:
    const std::string &name() const { return GetParam(); }
};

// The cancel at every look in parts: part k of kCancelParts takes every
// kCancelParts-th cancel point from the k-th, so that a kernel that looks
// at many places runs in a few cases of a fraction of its time each.
constexpr int kCancelParts = 4;
class KernelCancelParts : public KernelSuite<std::tuple<std::string, int>>
{
protected:
    const std::string &name() const { return std::get<0>(GetParam()); }
    int part() const { return std::get<1>(GetParam()); }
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
        RunResult sep = runKernel(name(), record, src, false, readsDst ? src : Buffer16(src.size(), 4242));
        const RunResult inp = runKernel(name(), record, src, true, {});
        if (specialFlags(name()) & IteratesInPlace) {
            sep = runKernel(name(), record, src, false, src);
            for (int n = 1; n < int(record.p[1][0]) && sep.rc == 0; ++n)
                sep.out = runKernel(name(), record, sep.out, false, sep.out).out;
        }
        ASSERT_EQ(sep.rc, 0);
        ASSERT_EQ(inp.rc, 0);
        EXPECT_TRUE(sep.sourceKept) << "the source of a separate run was written";
        EXPECT_TRUE(sep.recordKept) << "the caller's record changed at byte " << sep.recordDiffAt;
        EXPECT_TRUE(inp.recordKept) << "the caller's record changed at byte " << inp.recordDiffAt;
        int maxDiff = 0;
        const std::size_t written = specialFlags(name()) & WritesWeightMap ? std::size_t(W) * H : src.size();
        for (std::size_t i = 0; i < written; ++i)
            maxDiff = std::max(maxDiff, std::abs(int(sep.out[i]) - int(inp.out[i])));
        EXPECT_EQ(maxDiff, 0) << "in place and separate destination differ";
        EXPECT_EQ(sep.reported, inp.reported) << "in place and separate destination report differently";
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
    // The result of a run that no cancel request stops.
    const Buffer16 complete = runKernel(name(), record, src, false, filler).out;
    // In place a weight map leaves the rest of the exposure behind it.
    const Buffer16 completeInPlace =
        specialFlags(name()) & (WritesWeightMap | IteratesInPlace) ? runKernel(name(), record, src, true, {}).out
                                                                    : complete;
    for (int mode = 0; mode < 2; ++mode) {
        const bool beforeCall = mode == 0;
        SCOPED_TRACE(beforeCall ? "cancel before the call" : "cancel at the first progress report");
        for (bool inPlace : {false, true}) {
            SCOPED_TRACE(inPlace ? "in place" : "separate destination");
            g_cancelAtFirstReport = !beforeCall;
            if (beforeCall)
                MP_UI_SetIsCalculatingCancelRequest(1);
            const RunResult r = runKernel(name(), record, src, inPlace, filler);
            const bool seen = beforeCall || (r.reports > 0 && MP_CancelRequestLooksLeft() == 0);
            MP_SetCancelRequestAfterLooks(0);
            MP_UI_SetIsCalculatingCancelRequest(0);
            g_cancelAtFirstReport = false;
            if (!seen) {
                // No progress report, or no look at the request after the
                // first one (the last report of a run, or a pass that writes
                // straight into the destination): the run finishes.
                EXPECT_EQ(r.rc, 0);
                EXPECT_TRUE(r.out == (inPlace ? completeInPlace : complete)) << "a finished run gave another result";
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

// ---- Where a run looks at the cancel request ----------------------------------------

constexpr int kCountFrom = 1 << 28;
constexpr int kSiteDepth = 8;
std::vector<std::uint64_t> g_lookSites;
std::atomic<bool> g_lookSitesOverflow{false};

// The place of one look: the return addresses of the calls that led to it,
// folded into one number.
void recordLookSite(int looksLeft)
{
    const std::size_t n = std::size_t(kCountFrom - looksLeft);
    if (n >= g_lookSites.size()) {
        g_lookSitesOverflow = true;
        return;
    }
    void *frames[kSiteDepth];
    const int got = backtrace(frames, kSiteDepth);
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < got; ++i) {
        h ^= std::uint64_t(reinterpret_cast<std::uintptr_t>(frames[i]));
        h *= 1099511628211ull;
    }
    g_lookSites[n] = h;
}

// The places where one run looks at the cancel request, in order.
std::vector<std::uint64_t> lookSites(const std::string &name, const MP_Params &record, const Buffer16 &src,
                                     bool inPlace, const Buffer16 &filler, int w, int h, int *rc)
{
    g_lookSites.assign(std::size_t(1) << 17, 0);
    g_lookSitesOverflow = false;
    MP_SetCancelLookObserver(recordLookSite);
    MP_SetCancelRequestAfterLooks(kCountFrom);
    *rc = runKernel(name, record, src, inPlace, filler, w, h).rc;
    const int looks = kCountFrom - MP_CancelRequestLooksLeft();
    MP_SetCancelRequestAfterLooks(0);
    MP_SetCancelLookObserver(nullptr);
    g_lookSites.resize(std::min(g_lookSites.size(), std::size_t(looks)));
    return g_lookSites;
}

// The looks of a run at which to cancel it, counted from 1: at every place
// where it looks and that `done` does not hold, the first two looks there
// and the last one.
std::vector<int> cancelPoints(const std::vector<std::uint64_t> &sites, const std::set<std::uint64_t> &done)
{
    std::unordered_map<std::uint64_t, int> seen, last;
    std::vector<bool> chosen(sites.size(), false);
    for (std::size_t i = 0; i < sites.size(); ++i) {
        if (done.count(sites[i]))
            continue;
        if (seen[sites[i]]++ < 2)
            chosen[i] = true;
        last[sites[i]] = int(i);
    }
    for (const auto &l : last)
        chosen[std::size_t(l.second)] = true;
    std::vector<int> points;
    for (std::size_t i = 0; i < sites.size(); ++i)
        if (chosen[i])
            points.push_back(int(i) + 1);
    return points;
}

// (a) at every place where the run looks at the cancel request: on the
// small picture, then on the tall one, into a separate destination, at the
// places only it reaches. On the small picture a run in place that looks at
// the same places as one into a separate destination takes every other
// cancel point; one that looks elsewhere gets its own.
TEST_P(KernelCancelParts, CancelAtEveryLookLeavesEverythingAsItWas)
{
    std::set<std::uint64_t> done;
    for (const Picture *picture : {&kCancelPicture, &kReachPicture}) {
        const Picture &pic = *picture;
        SCOPED_TRACE(std::to_string(pic.w) + " x " + std::to_string(pic.h));
        const int w = pic.w, h = pic.h;
        const Buffer16 src = testImage(w, h);
        const Buffer16 filler(src.size(), 4242);
        const MP_Params record = makeRecord(name(), kRows[1], w, h);
        FxState fxBefore;
        if (isMask(name())) {
            resetFxBuffers(w, h);
            fxBefore = fxState();
            MP_FXMaskBufferFree();
        }
        const bool reach = &pic == &kReachPicture;
        int rcSeparate = -1, rcInPlace = 0;
        const std::vector<std::uint64_t> separate = lookSites(name(), record, src, false, filler, w, h, &rcSeparate);
        ASSERT_FALSE(g_lookSitesOverflow);
        const std::vector<std::uint64_t> inPlace =
            reach ? separate : lookSites(name(), record, src, true, filler, w, h, &rcInPlace);
        ASSERT_FALSE(g_lookSitesOverflow);
        ASSERT_EQ(rcSeparate, 0);
        ASSERT_EQ(rcInPlace, 0);
        struct Point {
            int look;
            bool inPlace;
        };
        std::vector<Point> points;
        const std::vector<int> separatePoints = cancelPoints(separate, done);
        for (std::size_t i = 0; i < separatePoints.size(); ++i)
            points.push_back({separatePoints[i], !reach && separate == inPlace && i % 2 == 1});
        if (separate != inPlace)
            for (const int n : cancelPoints(inPlace, done))
                points.push_back({n, true});
        done.insert(separate.begin(), separate.end());
        done.insert(inPlace.begin(), inPlace.end());
        for (std::size_t k = std::size_t(part()); k < points.size(); k += kCancelParts) {
            const Point &point = points[k];
            const std::size_t looks = point.inPlace ? inPlace.size() : separate.size();
            SCOPED_TRACE(std::string(point.inPlace ? "in place" : "separate") + ", cancel at look " +
                         std::to_string(point.look) + " of " + std::to_string(looks));
            MP_SetCancelRequestAfterLooks(point.look);
            const RunResult r = runKernel(name(), record, src, point.inPlace, filler, w, h);
            const bool requested = MP_CancelRequestLooksLeft() == 0;
            MP_SetCancelRequestAfterLooks(0);
            MP_UI_SetIsCalculatingCancelRequest(0);
            ASSERT_TRUE(r.recordKept) << "the caller's record changed at byte " << r.recordDiffAt;
            ASSERT_TRUE(r.sourceKept) << "the source changed";
            if (!requested) {
                ASSERT_EQ(r.rc, 0);
                continue;
            }
            ASSERT_EQ(r.rc, MP_ERR_CANCELLED);
            ASSERT_TRUE(r.out == (point.inPlace ? src : filler)) << "destination changed";
            if (isMask(name())) {
                ASSERT_TRUE(r.fx == fxBefore) << "the FX mask buffers changed";
            }
        }
    }
}

// ---- Values that are no numbers or out of range ------------------------------------

bool sameRows(const MP_Params &a, const MP_Params &b)
{
    return std::memcmp(a.p, b.p, sizeof a.p) == 0;
}

std::string where(const MP_ParameterValue &v)
{
    return "p[" + std::to_string(v.row) + "][" + std::to_string(v.element) + "]";
}

// The front door (MP_MakeParamsSafe before the run), for every kernel: the
// tables give it its values with ranges and defaults (the operator table,
// or the kernel table of its own for a kernel without a catalogue row); a
// value that is not a number or infinite runs as its default, one out of
// range as its nearest end, and a record that is not a number anywhere runs
// as the defaults with every other entry 0.
TEST_P(AllKernels, ValuesThatAreNoNumbersRunAsTheDefaults)
{
    const char *kernel = name().c_str();
    ASSERT_TRUE(MP_OperatorTableFind(kernel) != nullptr || MP_KernelHasOwnParameterTable(kernel))
        << "no table gives the kernel's parameter values";
    const auto values = MP_KernelParameterValues(kernel);
    MP_Params defaults = makeRecord(name(), kRows[1]);
    for (const MP_ParameterValue &v : values)
        defaults.p[v.row][v.element] = v.def;
    MP_Params safeDefaults = defaults;
    MP_MakeParamsSafe(kernel, &safeDefaults);
    for (const MP_ParameterValue &v : values) {
        EXPECT_LE(v.low, v.def) << where(v);
        EXPECT_GE(v.high, v.def) << where(v);
        for (float bad : {NAN, INFINITY, -INFINITY}) {
            MP_Params p = defaults;
            p.p[v.row][v.element] = bad;
            MP_MakeParamsSafe(kernel, &p);
            EXPECT_TRUE(sameRows(p, safeDefaults))
                << where(v) << " = " << bad << " runs as " << p.p[v.row][v.element] << ", not as the default "
                << v.def;
        }
        if (v.high < MP_PARAMETER_NOLIMIT) {
            MP_Params p = defaults;
            p.p[v.row][v.element] = v.high + 1.0f;
            MP_MakeParamsSafe(kernel, &p);
            EXPECT_EQ(p.p[v.row][v.element], v.high) << where(v);
        }
        if (v.low > -MP_PARAMETER_NOLIMIT) {
            MP_Params p = defaults;
            p.p[v.row][v.element] = v.low - 1.0f;
            MP_MakeParamsSafe(kernel, &p);
            EXPECT_EQ(p.p[v.row][v.element], v.low) << where(v);
        }
    }
    // No number anywhere in the rows: the defaults, every other entry 0.
    MP_Params none = defaults, zero = defaults;
    for (auto &row : none.p)
        for (float &x : row)
            x = NAN;
    std::memset(zero.p, 0, sizeof zero.p);
    for (const MP_ParameterValue &v : values)
        zero.p[v.row][v.element] = v.def;
    MP_MakeParamsSafe(kernel, &none);
    MP_MakeParamsSafe(kernel, &zero);
    EXPECT_TRUE(sameRows(none, zero));
    const Buffer16 src = testImage();
    EXPECT_EQ(runKernel(name(), none, src, false, src).rc, 0);
}

// A record whose every value lies within its range and whose other
// entries are any finite numbers (curve points within the unit square)
// passes the front door unchanged, and an opacity out of range is kept in
// 0 .. 100 in the kernel's layer row. Entry 1 of row 0 is a slider's unused
// entry or a picker's y for most kernels, not an opacity.
TEST_P(AllKernels, ValuesInRangePassUnchanged)
{
    const char *kernel = name().c_str();
    MP_Params p = makeRecord(name(), kRows[1]);
    const auto curves = curveRows(name());
    std::set<int> unitRows{MP_UI_getKernelSplineIndex(kernel), MP_OperatorSplineRow(kernel)};
    for (const auto &c : curves)
        unitRows.insert(c.first);
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        if (!unitRows.count(r))
            for (int k = 0; k < 12; ++k)
                p.p[r][k] = k % 2 ? 250.0f : -3.0f;
    for (const MP_ParameterValue &v : MP_KernelParameterValues(kernel)) {
        const bool limited = v.low > -MP_PARAMETER_NOLIMIT && v.high < MP_PARAMETER_NOLIMIT;
        p.p[v.row][v.element] = limited ? v.low + 0.3f * (v.high - v.low) : v.element % 2 ? -0.25f : 1.5f;
    }
    MP_Params safe = p;
    MP_MakeParamsSafe(kernel, &safe);
    for (int r = 0; r < MP_MAX_PARAMETER; ++r)
        for (int k = 0; k < MP_MAX_PARAMETERSETS; ++k)
            ASSERT_EQ(safe.p[r][k], p.p[r][k]) << "p[" << r << "][" << k << "] changed";
    const int layer = MP_KernelLayerRow(kernel);
    if (layer < 0)
        return;
    for (const auto &[opacity, kept] : {std::pair{150.0f, 100.0f}, std::pair{-20.0f, 0.0f}}) {
        MP_Params q = p;
        q.p[layer][1] = opacity;
        MP_MakeParamsSafe(kernel, &q);
        EXPECT_EQ(q.p[layer][1], kept) << "opacity " << opacity << " in p[" << layer << "][1]";
    }
}

// ---- The dock's defaults change the picture -------------------------------------

// The picture of the default runs: the real photograph of the test data (a
// circuit board: edges, fine texture, colour), scaled to 144 x 96.
constexpr Picture kPhotoPicture{144, 96};

// What a default run must change: the mean absolute change of the
// picture's channel values (of the final FX mask for the mask operators),
// in 16-bit steps. 64 is a quarter of an 8-bit step on average; a kernel
// that runs at a fraction of a percent opacity stays far below it.
constexpr double kMinChange = 64.0;

// The kernels whose defaults change the photograph by less, with the
// reason. `floor`: the least a kernel that has little to do in this
// photograph still changes; 0 for a kernel whose defaults change nothing
// (it must stay below kMinChange, so that an entry that no longer applies
// shows). `skipped`: the execution-needed test calls the defaults neutral
// and the front door skips the run (checked).
struct QuietDefault {
    const char *name;
    double floor;
    bool skipped;
};

const QuietDefault kQuietDefaults[] = {
    // Sliders at the middle of a range around 0, colours white or grey,
    // curves straight: the execution-needed test calls them neutral.
    {"MP_calcPixelBWcorrection", 0.0, true},
    {"MP_calcPixelBasicTools", 0.0, true},
    {"MP_calcPixelColorBalance", 0.0, true},
    {"MP_calcPixelColorPalette", 0.0, true},
    {"MP_calcPixelColorSpectrum", 0.0, true},
    {"MP_calcPixelColorTemperature", 0.0, true},
    {"MP_calcPixelGradationLagrange", 0.0, true},
    {"MP_calcPixelHSL", 0.0, true},
    {"MP_calcPixelHueExpose", 0.0, true},
    {"MP_calcPixelHueShift", 0.0, true},
    {"MP_calcPixelLightShadow", 0.0, true},
    {"MP_calcPixelLogGradationLagrange", 0.0, true},
    {"MP_calcPixelWhitebalance", 0.0, true},
    {"MP_calcPixelmanualbwpoint", 0.0, true},
    // Neutral defaults the execution-needed test has no rule for: sliders
    // at 0 on their scale (no exposure, gamma, channel mix, shift, zoom,
    // fog reduction, blend of the original), points at the ends, tones
    // along the diagonal, straight curves.
    {"MP_calcPixelAdjustHSL", 0.0, false},
    {"MP_calcPixelAdjustLuminance", 0.0, false},
    {"MP_calcPixelChromaticZoom", 0.0, false},
    {"MP_calcPixelColorExchange", 0.0, false},
    {"MP_calcPixelColorGradation", 0.0, false},
    {"MP_calcPixelExposureValue", 0.0, false},
    {"MP_calcPixelGammaColor", 0.0, false},
    {"MP_calcPixelLogColorGradation", 0.0, false},
    {"MP_calcPixelManualRGBpoint", 0.0, false},
    {"MP_calcPixelOriginalBlend", 0.0, false},
    {"MP_calcPixelRGBTransform", 0.0, false},
    {"MP_calcPixelReduceFog", 0.0, false},
    // Kernels without a catalogue row whose defaults (their own table's)
    // leave the picture as it is: strength 0, noise reduction off, identity
    // matrices, equal or neutral exposure.
    {"MP_calcPixelColorSpaceConversion", 0.0, false},
    {"MP_calcPixelCombinedPrePass", 0.0, false},
    {"MP_calcPixelReExposePicture", 0.0, false},
    {"MP_calcPixelSubDeNoiseAverage", 0.0, false},
    {"MP_calcPixelSubSharpen", 0.0, false},
    {"MP_calcPixelSyntheticExposePicture", 0.0, false},
    // The stretch between the record's lummin and lummax, which the engine
    // measures before the run; the record leaves both 0, an empty range.
    {"MP_calcPixelautomaticbwpoint", 0.0, false},
    {"MP_calcPixelbwpoint", 0.0, false},
    // Its work is freeing the FX mask.
    {"MP_calcPixelMaskRemove", 0.0, false},
    // The radius follows the picture's shorter side (2 pixels here) and is
    // shared by four box passes of whole pixels: none of them blurs.
    {"MP_calcPixelGaussSmooth", 0.0, false},
    // Evens out low-detail areas only: at the default radius every
    // neighbourhood of the photograph holds more detail.
    {"MP_calcPixelDeNoiseFlatten", 0.0, false},
    // Geometric corrections whose defaults map every pixel onto itself:
    // no shift, stretch, shear, perspective, keystone or lens distortion.
    {"MP_calcPixelLensCorrection", 0.0, false},
    {"MP_calcPixelOffset", 0.0, false},
    {"MP_calcPixelPerspective", 0.0, false},
    {"MP_calcPixelScissor", 0.0, false},
    {"MP_calcPixelStretch", 0.0, false},
    {"MP_calcPixelTrapez", 0.0, false},
    // Little of what they treat is in the photograph: colour clouds,
    // banding, red eyes, a colour cast against the grey default.
    {"MP_calcPixelColorClouds", 2.0, false},
    {"MP_calcPixelDeNoiseBanding", 6.0, false},
    {"MP_calcPixelRedEyes", 16.0, false},
    {"MP_calcPixelToneCalibrate", 16.0, false},
    // Darkens and fills with stars only pixels of the sky colour's hue
    // above the horizon; the photograph holds little of that blue.
    {"MP_calcPixelStars", 4.0, false},
};

const QuietDefault *quietDefault(const std::string &name)
{
    for (const QuietDefault &q : kQuietDefaults)
        if (name == q.name)
            return &q;
    return nullptr;
}

// The dock's record (the tables' defaults, the layer at Normal and 100 %)
// changes the photograph by more than kMinChange: a fixture that puts the
// layer choice into another row, and so runs the kernel at a fraction of
// its opacity, fails here.
TEST_P(AllKernels, DefaultsChangeThePicture)
{
    const int w = kPhotoPicture.w, h = kPhotoPicture.h;
    static const Buffer16 photo = mptest::photoRGB48(w, h, MP_TEST_DATA_DIR "/photo_board.jpg");
    ASSERT_EQ(photo.size(), fixtures::rgbSize(w, h)) << "the test photograph cannot be read";
    // An operator that reads the current image from its destination gets
    // the photograph as an earlier operator left it (darker), so that
    // blending the original back in shows.
    Buffer16 current = photo;
    if (specialFlags(name()) & ReadsDestination)
        for (std::uint16_t &v : current)
            v = std::uint16_t(v / 2);
    const MP_Params record = makeRecord(name(), kRows[0], w, h);
    const RunResult r = runKernel(name(), record, photo, false, current, w, h);
    ASSERT_EQ(r.rc, 0);
    double change = 0.0;
    if (isMask(name())) {
        resetFxBuffers(w, h);
        const FxState start = fxState();
        if (r.fx.present && r.fx.mask.size() == start.mask.size()) {
            for (std::size_t i = 0; i < start.mask.size(); ++i)
                change += std::abs(int(r.fx.mask[i]) - int(start.mask[i]));
            change /= double(start.mask.size());
        }
    } else {
        for (std::size_t i = 0; i < current.size(); ++i)
            change += std::abs(int(r.out[i]) - int(current[i]));
        change /= double(current.size());
    }
    const QuietDefault *quiet = quietDefault(name());
    if (!quiet) {
        EXPECT_GT(change, kMinChange) << "the defaults barely change the picture";
    } else if (quiet->skipped) {
        EXPECT_EQ(MP_UI_isKernelExecutionNeeded(name().c_str(), &record), 0)
            << "listed as skipped, but the front door runs the defaults";
    } else if (quiet->floor > 0.0) {
        EXPECT_GT(change, quiet->floor) << "the defaults barely change the picture";
    } else {
        EXPECT_LT(change, kMinChange) << "listed as changing nothing, but the defaults change the picture";
    }
}

// ---- Every vector path ---------------------------------------------------------------

// The dock's record on the photograph and the "mid" row on the noise
// picture give the same bits, and for the mask operators the same FX mask
// buffers, on every vector path the processor runs (core/runtime/MP_simd.h)
// as on the plain x86-64 one.
TEST_P(AllKernels, EveryVectorPathGivesTheSameBits)
{
    const int w = kPhotoPicture.w, h = kPhotoPicture.h;
    static const Buffer16 photo = mptest::photoRGB48(w, h, MP_TEST_DATA_DIR "/photo_board.jpg");
    ASSERT_EQ(photo.size(), fixtures::rgbSize(w, h)) << "the test photograph cannot be read";
    const Buffer16 noise = testImage();
    struct Run {
        const char *label;
        const Buffer16 &src;
        int w, h;
        MP_Params record;
    };
    const Run runs[] = {{"defaults on the photograph", photo, w, h, makeRecord(name(), kRows[0], w, h)},
                        {"mid on noise", noise, W, H, makeRecord(name(), kRows[1])}};
    struct PathBack {
        MP_SimdPath saved = MP_simdPath();
        ~PathBack() { MP_simdForcePath(saved); }
    } back;
    for (const Run &run : runs) {
        SCOPED_TRACE(run.label);
        ASSERT_TRUE(MP_simdForcePath(MP_SIMD_PLAIN));
        const RunResult plain = runKernel(name(), run.record, run.src, false, run.src, run.w, run.h);
        ASSERT_EQ(plain.rc, 0);
        for (int p = MP_SIMD_AVX2; p <= int(MP_simdWidestPath()); ++p) {
            SCOPED_TRACE(MP_simdPathName(MP_SimdPath(p)));
            ASSERT_TRUE(MP_simdForcePath(MP_SimdPath(p)));
            const RunResult r = runKernel(name(), run.record, run.src, false, run.src, run.w, run.h);
            EXPECT_EQ(r.rc, 0);
            EXPECT_TRUE(r.out == plain.out) << "the picture differs from the plain x86-64 path's";
            EXPECT_TRUE(r.fx == plain.fx) << "the FX mask buffers differ from the plain x86-64 path's";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, AllKernels, ::testing::ValuesIn(registeredNames()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             return info.param.substr(std::strlen(MP_KERNEL_PREFIX));
                         });
INSTANTIATE_TEST_SUITE_P(Registered, KernelCancelParts,
                         ::testing::Combine(::testing::ValuesIn(registeredNames()), ::testing::Range(0, kCancelParts)),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, int>> &info) {
                             return std::get<0>(info.param).substr(std::strlen(MP_KERNEL_PREFIX)) + "_" +
                                    std::to_string(std::get<1>(info.param) + 1) + "of" + std::to_string(kCancelParts);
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
    for (const QuietDefault &q : kQuietDefaults)
        EXPECT_TRUE(std::binary_search(table.begin(), table.end(), std::string(q.name))) << q.name;
}

} // namespace
