#!/usr/bin/env bash
# Builds the Debian package from a build folder (default build/, made when
# missing) and checks it as a user's machine would see it: lintian finds no
# error, the menu entry and the metainfo validate, and the package unpacked
# into a temporary root starts from its menu entry's command, with an empty
# home and a PATH that holds nothing, and shows its window under Xvfb.
# Usage: scripts/package.sh [BUILD_FOLDER]
set -euo pipefail
build=$(realpath -m "${1:-$(dirname "$0")/../build}")
cd "$(dirname "$0")/.."
[ "$build" != "$PWD" ] || { echo "package.sh: the build folder must not be the source folder" >&2; exit 2; }
source scripts/deps.sh
vardeko_install "${VARDEKO_PACKAGES[@]}" "${VARDEKO_TEST_PACKAGES[@]}" "${VARDEKO_PACKAGE_TOOLS[@]}"
source tests/ui/xvfb_session.sh

work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/shot.png" ] && cp "$work/shot.png" /tmp/vardeko-package-failure.png; exit 1; }

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDEKO_BUILD_GUI=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc)"
version=$(sed -n 's/^#define VARDEKO_VERSION "\(.*\)"$/\1/p' "$build/generated/app/version.h")
[ -n "$version" ] || fail "no version in $build/generated/app/version.h"

echo "== cpack -G DEB"
rm -f "$build"/package/*.deb
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build/package" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$build/package/vardeko_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "cpack made no $(basename "$deb")"
echo "made $deb"
dpkg-deb --field "$deb" Package Version Depends Recommends

echo "== lintian"
# Errors fail; warnings and notes are shown.
lintian --allow-root --fail-on error --display-info "$deb" || fail "lintian reports an error"

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop=$(find "$root/usr/share/applications" -name '*.desktop')
metainfo=$(find "$root/usr/share/metainfo" -name '*.metainfo.xml')
[ "$(echo "$desktop" | wc -w)" = 1 ] || fail "expected one desktop file, found: $desktop"
[ "$(echo "$metainfo" | wc -w)" = 1 ] || fail "expected one metainfo file, found: $metainfo"

echo "== desktop-file-validate and appstreamcli validate"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

echo "== the programs in the package"
for program in vardeko vardeko-cli; do
  path=$(find "$root/usr" -path "*/bin/$program" -o -path "*/games/$program" | head -n 1)
  [ -n "$path" ] || fail "no $program in the package"
  file "$path" | grep -q ', stripped' || fail "$program is not stripped"
  got=$(env -i "$path" --version) || fail "$program --version failed"
  [ "$got" = "$program $version" ] || fail "$program --version printed '$got', not '$program $version'"
  echo "ok: $program --version prints '$got'"
done

echo "== the menu entry's command starts the game under Xvfb"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
launcher=${exec_line%% *}
case "$launcher" in /*) ;; *) fail "Exec=$exec_line does not name the launcher by its full path" ;; esac
[ -x "$root$launcher" ] || fail "Exec names $launcher, which the package does not hold"

start_xvfb "$work/xvfb.log" || fail "no display"
home="$work/home"
mkdir -m 700 "$home" "$work/runtime"
# Nothing from this shell's environment: a fresh user's session, with a
# PATH that finds nothing.
env -i DISPLAY="$DISPLAY" HOME="$home" XDG_RUNTIME_DIR="$work/runtime" PATH=/nonexistent \
  "$root$launcher" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(wait_for_window 150 --onlyvisible --name "^Vardeko") || { cat "$work/game.log"; fail "no window appeared"; }
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"  # X Y WIDTH HEIGHT
import -display "$DISPLAY" -window root "$work/shot.png"
# The board's background in the installed settings' colour proves the
# window painted with the settings the launcher copied.
fon=$(sed -n 's/^Fon=0x\(..\)\(..\)\(..\)\r\?$/\3\2\1/p' "$root/usr/share/vardeko/settings.ini")
colours=$(convert "$work/shot.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" -depth 8 -format %c histogram:info:-)
echo "$colours" | grep -qi "#${fon}" || fail "the window shows no board background (#$fon)"
echo "ok: window '$(xdotool getwindowname "$window")' of ${WIDTH}x${HEIGHT} shows the board background"

folder="$home/.local/share/vardeko"
[ -f "$folder/settings.ini" ] || fail "the launcher made no $folder/settings.ini"
shipped=$(find "$root/usr/share/vardeko/Puzzles" -name '*.vdk' | wc -l)
copied=$(find "$folder/Puzzles" -name '*.vdk' | wc -l)
[ "$shipped" -gt 0 ] && [ "$copied" = "$shipped" ] || fail "$copied of $shipped puzzles reached $folder/Puzzles"
echo "ok: the player's folder holds the settings and all $copied puzzles"
# A puzzle handed to the launcher as a file manager hands it, by a name
# relative to where it was started, opens in the game.
[ -f "$root/usr/share/mime/packages/vardeko.xml" ] || fail "no puzzle file type in the package"
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
mkdir -p "$work/elsewhere"
printf '2\n2\n1-\n--\n' >"$work/elsewhere/handed.vdk"
(cd "$work/elsewhere" && exec env -i DISPLAY="$DISPLAY" HOME="$home" XDG_RUNTIME_DIR="$work/runtime" PATH=/nonexistent \
  "$root$launcher" handed.vdk >"$work/game2.log" 2>&1) &
game_pid=$!
wait_for_window 150 --onlyvisible --name "^Vardeko - handed.vdk$" >/dev/null ||
  { cat "$work/game2.log"; fail "the launcher did not open the puzzle it was given"; }
echo "ok: the launcher opens the puzzle it is given"
echo "package checks passed: $deb"
