#pragma once
// The large preview of the RAW adjustment window. It shows the selected
// exposure with the current settings (calculated by CRawModuleLabel) and
// adds a zoom from "fit" to 10 screen pixels per picture pixel (wheel,
// double click, the "zoomIn"/"zoomOut" shortcuts, the options' slider),
// dragging of the zoomed picture, a display-only brightness table, the
// alignment grid with its centre cross, the colour under the mouse, and the
// two picks the custom controls start: a colour (one click) and a rotation
// (a line drawn along something that should be level or upright).
//
// The zoom, brightness and rotation maths are static functions without
// widget state, so that they can be checked on their own.

#include "images/windows/rawmodule/RawModuleLabel.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>

#include <array>

class CShortcutHelper;

class CRawModuleImage : public CRawModuleLabel
{
    Q_OBJECT
public:
    enum EMode : qint32 { eM_NONE = 0, eM_DRAG = 1, eM_PICK_COLOR = 2, eM_PICK_ROTATE = 3 };

    static constexpr float fBORDER_SIZE = 3.0f;
    static constexpr float fZOOM_DELTA = 1.1f;
    static constexpr float fZOOM_FACTOR_MIN = 1.0f;
    static constexpr float fZOOM_SIZE_MAX = 10.0f;
    static constexpr float fZOOM_ENABLE_SCALE = 7.5f;
    static constexpr float fDOUBLE_CLICK_ZOOM_SIZE = 1.0f;
    static constexpr float fMIN_ROTATE_VALID_SPAN_RADIUS = 50.0f;
    static constexpr float fBRIGHTNESS_STRENGTH_MIN = 0.6f;
    static constexpr float fBRIGHTNESS_STRENGTH_MAX = 1.4f;
    static constexpr float fLOWER_BRIGHTNESS_EXPONENT = 2.0f;
    static constexpr float fUPPER_BRIGHTNESS_EXPONENT = 4.0f;

    explicit CRawModuleImage(QWidget *parent);
    ~CRawModuleImage() override;

    void Init();
    void Exit();
    // bCalc: the picture needs a new calculation. Without it a waiting
    // calculation starts, else the view repaints at once.
    void Update(bool calc, int index, const SRawModuleData &data);
    void CreateShortcuts(CShortcutHelper *helper);

    EMode Mode() const { return m_eMode; }
    bool IsPickingColor() const { return m_eMode == eM_PICK_COLOR; }
    bool IsPickingRotate() const { return m_eMode == eM_PICK_ROTATE; }
    // Whether the grid was drawn at the last paint.
    bool IsGridDrawn() const { return m_bGridDrawn; }

    // ---- Zoom and brightness (the options' sliders use these) ----
    float GetZoomFactor() const { return m_fZoomFactor; }
    float GetZoomFactorMax() const;
    void SetZoomFactor(float factor);
    void SetZoom(const QPointF &ptRel, float size);
    void Zoom(float step);
    bool IsZoomEnabled() const;
    float GetZoomStrengthRel() const;
    void SetZoomStrengthRel(float rel);
    QPointF GetZoomCenterRel() const { return m_ptZoomCenterRel; }
    float GetBrightness() const { return m_fBrightness; }
    void SetBrightness(float brightness) { m_fBrightness = brightness; }
    float GetBrightnessRel() const { return sBrightnessRel(m_fBrightness); }
    void SetBrignessRel(float rel) { m_fBrightness = sBrightnessFromRel(rel); }

    // ---- Positions, the picture's rectangle of the last paint ----
    QPointF GetImagePosRel(const QPoint &pos) const;
    bool IsOnImage(const QPoint &pos) const;
    QRectF ImageRect() const { return m_rcImage; }
    // The geometry of the next paint, without painting.
    void CalcParam();

    // ---- Rotation pick state ----
    int RotatePickState() const { return m_iRotatePickState; }
    int RotateResult() const { return m_iRotateResult; }
    bool IsRotateInRange() const { return m_bRotateInRange; }
    QLineF RotateLine() const { return m_lineRotate; }
    // How often the scaled, brightened picture was made again (the cache's
    // misses); mouse moves leave it alone.
    int OverlayBuilds() const { return m_iOverlayBuilds; }

    // ---- Pure maths ----
    // Largest zoom factor: one picture pixel over 10 screen pixels, never
    // below 1; 0 for an empty view or picture.
    static float sZoomFactorMax(const QSizeF &view, const QSizeF &picture);
    static bool sIsZoomEnabled(const QSizeF &view, const QSizeF &picture);
    static float sZoomStrengthRel(float factor, float factorMax);
    static float sZoomFactorFromStrength(float rel, float factorMax);
    // The zoomed picture's rectangle inside `view`; `centre` is clamped so
    // that the picture covers the view on every axis where it is larger,
    // and set to 0.5 where it is smaller. `fitRatio` receives view / fitted.
    static QRectF sImageRect(const QRectF &view, const QSizeF &picture, float factor, QPointF &centre,
                             QPointF &fitRatio);
    // The rotation (minutes of arc) that makes a line of `angle` degrees
    // (0..360, counter-clockwise, 0 to the right) lie on its nearest axis,
    // from the rotation `start` it was drawn at. `sector` gets 0..3.
    static int sCalcRotate(float angle, int start, int *sector = nullptr);
    // The signed angle (minutes of arc) from a line of `angle` degrees to
    // its nearest axis; at 45, 135, 225 and 315 degrees the larger axis.
    static float sRotateDeviation(float angle);
    static float sBrightnessFromRel(float rel);
    static float sBrightnessRel(float brightness);
    static void sBrightnessTable(float brightness, std::array<unsigned int, 256> &table);
    // Spacing of the grid lines for a contents rectangle and a size 0..1.
    static int sGridSpacing(const QSize &contents, float sizeRel);

    static Helper::CGrowingBuffer<unsigned short> g_usImageBuffer;

signals:
    void SigPickColor(bool state);
    void SigSetColor(QColor color);
    void SigPickRotate(bool state);
    void SigSetRotate(int rotate);
    void SigMouseColor(bool valid, QColor color);

public slots:
    void OnWheel(int delta);
    void OnZoomIn() { OnWheel(1); }
    void OnZoomOut() { OnWheel(-1); }
    void OnPickColor(bool on);
    void OnPickRotate(bool on);
    void OnResetZoom() { m_bResetZoom = true; }
    // The window's abort request while a pick blocks its input.
    void OnAbort();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    Helper::CGrowingBuffer<unsigned short> *GetCalcBuffer() override { return &g_usImageBuffer; }
    void SpecialUpdate(const SRawModuleImageParam &picture) override;

private:
    bool HasContent() const;
    void StartDragging(const QPoint &pos);
    void StopDragging() { m_eMode = eM_NONE; }
    bool BlockWindowForPick();
    void UnblockWindowAfterPick();
    void StartPickingColor();
    void StopPickingColor();
    bool PickColor(QColor &colour, const QPointF &ptRel) const;
    void PickColor(const QPointF &ptRel);
    void MouseColor();
    void InitRotate();
    void StartPickingRotate();
    void PickRotate(const QPoint &pos);
    int CalcRotate();
    bool IsRotateInRange(int value) const { return value >= -m_iRotateMax && value <= m_iRotateMax; }
    void StopPickingRotate();
    void UpdateCursor();

    void DrawImage(QPainter &painter);
    bool DrawGrid(QPainter &painter);
    void DrawGrid(QPainter &painter, const QColor &colour, const QPoint &offset, int spacing);
    void DrawCenter(QPainter &painter, const QColor &colour);
    void DrawRotateLine(QPainter &painter);
    void DrawRotateValidSpan(QPainter &painter);
    void SetupBrightnessTable8();
    void AdjustBrightness();

    EMode m_eMode = eM_NONE;
    bool m_bMouseOnImage = false;
    bool m_bResetZoom = false;
    bool m_bGridDrawn = false;
    // The options' smooth-scaling flag, read at every paint.
    bool m_bSmoothTransform = false;
    float m_fZoomFactor = 1.0f;
    float m_fBrightness = 1.0f;
    QPointF m_ptZoomCenterRel{0.5, 0.5};
    QPointF m_ptFitRatio{1.0, 1.0};
    QPointF m_ptDragLastRel{0.0, 0.0};
    QRectF m_rcImage;
    QImage m_imgCanvas;
    QImage m_imgOverlay;
    int m_iRotatePickState = 1;
    int m_iRotateStart = 0;
    int m_iRotateResult = 0;
    int m_iRotateMax = 0;
    int m_iRotateSector = 0;
    bool m_bRotateInRange = false;
    QLineF m_lineRotate;
    float m_fBrightnessTable = 0.0f;
    std::array<unsigned int, 256> m_uiBrightnessTable{};

    // What the overlay holds: the picture scaled into the image rectangle
    // and passed through the brightness table. Rebuilt only when one of
    // these changes, so that mouse moves repaint from it.
    struct SOverlayKey {
        qint64 pixmapKey = 0;
        QRectF image;
        QSize overlay;
        float brightness = 0.0f;
        bool smooth = false;
        bool operator==(const SOverlayKey &o) const
        {
            return pixmapKey == o.pixmapKey && image == o.image && overlay == o.overlay &&
                   brightness == o.brightness && smooth == o.smooth;
        }
    };
    SOverlayKey m_OverlayKey;
    bool m_bOverlayValid = false;
    // What the canvas shows: the overlay, the grid and the background.
    struct SCanvasKey {
        SOverlayKey overlay;
        bool grid = false;
        float gridSize = 0.0f;
        float gridOpacity = 0.0f;
        bool centre = false;
        QRgb background = 0;
        bool operator==(const SCanvasKey &o) const
        {
            return overlay == o.overlay && grid == o.grid && gridSize == o.gridSize && gridOpacity == o.gridOpacity &&
                   centre == o.centre && background == o.background;
        }
    };
    SCanvasKey CanvasKey() const;
    SCanvasKey m_CanvasKey;
    bool m_bCanvasValid = false;
    int m_iOverlayBuilds = 0;
};
