// The road of one image through the main window: opening, the series, the
// system textures, the post-load step, the first calculation and the
// calculation control of later changes.

#include "AppTestUtil.h"
#include "app/COptions.h"
#include "core/init/MP_init.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "processing/PostProcessing.h"
#include "processing/ProcessingDocks.h"
#include "tools/HDROptionsWindow.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"
#include "views/ViewDocks.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace apptest;

namespace {

// A JPEG of w x h in one grey level, with a little structure.
QString writeJpeg(const QString &path, int w, int h, int level)
{
    FIBITMAP *bitmap = FreeImage_Allocate(w, h, 24);
    for (int y = 0; y < h; ++y) {
        BYTE *row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < w; ++x) {
            const int v = std::min(255, level + ((x / 16 + y / 16) % 2) * 8);
            row[x * 3] = BYTE(v);
            row[x * 3 + 1] = BYTE(v);
            row[x * 3 + 2] = BYTE(v);
        }
    }
    FreeImage_Save(FIF_JPEG, bitmap, path.toLocal8Bit().constData(), JPEG_QUALITYGOOD);
    FreeImage_Unload(bitmap);
    return path;
}

class OpenAndCalculateTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MP_UI_Init("", 2); }
    static void TearDownTestSuite()
    {
        CPostProcessing::DeleteBuffer();
        MP_UI_Release();
    }
    void SetUp() override
    {
        m_pHome = std::make_unique<ScopedHome>("open");
        m_sData = testenv::makeTempDir("open-data");
        QDir(m_sData).mkpath("settings");
        QDir(m_sData).mkpath("textures");
        // The program always has its built-in presets; the neutral one is
        // the card a newly opened image is shown with.
        QFile::copy(QStringLiteral(MP_SOURCE_DIR) + "/resources/settings/varnookpp_v3_000_neutral.ini",
                    m_sData + "/settings/varnookpp_v3_000_neutral.ini");
        m_pData = std::make_unique<ScopedDataFolder>(m_sData + "/");
        QDir().mkpath(platform::userFolder());
        m_sFiles = testenv::makeTempDir("open-files");
        HDRMainWindow::SetScreenGeometryProvider([] { return QRect(0, 0, 1920, 1080); });
        HDRMainWindow::SetRescueQuestionHandler([] { return false; });
        MP_UI_InitTexturesData();
        MP_UI_SetPreviewScalingFactor(0.5f);
        COptions::getInstance()->m_bRealTime = true;
        COptions::getInstance()->m_bPreviewMode = true;
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
    }
    void TearDown() override
    {
        w.reset();
        HDRMainWindow::SetOpenFilesDialog({});
        HDRMainWindow::SetProgressTitleObserver({});
        HDRMainWindow::SetScreenGeometryProvider({});
        HDRMainWindow::SetRescueQuestionHandler({});
        COptions::getInstance()->m_bRealTime = true;
        MP_UI_InitTexturesData();
        m_pData.reset();
        m_pHome.reset();
    }
    QString image(const QString &name, int level, int size = 96) { return writeJpeg(m_sFiles + "/" + name, size, size, level); }
    QString text(const QString &name)
    {
        QFile f(m_sFiles + "/" + name);
        f.open(QIODevice::WriteOnly);
        f.write("no image here");
        return f.fileName();
    }
    QPixmap shown() const { return w->m_pImagePreview->PreviewLabel()->pixmap(); }

    std::unique_ptr<ScopedHome> m_pHome;
    std::unique_ptr<ScopedDataFolder> m_pData;
    QString m_sData, m_sFiles;
    std::unique_ptr<HDRMainWindow> w;
};

} // namespace

// ---- Opening ---------------------------------------------------------------------

TEST(DialogStartFolder, DefaultFolderWinsAndPluginFolderReplacesAll)
{
    struct Case {
        const char *remembered, *defaultFolder, *pictures, *plugin, *expected;
    } cases[] = {
        {"/last", "", "/pics", "", "/last"},
        {"/last", "/default", "/pics", "", "/default"},
        {"", "", "/pics", "", "/pics"},
        {"/last", "/default", "/pics", "/plugin/", "/plugin/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HDRMainWindow::DialogStartFolder(c.remembered, c.defaultFolder, c.pictures, c.plugin),
                  QString(c.expected));
}

TEST_F(OpenAndCalculateTest, DefaultSingleImageFolderStartsTheDialogAndLastPathStaysUnchanged)
{
    const QString defaultFolder = testenv::makeTempDir("open-default");
    w->m_pOptionsWindow->m_pPathLineEdit[HDROptionsWindow::eSINGLE]->setText(defaultFolder);
    w->pathToFolderSettings("/remembered/x.jpg", "lastDialogPath", true);
    QStringList starts;
    const QString picked = image("a.jpg", 100);
    HDRMainWindow::SetOpenFilesDialog([&](const QString &, const QString &folder, const QString &, QString *) {
        starts << folder;
        return QStringList{picked};
    });
    w->loadImage();
    w->loadImage();
    EXPECT_EQ(starts, QStringList({defaultFolder, defaultFolder}));
    EXPECT_EQ(w->pathfromFolderSettings("lastDialogPath"), QString("/remembered"));
    ASSERT_NE(w->m_pExposureSeries, nullptr);

    // Without a default folder the dialog follows the chosen file.
    w->m_pOptionsWindow->m_pPathLineEdit[HDROptionsWindow::eSINGLE]->setText(QString());
    w->loadImage();
    w->loadImage();
    EXPECT_EQ(starts.last(), m_sFiles);
}

TEST_F(OpenAndCalculateTest, ListWithoutImagesEndsSilently)
{
    w->loadExposureLatitude({text("a.txt"), text("b.txt")});
    EXPECT_EQ(w->m_pExposureSeries, nullptr);
    EXPECT_EQ(g_pExposureSeries, nullptr);
    EXPECT_TRUE(w->m_pImagePreview->isHidden());
    EXPECT_FALSE(w->m_bTexturesLoaded);
}

// A series of this program holds one image: the first image of the list in
// its given order is the one loaded, whatever comes before it.
TEST_F(OpenAndCalculateTest, MixedListLoadsOnlyTheImagesInOrder)
{
    const QString a = image("a.jpg", 60), b = image("b.jpg", 180);
    w->loadExposureLatitude({text("x.txt"), b, text("y.txt"), a});
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    EXPECT_EQ(g_pExposureSeries, w->m_pExposureSeries);
    ASSERT_EQ(w->m_pExposureSeries->GetCount(), 1);
    EXPECT_EQ(w->m_pExposureSeries->GetFileName(0), QFileInfo(b).fileName());
}

TEST_F(OpenAndCalculateTest, NewProjectFalseAddsToTheSeriesTrueStartsAgain)
{
    const QString a = image("a.jpg", 80);
    w->loadImage(a);
    CExposureSeries *first = w->m_pExposureSeries;
    ASSERT_NE(first, nullptr);
    // Added to the loaded series, which keeps its image (it is full).
    w->loadImage(image("b.jpg", 160), false);
    EXPECT_EQ(w->m_pExposureSeries, first);
    ASSERT_EQ(w->m_pExposureSeries->GetCount(), 1);
    EXPECT_EQ(w->m_pExposureSeries->GetFileName(0), QFileInfo(a).fileName());
    const QString c = image("c.jpg", 120);
    w->loadImage(c, true);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    EXPECT_EQ(w->m_pExposureSeries->GetFileName(0), QFileInfo(c).fileName());
}

// ---- Post-load and the first calculation -------------------------------------------

TEST_F(OpenAndCalculateTest, ImagesEndInThePostProcessingViewWithACalculation)
{
    w->loadImage(image("a.jpg", 100));
    EXPECT_TRUE(w->m_pExposureSeriesDock->isHidden());
    EXPECT_TRUE(w->m_pHDROperatorDock->isHidden());
    EXPECT_FALSE(w->m_pPresetsDockWidget->isHidden());
    EXPECT_FALSE(w->m_pPostProcessingDockWidget->isHidden());
    EXPECT_TRUE(w->postProcessingAct->isChecked());
    EXPECT_NE(w->m_pCurrentPostProcessing, nullptr);
    EXPECT_GT(w->m_iChangeCounter, 0);
    EXPECT_NE(CPostProcessing::GetBuffer(), nullptr);
    EXPECT_FALSE(w->m_pImagePreview->isHidden());
    EXPECT_FALSE(shown().isNull());
    EXPECT_TRUE(w->saveProjectAsAct->isEnabled());
    EXPECT_TRUE(w->saveResultImageAct->isEnabled());
    EXPECT_TRUE(w->rawModuleAct->isEnabled());
    EXPECT_TRUE(w->m_pInfoDockWidgetStart->isHidden());
    int width = 0, height = 0;
    EXPECT_NE(w->GetActualPPBuffer(width, height), nullptr);
    EXPECT_EQ(QSize(width, height), CPostProcessing::GetBufferSize());
}

TEST_F(OpenAndCalculateTest, ProjectInTheHDRViewEndsThereWithoutACalculation)
{
    w->loadImage(image("a.jpg", 100));
    w->m_iChangeCounter = 0;
    CPostProcessing::DeleteBuffer();
    w->postLoad(true, false, false);
    EXPECT_FALSE(w->m_pExposureSeriesDock->isHidden());
    EXPECT_FALSE(w->m_pHDROperatorDock->isHidden());
    EXPECT_TRUE(w->m_pPresetsDockWidget->isHidden());
    EXPECT_TRUE(w->m_pPostProcessingDockWidget->isHidden());
    EXPECT_EQ(w->m_pCurrentPostProcessing, nullptr);
    EXPECT_EQ(w->m_iChangeCounter, 0);
    EXPECT_EQ(CPostProcessing::GetBuffer(), nullptr);
    // A project saved in the post-processing view behaves like images.
    w->postLoad(true, true, false);
    EXPECT_TRUE(w->m_pExposureSeriesDock->isHidden());
    EXPECT_GT(w->m_iChangeCounter, 0);
}

TEST_F(OpenAndCalculateTest, PreviewButtonFollowsTheScalingFactor)
{
    w->loadImage(image("a.jpg", 100));
    for (float factor : {1.0f, 0.5f}) {
        MP_UI_SetPreviewScalingFactor(factor);
        w->postLoad(false, false, false);
        EXPECT_EQ(w->m_pImagePreview->IsPreviewButtonVisible(), factor < 1.0f) << factor;
    }
}

TEST_F(OpenAndCalculateTest, CompareDockFollowsItsActionAfterEveryLoad)
{
    w->m_pCompareDock->show();
    w->compareWindowAct->setChecked(false);
    w->loadImage(image("a.jpg", 100));
    EXPECT_TRUE(w->m_pCompareDock->isHidden());
}

TEST_F(OpenAndCalculateTest, SystemTexturesLoadOnTheFirstLoadOnly)
{
    // One grain texture in the program folder; no add-on is installed.
    QFile grain(m_sData + "/textures/gr_grain01.dat");
    ASSERT_TRUE(grain.open(QIODevice::WriteOnly));
    grain.write(QByteArray(64 * 64 * 6, char(0x40)));
    grain.close();
    MP_UI_SetTextureNeeded(18, 1);
    QStringList titles;
    HDRMainWindow::SetProgressTitleObserver([&](const QString &t) { titles << t; });
    w->loadImage(image("a.jpg", 100));
    w->loadImage(image("b.jpg", 150));
    EXPECT_EQ(titles.count("Systemtexturen werden geladen..."), 1);
    EXPECT_TRUE(w->m_bTexturesLoaded);
    for (int s = 900; s <= 917; ++s) {
        EXPECT_NE(MP_UI_GetTexturePointer(s), nullptr) << s;
        EXPECT_EQ(MP_UI_GetTextureSizeX(s), 64);
    }
    EXPECT_EQ(static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(900))[0], 0x40);
    // Missing grain files hold zeros; slots of families without an add-on stay empty.
    EXPECT_EQ(static_cast<const std::uint16_t *>(MP_UI_GetTexturePointer(917))[0], 0);
    EXPECT_EQ(MP_UI_GetTexturePointer(18), nullptr);
}

// ---- Calculation control -------------------------------------------------------------

TEST_F(OpenAndCalculateTest, RealTimeOffDefersTheChangeToTheRefreshButton)
{
    w->loadImage(image("a.jpg", 100));
    CPostProcessing *pp = w->m_pCurrentPostProcessing;
    ASSERT_NE(pp, nullptr);
    w->realTimeModeToggled(false);
    const int before = w->m_iChangeCounter;
    pp->m_bRecalculationPending = true;
    emit w->m_pPostProcessingDockWidget->updateCurrentPostProcessing();
    EXPECT_EQ(w->m_iChangeCounter, before);
    EXPECT_TRUE(w->m_pImagePreview->GetRefreshButtonEnabled());
    // The refresh runs the pass as if real time were on.
    w->refreshClicked();
    EXPECT_EQ(w->m_iChangeCounter, before + 1);
    EXPECT_FALSE(w->m_pImagePreview->GetRefreshButtonEnabled());
    EXPECT_FALSE(COptions::getInstance()->m_bRealTime);
    EXPECT_FALSE(pp->m_bReloaded);
}

TEST_F(OpenAndCalculateTest, RealTimeWithoutARequestOnlyRefreshesTheViews)
{
    w->loadImage(image("a.jpg", 100));
    CPostProcessing *pp = w->m_pCurrentPostProcessing;
    ASSERT_NE(pp, nullptr);
    const int before = w->m_iChangeCounter;
    pp->m_bRecalculationPending = false;
    pp->m_bReloaded = false;
    pp->m_bSecondChange = true;
    w->updateCurrentPostProcessing();
    EXPECT_EQ(w->m_iChangeCounter, before);
    EXPECT_FALSE(pp->m_bSecondChange);
    // With a request it recalculates.
    pp->m_bRecalculationPending = true;
    w->updateCurrentPostProcessing();
    EXPECT_EQ(w->m_iChangeCounter, before + 1);
    EXPECT_FALSE(pp->m_bRecalculationPending);
}

TEST_F(OpenAndCalculateTest, UncheckingPostProcessingChecksItAgain)
{
    w->loadImage(image("a.jpg", 100));
    w->postProcessingAct->trigger(); // checkable: this unchecks it
    EXPECT_TRUE(w->postProcessingAct->isChecked());
    EXPECT_FALSE(w->m_pPresetsDockWidget->isHidden());
    EXPECT_FALSE(w->m_pPostProcessingDockWidget->isHidden());
}

TEST_F(OpenAndCalculateTest, ChoosingTheCurrentCardRecalculatesNothing)
{
    w->loadImage(image("a.jpg", 100));
    CPostProcessing *pp = w->m_pCurrentPostProcessing;
    ASSERT_NE(pp, nullptr);
    const int before = w->m_iChangeCounter;
    w->updatePostProcessing(pp, nullptr, false);
    EXPECT_EQ(w->m_iChangeCounter, before);
    EXPECT_EQ(w->m_pCurrentPostProcessing, pp);
    // Forced, it does, and the flag is cleared.
    pp->m_bReloaded = true;
    w->updatePostProcessing(pp, nullptr, false);
    EXPECT_EQ(w->m_iChangeCounter, before + 1);
    EXPECT_FALSE(pp->m_bReloaded);
}

TEST_F(OpenAndCalculateTest, GettersAreEmptyWithoutASeries)
{
    int width = 7, height = 7;
    EXPECT_EQ(w->GetActualMasterBuffer(width, height), nullptr);
    EXPECT_EQ(width + height, 0);
    width = height = 7;
    EXPECT_EQ(w->GetActualHDRBuffer(width, height), nullptr);
    EXPECT_EQ(width + height, 0);
    width = height = 7;
    EXPECT_EQ(w->GetActualPPBuffer(width, height), nullptr);
    EXPECT_EQ(width + height, 0);
    width = height = 7;
    EXPECT_EQ(w->GetActualResultBuffer(width, height), nullptr);
    EXPECT_TRUE(w->GetResultImage().isNull());
    w->updateCurrentPostProcessing();
    w->refreshClicked();
    EXPECT_EQ(w->m_iChangeCounter, 0);
}

// Thumbnails are rendered from the preview timer: it stands still while
// the main calculation runs.
TEST_F(OpenAndCalculateTest, PreviewTimerStandsStillDuringTheCalculation)
{
    w->loadImage(image("a.jpg", 100));
    CPostProcessing *pp = w->m_pCurrentPostProcessing;
    ASSERT_NE(pp, nullptr);
    QTimer *timer = &w->m_pPresetsDockWidget->PreviewTimer();
    timer->start(20);
    int reports = 0, whileActive = 0;
    auto &env = CPostProcessing::Environment();
    const auto previous = env.reportProgress;
    env.reportProgress = [&](int, float, const QString &) {
        ++reports;
        whileActive += timer->isActive();
    };
    pp->m_bRecalculationPending = true;
    COptions::getInstance()->m_bPreviewMode = false;
    w->updateCurrentPostProcessing();
    COptions::getInstance()->m_bPreviewMode = true;
    env.reportProgress = previous;
    EXPECT_GT(reports, 0);
    EXPECT_EQ(whileActive, 0);
    EXPECT_TRUE(timer->isActive());
}

// ---- End to end ----------------------------------------------------------------------

TEST_F(OpenAndCalculateTest, RealPhotographReachesTheCentralView)
{
    const QString photo = QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg";
    w->loadImage(photo);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    const QImage result = shown().toImage();
    ASSERT_FALSE(result.isNull());
    EXPECT_EQ(result.size(), QSize(w->m_pExposureSeries->m_iWidthPrev, w->m_pExposureSeries->m_iHeightPrev));
    // The neutral stack shows the photograph itself: its mean colour.
    FIBITMAP *decoded = FreeImage_Load(FIF_JPEG, photo.toLocal8Bit().constData(), JPEG_ACCURATE);
    ASSERT_NE(decoded, nullptr);
    FIBITMAP *small = FreeImage_Rescale(decoded, result.width(), result.height(), FILTER_BOX);
    double diff[3] = {}, count = 0;
    for (int y = 0; y < result.height(); y += 4)
        for (int x = 0; x < result.width(); x += 4) {
            RGBQUAD q;
            FreeImage_GetPixelColor(small, x, result.height() - 1 - y, &q);
            const QRgb p = result.pixel(x, y);
            diff[0] += qRed(p) - q.rgbRed;
            diff[1] += qGreen(p) - q.rgbGreen;
            diff[2] += qBlue(p) - q.rgbBlue;
            ++count;
        }
    FreeImage_Unload(small);
    FreeImage_Unload(decoded);
    for (double d : diff)
        EXPECT_LT(std::abs(d / count), 6.0);
}

TEST_F(OpenAndCalculateTest, TwentyFourMegapixelJpegEndToEnd)
{
    const QString big = writeJpeg(m_sFiles + "/big.jpg", 6000, 4000, 90);
    HDRMainWindow::SetOpenFilesDialog(
        [&](const QString &, const QString &, const QString &, QString *) { return QStringList{big}; });
    w->loadImageAct->trigger();
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    EXPECT_EQ(w->m_pExposureSeries->m_iWidth, 6000);
    EXPECT_EQ(w->m_pExposureSeries->m_iHeight, 4000);
    const QImage result = shown().toImage();
    ASSERT_FALSE(result.isNull());
    EXPECT_EQ(result.size(), QSize(w->m_pExposureSeries->m_iWidthPrev, w->m_pExposureSeries->m_iHeightPrev));
    EXPECT_NEAR(qGray(result.pixel(result.width() / 2, result.height() / 2)), 94, 8);
}

// ---- Opened, then saved ----------------------------------------------------------------

namespace {

// Answers every question with yes and records the texts.
class AnsweringMainWindow : public HDRMainWindow
{
public:
    AnsweringMainWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    QStringList m_lTexts;

protected:
    bool runMessageBox(QMessageBox::Icon, const QString &, const QString &text, const QString &,
                       const QString &) override
    {
        m_lTexts << text;
        return true;
    }
};

} // namespace

TEST_F(OpenAndCalculateTest, OpenedPhotographIsSavedAtItsFullSizeAndNamedInTheTitle)
{
    w.reset();
    auto window = std::make_unique<AnsweringMainWindow>();
    const QString photo = QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg";
    window->loadImage(photo);
    ASSERT_NE(window->m_pExposureSeries, nullptr);
    EXPECT_TRUE(window->windowTitle().contains("photo_board.jpg")) << window->windowTitle().toStdString();

    // Saved from preview mode: the result is recalculated at full size.
    ASSERT_TRUE(COptions::getInstance()->m_bPreviewMode);
    const QString target = m_sFiles + "/result.tif";
    window->saveResultImage(target);
    EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode) << "preview mode comes back after the save";
    FIBITMAP *saved = FreeImage_Load(FIF_TIFF, target.toLocal8Bit().constData(), 0);
    ASSERT_NE(saved, nullptr) << window->m_lTexts.join(" | ").toStdString();
    // The working image's size (a photo this small is imported at 500 pixels
    // on its short side), not the preview's.
    EXPECT_EQ(int(FreeImage_GetWidth(saved)), window->m_pExposureSeries->m_iWidth);
    EXPECT_EQ(int(FreeImage_GetHeight(saved)), window->m_pExposureSeries->m_iHeight);

    // The neutral stack keeps the photograph: compare the mean colours.
    FIBITMAP *source = FreeImage_Load(FIF_JPEG, photo.toLocal8Bit().constData(), JPEG_ACCURATE);
    ASSERT_NE(source, nullptr);
    auto mean = [](FIBITMAP *image) {
        FIBITMAP *rgb = FreeImage_ConvertTo24Bits(image);
        double sum = 0;
        const unsigned W = FreeImage_GetWidth(rgb), H = FreeImage_GetHeight(rgb);
        for (unsigned y = 0; y < H; ++y) {
            const BYTE *row = FreeImage_GetScanLine(rgb, y);
            for (unsigned x = 0; x < 3 * W; ++x)
                sum += row[x];
        }
        FreeImage_Unload(rgb);
        return sum / (3.0 * W * H);
    };
    EXPECT_NEAR(mean(saved), mean(source), 2.0);
    FreeImage_Unload(source);
    FreeImage_Unload(saved);

    // A picture larger than its preview is written at its own size.
    window->loadImage(writeJpeg(m_sFiles + "/large.jpg", 2400, 1600, 120));
    ASSERT_LT(window->m_pExposureSeries->m_iWidthPrev, 2400);
    const QString large = m_sFiles + "/large.tif";
    window->saveResultImage(large);
    FIBITMAP *savedLarge = FreeImage_Load(FIF_TIFF, large.toLocal8Bit().constData(), 0);
    ASSERT_NE(savedLarge, nullptr) << window->m_lTexts.join(" | ").toStdString();
    EXPECT_EQ(FreeImage_GetWidth(savedLarge), 2400u);
    EXPECT_EQ(FreeImage_GetHeight(savedLarge), 1600u);
    FreeImage_Unload(savedLarge);
}
