/*
 * Turns a source folder into a list of series boxes. startImageLoading() drops the earlier load,
 * creates one decoding thread per accepted file and starts the first wave. Each completion returns
 * to loadThreadFinished() on the GUI thread, which files the picture in a box; the last completion
 * of a wave starts the next wave or ends the load. The running count, the generation number and
 * the thread list tie these steps together under one recursive mutex. TakeRunItems() later turns
 * the boxes into the item list of a run.
 */
#include "tools/batch/BatchSeriesModel.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>
#include <cstdio>

#include "core/analysis/MP_lumstats.h"
#include "images/ImageFileAccess.h"
#include "images/ImageServices.h"
#include "images/exposure.h"
#include "tools/batch/BatchScan.h"

namespace {

const char kRule[] = "--------------------------------------------------------------";

} // namespace

// ---- HDRBatchLoadThread ----------------------------------------------------------

HDRBatchLoadThread::HDRBatchLoadThread(const QString &path, bool autoRotate) : m_bAutoRotate(autoRotate)
{
    m_Exposure.m_sFilePath = path;
}

// Runs on the worker thread and leaves its result in members: the bitmap after a success, m_sError
// after a failure. The model reads them once finished() has arrived, so they need no lock.
void HDRBatchLoadThread::run()
{
    if (m_bAbort.load())
        return;
    const QString &path = m_Exposure.m_sFilePath;
    FREE_IMAGE_FORMAT format = MP_FreeImage_GetFileType(path, 0);
    // The content wins over the name: a JPEG named .png is read as JPEG. The extension counts only
    // when the signature tells nothing.
    if (format == FIF_UNKNOWN)
        format = MP_FreeImage_GetFIFFromFilename(path);
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) {
        m_sError = QCoreApplication::translate("HDRBatchWindow", "Datei ist kein lesbares Bild");
        return;
    }
    // Embedded RAW preview and fast JPEG decoding: the boxes keep preview
    // sizes only.
    const int flags = (format == FIF_RAW || format == FIF_JPEG) ? 1 : 0;
    QString reason;
    FiBitmapPtr bitmap = MP_FreeImage_Load(format, path, flags, &reason);
    if (!bitmap) {
        m_sError = QCoreApplication::translate("HDRBatchWindow", "Datei konnte nicht geladen werden");
        if (!reason.trimmed().isEmpty())
            m_sError += QStringLiteral(" (") + reason.trimmed() + QLatin1Char(')');
        return;
    }
    m_Exposure.m_pBitmap = RotateFreeImageByExifOrientation(std::move(bitmap), m_bAutoRotate);
}

// ---- CBatchSeriesModel -------------------------------------------------------------

CBatchSeriesModel::CBatchSeriesModel(QObject *parent) : QObject(parent)
{
    m_arrBatchExposureWidgets.reserve(4096);
}

CBatchSeriesModel::~CBatchSeriesModel()
{
    // Whoever listens may be gone already: nothing signals any more.
    blockSignals(true);
    stopImageLoading();
    m_arrBatchExposureWidgets.clear();
}

// Null for an index out of range and also for the empty slot of a removed box, so callers test the
// pointer and not just the index.
CBatchSeriesBox *CBatchSeriesModel::Box(int index) const
{
    return index >= 0 && index < EntryCount() ? m_arrBatchExposureWidgets[std::size_t(index)].get() : nullptr;
}

int CBatchSeriesModel::IndexOf(const CBatchSeriesBox *box) const
{
    // Without this test a null argument would match the first removed slot, whose pointer is null
    // too.
    if (!box)
        return -1;
    for (int i = 0; i < EntryCount(); ++i)
        if (m_arrBatchExposureWidgets[std::size_t(i)].get() == box)
            return i;
    return -1;
}

int CBatchSeriesModel::VisibleCount() const
{
    int n = 0;
    for (const auto &box : m_arrBatchExposureWidgets)
        if (box && !box->IsRetired())
            ++n;
    return n;
}

// Listeners get boxAdded while the box is still empty, then boxChanged once the exposure is in.
// With a null exposure only boxAdded is sent.
int CBatchSeriesModel::addBatchExposureSeries(CExposureBatch *exposure)
{
    m_arrBatchExposureWidgets.push_back(std::make_unique<CBatchSeriesBox>());
    const int index = EntryCount() - 1;
    emit boxAdded(index);
    appendToBatchExposureSeries(index, exposure);
    return index;
}

// On false the exposure still belongs to the caller; GroupAutomatically() relies on this when it
// offers a refused exposure to a new box.
bool CBatchSeriesModel::appendToBatchExposureSeries(int index, CExposureBatch *exposure)
{
    CBatchSeriesBox *box = Box(index);
    if (!box || !exposure)
        return false;
    if (!box->AddExposureBatch(exposure))
        return false;
    box->GenerateTitle(m_Request.addExtension);
    emit boxChanged(index);
    return true;
}

void CBatchSeriesModel::disableBatchExposure(quint32 index)
{
    // A quint32 too large for int turns negative here and is refused by Box().
    CBatchSeriesBox *box = Box(int(index));
    if (!box)
        return;
    box->Retire();
    emit boxRetired(int(index));
}

// The slot is emptied, not erased, so the indices of later boxes stay valid. When boxRemoved goes
// out, Box(index) already returns null.
void CBatchSeriesModel::removeBatchExposure(quint32 index)
{
    if (!Box(int(index)))
        return;
    m_arrBatchExposureWidgets[index].reset();
    emit boxRemoved(int(index));
}

void CBatchSeriesModel::clearBatchExposures()
{
    // Last to first, as the boxes were stacked.
    while (!m_arrBatchExposureWidgets.empty())
        m_arrBatchExposureWidgets.pop_back();
    m_slLoadFailures.clear();
    m_slTooSmall.clear();
    emit boxesCleared();
}

// ---- Loading -------------------------------------------------------------------------

bool CBatchSeriesModel::startImageLoading(const SBatchLoadRequest &request)
{
    stopImageLoading();
    // Only the last requested load fills the list: boxes an earlier load
    // filled would otherwise stand beside this load's boxes of the same
    // pictures.
    if (!m_arrBatchExposureWidgets.empty())
        clearBatchExposures();
    // Kept as a copy, because later waves read the priority and the match mode from it after this
    // call has returned.
    m_Request = request;
    m_slAccepted.clear();
    m_slLoadFailures.clear();
    m_slTooSmall.clear();
    emit statusText(QCoreApplication::translate("HDRBatchWindow", "Der Quellordner wird nach Dateien durchsucht."));
    if (request.kernelOutput)
        std::printf("LoadPath: %s\n", request.sourcePath.toLocal8Bit().constData());

    const BatchScan::SScanResult scan =
        BatchScan::Scan(request.sourcePath, request.recursive, request.extensionMask, request.textFilter);
    if (request.kernelOutput) {
        std::printf("Batchfiles before Extension Filter: %d\n", scan.found);
        std::printf("Batchfiles after Extension Filter: %d\n", int(scan.accepted.size()));
        std::fflush(stdout);
    }
    if (scan.accepted.isEmpty()) {
        emit statusText(QCoreApplication::translate("HDRBatchWindow", "Der Quellordner enthält keine Bilddateien."));
        return false;
    }
    m_slAccepted = scan.accepted;
    if (m_slAccepted.size() > BatchScan::kMaxPreviewSeries)
        emit manyFilesFound(int(m_slAccepted.size()));

    // startLoadThreads() below locks the same mutex again, which works because it is recursive.
    QMutexLocker lock(&m_mutex);
    const quint64 generation = ++m_uiGeneration;
    for (const QString &path : std::as_const(m_slAccepted)) {
        auto *thread = new HDRBatchLoadThread(path, request.autoRotate);
        // Queued: finished() comes from the worker, the model lives on the
        // GUI thread.
        connect(thread, &QThread::finished, this,
                [this, generation, thread] { loadThreadFinished(generation, thread); }, Qt::QueuedConnection);
        m_vecLoadThreads.append(thread);
    }
    emit statusText(QCoreApplication::translate("HDRBatchWindow", "Order wird nach Bildmaterial durchsucht..."));
    // Setting the flag after the start is early enough: completions are queued and cannot run
    // before this function returns to the event loop.
    m_bLoading = startLoadThreads();
    if (m_bLoading) {
        m_iProgress = 0;
        emit loadProgress(0);
    }
    return m_bLoading;
}

// Starts the next threads that have never run, up to one wave. With 10 files and a wave of 4 the
// calls start 4, 4 and 2 threads; a further call starts none and returns false.
bool CBatchSeriesModel::startLoadThreads()
{
    QMutexLocker lock(&m_mutex);
    const int wave = BatchScan::LoadWaveSize(m_Request.matchMode, m_Request.idealThreads);
    int started = 0;
    for (HDRBatchLoadThread *thread : std::as_const(m_vecLoadThreads)) {
        if (started >= wave)
            break;
        if (thread->isRunning() || thread->isFinished())
            continue;
        thread->start(m_Request.threadPriority);
        ++started;
    }
    // Counts completions still to be handled on the GUI thread, not threads at work:
    // loadThreadFinished() lowers it.
    m_iNumRunningThreads += started;
    return started > 0;
}

void CBatchSeriesModel::stopImageLoading()
{
    QMutexLocker lock(&m_mutex);
    for (HDRBatchLoadThread *thread : std::as_const(m_vecLoadThreads)) {
        // Holds back a finished() not yet emitted. One already queued still arrives and is turned
        // away by its generation.
        thread->blockSignals(true);
        thread->m_bAbort = true;
        // A decode under way cannot be interrupted; the thread ends with it.
        // A thread never started has nothing to wait for.
        thread->wait();
        delete thread; // with any bitmap it still holds
    }
    m_vecLoadThreads.clear();
    m_iNumLoaded = 0;
    m_iNumRunningThreads = 0;
    m_bLoading = false;
    if (m_iProgress != 0) {
        m_iProgress = 0;
        emit loadProgress(0);
    }
}

void CBatchSeriesModel::skip(const QString &path, const QString &reason)
{
    const QString line = QFileInfo(path).fileName() + QStringLiteral(": ") + reason;
    m_slLoadFailures << line;
    emit logLine(line);
}

float CBatchSeriesModel::GroupingThreshold(float luminance, int mtbLevels)
{
    float t = mtbLevels == 6 ? 0.4f : 0.5f;
    if (luminance >= 0.8f)
        t -= luminance - 0.8f;
    if (luminance <= 0.2f)
        t -= 0.2f - luminance;
    return t;
}

// Takes over the exposure: it ends up in a box or is deleted here.
int CBatchSeriesModel::GroupAutomatically(CExposureBatch *exposure, FIBITMAP *bitmap)
{
    if (!exposure)
        return -1;
    if (bitmap)
        exposure->SetDateTime(bitmap);
    const float lum = MP_UI_GetAverageLuminanceFull(exposure->m_pBufferPrev, float(exposure->m_iWidthPrev),
                                                    float(exposure->m_iHeightPrev));
    // NaN needs its own test, since both comparisons are false for it. 0.95 is already skipped,
    // 0.01 is still accepted.
    if (std::isnan(lum) || lum < 0.01f || lum >= 0.95f) {
        skip(exposure->m_sFilePath, QCoreApplication::translate("HDRBatchWindow", "zu dunkel oder zu hell für die automatische Zuordnung"));
        delete exposure;
        return -1;
    }
    float t = GroupingThreshold(lum, m_Request.alignMTBLevels);
    int chosen = -1;
    // Goes from the newest box to the oldest. A match of 0.99 or more ends the search at once;
    // otherwise the highest one above the threshold wins, and on a tie the newer box keeps it
    // because the comparison is strict.
    for (int i = EntryCount() - 1; i >= 0; --i) {
        CBatchSeriesBox *box = Box(i);
        if (!box || !box->Series() || box->ImageCount() == 0)
            continue;
        const float m = box->CalculateMatch(exposure);
        if (m >= 0.99f) {
            chosen = i;
            break;
        }
        if (m > t) {
            t = m;
            chosen = i;
        }
    }
    if (chosen >= 0 && appendToBatchExposureSeries(chosen, exposure))
        return chosen;
    // No match, or the best match already holds three images: the picture
    // opens a box of its own instead of being dropped.
    return addBatchExposureSeries(exposure);
}

void CBatchSeriesModel::loadThreadFinished(quint64 generation, HDRBatchLoadThread *thread)
{
    QMutexLocker lock(&m_mutex);
    if (!m_bLoading)
        return;
    // A completion of an earlier load: its thread is gone (never touched).
    if (generation != m_uiGeneration || !m_vecLoadThreads.contains(thread)) {
        // It closes the current wave only when none of it is pending.
        if (m_iNumRunningThreads == 0) {
            startLoadThreads();
            if (m_iNumRunningThreads == 0)
                finishLoad();
        }
        return;
    }
    {
        // The boxes hold preview-size pictures whatever the program's
        // preview setting says.
        const ImageServices::CThreadPreviewMode previewSize(true);
        FIBITMAP *bitmap = thread->m_Exposure.m_pBitmap.get();
        const QString &path = thread->m_Exposure.m_sFilePath;
        if (!bitmap) {
            skip(path, thread->m_sError.isEmpty() ? QCoreApplication::translate("HDRBatchWindow", "Datei konnte nicht geladen werden") : thread->m_sError);
        } else if (int(FreeImage_GetWidth(bitmap)) < BatchScan::kMinimumSide ||
                   int(FreeImage_GetHeight(bitmap)) < BatchScan::kMinimumSide) {
            m_slTooSmall << QFileInfo(path).fileName();
            skip(path, QCoreApplication::translate("HDRBatchWindow", "Bild ist kleiner als %1 Pixel (%2 x %3)")
                           .arg(BatchScan::kMinimumSide)
                           .arg(FreeImage_GetWidth(bitmap))
                           .arg(FreeImage_GetHeight(bitmap)));
        } else {
            // Owned by this function until a box or GroupAutomatically() takes it, hence the
            // delete on the failure path.
            auto *exposure = new CExposureBatch();
            if (!exposure->Load(path, bitmap) || !exposure->PrepareBatch(bitmap, -1.0f)) {
                delete exposure;
                skip(path, QCoreApplication::translate("HDRBatchWindow", "Bild konnte nicht vorbereitet werden (Format oder Arbeitsspeicher)"));
            } else if (m_Request.matchMode != 0) {
                addBatchExposureSeries(exposure);
            } else {
                GroupAutomatically(exposure, bitmap);
            }
        }
        for (int i = EntryCount() - 1; i >= 0; --i)
            if (CBatchSeriesBox *box = Box(i); box && box->Series())
                box->Series()->RemoveFullSizeBuffer();
        // The thread object lives until the next load or the destructor, so without this reset the
        // decoded bitmaps of the whole folder would pile up.
        thread->m_Exposure.m_pBitmap.reset();
    }
    // Skipped files count as well, so the load reaches its end whatever failed. With 3 of 7 files
    // handled the progress is 80 * 3 / 7, cut to 34.
    ++m_iNumLoaded;
    m_iProgress = int(100.0f * 0.8f * float(m_iNumLoaded) / float(std::max<qsizetype>(1, m_vecLoadThreads.size())));
    emit loadProgress(m_iProgress);
    if (--m_iNumRunningThreads > 0)
        return;
    startLoadThreads();
    if (m_iNumRunningThreads > 0)
        return;
    finishLoad();
}

// Called with the mutex held. m_bLoading is cleared before loadFinished goes out, so a listener
// may start a new load.
void CBatchSeriesModel::finishLoad()
{
    m_iProgress = 80;
    emit loadProgress(m_iProgress);
    m_bLoading = false;
    if (m_Request.matchMode == 0)
        for (int i = 0; i < EntryCount(); ++i)
            if (Box(i))
                emit boxChanged(i);
    emit loadFinished();
}

// Paths are remembered before the series is deleted; a box whose series is already gone keeps the
// paths it has. Removed slots are left out, but index stays the array position: with slot 1
// removed, the items carry 0 and 2.
QVector<SBatchRunItem> CBatchSeriesModel::TakeRunItems()
{
    QVector<SBatchRunItem> items;
    for (int i = 0; i < EntryCount(); ++i) {
        CBatchSeriesBox *box = Box(i);
        if (!box)
            continue;
        if (box->Series())
            box->RememberFilePaths();
        box->DeleteExposureSeries();
        SBatchRunItem item;
        item.index = quint32(i);
        item.title = box->Title();
        item.checked = box->IsChecked() && !box->IsRetired();
        item.paths = box->FilePaths();
        items.append(item);
    }
    return items;
}
