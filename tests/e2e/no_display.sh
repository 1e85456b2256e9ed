#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started where no display can be opened, the game says so in one line naming
# what it tried, and exits with status 1: no abort, no core dump, no advice
# to reinstall. One row per way of having no display.
set -euo pipefail
: "${VEXLE:?the path of the vexle executable}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"  # a runtime folder where no compositor listens

passed=0
failed=0
# row NAME EXPECTED-TEXT VARIABLE=VALUE... [-- ARGUMENT...]: the game started
# with only these display variables set (and a runtime folder of its own),
# and the arguments.
row() {
  local name=$1 expected=$2
  shift 2
  local variables=() status=0
  while (($# > 0)) && [[ $1 != -- ]]; do
    variables+=("$1")
    shift
  done
  (($# > 0)) && shift
  (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    XDG_RUNTIME_DIR="$work/run" "${variables[@]}" "$VEXLE" "$@") > "$work/out" 2> "$work/err" < /dev/null ||
    status=$?
  if [[ $status == 1 && $(wc -l < "$work/err") == 1 && ! -s $work/out ]] &&
    grep -qxF "vexle: cannot open a display: $expected" "$work/err"; then
    passed=$((passed + 1))
    echo "PASS $name"
  else
    failed=$((failed + 1))
    echo "FAIL $name: status $status, said:"
    cat "$work/err"
  fi
}

row "nothing set" "tried X11 (DISPLAY not set)"
# A display number neither desktops (from 0) nor the tests' screens (1000 to 9999) take.
row "no X server there" "tried X11 (DISPLAY=:29999)" DISPLAY=:29999
row "Wayland asked for, no compositor" "tried Wayland (WAYLAND_DISPLAY=wayland-9)" \
  QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-9
row "a Wayland session, neither there" "tried Wayland (WAYLAND_DISPLAY not set), then X11 (DISPLAY=:29999)" \
  XDG_SESSION_TYPE=wayland DISPLAY=:29999
row "no such platform" 'tried the "no-such-platform" platform' QT_QPA_PLATFORM=no-such-platform
row "a Wayland display named, no compositor" \
  "tried Wayland (WAYLAND_DISPLAY=wayland-9), then X11 (DISPLAY=:29999)" \
  WAYLAND_DISPLAY=wayland-9 DISPLAY=:29999
row "platforms asked for in turn, with options" \
  "tried Wayland (WAYLAND_DISPLAY not set), then X11 (DISPLAY=:29999)" \
  "QT_QPA_PLATFORM=wayland;xcb:nograb" DISPLAY=:29999
row "the platform option" "tried Wayland (WAYLAND_DISPLAY=wayland-9)" \
  QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-9 DISPLAY=:29999 -- -platform wayland

echo "$passed passed, $failed failed"
((failed == 0))
