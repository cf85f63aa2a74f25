// The presets dock's project section: the selected card, the scroll
// positions, the category buttons and copies of the presets the user changed
// without saving them to their own files.

#include "gui/base/IProject.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"

#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSettings>

#include <cstdio>

namespace {

QString FileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The names of preset copies a project's data folder can hold.
QStringList PresetCopyPatterns()
{
    return {QStringLiteral("varnookpp_v%1_*.ini").arg(3), QStringLiteral("varnookpp_vu_*.ini"),
            QStringLiteral("*_va_*.ini")};
}

} // namespace

void HDRPresetsDockWidget::SaveProject(QSettings &settings, const QString &dataFolder) const
{
    // The project names cards by their place in the whole list.
    const_cast<HDRPresetsDockWidget *>(this)->CreatePendingCards();
    int selected = -1;
    for (int i = 0; i < m_vecPresetGroupBoxes.size(); ++i)
        if (m_vecPresetGroupBoxes[i]->IsLabelHighlighted())
            selected = i;
    settings.setValue("PresetsDock/Selected", selected);
    settings.setValue("PresetsDock/ScrollVerPos", m_pPresetScrollArea->verticalScrollBar()->value());
    settings.setValue("PresetsDock/ScrollHorPos", m_pPresetScrollArea->horizontalScrollBar()->value());
    for (int i = 0; i < m_FilterButtons.size(); ++i)
        settings.setValue(QStringLiteral("Filter/Button%1").arg(i), m_FilterButtons[i]->isChecked());

    // An empty path would name the working folder, which is the program's
    // own folder: nothing is deleted or written there.
    if (dataFolder.isEmpty()) {
        std::printf("PresetsDock: project data folder missing, preset copies not saved\n");
        std::fflush(stdout);
        return;
    }
    // Only the preset copies of an earlier save are removed; other
    // participants' files in the folder stay.
    const QDir folder(dataFolder);
    for (const QString &name : folder.entryList(PresetCopyPatterns(), QDir::Files, QDir::Name))
        QFile::remove(dataFolder + QStringLiteral("/") + name);
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes) {
        if (!card->IsReloadButtonEnabled())
            continue;
        CPostProcessing *pp = card->GetPostProcessing();
        const QString own = pp->GetSettingsPath();
        const QString copy = dataFolder + QStringLiteral("/") + FileNameOf(own);
        // A copy the disk cut short would lose the card's changes: the
        // project writer keeps the previous project and says so.
        if (!pp->ToSettings(copy, false))
            IProject::ReportSaveFailure(copy);
    }
}

void HDRPresetsDockWidget::LoadProject(QSettings &settings, const QString &dataFolder)
{
    CreatePendingCards();
    const int selected = settings.value("PresetsDock/Selected", 0).toInt();
    for (int j = 0; j < m_vecPresetGroupBoxes.size(); ++j) {
        m_vecPresetGroupBoxes[j]->m_bCurrentPreset = j == selected;
        m_vecPresetGroupBoxes[j]->SetLabelHighlight(false);
    }
    m_iRestoreScrollVerPos = settings.value("PresetsDock/ScrollVerPos", 0).toInt();
    m_iRestoreScrollHorPos = settings.value("PresetsDock/ScrollHorPos", 0).toInt();
    m_bActivePresetIntoView = true;

    if (!dataFolder.isEmpty()) {
        // Every card takes at most one saved copy.
        QSet<HDRPresetGroupBox *> taken;
        const QDir folder(dataFolder);
        for (const QString &f : folder.entryList(PresetCopyPatterns(), QDir::Files, QDir::Name)) {
            const QString file = dataFolder + QStringLiteral("/") + f;
            HDRPresetGroupBox *match = nullptr;
            const bool user = f.contains(QLatin1String("_vu_"));
            if (user || f.contains(QLatin1String("_va_"))) {
                const QSettings copy(file, QSettings::IniFormat);
                const unsigned stamp = copy.value("TimeStamp").toUInt();
                const QString name = copy.value("DisplayName").toString();
                // The time stamp decides; between cards of equal stamps the
                // stored display name does.
                for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes) {
                    if ((user && !card->m_bUserPreset) || taken.contains(card) ||
                        card->GetPostProcessing()->GetTimeStamp() != stamp)
                        continue;
                    if (!match)
                        match = card;
                    if (card->GetPostProcessing()->GetStoredDisplayName() == name) {
                        match = card;
                        break;
                    }
                }
            } else {
                for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
                    if (!card->m_bUserPreset && !taken.contains(card) &&
                        FileNameOf(card->GetPostProcessing()->GetSettingsPath()) == f) {
                        match = card;
                        break;
                    }
            }
            if (!match)
                continue;
            taken.insert(match);
            CPostProcessing *pp = match->GetPostProcessing();
            const QString own = pp->GetSettingsPath();
            pp->SetSettingsPath(file);
            pp->FromSettings();
            pp->SetSettingsPath(own);
            match->SetReloadButtonEnabledState(true);
            if (match->GetSaveButton())
                match->GetSaveButton()->setEnabled(true);
        }
    }

    for (int i = 0; i < m_FilterButtons.size(); ++i)
        m_FilterButtons[i]->setChecked(settings.value(QStringLiteral("Filter/Button%1").arg(i), false).toBool());
    EnableFilterButtons();
    if (!m_FilterButtons[1]->isEnabled() && m_FilterButtons[1]->isChecked()) {
        m_FilterButtons[0]->setChecked(true);
        m_FilterButtons[1]->setChecked(false);
    }
    filterButtonClicked();
}
