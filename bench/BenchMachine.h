// The machine a benchmark figure was taken on: the processor's model name
// (as lscpu shows it, from /proc/cpuinfo), the vector path the core's
// loops take (core/runtime/MP_simd.h: the widest the processor runs, or
// the one MP_SIMD_PATH forces) and the load average (/proc/loadavg).
//
// A program with OpenCV beside our code holds OpenCV to the same
// instruction-set ceiling as our loops when MP_SIMD_PATH forces a narrower
// path than the processor's widest: it starts itself once more with
// OPENCV_CPU_DISABLE set (OpenCV reads it only while it is loaded), and
// names the ceiling in a fourth line.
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
// The instruction set the OpenCV peer runs on; empty without OpenCV.
std::string peerCeilingDescription();
// "processor: ... | vector path: ... | load average: ..." and, with
// OpenCV, " | peer: ..."
std::string machineLine();

} // namespace mpbench
