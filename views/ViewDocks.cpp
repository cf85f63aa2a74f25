#include "views/ViewDocks.h"

HDROperatorDockWidget::HDROperatorDockWidget(const QString &title, QWidget *parent)
    : HDRDockWidget(title, parent)
{
}

void HDROperatorDockWidget::ChangeDeGhostValues(const SDeGhostValues &values)
{
    m_DeGhost = values;
    if (m_DeGhostChanged)
        m_DeGhostChanged();
}
