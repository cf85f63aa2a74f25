#pragma once
// One area of an operator parameter: a rounded shape with a centre, two
// radii, a roundness, an edge sharpness and an intensity, positive (adds to
// where the operator acts) or negative (takes away). SGeometryData holds the
// values, all fractions of the image frame; CGeometry is one of the
// canvas's 32 slots: its pixel geometry on the canvas, hit tests, the
// interaction state, the exchange with the position picker and the preview
// array, and its drawing.
//
// The exchange form is 8 floats per slot: the type (0 free, 1 positive,
// 2 negative), radius x, radius y, sharpness, roundness, intensity,
// centre x, centre y. Slot i takes the picker's points 4 i .. 4 i + 3 and the
// preview array's floats 8 i .. 8 i + 7.

#include "gui/base/Helper.h"

#include <QColor>
#include <QObject>
#include <QPainter>
#include <QPoint>

class CGeometryLabel;
class CSizeControl;
class HDRPositionPicker;
class QEvent;
class QMouseEvent;

struct SGeometryData
{
    enum EType : int
    {
        eFREE = 0,
        ePOSITIVE = 1,
        eNEGATIVE = 2,
    };
    static constexpr int NUM_FLOATS = 8;

    int iType = eFREE;
    Helper::SRangedValueRel fRadiusX;
    Helper::SRangedValueRel fRadiusY;
    Helper::SRangedValueRel fSharpness;
    Helper::SRangedValueRel fRoundness;
    Helper::SRangedValueRel fIntensity;
    Helper::SRangedValueRel fCenterX;
    Helper::SRangedValueRel fCenterY;

    void Reset();
    // The 8-float form.
    void ToFloats(float *values) const;
    // Reads the 8-float form: the type is the rounded first float when that
    // is 1 or 2, else the slot is free; the values clamp into 0..1. The
    // floats come from projects and presets, so a value that is no number
    // reads as 0.
    void FromFloats(const float *values);
};

// A pixel rectangle of the canvas: right and bottom inclusive.
using TGeometryRect = Helper::SRangedRect<int>;
// Right >= left and bottom >= top.
bool IsRectValid(const TGeometryRect &r);
// Edges included.
bool RectContains(const TGeometryRect &r, const QPoint &p);

class CGeometry : public QObject
{
    Q_OBJECT
public:
    enum EState : int
    {
        eIDLE = 0,
        eCENTER_HOVERED = 1,
        eSELECTED = 2,
        eMOVING = 3,
        eRESIZING = 4,
    };
    static constexpr int iCENTER_HIT_RADIUS = 30;

    CGeometry(CGeometryLabel *owner, unsigned index);
    ~CGeometry() override;

    void Reset();
    void SetDefaults(bool positive);
    void SetDefaultPosition();
    void CopyData(const CGeometry &other);
    void SetData(const SGeometryData &data) { m_Data = data; }
    const SGeometryData &GetData() const { return m_Data; }

    unsigned Index() const { return m_uiIndex; }
    int State() const { return m_iState; }
    bool IsInUse() const { return m_Data.iType != SGeometryData::eFREE; }
    bool IsSelected() const { return m_iState >= eSELECTED; }
    bool IsCenterHitEnabled() const { return m_iState <= eCENTER_HOVERED; }

    // Pixel geometry on the canvas's image frame.
    QPoint GetCenter() const;
    QPoint GetRadius() const;
    TGeometryRect GetDimension() const;
    void SetPos(const QPoint &p);
    void SetRadius(const QPoint &r);
    const TGeometryRect &GetImageFrame() const;
    const TGeometryRect &GetFrame() const;
    int GetMinHandleDistance(unsigned alignment) const;

    QColor GetColor() const;
    QColor GetLineColor() const;
    QPainter::CompositionMode GetLineCompositionMode(const QPainter &painter) const;

    // Selection and motion.
    void Select(bool on);
    void Select();
    void Deselect();
    void Drag(bool on, const QPoint &p);
    void Resizing(bool on);
    void Move(const QPoint &delta);

    bool IsHittingCenter(const QPoint &p) const;
    bool IsHittingDimension(const QPoint &p) const;
    bool IsHitting(const QPoint &p) const;

    // Exchange: the picker gets all eight floats, in use or not; reading
    // from the picker leaves the geometry idle. The preview array is
    // written in display mode 2, or for a hovered or selected geometry.
    void GetData(HDRPositionPicker *picker) const;
    void SetData(const HDRPositionPicker *picker);
    void GetData(float *values) const;

    void OnMousePressEvent(const QMouseEvent *event, bool forced);
    void OnMouseMoveEvent(const QMouseEvent *event);
    void OnMouseReleaseEvent(const QMouseEvent *event);
    void OnLeaveEvent(const QEvent *event);
    void OnPaint(QPainter &painter) const;
    void Update();

    CSizeControl *SizeControl() const { return m_pSizeControl; }
    CGeometryLabel *Owner() const { return m_pOwner; }

signals:
    void SigUpdateGeometry();
    void SigSelectionChanged();

private:
    void DrawBoundery(QPainter &painter) const;
    void DrawDimension(QPainter &painter) const;
    void DrawCenter(QPainter &painter) const;
    void DrawSizeControls(QPainter &painter) const;

    const unsigned m_uiIndex;
    CGeometryLabel *m_pOwner;
    int m_iState = eIDLE;
    QPoint m_DragOffset;
    CSizeControl *m_pSizeControl = nullptr;
    SGeometryData m_Data;
};
