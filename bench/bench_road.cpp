// The road of one picture through the main window: start to the first
// window shown, one slider release on the sharpening panel to the new
// preview pixmap, and the project's save and load, on a 24-megapixel
// photograph made from a natural one. The start is measured as a user
// waits for it: a new process that runs the program's own start-up (the
// application object, the core, the splash screen, the main window),
// timed from the moment it is launched to its first painted splash screen
// and its first painted main window.
// Opening and saving have their own benchmarks (bench_open, bench_saving).
#include "app/HDRApplication.h"
#include "app/HDRMainWindow.h"
#include "app/ProgramInfo.h"
#include "app/Startup.h"
#include "bench/BenchCommon.h"
#include "bench/BenchMainWindow.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_scratch.h"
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
#include <QProcess>
#include <QPushButton>
#include <QSplashScreen>
#include <QTimer>
#include <QSlider>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include <unistd.h>
#include <memory>

namespace {

using namespace mpbench;

// ---- Start ------------------------------------------------------------------
// The child process of the start measurement runs the program's main with
// an event filter that reports the first paint of the splash screen and of
// the main window on standard error (the start-up log takes standard
// output over while the splash screen is up), then ends the event loop.
constexpr char kChildSwitch[] = "--mp-start-child";
constexpr char kSplashPainted[] = "MP-START splash painted";
constexpr char kWindowPainted[] = "MP-START main window painted";

class FirstPaints : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget *w = static_cast<QWidget *>(watched)->window();
            if (!m_splash && qobject_cast<QSplashScreen *>(w)) {
                m_splash = true;
                report(kSplashPainted);
            }
            if (!m_window && qobject_cast<HDRMainWindow *>(w)) {
                m_window = true;
                report(kWindowPainted);
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    static void report(const char *line)
    {
        const std::string text = std::string("\n") + line + "\n";
        if (::write(STDERR_FILENO, text.data(), text.size()) < 0)
            std::perror("start report");
    }
    bool m_splash = false, m_window = false;
};

int startChild(int argc, char **argv)
{
    // As the program's main does.
    const double startTime = MP_UI_GetActualTime();
    const QString programId = ProgramInfo::ProgramId();
    int childArgc = 1;
    (void)argc;
    HDRApplication app(childArgc, argv, programId);
    FirstPaints paints;
    app.installEventFilter(&paints);
    return RunProgram(app, app.arguments(), startTime, programId);
}

// Launches the start child with HOME at `home` and returns the
// milliseconds from the launch to its two reports (negative when one did
// not come within a minute).
std::pair<double, double> timeStart(const QString &home)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QString::fromLatin1(kChildSwitch)});
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setReadChannel(QProcess::StandardError);
    QElapsedTimer t;
    t.start();
    child.start();
    double splash = -1.0, window = -1.0;
    QByteArray pending;
    while (window < 0.0 && t.elapsed() < 60000) {
        if (!child.waitForReadyRead(1000) && child.state() == QProcess::NotRunning)
            break;
        child.readAllStandardOutput();
        pending += child.readAllStandardError();
        int nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(nl).trimmed();
            pending.remove(0, nl + 1);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (line == kSplashPainted && splash < 0.0)
                splash = ms;
            if (line == kWindowPainted)
                window = ms;
        }
    }
    if (!child.waitForFinished(30000))
        child.kill(), child.waitForFinished(5000);
    return {splash, window};
}

// From the launch of a new process running the program's start-up to its
// first painted splash screen and main window (the main window comes
// after the splash screen's fixed time, kSplashDelayMs, which is also
// reported without it). The per-user folder of one temporary HOME is
// written by a first start before timing, so that the timed starts are
// not first starts.
void BM_StartToFirstWindow(benchmark::State &state)
{
    QTemporaryDir home;
    timeStart(home.path());
    double splash = 0.0, window = 0.0;
    int done = 0;
    for (auto _ : state) {
        const auto [s, w] = timeStart(home.path());
        state.SetIterationTime(w / 1000.0);
        if (s >= 0.0 && w >= 0.0)
            splash += s, window += w, ++done;
    }
    if (done == 0) {
        state.SkipWithError("the start child reported no painted main window");
        return;
    }
    state.counters["splash ms"] = splash / done;
    state.counters["main window ms"] = window / done;
    state.counters["main window without the splash time ms"] = window / done - double(kSplashDelayMs);
}
BENCHMARK(BM_StartToFirstWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The main window shown with the 24-megapixel photograph opened; null (and
// the benchmark skipped) when the natural photographs are not installed.
std::unique_ptr<HDRMainWindow> windowWithPhoto(benchmark::State &state)
{
    if (elephants24Jpeg().isEmpty()) {
        state.SkipWithError("the natural photographs are not installed");
        return nullptr;
    }
    answerMainWindowQuestions();
    auto window = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("bench"));
    window->m_bTexturesLoaded = true;
    window->resize(1600, 1000);
    window->show();
    window->loadImage(elephants24Jpeg(), true);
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
        // A value not used before: the engine keeps the results of earlier
        // runs, and going back to a value would time a remembered result.
        slider->setValue(40 + (k++ % 50));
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
    const QString project = benchFolder().path() + "/elephants.varnookProject";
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
    // The heap is on large pages as in the program: every benchmark
    // program restarts itself so while it is loaded (BenchMachine.cpp).
    if (argc > 1 && std::strcmp(argv[1], kChildSwitch) == 0)
        return startChild(argc, argv);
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
