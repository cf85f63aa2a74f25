// The automatic grouping of the batch window measures how well a picture
// matches a series box: three frames of one scene share a box, another
// photograph opens its own, and the box ranks a shifted copy of its scene
// above another photograph. Another size or another spelling of the
// extension never matches.

#include "tests/tools/batch/BatchTestUtil.h"
#include "tests/tools/batch/BatchWindowTestUtil.h"

#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "images/AlignmentJobRunner.h"
#include "images/AlignmentScheduler.h"
#include "images/ImageServices.h"
#include "tools/batch/BatchExposureWidget.h"
#include "tools/batch/BatchScan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace test_BatchMatch_local {

constexpr int kW = 640, kH = 520, kMargin = 24;

// A w x h window of photograph `photo` (scaled to the window plus a margin
// on each side) moved by (dx, dy) from the middle, as a hand-held camera
// moves the scene between frames; written as a JPEG with the EXIF block.
bool writeFrame(const QString &path, int photo, int dx, int dy, int w = kW, int h = kH)
{
    FIBITMAP *src = FreeImage_Load(FIF_JPEG, batchtest::kPhotos[photo], 0);
    if (!src)
        return false;
    FIBITMAP *scaled = FreeImage_Rescale(src, w + 2 * kMargin, h + 2 * kMargin, FILTER_BILINEAR);
    FreeImage_Unload(src);
    if (!scaled)
        return false;
    FIBITMAP *frame = FreeImage_Copy(scaled, kMargin + dx, kMargin + dy, kMargin + dx + w, kMargin + dy + h);
    FreeImage_Unload(scaled);
    if (!frame)
        return false;
    batchtest::AttachTestExif(frame);
    const bool ok = FreeImage_Save(FIF_JPEG, frame, QFile::encodeName(path).constData(), JPEG_QUALITYGOOD) != 0;
    FreeImage_Unload(frame);
    return ok;
}

// The file as the batch load prepares a picture before it groups it.
std::unique_ptr<CExposureBatch> loadedAsTheBatchDoes(const QString &path)
{
    const ImageServices::CThreadPreviewMode previewSize(true);
    FIBITMAP *bitmap = FreeImage_Load(FIF_JPEG, QFile::encodeName(path).constData(), 0);
    if (!bitmap)
        return nullptr;
    auto exposure = std::make_unique<CExposureBatch>();
    const bool ok = exposure->Load(path, bitmap) && exposure->PrepareBatch(bitmap, -1.0f);
    exposure->SetDateTime(bitmap);
    FreeImage_Unload(bitmap);
    return ok ? std::move(exposure) : nullptr;
}

// The program's job runner, as the start-up installs it, for one test.
struct ProductionRunner {
    ProductionRunner() { CAlignmentThread::SetJobRunner(&CAlignmentJobRunner::Production()); }
    ~ProductionRunner() { CAlignmentThread::SetJobRunner(nullptr); }
};

} // namespace test_BatchMatch_local

using namespace test_BatchMatch_local;

TEST(BatchMatch, AutomaticGroupingRanksAShiftedCopyOfTheSceneAboveAnotherPhoto)
{
    if (!batchtest::PhotosInstalled())
        GTEST_SKIP() << "the natural photographs (mate-backgrounds) are not installed";
    const ProductionRunner runner;
    const QString folder = testenv::makeTempDir("batch-match");
    // Three frames of one scene, a little apart as from a hand, and another
    // photograph.
    ASSERT_TRUE(writeFrame(folder + "/IMG_1.jpg", 0, 0, 0));
    ASSERT_TRUE(writeFrame(folder + "/IMG_2.jpg", 0, 1, -1));
    ASSERT_TRUE(writeFrame(folder + "/IMG_3.jpg", 0, -1, 1));
    ASSERT_TRUE(writeFrame(folder + "/IMG_4.jpg", 1, 0, 0));

    batchtest::Rig rig;
    HDRBatchWindow &w = *rig.window;
    w.show();
    w.m_pMatchModeComboBox->setCurrentIndex(w.m_pMatchModeComboBox->findData(0)); // automatic grouping
    w.m_pSourcePathLineEdit->setText(folder);
    ASSERT_TRUE(testsupport::waitFor([&] { return w.PreviewsDone(); }));

    HDRBatchExposureWidget *scene = nullptr;
    QMap<QString, int> images;
    for (HDRBatchExposureWidget *box : w.m_arrBatchExposureWidgets)
        if (box && !box->isHidden()) {
            images[box->title()] = box->GetNumExposures();
            if (box->GetNumExposures() == 3)
                scene = box;
        }
    ASSERT_EQ(images.size(), 2) << "one box for the scene, one for the other photograph";
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(images.value("IMG_4"), 1);

    // Candidates against the scene's box.
    const QString candidates = testenv::makeTempDir("batch-match-candidates");
    ASSERT_TRUE(writeFrame(candidates + "/shifted.jpg", 0, 12, -8));
    ASSERT_TRUE(writeFrame(candidates + "/other.jpg", 2, 0, 0));
    ASSERT_TRUE(writeFrame(candidates + "/larger.jpg", 0, 0, 0, kW + 16, kH));
    ASSERT_TRUE(writeFrame(candidates + "/upper.JPG", 0, 0, 0));
    const auto shifted = loadedAsTheBatchDoes(candidates + "/shifted.jpg");
    const auto other = loadedAsTheBatchDoes(candidates + "/other.jpg");
    const auto larger = loadedAsTheBatchDoes(candidates + "/larger.jpg");
    const auto upper = loadedAsTheBatchDoes(candidates + "/upper.JPG");
    ASSERT_TRUE(shifted && other && larger && upper);

    const float shiftedMatch = scene->CalculateMatch(shifted.get());
    const float otherMatch = scene->CalculateMatch(other.get());
    EXPECT_GT(shiftedMatch, otherMatch);
    EXPECT_GT(shiftedMatch, 0.0f);
    EXPECT_EQ(scene->CalculateMatch(larger.get()), 0.0f) << "another size";
    EXPECT_EQ(scene->CalculateMatch(upper.get()), 0.0f) << "\".JPG\" against \".jpg\"";
    std::printf("match of the shifted copy %.4f, of another photograph %.4f\n", shiftedMatch, otherMatch);
    w.close();
}
