// Damaged image files: files cut short are refused with the decoder's
// reason, harmless decoder warnings are not; a malformed EXIF block of a
// JPEG is never handed to the library's metadata reader.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>

#include "ImageFixtures.h"
#include "images/ImageFileAccess.h"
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
