/*
 * Carries a request for an adjusted picture from its mark to the screen. SetNeedsCalc marks the
 * label and starts the timers; StartCalc picks source and target pixels and hands them to a thread
 * that becomes the label's child. The thread's end comes back as a queued call to OnCalcFinished,
 * which frees it, clears or renews the mark and converts the result into a pixmap. The one thread
 * pointer and the display buffer are shared by all labels and belong to the GUI thread. Controls
 * disabled at the start are enabled again on both ways out, the normal end and StopCalcThread.
 */
#include "images/windows/rawmodule/RawModuleLabel.h"

#include "core/pixels/MP_display.h"
#include "core/pixels/MP_zoom.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/Helper.h"
#include "images/HDRPixmapCreator.h"
#include "images/windows/rawmodule/RawModule.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <new>

// ---- The worker ----------------------------------------------------------------------

namespace {
// Atomic because the GUI side may store it while a worker loads it; null selects RunDefaultChain.
std::atomic<CRawModuleCalcThread::FChain> s_chain{nullptr};
}

CRawModuleCalcThread::CRawModuleCalcThread(QObject *parent, const SRawModuleCalcThreadParam &param)
    : QThread(parent), m_Param(param)
{
}

void CRawModuleCalcThread::SetChain(FChain chain) { s_chain = chain; }

void CRawModuleCalcThread::RunDefaultChain(const SRawModuleCalcThreadParam &p)
{
    // The calculation size describes both buffers, which holds because run() refuses pictures of
    // different sizes.
    p.pSeries->CalcRAWAdjustOnBuffer(p.Data.Record(), unsigned(p.Calc.size.width()), unsigned(p.Calc.size.height()),
                                     p.Source.pusBuffer, p.Calc.pusBuffer, -1, 0.0f, 1.0f, 1.0f, p.Luminance);
}

void CRawModuleCalcThread::run()
{
    // Only the parameter: it was filled on the GUI thread, and the series
    // it names cannot change while the modal window runs.
    if (!m_Param.pSeries || !m_Param.IsValid() || m_Param.Source.size != m_Param.Calc.size)
        return;
    // Loaded once, so the null test and the call see the same pointer even if SetChain runs in
    // between.
    const FChain chain = s_chain.load();
    (chain ? chain : RunDefaultChain)(m_Param);
}

// ---- The label -----------------------------------------------------------------------

CRawModuleCalcThread *CRawModuleLabel::g_pCalcThread = nullptr;
Helper::CGrowingBuffer<unsigned int> CRawModuleLabel::g_uiBitmapBuffer;

CRawModuleLabel::CRawModuleLabel(QWidget *parent, bool thumbnail) : GUI::CBaseLabel(parent), m_bThumbnail(thumbnail)
{
    // Runs before the timers exist, so Init may only touch plain fields.
    Init();
    m_pStartTimer = new QTimer(this);
    m_pStartTimer->setSingleShot(true);
    m_pStartTimer->setInterval(0);
    m_pProgressTimer = new QTimer(this);
    m_pProgressTimer->setSingleShot(true);
    m_pProgressTimer->setInterval(100);
    connect(m_pProgressTimer, &QTimer::timeout, this, &CRawModuleLabel::OnProgressTimeout);
    // No worker may outlive the program: the application's end waits for
    // it (once for all labels; a second connection would only find nothing
    // to do).
    static bool connected = false;
    if (!connected && QCoreApplication::instance()) {
        connected = true;
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { StopCalcThread(); });
    }
}

CRawModuleLabel::~CRawModuleLabel()
{
    // The worker is this label's Qt child; it must have ended before the
    // child is deleted.
    if (g_pCalcThread && g_pCalcThread->parent() == this)
        StopCalcThread();
}

// Clearing the two pictures only drops their pointers; the pixels belong to the exposure or to the
// calculation buffer.
void CRawModuleLabel::Init()
{
    m_bNeedsCalc = false;
    m_bCalculating = false;
    m_bShowProgress = false;
    m_bRecalcAfterRun = false;
    m_iSourceIdx = -1;
    m_iProgressStep = 0;
    m_iShownImage = 0;
    m_SourceImage.Clr();
    m_CalcImage.Clr();
}

void CRawModuleLabel::SetNeedsCalc(bool needs)
{
    // The mark stays set during a run, so it cannot tell an old request from a new one. This
    // second flag does, and OnCalcFinished reads it.
    if (needs && m_bCalculating)
        m_bRecalcAfterRun = true;
    m_bNeedsCalc = needs;
    // Hides the dots until the first timeout, so a calculation that ends within 100 ms shows none.
    m_bShowProgress = false;
    if (needs) {
        m_iProgressStep = 0;
        m_pStartTimer->start();
        m_pProgressTimer->start();
    }
}

void CRawModuleLabel::OnProgressTimeout()
{
    // Clearing the mark does not stop the timer; this test ends the chain of single shots at its
    // next timeout.
    if (!m_bNeedsCalc)
        return;
    if (!m_pStartTimer->isActive()) {
        m_bShowProgress = true;
        // The step counts down while the angles in paintEvent grow counter-clockwise, so the white
        // dot travels clockwise.
        m_iProgressStep = Helper::MathLoop(m_iProgressStep - 1, 0, 15);
    }
    m_pProgressTimer->start();
    repaint();
}

template <typename T> bool CRawModuleLabel::Reserve(Helper::CGrowingBuffer<T> &buffer, std::size_t count)
{
    if (buffer.GetRawData() && buffer.GetCapacity() >= count)
        return true;
    try {
        // The old block goes first so that both never take memory together. Old contents are lost
        // and earlier pointers into the buffer become invalid, so callers fetch the raw pointer
        // only after Reserve.
        buffer.Destroy();
        buffer.tCreate(count, Helper::eCP_ON_CREATE);
    } catch (const Helper::CExceptionOutOfMemory &) {
        std::printf("CRawModuleLabel -> Not enough memory for %zu values.\n", count);
        std::fflush(stdout);
        return false;
    }
    return buffer.GetRawData() != nullptr;
}

void CRawModuleLabel::StartCalc(unsigned int index, const SRawModuleData &settings)
{
    // Must precede Reserve: growing the buffer would free memory the worker may still be writing
    // to. The label keeps its mark and is served later.
    if (g_pCalcThread)
        return;
    CExposureSeries *series = g_pExposureSeries;
    if (!series || index >= unsigned(series->GetCount()))
        return;
    CExposure *exposure = series->GetExposures().at(int(index));
    if (!exposure)
        return;
    Helper::CGrowingBuffer<unsigned short> *buffer = GetCalcBuffer();
    SRawModuleImageParam source, calc;
    if (m_bThumbnail) {
        const unsigned w = unsigned(qMax(0, exposure->m_iWidthPrev));
        const unsigned h = unsigned(qMax(0, exposure->m_iHeightPrev));
        if (!exposure->m_pBufferPrev || w == 0 || h == 0)
            return;
        unsigned w2 = w, h2 = h;
        CExposureSeries::CalcRAWAdjustMinimumSize(w, h, &w2, &h2);
        // Three values per pixel, counted in elements and not bytes: 300 x 200 pixels need 180000.
        if (w2 == 0 || h2 == 0 || !Reserve(*buffer, std::size_t(w2) * h2 * 3))
            return;
        {
            // The thumbnail is made small by bands on the core's task pool:
            // the core is taken for it, so a full-size run in the background
            // ends at its next look first.
            MP_CoreLock core;
            MP_MT_zoomPreviewPicture(exposure->m_pBufferPrev, buffer->GetRawData(), float(w2), float(h2), float(w2),
                                     float(w), float(h), 0.0f, 0.0f, float(w), float(h));
        }
        calc = SRawModuleImageParam(buffer->GetRawData(), QSize(int(w2), int(h2)));
        // Source and target are the same buffer here, so the chain works in place on the reduced
        // copy and the exposure's preview stays unchanged.
        source = calc;
    } else {
        const int w = exposure->m_iWidth, h = exposure->m_iHeight;
        if (!exposure->m_pBuffer || w <= 0 || h <= 0 || !Reserve(*buffer, std::size_t(w) * std::size_t(h) * 3))
            return;
        // Full size reads the exposure's own pixels and writes to the separate buffer, so each new
        // run starts from unadjusted data.
        source = SRawModuleImageParam(exposure->m_pBuffer, QSize(w, h));
        calc = SRawModuleImageParam(buffer->GetRawData(), QSize(w, h));
    }
    m_SourceImage = source;
    m_CalcImage = calc;
    SRawModuleCalcThreadParam param(source, calc, settings);
    param.pSeries = series;
    param.Luminance = CExposureSeries::RAWLuminanceFromOptions();
    StartCalcThread(param);
    m_iSourceIdx = int(index);
}

void CRawModuleLabel::StartCalcThread(const SRawModuleCalcThreadParam &param)
{
    // The order matters: DisableControls is asked only once a worker can really start, since each
    // success must be matched by one EnableControls. A refusal leaves the label marked.
    if (g_pCalcThread || !g_pRawModule || !g_pRawModule->DisableControls(nullptr))
        return;
    m_bCalculating = true;
    // Reset before the start, or the ring would first show the progress of the previous run.
    MP_UI_ResetGlobalCalculationProgress();
    g_pCalcThread = new CRawModuleCalcThread(this, param);
    // Connected before the start so that a very short run is not missed. Queued delivery moves the
    // slot from the worker to the GUI thread, where widgets may be touched.
    connect(g_pCalcThread, &QThread::finished, this, &CRawModuleLabel::OnCalcFinished, Qt::QueuedConnection);
    g_pCalcThread->start(QThread::InheritPriority);
}

void CRawModuleLabel::StopCalcThread()
{
    CRawModuleCalcThread *thread = g_pCalcThread;
    if (!thread)
        return;
    // The cancel request is global to the core, so its earlier value is put back once the worker
    // has ended; left at 1, it would also reach later calculations.
    const int cancel = MP_UI_GetIsCalculatingCancelRequest();
    MP_UI_SetIsCalculatingCancelRequest(1);
    thread->wait();
    MP_UI_SetIsCalculatingCancelRequest(cancel);
    // Cleared before the delete, so a finished signal still in the queue finds no worker and
    // OnCalcFinished returns.
    g_pCalcThread = nullptr;
    if (auto *label = qobject_cast<CRawModuleLabel *>(thread->parent())) {
        label->m_bCalculating = false;
        label->m_bRecalcAfterRun = false;
        label->SetNeedsCalc(false);
    }
    delete thread;
    if (g_pRawModule)
        g_pRawModule->EnableControls();
}

void CRawModuleLabel::OnCalcFinished()
{
    // A worker stopped by StopCalcThread has been dealt with already.
    if (!g_pCalcThread || g_pCalcThread->parent() != this)
        return;
    // The finished signal is sent shortly before the thread has really ended, and deleting a
    // running QThread aborts the program.
    g_pCalcThread->wait();
    delete g_pCalcThread;
    g_pCalcThread = nullptr;
    // Settings changed during the run: the finished picture is stale, the
    // update below calculates again with the settings current now.
    const bool again = m_bRecalcAfterRun;
    m_bRecalcAfterRun = false;
    // Has to come before SetNeedsCalc, which would otherwise take the renewed request for one made
    // during a run and set the recalculation flag again.
    m_bCalculating = false;
    SetNeedsCalc(again);
    // Does nothing when the mark was just renewed, so a stale result never replaces the picture on
    // view.
    ShowCalcImage();
    if (g_pRawModule)
        g_pRawModule->EnableControls();
    // Sent last, with the worker gone and the controls enabled, so that a receiver can start the
    // next calculation at once.
    emit SigUpdate(4);
}

void CRawModuleLabel::ShowCalcImage()
{
    if (m_bNeedsCalc || m_bCalculating)
        return;
    ShowImageBuffer(m_CalcImage);
    m_iShownImage = 2;
}

void CRawModuleLabel::ShowSourceImage()
{
    ShowImageBuffer(m_SourceImage);
    m_iShownImage = 1;
}

void CRawModuleLabel::ShowImageBuffer(const SRawModuleImageParam &picture)
{
    if (!picture.IsValid())
        return;
    const int w = picture.size.width(), h = picture.size.height();
    // Needs one 32-bit value per pixel. On failure the label keeps its old pixmap and
    // SpecialUpdate is not called.
    if (!Reserve(g_uiBitmapBuffer, picture.Pixels()))
        return;
    unsigned int *pixels = g_uiBitmapBuffer.GetRawData();
    {
        MP_CoreLock core; // the conversion runs by bands on the core's task pool
        MP_UI_ConvertRGB48toARGB8888(w, h, picture.pusBuffer, pixels);
    }
    {
        // The image only wraps the shared display buffer: it becomes a
        // pixmap here and goes, so the next conversion may reuse the buffer.
        const QImage image(reinterpret_cast<const uchar *>(pixels), w, h, qsizetype(w) * 4, QImage::Format_ARGB32);
        HDRPixmapCreator creator(&image);
        setPixmap(creator.GetPixmap());
    }
    SpecialUpdate(picture);
}

void CRawModuleLabel::paintEvent(QPaintEvent *)
{
    if (!m_bShowProgress)
        return;
    const int R = m_bThumbnail ? 24 : 40;
    const int r = m_bThumbnail ? 3 : 5;
    const QRect contents = contentsRect();
    // The dots need 40 + 5 = 45 pixels around the centre, 27 in a thumbnail; a view less than 90
    // or 54 pixels wide or high gets none.
    if (qMin(contents.width(), contents.height()) / 2 < R + r)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(contents.left() + contents.width() / 2.0, contents.top() + contents.height() / 2.0);
    for (int i = 0; i < 16; ++i) {
        QLineF ray(centre, centre + QPointF(R, 0.0));
        ray.setAngle(i * 22.5);
        painter.setPen(QColor(0x50, 0x50, 0x50));
        painter.setBrush(i == m_iProgressStep ? Qt::white : Qt::black);
        painter.drawEllipse(ray.p2(), qreal(r), qreal(r));
    }
    // A marked label whose own run has not started shows the dots alone.
    if (m_bCalculating && !m_bThumbnail && R > 10)
        DrawInnerProgress(painter, R - 10);
}

void CRawModuleLabel::DrawInnerProgress(QPainter &painter, int a)
{
    painter.save();
    const int angle = int(MP_UI_GetGlobalCalculationProgress() * 360.0f);
    const QRect contents = contentsRect();
    const int cx = (contents.left() + contents.right()) / 2;
    const int cy = (contents.top() + contents.bottom()) / 2;
    const QRect outer(QPoint(cx - a, cy - a), QPoint(cx + a + 1, cy + a + 1));
    const int b = a - 6;
    const QRect inner(QPoint(cx - b, cy - b), QPoint(cx + b + 1, cy + b + 1));
    QPainterPath clip;
    clip.addRect(outer);
    QPainterPath hole;
    hole.addEllipse(inner);
    // Cutting the inner ellipse out of the clip turns the filled pie below into a ring; with a =
    // 30 and b = 24 it is 6 pixels wide.
    painter.setClipPath(clip.subtracted(hole), Qt::ReplaceClip);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawEllipse(outer);
    if (angle > 1) {
        painter.setPen(Qt::white);
        // The negative span runs clockwise from 12 o'clock: progress 0.25 gives angle 90 and fills
        // the ring as far as 3 o'clock.
        painter.setBrush(Qt::white);
        // Qt counts sixteenths of a degree, counter-clockwise from 3 o'clock.
        painter.drawPie(outer, 90 * 16, -angle * 16);
    }
    // The outlines lie on the edges of the clip and would lose part of their 2 pixel width with it
    // on.
    painter.setClipping(false);
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(outer);
    painter.drawEllipse(inner);
    painter.restore();
}
