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
        // A row of a later version carries controls only once its operator
        // is in the dispatcher's catalogue (checked below like the others).
        if (r.version > 3 && !MP_OperatorTableControls(&r).empty()) {
            EXPECT_NE(MP_KernelCatalogueFind(r.kernel), nullptr) << r.kernel;
        }
    }
    EXPECT_EQ(all, 261);
    EXPECT_EQ(built, 64);
}

TEST(OperatorTable, ParameterRowsAgreeWithTheKernelCatalogue)
{
    for (const MP_OperatorRow &op : MP_OperatorTableRows()) {
        // Operators of a later version carry their rows once they are built.
        if (op.kind != MP_OperatorRow::Operator || (op.version > 3 && MP_OperatorTableControls(&op).empty()))
            continue;
        SCOPED_TRACE(op.kernel);
        const MP_KernelEntry *e = MP_KernelCatalogueFind(op.kernel);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->isOperator, 1);
        int row = 0, spline = -1, geometry = -1, layer = -1, geometries = 0;
        // Parameter order of a stack operator.
        for (MP_OperatorRow::Kind kind : {MP_OperatorRow::Slider, MP_OperatorRow::Position, MP_OperatorRow::Line,
                                          MP_OperatorRow::Spline, MP_OperatorRow::Color, MP_OperatorRow::Combo,
                                          MP_OperatorRow::Geometry})
            for (const MP_OperatorRow &c : MP_OperatorTableControls(&op))
                if (c.kind == kind) {
                    if (kind == MP_OperatorRow::Spline && spline < 0)
                        spline = row;
                    if (kind == MP_OperatorRow::Geometry)
                        geometry = row, ++geometries;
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
        // The bokeh kernels and the stone structure: the kernel catalogue
        // answers 6 (the layer row); the operators prepare their selection
        // from row 7.
        const std::string kernel = op.kernel;
        const bool bokeh = kernel.find("Bokeh") != std::string::npos || kernel == "MP_calcPixelStructureStone";
        // Every page ends with its geometry row: the preset reader gives
        // every operator a geometry parameter, and a page without its row
        // would refuse each preset of the operator.
        EXPECT_EQ(geometry, bokeh ? 7 : MP_UI_getKernelGeometryIndex(op.kernel));
        EXPECT_EQ(geometries, 1);
        EXPECT_EQ(spline, MP_OperatorSplineRow(op.kernel));
        // SoftBorderlight and MaskLocalContrast: the kernel catalogue's curve
        // row is 2, a slider row; the kernels, stored stacks and the pages
        // use the row after the sliders, and the front door clamps both.
        if (e->splineRow >= 0 && kernel != "MP_calcPixelSoftBorderlight" && kernel != "MP_calcPixelMaskLocalContrast") {
            EXPECT_EQ(spline, e->splineRow);
        }
        if (e->need.kind != MP_KernelEntry::Need::None) {
            EXPECT_EQ(layer, e->need.layer);
        }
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

// Operators whose descriptions call them panorama-capable, of the later
// catalogue version as well: their rows say pano 1.
TEST(OperatorTable, PanoramaCapableRowsSaySo)
{
    const char *capable[] = {
        "ChannelSmooth",    "ColorSmooth",      "ColorContrast",      "LocalWhitebalance",  "ArtworkEnhance",
        "ColorSolarize",    "Posterize",        "UnderWater",         "BlackWhite",         "DeNoiseGapfill",
        "DeNoiseVariance",  "DeNoiseIterative", "DeNoiseRecover",     "SkySmooth",          "Erode",
        "Dilate",           "Doppler",          "percentbwpoint",     "ExposureValue",      "BalanceShadowLight",
        "AdjustLuminance",  "HistogramEqualize", "HighlightProtect",  "AnalogGrain",        "MaskLocalContrast",
        "LocalContour",     "VeilingGlare",     "LightTuner",         "GammaColor",         "ColorGradation",
        "LogColorGradation", "ManualRGBpoint",  "WeighedRGB",         "ColorExchange",      "ColorTint",
        "RedEyes",          "DirBlur",          "VerBlur",            "SoftRGBContrast",    "PencilPaint",
        "ColorPencilPaint", "ComicPaint",       "Oilpaint",           "WaxPaint",           "Plastics",
        "Painting",         "Oelbild",          "SoapBubbles",        "AirBubbles",         "Psycho",
    };
    for (const char *k : capable) {
        const std::string kernel = std::string(MP_KERNEL_PREFIX) + k;
        const MP_OperatorRow *op = MP_OperatorTableFind(kernel.c_str());
        ASSERT_NE(op, nullptr) << kernel;
        EXPECT_EQ(op->pano, 1) << kernel;
    }
    // The light tuner's black and white points are measured after it.
    EXPECT_EQ(MP_OperatorTableFind("MP_calcPixelLightTuner")->flags, unsigned(MP_OperatorRow::CalcBW));
}

// A sample of control rows against the values each operator's description
// states: visibility, range, default and unit, and picker defaults.
TEST(OperatorTable, RowsCarryTheOperatorsOwnValues)
{
    struct SliderCase {
        const char *kernel;
        int index;
        int visible, min, max;
        float def;
        const char *unit;
    };
    const SliderCase sliders[] = {
        {"MP_calcPixelVignette", 0, 1, -100, 100, 0.45f, "%"},
        {"MP_calcPixelBlackWhite", 0, 1, 1, 500, 0.5f, "px"},
        {"MP_calcPixelMandelbrot", 0, 1, 16, 10000, 0.0241f, " "},
        {"MP_calcPixelPopart", 4, 1, 5, 100, 1.0f, " "},
        {"MP_calcPixelLightShadow", 1, 1, 0, 50, 0.0f, " "},
        {"MP_calcPixelTiltGamma", 0, 1, -100, 100, 0.25f, "%"},
        {"MP_calcPixelSoftBorderlight", 1, 0, -100, 100, 0.05f, "%"},
        {"MP_calcPixelSoftBorderlight", 5, 1, -100, 100, 0.25f, "%"},
        {"MP_calcPixelHighlightRecover", 2, 0, 0, 100, 1.0f, "%"},
        {"MP_calcPixelEnhance", 0, 1, 1, 500, 0.7f, "px"},
        {"MP_calcPixelDeNoiseColor", 0, 0, 1, 50, 1.0f, "px"},
        {"MP_calcPixelColorClouds", 1, 1, 0, 1000, 0.5f, "‰"},
        {"MP_calcPixelMaskMinMax", 0, 1, 0, 999, 0.251f, "‰"},
        {"MP_calcPixelMaskDetail", 1, 1, 0, 50, 0.1f, "px"},
        {"MP_calcPixelTMitercontrast", 0, 0, 1, 500, 0.0f, "px"},
        {"MP_calcPixelLumRetinex", 2, 1, 0, 100, 0.5f, "%"},
        {"MP_calcPixelColorTemperature", 0, 1, 1000, 14500, 0.353851852f, "K"},
        {"MP_calcPixelColorFilter", 1, 1, 0, 500, 0.3f, "%"},
        {"MP_calcPixelChromaticAberration", 0, 0, 1, 50, 0.4f, "px"},
        {"MP_calcPixelFocus", 0, 1, 1, 500, 0.75f, "px"},
        {"MP_calcPixelBorder", 1, 1, 0, 100, 0.05f, "%"},
        {"MP_calcPixelKernelSharpen", 4, 1, 1, 200, 0.4975f, "%"},
        {"MP_calcPixelExposureValue", 0, 1, -10, 10, 0.5f, " "},
        {"MP_calcPixelMaskLocalContrast", 3, 1, 0, 50, 0.2f, "px"},
        {"MP_calcPixelGradientHDSharpen", 0, 0, 1, 50, 0.125f, "px"},
        {"MP_calcPixelDeNoiseLumIterHD", 2, 1, 1, 200, 0.05f, " "},
        {"MP_calcPixelAdjustLuminance", 7, 1, -100, 100, 0.889f, "%"},
        {"MP_calcPixelMaskSkin", 2, 0, 0, 1, 0.0f, " "},
    };
    for (const SliderCase &c : sliders) {
        SCOPED_TRACE(std::string(c.kernel) + " slider " + std::to_string(c.index));
        const MP_OperatorRow *op = MP_OperatorTableFind(c.kernel);
        ASSERT_NE(op, nullptr);
        int n = 0;
        const MP_OperatorRow *row = nullptr;
        for (const MP_OperatorRow &r : MP_OperatorTableControls(op))
            if (r.kind == MP_OperatorRow::Slider && n++ == c.index)
                row = &r;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->visible, c.visible);
        EXPECT_EQ(row->min, c.min);
        EXPECT_EQ(row->max, c.max);
        EXPECT_FLOAT_EQ(row->values[0], c.def);
        EXPECT_STREQ(row->unit, c.unit);
    }

    struct PickerCase {
        const char *kernel;
        MP_OperatorRow::Kind kind;
        float values[4];
    };
    const PickerCase pickers[] = {
        {"MP_calcPixelTiltColor", MP_OperatorRow::Line, {0.1f, 0.4f, 0.9f, 0.6f}},
        {"MP_calcPixelTiltColor", MP_OperatorRow::Color, {0.9f, 0.8f, 0.45f, 0.0f}},
        {"MP_calcPixelSepia", MP_OperatorRow::Color, {0.9f, 0.8f, 0.6f, 0.0f}},
        {"MP_calcPixelColorMix", MP_OperatorRow::Color, {0.9f, 0.7f, 0.3f, 0.0f}},
        {"MP_calcPixelMaskColor", MP_OperatorRow::Color, {0.5f, 0.5f, 0.5f, 0.0f}},
        {"MP_calcPixelSkySmooth", MP_OperatorRow::Color, {0.39f, 0.5f, 0.74f, 0.0f}},
        {"MP_calcPixelDirSharpen", MP_OperatorRow::Line, {0.4f, 0.55f, 0.6f, 0.45f}},
        {"MP_calcPixelLightTuner", MP_OperatorRow::Position, {0.4f, 0.4f, 0.0f, 0.0f}},
    };
    for (const PickerCase &c : pickers) {
        SCOPED_TRACE(c.kernel);
        const MP_OperatorRow *row = nullptr;
        for (const MP_OperatorRow &r : MP_OperatorTableControls(MP_OperatorTableFind(c.kernel)))
            if (r.kind == c.kind)
                row = &r;
        ASSERT_NE(row, nullptr);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(row->values[i], c.values[i]) << i;
    }
    // The soft-detail mask curve starts from preset 10, the logarithmic
    // gradation curve is drawn in colour mode 4.
    for (const MP_OperatorRow &r : MP_OperatorTableControls(MP_OperatorTableFind("MP_calcPixelSoftDetail")))
        if (r.kind == MP_OperatorRow::Spline) {
            EXPECT_EQ(r.splineDefault, 10u);
        }
    for (const MP_OperatorRow &r : MP_OperatorTableControls(MP_OperatorTableFind("MP_calcPixelLogGradationLagrange")))
        if (r.kind == MP_OperatorRow::Spline) {
            EXPECT_EQ(r.colorMode, 4u);
        }
}
