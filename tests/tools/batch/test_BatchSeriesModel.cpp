// The series model: a load of real photographs into boxes, skipped files
// with a log line each, titles, the three-image limit, stopping a load,
// many files, and the automatic grouping.

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>

#include "images/ImageServices.h"
#include "images/exposure.h"
#include "tests/images/SeriesFakes.h"
#include "tests/support/TestEnv.h"
#include "tests/tools/batch/BatchTestUtil.h"
#include "tools/batch/BatchSeriesModel.h"

namespace test_BatchSeriesModel_local {

// Drives the series model through whole loads of generated folders and checks the boxes that come
// out, and tests single boxes without any files. A load runs on after startImageLoading returns,
// so a test connects the log first, starts, waits for the finished count to rise and only then
// looks at boxes and lines. The requests differ in folder and match mode alone. Box tests build
// exposures by hand, where ownership matters: an accepted exposure passes to the box, a refused
// one stays with the caller.
struct SLoadLog {
    QStringList lines;
    QStringList status;
    QVector<int> progress;
    int finished = 0;
    int many = 0;
};

// These connections have no receiver object, so each lambda runs directly inside the emit. That is
// why a test may read the log right after startImageLoading returns, without an event loop in
// between.
void Watch(CBatchSeriesModel &model, SLoadLog &log)
{
    QObject::connect(&model, &CBatchSeriesModel::logLine, [&log](const QString &t) { log.lines.append(t); });
    QObject::connect(&model, &CBatchSeriesModel::statusText, [&log](const QString &t) { log.status.append(t); });
    QObject::connect(&model, &CBatchSeriesModel::loadProgress, [&log](int p) { log.progress.append(p); });
    QObject::connect(&model, &CBatchSeriesModel::loadFinished, [&log] { ++log.finished; });
    QObject::connect(&model, &CBatchSeriesModel::manyFilesFound, [&log](int n) { log.many = n; });
}

SBatchLoadRequest Request(const QString &folder, int matchMode)
{
    SBatchLoadRequest r;
    r.sourcePath = folder;
    r.matchMode = matchMode;
    // A fixed number keeps the loads independent of the cores of the machine.
    r.idealThreads = 1;
    // Loaders a busy machine serves in bounded time (the program's are idle).
    r.threadPriority = QThread::NormalPriority;
    return r;
}

// A slot without a box yields a placeholder instead of being passed over, so a title's position is
// always its slot index.
QStringList Titles(const CBatchSeriesModel &model)
{
    QStringList titles;
    for (int i = 0; i < model.EntryCount(); ++i)
        titles.append(model.Box(i) ? model.Box(i)->Title() : QStringLiteral("<empty>"));
    return titles;
}

} // namespace test_BatchSeriesModel_local

using namespace test_BatchSeriesModel_local;

TEST(BatchSeriesModel, LoadsRealPhotosAndLogsEverySkippedFile)
{
    if (!batchtest::PhotosInstalled())
        GTEST_SKIP() << "the natural photographs (mate-backgrounds) are not installed";
    const QString folder = testenv::makeTempDir("batchload");
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(batchtest::WritePhotoJpeg(QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(i), i, 640, 520));
    ASSERT_TRUE(batchtest::WriteText(folder + "/text.jpg", "this is no picture"));
    // One pixel under the limit on the short side; the 2000 on the other side does not make up for
    // it.
    ASSERT_TRUE(batchtest::WritePhotoJpeg(folder + "/small.jpg", 0, 499, 2000));

    CBatchSeriesModel model;
    SLoadLog log;
    Watch(model, log);
    ASSERT_TRUE(model.startImageLoading(Request(folder, 1)));
    EXPECT_TRUE(model.IsLoading());
    ASSERT_TRUE(testsupport::waitFor([&] { return log.finished > 0; }));

    EXPECT_EQ(Titles(model), QStringList({"IMG_3", "IMG_2", "IMG_1"})) << "created in list order";
    EXPECT_EQ(model.VisibleCount(), 3);
    // The list runs in descending order: text.jpg, small.jpg, IMG_3, IMG_2, IMG_1. The two refused
    // files therefore come first, and their lines stand in this order.
    ASSERT_EQ(log.lines.size(), 2) << log.lines.join("\n").toStdString();
    EXPECT_TRUE(log.lines[0].startsWith("text.jpg: "));
    EXPECT_EQ(log.lines[1], "small.jpg: Bild ist kleiner als 500 Pixel (499 x 2000)");
    // A complete load stops at 80, so its end has to be taken from loadFinished and not from a
    // full progress value.
    EXPECT_EQ(log.progress.last(), 80);
    EXPECT_EQ(model.LoadProgress(), 80);
    EXPECT_FALSE(model.IsLoading());
    EXPECT_EQ(log.finished, 1);
    EXPECT_TRUE(log.status.contains("Order wird nach Bildmaterial durchsucht..."));
    // Each box keeps preview-size pictures only.
    const CExposureSeries *series = model.Box(0)->Series();
    ASSERT_TRUE(series);
    EXPECT_EQ(series->GetCount(), 1);
    EXPECT_EQ(series->GetExposures().first()->m_pBuffer, nullptr);
    EXPECT_NE(series->GetExposures().first()->m_pBufferPrev, nullptr);

    // The opening of a run: paths remembered, series freed.
    model.Box(1)->SetChecked(false);
    model.removeBatchExposure(0);
    // Removing slot 0 moves nothing: IMG_2 keeps index 1 and IMG_1 index 2. The unticked IMG_2 is
    // handed over as well, with its flag, because a run retires unticked boxes too.
    const QVector<SBatchRunItem> items = model.TakeRunItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].index, 1u);
    EXPECT_FALSE(items[0].checked);
    EXPECT_EQ(items[1].title, "IMG_1");
    EXPECT_EQ(items[1].paths, QStringList({folder + "/IMG_1.jpg"}));
    // Taking the items frees the series, so from here on the paths are all that is left to load
    // the pictures from again.
    EXPECT_EQ(model.Box(2)->Series(), nullptr);
}

// A box holds pictures of one size: one of another size is refused with
// the reason the window shows, and stays the caller's.
TEST(BatchSeriesModel, ABoxRefusesAPictureOfAnotherSize)
{
    // Only sizes and a path are set, no pixels: the box decides by the size fields alone.
    const auto image = [](int w, int h, const char *name) {
        auto e = std::make_unique<CExposureBatch>();
        e->m_iWidth = w;
        e->m_iHeight = h;
        e->m_iWidthPrev = w / 2;
        e->m_iHeightPrev = h / 2;
        e->SetFilePath(QStringLiteral("/p/") + name);
        return e;
    };
    CBatchSeriesBox box;
    ASSERT_TRUE(box.AddExposureBatch(image(8, 8, "a.jpg").release()));
    auto wide = image(12, 8, "wide.jpg");
    QString refusal;
    // get() and not release(): the box does not take a refused picture, so the unique_ptr must go
    // on owning it. The accepted pictures are released, as keeping them here would delete them
    // twice.
    EXPECT_FALSE(box.AddExposureBatch(wide.get(), &refusal));
    EXPECT_EQ(box.ImageCount(), 1);
    EXPECT_TRUE(refusal.startsWith("wide.jpg: ")) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains("12 x 8") && refusal.contains("8 x 8")) << refusal.toStdString();
    // A refusal leaves the box usable; the next picture of the right size still goes in.
    EXPECT_TRUE(box.AddExposureBatch(image(8, 8, "b.jpg").release()));
    EXPECT_EQ(box.ImageCount(), 2);
}

TEST(BatchSeriesModel, TitlesAndTheThreeImageLimit)
{
    // Only the last dot counts. It becomes an underscore when the extension is kept and is cut off
    // with the extension otherwise, so a.b.tif gives a.b_tif with its inner dot untouched.
    struct {
        const char *file;
        bool addExtension;
        const char *title;
    } const rows[] = {{"IMG_0001.CR2", true, "IMG_0001_CR2"},
                      {"IMG_0001.CR2", false, "IMG_0001"},
                      {"a.b.tif", true, "a.b_tif"},
                      {"noext", false, "noext"}};
    for (const auto &row : rows)
        EXPECT_EQ(CBatchSeriesBox::TitleOfFileName(row.file, row.addExtension), row.title) << row.file;

    CBatchSeriesBox box;
    for (int i = 0; i < 3; ++i) {
        auto *e = new CExposureBatch();
        // All three share one size, or the size rule would refuse them before the limit is
        // reached.
        e->m_iWidth = e->m_iWidthPrev = 8;
        e->m_iHeight = e->m_iHeightPrev = 8;
        e->SetFilePath(QStringLiteral("/p/IMG_%1.jpg").arg(i));
        EXPECT_TRUE(box.AddExposureBatch(e));
    }
    auto fourth = std::make_unique<CExposureBatch>();
    EXPECT_FALSE(box.AddExposureBatch(fourth.get())) << "a fourth image is refused and stays the caller's";
    EXPECT_EQ(box.ImageCount(), 3);
    // Has to come before Retire, which drops the series the paths are read from.
    box.RememberFilePaths();
    EXPECT_EQ(box.FilePaths().size(), 3);
    box.Retire();
    EXPECT_TRUE(box.IsRetired());
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(box.Series(), nullptr);
    EXPECT_EQ(box.FilePaths().size(), 3) << "the paths outlive the series";
}

TEST(BatchSeriesModel, StopMidLoadAndManyFiles)
{
    if (!batchtest::PhotosInstalled())
        GTEST_SKIP() << "the natural photographs (mate-backgrounds) are not installed";
    const QString folder = testenv::makeTempDir("batchstop");
    // Padding to two digits keeps the order by name equal to the order by number; unpadded, P_10
    // would sort before P_2.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(batchtest::WritePhotoJpeg(QStringLiteral("%1/P_%2.jpg").arg(folder).arg(i, 2, 10, QChar('0')), i,
                                              600, 520));
    CBatchSeriesModel model;
    SLoadLog log;
    Watch(model, log);
    // Mode 9 loads in waves of nine, so several files can be under way when the stop comes.
    ASSERT_TRUE(model.startImageLoading(Request(folder, 9)));
    model.stopImageLoading();
    EXPECT_FALSE(model.IsLoading());
    // Checked without running the event loop: the threads have to be gone by the time
    // stopImageLoading returns.
    EXPECT_EQ(model.LoadThreadCount(), 0);
    // Completions queued before the stop arrive now and are ignored.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(log.finished, 0);

    // A new load after the stop runs to its end in full.
    model.clearBatchExposures();
    // Mode 5 takes the 12 files in waves of 5, 5 and 2, so the last wave is only partly filled and
    // must still complete.
    ASSERT_TRUE(model.startImageLoading(Request(folder, 5)));
    ASSERT_TRUE(testsupport::waitFor([&] { return log.finished > 0; }));
    EXPECT_EQ(model.EntryCount(), 12);

    // 250 accepted files: the large window, before any decoding.
    const QString many = testenv::makeTempDir("batchmany");
    // The scan goes by the extension and accepts these text files; they fail only later, when they
    // are decoded.
    for (int i = 0; i < 250; ++i)
        ASSERT_TRUE(batchtest::WriteText(QStringLiteral("%1/f%2.jpg").arg(many).arg(i), "x"));
    CBatchSeriesModel big;
    SLoadLog bigLog;
    Watch(big, bigLog);
    ASSERT_TRUE(big.startImageLoading(Request(many, 9)));
    // Read straight after the start, so the signal has to be sent from within startImageLoading.
    EXPECT_EQ(bigLog.many, 250);
    ASSERT_TRUE(testsupport::waitFor([&] { return bigLog.finished > 0; }));
    EXPECT_EQ(bigLog.lines.size(), 250) << "each unreadable file has its line";
    EXPECT_EQ(big.EntryCount(), 0);
}

TEST(BatchSeriesModel, ALoadStartedDuringAnotherFillsTheListAlone)
{
    if (!batchtest::PhotosInstalled())
        GTEST_SKIP() << "the natural photographs (mate-backgrounds) are not installed";
    const QString folder = testenv::makeTempDir("batchtwice");
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(batchtest::WritePhotoJpeg(QStringLiteral("%1/T_%2.jpg").arg(folder).arg(i), i, 600, 520));
    CBatchSeriesModel model;
    SLoadLog log;
    Watch(model, log);
    // The same folder again once the first load has filled its first box
    // (one file decodes at a time, so three are still to come).
    bool again = false;
    bool loadingWhenAgain = false;
    // Queued, so the second start runs from the event loop once the model has finished handling
    // the new box, not in the middle of it. The flag is needed because the second load adds boxes
    // too, and each would start yet another load.
    QObject::connect(
        &model, &CBatchSeriesModel::boxAdded, &model,
        [&] {
            if (again)
                return;
            again = true;
            loadingWhenAgain = model.IsLoading();
            model.startImageLoading(Request(folder, 1));
        },
        Qt::QueuedConnection);
    ASSERT_TRUE(model.startImageLoading(Request(folder, 1)));
    ASSERT_TRUE(testsupport::waitFor([&] { return again && log.finished > 0; }));
    // Shows that the second start really cut into a running load; otherwise the checks below would
    // prove nothing about it.
    EXPECT_TRUE(loadingWhenAgain);
    EXPECT_EQ(log.finished, 1) << "the first load never reports an end";
    QStringList titles = Titles(model);
    titles.sort();
    // A box left over from the first load would show up as a title listed twice. The outer
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(titles, (QStringList{"T_0", "T_1", "T_2", "T_3"}));
}

TEST(BatchSeriesModel, EmptyOrMissingFolder)
{
    EXPECT_EQ(SBatchLoadRequest().threadPriority, QThread::IdlePriority) << "the program's loaders";
    CBatchSeriesModel model;
    SLoadLog log;
    Watch(model, log);
    // A refused start returns false and has sent its status text by then, so a caller must not
    // wait for an end after it.
    EXPECT_FALSE(model.startImageLoading(Request(testenv::makeTempDir("batchempty"), 1)));
    EXPECT_EQ(log.status.last(), "Der Quellordner enthält keine Bilddateien.");
    EXPECT_FALSE(model.startImageLoading(Request("/no/such/folder", 1)));
    EXPECT_FALSE(model.IsLoading());
}

TEST(BatchSeriesModel, AutomaticGroupingOpensANewBoxForAFullSeries)
{
    if (!batchtest::PhotosInstalled())
        GTEST_SKIP() << "the natural photographs (mate-backgrounds) are not installed";
    // With 4 levels a medium brightness, 0.2 and 0.5 here, asks for 0.5; the dark 0.1 and the
    // bright 0.9 lower that to 0.4, and so do 6 levels at 0.5.
    struct {
        float lum;
        int levels;
        float threshold;
    } const rows[] = {{0.5f, 4, 0.5f}, {0.5f, 6, 0.4f}, {0.9f, 4, 0.4f}, {0.1f, 4, 0.4f}, {0.2f, 4, 0.5f}};
    for (const auto &row : rows)
        EXPECT_NEAR(CBatchSeriesModel::GroupingThreshold(row.lum, row.levels), row.threshold, 1e-6f) << row.lum;

    // Four copies of the same photograph, so nothing in the pictures themselves gives a reason to
    // part them.
    const QString folder = testenv::makeTempDir("batchgroup");
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(batchtest::WritePhotoJpeg(QStringLiteral("%1/S_%2.jpg").arg(folder).arg(i), 0, 640, 520));
    // A black frame: no box, a line in the log.
    ASSERT_TRUE(batchtest::WritePhotoJpeg(folder + "/S_0.jpg", 0, 640, 520));
    {
        // FreeImage_Allocate returns zeroed pixels, which is black. The frame replaces the
        // photograph under the same name and is large enough to pass the size limit, so its
        // content is what gets it refused.
        FIBITMAP *black = FreeImage_Allocate(640, 520, 24);
        ASSERT_TRUE(FreeImage_Save(FIF_JPEG, black, QFile::encodeName(folder + "/S_0.jpg").constData(), 0));
        FreeImage_Unload(black);
    }
    seriesfakes::CRecordingRunner runner;
    // Far above the thresholds of 0.4 and 0.5 from the table, so every frame matches and only the
    // limit of three images per box splits them, 3 + 1.
    runner.congruence = 0.95f;
    CBatchSeriesModel model;
    SLoadLog log;
    Watch(model, log);
    ASSERT_TRUE(model.startImageLoading(Request(folder, 0)));
    ASSERT_TRUE(testsupport::waitFor([&] { return log.finished > 0; }));
    ASSERT_EQ(model.EntryCount(), 2);
    EXPECT_EQ(model.Box(0)->ImageCount(), 3);
    EXPECT_EQ(model.Box(1)->ImageCount(), 1) << "the fourth matching frame opens a box of its own";
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].startsWith("S_0.jpg: "));
}
