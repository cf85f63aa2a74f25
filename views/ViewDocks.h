#pragma once
// The docks around the image preview, as far as the main window uses them:
// the exposure series and HDR operators of the loaded images, the EXIF data,
// the histogram, the information text, the compare view and the undo
// timeline. The EXIF, histogram, compare and timeline docks have their own
// files; the others' content grows with the views that fill them.

#include "gui/base/HostExportArea.h"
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

class QPushButton;

// The HDR operator dock. Of its controls it holds so far the de-ghosting
// values, which it mirrors with the RAW development window in both
// directions, and the same host export area as the post-processing dock,
// at the top of its content.
class HDROperatorDockWidget : public HDRDockWidget, public IDeGhostMirror, public IHostExportArea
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

    // The theme's green export buttons and red cancel button.
    void SetDynamicStyleSheets();

    void SetExportAreaByImportApplication(const QString &application, const QString &mode) override;
    void SetExportAreaHandlers(std::function<void()> exportToHost, std::function<void()> cancel) override;
    QPushButton *m_pExportLRButton = nullptr;
    QPushButton *m_pExportPSButton = nullptr;
    QPushButton *m_pExportPSEButton = nullptr;
    QPushButton *m_pExportCancelButton = nullptr;

public slots:
    void exportLRButtonClicked();
    void exportPSButtonClicked();
    void exportPSEButtonClicked();
    void exportCancelButtonClicked();

private:
    void InitializeExportArea();
    std::function<void()> m_ExportToHost, m_ExportCancel;
    SDeGhostValues m_DeGhost;
    std::function<void()> m_DeGhostChanged;
};

