#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the installed launcher (/usr/games/vexle) costs at start, against the
# game started directly (/usr/libexec/vexle/vexle) in the same play folder:
#
#  1. its own work, with hyperfine: a copy of the installed launcher whose last
#     line execs /bin/true instead of the game, against /bin/true started
#     directly. The difference is all the launcher adds (sh, the play-folder
#     and cue checks, the cd), without a window's noise. The play folder is
#     ready, as at every start but the first.
#  2. the whole start, from exec to the mapped window (mapwatch), on a private
#     Xvfb inside one session bus: the launcher and the game directly, taken in
#     turn for ROUNDS rounds after a warm-up each; the medians, their ratio, and
#     the median of the per-round differences.
#
# Usage: bench/launcher.sh [ROUNDS]      (default 20)
# Needs the package installed (README, "Install"), hyperfine, Xvfb,
# dbus-run-session, python3, and mapwatch from a build with figures
# ($VEXLE_BUILD/bench/mapwatch, default build/bench/mapwatch: bash scripts/build).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
source "$repo/bench/screen.sh"
mapwatch=${VEXLE_BUILD:-$repo/build}/bench/mapwatch
launcher=/usr/games/vexle
game=/usr/libexec/vexle/vexle
rounds=${1:-20}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# ---- Inside the session bus, on the virtual screen ------------------------
if [[ ${1:-} == --inside ]]; then
  work=$2
  rounds=$3
  export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  play=$HOME/.local/share/vexle
  take() {
    case $1 in
      launcher) (cd / && exec "$mapwatch" -t 30 "$launcher") ;;
      game) (cd "$play" && exec "$mapwatch" -t 30 "$game") ;;
    esac 2>> "$work/programs.log"
  }
  take launcher > /dev/null
  take game > /dev/null
  for _ in $(seq "$rounds"); do
    take launcher >> "$work/launcher.map"
    take game >> "$work/game.map"
  done
  exit 0
fi

# ---- Outside --------------------------------------------------------------
for needed in "$launcher" "$game" "$mapwatch"; do
  [[ -x $needed ]] || { echo "launcher.sh: $needed is missing (install the package; build the figures)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home
unset XDG_DATA_HOME
mkdir -p "$HOME"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# 1. The launcher's own work.
sed 's|^exec ".*"$|exec /bin/true|' "$launcher" > "$work/launcher-true"
chmod +x "$work/launcher-true"
grep -q '^exec /bin/true$' "$work/launcher-true" || { echo "launcher.sh: the launcher has no exec line" >&2; exit 1; }
"$work/launcher-true"  # the first start makes the play folder
hyperfine -N --style basic --warmup 50 --runs 1000 --export-json "$work/own.json" \
  -n launcher "$work/launcher-true" -n direct /bin/true > "$work/hyperfine.txt"

# 2. The whole start, to the mapped window.
start_xvfb 800x600
dbus-run-session -- bash "$0" --inside "$work" "$rounds" 2> "$work/session.log" ||
  { cat "$work/session.log" "$work/programs.log" >&2; exit 1; }

echo "Launcher cost on $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo "load average before: $load_before; after: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$work/own.json" <<'EOF'
import json, sys
runs = {r['command']: r for r in json.load(open(sys.argv[1]))['results']}
own, direct = runs['launcher'], runs['direct']
print(f"1. launcher's own work ({len(own['times'])} runs, game replaced by /bin/true): "
      f"median {own['median'] * 1e3:.2f} ms against {direct['median'] * 1e3:.2f} ms for /bin/true, "
      f"{(own['median'] - direct['median']) * 1e3:+.2f} ms ({own['median'] / direct['median']:.1f}x)")
EOF
launcher_ms=$(median < "$work/launcher.map")
game_ms=$(median < "$work/game.map")
paired_ms=$(paste "$work/launcher.map" "$work/game.map" | awk '{ print $1 - $2 }' | median)
awk -v l="$launcher_ms" -v g="$game_ms" -v p="$paired_ms" -v n="$rounds" 'BEGIN {
  printf "2. exec to mapped window (%d rounds): launcher %.1f ms, game directly %.1f ms: ratio %.3f, per round %+.1f ms\n",
    n, l, g, l / g, p
}'
