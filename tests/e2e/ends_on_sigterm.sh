#!/usr/bin/env bash
# The game ends when told to (SIGTERM, as when the desktop session ends), also
# once its sound is open: the sound library must not take the signal for itself.
source "$(dirname "$0")/xsession.sh"

start_screen
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null  # a sound device that always opens
start_game
sleep 1  # the sound library loads once the window is on screen

kill -TERM "$game_pid"
for _ in $(seq 20); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$game_pid" 2>/dev/null && fail "the game is still running a second after SIGTERM"
game_pid=""

echo "1 passed, 0 failed"
