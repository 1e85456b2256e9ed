#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The leader stands above the houses, trees and stones: where he comes out,
# his whole picture shows, and a real click on a part of him that lies over
# scenery hits him. The game is stepped tick by tick, and its seed brings him
# out over scenery in the first ticks he may.
source "$(dirname "$0")/xsession.sh"
: "${PICTURES:?the folder of the pictures}"

seed=644  # he comes out at tick 25, over a tree and a house, the lady not out
start_screen
start_stepped_game "$seed"
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y)=')"
field="443x333+$X+$Y"

# His picture as it shows on the field: the picture box's green under him.
/usr/bin/convert -size 32x32 'xc:rgb(0,192,0)' "$PICTURES/bad1.xpm" -composite "$work/leader.png"
# White where a picture is not field green.
ink() { /usr/bin/convert "$1" -fill black -opaque 'rgb(0,192,0)' -fill white +opaque black "$2"; }
ink "$work/leader.png" "$work/leader-ink.png"
# The box around the pure red of a picture, WxH+X+Y: his shirt, found nowhere
# else on the field but on the lady.
red_box() { /usr/bin/convert "$1" -fill black +opaque 'rgb(255,0,0)' -format '%@' info: 2> /dev/null; }
leader_red=$(red_box "$work/leader.png")
IFS=+ read -r _ red_left red_top <<< "$leader_red"

field_shot() {
  screenshot "$work/screen.png"
  /usr/bin/convert "$work/screen.png" -crop "$field" +repage "$1"
}
# What a status label of the last screenshot shows, as a hash of its pixels.
label() { /usr/bin/convert "$work/screen.png" -crop "73x17+$((X + $1 / 15))+$((Y + 5640 / 15))" -format '%#' info:; }
shots() { label 0; }
score() { label 1080; }

# The leader's place in a field shot ("left top"), when he is out and alone in red.
find_leader() {
  local box
  box=$(red_box "$1")
  [[ "${box%%+*}" == "${leader_red%%+*}" ]] || return 1
  IFS=+ read -r _ bx by <<< "$box"
  echo "$((bx - red_left)) $((by - red_top))"
}

shows_leader_at() {
  /usr/bin/convert "$1" -crop "32x32+$2+$3" +repage "$work/shown.png"
  [[ $(/usr/bin/compare -metric AE "$work/shown.png" "$work/leader.png" null: 2>&1) == 0 ]]
}

# Presses Play and keeps the field as it is before any figure comes out.
play() {
  press_play
  field_shot "$work/scenery.png"
}

# Steps the game until the leader is out, and sets left and top to his place.
step_until_leader_out() {
  step 24  # he waits 25 ticks at least
  local place
  until place=$(field_shot "$work/now.png"; find_leader "$work/now.png"); do
    ((ticks_played < 151)) || fail "the leader was not out after $ticks_played ticks"
    step
  done
  read -r left top <<< "$place"
  echo "the leader came out at $left,$top after $ticks_played ticks"
}

# A pixel of his ("x y" in his picture) that was scenery before he came out.
pixel_over_scenery() {
  /usr/bin/convert "$work/scenery.png" -crop "32x32+$left+$top" +repage "$work/under.png"
  ink "$work/under.png" "$work/under-ink.png"
  /usr/bin/convert "$work/leader-ink.png" "$work/under-ink.png" -compose multiply \
    -composite txt:- | awk -F'[,:]' '/#FFFFFF/ && !found { print $1, $2; found = 1 }'
}

# A hit takes him off the field and raises the score; a miss costs a shot.
shows_hit() {
  field_shot "$work/after.png"
  [[ $(shots) == "$shots_before" ]] || fail "a click on the leader at $aim missed"
  [[ $(score) != "$score_before" ]] && ! shows_leader_at "$work/after.png" "$left" "$top"
}

play
step_until_leader_out
shows_leader_at "$work/now.png" "$left" "$top" || fail "the leader at $left,$top is not drawn whole"
spot=$(pixel_over_scenery)
[[ -n "$spot" ]] || fail "the leader came out at $left,$top over no scenery: the seed no longer fits"
read -r x y <<< "$spot"
aim="$((left + x)),$((top + y))"
shots_before=$(shots) score_before=$(score)
xdotool mousemove --window "$window" $((left + x)) $((top + y)) click 1
wait_for 10 "a click on the leader at $aim did nothing" shows_hit
echo "hit the leader at $aim, a pixel that was scenery"
echo "1 passed, 0 failed"
