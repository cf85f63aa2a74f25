#pragma once
// Clickable thumbnails of the selective painter: CSePa_Thumbnail shows a
// texture preview, a scaled RGB48 picture, a checkerboard or nothing on a
// push button; CSePa_TextureThumbnail adds five small overlay buttons (open,
// close, load, save, delete) that appear while the pointer rests on it;
// CSePa_ThumbnailButton is one such overlay button, drawn by and fed with
// the mouse events of its thumbnail. GUI thread only.

#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/ImageBuffer.h"

#include <QIcon>
#include <QObject>
#include <QRect>
#include <QString>

#include <array>

class QTimer;

class CSePa_Thumbnail : public GUI::COpacityPushButton
{
    Q_OBJECT

public:
    struct SIconParam
    {
        bool bSelected = false;    // drawn with a selection frame
        bool bUserTexture = false; // a user texture: it may be deleted
        int iTextureIndex = -1;    // texture slot to preview; -1 none
        Helper::SImageMetric Metric; // RGB48 picture for image thumbnails

        void Reset() { *this = SIconParam(); }
    };

    // Icon kinds: 0 none (the next SetIcon rebuilds), 1 empty, 2
    // checkerboard, 3 image, 4 texture.
    enum EIcon
    {
        eICON_NONE = 0,
        eICON_EMPTY = 1,
        eICON_CHECKERBOARD = 2,
        eICON_IMAGE = 3,
        eICON_TEXTURE = 4,
    };
    // The margin between the button's edge and its icon.
    static constexpr int kIconMargin = 5;

    CSePa_Thumbnail(bool checkerboard, QWidget *parent);
    ~CSePa_Thumbnail() override;

    // Ignored unless both sides are positive; each side is at least 20. The
    // icon is the size less twice the margin.
    void SetFixedSize(const Helper::CSize &size);
    void SetTexture(const SIconParam &param);
    void SetImage(const SIconParam &param);
    void Clear();
    void SetIcon();
    QRect GetIconRect() const;

    const SIconParam &GetIconParam() const { return m_IconParam; }
    int ShownIcon() const { return m_iShownIcon; }
    int RequestedIcon() const { return m_iRequestedIcon; }

    // Scratch buffers shared by every thumbnail.
    static Helper::CARGB32Buffer sARGB32BUFFER;
    static Helper::CRGB48Buffer sRGB48BUFFER;

protected:
    SIconParam m_IconParam;

private:
    void SetCheckerboard();
    void SetTextureIcon();
    void SetImageIcon();

    bool m_bCheckerboard;
    int m_iShownIcon = eICON_NONE;
    int m_iRequestedIcon = eICON_NONE;
};

class CSePa_TextureThumbnail;

class CSePa_ThumbnailButton : public QObject
{
    Q_OBJECT

public:
    enum EState
    {
        eSTATE_NORMAL = 0,
        eSTATE_HOVERED = 1,
        eSTATE_PRESSED = 2,
    };
    static constexpr int kShowDelayMs = 500;

    CSePa_ThumbnailButton(CSePa_TextureThumbnail *thumbnail, bool delayedShow);
    ~CSePa_ThumbnailButton() override;

    void SetIcon(const QIcon &icon) { m_Icon = icon; }
    void SetToolTip(const QString &text) { m_ToolTip = text; }
    void SetEnable(bool enable) { m_bEnabled = enable; }
    void SetSize(int size);
    void SetPosition(const QPoint &pos);
    void SetVisible(bool visible);
    // Strictly inside the button's square.
    bool IsHitting(const QPoint &pos) const;
    void Repaint();
    void ShowToolTip(bool show);
    void HandleMousePosition(const QPoint &pos);

    bool IsEnabled() const { return m_bEnabled; }
    bool IsVisible() const { return m_bVisible; }
    bool IsPending() const;
    int GetState() const { return m_iState; }
    const QRect &GetRect() const { return m_Rect; }
    const QRect &GetIconRect() const { return m_IconRect; }

    // Called by the owner with its own events.
    void paintEvent(QPainter &painter);
    void mousePressEvent(QMouseEvent *event);
    void mouseMoveEvent(QMouseEvent *event);
    void mouseReleaseEvent(QMouseEvent *event);
    void leaveEvent();

signals:
    void SigPressed();

public slots:
    void OnShowTimer();

private:
    bool IsReacting() const { return m_bEnabled && m_bVisible; }

    CSePa_TextureThumbnail *m_pThumbnail;
    bool m_bDelayedShow;
    bool m_bEnabled = false;
    bool m_bVisible = false;
    bool m_bToolTipShown = false;
    int m_iIconMargin = 0;
    QIcon m_Icon;
    QString m_ToolTip;
    QRect m_Rect{0, 0, -1, -1};
    QRect m_IconRect{0, 0, -1, -1};
    int m_iState = eSTATE_NORMAL;
    QTimer *m_pShowTimer;
};

class CSePa_TextureThumbnail : public CSePa_Thumbnail
{
    Q_OBJECT

public:
    enum EButton
    {
        eBUTTON_OPEN = 0,
        eBUTTON_CLOSE = 1,
        eBUTTON_LOAD = 2,
        eBUTTON_SAVE = 3,
        eBUTTON_DELETE = 4,
        eNUM_BUTTONS = 5,
    };

    explicit CSePa_TextureThumbnail(QWidget *parent);
    ~CSePa_TextureThumbnail() override;

    void SetButtonsVisible(bool visible);
    // Size and place of the overlay buttons after the icon size.
    void SetControls();
    void UpdateControls();
    CSePa_ThumbnailButton *Button(int index) const { return m_Buttons[size_t(index)]; }

signals:
    void SigLoad();
    void SigSave();
    void SigDelete();

public slots:
    void OnOpenPresssed();
    void OnClosePresssed();
    void OnLoadPresssed();
    void OnSavePressed();
    void OnDeletePresssed();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool IsPanelOpen() const;

    std::array<CSePa_ThumbnailButton *, eNUM_BUTTONS> m_Buttons{};
};
