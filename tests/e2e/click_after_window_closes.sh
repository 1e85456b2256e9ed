#!/usr/bin/env bash
# After the top ten or the instructions close on a click, the very next click
# on a button of the main window does its work. Run bare, and with "openbox" as
# the first argument under that window manager.
source "$(dirname "$0")/xsession.sh"

start_screen
if [[ "${1:-}" == openbox ]]; then
  openbox --sm-disable > "$work/openbox.log" 2>&1 &
  until=$((SECONDS + 10))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; do
    ((SECONDS < until)) || fail "openbox did not start"
  done
fi
start_game

# Closes a window of the game with a click on its text.
close_by_click() {
  local title=$1 shown
  shown=$(timeout 15 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) ||
    fail "no \"$title\" window"
  xdotool mousemove --window "$shown" 200 100 click 1
  local until=$((SECONDS + 15))
  while xdotool search --onlyvisible --name "^$title\$" > /dev/null; do
    ((SECONDS < until)) || fail "\"$title\" stays open after a click"
  done
}

click_twips 4660 5520  # Top Ten games
close_by_click "Vexle top 10 games"
click_twips 1640 5520  # Instructions
timeout 15 xdotool search --sync --onlyvisible --name '^Vexle Instructions$' > /dev/null ||
  fail "the first click after the top ten closed was lost"

close_by_click "Vexle Instructions"
click_twips 3220 5520  # Play
until=$((SECONDS + 15))
while [[ $(screenshot "$work/shot.png"; covered_share "$work/shot.png") < 0.03 ]]; do
  ((SECONDS < until)) || fail "the first click after the instructions closed was lost"
done

echo "1 passed, 0 failed"
