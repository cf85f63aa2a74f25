// The sharpening panel: its start state and getters, the visibility of the
// method's controls, categories, resets and the one recalculation path, the
// 48 built-in presets, and what worker threads read of the panel.
#include "tests/processing/SharpenPanelUtil.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_SpinBox.h"
#include "images/exposureseries.h"

#include <QLabel>
#include <QPushButton>

#include <string>
#include <thread>
#include <vector>

namespace test_SharpenPanel_local {

using namespace sharpentest;

namespace {

using Dock = HDRPostProcessingDockWidget;

// The presets as the table of the panel's documentation gives them: number,
// name, method, type, then fog, brillance, brightness, colour, detail, G-Int,
// G-Qual, G-DeN, D-Int, D-Rad, D-Qual, D-Fein, D-DeN, P-Int, P-Fein, P-DeN.
struct ExpectedPreset {
    // Counts from 1, while the array index counts from 0. The number is also the data value of the
    // preset's entry in the combo box, by which tests find it.
    int number;
    const char *name;
    // The method is the value GetSharpenCategory returns: 0 general, 1 de-blur, 2 portrait. The
    // type is that of GetSharpenCat1Typ: 0 for Lum, 1 for RGB.
    int method, type;
    // Positions within the slider's range from 0 to 1, not slider steps. A colour of 0.5 on the
    // range -100..300 is step 100. The order must stay that of kColumns, since the preset test
    // pairs the two by index.
    float v[16];
};
// Written out here a second time on purpose of the comparison: the test reads the panel against
// these numbers, so a changed preset needs a change in both places.
const ExpectedPreset kExpected[48] = {
    {1, "ShPr: Originalbild-Deblur", 1, 0, {0, 0, 0.5, 0.5, 0.5, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {2, "ShPr: Originalbild-Allg", 0, 0, {0, 0, 0.5, 0.5, 0.5, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {3, "ShPr: Originalbild-Portrait", 2, 0, {0, 0, 0.5, 0.5, 0.5, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {4, "ShPr: Schärfe leicht verbessern", 0, 0, {0, 0, 0.5, 0.5, 0.5, 0.15, 0.223, 0.1, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {5, "ShPr: Schärfe verbessern", 0, 0, {0, 0, 0.5, 0.5, 0.5, 0.25, 0.223, 0.12, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {6, "ShPr: Schärfe stark verbessern", 0, 0, {0, 0, 0.5, 0.5, 0.5, 0.5, 0.334, 0.15, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {7, "ShPr: Schärfe sehr stark verbessern", 0, 0, {0, 0, 0.5, 0.5, 0.5, 0.8, 0.445, 0.2, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {8, "ShPr: farbstarkes Bild schärfen", 0, 1, {0, 0, 0.5, 0.5, 0.5, 0.4, 0.223, 0.16, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {9, "ShPr: leichten Dunst entfernen", 1, 0, {0.25, 0.1, 0.55, 0.5, 0.5, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {10, "ShPr: deutlichen Dunst entfernen", 1, 0, {0.4, 0.15, 0.585, 0.475, 0.5, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {11, "ShPr: starken Dunst entfernen", 1, 0, {0.6, 0.22, 0.625, 0.45, 0.5, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {12, "ShPr: intensiven Dunst entfernen", 1, 0, {0.85, 0.3, 0.67, 0.425, 0.5, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {13, "ShPr: geringe Verwacklung korrigieren", 1, 0, {0, 0, 0.5, 0.5, 0.5, 0, 0.112, 0, 0.6, 0.35, 0.5, 0.5, 0.22, 0, 0.5, 0}},
    {14, "ShPr: feine Verwacklung korrigieren", 1, 0, {0, 0, 0.5, 0.5, 0.5, 0, 0.112, 0, 0.9, 0.25, 0.75, 0.9, 0.33, 0, 0.5, 0}},
    {15, "ShPr: deutliche Verwacklung korrigieren", 1, 0, {0, 0, 0.5, 0.5, 0.5, 0, 0.112, 0, 0.75, 0.55, 0.65, 0.5, 0.35, 0, 0.5, 0}},
    {16, "ShPr: starke Verwacklung korrigieren", 1, 0, {0, 0, 0.5, 0.5, 0.55, 0, 0.112, 0, 0.9, 0.75, 0.75, 0.5, 0.42, 0, 0.5, 0}},
    {17, "ShPr: intensive Verwacklung korrigieren", 1, 0, {0, 0, 0.5, 0.5, 0.55, 0, 0.112, 0, 0.95, 0.9, 0.85, 0.6, 0.48, 0, 0.5, 0}},
    {18, "ShPr: maximale Verwacklung korrigieren", 1, 0, {0, 0, 0.5, 0.5, 0.6, 0, 0.112, 0, 1, 1, 1, 0.8, 0.5, 0, 0.5, 0}},
    {19, "ShPr: Porträt - geringe Schärfe", 2, 0, {0, 0, 0.5, 0.5, 0.5, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.35, 0.8, 0.15}},
    {20, "ShPr: Porträt - feine Schärfe", 2, 0, {0, 0, 0.5, 0.5, 0.5, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.55, 0.75, 0.2}},
    {21, "ShPr: Porträt - deutliche Schärfe", 2, 0, {0, 0, 0.5, 0.5, 0.5, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.75, 0.65, 0.25}},
    {22, "ShPr: Porträt - hohe Schärfe", 2, 0, {0, 0, 0.5, 0.5, 0.5, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.9, 0.55, 0.3}},
    {23, "ShPr: Porträt - Soft-Look", 2, 0, {0, 0.2, 0.55, 0.5, 0.1, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.3, 0.5, 0.45}},
    {24, "ShPr: Porträt - Schwarz-Weiß", 2, 0, {0, 0.2, 0.5, 0, 0.6, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.55, 0.6, 0.275}},
    {25, "ShPr: Landschaft - leichte Schärfe", 2, 0, {0.05, 0.05, 0.5, 0.5, 0.5, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.25, 0.7, 0.125}},
    {26, "ShPr: Landschaft - feine Schärfe", 2, 0, {0.1, 0.1, 0.5, 0.5, 0.5, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.4, 0.7, 0.2}},
    {27, "ShPr: Landschaft - deutliche Schärfe", 2, 0, {0.15, 0.2, 0.5, 0.5, 0.5, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.55, 0.6, 0.275}},
    {28, "ShPr: Landschaft - hohe Schärfe", 2, 0, {0.2, 0.3, 0.5, 0.5, 0.5, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.65, 0.5, 0.325}},
    {29, "ShPr: Landschaft - Soft-Look", 2, 0, {0, 0.1, 0.5, 0.5, 0.3, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.4, 0.5, 0.2}},
    {30, "ShPr: Landschaft - farbenfroh", 2, 0, {0.2, 0.2, 0.6, 0.55, 0.6, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.45, 0.6, 0.3}},
    {31, "ShPr: Landschaft - blaue Stunde", 2, 0, {0.35, 0.4, 0.6, 0.525, 0.45, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.35, 0.5, 0.2}},
    {32, "ShPr: Landschaft - HDR-Look", 2, 0, {0.7, 0, 0.7, 0.5, 0.6, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.3, 0.5, 0.18}},
    {33, "ShPr: Foto - hohe Bildtiefe", 0, 0, {0.2, 0.6, 0.4, 0.5, 0.55, 0.15, 0.112, 0.25, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {34, "ShPr: Foto - leuchtend", 0, 0, {0.25, 0.65, 0.7, 0.5, 0.4, 0.1, 0.112, 0.2, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {35, "ShPr: Foto - farbenfroh", 0, 1, {0.1, 0.4, 0.45, 0.575, 0.55, 0.1, 0.112, 0.3, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {36, "ShPr: Foto - weich", 0, 0, {0.15, 0.5, 0.5, 0.5, 0.05, 0.1, 0.112, 0.4, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {37, "ShPr: Foto - bleach", 0, 0, {0.2, 0.5, 0.65, 0.15, 0.4, 0.15, 0.112, 0.4, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {38, "ShPr: Foto - Nachtaufnahme", 2, 0, {0.5, 0.7, 0.75, 0.5, 0.4, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.4, 0.5, 0.3}},
    {39, "ShPr: Foto - Detail", 0, 0, {0.5, 0.65, 0.625, 0.4, 0.75, 0.1, 0.112, 0.6, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {40, "ShPr: Foto - dramatisch", 2, 0, {0.6, 0.3, 0.5, 0.25, 0.7, 0, 0.112, 0, 0, 0.5, 0.5, 0.5, 0, 0.2, 0.25, 0.65}},
    {41, "ShPr: leichter Dunst & Unschärfe", 1, 0, {0.25, 0.1, 0.55, 0.5, 0.5, 0, 0.112, 0, 0.65, 0.6, 0.5, 0.5, 0.275, 0, 0.5, 0}},
    {42, "ShPr: deutlicher Dunst & Unschärfe", 1, 0, {0.4, 0.15, 0.585, 0.475, 0.5, 0, 0.112, 0, 0.75, 0.7, 0.55, 0.5, 0.35, 0, 0.5, 0}},
    {43, "ShPr: starker Dunst & Unschärfe", 1, 0, {0.6, 0.22, 0.625, 0.45, 0.5, 0, 0.112, 0, 0.85, 0.8, 0.6, 0.5, 0.45, 0, 0.5, 0}},
    {44, "ShPr: intensiver Dunst & Unschärfe", 1, 0, {0.85, 0.3, 0.67, 0.425, 0.5, 0, 0.112, 0, 0.95, 0.9, 0.65, 0.5, 0.5, 0, 0.5, 0}},
    {45, "ShPr: leichte Bildschärfe & Brillanz", 0, 0, {0, 0.25, 0.55, 0.5, 0.5, 0.25, 0.223, 0.1, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {46, "ShPr: starke Bildschärfe & Brillanz", 0, 0, {0, 0.4, 0.575, 0.525, 0.5, 0.4, 0.334, 0.18, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {47, "ShPr: weiches Schwarz/Weiß", 0, 0, {0.3, 0.5, 0.575, 0, 0.25, 0, 0.112, 0.35, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
    {48, "ShPr: tiefes Schwarz/Weiß", 0, 0, {0.5, 0.8, 0.45, 0, 0.7, 0.15, 0.112, 0.25, 0, 0.5, 0.5, 0.5, 0, 0, 0.5, 0}},
};

// Ties a slider to the getter that reports it. With pointers to members one loop can cover all
// columns, and a getter wired to the wrong slider fails in its own column.
struct SliderOf {
    HDRSlider *Dock::*member;
    float (Dock::*getter)() const;
};
// The sliders in the order of the table's value columns.
const SliderOf kColumns[16] = {
    {&Dock::m_pSharpenGeneralFogSlider, &Dock::GetSharpenGeneralFogValue},
    {&Dock::m_pSharpenGeneralBrillanceSlider, &Dock::GetSharpenGeneralBrillanceValue},
    {&Dock::m_pSharpenGeneralBrightnessSlider, &Dock::GetSharpenGeneralBrightnessValue},
    {&Dock::m_pSharpenGeneralColorSlider, &Dock::GetSharpenGeneralColorValue},
    {&Dock::m_pSharpenGeneralDetailSlider, &Dock::GetSharpenGeneralDetailValue},
    {&Dock::m_pSharpenCat1IntensitySlider, &Dock::GetSharpenCat1IntensityValue},
    {&Dock::m_pSharpenCat1QualitySlider, &Dock::GetSharpenCat1QualityValue},
    {&Dock::m_pSharpenCat1DeNoiseSlider, &Dock::GetSharpenCat1DeNoiseValue},
    {&Dock::m_pSharpenCat2IntensitySlider, &Dock::GetSharpenCat2IntensityValue},
    {&Dock::m_pSharpenCat2RadiusSlider, &Dock::GetSharpenCat2RadiusValue},
    {&Dock::m_pSharpenCat2QualitySlider, &Dock::GetSharpenCat2QualityValue},
    {&Dock::m_pSharpenCat2FeinheitSlider, &Dock::GetSharpenCat2FeinheitValue},
    {&Dock::m_pSharpenCat2DeNoiseSlider, &Dock::GetSharpenCat2DeNoiseValue},
    {&Dock::m_pSharpenCat3IntensitySlider, &Dock::GetSharpenCat3IntensityValue},
    {&Dock::m_pSharpenCat3FeinheitSlider, &Dock::GetSharpenCat3FeinheitValue},
    {&Dock::m_pSharpenCat3DeNoiseSlider, &Dock::GetSharpenCat3DeNoiseValue},
};

} // namespace

// Checks the untouched panel first and only then changes buttons, since the later parts leave the
// panel in states a user could not click together.
TEST_F(PanelTest, StartStateOfEverySliderAndGetter)
{
    struct Row {
        HDRSlider *Dock::*member;
        // Whole slider steps. The value beside them is (centre - minimum) / (maximum - minimum):
        // quality gives (2 - 1) / (10 - 1) = 1/9, colour (100 + 100) / 400 = 0.5.
        int minimum, maximum, centre;
        float value;
    } rows[] = {
        {&Dock::m_pSharpenCat1IntensitySlider, 0, 100, 0, 0.0f},
        {&Dock::m_pSharpenCat1QualitySlider, 1, 10, 2, 1.0f / 9.0f},
        {&Dock::m_pSharpenCat1DeNoiseSlider, 0, 100, 0, 0.0f},
        {&Dock::m_pSharpenCat2IntensitySlider, 0, 100, 0, 0.0f},
        {&Dock::m_pSharpenCat2RadiusSlider, 0, 200, 100, 0.5f},
        {&Dock::m_pSharpenCat2QualitySlider, 0, 200, 100, 0.5f},
        {&Dock::m_pSharpenCat2FeinheitSlider, 0, 200, 100, 0.5f},
        {&Dock::m_pSharpenCat2DeNoiseSlider, 0, 100, 0, 0.0f},
        {&Dock::m_pSharpenCat2GradientSlider, 0, 1, 0, 0.0f},
        {&Dock::m_pSharpenCat3IntensitySlider, 0, 100, 0, 0.0f},
        {&Dock::m_pSharpenCat3FeinheitSlider, 0, 200, 100, 0.5f},
        {&Dock::m_pSharpenCat3DeNoiseSlider, 0, 100, 0, 0.0f},
        {&Dock::m_pSharpenGeneralFogSlider, 0, 100, 0, 0.0f},
        {&Dock::m_pSharpenGeneralBrillanceSlider, 0, 100, 0, 0.0f},
        {&Dock::m_pSharpenGeneralBrightnessSlider, -100, 100, 0, 0.5f},
        {&Dock::m_pSharpenGeneralColorSlider, -100, 300, 100, 0.5f},
        {&Dock::m_pSharpenGeneralDetailSlider, -100, 100, 0, 0.5f},
    };
    for (const Row &r : rows) {
        HDRSlider *s = (*dock).*r.member;
        SCOPED_TRACE(s->toolTip().toStdString());
        EXPECT_EQ(s->minimum(), r.minimum);
        EXPECT_EQ(s->maximum(), r.maximum);
        EXPECT_EQ(s->GetCenterValueInt(), r.centre);
        // At the start the slider stands on its centre, which is also the value a reset returns
        // to.
        EXPECT_EQ(s->GetValueInt(), r.centre);
        EXPECT_FLOAT_EQ(s->GetValueF(), r.value);
        EXPECT_FALSE(s->m_bContinuousUpdate);
        EXPECT_EQ(s->GetValueField()->value(), r.centre);
    }
    // Compared exactly rather than nearly, because this slider is a switch with the two steps 0
    // and 1.
    EXPECT_EQ(dock->GetSharpenCat2GradientValue(), 0.0f); // exactly 0 or 1
    dock->m_pSharpenCat2GradientSlider->SetValueInt(1);
    EXPECT_EQ(dock->GetSharpenCat2GradientValue(), 1.0f);
    EXPECT_TRUE(dock->m_pSharpenCat2GradientSlider->GetValueField()->isHidden());

    // Getters at start: de-blur, one pass, Lum.
    EXPECT_EQ(dock->GetSharpenCategory(), 1);
    EXPECT_EQ(dock->GetSharpenCat1Typ(), 0);
    EXPECT_EQ(dock->GetSharpenIterations(), 1);
    // Compares getter and slider for the 16 value columns; the gradient slider is not among them
    // and was checked above.
    for (const SliderOf &c : kColumns)
        EXPECT_FLOAT_EQ(((*dock).*c.getter)(), (((*dock).*c.member))->GetValueF());
    EXPECT_EQ(dock->GetSharpenPSFsrcLabel(), dock->m_pSharpenCat2PSFsrcLabel);
    EXPECT_EQ(dock->GetSharpenPSFdstLabel(), dock->m_pSharpenCat2PSFdstLabel);

    // Method and type getters over odd button states.
    dock->m_pSharpenCategory3Button->setChecked(true); // 2 and 3 checked
    // With two method buttons checked the later one wins, so 2 and 3 together give 2, the
    // zero-based number of the third.
    EXPECT_EQ(dock->GetSharpenCategory(), 2);
    for (QPushButton *b : {dock->m_pSharpenCategory1Button, dock->m_pSharpenCategory2Button,
                           dock->m_pSharpenCategory3Button})
        b->setChecked(false);
    // With no button checked the getter falls back to 0, the general method, instead of returning
    // something out of range.
    EXPECT_EQ(dock->GetSharpenCategory(), 0);
    dock->m_pSharpenCat1TypRGBButton->setChecked(true); // Lum checked as well
    EXPECT_EQ(dock->GetSharpenCat1Typ(), 1);
    dock->m_pSharpenIterationButton1->setChecked(false);
    // No iteration button is checked at this point, and the answer is still one pass. Code that
    // loops over the passes therefore never gets a zero from this state.
    EXPECT_EQ(dock->GetSharpenIterations(), 1);
    dock->m_pSharpenIterationButton2->setChecked(true);
    EXPECT_EQ(dock->GetSharpenIterations(), 2);

    // Buttons and the list at start.
    EXPECT_TRUE(dock->m_pSharpenPresetCat1Button->isChecked());
    // Index 0 is the user entry, so the start entry, preset 1, stands at index 1. Index and preset
    // number agree here by chance of the list; further down they differ.
    EXPECT_EQ(dock->m_pSharpenPresetComboBox->currentIndex(), 1);
    EXPECT_EQ(dock->m_pSharpenPresetComboBox->currentData().toInt(), 1);
    // The preset reset leads to entry 1, so it is hidden while that entry is the current one.
    EXPECT_TRUE(dock->m_pSharpenCatResetButton->isHidden());
    EXPECT_TRUE(dock->m_pSharpenRGB9Button->isChecked());
    EXPECT_TRUE(dock->m_pSharpenCat2PrimeButton1->isChecked());
    EXPECT_TRUE(dock->m_pSharpenCat2RGBModeButton->isChecked());
    for (QPushButton *b : {dock->m_pSharpenCat1ResetButton, dock->m_pSharpenCat2ResetButton,
                           dock->m_pSharpenCat3ResetButton, dock->m_pSharpenGeneralResetButton})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(recalcs, 0); // building recalculates nothing
}

// Builds its own docks instead of using the fixture, because the label size is fixed in the
// constructor and the de-blur size has to be set before it runs.
TEST(SharpenPanel, PointSpreadLabelsFollowTheDeBlurSizeAtBuild)
{
    const int saved = MP_UI_GetDeBlurSize();
    // The side is 2 × size + 1, a centre pixel with size pixels on either side, and stops growing
    // at size 50: 20 gives 41, 49 gives 99, 50 and 80 both give 101.
    for (auto [size, side] : {std::pair{20, 41}, {49, 99}, {50, 101}, {80, 101}}) {
        MP_UI_SetDeBlurSize(size);
        HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
        // A path that does not exist keeps a catalogue on the machine from influencing the test.
        // What the constructor prints meanwhile is captured and dropped.
        HDRPostProcessingDockWidget::Host().builtInCatalogue = QStringLiteral("/nonexistent/PPOperators.xml");
        testing::internal::CaptureStdout();
        HDRPostProcessingDockWidget dock(QStringLiteral("x"), nullptr);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(dock.m_pSharpenCat2PSFsrcLabel->size(), QSize(side, side)) << size;
        EXPECT_EQ(dock.m_pSharpenCat2PSFdstLabel->size(), QSize(side, side)) << size;
    }
    HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
    // The environment can hold a pointer to the panel, as the last test of the file shows, and the
    // docks built here are gone by now. A fresh environment leaves nothing pointing at them.
    CPostProcessing::Environment() = SPostProcessingEnvironment();
    MP_UI_SetDeBlurSize(saved);
}

TEST_F(PanelTest, DeBlurShowsItsDependentSlidersOnlyWithAnIntensity)
{
    // isHidden reports what was set on the slider itself. isVisible would also depend on its
    // parents and be false for a panel that is not on the screen.
    auto shown = [&](HDRSlider *s) { return !s->isHidden(); };
    EXPECT_TRUE(shown(dock->m_pSharpenCat2IntensitySlider));
    EXPECT_TRUE(shown(dock->m_pSharpenCat2DeNoiseSlider));
    for (HDRSlider *s : {dock->m_pSharpenCat2RadiusSlider, dock->m_pSharpenCat2QualitySlider,
                         dock->m_pSharpenCat2FeinheitSlider})
        EXPECT_FALSE(shown(s));
    for (HDRSlider *s : {dock->m_pSharpenCat1IntensitySlider, dock->m_pSharpenCat3IntensitySlider})
        EXPECT_FALSE(shown(s)); // other methods hidden
    EXPECT_TRUE(dock->m_pSharpenCategory2Button->isHidden()); // method buttons never shown
    EXPECT_FALSE(dock->m_pSharpenCat2AutoButton->isHidden());
    EXPECT_TRUE(dock->m_pSharpenCat1AutoButton->isHidden());

    // Intensity is the condition for the other three: at 0 radius, quality and fineness have
    // nothing to act on and stay hidden, from 30 on the way back to 0 they appear and vanish
    // again.
    Release(dock->m_pSharpenCat2IntensitySlider, 30);
    for (HDRSlider *s : {dock->m_pSharpenCat2RadiusSlider, dock->m_pSharpenCat2QualitySlider,
                         dock->m_pSharpenCat2FeinheitSlider})
        EXPECT_TRUE(shown(s));
    Release(dock->m_pSharpenCat2IntensitySlider, 0);
    EXPECT_FALSE(shown(dock->m_pSharpenCat2RadiusSlider));
    // One recalculation for each of the two releases; showing and hiding the dependent sliders
    // adds none.
    EXPECT_EQ(recalcs, 2);
}

TEST_F(PanelTest, EverySliderGoesToTheUserEntryAndRecalculatesOnce)
{
    HDRSlider *Dock::*sliders[] = {
        &Dock::m_pSharpenGeneralFogSlider,    &Dock::m_pSharpenGeneralBrillanceSlider,
        &Dock::m_pSharpenGeneralBrightnessSlider, &Dock::m_pSharpenGeneralColorSlider,
        &Dock::m_pSharpenGeneralDetailSlider, &Dock::m_pSharpenCat1IntensitySlider,
        &Dock::m_pSharpenCat1QualitySlider,   &Dock::m_pSharpenCat1DeNoiseSlider,
        &Dock::m_pSharpenCat2IntensitySlider, &Dock::m_pSharpenCat2RadiusSlider,
        &Dock::m_pSharpenCat2QualitySlider,   &Dock::m_pSharpenCat2FeinheitSlider,
        &Dock::m_pSharpenCat2DeNoiseSlider,   &Dock::m_pSharpenCat3IntensitySlider,
        &Dock::m_pSharpenCat3FeinheitSlider,  &Dock::m_pSharpenCat3DeNoiseSlider,
    };
    for (HDRSlider *Dock::*m : sliders) {
        HDRSlider *s = (*dock).*m;
        SCOPED_TRACE(s->toolTip().toStdString());
        // Back to entry 1 before each slider. Otherwise the list would still stand on the user
        // entry from the round before, and the check for index 0 would prove nothing.
        dock->SharpenPresetComboBoxToIndex(1);
        // Cleared after the list was moved, so that a recalculation caused by the preset is not
        // counted for the slider.
        recalcs = 0;
        // One step beside the centre is inside the range of all sliders listed and differs from
        // the value entry 1 sets, so it is a real change for each of them.
        Release(s, s->GetCenterValueInt() + 1);
        EXPECT_EQ(recalcs, 1);
        EXPECT_EQ(dock->m_pSharpenPresetComboBox->currentIndex(), 0);
        EXPECT_EQ(dock->m_pSharpenPresetComboBox->currentText().toStdString(), "ShPr: Benutzer");
        EXPECT_FALSE(dock->m_pSharpenCatResetButton->isHidden());
    }
    // Gradient slider, colour, iteration and prime buttons leave the list alone.
    dock->SharpenPresetComboBoxToIndex(1);
    recalcs = 0;
    Release(dock->m_pSharpenCat2GradientSlider, 1);
    // The gradient slider also reaches the core: position 1 gives the division step 139, where
    // position 0 would give 93.
    EXPECT_EQ(MP_UI_GetDeBlurKernelDivStep(), 139);
    dock->m_pSharpenRGB2Button->click();
    dock->m_pSharpenIterationButton2->click();
    dock->m_pSharpenCat2RGBModeButton->click();
    // One each for the gradient slider, the colour button, the second iteration button and the RGB
    // mode button. The last one was checked at the start, so its click counts when it switches
    // off, too.
    EXPECT_EQ(recalcs, 4);
    EXPECT_EQ(dock->m_pSharpenPresetComboBox->currentIndex(), 1);
}

TEST_F(PanelTest, DeBlurSizeAndColourWeightsOfTheButtons)
{
    // A loaded series without a size gives the minimum for every button, not
    // the sizes of the base used without a series.
    CExposureSeries empty;
    // Its width and height are 0, which stands for a series that is present but has no usable
    // size. That is a different case from a null pointer, and the panel has to tell them apart.
    CExposureSeries *const saved = g_pExposureSeries;
    g_pExposureSeries = &empty;
    dock->m_pSharpenCat2PrimeButtonInf->click();
    // Put back before the first ASSERT. A failing ASSERT leaves the function at once, and the
    // global pointer would then go on pointing at a local object that no longer exists.
    g_pExposureSeries = saved;
    ASSERT_TRUE(dock->m_pSharpenCat2PrimeButtonInf->isChecked());
    EXPECT_EQ(MP_UI_GetDeBlurSize(), 20);
    // The same button, now computed with the former series pointer. Without a series Prime Inf
    // gives 25, so the 20 above came from the empty series and not from the button.
    dock->SharpenCat2PrimeValuesByButton();
    EXPECT_EQ(MP_UI_GetDeBlurSize(), 25);

    // The mean of the channels hands the single-precision third on as it is.
    float weights[3] = {0.0f, 0.0f, 0.0f};
    HDRPostProcessingDockWidget::Host().setLuminanceWeights = [&](float r, float g, float b) {
        weights[0] = r;
        weights[1] = g;
        weights[2] = b;
    };
    dock->m_pSharpenRGB0Button->click();
    // An exact comparison on purpose: 0.33333331f is the float just below the one nearest to a
    // third, so weights computed as 1.0f / 3.0f would not pass.
    for (float w : weights)
        EXPECT_EQ(w, 0.33333331f);
}

// A reset button turns on once a slider of its group is at least 0.001 of the range away from the
// centre. One slider stands for each of the four groups.
TEST_F(PanelTest, ResetButtonsFollowTheThousandthRule)
{
    struct Case {
        HDRSlider *Dock::*slider;
        QPushButton *Dock::*reset;
    } cases[] = {
        {&Dock::m_pSharpenGeneralFogSlider, &Dock::m_pSharpenGeneralResetButton},
        {&Dock::m_pSharpenCat1IntensitySlider, &Dock::m_pSharpenCat1ResetButton},
        {&Dock::m_pSharpenCat2DeNoiseSlider, &Dock::m_pSharpenCat2ResetButton},
        {&Dock::m_pSharpenCat3IntensitySlider, &Dock::m_pSharpenCat3ResetButton},
    };
    for (const Case &c : cases) {
        HDRSlider *s = (*dock).*c.slider;
        QPushButton *reset = (*dock).*c.reset;
        SCOPED_TRACE(reset->toolTip().toStdString());
        // A finer range than the panel's, so that a step lies below 0.001.
        s->setRange(0, 2000);
        // The inner slider has a range of its own, and both are set alike so that a step means the
        // same in each.
        s->GetInnerSlider()->setRange(0, 2000);
        // The distance is measured from the centre, which must lie at 0 for the steps 1 and 2 to
        // give 0.0005 and 0.001.
        s->SetCenterValueInt(0);
        Release(s, 1); // 0.0005 from the centre
        EXPECT_FALSE(reset->isEnabled());
        Release(s, 2); // 0.001
        // 2 / 2000 is exactly the limit and already counts as a change. The protect area's rule
        // differs here, as there a distance of 0.001 still counts as unchanged.
        EXPECT_TRUE(reset->isEnabled());
        recalcs = 0;
        reset->click();
        EXPECT_EQ(s->GetValueInt(), 0);
        EXPECT_FALSE(reset->isEnabled());
        // A reset moves all sliders of its group but recalculates once, not once per slider.
        EXPECT_EQ(recalcs, 1);
        // A group reset is a change by the user like any other, so the list goes to the user
        // entry, even if the values happen to match a preset.
        EXPECT_EQ(dock->m_pSharpenPresetComboBox->currentIndex(), 0);
    }
    // RGB enables the general-sharpness reset with every slider centred;
    // its reset brings Lum back.
    recalcs = 0;
    // The type belongs to the same group as the general-sharpness sliders, so the reset button has
    // to watch it as well; a check of the sliders alone would leave it disabled here.
    dock->m_pSharpenCat1TypRGBButton->click();
    EXPECT_TRUE(dock->m_pSharpenCat1ResetButton->isEnabled());
    EXPECT_EQ(dock->GetSharpenCat1Typ(), 1);
    EXPECT_FALSE(dock->m_pSharpenCat1TypLumButton->isChecked());
    EXPECT_EQ(recalcs, 1);
    dock->m_pSharpenCat1TypRGBButton->click(); // the checked one again: no change
    EXPECT_TRUE(dock->m_pSharpenCat1TypRGBButton->isChecked());
    // Still 1: a click on the type already chosen neither unchecks it nor recalculates. The
    // iteration buttons behave differently and recalculate each time.
    EXPECT_EQ(recalcs, 1);
    dock->m_pSharpenCat1ResetButton->click();
    EXPECT_TRUE(dock->m_pSharpenCat1TypLumButton->isChecked());
    EXPECT_FALSE(dock->m_pSharpenCat1ResetButton->isEnabled());
}

TEST_F(PanelTest, CategoriesRememberTheUsersValues)
{
    // A: de-blur presets. Entry 1 is applied with one recalculation.
    dock->m_pSharpenPresetCat4Button->click();
    EXPECT_EQ(recalcs, 1);
    EXPECT_EQ(dock->m_pSharpenPresetComboBox->currentData().toInt(), 1);
    ChoosePreset(15);
    // Moves off preset 15, whose de-noise value is 0.35, to 0.6. Category A now holds values that
    // no preset could bring back, which is what the restore has to prove.
    Release(dock->m_pSharpenCat2DeNoiseSlider, 60);
    const float deNoise = dock->GetSharpenCat2DeNoiseValue();
    const float intensity = dock->GetSharpenCat2IntensityValue();
    EXPECT_FLOAT_EQ(deNoise, 0.6f);
    // B: portrait presets; its first entry is preset 3.
    recalcs = 0;
    dock->m_pSharpenPresetCat5Button->click();
    EXPECT_EQ(recalcs, 1);
    EXPECT_EQ(dock->GetSharpenCategory(), 2);
    EXPECT_EQ(dock->m_pSharpenPresetComboBox->currentData().toInt(), 3);
    // The portrait entry sets the de-blur sliders too, so the 0.6 is gone from the panel and can
    // later return only from the remembered values.
    EXPECT_FLOAT_EQ(dock->GetSharpenCat2DeNoiseValue(), 0.0f);
    // Index 4 is the fifth category, as the array counts from 0.
    EXPECT_FALSE(dock->m_SharpenRestoreValues[4].filled); // B never left its entry 1
    // Back to A: its values, method and entry come back.
    recalcs = 0;
    dock->m_pSharpenPresetCat4Button->click();
    EXPECT_EQ(recalcs, 1);
    EXPECT_EQ(dock->GetSharpenCategory(), 1);
    // 0.6 comes from the user's move and the intensity 0.75 from preset 15; both must survive the
    // visit to the other category.
    EXPECT_FLOAT_EQ(dock->GetSharpenCat2DeNoiseValue(), deNoise);
    EXPECT_FLOAT_EQ(dock->GetSharpenCat2IntensityValue(), intensity);
    EXPECT_EQ(dock->m_pSharpenPresetComboBox->currentIndex(), 0);
    // Restoring has to bring back the visibility as well: with an intensity of 0.75 the radius
    // slider must be shown again.
    EXPECT_FALSE(dock->m_pSharpenCat2RadiusSlider->isHidden());
    // The checked category again: restored, not recalculated.
    Release(dock->m_pSharpenCat2DeNoiseSlider, 10);
    recalcs = 0;
    dock->m_pSharpenPresetCat4Button->click();
    // A second click would uncheck a plain checkable button; the panel keeps it checked, so that
    // one category is chosen at any time.
    EXPECT_TRUE(dock->m_pSharpenPresetCat4Button->isChecked());
    EXPECT_EQ(recalcs, 0);
    // Photo looks hide every automatic button.
    dock->m_pSharpenPresetCat7Button->click();
    for (QPushButton *b : {dock->m_pSharpenCat1AutoButton, dock->m_pSharpenCat2AutoButton,
                           dock->m_pSharpenCat3AutoButton})
        EXPECT_TRUE(b->isHidden());
    // Clearing forgets.
    dock->ClearSharpenCategoryRestoreValues();
    // The filled flag decides whether a category has values to restore, so clearing the flags is
    // enough to forget them.
    for (const auto &v : dock->m_SharpenRestoreValues)
        EXPECT_FALSE(v.filled);
}

TEST_F(PanelTest, IterationButtonsRecalculateOnEveryClick)
{
    ChoosePreset(5);
    recalcs = 0;
    dock->m_pSharpenIterationButton1->click(); // already checked
    EXPECT_TRUE(dock->m_pSharpenIterationButton1->isChecked());
    dock->m_pSharpenIterationButton2->click();
    dock->m_pSharpenIterationButton2->click();
    // Three clicks, three recalculations, though only the second one changed the number of passes.
    EXPECT_EQ(recalcs, 3);
    EXPECT_EQ(dock->GetSharpenIterations(), 2);
    EXPECT_FALSE(dock->m_pSharpenIterationButton1->isChecked());
    // The number of passes is not part of a preset, so the list stays on preset 5 instead of
    // moving to the user entry.
    EXPECT_EQ(dock->m_pSharpenPresetComboBox->currentData().toInt(), 5);
}

// The eighteen values are the 16 sliders, the method and the type.
TEST_F(PanelTest, EveryPresetSetsItsEighteenValues)
{
    // Ordered by method number, so that the index m in the loop below can be compared with the
    // preset's method.
    QPushButton *Dock::*methods[] = {&Dock::m_pSharpenCategory1Button, &Dock::m_pSharpenCategory2Button,
                                     &Dock::m_pSharpenCategory3Button};
    for (const ExpectedPreset &e : kExpected) {
        SCOPED_TRACE(e.name);
        // Start from another preset, so every value is set by this one.
        dock->SetSharpenPresetByIndex(e.number == 48 ? 1 : 48);
        recalcs = 0;
        // The list of all presets holds neither 2 nor 3. They can be reached only as the first
        // preset of a category list, and a click on that category applies them.
        if (e.number == 2 || e.number == 3) {
            // Entry 1 of the general-sharpness and portrait lists.
            (e.number == 2 ? dock->m_pSharpenPresetCat2Button : dock->m_pSharpenPresetCat5Button)->click();
        } else {
            // Needed after presets 2 and 3, which leave another category chosen. Clicking the
            // first category when it is already checked is avoided, as that would restore values.
            if (!dock->m_pSharpenPresetCat1Button->isChecked())
                dock->m_pSharpenPresetCat1Button->click();
            // Repeated because the category click above may have put other values into the panel.
            dock->SetSharpenPresetByIndex(e.number == 48 ? 1 : 48);
            // Leaves entry 1 first. Choosing preset 1 while the list already stands on it would be
            // no change of index and would apply nothing.
            dock->SharpenPresetComboBoxToIndex(0);
            recalcs = 0;
            ChoosePreset(e.number);
        }
        EXPECT_EQ(recalcs, 1);
        EXPECT_EQ(dock->m_pSharpenPresetComboBox->currentText().toStdString(), e.name);
        for (int k = 0; k < 16; ++k) {
            HDRSlider *s = (*dock).*kColumns[k].member;
            // A slider holds whole steps, so the table value is rounded to the slider's grid
            // before comparing. On the range 1..10 a quality of 0.112 becomes step 2, which reads
            // back as 1/9 and not as 0.112.
            EXPECT_FLOAT_EQ(((*dock).*kColumns[k].getter)(), Quantised(e.v[k], s->minimum(), s->maximum()))
                << "column " << k;
        }
        EXPECT_EQ(dock->GetSharpenCategory(), e.method);
        // Exactly one method button may be checked. GetSharpenCategory alone would not notice a
        // second one, since it returns the later of the two.
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(((*dock).*methods[m])->isChecked(), m == e.method);
        EXPECT_EQ(dock->GetSharpenCat1Typ(), e.type);
        EXPECT_EQ(dock->m_pSharpenCat1TypLumButton->isChecked(), e.type == 0);
        // The preset's method is the one shown.
        EXPECT_EQ(dock->m_pSharpenCat1IntensitySlider->isHidden(), e.method != 0);
        EXPECT_EQ(dock->m_pSharpenCat3IntensitySlider->isHidden(), e.method != 2);
        // The code's table is the documented one.
        const Dock::SSharpenPreset *p = Dock::SharpenPreset(e.number);
        // An ASSERT, because the next line reads through the pointer.
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->name, e.name);
    }
    // RGB only for 8 and 35; portrait for 19..32, 38 and 40.
    for (int n = 1; n <= 48; ++n) {
        EXPECT_EQ(Dock::SharpenPreset(n)->type, (n == 8 || n == 35) ? 1 : 0) << n;
        // Preset 3 is the unchanged original image for the portrait method, so it belongs to this
        // group although its number lies outside the range.
        const bool portrait = (n >= 19 && n <= 32) || n == 38 || n == 40 || n == 3;
        EXPECT_EQ(Dock::SharpenPreset(n)->method == 2, portrait) << n;
    }
    // Valid numbers are 1 to 48; the neighbours on both sides give a null pointer instead of
    // reading beside the table.
    EXPECT_EQ(Dock::SharpenPreset(0), nullptr);
    EXPECT_EQ(Dock::SharpenPreset(49), nullptr);
}

TEST_F(PanelTest, ListsOfTheCategoriesAndEntriesThatApplyNothing)
{
    // One row per category button, in the order of the list: 0 is the user entry, -1 a separator,
    // the rest are preset numbers. The second entry is the original image preset that fits the
    // category's method, 1, 2 or 3.
    const std::vector<int> expected[7] = {
        {0, 1, -1, 4, 5, 6, 7, 8, -1, 9, 10, 11, 12, -1, 13, 14, 15, 16, 17, 18, -1, 19, 20, 21, 22, 23, 24, -1,
         25, 26, 27, 28, 29, 30, 31, 32, -1, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48},
        {0, 2, -1, 4, 5, 6, 7, 8},
        {0, 1, -1, 9, 10, 11, 12},
        {0, 1, -1, 13, 14, 15, 16, 17, 18},
        {0, 3, -1, 19, 20, 21, 22, 23, 24},
        {0, 3, -1, 25, 26, 27, 28, 29, 30, 31, 32},
        {0, 2, -1, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48},
    };
    QPushButton *Dock::*cats[] = {&Dock::m_pSharpenPresetCat1Button, &Dock::m_pSharpenPresetCat2Button,
                                  &Dock::m_pSharpenPresetCat3Button, &Dock::m_pSharpenPresetCat4Button,
                                  &Dock::m_pSharpenPresetCat5Button, &Dock::m_pSharpenPresetCat6Button,
                                  &Dock::m_pSharpenPresetCat7Button};
    for (int c = 0; c < 7; ++c) {
        ((*dock).*cats[c])->click();
        GUI::CComboBox *combo = dock->m_pSharpenPresetComboBox;
        std::vector<int> got;
        for (int i = 0; i < combo->count(); ++i) {
            const QVariant d = combo->itemData(i);
            // A separator carries no data, and toInt would turn that into 0, the same as the user
            // entry. It is therefore written down as -1.
            got.push_back(d.isValid() ? d.toInt() : -1);
        }
        EXPECT_EQ(got, expected[c]) << c;
    }
    // The user entry, a separator and an index past the end keep every value
    // and do not recalculate.
    dock->m_pSharpenPresetCat1Button->click();
    // Preset 14 differs from entry 1 in several sliders, so a value that falls back to the start
    // state would be noticed.
    ChoosePreset(14);
    auto values = [&] {
        std::vector<float> v;
        for (const SliderOf &c : kColumns)
            v.push_back(((*dock).*c.getter)());
        v.push_back(float(dock->GetSharpenCategory()));
        v.push_back(float(dock->GetSharpenCat1Typ()));
        return v;
    };
    const std::vector<float> before = values();
    // Index 0 is the user entry, 2 the first separator and 999 lies far past the end.
    for (int index : {0, 2, 999}) {
        recalcs = 0;
        dock->m_pSharpenPresetComboBox->setCurrentIndex(index);
        EXPECT_EQ(recalcs, 0) << index;
        EXPECT_EQ(values(), before) << index;
        EXPECT_FALSE(dock->m_pSharpenCatResetButton->isHidden()) << index;
        // Returns to preset 14 so that the next index is a change again. The position must be
        // looked up: with the user entry and the separators in between, preset 14 stands at index
        // 15.
        dock->SharpenPresetComboBoxToIndex(dock->m_pSharpenPresetComboBox->findData(14));
    }
    // The preset reset applies entry 1.
    recalcs = 0;
    dock->m_pSharpenCatResetButton->click();
    EXPECT_EQ(recalcs, 1);
    EXPECT_EQ(dock->m_pSharpenPresetComboBox->currentIndex(), 1);
    EXPECT_TRUE(dock->m_pSharpenCatResetButton->isHidden());
    // The list stood on preset 14 with an intensity of 0.9, so the 0 shows that entry 1 was really
    // applied and not just selected.
    EXPECT_FLOAT_EQ(dock->GetSharpenCat2IntensityValue(), 0.0f);
}

// FillSettings answers by thread: on the GUI thread it reads the widgets, on another thread the
// values published with the last recalculation. Widgets may be touched only from the GUI thread,
// which is why a worker must not read them.
TEST_F(PanelTest, WorkerThreadsReadThePublishedValuesNotTheWidgets)
{
    // Choosing the preset recalculates and so publishes its values, among them the intensity 0.9
    // that the worker is expected to see later.
    ChoosePreset(16);
    SPostProcessingSettings gui;
    dock->FillSettings(gui);
    EXPECT_EQ(gui.iSharpenCategory, 1);
    EXPECT_TRUE(gui.bCat2Ultimativ);
    EXPECT_FLOAT_EQ(gui.fCat2Intensity, 0.9f);
    // A widget changed from code without a change path: the GUI thread sees
    // it, a worker keeps the values of the last recalculation.
    dock->m_pSharpenCat2IntensitySlider->SetValueInt(10);
    SPostProcessingSettings worker;
    // The join comes before the results are read, so the test has no race of its own. What matters
    // is only that the call runs on a thread other than the GUI thread.
    std::thread([&] { dock->FillSettings(worker); }).join();
    EXPECT_FLOAT_EQ(worker.fCat2Intensity, 0.9f);
    EXPECT_EQ(worker.iSharpenCategory, 1);
    EXPECT_FLOAT_EQ(worker.fGeneralDetail, gui.fGeneralDetail);
    dock->FillSettings(gui);
    // The GUI thread reads the moved slider, 10 / 100 = 0.1, while the worker still got 0.9 from
    // the same panel.
    EXPECT_FLOAT_EQ(gui.fCat2Intensity, 0.1f);
    // The engine's prime call from a worker uses the published button.
    dock->m_pSharpenCat2PrimeButton1->setChecked(false);
    // setChecked does not go through a click, so nothing is published and the first prime button
    // remains the one a worker knows.
    dock->m_pSharpenCat2PrimeButtonInf->setChecked(true);
    // A value that neither button produces. If the call did nothing, 99 would be left over.
    MP_UI_SetDeBlurSize(99);
    std::thread([&] { dock->SharpenCat2PrimeValuesByButton(); }).join();
    // 20 is the size for the published first button; reading the widgets would have given 25 for
    // Prime Inf without a series.
    EXPECT_EQ(MP_UI_GetDeBlurSize(), 20);
    // The dock has registered itself as the panel of the processing environment, which is the way
    // the engine gets at it.
    EXPECT_EQ(CPostProcessing::Environment().pPanel, dock.get());
}

} // namespace test_SharpenPanel_local
