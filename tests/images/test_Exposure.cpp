// Exposure model, metadata, pixmaps, geometry, re-exposure and reload.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPixmap>

#include <cstring>
#include <vector>

#include "ImageFixtures.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/views/MP_compareview.h"
#include "core/views/MP_weightpreview.h"
#include "images/ImageServices.h"
#include "images/exposure.h"
#include "tests/support/TestEnv.h"

using namespace fixtures;

namespace {

// An exposure with a seeded picture and painted weights, without a file.
std::unique_ptr<CExposure> MakeExposure(int W, int H)
{
    auto e = std::make_unique<CExposure>();
    e->m_iWidth = W;
    e->m_iHeight = H;
    e->m_iWidthPrev = std::max(1, W / 2);
    e->m_iHeightPrev = std::max(1, H / 2);
    if (!e->CreateBuffer())
        return nullptr;
    for (int i = 0; i < W * H * 3; ++i)
        e->m_pBuffer[i] = static_cast<std::uint16_t>(i * 37 + 5);
    for (int i = 0; i < W * H; ++i)
        e->m_pMWeight[i] = static_cast<std::uint16_t>(i * 11 + 1);
    for (int i = 0; i < e->m_iWidthPrev * e->m_iHeightPrev * 3; ++i)
        e->m_pBufferPrev[i] = static_cast<std::uint16_t>(i * 3);
    for (int i = 0; i < e->m_iWidthPrev * e->m_iHeightPrev; ++i)
        e->m_pMWeightPrev[i] = static_cast<std::uint16_t>(i + 100);
    return e;
}

// Reference re-exposure of the exposure operators: v -> 65535 (v/65535)^k.
int FakeReExpose(int w, int h, unsigned short *src, unsigned short *dst, int, int, MP_Params *p)
{
    const double k = std::pow(1.5 - p->p[1][0], 1.3) / std::pow(1.5 - p->p[0][0], 1.3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h * 3; ++i)
        dst[i] = static_cast<unsigned short>(65535.0 * std::pow(src[i] / 65535.0, k) + 0.5);
    return 0;
}

} // namespace

TEST(Exposure, GetScaledSizeTable)
{
    struct {
        int w, h;
        bool result;
        int ew, eh;
    } cases[] = {{0, 0, false, 4000, 2000}, {800, 600, true, 800, 400}, {6000, 300, true, 4000, 2000},
                 {-5, 10, true, 4000, 2000}, {400, 1000, true, 400, 200}, {1000, 100, true, 200, 100}};
    for (const auto &c : cases) {
        int w = c.w, h = c.h;
        EXPECT_EQ(IExposure::GetScaledSize(w, h, 4000, 2000), c.result) << c.w << "x" << c.h;
        EXPECT_EQ(w, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.eh) << c.w << "x" << c.h;
    }
}

TEST(Exposure, ExtractFileName)
{
    for (const char *p : {"C:\\dir\\b.jpg", "/dir/b.jpg", "b.jpg"})
        EXPECT_EQ(CExposure::ExtractFileName(p), QString("b.jpg")) << p;
}

TEST(Exposure, SecondCreateBufferKeepsPaintedWeights)
{
    auto e = MakeExposure(4, 3);
    ASSERT_NE(e, nullptr);
    e->m_pMWeight[5] = 999;
    ASSERT_TRUE(e->CreateBuffer());
    EXPECT_EQ(e->m_pMWeight[5], 999);
}

TEST(Exposure, BatchInPreviewModeOwnsPreviewMapsOnly)
{
    ImageServices::SetPreviewMode(true);
    CExposureBatch b;
    b.m_iWidth = 8;
    b.m_iHeight = 6;
    b.m_iWidthPrev = 4;
    b.m_iHeightPrev = 3;
    EXPECT_TRUE(b.CreateBuffer());
    EXPECT_EQ(b.m_pAWeight, nullptr);
    EXPECT_EQ(b.m_pMWeight, nullptr);
    EXPECT_NE(b.m_pMWeightPrev, nullptr);
    EXPECT_EQ(b.m_pMWeightPrev[11], 0);
    ImageServices::SetPreviewMode(false);
}

// The shared display buffer grows when a larger picture needs it, so a
// render of a picture loaded after a smaller one never writes past its end.
TEST(Exposure, DisplayBufferGrowsForLargerPictures)
{
    auto small = MakeExposure(3, 2);
    ASSERT_NE(small, nullptr);
    EXPECT_GE(IExposure::DisplayBufferSize(), 3u * 2 * 4);
    auto large = MakeExposure(41, 17);
    ASSERT_NE(large, nullptr);
    EXPECT_GE(IExposure::DisplayBufferSize(), 41u * 17 * 4);
    const QPixmap own = large->CreatePixmap(0, 0);
    EXPECT_EQ(own.width(), 41);
    EXPECT_EQ(own.height(), 17);
    // A histogram larger than the picture is drawn at the picture's size.
    const QPixmap h = large->CreateHistogram(IExposure::sm_pbRGBA ? large->m_pBuffer : nullptr, 41, 17, 800, 600,
                                             true, true, true, true, false);
    EXPECT_EQ(h.width(), 41);
    EXPECT_EQ(h.height(), 17);
    // A render of a buffer bigger than any exposure grows it too.
    std::vector<std::uint16_t> big(100 * 90 * 3, 30000);
    const QPixmap p = IExposure::CreatePixmap(big.data(), 100, 90, 100, 90);
    EXPECT_EQ(p.width(), 100);
    EXPECT_GE(IExposure::DisplayBufferSize(), 100u * 90 * 4);
    EXPECT_EQ(p.toImage().pixel(5, 5), 0xFF757575u);
}

TEST(Exposure, RotateRoundTripAndMapping)
{
    auto e = MakeExposure(5, 3);
    ASSERT_NE(e, nullptr);
    const std::vector<std::uint16_t> pic(e->m_pBuffer, e->m_pBuffer + 5 * 3 * 3);
    const std::vector<std::uint16_t> mw(e->m_pMWeight, e->m_pMWeight + 15);
    const std::vector<std::uint16_t> prev(e->m_pBufferPrev, e->m_pBufferPrev + 2 * 1 * 3);
    e->RotateRight();
    ASSERT_EQ(e->m_iWidth, 3);
    ASSERT_EQ(e->m_iHeight, 5);
    EXPECT_EQ(e->m_iWidthPrev, 1);
    // (x, y) -> (h - 1 - y, x): source (4, 0) lands at (2, 4).
    EXPECT_EQ(e->m_pBuffer[(4 * 3 + 2) * 3], pic[(0 * 5 + 4) * 3]);
    EXPECT_EQ(e->m_pMWeight[4 * 3 + 2], mw[4]);
    e->RotateLeft();
    EXPECT_EQ(e->m_iWidth, 5);
    EXPECT_EQ(std::vector<std::uint16_t>(e->m_pBuffer, e->m_pBuffer + 45), pic);
    EXPECT_EQ(std::vector<std::uint16_t>(e->m_pMWeight, e->m_pMWeight + 15), mw);
    EXPECT_EQ(std::vector<std::uint16_t>(e->m_pBufferPrev, e->m_pBufferPrev + 6), prev);
    // Flip twice and mirror twice restore; one flip moves painted weights.
    e->Flip();
    EXPECT_EQ(e->m_pMWeight[2 * 5 + 1], mw[1]);
    e->Flip();
    e->Mirror();
    EXPECT_EQ(e->m_pBuffer[4 * 3], pic[0]);
    e->Mirror();
    EXPECT_EQ(std::vector<std::uint16_t>(e->m_pBuffer, e->m_pBuffer + 45), pic);
}

// Every turn, flip and mirror against a naive per-pixel mapping, on sizes
// around the tile size and on single rows and columns.
TEST(Exposure, GeometryMatchesThePixelMapping)
{
    enum { kRight, kLeft, kFlip, kMirror };
    auto reference = [](const std::vector<std::uint16_t> &src, int w, int h, int c, int op) {
        std::vector<std::uint16_t> dst(src.size());
        const int nw = (op == kRight || op == kLeft) ? h : w;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int nx = x, ny = y;
                if (op == kRight) { nx = h - 1 - y; ny = x; }
                if (op == kLeft) { nx = y; ny = w - 1 - x; }
                if (op == kFlip) ny = h - 1 - y;
                if (op == kMirror) nx = w - 1 - x;
                for (int k = 0; k < c; ++k)
                    dst[(static_cast<std::size_t>(ny) * nw + nx) * c + k] = src[(static_cast<std::size_t>(y) * w + x) * c + k];
            }
        return dst;
    };
    const int sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {5, 3}, {130, 67}, {64, 65}};
    for (const auto &s : sizes)
        for (int op : {kRight, kLeft, kFlip, kMirror}) {
            const int w = s[0], h = s[1], pw = std::max(1, w / 2), ph = std::max(1, h / 2);
            auto e = MakeExposure(w, h);
            ASSERT_NE(e, nullptr);
            const std::vector<std::uint16_t> pic(e->m_pBuffer, e->m_pBuffer + w * h * 3);
            const std::vector<std::uint16_t> mw(e->m_pMWeight, e->m_pMWeight + w * h);
            const std::vector<std::uint16_t> prev(e->m_pBufferPrev, e->m_pBufferPrev + pw * ph * 3);
            const std::vector<std::uint16_t> mwPrev(e->m_pMWeightPrev, e->m_pMWeightPrev + pw * ph);
            if (op == kRight) e->RotateRight();
            if (op == kLeft) e->RotateLeft();
            if (op == kFlip) e->Flip();
            if (op == kMirror) e->Mirror();
            const bool turned = op == kRight || op == kLeft;
            EXPECT_EQ(e->m_iWidth, turned ? h : w);
            EXPECT_EQ(std::vector<std::uint16_t>(e->m_pBuffer, e->m_pBuffer + w * h * 3), reference(pic, w, h, 3, op))
                << w << "x" << h << " op " << op;
            EXPECT_EQ(std::vector<std::uint16_t>(e->m_pMWeight, e->m_pMWeight + w * h), reference(mw, w, h, 1, op));
            EXPECT_EQ(std::vector<std::uint16_t>(e->m_pBufferPrev, e->m_pBufferPrev + pw * ph * 3),
                      reference(prev, pw, ph, 3, op));
            EXPECT_EQ(std::vector<std::uint16_t>(e->m_pMWeightPrev, e->m_pMWeightPrev + pw * ph),
                      reference(mwPrev, pw, ph, 1, op));
        }
}

TEST(Exposure, CropKeepsTheManualMapAndRejectsOutsideRectangles)
{
    auto e = MakeExposure(6, 5);
    ASSERT_NE(e, nullptr);
    const std::vector<std::uint16_t> pic(e->m_pBuffer, e->m_pBuffer + 6 * 5 * 3);
    const std::vector<std::uint16_t> mw(e->m_pMWeight, e->m_pMWeight + 30);
    EXPECT_FALSE(e->Resize(-1, 0, 3, 3, true));
    EXPECT_FALSE(e->Resize(0, 0, 7, 3, true));
    EXPECT_FALSE(e->Resize(2, 2, 2, 4, true));
    EXPECT_EQ(e->m_iWidth, 6);
    ASSERT_TRUE(e->Resize(1, 2, 5, 5, true));
    ASSERT_EQ(e->m_iWidth, 4);
    ASSERT_EQ(e->m_iHeight, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(e->m_pMWeight[y * 4 + x], mw[(y + 2) * 6 + x + 1]);
            EXPECT_EQ(e->m_pBuffer[(y * 4 + x) * 3 + 1], pic[((y + 2) * 6 + x + 1) * 3 + 1]);
        }
    EXPECT_EQ(e->m_iWidthPrev, 4); // 12 pixels fit the preview size
    EXPECT_EQ(e->m_pBufferPrev[0], e->m_pBuffer[0]);
}

TEST(Exposure, MetadataTables)
{
    struct {
        const char *text;
        const char *shown;
        float seconds;
    } times[] = {{"1/249 sec", "1/250 sec", 1.0f / 249}, {"1/8 sec", "1/8 sec", 0.125f},
                 {"1/6 sec", "1/6 sec", 1.0f / 6},       {"1/1003 sec", "1/1000 sec", 1.0f / 1003},
                 {"1/2 sec", "1/2 sec", 0.5f},           {"2 sec", "2 sec", 2.0f},
                 {"10/2497 sec", "1/250 sec", 10.0f / 2497}, {"1/7 sec", "1/7 sec", 1.0f / 7},
                 {"1/1180 sec", "1/1000 sec", 1.0f / 1180}};
    for (const auto &t : times) {
        float s = -1.0f;
        EXPECT_EQ(CExposure::RoundedExposureTimeText(t.text, &s).toStdString(), t.shown) << t.text;
        EXPECT_FLOAT_EQ(s, t.seconds) << t.text;
    }
    // Every speed a camera marks (full, half and third stops) is shown as
    // the camera wrote it, in FreeImage's text: a fraction 1/n, a decimal
    // below one second without a whole denominator, seconds above.
    const char *const marked[] = {
        "1/32000", "1/16000", "1/12800", "1/10000", "1/8000", "1/6400", "1/6000", "1/5000", "1/4000", "1/3200",
        "1/3000",  "1/2500",  "1/2000",  "1/1600",  "1/1500", "1/1250", "1/1000", "1/800",  "1/750",  "1/640",
        "1/500",   "1/400",   "1/350",   "1/320",   "1/250",  "1/200",  "1/180",  "1/160",  "1/125",  "1/100",
        "1/90",    "1/80",    "1/60",    "1/50",    "1/45",   "1/40",   "1/30",   "1/25",   "1/20",   "1/15",
        "1/13",    "1/10",    "1/8",     "1/6",     "1/5",    "1/4",    "1/3",    "1/2"};
    for (const char *speed : marked)
        EXPECT_EQ(CExposure::RoundedExposureTimeText(QString(speed) + " sec", nullptr).toStdString(),
                  std::string(speed) + " sec");
    const struct {
        const char *text, *shown;
    } decimals[] = {{"3/10 sec", "0.3 sec"}, {"2/5 sec", "0.4 sec"}, {"3/5 sec", "0.6 sec"},
                    {"4/5 sec", "0.8 sec"},  {"13/10 sec", "1.3 sec"}, {"8/5 sec", "1.6 sec"},
                    {"5/2 sec", "2.5 sec"},  {"16/5 sec", "3.2 sec"}, {"30 sec", "30 sec"}};
    for (const auto &d : decimals)
        EXPECT_EQ(CExposure::RoundedExposureTimeText(d.text, nullptr).toStdString(), d.shown);
    struct {
        const char *text;
        std::int64_t stamp;
    } dates[] = {{"1980:01:01 00:00:00", 0},
                 {"1980:03:01 00:00:00", 60LL * 86400},
                 {"1979:12:31 23:59:59", -1},
                 {"2055:01:01 00:00:00", -1},
                 {"2020:13:01 00:00:00", -1},
                 {"garbage", -1},
                 // Past the 32-bit limits of 2038 and 2048: still exact (25568 days to
                 // 2050-01-01, 151 to June, 14 more).
                 {"2050:06:15 12:30:45", (25568LL + 151 + 14) * 86400 + 12 * 3600 + 30 * 60 + 45}};
    for (const auto &d : dates)
        EXPECT_EQ(CExposure::DateTimeStampFromText(d.text), d.stamp) << d.text;

    EXPECT_EQ(CExposure::GPSDecimalDegrees("48:8:29.39"), QString("48.14149722"));
    EXPECT_EQ(CExposure::GPSDecimalDegrees("12:12:30.00"), QString("12.20833333"));
    // Any number of decimals of the seconds counts as a decimal fraction.
    EXPECT_EQ(CExposure::GPSDecimalDegrees("48:8:29.3"), QString("48.14147222"));
    EXPECT_EQ(CExposure::GPSDecimalDegrees("48:8:29.390"), QString("48.14149722"));
    EXPECT_EQ(CExposure::GPSDecimalDegrees(""), QString(""));

    CExposure e;
    e.SetGPSData("s", "w", "1:2:3.00", "");
    EXPECT_EQ(e.m_sGPSLatitudeRef, QString("S"));
    EXPECT_EQ(e.m_sGPSLongitudeRef, QString("W"));
    EXPECT_EQ(e.m_sGPSLongitude, QString(""));
}

// Tag texts from a file are escaped before they go into the HTML table.
TEST(Exposure, MetadataValuesAreEscaped)
{
    FiBitmapPtr b = MakeBitmap24(2, 2, [](int, int, std::uint8_t c[3]) { c[0] = c[1] = c[2] = 0; });
    const char value[] = "<b>Cam</b>&\"x\"";
    AttachTag(b.get(), FIMD_EXIF_MAIN, "Model", FIDT_ASCII, value, sizeof(value), 0x0110);
    CExposure e;
    e.ParseExif(b.get());
    EXPECT_EQ(e.m_sCameraModel, QString(value));
    const QString table = e.m_mapExifTables.value(FIMD_EXIF_MAIN);
    EXPECT_FALSE(table.contains("<b>"));
    EXPECT_TRUE(table.contains("&lt;b&gt;Cam&lt;/b&gt;&amp;&quot;x&quot;"));
    EXPECT_EQ(e.m_mapExifTitles.value(FIMD_EXIF_MAIN), QString("Exif - main info"));
}

// The resolution of a photograph is read in its own unit: 28 pixels per
// centimetre are 71 dots per inch, not 28. The JPEGs carry it twice, in
// their JFIF header and in the EXIF block, as photographs do.
TEST(Exposure, ResolutionFollowsItsUnit)
{
    const QString dir = testenv::makeTempDir("resolution-unit");
    const struct {
        std::uint32_t numerator, denominator;
        std::uint16_t unit; // 2 inch, 3 centimetre
        int dpi;
    } cases[] = {{28, 1, 3, 71}, {2835, 100, 3, 72}, {300, 1, 2, 300}, {118, 1, 3, 300}, {72, 1, 2, 72}};
    for (const auto &c : cases) {
        const double perMetre = double(c.numerator) / c.denominator * (c.unit == 3 ? 100.0 : 1.0 / 0.0254);
        FiBitmapPtr b = MakeBitmap24(8, 8, [](int x, int y, std::uint8_t rgb[3]) {
            rgb[0] = rgb[1] = rgb[2] = std::uint8_t(x * 20 + y);
        });
        FreeImage_SetDotsPerMeterX(b.get(), unsigned(perMetre + 0.5));
        FreeImage_SetDotsPerMeterY(b.get(), unsigned(perMetre + 0.5));
        // "Exif\0\0", a little-endian TIFF header, IFD0 with XResolution,
        // YResolution and ResolutionUnit, then the two rationals.
        std::vector<std::uint8_t> exif = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0};
        Put16(exif, 3);
        for (std::uint16_t tag : {std::uint16_t(0x011A), std::uint16_t(0x011B)}) {
            Put16(exif, tag);
            Put16(exif, 5);
            Put32(exif, 1);
            Put32(exif, tag == 0x011A ? 50 : 58);
        }
        Put16(exif, 0x0128);
        Put16(exif, 3);
        Put32(exif, 1);
        Put16(exif, c.unit);
        Put16(exif, 0);
        Put32(exif, 0);
        for (int i = 0; i < 2; ++i) {
            Put32(exif, c.numerator);
            Put32(exif, c.denominator);
        }
        AttachTag(b.get(), FIMD_EXIF_RAW, "ExifRaw", FIDT_BYTE, exif.data(), DWORD(exif.size()));
        const QString path = dir + QString("/res_%1_%2_%3.jpg").arg(c.numerator).arg(c.denominator).arg(c.unit);
        ASSERT_TRUE(Save(FIF_JPEG, b.get(), path, JPEG_QUALITYSUPERB));
        CExposure e;
        e.m_sFilePath = path;
        e.LoadExif();
        EXPECT_EQ(e.m_iSourceDPIValue, c.dpi) << path.toStdString();
        EXPECT_EQ(e.m_iDestDPIValue, c.dpi) << path.toStdString();
    }
}

TEST(Exposure, ReExposeAndSynthetic)
{
    ASSERT_TRUE(MP_RegisterKernel("MP_calcPixelReExposePicture", FakeReExpose));
    auto e = MakeExposure(4, 4);
    ASSERT_NE(e, nullptr);
    const std::vector<std::uint16_t> pic(e->m_pBuffer, e->m_pBuffer + 48);
    e->ReExpose(0.5f);
    EXPECT_EQ(std::vector<std::uint16_t>(e->m_pBuffer, e->m_pBuffer + 48), pic);
    e->ReExpose(0.8f);
    EXPECT_FLOAT_EQ(e->m_fExposureValue, 0.8f);
    EXPECT_GT(e->m_pBuffer[40], pic[40]);

    CExposure s;
    EXPECT_FALSE(s.Synthetic(nullptr, 0.5f)); // no file to reload
    ASSERT_TRUE(s.Synthetic(e.get(), -1.0f));
    EXPECT_FLOAT_EQ(s.m_fExposureValue, 0.5f);
    EXPECT_TRUE(s.m_bSynthetic);
    EXPECT_FALSE(s.m_bSyntheticPreview);
    EXPECT_EQ(std::vector<std::uint16_t>(s.m_pBuffer, s.m_pBuffer + 48),
              std::vector<std::uint16_t>(e->m_pBuffer, e->m_pBuffer + 48));
    MP_ClearKernelRegistry();
}

// Reload reads the file again (scaled as an import is: the pictures are
// large enough to stay as they are); a file replaced by one of another size
// fails with the resolution message and keeps the old picture.
TEST(Exposure, ReloadAtChangedSizeFailsCleanly)
{
    const QString dir = testenv::makeTempDir("reload");
    const QString path = dir + "/r.tif";
    FiBitmapPtr b = MakeRGB16(600, 500);
    ASSERT_TRUE(Save(FIF_TIFF, b.get(), path));
    CExposure e;
    ASSERT_TRUE(e.Load(path, b.get()));
    ASSERT_TRUE(e.Prepare(FiBitmapPtr(FreeImage_Clone(b.get())), -1.0f));
    e.m_pMWeight[3] = 77;
    e.m_bExifLoaded = true;
    e.m_pBuffer[0] = 1234; // changed since the load
    ASSERT_TRUE(e.Reload());
    EXPECT_EQ(e.m_pBuffer[0], 7);
    EXPECT_EQ(e.m_pMWeight[3], 77);
    EXPECT_FALSE(e.m_bExifLoaded);

    FiBitmapPtr other = MakeRGB16(599, 500);
    ASSERT_TRUE(Save(FIF_TIFF, other.get(), path));
    e.m_pBuffer[0] = 4321;
    EXPECT_FALSE(e.Reload());
    EXPECT_EQ(e.m_iWidth, 600);
    EXPECT_EQ(e.m_pBuffer[0], 4321);
    QFile::remove(path);
    EXPECT_FALSE(e.Reload());
    EXPECT_EQ(e.m_pBuffer[0], 4321);
}

namespace {

std::vector<std::uint32_t> PixmapWords(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> words;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            words.push_back(image.pixel(x, y));
    return words;
}

} // namespace

// Exposure pictures are rendered by the core's colour preview, so the
// limit-pixel warning colours and the core's display gamma show on them
// as on every other picture of the program.
TEST(Exposure, PixmapsAreRenderedByTheCoresColourPreview)
{
    auto e = MakeExposure(40, 30); // preview 20 x 15
    ASSERT_NE(e, nullptr);
    std::fill(e->m_pBufferPrev, e->m_pBufferPrev + 3 * 20, std::uint16_t(65535));   // a clipped top row
    std::fill(e->m_pBufferPrev + 3 * 20, e->m_pBufferPrev + 6 * 20, std::uint16_t(0)); // a black one
    const struct {
        int limit;
        bool gamma;
    } modes[] = {{0, false}, {1, false}, {0, true}};
    for (const auto &m : modes) {
        MP_UI_SetLimitPixelMode(m.limit);
        ImageServices::SetDisplayGammaView(m.gamma);
        MP_UI_SetDisplayGammaHDRMode(m.gamma ? 1 : 0);
        // A box under 500 pixels shows the preview buffer.
        std::vector<std::uint32_t> want(40 * 30);
        MP_UI_previewColor(e->m_pBufferPrev, want.data(), m.gamma, 40, 30, 40, 20, 15, 0, 0, 20, 15);
        EXPECT_EQ(PixmapWords(e->CreatePixmap(0, 0)), want) << m.limit << m.gamma;
        std::vector<std::uint32_t> half(20 * 15);
        MP_UI_previewColor(e->m_pBuffer, half.data(), m.gamma, 20, 15, 20, 40, 30, 0, 0, 40, 30);
        EXPECT_EQ(PixmapWords(IExposure::CreatePixmap(e->m_pBuffer, 40, 30, 20, 15)), half) << m.limit << m.gamma;
    }
    EXPECT_EQ(PixmapWords(e->CreatePixmap(0, 0))[0], 0xFFFFFFFFu); // gamma on: still white
    MP_UI_SetLimitPixelMode(1);
    ImageServices::SetDisplayGammaView(false);
    const std::vector<std::uint32_t> limit = PixmapWords(e->CreatePixmap(0, 0));
    EXPECT_EQ(limit[0], 0xFFFF0000u);      // clipped highlights: red
    EXPECT_EQ(limit[2 * 40], 0xFF0000FFu); // clipped shadows: blue
    MP_UI_SetLimitPixelMode(0);
    MP_UI_SetDisplayGammaHDRMode(0);
}

// The pixmap of a colour preview is the one the display words give through
// the image-to-pixmap conversion of a picture with an alpha channel: same
// format, same pixels, for every display mode, scale and thread count.
TEST(Exposure, ColourPixmapsKeepTheirFormatAndPixels)
{
    const int W = 600, H = 400;
    std::vector<std::uint16_t> picture(std::size_t(W) * H * 3);
    std::uint32_t state = 12345;
    for (auto &v : picture) {
        state = state * 1664525u + 1013904223u;
        v = std::uint16_t(state >> 16);
    }
    std::fill(picture.begin(), picture.begin() + W * 10 * 3, std::uint16_t(65535));
    const struct {
        int limit;
        bool gamma;
    } modes[] = {{0, false}, {1, false}, {0, true}};
    const QSize sizes[] = {{600, 400}, {301, 203}, {900, 600}};
    const int threadsBefore = MP_idealThreadCount;
    for (int threads : {1, 8})
        for (const auto &m : modes)
            for (const QSize &size : sizes) {
                MP_UI_SetIdealThreadCount(threads);
                MP_UI_SetLimitPixelMode(m.limit);
                ImageServices::SetDisplayGammaView(m.gamma);
                MP_UI_SetDisplayGammaHDRMode(m.gamma ? 1 : 0);
                const int dw = size.width(), dh = size.height();
                std::vector<std::uint32_t> words(std::size_t(dw) * dh);
                MP_UI_previewColor(picture.data(), words.data(), m.gamma ? 1 : 0, float(dw), float(dh), float(dw),
                                   float(W), float(H), 0, 0, float(W), float(H));
                const QImage want = QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(words.data()), dw, dh,
                                                              dw * 4, QImage::Format_ARGB32))
                                        .toImage();
                const QPixmap got = IExposure::CreatePixmap(picture.data(), W, H, unsigned(dw), unsigned(dh));
                const QImage gotImage = got.toImage();
                EXPECT_EQ(gotImage.format(), want.format()) << threads << " " << m.limit << m.gamma << " " << dw;
                EXPECT_EQ(got.hasAlpha(), QPixmap::fromImage(want).hasAlpha());
                EXPECT_EQ(gotImage, want) << threads << " " << m.limit << m.gamma << " " << dw;
                // The next picture rendered leaves this pixmap as it is.
                const std::vector<std::uint16_t> black(picture.size(), 0);
                IExposure::CreatePixmap(black.data(), W, H, unsigned(dw), unsigned(dh));
                EXPECT_EQ(got.toImage(), want) << threads << " " << m.limit << m.gamma << " " << dw;
            }
    MP_UI_SetLimitPixelMode(0);
    MP_UI_SetDisplayGammaHDRMode(0);
    ImageServices::SetDisplayGammaView(false);
    MP_UI_SetIdealThreadCount(threadsBefore);
}

// The weight pictures come from the core's weight previews: the grey
// effective weight of one exposure, and the weights of up to three laid
// over a picture.
TEST(Exposure, WeightPixmapsAreRenderedByTheCoresWeightPreviews)
{
    auto a = MakeExposure(40, 30), b = MakeExposure(40, 30);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const std::int16_t saved = MP_mwtemp_table[32768 + 5];
    MP_mwtemp_table[32768 + 5] = 9000;
    for (int i = 0; i < 40 * 30; ++i) {
        a->m_pAWeight[i] = static_cast<std::uint16_t>(i * 53);
        b->m_pAWeight[i] = static_cast<std::uint16_t>(65535 - i * 31);
        a->m_pMWeight[i] = static_cast<std::uint16_t>(i % 3 == 0 ? 5 : 0);
        b->m_pMWeight[i] = 0;
    }
    auto manual = [](const CExposure &e) { return reinterpret_cast<const std::int16_t *>(e.m_pMWeight); };

    std::vector<std::uint32_t> grey(40 * 30);
    MP_UI_previewWeightmap(a->m_pAWeight, manual(*a), grey.data(), 40, 30, 40, 40, 0, 0, 40, 30);
    EXPECT_EQ(PixmapWords(a->CreatePixmapFromWeightmap(0, 0)), grey);

    std::vector<std::uint32_t> fusion(40 * 30);
    MP_UI_previewWeightmapFusion(40, 30, 40, 40, 30, a->m_pBuffer, 0, 0, 40, 30, 0.4f, a->m_pAWeight, b->m_pAWeight,
                                 nullptr, manual(*a), manual(*b), nullptr, fusion.data(), 0);
    EXPECT_EQ(PixmapWords(IExposure::CreatePixmapWeighted(a->m_pBuffer, 40, 30, 40, 30, 0.4f, a.get(), b.get(), nullptr)),
              fusion);
    // Maps of another size than the picture are left out, never misread.
    auto c = MakeExposure(8, 6);
    ASSERT_NE(c, nullptr);
    MP_UI_previewWeightmapFusion(40, 30, 40, 40, 30, a->m_pBuffer, 0, 0, 40, 30, 0.4f, nullptr, b->m_pAWeight,
                                 nullptr, nullptr, manual(*b), nullptr, fusion.data(), 0);
    EXPECT_EQ(PixmapWords(IExposure::CreatePixmapWeighted(a->m_pBuffer, 40, 30, 40, 30, 0.4f, c.get(), b.get(), nullptr)),
              fusion);
    MP_mwtemp_table[32768 + 5] = saved;
}
