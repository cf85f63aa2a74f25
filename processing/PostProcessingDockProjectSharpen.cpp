// The sharpening panel's keys in the dock's project section: the controls
// in the panel's order, then the values each preset category remembers.
// Loading sets only the controls whose keys are present; the reset calls put
// the colour-protection and Prime buttons to their defaults first, so a
// missing key leaves them at the default, and the core's de-blur settings and
// luminance weights are recomputed from the restored controls.
#include "processing/HDRPostProcessingDockWidget.h"

#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"

#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>

namespace {

// The slash makes "PostProcessingDock" a QSettings group shared with the rest of the dock's
// section, so a name used here must not be used by the other panels. QSettings puts any group
// opened with beginGroup in front of the key, so callers pass the settings with no group open.
QString key(const QString &name) { return QStringLiteral("PostProcessingDock/") + name; }

using D = HDRPostProcessingDockWidget;
using Button = QPushButton *D::*;
using Slider = HDRSlider *D::*;

// These are pointers to members, not to widgets: the table is the same for every dock object, and
// this->* picks that object's button at the moment of use. The loops that walk it count to 7, so a
// further category means changing the table, the key list below and those loops together.
const Button kPresetCategories[] = {&D::m_pSharpenPresetCat1Button, &D::m_pSharpenPresetCat2Button,
                                    &D::m_pSharpenPresetCat3Button, &D::m_pSharpenPresetCat4Button,
                                    &D::m_pSharpenPresetCat5Button, &D::m_pSharpenPresetCat6Button,
                                    &D::m_pSharpenPresetCat7Button};
// Runs parallel to kPresetCategories: entry i is the key of button i, so both lists must keep the
// same order. The strings are the stored format; renaming a member leaves them alone, while
// changing a string makes existing projects read as if the key were missing.
const char *const kPresetCategoryKeys[] = {"m_pSharpenPresetCat1Button", "m_pSharpenPresetCat2Button",
                                           "m_pSharpenPresetCat3Button", "m_pSharpenPresetCat4Button",
                                           "m_pSharpenPresetCat5Button", "m_pSharpenPresetCat6Button",
                                           "m_pSharpenPresetCat7Button"};

// One row ties a stored name to the slider member it belongs to. Saving and loading walk the same
// rows, so a control added to a table is both written and read without further code.
struct SSliderKey {
    const char *name;
    Slider slider;
};
struct SButtonKey {
    const char *name;
    Button button;
};

const SSliderKey kGeneralSliders[] = {
    {"m_pSharpenGeneralFogSlider", &D::m_pSharpenGeneralFogSlider},
    {"m_pSharpenGeneralBrillanceSlider", &D::m_pSharpenGeneralBrillanceSlider},
    {"m_pSharpenGeneralBrightnessSlider", &D::m_pSharpenGeneralBrightnessSlider},
    {"m_pSharpenGeneralColorSlider", &D::m_pSharpenGeneralColorSlider},
    {"m_pSharpenGeneralDetailSlider", &D::m_pSharpenGeneralDetailSlider},
};
// Three groups share one table because they are stored and restored in one run: the method
// buttons, RGB0 to RGB9, and the luminance/RGB choice of the first method.
const SButtonKey kMethodAndColourButtons[] = {
    {"m_pSharpenCategory1Button", &D::m_pSharpenCategory1Button},
    {"m_pSharpenCategory2Button", &D::m_pSharpenCategory2Button},
    {"m_pSharpenCategory3Button", &D::m_pSharpenCategory3Button},
    {"m_pSharpenRGB0Button", &D::m_pSharpenRGB0Button},
    {"m_pSharpenRGB1Button", &D::m_pSharpenRGB1Button},
    {"m_pSharpenRGB2Button", &D::m_pSharpenRGB2Button},
    {"m_pSharpenRGB3Button", &D::m_pSharpenRGB3Button},
    {"m_pSharpenRGB4Button", &D::m_pSharpenRGB4Button},
    {"m_pSharpenRGB5Button", &D::m_pSharpenRGB5Button},
    {"m_pSharpenRGB6Button", &D::m_pSharpenRGB6Button},
    {"m_pSharpenRGB7Button", &D::m_pSharpenRGB7Button},
    {"m_pSharpenRGB8Button", &D::m_pSharpenRGB8Button},
    {"m_pSharpenRGB9Button", &D::m_pSharpenRGB9Button},
    {"m_pSharpenCat1TypLumButton", &D::m_pSharpenCat1TypLumButton},
    {"m_pSharpenCat1TypRGBButton", &D::m_pSharpenCat1TypRGBButton},
};
// The row order matches the indices of cat1[] in the remembered values: intensity 0, quality 1,
// de-noise 2. The Cat2 and Cat3 tables match cat2[] and cat3[] in the same way.
const SSliderKey kCat1Sliders[] = {
    {"m_pSharpenCat1IntensitySlider", &D::m_pSharpenCat1IntensitySlider},
    {"m_pSharpenCat1QualitySlider", &D::m_pSharpenCat1QualitySlider},
    {"m_pSharpenCat1DeNoiseSlider", &D::m_pSharpenCat1DeNoiseSlider},
};
const SButtonKey kIterationButtons[] = {
    {"m_pSharpenIterationButton1", &D::m_pSharpenIterationButton1},
    {"m_pSharpenIterationButton2", &D::m_pSharpenIterationButton2},
};
const SButtonKey kProtectButtons[] = {
    {"m_pSharpenProtectButton1", &D::m_pSharpenProtectButton1},
    {"m_pSharpenProtectButton2", &D::m_pSharpenProtectButton2},
    {"m_pSharpenProtectButton3", &D::m_pSharpenProtectButton3},
};
const SSliderKey kCat2Sliders[] = {
    {"m_pSharpenCat2IntensitySlider", &D::m_pSharpenCat2IntensitySlider},
    {"m_pSharpenCat2RadiusSlider", &D::m_pSharpenCat2RadiusSlider},
    {"m_pSharpenCat2QualitySlider", &D::m_pSharpenCat2QualitySlider},
    {"m_pSharpenCat2FeinheitSlider", &D::m_pSharpenCat2FeinheitSlider},
    {"m_pSharpenCat2DeNoiseSlider", &D::m_pSharpenCat2DeNoiseSlider},
};
const SButtonKey kPrimeButtons[] = {
    {"m_pSharpenCat2PrimeButton1", &D::m_pSharpenCat2PrimeButton1},
    {"m_pSharpenCat2PrimeButton2", &D::m_pSharpenCat2PrimeButton2},
    {"m_pSharpenCat2PrimeButton3", &D::m_pSharpenCat2PrimeButton3},
    {"m_pSharpenCat2PrimeButtonInf", &D::m_pSharpenCat2PrimeButtonInf},
};
const SSliderKey kCat3Sliders[] = {
    {"m_pSharpenCat3IntensitySlider", &D::m_pSharpenCat3IntensitySlider},
    {"m_pSharpenCat3FeinheitSlider", &D::m_pSharpenCat3FeinheitSlider},
    {"m_pSharpenCat3DeNoiseSlider", &D::m_pSharpenCat3DeNoiseSlider},
};

// The per-category values, field by field, as a visitor over one entry: the
// same list writes and reads, so the two can never drift apart.
template <typename F>
void VisitCategoryValues(D::SSharpenRestoreValues &v, F &&f)
{
    // "%1" is replaced by the category index, which counts from 0 although the button names count
    // from 1: index 0 gives "m_pSharpenGeneralActiveValues0" and index 6 the last one. The flag is
    // visited like any other field, so an entry that is not filled is still stored in full.
    f("m_pSharpenGeneralActiveValues%1", v.filled);
    f("m_pSharpenPresetComboBoxValues%1", v.presetEntry);
    f("m_pSharpenGeneralFogValues%1", v.fog);
    f("m_pSharpenGeneralBrillanceValues%1", v.brillance);
    f("m_pSharpenGeneralBrightnessValues%1", v.brightness);
    f("m_pSharpenGeneralColorValues%1", v.color);
    f("m_pSharpenGeneralDetailValues%1", v.detail);
    // The key's number is one higher than the array index: method[0] belongs to Category1,
    // method[2] to Category3.
    f("m_pSharpenCategory1ButtonValues%1", v.method[0]);
    f("m_pSharpenCategory2ButtonValues%1", v.method[1]);
    f("m_pSharpenCategory3ButtonValues%1", v.method[2]);
    f("m_pSharpenCat1LumValues%1", v.lum);
    f("m_pSharpenCat1RGBValues%1", v.rgb);
    f("m_pSharpenCat1IntensityValues%1", v.cat1[0]);
    f("m_pSharpenCat1QualityValues%1", v.cat1[1]);
    f("m_pSharpenCat1DeNoiseValues%1", v.cat1[2]);
    f("m_pSharpenCat2IntensityValues%1", v.cat2[0]);
    f("m_pSharpenCat2RadiusValues%1", v.cat2[1]);
    f("m_pSharpenCat2QualityValues%1", v.cat2[2]);
    f("m_pSharpenCat2FeinheitValues%1", v.cat2[3]);
    f("m_pSharpenCat2DeNoiseValues%1", v.cat2[4]);
    f("m_pSharpenCat3IntensityValues%1", v.cat3[0]);
    f("m_pSharpenCat3FeinheitValues%1", v.cat3[1]);
    f("m_pSharpenCat3DeNoiseValues%1", v.cat3[2]);
}

// The visitor hands over fields of different types and overload resolution picks the encoding. A
// field of a type without its own overload, such as double, is ambiguous here and does not
// compile, so a new field type needs a pair of functions.
QVariant asVariant(bool b) { return QVariant(b); }
QVariant asVariant(int i) { return QVariant(i); }
QVariant asVariant(float f) { return QVariant::fromValue(f); }
// The target is a non-const reference, so only the exact type binds and a value is never converted
// through a temporary and lost. Text that does not parse as a number gives 0.
void fromVariant(const QVariant &v, bool &b) { b = v.toBool(); }
void fromVariant(const QVariant &v, int &i) { i = v.toInt(); }
void fromVariant(const QVariant &v, float &f) { f = v.toFloat(); }

} // namespace

void HDRPostProcessingDockWidget::SaveProjectSharpen(QSettings &settings) const
{
    // The group box stands for the whole panel: without it nothing is written, and with it the
    // controls below are used without a null check each. A control in the tables must therefore
    // exist whenever the group box does.
    if (!m_pSharpenGroupBox)
        return;
    auto button = [&](const char *name, const QPushButton *b) { settings.setValue(key(name), b->isChecked()); };
    auto slider = [&](const char *name, const HDRSlider *s) {
        settings.setValue(key(name), QVariant::fromValue(s->GetValueF()));
    };
    for (int i = 0; i < 7; ++i)
        button(kPresetCategoryKeys[i], this->*kPresetCategories[i]);
    // Stored by position, not by text, so reordering the combobox's entries changes what an
    // existing project selects.
    settings.setValue(key("m_pSharpenPresetComboBox"), m_pSharpenPresetComboBox->currentIndex());
    for (const SSliderKey &s : kGeneralSliders)
        slider(s.name, this->*s.slider);
    for (const SButtonKey &b : kMethodAndColourButtons)
        button(b.name, this->*b.button);
    for (const SSliderKey &s : kCat1Sliders)
        slider(s.name, this->*s.slider);
    for (const SButtonKey &b : kIterationButtons)
        button(b.name, this->*b.button);
    settings.setValue(key("m_pSharpenProtectComboBox"), m_pSharpenProtectComboBox->currentIndex());
    button("m_pSharpenProtectShowButton", m_pSharpenProtectShowButton);
    slider("m_pSharpenProtectGaussSlider", m_pSharpenProtectGaussSlider);
    for (const SButtonKey &b : kProtectButtons)
        button(b.name, this->*b.button);
    slider("m_pSharpenCat2GradientSlider", m_pSharpenCat2GradientSlider);
    for (const SSliderKey &s : kCat2Sliders)
        slider(s.name, this->*s.slider);
    button("m_pSharpenCat2RGBModeButton", m_pSharpenCat2RGBModeButton);
    for (const SButtonKey &b : kPrimeButtons)
        button(b.name, this->*b.button);
    for (const SSliderKey &s : kCat3Sliders)
        slider(s.name, this->*s.slider);

    for (int c = 0; c < 7; ++c) {
        // A copy, because the visitor takes a non-const entry and the member is const inside this
        // method. Seven entries of 23 fields make 161 keys.
        SSharpenRestoreValues v = m_SharpenRestoreValues[c];
        VisitCategoryValues(v, [&](const char *name, auto &field) {
            settings.setValue(key(QString::fromLatin1(name).arg(c)), asVariant(field));
        });
    }
}

void HDRPostProcessingDockWidget::LoadProjectSharpen(QSettings &settings)
{
    // Leaves before the remembered values and the publishing call too, so without the panel a load
    // changes none of the sharpening state.
    if (!m_pSharpenGroupBox)
        return;
    // Tells a missing key from a stored false or 0; both would convert to the same value through
    // the invalid default in value().
    auto has = [&](const char *name) { return settings.contains(key(name)); };
    auto value = [&](const char *name) { return settings.value(key(name), QVariant()); };
    auto button = [&](const char *name, QPushButton *b) {
        if (has(name))
            b->setChecked(value(name).toBool());
    };
    auto slider = [&](const char *name, HDRSlider *s) {
        if (has(name))
            s->SetValueF(value(name).toFloat());
    };
    // Returns whether a stored index was applied, so the caller can run follow-up work only then.
    auto combo = [&](const char *name, GUI::CComboBox *c) {
        if (!has(name))
            return false;
        // The blocker needs a name: an unnamed temporary would end at once and let the index
        // change signal through. It releases the combobox when the lambda returns.
        const QSignalBlocker block(c);
        c->setCurrentIndex(value(name).toInt());
        return true;
    };

    for (int i = 0; i < 7; ++i)
        button(kPresetCategoryKeys[i], this->*kPresetCategories[i]);
    // Follows the category buttons, so it sees the restored category, and precedes the stored
    // index, so that index has the last word on the selection. Without a stored index the
    // selection stays as this call leaves it.
    SetSharpenPresetComboBoxByCategory();
    if (combo("m_pSharpenPresetComboBox", m_pSharpenPresetComboBox))
        SharpenSetPresetResetVisibility();
    for (const SSliderKey &s : kGeneralSliders)
        slider(s.name, this->*s.slider);
    for (const SButtonKey &b : kMethodAndColourButtons)
        button(b.name, this->*b.button);
    for (const SSliderKey &s : kCat1Sliders)
        slider(s.name, this->*s.slider);
    for (const SButtonKey &b : kIterationButtons)
        button(b.name, this->*b.button);
    // The result is ignored because the protect area is updated below whether or not the key was
    // there.
    combo("m_pSharpenProtectComboBox", m_pSharpenProtectComboBox);
    button("m_pSharpenProtectShowButton", m_pSharpenProtectShowButton);
    slider("m_pSharpenProtectGaussSlider", m_pSharpenProtectGaussSlider);
    for (const SButtonKey &b : kProtectButtons)
        button(b.name, this->*b.button);
    UpdateSharpenProtectArea();
    slider("m_pSharpenCat2GradientSlider", m_pSharpenCat2GradientSlider);
    SetSharpenCat2PSFKernelDivStepByValues();
    for (const SSliderKey &s : kCat2Sliders)
        slider(s.name, this->*s.slider);
    // Must come before the stored state, which it would otherwise wipe out. The button's text is
    // refreshed only after a stored state was applied; without the key, state and text stay as the
    // reset left them.
    ResetSharpenRGBModeButton();
    if (has("m_pSharpenCat2RGBModeButton")) {
        m_pSharpenCat2RGBModeButton->setChecked(value("m_pSharpenCat2RGBModeButton").toBool());
        SetSharpenRGBModeButtonText();
    }
    // Each button then falls back on its own: with keys for buttons 1 and 2 only, button 3 and Inf
    // keep their reset state. The values are derived after the loop, once all four are settled.
    ResetSharpenPrimeButton();
    for (const SButtonKey &b : kPrimeButtons)
        button(b.name, this->*b.button);
    SharpenCat2PrimeValuesByButton();
    for (const SSliderKey &s : kCat3Sliders)
        slider(s.name, this->*s.slider);

    // Writes straight into the member, field by field; a missing key keeps what the entry already
    // held. For index 3 the fog value comes from "PostProcessingDock/m_pSharpenGeneralFogValues3".
    for (int c = 0; c < 7; ++c)
        VisitCategoryValues(m_SharpenRestoreValues[c], [&](const char *name, auto &field) {
            const QString k = key(QString::fromLatin1(name).arg(c));
            if (settings.contains(k))
                fromVariant(settings.value(k, QVariant()), field);
        });

    // These calls run even when no key was found, since restoring the controls triggers no slot
    // that would do it. They stay behind both restore passes so that they work on the final
    // controls and remembered values.
    SharpenResetGeneralButtonEnable();
    SharpenResetCat1ButtonEnable();
    SharpenResetCat2ButtonEnable();
    SharpenResetCat3ButtonEnable();
    SharpenCat1SliderEnabled();
    SharpenCat2SliderEnabled();
    SharpenCat3SliderEnabled();
    SharpenSetVisibleCategoryElements();
    SetSharpenRGBByButtonState();
    // Worker threads read the restored values from here on.
    PublishSharpenSettings();
}
