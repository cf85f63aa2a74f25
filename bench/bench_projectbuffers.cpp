// Saving and loading a 24-megapixel exposure into a project's data folder
// (image file and manual weight map, as the series' save and load jobs do)
// in 1, 2 and 8 parts, raw and compressed, in MB/s of buffer bytes. Beside
// them: one-thread zlib compress2 of the image at the same level, and a plain
// write of the image to one file.

#include "BenchCommon.h"

#include "core/runtime/MP_settings.h"
#include "images/AlignmentScheduler.h"
#include "images/exposure.h"
#include "images/exposureseries.h"

#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

#include <memory>

namespace {

// A photograph-like picture: smooth gradients with low seeded noise, which
// compresses about as well as real pictures do (pure noise would not).
std::unique_ptr<CExposure> MakeExposure()
{
    auto e = std::make_unique<CExposure>();
    e->m_iWidth = mpbench::kWidth;
    e->m_iHeight = mpbench::kHeight;
    e->m_iWidthPrev = 600;
    e->m_iHeightPrev = 400;
    if (!e->CreateBuffer())
        return nullptr;
    std::uint32_t s = 4711;
    for (int y = 0; y < mpbench::kHeight; ++y) {
        std::uint16_t *row = e->m_pBuffer + std::size_t(y) * mpbench::kWidth * 3;
        for (int x = 0; x < mpbench::kWidth; ++x) {
            s = s * 1664525u + 1013904223u;
            const int noise = int(s >> 26); // 0..63
            row[3 * x + 0] = std::uint16_t(x * 10 + noise);
            row[3 * x + 1] = std::uint16_t(y * 15 + noise);
            row[3 * x + 2] = std::uint16_t((x + y) * 6 + noise);
        }
    }
    std::fill(e->m_pMWeight, e->m_pMWeight + mpbench::kPixels, std::uint16_t(0));
    return e;
}

CExposure *Exposure()
{
    static std::unique_ptr<CExposure> e = MakeExposure();
    return e.get();
}

constexpr double kExposureBytes = double(mpbench::kPixels) * (6 + 2);

struct CoreScope {
    CoreScope(int parts, int compression)
        : threads(parts), compression(MP_UI_GetBufferCompressionMode()), multithreading(MP_UI_GetUseMultithreadingMode())
    {
        MP_UI_SetBufferCompressionMode(compression);
        MP_UI_SetUseMultithreadingMode(1);
    }
    ~CoreScope()
    {
        MP_UI_SetBufferCompressionMode(compression);
        MP_UI_SetUseMultithreadingMode(multithreading);
    }
    mpbench::CoreThreads threads;
    int compression, multithreading;
};

void SetRate(benchmark::State &state, double bytes)
{
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
}

int RunJob(EAlignmentType kind, CExposure *e, const QString &dir)
{
    CAlignmentScheduler scheduler(1);
    CAlignmentThread *job = scheduler.Enqueue(kind);
    job->m_pExposure = e;
    job->m_sFileName = CExposureSeries::ImageFilePath(dir, 0);
    job->m_sFileName2 = CExposureSeries::WeightMapFilePath(dir, 0);
    job->m_iCompressionFlags = CExposureSeries::PROJECT_SAVE_MODE;
    scheduler.Process();
    return job->m_iResult;
}

// range(0): parts (worker threads), range(1): compression off/on.
void BM_SaveExposure(benchmark::State &state)
{
    CoreScope core(int(state.range(0)), int(state.range(1)));
    QTemporaryDir dir;
    CExposure *e = Exposure();
    for (auto _ : state)
        if (RunJob(eSaveExposureData, e, dir.path()) != 0)
            state.SkipWithError("save failed");
    SetRate(state, kExposureBytes);
}

void BM_LoadExposure(benchmark::State &state)
{
    CoreScope core(int(state.range(0)), int(state.range(1)));
    QTemporaryDir dir;
    CExposure *e = Exposure();
    if (RunJob(eSaveExposureData, e, dir.path()) != 0) {
        state.SkipWithError("save failed");
        return;
    }
    CExposure target;
    target.m_iWidth = e->m_iWidth;
    target.m_iHeight = e->m_iHeight;
    target.m_iWidthPrev = e->m_iWidthPrev;
    target.m_iHeightPrev = e->m_iHeightPrev;
    if (!target.CreateBuffer()) {
        state.SkipWithError("no memory");
        return;
    }
    for (auto _ : state)
        if (RunJob(eLoadExposureData, &target, dir.path()) != 0)
            state.SkipWithError("load failed");
    SetRate(state, kExposureBytes);
}

// The reference: zlib's compress2 on one thread over the image, at the
// level qCompress uses for the core's compression level.
void BM_ZlibCompress2OneThread(benchmark::State &state)
{
    const CExposure *e = Exposure();
    const uLong bytes = uLong(mpbench::kPixels * 6);
    std::vector<Bytef> out(compressBound(bytes));
    for (auto _ : state) {
        uLongf outBytes = uLongf(out.size());
        if (compress2(out.data(), &outBytes, reinterpret_cast<const Bytef *>(e->m_pBuffer), bytes,
                      MP_UI_GetCompressionLevel()) != Z_OK)
            state.SkipWithError("compress2 failed");
        benchmark::DoNotOptimize(out.data());
    }
    SetRate(state, double(bytes));
}

// The floor: the image written to one file as it is.
void BM_PlainWrite(benchmark::State &state)
{
    const CExposure *e = Exposure();
    QTemporaryDir dir;
    const qint64 bytes = qint64(mpbench::kPixels * 6);
    for (auto _ : state) {
        QFile f(dir.filePath("plain.dat"));
        if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(e->m_pBuffer), bytes) != bytes)
            state.SkipWithError("write failed");
    }
    SetRate(state, double(bytes));
}

void PartsAndModes(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"parts", "compressed"});
    for (int compressed : {0, 1})
        for (int parts : {1, 2, 8})
            b->Args({parts, compressed});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_SaveExposure)->Apply(PartsAndModes);
BENCHMARK(BM_LoadExposure)->Apply(PartsAndModes);
BENCHMARK(BM_ZlibCompress2OneThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
