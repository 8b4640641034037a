#!/usr/bin/env bash
# Builds and runs the search benchmark: the search window over 10,000 and 100,000 entries, with their ratio.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARTONEX_BUILD:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 2 --target bench_search >/dev/null
QT_QPA_PLATFORM=offscreen "$build/bench/bench_search"
