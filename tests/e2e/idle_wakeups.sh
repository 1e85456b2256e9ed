#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Between games the game wakes no thread at all: before the first Play, and
# after a whole game once its last cue has played out, with the sound playing
# through a PulseAudio server. Within a game, where the ticker runs, the
# figures are only reported, with the sound device open and once it has closed
# after some seconds of silence. Nothing is printed on the terminal.
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/sound.sh"

start_screen
start_sound_server
# The game's ticks are never stepped: its ticker runs as in any game, but the
# leader cannot end the game by shooting before the 25 misses, however long
# the measuring takes on a busy machine.
start_stepped_game 644
wait_for_library libSDL2_mixer

wakeups=$(thread_figures 10 "between games, before the first Play")
[[ "$wakeups" == 0 ]] || fail "$wakeups wakeups between games, before the first Play"

click_twips 3220 5520  # Play
wait_for_thread SDLAudio
thread_figures 3 "a game without a shot, the sound device open" > /dev/null
wait_for_no_thread SDLAudio
thread_figures 3 "the same game, the device closed after 5 s of silence" > /dev/null

xdotool mousemove --window "$window" $((3000 / 15)) $((5200 / 15)) click --repeat 25 --delay 90 1
wait_for_thread SDLAudio
prompt=$(timeout "$(limit 10)" xdotool search --sync --onlyvisible --name '^High Vexle score$' | head -n 1) ||
  fail "no name prompt after 25 misses"
xdotool windowfocus --sync "$prompt" key Return
wait_for 10 "the name prompt did not close" window_gone 'High Vexle score'
wait_for_no_thread SDLAudio
# Qt's pixmap cache, which the style fills while painting, empties itself once
# 30 s after the last paint, a handful of wakeups of the main thread at most
# once: one of four windows of 10 s must then be still.
for window_number in 1 2 3 4; do
  wakeups=$(thread_figures 10 "between games, after a whole game (window $window_number)")
  [[ "$wakeups" == 0 ]] && break
done
[[ "$wakeups" == 0 ]] || fail "$wakeups wakeups in each of four windows between games"

[[ ! -s "$work/game.log" ]] || fail "the game printed something"
echo "1 passed, 0 failed"
