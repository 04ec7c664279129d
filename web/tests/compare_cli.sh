#!/usr/bin/env bash
# The WebAssembly command line program (under node) must print what the
# native one prints, byte for byte, for every shipped puzzle and command,
# and the same puzzle for the same seed.
#   compare_cli.sh NATIVE_CLI WASM_CLI_JS PUZZLE_FOLDER
set -euo pipefail
native=$1 wasm=$2 folder=$3
commands=("check" "status" "solve" "solve --hypotheses" "verify" "hint" "explain")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_one() {  # puzzle, command index
  local puzzle=$1 command=$2 out
  out="$work/$(echo "$puzzle $command" | md5sum | cut -c1-16)"
  # shellcheck disable=SC2086
  "$native" $command "$puzzle" >"$out.native" 2>&1 || echo "exit $?" >>"$out.native"
  # shellcheck disable=SC2086
  node --no-experimental-fetch "$wasm" $command "$puzzle" >"$out.wasm" 2>&1 || echo "exit $?" >>"$out.wasm"
  if cmp -s "$out.native" "$out.wasm"; then echo "same"; else echo "DIFFERENT: $command $puzzle"; fi
}
export -f run_one
export native wasm work

mapfile -t puzzles < <(find "$folder" -name '*.vdk' | sort)
results=$(for p in "${puzzles[@]}"; do for c in "${commands[@]}"; do printf '%s\0%s\0' "$p" "$c"; done; done |
  xargs -0 -n 2 -P "$(nproc)" bash -c 'run_one "$0" "$1"')
# A seed means the same puzzle in the browser as on the desktop.
for request in "generate 10 10 --seed 7" "generate 8 8 --seed 3 --difficulty hard" "generate 12 9 --seed 11 --difficulty easy"; do
  # shellcheck disable=SC2086
  if [ "$("$native" $request 2>&1)" == "$(node --no-experimental-fetch "$wasm" $request 2>&1)" ]; then
    results+=$'\nsame'
  else
    results+=$'\n'"DIFFERENT: $request"
  fi
done
same=$(grep -c '^same$' <<<"$results" || true)
different=$(grep -c '^DIFFERENT' <<<"$results" || true)
grep '^DIFFERENT' <<<"$results" || true
echo "$same passed, $different failed"
[ "$different" -eq 0 ]
