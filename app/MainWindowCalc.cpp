// Calculation control: what a change recalculates and at which size, the
// hold on the preset previews while a calculation runs, the buffers other
// parts read, and the refresh of every display that shows the result.

#include "app/HDRMainWindow.h"
#include "gui/widgets/HDRExposureLabel.h"
#include "processing/HDRPresetGroupBox.h"

#include "app/COptions.h"
#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/runtime/MP_settings.h"
#include "editors/geometry/GeometryPainter.h"
#include "editors/stencil/StencilPainter.h"
#include "gui/base/AppServices.h"
#include "gui/base/CalculationHold.h"
#include "gui/base/HDRProgressThread.h"
#include "images/ImageServices.h"
#include "images/windows/RawWindows.h"
#include "processing/FullSizeRun.h"
#include "processing/PostProcessing.h"
#include "processing/ProcessingDocks.h"
#include "views/CCompareDockWidget.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRImagePreview.h"
#include "gui/widgets/HDRSlider.h"
#include "views/ViewDocks.h"

#include <QAction>
#include <QPointer>
#include <QToolBar>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QCoreApplication>

#include <cstring>
#include <iostream>
#include <memory>

namespace {

// What the main window's own series asks of the window.
class CSeriesHost : public IExposureSeriesHost
{
public:
    explicit CSeriesHost(HDRMainWindow &w) : m_w(w) {}
    void EnableSaveProjectAction() override
    {
        if (m_w.saveProjectAct)
            m_w.saveProjectAct->setEnabled(true);
    }
    int IncrementRecalculationCounter() override { return ++m_w.m_iChangeCounter; }
    void TimelineSetAllUnselected() override { m_w.SetTimelineAllUnselected(); }
    void UpdateWindowTitle() override { m_w.updateWindowTitle(); }
    void FitToScreenOnFirstCalculation() override { m_w.FitToScreenOnFirstCalculation(); }
    bool IsPostProcessingDockVisible() const override
    {
        return m_w.m_pPostProcessingDockWidget && m_w.m_pPostProcessingDockWidget->isVisible();
    }
    void UpdateCompareWindow() override { m_w.UpdateCompareWindow(); }
    // The operator dock's "Kompression" slider (0..1), as the series'
    // fusion record carries it; 0 before the dock exists.
    float HDRCompression() const override
    {
        const HDROperatorDockWidget *dock = g_pHDROperatorDockWidget;
        return dock && dock->m_pSigmoidSlider ? dock->m_pSigmoidSlider->GetValueF() : 0.0f;
    }
    void ShowCriticalOutOfMemory() override {}
    int WeightPresetIndex() const override
    {
        return m_w.m_pExposureSeriesDock ? m_w.m_pExposureSeriesDock->GetPresetIndex() : -1;
    }
    // Alignment, latitude optimisation and de-ghosting by the RAW
    // development window's options.
    void AlignAndOptimizeFromDialog(CExposureSeries &series, CExposure *exposure, bool flag) override
    {
        series.AlignAndOptimize(GetRawImportOptions(), exposure, flag);
    }
    void OnlineStatisticCallCounter(const QString &counter) override { m_w.OnlineStatisticCallCounter(counter); }
    void HandleStatisticValue(const QString &counter, int value) override
    {
        m_w.HandleStatisticValue(counter, value);
    }

private:
    HDRMainWindow &m_w;
};

// What a post-processing run asks of the window.
class CPostProcessingHost : public IPostProcessingHost
{
public:
    explicit CPostProcessingHost(HDRMainWindow &w) : m_w(w) {}
    void FitToScreenOnFirstCalculation() override { m_w.FitToScreenOnFirstCalculation(); }
    void EnableSaveProjectAction() override
    {
        if (m_w.saveProjectAct)
            m_w.saveProjectAct->setEnabled(true);
    }
    int IncreaseRunCounter() override { return ++m_w.m_iChangeCounter; }
    void UnselectTimeline() override { m_w.SetTimelineAllUnselected(); }
    void UpdateWindowTitle() override { m_w.updateWindowTitle(); }
    void SetRefreshButtonEnabled(bool on) override
    {
        if (m_w.m_pImagePreview)
            m_w.m_pImagePreview->SetRefreshButtonEnabled(on);
    }
    void SetNextRefreshButtonEnabledIgnore(bool on) override
    {
        if (m_w.m_pImagePreview)
            m_w.m_pImagePreview->SetNextRefreshButtonEnabledIgnore(on);
    }
    void HandleStatistic(const QString &key, int value) override { m_w.HandleStatisticValue(key, value); }

private:
    HDRMainWindow &m_w;
};

bool realTime()
{
    const COptions *options = COptions::getInstancePtr();
    return options ? options->m_bRealTime : true;
}

bool previewMode()
{
    const COptions *options = COptions::getInstancePtr();
    return options ? options->m_bPreviewMode : false;
}

// Whether the preview just calculated in preview mode is followed by a
// full-size run in the background: when its small render lacked a
// picture-wide figure that only the full size holds (the run says so) or
// its look is drawn from detail finer than the render's pixel, and
// a detached full-size run makes the picture a save makes. The painted
// adjustments and the stencil copy read the program's windows, which a run
// on another thread does not reach: with them the preview stays the fast
// one.
bool wantsFullSizeRun(const CPostProcessing &pp, const CStencilPainter *stencils)
{
    const bool stencilCopy =
        MP_UI_GetPPStencilCopyMode() != 0 && stencils && stencils->PackedStencils().uiNumStencils > 0;
    return (pp.LacksRenderFigures() || pp.DrawsFromFinerDetail()) && !HDRMainWindow::HasPaintedAdjustments() &&
           !stencilCopy;
}

// The post-processing report: categories 5, 34, 35, 36 and its title.
void openPostProcessingReport()
{
    for (unsigned c : {5u, 34u, 35u, 36u})
        HDRProgressThread::OpenCategory(c, false);
    HDRProgressThread::AddMessage(5, QCoreApplication::translate("HDRMainWindow", "Berechne Post Processing"), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Schärfen"));
}

} // namespace

void HDRMainWindow::connectCalculationControl()
{
    m_pSeriesHost = std::make_unique<CSeriesHost>(*this);
    m_pPostProcessingHost = std::make_unique<CPostProcessingHost>(*this);
    m_pFullSizePreview = std::make_unique<CFullSizeRun>(CFullSizeRun::ePreview);
    connect(m_pFullSizePreview.get(), &CFullSizeRun::finished, this, [this] {
        showFullSizePreview(m_pFullSizePreview->Result(), m_pFullSizePreview->ResultSize());
        m_pFullSizePreview->DropResult();
    });
    // The cards that found the core taken by the preview's run render on
    // once it ended, unless a calculation of the main window holds them.
    connect(m_pFullSizePreview.get(), &CFullSizeRun::ended, this, [] {
        if (g_pHDRPresetsDockWidget && HDRPresetTimerStopHelper::m_uiRefCnt == 0 &&
            !g_pHDRPresetsDockWidget->PreviewTimer().isActive())
            g_pHDRPresetsDockWidget->PreviewTimer().start(20);
    });
    CPostProcessing::Environment().pHost = m_pPostProcessingHost.get();
    // The series works at the size and in the mode the options say: with the
    // preview flag set the fusion runs on the preview buffers only.
    ImageServices::SetModeSource([] { return previewMode(); }, [] { return realTime(); });
    connect(loadImageAct, &QAction::triggered, this, &HDRMainWindow::loadImageFromAction);
    connect(imageBrowserAct, &QAction::triggered, this, &HDRMainWindow::exposureSeriesBrowse);
    connect(postProcessingAct, &QAction::triggered, this, &HDRMainWindow::postProcessingFromAction);
    if (m_pPresetsDockWidget)
        connect(m_pPresetsDockWidget,
                qOverload<CPostProcessing *, HDRPresetGroupBox *, bool>(&HDRPresetsDockWidget::updatePostProcessing),
                this, &HDRMainWindow::updatePostProcessingSlot);
    if (m_pPostProcessingDockWidget)
        connect(m_pPostProcessingDockWidget, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, this,
                &HDRMainWindow::updateCurrentPostProcessing);
    if (m_pImagePreview) {
        connect(m_pImagePreview, &HDRImagePreview::showLimitsClicked, this, &HDRMainWindow::showLimitsClicked);
        connect(m_pImagePreview, &HDRImagePreview::showHeatmapClicked, this, &HDRMainWindow::showHeatmapClicked);
        connect(m_pImagePreview, &HDRImagePreview::geometryClicked, this, &HDRMainWindow::geometryClicked);
        connect(m_pImagePreview, &HDRImagePreview::weightSliderUpdated, this, &HDRMainWindow::weightSliderUpdated);
    }
    if (m_pHistogramDock) {
        connect(m_pHistogramDock, &HDRHistogramDockWidget::updateHistogram, this, &HDRMainWindow::updateHistogram);
        connect(m_pHistogramDock, &HDRHistogramDockWidget::showHistogram, this, &HDRMainWindow::showHistogram);
    }
}

void HDRMainWindow::markChanged()
{
    if (saveProjectAct)
        saveProjectAct->setEnabled(true);
    ++m_iChangeCounter;
    updateWindowTitle();
}

// Every calculation of the image marks the work as changed, since most of
// them follow a change. One that only calculates the same work again for
// its output would make the save question come where nothing would be
// lost. A change still waiting for the refresh button (real time off) is
// carried out by such a calculation: then the mark stays as it falls.
HDRMainWindow::CUnchangedWorkHold::CUnchangedWorkHold(HDRMainWindow &w)
    : m_w(w)
{
    const bool waiting = (w.m_pImagePreview && w.m_pImagePreview->GetRefreshButtonEnabled()) ||
                         (w.m_pCurrentPostProcessing && w.m_pCurrentPostProcessing->m_bValuesChanged);
    m_bHolding = !waiting;
    m_bChanged = w.saveProjectAct && w.saveProjectAct->isEnabled();
    m_iChangeCounter = w.m_iChangeCounter;
}

HDRMainWindow::CUnchangedWorkHold::~CUnchangedWorkHold()
{
    if (!m_bHolding)
        return;
    if (m_w.saveProjectAct)
        m_w.saveProjectAct->setEnabled(m_bChanged);
    m_w.m_iChangeCounter = m_iChangeCounter;
    m_w.updateWindowTitle();
}

bool HDRMainWindow::prepareExposureSeries()
{
    bool result = true;
    if (!m_pExposureSeries) {
        // The first load of a project may show the RAW development window;
        // the load goes on only when the user confirms it.
        HDRRAWDevelopmentWindow *raw = m_pRAWDevelopmentWindow;
        if (MP_UI_GetRawDevOnLoadMode() == 1 && raw && raw->m_pShowAgainCheckBox->isChecked()) {
            rawDevelopment();
            result = raw->m_bConfirmed;
        }
        // The HDR operator dock takes the window's de-ghosting values.
        if (raw)
            raw->SendDeGhostValuesToHDROperator();
        m_pExposureSeries = new CExposureSeries();
        m_pExposureSeries->SetHost(m_pSeriesHost.get());
        m_pPostProcessingSeries = std::make_unique<CPostProcessingSeriesOf<CExposureSeries>>(m_pExposureSeries);
        g_pExposureSeries = m_pExposureSeries;
    }
    // The fusion operator and its values come from the HDR operator dock.
    if (m_pHDROperatorDock && m_pExposureSeries) {
        static_assert(sizeof(m_pExposureSeries->m_afFusionParameters) ==
                      sizeof(float) * HDROperatorDockWidget::kParameterRows * HDROperatorDockWidget::kParameterColumns);
        m_pExposureSeries->m_sFusionKernelName = m_pHDROperatorDock->GetKernelName();
        m_pHDROperatorDock->GetParameterValues(&m_pExposureSeries->m_afFusionParameters[0][0]);
    }
    return result;
}

// ---- The post-processing passes -------------------------------------------------

IPostProcessingSeries *HDRMainWindow::calculationSeries() const
{
    // An injected series (tests, batch) takes the place of the window's own.
    const auto &injected = CPostProcessing::Environment().currentSeries;
    if (injected)
        return injected();
    return m_pExposureSeries ? m_pPostProcessingSeries.get() : nullptr;
}

void HDRMainWindow::updateCurrentPostProcessing()
{
    HDRPresetTimerStopHelper hold;
    CPostProcessing *pp = m_pCurrentPostProcessing;
    IPostProcessingSeries *series = calculationSeries();
    // A change ends the preview's background run of the settings before.
    if (m_pFullSizePreview && (!pp || !realTime() || pp->m_bValuesChanged || pp->m_bReloaded || pp->m_bPanelChanged))
        m_pFullSizePreview->Stop();
    if (!pp || !series)
        return;
    const bool preview = previewMode();
    const int W = preview ? series->GetPreviewWidth() : series->GetWidth();
    const int H = preview ? series->GetPreviewHeight() : series->GetHeight();
    std::uint16_t *buffer = preview ? series->GetPreviewBuffer() : series->GetBuffer();
    if (!buffer || !m_pImagePreview)
        return;
    const unsigned fullW = unsigned(series->GetWidth()), fullH = unsigned(series->GetHeight());
    updateDockWidgets(eDockPostProcessing);
    HDRPresetGroupBox *card = m_pPresetsDockWidget ? m_pPresetsDockWidget->GetSelectedPresetGroupBox() : nullptr;
    const auto markCard = [card] {
        if (!card)
            return;
        if (QPushButton *reload = card->GetReloadButton())
            reload->setEnabled(true);
        if (QPushButton *save = card->GetSaveButton())
            save->setEnabled(true);
    };
    if (!realTime()) {
        // Deferred: the refresh button (and the card) show that the result
        // is out of date; nothing is calculated.
        m_pImagePreview->SetRefreshButtonEnabled(true);
        if (!pp->m_bPanelChanged)
            markCard();
        return;
    }
    const bool asked = pp->m_bValuesChanged || pp->m_bReloaded;
    // Under a result-only hold the card, the histogram and the windows that
    // show the result wait for the recalculation after it.
    const bool resultOnly = CResultOnlyHold::IsHolding();
    if (!MP_UI_GetAnimMode() && card && asked) {
        if (!resultOnly) {
            pp->SetAccordingExposureSeries(series);
            CPostProcessing::InitBuffer(buffer, QSize(W, H), card->GetLabel()->size(), true);
            pp->Process(fullW, fullH, true);
            card->UpdateLabelPixmap();
        }
        if (pp->m_bValuesChanged && !pp->m_bPanelChanged)
            markCard();
    }
    if (asked) {
        HDRProgressThread progress(2, unsigned(getProgressThreadDelay()));
        openPostProcessingReport();
        pp->SetAccordingExposureSeries(series);
        CPostProcessing::InitBuffer(buffer, QSize(W, H), QSize(W, H), false);
        pp->Process(fullW, fullH, false);
        const QPixmap result = pp->CreatePixmap(true, false);
        if (!result.isNull())
            m_pImagePreview->SetPixmap(result);
        if (!resultOnly) {
            const QSize box = histogramDockBox();
            updateHistogramDisplay(nullptr, true, box.width(), box.height(), true);
            // An open geometry painter shows the new result.
            if (m_pGeometryPainter)
                m_pGeometryPainter->Refresh();
            if (preview)
                startFullSizePreview(*pp);
        }
    }
    if (!resultOnly) {
        UpdateCompareWindow();
        if (m_pPostProcessingDockWidget)
            m_pPostProcessingDockWidget->UpdateRadarLabel(-1, -1);
    }
    pp->m_bPanelChanged = false;
}

void HDRMainWindow::updatePostProcessing(CPostProcessing *pp, HDRPresetGroupBox *card, bool thumbnailOnly)
{
    HDRPresetTimerStopHelper hold;
    IPostProcessingSeries *series = calculationSeries();
    if (pp && series) {
        const bool preview = thumbnailOnly || previewMode();
        const int W = preview ? series->GetPreviewWidth() : series->GetWidth();
        const int H = preview ? series->GetPreviewHeight() : series->GetHeight();
        std::uint16_t *buffer = preview ? series->GetPreviewBuffer() : series->GetBuffer();
        const unsigned fullW = unsigned(series->GetWidth());
        const unsigned fullH = unsigned(series->GetHeight());
        bool makeCurrent = true;
        if (m_pFullSizePreview && (!thumbnailOnly || pp->m_bReloaded))
            m_pFullSizePreview->Stop();
        if (thumbnailOnly || pp->m_bReloaded) {
            if (card) {
                pp->SetAccordingExposureSeries(series);
                CPostProcessing::InitBuffer(buffer, QSize(W, H), card->GetLabel()->size(), true);
                pp->Process(fullW, fullH, true);
                card->UpdateLabelPixmap();
            }
            makeCurrent = !(thumbnailOnly && !pp->m_bReloaded);
        }
        if (makeCurrent) {
            if (m_pPostProcessingDockWidget)
                m_pPostProcessingDockWidget->SetCurrentPostProcessing(pp);
            if (pp != m_pCurrentPostProcessing || pp->m_bReloaded) {
                // The current preset's result is always the image's, also
                // when a forced thumbnail request makes it current: run at
                // the card's size it would leave the result buffer empty
                // (nothing to save) and put the small card picture in the
                // image view, while the request that follows for the same
                // preset finds it current and calculates nothing.
                const bool main = previewMode();
                const int mainW = main ? series->GetPreviewWidth() : series->GetWidth();
                const int mainH = main ? series->GetPreviewHeight() : series->GetHeight();
                std::uint16_t *mainBuffer = main ? series->GetPreviewBuffer() : series->GetBuffer();
                pp->SetAccordingExposureSeries(series);
                CPostProcessing::InitBuffer(mainBuffer, QSize(mainW, mainH), QSize(mainW, mainH), false);
                pp->Process(fullW, fullH, false);
                const QPixmap result = pp->CreatePixmap(true, false);
                if (m_pImagePreview && !result.isNull())
                    m_pImagePreview->SetPixmap(result);
                const QSize box = histogramDockBox();
                updateHistogramDisplay(nullptr, true, box.width(), box.height(), true);
                if (main)
                    startFullSizePreview(*pp);
            }
            if (m_pPresetsDockWidget)
                m_pPresetsDockWidget->resetCalculatedStates();
            if (card)
                card->m_bCurrentPreset = true;
            m_pCurrentPostProcessing = pp;
        }
        UpdateCompareWindow();
        if (m_pPostProcessingDockWidget)
            m_pPostProcessingDockWidget->UpdateRadarLabel(-1, -1);
        if (!thumbnailOnly && m_pImagePreview && m_pImagePreview->IsHistogram()) {
            const QPixmap result = pp->CreatePixmap(true, false);
            if (!result.isNull())
                m_pImagePreview->SetPixmap(result);
        }
        pp->m_bReloaded = false;
    }
}

void HDRMainWindow::startFullSizePreview(const CPostProcessing &pp)
{
    IPostProcessingSeries *series = calculationSeries();
    if (!m_pFullSizePreview || !series || MP_UI_GetAnimMode() || !wantsFullSizeRun(pp, m_pStencilPainter))
        return;
    // The picture is asked for anew at every slice of its copy: another
    // photograph or series meanwhile ends the run.
    const auto source = [this]() -> const unsigned short * {
        IPostProcessingSeries *current = calculationSeries();
        return current ? current->GetFullSizeSource() : nullptr;
    };
    m_pFullSizePreview->Start(pp, pp.RunSettings(), source, QSize(series->GetWidth(), series->GetHeight()),
                              CPostProcessing::GetBufferSize());
}

void HDRMainWindow::showFullSizePreview(const unsigned short *picture, QSize size)
{
    // Only the post-processing result of preview mode, at its size; the
    // exposure view and a histogram shown in the view stay.
    CPostProcessing *pp = m_pCurrentPostProcessing;
    unsigned short *result = CPostProcessing::GetBuffer();
    if (!pp || !picture || !previewMode() || !m_pImagePreview || m_pImagePreview->IsHistogram() ||
        (m_pExposureSeriesDock && m_pExposureSeriesDock->isVisible()) || !result ||
        CPostProcessing::GetBufferSize() != size)
        return;
    // The result buffer of preview mode takes the full size made small: the
    // histogram, the before/after swap, the compare window and a save at
    // the preview's size show what the view shows.
    std::memcpy(result, picture, std::size_t(size.width()) * std::size_t(size.height()) * 6u);
    const QPixmap pixmap = pp->CreatePixmap(true, false);
    if (!pixmap.isNull())
        m_pImagePreview->SetPixmap(pixmap);
    const QSize box = histogramDockBox();
    updateHistogramDisplay(nullptr, true, box.width(), box.height(), true);
    if (m_pGeometryPainter)
        m_pGeometryPainter->Refresh();
    UpdateCompareWindow();
}

void HDRMainWindow::postProcessingFromAction()
{
    // The action cannot be switched off by the user: unchecking it shows
    // the post-processing docks and checks it again.
    if (postProcessingAct && !postProcessingAct->isChecked()) {
        updateDockWidgets(eDockPresets);
        postProcessingAct->setChecked(true);
        return;
    }
    postProcessing();
}

void HDRMainWindow::postProcessing()
{
    MP_UI_SetDisplayGammaHDRMode(0);
    const int heatmap = MP_UI_GetHeatmapMode();
    if (m_pImagePreview) {
        m_pImagePreview->EnableShowLimits();
        m_pImagePreview->DisableShowHeatmap();
    }
    if (!realTime() && m_pExposureSeriesDock && m_pExposureSeriesDock->isVisible())
        refreshClicked();
    if (heatmap && m_pExposureSeries) {
        HDRProgressThread progress(1, unsigned(getProgressThreadDelay()));
        m_pExposureSeries->HasStateChanged(true);
        if (m_pExposureSeries->HDR(true, false))
            updateExposureDisplay(false, true, false);
    }
    HDRProgressThread progress(2, unsigned(getProgressThreadDelay()));
    openPostProcessingReport();
    if (m_pPresetsDockWidget)
        m_pPresetsDockWidget->CreateAllPreviews(true);
    if (m_pImagePreview)
        m_pImagePreview->SetRefreshButtonEnabled(false);
    if (m_pExifDock && m_pExposureSeries)
        m_pExifDock->UpdateExif(m_pExposureSeries->GetMaster());
    updateDockWidgets(eDockPresets);
    UpdateCompareWindow();
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->UpdateRadarLabel(-1, -1);
}

void HDRMainWindow::refreshClicked()
{
    if (m_pExposureSeriesDock && m_pExposureSeriesDock->isVisible()) {
        if (m_pExposureSeries && m_pExposureSeries->GetCount() > 0 && m_pImagePreview &&
            m_pImagePreview->GetRefreshButtonEnabled()) {
            bool fresh = false;
            {
                HDRProgressThread progress(1, unsigned(getProgressThreadDelay()));
                fresh = m_pExposureSeries->HDR(false, true);
            }
            Q_UNUSED(fresh);
            updateExposureDisplay(true, true, true);
        }
    } else {
        COptions *options = COptions::getInstance();
        const bool was = options->m_bRealTime;
        options->m_bRealTime = true;
        if (m_pCurrentPostProcessing)
            m_pCurrentPostProcessing->m_bReloaded = true;
        updateCurrentPostProcessing();
        options->m_bRealTime = was;
        if (m_pCurrentPostProcessing)
            m_pCurrentPostProcessing->m_bReloaded = false;
    }
    if (m_pImagePreview) {
        m_pImagePreview->SetNextRefreshButtonEnabledIgnore(false);
        m_pImagePreview->SetRefreshButtonEnabled(false);
    }
}

void HDRMainWindow::realTimeModeToggled(bool on)
{
    COptions::getInstance()->m_bRealTime = on;
    if (on)
        refreshClicked();
    else if (m_pImagePreview)
        m_pImagePreview->SetRefreshButtonEnabled(false);
}

// ---- Buffers and pictures ------------------------------------------------------------

const std::uint16_t *HDRMainWindow::GetActualMasterBuffer(int &width, int &height)
{
    width = height = 0;
    CExposure *master = m_pExposureSeries ? m_pExposureSeries->GetMaster() : nullptr;
    if (!master)
        return nullptr;
    const bool preview = previewMode();
    width = preview ? m_pExposureSeries->m_iWidthPrev : m_pExposureSeries->m_iWidth;
    height = preview ? m_pExposureSeries->m_iHeightPrev : m_pExposureSeries->m_iHeight;
    return preview ? master->m_pBufferPrev : master->m_pBuffer;
}

void HDRMainWindow::UpdateRadarLabel(float x, float y)
{
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->UpdateRadarLabel(x, y);
}

const std::uint16_t *HDRMainWindow::GetActualHDRBuffer(int &width, int &height)
{
    width = height = 0;
    if (!m_pExposureSeries)
        return nullptr;
    const bool preview = previewMode();
    width = preview ? m_pExposureSeries->m_iWidthPrev : m_pExposureSeries->m_iWidth;
    height = preview ? m_pExposureSeries->m_iHeightPrev : m_pExposureSeries->m_iHeight;
    return preview ? m_pExposureSeries->m_pBufferPrev : m_pExposureSeries->m_pBuffer;
}

const std::uint16_t *HDRMainWindow::GetActualResultBuffer(int &width, int &height)
{
    const std::uint16_t *hdr = GetActualHDRBuffer(width, height);
    if (hdr && m_pExposureSeriesDock && !m_pExposureSeriesDock->isVisible())
        return CPostProcessing::GetBuffer();
    return hdr;
}

const std::uint16_t *HDRMainWindow::GetActualPPBuffer(int &width, int &height)
{
    width = height = 0;
    if (!m_pExposureSeries || !m_pCurrentPostProcessing || !m_pExposureSeriesDock ||
        m_pExposureSeriesDock->isVisible() || !CPostProcessing::GetBuffer())
        return nullptr;
    width = CPostProcessing::GetBufferSize().width();
    height = CPostProcessing::GetBufferSize().height();
    return CPostProcessing::GetBuffer();
}

void HDRMainWindow::CreatePixmap(QPixmap &target, const std::uint16_t *buffer, int width, int height) const
{
    if (!buffer || width <= 0 || height <= 0)
        return;
    target = IExposure::CreatePixmap(buffer, unsigned(width), unsigned(height), unsigned(width), unsigned(height));
}

QPixmap HDRMainWindow::GetSourceImage()
{
    int w = 0, h = 0;
    const std::uint16_t *buffer = IsPostProcessingActChecked() ? GetActualHDRBuffer(w, h) : GetActualMasterBuffer(w, h);
    QPixmap pixmap;
    CreatePixmap(pixmap, buffer, w, h);
    return pixmap;
}

QPixmap HDRMainWindow::GetResultImage()
{
    // Each buffer is taken in a statement of its own before its size is
    // read: as arguments of one call, the size could be read before the
    // getter had set it, which gave an empty picture.
    int w = 0, h = 0;
    QPixmap pixmap;
    if (IsPostProcessingActChecked()) {
        const std::uint16_t *buffer = GetActualPPBuffer(w, h);
        CreatePixmap(pixmap, buffer, w, h);
        return pixmap;
    }
    if (m_pDisplayedExposure)
        return m_bDisplayedAsColour ? m_pDisplayedExposure->CreatePixmap(-1, -1)
                                    : m_pDisplayedExposure->CreatePixmapFromWeightmap(-1, -1);
    if (g_pExposureSeries && m_pExposureSeriesDock) {
        const std::uint16_t *buffer = GetActualHDRBuffer(w, h);
        CreatePixmap(pixmap, buffer, w, h);
    }
    return pixmap;
}

bool HDRMainWindow::GetCurrentSeries(SViewSeries &series) const
{
    if (!m_pExposureSeries)
        return false;
    series.iWidth = m_pExposureSeries->m_iWidth;
    series.iHeight = m_pExposureSeries->m_iHeight;
    series.iWidthPrev = m_pExposureSeries->m_iWidthPrev;
    series.iHeightPrev = m_pExposureSeries->m_iHeightPrev;
    series.pMaster = m_pExposureSeries->GetMaster();
    return true;
}

// ---- Displays --------------------------------------------------------------------------

void HDRMainWindow::updateExposureDisplay(bool keep, bool showImage, bool dockFlag)
{
    QAction *const imageActions[] = {rawModuleAct, saveResultImageAct, sendResultImageToOstelloAct,
                                     printResultImageAct, clipboardResultImageAct, sendResultImageToAct,
                                     createExposureSeriesAct, postProcessingAct, showExifAct,
                                     showHistogramAct, showHistogramMenuAct, showFullscreenAct};
    const bool loaded = m_pExposureSeries && m_pExposureSeries->GetCount() > 0;
    const QSize box = histogramDockBox();
    const auto show = [this](const QPixmap &pixmap) {
        if (m_pImagePreview && !pixmap.isNull())
            m_pImagePreview->SetPixmap(pixmap);
    };
    if (loaded) {
        if (!keep || !m_pDisplayedExposure) {
            if (showImage) {
                show(m_pExposureSeries->CreatePixmap(-1, -1));
                updateHistogramDisplay(m_pExposureSeries, false, box.width(), box.height(), true);
            }
            m_pDisplayedExposure = nullptr;
            if (m_pExposureSeriesDock)
                m_pExposureSeriesDock->resetLabelHighlights();
        } else if (m_bDisplayedAsColour) {
            if (showImage)
                show(m_pDisplayedExposure->CreatePixmap(-1, -1));
        } else if (showImage) {
            show(m_pDisplayedExposure->CreatePixmapFromWeightmap(-1, -1));
            updateHistogramDisplay(m_pDisplayedExposure, false, box.width(), box.height(), true);
        }
        if (m_pExposureSeriesDock)
            m_pExposureSeriesDock->UpdateDisplay(m_pExposureSeries, dockFlag);
    } else {
        if (m_pImagePreview)
            m_pImagePreview->Clear();
        m_pDisplayedExposure = nullptr;
        if (m_pExposureSeriesDock) {
            m_pExposureSeriesDock->UpdateDisplay(nullptr, dockFlag);
            m_pExposureSeriesDock->resetLabelHighlights();
        }
    }
    for (QAction *a : imageActions)
        if (a && !IsUnavailable(a))
            a->setEnabled(loaded);
    if (!loaded && showHistogramAct) {
        showHistogramAct->setIcon(QIcon::fromTheme(QStringLiteral("histogramm")));
        m_histogramIcon = QImage();
    }
}

void HDRMainWindow::updateHistogramDisplay(IExposure *exposure, bool usePostProcessing, int width, int height,
                                           bool toDock)
{
    if (!m_pHistogramDock)
        return;
    const auto on = [](const QCheckBox *b) { return b && b->isChecked(); };
    const bool l = on(m_pHistogramDock->m_pLuminanceCheckBox), r = on(m_pHistogramDock->m_pRedCheckBox),
               g = on(m_pHistogramDock->m_pGreenCheckBox), b = on(m_pHistogramDock->m_pBlueCheckBox),
               c = on(m_pHistogramDock->m_pCumulativeCheckBox);
    QPixmap picture, icon;
    if (exposure) {
        picture = exposure->CreateHistogram(width, height, l, r, g, b, c);
        icon = exposure->CreateHistogram(32, 28, l, r, g, b, c);
    } else if (usePostProcessing && m_pCurrentPostProcessing) {
        picture = m_pCurrentPostProcessing->CreateHistogram(width, height, l, r, g, b, c);
        icon = m_pCurrentPostProcessing->CreateHistogram(32, 28, l, r, g, b, c);
    }
    if (!picture.isNull()) {
        if (toDock)
            m_pHistogramDock->SetPixmap(picture);
        else if (m_pImagePreview)
            m_pImagePreview->SetPixmap(picture);
    }
    if (!icon.isNull() && showHistogramAct) {
        // A new icon re-lays out the tool bar and with it the whole window:
        // not for the icon it already shows.
        QImage picture = icon.toImage();
        if (GUI::PlainDisplay() || picture != m_histogramIcon) {
            showHistogramAct->setIcon(QIcon(icon));
            m_histogramIcon = std::move(picture);
        }
    }
}

void HDRMainWindow::UpdateCompareWindow()
{
    const bool operatorDock = m_pHDROperatorDock && m_pHDROperatorDock->isVisible();
    const bool ppDock = m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->isVisible();
    if ((operatorDock || ppDock) && m_pCompareDock && m_pCompareDock->Refresh())
        std::cout << "m_pCompareDock->Refresh()" << std::endl;
}

void HDRMainWindow::FitToScreenOnFirstCalculation()
{
    if (MP_UI_GetIsBatchMode() || !m_bFirstCalculation || !m_pImagePreview)
        return;
    m_pImagePreview->FitToScreen();
    m_bFirstCalculation = false;
}

void HDRMainWindow::CenterImageOnFirstCalculation()
{
    if (MP_UI_GetIsBatchMode() || !m_bFirstCalculation || !m_pImagePreview)
        return;
    m_pImagePreview->CenterImageToScreen();
    m_bFirstCalculation = false;
}

void HDRMainWindow::setupCalculationHold()
{
    // While a calculation holds the user's input back, the toolbars show
    // that their buttons do nothing now; a toolbar that was disabled
    // already stays so afterwards.
    auto held = std::make_shared<QList<QPointer<QToolBar>>>();
    m_iCalculationHoldObserver = CCalculationHold::AddObserver([this, held](bool holding) {
        if (holding) {
            for (QToolBar *bar : {m_pToolBar, m_pToolBarImage})
                if (bar && bar->isEnabled()) {
                    bar->setEnabled(false);
                    held->append(bar);
                }
            return;
        }
        for (const QPointer<QToolBar> &bar : *held)
            if (bar)
                bar->setEnabled(true);
        held->clear();
    });
}
