// The series' project section and its data buffer files.

#include "images/exposureseries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "core/pixels/MP_compress.h"
#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_memory.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"
#include "gui/base/AppServices.h"
#include "gui/base/DataBufferFormat.h"
#include "gui/base/HDRProgressThread.h"
#include "images/AlignmentScheduler.h"
#include "platform/DataBufferFiles.h"
#include "platform/Machine.h"

namespace {

QString Tr(const char *text) { return QCoreApplication::translate("CExposureSeries", text); }

const char *const kRule = "_____________________________________________________________";

enum { SAVE_CATEGORY = 9, LOAD_CATEGORY = 10 };

// Sizes read from a project are outside input: each side at most this many
// pixels, and the buffers of one exposure must fit the available memory.
constexpr qint64 kMaxProjectSide = 1000000;
constexpr qint64 kMaxProjectPixels = qint64(1) << 32;
// Bytes per pixel of one exposure with all its buffers (image, weight maps,
// preview share, display buffer).
constexpr qint64 kProjectBytesPerPixel = 14;

// " ... %0/%1" with an image number and count.
QString Counter(int number, int count) { return QString(" ... %0/%1").arg(number).arg(count); }

int PossibleThreads(int width, int height, unsigned bytesPerPixel)
{
    const int threads = MP_UI_getPossibleThreadsFromMemorySize(unsigned(std::max(0, width)),
                                                                unsigned(std::max(0, height)), bytesPerPixel);
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("Using up to %d threads at 32BIT\n", threads);
    return threads;
}

// True when the stored full and preview sizes describe buffers this machine
// can hold.
bool ProjectSizesValid(qint64 width, qint64 height, qint64 widthPrev, qint64 heightPrev)
{
    if (width < 1 || height < 1 || width > kMaxProjectSide || height > kMaxProjectSide)
        return false;
    if (width * height > kMaxProjectPixels)
        return false;
    if (widthPrev < 1 || heightPrev < 1 || widthPrev > width || heightPrev > height)
        return false;
    const platform::MemoryFigures memory = platform::memoryFigures();
    if (memory.ok && std::uint64_t(width * height * kProjectBytesPerPixel) > memory.availableBytes)
        return false;
    return true;
}

// The options' "alle Prozessorkerne nutzen" (on without an options window).
bool ParallelParts()
{
    const IOptionsServices *options = GUI::OptionsServices();
    return !options || options->IsMultithreadCompression();
}

} // namespace

// ---- Data buffer files ---------------------------------------------------------------

QString CExposureSeries::ImageFilePath(const QString &dataFolder, int index)
{
    return dataFolder + QDir::separator() + QString::asprintf("CMap%04i.dat", index);
}

QString CExposureSeries::WeightMapFilePath(const QString &dataFolder, int index)
{
    return dataFolder + QDir::separator() + QString::asprintf("MWMap%04i.dat", index);
}

bool CExposureSeries::SaveSingleDataBuffer(const unsigned char *data, std::uint64_t offset, std::uint64_t length,
                                           const QString &name)
{
    return platform::SaveSingleDataBuffer(data, offset, length, name, Helper::CurrentDataBufferFormat());
}

namespace {

// The jobs of the data buffer files as tasks on the core's task pool, on
// the list of their own; the waiting thread takes tasks too.
void RunOnPool(int count, const std::function<void(int)> &job)
{
    for (int i = 0; i < count; ++i)
        CKernelThreads::AddFunction([&job, i] { job(i); }, MP_FILE_TASK_LIST);
    CKernelThreads::WaitTasks_tidx(MP_FILE_TASK_LIST);
}

void RunInOrder(int count, const std::function<void(int)> &job)
{
    for (int i = 0; i < count; ++i)
        job(i);
}

// Compressed parts are deflated in slices of this size on the pool: small
// enough that the threads share out parts of very unequal cost (the high
// byte planes of a photograph take many times longer than the low ones or
// a weight map), large enough that starting a slice costs nothing.
constexpr std::uint64_t kDeflateSlice = std::uint64_t(1) << 20;

platform::SDataBufferSource MemorySource(const unsigned char *data, std::uint64_t size, const QString &name,
                                         const QString &earlier = QString())
{
    return {name, size,
            [data](std::uint64_t offset, std::uint64_t, unsigned char *) { return data ? data + offset : nullptr; },
            earlier};
}

// The file of the same name in the earlier folder; empty without one.
QString EarlierFile(const QString &earlierFolder, const QString &path)
{
    return earlierFolder.isEmpty() ? QString() : earlierFolder + QLatin1Char('/') + QFileInfo(path).fileName();
}

// Writes the sets as SaveDataBuffer writes one: with all cores, one part per
// worker thread and every part, or slice of a compressed part, a task on
// the pool; otherwise whole parts one after the other on this thread.
int SaveSets(const std::vector<platform::SDataBufferSource> &sets)
{
    const bool parallel = ParallelParts();
    return platform::SaveDataBuffers(sets, parallel ? std::max(1, MP_UI_GetIdealThreadCount()) : 1,
                                     Helper::CurrentDataBufferFormat(), parallel ? kDeflateSlice : 0,
                                     parallel ? RunOnPool : RunInOrder);
}

int LoadSets(const std::vector<platform::SDataBufferTarget> &sets)
{
    return platform::LoadDataBuffers(sets, Helper::CurrentDataBufferFormat().compressed,
                                     ParallelParts() ? RunOnPool : RunInOrder);
}

std::uint64_t PixelCount(const CExposure &e)
{
    if (e.m_iWidth < 0 || e.m_iHeight < 0)
        return 0;
    return std::uint64_t(e.m_iWidth) * std::uint64_t(e.m_iHeight);
}

} // namespace

bool CExposureSeries::SaveDataBuffer(const unsigned char *data, std::uint64_t size, const QString &name)
{
    // 0 bytes write nothing; sequentially that is a failure, as no data is.
    if (size == 0)
        return !ParallelParts();
    if (!data)
        return true;
    return SaveSets({MemorySource(data, size, name)}) != 0;
}

bool CExposureSeries::LoadDataBuffer(unsigned char *destination, std::uint64_t size, const QString &name)
{
    return LoadSets({platform::SDataBufferTarget{name, destination, size}}) != 0;
}

bool CExposureSeries::SaveExposureFiles(const CExposure &e, const QString &imagePath, const QString &mapPath,
                                        int mode, const QString &earlierFolder)
{
    const QString earlierImage = EarlierFile(earlierFolder, imagePath), earlierMap = EarlierFile(earlierFolder, mapPath);
    const std::uint64_t pixels = PixelCount(e);
    const bool compressed = Helper::CurrentDataBufferFormat().compressed;
    bool failed = false;
    std::vector<platform::SDataBufferSource> sets;
    std::unique_ptr<std::uint16_t, decltype(&std::free)> stored(nullptr, &std::free);
    if (!e.m_bSynthetic) {
        const std::uint16_t *image = e.m_pBuffer;
        if (!image || pixels == 0) {
            failed = true;
        } else if (!compressed) {
            sets.push_back(
                MemorySource(reinterpret_cast<const unsigned char *>(image), pixels * 6, imagePath, earlierImage));
        } else if (mode == MP_COMPRESS_BYTEPLANES) {
            // The planes are made slice by slice as they are compressed: the
            // picture in memory is only read, and no copy of it is held.
            sets.push_back({imagePath, pixels * 6,
                            [image, pixels](std::uint64_t offset, std::uint64_t length, unsigned char *scratch) {
                                return MP_BytePlanesSlice(image, pixels, offset, length, scratch) ? scratch : nullptr;
                            },
                            earlierImage});
        } else {
            // Other modes are built in a copy, so the picture in memory is
            // never changed, not even for a moment.
            stored.reset(static_cast<std::uint16_t *>(MP_AllocImageMemory(pixels * 6)));
            if (!stored || MP_UI_ConvertToCompress(image, stored.get(), e.m_iWidth, e.m_iHeight, mode) != 0)
                failed = true;
            else
                sets.push_back(MemorySource(reinterpret_cast<const unsigned char *>(stored.get()), pixels * 6,
                                            imagePath, earlierImage));
        }
    }
    if (!e.m_pMWeight || pixels == 0)
        failed = true;
    else
        sets.push_back(
            MemorySource(reinterpret_cast<const unsigned char *>(e.m_pMWeight), pixels * 2, mapPath, earlierMap));
    if (SaveSets(sets) != 0)
        failed = true;
    return !failed;
}

bool CExposureSeries::LoadExposureFiles(CExposure &e, const QString &imagePath, const QString &mapPath, int mode)
{
    const std::uint64_t pixels = PixelCount(e);
    const bool compressed = Helper::CurrentDataBufferFormat().compressed;
    const bool parallel = ParallelParts();
    bool failed = false;
    std::vector<platform::SDataBufferTarget> sets;
    std::unique_ptr<std::uint8_t, decltype(&std::free)> planes(nullptr, &std::free);
    if (!e.m_bSynthetic) {
        if (!e.m_pBuffer || pixels == 0) {
            failed = true;
        } else if (compressed && mode == MP_COMPRESS_BYTEPLANES && parallel) {
            // Read into a separate buffer, from which the pixels are rebuilt
            // in bands: no copy of the read planes before they are undone.
            planes.reset(static_cast<std::uint8_t *>(MP_AllocImageMemory(pixels * 6)));
            if (!planes)
                failed = true;
            else
                sets.push_back({imagePath, planes.get(), pixels * 6});
        } else {
            sets.push_back({imagePath, reinterpret_cast<unsigned char *>(e.m_pBuffer), pixels * 6});
        }
    }
    if (!e.m_pMWeight || pixels == 0)
        failed = true;
    else
        sets.push_back({mapPath, reinterpret_cast<unsigned char *>(e.m_pMWeight), pixels * 2});
    if (failed || LoadSets(sets) != 0)
        return false;
    if (e.m_bSynthetic || !compressed)
        return true;
    if (!planes)
        return MP_UI_ConvertFromCompress(e.m_pBuffer, e.m_iWidth, e.m_iHeight, mode) == 0;
    const int bands = std::max(1, CKernelThreads::ThreadCount());
    std::atomic<bool> joined{true};
    RunOnPool(bands, [&](int b) {
        const std::uint64_t first = pixels * std::uint64_t(b) / std::uint64_t(bands);
        const std::uint64_t end = pixels * std::uint64_t(b + 1) / std::uint64_t(bands);
        if (!MP_PixelsFromBytePlanes(planes.get(), pixels, first, end - first, e.m_pBuffer))
            joined = false;
    });
    return joined;
}

// ---- Project section -------------------------------------------------------------------

std::optional<int> CExposureSeries::StoredSaveMode(const QSettings &settings)
{
    constexpr int kAllModeBits =
        MP_COMPRESS_BYTEPLANES | MP_COMPRESS_ROWDIFF | MP_COMPRESS_DCT | MP_COMPRESS_DCT_ZIGZAG;
    if (settings.contains("SaveMode")) {
        bool ok = false;
        const int mode = settings.value("SaveMode").toInt(&ok);
        if (!ok || mode < 0 || (mode & ~kAllModeBits) != 0)
            return std::nullopt;
        return mode;
    }
    // Every writer of version 300 writes "SaveMode" beside "Version".
    if (settings.contains("Version")) {
        bool ok = false;
        const int version = settings.value("Version").toInt(&ok);
        if (!ok || version >= 300)
            return std::nullopt;
    }
    return PROJECT_SAVE_MODE_MISSING;
}

void CExposureSeries::SaveProject(QSettings &settings, const QString &dataFolder, const QString &earlierFolder) const
{
    // The save frees the core's scratch buffer and its jobs work on the
    // core's task pool: a run in the background that holds the core (the
    // preview's full-size run while an undo point is saved) ends at its next
    // look first. So does the load below.
    const MP_CoreLock core;
    HDRProgressThread::AddMessage(SAVE_CATEGORY, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Speichere Projektdatei.")), 0);
    const int count = m_vExposures.size();
    settings.setValue("ExposureSeries/Size", QVariant(uint(count)));
    settings.setValue("ExposureSeries/Width", QVariant(uint(std::max(0, m_iWidth))));
    settings.setValue("ExposureSeries/Height", QVariant(uint(std::max(0, m_iHeight))));
    settings.setValue("ExposureSeries/WidthPrev", QVariant(uint(std::max(0, m_iWidthPrev))));
    settings.setValue("ExposureSeries/HeightPrev", QVariant(uint(std::max(0, m_iHeightPrev))));
    settings.setValue("ExposureSeries/ScalingFactor", QVariant::fromValue<float>(MP_UI_GetPreviewScalingFactor()));
    // The image file is transformed with this mode; the key tells the reader.
    settings.setValue("SaveMode", PROJECT_SAVE_MODE);

    const double start = MP_UI_GetActualTime();
    std::printf("%s\nSave Project\n", kRule);
    MP_ClearBuffer();

    CAlignmentScheduler scheduler(PossibleThreads(m_iWidth, m_iHeight, 14));
    // The previous files are not deleted first: each part replaces its old
    // file only once it is completely written.
    const QString imagePath = ImageFilePath(dataFolder, 0);
    const QString mapPath = WeightMapFilePath(dataFolder, 0);
    if (count > 0) {
        const CExposure *e = m_vExposures.first();
        settings.setValue("Exposure0000/FileName", e->m_sFileName);
        settings.setValue("Exposure0000/FilePath", e->m_sFilePath);
        settings.setValue("Exposure0000/Active", e->m_bActive);
        settings.setValue("Exposure0000/Master", e->m_bMaster);
        settings.setValue("Exposure0000/Dark", e->m_bDark);
        settings.setValue("Exposure0000/Flat", e->m_bFlat);
        settings.setValue("Exposure0000/Synthetic", e->m_bSynthetic);
        settings.setValue("Exposure0000/GlobalWeight", QVariant::fromValue<float>(e->m_fGlobalWeight));
        settings.setValue("Exposure0000/ExposureValue", QVariant::fromValue<float>(e->m_fExposureValue));
        settings.setValue("Exposure0000/AvgLuminance", QVariant::fromValue<float>(e->m_fAvgLuminance));

        CAlignmentThread *job = scheduler.Enqueue(eSaveExposureData);
        job->m_pExposure = const_cast<CExposure *>(e); // the job only reads it
        job->m_sFileName = imagePath;
        job->m_sFileName2 = mapPath;
        job->m_iCompressionFlags = PROJECT_SAVE_MODE;
        job->m_sEarlierFolder = earlierFolder;
        HDRProgressThread::AddMessage(SAVE_CATEGORY, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Belichtungsreihenbild wird komprimiert")) + Counter(1, count),
                                      0, 0.75f / float(count));
    }
    HDRProgressThread::AddMessage(SAVE_CATEGORY, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Bitte Geduld")), 1);
    scheduler.Process();

    bool failed = false;
    for (const CAlignmentThread *job : scheduler.Threads()) {
        if (job->m_iResult != 0) {
            HDRProgressThread::AddMessage(
                SAVE_CATEGORY, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Dateifehler:")) + " " + Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Eine Datei konnte nicht geschrieben werden")), 2);
            failed = true;
        }
    }
    if (!failed)
        HDRProgressThread::AddMessage(SAVE_CATEGORY, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Projekt gespeichert")), 0);
    m_bProjectIOSucceeded = !failed;
    std::printf("%11.4f ms Save Project time\n", MP_UI_CalcTimeDifference(start));
}

void CExposureSeries::LoadProject(QSettings &settings, const QString &dataFolder)
{
    const MP_CoreLock core;
    m_bProjectIOSucceeded = true;
    HDRProgressThread::AddMessage(LOAD_CATEGORY, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Lade Projektdatei.")), 0);
    const int count = settings.value("ExposureSeries/Size").toInt();
    const qint64 width = settings.value("ExposureSeries/Width").toLongLong();
    const qint64 height = settings.value("ExposureSeries/Height").toLongLong();
    const qint64 widthPrev = settings.value("ExposureSeries/WidthPrev").toLongLong();
    const qint64 heightPrev = settings.value("ExposureSeries/HeightPrev").toLongLong();
    const float scaling = settings.value("ExposureSeries/ScalingFactor").toFloat();
    if (std::isfinite(scaling) && scaling > 0.0f)
        MP_UI_SetPreviewScalingFactor(scaling);
    const std::optional<int> storedMode = StoredSaveMode(settings);

    const double start = MP_UI_GetActualTime();
    std::printf("%s\nLoad Project\n", kRule);
    MP_ClearBuffer();

    auto fail = [this]() {
        for (CExposure *e : m_vExposures)
            delete e;
        m_vExposures.clear();
        m_pMaster = nullptr;
        m_bProjectIOSucceeded = false;
        HDRProgressThread::AddMessage(LOAD_CATEGORY, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Projekt could not be loaded")), 2);
    };

    if (!storedMode) {
        // The buffers cannot be undone with a mode nobody wrote: the project
        // is damaged, not a picture.
        std::printf("SaveMode %s refused\n", qPrintable(settings.value("SaveMode", "missing").toString()));
        fail();
        return;
    }
    const int mode = *storedMode;

    if (count > 0) {
        if (!ProjectSizesValid(width, height, widthPrev, heightPrev)) {
            fail();
            return;
        }
        m_iWidth = int(width);
        m_iHeight = int(height);
        m_iWidthPrev = int(widthPrev);
        m_iHeightPrev = int(heightPrev);

        auto *e = new CExposure();
        m_vExposures.append(e);
        e->m_sFileName = settings.value("Exposure0000/FileName").toString();
        e->m_sFilePath = settings.value("Exposure0000/FilePath").toString();
        e->m_bActive = settings.value("Exposure0000/Active").toBool();
        e->m_bMaster = settings.value("Exposure0000/Master").toBool();
        e->m_bDark = settings.contains("Exposure0000/Dark") && settings.value("Exposure0000/Dark").toBool();
        e->m_bFlat = settings.contains("Exposure0000/Flat") && settings.value("Exposure0000/Flat").toBool();
        e->m_bSynthetic = settings.value("Exposure0000/Synthetic").toBool();
        e->m_fGlobalWeight = settings.value("Exposure0000/GlobalWeight").toFloat();
        e->m_fExposureValue = settings.value("Exposure0000/ExposureValue").toFloat();
        e->m_fAvgLuminance = settings.value("Exposure0000/AvgLuminance").toFloat();
        e->m_iWidth = m_iWidth;
        e->m_iHeight = m_iHeight;
        e->m_iWidthPrev = m_iWidthPrev;
        e->m_iHeightPrev = m_iHeightPrev;
        // The sizes must be the ones the buffer files hold before a byte is
        // allocated for them: a project file that names a larger picture
        // than its data folder holds is damaged.
        const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
        const bool compressed = Helper::CurrentDataBufferFormat().compressed;
        if ((!e->m_bSynthetic && !platform::DataBufferHolds(ImageFilePath(dataFolder, 0), pixels * 6, compressed)) ||
            !platform::DataBufferHolds(WeightMapFilePath(dataFolder, 0), pixels * 2, compressed)) {
            HDRProgressThread::AddMessage(
                LOAD_CATEGORY, Tr("Dateifehler:") + " " + Tr("Eine Datei konnte nicht gelesen werden"), 2);
            fail();
            return;
        }
        if (!e->CreateBuffer()) {
            fail();
            return;
        }
        e->m_bMWeightCleared = false;
        e->ClearBuffer();
        if (e->m_bMaster)
            m_pMaster = e;
    }

    {
        CAlignmentScheduler scheduler(PossibleThreads(m_iWidth, m_iHeight, 14));
        for (int i = 0; i < count && i < 1; ++i) {
            CAlignmentThread *job = scheduler.Enqueue(eLoadExposureData);
            job->m_pExposure = m_vExposures[i];
            job->m_sFileName = ImageFilePath(dataFolder, i);
            job->m_sFileName2 = WeightMapFilePath(dataFolder, i);
            job->m_iCompressionFlags = mode;
            HDRProgressThread::AddMessage(LOAD_CATEGORY,
                                          Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Belichtungsreihenbild wird dekomprimiert")) + Counter(i + 1, count), 0,
                                          0.8f * float(i + 1) / float(count));
        }
        HDRProgressThread::AddMessage(LOAD_CATEGORY, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Bitte Geduld")), 1);
        scheduler.Process();
        bool failed = false;
        for (const CAlignmentThread *job : scheduler.Threads())
            if (job->m_iResult != 0)
                failed = true;
        if (failed) {
            // A missing or damaged buffer file never loads as a picture.
            HDRProgressThread::AddMessage(
                LOAD_CATEGORY, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Dateifehler:")) + " " + Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Eine Datei konnte nicht gelesen werden")), 2);
            fail();
            return;
        }
    }
    HDRProgressThread::AddMessage(LOAD_CATEGORY, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Erzeuge Previewbilder")), 0, 0.8f);
    std::printf("%11.4f ms time for Load\n", MP_UI_CalcTimeDifference(start));

    const double zoomStart = MP_UI_GetActualTime();
    {
        CAlignmentScheduler scheduler(PossibleThreads(m_iWidth, m_iHeight, 1));
        for (CExposure *e : m_vExposures)
            scheduler.Enqueue(eRebuildPreviewAfterLoad)->m_pExposure = e;
        scheduler.Process();
    }
    HDRProgressThread::AddMessage(LOAD_CATEGORY, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Erzeuge synthetische Bilder")), 0, 0.92f);
    UpdateSynthetics();
    HDRProgressThread::AddMessage(LOAD_CATEGORY, Tr(QT_TRANSLATE_NOOP("CExposureSeries", "Projekt geladen")), 0, 1.0f);
    std::printf("%11.4f ms Zoom Previews\n", MP_UI_CalcTimeDifference(zoomStart));
}
