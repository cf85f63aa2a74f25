// The values of every kernel's parameter rows with their ranges and
// defaults: from the operator table's controls for a kernel with a
// catalogue row, from the kernel table of its own for the others.
#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/execution/toolkit/MP_kernelparameters.h"
#include "core/execution/toolkit/MP_operatortable.h"

#include "tests/support/KernelName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using mptest::K;

const MP_ParameterValue *find(const char *kernel, int row, int element)
{
    for (const MP_ParameterValue &v : MP_KernelParameterValues(K(kernel).c_str()))
        if (v.row == row && v.element == element)
            return &v;
    return nullptr;
}

} // namespace

TEST(KernelParameters, ControlsGiveTheirValues)
{
    constexpr float L = MP_PARAMETER_NOLIMIT;
    struct Case {
        const char *kernel;
        int row, element;
        float low, high, def;
    };
    const Case cases[] = {
        // Slider positions, in the stack's row order.
        {"Sharpen", 0, 0, 0.0f, 1.0f, 0.5f},
        {"KernelSharpen", 3, 0, 0.0f, 1.0f, 0.499f},
        {"MaskLocalContrast", 6, 0, 0.0f, 1.0f, 0.0f},
        // The layer choice: blend mode, opacity in percent.
        {"Sharpen", 2, 0, -L, L, 0.0f},
        {"Sharpen", 2, 1, 0.0f, 100.0f, 100.0f},
        {"Negative", 0, 1, 0.0f, 100.0f, 100.0f},
        // Colours in floats 2 .. 4, after the curve.
        {"ColorEnhance", 3, 2, 0.0f, 1.0f, 1.0f},
        {"Sepia", 1, 4, 0.0f, 1.0f, 0.6f},
        {"AnalogGrain", 5, 3, 0.0f, 1.0f, 1.0f},
        // Picker points.
        {"DirSharpen", 1, 3, -L, L, 0.45f},
        {"CenterLight", 3, 1, -L, L, 0.5f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kernel) + " p[" + std::to_string(c.row) + "][" + std::to_string(c.element) + "]");
        const MP_ParameterValue *v = find(c.kernel, c.row, c.element);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->low, c.low);
        EXPECT_EQ(v->high, c.high);
        EXPECT_FLOAT_EQ(v->def, c.def);
    }
    // Curves and selections have no values; Sharpen has its slider and layer.
    EXPECT_EQ(find("Sharpen", 1, 0), nullptr);
    EXPECT_EQ(find("Sharpen", 3, 0), nullptr);
    EXPECT_EQ(MP_KernelParameterValues(K("Sharpen").c_str()).size(), 3u);
    // Exact names only.
    EXPECT_TRUE(MP_KernelParameterValues("MP_calcPixelsharpen").empty());
    EXPECT_TRUE(MP_KernelParameterValues(nullptr).empty());
}

TEST(KernelParameters, KernelsWithoutACatalogueRowHaveATableOfTheirOwn)
{
    struct Case {
        const char *kernel;
        int row, element;
        float low, high, def;
    };
    constexpr float L = MP_PARAMETER_NOLIMIT;
    const Case cases[] = {
        {"TMmeandiff", 1, 0, 0.0f, 1.0f, 0.501f},
        {"TMintense", 6, 1, 0.0f, 100.0f, 100.0f},
        {"Retinex", 1, 0, 0.0f, 1.0f, 0.35f},
        {"ReExposePicture", 1, 0, 0.0f, 1.0f, 0.5f},
        {"CombinedPrePass", 0, 0, -1.0f, 1.0f, -1.0f},
        {"CombinedPrePass", 4, 4, -L, L, 1.0f},
        {"CombinedPrePass", 4, 5, -L, L, 0.0f},
        {"ColorSpaceConversion", 3, 8, -L, L, 1.0f},
        {"RAWGeometry", 8, 0, -L, L, 0.0f},
        {"ColorSpectrum", 8, 1, 0.0f, 100.0f, 100.0f},
        {"LocalKernelSharpen", 2, 0, 0.0f, 1.0f, 0.75f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kernel) + " p[" + std::to_string(c.row) + "][" + std::to_string(c.element) + "]");
        EXPECT_TRUE(MP_KernelHasOwnParameterTable(K(c.kernel).c_str()));
        const MP_ParameterValue *v = find(c.kernel, c.row, c.element);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->low, c.low);
        EXPECT_EQ(v->high, c.high);
        EXPECT_FLOAT_EQ(v->def, c.def);
    }
    EXPECT_TRUE(MP_KernelHasOwnParameterTable(K("bwpoint").c_str()));
    EXPECT_TRUE(MP_KernelParameterValues(K("bwpoint").c_str()).empty());
    EXPECT_FALSE(MP_KernelHasOwnParameterTable(K("Sharpen").c_str()));
}

// Every value lies in its row and its default in its range, no value is
// listed twice, and the kernel table of its own holds only operators of the
// dispatcher that the operator table does not.
TEST(KernelParameters, EveryTableIsSound)
{
    for (const MP_KernelEntry &e : MP_KernelCatalogueRows()) {
        const std::string kernel = K(e.name);
        SCOPED_TRACE(kernel);
        if (MP_KernelHasOwnParameterTable(kernel.c_str())) {
            EXPECT_EQ(e.isOperator, 1);
            EXPECT_EQ(MP_OperatorTableFind(kernel.c_str()), nullptr);
        }
        std::set<std::pair<int, int>> seen;
        for (const MP_ParameterValue &v : MP_KernelParameterValues(kernel.c_str())) {
            EXPECT_TRUE(seen.insert({v.row, v.element}).second) << v.row << "/" << v.element;
            EXPECT_GE(v.row, 0);
            EXPECT_LT(v.row, MP_MAX_PARAMETER);
            EXPECT_GE(v.element, 0);
            EXPECT_LT(v.element, MP_MAX_PARAMETERSETS);
            EXPECT_LE(v.low, v.def);
            EXPECT_LE(v.def, v.high);
        }
    }
}

// The layer row is the layer combo's row in the stack's order or the layer
// row of the kernel's own table; where the execution-needed rule looks at
// a layer, it looks at the same row.
TEST(KernelParameters, LayerRowIsWhereTheLayerChoiceIs)
{
    const std::pair<const char *, int> cases[] = {
        {"Sharpen", 2},    {"Negative", 0},      {"AddReflector", 2}, {"Enhance", 4},
        {"TMmeandiff", 6}, {"ColorSpectrum", 8}, {"SubSharpen", -1},  {"bwpoint", -1},
    };
    for (const auto &[kernel, row] : cases)
        EXPECT_EQ(MP_KernelLayerRow(K(kernel).c_str()), row) << kernel;
    EXPECT_EQ(MP_KernelLayerRow("MP_calcPixelsharpen"), -1);
    EXPECT_EQ(MP_KernelLayerRow(nullptr), -1);
    for (const MP_KernelEntry &e : MP_KernelCatalogueRows()) {
        if (e.need.kind != MP_KernelEntry::Need::None) {
            EXPECT_EQ(MP_KernelLayerRow(K(e.name).c_str()), e.need.layer) << e.name;
        }
    }
}
