#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on its own virtual X screen whose desktop asks for a
# scale through Xft.dpi, as a desktop's display settings do.
# Usage: screen_scale.sh DPI PROGRAM [ARGUMENTS...]
set -euo pipefail

dpi=$1
shift
work=$(mktemp -d)
xvfb_pid=""
finish() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# -noreset: the resources set below outlive the first client that leaves.
# 10 s, stretched by the suite's time factor.
source "$(dirname "$0")/../time_factor.sh"
source "$(dirname "$0")/xvfb.sh"
start_xvfb "$work" $((10 * $(suite_time_factor))) -noreset -screen 0 2400x1500x24 -nolisten tcp ||
  { echo "FAIL: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
echo "Xft.dpi: $dpi" > "$work/resources"
xrdb -nocpp -merge "$work/resources"

QT_QPA_PLATFORM=xcb "$@"
