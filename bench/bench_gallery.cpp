// The presets dock's HTML gallery of 60 presets on a 24-megapixel result,
// reported per preset (the preset rendering itself is the main window's and
// is not part of it: the result buffer is given), and the part that costs:
// one picture's 16-to-8-bit conversion plus JPEG encoding through the image
// writer, beside OpenCV's convertTo plus imencode of the same picture at the
// same quality.
#include "bench/BenchCommon.h"
#include "bench/BenchPostProcessingMain.h"
#include "core/init/MP_init.h"
#include "gui/widgets/HDRCursor.h"
#include "images/ImageWriter.h"
#include "platform/Desktop.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"

#ifdef MP_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#endif

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <vector>

namespace {

using namespace mpbench;

constexpr int kPresets = 60;

// A smooth picture with some noise, as a photograph compresses.
const std::vector<std::uint16_t> &picture()
{
    static const std::vector<std::uint16_t> v = [] {
        std::vector<std::uint16_t> p = makeRGB48(kPixels, 7, 22);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    p[(std::size_t(y) * kWidth + x) * 3 + c] += std::uint16_t(x * 8 + y * 4 + c * 5000);
        return p;
    }();
    return v;
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

int jpegQuality()
{
    return ImageWriter::JpegQuality(100, ImageWriter::CurrentOptions().jpgQuality);
}

void BM_Gallery60PresetsPerPreset(benchmark::State &state)
{
    const QString builtIn = folder().path() + "/builtin/";
    QDir().mkpath(builtIn);
    for (int i = 0; i < kPresets; ++i) {
        CPostProcessing p;
        p.SetDisplayName(QStringLiteral("Voreinstellung %1").arg(i));
        p.SetCategory(QStringLiteral("natural"));
        p.ToSettings(builtIn + QString::asprintf("varnookpp_v3_%02d.ini", i), false);
    }
    HDRPresetsDockWidget::SetBuiltInFolder(builtIn);
    SPresetsDockHost &host = HDRPresetsDockWidget::Host();
    host.confirmationsOn = [] { return false; };
    host.actualResultBuffer = [](int &w, int &h) {
        w = kWidth;
        h = kHeight;
        return picture().data();
    };
    host.actualMasterBuffer = host.actualResultBuffer;
    const QString target = folder().path() + "/galleries";
    host.existingDirectory = [target](const QString &, const QString &) { return target; };
    host.processEvents = [] {};
    platform::setUrlOpener([](const QUrl &) { return true; });
    HDRPresetsDockWidget dock(QStringLiteral("Presets"), nullptr);
    dock.show();
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        dock.galleryButtonClicked();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // The master picture and the 60 presets' pictures.
    state.counters["ms_per_picture"] = total / double(state.iterations()) / double(kPresets + 1);
    QDir(target).removeRecursively();
    HDRPresetsDockWidget::Host() = SPresetsDockHost{};
    platform::setUrlOpener(nullptr);
}
BENCHMARK(BM_Gallery60PresetsPerPreset)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// One gallery picture: conversion and JPEG encoding by the image writer
// (written to the file system as the gallery writes it).
void BM_GalleryPictureWriter(benchmark::State &state)
{
    SImageWriteRequest r;
    r.fileName = folder().path() + "/one.jpg";
    r.image = picture().data();
    r.quality = 100; // the settings window's JPEG quality, as the gallery asks
    r.width = kWidth;
    r.height = kHeight;
    for (auto _ : state)
        benchmark::DoNotOptimize(ImageWriter::SaveImageFile(r));
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_GalleryPictureWriter)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef MP_BENCH_OPENCV
// OpenCV: convertTo to 8 bits and imencode to JPEG in memory, same quality.
void BM_GalleryPictureOpenCV(benchmark::State &state)
{
    const cv::Mat in(kHeight, kWidth, CV_16UC3, const_cast<std::uint16_t *>(picture().data()));
    const std::vector<int> params = {cv::IMWRITE_JPEG_QUALITY, jpegQuality()};
    cv::Mat out;
    std::vector<uchar> encoded;
    for (auto _ : state) {
        in.convertTo(out, CV_8UC3, 1.0 / 256.0);
        cv::imencode(".jpg", out, encoded, params);
        benchmark::DoNotOptimize(encoded.data());
    }
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_GalleryPictureOpenCV)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

int main(int argc, char **argv)
{
    return mpbench::RunPostProcessingBenchmarks(argc, argv, [] { std::printf("JPEG quality: %d\n", jpegQuality()); });
}
