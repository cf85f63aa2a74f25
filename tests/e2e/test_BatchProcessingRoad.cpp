// Batch processing through the main window: "Extras > Stapelverarbeitung..."
// runs the RAW options first, then the batch window on a folder of real
// photographs; one series is unticked, the start saves every ticked one
// under its own name and leaves an empty project. A preset card saved
// through the main window and the same card run by the batch give the same
// pictures, bit for bit. "Extras > RAW-Entwicklung varnook..." runs the RAW
// options on their own.

#include "app/COptions.h"
#include "app/HDRMainWindow.h"
#include "app/HDRStatistic.h"
#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "images/windows/HDRRAWDevelopmentWindow.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "tests/app/AppTestUtil.h"
#include "tests/e2e/E2eUtil.h"
#include "tools/ToolWindows.h"
#include "tools/batch/BatchExposureWidget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>

#include <FreeImage.h>

#include <cstdio>
#include <vector>


namespace test_BatchProcessingRoad_local {

// A main window whose notices are recorded instead of shown.
class BatchRoadWindow : public HDRMainWindow
{
public:
    BatchRoadWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    QStringList m_lNotices;
    void showNotice(const QString &, const QString &text) override { m_lNotices << text; }

protected:
    // A new picture replaces the last one without keeping it as a project.
    int runSaveQuestion(bool) override { return 0; }
};

// The file dialogs of the main window's save command get the queued names;
// any other question is answered with yes.
class SaveAnswerer : public e2etest::DialogAnswerer
{
protected:
    void answerOther(QWidget *modal) override { answerWithYes(modal, false); }
};

// The pixels of a 16-bit RGB TIFF, top row first; empty when the file is
// not one.
std::vector<std::uint16_t> tiffPixels(const QString &path, QSize *size)
{
    std::vector<std::uint16_t> pixels;
    FIBITMAP *bitmap = FreeImage_Load(FIF_TIFF, QFile::encodeName(path).constData(), 0);
    if (!bitmap)
        return pixels;
    if (FreeImage_GetImageType(bitmap) == FIT_RGB16) {
        const int w = int(FreeImage_GetWidth(bitmap)), h = int(FreeImage_GetHeight(bitmap));
        *size = QSize(w, h);
        pixels.reserve(std::size_t(w) * std::size_t(h) * 3);
        for (int y = h - 1; y >= 0; --y) {
            const auto *row = reinterpret_cast<const FIRGB16 *>(FreeImage_GetScanLine(bitmap, y));
            for (int x = 0; x < w; ++x)
                pixels.insert(pixels.end(), {row[x].red, row[x].green, row[x].blue});
        }
    }
    FreeImage_Unload(bitmap);
    return pixels;
}

// The repository's photograph and an installed one, scaled into the size a
// batch load takes, written as JPEG files.
QStringList writePhotos(const QString &folder)
{
    const QStringList sources = {QStringLiteral(MP_SOURCE_DIR) + "/tests/data/photo_board.jpg",
                                 QStringLiteral("/usr/share/backgrounds/mate/nature/LadyBird.jpg"),
                                 QStringLiteral(MP_SOURCE_DIR) + "/tests/data/photo_board.jpg"};
    const QStringList names = {"Board.jpg", "Ladybird.jpg", "Mirror.jpg"};
    QStringList written;
    for (int i = 0; i < sources.size(); ++i) {
        QImage photo(sources[i]);
        if (photo.isNull())
            continue;
        photo = photo.scaled(780, 520, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (i == 2)
            photo = photo.mirrored(true, false);
        if (photo.save(folder + "/" + names[i], "JPG", 92))
            written << names[i];
    }
    return written;
}

QAction *extrasAction(HDRMainWindow &w, const QString &text)
{
    for (QAction *a : w.menuBar()->actions())
        if (a->menu())
            for (QAction *entry : a->menu()->actions())
                if (entry->text() == text)
                    return entry;
    return nullptr;
}

} // namespace test_BatchProcessingRoad_local

// The engine for the tests that calculate with real presets; a case is a
// group of photographs that go one after the other through one window and
// together through one batch run.
class BatchRoadSuite : public apptest::WindowSuite<::testing::TestWithParam<std::vector<const char *>>>
{
};


TEST(BatchProcessingRoad, TheTickedPhotographsAreSavedUnderTheirOwnNames)
{
    apptest::ScopedWindowWorld world("batchroad", QStringList{"varnookpp_v3_000_neutral.ini"});
    auto w = std::make_unique<test_BatchProcessingRoad_local::BatchRoadWindow>();
    const QString source = testenv::makeTempDir("batchroad-src");
    const QString target = testenv::makeTempDir("batchroad-dst");
    const QStringList photos = test_BatchProcessingRoad_local::writePhotos(source);
    ASSERT_EQ(photos.size(), 3);

    QStringList order;
    HDRRAWDevelopmentWindow::SetModalRunner([&](HDRRAWDevelopmentWindow &) {
        order << "raw";
        return true;
    });
    QStringList titles;
    HDRBatchWindow::SetModalRunner([&](HDRBatchWindow &batch) {
        order << "batch";
        batch.m_pSourcePathLineEdit->setText(source);
        batch.m_pTargetPathLineEdit->setText(target);
        if (!apptest::waitFor([&] { return batch.PreviewsDone(); }))
            return 0;
        for (HDRBatchExposureWidget *box : batch.m_arrBatchExposureWidgets) {
            titles << box->title();
            if (box->title() == "Ladybird")
                box->setChecked(false);
        }
        if (!qEnvironmentVariable("MP_SHOT_DIR").isEmpty())
            batch.grab().save(qEnvironmentVariable("MP_SHOT_DIR") + "/batch_window_main.png");
        batch.startClicked();
        batch.WaitForRun(300000);
        return 0;
    });
    // The user's sharpening preset and preview flag come back after the run.
    QComboBox *sharpen = g_pHDRPostProcessingDockWidget ? g_pHDRPostProcessingDockWidget->m_pSharpenPresetComboBox : nullptr;
    ASSERT_NE(sharpen, nullptr);
    const int sharpenIndex = sharpen->count() - 1;
    g_pHDRPostProcessingDockWidget->SharpenPresetComboBoxToIndex(sharpenIndex);
    g_pHDRPostProcessingDockWidget->SetSharpenPresetByComboBoxIndex();
    COptions::getInstance()->m_bPreviewMode = false;
    // The series are named after their files without the extension.
    ASSERT_NE(g_pOptionsWindow, nullptr);
    g_pOptionsWindow->m_pBatchAutoAddExtensionCheckBox->setChecked(false);
    const int opened = w->m_pHDRStatistic->m_iBatchProcessingOpened;
    QAction *batchEntry = test_BatchProcessingRoad_local::extrasAction(*w, "Stapelverarbeitung...");
    ASSERT_NE(batchEntry, nullptr);
    ASSERT_TRUE(batchEntry->isEnabled());
    batchEntry->trigger();

    EXPECT_EQ(order, (QStringList{"raw", "batch"}));
    EXPECT_EQ(w->m_pHDRStatistic->m_iBatchProcessingOpened, opened + 1);
    titles.sort();
    EXPECT_EQ(titles, (QStringList{"Board", "Ladybird", "Mirror"}));
    EXPECT_EQ(QDir(target).entryList(QDir::Files, QDir::Name), (QStringList{"Board.jpg", "Mirror.jpg"}));
    for (const char *name : {"Board.jpg", "Mirror.jpg"}) {
        const QImage result(target + "/" + name);
        EXPECT_EQ(result.size(), QSize(780, 520)) << name;
    }
    EXPECT_EQ(QDir(source).entryList(QDir::Files, QDir::Name), (QStringList{"Board.jpg", "Ladybird.jpg", "Mirror.jpg"}));
    // An empty project remains, with nothing to save; the batch
    // configuration is gone.
    EXPECT_EQ(w->m_pExposureSeries, nullptr);
    EXPECT_FALSE(w->saveProjectAct->isEnabled());
    EXPECT_EQ(MP_UI_GetIsBatchMode(), 0);
    EXPECT_EQ(sharpen->currentIndex(), sharpenIndex);
    EXPECT_FALSE(COptions::getInstance()->m_bPreviewMode);
    COptions::getInstance()->m_bPreviewMode = true;

    // In filter-plug-in mode the window does not open.
    order.clear();
    w->m_sPluginType = QStringLiteral("FILTER");
    batchEntry->trigger();
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(w->m_lNotices,
              QStringList{"Die Stapelverarbeitung kann im Filter-Plugin-Modus nicht gestartet werden."});

    HDRBatchWindow::SetModalRunner({});
    HDRRAWDevelopmentWindow::SetModalRunner({});
    w.reset();
}

// Photographs, each opened in the main window, given the built-in preset
// card "klar" and saved through "Ergebnis speichern" as 16-bit TIFF, then
// the same folder through the batch with the same card and format: every
// pair is the same picture, bit for bit. The pictures are no larger than the
// preview, as in the program's preview mode with small photographs. Each
// case is a pair, the second photograph after the first in the same window
// and the same batch run, so what one leaves behind would show in the next;
// Garden comes once after LadyBird and once after Storm.
TEST_P(BatchRoadSuite, TheBatchSavesWhatTheMainWindowSavesForTheSamePresetCard)
{
    // Photographs through the window and the batch: long enough to run as
    // their own CTest entry beside the road.
    if (qEnvironmentVariable("MP_E2E_BATCHSAME") != "1")
        GTEST_SKIP() << "runs as the CTest entry test_e2e_batchsame";
    const QString nature = QStringLiteral("/usr/share/backgrounds/mate/nature/");
    QStringList names;
    for (const char *name : GetParam())
        names << QString::fromLatin1(name);
    for (const QString &name : names)
        if (!QFileInfo::exists(nature + name + ".jpg"))
            GTEST_SKIP() << "the setup script installs the photographs (mate-backgrounds)";
    // The full operator catalogue: the card keeps all its operators.
    struct SFullCatalogue {
        QString small = HDRPostProcessingDockWidget::Host().builtInCatalogue;
        SFullCatalogue() { HDRPostProcessingDockWidget::Host().builtInCatalogue.clear(); }
        ~SFullCatalogue() { HDRPostProcessingDockWidget::Host().builtInCatalogue = small; }
    } fullCatalogue;
    apptest::ScopedWindowWorld world("batchsame",
                                     QStringList{"varnookpp_v3_000_neutral.ini", "varnookpp_v3_010_klar.ini"});
    const QString source = testenv::makeTempDir("batchsame-src");
    const QString single = testenv::makeTempDir("batchsame-single");
    const QString batched = testenv::makeTempDir("batchsame-batch");
    for (const QString &name : names) {
        const QImage photo(nature + name + ".jpg");
        ASSERT_TRUE(photo.scaled(960, 640, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        .save(source + "/" + name + ".jpg", "JPG", 95));
    }
    auto w = std::make_unique<test_BatchProcessingRoad_local::BatchRoadWindow>();
    HDRPresetsDockWidget *cards = w->m_pPresetsDockWidget;
    ASSERT_NE(cards, nullptr);
    int klar = -1;
    for (int i = 0; i < cards->GetPresetCount(); ++i)
        if (QFileInfo(cards->GetPresetGroupBox(unsigned(i))->GetPostProcessing()->GetSettingsPath()).fileName() ==
            "varnookpp_v3_010_klar.ini")
            klar = i;
    ASSERT_GE(klar, 0);
    ASSERT_FALSE(cards->GetPresetGroupBox(unsigned(klar))->GetPostProcessing()->Operators().isEmpty());

    test_BatchProcessingRoad_local::SaveAnswerer answers;
    for (const QString &name : names) {
        w->loadImage(source + "/" + name + ".jpg");
        ASSERT_NE(w->m_pExposureSeries, nullptr) << name.toStdString();
        cards->LabelClicked(cards->GetPresetGroupBox(unsigned(klar)));
        answers.m_lFiles << single + "/" + name + ".tiff";
        w->saveResultImageAct->trigger();
        ASSERT_TRUE(QFileInfo::exists(single + "/" + name + ".tiff")) << name.toStdString();
    }

    // The results are named after their files without the extension.
    ASSERT_NE(g_pOptionsWindow, nullptr);
    g_pOptionsWindow->m_pBatchAutoAddExtensionCheckBox->setChecked(false);
    HDRRAWDevelopmentWindow::SetModalRunner([](HDRRAWDevelopmentWindow &) { return true; });
    HDRBatchWindow::SetModalRunner([&](HDRBatchWindow &batch) {
        batch.m_pSourcePathLineEdit->setText(source);
        batch.m_pTargetPathLineEdit->setText(batched);
        batch.m_pFormatComboBox->setCurrentIndex(batch.m_pFormatComboBox->findData(QStringLiteral(".tiff")));
        batch.m_pPPPresetComboBox->setCurrentIndex(batch.m_pPPPresetComboBox->findData(klar));
        if (!apptest::waitFor([&] { return batch.PreviewsDone(); }))
            return 0;
        batch.startClicked();
        batch.WaitForRun(300000);
        return 0;
    });
    QAction *batchEntry = test_BatchProcessingRoad_local::extrasAction(*w, "Stapelverarbeitung...");
    ASSERT_NE(batchEntry, nullptr);
    batchEntry->trigger();
    HDRBatchWindow::SetModalRunner({});
    HDRRAWDevelopmentWindow::SetModalRunner({});

    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QSize singleSize, batchSize;
        const std::vector<std::uint16_t> fromWindow =
            test_BatchProcessingRoad_local::tiffPixels(single + "/" + name + ".tiff", &singleSize);
        const std::vector<std::uint16_t> fromBatch =
            test_BatchProcessingRoad_local::tiffPixels(batched + "/" + name + ".tiff", &batchSize);
        ASSERT_FALSE(fromWindow.empty());
        ASSERT_FALSE(fromBatch.empty());
        EXPECT_EQ(batchSize, singleSize);
        std::size_t differing = 0;
        int largest = 0;
        for (std::size_t i = 0; i < std::min(fromWindow.size(), fromBatch.size()); ++i) {
            const int d = std::abs(int(fromWindow[i]) - int(fromBatch[i]));
            differing += d != 0 ? 1 : 0;
            largest = std::max(largest, d);
        }
        EXPECT_EQ(differing, 0u) << "values differ by up to " << largest << " of 65535";
    }
    w.reset();
}

INSTANTIATE_TEST_SUITE_P(PhotographPairs, BatchRoadSuite,
                         ::testing::Values(std::vector<const char *>{"LadyBird", "Garden"},
                                           std::vector<const char *>{"GreenMeadow", "Aqua"},
                                           std::vector<const char *>{"Storm", "Garden"}),
                         [](const ::testing::TestParamInfo<std::vector<const char *>> &info) {
                             std::string name;
                             for (const char *photo : info.param)
                                 name += photo;
                             return name;
                         });

TEST(BatchProcessingRoad, RawDevelopmentEntryRunsTheRawOptions)
{
    apptest::ScopedWindowWorld world("rawroad", QStringList{"varnookpp_v3_000_neutral.ini"});
    auto w = std::make_unique<test_BatchProcessingRoad_local::BatchRoadWindow>();
    int runs = 0;
    HDRRAWDevelopmentWindow::SetModalRunner([&](HDRRAWDevelopmentWindow &) {
        ++runs;
        return true;
    });
    QAction *raw = test_BatchProcessingRoad_local::extrasAction(*w, "RAW-Entwicklung varnook...");
    ASSERT_NE(raw, nullptr);
    const int output = MP_UI_GetShowExecuteKernelOutput();
    MP_UI_SetShowExecuteKernelOutput(1);
    testing::internal::CaptureStdout();
    raw->trigger();
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetShowExecuteKernelOutput(output);
    EXPECT_EQ(runs, 1);
    EXPECT_NE(out.find("rawDevelopment: 1"), std::string::npos) << out;
    HDRRAWDevelopmentWindow::SetModalRunner({});
    w.reset();
}
