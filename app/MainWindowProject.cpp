// Projects: the participants of the project file, saving and loading the
// file pair, and the commands around them (new, open, examples, save, save
// as, the question before work is discarded).

#include "app/HDRMainWindow.h"

#include "app/HDRStatistic.h"
#include "app/ProjectFile.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "editors/EditorWindows.h"
#include "editors/crop/CropWindow.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/base/IProject.h"
#include "gui/windows/GuiMessages.h"
#include "gui/windows/HDRDialogs.h"
#include "images/windows/RawformatWindow.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "processing/HDRAlgorithmBrowser.h"
#include "processing/HDRTMStyleWindow.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "processing/ProcessingDocks.h"
#include "tools/HDROptionsWindow.h"
#include "tools/OptionsFile.h"
#include "tools/BenchmarkWindow.h"
#include "views/HDRExposureDockWidget.h"
#include "views/HDRHistoryView.h"
#include "views/HDRImagePreview.h"
#include "views/PanoramaView.h"
#include "views/SequencePlayer.h"
#include "views/HDRInfoDockWidget.h"
#include "views/ViewDocks.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>

#include <cstdio>
#include <iostream>

namespace {

// Hands the registry's calls to a dock's own project section.
template <class T> class CDockParticipant : public IProject
{
public:
    explicit CDockParticipant(T *dock) : m_pDock(dock) {}
    void SaveProject(QSettings &settings, const QString &folder) const override
    {
        if (m_pDock)
            m_pDock->SaveProject(settings, folder);
    }
    void LoadProject(QSettings &settings, const QString &folder) override
    {
        if (m_pDock)
            m_pDock->LoadProject(settings, folder);
    }

private:
    T *m_pDock;
};

// Holds the slot of a participant that has no project section yet, so that
// the slot order stays fixed.
class CSlotHolder : public IProject
{
public:
    void SaveProject(QSettings &, const QString &) const override {}
    void LoadProject(QSettings &, const QString &) override {}
};

// A window made after the participants are registered (the crop window,
// the selective painter): the main window's pointer to it is read at each
// call.
template <class T, T *HDRMainWindow::*Window> class CLateWindowParticipant : public IProject
{
public:
    explicit CLateWindowParticipant(HDRMainWindow &window) : m_rWindow(window) {}
    void SaveProject(QSettings &settings, const QString &folder) const override
    {
        if (T *window = m_rWindow.*Window)
            window->SaveProject(settings, folder);
    }
    void LoadProject(QSettings &settings, const QString &folder) override
    {
        if (T *window = m_rWindow.*Window)
            window->LoadProject(settings, folder);
    }

private:
    HDRMainWindow &m_rWindow;
};

// The slot of the window's current series: the series is made and deleted
// with each project, its part is written and read through here.
class CSeriesParticipant : public IProject
{
public:
    explicit CSeriesParticipant(HDRMainWindow &window) : m_rWindow(window) {}
    void SaveProject(QSettings &settings, const QString &folder) const override
    {
        if (CExposureSeries *series = m_rWindow.m_pExposureSeries) {
            series->SaveProject(settings, folder, EarlierDataFolder());
            if (!series->ProjectIOSucceeded())
                ReportSaveFailure(HDRMainWindow::tr("Eine Datei konnte nicht geschrieben werden") + " " + folder);
        }
    }
    void LoadProject(QSettings &settings, const QString &folder) override
    {
        if (CExposureSeries *series = m_rWindow.m_pExposureSeries)
            series->LoadProject(settings, folder);
    }

private:
    HDRMainWindow &m_rWindow;
};

const QString kLastDialogPath = QStringLiteral("lastDialogPath");
const QString kProjectExtension = QStringLiteral(".varnookProject");

std::function<int(bool)> &saveQuestionHandler()
{
    static std::function<int(bool)> handler;
    return handler;
}

QString projectsFolder()
{
    return g_pOptionsWindow ? g_pOptionsWindow->GetPath(HDROptionsWindow::ePROJECTS) : QString();
}

// A failed project save's message: the text, the system's reason (unless
// the text says it already) and the temporaries the save left, each after
// separator.
QString withSaveFailureReasons(QString text, const ProjectFile::SSaveOutcome &outcome, const QString &separator)
{
    const QString reason = outcome.iError ? qt_error_string(outcome.iError) : QString();
    if (!reason.isEmpty() && !text.contains(reason))
        text += separator + reason;
    for (const QString &left : outcome.lLeftTemporaries)
        text += separator + platform::leftTemporaryText(left);
    return text;
}

} // namespace

void HDRMainWindow::registerProjectParticipants()
{
    // Slot order: exposure dock, HDR operator dock, post-processing dock,
    // presets dock, selective painter, crop window; series follow.
    m_ProjectParticipants.push_back(std::make_unique<CDockParticipant<HDRExposureDockWidget>>(m_pExposureSeriesDock));
    m_ProjectParticipants.push_back(std::make_unique<CDockParticipant<HDROperatorDockWidget>>(m_pHDROperatorDock));
    m_ProjectParticipants.push_back(
        std::make_unique<CDockParticipant<HDRPostProcessingDockWidget>>(m_pPostProcessingDockWidget));
    m_ProjectParticipants.push_back(std::make_unique<CDockParticipant<HDRPresetsDockWidget>>(m_pPresetsDockWidget));
    m_ProjectParticipants.push_back(
        std::make_unique<CLateWindowParticipant<CSelectivePainter, &HDRMainWindow::m_pSelectivePainter>>(*this));
    m_ProjectParticipants.push_back(
        std::make_unique<CLateWindowParticipant<CCropWindow, &HDRMainWindow::m_pCropWindow>>(*this));
    m_ProjectParticipants.push_back(std::make_unique<CSeriesParticipant>(*this));

    connect(newProjectAct, &QAction::triggered, this, [this] { newProjectFromAction(); });
    connect(openProjectAct, &QAction::triggered, this, [this] { openProjectFromAction(QString()); });
    for (QAction *example : {exampleProject1Act, exampleProject2Act, exampleProject3Act})
        connect(example, &QAction::triggered, this, &HDRMainWindow::exampleProject);
    connect(saveProjectAct, &QAction::triggered, this, [this] { saveProject(); });
    connect(saveProjectAsAct, &QAction::triggered, this, [this] { saveProjectAs(); });
}

// ---- The file pair ----------------------------------------------------------------

bool HDRMainWindow::saveProjectFile()
{
    const double start = MP_UI_GetActualTime();
    m_iSaveMode = ProjectFile::kSaveMode;
    ProjectFile::SSaveOutcome outcome;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(9, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Projekt speichern"));
        HDRProgressThread::AddMessage(9, 0.001f);

        ProjectFile::SSaveRequest request;
        request.sProjectPath = m_sProjectPath;
        request.bPostProcessing = m_pExposureSeriesDock && !m_pExposureSeriesDock->isVisible();
        request.bIsActualProjectUndo = m_bIsActualProjectUndo;
        // The core's mode, which the options' "Undo Stufen in Projekten
        // speichern" sets and an undo point switches off while it is written.
        request.bSaveTimeline = MP_UI_GetSaveTimeLineMode() != 0;
        request.iUndoLevel = m_iUndoLevel;
        request.iCurrentPoint = m_pTimelineDock ? m_pTimelineDock->SelectedIndex() : -1;
        request.sUserFolder = platform::userFolder();
        request.progress = [](double p) { HDRProgressThread::AddMessage(9, float(p)); };
        outcome = ProjectFile::Save(request);

        if (outcome.eResult == ProjectFile::ESaveResult::eProjectNotWritable ||
            outcome.eResult == ProjectFile::ESaveResult::eDataFolderNotCreated)
            HDRProgressThread::AddMessage(9,
                                          withSaveFailureReasons(tr("Dateifehler:") + " " + outcome.sPath + " " +
                                                                     tr("konnte nicht erstellt werden"),
                                                                 outcome, " "),
                                          2);
        else
            HDRProgressThread::AddMessage(9, 1.0f);
    }
    if (outcome.eResult == ProjectFile::ESaveResult::eWriteFailed) {
        // A part that could not be written or put in place: the previous
        // project is still complete, and the user must know that this one
        // is not saved, and why. A full disk is guessed only when the
        // system's error may mean one.
        runMessageBox(QMessageBox::Warning, tr("Warnung"),
                      withSaveFailureReasons(
                          (platform::isDiskFullError(outcome.iError)
                               ? tr("Das Projekt konnte nicht vollständig gespeichert werden (Datenträger voll?). "
                                    "Das bisher gespeicherte Projekt bleibt unverändert.")
                               : tr("Das Projekt konnte nicht gespeichert werden. Das bisher gespeicherte Projekt "
                                    "bleibt unverändert.")) +
                              "\n" + outcome.sDetail,
                          outcome, "\n"),
                      QString(), tr("Ok"));
    }
    if (outcome.eResult != ProjectFile::ESaveResult::eOk)
        return false;
    std::printf("%11.4f ms Save Project time\n", MP_UI_CalcTimeDifference(start));
    std::fflush(stdout);
    if (saveProjectAct)
        saveProjectAct->setEnabled(false);
    updateWindowTitle();
    return true;
}

void HDRMainWindow::openProjectFile()
{
    ProjectFile::SHeader header;
    const ProjectFile::EOpenCheck check = ProjectFile::ReadHeader(m_sProjectPath, header);
    m_iSaveMode = header.iSaveMode;
    if (check == ProjectFile::EOpenCheck::eIncomplete) {
        runMessageBox(QMessageBox::Warning, tr("Warnung"), tr("Projektdateien unvollständig."), QString(),
                      tr("Abbrechen"));
        m_sProjectPath.clear();
        updateWindowTitle();
        return;
    }
    if (check == ProjectFile::EOpenCheck::eIncompatible) {
        runMessageBox(QMessageBox::Warning, tr("Warnung"), tr("Projektdateien sind nicht kompatibel."), QString(),
                      tr("Ok"));
        m_sProjectPath.clear();
        return;
    }
    const QString dataFolder = ProjectFile::DataFolderOf(m_sProjectPath);
    prepareExposureSeries();
    {
        QSettings settings(m_sProjectPath, QSettings::IniFormat);
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(10, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Projekt laden"));
        HDRProgressThread::AddMessage(10, 0.001f);
        IProject::Load(settings, dataFolder);
    }
    if (!m_pExposureSeries || m_pExposureSeries->GetCount() == 0) {
        newProject();
        return;
    }
    {
        HDRProgressThread progress(1, unsigned(getProgressThreadDelay()));
        m_pExposureSeries->HasStateChanged(true);
        m_pExposureSeries->HDR(false, true);
    }
    postLoad(true, header.bPostProcessing, false);
    if (saveProjectAct)
        saveProjectAct->setEnabled(false);

    bool hasTimeline = false;
    const std::optional<int> level = ProjectFile::ReadTimelineLevel(dataFolder, &hasTimeline);
    if (level) {
        const bool previews = m_pPresetsDockWidget && IsPostProcessingActChecked();
        if (previews)
            m_pPresetsDockWidget->StopAllPreviews();
        setUndoLevel(*level);
        if (*level >= 0 && timelineWindowAct && !timelineWindowAct->isChecked())
            timelineWindowAct->trigger();
        {
            HDRProgressThread progress(1, 0);
            HDRProgressThread::OpenCategory(16, false);
            HDRProgressThread::SetTitle(tr("Undo recovery"));
            HDRProgressThread::AddMessage(16, 0.0f);
            int restored = 0;
            if (!ProjectFile::RestoreUndoFolders(dataFolder, platform::userFolder(), *level,
                                                 [](double p) { HDRProgressThread::AddMessage(16, float(p)); },
                                                 &restored)) {
                // The timeline shows the points that are whole in the
                // per-user folder, so that each entry loads its own point.
                std::cout << "Undo recovery: " << restored << " of " << (*level + 1) << " undo points restored"
                          << std::endl;
                setUndoLevel(restored - 1);
                showNotice(tr("Warnung"), tr("Nicht alle Undo-Punkte des Projekts konnten wiederhergestellt werden."));
            }
            RebuildTimelineFromProject(dataFolder, m_iUndoLevel);
            // The entry of the point the work was saved at is the current
            // state again, not the newest one the rebuild added last.
            if (m_pTimelineDock) {
                m_pTimelineDock->SetAllUnselected();
                m_pTimelineDock->SetSelectedByIndex(ProjectFile::ReadTimelineCurrentPoint(dataFolder, m_iUndoLevel));
            }
            HDRProgressThread::AddMessage(16, 1.0f);
        }
        AutoDeleteTimeline(false);
        if (previews)
            m_pPresetsDockWidget->CreateAllPreviews(true);
    }
    updateWindowTitle();
}

// ---- Commands ---------------------------------------------------------------------

bool HDRMainWindow::newProjectFromAction()
{
    if (m_sPluginType == QLatin1String("FILTER")) {
        ShowFilterPluginModeInformation(1);
        return false;
    }
    return newProject();
}

bool HDRMainWindow::newProject()
{
    // The compare view would draw from the series while it goes.
    if (m_pCompareDock)
        m_pCompareDock->SetUpdateLocked(true, false);
    const bool reset = resetProject();
    if (m_pCompareDock)
        m_pCompareDock->SetUpdateLocked(false, false);
    return reset;
}

bool HDRMainWindow::resetProject()
{
    // A variant browser still open is closed by the program; its caller
    // then restores nothing.
    if (m_pAlgorithmBrowser && m_pAlgorithmBrowser->isVisible())
        m_pAlgorithmBrowser->CloseControlled();
    // The style chooser likewise closes without a choice.
    if (m_pTMStyleWindow && m_pTMStyleWindow->isVisible())
        m_pTMStyleWindow->CloseControlled();
    // An open history browser goes as if cancelled: what it shows belongs
    // to the work that is being left.
    if (m_pHistoryView && m_pHistoryView->isVisible())
        m_pHistoryView->CloseControlled();
    if (m_pRawformatWindow && m_pRawformatWindow->isVisible())
        m_pRawformatWindow->CloseControlled();
    if (m_pBenchmarkWindow)
        m_pBenchmarkWindow->CloseControlled();
    if (!m_pExposureSeries)
        return true;
    if (m_bAskForSaveProject && saveProjectAct && saveProjectAct->isEnabled() && askToSaveProject(true) == -1)
        return false;
    m_bExampleProject = false;
    m_sPluginType.clear();
    m_sPluginSourcePath.clear();
    m_sPluginExportImage.clear();
    m_sPluginImportPath.clear();
    m_sPluginExportPath.clear();
    SetImportApplication(QStringLiteral("none"), QString());
    // An open crop window is closed as rejected and starts afresh.
    if (m_pCropWindow) {
        m_pCropWindow->CloseControlled();
        m_pCropWindow->Reset(true, false);
    }

    // The docks go back to their start: previews stop, the sharpening panel
    // returns to its default preset (its colour, Prime, iteration and
    // protect settings only when the options ask for it), the search is
    // cleared and no exposure card stays selected.
    if (m_pPresetsDockWidget && IsPostProcessingActChecked())
        m_pPresetsDockWidget->StopAllPreviews();
    const auto options = OptionsFile::Current();
    if (HDRPostProcessingDockWidget *dock = m_pPostProcessingDockWidget) {
        // Grain stays as the user left it unless the options ask for a
        // reset with every new project.
        if (options->values.automatics[OptionsFile::eAUTO_RESET_GRAIN_ENGINE]) {
            dock->GrainAnalogReset();
            dock->GrainFraktalReset();
        }
        dock->GrainAreaUpdate();
        if (options->values.automatics[OptionsFile::eAUTO_RESET_SHARPEN_SETTINGS]) {
            dock->ResetSharpenRGBButtons();
            dock->ResetSharpenRGBModeButton();
            dock->ResetSharpenPrimeButton();
            dock->ResetSharpenIterationButton();
            dock->ResetSharpenPSFGradientModeSlider();
        }
        if (options->values.automatics[OptionsFile::eAUTO_RESET_SHARPEN_PROTECT])
            dock->ResetSharpenProtectArea();
        dock->ClearSharpenCategoryRestoreValues();
        dock->SetSharpenDefaultCategory();
        dock->SetSharpenPresetByIndex(1);
        dock->SharpenPresetComboBoxToIndex(1);
    }
    if (m_pPresetsDockWidget) {
        // The emptied search line and the cards it filters must agree: the
        // cards the old search word hid are shown again.
        m_pPresetsDockWidget->ClearSearchFilter();
        m_pPresetsDockWidget->setAllVisibleStates();
    }
    ClearAllSelectedExposureDockStates();
    // The painted masks belong to the work that is left; the painted effects
    // are switched on again for the next one.
    if (m_pSelectivePainter)
        m_pSelectivePainter->Clear();
    if (m_pStencilPainter)
        m_pStencilPainter->Clear();
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->ResetSelectivePainterArea();

    // The series goes, nothing is current any more and the next first
    // calculation fits the image again.
    m_pCurrentPostProcessing = nullptr;
    m_pDisplayedExposure = nullptr;
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->SetCurrentPostProcessing(nullptr);
    if (g_pExposureSeries == m_pExposureSeries)
        g_pExposureSeries = nullptr;
    delete m_pExposureSeries;
    m_pExposureSeries = nullptr;
    CPostProcessing::DeleteBuffer();
    m_bFirstCalculation = true;
    if (m_pImagePreview)
        m_pImagePreview->Clear();
    // Without a series the view shows nothing: the exposure and operator
    // panels let go of the pictures, and every command that needs a
    // picture is disabled. Then every dock and view of the work is hidden
    // and the fusion's values go back to their defaults.
    editExposureLatitude();
    hideAllSubWindows();
    // The preview's switches start as for a first picture. The interface
    // language stays as chosen at start: a language chosen in the settings
    // takes effect at the next start, as the settings window says.
    if (m_pImagePreview)
        m_pImagePreview->SetInitialButtonState();
    if (frameColorAct)
        frameColorAct->setEnabled(false);

    if (m_pPresetsDockWidget) {
        m_pPresetsDockWidget->ResetAllPresets();
        m_pPresetsDockWidget->ClearAllPreviews();
    }
    if (m_pPostProcessingDockWidget) {
        m_pPostProcessingDockWidget->ResetAllFilterButtons();
        m_pPostProcessingDockWidget->ResetRadarLabel();
        m_pPostProcessingDockWidget->ClearRadarLabel();
        m_pPostProcessingDockWidget->ResetPOIArea();
    }
    if (m_pExposureSeriesDock)
        m_pExposureSeriesDock->ResetPresetToIndex(1);
    // The fusion starts again from its default preset; without a series
    // this recalculates nothing.
    if (m_pHDROperatorDock)
        m_pHDROperatorDock->ResetPreset();

    if (m_pExifDock)
        m_pExifDock->ShowDefaultCategories();
    if (m_pCompareDock)
        m_pCompareDock->Reset();
    // The timeline keeps its entries only when a restore asked for it; the
    // undo folders stay on the disk.
    if (m_pTimelineDock)
        m_pTimelineDock->Reset();
    if (m_pSequencePlayer)
        m_pSequencePlayer->Clear();
    if (m_pPanoramaView)
        m_pPanoramaView->resetClicked();

    if (saveProjectAct)
        saveProjectAct->setEnabled(false);
    if (saveProjectAsAct)
        saveProjectAsAct->setEnabled(false);
    m_sProjectPath.clear();
    SetTimelineVisibleByEntryAmount();
    setUndoLevel(-1);
    m_iChangeCounter = 0;
    for (QAction *undo : {setUndoAct, getUndoAct, timelineWindowAct})
        if (undo)
            undo->setEnabled(false);
    // The start set of the tool bar, no dock pair.
    setupToolBar(false);
    updateDockWidgets(eDockNone);
    // The start page again, in the theme in force; the information window
    // of a picture goes with its switch.
    if (m_pInfoDockWidget) {
        m_pInfoDockWidget->EnableFixedSize(false);
        m_pInfoDockWidget->hide();
        m_pInfoDockWidget->UpdateText(m_sStartPageText);
    }
    if (showInfoAct)
        showInfoAct->setEnabled(false);
    if (m_pInfoDockWidgetStart) {
        m_pInfoDockWidgetStart->UpdateText(m_sStartPageText);
        m_pInfoDockWidgetStart->show();
    }
    updateWindowTitle();
    return true;
}

void HDRMainWindow::openProjectFromAction(QString path)
{
    if (m_sPluginType == QLatin1String("FILTER")) {
        ShowFilterPluginModeInformation(1);
        return;
    }
    openProject(path);
}

void HDRMainWindow::openProject(QString path)
{
    if (m_pExposureSeries && !newProject())
        return;
    if (path.isEmpty()) {
        QString folder = pathfromFolderSettings(kLastDialogPath);
        if (!projectsFolder().isEmpty())
            folder = projectsFolder();
        path = askOpenFileName(tr("Projekt laden"), folder, m_sSaveProjectFilter);
        if (!path.isEmpty() && projectsFolder().isEmpty())
            pathToFolderSettings(path, kLastDialogPath, true);
        HandleStatisticValue(QStringLiteral("m_iProjectsLoaded"), 1);
        if (path.isEmpty())
            return;
    }
    m_sProjectPath = path;
    openProjectFile();
}

QString HDRMainWindow::ExampleProjectPath(int n)
{
    return platform::programDataFolder() + QStringLiteral("examples/varnook/") + QString::number(n) +
           kProjectExtension;
}

void HDRMainWindow::exampleProject()
{
    if (m_sPluginType == QLatin1String("FILTER")) {
        ShowFilterPluginModeInformation(1);
        return;
    }
    const QObject *from = sender();
    const int n = from == exampleProject3Act ? 3 : from == exampleProject2Act ? 2 : 1;
    // The mark is set only once the current project is gone, so that a
    // cancelled question leaves the current project unmarked.
    if (m_pExposureSeries && !newProject())
        return;
    m_bExampleProject = true;
    openProject(ExampleProjectPath(n));
    if (!m_pExposureSeries)
        m_bExampleProject = false;
}

bool HDRMainWindow::saveProject()
{
    if (m_sProjectPath.isEmpty())
        return saveProjectAs();
    if (m_bExampleProject) {
        runMessageBox(QMessageBox::Information, tr("Projekt überschreiben nicht nöglich"),
                      tr("Beispielprojekte können nicht überschrieben werden."), QString(), tr("Ok"));
        return false;
    }
    if (!saveProjectFile())
        return false;
    HistoryCreateEntry(true);
    return true;
}

QString HDRMainWindow::askSaveFileName(const QString &caption, const QString &proposal, const QString &filter)
{
    QString selected = filter;
    return QFileDialog::getSaveFileName(this, caption, proposal, filter, &selected);
}

bool HDRMainWindow::saveProjectAs()
{
    QString folder = pathfromFolderSettings(kLastDialogPath);
    if (!projectsFolder().isEmpty())
        folder = projectsFolder();
    folder = saveDialogFolder(folder);
    QString proposal = m_pExposureSeries ? m_pExposureSeries->GetMergedFilename(30, false) : QString();
    if (proposal.isEmpty())
        proposal = tr("MyProject");
    QString path = askSaveFileName(tr("Projekt speichern"), folder + "/" + proposal, m_sSaveProjectFilter);
    if (path.isEmpty())
        return false;
    if (projectsFolder().isEmpty())
        pathToFolderSettings(path, kLastDialogPath, true);
    if (!path.endsWith(kProjectExtension))
        path += kProjectExtension;
    // The data folder of another project would be replaced: ask first.
    const QString dataFolder = ProjectFile::DataFolderOf(path);
    if (path != m_sProjectPath && QFileInfo(dataFolder).exists() &&
        !runMessageBox(QMessageBox::Question, tr("Warnung"),
                       tr("Der Datenordner existiert bereits und wird ersetzt:") + "\n" + dataFolder + "\n" +
                           tr("Fortfahren?"),
                       tr("Ja"), tr("Nein")))
        return false;
    m_sProjectPath = path;
    HandleStatisticValue(QStringLiteral("m_iProjectsSaved"), 1);
    if (!saveProjectFile())
        return false;
    HistoryCreateEntry(true);
    return true;
}

int HDRMainWindow::RunThreeButtonSaveQuestion(QWidget *styleSource)
{
    QMessageBox box;
    // Without a parent the window system titled the box with the
    // executable's name.
    box.setWindowTitle(GUI::ProgramName());
    box.setIcon(QMessageBox::Question);
    box.setText(tr("Warnung"));
    box.setInformativeText(tr("Projekt nicht gespeichert. Speichern?"));
    QPushButton *yes = box.addButton(tr("Ja"), QMessageBox::ActionRole);
    box.addButton(tr("Nein"), QMessageBox::ActionRole);
    QPushButton *cancel = box.addButton(tr("Abbrechen"), QMessageBox::ActionRole);
    // Escape and the window's close control answer "Abbrechen": a box put
    // away without a choice keeps the work instead of discarding it.
    box.setEscapeButton(cancel);
    if (auto *w = qobject_cast<HDRMainWindow *>(styleSource))
        box.setStyleSheet(w->ReplaceStyleSheetCodes(
            QStringLiteral(
                "QLabel { color: #STYLE_TEXTCOLOR; } QMessageBox { background-color: #STYLE_BACKGROUND; } "
                "QPushButton { min-width:85px; min-height: 20px;  background-color: qlineargradient(x1: 0, y1: "
                "0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid "
                "qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BORDERCOLOR+1, stop: 1 "
                "#STYLE_BORDERCOLOR+3); border-radius: STYLE_BORDERRADIUS-1; color: #STYLE_TEXTCOLOR+1; } "
                "QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
                "#STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-2); border-radius: STYLE_BORDERRADIUS-1; border: "
                "1px solid #STYLE_MAINCOLOR+3; }"),
            0));
    box.exec();
    if (box.clickedButton() == yes)
        return 1;
    if (box.clickedButton() == cancel)
        return -1;
    return 0;
}

void HDRMainWindow::SetSaveQuestionHandler(std::function<int(bool)> handler)
{
    saveQuestionHandler() = std::move(handler);
}

int HDRMainWindow::runSaveQuestion(bool withCancel)
{
    if (saveQuestionHandler())
        return saveQuestionHandler()(withCancel);
    if (withCancel)
        return RunThreeButtonSaveQuestion(this);
    HDRMessageBox box(this, QMessageBox::Question, tr("Warnung"), tr("Projekt nicht gespeichert. Speichern?"),
                      tr("Ja"), tr("Nein"));
    box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    box.exec();
    return box.YesClicked() ? 1 : 0;
}

int HDRMainWindow::askToSaveProject(bool withCancel)
{
    if (m_bExampleProject)
        return 0;
    const IOptionsServices *options = GUI::OptionsServices();
    if (options && !options->IsAutoSafeBoxChecked())
        return 0;
    const int answer = runSaveQuestion(withCancel);
    if (answer != 1)
        return answer;
    // "Ja" promises that the work is kept: a save that did not happen (the
    // dialog was cancelled, the disk is full) must stop what asked.
    if (!saveProject())
        return withCancel ? -1 : 0;
    return 1;
}
