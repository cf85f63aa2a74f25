/*
 * Lets the user choose how strongly and in which colour a mask is shown, and passes each change on
 * through SigUpdate. The slider writes m_fMaskOpacity, while the shortcuts switch a separate
 * override value that GetMaskOpacity prefers. The colour buttons set an index into one fixed
 * colour table, which also tints the slider's groove. Values flow back to the slider only through
 * Update, so whoever changes the state calls it to bring the display in line.
 */
#include "editors/selectivepainter/SePa_MaskDisplayControls.h"

#include "editors/selectivepainter/SePa_MaskContainer.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/widgets/ShortcutHelper.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

// A theme icon name and the colour's channels, each from 0 to 255.
struct SMaskColor
{
    const char *icon;
    int r, g, b;
};

// The position is the button id and the value of m_iMaskColorIdx, so reordering the rows changes
// what a stored index means; kDefaultColor has to keep pointing at the yellow row.
const SMaskColor kMaskColors[CSePa_MaskDisplayControls::kNumColors] = {
    {"Farbfilter_weiss", 255, 255, 255}, {"Farbfilter_rot", 255, 32, 32},   {"Farbfilter_orange", 255, 165, 32},
    {"Farbfilter_gelb", 224, 224, 32},   {"Farbfilter_grun", 32, 192, 32},  {"Farbfilter_cyan", 48, 224, 224},
    {"Farbfilter_blau", 64, 64, 255},    {"Farbfilter_violett", 192, 32, 192},
};

QString maskDisplayTooltip(const QString &text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// Six hex digits of the colour with every channel scaled by the factor
// (single-precision product, truncated, within 0..255).
QString maskDisplayHexColor(const QColor &c, float factor)
{
    // With factor 0.75 the channel 224 becomes 168, and 32 becomes 24. The clamp keeps a factor
    // above 1 from spilling into the neighbouring channel.
    auto channel = [factor](int v) { return std::clamp(int(float(v) * factor), 0, 255); };
    const int value = (channel(c.red()) << 16) + (channel(c.green()) << 8) + channel(c.blue());
    // Padding to six digits keeps the leading zeros of a colour with little red; without it the
    // style sheet would get a shorter, different colour code.
    return QStringLiteral("%1").arg(value, 6, 16, QLatin1Char('0'));
}

} // namespace

CSePa_MaskDisplayControls::CSePa_MaskDisplayControls(ISePa_Host *host, QWidget *parent)
    : CSePa_ControlBase<GUI::CGlobalSectionFrame>(host, parent)
{
    setFixedWidth(350);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    auto *layout = new QVBoxLayout(this);

    m_pMaskOpacitySlider = new GUI::CSlider(this, tr("Mask opacity"), tr("-"), tr("+"));
    m_pMaskOpacitySlider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    m_pMaskOpacitySlider->setFixedWidth(324);
    m_pMaskOpacitySlider->setToolTip(maskDisplayTooltip(tr("tooltip Selective Painter Window Mask Opacity")));
    // Same value as the opacity in Clear, so resetting the slider and clearing the controls agree.
    m_pMaskOpacitySlider->SetResetValueFloat(0.5f);
    m_pMaskOpacitySlider->SetSmoothUpdate(true);
    layout->addWidget(m_pMaskOpacitySlider, 0, Qt::AlignHCenter);
    connect(m_pMaskOpacitySlider, &GUI::CSlider::SigValueChanged, this, &CSePa_MaskDisplayControls::OnMaskOpacity);

    // The buttons must exist before Clear, which checks the default one without a null test. The
    // style comes last because it reads the colour index that Clear sets.
    CreateMaskColorControls(layout);
    Clear();
    SetMaskOpacitySliderStyle();
}

CSePa_MaskDisplayControls::~CSePa_MaskDisplayControls() = default;

void CSePa_MaskDisplayControls::CreateMaskColorControls(QVBoxLayout *layout)
{
    layout->addSpacing(4);
    auto *row = new QHBoxLayout;
    m_pColorGroup = new QButtonGroup(this);
    m_pColorGroup->setExclusive(true);
    // Reacts to the press, not the release. Checking a button from code does not emit this signal,
    // so Clear can do so without triggering a colour change.
    connect(m_pColorGroup, &QButtonGroup::idPressed, this, &CSePa_MaskDisplayControls::OnMaskColorChanged);
    const int side = GUI::AdjustWidth(0);
    // Equal expanding spacers at both ends keep the buttons centred.
    row->addSpacerItem(new QSpacerItem(side, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    const QString tooltip = maskDisplayTooltip(tr("tooltip Selective Painter Window Mask Color"));
    for (int i = 0; i < kNumColors; ++i) {
        auto *button = new QPushButton(this);
        button->setFixedSize(20, 20);
        button->setIcon(QIcon::fromTheme(QLatin1String(kMaskColors[i].icon)));
        button->setCheckable(true);
        button->setChecked(false);
        button->setToolTip(tooltip);
        m_pColorGroup->addButton(button, i);
        m_apMaskColorButtons[size_t(i)] = button;
        row->addWidget(button, 0, Qt::AlignHCenter);
    }
    row->addSpacerItem(new QSpacerItem(side, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
    layout->addLayout(row);
}

float CSePa_MaskDisplayControls::GetMaskOpacity() const
{
    return m_bMaskOpacityOverwrite ? m_fMaskOpacityOverwriteValue : m_fMaskOpacity;
}

QColor CSePa_MaskDisplayControls::sMaskColor(int index)
{
    if (index < 0 || index >= kNumColors) return QColor(Qt::white);
    return QColor(kMaskColors[index].r, kMaskColors[index].g, kMaskColors[index].b, 255);
}

QColor CSePa_MaskDisplayControls::GetMaskColor() const { return sMaskColor(m_iMaskColorIdx); }

QPushButton *CSePa_MaskDisplayControls::ColorButton(int index) const
{
    return index >= 0 && index < kNumColors ? m_apMaskColorButtons[size_t(index)] : nullptr;
}

void CSePa_MaskDisplayControls::Update(unsigned int)
{
    m_pMaskOpacitySlider->SetValueFloat(m_fMaskOpacity, true);
    m_pMaskOpacitySlider->setEnabled(!m_bMaskOpacityOverwrite);
}

void CSePa_MaskDisplayControls::Clear()
{
    m_fMaskOpacity = 0.5f;
    m_fMaskOpacityOverwriteValue = 0.0f;
    m_bMaskOpacityOverwrite = false;
    m_iMaskColorIdx = kDefaultColor;
    // The exclusive group unchecks the previous button by itself.
    m_apMaskColorButtons[size_t(kDefaultColor)]->setChecked(true);
}

// A different value replaces the running override instead of ending it: with 0 active, asking for
// 1 goes straight to 1, and asking for 1 again returns to the slider's opacity.
void CSePa_MaskDisplayControls::ToggleMaskOpacityOverwrite(float value)
{
    if (m_bMaskOpacityOverwrite && Helper::MathIsEqualFlt(m_fMaskOpacityOverwriteValue, value)) {
        m_bMaskOpacityOverwrite = false;
    } else {
        m_bMaskOpacityOverwrite = true;
        m_fMaskOpacityOverwriteValue = value;
    }
    emit SigUpdate(0);
}

void CSePa_MaskDisplayControls::SetMaskOpacitySliderStyle()
{
    m_sSliderStyle = QStringLiteral("stop:0 #3f3f3f, stop:1 #ColorEnd");
    // Only the word after the hash sign is replaced. For the default yellow (224, 224, 32) the end
    // stop becomes #a8a818.
    m_sSliderStyle.replace(QLatin1String("ColorEnd"), maskDisplayHexColor(GetMaskColor(), 0.75f));
    m_pMaskOpacitySlider->SetStyleSheet(m_sSliderStyle);
}

void CSePa_MaskDisplayControls::CreateShortcuts(CShortcutHelper *helper)
{
    if (!helper) return;
    // Both shortcuts use the same name and differ only in the modifier; a null result leaves that
    // one unconnected.
    if (QShortcut *sc = helper->CreateShortcut(this, QStringLiteral("toggleMaskOpacity"), CShortcutHelper::eModifierNone))
        connect(sc, &QShortcut::activated, this, &CSePa_MaskDisplayControls::OnOpacityOverwriteMin);
    if (QShortcut *sc =
            helper->CreateShortcut(this, QStringLiteral("toggleMaskOpacity"), CShortcutHelper::eModifierShift))
        connect(sc, &QShortcut::activated, this, &CSePa_MaskDisplayControls::OnOpacityOverwriteMax);
}

void CSePa_MaskDisplayControls::OnMaskOpacity()
{
    m_fMaskOpacity = m_pMaskOpacitySlider->GetValueFloat();
    emit SigUpdate(0);
}

void CSePa_MaskDisplayControls::OnOpacityOverwriteMin()
{
    std::printf("CSePa_MaskDisplayControls::OnOpacityOverwriteMin(): \n");
    ToggleMaskOpacityOverwrite(fMASK_OPACITY_OVERWRITE_MIN);
}

void CSePa_MaskDisplayControls::OnOpacityOverwriteMax()
{
    std::printf("CSePa_MaskDisplayControls::OnOpacityOverwriteMax(): \n");
    ToggleMaskOpacityOverwrite(fMASK_OPACITY_OVERWRITE_MAX);
}

void CSePa_MaskDisplayControls::OnMaskColorChanged(int index)
{
    // Pressing the colour that is already chosen reports its id again; returning here avoids a
    // needless redraw.
    if (index == m_iMaskColorIdx) return;
    // The index has to be stored first, because the slider style reads the colour through it.
    m_iMaskColorIdx = index;
    SetMaskOpacitySliderStyle();
    // Without a host there is no mask image to refresh, but the signal is still sent.
    if (m_pSelectivePainter) m_pSelectivePainter->MaskContainer().RefreshSelectedMaskImage();
    emit SigUpdate(0);
}
