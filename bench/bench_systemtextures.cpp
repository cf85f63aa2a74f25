// The system textures of the operator add-on's families: every row of the
// texture table (583 rows, 566 slots) from the program's textures folder
// as the build draws it (TIFF files, 711 MB in the store), every slot
// marked needed, read with one LoadTexture call per row as the main
// window read them, and by the loader that decodes the files side by side
// on 8 threads and on as many as the calculations use. The figures tell
// whether the store ends the same, bit for bit, as with one call per row
// and as with every file decoded through the image library (the first
// run, which also gives that way's time).
//
// Then a start of the program with a photograph named on the command line
// (a 2560 x 1600 MATE wallpaper), as the user's road meets it after the
// add-on was imported and the program restarted: from the launch of a new
// process to its "Startup-Time" line, printed when the main window is
// built with the photo shown and its first calculation done (the splash
// screen stays up for its fixed time after that), beside the same start
// without the add-on. The program's own figure (from its main) is given
// too. Run it under taskset to see an 8-core machine; with
// MP_BENCH_START_STEPS=1 it shows the program's step lines of each start,
// with 2 its whole start-up log.
#include "app/Addons.h"
#include "app/HDRApplication.h"
#include "app/HDRMainWindow.h"
#include "app/ProgramInfo.h"
#include "app/Startup.h"
#include "bench/BenchCommon.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_scratch.h"
#include "core/pixels/MP_display.h"
#include "core/runtime/MP_textures.h"
#include "editors/SystemTextures.h"
#include "editors/TextureLoader.h"
#include "images/ImageFileAccess.h"
#include "platform/Paths.h"
#include "resources/generate/AddonPackage.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace mpbench;

// ---- Loading the textures ----------------------------------------------------

const std::vector<textures::SSystemTexture> &allRows()
{
    static const std::vector<textures::SSystemTexture> rows = [] {
        std::vector<textures::SSystemTexture> r;
        textures::STextureFamilies all{true, true, true, true, true, true};
        textures::RunSystemTextureTable(all, [&r](const textures::SSystemTexture &row) { r.push_back(row); });
        return r;
    }();
    return rows;
}

// An empty store with every slot of the table marked needed.
void emptyStore()
{
    MP_UI_InitTexturesData();
    for (const textures::SSystemTexture &row : allRows())
        MP_UI_SetTextureNeeded(row.iSlot, 1);
}

// FNV-1a over every slot's size, type, item size and bytes.
std::uint64_t storeHash()
{
    std::uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void *p, std::size_t n) {
        const auto *b = static_cast<const unsigned char *>(p);
        for (std::size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    for (int i = 0; i < MP_MAX_TEXTURES; ++i) {
        const int fields[4] = {MP_UI_GetTextureSizeX(i), MP_UI_GetTextureSizeY(i), MP_UI_GetTextureTyp(i),
                               MP_UI_GetTextureItemsize(i)};
        const void *data = MP_UI_GetTexturePointer(i);
        add(fields, sizeof fields);
        if (data)
            add(data, std::size_t(fields[0]) * std::size_t(fields[1]) * std::size_t(fields[3]));
    }
    return h;
}

// User and system time of the whole process, every thread's.
double processCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void loadOneByOne()
{
    const textures::STextureFolders folders = textures::DefaultFolders();
    for (const textures::SSystemTexture &row : allRows())
        textures::LoadTexture(folders, QString::fromStdString(row.sName), row.iSlot, row.iWidth, row.iHeight, 6,
                              row.iType, 0, row.bRGB888 ? 1 : 0, [](float) {});
}

std::uint64_t &oneByOneHash()
{
    static std::uint64_t hash = 0;
    return hash;
}

// Every row as the image library decodes it (FreeImage's picture, turned
// into RGB48, then packed where the row packs), one after another: what
// the loader must leave in the store, whichever way it reads the files.
void loadThroughTheImageLibrary()
{
    const textures::STextureFolders folders = textures::DefaultFolders();
    for (const textures::SSystemTexture &row : allRows()) {
        const QString path = textures::ChooseTextureFile(folders, QString::fromStdString(row.sName));
        if (!path.endsWith(QStringLiteral(".tif")) && !path.endsWith(QStringLiteral(".jpg"))) {
            // Raw dumps (the grain) are copied as they are.
            textures::LoadTexture(folders, QString::fromStdString(row.sName), row.iSlot, row.iWidth, row.iHeight, 6,
                                  row.iType, 0, row.bRGB888 ? 1 : 0);
            continue;
        }
        MP_UI_AllocTextureData(row.iSlot, row.iWidth, row.iHeight, 6, row.iType);
        auto *data = static_cast<std::uint16_t *>(MP_UI_GetTexturePointer(row.iSlot));
        if (!data)
            continue;
        if (LoadImageToRGB48Buffer(path, row.iWidth, row.iHeight, data, nullptr, nullptr, false) != 0)
            std::memset(data, 0, std::size_t(row.iWidth) * std::size_t(row.iHeight) * 6);
        if (row.bRGB888) {
            auto *packed = static_cast<std::uint8_t *>(std::malloc(std::size_t(row.iWidth) * row.iHeight * 3));
            if (packed) {
                MP_UI_ConvertRGB48toRGB888(row.iWidth, row.iHeight, data, packed);
                MP_UI_SetTextureData(row.iSlot, row.iWidth, row.iHeight, packed, 3);
            }
        }
    }
}

std::uint64_t &libraryHash()
{
    static std::uint64_t hash = 0;
    return hash;
}

// Arg -2: every row through the image library (the reference); 0: one
// LoadTexture per row; otherwise LoadTextures on that many threads (-1:
// the calculations' thread count).
void BM_SystemTextures(benchmark::State &state)
{
    const bool library = state.range(0) == -2;
    const int threads = library ? 0 : state.range(0) < 0 ? MP_UI_GetIdealThreadCount() : int(state.range(0));
    if (!QFileInfo::exists(textures::DefaultFolders().sProgram + "an_frame01.tif")) {
        state.SkipWithError("the system textures are not drawn (target mp_textures)");
        return;
    }
    int reports = 0;
    double cpu = 0.0;
    for (auto _ : state) {
        emptyStore();
        reports = 0;
        const double cpu0 = processCpuSeconds();
        QElapsedTimer t;
        t.start();
        if (library)
            loadThroughTheImageLibrary();
        else if (threads == 0)
            loadOneByOne();
        else
            textures::LoadTextures(textures::DefaultFolders(), allRows(), threads, [&reports](float) { ++reports; });
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        cpu += processCpuSeconds() - cpu0;
    }
    // The processor time of every thread: over the cores of a quiet
    // machine, the least the load can take there.
    state.counters["CPU ms all threads"] = cpu * 1000.0 / double(state.iterations());
    const std::uint64_t hash = storeHash();
    if (library)
        libraryHash() = hash;
    else if (threads == 0)
        oneByOneHash() = hash;
    state.counters["threads"] = threads;
    state.counters["store MB"] = MP_UI_GetTextureMemory() / 1048576.0;
    if (!library && libraryHash() != 0)
        state.counters["same bits as the image library"] = hash == libraryHash() ? 1 : 0;
    if (threads != 0) {
        state.counters["progress reports"] = reports;
        if (oneByOneHash() != 0)
            state.counters["same bits as one by one"] = hash == oneByOneHash() ? 1 : 0;
    }
    MP_UI_InitTexturesData();
}
BENCHMARK(BM_SystemTextures)
    ->ArgName("threads")
    ->Arg(-2)
    ->Arg(0)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Arg(-1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// ---- Start to the first photo -----------------------------------------------

constexpr char kChildSwitch[] = "--mp-photo-start-child";
constexpr char kPhoto[] = "/usr/share/backgrounds/mate/nature/Aqua.jpg";

// The program's main with the photo on its command line; the child ends
// once its main window is painted (after the splash screen's time).
int startChild(char **argv)
{
    const double startTime = MP_UI_GetActualTime();
    const QString programId = ProgramInfo::ProgramId();
    char *childArgv[] = {argv[0], argv[2], nullptr};
    int childArgc = 2;
    HDRApplication app(childArgc, childArgv, programId);
    QTimer quitter;
    QObject::connect(&quitter, &QTimer::timeout, &app, [&app] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<HDRMainWindow *>(w) && w->isVisible())
                app.quit();
    });
    quitter.start(50);
    return RunProgram(app, app.arguments(), startTime, programId);
}

struct SStart {
    double launchToLineMs = -1.0; // measured here
    double programMs = -1.0;      // the program's own "Startup-Time"
};

SStart timeStart(const QString &home)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QString::fromLatin1(kChildSwitch), QString::fromLatin1(kPhoto)});
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    child.start();
    SStart result;
    QByteArray pending;
    while (result.programMs < 0.0 && t.elapsed() < 120000) {
        if (!child.waitForReadyRead(1000) && child.state() == QProcess::NotRunning)
            break;
        child.readAllStandardError();
        pending += child.readAllStandardOutput();
        int nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(nl).trimmed();
            pending.remove(0, nl + 1);
            if (line.startsWith("Startup-Time: ")) {
                result.launchToLineMs = double(t.nsecsElapsed()) / 1e6;
                result.programMs = line.mid(14).split(' ').value(0).toDouble();
            }
        }
    }
    if (!child.waitForFinished(60000))
        child.kill(), child.waitForFinished(5000);
    // MP_BENCH_START_STEPS=1 shows the program's own step lines of the
    // start ("<ms> ms - <step>", from its start-up log), to see where the
    // time goes; 2 shows the whole log.
    if (qEnvironmentVariableIntValue("MP_BENCH_START_STEPS")) {
        QFile log(QDir(home).filePath(QString::fromUtf8(platform::kUserFolderName)) + "/startup.log");
        if (log.open(QIODevice::ReadOnly))
            for (const QByteArray &line : log.readAll().split('\n'))
                if (line.contains(" ms - ") || qEnvironmentVariableIntValue("MP_BENCH_START_STEPS") > 1)
                    std::fprintf(stderr, "  %s\n", line.trimmed().constData());
    }
    return result;
}

// Arg 0: no add-on; 1: the operator add-on package imported. A first start
// writes the per-user folder before the add-on is imported and before the
// timed starts, so that these are not first starts.
void BM_StartToFirstPhoto(benchmark::State &state)
{
    const bool addon = state.range(0) != 0;
    const QString descriptor = platform::programDataFolder() + "addons/" + addonpackage::kFolder + "/" +
                               addonpackage::kDescriptor;
    if (!QFileInfo::exists(kPhoto) || (addon && !QFileInfo::exists(descriptor))) {
        state.SkipWithError("the photo or the add-on package is missing (target mp_addon_package)");
        return;
    }
    QTemporaryDir home;
    timeStart(home.path());
    if (addon) {
        const QString user = QDir(home.path()).filePath(QString::fromUtf8(platform::kUserFolderName)) + "/";
        if (addons::import(user, descriptor).outcome != addons::EImport::Imported) {
            state.SkipWithError("the add-on package was not imported");
            return;
        }
    }
    double launch = 0.0, program = 0.0;
    int done = 0;
    for (auto _ : state) {
        const SStart s = timeStart(home.path());
        state.SetIterationTime(s.launchToLineMs / 1000.0);
        if (s.programMs >= 0.0)
            launch += s.launchToLineMs, program += s.programMs, ++done;
    }
    if (done == 0) {
        state.SkipWithError("the start child printed no Startup-Time line");
        return;
    }
    state.counters["launch to photo ms"] = launch / done;
    state.counters["program Startup-Time ms"] = program / done;
}
BENCHMARK(BM_StartToFirstPhoto)
    ->ArgName("addon")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && std::strcmp(argv[1], kChildSwitch) == 0)
        return startChild(argv);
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
