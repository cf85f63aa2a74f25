#include "bench/BenchMachine.h"

#include "core/runtime/MP_simd.h"
#include "platform/HeapPages.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <link.h>
#include <unistd.h>

namespace mpbench {

std::string processorName()
{
    std::string name = "unknown processor";
    if (std::FILE *f = std::fopen("/proc/cpuinfo", "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, "model name", 10) != 0)
                continue;
            const char *colon = std::strchr(line, ':');
            if (!colon)
                continue;
            std::string v = colon + 1;
            const auto first = v.find_first_not_of(" \t");
            const auto last = v.find_last_not_of(" \t\r\n");
            if (first != std::string::npos)
                name = v.substr(first, last - first + 1);
            break;
        }
        std::fclose(f);
    }
    return name;
}

std::string vectorPathDescription()
{
    const MP_SimdPath path = MP_simdPath(), widest = MP_simdWidestPath();
    std::string s = MP_simdPathName(path);
    if (path == widest)
        return s + ", the widest the processor runs";
    const char *wish = std::getenv("MP_SIMD_PATH");
    s += wish ? std::string(", forced by MP_SIMD_PATH=") + wish : std::string(", forced");
    return s + " (the processor runs " + MP_simdPathName(widest) + ")";
}

std::string loadAverage()
{
    double load[3] = {-1, -1, -1};
    if (std::FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = -1;
        std::fclose(f);
    }
    if (load[0] < 0)
        return "unknown";
    char b[64];
    std::snprintf(b, sizeof b, "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return b;
}

namespace {

// OpenCV's names for the x86 features it dispatches on, as its variable
// OPENCV_CPU_DISABLE takes them (a comma list), each with the features
// the processor must have for OpenCV to know it as available (OpenCV warns
// about disabling one it does not have) and the widest of our paths that
// goes without it: the AVX-512 ones are above the AVX2 path, everything
// beyond SSE2 is above the plain x86-64 path (OpenCV's own baseline is
// SSE2, as ours).
struct PeerFeature {
    const char *name;
    MP_SimdPath above;
    const char *needs[5];
};
const PeerFeature kPeerFeatures[] = {
    {"AVX512-ICL", MP_SIMD_AVX2, {"avx512vbmi2", "avx512bitalg", "avx512vpopcntdq", "avx512vnni", "avx512ifma"}},
    {"AVX512-CLX", MP_SIMD_AVX2, {"avx512vnni", "avx512bw", "avx512dq", "avx512vl"}},
    {"AVX512-CNL", MP_SIMD_AVX2, {"avx512ifma", "avx512vbmi", "avx512bw", "avx512dq", "avx512vl"}},
    {"AVX512-SKX", MP_SIMD_AVX2, {"avx512f", "avx512cd", "avx512bw", "avx512dq", "avx512vl"}},
    {"AVX512-COMMON", MP_SIMD_AVX2, {"avx512f", "avx512cd"}},
    {"AVX512VPOPCNTDQ", MP_SIMD_AVX2, {"avx512vpopcntdq"}},
    {"AVX512BITALG", MP_SIMD_AVX2, {"avx512bitalg"}},
    {"AVX512VNNI", MP_SIMD_AVX2, {"avx512vnni"}},
    {"AVX512VBMI2", MP_SIMD_AVX2, {"avx512vbmi2"}},
    {"AVX512VBMI", MP_SIMD_AVX2, {"avx512vbmi"}},
    {"AVX512IFMA", MP_SIMD_AVX2, {"avx512ifma"}},
    {"AVX512VL", MP_SIMD_AVX2, {"avx512vl"}},
    {"AVX512DQ", MP_SIMD_AVX2, {"avx512dq"}},
    {"AVX512CD", MP_SIMD_AVX2, {"avx512cd"}},
    {"AVX512BW", MP_SIMD_AVX2, {"avx512bw"}},
    {"AVX512F", MP_SIMD_AVX2, {"avx512f"}},
    {"AVX2", MP_SIMD_PLAIN, {"avx2"}},
    {"FMA3", MP_SIMD_PLAIN, {"fma"}},
    {"FP16", MP_SIMD_PLAIN, {"avx"}}, // F16C: OpenCV pairs it with AVX
    {"AVX", MP_SIMD_PLAIN, {"avx"}},
    {"SSE4.2", MP_SIMD_PLAIN, {"sse4.2"}},
    {"SSE4.1", MP_SIMD_PLAIN, {"sse4.1"}},
    {"POPCNT", MP_SIMD_PLAIN, {"popcnt"}},
    {"SSSE3", MP_SIMD_PLAIN, {"ssse3"}},
    {"SSE3", MP_SIMD_PLAIN, {"sse3"}},
};

bool processorHas(const char *feature)
{
    // __builtin_cpu_supports takes literal names only.
#define MP_HAS(f)                                                                                                      \
    if (std::strcmp(feature, f) == 0)                                                                                  \
        return __builtin_cpu_supports(f);
    MP_HAS("avx512f") MP_HAS("avx512cd") MP_HAS("avx512bw") MP_HAS("avx512dq") MP_HAS("avx512vl")
    MP_HAS("avx512ifma") MP_HAS("avx512vbmi") MP_HAS("avx512vbmi2") MP_HAS("avx512vnni") MP_HAS("avx512bitalg")
    MP_HAS("avx512vpopcntdq") MP_HAS("avx2") MP_HAS("fma") MP_HAS("avx") MP_HAS("sse4.2") MP_HAS("sse4.1")
    MP_HAS("popcnt") MP_HAS("ssse3") MP_HAS("sse3")
#undef MP_HAS
    return false;
}

// The OPENCV_CPU_DISABLE list that holds OpenCV to our path: empty when
// our path is the widest the processor runs.
std::string peerDisableList(MP_SimdPath path)
{
    __builtin_cpu_init();
    std::string list;
    for (const PeerFeature &f : kPeerFeatures) {
        if (path > f.above)
            continue;
        bool has = true;
        for (const char *n : f.needs)
            has = has && (!n || processorHas(n));
        if (has)
            list += (list.empty() ? "" : ",") + std::string(f.name);
    }
    return list;
}

int findOpenCV(dl_phdr_info *info, size_t, void *found)
{
    if (info->dlpi_name && std::strstr(info->dlpi_name, "libopencv_core"))
        *static_cast<bool *>(found) = true;
    return 0;
}

// Whether the program has OpenCV loaded: it has a peer to hold back.
bool openCVLoaded()
{
    bool found = false;
    dl_iterate_phdr(findOpenCV, &found);
    return found;
}

// Set in the environment of the program started again with the peer's
// ceiling, so that it does not start itself once more.
constexpr const char *kCeilingMarker = "MP_BENCH_PEER_CEILING";

// OpenCV reads OPENCV_CPU_DISABLE once, while it is loaded, before any of
// our code runs. When MP_SIMD_PATH holds our loops below the widest path,
// the program therefore starts itself again with the matching list in its
// environment, so that the OpenCV figures beside ours are taken under the
// same instruction-set ceiling, not on wider vectors than ours.
void capPeerInstructionSet(char **argv)
{
    if (std::getenv(kCeilingMarker) || std::getenv("OPENCV_CPU_DISABLE") || !argv || !openCVLoaded())
        return;
    const std::string list = peerDisableList(MP_simdPath());
    if (list.empty())
        return;
    setenv("OPENCV_CPU_DISABLE", list.c_str(), 1);
    setenv(kCeilingMarker, "1", 1);
    std::fflush(nullptr);
    execv("/proc/self/exe", argv);
    // Still here: the OpenCV figures run on every feature; the context
    // line says so.
    unsetenv("OPENCV_CPU_DISABLE");
    setenv(kCeilingMarker, "failed", 1);
}

// Every benchmark runs on the terms the program runs on: the peer held to
// our instruction set (above), and the heap on large pages as the
// program's main sets it up first thing. Without the latter, a peer that
// takes fresh blocks for every call pays tens of thousands of page faults
// per run that neither the program nor the peer would pay in the program's
// process (OpenCV's tone mapping took 290-350 ms instead of 50-59 ms on a
// 4 MP photograph), and our own fresh temporaries would be slower than in
// the program. glibc hands the program's arguments to the functions it
// runs while loading it; each step starts the program again at most once.
__attribute__((constructor)) void runOnTheProgramsTerms(int, char **argv, char **)
{
    if (!argv)
        return;
    capPeerInstructionSet(argv);
    platform::restartWithLargeHeapPages(argv);
}

} // namespace

std::string peerCeilingDescription()
{
    if (!openCVLoaded())
        return "";
    const char *list = std::getenv("OPENCV_CPU_DISABLE");
    const char *marker = std::getenv(kCeilingMarker);
    const MP_SimdPath path = MP_simdPath();
    if (marker && std::strcmp(marker, "failed") == 0)
        return std::string("OpenCV on every feature the processor has, wider than our ") + MP_simdPathName(path) +
               " path (the restart with OPENCV_CPU_DISABLE failed)";
    if (list && *list) {
        const bool ours = marker && peerDisableList(path) == list;
        if (ours)
            return std::string("OpenCV held to our ") + MP_simdPathName(path) + " path (" +
                   (path == MP_SIMD_PLAIN ? "SSE2, its baseline" : "no AVX-512") + "), OPENCV_CPU_DISABLE=" + list;
        return std::string("OpenCV with OPENCV_CPU_DISABLE=") + list + " from the environment";
    }
    const std::string all = std::string("OpenCV on every feature the processor has (") +
                            MP_simdPathName(MP_simdWidestPath()) + ")";
    return peerDisableList(path).empty() ? all + ", as our path"
                                         : all + ", wider than our " + MP_simdPathName(path) + " path";
}

std::string machineLine()
{
    std::string line = "processor: " + processorName() + " | vector path: " + vectorPathDescription() +
                       " | load average: " + loadAverage();
    const std::string peer = peerCeilingDescription();
    return peer.empty() ? line : line + " | peer: " + peer;
}

namespace {

// Google Benchmark prints its context (and writes it into JSON output) when
// the run starts; the entries are added while the program is loaded.
const bool g_machineContext = [] {
    benchmark::AddCustomContext("processor", processorName());
    benchmark::AddCustomContext("vector path", vectorPathDescription());
    benchmark::AddCustomContext("load average at start", loadAverage());
    const std::string peer = peerCeilingDescription();
    if (!peer.empty())
        benchmark::AddCustomContext("peer instruction set", peer);
    return true;
}();

} // namespace

} // namespace mpbench
