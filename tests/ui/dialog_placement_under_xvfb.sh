#!/usr/bin/env bash
# The dialogs of the real program in a real X window (Xvfb, no window
# manager): over a board far taller than the screen they open over the
# window's middle and wholly on the screen, also when the window stands
# partly off it; Escape and Enter close them and give the keys back to the
# main window.
# Usage: dialog_placement_under_xvfb.sh PATH/TO/vardeko
set -euo pipefail
program=$(realpath "$1")

source "$(dirname "$0")/xvfb_session.sh"

fail() {
  echo "FAIL: $*" >&2
  import -display "$DISPLAY" -window root /tmp/vardeko-dialog-placement-failure.png 2>/dev/null || true
  exit 1
}

# Scale 3: a new puzzle of 99 rows asks for a window of 6131 pixels.
begin_session 3
screen_width=1024 screen_height=768

(cd "$work/play" && exec "$program" >"$work/game.log" 2>&1) &
game_pid=$!

main=$(wait_for_window 100 --name "^Vardeko - Unknown$") || fail "no window appeared"
sleep 0.5

# geometry WINDOW PREFIX: sets PREFIX_X, PREFIX_Y, PREFIX_WIDTH, PREFIX_HEIGHT.
geometry() { eval "$(xdotool getwindowgeometry --shell --prefix "$2_" "$1")"; }
# visible NAME: the shown window of that exact title, if any.
visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true; }
wait_gone() {  # NAME
  for _ in $(seq 50); do [ -z "$(visible "$1")" ] && return 0; sleep 0.1; done
  fail "the $1 dialog did not close"
}
# The menus by the mouse, so nothing here depends on where the keys go.
click_menu() {  # DX: a menu title's distance from the window's left edge
  geometry "$main" m
  xdotool mousemove $((m_X + $1)) $((m_Y + 8)) click 1
  sleep 0.4
}
menu_file=19 menu_options=60 menu_about=108
open_settings() {
  click_menu $menu_options
  xdotool key Down Down Return  # Edit, Settings
  wait_for_window 50 --onlyvisible --name "^Settings$" >/dev/null || fail "no settings dialog"
  sleep 0.3
}
open_about() {
  click_menu $menu_about
  wait_for_window 50 --onlyvisible --name "^About$" >/dev/null || fail "no About dialog"
  sleep 0.3
}
# expect_on_screen NAME: the dialog lies wholly on the screen.
expect_on_screen() {
  geometry "$(visible "$1")" d
  [ "$d_X" -ge 0 ] && [ "$d_Y" -ge 0 ] &&
    [ $((d_X + d_WIDTH)) -le $screen_width ] && [ $((d_Y + d_HEIGHT)) -le $screen_height ] ||
    fail "$1 at ($d_X,$d_Y), ${d_WIDTH}x$d_HEIGHT, is not wholly on the ${screen_width}x$screen_height screen"
  echo "ok: $1 at ($d_X,$d_Y), ${d_WIDTH}x$d_HEIGHT, is on the screen"
}
# expect_over_middle NAME: a little above and left of the window's middle.
expect_over_middle() {
  geometry "$main" m
  geometry "$(visible "$1")" d
  local want_x=$((m_X + m_WIDTH / 2 - 63)) want_y=$((m_Y + m_HEIGHT / 2 - 29))
  [ "$d_X" = "$want_x" ] && [ "$d_Y" = "$want_y" ] ||
    fail "$1 at ($d_X,$d_Y), expected ($want_x,$want_y) over the window at ($m_X,$m_Y), ${m_WIDTH}x$m_HEIGHT"
  echo "ok: $1 over the window's middle"
}

# File > New Puzzle, 99 rows and 2 columns, Ok by the mouse.
click_menu $menu_file
xdotool key Down Return  # New Puzzle
dialog=$(wait_for_window 50 --onlyvisible --name "^Settings$") || fail "no New Puzzle dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type 99
xdotool key Tab ctrl+a
xdotool type 2
geometry "$dialog" d
xdotool mousemove $((d_X + 39)) $((d_Y + 211)) click 1  # "Ok"
wait_gone Settings
sleep 0.5
geometry "$main" m
[ "$m_HEIGHT" -le $screen_height ] || fail "the window is ${m_HEIGHT} high"

open_about
expect_on_screen About
expect_over_middle About
xdotool key Escape
wait_gone About
echo "ok: Escape closes About"

# The keys are the main window's again: Alt+A opens About, Enter closes it.
xdotool key alt+a
wait_for_window 50 --onlyvisible --name "^About$" >/dev/null || fail "Alt+A after About closed reached no window"
sleep 0.3
xdotool key Return
wait_gone About
echo "ok: the keys go back to the window; Enter closes About"

open_settings
expect_on_screen Settings
expect_over_middle Settings
xdotool key Escape
wait_gone Settings
echo "ok: Escape closes Settings"

# The window partly off the screen's bottom right: the formula's place
# would cut the dialogs, so they come back onto the screen.
xdotool windowmove "$main" $((screen_width - 140)) $((screen_height - 200))
sleep 0.5
open_about
expect_on_screen About
xdotool key Escape
wait_gone About
open_settings
expect_on_screen Settings
xdotool key Escape
wait_gone Settings
echo "dialog placement test passed"
