#pragma once
// The variant browser: a modal dialog that shows up to 512 small pictures
// (one per preset, layer mode, film type or optimiser setting, each applied
// to the current image) in an animated, zoomable grid with captions, and
// lets the user pick one by double click. The view is one picture redrawn
// by a timer: zoom and pan glide towards their targets, tiles grow in when
// they are registered, the tile under the pointer is framed.

#include "gui/windows/HDRDialogs.h"

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QScrollArea>
#include <QStaticText>
#include <QStringList>

#include <cstdint>
#include <functional>

class CShortcutHelper;
class QPushButton;
class QShortcut;
class QTimer;

// The view's frame: turns mouse input into the browser's signals.
class algorithmviewQScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit algorithmviewQScrollArea(QWidget *parent);

    QPoint m_CurrentMousePos;
    QPoint m_PreviousMousePos;
    QPoint m_PressPos;
    bool m_bDragging = false;

signals:
    void doubleClick();
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void mousePressed(qint32 x, qint32 y);
    void mouseReferenceReleased(qint32 x, qint32 y);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

// The label that shows the drawn frame, painted over its whole area.
class algorithmviewQLabel : public QLabel
{
    Q_OBJECT
public:
    explicit algorithmviewQLabel(QWidget *parent) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};

class HDRAlgorithmBrowser : public HDRInfoDialog
{
    Q_OBJECT
public:
    enum { kMaxImages = 512 };

    explicit HDRAlgorithmBrowser(QWidget *parent);
    ~HDRAlgorithmBrowser() override;

    // ---- For callers -------------------------------------------------------------
    // n images are shown (cut to 0..512); the others are not in use.
    void SetImageAmount(int n);
    // Lends image i (8-bit RGB, rows without gaps); ignored outside 0..511.
    // A null pointer leaves the slot without pixels: its tile is drawn as a
    // placeholder. The pixels stay the caller's and must live until the
    // dialog has closed.
    void SetImageBufferPointer(unsigned char *pixels, int i, int width, int height);
    void SetOperatorNames(const QStringList &names);
    int GetVisibleImageAmount() const;
    void SetPixmap(const QPixmap &pixmap);
    // Closed by the program: the result index becomes -2.
    void CloseControlled();
    void CreateShortcuts(CShortcutHelper *shortcuts);

    // The caller's current choice, written before the dialog runs; a single
    // click on a tile replaces it.
    int m_iReferenceIndex = 0;
    // The picked image after the dialog: -1 when closed without a choice,
    // -2 when the program closed it.
    int m_iResultIndex = -1;

    // ---- Grid ------------------------------------------------------------------------
    // Columns and rows for n shown tiles of landscape or portrait images.
    static void GridSize(int n, bool portrait, int &columns, int &rows);

    // ---- Seams for tests and benchmarks ------------------------------------------------
    // The screen the view size is taken from; empty: the primary screen.
    static std::function<QRect()> &ScreenGeometry();
    // The canvas of a frame (bytes); empty: the core's scratch buffer. Null
    // skips the frame.
    static std::function<void *(std::uint64_t)> &CanvasProvider();
    // Milliseconds of the clock that measures the frame time at opening;
    // empty: the core's clock.
    static std::function<double()> &Clock();

    // ---- State of the view (read by tests) -----------------------------------------------
    int ViewWidth() const { return m_iViewWidth; }
    int ViewHeight() const { return m_iViewHeight; }
    int Columns() const { return m_iColumns; }
    int Rows() const { return m_iRows; }
    float FramePeriod() const { return m_fFramePeriod; }
    float Zoom() const { return m_fZoom; }
    float TargetZoom() const { return m_fTargetZoom; }
    float MaximumZoom() const { return m_fMaximumZoom; }
    float CenterX() const { return m_fCenterX; }
    float CenterY() const { return m_fCenterY; }
    float TargetCenterX() const { return m_fTargetCenterX; }
    float TargetCenterY() const { return m_fTargetCenterY; }
    int HoveredIndex() const { return m_iHoveredIndex; }
    int ImageAmount() const { return m_iImageAmount; }
    const unsigned char *ImagePixels(int i) const { return i >= 0 && i < kMaxImages ? m_apImages[i] : nullptr; }
    QSize ImageSize(int i) const
    {
        return i >= 0 && i < kMaxImages ? QSize(m_aiImageWidths[i], m_aiImageHeights[i]) : QSize();
    }
    const QStringList &OperatorNames() const { return m_slNames; }
    float TileState(int i) const { return i >= 0 && i < kMaxImages ? m_afTileStates[i] : 0.0f; }
    float TileGrowth(int i) const { return i >= 0 && i < kMaxImages ? m_afGrowth[i] : 0.0f; }
    // The rectangle tile i took in the last frame; empty when it was not
    // drawn or was a placeholder.
    QRect TileRect(int i) const { return i >= 0 && i < kMaxImages ? m_aTileRects[i] : QRect(); }
    // Image i's scale in the last frame (1: pixel for pixel).
    float TileScale(int i) const { return i >= 0 && i < kMaxImages ? m_afTileScales[i] : 0.0f; }
    bool IsPlaceholder(int i) const { return i >= 0 && i < kMaxImages && m_abPlaceholder[i]; }
    QTimer *RefreshTimer() const { return m_pRefreshTimer; }
    algorithmviewQScrollArea *ViewScrollArea() const { return m_pViewScrollArea; }
    algorithmviewQLabel *ViewLabel() const { return m_pViewLabel; }
    QPushButton *CloseButton() const { return m_pCloseButton; }

public slots:
    void calcView();
    void exitClicked();
    void doubleClick();
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void mousePressed(qint32 x, qint32 y);
    void mouseReferenceReleased(qint32 x, qint32 y);
    void shortcutZoomIn();
    void shortcutZoomOut();
    void shortcutMoveLeft();
    void shortcutMoveRight();
    void shortcutMoveUp();
    void shortcutMoveDown();
    void shortcutToStart();
    void shortcutToCenter();
    void shortcutSelect();
    void shortcutDelete();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;
    // A hidden view draws no frames: the frame timer stops with it.
    void hideEvent(QHideEvent *event) override;

private:
    void ResolveColours();
    void ClampTargets();
    void TargetZoomBy(float delta);

    algorithmviewQScrollArea *m_pViewScrollArea = nullptr;
    algorithmviewQLabel *m_pViewLabel = nullptr;
    QPushButton *m_pCloseButton = nullptr;
    QTimer *m_pRefreshTimer = nullptr;
    int m_iViewWidth = 0;
    int m_iViewHeight = 0;
    int m_iColumns = 1;
    int m_iRows = 1;
    float m_fFramePeriod = 1.0f;
    int m_iImageAmount = 0;
    unsigned char *m_apImages[kMaxImages] = {};
    float m_afTileStates[kMaxImages] = {};
    int m_aiImageWidths[kMaxImages] = {};
    int m_aiImageHeights[kMaxImages] = {};
    float m_afGrowth[kMaxImages] = {};
    int m_iHoveredIndex = -1;
    QStringList m_slNames;
    float m_fTargetZoom = 1.0f;
    float m_fTargetCenterX = 0.5f;
    float m_fTargetCenterY = 0.5f;
    float m_fZoom = 1.0f;
    float m_fCenterX = 0.5f;
    float m_fCenterY = 0.5f;
    float m_fMaximumZoom = 2.2f;
    float m_fHalfColumnWidth = 0.1f;
    float m_fHalfRowHeight = 0.1f;
    QShortcut *zoomIn = nullptr, *zoomOut = nullptr, *moveLeft = nullptr, *moveRight = nullptr,
              *moveUp = nullptr, *moveDown = nullptr, *toStart = nullptr, *toCenter = nullptr,
              *select = nullptr;

    // What the last frame drew, and the colours and captions a frame reuses.
    QRect m_aTileRects[kMaxImages];
    float m_afTileScales[kMaxImages] = {};
    bool m_abPlaceholder[kMaxImages] = {};
    bool m_bColoursResolved = false;
    QRgb m_Background = 0;
    QRgb m_Border = 0;
    // The captions laid out once per font size, and drawn (shadow and text
    // in the plain grey) into a picture that frames copy while the
    // caption's place within the pixel stays the same.
    struct SCaption {
        QStaticText text;
        int pointSize = -1;
        QSizeF size;
        QPointF within;
        QImage image;
    };
    QVector<SCaption> m_vCaptions;
};
