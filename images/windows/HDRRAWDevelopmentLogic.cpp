// The RAW development window's option logic: the queries the loaders'
// snapshot is made of, the exclusive buttons, the settings file
// "rawdev.ini", the mirror with the HDR operator dock and the lifecycle of
// showing, confirming and closing.
#include "images/windows/HDRRAWDevelopmentWindow.h"

#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Holds the one runner shared by all windows of this class. As a function-local static it is built
// on first use and does not depend on the start-up order of other files. It stays empty until
// SetModalRunner fills it, and RunBeforeLoad takes an empty runner as the sign to run the dialog
// normally.
std::function<bool(HDRRAWDevelopmentWindow &)> &modalRunner()
{
    static std::function<bool(HDRRAWDevelopmentWindow &)> runner;
    return runner;
}

// One key of the settings file and the control it stores.
struct SSettingsKey {
    // Points to a string literal from settingsKeys, so nothing has to own or free it.
    const char *key;
    // The helpers below set one of these five pointers and leave the others null. Loading and
    // saving test them in this order and use the first that is set; an entry whose control is null
    // is skipped in both directions.
    QAbstractButton *button = nullptr;
    QGroupBox *group = nullptr;
    QComboBox *combo = nullptr;
    QDoubleSpinBox *spin = nullptr;
    HDRSlider *slider = nullptr;
};

// The helpers fill the struct by position, so the number of nullptr values must follow the order
// of the fields above. A new field belongs at the end, or the helpers behind it need another
// nullptr. Group boxes have a field of their own because QGroupBox is not a QAbstractButton.
SSettingsKey B(const char *k, QAbstractButton *b) { return {k, b}; }
SSettingsKey G(const char *k, QGroupBox *g) { return {k, nullptr, g}; }
SSettingsKey C(const char *k, QComboBox *c) { return {k, nullptr, nullptr, c}; }
SSettingsKey D(const char *k, QDoubleSpinBox *s) { return {k, nullptr, nullptr, nullptr, s}; }
SSettingsKey F(const char *k, HDRSlider *s) { return {k, nullptr, nullptr, nullptr, nullptr, s}; }

// A button that does not exist counts as off. Controls read without this helper, such as the group
// boxes and sliders, must exist.
bool checked(const QAbstractButton *b) { return b && b->isChecked(); }

} // namespace

// ---- Queries ------------------------------------------------------------------------------

int HDRRAWDevelopmentWindow::getImageTypeIndex() const
{
    // The position in the array gives the result: Typ1Button answers 1, Typ9Button answers 9, and
    // 0 means that none is chosen. Should a settings file have switched on several, the lowest
    // number wins.
    const QPushButton *buttons[9] = {Typ1Button, Typ2Button, Typ3Button, Typ4Button, Typ5Button,
                                     Typ6Button, Typ7Button, Typ8Button, Typ9Button};
    for (int i = 0; i < 9; ++i)
        if (checked(buttons[i]))
            return i + 1;
    return 0;
}

// Maps buttons 1 to 5 to the values 0 to 4. The test runs from the highest button down, so with
// several switched on the highest wins. With none on the answer is 1, the same as for button 2,
// which is the default.
int HDRRAWDevelopmentWindow::GetAlignQualityByCheckdState() const
{
    if (checked(m_pAlignmentQualityButton5))
        return 4;
    if (checked(m_pAlignmentQualityButton4))
        return 3;
    if (checked(m_pAlignmentQualityButton3))
        return 2;
    if (checked(m_pAlignmentQualityButton2))
        return 1;
    return checked(m_pAlignmentQualityButton1) ? 0 : 1;
}

// Works like the alignment query, with buttons 1 to 3 giving 0 to 2 and the highest winning. No
// button on reads as 1, not as the 0 of the first button.
int HDRRAWDevelopmentWindow::GetDenoiseQualityByCheckdState() const
{
    if (checked(m_pDenoiseQualityButton3))
        return 2;
    if (checked(m_pDenoiseQualityButton2))
        return 1;
    return checked(m_pDenoiseQualityButton1) ? 0 : 1;
}

// Reads the controls into one plain value, so that its users need no access to the widgets. A
// group's switch and the settings inside the group are copied side by side: with the group off,
// its inner values are still in the result and have to be judged together with the switch.
SRawImportOptions HDRRAWDevelopmentWindow::Snapshot() const
{
    SRawImportOptions o;
    o.imageType = getImageTypeIndex();
    o.matchCameraPreview = checked(m_pRAWjpgprvlumCheckBox);
    o.rawOptimize = checked(m_pRAWOptimizeCheckBox);
    o.autoRotate = checked(m_pOrientationCheckBox);
    o.denoiseGroup = m_pDenoiseGroupBox->isChecked();
    o.denoiseQuality = GetDenoiseQualityByCheckdState();
    o.denoiseStrength = m_pDenoiseSlider->GetValueF();
    o.denoiseDark = checked(m_pDenoiseDarkCheckBox);
    o.denoiseHotPixel = checked(m_pDenoiseHotPixelCheckBox);
    o.optimizeGroup = m_pOptimizeGroupBox->isChecked();
    o.optimizeExposure = checked(m_pOptimizeExposureCheckBox);
    o.optimizeDarkGrey = checked(m_pOptimizeDarkGreyCheckBox);
    o.whiteBalanceGroup = m_pWhiteBalanceGroupBox->isChecked();
    // The temperature is taken from the member, not from the row chosen in the list.
    o.whiteBalanceKelvin = m_fWhiteBalanceTemperature;
    o.colorspaceGroup = m_pColorspaceGroupBox->isChecked();
    o.colorspaceIndex = m_pColorspaceComboBox->currentIndex();
    o.alignmentGroup = m_pAlignmentGroupBox->isChecked();
    o.alignDisplacement = checked(m_pAlignmentDisplacementCheckBox);
    o.alignRotate = checked(m_pAlignmentRotateCheckBox);
    o.alignZoom = checked(m_pAlignmentZoomCheckBox);
    o.alignDetail = checked(m_pAlignmentDetailCheckBox);
    o.alignMicroDetails = checked(m_pAlignmentMicroDetailsCheckBox);
    o.alignQuality = GetAlignQualityByCheckdState();
    // The same index conversion as in SetMTBsizeByComboBoxIndex, so the snapshot and the shared
    // MTB setting agree on the number of levels.
    o.alignMTBLevels = RawMTBLevelsOfIndex(m_pAlignmentMTBsizeComboBox->currentIndex());
    // These two sliders go through a conversion, while the denoise and de-ghost sliders are passed
    // on as they stand.
    o.alignAccuracy = RawAlignSliderValue(m_pAlignmentAccuracySlider->GetValueF());
    o.alignSearchRadius = RawAlignSliderValue(m_pAlignmentSearchRadiusSlider->GetValueF());
    o.alignGenetic = checked(m_pAlignmentAlignGeneticCheckBox);
    o.alignAutoCrop = checked(m_pAlignmentAutoCropCheckBox);
    o.alignInterpolation = m_pAlignmentReduceArtifactsComboBox->currentIndex();
    o.scalePercent = m_pScaleSpinBox->value();
    o.scaleMethod = m_pScaleComboBox->currentIndex();
    o.deGhostGroup = m_pDeGhostGroupBox->isChecked();
    o.deGhostLocal = checked(m_pDeGhostLocalCheckBox);
    o.deGhostLocalMethod = m_pDeGhostLocalComboBox->currentIndex();
    o.deGhostBlend = m_pDeGhostBlendSlider->GetValueF();
    o.deGhostStrength = m_pDeGhostSlider->GetValueF();
    // Sanitizing comes last, on the filled set, so callers do not get the raw control values.
    return o.Sanitized();
}

// Replaces the published options with a fresh snapshot. Code that changes several controls calls
// this once at its end, so that no half-changed set is published by it.
void HDRRAWDevelopmentWindow::PublishOptions() const { SetRawImportOptions(Snapshot()); }

// ---- Group states around a received message ---------------------------------------------

void HDRRAWDevelopmentWindow::rememberGroupboxStates()
{
    // There is one stored state per group, not a stack. The order is remember, disable, recover: a
    // call made after disableAllGroupboxStates would store six times off, and the user's choice
    // would be lost.
    m_bColorspaceChecked = m_pColorspaceGroupBox->isChecked();
    m_bWhiteBalanceChecked = m_pWhiteBalanceGroupBox->isChecked();
    m_bDenoiseChecked = m_pDenoiseGroupBox->isChecked();
    m_bOptimizeChecked = m_pOptimizeGroupBox->isChecked();
    m_bAlignmentChecked = m_pAlignmentGroupBox->isChecked();
    m_bDeGhostChecked = m_pDeGhostGroupBox->isChecked();
}

// Switches off the six groups but leaves the settings inside them alone, so recoverGroupboxStates
// has just the six switches to restore. Publishing waits until the loop is through.
void HDRRAWDevelopmentWindow::disableAllGroupboxStates()
{
    for (QGroupBox *g : {m_pColorspaceGroupBox, m_pWhiteBalanceGroupBox, m_pDenoiseGroupBox, m_pOptimizeGroupBox,
                         m_pAlignmentGroupBox, m_pDeGhostGroupBox})
        g->setChecked(false);
    PublishOptions();
}

void HDRRAWDevelopmentWindow::recoverGroupboxStates()
{
    // The stored states are not cleared, so a second call gives the same result.
    m_pColorspaceGroupBox->setChecked(m_bColorspaceChecked);
    m_pWhiteBalanceGroupBox->setChecked(m_bWhiteBalanceChecked);
    m_pDenoiseGroupBox->setChecked(m_bDenoiseChecked);
    m_pOptimizeGroupBox->setChecked(m_bOptimizeChecked);
    m_pAlignmentGroupBox->setChecked(m_bAlignmentChecked);
    m_pDeGhostGroupBox->setChecked(m_bDeGhostChecked);
    PublishOptions();
}

// ---- Exclusive buttons and dependent controls -----------------------------------------------

void HDRRAWDevelopmentWindow::imageTypeClicked()
{
    // The clicked button keeps the state its click gave it, so a second
    // click on the chosen type leaves none chosen.
    QObject *clicked = sender();
    // Without a sender, as in a direct call, no button matches and all nine are switched off.
    for (QPushButton *b : {Typ1Button, Typ2Button, Typ3Button, Typ4Button, Typ5Button, Typ6Button, Typ7Button,
                           Typ8Button, Typ9Button})
        if (b != clicked)
            b->setChecked(false);
}

// Unlike the image type, a quality cannot be deselected: the clicked button is switched on again
// after the loop, even when its click had just switched it off. A direct call has no sender and
// leaves all three off, which GetDenoiseQualityByCheckdState reads as 1.
void HDRRAWDevelopmentWindow::denoiseQualityClicked()
{
    auto *clicked = qobject_cast<QPushButton *>(sender());
    for (QPushButton *b : {m_pDenoiseQualityButton1, m_pDenoiseQualityButton2, m_pDenoiseQualityButton3})
        b->setChecked(false);
    if (clicked)
        clicked->setChecked(true);
}

void HDRRAWDevelopmentWindow::alignQualityClicked()
{
    auto *clicked = qobject_cast<QPushButton *>(sender());
    // A click changes the button's state before this slot runs, so the warning appears when the
    // fifth quality has just been switched on. A second click on it arrives with the button off,
    // shows no warning, and the end of the method switches the button on again.
    if (clicked == m_pAlignmentQualityButton5 && m_pAlignmentQualityButton5->isChecked()) {
        HDRMessageBox box(this, QMessageBox::Warning, tr("Achtung: Lange Berechnungszeit"),
                          tr("Alignmentmodus ultra führt zu sehr langen Berechnnungszeiten."), QString(), tr("Ok"));
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:80px; min-height: 20px}"));
        // Blocks until the box is closed. Its result is not used: the message informs, and the
        // chosen quality stands.
        box.exec();
    }
    for (QPushButton *b : {m_pAlignmentQualityButton1, m_pAlignmentQualityButton2, m_pAlignmentQualityButton3,
                           m_pAlignmentQualityButton4, m_pAlignmentQualityButton5})
        b->setChecked(false);
    // Keeps the clicked quality chosen on a repeated click, as in denoiseQualityClicked.
    if (clicked)
        clicked->setChecked(true);
}

void HDRRAWDevelopmentWindow::alignmentAlgorithmSelected()
{
    // Needs at least one of the five alignment methods. Just the enabled state changes; the check
    // mark stays, and Snapshot reads the mark whether or not the box is enabled.
    m_pAlignmentAlignGeneticCheckBox->setEnabled(
        checked(m_pAlignmentDisplacementCheckBox) || checked(m_pAlignmentRotateCheckBox) ||
        checked(m_pAlignmentZoomCheckBox) || checked(m_pAlignmentDetailCheckBox) ||
        checked(m_pAlignmentMicroDetailsCheckBox));
}

// The method list needs both switches: with the group off it stays disabled whatever the check box
// says. Setting a check box from code does not emit clicked, so FromSettings and defaultClicked
// call this themselves.
void HDRRAWDevelopmentWindow::deGhostLocalClicked()
{
    m_pDeGhostLocalComboBox->setEnabled(m_pDeGhostGroupBox->isChecked() && checked(m_pDeGhostLocalCheckBox));
}

// Hands the chosen level count to the shared setting, separately from the published options. It
// runs after loading and after each attempt to save.
void HDRRAWDevelopmentWindow::SetMTBsizeByComboBoxIndex()
{
    MP_UI_SetAlignMTBSize(RawMTBLevelsOfIndex(m_pAlignmentMTBsizeComboBox->currentIndex()));
}

// ---- The HDR operator dock's de-ghosting controls -----------------------------------------

SDeGhostValues HDRRAWDevelopmentWindow::GetDeGhostValues() const
{
    // Contains the panorama switch as well, which Snapshot does not carry.
    SDeGhostValues v;
    v.group = m_pDeGhostGroupBox->isChecked();
    v.local = checked(m_pDeGhostLocalCheckBox);
    v.localMethod = m_pDeGhostLocalComboBox->currentIndex();
    v.blend = m_pDeGhostBlendSlider->GetValueF();
    v.strength = m_pDeGhostSlider->GetValueF();
    v.panorama = checked(m_pDeGhostPanoramaCheckBox);
    return v;
}

// The receiving direction of the mirror. It sets the controls and publishes, but contains no call
// that sends the values back, so the two sides do not answer each other in a loop. Without a
// mirror nothing is changed or published.
void HDRRAWDevelopmentWindow::SetDeGhostValuesFromHDROperator()
{
    if (!m_pDeGhostMirror)
        return;
    const SDeGhostValues v = m_pDeGhostMirror->GetDeGhostValues();
    m_pDeGhostGroupBox->setChecked(v.group);
    m_pDeGhostLocalCheckBox->setChecked(v.local);
    // An index from outside is pulled to the nearest entry: with three entries, 7 becomes 2 and -1
    // becomes 0. The list must have at least one entry, since std::clamp needs an upper bound not
    // below the lower one.
    m_pDeGhostLocalComboBox->setCurrentIndex(std::clamp(v.localMethod, 0, m_pDeGhostLocalComboBox->count() - 1));
    m_pDeGhostLocalComboBox->setEnabled(v.local && v.group);
    // A NaN or infinite value leaves the slider where it is; the same holds for the strength.
    if (std::isfinite(v.blend))
        m_pDeGhostBlendSlider->SetValueF(v.blend);
    if (std::isfinite(v.strength))
        m_pDeGhostSlider->SetValueF(v.strength);
    m_pDeGhostPanoramaCheckBox->setChecked(v.panorama);
    PublishOptions();
}

// The sending direction, a no-op without a mirror.
void HDRRAWDevelopmentWindow::SendDeGhostValuesToHDROperator() const
{
    if (m_pDeGhostMirror)
        m_pDeGhostMirror->SetDeGhostValuesFromRAWDevelopment(GetDeGhostValues());
}

// ---- Settings file -------------------------------------------------------------------------

QString HDRRAWDevelopmentWindow::SettingsPath(const QString &base)
{
    // The parts are joined without a separator, so the folder text has to end with one. The base
    // "rawdev" gives "rawdev.ini" in that folder.
    return platform::userFolder() + base + QStringLiteral(".ini");
}

// One table serves loading and saving, so a control cannot be written under one name and read
// under another. A new stored control needs one line here. The names are what existing files
// contain: after a renaming, the old entry is no longer found and the control keeps its default.
// The pointers are borrowed from the window and must not outlive it.
static std::vector<SSettingsKey> settingsKeys(const HDRRAWDevelopmentWindow &w)
{
    return {
        B("Typ1Button", w.Typ1Button),
        B("Typ2Button", w.Typ2Button),
        B("Typ3Button", w.Typ3Button),
        B("Typ4Button", w.Typ4Button),
        B("Typ5Button", w.Typ5Button),
        B("Typ6Button", w.Typ6Button),
        B("Typ7Button", w.Typ7Button),
        B("Typ8Button", w.Typ8Button),
        B("Typ9Button", w.Typ9Button),
        G("m_pColorspaceGroupBox", w.m_pColorspaceGroupBox),
        C("m_pColorspaceComboBox", w.m_pColorspaceComboBox),
        B("m_pOrientationCheckBox", w.m_pOrientationCheckBox),
        B("m_pRAWjpgprvlumCheckBox", w.m_pRAWjpgprvlumCheckBox),
        B("m_pRAWOptimizeCheckBox", w.m_pRAWOptimizeCheckBox),
        B("m_pRAWNormalizeCheckBox", w.m_pRAWNormalizeCheckBox),
        D("m_pScaleSpinBox", w.m_pScaleSpinBox),
        C("m_pScaleComboBox", w.m_pScaleComboBox),
        G("m_pWhiteBalanceGroupBox", w.m_pWhiteBalanceGroupBox),
        G("m_pDenoiseGroupBox", w.m_pDenoiseGroupBox),
        B("m_pDenoiseQualityButton1", w.m_pDenoiseQualityButton1),
        B("m_pDenoiseQualityButton2", w.m_pDenoiseQualityButton2),
        B("m_pDenoiseQualityButton3", w.m_pDenoiseQualityButton3),
        F("m_pDenoiseSlider", w.m_pDenoiseSlider),
        B("m_pDenoiseDarkCheckBox", w.m_pDenoiseDarkCheckBox),
        B("m_pDenoiseHotPixelCheckBox", w.m_pDenoiseHotPixelCheckBox),
        G("m_pOptimizeGroupBox", w.m_pOptimizeGroupBox),
        B("m_pOptimizeExposureCheckBox", w.m_pOptimizeExposureCheckBox),
        B("m_pOptimizeDarkGreyCheckBox", w.m_pOptimizeDarkGreyCheckBox),
        B("m_pOptimizeLightsCheckBox", w.m_pOptimizeLightsCheckBox),
        B("m_pOptimizeUseSensorDataCheckBox", w.m_pOptimizeUseSensorDataCheckBox),
        G("m_pAlignmentGroupBox", w.m_pAlignmentGroupBox),
        B("m_pAlignmentQualityButton1", w.m_pAlignmentQualityButton1),
        B("m_pAlignmentQualityButton2", w.m_pAlignmentQualityButton2),
        B("m_pAlignmentQualityButton3", w.m_pAlignmentQualityButton3),
        B("m_pAlignmentQualityButton4", w.m_pAlignmentQualityButton4),
        B("m_pAlignmentQualityButton5", w.m_pAlignmentQualityButton5),
        C("m_pAlignmentMTBsizeComboBox", w.m_pAlignmentMTBsizeComboBox),
        B("m_pAlignmentAutoCropCheckBox", w.m_pAlignmentAutoCropCheckBox),
        C("m_pAlignmentReduceArtifactsComboBox", w.m_pAlignmentReduceArtifactsComboBox),
        B("m_pAlignmentDisplacementCheckBox", w.m_pAlignmentDisplacementCheckBox),
        B("m_pAlignmentRotateCheckBox", w.m_pAlignmentRotateCheckBox),
        B("m_pAlignmentZoomCheckBox", w.m_pAlignmentZoomCheckBox),
        B("m_pAlignmentDetailCheckBox", w.m_pAlignmentDetailCheckBox),
        B("m_pAlignmentMicroDetailsCheckBox", w.m_pAlignmentMicroDetailsCheckBox),
        B("m_pAlignmentAlignGeneticCheckBox", w.m_pAlignmentAlignGeneticCheckBox),
        G("m_pDeGhostGroupBox", w.m_pDeGhostGroupBox),
        B("m_pDeGhostLocalCheckBox", w.m_pDeGhostLocalCheckBox),
        C("m_pDeGhostLocalComboBox", w.m_pDeGhostLocalComboBox),
        F("m_pDeGhostBlendSlider", w.m_pDeGhostBlendSlider),
        F("m_pDeGhostSlider", w.m_pDeGhostSlider),
        B("m_pDeGhostPanoramaCheckBox", w.m_pDeGhostPanoramaCheckBox),
        B("m_pShowAgainCheckBox", w.m_pShowAgainCheckBox),
    };
}

void HDRRAWDevelopmentWindow::FromSettings(const QString &base)
{
    const QString path = SettingsPath(base);
    bool whole = false;
    // A file that is no settings file (too large, not text) is not parsed;
    // the defaults stay.
    const QString damage = platform::iniDamage(path, {}, &whole);
    // Damage that does not concern the whole file does not stop the reading; the keys it still
    // offers are used. A missing file, or a folder of that name, skips the block.
    if (QFileInfo(path).isFile() && !(whole && !damage.isEmpty())) {
        QSettings settings(path, QSettings::IniFormat);
        for (const SSettingsKey &k : settingsKeys(*this)) {
            const QString key = QLatin1String(k.key);
            // A missing key leaves its control untouched, so a file with fewer keys still loads.
            // The method does not reset anything first: what such a control shows is whatever it
            // held before the call.
            if (!settings.contains(key))
                continue;
            const QVariant value = settings.value(key);
            if (k.button) {
                // An INI file gives its values back as text. "false", "0" and an empty text read
                // as off, other text as on.
                k.button->setChecked(value.toBool());
            } else if (k.group) {
                k.group->setChecked(value.toBool());
            } else if (k.combo) {
                // An index the list does not have would leave the list
                // without a current entry (-1), which no reader may see:
                // such a value is refused and the control keeps its
                // default (for the MTB size that is 4 levels, as for any
                // index the list lacks).
                bool number = false;
                const int index = value.toInt(&number);
                if (number && index >= 0 && index < k.combo->count())
                    k.combo->setCurrentIndex(index);
            } else if (k.spin) {
                const double v = value.toDouble();
                // Keeps NaN and infinity out; a finite value beyond the limits is bounded by the
                // spin box itself.
                if (std::isfinite(v))
                    k.spin->setValue(v);
            } else if (k.slider) {
                const float v = value.toFloat();
                // NaN has to be refused before the clamp, which would let it through. Finite
                // values are pulled into range: 1.7 becomes 1.0 and -0.2 becomes 0.0.
                if (std::isfinite(v))
                    k.slider->SetValueF(std::clamp(v, 0.0f, 1.0f));
            }
        }
    }
    // Both calls stand outside the block because they are needed without a file too: the shared
    // MTB size and the enabled state of the method list must match the controls, loaded or
    // default.
    SetMTBsizeByComboBoxIndex();
    deGhostLocalClicked();
}

bool HDRRAWDevelopmentWindow::ToSettings(const QString &base)
{
    const QString path = SettingsPath(base);
    // The writer below captures this list by reference, so it has to run before writeIniFile
    // returns.
    const std::vector<SSettingsKey> keys = settingsKeys(*this);
    QString error;
    const bool written = platform::writeIniFile(
        path,
        [&keys](QSettings &settings) {
            for (const SSettingsKey &k : keys) {
                const QString key = QLatin1String(k.key);
                if (k.button)
                    settings.setValue(key, k.button->isChecked());
                else if (k.group)
                    settings.setValue(key, k.group->isChecked());
                else if (k.combo)
                    settings.setValue(key, k.combo->currentIndex());
                else if (k.spin)
                    settings.setValue(key, k.spin->value());
                else if (k.slider)
                    settings.setValue(key, QVariant::fromValue(k.slider->GetValueF()));
            }
        },
        true, &error);
    // Every close makes a changed MTB size effective.
    SetMTBsizeByComboBoxIndex();
    // The callers in this file do not look at the result, so a failed write shows up through this
    // message.
    if (!written) {
        std::fprintf(stderr, "ERROR: %s not written (%s); the previous file stays\n", qPrintable(path),
                     qPrintable(error));
        std::fflush(stderr);
    }
    return written;
}

// Sets the controls and nothing more: saving, mirroring and publishing are left to
// ResetToDefaultValues. The panorama switch is not touched, since prepareShow takes it from the
// painter.
void HDRRAWDevelopmentWindow::defaultClicked()
{
    m_pScaleSpinBox->setValue(100.0);
    // A position in the list, here the fifth entry. If entries are inserted or reordered, these
    // default numbers must follow, and so must the indexes in stored settings files.
    m_pScaleComboBox->setCurrentIndex(4);
    m_pDeGhostBlendSlider->SetToCenterValue();
    m_pShowAgainCheckBox->setChecked(false);
    m_pOrientationCheckBox->setChecked(false);
    m_pRAWjpgprvlumCheckBox->setChecked(true);
    m_pRAWOptimizeCheckBox->setChecked(true);
    m_pRAWNormalizeCheckBox->setChecked(false);
    m_pAlignmentMTBsizeComboBox->setCurrentIndex(1);
    // With none chosen, getImageTypeIndex answers 0.
    for (QPushButton *b : {Typ1Button, Typ2Button, Typ3Button, Typ4Button, Typ5Button, Typ6Button, Typ7Button,
                           Typ8Button, Typ9Button})
        b->setChecked(false);
    m_pColorspaceGroupBox->setChecked(false);
    m_pColorspaceComboBox->setCurrentIndex(1);
    m_pWhiteBalanceGroupBox->setChecked(false);
    m_pWhiteBalanceListWidget->setCurrentRow(0);
    // Called directly because the list reports a change of row, and row 0 may already be the
    // current one.
    whiteBalanceSelected(0);
    // One button has to be on: the first reads as quality 0, while none on would read as 1.
    m_pDenoiseQualityButton1->setChecked(true);
    m_pDenoiseQualityButton2->setChecked(false);
    m_pDenoiseQualityButton3->setChecked(false);
    m_pDenoiseGroupBox->setChecked(false);
    m_pDenoiseSlider->SetToCenterValue();
    m_pDenoiseDarkCheckBox->setChecked(true);
    m_pDenoiseHotPixelCheckBox->setChecked(false);
    m_pOptimizeGroupBox->setChecked(false);
    m_pOptimizeExposureCheckBox->setChecked(true);
    m_pOptimizeDarkGreyCheckBox->setChecked(false);
    m_pOptimizeLightsCheckBox->setChecked(false);
    m_pOptimizeUseSensorDataCheckBox->setChecked(true);
    m_pAlignmentGroupBox->setChecked(false);
    // Leaves the second button on alone, which is quality 1.
    for (QPushButton *b : {m_pAlignmentQualityButton1, m_pAlignmentQualityButton2, m_pAlignmentQualityButton3,
                           m_pAlignmentQualityButton4, m_pAlignmentQualityButton5})
        b->setChecked(b == m_pAlignmentQualityButton2);
    for (QCheckBox *b : {m_pAlignmentDisplacementCheckBox, m_pAlignmentRotateCheckBox, m_pAlignmentZoomCheckBox,
                         m_pAlignmentDetailCheckBox, m_pAlignmentMicroDetailsCheckBox})
        b->setChecked(false);
    m_pAlignmentAccuracySlider->SetToCenterValue();
    m_pAlignmentSearchRadiusSlider->SetToCenterValue();
    m_pAlignmentAlignGeneticCheckBox->setChecked(false);
    m_pAlignmentAutoCropCheckBox->setChecked(false);
    m_pAlignmentReduceArtifactsComboBox->setCurrentIndex(0);
    m_pDeGhostGroupBox->setChecked(false);
    m_pDeGhostLocalCheckBox->setChecked(true);
    m_pDeGhostLocalComboBox->setCurrentIndex(2);
    m_pDeGhostSlider->SetToCenterValue();
    // Has to follow the group and check box settings it reads. With the group off by default, the
    // method list ends up disabled.
    deGhostLocalClicked();
}

void HDRRAWDevelopmentWindow::ResetToDefaultValues()
{
    // The controls come first, because the three calls after it read their values from them.
    defaultClicked();
    ToSettings(QStringLiteral("rawdev"));
    SendDeGhostValuesToHDROperator();
    PublishOptions();
}

// ---- Lifecycle -----------------------------------------------------------------------------

void HDRRAWDevelopmentWindow::prepareShow()
{
    IInfoDockServices *dock = GUI::InfoDockServices();
    // The dock's text is kept before it is replaced below, so that done can put it back.
    if (dock)
        m_sSavedInfoText = dock->GetInfoHtml();
    // Clears the answer of an earlier showing, so leaving without confirming reads as not
    // confirmed.
    m_bConfirmed = false;
    if (dock)
        dock->UpdateText(tr("HDRRAWDevelopmentWindow varnook Topic") + tr("HDRRAWDevelopmentWindow varnook") +
                         tr("HDRRAWDevelopmentWindow AllowScaling") + tr("HDRRAWDevelopmentWindow Exif-Orientation"));
    // The painter's current mode overrides what the settings file gave this box; confirmClicked
    // carries the choice back.
    m_pDeGhostPanoramaCheckBox->setChecked(MP_UI_GetPainterPanoramaMode() == 1);
}

void HDRRAWDevelopmentWindow::showEvent(QShowEvent *event)
{
    prepareShow();
    HDRInfoDialog::showEvent(event);
}

void HDRRAWDevelopmentWindow::confirmClicked()
{
    // Happens on confirming alone: when the dialog is rejected, the painter keeps its mode
    // although the box was changed.
    MP_UI_SetPainterPanoramaMode(checked(m_pDeGhostPanoramaCheckBox) ? 1 : 0);
    // Must be set before done, because done emits closed and ends exec, after which RunBeforeLoad
    // returns this flag.
    m_bConfirmed = true;
    // done repeats these two calls; here they run before the dialog is ended, so the values are
    // already handed over by then.
    SendDeGhostValuesToHDROperator();
    PublishOptions();
    done(QDialog::Accepted);
}

// Confirming and rejecting both pass through here, Escape included. Rejecting therefore does not
// undo changes: the controls are saved, mirrored and published either way, and the difference lies
// in m_bConfirmed and the painter's mode.
void HDRRAWDevelopmentWindow::done(int r)
{
    if (IInfoDockServices *dock = GUI::InfoDockServices())
        dock->UpdateText(m_sSavedInfoText);
    HDRInfoDialog::done(r);
    ToSettings(QStringLiteral("rawdev"));
    SendDeGhostValuesToHDROperator();
    PublishOptions();
    // Comes last, so that receivers find the settings written and the options published.
    // RunBeforeLoad listens to it to learn whether a runner has closed the window.
    emit closed();
}

void HDRRAWDevelopmentWindow::SetModalRunner(std::function<bool(HDRRAWDevelopmentWindow &)> runner)
{
    // An empty function brings back the normal modal dialog.
    modalRunner() = std::move(runner);
}

// Returns true when the user, or the runner in the user's place, has confirmed. The answer comes
// from m_bConfirmed and not from the dialog's result code.
bool HDRRAWDevelopmentWindow::RunBeforeLoad()
{
    m_bConfirmed = false;
    if (!modalRunner()) {
        // Blocks until done ends the dialog; showEvent does the preparation on this path.
        exec();
        return m_bConfirmed;
    }
    // The runner plays the user on the shown window: what it leaves
    // undone, its answer does (confirm, or leave as with Escape).
    bool left = false;
    const QMetaObject::Connection watch = connect(this, &HDRRAWDevelopmentWindow::closed, this, [&left] { left = true; });
    // Called directly because a runner need not show the window, and without a show event the
    // preparation would be missing.
    prepareShow();
    // The information button follows the main window's action as a real
    // show would set it, so that leaving hands the same state back.
    if (IMainWindowServices *mw = GUI::MainWindowServices(); mw && m_pInfoButton)
        m_pInfoButton->setChecked(mw->IsShowInfoActChecked());
    const bool answer = modalRunner()(*this);
    // The connection writes to a local variable through a reference, so it has to be cut before
    // this method returns; a later close would otherwise write to a variable that is gone.
    disconnect(watch);
    // Once the runner has closed the window itself, its return value no longer counts. If it
    // confirms and then returns false, the result is still true.
    if (!left) {
        if (answer)
            confirmClicked();
        else
            done(QDialog::Rejected);
    }
    return m_bConfirmed;
}
