#!/usr/bin/env bash
# Builds everything and runs every test: a plain build, a libc++ build of
# the command line program whose output is compared with the plain one's,
# the Debian package made from the plain build and checked, a build under AddressSanitizer and
# UndefinedBehaviorSanitizer, the solution counters' tests under
# ThreadSanitizer, the fuzzers, and the web build's tests (node and
# headless Chromium).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
vardeko_install "${VARDEKO_PACKAGES[@]}" "${VARDEKO_TEST_PACKAGES[@]}" "${VARDEKO_PACKAGE_TOOLS[@]}"

jobs=$(nproc)
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

echo "== plain build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDEKO_BUILD_GUI=ON -DVARDEKO_BUILD_BENCH=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== libc++ build (a seed makes the same puzzle, and a count shows the same pair, as above)"
# Debian's CaDiCaL is built against libstdc++, so that is linked in beside libc++.
cmake -S . -B build-libcxx -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++ \
  -DCMAKE_CXX_STANDARD_LIBRARIES="$(g++ -print-file-name=libstdc++.so)" \
  -DVARDEKO_BUILD_GUI=OFF -DVARDEKO_BUILD_BENCH=OFF >/dev/null
cmake --build build-libcxx -j "$jobs" --target vardeko-cli
for args in "generate 10 10 --seed 7" "generate 12 12 --seed 3 --difficulty hard" \
            "verify --threads 4 bench/puzzles/few_clues/several-10x10-13-14.vdk"; do
  # shellcheck disable=SC2086
  if ! diff <(build/app/vardeko-cli $args 2>&1) <(build-libcxx/app/vardeko-cli $args 2>&1); then
    echo "vardeko-cli $args: the libc++ build printed otherwise"
    exit 1
  fi
done

echo "== Debian package"
bash scripts/package.sh build

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARDEKO_SANITIZE=ON -DVARDEKO_BUILD_GUI=ON -DVARDEKO_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== thread sanitizer build (the solution counts run several threads)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDEKO_SANITIZE_THREADS=ON -DVARDEKO_BUILD_GUI=OFF -DVARDEKO_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target test_exact test_generator
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/test_exact
# The clue-value and symmetry checks make dozens of puzzles with the same
# threads as the generator tests before them: three minutes under the
# thread sanitizer for no thread the others do not run.
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/test_generator --gtest_filter=-PuzzleLooks.*

echo "== fuzzers"
scripts/fuzz.sh "${VARDEKO_FUZZ_SECONDS:-30}"
echo "== web (the WebAssembly build's tests under node, the page in headless Chromium)"
if vardeko_install "${VARDEKO_WEB_PACKAGES[@]}" && command -v emcmake >/dev/null; then
  site=$(bash scripts/web.sh --tests | tail -n 1)
  ctest --test-dir build-web/out --output-on-failure -j "$jobs"
  bash web/tests/compare_cli.sh build/app/vardeko-cli build-web/out/vardeko-cli.js Puzzles
  VARDEKO_WEB_OUT="$PWD/build-web/out" node --no-experimental-fetch --test web/tests/module_test.mjs
  VARDEKO_SITE="$site" VARDEKO_NODE_MODULES="$PWD/build-web/npm/node_modules" node --test web/tests/page_test.mjs
else
  echo "== web: SKIPPED, emscripten could not be installed (Debian package emscripten)"
fi
echo "All tests passed."
