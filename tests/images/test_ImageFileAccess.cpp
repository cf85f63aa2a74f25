// Image file access: orientation, formats, unsafe paths, buffer loaders and
// the save helpers, on files written at test time.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cmath>
#include <cstdlib>

#include "ImageFixtures.h"
#include "images/ImageFileAccess.h"
#include "images/RawImportOptions.h"
#include "images/exposure.h"
#include "tests/support/TestEnv.h"

namespace test_ImageFileAccess_local {

using namespace fixtures;

namespace {

// Checks the upright pattern at the quadrant centres (JPEG tolerance).
void ExpectUpright(FIBITMAP *b, int W, int H, int orientation)
{
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(static_cast<int>(FreeImage_GetWidth(b)), W) << "orientation " << orientation;
    ASSERT_EQ(static_cast<int>(FreeImage_GetHeight(b)), H) << "orientation " << orientation;
    const int xs[2] = {W / 4, 3 * W / 4}, ys[2] = {H / 4, 3 * H / 4};
    for (int y : ys)
        for (int x : xs) {
            std::uint8_t want[3], got[3];
            PatternColour(x, y, W, H, want);
            BitmapPixel(b, x, y, got);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(got[c], want[c], 24) << "orientation " << orientation << " at " << x << "," << y;
        }
}

struct OptionsScope {
    SRawImportOptions saved = GetRawImportOptions();
    ~OptionsScope() { SetRawImportOptions(saved); }
};

} // namespace

// Every orientation 1..8 comes out upright exactly once with the automatic
// rotation on; off, the JPEG keeps the orientation in which it is stored
// (and its tag, so a later turn is still right).
TEST(ImageFileAccess, JpegEveryExifOrientationUprightOnce)
{
    const QString dir = testenv::makeTempDir("orient");
    const int W = 64, H = 32;
    for (int o = 1; o <= 8; ++o) {
        const QString path = dir + QString("/o%1.jpg").arg(o);
        ASSERT_TRUE(WriteOrientedJpeg(path, o, W, H));
        // The fixture really carries the tag.
        FiBitmapPtr raw(FreeImage_Load(FIF_JPEG, QFile::encodeName(path).constData(), 0));
        ASSERT_EQ(MP_FreeImage_GetExifOrientation(raw.get()), o);
        for (bool autoRotate : {true, false}) {
            FiBitmapPtr b = LoadImageToFiBitmap(path, nullptr, false);
            b = RotateFreeImageByExifOrientation(std::move(b), autoRotate);
            if (!autoRotate) {
                // As stored: sides swapped for the quarter turns, the tag kept.
                EXPECT_EQ(static_cast<int>(FreeImage_GetWidth(b.get())), o >= 5 ? H : W) << o;
                EXPECT_EQ(MP_FreeImage_GetExifOrientation(b.get()), o);
                b = RotateFreeImageByExifOrientation(std::move(b), true);
            }
            ExpectUpright(b.get(), W, H, o);
            // A second pass never turns it again.
            b = RotateFreeImageByExifOrientation(std::move(b), true);
            ExpectUpright(b.get(), W, H, o);
        }
    }
}

// Non-JPEG bitmaps (here 16-bit RGB in memory) are turned by the program
// for all eight orientations, exactly and once.
TEST(ImageFileAccess, RotateByExifOrientationAllEight)
{
    const int W = 5, H = 3; // odd sizes
    FiBitmapPtr upright = MakeRGB16(W, H);
    for (int o = 1; o <= 8; ++o) {
        const bool swap = o >= 5;
        const int SW = swap ? H : W, SH = swap ? W : H;
        FiBitmapPtr stored(FreeImage_AllocateT(FIT_RGB16, SW, SH));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                int sx, sy;
                StoredPosition(o, x, y, W, H, sx, sy);
                const FIRGB16 *u = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(upright.get(), H - 1 - y)) + x;
                reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(stored.get(), SH - 1 - sy))[sx] = *u;
            }
        ASSERT_TRUE(MP_FreeImage_SetExifOrientation(stored.get(), o));
        FiBitmapPtr off = RotateFreeImageByExifOrientation(FiBitmapPtr(FreeImage_Clone(stored.get())), false);
        EXPECT_EQ(static_cast<int>(FreeImage_GetWidth(off.get())), SW) << "off leaves it";
        FiBitmapPtr r = RotateFreeImageByExifOrientation(std::move(stored), true);
        ASSERT_EQ(static_cast<int>(FreeImage_GetWidth(r.get())), W) << o;
        ASSERT_EQ(static_cast<int>(FreeImage_GetHeight(r.get())), H) << o;
        EXPECT_EQ(MP_FreeImage_GetExifOrientation(r.get()), 1);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const FIRGB16 *a = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(upright.get(), H - 1 - y)) + x;
                const FIRGB16 *b = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(r.get(), H - 1 - y)) + x;
                ASSERT_EQ(a->red, b->red) << "orientation " << o << " at " << x << "," << y;
                ASSERT_EQ(a->green, b->green);
            }
    }
    // No tag: unchanged pointer.
    FiBitmapPtr plain = MakeRGB16(2, 2);
    FIBITMAP *p = plain.get();
    EXPECT_EQ(RotateFreeImageByExifOrientation(std::move(plain), true).get(), p);
}

TEST(ImageFileAccess, UnsafePathIsLoadedThroughAUniqueCopyThatIsRemoved)
{
    const QString dir = testenv::makeTempDir("unsafe");
    FiBitmapPtr red = MakeBitmap24(4, 2, [](int, int, std::uint8_t c[3]) { c[0] = 255; c[1] = 0; c[2] = 0; });
    FiBitmapPtr blue = MakeBitmap24(4, 2, [](int, int, std::uint8_t c[3]) { c[0] = 0; c[1] = 0; c[2] = 255; });
    const QString path = dir + QString::fromUtf8("/Übung.png");
    ASSERT_TRUE(Save(FIF_PNG, red.get(), path));
    // A stale copy under the plain temporary name holds another picture.
    const QString stale = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/_bung.png";
    QFile::remove(stale);
    ASSERT_TRUE(Save(FIF_PNG, blue.get(), stale));

    bool copied = false;
    const QString temp = MP_FreeImage_DuplicateFileIfIllegalChars(path, &copied);
    EXPECT_TRUE(copied);
    EXPECT_NE(temp, stale);
    EXPECT_TRUE(temp.endsWith("_bung.png"));
    EXPECT_TRUE(MP_FreeImage_RemoveFileIfIllegalChars(temp, copied));
    EXPECT_FALSE(QFile::exists(temp));

    FiBitmapPtr b = LoadImageToFiBitmap(path, nullptr);
    ASSERT_NE(b, nullptr);
    std::uint8_t px[3];
    BitmapPixel(b.get(), 0, 0, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[2], 0);
    EXPECT_TRUE(QFile::exists(stale)); // not ours: left alone
    QFile::remove(stale);

    // A blank is safe; safe paths are never copied.
    bool c2 = true;
    EXPECT_EQ(MP_FreeImage_DuplicateFileIfIllegalChars("/tmp/a b.png", &c2), QString("/tmp/a b.png"));
    EXPECT_FALSE(c2);
}

TEST(ImageFileAccess, BufferLoadersCodesSizesAndGrey)
{
    const QString dir = testenv::makeTempDir("buffers");
    FiBitmapPtr red = MakeBitmap24(3, 2, [](int, int, std::uint8_t c[3]) { c[0] = 255; c[1] = 0; c[2] = 0; });
    const QString path = dir + "/red.png";
    ASSERT_TRUE(Save(FIF_PNG, red.get(), path));
    std::vector<std::uint16_t> buf(3 * 2 * 3, 1);
    EXPECT_EQ(LoadImageToRGB48Buffer(path, 3, 2, nullptr, nullptr, nullptr, false), MP_LOADIMAGE_NOBUFFER);
    EXPECT_EQ(LoadImageToRGB48Buffer(path, 0, 2, buf.data(), nullptr, nullptr, false), MP_LOADIMAGE_BADSIZE);
    EXPECT_EQ(LoadImageToRGB48Buffer("", 3, 2, buf.data(), nullptr, nullptr, false), MP_LOADIMAGE_EMPTYPATH);
    EXPECT_EQ(LoadImageToRGB48Buffer(dir + "/missing.png", 3, 2, buf.data(), nullptr, nullptr, false),
              MP_LOADIMAGE_FAILED);
    int lw = 0, lh = 0;
    ASSERT_EQ(LoadImageToRGB48Buffer(path, 3, 2, buf.data(), &lw, &lh, false), MP_LOADIMAGE_OK);
    EXPECT_EQ(lw, 3);
    EXPECT_EQ(lh, 2);
    EXPECT_EQ(buf[0], 65280);
    EXPECT_EQ(buf[1], 0);
    // Upscaled (resampled) still red.
    std::vector<std::uint16_t> big(6 * 4 * 3);
    ASSERT_EQ(LoadImageToRGB48Buffer(path, 6, 4, big.data(), nullptr, nullptr, false), MP_LOADIMAGE_OK);
    EXPECT_NEAR(big[(2 * 6 + 3) * 3], 65280, 512);
    std::vector<std::uint16_t> grey(3 * 2);
    ASSERT_EQ(LoadImageToGrey16Buffer(path, 3, 2, grey.data()), MP_LOADIMAGE_OK);
    EXPECT_EQ(grey[0], 21760);
}

TEST(ImageFileAccess, SaveHelpers)
{
    const QString dir = testenv::makeTempDir("save");
    FiBitmapPtr b = MakeBitmap24(2, 2, [](int, int, std::uint8_t c[3]) { c[0] = c[1] = c[2] = 9; });
    SetFreeImageDpi(b.get(), 72);
    EXPECT_EQ(FreeImage_GetDotsPerMeterX(b.get()), 2834u);
    SetFreeImageDpi(b.get(), 300);
    EXPECT_EQ(FreeImage_GetDotsPerMeterY(b.get()), 11811u);

    const std::vector<std::uint16_t> rgb(4 * 3 * 3, 40000);
    EXPECT_TRUE(SaveJpgImageFileSimple(dir + "/a.JPG", rgb.data(), 90, 4, 3));
    EXPECT_TRUE(QFile::exists(dir + "/a.JPG"));
    EXPECT_FALSE(SaveJpgImageFileSimple(dir + "/b.jpeg", rgb.data(), 90, 4, 3));
    EXPECT_FALSE(QFile::exists(dir + "/b.jpeg"));
    EXPECT_FALSE(QFile::exists(dir + "/a.JPG.part"));

    // Program tags replace copied ones of the same key.
    FiBitmapPtr target = MakeBitmap24(2, 2, [](int, int, std::uint8_t c[3]) { c[0] = c[1] = c[2] = 0; });
    add_tag(FIMD_IPTC, b.get(), "OriginatingProgram", "other");
    SaveImageFile_PrepareAllMetaData(b.get(), target.get());
    FITAG *tag = nullptr;
    ASSERT_TRUE(FreeImage_GetMetadata(FIMD_IPTC, target.get(), "OriginatingProgram", &tag));
    EXPECT_STREQ(static_cast<const char *>(FreeImage_GetTagValue(tag)), "VERSION_NAME VARNOOK");
    ASSERT_TRUE(FreeImage_GetMetadata(FIMD_IPTC, target.get(), "ProgramVersion", &tag));
    EXPECT_STREQ(static_cast<const char *>(FreeImage_GetTagValue(tag)), "VARNOOK VERSION_PRO V3.31.03465");
}

} // namespace test_ImageFileAccess_local

namespace test_ImageFileAccess_local {

// Reading a TIFF file leaves out libtiff's "unknown tag" errors, about
// sixty lines a file that FreeImage's metadata reader provokes, and keeps
// libtiff's other messages as libtiff writes them.
TEST(ImageFileAccess, TiffReadsWithoutTheUnknownTagLines)
{
    const QString dir = testenv::makeTempDir("tiffmessages");
    FiBitmapPtr rgb = MakeRGB16(8, 6);
    const QString path = dir + "/t.tif";
    ASSERT_TRUE(Save(FIF_TIFF, rgb.get(), path));
    const QString broken = dir + "/broken.tif";
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("II*\0\x10\x27\0\0", 8); // a directory far beyond the end
    f.close();

    testing::internal::CaptureStderr();
    FiBitmapPtr read = MP_FreeImage_Load(FIF_TIFF, path, 0);
    FiBitmapPtr none = MP_FreeImage_Load(FIF_TIFF, broken, 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(read, nullptr);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(err.find("unknown tag"), std::string::npos) << err;
    EXPECT_NE(err.find("TIFF"), std::string::npos) << err;
}

} // namespace test_ImageFileAccess_local
