// The image writer: the eleven formats round-tripped on a 7 x 5 fixture,
// metadata carried from the source, quality, failures that leave no file,
// float and exposure export.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QColorSpace>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>

#include "ImageFixtures.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "images/CropData.h"
#include "images/ImageFileAccess.h"
#include "images/ImageWriter.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr int W = 7, H = 5;

// Every row differs, so a flipped file shows; (0, 0) holds 0x12FF.
std::vector<std::uint16_t> Fixture()
{
    std::vector<std::uint16_t> rgb(std::size_t(W) * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            std::uint16_t *p = &rgb[(std::size_t(y) * W + x) * 3];
            p[0] = std::uint16_t(0x12FF + 0x2000 * y + 0x100 * x);
            p[1] = 0x12FF;
            p[2] = std::uint16_t(0xF000 - 0x1800 * y);
        }
    return rgb;
}

// A source file with EXIF (the orientation tag), an ICC profile and
// 150 dpi: a JPEG, whose EXIF block FreeImage carries as a whole.
QString WriteSource(const QString &dir)
{
    const QString first = dir + "/exif.jpg";
    EXPECT_TRUE(fixtures::WriteOrientedJpeg(first, 1, 16, 16));
    FiBitmapPtr b(FreeImage_Load(FIF_JPEG, QFile::encodeName(first).constData(), 0));
    QByteArray icc = QColorSpace(QColorSpace::SRgb).iccProfile();
    FreeImage_CreateICCProfile(b.get(), icc.data(), long(icc.size()));
    SetFreeImageDpi(b.get(), 150);
    const QString path = dir + "/source.jpg";
    EXPECT_TRUE(FreeImage_Save(FIF_JPEG, b.get(), QFile::encodeName(path).constData(), 90));
    return path;
}

// Read back as the program reads it (FreeImage's float map reader stores
// the rows the wrong way up; the program's reader turns them).
FiBitmapPtr LoadBack(const QString &path)
{
    return MP_FreeImage_Load(MP_FreeImage_GetFileType(path, 0), path, 0);
}

std::string Tag(FIBITMAP *b, FREE_IMAGE_MDMODEL model, const char *key)
{
    FITAG *tag = nullptr;
    if (!FreeImage_GetMetadata(model, b, key, &tag) || !tag)
        return {};
    return std::string(static_cast<const char *>(FreeImage_GetTagValue(tag)));
}

} // namespace


namespace {

SImageWriteRequest Request(const QString &name, const std::vector<std::uint16_t> &rgb, const QString &source,
                           const SImageWriterOptions *options)
{
    SImageWriteRequest r;
    r.fileName = name;
    r.image = rgb.data();
    r.width = W;
    r.height = H;
    r.sourcePath = source;
    r.options = options;
    return r;
}

// Sample c of pixel (x, y), top row first, as a number in the file's scale.
double Sample(FIBITMAP *b, int x, int y, int c)
{
    const int h = int(FreeImage_GetHeight(b));
    const BYTE *line = FreeImage_GetScanLine(b, h - 1 - y);
    switch (FreeImage_GetImageType(b)) {
    case FIT_BITMAP: {
        const int bpp = int(FreeImage_GetBPP(b)) / 8;
        const int order[3] = {FI_RGBA_RED, FI_RGBA_GREEN, FI_RGBA_BLUE};
        return line[x * bpp + order[c]];
    }
    case FIT_RGB16: return reinterpret_cast<const WORD *>(line)[x * 3 + c];
    case FIT_RGBA16: return reinterpret_cast<const WORD *>(line)[x * 4 + c];
    case FIT_RGBF: return reinterpret_cast<const float *>(line)[x * 3 + c];
    case FIT_RGBAF: return reinterpret_cast<const float *>(line)[x * 4 + c];
    default: return -1;
    }
}

bool FileExists(const QString &path) { return QFileInfo::exists(path); }

} // namespace

// The eleven extensions on a 7 x 5 fixture: depth, written name, pixel
// values with the top row first, and what travels from the source.
TEST(ImageWriter, RoundTripTableOverElevenExtensions)
{
    const QString dir = testenv::makeTempDir("writer_table");
    const QString source = WriteSource(dir);
    const auto rgb = Fixture();
    const SImageWriterOptions options;
    const double gamma = MP_UI_GetHDRGammaValue();
    enum EKind { e8, e16, eF };
    struct Row {
        const char *ext;
        const char *written;
        EKind kind;
        double tolerance; // absolute for 8 and 16 bits, relative for float
        bool icc, dpi300, iptc, exif;
    };
    const Row rows[] = {
        {".TIF", ".TIF", e8, 0, true, true, false, false},
        {".pn8", ".png", e8, 0, false, true, false, false},
        {".jpg", ".jpg", e8, 24, true, true, true, true}, // 4:2:0 chroma on 7 x 5
        {".TIFF", ".TIFF", e16, 0, true, true, false, false},
        {".png", ".png", e16, 0, false, true, false, false},
        {".ppm", ".ppm", e16, 0, false, false, false, false},
        {".hdr", ".hdr", eF, 0.01, false, false, false, false},
        {".exr", ".exr", eF, 0.001, false, false, false, false},
        {".tif32", ".tif", eF, 1e-6, true, true, false, false},
        {".pfm", ".pfm", eF, 1e-6, false, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.ext);
        const QString name = dir + "/out_" + QString(row.ext).mid(1) + row.ext;
        const QString written = dir + "/out_" + QString(row.ext).mid(1) + row.written;
        QString error;
        ASSERT_TRUE(ImageWriter::SaveImageFile(Request(name, rgb, source, &options), &error)) << error.toStdString();
        EXPECT_EQ(ImageWriter::WrittenName(name), written);
        if (written != name) {
            EXPECT_FALSE(FileExists(name));
        }
        FiBitmapPtr b = LoadBack(written);
        ASSERT_TRUE(b);
        ASSERT_EQ(int(FreeImage_GetWidth(b.get())), W);
        ASSERT_EQ(int(FreeImage_GetHeight(b.get())), H);
        const FREE_IMAGE_TYPE type = FreeImage_GetImageType(b.get());
        if (row.kind == e8)
            EXPECT_TRUE(type == FIT_BITMAP && FreeImage_GetBPP(b.get()) == 24);
        else if (row.kind == e16)
            EXPECT_EQ(type, FIT_RGB16);
        else
            EXPECT_TRUE(type == FIT_RGBF || type == FIT_RGBAF);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int c = 0; c < 3; ++c) {
                    const std::uint16_t v = rgb[(std::size_t(y) * W + x) * 3 + c];
                    const double got = Sample(b.get(), x, y, c);
                    if (row.kind == e8)
                        EXPECT_NEAR(got, v >> 8, row.tolerance) << x << "," << y;
                    else if (row.kind == e16)
                        EXPECT_EQ(got, v) << x << "," << y;
                    else {
                        const double want = std::pow(v / 65535.0, gamma);
                        // RGBE shares one exponent per pixel: the smaller
                        // channels lose up to 1/256 of the largest.
                        const double floor = QString(row.ext) == ".hdr" ? 1.0 / 256.0 : 1e-7;
                        EXPECT_NEAR(got, want, want * row.tolerance + floor) << x << "," << y;
                    }
                }
        if (row.kind == e8 && row.tolerance == 0) {
            EXPECT_EQ(Sample(b.get(), 0, 0, 1), 0x12); // 0x12FF
        }
        FIICCPROFILE *icc = FreeImage_GetICCProfile(b.get());
        EXPECT_EQ(icc && icc->size > 0, row.icc);
        const unsigned dpm300 = unsigned(300 / 0.0254f);
        EXPECT_EQ(FreeImage_GetDotsPerMeterX(b.get()) == dpm300, row.dpi300);
        EXPECT_EQ(!Tag(b.get(), FIMD_IPTC, "OriginatingProgram").empty(), row.iptc);
        EXPECT_EQ(!Tag(b.get(), FIMD_IPTC, "ProgramVersion").empty(), row.iptc);
        EXPECT_EQ(FreeImage_GetMetadataCount(FIMD_EXIF_MAIN, b.get()) > 0, row.exif);
    }
}

// JPEG 2000 needs at least 32 pixels a side: at 7 x 5 the failure is
// reported and an older file of the name stays as it was; at 32 x 32 the
// 16-bit values come back exactly.
TEST(ImageWriter, Jp2SmallImageFailsAndKeepsOldFileLargeOneRoundTrips)
{
    const QString dir = testenv::makeTempDir("writer_jp2");
    const auto rgb = Fixture();
    const SImageWriterOptions options;
    const QString name = dir + "/old.jp2";
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("precious");
    }
    QString error;
    EXPECT_FALSE(ImageWriter::SaveImageFile(Request(name, rgb, QString(), &options), &error));
    EXPECT_TRUE(error.contains("old.jp2"));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("precious"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 1); // no temporary left

    std::vector<std::uint16_t> big(32 * 32 * 3);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            for (int c = 0; c < 3; ++c)
                big[(y * 32 + x) * 3 + c] = std::uint16_t(2000 + x * 1000 + y * 500 + c * 300);
    SImageWriteRequest r = Request(dir + "/big.jp2", big, QString(), &options);
    r.width = r.height = 32;
    ASSERT_TRUE(ImageWriter::SaveImageFile(r));
    FiBitmapPtr b = LoadBack(dir + "/big.jp2");
    ASSERT_TRUE(b);
    EXPECT_EQ(FreeImage_GetImageType(b.get()), FIT_RGB16);
    // Flags 0 leave the codec's default rate: close, not exact.
    for (int y : {0, 31})
        for (int x : {0, 5, 31})
            EXPECT_NEAR(Sample(b.get(), x, y, 2), big[(y * 32 + x) * 3 + 2], 256) << x << "," << y;
}

TEST(ImageWriter, QualityOutsideOneToNinetyNineTakesTheSlider)
{
    EXPECT_EQ(ImageWriter::JpegQuality(99, 0.0f), 99);
    EXPECT_EQ(ImageWriter::JpegQuality(1, 1.0f), 1);
    EXPECT_EQ(ImageWriter::JpegQuality(100, 0.0f), 10);
    EXPECT_EQ(ImageWriter::JpegQuality(0, 1.0f), 100);
    EXPECT_EQ(ImageWriter::JpegQuality(100, 85.0f / 90.0f), 95);
    EXPECT_EQ(ImageWriter::JpegQuality(-5, 0.5f), 55);

    // The file written with quality 100 and the slider at its low end is the
    // one written with quality 10; 99 is written as 99.
    const QString dir = testenv::makeTempDir("writer_quality");
    const auto rgb = Fixture();
    SImageWriterOptions low;
    low.jpgQuality = 0.0f;
    auto bytes = [&](const QString &name, int quality) {
        SImageWriteRequest r = Request(dir + name, rgb, QString(), &low);
        r.quality = quality;
        EXPECT_TRUE(ImageWriter::SaveImageFile(r));
        QFile f(dir + name);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QByteArray q100 = bytes("/a.jpg", 100), q0 = bytes("/b.jpg", 0), q10 = bytes("/c.jpg", 10);
    const QByteArray q99 = bytes("/d.jpg", 99);
    EXPECT_EQ(q100, q10);
    EXPECT_EQ(q0, q10);
    EXPECT_NE(q99, q10);
}

// A source that does not exist: the image is written all the same, at
// FreeImage's default resolution, without profile or tags.
TEST(ImageWriter, MissingSourceStillWritesWithoutTags)
{
    const QString dir = testenv::makeTempDir("writer_nosource");
    const auto rgb = Fixture();
    const SImageWriterOptions options;
    ASSERT_TRUE(ImageWriter::SaveImageFile(Request(dir + "/a.jpg", rgb, dir + "/missing.jpg", &options)));
    FiBitmapPtr b = LoadBack(dir + "/a.jpg");
    ASSERT_TRUE(b);
    EXPECT_EQ(FreeImage_GetICCProfile(b.get())->size, 0);
    EXPECT_TRUE(Tag(b.get(), FIMD_IPTC, "OriginatingProgram").empty());
    EXPECT_NE(FreeImage_GetDotsPerMeterX(b.get()), unsigned(300 / 0.0254f));
}

// Refused names and targets: an unknown extension and a folder that does
// not exist return false with a message and leave no file.
TEST(ImageWriter, UnknownExtensionAndUnwritableTargetFailWithoutFile)
{
    const QString dir = testenv::makeTempDir("writer_fail");
    const auto rgb = Fixture();
    const SImageWriterOptions options;
    for (const char *name : {"/a.jpeg", "/a.bmp", "/a.webp", "/missing/a.jpg", "/missing/a.tif32"}) {
        SCOPED_TRACE(name);
        QString error;
        EXPECT_FALSE(ImageWriter::SaveImageFile(Request(dir + name, rgb, QString(), &options), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.contains(dir + name)) << error.toStdString();
    }
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// ".pn8" and ".tif32" are replaced as the suffix only: a folder whose name
// holds them stays the folder.
TEST(ImageWriter, InternalSuffixReplacedOnlyAtTheEnd)
{
    const QString dir = testenv::makeTempDir("writer_suffix");
    ASSERT_TRUE(QDir(dir).mkpath("x.pn8.tif32"));
    const auto rgb = Fixture();
    const SImageWriterOptions options;
    const QString base = dir + "/x.pn8.tif32/";
    EXPECT_EQ(ImageWriter::WrittenName(base + "a.PN8"), base + "a.png");
    EXPECT_EQ(ImageWriter::WrittenName(base + "a.TIF32"), base + "a.tif");
    EXPECT_EQ(ImageWriter::WrittenName(base + "a.tif"), base + "a.tif");
    ASSERT_TRUE(ImageWriter::SaveImageFile(Request(base + "h.pn8", rgb, QString(), &options)));
    ASSERT_TRUE(ImageWriter::SaveImageFile(Request(base + "f.tif32", rgb, QString(), &options)));
    EXPECT_TRUE(FileExists(base + "h.png"));
    EXPECT_TRUE(FileExists(base + "f.tif"));
}

// The writers touch the core's scratch buffer (free it, or hold their
// bitmap in it) only under the core-wide lock: a calculation holding the
// lock keeps its buffer, and each writer returns only after it let go.
TEST(ImageWriter, ScratchBufferTouchedOnlyUnderCoreLock)
{
    const QString dir = testenv::makeTempDir("writer_lock");
    const auto rgb = Fixture();
    const SImageWriterOptions options;
    FiBitmapPtr fb(FreeImage_AllocateT(FIT_RGBF, W, H));
    const std::function<bool()> writers[] = {
        [&] { return ImageWriter::SaveImageFile(Request(dir + "/a.tif", rgb, QString(), &options)); },
        [&] { return ImageWriter::SaveImageFileFromFiBitmap(dir + "/b.pfm", W, H, fb.get()); },
        [&] {
            return ImageWriter::ExportExposureFile(dir + "/e.tif", rgb.data(), nullptr, nullptr, W, H, 0, QString());
        },
    };
    for (const auto &write : writers) {
        std::atomic<bool> holding{false}, released{false}, intact{false};
        std::thread calculation([&] {
            MP_CoreLock lock;
            void *buffer = MP_UpdateBuffer(std::uint64_t(64) << 20);
            holding = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            intact = buffer && MP_buffer == buffer;
            released = true;
        });
        while (!holding)
            std::this_thread::yield();
        EXPECT_TRUE(write());
        EXPECT_TRUE(released);
        calculation.join();
        EXPECT_TRUE(intact);
    }
}

namespace {

// The compression tag (259) of the first IFD of a little-endian TIFF.
int TiffCompression(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray d = f.readAll();
    auto u16 = [&](qsizetype o) { return int(quint8(d[o])) | int(quint8(d[o + 1])) << 8; };
    auto u32 = [&](qsizetype o) { return quint32(u16(o)) | quint32(u16(o + 2)) << 16; };
    if (d.size() < 8 || d[0] != 'I')
        return -1;
    const qsizetype ifd = u32(4);
    const int n = u16(ifd);
    for (int i = 0; i < n; ++i) {
        const qsizetype e = ifd + 2 + i * 12;
        if (u16(e) == 259)
            return u16(e + 8);
    }
    return -1;
}

// The value of the "compression" attribute of an OpenEXR header.
int ExrCompression(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray d = f.readAll();
    const qsizetype at = d.indexOf(QByteArray("compression\0compression\0", 24));
    return at < 0 ? -1 : int(quint8(d[at + 24 + 4]));
}

FiBitmapPtr FloatBitmap(float value)
{
    FiBitmapPtr b(FreeImage_AllocateT(FIT_RGBF, W, H));
    for (int r = 0; r < H; ++r) {
        float *line = reinterpret_cast<float *>(FreeImage_GetScanLine(b.get(), r));
        for (int i = 0; i < W * 3; ++i)
            line[i] = value + 0.25f * float(r); // bottom-up rows differ
    }
    return b;
}

} // namespace

// A FreeImage float bitmap as it is: ".TIF32" as an LZW TIFF named ".tif"
// whatever the options say, ".exr" uncompressed, values above 1 kept;
// 16-bit names are not written by this entry.
TEST(ImageWriter, FloatBitmapWrittenAsItIs)
{
    const QString dir = testenv::makeTempDir("writer_float");
    SImageWriterOptions none;
    none.tifCompression = 0;
    ImageWriter::SetOptionsProvider([none] { return none; });
    FiBitmapPtr b = FloatBitmap(2.5f);
    ASSERT_TRUE(ImageWriter::SaveImageFileFromFiBitmap(dir + "/a.TIF32", W, H, b.get()));
    EXPECT_FALSE(FileExists(dir + "/a.TIF32"));
    EXPECT_EQ(TiffCompression(dir + "/a.tif"), 5); // LZW
    ASSERT_TRUE(ImageWriter::SaveImageFileFromFiBitmap(dir + "/a.exr", W, H, b.get()));
    EXPECT_EQ(ExrCompression(dir + "/a.exr"), 0); // NO_COMPRESSION
    for (const char *name : {"/a.tif", "/a.exr", "/a.pfm", "/a.hdr"}) {
        SCOPED_TRACE(name);
        if (QString(name) != "/a.tif" && QString(name) != "/a.exr") {
            ASSERT_TRUE(ImageWriter::SaveImageFileFromFiBitmap(dir + name, W, H, b.get()));
        }
        FiBitmapPtr back = LoadBack(dir + name);
        ASSERT_TRUE(back);
        EXPECT_NEAR(Sample(back.get(), 0, 0, 0), 2.5 + 0.25 * (H - 1), 0.02); // top row
        EXPECT_NEAR(Sample(back.get(), 3, H - 1, 1), 2.5, 0.02);
        EXPECT_EQ(FreeImage_GetICCProfile(back.get())->size, 0);
    }
    QString error;
    EXPECT_FALSE(ImageWriter::SaveImageFileFromFiBitmap(dir + "/b.tiff", W, H, b.get(), &error));
    EXPECT_FALSE(ImageWriter::SaveImageFileFromFiBitmap(dir + "/b.png", W, H, b.get(), &error));
    EXPECT_FALSE(ImageWriter::SaveImageFileFromFiBitmap(dir + "/c.hdr", W, H, nullptr, &error));
    EXPECT_FALSE(ImageWriter::SaveImageFileFromFiBitmap(dir + "/d.hdr", W + 1, H, b.get(), &error));
    EXPECT_FALSE(FileExists(dir + "/b.tiff") || FileExists(dir + "/b.png") || FileExists(dir + "/c.hdr") ||
                 FileExists(dir + "/d.hdr"));
    ImageWriter::SetOptionsProvider({});
}

// A portable float map stores its rows bottom to top, as every other
// program reads it: a 4 x 3 picture with a red top row, a green middle row
// and a blue bottom row ends with the red row, from the result writer and
// from the batch's float bitmap alike.
TEST(ImageWriter, FloatMapStoresTheBottomRowFirst)
{
    const QString dir = testenv::makeTempDir("writer_pfm_rows");
    constexpr int w = 4, h = 3;
    // Image rows top to bottom: red, green, blue.
    std::vector<std::uint16_t> rgb(std::size_t(w) * h * 3, 0);
    FiBitmapPtr bitmap(FreeImage_AllocateT(FIT_RGBF, w, h));
    ASSERT_TRUE(bitmap);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            rgb[(std::size_t(y) * w + x) * 3 + y] = 65535;
            float *p = reinterpret_cast<float *>(FreeImage_GetScanLine(bitmap.get(), h - 1 - y)) + x * 3;
            p[0] = p[1] = p[2] = 0.0f;
            p[y] = 1.0f;
        }
    const SImageWriterOptions options;
    SImageWriteRequest request;
    request.fileName = dir + "/result.pfm";
    request.image = rgb.data();
    request.width = w;
    request.height = h;
    request.options = &options;
    ASSERT_TRUE(ImageWriter::SaveImageFile(request));
    ASSERT_TRUE(ImageWriter::SaveImageFileFromFiBitmap(dir + "/batch.pfm", w, h, bitmap.get()));

    const QByteArray header = "PF\n4 3\n-1.000000\n";
    for (const char *name : {"/result.pfm", "/batch.pfm"}) {
        SCOPED_TRACE(name);
        QFile file(dir + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_EQ(bytes.size(), header.size() + qsizetype(w * h * 3 * sizeof(float)));
        EXPECT_EQ(bytes.left(header.size()), header);
        const char *floats = bytes.constData() + header.size();
        for (int stored = 0; stored < h; ++stored) {
            // Stored row 0 is the bottom of the picture (blue, channel 2).
            const int channel = h - 1 - stored;
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    float v = -1.0f;
                    std::memcpy(&v, floats + ((std::size_t(stored) * w + x) * 3 + c) * sizeof(float), sizeof v);
                    EXPECT_EQ(v, c == channel ? 1.0f : 0.0f) << "stored row " << stored << " x " << x << " c " << c;
                }
        }
        // The program's own reader shows the picture upright again.
        FiBitmapPtr back = LoadBack(dir + name);
        ASSERT_TRUE(back);
        EXPECT_EQ(Sample(back.get(), 0, 0, 0), 1.0);     // top row red
        EXPECT_EQ(Sample(back.get(), 0, h - 1, 2), 1.0); // bottom row blue
    }
}

// The series' own result in a float format: from the float image when one
// is given; from the fusion only when the series has the image's size (it
// fills no more rows than the bitmap has); without a series a message and
// no file.
TEST(ImageWriter, FloatResultSourcesAndMissingSeries)
{
    const QString dir = testenv::makeTempDir("writer_fusion");
    const auto rgb = Fixture();
    const SImageWriterOptions options;
    const float gamma = MP_UI_GetHDRGammaValue();

    std::vector<float> f(std::size_t(W) * H * 3, 3.0f);
    SImageWriteRequest r = Request(dir + "/prepared.pfm", rgb, QString(), &options);
    r.hdrSource = true;
    r.floatImage = f.data();
    ASSERT_TRUE(ImageWriter::SaveImageFile(r));
    FiBitmapPtr b = LoadBack(dir + "/prepared.pfm");
    EXPECT_NEAR(Sample(b.get(), 1, 1, 1), std::pow(3.0, gamma), 1e-4);

    // No series: refused with a message, nothing written.
    r.fileName = dir + "/noseries.hdr";
    r.floatImage = nullptr;
    QString error;
    EXPECT_FALSE(ImageWriter::SaveImageFile(r, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(FileExists(r.fileName));

    // A series of the image's size: the fusion fills exactly H rows.
    int rowsAsked = -1;
    SSeriesFusion fusion;
    fusion.width = W;
    fusion.height = H;
    fusion.fill = [&](FIBITMAP *bitmap, int rows) {
        rowsAsked = rows;
        for (int y = 0; y < rows; ++y) {
            float *line = reinterpret_cast<float *>(FreeImage_GetScanLine(bitmap, y));
            for (int i = 0; i < W * 3; ++i)
                line[i] = 7.0f;
        }
        return true;
    };
    r.fusion = &fusion;
    r.fileName = dir + "/fusion.pfm";
    ASSERT_TRUE(ImageWriter::SaveImageFile(r));
    EXPECT_EQ(rowsAsked, H);
    b = LoadBack(r.fileName);
    EXPECT_FLOAT_EQ(float(Sample(b.get(), 0, 0, 0)), 7.0f);

    // A series of another size: the fusion is not run into the smaller
    // bitmap; the 16-bit image is written instead.
    rowsAsked = -1;
    fusion.height = H * 2;
    r.fileName = dir + "/mismatch.pfm";
    ASSERT_TRUE(ImageWriter::SaveImageFile(r));
    EXPECT_EQ(rowsAsked, -1);
    b = LoadBack(r.fileName);
    EXPECT_NEAR(Sample(b.get(), 0, 0, 1), std::pow(0x12FF / 65535.0, gamma), 1e-6);

    // With a crop record the 16-bit image is used, never the fusion.
    SCropData crop;
    r.crop = &crop;
    fusion.height = H;
    r.fileName = dir + "/crop.pfm";
    ASSERT_TRUE(ImageWriter::SaveImageFile(r));
    EXPECT_EQ(rowsAsked, -1);
}

// Exposure export: the weights as alpha, the first exposure opaque, the
// colour as high bytes (8 bits) or unchanged (16 bits), uncompressed.
TEST(ImageWriter, ExposureExportAlpha)
{
    EXPECT_EQ(ImageWriter::ExposureAlpha(40000, 30000), 65535);
    EXPECT_EQ(ImageWriter::ExposureAlpha(1000, -2000), 0);
    EXPECT_EQ(ImageWriter::ExposureAlpha(0x1234, 0), 0x1234);

    const QString dir = testenv::makeTempDir("writer_exposure");
    std::vector<std::uint16_t> rgb(std::size_t(W) * H * 3, 0x1234);
    std::vector<std::uint16_t> aw(std::size_t(W) * H, 0x1234);
    std::vector<std::int16_t> mw(std::size_t(W) * H, 0);
    aw[0] = 40000; // top-left pixel
    mw[0] = 30000;
    aw[1] = 1000;
    mw[1] = -2000;
    SImageWriterOptions lzw;
    lzw.tifCompression = 3;
    ImageWriter::SetOptionsProvider([lzw] { return lzw; });
    for (int index : {0, 1}) {
        for (const char *ext : {".tif", ".TIFF"}) {
            SCOPED_TRACE(std::string(ext) + " exposure " + std::to_string(index));
            const bool eight = QString(ext) == ".tif";
            const QString name = dir + QString("/e%1").arg(index) + ext;
            ASSERT_TRUE(ImageWriter::ExportExposureFile(name, rgb.data(), aw.data(), mw.data(), W, H, index,
                                                        QString()));
            EXPECT_EQ(TiffCompression(name), 1); // none
            FiBitmapPtr b = LoadBack(name);
            ASSERT_TRUE(b);
            const double full = eight ? 255 : 65535;
            auto alpha = [&](int x, int y) {
                if (eight)
                    return double(FreeImage_GetScanLine(b.get(), H - 1 - y)[x * 4 + FI_RGBA_ALPHA]);
                return Sample(b.get(), x, y, 3);
            };
            EXPECT_EQ(Sample(b.get(), 2, 2, 0), eight ? 0x12 : 0x1234);
            if (index == 0) {
                EXPECT_EQ(alpha(0, 0), full);
                EXPECT_EQ(alpha(1, 0), full);
                EXPECT_EQ(alpha(3, 3), full);
            } else {
                EXPECT_EQ(alpha(0, 0), full);
                EXPECT_EQ(alpha(1, 0), 0);
                EXPECT_EQ(alpha(3, 3), eight ? 0x12 : 0x1234);
            }
        }
    }
    ImageWriter::SetOptionsProvider({});
    QString error;
    EXPECT_FALSE(ImageWriter::ExportExposureFile(dir + "/x.png", rgb.data(), aw.data(), mw.data(), W, H, 1,
                                                 QString(), 0, &error));
    EXPECT_FALSE(FileExists(dir + "/x.png"));
}

// While previews are generated, ".pn8" is written uncompressed and not
// interlaced whatever the options say; ".png" follows the options.
TEST(ImageWriter, PreviewGenerationModeOverridesPn8Only)
{
    const QString dir = testenv::makeTempDir("writer_pn8");
    const auto rgb = Fixture();
    auto bytes = [&](const QString &name, const SImageWriterOptions &o) {
        EXPECT_TRUE(ImageWriter::SaveImageFile(Request(dir + name, rgb, QString(), &o)));
        QFile f(ImageWriter::WrittenName(dir + name));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    SImageWriterOptions plain;
    plain.pngCompression = 0;
    SImageWriterOptions packed;
    packed.pngCompression = 3;
    packed.pngInterlace = true;
    SImageWriterOptions previews = packed;
    previews.previewGenerationMode = true;
    EXPECT_EQ(bytes("/a.pn8", previews), bytes("/b.pn8", plain));
    EXPECT_NE(bytes("/c.pn8", packed), bytes("/d.pn8", plain));
    EXPECT_EQ(bytes("/e.png", previews), bytes("/f.png", packed));
    EXPECT_NE(bytes("/g.png", previews), bytes("/h.png", plain));
}

// A JPEG 2000 file with a metadata source is written all the same;
// FreeImage's JPEG 2000 writer keeps none of it (no profile, resolution or
// tags), so nothing is expected back.
TEST(ImageWriter, Jp2WithMetadataSource)
{
    const QString dir = testenv::makeTempDir("writer_jp2meta");
    const QString source = WriteSource(dir);
    std::vector<std::uint16_t> big(32 * 32 * 3, 30000);
    const SImageWriterOptions options;
    SImageWriteRequest r = Request(dir + "/m.jp2", big, source, &options);
    r.width = r.height = 32;
    ASSERT_TRUE(ImageWriter::SaveImageFile(r));
    FiBitmapPtr b = LoadBack(dir + "/m.jp2");
    ASSERT_TRUE(b);
    EXPECT_NEAR(Sample(b.get(), 31, 0, 1), 30000, 64);
}

// Written in two steps (the pixels prepared under the lock into a store the
// caller reuses, the rest on another thread), every 8- and 16-bit format
// gives the very file of a write at once, metadata of the source included;
// the float formats are not prepared.
TEST(ImageWriter, APreparedFileIsTheFileWrittenAtOnce)
{
    const QString dir = testenv::makeTempDir("writer_prepared");
    const QString source = WriteSource(dir);
    auto rgb = Fixture();
    const SImageWriterOptions options;
    std::vector<unsigned char> store;
    for (const char *ext : {".jpg", ".TIF", ".pn8", ".TIFF", ".png", ".ppm"}) {
        SCOPED_TRACE(ext);
        EXPECT_TRUE(ImageWriter::CanPrepareImageFile(QString("a") + ext));
        for (int round = 0; round < 2; ++round) { // the store reused for another picture
            rgb[0] = std::uint16_t(0x1000 * (round + 1));
            const QString direct = dir + QString("/direct%1").arg(round) + ext;
            const QString twoSteps = dir + QString("/prepared%1").arg(round) + ext;
            ASSERT_TRUE(ImageWriter::SaveImageFile(Request(direct, rgb, source, &options)));
            ImageWriter::SPreparedImageFile prepared;
            QString error;
            ASSERT_TRUE(ImageWriter::PrepareImageFile(Request(twoSteps, rgb, source, &options), store, prepared, &error))
                << error.toStdString();
            rgb.assign(rgb.size(), 0); // the caller's image may change once prepared
            bool written = false;
            std::thread writer([&] { written = ImageWriter::WritePreparedImageFile(prepared, &error); });
            writer.join();
            ASSERT_TRUE(written) << error.toStdString();
            rgb = Fixture();
            QFile a(ImageWriter::WrittenName(direct)), b(ImageWriter::WrittenName(twoSteps));
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            EXPECT_EQ(a.readAll(), b.readAll());
        }
    }
    for (const char *ext : {".hdr", ".exr", ".tif32", ".pfm", ".xyz"})
        EXPECT_FALSE(ImageWriter::CanPrepareImageFile(QString("a") + ext)) << ext;
}
