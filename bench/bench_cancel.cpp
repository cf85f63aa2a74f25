// How long every registered kernel takes to answer a cancel request on a
// 24-megapixel photograph, at the dock's defaults and with every slider at
// its top (the all-kernels test's rows), through the dispatcher as the
// application runs it.
//
// For each kernel and record: one run without a cancel gives its time T
// (a run still going after kRunLimitMs is cancelled there, and that cancel
// counts as a point too); then runs that set the core's cancel request from
// another thread at 15 ms x 1.8^i (i = 0, 1, ... while below T), each timed
// from the request to the kernel's return. The kernel's figure is the
// longest of these answers: how long a photographer who presses "cancel"
// may wait at most, as far as the points catch it. Each cancelled run is
// also checked for the cancel code and an untouched destination.
//
// A run that takes less than kBoundMs in all is not cancelled at points: it
// answers within its own time. The program ends with one table, slowest
// answer first. A single kernel:
// --benchmark_filter=<short name>, e.g. Ornament; the thread count:
// MP_BENCH_CANCEL_THREADS (default 4).
#include "bench/BenchCommon.h"
#include "bench/BenchPhoto.h"
#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_kernelcatalogue.h"
#include "core/init/MP_families.h"
#include "core/init/MP_init.h"
#include "core/paint/MP_paint_services.h"
#include "core/runtime/MP_errors.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/KernelRecords.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using mpbench::kHeight;
using mpbench::kPixels;
using mpbench::kWidth;
using Clock = std::chrono::steady_clock;

// The run limit and the factor between cancel points; a survey of every
// kernel takes hours at the defaults, so MP_BENCH_CANCEL_LIMIT_MS and
// MP_BENCH_CANCEL_FACTOR may shorten it.
double envOr(const char *name, double fallback)
{
    const char *e = std::getenv(name);
    const double v = e ? std::atof(e) : 0.0;
    return v > 0.0 ? v : fallback;
}
const double kRunLimitMs = envOr("MP_BENCH_CANCEL_LIMIT_MS", 20000.0);
constexpr double kFirstPointMs = 15.0;
const double kPointFactor = std::max(1.2, envOr("MP_BENCH_CANCEL_FACTOR", 1.8));
// The longest answer a photographer should wait for.
constexpr double kBoundMs = 250.0;
const kernelrecords::ParamRow kRecords[2] = {
    {"defaults", true, 0.0f, 0, 100.0f, {}, false},
    {"top", false, 1.0f, 0, 100.0f, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, false},
};

int threads()
{
    const char *e = std::getenv("MP_BENCH_CANCEL_THREADS");
    const int n = e ? std::atoi(e) : 4;
    return n > 0 ? n : 4;
}

std::vector<std::string> registeredNames()
{
    static std::vector<std::string> names;
    if (names.empty())
        MP_RegisterOperatorFamilies([](const char *name, MP_KernelFunction) {
            names.emplace_back(name);
            return true;
        });
    return names;
}

std::string shortName(const std::string &name)
{
    const std::size_t n = std::strlen(MP_KERNEL_PREFIX);
    return name.compare(0, n, MP_KERNEL_PREFIX) == 0 ? name.substr(n) : name;
}

struct Buffers {
    const std::vector<std::uint16_t> &photo = mpbench::photo24RGB48();
    std::vector<std::uint16_t> src = photo, dst = photo;
};

Buffers &buffers()
{
    static Buffers b;
    return b;
}

void prepareFxBuffers()
{
    MP_FXMaskBufferCreate(kWidth, kHeight);
    unsigned short *mask = MP_FXMaskBufferGetMask();
    if (!mask)
        return;
    unsigned short *calc = MP_FXMaskBufferGetCalcBuffer();
    for (std::size_t i = 0; i < kPixels; ++i) {
        mask[i] = std::uint16_t(20000 + 37 * i);
        calc[i] = std::uint16_t(1000 + 11 * i);
    }
    std::memcpy(MP_FXMaskBufferGetImage(), buffers().photo.data(), kPixels * 6);
}

// Sets the core's cancel request after `ms` unless the run ended first, and
// remembers when.
class CancelAt
{
public:
    explicit CancelAt(double ms)
        : m_watch([this, ms] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_done.wait_for(lock, std::chrono::duration<double, std::milli>(ms), [this] { return m_finished; })) {
                  m_firedAt = Clock::now();
                  m_fired = true;
                  MP_UI_SetIsCalculatingCancelRequest(1);
              }
          })
    {
    }
    // Whether the request was set; *answerMs the time from it to `end`.
    bool finish(Clock::time_point end, double *answerMs)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_watch.join();
        MP_UI_SetIsCalculatingCancelRequest(0);
        *answerMs = m_fired ? std::chrono::duration<double, std::milli>(end - m_firedAt).count() : 0.0;
        return m_fired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false, m_fired = false;
    Clock::time_point m_firedAt;
    std::thread m_watch;
};

struct Run {
    double ms = 0;       // call to return
    bool cancelled = false;
    double answerMs = 0; // request to return, when cancelled
    int rc = 0;
    bool touched = false; // the destination differs from its start
};

Run run(const std::string &name, const MP_Params &record, double cancelMs)
{
    Buffers &b = buffers();
    std::memcpy(b.src.data(), b.photo.data(), kPixels * 6);
    std::memcpy(b.dst.data(), b.photo.data(), kPixels * 6);
    if (MP_UI_checkKernelIsMask(name.c_str()))
        prepareFxBuffers();
    MP_Params p = record;
    Run r;
    const auto t0 = Clock::now();
    CancelAt cancel(cancelMs);
    r.rc = MP_UI_executeKernel(name.c_str(), kWidth, kHeight, b.src.data(), b.dst.data(), 6, 6, &p, 1, 0.0f, 1.0f);
    const auto t1 = Clock::now();
    r.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    r.cancelled = cancel.finish(t1, &r.answerMs);
    if (r.cancelled && r.rc != 0)
        r.touched = std::memcmp(b.dst.data(), b.photo.data(), kPixels * 6) != 0;
    benchmark::DoNotOptimize(b.dst.data());
    return r;
}

struct Row {
    double runMs = -1;     // uncancelled, or the limit
    bool cut = false;      // the run limit stopped it
    double worstMs = 0;    // longest answer
    double worstAtMs = 0;  // the point of that answer
    int points = 0;
    int rcNotCancel = 0;   // points answered with a code other than 0 or -3
    int touched = 0;       // cancelled points that changed the destination
};
std::map<std::pair<std::string, int>, Row> g_rows;

void note(Row &row, const Run &r, double at)
{
    if (!r.cancelled)
        return;
    ++row.points;
    if (r.rc != MP_ERR_CANCELLED && r.rc != 0)
        row.rcNotCancel = r.rc;
    if (r.touched)
        ++row.touched;
    if (r.answerMs > row.worstMs) {
        row.worstMs = r.answerMs;
        row.worstAtMs = at;
    }
}

void registerBenchmarks()
{
    for (const std::string &name : registeredNames())
        for (int k = 0; k < 2; ++k)
            benchmark::RegisterBenchmark((shortName(name) + "/" + kRecords[k].label).c_str(),
                                         [name, k](benchmark::State &state) {
                                             mpbench::CoreThreads core(threads());
                                             const MP_Params record =
                                                 kernelrecords::makeKernelRecord(name, kRecords[k], kWidth, kHeight);
                                             Row &row = g_rows[{name, k}];
                                             for (auto _ : state) {
                                                 const Run full = run(name, record, kRunLimitMs);
                                                 row.runMs = full.ms;
                                                 row.cut = full.cancelled;
                                                 note(row, full, kRunLimitMs);
                                                 // A run shorter than the bound answers within it
                                                 // wherever it is cancelled.
                                                 const double until = full.ms < kBoundMs ? 0.0 : std::min(full.ms, kRunLimitMs);
                                                 for (double at = kFirstPointMs; at < until; at *= kPointFactor)
                                                     note(row, run(name, record, at), at);
                                                 state.SetIterationTime(row.worstMs / 1000.0);
                                             }
                                             state.counters["run_ms"] = row.runMs;
                                             state.counters["answer_ms"] = row.worstMs;
                                             state.counters["at_ms"] = row.worstAtMs;
                                         })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
}

void printTable()
{
    if (g_rows.empty())
        return;
    std::vector<std::pair<std::pair<std::string, int>, Row>> rows(g_rows.begin(), g_rows.end());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto &a, const auto &b) { return a.second.worstMs > b.second.worstMs; });
    bool photo = false;
    mpbench::photo24RGB48(&photo);
    std::printf("\nCancel answers of every kernel on a %d x %d %s, %d threads: the longest time from a cancel "
                "request to the kernel's return over requests at %.0f ms x %.1f^i within the run (runs stopped "
                "at %.0f s), slowest answer first\n",
                kWidth, kHeight, photo ? "photograph" : "noise picture (the photograph is not installed)", threads(),
                kFirstPointMs, kPointFactor, kRunLimitMs / 1000.0);
    std::printf("%s\n\n", mpbench::machineLine().c_str());
    std::printf("| # | Kernel | Record | Run ms | Longest answer ms | Asked at ms | Points | Note |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    int rank = 0, quick = 0;
    for (const auto &[key, r] : rows) {
        if (!r.cut && r.runMs < kBoundMs) {
            ++quick;
            continue;
        }
        std::string note;
        if (r.cut)
            note = "stopped at the run limit";
        if (r.rcNotCancel)
            note += std::string(note.empty() ? "" : "; ") + "answered rc " + std::to_string(r.rcNotCancel);
        if (r.touched)
            note += std::string(note.empty() ? "" : "; ") + std::to_string(r.touched) + " cancelled runs changed the destination";
        std::printf("| %d | %s | %s | %s%.1f | %.1f | %.0f | %d | %s |\n", ++rank, shortName(key.first).c_str(),
                    kRecords[key.second].label, r.cut ? "> " : "", r.runMs, r.worstMs, r.worstAtMs, r.points,
                    note.c_str());
    }
    std::printf("\n%d runs of kernel and record took less than %.0f ms in all and are not listed.\n", quick, kBoundMs);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    MP_UI_Init("", 8);
    MP_UI_SetShowExecuteKernelOutput(0);
    kernelrecords::makeGrainTextures(64);
    kernelrecords::makeApertureAndSchemeTextures(64);
    kernelrecords::makeChalkPapers(64);
    kernelrecords::makeBrushStamps(64);
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printTable();
    benchmark::Shutdown();
    MP_FXMaskBufferFree();
    MP_UI_Release();
    return 0;
}
