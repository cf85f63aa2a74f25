// Every registered kernel on a 24-megapixel photograph, at the record the
// post-processing dock hands over for a freshly added operator (the
// tables' defaults, as the all-kernels test fills it), through the
// dispatcher as the application runs it, on 8 threads and on 1. One run
// per kernel and thread count; on 8 threads a kernel that takes less than
// kWarmLimitMs runs twice and keeps the faster run, so that the first
// touch of its temporaries (which costs milliseconds per megabyte on a
// virtual machine) does not count; the 1-thread run comes after the
// 8-thread runs and finds them touched. A run that takes longer than
// kRunLimitMs is stopped there by the core's cancel request and shown as
// "> limit" (the gradient blur's thousand passes would take an hour on one
// thread); a kernel stopped on 8 threads is not run on 1. The program ends
// with one table of every kernel, slowest per pixel (on 1 thread) first:
// milliseconds, nanoseconds per pixel and the ratio to the pool copy of the
// same picture on as many threads.
//
// A single kernel: --benchmark_filter=<short name>, e.g. GaussSmooth.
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

constexpr int kThreads[2] = {8, 1};
constexpr double kWarmLimitMs = 2000.0;
constexpr double kRunLimitMs = 120000.0;
const kernelrecords::ParamRow kDockRow = {"defaults", true, 0.0f, 0, 100.0f, {}, false};

// Every name the family table registers, in registration order.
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

// The FX mask buffers of the picture's size as a mask operator finds them:
// the current image, a ramp for the final mask and another for the
// calculation buffer.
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

// Sets the core's cancel request when a run passes kRunLimitMs.
class RunLimit
{
public:
    RunLimit()
        : m_watch([this] {
              std::unique_lock<std::mutex> lock(m_mutex);
              const auto limit = std::chrono::duration<double, std::milli>(kRunLimitMs);
              if (!m_done.wait_for(lock, limit, [this] { return m_finished; })) {
                  m_fired = true;
                  MP_UI_SetIsCalculatingCancelRequest(1);
              }
          })
    {
    }
    // Whether the limit stopped the run.
    bool finish()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_watch.join();
        MP_UI_SetIsCalculatingCancelRequest(0);
        return m_fired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false, m_fired = false;
    std::thread m_watch;
};

// One run of the kernel through the dispatcher into a destination that
// starts as a copy of the source (kernels that blend the image before the
// stack back in read it there); its time in ms, or -1 with *rc set.
// *cut: the run limit stopped it (its time is then the limit).
double timedRun(const std::string &name, int threads, int *rc, bool *cut)
{
    Buffers &b = buffers();
    mpbench::CoreThreads core(threads);
    std::memcpy(b.src.data(), b.photo.data(), kPixels * 6);
    std::memcpy(b.dst.data(), b.photo.data(), kPixels * 6);
    if (MP_UI_checkKernelIsMask(name.c_str()))
        prepareFxBuffers();
    MP_Params p = kernelrecords::makeKernelRecord(name, kDockRow, kWidth, kHeight);
    const auto t0 = std::chrono::steady_clock::now();
    RunLimit limit;
    *rc = MP_UI_executeKernel(name.c_str(), kWidth, kHeight, b.src.data(), b.dst.data(), 6, 6, &p, 1, 0.0f, 1.0f);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    *cut = limit.finish() && *rc == MP_ERR_CANCELLED;
    if (*cut)
        *rc = 0;
    benchmark::DoNotOptimize(b.dst.data());
    return *rc == 0 ? ms : -1.0;
}

// The pool copy of the picture on `threads` threads (best of five).
double poolCopyMs(int threads)
{
    Buffers &b = buffers();
    mpbench::CoreThreads core(threads);
    const int n = MP_UI_GetIdealThreadCount();
    const std::size_t samples = b.src.size();
    double best = 1e30;
    for (int r = 0; r < 5; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        MP_ForEveryBand(0, n, n, [&](int b0, int b1, int) {
            const std::size_t a = samples * std::size_t(b0) / std::size_t(n), e = samples * std::size_t(b1) / std::size_t(n);
            std::memcpy(b.dst.data() + a, b.photo.data() + a, (e - a) * sizeof(std::uint16_t));
        });
        benchmark::DoNotOptimize(b.dst.data());
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

struct Row {
    double ms[2] = {-1, -1};
    bool cut[2] = {false, false}; // stopped at kRunLimitMs
    int rc = 0;
    bool skipped = false; // the pipeline skips the dock's record as neutral
};
std::map<std::string, Row> g_rows;
double g_copyMs[2] = {0, 0};

void registerBenchmarks()
{
    for (int t = 0; t < 2; ++t)
        benchmark::RegisterBenchmark(("PoolCopy/threads:" + std::to_string(kThreads[t])).c_str(),
                                     [t](benchmark::State &state) {
                                         for (auto _ : state)
                                             g_copyMs[t] = poolCopyMs(kThreads[t]);
                                         state.counters["ms"] = g_copyMs[t];
                                     })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    for (const std::string &name : registeredNames())
        for (int t = 0; t < 2; ++t)
            benchmark::RegisterBenchmark(
                (shortName(name) + "/threads:" + std::to_string(kThreads[t])).c_str(),
                [name, t](benchmark::State &state) {
                    Row &row = g_rows[name];
                    const MP_Params p = kernelrecords::makeKernelRecord(name, kDockRow, kWidth, kHeight);
                    row.skipped = MP_UI_isKernelExecutionNeeded(name.c_str(), &p) == 0;
                    if (t == 1 && row.cut[0]) {
                        state.SkipWithError("stopped at the run limit on 8 threads");
                        return;
                    }
                    int rc = 0;
                    bool cut = false;
                    for (auto _ : state) {
                        double ms = timedRun(name, kThreads[t], &rc, &cut);
                        if (t == 0 && rc == 0 && ms < kWarmLimitMs) {
                            const double again = timedRun(name, kThreads[t], &rc, &cut);
                            ms = rc == 0 ? std::min(ms, again) : -1.0;
                        }
                        row.ms[t] = ms;
                        row.cut[t] = cut;
                        state.SetIterationTime(ms > 0 ? ms / 1000.0 : 0.0);
                    }
                    if (rc != 0) {
                        row.rc = rc;
                        state.SkipWithError(("rc " + std::to_string(rc)).c_str());
                    }
                    if (cut)
                        state.SetLabel("stopped at the run limit");
                    state.counters["ns/px"] = row.ms[t] * 1e6 / double(kPixels);
                    mpbench::setMegapixels(state, kPixels);
                })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
}

void printTable()
{
    if (g_rows.empty())
        return;
    std::vector<std::pair<std::string, Row>> rows(g_rows.begin(), g_rows.end());
    // Slowest per pixel on 1 thread first; a kernel stopped on 8 threads
    // before them all, a kernel without a 1-thread time by its 8-thread
    // time.
    auto key = [](const Row &r) { return r.cut[0] ? 1e30 + r.ms[0] : r.ms[1] >= 0 ? r.ms[1] : r.ms[0]; };
    std::stable_sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) { return key(a.second) > key(b.second); });
    bool photo = false;
    mpbench::photo24RGB48(&photo);
    std::printf("\nEvery kernel at the dock's defaults on a %d x %d %s, one run each (8 threads: the faster of two "
                "below %.0f ms; runs stopped at %.0f s), slowest per pixel on 1 thread first\n",
                kWidth, kHeight, photo ? "photograph" : "noise picture (the photograph is not installed)", kWarmLimitMs,
                kRunLimitMs / 1000.0);
    std::printf("%s\n", mpbench::machineLine().c_str());
    std::printf("Pool copy of the picture: %.2f ms on 8 threads, %.2f ms on 1\n\n", g_copyMs[0], g_copyMs[1]);
    std::printf("| # | Kernel | 8 thr ms | ns/px | / copy | 1 thr ms | ns/px | / copy | 1 -> 8 | Note |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    // A run stopped at the limit shows its figures as lower bounds.
    auto cell = [](double v, const char *fmt, bool cut = false) {
        char b[32];
        if (v >= 0)
            std::snprintf(b, sizeof b, fmt, v);
        else
            std::snprintf(b, sizeof b, "-");
        return (cut && v >= 0 ? "> " : "") + std::string(b);
    };
    int rank = 0;
    for (const auto &[name, r] : rows) {
        std::string cells[2][3];
        for (int t = 0; t < 2; ++t) {
            const bool ok = r.ms[t] >= 0;
            cells[t][0] = cell(r.ms[t], "%.1f", r.cut[t]);
            cells[t][1] = cell(ok ? r.ms[t] * 1e6 / double(kPixels) : -1, "%.2f", r.cut[t]);
            cells[t][2] = cell(ok && g_copyMs[t] > 0 ? r.ms[t] / g_copyMs[t] : -1, "%.1f", r.cut[t]);
        }
        std::string note = r.rc ? "rc " + std::to_string(r.rc) : r.skipped ? "neutral defaults: the pipeline skips it" : "";
        if (r.cut[0] || r.cut[1])
            note += std::string(note.empty() ? "" : "; ") + "stopped at the run limit";
        std::printf("| %d | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", ++rank, shortName(name).c_str(),
                    cells[0][0].c_str(), cells[0][1].c_str(), cells[0][2].c_str(), cells[1][0].c_str(),
                    cells[1][1].c_str(), cells[1][2].c_str(),
                    cell(r.ms[0] > 0 && r.ms[1] >= 0 && !r.cut[0] ? r.ms[1] / r.ms[0] : -1, "%.1f", r.cut[1]).c_str(),
                    note.c_str());
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    MP_UI_Init("", 8);
    MP_UI_SetShowExecuteKernelOutput(0);
    // The texture slots the operators read, at the size of the program's
    // own grain and aperture textures.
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
