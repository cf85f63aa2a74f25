/*
 * Builds a fixed-width section holding one centred close button; it connects no action itself, so
 * the owner must fetch the button through CloseButton and connect it.
 */
#include "editors/selectivepainter/SePa_PageControls.h"

#include <QHBoxLayout>
#include <QPushButton>

CSePa_PageControls::CSePa_PageControls(ISePa_Host *host, QWidget *parent)
    : CSePa_ControlBase<GUI::CGlobalSectionFrame>(host, parent)
{
    setFixedWidth(350);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 14, 12, 18);
    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(330, 34);
    m_pCloseButton->setToolTip("<H3><p>" + tr("tooltip Selective Painter Window Close") + "</p></H3><p></p>");
    layout->addWidget(m_pCloseButton, 0, Qt::AlignHCenter);
}
