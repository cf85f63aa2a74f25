#pragma once
// The panorama viewer: the current result shown as an interactive
// 360-degree panorama. A drag sets a turning speed that dies away, the
// wheel sets a zoom the view eases toward, and an automatic tour can run;
// the two drag directions can be inverted and are kept in "panorama.ini".
// The motion rules live in SPanoramaMotion, a plain record.

#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QScrollArea>

#include <cstdint>
#include <functional>

#include "gui/widgets/ImageBuffer.h"
#include "gui/windows/HDRDialogs.h"

class QPushButton;
class QTimer;

// Angles, speeds, zoom and tour of the view, advanced one tick at a time.
struct SPanoramaMotion
{
    static constexpr float fPITCH_LIMIT = 1.57079625f; // just below pi / 2 in single precision
    static constexpr float fZOOM_MIN = 0.5f;
    static constexpr float fZOOM_MAX = 5.0f;

    float fYaw = 0.0f;
    float fPitch = 0.0f;
    float fYawSpeed = 0.0f;   // per 30 ms
    float fPitchSpeed = 0.0f; // per 30 ms
    float fZoom = 1.0f;
    float fTargetZoom = 1.0f;
    bool bRedraw = false;
    bool bAuto = false;
    int iAutoPhase = 0;
    float fInterval = 1.0f; // tick length in ms, also the animation's time step

    // The start view: zoomed in, easing out to 1 and drifting to the side.
    void Reset();
    void SetAuto(bool on);
    void Drag(int dx, int dy, bool invertHorizontal, bool invertVertical);
    void Wheel(int delta);
    bool IsIdle() const;
    // Advances one tick; false (nothing changed) when the view is idle.
    bool Step();
};

class panoviewQScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit panoviewQScrollArea(QWidget *parent) : QScrollArea(parent) {}
    bool IsPressed() const { return m_bPressed; }

signals:
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPoint m_ptPress;
    int m_iPressScrollX = 0;
    int m_iPressScrollY = 0;
    bool m_bPressed = false;
};

class panoviewQLabel : public QLabel
{
    Q_OBJECT
public:
    explicit panoviewQLabel(QWidget *parent) : QLabel(parent) {}
    float m_fRenderTime = 1000.0f;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class HDRPanoramaView : public HDRInfoDialog
{
    Q_OBJECT
public:
    // The current result and its size (null without one).
    using FResult = std::function<const std::uint16_t *(int &width, int &height)>;

    HDRPanoramaView(QWidget *parent, const QRect &screen, FResult result);
    explicit HDRPanoramaView(QWidget *parent);
    ~HDRPanoramaView() override;

    // The view size for a screen: the largest 32-multiple view, twice as
    // wide as high, from 90 % of the screen width down that fits its height.
    static QSize ViewSize(int screenWidth, int screenHeight);

    void MouseInvertFromSettings();
    void MouseInvertToSettings();
    void CloseControlled() { reject(); }
    void SetPixmap(const QPixmap &pixmap);

    const SPanoramaMotion &Motion() const { return m_Motion; }
    SPanoramaMotion &Motion() { return m_Motion; }
    int ViewWidth() const { return m_iViewWidth; }
    int ViewHeight() const { return m_iViewHeight; }
    panoviewQScrollArea *ScrollArea() const { return m_pScrollArea; }
    panoviewQLabel *ViewLabel() const { return m_pViewLabel; }
    QPushButton *AutoButton() const { return m_pAutoButton; }
    QPushButton *VertikalInvertButton() const { return m_pVertikalInvertButton; }
    QPushButton *HorizontalInvertButton() const { return m_pHorizontalInvertButton; }
    QPushButton *ResetButton() const { return m_pResetButton; }
    QPushButton *ExitButton() const { return m_pExitButton; }
    QTimer *Timer() const { return m_pTimer; }
    // Ticks that rendered a picture since construction.
    int RenderedTicks() const { return m_iRenderedTicks; }
    static QString SettingsPath();

public slots:
    void calcView();
    void resetClicked();
    void mouseVertikalInvertClicked();
    void mouseHorizontalInvertClicked();
    void autoClicked();
    void exitClicked();
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;
    // A hidden view draws no frames: the frame timer stops with it.
    void hideEvent(QHideEvent *event) override;

private:
    void UncheckAuto();

    panoviewQScrollArea *m_pScrollArea = nullptr;
    panoviewQLabel *m_pViewLabel = nullptr;
    QPushButton *m_pResetButton = nullptr;
    QPushButton *m_pVertikalInvertButton = nullptr;
    QPushButton *m_pHorizontalInvertButton = nullptr;
    QPushButton *m_pAutoButton = nullptr;
    QPushButton *m_pExitButton = nullptr;
    QTimer *m_pTimer = nullptr;
    int m_iViewWidth = 0;
    int m_iViewHeight = 0;
    SPanoramaMotion m_Motion;
    bool m_bMouseVertikalInvert = false;
    bool m_bMouseHorizontalInvert = false;
    FResult m_Result;
    // The view's own pixels: the core's shared scratch buffer is not locked
    // against the other users of the core while the viewer renders.
    Helper::CGrowingBuffer<std::uint32_t> m_Buffer;
    int m_iRenderedTicks = 0;
};
