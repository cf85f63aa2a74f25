// A series box on screen: fifteen thumbnails, at most three images, the
// title from the first file, the tick shared with the model's box and the
// context menu of each window mode.

#include "tests/tools/batch/BatchWindowTestUtil.h"

#include "tools/batch/BatchExposureWidget.h"
#include "tools/batch/BatchSeriesBox.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

namespace test_BatchExposureWidget_local {

QStringList texts(const QList<QAction *> &actions)
{
    QStringList list;
    for (QAction *a : actions)
        list << a->text();
    return list;
}

} // namespace test_BatchExposureWidget_local

using namespace test_BatchExposureWidget_local;

TEST(BatchExposureWidget, HoldsAtMostThreeImagesAndNamesItselfAfterTheFirst)
{
    batchtest::ScopedHost host;
    const QString folder = testenv::makeTempDir("batch-widget");
    CBatchSeriesBox box;
    HDRBatchExposureWidget widget(0, &box);
    int thumbnails = 0;
    while (widget.GetThumbnail(thumbnails))
        ++thumbnails;
    EXPECT_EQ(thumbnails, 15);
    EXPECT_TRUE(widget.isCheckable());
    EXPECT_TRUE(widget.isChecked());

    CExposureBatch *first = batchtest::photoExposure(folder, "IMG_0001.jpg");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(widget.AddExposureBatch(first));
    EXPECT_EQ(widget.title(), "IMG_0001");
    EXPECT_FALSE(widget.GetThumbnail(0)->pixmap().isNull());
    EXPECT_FALSE(widget.GetPreviewLabel()->pixmap().isNull());
    EXPECT_FALSE(widget.GetThumbnail(1)->isHidden());
    EXPECT_TRUE(widget.GetThumbnail(1)->pixmap().isNull());
    EXPECT_TRUE(widget.GetThumbnail(2)->isHidden());

    host.autoAddExtension = true;
    for (const char *name : {"IMG_0002.jpg", "IMG_0003.jpg"}) {
        CExposureBatch *e = batchtest::photoExposure(folder, name);
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(widget.AddExposureBatch(e));
    }
    EXPECT_EQ(widget.title(), "IMG_0001_jpg");
    EXPECT_EQ(widget.GetNumExposures(), 3);
    // A fourth image is refused and stays the caller's.
    std::unique_ptr<CExposureBatch> fourth(batchtest::photoExposure(folder, "IMG_0004.jpg"));
    ASSERT_NE(fourth, nullptr);
    EXPECT_FALSE(widget.AddExposureBatch(fourth.get()));
    EXPECT_EQ(widget.GetNumExposures(), 3);
    EXPECT_TRUE(widget.GetThumbnail(3)->pixmap().isNull());

    // The file paths for the run, in series order.
    widget.RememberFilePaths();
    const std::vector<SExposure> files = widget.RememberedFiles();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_TRUE(files[0].m_sFilePath.endsWith("IMG_0001.jpg"));

    // The image of a thumbnail comes out; a foreign label is ignored.
    HDRExposureLabel foreign;
    EXPECT_EQ(widget.RemoveExposureBatch(&foreign, true), nullptr);
    std::unique_ptr<CExposure> taken(widget.RemoveExposureBatch(widget.GetThumbnail(2), false));
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(widget.GetNumExposures(), 2);
}

TEST(BatchExposureWidget, TickAndMenuFollowTheWindowMode)
{
    batchtest::ScopedHost host;
    CBatchSeriesBox box;
    HDRBatchExposureWidget batch(0, &box);
    EXPECT_EQ(texts(batch.ContextMenuActions()), QStringList{"Bild deaktivieren"});
    batch.SetContextMenuEnabled(true);
    EXPECT_EQ(texts(batch.ContextMenuActions()),
              (QStringList{"Als Projekt öffnen", "Bild deaktivieren", "Bild entfernen"}));
    // Deactivating unticks the box, and the model's box with it.
    batch.m_pDeactivateAction->trigger();
    EXPECT_FALSE(batch.isChecked());
    EXPECT_FALSE(box.IsChecked());
    batch.setChecked(true);
    EXPECT_TRUE(box.IsChecked());

    CBatchSeriesBox other;
    HDRBatchExposureWidget browser(1, &other);
    EXPECT_FALSE(browser.isCheckable());
    EXPECT_TRUE(browser.ContextMenuActions().isEmpty());
    QSignalSpy open(&browser, &HDRBatchExposureWidget::openSeriesAsProject);
    // A double click on the preview opens only with the full menu.
    browser.OnPreviewDoubleClicked();
    EXPECT_EQ(open.count(), 0);
    browser.SetContextMenuEnabled(true);
    EXPECT_EQ(texts(browser.ContextMenuActions()), QStringList{"Als Projekt öffnen"});
    browser.OnPreviewDoubleClicked();
    EXPECT_EQ(open.count(), 1);
}
