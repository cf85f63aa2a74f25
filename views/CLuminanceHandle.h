#pragma once
// One handle of the luminance bar: a position 0..1 along the bar's gradient
// that the user hovers, grabs and drags with the left button.

#include "gui/base/Helper.h"

class CLuminanceLabel;
class QEvent;
class QMouseEvent;
class QPainter;
class QPoint;

class CLuminanceHandle
{
public:
    explicit CLuminanceHandle(CLuminanceLabel *label);

    void Reset();
    // Pixel column of the handle on the bar.
    int GetPos() const;
    const Helper::SRangedValueRel &GetPosRel() const { return m_fPosRel; }
    void SetPosRel(const Helper::SRangedValueRel &pos) { m_fPosRel = pos; }
    // Within 8 pixels of the handle's column, both ends included.
    bool IsHitting(int x) const;
    void OnMouseMove(int x, bool hoverCheck);
    void OnMousePressEvent(const QMouseEvent *event);
    void OnMouseMoveEvent(const QMouseEvent *event);
    void OnMouseReleaseEvent(const QMouseEvent *event);
    void OnLeaveEvent(const QEvent *event);
    void OnPaint(QPainter &painter);
    void DrawGrip(QPainter &painter, const QPoint &apex);

    bool IsMouseOver() const { return m_bMouseOver; }
    bool IsActive() const { return m_bActive; }
    int GetDragOffset() const { return m_iDragOffset; }

private:
    CLuminanceLabel *m_pLabel = nullptr;
    Helper::SRangedValueRel m_fPosRel;
    bool m_bMouseOver = false;
    bool m_bActive = false;
    int m_iDragOffset = 0;
};
