// The selective painter's image view on a 24-megapixel photograph in a
// 1400 x 900 view (the fitted size of the editor on a full-HD screen):
// - one mouse move inside a stroke (brush footprint, dab on the mask, the
//   mask display around the dab and the repaint of the two brush squares),
//   which should fit in 16 ms, beside a plain QPainter repaint of the same
//   squares with the same picture;
// - the full display update (RGB48 to 32-bit conversion of the result and
//   a full repaint) beside a plain single-threaded RGB48 to ARGB loop.
#include "bench/BenchCommon.h"
#include "bench/BenchSelectivePainter.h"
#include "core/init/MP_init.h"
#include "editors/selectivepainter/SePa_Image.h"
#include "gui/widgets/HDRCursor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

const CSePa_MaskDescription kMask(CSePa_MaskDescription::eMT_STANDARD, 0u);
const QSize kView(1400, 900);

struct Rig
{
    BenchPainterHost host{kMask, 100, 1.0f, 0.0f, 0.0f, false};
    CSePa_Image view{&host};

    Rig()
    {
        QObject::connect(&view, &CSePa_Image::SigUpdate, [this](quint32 f) { view.Update(f); });
        view.resize(kView);
        view.show();
        QApplication::processEvents();
        view.Init();
        view.Update(eUPDATE_RESULT | eUPDATE_SOURCE);
    }
    void move(QPoint p)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), view.mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&view, &e);
    }
};

// Built at the first use and dropped before the core and the application
// are released.
std::unique_ptr<Rig> g_rig;
Rig &rig()
{
    if (!g_rig) g_rig = std::make_unique<Rig>();
    return *g_rig;
}

// Mouse positions along a line and back, 8 view pixels apart (about 35
// image pixels at the fitted scale): every move lays a dab.
QPoint pathPoint(std::int64_t i)
{
    const int n = 100;
    const int k = int(i % (2 * n));
    const int x = 300 + 8 * (k < n ? k : 2 * n - k);
    return QPoint(x, 450);
}

void BM_DrawMove(benchmark::State &state)
{
    Rig &r = rig();
    r.host.Painter().SetActive(CSePa_Painter::eMODE_ADD, -1);
    r.move(pathPoint(0));
    r.host.Painter().BeginDrawBlock();
    std::int64_t i = 1;
    for (auto _ : state)
        r.move(pathPoint(i++));
    state.counters["dabs"] = double(r.host.Painter().GetCommittedCount());
    r.host.Painter().SetActive(CSePa_Painter::eMODE_NONE, -1);
}
BENCHMARK(BM_DrawMove)->Unit(benchmark::kMillisecond)->UseRealTime();

// The view's share of a move: only the repaint of the two brush squares
// (picture, mask layer, brush outline and preview), the brush kept.
void BM_ViewSquareRepaint(benchmark::State &state)
{
    Rig &r = rig();
    r.host.Painter().SetActive(CSePa_Painter::eMODE_ADD, -1);
    r.move(pathPoint(0));
    for (auto _ : state)
        r.view.Update(eUPDATE_PARTIAL);
    r.host.Painter().SetActive(CSePa_Painter::eMODE_NONE, -1);
}
BENCHMARK(BM_ViewSquareRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same two squares repainted by a widget that only draws the display
// picture scaled into the same rectangle.
class PlainView : public QWidget
{
public:
    const QImage *image = nullptr;
    QRect target;
    std::int64_t paints = 0;
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter p(this);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(target, *image);
    }
};

void BM_PlainSquareRepaint(benchmark::State &state)
{
    Rig &r = rig();
    PlainView plain;
    plain.image = &r.view.GetImage();
    plain.target = r.view.GetImageRect();
    plain.resize(kView);
    plain.show();
    QApplication::processEvents();
    if (!plain.testAttribute(Qt::WA_Mapped)) state.SkipWithError("the plain view is not shown");
    // Two brush squares of a 100-pixel brush at the fitted scale, grown by 2.
    const float s = r.view.GetProjectionScale();
    const int d = Helper::MathRound(140 * s) + 4;
    std::int64_t i = 1;
    for (auto _ : state) {
        const QPoint a = pathPoint(i - 1), b = pathPoint(i);
        ++i;
        QRegion region(QRect(a - QPoint(d / 2, d / 2), QSize(d, d)));
        region += QRect(b - QPoint(d / 2, d / 2), QSize(d, d));
        plain.repaint(region);
    }
    state.counters["paints"] = double(plain.paints);
}
BENCHMARK(BM_PlainSquareRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullDisplayUpdate(benchmark::State &state)
{
    Rig &r = rig();
    for (auto _ : state)
        r.view.Update(eUPDATE_RESULT);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_FullDisplayUpdate)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its repaint alone: the picture and the mask layer over the whole view.
void BM_FullRepaint(benchmark::State &state)
{
    Rig &r = rig();
    for (auto _ : state)
        r.view.Update(eUPDATE_REFRESH);
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: one plain loop, high byte of each channel into 0xFFRRGGBB.
void BM_PlainRGB48toARGB(benchmark::State &state)
{
    const std::vector<std::uint16_t> src = makeRGB48(kPixels);
    std::vector<std::uint32_t> dst(kPixels);
    for (auto _ : state) {
        const std::uint16_t *s = src.data();
        std::uint32_t *d = dst.data();
        for (std::size_t i = 0; i < kPixels; ++i, s += 3)
            d[i] = 0xFF000000u | (std::uint32_t(s[0] >> 8) << 16) | (std::uint32_t(s[1] >> 8) << 8) | (s[2] >> 8);
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_PlainRGB48toARGB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MP_UI_Init("", QThread::idealThreadCount()); // as the program starts
    HDRCursor::Init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_rig.reset();
    MP_UI_Release();
    return 0;
}
