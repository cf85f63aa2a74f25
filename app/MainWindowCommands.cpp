// The main window's side of the presets dock (choosing a preset, rendering
// thumbnails, switching between preview and full size) and small commands:
// the undo level display, the filter-plug-in notices and the mean of an
// exposure's weights.

#include "app/COptions.h"
#include "app/HDRMainWindow.h"
#include "images/exposureseries.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "processing/ProcessingDocks.h"
#include "processing/ProcessingWindows.h"
#include "views/HDRImagePreview.h"

#include <QAction>
#include <QIcon>

#include <cstdint>

namespace {

// The image the presets work on: the injected series of the engine's
// environment, else the program's current series.
template <class F>
void WithSeries(F &&f)
{
    const auto &current = CPostProcessing::Environment().currentSeries;
    CPostProcessingSeriesOf<CExposureSeries> programSeries(g_pExposureSeries);
    IPostProcessingSeries *series = current ? current() : (g_pExposureSeries ? &programSeries : nullptr);
    f(series);
}

bool HasImage(IPostProcessingSeries *series)
{
    return series && series->GetBuffer() && series->GetPreviewBuffer() && series->GetWidth() > 0 &&
           series->GetPreviewWidth() > 0;
}

} // namespace

void HDRMainWindow::preparePresetsDock()
{
    HDRPresetsDockWidget::SetAddonPresetPrefixProvider([this](int n) {
        return AddonIsValid(n) ? AddonGetPresetPrefix(n) : QString();
    });
}

void HDRMainWindow::connectPresetsDock()
{
    if (!m_pPresetsDockWidget)
        return;
    connect(m_pPresetsDockWidget,
            qOverload<CPostProcessing *, HDRPresetGroupBox *>(&HDRPresetsDockWidget::updatePostProcessing), this,
            qOverload<CPostProcessing *, HDRPresetGroupBox *>(&HDRMainWindow::updatePostProcessing));
    connect(m_pPresetsDockWidget,
            qOverload<CPostProcessing *, HDRPresetGroupBox *, bool>(&HDRPresetsDockWidget::updatePostProcessing),
            this, qOverload<CPostProcessing *, HDRPresetGroupBox *, bool>(&HDRMainWindow::updatePostProcessing));
    connect(m_pPresetsDockWidget, &HDRPresetsDockWidget::combineClicked, this, &HDRMainWindow::presetCombineClicked);
    // A changed panel of the post-processing dock runs the current preset
    // again.
    if (m_pPostProcessingDockWidget)
        connect(m_pPostProcessingDockWidget, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, this,
                &HDRMainWindow::updateCurrentPostProcessing);
}

void HDRMainWindow::ShowFilterPluginModeInformation(int type)
{
    static const char *const kTexts[] = {
        QT_TR_NOOP("Veränderungen an der Bildgröße können im Filter-Plugin-Modus nicht ausgeführt werden."),
        QT_TR_NOOP("Neue Bilddaten können im Filter-Plugin-Modus nicht eingeladen werden."),
        QT_TR_NOOP("Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden."),
        QT_TR_NOOP("Bildbrowser können im Filter-Plugin-Modus nicht verwendet werden."),
        QT_TR_NOOP("Filter-Plugin-Daten können nicht im Stand-Alone-Modus geladen werden. Bitte schließen Sie den "
                   "Stand-Alone-Modus."),
        QT_TR_NOOP("Während des Filter-Plugin-Modus können Bilddaten nur exklusiv an das Filter-Plugin versandt "
                   "werden."),
    };
    if (type < 0 || type > 5)
        return;
    showNotice(tr("Info"), tr(kTexts[type]));
}

void HDRMainWindow::setUndoLevel(int level)
{
    m_iUndoLevel = level < 0 ? -1 : level;
    if (m_iUndoLevel > m_iUndoLevelMax)
        m_iUndoLevelMax = m_iUndoLevel;
    if (!getUndoAct)
        return;
    getUndoAct->setEnabled(m_iUndoLevel >= 0);
    QString icon;
    if (m_iUndoLevel < 0)
        icon = QStringLiteral("UndoLaden");
    else if (m_iUndoLevel >= 10)
        icon = QStringLiteral("UndoLaden10p");
    else
        icon = QStringLiteral("UndoLaden%1").arg(m_iUndoLevel + 1, 2, 10, QLatin1Char('0'));
    getUndoAct->setIcon(QIcon::fromTheme(icon));
    getUndoAct->setProperty("iconName", icon);
}

double HDRMainWindow::GetAverageWeightFromExposure(const unsigned short *buffer, int width, int height)
{
    // An empty buffer has no mean; 0 keeps the callers' comparisons finite.
    if (!buffer || width <= 0 || height <= 0)
        return 0.0;
    std::uint64_t total = 0;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    for (std::size_t i = 0; i < count; ++i)
        total += buffer[i];
    return double(total) / double(count);
}

void HDRMainWindow::updatePostProcessing(CPostProcessing *processing, HDRPresetGroupBox *card)
{
    HDRPresetTimerStopHelper guard;
    updateDockWidgets(eDockPresets);
    if (m_pImagePreview)
        m_pImagePreview->SetRefreshButtonEnabled(false);
    if (!processing)
        return;
    if (COptions *options = COptions::getInstancePtr(); options && !options->m_bRealTime)
        processing->m_bReloaded = true;
    updatePostProcessing(processing, card, false);
}

void HDRMainWindow::updatePostProcessing(CPostProcessing *processing, HDRPresetGroupBox *card, bool thumbnail)
{
    HDRPresetTimerStopHelper guard;
    if (!processing)
        return;
    if (thumbnail) {
        if (card)
            card->UpdatePostProcessingInternal();
        if (!processing->m_bReloaded)
            return;
    }
    m_pCurrentPostProcessing = processing;
    processing->m_bReloaded = false;
    updateCurrentPostProcessing();
    if (m_pPresetsDockWidget)
        m_pPresetsDockWidget->resetCalculatedStates();
    if (card)
        card->m_bCurrentPreset = true;
}

void HDRMainWindow::updateCurrentPostProcessing()
{
    HDRPresetTimerStopHelper guard;
    if (!m_pCurrentPostProcessing)
        return;
    WithSeries([this](IPostProcessingSeries *series) {
        if (!HasImage(series))
            return;
        const bool preview = IsPreviewMode();
        const QSize size = preview ? QSize(series->GetPreviewWidth(), series->GetPreviewHeight())
                                   : QSize(series->GetWidth(), series->GetHeight());
        m_pCurrentPostProcessing->SetAccordingExposureSeries(series);
        if (CPostProcessing::InitBuffer(preview ? series->GetPreviewBuffer() : series->GetBuffer(), size, size,
                                        false)) {
            m_pCurrentPostProcessing->Process(unsigned(series->GetWidth()), unsigned(series->GetHeight()), false);
            if (m_pImagePreview)
                m_pImagePreview->SetPixmap(m_pCurrentPostProcessing->CreatePixmap(true, false));
        }
        m_pCurrentPostProcessing->SetAccordingExposureSeries(nullptr);
    });
}

void HDRMainWindow::previewModeToggled(bool preview)
{
    HDRPresetTimerStopHelper guard;
    if (COptions *options = COptions::getInstancePtr())
        options->m_bPreviewMode = preview;
    if (g_pExposureSeries && g_pExposureSeries->GetCount() > 0) {
        g_pExposureSeries->HasStateChanged(true);
        g_pExposureSeries->HDR(false, true);
    }
    updateCurrentPostProcessing();
    if (m_pImagePreview) {
        m_pImagePreview->SetRefreshButtonEnabled(false);
        m_pImagePreview->actualSizeClicked();
    }
}

void HDRMainWindow::presetCombineClicked()
{
    HDRPresetTimerStopHelper guard;
    if (m_pPresetCombineWindow)
        m_pPresetCombineWindow->exec();
}
