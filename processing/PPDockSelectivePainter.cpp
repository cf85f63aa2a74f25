// The post-processing dock's panel "lokale Anpassungen": it opens the
// selective painter and switches the painted effects on and off in the
// post-processing. The core's selective calculation mode follows the on
// button; around the painter the core's switches are set so that the
// painter works on a fresh, full-size result without its own effects.
#include "processing/HDRPostProcessingDockWidget.h"

#include "core/runtime/MP_settings.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString selectivePainterTip(const QString &text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

} // namespace

void HDRPostProcessingDockWidget::InitializeSelectivePainter()
{
    m_pSelectivePainterGroupBox = nullptr;
    auto *panel = new QVBoxLayout;
    m_pSelectivePainterGroupBox = new QGroupBox(tr("lokale Anpassungen"), this);
    m_pSelectivePainterGroupBox->setObjectName(QStringLiteral("InitializeSelectivePainter"));
    m_pSelectivePainterGroupBox->setMinimumWidth(285);
    m_pSelectivePainterGroupBox->setMaximumWidth(285);
    m_pMainLayout->addWidget(m_pSelectivePainterGroupBox);
    m_mPanels.insert(QStringLiteral("InitializeSelectivePainter"), m_pSelectivePainterGroupBox);
    m_pSelectivePainterGroupBox->setToolTip(selectivePainterTip(tr("tooltip SelectivePainter")));
    m_pSelectivePainterGroupBox->setLayout(panel);
    auto *row = new QHBoxLayout;
    panel->addLayout(row);

    m_pSelectivePainterOpenButton = new QPushButton(QIcon::fromTheme(QStringLiteral("SP_open"), QIcon()),
                                                    tr("Lokale Anpassungen öffnen"), m_pSelectivePainterGroupBox);
    m_pSelectivePainterOpenButton->setToolTip(selectivePainterTip(tr("tooltip SelectivePainter Öffnen")));
    m_pSelectivePainterOpenButton->setFixedHeight(32);
    row->addWidget(m_pSelectivePainterOpenButton);
    connect(m_pSelectivePainterOpenButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::selectivePainterOpenButtonClicked);
    // Without a painter to open, the button says so instead.
    if (!Host().showSelectivePainter) {
        m_pSelectivePainterOpenButton->setEnabled(false);
        m_pSelectivePainterOpenButton->setToolTip(
            selectivePainterTip(tr("Die lokalen Anpassungen sind hier nicht verfügbar.")));
    }

    m_pSelectivePainterActiveButton = new QPushButton(m_pSelectivePainterGroupBox);
    m_pSelectivePainterActiveButton->setIcon(QIcon::fromTheme(QStringLiteral("StencilView"), QIcon()));
    m_pSelectivePainterActiveButton->setToolTip(selectivePainterTip(tr("tooltip SelectivePainter an/aus")));
    m_pSelectivePainterActiveButton->setFixedSize(22, 22);
    m_pSelectivePainterActiveButton->setCheckable(true);
    m_pSelectivePainterActiveButton->setChecked(true);
    row->addWidget(m_pSelectivePainterActiveButton);
    connect(m_pSelectivePainterActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::selectivePainterActiveButtonClicked);

    ResetSelectivePainterArea();
    SetSelectiveCalcModefromButton();
}

void HDRPostProcessingDockWidget::ResetSelectivePainterArea()
{
    m_pPainterKeys->SetSelectivePainterActive(true);
    if (m_pSelectivePainterActiveButton) {
        const QSignalBlocker block(m_pSelectivePainterActiveButton);
        m_pSelectivePainterActiveButton->setChecked(true);
    }
}

void HDRPostProcessingDockWidget::SetSelectiveCalcModefromButton()
{
    // The project reader sets the painters' keys; the button shows them.
    const bool on = m_pPainterKeys->SelectivePainterActive();
    ShowOnButtonState(m_pSelectivePainterActiveButton, on);
    MP_UI_SetPPSelectiveCalcMode(on ? 1 : 0);
}

void HDRPostProcessingDockWidget::ShowOnButtonState(QPushButton *button, bool on)
{
    if (button && button->isChecked() != on) {
        const QSignalBlocker block(button);
        button->setChecked(on);
    }
}

void HDRPostProcessingDockWidget::selectivePainterActiveButtonClicked()
{
    m_pPainterKeys->SetSelectivePainterActive(m_pSelectivePainterActiveButton->isChecked());
    SetSelectiveCalcModefromButton();
    UpdatePostProcessing(true, true);
}

void HDRPostProcessingDockWidget::selectivePainterOpenButtonClicked()
{
    const SPostProcessingDockHost &host = Host();
    if (!host.showSelectivePainter) return;
    if (host.autoUndoSelectivePaint && host.autoUndoSelectivePaint() && host.setUndo) host.setUndo();
    if (host.statisticValue) host.statisticValue(QStringLiteral("m_iSelectivePaintWindowOpened"), 1);
    if (host.usageKey) host.usageKey(QStringLiteral("0402_SelectivePainter"));

    // The painter paints on the result without its own effects, without
    // stencil copies and colour module, and without the display LUT.
    const int selective = MP_UI_GetPPSelectiveCalcMode();
    const int stencil = MP_UI_GetPPStencilCopyMode();
    const int colorModule = MP_UI_GetPPColorModuleCalcMode();
    const int lutSuppress = MP_UI_GetPPLUTSuppressMode();
    MP_UI_SetPPSelectiveCalcMode(0);
    MP_UI_SetPPStencilCopyMode(0);
    MP_UI_SetPPColorModuleCalcMode(0);
    MP_UI_SetPPLUTSuppressMode(1);

    // A fresh result at full size.
    const bool preview = BeginPainterRun(false);
    MP_UI_SetPPSelectiveCalcMode(selective);

    const bool accepted = host.showSelectivePainter(63);

    MP_UI_SetPPLUTSuppressMode(lutSuppress);
    MP_UI_SetPPColorModuleCalcMode(colorModule);
    MP_UI_SetPPStencilCopyMode(stencil);
    // The painted effects are on after every run, accepted or not.
    ResetSelectivePainterArea();
    SetSelectiveCalcModefromButton();

    EndPainterRun(accepted, preview);
}

void HDRPostProcessingDockWidget::selectivePainterOptimizerButtonClicked()
{
    ResetSelectivePainterArea();
    SetSelectiveCalcModefromButton();
    UpdatePostProcessing(true, true);
}

bool HDRPostProcessingDockWidget::BeginPainterRun(bool previewWanted)
{
    const SPostProcessingDockHost &host = Host();
    const bool preview = HostPreviewMode();
    if (host.rememberImagePosition) host.rememberImagePosition();
    // Switching the preview mode recalculates by itself.
    if (preview != previewWanted && host.togglePreviewMode)
        host.togglePreviewMode();
    else
        UpdatePostProcessing(true, true);
    ProcessEvents();
    if (host.presetsDockVisible && host.presetsDockVisible() && host.stopPresetPreviews) host.stopPresetPreviews();
    return preview;
}

void HDRPostProcessingDockWidget::EndPainterRun(bool accepted, bool previewBefore)
{
    const SPostProcessingDockHost &host = Host();
    if (accepted && m_pCurrentPostProcessing) {
        m_pCurrentPostProcessing->m_bValuesChanged = true;
        m_pCurrentPostProcessing->m_bPanelChanged = true;
    }
    // A cancelled painter changed nothing to recalculate, but the preview
    // mode goes back to the one the user had.
    if (HostPreviewMode() != previewBefore && host.togglePreviewMode)
        host.togglePreviewMode();
    else if (accepted)
        UpdatePostProcessing(false, false);
    if (host.recoverImagePosition) host.recoverImagePosition();
    if (host.presetsDockVisible && host.presetsDockVisible() && host.createPresetPreviews)
        host.createPresetPreviews();
}
