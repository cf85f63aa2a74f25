// Damaged image files: files cut short are refused with the decoder's
// reason, harmless decoder warnings are not; a malformed EXIF block of a
// JPEG is never handed to the library's metadata reader.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <functional>

#include "ImageFixtures.h"
#include "images/ImageFileAccess.h"
#include "images/RawImportOptions.h"
#include "images/JpegExif.h"
#include "images/exposure.h"
#include "images/imageloader.h"
#include "tests/support/TestEnv.h"

using namespace fixtures;

namespace {

struct SFileCase {
    QString name;
    std::vector<std::uint8_t> bytes;
    std::size_t length;
    const char *reason; // part of the decoder's reason in the message
};

std::vector<std::uint8_t> Encoded(FIBITMAP *picture, FREE_IMAGE_FORMAT format, int flags, const QString &dir,
                                  const QString &name)
{
    const QString path = dir + "/" + name;
    if (!Save(format, picture, path, flags))
        return {};
    std::vector<std::uint8_t> bytes = ReadBytes(path);
    QFile::remove(path);
    return bytes;
}

std::size_t Percent(const std::vector<std::uint8_t> &bytes, int percent)
{
    return bytes.size() * static_cast<std::size_t>(percent) / 100;
}

} // namespace

// A JPEG cut at 10, 50 or 99 % and a TIFF whose strip is short decode to a
// full-size picture of grey or garbage; the decoder only says so in a
// message. They are refused with the file's name and that message, as are
// the cut PNG and compressed TIFF files that the decoder fails outright.
TEST(DamagedFiles, FilesCutShortAreRefusedWithTheDecodersReason)
{
    const QString dir = testenv::makeTempDir("cut");
    FiBitmapPtr picture = MakeNaturalPicture(192, 128, 7);
    const auto jpeg = Encoded(picture.get(), FIF_JPEG, JPEG_QUALITYGOOD, dir, "a.jpg");
    const auto progressive = Encoded(picture.get(), FIF_JPEG, JPEG_PROGRESSIVE | JPEG_QUALITYGOOD, dir, "p.jpg");
    const auto png = Encoded(picture.get(), FIF_PNG, 0, dir, "a.png");
    const auto lzw = Encoded(picture.get(), FIF_TIFF, TIFF_LZW, dir, "a.tif");
    const auto strip = MakeStripTiff(picture.get());
    ASSERT_FALSE(jpeg.empty() || progressive.empty() || png.empty() || lzw.empty());

    const std::vector<SFileCase> cases = {
        {"cut10.jpg", jpeg, Percent(jpeg, 10), "Premature end of JPEG file"},
        {"cut50.jpg", jpeg, Percent(jpeg, 50), "Premature end of JPEG file"},
        {"cut99.jpg", jpeg, Percent(jpeg, 99), "Premature end of JPEG file"},
        {"cut50p.jpg", progressive, Percent(progressive, 50), "Premature end of JPEG file"},
        {"shortstrip.tif", strip, strip.size() - strip.size() / 4, "parsing error"},
        {"laststrip.tif", strip, strip.size() - 1, "parsing error"},
        {"cut50lzw.tif", lzw, Percent(lzw, 50), "TIFF"},
        {"cut99lzw.tif", lzw, Percent(lzw, 99), "TIFF"},
        {"cut10.png", png, Percent(png, 10), "PNG"},
        {"cut50.png", png, Percent(png, 50), "PNG"},
        {"cut99.png", png, Percent(png, 99), "PNG"},
    };
    for (const SFileCase &c : cases) {
        const QString path = dir + "/" + c.name;
        ASSERT_TRUE(WriteBytes(path, c.bytes, c.length));
        const std::string name = c.name.toStdString();
        QString error;
        EXPECT_EQ(LoadExposure(path, &error), nullptr) << name;
        EXPECT_TRUE(error.startsWith(c.name + ": ")) << name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << name << ": " << error.toStdString();

        QString reason;
        EXPECT_EQ(LoadImageToFiBitmap(path, nullptr, false, &reason), nullptr) << name;
        EXPECT_TRUE(reason.contains(c.reason)) << name << ": " << reason.toStdString();
        std::vector<std::uint16_t> rgb(192 * 128 * 3, 0xBEEF);
        EXPECT_EQ(LoadImageToRGB48Buffer(path, 192, 128, rgb.data(), nullptr, nullptr, false), MP_LOADIMAGE_FAILED)
            << name;
        EXPECT_TRUE(std::all_of(rgb.begin(), rgb.end(), [](std::uint16_t v) { return v == 0xBEEF; })) << name;
    }
}

// Whole files load, also with messages the decoders give for harmless
// things: stray bytes between two JPEG markers, a private TIFF tag.
TEST(DamagedFiles, WholeFilesAndHarmlessWarningsLoad)
{
    // The DNG is developed plainly: the camera-display adaptation (on by
    // default) needs an operator these tests do not load.
    const SRawImportOptions saved = GetRawImportOptions();
    SRawImportOptions plain = saved;
    plain.matchCameraPreview = false;
    SetRawImportOptions(plain);
    struct SRestore {
        SRawImportOptions options;
        ~SRestore() { SetRawImportOptions(options); }
    } restore{saved};
    const QString dir = testenv::makeTempDir("whole");
    FiBitmapPtr picture = MakeNaturalPicture(96, 64, 3);
    const auto jpeg = Encoded(picture.get(), FIF_JPEG, JPEG_QUALITYGOOD, dir, "a.jpg");
    ASSERT_GT(jpeg.size(), 6u);
    // Three stray bytes after the first segment: the decoder warns
    // "Corrupt JPEG data: 3 extraneous bytes before marker" and goes on.
    std::vector<std::uint8_t> stray(jpeg.begin(), jpeg.begin() + 4 + (jpeg[4] << 8 | jpeg[5]));
    stray.insert(stray.end(), {1, 2, 3});
    stray.insert(stray.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(stray.size() - 3), jpeg.end());

    const std::vector<std::pair<QString, std::vector<std::uint8_t>>> files = {
        {"whole.jpg", jpeg},
        {"progressive.jpg", Encoded(picture.get(), FIF_JPEG, JPEG_PROGRESSIVE, dir, "p.jpg")},
        {"stray.jpg", stray},
        {"strip.tif", MakeStripTiff(picture.get())},
        {"private.tif", MakeStripTiff(picture.get(), 65000)},
        {"lzw.tif", Encoded(picture.get(), FIF_TIFF, TIFF_LZW, dir, "l.tif")},
        {"whole.png", Encoded(picture.get(), FIF_PNG, 0, dir, "w.png")},
        {"whole.dng", MakeMinimalDng(SDngLayout{}, [](int x, int) { return static_cast<std::uint16_t>(x * 100); })},
    };
    for (const auto &[name, bytes] : files) {
        const QString path = dir + "/" + name;
        ASSERT_TRUE(WriteBytes(path, bytes, bytes.size())) << name.toStdString();
        QString error;
        auto e = LoadExposure(path, &error);
        ASSERT_NE(e, nullptr) << name.toStdString() << ": " << error.toStdString();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        const bool raw = name.endsWith(".dng");
        EXPECT_EQ(e->m_iWidth, raw ? SDngLayout{}.width : 96) << name.toStdString();
        EXPECT_EQ(e->m_iHeight, raw ? SDngLayout{}.height : 64) << name.toStdString();
    }
    // The hand-written strip TIFF holds exactly the picture.
    auto e = LoadExposure(dir + "/private.tif");
    ASSERT_NE(e, nullptr);
    std::uint8_t rgb[3];
    BitmapPixel(picture.get(), 50, 40, rgb);
    const std::uint16_t *px = e->m_pBuffer + (40 * 96 + 50) * 3;
    EXPECT_EQ(px[0], rgb[0] << 8);
    EXPECT_EQ(px[1], rgb[1] << 8);
    EXPECT_EQ(px[2], rgb[2] << 8);
}

// Each load collects its own decoder messages: damaged and whole files
// decoded side by side are told apart.
TEST(DamagedFiles, MessagesStayWithTheirLoadAcrossThreads)
{
    const QString dir = testenv::makeTempDir("mixed");
    FiBitmapPtr picture = MakeNaturalPicture(160, 120, 11);
    const auto jpeg = Encoded(picture.get(), FIF_JPEG, JPEG_QUALITYGOOD, dir, "a.jpg");
    const auto strip = MakeStripTiff(picture.get());
    CImageLoader loader;
    loader.m_iMaxThreads = 8;
    std::vector<bool> damaged;
    for (int i = 0; i < 8; ++i) {
        const bool cut = i % 3 == 1;
        const bool tiff = i % 2 == 0;
        const auto &bytes = tiff ? strip : jpeg;
        const QString path = dir + QString("/f%1.%2").arg(i).arg(tiff ? "tif" : "jpg");
        ASSERT_TRUE(WriteBytes(path, bytes, cut ? bytes.size() / 2 : bytes.size()));
        loader.Enqueue(path, true);
        damaged.push_back(cut);
    }
    loader.Load();
    ASSERT_EQ(loader.ResultCount(), 8);
    int refused = 0;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(loader.GetBitmap(i) == nullptr, damaged[i]) << i;
        refused += damaged[i];
    }
    EXPECT_EQ(loader.GetErrors().size(), refused);
}

// ---- EXIF blocks -----------------------------------------------------------

namespace {

// A complete EXIF TIFF block: IFD0 (Make, Orientation 6, Exif and GPS
// pointers) chained to IFD1 (a JPEG thumbnail), the Exif IFD (an exposure
// time and the Interoperability pointer), the GPS and Interop IFDs. The
// positions of the fields the cases below change are kept.
struct SExifBlock {
    bool motorola = false;
    std::vector<std::uint8_t> bytes;
    std::size_t ifd0 = 8, makeEntry = 0, exifPointer = 0, ifd0Next = 0, exifIfd = 0, interopPointer = 0,
                ifd1 = 0, ifd1Next = 0, thumbLength = 0;

    void Put16At(std::size_t at, unsigned v)
    {
        bytes[at + (motorola ? 0 : 1)] = static_cast<std::uint8_t>(v >> 8);
        bytes[at + (motorola ? 1 : 0)] = static_cast<std::uint8_t>(v);
    }
    void Put32At(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + (motorola ? 3 - i : i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::size_t Grow(std::size_t n)
    {
        bytes.resize(bytes.size() + n);
        return bytes.size() - n;
    }
    // Appends an IFD of `count` entries; returns its offset.
    std::size_t Ifd(int count)
    {
        const std::size_t at = Grow(2 + 12 * static_cast<std::size_t>(count) + 4);
        Put16At(at, static_cast<unsigned>(count));
        return at;
    }
    std::size_t Entry(std::size_t ifd, int i, unsigned tag, unsigned type, std::uint32_t count, std::uint32_t value)
    {
        const std::size_t e = ifd + 2 + 12 * static_cast<std::size_t>(i);
        Put16At(e, tag);
        Put16At(e + 2, type);
        Put32At(e + 4, count);
        if (type == 3 && count == 1)
            Put16At(e + 8, value);
        else
            Put32At(e + 8, value);
        return e;
    }
};

SExifBlock MakeExifBlock(bool motorola, const std::vector<std::uint8_t> &thumbnail)
{
    SExifBlock b;
    b.motorola = motorola;
    b.bytes = {std::uint8_t(motorola ? 'M' : 'I'), std::uint8_t(motorola ? 'M' : 'I'), 0, 0, 0, 0, 0, 0};
    b.Put16At(2, 42);
    b.Put32At(4, 8);
    b.ifd0 = b.Ifd(4);
    const std::size_t make = b.Grow(8);
    std::memcpy(&b.bytes[make], "Varnook", 8);
    b.exifIfd = b.Ifd(2);
    const std::size_t rational = b.Grow(8);
    b.Put32At(rational, 1);
    b.Put32At(rational + 4, 125);
    const std::size_t interop = b.Ifd(1);
    b.Entry(interop, 0, 0x0001, 2, 4, 0);
    std::memcpy(&b.bytes[interop + 2 + 8], "R98", 4);
    const std::size_t gps = b.Ifd(1);
    b.Entry(gps, 0, 0x0000, 1, 4, 0);
    b.bytes[gps + 2 + 8] = 2;
    b.bytes[gps + 2 + 9] = 2;
    b.ifd1 = b.Ifd(2);
    const std::size_t thumb = b.Grow(thumbnail.size());
    std::copy(thumbnail.begin(), thumbnail.end(), b.bytes.begin() + static_cast<std::ptrdiff_t>(thumb));

    b.makeEntry = b.Entry(b.ifd0, 0, 0x010F, 2, 8, static_cast<std::uint32_t>(make));
    b.Entry(b.ifd0, 1, 0x0112, 3, 1, 6);
    b.exifPointer = b.Entry(b.ifd0, 2, 0x8769, 4, 1, static_cast<std::uint32_t>(b.exifIfd));
    b.Entry(b.ifd0, 3, 0x8825, 4, 1, static_cast<std::uint32_t>(gps));
    b.ifd0Next = b.ifd0 + 2 + 4 * 12;
    b.Put32At(b.ifd0Next, static_cast<std::uint32_t>(b.ifd1));
    b.Entry(b.exifIfd, 0, 0x829A, 5, 1, static_cast<std::uint32_t>(rational));
    b.interopPointer = b.Entry(b.exifIfd, 1, 0xA005, 4, 1, static_cast<std::uint32_t>(interop));
    b.Entry(b.ifd1, 0, 0x0201, 4, 1, static_cast<std::uint32_t>(thumb));
    b.thumbLength = b.Entry(b.ifd1, 1, 0x0202, 4, 1, static_cast<std::uint32_t>(thumbnail.size()));
    b.ifd1Next = b.ifd1 + 2 + 2 * 12;
    return b;
}

// The JPEG with the block inserted as an APP1 "Exif" segment after SOI.
std::vector<std::uint8_t> WithExif(const std::vector<std::uint8_t> &jpeg, const std::vector<std::uint8_t> &block)
{
    const std::size_t length = 2 + 6 + block.size();
    std::vector<std::uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length),
                           'E', 'x', 'i', 'f', 0, 0});
    out.insert(out.end(), block.begin(), block.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

struct SExifCase {
    const char *name;
    std::function<void(SExifBlock &)> damage; // null: the block is sound
};

const std::vector<SExifCase> &ExifCases()
{
    static const std::vector<SExifCase> cases = {
        {"sound", nullptr},
        {"byte order", [](SExifBlock &b) { b.bytes[1] = b.motorola ? 'I' : 'M'; }},
        {"magic", [](SExifBlock &b) { b.Put16At(2, 43); }},
        {"IFD0 offset one byte", [](SExifBlock &b) { b.bytes[b.motorola ? 4 : 7] = 0x7F; }},
        {"IFD0 offset past the end", [](SExifBlock &b) { b.Put32At(4, static_cast<std::uint32_t>(b.bytes.size())); }},
        {"huge entry count", [](SExifBlock &b) { b.Put16At(b.ifd0, 0xFFFF); }},
        {"value past the end",
         [](SExifBlock &b) { b.Put32At(b.makeEntry + 8, static_cast<std::uint32_t>(b.bytes.size() - 4)); }},
        {"huge value count", [](SExifBlock &b) { b.Put32At(b.makeEntry + 4, 0x40000000u); }},
        {"Exif IFD past the end",
         [](SExifBlock &b) { b.Put32At(b.exifPointer + 8, static_cast<std::uint32_t>(b.bytes.size() + 2)); }},
        {"looped IFD chain", [](SExifBlock &b) { b.Put32At(b.ifd1Next, static_cast<std::uint32_t>(b.ifd0)); }},
        {"sub-IFD pointing at itself",
         [](SExifBlock &b) { b.Put32At(b.interopPointer + 8, static_cast<std::uint32_t>(b.exifIfd)); }},
        {"thumbnail past the end", [](SExifBlock &b) { b.Put32At(b.thumbLength + 8, 60000); }},
    };
    return cases;
}

std::vector<std::uint8_t> Thumbnail(const QString &dir)
{
    FiBitmapPtr t = MakeNaturalPicture(16, 8, 5);
    return Encoded(t.get(), FIF_JPEG, JPEG_QUALITYNORMAL, dir, "thumb.jpg");
}

} // namespace

TEST(JpegExif, BlockCheckFindsEveryFault)
{
    const QString dir = testenv::makeTempDir("exifblock");
    const std::vector<std::uint8_t> thumbnail = Thumbnail(dir);
    for (bool motorola : {false, true})
        for (const SExifCase &c : ExifCases()) {
            SExifBlock b = MakeExifBlock(motorola, thumbnail);
            if (c.damage)
                c.damage(b);
            std::string reason;
            const bool sound = MP_CheckExifTiffBlock(b.bytes.data(), b.bytes.size(), &reason);
            EXPECT_EQ(sound, c.damage == nullptr) << c.name << (motorola ? " (MM)" : " (II)");
            EXPECT_EQ(reason.empty(), sound) << c.name << ": " << reason;
        }
    // Every prefix of a sound block is checked without reading past it.
    SExifBlock b = MakeExifBlock(false, thumbnail);
    for (std::size_t n = 0; n < b.bytes.size(); ++n) {
        std::vector<std::uint8_t> cut(b.bytes.begin(), b.bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(MP_CheckExifTiffBlock(cut.data(), cut.size(), nullptr)) << n;
    }
}

// A JPEG whose EXIF block is malformed loads its pixels without metadata
// and says so in the log; the library's metadata reader never sees the
// block (with a huge entry count it reads far past the block and crashes).
// A sound block keeps its metadata and turns the picture by its
// orientation (with the automatic rotation on).
TEST(JpegExif, MalformedBlockLoadsPixelsWithoutMetadata)
{
    const QString dir = testenv::makeTempDir("exifjpeg");
    const std::vector<std::uint8_t> thumbnail = Thumbnail(dir);
    FiBitmapPtr picture = MakeNaturalPicture(64, 32, 9);
    const auto jpeg = Encoded(picture.get(), FIF_JPEG, JPEG_QUALITYGOOD, dir, "plain.jpg");
    int i = 0;
    for (bool motorola : {false, true})
        for (const SExifCase &c : ExifCases()) {
            SExifBlock b = MakeExifBlock(motorola, thumbnail);
            if (c.damage)
                c.damage(b);
            const QString path = dir + QString("/exif%1.jpg").arg(i++);
            const auto bytes = WithExif(jpeg, b.bytes);
            ASSERT_TRUE(WriteBytes(path, bytes, bytes.size()));
            const std::string name = std::string(c.name) + (motorola ? " (MM)" : " (II)");

            testing::internal::CaptureStdout();
            FiBitmapPtr loaded = RotateFreeImageByExifOrientation(LoadImageToFiBitmap(path, nullptr, false), true);
            const std::string log = testing::internal::GetCapturedStdout();
            ASSERT_NE(loaded, nullptr) << name;
            FITAG *make = nullptr;
            if (c.damage) {
                EXPECT_NE(log.find("EXIF ignored"), std::string::npos) << name;
                EXPECT_EQ(FreeImage_GetMetadataCount(FIMD_EXIF_MAIN, loaded.get()), 0u) << name;
                EXPECT_EQ(FreeImage_GetWidth(loaded.get()), 64u) << name;
            } else {
                EXPECT_EQ(log.find("EXIF ignored"), std::string::npos) << name;
                ASSERT_TRUE(FreeImage_GetMetadata(FIMD_EXIF_MAIN, loaded.get(), "Make", &make)) << name;
                EXPECT_STREQ(static_cast<const char *>(FreeImage_GetTagValue(make)), "Varnook");
                EXPECT_GT(FreeImage_GetMetadataCount(FIMD_EXIF_EXIF, loaded.get()), 0u) << name;
                EXPECT_EQ(FreeImage_GetWidth(loaded.get()), 32u) << name; // orientation 6: turned
            }
            // The series path and the metadata dock read the same file.
            auto e = LoadExposure(path);
            ASSERT_NE(e, nullptr) << name;
            e->LoadExif();
            EXPECT_EQ(e->m_sCameraMaker.isEmpty(), c.damage != nullptr) << name;
        }
}
