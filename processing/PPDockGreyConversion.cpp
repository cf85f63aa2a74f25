// The post-processing dock's grey conversion panel "Grauwandlung": a hue and
// an intensity of a colour filter, set by two sliders or eight filter
// buttons. The panel is built hidden and stays hidden in both editing
// modes. Its values go to every preset record and into the project; no
// stage of the engine reads them, so a change recalculates an image that
// stays the same.
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetsDockWidget.h"

#include "gui/widgets/HDRSlider.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

// Builds the panel and gives both sliders their neutral values before their signals are connected,
// so building it cannot reach GreyScaleChanged and write to the presets or start a calculation.
void HDRPostProcessingDockWidget::InitializeGreyConversion()
{
    // 1. The group box with its two layouts.
    m_pGreyScaleGroupBox = new QGroupBox(tr("Grauwandlung"), this);
    // The object name and the key in m_mPanels are the same string, so a change to one has to be
    // made in both places.
    m_pGreyScaleGroupBox->setObjectName(QStringLiteral("InitializeGreyConversion"));
    m_pGreyScaleGroupBox->setMinimumWidth(285);
    m_pGreyScaleGroupBox->setMaximumWidth(285);
    m_pMainLayout->addWidget(m_pGreyScaleGroupBox);
    m_mPanels.insert(QStringLiteral("InitializeGreyConversion"), m_pGreyScaleGroupBox);
    auto *panel = new QVBoxLayout;
    m_pGreyScaleGroupBox->setLayout(panel);
    auto *row = new QHBoxLayout;
    panel->addLayout(row);

    // 2. Reset and the eight colour filters.
    const struct {
        QPushButton **button;
        const char *icon;
        const char *tip;
    } buttons[] = {
        {&m_pColorFilterResetButton, "FarbfilterToDefault", QT_TR_NOOP("Tooltip Farbfilter Reset")},
        {&m_pColorFilterWhiteButton, "Farbfilter_weiss", QT_TR_NOOP("Tooltip Farbfilter weiss")},
        {&m_pColorFilterRedButton, "Farbfilter_rot", QT_TR_NOOP("Tooltip Farbfilter rot")},
        {&m_pColorFilterOrangeButton, "Farbfilter_orange", QT_TR_NOOP("Tooltip Farbfilter orange")},
        {&m_pColorFilterYellowButton, "Farbfilter_gelb", QT_TR_NOOP("Tooltip Farbfilter gelb")},
        {&m_pColorFilterGreenButton, "Farbfilter_grun", QT_TR_NOOP("Tooltip Farbfilter grun")},
        {&m_pColorFilterCyanButton, "Farbfilter_cyan", QT_TR_NOOP("Tooltip Farbfilter cyan")},
        {&m_pColorFilterBlueButton, "Farbfilter_blau", QT_TR_NOOP("Tooltip Farbfilter blau")},
        {&m_pColorFilterPurpleButton, "Farbfilter_violett", QT_TR_NOOP("Tooltip Farbfilter violett")},
    };
    // The members are filled through the pointers in the table, so a new filter needs just one
    // more table entry. The nine buttons share one slot. They are created with the dock as parent,
    // but the row already belongs to the group box, so addWidget moves them into the box and
    // hiding the box hides them too.
    for (const auto &b : buttons) {
        auto *button = new QPushButton(this);
        button->setToolTip(SharpenTooltip(b.tip));
        button->setIcon(QIcon::fromTheme(QLatin1String(b.icon), QIcon()));
        button->setFixedSize(18, 18);
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::farbfilterButtonClicked);
        *b.button = button;
    }
    // Reset starts disabled because the sliders below start at hue 0.5 and intensity 0, which
    // SetGreyScaleResetEnabled counts as neutral.
    m_pColorFilterResetButton->setCheckable(false);
    m_pColorFilterResetButton->setEnabled(false);

    // 3.-5. Hue and intensity.
    m_pGreyScaleColorSlider = new HDRSlider(
        this, tr("Farbton"), tr("-180°"), tr("180°"), QStringLiteral("°"), 0, 360, 10, 1, false,
        QStringLiteral("stop:0.0 #ff0000, stop:0.16 #ffff00, stop:0.33 #00ff00, stop:0.5 #00ffff, "
                       "stop:0.66 #0000ff, stop:0.83 #ff00ff, stop:1.0 #ff0000"),
        false);
    m_pGreyScaleColorSlider->setToolTip(SharpenTooltip(QT_TR_NOOP("tooltip Greyscale Farbton Slider")));
    // 0.5 is the middle between the labels -180° and 180°, so the panel starts without a hue
    // shift. GreyScaleColor returns the same number while there is no slider.
    m_pGreyScaleColorSlider->SetValueF(0.5f);
    m_pGreyScaleColorSlider->GetInnerSlider()->m_dKeyInterval = 400.0;

    m_pGreyScaleIntensitySlider =
        new HDRSlider(this, tr("Intensität"), tr("schwach"), tr("stark"), QStringLiteral("%"), 0, 300, 10, 1, false,
                      QStringLiteral("stop:0 #7f7f7f, stop:1 #ffffff"), false);
    m_pGreyScaleIntensitySlider->setToolTip(SharpenTooltip(QT_TR_NOOP("tooltip Greyscale Intensity Slider")));
    m_pGreyScaleIntensitySlider->SetCenterValueF(0.0f);
    m_pGreyScaleIntensitySlider->SetToCenterValue();
    m_pGreyScaleIntensitySlider->GetInnerSlider()->m_dKeyInterval = 400.0;

    // Connected after the start values are set; from here on a slider move runs through
    // GreyScaleChanged.
    connect(m_pGreyScaleColorSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::greyScaleColorSliderChanged);
    connect(m_pGreyScaleIntensitySlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::greyScaleIntensitySliderChanged);
    panel->addWidget(m_pGreyScaleColorSlider);
    panel->addWidget(m_pGreyScaleIntensitySlider);

    // 6. Not offered in either editing mode.
    m_pGreyScaleGroupBox->hide();
}

// Reports the usage key if the host has set that callback, then leaves the work to
// GreyScaleChanged, which handles both sliders alike.
void HDRPostProcessingDockWidget::greyScaleColorSliderChanged()
{
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0479_ColorFilterColor"));
    GreyScaleChanged();
}

void HDRPostProcessingDockWidget::greyScaleIntensitySliderChanged()
{
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0480_ColorFilterIntensity"));
    GreyScaleChanged();
}

// Reads both sliders once and hands the same pair to the preset records and to the current
// post-processing, so the two cannot differ. Either target may be absent and is then skipped. The
// recalculation comes last, after the values are stored.
void HDRPostProcessingDockWidget::GreyScaleChanged()
{
    SetGreyScaleResetEnabled();
    const float h = GreyScaleColor();
    const float i = GreyScaleSaturation();
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->SetAllGreyScale(h, i);
    if (m_pCurrentPostProcessing) {
        m_pCurrentPostProcessing->SetGreyScaleColor(h);
        m_pCurrentPostProcessing->SetGreyScaleSaturation(i);
    }
    RecalcWithPreviews();
}

void HDRPostProcessingDockWidget::SetGreyScaleResetEnabled()
{
    if (!m_pColorFilterResetButton)
        return;
    // Both values must be neutral within 0.001, which absorbs float rounding from the slider. Hue
    // 0.5005 with intensity 0 leaves the button disabled; hue 0.7 with intensity 0 enables it,
    // although just one value differs.
    const bool neutral = std::fabs(GreyScaleColor() - 0.5f) < 0.001f && std::fabs(GreyScaleSaturation()) < 0.001f;
    m_pColorFilterResetButton->setEnabled(!neutral);
}

// The preset previews stop for the recalculation and start again after it.
void HDRPostProcessingDockWidget::RecalcWithPreviews()
{
    // The settings are published before UpdatePostProcessing, the same order the optimiser
    // handlers keep. The host's stop callback is used only when there is no presets dock.
    PublishSharpenSettings();
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->StopAllPreviews();
    else if (Host().stopPresetPreviews)
        Host().stopPresetPreviews();
    UpdatePostProcessing(true, true);
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->CreateAllPreviews(true);
}

// ---- The keys of the project section --------------------------------------------------

float HDRPostProcessingDockWidget::GreyScaleColor() const
{
    // Without the panel the neutral hue is returned, so a caller can read it before
    // InitializeGreyConversion has run.
    return m_pGreyScaleColorSlider ? m_pGreyScaleColorSlider->GetValueF() : 0.5f;
}

float HDRPostProcessingDockWidget::GreyScaleSaturation() const
{
    return m_pGreyScaleIntensitySlider ? m_pGreyScaleIntensitySlider->GetValueF() : 0.0f;
}

// Sets both values from code without the effects of a user's move: presets, current
// post-processing and recalculation are left to the caller. If either slider is missing, nothing
// is set.
void HDRPostProcessingDockWidget::SetGreyScale(float colour, float saturation)
{
    if (!m_pGreyScaleColorSlider || !m_pGreyScaleIntensitySlider)
        return;
    {
        // Blocked signals keep SetValueF from running GreyScaleChanged, which would otherwise see
        // the new hue with the old intensity. The block ends with the inner scope.
        const QSignalBlocker a(m_pGreyScaleColorSlider);
        const QSignalBlocker b(m_pGreyScaleIntensitySlider);
        m_pGreyScaleColorSlider->SetValueF(colour);
        m_pGreyScaleIntensitySlider->SetValueF(saturation);
    }
    // Called by hand because the blocked signals also skip the update of the reset button.
    SetGreyScaleResetEnabled();
}
