#pragma once
// The image area of the result compare window: the two images at 1:1 on a
// checkerboard, split at a separator (display type 0) or side by side (type
// 1), moved by dragging, by the radar overview or back to the centre by a
// double-click, with a zoom frame that magnifies the region under the cursor
// three times. Rectangles have inclusive right and bottom edges.

#include "gui/widgets/GUI_BaseLabel.h"
#include "gui/widgets/ImageBuffer.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>

class CSRCompareWindow;
class QPainter;

class CSuRe_Image : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    static constexpr int iZOOM_SCALE = 3;
    static constexpr float fZOOM_IMAGE_SCALE = 0.2f;
    static const QPointF fINITIAL_PIC_CENTER_POS;

    // Update flags.
    enum : unsigned int
    {
        eUF_REPAINT = 0x01,
        eUF_INIT_PICTURE = 0x02,
        eUF_CENTER_FROM_RECORD = 0x04,
        eUF_CHECKERBOARDS = 0x08,
        eUF_VIEW_IMAGE = 0x10,
        eUF_RADAR_IMAGE = 0x20,
        eUF_RESET_ZOOM = 0x40,
        eUF_ZOOM_AT_MOUSE = 0x80,
    };

    explicit CSuRe_Image(CSRCompareWindow *window);
    ~CSuRe_Image() override;

    void Init();
    void Reset();
    void ResetPicTranslation();
    void ResetZoom();
    // Frees every pixel buffer and image.
    void Exit();
    void Update(unsigned int flags);

    bool UpdateImage();
    bool UpdateRadarImage();
    static bool CreateCheckerboard(const QRect &rect, int brightness, Helper::CARGB32Buffer &buffer, QImage &image);

    void InitPicTranslation(const QPointF &center);
    void SetPicCenterPos(const QPointF &center);
    void CommitPicTranslation(const QPoint &translation);
    void SetDragPicTranslation(const QPoint &pos);
    void SetRadarPicTranslation(const QPoint &pos);
    QRect PicTranslationLimit() const;
    QRectF ViewRange(const QRect &placed, bool inclusive) const;
    QPoint ImageDrawTranslation() const;
    bool IsHittingMainFrame(const QPoint &pos) const;
    bool IsHittingImage(const QPoint &pos) const;
    bool IsHittingRadar(const QPoint &pos) const;
    bool IsHittingRadarImage(const QPoint &pos) const;
    bool ShowRadar() const;
    bool ShowZoom() const;
    void DrawSeparator(QPainter &painter, const QRect &rect);

    bool HideZoomFrame();
    bool UpdateZoom(const QPoint &pos);
    bool UpdateZoomImage();

    // The view's anchor: where m_ptfCenter is shown.
    QPoint Anchor() const;
    // Display mode type of the control row (0 or 1).
    int DisplayModeType() const;

    CSRCompareWindow *m_pWindow = nullptr;
    QRect m_rWidget;
    QRect m_rMainFrame;
    QRect m_rPicture;
    QRect m_rPlacedPicture;
    QRect m_rView;
    QRect m_rVisible;
    QRect m_rRadarFrame;
    QRect m_rRadarImage;
    QRect m_rRadarView;
    QRect m_rZoomFrame;
    QRect m_rZoomSize;
    QRect m_rZoomImage;
    QRectF m_rfViewRange;
    QRectF m_rfZoomRange;
    QPoint m_ptLastDrag;
    QPoint m_ptTranslation;
    QPoint m_ptZoomSide{1, 1};
    QPoint m_ptMouse{-1, -1};
    QPointF m_ptfCenter;
    int m_iDragMode = 0;
    bool m_bRadarAvailable = false;
    bool m_bZoomFrameVisible = false;
    int m_iZoomSeparator = 0;
    Helper::CARGB32Buffer m_CheckerboardBuffer, m_ViewBuffer, m_RadarBuffer, m_ZoomBuffer, m_ZoomCheckerboardBuffer;
    QImage m_CheckerboardImage, m_ViewImage, m_RadarImage, m_ZoomImage, m_ZoomCheckerboardImage;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
