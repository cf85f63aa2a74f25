#pragma once
// The large picture of the colour module window: the photo with the colour
// layers applied, zoomed and panned, where colours are picked. While a
// layer picks its source colour the view shows the photo as that layer
// receives it, tints the pixels that cannot be picked and offers a loupe;
// while a layer picks its destination colour it shows a colour wheel
// instead. It overlays the modified-area mask of the open layer on request
// and hands that mask to the host for saving. Holding the right button
// shows the source picture for comparison.

#include "gui/widgets/GUI_BaseLabel.h"
#include "gui/widgets/GUI_SectionFrame.h"
#include "gui/widgets/ImageBuffer.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPointF>
#include <QRectF>

class CColorModule;
class CShortcutHelper;

namespace ColorModule {

class CImageControls;

class CImage : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    // The loupe: 7 x 7 picture samples around the pointer.
    class CNestedCursorZoomLabel : public QLabel
    {
    public:
        CNestedCursorZoomLabel(CImage *view, Qt::WindowFlags flags);
        void Update(const QPointF &pos);
        const QImage &ZoomImage() const { return m_ZoomImage; }

    protected:
        void paintEvent(QPaintEvent *event) override;

    private:
        CImage *m_pView;
        QImage m_ZoomImage;
    };

    static const float fZOOM_DELTA;
    static const float fZOOM_FACTOR_MIN;
    static const float fZOOM_SIZE_MAX;
    static const float fZOOM_SIZE_1TO1;
    static const float fCOLOR_WHEEL_BORDER;
    static const float fSIZE_CROSS;
    static const float fMOUSE_ZOOM_PS_MAX;

    CImage(CImageControls *controls, CColorModule *window);
    ~CImage() override;

    void Init() { Reset(); }
    void Reset();
    void Exit() { CleanUp(); }
    void CleanUp();
    void Update(unsigned int flags);
    void ShowColorWheel(bool show) { m_bShowColorWheel = show; }
    void CreateShortcuts(CShortcutHelper *shortcuts);

    bool CalcImage(int n);
    bool UpdateImage();
    void CreateColorWheelImage();
    bool UpdateMask();
    bool GeneratePickableMask();
    bool GenerateModifiedMask();
    void CalcParam();
    float CalcProjectionScale(const QSizeF &size) const;
    float GetZoomFactorMax() const;
    float SizeToZoomFactor(float size) const;
    void SetZoomParamRel(const QPointF &center, float zoom);
    float GetZoomStrengthRel() const;
    void SetZoomStrengthRel(float s);
    bool Is1To1Zoom() const;
    QRectF PaintingRect() const;
    QPointF GetImagePos(const QPointF &rel) const;
    QPointF GetImagePosRel(const QPointF &pos) const;
    bool IsHittingImage(const QPointF &pos) const;
    bool IsColorPickable(const QPointF &rel) const;
    bool PickColor(QColor &colour, const QImage &image, bool keepAlpha, const QPointF &rel) const;
    bool PickImageColor(QColor &colour, const QPointF &rel) const;
    bool PickMaskColor(QColor &colour, const QPointF &rel) const;
    bool PickMouseColor(QColor &colour, const QPointF &pos, bool onlyPickable) const;
    bool IsCursorZoomActive() const;
    void UpdateCursor();
    void UpdateCursorZoom();

    float ZoomFactor() const { return m_fZoomFactor; }
    QRectF ImageRect() const { return m_rectImage; }
    QRectF ZoomAreaRel() const { return m_rectZoomAreaRel; }
    const QImage &Image() const { return m_Image; }
    const QImage &MaskImage() const { return m_MaskImage; }
    bool IsShowingColorWheel() const { return m_bShowColorWheel; }
    CNestedCursorZoomLabel *Loupe() const { return m_pCursorZoomLabel; }

signals:
    void SigUpdate(unsigned int flags);
    void SigSetZoomArea(QRectF area);
    void SigSetSrcColor(QColor colour, QPointF relPos);
    void SigSetDstColor(QColor colour, QPointF relPos);
    void SigMouseColor(bool valid, QColor colour);

public slots:
    void OnSetZoomCenter(QPointF rel);
    void OnDoubleClick(QPointF pos);
    void OnWheel(int delta);
    void OnZoomIn() { OnWheel(1); }
    void OnZoomOut() { OnWheel(-1); }
    void OnZoom1To1();
    void OnSaveModifiedMask();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void DrawImage(QPainter &p);
    void DrawMask(QPainter &p);
    void DrawCross(QPainter &p, const QPointF &rel);
    void SetCursor(const QCursor &cursor);

    CColorModule *m_pWindow = nullptr;
    Helper::CARGB32Buffer m_DisplayBuffer;
    Helper::CMono16Buffer m_MaskBuffer;
    Helper::CARGB32Buffer m_MaskDisplayBuffer;
    Helper::CARGB32Buffer m_ColorWheelBuffer;
    QImage m_Image;
    QImage m_MaskImage;
    QImage m_ColorWheelImage;
    bool m_bMouseOverImage = false;
    bool m_bShowSource = false;
    bool m_bPressed = false;
    bool m_bMoved = false;
    bool m_bShowColorWheel = false;
    float m_fZoomFactor = 1.0f;
    float m_fSavedZoomFactor = -1.0f;
    float m_fProjectionScale = 1.0f;
    QPointF m_pntMousePos;
    QPointF m_pntZoomCenterRel{0.5, 0.5};
    QPointF m_pntFitScale{1.0, 1.0};
    QPointF m_pntPressPosRel;
    QRectF m_rectImage;
    QRectF m_rectZoomAreaRel;
    CNestedCursorZoomLabel *m_pCursorZoomLabel = nullptr;
};

// The section frame that holds the view.
class CImageControls : public GUI::CLocalSectionFrame
{
    Q_OBJECT
public:
    explicit CImageControls(CColorModule *window);
    ~CImageControls() override;
    CImage *View() const { return m_pImage; }
    void Init() { m_pImage->Init(); }
    void Exit() { m_pImage->Exit(); }
    void Update(unsigned int flags) { m_pImage->Update(flags); }

signals:
    void SigUpdate(unsigned int flags);

public slots:
    void OnUpdate(unsigned int flags) { emit SigUpdate(flags); }

private:
    CImage *m_pImage = nullptr;
};

} // namespace ColorModule
