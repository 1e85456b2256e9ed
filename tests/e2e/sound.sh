# SPDX-License-Identifier: MIT
# Shared steps of the end-to-end sound tests: a PulseAudio server of the test's
# own (its own runtime folder, a null sink), and what /proc shows of the
# game's threads. Sourced after xsession.sh, not run.

server_pid=""

finish_sound() {
  [[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null || true
  finish
}
trap finish_sound EXIT

# The game and everything started after this reach only this server.
private_sound_session() {
  export XDG_RUNTIME_DIR="$work/run" HOME="$work/home" PULSE_CLIENTCONFIG="$work/client.conf"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$HOME"
  echo "autospawn = no" > "$PULSE_CLIENTCONFIG"
}

sink_is_up() { pactl list short sinks 2>/dev/null | grep -qP "^\d+\tt\t"; }

start_sound_server() {
  private_sound_session
  pulseaudio -n --daemonize=no --exit-idle-time=-1 -L module-native-protocol-unix \
    -L "module-null-sink sink_name=t" 2>> "$work/pulse.log" &
  server_pid=$!
  wait_for 10 "the sound server did not start" sink_is_up
}

# Waits until the game has mapped a library whose name holds the text.
wait_for_library() {
  wait_for 10 "the game never loaded $1" grep -q "$1" "/proc/$game_pid/maps"
}

# Whether one of the game's threads has a name starting so.
has_thread() { cat /proc/"$game_pid"/task/*/comm 2>/dev/null | grep -q "^$1"; }
has_no_thread() { ! has_thread "$1"; }

wait_for_thread() { wait_for 10 "no thread $1 in the game" has_thread "$1"; }
wait_for_no_thread() { wait_for 10 "thread $1 is still running in the game" has_no_thread "$1"; }

# One line per thread: id, name, context switches so far, CPU time in ns.
thread_snapshot() {
  local task name switches cpu
  for task in /proc/"$game_pid"/task/*; do
    # A thread may end while it is read; it is left out then.
    name=$(tr ' ' _ < "$task/comm" 2> /dev/null) || continue
    switches=$(awk '/ctxt_switches/ { n += $2 } END { print n }' "$task/status" 2> /dev/null) || continue
    cpu=$(cut -d' ' -f1 "$task/schedstat" 2> /dev/null) || continue
    echo "${task##*/} $name $switches $cpu"
  done
}

# Prints each thread's wakeups and CPU time over the seconds, and how many
# wakeups there were in all (threads that came or went count as one each).
thread_figures() {
  local seconds=$1 label=$2
  thread_snapshot > "$work/before.threads"
  sleep "$seconds"  # the measuring window itself
  thread_snapshot > "$work/after.threads"
  echo "-- $label, over $seconds s:" >&2
  join -a1 -a2 -e x -o 0,1.2,2.2,1.3,2.3,1.4,2.4 "$work/before.threads" "$work/after.threads" |
    awk -v s="$seconds" '
      $4 == "x" || $5 == "x" { printf "  %-16s came or went during the window\n", ($2 == "x" ? $3 : $2) > "/dev/stderr"; total++; next }
      { w = $5 - $4; cpu = ($7 - $6) / 1e6; total += w
        printf "  %-16s %6d wakeups (%.1f/s)  CPU %.2f ms\n", $2, w, w / s, cpu > "/dev/stderr" }
      END { print total + 0 }'
}
