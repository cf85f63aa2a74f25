// The road of one image through the main window: opening, the series, the
// system textures, the post-load step, the first calculation and the
// calculation control of later changes.

#include "AppTestUtil.h"
#include "app/COptions.h"
#include "core/init/MP_init.h"
#include "core/operators/frame/MP_operatorframe.h"
#include "core/pixels/MP_zoomweight.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_textures.h"
#include "core/views/MP_weightpreview.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/widgets/HDRSlider.h"
#include "images/AlignmentScheduler.h"
#include "images/ImageFileSave.h"
#include "images/ImageServices.h"
#include "images/RawImportOptions.h"
#include "images/windows/RawWindows.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/KernelResultMemo.h"
#include "processing/PostProcessing.h"
#include "processing/ProcessingDocks.h"
#include "platform/SafeFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TiffFixtures.h"
#include "tools/HDROptionsWindow.h"
#include "tools/ToolWindows.h"
#include "tools/batch/BatchExposureWidget.h"
#include "views/CSRCompareWindow.h"
#include "views/HDRExposureGroupBox.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"
#include "views/ViewDocks.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSlider>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace apptest;

namespace test_OpenAndCalculate_local {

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

class OpenAndCalculateTest : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        // The program always has its built-in presets; the neutral one is
        // the card a newly opened image is shown with.
        m_pWorld = std::make_unique<ScopedWindowWorld>("open", QStringList{"varnookpp_v3_000_neutral.ini"});
        m_sData = m_pWorld->dataFolder();
        m_sFiles = m_pWorld->filesFolder();
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
    }
    void TearDown() override
    {
        w.reset();
        HDRMainWindow::SetOpenFilesDialog({});
        HDRMainWindow::SetProgressTitleObserver({});
        m_pWorld.reset();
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

    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    QString m_sData, m_sFiles;
    std::unique_ptr<HDRMainWindow> w;
};

} // namespace test_OpenAndCalculate_local

using namespace test_OpenAndCalculate_local;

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
    // The RAW adjustment window adjusts a shown picture.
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

// A photo named at start has its textures decoded while the window is
// built; the load puts them into the store with its progress window, once,
// and every texture slot ends as a load of the same photo without a start
// file leaves it, bit for bit.
TEST_F(OpenAndCalculateTest, APhotoNamedAtStartGetsTheTexturesDecodedMeanwhile)
{
    for (int n = 1; n <= 3; ++n) {
        QFile grain(m_sData + QString("/textures/gr_grain%1.dat").arg(n, 2, 10, QChar('0')));
        ASSERT_TRUE(grain.open(QIODevice::WriteOnly));
        QByteArray bytes(64 * 64 * 6, char(0));
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7 + n * 31) & 0xff);
        grain.write(bytes);
    }
    const QString photo = image("start.jpg", 100);
    const auto slotState = [] {
        std::vector<QByteArray> state;
        for (int s = 0; s < MP_MAX_TEXTURES; ++s) {
            const char *p = static_cast<const char *>(MP_UI_GetTexturePointer(s));
            state.push_back(QByteArray::number(MP_UI_GetTextureSizeX(s)) + "x" +
                            QByteArray::number(MP_UI_GetTextureSizeY(s)) + "/" +
                            QByteArray::number(MP_UI_GetTextureItemsize(s)) + ":" +
                            (p ? QByteArray(p, MP_UI_GetTextureSizeX(s) * MP_UI_GetTextureSizeY(s) *
                                                   MP_UI_GetTextureItemsize(s))
                               : QByteArray()));
        }
        return state;
    };
    QStringList titles;
    HDRMainWindow::SetProgressTitleObserver([&](const QString &t) { titles << t; });
    w.reset();
    MP_UI_InitTexturesData();
    w = std::make_unique<HDRMainWindow>(-1, photo, QStringLiteral("test system"));
    ASSERT_NE(w->m_pExposureSeries, nullptr) << "the photo named at start is open";
    EXPECT_TRUE(w->m_bTexturesLoaded);
    EXPECT_FALSE(w->m_pTexturesAhead) << "what was decoded ahead went into the store";
    EXPECT_EQ(titles.count("Systemtexturen werden geladen..."), 1);
    const std::vector<QByteArray> started = slotState();
    EXPECT_EQ(static_cast<const std::uint8_t *>(MP_UI_GetTexturePointer(900))[5], std::uint8_t((5 * 7 + 31) & 0xff));

    w.reset();
    MP_UI_InitTexturesData();
    titles.clear();
    w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
    EXPECT_FALSE(w->m_pTexturesAhead) << "nothing is decoded ahead without a photo to open";
    w->loadImage(photo);
    EXPECT_EQ(titles.count("Systemtexturen werden geladen..."), 1);
    const std::vector<QByteArray> loaded = slotState();
    for (int s = 0; s < MP_MAX_TEXTURES; ++s)
        EXPECT_TRUE(started[std::size_t(s)] == loaded[std::size_t(s)]) << "slot " << s;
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
    pp->m_bValuesChanged = true;
    emit w->m_pPostProcessingDockWidget->updateCurrentPostProcessing();
    // Nothing is calculated; the refresh button coming on is the one change
    // counted (for the undo points).
    EXPECT_EQ(w->m_iChangeCounter, before + 1);
    EXPECT_TRUE(w->m_pImagePreview->GetRefreshButtonEnabled());
    // The refresh runs the pass as if real time were on.
    w->refreshClicked();
    EXPECT_EQ(w->m_iChangeCounter, before + 2);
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
    pp->m_bValuesChanged = false;
    pp->m_bReloaded = false;
    pp->m_bPanelChanged = true;
    w->updateCurrentPostProcessing();
    EXPECT_EQ(w->m_iChangeCounter, before);
    EXPECT_FALSE(pp->m_bPanelChanged);
    // With a request it recalculates.
    pp->m_bValuesChanged = true;
    w->updateCurrentPostProcessing();
    EXPECT_EQ(w->m_iChangeCounter, before + 1);
    EXPECT_FALSE(pp->m_bValuesChanged);
}

TEST_F(OpenAndCalculateTest, UncheckingPostProcessingChecksItAgain)
{
    w->loadImage(image("a.jpg", 100));
    w->postProcessingAct->trigger(); // checkable: this unchecks it
    EXPECT_TRUE(w->postProcessingAct->isChecked());
    EXPECT_FALSE(w->m_pPresetsDockWidget->isHidden());
    EXPECT_FALSE(w->m_pPostProcessingDockWidget->isHidden());
}

// A search word picked from the presets dock's tag list, then another photo
// opened: the search line is emptied with the new photo, and the dock shows
// what the emptied line says, every card again.
TEST_F(OpenAndCalculateTest, OpeningAnotherPhotoEmptiesTheSearchAndShowsEveryCard)
{
    // Two more cards: the neutral preset under other names, categories and
    // tags.
    QFile neutral(m_sData + "/settings/varnookpp_v3_000_neutral.ini");
    ASSERT_TRUE(neutral.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(neutral.readAll());
    ASSERT_TRUE(text.contains("DisplayName=Neutral\nCategory=natural\nSearchTag=\"Natürlich, Neutral\"\n"));
    for (const auto &[file, general] :
         {std::pair{"varnookpp_v3_900_alpen.ini", "DisplayName=Alpen\nCategory=landscape\nSearchTag=\"Landschaft, Berge\"\n"},
          std::pair{"varnookpp_v3_910_retro.ini",
                    "DisplayName=Retro\nCategory=artistic\nSearchTag=\"Künstlerisch, Retro\"\n"}}) {
        QFile f(m_sData + "/settings/" + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString(text)
                    .replace("DisplayName=Neutral\nCategory=natural\nSearchTag=\"Natürlich, Neutral\"\n",
                             QString::fromUtf8(general))
                    .toUtf8());
    }
    w.reset();
    w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
    HDRPresetsDockWidget *presets = w->m_pPresetsDockWidget;
    ASSERT_EQ(presets->GetPresetCount(), 3);
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(presets->GetPresetGroupBox(unsigned(i))->m_bLoadFailed) << i;
    auto shownCards = [presets] {
        QStringList names;
        for (int i = 0; i < presets->GetPresetCount(); ++i)
            if (presets->GetPresetGroupBox(unsigned(i))->m_bShown)
                names << presets->GetPresetGroupBox(unsigned(i))->GetPostProcessing()->GetStoredDisplayName();
        return names.join(", ").toStdString();
    };
    w->loadImage(image("a.jpg", 100));
    const int artistic = presets->GetFilterTagComboBox()->findText(QStringLiteral("Künstlerisch"));
    ASSERT_GE(artistic, 2);
    presets->GetFilterTagComboBox()->setCurrentIndex(artistic);
    ASSERT_EQ(presets->GetSearchLineEdit()->text().toStdString(), "Künstlerisch");
    ASSERT_EQ(shownCards(), "Retro");

    w->loadImage(image("b.jpg", 150));
    EXPECT_TRUE(presets->GetSearchLineEdit()->text().isEmpty());
    EXPECT_EQ(presets->GetFilterTagComboBox()->currentIndex(), 1);
    EXPECT_EQ(shownCards(), "Neutral, Alpen, Retro");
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

// A release of a sharpening slider shows its final picture at once: the
// preset previews that follow change no more than the cards, and the
// picture is the one a forced fresh calculation of the same values shows
// (the engine's remembered kernel results change nothing).
TEST_F(OpenAndCalculateTest, ASliderReleaseShowsItsFinalPictureAtOnce)
{
    w->show();
    w->loadImage(writeJpeg(m_sFiles + "/photo.jpg", 320, 240, 90));
    HDRPostProcessingDockWidget *dock = w->m_pPostProcessingDockWidget;
    HDRPresetsDockWidget *presets = w->m_pPresetsDockWidget;
    // General sharpness with a de-noise before the sharpening.
    dock->m_pSharpenPresetCat2Button->click();
    dock->m_pSharpenPresetComboBox->setCurrentIndex(dock->m_pSharpenPresetComboBox->findData(5));
    QSlider *slider = dock->m_pSharpenCat1IntensitySlider->GetInnerSlider();
    // Until the preset previews of the pass have been rendered for every
    // card in view.
    auto settle = [&] {
        auto pending = [&] { return !presets->ThumbnailsInViewDone(); };
        QElapsedTimer guard;
        guard.start();
        while (pending() && guard.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(pending());
        QCoreApplication::processEvents();
    };
    settle();
    for (int value : {40, 70, 40}) {
        SCOPED_TRACE(value);
        const qint64 before = shown().cacheKey();
        slider->setSliderDown(true);
        slider->setValue(value);
        slider->setSliderDown(false);
        ASSERT_NE(shown().cacheKey(), before);
        const QImage first = shown().toImage();
        settle();
        EXPECT_TRUE(shown().toImage() == first);
        CKernelResultMemo::Instance().Clear();
        w->refreshClicked();
        EXPECT_TRUE(shown().toImage() == first);
        settle();
    }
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
    // Leaving preview mode fuses the picture and runs the stack at full size.
    w->previewModeToggled(false);
    env.reportProgress = previous;
    EXPECT_GT(reports, 0);
    EXPECT_EQ(whileActive, 0);
    EXPECT_TRUE(timer->isActive());
    w->previewModeToggled(true);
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

// The de-blur compare button of the sharpening panel opens the main
// window's compare window on the two point-spread pictures; Escape closes it.
TEST_F(OpenAndCalculateTest, DeBlurCompareButtonOpensTheCompareWindow)
{
    w->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    QPushButton *button = w->m_pPostProcessingDockWidget->m_pSharpenCat2CompareButton;
    ASSERT_NE(button, nullptr);
    CSRCompareWindow *seen = nullptr;
    QSize sourceSize, resultSize;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *window = qobject_cast<CSRCompareWindow *>(QApplication::activeModalWidget())) {
            seen = window;
            sourceSize = QSize(window->Data().iSourceWidth, window->Data().iSourceHeight);
            resultSize = QSize(window->Data().iResultWidth, window->Data().iResultHeight);
            window->reject();
        }
    });
    poll.start();
    button->click();
    poll.stop();
    ASSERT_NE(seen, nullptr) << "the compare window did not open";
    EXPECT_GT(sourceSize.width(), 0);
    EXPECT_EQ(sourceSize.width(), sourceSize.height());
    EXPECT_EQ(resultSize, sourceSize);
    EXPECT_FALSE(seen->isVisible());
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
                       const QString &, bool) override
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
    // The progress window closes at once: the status bar says it is done.
    EXPECT_EQ(window->m_pImagePreview->FileLabel()->text(), "Speichern erfolgreich: large.tif");
    EXPECT_EQ(FreeImage_GetWidth(savedLarge), 2400u);
    EXPECT_EQ(FreeImage_GetHeight(savedLarge), 1600u);
    FreeImage_Unload(savedLarge);
}

// "Schärfe verbessern" saved while its full-size steps cannot have their
// working memory (the core's allocation limit): the save writes nothing,
// the older file of the name stays as it was and the out-of-memory message
// says why. With memory the same save writes the sharpened result.
namespace test_OpenAndCalculate_local {
// What the save says would help when its full-size result found no memory:
// the preview size is offered only while the preview is smaller than the
// picture.
const QString kNotSavedForMemoryWithoutPreview = QString::fromUtf8(
    "Das Bild wurde nicht gespeichert. Es hilft, andere Programme zu schließen oder einen aufwendigen Effekt der "
    "Nachbearbeitung abzuschalten.");
const QString kNotSavedForMemory = QString::fromUtf8(
    "Das Bild wurde nicht gespeichert. Es hilft, andere Programme zu schließen, einen aufwendigen Effekt der "
    "Nachbearbeitung abzuschalten oder das Bild in der Vorschaugröße zu speichern: im Vorschaumodus die Frage nach "
    "der Neuberechnung mit „Nein“ beantworten.");
} // namespace test_OpenAndCalculate_local

TEST_F(OpenAndCalculateTest, ASaveWhoseSharpeningHasNoMemoryWritesNothingAndSaysSo)
{
    w.reset();
    auto window = std::make_unique<AnsweringMainWindow>();
    window->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    ASSERT_NE(window->m_pExposureSeries, nullptr);
    HDRPostProcessingDockWidget *dock = window->m_pPostProcessingDockWidget;
    ASSERT_NE(dock, nullptr);
    QComboBox *presets = dock->m_pSharpenPresetComboBox;
    for (QPushButton *category :
         {dock->m_pSharpenPresetCat1Button, dock->m_pSharpenPresetCat2Button, dock->m_pSharpenPresetCat3Button,
          dock->m_pSharpenPresetCat4Button, dock->m_pSharpenPresetCat5Button, dock->m_pSharpenPresetCat6Button,
          dock->m_pSharpenPresetCat7Button}) {
        if (presets->findData(5) >= 0)
            break;
        if (category)
            category->click();
    }
    ASSERT_GE(presets->findData(5), 0);
    presets->setCurrentIndex(presets->findData(5)); // "Schärfe verbessern"
    ASSERT_TRUE(COptions::getInstance()->m_bPreviewMode);

    const QString target = m_sFiles + "/result.jpg";
    const QByteArray old = "the picture saved before";
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    CKernelResultMemo::Instance().Clear();
    window->m_lTexts.clear();
    MP_frameSetAllocLimit(1);
    window->saveResultImage(target);
    MP_frameSetAllocLimit(0);
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
    kept.close();
    // The reason and what would help; this small picture's preview is as
    // large as the picture.
    EXPECT_TRUE(window->m_lTexts.contains(CPostProcessing::OutOfMemoryText() + "\n" + kNotSavedForMemoryWithoutPreview))
        << window->m_lTexts.join(" | ").toStdString();
    EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode) << "preview mode comes back after the refused save";

    window->m_lTexts.clear();
    window->saveResultImage(target);
    FIBITMAP *saved = FreeImage_Load(FIF_JPEG, target.toLocal8Bit().constData(), 0);
    ASSERT_NE(saved, nullptr) << window->m_lTexts.join(" | ").toStdString();
    EXPECT_EQ(int(FreeImage_GetWidth(saved)), window->m_pExposureSeries->m_iWidth);
    FreeImage_Unload(saved);
    EXPECT_FALSE(window->m_lTexts.contains(CPostProcessing::OutOfMemoryText()));
}

// A full-size save whose result buffer finds no memory: the calculation
// says so, and the save adds only that the picture was not saved and what
// would help, no untrue message ("no series loaded"); nothing is written.
TEST_F(OpenAndCalculateTest, ASaveWithoutMemoryForItsPictureSaysSoOnce)
{
    w.reset();
    auto window = std::make_unique<AnsweringMainWindow>();
    window->loadImage(writeJpeg(m_sFiles + "/large50.jpg", 2400, 1600, 120));
    ASSERT_NE(window->m_pExposureSeries, nullptr);
    ASSERT_TRUE(COptions::getInstance()->m_bPreviewMode);
    const std::size_t fullBytes = std::size_t(2400) * 1600 * 6;
    SPostProcessingEnvironment &env = CPostProcessing::Environment();
    const auto allocate = env.allocate;
    const auto showCritical = env.showCritical;
    QStringList critical;
    env.allocate = [fullBytes](std::size_t bytes) { return bytes >= fullBytes ? nullptr : std::malloc(bytes); };
    env.showCritical = [&critical](const QString &, const QString &text) { critical << text; };
    const QString target = m_sFiles + "/large50.tif";
    window->m_lTexts.clear();
    window->saveResultImage(target);
    env.allocate = allocate;
    env.showCritical = showCritical;
    EXPECT_EQ(critical, QStringList{CPostProcessing::OutOfMemoryText()});
    EXPECT_EQ(window->m_lTexts, QStringList({"Preview-Modus! Neu berechnen?", kNotSavedForMemory}))
        << "the question, then what would help";
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(COptions::getInstance()->m_bPreviewMode);
}

// ---- Changes of the series in the HDR view ----------------------------------------------

namespace {

// Records the notices instead of showing them.
class NoticeMainWindow : public HDRMainWindow
{
public:
    NoticeMainWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    QStringList m_lNotices;
    void showNotice(const QString &, const QString &text) override { m_lNotices << text; }
};

bool sameImage(const QPixmap &a, const QPixmap &b)
{
    return !a.isNull() && a.toImage().convertToFormat(QImage::Format_RGB32) ==
                              b.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The card's signals reach the window by their signatures; each change
// recalculates the fused image with real time on and only enables the
// refresh button with it off.
TEST_F(OpenAndCalculateTest, ExposureCardChangesRecalculateOrDeferToTheRefreshButton)
{
    w->loadImage(image("a.jpg", 100));
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    w->updateDockWidgets(HDRMainWindow::eDockExposureSeries);
    CExposure *e = w->m_pExposureSeries->GetExposure(0);
    HDRExposureGroupBox *card = w->m_pExposureSeriesDock->GetGroupboxPointerByIndex(0);
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->GetExposure(), e);

    // A weight set by a preset (-1) keeps the preset; the user's own weight
    // switches the chooser to the user's weights.
    w->m_pExposureSeriesDock->ResetPresetToIndex(2);
    e->m_fGlobalWeight = -1.0f;
    int before = w->m_iChangeCounter;
    emit card->globalWeightChanged(e, 0.7f);
    EXPECT_EQ(w->m_pExposureSeriesDock->GetPresetIndex(), 2);
    EXPECT_EQ(w->m_iChangeCounter, before + 1);
    emit card->globalWeightChanged(e, 0.3f);
    EXPECT_EQ(w->m_pExposureSeriesDock->GetPresetIndex(), 0);

    // Re-exposed: the same value changes nothing, a new one recalculates.
    before = w->m_iChangeCounter;
    emit card->synExposureValueChanged(e, e->m_fExposureValue);
    EXPECT_EQ(w->m_iChangeCounter, before);
    emit card->synExposureValueChanged(e, 0.8f);
    EXPECT_FLOAT_EQ(e->m_fExposureValue, 0.8f);
    EXPECT_EQ(w->m_iChangeCounter, before + 1);

    // Real time off: nothing is calculated, the refresh button waits. Each
    // of the two deferred changes turns it on, which counts as a change
    // (for the undo points); the calculation of the refresh counts once.
    w->realTimeModeToggled(false);
    before = w->m_iChangeCounter;
    w->activateExposure(e, true);
    emit card->globalWeightChanged(e, 0.9f);
    EXPECT_EQ(w->m_iChangeCounter, before + 2);
    EXPECT_TRUE(w->m_pImagePreview->GetRefreshButtonEnabled());
    w->refreshClicked();
    EXPECT_EQ(w->m_iChangeCounter, before + 3);
    EXPECT_FALSE(w->m_pImagePreview->GetRefreshButtonEnabled());

    // The operator and de-ghosting slots recalculate when forced.
    w->realTimeModeToggled(true);
    before = w->m_iChangeCounter;
    w->operatorUpdated(); // nothing changed
    EXPECT_EQ(w->m_iChangeCounter, before);
    w->DeGhostHDROnly();
    w->DeGhostErase(false);
    w->DeGhostErase(true);
    w->DeGhostFull(true);
    EXPECT_EQ(w->m_iChangeCounter, before + 3);
    EXPECT_FALSE(w->m_pExposureSeriesDock->isHidden());
}

TEST_F(OpenAndCalculateTest, SecondClickOnAnExposurePictureShowsTheFusedImageAgain)
{
    w->loadImage(image("a.jpg", 100));
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    w->updateDockWidgets(HDRMainWindow::eDockExposureSeries);
    CExposure *e = w->m_pExposureSeries->GetExposure(0);
    // A weight map that differs from the picture.
    ASSERT_NE(e->m_pAWeightPrev, nullptr);
    for (int i = 0; i < e->m_iWidthPrev * e->m_iHeightPrev; ++i)
        e->m_pAWeightPrev[i] = std::uint16_t((i % 7) * 9000);
    const QPixmap fused = w->m_pExposureSeries->CreatePixmap(-1, -1);
    const QPixmap weights = e->CreatePixmapFromWeightmap(-1, -1);
    ASSERT_FALSE(sameImage(fused, weights));

    w->displayExposureWeightmap(e);
    EXPECT_TRUE(sameImage(shown(), weights));
    EXPECT_EQ(w->m_pDisplayedExposure, e);
    // A refresh that keeps the displayed exposure keeps its weight map.
    w->updateExposureDisplay(true, true, true);
    EXPECT_TRUE(sameImage(shown(), weights));
    w->displayExposureWeightmap(e);
    EXPECT_TRUE(sameImage(shown(), fused));
    EXPECT_EQ(w->m_pDisplayedExposure, nullptr);

    w->displayExposureColour(e);
    EXPECT_TRUE(sameImage(shown(), e->CreatePixmap(-1, -1)));
    EXPECT_TRUE(w->m_bDisplayedAsColour);
    w->displayExposureColour(e);
    EXPECT_EQ(w->m_pDisplayedExposure, nullptr);
    EXPECT_TRUE(sameImage(shown(), fused));

    // The tool-bar histogram is a 32 x 28 thumbnail.
    EXPECT_TRUE(w->showHistogramAct->icon().availableSizes().contains(QSize(32, 28)));
}

// The master image is never deleted by the card: the series keeps it and
// the view keeps showing it.
TEST_F(OpenAndCalculateTest, DeletingTheMasterKeepsItAndSlotsWithoutAnExposureDoNothing)
{
    w->loadImage(image("a.jpg", 100));
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    CExposure *e = w->m_pExposureSeries->GetExposure(0);
    w->displayExposureColour(e);
    w->deleteExposure(e);
    ASSERT_EQ(w->m_pExposureSeries->GetCount(), 1);
    EXPECT_EQ(w->m_pExposureSeries->GetExposure(0), e);
    EXPECT_EQ(w->m_pDisplayedExposure, nullptr);
    EXPECT_TRUE(w->saveResultImageAct->isEnabled());
    EXPECT_FALSE(w->m_pImagePreview->GetRefreshButtonEnabled());
    EXPECT_FALSE(shown().isNull());
    const int before = w->m_iChangeCounter;
    w->deleteExposure(nullptr);
    w->activateExposure(nullptr, true);
    w->synExposureValueChanged(nullptr, 0.3f);
    w->displayExposureColour(nullptr);
    EXPECT_EQ(w->m_iChangeCounter, before);
    w->newProject();
    w->showHistogram();
    w->updateHistogram();
    w->geometryClicked();
    w->UpdateHDRForced(true);
    EXPECT_EQ(w->m_iChangeCounter, 0);
}

// A geometry change in the post-processing view runs the fused image and
// the current stack again, forced, and leaves the refresh button off.
TEST_F(OpenAndCalculateTest, GeometryChangeRecalculatesTheSeriesAndTheStack)
{
    w->loadImage(image("a.jpg", 100));
    CPostProcessing *pp = w->m_pCurrentPostProcessing;
    ASSERT_NE(pp, nullptr);
    ASSERT_TRUE(w->m_pExposureSeriesDock->isHidden());
    const int before = w->m_iChangeCounter;
    emit w->m_pImagePreview->geometryClicked();
    EXPECT_EQ(w->m_iChangeCounter, before + 2);
    EXPECT_FALSE(pp->m_bReloaded);
    EXPECT_FALSE(w->m_pImagePreview->GetRefreshButtonEnabled());
    emit w->m_pImagePreview->showLimitsClicked();
    EXPECT_EQ(w->m_iChangeCounter, before + 3);
}

// ---- Damaged files and the RAW window before a load --------------------------------------

// A photograph cut short is refused with its name and the decoder's reason;
// the image already open stays open, unchanged.
TEST_F(OpenAndCalculateTest, DamagedPhotographIsReportedAndTheOpenImageStays)
{
    w.reset();
    auto window = std::make_unique<NoticeMainWindow>();
    const QString photo = QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg";
    window->loadImage(photo);
    CExposureSeries *series = window->m_pExposureSeries;
    ASSERT_NE(series, nullptr);
    const QImage before = window->m_pImagePreview->PreviewLabel()->pixmap().toImage();
    CPostProcessing *pp = window->m_pCurrentPostProcessing;

    QFile source(photo);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    QFile cut(m_sFiles + "/cut.jpg");
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();

    window->loadImage(cut.fileName());
    ASSERT_EQ(window->m_lNotices.size(), 1);
    EXPECT_TRUE(window->m_lNotices[0].contains("cut.jpg")) << window->m_lNotices[0].toStdString();
    EXPECT_EQ(window->m_pExposureSeries, series);
    EXPECT_EQ(g_pExposureSeries, series);
    EXPECT_EQ(series->GetFileName(0), QString("photo_board.jpg"));
    EXPECT_EQ(window->m_pCurrentPostProcessing, pp);
    EXPECT_EQ(window->m_pImagePreview->PreviewLabel()->pixmap().toImage(), before);

    // Without an open image the damaged file leaves an empty window.
    window->newProject();
    window->loadImage(cut.fileName());
    EXPECT_EQ(window->m_lNotices.size(), 2);
    EXPECT_EQ(window->m_pExposureSeries, nullptr);
    EXPECT_EQ(g_pExposureSeries, nullptr);
}

TEST_F(OpenAndCalculateTest, RawWindowBeforeTheFirstLoadDecidesWhetherItGoesOn)
{
    int runs = 0;
    bool answer = false;
    HDRRAWDevelopmentWindow::SetModalRunner([&](HDRRAWDevelopmentWindow &raw) {
        ++runs;
        raw.m_pOptimizeGroupBox->setChecked(true);
        return answer;
    });
    const int mode = MP_UI_GetRawDevOnLoadMode();
    MP_UI_SetRawDevOnLoadMode(1);
    // Off by default: the window is not shown.
    w->loadImage(image("a.jpg", 100));
    EXPECT_EQ(runs, 0);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    w->newProject();

    w->m_pRAWDevelopmentWindow->m_pShowAgainCheckBox->setChecked(true);
    w->loadImage(image("b.jpg", 100));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(w->m_pExposureSeries, nullptr);
    // Leaving the window drops the load but keeps the choice for the next.
    EXPECT_TRUE(GetRawImportOptions().optimizeGroup);
    w->m_pRAWDevelopmentWindow->m_pOptimizeGroupBox->setChecked(false);

    answer = true;
    w->loadImage(image("c.jpg", 100));
    EXPECT_EQ(runs, 2);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    EXPECT_TRUE(GetRawImportOptions().optimizeGroup);
    // Adding to the loaded series asks nothing.
    w->loadImage(image("d.jpg", 100), false);
    EXPECT_EQ(runs, 2);

    MP_UI_SetRawDevOnLoadMode(mode);
    SetRawImportOptions(SRawImportOptions());
    HDRRAWDevelopmentWindow::SetModalRunner({});
}

TEST_F(OpenAndCalculateTest, RawDevelopmentMessageLoadsADngThroughTheRawWindow)
{
    fixtures::SDngLayout layout;
    layout.width = 64;
    layout.height = 48;
    const QString dng = m_sFiles + "/Roh.dng";
    ASSERT_TRUE(fixtures::WriteMinimalDng(dng, layout, [](int x, int y) {
        return std::uint16_t(1500 + 400 * ((x / 8 + y / 8) % 2));
    }));
    int runs = 0;
    HDRRAWDevelopmentWindow::SetModalRunner([&](HDRRAWDevelopmentWindow &) {
        ++runs;
        return true;
    });
    const int mode = MP_UI_GetRawDevOnLoadMode();
    MP_UI_SetRawDevOnLoadMode(0);
    w->m_pRAWDevelopmentWindow->m_pShowAgainCheckBox->setChecked(true);

    // The prefix develops this load with the window, then the mode is back.
    w->InterpretReceivedMessage("-rawdevelopment " + dng, false);
    EXPECT_EQ(runs, 1);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    EXPECT_EQ(w->m_pExposureSeries->GetCount(), 1);
    EXPECT_EQ(MP_UI_GetRawDevOnLoadMode(), 0);

    // Without it (and without development on import) the window stays shut.
    ASSERT_NE(g_pOptionsWindow, nullptr);
    g_pOptionsWindow->m_pAutoRawDevOnImportCheckBox->setChecked(false);
    w->newProject();
    w->InterpretReceivedMessage(dng, false);
    EXPECT_EQ(runs, 1);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    EXPECT_EQ(w->m_pExposureSeries->GetCount(), 1);

    MP_UI_SetRawDevOnLoadMode(mode);
    SetRawImportOptions(SRawImportOptions());
    HDRRAWDevelopmentWindow::SetModalRunner({});
}

// ---- The image browser ---------------------------------------------------------------------

TEST_F(OpenAndCalculateTest, ImageBrowserOpensTheChosenSeriesOrLeavesAnEmptyProject)
{
    w.reset();
    auto window = std::make_unique<NoticeMainWindow>();
    window->loadImage(image("a.jpg", 100));
    ASSERT_NE(window->m_pExposureSeries, nullptr);
    const QString folder = testenv::makeTempDir("browse");
    // The browser leaves out pictures with a side under 500 pixels.
    writeJpeg(folder + "/b.jpg", 640, 520, 180);
    text("c.txt");
    QStringList titles, listed;
    bool choose = false;
    // The save question of the new project is not this test's subject:
    // whatever earlier tests left in the options, it answers "Nein".
    HDRMainWindow::SetSaveQuestionHandler([](bool) { return 0; });
    // Series are named after their first file, here without the extension.
    g_pOptionsWindow->m_pBatchAutoAddExtensionCheckBox->setChecked(false);
    HDRBatchWindow::SetModalRunner([&](HDRBatchWindow &browser) {
        titles << browser.windowTitle();
        browser.m_pSourcePathLineEdit->setText(folder);
        // The loaders run at idle priority: a busy machine serves them late.
        waitFor([&] { return !browser.m_bLoading && browser.PreviewsDone(); });
        for (HDRBatchExposureWidget *box : browser.m_arrBatchExposureWidgets)
            if (box)
                listed << box->title();
        if (choose && !browser.m_arrBatchExposureWidgets.isEmpty())
            emit browser.m_arrBatchExposureWidgets[0]->openSeriesAsProject();
        return int(choose);
    });

    // Closed without a choice: an empty project that has nothing to save.
    window->saveProjectAct->setEnabled(true);
    window->imageBrowserAct->trigger();
    EXPECT_EQ(window->m_pExposureSeries, nullptr);
    EXPECT_FALSE(window->saveProjectAct->isEnabled());
    EXPECT_EQ(titles, QStringList{"Bilddaten-Browser"});
    EXPECT_EQ(listed, QStringList{"b"});

    choose = true;
    window->exposureSeriesBrowse();
    ASSERT_NE(window->m_pExposureSeries, nullptr);
    EXPECT_EQ(window->m_pExposureSeries->GetFileName(0), QString("b.jpg"));

    // In filter-plug-in mode the browser is not opened.
    window->m_sPluginType = "FILTER";
    window->exposureSeriesBrowse();
    EXPECT_EQ(titles.size(), 2);
    ASSERT_EQ(window->m_lNotices.size(), 1);
    EXPECT_TRUE(window->m_lNotices[0].contains("Bildbrowser")) << window->m_lNotices[0].toStdString();
    HDRBatchWindow::SetModalRunner({});
    apptest::answerSaveQuestionsWithNo();
}

// The fusion works at the size the options say: with the preview flag set
// it runs on the preview buffers only, and a change of either flag reaches
// the series at once.
TEST_F(OpenAndCalculateTest, SeriesFollowsThePreviewAndRealTimeFlagsOfTheOptions)
{
    COptions *options = COptions::getInstance();
    for (bool on : {true, false, true}) {
        options->m_bPreviewMode = on;
        options->m_bRealTime = !on;
        EXPECT_EQ(ImageServices::IsPreviewMode(), on);
        EXPECT_EQ(ImageServices::IsRealTime(), !on);
    }
    options->m_bRealTime = true;
}

// A full disk while the history thumbnail of an opened photograph is
// written: the entry is made, its thumbnail is not (no truncated picture,
// no temporary), the earlier thumbnail stays as it was, and the log says
// why.
TEST_F(OpenAndCalculateTest, HistoryThumbnailOnAFullDiskLeavesNoBrokenFile)
{
    w->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    const QString history = w->GetHistoryPath();
    auto bytes = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray first = bytes(history + "image_000000001.png");
    // Larger than the limit below, which the entry's INI files stay under.
    ASSERT_GT(first.size(), 16384);

    testing::internal::CaptureStdout();
    {
        testenv::CFileSizeLimit limit(16384);
        ASSERT_TRUE(limit.IsSet());
        w->HistoryCreateEntry(false);
    }
    const QString log = QString::fromStdString(testing::internal::GetCapturedStdout());
    EXPECT_TRUE(QFileInfo::exists(history + "hist_000000002.ini"));
    EXPECT_FALSE(QFileInfo::exists(history + "image_000000002.png"));
    EXPECT_EQ(bytes(history + "image_000000001.png"), first);
    const QStringList pictures = QDir(history).entryList(QDir::Files | QDir::Hidden, QDir::Name).filter("image_");
    EXPECT_EQ(pictures.join(' ').toStdString(), "image_000000001.png");
    EXPECT_TRUE(QDir(history).entryList(QDir::Files | QDir::Hidden).filter(".part").isEmpty());
    EXPECT_TRUE(log.contains("image_000000002.pn8") && log.contains("konnte nicht vollständig geschrieben werden"))
        << log.toStdString();
}

// A save over an earlier result that fails: the window says why and that
// the earlier file stays, and it does, byte for byte. On a full disk the
// file could not be written completely, and no temporary is left beside it.
// A folder that refuses the move over the old file and the removal of the
// temporary (its permission taken, its file system turned read-only, played
// through the writer as tests run as root) gets the system's reason without
// a guess at a full disk, and the temporary left behind is named.
TEST_F(OpenAndCalculateTest, ResultSavedOnAFullDiskOrIntoAnUnwritableFolderShowsWhyAndKeepsTheOldFile)
{
    w.reset();
    auto window = std::make_unique<AnsweringMainWindow>();
    window->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    ASSERT_NE(window->m_pExposureSeries, nullptr);
    const QString folder = testenv::makeTempDir("open-fulldisk");
    const QString target = folder + "/result.tiff";
    const QByteArray old("the result saved before");
    const struct {
        const char *what;
        int folderError; // 0: the disk fills up instead
    } cases[] = {{"a full disk", 0}, {"permission taken", EACCES}, {"read-only file system", EROFS}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        window->m_lTexts.clear();
        if (c.folderError == 0)
            MP_FreeImage_SetWriteFaultForTest(65536);
        platform::setFolderFaultForTest(c.folderError);
        window->saveResultImage(target);
        platform::setFolderFaultForTest(0);
        MP_FreeImage_SetWriteFaultForTest(-1);
        const QString shown = window->m_lTexts.join(" | ");
        if (c.folderError == 0) {
            EXPECT_TRUE(shown.contains("result.tiff konnte nicht vollständig geschrieben werden (Datenträger voll?). "
                                       "Die bisher gespeicherte Datei bleibt unverändert."))
                << shown.toStdString();
        } else {
            EXPECT_TRUE(shown.contains("result.tiff konnte nicht geschrieben werden. Die bisher gespeicherte Datei "
                                       "bleibt unverändert.\n" + qt_error_string(c.folderError)))
                << shown.toStdString();
            EXPECT_FALSE(shown.contains("Datenträger voll")) << shown.toStdString();
            EXPECT_TRUE(shown.contains("Die temporäre Datei " + target + ".part konnte nicht entfernt werden."))
                << shown.toStdString();
            EXPECT_TRUE(QFile::remove(target + ".part")) << "the temporary named is the one left";
        }
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), old);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(), "result.tiff");
    }
}

// The card's weight view of a real photograph shows the grey weight
// preview of the exposure's maps; a preview rebuild (the alignment
// threads' job) shrinks the painted map onto the preview as a signed map.
TEST_F(OpenAndCalculateTest, CardWeightViewShowsThePaintedWeights)
{
    w->loadImage(QStringLiteral(MP_TEST_DATA_DIR) + "/photo_board.jpg");
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    w->updateDockWidgets(HDRMainWindow::eDockExposureSeries);
    CExposure *e = w->m_pExposureSeries->GetExposure(0);
    HDRExposureGroupBox *card = w->m_pExposureSeriesDock->GetGroupboxPointerByIndex(0);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(e->m_pMWeight, nullptr);
    ASSERT_NE(e->m_pMWeightPrev, nullptr);
    // Painted weights: stripes of strong negative and positive marks.
    for (int y = 0; y < e->m_iHeight; ++y)
        for (int x = 0; x < e->m_iWidth; ++x)
            e->m_pMWeight[std::size_t(y) * e->m_iWidth + x] =
                std::uint16_t(std::int16_t((x / 7) % 2 ? -20000 : 12000 + 9 * (y % 50)));
    CAlignmentScheduler scheduler(2);
    scheduler.Enqueue(eRebuildPreview)->m_pExposure = e;
    scheduler.Process();
    std::vector<std::int16_t> shrunk(std::size_t(e->m_iWidthPrev) * e->m_iHeightPrev);
    MP_UI_zoomPreviewWeightmapInterpolateLowQuantize(reinterpret_cast<const std::int16_t *>(e->m_pMWeight),
                                                     shrunk.data(), float(e->m_iWidthPrev), float(e->m_iHeightPrev),
                                                     e->m_iWidthPrev, e->m_iWidth, e->m_iHeight, 0.0f, 0.0f,
                                                     float(e->m_iWidth), float(e->m_iHeight));
    EXPECT_TRUE(std::equal(shrunk.begin(), shrunk.end(), reinterpret_cast<const std::int16_t *>(e->m_pMWeightPrev)));

    card->SetExposure(e, true);
    const QImage view = card->GetWeightmapLabel()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(view.isNull());
    const bool preview = ImageServices::IsPreviewMode();
    const int mw = preview ? e->m_iWidthPrev : e->m_iWidth, mh = preview ? e->m_iHeightPrev : e->m_iHeight;
    std::vector<std::uint32_t> expected(std::size_t(view.width()) * view.height(), 0);
    MP_UI_previewWeightmap(preview ? e->m_pAWeightPrev : e->m_pAWeight,
                           reinterpret_cast<const std::int16_t *>(preview ? e->m_pMWeightPrev : e->m_pMWeight),
                           expected.data(), float(view.width()), float(view.height()), view.width(), mw, 0.0f, 0.0f,
                           float(mw), float(mh));
    int differ = 0, black = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            const std::uint32_t want = expected[std::size_t(y) * view.width() + x];
            differ += (view.pixel(x, y) | 0xFF000000u) != want;
            black += want == 0xFF000000u;
        }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(black, 0) << "the negative marks show black";
}

TEST_F(OpenAndCalculateTest, OpeningAPhotoWithEveryAlignmentOptionMovesNothing)
{
    // A photo opened alone is a series of its master: with every search,
    // auto-crop, cubic interpolation, multi-pass, the optimisation and
    // de-ghosting on, no search runs, the optimisation finds one exposure
    // and widens its range, and the picture is the loaded one re-exposed
    // forth and back.
    const QString photo = QStringLiteral("/usr/share/backgrounds/mate/nature/Garden.jpg");
    w->loadImage(photo);
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    const CExposure *plain = w->m_pExposureSeries->GetExposures().first();
    const std::vector<std::uint16_t> loaded(plain->m_pBuffer,
                                            plain->m_pBuffer + std::size_t(plain->m_iWidth) * plain->m_iHeight * 3);
    w->newProject();

    SRawImportOptions options;
    options.alignmentGroup = options.alignDisplacement = options.alignRotate = options.alignZoom = true;
    options.alignDetail = options.alignMicroDetails = options.alignAutoCrop = options.alignGenetic = true;
    options.alignInterpolation = 3;
    options.optimizeGroup = options.optimizeExposure = true;
    options.deGhostGroup = true;
    SetRawImportOptions(options);
    testing::internal::CaptureStdout();
    w->loadImage(photo);
    const std::string out = testing::internal::GetCapturedStdout();
    SetRawImportOptions(SRawImportOptions());
    ASSERT_NE(w->m_pExposureSeries, nullptr);
    EXPECT_NE(out.find("0 Pictures found for alignment"), std::string::npos) << out;
    EXPECT_EQ(out.find("to Master"), std::string::npos);
    EXPECT_NE(out.find("Belichtungsdistanz vergrößern"), std::string::npos);
    const CExposure *e = w->m_pExposureSeries->GetExposures().first();
    ASSERT_EQ(std::size_t(e->m_iWidth) * e->m_iHeight * 3, loaded.size());
    int worst = 0;
    for (std::size_t i = 0; i < loaded.size(); i += 101)
        worst = std::max(worst, std::abs(int(loaded[i]) - int(e->m_pBuffer[i])));
    EXPECT_LE(worst, 512);
}

// ---- The card of the look that is on ------------------------------------------------

namespace test_OpenAndCalculate_local {

// Twelve cards besides the neutral one, more than the dock shows at once,
// in a window on the screen: the card of the look that is on must be where
// the user sees it, marked on it alone, also when it lies far down.
class LookCardInViewTest : public OpenAndCalculateTest
{
protected:
    static constexpr int kCards = 12;
    void SetUp() override
    {
        OpenAndCalculateTest::SetUp();
        w.reset();
        QFile neutral(m_sData + "/settings/varnookpp_v3_000_neutral.ini");
        ASSERT_TRUE(neutral.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(neutral.readAll());
        ASSERT_TRUE(text.contains("DisplayName=Neutral\n"));
        for (int i = 1; i <= kCards; ++i) {
            QFile f(m_sData + QString("/settings/varnookpp_v3_9%1_karte.ini").arg(i, 2, 10, QChar('0')));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QString(text).replace("DisplayName=Neutral\n", QString("DisplayName=Karte %1\n").arg(i)).toUtf8());
        }
        w = std::make_unique<HDRMainWindow>(-1, QString(), QStringLiteral("test system"));
        w->resize(1600, 1000);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        dock = w->m_pPresetsDockWidget;
        ASSERT_EQ(dock->GetPresetCount(), kCards + 1);
        last = dock->GetPresetGroupBox(unsigned(kCards));
    }
    // The last card chosen as a user finds it: by its name in the search
    // line, then a click on it.
    void chooseTheLastCard()
    {
        dock->GetSearchLineEdit()->setText(last->title());
        QCoreApplication::processEvents();
        ASSERT_TRUE(dock->IsCardInView(last));
        QTest::mouseClick(last->GetLabel(), Qt::LeftButton);
        ASSERT_EQ(w->m_pCurrentPostProcessing, last->GetPostProcessing());
    }
    void expectTheLastCardOnAndInView()
    {
        // The card is brought into view once the window has settled.
        waitFor([&] { return dock->IsCardInView(last); });
        EXPECT_EQ(w->m_pCurrentPostProcessing, last->GetPostProcessing());
        EXPECT_TRUE(last->m_bCurrentPreset);
        EXPECT_EQ(dock->GetSelectedPresetGroupBox(), last);
        for (int i = 0; i < kCards; ++i)
            EXPECT_FALSE(dock->GetPresetGroupBox(unsigned(i))->IsLabelHighlighted()) << i;
        EXPECT_TRUE(dock->IsCardInView(last));
    }

    HDRPresetsDockWidget *dock = nullptr;
    HDRPresetGroupBox *last = nullptr;
};

} // namespace test_OpenAndCalculate_local

// The next photograph opens with the look of the last one; the emptied
// search shows every card again, and the look's card is brought into view
// (it stayed where the top of the list is, far above it).
TEST_F(LookCardInViewTest, ALookCarriedToTheNextPhotographIsInView)
{
    w->loadImage(image("a.jpg", 100));
    chooseTheLastCard();
    w->loadImage(image("b.jpg", 150));
    EXPECT_TRUE(dock->GetSearchLineEdit()->text().isEmpty());
    expectTheLastCardOnAndInView();
}

// An undo point made while the list was scrolled to its start, another
// look chosen after it, then the point restored: its look is on again and
// its card in view, where the restored scroll position left it outside.
TEST_F(LookCardInViewTest, ALookRestoredWithAnUndoPointIsInView)
{
    w->loadImage(image("a.jpg", 100));
    chooseTheLastCard();
    dock->GetSearchLineEdit()->setText(QString());
    dock->ScrollToStart();
    QCoreApplication::processEvents();
    ASSERT_FALSE(dock->IsCardInView(last));
    w->setUndo();
    QTest::mouseClick(dock->GetPresetGroupBox(0)->GetLabel(), Qt::LeftButton);
    ASSERT_EQ(w->m_pCurrentPostProcessing, dock->GetPresetGroupBox(0)->GetPostProcessing());
    w->RestoreTimeline(0);
    expectTheLastCardOnAndInView();
}
