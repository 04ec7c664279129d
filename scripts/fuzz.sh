#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for N seconds
# (default 30) from its seed corpus; fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARDEKO_BUILD_FUZZ=ON -DVARDEKO_BUILD_GUI=ON -DVARDEKO_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_puzzle_file fuzz_settings_file fuzz_open_puzzle
# target, seed corpus, largest input, extra options
run_fuzzer() {
  local target=$1 corpus=$2 max_len=$3
  shift 3
  local work
  work=$(mktemp -d)
  cp fuzz/corpus/"$corpus"/* "$work"/
  echo "fuzzing $target for ${seconds}s"
  local status=0
  build-fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
    -artifact_prefix="$work/" "$@" "$work" >"$work.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$work.log"
    echo "fuzz_$target failed (status $status); its input is kept in $work"
    exit 1
  fi
  tail -n 3 "$work.log"
  rm -rf "$work" "$work.log"
}
run_fuzzer puzzle_file puzzle_file 4096
run_fuzzer settings_file settings_file 4096
# The window holds every grid of the board it opens: a file of up to
# 128 KB must not make it take more than 512 MB.
LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan_suppressions.txt" \
  run_fuzzer open_puzzle puzzle_file 131072 -rss_limit_mb=512 -malloc_limit_mb=512
