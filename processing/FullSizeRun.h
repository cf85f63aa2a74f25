#pragma once
// A look run at the full size in the background and made small by area:
// the preview's run in preview mode (a look whose small render lacks a
// picture-wide figure of the full size, or is drawn from detail finer than
// its pixel) and the presets dock's full-size cards. A render below the
// full size cannot show such a look; the full size made small is what the
// saved result made small shows.
//
// A run: the full-size picture is copied into the runner's buffer in
// slices between the interface's events, a worker thread takes the core
// (never while another calculation holds it), runs the look on the copy
// and makes the result small by area, and the result is handed back to the
// interface thread (finished). The full-size run records the figures it
// measures, so later small renders of the same photograph and chain take
// them. Stop ends a pending or running run (the cancel request every
// kernel looks at) and waits for its end; a stopped run's result, or one of
// a run that a later Start replaced, is never handed back.
//
// While a run holds the core, any other thread that asks for the core
// makes it end soon (the core lock's yield); a run ended so starts afresh
// once the interface is idle, a few times at most for one Start.
//
// Every runner of the process shares ONE full-size picture: one run at a
// time holds it, from its Start to its end (the core lock would serialise
// the runs anyway). Who wins when two want it: the run of the higher rank.
// The preview's run (ePreview), which the user is looking at, ends a card's
// run (eCard) that holds the picture and takes it; a card's run asked for
// while the preview's run holds the picture is not started (Start says
// eBusy) and the dock asks again later. Of two runs of one rank the later
// Start wins. The buffers are kept for the next run: the full-size picture
// (shared) and the small result (each runner's own).

#include "processing/PostProcessing.h"

#include <QObject>
#include <QSize>
#include <QTimer>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CFullSizeRun : public QObject
{
    Q_OBJECT
public:
    // The runner's rank: which run wins the shared full-size picture.
    enum ERank { eCard = 0, ePreview = 1 };
    enum EStart {
        eStarted,
        eBusy,   // a run of a higher rank holds the picture: ask again later
        eRefused // no larger picture, no source or no memory for the run
    };
    // The picture to start from; asked anew at every slice of the copy, and
    // a run whose picture went away or moved ends.
    using SourceFunction = std::function<const unsigned short *()>;

    explicit CFullSizeRun(ERank rank, QObject *parent = nullptr);
    ~CFullSizeRun() override;
    CFullSizeRun(const CFullSizeRun &) = delete;
    CFullSizeRun &operator=(const CFullSizeRun &) = delete;

    // The look of `preset` with `settings` run at the full size on `picture`
    // (`full`; it holds the photograph on entry and the result on return)
    // and made small by area into `small` (`size`, RGB48, rows packed), on
    // the calling thread. The core must be the caller's. False when the run
    // was cancelled or a step had no memory (`small` is then no result).
    static bool Render(CPostProcessing &preset, const SPostProcessingSettings &settings, unsigned short *picture,
                       QSize full, unsigned short *small, QSize size);

    // Stops this runner's run, then starts one of `preset` with `settings`
    // on the picture of `full` that `source` gives, for a result of `size`
    // (smaller than `full` on one side at least), on behalf of `owner`
    // (only compared).
    EStart Start(const CPostProcessing &preset, const SPostProcessingSettings &settings, SourceFunction source,
                 QSize full, QSize size, const void *owner = nullptr);
    // Stops a pending or running run and returns once it has ended; its
    // result is dropped.
    void Stop();
    // Stop, and gives the buffers back (the shared picture when no other
    // runner's run holds it).
    void Release();

    // A run is pending (its picture being copied) or running.
    bool IsBusy() const;
    // The worker holds the core for its run (tests wait for this).
    bool IsRunning() const;
    // What a run or a result is for; null when there is none.
    const void *Owner() const { return m_pOwner; }
    // The picture the run started from.
    const unsigned short *SourceAtStart() const { return m_pSourceAtStart; }
    // A finished run's result, until it is taken or dropped.
    bool HasResult() const { return m_bResult; }
    const unsigned short *Result() const { return m_Small.data(); }
    QSize ResultSize() const { return m_Size; }
    // Drops the result (after it was shown, or when it is stale).
    void DropResult();
    // The last run ended without a result because other threads kept
    // asking for the core (it gave way and started afresh as often as it
    // may); its owner is still set while `ended` is emitted.
    bool GaveWay() const { return m_bGaveWay; }

signals:
    // A run ended with a result (HasResult).
    void finished();
    // A run ended, with a result or without (after finished); not for a
    // stopped run.
    void ended();

private:
    void begin();
    void copySlice();
    void startWorker();
    void work(std::uint64_t generation);
    void workEnded(std::uint64_t generation, bool whole, bool yielded);
    void endHold();
    void join();
    static void yieldCore();

    const ERank m_eRank;
    SourceFunction m_Source;
    std::unique_ptr<CPostProcessing> m_pPreset;
    SPostProcessingSettings m_Settings;
    QSize m_Full, m_Size;
    const void *m_pOwner = nullptr;
    const unsigned short *m_pSourceAtStart = nullptr;
    std::size_t m_uiCopiedRows = 0;
    QTimer m_CopyTimer;
    bool m_bResult = false;
    int m_iRestarts = 0;
    bool m_bGaveWay = false;

    std::vector<unsigned short> m_Small;

    std::thread m_Thread;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_bCancel = false;  // the run is to end
    bool m_bHolding = false; // the worker holds the core and runs
    bool m_bYielded = false; // it ended because another thread asked for the core
    std::uint64_t m_uiGeneration = 0;
};
