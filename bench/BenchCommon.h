// What every benchmark program shares: the 24-megapixel image size, seeded
// RGB48 buffers, the megapixels-per-second counter and the plain-copy floor
// each operator is read against.
#pragma once

#include "bench/BenchMachine.h"
#include "core/execution/toolkit/MP_kernelfunction.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/kernelthreads.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace mpbench {

constexpr int kWidth = 6000, kHeight = 4000; // 24 megapixels
constexpr std::size_t kPixels = std::size_t(kWidth) * kHeight;

// An RGB48 buffer of `pixels` pixels from a seeded linear congruential
// generator: each sample is offset + (state >> shift).
inline std::vector<std::uint16_t> makeRGB48(std::size_t pixels, std::uint32_t seed = 12345, int shift = 16,
                                            std::uint16_t offset = 0)
{
    std::vector<std::uint16_t> v(pixels * 3);
    std::uint32_t s = seed;
    for (auto &x : v) {
        s = s * 1664525u + 1013904223u;
        x = std::uint16_t(offset + (s >> shift));
    }
    return v;
}

// The same from std::mt19937, full-range samples.
inline std::vector<std::uint16_t> makeRGB48Mt(std::size_t pixels, std::uint32_t seed)
{
    std::vector<std::uint16_t> v(pixels * 3);
    std::mt19937 gen(seed);
    for (auto &x : v)
        x = std::uint16_t(gen());
    return v;
}

// Megapixels per second. Register the benchmark with UseRealTime(): the rate
// is then taken over wall time, which is what a multi-threaded operator saves.
inline void setMegapixels(benchmark::State &state, std::size_t pixels)
{
    state.counters["MP/s"] =
        benchmark::Counter(double(pixels) / 1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The floor: a plain memcpy of an RGB48 buffer of `pixels` pixels. Both
// buffers are touched before timing starts.
inline void copyFloor(benchmark::State &state, std::size_t pixels)
{
    std::vector<std::uint16_t> src(pixels * 3, 1000), dst(pixels * 3);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(std::uint16_t));
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, pixels);
}

// Registers the floor as "BM_CopyRGB48" for a program whose images have
// `pixels` pixels. Call it once per program, at namespace scope, where the
// floor should appear in the run order.
inline benchmark::internal::Benchmark *registerCopyFloor(std::size_t pixels)
{
    return benchmark::RegisterBenchmark("BM_CopyRGB48", [pixels](benchmark::State &state) { copyFloor(state, pixels); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// Sets the core's thread count for one benchmark run; `threads` <= 0 keeps
// the machine's count. The previous count comes back with the object.
class CoreThreads
{
public:
    explicit CoreThreads(int threads) : m_saved(MP_UI_GetIdealThreadCount())
    {
        if (threads > 0)
            MP_UI_SetIdealThreadCount(threads);
    }
    ~CoreThreads() { MP_UI_SetIdealThreadCount(m_saved); }
    CoreThreads(const CoreThreads &) = delete;
    CoreThreads &operator=(const CoreThreads &) = delete;

private:
    int m_saved;
};

// The floor for a kernel on the core's pool: a copy of an RGB48 buffer of
// `pixels` pixels in one band per thread on the same pool with
// state.range(0) threads, so that a kernel on N threads is read against a
// copy on N threads.
inline void poolCopyFloor(benchmark::State &state, std::size_t pixels)
{
    CoreThreads threads(int(state.range(0)));
    std::vector<std::uint16_t> src(pixels * 3, 1000), dst(pixels * 3);
    const int n = MP_UI_GetIdealThreadCount();
    const std::size_t samples = src.size();
    for (auto _ : state) {
        MP_ForEveryBand(0, n, n, [&](int b0, int b1, int) {
            const std::size_t a = samples * std::size_t(b0) / std::size_t(n), e = samples * std::size_t(b1) / std::size_t(n);
            std::memcpy(dst.data() + a, src.data() + a, (e - a) * sizeof(std::uint16_t));
        });
        benchmark::DoNotOptimize(dst.data());
    }
    setMegapixels(state, pixels);
}

// Registers the pool floor as "BM_CopyRGB48Pool/threads:N" for 8 and 1
// threads.
inline benchmark::internal::Benchmark *registerPoolCopyFloor(std::size_t pixels)
{
    return benchmark::RegisterBenchmark("BM_CopyRGB48Pool", [pixels](benchmark::State &state) { poolCopyFloor(state, pixels); })
        ->ArgName("threads")
        ->Arg(8)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
}

// The parameter record most operator benchmarks start from: everything 0,
// Rec. 601 luminance weights, full-size run, one sample step.
inline MP_Params baseParams()
{
    MP_Params p;
    std::memset(&p, 0, sizeof p);
    p.lumr = 0.299f, p.lumg = 0.587f, p.lumb = 0.114f;
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.loopstep = 1;
    return p;
}

// Runs the kernel `fn` from `src` into a destination of its own at every
// iteration, each run on a fresh copy of the record `setup` filled (as the
// execution layer hands one over), on `threads` core threads (0: as set).
template <class Fn, class Setup>
void runOperatorOn(benchmark::State &state, std::vector<std::uint16_t> src, int threads, Fn fn, Setup setup)
{
    const int saved = MP_UI_GetIdealThreadCount();
    if (threads > 0)
        MP_UI_SetIdealThreadCount(threads);
    std::vector<std::uint16_t> dst(kPixels * 3);
    MP_Params p = baseParams();
    setup(p);
    for (auto _ : state) {
        MP_Params q = p;
        fn(kWidth, kHeight, src.data(), dst.data(), 6, 6, &q);
        benchmark::DoNotOptimize(dst.data());
    }
    MP_UI_SetIdealThreadCount(saved);
    setMegapixels(state, kPixels);
}

// ---- Side-by-side comparisons ---------------------------------------------------
// One helper for every benchmark that sets our kernels beside a peer
// library: every job runs warm (once before timing), with the same thread
// count, at least five times, beside the pool copy of the same run; the
// jobs and the copy take turns within each repetition, so that a busy
// machine slows them alike. Each comparison reports medians for N threads
// (8, or MP_BENCH_THREADS: see compareThreads) and for 1 thread as
// benchmark counters, and every program prints one table of all its
// comparisons at its end:
//
//   | job | N thr ms | /peer | /copy | 1 thr ms | /peer | /copy | 1→N |
//
// "/peer" is the job's time over the comparison's first peer at the same
// thread count, "/copy" over the pool copy of the same run, "1→N" the job's
// 1-thread time over its N-thread time (its thread scaling); each
// comparison's heading holds the copy's times and its own scaling.
// MP_BENCH_ONLY=<job name>[;<job name>...] keeps only those jobs of ours
// beside the peers; MP_BENCH_PEERS=<peer name>[;...] keeps only those
// peers. A job can slow the one after it: on eight threads HueShift run
// right after the peers' whole-image conversions (over a gigabyte of
// buffers) took 1.6 x as long as after other jobs of ours, and a warm-up
// run between did not help. Comparing with one peer alone keeps that out
// of a ratio.
struct CompareJob {
    std::string name;
    bool peer = false;          // a job of the other library
    std::function<void()> run;  // one warm run; buffers prepared outside
};

// How peer libraries take their thread count (OpenCV: cv::setNumThreads).
// Benchmarks that compare with a peer add theirs once, at namespace scope.
inline std::vector<std::function<void(int)>> &peerThreadSetters()
{
    static std::vector<std::function<void(int)>> setters;
    return setters;
}
inline bool addPeerThreadSetter(std::function<void(int)> setter)
{
    peerThreadSetters().push_back(std::move(setter));
    return true;
}

// Repetitions of a comparison: MP_BENCH_REPS when set (at least 5), else 7.
inline int compareRepetitions()
{
    const char *e = std::getenv("MP_BENCH_REPS");
    const int n = e ? std::atoi(e) : 7;
    return std::max(5, n);
}

// The thread count of a comparison's many-thread rounds: MP_BENCH_THREADS
// when set (a machine with cores reserved for other work), else 8.
inline int compareThreads()
{
    const char *e = std::getenv("MP_BENCH_THREADS");
    const int n = e ? std::atoi(e) : 8;
    return n > 0 ? n : 8;
}

inline double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

struct CompareRow {
    std::string comparison, job;
    bool peer = false;
    double ms[2] = {0, 0}, overPeer[2] = {0, 0}, overCopy[2] = {0, 0}, copyMs[2] = {0, 0};
};

// The table printed when the program ends.
class CompareTable
{
public:
    static CompareTable &get()
    {
        static CompareTable t;
        return t;
    }
    void add(const CompareRow &r) { m_rows.push_back(r); }
    ~CompareTable()
    {
        if (m_rows.empty())
            return;
        std::printf("\nMedians of %d warm repetitions, jobs and the pool copy taking turns; load average at the end "
                    "%s\nProcessor: %s; vector path: %s\n\n",
                    compareRepetitions(), loadAverage().c_str(), processorName().c_str(),
                    vectorPathDescription().c_str());
        const int many = compareThreads();
        std::printf("| Job | %d thr ms | / peer | / copy | 1 thr ms | / peer | / copy | 1 -> %d |\n", many, many);
        std::printf("|---|---|---|---|---|---|---|---|\n");
        std::string last;
        for (const CompareRow &r : m_rows) {
            if (r.comparison != last) {
                // The copy's own thread scaling: the ceiling of a kernel
                // that moves as many bytes.
                std::printf("| **%s** (copy %.2f / %.2f ms, 1 -> %d: %.2f) | | | | | | | |\n", r.comparison.c_str(),
                            r.copyMs[0], r.copyMs[1], many, r.copyMs[0] > 0 ? r.copyMs[1] / r.copyMs[0] : 0.0);
                last = r.comparison;
            }
            auto ratio = [](double v) {
                char b[32];
                if (v > 0)
                    std::snprintf(b, sizeof b, "%.2f", v);
                else
                    std::snprintf(b, sizeof b, "-");
                return std::string(b);
            };
            std::printf("| %s%s | %.2f | %s | %s | %.2f | %s | %s | %s |\n", r.peer ? "peer: " : "", r.job.c_str(),
                        r.ms[0], ratio(r.overPeer[0]).c_str(), ratio(r.overCopy[0]).c_str(), r.ms[1],
                        ratio(r.overPeer[1]).c_str(), ratio(r.overCopy[1]).c_str(),
                        ratio(r.ms[0] > 0 ? r.ms[1] / r.ms[0] : 0).c_str());
        }
        std::fflush(stdout);
    }

private:
    std::vector<CompareRow> m_rows;
};

// Runs the jobs of one comparison on `threads` threads: sets the core's and
// every peer's thread count, runs each job once to warm it, then
// `reps` rounds of pool copy and jobs in turn. Times in ms, per job, and
// the copy's in *copyMs.
inline std::vector<std::vector<double>> runCompareRounds(const std::vector<CompareJob> &jobs, int threads, int reps,
                                                         std::vector<double> *copyMs, std::size_t copyPixels)
{
    CoreThreads core(threads);
    for (auto &set : peerThreadSetters())
        set(threads);
    std::vector<std::uint16_t> src(copyPixels * 3, 1000), dst(copyPixels * 3, 0);
    const int n = MP_UI_GetIdealThreadCount();
    auto copy = [&] {
        const std::size_t samples = src.size();
        MP_ForEveryBand(0, n, n, [&](int b0, int b1, int) {
            const std::size_t a = samples * std::size_t(b0) / std::size_t(n),
                              e = samples * std::size_t(b1) / std::size_t(n);
            std::memcpy(dst.data() + a, src.data() + a, (e - a) * sizeof(std::uint16_t));
        });
        benchmark::DoNotOptimize(dst.data());
    };
    auto timed = [](const std::function<void()> &f) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    copy();
    for (const CompareJob &j : jobs)
        j.run();
    std::vector<std::vector<double>> times(jobs.size());
    for (int r = 0; r < reps; ++r) {
        copyMs->push_back(timed(copy));
        for (std::size_t k = 0; k < jobs.size(); ++k)
            times[k].push_back(timed(jobs[k].run));
    }
    for (auto &set : peerThreadSetters())
        set(MP_UI_GetIdealThreadCount());
    return times;
}

// Registers a comparison as one benchmark "Compare/<name>": `makeJobs`
// builds the jobs (and their buffers) when the benchmark runs; the jobs run
// on N (compareThreads) and on 1 thread as described above. The benchmark's
// counters hold the medians (msN_<job>, ms1_<job>, and the copy's), the table gets one
// row per job. `copyPixels`: the pixels of the image the copy moves (the
// jobs' image).
inline benchmark::internal::Benchmark *registerComparison(const std::string &name,
                                                          std::function<std::vector<CompareJob>()> makeJobs,
                                                          std::size_t copyPixels = kPixels)
{
    return benchmark::RegisterBenchmark(
               ("Compare/" + name).c_str(),
               [name, makeJobs, copyPixels](benchmark::State &state) {
                   std::vector<CompareJob> jobs = makeJobs();
                   // Whether `names` (a list as MP_BENCH_ONLY takes it, or unset) keeps `job`.
                   auto keeps = [](const char *names, const std::string &job) {
                       return !names || (std::string(";") + names + ";").find(";" + job + ";") != std::string::npos;
                   };
                   const char *only = std::getenv("MP_BENCH_ONLY"), *peers = std::getenv("MP_BENCH_PEERS");
                   jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                                             [&](const CompareJob &j) { return !keeps(j.peer ? peers : only, j.name); }),
                              jobs.end());
                   const int reps = compareRepetitions();
                   const int counts[2] = {compareThreads(), 1};
                   std::vector<double> med[2];
                   double copyMed[2] = {0, 0};
                   for (auto _ : state) {
                       for (int t = 0; t < 2; ++t) {
                           std::vector<double> copyMs;
                           const auto times = runCompareRounds(jobs, counts[t], reps, &copyMs, copyPixels);
                           copyMed[t] = medianOf(copyMs);
                           med[t].clear();
                           for (const auto &v : times)
                               med[t].push_back(medianOf(v));
                       }
                   }
                   int firstPeer = -1;
                   for (std::size_t k = 0; k < jobs.size(); ++k)
                       if (jobs[k].peer && firstPeer < 0)
                           firstPeer = int(k);
                   for (std::size_t k = 0; k < jobs.size(); ++k) {
                       CompareRow row;
                       row.comparison = name;
                       row.job = jobs[k].name;
                       row.peer = jobs[k].peer;
                       for (int t = 0; t < 2; ++t) {
                           row.ms[t] = med[t][k];
                           row.copyMs[t] = copyMed[t];
                           row.overCopy[t] = copyMed[t] > 0 ? med[t][k] / copyMed[t] : 0;
                           row.overPeer[t] = (firstPeer >= 0 && !jobs[k].peer && med[t][std::size_t(firstPeer)] > 0)
                                                 ? med[t][k] / med[t][std::size_t(firstPeer)]
                                                 : 0;
                       }
                       state.counters["msN_" + jobs[k].name] = row.ms[0];
                       state.counters["ms1_" + jobs[k].name] = row.ms[1];
                       CompareTable::get().add(row);
                   }
                   state.counters["msN_copy"] = copyMed[0];
                   state.counters["ms1_copy"] = copyMed[1];
               })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// A job that runs the kernel `fn` with the record `p` (a fresh copy every
// run, as the execution layer hands one over) from `src` (w x h RGB48) into
// a destination of its own, or into `src` itself when inPlace.
inline CompareJob operatorJob(const std::string &name, MP_KernelFunction fn, const MP_Params &p,
                              std::shared_ptr<std::vector<std::uint16_t>> src, int w = kWidth, int h = kHeight,
                              bool inPlace = false)
{
    auto dst = inPlace ? src : std::make_shared<std::vector<std::uint16_t>>(src->size());
    return {name, false, [fn, p, src, dst, w, h] {
                MP_Params q = p;
                fn(w, h, src->data(), dst->data(), 6, 6, &q);
                benchmark::DoNotOptimize(dst->data());
            }};
}

// A textured RGB48 picture: a few waves and fine grain, so that estimators
// and stacks find structure everywhere.
inline std::vector<std::uint16_t> makeTexture(int w, int h)
{
    std::vector<std::uint16_t> img(std::size_t(w) * h * 3);
    std::uint32_t s = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            const double v = 30000 + 12000 * std::sin(x * 0.05) + 8000 * std::sin(y * 0.07 + x * 0.02) +
                             double(s >> 20) - 2048;
            for (int c = 0; c < 3; ++c)
                img[3 * (std::size_t(y) * w + x) + c] =
                    std::uint16_t(std::max(0.0, std::min(65535.0, v * (0.8 + 0.1 * c))));
        }
    return img;
}

} // namespace mpbench
