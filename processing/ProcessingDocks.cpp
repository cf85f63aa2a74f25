/*
 * Builds the post-processing dock by passing title and parent to HDRDockWidget.
 */
#include "processing/ProcessingDocks.h"

HDRPostProcessingDockWidget::HDRPostProcessingDockWidget(const QString &title, QWidget *parent)
    : HDRDockWidget(title, parent)
{
}
