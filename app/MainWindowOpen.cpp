// Opening images and series: the dialogs and their start folders, the check
// pass that tells images from other files, and the hand-over of the images
// to the current series.

#include "app/HDRMainWindow.h"

#include "app/HDRStatistic.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/windows/HDRDialogs.h"
#include "images/imageloader.h"
#include "images/windows/RawWindows.h"
#include "processing/PostProcessing.h"
#include "processing/ProcessingDocks.h"
#include "tools/HDROptionsWindow.h"
#include "views/HDRImagePreview.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QStandardPaths>

namespace {

HDRMainWindow::OpenFilesDialog &openFilesDialog()
{
    static HDRMainWindow::OpenFilesDialog dialog;
    return dialog;
}

const QString kLastDialogPath = QStringLiteral("lastDialogPath");

QString picturesFolder() { return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation); }

} // namespace

void HDRMainWindow::SetOpenFilesDialog(OpenFilesDialog dialog) { openFilesDialog() = std::move(dialog); }

QString HDRMainWindow::DialogStartFolder(const QString &remembered, const QString &defaultFolder,
                                         const QString &pictures, const QString &pluginFolder)
{
    QString folder = remembered;
    if (!defaultFolder.isEmpty())
        folder = defaultFolder;
    if (folder.isEmpty())
        folder = pictures;
    if (!pluginFolder.isEmpty())
        folder = pluginFolder;
    return folder;
}

void HDRMainWindow::ShowFilterPluginModeInformation(int n)
{
    static const char *const notices[] = {
        QT_TR_NOOP("Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden."),
        QT_TR_NOOP("Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden."),
        QT_TR_NOOP("Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden."),
        QT_TR_NOOP("Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden."),
        QT_TR_NOOP("Bilddaten aus dem Filter-Plugin können nicht im Stand-Alone-Modus geladen werden. Bitte "
                   "schließen Sie den Stand-Alone-Modus."),
        QT_TR_NOOP("Während des Filter-Plugin-Modus können Bilddaten nur exklusiv an das Filter-Plugin versandt "
                   "werden.")};
    if (n < 0 || n > 5)
        return;
    showNotice(tr("Info"), tr(notices[n]));
}

void HDRMainWindow::loadImageFromAction()
{
    if (m_sPluginType == QLatin1String("FILTER")) {
        ShowFilterPluginModeInformation(1);
        return;
    }
    loadImage(QString(), true);
}

void HDRMainWindow::loadExposureLatitudeFromAction(QStringList files, bool isNewProject)
{
    if (m_sPluginType == QLatin1String("FILTER")) {
        ShowFilterPluginModeInformation(1);
        return;
    }
    loadExposureLatitude(files, isNewProject);
}

namespace {

// Runs an open dialog: the injected one in tests, else Qt's.
QStringList runOpenDialog(QWidget *parent, bool several, const QString &caption, const QString &folder,
                          const QString &filter, QString *selected)
{
    if (openFilesDialog())
        return openFilesDialog()(caption, folder, filter, selected);
    if (several)
        return QFileDialog::getOpenFileNames(parent, caption, folder, filter, selected);
    const QString path = QFileDialog::getOpenFileName(parent, caption, folder, filter, selected);
    return path.isEmpty() ? QStringList() : QStringList{path};
}

} // namespace

void HDRMainWindow::loadImage(QString path, bool isNewProject)
{
    if (m_sPluginType == QLatin1String("FILTER")) {
        ShowFilterPluginModeInformation(1);
        return;
    }
    if (isNewProject && m_pExposureSeries && !newProject())
        return;
    if (path.isEmpty()) {
        const QString defaultFolder =
            m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::eSINGLE) : QString();
        const QString folder =
            DialogStartFolder(pathfromFolderSettings(kLastDialogPath), defaultFolder, picturesFolder());
        QString selected = fileFilterFromSettings();
        const QStringList chosen = runOpenDialog(this, false, tr("varnook ostello Einzelbild laden"), folder,
                                                 m_sImageOpenFilter, &selected);
        fileFilterToSettings(selected);
        path = chosen.isEmpty() ? QString() : chosen.first();
        if (path.isEmpty())
            return;
        if (defaultFolder.isEmpty())
            pathToFolderSettings(path, kLastDialogPath, true);
    }
    HandleStatisticValue(QStringLiteral("m_iSingleImagesLoaded"), 1);
    loadExposureLatitude(QStringList{path}, isNewProject);
}

void HDRMainWindow::loadExposureLatitude(QStringList files, bool isNewProject)
{
    if (isNewProject && m_pExposureSeries && !newProject())
        return;
    if (files.isEmpty()) {
        const QString defaultFolder =
            m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::eSERIES) : QString();
        const QString folder =
            DialogStartFolder(pathfromFolderSettings(kLastDialogPath), defaultFolder, picturesFolder());
        QString selected = fileFilterFromSettings();
        files = runOpenDialog(this, true, tr("Bildsequenz laden"), folder, m_sImageOpenFilter, &selected);
        fileFilterToSettings(selected);
        if (!files.isEmpty()) {
            if (defaultFolder.isEmpty())
                pathToFolderSettings(files.first(), kLastDialogPath, true);
            HandleStatisticValue(QStringLiteral("m_iExposureSeriesLoaded"), 1);
            HandleStatisticValue(QStringLiteral("m_iExposureSeriesImagesLoaded"), int(files.size()));
            HandleStatisticValue(QStringLiteral("m_iSeriesHighestImageAmount"), int(files.size()));
        }
        if (files.isEmpty())
            return;
    }
    std::vector<SExposure> entries;
    {
        HDRProgressThread progress(1, 1000);
        CImageLoader loader;
        for (const QString &file : files)
            loader.Enqueue(file, false);
        loader.Load();
        // Results come in queue order; files that are no images were
        // reported by the loader and are dropped here.
        for (int i = 0; i < loader.ResultCount() && i < files.size(); ++i) {
            if (loader.GetBitmap(i) == CImageLoader::CheckedMarker()) {
                SExposure entry;
                entry.m_sFilePath = files[i];
                entries.push_back(std::move(entry));
            }
        }
    }
    if (!entries.empty())
        loadExposureLatitudeVecSExp(entries, isNewProject);
}

void HDRMainWindow::loadExposureLatitudeVecSExp(std::vector<SExposure> &entries, bool flag)
{
    if (!prepareExposureSeries()) {
        newProject();
        return;
    }
    int categories = 3;
    if (HDRRAWDevelopmentWindow *raw = m_pRAWDevelopmentWindow) {
        const auto checked = [](const QAbstractButton *b) { return b && b->isChecked(); };
        if (raw->m_pAlignmentGroupBox && raw->m_pAlignmentGroupBox->isChecked() &&
            (checked(raw->m_pAlignmentDisplacementCheckBox) || checked(raw->m_pAlignmentDetailCheckBox) ||
             checked(raw->m_pAlignmentMicroDetailsCheckBox)))
            ++categories;
        if (raw->m_pOptimizeGroupBox && raw->m_pOptimizeGroupBox->isChecked())
            ++categories;
        if (raw->m_pDeGhostGroupBox && raw->m_pDeGhostGroupBox->isChecked())
            ++categories;
    }
    {
        HDRProgressThread progress(unsigned(categories), 0);
        m_pExposureSeries->RememberState();
        m_pExposureSeries->AddSeries(entries);
    }
    if (m_pExposureSeries->GetCount() == 0) {
        if (g_pExposureSeries == m_pExposureSeries)
            g_pExposureSeries = nullptr;
        delete m_pExposureSeries;
        m_pExposureSeries = nullptr;
        return;
    }
    // The RAW window has no image-type chooser yet: the first type counts.
    HandleStatisticValue(QStringLiteral("m_iRawDevMotiv0"), 1);
    postLoad(false, false, flag);
    HistoryCreateEntry(false);
}

QString HDRMainWindow::ImageFileDialog()
{
    const QString defaultFolder = m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::eSINGLE) : QString();
    const QString folder = DialogStartFolder(pathfromFolderSettings(kLastDialogPath), defaultFolder,
                                             picturesFolder(), m_sPluginSourcePath);
    QString selected;
    const QStringList chosen = runOpenDialog(this, false, tr("Bild einladen"), folder, m_sImageOpenFilter, &selected);
    const QString path = chosen.isEmpty() ? QString() : chosen.first();
    if (!path.isEmpty() && defaultFolder.isEmpty())
        pathToFolderSettings(path, kLastDialogPath, true);
    return path;
}

void HDRMainWindow::exposureSeriesBrowse()
{
    if (m_sPluginType == QLatin1String("FILTER")) {
        ShowFilterPluginModeInformation(3);
        return;
    }
    if (m_pExposureSeries && !newProject())
        return;
    HandleStatisticValue(QStringLiteral("m_iImageBrowserOpened"), 1);
    // The image browser arrives with the batch window; until then it returns
    // nothing, which leaves an empty project.
    if (saveProjectAct)
        saveProjectAct->setEnabled(false);
    newProject();
}
