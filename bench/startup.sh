#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up figures of the game against two bare windows of its size:
#   floor_qt   a green 443 x 394 Qt window, nothing else;
#   floor_sdl  the same, with SDL2_mixer's audio opened before it is shown;
#   vexle      the game.
# For each: the time from exec to the window being mapped (median, p90; the
# three are taken in turn each round, after one unrecorded warm-up run each)
# and the peak resident memory over a 1.5 s run (median).
#
# Usage: bench/startup.sh [ROUNDS [MEMORY_ROUNDS]]    (default 20, ROUNDS)
# It measures what is already built in $VEXLE_BUILD (default build-startup):
#   cmake -S . -B build-startup -DCMAKE_BUILD_TYPE=RelWithDebInfo
#   cmake --build build-startup -j "$(nproc)" --target vexle cues floor_qt floor_sdl mapwatch
# STARTUP_SAMPLES=DIR keeps every sample (ms, KiB) and the programs' output there.
# It needs Xvfb, dbus-run-session and /usr/bin/time (Debian: xvfb, dbus, time).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
source "$repo/bench/screen.sh"
build=${VEXLE_BUILD:-$repo/build-startup}
rounds=${1:-20}
mem_rounds=${2:-$rounds}
programs=(floor_qt floor_sdl vexle)
run_seconds=1.5

program_path() {
  case $1 in
    vexle) echo "$build/vexle" ;;
    *) echo "$build/bench/$1" ;;
  esac
}

# ---- Inside the session bus, on the virtual screen ------------------------

# The job running now, and the program a memory run started, for cleanup.
job=""
measured_pid_file=""

stop_job() {
  if [[ -n "$measured_pid_file" && -s "$measured_pid_file" ]]; then
    kill -KILL "$(cat "$measured_pid_file")" 2>/dev/null || true
  fi
  if [[ -n "$job" ]]; then
    kill -TERM "$job" 2>/dev/null || true
    wait "$job" 2>/dev/null || true
  fi
}

map_ms() {
  local folder
  folder=$(fresh_play_folder)
  (cd "$folder" && exec "$build/bench/mapwatch" -t 30 "$(program_path "$1")") \
    > "$work/map.out" 2>> "$work/programs.log" &
  job=$!
  wait "$job" || { echo "startup.sh: $1 never mapped its window" >&2; exit 1; }
  job=""
  rm -rf "$folder"
  cat "$work/map.out"
}

peak_rss_kib() {
  local folder report="$work/time.out"
  folder=$(fresh_play_folder)
  measured_pid_file="$work/measured.pid"
  : > "$measured_pid_file"
  # The shell writes its pid and becomes the program, so that exact process is ended.
  (cd "$folder" && exec /usr/bin/time -v -o "$report" \
    sh -c 'echo $$ > "$0"; exec "$1"' "$measured_pid_file" "$(program_path "$1")") \
    >> "$work/programs.log" 2>&1 &
  job=$!
  sleep "$run_seconds"
  kill -TERM "$(cat "$measured_pid_file")" 2>/dev/null || true
  for _ in $(seq 20); do
    kill -0 "$job" 2>/dev/null || break
    sleep 0.05
  done
  kill -KILL "$(cat "$measured_pid_file")" 2>/dev/null || true
  wait "$job" || true
  job=""
  rm -rf "$folder"
  awk -F': ' '/Maximum resident set size/ { print $2 }' "$report"
}

# Median, p90 (nearest rank), min and max of the numbers on stdin.
summary() {
  sort -g | awk '{ v[NR] = $1 }
    END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      r = int(NR * 0.9); if (r < NR * 0.9) r++
      print m, v[r], v[1], v[NR]
    }'
}

measure() {
  trap stop_job EXIT
  trap 'exit 130' INT TERM HUP
  echo "$BASHPID" > "$work/inner.pid"
  export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
  unset SDL_AUDIODRIVER
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"

  local program round
  for program in "${programs[@]}"; do
    map_ms "$program" > /dev/null
  done
  for round in $(seq "$rounds"); do
    for program in "${programs[@]}"; do
      map_ms "$program" >> "$work/$program.map"
    done
  done
  for round in $(seq "$mem_rounds"); do
    for program in "${programs[@]}"; do
      peak_rss_kib "$program" >> "$work/$program.rss"
    done
  done
}

if [[ ${1:-} == --inside ]]; then
  exec 2>&3 3>&-
  work=$2
  rounds=$3
  mem_rounds=$4
  measure
  exit 0
fi

# ---- Outside: the screen, the bus, the table ------------------------------

for program in "${programs[@]}"; do
  [[ -x $(program_path "$program") ]] || { echo "startup.sh: build $(program_path "$program") first" >&2; exit 1; }
done
[[ -x $build/bench/mapwatch ]] || { echo "startup.sh: build $build/bench/mapwatch first" >&2; exit 1; }

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
work=$(mktemp -d)
xvfb_pid=""
session_pid=""

cleanup() {
  if [[ -n "$session_pid" ]]; then
    [[ -s $work/inner.pid ]] && kill -TERM "$(cat "$work/inner.pid")" 2>/dev/null || true
    wait "$session_pid" 2>/dev/null || true
  fi
  if [[ -n "$xvfb_pid" ]]; then
    kill -TERM "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

start_xvfb 800x600

# One session bus for every run; without it Qt and SDL would each start one.
# The bus daemon's own chatter goes to a log; the measuring script keeps stderr.
# Its own session, so a ^C reaches only this script, which then ends it in order.
setsid -w dbus-run-session -- bash "$0" --inside "$work" "$rounds" "$mem_rounds" 3>&2 2> "$work/session.log" &
session_pid=$!
wait "$session_pid" || { cat "$work/session.log" >&2; exit 1; }
session_pid=""
if [[ -n ${STARTUP_SAMPLES:-} ]]; then
  mkdir -p "$STARTUP_SAMPLES"
  cp "$work"/*.map "$work"/*.rss "$work/programs.log" "$STARTUP_SAMPLES/"
fi

echo "Start-up on $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo "load average before: $load_before; after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "exec to mapped window: $rounds rounds; peak RSS: $mem_rounds runs of ${run_seconds} s"
echo
printf '%-10s %10s %10s %10s %10s   %s\n' program 'median ms' 'p90 ms' 'min ms' 'max ms' 'peak RSS MiB: median (min-max)'
declare -A map_median rss_median
for program in "${programs[@]}"; do
  read -r median p90 low high < <(summary < "$work/$program.map")
  read -r rss _ rss_low rss_high < <(summary < "$work/$program.rss")
  map_median[$program]=$median
  rss_median[$program]=$rss
  printf '%-10s %10.1f %10.1f %10.1f %10.1f   %s\n' "$program" "$median" "$p90" "$low" "$high" \
    "$(awk -v m="$rss" -v l="$rss_low" -v h="$rss_high" 'BEGIN { printf "%.1f (%.1f-%.1f)", m / 1024, l / 1024, h / 1024 }')"
done
echo
# The median of the per-round differences as well: the three runs of a round
# are back to back, so it shrugs off load that comes and goes on the machine.
for floor in floor_qt floor_sdl; do
  read -r paired _ < <(paste "$work/vexle.map" "$work/$floor.map" | awk '{ print $1 - $2 }' | summary)
  awk -v name="$floor" -v gm="${map_median[vexle]}" -v fm="${map_median[$floor]}" -v pd="$paired" \
    -v gr="${rss_median[vexle]}" -v fr="${rss_median[$floor]}" 'BEGIN {
      printf "vexle over %-9s  map %+6.1f ms (%+5.1f %%), per round %+6.1f ms   peak RSS %+5.1f MiB (%+5.1f %%)\n",
        name, gm - fm, 100 * (gm - fm) / fm, pd, (gr - fr) / 1024, 100 * (gr - fr) / fr
    }'
done
