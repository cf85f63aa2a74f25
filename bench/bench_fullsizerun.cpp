// How soon the preview's full-size run in the background ends when the next
// change stops it: the run (processing/FullSizeRun.h) of a look on a
// 24-megapixel mosaic of photographs for a preview of 2400 x 1600, stopped
// a while after its worker took the core, as a change in preview mode stops
// it. Measured from the stop request until Stop returns: the wall time and
// the process's processor time (the interface thread waits in Stop, so the
// processor time is the run's own work between the request and its end).
// On one core thread (MP_BENCH_THREADS, 1 unless set) that is one thread's
// processor time: what a kernel may spend between two looks at the request.
//
//   bench_fullsizerun [preset regex] [delays in s, comma-separated]
//
// The presets are the operator add-on package's files (name without prefix
// and ".ini"); by default the looks that take a full-size run in the
// program: Feuer, Kirlian Leuchten, Kreidezeichnung, Bleistiftzeichnung,
// Comic-Stil and Barockgemaelde. Delays default to 0.25, 1, 2 and 4 s.
// Prints the machine line and one table row a preset and delay (with the
// processor time the run had worked before the stop); a run that
// ended before its delay says so, and whether it had a result.
#include "bench/BenchCommon.h"
#include "bench/BenchMachine.h"
#include "bench/BenchPhoto.h"
#include "bench/BenchTextures.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "platform/Paths.h"
#include "processing/FullSizeRun.h"
#include "processing/PostProcessing.h"
#include "resources/generate/AddonPackage.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

namespace {

using namespace mpbench;

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

using Clock = std::chrono::steady_clock;

// Lets the interface's events run (the copy's slices, the run's end) until
// `done` or `ceiling` seconds have passed.
template <class F> bool pumpUntil(F done, double ceiling)
{
    const auto t0 = Clock::now();
    while (!done()) {
        if (std::chrono::duration<double>(Clock::now() - t0).count() > ceiling)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const char *t = std::getenv("MP_BENCH_THREADS");
    const int threads = t && std::atoi(t) > 0 ? std::atoi(t) : 1;
    MP_UI_Init("", threads);
    MP_UI_SetShowExecuteKernelOutput(0);
    CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
    CPostProcessing::Environment().showCritical = [](const QString &, const QString &text) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    };
    const QRegularExpression pick(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                           : QStringLiteral("153_Fire|130_Kirlian|151_ChalkPaint|167_PencilPaint|"
                                                            "166_ComicPaint|185_Oelbild"));
    std::vector<double> delays;
    for (const QString &d : QString::fromLatin1(argc > 2 ? argv[2] : "0.25,1,2,4").split(',', Qt::SkipEmptyParts))
        delays.push_back(d.toDouble());

    const QString folder = platform::programDataFolder() + "addons/" + addonpackage::kFolder + "/settings/";
    QStringList files;
    for (const QString &f : QDir(folder).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
        if (pick.match(f).hasMatch())
            files << f;
    if (files.isEmpty()) {
        std::fprintf(stderr, "No preset in %s matches: build the add-on package (target mp_addon_package)\n",
                     folder.toLocal8Bit().constData());
        return 1;
    }
    loadSystemTextures();
    int photos = 0;
    const std::vector<std::uint16_t> &picture = photoMosaic24RGB48(&photos);
    const QSize full(kWidth, kHeight), preview(2400, 1600);
    std::printf("%s\nPicture: a mosaic of %d photographs (of 6), %d x %d, preview %d x %d, %d core thread(s)\n\n",
                machineLine().c_str(), photos, kWidth, kHeight, preview.width(), preview.height(), threads);
    std::printf("| Preset | Stopped after s | Run CPU before ms | Stop wall ms | Stop CPU ms | Note |\n|---|---|---|---|---|---|\n");
    std::fflush(stdout);

    CFullSizeRun run(CFullSizeRun::ePreview);
    double worstCpu = 0.0;
    for (const QString &f : files) {
        CPostProcessing preset;
        preset.SetSettingsPath(QDir(folder).filePath(f));
        if (!preset.FromSettings()) {
            std::printf("| %s | | | | not read |\n", f.toLocal8Bit().constData());
            continue;
        }
        const std::string name = preset.GetStoredDisplayName().toStdString();
        for (double delay : delays) {
            const auto source = [&picture]() -> const unsigned short * { return picture.data(); };
            if (run.Start(preset, preset.RunSettings(), source, full, preview) != CFullSizeRun::eStarted) {
                std::printf("| %s | %.2f | | | not started |\n", name.c_str(), delay);
                continue;
            }
            if (!pumpUntil([&] { return run.IsRunning() || !run.IsBusy(); }, 120.0)) {
                std::printf("| %s | %.2f | | | the run did not start |\n", name.c_str(), delay);
                run.Stop();
                continue;
            }
            // The run works on the worker thread meanwhile.
            const double r0 = processCpuSeconds();
            const auto t0 = Clock::now();
            while (run.IsBusy() && std::chrono::duration<double>(Clock::now() - t0).count() < delay)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const bool ended = !run.IsBusy();
            QCoreApplication::processEvents();
            const bool result = run.HasResult();
            const double c0 = processCpuSeconds();
            const double worked = 1000.0 * (c0 - r0);
            const auto w0 = Clock::now();
            run.Stop();
            const double cpu = 1000.0 * (processCpuSeconds() - c0);
            const double wall = 1000.0 * std::chrono::duration<double>(Clock::now() - w0).count();
            if (!ended)
                worstCpu = std::max(worstCpu, cpu);
            std::printf("| %s | %.2f | %.0f | %.1f | %.1f | %s |\n", name.c_str(), delay, worked, wall, cpu,
                        !ended ? "" : (result ? "the run had ended with its result" : "the run had ended without a result"));
            std::fflush(stdout);
            run.DropResult();
            QCoreApplication::processEvents();
        }
    }
    std::printf("\nLongest stop: %.1f ms of processor time on %d core thread(s)\n", worstCpu, threads);
    run.Release();
    return 0;
}
