// The post-processing dock's colour tones panel "Farbtonungen": eight toning
// presets of opacity, saturation and hue with three sliders to adjust them.
// The panel is built hidden and nothing shows it; its values live in the
// widgets only and reach the engine's toning pass through the run's
// settings. The colour arithmetic is ColorTones.h, shared with that pass.
// The handler of the grey conversion's colour filters lives here too.
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetsDockWidget.h"

#include "gui/widgets/HDRSlider.h"
#include "processing/ColorTones.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Opacity, saturation, hue of tones 1..8.
const float kTonePresets[8][3] = {
    {0.5f, 0.5f, 0.06666667f}, {0.75f, 0.75f, 0.6166667f}, {0.5f, 0.35f, 0.25f}, {0.5f, 0.6f, 0.5f},
    {0.4f, 0.6f, 0.4f},        {0.6f, 0.25f, 0.75f},       {0.5f, 0.4f, 0.15833333f}, {0.5f, 0.35f, 0.027777778f},
};

// The macro only marks the texts for translation and leaves them unchanged. Entry k belongs to
// button k, so the order must match kTonePresets.
const char *const kToneTips[8] = {
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Colortones 1"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Colortones 2"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Colortones 3"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Colortones 4"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Colortones 5"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Colortones 6"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Colortones 7"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Tooltip Colortones 8"),
};

// Six lower-case hex digits of a colour 0..1, each channel truncated.
QString HexColour(float r, float g, float b)
{
    // For example 0.5 gives 127.5, cut to 127 and printed as 7f. The clamp keeps each channel at
    // two digits; a value above 1 would otherwise add a third and spoil the colour string.
    auto channel = [](float c) { return std::clamp(int(c * 255.0f), 0, 255); };
    return QString::asprintf("%02x%02x%02x", channel(r), channel(g), channel(b));
}

} // namespace

// Needs m_pMainLayout to exist. The sliders are made first but enter the layout last, below the
// row of buttons.
void HDRPostProcessingDockWidget::InitializeColorTones()
{
    // 1. The sliders, hidden at 0.
    auto slider = [this](const char *name, const char *left, const char *right, const char *unit, int maximum,
                         const char *groove, const char *tipKey) {
        auto *s = new HDRSlider(this, tr(name), tr(left), tr(right), QString::fromUtf8(unit), 0, maximum, 10, 1, false,
                                QLatin1String(groove), false);
        s->setToolTip(SharpenTooltip(tipKey));
        // Set before the connect, so building the panel starts no recalculation and
        // ColorTonesChanged cannot run while the buttons are still missing.
        s->SetValueF(0.0f);
        s->GetInnerSlider()->m_dKeyInterval = 400.0;
        s->hide();
        connect(s, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::ColorTonesChanged);
        return s;
    };
    const char *grey = "stop:0.0 #3f3f3f, stop:1.0 #bfbfbf";
    m_pColorTonesIntensitySlider = slider(QT_TR_NOOP("Deckkraft"), QT_TR_NOOP("gering"), QT_TR_NOOP("hoch"), "%", 100,
                                          grey, QT_TR_NOOP("tooltip ColorTones Deckkraft Slider"));
    m_pColorTonesSaturationSlider = slider(QT_TR_NOOP("Sättigung"), QT_TR_NOOP("gering"), QT_TR_NOOP("hoch"), "%",
                                           100, grey, QT_TR_NOOP("tooltip ColorTones Saturation Slider"));
    m_pColorTonesAngleSlider = slider(QT_TR_NOOP("Farbton"), QT_TR_NOOP("-180°"), QT_TR_NOOP("180°"), "°", 360,
                                      "stop:0.0 #ff0000, stop:0.16 #ffff00, stop:0.33 #00ff00, stop:0.5 #00ffff, "
                                      "stop:0.66 #0000ff, stop:0.83 #ff00ff, stop:1.0 #ff00ff",
                                      QT_TR_NOOP("tooltip ColorTones Angle Slider"));

    // 2.-3. The group box.
    m_pColorTonesGroupBox = new QGroupBox(tr("Farbtonungen"), this);
    m_pColorTonesGroupBox->setObjectName(QStringLiteral("InitializeColorTones"));
    m_pColorTonesGroupBox->setMinimumWidth(285);
    m_pColorTonesGroupBox->setMaximumWidth(285);
    m_pMainLayout->addWidget(m_pColorTonesGroupBox);
    // Registered under the same text as the object name; the two should be changed together.
    m_mPanels.insert(QStringLiteral("InitializeColorTones"), m_pColorTonesGroupBox);
    m_pColorTonesGroupBox->setToolTip(SharpenTooltip(QT_TR_NOOP("tooltip Farbtonungen Groupbox")));
    auto *panel = new QVBoxLayout;
    m_pColorTonesGroupBox->setLayout(panel);
    auto *row = new QHBoxLayout;
    panel->addLayout(row);

    // 4. Reset and the eight tones.
    m_pColorTonesResetButton = new QPushButton(this);
    m_pColorTonesResetButton->setToolTip(SharpenTooltip(QT_TR_NOOP("Tooltip ColorTones Reset")));
    m_pColorTonesResetButton->setIcon(QIcon::fromTheme(QStringLiteral("FarbfilterToDefault"), QIcon()));
    m_pColorTonesResetButton->setFixedSize(18, 18);
    m_pColorTonesResetButton->setCheckable(false);
    // No tone is checked yet, so there is nothing to reset. UpdateColorTonesArea enables the
    // button as soon as a tone is active.
    m_pColorTonesResetButton->setEnabled(false);
    row->addWidget(m_pColorTonesResetButton);
    connect(m_pColorTonesResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::colortonesButtonClicked);
    // The buttons are in no button group; colortonesButtonClicked keeps at most one of them
    // checked. Array and presets count from 0, the icon names from 1, so button 0 shows
    // Farbtonung1.
    for (int k = 0; k < 8; ++k) {
        auto *b = new QPushButton(this);
        b->setToolTip(SharpenTooltip(kToneTips[k]));
        b->setIcon(QIcon::fromTheme(QStringLiteral("Farbtonung%1").arg(k + 1), QIcon()));
        b->setFixedSize(18, 18);
        b->setCheckable(true);
        b->setChecked(false);
        row->addWidget(b);
        // Connected to clicked, which setChecked does not emit, so the slot can change the buttons
        // without calling itself.
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::colortonesButtonClicked);
        m_pColorTonesButton[k] = b;
    }

    // 5.-6. Sliders below the buttons; the panel hidden.
    panel->addWidget(m_pColorTonesAngleSlider);
    panel->addWidget(m_pColorTonesSaturationSlider);
    panel->addWidget(m_pColorTonesIntensitySlider);
    m_pColorTonesGroupBox->hide();
}

// Serves the reset button and the eight tones. It clears the buttons first, then sets the sliders
// for the sender. Qt has already unchecked an active tone when it is clicked again, but the loop
// below checks it once more, so a tone is left through the reset or another tone.
void HDRPostProcessingDockWidget::colortonesButtonClicked()
{
    for (QPushButton *b : m_pColorTonesButton)
        b->setChecked(false);
    QObject *s = sender();
    if (s == m_pColorTonesResetButton) {
        if (Host().usageKey)
            Host().usageKey(QStringLiteral("0417_ColorTonesReset"));
        // With no button checked the mode is 0, and the zeros here become the new slider centres
        // below.
        m_pColorTonesIntensitySlider->SetValueF(0.0f);
        m_pColorTonesSaturationSlider->SetValueF(0.0f);
        m_pColorTonesAngleSlider->SetValueF(0.0f);
    } else if (Host().usageKey) {
        Host().usageKey(QStringLiteral("0416_ColorTonesButton"));
    }
    // After a reset no button matches and the zeros stay. For the second tone k is 1: opacity
    // 0.75, saturation 0.75 and hue 0.6166667, which is 222 degrees on a full circle.
    for (int k = 0; k < 8; ++k) {
        if (s != m_pColorTonesButton[k])
            continue;
        m_pColorTonesIntensitySlider->SetValueF(kTonePresets[k][0]);
        m_pColorTonesSaturationSlider->SetValueF(kTonePresets[k][1]);
        m_pColorTonesAngleSlider->SetValueF(kTonePresets[k][2]);
        m_pColorTonesButton[k]->setChecked(true);
    }
    // The slider's return-to-centre goes back to the preset.
    for (HDRSlider *sl : {m_pColorTonesIntensitySlider, m_pColorTonesSaturationSlider, m_pColorTonesAngleSlider})
        sl->SetCenterValueF(sl->GetValueF());
    // Called explicitly so that the update runs even when the sliders already stood at the
    // preset's values.
    ColorTonesChanged();
}

// Shared end of a button click and a slider move: first the panel is brought in line with the
// values, then the image is recalculated.
void HDRPostProcessingDockWidget::ColorTonesChanged()
{
    UpdateColorTonesArea();
    RecalcWithPreviews();
}

void HDRPostProcessingDockWidget::UpdateColorTonesArea()
{
    // The checked button alone decides whether toning is active; the slider values do not count.
    // Without a tone the sliders are hidden and the reset is disabled.
    const bool any = GetColorTonesMode() != 0;
    for (HDRSlider *sl : {m_pColorTonesIntensitySlider, m_pColorTonesSaturationSlider, m_pColorTonesAngleSlider})
        sl->setVisible(any);
    m_pColorTonesResetButton->setEnabled(any);
    // The groove shows the current hue, so it has to be redrawn after each change of the angle,
    // not just when a tone is chosen.
    SetColorTonesSaturationSliderStylesheet();
}

// Paints the saturation groove from the unsaturated to the fully saturated form of the first
// toning colour, so its ends show what the slider does at the current hue.
void HDRPostProcessingDockWidget::SetColorTonesSaturationSliderStylesheet()
{
    float r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
    GetColorTonesColors(&r1, &g1, &b1, &r2, &g2, &b2);
    // Reuses r2, g2 and b2: the second toning colour is not needed here and is replaced by the
    // first one at full power.
    SaturateColorTones(r1, g1, b1, 1.0f, &r2, &g2, &b2);
    float r0 = 0, g0 = 0, b0 = 0;
    SaturateColorTones(r1, g1, b1, 0.0f, &r0, &g0, &b0);
    m_pColorTonesSaturationSlider->SetStyleSheet(QStringLiteral("stop:0.0 #") + HexColour(r0, g0, b0) +
                                                 QStringLiteral(", stop:1.0 #") + HexColour(r2, g2, b2));
}

// Calculates both colours in full and copies just those channels whose pointer is not null, so a
// caller may ask for a part of them.
void HDRPostProcessingDockWidget::GetColorTonesColors(float *r1, float *g1, float *b1, float *r2, float *g2,
                                                      float *b2) const
{
    float c[6];
    ColorTones::Colors(GetColorTonesAngle(), c[0], c[1], c[2], c[3], c[4], c[5]);
    float *out[6] = {r1, g1, b1, r2, g2, b2};
    for (int k = 0; k < 6; ++k)
        if (out[k])
            *out[k] = c[k];
}

void HDRPostProcessingDockWidget::SaturateColorTones(float r, float g, float b, float power, float *rOut,
                                                     float *gOut, float *bOut)
{
    float c[3];
    ColorTones::Saturate(r, g, b, power, c[0], c[1], c[2]);
    // Each output is optional and may be null.
    if (rOut)
        *rOut = c[0];
    if (gOut)
        *gOut = c[1];
    if (bOut)
        *bOut = c[2];
}

// Returns 0 without a tone, otherwise the button number from 1 to 8. Should several be checked,
// the highest number wins; a null button counts as unchecked.
int HDRPostProcessingDockWidget::GetColorTonesMode() const
{
    int mode = 0;
    for (int k = 0; k < 8; ++k)
        if (m_pColorTonesButton[k] && m_pColorTonesButton[k]->isChecked())
            mode = k + 1;
    return mode;
}

float HDRPostProcessingDockWidget::GetColorTonesAngle() const
{
    // Like the two getters below, gives 0 while its slider is null.
    return m_pColorTonesAngleSlider ? m_pColorTonesAngleSlider->GetValueF() : 0.0f;
}

float HDRPostProcessingDockWidget::GetColorTonesSaturation() const
{
    return m_pColorTonesSaturationSlider ? m_pColorTonesSaturationSlider->GetValueF() : 0.0f;
}

float HDRPostProcessingDockWidget::GetColorTonesIntensity() const
{
    return m_pColorTonesIntensitySlider ? m_pColorTonesIntensitySlider->GetValueF() : 0.0f;
}

// Writes the constant 0.5 to each output that is not null; no widget is read.
void HDRPostProcessingDockWidget::GetFarbSpektrumColorValues(float *a, float *b, float *c, float *d, float *e,
                                                             float *f, float *g, float *h) const
{
    for (float *p : {a, b, c, d, e, f, g, h})
        if (p)
            *p = 0.5f;
}

// ---- The grey conversion's colour filters ---------------------------------------------------

void HDRPostProcessingDockWidget::farbfilterButtonClicked()
{
    QObject *s = sender();
    // The hue is a fraction of the colour circle: orange at 1/12 is 30 degrees, blue at 2/3 is
    // 240. White and reset set the same values, with intensity 0, and differ only in their usage
    // key.
    const struct {
        QPushButton *button;
        const char *usage;
        float hue, intensity;
    } filters[] = {
        {m_pColorFilterWhiteButton, "0470_ColorFilterWhite", 0.5f, 0.0f},
        {m_pColorFilterResetButton, "0478_ColorFilterReset", 0.5f, 0.0f},
        {m_pColorFilterRedButton, "0471_ColorFilterRed", 0.0f, 0.333f},
        {m_pColorFilterOrangeButton, "0472_ColorFilterOrange", 1.0f / 12.0f, 0.333f},
        {m_pColorFilterYellowButton, "0473_ColorFilterYellow", 1.0f / 6.0f, 0.333f},
        {m_pColorFilterGreenButton, "0474_ColorFilterGreen", 1.0f / 3.0f, 0.333f},
        {m_pColorFilterCyanButton, "0475_ColorFilterCyan", 0.5f, 0.333f},
        {m_pColorFilterBlueButton, "0476_ColorFilterBlue", 2.0f / 3.0f, 0.333f},
        {m_pColorFilterPurpleButton, "0477_ColorFilterPurple", 5.0f / 6.0f, 0.333f},
    };
    for (const auto &f : filters) {
        if (s != f.button)
            continue;
        if (Host().usageKey)
            Host().usageKey(QLatin1String(f.usage));
        m_pGreyScaleColorSlider->SetValueF(f.hue);
        m_pGreyScaleIntensitySlider->SetValueF(f.intensity);
    }
    // Runs after both sliders are set, so it sees hue and intensity of the same filter. It also
    // runs when no button matched; the sliders then keep their values.
    GreyScaleChanged();
}
