#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Space, Return and Escape pressed on the main window, before and during a
# game, reach no button: the game goes on to its name prompt after 25 misses,
# no other window opens and the sound box keeps its tick. Tab then leads to
# Quit, which shows its focus, and space presses it.
source "$(dirname "$0")/xsession.sh"

visible_windows() {
  xdotool search --onlyvisible --name '.' 2>/dev/null | sort -u | wc -l
}

# The sound box's tick box and the Quit button, cut out of a screenshot (the
# label beside the tick is drawn a shade lighter while the name prompt has the
# keyboard).
crop_twips() {
  local shot=$1 out=$2 left=$3 top=$4 width=$5 height=$6
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y)=')"
  /usr/bin/convert "$shot" -crop "$((width / 15))x$((height / 15))+$((X + left / 15))+$((Y + top / 15))" \
    +repage "$out"
}

same_picture() {
  [[ $(/usr/bin/convert "$1" "$2" -compose difference -composite -format '%[fx:maxima]' info:) == 0 ]]
}

start_screen
# Ticks only when told: the leader cannot end the game before the 25 misses,
# however long a busy machine takes over them.
start_stepped_game 644
xdotool windowfocus --sync "$window"
windows_at_start=$(visible_windows)
screenshot "$work/start.png"
crop_twips "$work/start.png" "$work/sound-before.png" 2160 5640 225 255

xdotool key space Return Escape
press_play
xdotool key space Return KP_Enter Escape space
xdotool mousemove --window "$window" $((3000 / 15)) $((5200 / 15)) click --repeat 25 --delay 90 1

prompt=$(timeout "$(limit 10)" xdotool search --sync --onlyvisible --name '^High Vexle score$' | head -n 1) ||
  fail "no name prompt after 25 misses: a key ended or changed the game"
kill -0 "$game_pid" || fail "the game ended"
[[ $(visible_windows) == $((windows_at_start + 1)) ]] || fail "a key opened a window"
screenshot "$work/prompt.png"
crop_twips "$work/prompt.png" "$work/sound-after.png" 2160 5640 225 255
same_picture "$work/sound-before.png" "$work/sound-after.png" || fail "a key changed the sound box"

xdotool windowfocus --sync "$prompt"
xdotool type --delay 20 'Keys'
xdotool key Return
wait_for 10 "no score stored" test -s "$work/play/vexle.dat"
[[ $(head -c 45 "$work/play/vexle.dat" | cut -c 26-29) == Keys ]] || fail "the stored name"

xdotool windowfocus --sync "$window"
screenshot "$work/before-tab.png"
crop_twips "$work/before-tab.png" "$work/quit-before.png" 0 5400 855 255
xdotool key Tab
quit_shows_focus() {
  screenshot "$work/after-tab.png"
  crop_twips "$work/after-tab.png" "$work/quit-after.png" 0 5400 855 255
  ! same_picture "$work/quit-before.png" "$work/quit-after.png"
}
wait_for 10 "Tab did not show the focus on Quit" quit_shows_focus
xdotool key space
wait_for 10 "space on the focused Quit did not end the game" game_has_ended
wait "$game_pid" || fail "the game exited with $?"
game_pid=""

echo "1 passed, 0 failed"
