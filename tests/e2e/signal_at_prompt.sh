#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A signal while the name prompt is open (the desktop logging out, the terminal
# closed, Ctrl+C) stores the score as a cancelled prompt does, the name empty,
# and then ends the game as the signal always has. With zone-pipe the local
# time zone's file is a pipe nobody writes, which the clock would wait on for
# ever as the score is stored: the game says so at its start and keeps UTC.
#   signal_at_prompt.sh TERM|HUP|INT [zone-pipe]
source "$(dirname "$0")/xsession.sh"

signal=${1:?the signal}
zone=()
if [[ ${2:-} == zone-pipe ]]; then
  mkfifo "$work/zone"
  zone=(TZ="$work/zone")
fi

start_screen
open_ticks
# No tick is ever played: nothing moves, nobody shoots back. A background job
# of a script starts with SIGINT ignored, which the game keeps: not here.
start_game env --default-signal=INT "${zone[@]}" "$STEPPABLE_GAME" 7
press_play
xdotool mousemove --window "$window" $((3000 / 15)) $((5200 / 15)) click --repeat 25 --delay 90 1
timeout 10 xdotool search --sync --onlyvisible --name '^High Vexle score$' > /dev/null ||
  fail "no name prompt after 25 misses"

kill "-$signal" "$game_pid"
wait_for 10 "the game is still running 10 s after SIG$signal" game_has_ended
status=0
wait "$game_pid" || status=$?
game_pid=""
[[ $status == $((128 + $(kill -l "$signal"))) ]] || fail "the game exited with $status, not by SIG$signal"

file="$work/play/vexle.dat"
[[ -f $file && $(stat -c %s "$file") == 450 ]] || fail "the score file is not 450 bytes"
first=$(head -c 45 "$file")
[[ "${first:0:8}" == "000000 0" ]] || fail "score text '${first:0:8}'"
[[ "${first:8:17}" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ \ ?[0-9]{1,2}:[0-9]{2}[AP]?$ ]] ||
  fail "when text '${first:8:17}'"
[[ "${first:25:20}" == "                    " ]] || fail "who text '${first:25:20}'"
[[ $(tail -c 405 "$file" | tr -d ' ' | wc -c) == 0 ]] || fail "the other slots are not free"
leftovers=$(ls -A "$work/play" | grep -vx -e vexle.dat -e '.*\.wav') && fail "left behind: $leftovers"
if ((${#zone[@]})); then
  [[ $(grep -c "time zone file $work/zone is not a plain file" "$work/game.log") == 1 ]] ||
    fail "not one line about the time zone: $(cat "$work/game.log")"
fi

echo "1 passed, 0 failed"
