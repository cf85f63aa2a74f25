// The dock's panel "lokale Anpassungen": the on button and the core's
// selective calculation mode, and the core switches, the preview mode and
// the recalculations around a run of the selective painter.
#include "core/runtime/MP_settings.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/PostProcessing.h"

#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace test_SelectivePainterPanel_local {

// Drives the dock through its selective painter buttons and checks, from a log of host calls, what
// happens and in which order. The fixture fills the host's hooks with lambdas that append to
// events; the painter hook also copies the core switches and the preview flag at the moment the
// painter opens. A test can thus compare the state before the click, during the painter and after
// it. Switches and host are global, so the fixture puts them back after its tests.
struct SSwitches
{
    int selective, stencil, colorModule, lutSuppress;
    bool operator==(const SSwitches &o) const
    {
        return selective == o.selective && stencil == o.stencil && colorModule == o.colorModule &&
               lutSuppress == o.lutSuppress;
    }
};

SSwitches coreSwitches()
{
    return {MP_UI_GetPPSelectiveCalcMode(), MP_UI_GetPPStencilCopyMode(), MP_UI_GetPPColorModuleCalcMode(),
            MP_UI_GetPPLUTSuppressMode()};
}

class SelectivePainterPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = coreSwitches();
        // Start from 0, so that the 1 read after construction must come from the dock itself.
        MP_UI_SetPPSelectiveCalcMode(0);
        SPostProcessingDockHost &host = HDRPostProcessingDockWidget::Host();
        host = SPostProcessingDockHost{};
        host.updateCurrentPostProcessing = [this] { events << (preview ? "calc preview" : "calc full"); };
        host.previewMode = [this] { return preview; };
        // The toggle recalculates by itself, so a single call leaves two entries in the log, such
        // as "preview off" and "calc full".
        host.togglePreviewMode = [this] {
            preview = !preview;
            events << (preview ? "preview on" : "preview off");
            host_calc();
        };
        host.processEvents = [] {};
        host.showSelectivePainter = [this](unsigned int types) {
            events << QStringLiteral("painter %1").arg(types);
            during = coreSwitches();
            previewDuring = preview;
            return accept;
        };
        // Built after the hooks are set: without a painter hook the constructor leaves the open
        // button disabled, as the last test here shows.
        dock = std::make_unique<HDRPostProcessingDockWidget>(QStringLiteral("Expertenmodus"), nullptr);
        dock->SetCurrentPostProcessing(&stack);
    }
    void TearDown() override
    {
        // The dock goes first, while the stack it was given and the hooks that capture this
        // fixture still exist.
        dock.reset();
        HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
        MP_UI_SetPPSelectiveCalcMode(saved.selective);
        MP_UI_SetPPStencilCopyMode(saved.stencil);
        MP_UI_SetPPColorModuleCalcMode(saved.colorModule);
        MP_UI_SetPPLUTSuppressMode(saved.lutSuppress);
    }
    void host_calc() { events << (preview ? "calc preview" : "calc full"); }
    QPushButton *onButton() const { return dock->m_pSelectivePainterActiveButton; }
    QPushButton *openButton() const { return dock->m_pSelectivePainterOpenButton; }

    SSwitches saved{};
    SSwitches during{};
    bool preview = false, previewDuring = false, accept = true;
    QStringList events;
    CPostProcessing stack;
    std::unique_ptr<HDRPostProcessingDockWidget> dock;
};

TEST_F(SelectivePainterPanel, BuiltCheckedWithTheModeOn)
{
    EXPECT_EQ(MP_UI_GetPPSelectiveCalcMode(), 1);
    ASSERT_NE(onButton(), nullptr);
    EXPECT_TRUE(onButton()->isChecked());
    EXPECT_EQ(onButton()->size(), QSize(22, 22));
    EXPECT_EQ(dock->m_pSelectivePainterGroupBox->title(), QStringLiteral("lokale Anpassungen"));
    EXPECT_EQ(dock->m_pSelectivePainterGroupBox->minimumWidth(), 285);
    EXPECT_EQ(dock->m_pSelectivePainterGroupBox->maximumWidth(), 285);
    EXPECT_TRUE(openButton()->isEnabled());
    EXPECT_TRUE(events.isEmpty());

    // Off: mode 0 and one recalculation; on again likewise.
    onButton()->click();
    EXPECT_EQ(MP_UI_GetPPSelectiveCalcMode(), 0);
    EXPECT_EQ(events, QStringList({"calc full"}));
    EXPECT_TRUE(stack.m_bValuesChanged);
    onButton()->click();
    EXPECT_EQ(MP_UI_GetPPSelectiveCalcMode(), 1);
    EXPECT_EQ(events.size(), 2);

    // The project reset checks the button but leaves the mode.
    onButton()->click();
    // The click before has set the mode to 0 and logged a calculation; the log is emptied to show
    // that the reset adds nothing to it.
    events.clear();
    dock->ResetSelectivePainterArea();
    EXPECT_TRUE(onButton()->isChecked());
    EXPECT_EQ(MP_UI_GetPPSelectiveCalcMode(), 0);
    EXPECT_TRUE(events.isEmpty());
    // Brings button and core together again after the reset: the checked state becomes mode 1.
    dock->SetSelectiveCalcModefromButton();
    EXPECT_EQ(MP_UI_GetPPSelectiveCalcMode(), 1);
}

TEST_F(SelectivePainterPanel, ThePainterRunsOnAFreshResultWithoutItsEffects)
{
    // Each value is the opposite of what the painter needs, 1, 1, 0 against 0, 0, 1, so a switch
    // that is not changed, or not restored, shows up in the comparisons.
    MP_UI_SetPPStencilCopyMode(1);
    MP_UI_SetPPColorModuleCalcMode(1);
    MP_UI_SetPPLUTSuppressMode(0);
    const SSwitches before = coreSwitches();
    openButton()->click();
    // The selective mode is back at its value when the painter opens; the
    // result it paints on was calculated without the effects.
    EXPECT_EQ(during, (SSwitches{1, 0, 0, 1}));
    EXPECT_EQ(coreSwitches(), before);
    EXPECT_EQ(events, QStringList({"calc full", "painter 63", "calc full"}));
}

TEST_F(SelectivePainterPanel, ACancelLeavesTheModeOnAndRecalculatesNothing)
{
    onButton()->click(); // off
    events.clear();
    accept = false;
    openButton()->click();
    // The mode was off before the click and is still 0 while the painter is open. The cancel then
    // ends with button and mode on, so it does not return to the state before the click.
    EXPECT_EQ(during.selective, 0);
    EXPECT_EQ(events, QStringList({"calc full", "painter 63"}));
    EXPECT_TRUE(onButton()->isChecked());
    EXPECT_EQ(MP_UI_GetPPSelectiveCalcMode(), 1);
}

TEST_F(SelectivePainterPanel, AcceptingWithThePreviewOnSwitchesItOffAndOnAgain)
{
    preview = true;
    openButton()->click();
    EXPECT_FALSE(previewDuring);
    EXPECT_TRUE(preview);
    // Both calculations come from the toggles: switching off gives the full result to paint on,
    // switching on the preview result. An extra direct recalculation on either side would lengthen
    // this list.
    EXPECT_EQ(events, QStringList({"preview off", "calc full", "painter 63", "preview on", "calc preview"}));

    // A cancel puts the preview mode back as well.
    events.clear();
    accept = false;
    openButton()->click();
    EXPECT_TRUE(preview);
    // The same list as after accepting. The last calculation belongs to the toggle, so it takes
    // place although a cancel with the preview off recalculates nothing.
    EXPECT_EQ(events, QStringList({"preview off", "calc full", "painter 63", "preview on", "calc preview"}));
}

TEST(SelectivePainterPanelAlone, WithoutAPainterTheOpenButtonIsDisabledWithAReason)
{
    HDRPostProcessingDockWidget::Host() = SPostProcessingDockHost{};
    HDRPostProcessingDockWidget dock(QStringLiteral("Expertenmodus"), nullptr);
    EXPECT_FALSE(dock.m_pSelectivePainterOpenButton->isEnabled());
    EXPECT_FALSE(dock.m_pSelectivePainterOpenButton->toolTip().isEmpty());
}

} // namespace test_SelectivePainterPanel_local
