/*
 * Shows two neighbouring images of a series blended into one large picture, above a film strip
 * with a marker at the play position. A repeating timer measures the elapsed time, lets the play
 * clock move the position, and the player's Update then derives the image pair before the labels
 * read it. The labels and control rows keep no play state of their own: they work on the player's
 * parameters directly and report changes by signals. Rebuilding the strip is costly, so it is
 * requested by a flag and done in the next Update, while the marker is redrawn in each one.
 */
#include "views/SequencePlayer.h"

#include <QButtonGroup>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_corelock.h"
#include "core/views/MP_sequenceview.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GUI_Slider.h"
#include "gui/widgets/GuiHelpers.h"
#include "gui/widgets/HDRSlider.h"
#include "images/HDRPixmapCreator.h"
#include "images/ImageServices.h"
#include "images/exposureseries.h"

namespace {

void trace(const char *line)
{
    // The flush makes the line appear at once even when stdout goes to a pipe or a file and is
    // block-buffered.
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// The text is placed into the markup unescaped, so a translation that contains < or & is read as
// rich text.
QString tooltip(const QString &text) { return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>"); }

// The empty fallback icon means that a name the theme lacks leaves the button blank; nothing
// fails.
QIcon themeIcon(const char *name) { return QIcon::fromTheme(QLatin1String(name), QIcon()); }

// Rounds to the nearest integer, halves upward.
int roundHalfUp(double v) { return int(std::floor(v + 0.5)); }

// One spacer at each end of a row shares the surplus width and so centres the widgets between
// them. The height of 34 equals that of the buttons, so the spacer does not make the row taller.
// The layout that receives the item owns it.
QSpacerItem *centringSpacer()
{
    return new QSpacerItem(0, 34, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

// Gradient stops in style sheet syntax, shared by the weight and the speed slider so that both
// grooves look the same.
const char kGroove[] = "stop:0 #3f3f3f, stop:1 #dfdfdf";

// Sets a label's pixmap from W x H ARGB pixels.
void showPixels(QLabel *label, const unsigned int *pixels, int w, int h)
{
    // The QImage only wraps the caller's memory, so the pixels must stay valid until the pixmap
    // has been made. Rows are packed at four bytes per pixel, for example 3200 bytes for a width
    // of 800; the cast does the multiplication in qsizetype, not in int.
    const QImage image(reinterpret_cast<const uchar *>(pixels), w, h, qsizetype(w) * 4, QImage::Format_ARGB32);
    HDRPixmapCreator creator(&image);
    label->setPixmap(creator.GetPixmap());
}

} // namespace

// ---- The series as source --------------------------------------------------

int CSeriesSequenceSource::ImageCount() const
{
    // The function object is tested first because calling an empty std::function throws. The
    // series is asked for anew in each method, so none of them relies on a pointer from an earlier
    // call.
    const CExposureSeries *s = m_Series ? m_Series() : nullptr;
    return s ? s->GetCount() : 0;
}

QSize CSeriesSequenceSource::ImageSize() const
{
    const CExposureSeries *s = m_Series ? m_Series() : nullptr;
    // The preview mode is read at the moment of the call, so the size can differ between two
    // calls; fetch size and buffers together for one picture. Without a series the QSize is
    // invalid, with -1 for both sides, which the labels' size tests reject.
    return s ? s->GetResultSize(ImageServices::IsPreviewMode()) : QSize();
}

const unsigned short *CSeriesSequenceSource::Image(int index) const
{
    const CExposureSeries *s = m_Series ? m_Series() : nullptr;
    // The index goes through unchecked; callers keep it below ImageCount. Null stands for no
    // series.
    return s ? s->GetExposureBuffer(index) : nullptr;
}

const unsigned short *CSeriesSequenceSource::AutoWeights(int index) const
{
    const CExposureSeries *s = m_Series ? m_Series() : nullptr;
    return s ? s->GetAWeightBuffer(index) : nullptr;
}

const short *CSeriesSequenceSource::ManualWeights(int index) const
{
    // The manual weights are signed values kept in 16-bit words.
    const CExposureSeries *s = m_Series ? m_Series() : nullptr;
    // Only the pointer type changes; no value is converted or copied.
    return s ? reinterpret_cast<const short *>(s->GetMWeightBuffer(index)) : nullptr;
}

QString CSeriesSequenceSource::FileName(int index) const
{
    const CExposureSeries *s = m_Series ? m_Series() : nullptr;
    return s ? s->GetFileName(index) : QString();
}

// ---- The large image ----------------------------------------------------------

CSequenceImageLabel::CSequenceImageLabel(CSequencePlayer *player) : GUI::CBaseLabel(player), m_pPlayer(player)
{
    SetBorderSize(fBORDER_SIZE);
    Reset();
}

// Emptying the rectangle is enough to hide the picture: paintEvent then draws the border alone,
// even if a pixmap is still set.
void CSequenceImageLabel::Reset()
{
    m_bShowFileName = false;
    m_rectPixmap = QRectF();
}

// Fits the image into the label, blends the current pair straight at that display size and sets
// the result as the pixmap. It reads the player's metric, so CSequencePlayer::Update brings that
// up to date first.
void CSequenceImageLabel::Update()
{
    // Cleared up front, so that leaving early for want of space or of an image leaves no area to
    // paint.
    m_rectPixmap = QRectF();
    const QRectF r = SafeContentsRect();
    if (r.width() <= 0.0 || r.height() <= 0.0)
        return;
    ISequenceSource *source = m_pPlayer->m_pSource;
    const QSize image = source ? source->ImageSize() : QSize();
    // A missing source also ends here through the invalid size, which is why source is used
    // without a null test further down.
    if (image.width() <= 0 || image.height() <= 0)
        return;
    const QSizeF fitted = Helper::MathAdjustAspect(r.size(), QSizeF(image));
    m_rectPixmap = QRectF(r.topLeft(), fitted);
    // Centres the picture: a fitted width of 900 in an area of 1200 moves it right by 150. The max
    // keeps a fit that rounding made slightly too large from moving it to a negative offset.
    m_rectPixmap.translate(std::max(r.width() - fitted.width(), 0.0) * 0.5,
                           std::max(r.height() - fitted.height(), 0.0) * 0.5);
    const int w = roundHalfUp(fitted.width()), h = roundHalfUp(fitted.height());
    if (w <= 0 || h <= 0)
        return;
    // An allocation failure must not leave an event handler as an exception; the label just keeps
    // the pixmap it had.
    try {
        m_Buffer.tCreate(size_t(w) * size_t(h), Helper::eCP_ON_CREATE);
    } catch (const std::exception &) {
        return;
    }
    const SSequenceMetric &metric = m_pPlayer->m_SequenceMetric;
    // A valid metric has two different indices below the image count, so a series with fewer than
    // two images stops here.
    if (!metric.IsValid())
        return;
    const int i0 = int(metric.uiImageIdx), i1 = int(metric.uiNextImageIdx);
    const unsigned short *a = source->Image(i0), *b = source->Image(i1);
    const unsigned short *aw0 = source->AutoWeights(i0), *aw1 = source->AutoWeights(i1);
    const short *mw0 = source->ManualWeights(i0), *mw1 = source->ManualWeights(i1);
    // The blend needs pixels, automatic weights and manual weights of both images; if one of the
    // six is absent, no frame is made.
    if (!a || !b || !aw0 || !aw1 || !mw0 || !mw1)
        return;
    const SPlayParam &param = m_pPlayer->m_PlayParam;
    // Declared outside the block so that the core lock is released before the pixmap is made.
    int blended;
    {
        // The frame is blended by bands on the core's task pool: the core is
        // taken for it, so a full-size run in the background ends at its next
        // look first instead of sharing the pool.
        MP_CoreLock core;
        blended = MP_UI_previewSequenceBlend(image.width(), image.height(), a, aw0, mw0, b, metric.fBlendRel,
                                             param.fWeightBlend, aw1, mw1, w, h, m_Buffer.GetData(), 1,
                                             param.bImageBlend ? 1 : 0);
    }
    // Zero means success; after any other result the buffer is not shown.
    if (blended != 0)
        return;
    showPixels(this, m_Buffer.GetData(), w, h);
}

// Called both for the mouse over this label and, by signal, for the mouse over the strip. The
// early return saves a repaint when the state does not change.
void CSequenceImageLabel::OnShowFileName(bool on)
{
    if (on == m_bShowFileName)
        return;
    m_bShowFileName = on;
    repaint();
}

void CSequenceImageLabel::enterEvent(QEnterEvent *event)
{
    OnShowFileName(true);
    QWidget::enterEvent(event);
}

void CSequenceImageLabel::leaveEvent(QEvent *event)
{
    OnShowFileName(false);
    QWidget::leaveEvent(event);
}

// Draws border, picture and file name, in this order, so that the name lies on top. Without a
// valid pixmap nothing is drawn, not even the border.
void CSequenceImageLabel::paintEvent(QPaintEvent *)
{
    const QPixmap pm = pixmap();
    if (!GUI::IsPixmapValid(&pm))
        return;
    QPainter p(this);
    // Source mode replaces the pixels below, alpha included, where the default mode would mix with
    // them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    DrawBorder(p);
    // Width and height are rounded exactly as in Update, so the target has the size the frame was
    // blended for.
    if (m_rectPixmap.width() > 0.0 && m_rectPixmap.height() > 0.0)
        p.drawPixmap(QRect(roundHalfUp(m_rectPixmap.x()), roundHalfUp(m_rectPixmap.y()),
                           roundHalfUp(m_rectPixmap.width()), roundHalfUp(m_rectPixmap.height())),
                     pm);
    if (m_bShowFileName)
        DrawFileName(p);
}

// Writes the name of the image that dominates the blend at the bottom centre of the label, 16
// pixels in from the edges.
void CSequenceImageLabel::DrawFileName(QPainter &p)
{
    const SSequenceMetric &metric = m_pPlayer->m_SequenceMetric;
    if (!contentsRect().isValid() || !metric.IsValid() || !m_pPlayer->m_pSource)
        return;
    p.save();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(16);
    p.setFont(font);
    const QRect t = contentsRect().adjusted(16, 16, -16, -16);
    // The name changes at half the blend: a share of 0.3 still names the first image, 0.5 already
    // the second.
    const int index = int(metric.fBlendRel < 0.5f ? metric.uiImageIdx : metric.uiNextImageIdx);
    const QString name = m_pPlayer->m_pSource->FileName(index);
    p.setPen(QColor(0x2E, 0x2E, 0x2E));
    // The dark copy, one pixel right and down, has to come first; the white text over it then
    // stays readable on bright images.
    p.drawText(t.translated(1, 1), Qt::AlignHCenter | Qt::AlignBottom, name);
    p.setPen(Qt::white);
    p.drawText(t, Qt::AlignHCenter | Qt::AlignBottom, name);
    p.restore();
}

// ---- The strip --------------------------------------------------------------

CSequenceTimelineLabel::CSequenceTimelineLabel(CSequencePlayer *player) : GUI::CBaseLabel(player), m_pPlayer(player)
{
    SetBorderSize(fBORDER_SIZE);
    Reset();
}

// Also ends a drag, since IsDragging reports m_bMousePressed.
void CSequenceTimelineLabel::Reset()
{
    m_bUpdateTimeline = false;
    m_bMousePressed = false;
    m_rectPixmap = QRectF();
}

// Runs on every timer tick. The usual case only refreshes the area and repaints the marker; the
// frames are drawn again just when OnUpdateTimeline has set the flag.
void CSequenceTimelineLabel::Update()
{
    m_rectPixmap = QRectF();
    const QRectF r = SafeContentsRect();
    if (r.width() <= 0.0 || r.height() <= 0.0)
        return;
    // Unlike the large image, the strip fills the whole contents area without keeping an aspect
    // ratio.
    m_rectPixmap = r;
    const int w = roundHalfUp(r.width()), h = roundHalfUp(r.height());
    bool haveBuffer = true;
    try {
        m_Buffer.tCreate(size_t(w) * size_t(h), Helper::eCP_ON_CREATE);
    } catch (const std::exception &) {
        // Remembered instead of returning, so that the flag is still cleared and the marker still
        // repainted below.
        haveBuffer = false;
    }
    if (m_bUpdateTimeline && haveBuffer) {
        ISequenceSource *source = m_pPlayer->m_pSource;
        const int n = source ? source->ImageCount() : 0;
        const QSize image = source ? source->ImageSize() : QSize();
        if (n > 1) {
            // Holds borrowed pointers for the length of the call; the pixel data stays with the
            // source.
            std::vector<const unsigned short *> frames(size_t(n), nullptr);
            for (int i = 0; i < n; ++i)
                frames[size_t(i)] = source->Image(i);
            int drawn;
            {
                MP_CoreLock core; // the strip's frames are made small by bands on the core's pool
                drawn = MP_UI_previewSequenceTimeline(image.width(), image.height(), w, h, n, frames.data(),
                                                      m_Buffer.GetData(), m_pPlayer->m_PlayParam.bImageBlend ? 1 : 0);
            }
            if (drawn == 0)
                showPixels(this, m_Buffer.GetData(), w, h);
        }
    }
    // Cleared whatever the outcome, so a strip that could not be drawn is not tried again on each
    // tick but only after the next request.
    m_bUpdateTimeline = false;
    // Needed even when the pixmap is unchanged: this is what moves the marker.
    repaint();
}

// Turns the play position into an x coordinate of the label: position 0.25 on a strip that starts
// at 3 and is 1000 wide gives 253. The clamp keeps it on the strip, and -1 says that there is no
// strip.
float CSequenceTimelineLabel::GetTimelinePos() const
{
    const double w = m_rectPixmap.width();
    if (w <= 0.0 || m_rectPixmap.height() <= 0.0)
        return -1.0f;
    const double x = m_rectPixmap.x();
    return float(Helper::MathClamp<double>(m_pPlayer->m_PlayParam.fSequencePos * w + x, x, x + w));
}

// The inverse of GetTimelinePos: x = 503 on a strip that starts at 3 and is 1000 wide gives 0.5. A
// drag beyond the ends is held at 0 or 1, and an empty strip gives 0.
float CSequenceTimelineLabel::GetTimelinePosRel(const QPoint &p) const
{
    float rel = 0.0f;
    if (m_rectPixmap.width() > 0.0 && m_rectPixmap.height() > 0.0)
        rel = float((p.x() - m_rectPixmap.x()) / m_rectPixmap.width());
    return Helper::MathClamp<float>(rel, 0.0f, 1.0f);
}

bool CSequenceTimelineLabel::IsHitting(const QPoint &p) const
{
    if (m_rectPixmap.width() <= 0.0 || m_rectPixmap.height() <= 0.0)
        return false;
    // Rounded as in paintEvent, so the test follows the pixels that are really painted.
    const int x = roundHalfUp(m_rectPixmap.x()), y = roundHalfUp(m_rectPixmap.y());
    const int w = roundHalfUp(m_rectPixmap.width()), h = roundHalfUp(m_rectPixmap.height());
    return x <= p.x() && p.x() < x + w - 1 && y <= p.y() && p.y() < y + h - 1;
}

// Only sets the flag. Several requests before the next Update therefore cost a single rebuild.
void CSequenceTimelineLabel::OnUpdateTimeline()
{
    trace("CSequenceTimelineLabel::OnUpdateTimeline:");
    m_bUpdateTimeline = true;
}

void CSequenceTimelineLabel::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // A drag starts only on the strip itself; a press on the border has no effect on the position.
    if (IsHitting(pos)) {
        m_bMousePressed = true;
        emit SigSequencePosRel(GetTimelinePosRel(pos));
    }
    QLabel::mousePressEvent(event);
}

void CSequenceTimelineLabel::mouseMoveEvent(QMouseEvent *event)
{
    // Qt keeps sending moves to the label that took the press, even outside it. No hit test is
    // made here, so the drag goes on and the position is clamped instead.
    if (m_bMousePressed)
        emit SigSequencePosRel(GetTimelinePosRel(event->position().toPoint()));
    QLabel::mouseMoveEvent(event);
}

void CSequenceTimelineLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Lets the play clock move the position again from the next tick.
    m_bMousePressed = false;
    QLabel::mouseReleaseEvent(event);
}

void CSequenceTimelineLabel::enterEvent(QEnterEvent *event)
{
    // The name appears on the large image, so that it can be read while the mouse is on the strip.
    emit SigShowFileName(true);
    QWidget::enterEvent(event);
}

void CSequenceTimelineLabel::leaveEvent(QEvent *event)
{
    emit SigShowFileName(false);
    QWidget::leaveEvent(event);
}

void CSequenceTimelineLabel::paintEvent(QPaintEvent *)
{
    const QPixmap pm = pixmap();
    if (!GUI::IsPixmapValid(&pm))
        return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    DrawBorder(p);
    if (m_rectPixmap.width() > 0.0 && m_rectPixmap.height() > 0.0)
        p.drawPixmap(QRect(roundHalfUp(m_rectPixmap.x()), roundHalfUp(m_rectPixmap.y()),
                           roundHalfUp(m_rectPixmap.width()), roundHalfUp(m_rectPixmap.height())),
                     pm);
    // Drawn after the pixmap, which would otherwise cover the marker.
    DrawTimePos(p);
}

void CSequenceTimelineLabel::DrawTimePos(QPainter &p)
{
    // A negative value is the sign for an empty strip; there is nothing to mark then.
    const float x = GetTimelinePos();
    if (x < 0.0f)
        return;
    p.save();
    p.setPen(QColor(255, 255, 255, 255));
    p.drawLine(QPointF(x, m_rectPixmap.y()), QPointF(x, m_rectPixmap.y() + m_rectPixmap.height()));
    p.restore();
}

// ---- Control rows -----------------------------------------------------------------

CSePlTopControls::CSePlTopControls(CSequencePlayer *player) : GUI::CGlobalSectionFrame(player), m_pPlayer(player)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    GUI::AdjustLayout(row);
    row->addItem(centringSpacer());
    m_pBlendButton = new QPushButton(this);
    m_pBlendButton->setFixedSize(34, 34);
    m_pBlendButton->setCheckable(true);
    // Set before the signal is connected, so building the row triggers no update.
    m_pBlendButton->setChecked(false);
    m_pBlendButton->setIcon(themeIcon("SequenceEnableBlend"));
    m_pBlendButton->setToolTip(tooltip(tr("tooltip Sequence Player Window Enable Image Blend")));
    row->addWidget(m_pBlendButton, 0, Qt::AlignHCenter);
    connect(m_pBlendButton, &QPushButton::toggled, this, &CSePlTopControls::OnEnableImageBlend);
    row->addSpacing(GUI::AdjustWidth(34));
    m_pWeightSlider = new GUI::CSlider(this, tr("Gewichtung"), tr("-"), tr("+"));
    m_pWeightSlider->SetStyleSheet(QString::fromLatin1(kGroove));
    m_pWeightSlider->setFixedWidth(272);
    m_pWeightSlider->SetResetValueFloat(SPlayParam::fDEFAULT_WEIGHT_BLEND_REL);
    m_pWeightSlider->SetSmoothUpdate(true);
    m_pWeightSlider->setToolTip(tooltip(tr("tooltip Sequence Player Window Weight Blend")));
    row->addWidget(m_pWeightSlider, 0, Qt::AlignHCenter);
    connect(m_pWeightSlider, &GUI::CSlider::SigValueChanged, this, &CSePlTopControls::OnWeightBlendUpdated);
    row->addItem(centringSpacer());
}

void CSePlTopControls::UpdateControls()
{
    // Showing the state must not count as a click: toggled would run OnEnableImageBlend, which
    // asks for a further update and a new strip.
    const QSignalBlocker block(m_pBlendButton);
    m_pBlendButton->setChecked(m_pPlayer->m_PlayParam.bImageBlend);
    m_pWeightSlider->SetValueFloat(m_pPlayer->m_PlayParam.fWeightBlend, true);
}

// The large image is redrawn at once by SigUpdate. The strip depends on the blend setting too, but
// is marked afterwards and so is rebuilt by the next Update, normally that of the next timer tick.
void CSePlTopControls::OnEnableImageBlend(bool on)
{
    std::printf("CSePlTopControls::OnEnableImageBlend:%d\n", on ? 1 : 0);
    std::fflush(stdout);
    m_pPlayer->m_PlayParam.bImageBlend = on;
    emit SigUpdate(true);
    emit SigUpdateTimeline();
}

void CSePlTopControls::OnWeightBlendUpdated()
{
    trace("CSePlTopControls::OnWeightBlendUpdated");
    m_pPlayer->m_PlayParam.fWeightBlend = m_pWeightSlider->GetValueFloat();
    // The controls are included so that the default button follows the changed weight. The strip
    // is not requested, as its drawing takes no weight.
    emit SigUpdate(true);
}

CSePlBottomControls::CSePlBottomControls(CSequencePlayer *player)
    : GUI::CGlobalSectionFrame(player), m_pPlayer(player)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    GUI::AdjustLayout(row);
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setFixedSize(212, 34);
    m_pDefaultButton->setIcon(themeIcon("SetDefault"));
    m_pDefaultButton->setToolTip(tooltip(tr("tooltip Sequence Player Window Defaults")));
    row->addWidget(m_pDefaultButton, 0, Qt::AlignLeft);
    connect(m_pDefaultButton, &QPushButton::clicked, player, &CSequencePlayer::OnDefault);
    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(212, 34);
    m_pCloseButton->setToolTip(tooltip(tr("tooltip Sequence Player Window Close")));
    row->addWidget(m_pCloseButton, 0, Qt::AlignRight);
    connect(m_pCloseButton, &QPushButton::clicked, player, &CSequencePlayer::OnFinish);
}

// The button can be pressed only while some parameter differs from the defaults.
void CSePlBottomControls::UpdateControls() { m_pDefaultButton->setEnabled(!m_pPlayer->m_PlayParam.IsDefault()); }

// ---- The player ------------------------------------------------------------------

CSequencePlayer::CSequencePlayer(QWidget *parent) : CSequencePlayer(parent, QRect(0, 0, 1920, 1080), nullptr) {}

// Builds the window from top to bottom. The order matters for the connections: CreateTimeline
// needs the image label, and the top row can be joined to the strip only once both exist. The
// final Clear brings parameters, clock and metric to their start values.
CSequencePlayer::CSequencePlayer(QWidget *parent, const QRect &screen, ISequenceSource *source)
    : GUI::CDialog(parent), m_pSource(source)
{
    // QRect::right() is left + width - 1, hence the + 1. A screen of 1920 x 1080 gives a window of
    // 1536 x 864.
    m_iWidth = int(float(screen.right() - screen.left() + 1) * fWINDOW_SCALE);
    m_iHeight = int(float(screen.bottom() - screen.top() + 1) * fWINDOW_SCALE);
    // CustomizeWindowHint drops the default title bar items, so only the title and the close
    // button listed here remain.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::WindowCloseButtonHint);
    // Blocks the parent window but not unrelated windows of the application.
    setWindowModality(Qt::WindowModal);
    setFixedSize(m_iWidth, m_iHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(tr("Sequence Player"));
    setWindowOpacity(1.0);

    auto *layout = new QVBoxLayout(this);
    GUI::AdjustLayout(layout);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CreateTimer();

    m_pTopControls = new CSePlTopControls(this);
    connect(m_pTopControls, &CSePlTopControls::SigUpdate, this, &CSequencePlayer::OnUpdate);
    layout->addWidget(m_pTopControls);
    layout->addSpacing(GUI::AdjustHeight(17));
    CreateImage(layout);
    CreatePlayControls(layout);
    CreateTimeline(layout);
    connect(m_pTopControls, &CSePlTopControls::SigUpdateTimeline, m_pTimelineLabel,
            &CSequenceTimelineLabel::OnUpdateTimeline);
    layout->addSpacing(GUI::AdjustHeight(17));
    m_pBottomControls = new CSePlBottomControls(this);
    layout->addWidget(m_pBottomControls);
    Clear();
}

void CSequencePlayer::CreateImage(QVBoxLayout *layout)
{
    m_pImageLabel = new CSequenceImageLabel(this);
    // Expands both ways and so takes the height that the fixed rows and the strip leave over.
    m_pImageLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    layout->addWidget(m_pImageLabel);
}

void CSequencePlayer::CreatePlayControls(QVBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    GUI::AdjustLayout(row);
    layout->addLayout(row);
    row->addItem(centringSpacer());
    m_pModeGroup = new QButtonGroup(this);
    m_pModeGroup->setExclusive(true);
    // Reacts when the button goes down, not on release, and is not emitted when UpdateControls
    // checks a button from code.
    connect(m_pModeGroup, &QButtonGroup::idPressed, this, &CSequencePlayer::OnModeChanged);
    struct SMode {
        const char *icon;
        const char *tip;
    };
    // The order must match the values of EPlayMode: the index becomes the button id, and
    // OnModeChanged casts that id to the mode. QT_TR_NOOP only marks the texts for translation; tr
    // in the loop looks them up.
    const SMode modes[3] = {
        {"SequenceFlipFlop", QT_TR_NOOP("tooltip Sequence Player Window Mode PingPong")},
        {"SequenceForward", QT_TR_NOOP("tooltip Sequence Player Window Mode Forward")},
        {"SequenceBackward", QT_TR_NOOP("tooltip Sequence Player Window Mode Backward")},
    };
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(this);
        b->setFixedSize(34, 34);
        b->setCheckable(true);
        b->setChecked(false);
        b->setIcon(themeIcon(modes[i].icon));
        b->setToolTip(tooltip(tr(modes[i].tip)));
        m_pModeGroup->addButton(b, i);
        row->addWidget(b, 0, Qt::AlignLeft);
        m_apModeButtons[i] = b;
    }
    row->addSpacing(GUI::AdjustWidth(34));
    m_pPlayButton = new QPushButton(this);
    m_pPlayButton->setFixedSize(68, 34);
    m_pPlayButton->setIcon(themeIcon("SequencePlay"));
    m_pPlayButton->setToolTip(tooltip(tr("tooltip Sequence Player Window Play Pause")));
    row->addWidget(m_pPlayButton, 0, Qt::AlignHCenter);
    connect(m_pPlayButton, &QPushButton::clicked, this, &CSequencePlayer::OnPlay);
    row->addSpacing(GUI::AdjustWidth(34));
    m_pSpeedSlider = new HDRSlider(this, tr("Geschwindigkeit"), tr("-"), tr("+"), true);
    m_pSpeedSlider->SetStyleSheet(QString::fromLatin1(kGroove));
    m_pSpeedSlider->setFixedWidth(272);
    m_pSpeedSlider->SetValueVisible(false);
    m_pSpeedSlider->m_bContinuousUpdate = true;
    m_pSpeedSlider->setToolTip(tooltip(tr("tooltip Sequence Player Window Speed")));
    row->addWidget(m_pSpeedSlider);
    // A direct connection runs the slot inside the emit, so the new speed is in force before the
    // slider goes on.
    connect(m_pSpeedSlider, &HDRSlider::valueUpdated, this, &CSequencePlayer::OnSpeedUpdated, Qt::DirectConnection);
    row->addItem(centringSpacer());
}

void CSequencePlayer::CreateTimeline(QVBoxLayout *layout)
{
    m_pTimelineLabel = new CSequenceTimelineLabel(this);
    // A sixteenth of the window height, for example 54 of 864; m_iHeight must be set before this.
    m_pTimelineLabel->setFixedHeight(m_iHeight / 16);
    m_pTimelineLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    layout->addWidget(m_pTimelineLabel);
    connect(m_pTimelineLabel, &CSequenceTimelineLabel::SigShowFileName, m_pImageLabel,
            &CSequenceImageLabel::OnShowFileName);
    connect(m_pTimelineLabel, &CSequenceTimelineLabel::SigSequencePosRel, this, &CSequencePlayer::OnSequencePosRel);
}

void CSequencePlayer::CreateTimer()
{
    m_dLastTime = 0.0;
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(false);
    connect(m_pTimer, &QTimer::timeout, this, &CSequencePlayer::OnTimer);
    // The timer exists from here on but runs only while the window is shown.
    StopTimer();
}

void CSequencePlayer::StartTimer()
{
    // Taken anew at each start, so the time the window was hidden does not count as play time.
    m_dLastTime = MP_UI_GetActualTime();
    m_pTimer->start(int(SPlayParam::fREFRESH_INTERVAL));
}

void CSequencePlayer::StopTimer() { m_pTimer->stop(); }

// Moves by the measured time, not by the nominal interval, so late ticks do not slow the playback.
void CSequencePlayer::OnTimer()
{
    if (!isVisible())
        return;
    const float dt = float(MP_UI_CalcTimeDifference(m_dLastTime));
    // Must follow the difference above, which is measured from the old time.
    m_dLastTime = MP_UI_GetActualTime();
    const bool due = m_PlayClock.Tick(dt, m_pTimelineLabel->IsDragging(), m_PlayParam, m_SequenceMetric);
    // The strip is refreshed on each tick, the large image only when the clock says it is due. The
    // controls stay untouched because a tick changes nothing they show.
    Update(false, due);
}

// The order matters: Reset stops playback and empties the metric, InitSequence fills it for the
// present series and requests the strip, and the following Update draws that strip. The timer
// starts last, so drawing the first frame is not counted as play time.
void CSequencePlayer::showEvent(QShowEvent *event)
{
    Reset();
    InitSequence();
    Update(true, true);
    StartTimer();
    setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void CSequencePlayer::hideEvent(QHideEvent *event)
{
    StopTimer();
    QWidget::hideEvent(event);
}

void CSequencePlayer::InitSequence()
{
    const int n = ImageCount();
    // The metric stays as Reset left it, so there is no image pair for the labels and clicks on
    // the strip are ignored.
    if (n <= 1)
        return;
    // Comes before the slider's centre value is set, since Init determines the default speed used
    // there.
    m_PlayParam.Init(n);
    m_pSpeedSlider->SetCenterValueFloat(m_PlayParam.SpeedToPercent(m_PlayParam.fSpeedDefault));
    m_SequenceMetric.Init(n);
    Update(true, true);
    // Requested after the Update above, so the strip is built once, by the Update that showEvent
    // makes next.
    m_pTimelineLabel->OnUpdateTimeline();
}

void CSequencePlayer::Update(bool controls, bool image)
{
    // Always first: both labels read the image pair and the blend share from the metric.
    m_SequenceMetric.Update(m_PlayParam.fSequencePos);
    if (image)
        m_pImageLabel->Update();
    m_pTimelineLabel->Update();
    if (controls)
        UpdateControls();
}

void CSequencePlayer::UpdateControls()
{
    const int mode = int(m_PlayParam.ePlayMode);
    if (mode >= 0 && mode < 3) {
        // Blocks the button's own signals only; the exclusive group still unchecks the other
        // buttons.
        const QSignalBlocker block(m_apModeButtons[mode]);
        m_apModeButtons[mode]->setChecked(true);
    } else {
        // No mode: the exclusive group would keep one checked.
        m_pModeGroup->setExclusive(false);
        for (QPushButton *b : m_apModeButtons) {
            const QSignalBlocker block(b);
            b->setChecked(false);
        }
        // Restored before the next click, which again has to release the button checked before.
        m_pModeGroup->setExclusive(true);
    }
    m_pSpeedSlider->SetValueFloat(m_PlayParam.SpeedToPercent(m_PlayParam.fSpeed));
    m_pTopControls->UpdateControls();
    m_pBottomControls->UpdateControls();
}

void CSequencePlayer::OnPlay()
{
    m_PlayClock.bPlaying = !m_PlayClock.bPlaying;
    // Counts the first step from this press and not from the last tick.
    if (m_PlayClock.bPlaying)
        m_dLastTime = MP_UI_GetActualTime();
    Update(true, true);
}

void CSequencePlayer::OnModeChanged(int id)
{
    // Other ids leave the mode as it is, so the cast stays within the three modes that have a
    // button.
    if (id >= 0 && id <= 2)
        m_PlayParam.SetPlayMode(SPlayParam::EPlayMode(id));
    Update(true, true);
}

void CSequencePlayer::OnSpeedUpdated()
{
    // The slider works in percent of the speed range, so its value is converted back to images per
    // second.
    m_PlayParam.fSpeed = m_PlayParam.PercentToSpeed(m_pSpeedSlider->GetValueFloat());
    Update(true, true);
}

void CSequencePlayer::OnDefault()
{
    m_PlayParam.SetDefault();
    Update(true, true);
}

void CSequencePlayer::OnFinish() { accept(); }

// Only stores the position; the next timer tick draws it. That keeps a fast drag from rendering a
// large image for each mouse move.
void CSequencePlayer::OnSequencePosRel(float rel)
{
    if (!m_SequenceMetric.IsValid())
        return;
    m_PlayParam.fSequencePos = Helper::MathClamp<float>(rel, 0.0f, 1.0f);
}

void CSequencePlayer::OnUpdate(bool controls)
{
    std::printf("CSequencePlayer::OnUpdate: %d\n", controls ? 1 : 0);
    std::fflush(stdout);
    Update(controls, true);
}

bool CSequencePlayer::IsEnabled() const { return ImageCount() > 1; }

// Reset below leaves the play parameters alone, so they are put back here in addition.
void CSequencePlayer::Clear()
{
    m_PlayParam.Reset();
    Reset();
}

// Stops playback and forgets the image pair, but keeps mode, speed, blend and position. This is
// what showEvent uses, so the user's settings outlast closing the window.
void CSequencePlayer::Reset()
{
    m_PlayClock.bPlaying = false;
    m_PlayClock.fImageTime = 0.0f;
    m_SequenceMetric.Reset();
}
