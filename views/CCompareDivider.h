#pragma once
// The divider of the compare view: its orientation, its position along a
// rail across the image frame, and the hover, grab and drag of the line.
// All positions are view pixels; the frame is inclusive.

#include "gui/base/Helper.h"

#include <QLine>
#include <QLineF>
#include <QPair>
#include <QPoint>

class QEvent;
class QMouseEvent;
class QPainter;

class CCompareDivider
{
public:
    enum EOrientation
    {
        eORIENTATION_NONE = 0,
        eORIENTATION_VERTICAL = 1,
        eORIENTATION_HORIZONTAL = 2,
        eORIENTATION_DIAGONAL1 = 3,
        eORIENTATION_DIAGONAL2 = 4,
    };

    CCompareDivider();

    void Reset();
    // Stores the orientation and puts the divider in the middle.
    void SetOrientation(EOrientation orientation);
    EOrientation GetOrientation() const { return m_eOrientation; }
    // Takes the image area; one of 9 pixels or less in either direction
    // leaves the divider unavailable.
    void SetImageFrame(const Helper::SRangedRect<int> &rect);
    const Helper::SRangedRect<int> &GetImageFrame() const { return m_rectImageFrame; }
    bool IsAvailable() const { return !m_rectImageFrame.IsEmpty(); }

    QLineF GetDividerBase() const;
    float GetDividerRailLen() const;
    QLine GetDividerPoints() const;
    QPair<Helper::SRangedPointRel, Helper::SRangedPointRel> GetDividerPointsRel() const;
    QPoint GetDividerCenterPos() const;
    QLine ClipToRect(const QLine &line, const Helper::SRangedRect<int> &rect) const;
    // Signed distance of p from the divider line; the largest float when
    // the line has no length.
    float GetDistance(const QPoint &p) const;
    bool IsHittingFrame(const QPoint &p) const;
    bool IsHittingDivider(const QPoint &p) const;
    bool Activate(const QPoint &p);
    void OnMouseMove(const QPoint &p, bool hoverCheck);

    void OnMousePressEvent(const QMouseEvent *event);
    void OnMouseMoveEvent(const QMouseEvent *event);
    void OnMouseReleaseEvent(const QMouseEvent *event);
    void OnLeaveEvent(const QEvent *event);
    void OnPaint(QPainter &painter);
    void DrawDivider(QPainter &painter);

    float GetPosRel() const { return m_fPosRel.Get(); }
    void SetPosRel(float pos) { m_fPosRel = pos; }
    bool IsMouseOver() const { return m_bMouseOver; }
    bool IsActive() const { return m_bActive; }
    QPoint GetDragOffset() const { return m_pntDragOffset; }

private:
    bool m_bMouseOver = false;
    bool m_bActive = false;
    EOrientation m_eOrientation = eORIENTATION_NONE;
    QPoint m_pntDragOffset;
    Helper::SRangedValueRel m_fPosRel;
    Helper::SRangedRect<int> m_rectImageFrame;
};
