#!/usr/bin/env bash
# Sets the machine up, builds the Release build and starts the program.
# Arguments are handed to the program (for example a photo to open).
set -euo pipefail
# Paths on the command line are relative to the folder the script was
# started from: the build runs in the checkout, the program back there.
started_in="$PWD"
cd "$(dirname "$0")/.."
root="$PWD"
bash scripts/setup.sh
# ccache keys on paths relative to the checkout, so a fresh clone in another
# folder reuses what an earlier build compiled.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMP_BUILD_TESTS=OFF -DMP_BUILD_BENCH=ON
cmake --build build/release
if [ ! -x build/release/bin/VarnookOstello ]; then
  echo "run.sh: the build did not produce build/release/bin/VarnookOstello" >&2
  exit 1
fi
cd "$started_in"
exec "$root/build/release/bin/VarnookOstello" "$@"
