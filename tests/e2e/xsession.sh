# SPDX-License-Identifier: MIT
# Shared steps of the end-to-end tests: a virtual screen, the real game in a
# fresh folder, real mouse input, and screenshots. Sourced, not run.
set -euo pipefail

: "${VEXLE:?the path of the vexle executable}"
: "${PLAY_DIR:?the play folder with the sound cues}"

work=$(mktemp -d)
xvfb_pid=""
game_pid=""

finish() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAIL: $*" >&2
  if [[ -s "$work/game.log" ]]; then
    echo "--- what the game printed:" >&2
    tail -n 60 "$work/game.log" >&2
  fi
  if [[ -s "$work/openbox.log" ]]; then
    echo "--- what openbox printed:" >&2
    tail -n 20 "$work/openbox.log" >&2
  fi
  exit 1
}

# Every limit below is how long a busy machine may take before the test gives
# up, never how long the game should take: the suite's time factor stretches
# them all (tests/time_factor.sh).
source "$(dirname "${BASH_SOURCE[0]}")/../time_factor.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
time_factor=$(suite_time_factor)

# A limit of SECONDS, stretched by the time factor.
limit() { echo $(($1 * time_factor)); }

# Waits up to SECONDS (stretched) for the command to succeed, trying it every
# 50 ms, and fails the test with WHAT when it never does.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + $(limit "$seconds")))
  until "$@"; do
    ((SECONDS <= deadline)) || fail "$what"
    sleep 0.05
  done
}

# start_screen [WIDTHxHEIGHT]
# -noreset: the screen keeps its keys and resources when its last client
# leaves, and is not between resets when the next one connects.
start_screen() {
  start_xvfb "$work" "$(limit 10)" -noreset -screen 0 "${1:-800x600}x24" -nolisten tcp ||
    fail "Xvfb did not start: $(tail -n 3 "$work/xvfb.log")"
}

window_manager_runs() {
  [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null) == *'window id'* ]]
}

# Openbox manages the test's screen, once it has taken it.
start_openbox() {
  openbox --sm-disable > "$work/openbox.log" 2>&1 &
  wait_for 10 "openbox did not start" window_manager_runs
}

# Starts the game in a fresh play folder holding the sound cues: the real
# game, or the command given, reading game_input.
game_input=/dev/null
start_game() {
  mkdir -p "$work/play"
  cp "$PLAY_DIR"/*.wav "$work/play/"
  (cd "$work/play" && exec env QT_QPA_PLATFORM=xcb "${@:-$VEXLE}") < "$game_input" > "$work/game.log" 2>&1 &
  game_pid=$!
  window=$(timeout "$(limit 20)" xdotool search --sync --onlyvisible --name '^Vexle - Shoot the Villians$' |
    head -n 1) || true
  [[ -n "$window" ]] || fail "no main window within $(limit 20) s"
  wait_for 10 "the main window was never drawn" field_is_green
}

# The steppable game plays every game as its seed makes it, and its figures
# move only when the test steps its ticks. Its commands come through a fifo
# the test holds open on fd 4 for `step`.
open_ticks() {
  : "${STEPPABLE_GAME:?the path of the steppable game}"
  mkfifo "$work/ticks"
  exec 4<> "$work/ticks"  # read and write: opening it never waits for the game
  game_input="$work/ticks"
}

start_stepped_game() {
  open_ticks
  start_game "$STEPPABLE_GAME" "$1"
}

# Plays N ticks (1 when not given) and waits until the game has drawn them.
ticks_played=0
step() {
  ticks_played=$((ticks_played + ${1:-1}))
  echo "tick ${1:-1}" >&4
  wait_for 20 "the game did not play tick $ticks_played" grep -qx "ticked $ticks_played" "$work/game.log"
}

# The window is drawn: a corner of the idle field shows its green.
field_is_green() {
  game_has_ended && fail "the game ended before its window was drawn"
  screenshot "$work/ready.png"
  [[ $(pixel_at_twips "$work/ready.png" 300 300) == "srgb(0,192,0)" ]]
}

# Play was taken: the scenery is out on the field.
scenery_is_out() {
  screenshot "$work/field.png"
  awk -v s="$(covered_share "$work/field.png")" 'BEGIN { exit !(s > 0.03) }'
}

# Presses Play and waits until the game runs.
press_play() {
  click_twips $((2520 + 700)) $((5400 + 120))
  wait_for 10 "no scenery after Play" scenery_is_out
}

# 25 quick misses on the bare strip above the buttons (two presses in quick
# succession are two shots), then the name typed into the name prompt.
miss_out_and_enter_name() {
  local name=$1 prompt
  xdotool mousemove --window "$window" $((3000 / 15)) $((5200 / 15)) click --repeat 25 --delay 90 1
  prompt=$(timeout "$(limit 10)" xdotool search --sync --onlyvisible --name '^High Vexle score$' |
    head -n 1) || fail "no name prompt after 25 misses"
  xdotool windowfocus --sync "$prompt"
  xdotool type --delay 20 "$name"
  xdotool key Return
}

# No window of that title is on screen.
window_gone() { ! xdotool search --onlyvisible --name "^$1\$" > /dev/null; }

game_has_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# Clicks Quit and waits until the game has ended of itself, cleanly.
quit_game() {
  click_twips 400 5520
  wait_for 10 "the game is still running $(limit 10) s after Quit" game_has_ended
  wait "$game_pid" || fail "the game exited with $?"
  game_pid=""
}

# Clicks with the real pointer at a place in twips of the main window's client area.
click_twips() {
  local left=$1 top=$2
  xdotool mousemove --window "$window" $((left / 15)) $((top / 15)) click 1
}

screenshot() {
  import -window root "$1"
}

# The colour of one pixel of a screenshot, in the window's client coordinates.
pixel_at_twips() {
  local shot=$1 left=$2 top=$3
  local x y
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y)=')"
  x=$((X + left / 15))
  y=$((Y + top / 15))
  /usr/bin/convert "$shot" -format "%[pixel:p{$x,$y}]" info:
}

# The share of the playfield (above the bare strip) that is not field green.
covered_share() {
  local shot=$1
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y)=')"
  /usr/bin/convert "$shot" -crop "443x333+$X+$Y" +repage \
    -fill black -opaque 'rgb(0,192,0)' -fill white +opaque black -format '%[fx:mean]' info:
}
