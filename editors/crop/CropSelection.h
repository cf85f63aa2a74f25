/*
 * Holds the geometry behind the crop overlay. One selection object owns nine handles, and each
 * handle keeps a raw pointer back to it, so the two classes work as a pair. Mouse, leave and paint
 * events have matching entry points in both classes. The crop record is reached through a const
 * pointer, so the lock ratio and guide settings are read here but changed elsewhere. The selection
 * also publishes the ratio limits that the controls above the canvas use to clamp typed aspect
 * values.
 */
#pragma once
// The crop selection in widget pixels: the image frame, the default and the
// current selection, the nine drag handles and the rules of dragging,
// moving, aspect locking and centred cropping, and the composition guides
// drawn over it. Plain classes that read the crop record; the canvas widget
// feeds them its mouse events and painter.

#include "gui/base/Helper.h"
#include "images/CropData.h"

#include <QPoint>
#include <QRect>
#include <QVector>

#include <array>
#include <memory>

class QEvent;
class QMouseEvent;
class QPainter;
class CCropSelection;

// One drag handle. It has no link to its neighbours, only to the selection that owns it, and it
// must not outlive that selection.
class CCropHandle
{
public:
    // Bit values, so that a handle can name two edges at once: a top left corner is 1 | 2 = 3. For
    // this reason the alignment is stored as a plain unsigned and not as the enum.
    enum EAlignment : unsigned
    {
        eALIGN_LEFT = 1,
        eALIGN_TOP = 2,
        eALIGN_RIGHT = 4,
        eALIGN_BOTTOM = 8,
        eALIGN_CENTER = 16,
    };

    explicit CCropHandle(CCropSelection *selection) : m_pSelection(selection) {}
    void Reset();
    void SetEnable(bool on) { m_bEnabled = on; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetAlignment(unsigned a) { m_eAlignment = a; }
    unsigned GetAlignment() const { return m_eAlignment; }
    void SetPos(const QPoint &p) { m_Pos = p; }
    QPoint GetPos() const { return m_Pos; }
    QPoint GetOffset() const { return m_Offset; }
    // A pressed handle stops counting as active as soon as it is disabled, even while m_bActive is
    // still set.
    bool IsActive() const { return m_bEnabled && m_bActive; }
    bool IsHover() const { return m_bHover; }
    int HitDistance() const;
    bool IsHitting(const QPoint &p) const;

    void OnMouseMoveEvent(const QMouseEvent *e);
    void OnMousePressEvent(const QMouseEvent *e);
    void OnMouseReleaseEvent(const QMouseEvent *e);
    void OnLeaveEvent(const QEvent *e);
    void OnPaint(QPainter &painter) const;

private:
    void DrawCorner(QPainter &painter, int signX, int signY) const;
    void DrawSide(QPainter &painter, bool horizontal) const;

    // Not owned; points back to the selection that holds this handle.
    CCropSelection *m_pSelection;
    bool m_bEnabled = false;
    bool m_bHover = false;
    bool m_bActive = false;
    unsigned m_eAlignment = 0;
    QPoint m_Pos;
    QPoint m_Offset;
};

class CCropSelection
{
public:
    enum { eHANDLE_COUNT = 9 };
    using Rect = Helper::SRangedRect<int>;
    using Range = Helper::SRange<int>;

    // `data` is the crop record (aspect lock, centre crop, guides); the
    // handle size is the window's size unit of the handles.
    CCropSelection(const SCropData *data, int handleSize);
    ~CCropSelection();

    int HandleSize() const { return m_iHandleSize; }
    int HandleSizeLarge() const { return 3 * m_iHandleSize; }
    // Grows with the handle size: with a handle size of 8 the large size is 24 and the minimum is
    // 4 * 24 + 4 = 100 pixels.
    int SizeMin() const { return 4 * HandleSizeLarge() + 4; }
    const SCropData &Data() const { return *m_pData; }

    void SetEnabled(bool on) { m_bEnabled = on; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetFrame(const Rect &r);
    Rect GetDefaultSelection(const Rect &frame) const;
    void Reset();
    void Update();
    bool HasDefaultSelection() const;
    bool HasSelection() const;
    bool IsHitting(const QPoint &p) const;
    QPoint Center() const;
    // Zero or a negative ratio in the record means that no aspect is locked.
    bool KeepAspect() const { return m_pData->fAspectRatio > 0.0f; }
    unsigned GetActiveHandle() const;
    // Any index from eHANDLE_COUNT upwards stands for no active handle, so test this before
    // passing the index to Handle().
    bool IsHandleActive() const { return GetActiveHandle() < eHANDLE_COUNT; }
    Helper::SRangedRectRel GetRel() const;
    void SetRel(const Helper::SRangedRectRel &rel);

    void OnMouseMoveEvent(const QMouseEvent *e);
    void OnMousePressEvent(const QMouseEvent *e);
    void OnMouseReleaseEvent(const QMouseEvent *e);
    void OnLeaveEvent(const QEvent *e);
    void OnMoveSelection(const QPoint &delta);

    void CalcCropRanges(Range &left, Range &right, Range &top, Range &bottom) const;
    QRect CalcOnEdge(CCropHandle::EAlignment edge, const QRect &q, const Range &lr, const Range &rr, const Range &tr,
                     const Range &br, const QPoint &p) const;
    QRect AdjustAspectOnEdge(CCropHandle::EAlignment edge, const QRect &q) const;

    void OnPaint(QPainter &painter);
    void DrawHelper(QPainter &painter);
    void DrawCenter(QPainter &painter, const SCropData &data) const;
    void DrawCenterMark(QPainter &painter, const QPoint &centre) const;
    void DrawCenterLines(QPainter &painter, const QPoint &centre, const QPoint &topLeft, const QPoint &bottomRight) const;
    void DrawHelpLines(QPainter &painter, const SCropData &data) const;
    void DrawHelpSpiral(QPainter &painter, const SCropData &data);
    void DrawSpiralSegment(int kind, QPainter &painter, const QRect &rect, const SCropData &data, unsigned depth);
    QRect GetHorizontalPortion(const QRect &r, float v, bool first) const;
    QRect GetVerticalPortion(const QRect &r, float v, bool first) const;
    void DrawSegmentFrame(QPainter &painter, const QRect &r);
    void DrawSpiralArc(QPainter &painter, const QRect &r, int corner) const;

    const Rect &Frame() const { return m_Frame; }
    const Rect &Selection() const { return m_Selection; }
    const Rect &DefaultSelection() const { return m_DefaultSelection; }
    // The index is not checked and must be below eHANDLE_COUNT.
    CCropHandle &Handle(unsigned i) { return *m_apHandles[i]; }
    float RatioMin() const { return m_fRatioMin; }
    float RatioMax() const { return m_fRatioMax; }
    int SpiralStart() const { return m_iSpiralStart; }
    // Segments drawn by the last spiral paint (for tests).
    int SpiralSegments() const { return m_iSpiralSegments; }

private:
    void SetSelection(int l, int t, int r, int b);

    // Not owned; the record must stay alive as long as the selection, since KeepAspect() and
    // Data() read it afresh on each call.
    const SCropData *m_pData;
    int m_iHandleSize;
    bool m_bEnabled = false;
    Rect m_Frame;
    Rect m_DefaultSelection;
    Rect m_Selection;
    // Sole owner of the handles, which also makes the selection impossible to copy.
    std::array<std::unique_ptr<CCropHandle>, eHANDLE_COUNT> m_apHandles;
    // Lower and upper limit for the quotient A / B of a typed aspect; the controls ignore typed
    // values unless both are above zero.
    float m_fRatioMin = 1.0f;
    float m_fRatioMax = 1.0f;
    int m_iSpiralStart = -1;
    int m_iSpiralSegments = 0;
    QVector<int> m_vDrawnX;
    QVector<int> m_vDrawnY;
};
