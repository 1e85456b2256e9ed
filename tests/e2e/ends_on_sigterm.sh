#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game ends when told to (SIGTERM, as when the desktop session ends), also
# once its sound is open: the sound library must not take the signal for itself.
source "$(dirname "$0")/xsession.sh"
source "$(dirname "$0")/sound.sh"

start_screen
# A sound device that always opens: SDL's disk driver writing to a file of the
# test's own (SDL 2.32 refuses /dev/null, which is no regular file).
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
start_game
wait_for_library libSDL2_mixer
click_twips 3220 5520  # Play: the sound device opens for the game
wait_for_thread SDLAudio

kill -TERM "$game_pid"
wait_for 10 "the game is still running $(limit 10) s after SIGTERM" game_has_ended
game_pid=""

echo "1 passed, 0 failed"
