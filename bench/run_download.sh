#!/usr/bin/env bash
# Builds and runs the download benchmark: a 256 MiB game from nginx on loopback, through the
# downloader's real engine (offscreen window, checksum of the finished file included) and with curl,
# alternating, several times; medians of wall time and of peak memory.
#   VARTONEX_BENCH_RUNS  runs of each (default 5)    VARTONEX_BENCH_MIB  game size (default 256)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARTONEX_BUILD:-$root/build}
runs=${VARTONEX_BENCH_RUNS:-5}
mib=${VARTONEX_BENCH_MIB:-256}
command -v curl >/dev/null && [ -x /usr/bin/time ] || "$root/scripts/setup"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 2 --target bench_download >/dev/null
bench=$build/bench/bench_download

work=$(mktemp -d)
stop() {
    "$root/server/serve" stop --state "$work/nginx" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap stop EXIT
"$bench" --site "$work/site" "$mib"
port=$("$root/server/serve" start "$work/site" --state "$work/nginx" --port 0)
url=http://127.0.0.1:$port

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/engine" ; : >"$work/curl"
# Once each first, so both read the game from the page cache.
curl -s -o "$work/aquecer" "$url/roms/grande.zip"; rm -f "$work/aquecer"
for ((i = 1; i <= runs; ++i)); do
    rm -rf "$work/programa"
    /usr/bin/time -f "%M" -o "$work/mem" env QT_QPA_PLATFORM=offscreen "$bench" --engine "$url/lista.dat" "$work/programa" \
        >"$work/t"
    echo "$(cat "$work/t") $(cat "$work/mem")" >>"$work/engine"
    rm -rf "$work/programa"
    /usr/bin/time -f "%e %M" -o "$work/t" curl -s -o "$work/curl.zip" "$url/roms/grande.zip"
    cat "$work/t" >>"$work/curl"
    rm -f "$work/curl.zip"
    echo "run $i: engine $(cut -d' ' -f1 <<<"$(tail -1 "$work/engine")") s, curl $(cut -d' ' -f1 <<<"$(tail -1 "$work/curl")") s"
done
engine_t=$(cut -d' ' -f1 "$work/engine" | median)
curl_t=$(cut -d' ' -f1 "$work/curl" | median)
engine_m=$(cut -d' ' -f2 "$work/engine" | median)
# The spread beside each median: a wide one means the machine was not quiet.
spread() { sort -g | awk 'NR == 1 { min = $1 } { max = $1 } END { printf "%s-%s", min, max }'; }
echo "engine $engine_t s (spread $(cut -d' ' -f1 "$work/engine" | spread) s), curl $curl_t s (spread $(cut -d' ' -f1 "$work/curl" | spread) s)"
# Each run's ratio: engine and curl of the same run met the same load.
ratios=$(paste -d' ' <(cut -d' ' -f1 "$work/engine") <(cut -d' ' -f1 "$work/curl") |
         awk '{ printf "%.2f\n", ($2 > 0) ? $1 / $2 : 0 }' | spread)
awk -v e="$engine_t" -v c="$curl_t" -v m="$engine_m" -v s="$ratios" -v n="$runs" 'BEGIN {
    printf "download ratio (engine / curl): %.2f by wall time, median of %d runs (spread %s) (goal: at most 1.2); peak memory %.1f MiB (goal: under 48)\n", e / c, n, s, m / 1024 }'
