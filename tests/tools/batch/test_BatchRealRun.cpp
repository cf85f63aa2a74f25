// Real runs of photographs: loaded afresh at full size while the program
// works at preview size, fused, finished with a built-in preset and the
// sharpening of the snapshot, written with the source's EXIF block; the
// sources untouched also when the target is the source folder; 32-bit
// output; the protect masks built on the run's own series; the per-thread
// size and import options.

#include <gtest/gtest.h>

#include <QDir>
#include <QThread>

#include <memory>

#include "core/operators/frame/MP_operatorframe.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_settings.h"
#include "images/ImageServices.h"
#include "images/RawImportOptions.h"
#include "images/SeriesFusion.h"
#include "images/exposureseries.h"
#include "processing/PostProcessing.h"
#include "tests/support/TestEnv.h"
#include "tests/tools/batch/BatchTestUtil.h"
#include "tools/batch/BatchRun.h"

namespace test_BatchRealRun_local {

std::shared_ptr<const CPostProcessing> BuiltInPreset(const char *file)
{
    auto preset = std::make_shared<CPostProcessing>();
    preset->SetSettingsPath(QStringLiteral(MP_SOURCE_DIR "/resources/settings/") + file);
    if (!preset->FromSettings())
        return nullptr;
    return preset;
}

struct SPreviewMode {
    explicit SPreviewMode(bool on) : saved(ImageServices::IsPreviewMode()) { ImageServices::SetPreviewMode(on); }
    ~SPreviewMode() { ImageServices::SetPreviewMode(saved); }
    bool saved;
};

struct SPreviewSize {
    explicit SPreviewSize(float megapixels) : saved(MP_UI_GetPreviewSize()) { MP_UI_SetPreviewSize(megapixels); }
    ~SPreviewSize() { MP_UI_SetPreviewSize(saved); }
    float saved;
};

// Records which series the engine builds its protect masks on.
class CRecordingSeries : public IPostProcessingSeries
{
public:
    int GetWidth() const override { return 8; }
    int GetHeight() const override { return 8; }
    int GetPreviewWidth() const override { return 8; }
    int GetPreviewHeight() const override { return 8; }
    unsigned short *GetBuffer() const override { return nullptr; }
    unsigned short *GetPreviewBuffer() const override { return nullptr; }
    void ProcessProtectMasks(unsigned short *, QSize, unsigned, unsigned, int, int, float) override { ++calls; }
    int calls = 0;
};

} // namespace test_BatchRealRun_local

using namespace test_BatchRealRun_local;

TEST(BatchRealRun, PhotographsAtFullSizeWithTheirExifAndUntouchedSources)
{
    if (!batchtest::PhotosInstalled())
        GTEST_SKIP() << "the natural photographs (mate-backgrounds) are not installed";
    const QString folder = testenv::makeTempDir("realrun");
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(batchtest::WritePhotoJpeg(QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(i), i, 640, 520));
    const auto before = batchtest::Checksums(folder);
    const auto preset = BuiltInPreset("varnookpp_v3_010_klar.ini");
    ASSERT_TRUE(preset);

    // The program works at preview size, here one smaller than the
    // photographs (0.1 of 0.33 megapixels: the pictures cannot be smaller,
    // the loader enlarges a side below 500 pixels); the run asks for full
    // size itself.
    const SPreviewMode previewMode(true);
    const SPreviewSize previewSize(0.1f);
    SBatchRunSnapshot s;
    for (int i = 1; i <= 4; ++i)
        s.items.append({quint32(i - 1), QStringLiteral("IMG_%1").arg(i), i != 2,
                        {QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(i)}});
    s.entryCount = 4;
    s.extension = ".jpg";
    s.targetFolder = folder; // target = source: the collision rule keeps the sources
    s.preset = preset;
    s.ppSettings.fCat1Intensity = 0.6f; // general sharpening
    s.ppSettings.fCat1Quality = 0.5f;
    HDRBatchProcessThread thread(s);
    QStringList levels2;
    QObject::connect(&thread, &HDRBatchProcessThread::logMessage, &thread,
                     [&](const QString &t, int level) {
                         if (level == 2)
                             levels2.append(t);
                     },
                     Qt::DirectConnection);
    thread.start();
    ASSERT_TRUE(thread.wait(300000));
    EXPECT_TRUE(levels2.isEmpty()) << levels2.join("\n").toStdString();
    EXPECT_TRUE(ImageServices::IsPreviewMode()) << "the program's setting stays";

    EXPECT_EQ(batchtest::Checksums(folder).keys().size(), 7);
    const auto after = batchtest::Checksums(folder);
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString() << " changed";
    for (int i : {1, 3, 4}) {
        const QString out = QStringLiteral("%1/IMG_%2_0.jpg").arg(folder).arg(i);
        ASSERT_TRUE(QFileInfo::exists(out)) << out.toStdString();
        EXPECT_EQ(batchtest::ImageSize(out), QSize(640, 520)) << "full size";
        EXPECT_EQ(batchtest::ExifMake(out), "TestCam") << "the master's metadata";
        EXPECT_NE(after.value(QFileInfo(out).fileName()), after.value(QStringLiteral("IMG_%1.jpg").arg(i)));
    }
    EXPECT_FALSE(QFileInfo::exists(folder + "/IMG_2_0.jpg")) << "unticked";
}

TEST(BatchRealRun, FusionOutputAs32BitTiff)
{
    if (!batchtest::PhotosInstalled())
        GTEST_SKIP() << "the natural photographs (mate-backgrounds) are not installed";
    const QString source = testenv::makeTempDir("realhdrsrc");
    const QString target = testenv::makeTempDir("realhdrdst");
    ASSERT_TRUE(batchtest::WritePhotoJpeg(source + "/IMG_1.jpg", 0, 600, 520));
    ASSERT_TRUE(batchtest::WriteText(target + "/IMG_1.tif", "an older file"));
    SBatchRunSnapshot s;
    s.items.append({0, "IMG_1", true, {source + "/IMG_1.jpg"}});
    s.items.append({1, "gone", true, {source + "/vanished.jpg"}});
    s.entryCount = 2;
    s.hdrMode = 1;
    s.extension = ".tif32";
    s.targetFolder = target;
    HDRBatchProcessThread thread(s);
    QStringList messages;
    QObject::connect(&thread, &HDRBatchProcessThread::logMessage, &thread,
                     [&](const QString &t, int) { messages.append(t); }, Qt::DirectConnection);
    thread.start();
    ASSERT_TRUE(thread.wait(300000));
    EXPECT_TRUE(messages.contains("gone: Belichtungsreihe konnte nicht geladen werden.")) << messages.join("\n").toStdString();
    EXPECT_EQ(thread.SavedFiles(), QStringList({target + "/IMG_1_0.tif"}));
    const QByteArray name = QFile::encodeName(target + "/IMG_1_0.tif");
    FIBITMAP *bitmap = FreeImage_Load(FIF_TIFF, name.constData(), 0);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(FreeImage_GetImageType(bitmap), FIT_RGBF);
    EXPECT_EQ(FreeImage_GetWidth(bitmap), 600u);
    // The main window's float fusion of the same photo, value for value:
    // the exposure with both weight maps, so not a black picture.
    CExposureSeries own;
    std::vector<SExposure> list(1);
    list[0].m_sFilePath = source + "/IMG_1.jpg";
    own.AddSeries(list);
    const int w = int(FreeImage_GetWidth(bitmap)), h = int(FreeImage_GetHeight(bitmap));
    ASSERT_EQ(own.GetResultSize(false), QSize(w, h));
    FIBITMAP *expected = FreeImage_AllocateT(FIT_RGBF, w, h);
    ASSERT_TRUE(FuseSeriesToFloatBitmap(&own, false, 0.0f, expected, h));
    float largest = 0.0f;
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        const auto *a = reinterpret_cast<const FIRGBF *>(FreeImage_GetScanLine(bitmap, y));
        const auto *b = reinterpret_cast<const FIRGBF *>(FreeImage_GetScanLine(expected, y));
        for (int x = 0; x < w; ++x) {
            largest = std::max({largest, a[x].red, a[x].green, a[x].blue});
            differing += a[x].red != b[x].red || a[x].green != b[x].green || a[x].blue != b[x].blue;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(largest, 0.9f);
    FreeImage_Unload(expected);
    FreeImage_Unload(bitmap);
    QFile older(target + "/IMG_1.tif");
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "an older file");
}

TEST(BatchRealRun, TheRunLoadsWithTheImportOptionsOfItsSnapshot)
{
    if (!batchtest::PhotosInstalled())
        GTEST_SKIP() << "the natural photographs (mate-backgrounds) are not installed";
    const QString source = testenv::makeTempDir("realrawsrc");
    const QString target = testenv::makeTempDir("realrawdst");
    // Stored sideways: EXIF orientation 6 turns it upright to 520 x 640.
    ASSERT_TRUE(batchtest::WritePhotoJpeg(source + "/IMG_R.jpg", 1, 640, 520, 6));
    SRawImportOptions published;
    published.autoRotate = false;
    SetRawImportOptions(published);
    SBatchRunSnapshot s;
    s.items.append({0, "IMG_R", true, {source + "/IMG_R.jpg"}});
    s.entryCount = 1;
    s.extension = ".png";
    s.targetFolder = target;
    s.raw.autoRotate = true; // what the RAW window held when the run opened
    HDRBatchProcessThread thread(s);
    thread.start();
    ASSERT_TRUE(thread.wait(300000));
    EXPECT_EQ(batchtest::ImageSize(target + "/IMG_R.png"), QSize(520, 640));
    EXPECT_FALSE(GetRawImportOptions().autoRotate) << "the published options stay";
}

TEST(BatchRealRun, ProtectMasksOnTheRunsOwnSeries)
{
    // The program's current series (through the environment) is another
    // one; a detached run must build the masks on the series it was given.
    CRecordingSeries programSeries, ownSeries;
    SPostProcessingEnvironment saved = CPostProcessing::Environment();
    CPostProcessing::Environment().currentSeries = [&programSeries] { return &programSeries; };
    std::vector<unsigned short> image(std::size_t(16) * 16 * 3, 30000);
    ASSERT_TRUE(CPostProcessing::InitBuffer(image.data(), QSize(16, 16), QSize(16, 16), false));
    SPostProcessingSettings settings;
    settings.iProtectStatus = 2;
    settings.iProtectComboIndex = 1;
    CPostProcessing preset;
    preset.ProcessDetached(16, 16, false, settings, &ownSeries);
    EXPECT_EQ(ownSeries.calls, 1);
    EXPECT_EQ(programSeries.calls, 0);
    preset.ProcessDetached(16, 16, false, settings, nullptr);
    EXPECT_EQ(programSeries.calls, 0) << "no series given: no masks, never the program's";
    CPostProcessing::Environment() = saved;
}

TEST(BatchRealRun, PerThreadSizeAndImportOptions)
{
    SRawImportOptions published;
    published.autoRotate = false;
    SetRawImportOptions(published);
    ImageServices::SetPreviewMode(true);
    SRawImportOptions own;
    own.autoRotate = true;
    bool workerRotate = false, workerPreview = true, otherRotate = true, otherPreview = false;
    QThread *worker = QThread::create([&] {
        const ImageServices::CThreadPreviewMode size(false);
        const CThreadRawImportOptions options(own);
        workerRotate = GetRawImportOptions().autoRotate;
        workerPreview = ImageServices::IsPreviewMode();
    });
    worker->start();
    worker->wait();
    delete worker;
    otherRotate = GetRawImportOptions().autoRotate;
    otherPreview = ImageServices::IsPreviewMode();
    EXPECT_TRUE(workerRotate);
    EXPECT_FALSE(workerPreview);
    EXPECT_FALSE(otherRotate) << "the published options stay for everyone else";
    EXPECT_TRUE(otherPreview);
    ImageServices::SetPreviewMode(false);
}

namespace test_BatchRealRun_local {

// Three photographs of 640 x 520 with EXIF in folder/IMG_1..3.jpg, and a
// run over them (top box first: IMG_3) with a built-in preset and the
// general sharpening, into target.
SBatchRunSnapshot ThreePhotos(const QString &folder, const QString &target, const QString &extension)
{
    SBatchRunSnapshot s;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(batchtest::WritePhotoJpeg(QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(i), i, 640, 520));
        s.items.append({quint32(i - 1), QStringLiteral("IMG_%1").arg(i), true,
                        {QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(i)}});
    }
    s.entryCount = 3;
    s.extension = extension;
    s.targetFolder = target;
    s.preset = BuiltInPreset("varnookpp_v3_010_klar.ini");
    s.ppSettings.fCat1Intensity = 0.6f;
    s.ppSettings.fCat1Quality = 0.5f;
    return s;
}

QByteArray Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace test_BatchRealRun_local

// The run reads the next photograph and writes the last while it works on
// one; its files are byte for byte those of the series calculated and
// written one after the other, from the same random seed.
TEST(BatchRealRun, ThePipelinedRunWritesTheFilesOfOneSeriesAfterTheOther)
{
    if (!batchtest::PhotosInstalled())
        GTEST_SKIP() << "the natural photographs (mate-backgrounds) are not installed";
    for (const char *extension : {".jpg"}) {
        SCOPED_TRACE(extension);
        const QString folder = testenv::makeTempDir("pipelined");
        const QString run = folder + "/run", oneByOne = folder + "/one";
        ASSERT_TRUE(QDir().mkpath(run) && QDir().mkpath(oneByOne));
        SBatchRunSnapshot s = ThreePhotos(folder, run, extension);
        ASSERT_TRUE(s.preset);

        const std::int32_t seed = 4711;
        MP_randomseed.store(seed);
        HDRBatchProcessThread thread(s);
        thread.start();
        ASSERT_TRUE(thread.wait(300000));
        ASSERT_EQ(thread.FailedCount(), 0);

        // The same steps without a pipeline: the core's state per series as
        // the run sets it, the calculation, the writer at once.
        MP_randomseed.store(seed);
        MP_UI_SetAnimCount(0.0f);
        CBatchCalculator calculator;
        for (int k = 2; k >= 0; --k) {
            MP_UI_SetLuminanzConvRGB(s.luminanceR, s.luminanceG, s.luminanceB);
            MP_UI_SetNewRandomSeed();
            MP_UI_SetAnimCount(MP_UI_GetAnimCount() + 1.0f);
            SBatchResult result = calculator.Calculate(s, s.items[k], true);
            ASSERT_TRUE(result.error.isEmpty() && result.image) << result.error.toStdString();
            SImageWriteRequest request;
            request.fileName = oneByOne + "/" + s.items[k].title + extension;
            request.image = result.image;
            request.width = result.width;
            request.height = result.height;
            request.sourcePath = result.masterPath;
            request.options = &s.writer;
            const SSeriesFusion noFusion;
            request.fusion = &noFusion;
            ASSERT_TRUE(ImageWriter::SaveImageFile(request));
        }
        for (int i = 1; i <= 3; ++i) {
            const QString name = QStringLiteral("/IMG_%1").arg(i) + extension;
            const QByteArray expected = Bytes(oneByOne + name);
            ASSERT_FALSE(expected.isEmpty());
            EXPECT_TRUE(Bytes(run + name) == expected) << name.toStdString();
        }
        EXPECT_EQ(thread.SavedFiles(), QStringList({run + "/IMG_3" + extension, run + "/IMG_2" + extension,
                                                    run + "/IMG_1" + extension}));
    }
}

// A series whose full-size sharpening has no working memory (the core's
// allocation limit) is listed as failed for want of memory, and nothing is
// written under its name.
TEST(BatchRealRun, ASharpeningStepWithoutMemoryFailsItsSeriesAndWritesNothing)
{
    if (!batchtest::PhotosInstalled())
        GTEST_SKIP() << "the natural photographs (mate-backgrounds) are not installed";
    const QString folder = testenv::makeTempDir("nomemory");
    const QString run = folder + "/run";
    ASSERT_TRUE(QDir().mkpath(run));
    SBatchRunSnapshot s = ThreePhotos(folder, run, ".jpg");
    ASSERT_TRUE(s.preset);
    s.items.removeLast();
    s.entryCount = 2;
    HDRBatchProcessThread thread(s);
    QStringList errors;
    QObject::connect(&thread, &HDRBatchProcessThread::logMessage, &thread,
                     [&](const QString &t, int level) {
                         if (level == 2)
                             errors.append(t);
                     },
                     Qt::DirectConnection);
    MP_frameSetAllocLimit(1);
    thread.start();
    const bool ended = thread.wait(300000);
    MP_frameSetAllocLimit(0);
    ASSERT_TRUE(ended);
    EXPECT_EQ(thread.FailedCount(), 2);
    EXPECT_TRUE(thread.SavedFiles().isEmpty());
    EXPECT_TRUE(QDir(run).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty())
        << QDir(run).entryList(QDir::Files | QDir::Hidden | QDir::System).join(" ").toStdString();
    const QString memory = CPostProcessing::OutOfMemoryText();
    EXPECT_TRUE(errors.contains("IMG_1: " + memory) && errors.contains("IMG_2: " + memory))
        << errors.join("\n").toStdString();
}

// A photograph cut short between two good ones (read ahead while the first
// is calculated) is reported with the decoder's reason and the others are
// written; a cancel while a series is in work writes that series and reads
// no further.
TEST(BatchRealRun, ACorruptPhotoMidRunIsReportedAndACancelWritesTheSeriesInWork)
{
    if (!batchtest::PhotosInstalled())
        GTEST_SKIP() << "the natural photographs (mate-backgrounds) are not installed";
    {
        const QString folder = testenv::makeTempDir("corrupt");
        SBatchRunSnapshot s = ThreePhotos(folder, folder, ".jpg");
        const QByteArray whole = Bytes(folder + "/IMG_2.jpg");
        ASSERT_TRUE(batchtest::WriteText(folder + "/IMG_2.jpg", whole.left(whole.size() / 3)));
        HDRBatchProcessThread thread(s);
        QStringList errors;
        QObject::connect(&thread, &HDRBatchProcessThread::logMessage, &thread,
                         [&errors](const QString &t, int level) {
                             if (level == 2)
                                 errors.append(t);
                         },
                         Qt::DirectConnection);
        thread.start();
        ASSERT_TRUE(thread.wait(300000));
        EXPECT_EQ(thread.FailedCount(), 1);
        EXPECT_EQ(thread.SavedFiles(), QStringList({folder + "/IMG_3_0.jpg", folder + "/IMG_1_0.jpg"}));
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith("1 von 3 fehlgeschlagen:\nIMG_2.jpg: ")) << errors[0].toStdString();
    }
    {
        const QString folder = testenv::makeTempDir("cancel");
        SBatchRunSnapshot s = ThreePhotos(folder, folder, ".jpg");
        HDRBatchProcessThread thread(s);
        // The first file is reported once the second series is calculated:
        // that one is in work and is written, the third is not read.
        QObject::connect(&thread, &HDRBatchProcessThread::seriesSaved, &thread,
                         [&thread](quint32, const QString &) { thread.RequestCancel(); }, Qt::DirectConnection);
        thread.start();
        ASSERT_TRUE(thread.wait(300000));
        EXPECT_EQ(thread.SavedFiles(), QStringList({folder + "/IMG_3_0.jpg", folder + "/IMG_2_0.jpg"}));
        EXPECT_FALSE(QFileInfo::exists(folder + "/IMG_1_0.jpg"));
        EXPECT_EQ(thread.FailedCount(), 0);
    }
}
