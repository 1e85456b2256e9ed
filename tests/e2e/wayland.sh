#!/usr/bin/env bash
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

start_screen 1100x1000
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="vexle-$$"
# No on-screen keyboard: it would cover the window when the name prompt shows.
printf '[input-method]\npath=\n' > "$work/weston.ini"
weston --config="$work/weston.ini" --backend=x11-backend.so --scale="$scale" --width=$((1040 / scale)) \
  --height=$((960 / scale)) --socket="$socket" --idle-time=0 > "$work/weston.log" 2>&1 &
weston_pid=$!
timeout 10 bash -c "until [[ -S '$XDG_RUNTIME_DIR/$socket' ]]; do sleep 0.05; done" ||
  fail "weston did not start: $(tail -n 5 "$work/weston.log")"

mkdir -p "$work/play"
cp "$PLAY_DIR"/*.wav "$work/play/"
(cd "$work/play" && exec env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" \
  WAYLAND_DEBUG=client "$VEXLE") > "$work/game.log" 2>&1 &
game_pid=$!

# The client area's place on the screen: the field's green, bare before Play.
field_box() {
  /usr/bin/convert "$1" -fill black +opaque 'rgb(0,192,0)' -format '%@' info: 2>/dev/null
}
for _ in $(seq 100); do
  screenshot "$work/idle.png"
  box=$(field_box "$work/idle.png")
  [[ "$box" =~ ^$((443 * scale))x ]] && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
  sleep 0.1
done
[[ "$box" =~ ^$((443 * scale))x[0-9]+\+([0-9]+)\+([0-9]+)$ ]] ||
  fail "no field $((443 * scale)) pixels wide on screen (green box $box)"
left=${BASH_REMATCH[1]}
top=${BASH_REMATCH[2]}
grep -q 'set_app_id("io.github.vexle.Vexle")' "$work/game.log" ||
  fail "the window's app id is not the desktop entry's"

# The real pointer at a window pixel, in screen pixels.
point_at() {
  xdotool mousemove $((left + $1 * scale)) $((top + $2 * scale))
}

# The black sight over the bare field: its crosshair spans picture pixels
# 2 to 30, the ring's centre (16) on the pointer.
point_at 100 100
expected="$((29 * scale))x$((29 * scale))+$((18 * scale))+$((18 * scale))"
for _ in $(seq 50); do
  screenshot "$work/sight.png"
  sight=$(/usr/bin/convert "$work/sight.png" -crop $((64 * scale))x$((64 * scale))+$((left + 68 * scale))+$((top + 68 * scale)) \
    +repage -fill white +opaque black -format '%@' info: 2>/dev/null)
  [[ "$sight" == "$expected" ]] && break
  sleep 0.1
done
[[ "$sight" == "$expected" ]] || fail "the sight's crosshair is at $sight, not $expected"

point_at 215 368
xdotool click 1  # Play
for _ in $(seq 50); do
  screenshot "$work/play.png"
  share=$(/usr/bin/convert "$work/play.png" -crop $((443 * scale))x$((333 * scale))+$left+$top +repage \
    -fill black -opaque 'rgb(0,192,0)' -fill white +opaque black -format '%[fx:mean]' info:)
  awk -v s="$share" 'BEGIN { exit !(s > 0.03) }' && break
  sleep 0.1
done
awk -v s="$share" 'BEGIN { exit !(s > 0.03) }' || fail "no scenery after Play (covered $share)"

# The score box's pixels: they change with the first hit, and only then.
score_look() {
  /usr/bin/convert "$1" -crop $((72 * scale))x$((17 * scale))+$((left + 72 * scale))+$((top + 376 * scale)) \
    +repage -format '%#' info:
}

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

# Where to shoot, after a look at "$work/before.png": the leader's red box;
# or navy (a villain's trousers) that stands still between two looks (runners
# move on), with no blue or magenta near (the policeman and the lady).
target() {
  local x y
  patches "$work/before.png" '#FF0000' 600 | head -n 1 | grep . && return
  patches "$work/before.png" '#000080' 2 > "$work/before.txt"
  screenshot "$work/field.png"
  patches "$work/field.png" '#000080' 2 | grep -xF -f "$work/before.txt" | while read -r x y; do
    /usr/bin/convert "$work/field.png" -crop $((48 * scale))x$((48 * scale))+$((left + x - 24 * scale))+$((top + y - 24 * scale)) \
      +repage -fill '#010203' -opaque '#0000FF' -opaque '#FF00FF' -fill black +opaque '#010203' \
      -format '%[fx:maxima]\n' info: | grep -qx 0 && echo "$x $y" && break
  done
}

# The game is over when the leader has shot or the shots are gone: red or
# cyan in the last status box while the name prompt is up.
game_over() {
  local colour
  colour=$(/usr/bin/convert "$1" -format "%[pixel:p{$((left + 300 * scale)),$((top + 378 * scale))}]" info:)
  [[ "$colour" == "srgb(255,0,0)" || "$colour" == "srgb(0,255,255)" ]]
}

# Shoots until a hit; a game lost first is ended (Escape at the prompt) and
# played again.
hit=""
screenshot "$work/before.png"
no_score=$(score_look "$work/before.png")
deadline=$((SECONDS + 240))
while ((SECONDS < deadline)); do
  screenshot "$work/before.png"
  if game_over "$work/before.png"; then
    xdotool key Escape
    for _ in $(seq 50); do
      screenshot "$work/before.png"
      game_over "$work/before.png" || break
      sleep 0.1
    done
    point_at 215 368
    xdotool click 1
    continue
  fi
  read -r x y < <(target; echo) || true
  if [[ -z "$x" ]]; then
    continue
  fi
  xdotool mousemove $((left + x)) $((top + y))
  xdotool click 1
  for _ in $(seq 3); do
    screenshot "$work/shot.png"
    [[ $(score_look "$work/shot.png") != "$no_score" ]] && hit=yes && break
  done
  [[ -n "$hit" ]] && break
done
[[ -n "$hit" ]] || fail "no hit on a villain in 240 s"

# Every colour of the field is a picture's or the ground's, and each picture
# pixel is a solid block of scale x scale screen pixels.
point_at 150 385
screenshot "$work/crisp.png"
field="$work/field_crisp.png"
/usr/bin/convert "$work/crisp.png" -crop $((443 * scale))x$((333 * scale))+$left+$top +repage "$field"
palette='FFFF00 808080 000000 800000 000080 FFFFFF 808000 FF0000 C0C0C0 0000FF FF00FF 00FFFF 008000 00FF00 00C000'
strays=$(/usr/bin/convert "$field" -unique-colors txt:- | awk 'NR > 1 { print toupper(substr($3, 2, 6)) }' |
  { grep -vxF -f <(tr ' ' '\n' <<< "$palette") || true; } | wc -l)
[[ "$strays" == 0 ]] || fail "the field shows $strays colours of no picture (blurred)"
blocks=$(/usr/bin/convert "$field" \( +clone -sample "$((100 / scale))%" -sample "$((100 * scale))%" \) \
  -metric AE -compare -format '%[distortion]' info: 2>&1)
[[ "$blocks" == 0 ]] || fail "$blocks screen pixels differ from their picture pixel's block"
[[ -n "${WAYLAND_SHOT:-}" ]] && cp "$work/crisp.png" "$WAYLAND_SHOT"
kill -0 "$game_pid" || fail "the game ended"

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

echo "1 passed, 0 failed"
