// The series' float fusion and heat map through the main window, as a new
// user meets them: a photograph opened, the exposure dock shown, the result
// saved in the four float formats and read back; the heat map shown.

#include "AppTestUtil.h"
#include "core/operators/hdr/MP_hdrfusion.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"
#include "gui/windows/HDRProgressWindow.h"
#include "images/ImageFileAccess.h"
#include "images/ImageServices.h"
#include "images/SeriesFusion.h"
#include "images/exposureseries.h"
#include "images/windows/HDRRAWDevelopmentWindow.h"
#include "tests/support/WaitFor.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "tools/batch/BatchExposureWidget.h"
#include "tools/batch/BatchWindow.h"
#include "tests/support/PhotoFixture.h"
#include "views/HDRExposureDockWidget.h"

#include <FreeImage.h>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace apptest;

namespace test_FusionEndToEnd_local {

// The texts of every progress report while it lives.
QStringList *g_pReports = nullptr;

class CRecordingWindow : public IProgressWindow
{
public:
    explicit CRecordingWindow(HDRProgressThread *scope) : m_pScope(scope) {}
    void HideWindow() override {}
    unsigned int GetHighestLevel() const override { return 0; }
    void EnableContinueButton() override { QMetaObject::invokeMethod(m_pScope, "continueClicked", Qt::QueuedConnection); }

private:
    HDRProgressThread *m_pScope;
};

IProgressWindow *RecordingFactory(HDRProgressThread *scope, const QString &)
{
    QObject::connect(
        scope, &HDRProgressThread::sendMessage, scope,
        [](SMessage m, f32) {
            if (g_pReports && !m.text.isEmpty())
                g_pReports->append(m.text);
        },
        Qt::DirectConnection);
    return new CRecordingWindow(scope);
}

struct SReports {
    QStringList texts;
    SReports()
    {
        g_pReports = &texts;
        HDRSetProgressWindowFactory(RecordingFactory);
    }
    ~SReports()
    {
        // Back to the tests' default: no progress window.
        HDRSetProgressWindowFactory(nullptr);
        g_pReports = nullptr;
    }
};

// A photograph of at most 1 megapixel as an 8-bit JPEG.
QString WritePhoto(const QString &path, int w, int h)
{
    const fixtures::Buffer16 rgb = mptest::photoRGB48(w, h);
    if (rgb.empty())
        return QString();
    FIBITMAP *b = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        BYTE *row = FreeImage_GetScanLine(b, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const std::uint16_t *p = rgb.data() + (std::size_t(y) * w + x) * 3;
            row[x * 3 + FI_RGBA_RED] = BYTE(p[0] >> 8);
            row[x * 3 + FI_RGBA_GREEN] = BYTE(p[1] >> 8);
            row[x * 3 + FI_RGBA_BLUE] = BYTE(p[2] >> 8);
        }
    }
    const bool ok = FreeImage_Save(FIF_JPEG, b, QFile::encodeName(path).constData(), JPEG_QUALITYSUPERB);
    FreeImage_Unload(b);
    return ok ? path : QString();
}

class FusionEndToEnd : public AnsweringWindowSuite
{
protected:
    QString worldTag() const override { return QStringLiteral("fusion"); }
};

} // namespace test_FusionEndToEnd_local

using namespace test_FusionEndToEnd_local;

TEST_F(FusionEndToEnd, FloatSavesHoldTheNormalisedColoursToThePowerOfTheGamma)
{
    const QString photo = WritePhoto(world->filesFolder() + "/photo.jpg", 480, 320);
    if (photo.isEmpty())
        GTEST_SKIP() << "the natural photographs (mate-backgrounds) are not installed";
    w->show();
    w->loadImage(photo);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    ASSERT_NE(w->m_pExposureSeriesDock, nullptr);
    // The series view, as the exposure-latitude entry of the menu shows it.
    w->editExposureLatitude();
    ASSERT_TRUE(w->m_pExposureSeriesDock->isVisible());

    struct SCase {
        const char *name;
        const char *written;
        double tolerance; // relative to the pixel's largest channel
    } cases[] = {{"r.hdr", "r.hdr", 1.0 / 64}, {"r.exr", "r.exr", 1.0 / 512}, {"r.tif32", "r.tif", 1e-5},
                 {"r.pfm", "r.pfm", 1e-5}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        SReports reports;
        w->saveResultImage(world->filesFolder() + "/" + c.name, false);
        EXPECT_TRUE(reports.texts.contains("Speichern erfolgreich")) << reports.texts.join("\n").toStdString();

        const CExposure *e = w->m_pExposureSeries->GetExposure(0);
        ASSERT_NE(e, nullptr);
        const int width = e->m_iWidth, height = e->m_iHeight;
        double lo = 1e9, hi = -1e9;
        for (int i = 0; i < width * height; ++i) {
            const std::uint16_t *p = e->m_pBuffer + std::size_t(i) * 3;
            const double m = (p[0] / 65535.0 + p[1] / 65535.0 + p[2] / 65535.0) / 3.0;
            lo = std::min(lo, m);
            hi = std::max(hi, m);
        }
        // Read as the program reads it: FreeImage's own float map reader
        // turns the rows upside down.
        const QString file = world->filesFolder() + "/" + c.written;
        FiBitmapPtr read = MP_FreeImage_Load(MP_FreeImage_GetFileType(file, 0), file, 0);
        ASSERT_NE(read, nullptr);
        FIBITMAP *rgbf = FreeImage_ConvertToRGBF(read.get());
        read.reset();
        ASSERT_NE(rgbf, nullptr);
        ASSERT_EQ(int(FreeImage_GetWidth(rgbf)), width);
        ASSERT_EQ(int(FreeImage_GetHeight(rgbf)), height);
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            const auto *line = reinterpret_cast<const FIRGBF *>(FreeImage_GetScanLine(rgbf, height - 1 - y));
            for (int x = 0; x < width; ++x) {
                const std::uint16_t *p = e->m_pBuffer + (std::size_t(y) * width + x) * 3;
                const float got[3] = {line[x].red, line[x].green, line[x].blue};
                double want[3], largest = 0.0;
                for (int k = 0; k < 3; ++k) {
                    want[k] = std::pow(std::max(0.0, (p[k] / 65535.0 - lo) / (hi - lo)), 2.2);
                    largest = std::max(largest, want[k]);
                }
                for (int k = 0; k < 3; ++k) {
                    // Radiance shares one exponent among a pixel's channels.
                    const bool off = std::fabs(got[k] - want[k]) > c.tolerance * (largest + 1e-3) + 2e-5;
                    if (off && wrong < 3)
                        ADD_FAILURE() << x << "," << y << ": " << got[k] << " for " << want[k];
                    wrong += off;
                }
            }
        }
        FreeImage_Unload(rgbf);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(FusionEndToEnd, HeatMapShowsTheRampOfThePhotosLuminance)
{
    const QString photo = WritePhoto(world->filesFolder() + "/heat.jpg", 400, 300);
    if (photo.isEmpty())
        GTEST_SKIP() << "the natural photographs (mate-backgrounds) are not installed";
    struct SHeat {
        ~SHeat() { MP_UI_SetHeatmapMode(0); }
    } heat;
    w->show();
    w->loadImage(photo);
    CExposureSeries *series = w->m_pExposureSeries;
    ASSERT_NE(series, nullptr);
    const bool preview = ImageServices::IsPreviewMode();
    const CExposure *e = series->GetExposure(0);
    const int width = preview ? e->m_iWidthPrev : e->m_iWidth, height = preview ? e->m_iHeightPrev : e->m_iHeight;
    std::vector<unsigned short> map(std::size_t(width) * height * 3);
    SHDRFusionData r{};
    r.iWidth = width;
    r.iHeight = height;
    r.pImage = preview ? e->m_pBufferPrev : e->m_pBuffer;
    r.pResult = map.data();
    MP_UI_calcHDRLuminanceMap(&r, 0, height);
    const std::size_t bytes = map.size() * 2;

    // The series view shows the series' result.
    w->editExposureLatitude();
    MP_UI_SetHeatmapMode(1);
    w->showHeatmapClicked();
    EXPECT_EQ(std::memcmp(series->GetResultBuffer(), map.data(), bytes), 0);
    // A picture of the window for the eye, when asked for.
    if (qEnvironmentVariableIsSet("MP_TEST_SHOTS")) {
        QApplication::processEvents();
        w->grab().save(qEnvironmentVariable("MP_TEST_SHOTS") + "/heatmap.png");
    }

    MP_UI_SetHeatmapMode(0);
    w->showHeatmapClicked();
    EXPECT_NE(std::memcmp(series->GetResultBuffer(), map.data(), bytes), 0);
    if (!preview) {
        EXPECT_EQ(std::memcmp(series->GetResultBuffer(), r.pImage, bytes), 0);
    }
}

// The sigmoid picture as the HDR operator dock would show it: the curve of
// 0.5 on the theme background with its grid.
TEST(FusionPictures, SigmoidPictureOnTheBackground)
{
    QImage picture(255, 150, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    ASSERT_EQ(MP_UI_argb_paintHDRsigmoidCurve(reinterpret_cast<std::uint32_t *>(picture.bits()), 255, 150,
                                              int(picture.bytesPerLine() / 4), 0.5f),
              0);
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 255);
    const int g = int(254.0f / 255.0f * 255.0f);
    EXPECT_EQ(picture.pixel(254, 149), qRgb(g, g, g)); // the curve fills the last column
    EXPECT_EQ(picture.pixel(0, 149), qRgb(128, 128, 128));   // the grid's corner
    if (qEnvironmentVariableIsSet("MP_TEST_SHOTS"))
        picture.save(qEnvironmentVariable("MP_TEST_SHOTS") + "/sigmoid.png");
}

// The batch window's HDR mode, as the main window opens it: a box with the
// photograph writes the float fusion the main window's float save makes of
// the same photograph, value for value (not a black picture).
TEST_F(FusionEndToEnd, BatchHdrModeWritesTheMainWindowsFloatFile)
{
    const QString source = world->filesFolder() + "/source";
    const QString target = world->filesFolder() + "/target";
    QDir().mkpath(source);
    QDir().mkpath(target);
    const QString photo = WritePhoto(source + "/IMG_1.jpg", 800, 600); // the batch takes 500 pixels and more
    if (photo.isEmpty())
        GTEST_SKIP() << "the natural photographs (mate-backgrounds) are not installed";
    HDRRAWDevelopmentWindow::SetModalRunner([](HDRRAWDevelopmentWindow &) { return false; });
    bool ran = false;
    HDRBatchWindow::SetModalRunner([&](HDRBatchWindow &batch) {
        batch.show();
        batch.m_pSourcePathLineEdit->setText(source);
        batch.m_pTargetPathLineEdit->setText(target);
        const int tif32 = batch.m_pFormatComboBox->findData(QStringLiteral(".tif32"));
        if (tif32 >= 0)
            batch.m_pFormatComboBox->setCurrentIndex(tif32);
        const auto boxes = [&batch] {
            int n = 0;
            for (HDRBatchExposureWidget *box : batch.m_arrBatchExposureWidgets)
                n += box && !box->isHidden();
            return n;
        };
        // The box appears when the folder is read.
        if (tif32 < 0 || !testsupport::waitFor([&] { return !batch.m_bLoading && boxes() == 1; })) {
            batch.close();
            return 0;
        }
        batch.startClicked();
        ran = testsupport::waitFor([&] { return !batch.StartRequested() && !batch.IsRunning(); });
        batch.close();
        return 0;
    });
    // No progress window (as in every test): the end of the run waits for
    // no continue, and no later test meets a progress window.
    HDRSetProgressWindowFactory(nullptr);
    w->batchProcessingHDR32();
    HDRBatchWindow::SetModalRunner({});
    HDRRAWDevelopmentWindow::SetModalRunner({});
    ASSERT_TRUE(ran);
    const QStringList written = QDir(target).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1) << written.join(' ').toStdString();

    // The float fusion the main window's save of the same photograph makes.
    w->loadImage(photo);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    const SSeriesFusion own = SeriesFusionOf(w->m_pExposureSeries, false, 0.0f);
    FIBITMAP *ownFile = FreeImage_AllocateT(FIT_RGBF, own.width, own.height);
    ASSERT_TRUE(own.fill && own.fill(ownFile, own.height));
    const QByteArray name = QFile::encodeName(target + "/" + written[0]);
    FIBITMAP *batchFile = FreeImage_Load(FIF_TIFF, name.constData(), 0);
    ASSERT_NE(batchFile, nullptr);
    ASSERT_NE(ownFile, nullptr);
    ASSERT_EQ(FreeImage_GetImageType(batchFile), FIT_RGBF);
    ASSERT_EQ(FreeImage_GetWidth(batchFile), FreeImage_GetWidth(ownFile));
    ASSERT_EQ(FreeImage_GetHeight(batchFile), FreeImage_GetHeight(ownFile));
    const unsigned width = FreeImage_GetWidth(ownFile), height = FreeImage_GetHeight(ownFile);
    int differing = 0;
    float largest = 0.0f, worst = 0.0f;
    for (unsigned y = 0; y < height; ++y) {
        const auto *a = reinterpret_cast<const FIRGBF *>(FreeImage_GetScanLine(batchFile, y));
        const auto *b = reinterpret_cast<const FIRGBF *>(FreeImage_GetScanLine(ownFile, y));
        for (unsigned x = 0; x < width; ++x) {
            differing += a[x].red != b[x].red || a[x].green != b[x].green || a[x].blue != b[x].blue;
            largest = std::max({largest, a[x].red, a[x].green, a[x].blue});
            worst = std::max({worst, std::fabs(a[x].red - b[x].red), std::fabs(a[x].green - b[x].green),
                              std::fabs(a[x].blue - b[x].blue)});
        }
    }
    FreeImage_Unload(batchFile);
    FreeImage_Unload(ownFile);
    EXPECT_EQ(differing, 0) << "largest difference " << worst;
    EXPECT_GT(largest, 0.9f);
}
