#pragma once
// The bottom of the selective painter's right column: the close button.

#include "editors/selectivepainter/SePa_ControlBase.h"

class QPushButton;

class CSePa_PageControls : public CSePa_ControlBase<GUI::CGlobalSectionFrame>
{
    Q_OBJECT

public:
    explicit CSePa_PageControls(ISePa_Host *host, QWidget *parent = nullptr);

    QPushButton *CloseButton() const { return m_pCloseButton; }

private:
    QPushButton *m_pCloseButton = nullptr;
};
