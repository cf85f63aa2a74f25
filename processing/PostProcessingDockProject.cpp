// The post-processing dock's section of a project file, the loupe box's
// open state across program runs and the dock's information text.
//
// Keys are absolute ("PostProcessingDock/" + name), floats are written as
// single-precision variants, and restoring a control runs none of the dock's
// slots: sliders and comboboxes are set with their signals blocked, buttons
// with setChecked (the slots listen to clicks). The follow-up calls after
// each block are therefore the only updates of dependent state.
//
// Written but never read back: the loupe keys and "Radar" (the loupe box's
// state comes from the collapsible settings) and the structure assistant's
// keys (loading resets the assistant). The editing-mode keys are read when
// present but never written. The sharpening panel's keys and the finishing
// panels' keys have their own files.

#include "processing/HDRPostProcessingDockWidget.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/HDRCollapsible.h"
#include "gui/widgets/HDRSlider.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSettings>

namespace {

const QString kPrefix = QStringLiteral("PostProcessingDock/");

QString key(const QString &name) { return kPrefix + name; }

// Reads with an invalid default, so a missing key converts to false or 0.
QVariant read(QSettings &settings, const QString &name) { return settings.value(key(name), QVariant()); }

bool checked(const QAbstractButton *b) { return b && b->isChecked(); }

// The six type-filter buttons in the order the section names them.
struct SFilterKey {
    const char *name;
    QPushButton *HDRPostProcessingDockWidget::*button;
};
const SFilterKey kTypeFilters[] = {
    {"EnhanceButton", &HDRPostProcessingDockWidget::m_pFilterEnhanceButton},
    {"GeometryButton", &HDRPostProcessingDockWidget::m_pFilterGeometryButton},
    {"ExposureButton", &HDRPostProcessingDockWidget::m_pFilterExposureButton},
    {"ColorizeButton", &HDRPostProcessingDockWidget::m_pFilterColorizeButton},
    {"SmoothButton", &HDRPostProcessingDockWidget::m_pFilterSmoothButton},
    {"ArtisticButton", &HDRPostProcessingDockWidget::m_pFilterArtisticButton},
};

} // namespace

QStringList HDRPostProcessingDockWidget::ProjectDockKeys()
{
    return {QStringLiteral("ToneMapping"),    QStringLiteral("PostProcess"),   QStringLiteral("Radar"),
            QStringLiteral("EnhanceButton"),  QStringLiteral("GeometryButton"), QStringLiteral("ExposureButton"),
            QStringLiteral("ColorizeButton"), QStringLiteral("SmoothButton"),  QStringLiteral("ArtisticButton"),
            QStringLiteral("MaskButton"),     QStringLiteral("PanoramaButton"), QStringLiteral("ParnoramaMode"),
            QStringLiteral("RadiusDisplay"),  QStringLiteral("RadarActualX"),  QStringLiteral("RadarActualY"),
            QStringLiteral("RadarMode"),      QStringLiteral("RadarLastX"),    QStringLiteral("RadarLastY"),
            QStringLiteral("RadarLocked")};
}

void HDRPostProcessingDockWidget::SaveProject(QSettings &settings, const QString &dataFolder) const
{
    Q_UNUSED(dataFolder);
    SaveProjectDock(settings);
    SaveProjectGreyFilmLight(settings);
    SaveProjectStructure(settings);
    SaveProjectOptimizerPOIPainters(settings);
    SaveProjectRadar(settings);
    SaveProjectSharpen(settings);
    SaveProjectGrain(settings);
}

void HDRPostProcessingDockWidget::SaveProjectDock(QSettings &settings) const
{
    settings.setValue(key("ToneMapping"), m_pTonemappingCollapsible && m_pTonemappingCollapsible->IsOpened());
    settings.setValue(key("PostProcess"), m_pPostProcessCollapsible && m_pPostProcessCollapsible->IsOpened());
    settings.setValue(key("Radar"), m_pRadarCollapsible && m_pRadarCollapsible->IsOpened());
    for (const SFilterKey &f : kTypeFilters)
        settings.setValue(key(f.name), checked(this->*f.button));
    settings.setValue(key("MaskButton"), checked(m_pFilterMaskButton));
    settings.setValue(key("PanoramaButton"), checked(m_pFilterPanoramaButton));
    settings.setValue(key("ParnoramaMode"), checked(m_pPanoramaModeCheckBox));
    settings.setValue(key("RadiusDisplay"), checked(m_pRadiusDisplayButton));
}

void HDRPostProcessingDockWidget::SaveProjectStructure(QSettings &settings) const
{
    settings.setValue(key("StructureDetectionTyp"), getStructureType());
    settings.setValue(key("StructureDetectionValueSmooth"),
                      QVariant::fromValue(m_pStructureSmoothSlider ? m_pStructureSmoothSlider->GetValueF() : 0.25f));
    for (int i = 0; i < 4; ++i)
        settings.setValue(key(QStringLiteral("StructureDetectionValue%1").arg(i + 1)),
                          QVariant::fromValue(m_pStructureValueSlider[i] ? m_pStructureValueSlider[i]->GetValueF() : 1.0f));
    for (int t = 0; t < 11; ++t)
        for (int i = 0; i < 4; ++i)
            settings.setValue(key(QStringLiteral("StructureDetectionRecoverTyp%1/Value%2").arg(t).arg(i + 1)),
                              QVariant::fromValue(m_fStructureRecoverValues[t][i]));
}

void HDRPostProcessingDockWidget::SaveProjectRadar(QSettings &settings) const
{
    settings.setValue(key("RadarActualX"), QVariant::fromValue(m_fRadarActualX));
    settings.setValue(key("RadarActualY"), QVariant::fromValue(m_fRadarActualY));
    settings.setValue(key("RadarMode"), m_iRadarMode);
    settings.setValue(key("RadarLastX"), QVariant::fromValue(m_fRadarLastX));
    settings.setValue(key("RadarLastY"), QVariant::fromValue(m_fRadarLastY));
    settings.setValue(key("RadarLocked"), m_bRadarLocked);
}

void HDRPostProcessingDockWidget::LoadProject(QSettings &settings, const QString &dataFolder)
{
    Q_UNUSED(dataFolder);
    LoadProjectDock(settings);
    // Grey conversion; film-type and light-effect reset; "FilmTypPrePost".
    LoadProjectGreyFilmLight(settings);

    // The structure assistant always starts again from no type; the stored
    // keys are not read back.
    setStructureType(0);
    setStructureSliderValues(0.25f, 1.0f, 1.0f, 1.0f, 1.0f);

    LoadProjectPOI(settings);
    LoadProjectEditingMode(settings);
    LoadProjectPainters(settings);
    LoadProjectSharpen(settings);
    // Grain, then the grain panel's refresh: the last step.
    LoadProjectGrain(settings);
}

void HDRPostProcessingDockWidget::LoadProjectDock(QSettings &settings)
{
    if (m_pTonemappingCollapsible)
        m_pTonemappingCollapsible->Collapse(read(settings, "ToneMapping").toBool());
    if (m_pPostProcessCollapsible)
        m_pPostProcessCollapsible->Collapse(read(settings, "PostProcess").toBool());

    // The dock comes from a new-project reset with every type filter
    // checked: a stored false (or a missing key) clicks the button off,
    // which refreshes the filtered list.
    for (const SFilterKey &f : kTypeFilters) {
        QPushButton *b = this->*f.button;
        if (b && !read(settings, f.name).toBool())
            b->click();
    }
    if (m_pFilterMaskButton && settings.contains(key("MaskButton")) && !read(settings, "MaskButton").toBool())
        m_pFilterMaskButton->click();

    if (m_pFilterPanoramaButton) {
        m_pFilterPanoramaButton->setChecked(false);
        if (read(settings, "PanoramaButton").toBool())
            m_pFilterPanoramaButton->click();
    }

    if (m_pPanoramaModeCheckBox) {
        m_pPanoramaModeCheckBox->setChecked(false);
        if (settings.contains(key("ParnoramaMode")) && read(settings, "ParnoramaMode").toBool())
            m_pPanoramaModeCheckBox->setChecked(true);
    }
    MP_UI_SetPanoramaMode(checked(m_pPanoramaModeCheckBox) ? 1 : 0);

    if (m_pRadiusDisplayButton) {
        m_pRadiusDisplayButton->setChecked(false);
        if (settings.contains(key("RadiusDisplay")) && read(settings, "RadiusDisplay").toBool())
            m_pRadiusDisplayButton->setChecked(true);
    }
    MP_UI_SetRadiusDisplayMode(checked(m_pRadiusDisplayButton) ? 1 : 0);
}

void HDRPostProcessingDockWidget::LoadProjectEditingMode(QSettings &settings)
{
    if (m_pModeExpertButton && settings.contains(key("SplittedModeExpertChecked")))
        m_pModeExpertButton->setChecked(read(settings, "SplittedModeExpertChecked").toBool());
    if (m_pModeFinishButton && settings.contains(key("SplittedModeFinishChecked")))
        m_pModeFinishButton->setChecked(read(settings, "SplittedModeFinishChecked").toBool());
    SetupDockWidgetByMode();
}

void HDRPostProcessingDockWidget::CollapsiblesToSettings()
{
    const SPostProcessingDockHost &host = Host();
    if (!host.collapsibleToSettings || !m_pRadarCollapsible)
        return;
    host.collapsibleToSettings(QStringLiteral("PostProcessingDock/Radar"), m_pRadarCollapsible->IsOpened());
}

void HDRPostProcessingDockWidget::CollapsiblesFromSettings()
{
    const SPostProcessingDockHost &host = Host();
    if (!host.collapsibleContainsSettings || !host.collapsibleFromSettings || !m_pRadarCollapsible)
        return;
    const QString name = QStringLiteral("PostProcessingDock/Radar");
    // Nothing stored: the box stays as it was built.
    if (host.collapsibleContainsSettings(name))
        m_pRadarCollapsible->Collapse(host.collapsibleFromSettings(name));
}

void HDRPostProcessingDockWidget::GetInfoText(QString &text)
{
    m_sInfoText = tr("HDRPostProcessingDockWidget varnook VERSION_PRO") + QStringLiteral("</br>");
    text = m_sInfoText;
}
