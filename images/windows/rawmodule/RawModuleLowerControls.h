#pragma once
// The bottom of the RAW adjustment window's right column: "Anwenden"
// (apply, enabled only while the settings differ from the defaults) and
// "Schließen".

#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_SectionFrame.h"

class CRawModule;

class CRawModuleLowerControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CRawModuleLowerControls(CRawModule *parent);
    void UpdateControls();
    GUI::CPushButton *ApplyButton() const { return m_pApplyButton; }
    GUI::CPushButton *CloseButton() const { return m_pCloseButton; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    CRawModule *m_pRawModule = nullptr;
    GUI::CPushButton *m_pApplyButton = nullptr;
    GUI::CPushButton *m_pCloseButton = nullptr;
};
