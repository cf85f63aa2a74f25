// The sharpening panel's logic: the method each control group belongs to,
// the exclusive button rows, the one recalculation path every change takes,
// what each preset category remembers of the user's values, the reset
// buttons with their enabling rule and the panel's style sheets.
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetsDockWidget.h"

#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace {

// Tells whether a slider is off its centre, with a tolerance that absorbs rounding from the
// conversion to float. With a centre of 0.5, a value of 0.5004 counts as unchanged and 0.502 as
// changed.
bool Changed(const HDRSlider *s) { return std::fabs(s->GetValueF() - s->GetCenterValueF()) >= 0.001f; }

// Changes a button with its signals blocked, so rearranging a row or restoring a category does not
// run click or toggle handlers in between. Dependent widgets have to be refreshed by the caller.
void Check(QPushButton *b, bool on)
{
    const QSignalBlocker block(b);
    b->setChecked(on);
}

} // namespace

// The order matters: the category's values are recorded, the settings are published for the worker
// threads, running previews are stopped, and only then is the image calculated and the previews
// started again. Publishing later would let the calculation work with the previous settings.
void HDRPostProcessingDockWidget::SharpenRecalcImage()
{
    SetSharpenCategoryRestoreValues();
    PublishSharpenSettings();
    // The presets dock may not exist, hence the test before each use. Stopping comes first so that
    // previews of the old settings do not run on beside the main calculation.
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->StopAllPreviews();
    UpdatePostProcessing(true, true);
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->CreateAllPreviews(true);
}

// Shows the controls of the checked method and hides those of the other two. The widgets in the
// three lists are used without a null test, so the panel has to be built completely before the
// first call.
void HDRPostProcessingDockWidget::SharpenSetVisibleCategoryElements()
{
    const bool m1 = m_pSharpenCategory1Button->isChecked();
    const bool m2 = m_pSharpenCategory2Button->isChecked();
    const bool m3 = m_pSharpenCategory3Button->isChecked();
    const bool looks = m_pSharpenPresetCat7Button->isChecked();
    QWidget *cat1[] = {m_pSharpenCat1ResetButton,   m_pSharpenCat1Label,          m_pSharpenCat1TypLumButton,
                       m_pSharpenCat1TypRGBButton,  m_pSharpenCat1IntensitySlider, m_pSharpenCat1QualitySlider,
                       m_pSharpenCat1DeNoiseSlider};
    QWidget *cat2[] = {m_pSharpenCat2ResetButton,     m_pSharpenCat2Label,           m_pSharpenCat2SpacerLabel,
                       m_pSharpenCat2AnalysisLabel,   m_pSharpenCat2PSFsrcLabel,     m_pSharpenCat2ArrowLabel,
                       m_pSharpenCat2PSFdstLabel,     m_pSharpenCat2CompareButton,   m_pSharpenCat2RGBModeButton,
                       m_pSharpenCat2PrimeButton1,    m_pSharpenCat2PrimeButton2,    m_pSharpenCat2PrimeButton3,
                       m_pSharpenCat2PrimeButtonInf,  m_pSharpenCat2GradientSlider,  m_pSharpenCat2GradientHelpButton,
                       m_pSharpenCat2IntensitySlider, m_pSharpenCat2RadiusSlider,    m_pSharpenCat2QualitySlider,
                       m_pSharpenCat2FeinheitSlider,  m_pSharpenCat2DeNoiseSlider};
    QWidget *cat3[] = {m_pSharpenCat3ResetButton, m_pSharpenCat3Label, m_pSharpenCat3IntensitySlider,
                       m_pSharpenCat3FeinheitSlider, m_pSharpenCat3DeNoiseSlider};
    for (QWidget *w : cat1)
        w->setVisible(m1);
    for (QWidget *w : cat2)
        w->setVisible(m2);
    for (QWidget *w : cat3)
        w->setVisible(m3);
    // The automatic buttons are kept out of the lists above because they depend on two things:
    // their method must be active and the seventh category must not be checked, as they are not
    // offered there.
    m_pSharpenCat1AutoButton->setVisible(m1 && !looks);
    m_pSharpenCat2AutoButton->setVisible(m2 && !looks);
    m_pSharpenCat3AutoButton->setVisible(m3 && !looks);
}

// ---- Exclusive rows -----------------------------------------------------------------------

void HDRPostProcessingDockWidget::SharpenTypButtonClicked()
{
    auto *sender = qobject_cast<QPushButton *>(this->sender());
    if (!sender)
        return;
    // The click has already toggled the button. True means a method was newly chosen, false that
    // the active one was clicked again; the loop below then checks it again and the method ends
    // without a recalculation.
    const bool changed = sender->isChecked();
    for (QPushButton *b : {m_pSharpenCategory1Button, m_pSharpenCategory2Button, m_pSharpenCategory3Button})
        Check(b, b == sender);
    if (!changed)
        return;
    // Has to come before the recalculation. While the list stands on entry 1, SharpenRecalcImage
    // would not record a category that has no record yet.
    SharpenPresetComboBoxToIndex(0);
    SharpenSetVisibleCategoryElements();
    SharpenRecalcImage();
}

// Works like the method row, but also updates the reset button, because the RGB type counts as a
// departure from the defaults even with all sliders centred.
void HDRPostProcessingDockWidget::SharpenCat1TypButtonClicked()
{
    auto *sender = qobject_cast<QPushButton *>(this->sender());
    if (!sender)
        return;
    const bool changed = sender->isChecked();
    for (QPushButton *b : {m_pSharpenCat1TypLumButton, m_pSharpenCat1TypRGBButton})
        Check(b, b == sender);
    if (!changed)
        return;
    SharpenPresetComboBoxToIndex(0);
    SharpenResetCat1ButtonEnable();
    SharpenRecalcImage();
}

// Unlike the other rows this one does not test whether the choice changed, so a click on the
// active button recalculates too. The preset entry stays as it is.
void HDRPostProcessingDockWidget::SharpenIterationButtonClicked()
{
    auto *sender = qobject_cast<QPushButton *>(this->sender());
    if (!sender)
        return;
    for (QPushButton *b : {m_pSharpenIterationButton1, m_pSharpenIterationButton2})
        Check(b, b == sender);
    SharpenRecalcImage();
}

// Restores the first button and publishes it, but does not recalculate; a caller that needs a new
// image has to ask for it.
void HDRPostProcessingDockWidget::ResetSharpenIterationButton()
{
    Check(m_pSharpenIterationButton1, true);
    Check(m_pSharpenIterationButton2, false);
    PublishSharpenSettings();
}

// ---- Categories ---------------------------------------------------------------------------

int HDRPostProcessingDockWidget::SharpenCurrentCategory() const
{
    // The result is zero-based and serves as the index into m_SharpenRestoreValues; -1 means no
    // category is checked and must be tested before indexing.
    QPushButton *cats[] = {m_pSharpenPresetCat1Button, m_pSharpenPresetCat2Button, m_pSharpenPresetCat3Button,
                           m_pSharpenPresetCat4Button, m_pSharpenPresetCat5Button, m_pSharpenPresetCat6Button,
                           m_pSharpenPresetCat7Button};
    for (int i = 6; i >= 0; --i)
        if (cats[i] && cats[i]->isChecked())
            return i;
    return -1;
}

// Switches the category in one of three ways. A recorded category gets the user's values back, an
// unrecorded one newly chosen gets its first preset, and a click on the active unrecorded one only
// puts the list back on its first preset.
void HDRPostProcessingDockWidget::SharpenCatButtonClicked()
{
    auto *sender = qobject_cast<QPushButton *>(this->sender());
    if (!sender)
        return;
    const bool changed = sender->isChecked();
    // Follows the order of the buttons below, not the numbers in the keys: the second button
    // reports 0904 and the fourth 0902.
    static const char *const kUsage[7] = {"0901_SharpenCategoryAll",     "0904_SharpenGeneralSharpness",
                                          "0903_SharpenDeFog",           "0902_SharpenDeBlur",
                                          "0905_SharpenPortrait",        "0906_SharpenLandscape",
                                          "0907_SharpenArtwork"};
    QPushButton *cats[] = {m_pSharpenPresetCat1Button, m_pSharpenPresetCat2Button, m_pSharpenPresetCat3Button,
                           m_pSharpenPresetCat4Button, m_pSharpenPresetCat5Button, m_pSharpenPresetCat6Button,
                           m_pSharpenPresetCat7Button};
    for (int i = 0; i < 7; ++i)
        if (cats[i] == sender && Host().usageKey)
            Host().usageKey(QLatin1String(kUsage[i]));
    for (QPushButton *b : cats)
        Check(b, b == sender);
    // The list has to hold the new category's presets before anything is restored, because a
    // recorded entry is an index into that category's own list.
    SetSharpenPresetComboBoxByCategory();
    if (IsRestoreSharpenCategoryValuesFilled()) {
        RestoreSharpenCategoryValues();
        // Clicking the active category again brings the recorded values back but does not start
        // another calculation.
        if (changed)
            SharpenRecalcImage();
    } else if (changed) {
        // Signals stay on here, so the list's handler applies the first preset and recalculates.
        m_pSharpenPresetComboBox->setCurrentIndex(1);
    } else {
        // The category has not changed, so the handler must not run. What it would otherwise
        // refresh, the visibility of the preset reset, is updated by hand.
        const QSignalBlocker block(m_pSharpenPresetComboBox);
        m_pSharpenPresetComboBox->setCurrentIndex(1);
        SharpenSetPresetResetVisibility();
    }
    // Done after all three branches, since the last one does not itself go through
    // SharpenSetVisibleCategoryElements, where the same rule is applied.
    if (m_pSharpenPresetCat7Button->isChecked()) {
        m_pSharpenCat1AutoButton->hide();
        m_pSharpenCat2AutoButton->hide();
        m_pSharpenCat3AutoButton->hide();
    }
}

// Checks the first category and fills its list, without restoring recorded values or recalculating
// here.
void HDRPostProcessingDockWidget::SetSharpenDefaultCategory()
{
    QPushButton *cats[] = {m_pSharpenPresetCat1Button, m_pSharpenPresetCat2Button, m_pSharpenPresetCat3Button,
                           m_pSharpenPresetCat4Button, m_pSharpenPresetCat5Button, m_pSharpenPresetCat6Button,
                           m_pSharpenPresetCat7Button};
    for (QPushButton *b : cats)
        Check(b, b == m_pSharpenPresetCat1Button);
    SetSharpenPresetComboBoxByCategory();
}

// Only the flags are cleared. The old numbers remain in the records but are not restored, because
// reading them depends on the flag.
void HDRPostProcessingDockWidget::ClearSharpenCategoryRestoreValues()
{
    for (SSharpenRestoreValues &v : m_SharpenRestoreValues)
        v.filled = false;
}

bool HDRPostProcessingDockWidget::IsRestoreSharpenCategoryValuesFilled() const
{
    const int c = SharpenCurrentCategory();
    // The test for c >= 0 comes first, so -1 never reaches the array.
    return c >= 0 && m_SharpenRestoreValues[c].filled;
}

// Called from every recalculation, so a record follows each change the user makes. Gradient, Prime
// mode, colour space, colour protection and iteration are not stored; they are left alone when the
// category changes.
void HDRPostProcessingDockWidget::SetSharpenCategoryRestoreValues()
{
    const int c = SharpenCurrentCategory();
    if (c < 0 || !m_pSharpenPresetComboBox)
        return;
    SSharpenRestoreValues &v = m_SharpenRestoreValues[c];
    // A category stays unrecorded until the user leaves its first preset.
    if (m_pSharpenPresetComboBox->currentIndex() == 1 && !v.filled)
        return;
    // Once set, the flag lets a later return to entry 1 be recorded as well. A user who adjusts a
    // slider and then picks the first preset again finds that preset on the next visit, not the
    // earlier adjustment.
    v.filled = true;
    v.presetEntry = m_pSharpenPresetComboBox->currentIndex();
    v.fog = GetSharpenGeneralFogValue();
    v.brillance = GetSharpenGeneralBrillanceValue();
    v.brightness = GetSharpenGeneralBrightnessValue();
    v.color = GetSharpenGeneralColorValue();
    v.detail = GetSharpenGeneralDetailValue();
    v.method[0] = m_pSharpenCategory1Button->isChecked();
    v.method[1] = m_pSharpenCategory2Button->isChecked();
    v.method[2] = m_pSharpenCategory3Button->isChecked();
    v.lum = m_pSharpenCat1TypLumButton->isChecked();
    v.rgb = m_pSharpenCat1TypRGBButton->isChecked();
    v.cat1[0] = GetSharpenCat1IntensityValue();
    v.cat1[1] = GetSharpenCat1QualityValue();
    v.cat1[2] = GetSharpenCat1DeNoiseValue();
    // The positions in these arrays are a contract with RestoreSharpenCategoryValues, which reads
    // them by the same index: 0 intensity, 1 radius, 2 quality, 3 Feinheit, 4 DeNoise. A new value
    // needs a line in both methods.
    v.cat2[0] = GetSharpenCat2IntensityValue();
    v.cat2[1] = GetSharpenCat2RadiusValue();
    v.cat2[2] = GetSharpenCat2QualityValue();
    v.cat2[3] = GetSharpenCat2FeinheitValue();
    v.cat2[4] = GetSharpenCat2DeNoiseValue();
    v.cat3[0] = GetSharpenCat3IntensityValue();
    v.cat3[1] = GetSharpenCat3FeinheitValue();
    v.cat3[2] = GetSharpenCat3DeNoiseValue();
}

// Puts a record back into the widgets and publishes it, but leaves the recalculation to the
// caller. Without a checked category or a filled record it changes nothing.
void HDRPostProcessingDockWidget::RestoreSharpenCategoryValues()
{
    const int c = SharpenCurrentCategory();
    if (c < 0 || !m_SharpenRestoreValues[c].filled)
        return;
    const SSharpenRestoreValues &v = m_SharpenRestoreValues[c];
    {
        // The braces limit the blocker to this one selection. With signals on, the list's handler
        // would apply the preset and overwrite the adjusted values the record is meant to bring
        // back.
        const QSignalBlocker block(m_pSharpenPresetComboBox);
        m_pSharpenPresetComboBox->setCurrentIndex(v.presetEntry);
    }
    m_pSharpenGeneralFogSlider->SetValueF(v.fog);
    m_pSharpenGeneralBrillanceSlider->SetValueF(v.brillance);
    m_pSharpenGeneralBrightnessSlider->SetValueF(v.brightness);
    m_pSharpenGeneralColorSlider->SetValueF(v.color);
    m_pSharpenGeneralDetailSlider->SetValueF(v.detail);
    Check(m_pSharpenCategory1Button, v.method[0]);
    Check(m_pSharpenCategory2Button, v.method[1]);
    Check(m_pSharpenCategory3Button, v.method[2]);
    Check(m_pSharpenCat1TypLumButton, v.lum);
    Check(m_pSharpenCat1TypRGBButton, v.rgb);
    m_pSharpenCat1IntensitySlider->SetValueF(v.cat1[0]);
    m_pSharpenCat1QualitySlider->SetValueF(v.cat1[1]);
    m_pSharpenCat1DeNoiseSlider->SetValueF(v.cat1[2]);
    m_pSharpenCat2IntensitySlider->SetValueF(v.cat2[0]);
    m_pSharpenCat2RadiusSlider->SetValueF(v.cat2[1]);
    m_pSharpenCat2QualitySlider->SetValueF(v.cat2[2]);
    m_pSharpenCat2FeinheitSlider->SetValueF(v.cat2[3]);
    m_pSharpenCat2DeNoiseSlider->SetValueF(v.cat2[4]);
    m_pSharpenCat3IntensitySlider->SetValueF(v.cat3[0]);
    m_pSharpenCat3FeinheitSlider->SetValueF(v.cat3[1]);
    m_pSharpenCat3DeNoiseSlider->SetValueF(v.cat3[2]);
    // The buttons were set without signals, so reset buttons, visible groups and slider enabling
    // are brought into line here, once all values are in place.
    SharpenResetGeneralButtonEnable();
    SharpenResetCat1ButtonEnable();
    SharpenResetCat2ButtonEnable();
    SharpenResetCat3ButtonEnable();
    SharpenSetVisibleCategoryElements();
    SharpenCat1SliderEnabled();
    SharpenCat2SliderEnabled();
    SharpenCat3SliderEnabled();
    SharpenSetPresetResetVisibility();
    // Published last, so that worker threads get the complete restored set and not a mixture of
    // two categories.
    PublishSharpenSettings();
}

// ---- Slider handlers and resets ------------------------------------------------------------

void HDRPostProcessingDockWidget::SharpenGeneralSliderChanged()
{
    // Entry 0 stands for values that no longer match a preset. It is set before the recalculation
    // because that records the category: on entry 1 with no record yet, the recording would be
    // skipped and the user's first change lost at the next category switch.
    SharpenPresetComboBoxToIndex(0);
    SharpenRecalcImage();
    SharpenResetGeneralButtonEnable();
}

void HDRPostProcessingDockWidget::SharpenCat1SliderChanged()
{
    SharpenPresetComboBoxToIndex(0);
    SharpenRecalcImage();
    SharpenResetCat1ButtonEnable();
    SharpenCat1SliderEnabled();
}

void HDRPostProcessingDockWidget::SharpenCat3SliderChanged()
{
    SharpenPresetComboBoxToIndex(0);
    SharpenRecalcImage();
    SharpenResetCat3ButtonEnable();
    SharpenCat3SliderEnabled();
}

// A reset counts as a change by the user, so the list leaves its preset although the sliders
// return to their centres. Going back to the category's first preset is the job of
// SharpenCatResetButtonClicked.
void HDRPostProcessingDockWidget::SharpenGeneralResetButtonClicked()
{
    SharpenResetGeneralSliderValues();
    SharpenPresetComboBoxToIndex(0);
    SharpenRecalcImage();
}

// Also returns the type from RGB to luminance, and does so before the recalculation so that the
// image and the category's record both use it.
void HDRPostProcessingDockWidget::SharpenCat1ResetButtonClicked()
{
    SharpenPresetComboBoxToIndex(0);
    SharpenResetCat1SliderValues();
    SharpenRecalcImage();
}

// Affects the five de-blur sliders only. The gradient slider, the Prime mode and colour protection
// keep their state.
void HDRPostProcessingDockWidget::SharpenCat2ResetButtonClicked()
{
    SharpenPresetComboBoxToIndex(0);
    SharpenResetCat2SliderValues();
    SharpenRecalcImage();
}

void HDRPostProcessingDockWidget::SharpenCat3ResetButtonClicked()
{
    SharpenPresetComboBoxToIndex(0);
    SharpenResetCat3SliderValues();
    SharpenRecalcImage();
}

void HDRPostProcessingDockWidget::SharpenCatResetButtonClicked()
{
    // With signals: the handler applies the category's first preset and
    // recalculates.
    m_pSharpenPresetComboBox->setCurrentIndex(1);
}

// The button is enabled as soon as one slider is off centre. The comparison is with the centre,
// not with the chosen preset, so a preset that moves a slider enables the button too.
void HDRPostProcessingDockWidget::SharpenResetGeneralButtonEnable()
{
    m_pSharpenGeneralResetButton->setEnabled(
        Changed(m_pSharpenGeneralFogSlider) || Changed(m_pSharpenGeneralBrillanceSlider) ||
        Changed(m_pSharpenGeneralBrightnessSlider) || Changed(m_pSharpenGeneralColorSlider) ||
        Changed(m_pSharpenGeneralDetailSlider));
}

// Besides the sliders, the RGB type enables the button, because resetting this group also switches
// back to luminance.
void HDRPostProcessingDockWidget::SharpenResetCat1ButtonEnable()
{
    m_pSharpenCat1ResetButton->setEnabled(Changed(m_pSharpenCat1IntensitySlider) ||
                                          Changed(m_pSharpenCat1QualitySlider) ||
                                          Changed(m_pSharpenCat1DeNoiseSlider) ||
                                          m_pSharpenCat1TypRGBButton->isChecked());
}

// The gradient slider is left out to match SharpenResetCat2SliderValues, which does not move it.
// Testing it here would leave the button enabled after a reset.
void HDRPostProcessingDockWidget::SharpenResetCat2ButtonEnable()
{
    m_pSharpenCat2ResetButton->setEnabled(
        Changed(m_pSharpenCat2IntensitySlider) || Changed(m_pSharpenCat2RadiusSlider) ||
        Changed(m_pSharpenCat2QualitySlider) || Changed(m_pSharpenCat2FeinheitSlider) ||
        Changed(m_pSharpenCat2DeNoiseSlider));
}

void HDRPostProcessingDockWidget::SharpenResetCat3ButtonEnable()
{
    m_pSharpenCat3ResetButton->setEnabled(Changed(m_pSharpenCat3IntensitySlider) ||
                                          Changed(m_pSharpenCat3FeinheitSlider) ||
                                          Changed(m_pSharpenCat3DeNoiseSlider));
}

void HDRPostProcessingDockWidget::SharpenResetGeneralSliderValues()
{
    for (HDRSlider *s : {m_pSharpenGeneralFogSlider, m_pSharpenGeneralBrillanceSlider,
                         m_pSharpenGeneralBrightnessSlider, m_pSharpenGeneralColorSlider,
                         m_pSharpenGeneralDetailSlider})
        s->SetToCenterValue();
    // Evaluated after the loop has centred all five sliders, so the button ends up disabled. The
    // new values are then published, while the recalculation is left to the caller.
    SharpenResetGeneralButtonEnable();
    PublishSharpenSettings();
}

// The type buttons are set silently before the button rule is evaluated, since that rule reads
// them along with the sliders. No image is calculated here, so a caller can combine this with
// other changes first.
void HDRPostProcessingDockWidget::SharpenResetCat1SliderValues()
{
    Check(m_pSharpenCat1TypLumButton, true);
    Check(m_pSharpenCat1TypRGBButton, false);
    for (HDRSlider *s : {m_pSharpenCat1IntensitySlider, m_pSharpenCat1QualitySlider, m_pSharpenCat1DeNoiseSlider})
        s->SetToCenterValue();
    SharpenResetCat1ButtonEnable();
    SharpenCat1SliderEnabled();
    PublishSharpenSettings();
}

// Centres the sliders first, then derives the reset button and the slider enabling from them, and
// publishes last. The caller starts the calculation.
void HDRPostProcessingDockWidget::SharpenResetCat2SliderValues()
{
    for (HDRSlider *s : {m_pSharpenCat2IntensitySlider, m_pSharpenCat2RadiusSlider, m_pSharpenCat2QualitySlider,
                         m_pSharpenCat2FeinheitSlider, m_pSharpenCat2DeNoiseSlider})
        s->SetToCenterValue();
    SharpenResetCat2ButtonEnable();
    SharpenCat2SliderEnabled();
    PublishSharpenSettings();
}

// Same order as the other two groups: values, dependent widgets, publication. This group has no
// type buttons to restore.
void HDRPostProcessingDockWidget::SharpenResetCat3SliderValues()
{
    for (HDRSlider *s : {m_pSharpenCat3IntensitySlider, m_pSharpenCat3FeinheitSlider, m_pSharpenCat3DeNoiseSlider})
        s->SetToCenterValue();
    SharpenResetCat3ButtonEnable();
    SharpenCat3SliderEnabled();
    PublishSharpenSettings();
}

// ---- Style sheets ----------------------------------------------------------------------------

void HDRPostProcessingDockWidget::SetSharpenAreaStyleSheets()
{
    IMainWindowServices *mw = GUI::MainWindowServices();
    if (!mw || !m_pSharpenGroupBox)
        return;
    // The toggles' faces follow the theme's background as the core holds it
    // (the widget palette does not carry the style sheet's colours); the
    // main window's button family makes their text read on every state.
    const int bg = MP_UI_GetBackgroundColor();
    // Splits a colour packed as 0xRRGGBB. A background of 0x282C30, for example, gives 40, 44 and
    // 48.
    const int R = (bg >> 16) & 0xff, G = (bg >> 8) & 0xff, B = bg & 0xff;
    // Mixes 65 percent background with 35 percent of the checked colour: 3885 is 35 * 111 and 5005
    // is 35 * 143. Integer division cuts off the fraction, so 40, 44, 48 becomes 64, 78, 70. The
    // result cannot exceed 255, so no clamping is needed.
    const int normal[3] = {(65 * R + 3885) / 100, (65 * G + 5005) / 100, (65 * B + 3885) / 100};
    // One part background to four parts checked colour, as 444 is 4 * 111 and 572 is 4 * 143. The
    // same background gives 96, 123, 98, closer to the checked green than the normal face.
    const int hover[3] = {(R + 444) / 5, (G + 572) / 5, (B + 444) / 5};
    // Fixed colours that do not follow the theme. The two mixtures above build on the checked
    // triple, so changing it means recomputing their constants.
    const int hoverChecked[3] = {122, 157, 122}, checked[3] = {111, 143, 111};
    QPushButton *checkable[] = {m_pSharpenPresetCat1Button, m_pSharpenPresetCat2Button, m_pSharpenPresetCat3Button,
                                m_pSharpenPresetCat4Button, m_pSharpenPresetCat5Button, m_pSharpenPresetCat6Button,
                                m_pSharpenPresetCat7Button, m_pSharpenCat2RGBModeButton, m_pSharpenCat1TypLumButton,
                                m_pSharpenCat1TypRGBButton, m_pSharpenIterationButton1, m_pSharpenIterationButton2,
                                m_pSharpenCat2PrimeButton1, m_pSharpenCat2PrimeButton2, m_pSharpenCat2PrimeButton3,
                                m_pSharpenCat2PrimeButtonInf};
    // Takes four colour triples in the order checked, hover, hover while checked, normal. They are
    // all plain integers, so a mix-up of two triples would compile without complaint.
    for (QPushButton *b : checkable)
        mw->SetButtonStyleRGBChecked(b, checked[0], checked[1], checked[2], hover[0], hover[1], hover[2],
                                     hoverChecked[0], hoverChecked[1], hoverChecked[2], normal[0], normal[1],
                                     normal[2]);
    for (QPushButton *b : {m_pSharpenCat1AutoButton, m_pSharpenCat2AutoButton, m_pSharpenCat3AutoButton})
        mw->SetButtonStyleGreen(b);
    // The placeholder is replaced by the theme's current value at this moment. The separators and
    // the button colours above therefore keep the old theme until this method runs again after a
    // change.
    const QString line = GUI::ReplaceStyleSheetCodes(QStringLiteral("border: 1px outset #STYLE_BACKGROUND+3;"));
    for (QWidget *w : {m_pSharpenCat1Separator, m_pSharpenGeneralSeparator, m_pSharpenIterationSeparator,
                       m_pSharpenCopyToOriginalSeparator})
        if (w)
            w->setStyleSheet(line);
}
