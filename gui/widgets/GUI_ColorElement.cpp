/*
 * Builds a row of number fields and a swatch around one stored colour. Construct() creates the
 * parts the mode and size ask for, and Set() carries a new colour to them. In the other direction,
 * an edit in a field runs OnComponentChanged(), which rebuilds the colour from the three fields,
 * repaints the swatch and emits SigValueChanged(). Fields or swatch may be absent, so the update
 * methods check for them and return early.
 */
#include "gui/widgets/GUI_ColorElement.h"

#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_SpinBox.h"

#include <QEvent>
#include <QHBoxLayout>

#include <cstdio>

namespace GUI {

QColor CColorElement::colDEFAULT_COLOR = QColor(0, 0, 0, 255);

// The border style is built anew on each show, not once in the constructor.
void CColorElement::CNestedColorFieldLabel::showEvent(QShowEvent *event)
{
    setStyleSheet(ReplaceStyleSheetCodes("border: 2px solid; border-color: #STYLE_BACKGROUND+1;"));
    QLabel::showEvent(event);
}

CColorElement::CColorElement(EMode mode, const QSize &swatchSize, QWidget *parent) : QWidget(parent)
{
    Construct(mode, swatchSize);
}

CColorElement::CColorElement(EMode mode, bool withSwatch, QWidget *parent) : QWidget(parent)
{
    // A size of 0 x 0 counts as empty, so Construct() then leaves out the swatch.
    Construct(mode, withSwatch ? QSize(20, 20) : QSize(0, 0));
}

void CColorElement::Construct(EMode mode, const QSize &swatchSize)
{
    m_eMode = mode;
    m_Color = colDEFAULT_COLOR;
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    if (mode == eMODE_RGB) {
        const QString rule = "QSpinBox:enabled { border-color: %1; }";
        m_Components[0] = CreateComponent(255, rule.arg(QColor(0xbf2f2f).name()));
        m_Components[1] = CreateComponent(255, rule.arg(QColor(0x1f6f1f).name()));
        m_Components[2] = CreateComponent(255, rule.arg(QColor(0x3f3fdf).name()));
    } else if (mode == eMODE_HSL) {
        // Hue is an angle in degrees and ends at 359, as 360 would be 0 again; saturation and
        // lightness use Qt's range of 0 to 255.
        m_Components[0] = CreateComponent(
            359, "QSpinBox:enabled { border-color: qlineargradient(x1: 0.0, y1: 0.5, x2: 0.5, y2: 1.0, stop: 0.00 "
                 "#2f2faf, stop: 0.50 #2faf2f, stop: 1.00 #af2f2f); }");
        m_Components[1] = CreateComponent(
            255, "QSpinBox:enabled { border-color: qlineargradient(x1: 0.0, y1: 0.0, x2: 0.0, y2: 1.0, stop: 0.00 "
                 "#3f3f3f, stop: 0.33 #3f3f7f, stop: 0.66 #3f7f3f, stop:1.00 #7f1f1f); }");
        m_Components[2] = CreateComponent(
            255, "QSpinBox:enabled { border-color: qlineargradient(x1: 0.0, y1: 0.5, x2: 0.5, y2: 1.0, stop: 0.00 "
                 "#3f3f3f, stop: 1.00 #bfbfbf); }");
    }
    // In eMODE_NONE the three pointers are still null, so no field is added to the layout.
    for (CSpinBoxExt *c : m_Components)
        if (c) layout->addWidget(c);
    UpdateColorComponents();

    if (!swatchSize.isEmpty()) {
        if (mode != eMODE_NONE) layout->addSpacing(5);
        CreateColorField(layout, swatchSize);
        UpdateColorField();
    }
}

CSpinBoxExt *CColorElement::CreateComponent(int max, const QString &componentStyle)
{
    auto *c = new CSpinBoxExt(this, 0, max);
    c->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    c->setFixedWidth(40);
    c->setAlignment(Qt::AlignRight);
    c->setStyleSheet("QSpinBox::up-button { width: 0px; height: 0px; }QSpinBox::down-button { width: 0px; height: "
                     "0px; }QSpinBox { border-style: solid; border-width: 2px; }" +
                     componentStyle);
    // The three fields share one slot, which reads them all and so need not know which one
    // changed.
    connect(c, &CSpinBoxExt::SigValueChanged, this, &CColorElement::OnComponentChanged);
    return c;
}

void CColorElement::CreateColorField(QHBoxLayout *layout, const QSize &size)
{
    // The swatch exists only inside the running application (its border
    // colour comes from the main window's theme).
    if (!MainWindowServices()) return;
    // One pixel is enough: the label stretches it to its fixed size, so changing the colour is a
    // single fill.
    m_pColorPixmap = std::make_unique<QPixmap>(1, 1);
    m_pColorField = new CNestedColorFieldLabel(this);
    m_pColorField->setFixedSize(size);
    m_pColorField->setScaledContents(true);
    layout->addWidget(m_pColorField);
}

void CColorElement::Set(const QColor &colour, bool)
{
    // QColor's comparison includes the colour model. After an edit in HSL mode, an RGB colour that
    // looks the same still counts as different and is taken over. The unnamed second parameter has
    // no effect.
    if (colour == m_Color) return;
    m_Color = colour;
    UpdateColorComponents();
    UpdateColorField();
}

void CColorElement::SetReadOnly(bool on)
{
    if (m_eMode == eMODE_NONE || !AreComponensValid()) return;
    for (CSpinBoxExt *c : m_Components) c->setReadOnly(on);
}

bool CColorElement::AreComponensValid() const { return m_Components[0] && m_Components[1] && m_Components[2]; }

bool CColorElement::IsColorFieldVald() const { return m_pColorField && m_pColorPixmap; }

void CColorElement::UpdateColorComponents()
{
    if (!AreComponensValid()) return;
    if (m_eMode == eMODE_RGB) {
        m_Components[0]->SetValue(m_Color.red(), true);
        m_Components[1]->SetValue(m_Color.green(), true);
        m_Components[2]->SetValue(m_Color.blue(), true);
    } else if (m_eMode == eMODE_HSL) {
        // Achromatic colours have no hue (-1); the field shows 0.
        m_Components[0]->SetValue(qMax(0, m_Color.hslHue()), true);
        m_Components[1]->SetValue(m_Color.hslSaturation(), true);
        m_Components[2]->SetValue(m_Color.lightness(), true);
    }
}

void CColorElement::UpdateColorField()
{
    if (!IsColorFieldVald()) return;
    // A disabled element shows black while m_Color keeps its value; changeEvent() calls this again
    // on enabling, which brings the colour back.
    m_pColorPixmap->fill(isEnabled() ? m_Color : QColor(Qt::black));
    m_pColorField->setPixmap(*m_pColorPixmap);
}

void CColorElement::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) UpdateColorField();
    QWidget::changeEvent(event);
}

void CColorElement::OnComponentChanged()
{
    std::printf("GUI::CColorElement::OnComponentChanged()\n");
    if (AreComponensValid()) {
        // The colour is rebuilt with alpha 255, so a half-transparent colour given to Set()
        // becomes opaque with the first edit. In RGB mode, fields of 255, 128 and 0 give an opaque
        // orange.
        const int a = m_Components[0]->GetValue(), b = m_Components[1]->GetValue(), c = m_Components[2]->GetValue();
        if (m_eMode == eMODE_RGB)
            m_Color = QColor::fromRgb(a, b, c, 255);
        else if (m_eMode == eMODE_HSL)
            m_Color = QColor::fromHsl(a, b, c, 255);
    }
    // The fields already hold the new values, so only the swatch needs refreshing.
    UpdateColorField();
    emit SigValueChanged();
}

} // namespace GUI
