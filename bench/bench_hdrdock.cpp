// A preset of the HDR operator dock chosen on a 24-megapixel photograph in
// the series view, through the main window up to the preview shown (the dock hands its
// kernel and values to the series, the series recalculates, the view takes
// the new picture), beside the series' own recalculation alone,
// CExposureSeries::HDR(true, true), on the same series, and a plain copy of
// the picture's buffer as the floor.
#include "app/HDRMainWindow.h"
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "images/exposureseries.h"
#include "platform/Paths.h"
#include "processing/hdroperatordockwidget.h"

#include <FreeImage.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace mpbench;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The photograph at 24 megapixels as a JPEG, as the user opens it.
const QString &photoJpeg()
{
    static const QString path = [] {
        const std::vector<std::uint16_t> &rgb48 = photo24RGB48();
        FIBITMAP *b8 = FreeImage_Allocate(kWidth, kHeight, 24);
        for (int y = 0; y < kHeight; ++y) {
            BYTE *row = FreeImage_GetScanLine(b8, kHeight - 1 - y);
            const std::uint16_t *in = rgb48.data() + std::size_t(y) * kWidth * 3;
            for (int x = 0; x < kWidth; ++x) {
                row[x * 3 + FI_RGBA_RED] = BYTE(in[3 * x] >> 8);
                row[x * 3 + FI_RGBA_GREEN] = BYTE(in[3 * x + 1] >> 8);
                row[x * 3 + FI_RGBA_BLUE] = BYTE(in[3 * x + 2] >> 8);
            }
        }
        const QString p = folder().path() + "/photo24.jpg";
        FreeImage_Save(FIF_JPEG, b8, QFile::encodeName(p).constData(), 90);
        FreeImage_Unload(b8);
        return p;
    }();
    return path;
}

// One shown main window with the photograph opened, shared by the
// benchmarks so that both time the same series; closed by main before the
// core is released.
std::unique_ptr<HDRMainWindow> g_window;

HDRMainWindow &window()
{
    if (!g_window) {
        HDRMainWindow::SetScreenGeometryProvider([] { return QRect(0, 0, 1920, 1080); });
        HDRMainWindow::SetRescueQuestionHandler([] { return false; });
        HDRMainWindow::SetSaveQuestionHandler([](bool) { return 0; });
        g_window = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("bench"));
        g_window->m_bTexturesLoaded = true;
        g_window->resize(1600, 1000);
        g_window->show();
        g_window->loadImage(photoJpeg(), true);
        // The series view, where the dock is shown: Bearbeiten >
        // "Tonemapping/Post-Processing" unchecked.
        if (g_window->postProcessingAct && g_window->postProcessingAct->isChecked())
            g_window->postProcessingAct->trigger();
        QCoreApplication::processEvents();
    }
    return *g_window;
}

// Two presets of one operator in turn: every click changes the values, so
// every click recalculates. Argument 1: the display's plain way (every style
// sheet set again, the picture copied out of the display buffer), the
// reference the fast way is compared with.
void BM_PresetClickToShownPreview(benchmark::State &state)
{
    const bool plain = state.range(0) != 0;
    GUI::SetPlainDisplay(plain);
    HDRMainWindow &w = window();
    HDROperatorDockWidget *dock = w.m_pHDROperatorDock;
    if (!dock || !w.m_pExposureSeries) {
        state.SkipWithError("the photograph did not open");
        return;
    }
    const int presets[2] = {dock->m_pPresetComboBox->findText(QStringLiteral("HDR Preset Entropie weich")),
                            dock->m_pPresetComboBox->findText(QStringLiteral("HDR Preset Entropie sehr weich"))};
    if (presets[0] < 0 || presets[1] < 0) {
        state.SkipWithError("the presets are missing");
        return;
    }
    int k = 0;
    for (auto _ : state) {
        dock->m_pPresetComboBox->setCurrentIndex(presets[k++ % 2]);
        QCoreApplication::processEvents();
    }
    GUI::SetPlainDisplay(false);
    state.SetLabel(QString::asprintf("%s, %dx%d, preview mode %s, dock %s", plain ? "plain" : "fast",
                                     w.m_pExposureSeries->m_iWidth,
                                     w.m_pExposureSeries->m_iHeight,
                                     w.m_pExposureSeries->m_iWidthPrev < w.m_pExposureSeries->m_iWidth ? "on" : "off",
                                     dock->isVisible() ? "shown" : "hidden")
                       .toStdString());
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_PresetClickToShownPreview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The series' recalculation alone, on the same series.
void BM_SeriesHDRAlone(benchmark::State &state)
{
    HDRMainWindow &w = window();
    CExposureSeries *series = w.m_pExposureSeries;
    if (!series) {
        state.SkipWithError("the photograph did not open");
        return;
    }
    for (auto _ : state)
        series->HDR(true, true);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_SeriesHDRAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    QDir().mkpath(platform::userFolder());
    MP_UI_Init("", QThread::idealThreadCount());
    MP_UI_SetShowExecuteKernelOutput(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_window.reset();
    MP_UI_Release();
    return 0;
}
