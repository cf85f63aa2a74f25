// Parallel image loader.

#include "images/imageloader.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/analysis/MP_lumstats.h"
#include "gui/base/HDRProgressThread.h"
#include "images/ImageFileAccess.h"
#include "images/exposure.h"

// The import options are fetched here, in the thread that queues the job, and not in run().
CLoadThread::CLoadThread(const QString &path, bool load)
    : m_sFilePath(path), m_bLoad(load), m_Options(GetRawImportOptions())
{
}

// Reports through members instead of a return value: m_sError on failure, m_bReadable after a
// successful check, m_pBitmap after a load. The loader reads them once the thread has finished.
void CLoadThread::run()
{
    // Needed for the console lines only; the file functions get the QString.
    const QByteArray path8 = QFile::encodeName(m_sFilePath);
    const FREE_IMAGE_FORMAT format = MP_FreeImage_GetReadableFormat(m_sFilePath);
    if (format == FIF_UNKNOWN) {
        m_sError = CExposure::ExtractFileName(m_sFilePath) + ": " +
                   QCoreApplication::translate("CLoadThread", "Datei ist kein Bild");
        HDRProgressThread::AddMessage(1, m_sError, 2);
        return;
    }
    if (!m_bLoad) {
        // A format known only from the name (a text file called .jpg, a
        // missing file) is confirmed by reading the file's header.
        if (MP_FreeImage_GetFileType(m_sFilePath, 0) == FIF_UNKNOWN) {
            // Where the format supports it, just the header is read, which is enough to tell
            // whether the file is an image. Other formats are loaded with default flags.
            const int flags = FreeImage_FIFSupportsNoPixels(format) ? FIF_LOAD_NOPIXELS : 0;
            if (!MP_FreeImage_Load(format, m_sFilePath, flags)) {
                m_sError = CExposure::ExtractFileName(m_sFilePath) + ": " +
                           QCoreApplication::translate("CLoadThread", "Datei ist kein Bild");
                HDRProgressThread::AddMessage(1, m_sError, 2);
                return;
            }
        }
        m_bReadable = true;
        return;
    }
    const double start = MP_UI_GetActualTime();
    FiBitmapPtr bitmap;
    QString reason;
    // Only this branch passes the address of m_fPreviewLuminance; for other files the member keeps
    // its initial value.
    if (format == FIF_RAW && m_Options.matchCameraPreview) {
        bitmap = LoadImageToFiBitmap(m_sFilePath, &m_fPreviewLuminance, true, &reason);
        if (MP_UI_GetShowExecuteKernelOutput())
            std::printf("%8.2f ms PrvLumLoad: %s - PrevLum:%f \n", MP_UI_CalcTimeDifference(start), path8.constData(),
                        m_fPreviewLuminance);
    } else {
        bitmap = LoadImageToFiBitmap(m_sFilePath, nullptr, false, &reason);
    }
    if (MP_UI_GetShowExecuteKernelOutput())
        std::printf("%8.2f ms       Load: %s\n", MP_UI_CalcTimeDifference(start), path8.constData());
    if (!bitmap) {
        // The decoder's own words say what is wrong with the file (cut
        // short, unreadable data); they are passed on as they stand.
        m_sError = CExposure::ExtractFileName(m_sFilePath) + ": " +
                   QCoreApplication::translate("IExposure", "Datei konnte nicht geladen werden.");
        if (!reason.isEmpty())
            m_sError += " (" + reason.trimmed() + ")";
        HDRProgressThread::AddMessage(1, m_sError, 2);
        return;
    }
    // Rotation happens in the worker thread too, so the bitmap handed over by Collect is already
    // upright if autoRotate asks for it.
    m_pBitmap = RotateFreeImageByExifOrientation(std::move(bitmap), m_Options.autoRotate);
}

CImageLoader::CImageLoader() : m_iMaxThreads(QThread::idealThreadCount()) {}

// Waits for running threads before the results go.
CImageLoader::~CImageLoader()
{
    DestroyThreads();
    // Bitmaps that no caller took are freed here with their owners.
    m_vecBitmaps.clear();
}

// Only creates the job; Load or LoadNext starts it. The list owns the raw pointer until
// DestroyThreads or LoadNext deletes it.
void CImageLoader::Enqueue(const QString &path, bool load) { m_vecThreads.append(new CLoadThread(path, load)); }

bool CImageLoader::HasNext() const
{
    // Neither running nor finished means not started yet. Null slots are jobs that LoadNext has
    // already collected and deleted.
    for (const CLoadThread *t : m_vecThreads)
        if (t && !t->isRunning() && !t->isFinished())
            return true;
    return false;
}

// Null slots count as finished, and an empty queue gives true, so Load returns without starting
// anything.
bool CImageLoader::AllFinished() const
{
    for (const CLoadThread *t : m_vecThreads)
        if (t && !t->isFinished())
            return false;
    return true;
}

void CImageLoader::UpdateProgressBar() const
{
    if (m_vecThreads.isEmpty())
        return;
    int done = 0;
    // Jobs consumed by LoadNext still count as done because their slots remain: two of eight give
    // 0.25.
    for (const CLoadThread *t : m_vecThreads)
        if (!t || t->isFinished())
            ++done;
    HDRProgressThread::AddMessage(1, static_cast<float>(done) / static_cast<float>(m_vecThreads.size()));
}

void CImageLoader::DestroyThreads()
{
    for (CLoadThread *t : m_vecThreads) {
        if (t) {
            // A QThread must not be destroyed while it runs. For a job that was never started,
            // wait returns at once.
            t->wait();
            delete t;
        }
    }
    m_vecThreads.clear();
}

// Appends to three lists in step, so one index means the same file in all of them; failed files
// get an entry too. m_Errors holds failures only and does not share that index. The bitmap is
// moved out, so call this once per finished thread and before deleting it.
void CImageLoader::Collect(CLoadThread *thread)
{
    m_vecBitmaps.push_back(std::move(thread->m_pBitmap));
    m_vecReadable.push_back(thread->m_bReadable);
    m_vecLuminances.append(thread->m_fPreviewLuminance);
    if (!thread->m_sError.isEmpty())
        m_Errors.append(thread->m_sError);
}

// Works in waves of at most m_iMaxThreads jobs: ten files with a limit of four run as 4, 4 and 2.
// The pass after the last wave finds everything finished, collects the results and returns.
void CImageLoader::Load()
{
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::AddMessage(1, QCoreApplication::translate("CImageLoader", "Ladevorgang"), 0);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bilder laden"));
    m_vecWaveSizes.clear();
    for (;;) {
        if (AllFinished()) {
            // Collecting in queue order, not in order of completion, ties each result index to the
            // order of Enqueue calls.
            for (CLoadThread *t : m_vecThreads)
                if (t)
                    Collect(t);
            DestroyThreads();
            return;
        }
        int started = 0;
        QVector<CLoadThread *> wave;
        for (CLoadThread *t : m_vecThreads) {
            if (!t || t->isRunning() || t->isFinished())
                continue;
            const QString verb = t->m_bLoad ? QCoreApplication::translate("CImageLoader", "Lade Bild")
                                            : QCoreApplication::translate("CImageLoader", "Prüfe Datei");
            HDRProgressThread::AddMessage(1, verb + ": " + CExposure::ExtractFileName(t->m_sFilePath), 0);
            t->start(QThread::InheritPriority);
            wave.append(t);
            ++started;
            // A limit of 0 or less puts all pending jobs into one wave.
            if (m_iMaxThreads > 0 && started >= m_iMaxThreads)
                break;
        }
        if (started > 0)
            m_vecWaveSizes.append(started);
        // The next wave starts only when the slowest job of this one is done. Jobs that finish
        // early are already counted in the progress, as it looks at the whole queue.
        for (CLoadThread *t : wave) {
            t->wait();
            UpdateProgressBar();
        }
    }
}

// Processes the first pending job and blocks until it is done, so a caller can use each result
// before asking for the next one.
void CImageLoader::LoadNext()
{
    HDRProgressThread::OpenCategory(1, false);
    HDRProgressThread::SetTitle(QCoreApplication::translate("ProgressWindowTitle", "Bilder laden"));
    for (int i = 0; i < m_vecThreads.size(); ++i) {
        CLoadThread *t = m_vecThreads[i];
        if (!t || t->isRunning() || t->isFinished())
            continue;
        if (i == 0)
            HDRProgressThread::AddMessage(1, QCoreApplication::translate("CImageLoader", "Ladevorgang"), 0);
        HDRProgressThread::AddMessage(
            1, QCoreApplication::translate("CImageLoader", "Lade Bild") + ": " + CExposure::ExtractFileName(t->m_sFilePath), 0);
        t->start(QThread::InheritPriority);
        t->wait();
        Collect(t);
        UpdateProgressBar();
        delete t;
        // The slot is emptied, not removed: the loop skips it from now on and the list size stays
        // the total for the progress bar.
        m_vecThreads[i] = nullptr;
        return;
    }
    // Nothing pending: nothing to collect.
}

// The loader keeps ownership of the bitmap. A file that was merely checked has none, so a readable
// one yields the marker, which tells success apart from failure and must not be used as a picture.
FIBITMAP *CImageLoader::GetBitmap(int index) const
{
    if (index < 0 || index >= ResultCount())
        return nullptr;
    if (m_vecBitmaps[static_cast<std::size_t>(index)])
        return m_vecBitmaps[static_cast<std::size_t>(index)].get();
    return m_vecReadable[static_cast<std::size_t>(index)] ? CheckedMarker() : nullptr;
}

FiBitmapPtr CImageLoader::TakeBitmap(int index)
{
    if (index < 0 || index >= ResultCount())
        return nullptr;
    // Ownership passes to the caller. The emptied entry stays, so other indexes do not shift, and
    // a second call for the same index returns null.
    return std::move(m_vecBitmaps[static_cast<std::size_t>(index)]);
}

float CImageLoader::GetLuminance(int index) const
{
    // Here -1 means there is no such result.
    if (index < 0 || index >= m_vecLuminances.size())
        return -1.0f;
    return m_vecLuminances[index];
}
