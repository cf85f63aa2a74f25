// The composition guides over the crop selection: the centre ring and its
// diagonals, golden-section or thirds lines and the recursive golden spiral.

#include "editors/crop/CropSelection.h"

#include "gui/widgets/GuiHelpers.h"

#include <QLineF>
#include <QPainter>

using Helper::MathRound;

namespace {
const QColor kShadow(0x2E, 0x2E, 0x2E);
const QColor kGuide(192, 192, 192);
const QColor kFrame(160, 160, 164);
} // namespace

void CCropSelection::DrawHelper(QPainter &painter)
{
    const SCropData &data = *m_pData;
    if (data.bCenterEnabled) DrawCenter(painter, data);
    if (data.eHelper == SCropData::eHELPER_LINES)
        DrawHelpLines(painter, data);
    else if (data.eHelper == SCropData::eHELPER_SPIRAL)
        DrawHelpSpiral(painter, data);
}

void CCropSelection::DrawCenter(QPainter &painter, const SCropData &data) const
{
    const int l = m_Selection.Left(), t = m_Selection.Top(), r = m_Selection.Right(), b = m_Selection.Bottom();
    const QPoint centre(MathRound(float((l + r) / 2.0)), MathRound(float((t + b) / 2.0)));
    const bool large = std::min(m_Selection.Width(), m_Selection.Height()) >= 120;
    // With guide lines or a spiral chosen, a selection whose shorter side is below 120 gets no
    // centre mark. Without them it still gets the ring, but no diagonals.
    if (data.eHelper != SCropData::eHELPER_NONE && !large) return;
    DrawCenterMark(painter, centre);
    if (large) DrawCenterLines(painter, centre, QPoint(l, t), QPoint(r, b));
}

void CCropSelection::DrawCenterMark(QPainter &painter, const QPoint &centre) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // The same ellipse is stroked twice: 3 wide white over 5 wide dark leaves a dark rim 1 wide on
    // both sides.
    painter.setPen(QPen(kShadow, 5, Qt::SolidLine));
    GUI::DrawEllipse(painter, centre, 6);
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine));
    GUI::DrawEllipse(painter, centre, 6);
    painter.restore();
}

void CCropSelection::DrawCenterLines(QPainter &painter, const QPoint &c, const QPoint &tl, const QPoint &br) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(0.5);
    QLineF lines[4] = {QLineF(c, tl), QLineF(c, QPoint(br.x(), tl.y())), QLineF(c, QPoint(tl.x(), br.y())),
                       QLineF(c, br)};
    // setLength moves only the end point p2. The first cut pulls in the corner end, the swap makes
    // the centre end p2, and the second cut pulls that in too. A line of 100 ends up 64 long, with
    // a gap of 18 at both ends.
    for (QLineF &line : lines) {
        if (line.length() <= 0.0) continue;
        line.setLength(line.length() - 18.0);
        line = QLineF(line.p2(), line.p1());
        if (line.length() > 0.0) line.setLength(line.length() - 18.0);
    }
    painter.setPen(QPen(kShadow, 3, Qt::SolidLine));
    painter.drawLines(lines, 4);
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine));
    painter.drawLines(lines, 4);
    painter.restore();
}

// Places one pair of lines per axis, at the ratio and at its complement. With left 0, right 300
// and a ratio of 1/3 the vertical ones fall at 100 and 200. A ratio of 0.95 is clamped to 0.9 and
// its complement to 0.1, so the pair stays symmetric.
void CCropSelection::DrawHelpLines(QPainter &painter, const SCropData &data) const
{
    if (data.fHelperRatio <= 0.0f) return;
    const float r1 = Helper::MathClamp(data.fHelperRatio, 0.1f, 0.9f);
    const float r2 = Helper::MathClamp(1.0f - data.fHelperRatio, 0.1f, 0.9f);
    const int l = m_Selection.Left(), t = m_Selection.Top(), r = m_Selection.Right(), b = m_Selection.Bottom();
    const float w = float(std::max(0, r - l)), h = float(std::max(0, b - t));
    const int x1 = l + MathRound(r1 * w), x2 = l + MathRound(r2 * w);
    const int y1 = t + MathRound(r1 * h), y2 = t + MathRound(r2 * h);
    painter.save();
    painter.setPen(QPen(kGuide, 1, Qt::DashLine));
    GUI::DrawShadowedLine(painter, QLine(x1, t, x1, b), 1);
    GUI::DrawShadowedLine(painter, QLine(x2, t, x2, b), 1);
    GUI::DrawShadowedLine(painter, QLine(l, y1, r, y1), 1);
    GUI::DrawShadowedLine(painter, QLine(l, y2, r, y2), 1);
    painter.restore();
}

void CCropSelection::DrawHelpSpiral(QPainter &painter, const SCropData &data)
{
    m_iSpiralSegments = 0;
    if (m_Selection.Width() < 1 || m_Selection.Height() < 1) return;
    const float p = float(m_Selection.Width()) / float(m_Selection.Height());
    // The first split direction has hysteresis. From -1, set by Reset, it is decided at a ratio of
    // 1.0; later 0 holds until the ratio drops below 0.95, and 1 holds until it exceeds 1.05. At
    // 0.97 either state persists, so the spiral doesn't jump while a near-square selection is
    // resized.
    if (m_iSpiralStart == 0)
        m_iSpiralStart = p < 0.95f ? 1 : 0;
    else if (m_iSpiralStart == 1)
        m_iSpiralStart = p <= 1.05f ? 1 : 0;
    else
        m_iSpiralStart = p < 1.0f ? 1 : 0;
    // Both lists serve a single drawing pass. Left filled, they would make DrawSegmentFrame skip
    // the same edges at the next paint.
    m_vDrawnX.clear();
    m_vDrawnY.clear();
    painter.save();
    DrawSpiralSegment(m_iSpiralStart, painter, QRect(m_Selection), data, 0);
    painter.restore();
}

// Row s belongs to both parts, so neighbours share one edge coordinate, which lets
// DrawSegmentFrame draw it once. Rows 0 to 100 with v 0.62 give 0 to 62 and 62 to 100.
QRect CCropSelection::GetHorizontalPortion(const QRect &r, float v, bool first) const
{
    const int a1 = r.top(), a2 = r.bottom();
    const int s = Helper::MathClamp(a1 + MathRound(float(std::max(0, a2 - a1)) * v), a1, a2);
    return first ? QRect(QPoint(r.left(), a1), QPoint(r.right(), s)) : QRect(QPoint(r.left(), s), QPoint(r.right(), a2));
}

QRect CCropSelection::GetVerticalPortion(const QRect &r, float v, bool first) const
{
    const int a1 = r.left(), a2 = r.right();
    const int s = Helper::MathClamp(a1 + MathRound(float(std::max(0, a2 - a1)) * v), a1, a2);
    return first ? QRect(QPoint(a1, r.top()), QPoint(s, r.bottom())) : QRect(QPoint(s, r.top()), QPoint(a2, r.bottom()));
}

// Cuts rect into S, which carries a quarter arc, and T, which goes to the next level with the
// following kind. Unmirrored, kinds 0 to 3 put S at the left, top, right and bottom, which winds
// the spiral inwards. It ends when the shorter side is under 5 pixels, or after 32 levels.
void CCropSelection::DrawSpiralSegment(int kind, QPainter &painter, const QRect &rect, const SCropData &data,
                                       unsigned depth)
{
    if (rect.left() > rect.right() || rect.top() > rect.bottom() || data.fHelperRatio <= 0.0f || depth > 31) return;
    if (std::min(rect.right() - rect.left() + 1, rect.bottom() - rect.top() + 1) < 5) return;
    if (kind < 0 || kind > 3) return;
    const float rA = Helper::MathClamp(data.fHelperRatio, 0.1f, 0.9f);
    const float rB = Helper::MathClamp(1.0f - data.fHelperRatio, 0.1f, 0.9f);
    const bool vertical = kind == 0 || kind == 2;
    const bool mirror = vertical ? data.bFlipHelperX : data.bFlipHelperY;
    QRect S, T;
    auto split = [&](bool firstIsS, float v) {
        if (vertical) {
            S = GetVerticalPortion(rect, v, firstIsS);
            T = GetVerticalPortion(rect, v, !firstIsS);
        } else {
            S = GetHorizontalPortion(rect, v, firstIsS);
            T = GetHorizontalPortion(rect, v, !firstIsS);
        }
    };
    // Kinds 0 and 1 carry the arc in the first portion, 2 and 3 in the
    // second; a mirror swaps the sides and the ratio.
    const bool sFirst = kind < 2;
    // S gets the share 1 - ratio on whichever side it lies. For columns 0 to 100 and a ratio of
    // 0.38, kind 0 cuts at 62 and S is 0 to 62; with bFlipHelperX it cuts at 38 and S is 38 to
    // 100.
    if (!mirror)
        split(sFirst, sFirst ? rB : rA);
    else
        split(!sFirst, sFirst ? rA : rB);
    const bool fx = data.bFlipHelperX, fy = data.bFlipHelperY;
    // t turns the arc to match the mirroring. For kind 0 a flip in x gives corner 1, a flip in y
    // gives -1, looped to 3, and both give 2.
    int t = 0;
    if (fx && fy)
        t = 2;
    else if (vertical)
        t = fy ? -1 : (fx ? 1 : 0);
    else
        t = fy ? 1 : (fx ? -1 : 0);
    ++m_iSpiralSegments;
    DrawSegmentFrame(painter, T);
    DrawSegmentFrame(painter, S);
    DrawSpiralArc(painter, S, Helper::MathLoop(kind + t, 0, 3));
    DrawSpiralSegment(Helper::MathLoop(kind + 1, 0, 3), painter, T, data, depth + 1);
}

void CCropSelection::DrawSegmentFrame(QPainter &painter, const QRect &r)
{
    painter.save();
    painter.setPen(QPen(kFrame, 1, Qt::DotLine));
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    // An edge counts as drawn by its x or y alone, whatever its length. Deeper levels share their
    // outer edges with earlier frames, so they add little more than the new cut.
    if (!m_vDrawnY.contains(y1)) {
        painter.drawLine(x1, y1, x2, y1);
        m_vDrawnY.append(y1);
    }
    if (!m_vDrawnX.contains(x2)) {
        painter.drawLine(x2, y1, x2, y2);
        m_vDrawnX.append(x2);
    }
    if (!m_vDrawnY.contains(y2)) {
        painter.drawLine(x2, y2, x1, y2);
        m_vDrawnY.append(y2);
    }
    if (!m_vDrawnX.contains(x1)) {
        painter.drawLine(x1, y2, x1, y1);
        m_vDrawnX.append(x1);
    }
    painter.restore();
}

// The arc is a quarter of an ellipse about twice the size of r. For corner 0 and W 62 the ellipse
// is 123 wide, so its centre column is r.left() + 61, the right edge of r. For the other corners
// dx and dy shift the ellipse so that another quarter falls into r.
void CCropSelection::DrawSpiralArc(QPainter &painter, const QRect &r, int corner) const
{
    const int W = r.right() - r.left() + 1, H = r.bottom() - r.top() + 1;
    int dx = 0, dy = 0, start = 0;
    switch (corner) {
    case 0: start = 90; break;
    case 1: dx = -W; start = 0; break;
    case 2: dx = -W; dy = -H; start = 270; break;
    case 3: dy = -H; start = 180; break;
    default: break;
    }
    painter.save();
    painter.setPen(QPen(kGuide, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    GUI::DrawShadowedArc(painter, QRect(r.left() + dx, r.top() + dy, 2 * W - 1, 2 * H - 1), start, 90,
                         painter.pen().width());
    painter.restore();
}
