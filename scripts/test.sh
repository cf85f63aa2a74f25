#!/usr/bin/env bash
# Sets the machine up, builds the test build (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# ccache keys on paths relative to the checkout, so a fresh clone in another
# folder reuses what an earlier build compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
jobs="$(nproc)"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMP_SANITIZE=ON -DMP_BUILD_TESTS=ON -DMP_BUILD_BENCH=OFF
cmake --build build/test -j "$jobs"
cd build/test
ctest --output-on-failure -j "$jobs" --timeout 600
