// Hue, saturation and value sliders, the headline button and the display
// section of the colour module.

#include "editors/colormodule/CM_ColorBaseControls.h"

#include "editors/colormodule/CM_LayerData.h"
#include "editors/colormodule/ColorModule.h"
#include "gui/base/AppServices.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/widgets/HDRCollapsible.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace ColorModule {

namespace {

// The text goes into the markup unescaped, so tags in a translation take effect.
QString tooltip(const QString &text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

} // namespace

// ---- Slider column ----------------------------------------------------------------

const float CColorBaseControls::fHUE_ADJUST = 1.0027856f;

// The mode is stored before CreateControls runs, which picks captions and ranges by it.
CColorBaseControls::CColorBaseControls(EMode mode, QWidget *parent) : QWidget(parent), m_eMode(mode)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto *layout = new QVBoxLayout(this);
    // Without a constraint the layout does not force its own minimum size on this widget. The side
    // margins are dropped below, while top and bottom keep the widget's own.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    const QMargins m = contentsMargins();
    layout->setContentsMargins(0, m.top(), 0, m.bottom());
    CreateControls(layout);
}

// A mode other than source or destination builds no slider, which is why the getters and setters
// test the pointers first.
void CColorBaseControls::CreateControls(QBoxLayout *layout)
{
    if (m_eMode != eMODE_SOURCE && m_eMode != eMODE_DESTINATION)
        return;
    const bool src = m_eMode == eMODE_SOURCE;
    // Source saturation and value start at 10 %, those of the destination at 0. The hue range is
    // the same for both.
    const int minimum = src ? 10 : 0;
    const QColor def = SLayerData::colDEFAULT_COLOR;

    m_pHueSlider = new GUI::CSlider(this, src ? tr("Quell Farbton") : tr("Ziel Farbton"), "", "",
                                    QStringLiteral("°"), 0, 359, -1);
    // Red stands at both ends because hue is a circle; the other stops follow in steps of about a
    // sixth.
    m_pHueSlider->SetStyleSheet("stop:0.0 #ff0000, stop:0.16 #ffff00, stop:0.33 #00ff00, stop:0.5 #00ffff, "
                                "stop:0.66 #0000ff, stop:0.83 #ff00ff, stop:1.0 #ff0000");
    m_pHueSlider->setFixedWidth(413);
    m_pHueSlider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    m_pHueSlider->setToolTip(tooltip(src ? tr("tooltip Color Adjust Window Quell Farbton")
                                         : tr("tooltip Color Adjust Window Ziel Farbton")));
    // Qt reports a hue of -1 for a colour without one, such as grey; qMax turns that into 0.
    m_pHueSlider->SetResetValueFloat(float(qMax(0.0f, def.hsvHueF())));
    m_pHueSlider->SetSmoothUpdate(false);
    layout->addWidget(m_pHueSlider, 1, Qt::AlignHCenter);
    connect(m_pHueSlider, &GUI::CSlider::SigControlFinished, this, &CColorBaseControls::OnHue);

    m_pSatSlider = new GUI::CSlider(this, src ? tr("Quell Sättigung") : tr("Ziel Sättigung"), "", "",
                                    QStringLiteral("%"), minimum, 100, -1);
    // Four blocks, each a quarter wide and running through a red, a green and a blue tint, grow
    // stronger from left to right (#8f7f7f to #ef7f7f for red). The close stops, such as 0.249 and
    // 0.25, make a sharp edge between blocks.
    m_pSatSlider->SetStyleSheet("stop:0 #8f7f7f, stop:0.125 #7f8f7f, stop:0.249 #7f7f8f, stop:0.25 #af7f7f, "
                                "stop:0.375 #7faf7f, stop:0.499 #7f7faf, stop:0.5 #cf7f7f, stop:0.625 #7fcf7f, "
                                "stop:0.749 #7f7fcf, stop:0.75 #ef7f7f, stop:0.875 #7fef7f, stop:1 #7f7fef");
    m_pSatSlider->setFixedWidth(413);
    m_pSatSlider->setToolTip(tooltip(src ? tr("tooltip Color Adjust Window Quell Sättigung")
                                         : tr("tooltip Color Adjust Window Ziel Sättigung")));
    m_pSatSlider->SetResetValueFloat(float(def.hsvSaturationF()));
    m_pSatSlider->SetSmoothUpdate(false);
    layout->addWidget(m_pSatSlider, 0, Qt::AlignHCenter);
    connect(m_pSatSlider, &GUI::CSlider::SigControlFinished, this, &CColorBaseControls::OnSat);

    m_pValSlider = new GUI::CSlider(this, src ? tr("Quell Belichtung") : tr("Ziel Belichtung"), "", "",
                                    QStringLiteral("%"), minimum, 100, -1);
    m_pValSlider->SetStyleSheet("stop:0 #0f0f0f, stop:1 #efefef");
    m_pValSlider->setFixedWidth(413);
    m_pValSlider->setToolTip(tooltip(src ? tr("tooltip Color Adjust Window Quell Belichtung")
                                         : tr("tooltip Color Adjust Window Ziel Belichtung")));
    m_pValSlider->SetResetValueFloat(float(def.valueF()));
    m_pValSlider->SetSmoothUpdate(false);
    layout->addWidget(m_pValSlider, 0, Qt::AlignHCenter);
    connect(m_pValSlider, &GUI::CSlider::SigControlFinished, this, &CColorBaseControls::OnVal);
}

// Undoes the scaling of SetHueF. The factor is about 360/359, so a slider value of 1.0 reads as
// 0.9972, which is 359/360: the last degree before the circle closes, not red again.
float CColorBaseControls::HueF() const { return m_pHueSlider ? m_pHueSlider->GetValueFloat() / fHUE_ADJUST : 0.0f; }

// The position is divided by the maximum, not by the width of the range, so the source minimum of
// 10 does not shift the result: 55 on a range of 10 to 100 gives 0.55, not 0.5. ValF works the
// same way.
float CColorBaseControls::SatF() const
{
    return m_pSatSlider ? float(m_pSatSlider->GetValue()) / float(m_pSatSlider->GetMaximum()) : 0.0f;
}

float CColorBaseControls::ValF() const
{
    return m_pValSlider ? float(m_pValSlider->GetValue()) / float(m_pValSlider->GetMaximum()) : 0.0f;
}

// The clamp comes before the scaling, so a hue of 359/360 arrives at the slider as 1.0, and a hue
// of 1.0 arrives slightly above it, as 1.0028.
void CColorBaseControls::SetHueF(float h)
{
    if (m_pHueSlider)
        m_pHueSlider->SetValueFloat(Helper::MathClamp(h, 0.0f, 1.0f) * fHUE_ADJUST, true);
}

// Uses the same clamp and scale as SetHueF, so that a reset lands where setting the same hue
// would.
void CColorBaseControls::SetHueResetF(float h)
{
    if (m_pHueSlider)
        m_pHueSlider->SetResetValueFloat(Helper::MathClamp(h, 0.0f, 1.0f) * fHUE_ADJUST);
}

namespace {

// The integer part of 100 x s in single precision (0.53 gives 52); a NaN
// gives 0.
int percent(float s)
{
    const float p = 100.0f * s;
    // The comparison is negated so that NaN, for which it is false, enters this branch too.
    // Converting a float beyond the range of int is undefined, hence the early answer: 20000.0
    // gives 1000000, as does positive infinity, while NaN and large negative values give 0.
    if (!(std::fabs(p) < 1e6f))
        return p > 0.0f ? 1000000 : 0;
    // The conversion cuts towards zero and does not round: 0.299 gives 29. Moderate values outside
    // 0 to 1 pass through, so 1.5 gives 150 and -0.5 gives -50.
    return int(p);
}

} // namespace

// Unlike the hue, the value is not clamped here before it is handed to the slider. It goes in as a
// whole percentage, which SatF turns back into a fraction, so up to one percent is lost on the
// way.
void CColorBaseControls::SetSatF(float s)
{
    if (m_pSatSlider)
        m_pSatSlider->SetValue(percent(s), true);
}

void CColorBaseControls::SetSatResetF(float s)
{
    if (m_pSatSlider)
        m_pSatSlider->SetResetValue(percent(s));
}

void CColorBaseControls::SetValF(float v)
{
    if (m_pValSlider)
        m_pValSlider->SetValue(percent(v), true);
}

void CColorBaseControls::SetValResetF(float v)
{
    if (m_pValSlider)
        m_pValSlider->SetResetValue(percent(v));
}

// The three handlers pass on that a slider was finished, without its value; a receiver reads that
// through HueF, SatF or ValF.
void CColorBaseControls::OnHue() { emit SigHueFinished(); }
void CColorBaseControls::OnSat() { emit SigSatFinished(); }
void CColorBaseControls::OnVal() { emit SigValFinished(); }

// ---- Headline button ----------------------------------------------------------------

CHeadlineButton::CHeadlineButton(QWidget *parent) : GUI::CPushButton(parent, true)
{
    // Ignored makes the layout disregard the width the caption asks for, so a long headline cannot
    // widen the column; the button takes the width it is given.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFlat(true);
}

void CHeadlineButton::showEvent(QShowEvent *event)
{
    // The #STYLE_BACKGROUND codes are no colours Qt knows and must be replaced before the sheet is
    // set. Doing it at each show resolves them anew every time. The hover rule has to stay behind
    // the enabled rule: both match an enabled button under the mouse, and the later one wins.
    setStyleSheet(GUI::ReplaceStyleSheetCodes(
        "QPushButton:disabled { background-color: #STYLE_BACKGROUND+3; border: none; } "
        "QPushButton:enabled { background-color: #STYLE_BACKGROUND+4; border: none; } "
        "QPushButton:hover { background-color: #STYLE_BACKGROUND+5; border: none; } "));
    QWidget::showEvent(event);
}

// ---- Display section ----------------------------------------------------------------

const bool CDisplayControls::bDEFAULT_COLLAPS_STATE = false;

namespace {

// The order must match the colour table in ModifiedMaskColor, as one index selects both icon and
// colour. If eMM_COLORS grows without a new name here, the missing entries are null pointers.
const char *const kMaskColorIcons[CDisplayControls::eMM_COLORS] = {
    "Farbfilter_weiss", "Farbfilter_rot", "Farbfilter_orange", "Farbfilter_gelb",
    "Farbfilter_grun",  "Farbfilter_cyan", "Farbfilter_blau",  "Farbfilter_violett"};

} // namespace

// An index outside the table gives white, the same colour as index 0.
QColor CDisplayControls::ModifiedMaskColor(int index)
{
    static const QRgb colours[eMM_COLORS] = {qRgb(255, 255, 255), qRgb(255, 32, 32),  qRgb(255, 165, 32),
                                             qRgb(224, 224, 32),  qRgb(32, 192, 32),  qRgb(48, 224, 224),
                                             qRgb(64, 64, 255),   qRgb(192, 32, 192)};
    return Helper::MathIsIndexValid(index, eMM_COLORS) ? QColor(colours[index]) : QColor(255, 255, 255);
}

CDisplayControls::CDisplayControls(CColorModule *module) : CControlBase<GUI::CGlobalSectionFrame>(module)
{
    m_bLockable = false;
    setFixedWidth(480);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    auto *frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    m_pSection = new HDRCollapsible(this);
    m_pSection->SetHeader(tr("Color Adjust Window Display Controls Title"));
    m_pSection->setStyleSheet("padding-top: 0px; ");
    m_pSection->setToolTip(tooltip(tr("tooltip Color Adjust Window Display Controls")));
    frameLayout->addWidget(m_pSection);

    auto *inner = new QWidget(this);
    inner->setAttribute(Qt::WA_TranslucentBackground);
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto *innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->addSpacing(6);
    m_pSection->AddWidget(inner, true, true);
    CreateControls(innerLayout);
    // Has to come after the section is created, since Reset collapses or opens it. The buttons
    // take on the default settings only with the next UpdateControls.
    Reset();
}

void CDisplayControls::CreateControls(QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);

    m_pRealtimeButton = new GUI::CPushButton(this, true);
    m_pRealtimeButton->setFixedSize(34, 34);
    m_pRealtimeButton->setToolTip(tooltip(tr("tooltip Color Adjust Window Realtime Update")));
    m_pRealtimeButton->setCheckable(true);
    m_pRealtimeButton->setChecked(false);
    row->addWidget(m_pRealtimeButton, 0, Qt::AlignLeft);
    connect(m_pRealtimeButton, &QPushButton::toggled, this, &CDisplayControls::OnRealtimeUpdate);

    // This spacer and its twin behind the colour buttons share the spare width, which keeps the
    // colours between the two outer buttons instead of pushed to one side.
    row->addItem(new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    auto *colours = new QHBoxLayout;
    colours->setContentsMargins(0, 0, 0, 0);
    row->addLayout(colours);
    CreateModifiedMaskColorControls(colours);
    row->addItem(new QSpacerItem(GUI::AdjustWidth(0), 1, QSizePolicy::Expanding, QSizePolicy::Fixed));

    m_pPickMaskColorButton = new GUI::CPushButton(this, true);
    m_pPickMaskColorButton->setFixedSize(34, 34);
    m_pPickMaskColorButton->setIcon(QIcon::fromTheme("CM_PickMaskColor"));
    m_pPickMaskColorButton->setToolTip(tooltip(tr("tooltip Color Adjust Window Pickable Mask Color")));
    m_pPickMaskColorButton->setCheckable(true);
    m_pPickMaskColorButton->setChecked(false);
    row->addWidget(m_pPickMaskColorButton, 0, Qt::AlignRight);
    connect(m_pPickMaskColorButton, &QPushButton::toggled, this, &CDisplayControls::OnPMColorChanged);
}

void CDisplayControls::CreateModifiedMaskColorControls(QBoxLayout *layout)
{
    layout->addSpacing(4);
    auto *row = new QHBoxLayout;
    layout->addLayout(row, 0);
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    // idPressed comes from pressing a button, not from setChecked, so UpdateControls can mark the
    // stored colour without reaching OnMMColorChanged. It also fires when the current colour is
    // pressed again, which the handler filters out.
    connect(group, &QButtonGroup::idPressed, this, &CDisplayControls::OnMMColorChanged);
    for (int i = 0; i < eMM_COLORS; ++i) {
        auto *b = new QPushButton(this);
        b->setFixedSize(20, 20);
        b->setIcon(QIcon::fromTheme(kMaskColorIcons[i]));
        b->setToolTip(tooltip(tr("tooltip Color Adjust Window Modified Mask Color")));
        b->setCheckable(true);
        b->setChecked(false);
        // The id is the index into the icon and colour tables, and is what OnMMColorChanged
        // receives and stores.
        group->addButton(b, i);
        row->addWidget(b, 0, Qt::AlignHCenter);
        m_pMMColorButtons[i] = b;
    }
}

// The update flags are ignored: whatever changed, all buttons are brought in line with the
// settings.
void CDisplayControls::Update(uint)
{
    UpdateControls();
    setEnabled(!IsLocked());
}

void CDisplayControls::UpdateControls()
{
    m_pRealtimeButton->SetChecked(m_Settings.m_bRealtimeUpdate, true);
    // The icon is chosen nowhere else, so after a click it changes only once an Update arrives.
    m_pRealtimeButton->setIcon(QIcon::fromTheme(m_Settings.m_bRealtimeUpdate ? "CM_Realtime_on" : "CM_Realtime_off"));
    // With an invalid index the previously marked button stays marked. For a valid one the
    // exclusive group unchecks the others.
    if (Helper::MathIsIndexValid(m_Settings.m_iMMColor, eMM_COLORS))
        m_pMMColorButtons[m_Settings.m_iMMColor]->setChecked(true);
    m_pPickMaskColorButton->SetChecked(m_Settings.m_iPMColor == 1, true);
}

// Emits no signal and leaves the buttons as they are; the caller has to see to an Update for the
// defaults to show.
void CDisplayControls::Reset()
{
    m_pSection->Collapse(bDEFAULT_COLLAPS_STATE);
    m_Settings = SDisplaySettings();
}

// Only 1 means white; every other stored value gives black.
QColor CDisplayControls::GetPickMaskColor() const
{
    return m_Settings.m_iPMColor == 1 ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

QColor CDisplayControls::GetModifiedMaskColor() const { return ModifiedMaskColor(m_Settings.m_iMMColor); }

// Sends 0 rather than eUPDATE_MASK, because the switch does not alter a mask colour. There is no
// test for an unchanged value as in the two colour handlers.
void CDisplayControls::OnRealtimeUpdate(bool on)
{
    m_Settings.m_bRealtimeUpdate = on;
    emit SigUpdate(0);
}

// Pressing the colour already in use ends here, so the mask is not announced as changed for
// nothing.
void CDisplayControls::OnMMColorChanged(int index)
{
    if (index == m_Settings.m_iMMColor)
        return;
    m_Settings.m_iMMColor = index;
    emit SigUpdate(eUPDATE_MASK);
}

void CDisplayControls::OnPMColorChanged(bool white)
{
    // The stored value is 0 or 1, so the bool compares directly. When UpdateControls sets the
    // button to the stored state, a resulting toggle stops here and does not start another update.
    if (int(white) == m_Settings.m_iPMColor)
        return;
    m_Settings.m_iPMColor = white ? 1 : 0;
    emit SigUpdate(eUPDATE_MASK);
}

} // namespace ColorModule
