#include "processing/ProcessingDocks.h"

HDRPresetsDockWidget *g_pHDRPresetsDockWidget = nullptr;

HDRPresetsDockWidget::HDRPresetsDockWidget(const QString &title, QWidget *parent)
    : HDRDockWidget(title, parent)
{
    g_pHDRPresetsDockWidget = this;
}
