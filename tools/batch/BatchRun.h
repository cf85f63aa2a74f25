#pragma once
// A batch processing run. Opening a run takes, on the GUI thread, one
// snapshot of everything the run depends on: the boxes (index, title, tick,
// file paths), the output extension and target folder, the HDR mode, the
// chosen preset with the panel settings of the post-processing dock
// (FillSettings), the fusion operator and its values, the luminance
// weights, the writer's options and the RAW import options. The worker,
// HDRBatchProcessThread, reads only that snapshot: it loads each ticked
// series afresh at full size into a series of its own (never the main
// window's), runs the fusion and the preset on it, writes the result under
// a name reserved for it alone (temporary file, synced, renamed), and hands
// every effect on the window back as a queued signal.

#include <QString>
#include <QStringList>
#include <QRecursiveMutex>
#include <QThread>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "images/FiBitmap.h"
#include "images/ImageWriter.h"
#include "images/RawImportOptions.h"
#include "images/exposureseries.h"
#include "processing/PostProcessing.h"
#include "processing/PostProcessingServices.h"

// The progress category of batch processing.
inline constexpr unsigned kBatchProgressCategory = 11;

// One box as the run sees it.
struct SBatchRunItem {
    quint32 index = 0;   // position in the window's array of boxes
    QString title;       // the output file's base name
    bool checked = false;
    QStringList paths;   // the series' files, in series order
};

struct SBatchRunSnapshot {
    // Every box of the array that is not empty, in array order; the run
    // walks them from the last (shown at the top) to the first.
    QVector<SBatchRunItem> items;
    // Length of the array (empty slots included): the progress fraction
    // after box i is 1 - i / entryCount.
    int entryCount = 0;
    QString extension;    // ".jpg", ".tif32", ...
    QString targetFolder;
    int hdrMode = 0;      // non-zero: 32-bit fusion output

    // The preset of the chosen card (a copy) and the dock's panel values.
    std::shared_ptr<const CPostProcessing> preset;
    SPostProcessingSettings ppSettings;
    // The fusion operator of the HDR operator dock (empty: the series' own).
    QString fusionKernelName;
    std::vector<float> fusionParameters; // FUSION_PARAMETERS x FUSION_VALUES, or empty

    float luminanceR = 0.3333f, luminanceG = 0.3333f, luminanceB = 0.3333f;
    SImageWriterOptions writer;
    SRawImportOptions raw;
    bool kernelOutput = false;
    // The files of the source folder that the window's load passed over,
    // each as "file name: reason" (cut short, unreadable, ...). They never
    // became a box, yet the run's summary counts them as failed.
    QStringList loadFailures;

    // Checked boxes.
    int CheckedCount() const;
};

// The result of one series at full size.
struct SBatchResult {
    // Post-processing mode: the 16-bit RGB result (owned by the engine's
    // class-wide buffer or by `owned`), its size and the master's path.
    const std::uint16_t *image = nullptr;
    std::vector<std::uint16_t> owned;
    int width = 0;
    int height = 0;
    QString masterPath;
    // HDR mode: the 32-bit float fusion.
    FiBitmapPtr hdr;
    // Why there is no result; empty on success. `outOfMemory` when the
    // reason is a failed allocation.
    QString error;
    bool outOfMemory = false;
    // Files of the series that could not be loaded (the rest was used).
    QStringList notes;
    // Held while the result lies in the engine's class-wide buffer: no
    // other calculation may replace it before it is written.
    std::unique_lock<std::recursive_mutex> coreLock;
};

// How a series becomes its result; the default loads, fuses and runs the
// preset, tests put in a fake.
class IBatchCalculator
{
public:
    virtual ~IBatchCalculator() = default;
    // Full size: the run always asks for it, whatever the program's
    // preview setting says.
    virtual SBatchResult Calculate(const SBatchRunSnapshot &snapshot, const SBatchRunItem &item, bool fullSize) = 0;
    // The run names the series it calculates next while it calculates the
    // current one: a calculator may start reading its files (on a thread of
    // its own) for the Calculate of that item that follows. DropReadAhead
    // ends and discards such a read (the run is over). Default: nothing is
    // read ahead.
    virtual void ReadAhead(const SBatchRunSnapshot &snapshot, const SBatchRunItem &item)
    {
        Q_UNUSED(snapshot);
        Q_UNUSED(item);
    }
    virtual void DropReadAhead() {}
};

// The real calculation: a host-free series loaded from the item's paths
// with the snapshot's RAW import options, its fusion with the snapshot's
// operator, in post-processing mode the preset with the snapshot's panel
// values, the series itself building the protect masks.
//
// Reading ahead, the files of the next series are decoded on a thread of
// their own with the snapshot's import options (one series ahead at most);
// its Calculate takes the decoded pictures, exactly those it would have
// read itself.
class CBatchCalculator : public IBatchCalculator
{
public:
    CBatchCalculator();
    ~CBatchCalculator() override;
    SBatchResult Calculate(const SBatchRunSnapshot &snapshot, const SBatchRunItem &item, bool fullSize) override;
    void ReadAhead(const SBatchRunSnapshot &snapshot, const SBatchRunItem &item) override;
    void DropReadAhead() override;

private:
    struct SReadAhead;
    std::unique_ptr<SReadAhead> m_pAhead;
};

namespace BatchRun {

// "%1/%2 abgeschlossen", then " - geschätze Restzeit: " with minutes and
// seconds when any remain (texts translated in "HDRBatchProcessThread").
// accumulatedMs: time of the `done` series handled so far.
QString ProgressText(int done, int total, double accumulatedMs);

// Reserves the output file for a series: base + extension in the folder,
// or, when that name (as written: ".tif32" is written as ".tif") exists or
// is reserved for a series still being written, base + "_0" + extension,
// "_1", ...; nothing is made on the disk (the write creates the file when
// it is whole, never over another file). The reserved path (with the
// extension as given, for the writer) in `path`; false with the reason in
// `error` when no name is free.
bool ReserveOutputName(const QString &folder, const QString &base, const QString &extension, QString *path,
                       QString *error);
// Frees a reservation once its write ended, written or not.
void ReleaseOutputName(const QString &path);

// The end of a run with failures: "%1 von %2 fehlgeschlagen:" (translated
// in "HDRBatchProcessThread") with the number of failed files and of all
// files, then one line per failed file ("file name: reason").
QString FailureSummary(int total, const QStringList &failedFiles);

// Why a target folder cannot take a run's output; empty when it can
// (absolute, existing, a folder, writable).
QString TargetFolderProblem(const QString &folder);

// The base name of a box title as a plain file name: separators, ".." and
// control characters replaced, never empty.
QString PlainFileName(const QString &title);

} // namespace BatchRun

// The worker. A run with failed files (the snapshot's load failures
// included) ends with their summary as an error: the progress window then
// stays open with it until the user closes the window.
//
// The run is a pipeline one series deep either way: while series k is
// calculated, the files of the next ticked series are read (the
// calculator's ReadAhead) and the result of the series before is encoded
// and written on a thread of its own (8- and 16-bit formats; the float
// ones are written at once). Everything the run reports about a series (its
// messages, its file, the progress, its box retired) comes once the series
// before is reported, in the order of the boxes as without the pipeline.
class HDRBatchProcessThread : public QThread
{
    Q_OBJECT
public:
    // The calculator is not owned; null: the real one.
    explicit HDRBatchProcessThread(SBatchRunSnapshot snapshot, IBatchCalculator *calculator = nullptr,
                                   QObject *parent = nullptr);
    ~HDRBatchProcessThread() override;

    const SBatchRunSnapshot &Snapshot() const { return m_Snapshot; }
    // The user's cancel: the series in work is finished and saved, the run
    // stops before the next box. The first request reports "Wird
    // abgebrochen" and returns true; later ones do nothing.
    bool RequestCancel();
    bool IsCancelRequested() const { return m_bCancelRequested.load(); }

    // What the run did, readable after finished().
    QStringList SavedFiles() const;
    // Series without a result.
    int FailedCount() const { return m_iFailed.load(); }

signals:
    // The box at index was handled (or passed over): the window retires it.
    void removeBatchExposure(quint32 index);
    // A line for the window's log (level 0 information, 1 warning, 2 error),
    // also reported to the progress window.
    void logMessage(const QString &text, int level);
    // A result file was written.
    void seriesSaved(quint32 index, const QString &path);
    // Progress: the text after a series and the fraction 0..1.
    void progressText(const QString &text);
    void progressFraction(float fraction);

protected:
    void run() override;

private:
    class CWriteBehind;
    // Calculates the series and hands its file to behind, with then(saved)
    // to run once it is written (then(false) when the series gave no file);
    // the files that failed (all of a failed series, the unloadable ones of
    // a series made without them) are added to failedFiles as "file name:
    // reason" when the series is reported.
    void ProcessItem(const SBatchRunItem &item, QStringList &failedFiles, CWriteBehind &behind,
                     const std::function<void(bool)> &then);
    void Report(const QString &text, int level);

    SBatchRunSnapshot m_Snapshot;
    IBatchCalculator *m_pCalculator;
    std::unique_ptr<CBatchCalculator> m_pOwnCalculator;
    std::atomic<bool> m_bCancelRequested{false};
    std::atomic<int> m_iFailed{0};
    mutable QRecursiveMutex m_ResultMutex;
    QStringList m_slSaved;
    // The pixels of the file being prepared and written, reused.
    std::vector<unsigned char> m_vWriteStore;
};

class HDRProgressThread;

// One run at a time: the progress object (category 11, locked) and the
// worker of a run, created together and deleted together when the worker
// has finished. A second start while a run exists is refused, also when
// the progress display is off and no window blocks the user.
class CBatchRunControl : public QObject
{
    Q_OBJECT
public:
    explicit CBatchRunControl(QObject *parent = nullptr);
    // Cancels a run and joins its worker.
    ~CBatchRunControl() override;

    // Opens a run over the snapshot; false (nothing started) while a run
    // exists. The calculator (not owned) must outlive the run; null: real.
    bool Start(SBatchRunSnapshot snapshot, IBatchCalculator *calculator = nullptr);
    bool IsRunning() const { return m_pBatchProcessThread != nullptr; }
    // The user's cancel (progressCancelRequested).
    void Cancel();
    HDRBatchProcessThread *Thread() const { return m_pBatchProcessThread; }
    HDRProgressThread *ProgressThread() const { return m_pProgressThread; }
    // Blocks until the run's worker has ended (tests, closing).
    void Wait();

signals:
    // The run ended; progress object and worker are gone. The saved files.
    void runFinished(const QStringList &savedFiles);

private:
    void batchProcessFinished();

    HDRProgressThread *m_pProgressThread = nullptr;
    HDRBatchProcessThread *m_pBatchProcessThread = nullptr;
};
