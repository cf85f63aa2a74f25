// The colour wheel of a colour layer panel: geometry, shared pictures,
// tinting, handles, hit tests, dragging and the edits with their limits.

#include "editors/colormodule/CM_ColorImage.h"

#include "core/paint/MP_colormodule.h"
#include "editors/colormodule/ColorModule.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GuiHelpers.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ColorModule {

// Shows a layer's source range on a ring where the angle stands for hue and the radius for
// saturation, and lets the user drag its edges. Mouse handlers mostly record position and drag
// state and emit SigUpdate; Update then runs the hit test, applies the drag, rebuilds the pictures
// and repaints, in that order. The pixel buffer and the base, background and greyscale pictures
// are static and shared by the wheels, while m_Image is a view onto that buffer. The count of
// initialised wheels decides when the shared pictures are released.
const float CColorImage::fCC_BORDER = 6.0f;
const float CColorImage::fCC_DISC_EDGE_SIZE = 10.0f;
const float CColorImage::fCC_INNER_RADIUS = 50.0f;
// Half the width, in pixels, of the zone around an edge in which the pointer grabs it.
const float CColorImage::fHIT_DIST = 7.5f;
// Degrees by which the pointer may leave the selected sector sideways while a saturation edge is
// dragged.
const float CColorImage::fHIT_ANGLE_DIST = 20.0f;
// A tolerance must exceed this before the area tests also try the edges; calls with tolerance 0
// therefore test the bare area.
const float CColorImage::fHIT_DELIMITER = 0.0f;
// Keeps the wheel visible for dark layers: value 0 is drawn at a quarter of full brightness, and
// value 0.5 at 0.625.
const float CColorImage::fDRAW_VALUE_MIN = 0.25f;
// Colours outside the selection are dimmed to half brightness, not hidden.
const float CColorImage::fDRAW_ALPHA_MIN = 0.5f;
const float CColorImage::fHANDLE_WIDTH = 3.0f;
const QColor CColorImage::colHANDLE = QColor(159, 159, 159);
const QColor CColorImage::colHANDLE_DARK = QColor(111, 111, 111);
const QColor CColorImage::colHANDLE_HIT = QColor(255, 255, 255);
const QColor CColorImage::colOUTER_EDGE_DARK = QColor(31, 31, 31);
const QColor CColorImage::colOUTER_EDGE_LIGHT = QColor(63, 63, 63);
const QColor CColorImage::colBASE_DISC = QColor(23, 23, 23);

int CColorImage::s_iInstanceCount = 0;
// Counts wheels between Init and Exit, not constructed ones; CleanUp keeps the shared pictures
// while it is above zero.
int CColorImage::s_iInitCount = 0;
Helper::CARGB32Buffer CColorImage::s_ARGB32ImageBuffer;
QImage CColorImage::s_BaseImage;
QImage CColorImage::s_BackgroundImage;
QImage CColorImage::s_GreyscaleImage;

namespace {

// Hue is cyclic: 1.05 becomes 0.05 and -0.1 becomes 0.9.
float wrapHue(float h) { return Helper::MathNormalize(h, 0.0f, 1.0f, true); }

// The end of `line` moved to distance x from its start along its
// direction; a negative x lands on the other side of the start.
void setEnd(QLineF &line, double x)
{
    const QLineF u = line.unitVector();
    line.setP2(line.p1() + QPointF(u.dx() * x, u.dy() * x));
}

} // namespace

// Records at the press how far the pointer is from the centre of the selection, and half the
// selection's size in degrees and pixels. UpdateElement subtracts these, so an edge does not jump
// to the pointer when a drag starts.
void CColorImage::SMousePosData::Set(const QPointF &press, const QPointF &centre, const QPointF &selection,
                                     const SLayerData &layer, float lowerSatLimit, float ringWidth)
{
    const QLineF a(centre, press), b(centre, selection);
    m_fAngleDelta = float(a.angle() - b.angle());
    m_fRadiusDelta = float(a.length() - b.length());
    // A hue span of 0.2 gives 0.2 * 0.5 * 360 = 36 degrees.
    m_fHueHalfSpan = layer.SrcHueSpan() * 0.5f * 360.0f;
    // The ring shows only saturations from the lower limit to 1, hence the scaling. With a limit
    // of 0.1, a span of 0.45 and a ring 100 pixels wide this is 0.5 * 0.45 / 0.9 * 100 = 25
    // pixels.
    m_fSatHalfSpan = 0.5f * layer.SrcSatSpan() * (1.0f / (1.0f - lowerSatLimit)) * ringWidth;
}

CColorImage::CColorImage(IColorWheelOwner *owner, QWidget *parent) : GUI::CBaseLabel(parent), m_pOwner(owner)
{
    ++s_iInstanceCount;
    setAttribute(Qt::WA_MouseTracking);
    // Without tracking, Qt sends moves only while a button is down, and the handles could not
    // light up under a hovering pointer.
    setMouseTracking(true);
    Init();
}

CColorImage::~CColorImage()
{
    s_iInstanceCount = std::max(s_iInstanceCount - 1, 0);
    Exit();
}

// Repeated calls do nothing, so each wheel is counted once until its Exit.
void CColorImage::Init()
{
    if (m_bInitialised)
        return;
    ++s_iInitCount;
    std::printf("ColorModule::CColorImage::CColorImage() - Init count: %d\n", s_iInitCount);
    Reset();
    m_bInitialised = true;
}

void CColorImage::Exit()
{
    if (!m_bInitialised)
        return;
    // The count drops before CleanUp, which reads it to find out whether this was the last user.
    s_iInitCount = std::max(s_iInitCount - 1, 0);
    std::printf("ColorModule::CColorImage::~CColorImage() - Init count: %d\n", s_iInitCount);
    CleanUp();
    m_bInitialised = false;
}

void CColorImage::Reset()
{
    m_bMouseOver = false;
    m_bGreyscaleGenerated = false;
    m_pntMousePos = QPointF(0.0, 0.0);
    m_eHitElement = eELEMENT_NONE;
    m_eDragElement = eELEMENT_NONE;
    m_MousePosData.Reset();
}

void CColorImage::CleanUp()
{
    std::printf("ColorModule::CColorImage::CleanUp()\n");
    // m_Image points into the shared buffer without owning it, so it has to go before the buffer
    // is destroyed.
    m_Image = QImage();
    if (s_iInitCount > 0)
        return;
    // A buffer with a size is destroyed here. Otherwise, if no shared picture exists either, there
    // is nothing to release; the last branch handles a buffer that has capacity but no size.
    if (s_ARGB32ImageBuffer.GetCapacity() > 0 && s_ARGB32ImageBuffer.GetWidth() > 0 &&
        s_ARGB32ImageBuffer.GetHeight() > 0) {
        s_ARGB32ImageBuffer.Destroy();
    } else if (s_BaseImage.isNull() && s_BackgroundImage.isNull() && s_GreyscaleImage.isNull()) {
        std::printf("ColorModule::CColorImage::CleanUp() -> Didn't find any shared resources.\n");
        return;
    } else if (s_ARGB32ImageBuffer.GetCapacity() > 0) {
        s_ARGB32ImageBuffer.Destroy();
    }
    s_BaseImage = QImage();
    s_BackgroundImage = QImage();
    s_GreyscaleImage = QImage();
    std::printf("ColorModule::CColorImage::CleanUp() -> Shared resources destroyed.\n");
}

// ---- Geometry -------------------------------------------------------------------------

bool CColorImage::IsEnabled() const { return Layer().m_bActive && m_pOwner->IsWheelPanelEnabled(); }

// The pictures are square, with the shorter side of the widget as their edge.
QSize CColorImage::Resolution() const
{
    const int m = std::min(width(), height());
    return QSize(m, m);
}

QPointF CColorImage::ColorCircleCenter() const { return QPointF(width() / 2, height() / 2); }

// A widget 300 pixels across gives 150 - 6 = 144.
float CColorImage::ColorCircleRadius() const
{
    return float(Helper::MathRound(float(std::min(width(), height())) * 0.5f)) - fCC_BORDER;
}

// Qt counts angles counter-clockwise from three o'clock. Hue 0 lands at 90 degrees, the top, and
// grows clockwise: hue 0.25 gives 0 degrees, the right, and hue 0.5 gives 270, the bottom.
float CColorImage::HueToAngle(float hue) const { return Helper::MathNormalizeAngleDeg(450.0f - 360.0f * hue); }

// Inverse of HueToAngle: angle 0 gives 90 / 360 = 0.25.
float CColorImage::AngleToHue(float angle) const
{
    return Helper::MathClamp(Helper::MathNormalizeAngleDeg(450.0f - angle) / 360.0f, 0.0f, 1.0f);
}

float CColorImage::SatToRadius(float sat) const
{
    const float s = Helper::MathClamp(sat, 0.0f, 1.0f);
    const float t = Helper::MathClamp(std::max(s - SLayerData::fLOWER_SAT_LIMIT, 0.0f) /
                                          (1.0f - SLayerData::fLOWER_SAT_LIMIT),
                                      0.0f, 1.0f);
    return fCC_INNER_RADIUS + (ColorCircleRadius() - fCC_INNER_RADIUS) * t;
}

// Inverse of SatToRadius, with the radius held on the ring. The outer radius must be larger than
// the inner one, since their difference is the divisor; that takes a shorter side above 112
// pixels, as 112 / 2 - 6 is just 50.
float CColorImage::RadiusToSat(float radius) const
{
    const float R = ColorCircleRadius();
    const float r = Helper::MathClamp(radius, fCC_INNER_RADIUS, R);
    const float t = Helper::MathClamp(std::max(r - fCC_INNER_RADIUS, 0.0f) / (R - fCC_INNER_RADIUS), 0.0f, 1.0f);
    return SLayerData::fLOWER_SAT_LIMIT + (1.0f - SLayerData::fLOWER_SAT_LIMIT) * t;
}

float CColorImage::SatMedium() const
{
    return (Layer().m_ParamData.m_fSrcSatMin + Layer().m_ParamData.m_fSrcSatMax) * 0.5f;
}

float CColorImage::HueMedium() const
{
    const float lo = Layer().m_ParamData.m_fSrcHueMin, hi = Layer().m_ParamData.m_fSrcHueMax;
    // A range that crosses hue 0 has its lower end above its upper one, so a full turn is added
    // before halving: 0.9 and 0.2 give (1.1 + 1) / 2 = 1.05, wrapped to 0.05. Equal ends count as
    // a full turn.
    return wrapHue((lo + hi + (lo >= hi ? 1.0f : 0.0f)) * 0.5f);
}

QPointF CColorImage::ColorSelectionCenter() const
{
    const QPointF c = ColorCircleCenter();
    // Starts with length 1 because a line without length has no direction for setLength to scale.
    QLineF line(c, c + QPointF(1.0, 0.0));
    line.setLength(SatToRadius(SatMedium()));
    line.setAngle(HueToAngle(HueMedium()));
    return line.p2();
}

QColor CColorImage::ColorCircleBackground() const
{
    const QColor f = ForegroundColor(), b = colBASE_DISC;
    return QColor((f.red() + b.red()) / 2, (f.green() + b.green()) / 2, (f.blue() + b.blue()) / 2,
                  (f.alpha() + b.alpha()) / 2);
}

// ---- Shared pictures ---------------------------------------------------------------------

bool CColorImage::IsImageBufferValid(const QSize &size) const
{
    const Helper::CARGB32Buffer &b = s_ARGB32ImageBuffer;
    return b.GetData() && b.GetCapacity() > 0 && b.GetWidth() > 0 && b.GetHeight() > 0 &&
           b.GetWidth() == size.width() && b.GetHeight() == size.height();
}

bool CColorImage::IsImageValid(const QSize &size) const
{
    // The wheel's own picture counts as valid only while the shared buffer beneath it has the
    // wanted size too.
    return IsImageBufferValid(size) && !m_Image.isNull() && m_Image.size() == size;
}

bool CColorImage::IsBaseImageValid(const QSize &size) { return !s_BaseImage.isNull() && s_BaseImage.size() == size; }
bool CColorImage::IsBackgroundImageValid(const QSize &size)
{
    return !s_BackgroundImage.isNull() && s_BackgroundImage.size() == size;
}
bool CColorImage::IsGreyscaleImageValid(const QSize &size)
{
    return !s_GreyscaleImage.isNull() && s_GreyscaleImage.size() == size;
}

// Rebuilds the shared backdrop only when the size has changed, and reports whether it did.
bool CColorImage::UpdateBackgroundImage()
{
    const QSize size = Resolution();
    if (IsBackgroundImageValid(size))
        return false;
    s_BackgroundImage = QImage(size, QImage::Format_ARGB32);
    s_BackgroundImage.fill(Qt::black);
    QPainter p(&s_BackgroundImage);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = ColorCircleCenter();
    // Starting at the distance to the corner makes the first disc cover the whole square.
    const float dCorner = Helper::MathDist(c, contentsRect().topLeft());
    const float rOut = ColorCircleRadius() + fCC_DISC_EDGE_SIZE;
    const QColor f = ForegroundColor();
    auto disc = [&](float r, const QColor &col) {
        p.setPen(QPen(col, 1.0, Qt::SolidLine));
        p.setBrush(QBrush(col));
        GUI::DrawEllipse(p, c, r);
    };
    // The discs shrink, each covering the middle of the one before, so their visible rims form a
    // gradient. Squaring t keeps the outer part close to the foreground colour: halfway in, the
    // disc colour has a weight of only 0.25.
    for (int i = 0; i < 32; ++i) {
        const float t = float(i) / 32.0f;
        disc(Helper::MathLerp(dCorner, rOut, t), Helper::MathLerp(f, colBASE_DISC, t * t));
    }
    disc(rOut, colBASE_DISC);
    // A second gradient inside the hole runs back to the foreground colour. Its 40 pixels stay
    // below the inner radius of 50, so it does not reach the ring.
    for (int i = 0; i < 32; ++i) {
        const float t = float(i) / 32.0f;
        disc(Helper::MathLerp(40.0f, 0.0f, t), Helper::MathLerp(colBASE_DISC, f, t));
    }
    return true;
}

bool CColorImage::UpdateImage()
{
    const QSize size = Resolution();
    if (!IsBaseImageValid(size)) {
        s_BaseImage = QImage(size, QImage::Format_ARGB32);
        if (!Helper::DrawColorCircle(s_BaseImage, fCC_BORDER, fCC_INNER_RADIUS, qMakePair(1.0f, 0.1f), 1.0f, true,
                                     false)) {
            // A half-made picture is thrown away, so the size check fails next time and drawing is
            // tried again.
            s_BaseImage = QImage();
            return false;
        }
        std::printf("ColorModule::CColorImage(): Base color circle image generated.\n");
    }
    if (!IsImageValid(size)) {
        // A buffer of the right size, perhaps created by another wheel, is reused.
        if (!IsImageBufferValid(size)) {
            if (size.width() < 1 || size.height() < 1)
                throw Helper::CExceptionInvalidParameter();
            s_ARGB32ImageBuffer.tCreate(Helper::CSize(size), Helper::eCP_ON_CREATE);
            std::printf("ColorModule::CColorImage(): Image buffer created.\n");
        }
        // Wraps the buffer without copying it, at four bytes per pixel and no padding between
        // rows. The buffer has to outlive this image.
        m_Image = QImage(reinterpret_cast<uchar *>(s_ARGB32ImageBuffer.GetData()), size.width(), size.height(),
                         size.width() * 4, QImage::Format_ARGB32);
        // DrawColorCircle skips pixels that are transparent in the base picture, so old buffer
        // content would otherwise show there.
        m_Image.fill(Qt::transparent);
        std::printf("ColorModule::CColorImage(): image object created.\n");
    }
    // Redrawn on every call: the layer's limits may have changed, and other wheels write to the
    // same buffer.
    return DrawColorCircle(Layer().m_ParamData.m_fSrcVal);
}

// Tints the untouched base picture into m_Image according to the layer's limits, so repeated calls
// do not darken the colours further. Returns false when either picture does not fit the current
// size.
bool CColorImage::DrawColorCircle(float value)
{
    const QSize size = Resolution();
    if (!IsImageValid(size) || !IsBaseImageValid(size))
        return false;
    const SLayerData::SLayerParamData &p = Layer().m_ParamData;
    const float k = Helper::MathLerp(fDRAW_VALUE_MIN, 1.0f, value);
    // Squared, so the pixel loop can compare squared distances and needs no square root.
    const float limit = (ColorCircleRadius() + 2.0f) * (ColorCircleRadius() + 2.0f);
    const QPoint centre = m_Image.rect().center();
    const int inverted = p.m_bInverted ? 1 : 0;
    for (int y = 0; y < m_Image.height(); ++y) {
        const QRgb *base = reinterpret_cast<const QRgb *>(s_BaseImage.constScanLine(y));
        QRgb *out = reinterpret_cast<QRgb *>(m_Image.scanLine(y));
        const float dy = float(y - centre.y());
        for (int x = 0; x < m_Image.width(); ++x) {
            const QRgb b = base[x];
            if (qAlpha(b) == 0)
                continue;
            const float dx = float(x - centre.x());
            const float d2 = dx * dx + dy * dy;
            // 2304 is 48 squared, two pixels inside the inner radius, just as the limit lies two
            // pixels outside the outer one; the ring's soft rims are thus tinted too.
            if (d2 >= 2304.0f && d2 <= limit) {
                const float r = float(qRed(b)) / 255.0f, g = float(qGreen(b)) / 255.0f, bl = float(qBlue(b)) / 255.0f;
                // The largest channel is the pixel's own HSV value.
                const float v = std::max(r, std::max(g, bl));
                const float i = MP_CM_GetColorIntensityFromRGB(inverted, 0, r, g, bl, p.m_fSrcHueMin, p.m_fSrcHueMax,
                                                               p.m_fSrcSatMin, p.m_fSrcSatMax, v, p.m_fSrcSoftness);
                // Full intensity keeps the colour; intensity 0 halves it.
                const float a = Helper::MathLerp(fDRAW_ALPHA_MIN, 1.0f, i);
                // Brightness and selection are multiplied into the colour and the pixel stays
                // opaque. A full red channel at layer value 0.5 outside the selection gives 1 *
                // 0.625 * 0.5 = 0.3125, about 80 of 255.
                out[x] = QColor::fromRgbF(r * k * a, g * k * a, bl * k * a, 1.0f).rgb();
            } else {
                out[x] = qRgb(qRed(b), qGreen(b), qBlue(b));
            }
        }
    }
    return true;
}

// ---- Drawing --------------------------------------------------------------------------------

void CColorImage::DrawOuterEdge(QPainter &p) const
{
    p.save();
    const QPointF c = ColorCircleCenter();
    const float R = ColorCircleRadius();
    p.setBrush(Qt::NoBrush);
    // A wide dark line with a thin light one on top gives each rim a light core with a dark
    // border.
    p.setPen(QPen(colOUTER_EDGE_DARK, 3.0, Qt::SolidLine));
    GUI::DrawEllipse(p, c, R);
    GUI::DrawEllipse(p, c, fCC_INNER_RADIUS);
    p.setPen(QPen(colOUTER_EDGE_LIGHT, 1.0, Qt::SolidLine));
    GUI::DrawEllipse(p, c, R);
    GUI::DrawEllipse(p, c, fCC_INNER_RADIUS);
    p.restore();
}

void CColorImage::DrawSatCircles(QPainter &p) const
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.0, Qt::DotLine));
    p.setOpacity(0.25);
    const float rMin = SatToRadius(Layer().m_ParamData.m_fSrcSatMin);
    const float rMax = SatToRadius(Layer().m_ParamData.m_fSrcSatMax);
    // A circle within five pixels of a rim is left out, as it would blur into the rim. With an
    // outer radius of 144 the upper circle appears only below 139.
    if (rMin > 55.0f)
        GUI::DrawEllipse(p, ColorCircleCenter(), rMin);
    if (rMax < ColorCircleRadius() - 5.0f)
        GUI::DrawEllipse(p, ColorCircleCenter(), rMax);
    p.restore();
}

void CColorImage::DrawSatEdge(QPainter &p, EElement e) const
{
    if (e != eELEMENT_SAT_MIN && e != eELEMENT_SAT_MAX)
        return;
    const SLayerData::SLayerParamData &d = Layer().m_ParamData;
    p.save();
    const float sat = e == eELEMENT_SAT_MIN ? d.m_fSrcSatMin : d.m_fSrcSatMax;
    // Angles fall as hue rises, so the counter-clockwise arc starts at the upper hue. Hues 0.1 to
    // 0.3 lie at 54 and 342 degrees: the arc starts at 342, and 54 - 342 = -288 normalises to 72,
    // which is 0.2 of a turn.
    const float start = HueToAngle(d.m_fSrcHueMax);
    const float span = Helper::MathNormalizeAngleDeg(HueToAngle(d.m_fSrcHueMin) - start);
    // Hovering over the whole selection lights this edge as well as hovering over the edge itself.
    const bool hit = m_eHitElement == eELEMENT_SELECTION || m_eHitElement == e;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(hit ? colHANDLE_HIT : colHANDLE, fHANDLE_WIDTH, Qt::SolidLine));
    GUI::DrawArc(p, ColorCircleCenter(), SatToRadius(sat), start, span);
    p.restore();
}

void CColorImage::DrawHueEdge(QPainter &p, EElement e) const
{
    if (e != eELEMENT_HUE_MIN && e != eELEMENT_HUE_MAX)
        return;
    const SLayerData::SLayerParamData &d = Layer().m_ParamData;
    p.save();
    const float hue = e == eELEMENT_HUE_MIN ? d.m_fSrcHueMin : d.m_fSrcHueMax;
    const QPointF c = ColorCircleCenter();
    auto at = [&](float r) {
        QLineF l(c, c + QPointF(1.0, 0.0));
        l.setLength(r);
        l.setAngle(HueToAngle(hue));
        return l.p2();
    };
    // The spoke is drawn in three parts, from the inner rim to the selection, along it, and on to
    // the outer rim, so that the part bounding the selection can be brighter.
    const float r0 = fCC_INNER_RADIUS, r1 = SatToRadius(d.m_fSrcSatMin), r2 = SatToRadius(d.m_fSrcSatMax),
                r3 = ColorCircleRadius();
    const bool hit = m_eHitElement == e;
    // A hit on the selection lights only the middle part; a hit on this edge lights the whole
    // spoke.
    const bool mid = hit || m_eHitElement == eELEMENT_SELECTION;
    p.setPen(QPen(hit ? colHANDLE_HIT : colHANDLE_DARK, fHANDLE_WIDTH, Qt::SolidLine));
    p.drawLine(at(r0), at(r1));
    p.setPen(QPen(mid ? colHANDLE_HIT : colHANDLE, fHANDLE_WIDTH, Qt::SolidLine));
    p.drawLine(at(r1), at(r2));
    p.setPen(QPen(hit ? colHANDLE_HIT : colHANDLE_DARK, fHANDLE_WIDTH, Qt::SolidLine));
    p.drawLine(at(r2), at(r3));
    p.restore();
}

void CColorImage::DrawWheel(QPainter &p, const QRectF &target, bool enabled)
{
    const QSize res = Resolution();
    // Source mode replaces what is there, which matters for the greyscale picture, whose memory
    // starts out undefined or holds an older drawing.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (enabled) {
        p.fillRect(target, Qt::black);
        if (IsBackgroundImageValid(res))
            p.drawImage(target, s_BackgroundImage, QRectF(0, 0, res.width(), res.height()));
    } else {
        // The disabled wheel is drawn on a transparent ground, so paintEvent can lay the finished
        // greyscale picture over the coloured backdrop.
        p.fillRect(target, Qt::transparent);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (IsImageValid(res))
        p.drawImage(target, m_Image, QRectF(0, 0, m_Image.width(), m_Image.height()));
    p.setRenderHint(QPainter::Antialiasing);
    DrawOuterEdge(p);
    DrawSatCircles(p);
    // What is drawn last lies on top where handles cross, so the pair near the pointer comes last.
    // With neither pair near, the order alternates.
    if (IsHittingHueEdge(m_pntMousePos, fHIT_DIST)) {
        DrawSatEdge(p, eELEMENT_SAT_MIN);
        DrawSatEdge(p, eELEMENT_SAT_MAX);
        DrawHueEdge(p, eELEMENT_HUE_MIN);
        DrawHueEdge(p, eELEMENT_HUE_MAX);
    } else if (IsHittingSatEdge(m_pntMousePos, fHIT_DIST)) {
        DrawHueEdge(p, eELEMENT_HUE_MIN);
        DrawHueEdge(p, eELEMENT_HUE_MAX);
        DrawSatEdge(p, eELEMENT_SAT_MIN);
        DrawSatEdge(p, eELEMENT_SAT_MAX);
    } else {
        DrawHueEdge(p, eELEMENT_HUE_MIN);
        DrawSatEdge(p, eELEMENT_SAT_MIN);
        DrawHueEdge(p, eELEMENT_HUE_MAX);
        DrawSatEdge(p, eELEMENT_SAT_MAX);
    }
}

// An enabled wheel is painted directly. A disabled one is first composed in the shared greyscale
// picture and converted, then reused until the size changes or the flag is cleared.
void CColorImage::paintEvent(QPaintEvent *)
{
    const QRectF target = QRectF(contentsRect());
    if (target.right() < target.left() || target.bottom() < target.top() || target.isEmpty())
        return;
    const QSize res = Resolution();
    if (IsEnabled()) {
        // The layer may change while enabled, so the next disabled paint has to compose the
        // picture anew.
        m_bGreyscaleGenerated = false;
        QPainter p(this);
        DrawWheel(p, target, true);
        return;
    }
    const QSize s = contentsRect().size();
    bool compose = false;
    if (IsGreyscaleImageValid(s)) {
        compose = !m_bGreyscaleGenerated;
    } else {
        s_GreyscaleImage = QImage(s, QImage::Format_ARGB32);
        m_bGreyscaleGenerated = false;
        compose = true;
    }
    if (compose) {
        {
            // The inner block ends the painter before ConvertToGreyscale works on the same image.
            QPainter p(&s_GreyscaleImage);
            DrawWheel(p, QRectF(0, 0, s.width(), s.height()), false);
        }
        // If the conversion fails the flag stays false: nothing is painted now, and the next paint
        // composes again.
        if (Helper::ConvertToGreyscale(s_GreyscaleImage)) {
            m_bGreyscaleGenerated = true;
            std::printf("ColorModule::CColorImage::paintEvent(): Greyscale image generated.\n");
        }
    }
    if (m_bGreyscaleGenerated && IsGreyscaleImageValid(s)) {
        QPainter p(this);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(target, Qt::black);
        if (IsBackgroundImageValid(res))
            p.drawImage(target, s_BackgroundImage, QRectF(0, 0, res.width(), res.height()));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(target, s_GreyscaleImage, QRectF(0, 0, s.width(), s.height()));
    }
}

// ---- Hit tests --------------------------------------------------------------------------------

bool CColorImage::IsHittingHue(const QPointF &p, float tolerance, float hue) const
{
    const QPointF c = ColorCircleCenter();
    // A bar along the three o'clock direction, from the inner rim to slightly past the outer one.
    // A tolerance of 7.5 makes it 15 pixels high and, with a radius of 144, lets it run from 50 to
    // 151.5 pixels from the centre.
    const QRectF band(QPointF(c.x() + fCC_INNER_RADIUS, c.y() - tolerance),
                      QPointF(c.x() + ColorCircleRadius() + tolerance, c.y() + tolerance));
    QTransform t;
    t.translate(c.x(), c.y());
    // QTransform turns clockwise on screen for positive angles while HueToAngle counts
    // counter-clockwise, hence the minus. The surrounding translations make the bar turn about the
    // wheel's centre.
    t.rotate(-HueToAngle(hue));
    t.translate(-c.x(), -c.y());
    return t.map(QPolygonF(band)).containsPoint(p, Qt::OddEvenFill);
}

bool CColorImage::IsHittingHueMin(const QPointF &p, float tolerance) const
{
    return IsHittingHue(p, tolerance, Layer().m_ParamData.m_fSrcHueMin);
}

bool CColorImage::IsHittingHueMax(const QPointF &p, float tolerance) const
{
    return IsHittingHue(p, tolerance, Layer().m_ParamData.m_fSrcHueMax);
}

bool CColorImage::IsHittingHueEdge(const QPointF &p, float tolerance) const
{
    return IsHittingHueMin(p, tolerance) || IsHittingHueMax(p, tolerance);
}

// Tests whether the point's direction lies in the selected sector, whatever its distance from the
// centre. With edgesOnly the sector is ignored and just the two hue edges count.
bool CColorImage::IsHittingHueArea(const QPointF &p, float tolerance, bool edgesOnly) const
{
    bool inside = false;
    if (!edgesOnly) {
        float a = Helper::MathNormalizeAngleDeg(Helper::MathAngle(p, ColorCircleCenter()) + 180.0f);
        const float aMax = HueToAngle(Layer().m_ParamData.m_fSrcHueMax);
        const float aMin = HueToAngle(Layer().m_ParamData.m_fSrcHueMin);
        // Lifting angles by a turn makes a sector across 0 degrees continuous. For hues 0.1 to 0.3
        // the sector runs from 342 to 54 + 360 = 414: an angle of 10 becomes 370 and is inside,
        // 100 becomes 460 and is outside.
        if (a <= aMax)
            a += 360.0f;
        inside = a <= aMin + (aMax >= aMin ? 360.0f : 0.0f);
    }
    if (tolerance > fHIT_DELIMITER && !inside)
        return IsHittingHueEdge(p, tolerance);
    return inside;
}

bool CColorImage::IsHittingSat(const QPointF &p, float tolerance, float sat) const
{
    // A saturation edge can be hit only within the selected sector and away from the hue edges, so
    // near the corners the hue edge wins. This check reads the stored mouse position, so p has to
    // be that same position.
    if (!IsHittingHueArea(m_pntMousePos, 0.0f, false) || IsHittingHueArea(m_pntMousePos, fHIT_DIST, true))
        return false;
    const float r = SatToRadius(sat);
    const float d = Helper::MathDist(p, ColorCircleCenter());
    return r - tolerance <= d && d <= r + tolerance;
}

bool CColorImage::IsHittingSatMin(const QPointF &p, float tolerance) const
{
    return IsHittingSat(p, tolerance, Layer().m_ParamData.m_fSrcSatMin);
}

bool CColorImage::IsHittingSatMax(const QPointF &p, float tolerance) const
{
    return IsHittingSat(p, tolerance, Layer().m_ParamData.m_fSrcSatMax);
}

bool CColorImage::IsHittingSatEdge(const QPointF &p, float tolerance) const
{
    return IsHittingSatMin(p, tolerance) || IsHittingSatMax(p, tolerance);
}

bool CColorImage::IsHittingSatArea(const QPointF &p, float tolerance, bool edgesOnly) const
{
    const float d = Helper::MathDist(p, ColorCircleCenter());
    const bool inside = !edgesOnly && SatToRadius(Layer().m_ParamData.m_fSrcSatMin) <= d &&
                        d <= SatToRadius(Layer().m_ParamData.m_fSrcSatMax);
    if (tolerance > fHIT_DELIMITER && !inside)
        return IsHittingSatEdge(p, tolerance);
    return inside;
}

bool CColorImage::IsHittingColorSelection(const QPointF &p) const
{
    // Tolerance 0 keeps the edges out of both tests.
    return IsHittingHueArea(p, 0.0f, false) && IsHittingSatArea(p, 0.0f, false);
}

bool CColorImage::UpdateHitStatus()
{
    const EElement old = m_eHitElement;
    if (m_eDragElement != eELEMENT_NONE) {
        // During a drag the grabbed element stays the hit one, even when the pointer runs off it.
        m_eHitElement = m_eDragElement;
    } else {
        m_eHitElement = eELEMENT_NONE;
        if (m_bMouseOver) {
            const QPointF &p = m_pntMousePos;
            // Saturation edges are asked first, but IsHittingSat gives way near a hue edge. The
            // selection comes last because its area touches the edges' zones.
            if (IsHittingSatMin(p, fHIT_DIST))
                m_eHitElement = eELEMENT_SAT_MIN;
            else if (IsHittingSatMax(p, fHIT_DIST))
                m_eHitElement = eELEMENT_SAT_MAX;
            else if (IsHittingHueMin(p, fHIT_DIST))
                m_eHitElement = eELEMENT_HUE_MIN;
            else if (IsHittingHueMax(p, fHIT_DIST))
                m_eHitElement = eELEMENT_HUE_MAX;
            else if (IsHittingColorSelection(p))
                m_eHitElement = eELEMENT_SELECTION;
        }
    }
    return m_eHitElement != old;
}

// ---- Dragging and edits ---------------------------------------------------------------------

bool CColorImage::UpdateElement()
{
    if (m_eDragElement == eELEMENT_NONE)
        return false;
    const QPointF c = ColorCircleCenter();
    QLineF L(c, m_pntMousePos);
    const QLineF S(c, ColorSelectionCenter());
    float d = float(L.angle() - S.angle());
    // Brings a difference across 0 degrees back to a small one: 350 - 10 = 340 becomes -20.
    if (d < -90.0f)
        d += 360.0f;
    else if (d > 90.0f)
        d -= 360.0f;
    // Exactly at the centre the pointer has no direction, so no hue can be read from it.
    if (!(L.length() > 0.0))
        return false;
    // These offsets stay as they were at the press, so the edge keeps its distance to the pointer
    // although the selection changes during the drag.
    const SMousePosData &m = m_MousePosData;
    switch (m_eDragElement) {
    case eELEMENT_HUE_MIN:
        // In the hole of the ring small movements swing the angle widely, so hue drags pause
        // there.
        if (!(L.length() > fCC_INNER_RADIUS))
            return false;
        // The lower hue lies half a span counter-clockwise of the centre. With the centre at 90
        // degrees and a half span of 36, a press at 128 stores 38, and 128 - (38 - 36) = 126 is
        // exactly the edge.
        L.setAngle(L.angle() - (m.m_fAngleDelta - m.m_fHueHalfSpan));
        break;
    case eELEMENT_HUE_MAX:
        if (!(L.length() > fCC_INNER_RADIUS))
            return false;
        L.setAngle(L.angle() - (m.m_fAngleDelta + m.m_fHueHalfSpan));
        break;
    case eELEMENT_SAT_MIN:
        // The edge follows only while the pointer is roughly in the direction of the selection;
        // elsewhere its distance says nothing useful about this edge.
        if (!(std::fabs(d) < fHIT_ANGLE_DIST + m.m_fHueHalfSpan))
            return false;
        // With the centre at radius 100 and a half span of 25, a press at 77 stores -23, and 77 -
        // (-23 + 25) = 75 is exactly the inner edge.
        setEnd(L, L.length() - (m.m_fRadiusDelta + m.m_fSatHalfSpan));
        break;
    case eELEMENT_SAT_MAX:
        if (!(std::fabs(d) < fHIT_ANGLE_DIST + m.m_fHueHalfSpan))
            return false;
        setEnd(L, L.length() - (m.m_fRadiusDelta - m.m_fSatHalfSpan));
        break;
    case eELEMENT_SELECTION:
        if (!(L.length() > fCC_INNER_RADIUS))
            return false;
        L.setAngle(L.angle() - m.m_fAngleDelta);
        setEnd(L, L.length() - m.m_fRadiusDelta);
        break;
    default:
        return false;
    }
    // Pulls the result onto the ring before it is converted back to hue and saturation.
    setEnd(L, Helper::MathClamp(double(L.length()), double(fCC_INNER_RADIUS), double(ColorCircleRadius())));
    const float sat = RadiusToSat(float(L.length()));
    const float hue = AngleToHue(float(L.angle()));
    switch (m_eDragElement) {
    case eELEMENT_HUE_MIN: UpdateHueMin(hue); break;
    case eELEMENT_HUE_MAX: UpdateHueMax(hue); break;
    case eELEMENT_SAT_MIN: UpdateSatMin(sat); break;
    case eELEMENT_SAT_MAX: UpdateSatMax(sat); break;
    default: UpdateColorSelection(hue, sat); break;
    }
    return true;
}

// Moves the lower hue while the upper one stays fixed, keeping the span between fMIN_HUE_SPAN and
// half a turn. Returns false when the limited value equals the present one.
bool CColorImage::UpdateHueMin(float hue)
{
    SLayerData &l = Layer();
    const float h = wrapHue(hue);
    const float span = l.CalcCyclicalSpanRel(h, l.m_ParamData.m_fSrcHueMax);
    float v = h;
    // h + span is the upper hue, so this stops half a turn before it: with the upper hue at 0.8, a
    // wish of 0.2 has span 0.6 and becomes 0.3.
    if (span > 0.5f && span <= 0.75f)
        v = h + span - 0.5f;
    else if (span > 0.75f || span < SLayerData::fMIN_HUE_SPAN)
        v = h + span - (1.0f + SLayerData::fMIN_HUE_SPAN);
    v = wrapHue(v);
    if (v == l.m_ParamData.m_fSrcHueMin)
        return false;
    l.SetSrcHueMin(v);
    l.UpdateSrcColor();
    return true;
}

bool CColorImage::UpdateHueMax(float hue)
{
    SLayerData &l = Layer();
    const float h = wrapHue(hue);
    const float span = l.CalcCyclicalSpanRel(l.m_ParamData.m_fSrcHueMin, h);
    float v = h;
    if (span > 0.5f && span <= 0.75f)
        v = h - span + 0.5f;
    else if (span > 0.75f || span < SLayerData::fMIN_HUE_SPAN)
        v = h - span + (1.0f + SLayerData::fMIN_HUE_SPAN);
    v = wrapHue(v);
    if (v == l.m_ParamData.m_fSrcHueMax)
        return false;
    l.SetSrcHueMax(v);
    l.UpdateSrcColor();
    return true;
}

bool CColorImage::UpdateSatMax(float sat)
{
    SLayerData &l = Layer();
    // The upper edge keeps fMIN_SAT_SPAN above the lower one; capping that bound at 1 keeps the
    // clamp range valid.
    const float s = Helper::MathClamp(sat, std::min(l.m_ParamData.m_fSrcSatMin + SLayerData::fMIN_SAT_SPAN, 1.0f), 1.0f);
    if (s == l.m_ParamData.m_fSrcSatMax)
        return false;
    l.SetSrcSatMax(s);
    l.UpdateSrcColor();
    return true;
}

bool CColorImage::UpdateSatMin(float sat)
{
    SLayerData &l = Layer();
    const float s = Helper::MathClamp(sat, SLayerData::fLOWER_SAT_LIMIT,
                                      std::max(l.m_ParamData.m_fSrcSatMax - SLayerData::fMIN_SAT_SPAN, 0.0f));
    if (s == l.m_ParamData.m_fSrcSatMin)
        return false;
    l.SetSrcSatMin(s);
    l.UpdateSrcColor();
    return true;
}

void CColorImage::UpdateColorSelection(float hue, float sat)
{
    SLayerData &l = Layer();
    // The half spans are read before the setters below change the limits they are computed from.
    const float hh = l.SrcHueSpan() / 2.0f, hs = l.SrcSatSpan() / 2.0f;
    // Limits the centre so that the range keeps its width at the rims. With a lower limit of 0.1
    // and a half span of 0.2 the centre stays within 0.3 to 0.8.
    const float s = Helper::MathClamp(sat, hs + SLayerData::fLOWER_SAT_LIMIT, 1.0f - hs);
    l.SetSrcSatMin(s - hs);
    l.SetSrcSatMax(s + hs);
    l.SetSrcHueMin(wrapHue(hue - hh));
    l.SetSrcHueMax(wrapHue(hue + hh));
    l.UpdateSrcColor();
}

// ---- Events and the update step ------------------------------------------------------------

void CColorImage::Update(unsigned int flags)
{
    const bool hitChanged = UpdateHitStatus();
    // The edit comes before the pictures, so the ring is tinted with the new limits in the same
    // step.
    const bool edited = UpdateElement();
    if (flags & eUPDATE_COLOR_CIRCLE) {
        const bool background = UpdateBackgroundImage();
        const bool image = UpdateImage();
        if (image || edited || background || hitChanged)
            repaint();
    } else if (edited || hitChanged) {
        // Without the circle flag the pictures are left alone, and only a moved handle or a
        // changed highlight causes a repaint.
        repaint();
    }
}

void CColorImage::mouseMoveEvent(QMouseEvent *event)
{
    m_bMouseOver = true;
    m_pntMousePos = event->position();
    unsigned flags = 0;
    // With real-time update off, a drag refreshes just the circle, and the wider flags follow on
    // release. A plain hover sends 0, which still lets Update run the hit test.
    if (m_eDragElement != eELEMENT_NONE)
        flags = m_pOwner->IsRealtimeUpdate() ? 0x73u : unsigned(eUPDATE_COLOR_CIRCLE);
    emit SigUpdate(flags);
    QLabel::mouseMoveEvent(event);
}

void CColorImage::mousePressEvent(QMouseEvent *event)
{
    // The drag takes the element found by the latest hit test; with none found, no drag starts.
    m_eDragElement = m_eHitElement;
    m_MousePosData.Set(event->position(), ColorCircleCenter(), ColorSelectionCenter(), Layer(),
                       SLayerData::fLOWER_SAT_LIMIT, ColorCircleRadius() - fCC_INNER_RADIUS);
    emit SigUpdate(0);
    QLabel::mousePressEvent(event);
}

// Ends the drag before signalling, so the resulting Update makes no further edit, and sends the
// full flags even if nothing was dragged.
void CColorImage::mouseReleaseEvent(QMouseEvent *event)
{
    m_eDragElement = eELEMENT_NONE;
    emit SigUpdate(0x73);
    QLabel::mouseReleaseEvent(event);
}

// Opens the saturation range towards the side that was hit, or towards both for the selection. Hue
// edges do not react.
void CColorImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    bool changed = false;
    switch (m_eHitElement) {
    case eELEMENT_SAT_MAX: changed = UpdateSatMax(1.0f); break;
    case eELEMENT_SAT_MIN: changed = UpdateSatMin(SLayerData::fLOWER_SAT_LIMIT); break;
    case eELEMENT_SELECTION:
        changed = UpdateSatMin(SLayerData::fLOWER_SAT_LIMIT);
        // The call stands left of the operator so that it runs even when the lower edge has
        // already changed.
        changed = UpdateSatMax(1.0f) || changed;
        break;
    default: break;
    }
    if (changed)
        emit SigUpdate(0x73);
    QWidget::mouseDoubleClickEvent(event);
}

void CColorImage::leaveEvent(QEvent *event)
{
    m_bMouseOver = false;
    // The corner lies outside the ring, so the handle tests in DrawWheel find nothing near the
    // pointer.
    m_pntMousePos = QPointF(0.0, 0.0);
    emit SigUpdate(0);
    QWidget::leaveEvent(event);
}

void CColorImage::showEvent(QShowEvent *event)
{
    // The layer may have changed while the wheel was hidden, so an older greyscale picture is not
    // reused.
    m_bGreyscaleGenerated = false;
    QWidget::showEvent(event);
}

} // namespace ColorModule
