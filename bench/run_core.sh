#!/usr/bin/env bash
# Builds and runs the core benchmark: checksum rate and database lookup growth, with their ratios.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARTONEX_BUILD:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 2 --target bench_core >/dev/null
"$build/bench/bench_core"
