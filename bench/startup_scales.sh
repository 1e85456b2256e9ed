#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time and peak memory of the game against the bare Qt window
# (floor_qt), in one run, on four desktops:
#   x11-1x, x11-2x   Xvfb with Xft.dpi 96 and 192, the xcb platform;
#   wl-1x, wl-2x     Weston (X11 backend, on Xvfb) at output scales 1 and 2,
#                    the native Wayland platform.
# Start-up: exec to the window first on screen, median of ROUNDS (X11: the
# first frame drawn in the mapped window, timed by mapwatch -f; Wayland: the first buffer attached to a
# surface, as the client's protocol log shows it, which slows both programs
# alike). Peak memory: the peak resident set of a run that lasts 1.5 s once
# the window is on screen, median of ROUNDS. Floor and game alternate within
# each round; a round that fails is said and left out.
#
# Usage: bench/startup_scales.sh [ROUNDS]    (default 10)
# Measures what is built in $VEXLE_BUILD (default build: bash scripts/build).
# Needs Xvfb, xrdb, weston and /usr/bin/time.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
source "$repo/bench/screen.sh"
build=${VEXLE_BUILD:-$repo/build}
rounds=${1:-10}
run_seconds=1.5
for program in "$build/vexle" "$build/bench/floor_qt" "$build/bench/mapwatch"; do
  [[ -x $program ]] || { echo "startup_scales.sh: build $program first" >&2; exit 1; }
done
compgen -G "$build/play/*.wav" > /dev/null ||
  { echo "startup_scales.sh: build the sound cues first (target cues)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
weston_pid=""
cleanup() {
  [[ -n "$weston_pid" ]] && kill "$weston_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

program_path() {
  case $1 in
    vexle) echo "$build/vexle" ;;
    *) echo "$build/bench/$1" ;;
  esac
}

# A fresh virtual screen asking for a dpi; Weston on it for the Wayland runs.
start_desktop() {
  local desktop=$1 dpi=96 scale=1
  [[ $desktop == *2x ]] && dpi=192 && scale=2
  start_xvfb 1100x1000 -noreset
  echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
  export XDG_RUNTIME_DIR="$work/runtime-$desktop"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  if [[ $desktop == wl-* ]]; then
    weston --backend=x11-backend.so --scale="$scale" --width=$((1040 / scale)) \
      --height=$((960 / scale)) --socket=bench --idle-time=0 > "$work/weston.log" 2>&1 &
    weston_pid=$!
    timeout 10 bash -c "until [[ -S '$XDG_RUNTIME_DIR/bench' ]]; do sleep 0.05; done"
    export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=bench
  else
    export QT_QPA_PLATFORM=xcb
  fi
}

stop_desktop() {
  [[ -n "$weston_pid" ]] && kill "$weston_pid" && wait "$weston_pid" 2>/dev/null || true
  weston_pid=""
  kill "$xvfb_pid" && wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# Waits until a client's protocol log (WAYLAND_DEBUG=client) shows its first
# buffer attached to a surface, polled every 2 ms; false after 30 s or once
# the process given has ended without one.
first_buffer_in() {
  for _ in $(seq 15000); do
    # libwayland 1.23 (Debian 13) logs objects as wl_surface#N, older ones as wl_surface@N.
    grep -q -E 'wl_surface[@#][0-9]+\.attach\(wl_buffer' "$1" && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.002
  done
  return 1
}

# Milliseconds from exec until the client's first buffer; fails without one.
wayland_show_ms() {
  local folder log="$work/wayland.log" start end shown=0
  folder=$(fresh_play_folder)
  : > "$log"
  start=$(date +%s%6N)
  (cd "$folder" && WAYLAND_DEBUG=client exec "$(program_path "$1")") > "$log" 2>&1 &
  local pid=$!
  first_buffer_in "$log" "$pid" && shown=1
  end=$(date +%s%6N)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$folder"
  ((shown)) || { echo "startup_scales.sh: $1 showed no buffer" >&2; return 1; }
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f\n", (e - s) / 1000 }'
}

x11_show_ms() {
  local folder status=0
  folder=$(fresh_play_folder)
  (cd "$folder" && exec "$build/bench/mapwatch" -f -t 30 "$(program_path "$1")") || status=$?
  rm -rf "$folder"
  return "$status"
}

# The peak resident set of a run that lasts run_seconds after the window is
# first on screen: on Wayland after its first buffer (on a loaded machine that
# may take seconds), on X11 from the start (its first frame comes in a tenth
# of a second).
peak_rss_kib() {
  local folder report="$work/time.out" pid_file="$work/measured.pid" log="$work/rss.log"
  folder=$(fresh_play_folder)
  : > "$pid_file"
  : > "$log"
  local debug=()
  [[ $QT_QPA_PLATFORM == wayland ]] && debug=(WAYLAND_DEBUG=client)
  (cd "$folder" && exec env "${debug[@]}" /usr/bin/time -v -o "$report" \
    sh -c 'echo $$ > "$0"; exec "$1"' "$pid_file" "$(program_path "$1")") > "$log" 2>&1 &
  local job=$!
  local shown=1
  if [[ $QT_QPA_PLATFORM == wayland ]]; then
    first_buffer_in "$log" "$job" || shown=0
  fi
  sleep "$run_seconds"
  kill -TERM "$(cat "$pid_file")" 2>/dev/null || true
  wait "$job" || true
  rm -rf "$folder"
  ((shown)) || { echo "startup_scales.sh: $1 showed no buffer" >&2; return 1; }
  awk -F': ' '/Maximum resident set size/ { print $2 }' "$report"
}

# Prints nothing for no values (every round failed).
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Start-up on $(nproc) cores, load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-8s %14s %14s %7s   %16s %16s %7s\n' desktop 'floor ms' 'vexle ms' ratio \
  'floor MiB' 'vexle MiB' ratio
for desktop in x11-1x x11-2x wl-1x wl-2x; do
  start_desktop "$desktop"
  show=x11_show_ms
  [[ $desktop == wl-* ]] && show=wayland_show_ms
  # A round that fails says so (mapwatch or the function above) and is left
  # out of the medians; it does not end the run.
  for program in floor_qt vexle; do
    "$show" "$program" > /dev/null || echo "startup_scales.sh: the warm-up of $program on $desktop failed" >&2
    : > "$work/$program.ms"
    : > "$work/$program.rss"
  done
  for _ in $(seq "$rounds"); do
    for program in floor_qt vexle; do
      "$show" "$program" >> "$work/$program.ms" || echo "startup_scales.sh: a start of $program on $desktop failed" >&2
      peak_rss_kib "$program" >> "$work/$program.rss" || true
    done
  done
  stop_desktop
  floor_ms=$(median < "$work/floor_qt.ms")
  game_ms=$(median < "$work/vexle.ms")
  floor_rss=$(median < "$work/floor_qt.rss")
  game_rss=$(median < "$work/vexle.rss")
  awk -v d="$desktop" -v fm="$floor_ms" -v gm="$game_ms" -v fr="$floor_rss" -v gr="$game_rss" '
    function value(v, scale) { return v == "" ? "failed" : sprintf("%.1f", v / scale) }
    function ratio(a, b) { return (a == "" || b == "") ? "-" : sprintf("%.2fx", a / b) }
    BEGIN {
      printf "%-8s %14s %14s %7s   %16s %16s %7s\n", d, value(fm, 1), value(gm, 1), ratio(gm, fm),
        value(fr, 1024), value(gr, 1024), ratio(gr, fr)
    }'
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
