// The history browser's animated view: one frame per tick of the frame
// timer, drawn into the view's own frame buffer, the thumbnail cache, the
// navigation slots and the mouse input.

#include "views/HDRHistoryView.h"

#include "core/runtime/MP_scratch.h"
#include "gui/base/AppServices.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>

#include <QApplication>

#include <algorithm>
#include <cmath>

namespace {

// A style colour of the current theme as 0xRRGGBB.
unsigned themeColour(const char *code, unsigned fallback)
{
    const IMainWindowServices *main = GUI::MainWindowServices();
    if (!main)
        return fallback;
    bool ok = false;
    const unsigned value = main->ReplaceStyleSheetCodes(QLatin1String(code), 2147483647).toUInt(&ok, 16);
    // Text that does not parse as a hexadecimal number, such as one with a leading "#", gives the
    // fallback. The mask keeps the low 24 bits, so an alpha part is dropped.
    return ok ? value & 0xFFFFFFu : fallback;
}

} // namespace

// ---- Input surface --------------------------------------------------------------------------

historyviewQScrollArea::historyviewQScrollArea(QWidget *parent) : QScrollArea(parent) {}

void historyviewQScrollArea::mousePressEvent(QMouseEvent *event)
{
    // The press point is the starting value for the first drag step in mouseMoveEvent.
    m_LastPos = event->position().toPoint();
    m_bPressed = true;
    emit mousePressed(m_LastPos.x(), m_LastPos.y());
    QScrollArea::mousePressEvent(event);
}

void historyviewQScrollArea::mouseReleaseEvent(QMouseEvent *event)
{
    m_bPressed = false;
    QScrollArea::mouseReleaseEvent(event);
}

void historyviewQScrollArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit doubleClick();
    QScrollArea::mouseDoubleClickEvent(event);
}

void historyviewQScrollArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Kept without a button as well: calcView reads it on the next frame to find the picture under
    // the mouse.
    m_CurrentPos = at;
    if (m_bPressed) {
        // The step runs from the last position to this one, so moving 10 pixels to the left sends
        // +10. The absolute position follows it, which lets HDRHistoryView::mousePressed overwrite
        // the dragged target while the pointer is in the slider zone.
        emit cursorDrag(m_LastPos.x() - at.x(), m_LastPos.y() - at.y());
        emit mousePressed(at.x(), at.y());
    }
    m_LastPos = at;
    QScrollArea::mouseMoveEvent(event);
}

void historyviewQScrollArea::wheelEvent(QWheelEvent *event)
{
    // The wheel never scrolls the area.
    if (!(QApplication::mouseButtons() & Qt::LeftButton))
        emit wheelZoom(event->angleDelta().y());
    // Accepted without calling the base class, so neither this area nor a parent widget scrolls.
    event->accept();
}

void historyviewQScrollArea::resizeEvent(QResizeEvent *event) { QScrollArea::resizeEvent(event); }

void historyviewQLabel::paintEvent(QPaintEvent *)
{
    const QPixmap shown = pixmap();
    if (shown.isNull())
        return;
    QPainter painter(this);
    // Source mode replaces the label's pixels instead of blending over them, and the picture is
    // stretched to the label's size.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(rect(), shown, shown.rect());
}

// ---- Thumbnail cache ------------------------------------------------------------------------

QString HDRHistoryView::ThumbnailPath(const QString &entry)
{
    // Only the file name changes, never a folder on the way.
    const int slash = int(entry.lastIndexOf(QLatin1Char('/')));
    // Without a slash lastIndexOf gives -1, so the whole text is the name and the folder part
    // below is empty. "a/hist/hist12.ini" becomes "a/hist/image12.png".
    QString name = entry.mid(slash + 1);
    name.replace(QStringLiteral("hist"), QStringLiteral("image"));
    name.replace(QStringLiteral(".ini"), QStringLiteral(".png"));
    return entry.left(slash + 1) + name;
}

float HDRHistoryView::ThumbnailAspectFactor(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 1.0f;
    const float aspect = float(width) / float(height);
    // The fourth root softens the correction: a 4:3 picture gives 1, a 16:9 one 0.75^0.25 = 0.93.
    // The clamp takes hold above an aspect of about 21 and below about 0.26.
    return std::clamp(std::pow(1.3333334f / aspect, 0.25f), 0.5f, 1.5f);
}

int HDRHistoryView::GetImageCacheIndex(const QString &path) const
{
    // An empty key marks a free slot, so an empty path is never found.
    for (int i = kCacheSlots - 1; i >= 0; --i)
        if (!m_sCacheKeys[std::size_t(i)].isEmpty() && m_sCacheKeys[std::size_t(i)] == path)
            return i;
    return -1;
}

int HDRHistoryView::AddImageToCache(const QString &path)
{
    // Looking up first keeps a path from taking two slots.
    const int found = GetImageCacheIndex(path);
    if (found >= 0)
        return found;
    int slot = -1;
    for (int i = 0; i < kCacheSlots && slot < 0; ++i)
        if (m_sCacheKeys[std::size_t(i)].isEmpty())
            slot = i;
    if (slot < 0) {
        // Full: the oldest filled slot goes first.
        slot = m_iCacheNext;
        // Free slots are filled from 0 upwards and this index moves on only when the cache is
        // full, so it points at the slot that was filled longest ago.
        m_iCacheNext = (m_iCacheNext + 1) % kCacheSlots;
    }
    QImage image;
    if (!image.load(path))
        image = QImage();
    // A picture that fails to load is stored as a null image under its path. The file is then not
    // read again on each frame, and calcView skips the entry until the slot is reused or the cache
    // is cleared.
    m_CacheImages[std::size_t(slot)] = image;
    m_sCacheKeys[std::size_t(slot)] = path;
    return slot;
}

void HDRHistoryView::ClearImageCache()
{
    // The pictures go with their keys: up to 500 thumbnails are not kept
    // for the rest of the run.
    for (int i = 0; i < kCacheSlots; ++i) {
        m_sCacheKeys[std::size_t(i)].clear();
        m_CacheImages[std::size_t(i)] = QImage();
    }
    // Refilling starts at slot 0 again, so replacement has to start there too.
    m_iCacheNext = 0;
}

// ---- One frame --------------------------------------------------------------------------------

void HDRHistoryView::calcView()
{
    const double start = MP_UI_GetActualTime();
    const int W = m_iViewWidth, H = m_iViewHeight;
    // Target, shown position and maximum index are kept per kind, so each list has a position of
    // its own.
    const int k = ShownKind();
    const QStringList list = shownList();
    const int n = int(list.size());
    QString hovered;

    if (m_pAutomaticButton->isChecked()) {
        // The cosine swings the target between the two ends: phase 0 is the last entry, 0.5 the
        // first, and 1 the last again.
        m_fTargetPos[k] = m_fMaxIndex[k] * (std::cos(2.0f * float(M_PI) * m_fAutoPhase) + 1.0f) / 2.0f;
        // Dividing by the number of steps keeps the travelling speed about equal for short and
        // long lists. With a sync time of 30 and a maximum index of 10 the phase grows by 0.0007,
        // so one trip there and back takes about 1430 frames.
        m_fAutoPhase += (m_fSyncTime / 30.0f * 0.007f) / std::max(1.0f, m_fMaxIndex[k]);
        if (m_fAutoPhase > 1.0f)
            m_fAutoPhase -= 1.0f;
    }
    // The shown position covers a tenth of the remaining distance per 30 units of sync time. From
    // 0 towards 10 it goes to 1, then 1.9, so it slows down as it arrives.
    m_fShownPos[k] = m_fShownPos[k] - (m_fShownPos[k] - m_fTargetPos[k]) * m_fSyncTime / 30.0f * 0.1f;
    m_fShownPos[k] = ClampPosition(m_fShownPos[k], m_fMaxIndex[k]);
    const float s = m_fShownPos[k];

    // The frame is the view's own: nothing else draws into it while it is
    // made.
    if (m_Frame.size() != QSize(W, H))
        m_Frame = QImage(W, H, QImage::Format_RGB32);
    // An empty view size or a failed allocation leaves a null image that cannot be painted on. The
    // hovered entry is cleared so that a double click does not pick one from an earlier frame.
    if (m_Frame.isNull()) {
        m_sHoveredEntry.clear();
        m_pViewLabel->m_fCalcTime = float(MP_UI_CalcTimeDifference(start));
        return;
    }

    const unsigned a = themeColour("STYLE_BACKGROUND", 0x2E2E2E), b = themeColour("STYLE_BACKGROUND+6", 0x5E5E5E);
    const int half = H / 2;
    for (int y = 0; y < H; ++y) {
        unsigned colour = a;
        // The upper half has the plain colour a, and the lower half runs from a towards b. A view
        // one pixel high has half == 0 and must not reach the division.
        if (y >= half && half > 0) {
            const int t = y - half;
            const auto channel = [&](int shift) {
                const int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
                // Signed arithmetic lets a channel fall as well as rise. From 46 to 94, halfway
                // down gives 70; t does not exceed half, so the result stays between the two ends.
                return unsigned(ca + (cb - ca) * t / half) & 0xFFu;
            };
            colour = (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
        auto *row = reinterpret_cast<QRgb *>(m_Frame.scanLine(y));
        std::fill(row, row + W, QRgb(0xFF000000u | colour));
    }

    QPainter painter(&m_Frame);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QPoint mouse = m_pScrollArea->m_CurrentPos;
    int hoveredIndex = -1;
    // The position is split into a whole entry and a remainder. At s = 7.25 entry 7 sits a quarter
    // of a slot left of the centre, and up to five neighbours on either side are tried.
    const int base = int(std::trunc(s));
    const float frac = s - std::trunc(s);
    for (int j = -5; j <= 5; ++j) {
        const int i = base + j;
        if (i < 0 || i >= n)
            continue;
        const int slot = AddImageToCache(ThumbnailPath(list[i]));
        if (slot < 0)
            continue;
        const float x = (float(j) - frac) * float(W) / 6.0f + float(W) / 2.0f;
        const float d = x - float(W) / 2.0f;
        // f is 1 in the centre, 0 at the left and right edges and negative beyond them; it drives
        // spread, height, size and opacity. For W = 1200 a picture one slot off the centre has d =
        // 200 and f = 0.89, which moves it from x = 800 to cx = 889.
        const float f = 1.0f - 4.0f * d * d / (float(W) * float(W));
        const float cx = x + 0.5f * d * f;
        const float yb = float(H) * (0.5f + 0.15f * f);
        const QImage &image = m_CacheImages[std::size_t(slot)];
        if (image.isNull())
            continue;
        const float aspect = ThumbnailAspectFactor(image.width(), image.height());
        // At W = 1200 a 4:3 picture in the centre is drawn at 1.036 times its size. Beyond the
        // edges f is negative and the clamp gives 0.001, so a thumbnail under 1000 pixels gets a
        // zero size, scales to a null image and is skipped below.
        const float scale = std::clamp(float(W) / 3000.0f * 2.59f * aspect * f, 0.001f, 999.0f);
        const QImage scaled = image.scaled(int(float(image.width()) * scale), int(float(image.height()) * scale),
                                           Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (scaled.isNull())
            continue;
        const int sw = scaled.width(), sh = scaled.height();
        // Opacity falls from 0.75 in the centre to 0.05 at the edges.
        float opacity = 0.75f - 0.7f * (1.0f - f);
        const int left = int(cx - 0.5f * float(sw)), top = int(yb - float(sh));
        // The test uses the rectangle the picture is drawn into, without its reflection. Where
        // pictures overlap the later one wins, which is also the one painted on top.
        if (left <= mouse.x() && mouse.x() < int(cx + 0.5f * float(sw)) && top <= mouse.y() && mouse.y() < int(yb)) {
            hovered = list[i];
            hoveredIndex = i;
            opacity = 1.0f;
        }
        painter.setOpacity(double(opacity));
        painter.drawImage(left, top, scaled);
        // The reflection is the picture flipped upside down at half height. A picture one pixel
        // high would give a zero height, hence the null check.
        const QImage mirror =
            scaled.scaled(sw, int(0.5f * float(sh)), Qt::IgnoreAspectRatio, Qt::FastTransformation).mirrored(false, true);
        if (!mirror.isNull()) {
            painter.setOpacity(double(0.09f - 0.085f * (1.0f - f)));
            painter.drawImage(left, int(40.0f * f + yb), mirror);
        }
    }

    m_slCaptionLines.clear();
    if (hoveredIndex >= 0) {
        drawCaptions(painter, hoveredIndex, n);
    } else {
        // Without a hovered picture the title is forgotten, so the next hover fades in from zero
        // even on the same entry.
        m_sCaptionText.clear();
        m_fCaptionOpacity = 0.0f;
    }

    const QColor white(255, 255, 255, 240);
    if (n < 1) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setOpacity(1.0);
        painter.setFont(QFont(QStringLiteral("Arial"), 24));
        painter.setPen(white);
        const QString text = tr("keine Einträge gefunden");
        painter.drawText(QRect(0, int(0.45f * float(H)), W, int(0.1f * float(H))), Qt::AlignCenter, text);
        m_slCaptionLines << text;
    }

    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setBrush(white);
    painter.setPen(white);
    const int ys = int(0.98f * float(H));
    painter.setOpacity(0.5);
    painter.drawLine(0, ys, W, ys);
    painter.setOpacity(1.0);
    if (n > 1) {
        // Maps positions 0 to n - 1 onto 0 to W - 11, which keeps the knob inside the view. With W
        // = 1211 and 11 entries, s = 5 gives p = 600. A single entry has no knob, since n - 1
        // would be zero.
        const int p = int(float(W - 11) * s / float(n - 1));
        painter.drawEllipse(QRect(QPoint(p + 1, ys - 3), QPoint(p + 6, ys + 2)));
    }
    // Painting has to end before the frame is converted to a pixmap.
    painter.end();
    // Left, top, right and bottom of the area where mousePressed reacts. It begins 10 pixels above
    // 96 % of the height, so the thin line is easy to hit.
    m_SliderZone[0] = 0;
    m_SliderZone[1] = int(0.96f * float(H)) - 10;
    m_SliderZone[2] = W;
    m_SliderZone[3] = H + 10;

    m_pViewLabel->setPixmap(QPixmap::fromImage(m_Frame));
    // Published once the frame is complete, so doubleClick acts on what the user last saw. It is
    // empty when the mouse is over no picture.
    m_sHoveredEntry = hovered;
    m_pViewLabel->m_fCalcTime = float(MP_UI_CalcTimeDifference(start));
}

void HDRHistoryView::drawCaptions(QPainter &painter, int hoveredIndex, int n)
{
    const int W = m_iViewWidth, H = m_iViewHeight;
    const QString path = shownList()[hoveredIndex];
    const SEntry &e = entry(path, true);
    QString title = e.projectPath;
    if (title.isEmpty()) {
        title = e.paths.isEmpty() ? QString() : e.paths.first();
        // Names the first picture and counts the rest: three images give " (+2)".
        if (e.images > 1)
            title += QString::asprintf(" (+%d)", e.images - 1);
    }
    if (title.size() > W / 14) {
        // Keeps both ends of a long title. At W = 1400 more than 100 characters are cut to 48 on
        // each side; a narrow view still keeps 3.
        const int m = std::max(3, W / 28 - 2);
        title = title.left(m) + QStringLiteral(" ... ") + title.right(m);
    }
    if (title == m_sCaptionText) {
        // The fade uses the calculation time of the previous frame, because this one is not
        // measured yet. A time of 10 adds 0.05, so the text is fully visible after 20 frames. A
        // changed title starts invisible.
        m_fCaptionOpacity = std::clamp(m_fCaptionOpacity + 0.005f * m_pViewLabel->m_fCalcTime, 0.0f, 1.0f);
    } else {
        m_sCaptionText = title;
        m_fCaptionOpacity = 0.0f;
    }

    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setOpacity(double(m_fCaptionOpacity));
    painter.setFont(QFont(QStringLiteral("Arial"), W / 240 + 12));
    painter.setPen(QColor(255, 255, 255, 240));
    const auto line = [&](float r, const QString &text) {
        // Each line is centred in a band 5 % of the view high, starting at the fraction r, and is
        // also recorded in the list that calcView emptied for this frame.
        painter.drawText(QRect(0, int(r * float(H)), W, int(0.05f * float(H))), Qt::AlignCenter, text);
        m_slCaptionLines << text;
    };
    line(0.03f, tr("Eintrag") + QString::asprintf(" %d / %d", hoveredIndex + 1, n));
    line(0.08f, title);
    // Entries without a known size get no resolution line. The product is formed in double so that
    // large sizes cannot overflow an int; 6000 x 4000 gives 24.00.
    if (e.width > 0 && e.height > 0)
        line(0.13f, tr("Auflösung") + QString::asprintf(": %d x %d ", e.width, e.height) +
                        QString::asprintf(" - %.2f ", double(e.width) * double(e.height) / 1000000.0) +
                        tr("Megapixel"));
    if (!e.cameraData.isEmpty() && !e.cameraData.contains(QStringLiteral("unknown"), Qt::CaseInsensitive))
        line(0.85f, tr("Kameradaten") + QStringLiteral(": ") + e.cameraData);
    line(0.9f, tr("Hinzugefügt") + QStringLiteral(": ") + e.timeDate);
}

// ---- Navigation ---------------------------------------------------------------------------------

void HDRHistoryView::toNext()
{
    const int k = ShownKind();
    // Lands on a whole entry: 3 and 3.4 both go to 4. Only the target changes, and calcView glides
    // towards it.
    m_fTargetPos[k] = std::trunc(m_fTargetPos[k] + 1.0f);
    clampTargets();
}

void HDRHistoryView::toPrev()
{
    const int k = ShownKind();
    // Subtracting a little over a half makes a whole position step back while a position well past
    // an entry returns to that entry: 3 goes to 2, 3.6 goes to 3.
    m_fTargetPos[k] = std::trunc(m_fTargetPos[k] - 0.51f);
    clampTargets();
}

void HDRHistoryView::nextPage()
{
    const int k = ShownKind();
    m_fTargetPos[k] = std::trunc(m_fTargetPos[k] + 3.0f);
    clampTargets();
}

void HDRHistoryView::previousPage()
{
    const int k = ShownKind();
    // Rounds like toPrev but goes back three entries from a whole position: 5 goes to 2. A result
    // below zero is left to clampTargets.
    m_fTargetPos[k] = std::trunc(m_fTargetPos[k] - 2.51f);
    clampTargets();
}

void HDRHistoryView::toEnd() { m_fTargetPos[ShownKind()] = m_fMaxIndex[ShownKind()]; }

void HDRHistoryView::toStart() { m_fTargetPos[ShownKind()] = 0.0f; }

// ---- Mouse ---------------------------------------------------------------------------------------

void HDRHistoryView::wheelZoom(qint32) {}

void HDRHistoryView::cursorDrag(qint32 dx, qint32)
{
    // Automatic mode has to go off first, or calcView would overwrite the target on its next
    // frame.
    m_pAutomaticButton->setChecked(false);
    // Dragging 350 pixels moves 1.5 entries. dx is positive to the left, so pulling the pictures
    // left goes forward.
    m_fTargetPos[ShownKind()] += float(dx) / 350.0f * 1.5f;
    clampTargets();
}

void HDRHistoryView::mousePressed(qint32 x, qint32 y)
{
    if (y < m_SliderZone[1] || y > m_SliderZone[3])
        return;
    m_pAutomaticButton->setChecked(false);
    const int k = ShownKind();
    const float span = float(m_SliderZone[2] - m_SliderZone[0]);
    // Only the height decides whether the slider is hit; a point beyond its ends is clamped to
    // them. With 11 entries and a zone from 0 to 1200, x = 600 gives 0.5 and the target 5.
    const float relative = span > 0.0f ? std::clamp(float(x - m_SliderZone[0]) / span, 0.0f, 1.0f) : 0.0f;
    m_fTargetPos[k] = (float(shownList().size()) - 1.0f) * relative;
}

void HDRHistoryView::doubleClick()
{
    // The selection is overwritten even when nothing is hovered. In that case it becomes empty and
    // the view stays open.
    m_sSelectedEntry = m_sHoveredEntry;
    if (m_sSelectedEntry.isEmpty())
        return;
    m_pAutomaticButton->setChecked(false);
    close();
}
