/*
 * Leads user toggles and SetValue() through the same two steps: a report compared with
 * m_bLastValue, and a refresh of the style sheet.
 */
#include "gui/widgets/GUI_CheckBox.h"

namespace GUI {

CCheckBox::CCheckBox(QWidget *parent) : QCheckBox(parent)
{
    setChecked(false);
    connect(this, &QCheckBox::toggled, this, &CCheckBox::Toggled);
    Update();
}

void CCheckBox::SetValue(bool value, bool silent)
{
    // Without the block, toggled would run Toggled(), which reports the change even when the
    // caller asked for silence.
    const bool blocked = blockSignals(true);
    setChecked(value);
    blockSignals(blocked);
    EmitSigValueChanged(silent);
    Update();
}

void CCheckBox::EmitSigValueChanged(bool silent)
{
    const bool v = GetValue();
    if (v == m_bLastValue) return;
    if (!silent) emit SigValueChanged();
    // Remembered after silent changes too, so a later call in the same state reports nothing.
    m_bLastValue = v;
}

QString CCheckBox::GetModifiedStyle() const
{
    QString s = "QCheckBox::indicator:checked { background: COLOR_TAG; }"
                "QCheckBox::indicator:unchecked { background: COLOR_TAG; }";
    return s.replace("COLOR_TAG", m_ModifiedColor.name(), Qt::CaseSensitive);
}

void CCheckBox::Update()
{
    const QString wanted =
        (!m_bNeutralValueEnabled || HasNeutralValue()) ? m_sStyleSheet : m_sStyleSheet + GetModifiedStyle();
    if (styleSheet() != wanted) setStyleSheet(wanted);
}

void CCheckBox::Toggled(bool)
{
    Update();
    EmitSigValueChanged(false);
}

} // namespace GUI
