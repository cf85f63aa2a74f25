#pragma once
// Recording stand-ins for what a series reaches outside this library: the
// main window (IExposureSeriesHost) and the alignment family's job runner
// and bitmap measures (IAlignmentJobRunner), and series of seeded
// exposures made in memory.

#include <QMutex>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "core/execution/toolkit/MP_Params.h"
#include "images/AlignmentScheduler.h"
#include "images/ExposureSeriesHost.h"
#include "images/exposureseries.h"
#include "tests/support/WaitFor.h"

namespace seriesfakes {

class CRecordingHost : public IExposureSeriesHost
{
public:
    void EnableSaveProjectAction() override { calls << "save"; }
    int IncrementRecalculationCounter() override
    {
        calls << "counter";
        return ++counter;
    }
    void TimelineSetAllUnselected() override { calls << "timeline"; }
    void UpdateWindowTitle() override { calls << "title"; }
    void FitToScreenOnFirstCalculation() override { calls << "fit"; }
    bool IsPostProcessingDockVisible() const override { return dockVisible; }
    void UpdateCompareWindow() override { calls << "compare"; }
    float HDRCompression() const override { return 0.25f; }
    void ShowCriticalOutOfMemory() override { calls << "oom"; }
    int WeightPresetIndex() const override { return presetIndex; }
    void AlignAndOptimizeFromDialog(CExposureSeries &, CExposure *exposure, bool recalculate) override
    {
        calls << QString("align:%1:%2").arg(exposure ? "e" : "null").arg(recalculate);
    }
    void OnlineStatisticCallCounter(const QString &counter) override { calls << "online:" + counter; }
    void HandleStatisticValue(const QString &counter, int value) override
    {
        calls << QString("stat:%1:%2").arg(counter).arg(value);
    }

    QStringList calls;
    int counter = 0;
    bool dockVisible = false;
    int presetIndex = -1;
};

// One job as the runner saw it.
struct SJobRecord {
    int kind = 0;
    int tag = -1;
    int taskIndex = -1;
    int firstRow = 0, endRow = 0;
    int width = 0, height = 0;
    float blurRadius = 0.0f, blurPasses = 0.0f;
    float strength = 0.0f;
    const void *fusion = nullptr;
    const std::int16_t *weightMap = nullptr;
    long long startSeq = 0, endSeq = 0;
};

class CRecordingRunner : public IAlignmentJobRunner
{
public:
    CRecordingRunner() { CAlignmentThread::SetJobRunner(this); }
    ~CRecordingRunner() override { CAlignmentThread::SetJobRunner(nullptr); }

    int Run(CAlignmentThread &job) override
    {
        SJobRecord r;
        r.kind = job.m_eType;
        r.tag = job.m_iTag;
        r.taskIndex = job.m_iTaskIndex;
        r.firstRow = job.m_iFirstRow;
        r.endRow = job.m_iEndRow;
        r.width = job.m_iWidth;
        r.height = job.m_iHeight;
        r.strength = job.m_fDeGhostStrength;
        r.fusion = job.m_pFusion;
        r.weightMap = job.m_pWeightMap;
        if (job.m_pBlurParams) {
            r.blurRadius = job.m_pBlurParams->p[0][0];
            r.blurPasses = job.m_pBlurParams->p[1][0];
        }
        {
            QMutexLocker lock(&mutex);
            r.startSeq = ++seq;
            ++started;
            maxRunning = std::max(maxRunning, ++running);
        }
        // Holds the job until `gate` jobs have started (or the tests'
        // ceiling has passed), so jobs that run side by side are seen doing
        // so.
        while (gate > 0 && std::chrono::steady_clock::now() < gateDeadline) {
            {
                QMutexLocker lock(&mutex);
                if (started >= gate)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (sleepMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
        QMutexLocker lock(&mutex);
        --running;
        r.endSeq = ++seq;
        jobs.push_back(r);
        return job.m_eType == eDeGhost ? deGhostResult : 0;
    }

    void ConvertToMTB(int, const std::uint16_t *rgb, std::uint8_t *bitmap, int w, int h) override
    {
        // A bitmap whose every byte is the picture's first red value's high byte.
        std::memset(bitmap, rgb[0] >> 8, static_cast<std::size_t>(w) * h);
    }
    void SmoothMTB(int, int, int, int, std::uint8_t *, std::uint8_t *) override {}
    float CalcMTBCongruence(const std::uint8_t *a, const std::uint8_t *b, int, int) override
    {
        return a[0] == b[0] ? 1.0f : congruence;
    }
    float CalcImageCongruenceConstantSrc(int, const std::uint8_t *, std::uint8_t *, std::uint8_t *,
                                         const std::uint16_t *, int, int) override
    {
        return congruence;
    }
    void ConvertToDeGhostMTB(bool, const std::uint16_t *, std::uint8_t *bitmap, int w, int h) override
    {
        std::memset(bitmap, 1, static_cast<std::size_t>(w) * h);
        ++deGhostBitmaps;
    }

    std::vector<SJobRecord> Jobs(int kind) const
    {
        std::vector<SJobRecord> out;
        for (const SJobRecord &r : jobs)
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }

    QMutex mutex;
    std::vector<SJobRecord> jobs;
    long long seq = 0;
    int sleepMs = 0;
    const std::chrono::steady_clock::time_point gateDeadline = testsupport::Deadline();
    int gate = 0;
    int started = 0;
    int running = 0;
    int maxRunning = 0;
    int deGhostResult = 1;
    float congruence = 0.5f;
    int deGhostBitmaps = 0;
};

// An exposure of W x H (preview PW x PH) filled with a constant grey
// `level` (0..65535), at the given average luminance.
inline CExposure *MakeGreyExposure(int W, int H, int PW, int PH, std::uint16_t level, float luminance,
                                   const QString &name = QString())
{
    auto *e = new CExposure();
    e->m_iWidth = W;
    e->m_iHeight = H;
    e->m_iWidthPrev = PW;
    e->m_iHeightPrev = PH;
    if (!e->CreateBuffer()) {
        delete e;
        return nullptr;
    }
    std::fill(e->m_pBuffer, e->m_pBuffer + static_cast<std::size_t>(W) * H * 3, level);
    std::fill(e->m_pBufferPrev, e->m_pBufferPrev + static_cast<std::size_t>(PW) * PH * 3, level);
    e->m_fAvgLuminance = luminance;
    if (!name.isEmpty())
        e->SetFilePath("/photos/" + name);
    return e;
}

// Puts exposures into a series directly (as a project load or a batch box
// does), taking the series size from the first one.
inline void Fill(CExposureSeries &s, const std::vector<CExposure *> &exposures)
{
    for (CExposure *e : exposures) {
        if (s.m_vExposures.isEmpty()) {
            s.m_iWidth = e->m_iWidth;
            s.m_iHeight = e->m_iHeight;
            s.m_iWidthPrev = e->m_iWidthPrev;
            s.m_iHeightPrev = e->m_iHeightPrev;
        }
        s.m_vExposures.append(e);
    }
}

} // namespace seriesfakes
