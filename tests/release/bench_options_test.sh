#!/usr/bin/env bash
# Every benchmark program answers --help with a short usage and exit 0, and
# refuses an unknown option with a message on stderr and exit 2, before it
# measures anything. Those that take Google Benchmark's flags still do:
# --benchmark_list_tests lists and exits 0, a --benchmark_ flag it does not
# know exits 2.
# Usage: bench_options_test.sh PROGRAM...
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Runs PROGRAM ARGS with its output in $work/out and $work/err; sets $status.
# None of these runs measures anything; one that does is stopped.
run() {
  timeout 120 "$@" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  [ "$status" = 124 ] && fail "$(basename "$1") ${*:2} ran on for 120 s instead of answering"
}

for program in "$@"; do
  name=$(basename "$program")
  run "$program" --help
  if [ "$status" != 0 ]; then fail "$name --help exited $status"; fi
  grep -q "^usage: $name" "$work/out" || fail "$name --help printed no usage: $(head -c 300 "$work/out")"
  grep -q -- "--help" "$work/out" || fail "$name --help does not list --help"
  [ -s "$work/err" ] && fail "$name --help wrote to stderr: $(cat "$work/err")"
  google=false
  grep -q -- "--benchmark_" "$work/out" && google=true

  run "$program" --bogus
  [ "$status" = 2 ] || fail "$name --bogus exited $status, not 2"
  [ -s "$work/out" ] && fail "$name --bogus wrote to stdout: $(head -c 300 "$work/out")"
  grep -q -- "--bogus" "$work/err" || fail "$name --bogus did not name the option on stderr: $(cat "$work/err")"

  if $google; then
    run "$program" --benchmark_list_tests
    [ "$status" = 0 ] || fail "$name --benchmark_list_tests exited $status: $(head -c 300 "$work/err")"
    run "$program" --benchmark_bogus=1
    [ "$status" = 2 ] || fail "$name --benchmark_bogus=1 exited $status, not 2"
    [ -s "$work/err" ] || fail "$name --benchmark_bogus=1 said nothing on stderr"
  fi
  echo "ok: $name$($google && echo ', with Google Benchmark flags')"
done
[ "$failures" = 0 ]
