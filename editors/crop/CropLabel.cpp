/*
 * Links widget events to the crop selection. Key moves and mouse events leave the selection alone
 * while there is no valid pixmap; otherwise they change it and emit SigUpdate, with 0 for moves
 * and 3 for press, release, leave and a double click that resets. The mouse and leave handlers
 * pass the event on to the base class in either case. Painting puts the pixmap inside a border,
 * then the caption in result mode, then the selection on top.
 */
#include "editors/crop/CropLabel.h"

#include "editors/crop/CropWindow.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/widgets/ShortcutHelper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

// The selection keeps a pointer to the window's crop data, so that data must exist before the
// label and outlive it.
CCropLabel::CCropLabel(CCropWindow *window)
    : GUI::CBaseLabel(window), m_pCropWindow(window),
      m_pSelection(std::make_unique<CCropSelection>(&window->CropData(), window->HandleSize()))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMouseTracking(true);
    Reset();
}

CCropLabel::~CCropLabel() = default;

SCropData *CCropLabel::GetCropData() const { return &m_pCropWindow->CropData(); }
CAspectRatio *CCropLabel::AspectRatio() const { return &m_pCropWindow->CropData().cAspectRatio; }
int CCropLabel::HandleSize() const { return m_pCropWindow->HandleSize(); }

void CCropLabel::Reset()
{
    m_pSelection->Reset();
    m_ImageFrame = Helper::SRangedRect<int>();
}

// The image area leaves BorderSize free on all sides, room for handles that stick out: with a
// handle size of 4 and a width of 416 it spans 8 to 408. The selection accepts a frame only while
// its own is empty, so Reset must come before a new one.
void CCropLabel::SetImageFrameRel(const Helper::SRangedRectRel &rel)
{
    const int B = BorderSize();
    Helper::SRangedRect<int> r;
    r.SetRange(Helper::SRange<int>(B, width() - B), Helper::SRange<int>(B, height() - B));
    r.Maximise();
    m_ImageFrame = Helper::CombineRects(r, rel);
    m_pSelection->SetFrame(m_ImageFrame);
}

void CCropLabel::CreateShortcuts(CShortcutHelper *helper)
{
    if (!helper) return;
    helper->SetCategory(QStringLiteral("CropWindow"));
    static const char *const names[4] = {"moveLeft", "moveRight", "moveUp", "moveDown"};
    for (int mod = 0; mod < 3; ++mod)
        for (int dir = 0; dir < 4; ++dir) {
            // A name without a key in the shortcuts file is skipped.
            QShortcut *s = helper->CreateShortcut(this, QString::fromLatin1(names[dir]),
                                                  CShortcutHelper::EModifier(mod));
            if (!s) continue;
            s->setAutoRepeat(false);
            // OnMoveSelection decodes this id again: modifier 1 with "moveDown" gives 7, and 7 / 4
            // picks the step of 5 while 7 % 4 picks down.
            const int id = mod * 4 + dir;
            connect(s, &QShortcut::activated, this, [this, id] { OnMoveSelection(id); });
        }
}

bool CCropLabel::HasPixmap() const
{
    const QPixmap p = pixmap();
    return GUI::IsPixmapValid(&p);
}

void CCropLabel::OnMoveSelection(int id)
{
    if (!HasPixmap()) return;
    static const int steps[3] = {1, 5, 10};
    if (id >= 0 && id < 12) {
        const int s = steps[id / 4];
        const int dir = id % 4;
        const QPoint d = dir == 0 ? QPoint(-s, 0) : dir == 1 ? QPoint(s, 0) : dir == 2 ? QPoint(0, -s) : QPoint(0, s);
        m_pSelection->OnMoveSelection(d);
    }
    emit SigUpdate(0);
}

void CCropLabel::mousePressEvent(QMouseEvent *e)
{
    if (HasPixmap()) {
        m_pSelection->OnMousePressEvent(e);
        emit SigUpdate(3);
    }
    GUI::CBaseLabel::mousePressEvent(e);
}

void CCropLabel::mouseReleaseEvent(QMouseEvent *e)
{
    if (HasPixmap()) {
        m_pSelection->OnMouseReleaseEvent(e);
        emit SigUpdate(3);
    }
    GUI::CBaseLabel::mouseReleaseEvent(e);
}

void CCropLabel::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (HasPixmap() && m_pSelection->IsHitting(e->position().toPoint())) {
        // This empties the selection's frame as well, so it ignores input until SetImageFrameRel
        // supplies one.
        m_pSelection->Reset();
        emit SigUpdate(3);
    }
    GUI::CBaseLabel::mouseDoubleClickEvent(e);
}

void CCropLabel::mouseMoveEvent(QMouseEvent *e)
{
    if (HasPixmap()) {
        m_pSelection->OnMouseMoveEvent(e);
        emit SigUpdate(0);
    }
    GUI::CBaseLabel::mouseMoveEvent(e);
}

void CCropLabel::leaveEvent(QEvent *e)
{
    if (HasPixmap()) {
        m_pSelection->OnLeaveEvent(e);
        emit SigUpdate(3);
    }
    GUI::CBaseLabel::leaveEvent(e);
}

void CCropLabel::DrawText(QPainter &painter, const Helper::SRangedRect<int> &rect, const SCropData &data,
                          bool withBackground) const
{
    CropCaption::DrawText(painter, QRect(rect.Left(), rect.Top(), rect.Width(), rect.Height()), data, withBackground);
}

void CCropLabel::paintEvent(QPaintEvent *)
{
    if (!HasPixmap()) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int B = BorderSize();
    painter.drawPixmap(B, B, pixmap());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Without a selection GetRel gives 0 to 1 on both axes, so the caption is laid out over the
    // whole image frame.
    if (m_pCropWindow->Mode() == CCropWindow::eMODE_RESULT)
        DrawText(painter, Helper::CombineRects(m_ImageFrame, m_pSelection->GetRel()), *GetCropData(), true);
    m_pSelection->OnPaint(painter);
}
