#!/usr/bin/env bash
# Builds and runs the downloader benchmark: the game list of 10,000 and of 100,000 games against a
# 10,000-game menu over the real link, with their ratio.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARTONEX_BUILD:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 2 --target bench_fetch >/dev/null
QT_QPA_PLATFORM=offscreen "$build/bench/bench_fetch"
