#include "views/ViewDocks.h"

HDROperatorDockWidget::HDROperatorDockWidget(const QString &title, QWidget *parent)
    : HDRDockWidget(title, parent)
{
}
