// The RAW adjustment window's preview on a 24-megapixel picture: one mouse
// move over the view (the window's refresh and the synchronous repaint,
// brightness 1.5 and the grid on), at fit and at 1:1, beside what a repaint
// that had to scale and brighten the picture anew costs with OpenCV
// (resize INTER_LINEAR + LUT), and beside the repaint of a widget of the
// same size that only draws an already scaled picture (drawImage).

#include "bench/BenchCommon.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "images/exposureseries.h"
#include "images/windows/rawmodule/RawModule.h"
#include "images/windows/rawmodule/RawModuleControls.h"
#include "images/windows/rawmodule/RawModuleCustomControls.h"
#include "images/windows/rawmodule/RawModuleImage.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

using namespace mpbench;

namespace {

constexpr int kW = 6000, kH = 4000; // 24 megapixels

double Ms(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

QRect FedScreen() { return QRect(0, 0, 1920, 1080); }

// A photo-like 24-megapixel picture: smooth gradients with some texture.
QImage MakePicture()
{
    QImage img(kW, kH, QImage::Format_ARGB32);
    for (int y = 0; y < kH; ++y) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < kW; ++x)
            row[x] = qRgb((x * 255 / kW + (y & 7) * 3) & 255, (y * 255 / kH) & 255, ((x ^ y) >> 4) & 255);
    }
    return img;
}

// The reference view: its paint draws a picture already scaled to its size.
class CScaledView : public QWidget
{
public:
    explicit CScaledView(const QImage &scaled) : m_Scaled(scaled) { resize(scaled.size() + QSize(6, 6)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(QPoint(3, 3), m_Scaled);
    }

private:
    QImage m_Scaled;
};

struct SRig {
    CExposureSeries series;
    std::unique_ptr<CRawModule> dialog;

    SRig()
    {
        // A small exposure keeps the window's first calculation short; the
        // preview then gets the 24-megapixel picture directly.
        auto *e = new CExposure();
        e->m_iWidth = 600;
        e->m_iHeight = 400;
        e->m_iWidthPrev = 150;
        e->m_iHeightPrev = 100;
        e->CreateBuffer();
        const std::vector<std::uint16_t> picture = makeRGB48(600 * 400, 4711, 17, 8000);
        std::copy(picture.begin(), picture.end(), e->m_pBuffer);
        e->m_bMaster = true;
        series.m_iWidth = 600;
        series.m_iHeight = 400;
        series.m_vExposures.append(e);
        g_pExposureSeries = &series;
        CRawModule::SetScreenGeometrySource(FedScreen);
        dialog = std::make_unique<CRawModule>(nullptr);
        dialog->InitPanels();
        dialog->show();
        WaitIdle();
        dialog->Image()->setPixmap(QPixmap::fromImage(MakePicture()));
        // The grid on, in its group.
        CRawModuleControls *c = dialog->Controls();
        auto *grid =
            dynamic_cast<CRawModuleGridControl *>(c->FindControlPrivate(CRawModuleGroupData::eITEM_DISTORTION_GRID));
        grid->m_bGridEnabled = true;
        c->OnGroupSelected(8);
        dialog->Image()->SetBrightness(1.5f);
        QCoreApplication::processEvents();
    }
    ~SRig()
    {
        dialog.reset();
        g_pExposureSeries = nullptr;
    }
    void WaitIdle()
    {
        while (CRawModuleLabel::RunningThread() || dialog->Image()->NeedsCalc())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // One mouse move over the picture: the window's refresh repaints the
    // view at once.
    double Move(const QPoint &pos)
    {
        CRawModuleImage *view = dialog->Image();
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), view->mapToGlobal(QPointF(pos)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        const auto t0 = std::chrono::steady_clock::now();
        QApplication::sendEvent(view, &move);
        return Ms(t0);
    }
};

struct SResult {
    double best = 1e30, median = 0.0;
};

template <typename F> SResult Measure(int rounds, F &&f)
{
    std::vector<double> t;
    for (int i = 0; i < rounds; ++i)
        t.push_back(f(i));
    std::sort(t.begin(), t.end());
    return {t.front(), t[t.size() / 2]};
}

void Compare(SRig &rig, const char *name, float zoomSize)
{
    CRawModuleImage *view = rig.dialog->Image();
    if (zoomSize > 0.0f)
        view->SetZoom(QPointF(0.4, 0.6), zoomSize);
    else
        view->SetZoomFactor(1.0f);
    view->repaint();
    const QRectF r = view->ImageRect();
    const QRectF sc = view->SafeContentsRect();
    const QPoint centre = sc.center().toPoint();
    const int builds = view->OverlayBuilds();
    const SResult moves =
        Measure(60, [&](int i) { return rig.Move(centre + QPoint((i % 10) * 7 - 35, (i % 7) * 5 - 15)); });
    const bool cached = view->OverlayBuilds() == builds;
    // The view's repaint alone, without the window's refresh around it.
    const SResult paint = Measure(60, [&](int) {
        const auto t0 = std::chrono::steady_clock::now();
        view->repaint();
        return Ms(t0);
    });

    // A change of the brightness: the picture is scaled and brightened anew.
    const SResult rebuild = Measure(10, [&](int i) {
        view->SetBrightness(i % 2 ? 1.5f : 1.6f);
        const auto t0 = std::chrono::steady_clock::now();
        view->repaint();
        return Ms(t0);
    });
    view->SetBrightness(1.5f);
    std::printf("%-4s brightness change (scale + table anew): %.2f ms (median %.2f)\n", name, rebuild.best,
                rebuild.median);
    // A bare drawImage of a picture already scaled to the view.
    const QSize size = sc.size().toSize();
    QImage scaled(size, QImage::Format_ARGB32_Premultiplied);
    scaled.fill(Qt::gray);
    CScaledView reference(scaled);
    reference.show();
    QCoreApplication::processEvents();
    const SResult draw = Measure(60, [&](int) {
        const auto t0 = std::chrono::steady_clock::now();
        reference.repaint();
        return Ms(t0);
    });
    std::printf("%-4s view %dx%d, picture at %.0fx%.0f: mouse move %.2f ms (median %.2f)%s, repaint alone %.2f ms; "
                "a view repainting a scaled picture (drawImage) %.2f ms, ratios %.2f (move) %.2f (repaint)\n",
                name, size.width(), size.height(), r.width(), r.height(), moves.best, moves.median,
                cached ? ", from the cache" : ", CACHE MISSED", paint.best, draw.best, moves.best / draw.best,
                paint.best / draw.best);
#ifdef MP_BENCH_OPENCV
    // What scaling and brightening anew would cost: resize + LUT.
    static QImage picture = MakePicture();
    const cv::Mat src(kH, kW, CV_8UC4, picture.bits(), std::size_t(picture.bytesPerLine()));
    cv::Mat lut(1, 256, CV_8U);
    for (int i = 0; i < 256; ++i)
        lut.at<uchar>(i) = cv::saturate_cast<uchar>(255.0 * std::pow(i / 255.0, 1.0 / 1.5));
    // The part of the picture the view shows, scaled to its size on screen.
    const double sx = kW / r.width(), sy = kH / r.height();
    const cv::Rect roi(std::max(0, int((sc.left() - r.left()) * sx)), std::max(0, int((sc.top() - r.top()) * sy)),
                       std::min(kW, int(std::min(sc.width(), r.width()) * sx)),
                       std::min(kH, int(std::min(sc.height(), r.height()) * sy)));
    const cv::Size out(int(std::min(sc.width(), r.width())), int(std::min(sc.height(), r.height())));
    cv::Mat resized, bright;
    cv::resize(src(roi), resized, out, 0, 0, cv::INTER_LINEAR);
    const SResult cvr = Measure(20, [&](int) {
        const auto t0 = std::chrono::steady_clock::now();
        cv::resize(src(roi), resized, out, 0, 0, cv::INTER_LINEAR);
        cv::LUT(resized, lut, bright);
        return Ms(t0);
    });
    std::printf("%-4s OpenCV resize(INTER_LINEAR) + LUT of the shown part: %.2f ms (median %.2f), ratio %.2f\n", name,
                cvr.best, cvr.median, moves.best / cvr.best);
#endif
}

} // namespace

int main(int argc, char **argv)
{
    std::printf("%s\n", mpbench::machineLine().c_str());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MP_UI_Init("", QThread::idealThreadCount());
    MP_UI_SetShowExecuteKernelOutput(0);
    {
        SRig rig;
        Compare(rig, "fit", 0.0f);
        Compare(rig, "1:1", 1.0f);
    }
    MP_UI_Release();
    return 0;
}
