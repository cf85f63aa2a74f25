#pragma once
// The geometry painter's canvas: a preview of the current result fitted
// into the widget with a margin of 6 pixels, the 32 geometry slots drawn
// over it, every mouse event handed to the slots in order, and the
// operations on the set (add, delete, duplicate, invert, select the next
// or previous one, move the selected one).

#include "editors/geometry/GeometryArea.h"
#include "gui/widgets/GUI_BaseLabel.h"
#include "gui/widgets/ImageBuffer.h"

#include <QSize>

class CGeometryPainter;
class HDRPositionPicker;

class CGeometryLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    static constexpr unsigned NUM_SLOTS = 32;
    static constexpr unsigned NONE = unsigned(-1);
    static constexpr int iMARGIN = 6;
    static constexpr float fFLASH_TIME = 2000.0f;

    explicit CGeometryLabel(CGeometryPainter *owner);
    ~CGeometryLabel() override;

    void Reset();
    void SetWorkingSize(const QSize &size) { m_WorkingSize = size; }
    const QSize &WorkingSize() const { return m_WorkingSize; }
    const TGeometryRect &GetFrame() const { return m_Frame; }
    const TGeometryRect &GetImageFrame() const { return m_ImageFrame; }
    bool IsHittingFrame(const QPoint &p) const;
    float PulsePhase() const { return m_fPulsePhase; }

    unsigned GetNumGeometries() const;
    bool IsGeometryInUse() const { return GetNumGeometries() != 0; }
    unsigned GetUnusedGeometry() const;
    bool IsGeometryUnused() const { return GetUnusedGeometry() < NUM_SLOTS; }
    unsigned GetHighestUsedGeometry() const;
    unsigned GetSelectedGeometry() const;
    bool IsGeometrySelected() const { return GetSelectedGeometry() < NUM_SLOTS; }
    CGeometry *Geometry(unsigned i) const { return i < NUM_SLOTS ? m_pGeometries[i] : nullptr; }

    void DeselectGeometries();
    void SelectGeometry(unsigned i);
    void SelectOther(bool next);
    void AddGeometry(bool positive);
    void DeleteSelectedGeometry();
    void DuplicateSelectedGeometry();
    void InvertGeometry(unsigned i);
    void InvertAll();
    void InvertSelectedGeometry();
    void MoveSelectedGeometry(const QPoint &delta);
    const SGeometryData &GetSelectedData();
    void SetSelectedData(const SGeometryData &data);

    void GetGeometries(HDRPositionPicker *picker) const;
    void SetGeometries(const HDRPositionPicker *picker);

    void OnTimer(float elapsed);
    void Update();

    // What the geometries read of the dialog.
    bool ShowGeometries() const;
    int DisplayMode() const;
    // The preview array of the last Update (8 floats per slot).
    const float *GeometryValues() const { return m_fGeometryValues; }

signals:
    void SigUpdate();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool HasPixmap() const;

    CGeometryPainter *m_pOwner;
    float m_fPulsePhase = 0.0f;
    QSize m_WorkingSize;
    Helper::CGrowingBuffer<unsigned int> m_PixelBuffer;
    TGeometryRect m_Frame;
    TGeometryRect m_ImageFrame;
    CGeometry *m_pGeometries[NUM_SLOTS] = {};
    float m_fGeometryValues[NUM_SLOTS * SGeometryData::NUM_FLOATS] = {};
    SGeometryData m_SelectedData;
};
