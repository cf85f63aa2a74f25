#pragma once
// The eight resize handles of one geometry: four corners and four sides of
// its bounding rectangle, each shown only where there is room for it. A
// handle's hit radius shrinks when another handle (or, for a side handle,
// the centre) lies close, so that neighbouring handles stay apart.

#include <QPoint>

class CGeometry;
class CSizeControl;
class QEvent;
class QMouseEvent;
class QPainter;

class CSizeHandle
{
public:
    // Bits of the alignment.
    enum EAlign : unsigned
    {
        eLEFT = 1,
        eTOP = 2,
        eRIGHT = 4,
        eBOTTOM = 8,
    };
    static constexpr int iMIN_RADIUS = 11;

    CSizeHandle(CSizeControl *owner, unsigned alignment);

    void Reset();
    bool IsShown() const { return m_bShown; }
    bool IsActive() const { return m_bShown && m_bActive; }
    bool IsMouseOver() const { return m_bShown && m_bMouseOver; }
    // 0 and (0, 0) for a hidden handle.
    unsigned GetAlignment() const { return m_bShown ? m_uiAlignment : 0u; }
    QPoint GetPos() const { return m_bShown ? m_Pos : QPoint(0, 0); }
    unsigned Alignment() const { return m_uiAlignment; }

    void Update();
    int GetHitDistance() const;
    bool IsHitting(const QPoint &p) const;

    void OnMousePressEvent(const QMouseEvent *event);
    void OnMouseMoveEvent(const QMouseEvent *event);
    void OnMouseReleaseEvent(const QMouseEvent *event);
    void OnLeaveEvent(const QEvent *event);
    void Draw(QPainter &painter) const;

private:
    void DrawCorner(QPainter &painter, int signX, int signY) const;
    void DrawSide(QPainter &painter, bool horizontal) const;
    CGeometry *Geometry() const;

    CSizeControl *m_pOwner;
    unsigned m_uiAlignment;
    bool m_bShown = false;
    bool m_bMouseOver = false;
    bool m_bActive = false;
    QPoint m_Pos;
    QPoint m_GrabOffset;
};

class CSizeControl
{
public:
    static constexpr int NUM_HANDLES = 8;

    explicit CSizeControl(CGeometry *owner);
    ~CSizeControl();
    CSizeControl(const CSizeControl &) = delete;
    CSizeControl &operator=(const CSizeControl &) = delete;

    void Reset();
    void Update();
    void Draw(QPainter &painter) const;
    void OnMousePressEvent(const QMouseEvent *event);
    void OnMouseMoveEvent(const QMouseEvent *event);
    void OnMouseReleaseEvent(const QMouseEvent *event);
    void OnLeaveEvent(const QEvent *event);
    bool IsActive() const;
    bool IsMouseOver() const;

    // The smallest counted distance from the shown handle of `alignment` to
    // the centre and to the other shown handles; 2147483647 when none counts.
    int GetMinHandleDistance(unsigned alignment) const;
    // Handles of the same top/bottom bits count their horizontal distance,
    // of the same left/right bits their vertical one (the vertical wins when
    // both count); never below 0; `current` when neither counts.
    static int DetermineMinDistane(int current, unsigned a, unsigned b, const QPoint &pA, const QPoint &pB);

    CGeometry *Geometry() const { return m_pOwner; }
    CSizeHandle *Handle(int i) const { return i >= 0 && i < NUM_HANDLES ? m_pHandles[i] : nullptr; }

private:
    CGeometry *m_pOwner;
    CSizeHandle *m_pHandles[NUM_HANDLES] = {};
};
