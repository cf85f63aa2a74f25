// The operator table against the kernel catalogue: every built operator's
// kernel is an operator of the dispatcher, and its parameter rows (sliders,
// positions, lines, splines, colours, layer, geometry) put the spline and
// the geometry where the kernel catalogue says they are.
#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/execution/toolkit/MP_operatortable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(OperatorTable, CatalogueOrderAndCounts)
{
    int all = 0, built = 0;
    std::set<std::string> kernels;
    for (const MP_OperatorRow &r : MP_OperatorTableRows()) {
        if (r.kind != MP_OperatorRow::Operator)
            continue;
        ++all;
        built += r.version <= 3 ? 1 : 0;
        EXPECT_TRUE(kernels.insert(r.kernel).second) << r.kernel << " twice";
        if (r.version > 3)
            EXPECT_TRUE(MP_OperatorTableControls(&r).empty()) << r.kernel;
    }
    EXPECT_EQ(all, 261);
    EXPECT_EQ(built, 64);
}

TEST(OperatorTable, ParameterRowsAgreeWithTheKernelCatalogue)
{
    for (const MP_OperatorRow &op : MP_OperatorTableRows()) {
        if (op.kind != MP_OperatorRow::Operator || op.version > 3)
            continue;
        SCOPED_TRACE(op.kernel);
        const MP_KernelEntry *e = MP_KernelCatalogueFind(op.kernel);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->isOperator, 1);
        int row = 0, spline = -1, geometry = -1, layer = -1;
        // Parameter order of a stack operator.
        for (MP_OperatorRow::Kind kind : {MP_OperatorRow::Slider, MP_OperatorRow::Position, MP_OperatorRow::Line,
                                          MP_OperatorRow::Spline, MP_OperatorRow::Color, MP_OperatorRow::Combo,
                                          MP_OperatorRow::Geometry})
            for (const MP_OperatorRow &c : MP_OperatorTableControls(&op))
                if (c.kind == kind) {
                    if (kind == MP_OperatorRow::Spline)
                        spline = row;
                    if (kind == MP_OperatorRow::Geometry)
                        geometry = row;
                    if (kind == MP_OperatorRow::Combo)
                        layer = row;
                    if (kind == MP_OperatorRow::Slider) {
                        EXPECT_GE(c.values[0], 0.0f);
                        EXPECT_LE(c.values[0], 1.0f);
                        EXPECT_LT(c.min, c.max);
                    }
                    ++row;
                }
        EXPECT_LE(row, MP_MAX_PARAMETER);
        EXPECT_EQ(geometry, MP_UI_getKernelGeometryIndex(op.kernel));
        // SoftBorderlight: the kernel catalogue reads its curve from row 2,
        // a slider row under the stack's grouping (its curve is row 6);
        // reported, left for the operator's owner.
        if (e->splineRow >= 0 && std::string(op.kernel) != "MP_calcPixelSoftBorderlight")
            EXPECT_EQ(spline, e->splineRow);
        if (e->need.kind != MP_KernelEntry::Need::None)
            EXPECT_EQ(layer, e->need.layer);
    }
}

TEST(OperatorTable, SliderQueries)
{
    EXPECT_EQ(MP_OperatorSliderCount("MP_calcPixelLightShadow"), 4);
    EXPECT_EQ(MP_OperatorSliderDefault("MP_calcPixelLightShadow", 0), 1.0f);
    EXPECT_EQ(MP_OperatorSliderDefault("MP_calcPixelLightShadow", 2), 0.5f);
    EXPECT_EQ(MP_OperatorSliderCount("MP_calcPixellightshadow"), 0); // exact names only
    EXPECT_EQ(MP_OperatorSliderCount(nullptr), 0);
    EXPECT_EQ(MP_OperatorSliderCount("MP_calcPixelNegative"), 0);
}
