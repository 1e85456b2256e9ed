#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game started under a limit on its address space (ulimit -v): it plays,
# Play and Quit working, saying at most one line about what it does without;
# or it exits with status 1 and one line. Never an abort or a crash. At
# 128 MiB a thread may not be made at all; at 192 and 384 MiB a thread can be
# made, but not always its malloc arena, nor the sound system's pools.
source "$(dirname "$0")/xsession.sh"

window_or_end() {
  game_has_ended && return 0
  window=$(xdotool search --onlyvisible --name '^Vexle - Shoot the Villians$' 2> /dev/null | head -n 1)
  [[ -n "$window" ]]
}

said_at_most_one_line() {
  (($(wc -l < "$work/game.log") <= 1)) && ! grep -q 'terminate called' "$work/game.log"
}

# play_under_limit KIB: one game, in a fresh folder, with KIB of address space.
play_under_limit() {
  local kib=$1 status=0
  rm -rf "$work/play"
  mkdir -p "$work/play"
  cp "$PLAY_DIR"/*.wav "$work/play/"
  (cd "$work/play" && ulimit -v "$kib" && exec env QT_QPA_PLATFORM=xcb "$VEXLE") \
    < /dev/null > "$work/game.log" 2>&1 &
  game_pid=$!
  wait_for 20 "at $kib KiB: neither a window nor an end" window_or_end
  if game_has_ended; then
    wait "$game_pid" || status=$?
    game_pid=""
    ((status == 1)) || fail "at $kib KiB: the game ended with status $status"
    [[ $(wc -l < "$work/game.log") == 1 ]] || fail "at $kib KiB: the game did not end with one line"
    grep -q '^vexle: ' "$work/game.log" || fail "at $kib KiB: the line is not the game's"
    echo "at $kib KiB the game ended with status 1: $(cat "$work/game.log")"
  else
    wait_for 10 "at $kib KiB: the main window was never drawn" field_is_green
    press_play
    quit_game
    said_at_most_one_line || fail "at $kib KiB: the game said more than one line"
    echo "at $kib KiB the game played; it said: $(cat "$work/game.log")"
  fi
}

start_screen
limits=(131072 196608 393216)
for kib in "${limits[@]}"; do
  play_under_limit "$kib"
done
echo "${#limits[@]} passed, 0 failed"
