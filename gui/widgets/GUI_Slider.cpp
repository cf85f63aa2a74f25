/*
 * Turns mouse and key input on an inner slider, and typing in an optional entry, into one
 * committed value. The inner slider's change and release signals both lead to SliderUpdated(), the
 * entry's to SpinBoxUpdated(); both, like SetValue(), pass the number to CommitValue(), which
 * rounds and clamps it and writes it back silently to both controls. Afterwards
 * EmitSigValueChanged() compares with the last reported value and EmitSigControlFinished() reports
 * only if a change is pending, so the value signal has to be tried before the finish signal.
 */
#include "gui/widgets/GUI_Slider.h"

#include "gui/base/Helper.h"
#include "gui/widgets/GUI_SpinBox.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>

namespace GUI {

// ---- COpacitySlider ---------------------------------------------------------------

COpacitySlider::COpacitySlider(int min, int max, QWidget *parent) : COpacityBase<QSlider>(parent)
{
    // Starts in the middle with integer division: 0 to 100 gives 50, 0 to 5 gives 2. The signals
    // are connected after this, so the start value is not reported.
    const int mean = (min + max) / 2;
    m_iResetValue = m_iNeutralValue = m_iLastEmittedValue = mean;
    setOrientation(Qt::Horizontal);
    setRange(min, max);
    setValue(mean);
    setSingleStep(1);
    // Page Up and Page Down move by the page step, so zero leaves the value where it is.
    setPageStep(0);
    setAttribute(Qt::WA_Hover);
    // As a member the timer is destroyed before the QObject base deletes its children, so having
    // this parent does not delete it twice.
    m_InputDelay.setParent(this);
    m_InputDelay.setSingleShot(true);
    m_InputDelay.setInterval(100);
    connect(this, &QSlider::valueChanged, this, &COpacitySlider::ValueChanged);
    connect(this, &QSlider::sliderReleased, this, &COpacitySlider::SliderReleased);
}

// Clamps first, so with a range of 0 to 100 and the value at 100, asking for 150 returns false and
// reports nothing.
bool COpacitySlider::SetValue(int v, bool silent)
{
    v = Helper::MathClamp(v, minimum(), maximum());
    if (v == value()) return false;
    // Qt's valueChanged would run ValueChanged(), which reports without regard to silent; blocking
    // it lets silent decide. The previous blocking state is put back, and the restyling that slot
    // would do is done below.
    const bool blocked = blockSignals(true);
    setValue(v);
    blockSignals(blocked);
    EmitSigValueChanged(silent);
    if (isVisible()) UpdateStyleSheet();
    return true;
}

void COpacitySlider::SetNeutralValue(int v) { m_iNeutralValue = Helper::MathClamp(v, minimum(), maximum()); }
void COpacitySlider::SetResetValue(int v) { m_iResetValue = Helper::MathClamp(v, minimum(), maximum()); }
void COpacitySlider::SetInputDelay(int ms) { m_InputDelay.setInterval(Helper::MathClamp(ms, 0, 1000)); }

void COpacitySlider::SetStyleSheet(const QString &gradient)
{
    if (gradient.isEmpty())
        m_sGrooveStyle.clear();
    else
        m_sGrooveStyle =
            "QSlider::groove:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, " + gradient + "); }";
    if (isVisible()) UpdateStyleSheet();
}

void COpacitySlider::EmitSigValueChanged(bool silent)
{
    if (value() == m_iLastEmittedValue) return;
    if (!silent) emit SigValueChanged();
    // Read again after the signal because CSlider may have written a rounded value back meanwhile.
    // Silent changes are recorded too, so they are not reported later as new.
    m_iLastEmittedValue = value();
}

void COpacitySlider::EmitSigSliderReleased(bool silent)
{
    if (!silent) emit SigSliderReleased();
}

bool COpacitySlider::IsOnHandle(const QPoint &pos) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this).contains(pos);
}

void COpacitySlider::UpdateActiveSubconstrols(const QPoint &pos)
{
    const int hovered = IsOnHandle(pos) ? int(QStyle::SC_SliderHandle) : int(QStyle::SC_None);
    if (hovered != m_iHovered) {
        m_iHovered = hovered;
        repaint();
    }
}

QString COpacitySlider::GetModifiedStyle() const
{
    QString s = "QSlider::handle:horizontal { background: COLOR_TAG0; }"
                "QSlider::handle:horizontal:hover { background: COLOR_TAG1; }";
    s.replace("COLOR_TAG0", m_ModifiedColor.name());
    s.replace("COLOR_TAG1", m_ModifiedColor.lighter(130).name());
    return s;
}

void COpacitySlider::UpdateStyleSheet()
{
    QString wanted = m_sGrooveStyle;
    if (m_bNeutralValueEnabled && value() != m_iNeutralValue) wanted += GetModifiedStyle();
    if (styleSheet() != wanted) setStyleSheet(wanted);
}

void COpacitySlider::SingleStepPlus()
{
    if (!isEnabled()) return;
    const int step = singleStep();
    int n = value() + step;
    // Leaving an uneven minimum lands on a multiple of the step: from minimum 1 with step 5, 6
    // becomes 5, and the next steps give 10 and 15.
    if (m_bQuantisationEnabled && step != 0 && value() == minimum() && n % step != 0) {
        n = (n / step) * step;
        std::printf("GUI::COpacitySlider::SingleStepPlus() -> New value has been quantised.\n");
    }
    SetValue(n, false);
}

void COpacitySlider::SingleStepMinus()
{
    if (!isEnabled()) return;
    SetValue(value() - singleStep(), false);
}

bool COpacitySlider::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        // The arrow keys are taken here, before keyPressEvent(), so the input delay does not hold
        // them back and SingleStepPlus() can quantise.
        if (k->key() == Qt::Key_Left) {
            SingleStepMinus();
            e->accept();
            return true;
        }
        if (k->key() == Qt::Key_Right) {
            SingleStepPlus();
            e->accept();
            return true;
        }
        break;
    }
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        UpdateActiveSubconstrols(static_cast<QHoverEvent *>(e)->position().toPoint());
        break;
    default: break;
    }
    return QSlider::event(e);
}

void COpacitySlider::mousePressEvent(QMouseEvent *e)
{
    // The base class's mouseDoubleClickEvent() calls mousePressEvent(); swallowing that press
    // keeps a reset from starting a drag.
    if (m_bSwallowNextPress) {
        e->accept();
        return;
    }
    QSlider::mousePressEvent(e);
}

void COpacitySlider::mouseReleaseEvent(QMouseEvent *e)
{
    m_bSwallowNextPress = false;
    QSlider::mouseReleaseEvent(e);
}

void COpacitySlider::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    if (IsOnHandle(pos)) {
        // Qt's own setValue() is used, so the reset runs through ValueChanged() and is reported
        // like a user's change. The flag has to be set before the base call below and is cleared
        // on release.
        setValue(m_iResetValue);
        UpdateActiveSubconstrols(pos);
        m_bSwallowNextPress = true;
    }
    QSlider::mouseDoubleClickEvent(e);
}

void COpacitySlider::wheelEvent(QWheelEvent *e)
{
    if (TakesWheel(this, e)) QSlider::wheelEvent(e);
}

void COpacitySlider::keyPressEvent(QKeyEvent *e)
{
    // Keys arriving while the timer runs are dropped, which slows auto-repeat to about one step
    // per interval. Accepting them keeps them from travelling on to the parent.
    if (m_InputDelay.isActive()) {
        e->accept();
        return;
    }
    QSlider::keyPressEvent(e);
    m_InputDelay.start();
}

void COpacitySlider::focusInEvent(QFocusEvent *e)
{
    // With the focus the wheel policy applies; without it StrongFocus lets a click or Tab take the
    // focus but not the wheel, so scrolling past does not grab it.
    setFocusPolicy(Qt::WheelFocus);
    QSlider::focusInEvent(e);
}

void COpacitySlider::focusOutEvent(QFocusEvent *e)
{
    setFocusPolicy(Qt::StrongFocus);
    QSlider::focusOutEvent(e);
}

void COpacitySlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setOpacity(m_fOpacity);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    opt.activeSubControls = QStyle::SubControls(m_iHovered);
    if (isSliderDown()) opt.state |= QStyle::State_Sunken;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);
}

void COpacitySlider::showEvent(QShowEvent *e)
{
    // Setters skip restyling while hidden, so the sheet is brought up to date here.
    UpdateStyleSheet();
    QSlider::showEvent(e);
}

void COpacitySlider::ValueChanged()
{
    UpdateStyleSheet();
    EmitSigValueChanged(false);
}

void COpacitySlider::SliderReleased()
{
    UpdateStyleSheet();
    EmitSigSliderReleased(false);
}

// ---- CSlider ----------------------------------------------------------------------

CSlider::CSlider(QWidget *parent, const QString &title, const QString &minText, const QString &maxText,
                 const QString &unit, int min, int max, int entryWidth)
    : QWidget(parent)
{
    Construct(title, minText, maxText, unit, min, max, true, entryWidth);
}

CSlider::CSlider(QWidget *parent, const QString &title, const QString &minText, const QString &maxText)
    : QWidget(parent)
{
    Construct(title, minText, maxText, QString(), 0, 100, false, 0);
}

CSlider::CSlider(QWidget *parent) : QWidget(parent)
{
    Construct("Name", "Weak", "Strong", "Unit", 0, 100, false, 0);
}

QString CSlider::GenerateFontStyleSheet(int px) { return QString("font: %1px;").arg(px); }

void CSlider::Construct(const QString &title, QString minText, QString maxText, const QString &unit, int min, int max,
                        bool withEntry, int entryWidth)
{
    // An empty end label shows the number of its range end, so a minimum of -100 reads "-100".
    if (minText.isEmpty()) minText = QString::number(min);
    if (maxText.isEmpty()) maxText = QString::number(max);
    const int mean = (min + max) / 2;
    m_iMinimum = min;
    m_iMaximum = max;
    m_iGrating = 1;
    m_iValue = m_iLastEmittedValue = mean;
    m_bWithEntry = withEntry;

    auto *vbox = new QVBoxLayout(this);
    vbox->setContentsMargins(0, 0, 0, 0);
    vbox->setSpacing(0);
    vbox->addSpacing(4);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto *left = new QHBoxLayout;
    auto *middle = new QHBoxLayout;
    auto *right = new QHBoxLayout;
    for (QHBoxLayout *l : {left, middle, right}) {
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
    }
    grid->addLayout(left, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addLayout(right, 0, 2);
    vbox->addLayout(grid);
    auto *sliderRow = new QHBoxLayout;
    sliderRow->setContentsMargins(0, 0, 0, 0);
    sliderRow->setSpacing(0);
    vbox->addLayout(sliderRow);

    m_pMinLabel = new COpacityLabel(minText, this);
    m_pTitleLabel = new COpacityLabel(title, this);
    m_pMaxLabel = new COpacityLabel(maxText, this);
    m_pMinLabel->SetStyleSheet(GenerateFontStyleSheet(9));
    m_pTitleLabel->SetStyleSheet(GenerateFontStyleSheet(12));
    m_pMaxLabel->SetStyleSheet(GenerateFontStyleSheet(9));

    left->addWidget(m_pMinLabel, 0, Qt::AlignLeft | Qt::AlignBottom);
    left->addStretch();
    if (withEntry) {
        middle->addSpacing(2);
        left->addWidget(m_pTitleLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
        m_pSpinBox = new CSpinBoxExt(this, min, max);
        if (entryWidth > 0) m_pSpinBox->setFixedWidth(entryWidth);
        m_pSpinBox->SetValue(mean, true);
        m_pUnitLabel = new COpacityLabel(unit, this);
        m_pUnitLabel->SetStyleSheet(GenerateFontStyleSheet(10));
        right->addWidget(m_pSpinBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
        right->addSpacing(2);
        right->addWidget(m_pUnitLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        middle->addWidget(m_pTitleLabel, 0, Qt::AlignCenter);
    }
    right->addStretch();
    right->addWidget(m_pMaxLabel, 0, Qt::AlignRight | Qt::AlignBottom);

    m_pSlider = new COpacitySlider(min, max, this);
    m_pSlider->SetValue(mean, true);
    sliderRow->addWidget(m_pSlider);
    // Connected after the start values are set, so construction reports nothing. A release has to
    // arrive here as well, because it ends a drag whose changes were held back.
    connect(m_pSlider, &COpacitySlider::SigValueChanged, this, &CSlider::SliderUpdated);
    connect(m_pSlider, &COpacitySlider::SigSliderReleased, this, &CSlider::SliderUpdated);
    if (m_pSpinBox) connect(m_pSpinBox, &CSpinBoxExt::SigValueChanged, this, &CSlider::SpinBoxUpdated);
    SetSingleStep(-1);
    SetOpacity(1.0f);
}

int CSlider::CalcSingleStep() const
{
    // Rows run from wide to narrow and the first that fits wins: 0 to 100 spans 100, misses 150,
    // reaches 60 and gives step 5. Spans below 30 give 1.
    static const int table[][2] = {{15000, 1000}, {7500, 500}, {3000, 250}, {1500, 100}, {750, 50},
                                   {300, 25},     {150, 10},   {60, 5},     {30, 2}};
    // The difference of two int values can exceed int, hence the wider type.
    const long long r = (long long)m_iMaximum - m_iMinimum;
    for (const auto &row : table)
        if (r >= row[0]) return row[1];
    return 1;
}

void CSlider::SetSingleStep(int step)
{
    if (m_pSlider) {
        if (step <= 0) step = CalcSingleStep();
        m_pSlider->setSingleStep(Helper::MathClamp(step, 1, 1000));
    }
    // Any earlier grating is dropped, so SetGrating() has to follow this call, not precede it.
    m_iGrating = 1;
}

void CSlider::SetGrating(int grating)
{
    m_iGrating = Helper::MathClamp(grating, 1, 1000);
    // The step is at least one grating wide, as a smaller one could be rounded back to the old
    // value: 0 to 100 has step 5, and a grating of 10 raises it to 10.
    if (m_pSlider)
        m_pSlider->setSingleStep(Helper::MathClamp(
            Helper::MathMax(Helper::MathQuantise(CalcSingleStep(), m_iGrating), m_iGrating), 1, 1000));
}

int CSlider::ApplyGrating(int v) const
{
    if (m_iGrating <= 1) return v;
    // Shifts the grid so that it starts at the minimum instead of zero: minimum 3 with grating 5
    // allows 3, 8 and 13.
    const int d = Helper::MathQuantise(m_iMinimum, m_iGrating) - m_iMinimum;
    return Helper::MathQuantise(v + d, m_iGrating) - d;
}

bool CSlider::CommitValue(int v)
{
    // Clamping comes last because rounding can leave the range. The silent writes keep the two
    // controls from calling back into this class.
    const int a = Helper::MathClamp(ApplyGrating(v), m_iMinimum, m_iMaximum);
    bool changed = m_pSlider ? m_pSlider->SetValue(a, true) : false;
    if (m_pSpinBox && m_pSpinBox->SetValue(a, true)) changed = true;
    if (a != m_iValue) {
        m_iValue = a;
        changed = true;
    }
    // True as well when a control was merely put back onto the grid; the signal functions then
    // filter by value.
    return changed;
}

void CSlider::EmitSigValueChanged(bool silent)
{
    if (m_iValue == m_iLastEmittedValue) return;
    if (!silent) emit SigValueChanged();
    m_iLastEmittedValue = m_iValue;
    // Set for silent changes too; SetValue() then clears it through its own finish call.
    m_bFinishPending = true;
}

void CSlider::EmitSigControlFinished(bool silent)
{
    // A release without a change since the last finish reports nothing.
    if (!m_bFinishPending) return;
    if (!silent) emit SigControlFinished();
    m_bFinishPending = false;
}

void CSlider::SetValue(int v, bool silent)
{
    if (CommitValue(v)) {
        EmitSigValueChanged(silent);
        EmitSigControlFinished(silent);
    }
}

int CSlider::PositionToValue(float position) const
{
    // Out-of-range positions end at the range's ends anyway; clamping first
    // keeps infinities out of the integer conversion.
    return Helper::MathLerp(m_iMinimum, m_iMaximum, Helper::MathClamp(position, 0.0f, 1.0f));
}

void CSlider::SetValueFloat(float position, bool silent)
{
    if (std::isnan(position)) return; // no position to go to
    SetValue(PositionToValue(position), silent);
}

float CSlider::GetValueFloat() const { return Helper::MathPos(m_iMinimum, m_iMaximum, m_iValue); }

void CSlider::SetNeutralValue(int v)
{
    if (m_pSlider) m_pSlider->SetNeutralValue(v);
}
void CSlider::SetResetValue(int v)
{
    if (m_pSlider) m_pSlider->SetResetValue(v);
}
void CSlider::SetNeutralValueFloat(float position)
{
    if (!std::isnan(position)) SetNeutralValue(PositionToValue(position));
}
void CSlider::SetResetValueFloat(float position)
{
    if (!std::isnan(position)) SetResetValue(PositionToValue(position));
}
void CSlider::SetNeutralValueEnabled(bool on)
{
    if (m_pSlider) m_pSlider->SetNeutralValueEnabled(on);
}
void CSlider::SetQuantisationEnabled(bool on)
{
    if (m_pSlider) m_pSlider->SetQuantisationEnabled(on);
}
void CSlider::SetModifiedColor(const QColor &c)
{
    if (m_pSlider) m_pSlider->SetModifiedColor(c);
}
void CSlider::SetStyleSheet(const QString &gradient)
{
    if (m_pSlider) m_pSlider->SetStyleSheet(gradient);
}
bool CSlider::HasNeutralValue() const { return m_pSlider && m_pSlider->HasNeutralValue(); }

void CSlider::SetEnabled(bool on)
{
    if (m_pSlider) m_pSlider->setEnabled(on);
    if (m_pSpinBox) m_pSpinBox->setEnabled(on);
}

bool CSlider::IsEnabled() const
{
    return (m_pSlider && m_pSlider->isEnabled()) || (m_pSpinBox && m_pSpinBox->isEnabled());
}

void CSlider::SetOpacity(float o)
{
    // The entry is not faded here, so a slider that has one stays fully opaque as a whole.
    if (m_bWithEntry) o = 1.0f;
    auto apply = [o](auto *w) {
        if (w && w->GetOpacity() != o) {
            w->SetOpacityValue(o);
            w->repaint();
        }
    };
    apply(m_pMinLabel);
    apply(m_pMaxLabel);
    apply(m_pTitleLabel);
    apply(m_pUnitLabel);
    apply(m_pSlider);
}

void CSlider::TriggerAction(QAbstractSlider::SliderAction action)
{
    if (m_pSlider) m_pSlider->triggerAction(action);
}

void CSlider::SingleStepMinus()
{
    if (m_pSlider) m_pSlider->SingleStepMinus();
}
void CSlider::SingleStepPlus()
{
    if (m_pSlider) m_pSlider->SingleStepPlus();
}

void CSlider::SliderUpdated()
{
    if (!m_pSlider) return;
    // Committed even during a drag, so the entry and GetValue() follow the handle. Without smooth
    // updates, dragging from 50 to 70 sends one SigValueChanged() and then SigControlFinished(),
    // both on release.
    CommitValue(m_pSlider->GetValue());
    if (m_pSlider->isSliderDown()) {
        if (m_bSmoothUpdate) EmitSigValueChanged(false);
        return;
    }
    EmitSigValueChanged(false);
    EmitSigControlFinished(false);
}

void CSlider::SpinBoxUpdated()
{
    if (!m_pSpinBox) return;
    // An entry has no drag, so a report counts as a finished change.
    CommitValue(m_pSpinBox->GetValue());
    EmitSigValueChanged(false);
    EmitSigControlFinished(false);
}

bool CSlider::event(QEvent *e)
{
    // Key presses the focused child did not accept arrive here. Return and Enter end typing by
    // moving the focus and go no further, so a dialog's default button is not pressed; other keys
    // are passed up.
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            e->accept();
            if (m_pSpinBox && m_pSpinBox->hasFocus() && m_pSlider) {
                m_pSlider->setFocus(Qt::OtherFocusReason);
                std::printf("GUI::CSlider::event() -> Focus of spinbox removed.\n");
            }
            return true;
        }
        e->ignore();
        return false;
    }
    return QWidget::event(e);
}

} // namespace GUI
