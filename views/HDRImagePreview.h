#pragma once
// The central image view with its own tool bar. So far it offers what the
// main window connects: the zoom commands, the real-time switch and the
// frame colour.

#include <QWidget>

class QToolBar;

class HDRImagePreview : public QWidget
{
    Q_OBJECT
public:
    HDRImagePreview(QWidget *parent, QToolBar *toolBar, QWidget *);
    // True: the frame around the image takes the ambient colour; false: grey card.
    bool FrameColorAmbient() const { return m_bFrameColorAmbient; }
    // The additional-functions button ("Zusatzfunktionen ein-/ausblenden").
    bool IsAdditionalChecked() const { return m_bAdditionalChecked; }
    void SetAdditionalChecked(bool on) { m_bAdditionalChecked = on; }
    bool IsFitToScreenChecked() const { return m_bFitToScreenChecked; }

public slots:
    void zoomInClicked() {}
    void zoomOutClicked() {}
    // The fit-to-screen button toggles; 1:1 releases it.
    void fitToScreenClicked() { m_bFitToScreenChecked = !m_bFitToScreenChecked; }
    void actualSizeClicked() { m_bFitToScreenChecked = false; }
    void realTimeModeClicked() {}
    void updateFrameColor(bool ambient) { m_bFrameColorAmbient = ambient; }

signals:
    void showLimitsClicked();
    void showHeatmapClicked();
    void geometryClicked();
    void alignScrollClicked();
    void alignRotateClicked();
    void alignZoomClicked();
    void alignDetailClicked();
    void alignMikroClicked();

private:
    QToolBar *m_pToolBar = nullptr;
    bool m_bFrameColorAmbient = true;
    bool m_bAdditionalChecked = false;
    bool m_bFitToScreenChecked = false;
};
