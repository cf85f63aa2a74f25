// Opening images and series: the dialogs and their start folders, the check
// pass that tells images from other files, and the hand-over of the images
// to the current series.

#include "app/HDRMainWindow.h"

#include "app/HDRStatistic.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/windows/HDRDialogs.h"
#include "images/imageloader.h"
#include "images/windows/RawWindows.h"
#include "processing/PostProcessing.h"
#include "processing/ProcessingDocks.h"
#include "tools/HDROptionsWindow.h"
#include "tools/ToolWindows.h"
#include "views/HDRImagePreview.h"

#include <QCheckBox>
#include <QFileInfo>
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
    // The project is reset only when the new images have been decoded (see
    // loadExposureLatitudeVecSExp): a cancelled dialog, a file that is no
    // image or a damaged one leaves the current work as it was.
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
    // With a series loaded and a new project asked for, the images are
    // decoded into a series of their own first; the project is reset and
    // the new series made current only when at least one image loaded.
    const bool replace = flag && m_pExposureSeries;
    std::unique_ptr<CExposureSeries> fresh;
    CExposureSeries *target = m_pExposureSeries;
    if (replace) {
        HDRRAWDevelopmentWindow *raw = m_pRAWDevelopmentWindow;
        if (MP_UI_GetRawDevOnLoadMode() == 1 && raw && raw->m_pShowAgainCheckBox->isChecked()) {
            rawDevelopment();
            if (!raw->m_bConfirmed)
                return;
        }
        if (raw)
            raw->SendDeGhostValuesToHDROperator();
        fresh = std::make_unique<CExposureSeries>();
        fresh->SetHost(m_pSeriesHost.get());
        target = fresh.get();
    } else {
        if (!prepareExposureSeries()) {
            newProject();
            return;
        }
        target = m_pExposureSeries;
    }
    // The load runs with the options published when it starts.
    const SRawImportOptions options = GetRawImportOptions();
    int categories = 3;
    if (options.alignmentGroup && (options.alignDisplacement || options.alignDetail || options.alignMicroDetails))
        ++categories;
    if (options.optimizeGroup)
        ++categories;
    if (options.deGhostGroup)
        ++categories;
    const int countBefore = target->GetCount();
    // Decoding the pictures of a new project is no change of the current
    // work, though the new series reports its calculations to the window:
    // the change mark and counter are kept as they were, so that the reset
    // below asks only about real changes.
    const bool changedBefore = saveProjectAct && saveProjectAct->isEnabled();
    const int changeCounterBefore = m_iChangeCounter;
    {
        HDRProgressThread progress(unsigned(categories), 0);
        target->RememberState();
        target->AddSeries(entries);
    }
    if (replace) {
        if (saveProjectAct)
            saveProjectAct->setEnabled(changedBefore);
        m_iChangeCounter = changeCounterBefore;
        updateWindowTitle();
    }
    if (target->GetCount() == countBefore) {
        // A full series refuses further images with its own message.
        if (!target->GetLastLoadErrors().isEmpty() || target->GetCount() == 0)
            reportUnloadableImages(entries, target->GetLastLoadErrors());
        if (!replace && target->GetCount() == 0) {
            if (g_pExposureSeries == m_pExposureSeries)
                g_pExposureSeries = nullptr;
            m_pPostProcessingSeries.reset();
            delete m_pExposureSeries;
            m_pExposureSeries = nullptr;
        }
        return;
    }
    if (replace) {
        // The user may still keep the current work (the reset asks).
        if (!newProject())
            return;
        if (m_pExposureSeries) {
            if (g_pExposureSeries == m_pExposureSeries)
                g_pExposureSeries = nullptr;
            delete m_pExposureSeries;
        }
        m_pExposureSeries = fresh.release();
        m_pPostProcessingSeries = std::make_unique<CPostProcessingSeriesOf<CExposureSeries>>(m_pExposureSeries);
        g_pExposureSeries = m_pExposureSeries;
    }
    HandleStatisticValue(QStringLiteral("m_iRawDevMotiv") +
                             QString::number(options.imageType),
                         1);
    postLoad(false, false, flag);
    HistoryCreateEntry(false);
    // A picture just opened as new work holds no unsaved change: the
    // calculations of the load marked the work as changed, the user's first
    // change marks it again. Images added to loaded work leave the mark.
    if (countBefore == 0 && saveProjectAct) {
        saveProjectAct->setEnabled(false);
        updateWindowTitle();
    }
}

void HDRMainWindow::reportUnloadableImages(const std::vector<SExposure> &entries, const QStringList &errors)
{
    QStringList names;
    for (const SExposure &entry : entries)
        names << QFileInfo(entry.m_sFilePath).fileName().toHtmlEscaped();
    QString text = entries.size() == 1 ? tr("Die Bilddatei konnte nicht geladen werden:")
                                       : tr("Die Bilddateien konnten nicht geladen werden:");
    text += QStringLiteral("<br><br>") + names.join(QStringLiteral("<br>"));
    if (!errors.isEmpty()) {
        QStringList reasons;
        for (const QString &error : errors)
            reasons << error.toHtmlEscaped();
        text += QStringLiteral("<br><br>") + reasons.join(QStringLiteral("<br>"));
    }
    showNotice(tr("Laden nicht möglich"), text);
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
    // The browser replaces the photo. The reset asks to save only when
    // there is something to lose (as loading a single image does); its
    // Cancel keeps the photo and opens nothing.
    if (m_pExposureSeries && !newProject())
        return;
    HandleStatisticValue(QStringLiteral("m_iImageBrowserOpened"), 1);
    runBatchWindowAndTakeOver(1, 0);
}
