// The post-processing dock's Lichteffekt panel. Until the panel is built, a
// titled stand-in holds its place in the dock's order, so that the editing
// modes and the layout already treat it as the panel.
#include "processing/HDRPostProcessingDockWidget.h"

void HDRPostProcessingDockWidget::InitializeMultipleTonemapping()
{
    AddPanel(QStringLiteral("InitializeMultipleTonemapping"), tr("Lichteffekt"));
}
