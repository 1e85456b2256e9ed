#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How snappy the game is where a player feels it, against floors, in one run:
#   1. click to pixel: a real press (XTest) at a point to the first damage
#      (XDamage) that leaves the pixel there changed, median / p95 / p99, and
#      the CPU time of all the program's threads from the press to 10 ms after
#      the release. The game (clickgame: a hit on the pistol villain, the cue
#      played through a sound server of its own, then again with the sound
#      box cleared) against a bare Qt widget and a bare Xlib window that
#      repaint a square on a press, and the same Qt widget with a sound
#      device open (the game's sound on keeps one open). The five take
#      turns, ROUNDS rounds of CLICKS / ROUNDS presses each.
#   2. CPU while playing: the real game, Play pressed, one miss a second for
#      20 s or until the game ends (the leader usually shoots within them),
#      against the Qt + SDL2_mixer floor with its device open, idle. A game
#      that ends within 5 s makes the round void: it is said and played
#      again, up to ten times.
#   3. exec to first frame and peak memory, X11 at 1x and 2x and Wayland
#      (Weston) at 1x and 2x, against the bare Qt window: startup_scales.sh.
#   4. GAMES whole games back to back in one real game: Play, misses until
#      the name prompt, Return. Its memory (RSS) and open files after each,
#      and the memory's trend per game, so a leak shows.
# It prints the ratios and the load average before and after: on a busy
# machine read the ratios, not the milliseconds.
#
# Usage: bench/snappy.sh [CLICKS [ROUNDS [START_ROUNDS [GAMES]]]]   (default 300 10 10 300)
# Measures what is built in $VEXLE_BUILD (default build-bench):
#   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXLE_BENCHMARKS=ON
#   cmake --build build-bench -j2 --target vexle cues floor_qt floor_sdl floor_xlib \
#     clickgame clickwatch mapwatch
# Needs Xvfb, xdotool, pulseaudio, weston, xrdb and /usr/bin/time.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
source "$repo/bench/screen.sh"
build=${VEXLE_BUILD:-$repo/build-bench}
clicks=${1:-300}
rounds=${2:-10}
start_rounds=${3:-10}
games=${4:-300}
per_round=$(( (clicks + rounds - 1) / rounds ))
playing_seconds=20
for program in vexle bench/clickgame bench/clickwatch bench/floor_qt bench/floor_xlib bench/floor_sdl \
  bench/mapwatch; do
  [[ -x $build/$program ]] || { echo "snappy.sh: build $build/$program first" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# ---- The screen and the sound server -----------------------------------------

start_xvfb 1960x500 -noreset
pids+=("$xvfb_pid")
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset SDL_AUDIODRIVER
export PULSE_SERVER="unix:$work/pulse.socket"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-native-protocol-unix socket=$work/pulse.socket" -L "module-null-sink sink_name=t" \
  > "$work/pulse.log" 2>&1 &
pids+=($!)
timeout 10 bash -c "until [[ -S '$work/pulse.socket' ]]; do sleep 0.05; done" ||
  { echo "snappy.sh: the sound server did not start" >&2; exit 1; }

# Starts a program in a play folder; sets started_pid and started_window
# (its window, moved to the left edge given).
start_program() {
  local program=$1 title=$2 left=$3 folder
  folder=$(fresh_play_folder)
  (cd "$folder" && exec "$build/$program") > "$work/${program##*/}.log" 2>&1 &
  started_pid=$!
  pids+=("$started_pid")
  started_window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
  xdotool windowmove "$started_window" "$left" 40
  sleep 0.5
}

# Ends programs and waits until they have gone, windows and all.
stop_programs() {
  kill "$@" 2>/dev/null || true
  local pid
  for pid in "$@"; do
    wait "$pid" 2>/dev/null || true
  done
}

# ---- 1. Click to pixel ---------------------------------------------------------

start_program bench/clickgame "Vexle - Shoot the Villians" 20
game_pid=$started_pid game_window=$started_window
start_program bench/floor_qt "Vexle floor - Qt" 500
qt_pid=$started_pid qt_window=$started_window
start_program bench/floor_xlib "Vexle floor - Xlib" 980
xlib_pid=$started_pid xlib_window=$started_window
start_program bench/floor_sdl "Vexle floor - Qt and SDL2_mixer" 1460
sdl_pid=$started_pid sdl_window=$started_window
grep -q '^SDLAudio' /proc/"$sdl_pid"/task/*/comm 2>/dev/null ||
  echo "snappy.sh: the sound floor did not open its sound device" >&2

clicks_of() {  # NAME WINDOW PID
  "$build/bench/clickwatch" "$2" 100 100 "$per_round" 150 "$3" >> "$work/$1.clicks"
}
touch "$work/game.clicks" "$work/qt.clicks" "$work/xlib.clicks" "$work/sdl.clicks" \
  "$work/game-quiet.clicks"
# A press on the sound box (its caption) clears it or checks it again.
toggle_sound() {
  xdotool mousemove --window "$game_window" 160 384 click 1
  sleep 0.3
}
for _ in $(seq "$rounds"); do
  clicks_of game "$game_window" "$game_pid"
  clicks_of qt "$qt_window" "$qt_pid"
  clicks_of xlib "$xlib_window" "$xlib_pid"
  clicks_of sdl "$sdl_window" "$sdl_pid"
  # The same presses without the cue, in the same round.
  toggle_sound
  clicks_of game-quiet "$game_window" "$game_pid"
  toggle_sound
done
stop_programs "$game_pid" "$qt_pid" "$xlib_pid" "$sdl_pid"

# "median p95 p99 lost" of the first column, "median" of the second.
latency() {
  grep -v lost "$1" | cut -d' ' -f1 | sort -g | awk -v lost="$(grep -c lost "$1")" '
    function rank(p) { r = int(NR * p); if (r < NR * p) r++; return v[r] }
    { v[NR] = $1 }
    END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%.2f %.2f %.2f %d\n", m, rank(0.95), rank(0.99), lost }'
}
cpu_median() {
  grep -v lost "$1" | cut -d' ' -f2 | sort -g | awk '{ v[NR] = $1 }
    END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Snappiness on $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo "load average before: $load_before"
echo
echo "Click (XTest) to the clicked pixel changed (XDamage), $clicks presses each, in $rounds rounds"
printf '%-22s %9s %9s %9s %6s %14s\n' program 'median ms' 'p95 ms' 'p99 ms' lost 'CPU/click us'
read -r qt_median qt_p95 qt_p99 _ < <(latency "$work/qt.clicks")
qt_cpu=$(cpu_median "$work/qt.clicks")
for name in game game-quiet qt xlib sdl; do
  read -r median p95 p99 lost < <(latency "$work/$name.clicks")
  cpu=$(cpu_median "$work/$name.clicks")
  label=$name
  case $name in
    game) label="game (sound on)" ;;
    game-quiet) label="game (sound off)" ;;
    qt) label="floor: Qt widget" ;;
    xlib) label="floor: Xlib" ;;
    sdl) label="floor: Qt, sound open" ;;
  esac
  printf '%-22s %9.2f %9.2f %9.2f %6d %14.0f' "$label" "$median" "$p95" "$p99" "$lost" "$cpu"
  if [[ $name == game* ]]; then
    awk -v m="$median" -v p="$p95" -v q="$p99" -v c="$cpu" -v fm="$qt_median" -v fp="$qt_p95" \
      -v fq="$qt_p99" -v fc="$qt_cpu" 'BEGIN {
        printf "   over Qt: %.2fx / %.2fx / %.2fx, CPU %.2fx", m / fm, p / fp, q / fq, c / fc }'
  fi
  echo
done
echo "aims: median 1.2x, p99 1.5x, CPU 1.5x the Qt floor"
awk -v g="$(cpu_median "$work/game.clicks")" -v f="$(cpu_median "$work/sdl.clicks")" 'BEGIN {
  printf "CPU per click, the game with sound on against the Qt floor with a sound device open: %.2fx\n", g / f }'

# ---- 2. CPU while playing -------------------------------------------------------

# Nanoseconds on a CPU so far, all threads of a process, ended ones too
# (the sound device's thread ends when the device closes).
cpu_ns() {
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); printf "%.0f\n", ($12 + $13) * 1e9 / hz }' \
    /proc/"$1"/stat
}

game_over_dialog='^(Vexle game|High Vexle score)$'
game_ended() {
  [[ -n $(xdotool search --onlyvisible --name "$game_over_dialog" 2>/dev/null) ]]
}
# Plays up to playing_seconds of one miss a second and sets played_cpu (ns,
# all the game's threads) and played_seconds to the whole seconds before the
# game ended: the leader usually shoots within 20 s, and from then on the game
# only waits in its dialog. Fails (the round is void) below 5 s of play.
play_for_cpu() {
  start_program vexle "Vexle - Shoot the Villians" 20
  local pid=$started_pid window=$started_window before now
  # Play, until the game has opened its sound device for the game (SDL's thread).
  for _ in $(seq 10); do
    xdotool mousemove --window "$window" 216 368 click 1
    sleep 1
    grep -q '^SDLAudio' /proc/"$pid"/task/*/comm 2>/dev/null && break
  done
  grep -q '^SDLAudio' /proc/"$pid"/task/*/comm 2>/dev/null ||
    echo "snappy.sh: the game did not start, or its sound device did not open" >&2
  before=$(cpu_ns "$pid")
  played_cpu=0
  played_seconds=0
  for _ in $(seq "$playing_seconds"); do
    xdotool mousemove --window "$window" 12 12 click 1
    sleep 1
    now=$(cpu_ns "$pid")
    game_ended && break
    played_cpu=$((now - before))
    played_seconds=$((played_seconds + 1))
  done
  stop_programs "$pid"
  ((played_seconds >= 5))
}
game_cpu=
playing_attempts=10
for attempt in $(seq "$playing_attempts"); do
  if play_for_cpu; then
    game_cpu=$played_cpu game_seconds=$played_seconds
    break
  fi
  echo "snappy.sh: CPU while playing, round $attempt void: the game ended after ${played_seconds} s; again" >&2
done
start_program bench/floor_sdl "Vexle floor - Qt and SDL2_mixer" 500
sdl_pid=$started_pid
before=$(cpu_ns "$sdl_pid")
sleep "$playing_seconds"
floor_cpu=$(( $(cpu_ns "$sdl_pid") - before ))
stop_programs "$sdl_pid"
echo
if [[ -n $game_cpu ]]; then
  awk -v g="$game_cpu" -v gs="$game_seconds" -v f="$floor_cpu" -v s="$playing_seconds" -v a="$attempt" 'BEGIN {
    printf "CPU while playing, one shot a second for %d s%s: %.1f %% of a core; Qt + SDL2_mixer open, idle: %.1f %%: %.2fx%s\n",
      gs, (gs < s ? " (then the game ended)" : ""), g / gs / 1e7, f / s / 1e7, (g / gs) / (f / s),
      (a > 1 ? sprintf(" (round %d; the ones before were void)", a) : "") }'
else
  echo "CPU while playing: void, every one of $playing_attempts games ended within 5 s"
fi
echo "load average after the clicks: $(cut -d' ' -f1-3 /proc/loadavg)"

# ---- 3. First frame and memory ------------------------------------------------

echo
VEXLE_BUILD=$build bash "$repo/bench/startup_scales.sh" "$start_rounds" | tee "$work/scales.out"
awk '$1 == "x11-1x" { x = $6 } $1 == "wl-1x" { w = $6 }
  END { if (x && w) printf "peak memory on Wayland against X11 at 1x: %.1f / %.1f MiB: %.2fx (aim 1.2x)\n", w, x, w / x }' \
  "$work/scales.out"

# ---- 4. Whole games back to back ----------------------------------------------

start_program vexle "Vexle - Shoot the Villians" 20
soak_pid=$started_pid soak_window=$started_window

prompt_title='^High Vexle score$'
name_prompt() {
  xdotool search --onlyvisible --name "$prompt_title" 2>/dev/null | head -n 1
}

# Play, then 25 misses on the bare ground: the game ends (at the last miss, or
# sooner when the leader shoots) and asks for a name; Return. Presses after
# its end meet the modal prompt and are dropped. A press that hits a figure
# instead costs no shot, so a few more follow until the prompt shows. A score
# of 0 always makes the table: each game's empty name takes the free slot the
# last one left.
play_one_game() {
  xdotool mousemove --window "$soak_window" 216 368 click 1
  xdotool mousemove --window "$soak_window" 12 12 click --repeat 25 --delay 5 1
  local prompt _
  for _ in $(seq 20); do
    prompt=$(timeout 2 xdotool search --sync --onlyvisible --name "$prompt_title" 2>/dev/null |
      head -n 1) || true
    [[ -n $prompt ]] && break
    xdotool mousemove --window "$soak_window" 12 12 click --repeat 5 --delay 5 1
  done
  [[ -n $prompt ]] || { echo "snappy.sh: a game did not end in 125 presses" >&2; return 1; }
  xdotool windowfocus --sync "$prompt" key Return
  for _ in $(seq 100); do
    [[ -z $(name_prompt) ]] && return 0
    sleep 0.05
  done
  echo "snappy.sh: the name prompt did not close" >&2
  return 1
}

# Read once the game has closed its sound device (after the last cue has
# played out): open, its buffers and files count too, and samples taken with
# and without it would read as a trend.
sound_device_open() {
  grep -q '^SDLAudio' /proc/"$soak_pid"/task/*/comm 2>/dev/null
}
for ((game = 1; game <= games; game++)); do
  play_one_game || break
  for _ in $(seq 100); do
    sound_device_open || break
    sleep 0.05
  done
  echo "$game $(awk '/^VmRSS:/ { print $2 }' /proc/"$soak_pid"/status) $(ls /proc/"$soak_pid"/fd | wc -l)"
done > "$work/soak"
stop_programs "$soak_pid"
echo
# The first ten games warm up caches and the sound device; the trend is a
# least-squares slope over the rest.
awk -v asked="$games" '
  { rss[NR] = $2; fds[NR] = $3 }
  NR > 10 { n++; x += NR; y += $2; xx += NR * NR; xy += NR * $2 }
  END {
    if (NR < asked) printf "only %d of %d games played (see above)\n", NR, asked
    if (NR == 0) exit
    slope = (n > 1) ? (n * xy - x * y) / (n * xx - x * x) : 0
    printf "%d whole games back to back: RSS %.1f -> %.1f MiB, trend %+.2f KiB/game after the tenth, open files %d -> %d\n",
      NR, rss[1] / 1024, rss[NR] / 1024, slope, fds[1], fds[NR] }' "$work/soak"
