/*
 * Builds three composite controls out of icon buttons, sliders, spin boxes and spacers, and turns
 * what the user does with them into signals. The grid control keeps its settings in its own
 * fields: Init() resets them, Update() copies them to the widgets and the slots copy user changes
 * back before emitting SigUpdate. The colour and rotate pickers instead ask the controls panel to
 * create their value controls and look them up there again whenever they are needed. Both pickers
 * use the checked state of their pick button as the picking state, and set it without signals when
 * the change comes from elsewhere.
 */
#include "images/windows/rawmodule/RawModuleCustomControls.h"

#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_Slider.h"
#include "images/windows/rawmodule/RawModuleControls.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <iostream>

// Names local to this file (its unity batch shares one translation unit).
namespace rmcustom {

using EItem = CRawModuleGroupData::EItem;
// The order is part of the contract: positions 0, 1 and 2 serve as red, green and blue in
// SpinBox(), Update() and OnSetColor(). Reordering the array would swap channels without any
// compile error.
const EItem kColourItems[3] = {CRawModuleGroupData::eITEM_WHITEBALANCE_RED,
                               CRawModuleGroupData::eITEM_WHITEBALANCE_GREEN,
                               CRawModuleGroupData::eITEM_WHITEBALANCE_BLUE};

// The tags make Qt treat the tooltip as rich text, which also lets long texts wrap. The text goes
// in unescaped, so markup inside it takes effect.
QString Tooltip(const QString &text) { return "<H3><p>" + text + "</p></H3><p></p>"; }

// A flat 22 x 22 (or given size) icon button of the custom controls.
GUI::CPushButton *IconButton(QWidget *parent, const QIcon &icon, const QString &tooltip, bool checkable,
                             QSize size = QSize(22, 22))
{
    // The new button has no connections yet, so setting its state here cannot reach a slot.
    // Callers connect it after this function returns. The parent owns the button.
    auto *button = new GUI::CPushButton(parent, false);
    button->setFixedSize(size);
    button->setFlat(true);
    button->setIcon(icon);
    button->setCheckable(checkable);
    button->setChecked(false);
    button->setToolTip(Tooltip(tooltip));
    return button;
}

// The height is 0, so a spacer takes up width in a row without influencing the row's height.
QWidget *Spacer(QWidget *parent, int width)
{
    auto *spacer = new QWidget(parent);
    spacer->setFixedSize(width, 0);
    return spacer;
}

// Sets a pick button's checked state without its signals.
void SetCheckedSilently(GUI::CPushButton *button, bool state)
{
    if (!button || button->isChecked() == state)
        return;
    // blockSignals() returns the previous blocking state. Restoring that value, rather than
    // passing false, keeps the signals blocked for a caller that had already blocked them.
    const bool blocked = button->blockSignals(true);
    button->setChecked(state);
    button->blockSignals(blocked);
}

} // namespace rmcustom


// ---- Grid ----------------------------------------------------------------------------------

CRawModuleGridControl::CRawModuleGridControl(CRawModuleControls *controls, int group,
                                             const SRawModuleCustomControlDesc &desc, QWidget *parent)
    : CRawModuleCustomControl(parent, group, desc), m_pControls(controls)
{
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    auto *buttonColumn = new QVBoxLayout();
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    auto *sliderColumn = new QVBoxLayout();
    sliderColumn->setContentsMargins(0, 0, 0, 0);
    row->addLayout(buttonColumn);
    row->addLayout(sliderColumn);

    m_pGridButton = rmcustom::IconButton(this, QIcon::fromTheme(QStringLiteral("RAWadjust_grid"), QIcon()),
                                         tr("tooltip Raw Adjust Window Grid"), true, QSize(30, 60));
    buttonColumn->addWidget(m_pGridButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_pGridButton, &QPushButton::toggled, this, &CRawModuleGridControl::OnGridEnable);

    // Adds one indented slider line to the right-hand column. The slider gets its starting value
    // before the caller connects it, so OnGridSize() and OnGridOpacity() cannot run while the
    // member pointer they read is still null.
    auto addSlider = [&](const QString &caption, const QString &tooltip) {
        auto *line = new QHBoxLayout();
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(rmcustom::Spacer(this, 26), 0, Qt::AlignLeft);
        auto *slider = new GUI::CSlider(this, caption, "-", "+");
        slider->SetStyleSheet("stop:0 #3f3f3f, stop:1 #dfdfdf");
        slider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
        slider->SetResetValueFloat(0.5f);
        slider->SetValueFloat(0.5f, true);
        slider->SetSmoothUpdate(true);
        slider->setToolTip(rmcustom::Tooltip(tooltip));
        line->addWidget(slider);
        sliderColumn->addLayout(line);
        return slider;
    };
    m_pGridSizeSlider = addSlider(tr("Größe"), tr("tooltip Raw Adjust Window Grid Size"));
    connect(m_pGridSizeSlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleGridControl::OnGridSize);
    m_pGridOpacitySlider = addSlider(tr("Sichtbarkeit"), tr("tooltip Raw Adjust Window Grid Visibility"));
    connect(m_pGridOpacitySlider, &GUI::CSlider::SigValueChanged, this, &CRawModuleGridControl::OnGridOpacity);
}

// Resets the fields only. The widgets keep their old display until Update() runs, so a reset has
// to be followed by Update() to become visible.
void CRawModuleGridControl::Init()
{
    m_bGridEnabled = bDEFAULT_ENABLE;
    m_fGridSizeRel = fDEFAULT_SIZE_REL;
    m_fGridOpacityRel = fDEFAULT_OPACITY_REL;
}

// Copies the fields to the widgets. The button is set silently because a toggled signal would run
// OnGridEnable() and emit SigUpdate from within the refresh. While the grid is off the sliders are
// disabled, but size and opacity keep their values and return when it is switched on again.
void CRawModuleGridControl::Update()
{
    rmcustom::SetCheckedSilently(m_pGridButton, m_bGridEnabled);
    m_pGridSizeSlider->SetEnabled(m_bGridEnabled);
    m_pGridOpacitySlider->SetEnabled(m_bGridEnabled);
    m_pGridSizeSlider->SetValueFloat(m_fGridSizeRel, true);
    m_pGridOpacitySlider->SetValueFloat(m_fGridOpacityRel, true);
}

// The field is stored before the signal goes out, so a directly connected receiver already reads
// the new state. The sliders are not enabled or disabled here; that happens in Update().
void CRawModuleGridControl::OnGridEnable(bool state)
{
    m_bGridEnabled = state;
    emit SigUpdate(4);
}

void CRawModuleGridControl::OnGridSize()
{
    // The slider is the source here and the field the copy, the reverse of Update(). Without this
    // copy the next Update() would put the slider back to the old size.
    m_fGridSizeRel = m_pGridSizeSlider->GetValueFloat();
    emit SigUpdate(4);
}

void CRawModuleGridControl::OnGridOpacity()
{
    m_fGridOpacityRel = m_pGridOpacitySlider->GetValueFloat();
    emit SigUpdate(4);
}

// ---- Colour picker -------------------------------------------------------------------------

CRawModuleColorPicker::CRawModuleColorPicker(CRawModuleControls *controls, int group,
                                             const SRawModuleCustomControlDesc &desc, QWidget *parent)
    : CRawModuleCustomControl(parent, group, desc), m_pControls(controls)
{
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(tr("Farbe"), this), 1, Qt::AlignLeft);

    m_pPickButton = rmcustom::IconButton(this, QIcon::fromTheme(QStringLiteral("Pipette"), QIcon()),
                                         tr("tooltip Raw Adjust Window Weißabgleich Farbe Pipette"), true);
    row->addWidget(m_pPickButton, 0, Qt::AlignRight);
    connect(m_pPickButton, &QPushButton::toggled, this, &CRawModuleColorPicker::OnPickColor);
    row->addWidget(rmcustom::Spacer(this, 22), 0, Qt::AlignRight);
    m_pResetButton =
        rmcustom::IconButton(this, QIcon::fromTheme(QStringLiteral("Reset"), QIcon()),
                             tr("tooltip Raw Adjust Window Weißabgleich Farbe Zurücksetzen"), false);
    row->addWidget(m_pResetButton, 0, Qt::AlignRight);
    connect(m_pResetButton, &QPushButton::clicked, this, &CRawModuleColorPicker::OnResetColor);
    row->addWidget(rmcustom::Spacer(this, 10), 0, Qt::AlignRight);

    // The panel creates the spin boxes and this control becomes their Qt parent, so they are
    // destroyed with it. A component the panel does not deliver is skipped; SpinBox() then finds
    // nothing for it and the remaining components go on working.
    for (const CRawModuleGroupData::EItem item : rmcustom::kColourItems) {
        CRawModuleSpinBox *spin = controls->CreateSpinBox(item, group);
        if (!spin)
            continue;
        spin->setParent(this);
        row->addWidget(spin, 0, Qt::AlignRight);
        connect(spin, &GUI::CSpinBoxExt::SigValueChanged, this, &CRawModuleColorPicker::OnControlUpdated);
    }
    row->addWidget(rmcustom::Spacer(this, 5), 0, Qt::AlignRight);

    m_pColorField = new QLabel(this);
    m_pColorField->setFixedSize(20, 20);
    // The pixmap is only 4 x 4 pixels and holds one flat colour, so the label can stretch it over
    // the field without visible loss.
    m_pColorField->setScaledContents(true);
    m_pColorField->setStyleSheet(GUI::ReplaceStyleSheetCodes("border: 2px solid; border-color: #STYLE_BACKGROUND+1;"));
    row->addWidget(m_pColorField);

    m_ColorFieldPixmap = QPixmap(4, 4);
    // A newly created QPixmap has undefined content, so the first fill is forced to black
    // regardless of what m_Color holds.
    SetColorField(QColor(0, 0, 0, 255), true);
    // Places the pick button after the reset button in the tab order, although it stands before it
    // in the row.
    setTabOrder(m_pResetButton, m_pPickButton);
}

// Looks the spin box up in the panel at each call instead of keeping a pointer. The result is null
// for a component outside 0 to 2, without a panel, or when the control found is of another type,
// so callers have to test it.
CRawModuleSpinBox *CRawModuleColorPicker::SpinBox(int component) const
{
    if (component < 0 || component > 2 || !m_pControls)
        return nullptr;
    return dynamic_cast<CRawModuleSpinBox *>(m_pControls->FindControlPrivate(rmcustom::kColourItems[component]));
}

bool CRawModuleColorPicker::IsPicking() const { return m_pPickButton->isChecked(); }

void CRawModuleColorPicker::SetColorField(const QColor &colour, bool force)
{
    if (colour == m_Color && !force)
        return;
    // The label receives a copy of the pixmap, so filling the pixmap alone would not change the
    // display; it has to be set again after each fill.
    m_ColorFieldPixmap.fill(colour);
    m_pColorField->setPixmap(m_ColorFieldPixmap);
    m_Color = colour;
}

// Derives the field's colour and the reset button's state from the spin boxes. One component away
// from its reset value is enough to enable the button: with red and blue at reset and green
// changed, offReset becomes true at i = 1 and stays true. A missing spin box counts as 0 in the
// colour and does not enable the button.
void CRawModuleColorPicker::Update()
{
    int values[3] = {0, 0, 0};
    bool offReset = false;
    for (int i = 0; i < 3; ++i) {
        if (const CRawModuleSpinBox *spin = SpinBox(i)) {
            values[i] = spin->GetValue();
            offReset = offReset || !spin->HasResetValue();
        }
    }
    SetColorField(QColor(values[0], values[1], values[2], 255), false);
    m_pResetButton->setEnabled(offReset);
}

// Serves two callers. After a click the button already has the new state, so the silent set does
// nothing and SigPickColor goes out. A call from elsewhere, for example to end picking, has
// another sender: it moves the button without a signal, which keeps the request from echoing back.
void CRawModuleColorPicker::OnPickColor(bool state)
{
    rmcustom::SetCheckedSilently(m_pPickButton, state);
    if (sender() == m_pPickButton)
        emit SigPickColor(state);
}

void CRawModuleColorPicker::OnSetColor(QColor colour)
{
    // The alpha of the colour is dropped. The report follows after the loop, when all three
    // components are written, so a receiver does not have to work with a half-changed colour.
    const int parts[3] = {colour.red(), colour.green(), colour.blue()};
    for (int i = 0; i < 3; ++i)
        if (CRawModuleSpinBox *spin = SpinBox(i))
            spin->SetValue(parts[i], true);
    OnControlUpdated();
}

void CRawModuleColorPicker::OnResetColor()
{
    // Resets the components the panel can supply and reports afterwards, in the same order as
    // OnSetColor().
    for (int i = 0; i < 3; ++i)
        if (CRawModuleSpinBox *spin = SpinBox(i))
            spin->Reset(true);
    OnControlUpdated();
}

// ---- Rotate picker -------------------------------------------------------------------------

CRawModuleRotatePicker::CRawModuleRotatePicker(CRawModuleControls *controls, int group,
                                               const SRawModuleCustomControlDesc &desc, QWidget *parent)
    : CRawModuleCustomControl(parent, group, desc), m_pControls(controls)
{
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_pPickButton =
        rmcustom::IconButton(this, QIcon::fromTheme(QStringLiteral("RAWhorizon"), QIcon()),
                             tr("tooltip Raw Adjust Window Verzeichnung Drehung Picker"), true);
    row->addWidget(m_pPickButton, 0, Qt::AlignLeft);
    connect(m_pPickButton, &QPushButton::toggled, this, &CRawModuleRotatePicker::OnPickRotate);
    row->addWidget(rmcustom::Spacer(this, 15), 0, Qt::AlignLeft);
    // The slider is created by the panel and hosted here like the picker's spin boxes. If the
    // panel returns none, the row consists of the two buttons and RotateSlider() has to be
    // expected to return null.
    if (CRawModuleSlider *slider = controls->CreateSlider(CRawModuleGroupData::eITEM_DISTORTION_ROTATE, group)) {
        slider->setParent(this);
        row->addWidget(slider);
        connect(slider, &GUI::CSlider::SigValueChanged, this, &CRawModuleRotatePicker::OnControlUpdated);
    }
    row->addWidget(rmcustom::Spacer(this, 15), 0, Qt::AlignRight);
    m_pRotateCircleButton = rmcustom::IconButton(
        this, QIcon::fromTheme(QStringLiteral("RAWShowAngle"), QIcon()),
        tr("tooltip Raw Adjust Window Verzeichnung Drehung Picker Rotate-Circle"), true);
    row->addWidget(m_pRotateCircleButton, 0, Qt::AlignRight);
    connect(m_pRotateCircleButton, &QPushButton::toggled, this, &CRawModuleRotatePicker::OnRotateCircle);
}

CRawModuleSlider *CRawModuleRotatePicker::RotateSlider() const
{
    return m_pControls ? dynamic_cast<CRawModuleSlider *>(
                             m_pControls->FindControlPrivate(CRawModuleGroupData::eITEM_DISTORTION_ROTATE))
                       : nullptr;
}

bool CRawModuleRotatePicker::IsPicking() const { return m_pPickButton->isChecked(); }

int CRawModuleRotatePicker::sLineThicknessForScreen(const QSize &screen)
{
    // Both dimensions must exceed their limit: 2560 x 1440 gives 3, while 1920 x 1080 and 3440 x
    // 1080 give 1.
    return screen.width() > 1920 && screen.height() > 1080 ? 3 : 1;
}

void CRawModuleRotatePicker::Init()
{
    m_bRotateValidSpanEnabled = bDEFAULT_ROTATE_VALID_SPAN_ENABLE;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen an empty QSize is passed, whose sides are -1, so the thickness
    // becomes 1. The value is taken at Init() and does not follow a later change of screen.
    m_iRotateLineThickness = sLineThicknessForScreen(screen ? screen->geometry().size() : QSize());
}

void CRawModuleRotatePicker::Update()
{
    // Set silently, because a toggled signal would run OnRotateCircle() and emit SigUpdate during
    // a refresh.
    rmcustom::SetCheckedSilently(m_pRotateCircleButton, m_bRotateValidSpanEnabled);
}

void CRawModuleRotatePicker::OnPickRotate(bool state)
{
    // Works like the colour picker's OnPickColor(): a click is passed on as SigPickRotate, while a
    // call from another sender just moves the button.
    rmcustom::SetCheckedSilently(m_pPickButton, state);
    if (sender() == m_pPickButton)
        emit SigPickRotate(state);
}

void CRawModuleRotatePicker::OnSetRotate(int rotate)
{
    // The report is sent even when no slider is found.
    if (CRawModuleSlider *slider = RotateSlider())
        slider->SetValue(rotate, true);
    OnControlUpdated();
}

void CRawModuleRotatePicker::OnRotateCircle(bool state)
{
    std::cout << "CRawModuleRotatePicker::OnRotateCircle: " << (state ? 1 : 0) << std::endl;
    // Stored before the signal, so that a directly connected receiver reads the new switch state.
    m_bRotateValidSpanEnabled = state;
    emit SigUpdate(4);
}
