#pragma once
// The records of the stencil painter: one clone stencil as the painter edits
// it and the project stores it, the packed list of all valid stencils in the
// form the calculation core's stencil copy takes, a position relative to the
// image, and the interface through which the project code reads and sets the
// stencils. Positions are fractions of the image (x of the width, y of the
// height), radii fractions of its shorter side, so that one list applies to
// the preview and to the full-sized image alike.

#include <QPointF>

class SStencilData
{
public:
    static constexpr float fRADIUS_REL_MIN = 0.009f;
    static constexpr float fRADIUS_REL_MAX = 0.05f;
    static constexpr float fRADIUS_REL_SPAN = fRADIUS_REL_MAX - fRADIUS_REL_MIN;

    SStencilData() { Reset(); }
    void Reset();
    bool operator==(const SStencilData &o) const;

    // Between a relative radius and a size slider's position (0..1), both
    // clamped into their ranges.
    static float RadiusRelToPercent(float r);
    static float PercentToRadiusRel(float p);

    bool bFindBestMatch = true;
    float fRadiusRel = 0.025f;
    float fOpacity = 1.0f;
    QPointF pntDstPosRel{0.5, 0.5};
    QPointF pntSrcPosRel{0.5, 0.5};
};

struct SStencilRawData
{
    static constexpr unsigned kMAX = 200;
    SStencilRawData() { Reset(); }
    void Reset();

    unsigned int uiNumStencils = 0;
    float fDstX[kMAX];
    float fDstY[kMAX];
    float fSrcX[kMAX];
    float fSrcY[kMAX];
    float fRadius[kMAX];
};

class CImagePosRel
{
public:
    CImagePosRel() = default;
    CImagePosRel(double px, double py) : x(px), y(py) {}
    CImagePosRel &operator=(const QPointF &p)
    {
        x = p.x();
        y = p.y();
        return *this;
    }
    void Reset() { x = y = 0.0; }
    // On the image: 0 <= x < 1 and 0 <= y < 1 (a NaN is off it).
    bool IsHittingImage() const { return x >= 0.0 && x < 1.0 && y >= 0.0 && y < 1.0; }
    QPointF ToPointF() const { return QPointF(x, y); }

    double x = 0.0;
    double y = 0.0;
};

// The stencils as the project section of the post-processing dock stores
// and restores them. The stencil painter implements it; the slots it
// reports are always contiguous from 0.
class IStencilKeys
{
public:
    static constexpr int iMAX_STENCILS = 200;
    virtual ~IStencilKeys() = default;
    virtual void ClearStencils() = 0;
    virtual int NumStencils() const = 0;
    virtual SStencilData StencilData(int slot) const = 0;
    // Slots from iMAX_STENCILS on do not exist: the record is dropped.
    virtual void SetStencilData(int slot, const SStencilData &data) = 0;
};

// A record read from a project, bounded: the radius into its range, the
// centres onto the unit square, non-finite values to the defaults.
SStencilData BoundedStencilData(const SStencilData &stored);
