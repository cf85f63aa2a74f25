#!/usr/bin/env bash
# Sets the machine up, builds the Release build and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# ccache keys on paths relative to the checkout, so a fresh clone in another
# folder reuses what an earlier build compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMP_BUILD_TESTS=OFF -DMP_BUILD_BENCH=ON
cmake --build build/release
if [ -x build/release/bin/VarnookOstello ]; then
  exec build/release/bin/VarnookOstello "$@"
else
  echo "Built the libraries and benchmarks in build/release; the program's main window does not exist yet, so there is nothing to start."
fi
