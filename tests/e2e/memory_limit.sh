#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game started with 128 MiB of address space (ulimit -v 131072), where
# a thread may not be made: it plays, Play and Quit working, saying at most
# one line about what it does without; or it exits with status 1 and one
# line. Never an abort or a crash.
source "$(dirname "$0")/xsession.sh"

start_screen
mkdir -p "$work/play"
cp "$PLAY_DIR"/*.wav "$work/play/"
(cd "$work/play" && ulimit -v 131072 && exec env QT_QPA_PLATFORM=xcb "$VEXLE") \
  < /dev/null > "$work/game.log" 2>&1 &
game_pid=$!

window_or_end() {
  game_has_ended && return 0
  window=$(xdotool search --onlyvisible --name '^Vexle - Shoot the Villians$' 2> /dev/null | head -n 1)
  [[ -n "$window" ]]
}
wait_for 20 "neither a window nor an end" window_or_end

said_at_most_one_line() {
  (($(wc -l < "$work/game.log") <= 1)) && ! grep -q 'terminate called' "$work/game.log"
}
if game_has_ended; then
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  ((status == 1)) || fail "the game ended with status $status"
  [[ $(wc -l < "$work/game.log") == 1 ]] || fail "the game did not end with one line"
  grep -q '^vexle: ' "$work/game.log" || fail "the line is not the game's"
  echo "the game ended with status 1: $(cat "$work/game.log")"
else
  wait_for 10 "the main window was never drawn" field_is_green
  press_play
  quit_game
  said_at_most_one_line || fail "the game said more than one line"
  echo "the game played; it said: $(cat "$work/game.log")"
fi
echo "1 passed, 0 failed"
