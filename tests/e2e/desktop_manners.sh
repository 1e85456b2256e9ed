#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game under openbox on a screen of the size and dots per inch given, as a
# player of today's desktop meets it: every window wholly on the screen, at its
# old place where that fits; the keys of the buttons pressed for real, each
# doing nothing while its button is disabled; the confirmation's title drawn
# whole in the title bar.
#   desktop_manners.sh WIDTHxHEIGHT DPI
source "$(dirname "$0")/xsession.sh"

size=$1
dpi=$2
scale=$((dpi >= 144 ? 2 : 1))
screen_width=${size%x*}
screen_height=${size#*x}

# "left top width height" of the window's frame, in screen pixels: the client
# area and the frame openbox says it drew around it.
frame_of() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,)
  xwininfo -id "$1" | awk -v e="$extents" '
    BEGIN { split(e, f, " ") }
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END { print x - f[1], y - f[3], w + f[1] + f[2], h + f[3] + f[4] }'
}

# The title bar of the window, cut out of a screenshot.
title_bar() {
  local id=$1 shot=$2 out=$3 x y w h top
  read -r x y w h <<< "$(frame_of "$id")"
  top=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | cut -d , -f 3 | tr -d ' ')
  /usr/bin/convert "$shot" -crop "${w}x$top+$x+$y" +repage "$out"
}

# The window's title bar has been drawn anew since OLD and stays as drawn.
bar_redrawn() {
  local id=$1 old=$2 out=$3
  screenshot "$work/bar-shot.png"
  title_bar "$id" "$work/bar-shot.png" "$out"
  ! same_picture "$out" "$old" || return 1
  screenshot "$work/bar-shot.png"
  title_bar "$id" "$work/bar-shot.png" "$work/bar-again.png"
  same_picture "$out" "$work/bar-again.png"
}

same_picture() {
  [[ $(/usr/bin/convert "$1" "$2" -compose difference -composite -format '%[fx:maxima]' info: \
    2> /dev/null) == 0 ]]
}

# The box's title bar holds the yardstick's letters, pixel for pixel.
title_whole() {
  screenshot "$work/box.png"
  title_bar "$box" "$work/box.png" "$work/box-bar.png"
  [[ $(/usr/bin/compare -metric AE -subimage-search "$work/box-bar.png" "$work/yardstick.png" \
    null: 2>&1 | cut -d ' ' -f 1) == 0 ]]
}

# Whether two screenshots agree in a region: WIDTHxHEIGHT+LEFT+TOP.
same_region() {
  [[ $(/usr/bin/convert "$1" "$2" -crop "$3" +repage -compose difference -composite \
    -format '%[fx:maxima]' info:) == 0 ]]
}

# The window of that title, once it is on screen.
shown_window() {
  timeout "$(limit 15)" xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

# The window lies wholly on the screen; where its old place (twips, for the
# frame's top left corner) fits, it is there; one taller than the screen is at
# its top.
placed_well() {
  local title=$1 left_twips=$2 top_twips=$3 id x y w h
  id=$(shown_window "$title") || fail "no \"$title\" window"
  read -r x y w h <<< "$(frame_of "$id")"
  placed="frame ${w}x$h at $x,$y"
  local old_x=$((left_twips * scale / 15)) old_y=$((top_twips * scale / 15))
  if ((old_x + w <= screen_width && old_y + h <= screen_height)); then
    ((x == old_x && y == old_y))
  elif ((w <= screen_width && h <= screen_height)); then
    ((x >= 0 && y >= 0 && x + w <= screen_width && y + h <= screen_height))
  else
    # Taller than the screen: at its top, title bar and all.
    ((y == 0))
  fi
}

# The desktop frames a window in its own time, and the game may then move it.
on_screen() {
  local title=$1 placed=""
  wait_for 10 "\"$title\" is not placed on the screen as it should be" placed_well "$@"
  echo "$1: $placed on ${size} at ${scale}x"
}

start_screen "${size}"
start_openbox
echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
start_stepped_game 7
on_screen "Vexle - Shoot the Villians" 555 675

xdotool windowfocus --sync "$window"
xdotool key ctrl+t
on_screen "Vexle top 10 games" 5865 1125
xdotool mousemove --window "$(shown_window "Vexle top 10 games")" 20 200 click 1
wait_for 10 "a click did not close the top ten" window_gone "Vexle top 10 games"
xdotool windowfocus --sync "$window"
xdotool key F1
on_screen "Vexle Instructions" 1005 1515
xdotool windowfocus --sync "$(shown_window "Vexle Instructions")"
xdotool key Escape
wait_for 10 "Escape did not close the instructions" window_gone "Vexle Instructions"

# Play by key. The ticks are held, so nothing on the field moves unless a key
# starts a game anew, which it must not while Play is disabled. The top ten,
# opened last, shows that the keys before it were taken.
xdotool windowfocus --sync "$window"
xdotool key ctrl+n
wait_for 10 "Ctrl+N did not start a game" scenery_is_out
xdotool key F2 ctrl+n ctrl+t
topten=$(shown_window "Vexle top 10 games") || fail "Ctrl+T during a game showed no top ten"
xdotool mousemove --window "$topten" 20 200 click 1
wait_for 10 "a click did not close the top ten" window_gone "Vexle top 10 games"
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y)=')"
field_left() {
  screenshot "$work/after-keys.png"
  same_region "$work/field.png" "$work/after-keys.png" "$((443 * scale))x$((333 * scale))+$X+$Y"
}
wait_for 10 "Play's keys scattered the field anew during a game" field_left

# The confirmation's title, drawn by openbox, shows whole. The yardstick is
# the same title on the wide main window: the part of its title bar that
# differs from the bar under a blank title.
title="Clear Vexle records"
xdotool windowfocus --sync "$window"
screenshot "$work/named.png"
title_bar "$window" "$work/named.png" "$work/named-bar.png"
xdotool set_window --name " " "$window"
wait_for 10 "openbox did not draw the blank title" bar_redrawn "$window" "$work/named-bar.png" "$work/blank-bar.png"
xdotool set_window --name "$title" "$window"
wait_for 10 "openbox did not draw the new title" bar_redrawn "$window" "$work/blank-bar.png" "$work/titled-bar.png"
letters=$(/usr/bin/convert "$work/titled-bar.png" "$work/blank-bar.png" -compose difference \
  -composite -fuzz 2% -format '%@' info:)
/usr/bin/convert "$work/titled-bar.png" -crop "$letters" +repage "$work/yardstick.png"
xdotool set_window --name "Vexle - Shoot the Villians" "$window"
xdotool mousemove --window "$window" $(((5400 + 600) * scale / 15)) $(((5400 + 120) * scale / 15)) click 1
box=$(shown_window "$title") || fail "no \"$title\" box"
xdotool windowfocus --sync "$box"
wait_for 10 "the title of \"$title\" is cut short" title_whole
xdotool key Escape
wait_for 10 "the box did not close" window_gone "$title"

xdotool windowfocus --sync "$window"
xdotool key ctrl+q
wait_for 10 "Ctrl+Q did not end the game" game_has_ended
wait "$game_pid" || fail "the game exited with $?"
game_pid=""
echo "1 passed, 0 failed"
