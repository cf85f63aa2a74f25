#pragma once
// The large image area of the stencil painter and its stencil list. The
// canvas shows the painter's preview fitted into the widget and zoomed
// around a movable centre, draws the stencils over it and turns mouse and
// wheel input into stencil editing, panning and zooming. It owns 200
// stencil slots; each slot holds one stencil and two handles, one for the
// destination circle and one for the source circle. Valid slots are kept
// contiguous from slot 0, so a slot index is also the stencil's index in
// the packed list.

#include "gui/base/StencilData.h"
#include "gui/widgets/GUI_BaseLabel.h"

#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class CStencil;
class CStencilLabel;
class CStencilPainter;
class QPainter;

class CStencilElement
{
public:
    enum EType { eTYPE_DESTINATION = 1, eTYPE_SOURCE = 2 };
    static constexpr float fCROSS_SIZE = 6.0f;

    CStencilElement(CStencil *stencil, EType type);
    void Reset();
    QPointF PosRel() const;
    QPointF Pos() const;
    void SetPosRel(const QPointF &p);
    float Radius() const;
    void OnMousePress(const CImagePosRel &pos, bool action);
    void OnMouseMove(const QPoint &point, const CImagePosRel &pos, bool pressed);
    void OnLeaveEvent(const QEvent *event);
    void OnPaint(QPainter &painter) const;
    QPen Pen() const;

    EType Type() const { return m_eType; }
    bool IsMouseOver() const { return m_bMouseOver; }
    void SetMouseOver(bool on) { m_bMouseOver = on; }
    bool IsGrabbed() const { return m_bGrabbed; }
    void SetGrabbed(bool on) { m_bGrabbed = on; }

private:
    CStencil *m_pStencil;
    EType m_eType;
    bool m_bMouseOver = false;
    bool m_bGrabbed = false;
    QPointF m_pntGrabOffset{0, 0};
};

class CStencil
{
public:
    static constexpr unsigned RGB_IDLE = 0xA0A0A0;
    static constexpr unsigned RGB_MOUSE_OVER = 0xE0E064;
    static constexpr unsigned RGB_SELECTED = 0xFFFFFF;
    static constexpr unsigned RGB_NEW = 0xFFFFFF;

    explicit CStencil(CStencilLabel *label);
    ~CStencil();
    CStencil(const CStencil &) = delete;
    CStencil &operator=(const CStencil &) = delete;

    void Reset();
    void SetData(const SStencilData &data);
    const SStencilData &GetData() const { return m_Data; }
    void CopyData(const CStencil &other);
    bool IsValid() const { return m_bValid; }

    bool Select(bool on);
    bool IsSelected() const;
    void ClrMouseOver();
    int MouseOverElement() const;
    bool IsMouseOver() const { return MouseOverElement() != 0; }
    void SetDstPosRel(const QPointF &p);
    void SetSrcPosRel(const QPointF &p);
    void Move(const QPoint &delta);
    QPointF DstPos() const;
    QPointF SrcPos() const;
    float Radius() const;
    void Update();
    bool DetectCollision(const CStencil &other) const;
    void OnMousePress(const CImagePosRel &pos, bool action);
    void OnMouseMove(const QPoint &point, const CImagePosRel &pos, bool pressed);
    void OnLeaveEvent(const QEvent *event);
    void OnPaint(QPainter &painter) const;
    QPen LinePen() const;

    CStencilLabel *Label() const { return m_pLabel; }
    CStencilElement *Element(int i) const { return m_pElements[i]; }

private:
    CStencilLabel *m_pLabel;
    bool m_bValid = false;
    SStencilData m_Data;
    CStencilElement *m_pElements[2];
};

class CStencilLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    static constexpr unsigned NONE = ~0u;
    static constexpr unsigned NUM_SLOTS = 200;
    static constexpr float fBORDER_SIZE = 3.0f;
    static constexpr float fZOOM_DELTA = 1.1f;
    static constexpr float fZOOM_MAX = 10.0f;
    static constexpr float fRADIUS_MIN = 6.0f;

    explicit CStencilLabel(CStencilPainter *painter);
    ~CStencilLabel() override;

    CStencilPainter *Painter() const { return m_pPainter; }

    // ---- view ----
    void Reset();
    void Update();
    void CalcParam();
    QPointF GetImagePos(const QPointF &rel) const;
    float RadiusRelToRadius(float r) const;
    QPointF GetImagePosRel(const QPoint &p) const;
    bool IsStencilEditEnabled() const;
    bool ShowSources() const;
    float GetZoomFactor() const { return m_fZoom; }
    float GetZoomFactorMax() const;
    void SetZoomFactor(float z);
    void Zoom(float f);
    float CalcEnableZoomFactor() const;
    void SetInitialZoom();
    float GetZoomStrengthRel() const;
    void SetZoomStrengthRel(float s);
    QRectF GetZoomRect() const;
    QPointF ZoomCenter() const { return m_pntZoomCenter; }
    QRectF ImageArea() const { return m_rectImageArea; }
    QSizeF ImageSize() const { return m_rectImage.size(); }
    bool IsPanning() const { return m_bPanning; }
    bool IsMouseInside() const { return m_bMouseInside; }
    const CImagePosRel &ImagePosRel() const { return m_ImagePosRel; }
    void DrawStencils(QPainter &painter) const;
    void DrawNewStencilCursor(QPainter &painter) const;
    void DBG_Print(QPainter &painter) const;

    // ---- list ----
    void Clear();
    unsigned GetNumStencils() const;
    bool IsStencilValid(unsigned i) const;
    const SStencilData &GetStencilData(unsigned i) const;
    // Stores the record into slot i, then closes any gap before it: the
    // stencil ends in the first free slot at or below i.
    void SetStencilData(unsigned i, const SStencilData &data);
    // The packed list, built anew on each call.
    const SStencilRawData &GetStencilRawData();
    // The same as a copy, without touching the canvas (for the calculation).
    SStencilRawData PackedStencils() const;
    unsigned MouseOverIdx() const;
    bool IsMouseOver() const { return MouseOverIdx() < NUM_SLOTS; }
    unsigned SelectedIdx() const;
    bool IsSelected() const { return SelectedIdx() < NUM_SLOTS; }
    void Deselect();
    bool Select(unsigned i);
    void SelectOther(unsigned from, bool forward);
    unsigned AddStencil(const QPointF &destination);
    void DeleteSelected();
    void MoveSelected(const QPoint &delta);
    void FindBestMatch(unsigned i);
    void DetectCollisions(unsigned i);
    bool UpdateStencilData(unsigned i, bool sort);
    void SortStencils();
    void OnMouseMove(const QPoint &point, const CImagePosRel &pos, bool pressed);
    // Moves the valid slots down over the gaps, keeping their order.
    void CompactStencils();
    CStencil *Stencil(unsigned i) const { return i < NUM_SLOTS ? m_pStencils[i] : nullptr; }

signals:
    void SigUpdate();
    void SigSetNewStencil(bool on);
    void SigToggleBestMatch();
    void SigCreatePixmap();

public slots:
    void OnSetZoomCenter(const QPointF &c);
    void OnWheel(int delta, const QPoint &p);
    void OnZoomIn();
    void OnZoomOut();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool HasLayout() const;
    QSizeF FittedSize() const;

    CStencilPainter *m_pPainter;
    float m_fZoom = 1.0f;
    bool m_bPanning = false;
    bool m_bMouseInside = false;
    QPointF m_pntZoomCenter{0.5, 0.5};
    QSizeF m_sizeAspectTransform{1.0, 1.0};
    QPointF m_pntMousePosRel{0, 0};
    QPointF m_pntLastMousePosRel{0, 0};
    QRectF m_rectImage;
    QRectF m_rectImageArea;
    double m_fXLimit = 0.0, m_fXLimitSpan = 0.0;
    double m_fYLimit = 0.0, m_fYLimitSpan = 0.0;
    CImagePosRel m_ImagePosRel;
    mutable SStencilData m_ScratchData;
    CStencil *m_pStencils[NUM_SLOTS];
    SStencilRawData m_RawData;
};
