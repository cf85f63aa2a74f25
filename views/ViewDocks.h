#pragma once
// The docks around the image preview, as far as the main window uses them:
// the exposure series and HDR operators of the loaded images, the EXIF data,
// the histogram, the information text, the compare view and the undo
// timeline. The EXIF, histogram, compare and timeline docks have their own
// files; the others' content grows with the views that fill them.

#include "gui/windows/HDRDockWidget.h"
#include "views/CCompareDockWidget.h"
#include "views/HDRExposureDockWidget.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRInfoDockWidget.h"
#include "views/HDRTimelineDockWidget.h"

#include <QString>

class HDROperatorDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDROperatorDockWidget(const QString &title, QWidget *parent);
    void GetInfoText(QString &text) override { text.clear(); }
    // Every operator value back to its default.
    void ResetAllValues() {}
    void UpdateHDRContrastLabel() {}
};

