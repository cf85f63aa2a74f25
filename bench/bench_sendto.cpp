// Sending a 24-megapixel result as a 16-bit TIFF: the name and the private
// export folder, the writer (conversion, metadata step, synced temporary
// file and rename), the record of the folder's own files and the hand-over
// to a starter that returns at once; beside FreeImage's own save of the
// already converted bitmap. The plain copy of the image is the floor.
#include "app/SendTo.h"
#include "bench/BenchCommon.h"
#include "core/runtime/MP_settings.h"
#include "images/ImageWriter.h"
#include "platform/ExternalApps.h"
#include "platform/PrivateFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <vector>

namespace {

using namespace mpbench;

const std::vector<std::uint16_t> &picture()
{
    static const std::vector<std::uint16_t> v = [] {
        std::vector<std::uint16_t> p = makeRGB48(kPixels, 9, 22);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    p[(std::size_t(y) * kWidth + x) * 3 + c] += std::uint16_t(x * 8 + y * 4 + c * 5000);
        return p;
    }();
    return v;
}

QString folder()
{
    static QTemporaryDir dir;
    return dir.path();
}

[[maybe_unused]] auto *const copyFloor = registerCopyFloor(kPixels);

void BM_SendToTiff16(benchmark::State &state)
{
    MP_UI_InitSettings(2);
    benchmark::DoNotOptimize(picture().data()); // drawn before the clock runs
    SImageWriterOptions o;
    o.tifCompression = 0;
    const QString privateFolder = folder() + "/send/";
    platform::setProcessStarter([](const QString &, const QStringList &) { return true; });
    const QString tool = folder() + "/tool";
    {
        QFile f(tool);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    for (auto _ : state) {
        SendTo::STargetInput in;
        in.mergedName = "IMG_1";
        in.extension = ".tiff";
        in.privateFolder = privateFolder;
        in.now = QDateTime::currentDateTime();
        const SendTo::STarget t = SendTo::ChooseTarget(in, [](const QString &p) { return QFileInfo::exists(p); });
        platform::ensurePrivateFolder(t.folder);
        SImageWriteRequest r;
        r.fileName = t.path;
        r.image = picture().data();
        r.quality = 100;
        r.width = kWidth;
        r.height = kHeight;
        r.options = &o;
        const bool ok = ImageWriter::SaveImageFile(r);
        const QString name = QFileInfo(t.writtenPath).fileName();
        platform::removeRecordedFiles(t.folder, name);
        platform::recordFile(t.folder, name);
        benchmark::DoNotOptimize(ok && platform::startExternalProgram(tool, {t.writtenPath}));
    }
    platform::setProcessStarter({});
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_SendToTiff16)->Unit(benchmark::kMillisecond)->UseRealTime();

// FreeImage alone, on the 16-bit bitmap the writer would have made.
void BM_FreeImageSaveTiff16(benchmark::State &state)
{
    FIBITMAP *bitmap = FreeImage_AllocateT(FIT_RGB16, kWidth, kHeight);
    const auto &p = picture();
    for (int r = 0; r < kHeight; ++r) {
        BYTE *line = FreeImage_GetScanLine(bitmap, r);
        const std::uint16_t *row = p.data() + std::size_t(kHeight - 1 - r) * kWidth * 3;
        for (int x = 0; x < kWidth; ++x) {
            FIRGB16 *px = reinterpret_cast<FIRGB16 *>(line) + x;
            px->red = row[x * 3];
            px->green = row[x * 3 + 1];
            px->blue = row[x * 3 + 2];
        }
    }
    const QByteArray name = QFile::encodeName(folder() + "/f.tiff");
    for (auto _ : state)
        benchmark::DoNotOptimize(FreeImage_Save(FIF_TIFF, bitmap, name.constData(), TIFF_NONE));
    FreeImage_Unload(bitmap);
    setMegapixels(state, kPixels);
}
BENCHMARK(BM_FreeImageSaveTiff16)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
