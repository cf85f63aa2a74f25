#pragma once
// The batch window's list of series boxes and everything that fills it: the
// scan of the source folder, one HDRBatchLoadThread per accepted file,
// started at idle priority in waves of the match mode's size, and the
// assignment of each decoded picture to a box (a box of its own, or the best
// match in the automatic mode). Everything but the decoding runs on the GUI
// thread; the threads report through queued finished() signals. No widget
// is touched: the window follows the model's signals.
//
// Every file the load leaves out gets a log line with its name and the
// reason (not readable, too small, could not be prepared, too dark or too
// bright for the automatic grouping, the matching series already full).

#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <atomic>
#include <memory>
#include <vector>

#include "images/exposureseries.h"
#include "tools/batch/BatchRun.h"
#include "tools/batch/BatchSeriesBox.h"

class CExposureBatch;

// Decodes one file of a load: by its signature (else its extension), with
// the fast JPEG and the embedded RAW preview flags, turned upright by its
// EXIF orientation when the snapshot of the RAW import options says so.
class HDRBatchLoadThread : public QThread
{
    Q_OBJECT
public:
    HDRBatchLoadThread(const QString &path, bool autoRotate);
    ~HDRBatchLoadThread() override = default;

    // Path, decoded bitmap (null until run() loaded it) and the preview
    // luminance (-1: none). The bitmap is the thread's until taken.
    SExposure m_Exposure;
    // Why no bitmap was decoded; empty after a success.
    QString m_sError;
    // Set by the model's stop: run() then returns without decoding.
    std::atomic<bool> m_bAbort{false};

protected:
    void run() override;

private:
    bool m_bAutoRotate;
};

// What a load needs from the window's controls and the options, read on
// the GUI thread when it starts.
struct SBatchLoadRequest {
    QString sourcePath;
    bool recursive = false;
    int extensionMask = 63;
    QString textFilter;
    int matchMode = 1;
    int idealThreads = 1;      // wave size of the automatic mode
    bool autoRotate = false;   // RAW import option "automatische Drehung"
    bool addExtension = false; // options: "automatisch die Datenextension hinzufügen"
    int alignMTBLevels = 4;    // threshold of the automatic grouping
    bool kernelOutput = false; // diagnostic lines on standard output
    // The load threads start at idle priority, so a load never slows the
    // rest of the machine. A busy machine serves idle threads only now and
    // then: the model's tests, which are about its bookkeeping, start them
    // at normal priority to finish in bounded time.
    QThread::Priority threadPriority = QThread::IdlePriority;
};

class CBatchSeriesModel : public QObject
{
    Q_OBJECT
public:
    explicit CBatchSeriesModel(QObject *parent = nullptr);
    // Stops the load and joins its threads.
    ~CBatchSeriesModel() override;

    // ---- Boxes -----------------------------------------------------------
    // The array of boxes; a removed box leaves a null slot, so indices stay.
    int EntryCount() const { return int(m_arrBatchExposureWidgets.size()); }
    CBatchSeriesBox *Box(int index) const;
    // Index of a box, -1 when it is not in the array.
    int IndexOf(const CBatchSeriesBox *box) const;
    // Boxes neither null nor retired.
    int VisibleCount() const;
    // A new box holding the exposure (taken even when null); its index.
    int addBatchExposureSeries(CExposureBatch *exposure);
    // Adds to the box at index; true when accepted (the box then owns it).
    bool appendToBatchExposureSeries(int index, CExposureBatch *exposure);
    // Unticks, hides and frees the box at index (boxRetired).
    void disableBatchExposure(quint32 index);
    // Deletes the box at index; its slot becomes null (boxRemoved).
    void removeBatchExposure(quint32 index);
    // Deletes every box; the array becomes empty (boxesCleared).
    void clearBatchExposures();
    // The opening of a run: every box remembers its file paths and frees
    // its series; the boxes as the run's snapshot takes them.
    QVector<SBatchRunItem> TakeRunItems();

    // ---- Loading -----------------------------------------------------------
    // Scans and starts the first wave; false when nothing is loaded (no
    // accepted file, or no folder). Stops an earlier load first and drops
    // the boxes it filled: only the last requested load fills the list.
    bool startImageLoading(const SBatchLoadRequest &request);
    // Stops the load: no thread runs or starts afterwards, no bitmap leaks.
    void stopImageLoading();
    bool IsLoading() const { return m_bLoading; }
    // Files accepted by the last scan, in load order.
    const QStringList &AcceptedPaths() const { return m_slAccepted; }
    // The files the load passed over since it started or the boxes were
    // cleared, each as "file name: reason" (the log's line).
    const QStringList &LoadFailures() const { return m_slLoadFailures; }
    // The names of the files among them that were passed over as smaller
    // than BatchScan::kMinimumSide pixels on a side.
    const QStringList &TooSmallFiles() const { return m_slTooSmall; }
    // The load threads of the current load (owned).
    int LoadThreadCount() const { return int(m_vecLoadThreads.size()); }
    // Progress of the load, 0..80 (the previews fill the rest).
    int LoadProgress() const { return m_iProgress; }
    // The window's mutex: loading, previews and the start of a run.
    QRecursiveMutex &Mutex() { return m_mutex; }

    // The automatic grouping of one prepared exposure: the index of the box
    // it went to, -1 when it was skipped (the exposure is then deleted).
    int GroupAutomatically(CExposureBatch *exposure, FIBITMAP *bitmap);
    // The grouping threshold for a luminance 0..1 and the MTB level count.
    static float GroupingThreshold(float luminance, int mtbLevels);

signals:
    void statusText(const QString &text);
    void logLine(const QString &text);
    void loadProgress(int percent);
    // More than kMaxPreviewSeries files were accepted: show the large window.
    void manyFilesFound(int count);
    void boxAdded(int index);
    void boxChanged(int index);
    void boxRetired(int index);
    void boxRemoved(int index);
    void boxesCleared();
    // The last file was handled: the previews may start.
    void loadFinished();

private:
    // The completion of a load thread (queued on the GUI thread). The
    // generation tells completions of an earlier load, whose threads are
    // gone, from those of the current one.
    void loadThreadFinished(quint64 generation, HDRBatchLoadThread *thread);
    bool startLoadThreads();
    void finishLoad();
    void skip(const QString &path, const QString &reason);

    std::vector<std::unique_ptr<CBatchSeriesBox>> m_arrBatchExposureWidgets;
    QVector<HDRBatchLoadThread *> m_vecLoadThreads;
    QStringList m_slAccepted;
    QStringList m_slLoadFailures;
    QStringList m_slTooSmall;
    SBatchLoadRequest m_Request;
    bool m_bLoading = false;
    int m_iNumLoaded = 0;
    int m_iNumRunningThreads = 0;
    int m_iProgress = 0;
    quint64 m_uiGeneration = 0;
    QRecursiveMutex m_mutex;
};
