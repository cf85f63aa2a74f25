// The road of one picture through the main window: start to the first
// window shown, one slider release on the sharpening panel to the new
// preview pixmap, and the project's save and load, on a 24-megapixel
// photograph made from a natural one.
// Opening and saving have their own benchmarks (bench_open, bench_saving).
#include "app/HDRMainWindow.h"
#include "bench/BenchCommon.h"
#include "core/init/MP_init.h"
#include "platform/Paths.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "images/exposureseries.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <FreeImage.h>
#include <QThread>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace mpbench;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The elephants wallpaper scaled to 6000 x 4000 (empty when not installed).
const QString &photo24()
{
    static const QString path = [] {
        const QByteArray source = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg";
        FIBITMAP *src = FreeImage_Load(FIF_JPEG, source.constData(), 0);
        if (!src)
            return QString();
        FIBITMAP *scaled = FreeImage_Rescale(src, kWidth, kHeight, FILTER_BILINEAR);
        FreeImage_Unload(src);
        const QString p = folder().path() + "/elephants_24mp.jpg";
        const bool ok = scaled && FreeImage_Save(FIF_JPEG, scaled, QFile::encodeName(p).constData(), 90);
        if (scaled)
            FreeImage_Unload(scaled);
        return ok ? p : QString();
    }();
    return path;
}

void hooks()
{
    HDRMainWindow::SetScreenGeometryProvider([] { return QRect(0, 0, 1920, 1080); });
    HDRMainWindow::SetRescueQuestionHandler([] { return false; });
    HDRMainWindow::SetSaveQuestionHandler([](bool) { return 0; }); // "Nein": the next picture replaces this one
}

// The main window built, shown and painted once.
void BM_StartToFirstWindow(benchmark::State &state)
{
    hooks();
    for (auto _ : state) {
        HDRMainWindow window(-1, QString(), QStringLiteral("bench"));
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_StartToFirstWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The main window shown with the 24-megapixel photograph opened; null (and
// the benchmark skipped) when the natural photographs are not installed.
std::unique_ptr<HDRMainWindow> windowWithPhoto(benchmark::State &state)
{
    if (photo24().isEmpty()) {
        state.SkipWithError("the natural photographs are not installed");
        return nullptr;
    }
    hooks();
    auto window = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("bench"));
    window->m_bTexturesLoaded = true;
    window->resize(1600, 1000);
    window->show();
    window->loadImage(photo24(), true);
    return window;
}

// One slider release on the sharpening panel of the main window to the new
// preview pixmap in the central view, on a 24-megapixel photograph made
// from a natural one: the panel is put on the general-sharpness preset
// "Schärfe verbessern" through its category button and preset box, then
// the intensity slider is pressed, moved and released as a user does.
void BM_SliderReleaseToPreview(benchmark::State &state)
{
    std::unique_ptr<HDRMainWindow> opened = windowWithPhoto(state);
    if (!opened)
        return;
    HDRMainWindow &window = *opened;
    HDRPostProcessingDockWidget *dock = window.m_pPostProcessingDockWidget;
    auto pixmapKey = [&] { return window.m_pImagePreview->PreviewLabel()->pixmap().cacheKey(); };
    // Waits for a pixmap other than `before` in the central view.
    auto waitForNew = [&](qint64 before) {
        QElapsedTimer t;
        t.start();
        while (pixmapKey() == before && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return pixmapKey() != before;
    };
    dock->m_pSharpenPresetCat2Button->click();
    GUI::CComboBox *presets = dock->m_pSharpenPresetComboBox;
    qint64 before = pixmapKey();
    presets->setCurrentIndex(presets->findData(5));
    waitForNew(before);
    QSlider *slider = dock->m_pSharpenCat1IntensitySlider->GetInnerSlider();
    int shown = 0, k = 0;
    for (auto _ : state) {
        before = pixmapKey();
        slider->setSliderDown(true);
        slider->setValue(40 + (k++ % 2) * 10); // a new value every time
        slider->setSliderDown(false);
        shown += waitForNew(before) ? 1 : 0;
    }
    state.counters["pixmaps shown"] = shown;
    state.counters["preview width"] = window.m_pExposureSeries ? window.m_pExposureSeries->m_iWidthPrev : 0;
}
BENCHMARK(BM_SliderReleaseToPreview)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

// The project of the opened 24-megapixel photograph: saved through the
// window's project save, then opened through its project open up to the
// result in the central view.
void BM_ProjectSaveAndLoad(benchmark::State &state)
{
    std::unique_ptr<HDRMainWindow> opened = windowWithPhoto(state);
    if (!opened)
        return;
    HDRMainWindow &window = *opened;
    const QString project = folder().path() + "/elephants.varnookProject";
    const bool load = state.range(0) == 1;
    if (load && !window.SaveProjectFromFilePath(project)) {
        state.SkipWithError("the project could not be saved");
        return;
    }
    int done = 0;
    for (auto _ : state) {
        if (!load) {
            done += window.SaveProjectFromFilePath(project) ? 1 : 0;
            continue;
        }
        window.openProject(project);
        QElapsedTimer t;
        t.start();
        while ((!window.m_pExposureSeries || window.m_pImagePreview->PreviewLabel()->pixmap().isNull()) &&
               t.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        done += window.m_pExposureSeries ? 1 : 0;
    }
    state.counters[load ? "projects shown" : "projects written"] = done;
}
BENCHMARK(BM_ProjectSaveAndLoad)->ArgName("load")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    QDir().mkpath(platform::userFolder());
    MP_UI_Init("", QThread::idealThreadCount()); // as the program starts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    MP_UI_Release();
    return 0;
}
