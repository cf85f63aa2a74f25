// The HDR operator dock's project section ("OperatorDock/" keys) and its
// profile files, an INI file with version keys and the same keys.
#include "processing/hdroperatordockwidget.h"

#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSettings>

#include <cmath>

namespace hdroperatordockproject {
// Part of the file format, as are the key names after it. parameterKey spells the same prefix out,
// so the two must agree.
const QString kPrefix = QStringLiteral("OperatorDock/");

// Row 2 and position 1 give "OperatorDock/Operator0002/Parameter0001".
QString parameterKey(int row, int position)
{
    return QStringLiteral("OperatorDock/Operator%1/Parameter%2")
        .arg(row, 4, 10, QLatin1Char('0'))
        .arg(position, 4, 10, QLatin1Char('0'));
}

// A stored slider value: 0..1, NaN (or unreadable) to `fallback`.
float storedValue(const QVariant &v, float fallback)
{
    bool ok = false;
    const float f = v.toFloat(&ok);
    // NaN has to be caught before the clamp, which would let it through because every comparison
    // with it is false.
    if (!ok || std::isnan(f))
        return fallback;
    return std::clamp(f, 0.0f, 1.0f);
}

// A stored index inside 0..count-1, else `fallback`.
int storedIndex(const QVariant &v, int count, int fallback)
{
    bool ok = false;
    const int i = v.toInt(&ok);
    // An index out of range is not moved to the nearest entry: 7 of 4 gives the fallback, not 3.
    return ok && i >= 0 && i < count ? i : fallback;
}

// Blocks an object's signals for a scope, on every way out.
class CSignalBlock
{
public:
    // The object must not be null and must outlive the block. The earlier state is kept, so nested
    // blocks on one object undo correctly.
    explicit CSignalBlock(QObject *o) : m_pObject(o), m_bWas(o->blockSignals(true)) {}
    ~CSignalBlock() { m_pObject->blockSignals(m_bWas); }
    CSignalBlock(const CSignalBlock &) = delete;
    CSignalBlock &operator=(const CSignalBlock &) = delete;

private:
    QObject *m_pObject;
    bool m_bWas;
};

// Written to each profile and checked by IsProfileCompatible, whose upper limit is a separate
// literal that has to move along with the build number.
constexpr int kVersionMajor = 3, kVersionMinor = 31, kVersionBuild = 3465, kVersionFamily = 11,
              kVersionVersion = 300;
} // namespace hdroperatordockproject
using namespace hdroperatordockproject;

void HDROperatorDockWidget::SaveProject(QSettings &settings, const QString &) const
{
    settings.setValue(kPrefix + QStringLiteral("Preset"), m_pPresetComboBox->currentIndex());
    settings.setValue(kPrefix + QStringLiteral("Operator"), GetCurrentHDRAlgorithmIndex());
    // A position without a slider gets no key.
    for (unsigned int row = 0; row < m_uiOperatorCount; ++row)
        for (int position = 0; position < kParameterRows; ++position)
            if (const HDRSlider *s = ParameterSlider(int(row), position))
                settings.setValue(parameterKey(int(row), position), s->GetValueF());
    settings.setValue(kPrefix + QStringLiteral("Sigmoid"), m_pSigmoidSlider->GetValueF());
    settings.setValue(kPrefix + QStringLiteral("DepthSmooth"), m_pDepthmapSmoothSlider->GetValueF());
    settings.setValue(kPrefix + QStringLiteral("DepthErode"), m_pDepthmapErodeSlider->GetValueF());
    settings.setValue(kPrefix + QStringLiteral("DepthInverted"), m_pDepthmapInvertButton->isChecked());
    // These keys happen to be member names. Renaming a member must not change its key, or stored
    // values are no longer found.
    settings.setValue(kPrefix + QStringLiteral("m_pDeGhostGroupBox"), m_pDeGhostGroupBox->isChecked());
    settings.setValue(kPrefix + QStringLiteral("m_pDeGhostLocalCheckBox"), m_pDeGhostLocalCheckBox->isChecked());
    settings.setValue(kPrefix + QStringLiteral("m_pDeGhostLocalComboBox"), m_pDeGhostLocalComboBox->currentIndex());
    settings.setValue(kPrefix + QStringLiteral("m_pDeGhostBlendSlider"), m_pDeGhostBlendSlider->GetValueF());
    settings.setValue(kPrefix + QStringLiteral("m_pDeGhostSlider"), m_pDeGhostSlider->GetValueF());
    settings.setValue(kPrefix + QStringLiteral("m_pDeGhostPanoramaCheckBox"), m_pDeGhostPanoramaCheckBox->isChecked());
}

void HDROperatorDockWidget::LoadProject(QSettings &settings, const QString &)
{
    // The dock's own signals stay blocked on every way out, so loading
    // asks the main window for no recalculation.
    CSignalBlock dockBlock(this);
    // The order matters: parameters first, then the operator, then the preset, which may replace
    // both. A missing key reads as 0, an unreadable one as the slider's center.
    for (unsigned int row = 0; row < m_uiOperatorCount; ++row)
        for (int position = 0; position < kParameterRows; ++position)
            if (HDRSlider *s = ParameterSlider(int(row), position))
                s->SetValueF(storedValue(settings.value(parameterKey(int(row), position), 0.0f), s->GetCenterValueF()));
    if (m_uiOperatorCount > 0)
        m_pOperatorList->setCurrentRow(
            storedIndex(settings.value(kPrefix + QStringLiteral("Operator"), 0), int(m_uiOperatorCount), 0));
    if (m_pPresetComboBox->count() > 0) {
        const int preset =
            storedIndex(settings.value(kPrefix + QStringLiteral("Preset"), 0), m_pPresetComboBox->count(), 0);
        if (preset == 0) {
            // Entry 0 is also what the dock shows once the user has left a
            // preset, so it stands for the stored operator and values:
            // applying it would replace them with its own.
            CSignalBlock presetBlock(m_pPresetComboBox);
            m_pPresetComboBox->setCurrentIndex(0);
            // With the box's signals blocked no slot reacts to the index, so this is called
            // directly.
            updateSmoothingComboBox();
        } else {
            m_pPresetComboBox->setCurrentIndex(preset);
        }
    }

    // A missing key gives the center, while a stored 0 stays 0.
    const auto slider = [&](HDRSlider *s, const char *key) {
        const QString k = kPrefix + QLatin1String(key);
        if (settings.contains(k))
            s->SetValueF(storedValue(settings.value(k), s->GetCenterValueF()));
        else
            s->SetToCenterValue();
    };
    slider(m_pSigmoidSlider, "Sigmoid");
    UpdateHDRSigmoidLabel();
    slider(m_pDepthmapSmoothSlider, "DepthSmooth");
    slider(m_pDepthmapErodeSlider, "DepthErode");
    m_pDepthmapInvertButton->setChecked(settings.value(kPrefix + QStringLiteral("DepthInverted"), false).toBool());

    {
        // The block on the dock stops only what the dock emits. The box would still call the
        // dock's slot, which counts a use at the host.
        CSignalBlock metric(m_pFusionMetricComboBox);
        m_pFusionMetricComboBox->setCurrentIndex(0);
    }
    {
        CSignalBlock fusion(m_pFusionComboBox);
        m_pFusionComboBox->setCurrentIndex(0);
    }
    // Reads the fusion box, so it follows the reset: the first mode is on and the scenario row is
    // hidden.
    SetHdrFusionButtonState();

    {
        // The slots of these controls call the host directly, which the block on the dock cannot
        // prevent; each change could start a de-ghosting run.
        CSignalBlock b1(m_pDeGhostLocalCheckBox), b2(m_pDeGhostLocalComboBox), b3(m_pDeGhostBlendSlider),
            b4(m_pDeGhostSlider), b5(m_pDeGhostPanoramaCheckBox);
        // Defaults go in first and present keys replace them, so nothing from the previous project
        // remains when a key is missing.
        m_pDeGhostGroupBox->setChecked(false);
        m_pDeGhostLocalCheckBox->setChecked(true);
        m_pDeGhostLocalComboBox->setCurrentIndex(2);
        m_pDeGhostBlendSlider->SetToCenterValue();
        m_pDeGhostSlider->SetToCenterValue();
        const auto has = [&](const char *key) { return settings.contains(kPrefix + QLatin1String(key)); };
        const auto value = [&](const char *key) { return settings.value(kPrefix + QLatin1String(key)); };
        if (has("m_pDeGhostGroupBox"))
            m_pDeGhostGroupBox->setChecked(value("m_pDeGhostGroupBox").toBool());
        if (has("m_pDeGhostLocalCheckBox"))
            m_pDeGhostLocalCheckBox->setChecked(value("m_pDeGhostLocalCheckBox").toBool());
        if (has("m_pDeGhostLocalComboBox"))
            m_pDeGhostLocalComboBox->setCurrentIndex(
                storedIndex(value("m_pDeGhostLocalComboBox"), m_pDeGhostLocalComboBox->count(), 2));
        if (has("m_pDeGhostBlendSlider"))
            m_pDeGhostBlendSlider->SetValueF(storedValue(value("m_pDeGhostBlendSlider"), 0.5f));
        if (has("m_pDeGhostSlider"))
            m_pDeGhostSlider->SetValueF(storedValue(value("m_pDeGhostSlider"), 0.5f));
        if (has("m_pDeGhostPanoramaCheckBox"))
            m_pDeGhostPanoramaCheckBox->setChecked(value("m_pDeGhostPanoramaCheckBox").toBool());
        // Called once, when all values are in place. The block on the dock does not hold back this
        // callback.
        CopyDeGhostToRAWDevelopment();
        SetDeGhostComboBoxTypeDisabledState();
    }
}

bool HDROperatorDockWidget::SaveProfile(const QString &path, QString *error) const
{
    return platform::writeIniFile(
        path,
        [this](QSettings &s) {
            // The version keys stand outside the "OperatorDock/" section, where
            // IsProfileCompatible looks for them.
            s.setValue(QStringLiteral("VersionMajor"), kVersionMajor);
            s.setValue(QStringLiteral("VersionMinor"), kVersionMinor);
            s.setValue(QStringLiteral("VersionBuild"), kVersionBuild);
            s.setValue(QStringLiteral("VersionFamily"), kVersionFamily);
            s.setValue(QStringLiteral("VersionVersion"), kVersionVersion);
            SaveProject(s, QString());
        },
        false, error);
}

int HDROperatorDockWidget::LoadProfile(const QString &path)
{
    // QSettings treats a missing file as empty, so the defaults are loaded and no error is
    // reported. The version is not checked here; that is left to IsProfileCompatible.
    QSettings settings(path, QSettings::IniFormat);
    LoadProject(settings, QString());
    return GetCurrentHDRAlgorithmIndex();
}

// Returns 1 for a usable profile, -1 for another family, -2 for another version value and -3 for a
// newer build. A missing file has no family key and gives -1.
int HDROperatorDockWidget::IsProfileCompatible(const QString &path)
{
    QSettings s(path, QSettings::IniFormat);
    // 64 bits are needed, because a major number of 22 times 100000000 already exceeds a 32-bit
    // int.
    const qint64 major = s.value(QStringLiteral("VersionMajor"), 0).toLongLong();
    const qint64 minor = s.value(QStringLiteral("VersionMinor"), 0).toLongLong();
    const qint64 build = s.value(QStringLiteral("VersionBuild"), 0).toLongLong();
    if (s.value(QStringLiteral("VersionFamily"), -1).toInt() != kVersionFamily)
        return -1;
    if (s.value(QStringLiteral("VersionVersion"), 0).toInt() != kVersionVersion)
        return -2;
    // The current numbers give 300000000 + 3100000 + 3465 = 303103465, just below the limit, so
    // older profiles pass and build 3466 gives -3.
    const qint64 combined = major * 100000000 + minor * 100000 + build;
    return combined < 303103466 ? 1 : -3;
}
