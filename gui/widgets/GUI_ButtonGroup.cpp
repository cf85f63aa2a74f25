/*
 * Keeps checkable buttons exclusive through a list of button and id pairs. A click reaches
 * OnButtonClicked(), which reads the state the button has already toggled to, then either applies
 * it to the whole list and emits SigButtonPressed(), or checks the button again. Program changes
 * go through the two SetEnabledButton methods and can leave out the signal. The value -1 stands
 * for no button, both as index and as id.
 */
#include "gui/widgets/GUI_ButtonGroup.h"

#include "gui/base/Helper.h"
#include "gui/widgets/GUI_PushButton.h"

#include <cstdio>

namespace GUI {

CButtonGroup::CButtonGroup(bool allowNone, QObject *parent) : QObject(parent), m_bAllowNone(allowNone) {}

void CButtonGroup::AddButton(CPushButton *button, int id)
{
    // Negative ids are refused because -1 means no choice; refusing repeated buttons and ids
    // leaves at most one match for each lookup.
    if (!button || id < 0 || FindButtonByPtr(button) != -1 || FindButtonById(id) != -1) return;
    m_Buttons.push_back(SButtonDesc{button, id});
    connect(button, &QPushButton::clicked, this, &CButtonGroup::OnButtonClicked);
}

bool CButtonGroup::IsIndexValid(int index) const { return Helper::MathIsIndexValid(index, Count()); }

int CButtonGroup::FindButtonById(int id) const
{
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        if (m_Buttons[i].id == id) return int(i);
    return -1;
}

int CButtonGroup::FindButtonByPtr(const CPushButton *button) const
{
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        if (m_Buttons[i].button == button) return int(i);
    return -1;
}

void CButtonGroup::UpdateButtonStatesByIdx(int index)
{
    for (const SButtonDesc &d : m_Buttons) d.button->SetChecked(false, true);
    // An index of -1, as FindButtonById() gives for an unknown id, leaves all buttons unchecked.
    if (IsIndexValid(index)) m_Buttons[size_t(index)].button->SetChecked(true, true);
}

void CButtonGroup::UpdateButtonStatesById(int id) { UpdateButtonStatesByIdx(FindButtonById(id)); }

void CButtonGroup::SetEnabledButtonById(int id, bool silent)
{
    UpdateButtonStatesById(id);
    if (!silent) emit SigButtonPressed(id);
}

void CButtonGroup::SetEnabledButtonByIdx(int index, bool silent)
{
    if (!IsIndexValid(index)) return;
    UpdateButtonStatesByIdx(index);
    if (!silent) emit SigButtonPressed(m_Buttons[size_t(index)].id);
}

int CButtonGroup::GetEnabledIdx() const
{
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        if (m_Buttons[i].button->isChecked()) return int(i);
    return -1;
}

int CButtonGroup::GetEnabledId() const
{
    const int i = GetEnabledIdx();
    return i < 0 ? -1 : m_Buttons[size_t(i)].id;
}

void CButtonGroup::SetEnabled(bool on)
{
    for (const SButtonDesc &d : m_Buttons) d.button->setEnabled(on);
}

void CButtonGroup::SetVisible(bool on)
{
    for (const SButtonDesc &d : m_Buttons) d.button->setVisible(on);
}

void CButtonGroup::OnButtonClicked()
{
    const int index = FindButtonByPtr(qobject_cast<CPushButton *>(sender()));
    if (index < 0) return;
    CPushButton *button = m_Buttons[size_t(index)].button;
    // The button has toggled before clicked arrives: clicking the checked button with id 3 gives
    // -1 here, clicking it while unchecked gives 3.
    const int chosen = button->isChecked() ? m_Buttons[size_t(index)].id : -1;
    std::printf("CButtonGroup::OnButtonClicked(): %d\n", chosen);
    if (m_bAllowNone || chosen != -1) {
        UpdateButtonStatesById(chosen);
        emit SigButtonPressed(chosen);
        return;
    }
    std::printf("CButtonGroup::OnButtonClicked(): -> Button cannot be disabled.\n");
    // The click has already unchecked the button, so the check is put back; the choice is
    // unchanged and nothing is emitted.
    button->SetChecked(true, true);
}

} // namespace GUI
