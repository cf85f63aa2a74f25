// The hidden finishing panels of the post-processing dock: grey conversion,
// optimiser, colour tones and light effect. They stay hidden in both
// editing modes, and their handlers, setters and resets do what the panels
// promise although the user cannot reach them.
#include "OperatorPagesUtil.h"
#include "tests/processing/PPTestUtil.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/HDRTMStyleWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QGroupBox>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>

#include <cmath>
#include <thread>

using namespace pagestest;

namespace test_HiddenPanels_local {

// Fixture for the panels that the user cannot reach. It builds a dock on top of the Pages fixture,
// redirects the user data folder to a temporary one and counts how often the dock stops the preset
// previews. The tests operate the panels' widgets or call the handlers directly, then read the
// widgets, the record pp, the core settings or the recalculation count. The light effect settings
// are held in the core and not in the dock, so they outlive a dock and are put back around each
// test.
class HiddenPanels : public Pages
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the lines below override parts of the environment,
        // such as the prompts and the host's hooks.
        Pages::SetUp();
        confirmations = false;
        // The hook captures the fixture and counts calls, so a test can tell that a click stopped
        // the previews exactly once.
        HDRPostProcessingDockWidget::Host().stopPresetPreviews = [this] { ++previewStops; };
        // The path ends in a slash; the reset tests place optimizer.ini directly in this folder
        // and expect the dock to find it there.
        HDRPostProcessingDockWidget::Host().userDataPath = home.path() + QLatin1Char('/');
        browser = std::make_unique<ScriptedBrowser>();
        MP_UI_SetTonemappingMultipleMode(0);
        dock = makeDock();
        // Makes pp the record that the dock writes to, so the tests can compare it with the
        // widgets.
        dock->SetCurrentPostProcessing(&pp);
    }
    void TearDown() override
    {
        // The dock goes first, while the host set up by the base class and the record pp still
        // exist. Then the core returns to mode 0 and slider value 0, so the next test does not
        // inherit a night mode or a changed exponent.
        dock.reset();
        MP_UI_SetTonemappingMultipleMode(0);
        MP_UI_SetTMEdgeProtectExponentBySliderValue(0.0f);
        Pages::TearDown();
    }
    // The gradient is set as a style sheet on the inner slider, so the groove tests look for its
    // colour stops in that text.
    static QString Groove(HDRSlider *s) { return s->GetInnerSlider()->styleSheet(); }

    QTemporaryDir home;
    int previewStops = 0;
    // Declared before the dock, so that it is destroyed after it: the dock is given a pointer to
    // this record.
    CPostProcessing pp;
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
};

// ---- Hidden, offscreen ------------------------------------------------------------------------

TEST_F(HiddenPanels, StayHiddenInBothModesAndTheCoreStartsInDaylight)
{
    // Both settings are moved off their start values first, so the checks after makeDock() show
    // that building a dock puts them back.
    MP_UI_SetTonemappingMultipleMode(2);
    MP_UI_SetTMEdgeProtectExponentBySliderValue(1.0f);
    auto fresh = makeDock();
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);
    EXPECT_FLOAT_EQ(MP_UI_GetTMEdgeProtectExponent(), 1.0f);
    // A child of a hidden window is not visible whatever its own state, so the dock must be shown
    // for the checks below to mean anything.
    fresh->show();
    QGroupBox *boxes[] = {fresh->m_pGreyScaleGroupBox, fresh->m_pOptimizeGroupBox, fresh->m_pColorTonesGroupBox,
                          fresh->m_pTonemappingMultipleGroupBox};
    // Expert, finish and expert again: the panels must also stay hidden when a mode is left and
    // entered a second time.
    for (QPushButton *mode : {fresh->ModeExpertButton(), fresh->ModeFinishButton(), fresh->ModeExpertButton()}) {
        mode->click();
        for (QGroupBox *box : boxes) {
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->isVisible()) << box->objectName().toStdString();
            // The box must be hidden inside the dock, not merely invisible because it was left
            // without a parent.
            EXPECT_EQ(box->parentWidget() != nullptr, true);
        }
    }
    // Nothing in the dock leads to the style chooser: no action, shortcut or
    // button of it is connected to a chooser, and none exists under it.
    EXPECT_TRUE(fresh->findChildren<HDRTMStyleWindow *>().isEmpty());
    fresh->hide();
}

// ---- Grey conversion --------------------------------------------------------------------------

TEST_F(HiddenPanels, GreyResetFollowsTheValues)
{
    // Only hue 180 together with intensity 0 counts as neutral. One step on either slider is
    // enough to enable the reset, as {180, 1} and {181, 0} show.
    const struct {
        int huePosition, intensityPosition;
        bool enabled;
    } cases[] = {{180, 0, false}, {180, 1, true}, {181, 0, true}, {0, 0, true}, {180, 300, true}};
    for (const auto &c : cases) {
        dock->m_pGreyScaleColorSlider->SetValueInt(c.huePosition);
        dock->m_pGreyScaleIntensitySlider->SetValueInt(c.intensityPosition);
        dock->SetGreyScaleResetEnabled();
        EXPECT_EQ(dock->m_pColorFilterResetButton->isEnabled(), c.enabled)
            << c.huePosition << " " << c.intensityPosition;
    }
    dock->m_pGreyScaleIntensitySlider->SetValueInt(1);
    // The slider runs in three-hundredths here: position 1 gives 1 / 300 = 0.0033, the smallest
    // strength above zero.
    EXPECT_NEAR(dock->GreyScaleSaturation(), 0.0033f, 0.0001f);
}

TEST_F(HiddenPanels, AFilterRecalculatesOnceAndReachesTheRecord)
{
    // Counts are taken as differences, because setting up the dock may already have raised them.
    const int recalcsBefore = recalcs, stopsBefore = previewStops;
    // The click moves two sliders, to hue 0 and intensity 100, but must cause a single
    // recalculation and a single stop of the previews.
    dock->m_pColorFilterRedButton->click();
    EXPECT_EQ(recalcs, recalcsBefore + 1);
    EXPECT_EQ(previewStops, stopsBefore + 1);
    EXPECT_EQ(dock->m_pGreyScaleColorSlider->GetValueInt(), 0);
    EXPECT_EQ(dock->m_pGreyScaleIntensitySlider->GetValueInt(), 100);
    EXPECT_FLOAT_EQ(pp.GetGreyScaleColor(), 0.0f);
    EXPECT_FLOAT_EQ(pp.GetGreyScaleSaturation(), dock->GreyScaleSaturation());
    EXPECT_TRUE(dock->m_pColorFilterResetButton->isEnabled());
    // The reset recalculates once as well, returns the hue to 180 and disables its own button.
    dock->m_pColorFilterResetButton->click();
    EXPECT_EQ(recalcs, recalcsBefore + 2);
    EXPECT_EQ(dock->m_pGreyScaleColorSlider->GetValueInt(), 180);
    EXPECT_FALSE(dock->m_pColorFilterResetButton->isEnabled());
}

// No stage reads the grey values: a run with a strong filter gives the very
// same picture as one without.
TEST_F(HiddenPanels, GreyValuesLeaveTheResultBitIdentical)
{
    QImage photo(QStringLiteral("/usr/share/backgrounds/mate/nature/Storm.jpg"));
    if (photo.isNull())
        photo = QImage(64, 48, QImage::Format_RGB32);
    // scaled() ignores the aspect ratio by default, so either picture ends up as 96 x 64. RGB888
    // has three bytes per pixel, which gives 96 * 64 * 3 = 18432 samples.
    photo = photo.scaled(96, 64).convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned short> source(std::size_t(photo.width()) * photo.height() * 3);
    // Rows are read through constScanLine because QImage may pad them. The factor 257 spreads 8
    // bits over the full 16-bit range: 0 stays 0 and 255 becomes 255 * 257 = 65535.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width() * 3; ++x)
            source[std::size_t(y) * photo.width() * 3 + x] = std::uint16_t(photo.constScanLine(y)[x] * 257);
    // Both runs start from the same source and apply the same single sharpening operator; only the
    // grey values differ. The buffer is reached through static calls and is therefore shared by
    // the runs, so the result is returned as a copy before the next run fills it again.
    auto run = [&](float hue, float intensity) {
        CPostProcessing stack;
        stack.Operators().append(pptest::Op("MP_calcPixelSharpen", {pptest::Param(PP_PARAM_SLIDER, {0.6f})}));
        stack.SetGreyScaleColor(hue);
        stack.SetGreyScaleSaturation(intensity);
        EXPECT_TRUE(CPostProcessing::InitBuffer(source.data(), photo.size(), photo.size(), false));
        // Swallows what the processing prints, to keep the test output short.
        testing::internal::CaptureStdout();
        stack.Process(unsigned(photo.width()), unsigned(photo.height()), false);
        testing::internal::GetCapturedStdout();
        const unsigned short *out = CPostProcessing::GetBuffer();
        return std::vector<unsigned short>(out, out + source.size());
    };
    const auto plain = run(0.5f, 0.0f);
    EXPECT_EQ(run(0.0f, 1.0f), plain);
    // Shows that the operator really changed the picture; otherwise the equality above would hold
    // for two untouched buffers too.
    EXPECT_NE(plain, source);
}

// ---- Optimiser ----------------------------------------------------------------------------------

TEST_F(HiddenPanels, OptimizerSetterMovesTheSliderAndDrawsTheGroove)
{
    // The slider stands at estimate plus trend, and the groove is lit between the estimate and
    // that sum. For 0.5 and 0.2 the band runs from 0.5 to 0.7 and the slider stands at 70. A
    // negative trend lights 0.6 back down to 0.35 in the darker #9f9f9f. With estimate 1.0 and no
    // trend the band shrinks to a thin mark at 0.99. Stops 0.001 apart give the band hard edges.
    const struct {
        float estimate, trend;
        int position;
        const char *stops;
    } cases[] = {
        {0.5f, 0.2f, 70,
         "stop:0 #5f5f5f, stop:0.499000 #5f5f5f, stop:0.500000 #bfbfbf, stop:0.700000 #bfbfbf, "
         "stop:0.701000 #5f5f5f, stop:1 #5f5f5f"},
        {0.6f, -0.25f, 35,
         "stop:0 #5f5f5f, stop:0.349000 #5f5f5f, stop:0.350000 #9f9f9f, stop:0.600000 #9f9f9f, "
         "stop:0.601000 #5f5f5f, stop:1 #5f5f5f"},
        {1.0f, 0.0f, 100,
         "stop:0 #5f5f5f, stop:0.989000 #5f5f5f, stop:0.990000 #bfbfbf, stop:0.991000 #5f5f5f, stop:1 #5f5f5f"},
    };
    for (const auto &c : cases) {
        auto &row = dock->OptimizerRow(0);
        // The trend must be in place before the setter runs, because the setter adds it to the
        // estimate to find the slider position.
        row.m_fTrend = c.trend;
        dock->SetOptimizeDenoiseSliderValueF(c.estimate);
        EXPECT_EQ(row.m_pSlider->GetValueInt(), c.position) << c.estimate;
        // The row keeps the bare estimate; the trend is not mixed into it.
        EXPECT_FLOAT_EQ(row.m_fOptimal, c.estimate);
        EXPECT_TRUE(Groove(row.m_pSlider).contains(QLatin1String(c.stops))) << Groove(row.m_pSlider).toStdString();
    }
}

TEST_F(HiddenPanels, OptimizerSliderSetsTheTrendAndSwitchingRestoresTheDefault)
{
    auto &row = dock->OptimizerRow(2);
    row.m_fTrend = 0.0f;
    // Puts the estimate at 0.5, the reference from which the trend is measured below.
    dock->SetOptimizeContrastSliderValueF(0.5f);
    const int before = recalcs;
    row.m_pSlider->SetValueInt(30);
    // The handler turns the position back into a trend: 0.30 - 0.5 = -0.2.
    dock->optimizeContrastSliderChanged();
    EXPECT_NEAR(row.m_fTrend, -0.2f, 1e-6f);
    EXPECT_EQ(recalcs, before + 1);
    // Off and on again: the trend goes back to its default.
    ASSERT_FALSE(row.m_pButton->isChecked());
    // Switching on replaces the -0.2 with the default, but does not move the slider.
    row.m_pButton->click(); // on
    EXPECT_FLOAT_EQ(row.m_fTrend, row.m_fTrendDefault);
    dock->optimizeContrastSliderChanged(); // the slider still stands at 30
    row.m_pButton->click();                // off: the trend stays
    EXPECT_NEAR(row.m_fTrend, -0.2f, 1e-6f);
    row.m_pButton->click(); // on
    EXPECT_FLOAT_EQ(row.m_fTrend, row.m_fTrendDefault);

    // A setter before its slider exists does nothing.
    HDRSlider *slider = row.m_pSlider;
    // The pointer is taken away for one call and put back afterwards, so that the dock ends the
    // test with a complete row.
    row.m_pSlider = nullptr;
    dock->SetOptimizeContrastSliderValueF(0.9f);
    // Still the 0.5 from above: without a slider the setter returns before it stores the estimate.
    EXPECT_FLOAT_EQ(row.m_fOptimal, 0.5f);
    row.m_pSlider = slider;
}

TEST_F(HiddenPanels, ResetDeletesOnlyTheOptimizerFileAndPutsSlidersOnTheirEstimates)
{
    QFile ini(home.filePath(QStringLiteral("optimizer.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[x]\n");
    ini.close();
    // A neighbour with almost the same name shows that the reset removes exactly one file and does
    // not delete by pattern.
    QFile other(home.filePath(QStringLiteral("optimizer.ini.bak")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    const float estimates[5] = {0.2f, 0.4f, 0.6f, 0.8f, 0.3f};
    for (int r = 0; r < 5; ++r) {
        // Trends and defaults are all set to non-zero values, so the zeros expected after the
        // reset cannot be leftovers.
        dock->OptimizerRow(r).m_fTrend = 0.1f * float(r + 1);
        dock->OptimizerRow(r).m_fTrendDefault = 0.05f;
        dock->SetOptimizerEstimate(r, estimates[r]);
    }
    dock->optimizeResetButtonClicked();
    // The fixture switched the prompts off, so the reset runs without asking.
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(QFile::exists(ini.fileName()));
    EXPECT_TRUE(QFile::exists(other.fileName()));
    for (int r = 0; r < 5; ++r) {
        const auto &row = dock->OptimizerRow(r);
        EXPECT_EQ(row.m_fTrend, 0.0f);
        EXPECT_EQ(row.m_fTrendDefault, 0.0f);
        // With the trend at zero the position depends on the estimate alone. The product is cut
        // off, not rounded: 0.8 gives 101 * 0.8 = 80.8 and so 80, and 0.2 gives 20.
        EXPECT_EQ(row.m_pSlider->GetValueInt(), int(101.0f * estimates[r])) << r;
    }
    // With the prompts on the question comes first; "Nein" keeps the trends.
    confirmations = true;
    // Switches the scripted answer to "no" for the second reset.
    answerYes = false;
    dock->OptimizerRow(1).m_fTrend = 0.25f;
    dock->optimizeResetButtonClicked();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FLOAT_EQ(dock->OptimizerRow(1).m_fTrend, 0.25f);
}

TEST_F(HiddenPanels, ResetLogsAFailedDelete)
{
    // A folder named optimizer.ini with a subfolder in it cannot be deleted as a file, which
    // forces the failure without depending on access rights.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("optimizer.ini/keep")));
    testing::internal::CaptureStdout();
    dock->OptimizeReset();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("OptimizeReset: cannot delete"), std::string::npos) << out;
    // The reset must not fall back to clearing the folder; its content is still there.
    EXPECT_TRUE(QFileInfo(home.filePath(QStringLiteral("optimizer.ini/keep"))).isDir());
}

TEST_F(HiddenPanels, BrowserAsksOnceAndRestoresTheTypeWithOneRecalculation)
{
    resultW = 64;
    resultH = 48;
    result.assign(std::size_t(resultW) * resultH * 3, 0);
    // Replaces the host's recalculation with one that counts and fills the picture with a value of
    // its type: type 0 gives 4096 and type 7 gives 32768, which still fits 16 bits. Each tile can
    // thus be traced to the render it came from.
    HDRPostProcessingDockWidget::Host().updateCurrentPostProcessing = [this] {
        ++recalcs;
        // Each render shows the current type in the picture.
        std::fill(result.begin(), result.end(),
                  std::uint16_t((dock->m_pOptimizeTypComboBox->currentIndex() + 1) * 4096));
    };
    dock->m_pOptimizeTypComboBox->setCurrentIndex(3);
    // Tonal value off, clarity on: one question, and only the row that was
    // off is switched on.
    dock->OptimizerRow(2).m_pButton->setChecked(true);
    answerYes = true;
    // The scripted browser returns -1, which stands for leaving it without a choice.
    browser->answer = -1;
    // Read after the type and the clarity row were set, so that recalculations from the
    // preparation are not counted.
    const int before = recalcs;
    testing::internal::CaptureStdout();
    dock->optimizeTypBrowserButtonClicked();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_TRUE(dock->OptimizerRow(1).m_pButton->isChecked());
    EXPECT_TRUE(dock->OptimizerRow(2).m_pButton->isChecked());
    EXPECT_EQ(browser->runs, 1);
    // An assertion, since the loop below indexes all eight tiles.
    ASSERT_EQ(browser->shown.size(), 8u);
    // The type that was selected when the browser opened is passed along as the reference.
    EXPECT_EQ(browser->reference, 3);
    EXPECT_EQ(browser->names.size(), 8);
    // Each tile is a reduced copy of its own render.
    for (int i = 0; i < 8; ++i) {
        ASSERT_FALSE(browser->shown[std::size_t(i)].empty());
        // The tile holds 8-bit values: 4096 / 256 = 16, so tile i must start with (i + 1) * 16,
        // from 16 up to 128. Tiles sharing one buffer would all show the last render.
        EXPECT_EQ(browser->shown[std::size_t(i)][0], (i + 1) * 16) << i;
    }
    // Left without a choice: the former type, one recalculation after the
    // eight renders and the row switched on.
    EXPECT_EQ(dock->m_pOptimizeTypComboBox->currentIndex(), 3);
    // One recalculation for switching the row on, eight for the tiles and one for returning to the
    // former type.
    EXPECT_EQ(recalcs, before + 1 + 8 + 1);
    // The picture matches the restored type 3 again, (3 + 1) * 4096 = 16384, and not the last tile
    // rendered.
    EXPECT_EQ(result[0], 4 * 4096);

    // Both rows on: no question.
    dock->optimizeTypBrowserButtonClicked();
    // The count is still the one from the first opening.
    EXPECT_EQ(questions.size(), 1);
    // "Nein" to the question: nothing happens.
    dock->OptimizerRow(1).m_pButton->setChecked(false);
    answerYes = false;
    const int runs = browser->runs;
    dock->optimizeTypBrowserButtonClicked();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(browser->runs, runs);
}

// A run on another thread hands its estimate over; the slider moves only
// when the GUI thread gets to it.
TEST_F(HiddenPanels, EstimateFromAnotherThreadMovesTheSliderOnTheGuiThread)
{
    auto &row = dock->OptimizerRow(3);
    EXPECT_FLOAT_EQ(row.m_fOptimal, 0.5f);
    row.m_fTrend = 0.0f;
    std::thread worker([this] { dock->SetOptimizerEstimate(3, 0.8f); });
    // Waiting for the thread guarantees that the call has been made. The GUI thread has handled no
    // events yet, so the estimate must still be the old 0.5.
    worker.join();
    EXPECT_FLOAT_EQ(row.m_fOptimal, 0.5f);
    // Delivers the queued call on this thread; only now do the estimate and the slider change.
    QCoreApplication::processEvents();
    EXPECT_FLOAT_EQ(row.m_fOptimal, 0.8f);
    EXPECT_EQ(row.m_pSlider->GetValueInt(), 80);
    // Rows outside 0..4 are ignored.
    dock->SetOptimizerEstimate(5, 0.1f);
    // There is nothing to compare here: the calls only have to return without touching a row that
    // does not exist.
    dock->SetOptimizerEstimate(-1, 0.1f);
}

// ---- Colour tones -------------------------------------------------------------------------------

TEST_F(HiddenPanels, ToneColoursAndSaturationGroove)
{
    // The tones lie between 0.1 and 1.0. Hue 24 has the pure colour (1, 0.4, 0), and 0.1 + 0.9 *
    // 0.4 = 0.46 gives its green. The complement is the hue 180 degrees further, 204, with (0,
    // 0.6, 1) and so 0.1 + 0.9 * 0.6 = 0.64.
    const struct {
        int huePosition;
        float tone[3], complement[3];
        const char *groove;
    } cases[] = {
        {24, {1.0f, 0.46f, 0.1f}, {0.1f, 0.64f, 1.0f}, "stop:0.0 #949391, stop:1.0 #e76916"},
        {0, {1.0f, 0.1f, 0.1f}, {0.1f, 1.0f, 1.0f}, "stop:0.0 #959292, stop:1.0 #fc1818"},
    };
    for (const auto &c : cases) {
        dock->m_pColorTonesAngleSlider->SetValueInt(c.huePosition);
        float v[6];
        dock->GetColorTonesColors(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(v[k], c.tone[k], 1e-5f) << c.huePosition;
            EXPECT_NEAR(v[3 + k], c.complement[k], 1e-5f) << c.huePosition;
        }
        // The groove depends on the hue slider, so it is redrawn after the hue was set; it runs
        // from a near grey to the saturated tone.
        dock->SetColorTonesSaturationSliderStylesheet();
        EXPECT_TRUE(Groove(dock->m_pColorTonesSaturationSlider).contains(QLatin1String(c.groove)))
            << Groove(dock->m_pColorTonesSaturationSlider).toStdString();
    }
    // Starts at -1 so that an output left unwritten is noticed. Black with no saturation must give
    // plain zeros; a NaN would fail the comparisons as well.
    float out[3] = {-1.0f, -1.0f, -1.0f};
    HDRPostProcessingDockWidget::SaturateColorTones(0, 0, 0, 0, &out[0], &out[1], &out[2]);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[2], 0.0f);
    // Each output pointer may be null; the call has to skip those and write only the one it was
    // given.
    HDRPostProcessingDockWidget::SaturateColorTones(0.3f, 0.2f, 0.1f, 2.0f, nullptr, &out[1], nullptr);
}

TEST_F(HiddenPanels, ToneButtonsSetModeAndPresets)
{
    // Modes count from 1 while the button array counts from 0; mode 0 is kept for "no tone".
    for (int k = 1; k <= 8; ++k) {
        dock->m_pColorTonesButton[k - 1]->click();
        EXPECT_EQ(dock->GetColorTonesMode(), k);
        // The dock is not shown in this test, so isVisible() would be false in any case.
        // isHidden() tells whether the slider itself was hidden.
        EXPECT_FALSE(dock->m_pColorTonesAngleSlider->isHidden());
        EXPECT_TRUE(dock->m_pColorTonesResetButton->isEnabled());
    }
    // The checked tone clicked again keeps its check and its preset comes back.
    dock->m_pColorTonesButton[0]->click();
    dock->m_pColorTonesAngleSlider->SetValueInt(200);
    dock->m_pColorTonesIntensitySlider->SetValueInt(90);
    // Taken after the sliders were moved, so only the click and the later reset are counted.
    const int before = recalcs;
    dock->m_pColorTonesButton[0]->click();
    EXPECT_TRUE(dock->m_pColorTonesButton[0]->isChecked());
    EXPECT_EQ(dock->m_pColorTonesAngleSlider->GetValueInt(), 24);
    EXPECT_EQ(dock->m_pColorTonesIntensitySlider->GetValueInt(), 50);
    // The preset also becomes the slider's centre value, not just its current position.
    EXPECT_EQ(dock->m_pColorTonesAngleSlider->GetCenterValueInt(), 24);
    EXPECT_EQ(recalcs, before + 1);
    // Reset: no tone, sliders at 0 and hidden, reset disabled, a recalculation.
    dock->m_pColorTonesResetButton->click();
    EXPECT_EQ(dock->GetColorTonesMode(), 0);
    EXPECT_TRUE(dock->m_pColorTonesAngleSlider->isHidden());
    EXPECT_EQ(dock->m_pColorTonesIntensitySlider->GetValueInt(), 0);
    EXPECT_FALSE(dock->m_pColorTonesResetButton->isEnabled());
    // One recalculation for the repeated click and one for the reset.
    EXPECT_EQ(recalcs, before + 2);
}

// ---- Light effect --------------------------------------------------------------------------------

TEST_F(HiddenPanels, LightEffectWritesTheCore)
{
    // The effect runs backwards: the slider at 0 leaves the exponent at 1.0, and the full position
    // lowers it to 0.3.
    const struct {
        int position;
        float exponent;
    } cases[] = {{0, 1.0f}, {100, 0.3f}};
    for (const auto &c : cases) {
        dock->m_pTonemappingEdgeProtectSlider->SetValueInt(c.position);
        // The handler is called directly, because it is the step that carries the slider's
        // position into the core.
        dock->tonemappingEdgeProtectSliderClicked();
        EXPECT_NEAR(MP_UI_GetTMEdgeProtectExponent(), c.exponent, 1e-6f) << c.position;
    }
    const int before = recalcs, stops = previewStops;
    dock->m_pTonemappingNightButton->click();
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 2);
    EXPECT_TRUE(dock->m_pTonemappingNightButton->isChecked());
    EXPECT_FALSE(dock->m_pTonemappingDaylightButton->isChecked());
    EXPECT_EQ(recalcs, before + 1);
    EXPECT_EQ(previewStops, stops + 1);
    // The checked button changes nothing.
    dock->m_pTonemappingNightButton->click();
    // A click on the active button must neither uncheck it nor start another recalculation.
    EXPECT_TRUE(dock->m_pTonemappingNightButton->isChecked());
    EXPECT_EQ(recalcs, before + 1);
    // A loaded project leaves daylight, whatever it recorded.
    QTemporaryDir dir;
    QSettings project(dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
    // The file asks for night, and the core is already on night with the slider at 100, so the
    // load has to change both actively to reach mode 0 and position 0.
    project.setValue(QStringLiteral("PostProcessingDock/TonemappingMultipleMode"), 2);
    project.setValue(QStringLiteral("PostProcessingDock/TonemappingEdgeProtectExponent"), 0.8f);
    testing::internal::CaptureStdout();
    dock->LoadProject(project, QString());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(MP_UI_GetTonemappingMultipleMode(), 0);
    EXPECT_TRUE(dock->m_pTonemappingDaylightButton->isChecked());
    EXPECT_FALSE(dock->m_pTonemappingNightButton->isChecked());
    EXPECT_EQ(dock->m_pTonemappingEdgeProtectSlider->GetValueInt(), 0);
}

// The project keeps the values of the real panels.
TEST_F(HiddenPanels, ProjectWritesThePanelsValues)
{
    dock->m_pColorFilterBlueButton->click();
    // A record made current takes the grey values too.
    CPostProcessing other;
    // Switching records copies the panel's grey values into the new one: blue is hue 240 of 360,
    // at intensity 100 of 300.
    dock->SetCurrentPostProcessing(&other);
    EXPECT_NEAR(other.GetGreyScaleColor(), 240.0f / 360.0f, 1e-6f);
    EXPECT_NEAR(other.GetGreyScaleSaturation(), 100.0f / 300.0f, 1e-6f);
    // The local record is destroyed at the end of this test, before the dock, so the dock is
    // pointed back at pp.
    dock->SetCurrentPostProcessing(&pp);
    dock->OptimizerRow(3).m_pButton->setChecked(true);
    // -0.125 has an exact binary form, so storing it cannot add a rounding difference.
    dock->OptimizerRow(3).m_fTrend = -0.125f;
    dock->m_pTonemappingTwilightButton->click();
    QTemporaryDir dir;
    // Declared after the temporary folder and so destroyed before it, which lets QSettings write
    // its file while the folder still exists.
    QSettings project(dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
    testing::internal::CaptureStdout();
    dock->SaveProject(project, QString());
    testing::internal::GetCapturedStdout();
    EXPECT_NEAR(project.value(QStringLiteral("PostProcessingDock/GreyScaleColor")).toFloat(), 240.0f / 360.0f, 1e-6f);
    // Row 3 is stored under the name OptimizerColor, with separate keys for its switch and its
    // trend.
    EXPECT_TRUE(project.value(QStringLiteral("PostProcessingDock/OptimizerColorChecked")).toBool());
    EXPECT_FLOAT_EQ(project.value(QStringLiteral("PostProcessingDock/OptimizerColorTrend")).toFloat(), -0.125f);
    // Twilight is mode 1, between 0 for daylight and 2 for night. It is written on saving, even
    // though loading goes back to daylight.
    EXPECT_EQ(project.value(QStringLiteral("PostProcessingDock/TonemappingMultipleMode")).toInt(), 1);
}

} // namespace test_HiddenPanels_local
