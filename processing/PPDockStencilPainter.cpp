// The post-processing dock's panel "Kratzer/Sensorverunreinigungen": it
// opens the stencil painter on the preview-size result and switches the
// stencil copies on and off in the post-processing; the core's stencil copy
// mode follows the on button. Here too: copy to original, which writes the
// result into the source exposures so that further work starts from it,
// and the combined panel of the three painter entries that no build of the
// dock shows.
#include "processing/HDRPostProcessingDockWidget.h"

#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/HDRCollapsible.h"
#include "gui/windows/HDRDialogs.h"
#include "images/exposureseries.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

QString stencilPanelTip(const QString &text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// The exposures copy to original writes: the photographs themselves, not
// the exposures made from the master nor the calibration frames.
bool takesResult(const CExposure *e)
{
    return e && e->m_pBuffer && e->m_pBufferPrev && !e->m_bSynthetic && !e->m_bDark && !e->m_bFlat;
}

// A notice with one button; the host's own when it has one.
void dockNotice(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                const QString &ok, bool onTop)
{
    if (HDRPostProcessingDockWidget::Host().showNotice) {
        HDRPostProcessingDockWidget::Host().showNotice(icon == QMessageBox::Warning, title, text);
        return;
    }
    HDRMessageBox box(parent, icon, title, text, QString(), ok);
    box.setStyleSheet(QStringLiteral("QPushButton {min-width:50px; min-height: 20px}"));
    if (onTop) box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    box.exec();
}

void clickIfChecked(QPushButton *button)
{
    if (button && button->isChecked()) button->click();
}

} // namespace

void HDRPostProcessingDockWidget::InitializeStencilPainter()
{
    auto *panel = new QVBoxLayout;
    m_pStencilGroupBox = new QGroupBox(tr("Kratzer/Sensorverunreinigungen"), this);
    m_pStencilGroupBox->setObjectName(QStringLiteral("InitializeStencilPainter"));
    m_pStencilGroupBox->setMinimumWidth(285);
    m_pStencilGroupBox->setMaximumWidth(285);
    m_pMainLayout->addWidget(m_pStencilGroupBox);
    m_mPanels.insert(QStringLiteral("InitializeStencilPainter"), m_pStencilGroupBox);
    m_pStencilGroupBox->setToolTip(stencilPanelTip(tr("tooltip Kratzer & Sensorfehler")));
    m_pStencilGroupBox->setLayout(panel);
    auto *row = new QHBoxLayout;
    panel->addLayout(row);

    m_pStencilOpenButton = new QPushButton(tr("Korrekturfenster Öffnen"), m_pStencilGroupBox);
    m_pStencilOpenButton->setToolTip(stencilPanelTip(tr("tooltip Korrekturfenster Öffnen")));
    m_pStencilOpenButton->setFixedHeight(32);
    row->addWidget(m_pStencilOpenButton);
    connect(m_pStencilOpenButton, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::stencilOpenButtonClicked);
    if (!Host().showStencilPainter) {
        m_pStencilOpenButton->setEnabled(false);
        m_pStencilOpenButton->setToolTip(stencilPanelTip(tr("Das Korrekturfenster ist hier nicht verfügbar.")));
    }

    m_pStencilActiveButton = new QPushButton(m_pStencilGroupBox);
    m_pStencilActiveButton->setIcon(QIcon::fromTheme(QStringLiteral("StencilView"), QIcon()));
    m_pStencilActiveButton->setToolTip(stencilPanelTip(tr("tooltip Stencil an/aus")));
    m_pStencilActiveButton->setFixedSize(22, 22);
    m_pStencilActiveButton->setCheckable(true);
    m_pStencilActiveButton->setChecked(true);
    row->addWidget(m_pStencilActiveButton);
    connect(m_pStencilActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::stencilActiveButtonClicked);
    // The core's copy mode follows the checked button, whatever a former
    // dock or project left in it.
    m_pPainterKeys->SetStencilActive(true);
    SetStencilActiveModefromButton();
}

void HDRPostProcessingDockWidget::SetStencilActiveModefromButton()
{
    // The project reader sets the painters' keys; the button shows them.
    const bool on = m_pPainterKeys->StencilActive();
    ShowOnButtonState(m_pStencilActiveButton, on);
    MP_UI_SetPPStencilCopyMode(on ? 1 : 0);
}

void HDRPostProcessingDockWidget::stencilActiveButtonClicked()
{
    m_pPainterKeys->SetStencilActive(m_pStencilActiveButton->isChecked());
    SetStencilActiveModefromButton();
    UpdatePostProcessing(true, true);
}

void HDRPostProcessingDockWidget::stencilOpenButtonClicked()
{
    const SPostProcessingDockHost &host = Host();
    if (!host.showStencilPainter) return;
    if (host.autoUndoStencil && host.autoUndoStencil() && host.setUndo) host.setUndo();
    if (host.statisticValue) host.statisticValue(QStringLiteral("m_iStencilWindowOpened"), 1);
    if (host.usageKey) host.usageKey(QStringLiteral("0403_SensorCorrection"));

    // The painter places its stencils on the preview-size result without
    // the stencil copies, and shows their effect itself.
    const int stencil = MP_UI_GetPPStencilCopyMode();
    MP_UI_SetPPStencilCopyMode(0);
    const bool preview = BeginPainterRun(true);
    MP_UI_SetPPStencilCopyMode(stencil);

    int width = 0, height = 0;
    const std::uint16_t *result = host.actualPPBuffer ? host.actualPPBuffer(width, height) : nullptr;
    const bool accepted = host.showStencilPainter(result, width, height);

    // The stencil copies are on after every run, accepted or not.
    m_pPainterKeys->SetStencilActive(true);
    SetStencilActiveModefromButton();
    EndPainterRun(accepted, preview);
}

HDRPostProcessingDockWidget::ECopyToSeries HDRPostProcessingDockWidget::CopyResultToSeries(
    CExposureSeries &series, const std::uint16_t *result, int width, int height, QSize *expected)
{
    if (!result || width < 1 || height < 1) return ECopyToSeries::eNO_RESULT;
    // A result of another size (a crop or turn of the result, a preview
    // that stayed) would run past the exposures' buffers or scramble their
    // rows: then nothing is copied at all.
    for (const CExposure *e : series.GetExposures()) {
        if (!takesResult(e) || (e->m_iWidth == width && e->m_iHeight == height)) continue;
        if (expected) *expected = QSize(e->m_iWidth, e->m_iHeight);
        return ECopyToSeries::eSIZE_MISMATCH;
    }
    const std::size_t samples = std::size_t(width) * std::size_t(height) * 3;
    for (CExposure *e : series.GetExposures()) {
        if (!takesResult(e)) continue;
        if (e->m_pBuffer != result) std::memcpy(e->m_pBuffer, result, samples * sizeof(std::uint16_t));
        if (e->m_iWidthPrev >= 1 && e->m_iHeightPrev >= 1) {
            // The preview is made small by bands on the core's task pool: the
            // core is taken for it, so a full-size run in the background ends
            // at its next look first.
            MP_CoreLock core;
            MP_MT_zoomWholePicture(e->m_pBuffer, e->m_pBufferPrev, e->m_iWidthPrev, e->m_iHeightPrev, e->m_iWidth,
                                   e->m_iHeight);
        }
    }
    series.UpdateSynthetics();
    for (CExposure *e : series.GetExposures())
        if (e->m_bSynthetic && e->m_pBuffer) e->m_bActive = false;
    return ECopyToSeries::eCOPIED;
}

void HDRPostProcessingDockWidget::copyToOriginalClicked()
{
    const SPostProcessingDockHost &host = Host();
    if (host.usageKey) host.usageKey(QStringLiteral("0117_CopyResultToSource"));
    if (host.setUndo) host.setUndo();

    const bool preview = HostPreviewMode();
    if (host.rememberImagePosition) host.rememberImagePosition();
    if (host.stopPresetPreviews) host.stopPresetPreviews();
    // The result at full size, the size of the exposures.
    if (preview) HostTogglePreview();
    const bool realTime = host.realTimeMode && host.realTimeMode();
    if (realTime && host.toggleRealTimeMode) host.toggleRealTimeMode();

    int width = 0, height = 0;
    const std::uint16_t *result = host.actualResultBuffer ? host.actualResultBuffer(width, height) : nullptr;
    CExposureSeries *series = host.exposureSeries ? host.exposureSeries() : g_pExposureSeries;
    QSize expected;
    const ECopyToSeries copied =
        series ? CopyResultToSeries(*series, result, width, height, &expected) : ECopyToSeries::eNO_RESULT;

    if (copied == ECopyToSeries::eSIZE_MISMATCH) {
        // Nothing was copied, so the finishing settings stay: resetting them
        // would lose the user's work without putting it into the source.
        const QString title = tr("Ergebnis ins Original übernehmen");
        const QString text = tr("Das Ergebnis (%1 x %2 Pixel) hat nicht die Größe der Belichtungen (%3 x %4 Pixel). "
                                "Es wurde nichts übernommen.")
                                 .arg(width)
                                 .arg(height)
                                 .arg(expected.width())
                                 .arg(expected.height());
        dockNotice(this, QMessageBox::Warning, title, text, tr("Ok"), false);
    } else {
        // The finishing work now lies in the source: switch it off.
        if (m_pFilterAllDeactivateButton) m_pFilterAllDeactivateButton->click();
        if (m_pSharpenProtectResetButton && m_pSharpenProtectResetButton->isVisibleTo(this)) ResetSharpenProtectArea();
        if (m_pSharpenCatResetButton && m_pSharpenCatResetButton->isVisibleTo(this)) m_pSharpenCatResetButton->click();
        if (m_pSelectivePainterActiveButton && m_pSelectivePainterActiveButton->isChecked() &&
            host.clearSelectivePainter)
            host.clearSelectivePainter();
        if (m_pStencilActiveButton && m_pStencilActiveButton->isChecked() && host.clearStencilPainter)
            host.clearStencilPainter();
        clickIfChecked(m_pGrainAnalogButton);
        clickIfChecked(m_pGrainFraktalButton);
        if (host.updateHDRForced) host.updateHDRForced();
    }

    if (host.realTimeMode && host.realTimeMode() != realTime && host.toggleRealTimeMode) host.toggleRealTimeMode();
    if (HostPreviewMode() == preview)
        UpdatePostProcessing(true, false);
    else
        HostTogglePreview();
    if (host.recoverImagePosition) host.recoverImagePosition();
    if (host.presetsDockVisible && host.presetsDockVisible() && host.createPresetPreviews)
        host.createPresetPreviews();
}

void HDRPostProcessingDockWidget::rawOpenButtonClicked()
{
    if (Host().openRawModule) Host().openRawModule();
}

void HDRPostProcessingDockWidget::InitializeCombinedRAWSelectiveStencilArea()
{
    m_pCombinedRAWSelectiveStencilCollapsible = new HDRCollapsible(this);
    m_pMainLayout->addWidget(m_pCombinedRAWSelectiveStencilCollapsible);
    m_pCombinedRAWSelectiveStencilCollapsible->SetHeader(tr("CombinedRAWSelectiveStencil Title"));
    m_pCombinedRAWSelectiveStencilCollapsible->setFixedWidth(285);
    m_pCombinedRAWSelectiveStencilCollapsible->setStyleSheet(QStringLiteral("padding-top: 0px;"));
    m_pCombinedRAWSelectiveStencilCollapsible->setToolTip(
        stencilPanelTip(tr("CombinedRAWSelectiveStencil Box Tooltip")));
    m_pCombinedRAWSelectiveStencilCollapsible->TransferTooltipToTitle();
    auto *panel = new QVBoxLayout;
    m_pCombinedRAWSelectiveStencilCollapsible->InsertLayout(panel, true);

    using Slot = void (HDRPostProcessingDockWidget::*)();
    const struct {
        QPushButton **open, **info;
        QIcon icon;
        QString text, tooltip;
        Slot slot;
        bool available;
    } rows[] = {
        {&m_pCombinedRAWOpenButton, &m_pCombinedRAWInfoButton,
         QIcon::fromTheme(QStringLiteral("RAW_open"), QIcon()),
         tr("CombinedRAWSelectiveStencil RAW Fenster Öffnen"),
         tr("CombinedRAWSelectiveStencil RAW Fenster Öffnen Tooltip"),
         &HDRPostProcessingDockWidget::rawOpenButtonClicked, bool(Host().openRawModule)},
        {&m_pCombinedSelectivePainterOpenButton, &m_pCombinedSelectivePainterInfoButton,
         QIcon::fromTheme(QStringLiteral("SP_open"), QIcon()),
         tr("CombinedRAWSelectiveStencil Lokale Anpassungen öffnen"),
         tr("CombinedRAWSelectiveStencil Lokale Anpassungen öffnen Tooltip"),
         &HDRPostProcessingDockWidget::selectivePainterOpenButtonClicked, bool(Host().showSelectivePainter)},
        {&m_pCombinedStencilOpenButton, &m_pCombinedStencilInfoButton,
         QIcon::fromTheme(QStringLiteral("Stencil_open"), QIcon()),
         tr("CombinedRAWSelectiveStencil Korrekturfenster Öffnen"),
         tr("CombinedRAWSelectiveStencil Korrekturfenster Öffnen Tooltip"),
         &HDRPostProcessingDockWidget::stencilOpenButtonClicked, bool(Host().showStencilPainter)},
    };
    for (const auto &r : rows) {
        auto *line = new QHBoxLayout;
        panel->addLayout(line);
        auto *open = new QPushButton(r.icon, QStringLiteral(" ") + r.text, this);
        open->setToolTip(stencilPanelTip(r.available ? r.tooltip : tr("Das Fenster ist hier nicht verfügbar.")));
        open->setFixedHeight(32);
        open->setEnabled(r.available);
        connect(open, &QPushButton::clicked, this, r.slot);
        auto *info = new GUI::CPushButton(this);
        info->SetTooltipEnabled(false);
        info->setIcon(QIcon::fromTheme(QStringLiteral("QualityInfo"), QIcon()));
        info->setFixedSize(22, 22);
        connect(info, &QPushButton::clicked, this,
                &HDRPostProcessingDockWidget::combinedRAWSelectiveStencilInfoButtonClicked);
        line->addWidget(open);
        line->addWidget(info);
        m_pCombinedRAWSelectiveStencilCollapsible->AddWidget(open, false, true);
        m_pCombinedRAWSelectiveStencilCollapsible->AddWidget(info, false, true);
        *r.open = open;
        *r.info = info;
    }
}

void HDRPostProcessingDockWidget::combinedRAWSelectiveStencilInfoButtonClicked()
{
    const QObject *s = sender();
    QString text;
    if (s && s == m_pCombinedRAWInfoButton)
        text = tr("combinedRAWSelectiveStencil Info RAW Message Text");
    else if (s && s == m_pCombinedSelectivePainterInfoButton)
        text = tr("combinedRAWSelectiveStencil Info SelectivePainter Message Text");
    else if (s && s == m_pCombinedStencilInfoButton)
        text = tr("combinedRAWSelectiveStencil Info StencilPainter Message Text");
    if (text.isEmpty()) return;
    const QString title = tr("combinedRAWSelectiveStencil Info Message Box Title");
    dockNotice(this, QMessageBox::Information, title, text, tr("Ok"), true);
}
