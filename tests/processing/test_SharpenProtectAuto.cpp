// The sharpening panel's protect masks, automatic estimates, contour
// analysis and project keys, on a dock without catalogue.
#include "tests/processing/SharpenPanelUtil.h"

#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QTest>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <vector>

using sharpentest::PanelTest;

namespace {

// Fixture for the protect, estimate, contour and project tests. It adds a record of the panel's
// notices to PanelTest, so that a test can check which message a click produced, or that none
// appeared. Notices pile up over a test: one that indexes them counts from the first click, one
// that wants a fresh list clears it.
class ProtectAuto : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // The hook is reached through a static function and so outlives this fixture, while the
        // lambda holds this. Title and text are joined by "|", which lets one startsWith check
        // cover the title and the beginning of the text. The third argument is ignored.
        HDRPostProcessingDockWidget::SharpenNoticeHook() = [this](const QString &title, const QString &text, int) {
            notices << title + "|" + text;
        };
    }
    void TearDown() override
    {
        // Cleared before the base class takes the panel down, so that no later notice can write
        // into a destroyed fixture.
        HDRPostProcessingDockWidget::SharpenNoticeHook() = {};
        PanelTest::TearDown();
    }
    // The position in the current list, not the data value stored with the item. The same position
    // means another preset once a category button has refilled the list.
    int entry() const { return dock->m_pSharpenPresetComboBox->currentIndex(); }
    void percentiles(float a, float b, float c) { dock->SetHistogramPercentiles(a, b, c); }
    QStringList notices;
};

} // namespace

TEST_F(ProtectAuto, ProtectAreaStartsAtSmoothAreasWithNothingToReset)
{
    GUI::CComboBox *c = dock->m_pSharpenProtectComboBox;
    EXPECT_EQ(c->count(), 22);
    // List position and engine area number are different scales: position 10 is area 7 here,
    // position 14 is area 10 in the project test, and position 0 is area 0. Code that passes one
    // for the other would mask the wrong area.
    EXPECT_EQ(c->currentIndex(), 10);
    EXPECT_EQ(dock->GetSharpenProtectComboBoxIndex(), 7);
    EXPECT_EQ(dock->GetSharpenProtectButtonStatus(), 1);
    EXPECT_EQ(dock->GetSharpenProtectShowActive(), 0);
    EXPECT_FLOAT_EQ(dock->GetSharpenProtectGaussSliderValue(), 0.05f);
    EXPECT_FALSE(dock->m_pSharpenProtectResetButton->isEnabled());
    EXPECT_TRUE(dock->m_pSharpenProtectButton1->isEnabled());
    EXPECT_TRUE(dock->m_pSharpenProtectShowButton->isEnabled());
    // The engine reads the area through the panel's settings.
    SPostProcessingSettings s;
    dock->FillSettings(s);
    EXPECT_EQ(s.iProtectStatus, 1);
    EXPECT_EQ(s.iProtectComboIndex, 7);
    EXPECT_FALSE(s.bProtectShowActive);
}

TEST_F(ProtectAuto, NoMaskDisablesShowAndHidesTheProtectControls)
{
    // Show is switched on first, so that the checks below can see the choice of position 0 switch
    // it off again. The single recalculation covers both lines together.
    dock->m_pSharpenProtectShowButton->setChecked(true);
    dock->m_pSharpenProtectComboBox->setCurrentIndex(0);
    EXPECT_EQ(recalcs, 1);
    EXPECT_FALSE(dock->m_pSharpenProtectShowButton->isChecked());
    EXPECT_FALSE(dock->m_pSharpenProtectShowButton->isEnabled());
    // isHidden reports an explicit hide. isVisible would also be false whenever a parent is not on
    // screen and would prove nothing here.
    EXPECT_TRUE(dock->m_pSharpenProtectGaussSlider->isHidden());
    for (QPushButton *b : {dock->m_pSharpenProtectButton1, dock->m_pSharpenProtectButton2,
                           dock->m_pSharpenProtectButton3})
        EXPECT_TRUE(b->isHidden());
    EXPECT_TRUE(dock->m_pSharpenProtectResetButton->isEnabled());
    EXPECT_EQ(dock->GetSharpenProtectComboBoxIndex(), 0);
}

// While the mask is shown, the three area buttons and the reset are locked; a second click on Show
// releases them. The buttons then act as an exclusive group that cannot be emptied.
TEST_F(ProtectAuto, ShowLocksTheProtectButtonsAndClicksKeepOneChecked)
{
    dock->m_pSharpenProtectShowButton->click();
    EXPECT_EQ(recalcs, 1);
    for (QPushButton *b : {dock->m_pSharpenProtectButton1, dock->m_pSharpenProtectButton2,
                           dock->m_pSharpenProtectButton3})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(dock->m_pSharpenProtectResetButton->isEnabled());
    dock->m_pSharpenProtectShowButton->click();
    EXPECT_TRUE(dock->m_pSharpenProtectButton3->isEnabled());

    // Drops the recalculations of the two Show clicks, so that the next counts belong to the area
    // buttons alone.
    recalcs = 0;
    dock->m_pSharpenProtectButton1->click(); // the checked one
    EXPECT_TRUE(dock->m_pSharpenProtectButton1->isChecked());
    EXPECT_EQ(recalcs, 0);
    dock->m_pSharpenProtectButton3->click();
    EXPECT_EQ(recalcs, 1);
    EXPECT_FALSE(dock->m_pSharpenProtectButton1->isChecked());
    // The status is not the button's number: button 1 gives 1 and button 3 gives 2.
    EXPECT_EQ(dock->GetSharpenProtectButtonStatus(), 2);
    EXPECT_TRUE(dock->m_pSharpenProtectResetButton->isEnabled());
}

TEST_F(ProtectAuto, ResetSelectsTheDefaultWithoutTheHandlerAndRecalculatesOnce)
{
    // Slider, button and list are all moved off their defaults, so the reset has three things to
    // restore. Each could ask for its own recalculation, yet the click must end in exactly one.
    Release(dock->m_pSharpenProtectGaussSlider, 30);
    dock->m_pSharpenProtectButton2->click();
    dock->m_pSharpenProtectComboBox->setCurrentIndex(3);
    ASSERT_TRUE(dock->m_pSharpenProtectResetButton->isEnabled());
    recalcs = 0;
    dock->m_pSharpenProtectResetButton->click();
    EXPECT_EQ(recalcs, 1);
    EXPECT_EQ(dock->m_pSharpenProtectComboBox->currentIndex(), 10);
    EXPECT_EQ(dock->GetSharpenProtectButtonStatus(), 1);
    EXPECT_FLOAT_EQ(dock->GetSharpenProtectGaussSliderValue(), 0.05f);
    EXPECT_FALSE(dock->m_pSharpenProtectResetButton->isEnabled());
}

TEST_F(ProtectAuto, GeneralSharpnessEstimate)
{
    // The estimate is written straight into the dock, so no picture has to be analysed. The two
    // values straddle the limit: 0.0119 still selects entry 3, while 0.012 itself already belongs
    // to entry 4.
    dock->m_fSharpenBlurEstimate = 0.0119f;
    dock->m_pSharpenCat1AutoButton->click();
    EXPECT_EQ(entry(), 3);
    dock->m_fSharpenBlurEstimate = 0.012f;
    dock->m_pSharpenCat1AutoButton->click();
    EXPECT_EQ(entry(), 4);
    EXPECT_TRUE(notices.isEmpty());
    // An estimate this small counts as sharp: the user gets a notice and the list stays at entry 4
    // from the click before.
    dock->m_fSharpenBlurEstimate = 0.0005f;
    dock->m_pSharpenCat1AutoButton->click();
    EXPECT_EQ(entry(), 4);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith("Korrektur nicht notwendig|Ihr eingeladenes Foto macht einen scharfen Eindruck."));
}

TEST_F(ProtectAuto, DeBlurEstimateByCategory)
{
    // One row per branch: the category, the blur estimate b, three histogram percentiles and the
    // expected list position. With p50 at 0.5 the noted H values fit 0.4 * (1 - (p95 - p05)): 0.4
    // * (1 - 0.6) = 0.16 in the first row, 0 for a spread of 1 and 0.4 for a spread of 0. The rows
    // with p50 at 0.25 lie 0.1 higher: 0.8 + 0.1 = 0.9 and 0.2 + 0.1 = 0.3. The 0.9 row needs p05
    // above p95, an order no real histogram gives.
    struct Case {
        QPushButton *category;
        float b, p05, p50, p95;
        int entry; // -1: the "brilliant" notice
    } cases[] = {
        {dock->m_pSharpenPresetCat3Button, 0.3f, 0.2f, 0.5f, 0.8f, 4},    // haze, H = 0.16
        {dock->m_pSharpenPresetCat3Button, 0.3f, 0.0f, 0.5f, 1.0f, -1},   // haze, H = 0
        {dock->m_pSharpenPresetCat1Button, 0.05f, 0.5f, 0.5f, 0.5f, 47},  // H = 0.4
        {dock->m_pSharpenPresetCat1Button, 0.2f, 1.0f, 0.25f, 0.0f, 48},  // H = 0.9
        {dock->m_pSharpenPresetCat1Button, 0.0005f, 0.0f, 0.25f, 0.5f, 11}, // H = 0.3
        {dock->m_pSharpenPresetCat4Button, 0.03f, 0.0f, 0.5f, 1.0f, 5},
    };
    for (const Case &c : cases) {
        // The category comes first because it decides both the list and the rule the estimate
        // follows.
        c.category->click();
        dock->m_fSharpenBlurEstimate = c.b;
        percentiles(c.p05, c.p50, c.p95);
        notices.clear();
        dock->m_pSharpenCat2AutoButton->click();
        if (c.entry < 0) {
            ASSERT_EQ(notices.size(), 1);
            EXPECT_TRUE(notices[0].contains("brillanten Eindruck"));
        } else {
            // The blur estimate is printed on failure to tell which row broke; it differs between
            // all rows that expect an entry.
            EXPECT_EQ(entry(), c.entry) << c.b;
        }
    }
}

TEST_F(ProtectAuto, EstimatePastTheListSelectsItsLastEntry)
{
    dock->m_pSharpenPresetCat2Button->click(); // general sharpness: no entry 8
    const int last = dock->m_pSharpenPresetComboBox->count() - 1;
    // Guards the premise: with nine or more entries the estimate would fit the list and the limit
    // to the last entry would go untested.
    ASSERT_LT(last, 8);
    dock->m_fSharpenBlurEstimate = 0.1f;
    dock->m_pSharpenCat2AutoButton->click();
    EXPECT_EQ(entry(), last);
}

TEST_F(ProtectAuto, PortraitEstimate)
{
    // One estimate, two categories: 0.03 leads to entry 23 in the starting category and to entry 5
    // after the category 6 button, so the result depends on the list in use as well as on the
    // blur.
    dock->m_fSharpenBlurEstimate = 0.03f;
    dock->m_pSharpenCat3AutoButton->click();
    EXPECT_EQ(entry(), 23);
    dock->m_pSharpenPresetCat6Button->click();
    dock->m_pSharpenCat3AutoButton->click();
    EXPECT_EQ(entry(), 5);
}

TEST_F(ProtectAuto, ContourAnalysisWithoutAnImageDoesNothing)
{
    dock->m_pSharpenCat2GradientHelpButton->click();
    // The first click ran with the host as the base fixture left it. This callback covers a host
    // that answers but has no picture: null pointer and zero size. Neither may raise a notice,
    // recalculate or change the gradient value.
    HDRPostProcessingDockWidget::Host().actualHDRBuffer = [](int &w, int &h) -> const std::uint16_t * {
        w = h = 0;
        return nullptr;
    };
    dock->m_pSharpenCat2GradientHelpButton->click();
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(recalcs, 0);
    EXPECT_EQ(dock->GetSharpenCat2GradientValue(), 0.0f);
}

TEST_F(ProtectAuto, ContourAnalysisSwitchesTheGradientMode)
{
    // Noise has strong differences between neighbouring pixels and the flat grey has none, so the
    // two pictures fall clearly on either side of the analysis limit.
    const auto edges = fixtures::noiseRGB48(64, 64, 7);
    const auto flat = fixtures::flatRGB48(64, 64, 30000, 30000, 30000);
    const std::vector<std::uint16_t> *picture = &edges;
    // Captures by reference: reassigning picture below changes what the panel sees without a new
    // callback. It refers to locals and is valid only within this test body.
    HDRPostProcessingDockWidget::Host().actualHDRBuffer = [&](int &w, int &h) {
        w = h = 64;
        return picture->data();
    };
    dock->m_pSharpenCat2GradientHelpButton->click();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith("Konturenanalyse|Konturenanalyse - Konturenanteil: ")) << notices[0].toStdString();
    EXPECT_TRUE(notices[0].endsWith("<b>Ihr Bild weist starke Konturen auf -> Der Konturenmodus wird aktiviert.</b>"));
    EXPECT_EQ(dock->GetSharpenCat2GradientValue(), 1.0f);
    // The kernel step must follow the mode: 139 with the contour mode, 93 with the brightness
    // mode.
    EXPECT_EQ(MP_UI_GetDeBlurKernelDivStep(), 139);
    EXPECT_EQ(recalcs, 1);

    picture = &flat;
    dock->m_pSharpenCat2GradientHelpButton->click();
    EXPECT_TRUE(notices[1].endsWith("<b>Ihr Bild enthält eher weiche Konturen -> Der Helligkeitsmodus wird aktiviert.</b>"));
    EXPECT_EQ(dock->GetSharpenCat2GradientValue(), 0.0f);
    EXPECT_EQ(MP_UI_GetDeBlurKernelDivStep(), 93);
    // The same flat picture again: the mode already fits, so there is a third notice but no third
    // recalculation.
    dock->m_pSharpenCat2GradientHelpButton->click();
    EXPECT_TRUE(notices[2].contains("Der Helligkeitsmodus ist bereits aktiviert."));
    EXPECT_EQ(recalcs, 2);
}

TEST_F(ProtectAuto, ProjectKeysRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.ini");
    // Every control is moved away from its starting state, since a value left at its default would
    // look restored even if loading skipped it.
    dock->m_pSharpenProtectComboBox->setCurrentIndex(14);
    dock->m_pSharpenProtectButton3->click();
    Release(dock->m_pSharpenCat2IntensitySlider, 40);
    dock->m_pSharpenCat2RGBModeButton->click();
    dock->m_pSharpenCat2PrimeButton2->click();
    dock->m_SharpenRestoreValues[4].filled = true;
    dock->m_SharpenRestoreValues[4].cat2[1] = 0.75f;
    {
        // The inner block ends the life of this QSettings, whose destructor writes pending values
        // to disk. Without it the second QSettings on the same path could find no file yet.
        QSettings s(path, QSettings::IniFormat);
        dock->SaveProject(s, QString());
        EXPECT_EQ(s.value("PostProcessingDock/m_pSharpenCat2IntensitySlider").typeId(), QMetaType::Float);
        EXPECT_EQ(s.value("PostProcessingDock/m_pSharpenCat2RadiusValues4").typeId(), QMetaType::Float);
        EXPECT_EQ(s.value("PostProcessingDock/m_pSharpenProtectComboBox").toInt(), 14);
        EXPECT_FALSE(s.value("PostProcessingDock/m_pSharpenCat2RGBModeButton").toBool());
    }
    // Another panel loads it.
    TearDown();
    // Called by hand to replace the panel in mid-test. The calls stay paired, because the test
    // framework runs the final TearDown for this second panel.
    SetUp();
    QSettings s(path, QSettings::IniFormat);
    recalcs = 0;
    dock->LoadProject(s, QString());
    // Loading sets many controls at once and must not start a recalculation for any of them.
    EXPECT_EQ(recalcs, 0);
    EXPECT_EQ(dock->m_pSharpenProtectComboBox->currentIndex(), 14);
    EXPECT_EQ(dock->GetSharpenProtectComboBoxIndex(), 10);
    EXPECT_EQ(dock->GetSharpenProtectButtonStatus(), 2);
    EXPECT_TRUE(dock->m_pSharpenProtectResetButton->isEnabled());
    // The slider moves in steps of 0.01, so 0.011 allows for one step of rounding.
    EXPECT_NEAR(dock->GetSharpenCat2IntensityValue(), 0.4f, 0.011f);
    EXPECT_FALSE(dock->m_pSharpenCat2RGBModeButton->isChecked());
    EXPECT_EQ(dock->m_pSharpenCat2RGBModeButton->text(), " HD Farbschutz: nicht aktiv");
    EXPECT_TRUE(dock->m_pSharpenCat2PrimeButton2->isChecked());
    EXPECT_FALSE(dock->m_pSharpenCat2PrimeButton1->isChecked());
    EXPECT_EQ(MP_UI_GetDeBlurSize(), 20);
    EXPECT_TRUE(dock->m_SharpenRestoreValues[4].filled);
    EXPECT_EQ(dock->m_SharpenRestoreValues[4].cat2[1], 0.75f);
    // Slot 3 was never filled before saving; a load that marked all slots as filled would fail
    // here.
    EXPECT_FALSE(dock->m_SharpenRestoreValues[3].filled);
}

TEST_F(ProtectAuto, MissingSharpeningKeysKeepTheResetState)
{
    Release(dock->m_pSharpenCat3IntensitySlider, 60);
    dock->m_pSharpenCat2RGBModeButton->click();
    dock->m_pSharpenCat2PrimeButton2->click();
    QTemporaryDir dir;
    QSettings s(dir.filePath("empty.ini"), QSettings::IniFormat);
    // Stored as a float, the type SaveProject uses for its slider keys. This is the only key in
    // the file, so everything else takes the path for a missing key.
    s.setValue("PostProcessingDock/m_pSharpenCat3FeinheitSlider", QVariant::fromValue(0.25f));
    dock->LoadProject(s, QString());
    // A slider without its key keeps the value it had; the two reset
    // groups come back to their defaults.
    EXPECT_NEAR(dock->GetSharpenCat3IntensityValue(), 0.6f, 0.011f);
    EXPECT_NEAR(dock->GetSharpenCat3FeinheitValue(), 0.25f, 0.011f);
    EXPECT_TRUE(dock->m_pSharpenCat2RGBModeButton->isChecked());
    EXPECT_EQ(dock->m_pSharpenCat2RGBModeButton->text(), " HD Farbschutz: aktiv");
    EXPECT_TRUE(dock->m_pSharpenCat2PrimeButton1->isChecked());
    EXPECT_FALSE(dock->m_pSharpenCat2PrimeButton2->isChecked());
    EXPECT_EQ(dock->m_pSharpenProtectComboBox->currentIndex(), 10);
}

// The protect row and the de-blur controls, <build>/screenshots/.
TEST_F(ProtectAuto, ScreenshotOfTheProtectRowAndDeBlurControls)
{
    QIcon::setThemeName(QStringLiteral("silk"));
    dock->setStyleSheet(QStringLiteral("QWidget { background: #3a3a3a; color: #e0e0e0; font-family: 'DejaVu Sans'; }"
                                       "QGroupBox { border: 1px solid #555; border-radius: 4px; margin-top: 14px; }"
                                       "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"
                                       "QPushButton { background: #4a4a4a; border: 1px solid #666; }"
                                       "QPushButton:checked { background: #6f8f6f; }"));
    dock->resize(312, 1300);
    dock->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dock.get()));
    ChoosePreset(15);
    // Any position but 0 would do to keep the protect controls visible, as position 0 hides them.
    dock->m_pSharpenProtectComboBox->setCurrentIndex(3);
    dock->m_pSharpenProtectButton2->click();
    // Lets queued layout and paint work finish, so that the grab shows the state after the clicks.
    QCoreApplication::processEvents();
    const QImage shot = dock->m_pSharpenGroupBox->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    // mkpath also succeeds when the directory already exists, so repeated runs and the other
    // screenshot test can share it.
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/sharpen_protect_deblur.png")));
}
