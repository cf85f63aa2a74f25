// Batch processing of 24-megapixel JPEG photos with a sharpening preset
// into JPEGs, in images per minute: the run's worker (a host-free series
// loaded afresh at full size, the fusion, the preset, the writer's
// temporary-and-rename) beside a plain sequential loop of FreeImage load,
// the same preset through CPostProcessing and the same writer; and the
// series model's preview load of the folder beside plain JPEG_FAST loads of
// the same files; and ImageMagick's convert over the same files (decode,
// one unsharp mask, JPEG quality 95, one process per photo), where it is
// installed. The photos are the installed nature wallpapers scaled to 24
// megapixels, generated pictures where those are missing. The count of
// images is 20, or BENCH_BATCH_IMAGES.
#include "bench/BenchCommon.h"
#include "core/init/MP_init.h"
#include "images/ImageServices.h"
#include "images/ImageWriter.h"
#include "images/exposure.h"
#include "processing/PostProcessing.h"
#include "tools/batch/BatchRun.h"
#include "tools/batch/BatchSeriesModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using namespace mpbench;

// An unset, empty or non-numeric variable reads as 0, and 0 or a negative number falls back to 20.
// The variable is read again at each call, so it must not change while the program runs.
int ImageCount()
{
    const int n = std::atoi(qgetenv("BENCH_BATCH_IMAGES").constData());
    return n > 0 ? n : 20;
}

// The source photos on disk, made once in the constructor and deleted with the temporary
// directory. The list holds either scaled wallpapers or generated pictures, never a mixture.
struct Folder {
    QTemporaryDir dir;
    QStringList files;
    Folder()
    {
        const QString nature = QStringLiteral("/usr/share/backgrounds/mate/nature/");
        const QStringList photos = QDir(nature).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
        // The wallpapers are used in rotation when there are fewer than the count asks for: with 7
        // of them, image 9 is photo 2. An empty list skips the loop and leads to the generated
        // pictures.
        for (int i = 0; i < ImageCount() && !photos.isEmpty(); ++i) {
            FIBITMAP *src = FreeImage_Load(FIF_JPEG, QFile::encodeName(nature + photos[i % photos.size()]).constData(), 0);
            // Every photo is forced to the same width and height, whatever its proportions. A
            // failed load gives a null here, which carries on to the check of ok below.
            FIBITMAP *scaled = src ? FreeImage_Rescale(src, kWidth, kHeight, FILTER_BILINEAR) : nullptr;
            if (src)
                FreeImage_Unload(src);
            const QString path = QStringLiteral("%1/IMG_%2.jpg").arg(dir.path()).arg(i, 2, 10, QLatin1Char('0'));
            const bool ok = scaled && FreeImage_Save(FIF_JPEG, scaled, QFile::encodeName(path).constData(), 90);
            if (scaled)
                FreeImage_Unload(scaled);
            // One failed load, rescale or save discards the whole list. The generated pictures
            // then start again at index 0 and overwrite files already saved under the same names.
            if (!ok) {
                files.clear();
                break;
            }
            files.append(path);
        }
        if (!files.isEmpty())
            return;
        // A smooth picture with seeded noise, as a photograph compresses;
        // each file a little different.
        FIBITMAP *b8 = FreeImage_Allocate(kWidth, kHeight, 24);
        for (int i = 0; i < ImageCount(); ++i) {
            // The seed depends on the index alone, so each run of the program generates the same
            // pictures.
            std::uint32_t s = 12345u + std::uint32_t(i);
            for (int y = 0; y < kHeight; ++y) {
                BYTE *line = FreeImage_GetScanLine(b8, y);
                for (int x = 0; x < kWidth; ++x) {
                    s = s * 1664525u + 1013904223u;
                    // The top four bits give 0 to 15, so the noise runs from -8 to 7. The
                    // generator relies on unsigned 32-bit wrap-around.
                    const int n = int(s >> 28) - 8;
                    // The mask wraps values outside a byte instead of clamping them: at x = 0 in
                    // image 0, noise of -8 is stored as 248. The image index shifts red alone.
                    line[x * 3 + FI_RGBA_RED] = BYTE((x * 255 / kWidth + n + i) & 255);
                    line[x * 3 + FI_RGBA_GREEN] = BYTE((y * 255 / kHeight + n) & 255);
                    line[x * 3 + FI_RGBA_BLUE] = BYTE(((x + y) * 255 / (kWidth + kHeight) + n) & 255);
                }
            }
            const QString path = QStringLiteral("%1/IMG_%2.jpg").arg(dir.path()).arg(i, 2, 10, QLatin1Char('0'));
            FreeImage_Save(FIF_JPEG, b8, QFile::encodeName(path).constData(), 90);
            files.append(path);
        }
        FreeImage_Unload(b8);
    }
};

Folder &folder()
{
    static Folder f;
    return f;
}

// The sharpening preset: the engine's general sharpening at a firm setting.
SPostProcessingSettings Sharpening()
{
    SPostProcessingSettings s;
    s.iSharpenCategory = 0;
    s.fCat1Intensity = 0.6f;
    s.fCat1Quality = 0.5f;
    return s;
}

// Empties and recreates a subfolder of the temporary directory, so a run never meets files left by
// an earlier one. The name must not be empty, or the path would be the photo folder itself and the
// sources would be deleted.
QString FreshTarget(const char *name)
{
    const QString target = folder().dir.path() + "/" + name;
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    return target;
}

// Twenty images in 30 seconds give 40 per minute. The count is the requested one, and a later
// iteration would replace the value of an earlier one.
void ImagesPerMinute(benchmark::State &state, double seconds)
{
    state.counters["images/min"] = benchmark::Counter(double(ImageCount()) * 60.0 / seconds);
}

void BM_BatchRun(benchmark::State &state)
{
    const SPostProcessingSettings settings = Sharpening();
    for (auto _ : state) {
        state.PauseTiming();
        SBatchRunSnapshot s;
        // Each photo becomes an item of its own with a single file, numbered in list order.
        for (int i = 0; i < folder().files.size(); ++i)
            s.items.append({quint32(i), QStringLiteral("IMG_%1").arg(i), true, {folder().files[i]}});
        s.entryCount = int(s.items.size());
        s.extension = ".jpg";
        s.targetFolder = FreshTarget("batch");
        s.preset = std::make_shared<CPostProcessing>();
        s.ppSettings = settings;
        // The plain loop takes its writer options from the same call, so both sides save with the
        // same settings.
        s.writer = ImageWriter::CurrentOptions();
        state.ResumeTiming();
        // A separate timer, because the rate is needed inside the loop. It starts after the paused
        // setup and so leaves that out.
        QElapsedTimer timer;
        timer.start();
        HDRBatchProcessThread thread(s);
        thread.start();
        // Blocks until the worker has ended, so the time spans the run from creating the thread to
        // its end.
        thread.wait();
        ImagesPerMinute(state, double(timer.elapsed()) / 1000.0);
    }
}

void BM_PlainLoop(benchmark::State &state)
{
    const SPostProcessingSettings settings = Sharpening();
    const SImageWriterOptions options = ImageWriter::CurrentOptions();
    static const SSeriesFusion kNoFusion;
    // Kept across photos: the pictures share one size, so only the first resize allocates.
    std::vector<std::uint16_t> work;
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = FreshTarget("plain");
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < folder().files.size(); ++i) {
            const QByteArray path = QFile::encodeName(folder().files[i]);
            FIBITMAP *bitmap = FreeImage_Load(FIF_JPEG, path.constData(), 0);
            const int w = int(FreeImage_GetWidth(bitmap)), h = int(FreeImage_GetHeight(bitmap));
            work.resize(std::size_t(w) * std::size_t(h) * 3);
            CExposure::own_FreeImage_ConvertToRGB16(bitmap, work.data(), true);
            FreeImage_Unload(bitmap);
            CPostProcessing preset;
            // InitBuffer and GetBuffer are static, so the picture travels through state shared by
            // the class and not through the preset object. The order set, process, fetch must
            // hold, and photos have to go through one at a time.
            CPostProcessing::InitBuffer(work.data(), QSize(w, h), QSize(w, h), false);
            preset.ProcessDetached(unsigned(w), unsigned(h), false, settings, nullptr);
            SImageWriteRequest request;
            request.fileName = QStringLiteral("%1/IMG_%2.jpg").arg(target).arg(i);
            request.image = CPostProcessing::GetBuffer();
            request.width = w;
            request.height = h;
            request.sourcePath = folder().files[i];
            // The request stores plain pointers to the options and the fusion, so both must
            // outlive the save.
            request.options = &options;
            request.fusion = &kNoFusion;
            ImageWriter::SaveImageFile(request);
        }
        ImagesPerMinute(state, double(timer.elapsed()) / 1000.0);
    }
}

// ImageMagick's convert: the distribution's own binary before any other of
// the name on the search path.
QString ImageMagick()
{
    // With a path list given, the search looks in that directory alone; the second search uses
    // PATH. The result is empty if neither finds the program.
    const QString system = QStandardPaths::findExecutable(QStringLiteral("convert"), {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("convert")) : system;
}

void BM_ImageMagick(benchmark::State &state)
{
    const QString convert = ImageMagick();
    if (convert.isEmpty()) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = FreshTarget("magick");
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < folder().files.size(); ++i) {
            const QString out = QStringLiteral("%1/IMG_%2.jpg").arg(target).arg(i);
            // Waits for the process to exit, so its start-up counts in the time. Arguments go as a
            // list without a shell, so paths need no quoting. A program that cannot start or
            // crashes also returns non-zero.
            if (QProcess::execute(convert, {folder().files[i], QStringLiteral("-unsharp"), QStringLiteral("0x1+0.6+0"),
                                            QStringLiteral("-quality"), QStringLiteral("95"), out}) != 0) {
                state.SkipWithError("convert failed");
                return;
            }
        }
        ImagesPerMinute(state, double(timer.elapsed()) / 1000.0);
    }
}

void BM_PreviewLoad(benchmark::State &state)
{
    for (auto _ : state) {
        CBatchSeriesModel model;
        bool done = false;
        // Connected before loading starts, so that an early finish is not missed.
        QObject::connect(&model, &CBatchSeriesModel::loadFinished, [&] { done = true; });
        SBatchLoadRequest request;
        request.sourcePath = folder().dir.path();
        request.matchMode = 1;
        QElapsedTimer timer;
        timer.start();
        model.startImageLoading(request);
        // No Qt event loop runs in this program, so events are delivered by hand until the signal
        // arrives. The 200 microsecond sleep keeps the wait from spinning and adds little to the
        // measured time.
        while (!done) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::usleep(200);
        }
        ImagesPerMinute(state, double(timer.elapsed()) / 1000.0);
    }
}

void BM_PlainFastLoads(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const QString &file : folder().files) {
            FIBITMAP *b = FreeImage_Load(FIF_JPEG, QFile::encodeName(file).constData(), JPEG_FAST);
            // Keeps the decoded bitmap in use for the compiler; it is freed at once, so one
            // picture is in memory at a time.
            benchmark::DoNotOptimize(b);
            FreeImage_Unload(b);
        }
        ImagesPerMinute(state, double(timer.elapsed()) / 1000.0);
    }
}

} // namespace

// One iteration is enough because each one works through the whole folder. Wall-clock time is
// needed since work also runs in other threads and processes.
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_BatchRun)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ImageMagick)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PlainFastLoads)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PreviewLoad)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    // The application object must exist before the preview benchmark processes events.
    QCoreApplication app(argc, argv);
    MP_UI_Init("", QThread::idealThreadCount());
    MP_UI_SetShowExecuteKernelOutput(0);
    MP_UI_SetIsBatchMode(1);
    // The batch window works at preview size; the run asks for full size.
    ImageServices::SetPreviewMode(true);
    // Builds the photos now, so that decoding, scaling and saving them does not fall into the
    // first benchmark's time.
    folder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Released last, after all benchmarks have finished with the core.
    MP_UI_Release();
    return 0;
}
