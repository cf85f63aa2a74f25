#pragma once
// The post-processing dock, as far as the main window uses it at
// construction and for its dock pairs; the presets dock has its own files.

#include "gui/windows/HDRDockWidget.h"
#include "processing/HDRPresetsDockWidget.h"

#include <QString>

class HDRPostProcessingDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRPostProcessingDockWidget(const QString &title, QWidget *parent);
    void GetInfoText(QString &text) override { text.clear(); }
    void SetInitialUserPath(const QString &path) { m_sUserPath = path; }
    void CollapsiblesFromSettings() {}
    void CollapsiblesToSettings() {}
    // The magnifier's tool tip names the key that locks it.
    void UpdateRadarTooltip(const QString &key) { m_sRadarKey = key; }
    const QString &RadarKey() const { return m_sRadarKey; }

public slots:
    void OnRadarLock() {}

signals:
    void updateCurrentPostProcessing();

private:
    QString m_sUserPath;
    QString m_sRadarKey;
};
