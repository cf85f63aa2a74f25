#pragma once
// The full-size card of a look drawn from detail finer than a card's pixel
// (the kernel catalogue's flag): the look is run at the full size on the
// photograph and the result made small by area to the card, so the card is
// the saved result made small, whatever the machine's load. The dock shows
// its cheap card first; this run replaces it when done.
//
// The run is made off the interface thread, one card at a time: the
// photograph is copied into the run's own buffer in slices between the
// interface's events, a worker thread takes the core (never while another
// calculation holds it) and runs the look, and the result is handed back to
// the interface thread. Stop ends a pending or running run (the cancel
// request every kernel looks at) and waits for its end; a stopped run's
// result is never handed back. The run's buffers are kept for the next
// card: one picture of the photograph's size, one of the card's.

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

namespace presetthumbs {

// The look of `preset` with `settings` run at the full size on `picture`
// (`full`; it holds the photograph on entry and the result on return) and
// made small by area into `small` (`card`, RGB48, rows packed). The core
// must be the caller's (one run at a time). False when the run was
// cancelled or a step had no memory (`small` is then no result).
bool RenderFullSizeCard(CPostProcessing &preset, const SPostProcessingSettings &settings, unsigned short *picture,
                        QSize full, unsigned short *small, QSize card);

} // namespace presetthumbs

class CPresetCardFullSize : public QObject
{
    Q_OBJECT
public:
    // The photograph to start from; asked anew at every slice of the copy,
    // and a run whose photograph went away or moved ends.
    using SourceFunction = std::function<const unsigned short *()>;

    explicit CPresetCardFullSize(QObject *parent = nullptr);
    ~CPresetCardFullSize() override;
    CPresetCardFullSize(const CPresetCardFullSize &) = delete;
    CPresetCardFullSize &operator=(const CPresetCardFullSize &) = delete;

    // Stops any run, then starts the full-size card of `preset` with
    // `settings` on the photograph of `full` that `source` gives, for a card
    // of `card`, on behalf of `owner` (the card; only compared). False (and
    // nothing started) without a photograph larger than the card or without
    // the memory for the run's picture.
    bool Start(const CPostProcessing &preset, const SPostProcessingSettings &settings, SourceFunction source,
               QSize full, QSize card, const void *owner);
    // Stops a pending or running run and returns once it has ended; its
    // result is dropped.
    void Stop();
    // Stop, and gives the run's buffers back.
    void Release();

    // A run is pending (its picture being copied) or running.
    bool IsBusy() const;
    // The card a run or a result is for; null when there is none.
    const void *Owner() const { return m_pOwner; }
    // The photograph the run started from.
    const unsigned short *SourceAtStart() const { return m_pSourceAtStart; }
    // A finished run's result, until it is taken or dropped.
    bool HasResult() const { return m_bResult; }
    const unsigned short *Result() const { return m_Small.data(); }
    QSize ResultSize() const { return m_Card; }
    // Drops the result (after it was shown, or when it is stale).
    void DropResult();

signals:
    // A run ended with a result (HasResult).
    void finished();

private:
    void copySlice();
    void work(std::uint64_t generation);
    void ended(std::uint64_t generation, bool whole);
    void join();

    SourceFunction m_Source;
    std::unique_ptr<CPostProcessing> m_pPreset;
    SPostProcessingSettings m_Settings;
    QSize m_Full, m_Card;
    const void *m_pOwner = nullptr;
    const unsigned short *m_pSourceAtStart = nullptr;
    std::size_t m_uiCopiedRows = 0;
    QTimer m_CopyTimer;
    bool m_bResult = false;

    unsigned short *m_pFullBuffer = nullptr;
    std::size_t m_uiFullBytes = 0;
    std::vector<unsigned short> m_Small;

    std::thread m_Thread;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_bCancel = false;  // the run is to end
    bool m_bHolding = false; // the worker holds the core and runs
    std::uint64_t m_uiGeneration = 0;
};
