#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# With no sound server and no sound card the game plays on in silence and
# prints nothing: not at the start, not at each cue, not when it ends. No
# runtime folder is set either, as under a bare X session.
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/sound.sh"

start_screen
private_sound_session  # a sound server of our own that is never started
unset XDG_RUNTIME_DIR SDL_AUDIODRIVER
start_game
wait_for_library libSDL2_mixer
click_twips 3220 5520  # Play
wait_for_library libpulse  # the sound device was tried
# Five misses and their cues, each a new try of the device.
xdotool mousemove --window "$window" $((3000 / 15)) $((5200 / 15)) click --repeat 5 --delay 600 1
quit_game
[[ ! -s "$work/game.log" ]] || fail "the game printed something"

echo "1 passed, 0 failed"
