#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser page's figures in one run, each against a floor taken in the
# same run, with the machine's load before and after:
#   - the transfer size of every file the page loads, compressed as a server
#     sends it (gzip -9, brotli -q 11), in all and by part, against a page of
#     one canvas (bench/web/floor.html);
#   - in headless Chromium and Firefox ESR (bench/web_figures.js): navigation to
#     the frame that first shows the field, against that page drawing its
#     canvas once; a real mouse press to the frame that shows its change,
#     against that page repainting a rectangle; the rules' tick in WebAssembly
#     against the desktop's (bench/tick_rules, the same seeded workload).
# Usage: bash bench/web_figures.sh [RUNS [PRESSES]]   (default 20 and 40)
# It builds the page and its test page (tests/web/setup.sh), the desktop's
# tick figure in build-figures, and installs the browser tests' locked Node
# library once; it needs what `scripts/install-deps test` installs.
set -euo pipefail
cd "$(dirname "$0")/.."
export WEB_FIGURES_RUNS=${1:-20}
export WEB_FIGURES_PRESSES=${2:-40}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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
quietly cmake -S . -B build-figures -DVEXLE_BENCHMARKS=ON "${launcher[@]}"
quietly cmake --build build-figures -j 2 --target tick_rules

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

desktop_ns=$(build-figures/bench/tick_rules | awk '/^median/ { print $2 }')
echo "desktop: the rules' tick (bench/tick_rules, built $(grep -m1 CMAKE_BUILD_TYPE:STRING build-figures/CMakeCache.txt | cut -d= -f2)): median $desktop_ns ns"
node bench/web_figures.js build-web/site build-web/test-site bench/web "$work/loaded" "$desktop_ns"

echo "transfer size of every file the page loads ($(wc -l < "$work/loaded") files):"
print_sizes build-web/site "$work/loaded"
page_gzip=$last_gzip
echo "floor, the one-canvas page:"
echo floor.html > "$work/floor"
print_sizes bench/web "$work/floor"
awk -v b="$page_gzip" 'BEGIN { printf "  aim: the page under 1 MB compressed (gzip -9): %s\n", b < 1048576 ? "met" : "MISSED" }'
echo "load after: $(uptime)"
