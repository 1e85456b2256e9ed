#!/usr/bin/env bash
# The leader stands above the houses, trees and stones: wherever he comes out,
# his whole picture shows, and a real click on a part of him that lies over
# scenery hits him. Plays until he comes out over scenery (placement is random).
source "$(dirname "$0")/xsession.sh"
: "${PICTURES:?the folder of the pictures}"

start_screen
start_game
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

prompt_shown() { xdotool search --onlyvisible --name '^High Vexle score$' > /dev/null; }

play() {
  click_twips 3220 5520
  local until=$((SECONDS + 10))
  while [[ $(screenshot "$work/screen.png"; covered_share "$work/screen.png") < 0.03 ]]; do
    ((SECONDS < until)) || fail "no scenery after Play"
  done
  field_shot "$work/scenery.png"  # he waits 25 ticks at least before he comes out
}

play
deadline=$((SECONDS + 240))
while ((SECONDS < deadline)); do
  if prompt_shown; then
    xdotool key Return  # he shot first; a new game
    until=$((SECONDS + 5))
    while xdotool search --onlyvisible --name '^High Vexle score$' > /dev/null; do
      ((SECONDS < until)) || fail "the name prompt stays"
    done
    play
    continue
  fi
  field_shot "$work/now.png"
  place=$(find_leader "$work/now.png") || continue
  read -r left top <<< "$place"
  shows_leader_at "$work/now.png" "$left" "$top" || fail "the leader at $left,$top is not drawn whole"
  # A pixel of his that was scenery before he came out, if there is one.
  /usr/bin/convert "$work/scenery.png" -crop "32x32+$left+$top" +repage "$work/under.png"
  ink "$work/under.png" "$work/under-ink.png"
  spot=$(/usr/bin/convert "$work/leader-ink.png" "$work/under-ink.png" -compose multiply \
    -composite txt:- | awk -F'[,:]' '/#FFFFFF/ && !found { print $1, $2; found = 1 }')
  over_scenery=true
  [[ -n "$spot" ]] || { over_scenery=false; spot="16 16"; }
  read -r x y <<< "$spot"
  shots_before=$(shots) score_before=$(score)
  xdotool mousemove --window "$window" $((left + x)) $((top + y)) click 1
  # A hit takes him off the field and raises the score; a miss costs a shot.
  until=$((SECONDS + 3))
  while :; do
    prompt_shown && continue 2  # he shot before the click came
    field_shot "$work/after.png"
    [[ $(shots) == "$shots_before" ]] || fail "a click on the leader at $((left + x)),$((top + y)) missed"
    if [[ $(score) != "$score_before" ]] && ! shows_leader_at "$work/after.png" "$left" "$top"; then
      break
    fi
    ((SECONDS < until)) || fail "a click on the leader at $((left + x)),$((top + y)) did nothing"
  done
  if $over_scenery; then
    echo "hit the leader at $((left + x)),$((top + y)), a pixel that was scenery"
    echo "1 passed, 0 failed"
    exit 0
  fi
done
fail "the leader never came out over scenery in 240 seconds"
