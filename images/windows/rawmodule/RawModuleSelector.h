#pragma once
// The row of category buttons above the RAW adjustment window's controls:
// one button shows all groups, each other button one group. Buttons of
// groups that do not apply to the current image are hidden; a group button
// gets a coloured border while one of its controls is off its neutral value.

#include "gui/widgets/GUI_SectionFrame.h"

#include <QVarLengthArray>

class CRawModuleGroupButton;

class CRawModuleSelector : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    // Needs the group layout: it asks which groups are available.
    explicit CRawModuleSelector(QWidget *parent);

    // Checks the all-groups button, selects all groups (-1) and shows the
    // buttons of the groups active for the current image.
    void Init();
    void EnableSelectors();
    // The modified marks of the group buttons.
    void Update();
    const QVarLengthArray<CRawModuleGroupButton *, 256> &Buttons() const { return m_vButtons; }

signals:
    // 0..10 one group; any other number all groups.
    void SigGroupSelected(int group);

private slots:
    void OnSelection(int group) { emit SigGroupSelected(group); }

private:
    QVarLengthArray<CRawModuleGroupButton *, 256> m_vButtons;
};
