// The road of one picture through the main window: start to the first
// window shown, and one slider release on the post-processing dock to the
// new preview pixmap on a 24-megapixel photograph made from a natural one.
// Opening and saving have their own benchmarks (bench_open, bench_saving).
#include "app/HDRMainWindow.h"
#include "bench/BenchCommon.h"
#include "core/init/MP_init.h"
#include "platform/Paths.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <FreeImage.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

// One slider release to the next preview pixmap in the central view: the
// release ends in the post-processing dock's recalculation request with
// the values marked changed, which is what is timed here. The dock's
// sliders do not write their values into the stack yet; once they do, a
// step of the first slider followed by its release takes the place of the
// direct request.
void BM_SliderReleaseToPreview(benchmark::State &state)
{
    if (photo24().isEmpty()) {
        state.SkipWithError("the natural photographs are not installed");
        return;
    }
    hooks();
    HDRMainWindow window(-1, QString(), QStringLiteral("bench"));
    window.m_bTexturesLoaded = true;
    window.show();
    window.loadImage(photo24(), true);
    // The calculation runs on the GUI thread within the request; the new
    // pixmap is in the view when it returns.
    int shown = 0;
    for (auto _ : state) {
        window.m_pCurrentPostProcessing->m_bRecalculationPending = true; // what a changed value asks for
        window.m_pPostProcessingDockWidget->UpdatePostProcessing(true, false);
        QCoreApplication::processEvents();
        shown += window.m_pImagePreview->PreviewLabel()->pixmap().isNull() ? 0 : 1;
    }
    state.counters["pixmaps shown"] = shown;
}
BENCHMARK(BM_SliderReleaseToPreview)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    QDir().mkpath(platform::userFolder());
    MP_UI_Init("", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    MP_UI_Release();
    return 0;
}
