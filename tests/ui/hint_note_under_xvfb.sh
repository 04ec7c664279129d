#!/usr/bin/env bash
# The hint's note in the real program's real X window (Xvfb, no window
# manager): it lies inside the window, also where the window is narrower
# than the sentence and where the note goes under the board, moves with
# the window, and goes when the window is hidden, inactive or covered.
# Usage: hint_note_under_xvfb.sh PATH/TO/vardeko
set -euo pipefail
program=$(realpath "$1")

source "$(dirname "$0")/xvfb_session.sh"

fail() { echo "FAIL: $*" >&2; [ -f "$work/shot.png" ] && cp "$work/shot.png" /tmp/vardeko-hint-note-failure.png; exit 1; }

cover_pid=""
begin_session 1
# The window that covers the game's goes too.
trap '[ -n "$cover_pid" ] && kill "$cover_pid" 2>/dev/null; session_cleanup' EXIT
# A small board, so its window is far narrower than the hint's sentence.
printf '3\r\n3\r\n1--\r\n---\r\n--3\r\n' >"$work/play/Puzzles/step.vdk"
# Two solutions: the note says so under the board.
printf '2\r\n2\r\n2-\r\n--\r\n' >"$work/play/Puzzles/two.vdk"
note="255,255,225"  # the note's background

(cd "$work/play" && exec "$program" >"$work/game.log" 2>&1) &
game_pid=$!
main=$(wait_for_window 100 --name "^Vardeko - Unknown$") || fail "no window appeared"
sleep 0.5

shoot() { import -display "$display" -window root "$work/shot.png"; }
# note_pixels [CROP]: how many pixels of the note's colour the screenshot
# holds, in all or inside the crop WxH+X+Y.
note_pixels() {
  local crop=()
  [ $# -gt 0 ] && crop=(-crop "$1" +repage)
  convert "$work/shot.png" "${crop[@]}" -format %c histogram:info:- |
    sed -n "s/^ *\([0-9]*\): ($note).*/\1/p" | awk '{ n += $1 } END { print n + 0 }'
}
window_crop() {
  eval "$(xdotool getwindowgeometry --shell "$main")"
  echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}
# expect_note_inside WHAT: the note shows, and all of it inside the window.
expect_note_inside() {
  shoot
  local all inside
  all=$(note_pixels)
  inside=$(note_pixels "$(window_crop)")
  [ "$all" -gt 1000 ] || fail "$1: no note on the screen ($all pixels)"
  [ "$all" = "$inside" ] || fail "$1: $((all - inside)) of the note's $all pixels lie outside the window"
  echo "ok: $1: the note lies inside the window"
}
expect_no_note() {
  shoot
  local all
  all=$(note_pixels)
  [ "$all" = 0 ] || fail "$1: $all pixels of the note still on the screen"
  echo "ok: $1: no note on the screen"
}
open_puzzle() {  # NAME, from the Puzzles folder the dialog opens in
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+o
  wait_for_window 50 --onlyvisible --name "Open|Vardeko file" >/dev/null || true
  sleep 0.5
  xdotool type "$1"
  xdotool key Return
  wait_for_window 50 --name "^Vardeko - .*$1\$" >/dev/null || fail "$1 did not open"
  sleep 0.5
}

open_puzzle step.vdk
xdotool key h
sleep 0.5
expect_note_inside "a long sentence in a narrow window"

eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool windowmove "$main" $((X + 200)) $((Y + 100))
sleep 0.5
expect_note_inside "the window moved"

# Unmapped, as a window manager hides a minimized window.
xdotool windowunmap "$main"
sleep 0.5
expect_no_note "the window hidden"
xdotool windowmap "$main"
sleep 0.5
expect_no_note "the window shown again but not active"
xdotool windowfocus --sync "$main"
sleep 0.5
expect_note_inside "the window active again"

# Another program's window over the game's.
convert -size 1024x768 xc:gray "$work/cover.png"
display -geometry +0+0 "$work/cover.png" &
cover_pid=$!
wait_for_window 50 --onlyvisible --name "^ImageMagick: " >/dev/null || fail "no covering window"
sleep 0.5
expect_no_note "the window covered"
kill "$cover_pid"
cover_pid=""
sleep 0.5

open_puzzle two.vdk
xdotool key h
sleep 0.5
expect_note_inside "a note under the board"
echo "hint note test passed"
