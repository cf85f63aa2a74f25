#pragma once
// The zoomable painting view of the selective painter: it shows the
// painter's result (the unedited source while the context button is held)
// with the selected mask as a translucent coloured layer, the pick preview
// in pick mode and the brush outline in draw mode, and turns the mouse into
// strokes, picks, mask picks and fills. It pans with the mouse, zooms with
// the wheel, the shortcuts, a double click and the zoom slider, and reports
// the visible part of the image (relative image coordinates) to the radar.

#include "editors/selectivepainter/SePa_Host.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GUI_BaseLabel.h"
#include "gui/widgets/ImageBuffer.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <array>

class CShortcutHelper;
class QCursor;
class QPainter;

class CSePa_Image : public GUI::iCBaseLabel
{
    Q_OBJECT

public:
    static constexpr float fZOOM_DELTA = 1.1f;
    static constexpr float fZOOM_FACTOR_MIN = 1.0f;
    static constexpr float fZOOM_SIZE_MAX = 10.0f;
    static constexpr float fZOOM_SIZE_1TO1 = 1.0f;
    // 1 / 1.1 in single precision: one wheel step out.
    static constexpr float fZOOM_DELTA_INV = 0.9090909f;

    explicit CSePa_Image(ISePa_Host *host, QWidget *parent = nullptr);
    ~CSePa_Image() override;

    void Init();
    void Exit();
    void Reset();
    void Update(unsigned int flags);
    void CreateShortcuts(CShortcutHelper *helper);

    bool Is1To1Zoom() const;
    float GetZoomStrengthRel() const;
    void SetZoomStrengthRel(float rel);

    // Geometry.
    float GetZoomFactorMax() const;
    float SizeToZoomFactor(float size) const;
    float CalcProjectionScale(const QSize &size) const;
    QPointF GetImagePosRel(const Helper::CPoint &pos) const;
    Helper::CPoint GetImagePos(const Helper::CPoint &pos) const;
    static bool IsOnImage(const QPointF &rel);
    QRect iPaintingRect() const;

    // Read access for the main controls and the tests.
    float GetZoomFactor() const { return m_fZoomFactor; }
    float GetProjectionScale() const { return m_fProjectionScale; }
    float GetProjectionScaleFit() const { return m_fProjectionScaleFit; }
    QPointF GetZoomCenter() const { return m_ZoomCenter; }
    const Helper::CRectF &GetZoomAera() const { return m_ZoomAera; }
    const QRect &GetImageRect() const { return m_ImageRect; }
    QPoint GetImageOffset() const { return m_ImageOffset; }
    const Helper::CPoint &GetBrushPos() const { return m_BrushPos; }
    const QImage &GetImage() const { return m_Image; }
    bool IsPanning() const { return m_bPanning; }
    bool IsPanMoved() const { return m_bPanMoved; }
    bool IsShowingSource() const { return m_bShowSource; }
    // The brush squares a brush move repaints, each grown by two pixels.
    QRegion GetPartialRepaintRegion() const;

    // Controls drawn on the image: none in this editor, the hooks stay empty.
    bool OnMaskControlsAvailable() const { return false; }
    bool OnMaskControlsControlled() const { return false; }
    bool OnMaskControlsHighlighted() const { return false; }
    bool OnMaskControlsModified() const { return false; }
    bool IsHittingOnMaskControls(const QPoint &) const { return false; }
    void DrawOnMaskControls(QPainter &) {}
    void MouseMoveOnMaskControls(const QPoint &) {}
    void MousePressOnMaskControls(const QPoint &) {}
    void MouseReleaseOnMaskControls(const QPoint &) {}
    void SetOnMaskControlsVisible(bool) {}
    void UpdateOnMaskControls() {}

public slots:
    void OnSetZoomCenter(const QPointF &center);
    void OnWheel(int delta);
    void OnDoubleClick(const QPointF &rel);
    void OnZoomIn();
    void OnZoomOut();
    void OnZoom1To1();
    void OnZoomMin();
    void OnHideOnMaskControls() {}
    void OnShowOnMaskControls() {}

signals:
    void SigUpdate(quint32 flags);
    void SigSetZoomAera(const Helper::CRectF &aera);
    void SigImageEntered();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void SetZoomParam(const QPointF &center, float factor);
    void SetZoom(const QPointF &center, float size);
    void CalcParam();
    void SetMousePos(const Helper::CPoint &pos);
    void SetBrushPosition(const Helper::CPoint &pos);
    void StartPan(const QPoint &pos);
    void UpdateImage();
    void DrawImage(QPainter &painter);
    void DrawBrush(QPainter &painter);
    void UpdatePartialRepaint();
    void ClearPartialRepaint();
    void UpdateCursor();
    static void SetCursor(const QCursor &cursor);
    static void RestoreCursor();
    // The flag a zoom or pan change asks for: the brush in a draw mode, the
    // pick preview in pick mode.
    quint32 ZoomUpdateFlags() const;

    ISePa_Host *m_pSelectivePainter;
    bool m_bPanning = false;
    bool m_bPanMoved = false;
    bool m_bShowSource = false;
    float m_fZoomFactor = 1.0f;
    float m_fProjectionScale = 1.0f;
    float m_fProjectionScaleFit = 1.0f;
    Helper::CPoint m_BrushPos{-1, -1};
    QPoint m_PanStartPos;
    QPointF m_PanLastRel;
    QPointF m_ZoomCenter{0.5, 0.5};
    double m_dViewToFitX = 1.0;
    double m_dViewToFitY = 1.0;
    Helper::CPoint m_MousePos{-1, -1};
    QPoint m_ImageOffset;
    Helper::CPoint m_LastPressPos{-1, -1};
    QRect m_ImageRect;
    Helper::CRectF m_ZoomAera;
    std::array<QRect, 2> m_PartialRepaint;
    QImage m_Image;
    Helper::CARGB32Buffer m_DisplayBuffer;
};
