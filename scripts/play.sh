#!/usr/bin/env bash
# Builds the game and starts it in a working folder that holds the
# settings file and the sample puzzles (play/, which git ignores).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
vardeko_install "${VARDEKO_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDEKO_BUILD_GUI=ON -DVARDEKO_BUILD_BENCH=ON >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/app/game/vardeko ]; then
  mkdir -p play
  [ -f play/settings.ini ] || cp data/settings.ini play/settings.ini
  mkdir -p play/Puzzles
  cp -rn Puzzles/. play/Puzzles/ 2>/dev/null || true
  cd play && exec ../build/app/game/vardeko "$@"
else
  exec build/app/vardeko-cli --help
fi
