// Batch processing through the main window: "Extras > Stapelverarbeitung..."
// runs the RAW options first, then the batch window on a folder of real
// photographs; one series is unticked, the start saves every ticked one
// under its own name and leaves an empty project. "Extras >
// RAW-Entwicklung varnook..." runs the RAW options on their own.

#include "app/COptions.h"
#include "app/HDRMainWindow.h"
#include "app/HDRStatistic.h"
#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "images/windows/HDRRAWDevelopmentWindow.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "tests/app/AppTestUtil.h"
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

#include <cstdio>


namespace test_BatchProcessingRoad_local {

// A main window whose notices are recorded instead of shown.
class BatchRoadWindow : public HDRMainWindow
{
public:
    BatchRoadWindow() : HDRMainWindow(-1, QString(), QStringLiteral("test system")) {}
    QStringList m_lNotices;
    void showNotice(const QString &, const QString &text) override { m_lNotices << text; }
};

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
    for (const QString &name : {"Board.jpg", "Mirror.jpg"}) {
        const QImage result(target + "/" + name);
        EXPECT_EQ(result.size(), QSize(780, 520)) << name.toStdString();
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
