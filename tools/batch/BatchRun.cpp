#include "tools/batch/BatchRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"
#include "images/ImageServices.h"
#include "images/SeriesFusion.h"
#include "images/imageloader.h"
#include "platform/SafeFile.h"
#include "tools/batch/BatchOutput.h"

namespace {

// Names tried before a reservation gives up: far more than a folder holds.
constexpr int kMaxNameAttempts = 100000;

// The series' float fusion (the 32-bit result of the HDR mode): the fusion
// record with the first active exposure and both its weight maps, as the
// main window's float save makes it.
FiBitmapPtr FloatFusionOf(const CExposureSeries &series, bool preview, int width, int height)
{
    FiBitmapPtr bitmap(FreeImage_AllocateT(FIT_RGBF, width, height));
    if (!bitmap || !FuseSeriesToFloatBitmap(&series, preview, 0.0f, bitmap.get(), height))
        return nullptr;
    return bitmap;
}

// One line per file of a series that gave no result: the file's own load
// message where the series has one for it, else the series' reason.
QStringList FailedFileLines(const SBatchRunItem &item, const QString &reason, const QStringList &notes)
{
    if (item.paths.isEmpty())
        return {item.title + QStringLiteral(": ") + reason};
    QStringList lines;
    for (const QString &path : item.paths) {
        const QString prefix = QFileInfo(path).fileName() + QStringLiteral(": ");
        const auto own = std::find_if(notes.begin(), notes.end(),
                                      [&prefix](const QString &note) { return note.startsWith(prefix); });
        lines << (own != notes.end() ? *own : prefix + reason);
    }
    return lines;
}

} // namespace

int SBatchRunSnapshot::CheckedCount() const
{
    int n = 0;
    for (const SBatchRunItem &item : items)
        n += item.checked ? 1 : 0;
    return n;
}

// ---- The calculation ------------------------------------------------------------

// The files of one series being decoded ahead.
struct CBatchCalculator::SReadAhead
{
    QStringList paths;
    CImageLoader loader;
    std::thread thread;
};

CBatchCalculator::CBatchCalculator() = default;

CBatchCalculator::~CBatchCalculator() { DropReadAhead(); }

void CBatchCalculator::ReadAhead(const SBatchRunSnapshot &snapshot, const SBatchRunItem &item)
{
    DropReadAhead();
    auto ahead = std::make_unique<SReadAhead>();
    ahead->paths = item.paths;
    SReadAhead *a = ahead.get();
    try {
        ahead->thread = std::thread([a, raw = snapshot.raw] {
            // The decoders take the import options of the thread that
            // queues the files: the snapshot's, as Calculate would.
            const CThreadRawImportOptions options(raw);
            for (const QString &path : a->paths)
                if (!path.isEmpty())
                    a->loader.Enqueue(path, true);
            a->loader.Load();
        });
    } catch (const std::system_error &) {
        return; // no thread: Calculate reads the files itself
    }
    m_pAhead = std::move(ahead);
}

void CBatchCalculator::DropReadAhead()
{
    if (m_pAhead && m_pAhead->thread.joinable())
        m_pAhead->thread.join();
    m_pAhead.reset();
}

SBatchResult CBatchCalculator::Calculate(const SBatchRunSnapshot &snapshot, const SBatchRunItem &item,
                                         bool fullSize)
{
    // The files read ahead for this series, or none.
    std::unique_ptr<SReadAhead> ahead;
    if (m_pAhead && m_pAhead->paths == item.paths) {
        if (m_pAhead->thread.joinable())
            m_pAhead->thread.join();
        ahead = std::move(m_pAhead);
    } else {
        DropReadAhead();
    }
    SBatchResult result;
    // The size and the import options of this thread's work: the program's
    // preview setting and the RAW window stay as they are.
    const ImageServices::CThreadPreviewMode size(!fullSize);
    const CThreadRawImportOptions raw(snapshot.raw);

    // A series of the run's own, without a host: it reaches no window and
    // is never the main window's current series.
    auto series = std::make_unique<CExposureSeries>();
    if (!snapshot.fusionKernelName.isEmpty())
        series->m_sFusionKernelName = snapshot.fusionKernelName;
    if (snapshot.fusionParameters.size() ==
        std::size_t(CExposureSeries::FUSION_PARAMETERS) * CExposureSeries::FUSION_VALUES)
        std::memcpy(series->m_afFusionParameters, snapshot.fusionParameters.data(),
                    sizeof(series->m_afFusionParameters));

    HDRProgressThread::AddMessage(kBatchProgressCategory, QCoreApplication::translate("HDRBatchProcessThread", "Bildvorbereitung") + QStringLiteral(": ") + item.title,
                                  0);
    std::vector<SExposure> list;
    for (const QString &path : item.paths) {
        SExposure entry;
        entry.m_sFilePath = path;
        list.push_back(std::move(entry));
    }
    series->AddSeries(list, ahead ? &ahead->loader : nullptr);
    ahead.reset();
    result.notes = series->GetLastLoadErrors();
    if (series->GetCount() == 0) {
        result.error = QCoreApplication::translate("HDRBatchProcessThread", "Belichtungsreihe konnte nicht geladen werden.");
        return result;
    }
    const int width = fullSize ? series->m_iWidth : series->m_iWidthPrev;
    const int height = fullSize ? series->m_iHeight : series->m_iHeightPrev;
    const std::uint16_t *fused = fullSize ? series->GetResultBufferFull() : series->GetResultBufferPreview();
    if (!fused || width <= 0 || height <= 0) {
        result.error = QCoreApplication::translate("HDRBatchProcessThread", "Zu wenig Arbeitsspeicher");
        result.outOfMemory = true;
        return result;
    }
    result.width = width;
    result.height = height;
    if (const CExposure *master = series->GetMaster())
        result.masterPath = master->m_sFilePath;
    else
        result.masterPath = item.paths.value(0);

    if (snapshot.hdrMode != 0) {
        result.hdr = FloatFusionOf(*series, !fullSize, width, height);
        if (!result.hdr) {
            result.error = QCoreApplication::translate("HDRBatchProcessThread", "Zu wenig Arbeitsspeicher");
            result.outOfMemory = true;
        }
        return result;
    }

    HDRProgressThread::AddMessage(kBatchProgressCategory, QCoreApplication::translate("HDRBatchProcessThread", "Post Processing") + QStringLiteral(": ") + item.title,
                                  0);
    // The engine's result buffer is class-wide: it stays this run's until
    // the result is written.
    result.coreLock = std::unique_lock<std::recursive_mutex>(MP_CoreMutex());
    CPostProcessing preset = snapshot.preset ? CPostProcessing(*snapshot.preset) : CPostProcessing();
    const QSize sourceSize(width, height);
    if (!CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(fused), sourceSize, sourceSize, !fullSize)) {
        result.error = QCoreApplication::translate("HDRBatchProcessThread", "Zu wenig Arbeitsspeicher");
        result.outOfMemory = true;
        result.coreLock.unlock();
        return result;
    }
    // The protect masks are built on this series, never the main window's.
    CPostProcessingSeriesOf<CExposureSeries> own(series.get());
    preset.SetAccordingExposureSeries(&own);
    preset.ProcessDetached(unsigned(width), unsigned(height), !fullSize, snapshot.ppSettings, &own);
    preset.SetAccordingExposureSeries(nullptr);
    // A step that had no memory left the picture without it: the series
    // fails rather than being written without its sharpening or mask.
    if (fullSize && CPostProcessing::IsBufferIncomplete()) {
        result.error = CPostProcessing::OutOfMemoryText();
        result.outOfMemory = true;
        result.coreLock.unlock();
        return result;
    }
    result.image = fullSize ? CPostProcessing::GetBuffer() : CPostProcessing::GetPreviewBuffer();
    const QSize out = fullSize ? CPostProcessing::GetBufferSize() : CPostProcessing::GetPreviewBufferSize();
    result.width = out.width();
    result.height = out.height();
    return result;
}

// ---- Names, texts, folders -----------------------------------------------------------

namespace BatchRun {

QString ProgressText(int done, int total, double accumulatedMs)
{
    const double remaining = done > 0 ? accumulatedMs * double(total - done) / double(done) : 0.0;
    const int minutes = int(remaining / 60000.0);
    const int seconds = int(remaining / 1000.0) % 60;
    QString text = QStringLiteral("%1/%2 ").arg(done).arg(total) + QCoreApplication::translate("HDRBatchProcessThread", "abgeschlossen");
    if (minutes > 0 || seconds > 0) {
        text += QStringLiteral(" - ") + QCoreApplication::translate("HDRBatchProcessThread", "geschätze Restzeit") + QStringLiteral(": ");
        if (minutes > 1)
            text += QString::number(minutes) + QLatin1Char(' ') + QCoreApplication::translate("HDRBatchProcessThread", "Minuten") + QLatin1Char(' ');
        else if (minutes == 1)
            text += QStringLiteral("1 ") + QCoreApplication::translate("HDRBatchProcessThread", "Minute") + QLatin1Char(' ');
        if (seconds > 1)
            text += QString::number(seconds) + QLatin1Char(' ') + QCoreApplication::translate("HDRBatchProcessThread", "Sekunden");
        else if (seconds == 1)
            text += QStringLiteral("1 ") + QCoreApplication::translate("HDRBatchProcessThread", "Sekunde");
    }
    return text;
}

QString PlainFileName(const QString &title) { return BatchOutput::PlainName(title); }

bool ReserveOutputName(const QString &folder, const QString &base, const QString &extension, QString *path,
                       QString *error)
{
    const QString plain = PlainFileName(base);
    const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
    // A folder that went away or cannot be written to any more gives no
    // name (and no file is tried).
    const QString problem = TargetFolderProblem(folder);
    if (!problem.isEmpty()) {
        if (error)
            *error = QDir::cleanPath(folder) + QStringLiteral(": ") + problem;
        return false;
    }
    for (int attempt = -1; attempt < kMaxNameAttempts; ++attempt) {
        const QString name = attempt < 0 ? plain + extension
                                         : QStringLiteral("%1_%2%3").arg(plain).arg(quint32(attempt)).arg(extension);
        const QString candidate = root + name;
        // A name with a file, or reserved for a series still being
        // written, is taken: the next one is tried. Nothing is made on the
        // disk; the write creates the file when it is whole.
        if (BatchOutput::Reserve(ImageWriter::WrittenName(candidate))) {
            if (path)
                *path = candidate;
            return true;
        }
    }
    if (error)
        *error = root + plain + extension + QStringLiteral(": ") + QCoreApplication::translate("HDRBatchProcessThread", "kein freier Dateiname");
    return false;
}

void ReleaseOutputName(const QString &path) { BatchOutput::Release(ImageWriter::WrittenName(path)); }

QString FailureSummary(int total, const QStringList &failedFiles)
{
    QStringList lines{QCoreApplication::translate("HDRBatchProcessThread", "%1 von %2 fehlgeschlagen:")
                          .arg(failedFiles.size())
                          .arg(std::max(total, int(failedFiles.size())))};
    lines << failedFiles;
    return lines.join(QLatin1Char('\n'));
}

QString TargetFolderProblem(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        return QCoreApplication::translate("HDRBatchProcessThread", "Es ist kein Zielordner gewählt.");
    if (QDir::isRelativePath(folder))
        return QCoreApplication::translate("HDRBatchProcessThread", "Der Zielordner ist kein absoluter Pfad.");
    const QFileInfo info(folder);
    if (!info.exists())
        return QCoreApplication::translate("HDRBatchProcessThread", "Der Zielordner existiert nicht.");
    if (!info.isDir())
        return QCoreApplication::translate("HDRBatchProcessThread", "Der Zielpfad ist kein Ordner.");
    if (!info.isWritable())
        return QCoreApplication::translate("HDRBatchProcessThread", "In den Zielordner kann nicht geschrieben werden.");
    return QString();
}

} // namespace BatchRun

// ---- The worker --------------------------------------------------------------------------

HDRBatchProcessThread::HDRBatchProcessThread(SBatchRunSnapshot snapshot, IBatchCalculator *calculator,
                                             QObject *parent)
    : QThread(parent), m_Snapshot(std::move(snapshot)), m_pCalculator(calculator)
{
    if (!m_pCalculator) {
        m_pOwnCalculator = std::make_unique<CBatchCalculator>();
        m_pCalculator = m_pOwnCalculator.get();
    }
}

HDRBatchProcessThread::~HDRBatchProcessThread()
{
    m_bCancelRequested = true;
    wait();
}

bool HDRBatchProcessThread::RequestCancel()
{
    if (m_bCancelRequested.exchange(true))
        return false;
    Report(QCoreApplication::translate("HDRBatchProcessThread", "Wird abgebrochen"), 1);
    return true;
}

QStringList HDRBatchProcessThread::SavedFiles() const
{
    QMutexLocker lock(&m_ResultMutex);
    return m_slSaved;
}

void HDRBatchProcessThread::Report(const QString &text, int level)
{
    // The progress message comes last: it lets queued events through, and
    // the run's end among them may delete this worker (a cancel asked for
    // as the run ends), so nothing of it is read afterwards.
    emit logMessage(text, level);
    HDRProgressThread::AddMessage(kBatchProgressCategory, text, unsigned(level));
}

// The write of the series before, going on while the next one is
// calculated, and what the run reports once it is written; a box passed
// over in between is retired after it. At most one write in flight.
class HDRBatchProcessThread::CWriteBehind
{
public:
    ~CWriteBehind() { Finish(); }

    // Writes on a thread of its own; then(saved) runs on the run's thread
    // at Finish. Any earlier write is finished first.
    void Start(std::function<bool()> write, std::function<void(bool)> then)
    {
        Finish();
        m_Then = std::move(then);
        m_bSaved = false;
        try {
            m_Thread = std::thread([this, write = std::move(write)] {
                try {
                    m_bSaved = write();
                } catch (...) {
                    m_bSaved = false; // out of memory in the encoder: not written
                }
            });
        } catch (const std::system_error &) {
            m_bSaved = write(); // no thread: written here
        }
        m_bPending = true;
    }
    // Runs action after the pending write's report, or at once.
    void After(std::function<void()> action)
    {
        if (m_bPending)
            m_After.push_back(std::move(action));
        else
            action();
    }
    // Waits for the pending write and runs its report and what follows it.
    void Finish()
    {
        if (!m_bPending)
            return;
        if (m_Thread.joinable())
            m_Thread.join();
        m_bPending = false;
        const std::function<void(bool)> then = std::move(m_Then);
        std::vector<std::function<void()>> after;
        after.swap(m_After);
        then(m_bSaved);
        for (const auto &action : after)
            action();
    }

private:
    std::thread m_Thread;
    bool m_bPending = false;
    std::atomic<bool> m_bSaved{false};
    std::function<void(bool)> m_Then;
    std::vector<std::function<void()>> m_After;
};

void HDRBatchProcessThread::run()
{
    const int total = m_Snapshot.CheckedCount();
    MP_UI_SetAnimCount(0.0f);
    if (m_bCancelRequested.load())
        return;
    // The summary counts files: those of the ticked series and those the
    // window's load passed over.
    QStringList failedFiles = m_Snapshot.loadFailures;
    int totalFiles = int(m_Snapshot.loadFailures.size());
    for (const SBatchRunItem &item : std::as_const(m_Snapshot.items))
        if (item.checked)
            totalFiles += std::max(1, int(item.paths.size()));
    const int N = std::max(1, m_Snapshot.entryCount);
    int done = 0;
    // The time of the reported series: from the start of the run, as they
    // overlap.
    const double runStart = MP_UI_GetActualTime();
    CWriteBehind behind;
    const auto retire = [this, N](const SBatchRunItem &item) {
        emit removeBatchExposure(item.index);
        const float fraction = 1.0f - float(item.index) / float(N);
        HDRProgressThread::AddMessage(kBatchProgressCategory, fraction);
        emit progressFraction(fraction);
    };
    for (int k = int(m_Snapshot.items.size()) - 1; k >= 0; --k) {
        const SBatchRunItem &item = m_Snapshot.items.at(k);
        if (item.checked) {
            MP_UI_SetLuminanzConvRGB(m_Snapshot.luminanceR, m_Snapshot.luminanceG, m_Snapshot.luminanceB);
            MP_UI_SetNewRandomSeed();
            MP_UI_SetAnimCount(MP_UI_GetAnimCount() + 1.0f);
            // The next ticked series is read while this one is calculated.
            for (int j = k - 1; j >= 0 && !m_bCancelRequested.load(); --j) {
                if (m_Snapshot.items.at(j).checked) {
                    m_pCalculator->ReadAhead(m_Snapshot, m_Snapshot.items.at(j));
                    break;
                }
            }
            ProcessItem(item, failedFiles, behind, [this, &done, total, runStart, retire, &item](bool saved) {
                if (!saved)
                    ++m_iFailed;
                ++done;
                const QString text = BatchRun::ProgressText(done, total, MP_UI_CalcTimeDifference(runStart));
                Report(text, 1);
                emit progressText(text);
                retire(item);
            });
        } else {
            behind.After([retire, &item] { retire(item); });
        }
        if (k == 0 || m_bCancelRequested.load())
            break;
    }
    behind.Finish();
    m_pCalculator->DropReadAhead();
    // An error: the progress window keeps the summary open until the
    // user's click.
    if (!failedFiles.isEmpty())
        Report(BatchRun::FailureSummary(totalFiles, failedFiles), 2);
}

void HDRBatchProcessThread::ProcessItem(const SBatchRunItem &item, QStringList &failedFiles, CWriteBehind &behind,
                                        const std::function<void(bool)> &then)
{
    SBatchResult result = m_pCalculator->Calculate(m_Snapshot, item, true);
    // The series before is reported first.
    behind.Finish();
    for (const QString &note : std::as_const(result.notes))
        Report(note, 1);
    const auto failed = [&](const QString &reason) {
        failedFiles << FailedFileLines(item, reason, result.notes);
        then(false);
    };
    if (!result.error.isEmpty()) {
        Report(item.title + QStringLiteral(": ") + result.error, result.outOfMemory ? 2 : 1);
        return failed(result.error);
    }
    const bool hdr = m_Snapshot.hdrMode != 0;
    if ((hdr && !result.hdr) || (!hdr && !result.image)) {
        const QString reason = QCoreApplication::translate("HDRBatchProcessThread", "Zu wenig Arbeitsspeicher");
        Report(item.title + QStringLiteral(": ") + reason, 2);
        return failed(reason);
    }
    QString path, error;
    if (!BatchRun::ReserveOutputName(m_Snapshot.targetFolder, item.title, m_Snapshot.extension, &path, &error)) {
        Report(item.title + QStringLiteral(": ") + error, 2);
        return failed(error);
    }
    Report(QCoreApplication::translate("HDRBatchProcessThread", "Speichere") + QLatin1Char(' ') + QFileInfo(path).fileName(), 0);
    // What follows the write, on the run's thread.
    const QStringList notes = result.notes;
    const auto written = [this, item, notes, path, then, &failedFiles](bool saved, QString error) {
        // The name holds the file now, or nothing.
        BatchRun::ReleaseOutputName(path);
        if (!saved) {
            if (error.isEmpty())
                error = QCoreApplication::translate("HDRBatchProcessThread", "Datei konnte nicht gespeichert werden");
            Report(item.title + QStringLiteral(": ") + error, 2);
            failedFiles << FailedFileLines(item, error, notes);
            then(false);
            return;
        }
        // The files the series was made without.
        failedFiles << notes;
        const QString name = ImageWriter::WrittenName(path);
        {
            QMutexLocker lock(&m_ResultMutex);
            m_slSaved.append(name);
        }
        emit seriesSaved(item.index, name);
        then(true);
    };
    if (hdr) {
        const platform::CKeepExistingFiles keep;
        const bool saved =
            ImageWriter::SaveImageFileFromFiBitmap(path, result.width, result.height, result.hdr.get(), &error);
        return written(saved, error);
    }
    // No float twin and no series' fusion: the writer uses the image.
    static const SSeriesFusion kNoFusion;
    SImageWriteRequest request;
    request.fileName = path;
    request.image = result.image;
    request.quality = 100;
    request.width = result.width;
    request.height = result.height;
    request.sourcePath = result.masterPath;
    request.options = &m_Snapshot.writer;
    request.fusion = &kNoFusion;
    if (!ImageWriter::CanPrepareImageFile(path)) {
        const platform::CKeepExistingFiles keep;
        const bool saved = ImageWriter::SaveImageFile(request, &error);
        if (result.coreLock.owns_lock())
            result.coreLock.unlock();
        return written(saved, error);
    }
    // The pixels are taken out of the engine's buffer here; encoding and
    // writing go on while the next series is calculated.
    auto prepared = std::make_shared<ImageWriter::SPreparedImageFile>();
    const bool ready = ImageWriter::PrepareImageFile(request, m_vWriteStore, *prepared, &error);
    if (result.coreLock.owns_lock())
        result.coreLock.unlock();
    if (!ready)
        return written(false, error);
    auto writeError = std::make_shared<QString>();
    behind.Start(
        [prepared, writeError] {
            const platform::CKeepExistingFiles keep;
            return ImageWriter::WritePreparedImageFile(*prepared, writeError.get());
        },
                 [written, writeError](bool saved) { written(saved, *writeError); });
}

// ---- One run at a time ---------------------------------------------------------------------

CBatchRunControl::CBatchRunControl(QObject *parent) : QObject(parent) {}

CBatchRunControl::~CBatchRunControl()
{
    // The worker leaves the member first: the cancel's progress message
    // lets queued events through, and the run's end arriving there then
    // finds no worker to delete under the cancel.
    if (HDRBatchProcessThread *thread = std::exchange(m_pBatchProcessThread, nullptr)) {
        thread->disconnect(this);
        thread->RequestCancel();
        thread->wait();
        delete thread;
    }
    delete m_pProgressThread;
    m_pProgressThread = nullptr;
}

bool CBatchRunControl::Start(SBatchRunSnapshot snapshot, IBatchCalculator *calculator)
{
    if (m_pBatchProcessThread || m_pProgressThread)
        return false;
    m_pProgressThread = new HDRProgressThread(1, 0);
    HDRProgressThread::OpenCategory(kBatchProgressCategory, true);
    HDRProgressThread::AddMessage(kBatchProgressCategory,
                                  QCoreApplication::translate("HDRBatchWindow", "Progress Stapelverarbeitung starten"), 1);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Stapelverarbeitung"));
    m_pBatchProcessThread = new HDRBatchProcessThread(std::move(snapshot), calculator);
    connect(m_pBatchProcessThread, &QThread::finished, this, &CBatchRunControl::batchProcessFinished,
            Qt::QueuedConnection);
    m_pBatchProcessThread->start(QThread::InheritPriority);
    return true;
}

void CBatchRunControl::Cancel()
{
    if (m_pBatchProcessThread)
        m_pBatchProcessThread->RequestCancel();
}

void CBatchRunControl::Wait()
{
    if (m_pBatchProcessThread)
        m_pBatchProcessThread->wait();
}

void CBatchRunControl::batchProcessFinished()
{
    if (!m_pBatchProcessThread)
        return;
    m_pBatchProcessThread->wait();
    const QStringList saved = m_pBatchProcessThread->SavedFiles();
    delete m_pBatchProcessThread;
    m_pBatchProcessThread = nullptr;
    // Deleting the progress object closes its window (after the user's
    // continue when an error was shown).
    delete m_pProgressThread;
    m_pProgressThread = nullptr;
    emit runFinished(saved);
}
