#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A whole game with real input: Play, 25 quick misses on the bare strip above
# the buttons (two presses in quick succession are two shots), the name prompt,
# a typed name, and the record it leaves in the score file.
source "$(dirname "$0")/xsession.sh"

start_screen
# Ticks only when told: the leader cannot end the game before the 25 misses,
# however long a busy machine takes over them.
start_stepped_game 644

press_play
miss_out_and_enter_name 'Ann Player'

file="$work/play/vexle.dat"
wait_for 10 "no score file after the name was entered" test -s "$file"
[[ $(stat -c %s "$file") == 450 ]] || fail "the score file is $(stat -c %s "$file") bytes"
first=$(head -c 45 "$file")
[[ "${first:0:8}" == "000000 0" ]] || fail "score text '${first:0:8}'"
[[ "${first:8:17}" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ \ ?[0-9]{1,2}:[0-9]{2}[AP]?$ ]] ||
  fail "when text '${first:8:17}'"
[[ "${first:25:20}" == "Ann Player          " ]] || fail "who text '${first:25:20}'"
[[ $(tail -c 405 "$file" | tr -d ' ' | wc -c) == 0 ]] || fail "the other slots are not free"
kill -0 "$game_pid" || fail "the game ended"

echo "1 passed, 0 failed"
