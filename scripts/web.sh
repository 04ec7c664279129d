#!/usr/bin/env bash
# Builds the game for a web browser: the core and the game mid-end compiled
# to WebAssembly with Debian's emscripten (CaDiCaL from its Debian source),
# and the page around it, into a folder of static files whose path is the
# last line printed.
#   bash scripts/web.sh            # build the site
#   bash scripts/web.sh --tests    # also build the core's tests and vardeko-cli for node and
#                                  # install playwright-core for the browser test
#   bash scripts/web.sh --serve [PORT]   # build, then serve it on 127.0.0.1 with the
#                                        # cross-origin isolation headers (threads)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source scripts/deps.sh

serve=false tests=false port=8035
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=true; if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then port=$2; shift; fi ;;
    --tests) tests=true ;;
    *) echo "usage: $0 [--tests] [--serve [PORT]]" >&2; exit 2 ;;
  esac
  shift
done

vardeko_install "${VARDEKO_WEB_PACKAGES[@]}"
# npm comes with some Node.js packages (NodeSource's) and apart in Debian's.
command -v npm >/dev/null || vardeko_install npm
# Debian's emscripten finds its JavaScript tools (acorn) in Debian's Node.js
# folder, which a Node.js from elsewhere does not search by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

build=$root/build-web
mkdir -p "$build"

# CaDiCaL's source, the same version as the desktop build's library, from
# Debian's source packages (kept in the build folder once fetched).
cadical_source() {
  find "$build/cadical-src" -mindepth 2 -maxdepth 3 -name cadical.hpp -path '*/src/*' 2>/dev/null | head -n 1
}
if [ -z "$(cadical_source)" ]; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  if ! grep -rqs '^[[:space:]]*\(deb-src\|Types:.*deb-src\)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Enabling Debian's source packages (deb-src) for apt-get source"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${sudo[@]}" tee /etc/apt/sources.list.d/vardeko-deb-src.sources >/dev/null
    else
      grep -h '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list | sed 's/^[[:space:]]*deb[[:space:]]/deb-src /' |
        "${sudo[@]}" tee /etc/apt/sources.list.d/vardeko-deb-src.list >/dev/null
    fi
  fi
  "${sudo[@]}" apt-get update -q >/dev/null
  rm -rf "$build/cadical-src" && mkdir -p "$build/cadical-src"
  (cd "$build/cadical-src" && apt-get source -q cadical >/dev/null)
fi
cadical=$(dirname "$(dirname "$(cadical_source)")")
[ -f "$cadical/src/cadical.hpp" ] || { echo "CaDiCaL's source was not found after apt-get source cadical" >&2; exit 1; }

out=$build/out
if [ ! -f "$out/build.ninja" ]; then
  emcmake cmake -S web -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCADICAL_SOURCE_DIR="$cadical" >/dev/null
fi
targets=(vardeko_web)
$tests && targets+=(all)  # the core's tests and the command line program
cmake --build "$out" -j "$(nproc)" --target "${targets[@]}" >&2

# The threaded module, which cross-origin isolated pages load: the same
# sources compiled with -pthread, so in a folder of its own.
out_threads=$build/out-threads
if [ ! -f "$out_threads/build.ninja" ]; then
  emcmake cmake -S web -B "$out_threads" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCADICAL_SOURCE_DIR="$cadical" \
    -DVARDEKO_WEB_THREADS=ON -DVARDEKO_WEB_TESTS=OFF >/dev/null
fi
cmake --build "$out_threads" -j "$(nproc)" --target vardeko_web >&2

if $tests && [ ! -d "$build/npm/node_modules/playwright-core" ]; then
  # The browser test drives Debian's chromium; playwright-core brings no browser.
  mkdir -p "$build/npm"
  (cd "$build/npm" && npm install --no-save --no-audit --no-fund playwright-core@1 >&2)
fi

site=$build/site
rm -rf "$site" && mkdir -p "$site"
cp web/site/* "$site/"
cp "$out/vardeko.js" "$out/vardeko.wasm" "$site/"
cp "$out_threads/vardeko-threads.js" "$out_threads/vardeko-threads.wasm" "$out_threads/vardeko-threads.worker.js" "$site/"
python3 web/bundle_puzzles.py Puzzles "$site/puzzles.json"

if $serve; then
  echo "Serving on http://127.0.0.1:$port/ (Ctrl+C stops)" >&2
  echo "$site"
  exec python3 web/serve.py "$site" --port "$port"
fi
echo "$site"
