#pragma once
// The preview's full-size run in the background. In preview mode a change
// is calculated at the preview's size, which is fast; a look whose small
// render lacks what only the full size holds (a picture-wide figure such as
// a glow's peak or the black and white points) then shows another picture
// than the one that is saved. After such a fast render the main window
// starts this run: the full-size picture is copied into a buffer of the
// run's own (in slices between the interface's events), the look runs on
// it at the full size on a worker thread, and its result is made small by
// area to the preview's size and handed back to the interface thread,
// which replaces the preview with it. The full-size run records the
// figures it measures, so later small renders of the same photograph and
// chain take them.
//
// One run at a time, and the run gives way to everything else: the next
// change stops it (Stop: the cancel request every kernel looks at, then the
// run's end is awaited), and while it holds the core any other thread that
// asks for the core makes it end soon (the core lock's yield); a run ended
// so starts again once the interface is idle. A result whose run was
// stopped or whose settings changed meanwhile is never shown. The run's
// buffers are its own and kept for the next run: one full-size picture
// and one of the preview's size.

#include "processing/PostProcessing.h"

#include <QObject>
#include <QSize>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CFullSizePreview : public QObject
{
    Q_OBJECT
public:
    // `source` gives the full-size picture to start from; it is asked anew
    // at every slice of the copy, and a run whose source went away or moved
    // ends. `show` gets the result of the preview's size on the interface
    // thread.
    using SourceFunction = std::function<const unsigned short *()>;
    using ShowFunction = std::function<void(const unsigned short *picture, QSize size)>;

    explicit CFullSizePreview(ShowFunction show, QObject *parent = nullptr);
    ~CFullSizePreview() override;
    CFullSizePreview(const CFullSizePreview &) = delete;
    CFullSizePreview &operator=(const CFullSizePreview &) = delete;

    // Stops any run, then starts one of `preset` with `settings` on the
    // full-size picture of `full` that `source` gives, for a preview of
    // `preview`. False (and nothing started) when the sizes do not make a
    // smaller preview or the memory for the run's picture is not there.
    bool Start(const CPostProcessing &preset, const SPostProcessingSettings &settings, SourceFunction source,
               QSize full, QSize preview);
    // Stops a pending or running run and returns once it has ended; its
    // result is never shown.
    void Stop();
    // Stop, and gives the run's buffers back.
    void Release();

    // A run is pending (its picture being copied) or running.
    bool IsBusy() const;
    // The worker holds the core for its run (tests wait for this).
    bool IsRunning() const;

signals:
    // The preview was replaced by a run's result.
    void previewReplaced();

private:
    void copySlice();
    void startWorker();
    void work(std::uint64_t generation);
    void finished(std::uint64_t generation, bool whole, bool yielded);
    void join();
    static void yieldCore();

    ShowFunction m_Show;
    SourceFunction m_Source;
    std::unique_ptr<CPostProcessing> m_pPreset;
    SPostProcessingSettings m_Settings;
    QSize m_Full, m_Preview;
    const unsigned short *m_pSourceAtStart = nullptr;
    std::size_t m_uiCopiedRows = 0;
    QTimer m_CopyTimer;

    // The run's own pictures, kept for the next run.
    unsigned short *m_pFullBuffer = nullptr;
    std::size_t m_uiFullBytes = 0;
    std::vector<unsigned short> m_Small;

    std::thread m_Thread;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_bCancel = false;   // the run is to end
    bool m_bHolding = false;  // the worker holds the core and runs
    bool m_bYielded = false;  // it ended because another thread asked for the core
    std::atomic<std::uint64_t> m_uiGeneration{0};
};
