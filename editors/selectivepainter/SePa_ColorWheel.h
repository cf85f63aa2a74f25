#pragma once
// The colour wheel page of the painter's central area: a hue and
// saturation disc on which a click picks a colour for the index it was
// opened with. CSePa_ColorWheelLabel is the disc, drawn in two forms:
// smooth, and a grating of 12-degree hue sectors and six saturation rings.
// GUI thread only.

#include "gui/widgets/GUI_BaseLabel.h"
#include "gui/widgets/ImageBuffer.h"

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <array>

class CSePa_ColorWheel;
class QPushButton;

class CSePa_ColorWheelLabel : public GUI::iCBaseLabel
{
    Q_OBJECT

public:
    enum EMode
    {
        eMODE_CONTINUOUS = 0,
        eMODE_GRATING = 1,
    };
    // The rim keeps this distance from the label's edge.
    static constexpr int kRimMargin = 16;
    static constexpr float kMarkerSize = 16.0f;

    explicit CSePa_ColorWheelLabel(CSePa_ColorWheel *wheel);
    ~CSePa_ColorWheelLabel() override;

    void EnableMode(EMode mode);
    EMode Mode() const { return m_eMode; }
    // The current disc's pixel at p with its alpha; transparent black
    // outside the disc image.
    QColor GetColor(const QPoint &p) const;
    bool IsHittingImage(const QPoint &p) const;
    // Builds both disc images at the label's size (only when the side
    // changed) and places the marker. Throws
    // Helper::CExceptionInvalidParameter for a side below 1.
    void CreateImages();
    void SetCurrentColorPos();
    void UpdateCursor();
    void SetCursor(const QCursor &cursor);

    const QImage &Image(EMode mode) const { return m_Images[size_t(mode)]; }
    QPoint CurrentColorPos() const { return m_CurrentColorPos; }
    int Radius() const { return m_iRadius; }
    QPoint Center() const { return m_Center; }
    bool IsHitting() const { return m_bHitting; }

signals:
    void SigColorSelect(QColor colour);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // Builds the images, reporting instead of throwing out of an event.
    void CreateImagesSafely();
    void DrawDisc(EMode mode);

    CSePa_ColorWheel *m_pColorWheel;
    QPoint m_CurrentColorPos{0, 0};
    int m_iRadius = 0;
    EMode m_eMode = eMODE_CONTINUOUS;
    bool m_bHitting = false;
    std::array<Helper::CARGB32Buffer, 2> m_Buffers;
    std::array<QImage, 2> m_Images;
    QPoint m_Center{0, 0};
    int m_iDrawnSide = 0;
};

class CSePa_ColorWheel : public QWidget
{
    Q_OBJECT

public:
    // The share of the page's smaller side the disc takes.
    static constexpr float fIMAGE_SCALE = 0.75f;

    explicit CSePa_ColorWheel(QWidget *parent = nullptr);
    ~CSePa_ColorWheel() override;

    // Stores the index and the colour the marker is placed on; nothing is
    // redrawn until the next show or resize.
    void Init(int index, const QColor &colour);
    void EnableMode(CSePa_ColorWheelLabel::EMode mode);

    int Index() const { return m_iIndex; }
    const QColor &Color() const { return m_Color; }
    CSePa_ColorWheelLabel *WheelLabel() const { return m_pWheelLabel; }
    QPushButton *GratingButton() const { return m_pGratingButton; }
    QPushButton *CloseButton() const { return m_pCloseButton; }

signals:
    void SigColorSelect(int index, QColor colour);
    void SigClose();

public slots:
    void OnClose();
    void OnGrating();
    void OnColorSelect(QColor colour);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void CreateMainControls();
    void CreateBottomControls();
    void AdjustImageSize();

    int m_iIndex = 0;
    QColor m_Color{0, 0, 0, 0};
    CSePa_ColorWheelLabel *m_pWheelLabel = nullptr;
    QPushButton *m_pGratingButton = nullptr;
    QPushButton *m_pCloseButton = nullptr;
};
