// Image files written whole or not at all: every writer format against a
// full disk (an injected write failure, a failing sync, and the process's
// file-size limit, which makes the system's own writes fail as a full disk
// does), and successful saves byte for byte what FreeImage writes itself.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

#include "images/ImageFileSave.h"
#include "images/ImageWriter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr int kPhotoW = 400, kPhotoH = 300;

// A real photograph at 400 x 300: large enough for every format (JPEG 2000
// wants 32 pixels a side) and with detail, so that no format shrinks it to
// a few bytes. Interleaved 16-bit RGB, top row first.
std::vector<std::uint16_t> PhotoRgb16()
{
    const char *photo = "/usr/share/backgrounds/mate/nature/LadyBird.jpg";
    FiBitmapPtr full(FreeImage_Load(FIF_JPEG, photo, JPEG_ACCURATE));
    EXPECT_TRUE(full) << photo;
    if (!full)
        return {};
    FiBitmapPtr small(FreeImage_Rescale(full.get(), kPhotoW, kPhotoH, FILTER_BILINEAR));
    std::vector<std::uint16_t> rgb(std::size_t(kPhotoW) * kPhotoH * 3);
    for (int y = 0; y < kPhotoH; ++y) {
        const BYTE *line = FreeImage_GetScanLine(small.get(), kPhotoH - 1 - y);
        for (int x = 0; x < kPhotoW; ++x) {
            std::uint16_t *p = &rgb[(std::size_t(y) * kPhotoW + x) * 3];
            p[0] = std::uint16_t(line[x * 3 + FI_RGBA_RED] * 257 + x);
            p[1] = std::uint16_t(line[x * 3 + FI_RGBA_GREEN] * 257);
            p[2] = std::uint16_t(line[x * 3 + FI_RGBA_BLUE] * 257 + y);
        }
    }
    return rgb;
}

QByteArray Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Every entry of a folder, hidden ones included.
QStringList Entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Every writer format; the TIFF files also uncompressed, where FreeImage's
// TIFF writer, once a write was refused, read past the end of its
// thumbnail's rows.
const struct SFormatRow {
    const char *ext;
    int tifCompression;
} kFormats[] = {{".tif", 0},  {".tif", 3},  {".pn8", 3}, {".jpg", 3}, {".tiff", 0}, {".tiff", 3}, {".png", 3},
                {".jp2", 3},  {".ppm", 3},  {".hdr", 3}, {".exr", 3}, {".tif32", 3}, {".pfm", 3}};

} // namespace

// Every writer format meets a full disk at its start, in its middle, at
// its last byte, at the sync, and through the system's file-size limit:
// the save says it failed and why, the older file of the name is byte for
// byte what it was, and no temporary is left in the folder.
TEST(ImageFileSave, FullDiskKeepsTheOldFileInEveryWriterFormat)
{
    const auto rgb = PhotoRgb16();
    ASSERT_FALSE(rgb.empty());
    const QByteArray old("the picture saved before, which must survive");
    enum EFault { eInjectAtStart, eInjectInMiddle, eInjectAtLastByte, eSyncFails, eFileSizeLimit };
    const struct {
        EFault fault;
        const char *name;
    } faults[] = {{eInjectAtStart, "injected at byte 0"},
                  {eInjectInMiddle, "injected at half the size"},
                  {eInjectAtLastByte, "injected at the last byte"},
                  {eSyncFails, "sync fails"},
                  {eFileSizeLimit, "file-size limit at half the size"}};
    for (const SFormatRow &format : kFormats) {
        const char *ext = format.ext;
        SCOPED_TRACE(std::string(ext) + " compression " + std::to_string(format.tifCompression));
        SImageWriterOptions options;
        options.tifCompression = format.tifCompression;
        SImageWriteRequest request;
        request.image = rgb.data();
        request.width = kPhotoW;
        request.height = kPhotoH;
        request.options = &options;

        // The size of the complete file.
        const QString reference = testenv::makeTempDir(QString("fulldisk_ref") + ext);
        request.fileName = reference + "/a" + ext;
        ASSERT_TRUE(ImageWriter::SaveImageFile(request));
        const std::int64_t size = Bytes(ImageWriter::WrittenName(request.fileName)).size();
        ASSERT_GT(size, 64);

        for (const auto &f : faults) {
            SCOPED_TRACE(f.name);
            const QString dir = testenv::makeTempDir(QString("fulldisk") + ext);
            request.fileName = dir + "/a" + ext;
            const QString written = ImageWriter::WrittenName(request.fileName);
            WriteBytes(written, old);
            QString error;
            bool saved = false;
            if (f.fault == eFileSizeLimit) {
                testenv::CFileSizeLimit limit(size / 2);
                ASSERT_TRUE(limit.IsSet());
                saved = ImageWriter::SaveImageFile(request, &error);
            } else {
                const std::int64_t cut = f.fault == eInjectAtStart      ? 0
                                         : f.fault == eInjectInMiddle   ? size / 2
                                         : f.fault == eInjectAtLastByte ? size - 1
                                                                        : -1;
                MP_FreeImage_SetWriteFaultForTest(cut, f.fault == eSyncFails);
                saved = ImageWriter::SaveImageFile(request, &error);
                MP_FreeImage_SetWriteFaultForTest(-1, false);
            }
            EXPECT_FALSE(saved);
            EXPECT_TRUE(error.contains(request.fileName)) << error.toStdString();
            EXPECT_TRUE(error.contains("konnte nicht vollständig geschrieben werden")) << error.toStdString();
            EXPECT_TRUE(error.contains("Die bisher gespeicherte Datei bleibt unverändert.")) << error.toStdString();
            EXPECT_EQ(Bytes(written), old);
            EXPECT_EQ(Entries(dir).join(' ').toStdString(), QFileInfo(written).fileName().toStdString());
        }
    }
}

// Without an older file a failed save leaves nothing behind, and its
// message does not speak of a file that stays.
TEST(ImageFileSave, FullDiskWithoutAnOldFileLeavesTheFolderEmpty)
{
    const auto rgb = PhotoRgb16();
    ASSERT_FALSE(rgb.empty());
    const SImageWriterOptions options;
    const QString dir = testenv::makeTempDir("fulldisk_new");
    SImageWriteRequest request;
    request.fileName = dir + "/new.tiff";
    request.image = rgb.data();
    request.width = kPhotoW;
    request.height = kPhotoH;
    request.options = &options;
    QString error;
    MP_FreeImage_SetWriteFaultForTest(4096);
    EXPECT_FALSE(ImageWriter::SaveImageFile(request, &error));
    MP_FreeImage_SetWriteFaultForTest(-1);
    EXPECT_TRUE(error.contains("konnte nicht vollständig geschrieben werden")) << error.toStdString();
    EXPECT_FALSE(error.contains("bleibt unverändert")) << error.toStdString();
    EXPECT_TRUE(Entries(dir).isEmpty());
    // The same save on a disk with room.
    EXPECT_TRUE(ImageWriter::SaveImageFile(request, &error)) << error.toStdString();
    EXPECT_EQ(Entries(dir).join(' ').toStdString(), "new.tiff");
}

// A successful save through our I/O callbacks is byte for byte the file
// FreeImage writes by name (so seeks back, as the TIFF writer's header
// and thumbnail directory need, land where they should), in every format
// and pixel type the writer uses, and reads back at its size.
TEST(ImageFileSave, SuccessfulSaveIsTheFileFreeImageWritesByName)
{
    const auto rgb = PhotoRgb16();
    ASSERT_FALSE(rgb.empty());
    FiBitmapPtr b8(FreeImage_AllocateT(FIT_BITMAP, kPhotoW, kPhotoH, 24));
    FiBitmapPtr b16(FreeImage_AllocateT(FIT_RGB16, kPhotoW, kPhotoH));
    FiBitmapPtr bf(FreeImage_AllocateT(FIT_RGBF, kPhotoW, kPhotoH));
    for (int y = 0; y < kPhotoH; ++y) {
        const int row = kPhotoH - 1 - y;
        BYTE *l8 = FreeImage_GetScanLine(b8.get(), row);
        auto *l16 = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(b16.get(), row));
        auto *lf = reinterpret_cast<FIRGBF *>(FreeImage_GetScanLine(bf.get(), row));
        for (int x = 0; x < kPhotoW; ++x) {
            const std::uint16_t *p = &rgb[(std::size_t(y) * kPhotoW + x) * 3];
            l8[x * 3 + FI_RGBA_RED] = BYTE(p[0] >> 8);
            l8[x * 3 + FI_RGBA_GREEN] = BYTE(p[1] >> 8);
            l8[x * 3 + FI_RGBA_BLUE] = BYTE(p[2] >> 8);
            l16[x] = {p[0], p[1], p[2]};
            lf[x] = {p[0] / 65535.0f, p[1] / 65535.0f, p[2] / 65535.0f};
        }
    }
    // The writer's TIFF and JPEG files carry a thumbnail.
    for (FIBITMAP *b : {b8.get(), b16.get()}) {
        FiBitmapPtr thumb(FreeImage_MakeThumbnail(b, 40, TRUE));
        FreeImage_SetThumbnail(b, thumb.get());
    }
    const struct {
        const char *name;
        FREE_IMAGE_FORMAT format;
        FIBITMAP *bitmap;
        int flags;
    } rows[] = {
        {"8.tif", FIF_TIFF, b8.get(), TIFF_LZW},
        {"8.png", FIF_PNG, b8.get(), PNG_Z_DEFAULT_COMPRESSION | PNG_INTERLACED},
        {"8.jpg", FIF_JPEG, b8.get(), 85 | JPEG_PROGRESSIVE},
        {"16.tiff", FIF_TIFF, b16.get(), TIFF_DEFLATE},
        {"16.png", FIF_PNG, b16.get(), PNG_Z_BEST_SPEED},
        {"16.jp2", FIF_JP2, b16.get(), 0},
        {"16.ppm", FIF_PPMRAW, b16.get(), 0},
        {"f.hdr", FIF_HDR, bf.get(), 0},
        {"f.exr", FIF_EXR, bf.get(), EXR_NONE},
        {"f.tif", FIF_TIFF, bf.get(), TIFF_LZW},
        {"f.pfm", FIF_PFM, bf.get(), 0},
    };
    const QString dir = testenv::makeTempDir("save_same_bytes");
    QStringList expected;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        const QString byName = dir + "/byname_" + r.name, ours = dir + "/ours_" + r.name;
        ASSERT_TRUE(FreeImage_Save(r.format, r.bitmap, QFile::encodeName(byName).constData(), r.flags));
        SImageSaveOutcome outcome;
        ASSERT_TRUE(MP_FreeImage_Save(r.format, r.bitmap, ours, r.flags, &outcome));
        EXPECT_EQ(outcome.failure, EImageSaveFailure::eNone);
        QByteArray want = Bytes(byName);
        if (r.format == FIF_PFM) {
            // FreeImage stores a float map's rows top first; ours go bottom
            // first, as the format has it: the same header and rows, the
            // rows in the other order.
            const qsizetype row = qsizetype(kPhotoW) * 3 * qsizetype(sizeof(float));
            const qsizetype header = want.size() - row * kPhotoH;
            QByteArray turned = want.left(header);
            for (int y = kPhotoH - 1; y >= 0; --y)
                turned += want.mid(header + row * y, row);
            want = turned;
        }
        EXPECT_EQ(Bytes(ours), want);
        FiBitmapPtr back(FreeImage_Load(r.format == FIF_PPMRAW ? FIF_PPM : r.format, QFile::encodeName(ours).constData(), 0));
        ASSERT_TRUE(back);
        EXPECT_EQ(FreeImage_GetWidth(back.get()), unsigned(kPhotoW));
        EXPECT_EQ(FreeImage_GetHeight(back.get()), unsigned(kPhotoH));
        expected << QFileInfo(byName).fileName() << QFileInfo(ours).fileName();
    }
    expected.sort();
    EXPECT_EQ(Entries(dir).join(' ').toStdString(), expected.join(' ').toStdString()); // no temporary left
}
