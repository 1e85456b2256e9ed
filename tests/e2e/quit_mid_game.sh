#!/usr/bin/env bash
# Quit in the middle of a game ends the program at once and stores nothing.
source "$(dirname "$0")/xsession.sh"

start_screen
start_game

click_twips 3220 5520  # Play
sleep 0.3
click_twips 3000 5200  # a miss
sleep 0.2
click_twips 400 5520   # Quit
for _ in $(seq 20); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$game_pid" 2>/dev/null && fail "the game is still running a second after Quit"
wait "$game_pid" || fail "the game exited with $?"
game_pid=""
[[ ! -e "$work/play/vexle.dat" ]] || fail "Quit stored something"

echo "1 passed, 0 failed"
