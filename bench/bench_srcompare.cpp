// The result compare window at 85 % of a 1920 x 1080 screen on two
// 24-megapixel RGB48 images: one drag step of the picture as the user makes
// it (mouse move, translation, composition of the visible part and the
// synchronous repaint), the composition alone (nearest, as the window runs,
// and bilinear), beside OpenCV's bilinear resize of the same region (and
// with its 16-to-8-bit conversion), and the plain copy of the source as the
// floor. A drag step has to stay under 16 ms.
#include "bench/BenchCommon.h"
#include "core/init/MP_init.h"
#include "core/views/MP_panoramaview.h"
#include "views/CSRCompareWindow.h"
#include "views/CSuRe_Image.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <QThread>
#include <QApplication>
#include <QMouseEvent>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

const std::vector<std::uint16_t> &sourceImage()
{
    static const std::vector<std::uint16_t> v = makeTexture(kWidth, kHeight);
    return v;
}
const std::vector<std::uint16_t> &resultImage()
{
    static const std::vector<std::uint16_t> v = makeRGB48Mt(kPixels, 2);
    return v;
}

// The window opened without its modal run, as Show prepares it.
struct OpenWindow
{
    std::unique_ptr<CSRCompareWindow> window;
    OpenWindow()
    {
        CSRCompareWindow::SetScreenGeometryProvider([] { return QRect(0, 0, 1920, 1080); });
        window = std::make_unique<CSRCompareWindow>(nullptr);
        MP_SRCOMPARE_DATA d;
        d.pSourceImage = sourceImage().data();
        d.iSourceWidth = kWidth;
        d.iSourceHeight = kHeight;
        d.pResultImage = resultImage().data();
        d.iResultWidth = kWidth;
        d.iResultHeight = kHeight;
        d.fCenterX = d.fCenterY = 0.5f;
        window->Init(d);
        window->TopControls()->Init();
        window->Image()->Init();
        window->show();
        QCoreApplication::processEvents();
    }
    ~OpenWindow()
    {
        window->hide();
        window->Image()->Exit();
        CSRCompareWindow::SetScreenGeometryProvider({});
    }
    CSuRe_Image &img() { return *window->Image(); }
};

void sendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF local(pos);
    QMouseEvent e(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

// Argument: core threads (0: the machine's count).
void BM_SRCompareDragStep(benchmark::State &state)
{
    const CoreThreads threads(int(state.range(0)));
    OpenWindow o;
    CSuRe_Image &img = o.img();
    const QPoint at = img.m_rVisible.translated(img.ImageDrawTranslation()).center();
    sendMouse(&img, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // Back and forth by 8 pixels: every step moves the picture.
    int step = 0;
    for (auto _ : state) {
        const QPoint pos = at - QPoint((step++ & 1) ? 0 : 8, 0);
        sendMouse(&img, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
    }
    sendMouse(&img, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    state.counters["view_w"] = img.m_rVisible.width();
    state.counters["view_h"] = img.m_rVisible.height();
    setMegapixels(state, std::size_t(img.m_rVisible.width()) * std::size_t(img.m_rVisible.height()));
}
BENCHMARK(BM_SRCompareDragStep)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: core threads, interpolation (0 nearest, 1 bilinear).
void BM_SRCompareCompose(benchmark::State &state)
{
    const CoreThreads threads(int(state.range(0)));
    OpenWindow o;
    MP_SRCOMPARE_DATA d = o.window->Data();
    std::vector<std::uint32_t> out(std::size_t(d.iViewWidth) * std::size_t(d.iViewHeight));
    d.pViewBitmap = out.data();
    d.iInterpolation = int(state.range(1));
    for (auto _ : state) {
        MP_UI_CalcSRCompareViewBitmap(&d);
        benchmark::DoNotOptimize(out.data());
    }
    setMegapixels(state, out.size());
}
BENCHMARK(BM_SRCompareCompose)
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

#ifdef MP_BENCH_OPENCV
// OpenCV's bilinear resize of the region the view shows (its last visible
// pixel maps onto the view's width, as in the composer), on the same number
// of threads; argument 1 adds the 16-to-8-bit conversion.
void BM_OpenCVResizeRegion(benchmark::State &state)
{
    const int threads = int(state.range(0));
    cv::setNumThreads(threads > 0 ? threads : cv::getNumberOfCPUs());
    OpenWindow o;
    const MP_SRCOMPARE_DATA d = o.window->Data();
    const int vw = d.iViewWidth, vh = d.iViewHeight;
    const cv::Mat src(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(sourceImage().data()));
    const cv::Rect region(int(d.fLeft * kWidth), int(d.fTop * kHeight), vw - 1, vh - 1);
    cv::Mat out(vh, vw, CV_16UC3), out8;
    for (auto _ : state) {
        cv::resize(src(region), out, cv::Size(vw, vh), 0, 0, cv::INTER_LINEAR);
        if (state.range(1))
            out.convertTo(out8, CV_8UC3, 1.0 / 256.0);
        benchmark::DoNotOptimize(out.data);
    }
    setMegapixels(state, std::size_t(vw) * std::size_t(vh));
}
BENCHMARK(BM_OpenCVResizeRegion)
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
#endif

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MP_UI_Init("", QThread::idealThreadCount()); // as the program starts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    MP_UI_Release();
    return 0;
}
