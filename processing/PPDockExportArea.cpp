// The post-processing dock's export area: its buttons stand in the dock's
// title bar below the mode buttons. Nothing is placed until the export
// buttons are built.
#include "processing/HDRPostProcessingDockWidget.h"

void HDRPostProcessingDockWidget::InitializeExportArea() {}
