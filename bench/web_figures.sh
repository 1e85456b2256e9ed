#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser page's figures in one run, each against floors taken in the
# same run, with the machine's load before and after:
#   - the transfer size of every file the page loads, compressed as a server
#     sends it (gzip -9, brotli -q 11), in all and by part, against a page of
#     one canvas (bench/web/floor.html) and the smallest Emscripten program
#     drawing that canvas (bench/web/emscripten_floor.cpp);
#   - in headless Chromium and Firefox ESR (bench/web_figures.js): navigation to
#     the frame that first shows the field, against both floors drawing their
#     canvas once, the three in turn; a real mouse press to the frame that
#     shows its change, against the one-canvas page repainting a rectangle,
#     and in Chromium the same by a tap of an emulated touch screen; the
#     rules' tick in WebAssembly against the desktop's (bench/tick_rules, the
#     same seeded workload), a round of each in turn; and at each size of
#     tests/web/spaces.js (phones, a tablet, a desktop, game sites' frames)
#     the panel's share of the space, screen pixels a picture pixel, layout.
# Usage: bash bench/web_figures.sh [RUNS [PRESSES]]   (default 20 and 40)
# It builds the page and its test page (tests/web/setup.sh), the Emscripten
# floor with the page's own emcc and link flags, the desktop's tick figure in
# build-figures (RelWithDebInfo, as the game is built), and installs the
# browser tests' locked Node library once; it needs what
# `scripts/install-deps test` installs. The pages are served from 127.0.0.1 by
# a server process of their own (bench/web/serve.js).
set -euo pipefail
cd "$(dirname "$0")/.."
export WEB_FIGURES_RUNS=${1:-20}
export WEB_FIGURES_PRESSES=${2:-40}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}

work=$(mktemp -d)
server_pid=
finish() {
  if [[ -n "$server_pid" ]]; then kill "$server_pid" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT
# Quiet unless it fails.
quietly() {
  "$@" > "$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
}

echo "load before: $(uptime)"
quietly bash tests/web/setup.sh
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
quietly cmake -S . -B build-figures -DVEXLE_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
quietly cmake --build build-figures -j 2 --target tick_rules

# The Emscripten floor, compiled and linked by the command that links the
# page, its objects swapped for the floor's.
build_emscripten_floor() {
  local out=$1 line tokens=() flags=() token
  line=$(cd build-web && ninja -t commands site/vexle.js | tail -n 1)
  line=${line#: && }
  line=${line% && :}
  eval "tokens=($line)"
  local skip_next=0
  for token in "${tokens[@]:1}"; do
    if ((skip_next)); then skip_next=0; continue; fi
    case "$token" in
      -o) skip_next=1 ;;
      -*) flags+=("$token") ;;
    esac
  done
  mkdir -p "$out"
  cp bench/web/emscripten_floor.html "$out/"
  local compile=()
  for token in "${flags[@]}"; do
    case "$token" in -O* | -D*) compile+=("$token") ;; esac
  done
  NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} "${tokens[0]}" "${compile[@]}" -std=c++20 \
    -Wall -Wextra -Werror -c bench/web/emscripten_floor.cpp -o "$work/emscripten_floor.o" || return 1
  # Its link says which of the page's waiting functions it lacks: all of them.
  NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} "${tokens[0]}" "${flags[@]}" \
    "$work/emscripten_floor.o" -o "$out/emscripten_floor.js" 2>&1 | grep -v "non-matching pattern" || true
  [[ -s "$out/emscripten_floor.wasm" ]] || { echo "the Emscripten floor did not link" >&2; return 1; }
  floor_flags=${flags[*]}
}
floor_flags=
quietly build_emscripten_floor "$work/emscripten-floor"
echo "the Emscripten floor, linked as the page is: ${floor_flags}"

# ---- transfer size -----------------------------------------------------------

size_of() { wc -c < "$1"; }
gzip_size() { gzip -9 -c "$1" | wc -c; }
brotli_size() {
  if command -v brotli > /dev/null; then brotli -q 11 -c "$1" | wc -c; else echo 0; fi
}

part_of() {
  case "$1" in
    *.wasm) echo wasm ;;
    *.js) echo js ;;
    *.html | *.css) echo html ;;  # the page's style and script are in index.html
    *.xpm) echo pictures ;;
    *.wav) echo wavs ;;
    *) echo other ;;
  esac
}

kib() { awk -v b="$1" 'BEGIN { printf "%.1f KiB", b / 1024 }'; }

# Prints the sizes of the files listed (paths under FOLDER), by part and in all.
print_sizes() {
  local folder=$1 list=$2
  declare -A raw=() gz=() br=() files=()
  local file part
  while read -r file; do
    [[ -n "$file" ]] || continue
    part=$(part_of "$file")
    raw[$part]=$((${raw[$part]:-0} + $(size_of "$folder/$file")))
    gz[$part]=$((${gz[$part]:-0} + $(gzip_size "$folder/$file")))
    br[$part]=$((${br[$part]:-0} + $(brotli_size "$folder/$file")))
    files[$part]=$((${files[$part]:-0} + 1))
    raw[all]=$((${raw[all]:-0} + $(size_of "$folder/$file")))
    gz[all]=$((${gz[all]:-0} + $(gzip_size "$folder/$file")))
    br[all]=$((${br[all]:-0} + $(brotli_size "$folder/$file")))
    files[all]=$((${files[all]:-0} + 1))
  done < "$list"
  for part in wasm js html pictures wavs other all; do
    [[ -n "${raw[$part]:-}" ]] || continue
    printf '  %-10s %2d files: %10s raw, %10s gzip -9, %10s brotli\n' "$part" "${files[$part]}" \
      "$(kib "${raw[$part]}")" "$(kib "${gz[$part]}")" "$(kib "${br[$part]}")"
  done
  last_gzip=${gz[all]}
}

# ---- in the browsers -----------------------------------------------------------

echo "desktop: the rules' tick by bench/tick_rules, built $(grep -m1 '^CMAKE_BUILD_TYPE:' build-figures/CMakeCache.txt | cut -d= -f2)"
coproc server { exec node bench/web/serve.js build-web/site build-web/test-site bench/web "$work/emscripten-floor"; }
server_pid=$server_PID
declare -A address=()
while read -r folder url <&"${server[0]}"; do
  [[ "$folder" == ready ]] && break
  address[$folder]=$url
done
node bench/web_figures.js "${address[build-web/site]}" "${address[build-web/test-site]}" \
  "${address[bench/web]}" "${address[$work/emscripten-floor]}" "$work/loaded" build-figures/bench/tick_rules

echo "transfer size of every file the page loads ($(wc -l < "$work/loaded") files):"
print_sizes build-web/site "$work/loaded"
page_gzip=$last_gzip
echo "floor, the one-canvas page:"
echo floor.html > "$work/floor"
print_sizes bench/web "$work/floor"
echo "floor, the smallest Emscripten program:"
printf '%s\n' emscripten_floor.html emscripten_floor.js emscripten_floor.wasm > "$work/floor"
print_sizes "$work/emscripten-floor" "$work/floor"
awk -v b="$page_gzip" 'BEGIN { printf "  aim: the page under 1 MB compressed (gzip -9): %s\n", b < 1048576 ? "met" : "MISSED" }'
echo "load after: $(uptime)"
