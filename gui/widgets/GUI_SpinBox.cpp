/*
 * Builds the numeric entry fields over a shared Qt base and routes value changes made by code and
 * by the user. In CSpinBoxExt both SetValue and the ValueChanged slot end in EmitSigValueChanged,
 * which compares against the last recorded value. The style sheet is refreshed on changes while
 * the field is visible and again in showEvent, so a hidden field catches up when shown.
 */
#include "gui/widgets/GUI_SpinBox.h"

#include "gui/base/Helper.h"

namespace GUI {

static const char *const kNoButtonsStyle =
    "QSpinBox::up-button { width: 0px; height: 0px; } QSpinBox::down-button { width: 0px; height: 0px; }";

CSpinBox::CSpinBox(QWidget *parent) : CSpinBoxBase<QSpinBox>(parent) {}

CSpinBox::CSpinBox(QWidget *parent, int min, int max) : CSpinBoxBase<QSpinBox>(parent)
{
    setStyleSheet(kNoButtonsStyle);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setRange(min, max);
}

// Returns true even when v is clamped by the range or equals the current value, unlike
// CSpinBoxExt::SetValue.
bool CSpinBox::SetValue(int v, bool silent)
{
    if (silent) blockSignals(true);
    setValue(v);
    if (signalsBlocked()) blockSignals(false);
    return true;
}

CDoubleSpinBox::CDoubleSpinBox(QWidget *parent) : CSpinBoxBase<QDoubleSpinBox>(parent) {}

CDoubleSpinBox::CDoubleSpinBox(QWidget *parent, double min, double max) : CSpinBoxBase<QDoubleSpinBox>(parent)
{
    setRange(min, max);
}

bool CDoubleSpinBox::SetValue(double v, bool silent)
{
    if (silent) blockSignals(true);
    setValue(v);
    if (signalsBlocked()) blockSignals(false);
    return true;
}

// ---- CSpinBoxExt ------------------------------------------------------------------

CSpinBoxExt::CSpinBoxExt(QWidget *parent, int min, int max) : CSpinBoxBase<QSpinBox>(parent)
{
    m_sBaseStyle = kNoButtonsStyle;
    const int mean = (min + max) / 2;
    m_iResetValue = m_iNeutralValue = m_iLastEmittedValue = mean;
    setRange(min, max);
    setValue(mean);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Connected last, so setting the range and the mean above does not reach ValueChanged.
    connect(this, &QSpinBox::valueChanged, this, &CSpinBoxExt::ValueChanged);
}

bool CSpinBoxExt::SetValue(int v, bool silent)
{
    v = Helper::MathClamp(v, minimum(), maximum());
    if (v == value()) return false;
    // Blocking keeps valueChanged from reaching the ValueChanged slot, which would emit
    // SigValueChanged even for a silent call.
    blockSignals(true);
    setValue(v);
    blockSignals(false);
    EmitSigValueChanged(silent);
    if (isVisible()) UpdateStyleSheet();
    return true;
}

void CSpinBoxExt::Reset(bool silent)
{
    if (value() == m_iResetValue) return;
    SetValue(m_iResetValue, silent);
}

void CSpinBoxExt::SetResetValue(int v) { m_iResetValue = Helper::MathClamp(v, minimum(), maximum()); }

void CSpinBoxExt::SetNeutralValue(int v) { m_iNeutralValue = Helper::MathClamp(v, minimum(), maximum()); }

void CSpinBoxExt::EmitSigValueChanged(bool silent)
{
    if (value() == m_iLastEmittedValue) return;
    if (!silent) emit SigValueChanged();
    // Recorded for silent changes too: after 50 was announced and 60 set silently, a further call
    // at 60 emits nothing.
    m_iLastEmittedValue = value();
}

QString CSpinBoxExt::GetModifiedStyle() const
{
    return QString("QSpinBox { color: COLOR_TAG; }").replace("COLOR_TAG", m_ModifiedColor.name());
}

void CSpinBoxExt::UpdateStyleSheet()
{
    QString wanted = m_sBaseStyle;
    if (m_bNeutralValueEnabled && value() != m_iNeutralValue) wanted += GetModifiedStyle();
    // Comparing first spares Qt a needless restyle when the look stays the same.
    if (styleSheet() != wanted) setStyleSheet(wanted);
}

void CSpinBoxExt::ValueChanged()
{
    if (isVisible()) UpdateStyleSheet();
    EmitSigValueChanged(false);
}

void CSpinBoxExt::showEvent(QShowEvent *event)
{
    UpdateStyleSheet();
    QSpinBox::showEvent(event);
}

} // namespace GUI
