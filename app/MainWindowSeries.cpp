// Changes of the series and the HDR view: an exposure switched on or off,
// deleted, re-weighted or re-exposed, the fusion operator or de-ghosting
// changed, the source geometry or the border display switched, and the
// single exposures and histograms the view shows instead of the fused image.

#include "app/HDRMainWindow.h"
#include "editors/crop/CropWindow.h"

#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/base/IProject.h"
#include "gui/widgets/HDRSlider.h"
#include "images/windows/RawWindows.h"
#include "processing/PostProcessing.h"
#include "processing/ProcessingDocks.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/ViewDocks.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

// Carries changes of the exposure series through to the fused image and the screen. A change
// typically takes three steps: RememberState keeps the old state, the setting is altered, and
// recalculateSeries fuses again and refreshes the display, or only enables the refresh button when
// real-time mode is off. UpdateHDRForced fuses without asking for that mode. The viewing methods
// share m_pDisplayedExposure: null stands for the fused result, otherwise it is the single
// exposure displayExposure put on screen, and the histogram methods choose their source by it.
QSize HDRMainWindow::histogramDockBox() const
{
    return m_pHistogramDock && m_pHistogramDock->m_pHistogramLabel ? m_pHistogramDock->m_pHistogramLabel->size()
                                                                    : QSize(-1, -1);
}

// Fuses the series and redraws only if HDR reports a new result. The last three arguments go
// unchanged to updateExposureDisplay; force goes to HDR.
void HDRMainWindow::recalculateSeries(bool force, bool keep, bool showImage, bool dockFlag)
{
    if (!m_pExposureSeries)
        return;
    // Outside real-time mode nothing is fused, not even with force set; the enabled refresh button
    // tells the user that the image is out of date.
    if (!IsRealTimeMode()) {
        if (m_pImagePreview)
            m_pImagePreview->SetRefreshButtonEnabled(true);
        return;
    }
    bool fresh = false;
    {
        // The inner block destroys the progress report before updateExposureDisplay starts.
        HDRProgressThread progress(1, unsigned(getProgressThreadDelay()));
        fresh = m_pExposureSeries->HDR(force, true);
    }
    if (fresh)
        updateExposureDisplay(keep, showImage, dockFlag);
}

void HDRMainWindow::activateExposure(CExposure *exposure, bool active)
{
    if (exposure && m_pExposureSeries) {
        // The old state must be remembered before the flag is written, otherwise old and new state
        // would be the same in a later comparison.
        m_pExposureSeries->RememberState();
        exposure->m_bActive = active;
        recalculateSeries(false, false, true, false);
    }
    updateDockWidgets(eDockExposureSeries);
}

void HDRMainWindow::deleteExposure(CExposure *exposure)
{
    // Exists turns away an exposure that has already left the series, so a second request for the
    // same one only refreshes the dock.
    if (exposure && m_pExposureSeries && m_pExposureSeries->Exists(exposure)) {
        {
            HDRProgressThread progress(1, unsigned(getProgressThreadDelay()));
            m_pExposureSeries->Remove(exposure, true, false);
        }
        // The deleted exposure can no longer be the displayed one.
        if (m_pDisplayedExposure == exposure)
            m_pDisplayedExposure = nullptr;
        updateExposureDisplay(false, true, false);
        if (m_pImagePreview)
            m_pImagePreview->SetRefreshButtonEnabled(false);
    }
    updateDockWidgets(eDockExposureSeries);
}

// Takes over a new weight and fuses only if the series differs from the state remembered just
// before the write.
void HDRMainWindow::globalWeightChanged(CExposure *exposure, f32 weight)
{
    if (exposure && m_pExposureSeries) {
        // A weight set by a preset is marked -1 and keeps the preset; any
        // other weight is the user's own.
        if (exposure->m_fGlobalWeight != -1.0f && m_pExposureSeriesDock)
            m_pExposureSeriesDock->ResetPresetToIndex(0);
        // The preset test above has to run before the weight is overwritten, as it reads the old
        // value: going from -1 to 1.5 keeps the preset, going from 1.5 to 2 resets it to index 0.
        m_pExposureSeries->RememberState();
        exposure->m_fGlobalWeight = weight;
        if (m_pExposureSeries->HasStateChanged(false))
            recalculateSeries(false, true, true, true);
    }
    updateDockWidgets(eDockExposureSeries);
}

// Gives an exposure a new exposure value. A synthetic one is derived again from the master,
// another one is re-exposed itself, and a changed master pulls its synthetic exposures along.
void HDRMainWindow::synExposureValueChanged(CExposure *exposure, f32 value)
{
    if (!exposure || !m_pExposureSeries || value == exposure->m_fExposureValue ||
        !m_pExposureSeries->Exists(exposure)) {
        // The dock is refreshed even when nothing is changed, so its controls are brought back in
        // line with the series.
        updateDockWidgets(eDockExposureSeries);
        return;
    }
    const bool realTime = IsRealTimeMode();
    bool fresh = false;
    m_pExposureSeries->RememberState();
    {
        // The report ends before the display is refreshed.
        HDRProgressThread progress(1, unsigned(getProgressThreadDelay()));
        CExposure *master = m_pExposureSeries->GetMaster();
        // Without a master, or when the exposure is the master itself, there is no other image to
        // derive from, so the branch below re-exposes it directly.
        if (exposure->m_bSynthetic && master && master != exposure) {
            exposure->Synthetic(master, value);
        } else {
            exposure->ReExpose(value);
            // Synthetic exposures are built from the master's data and would keep the old exposure
            // if they were not updated here, ahead of the fusion.
            if (exposure == master)
                m_pExposureSeries->UpdateSynthetics();
        }
        if (realTime)
            fresh = m_pExposureSeries->HDR(false, true);
    }
    // With real-time mode off the display is refreshed although no fusion ran, because the
    // exposure itself has changed; with it on, only a fresh result is worth a redraw.
    if (!realTime || fresh)
        updateExposureDisplay(true, true, true);
    if (m_pDisplayedExposure)
        updateHistogram();
    if (!realTime && m_pImagePreview)
        m_pImagePreview->SetRefreshButtonEnabled(true);
    updateDockWidgets(eDockExposureSeries);
}

void HDRMainWindow::displayExposureColour(CExposure *exposure) { displayExposure(exposure, true); }

void HDRMainWindow::displayExposureWeightmap(CExposure *exposure) { displayExposure(exposure, false); }

// Works as a switch: asking again for the exposure already on screen, in the same kind of view,
// returns to the fused result. Going from the colour image to the weight map of the same exposure
// is a new view, not a return.
void HDRMainWindow::displayExposure(CExposure *exposure, bool colour)
{
    if (exposure) {
        if (m_pDisplayedExposure == exposure && m_bDisplayedAsColour == colour) {
            showResultImage();
        } else {
            if (m_pImagePreview) {
                const QPixmap pixmap =
                    colour ? exposure->CreatePixmap(-1, -1) : exposure->CreatePixmapFromWeightmap(-1, -1);
                // A null pixmap leaves the previous picture in place instead of blanking the view.
                if (!pixmap.isNull())
                    m_pImagePreview->SetPixmap(pixmap);
            }
            const QSize box = histogramDockBox();
            updateHistogramDisplay(exposure, false, box.width(), box.height(), true);
            if (m_pExifDock)
                m_pExifDock->UpdateExif(exposure);
            // Both members are stored together, as the switch test above compares them as a pair
            // on the next call.
            m_pDisplayedExposure = exposure;
            m_bDisplayedAsColour = colour;
        }
    }
    updateDockWidgets(eDockExposureSeries);
}

void HDRMainWindow::showResultImage()
{
    if (m_pExposureSeries) {
        if (m_pImagePreview) {
            const QPixmap pixmap = m_pExposureSeries->CreatePixmap(-1, -1);
            if (!pixmap.isNull())
                m_pImagePreview->SetPixmap(pixmap);
        }
        if (m_pExifDock)
            m_pExifDock->UpdateExif(m_pExposureSeries->GetMaster());
        const QSize box = histogramDockBox();
        updateHistogramDisplay(m_pExposureSeries, false, box.width(), box.height(), true);
        // Null marks the fused result as displayed; updateHistogram and showHistogram then take
        // the whole series as their source.
        m_pDisplayedExposure = nullptr;
    }
    if (m_pExposureSeriesDock)
        m_pExposureSeriesDock->resetLabelHighlights();
    if (m_pPresetsDockWidget && m_pPresetsDockWidget->isVisible())
        m_pPresetsDockWidget->resetLabelHighlights();
}

// prepareExposureSeries stands between RememberState and HasStateChanged, so a difference it
// brings into the series is what triggers the fusion.
void HDRMainWindow::operatorUpdated()
{
    if (m_pExposureSeries) {
        m_pExposureSeries->RememberState();
        prepareExposureSeries();
        // The keep argument is the opposite of m_bDisplayedAsColour: it is true after a weight map
        // was displayed and false after a colour image.
        if (m_pExposureSeries->HasStateChanged(false))
            recalculateSeries(false, !m_bDisplayedAsColour, true, true);
    }
    updateDockWidgets(eDockHDROperator);
}

// Leaves out the comparison of states and passes force. The de-ghosting methods need this, as they
// change weight maps rather than an operator setting. Real-time mode still decides whether the
// fusion runs now.
void HDRMainWindow::operatorUpdatedForced()
{
    if (m_pExposureSeries) {
        m_pExposureSeries->RememberState();
        prepareExposureSeries();
        recalculateSeries(true, !m_bDisplayedAsColour, true, true);
    }
    updateDockWidgets(eDockHDROperator);
}

// Fuses at once, whatever the real-time mode. With refresh false the view and the dock keep their
// old content until the caller updates them.
void HDRMainWindow::UpdateHDRForced(bool refresh)
{
    if (!m_pExposureSeries)
        return;
    {
        HDRProgressThread progress(1, unsigned(getProgressThreadDelay()));
        m_pExposureSeries->HDR(true, true);
    }
    if (refresh) {
        updateExposureDisplay(false, true, false);
        updateDockWidgets(eDockExposureSeries);
    }
}

void HDRMainWindow::DeGhostHDROnly()
{
    if (m_pExposureSeries)
        operatorUpdatedForced();
}

// With again false only the maps are cleared and the fused image stays as it is, which leaves the
// new fusion to the caller.
void HDRMainWindow::DeGhostErase(bool again)
{
    if (!m_pExposureSeries)
        return;
    m_pExposureSeries->ClearManualWeightmaps();
    if (again)
        operatorUpdatedForced();
}

void HDRMainWindow::DeGhostFull(bool again)
{
    if (!m_pExposureSeries)
        return;
    {
        // This report must end before operatorUpdatedForced, which can open one of its own through
        // recalculateSeries.
        HDRProgressThread progress(1, 0);
        m_pExposureSeries->ClearManualWeightmaps();
        m_pExposureSeries->CalcDeGhostWeights(GetRawImportOptions().deGhostStrength);
    }
    if (again)
        operatorUpdatedForced();
}

void HDRMainWindow::showHeatmapClicked()
{
    if (!m_pExposureSeries)
        return;
    // In full screen the exposure dock may be hidden, so the checked action counts as visible too.
    const bool visible = (m_pExposureSeriesDock && m_pExposureSeriesDock->isVisible()) ||
                         (showFullscreenAct && showFullscreenAct->isChecked());
    {
        HDRProgressThread progress(1, unsigned(getProgressThreadDelay() / 2));
        m_pExposureSeries->HasStateChanged(true);
        m_pExposureSeries->HDR(false, true);
    }
    updateExposureDisplay(true, visible, true);
}

void HDRMainWindow::editWeightMaps(bool)
{
    // Gamma mode, limits and heatmap are set first, so that the display update below already draws
    // with them. The bool parameter is not used.
    MP_UI_SetDisplayGammaHDRMode(1);
    if (m_pImagePreview) {
        m_pImagePreview->DisableShowLimits();
        m_pImagePreview->EnableShowHeatmap();
    }
    updateExposureDisplay(false, true, false);
    UpdateCompareWindow();
}

void HDRMainWindow::editExposureLatitude()
{
    editWeightMaps(false);
    if (m_pExposureSeriesDock && m_pExposureSeriesDock->isHidden())
        showResultImage();
    // With no current post-processing, the histogram methods have nothing to draw while the
    // exposure dock is not visible.
    m_pCurrentPostProcessing = nullptr;
    updateDockWidgets(eDockExposureSeries);
    UpdateCompareWindow();
}

void HDRMainWindow::forcedPostProcessingAfterSourceChange()
{
    // Runs only while the exposure dock exists but is not visible; with the dock visible, the view
    // shows the series and not a post-processed image.
    if (!m_pExposureSeriesDock || m_pExposureSeriesDock->isVisible())
        return;
    if (m_pCurrentPostProcessing) {
        // The local pointer makes sure the flag is cleared on the same object that got it, even if
        // the update changes m_pCurrentPostProcessing.
        CPostProcessing *pp = m_pCurrentPostProcessing;
        pp->m_bReloaded = true;
        updateCurrentPostProcessing();
        pp->m_bReloaded = false;
    }
    if (m_pPresetsDockWidget)
        m_pPresetsDockWidget->CreateAllPreviews(true);
    if (m_pImagePreview)
        m_pImagePreview->SetRefreshButtonEnabled(false);
}

void HDRMainWindow::geometryClicked()
{
    if (!m_pExposureSeries)
        return;
    // A following crop starts from the new full image.
    if (m_pCropWindow)
        m_pCropWindow->Reset(true, false);
    {
        HDRProgressThread progress(1, unsigned(getProgressThreadDelay()));
        m_pExposureSeries->HasStateChanged(true);
        m_pExposureSeries->HDR(true, false);
    }
    // The picture is handed to the view only while the exposure dock is visible; otherwise the
    // next call renders it through the post-processing.
    updateExposureDisplay(true, m_pExposureSeriesDock && m_pExposureSeriesDock->isVisible(), true);
    forcedPostProcessingAfterSourceChange();
}

void HDRMainWindow::showLimitsClicked()
{
    if (!m_pExposureSeries)
        return;
    // No fusion is needed here, since only the drawing of the fused image changes.
    updateExposureDisplay(true, m_pExposureSeriesDock && m_pExposureSeriesDock->isVisible(), false);
    forcedPostProcessingAfterSourceChange();
}

void HDRMainWindow::updateHistogram()
{
    if (!m_pExposureSeries)
        return;
    const QSize box = histogramDockBox();
    if (m_pExposureSeriesDock && m_pExposureSeriesDock->isVisible()) {
        // The cast gives both branches of the conditional the common type IExposure.
        IExposure *shown = m_pDisplayedExposure ? static_cast<IExposure *>(m_pDisplayedExposure) : m_pExposureSeries;
        updateHistogramDisplay(shown, false, box.width(), box.height(), true);
    } else if (m_pCurrentPostProcessing) {
        updateHistogramDisplay(nullptr, true, box.width(), box.height(), true);
    }
    // If the view itself shows a histogram, it is redrawn as well. This cannot loop, as
    // showHistogram calls updateHistogramDisplay directly.
    if (m_pImagePreview && m_pImagePreview->IsHistogram())
        showHistogram();
}

void HDRMainWindow::showHistogram()
{
    if (!m_pExposureSeries)
        return;
    if (m_pExposureSeriesDock && m_pExposureSeriesDock->isVisible()) {
        IExposure *shown = m_pDisplayedExposure ? static_cast<IExposure *>(m_pDisplayedExposure) : m_pExposureSeries;
        updateHistogramDisplay(shown, false, -1, -1, false);
    } else if (m_pCurrentPostProcessing) {
        const bool preview = IsPreviewMode();
        // The histogram takes the image's own size here, the preview size in preview mode, unlike
        // updateHistogram, which uses the size of the dock's label.
        updateHistogramDisplay(nullptr, true, preview ? m_pExposureSeries->m_iWidthPrev : m_pExposureSeries->m_iWidth,
                               preview ? m_pExposureSeries->m_iHeightPrev : m_pExposureSeries->m_iHeight, false);
    }
    if (m_pImagePreview)
        m_pImagePreview->SetIsHistogram(true);
}

// While a project loads, the participants' loading must not switch docks:
// both highlights then do nothing.
void HDRMainWindow::highlightPresetsDockWidget()
{
    if (!IProject::s_bLoading && IsPostProcessingActChecked())
        updateDockWidgets(eDockPresets);
}

void HDRMainWindow::highlightPostProcessingDockWidget()
{
    if (!IProject::s_bLoading && m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->isVisible())
        updateDockWidgets(eDockPostProcessing);
}

void HDRMainWindow::ClearAllSelectedExposureDockStates()
{
    if (m_pExposureSeriesDock && m_pExposureSeries)
        m_pExposureSeriesDock->ClearAllSelectedStates(m_pExposureSeries);
}

// Sets the constant mode 0; no setting is read here.
void HDRMainWindow::TonemappingStyleModeFromSettings() { MP_UI_SetToneMappingStyleMode(0); }
