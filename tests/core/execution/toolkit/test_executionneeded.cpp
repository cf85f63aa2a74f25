#include "core/execution/toolkit/MP_kernelcatalogue.h"

#include "tests/support/KernelName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using mptest::K;

MP_Params cleared()
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    return p;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// One condition of a rule, with the values on both sides of its boundary.
struct Cond {
    enum Kind { AtMost, AtLeast, Centre, Narrow, Near, Pair } kind;
    int row;
    int entry;
    int entry2;    // Pair: the entry compared with entry
    float value;   // AtMost/AtLeast: the bound; Near: the neutral value; Pair: the neutral value
};

Cond atMost(int row, float b) { return {Cond::AtMost, row, 0, 0, b}; }
Cond atLeast(int row, float b) { return {Cond::AtLeast, row, 0, 0, b}; }
Cond centre(int row) { return {Cond::Centre, row, 0, 0, 0.5f}; }
Cond narrow(int row) { return {Cond::Narrow, row, 0, 0, 0.5f}; }
Cond nearTo(int row, float v) { return {Cond::Near, row, 0, 0, v}; }
Cond pair(int e1, int e2, float v) { return {Cond::Pair, 0, e1, e2, v}; }

struct Rule {
    const char *name;
    std::vector<Cond> conds;
    int layer;
};

std::vector<Cond> centres(int n, bool isNarrow = false)
{
    std::vector<Cond> c;
    for (int i = 0; i < n; ++i)
        c.push_back(isNarrow ? narrow(i) : centre(i));
    return c;
}

std::vector<Cond> diagonal()
{
    std::vector<Cond> c;
    for (int i = 0; i < 6; ++i)
        c.push_back(pair(2 * i, 2 * i + 1, 0.2f * i));
    return c;
}

// The 33 rules, written out independently of the catalogue table.
const std::vector<Rule> &rules()
{
    static const std::vector<Rule> r = {
        {"Sharpen", {atMost(0, 0.001f)}, 2},
        {"DeNoiseAverage", {atMost(0, 0.001f)}, 2},
        {"DeNoiseMedian", {atMost(0, 0.001f)}, 2},
        {"DeNoiseMinMax", {atMost(0, 0.001f)}, 2},
        {"ColorTint", {atMost(0, 0.001f)}, 2},
        {"AddGrain", {atMost(0, 0.001f)}, 3},
        {"RedEyes", {atMost(0, 0.001f)}, 1},
        {"ColorMix", {atMost(0, 0.0f)}, 2},
        {"LocalWhitebalance", {atMost(1, 0.001f)}, 2},
        {"ImageSmooth", {atMost(1, 0.001f)}, 3},
        {"ImageBloom", {atMost(1, 0.001f)}, 4},
        {"manualbwpoint", {atMost(0, 0.001f), atLeast(1, 0.999f)}, 2},
        {"LightShadow", {atLeast(0, 0.999f), atMost(1, 0.001f), centre(2), centre(3)}, 4},
        {"RadialBlur", {atMost(0, 0.001f), centre(1)}, 2},
        {"ColorLightShadow", centres(2), 2},
        {"ColorBalance", centres(3), 3},
        {"HSL", centres(3), 4},
        {"BasicTools", centres(3), 4},
        {"HueShift", centres(6), 6},
        {"HueExpose", centres(6), 6},
        {"ColorPalette", centres(8), 8},
        {"ColorSpectrum", centres(8), 8},
        {"BWcorrection", centres(8, true), 8},
        {"ColorTemperature", {nearTo(0, 0.353851852f)}, 2},
        {"SoftContrast", {nearTo(1, 0.5f)}, 3},
        {"SoftDetail", {nearTo(1, 0.5f)}, 3},
        {"LocalContour", {nearTo(1, 0.5f)}, 3},
        {"LocalContrast", {nearTo(1, 0.25f)}, 3},
        {"ColorContrast", {nearTo(1, 0.25f)}, 3},
        {"SoftRGBContrast", {nearTo(1, 0.0f)}, 3},
        {"Whitebalance", {pair(2, 3, 0.5f), pair(2, 4, 0.5f), pair(3, 4, 0.5f)}, 1},
        {"GradationLagrange", diagonal(), 1},
        {"LogGradationLagrange", diagonal(), 1},
    };
    return r;
}

float &at(MP_Params &p, int row, int entry) { return p.p[row][entry]; }

MP_Params neutral(const Rule &r)
{
    MP_Params p = cleared();
    for (const Cond &c : r.conds) {
        switch (c.kind) {
        case Cond::AtMost: at(p, c.row, 0) = 0.0f; break;
        case Cond::AtLeast: at(p, c.row, 0) = 1.0f; break;
        case Cond::Centre:
        case Cond::Narrow:
        case Cond::Near: at(p, c.row, 0) = c.value; break;
        case Cond::Pair:
            at(p, c.row, c.entry) = c.value;
            at(p, c.row, c.entry2) = c.value;
            break;
        }
    }
    at(p, r.layer, 1) = 100.0f;   // full opacity
    return p;
}

struct Probe {
    float value;
    int expected;
};

// Values of one condition on both sides of its boundary (inclusive ends).
std::vector<Probe> probes(const Cond &c)
{
    auto up = [](float v) { return std::nextafter(v, 2.0f); };
    auto down = [](float v) { return std::nextafter(v, -2.0f); };
    switch (c.kind) {
    case Cond::AtMost: return {{c.value, 0}, {up(c.value), 1}, {-1.0f, 0}, {kNaN, 1}};
    case Cond::AtLeast: return {{c.value, 0}, {down(c.value), 1}, {2.0f, 0}, {kNaN, 1}};
    case Cond::Centre:
        return {{0.499f, 0}, {0.501f, 0}, {down(0.499f), 1}, {up(0.501f), 1}, {0.5005f, 0}, {kNaN, 1}};
    case Cond::Narrow:
        return {{0.4999f, 0}, {0.5001f, 0}, {down(0.4999f), 1}, {up(0.5001f), 1}, {0.5005f, 1}, {kNaN, 1}};
    case Cond::Near:
    case Cond::Pair:
        return {{c.value + 0.0009f, 0}, {c.value - 0.0009f, 0}, {c.value + 0.0011f, 1},
                {c.value - 0.0011f, 1}, {kNaN, 1}};
    }
    return {};
}

int needed(const Rule &r, const MP_Params &p) { return MP_UI_isKernelExecutionNeeded(K(r.name).c_str(), &p); }

TEST(ExecutionNeeded, TheRulesAreTheCatalogueRules)
{
    std::set<std::string> fromTest, fromCatalogue;
    for (const Rule &r : rules())
        fromTest.insert(r.name);
    for (const MP_KernelEntry &e : MP_KernelCatalogueRows())
        if (e.need.kind != MP_KernelEntry::Need::None)
            fromCatalogue.insert(e.name);
    EXPECT_EQ(fromTest.size(), 33u);
    EXPECT_EQ(fromCatalogue, fromTest);
}

TEST(ExecutionNeeded, EveryConditionOnBothSidesOfItsBoundary)
{
    for (const Rule &r : rules()) {
        SCOPED_TRACE(r.name);
        const MP_Params base = neutral(r);
        EXPECT_EQ(needed(r, base), 0);
        for (std::size_t i = 0; i < r.conds.size(); ++i) {
            const Cond &c = r.conds[i];
            for (const Probe &pr : probes(c)) {
                MP_Params p = base;
                // A Pair moves its second entry against the first.
                at(p, c.row, c.kind == Cond::Pair ? c.entry2 : 0) = pr.value;
                EXPECT_EQ(needed(r, p), pr.expected) << "condition " << i << " value " << pr.value;
            }
        }
    }
}

TEST(ExecutionNeeded, LayerRowMustBeNormalOpacityIsNotExamined)
{
    const Probe modes[] = {{0.0f, 0}, {0.001f, 0}, {std::nextafter(0.001f, 1.0f), 1}, {1.0f, 1},
                           {3.0f, 1}, {-1.0f, 0}, {kNaN, 1}};
    for (const Rule &r : rules()) {
        SCOPED_TRACE(r.name);
        for (const Probe &m : modes) {
            MP_Params p = neutral(r);
            at(p, r.layer, 0) = m.value;
            EXPECT_EQ(needed(r, p), m.expected) << "mode " << m.value;
        }
        for (float opacity : {0.0f, 50.0f, kNaN}) {
            MP_Params p = neutral(r);
            at(p, r.layer, 1) = opacity;
            EXPECT_EQ(needed(r, p), 0) << "opacity " << opacity;
        }
        // Rows and fields the rule does not read change nothing.
        MP_Params p = neutral(r);
        for (int e = 0; e < MP_MAX_PARAMETERSETS; ++e) {
            at(p, 9, e) = 0.77f;
            at(p, 10, e) = kNaN;
        }
        p.width = 4000;
        p.height = 3000;
        p.geometry_needed = 3;
        p.previewscalingfactor = 0.5f;
        p.lx[500] = 7;
        EXPECT_EQ(needed(r, p), 0);
    }
}

struct Example {
    const char *name;
    std::vector<std::pair<std::pair<int, int>, float>> values;   // (row, entry) = value
    int expected;
};

TEST(ExecutionNeeded, WorkedExamples)
{
    const std::vector<Example> cases = {
        {"Sharpen", {}, 0},
        {"Sharpen", {{{0, 0}, 0.001f}}, 0},
        {"Sharpen", {{{0, 0}, 0.0011f}}, 1},
        {"Sharpen", {{{2, 0}, 3.0f}}, 1},   // Multiply
        {"Sharpen", {{{0, 0}, 0.3f}, {{2, 1}, 0.0f}}, 1},   // opacity 0 is not looked at
        {"LightShadow", {{{0, 0}, 1.0f}, {{2, 0}, 0.5f}, {{3, 0}, 0.5f}}, 0},
        {"LightShadow", {{{0, 0}, 1.0f}, {{2, 0}, 0.502f}, {{3, 0}, 0.5f}}, 1},
        {"HSL", {{{0, 0}, 0.5005f}, {{1, 0}, 0.5f}, {{2, 0}, 0.5f}}, 0},
        {"BWcorrection", {{{0, 0}, 0.5005f}, {{1, 0}, 0.5f}, {{2, 0}, 0.5f}, {{3, 0}, 0.5f},
                          {{4, 0}, 0.5f}, {{5, 0}, 0.5f}, {{6, 0}, 0.5f}, {{7, 0}, 0.5f}}, 1},
        {"ColorMix", {{{0, 0}, 0.0005f}}, 1},
        {"ColorMix", {}, 0},
        {"ColorTemperature", {{{0, 0}, 0.353851852f}}, 0},
        {"ColorTemperature", {{{0, 0}, 0.36f}}, 1},
        {"Whitebalance", {{{0, 2}, 0.5f}, {{0, 3}, 0.5f}, {{0, 4}, 0.5f}}, 0},
        {"Whitebalance", {{{0, 2}, 0.5f}, {{0, 3}, 0.5f}, {{0, 4}, 0.502f}}, 1},
        {"GradationLagrange", {{{0, 0}, 0.0f}, {{0, 1}, 0.0f}, {{0, 2}, 0.2f}, {{0, 3}, 0.2f},
                               {{0, 4}, 0.4f}, {{0, 5}, 0.4f}, {{0, 6}, 0.6f}, {{0, 7}, 0.6f},
                               {{0, 8}, 0.8f}, {{0, 9}, 0.8f}, {{0, 10}, 1.0f}, {{0, 11}, 1.0f}}, 0},
        {"GradationLagrange", {{{0, 0}, 0.0f}, {{0, 1}, 0.0f}, {{0, 2}, 0.2f}, {{0, 3}, 0.202f},
                               {{0, 4}, 0.4f}, {{0, 5}, 0.4f}, {{0, 6}, 0.6f}, {{0, 7}, 0.6f},
                               {{0, 8}, 0.8f}, {{0, 9}, 0.8f}, {{0, 10}, 1.0f}, {{0, 11}, 1.0f}}, 1},
        {"LocalContrast", {{{1, 0}, 0.25f}}, 0},
        {"LocalContrast", {{{1, 0}, 0.5f}}, 1},
        // Not in the table: always needed, even with every slider at 0.
        {"Enhance", {}, 1},
        {"TMfattal", {}, 1},
        {"MaskLocalContrast", {}, 1},
    };
    for (const Example &c : cases) {
        MP_Params p = cleared();
        for (const auto &[where, v] : c.values)
            p.p[where.first][where.second] = v;
        EXPECT_EQ(MP_UI_isKernelExecutionNeeded(K(c.name).c_str(), &p), c.expected) << c.name;
    }
}

TEST(ExecutionNeeded, WholeNamesOnlyAndNoRecord)
{
    const MP_Params p = cleared();   // neutral for Sharpen and ColorMix
    ASSERT_EQ(MP_UI_isKernelExecutionNeeded("MP_calcPixelSharpen", &p), 0);
    for (const char *name : std::initializer_list<const char *>{"MP_calcPixelSharp", "MP_calcPixelSharpenX", "MP_calcPixelsharpen", "MP_calcPixel",
                             "", "MP_calcPixelColor", "MP_calcPixelDeNoise", nullptr})
        EXPECT_EQ(MP_UI_isKernelExecutionNeeded(name, &p), 1) << (name ? name : "(null)");
    EXPECT_EQ(MP_UI_isKernelExecutionNeeded("MP_calcPixelSharpen", nullptr), 1);
}

} // namespace
