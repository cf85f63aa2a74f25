#pragma once
// The central image view: a zoomable, pannable scroll area with the image
// label, a wide save button and a status bar that reads out the file, the
// image size and the pixel under the mouse. Its mode, zoom and geometry
// buttons sit on the main window's view tool bar. The view calculates
// nothing: it shows the pixmaps the main window hands to it and forwards
// its buttons to the main window (views/ViewHost.h).

#include "gui/widgets/GUI_ElidingLabel.h"

#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>

class QAction;
class QLabel;
class QPushButton;
class QToolBar;
class HDRSlider;
class _QScrollArea;
class _QPreviewLabel;

class HDRImagePreview : public QWidget
{
    Q_OBJECT
public:
    HDRImagePreview(QWidget *parent, QToolBar *toolBar, QToolBar *secondToolBar);
    ~HDRImagePreview() override;

    void SetPixmap(const QPixmap &pixmap);
    void Clear();
    void FitToScreen();
    void CenterImageToScreen();
    void MoveToPosition(float x, float y);
    void RememberImagePosition();
    void RecoverImagePosition();
    void SetIsHistogram(bool on);
    bool IsHistogram() const { return m_bIsHistogram; }
    void SetRefreshButtonEnabled(bool enable);
    bool GetRefreshButtonEnabled() const;
    void SetNextRefreshButtonEnabledIgnore(bool ignore) { m_bIgnoreNextRefreshEnable = ignore; }
    void SetInitialButtonState();
    void SetPreviewButtonVisible(bool visible);
    // A click on the preview-mode button: the options' preview flag follows.
    void TogglePreviewMode();
    bool IsPreviewButtonVisible() const;
    void EnableShowLimits();
    void DisableShowLimits();
    void EnableShowHeatmap() {}
    void DisableShowHeatmap() {}
    void SetDisplayText(const QString &text) { m_sDisplayText = text; }
    void SetRadiusText(const QString &text) { m_sRadiusText = text; }
    float GetWeightSliderValue() const { return 0.0f; }
    float GetBrushSliderValue() const { return 0.0f; }
    float GetBrushOpacitySliderValue() const { return 0.5f; }
    void GetPosition(float *x, float *y) const;

    // State other parts read.
    bool IsRealTimeChecked() const;
    // True: the frame around the image takes the ambient colour; false: grey card.
    bool FrameColorAmbient() const { return m_bFrameAmbient; }
    // The additional-functions button ("Zusatzfunktionen ein-/ausblenden").
    bool IsAdditionalChecked() const;
    void SetAdditionalChecked(bool on);
    bool IsFitToScreenChecked() const;
    int GetZoom() const;
    void SetZoom(int percent);
    QSize GetScrollAreaSize() const;
    // The size the zoom refers to: the working image's for its pictures at
    // preview or full size, else the picture's own.
    QSize GetImageSize() const { return m_sizeImage; }
    static QSize ZoomReferenceSize(const QSize &pixmapSize);
    _QScrollArea *ScrollArea() const { return m_pScrollArea; }
    _QPreviewLabel *PreviewLabel() const { return m_pPreviewLabel; }
    // The wide save button under the picture.
    QPushButton *SaveButton() const { return m_pSaveButton; }
    HDRSlider *ZoomSlider() const { return m_pZoomSlider; }
    QPushButton *RefreshButton() const { return m_pRefreshButton; }
    QPushButton *FitToScreenButton() const { return m_pFitToScreenButton; }
    // The crop, mirror, flip and rotate buttons of the additional functions.
    QList<QPushButton *> SourceGeometryButtons() const;
    // Turns those buttons off with `reason` as their tool tip, for a host
    // that does not edit the source's geometry.
    void SetSourceGeometryUnavailable(const QString &reason);
    QLabel *FileLabel() const { return m_pFileLabel; }
    // A notice in the status bar's file field ("Speichern erfolgreich: ..."),
    // until the next readout of the pixel under the mouse.
    void ShowStatusNotice(const QString &text);
    QLabel *DetailsLabel() const { return m_pDetailsLabel; }
    QLabel *PositionCaptionLabel() const { return m_pPositionCaptionLabel; }
    QLabel *PositionLabel() const { return m_pPositionLabel; }
    QLabel *RedLabel() const { return m_pRedLabel; }
    QLabel *GreenLabel() const { return m_pGreenLabel; }
    QLabel *BlueLabel() const { return m_pBlueLabel; }
    QLabel *ColorSwatchLabel() const { return m_pColorSwatchLabel; }

public slots:
    void zoomInClicked();
    void zoomOutClicked();
    void actualSizeClicked();
    void fitToScreenClicked();
    void fitToScreenResize();
    void wheelZoom(qint32 delta, QPoint pixel);
    void sliderValueUpdated();
    void resizeLabel(bool keep);
    void resizeLabel() { resizeLabel(true); }
    void cursorDrag(qint32 dx, qint32 dy, quint32 scrollX, quint32 scrollY);
    void doubleClick();
    void previewModeToggled(bool on);
    void realTimeModeClicked();
    void realTimeModeToggled(bool on);
    void updateFrameColor(bool ambient);
    void updateDisplayQuality();
    void updateShowLimits();
    void updateMirror();
    void updateFlip();
    void updateRotateLeft();
    void updateRotateRight();
    void saveResultImage();
    void additionalButtonToggled(bool on);
    void OnSwapImage(bool source);
    void updateStatusBar(const QPoint &pixel, QRgb colour);
    void clearStatusBar();
    void updateShowHeatmap() {}
    void updateAlignScroll() {}
    void updateAlignRotate() {}
    void updateAlignZoom() {}
    void updateAlignDetail() {}
    void updateAlignMikro() {}
    void weightZeroClicked() {}
    void weightFullClicked() {}
    void brushTypeIndexChanged() {}
    void weightSliderValueUpdated() {}
    void brushOpacitySliderValueUpdated() {}
    void brushSliderValueUpdated() {}

signals:
    void showLimitsClicked();
    void showHeatmapClicked();
    void geometryClicked();
    void alignScrollClicked();
    void alignRotateClicked();
    void alignZoomClicked();
    void alignDetailClicked();
    void alignMikroClicked();
    void weightSliderUpdated();
    void brushOpacitySliderUpdated();
    void brushSliderUpdated();

private:
    QPushButton *ToolButton(const char *icon, const char *tooltip);
    void SetButtonIconsByState();

    QPushButton *m_pPreviewModeButton = nullptr;
    QAction *m_pPreviewModeAction = nullptr;
    QPushButton *m_pRealTimeButton = nullptr;
    QPushButton *m_pRefreshButton = nullptr;
    bool m_bIgnoreNextRefreshEnable = false;
    std::uint8_t m_aucFrameColor[3] = {46, 46, 46};
    QPushButton *m_pDisplayQualityButton = nullptr;
    QAction *m_pDisplayQualityAction = nullptr;
    QPushButton *m_pBorderPixelButton = nullptr;
    QAction *m_pBorderPixelAction = nullptr;
    HDRSlider *m_pZoomSlider = nullptr;
    QPushButton *m_pActualSizeButton = nullptr;
    QPushButton *m_pFitToScreenButton = nullptr;
    QPushButton *m_pAdditionalButton = nullptr;
    QWidget *m_pAdditionalSpacer = nullptr;
    QAction *m_pAdditionalSpacerAction = nullptr;
    QPushButton *m_pCropButton = nullptr;
    // The tool-bar actions of the additional buttons (empty without a tool bar).
    QHash<QWidget *, QAction *> m_geometryActions;
    QPushButton *m_pMirrorButton = nullptr;
    QPushButton *m_pFlipButton = nullptr;
    QPushButton *m_pRotateLeftButton = nullptr;
    QPushButton *m_pRotateRightButton = nullptr;
    _QScrollArea *m_pScrollArea = nullptr;
    _QPreviewLabel *m_pPreviewLabel = nullptr;
    QSize m_sizeImage = QSize(-1, -1);
    bool m_bIsHistogram = false;
    bool m_bFrameAmbient = false;
    GUI::CElidingLabel *m_pFileLabel = nullptr;
    QLabel *m_pDetailsLabel = nullptr;
    QLabel *m_pPositionCaptionLabel = nullptr;
    QLabel *m_pPositionLabel = nullptr;
    QLabel *m_pRedLabel = nullptr;
    QLabel *m_pGreenLabel = nullptr;
    QLabel *m_pBlueLabel = nullptr;
    QLabel *m_pColorSwatchLabel = nullptr;
    // The position and colour labels on the right of the status row.
    QWidget *m_pReadout = nullptr;
    float m_fRememberedZoom = 0.0f;
    float m_fRememberedScrollX = 0.0f;
    float m_fRememberedScrollY = 0.0f;
    QPushButton *m_pSaveButton = nullptr;
    QString m_sDisplayText;
    QString m_sRadiusText;
};

// The one image preview and its label; null until the preview is built.
extern HDRImagePreview *g_pHDRImagePreview;
extern _QPreviewLabel *g_pPreviewImage;
