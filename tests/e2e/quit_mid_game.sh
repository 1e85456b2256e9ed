#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Quit in the middle of a game ends the program at once and stores nothing.
source "$(dirname "$0")/xsession.sh"

# The hit-or-miss message shows "Missed!" on its yellow ground.
message_is_missed() {
  screenshot "$work/miss.png"
  [[ $(pixel_at_twips "$work/miss.png" 3100 5660) == "srgb(255,255,0)" ]]
}

start_screen
# The message stays until ticks wipe it, and the steppable game plays none
# unless told: a busy machine's slow screenshots cannot miss it.
start_stepped_game 644

press_play
click_twips 3000 5200  # a miss
wait_for 10 "the miss was never shown" message_is_missed
quit_game
[[ ! -e "$work/play/vexle.dat" ]] || fail "Quit stored something"

echo "1 passed, 0 failed"
