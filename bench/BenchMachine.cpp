#include "bench/BenchMachine.h"

#include "core/runtime/MP_simd.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

std::string machineLine()
{
    return "processor: " + processorName() + " | vector path: " + vectorPathDescription() +
           " | load average: " + loadAverage();
}

namespace {

// Google Benchmark prints its context (and writes it into JSON output) when
// the run starts; the entries are added while the program is loaded.
const bool g_machineContext = [] {
    benchmark::AddCustomContext("processor", processorName());
    benchmark::AddCustomContext("vector path", vectorPathDescription());
    benchmark::AddCustomContext("load average at start", loadAverage());
    return true;
}();

} // namespace

} // namespace mpbench
