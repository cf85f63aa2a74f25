/*
 * Checks the kernel catalogue at two levels: the raw rows, and the query functions that take a
 * kernel name and in some cases an MP_Params. The row tests count or collect rows by predicate, so
 * an edited entry shows up as a changed total or name set, while the query tests run tables of
 * inputs and expected answers. The CPU answers also depend on process-wide state, the adaptive
 * mode and the forceCPU flags. Tests that set this state put it back to 0 before they end, because
 * others expect the flags to be clear without resetting them.
 */
#include "core/execution/toolkit/MP_kernelcatalogue.h"

#include "core/runtime/MP_settings.h"

#include "tests/support/KernelName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace test_kernelcatalogue_local {

namespace {

using mptest::K;

// Zeroes the whole struct bytewise, so a test's result depends on just the fields it sets
// afterwards. This requires MP_Params to stay trivially copyable; a member with its own
// constructor, such as a std::string, would be corrupted by the memset. The preview scaling factor
// is zeroed too, so size tests have to set it.
MP_Params cleared()
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    return p;
}

using Row = MP_KernelEntry;

// Counts over the whole catalogue, the 21 rows that are not operators included. Use operatorsWhere
// when those rows must stay out.
int countRows(const std::function<bool(const Row &)> &pred)
{
    int n = 0;
    for (const Row &r : MP_KernelCatalogueRows())
        n += pred(r) ? 1 : 0;
    return n;
}

// Collects names of operator rows alone. The result is a sorted set, so comparisons do not depend
// on catalogue order, and a failure prints the names themselves rather than a bare number.
std::set<std::string> operatorsWhere(const std::function<bool(const Row &)> &pred)
{
    std::set<std::string> s;
    for (const Row &r : MP_KernelCatalogueRows())
        if (r.isOperator && pred(r))
            s.insert(r.name);
    return s;
}

TEST(KernelCatalogue, OneRowPerNameOperatorsFirstInDispatcherOrder)
{
    const auto rows = MP_KernelCatalogueRows();
    // Fatal on purpose: the fixed indices up to 310 further down would read past the end of a
    // shorter catalogue.
    ASSERT_EQ(rows.size(), 332u);   // 311 operators, 10 detail-removal and 11 3d names
    // Serves two checks. The insert result exposes duplicates, which the prefix loops cannot see
    // because they skip equal names; the filled set then supplies the names for those loops.
    std::set<std::string> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(names.insert(rows[i].name).second) << "doubled: " << rows[i].name;
        // Pins the layout as well as the count: indices 0 to 310 are operators and 311 to 331 are
        // not. A new operator appended after the other names fails here even if the totals are
        // adjusted.
        EXPECT_EQ(rows[i].isOperator, i < 311 ? 1 : 0) << rows[i].name;
        // Compares addresses, not contents. This holds as long as rows refers to the same storage
        // the lookup returns pointers into; a catalogue returned as a fresh container would fail
        // for each entry.
        EXPECT_EQ(MP_KernelCatalogueFind(K(rows[i].name).c_str()), &rows[i]);
    }
    // No name is a prefix of another (the dispatcher relies on it).
    for (const auto &a : names)
        for (const auto &b : names)
            EXPECT_FALSE(a != b && b.compare(0, a.size(), a) == 0) << a << " / " << b;
    // Spot checks of the order at the start, inside and at the end of the operator block. Indices
    // are zero-based, so 309 and 310 are the last two of the 311 operators.
    EXPECT_STREQ(rows[0].name, "CombinedPrePass");
    EXPECT_STREQ(rows[234].name, "StructureLinen");   // position 235
    EXPECT_STREQ(rows[309].name, "HDRlinBlurHorVer");
    EXPECT_STREQ(rows[310].name, "GradientBlur");
}

// One expected total: pred selects the rows, expected is how many of the 332 must match, and group
// is the label printed on failure.
struct GroupCount {
    const char *group;
    std::function<bool(const Row &)> pred;
    int expected;
};

// Totals are taken on the stored row fields, not on query answers, and the two can differ. The
// multiplier 1.0 is stored in 2 rows, yet many more kernels answer 1.0f when asked, because the
// query supplies that value for rows that store neither 0.9 nor 1.0.
TEST(KernelCatalogue, GroupCountsMatchTheCatalogue)
{
    using S = Row::Size;
    // The inner lambda must capture k and f by value: it outlives this call inside the table's
    // std::function, and references to the parameters would dangle. Kind and factor are matched
    // together, since the same factor occurs under several kinds, such as Fixed 80 with 9 rows and
    // Scale 80 with 1.
    auto size = [](S::Kind k, int f) { return [=](const Row &r) { return r.size.kind == k && r.size.factor == f; }; };
    auto geo = [](int g) { return [=](const Row &r) { return r.geometryRow == g; }; };
    auto spl = [](int g) { return [=](const Row &r) { return r.splineRow == g; }; };
    // Several groups partition the catalogue and can be cross-checked after an edit. CPU kinds
    // give 285 + 12 + 1 = 298, and the 13 operators without CPU in the next test make 311. The ten
    // geometry rows add up to 288, which with 34 operators and 10 detail names lacking one makes
    // 332. The size entries add up to 310, leaving one operator at the default. Moving a kernel
    // between groups therefore changes two numbers.
    const std::vector<GroupCount> counts = {
        {"importance 1", [](const Row &r) { return r.importance == 1; }, 58},
        {"importance 2", [](const Row &r) { return r.importance == 2; }, 79},
        {"importance 3 listed", [](const Row &r) { return r.importance == 3; }, 143},
        {"multiplier 0.9", [](const Row &r) { return r.multiplier == 0.9f; }, 10},
        {"multiplier 1.0 listed", [](const Row &r) { return r.multiplier == 1.0f; }, 2},
        {"no scaling", [](const Row &r) { return r.allowsScaling == 0; }, 34},
        {"detail remove", [](const Row &r) { return (r.flags & Row::Detail) != 0; }, 10},
        {"focus stacking", [](const Row &r) { return (r.flags & Row::FocusStacking) != 0; }, 10},
        {"original blend", [](const Row &r) { return (r.flags & Row::OriginalBlend) != 0; }, 2},
        {"tone mapping", [](const Row &r) { return (r.flags & Row::Tonemapping) != 0; }, 14},
        {"mask", [](const Row &r) { return (r.flags & Row::Mask) != 0; }, 19},
        {"full size", [](const Row &r) { return (r.flags & Row::FullSize) != 0; }, 58},
        {"slow GPU HD", [](const Row &r) { return r.slowGpu == Row::GpuHD; }, 5},
        {"slow GPU UHD", [](const Row &r) { return r.slowGpu == Row::GpuUHD; }, 2},
        {"slow GPU U2HD", [](const Row &r) { return r.slowGpu == Row::GpuU2HD; }, 2},
        {"CPU always", [](const Row &r) { return r.cpu.kind == Row::Cpu::Yes; }, 285},
        {"CPU flag", [](const Row &r) { return r.cpu.kind == Row::Cpu::Flag && r.cpu.flag; }, 12},
        {"CPU adaptive", [](const Row &r) { return r.cpu.kind == Row::Cpu::Adaptive; }, 1},
        // Aging's selection is its row 4, the row after its layer block.
        {"geometry 1", geo(1), 3},   {"geometry 2", geo(2), 17}, {"geometry 3", geo(3), 39},
        {"geometry 4", geo(4), 75},  {"geometry 5", geo(5), 50}, {"geometry 6", geo(6), 34},
        {"geometry 7", geo(7), 37},  {"geometry 8", geo(8), 10}, {"geometry 9", geo(9), 22},
        {"geometry 10", geo(10), 1}, {"spline 0", spl(0), 5},    {"spline 1", spl(1), 10},
        {"spline 2", spl(2), 36},    {"spline 3", spl(3), 10},   {"spline 4", spl(4), 2},
        {"spline 5", spl(5), 18},    {"spline 6", spl(6), 0},    {"spline 7", spl(7), 7},
        {"size 0", size(S::Fixed, 0), 168},        {"size 1", size(S::Fixed, 1), 24},
        {"size 2", size(S::Fixed, 2), 3},          {"size 10", size(S::Fixed, 10), 3},
        {"size 25", size(S::Fixed, 25), 4},        {"size 80", size(S::Fixed, 80), 9},
        {"size 100", size(S::Fixed, 100), 2},      {"size 256", size(S::Fixed, 256), 2},
        {"size 500 p s", size(S::Slider, 500), 35}, {"size 50 p s", size(S::Slider, 50), 31},
        {"size 30 p s", size(S::Slider, 30), 1},   {"size 200 p s", size(S::Slider, 200), 1},
        {"size 50 p/3 s", size(S::SliderThird, 50), 1},
        {"size 500 s", size(S::Scale, 500), 11},   {"size 100 s", size(S::Scale, 100), 2},
        {"size 80 s", size(S::Scale, 80), 1},      {"size 50 s", size(S::Scale, 50), 1},
        {"size 25 s", size(S::Scale, 25), 8},      {"size 5 s", size(S::Scale, 5), 2},
        {"size radius", [](const Row &r) { return r.size.kind == S::Radius; }, 1},
        {"execution-needed rules", [](const Row &r) { return r.need.kind != Row::Need::None; }, 33},
    };
    // Uses EXPECT, so a single run reports each total that moved, which helps to see where a row
    // left and where it arrived.
    for (const auto &c : counts)
        EXPECT_EQ(countRows(c.pred), c.expected) << c.group;
}

// The operators that fall to a query's default, as the catalogue lists them.
TEST(KernelCatalogue, OperatorsAtTheDefaults)
{
    // These have the CPU kind No. Kernels that merely answer 0 at the moment do not belong here:
    // DeNoiseMedian follows a flag and TMintense the adaptive mode, so both can answer 1.
    const std::set<std::string> noCpu = {
        "DeNoiseLumUHD", "DeNoiseLumU2HD", "ChromaticAberration", "PencilPaint", "ColorClouds",
        "DeNoiseBanding", "Warp", "HDRfocusstacklin", "HDRfocusstacklum", "HDRfocusstackrgb",
        "HDRfocusstackvar", "HDRfocusstackmse", "HDRfocusstackmce"};
    EXPECT_EQ(operatorsWhere([](const Row &r) { return r.cpu.kind == Row::Cpu::No; }), noCpu);
    const std::set<std::string> noGeometry = {
        "CombinedPrePass", "RAWGeometry", "SubDeNoiseAverage", "SyntheticExposePicture", "ReExposePicture",
        "bwpoint", "SubSharpen", "ColorSpaceConversion", "HDRlinBlurHorVer", "HDRaverage", "FastHDRentropy",
        "FastHDRdistance", "FastHDRrgrbgb", "FastHDRabsdist", "FastHDRrgbabsdist", "FastHDRmaxentropy",
        "HDRlumentropy", "HDRlumrgb", "HDRlinear", "HDRloglinear", "HDRquadriclinear", "HDRsatlig", "HDRdetail",
        "HDRrgbdetail", "HDRfocusstacklin", "HDRfocusstacklum", "HDRfocusstackrgb", "HDRfocusstackvar",
        "HDRfocusstackmse", "HDRfocusstackmce", "HDRfocusstackpyramidmse", "HDRfocusstackpyramidmce",
        "HDRfocusstackpyramidrgb", "HDRfocusstackpyramidvar"};
    // A negative row means that no geometry row is assigned; the index query reports it as -1.
    EXPECT_EQ(operatorsWhere([](const Row &r) { return r.geometryRow < 0; }), noGeometry);
    // The default size is a plain 500, whatever the slider. LogGradationLagrange is not at the
    // default and answers 0, as the size table below shows.
    EXPECT_EQ(operatorsWhere([](const Row &r) { return r.size.kind == Row::Size::Default; }),
              std::set<std::string>{"GradationLagrange"});
    // Together with the total of 10 detail rows above, this proves that all of them lie outside
    // the operator block.
    EXPECT_EQ(operatorsWhere([](const Row &r) { return (r.flags & Row::Detail) != 0; }).size(), 0u);
    // The looks drawn from detail finer than a small render's pixel: strokes
    // traced along fine structure, a hard threshold on local means, daubs,
    // corners and colours drawn to single pixels, the brightest of turned
    // copies taken pixel by pixel, glowing streaks started by fine contrast,
    // flames sent up from the gradients of single pixels, a dither's levels
    // chosen pixel by pixel, a foil lit on the slopes of single pixels, the
    // sign of single pixels against their neighbours spread by a blur, a
    // relief's light cutting single pixels at white, a bokeh's light weighing
    // single bright pixels, single pixels moved towards brighter neighbours
    // or carried by random moves, contours cut at white, blocks and hues
    // chosen from single pixels, a style's grit sharpened from them, a soft
    // curve about the percentiles bending single pixels otherwise than their
    // mean, a solarisation folding them otherwise than their mean, a film's
    // grain laid at single pixels and cut at white, rain's streaks a
    // single pixel wide.
    const std::set<std::string> fineDetail = {"PencilPaint", "ColorPencilPaint", "ChalkPaint", "ComicPaint",
                                              "LightPaint",  "BlackWhite",       "Oelbild",    "Pointilize",
                                              "Polygonize",  "Kaleidoskop",      "Kirlian",    "Painting",
                                              "Fire",        "DitherFS",         "Plastics",   "SoftContour",
                                              "StructureMetal", "StructureWave", "BokehLight", "Dilate",
                                              "Dissolve",       "LocalContour",  "C64",        "Psycho",
                                              "StyleDragan",    "percentbwpoint", "ColorSolarize",
                                              "AnalogGrain",    "Rain"};
    EXPECT_EQ(operatorsWhere([](const Row &r) { return (r.flags & Row::FineDetail) != 0; }), fineDetail);
    // The set comparison reads the flag from the rows; this loop asks by name, so it also covers
    // the lookup and the query's own reading of the flag.
    for (const std::string &name : fineDetail)
        EXPECT_EQ(MP_UI_checkKernelNeedsFineDetail(K(name.c_str()).c_str()), 1) << name;
    // A counterexample, without which a query that answered 1 for everything would pass.
    EXPECT_EQ(MP_UI_checkKernelNeedsFineDetail(K("Hatching").c_str()), 0);
    // Of those, the threshold against each pixel's own neighbourhood and the
    // light drawn along single pixels' edges have no stand-in below the full
    // size.
    EXPECT_EQ(operatorsWhere([](const Row &r) { return (r.flags & Row::NoStandIn) != 0; }),
              (std::set<std::string>{"BlackWhite", "LightPaint"}));
    EXPECT_EQ(MP_UI_checkKernelHasNoSmallStandIn(K("BlackWhite").c_str()), 1);
    // DitherFS needs fine detail but lacks the NoStandIn flag, which shows that the two flags are
    // answered separately.
    EXPECT_EQ(MP_UI_checkKernelHasNoSmallStandIn(K("DitherFS").c_str()), 0);
    // The eleven 3d names and the detail names are catalogue rows only.
    EXPECT_EQ(countRows([](const Row &r) { return !r.isOperator && std::strncmp(r.name, "3d", 2) == 0; }), 11);
    EXPECT_EQ(countRows([](const Row &r) { return !r.isOperator && (r.flags & Row::Detail); }), 10);
}

// Every query, at once, for names the catalogue does not hold.
TEST(KernelCatalogue, NamesMatchWholeOrNotAtAll)
{
    // Switches on the state that can turn a CPU answer into 1. An unknown name must still answer
    // 0, so a near miss wrongly matched to TMintense or DeNoiseMedian would be noticed.
    MP_UI_SetAdaptiveLumPerPixelMode(1);
    forceCPU_MP_calcPixelDeNoiseMedian = 1;
    MP_Params p = cleared();
    // Mid-range inputs keep the defaults distinguishable: with these values a slider-sized kernel
    // such as LocalContrast gives 500 * 0.5 * 1.0 = 250, whereas an unknown name must give 500.
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.5f;
    p.previewscalingfactor = 1.0f;
    // Near misses of real names: wrong letter case, an extra letter or trailing space, a cut-off
    // ending, a bare prefix, a missing prefix, the empty string and null. Each would slip through
    // if matching ignored case or compared just the leading part.
    const std::vector<const char *> unknown = {
        "MP_calcPixelNoSuchOperator", "MP_calcPixelsharpen", "MP_calcPixelSharpenX", "MP_calcPixelSharpen ",
        "MP_calcPixelMask", "MP_calcPixelHDRfocus", "MP_calcPixelTM", "MP_calcPixelDeNoise", "MP_calcPixel",
        "", "Sharpen", "mp_calcPixelSharpen", "MP_calcPixelOriginal", "MP_calcPixelTMintens", nullptr};
    for (const char *name : unknown) {
        // The list ends with a null pointer, so the trace substitutes readable text for it.
        SCOPED_TRACE(name ? name : "(null)");
        EXPECT_EQ(MP_KernelCatalogueFind(name), nullptr);
        EXPECT_EQ(MP_UI_getKernelImportance(name), 3);
        EXPECT_EQ(MP_UI_getSpecificKernelMultiplier(name), 1.0f);
        EXPECT_EQ(MP_UI_checkKernelAllowsScaling(name), 1);
        EXPECT_EQ(MP_UI_checkKernelIsDetailRemove(name), 0);
        EXPECT_EQ(MP_UI_checkKernelIsFocusStacking(name), 0);
        EXPECT_EQ(MP_UI_checkKernelIsOriginalBlend(name), 0);
        EXPECT_EQ(MP_UI_checkKernelIsTonemapping(name), 0);
        EXPECT_EQ(MP_UI_checkKernelIsMask(name), 0);
        EXPECT_EQ(MP_UI_checkKernelNeedFullSize(name), 0);
        EXPECT_EQ(MP_UI_checkKernelNeedsFineDetail(name), 0);
        EXPECT_EQ(MP_UI_checkKernelForcesSlowGPUExecution(name, &p), 0);
        EXPECT_EQ(MP_UI_checkKernelForcesCPU(name), 0);
        EXPECT_EQ(MP_UI_getKernelGeometryIndex(name), -1);
        EXPECT_EQ(MP_UI_getKernelSplineIndex(name), -1);
        EXPECT_EQ(MP_UI_getKernelSize(name, &p), 500);
        // An unknown kernel counts as needed, so the answer errs towards running it rather than
        // skipping it.
        EXPECT_EQ(MP_UI_isKernelExecutionNeeded(name, &p), 1);
    }
    // The classification test expects DeNoiseMedian to answer 0 without clearing its flag itself,
    // so leaving either setting on would break later tests in the same process. The checks above
    // are non-fatal, so a failed one still reaches this point.
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    forceCPU_MP_calcPixelDeNoiseMedian = 0;
}

// The tables are filled by position, so the order of these fields must match the column header in
// the test. Swapping two of the int fields would compile without complaint and check the wrong
// query.
struct Answers {
    const char *name;
    int importance;
    float multiplier;
    int scaling, detail, focus, original, tonemapping, mask, fullSize, cpu, geometry, spline;
};

TEST(KernelCatalogue, ClassificationOfKnownKernels)
{
    // TMintense is listed with CPU 0, which holds only while the adaptive mode is off.
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    // Chosen to include names that mislead. MaskLocalContrast is not classed as a mask,
    // DeNoiseRecover counts as an original blend, and DeNoiseMedian forbids scaling without
    // needing the full size. The pair bwpoint and percentbwpoint differ in importance, 2 against
    // 3, so a lookup by name ending would fail.
    const Answers cases[] = {
        // name              imp mult  scal det foc orig tm mask full cpu geo spl
        {"Sharpen",            2, 1.0f, 1, 0, 0, 0, 0, 0, 0, 1, 3, 1},
        {"TMfattal",           2, 0.9f, 1, 0, 0, 0, 1, 0, 0, 1, 7, 5},
        {"TMitercontrast",     1, 0.9f, 1, 0, 0, 0, 1, 0, 0, 1, 7, 5},
        {"TMsigmoid",          2, 1.0f, 1, 0, 0, 0, 1, 0, 0, 1, 7, 5},
        {"TMintense",          2, 1.0f, 1, 0, 0, 0, 1, 0, 0, 0, 7, 5},
        {"Retinex",            1, 1.0f, 1, 0, 0, 0, 1, 0, 0, 1, 7, 5},
        {"LumRetinex",         1, 1.0f, 1, 0, 0, 0, 1, 0, 0, 1, 7, 5},
        {"MaskRemove",         1, 1.0f, 1, 0, 0, 0, 0, 1, 0, 1, 1, -1},
        {"MaskSky",            1, 1.0f, 1, 0, 0, 0, 0, 1, 0, 1, 6, -1},
        {"MaskLocalContrast",  1, 1.0f, 1, 0, 0, 0, 0, 0, 0, 1, 9, 2},
        {"MaskHDLumSharpen",   1, 1.0f, 1, 0, 0, 0, 0, 0, 0, 1, 9, 7},
        {"OriginalBlend",      2, 1.0f, 1, 0, 0, 1, 0, 0, 0, 1, 3, 1},
        {"DeNoiseRecover",     3, 1.0f, 1, 0, 0, 1, 0, 0, 0, 1, 4, 2},
        {"RAWGeometry",        3, 1.0f, 0, 0, 0, 0, 0, 0, 1, 1, -1, -1},
        {"Rotate",             2, 1.0f, 0, 0, 0, 0, 0, 0, 1, 1, 5, -1},
        {"DeNoiseMedian",      1, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1},
        {"Warp",               3, 1.0f, 0, 0, 0, 0, 0, 0, 1, 0, 5, 3},
        {"LightPaint",         3, 1.0f, 1, 0, 0, 0, 0, 0, 1, 1, 6, -1},
        {"HDRfocusstacklin",   3, 1.0f, 1, 0, 1, 0, 0, 0, 0, 0, -1, -1},
        {"HDRfocusstackpyramidvar", 3, 1.0f, 1, 0, 1, 0, 0, 0, 0, 1, -1, -1},
        {"HDRaverage",         3, 1.0f, 1, 0, 0, 0, 0, 0, 0, 1, -1, -1},
        {"DetailMedian",       3, 1.0f, 1, 1, 0, 0, 0, 0, 0, 0, -1, -1},
        {"DetailCreateSaturationMaximum", 3, 1.0f, 1, 1, 0, 0, 0, 0, 0, 0, -1, -1},
        {"LightShadow",        1, 1.0f, 1, 0, 0, 0, 0, 0, 0, 1, 5, -1},
        {"GradationLagrange",  1, 1.0f, 1, 0, 0, 0, 0, 0, 0, 1, 2, 0},
        {"RGBTransform",       1, 1.0f, 1, 0, 0, 0, 0, 0, 0, 1, 10, -1},
        {"bwpoint",            2, 1.0f, 1, 0, 0, 0, 0, 0, 0, 1, -1, -1},
        {"percentbwpoint",     3, 1.0f, 1, 0, 0, 0, 0, 0, 0, 1, 4, -1},
        {"3dshowz",            3, 1.0f, 1, 0, 0, 0, 0, 0, 0, 0, 2, -1},
        {"3drotation",         3, 1.0f, 1, 0, 0, 0, 0, 0, 0, 0, 9, -1},
    };
    for (const Answers &a : cases) {
        // Keeps the string alive for the whole iteration, because name points into its buffer.
        // Taking c_str() from a temporary here would leave name dangling after the statement.
        const std::string n = K(a.name);
        const char *name = n.c_str();
        SCOPED_TRACE(n);
        EXPECT_EQ(MP_UI_getKernelImportance(name), a.importance);
        // Exact float comparison works because the answer is a stored constant, not a computed
        // value. A multiplier derived by arithmetic would need a tolerance.
        EXPECT_EQ(MP_UI_getSpecificKernelMultiplier(name), a.multiplier);
        EXPECT_EQ(MP_UI_checkKernelAllowsScaling(name), a.scaling);
        EXPECT_EQ(MP_UI_checkKernelIsDetailRemove(name), a.detail);
        EXPECT_EQ(MP_UI_checkKernelIsFocusStacking(name), a.focus);
        EXPECT_EQ(MP_UI_checkKernelIsOriginalBlend(name), a.original);
        EXPECT_EQ(MP_UI_checkKernelIsTonemapping(name), a.tonemapping);
        EXPECT_EQ(MP_UI_checkKernelIsMask(name), a.mask);
        EXPECT_EQ(MP_UI_checkKernelNeedFullSize(name), a.fullSize);
        EXPECT_EQ(MP_UI_checkKernelForcesCPU(name), a.cpu);
        EXPECT_EQ(MP_UI_getKernelGeometryIndex(name), a.geometry);
        EXPECT_EQ(MP_UI_getKernelSplineIndex(name), a.spline);
    }
}

TEST(KernelCatalogue, CpuAnswerFollowsAdaptiveModeAndFlags)
{
    // Each name is queried before and after a switch changes, so a differing answer can come from
    // the switch alone. It also shows that the state is read at query time rather than fixed in
    // the row.
    const std::string tmIntense = K("TMintense"), median = K("DeNoiseMedian"), hdr = K("HDRsatlig");
    MP_UI_SetAdaptiveLumPerPixelMode(0);
    EXPECT_EQ(MP_UI_checkKernelForcesCPU(tmIntense.c_str()), 0);
    MP_UI_SetAdaptiveLumPerPixelMode(1);
    EXPECT_EQ(MP_UI_checkKernelForcesCPU(tmIntense.c_str()), 1);
    // TMfattal answers 1 with the mode off as well, as the classification table shows, so the mode
    // affects TMintense and not tone mapping in general.
    EXPECT_EQ(MP_UI_checkKernelForcesCPU(K("TMfattal").c_str()), 1);
    MP_UI_SetAdaptiveLumPerPixelMode(0);

    EXPECT_EQ(MP_UI_checkKernelForcesCPU(median.c_str()), 0);
    forceCPU_MP_calcPixelDeNoiseMedian = 1;
    EXPECT_EQ(MP_UI_checkKernelForcesCPU(median.c_str()), 1);
    forceCPU_MP_calcPixelDeNoiseMedian = 0;
    EXPECT_EQ(MP_UI_checkKernelForcesCPU(hdr.c_str()), 0);
    forceCPU_MP_calcPixelHDRsatlig = 7;   // any set flag reads as 1
    EXPECT_EQ(MP_UI_checkKernelForcesCPU(hdr.c_str()), 1);
    forceCPU_MP_calcPixelHDRsatlig = 0;
    // The Sharpen and ColorIntensity flags are not read: both always answer 1.
    EXPECT_EQ(MP_UI_checkKernelForcesCPU(K("Sharpen").c_str()), 1);
    EXPECT_EQ(MP_UI_checkKernelForcesCPU(K("ColorIntensity").c_str()), 1);
    // The literal names the post-processing engine asks with.
    EXPECT_EQ(MP_UI_checkKernelForcesCPU("MP_calcPixelbwpoint"), 1);
    EXPECT_EQ(MP_UI_checkKernelForcesCPU("MP_calcPixelLocalContrast"), 1);
    // DeNoiseLumHD is absent from the operators without CPU, so this 0 relies on its flag being
    // clear.
    EXPECT_EQ(MP_UI_checkKernelForcesCPU("MP_calcPixelDeNoiseLumHD"), 0);
}

// The quality value is written to p.p[1][0], not to the p.p[0][0] used by the size cases.
struct SlowCase {
    const char *name;
    float quality;
    int expected;
};

TEST(KernelCatalogue, SlowGpuThresholds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A higher quality gives a smaller answer. For the HD kernels the points bracket the steps: 64
    // up to 0.2, 32 at 0.25 and 0.3, 16 at 0.5 and 0.55, 8 from 0.7 to 0.8, and 4 from 0.88. The
    // U2HD kernels step once, from 16 at 0.25 to 8 at 0.3, and the UHD kernels stay at 4.
    const SlowCase cases[] = {
        {"DeNoiseHD", 0.0f, 64},   {"DeNoiseHD", 0.2f, 64},    {"DeNoiseLumHD", 0.25f, 32},
        {"HDSharpen", 0.5f, 16},   {"HDLumSharpen", 0.75f, 8}, {"DeNoiseLumIterHD", 0.9f, 4},
        {"DeNoiseHD", 1.0f, 4},    {"DeNoiseHD", 0.3f, 32},    {"DeNoiseHD", 0.55f, 16},
        {"DeNoiseHD", 0.7f, 8},    {"DeNoiseHD", 0.8f, 8},     {"DeNoiseHD", 0.88f, 4},
        {"DeNoiseLumUHD", 0.0f, 4}, {"UHDLumSharpen", 0.5f, 4}, {"DeNoiseLumUHD", 1.0f, 4},
        {"DeNoiseLumU2HD", 0.0f, 16}, {"U2HDLumSharpen", 0.25f, 16}, {"DeNoiseLumU2HD", 0.3f, 8},
        {"DeNoiseLumU2HD", 1.0f, 8},
        // Outside 0..1 and NaN: clamped to the slider's range.
        {"DeNoiseHD", nan, 64},    {"DeNoiseHD", -3.0f, 64},   {"DeNoiseHD", 1e30f, 4},
        {"DeNoiseLumU2HD", nan, 16}, {"DeNoiseLumU2HD", 1e30f, 8}, {"UHDLumSharpen", -1e30f, 4},
        // Every other kernel: 0, whatever the slider.
        {"Sharpen", 0.0f, 0},      {"MaskDeNoiseLumHD", 0.0f, 0}, {"MaskHDLumSharpen", 0.5f, 0},
    };
    for (const SlowCase &c : cases) {
        MP_Params p = cleared();
        p.p[1][0] = c.quality;
        EXPECT_EQ(MP_UI_checkKernelForcesSlowGPUExecution(K(c.name).c_str(), &p), c.expected)
            << c.name << " " << c.quality;
    }
    for (int k = 0; k <= 100; ++k) {
        MP_Params p = cleared();
        p.p[1][0] = k / 100.0f;
        // Sweeps 0.00 to 1.00 to confirm that this kernel has no step anywhere. ASSERT stops at
        // the first wrong value instead of repeating the failure up to 101 times.
        ASSERT_EQ(MP_UI_checkKernelForcesSlowGPUExecution(K("DeNoiseLumUHD").c_str(), &p), 4) << k;
    }
    EXPECT_EQ(MP_UI_checkKernelForcesSlowGPUExecution(K("Sharpen").c_str(), nullptr), 0);
    // Null parameters are accepted and read as quality 0, which gives the HD kernels their highest
    // answer, 64.
    EXPECT_EQ(MP_UI_checkKernelForcesSlowGPUExecution(K("DeNoiseHD").c_str(), nullptr), 64);
}

struct SizeCase {
    const char *name;
    float slider;
    float scale;
    int expected;
};

TEST(KernelCatalogue, KernelSizes)
{
    // NaN makes every ordered comparison false, so a clamp written with plain comparisons can let
    // it through. Converting NaN or 1e30 to int is undefined in C++, hence the limit must be
    // applied before the conversion.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Results are truncated, not rounded: LocalContrast gives 500 * 0.5 * 0.25 = 62.5, so 62.
    // DeNoiseColor uses a third of its slider, 50 * 0.3 / 3 = 5. DirBlur ignores the slider and
    // follows the scale, 500 * 0.25 = 125. Fixed sizes ignore both, so BokehLight stays 256 at
    // scale 0.2. HDRlinBlurHorVer takes the slider as the radius itself, unscaled, so 7.9 gives 7,
    // and it is limited to 0 through 1000000.
    const SizeCase cases[] = {
        {"LocalContrast", 0.5f, 1.0f, 250},   {"LocalContrast", 0.5f, 0.25f, 62},
        {"DeNoiseColor", 0.3f, 1.0f, 5},      {"RadialBlur", 1.0f, 0.5f, 100},
        {"ChromaticAberration", 1.0f, 1.0f, 30}, {"Enhance", 0.0f, 1.0f, 0},
        {"DeNoiseVariance", 0.5f, 1.0f, 25},  {"HDRfocusstacklin", 1.0f, 0.5f, 25},
        {"HDRlinBlurHorVer", 7.9f, 0.1f, 7},  {"HDRlinBlurHorVer", 250.0f, 1.0f, 250},
        {"GradationLagrange", 0.5f, 1.0f, 500}, {"LogGradationLagrange", 0.5f, 1.0f, 0},
        {"ManualRGBpoint", 1.0f, 1.0f, 0},    {"bwpoint", 1.0f, 1.0f, 0},
        {"Sharpen", 1.0f, 0.1f, 1},           {"SubSharpen", 0.0f, 0.0f, 1},
        {"CombinedPrePass", 0.0f, 1.0f, 2},   {"Erode", 0.0f, 1.0f, 10},
        {"KernelSharpen", 0.0f, 1.0f, 25},    {"DeNoiseLumHD", 0.0f, 0.5f, 80},
        {"U2HDLumSharpen", 0.0f, 1.0f, 100},  {"BokehLight", 0.0f, 0.2f, 256},
        {"DirBlur", 0.9f, 0.25f, 125},        {"StyleOrton", 0.0f, 0.5f, 50},
        {"StyleHolga", 0.0f, 0.5f, 40},       {"StyleButtercream", 0.0f, 1.0f, 50},
        {"PencilPaint", 0.0f, 1.0f, 25},      {"Paintbrush", 0.0f, 0.5f, 2},
        {"3dstereo", 0.5f, 1.0f, 500},        {"DetailSigma", 0.5f, 1.0f, 500},
        // Outside input: slider and scaling factor clamped to 0..1, NaN to 0.
        {"LocalContrast", 1.5f, 1.0f, 500},   {"LocalContrast", -0.2f, 1.0f, 0},
        {"LocalContrast", nan, 1.0f, 0},      {"LocalContrast", 0.5f, nan, 0},
        {"LocalContrast", 0.5f, 2.0f, 250},   {"DirBlur", 0.0f, 1e30f, 500},
        {"HDRlinBlurHorVer", nan, 1.0f, 0},   {"HDRlinBlurHorVer", -5.0f, 1.0f, 0},
        {"HDRlinBlurHorVer", 1e30f, 1.0f, 1000000},
    };
    for (const SizeCase &c : cases) {
        MP_Params p = cleared();
        p.p[0][0] = c.slider;
        p.previewscalingfactor = c.scale;
        EXPECT_EQ(MP_UI_getKernelSize(K(c.name).c_str(), &p), c.expected)
            << c.name << " p " << c.slider << " s " << c.scale;
    }
    // Without parameters a fixed size is unaffected, while a slider size falls to 0, the same as a
    // slider at zero.
    EXPECT_EQ(MP_UI_getKernelSize(K("Sharpen").c_str(), nullptr), 1);
    EXPECT_EQ(MP_UI_getKernelSize(K("LocalContrast").c_str(), nullptr), 0);
}

} // namespace

} // namespace test_kernelcatalogue_local
