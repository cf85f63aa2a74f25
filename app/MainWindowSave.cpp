// The main window's writers and save commands: the writer entries with the
// settings window's file options, and the result, mask and depth-map saving
// over the hooks of app/ResultSaving.h.

#include "app/HDRMainWindow.h"
#include "processing/HDRPresetsDockWidget.h"
#include "editors/crop/CropWindow.h"
#include "app/COptions.h"
#include "images/AlignmentJobRunner.h"
#include "images/ExposureSeriesHost.h"
#include "images/ImageFileAccess.h"
#include "images/ImageServices.h"
#include "images/SeriesFusion.h"
#include "images/exposureseries.h"
#include "processing/PostProcessing.h"
#include "app/HDRStatistic.h"
#include "gui/windows/HDRDialogs.h"
#include "platform/Paths.h"
#include "processing/ProcessingDocks.h"
#include "tools/HDROptionsWindow.h"
#include "tools/OptionsFile.h"
#include "views/HDRImagePreview.h"
#include "views/ViewDocks.h"

#include "core/runtime/MP_settings.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>

#include <cstdio>

namespace {

SImageWriterOptions WriterOptionsFromSettings()
{
    const auto snapshot = OptionsFile::Current();
    const SOptionsValues &v = snapshot->values;
    SImageWriterOptions o;
    o.tifCompression = v.tifCompression;
    o.pngCompression = v.pngCompression;
    o.pngInterlace = v.pngInterlace;
    o.jpgQuality = v.jpgQuality;
    o.jpgOptimize = v.jpgOptimize;
    o.jpgProgressive = v.jpgProgressive;
    return o;
}

} // namespace

void HDRMainWindow::setupResultSaving()
{
    ImageWriter::SetOptionsProvider(&WriterOptionsFromSettings);
    // The series' jobs need the runner; the start installs it, a window
    // made without the start (tests) installs it here.
    CAlignmentJobRunner::InstallProduction();
    // A float save of the series' own result fuses the current series at
    // the size it works at.
    ImageWriter::SetFusionProvider([] {
        const CExposureSeries *series = g_pExposureSeries;
        const IExposureSeriesHost *host = series ? series->GetHost() : nullptr;
        return SeriesFusionOf(series, ImageServices::IsPreviewMode(), host ? host->HDRCompression() : 0.0f);
    });
    if (saveResultImageAct)
        connect(saveResultImageAct, &QAction::triggered, this, [this] { saveResultImage(QString(), false); });
}

bool HDRMainWindow::SaveImageFile(const QString &fileName, unsigned short *image, int quality, bool hdrSource,
                                  float *floatImage, int width, int height, const QString &sourcePath,
                                  SCropData *crop, QString *error)
{
    SImageWriteRequest request;
    request.fileName = fileName;
    request.image = image;
    request.quality = quality;
    request.hdrSource = hdrSource;
    request.floatImage = floatImage;
    request.width = width;
    request.height = height;
    request.sourcePath = sourcePath;
    request.crop = crop;
    SImageWriterOptions options = ImageWriter::CurrentOptions();
    const ResultSaving::SHost host = resultSaveHost();
    if (host.masterDpi)
        options.destinationDpi = host.masterDpi();
    request.options = &options;
    return ImageWriter::SaveImageFile(request, error);
}

bool HDRMainWindow::SaveSuperResolutionImageFile(const QString &fileName, unsigned short *image, int quality,
                                                 bool hdrSource, int width, int height, const QString &sourcePath,
                                                 SCropData *crop)
{
    return SaveImageFile(fileName, image, quality, hdrSource, nullptr, width, height, sourcePath, crop);
}

bool HDRMainWindow::SaveImageFileFromFiBitmap(const QString &fileName, int width, int height, FIBITMAP *bitmap)
{
    return ImageWriter::SaveImageFileFromFiBitmap(fileName, width, height, bitmap);
}

bool HDRMainWindow::ExportExposureFile(const QString &fileName, unsigned short *image,
                                       unsigned short *automaticWeights, short *manualWeights, int width, int height,
                                       int exposureIndex, const QString &sourcePath)
{
    const ResultSaving::SHost host = resultSaveHost();
    return ImageWriter::ExportExposureFile(fileName, image, automaticWeights, manualWeights, width, height,
                                           exposureIndex, sourcePath, host.masterDpi ? host.masterDpi() : 0);
}

ResultSaving::SHost HDRMainWindow::resultSaveHost()
{
    ResultSaving::SHost h;
    h.hasSeries = [this] {
        QString master;
        int count = 0;
        return currentSeriesForTitle(master, count) && count > 0;
    };
    h.masterFile = [this] {
        QString master;
        int count = 0;
        currentSeriesForTitle(master, count);
        return master;
    };
    h.mergedName = [this] { return m_pExposureSeries ? m_pExposureSeries->GetMergedFilename(30) : QString(); };
    h.masterDpi = [this] {
        const CExposure *master = m_pExposureSeries ? m_pExposureSeries->GetMaster() : nullptr;
        return master ? int(master->m_iSourceDPIValue) : 0;
    };
    h.seriesResult = [this](bool preview, int *width, int *height) -> const std::uint16_t * {
        *width = *height = 0;
        if (!m_pExposureSeries)
            return nullptr;
        *width = preview ? m_pExposureSeries->m_iWidthPrev : m_pExposureSeries->m_iWidth;
        *height = preview ? m_pExposureSeries->m_iHeightPrev : m_pExposureSeries->m_iHeight;
        return preview ? m_pExposureSeries->m_pBufferPrev : m_pExposureSeries->m_pBuffer;
    };
    h.postProcessingBuffer = [] { return static_cast<const std::uint16_t *>(CPostProcessing::GetBuffer()); };
    h.postProcessingFailure = [] {
        return CPostProcessing::IsBufferIncomplete() ? CPostProcessing::OutOfMemoryText() : QString();
    };
    h.postProcessingFailureShown = [] { return CPostProcessing::IsIncompleteShown(); };
    // Saving in preview mode recalculates at full size first: the result is
    // written at the picture's own size, not the preview's.
    h.togglePreviewMode = [this] {
        COptions *options = COptions::getInstance();
        options->m_bPreviewMode = !options->m_bPreviewMode;
        // In preview mode the fusion ran on the preview only: the full-size
        // picture is fused before it is used.
        if (!options->m_bPreviewMode && m_pExposureSeries && m_pExposureSeries->GetCount() > 0) {
            m_pExposureSeries->HasStateChanged(true);
            m_pExposureSeries->HDR(false, true);
        }
        if (!m_pCurrentPostProcessing)
            return;
        const bool realTime = options->m_bRealTime;
        options->m_bRealTime = true;
        m_pCurrentPostProcessing->m_bReloaded = true;
        updateCurrentPostProcessing();
        options->m_bRealTime = realTime;
    };
    h.exposureDockVisible = [this] {
        return m_pExposureSeriesDock && m_pExposureSeriesDock->isVisible();
    };
    h.postProcessingActChecked = [this] { return IsPostProcessingActChecked(); };
    // The point of interest leaves saved images when its remove-on-save
    // button says so.
    h.postProcessingDockVisible = [this] {
        return m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->isVisible();
    };
    h.poiRemovedOnSave = [this] {
        return m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->IsPOIRemovedOnSave();
    };
    h.preparePOIforSaveImage = [this](bool recalculate) {
        if (m_pPostProcessingDockWidget)
            m_pPostProcessingDockWidget->PreparePOIforSaveImage(recalculate);
    };
    h.recoverPOIforSaveImage = [this](bool recalculate) {
        if (m_pPostProcessingDockWidget)
            m_pPostProcessingDockWidget->RecoverPOIforSaveImage(recalculate);
    };
    h.previewMode = [this] { return IsPreviewMode(); };
    h.previewScalingFactor = [] { return MP_UI_GetPreviewScalingFactor(); };
    h.resultsFolder = [this] {
        return m_pOptionsWindow ? m_pOptionsWindow->GetPath(HDROptionsWindow::eRESULTS) : QString();
    };
    h.cropWindowOnSave = [] {
        return OptionsFile::Current()->values.automatics[OptionsFile::eAUTO_SAVE_IMAGE_CROP_WINDOW];
    };
    h.showCropWindow = [this](SCropResult &result) {
        if (m_pCropWindow)
            result = m_pCropWindow->Show(CCropWindow::eMODE_RESULT);
    };
    h.hostSourcePath = [this] { return m_sPluginSourcePath; };
    h.lastSaveFormatIni = [] { return platform::userFolder() + QStringLiteral("lastsaveformat.ini"); };
    h.lastDialogPath = [this] { return pathfromFolderSettings(QStringLiteral("lastDialogPath")); };
    h.rememberDialogPath = [this](const QString &file) {
        return pathToFolderSettings(file, QStringLiteral("lastDialogPath"), true);
    };
    h.askSaveFileName = [this](const QString &title, const QString &path, const QString &filters,
                               const QString &selected) {
        return askImageSaveName(title, path, filters, selected);
    };
    // The preview-mode question: "Ja" (recalculate at full size) is the
    // default, so Enter saves the picture at its own size.
    h.askYesNo = [this](const QString &title, const QString &text) {
        return runMessageBox(QMessageBox::Question, title, text, tr("Ja"), tr("Nein"), true);
    };
    h.showMessage = [this](const QString &title, const QString &text) {
        runMessageBox(QMessageBox::Warning, title, text.toHtmlEscaped(), QString(), tr("Ok"));
    };
    h.countImageSaved = [this] {
        if (m_pHDRStatistic)
            m_pHDRStatistic->HandleValue(QStringLiteral("m_iImagesSaved"), 1);
    };
    h.showSaved = [this](const QString &written) {
        if (m_pImagePreview)
            m_pImagePreview->ShowStatusNotice(tr("Speichern erfolgreich") + QStringLiteral(": ") +
                                              QFileInfo(written).fileName());
    };
    return h;
}

QString HDRMainWindow::saveDialogFolder(const QString &folder, const QString &photo) const
{
    // Nothing remembered yet (a fresh per-user folder): an empty folder
    // would make the dialog's path "/" + name, and Save pressed at once
    // would write into the root folder.
    if (!folder.isEmpty())
        return folder;
    if (!photo.isEmpty())
        return ResultSaving::FolderOfPhoto(photo);
    const CExposure *master = m_pExposureSeries ? m_pExposureSeries->GetMaster() : nullptr;
    return ResultSaving::FolderOfPhoto(master ? master->m_sFilePath : QString());
}

QString HDRMainWindow::askImageSaveName(const QString &title, const QString &path, const QString &filters,
                                        const QString &selectedFilter)
{
    QFileDialog dialog(this, title, path, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!selectedFilter.isEmpty())
        dialog.selectNameFilter(selectedFilter);
    // The dialog adds no ending of its own: a name typed or kept without
    // one (the suggested name has none) takes the ending of the file type
    // chosen beside it, before the dialog asks whether an existing file of
    // that name may be replaced.
    const auto followType = [&dialog](const QString &filter) {
        dialog.setDefaultSuffix(ResultSaving::EndingOfFilter(filter).mid(1));
    };
    followType(dialog.selectedNameFilter());
    connect(&dialog, &QFileDialog::filterSelected, &dialog, followType);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void HDRMainWindow::saveResultImage(const QString &fileName, bool sendTo)
{
    // No preset card renders its preview while the result is written: a
    // card's operators would take the core's scratch buffer, which the
    // writer uses, from inside the progress window's event processing.
    HDRPresetTimerStopHelper hold;
    // Writing the picture changes nothing of the work, also where it is
    // calculated at its full size first.
    const CUnchangedWorkHold unchanged(*this);
    ResultSaving::SaveResultImage(resultSaveHost(), fileName, sendTo);
}

void HDRMainWindow::SaveGrey16BufferToImage(int width, int height, unsigned short *grey)
{
    ResultSaving::SaveGrey16BufferToImage(resultSaveHost(), width, height, grey);
}

int HDRMainWindow::LoadImageToGrey16Buffer(const QString &path, int width, int height, unsigned short *grey)
{
    return ::LoadImageToGrey16Buffer(path, width, height, grey);
}

SSePa_MaskServices HDRMainWindow::SelectivePainterMaskServices()
{
    SSePa_MaskServices s;
    s.imageFileDialog = [this] { return ImageFileDialog(); };
    s.loadImageToGrey16Buffer = [this](const QString &path, int w, int h, unsigned short *grey) {
        return LoadImageToGrey16Buffer(path, w, h, grey);
    };
    s.saveGrey16BufferToImage = [this](int w, int h, unsigned short *grey) { SaveGrey16BufferToImage(w, h, grey); };
    return s;
}

void HDRMainWindow::SaveDepthMap()
{
    ResultSaving::SaveDepthMap(resultSaveHost());
}

bool HDRMainWindow::currentSeriesForTitle(QString &masterPath, int &count) const
{
    if (!m_pExposureSeries)
        return false;
    const CExposure *master = m_pExposureSeries->GetMaster();
    masterPath = master ? master->m_sFilePath : QString();
    count = m_pExposureSeries->GetCount();
    return true;
}
