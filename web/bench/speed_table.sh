#!/usr/bin/env bash
# The solver's speed natively and in WebAssembly (under node, the same V8
# as Chromium's), one and several threads, over a folder of puzzles:
#   bash web/bench/speed_table.sh [--threads N] [--dir DIR] [--only TEXT] [--min-time SECONDS]
# Builds the benchmark natively and to both modules in folders of its own
# (build-web/bench-*), after scripts/web.sh has fetched CaDiCaL's source;
# prints the table of web/bench/speed_table.py. A benchmark, not a test:
# the times are as noisy as the machine is busy.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
threads=4 dir=${VARDEKO_BENCH_PUZZLES:-$root/../shared/puzzles/bench} only="" min_time=0.2
while [ $# -gt 0 ]; do
  case "$1" in
    --threads) threads=$2; shift ;;
    --dir) dir=$2; shift ;;
    --only) only=$2; shift ;;
    --min-time) min_time=$2; shift ;;
    *) echo "usage: $0 [--threads N] [--dir DIR] [--only TEXT] [--min-time SECONDS]" >&2; exit 2 ;;
  esac
  shift
done
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Emscripten 3.1.6 loads the wasm with fetch when there is one, which node's cannot do for a path.

build=$root/build-web
cadical=$(find "$build/cadical-src" -mindepth 2 -maxdepth 3 -name cadical.hpp -path '*/src/*' 2>/dev/null | head -n 1)
[ -n "$cadical" ] || { echo "run scripts/web.sh first: it fetches CaDiCaL's source" >&2; exit 1; }
cadical=$(dirname "$(dirname "$cadical")")
# Google Benchmark's source for the WebAssembly builds, from Debian's source packages.
benchmark=$(find "$build/benchmark-src" -mindepth 1 -maxdepth 1 -type d -name 'benchmark-*' 2>/dev/null | head -n 1)
if [ -z "$benchmark" ]; then
  rm -rf "$build/benchmark-src" && mkdir -p "$build/benchmark-src"
  (cd "$build/benchmark-src" && apt-get source -q benchmark >/dev/null)
  benchmark=$(find "$build/benchmark-src" -mindepth 1 -maxdepth 1 -type d -name 'benchmark-*' | head -n 1)
fi

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCADICAL_SOURCE_DIR="$cadical" -DVARDEKO_WEB_TESTS=OFF -DVARDEKO_WEB_BENCH=ON)
configure() {  # folder, then emcmake or nothing, then options
  local folder=$1; shift
  [ -f "$folder/build.ninja" ] || "$@" "${common[@]}" >/dev/null
}
configure "$build/bench-native" cmake -S web -B "$build/bench-native"
configure "$build/bench-wasm" emcmake cmake -S web -B "$build/bench-wasm" -DBENCHMARK_SOURCE_DIR="$benchmark"
configure "$build/bench-wasm-threads" emcmake cmake -S web -B "$build/bench-wasm-threads" -DBENCHMARK_SOURCE_DIR="$benchmark" -DVARDEKO_WEB_THREADS=ON
for folder in bench-native bench-wasm bench-wasm-threads; do
  cmake --build "$build/$folder" -j "$(nproc)" --target web_solver_speed >&2
done

results=$build/bench-results
mkdir -p "$results"
run() {  # name, then the command
  local name=$1; shift
  echo "running $name" >&2
  "$@" --dir "$dir" --only "$only" --benchmark_min_time="$min_time" \
    --benchmark_out="$results/$name.json" --benchmark_out_format=json >/dev/null
}
run native "$build/bench-native/web_solver_speed" --threads "1,$threads"
run native-alone "$build/bench-native/web_solver_speed" --threads 1 --no-threads
# The one core is one the process may use.
core=$(taskset -pc $$ | sed 's/.*: *//; s/[-,].*//')
run native-one-core taskset -c "$core" "$build/bench-native/web_solver_speed" --threads 1
run wasm node --no-experimental-fetch "$build/bench-wasm/web_solver_speed.js" --threads 1
run wasm-threads node --no-experimental-fetch "$build/bench-wasm-threads/web_solver_speed.js" --threads "1,$threads,page"
python3 web/bench/speed_table.py "$results/native.json" "$results/wasm.json" "$results/wasm-threads.json" "$results/native-alone.json" "$results/native-one-core.json"
