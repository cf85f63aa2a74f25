// Every preset of the operator add-on package at full size, as saving runs
// it: the preset read from its file, the result buffer filled from a
// 24-megapixel mosaic of photographs and the whole post-processing run
// (detached, the panels at their defaults) on the core's threads.
//
// Each preset is one benchmark, "Preset/<file name without prefix>", so
// that --benchmark_filter=<regex> runs a subset. The program ends with a
// table of the slowest presets (MP_BENCH_SLOWEST, ten unless set; 0: all)
// by CPU time, which is what compares on a shared machine, with the wall
// time beside it and a hash of each result: equal hashes before and after
// a change mean the change kept the result's bits. MP_BENCH_THREADS sets
// the core's threads (8 unless set); MP_BENCH_KERNEL_OUTPUT=1 lets the
// kernels print their timing lines.
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"
#include "bench/BenchTextures.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "platform/Paths.h"
#include "processing/PostProcessing.h"
#include "resources/generate/AddonPackage.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace mpbench;

struct SPresetTime {
    std::string file, name;
    double wall = 0.0, cpu = 0.0;
    std::uint64_t hash = 0;
    bool failed = false;
};

std::vector<SPresetTime> &presetTimes()
{
    static std::vector<SPresetTime> rows;
    return rows;
}

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + 1e-9 * double(ts.tv_nsec);
}

// FNV-1a over the 64-bit words of the picture (and the bytes of a tail).
std::uint64_t pictureHash(const std::uint16_t *px, std::size_t samples)
{
    std::uint64_t h = 14695981039346656037ull;
    const std::size_t words = samples / 4;
    for (std::size_t i = 0; i < words; ++i) {
        std::uint64_t w;
        std::memcpy(&w, px + 4 * i, 8);
        h = (h ^ w) * 1099511628211ull;
    }
    for (std::size_t i = 4 * words; i < samples; ++i)
        h = (h ^ px[i]) * 1099511628211ull;
    return h;
}

QString packageSettingsFolder()
{
    return platform::programDataFolder() + "addons/" + addonpackage::kFolder + "/settings/";
}

void runPreset(benchmark::State &state, const QString &path, const std::string &file)
{
    CoreThreads threads(compareThreads());
    const std::vector<std::uint16_t> &picture = photoMosaic24RGB48();
    const QSize size(kWidth, kHeight);
    SPresetTime row;
    row.file = file;
    for (auto _ : state) {
        state.PauseTiming();
        CPostProcessing preset;
        preset.SetSettingsPath(path);
        row.failed = !preset.FromSettings();
        row.name = preset.GetStoredDisplayName().toStdString();
        row.failed = row.failed || !CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(picture.data()), size, size, false);
        state.ResumeTiming();
        const double c0 = processCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        if (!row.failed)
            preset.ProcessDetached(unsigned(kWidth), unsigned(kHeight), false, SPostProcessingSettings(), nullptr);
        row.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        row.cpu = processCpuSeconds() - c0;
    }
    row.failed = row.failed || CPostProcessing::IsBufferIncomplete() || !CPostProcessing::GetBuffer();
    if (!row.failed)
        row.hash = pictureHash(CPostProcessing::GetBuffer(), kPixels * 3);
    else
        state.SkipWithError("the preset could not be read or run");
    state.counters["cpu_s"] = row.cpu;
    setMegapixels(state, kPixels);
    presetTimes().push_back(row);
}

// One benchmark a preset file of the package, in file-name order.
int registerPresets()
{
    const QDir dir(packageSettingsFolder());
    const QStringList files = dir.entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    for (const QString &f : files) {
        QString shortName = f;
        shortName.remove(0, int(std::strlen(addonpackage::kPresetPrefix)));
        shortName.chop(4);
        const std::string file = shortName.toStdString();
        benchmark::RegisterBenchmark(("Preset/" + file).c_str(),
                                     [path = dir.filePath(f), file](benchmark::State &s) { runPreset(s, path, file); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
    }
    return int(files.size());
}

void printSlowest()
{
    std::vector<SPresetTime> rows = presetTimes();
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end(), [](const SPresetTime &a, const SPresetTime &b) { return a.cpu > b.cpu; });
    const char *e = std::getenv("MP_BENCH_SLOWEST");
    const int want = e ? std::atoi(e) : 10;
    const std::size_t n = want > 0 ? std::min(rows.size(), std::size_t(want)) : rows.size();
    std::printf("\nThe %zu slowest of %zu package presets at %d x %d on %d threads, by CPU time\n%s\n", n, rows.size(),
                kWidth, kHeight, compareThreads(), machineLine().c_str());
    std::printf("| Preset | File | Wall s | CPU s | Result hash |\n|---|---|---|---|---|\n");
    for (std::size_t k = 0; k < n; ++k) {
        const SPresetTime &r = rows[k];
        std::printf("| %s | %s | %.2f | %.2f | %s |\n", r.name.c_str(), r.file.c_str(), r.wall, r.cpu,
                    r.failed ? "failed" : QString::number(qulonglong(r.hash), 16).rightJustified(16, '0').toLatin1().constData());
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MP_UI_Init("", compareThreads());
    const char *output = std::getenv("MP_BENCH_KERNEL_OUTPUT");
    MP_UI_SetShowExecuteKernelOutput(output && std::atoi(output) > 0 ? 1 : 0);
    CPostProcessing::Environment().reportProgress = [](int, float, const QString &) {};
    CPostProcessing::Environment().showCritical = [](const QString &, const QString &text) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    };
    registerCopyFloor(kPixels);
    if (registerPresets() == 0) {
        std::fprintf(stderr, "No presets in %s: build the add-on package (target mp_addon_package)\n",
                     packageSettingsFolder().toLocal8Bit().constData());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    loadSystemTextures();
    int photos = 0;
    photoMosaic24RGB48(&photos);
    std::printf("Picture: a mosaic of %d photographs (of 6)\n", photos);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSlowest();
    CPostProcessing::DeleteBuffer();
    return 0;
}
