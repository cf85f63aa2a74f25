#pragma once
// The colour wheel of a colour layer panel: a hue/saturation ring that
// keeps the colours the layer's source selection picks bright and darkens
// the others, with the selection's four edges as handles (two radial lines
// at the hue bounds, two arcs at the saturation bounds). Dragging a handle
// moves one edge, dragging inside moves the whole selection with its spans
// kept, a double click opens the saturation range to its limits. Edits go
// straight into the layer record through its setters.
//
// Mouse handlers announce activity with SigUpdate(flags); the window's
// update dispatch calls Update(flags) back while the layer is open, and
// that call does the hit test, the edit and the redraw. All wheels share one
// pixel buffer and three pictures built once per size.

#include "editors/colormodule/CM_LayerData.h"
#include "gui/widgets/GUI_BaseLabel.h"
#include "gui/widgets/ImageBuffer.h"

#include <QColor>
#include <QImage>
#include <QPointF>

class QPainter;

namespace ColorModule {

// What the wheel needs of its layer panel.
class IColorWheelOwner
{
public:
    virtual ~IColorWheelOwner() = default;
    virtual SLayerData &WheelLayerData() = 0;
    virtual const SLayerData &WheelLayerData() const = 0;
    // The panel widget is enabled.
    virtual bool IsWheelPanelEnabled() const = 0;
    // The window's display section has real-time update on.
    virtual bool IsRealtimeUpdate() const = 0;
};

class CColorImage : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    enum EElement {
        eELEMENT_NONE = 0,
        eELEMENT_HUE_MIN = 1,
        eELEMENT_HUE_MAX = 2,
        eELEMENT_SAT_MIN = 3,
        eELEMENT_SAT_MAX = 4,
        eELEMENT_SELECTION = 5,
    };

    // Offsets taken at a press, so that the grabbed edge (or the selection
    // centre) stays under the pressed point.
    struct SMousePosData {
        float m_fAngleDelta = 0.0f;  // degrees
        float m_fRadiusDelta = 0.0f; // pixels
        float m_fHueHalfSpan = 0.0f; // degrees
        float m_fSatHalfSpan = 0.0f; // pixels
        void Reset() { *this = SMousePosData(); }
        void Set(const QPointF &press, const QPointF &centre, const QPointF &selection, const SLayerData &layer,
                 float lowerSatLimit, float ringWidth);
    };

    static const float fCC_BORDER;
    static const float fCC_DISC_EDGE_SIZE;
    static const float fCC_INNER_RADIUS;
    static const float fHIT_DIST;
    static const float fHIT_ANGLE_DIST;
    static const float fHIT_DELIMITER;
    static const float fDRAW_VALUE_MIN;
    static const float fDRAW_ALPHA_MIN;
    static const float fHANDLE_WIDTH;
    static const QColor colHANDLE;
    static const QColor colHANDLE_DARK;
    static const QColor colHANDLE_HIT;
    static const QColor colOUTER_EDGE_DARK;
    static const QColor colOUTER_EDGE_LIGHT;
    static const QColor colBASE_DISC;

    CColorImage(IColorWheelOwner *owner, QWidget *parent);
    ~CColorImage() override;

    void Init();
    void Exit();
    void Reset();
    void CleanUp();
    void Update(unsigned int flags);

    bool IsEnabled() const;
    QSize Resolution() const;
    QPointF ColorCircleCenter() const;
    float ColorCircleRadius() const;
    float HueToAngle(float hue) const;
    float AngleToHue(float angle) const;
    float SatToRadius(float sat) const;
    float RadiusToSat(float radius) const;
    float HueMedium() const;
    float SatMedium() const;
    QPointF ColorSelectionCenter() const;
    QColor ColorCircleBackground() const;

    bool IsImageBufferValid(const QSize &size) const;
    bool IsImageValid(const QSize &size) const;
    static bool IsBaseImageValid(const QSize &size);
    static bool IsBackgroundImageValid(const QSize &size);
    static bool IsGreyscaleImageValid(const QSize &size);
    bool UpdateBackgroundImage();
    bool UpdateImage();
    bool DrawColorCircle(float value);

    bool IsHittingHue(const QPointF &p, float tolerance, float hue) const;
    bool IsHittingHueMin(const QPointF &p, float tolerance) const;
    bool IsHittingHueMax(const QPointF &p, float tolerance) const;
    bool IsHittingHueEdge(const QPointF &p, float tolerance) const;
    bool IsHittingHueArea(const QPointF &p, float tolerance, bool edgesOnly) const;
    bool IsHittingSat(const QPointF &p, float tolerance, float sat) const;
    bool IsHittingSatMin(const QPointF &p, float tolerance) const;
    bool IsHittingSatMax(const QPointF &p, float tolerance) const;
    bool IsHittingSatEdge(const QPointF &p, float tolerance) const;
    bool IsHittingSatArea(const QPointF &p, float tolerance, bool edgesOnly) const;
    bool IsHittingColorSelection(const QPointF &p) const;
    bool UpdateHitStatus();
    bool UpdateElement();
    void UpdateColorSelection(float hue, float sat);
    bool UpdateHueMin(float hue);
    bool UpdateHueMax(float hue);
    bool UpdateSatMin(float sat);
    bool UpdateSatMax(float sat);

    EElement HitElement() const { return m_eHitElement; }
    EElement DragElement() const { return m_eDragElement; }
    const QImage &Image() const { return m_Image; }
    void ClearGreyscaleGenerated() { m_bGreyscaleGenerated = false; }
    static int InitCount() { return s_iInitCount; }
    static int InstanceCount() { return s_iInstanceCount; }

signals:
    void SigUpdate(uint flags);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    const SLayerData &Layer() const { return m_pOwner->WheelLayerData(); }
    SLayerData &Layer() { return m_pOwner->WheelLayerData(); }
    void DrawOuterEdge(QPainter &p) const;
    void DrawSatCircles(QPainter &p) const;
    void DrawSatEdge(QPainter &p, EElement e) const;
    void DrawHueEdge(QPainter &p, EElement e) const;
    void DrawWheel(QPainter &p, const QRectF &target, bool enabled);

    IColorWheelOwner *m_pOwner = nullptr;
    bool m_bInitialised = false;
    bool m_bMouseOver = false;
    bool m_bGreyscaleGenerated = false;
    QPointF m_pntMousePos{0.0, 0.0};
    EElement m_eHitElement = eELEMENT_NONE;
    EElement m_eDragElement = eELEMENT_NONE;
    SMousePosData m_MousePosData;
    QImage m_Image;

    static int s_iInstanceCount;
    static int s_iInitCount;
    static Helper::CARGB32Buffer s_ARGB32ImageBuffer;
    static QImage s_BaseImage;
    static QImage s_BackgroundImage;
    static QImage s_GreyscaleImage;
};

} // namespace ColorModule
