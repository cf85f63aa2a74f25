// The post-processing dock's light effect panel "Lichtwirkung": the tone
// mapping's light mode (daylight, twilight, night: 0, 1 or 2 extra tone
// mapping passes) and its edge-protect strength. Both are settings of the
// calculation core, written whenever a control changes. The panel is built
// hidden and stays hidden in both editing modes; building it sets the core
// to daylight and the edge-protect exponent of slider value 0.
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetsDockWidget.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/HDRSlider.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

void HDRPostProcessingDockWidget::InitializeMultipleTonemapping()
{
    // 1. The group box.
    auto *panel = new QVBoxLayout;
    m_pTonemappingMultipleGroupBox = new QGroupBox(tr("Lichtwirkung"), this);
    m_pTonemappingMultipleGroupBox->setObjectName(QStringLiteral("InitializeMultipleTonemapping"));
    m_pTonemappingMultipleGroupBox->setMinimumWidth(285);
    m_pTonemappingMultipleGroupBox->setMaximumWidth(285);
    m_pMainLayout->addWidget(m_pTonemappingMultipleGroupBox);
    m_mPanels.insert(QStringLiteral("InitializeMultipleTonemapping"), m_pTonemappingMultipleGroupBox);
    m_pTonemappingMultipleGroupBox->setToolTip(SharpenTooltip(QT_TR_NOOP("tooltip Lichtwirkung im Tonemapping")));
    m_pTonemappingMultipleGroupBox->setLayout(panel);

    // 2. Daylight, twilight, night.
    auto *row = new QHBoxLayout;
    panel->addLayout(row);
    const struct {
        QPushButton **button;
        const char *text, *tip;
        bool checked;
    } buttons[] = {
        {&m_pTonemappingDaylightButton, QT_TR_NOOP("Tageslicht"), QT_TR_NOOP("tooltip Lichtwirkung Tageslicht"), true},
        {&m_pTonemappingTwilightButton, QT_TR_NOOP("Dämmerung"), QT_TR_NOOP("tooltip Lichtwirkung Dämmerung"), false},
        {&m_pTonemappingNightButton, QT_TR_NOOP("Nacht"), QT_TR_NOOP("tooltip Lichtwirkung Nacht"), false},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(tr(b.text), this);
        button->setToolTip(SharpenTooltip(b.tip));
        button->setFixedHeight(20);
        button->setCheckable(true);
        button->setChecked(b.checked);
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::tonemappingMultipleButtonClicked);
        row->addWidget(button);
        *b.button = button;
    }

    // 3.-5. Edge protect at 0; keyboard steps at most every 400 ms.
    m_pTonemappingEdgeProtectSlider =
        new HDRSlider(this, tr("Detailschutz"), tr("-"), tr("+"), QStringLiteral("%"), 0, 100, 10, 1, false,
                      QStringLiteral("stop:0 #7f7f7f, stop:1 #2f2f2f"), false);
    panel->addWidget(m_pTonemappingEdgeProtectSlider);
    m_pTonemappingEdgeProtectSlider->setToolTip(SharpenTooltip(QT_TR_NOOP("tooltip TM Detailschutz Slider")));
    m_pTonemappingEdgeProtectSlider->SetCenterValueF(0.0f);
    m_pTonemappingEdgeProtectSlider->SetToCenterValue();
    m_pTonemappingEdgeProtectSlider->GetInnerSlider()->m_dKeyInterval = 400.0;
    connect(m_pTonemappingEdgeProtectSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::tonemappingEdgeProtectSliderClicked);

    // 6. The core follows the panel: daylight, exponent 1.
    setTonemappingMultipleModeByButtonState();
    MP_UI_SetTMEdgeProtectExponentBySliderValue(m_pTonemappingEdgeProtectSlider->GetValueF());

    // 7. Not offered in either editing mode.
    m_pTonemappingEdgeProtectSlider->hide();
    m_pTonemappingMultipleGroupBox->hide();
}

void HDRPostProcessingDockWidget::setTonemappingMultipleModeByButtonState()
{
    // With several checked the last one tested wins; with none the core
    // keeps its mode.
    if (m_pTonemappingDaylightButton->isChecked())
        MP_UI_SetTonemappingMultipleMode(0);
    if (m_pTonemappingTwilightButton->isChecked())
        MP_UI_SetTonemappingMultipleMode(1);
    if (m_pTonemappingNightButton->isChecked())
        MP_UI_SetTonemappingMultipleMode(2);
}

void HDRPostProcessingDockWidget::setTonemappingMultipleButtonStateByMode()
{
    if (!m_pTonemappingDaylightButton)
        return;
    const int mode = MP_UI_GetTonemappingMultipleMode();
    m_pTonemappingDaylightButton->setChecked(mode != 1 && mode != 2);
    m_pTonemappingTwilightButton->setChecked(mode == 1);
    m_pTonemappingNightButton->setChecked(mode == 2);
}

void HDRPostProcessingDockWidget::tonemappingMultipleButtonClicked()
{
    QObject *s = sender();
    const int before = MP_UI_GetTonemappingMultipleMode();
    for (QPushButton *b : {m_pTonemappingDaylightButton, m_pTonemappingTwilightButton, m_pTonemappingNightButton})
        b->setChecked(b == s);
    setTonemappingMultipleModeByButtonState();
    if (MP_UI_GetTonemappingMultipleMode() == before)
        return;
    RecalcWithPreviews();
}

void HDRPostProcessingDockWidget::tonemappingEdgeProtectSliderClicked()
{
    MP_UI_SetTMEdgeProtectExponentBySliderValue(m_pTonemappingEdgeProtectSlider->GetValueF());
    UpdatePostProcessing(true, true);
}

// ---- The keys of the project section ------------------------------------------------------

float HDRPostProcessingDockWidget::EdgeProtectValue() const
{
    return m_pTonemappingEdgeProtectSlider ? m_pTonemappingEdgeProtectSlider->GetValueF() : 0.0f;
}

void HDRPostProcessingDockWidget::EdgeProtectToCentre()
{
    if (!m_pTonemappingEdgeProtectSlider)
        return;
    const QSignalBlocker block(m_pTonemappingEdgeProtectSlider);
    m_pTonemappingEdgeProtectSlider->SetToCenterValue();
}
