#!/usr/bin/env bash
# Each program's --version prints "NAME VERSION" and exits 0, with no
# display (the game answers before Qt starts).
# Usage: version_test.sh VERSION PROGRAM...
set -euo pipefail
version=$1
shift
for program in "$@"; do
  name=$(basename "$program")
  got=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" --version) ||
    { echo "FAIL: $name --version exited $?" >&2; exit 1; }
  [ "$got" = "$name $version" ] || { echo "FAIL: $name --version printed '$got', not '$name $version'" >&2; exit 1; }
  echo "ok: $got"
done
