// How long every registered kernel takes to answer a cancel request on a
// 24-megapixel photograph, at the dock's defaults and with every entry at
// its top (the all-kernels test's rows), and at the dock's defaults with
// every slider ("sliders-top") or one slider ("row<r>-top", a record for
// each) at its top: every entry at its top can set one where it costs
// nothing (a line of zero length), and a kernel's cost can grow with one
// slider more than with all of them. Through the dispatcher as the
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
//
// Points can miss a stretch. With MP_BENCH_CANCEL_GAPS=1 the program times
// every look of whole runs instead: each kernel and record runs twice (on
// one thread unless MP_BENCH_CANCEL_THREADS says), and every look at the
// cancel request is stamped with the CPU time of the thread that looks (a
// busy machine hardly stretches it) and the wall clock; the figure is the
// longest stretch of a thread between two of its looks (the start and the
// return count as looks), on one thread the longest a cancel request can
// wait. The first run of a program meets fresh memory (scratch buffer,
// work blocks) where later runs reuse it: run the program once per kernel
// and record (bench/cancel_gaps.sh does) to have every kernel's first run
// in a fresh process beside its warm one. A run is cut at the look after
// MP_BENCH_CANCEL_GAP_LIMIT_MS of CPU time when that is set (by default
// every run goes to its end: a stretch late in a long run counts as much
// as an early one). Each row is also
// printed as one line "GAPS <kernel> <record> ..." for the script.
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
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <execinfo.h>
#include <time.h>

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

// The records of a kernel: the dock's defaults, every entry at the top,
// and the dock's defaults with every slider ("sliders-top") or one slider
// ("row<r>-top", for each slider the defaults do not hold there) at its
// top; the last two only for a kernel with sliders. MP_BENCH_CANCEL_TOP_ROWS
// adds records of several sliders at their top together, where a kernel's
// cost grows with them together (a bolt's length and its branching, say)
// and another slider at its top, part of "sliders-top", makes it cheaper:
// sets of rows joined by "+", separated by commas ("0+1+2,0+1"), each a
// record "rows0+1+2-top" of the kernels for which every row of the set
// holds a slider the defaults do not hold at its top.
struct Record {
    std::string label;
    kernelrecords::ParamRow row;
};
std::vector<Record> recordsOf(const std::string &name)
{
    std::vector<Record> records = {{kRecords[0].label, kRecords[0]}, {kRecords[1].label, kRecords[1]}};
    const std::vector<int> rows = kernelrecords::sliderRows(name);
    if (!rows.empty()) {
        kernelrecords::ParamRow row = kRecords[0];
        row.topRow = kernelrecords::kEverySlider;
        records.push_back({"sliders-top", row});
    }
    for (const int r : rows) {
        kernelrecords::ParamRow row = kRecords[0];
        row.topRow = r;
        records.push_back({"row" + std::to_string(r) + "-top", row});
    }
    const char *sets = std::getenv("MP_BENCH_CANCEL_TOP_ROWS");
    for (const char *s = sets; s && *s;) {
        const char *end = std::strchr(s, ',');
        const std::string set(s, end ? std::size_t(end - s) : std::strlen(s));
        s = end ? end + 1 : nullptr;
        kernelrecords::ParamRow row = kRecords[0];
        bool all = !set.empty();
        for (std::size_t i = 0; i < set.size() && all;) {
            std::size_t used = 0;
            int r = -1;
            try {
                r = std::stoi(set.substr(i), &used);
            } catch (const std::exception &) {
                all = false;
                break;
            }
            all = std::find(rows.begin(), rows.end(), r) != rows.end() && r >= 0 && r < 32;
            if (all)
                row.topRows |= 1u << r;
            i += used;
            if (i < set.size() && set[i] == '+')
                ++i;
        }
        if (all)
            records.push_back({"rows" + set + "-top", row});
    }
    return records;
}

int threads()
{
    const char *e = std::getenv("MP_BENCH_CANCEL_THREADS");
    const int n = e ? std::atoi(e) : 4;
    return n > 0 ? n : 4;
}
// The look timings run on one thread unless MP_BENCH_CANCEL_THREADS says.
int gapThreads() { return std::getenv("MP_BENCH_CANCEL_THREADS") ? threads() : 1; }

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

// Source and destination as the photograph, and a mask kernel's FX buffers.
Buffers &freshBuffers(const std::string &name)
{
    Buffers &b = buffers();
    std::memcpy(b.src.data(), b.photo.data(), kPixels * 6);
    std::memcpy(b.dst.data(), b.photo.data(), kPixels * 6);
    if (MP_UI_checkKernelIsMask(name.c_str()))
        prepareFxBuffers();
    return b;
}

Run run(const std::string &name, const MP_Params &record, double cancelMs)
{
    Buffers &b = freshBuffers(name);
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
std::map<std::pair<std::string, std::string>, Row> g_rows;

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

// Registers one benchmark a kernel and record, "<short name>/<record>", one
// iteration timed by hand: body(state, kernel name, record label, record).
void registerEach(
    const std::function<void(benchmark::State &, const std::string &, const std::string &, const MP_Params &)> &body)
{
    for (const std::string &name : registeredNames())
        for (const Record &r : recordsOf(name))
            benchmark::RegisterBenchmark((shortName(name) + "/" + r.label).c_str(),
                                         [name, r, body](benchmark::State &state) {
                                             const MP_Params record =
                                                 kernelrecords::makeKernelRecord(name, r.row, kWidth, kHeight);
                                             body(state, name, r.label, record);
                                         })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
}

// ---- Every look of whole runs ----------------------------------------------------

const bool kGaps = envOr("MP_BENCH_CANCEL_GAPS", 0.0) > 0.0;
// With MP_BENCH_CANCEL_WHERE=1 each run also names where its longest
// stretch opened and closed: the call chains of the two looks, as
// "WHERE <kernel> <record> <first|again> from|to <offsets>" lines of code
// offsets in the program (addr2line -f -C -e <program> turns them into
// names). Taking a call chain at every look lengthens each stretch by a
// few microseconds.
const bool kWhere = envOr("MP_BENCH_CANCEL_WHERE", 0.0) > 0.0;
constexpr int kWhereDepth = 12;
const double kGapLimitMs = envOr("MP_BENCH_CANCEL_GAP_LIMIT_MS", 0.0); // 0: no cut

double clockMs(clockid_t id)
{
    timespec t{};
    clock_gettime(id, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The stamps of the running run, kept by the look observer. A stretch is
// the CPU time one thread spends between two of its looks (its first look
// of a run opens its first stretch; the calling thread's opens at the
// start and its last closes at the return): on one thread the whole run's
// stretches, on several each band thread's, which a busy machine hardly
// lengthens. The wall clock between any two looks of the run is kept too.
struct GapWatch {
    std::mutex mutex;
    std::atomic<unsigned> run{0};
    double startCpu = 0, longestCpu = 0, longestAtMs = 0, longestWall = 0;
    Clock::time_point start, lastWall;
    long looks = 0;
    bool cut = false;

    struct Mine {
        unsigned run = 0;
        double last = 0;
        // With MP_BENCH_CANCEL_WHERE: the call chain of the thread's last look.
        void *chain[kWhereDepth];
        int depth = 0;
    };
    // The call chains of the looks that open and close the longest stretch.
    void *fromChain[kWhereDepth], *toChain[kWhereDepth];
    int fromDepth = 0, toDepth = 0;
    static Mine &mine()
    {
        thread_local Mine m;
        return m;
    }

    void begin()
    {
        std::lock_guard<std::mutex> lock(mutex);
        const unsigned r = run.fetch_add(1) + 1;
        startCpu = clockMs(CLOCK_PROCESS_CPUTIME_ID);
        start = lastWall = Clock::now();
        longestCpu = longestAtMs = longestWall = 0;
        fromDepth = toDepth = 0;
        looks = 0;
        cut = false;
        Mine &m = mine();
        m.run = r, m.last = clockMs(CLOCK_THREAD_CPUTIME_ID), m.depth = 0;
    }
    // A look, or the end of the run on the calling thread (end: no cut).
    void stamp(bool end)
    {
        const double c = clockMs(CLOCK_THREAD_CPUTIME_ID);
        const Clock::time_point w = Clock::now();
        Mine &m = mine();
        void *chain[kWhereDepth];
        const int depth = kWhere ? backtrace(chain, kWhereDepth) : 0;
        std::lock_guard<std::mutex> lock(mutex);
        if (m.run == run.load()) {
            if (c - m.last > longestCpu) {
                longestCpu = c - m.last;
                longestAtMs = std::chrono::duration<double, std::milli>(w - start).count();
                std::copy(m.chain, m.chain + m.depth, fromChain);
                fromDepth = m.depth;
                std::copy(chain, chain + depth, toChain);
                toDepth = end ? 0 : depth;
            }
        } else {
            m.run = run.load();
            m.depth = 0;
        }
        m.last = c;
        std::copy(chain, chain + depth, m.chain);
        m.depth = depth;
        longestWall = std::max(longestWall, std::chrono::duration<double, std::milli>(w - lastWall).count());
        lastWall = w;
        if (end)
            return;
        ++looks;
        if (!cut && kGapLimitMs > 0.0 && clockMs(CLOCK_PROCESS_CPUTIME_ID) - startCpu > kGapLimitMs) {
            cut = true;
            MP_UI_SetIsCalculatingCancelRequest(1);
        }
    }
};
GapWatch g_watch;

void onLook(int) { g_watch.stamp(false); }

struct GapRun {
    double cpuMs = 0, longestCpuMs = 0, longestWallMs = 0, longestAtMs = 0;
    long looks = 0;
    bool cut = false;
    int rc = 0;
    std::vector<void *> from, to; // the call chains, with MP_BENCH_CANCEL_WHERE
};

// A call chain as offsets into the program's own code (other objects'
// frames as "-").
std::string chainText(const std::vector<void *> &chain)
{
    std::string text;
    for (void *a : chain) {
        Dl_info info{};
        char item[32];
        if (dladdr(a, &info) && info.dli_fbase && info.dli_fname && std::strstr(info.dli_fname, "bench_cancel"))
            std::snprintf(item, sizeof item, " 0x%zx", std::size_t(static_cast<char *>(a) - static_cast<char *>(info.dli_fbase)) - 1);
        else
            std::snprintf(item, sizeof item, " -");
        text += item;
    }
    return text.empty() ? " (start or end of the run)" : text;
}

GapRun gapRun(const std::string &name, const MP_Params &record)
{
    Buffers &b = freshBuffers(name);
    MP_Params p = record;
    MP_SetCancelLookObserver(onLook);
    MP_SetCancelRequestAfterLooks(1 << 30);
    g_watch.begin();
    GapRun r;
    r.rc = MP_UI_executeKernel(name.c_str(), kWidth, kHeight, b.src.data(), b.dst.data(), 6, 6, &p, 1, 0.0f, 1.0f);
    g_watch.stamp(true);
    MP_SetCancelRequestAfterLooks(0);
    MP_SetCancelLookObserver(nullptr);
    MP_UI_SetIsCalculatingCancelRequest(0);
    r.cpuMs = clockMs(CLOCK_PROCESS_CPUTIME_ID) - g_watch.startCpu;
    r.longestCpuMs = g_watch.longestCpu;
    r.longestWallMs = g_watch.longestWall;
    r.longestAtMs = g_watch.longestAtMs;
    r.looks = g_watch.looks;
    r.cut = g_watch.cut;
    r.from.assign(g_watch.fromChain, g_watch.fromChain + g_watch.fromDepth);
    r.to.assign(g_watch.toChain, g_watch.toChain + g_watch.toDepth);
    benchmark::DoNotOptimize(b.dst.data());
    return r;
}

struct GapRow {
    GapRun first, again;
};
std::map<std::pair<std::string, std::string>, GapRow> g_gapRows;

void registerGapBenchmarks()
{
    registerEach([](benchmark::State &state, const std::string &name, const std::string &k, const MP_Params &record) {
        mpbench::CoreThreads core(gapThreads());
        GapRow &row = g_gapRows[{name, k}];
        for (auto _ : state) {
            row.first = gapRun(name, record);
            row.again = gapRun(name, record);
            state.SetIterationTime(std::max(row.first.longestCpuMs, row.again.longestCpuMs) / 1000.0);
        }
        state.counters["first_ms"] = row.first.longestCpuMs;
        state.counters["again_ms"] = row.again.longestCpuMs;
        state.counters["looks"] = double(row.again.looks);
    });
}

void printGapTable()
{
    if (g_gapRows.empty())
        return;
    std::vector<std::pair<std::pair<std::string, std::string>, GapRow>> rows(g_gapRows.begin(), g_gapRows.end());
    auto worst = [](const GapRow &r) { return std::max(r.first.longestCpuMs, r.again.longestCpuMs); };
    std::stable_sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) { return worst(a.second) > worst(b.second); });
    bool photo = false;
    mpbench::photo24RGB48(&photo);
    std::printf("\nLongest stretch without a look at the cancel request, %d x %d %s, %d thread(s), in the CPU time "
                "of the thread that ran it (the wall clock between any two looks beside it); the program's first run "
                "and a second one; \"at\": wall ms into the run where the stretch ended; %s\n",
                kWidth, kHeight, photo ? "photograph" : "noise picture (the photograph is not installed)", gapThreads(),
                kGapLimitMs > 0.0 ? ("runs cut at the look after " + std::to_string(int(kGapLimitMs / 1000.0)) +
                                     " s of CPU time").c_str()
                                  : "every run to its end");
    std::printf("%s\n\n", mpbench::machineLine().c_str());
    std::printf("| Kernel | Record | First run: longest ms (wall) | at ms | Again: longest ms (wall) | at ms | Looks | "
                "Run CPU ms | Note |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (const auto &[key, r] : rows) {
        std::string note;
        if (r.first.cut || r.again.cut)
            note = "cut at the limit";
        for (const GapRun *g : {&r.first, &r.again})
            if (g->rc != 0 && !g->cut) {
                note += std::string(note.empty() ? "" : "; ") + "rc " + std::to_string(g->rc);
                break;
            }
        std::printf("| %s | %s | %.1f (%.1f) | %.0f | %.1f (%.1f) | %.0f | %ld | %s%.0f | %s |\n",
                    shortName(key.first).c_str(), key.second.c_str(), r.first.longestCpuMs,
                    r.first.longestWallMs, r.first.longestAtMs, r.again.longestCpuMs, r.again.longestWallMs,
                    r.again.longestAtMs, r.again.looks, r.again.cut ? "> " : "", r.again.cpuMs, note.c_str());
    }
    if (kWhere)
        for (const auto &[key, r] : rows)
            for (const auto &[label, g] : {std::pair<const char *, const GapRun *>{"first", &r.first}, {"again", &r.again}})
                std::printf("WHERE %s %s %s from%s\nWHERE %s %s %s to%s\n", shortName(key.first).c_str(),
                            key.second.c_str(), label, chainText(g->from).c_str(), shortName(key.first).c_str(),
                            key.second.c_str(), label, chainText(g->to).c_str());
    for (const auto &[key, r] : rows)
        std::printf("GAPS %s %s %.1f %.1f %.0f %.1f %.1f %.0f %ld %.0f %d %d %d\n", shortName(key.first).c_str(),
                    key.second.c_str(), r.first.longestCpuMs, r.first.longestWallMs, r.first.longestAtMs,
                    r.again.longestCpuMs, r.again.longestWallMs, r.again.longestAtMs, r.again.looks, r.again.cpuMs,
                    r.first.cut || r.again.cut ? 1 : 0, r.first.rc, r.again.rc);
    std::fflush(stdout);
}

void registerBenchmarks()
{
    registerEach([](benchmark::State &state, const std::string &name, const std::string &k, const MP_Params &record) {
        mpbench::CoreThreads core(threads());
        Row &row = g_rows[{name, k}];
        for (auto _ : state) {
            const Run full = run(name, record, kRunLimitMs);
            row.runMs = full.ms;
            row.cut = full.cancelled;
            note(row, full, kRunLimitMs);
            // A run shorter than the bound answers within it wherever it is
            // cancelled.
            const double until = full.ms < kBoundMs ? 0.0 : std::min(full.ms, kRunLimitMs);
            for (double at = kFirstPointMs; at < until; at *= kPointFactor)
                note(row, run(name, record, at), at);
            state.SetIterationTime(row.worstMs / 1000.0);
        }
        state.counters["run_ms"] = row.runMs;
        state.counters["answer_ms"] = row.worstMs;
        state.counters["at_ms"] = row.worstAtMs;
    });
}

void printTable()
{
    if (g_rows.empty())
        return;
    std::vector<std::pair<std::pair<std::string, std::string>, Row>> rows(g_rows.begin(), g_rows.end());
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
                    key.second.c_str(), r.cut ? "> " : "", r.runMs, r.worstMs, r.worstAtMs, r.points,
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
    // The textures the application loads from its folder, generated as the
    // all-kernels test makes them: without the snow atlas, say, the snow
    // draws no flake at all.
    kernelrecords::makeGlassTexture(64);
    kernelrecords::makeMoonTexture(64);
    kernelrecords::makeSnowAtlas();
    kernelrecords::makeFogTextures(64);
    kernelrecords::makeStructureTextures(64);
    kernelrecords::makeThemeSheets();
    kernelrecords::makeMotifTextures();
    kernelrecords::makeCubeSheet();
    kernelrecords::makeBubbleTextures(64);
    if (kGaps)
        registerGapBenchmarks();
    else
        registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printTable();
    printGapTable();
    benchmark::Shutdown();
    MP_FXMaskBufferFree();
    MP_UI_Release();
    return 0;
}
