/*
 * Builds the painter's thumbnail icons and runs the small buttons drawn over the texture
 * thumbnails. A call that sets a texture, a picture or nothing stores the parameters and the
 * wanted icon kind; SetIcon then compares the wanted kind with the shown one and runs the matching
 * builder, which renders through the two static scratch buffers. The overlay buttons are no
 * widgets: the thumbnail paints them after itself and hands them its mouse events, and each keeps
 * its own visibility, hover and press state. A finished click travels from the button's SigPressed
 * to a slot of the thumbnail, which either opens or closes the button panel or passes the request
 * on as SigLoad, SigSave or SigDelete.
 */
#include "editors/selectivepainter/SePa_Thumbnail.h"

#include "core/pixels/MP_display.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_settings.h"
#include "core/views/MP_panoramaview.h"
#include "gui/base/AppServices.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GuiHelpers.h"

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

Helper::CARGB32Buffer CSePa_Thumbnail::sARGB32BUFFER;
Helper::CRGB48Buffer CSePa_Thumbnail::sRGB48BUFFER;

namespace {

// The key is looked up in the translation context of CSePa_TextureThumbnail, the same in which
// that class's constructor marks its keys with QT_TR_NOOP. A key marked in another class would
// come out untranslated.
QString tooltipText(const char *key)
{
    return QStringLiteral("<H3><p>") + CSePa_TextureThumbnail::tr(key) + QStringLiteral("</p></H3><p></p>");
}

// The selection colour of the current style; invalid when the style gives
// no hexadecimal value.
QColor selectionColor()
{
    bool ok = false;
    // Base 16 takes plain digits or a 0x prefix, so "FFA000" gives red 255, green 160, blue 0. A
    // leading "#" makes the conversion fail and the colour invalid.
    const uint rgb = GUI::ReplaceStyleSheetCodes(QStringLiteral("STYLE_SELECTCOLOR")).trimmed().toUInt(&ok, 16);
    return ok ? QColor(QRgb(rgb)) : QColor();
}

} // namespace

// ---- CSePa_Thumbnail -----------------------------------------------------------

CSePa_Thumbnail::CSePa_Thumbnail(bool checkerboard, QWidget *parent)
    : GUI::COpacityPushButton(parent), m_bCheckerboard(checkerboard)
{
    m_IconParam.Reset();
    // 20 x 20 leaves an icon of 10 x 10, the smallest the icon builders accept. No kind has been
    // requested yet, so this call sets the sizes and builds nothing.
    SetFixedSize(Helper::CSize(20, 20));
}

CSePa_Thumbnail::~CSePa_Thumbnail()
{
    // The shared scratch is given back whenever a thumbnail goes; the next
    // icon build creates it again.
    sARGB32BUFFER.Destroy();
    sRGB48BUFFER.Destroy();
}

void CSePa_Thumbnail::SetFixedSize(const Helper::CSize &size)
{
    if (size.width() <= 0 || size.height() <= 0) return;
    // A request of 60 x 12 becomes 60 x 20, and the icon 50 x 10.
    const QSize s(std::max(size.width(), 20), std::max(size.height(), 20));
    // A new thumbnail has no fixed size yet: its first call always applies.
    if (s == this->size() && minimumSize() == s && maximumSize() == s) return;
    setFixedSize(s);
    setIconSize(QSize(s.width() - 2 * kIconMargin, s.height() - 2 * kIconMargin));
    // The kind stays the same but its pixels no longer fit, so the shown kind is forgotten to make
    // SetIcon render again at the new size.
    m_iShownIcon = eICON_NONE;
    SetIcon();
}

// Shows a texture slot; a negative slot counts as nothing to show. The shown kind is reset even if
// a texture is already displayed, because SetIcon compares kinds only and would otherwise keep the
// old picture after a change of slot, content or selection.
void CSePa_Thumbnail::SetTexture(const SIconParam &param)
{
    if (param.iTextureIndex < 0) {
        Clear();
        return;
    }
    m_IconParam = param;
    m_iShownIcon = eICON_NONE;
    m_iRequestedIcon = eICON_TEXTURE;
    SetIcon();
}

// Works like SetTexture, for a picture in memory. The metric is kept, and a later SetFixedSize
// reads the picture through it again, so its buffer has to be valid for as long as this thumbnail
// may be resized.
void CSePa_Thumbnail::SetImage(const SIconParam &param)
{
    if (!param.Metric.IsValid()) {
        Clear();
        return;
    }
    m_IconParam = param;
    m_iShownIcon = eICON_NONE;
    m_iRequestedIcon = eICON_IMAGE;
    SetIcon();
}

// Leaves the shown kind alone, unlike SetTexture and SetImage: an empty or checkerboard icon has
// no contents that could have changed, so a second Clear costs nothing.
void CSePa_Thumbnail::Clear()
{
    m_IconParam.Reset();
    m_iRequestedIcon = m_bCheckerboard ? eICON_CHECKERBOARD : eICON_EMPTY;
    SetIcon();
}

// Does the work only when the wanted kind differs from the shown one. Whoever changes the contents
// within a kind must set the shown kind to eICON_NONE first.
void CSePa_Thumbnail::SetIcon()
{
    if (m_iShownIcon == m_iRequestedIcon) return;
    switch (m_iRequestedIcon) {
    case eICON_CHECKERBOARD: SetCheckerboard(); break;
    case eICON_EMPTY:
        if (!icon().isNull()) setIcon(QIcon());
        break;
    case eICON_IMAGE: SetImageIcon(); break;
    case eICON_TEXTURE: SetTextureIcon(); break;
    default: break;
    }
    m_iShownIcon = m_iRequestedIcon;
}

QRect CSePa_Thumbnail::GetIconRect() const { return QRect(QPoint(kIconMargin, kIconMargin), iconSize()); }

void CSePa_Thumbnail::SetTextureIcon()
{
    const int w = iconSize().width(), h = iconSize().height();
    if (w < 10 || h < 10 || m_IconParam.iTextureIndex < 0) return;
    sARGB32BUFFER.tCreate(Helper::CSize(w, h), Helper::eCP_ON_CREATE);
    // The preview reports success with 1, unlike the zoom and conversion calls of SetImageIcon,
    // which report it with 0.
    if (MP_UI_previewTextureView(w, h, sARGB32BUFFER.GetData(), m_IconParam.iTextureIndex) != 1) return;
    // A deep copy: the scratch is shared and may be released at any time.
    QImage image =
        QImage(reinterpret_cast<const uchar *>(sARGB32BUFFER.GetData()), w, h, w * 4, QImage::Format_ARGB32).copy();
    if (m_IconParam.bSelected) {
        const QColor select = selectionColor();
        // When the style yields no usable colour the frame is left out and the texture is shown
        // plain.
        if (select.isValid()) {
            QPainter p(&image);
            p.setPen(QPen(select, 1));
            p.setBrush(Qt::NoBrush);
            // drawRect with a one pixel pen reaches one pixel beyond the rectangle's last column,
            // hence the w - 2. For w = 50 the rectangle ends at column 48 and the line is drawn on
            // column 49, the icon's last. The three calls fill the rings 0, 1 and 2 from the edge,
            // the innermost in dark grey to set the frame off from the texture.
            p.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)));
            p.drawRect(QRect(QPoint(1, 1), QPoint(w - 3, h - 3)));
            p.setPen(QPen(QColor(0x2E2E2E), 1));
            p.drawRect(QRect(QPoint(2, 2), QPoint(w - 4, h - 4)));
        }
    }
    setIcon(QIcon(QPixmap::fromImage(image)));
}

void CSePa_Thumbnail::SetImageIcon()
{
    const QSize icon = iconSize();
    const Helper::SImageMetric &m = m_IconParam.Metric;
    if (icon.width() < 10 || icon.height() < 10 || !m.IsValid()) return;
    // A very long picture (a 20000 x 3 panorama) fits the icon with a side
    // that rounds to 0; it is shown one pixel thin instead of failing.
    QSize f = Helper::MathAdjustAspect(icon, QSize(m.size.width(), m.size.height()));
    f = f.expandedTo(QSize(1, 1));
    const Helper::CSize fitted(f.width(), f.height());
    // Two steps at the fitted size: the picture is scaled in 16 bits per channel, then converted
    // to the 8 bit ARGB that QImage takes. Either one failing leaves the former icon in place, and
    // the early return gives the core back through the lock's scope.
    sRGB48BUFFER.tCreate(fitted, Helper::eCP_ON_CREATE);
    sARGB32BUFFER.tCreate(fitted, Helper::eCP_ON_CREATE);
    {
        // The icon's bands run on the core's task pool: the core is taken for
        // them, so a full-size run in the background ends at its next look
        // first instead of sharing the pool.
        MP_CoreLock core;
        if (MP_MT_zoomPreviewPicture(m.buffer, sRGB48BUFFER.GetData(), float(f.width()), float(f.height()),
                                     float(f.width()), float(m.size.width()), float(m.size.height()), 0.0f, 0.0f,
                                     float(m.size.width()), float(m.size.height())) != 0)
            return;
        if (MP_UI_ConvertRGB48toARGB8888(f.width(), f.height(), sRGB48BUFFER.GetData(), sARGB32BUFFER.GetData()) != 0)
            return;
    }
    const QImage image(reinterpret_cast<const uchar *>(sARGB32BUFFER.GetData()), f.width(), f.height(),
                       f.width() * 4, QImage::Format_ARGB32);
    setIcon(QIcon(QPixmap::fromImage(image)));
}

void CSePa_Thumbnail::SetCheckerboard()
{
    const QSize s = iconSize();
    if (s.width() < 10 || s.height() < 10) return;
    QImage image(s, QImage::Format_ARGB32);
    if (Helper::DrawCheckerboard(image, 8, QColor(0x585858), QColor(0xA8A8A8))) setIcon(QIcon(QPixmap::fromImage(image)));
}

// ---- CSePa_ThumbnailButton -----------------------------------------------------

CSePa_ThumbnailButton::CSePa_ThumbnailButton(CSePa_TextureThumbnail *thumbnail, bool delayedShow)
    : QObject(nullptr), m_pThumbnail(thumbnail), m_bDelayedShow(delayedShow), m_pShowTimer(new QTimer(this))
{
    // One shot for each wait; SetVisible starts it anew when the button is wanted again.
    m_pShowTimer->setSingleShot(true);
    m_pShowTimer->setInterval(kShowDelayMs);
    connect(m_pShowTimer, &QTimer::timeout, this, &CSePa_ThumbnailButton::OnShowTimer);
}

CSePa_ThumbnailButton::~CSePa_ThumbnailButton() = default;

// Puts both rectangles back at the origin, so SetPosition has to follow each time. The icon is
// held at 20 pixels inside a larger button: size 24 gives a margin of 2 and an icon from 2 to 21;
// size 16 gives no margin and an icon as large as the button.
void CSePa_ThumbnailButton::SetSize(int size)
{
    m_iIconMargin = std::max((size - 20) / 2, 0);
    m_Rect = QRect(QPoint(0, 0), QPoint(size - 1, size - 1));
    m_IconRect = QRect(QPoint(m_iIconMargin, m_iIconMargin), QPoint(size - 1 - m_iIconMargin, size - 1 - m_iIconMargin));
}

// Moves the rectangles by the given amount instead of placing them: two calls without a SetSize
// between them would add up.
void CSePa_ThumbnailButton::SetPosition(const QPoint &pos)
{
    m_Rect.translate(pos);
    m_IconRect.translate(pos);
}

bool CSePa_ThumbnailButton::IsPending() const { return m_pShowTimer->isActive(); }

// Hiding acts at once and also cancels a pending appearance. Showing a delayed button starts its
// timer once; a running timer is not restarted, since the thumbnail calls this on each mouse move
// and the button would otherwise not appear until the pointer had rested.
void CSePa_ThumbnailButton::SetVisible(bool visible)
{
    if (!visible) {
        m_pShowTimer->stop();
        if (m_bVisible) {
            m_bVisible = false;
            Repaint();
        }
        return;
    }
    if (m_bVisible) return;
    if (!m_bDelayedShow) {
        m_bVisible = true;
        Repaint();
    } else if (!m_pShowTimer->isActive()) {
        m_pShowTimer->start();
    }
}

void CSePa_ThumbnailButton::OnShowTimer()
{
    if (!m_bEnabled) return;
    m_bVisible = true;
    // The pointer may have been resting on the spot for the whole delay and send no further move,
    // so the hover state is settled from its present position. This also corrects a state left
    // over from before the button was hidden.
    HandleMousePosition(m_pThumbnail->mapFromGlobal(QCursor::pos()));
    Repaint();
}

bool CSePa_ThumbnailButton::IsHitting(const QPoint &pos) const
{
    // The border pixels do not count: a button of 24 pixels at x = 10 covers 10 to 33 and reacts
    // from 11 to 32.
    return pos.x() > m_Rect.left() && pos.x() < m_Rect.right() && pos.y() > m_Rect.top() && pos.y() < m_Rect.bottom();
}

void CSePa_ThumbnailButton::Repaint() { m_pThumbnail->update(m_Rect); }

// The flag keeps repeated calls from showing the tip again at each move. Showing an empty text is
// how QToolTip hides a tip.
void CSePa_ThumbnailButton::ShowToolTip(bool show)
{
    if (m_bToolTipShown == show) return;
    m_bToolTipShown = show;
    if (show)
        QToolTip::showText(QCursor::pos(), m_ToolTip, m_pThumbnail);
    else
        QToolTip::showText(QCursor::pos(), QString(), m_pThumbnail);
}

// Switches between normal and hovered only. A pressed button keeps its state while the pointer
// wanders off, until the release decides.
void CSePa_ThumbnailButton::HandleMousePosition(const QPoint &pos)
{
    if (!IsReacting()) return;
    const bool hit = IsHitting(pos);
    if (m_iState == eSTATE_NORMAL && hit) {
        m_iState = eSTATE_HOVERED;
        ShowToolTip(true);
    } else if (m_iState == eSTATE_HOVERED && !hit) {
        m_iState = eSTATE_NORMAL;
        ShowToolTip(false);
    }
}

void CSePa_ThumbnailButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!IsReacting()) return;
    const int old = m_iState;
    HandleMousePosition(event->position().toPoint());
    if (old != m_iState) Repaint();
}

void CSePa_ThumbnailButton::mousePressEvent(QMouseEvent *event)
{
    if (!IsReacting()) return;
    const int old = m_iState;
    // A press counts from the hovered state only, so a move or the show timer must have seen the
    // pointer here before. Accepting the event tells the thumbnail that the press is taken.
    if (m_iState == eSTATE_HOVERED && IsHitting(event->position().toPoint())) {
        m_iState = eSTATE_PRESSED;
        event->accept();
    }
    if (old != m_iState) Repaint();
}

void CSePa_ThumbnailButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!IsReacting()) return;
    const int old = m_iState;
    if (m_iState == eSTATE_PRESSED) {
        // Back to normal first, because HandleMousePosition ignores a pressed button; it then
        // turns to hovered if the pointer is still inside. Dragging off before the release
        // therefore cancels the click.
        m_iState = eSTATE_NORMAL;
        const QPoint pos = event->position().toPoint();
        HandleMousePosition(pos);
        // The connected slots run inside this call, and the state is read again below, so no slot
        // may delete the thumbnail or this button directly.
        if (IsHitting(pos)) emit SigPressed();
    }
    if (old != m_iState) Repaint();
}

void CSePa_ThumbnailButton::leaveEvent()
{
    // Tests the enabled flag alone: the thumbnail hides the button just before this call, and a
    // test with IsReacting would leave the tooltip and the hover state behind.
    if (!m_bEnabled) return;
    ShowToolTip(false);
    const int old = m_iState;
    m_iState = eSTATE_NORMAL;
    if (old != m_iState) Repaint();
}

void CSePa_ThumbnailButton::paintEvent(QPainter &p)
{
    if (!IsReacting()) return;
    const QColor back(QRgb(m_iState == eSTATE_NORMAL ? MP_UI_GetButtonBackgroundColor() : MP_UI_GetButtonHoverColor()));
    p.fillRect(m_Rect, back);
    const QColor light(Qt::darkGray);
    const QColor dark = light.darker(200);
    const bool pressed = m_iState == eSTATE_PRESSED;
    // Swapping the light and the dark edges makes a pressed button look sunken.
    const QColor topLeft = pressed ? dark : light, bottomRight = pressed ? light : dark;
    p.setPen(topLeft);
    p.drawLine(m_Rect.topLeft(), m_Rect.topRight());
    p.drawLine(m_Rect.topLeft(), m_Rect.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(m_Rect.topRight(), m_Rect.bottomRight());
    p.drawLine(m_Rect.bottomLeft(), m_Rect.bottomRight());
    if (!m_Icon.isNull()) {
        const QIcon::Mode mode =
            m_iState == eSTATE_NORMAL ? QIcon::Normal : (m_iState == eSTATE_HOVERED ? QIcon::Active : QIcon::Selected);
        p.drawPixmap(m_IconRect, m_Icon.pixmap(m_IconRect.size(), mode));
    }
}

// ---- CSePa_TextureThumbnail ----------------------------------------------------

CSePa_TextureThumbnail::CSePa_TextureThumbnail(QWidget *parent) : CSePa_Thumbnail(false, parent)
{
    // Without tracking, Qt reports moves only while a mouse button is held, and the overlay
    // buttons would never be hovered.
    setMouseTracking(true);
    struct SButton
    {
        bool delayed;
        const char *icon;
        const char *tooltip;
        void (CSePa_TextureThumbnail::*slot)();
    };
    // The rows stand in the order of EButton, as the row number becomes the index in m_Buttons.
    // Open and close appear with a delay, the other three at once.
    static const SButton table[eNUM_BUTTONS] = {
        {true, "SP_texture_additional", QT_TR_NOOP("tooltip Selective Painter Window Texture Open Additional"),
         &CSePa_TextureThumbnail::OnOpenPresssed},
        {true, "SP_texture_hide", QT_TR_NOOP("tooltip Selective Painter Window Texture Close Additional"),
         &CSePa_TextureThumbnail::OnClosePresssed},
        {false, "SP_texture_Load", QT_TR_NOOP("tooltip Selective Painter Window Texture Load"),
         &CSePa_TextureThumbnail::OnLoadPresssed},
        {false, "SP_texture_Save", QT_TR_NOOP("tooltip Selective Painter Window Texture Save"),
         &CSePa_TextureThumbnail::OnSavePressed},
        {false, "SP_texture_Delete", QT_TR_NOOP("tooltip Selective Painter Window Texture Delete"),
         &CSePa_TextureThumbnail::OnDeletePresssed},
    };
    for (int i = 0; i < eNUM_BUTTONS; ++i) {
        auto *b = new CSePa_ThumbnailButton(this, table[i].delayed);
        b->SetIcon(QIcon::fromTheme(QString::fromLatin1(table[i].icon), QIcon()));
        b->SetToolTip(tooltipText(table[i].tooltip));
        connect(b, &CSePa_ThumbnailButton::SigPressed, this, table[i].slot);
        m_Buttons[size_t(i)] = b;
    }
    UpdateControls();
    SetControls();
}

CSePa_TextureThumbnail::~CSePa_TextureThumbnail()
{
    // The buttons are created without a QObject parent, so nothing else deletes them.
    for (CSePa_ThumbnailButton *&b : m_Buttons) {
        delete b;
        b = nullptr;
    }
}

void CSePa_TextureThumbnail::SetButtonsVisible(bool visible)
{
    for (CSePa_ThumbnailButton *b : m_Buttons)
        b->SetVisible(visible);
}

void CSePa_TextureThumbnail::SetControls()
{
    const int w = iconSize().width(), h = iconSize().height();
    // A third of the icon's shorter side, held between 10 and 24 and made even so that the
    // button's icon margin divides exactly. An icon of 50 x 50 gives 16, one of 90 x 90 gives 24.
    const int s = Helper::MathClamp<int>(std::min(w, h) / 3, 10, 24) & ~1;
    for (CSePa_ThumbnailButton *b : m_Buttons)
        b->SetSize(s);
    // Open and close share the upper right corner, since one replaces the other. The positions are
    // in button coordinates, where the icon starts at kIconMargin: with w = 50 and s = 16 the
    // right buttons cover 34 to 49, five pixels inside the icon's last column 54, just as the left
    // ones start five pixels inside its first.
    m_Buttons[eBUTTON_OPEN]->SetPosition(QPoint(w - s, 10));
    m_Buttons[eBUTTON_CLOSE]->SetPosition(QPoint(w - s, 10));
    m_Buttons[eBUTTON_LOAD]->SetPosition(QPoint(10, 10));
    m_Buttons[eBUTTON_SAVE]->SetPosition(QPoint(10, h - s));
    m_Buttons[eBUTTON_DELETE]->SetPosition(QPoint(w - s, h - s));
}

void CSePa_TextureThumbnail::UpdateControls()
{
    for (int i = eBUTTON_OPEN; i <= eBUTTON_SAVE; ++i)
        m_Buttons[size_t(i)]->SetEnable(true);
    // A disabled button is neither drawn nor clickable even while it is marked visible, so a
    // texture that is no user texture shows no delete button in the open panel.
    m_Buttons[eBUTTON_DELETE]->SetEnable(m_IconParam.bUserTexture);
}

bool CSePa_TextureThumbnail::IsPanelOpen() const
{
    const CSePa_ThumbnailButton *close = m_Buttons[eBUTTON_CLOSE];
    // The close button appears half a second after the rest of the panel. Counting its wait as
    // open keeps a mouse move or a leave during that time from closing the panel again.
    return close->IsVisible() || close->IsPending();
}

void CSePa_TextureThumbnail::OnOpenPresssed()
{
    m_Buttons[eBUTTON_OPEN]->SetVisible(false);
    for (int i = eBUTTON_CLOSE; i < eNUM_BUTTONS; ++i)
        m_Buttons[size_t(i)]->SetVisible(true);
}

void CSePa_TextureThumbnail::OnClosePresssed()
{
    m_Buttons[eBUTTON_OPEN]->SetVisible(true);
    for (int i = eBUTTON_CLOSE; i < eNUM_BUTTONS; ++i)
        m_Buttons[size_t(i)]->SetVisible(false);
}

void CSePa_TextureThumbnail::OnLoadPresssed() { emit SigLoad(); }
void CSePa_TextureThumbnail::OnSavePressed() { emit SigSave(); }
void CSePa_TextureThumbnail::OnDeletePresssed() { emit SigDelete(); }

void CSePa_TextureThumbnail::showEvent(QShowEvent *event)
{
    SetControls();
    CSePa_Thumbnail::showEvent(event);
}

void CSePa_TextureThumbnail::resizeEvent(QResizeEvent *event)
{
    SetControls();
    CSePa_Thumbnail::resizeEvent(event);
}

void CSePa_TextureThumbnail::paintEvent(QPaintEvent *event)
{
    CSePa_Thumbnail::paintEvent(event);
    // Taking the flags from the icon parameters at each paint makes a SetTexture show in the
    // delete button without a further call. It sets flags only and so asks for no new paint.
    UpdateControls();
    QPainter p(this);
    for (CSePa_ThumbnailButton *b : m_Buttons)
        b->paintEvent(p);
}

void CSePa_TextureThumbnail::mousePressEvent(QMouseEvent *event)
{
    // A press that an overlay button takes never clicks the thumbnail.
    event->setAccepted(false);
    for (CSePa_ThumbnailButton *b : m_Buttons) {
        b->mousePressEvent(event);
        // Mouse events arrive accepted; without the reset above the loop, the first button would
        // seem to have taken each press.
        if (event->isAccepted()) return;
    }
    CSePa_Thumbnail::mousePressEvent(event);
}

void CSePa_TextureThumbnail::mouseMoveEvent(QMouseEvent *event)
{
    // While the panel is closed, the first move starts the open button's delay and later moves
    // leave it running.
    if (!IsPanelOpen()) {
        m_Buttons[eBUTTON_OPEN]->SetVisible(true);
        m_Buttons[eBUTTON_CLOSE]->SetVisible(false);
    }
    for (CSePa_ThumbnailButton *b : m_Buttons)
        b->mouseMoveEvent(event);
    CSePa_Thumbnail::mouseMoveEvent(event);
}

void CSePa_TextureThumbnail::mouseReleaseEvent(QMouseEvent *event)
{
    // Each button gets the release, but only one that is in the pressed state acts on it. The loop
    // and the base call go on after the click's slots have run, so the thumbnail must outlive
    // them.
    for (CSePa_ThumbnailButton *b : m_Buttons)
        b->mouseReleaseEvent(event);
    CSePa_Thumbnail::mouseReleaseEvent(event);
}

void CSePa_TextureThumbnail::leaveEvent(QEvent *event)
{
    // An open panel stays when the pointer leaves; it goes with its close button or with
    // SetButtonsVisible(false).
    if (!IsPanelOpen())
        for (CSePa_ThumbnailButton *b : m_Buttons) {
            b->SetVisible(false);
            b->leaveEvent();
        }
    CSePa_Thumbnail::leaveEvent(event);
}
