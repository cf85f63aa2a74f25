// The result on paper and on the clipboard, and the launchers of the batch
// and RAW adjustment windows.

#include "app/COptions.h"
#include "app/HDRMainWindow.h"
#include "processing/hdroperatordockwidget.h"
#include "app/ResultPrinting.h"
#include "gui/base/HDRProgressThread.h"
#include "images/windows/HDRRAWDevelopmentWindow.h"
#include "images/windows/RawWindows.h"
#include "platform/Machine.h"
#include "processing/HDRPresetsDockWidget.h"
#include "tools/HDROptionsWindow.h"
#include "tools/ToolWindows.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include "core/pixels/MP_display.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr unsigned kPrintProgressCategory = 31;

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};

} // namespace

// ---- Clipboard ---------------------------------------------------------------------

QClipboard *HDRMainWindow::GetClipboardPointer() const { return QApplication::clipboard(); }

void HDRMainWindow::SetPixmapToClipboard(const QPixmap &pixmap)
{
    if (QClipboard *clipboard = GetClipboardPointer())
        clipboard->setPixmap(pixmap, QClipboard::Clipboard);
}

void HDRMainWindow::clipboardResultImage()
{
    // The picture as last displayed: the preview's size in preview mode,
    // else the full size. Nothing is recalculated.
    const _QPreviewLabel *label = m_pImagePreview ? m_pImagePreview->PreviewLabel() : nullptr;
    if (!label)
        return;
    const QPixmap pixmap = label->pixmap();
    if (!pixmap.isNull())
        SetPixmapToClipboard(pixmap);
}

// ---- Printing ----------------------------------------------------------------------

void HDRMainWindow::printResultImage()
{
    // Printing changes nothing of the work, also where the picture is
    // calculated at its full size for the page and at the preview's size
    // again afterwards. Declared first: it ends after everything below.
    const CUnchangedWorkHold unchanged(*this);
    // What the print switches off comes back whichever way it ends (the
    // dialog cancelled, too little memory, a printer that fails): the
    // preview mode with its recalculation, the image position, the preset
    // previews. Declared first, so it runs after the print buffer is freed.
    struct Restore {
        HDRMainWindow *w;
        bool wasPreview;
        ~Restore()
        {
            if (w->m_pImagePreview) {
                if (wasPreview && !w->IsPreviewMode())
                    w->m_pImagePreview->TogglePreviewMode();
                w->m_pImagePreview->RecoverImagePosition();
            }
            if (w->postProcessingAct && w->postProcessingAct->isChecked() && w->m_pPresetsDockWidget)
                w->m_pPresetsDockWidget->CreateAllPreviews(true);
        }
    };
    const bool wasPreview = IsPreviewMode();
    if (m_pImagePreview)
        m_pImagePreview->RememberImagePosition();
    // The print takes the full-size picture: leaving the preview mode
    // recalculates it.
    if (wasPreview && m_pImagePreview)
        m_pImagePreview->TogglePreviewMode();
    Restore restore{this, wasPreview};
    if (postProcessingAct && postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->StopAllPreviews();

    QPrinter printer(QPrinter::ScreenResolution);
    int width = 0, height = 0;
    const std::uint16_t *image = GetActualResultBuffer(width, height);
    if (width > height)
        printer.setPageOrientation(QPageLayout::Landscape);

    // The print buffer, when the machine has the memory for it (Linux
    // grants any allocation and fails only when the pages are touched, so
    // the available-memory figure decides).
    std::unique_ptr<std::uint32_t, FreeDeleter> buffer;
    if (image && width > 0 && height > 0) {
        const std::uint64_t bytes = std::uint64_t(width) * std::uint64_t(height) * 4u;
        const platform::MemoryFigures memory = platform::memoryFigures();
        if (!memory.ok || memory.availableBytes >= bytes)
            buffer.reset(static_cast<std::uint32_t *>(std::malloc(std::size_t(bytes))));
    }

    if (!ResultPrinting::RunPrintDialog(printer))
        return;
    if (!buffer || !image) {
        runMessageBox(QMessageBox::Warning, tr("Warnung"), tr("Nicht genug Arbeitsspeicher vorhanden."), QString(),
                      tr("Ok"));
        return;
    }

    bool printed = false;
    {
        HDRProgressThread progress(1, 0);
        HDRProgressThread::OpenCategory(kPrintProgressCategory, false);
        HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Druck wird vorbereitet"));
        HDRProgressThread::AddMessage(kPrintProgressCategory, 0.0f);
        int converted;
        {
            // The page is converted by bands on the core's task pool: the core
            // is taken for it, so a full-size run in the background ends at
            // its next look first.
            MP_CoreLock core;
            converted = MP_UI_ConvertRGB48toARGB8888(width, height, image, buffer.get());
        }
        if (converted == 0) {
            HDRProgressThread::AddMessage(kPrintProgressCategory, 0.05f);
            const QImage page(reinterpret_cast<const uchar *>(buffer.get()), width, height, qsizetype(width) * 4,
                              QImage::Format_ARGB32);
            HDRProgressThread::AddMessage(kPrintProgressCategory, 0.1f);
            QPainter painter;
            // A printer that cannot start (a PDF file that cannot be
            // created, say) or finish the job is reported, not taken for a
            // printed page.
            if (painter.begin(&printer)) {
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                HDRProgressThread::AddMessage(kPrintProgressCategory, 0.15f);
                ResultPrinting::DrawOnPage(painter, page);
                HDRProgressThread::AddMessage(kPrintProgressCategory, 0.95f);
                printed = painter.end();
            }
        }
        HDRProgressThread::AddMessage(kPrintProgressCategory, 1.0f);
    }
    if (!printed)
        runMessageBox(QMessageBox::Warning, tr("Warnung"), tr("Das Ergebnisbild konnte nicht gedruckt werden."),
                      QString(), tr("Ok"));
}

// ---- Tool launchers ----------------------------------------------------------------

void HDRMainWindow::runBatchProcessing(int hdrMode)
{
    if (m_sPluginType == QLatin1String("FILTER")) {
        ShowFilterPluginModeInformation(2);
        return;
    }
    if (m_pExposureSeries && !newProject())
        return;
    // The RAW options of the batch are chosen first.
    rawDevelopment();
    HandleStatisticValue(QStringLiteral("m_iBatchProcessingOpened"), 1);
    runBatchWindowAndTakeOver(0, hdrMode);
}

void HDRMainWindow::prepareBatchWindowHost()
{
    SBatchWindowHost &host = HDRBatchWindow::Host();
    host.previewMode = [] {
        COptions *options = COptions::getInstancePtr();
        return options ? options->m_bPreviewMode : true;
    };
    host.setPreviewMode = [](bool on) {
        if (COptions *options = COptions::getInstancePtr())
            options->m_bPreviewMode = on;
    };
    host.loadTexturesIfNeeded = [this] { LoadAllTexturesIfNeeded(); };
    host.lastDialogPath = [this] { return pathfromFolderSettings(QStringLiteral("lastDialogPath")); };
    host.rememberDialogPath = [this](const QString &folder) {
        pathToFolderSettings(folder, QStringLiteral("lastDialogPath"), false);
    };
    const auto box = [](QCheckBox *HDROptionsWindow::*member) {
        return [member] { return g_pOptionsWindow && g_pOptionsWindow->*member && (g_pOptionsWindow->*member)->isChecked(); };
    };
    host.batchRecursive = box(&HDROptionsWindow::m_pBatchRecsursiveCheckBox);
    host.batchAutoLoad = box(&HDROptionsWindow::m_pBatchAutoLoadCheckBox);
    host.autoAddExtension = box(&HDROptionsWindow::m_pBatchAutoAddExtensionCheckBox);
    const auto folder = [](HDROptionsWindow::EPaths which) {
        return [which] { return g_pOptionsWindow ? g_pOptionsWindow->GetPath(which) : QString(); };
    };
    host.seriesFolder = folder(HDROptionsWindow::eSERIES);
    host.singleFolder = folder(HDROptionsWindow::eSINGLE);
    host.resultsFolder = folder(HDROptionsWindow::eRESULTS);
    host.showRawDevelopment = [this] {
        if (m_pRAWDevelopmentWindow)
            m_pRAWDevelopmentWindow->setVisible(true);
    };
    host.connectRawDevelopmentClosed = [this](QObject *receiver, std::function<void()> slot) {
        if (m_pRAWDevelopmentWindow)
            connect(m_pRAWDevelopmentWindow, &HDRRAWDevelopmentWindow::closed, receiver, std::move(slot));
    };
    // The HDR presets are the operator dock's.
    static CFixedHDRPresetList noPresets({tr("Standard")});
    host.hdrPresets = dynamic_cast<IBatchHDRPresetList *>(m_pHDROperatorDockHost.get());
    if (!host.hdrPresets)
        host.hdrPresets = &noPresets;
}

void HDRMainWindow::runBatchWindowAndTakeOver(int windowMode, int hdrMode)
{
    std::vector<SExposure> series;
    QStringList files;
    if (m_pBatchWindow) {
        m_pBatchWindow->setWindowMode(windowMode);
        m_pBatchWindow->setHDRMode(hdrMode);
        m_pBatchWindow->exec();
        series.swap(m_pBatchWindow->m_vecSeriesToOpen);
        files = m_pBatchWindow->m_lstFilesToOpen;
    }
    MP_ClearBuffer();
    if (!series.empty()) {
        loadExposureLatitudeVecSExp(series, true);
    } else if (files.isEmpty()) {
        if (saveProjectAct)
            saveProjectAct->setEnabled(false);
        newProject();
    } else {
        loadExposureLatitude(files, true);
    }
}

void HDRMainWindow::rawModule()
{
    if (m_pOptionsWindow && m_pOptionsWindow->m_pAutoUndoRAWCheckBox &&
        m_pOptionsWindow->m_pAutoUndoRAWCheckBox->isChecked())
        SetUndo();
    HandleStatisticValue(QStringLiteral("m_iRawWindowOpened"), 1);
    MP_ClearBuffer();
    if (m_pImagePreview)
        m_pImagePreview->RememberImagePosition();
    const bool previews = postProcessingAct && postProcessingAct->isChecked() && m_pPresetsDockWidget;
    if (previews)
        m_pPresetsDockWidget->StopAllPreviews();
    if (m_pRawModule) {
        // Apply develops the whole series with the window's settings.
        m_pRawModule->SetApplyHandler([this](MP_RAWADJUST_DATA data) { UpdateRAWAdjust(data); });
        m_pRawModule->Show();
    }
    if (m_pImagePreview)
        m_pImagePreview->RecoverImagePosition();
    if (previews && postProcessingAct->isChecked() && m_pPresetsDockWidget)
        m_pPresetsDockWidget->CreateAllPreviews(true);
}
