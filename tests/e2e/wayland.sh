#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game as a native Wayland client of Weston (on its X11 backend, on a
# virtual X screen) at an output scale: the window shows at its size, the
# sight's ring centre sits where the pointer is, Play and a hit work with
# real input, and the field shows only the pictures' own colours, each
# picture pixel a solid block.
# Usage: wayland.sh SCALE
source "$(dirname "$0")/xsession.sh"

scale=$1
weston_pid=""
finish_wayland() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  game_pid=""
  [[ -n "$weston_pid" ]] && kill "$weston_pid" 2>/dev/null || true
  finish
}
trap finish_wayland EXIT

start_screen 1100x1300
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="vexle-$$"
# No on-screen keyboard: it would cover the window when the name prompt shows.
# No zooming or fading windows: a window caught halfway is not where it stays.
printf '[input-method]\npath=\n[shell]\nanimation=none\nclose-animation=none\n' > "$work/weston.ini"
# Tall enough that the window, title bar and all, fits below Weston's panel at
# 2x: a window taller than the room below the panel is placed under it, and
# its title bar's buttons out of the pointer's reach.
weston --config="$work/weston.ini" --backend=x11-backend.so --scale="$scale" --width=$((1040 / scale)) \
  --height=$((1240 / scale)) --socket="$socket" --idle-time=0 > "$work/weston.log" 2>&1 &
weston_pid=$!
timeout "$(limit 10)" bash -c "until [[ -S '$XDG_RUNTIME_DIR/$socket' ]]; do sleep 0.05; done" ||
  fail "weston did not start: $(tail -n 5 "$work/weston.log")"

# Starts a game (the command given) as a client of Weston in a fresh play
# folder, reading game_input, and sets left and top to its field's place on
# the screen.
start_wayland_game() {
  mkdir -p "$work/play"
  cp "$PLAY_DIR"/*.wav "$work/play/"
  (cd "$work/play" && exec env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" "$@") \
    < "$game_input" > "$work/game.log" 2>&1 &
  game_pid=$!
  box=""
  wait_for 20 "no field $((443 * scale)) pixels wide on screen" field_shows
  left=${BASH_REMATCH[1]}
  top=${BASH_REMATCH[2]}
  take_pointer_in
}

# Weston's window is mapped under the X pointer. At times Weston misses that
# crossing while it starts, keeps its own pointer at 0,0, and follows no
# motion until the pointer crosses into its window again: the pointer leaves
# Weston's window (the screen is larger) and comes back.
take_pointer_in() {
  xdotool mousemove --sync 1090 1290
  xdotool mousemove --sync 1000 100
}

# The client area's place on the screen: the field's green, bare before Play.
field_box() {
  /usr/bin/convert "$1" -fill black +opaque 'rgb(0,192,0)' -format '%@' info: 2>/dev/null
}
# The field at its size, and at the same place in two looks in a row.
field_shows() {
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
  screenshot "$work/idle.png"
  local previous=$box
  box=$(field_box "$work/idle.png")
  [[ "$box" == "$previous" && "$box" =~ ^$((443 * scale))x[0-9]+\+([0-9]+)\+([0-9]+)$ ]]
}

# Ends the game and waits until its window has left the screen.
end_game() {
  kill "$game_pid"
  wait_for 10 "the game did not end" game_has_ended
  game_pid=""
  wait_for 10 "the ended game's window stays on screen" no_field_shows
}
no_field_shows() {
  screenshot "$work/idle.png"
  [[ "$(field_box "$work/idle.png")" == 0x0+* ]]  # no green at all
}

# The real game first, for what it shows the desktop at start-up.
WAYLAND_DEBUG=client start_wayland_game "$VEXLE"
grep -q 'set_app_id("io.github.vexle.Vexle")' "$work/game.log" ||
  fail "the window's app id is not the desktop entry's"

# The real pointer at a window pixel, in screen pixels.
point_at() {
  xdotool mousemove $((left + $1 * scale)) $((top + $2 * scale))
}

# The black sight over the bare field: its crosshair spans picture pixels
# 2 to 30, the ring's centre (16) on the pointer.
sight_on_pointer() {
  screenshot "$work/sight.png"
  sight=$(/usr/bin/convert "$work/sight.png" -crop $((64 * scale))x$((64 * scale))+$((left + 68 * scale))+$((top + 68 * scale)) \
    +repage -fill white +opaque black -format '%@' info: 2>/dev/null)
  [[ "$sight" == "$expected" ]]
}
point_at 100 100
expected="$((29 * scale))x$((29 * scale))+$((18 * scale))+$((18 * scale))"
wait_for 10 "the sight's crosshair is not at $expected" sight_on_pointer

# Qt's title bar has a maximise button even on this fixed window. A click on
# it (the button's middle is 15 pixels above the field and 406 right of its
# left edge) is refused: the window comes back at its own size, and the game
# goes on, where Weston used to end it for a window smaller than maximised.
xdotool mousemove $((left + 406 * scale)) $((top - 15 * scale)) click 1
wait_for 10 "the maximise button was not reached" grep -q 'set_maximized()' "$work/game.log"
wait_for 10 "the window stayed maximised" grep -q 'unset_maximized()' "$work/game.log"
own_size() {
  screenshot "$work/after.png"
  [[ $(field_box "$work/after.png") =~ ^$((443 * scale))x ]]
}
wait_for 10 "the window is not back at its own size" own_size
kill -0 "$game_pid" || fail "the game ended after a click on maximise"

# Then the seeded game, stepped tick by tick, to aim at a villain who stands
# still until he is shot: the leader, out at tick 25 in the game of this seed.
end_game
open_ticks
start_wayland_game "$STEPPABLE_GAME" 644

# The share of the field that is not its green.
covered() {
  /usr/bin/convert "$1" -crop $((443 * scale))x$((333 * scale))+$left+$top +repage \
    -fill black -opaque 'rgb(0,192,0)' -fill white +opaque black -format '%[fx:mean]' info:
}
scenery_shows() {
  screenshot "$work/play.png"
  awk -v s="$(covered "$work/play.png")" 'BEGIN { exit !(s > 0.03) }'
}
point_at 215 368
xdotool click 1  # Play
wait_for 10 "no scenery after Play" scenery_shows

# A status box's pixels: the score's change with the first hit, and only
# then; the shots' with a miss.
status_look() {
  /usr/bin/convert "$1" -crop $((72 * scale))x$((17 * scale))+$((left + $2 * scale))+$((top + 376 * scale)) \
    +repage -format '%#' info:
}
score_look() { status_look "$1" 72; }
shots_look() { status_look "$1" 0; }

# The centres of the patches of one colour on the field, at least so many
# picture pixels large.
patches() {
  local shot=$1 colour=$2 least=$3
  /usr/bin/convert "$shot" -crop $((443 * scale))x$((333 * scale))+$left+$top +repage \
    -fill black +opaque "$colour" -fill white -opaque "$colour" \
    -define connected-components:verbose=true \
    -define connected-components:area-threshold=$((least * scale * scale)) \
    -connected-components 4 null: | awk '$NF == "srgb(255,255,255)" { split($3, c, ","); print int(c[1]), int(c[2]) }'
}

# The leader's place ("x y" on the field): his red tie, a patch larger than
# the lady's one red pixel.
leader_at() {
  patches "$1" '#FF0000' 4 | head -n 1 | grep .
}

no_score=$(score_look "$work/play.png")
shots=$(shots_look "$work/play.png")
step 24  # the leader waits 25 ticks at least
until place=$(screenshot "$work/field.png"; leader_at "$work/field.png"); do
  ((ticks_played < 151)) || fail "the leader was not out after $ticks_played ticks"
  step
done
read -r x y <<< "$place"

# A hit raises the score and takes him off the field; a miss costs a shot.
shows_hit() {
  screenshot "$work/shot.png"
  [[ $(shots_look "$work/shot.png") == "$shots" ]] || fail "a shot at the leader at $x,$y missed"
  [[ $(score_look "$work/shot.png") != "$no_score" ]] && ! leader_at "$work/shot.png" > /dev/null
}
xdotool mousemove $((left + x)) $((top + y))
xdotool click 1
wait_for 10 "a shot at the leader at $x,$y did nothing" shows_hit
echo "hit the leader at $x,$y after $ticks_played ticks"

# Every colour of the field is a picture's or the ground's, and each picture
# pixel is a solid block of scale x scale screen pixels. The field is judged
# as it stays, the same in two looks in a row: a single look may catch the
# desktop halfway through putting a new frame on screen.
field="$work/field_crisp.png"
field_look=""
field_holds_still() {
  local previous=$field_look
  screenshot "$work/crisp.png"
  /usr/bin/convert "$work/crisp.png" -crop $((443 * scale))x$((333 * scale))+$left+$top +repage "$field"
  field_look=$(/usr/bin/convert "$field" -format '%#' info:)
  [[ "$field_look" == "$previous" ]]
}
point_at 150 385
wait_for 10 "the field never held still" field_holds_still
palette='FFFF00 808080 000000 800000 000080 FFFFFF 808000 FF0000 C0C0C0 0000FF FF00FF 00FFFF 008000 00FF00 00C000'
strays=$(/usr/bin/convert "$field" -unique-colors txt:- | awk 'NR > 1 { print toupper(substr($3, 2, 6)) }' |
  { grep -vxF -f <(tr ' ' '\n' <<< "$palette") || true; } | wc -l)
if [[ "$strays" != 0 ]]; then
  where=$(/usr/bin/convert "$field" -fill black $(printf -- "-opaque #%s " $palette) \
    -fill white +opaque black -format '%@' info:)
  fail "the field shows $strays colours of no picture (blurred) in ${where} of it"
fi
blocks=$(/usr/bin/convert "$field" \( +clone -sample "$((100 / scale))%" -sample "$((100 * scale))%" \) \
  -metric AE -compare -format '%[distortion]' info: 2>&1)
[[ "$blocks" == 0 ]] || fail "$blocks screen pixels differ from their picture pixel's block"
[[ -n "${WAYLAND_SHOT:-}" ]] && cp "$work/crisp.png" "$WAYLAND_SHOT"
kill -0 "$game_pid" || fail "the game ended"

echo "1 passed, 0 failed"
