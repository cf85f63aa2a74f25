// Camera RAW files through the program's loading path: a hand-made
// uncompressed DNG is detected as RAW, developed by FreeImage into a 16-bit
// RGB working picture of the file's size, turned upright once, measured for
// the camera-preview match, and refused cleanly when it is cut short or too
// small for the RAW decoder.

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ImageFixtures.h"
#include "images/AlignmentScheduler.h"
#include "images/ImageFileAccess.h"
#include "images/RawImportOptions.h"
#include "images/exposure.h"
#include "images/imageloader.h"
#include "tests/support/TestEnv.h"

namespace test_RawLoading_local {

using namespace fixtures;

namespace {

constexpr std::uint16_t kDark = 300;
constexpr std::uint16_t kBright = 2400;
constexpr std::uint16_t kGrey = 1500;

// Left half dark, right half bright (stored columns).
std::uint16_t Halves(int x, int, int width) { return x < width / 2 ? kDark : kBright; }

QString WriteHalvesDng(const QString &dir, const QString &name, const SDngLayout &layout)
{
    const QString path = dir + "/" + name;
    EXPECT_TRUE(WriteMinimalDng(path, layout, [&](int x, int y) { return Halves(x, y, layout.width); }));
    return path;
}

QString WriteGreyDng(const QString &dir, const QString &name, const SDngLayout &layout)
{
    const QString path = dir + "/" + name;
    EXPECT_TRUE(WriteMinimalDng(path, layout, [](int, int) { return kGrey; }));
    return path;
}

struct OptionsScope {
    SRawImportOptions saved = GetRawImportOptions();
    ~OptionsScope() { SetRawImportOptions(saved); }
};

// The development alone: without the camera-display adaptation (on by
// default), whose re-exposure is an operator these tests do not load.
struct PlainDevelopment : OptionsScope {
    PlainDevelopment()
    {
        SRawImportOptions o = saved;
        o.matchCameraPreview = false;
        SetRawImportOptions(o);
    }
};

// Mean of channel c over the columns [x0, x1) of an RGB48 picture.
double ColumnsMean(const std::uint16_t *rgb, int width, int height, int x0, int x1, int c)
{
    double sum = 0.0;
    for (int y = 0; y < height; ++y)
        for (int x = x0; x < x1; ++x)
            sum += rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c];
    return sum / (static_cast<double>(height) * (x1 - x0));
}

double RowsMean(const std::uint16_t *rgb, int width, int y0, int y1, int c)
{
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < width; ++x)
            sum += rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c];
    return sum / (static_cast<double>(width) * (y1 - y0));
}

} // namespace

// Detection by content and by name, and FreeImage's developed bitmap for
// each load flag the program uses (0 for the picture, RAW_PREVIEW for the
// preview luminance and the metadata) and RAW_DISPLAY.
TEST(RawLoading, HandMadeDngIsDetectedAndDevelopedForEveryFlag)
{
    const QString dir = testenv::makeTempDir("rawdetect");
    const QString path = WriteHalvesDng(dir, "halves.dng", SDngLayout{});
    EXPECT_EQ(MP_FreeImage_GetFileType(path, 0), FIF_RAW);
    EXPECT_EQ(MP_FreeImage_GetFIFFromFilename(path), FIF_RAW);
    EXPECT_EQ(MP_FreeImage_GetReadableFormat(path), FIF_RAW);
    // Content decides: the same file under a TIFF name is still RAW.
    const QString asTiff = dir + "/halves.tif";
    ASSERT_TRUE(QFile::copy(path, asTiff));
    EXPECT_EQ(MP_FreeImage_GetReadableFormat(asTiff), FIF_RAW);

    struct {
        int flags;
        FREE_IMAGE_TYPE type;
        unsigned bpp;
    } const cases[] = {{RAW_DEFAULT, FIT_RGB16, 48}, {RAW_PREVIEW, FIT_BITMAP, 24}, {RAW_DISPLAY, FIT_BITMAP, 24}};
    for (const auto &c : cases) {
        FiBitmapPtr b = MP_FreeImage_Load(FIF_RAW, path, c.flags);
        ASSERT_NE(b, nullptr) << "flags " << c.flags;
        EXPECT_EQ(FreeImage_GetWidth(b.get()), 32u);
        EXPECT_EQ(FreeImage_GetHeight(b.get()), 24u);
        EXPECT_EQ(FreeImage_GetImageType(b.get()), c.type) << "flags " << c.flags;
        EXPECT_EQ(FreeImage_GetBPP(b.get()), c.bpp) << "flags " << c.flags;
        EXPECT_TRUE(CExposure::IsConvertible(b.get()));
    }
}

// The series path: the loader develops the file, the exposure holds a 16-bit
// RGB picture of the file's size with the bright half brighter; even sizes
// and odd ones (the Bayer pattern cut in the middle) alike.
TEST(RawLoading, SeriesPathDevelopsTheMosaicIntoTheWorkingPicture)
{
    PlainDevelopment plain;
    const QString dir = testenv::makeTempDir("rawseries");
    for (const auto &[w, h] : {std::pair{32, 24}, std::pair{33, 25}, std::pair{22, 22}}) {
        SDngLayout layout;
        layout.width = w;
        layout.height = h;
        const QString path = WriteHalvesDng(dir, QString("halves_%1x%2.dng").arg(w).arg(h), layout);
        QString error;
        auto e = LoadExposure(path, &error);
        ASSERT_NE(e, nullptr) << w << "x" << h << ": " << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(e->m_iWidth, w);
        EXPECT_EQ(e->m_iHeight, h);
        ASSERT_NE(e->m_pBuffer, nullptr);
        // Quarter-width strips away from the edge, where demosaicing mixes
        // the halves.
        for (int c = 0; c < 3; ++c) {
            const double dark = ColumnsMean(e->m_pBuffer, w, h, 0, w / 4, c);
            const double bright = ColumnsMean(e->m_pBuffer, w, h, w - w / 4, w, c);
            EXPECT_GT(bright, 4.0 * dark) << w << "x" << h << " channel " << c;
            EXPECT_GT(dark, 500.0) << "black is not the dark half's value";
            EXPECT_GT(bright, 20000.0);
        }
        EXPECT_GT(e->m_fAvgLuminance, 0.0f);
        EXPECT_LT(e->m_fAvgLuminance, 1.0f);
    }
}

// A uniform grey mosaic with an identity colour matrix and a neutral white
// balance develops to nearly equal channels, near the linear level.
TEST(RawLoading, UniformGreyGivesNearlyEqualChannels)
{
    PlainDevelopment plain;
    const QString dir = testenv::makeTempDir("rawgrey");
    const QString path = WriteGreyDng(dir, "grey.dng", SDngLayout{});
    auto e = LoadExposure(path);
    ASSERT_NE(e, nullptr);
    const std::size_t n = static_cast<std::size_t>(e->m_iWidth) * e->m_iHeight;
    const double linear = kGrey / 4095.0 * 65535.0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint16_t *p = e->m_pBuffer + i * 3;
        const int lo = std::min({p[0], p[1], p[2]});
        const int hi = std::max({p[0], p[1], p[2]});
        ASSERT_LE(hi - lo, 655) << "pixel " << i; // within 1% of full scale
        ASSERT_NEAR(p[1], linear, 0.15 * linear) << "pixel " << i;
    }
}

// Several RAW files developed at once on the loader's threads, each of its
// own size, in queue order; check mode accepts a good DNG and refuses one
// the RAW decoder cannot develop.
TEST(RawLoading, LoaderDevelopsSeveralFilesAtOnceAndChecksThem)
{
    const QString dir = testenv::makeTempDir("rawthreads");
    QStringList paths;
    for (int i = 0; i < 4; ++i) {
        SDngLayout layout;
        layout.width = 24 + 2 * i;
        layout.height = 22 + i;
        paths << WriteHalvesDng(dir, QString("f%1.dng").arg(i), layout);
    }
    CImageLoader loader;
    loader.m_iMaxThreads = 4;
    for (const QString &p : paths)
        loader.Enqueue(p, true);
    loader.Load();
    ASSERT_EQ(loader.ResultCount(), 4);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(loader.GetBitmap(i), nullptr) << i;
        EXPECT_EQ(FreeImage_GetWidth(loader.GetBitmap(i)), static_cast<unsigned>(24 + 2 * i));
        EXPECT_EQ(FreeImage_GetHeight(loader.GetBitmap(i)), static_cast<unsigned>(22 + i));
        EXPECT_EQ(FreeImage_GetImageType(loader.GetBitmap(i)), FIT_RGB16);
    }

    SDngLayout small;
    small.width = small.height = 4;
    const QString tooSmall = WriteHalvesDng(dir, "small.dng", small);
    CImageLoader check;
    check.Enqueue(paths[0], false);
    check.Enqueue(tooSmall, false);
    check.Load();
    EXPECT_EQ(check.GetBitmap(0), CImageLoader::CheckedMarker());
    EXPECT_EQ(check.GetBitmap(1), nullptr);
    EXPECT_EQ(check.GetErrors().size(), 1);
}

// The buffer loader (used for stacking and the main window's plain loads)
// develops the file at its own size, and rescales to any other.
TEST(RawLoading, BufferLoaderAtOwnAndOtherSizes)
{
    const QString dir = testenv::makeTempDir("rawbuffer");
    const QString path = WriteHalvesDng(dir, "halves.dng", SDngLayout{});
    for (const auto &[w, h] : {std::pair{32, 24}, std::pair{16, 12}, std::pair{40, 30}}) {
        std::vector<std::uint16_t> rgb(static_cast<std::size_t>(w) * h * 3, 0xBEEF);
        int lw = 0, lh = 0;
        ASSERT_EQ(LoadImageToRGB48Buffer(path, w, h, rgb.data(), &lw, &lh, false), MP_LOADIMAGE_OK);
        EXPECT_EQ(lw, 32);
        EXPECT_EQ(lh, 24);
        EXPECT_GT(ColumnsMean(rgb.data(), w, h, w - w / 4, w, 1), 4.0 * ColumnsMean(rgb.data(), w, h, 0, w / 4, 1))
            << w << "x" << h;
    }
}

// The decoder turns a RAW file upright by its orientation tag and leaves no
// EXIF orientation on the bitmap, so the automatic rotation (on or off)
// never turns it a second time. Orientation 6: the stored top row becomes
// the right-hand column, the stored left edge the top.
TEST(RawLoading, OrientationIsAppliedExactlyOnce)
{
    PlainDevelopment scope;
    const QString dir = testenv::makeTempDir("raworient");
    SDngLayout layout;
    layout.orientation = 6;
    const QString path = WriteHalvesDng(dir, "turned.dng", layout);
    for (bool autoRotate : {true, false}) {
        SRawImportOptions o = GetRawImportOptions();
        o.autoRotate = autoRotate;
        SetRawImportOptions(o);
        auto e = LoadExposure(path);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->m_iWidth, 24);
        ASSERT_EQ(e->m_iHeight, 32);
        // Stored left half (dark) is now the upper half.
        const double top = RowsMean(e->m_pBuffer, 24, 0, 8, 1);
        const double bottom = RowsMean(e->m_pBuffer, 24, 24, 32, 1);
        EXPECT_GT(bottom, 4.0 * top) << "autoRotate " << autoRotate;
    }
}

// With the camera-preview match on, the loader measures the brightness of
// the preview (a DNG without an embedded preview is developed for it);
// without it the luminance stays -1.
TEST(RawLoading, CameraPreviewLuminanceIsMeasured)
{
    const QString dir = testenv::makeTempDir("rawpreview");
    const QString path = WriteGreyDng(dir, "grey.dng", SDngLayout{});
    float lum = -2.0f;
    FiBitmapPtr b = LoadImageToFiBitmap(path, &lum, true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FreeImage_GetImageType(b.get()), FIT_RGB16);
    EXPECT_GT(lum, 0.05f);
    EXPECT_LT(lum, 0.95f);
    b = LoadImageToFiBitmap(path, &lum, false);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(lum, -1.0f);
}

// A DNG cut short anywhere (in the header, the IFD, the values or the
// mosaic) and one too small for the RAW decoder are refused with the
// loader's message: no bitmap, no exposure, the caller's buffer untouched.
// FreeImage reports a RAW file its RAW decoder refuses as TIFF, and the
// TIFF reader would return the undeveloped mosaic as a grey picture.
TEST(RawLoading, TruncatedOrTooSmallDngIsRefused)
{
    const QString dir = testenv::makeTempDir("rawcut");
    SDngLayout layout;
    const std::vector<std::uint8_t> full =
        MakeMinimalDng(layout, [&](int x, int y) { return Halves(x, y, layout.width); });
    const std::size_t mosaic = static_cast<std::size_t>(layout.width) * layout.height * 2;
    const std::size_t dataStart = full.size() - mosaic;
    std::vector<std::pair<QString, std::size_t>> cuts = {
        {"empty.dng", 0},          {"header.dng", 8},
        {"ifd.dng", 100},          {"values.dng", dataStart - 20},
        {"nodata.dng", dataStart}, {"halfdata.dng", dataStart + mosaic / 2},
        {"lastbyte.dng", full.size() - 1},
    };
    for (const auto &[name, length] : cuts)
        ASSERT_TRUE(WriteBytes(dir + "/" + name, full, length));
    for (const auto &[w, h] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{21, 22}, std::pair{32, 1}}) {
        SDngLayout small;
        small.width = w;
        small.height = h;
        const QString name = QString("small_%1x%2.dng").arg(w).arg(h);
        WriteHalvesDng(dir, name, small);
        cuts.push_back({name, 0});
    }

    for (const auto &[name, length] : cuts) {
        const QString path = dir + "/" + name;
        QString error;
        EXPECT_EQ(LoadExposure(path, &error), nullptr) << name.toStdString();
        EXPECT_TRUE(error.startsWith(name + ": ")) << name.toStdString() << ": " << error.toStdString();
        EXPECT_EQ(LoadImageToFiBitmap(path, nullptr, false), nullptr) << name.toStdString();

        std::vector<std::uint16_t> rgb(32 * 24 * 3, 0xBEEF);
        int lw = -5, lh = -5;
        EXPECT_EQ(LoadImageToRGB48Buffer(path, 32, 24, rgb.data(), &lw, &lh, false), MP_LOADIMAGE_FAILED)
            << name.toStdString();
        EXPECT_TRUE(std::all_of(rgb.begin(), rgb.end(), [](std::uint16_t v) { return v == 0xBEEF; }))
            << name.toStdString();
        EXPECT_EQ(lw, -5);
        EXPECT_EQ(lh, -5);
    }
}

// A load job takes the RAW window's camera-preview option when it is queued:
// a change made while the job waits does not reach the worker.
TEST(RawLoading, LoadJobUsesTheOptionsOfItsQueueing)
{
    const QString dir = testenv::makeTempDir("rawjob");
    const QString path = WriteGreyDng(dir, "grey.dng", SDngLayout{});
    const SRawImportOptions saved = GetRawImportOptions();
    for (bool match : {true, false}) {
        SRawImportOptions options = saved;
        options.matchCameraPreview = match;
        SetRawImportOptions(options);
        CAlignmentScheduler scheduler(1);
        CAlignmentThread *job = scheduler.Enqueue(eLoadImage);
        job->m_sBufferFileName = path;
        options.matchCameraPreview = !match; // the window changes afterwards
        SetRawImportOptions(options);
        scheduler.Process();
        FiBitmapPtr bitmap(job->m_pBitmap);
        EXPECT_NE(bitmap, nullptr);
        EXPECT_EQ(job->m_iResult, 0);
        if (match)
            EXPECT_GT(job->m_fLoadValue, 0.05f);
        else
            EXPECT_EQ(job->m_fLoadValue, -1.0f);
    }
    SetRawImportOptions(saved);
    CAlignmentScheduler scheduler(1);
    CAlignmentThread *missing = scheduler.Enqueue(eLoadImage);
    missing->m_sBufferFileName = dir + "/none.dng";
    scheduler.Process();
    EXPECT_EQ(missing->m_pBitmap, nullptr);
    EXPECT_EQ(missing->m_fLoadValue, -1.0f);
}

} // namespace test_RawLoading_local
