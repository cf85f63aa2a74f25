// The grain panel "Filmkorn": its controls and their rules, the random
// values, and what reaches the engine.
#include "tests/processing/SharpenPanelUtil.h"

#include "core/runtime/MP_math.h"
#include "tests/processing/PPTestUtil.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <thread>

using sharpentest::PanelTest;

namespace {

// The tests press the panel's controls and read back three things: the widgets' state, the number
// of recalculations, and the settings handed to the engine. Code that sets widgets directly must
// call GrainAreaUpdate() afterwards to bring the enabling and hiding up to date, while real clicks
// need no such call. Form() and Mask() number the buttons from 1, but the settings count from 0,
// so form 5 arrives as type 4. The last test goes one step further and runs the engine with a
// recorder in place of the kernels.
class GrainPanel : public PanelTest
{
protected:
    // The number k must lie in 1 to 6; it is not checked, and 0 would read before the array.
    QPushButton *Form(int k) const
    {
        QPushButton *f[6] = {dock->m_pGrainAnalogFormButton1, dock->m_pGrainAnalogFormButton2,
                             dock->m_pGrainAnalogFormButton3, dock->m_pGrainAnalogFormButton4,
                             dock->m_pGrainAnalogFormButton5, dock->m_pGrainAnalogFormButton6};
        return f[k - 1];
    }
    // The number k must lie in 1 to 4, unchecked as in Form().
    QPushButton *Mask(int k) const
    {
        QPushButton *m[4] = {dock->m_pGrainAnalogMaskButton1, dock->m_pGrainAnalogMaskButton2,
                             dock->m_pGrainAnalogMaskButton3, dock->m_pGrainAnalogMaskButton4};
        return m[k - 1];
    }
};

} // namespace

TEST_F(GrainPanel, AfterBuilding)
{
    EXPECT_EQ(dock->m_pGrainGroupBox->title(), QStringLiteral("Filmkorn"));
    EXPECT_EQ(dock->m_pGrainGroupBox->maximumWidth(), 285);
    EXPECT_FALSE(dock->m_pGrainAnalogButton->isChecked());
    EXPECT_FALSE(dock->m_pGrainFraktalButton->isChecked());
    EXPECT_TRUE(Form(1)->isChecked());
    EXPECT_TRUE(Mask(1)->isChecked());
    EXPECT_FLOAT_EQ(dock->m_pGrainAnalogRandomValue, 0.5f);
    EXPECT_FLOAT_EQ(dock->m_pGrainFraktalRandomValue, 0.5f);
    EXPECT_EQ(dock->m_pGrainAnalogISOSlider->GetValueInt(), 100);
    EXPECT_EQ(dock->m_pGrainAnalogSizeSlider->GetValueInt(), 5);
    EXPECT_EQ(dock->m_pGrainFraktalISOSlider->GetValueInt(), 200);
    EXPECT_EQ(dock->m_pGrainFraktalIterationSlider->GetValueInt(), 50);
    EXPECT_EQ(dock->m_pGrainAnalogISOSlider->GetInnerSlider()->m_dKeyInterval, 400.0);
    EXPECT_FALSE(dock->m_pGrainAnalogResetButton->isEnabled());
    EXPECT_FALSE(dock->m_pGrainFraktalResetButton->isEnabled());
    EXPECT_FALSE(dock->m_pGrainAnalogRandomButton->isEnabled());
    // With both grains off their detail controls are hidden. isHidden() reads the widget's own
    // state, so it answers correctly even when the dock itself is not on screen.
    EXPECT_TRUE(dock->m_pGrainAnalogISOSlider->isHidden());
    EXPECT_TRUE(Form(3)->isHidden());
    EXPECT_TRUE(dock->m_pGrainFraktalISOSlider->isHidden());
    EXPECT_TRUE(dock->m_pGrainAnalogFormLabel->isHidden());
    const QString iso = HDRPostProcessingDockWidget::GrainISOGrooveStops();
    // Each colour has two stops, just inside the ends of its band. Between 0.049 and 0.051 the
    // colour changes from #7f7f7f to #7b7b7b, which gives hard steps of width 0.05 instead of a
    // smooth gradient.
    EXPECT_TRUE(iso.startsWith(QStringLiteral(
        "stop:0 #7f7f7f, stop:0.049 #7f7f7f, stop:0.051 #7b7b7b, stop:0.099 #7b7b7b, stop:0.101 #848484")));
    EXPECT_TRUE(iso.endsWith(QStringLiteral("stop:0.951 #575757, stop:0.999 #575757")));
    // Shown in the finishing mode, hidden in the expert mode.
    dock->ModeExpertButton()->click();
    EXPECT_TRUE(dock->m_pGrainGroupBox->isHidden());
    dock->ModeFinishButton()->click();
    EXPECT_FALSE(dock->m_pGrainGroupBox->isHidden());
}

// The natural reset's enabling: sliders away from their centres, a form
// other than 1, or the grain on; never the mask or the random value.
TEST_F(GrainPanel, ResetEnableTable)
{
    // The two ISO rows enclose the tolerance as a share of the range: 6/6400 is about 0.00094 and
    // still counts as the centre, 7/6400 is about 0.00109 and enables the reset. One step of the
    // size slider is enough to enable it.
    const struct {
        const char *what;
        bool on;
        int form, mask;
        int iso, size;
        float random;
        bool expected;
    } cases[] = {
        {"defaults", false, 1, 1, 100, 5, 0.5f, false},
        {"mask 4 only", false, 1, 4, 100, 5, 0.5f, false},
        {"random only", false, 1, 1, 100, 5, 0.9f, false},
        {"form 2", false, 2, 1, 100, 5, 0.5f, true},
        {"form 6 and mask 3", false, 6, 3, 100, 5, 0.5f, true},
        {"ISO moved by 6 of 6400", false, 1, 1, 106, 5, 0.5f, false},
        {"ISO moved by 7 of 6400", false, 1, 1, 107, 5, 0.5f, true},
        {"size moved", false, 1, 1, 100, 6, 0.5f, true},
        {"on", true, 1, 1, 100, 5, 0.5f, true},
    };
    for (const auto &c : cases) {
        // setChecked() emits no clicked() signal, so a row can be set up without going through the
        // click handling. Every control is set in every row, so nothing is left over from the row
        // before.
        dock->m_pGrainAnalogButton->setChecked(c.on);
        for (int k = 1; k <= 6; ++k)
            Form(k)->setChecked(k == c.form);
        for (int k = 1; k <= 4; ++k)
            Mask(k)->setChecked(k == c.mask);
        dock->m_pGrainAnalogISOSlider->SetValueInt(c.iso);
        dock->m_pGrainAnalogSizeSlider->SetValueInt(c.size);
        dock->m_pGrainAnalogRandomValue = c.random;
        // Brings the reset, the random button and the hidden controls in line with the values just
        // set.
        dock->GrainAreaUpdate();
        EXPECT_EQ(dock->m_pGrainAnalogResetButton->isEnabled(), c.expected) << c.what;
        EXPECT_EQ(dock->m_pGrainAnalogRandomButton->isEnabled(), c.on) << c.what;
        EXPECT_EQ(dock->m_pGrainAnalogISOSlider->isHidden(), !c.on) << c.what;
    }
    // The fractal ISO has its centre at 200 and the same tolerance: 206 is still the centre, 207
    // is not. Iterations count from 50, and switching the grain on is enough by itself.
    const struct {
        bool on;
        int iso, iterations;
        bool expected;
    } fractal[] = {{false, 200, 50, false}, {false, 206, 50, false}, {false, 207, 50, true}, {false, 200, 49, true}, {true, 200, 50, true}};
    for (const auto &c : fractal) {
        dock->m_pGrainFraktalButton->setChecked(c.on);
        dock->m_pGrainFraktalISOSlider->SetValueInt(c.iso);
        dock->m_pGrainFraktalIterationSlider->SetValueInt(c.iterations);
        dock->GrainAreaUpdate();
        EXPECT_EQ(dock->m_pGrainFraktalResetButton->isEnabled(), c.expected) << c.iso << " " << c.iterations;
        EXPECT_EQ(dock->m_pGrainFraktalRandomButton->isEnabled(), c.on);
    }
}

// From 0.5 the first press gives 28798/32767 and the second 8578/32767,
// whatever the core's generator did before.
TEST_F(GrainPanel, RandomValuesFollowFromTheOldValue)
{
    // Moves the core's generator to another state. If the button drew from it, the values expected
    // below would not come out.
    for (int i = 0; i < 17; ++i)
        MP_rand();
    dock->m_pGrainAnalogButton->click();
    // Read after the grain was switched on, because that click recalculates too.
    const int before = recalcs;
    dock->m_pGrainAnalogRandomButton->click();
    // Compared exactly, not approximately: the value must be this quotient, about 0.879. The next
    // press starts from it and gives about 0.262.
    EXPECT_EQ(dock->m_pGrainAnalogRandomValue, 28798.0f / 32767.0f);
    dock->m_pGrainAnalogRandomButton->click();
    EXPECT_EQ(dock->m_pGrainAnalogRandomValue, 8578.0f / 32767.0f);
    EXPECT_EQ(recalcs, before + 2);
    dock->m_pGrainFraktalButton->click();
    dock->m_pGrainFraktalRandomButton->click();
    // The fractal grain still holds its own 0.5, so its first press repeats the analog grain's
    // first value, although that one has been pressed twice.
    EXPECT_EQ(dock->m_pGrainFraktalRandomValue, 28798.0f / 32767.0f);
}

// A grain that is off: its random button is disabled and its reset resets
// without a recalculation; a grain that is on is switched off and the
// image recalculated.
TEST_F(GrainPanel, ResetsRecalculateOnlyWhenTheGrainWasOn)
{
    EXPECT_FALSE(dock->m_pGrainAnalogRandomButton->isEnabled());
    dock->m_pGrainAnalogRandomButton->click(); // disabled: nothing
    EXPECT_FLOAT_EQ(dock->m_pGrainAnalogRandomValue, 0.5f);
    EXPECT_EQ(recalcs, 0);

    Form(3)->setChecked(true);
    Form(1)->setChecked(false);
    // Without this call the reset button would still be disabled and the click on it would do
    // nothing.
    dock->GrainAreaUpdate();
    ASSERT_TRUE(dock->m_pGrainAnalogResetButton->isEnabled());
    dock->m_pGrainAnalogResetButton->click();
    EXPECT_TRUE(Form(1)->isChecked());
    EXPECT_FALSE(Form(3)->isChecked());
    EXPECT_FALSE(dock->m_pGrainAnalogResetButton->isEnabled());
    // The grain was off, so the image did not depend on the form and stays valid.
    EXPECT_EQ(recalcs, 0);

    dock->m_pGrainAnalogButton->click();
    // Switching the grain on is the first recalculation; the reset that switches it off is the
    // second.
    EXPECT_EQ(recalcs, 1);
    dock->m_pGrainAnalogResetButton->click();
    EXPECT_FALSE(dock->m_pGrainAnalogButton->isChecked());
    EXPECT_EQ(recalcs, 2);

    // Setting the value in code is not a release of the handle, so it does not count as a
    // recalculation.
    dock->m_pGrainFraktalISOSlider->SetValueInt(900);
    dock->GrainAreaUpdate();
    dock->m_pGrainFraktalResetButton->click();
    EXPECT_EQ(dock->m_pGrainFraktalISOSlider->GetValueInt(), 200);
    EXPECT_EQ(recalcs, 2);
    dock->m_pGrainFraktalButton->click();
    dock->m_pGrainFraktalRandomButton->click();
    dock->m_pGrainFraktalResetButton->click();
    EXPECT_FALSE(dock->m_pGrainFraktalButton->isChecked());
    EXPECT_FLOAT_EQ(dock->m_pGrainFraktalRandomValue, 0.5f);
    // Three more than before: fractal grain on, new random value, and the reset of a grain that
    // was on.
    EXPECT_EQ(recalcs, 5);
}

TEST_F(GrainPanel, ExclusiveRowsAndOneRecalculationPerRelease)
{
    dock->m_pGrainAnalogButton->click();
    // Taken after switching on, so that click is not counted in the comparisons below.
    int n = recalcs;
    // A lone checkable button would go off when clicked again. In this row one form has to stay
    // checked, or the engine would have no type to use.
    Form(1)->click(); // the active form: stays, nothing recalculated
    EXPECT_TRUE(Form(1)->isChecked());
    EXPECT_EQ(recalcs, n);
    Form(4)->click();
    EXPECT_TRUE(Form(4)->isChecked());
    EXPECT_FALSE(Form(1)->isChecked());
    EXPECT_EQ(recalcs, n + 1);
    Mask(1)->click();
    EXPECT_EQ(recalcs, n + 1);
    Mask(3)->click();
    EXPECT_TRUE(Mask(3)->isChecked());
    EXPECT_FALSE(Mask(1)->isChecked());
    EXPECT_EQ(recalcs, n + 2);

    // A drag of the handle recalculates once, on release.
    n = recalcs;
    Release(dock->m_pGrainAnalogISOSlider, 3200);
    EXPECT_EQ(recalcs, n + 1);
    Release(dock->m_pGrainAnalogSizeSlider, 40);
    EXPECT_EQ(recalcs, n + 2);
    dock->m_pGrainFraktalButton->click();
    // Read again, since switching on the fractal grain has just recalculated.
    n = recalcs;
    Release(dock->m_pGrainFraktalIterationSlider, 80);
    EXPECT_EQ(recalcs, n + 1);
}

// What the engine gets: the checked form and mask, the values, the random
// values; worker threads read the values the GUI thread published.
TEST_F(GrainPanel, SettingsOnTheGuiThreadAndPublishedForWorkers)
{
    dock->m_pGrainAnalogButton->click();
    Form(5)->click();
    Mask(4)->click();
    Release(dock->m_pGrainAnalogISOSlider, 1600);
    dock->m_pGrainAnalogRandomButton->click();
    dock->m_pGrainFraktalButton->click();
    Release(dock->m_pGrainFraktalISOSlider, 3200);
    SPostProcessingSettings gui;
    dock->FillSettings(gui);
    EXPECT_TRUE(gui.bAnalogGrain);
    // Form 5 becomes type 4 and mask 4 becomes tone 3, as the settings count from 0.
    EXPECT_EQ(gui.iAnalogGrainType, 4);
    EXPECT_EQ(gui.iAnalogGrainTone, 3);
    // Slider values reach the engine as shares of their range: 1600 of 6400 is 0.25, size 5 of 100
    // is 0.05, and the fractal ISO 3200 of 6400 is 0.5.
    EXPECT_FLOAT_EQ(gui.fAnalogGrainISO, 0.25f);
    EXPECT_FLOAT_EQ(gui.fAnalogGrainSize, 0.05f);
    EXPECT_EQ(gui.fAnalogGrainRandom, 28798.0f / 32767.0f);
    EXPECT_TRUE(gui.bFractalGrain);
    EXPECT_FLOAT_EQ(gui.fFractalGrainISO, 0.5f);
    EXPECT_FLOAT_EQ(gui.fFractalGrainRandom, 0.5f);
    EXPECT_FLOAT_EQ(gui.fFractalGrainIterations, 0.5f);

    SPostProcessingSettings worker;
    // Qt widgets may only be used on the GUI thread, so this call has to take the published copy.
    // join() waits for the thread, so the struct is complete when it is read.
    std::thread([&] { dock->FillSettings(worker); }).join();
    EXPECT_TRUE(worker.bAnalogGrain);
    EXPECT_EQ(worker.iAnalogGrainType, 4);
    EXPECT_EQ(worker.iAnalogGrainTone, 3);
    EXPECT_FLOAT_EQ(worker.fAnalogGrainISO, 0.25f);
    EXPECT_EQ(worker.fAnalogGrainRandom, gui.fAnalogGrainRandom);
    EXPECT_TRUE(worker.bFractalGrain);
    EXPECT_FLOAT_EQ(worker.fFractalGrainISO, 0.5f);

    // A reset reaches the workers as well.
    dock->m_pGrainAnalogResetButton->click();
    // The struct still holds true and type 4 from the first call, so false and 0 can only come
    // from this one.
    std::thread([&] { dock->FillSettings(worker); }).join();
    EXPECT_FALSE(worker.bAnalogGrain);
    EXPECT_EQ(worker.iAnalogGrainType, 0);
}

// A full result has the grain, a preset thumbnail (preview run) none.
TEST_F(GrainPanel, FullResultHasGrainThumbnailNone)
{
    dock->m_pGrainAnalogButton->click();
    dock->m_pGrainFraktalButton->click();
    pptest::Recorder rec;
    // Kernel calls go to the recorder, so the test sees which ones the engine asks for by name.
    CPostProcessing::Environment().executeKernel = rec.Function();
    CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
    CPostProcessing::Environment().pPanel = dock.get();
    const std::vector<std::uint16_t> src(32 * 32 * 3, 30000);
    for (bool preview : {true, false}) {
        // Emptied for each pass, so the counts belong to one run only.
        rec.calls.clear();
        ASSERT_TRUE(CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(src.data()), QSize(32, 32), QSize(32, 32),
                                                preview));
        CPostProcessing run;
        testing::internal::CaptureStdout();
        run.Process(32, 32, preview);
        testing::internal::GetCapturedStdout();
        // Exactly one call in the full run, so a grain applied twice would fail as well.
        EXPECT_EQ(rec.Count("MP_calcPixelAnalogGrain"), preview ? 0 : 1);
        EXPECT_EQ(rec.Count("MP_calcPixelFractalGrain"), preview ? 0 : 1);
    }
    CPostProcessing::DeleteBuffer();
}
