#pragma once
// The docks around the image preview, as far as the main window uses them:
// the exposure series and HDR operators of the loaded images, the EXIF data,
// the histogram, the information text, the compare view and the undo
// timeline. The EXIF, histogram, compare and timeline docks have their own
// files; the others' content grows with the views that fill them.

#include "gui/windows/HDRDockWidget.h"
#include "images/RawImportOptions.h"
#include "views/CCompareDockWidget.h"
#include "views/HDRExposureDockWidget.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRInfoDockWidget.h"
#include "views/HDRTimelineDockWidget.h"

#include <QString>

#include <functional>

// The HDR operator dock. Of its controls it holds so far the de-ghosting
// values, which it mirrors with the RAW development window in both
// directions.
class HDROperatorDockWidget : public HDRDockWidget, public IDeGhostMirror
{
    Q_OBJECT
public:
    HDROperatorDockWidget(const QString &title, QWidget *parent);
    void GetInfoText(QString &text) override { text.clear(); }
    // Every operator value back to its default.
    void ResetAllValues() {}
    void UpdateHDRContrastLabel() {}

    SDeGhostValues GetDeGhostValues() const override { return m_DeGhost; }
    void SetDeGhostValuesFromRAWDevelopment(const SDeGhostValues &values) override { m_DeGhost = values; }
    // A change of the dock's own de-ghosting controls; the window is told
    // through the function set here (the main window connects it).
    void ChangeDeGhostValues(const SDeGhostValues &values);
    void SetDeGhostChangedHandler(std::function<void()> handler) { m_DeGhostChanged = std::move(handler); }

private:
    SDeGhostValues m_DeGhost;
    std::function<void()> m_DeGhostChanged;
};

