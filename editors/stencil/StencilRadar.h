#pragma once
// The small overview of the stencil painter: the whole image without
// stencils, fitted into the widget, with a white frame around the part the
// canvas shows (a cross once that part is too small for a frame). A click
// or a drag moves the canvas's zoom centre; the wheel zooms the canvas.

#include "gui/widgets/GUI_BaseLabel.h"

#include <QPointF>
#include <QRectF>

class CStencilPainter;

class CStencilPainterRadarLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    static constexpr float fBORDER = 3.0f;
    static constexpr float fCROSS_SIZE = 6.0f;
    static constexpr float fZOOM_RECT_MIN_SIZE = 5.0f;

    explicit CStencilPainterRadarLabel(CStencilPainter *painter);

    void Reset();
    void Update();
    void CalcParam();
    QPointF MapToImageAera(const QPointF &rel) const;
    QRectF MapToImageAera(const QRectF &rel) const;
    QPointF GetImagePosRel(const QPoint &p) const;
    QRectF ImageArea() const { return m_rectImageArea; }
    // What the frame marks, in widget pixels: the visible part reduced by
    // one pixel in width and height; a cross is drawn instead when it is
    // smaller than fZOOM_RECT_MIN_SIZE either way.
    QRectF ZoomMarker() const;
    bool DrawsCross() const;

signals:
    void SigSetZoomCenter(const QPointF &c);
    void SigWheel(int delta, const QPoint &p);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CStencilPainter *m_pPainter;
    bool m_bDragging = false;
    QRectF m_rectContents;
    QRectF m_rectImage;
    QRectF m_rectImageArea;
};
