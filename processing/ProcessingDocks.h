#pragma once
// The presets dock and the post-processing dock, as far as the main window
// uses them at construction and for its dock pairs.

#include "gui/windows/HDRDockWidget.h"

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
