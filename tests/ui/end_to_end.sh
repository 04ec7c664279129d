#!/usr/bin/env bash
# The real program in a real X window: starts its own Xvfb (no window
# manager), checks the board's colours on a screenshot, then plays a few
# presses and keys with xdotool and checks the result.
# Usage: end_to_end.sh PATH/TO/vardeko SOURCE_DIR
set -euo pipefail
program=$(realpath "$1")

source "$(dirname "$0")/xvfb_session.sh"

fail() { echo "FAIL: $*" >&2; [ -f "$work/shot.png" ] && cp "$work/shot.png" /tmp/vardeko-e2e-failure.png; exit 1; }

begin_session 1
empty="240,240,240" land="255,192,0" land_full="0,160,0" fon="192,128,128" black="0,0,0" gray="128,128,128"

(cd "$work/play" && exec "$program" >"$work/game.log" 2>&1) &
game_pid=$!

window=$(wait_for_window 100 --name "^Vardeko - Unknown$") || fail "no window appeared"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"   # X Y WIDTH HEIGHT

shoot() { import -display "$display" -window root "$work/shot.png"; }
pixel() {  # x y -> "r,g,b"
  convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 |
    sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
expect_pixel() {  # what x y colour
  local got
  got=$(pixel "$2" "$3")
  [ "$got" = "$4" ] || fail "$1 at ($2,$3): expected $4, got $got"
  echo "ok: $1 at ($2,$3) is $4"
}

shoot
# The board area starts where the menu bar ends: the first background pixel.
area_top=""
for dy in $(seq 0 60); do
  if [ "$(pixel $((X + 2)) $((Y + dy)))" = "$fon" ]; then area_top=$((Y + dy)); break; fi
done
[ -n "$area_top" ] || fail "no background under the menu bar"
# A 4 x 4 board at scale 1 in a fitted window starts one cell in.
x0=$((X + 23)) y0=$((area_top + 23))
expect_pixel "background" $((x0 - 10)) $((y0 - 10)) "$fon"
expect_pixel "frame" $((x0 - 1)) $((y0 + 10)) "$black"
expect_pixel "frame" $((x0 + 10)) $((y0 - 2)) "$black"
expect_pixel "empty cell" $((x0 + 10)) $((y0 + 10)) "$empty"
expect_pixel "grid line" $((x0 + 20)) $((y0 + 10)) "$gray"
expect_pixel "grid line" $((x0 + 10)) $((y0 + 40)) "$gray"
expect_pixel "frame" $((x0 + 81)) $((y0 + 10)) "$black"

cell() { echo $((x0 + ($2 - 1) * 20 + 10)) $((y0 + ($1 - 1) * 20 + 10)); }
# Edit mode, a clue 2 by two presses (a double click counts twice), back to Play.
xdotool mousemove $(cell 1 1)
sleep 0.2
xdotool key e
sleep 0.2
xdotool click --repeat 2 --delay 80 1
sleep 0.2
xdotool key Return
sleep 0.2
# A press beside the clue turns that cell to land and completes the island.
xdotool mousemove $(cell 1 2) click 1
sleep 0.5
shoot
expect_pixel "new land cell of a complete island" $(cell 1 2) "$land_full"
expect_pixel "clue cell of the same island" $((x0 + 2)) $((y0 + 2)) "$land_full"
expect_pixel "untouched cell" $(cell 2 2) "$empty"
expect_pixel "grid line kept" $((x0 + 20)) $((y0 + 10)) "$gray"

# Undo and redo from the keyboard: a land and a water mark taken back and
# brought again, then a restart taken back.
xdotool mousemove $(cell 2 4) click 1
sleep 0.2
xdotool mousemove $(cell 4 4) click 3
sleep 0.2
xdotool key ctrl+z
sleep 0.2
xdotool key ctrl+z
sleep 0.4
shoot
expect_pixel "land mark undone" $(cell 2 4) "$empty"
expect_pixel "water mark undone" $(cell 4 4) "$empty"
xdotool key ctrl+y
sleep 0.4
shoot
expect_pixel "land mark redone" $(cell 2 4) "$land"
xdotool key F2
sleep 0.3
xdotool key ctrl+z
sleep 0.4
shoot
expect_pixel "restart undone: the mark" $(cell 2 4) "$land"
expect_pixel "restart undone: the island" $(cell 1 2) "$land_full"

# The settings dialog from the Options menu: a new colour for empty cells
# repaints the board at once and is written when the program ends.
xdotool mousemove $((X + 60)) $((Y + 8)) click 1   # "Options"
sleep 0.4
xdotool mousemove $((X + 90)) $((Y + 50)) click 1  # "Settings"
dialog=$(wait_for_window 50 --name "^Settings$") || fail "no settings dialog"
sleep 0.3
dialog_x=$(xdotool getwindowgeometry --shell "$dialog" | sed -n 's/^X=//p')
dialog_y=$(xdotool getwindowgeometry --shell "$dialog" | sed -n 's/^Y=//p')
xdotool mousemove $((dialog_x + 134)) $((dialog_y + 88)) click 1  # the "No info color" swatch
chooser=$(wait_for_window 50 --onlyvisible --name "Select Color") || fail "no colour chooser"
sleep 0.3
xdotool key alt+h ctrl+a
xdotool type "#ff0000"
xdotool key Return
sleep 0.4
xdotool mousemove $((dialog_x + 39)) $((dialog_y + 211)) click 1  # "Ok"
sleep 0.5
shoot
expect_pixel "empty cell in the new colour" $(cell 2 2) "255,0,0"
expect_pixel "complete island kept" $(cell 1 2) "$land_full"

xdotool mousemove $((X + 19)) $((Y + 8)) click 1   # "File"
sleep 0.4
xdotool mousemove $((X + 45)) $((Y + 207)) click 1  # "Exit", the ninth item
# The puzzle made in Edit mode is unsaved: the program asks first.
question=$(wait_for_window 50 --onlyvisible --name "^Vardeko$") || fail "no question before closing unsaved work"
sleep 0.4
shoot
[ -n "${KEEP_E2E:-}" ] && cp "$work/shot.png" "$work/exit-question.png"
# Save has the focus; the next button is Discard.
xdotool mousemove --window "$question" 10 10 click 1
xdotool key Tab space
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the program did not end on Exit"
game_pid=""
grep -q "^Empty=0x0000FF" "$work/play/settings.ini" || fail "settings.ini does not hold the new colour"
echo "ok: the new colour is kept in settings.ini"
echo "end-to-end test passed"
