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
  exit 1
}

# start_screen [WIDTHxHEIGHT]
start_screen() {
  Xvfb -displayfd 3 -screen 0 "${1:-800x600}x24" -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.05
  done
  [[ -s "$work/display" ]] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$work/display")"
}

# Starts the game in a fresh play folder holding the sound cues.
start_game() {
  mkdir -p "$work/play"
  cp "$PLAY_DIR"/*.wav "$work/play/"
  (cd "$work/play" && exec env QT_QPA_PLATFORM=xcb "$VEXLE") > "$work/game.log" 2>&1 &
  game_pid=$!
  window=$(xdotool search --sync --onlyvisible --name '^Vexle - Shoot the Villians$' | head -n 1)
  [[ -n "$window" ]] || fail "no main window"
  sleep 0.3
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
