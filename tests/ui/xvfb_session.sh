# Sourced by the scripts that run the real program in a real X window.
# start_xvfb LOG: starts Xvfb (no window manager) on a display it picks
# itself, so parallel runs never race for one; sets xvfb_pid and exports
# DISPLAY. The caller kills $xvfb_pid when done.
start_xvfb() {
  local log=$1 number=""
  : >"$log.display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$log.display" >"$log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    number=$(cat "$log.display")
    [ -n "$number" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$number" ] || { echo "Xvfb did not start: $(cat "$log")" >&2; return 1; }
  export DISPLAY=":$number"
}

# wait_for_window TRIES ARGS...: prints the first window xdotool finds with
# the search ARGS, trying every 0.1 s up to TRIES times; fails when none
# appears.
wait_for_window() {
  local tries=$1 found=""
  shift
  for _ in $(seq "$tries"); do
    found=$(xdotool search "$@" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

# begin_session SIZE: a fresh folder $work removed at exit (unless
# KEEP_E2E is set) with the game and Xvfb stopped, Xvfb started with the
# environment the game needs, and $work/play holding settings in colours
# easy to tell apart (layout 0xBBGGRR) and the cell size SIZE. The caller
# defines fail() first and starts the game into game_pid.
session_cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${KEEP_E2E:-}" ] || rm -rf "$work"
}
begin_session() {
  work=$(mktemp -d)
  xvfb_pid="" game_pid=""
  trap session_cleanup EXIT
  start_xvfb "$work/xvfb.log" || fail "no display"
  display=$DISPLAY
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$work/play/Puzzles"
  printf 'Empty=0xF0F0F0\r\nLand=0x00C0FF\r\nLandFull=0x00A000\r\nWater=0xC00000\r\nFon=0x8080C0\r\nBorder=0x404040\r\nSize=%s\r\n' \
    "$1" >"$work/play/settings.ini"
}
