#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# After the top ten or the instructions close on a click, the very next click
# on a button of the main window does its work. Run bare, and with "openbox" as
# the first argument under that window manager.
source "$(dirname "$0")/xsession.sh"

start_screen
if [[ "${1:-}" == openbox ]]; then
  start_openbox
fi
start_game

# Closes a window of the game with a click on its text.
close_by_click() {
  local title=$1 shown
  shown=$(timeout "$(limit 15)" xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) ||
    fail "no \"$title\" window"
  xdotool mousemove --window "$shown" 200 100 click 1
  wait_for 15 "\"$title\" stays open after a click" window_gone "$title"
}

click_twips 4660 5520  # Top Ten games
close_by_click "Vexle top 10 games"
click_twips 1640 5520  # Instructions
timeout "$(limit 15)" xdotool search --sync --onlyvisible --name '^Vexle Instructions$' > /dev/null ||
  fail "the first click after the top ten closed was lost"

close_by_click "Vexle Instructions"
click_twips 3220 5520  # Play
wait_for 15 "the first click after the instructions closed was lost" scenery_is_out

echo "1 passed, 0 failed"
