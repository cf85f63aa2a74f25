// Decoding files of every supported pixel type into the working picture,
// and the refusal of pictures the program cannot convert.

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>

#include "ImageFixtures.h"
#include "core/runtime/MP_settings.h"
#include "images/ImageFileAccess.h"
#include "images/RawImportOptions.h"
#include "images/exposure.h"
#include "images/imageloader.h"
#include "tests/support/TestEnv.h"

using namespace fixtures;

namespace {

const std::uint16_t *Px(const CExposure &e, int x, int y)
{
    return e.m_pBuffer + (static_cast<std::size_t>(y) * e.m_iWidth + x) * 3;
}

} // namespace

TEST(ExposureDecode, EightBitAndSixteenBitTiff)
{
    const QString dir = testenv::makeTempDir("tiff");
    FiBitmapPtr b8 = MakeBitmap24(5, 3, [](int x, int y, std::uint8_t c[3]) {
        c[0] = static_cast<std::uint8_t>(x * 50);
        c[1] = static_cast<std::uint8_t>(y * 100);
        c[2] = 255;
    });
    ASSERT_TRUE(Save(FIF_TIFF, b8.get(), dir + "/a8.tif"));
    FiBitmapPtr b16 = MakeRGB16(7, 5);
    ASSERT_TRUE(Save(FIF_TIFF, b16.get(), dir + "/a16.tif"));

    auto e8 = LoadExposure(dir + "/a8.tif");
    ASSERT_NE(e8, nullptr);
    EXPECT_EQ(e8->m_iWidth, 5);
    EXPECT_EQ(e8->m_iHeight, 3);
    EXPECT_EQ(Px(*e8, 4, 2)[0], 200 * 256);
    EXPECT_EQ(Px(*e8, 4, 2)[1], 200 * 256);
    EXPECT_EQ(Px(*e8, 0, 0)[2], 65280);

    auto e16 = LoadExposure(dir + "/a16.tif");
    ASSERT_NE(e16, nullptr);
    EXPECT_EQ(e16->m_iWidth, 7);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            ASSERT_EQ(Px(*e16, x, y)[0], x * 1000 + 7);
            ASSERT_EQ(Px(*e16, x, y)[1], y * 1000 + 11);
            ASSERT_EQ(Px(*e16, x, y)[2], 65535 - x * 100 - y);
        }
    // The preview was rendered from the picture.
    ASSERT_NE(e16->m_pBufferPrev, nullptr);
    EXPECT_EQ(e16->m_pBufferPrev[0], 7);
}

TEST(ExposureDecode, PalettisedPng)
{
    const QString dir = testenv::makeTempDir("png");
    FiBitmapPtr pal(FreeImage_Allocate(4, 2, 8));
    RGBQUAD *palette = FreeImage_GetPalette(pal.get());
    palette[0] = {0, 0, 255, 0};   // red (B, G, R order)
    palette[1] = {255, 128, 0, 0}; // blue 255, green 128
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            FreeImage_GetScanLine(pal.get(), 1 - y)[x] = static_cast<BYTE>(x & 1);
    ASSERT_TRUE(Save(FIF_PNG, pal.get(), dir + "/p.png"));
    auto e = LoadExposure(dir + "/p.png");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Px(*e, 0, 0)[0], 65280);
    EXPECT_EQ(Px(*e, 1, 0)[0], 0);
    EXPECT_EQ(Px(*e, 1, 0)[1], 32768);
    EXPECT_EQ(Px(*e, 1, 1)[2], 65280);
}

TEST(ExposureDecode, FloatPicturesAreNormalised)
{
    const QString dir = testenv::makeTempDir("float");
    // Grey float: negative and NaN become 0; range 0..1 with exponent 1/2.2.
    FiBitmapPtr f(FreeImage_AllocateT(FIT_FLOAT, 4, 1));
    float *line = reinterpret_cast<float *>(FreeImage_GetScanLine(f.get(), 0));
    line[0] = 0.0f;
    line[1] = 0.5f;
    line[2] = 1.0f;
    line[3] = -1.0f;
    ASSERT_TRUE(Save(FIF_PFM, f.get(), dir + "/g.pfm"));
    auto e = LoadExposure(dir + "/g.pfm");
    ASSERT_NE(e, nullptr);
    const float g = MP_UI_GetHDRGammaValue();
    EXPECT_EQ(Px(*e, 0, 0)[0], 0);
    EXPECT_EQ(Px(*e, 1, 0)[1], static_cast<int>(std::pow(0.5f, 1.0f / g) * 65535.0f));
    EXPECT_EQ(Px(*e, 2, 0)[2], 65535);
    EXPECT_EQ(Px(*e, 3, 0)[0], 0);

    // All values equal: every pixel maps to 0.
    FiBitmapPtr flat(FreeImage_AllocateT(FIT_FLOAT, 2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            reinterpret_cast<float *>(FreeImage_GetScanLine(flat.get(), y))[x] = 3.0f;
    std::vector<std::uint16_t> out(12, 7);
    ASSERT_TRUE(CExposure::own_FreeImage_ConvertToRGB16(flat.get(), out.data(), true));
    for (auto v : out)
        EXPECT_EQ(v, 0);

    // RGB float through the banded path: the brightest channel gives 65535.
    FiBitmapPtr rgbf(FreeImage_AllocateT(FIT_RGBF, 2, 1));
    FIRGBF *px = reinterpret_cast<FIRGBF *>(FreeImage_GetScanLine(rgbf.get(), 0));
    px[0] = {0.0f, 0.25f, 0.5f};
    px[1] = {1.0f, 0.0f, 0.0f};
    ASSERT_TRUE(Save(FIF_PFM, rgbf.get(), dir + "/c.pfm"));
    auto c = LoadExposure(dir + "/c.pfm");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Px(*c, 0, 0)[0], 0);
    EXPECT_EQ(Px(*c, 1, 0)[0], 65535);
    EXPECT_GT(Px(*c, 0, 0)[2], Px(*c, 0, 0)[1]);
}

// A file that is not an image and a picture of an unsupported pixel type
// give an error and no exposure; nothing half-initialised is kept.
TEST(ExposureDecode, NotAnImageAndUnsupportedTypesAreRefused)
{
    const QString dir = testenv::makeTempDir("bad");
    QFile text(dir + "/notes.jpg");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is text, not a picture\n");
    text.close();
    EXPECT_EQ(LoadExposure(dir + "/notes.jpg"), nullptr);
    EXPECT_EQ(LoadImageToFiBitmap(dir + "/notes.jpg", nullptr), nullptr);

    for (FREE_IMAGE_TYPE type : {FIT_INT16, FIT_DOUBLE, FIT_COMPLEX, FIT_UINT32}) {
        FiBitmapPtr b(FreeImage_AllocateT(type, 3, 2));
        std::vector<std::uint16_t> out(18, 4242);
        EXPECT_FALSE(CExposure::own_FreeImage_ConvertToRGB16(b.get(), out.data(), true)) << type;
        EXPECT_EQ(out[0], 4242);
        CExposure e;
        ASSERT_TRUE(e.Load("x.tif", b.get()));
        EXPECT_FALSE(e.Prepare(std::move(b), -1.0f)) << type;
        EXPECT_EQ(e.m_pBuffer, nullptr);
        EXPECT_EQ(e.m_pBufferPrev, nullptr);
    }
    // A bitmap without pixels (header only).
    FiBitmapPtr pic = MakeBitmap24(3, 2, [](int, int, std::uint8_t c[3]) { c[0] = c[1] = c[2] = 1; });
    ASSERT_TRUE(Save(FIF_PNG, pic.get(), dir + "/h.png"));
    FiBitmapPtr header(FreeImage_Load(FIF_PNG, QFile::encodeName(dir + "/h.png").constData(), FIF_LOAD_NOPIXELS));
    ASSERT_NE(header, nullptr);
    ASSERT_FALSE(FreeImage_HasPixels(header.get()));
    std::vector<std::uint16_t> out(18, 1);
    EXPECT_FALSE(CExposure::own_FreeImage_ConvertToRGB16(header.get(), out.data(), false));
    CExposure e;
    EXPECT_FALSE(e.Load("none.jpg", nullptr));
}

// A 16-bit 565 bitmap reports an RGB colour type but has two bytes per
// pixel: it is converted through 24 bits, never read as three bytes.
TEST(ExposureDecode, SixteenBitBitmapIsConvertedThrough24Bits)
{
    FiBitmapPtr b(FreeImage_Allocate(3, 1, 16, FI16_565_RED_MASK, FI16_565_GREEN_MASK, FI16_565_BLUE_MASK));
    WORD *line = reinterpret_cast<WORD *>(FreeImage_GetScanLine(b.get(), 0));
    line[0] = 0xF800; // red
    line[1] = 0x07E0; // green
    line[2] = 0x001F; // blue
    std::vector<std::uint16_t> out(9);
    ASSERT_TRUE(CExposure::own_FreeImage_ConvertToRGB16(b.get(), out.data(), false));
    EXPECT_EQ(out[0], 65280);
    EXPECT_EQ(out[4], 65280);
    EXPECT_EQ(out[8], 65280);
    EXPECT_EQ(out[1], 0);
}

TEST(ExposureDecode, JpegPixelAndOrientedJpegThroughTheLoader)
{
    // Upright with the automatic rotation (off by default).
    const SRawImportOptions saved = GetRawImportOptions();
    SRawImportOptions o = saved;
    o.autoRotate = true;
    SetRawImportOptions(o);
    struct SRestore {
        SRawImportOptions options;
        ~SRestore() { SetRawImportOptions(options); }
    } restore{saved};
    const QString dir = testenv::makeTempDir("jpg");
    ASSERT_TRUE(WriteOrientedJpeg(dir + "/o6.jpg", 6, 64, 32));
    auto e = LoadExposure(dir + "/o6.jpg");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->m_iWidth, 64);
    ASSERT_EQ(e->m_iHeight, 32);
    // Top left red, bottom right white.
    EXPECT_NEAR(Px(*e, 8, 8)[0], 65280, 24 * 256);
    EXPECT_LT(Px(*e, 8, 8)[1], 24 * 256);
    EXPECT_NEAR(Px(*e, 56, 24)[2], 65280, 24 * 256);
    EXPECT_GT(Px(*e, 56, 24)[1], 60000);
}

// Prepare converts into buffers of the size Load saw: a bitmap of another
// size (here handed in by mistake) is refused before anything is written,
// and a picture converted before stays.
TEST(ExposureDecode, PrepareRefusesABitmapOfAnotherSizeThanLoadSaw)
{
    const struct {
        int w, h;
    } sizes[] = {{8, 6}, {5, 3}, {4, 4}, {3, 3}, {4, 2}};
    for (const auto &s : sizes) {
        CExposure e;
        FiBitmapPtr first = MakeRGB16(4, 3);
        ASSERT_TRUE(e.Load("x.tif", first.get()));
        ASSERT_TRUE(e.Prepare(std::move(first), -1.0f));
        const std::vector<std::uint16_t> before(e.m_pBuffer, e.m_pBuffer + 4 * 3 * 3);
        EXPECT_FALSE(e.Prepare(MakeRGB16(s.w, s.h), -1.0f)) << s.w << "x" << s.h;
        EXPECT_EQ(e.m_iWidth, 4);
        EXPECT_EQ(e.m_iHeight, 3);
        ASSERT_NE(e.m_pBuffer, nullptr);
        EXPECT_EQ(std::vector<std::uint16_t>(e.m_pBuffer, e.m_pBuffer + 4 * 3 * 3), before);

        // Without a picture before.
        CExposure fresh;
        FiBitmapPtr small = MakeRGB16(4, 3);
        ASSERT_TRUE(fresh.Load("y.tif", small.get()));
        EXPECT_FALSE(fresh.Prepare(MakeRGB16(s.w, s.h), -1.0f)) << s.w << "x" << s.h;
        EXPECT_EQ(fresh.m_pBuffer, nullptr);
    }
    // The batch exposure likewise.
    CExposureBatch batch;
    FiBitmapPtr seen = MakeRGB16(500, 500);
    ASSERT_TRUE(batch.Load("b.tif", seen.get()));
    FiBitmapPtr larger = MakeRGB16(520, 500);
    EXPECT_FALSE(batch.PrepareBatch(larger.get(), -1.0f));
    EXPECT_TRUE(batch.PrepareBatch(seen.get(), -1.0f));
}

// The preview is the picture made small by area: one-pixel lines on every
// other column come out mid grey wherever they fall, and a ramp keeps its
// place. (The zoom's bilinear step below 2 left each line black or white by
// where it fell, its box reduction put a ramp half a preview pixel aside.)
TEST(ExposureDecode, ThePreviewIsThePictureMadeSmallByArea)
{
    struct SRestore {
        float size = MP_UI_GetPreviewSize();
        ~SRestore() { MP_UI_SetPreviewSize(size); }
    } restore;
    const int W = 1000, H = 750;
    FiBitmapPtr b(FreeImage_AllocateT(FIT_RGB16, W, H));
    for (int y = 0; y < H; ++y) {
        FIRGB16 *line = reinterpret_cast<FIRGB16 *>(FreeImage_GetScanLine(b.get(), H - 1 - y));
        for (int x = 0; x < W; ++x) {
            line[x].red = static_cast<WORD>(x % 2 ? 60000 : 0); // lines
            line[x].green = static_cast<WORD>(x * 60);          // a ramp across
            line[x].blue = static_cast<WORD>(y * 80);           // a ramp down
        }
    }
    // A step of 1.6 (bilinear before) and of 2.5 (the program's preview of
    // a large photograph at 0.4; the box before).
    for (const float megapixels : {0.293f, 0.12f}) {
        MP_UI_SetPreviewSize(megapixels);
        CExposure e;
        FiBitmapPtr copy(FreeImage_Clone(b.get()));
        ASSERT_TRUE(e.Load("lines.tif", copy.get()));
        ASSERT_TRUE(e.Prepare(std::move(copy), -1.0f));
        ASSERT_NE(e.m_pBufferPrev, nullptr);
        const int pw = e.m_iWidthPrev, ph = e.m_iHeightPrev;
        ASSERT_LT(pw, W);
        // The mean of pixel values c * k over the footprint [a, b) of a target pixel.
        const auto rampMean = [](double k, double a, double b) {
            double sum = 0;
            for (int c = int(a); c < b; ++c)
                sum += k * c * (std::min(b, c + 1.0) - std::max(a, double(c)));
            return sum / (b - a);
        };
        const double sx = double(W) / pw, sy = double(H) / ph;
        double worstLine = 0, worstRamp = 0;
        for (int i = 0; i < ph; ++i)
            for (int j = 0; j < pw; ++j) {
                const std::uint16_t *p = e.m_pBufferPrev + (std::size_t(i) * pw + j) * 3;
                // A footprint of at least 1.6 columns holds 37.5 to 62.5 % of white.
                worstLine = std::max(worstLine, std::fabs(p[0] - 30000.0));
                // Each pixel of a ramp is its mean over the footprint (rounding and floats: 1).
                worstRamp = std::max(worstRamp, std::fabs(p[1] - rampMean(60, j * sx, (j + 1) * sx)));
                worstRamp = std::max(worstRamp, std::fabs(p[2] - rampMean(80, i * sy, (i + 1) * sy)));
            }
        EXPECT_LE(worstLine, 7500.0) << pw << " x " << ph;
        EXPECT_LE(worstRamp, 1.0) << pw << " x " << ph;
    }
}
