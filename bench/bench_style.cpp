// The interface theme: one switch between two preset themes on the full
// main window, shown offscreen, through the style menu entry (the sheets
// rebuilt from their codes, set and repolished, the docks and the start
// page restyled, then the pending events and one repaint done); and one
// painting of the colour-theme window's field by the calculation core.
// Times per call; the goal for a switch is under 250 ms.
#include "app/HDRMainWindow.h"
#include "core/init/MP_init.h"
#include "core/views/MP_drawings.h"
#include "platform/Paths.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

namespace {

void BM_ThemeSwitch(benchmark::State &state)
{
    HDRMainWindow::SetScreenGeometryProvider([] { return QRect(0, 0, 1920, 1080); });
    HDRMainWindow::SetRescueQuestionHandler([] { return false; });
    auto window = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("bench"));
    window->resize(1600, 1000);
    window->show();
    QCoreApplication::processEvents();
    QAction *themes[2] = {window->styleSheet4Act, window->styleSheet1Act};
    int k = 0;
    for (auto _ : state) {
        themes[k++ % 2]->trigger();
        QCoreApplication::processEvents();
        window->repaint();
    }
    state.counters["switches"] = k;
    window->hide();
}
BENCHMARK(BM_ThemeSwitch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The field at the window's size, 350 x 150, with its marker.
void BM_PaintColourField(benchmark::State &state)
{
    const int w = 350, h = 150;
    std::vector<std::uint32_t> field(size_t(w) * h);
    int k = 0, colour = 0;
    for (auto _ : state) {
        colour ^= MP_UI_paintStyleColorSelect(field.data(), w, h, w, k & 1, 0.25f + 0.001f * float(k % 100), 0.5f);
        ++k;
    }
    benchmark::DoNotOptimize(colour);
}
BENCHMARK(BM_PaintColourField)->Unit(benchmark::kMicrosecond);

// The starting position's search on the 400 x 100 grid, done at every
// opening of the window.
void BM_FindColourPosition(benchmark::State &state)
{
    float x = 0, y = 0;
    int k = 0;
    for (auto _ : state) {
        MP_UI_getStyleColorSelectPos(400, 100, 0x5f5f5f + (k++ % 7), 0, &x, &y);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_FindColourPosition)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    QDir().mkpath(platform::userFolder());
    MP_UI_Init("", QThread::idealThreadCount());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    MP_UI_Release();
    return 0;
}
