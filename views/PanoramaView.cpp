/*
 * Shows a panorama in a dialog that is redrawn by a timer and steered with mouse, wheel and
 * buttons. Input does not move the picture directly: it sets speeds and a target zoom in
 * SPanoramaMotion, and on each tick calcView lets Step advance yaw, pitch and zoom. Only when Step
 * reports movement is the source picture fetched, rendered into the dialog's buffer and put on the
 * label. The timer exists from showEvent on, which first draws and measures one frame to choose
 * the interval. Drag and wheel end automatic motion, so the button is unchecked along with them.
 */
#include "views/PanoramaView.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "core/views/MP_panoramaview.h"
#include "gui/widgets/HDRCursor.h"
#include "images/HDRPixmapCreator.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace {

QString tooltip(const QString &text) { return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>"); }

constexpr float kPi = 3.14159265358979f;

} // namespace

// ---- Motion -----------------------------------------------------------------------

void SPanoramaMotion::Reset()
{
    // Forces a frame even if nothing moves. The view then starts with a slow turn that dies out
    // and a zoom that settles from 1.3 to 1. iAutoPhase is left alone, so automatic motion later
    // goes on from its old phase.
    bRedraw = true;
    fYaw = -1.57f;
    fPitch = 0.0f;
    fYawSpeed = 0.003f;
    fPitchSpeed = 0.0f;
    fZoom = 1.3f;
    fTargetZoom = 1.0f;
    bAuto = false;
}

void SPanoramaMotion::SetAuto(bool on)
{
    bAuto = on;
    // Step does not slow the speeds down in automatic mode, so they are zeroed here; otherwise an
    // old drag would resume when the mode ends. Switching off leaves the view where it is.
    if (on) {
        fYawSpeed = 0.0f;
        fPitchSpeed = 0.0f;
        fTargetZoom = 1.0f;
    }
}

void SPanoramaMotion::Drag(int dx, int dy, bool invertHorizontal, bool invertVertical)
{
    // Dragging turns more slowly when zoomed in. The root needs a positive zoom, which the limits
    // in Wheel provide for.
    const float s = std::sqrt(fZoom);
    // The speed is set, not added to, so it follows the distance of the drag. At zoom 1 a dx of
    // 150 gives 0.02 per 30 units of interval; the vertical direction needs only half the
    // distance.
    fYawSpeed = 2.0f * float(dx) / (15000.0f * s);
    if (invertHorizontal)
        fYawSpeed = -fYawSpeed;
    fPitchSpeed = -2.0f * float(dy) / (7500.0f * s);
    if (invertVertical)
        fPitchSpeed = -fPitchSpeed;
    bAuto = false;
}

void SPanoramaMotion::Wheel(int delta)
{
    // One wheel notch of 120 gives 1.48 times the current zoom, one of -120 gives 0.52 times. The
    // base is the zoom reached so far, not the target, so quick notches during a glide do not
    // multiply up fully.
    float t = (float(delta) * 0.004f + 1.0f) * fZoom;
    if (!(t >= fZOOM_MIN)) // also a result that is not a number
        t = fZOOM_MIN;
    if (t > fZOOM_MAX)
        t = fZOOM_MAX;
    fTargetZoom = t;
    bAuto = false;
}

bool SPanoramaMotion::IsIdle() const
{
    // The small thresholds matter because speeds and zoom approach their ends without quite
    // reaching them; without them a view at rest would be rendered for a long time.
    return std::abs(fZoom - fTargetZoom) < 0.01f && std::abs(fYawSpeed) < 0.0001f &&
           std::abs(fPitchSpeed) < 0.0001f && !bRedraw && !bAuto;
}

bool SPanoramaMotion::Step()
{
    const float z0 = fZoom;
    if (IsIdle())
        return false;
    // Speeds are meant per 30 units of interval, so a longer interval moves the view further per
    // tick and the motion looks equally fast.
    const float g = fInterval / 30.0f;
    fYaw += fYawSpeed * g;
    fPitch += fPitchSpeed * g;
    // At the limit the speed is dropped as well, so the view does not keep pushing against it and
    // can come to rest.
    if (fPitch <= -fPITCH_LIMIT) {
        fPitch = -fPITCH_LIMIT;
        fPitchSpeed = 0.0f;
    } else if (fPitch >= fPITCH_LIMIT) {
        fPitch = fPITCH_LIMIT;
        fPitchSpeed = 0.0f;
    }
    if (bAuto) {
        // Automatic motion computes the angles directly from the phase instead of adding speeds.
        // Two waves of different length overlap, which keeps the path from repeating soon; pitch
        // stays within 0.24 of the horizon.
        iAutoPhase += 4;
        const float a = 1.3f * float(iAutoPhase), b = 1.2f * float(iAutoPhase);
        fYaw = kPi * std::sin(a * 0.000473f * g) + 0.7721f * kPi * std::cos(a * 0.000179f * g);
        fPitch = 0.12f * std::cos(b * 0.0037f * g) + 0.12f * std::sin(b * 0.0017f * g);
    } else {
        // At an interval of 30 each tick takes 5 % off the speed. The initial 0.003 falls below
        // the idle threshold of 0.0001 after 67 ticks.
        const float decay = 1.0f - 0.05f * g;
        fYawSpeed *= decay;
        fPitchSpeed *= decay;
    }
    // The zoom covers a tenth of the remaining gap per 30 units: from 1.3 towards 1 the first tick
    // gives 1.27.
    fZoom = z0 + (fTargetZoom - z0) * 0.1f * g;
    return true;
}

// ---- Input area and label ------------------------------------------------------------

void panoviewQScrollArea::mousePressEvent(QMouseEvent *event)
{
    m_ptPress = event->position().toPoint();
    m_iPressScrollX = horizontalScrollBar()->value();
    m_iPressScrollY = verticalScrollBar()->value();
    m_bPressed = true;
    QScrollArea::mousePressEvent(event);
}

void panoviewQScrollArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The distance is measured from the press point, not from the last move, so pulling further
    // away turns faster. While the mouse is held still no event comes and Step lets the speed
    // fade.
    emit cursorDrag(m_ptPress.x() - pos.x(), m_ptPress.y() - pos.y());
    QScrollArea::mouseMoveEvent(event);
}

void panoviewQScrollArea::mouseReleaseEvent(QMouseEvent *event)
{
    m_bPressed = false;
    QScrollArea::mouseReleaseEvent(event);
}

void panoviewQScrollArea::wheelEvent(QWheelEvent *event)
{
    // The area never scrolls; the wheel zooms, but not during a drag.
    event->accept();
    if (event->buttons() & Qt::LeftButton)
        return;
    emit wheelZoom(event->angleDelta().y());
}

void panoviewQScrollArea::resizeEvent(QResizeEvent *event) { QScrollArea::resizeEvent(event); }

void panoviewQLabel::paintEvent(QPaintEvent *)
{
    const QPixmap pm = pixmap();
    if (pm.isNull())
        return;
    QPainter p(this);
    // The frame replaces the label's pixels without blending and is stretched to its size.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(rect(), pm);
}

// ---- The dialog -------------------------------------------------------------------------

QSize HDRPanoramaView::ViewSize(int screenWidth, int screenHeight)
{
    int w = 0, h = 0;
    float f = 0.9f;
    for (int i = 0; i < 17; ++i) {
        // Both sides are rounded down to a multiple of 32, with the height about half the width. A
        // 1920 x 1080 screen fits at once with 1728 x 864; otherwise the share shrinks in steps of
        // 0.05. If none of the 17 tries fits, the last and smallest one is kept.
        w = int(f * float(screenWidth)) / 32 * 32;
        h = int(f * float(screenWidth) * 0.5f) / 32 * 32;
        if (h < screenHeight)
            break;
        f -= 0.05f;
    }
    return QSize(w, h);
}

QString HDRPanoramaView::SettingsPath() { return platform::userFolder() + QStringLiteral("panorama.ini"); }

// Without a result function calcView has no source picture and leaves the label as it is.
HDRPanoramaView::HDRPanoramaView(QWidget *parent) : HDRPanoramaView(parent, QRect(0, 0, 1920, 1080), {}) {}

HDRPanoramaView::HDRPanoramaView(QWidget *parent, const QRect &screen, FResult result)
    : HDRInfoDialog(parent), m_Result(std::move(result))
{
    // A placeholder until showEvent has measured a frame.
    m_Motion.fInterval = 1.0f;
    const QSize view = ViewSize(screen.width(), screen.height());
    m_iViewWidth = view.width();
    m_iViewHeight = view.height();
    setWindowTitle(tr("Panorama Viewer"));

    auto *column = new QVBoxLayout;
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(column);

    m_pScrollArea = new panoviewQScrollArea(this);
    m_pScrollArea->setAlignment(Qt::AlignCenter);
    if (HDRCursor::IsInitialised())
        m_pScrollArea->setCursor(HDRCursor::DragDirection);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area and its label have the same fixed size, so there is nothing to scroll and the mouse
    // is free for steering.
    m_pScrollArea->setFixedSize(m_iViewWidth, m_iViewHeight);
    m_pScrollArea->setMouseTracking(true);
    connect(m_pScrollArea, &panoviewQScrollArea::wheelZoom, this, &HDRPanoramaView::wheelZoom);
    connect(m_pScrollArea, &panoviewQScrollArea::cursorDrag, this, &HDRPanoramaView::cursorDrag);
    column->addWidget(m_pScrollArea);

    m_pViewLabel = new panoviewQLabel(m_pScrollArea);
    m_pViewLabel->setMouseTracking(false);
    m_pViewLabel->m_fRenderTime = 1000.0f;
    m_pViewLabel->setScaledContents(true);
    m_pViewLabel->setFixedSize(m_iViewWidth, m_iViewHeight);
    // The scroll area takes ownership of the label here.
    m_pScrollArea->setWidget(m_pViewLabel);

    auto *row = new QHBoxLayout;
    column->addLayout(row);
    auto button = [this, row](const QString &text, const char *icon, int w, bool checkable, Qt::Alignment align,
                              const QString &tip) {
        auto *b = new QPushButton(text, this);
        if (icon)
            b->setIcon(QIcon::fromTheme(QLatin1String(icon), QIcon()));
        b->setFixedSize(w, 34);
        b->setCheckable(checkable);
        b->setChecked(false);
        b->setToolTip(tooltip(tip));
        row->addWidget(b, 0, align);
        return b;
    };
    m_pResetButton = button(tr("Panorama Reset"), nullptr, 106, false, Qt::AlignBottom | Qt::AlignLeft,
                            tr("tooltip Panoramaview reset"));
    m_pVertikalInvertButton = button(QString(), "MouseInvertVertikal", 34, true, Qt::AlignBottom | Qt::AlignRight,
                                     tr("tooltip Panoramaview MouseVertikalInvert"));
    m_pHorizontalInvertButton = button(QString(), "MouseInvertHorizontal", 34, true, Qt::AlignBottom | Qt::AlignLeft,
                                       tr("tooltip Panoramaview MouseHorizontalInvert"));
    m_pAutoButton = button(tr("Panorama Automatic"), nullptr, 106, true, Qt::AlignBottom | Qt::AlignLeft,
                           tr("tooltip Panoramaview automatic"));
    m_pExitButton = button(tr("Panorama Exit"), nullptr, 106, false, Qt::AlignBottom | Qt::AlignRight,
                           tr("tooltip Panoramaview verlassen"));
    connect(m_pResetButton, &QPushButton::clicked, this, &HDRPanoramaView::resetClicked);
    connect(m_pVertikalInvertButton, &QPushButton::clicked, this, &HDRPanoramaView::mouseVertikalInvertClicked);
    connect(m_pHorizontalInvertButton, &QPushButton::clicked, this, &HDRPanoramaView::mouseHorizontalInvertClicked);
    connect(m_pAutoButton, &QPushButton::clicked, this, &HDRPanoramaView::autoClicked);
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRPanoramaView::exitClicked);

    // Needs the automatic button, which UncheckAuto touches, so it comes after the buttons are
    // made. The phase is set separately because Reset does not change it.
    resetClicked();
    m_Motion.iAutoPhase = 0;
}

HDRPanoramaView::~HDRPanoramaView() = default;

void HDRPanoramaView::UncheckAuto()
{
    // Changes only the look of the button, without a signal. The callers have already ended
    // automatic motion through m_Motion.
    const QSignalBlocker block(m_pAutoButton);
    m_pAutoButton->setChecked(false);
}

void HDRPanoramaView::resetClicked()
{
    m_Motion.Reset();
    UncheckAuto();
}

// A checkable button has switched before clicked arrives, so isChecked is already the new state.
void HDRPanoramaView::autoClicked() { m_Motion.SetAuto(m_pAutoButton->isChecked()); }

void HDRPanoramaView::cursorDrag(qint32 dx, qint32 dy)
{
    m_Motion.Drag(dx, dy, m_bMouseHorizontalInvert, m_bMouseVertikalInvert);
    UncheckAuto();
}

void HDRPanoramaView::wheelZoom(qint32 delta)
{
    m_Motion.Wheel(delta);
    UncheckAuto();
}

void HDRPanoramaView::mouseVertikalInvertClicked()
{
    m_bMouseVertikalInvert = m_pVertikalInvertButton->isChecked();
    MouseInvertToSettings();
}

void HDRPanoramaView::mouseHorizontalInvertClicked()
{
    m_bMouseHorizontalInvert = m_pHorizontalInvertButton->isChecked();
    MouseInvertToSettings();
}

void HDRPanoramaView::MouseInvertFromSettings()
{
    const QString path = SettingsPath();
    // With no file, or one above the size limit, the current flags and buttons stay as they are. A
    // missing key in a readable file counts as false.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() > platform::kMaxSettingsFileBytes)
        return;
    const QSettings ini(path, QSettings::IniFormat);
    m_bMouseVertikalInvert = ini.value(QStringLiteral("mousevertikalinvert"), false).toBool();
    m_bMouseHorizontalInvert = ini.value(QStringLiteral("mousehorizontalinvert"), false).toBool();
    // The buttons follow the loaded flags silently, so loading does not look like a user's change.
    const QSignalBlocker v(m_pVertikalInvertButton), h(m_pHorizontalInvertButton);
    m_pVertikalInvertButton->setChecked(m_bMouseVertikalInvert);
    m_pHorizontalInvertButton->setChecked(m_bMouseHorizontalInvert);
}

void HDRPanoramaView::MouseInvertToSettings()
{
    // A file that cannot be written keeps the flags for this session only.
    const bool v = m_bMouseVertikalInvert, h = m_bMouseHorizontalInvert;
    platform::writeIniFile(
        SettingsPath(),
        [v, h](QSettings &ini) {
            ini.setValue(QStringLiteral("mousevertikalinvert"), v);
            ini.setValue(QStringLiteral("mousehorizontalinvert"), h);
        },
        false);
}

void HDRPanoramaView::exitClicked() { close(); }

void HDRPanoramaView::SetPixmap(const QPixmap &pixmap) { m_pViewLabel->setPixmap(pixmap); }

void HDRPanoramaView::calcView()
{
    const double t0 = MP_UI_GetActualTime();
    // Step both advances the motion and tells whether there is anything to draw, so a view at rest
    // costs almost nothing per tick.
    if (m_Motion.Step()) {
        int w = 0, h = 0;
        // Asked for again on each drawn frame instead of being kept. A null pointer or an empty
        // size leaves the last picture on the label.
        const std::uint16_t *result = m_Result ? m_Result(w, h) : nullptr;
        bool buffer = true;
        try {
            // Creating the buffer may throw; that frame is then skipped, and the exception does
            // not leave the timer's slot.
            m_Buffer.tCreate(size_t(m_iViewWidth) * size_t(m_iViewHeight), Helper::eCP_NO_CLEAR);
        } catch (const std::exception &) {
            buffer = false;
        }
        if (buffer && result && w > 0 && h > 0 && m_iViewWidth > 0 && m_iViewHeight > 0) {
            std::uint32_t *out = m_Buffer.GetData();
            // The view's bands run on the core's task pool: the core is taken
            // for them, so a full-size run in the background (a card's, the
            // preview's) ends at its next look first instead of sharing the
            // pool.
            MP_CoreLock core;
            MP_MT_CalcPanoramaView(m_iViewWidth, m_iViewHeight, m_iViewWidth, w, h, result, m_Motion.fYaw,
                                   m_Motion.fPitch, m_Motion.fZoom, out);
            // The image only wraps m_Buffer without copying, so the buffer must stay unchanged
            // until the pixmap has been made. The core remains taken up to the end of this block.
            const QImage image(reinterpret_cast<const uchar *>(out), m_iViewWidth, m_iViewHeight,
                               qsizetype(m_iViewWidth) * 4, QImage::Format_RGB32);
            HDRPixmapCreator creator(&image);
            m_pViewLabel->setPixmap(creator.GetPixmap());
            ++m_iRenderedTicks;
        }
    }
    m_pViewLabel->m_fRenderTime = float(MP_UI_CalcTimeDifference(t0));
    // A redraw request counts for one tick, even when that tick could not draw.
    m_Motion.bRedraw = false;
}

void HDRPanoramaView::showEvent(QShowEvent *event)
{
    // Makes sure Step does not report idle, so that the time measured by calcView is that of a
    // real frame where a source picture exists.
    m_Motion.bRedraw = true;
    calcView();
    // Leaves half a frame's time as reserve: a render time of 20 gives an interval of 31. Motion
    // and timer use the same value, so a slow machine shows fewer frames but the same speed.
    m_Motion.fInterval = 1.5f * m_pViewLabel->m_fRenderTime + 1.0f;
    // hideEvent only stops the timer, so one from an earlier showing may still exist. Deleting it
    // also removes its connection, and calcView is not called twice per tick.
    delete m_pTimer;
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &HDRPanoramaView::calcView);
    m_pTimer->start(int(m_Motion.fInterval));
    MouseInvertFromSettings();
    QDialog::showEvent(event);
}

void HDRPanoramaView::done(int r)
{
    if (m_pTimer) {
        m_pTimer->stop();
        delete m_pTimer;
        // QDialog::done hides the dialog and so leads to hideEvent, which must find a null pointer
        // here and not a deleted timer.
        m_pTimer = nullptr;
    }
    QDialog::done(r);
}

void HDRPanoramaView::hideEvent(QHideEvent *event)
{
    // Covers hiding that does not go through done; no frames are rendered while the dialog is out
    // of sight.
    if (m_pTimer)
        m_pTimer->stop();
    QDialog::hideEvent(event);
}
