#pragma once
// The presets dock and the post-processing dock, as far as the main window
// uses them at construction and for its dock pairs.

#include "gui/windows/HDRDockWidget.h"
#include "processing/HDRPostProcessingDockWidget.h"

#include <QString>

class HDRPresetsDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRPresetsDockWidget(const QString &title, QWidget *parent);
    void GetInfoText(QString &text) override { text.clear(); }
    // Stops rendering preset thumbnails.
    void StopAllPreviews() {}
signals:
    void combineClicked();
};

// The presets dock; null until it exists.
extern HDRPresetsDockWidget *g_pHDRPresetsDockWidget;
