// The machine a benchmark figure was taken on: the processor's model name
// (as lscpu shows it, from /proc/cpuinfo), the vector path the core's
// loops take (core/runtime/MP_simd.h: the widest the processor runs, or
// the one MP_SIMD_PATH forces) and the load average (/proc/loadavg).
//
// Every benchmark program links bench/BenchMachine.cpp (bench/CMakeLists.txt),
// which puts the three into Google Benchmark's context lines when the
// program starts; a program that prints its own figures prints
// machineLine() first.
#pragma once

#include <string>

namespace mpbench {

std::string processorName();
std::string vectorPathDescription();
std::string loadAverage();
// "processor: ... | vector path: ... | load average: ..."
std::string machineLine();

} // namespace mpbench
